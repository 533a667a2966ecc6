#include "ui/InputDialog.h"

#include "ui/EmbeddedFonts.h"
#include "ui/HostKeys.h"
#include "ui/Palette.h"

namespace
{
constexpr int buttonWidth = 100;
constexpr int buttonHeight = 25;
constexpr int buttonGap = 15;
constexpr int buttonPitch = buttonWidth + buttonGap;
} // namespace

InputDialog::InputDialog()
{
    setSize (450, 200);
}

InputDialog::~InputDialog()
{
    buttons.clear();
}

void InputDialog::setContent (std::string newTitle,
                              std::vector<std::string> choices,
                              std::function<void (std::string, int)> callback)
{
    title = std::move (newTitle);

    // A deleted button leaves the dialog by itself.
    buttons.clear();

    for (size_t i = 0; i < choices.size(); ++i)
    {
        auto button = std::make_unique<juce::TextButton>();
        button->setButtonText (juce::String::fromUTF8 (choices[i].c_str()));

        // Only the text field takes keys: a Return after a click on a choice
        // must not press it again.
        HostKeys::leaveKeysToHost (*button);

        button->onClick = [this, callback, index = (int) i] {
            // Copied first: the callback may refill this dialog and so delete
            // the button that runs this very function.
            auto report = callback;
            if (report)
                report (textEditor.getText().toStdString(), index);
        };

        addAndMakeVisible (*button);
        buttons.push_back (std::move (button));
    }

    textEditor.clear();
    addAndMakeVisible (textEditor);
    textEditor.setMultiLine (false);

    resized();
}

void InputDialog::paint (juce::Graphics& g)
{
    RoundedPanel::paint (g);

    g.setColour (ColourTitle);
    g.setFont (EmbeddedFonts::makeLight (24.0f));
    g.drawFittedText (juce::String::fromUTF8 (title.c_str()),
                      juce::Rectangle<int> (10, 10, getWidth() - 20, 50),
                      juce::Justification::centredTop,
                      3,
                      0.0f);
}

void InputDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    textEditor.setFont (EmbeddedFonts::makeRegular (16.0f));
    textEditor.setBounds (w / 2 - 200, 70, 400, 25);

    const auto n = (int) buttons.size();
    if (n == 0)
        return;

    // The row is centred even when it is wider than the dialog.
    const double start = (w + buttonGap - (double) buttonPitch * n) / 2;

    for (int i = 0; i < n; ++i)
        buttons[(size_t) i]->setBounds ((int) (start + buttonPitch * i), h - 40, buttonWidth, buttonHeight);
}
