#include "ui/ModalOverlay.h"

#include "ui/HostKeys.h"

ModalOverlay::ModalOverlay()
{
    // A press on the dimmed area closes the overlay and hands no key to the dialog.
    HostKeys::leaveKeysToHost (*this);
}

ModalOverlay::~ModalOverlay() = default;

void ModalOverlay::showContent (juce::Component* dialog)
{
    if (dialog == nullptr)
        return;

    installContent (dialog);
    setVisible (true);
}

void ModalOverlay::installContent (juce::Component* dialog)
{
    if (dialog == nullptr)
        return;

    if (content != nullptr)
        removeAllChildren();

    content = dialog;
    dialog->setVisible (true);
    addChildComponent (dialog, -1);
    dialog->setCentreRelative (0.5f, 0.5f);
}

void ModalOverlay::mouseDown (const juce::MouseEvent&)
{
    // Presses inside the dialog go to the dialog, so only the dimmed area
    // outside it arrives here.
    if (closeOnClick)
        setVisible (false);
}

void ModalOverlay::paint (juce::Graphics& g)
{
    toFront (true);
    setPaintingIsUnclipped (true);
    g.fillAll (juce::Colour (0xB2000000));
}

void ModalOverlay::resized()
{
    if (content != nullptr)
        content->setCentreRelative (0.5f, 0.5f);
}
