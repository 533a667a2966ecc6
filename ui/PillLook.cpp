/*
 * Draws the pill shared by the spinner and the toggle: a rounded fill inset by one pixel, then the
 * text in the regular face scaled to the control's height.
 */
#include "ui/PillLook.h"

#include "ui/ColourIds.h"
#include "ui/EmbeddedFonts.h"

namespace PillLook
{
void paint (juce::Graphics& g, const juce::Component& control, const juce::String& text, bool hovered)
{
    const auto w = (float) control.getWidth();
    const int h = control.getHeight();

    const auto background = control.findColour (spinnerBackgroundColourId);
    g.setColour (hovered ? background.brighter (0.2f) : background);
    g.fillRoundedRectangle (1.0f, 1.0f, w - 2.0f, (float) h - 2.0f, 20.0f);

    const auto textColour = control.findColour (spinnerTextColourId);
    g.setColour (hovered ? textColour.brighter (0.3f) : textColour);
    // The font scales with height, 16 per 24: a 30-pixel-high control gets a 20-pixel font.
    g.setFont (EmbeddedFonts::makeRegular ((float) ((double) h / 24 * 16)));

    // The full width from x = 2: the text sits 2 pixels right of centre.
    g.drawText (text, juce::Rectangle<float> (2.0f, 0.0f, w, (float) h), juce::Justification::centred, true);
}
} // namespace PillLook
