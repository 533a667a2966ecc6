/*
 * Checks what the processor does with outside bytes. RestoreHarness makes one processor, sets
 * every parameter and the name, and keeps that state as a baseline. restoreState and loadPreset
 * return to the baseline before feeding their bytes. checkRestoredProcessor then checks parameter
 * ranges, the preset name's text, a block of noise, and a save, restore, save round trip, with
 * each broken promise becoming one Findings entry. loadSettings checks that loading leaves the
 * settings file's bytes unchanged, and printable turns bytes into finding text.
 */
#include "tests/fuzz/FuzzOracles.h"

#include "plugin/ParameterNames.h"
#include "presets/PluginPaths.h"
#include "presets/PluginSettings.h"
#include "presets/Presets.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Fuzz
{
namespace
{
    constexpr double sampleRate = 48000.0;
    // Longer than the engine's 1024-sample chunk, so a block crosses a chunk edge.
    constexpr int noiseLength = 2048;
    // Names both the file that loadPreset writes and the preset it loads, so the two stay in step.
    const char* const fuzzedPresetName = "Fuzzed";

    juce::RangedAudioParameter& parameter (MorvReverbAudioProcessor& processor, int index)
    {
        return *processor.parameters.getParameter (ParameterIds[index]);
    }

    // from is clamped to the size, so a start past the end gives empty text.
    std::string printableBlock (const juce::MemoryBlock& block, size_t from = 0)
    {
        from = std::min (from, block.getSize());
        return printable (static_cast<const char*> (block.getData()) + from, block.getSize() - from);
    }

    // The first byte at which two blocks differ, from `start` on.
    size_t firstDifference (const juce::MemoryBlock& a, const juce::MemoryBlock& b, size_t start)
    {
        // Stops at the shorter length when one block begins with the other. For example, "abc" and
        // "abcd" give 3, and "abcd" and "abxd" from 0 give 2.
        const auto* x = static_cast<const char*> (a.getData());
        const auto* y = static_cast<const char*> (b.getData());
        const auto common = std::min (a.getSize(), b.getSize());
        auto i = std::min (start, common);

        while (i < common && x[i] == y[i])
            ++i;

        return i;
    }

    // True when every value is finite and within 0..1.
    bool checkParameters (MorvReverbAudioProcessor& processor, Findings& findings)
    {
        // Comparing counts makes the result reflect only this check, even when the list already
        // holds findings.
        const auto before = findings.size();

        for (int index = 0; index < numParameters; ++index)
        {
            const float value = parameter (processor, index).getValue();

            // NaN fails every comparison, so without isfinite it would pass the range test.
            if (!std::isfinite (value) || value < 0.0f || value > 1.0f)
                findings.push_back (std::string ("parameter ") + ParameterIds[index] + " holds " + std::to_string (value)
                                    + " after the restore (must be finite, 0..1)");
        }

        return findings.size() == before;
    }

    void checkPresetName (MorvReverbAudioProcessor& processor, Findings& findings)
    {
        const auto name = processor.getProgramName (0);
        const auto* utf8 = name.toRawUTF8();
        // The UTF-8 byte count, not the character count, so isXmlText sees every byte.
        const auto size = name.getNumBytesAsUTF8();

        if (!isXmlText (utf8, size))
            findings.push_back ("the preset name after the restore is not valid UTF-8 of characters that XML allows: \"" + printable (utf8, size) + "\"");
    }

    void checkSaveRestoreSave (MorvReverbAudioProcessor& processor, Findings& findings)
    {
        juce::MemoryBlock first, second;
        processor.getStateInformation (first);
        // The second save comes from the processor reading its own first save, so any difference
        // is one it makes itself.
        processor.setStateInformation (first.getData(), (int) first.getSize());
        processor.getStateInformation (second);

        if (first == second)
            return;

        // Show both from a little before the first byte of text that differs
        // (the length field in front of the text differs whenever the text does).
        constexpr size_t textStart = 8, context = 40;
        // Searching from byte 8 passes over the length field, which would otherwise always be the
        // first difference. A difference at byte 100 shows both from byte 60; one at byte 20 shows
        // them from byte 0.
        const auto difference = firstDifference (first, second, textStart);
        const auto from = difference > context ? difference - context : 0;
        findings.push_back ("save, restore, save gave other bytes: from byte " + std::to_string (from) + " the first save holds \""
                            + printableBlock (first, from) + "\", the second \"" + printableBlock (second, from) + "\"");
    }

    void checkOutput (MorvReverbAudioProcessor& processor, Findings& findings)
    {
        juce::AudioBuffer<float> buffer (2, noiseLength);
        // A fixed seed gives every input the same noise, in -0.5..0.5.
        juce::Random random (7);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < noiseLength; ++i)
                buffer.setSample (channel, i, random.nextFloat() - 0.5f);

        // The shimmer's grains draw from the C library's sequence.
        std::srand (1);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);

        // Stops at the first non-finite sample, so one bad block gives one finding.
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < noiseLength; ++i)
                if (!std::isfinite (buffer.getSample (channel, i)))
                {
                    findings.push_back ("a block of noise after the restore gave a non-finite sample (channel " + std::to_string (channel)
                                        + ", sample " + std::to_string (i) + ")");
                    return;
                }
    }

    bool writeFile (const juce::File& file, const void* data, size_t size)
    {
        // good() is false when the file cannot be opened or fully written.
        std::ofstream out (file.getFullPathName().toStdString(), std::ios::binary | std::ios::trunc);
        out.write (static_cast<const char*> (data), (std::streamsize) size);
        return out.good();
    }

    std::string readFile (const juce::File& file)
    {
        // A file that cannot be opened reads as empty.
        std::ifstream in (file.getFullPathName().toStdString(), std::ios::binary);
        return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
    }
} // namespace

