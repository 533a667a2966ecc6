// The plug-in's editor opened by a host from the built Tessary.vst3, in a real
// window on the X server; what the screen then shows is captured, written to
// the build folder and probed where the layout puts the knobs' arcs, the
// preset name and the size corner; keys pressed after a click must not reach
// the clicked control.
#include "tests/host-editor/HostedEditorWindow.h"
#include "tests/host-editor/XScreen.h"
#include "tests/host/HostedTessary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
constexpr int logicalWidth = 1062;
constexpr int logicalHeight = 897;
const juce::Point<int> windowPosition{ 40, 30 };

const juce::Colour valueArcColour{ 0xFF5D868F };
const juce::Colour menuBackgroundColour{ 0xFFF0F0F0 };

juce::File userFolder() { return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Brakewell/Tessary"); }

void writeSettings (bool largeGui)
{
    userFolder().createDirectory();
    userFolder().getChildFile ("Settings.json").replaceWithText (juce::String ("{\r\n  \"LargeGui\": ") + (largeGui ? "true" : "false") + "\r\n}");
}

// The preset every new instance starts from: Dry 1, Wet 0.7, named "Basic Reverb".
void installStartupPreset()
{
    const auto presets = userFolder().getChildFile ("Presets");
    presets.createDirectory();
    juce::File (TESSARY_SOURCE_DIR "/resources/presets/Basic Reverb.xml").copyFileTo (presets.getChildFile ("Basic Reverb.xml"));
}

juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& instance, const juce::String& name)
{
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (64) == name)
            return parameter;

    return nullptr;
}

// The rule the editor follows in its large size, for the display it is on.
float expectedLargeScale()
{
    const auto* primary = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    if (primary == nullptr)
        return 0.66f;

    const float a = (float) (primary->userArea.getWidth() - 50) / (float) logicalWidth;
    const float b = (float) (primary->userArea.getHeight() - 50) / (float) logicalHeight;
    return juce::jmax (0.5f, juce::jmin (0.8003f, juce::jmin (a, b)));
}

int distance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()));
}

int brightness (juce::Colour c) { return (c.getRed() + c.getGreen() + c.getBlue()) / 3; }

// A screenshot of the editor with the mapping from the editor's logical
// pixels to the screenshot's.
struct Screenshot
{
    juce::Image image;
    float scale = 1.0f;

    juce::Point<int> at (float logicalX, float logicalY) const { return { (int) (logicalX * scale), (int) (logicalY * scale) }; }

    juce::Rectangle<int> area (juce::Rectangle<float> logical) const
    {
        return juce::Rectangle<float> (logical.getX() * scale, logical.getY() * scale, logical.getWidth() * scale, logical.getHeight() * scale).getSmallestIntegerContainer();
    }

    // The smallest distance to `colour` among the pixels within `radius` of the point.
    int closestTo (juce::Point<int> point, int radius, juce::Colour colour) const
    {
        int best = 255;
        for (int y = point.y - radius; y <= point.y + radius; ++y)
            for (int x = point.x - radius; x <= point.x + radius; ++x)
                best = juce::jmin (best, distance (image.getPixelAt (x, y), colour));
        return best;
    }

    int count (juce::Rectangle<int> region, const std::function<bool (juce::Colour)>& test) const
    {
        int n = 0;
        for (int y = region.getY(); y < region.getBottom(); ++y)
            for (int x = region.getX(); x < region.getRight(); ++x)
                n += test (image.getPixelAt (x, y)) ? 1 : 0;
        return n;
    }
};

class HostedEditor : public ::testing::Test
{
protected:
    void open (bool largeGui)
    {
        writeSettings (largeGui);
        installStartupPreset();

        instance = HostedTessary::createInstance();
        ASSERT_NE (instance, nullptr);

        // Set through the host, so the knob follows the host.
        auto* wet = parameterNamed (*instance, "Wet");
        ASSERT_NE (wet, nullptr);
        wet->setValueNotifyingHost (0.0f);

        window = std::make_unique<HostedEditorWindow> (*instance, windowPosition);
        ASSERT_TRUE (window->hasEditor());
    }

    void TearDown() override
    {
        window.reset();
        pumpMessages (50);
        instance.reset();
    }

