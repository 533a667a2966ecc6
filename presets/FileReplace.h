#pragma once

#include <juce_core/juce_core.h>

// Writes `data` to a temporary file beside `target`, then lets it take the
// target's place. Returns true only when the whole content reached the target;
// on failure the old target is left as it was. A folder at `target` is never
// replaced.
bool replaceFileContent (const juce::File& target, const void* data, size_t numBytes);
