/*
 * Holds the editor that the plug-in instance creates inside a desktop window that takes the
 * editor's size. It also gives tests helpers that run the JUCE message loop for a time or until a
 * condition holds, and that capture part of the screen through XScreen into an image.
 */
#include "tests/host-editor/HostedEditorWindow.h"

#include "tests/host-editor/XScreen.h"

// The editor can be null; the window is then still put on the desktop, empty and unsized.
HostedEditorWindow::HostedEditorWindow (juce::AudioPluginInstance& instance, juce::Point<int> screenPosition)
    : editor (instance.createEditorIfNeeded())
{
    setTopLeftPosition (screenPosition);

    if (editor != nullptr)
    {
        addAndMakeVisible (*editor);
        setSize (editor->getWidth(), editor->getHeight());
    }

    addToDesktop (0);
    setVisible (true);
}

HostedEditorWindow::~HostedEditorWindow()
{
    // The editor is deleted before the window leaves the desktop.
    closeEditor();
    removeFromDesktop();
}

void HostedEditorWindow::closeEditor()
{
    editor.reset();
}

juce::Rectangle<int> HostedEditorWindow::editorScreenBounds() const
{
    // After closeEditor this gives an empty rectangle, so screen captures of it come back empty.
    return editor == nullptr ? juce::Rectangle<int>() : editor->getScreenBounds();
}

void HostedEditorWindow::childBoundsChanged (juce::Component* child)
{
    // Keeps the window the editor's size whenever the editor resizes itself, for example when its
    // scale changes. The null check covers calls after the editor is gone.
    if (child == editor.get() && editor != nullptr)
        setSize (editor->getWidth(), editor->getHeight());
}

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool pumpMessagesUntil (const std::function<bool()>& done, int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    // The condition is checked before each 10 ms pump, so a condition that already holds returns
    // true at once.
    while (!done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        pumpMessages (10);
    }

    return true;
}

juce::Image captureScreen (juce::Rectangle<int> area)
{
    const auto pixels = XScreen::capture (area.getX(), area.getY(), area.getWidth(), area.getHeight());
    // A capture whose pixel count does not match the area gives an invalid image instead of a
    // partial one.
    if (pixels.size() != (size_t) area.getWidth() * (size_t) area.getHeight())
        return {};

    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false, juce::SoftwareImageType());

    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
            image.setPixelAt (x, y, juce::Colour (pixels[(size_t) y * (size_t) area.getWidth() + (size_t) x]));

    return image;
}
