#pragma once

#include "ui/RoundedPanel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A prompt with a title, a one-line text field and a row of choice buttons. A
// click on a choice reports the field's text and the choice's index to the
// callback; the dialog never hides itself.
class InputDialog : public RoundedPanel
{
public:
    InputDialog();
    ~InputDialog() override;

    // Fills the dialog for one prompt: replaces title and buttons and empties
    // the text field. An empty callback makes the buttons do nothing.
    void setContent (std::string newTitle,
                     std::vector<std::string> choices,
                     std::function<void (std::string, int)> callback);

    void paint (juce::Graphics& g) override;
    void resized() override;

    const std::string& getTitle() const noexcept { return title; }
    juce::TextEditor& getTextEditor() noexcept { return textEditor; }
    const std::vector<std::unique_ptr<juce::TextButton>>& getButtons() const noexcept { return buttons; }

private:
    std::string title;
    juce::TextEditor textEditor{ {}, 0 };
    std::vector<std::unique_ptr<juce::TextButton>> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InputDialog)
};
