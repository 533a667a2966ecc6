/*
 * Sets up the editor's look-and-feel. The constructor binds the framework's colour ids and our own
 * to palette colours and installs the embedded regular face as the default sans-serif.
 * drawButtonBackground paints text buttons from the colour it is handed, adjusted for focus,
 * enablement and press state.
 */
#include "ui/CustomLookAndFeel.h"

#include "ui/ColourIds.h"
#include "ui/EmbeddedFonts.h"
#include "ui/Palette.h"

CustomLookAndFeel::CustomLookAndFeel()
{
    setColour (juce::Slider::backgroundColourId, ColourDark);
    setColour (juce::Slider::trackColourId, ColourTrack);
    setColour (juce::Slider::thumbColourId, ColourPrimary);
    setDefaultSansSerifTypeface (EmbeddedFonts::makeRegularTypeface());
    setColour (spinnerBackgroundColourId, ColourPrimary);
    setColour (spinnerTextColourId, ColourText);
    setColour (toggleColourId, ColourPrimary);
    setColour (juce::PopupMenu::backgroundColourId, ColourMenuBackground);
    setColour (juce::PopupMenu::textColourId, ColourMenuText);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, ColourMenuHighlight);
    setColour (juce::TextButton::buttonColourId, ColourTitle);
    setColour (juce::TextButton::textColourOffId, ColourAlmostWhite);
    setColour (juce::TextEditor::outlineColourId, ColourTitle);
    setColour (juce::TextEditor::focusedOutlineColourId, ColourTitle);
    setColour (juce::TextEditor::textColourId, ColourMenuText);
    setColour (juce::TextEditor::backgroundColourId, ColourAlmostWhite);
}

CustomLookAndFeel::~CustomLookAndFeel() = default;

void CustomLookAndFeel::drawButtonBackground (juce::Graphics& g,
                                              juce::Button& button,
                                              const juce::Colour& backgroundColour,
                                              bool highlighted,
                                              bool down)
{
    // Focus on the button or any of its children raises saturation by 30%; otherwise saturation is
    // cut to 90%, so a focused button stands out even without hover.
    const auto saturation = button.hasKeyboardFocus (true) ? 1.3f : 0.9f;
    const auto alpha = button.isEnabled() ? 1.0f : 0.5f;

    auto colour = backgroundColour.withMultipliedSaturation (saturation).withMultipliedAlpha (alpha);

    // contrasting moves the colour towards black or white by the given amount: a strong 0.2 while
    // pressed, a faint 0.05 while only hovered. Pressed wins when both hold.
    if (down || highlighted)
        colour = colour.contrasting (down ? 0.2f : 0.05f);

    // All four corners stay rounded: neighbouring buttons are never joined.
    g.setColour (colour);
    // Inset by half a pixel on each side, so a 100 x 25 button fills 99 x 24 with a 2-pixel corner
    // radius.
    g.fillRoundedRectangle (button.getLocalBounds().toFloat().reduced (0.5f), 2.0f);
}
