// Bytes as the settings file, read as a processor or an editor reads it.
#include "tests/fuzz/FuzzProcess.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    Fuzz::prepareProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    Fuzz::stopOnFindings (Fuzz::Target::settings, Fuzz::loadSettings (data, size));
    return 0;
}
