// Renders every control in its states, both dialogs in the overlay and the
// whole face (background with the controls where the editor puts them) into
// one PNG for people to look at: build/gallery.png. Every text in it is one
// the plug-in shows: the spinners, the Stereo switch and the read-out take
// theirs from the editor's own text functions.

#include "editor/PluginEditor.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/AboutDialog.h"
#include "ui/CustomLookAndFeel.h"
#include "ui/EmbeddedFonts.h"
#include "ui/InputDialog.h"
#include "ui/LabelButton.h"
#include "ui/ModalOverlay.h"
#include "ui/Palette.h"
#include "ui/RotaryKnobBw.h"
#include "ui/RoundToggleButton.h"
#include "ui/SpinToggleButton.h"
#include "ui/Spinner.h"
#include "ui/TriangleButton.h"

#include <BinaryData.h>

namespace
{
// The sheet's full width. Pieces keep margin pixels from each side, so the usable width is 1120 -
// 56 = 1064.
constexpr int galleryWidth = 1120;
constexpr int margin = 28;

const juce::Colour galleryBackground{ 0xFF2B3033 };
const juce::Colour knobPanel{ 0xFFE9EDEE };
const juce::Colour mainPanel{ 0xFFF8F9F9 };
const juce::Colour teal{ 0xFF2E5860 };

// Lays the pieces out row by row and draws them, each with a caption.
class Sheet
{
public:
    // The image is cleared and then filled. Its height only has to be large enough, because the
    // test crops it to the height actually used.
    explicit Sheet (int height)
        : image (juce::Image::RGB, galleryWidth, height, true, juce::SoftwareImageType())
        , g (image)
    {
        g.fillAll (galleryBackground);
    }

    void heading (const juce::String& text)
    {
        // A heading leaves 12 pixels of space, draws a 34-high line of text, then moves y 42
        // further down.
        y += 12;
        g.setColour (juce::Colours::white);
        g.setFont (EmbeddedFonts::makeLight (26.0f));
        g.drawText (text, margin, y, galleryWidth - 2 * margin, 34, juce::Justification::centredLeft);
        y += 42;
    }

    // A band of the given colour that the next pieces are drawn on.
    void band (juce::Colour colour, int height)
    {
        g.setColour (colour);
        g.fillRoundedRectangle (juce::Rectangle<int> (margin, y, galleryWidth - 2 * margin, height).toFloat(), 12.0f);
        // x and bandTop place the pieces that follow 24 pixels in from the band's left edge and 20
        // below its top. y already moves below the band here, so the next heading or band starts 8
        // pixels under it.
        x = margin + 24;
        bandTop = y + 20;
        y += height + 8;
    }

    // Draws one piece at the current place in the band, captioned below.
    void piece (const juce::String& caption, juce::Colour captionColour, int width, int height, const std::function<void (juce::Graphics&)>& draw)
    {
        {
            // The saved state undoes the origin and clip afterwards, so draw works in the piece's
            // own coordinates from (0, 0) and cannot paint outside width x height.
            const juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (x, bandTop);
            g.reduceClipRegion (0, 0, width, height);
            draw (g);
        }

        g.setColour (captionColour);
        g.setFont (EmbeddedFonts::makeRegular (13.0f));
        // A caption is 40 wider than its piece and at least 96 wide, centred under the piece. A
        // 95-wide knob gets a 135-wide caption that starts 20 pixels to its left.
        const int captionWidth = juce::jmax (width + 40, 96);
        g.drawText (caption, x + width / 2 - captionWidth / 2, bandTop + height + 6, captionWidth, 18, juce::Justification::centred);
        // The next piece starts 36 pixels after this one, with narrow pieces counted as 60 wide. A
        // knob moves x by 131, and an 18-wide arrow moves it by 96.
        x += juce::jmax (width, 60) + 36;
    }

    void component (const juce::String& caption, juce::Colour captionColour, juce::Component& c)
    {
        // The piece takes the component's current size, so the component must be sized before this
        // call.
        piece (caption, captionColour, c.getWidth(), c.getHeight(), [&c] (juce::Graphics& gr) { c.paintEntireComponent (gr, false); });
    }

    void picture (const juce::Image& picture)
    {
        // A picture goes at the left margin, outside any band, and moves y below it.
        g.drawImageAt (picture, margin, y);
        y += picture.getHeight() + 8;
    }

