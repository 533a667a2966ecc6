#!/usr/bin/env bash
# Builds every test and runs them all through CTest (under Xvfb, for the GUI
# tests), then builds the plug-in's concurrency test with ThreadSanitizer and
# runs it.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-tests"
tsan_build="$root/build-tsan"
jobs="$(nproc)"

bash "$root/tools/install-dependencies.sh"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"

(cd "$build" && xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$jobs")

# Processing on one thread while others change parameters and restore states:
# ThreadSanitizer must report nothing.
cmake -S "$root" -B "$tsan_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARY_SANITIZER=thread -DTESSARY_BUILD_BENCH=OFF
cmake --build "$tsan_build" -j "$jobs" --target plugin_concurrency_tests

TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1" \
    xvfb-run -a -s "-screen 0 1920x1080x24" "$tsan_build/tests/plugin/plugin_concurrency_tests"
