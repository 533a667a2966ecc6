/*
 * Paints the editor's background into an opaque image of FaceLayout's size, in fixed layers. The
 * layers are a diagonal gradient with a soft glow, a faint line maze, per-pixel grain, then the
 * shadowed rounded panels, the control captions, the logo and the title. The grain writes the
 * bitmap directly between two Graphics scopes, so it covers the gradient and maze but lies under
 * the panels and text. Captions come from FaceLayout, which pairs each control's bounds with its
 * parameter label.
 */
#include "BackgroundArt.h"

#include "FaceLayout.h"
#include "ui/EmbeddedFonts.h"

namespace BackgroundArt
{
namespace
{
    // Fixed seeds keep the grain and the maze the same on every run.
    constexpr juce::int64 grainSeed = 0x7e55a41;
    constexpr juce::int64 mazeSeed = 0x3a2e;

    const juce::Colour gradientTop{ 0xFF4F8590 };
    const juce::Colour gradientBottom{ 0xFF1D3940 };
    const juce::Colour mainPanelColour{ 0xFFF8F9F9 };
    const juce::Colour knobPanelColour{ 0xFFE5EAEB };
    const juce::Colour captionColour{ 0xFF5E7F87 };
    const juce::Colour headingColour{ 0xF2FFFFFF };

    // Panel rectangles in image pixels. The knob panel lies inside the main panel and is drawn
    // after it.
    const juce::Rectangle<float> mainPanel{ 30.0f, 140.0f, 1002.0f, 592.0f };
    const juce::Rectangle<float> knobPanel{ 108.0f, 362.0f, 846.0f, 330.0f };

    constexpr float captionHeight = 16.0f;
    constexpr float freezeCaptionHeight = 22.0f;
    // Extra kerning as a fraction of font height; drawCaption reads it back from the current font
    // to correct its centring.
    constexpr float captionKerning = 0.12f;

    void drawGradient (juce::Graphics& g)
    {
        // The gradient runs from the top-left corner to a point 45% of the way across the bottom
        // edge, so its colour bands run diagonally.
        juce::ColourGradient gradient (gradientTop, 0.0f, 0.0f, gradientBottom, (float) FaceLayout::width * 0.45f, (float) FaceLayout::height, false);
        g.setGradientFill (gradient);
        g.fillAll();

        // A soft light from the top left.
        juce::ColourGradient glow (juce::Colours::white.withAlpha (0.10f), 160.0f, 60.0f, juce::Colours::transparentWhite, 760.0f, 520.0f, true);
        // A radial gradient (true): white at 10% alpha centred at (160, 60), fading to transparent
        // at the distance of (760, 520).
        g.setGradientFill (glow);
        g.fillAll();
    }

    // Each cell of a square grid gets one wall, on its top or its left:
    // the walls join into a labyrinth.
    void drawMaze (juce::Graphics& g)
    {
        constexpr int cell = 22;
        juce::Random random (mazeSeed);
        juce::Path walls;

        // The loops run one cell past the width and height, so walls also cover the last partial
        // row and column. All segments are collected into one path and filled once at 4.5% white.
        for (int y = 0; y < FaceLayout::height + cell; y += cell)
            for (int x = 0; x < FaceLayout::width + cell; x += cell)
            {
                // One random bit per cell chooses a horizontal top wall or a vertical left wall,
                // so the pattern depends only on the seed and the image size.
                if (random.nextBool())
                    walls.addLineSegment ({ (float) x, (float) y, (float) (x + cell), (float) y }, 1.4f);
                else
                    walls.addLineSegment ({ (float) x, (float) y, (float) x, (float) (y + cell) }, 1.4f);
            }

        g.setColour (juce::Colours::white.withAlpha (0.045f));
        g.fillPath (walls);
    }

    // Fine monochrome grain over everything drawn so far.
    void addGrain (juce::Image& image)
    {
        juce::Random random (grainSeed);
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
            {
                // nextInt(9) gives 0 to 8, so each offset falls in -4 to 4. The same offset goes
                // to R, G and B, keeping the grain grey, and jlimit clamps each channel: a red of
                // 2 with offset -4 becomes 0.
                const int offset = random.nextInt (9) - 4;
                const auto colour = pixels.getPixelColour (x, y);
                const auto shift = [offset] (juce::uint8 c) { return (juce::uint8) juce::jlimit (0, 255, c + offset); };
                pixels.setPixelColour (x, y, juce::Colour (shift (colour.getRed()), shift (colour.getGreen()), shift (colour.getBlue())));
            }
    }

    void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour fill, juce::DropShadow shadow)
    {
        juce::Path outline;
        outline.addRoundedRectangle (area, corner);
        // The shadow is drawn first, so the fill covers its inner part and only the blurred rim
        // shows.
        shadow.drawForPath (g, outline);
        g.setColour (fill);
        g.fillPath (outline);
    }

