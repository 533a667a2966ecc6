/*
 * Paints the light rounded panel that dialogs derive from, with an outline drawn over the fill
 * when borderThickness is positive.
 */
#include "ui/RoundedPanel.h"

RoundedPanel::RoundedPanel() = default;

RoundedPanel::~RoundedPanel() = default;

void RoundedPanel::paint (juce::Graphics& g)
{
    const double b = borderThickness;

    // Inset by half the outline so the whole stroke stays inside the bounds.
    const juce::Rectangle<float> panel ((float) (b / 2),
                                        (float) (b / 2),
                                        (float) (getWidth() - b),
                                        (float) (getHeight() - b));

    // The fill uses ColourMenuBackground directly, not a colour id; only borderColour,
    // borderThickness and cornerRadius vary per panel.
    g.setColour (ColourMenuBackground);
    g.fillRoundedRectangle (panel, (float) cornerRadius);

    if (b > 0)
    {
        g.setColour (borderColour);
        g.drawRoundedRectangle (panel, (float) cornerRadius, (float) b);
    }
}
