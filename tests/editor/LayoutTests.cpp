/*
 * Checks the editor's face at its logical size: each child's bounds, stacking order, cursor and
 * visibility, and how the arrows, spinners, Stereo toggle and labels are set up. It also checks
 * the hidden overlay's about box and zoom, and the pixels the editor paints itself. The placement
 * table is indexed by child position, so its rows must follow the Child enumeration.
 */
#include "tests/editor/EditorTestSupport.h"

#include <BinaryData.h>

using namespace EditorTest;

namespace
{
// One expected child: a name for the failure trace, its bounds in the editor's logical
// coordinates, and the standard cursor it shows.
struct Placement
{
    const char* name;
    juce::Rectangle<int> bounds;
    juce::MouseCursor::StandardCursorType cursor;
};

using Cursor = juce::MouseCursor::StandardCursorType;

// Every child of the editor, bottom to top.
const Placement layout[] = {
    { "read-out", { 642, 855, 400, 32 }, Cursor::NormalCursor },
    { "preset name", { 231, 812, 600, 50 }, Cursor::PointingHandCursor },
    { "Dry", { 144, 393, 95, 85 }, Cursor::NormalCursor },
    { "Wet", { 144, 545, 95, 85 }, Cursor::NormalCursor },
    { "Decay", { 279, 393, 95, 85 }, Cursor::NormalCursor },
    { "Diffuse", { 279, 545, 95, 85 }, Cursor::NormalCursor },
    { "EarlySize", { 414, 393, 95, 85 }, Cursor::NormalCursor },
    { "LateSize", { 414, 545, 95, 85 }, Cursor::NormalCursor },
    { "LowCut", { 549, 393, 95, 85 }, Cursor::NormalCursor },
    { "HighCut", { 549, 545, 95, 85 }, Cursor::NormalCursor },
    { "Modulate", { 684, 393, 95, 85 }, Cursor::NormalCursor },
    { "ModRate", { 684, 545, 95, 85 }, Cursor::NormalCursor },
    { "Lows", { 819, 393, 95, 85 }, Cursor::NormalCursor },
    { "Highs", { 819, 545, 95, 85 }, Cursor::NormalCursor },
    { "previous preset", { 30, 824, 18, 20 }, Cursor::PointingHandCursor },
    { "next preset", { 60, 824, 18, 20 }, Cursor::PointingHandCursor },
    { "Stages", { 62, 240, 135, 45 }, Cursor::BottomEdgeResizeCursor },
    { "Shimmer", { 255, 240, 135, 45 }, Cursor::BottomEdgeResizeCursor },
    { "Saturate", { 865, 240, 135, 45 }, Cursor::BottomEdgeResizeCursor },
    { "Stereo", { 672, 240, 135, 45 }, Cursor::PointingHandCursor },
    { "Freeze", { 486, 220, 90, 90 }, Cursor::NormalCursor },
    { "overlay", { 0, 0, 1062, 897 }, Cursor::NormalCursor },
};

using Layout = EditorFixture;
} // namespace

TEST_F (Layout, EveryChildInItsPlaceAndOrderWithItsCursor)
{
    // The fixture's cast gives null when createEditor makes another kind of editor, and every
    // later child lookup depends on it.
    ASSERT_NE (tessaryEditor, nullptr) << "createEditor must make the plug-in's own editor";
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1062, 897));
    ASSERT_EQ (editor->getNumChildComponents(), numChildren);

    // layout[i] is paired with child i, so a child added or moved in the editor needs its row
    // moved here too; only the overlay starts hidden.
    for (int i = 0; i < numChildren; ++i)
    {
        SCOPED_TRACE (layout[i].name);
        EXPECT_EQ (child (i).getBounds(), layout[i].bounds);
        EXPECT_TRUE (child (i).getMouseCursor() == layout[i].cursor);
        EXPECT_EQ (child (i).isVisible(), i != overlayChild);
    }

    // The twelve knobs are children 2 to 13, firstKnobChild plus 0 to 11.
    for (int i = 0; i < 12; ++i)
        EXPECT_NE (dynamic_cast<RotaryKnobBw*> (&child (firstKnobChild + i)), nullptr);

    EXPECT_NE (dynamic_cast<SpinToggleButton*> (&child (stereoChild)), nullptr);
    EXPECT_NE (dynamic_cast<RoundToggleButton*> (&child (freezeChild)), nullptr);
}