std::string printable (const char* bytes, size_t size, size_t limit)
{
    std::string text;

    for (size_t i = 0; i < std::min (size, limit); ++i)
    {
        const auto c = (unsigned char) bytes[i];

        // The backslash is escaped too, so every \x in the text marks an escape: "a\nb" prints as
        // a\x0ab.
        if (c >= 0x20 && c < 0x7f && c != '\\')
        {
            text += (char) c;
        }
        else
        {
            char escaped[8];
            std::snprintf (escaped, sizeof (escaped), "\\x%02x", c);
            text += escaped;
        }
    }

    if (size > limit)
        text += "... (" + std::to_string (size) + " bytes)";

    return text;
}

bool isXmlText (const char* text, size_t size)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (text);
    // The smallest code point each length may encode. Anything below it is an overlong form, such
    // as E0 80 80 for U+0000.
    constexpr std::uint32_t smallestOfLength[] = { 0, 0x80, 0x800, 0x10000 };

    for (size_t i = 0; i < size;)
    {
        const unsigned lead = bytes[i];
        // Leads 80..C1 (continuation bytes and overlong two-byte leads) and F5..FF get -1.
        const int extra = lead < 0x80 ? 0 : lead >= 0xc2 && lead <= 0xdf ? 1
                                        : lead >= 0xe0 && lead <= 0xef   ? 2
                                        : lead >= 0xf0 && lead <= 0xf4   ? 3
                                                                         : -1;

        // Also rejects a sequence cut off by the end: with size 2 and a three-byte lead at 0, 2 -
        // 0 <= 2.
        if (extra < 0 || size - i <= (size_t) extra)
            return false;

        // Keeps the lead's payload bits: 0x1f for two bytes, 0x0f for three, 0x07 for four. For
        // example, C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
        std::uint32_t code = extra == 0 ? lead : lead & (0x3fu >> extra);

        for (int k = 1; k <= extra; ++k)
        {
            const unsigned next = bytes[i + (size_t) k];

            if ((next & 0xc0) != 0x80)
                return false;

            code = code << 6 | (next & 0x3f);
        }

        const bool unicode = code >= smallestOfLength[extra] && code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff);
        // XML 1.0 allows no control character except tab, line feed and carriage return, and does
        // not allow U+FFFE or U+FFFF.
        const bool xml = (code >= 0x20 || code == 0x9 || code == 0xa || code == 0xd) && code != 0xfffe && code != 0xffff;

        if (!unicode || !xml)
            return false;

        i += (size_t) extra + 1;
    }

    // Empty text passes.
    return true;
}

