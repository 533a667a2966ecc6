/*
 * Turns the fuzzer's bytes into a Description. decode reads the entry count, then that many
 * entries through decodeEntry, then actions through decodeAction until the bytes or the action
 * limit run out. Each field is read in a fixed order that depends on the kinds read before it, so
 * any change to this order changes what every kept input means.
 */
#include "tests/fuzz/FolderInput.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

namespace FolderInput
{
namespace
{
    // Reads a value in 0..count - 1, which relies on each enum's count coming last. EntryKind's
    // nine kinds give 0..8.
    template <typename Kind>
    Kind consumeKind (FuzzedDataProvider& input)
    {
        return static_cast<Kind> (input.ConsumeIntegralInRange<int> (0, static_cast<int> (Kind::count) - 1));
    }

    Entry decodeEntry (FuzzedDataProvider& input)
    {
        Entry entry;
        entry.kind = consumeKind<EntryKind> (input);
        // find gives npos when there is no zero byte, and min then keeps the whole string.
        entry.path = input.ConsumeRandomLengthString (maxPathBytes);
        // The system reads a path up to its first zero byte, links' targets too.
        entry.path.resize (std::min (entry.path.size(), entry.path.find ('\0')));

        if (entry.kind == EntryKind::presetFile)
        {
            // When true, no name is read: FolderLayout names the preset after the file's stem.
            entry.presetNamedAsFile = input.ConsumeBool();

            if (!entry.presetNamedAsFile)
                entry.presetNameOrContent = input.ConsumeRandomLengthString (maxNameBytes);
        }
        else if (entry.kind == EntryKind::bytesFile)
        {
            entry.presetNameOrContent = input.ConsumeRandomLengthString (maxContentBytes);
        }
        else if (entry.kind == EntryKind::linkToEntry)
        {
            // This may name an entry past the real count, and FolderLayout takes it modulo the
            // number of entries.
            entry.linkedEntry = input.ConsumeIntegralInRange<int> (0, maxEntries - 1);
        }

        return entry;
    }

    Action decodeAction (FuzzedDataProvider& input)
    {
        Action action;
        action.kind = consumeKind<ActionKind> (input);

        if (action.kind == ActionKind::menu)
        {
            action.menuChoice = consumeKind<MenuChoice> (input);

            if (action.menuChoice == MenuChoice::presetItem)
                action.number = input.ConsumeIntegralInRange<int> (0, maxListedPosition);
            else if (action.menuChoice == MenuChoice::anyNumber)
                action.number = input.ConsumeIntegral<int>();
        }
        else if (action.kind == ActionKind::save || action.kind == ActionKind::loadByName)
        {
            action.nameSource = consumeKind<NameSource> (input);

            if (action.nameSource == NameSource::bytes)
                action.name = input.ConsumeRandomLengthString (maxNameBytes);
            else if (action.nameSource == NameSource::listed)
                action.number = input.ConsumeIntegralInRange<int> (0, maxListedPosition);
        }

        return action;
    }
} // namespace

Description decode (const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input (data, size);
    Description description;
    // The count is read first, and that many entries are decoded even after the input runs out.
    const int entries = input.ConsumeIntegralInRange<int> (0, maxEntries);

    for (int i = 0; i < entries; ++i)
        description.entries.push_back (decodeEntry (input));

    // Actions are decoded only while bytes remain, so a spent input adds no actions.
    while (input.remaining_bytes() > 0 && (int) description.actions.size() < maxActions)
        description.actions.push_back (decodeAction (input));

    return description;
}
} // namespace FolderInput
