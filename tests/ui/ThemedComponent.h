#pragma once

#include "ui/CustomLookAndFeel.h"

#include <gtest/gtest.h>

// A control under test with CustomLookAndFeel set on it, as every child of
// the editor has.
template <typename Control>
struct Themed : public ::testing::Test
{
    Themed() { control.setLookAndFeel (&lookAndFeel); }
    ~Themed() override { control.setLookAndFeel (nullptr); }

    CustomLookAndFeel lookAndFeel;
    Control control;
};
