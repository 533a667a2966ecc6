// The slowest files and host data that the plug-in accepts, within its
// bounds: each is read (and, where the plug-in writes it again, saved) in
// process, as a host restore, a preset load or save, a settings load, or a
// listing of a full presets folder. Run a Release build, e.g.
//   outside_data_bench --benchmark_repetitions=5
// Every case must stay far below 50 ms; the listing must grow in proportion
// to the number of files.
#include "outside/SavedState.h"
#include "outside/XmlGate.h"
#include "plugin/ParameterNames.h"
#include "plugin/PluginProcessor.h"
#include "presets/PluginPaths.h"
#include "presets/PluginSettings.h"
#include "presets/Presets.h"
#include "tests/support/TemporaryHome.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The XML declaration put before every state and preset text, so its bytes count toward the bound
// like the rest.
const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
// Shapes are filled up to this size so that each is the heaviest text the gate still accepts.
constexpr auto textBound = XmlGate::maximumTextSize;

// Appends `piece` (made from its count) to `text` until the next would pass `bound`.
std::string filledTo (std::string text, const std::string& tail, const std::function<std::string (int)>& piece, std::size_t bound = textBound)
{
    // Pieces are appended in order of their count until the next one would push text plus tail
    // past `bound`. For example, text 10 bytes, tail 5, pieces of 4, bound 30: three pieces fit
    // (22 bytes), a fourth would make 31, so 27 bytes come back.
    for (int i = 0;; ++i)
    {
        const auto next = piece (i);

        if (text.size() + next.size() + tail.size() > bound)
            return text + tail;

        text += next;
    }
}

// One PARAM element for each parameter index, each with a long value; `extra` goes inside each
// element, before its closing "/>".
std::string allParams (const char* extra = "")
{
    std::string text;

    for (int index = 0; index < numParameters; ++index)
        text += std::string ("<PARAM id=\"") + ParameterIds[index] + "\" value=\"0.123456789012345678\"" + extra + "/>";

    return text;
}

// State texts of the gate's full size, each heavy in one of the ways that
// once made the restore or the next save slow.
struct Shape
{
    const char* name;
    std::function<std::string()> text;
};

// Each text is built only when its function is called, so every benchmark builds its own copy.
const std::vector<Shape> shapes = {
    { "UnknownAttributesOnTheRoot", [] {
         return filledTo (declaration + "<Tessary", ">" + allParams() + "<PresetName>Hall</PresetName></Tessary>", [] (int i) { return " a" + std::to_string (i) + "=\"\""; });
     } },
    { "Base64AttributesOnParameters", [] {
         return filledTo (declaration + "<Tessary>" + allParams(), "<PresetName>Hall</PresetName></Tessary>", [] (int i) { return "<PARAM id=\"Dry\" value=\"0.5\" base64:b" + std::to_string (i) + "=\"2000000000.A\"/>"; });
     } },
    { "PresetNameElements", [] {
         return filledTo (declaration + "<Tessary>" + allParams(), "</Tessary>", [] (int) { return std::string ("<PresetName>N</PresetName>"); });
     } },
    { "ParameterElements", [] {
         // Ids cycle through every parameter, so each id appears many times over.
         return filledTo (declaration + "<Tessary>", "<PresetName>Hall</PresetName></Tessary>", [] (int i) { return std::string ("<PARAM id=\"") + ParameterIds[i % numParameters] + "\" value=\"0.5\"/>"; });
     } },
    { "NameOfReferencesAndNesting", [] {
         // Pieces alternate between a numeric character reference and thirteen nested b elements,
         // all inside the PresetName.
         return filledTo (declaration + "<Tessary>" + allParams() + "<PresetName>", "</PresetName></Tessary>", [] (int i) { return i % 2 == 0 ? std::string ("&#1114111;") : std::string ("<b><b><b><b><b><b><b><b><b><b><b><b><b>x</b></b></b></b></b></b></b></b></b></b></b></b></b>"); });
     } },
    { "LongestNameThePluginWrites", [] {
         // This shape is not filled to the bound; its size follows from the name's length limit
         // alone.
         return declaration + "<Tessary>" + allParams() + "<PresetName>" + [] {
             std::string name;
             // Six bytes are added while the total stays within six per allowed character, so the
             // name ends with exactly longestPresetName references. For example, a limit of 3
             // gives 18 bytes and three references.
             while (name.size() + 6 <= SavedState::longestPresetName * 6)
                 name += "&quot;";
             return name;
         }() + "</PresetName></Tessary>";
     } },
};

// Framing is a 4-byte magic, a 4-byte length, the text and a zero byte, so the block is nine bytes
// longer than the text.
juce::MemoryBlock blockAround (const std::string& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt ((int) SavedState::magic);
    out.writeInt ((int) text.size());
    out.write (text.data(), text.size());
    out.writeByte (0);
    return block;
}

// Made on the heap at first use and deleted at the end of main, while JUCE is still initialised,
// so every case shares one processor.
MorvReverbAudioProcessor& processor()
{
    static auto* made = new MorvReverbAudioProcessor();
    return *made;
}

