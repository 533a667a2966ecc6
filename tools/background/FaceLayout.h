#pragma once

#include "editor/EditorLayout.h"
#include "plugin/ParameterNames.h"

#include <array>
#include <juce_graphics/juce_graphics.h>

// The editor's layout as the background needs it: each control with the
// display name of the parameter it drives, which the background carries as
// its caption.
namespace FaceLayout
{
constexpr int width = EditorLayout::width;
constexpr int height = EditorLayout::height + 1; // one row taller than the editor; the last row is never seen

struct Control
{
    const char* caption;
    juce::Rectangle<int> bounds;
};

constexpr int numKnobs = EditorLayout::numKnobs;
using EditorLayout::knobBounds;

// Knob i drives parameter i.
inline const char* knobCaption (int index) { return ParameterLabel[index]; }

// Spinners and the Stereo switch, captioned just above.
const std::array<Control, 4> pillControls{ {
    { ParameterLabel[12], EditorLayout::stagesSpinner },
    { ParameterLabel[13], EditorLayout::shimmerSpinner },
    { ParameterLabel[14], EditorLayout::stereoButton },
    { ParameterLabel[15], EditorLayout::saturateSpinner },
} };

const Control freezeControl{ ParameterLabel[16], EditorLayout::freezeButton };
} // namespace FaceLayout
