#pragma once

#include <array>
#include <juce_graphics/juce_graphics.h>

// Where the editor places its controls (logical pixels) and the captions that
// the background carries for them.
namespace FaceLayout
{
constexpr int width = 1062;
constexpr int height = 898; // one row taller than the editor; the last row is never seen

// The maker's logo must stay inside this corner: the editor opens the about
// box on clicks there.
const juce::Rectangle<int> logoArea{ 0, 0, 320, 101 };

struct Control
{
    const char* caption; // the parameter's display name
    juce::Rectangle<int> bounds;
};

// Knob i sits in column i / 2, even indices in the upper row.
constexpr int numKnobs = 12;
juce::Rectangle<int> knobBounds (int index);

const std::array<const char*, numKnobs> knobCaptions{
    "Dry",
    "Wet",
    "Decay",
    "Diffuse",
    "Early Size",
    "Late Size",
    "Low Cut",
    "High Cut",
    "Modulate",
    "Mod Rate",
    "Lows",
    "Highs"
};

// Spinners and the Stereo switch, captioned just above.
const std::array<Control, 4> pillControls{ {
    { "Stages", { 62, 240, 135, 45 } },
    { "Shimmer", { 255, 240, 135, 45 } },
    { "Stereo", { 672, 240, 135, 45 } },
    { "Saturate", { 865, 240, 135, 45 } },
} };

const Control freezeControl{ "Freeze", { 486, 220, 90, 90 } };

// The areas the editor draws into below the panels.
const juce::Rectangle<int> presetNameArea{ 231, 812, 600, 50 };
const juce::Rectangle<int> readoutArea{ 642, 855, 400, 32 };
} // namespace FaceLayout