// Creates or truncates the file; the result of write is ignored.
void writeFile (const std::string& path, const std::string& content)
{
    const int fd = ::open (path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    [[maybe_unused]] const auto written = ::write (fd, content.data(), content.size());
    ::close (fd);
}

std::string presetsDir() { return PluginPaths::getPresetsDir().toStdString(); }

void HostRestoreAndSave (benchmark::State& state, const Shape& shape)
{
    const auto block = blockAround (shape.text());
    juce::MemoryBlock saved;

    for (auto _ : state)
    {
        processor().setStateInformation (block.getData(), (int) block.getSize());
        processor().getStateInformation (saved);
    }

    // Subtracting 9 removes the framing; for saved_bytes this assumes the saved block uses the
    // same layout.
    state.counters["text_bytes"] = (double) block.getSize() - 9;
    state.counters["saved_bytes"] = (double) saved.getSize() - 9;
}

// The shape is written once as Heavy.xml; each iteration loads it by name and saves it again under
// a name of 251 quote characters.
void PresetLoadAndSave (benchmark::State& state, const Shape& shape)
{
    writeFile (presetsDir() + "/Heavy.xml", shape.text());
    const auto name = juce::String::repeatedString ("\"", 251);

    for (auto _ : state)
    {
        Presets::loadPreset (&processor(), "Heavy");
        benchmark::DoNotOptimize (Presets::savePreset (processor(), name));
    }
}

// Settings texts are bounded at 4096 bytes rather than at the gate's size.
const std::vector<Shape> settingsShapes = {
    { "ManyKeys", [] { return filledTo (
                           "{",
                           "\"LargeGui\":true}",
                           [] (int i) { return "\"k" + std::to_string (i) + "\":0,"; },
                           4096); } },
    { "ManyLargeGuiKeys", [] { return filledTo (
                                   "{",
                                   "\"LargeGui\":true}",
                                   [] (int) { return std::string ("\"LargeGui\":false,"); },
                                   4096); } },
    { "DeepestNesting", [] {
         // Nesting comes in runs: pieces whose count mod 64 is below 30 open an array, and the
         // rest close one.
         return filledTo (
             "{\"LargeGui\":true,\"x\":[",
             "]}",
             [] (int i) { return i % 64 < 30 ? std::string ("[") : std::string ("]"); },
             4096);
     } },
    { "EscapedStrings", [] { return filledTo (
                                 "{\"LargeGui\":true,\"s\":\"",
                                 "\"}",
                                 [] (int) { return std::string ("\\u00e9\\n"); },
                                 4096); } },
};

// The file is written once; only the loads are timed.
void SettingsLoad (benchmark::State& state, const Shape& shape)
{
    writeFile (PluginPaths::getSettingsFile().toStdString(), shape.text());

    for (auto _ : state)
        PluginSettings::Load();
}

// A presets folder of `files` files, one in ten named in Latin-1 (not
// listed), each holding a short preset.
void fillPresets (int files)
{
    // Clearing first keeps files left by an earlier case out of the count.
    std::filesystem::remove_all (presetsDir());
    std::filesystem::create_directories (presetsDir());

    // With 1000 files, the 100 whose index is a multiple of ten get a name containing the byte
    // 0xE0.
    for (int i = 0; i < files; ++i)
        writeFile (presetsDir() + "/" + (i % 10 == 0 ? "Salle \xe0 " : "Hall ") + std::to_string (i) + ".xml", "x");
}

void Listing (benchmark::State& state)
{
    fillPresets ((int) state.range (0));

    for (auto _ : state)
        benchmark::DoNotOptimize (Presets::getPresets());

    state.counters["files"] = (double) state.range (0);
    // An invariant rate multiplies by the iterations and divides by the time; inverted, it gives
    // seconds per file. For example, 10000 files listed in 20 ms gives 2 µs per file.
    state.counters["per_file"] = benchmark::Counter ((double) state.range (0), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    std::filesystem::remove_all (presetsDir());
}

void DeleteAmongMany (benchmark::State& state)
{
    fillPresets ((int) state.range (0));
    processor().changeProgramName (0, "Doomed");
    juce::MemoryBlock text;
    processor().getStateInformation (text);
    // Dropping the 8 bytes in front and the trailing zero byte leaves the bare state text, used as
    // the preset file's content.
    const std::string doomed (static_cast<const char*> (text.getData()) + 8, text.getSize() - 9);

    for (auto _ : state)
    {
        // Each deletion removes the file, so it is written again and the program renamed, outside
        // the timing; only the deletion is measured.
        state.PauseTiming();
        writeFile (presetsDir() + "/Doomed.xml", doomed);
        processor().changeProgramName (0, "Doomed");
        state.ResumeTiming();
        benchmark::DoNotOptimize (Presets::deleteCurrentPreset (&processor()));
    }

    std::filesystem::remove_all (presetsDir());
}

void registerAll()
{
    for (const auto& shape : shapes)
    {
        // Each state shape is measured both as a host restore and as a preset load.
        benchmark::RegisterBenchmark (("HostRestoreAndSave/" + std::string (shape.name)).c_str(), HostRestoreAndSave, shape)->Unit (benchmark::kMillisecond);
        benchmark::RegisterBenchmark (("PresetLoadAndSave/" + std::string (shape.name)).c_str(), PresetLoadAndSave, shape)->Unit (benchmark::kMillisecond);
    }

    for (const auto& shape : settingsShapes)
        benchmark::RegisterBenchmark (("SettingsLoad/" + std::string (shape.name)).c_str(), SettingsLoad, shape)->Unit (benchmark::kMillisecond);

    // Two folder sizes, so that the time per file can be compared between them.
    benchmark::RegisterBenchmark ("PresetsListing", Listing)->Arg (1000)->Arg (10000)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("DeleteAmongPresets", DeleteAmongMany)->Arg (1000)->Arg (10000)->Unit (benchmark::kMillisecond);
}
} // namespace

int main (int argc, char** argv)
{
    // The temporary home must be set before any path is read, so that the user's own presets and
    // settings stay untouched.
    TestSupport::useTemporaryHome();
    const juce::ScopedJuceInitialiser_GUI juce;
    PluginPaths::EnsureDirs();
    registerAll();

    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Deleted here, before the JUCE initialiser is destroyed on return.
    delete &processor();
    std::filesystem::remove_all (TestSupport::temporaryHome());
    return 0;
}
