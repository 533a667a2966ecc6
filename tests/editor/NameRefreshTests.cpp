#include "tests/editor/EditorTestSupport.h"

#include <thread>

using namespace EditorTest;

namespace
{
using NameRefresh = EditorFixture;

// A host restore: the processor's own state with another preset name, set
// on a thread of the host's.
void restoreOnHostThread (MorvReverbAudioProcessor& processor, const juce::String& name)
{
    const auto previous = processor.getProgramName (0);
    processor.changeProgramName (0, name);
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    processor.changeProgramName (0, previous);

    std::thread host ([&] { processor.setStateInformation (state.getData(), (int) state.getSize()); });
    host.join();
}
} // namespace

TEST_F (NameRefresh, OnTheMessageThreadTheLabelFollowsAtOnce)
{
    processor->changeProgramName (0, "Hall2");
    EXPECT_EQ (presetName().getText(), "HALL2");
}

TEST_F (NameRefresh, ARestoreOnAnotherThreadReachesTheLabelThroughTheMessageThread)
{
    restoreOnHostThread (*processor, "From Host");

    // Nothing touched the label on the host's thread.
    EXPECT_EQ (processor->getProgramName (0), "From Host");
    EXPECT_EQ (presetName().getText(), "-----");

    EXPECT_TRUE (dispatchMessagesUntil ([this] { return presetName().getText() == "FROM HOST"; }));
}

TEST_F (NameRefresh, ARestoreAfterTheEditorClosedIsHarmless)
{
    restoreOnHostThread (*processor, "Pending");
    closeEditor();
    dispatchMessagesUntil ([] { return false; }, 100);

    restoreOnHostThread (*processor, "Late");
    dispatchMessagesUntil ([] { return false; }, 100);
    EXPECT_EQ (processor->getProgramName (0), "Late");

    // The next editor starts from the current name.
    editor.reset (processor->createEditorIfNeeded());
    EXPECT_EQ (presetName().getText(), "LATE");
}
