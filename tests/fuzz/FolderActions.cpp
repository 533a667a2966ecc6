// The fuzz_folder target's run: a fuzzed presets folder, then the user's
// actions on it through the program's own preset functions.
#include "tests/fuzz/FolderChecks.h"
#include "tests/fuzz/FolderInput.h"
#include "tests/fuzz/FolderLayout.h"
#include "tests/fuzz/FuzzOracles.h"

#include "presets/PluginPaths.h"
#include "presets/PresetMenu.h"
#include "presets/Presets.h"

#include <cstring>
#include <sys/stat.h>

namespace Fuzz
{
namespace
{
    using FolderInput::Action;
    using FolderInput::ActionKind;

    // Two names count as equal only when their UTF-8 bytes match up to the first zero byte, so
    // this compares the raw bytes and not juce::String equality.
    bool same (const juce::String& a, const juce::String& b) { return std::strcmp (a.toRawUTF8(), b.toRawUTF8()) == 0; }

    // Gives a name's UTF-8 bytes in printable form for use in finding messages.
    std::string shown (const juce::String& text) { return printable (text.toRawUTF8(), std::strlen (text.toRawUTF8())); }

    // A default juce::File counts as absent without a lookup. lstat is used so that a dangling
    // link still counts as standing.
    bool stands (const juce::File& file)
    {
        struct stat info = {};
        return file != juce::File() && ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0;
    }

    // Positions in a list of `count` names from the current one (-1 when
    // unlisted), as the editor's arrows choose them.
    int nextPosition (int current, int count) { return current < 0 || current == count - 1 ? 0 : current + 1; }

    // For a list of 3: current 0 gives 2, current 2 gives 1, and an unlisted current (-1) gives 0.
    int previousPosition (int current, int count)
    {
        if (current < 0)
            return 0;

        return current == 0 ? count - 1 : current - 1;
    }

    // Applies decoded user actions to the processor through the program's preset functions and
    // appends what it finds to the caller's list. It holds references, so it must not outlive the
    // processor or that list.
    class FolderRun
    {
    public:
        FolderRun (juce::AudioProcessor& processorToUse, std::string presetsFolder, Findings& findingsToFill)
            : processor (processorToUse)
            , presets (std::move (presetsFolder))
            , findings (findingsToFill)
        {
        }

        // The count kind does nothing. Damage to files is not checked here; the caller compares
        // the folder after every action.
        void perform (const Action& action)
        {
            switch (action.kind)
            {
                case ActionKind::list:
                    FolderChecks::checkListing (Presets::getPresets(), presets, "a listing", findings);
                    return;
                case ActionKind::menu:
                    useMenu (action);
                    return;
                case ActionKind::next:
                    loadNeighbour (nextPosition);
                    return;
                case ActionKind::previous:
                    loadNeighbour (previousPosition);
                    return;
                case ActionKind::save:
                    save (nameOf (action));
                    return;
                case ActionKind::deleteCurrent:
                    deleteCurrent();
                    return;
                case ActionKind::loadByName:
                    // A load by name is not checked here; its effect on the folder is caught by
                    // the caller's compare.
                    Presets::loadPreset (&processor, nameOf (action));
                    return;
                case ActionKind::count:
                    return;
            }
        }

    private:
        // The name of program 0 is the current preset name that every action reads and checks.
        juce::String programName() const { return processor.getProgramName (0); }

        // A listed name is the number-th entry of a fresh listing; StringArray gives an empty
        // String for an index out of range.
        juce::String nameOf (const Action& action) const
        {
            switch (action.nameSource)
            {
                case FolderInput::NameSource::listed:
                    return Presets::getPresets()[action.number];
                case FolderInput::NameSource::current:
                    return programName();
                case FolderInput::NameSource::bytes:
                case FolderInput::NameSource::count:
                    break;
            }

            // As the save prompt makes its name; the bytes need not be UTF-8.
            return juce::String::fromUTF8 (action.name.data(), (int) action.name.size());
        }

        // Builds the menu from one snapshot of the listing, checks the listing and the item count
        // against it, then passes a chosen item id to handlePresetMenuResult as if the user had
        // picked it.
        void useMenu (const Action& action)
        {
            // Both callbacks do nothing, so only the result handling and the processor are
            // exercised.
            PresetMenu::Context context{ [] {}, Presets::getPresets(), [] {}, &processor };
            FolderChecks::checkListing (context.snapshot, presets, "the menu's listing", findings);
            const auto menu = PresetMenu::build (context.snapshot, nullptr);

            // Save and Delete, then one item per preset (separators are not items).
            if (menu.getNumItems() != context.snapshot.size() + 2)
                findings.push_back ("the menu holds " + std::to_string (menu.getNumItems()) + " items for "
                                    + std::to_string (context.snapshot.size()) + " presets");

            switch (action.menuChoice)
            {
                case FolderInput::MenuChoice::save:
                    handlePresetMenuResult (context, PresetMenu::saveItemId);
                    return;
                case FolderInput::MenuChoice::deleteCurrent:
                    handlePresetMenuResult (context, PresetMenu::deleteItemId);
                    return;
                case FolderInput::MenuChoice::presetItem:
                    handlePresetMenuResult (context, PresetMenu::firstPresetItemId + action.number);
                    return;
                // The raw number can be any id, including ones that match no item.
                case FolderInput::MenuChoice::anyNumber:
                    handlePresetMenuResult (context, action.number);
                    return;
                // An id of 0 stands for a menu closed without a choice.
                case FolderInput::MenuChoice::closed:
                case FolderInput::MenuChoice::count:
                    handlePresetMenuResult (context, 0);
                    return;
            }
        }

