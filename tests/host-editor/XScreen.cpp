/*
 * Reads the X server's screen and fakes a user's pointer and keys through Xlib and the XTest
 * extension. Each call opens its own display connection, which DisplayPtr closes whenever the call
 * returns. capture syncs, reads the root window's pixels and converts each one to 0xAARRGGBB, with
 * channel scaling a colour field of any width to eight bits. The input calls sync after sending
 * their fake events, so the server holds them before the caller goes on.
 */
#include "tests/host-editor/XScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <memory>

namespace XScreen
{
namespace
{
    // Lets unique_ptr close the connection on every return path, the early returns in capture and
    // tapKey included.
    struct DisplayCloser
    {
        void operator() (Display* display) const { XCloseDisplay (display); }
    };

    using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

    DisplayPtr openDisplay() { return DisplayPtr (XOpenDisplay (nullptr)); }

    // Counts the mask's trailing zero bits, that is, how far the channel sits from bit 0. A zero
    // mask gives 0 instead of looping forever; 0xFF00 gives 8.
    int shiftOf (unsigned long mask)
    {
        int shift = 0;
        while (mask != 0 && (mask & 1) == 0)
        {
            mask >>= 1;
            ++shift;
        }
        return shift;
    }

    std::uint32_t channel (unsigned long pixel, unsigned long mask)
    {
        // Scaled to eight bits, whatever the visual's channel depth.
        const unsigned long maximum = mask >> shiftOf (mask);
        const unsigned long value = (pixel & mask) >> shiftOf (mask);
        // Rounds to the nearest eight-bit value. With a 5-bit mask 0xF800, maximum is 31, and a
        // field of 16 gives (4080 + 15) / 31 = 132. A zero mask gives 0.
        return maximum == 0 ? 0 : (std::uint32_t) ((value * 255 + maximum / 2) / maximum);
    }
} // namespace

std::vector<std::uint32_t> capture (int x, int y, int width, int height)
{
    const auto display = openDisplay();
    // Non-positive sizes return empty before any request is sent.
    if (display == nullptr || width <= 0 || height <= 0)
        return {};

    // Everything the clients asked for so far is drawn before the read.
    XSync (display.get(), False);

    const Window root = DefaultRootWindow (display.get());
    XImage* image = XGetImage (display.get(), root, x, y, (unsigned int) width, (unsigned int) height, AllPlanes, ZPixmap);
    // A null image, such as for an area not on the screen, gives an empty result.
    if (image == nullptr)
        return {};

    // Row-major: pixel (row 2, column 5) of a 100-wide area lands at index 205. The size_t casts
    // keep the product from overflowing int.
    std::vector<std::uint32_t> pixels ((size_t) width * (size_t) height);

    for (int row = 0; row < height; ++row)
    {
        for (int column = 0; column < width; ++column)
        {
            const unsigned long pixel = XGetPixel (image, column, row);
            pixels[(size_t) row * (size_t) width + (size_t) column] = 0xFF000000u
                                                                      | channel (pixel, image->red_mask) << 16
                                                                      | channel (pixel, image->green_mask) << 8
                                                                      | channel (pixel, image->blue_mask);
        }
    }

    XDestroyImage (image);
    return pixels;
}

void moveTo (int x, int y)
{
    if (const auto display = openDisplay())
    {
        // A screen of -1 makes XTest use the screen the pointer is on.
        XTestFakeMotionEvent (display.get(), -1, x, y, CurrentTime);
        XSync (display.get(), False);
    }
}

void leftButton (bool down)
{
    if (const auto display = openDisplay())
    {
        // Button 1 is the left button. With no display, nothing happens and nothing is reported.
        XTestFakeButtonEvent (display.get(), 1, down ? True : False, CurrentTime);
        XSync (display.get(), False);
    }
}

bool tapKey (const char* keyName)
{
    const auto display = openDisplay();
    const KeySym symbol = XStringToKeysym (keyName);
    if (display == nullptr || symbol == NoSymbol)
        return false;

    const KeyCode code = XKeysymToKeycode (display.get(), symbol);
    // A code of 0 means that no key in the current keymap produces the symbol.
    if (code == 0)
        return false;

    // Press and release go out back to back, and the sync makes sure both reach the server before
    // the call returns.
    XTestFakeKeyEvent (display.get(), code, True, CurrentTime);
    XTestFakeKeyEvent (display.get(), code, False, CurrentTime);
    XSync (display.get(), False);
    return true;
}
} // namespace XScreen
