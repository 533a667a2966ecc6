#pragma once

namespace TestSupport
{
// Replaces Xlib's default error handler, which ends the process, with one
// that ignores X errors.
void tolerateXErrors();
} // namespace TestSupport
