#pragma once

#include "ui/LabelButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The about box: a dark rounded panel whose left half shows the product's
// name, version and maker and a link to the maker's web site.
class AboutDialog : public juce::Component
{
public:
    AboutDialog();
    ~AboutDialog() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Label titleLabel;
    LabelButton websiteButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutDialog)
};