TEST_F (Layout, ControlsAreSetUpAsTheFaceNeedsThem)
{
    EXPECT_TRUE (dynamic_cast<TriangleButton&> (child (prevArrowChild)).pointsLeft);
    EXPECT_FALSE (dynamic_cast<TriangleButton&> (child (nextArrowChild)).pointsLeft);

    const auto& stereo = dynamic_cast<SpinToggleButton&> (child (stereoChild));
    EXPECT_EQ (stereo.stateTexts[0], "OFF");
    EXPECT_EQ (stereo.stateTexts[1], "ON");

    // 100 logical pixels take Saturate over its whole range; the others keep the framework's 250.
    EXPECT_EQ (spinner (saturateChild).getMouseDragSensitivity(), 100);
    EXPECT_EQ (spinner (stagesChild).getMouseDragSensitivity(), 250);
    EXPECT_EQ (spinner (shimmerChild).getMouseDragSensitivity(), 250);
    EXPECT_EQ (knob (0).getMouseDragSensitivity(), 250);

    EXPECT_EQ (spinner (stagesChild).formatValue (1.0), "12");
    EXPECT_EQ (spinner (shimmerChild).formatValue (0.5), "DOWN");
    EXPECT_EQ (spinner (saturateChild).formatValue (0.5), "SOFT");
}

TEST_F (Layout, LabelsReadOutAndPresetName)
{
    EXPECT_EQ (readout().getText(), " ");
    EXPECT_EQ (readout().getJustificationType(), juce::Justification::centredRight);
    EXPECT_EQ (readout().findColour (juce::Label::textColourId), juce::Colour (0xE6D5DEE0));
    EXPECT_FLOAT_EQ (readout().getFont().getHeight(), 36.0f);

    EXPECT_EQ (presetName().getText(), "-----");
    EXPECT_EQ (presetName().getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (presetName().findColour (juce::Label::textColourId), juce::Colour (0xB2FFFFFF));
    EXPECT_FLOAT_EQ (presetName().getFont().getHeight(), 48.0f);
}

TEST_F (Layout, TheOverlayWaitsHiddenWithTheAboutBoxCentredAndZoomed)
{
    auto& hidden = overlay();
    EXPECT_FALSE (hidden.isVisible());

    auto* about = dynamic_cast<AboutDialog*> (hidden.getContent());
    ASSERT_NE (about, nullptr);
    EXPECT_EQ (hidden.getNumChildComponents(), 1);
    EXPECT_EQ (about->getWidth(), 550);
    EXPECT_EQ (about->getHeight(), 180);
    // The 550 by 180 box is centred on the 1062 by 897 editor, so its centre is (531, 448.5); the
    // tolerance of 1 absorbs the half pixel.
    EXPECT_NEAR (about->getBounds().getCentreX(), 531, 1);
    EXPECT_NEAR (about->getBounds().getCentreY(), 448, 1);

    // Scaled by 1.5 about (531, 448).
    const auto transform = hidden.getTransform();
    EXPECT_FLOAT_EQ (transform.mat00, 1.5f);
    EXPECT_FLOAT_EQ (transform.mat11, 1.5f);
    EXPECT_FLOAT_EQ (transform.mat01, 0.0f);
    EXPECT_FLOAT_EQ (transform.mat10, 0.0f);
    // The translation keeps the centre fixed under scaling: 531 − 1.5 × 531 = −265.5 and 448 − 1.5
    // × 448 = −224.
    EXPECT_FLOAT_EQ (transform.mat02, -265.5f);
    EXPECT_FLOAT_EQ (transform.mat12, -224.0f);
}

TEST_F (Layout, PaintsTheBackgroundAndTheSizeCorner)
{
    const auto background = juce::ImageFileFormat::loadFrom (BinaryData::background_png, (size_t) BinaryData::background_pngSize);
    ASSERT_TRUE (background.isValid());

    // A cleared ARGB software image of the logical size, so the pixels read back the same on any
    // display.
    juce::Image image (juce::Image::ARGB, 1062, 897, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        // Only the editor's own paint runs, not its children's, so the image holds just the
        // background and the size corner.
        editor->paint (g);
    }

    // Well inside the triangle (1038, 897), (1062, 873), (1062, 897) and well outside it.
    const auto corner = background.getPixelAt (1058, 893).overlaidWith (juce::Colour (0x40FFFFFF));
    const auto near = [] (juce::Colour a, juce::Colour b) {
        // Each colour channel may differ by 1 to allow for rounding in blending; alpha is not
        // compared.
        return std::abs (a.getRed() - b.getRed()) <= 1 && std::abs (a.getGreen() - b.getGreen()) <= 1 && std::abs (a.getBlue() - b.getBlue()) <= 1;
    };

    // (1058, 893) lies inside the triangle, since 1058 + 893 = 1951 exceeds the hypotenuse's x + y
    // = 1935. (1030, 893) gives 1923, so it is outside and must show the plain background.
    EXPECT_TRUE (near (image.getPixelAt (1058, 893), corner)) << image.getPixelAt (1058, 893).toString();
    EXPECT_TRUE (near (image.getPixelAt (1030, 893), background.getPixelAt (1030, 893)));
    // A point far from the corner must match the background image pixel for pixel.
    EXPECT_TRUE (near (image.getPixelAt (100, 100), background.getPixelAt (100, 100)));
}
