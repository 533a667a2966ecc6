#pragma once

#include "editor/EditorLayout.h"
#include "plugin/PluginProcessor.h"
#include "plugin/PresetNameDisplay.h"
#include "ui/AboutDialog.h"
#include "ui/CustomLookAndFeel.h"
#include "ui/InputDialog.h"
#include "ui/ModalOverlay.h"
#include "ui/RotaryKnobBw.h"
#include "ui/RoundToggleButton.h"
#include "ui/SpinToggleButton.h"
#include "ui/Spinner.h"
#include "ui/TriangleButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <map>
#include <memory>
#include <string>

// The plug-in window: a fixed 1062 x 897 face over the background image,
// shown scaled by 0.66 or, in its large size, fitted to the primary display.
// Controls are bound to the parameters by ID; the read-out shows the hovered
// control's parameter; the preset name opens the preset menu, the arrows step
// through the presets and the logo opens the about box. Message thread only.
class MorvReverbAudioProcessorEditor : public juce::AudioProcessorEditor, public juce::Timer, public PresetNameDisplay
{
public:
    explicit MorvReverbAudioProcessorEditor (MorvReverbAudioProcessor& p);
    ~MorvReverbAudioProcessorEditor() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void timerCallback() override;

    // Shows the processor's program name, upper-cased, in the preset label.
    void reloadPresetName() override;

    // Opens the save prompt over the window.
    void savePreset();

    static constexpr int logicalWidth = EditorLayout::width;
    static constexpr int logicalHeight = EditorLayout::height;
    static constexpr float smallScale = 0.66f;

    // The window scale: smallScale, or, for the large size, the largest scale
    // at which the face fits the display's user area with 50 pixels to spare,
    // kept between 0.5 and 0.8003.
    static float scaleFor (bool largeGui, juce::Rectangle<int> userArea);

    // The spinners' texts for a normalised value.
    static juce::String formatStagesText (double value);
    static juce::String formatShimmerText (double value);
    static juce::String formatSaturateText (double value);

    // The Stereo switch's words, off then on.
    static std::array<juce::String, 2> stereoStateTexts() { return { "OFF", "ON" }; }

    // The read-out for a parameter index (0 to 16) at a normalised value:
    // the parameter's name and its value text, upper-cased (DECAY: 1.89 SEC).
    static juce::String readoutText (int parameterIndex, float value);

private:
    void attachParam (juce::Slider* control, int index);
    void attachParam (juce::ToggleButton* control, int index);
    void rememberControl (juce::Component* control, int index);

    void applyWindowScale();
    bool isInLogoArea (juce::Point<int> position) const;
    bool isInSizeCorner (juce::Point<int> position) const;

    void showPresetMenu();
    void savePresetCallback (const std::string& name, int buttonIndex);
    void loadNextPreset();
    void loadPreviousPreset();
    void loadPresetAt (int (*choose) (int current, int count));

    static constexpr int noParameter = numParameters;
    static constexpr int numKnobs = EditorLayout::numKnobs;

    MorvReverbAudioProcessor& audioProcessor;
    int hoveredParam = noParameter;
    juce::CriticalSection editorLock;
    CustomLookAndFeel customLookAndFeel;
    std::map<juce::Component*, int> controlParamIndex;

    Spinner stagesSpinner;
    Spinner shimmerSpinner;
    Spinner saturateSpinner;
    SpinToggleButton stereoButton;
    std::array<RotaryKnobBw, numKnobs> knobs;
    RoundToggleButton freezeButton;

    // After the controls, so that every attachment goes before the control it drives.
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, numParameters> sliderAttachments;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, numParameters> buttonAttachments;

    juce::Image backgroundImage;
    InputDialog inputDialog;
    juce::Label paramDisplayLabel;
    juce::Label presetNameLabel;
    ModalOverlay overlay;
    AboutDialog aboutDialog;
    TriangleButton prevPresetButton;
    TriangleButton nextPresetButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorvReverbAudioProcessorEditor)
};
