/*
 * Checks how the processor refreshes the preset name of an open editor through PresetNameDisplay.
 * A name changed on the test's own thread is shown before the call returns, while changes made on
 * another thread are carried to the message thread. A refresh still pending when the editor or the
 * processor is destroyed must do nothing harmful. ProcessorWithRecordingEditor hands out a
 * RecordingEditor that logs each refresh.
 */
#include "plugin/PresetNameDisplay.h"
#include "tests/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace TestSupport;

namespace
{
// Stands in for the plug-in's editor: records every refresh and the
// thread it ran on.
class RecordingEditor : public juce::AudioProcessorEditor, public PresetNameDisplay
{
public:
    explicit RecordingEditor (juce::AudioProcessor& p)
        : AudioProcessorEditor (p)
    {}

    void reloadPresetName() override
    {
        // Reads the name at the moment of the refresh, so the log shows what the editor would
        // display.
        shownNames.add (processor.getProgramName (0));
        // Stays true only if every refresh ran on the message thread.
        allOnMessageThread = allOnMessageThread && juce::MessageManager::existsAndIsCurrentThread();
    }

    juce::StringArray shownNames;
    bool allOnMessageThread = true;
};

class ProcessorWithRecordingEditor : public MorvReverbAudioProcessor
{
public:
    juce::AudioProcessorEditor* createEditor() override { return new RecordingEditor (*this); }
};

TEST (EditorRefresh, OnTheMessageThreadHappensBeforeChangeProgramNameReturns)
{
    auto processor = std::make_unique<ProcessorWithRecordingEditor>();
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
    auto& recorder = dynamic_cast<RecordingEditor&> (*editor);

    // The name is expected to be shown already, with no message dispatched.
    processor->changeProgramName (0, "Hall2");
    EXPECT_EQ (recorder.shownNames, juce::StringArray ("Hall2"));
}

TEST (EditorRefresh, FromAnotherThreadIsCarriedToTheMessageThread)
{
    auto processor = std::make_unique<ProcessorWithRecordingEditor>();
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
    auto& recorder = dynamic_cast<RecordingEditor&> (*editor);

    const auto state = stateOf (*processor);
    std::thread host ([&] {
        processor->changeProgramName (0, "From Host");
        processor->setStateInformation (state.getData(), (int) state.getSize());
    });
    host.join();

    // Nothing is shown right after the host thread ends, so its refreshes were queued rather than
    // run on that thread.
    EXPECT_TRUE (recorder.shownNames.isEmpty());
    EXPECT_TRUE (dispatchMessagesUntil ([&] { return !recorder.shownNames.isEmpty(); }));
    EXPECT_TRUE (recorder.allOnMessageThread);
    // The last refresh reads the name from after the restore, not "From Host".
    EXPECT_EQ (recorder.shownNames[recorder.shownNames.size() - 1], "-----");
}

TEST (EditorRefresh, ARefreshPendingWhenTheEditorClosesTouchesNothing)
{
    auto processor = std::make_unique<ProcessorWithRecordingEditor>();
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());

    std::thread host ([&] { processor->changeProgramName (0, "Late"); });
    host.join();
    // The editor goes away while its refresh is still queued.
    editor.reset();

    // The condition never holds, so the message loop runs for its whole allowance of 200 and
    // delivers whatever is pending. The test passes if nothing fails along the way.
    dispatchMessagesUntil ([] { return false; }, 200);
    EXPECT_EQ (processor->getProgramName (0), "Late");
}

TEST (EditorRefresh, ARefreshPendingWhenTheProcessorIsDestroyedIsDropped)
{
    auto processor = std::make_unique<ProcessorWithRecordingEditor>();

    std::thread host ([&] { processor->changeProgramName (0, "Gone"); });
    host.join();
    // The processor, and with it the name, is gone before the queued refresh can run.
    processor.reset();

    dispatchMessagesUntil ([] { return false; }, 200);
}
} // namespace
