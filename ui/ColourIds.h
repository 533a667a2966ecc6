#pragma once

// Colour ids of our own, looked up with findColour like the framework's ids;
// CustomLookAndFeel gives them their values.
enum OwnColourIds
{
    spinnerBackgroundColourId = 0x200001,
    spinnerTextColourId = 0x200002,
    toggleColourId = 0x200003
};
