#include "editor/PluginEditor.h"

#include "editor/EditorLayout.h"
#include "presets/PluginSettings.h"
#include "ui/EmbeddedFonts.h"
#include "ui/HostKeys.h"
#include "ui/Palette.h"

#include <BinaryData.h>

namespace
{
// The preset arrows' top, measured up from the window's bottom edge.
constexpr int presetArrowsFromBottom = 73;

constexpr int readoutPeriodMs = 33;

// Dialogs are shown half as large again, centred on the window.
constexpr float dialogZoom = 1.5f;
const juce::Point<float> windowCentre{ 531.0f, 448.0f };

// 100 pixels of drag cover the Saturate spinner's three steps.
constexpr int saturateDragSensitivity = 100;

const juce::Colour readoutColour = ColourTrack.withAlpha ((juce::uint8) 0xE6);
const juce::Colour presetNameColour{ 0xB2FFFFFF };
const juce::Colour sizeCornerColour{ 0x40FFFFFF };
} // namespace

MorvReverbAudioProcessorEditor::MorvReverbAudioProcessorEditor (MorvReverbAudioProcessor& p)
    : AudioProcessorEditor (p)
    , audioProcessor (p)
{
    const juce::ScopedLock lock (editorLock);
    hoveredParam = noParameter;

    setSize (logicalWidth, logicalHeight);
    setLookAndFeel (&customLookAndFeel);

    // The controls leave the keys to the host (their classes see to that);
    // the window and its labels do too, so that no click passes the keyboard
    // on to a control. Only the save prompt's text field takes keys.
    HostKeys::leaveKeysToHost (*this);
    HostKeys::leaveKeysToHost (paramDisplayLabel);
    HostKeys::leaveKeysToHost (presetNameLabel);

    PluginSettings::Load();

    backgroundImage = juce::ImageFileFormat::loadFrom (BinaryData::background_png, (size_t) BinaryData::background_pngSize);

    paramDisplayLabel.setFont (EmbeddedFonts::makeRegular (36.0f));
    paramDisplayLabel.setText (" ", juce::dontSendNotification);
    paramDisplayLabel.setJustificationType (juce::Justification::centredRight);
    paramDisplayLabel.setColour (juce::Label::textColourId, readoutColour);
    paramDisplayLabel.setBounds (EditorLayout::paramDisplayLabel);
    addAndMakeVisible (paramDisplayLabel);

    presetNameLabel.setFont (EmbeddedFonts::makeRegular (48.0f));
    presetNameLabel.setText (audioProcessor.getProgramName (0).toUpperCase(), juce::dontSendNotification);
    presetNameLabel.setJustificationType (juce::Justification::centred);
    presetNameLabel.setColour (juce::Label::textColourId, presetNameColour);
    presetNameLabel.setBounds (EditorLayout::presetNameLabel);
    presetNameLabel.addMouseListener (this, false);
    presetNameLabel.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible (presetNameLabel);

    for (int i = 0; i < numKnobs; ++i)
    {
        auto& knob = knobs[(size_t) i];
        knob.setBounds (EditorLayout::knobBounds (i));
        addAndMakeVisible (knob);
        attachParam (&knob, i);
    }

    prevPresetButton.setBounds (30, getHeight() - presetArrowsFromBottom, 18, 20);
    nextPresetButton.setBounds (60, getHeight() - presetArrowsFromBottom, 18, 20);
    prevPresetButton.pointsLeft = true;
    addAndMakeVisible (prevPresetButton);
    addAndMakeVisible (nextPresetButton);
    prevPresetButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    nextPresetButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    prevPresetButton.onClick = [this] { loadPreviousPreset(); };
    nextPresetButton.onClick = [this] { loadNextPreset(); };

    stagesSpinner.setBounds (EditorLayout::stagesSpinner);
    attachParam (&stagesSpinner, 12);
    stagesSpinner.formatValue = formatStagesText;
    shimmerSpinner.setBounds (EditorLayout::shimmerSpinner);
    attachParam (&shimmerSpinner, 13);
    shimmerSpinner.formatValue = formatShimmerText;
    saturateSpinner.setBounds (EditorLayout::saturateSpinner);
    attachParam (&saturateSpinner, 15);
    saturateSpinner.formatValue = formatSaturateText;
    saturateSpinner.setMouseDragSensitivity (saturateDragSensitivity);

    for (auto* spinner : { &stagesSpinner, &shimmerSpinner, &saturateSpinner })
        spinner->setMouseCursor (juce::MouseCursor::BottomEdgeResizeCursor);

    for (auto* spinner : { &stagesSpinner, &shimmerSpinner, &saturateSpinner })
        addAndMakeVisible (spinner);

    stereoButton.setBounds (EditorLayout::stereoButton);
    stereoButton.stateTexts = stereoStateTexts();
    attachParam (&stereoButton, 14);
    addAndMakeVisible (stereoButton);
    stereoButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);

    freezeButton.setBounds (EditorLayout::freezeButton);
    attachParam (&freezeButton, 16);
    addAndMakeVisible (freezeButton);

    // The about box waits in the hidden overlay for the first click on the logo.
    aboutDialog.setBounds (0, 0, 550, 180);
    overlay.installContent (&aboutDialog);

    overlay.setBounds (0, 0, logicalWidth, logicalHeight);
    addAndMakeVisible (overlay);
    overlay.setVisible (false);

    startTimer (readoutPeriodMs);

    overlay.setTransform (juce::AffineTransform::scale (dialogZoom, dialogZoom, windowCentre.x, windowCentre.y));
}

MorvReverbAudioProcessorEditor::~MorvReverbAudioProcessorEditor()
{
    stopTimer();

    {
        // Taken and released once: no construction may still be running.
        const juce::ScopedLock lock (editorLock);
    }

    setLookAndFeel (nullptr);
}

void MorvReverbAudioProcessorEditor::paint (juce::Graphics& g)
{
    if (backgroundImage.isValid())
        g.drawImage (backgroundImage, backgroundImage.getBounds().toFloat(), juce::RectanglePlacement::fillDestination);

    // Marks the size corner; at the fixed size it matches isInSizeCorner.
    juce::Path corner;
    corner.addTriangle (1038.0f, 897.0f, 1062.0f, 873.0f, 1062.0f, 897.0f);
    g.setColour (sizeCornerColour);
    g.fillPath (corner);
}

void MorvReverbAudioProcessorEditor::resized()
{
    overlay.setBounds (getLocalBounds());
}
