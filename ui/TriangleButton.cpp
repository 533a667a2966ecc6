/*
 * A triangle button whose paintButton fills the whole bounds with an arrow in the owner's
 * Label::textColourId, stronger while highlighted.
 */
#include "ui/TriangleButton.h"

#include "ui/HostKeys.h"

TriangleButton::TriangleButton()
    : juce::Button ({})
{
    HostKeys::leaveKeysToHost (*this);
}

TriangleButton::~TriangleButton() = default;

void TriangleButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const int w = getWidth();
    const int h = getHeight();
    // Integer division: a 15-pixel-high button puts the apex at y = 7.
    const int m = h / 2;

    g.setColour (findColour (juce::Label::textColourId).withAlpha ((juce::uint8) (highlighted ? 0xB2 : 0x80)));

    juce::Path triangle;
    if (pointsLeft)
        triangle.addTriangle ((float) w, 0.0f, 0.0f, (float) m, (float) w, (float) h);
    else
        triangle.addTriangle (0.0f, 0.0f, (float) w, (float) m, 0.0f, (float) h);

    g.fillPath (triangle);
}