    // Waits for the window to take the size of the scale, then for the
    // plug-in to have painted it; saved under fileName unless it is empty.
    Screenshot shoot (float scale, const juce::String& fileName = {})
    {
        const auto expectedWidth = juce::roundToInt (logicalWidth * scale);
        const auto expectedHeight = juce::roundToInt (logicalHeight * scale);

        const bool sized = pumpMessagesUntil ([&] {
            const auto bounds = window->editorScreenBounds();
            return std::abs (bounds.getWidth() - expectedWidth) <= 1 && std::abs (bounds.getHeight() - expectedHeight) <= 1;
        },
                                              5000);
        EXPECT_TRUE (sized) << "the window is " << window->editorScreenBounds().toString() << ", expected about " << expectedWidth << " x " << expectedHeight;

        pumpMessages (700);

        Screenshot shot;
        shot.image = captureScreen (window->editorScreenBounds());
        shot.scale = (float) shot.image.getWidth() / (float) logicalWidth;

        if (fileName.isNotEmpty())
            save (shot.image, fileName);

        return shot;
    }

    // Written to the build folder for people to look at.
    static void save (const juce::Image& image, const juce::String& fileName)
    {
        ASSERT_TRUE (image.isValid()) << fileName;
        const auto file = juce::File (TESSARY_SCREENSHOT_DIR).getChildFile (fileName);
        file.deleteFile();
        juce::FileOutputStream out (file);
        EXPECT_TRUE (out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out)) << file.getFullPathName();
    }

    // A press and release of the left button at a point on the screen, as the user's mouse makes it.
    static void click (juce::Point<int> screenPoint)
    {
        XScreen::moveTo (screenPoint.x, screenPoint.y);
        pumpMessages (100);
        XScreen::leftButton (true);
        pumpMessages (50);
        XScreen::leftButton (false);
        pumpMessages (200);
    }

    void expectTheFace (const Screenshot& shot)
    {
        // Dry is at 1: its value arc runs over the top of the knob. Wet is at
        // 0: none there. Knob 0's top is at (191.5, 396), knob 1's at (191.5, 548).
        EXPECT_LE (shot.closestTo (shot.at (191.5f, 396.0f), 2, valueArcColour), 40);
        EXPECT_GT (shot.closestTo (shot.at (191.5f, 548.0f), 2, valueArcColour), 60);

        // The preset name in white letters on the dark background, centred.
        const auto nameArea = shot.area ({ 231.0f, 812.0f, 600.0f, 50.0f });
        const auto isLetter = [] (juce::Colour c) { return brightness (c) > 150; };
        EXPECT_GT (shot.count (nameArea, isLetter), 150);
        EXPECT_EQ (shot.count (nameArea.withRight (nameArea.getX() + nameArea.getWidth() / 5), isLetter), 0);
        EXPECT_EQ (shot.count (nameArea.withLeft (nameArea.getRight() - nameArea.getWidth() / 5), isLetter), 0);

        // The size corner is lighter than the background just beside it.
        const auto corner = shot.image.getPixelAt (shot.at (1057.0f, 892.0f).x, shot.at (1057.0f, 892.0f).y);
        const auto beside = shot.image.getPixelAt (shot.at (1040.0f, 885.0f).x, shot.at (1040.0f, 885.0f).y);
        EXPECT_GT (brightness (corner), brightness (beside) + 20) << corner.toString() << " beside " << beside.toString();
    }

    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<HostedEditorWindow> window;
};
} // namespace

TEST_F (HostedEditor, ShowsTheFaceAtTheSmallScale)
{
    open (false);
    expectTheFace (shoot (0.66f, "editor-small.png"));
}

TEST_F (HostedEditor, ShowsTheFaceFittedToTheDisplayAtTheLargeScale)
{
    open (true);
    expectTheFace (shoot (expectedLargeScale(), "editor-large.png"));
}

