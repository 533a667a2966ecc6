#pragma once

#include <cstddef>
#include <random>
#include <string>

// Mutations of a state's XML text at the level of its structure, which
// byte-level mutation reaches only by luck: an element or an attribute
// repeated up to the size bound (work that grows faster than the text),
// a "base64:" attribute (which JUCE's value trees decode into a buffer of
// the size the text claims), a fragment shaped like the program's own
// elements, a preset name of many references (text that grows when saved).
namespace StructureMutations
{
// Applies one of them, chosen by `random`, keeping the text within maxSize
// bytes; false when the chosen one found nothing to work on.
bool mutate (std::string& text, std::minstd_rand& random, std::size_t maxSize);
} // namespace StructureMutations
