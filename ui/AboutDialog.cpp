/*
 * Builds the about box: the constructor sets up a title label and a link button that both leave
 * keys to the host, paint draws the dark rounded panel with a faint vertical divider, and resized
 * keeps both children inside the left half.
 */
#include "ui/AboutDialog.h"

#include "ui/EmbeddedFonts.h"
#include "ui/HostKeys.h"

AboutDialog::AboutDialog()
{
    HostKeys::leaveKeysToHost (*this);

    titleLabel.setFont (EmbeddedFonts::makeLight (24.0f));
    titleLabel.setText (juce::String (JucePlugin_Name) + " " + JucePlugin_VersionString + "\nDesigned by " + JucePlugin_Manufacturer,
                        juce::dontSendNotification);
    titleLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    titleLabel.setJustificationType (juce::Justification::centred);
    HostKeys::leaveKeysToHost (titleLabel);
    addAndMakeVisible (titleLabel);

    websiteButton.setColour (juce::Label::textColourId, juce::Colours::white);
    websiteButton.setButtonText (TESSARY_WEBSITE);
    addAndMakeVisible (websiteButton);
    websiteButton.onClick = [] { juce::URL (TESSARY_WEBSITE).launchInDefaultBrowser(); };
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();

    g.setColour (juce::Colour (0xFF1A1A1A));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 5.0f);

    // Integer division comes before the cast: a 401-pixel-wide dialog puts the divider at x = 200,
    // inset 10 pixels from the top and bottom.
    const auto middle = (float) (w / 2);
    g.setColour (juce::Colour (0x80FFFFFF));
    g.drawLine (middle, 10.0f, middle, (float) (h - 10), 2.0f);
}

void AboutDialog::resized()
{
    const int half = getWidth() / 2;
    titleLabel.setBounds (10, 30, half - 20, 50);
    websiteButton.setBounds (30, 100, half - 60, 24);
}
