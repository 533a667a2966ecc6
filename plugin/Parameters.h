#pragma once

#include "plugin/ParameterNames.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The 17 host-visible parameters (range 0 to 1, step 0.0001, default 0), each
// with `listener` registered on it.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (juce::AudioProcessorParameter::Listener* listener);

// The text shown for parameter `index` at normalised `value`; `maximumLength`
// is not applied. An index outside 0 to 16 gives an empty text.
juce::String FormatParameter (float value, int index, int maximumLength);