    int getY() const { return y; }
    juce::Image image;

private:
    juce::Graphics g;
    int x = margin, y = margin, bandTop = 0;
};

juce::Image decodeBackground()
{
    return juce::ImageFileFormat::loadFrom (BinaryData::background_png, (size_t) BinaryData::background_pngSize);
}

using Editor = MorvReverbAudioProcessorEditor;

// The index of the knob whose read-out the face shows. It supplies both the value and the index
// passed to readoutText.
constexpr int decayIndex = 2;

// The controls where the editor places them, over the background, with the
// preset name, read-out and size corner the editor draws itself. The
// read-out is the one the editor shows while the mouse rests on Decay.
juce::Image renderFace (CustomLookAndFeel& lookAndFeel)
{
    juce::Component face;
    // The face has the same size as the image it is painted into below, so control bounds are in
    // image pixels.
    face.setSize (1062, 897);
    face.setLookAndFeel (&lookAndFeel);

    RotaryKnobBw knobs[12];
    const double values[12] = { 1.0, 0.35, 0.55, 0.8, 0.4, 0.6, 0.1, 0.75, 0.3, 0.2, 0.5, 0.45 };
    for (int i = 0; i < 12; ++i)
    {
        // Six columns 135 pixels apart start at x = 144. Even indices go on the row at y = 393 and
        // odd ones at y = 545, so knob 5 sits in column 2 at (414, 545).
        knobs[i].setBounds (144 + 135 * (i / 2), i % 2 == 0 ? 393 : 545, 95, 85);
        knobs[i].setValue (values[i], juce::dontSendNotification);
        face.addAndMakeVisible (knobs[i]);
    }

    // Stages 4, Shimmer + UP, Saturate SOFT.
    Spinner stages, shimmer, saturate;
    stages.setBounds (62, 240, 135, 45);
    shimmer.setBounds (255, 240, 135, 45);
    saturate.setBounds (865, 240, 135, 45);
    stages.formatValue = Editor::formatStagesText;
    shimmer.formatValue = Editor::formatShimmerText;
    saturate.formatValue = Editor::formatSaturateText;
    stages.setValue (0.3, juce::dontSendNotification);
    shimmer.setValue (0.55, juce::dontSendNotification);
    saturate.setValue (0.5, juce::dontSendNotification);
    for (auto* spinner : { &stages, &shimmer, &saturate })
        face.addAndMakeVisible (spinner);

    SpinToggleButton stereo;
    stereo.stateTexts = Editor::stereoStateTexts();
    stereo.setToggleState (true, juce::dontSendNotification);
    stereo.setBounds (672, 240, 135, 45);
    face.addAndMakeVisible (stereo);

    RoundToggleButton freeze;
    freeze.setBounds (486, 220, 90, 90);
    face.addAndMakeVisible (freeze);

    TriangleButton previous, next;
    // Only the first arrow sets pointsLeft; the other keeps its default.
    previous.pointsLeft = true;
    previous.setBounds (30, 824, 18, 20);
    next.setBounds (60, 824, 18, 20);
    face.addAndMakeVisible (previous);
    face.addAndMakeVisible (next);

    juce::Label presetName, readout;
    presetName.setFont (EmbeddedFonts::makeRegular (48.0f));
    presetName.setText ("BASIC REVERB", juce::dontSendNotification);
    presetName.setJustificationType (juce::Justification::centred);
    presetName.setColour (juce::Label::textColourId, juce::Colour (0xB2FFFFFF));
    presetName.setBounds (231, 812, 600, 50);
    readout.setFont (EmbeddedFonts::makeRegular (36.0f));
    // The read-out shows the editor's text for the Decay knob at the value set on it, 0.55.
    readout.setText (Editor::readoutText (decayIndex, (float) values[decayIndex]), juce::dontSendNotification);
    readout.setJustificationType (juce::Justification::centredRight);
    readout.setColour (juce::Label::textColourId, ColourTrack.withAlpha ((juce::uint8) 0xE6));
    readout.setBounds (642, 855, 400, 32);
    face.addAndMakeVisible (presetName);
    face.addAndMakeVisible (readout);

    // The image is RGB, so the finished face has no alpha channel.
    juce::Image image (juce::Image::RGB, 1062, 897, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.drawImageAt (decodeBackground(), 0, 0);
        juce::Path corner;
        // A right triangle with 24-pixel legs in the bottom-right corner, painted over the
        // background and under the controls.
        corner.addTriangle (1038.0f, 897.0f, 1062.0f, 873.0f, 1062.0f, 897.0f);
        g.setColour (juce::Colour (0x40FFFFFF));
        g.fillPath (corner);
        // The controls are painted last, so they sit on top of both the background and the corner.
        face.paintEntireComponent (g, false);
    }

    // The face is cleared of the caller's look-and-feel before the face and its controls go out of
    // scope.
    face.setLookAndFeel (nullptr);
    return image;
}

// A dialog shown by the overlay over a dimmed piece of the face.
juce::Image renderInOverlay (juce::Component& dialog, const juce::Image& face, int width, int height, CustomLookAndFeel& lookAndFeel)
{
    // Each dialog gets a fresh overlay, sized like the output image, and showContent hands the
    // dialog to it.
    ModalOverlay overlay;
    overlay.setLookAndFeel (&lookAndFeel);
    overlay.setSize (width, height);
    overlay.showContent (&dialog);

    juce::Image image (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    // Centres the face on the image. For 490 x 300 the face starts at (-286, -298), because -597 /
    // 2 rounds toward zero.
    g.drawImageAt (face, -(1062 - width) / 2, -(897 - height) / 2);
    overlay.paintEntireComponent (g, false);
    // Children are removed before the overlay is destroyed, so the dialog stays with the caller.
    overlay.removeAllChildren();
    overlay.setLookAndFeel (nullptr);
    return image;
}
} // namespace

TEST (Gallery, RendersEveryControlAndDialog)
{
    CustomLookAndFeel lookAndFeel;
    juce::Component host;
    // Every control in this test is added to host, so they all draw with this look-and-feel
    // through their parent.
    host.setLookAndFeel (&lookAndFeel);

    const auto face = renderFace (lookAndFeel);
    // 3000 rows is more than the sections need; the sheet is cropped at the end.
    Sheet sheet (3000);
    const auto dark = juce::Colour (0xFF5E7F87);

    sheet.heading ("Rotary knobs (95 x 85): 0, 0.5, 1, hovered");
    sheet.band (knobPanel, 140);
    RotaryKnobBw knobs[4];
    const double knobValues[4] = { 0.0, 0.5, 1.0, 0.5 };
    for (int i = 0; i < 4; ++i)
    {
        knobs[i].setSize (95, 85);
        host.addAndMakeVisible (knobs[i]);
        knobs[i].setValue (knobValues[i], juce::dontSendNotification);
    }
    // Only the fourth knob is hovered, which gives the last piece in its row.
    UiTest::setHovered (knobs[3], true);
    sheet.component ("value 0", dark, knobs[0]);
    sheet.component ("value 0.5", dark, knobs[1]);
    sheet.component ("value 1", dark, knobs[2]);
    sheet.component ("0.5, hovered", dark, knobs[3]);

    sheet.heading ("Spinners and the Stereo pill (135 x 45)");
    sheet.band (mainPanel, 100);
    Spinner spinners[2];
    SpinToggleButton pills[3];
    spinners[0].formatValue = Editor::formatShimmerText;
    spinners[1].formatValue = Editor::formatStagesText;
    for (auto& s : spinners)
    {
        s.setSize (135, 45);
        s.setValue (0.5, juce::dontSendNotification);
        host.addAndMakeVisible (s);
    }
    UiTest::setHovered (spinners[1], true);
    for (int i = 0; i < 3; ++i)
    {
        pills[i].setSize (135, 45);
        pills[i].stateTexts = Editor::stereoStateTexts();
        host.addAndMakeVisible (pills[i]);
    }
    // pills[1] is switched on, and pills[2] stays off but is hovered.
    pills[1].setToggleState (true, juce::dontSendNotification);
    UiTest::setHovered (pills[2], true);
    sheet.component ("Shimmer at 0.5", dark, spinners[0]);
    sheet.component ("Stages at 0.5, hovered", dark, spinners[1]);
    sheet.component ("toggle off", dark, pills[0]);
    sheet.component ("toggle on", dark, pills[1]);
    sheet.component ("toggle off, hovered", dark, pills[2]);

    sheet.heading ("Freeze toggle (90 x 90): off, on, off hovered, on hovered");
    sheet.band (mainPanel, 145);
    RoundToggleButton rounds[4];
    for (int i = 0; i < 4; ++i)
    {
        rounds[i].setSize (90, 90);
        host.addAndMakeVisible (rounds[i]);
        // Odd indices are on and the last two are hovered, giving off, on, off hovered and on
        // hovered in that order.
        rounds[i].setToggleState (i % 2 == 1, juce::dontSendNotification);
        UiTest::setHovered (rounds[i], i >= 2);
    }
    sheet.component ("off", dark, rounds[0]);
    sheet.component ("on", dark, rounds[1]);
    sheet.component ("off, hovered", dark, rounds[2]);
    sheet.component ("on, hovered", dark, rounds[3]);

    sheet.heading ("Preset arrows (18 x 20) and the about box's link");
    sheet.band (teal, 75);
    TriangleButton arrows[2];
    arrows[0].pointsLeft = true;
    for (auto& arrow : arrows)
    {
        arrow.setSize (18, 20);
        host.addAndMakeVisible (arrow);
    }
    const auto white = juce::Colours::white;
    for (bool highlighted : { false, true })
        for (auto& arrow : arrows)
            sheet.piece (juce::String (arrow.pointsLeft ? "left" : "right") + (highlighted ? ", over" : ""), white, 18, 20, [&arrow, highlighted] (juce::Graphics& g) { arrow.paintButton (g, highlighted, false); });

    LabelButton links[2];
    for (auto& link : links)
    {
        link.setSize (215, 24);
        link.setButtonText (TESSARY_WEBSITE);
        link.setColour (juce::Label::textColourId, juce::Colours::white);
        host.addAndMakeVisible (link);
    }
    UiTest::setHovered (links[1], true);
    sheet.component ("link", white, links[0]);
    sheet.component ("link, hovered", white, links[1]);

    sheet.heading ("Dialogs in the overlay (the editor shows them at 1.5 times this size)");
    // Text typed into the field takes the colours of the look-and-feel it is
    // under at the time, as when the user types in the editor.
    InputDialog prompt;
    AboutDialog about;
    about.setBounds (0, 0, 550, 180);
    host.addAndMakeVisible (prompt);
    host.addAndMakeVisible (about);
    prompt.setContent ("Save Preset", { "Save", "Cancel" }, [] (std::string, int) {});
    prompt.getTextEditor().setText ("Cathedral Wash");

    // One strip holds both dialogs: 490 + 4 + 570 = 1064, the full width between the margins.
    auto dialogs = juce::Image (juce::Image::RGB, galleryWidth - 2 * margin, 300, true);
    {
        juce::Graphics g (dialogs);
        g.fillAll (galleryBackground);
        g.drawImageAt (renderInOverlay (prompt, face, 490, 300, lookAndFeel), 0, 0);
        g.drawImageAt (renderInOverlay (about, face, 570, 300, lookAndFeel), 494, 0);
    }
    // The overlay hands the dialogs back without a parent.
    host.addAndMakeVisible (prompt);
    host.addAndMakeVisible (about);
    sheet.picture (dialogs);

    sheet.heading ("The face: background with every control where the editor puts it");
    sheet.picture (face);

    // The sheet is cut at the lowest y reached, plus a bottom margin.
    const auto height = sheet.getY() + margin;
    const auto gallery = sheet.image.getClippedImage ({ 0, 0, galleryWidth, height });

    // Children and the look-and-feel are cleared here, while everything still exists, before the
    // locals are destroyed.
    host.removeAllChildren();
    host.setLookAndFeel (nullptr);

    const juce::File target (TESSARY_GALLERY_PATH);
    // FileOutputStream writes after any existing content, so the old file is deleted first to
    // leave a file that holds just this PNG.
    target.deleteFile();
    juce::FileOutputStream stream (target);
    // If the stream fails to open, the test ends and the message gives the path.
    ASSERT_TRUE (stream.openedOk()) << target.getFullPathName();
    juce::PNGImageFormat png;
    ASSERT_TRUE (png.writeImageToStream (gallery, stream));
    std::cout << "gallery written to " << target.getFullPathName() << "\n";
}
