# Fails unless `nm -D --defined-only` on MODULE lists exactly GetPluginFactory,
# ModuleEntry and ModuleExit, each as code.
#   cmake -D NM=<nm> -D MODULE=<Tessary.so> -P CheckExports.cmake
if (NOT EXISTS "${MODULE}")
    message (FATAL_ERROR "no module at '${MODULE}': build the target Tessary_VST3")
endif()

execute_process (
    COMMAND ${NM} -D --defined-only "${MODULE}"
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)

if (NOT result EQUAL 0)
    message (FATAL_ERROR "${NM} failed (${result}) on ${MODULE}:\n${errors}")
endif()

# One line per symbol: an address, a type letter, a name.
string (REGEX REPLACE "\n$" "" listing "${listing}")
string (REPLACE "\n" ";" lines "${listing}")
set (exported)
set (not_code)

foreach (line IN LISTS lines)
    if (NOT line MATCHES "^[0-9a-fA-F]+ ([A-Za-z]) (.+)$")
        message (FATAL_ERROR "unreadable line from ${NM}: '${line}'")
    endif()

    list (APPEND exported "${CMAKE_MATCH_2}")

    if (NOT CMAKE_MATCH_1 STREQUAL "T")
        list (APPEND not_code "${CMAKE_MATCH_2} (${CMAKE_MATCH_1})")
    endif()
endforeach()

list (SORT exported)
set (expected GetPluginFactory ModuleEntry ModuleExit)

if (NOT exported STREQUAL expected OR not_code)
    list (JOIN exported "\n  " shown)
    message (FATAL_ERROR "the module should export exactly ${expected}, all as code; it exports:\n  ${shown}\nnot code: ${not_code}")
endif()

message (STATUS "exported: ${exported}")
