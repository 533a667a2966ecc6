// libFuzzer's custom mutator for the state and preset targets: one input in
// three gets a structure-level mutation (StructureMutations.h), the others
// libFuzzer's own byte-level ones. Deterministic given the seed.
#include "tests/fuzz/FuzzOracles.h"
#include "tests/fuzz/StructureMutations.h"

#include <cstring>

extern "C" size_t LLVMFuzzerMutate (std::uint8_t* data, size_t size, size_t maxSize);
extern "C" size_t LLVMFuzzerCustomMutator (std::uint8_t* data, size_t size, size_t maxSize, unsigned int seed);

namespace
{
constexpr unsigned structureMutationOneIn = 3;

// A state is the magic, a 32-bit length, the text and a zero byte: the
// length is set again to the mutated text's.
constexpr char stateMagic[] = { 'V', 'C', '2', '!' };
constexpr size_t stateHeaderSize = 8;

void writeLength (std::uint8_t* at, size_t length)
{
    for (int i = 0; i < 4; ++i)
        at[i] = (std::uint8_t) (length >> (8 * i));
}
} // namespace

extern "C" size_t LLVMFuzzerCustomMutator (std::uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    std::minstd_rand random (seed);

    if (random() % structureMutationOneIn != 0)
        return LLVMFuzzerMutate (data, size, maxSize);

    const bool isState = TESSARY_FUZZ_TARGET == Fuzz::Target::state && size > stateHeaderSize
                         && std::memcmp (data, stateMagic, sizeof (stateMagic)) == 0;
    const size_t header = isState ? stateHeaderSize : 0;
    const size_t trailer = isState && data[size - 1] == 0 ? 1 : 0;

    if (maxSize < header + trailer)
        return LLVMFuzzerMutate (data, size, maxSize);

    std::string text (reinterpret_cast<const char*> (data) + header, size - header - trailer);

    if (!StructureMutations::mutate (text, random, maxSize - header - trailer))
        return LLVMFuzzerMutate (data, size, maxSize);

    std::memcpy (data + header, text.data(), text.size());

    if (isState)
        writeLength (data + 4, text.size());

    if (trailer != 0)
        data[header + text.size()] = 0;

    return header + text.size() + trailer;
}
