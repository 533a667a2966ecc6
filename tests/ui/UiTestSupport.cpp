/*
 * Implements the UI test helpers: rendering a component into an image, counting non-transparent
 * pixels, comparing colours channel by channel, and sending hover events. The two AssertionResult
 * helpers let a failure print the pixel position and both colours.
 */
#include "tests/ui/UiTestSupport.h"

namespace UiTest
{
juce::Image render (juce::Component& component)
{
    // Each side is at least 1, so a zero-width or zero-height component still yields a valid,
    // cleared image.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    // Passing false keeps the component's own alpha level applied while painting it and its
    // children.
    component.paintEntireComponent (g, false);
    return image;
}

int countInk (const juce::Image& image)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getAlpha() != 0 ? 1 : 0;
    return count;
}

bool near (juce::Colour actual, juce::Colour expected, int tolerance)
{
    // A tolerance of 0 requires an exact match on all four channels.
    const auto close = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };
    return close (actual.getAlpha(), expected.getAlpha()) && close (actual.getRed(), expected.getRed())
           && close (actual.getGreen(), expected.getGreen()) && close (actual.getBlue(), expected.getBlue());
}

::testing::AssertionResult colourIs (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance)
{
    const auto actual = image.getPixelAt (x, y);
    if (near (actual, expected, tolerance))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is 0x" << actual.toString()
                                         << ", expected 0x" << expected.toString() << " within " << tolerance;
}

::testing::AssertionResult isTransparent (const juce::Image& image, int x, int y)
{
    const auto actual = image.getPixelAt (x, y);
    if (actual.getAlpha() == 0)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is 0x" << actual.toString() << ", expected transparent";
}

void setHovered (juce::Component& component, bool hovered)
{
    // The event is placed at the component's centre. mouseEnter and mouseExit are called directly,
    // so the hover state changes without a real mouse or window.
    const auto event = mouseEventAt (component, component.getLocalBounds().getCentre().toFloat());
    if (hovered)
        component.mouseEnter (event);
    else
        component.mouseExit (event);
}
} // namespace UiTest
