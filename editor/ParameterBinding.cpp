// The controls' bindings to the parameters, the hover read-out and the
// spinners' texts.
#include "editor/PluginEditor.h"

#include <cmath>

namespace
{
constexpr int shimmerIndex = 13;

// Below 12 and 3, so that a value of 1 still lands on the last step.
constexpr double stagesSpan = 11.999;
constexpr double saturateSpan = 2.999;

// The parameter formatter ignores its length limit.
constexpr int anyLength = 0;

// The value as the parameter holds it, in single precision. Sliders keep to
// 0..1; the limit keeps every conversion to an integer defined all the same.
double asParameterValue (double value)
{
    return (double) (float) (std::isnan (value) ? 0.0 : juce::jlimit (0.0, 1.0, value));
}
} // namespace

void MorvReverbAudioProcessorEditor::attachParam (juce::Slider* control, int index)
{
    sliderAttachments[(size_t) index] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (audioProcessor.parameters, juce::String (ParameterIds[index]), *control);
    rememberControl (control, index);
}

void MorvReverbAudioProcessorEditor::attachParam (juce::ToggleButton* control, int index)
{
    buttonAttachments[(size_t) index] = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (audioProcessor.parameters, juce::String (ParameterIds[index]), *control);
    rememberControl (control, index);
}

void MorvReverbAudioProcessorEditor::rememberControl (juce::Component* control, int index)
{
    control->addMouseListener (this, false);
    controlParamIndex[control] = index;
}

void MorvReverbAudioProcessorEditor::mouseEnter (const juce::MouseEvent& e)
{
    const auto entry = controlParamIndex.find (e.eventComponent);

    if (entry != controlParamIndex.end())
        hoveredParam = entry->second;
}

void MorvReverbAudioProcessorEditor::mouseExit (const juce::MouseEvent& e)
{
    // An exit from a control that is no longer the hovered one (its exit
    // arriving after the next control's entry) leaves the read-out alone.
    const auto entry = controlParamIndex.find (e.eventComponent);

    if (entry != controlParamIndex.end() && entry->second == hoveredParam)
        hoveredParam = noParameter;
}

void MorvReverbAudioProcessorEditor::timerCallback()
{
    if (hoveredParam == noParameter)
    {
        paramDisplayLabel.setText ({}, juce::dontSendNotification);
        return;
    }

    const float value = audioProcessor.parameters.getParameter (ParameterIds[hoveredParam])->getValue();
    paramDisplayLabel.setText (readoutText (hoveredParam, value), juce::dontSendNotification);
}

juce::String MorvReverbAudioProcessorEditor::readoutText (int parameterIndex, float value)
{
    const auto text = juce::String (ParameterLabel[parameterIndex]) + ": " + FormatParameter (value, parameterIndex, anyLength);
    return text.toUpperCase();
}

juce::String MorvReverbAudioProcessorEditor::formatStagesText (double value)
{
    const int stages = (int) (asParameterValue (value) * stagesSpan + 1.0);
    return juce::String (stages).toUpperCase();
}

juce::String MorvReverbAudioProcessorEditor::formatShimmerText (double value)
{
    return FormatParameter ((float) value, shimmerIndex, anyLength).toUpperCase();
}

juce::String MorvReverbAudioProcessorEditor::formatSaturateText (double value)
{
    static const char* const modes[] = { "Off", "Soft", "Hard" };

    const int mode = (int) (asParameterValue (value) * saturateSpan);
    return juce::String (modes[mode]).toUpperCase();
}