TEST_F (HostedEditor, ClosingTheWindowWhileThePresetMenuIsOpenIsSafe)
{
    open (false);
    const auto shot = shoot (0.66f);

    // A press on the preset name, as the user's mouse makes it.
    const auto origin = window->editorScreenBounds().getPosition();
    const auto press = origin + shot.at (531.0f, 837.0f);
    XScreen::moveTo (press.x, press.y);
    pumpMessages (100);
    XScreen::leftButton (true);
    pumpMessages (50);
    XScreen::leftButton (false);
    pumpMessages (500);

    // The menu opens beside the pointer, in the editor's colours.
    const juce::Rectangle<int> menuArea (press.x - 150, press.y - 150, 300, 300);
    const auto isMenu = [] (juce::Colour c) { return distance (c, menuBackgroundColour) <= 2; };
    Screenshot withMenu{ captureScreen (menuArea), 1.0f };
    save (captureScreen (window->editorScreenBounds().getUnion (menuArea)), "editor-menu.png");
    ASSERT_GT (withMenu.count (withMenu.image.getBounds(), isMenu), 2000) << "no preset menu on the screen";

    const auto presets = userFolder().getChildFile ("Presets");
    const auto presetsBefore = presets.findChildFiles (juce::File::findFiles, false);

    window->closeEditor();
    pumpMessages (500);

    Screenshot afterClosing{ captureScreen (menuArea), 1.0f };
    EXPECT_EQ (afterClosing.count (afterClosing.image.getBounds(), isMenu), 0) << "the menu outlived the editor";
    EXPECT_EQ (presets.findChildFiles (juce::File::findFiles, false), presetsBefore);

    // The instance lives on and opens its editor again.
    window = std::make_unique<HostedEditorWindow> (*instance, windowPosition);
    EXPECT_TRUE (window->hasEditor());
    pumpMessages (200);
}

// Presets copied from another system can have names that are not UTF-8.
// Pressing an arrow and opening the menu must neither list nor touch them.
TEST_F (HostedEditor, PresetNamesThatAreNotTextAreLeftAlone)
{
    const auto presetsPath = userFolder().getChildFile ("Presets").getFullPathName().toStdString();
    const std::string foreignNames[] = { "Salle \xe0 vo\xfbte.xml", "100\x80 Hall.xml", std::string (201, '\xe0') + ".xml" };
    const auto writeRaw = [&] (const std::string& fileName) {
        std::ofstream (presetsPath + "/" + fileName, std::ios::binary) << "<Tessary/>";
    };
    const auto removeForeign = [&] {
        for (const auto& name : foreignNames)
            std::filesystem::remove (presetsPath + "/" + name);
    };

    open (false);
    for (const auto& name : foreignNames)
        writeRaw (name);
    const auto shot = shoot (0.66f);
    const auto origin = window->editorScreenBounds().getPosition();

    // The next arrow, then the preset name, which lists the presets for its menu.
    for (const auto point : { juce::Point<float> (69.0f, 834.0f), juce::Point<float> (531.0f, 837.0f) })
    {
        click (origin + shot.at (point.x, point.y));
        pumpMessages (100);
    }

    window->closeEditor();
    pumpMessages (200);

    for (const auto& name : foreignNames)
        EXPECT_TRUE (std::filesystem::exists (presetsPath + "/" + name)) << name;

    // JUCE's own clean-up of the folder could not take these names.
    removeForeign();
}

TEST_F (HostedEditor, KeysAfterAClickOnFreezeLeaveItAlone)
{
    open (false);
    const auto shot = shoot (0.66f);
    auto* freeze = parameterNamed (*instance, "Freeze");
    ASSERT_NE (freeze, nullptr);
    ASSERT_LT (freeze->getValue(), 0.5f);

    // Freeze's middle, at (531, 265) in the editor.
    click (window->editorScreenBounds().getPosition() + shot.at (531.0f, 265.0f));
    ASSERT_TRUE (pumpMessagesUntil ([freeze] { return freeze->getValue() > 0.5f; }, 2000)) << "the click did not switch Freeze on";

    // Return and Space are the host's (its transport in many); Freeze stays on.
    for (const auto* key : { "Return", "space", "KP_Enter" })
    {
        SCOPED_TRACE (key);
        ASSERT_TRUE (XScreen::tapKey (key));
        pumpMessages (300);
        EXPECT_GT (freeze->getValue(), 0.5f);
    }
}
