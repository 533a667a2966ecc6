/*
 * Knob i sits in column i / 2; even indexes top row.
 */
#include "FaceLayout.h"

namespace FaceLayout
{
juce::Rectangle<int> knobBounds (int index)
{
    return { 144 + 135 * (index / 2), index % 2 == 0 ? 393 : 545, 95, 85 };
}
} // namespace FaceLayout
