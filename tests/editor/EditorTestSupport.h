#pragma once

#include "editor/PluginEditor.h"
#include "tests/support/DesktopWindow.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/MouseEvents.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// An editor on a fresh processor, with an empty presets folder and the large
// size switched off (so the window scale is 0.66 whatever the display), and
// the ways to reach its parts as a user or the framework would: through its
// children, in the order the layout gives them.
namespace EditorTest
{
// Child positions, bottom to top.
enum Child
{
    readoutChild = 0,
    presetNameChild = 1,
    firstKnobChild = 2, // knob i is child 2 + i
    prevArrowChild = 14,
    nextArrowChild = 15,
    stagesChild = 16,
    shimmerChild = 17,
    saturateChild = 18,
    stereoChild = 19,
    freezeChild = 20,
    overlayChild = 21,
    numChildren = 22
};

class EditorFixture : public ::testing::Test
{
protected:
    EditorFixture();
    ~EditorFixture() override;

    // Closes the editor, as a host does when it closes the window.
    void closeEditor();

    juce::Component& child (int index) { return *editor->getChildComponent (index); }
    juce::Label& readout() { return dynamic_cast<juce::Label&> (child (readoutChild)); }
    juce::Label& presetName() { return dynamic_cast<juce::Label&> (child (presetNameChild)); }
    RotaryKnobBw& knob (int index) { return dynamic_cast<RotaryKnobBw&> (child (firstKnobChild + index)); }
    Spinner& spinner (int childIndex) { return dynamic_cast<Spinner&> (child (childIndex)); }
    juce::Button& arrow (int childIndex) { return dynamic_cast<juce::Button&> (child (childIndex)); }
    ModalOverlay& overlay() { return dynamic_cast<ModalOverlay&> (child (overlayChild)); }

    // The control bound to parameter index, as the layout places it.
    juce::Component& controlFor (int parameterIndex);

    // The value the processor's parameter holds.
    float parameterValue (int index);
    void setParameter (int index, float value);

    // The read-out after one tick of the editor's timer.
    juce::String readoutAfterTick();

    std::unique_ptr<MorvReverbAudioProcessor> processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    MorvReverbAudioProcessorEditor* tessaryEditor = nullptr;
};

juce::File presetsFolder();

// The presets folder, emptied.
juce::File emptyPresetsFolder();

// Writes presets named `names` from the processor's current state, then
// gives the processor back the name it had.
void savePresets (MorvReverbAudioProcessor& processor, const juce::StringArray& names);

// A mouse event on component at position (in its own coordinates), as the
// framework hands it to the component's mouse listeners.
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<int> position)
{
    return TestSupport::mouseEventAt (component, position.toFloat());
}

using TestSupport::dispatchMessagesUntil;

// The editor inside a window on the (virtual) desktop, receiving mouse
// input through the window's peer, as in a host.
class DesktopHost
{
public:
    explicit DesktopHost (juce::Component& editor);
    ~DesktopHost();

    // Positions in the editor's logical coordinates, mapped through its scale.
    void moveTo (juce::Point<float> logicalPosition) { window.moveTo (logicalPosition, &editor); }
    void click (juce::Point<float> logicalPosition) { window.click (logicalPosition, &editor); }

    // A click on the middle of a component inside the editor.
    void clickOn (juce::Component& component) { window.click (component.getLocalBounds().getCentre().toFloat(), &component); }

    // A key pressed and released, delivered by the window's peer as the
    // system delivers keys: to the focused component, else to the window.
    void pressKey (const juce::KeyPress& key);

private:
    juce::Component& editor;
    // Room for the editor at any scale up to 1.
    TestSupport::DesktopWindow window{ MorvReverbAudioProcessorEditor::logicalWidth, MorvReverbAudioProcessorEditor::logicalHeight };
};
} // namespace EditorTest