    void drawPanels (juce::Graphics& g)
    {
        // The main panel gets a 35% black shadow with radius 28, offset 8 pixels down. The knob
        // panel then gets a lighter 10% shadow and a faint one-pixel outline reduced by half a
        // pixel.
        drawPanel (g, mainPanel, 24.0f, mainPanelColour, { juce::Colours::black.withAlpha (0.35f), 28, { 0, 8 } });

        drawPanel (g, knobPanel, 18.0f, knobPanelColour, { juce::Colours::black.withAlpha (0.10f), 6, { 0, 1 } });
        g.setColour (juce::Colours::black.withAlpha (0.05f));
        g.drawRoundedRectangle (knobPanel.reduced (0.5f), 18.0f, 1.0f);
    }

    juce::Font captionFont (float height)
    {
        auto font = EmbeddedFonts::makeRegular (height);
        font.setExtraKerningFactor (captionKerning);
        return font;
    }

    // Centres text horizontally on centreX within the band top..top+height.
    void drawCaption (juce::Graphics& g, const juce::String& text, float centreX, float top, float height)
    {
        constexpr float halfWidth = 120.0f;

        // The extra kerning also follows the last letter; without this shift
        // the letters would sit half of it left of centre.
        const auto& font = g.getCurrentFont();
        // Kerning factor times height is the gap after each letter. For example, 0.12 * 16 = 1.92
        // pixels, so the box moves about 0.96 pixels right.
        const auto trailingSpace = font.getExtraKerningFactor() * font.getHeight();
        const auto left = centreX - halfWidth + trailingSpace / 2;

        // The upper-cased text is centred in a 240-pixel box around centreX. false turns off
        // ellipses, so a wider caption is not shortened with them.
        g.drawText (text.toUpperCase(), juce::Rectangle<float> (left, top, 2 * halfWidth, height), juce::Justification::centred, false);
    }

    void drawCaptions (juce::Graphics& g)
    {
        g.setColour (captionColour);
        g.setFont (captionFont (captionHeight));

        for (int i = 0; i < FaceLayout::numKnobs; ++i)
        {
            const auto knob = FaceLayout::knobBounds (i).toFloat();
            // Each knob's caption sits in a 20-pixel band starting 5 pixels below the knob.
            drawCaption (g, FaceLayout::knobCaption (i), knob.getCentreX(), knob.getBottom() + 5.0f, 20.0f);
        }

        for (const auto& control : FaceLayout::pillControls)
        {
            const auto pill = control.bounds.toFloat();
            // Pill captions sit in a 22-pixel band starting 26 pixels above each control.
            drawCaption (g, control.caption, pill.getCentreX(), pill.getY() - 26.0f, 22.0f);
        }

        // The freeze caption needs the larger font set first, because drawCaption uses whatever
        // font is current.
        g.setFont (captionFont (freezeCaptionHeight));
        const auto freeze = FaceLayout::freezeControl.bounds.toFloat();
        drawCaption (g, FaceLayout::freezeControl.caption, freeze.getCentreX(), freeze.getY() - 36.0f, 30.0f);
    }

    // The maker's mark: a dot sending out three widening arcs, like a
    // sound into a room.
    void drawLogo (juce::Graphics& g)
    {
        const juce::Point<float> source{ 44.0f, 52.0f };
        g.setColour (headingColour);
        g.fillEllipse (juce::Rectangle<float> (10.0f, 10.0f).withCentre (source));

        for (int i = 1; i <= 3; ++i)
        {
            // Arc radii are 20, 30 and 40, with alpha at 100%, 78% and 56% of the heading colour
            // going outward.
            const float radius = 10.0f + 10.0f * (float) i;
            juce::Path arc;
            // Angles run clockwise from twelve o'clock, so 0.22 pi to 0.78 pi puts each arc on the
            // right of the dot.
            arc.addCentredArc (source.x, source.y, radius, radius, 0.0f, 0.22f * juce::MathConstants<float>::pi, 0.78f * juce::MathConstants<float>::pi, true);
            g.setColour (headingColour.withMultipliedAlpha (1.0f - 0.22f * (float) (i - 1)));
            g.strokePath (arc, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        auto font = EmbeddedFonts::makeRegular (25.0f);
        font.setExtraKerningFactor (0.22f);
        g.setFont (font);
        g.setColour (headingColour);
        g.drawText ("BRAKEWELL", juce::Rectangle<float> (92.0f, 34.0f, 220.0f, 36.0f), juce::Justification::centredLeft, false);
    }

    void drawTitle (juce::Graphics& g)
    {
        auto font = EmbeddedFonts::makeLight (58.0f);
        font.setExtraKerningFactor (0.04f);
        g.setFont (font);
        g.setColour (headingColour);
        g.drawText ("Tessary", juce::Rectangle<float> (632.0f, 18.0f, 400.0f, 76.0f), juce::Justification::centredRight, false);
    }
} // namespace

juce::Image render()
{
    // An RGB image has no alpha channel, so the finished background is opaque everywhere.
    juce::Image image (juce::Image::RGB, FaceLayout::width, FaceLayout::height, true, juce::SoftwareImageType());

    {
        juce::Graphics g (image);
        drawGradient (g);
        drawMaze (g);
    }

    // The first Graphics ends with the block above, so the grain sees the finished gradient and
    // maze. The panels and text drawn afterwards cover it.
    addGrain (image);

    juce::Graphics g (image);
    drawPanels (g);
    drawCaptions (g);
    drawLogo (g);
    drawTitle (g);
    return image;
}
} // namespace BackgroundArt
