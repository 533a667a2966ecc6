// Kept apart from every JUCE include: Xlib's macros clash with JUCE's names.
#include "tests/support/XErrorTolerance.h"

#include <X11/Xlib.h>

namespace TestSupport
{
// A bare Xvfb runs no window manager, so atoms such as WM_STATE do not
// exist and JUCE's window code meets BadAtom errors. JUCE ignores X errors
// in applications but leaves Xlib's default handler, which exits the
// process, in plug-ins and test programs; tests ignore them as an
// application would. The handler is process-wide, so it also covers a
// plug-in loaded into a test host.
void tolerateXErrors()
{
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
}
} // namespace TestSupport
