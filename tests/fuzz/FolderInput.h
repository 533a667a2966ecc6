#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The fuzz_folder target's input: a presets folder and what a user does with
// it, decoded with libFuzzer's FuzzedDataProvider (numbers from the end of
// the input, strings from its front). make-folder-inputs.py writes inputs of
// this format for the corpus and the fixtures; change both together.
//
//   entry count (0..maxEntries), then per entry:
//     kind (EntryKind), path (string: raw bytes up to the first zero, "/" between folders), then
//     presetFile: whether the preset's name is the file's own (bool), else the name (string)
//     bytesFile:  the content (string)
//     linkToEntry: the entry linked to (0..maxEntries - 1, by its path)
//   then up to maxActions actions, each: kind (ActionKind), then
//     menu: the result (MenuChoice), and for presetItem the position (0..15),
//           for anyNumber a 32-bit int
//     save, loadByName: the name's source (NameSource), then the name (string)
//           or the listed position (0..15)
namespace FolderInput
{
constexpr int maxEntries = 8;
constexpr int maxActions = 16;
constexpr std::size_t maxPathBytes = 300; // past NAME_MAX, which creation must survive
constexpr std::size_t maxContentBytes = 4096;
constexpr std::size_t maxNameBytes = 1100; // past SavedState::longestPresetName
constexpr int maxListedPosition = 15;

enum class EntryKind
{
    presetFile,          // a valid preset text
    bytesFile,           // any bytes
    folder,              // an empty folder
    linkToEntry,         // a symbolic link to another entry's path
    linkToCurrentFolder, // "."
    linkToParentFolder,  // ".."
    danglingLink,        // to a name that is never made
    linkToItself,        // a loop
    fifo,                // never to be opened
    count
};

enum class ActionKind
{
    list,          // Presets::getPresets
    menu,          // PresetMenu::build, then handlePresetMenuResult
    next,          // the editor's right arrow
    previous,      // the editor's left arrow
    save,          // Presets::savePreset
    deleteCurrent, // Presets::deleteCurrentPreset
    loadByName,    // Presets::loadPreset, as a host's program change would
    count
};

enum class MenuChoice
{
    closed,
    save,
    deleteCurrent,
    presetItem,
    anyNumber,
    count
};

enum class NameSource
{
    bytes,   // the string as it stands
    listed,  // a name from the current listing (the empty name past its end)
    current, // the processor's program name
    count
};

struct Entry
{
    EntryKind kind = EntryKind::bytesFile;
    std::string path;
    bool presetNamedAsFile = true;
    std::string presetNameOrContent; // the preset's name (presetFile) or the file's bytes (bytesFile)
    int linkedEntry = 0;
};

struct Action
{
    ActionKind kind = ActionKind::list;
    MenuChoice menuChoice = MenuChoice::closed;
    int number = 0; // menu position or id, or listed position
    NameSource nameSource = NameSource::bytes;
    std::string name;
};

struct Description
{
    std::vector<Entry> entries;
    std::vector<Action> actions;
};

Description decode (const std::uint8_t* data, std::size_t size);
} // namespace FolderInput