        // Finds the current name in a fresh listing and loads the neighbour that choose picks. An
        // empty listing loads an empty name. For example, an unlisted current name with 3 presets
        // gives index -1, and nextPosition turns that into 0.
        void loadNeighbour (int (*choose) (int current, int count))
        {
            const auto list = Presets::getPresets();
            const int current = list.indexOf (programName());
            Presets::loadPreset (&processor, list.isEmpty() ? juce::String() : list[choose (current, list.size())]);
        }

        // A refused save must leave the program name as it was. An accepted one must have a text
        // name, become the program name, leave a file, and load back under the same name.
        void save (const juce::String& name)
        {
            const auto before = programName();
            const bool saved = Presets::savePreset (processor, name);
            const auto after = programName();

            if (!saved)
            {
                if (!same (before, after))
                    findings.push_back ("a refused save of \"" + shown (name) + "\" changed the program name from \"" + shown (before)
                                        + "\" to \"" + shown (after) + "\"");
                return;
            }

            // toStdString gives the UTF-8 bytes that are checked as XML text.
            const auto bytes = name.toStdString();

            if (!isXmlText (bytes.data(), bytes.size()))
                findings.push_back ("a save of the name \"" + shown (name) + "\", which is not text, succeeded");

            if (!same (after, name))
                findings.push_back ("after a save of \"" + shown (name) + "\" the program name is \"" + shown (after) + "\"");

            if (!stands (Presets::getPresetFile (name)))
                findings.push_back ("a save of \"" + shown (name) + "\" succeeded without a file");

            // Reloading confirms that the saved file round-trips to the same name.
            Presets::loadPreset (&processor, name);

            if (!same (programName(), name))
                findings.push_back ("the preset saved as \"" + shown (name) + "\" loads back as \"" + shown (programName()) + "\"");
        }

        // A deletion that reports one leaves no file at the name's path.
        void deleteCurrent()
        {
            // The name is read before the deletion, because the check afterwards looks up the file
            // by the deleted preset's name.
            const auto name = programName();

            // Only a deletion reported as successful is checked; a refused deletion is not a
            // finding.
            if (Presets::deleteCurrentPreset (&processor) && stands (Presets::getPresetFile (name)))
                findings.push_back ("deleting the preset \"" + shown (name) + "\" reported success and left its file");
        }

        juce::AudioProcessor& processor;
        // The presets folder's path, which each listing is compared with.
        const std::string presets;
        Findings& findings;
    };

    // The labels must follow the order of ActionKind; count and any larger kind get an empty
    // label.
    const char* describe (ActionKind kind)
    {
        constexpr const char* names[] = { "a listing", "a menu choice", "the next-preset arrow", "the previous-preset arrow", "a save", "a deletion", "a load by name" };
        return kind < ActionKind::count ? names[(int) kind] : "";
    }
} // namespace

// Resets the processor, decodes the fuzz bytes into folder entries and actions, and lays the
// entries out in a fresh presets folder. It then runs the actions, checking the folder after each
// one, and at the end checks the listing and the processor.
Findings RestoreHarness::useFolder (const std::uint8_t* data, size_t size)
{
    startFromBaseline();

    const auto description = FolderInput::decode (data, size);
    const auto root = PluginPaths::getManufacturerDir().toStdString();
    const auto presets = PluginPaths::getPresetsDir().toStdString();

    FolderLayout::startAfresh (root, presets);
    // layOut returns the link targets it made. take leaves files with those names out of the
    // untouchable set, since they may be reached through links.
    const auto snapshot = FolderChecks::take (root, FolderLayout::layOut (presets, description.entries));

    Findings findings;
    FolderRun run (*plugin, presets, findings);

    for (const auto& action : description.actions)
    {
        run.perform (action);
        FolderChecks::compare (snapshot, root, describe (action.kind), findings);

        // The run stops at the first action that produced findings, so the report names that
        // action.
        if (!findings.empty())
            return findings;
    }

    FolderChecks::checkListing (Presets::getPresets(), presets, "the last action", findings);
    // Problems found in the processor after the run are appended to the folder findings.
    const auto restored = checkRestoredProcessor (*plugin);
    findings.insert (findings.end(), restored.begin(), restored.end());
    return findings;
}
} // namespace Fuzz
