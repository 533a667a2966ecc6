/*
 * Tests the readout label that names the hovered control and its value, and the binding between
 * each control and its parameter. Hover is simulated by calling the editor's mouseEnter and
 * mouseExit with events whose source is a control, or by moving a real mouse in a desktop window.
 * The readout text is read after a timer tick, since it starts as a single space and only changes
 * on a tick. Static formatters that turn a spinner's normalised value into its step text are
 * checked at the end.
 */
#include "tests/editor/EditorTestSupport.h"

using namespace EditorTest;

namespace
{
using Readout = EditorFixture;
using Binding = EditorFixture;

// The event's source is the control, not the editor, which is how the editor hears about hover as
// a listener; 1, 1 lies inside any control.
void enter (juce::AudioProcessorEditor& editor, juce::Component& component) { editor.mouseEnter (mouseEventAt (component, { 1, 1 })); }
void leave (juce::AudioProcessorEditor& editor, juce::Component& component) { editor.mouseExit (mouseEventAt (component, { 1, 1 })); }
} // namespace

// Each case sets a normalised value, hovers the control and expects its name and value
// upper-cased; leaving afterwards keeps one case from affecting the next.
TEST_F (Readout, ShowsTheHoveredParameterNameAndValueUpperCased)
{
    const struct
    {
        int index;
        float value;
        const char* text;
    } cases[] = {
        { 0, 0.0f, "DRY: MUTED" },
        { 4, 0.5f, "EARLY SIZE: 50%" },
        { 2, 0.5f, "DECAY: 1.89 SEC" },
        { 10, 0.5f, "LOWS: -5.0 DB" },
        { 13, 1.0f, "SHIMMER: + U/D" },
        { 14, 1.0f, "STEREO: ENABLED" },
        { 16, 0.0f, "FREEZE: DISABLED" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        setParameter (c.index, c.value);
        enter (*editor, controlFor (c.index));
        EXPECT_EQ (readoutAfterTick(), c.text);
        leave (*editor, controlFor (c.index));
    }
}

// The value changes after the mouse has entered, first through the parameter and then through the
// knob itself, and each change shows on the next tick.
TEST_F (Readout, FollowsTheValueWhileTheMouseRests)
{
    enter (*editor, knob (4));
    setParameter (4, 0.5f);
    EXPECT_EQ (readoutAfterTick(), "EARLY SIZE: 50%");

    knob (4).setValue (0.25, juce::sendNotificationSync);
    EXPECT_EQ (readoutAfterTick(), "EARLY SIZE: 25%");
}

TEST_F (Readout, StartsBlankAndIsEmptyWithinOneTickWithNothingHovered)
{
    EXPECT_EQ (readout().getText(), " ");
    EXPECT_EQ (readoutAfterTick(), "");

    enter (*editor, knob (0));
    EXPECT_EQ (readoutAfterTick(), "DRY: MUTED");
    leave (*editor, knob (0));
    EXPECT_EQ (readoutAfterTick(), "");
}

// Events can arrive out of order: the exit from knob 0 comes after the entry on knob 1, and the
// readout keeps knob 1, Wet.
TEST_F (Readout, AnExitArrivingAfterTheNextEntryKeepsTheNewControl)
{
    enter (*editor, knob (0));
    enter (*editor, knob (1));
    leave (*editor, knob (0));
    EXPECT_TRUE (readoutAfterTick().startsWith ("WET: "));
}

// Entering and leaving the background, the preset name, both arrows and the readout itself neither
// replace nor clear the hovered Decay knob.
TEST_F (Readout, TheBackgroundThePresetNameAndTheArrowsLeaveItAlone)
{
    enter (*editor, knob (2));

    for (auto* other : { static_cast<juce::Component*> (editor.get()), &child (presetNameChild), &child (prevArrowChild), &child (nextArrowChild), &child (readoutChild) })
    {
        enter (*editor, *other);
        leave (*editor, *other);
    }

    EXPECT_TRUE (readoutAfterTick().startsWith ("DECAY: "));
}

// Real moves pass straight from one knob centre to the next, with no separate exit in between; 40,
// 400 is a point the test expects to be over no control.
TEST_F (Readout, MovingTheMouseStraightFromOneKnobToTheNext)
{
    DesktopHost host (*editor);
    setParameter (1, 0.0f);

    host.moveTo (knob (0).getBounds().getCentre().toFloat());
    EXPECT_EQ (readoutAfterTick(), "DRY: MUTED");

    host.moveTo (knob (1).getBounds().getCentre().toFloat());
    EXPECT_EQ (readoutAfterTick(), "WET: MUTED");

    host.moveTo ({ 40.0f, 400.0f });
    EXPECT_EQ (readoutAfterTick(), "");
}

// Setting each parameter to its top value must move its control: sliders read 1.0 and buttons turn
// on.
TEST_F (Binding, EveryControlFollowsItsParameter)
{
    for (int index = 0; index < numParameters; ++index)
    {
        SCOPED_TRACE (ParameterIds[index]);
        setParameter (index, 1.0f);
        auto& control = controlFor (index);

        if (auto* slider = dynamic_cast<juce::Slider*> (&control))
            EXPECT_DOUBLE_EQ (slider->getValue(), 1.0);
        else
            EXPECT_TRUE (dynamic_cast<juce::Button&> (control).getToggleState());
    }
}

// Moving each control must move its parameter; indices 14 and 16 are the Stereo and Freeze
// buttons, whose toggle reads 1.0, while sliders give the 0.75 set.
TEST_F (Binding, EveryControlMovesItsParameter)
{
    for (int index = 0; index < numParameters; ++index)
    {
        SCOPED_TRACE (ParameterIds[index]);
        auto& control = controlFor (index);

        if (auto* slider = dynamic_cast<juce::Slider*> (&control))
            slider->setValue (0.75, juce::sendNotificationSync);
        else
            dynamic_cast<juce::Button&> (control).setToggleState (true, juce::sendNotificationSync);

        EXPECT_FLOAT_EQ (parameterValue (index), index == 14 || index == 16 ? 1.0f : 0.75f);
    }
}

// Stages spreads 0 to 1 over 1 to 12, so 0.5 gives 6; Shimmer and Saturate each have three steps.
TEST (SpinnerTexts, StagesShimmerAndSaturate)
{
    using Editor = MorvReverbAudioProcessorEditor;

    const struct
    {
        // A plain function pointer, which fits the editor's static formatters.
        juce::String (*format) (double);
        double value;
        const char* text;
    } cases[] = {
        { Editor::formatStagesText, 0.0, "1" },
        { Editor::formatStagesText, 0.5, "6" },
        { Editor::formatStagesText, 1.0, "12" },
        { Editor::formatShimmerText, 0.0, "OFF" },
        { Editor::formatShimmerText, 0.5, "DOWN" },
        { Editor::formatShimmerText, 1.0, "+ U/D" },
        { Editor::formatSaturateText, 0.0, "OFF" },
        { Editor::formatSaturateText, 0.5, "SOFT" },
        { Editor::formatSaturateText, 1.0, "HARD" },
        // Out of range values stay on the first or last step.
        { Editor::formatStagesText, 7.0, "12" },
        { Editor::formatSaturateText, -1.0, "OFF" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.format (c.value), c.text) << c.value;
}
