#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The plug-in's editor as a DAW shows it: the host's VST3 view of the
// instance's editor in a top-level window on the desktop, which takes the
// size the plug-in asks for. No title bar: a bare Xvfb has no window
// manager to draw one, so the window's screen position is its own.
class HostedEditorWindow : public juce::Component
{
public:
    HostedEditorWindow (juce::AudioPluginInstance& instance, juce::Point<int> screenPosition);
    ~HostedEditorWindow() override;

    // Deletes the editor, as a host does when the user closes the window.
    void closeEditor();

    bool hasEditor() const { return editor != nullptr; }

    // The editor's area on the screen.
    juce::Rectangle<int> editorScreenBounds() const;

    void childBoundsChanged (juce::Component* child) override;

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

// Runs the host's message loop, which also serves the plug-in's window
// events, for the given time.
void pumpMessages (int milliseconds);

// Runs the message loop until `done` returns true or the time is up.
bool pumpMessagesUntil (const std::function<bool()>& done, int milliseconds);

// What the X server shows in the area, whichever client draws it.
juce::Image captureScreen (juce::Rectangle<int> area);
