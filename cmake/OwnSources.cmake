# Strict warnings for the project's own files only: JUCE's sources warn under
# GCC 12, so -Werror cannot be set on whole targets that compile JUCE modules.
set (TESSARY_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Werror)

# Adds sources to a target and gives them the project's warning flags.
function (tessary_add_sources target visibility)
    target_sources (${target} ${visibility} ${ARGN})
    set_source_files_properties (${ARGN} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "${TESSARY_WARNING_FLAGS}")
endfunction()
