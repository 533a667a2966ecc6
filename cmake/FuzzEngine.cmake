# The engine for the fuzz build, compiled by GCC: its vector code uses GCC's
# own built-ins, which clang does not know. A build of this project of its
# own (engine only) makes the library, and it is linked into the fuzz
# targets uninstrumented; the engine's memory lives inside the processor,
# whose allocation AddressSanitizer still guards.
include (ExternalProject)

set (TESSARY_FUZZ_ENGINE_C_COMPILER gcc CACHE STRING "C compiler of the fuzz build's engine")
set (TESSARY_FUZZ_ENGINE_CXX_COMPILER g++ CACHE STRING "C++ compiler of the fuzz build's engine")

set (engine_build ${CMAKE_BINARY_DIR}/engine-gcc)
set (engine_library ${engine_build}/engine/${CMAKE_STATIC_LIBRARY_PREFIX}tessary_engine${CMAKE_STATIC_LIBRARY_SUFFIX})

# Under make, the engine's build shares the outer build's job slots.
if (CMAKE_GENERATOR MATCHES "Makefiles")
    set (engine_build_command $(MAKE) tessary_engine)
else()
    set (engine_build_command ${CMAKE_COMMAND} --build <BINARY_DIR> --target tessary_engine)
endif()

ExternalProject_Add (tessary_engine_gcc
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${engine_build}
    CMAKE_ARGS
        -DCMAKE_C_COMPILER=${TESSARY_FUZZ_ENGINE_C_COMPILER}
        -DCMAKE_CXX_COMPILER=${TESSARY_FUZZ_ENGINE_CXX_COMPILER}
        -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
        -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
        -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
        -DTESSARY_BUILD_TESTS=OFF
        -DTESSARY_BUILD_BENCH=OFF
    BUILD_COMMAND ${engine_build_command}
    BUILD_BYPRODUCTS ${engine_library}
    BUILD_ALWAYS ON
    INSTALL_COMMAND "")

add_library (tessary_engine STATIC IMPORTED GLOBAL)
set_target_properties (tessary_engine PROPERTIES
    IMPORTED_LOCATION ${engine_library}
    INTERFACE_INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR})
add_dependencies (tessary_engine tessary_engine_gcc)
