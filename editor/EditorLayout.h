#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the editor puts its controls, in its logical pixels. The background
// artwork is drawn from the same table, so that every caption stays on its
// control.
namespace EditorLayout
{
constexpr int width = 1062;
constexpr int height = 897;

// Knob i drives parameter i: even indices in the upper row, odd ones in the
// lower, six columns 135 pixels apart.
constexpr int numKnobs = 12;

inline juce::Rectangle<int> knobBounds (int index)
{
    constexpr int columnPitch = 135;
    constexpr int left = 144;
    constexpr int upperTop = 393;
    constexpr int lowerTop = 545;
    return { left + columnPitch * (index / 2), index % 2 == 0 ? upperTop : lowerTop, 95, 85 };
}

inline const juce::Rectangle<int> stagesSpinner{ 62, 240, 135, 45 };
inline const juce::Rectangle<int> shimmerSpinner{ 255, 240, 135, 45 };
inline const juce::Rectangle<int> saturateSpinner{ 865, 240, 135, 45 };
inline const juce::Rectangle<int> stereoButton{ 672, 240, 135, 45 };
inline const juce::Rectangle<int> freezeButton{ 486, 220, 90, 90 };
inline const juce::Rectangle<int> paramDisplayLabel{ 642, 855, 400, 32 };
inline const juce::Rectangle<int> presetNameLabel{ 231, 812, 600, 50 };

// A click at x <= logoRight and y <= logoBottom opens the about box: the
// maker's logo must stay inside.
constexpr int logoRight = 319;
constexpr int logoBottom = 100;
} // namespace EditorLayout