const char* nameOf (Target target)
{
    switch (target)
    {
        case Target::state:
            return "state";
        case Target::preset:
            return "preset";
        case Target::settings:
            return "settings";
        case Target::folder:
            return "folder";
    }

    // Reached only for a value outside the enum.
    return "";
}

juce::File fuzzedPresetFile() { return juce::File (PluginPaths::getPresetsDir()).getChildFile (juce::String (fuzzedPresetName) + ".xml"); }

RestoreHarness::RestoreHarness()
    : plugin (std::make_unique<MorvReverbAudioProcessor>())
{
    // The block size is noiseLength, so checkOutput's single block fits what the processor was
    // prepared for.
    plugin->prepareToPlay (sampleRate, noiseLength);

    // Every parameter audible at a value of its own; Stereo and Freeze off.
    for (int index = 0; index < numParameters; ++index)
    {
        const juce::String id (ParameterIds[index]);
        const bool switchedOff = id == "Stereo" || id == "Freeze";
        // Values step by 0.03 from 0.2: index 0 gets 0.2 and index 10 gets 0.5.
        parameter (*plugin, index).setValueNotifyingHost (switchedOff ? 0.0f : 0.2f + 0.03f * (float) index);
    }

    plugin->changeProgramName (0, "Baseline");
    plugin->getStateInformation (baseline);
}

RestoreHarness::~RestoreHarness() = default;

// Restoring this before each input keeps one input's parameters and name from reaching the next.
void RestoreHarness::startFromBaseline() { plugin->setStateInformation (baseline.getData(), (int) baseline.getSize()); }

Findings RestoreHarness::restoreState (const void* data, size_t size)
{
    startFromBaseline();
    // A host hands over at most an int's worth; the targets never get near it.
    plugin->setStateInformation (data, (int) std::min (size, (size_t) INT_MAX));
    return checkAfterRestore();
}

Findings RestoreHarness::loadPreset (const void* data, size_t size)
{
    startFromBaseline();

    // Stops when the write fails, rather than loading whatever the file held before.
    if (!writeFile (fuzzedPresetFile(), data, size))
        return { "cannot write the preset file " + fuzzedPresetFile().getFullPathName().toStdString() };

    Presets::loadPreset (plugin.get(), fuzzedPresetName);
    return checkAfterRestore();
}

Findings RestoreHarness::checkAfterRestore() { return checkRestoredProcessor (*plugin); }

Findings checkRestoredProcessor (MorvReverbAudioProcessor& processor)
{
    Findings findings;
    const bool valuesInRange = checkParameters (processor, findings);
    checkPresetName (processor, findings);

    // Values outside their range would only crash the engine here: the
    // finding above says more.
    if (valuesInRange)
        checkOutput (processor, findings);

    // Runs last, on the state the noise block left.
    checkSaveRestoreSave (processor, findings);
    return findings;
}

Findings loadSettings (const void* data, size_t size)
{
    // The settings folder must exist before the file is written.
    PluginPaths::EnsureDirs();
    const juce::File file (PluginPaths::getSettingsFile());

    if (!writeFile (file, data, size))
        return { "cannot write the settings file " + file.getFullPathName().toStdString() };

    PluginSettings::Load();

    const auto after = readFile (file);

    // Equal size and bytes pass; anything else is reported with both texts.
    if (after.size() == size && std::equal (after.begin(), after.end(), static_cast<const char*> (data)))
        return {};

    return { "loading rewrote the settings file: \"" + printable (static_cast<const char*> (data), size) + "\" became \""
             + printable (after.data(), after.size()) + "\"" };
}
} // namespace Fuzz
