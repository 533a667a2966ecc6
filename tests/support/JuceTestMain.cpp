#include "tests/support/TemporaryHome.h"
#include "tests/support/XErrorTolerance.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

int main (int argc, char** argv)
{
    // HOME must be set before JUCE looks up any per-user folder.
    const auto home = TestSupport::useTemporaryHome();

    testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI juce;
    TestSupport::tolerateXErrors();

    const int result = RUN_ALL_TESTS();

    juce::File (home).deleteRecursively();
    return result;
}
