# The fuzz build: every source (JUCE, the engine and ours) compiled for
# libFuzzer's coverage feedback and with AddressSanitizer and
# UndefinedBehaviorSanitizer, any finding of which stops the run. Only the
# fuzz targets link libFuzzer itself (tests/fuzz/CMakeLists.txt).
if (NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message (FATAL_ERROR "TESSARY_FUZZ needs clang (for example CC=clang-14 CXX=clang++-14)")
endif()

set (TESSARY_FUZZ_SANITIZERS address,undefined)
add_compile_options (-fsanitize=fuzzer-no-link,${TESSARY_FUZZ_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options (-fsanitize=${TESSARY_FUZZ_SANITIZERS})
