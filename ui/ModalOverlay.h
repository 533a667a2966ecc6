#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A dimming layer over the whole editor that hosts one dialog at a time in its
// centre and hides itself when the dimmed area outside the dialog is pressed.
// It never owns the dialog.
class ModalOverlay : public juce::Component
{
public:
    ModalOverlay();
    ~ModalOverlay() override;

    // Hosts dialog in place of the previous one and shows the overlay. A null
    // dialog changes nothing.
    void showContent (juce::Component* dialog);

    // Hosts dialog in place of the previous one and leaves the overlay's
    // visibility alone (for an owner that installs a dialog up front).
    void installContent (juce::Component* dialog);

    juce::Component* getContent() const noexcept { return content.getComponent(); }

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    bool closeOnClick = true;

private:
    // Not owned; reads as null once its owner has deleted it.
    juce::Component::SafePointer<juce::Component> content;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModalOverlay)
};
