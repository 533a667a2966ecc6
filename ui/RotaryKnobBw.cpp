/*
 * Draws the knob. The constructor makes it a 0 to 1 rotary slider that leaves keys to the host.
 * The hover handlers flag hover before passing on to Slider. paint turns the normalised value into
 * angles for the arcs and the pointer.
 */
#include "ui/RotaryKnobBw.h"

#include "ui/HostKeys.h"
#include "ui/SliderSetup.h"

RotaryKnobBw::RotaryKnobBw()
{
    SliderSetup::makeRotaryWithoutTextBox (*this);
    HostKeys::leaveKeysToHost (*this);
}

RotaryKnobBw::~RotaryKnobBw() = default;

void RotaryKnobBw::mouseEnter (const juce::MouseEvent& e)
{
    isHovered = true;
    juce::Slider::mouseEnter (e);
}

void RotaryKnobBw::mouseExit (const juce::MouseEvent& e)
{
    isHovered = false;
    juce::Slider::mouseExit (e);
}

void RotaryKnobBw::paint (juce::Graphics& g)
{
    constexpr double pi = juce::MathConstants<double>::pi;
    constexpr double endAngle = 0.75 * pi;

    const double n = SliderSetup::normalisedValue (*this);
    const int w = getWidth();
    const double t = lineThickness;

    // The drawing fills a w x w square at the top left; the height is not used.
    const double cx = w * 0.5;
    // Half the width rounded down, minus half the stroke and a pixel: w = 60 and t = 2.5 give r =
    // 30 - 1.25 - 1 = 27.75, so the stroke stays inside the square.
    const double r = (w / 2) - t / 2 - 1;
    // Measured clockwise from twelve o'clock as addCentredArc takes it: a runs from -0.75 pi at n
    // = 0 through 0 (straight up) at n = 0.5 to 0.75 pi at n = 1.
    const double a = (1.5 * n - 0.75) * pi;

    const juce::PathStrokeType stroke ((float) t);
    juce::Path path;

    auto trackColour = findColour (juce::Slider::trackColourId);
    g.setColour (isHovered ? trackColour.brighter (0.1f) : trackColour);
    path.addCentredArc ((float) cx, (float) cx, (float) r, (float) r, 0.0f, (float) a, (float) endAngle, true);
    g.strokePath (path, stroke);

    path.clear();
    auto valueColour = findColour (juce::Slider::thumbColourId);
    g.setColour (isHovered ? valueColour.brighter (0.2f) : valueColour);
    path.addCentredArc ((float) cx, (float) cx, (float) r, (float) r, 0.0f, (float) -endAngle, (float) a, true);
    g.strokePath (path, stroke);

    path.clear();
    auto ringColour = findColour (juce::Slider::backgroundColourId);
    g.setColour (isHovered ? ringColour.brighter (0.2f) : ringColour);
    const double ringRadius = r - 3.5 * t;
    path.addEllipse ((float) (cx - ringRadius), (float) (cx - ringRadius), (float) (2 * ringRadius), (float) (2 * ringRadius));
    g.strokePath (path, stroke);

    // A bar along the left horizontal radius, turned clockwise by theta; its
    // sweep is slightly shorter than the arcs' so it stays inside their ends.
    path.clear();
    // With t = 2.5, theta goes from about -0.242 pi at n = 0 to about 1.242 pi at n = 1, a sweep
    // of 1.483 pi against the arcs' 1.5 pi.
    const double theta = pi * ((1.5 - t / 150) * n - 0.25 + t / 300);
    const juce::Line<float> pointer ((float) (cx - ringRadius - t / 2 + t / 100),
                                     (float) cx,
                                     (float) (cx - ringRadius + 10),
                                     (float) cx);
    path.addLineSegment (pointer, (float) t);
    path.applyTransform (juce::AffineTransform::rotation ((float) theta, (float) cx, (float) cx));
    g.fillPath (path);
}
