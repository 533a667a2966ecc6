#pragma once

#include <cstdint>
#include <vector>

// The X server seen from outside every JUCE window: what it shows and a
// user's mouse. Kept apart from JUCE: Xlib's macros clash with JUCE's names.
namespace XScreen
{
// The pixels that the screen shows in the rectangle (x, y, width, height),
// row by row, as 0xAARRGGBB with alpha 0xFF; whatever window draws them,
// embedded child windows of other connections included. Empty when the
// display cannot be opened or the area is not on the screen.
std::vector<std::uint32_t> capture (int x, int y, int width, int height);

// Moves the pointer to (x, y) on the screen, then presses (down) or
// releases the left button there, as the user's mouse would.
void moveTo (int x, int y);
void leftButton (bool down);

// Presses and releases the key of the X key name ("Return", "space", ...),
// as the user's keyboard would; the X server sends it to the window that has
// the keyboard focus. False when the name or its key is unknown.
bool tapKey (const char* keyName);
} // namespace XScreen
