#!/usr/bin/env bash
# Builds every test and runs them all through CTest (under Xvfb, for the GUI
# tests), then builds the plug-in's concurrency test with ThreadSanitizer and
# runs it, and last fuzzes the readers of outside data (tests/fuzz).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-tests"
tsan_build="$root/build-tsan"
fuzz_build="$root/build-fuzz"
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

# Host states, preset files, the settings file and the presets folder fuzzed
# with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer:
# every kept input replayed, then each target for a minute from its seeds
# (new inputs stay in the build folder). An input that breaks a check, or
# takes longer than its time budget (tests/fuzz/TimeBudget.cpp), is written
# to build-fuzz/fuzz-findings.
cmake -S "$root" -B "$fuzz_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARY_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
cmake --build "$fuzz_build" -j "$jobs" --target fuzz_targets

fuzz_targets=(state preset settings folder)
fuzz_options=(-timeout=10 -rss_limit_mb=2048)
fuzz_failed=0
# Left out when a log is shown: progress lines and stack frames past the twelfth.
fuzz_noise='^(INFO|Running|Executed|#[0-9]+[[:space:]])|NEW_FUNC|^[[:space:]]+#([2-9][0-9]|1[2-9]|[0-9]{3,}) '

# Each kept input on its own, so that one failure hides no other.
for target in "${fuzz_targets[@]}"; do
    findings="$fuzz_build/fuzz-findings/$target"
    mkdir -p "$findings" "$fuzz_build/fuzz-corpus/$target"
    for input in "$root/tests/fuzz/fixtures/$target"/*; do
        [ -f "$input" ] || continue
        if ! "$fuzz_build/tests/fuzz/fuzz_$target" "${fuzz_options[@]}" -artifact_prefix="$findings/" "$input" >"$findings/replay.log" 2>&1; then
            fuzz_failed=1
            echo "fuzz_$target FAILED on tests/fuzz/fixtures/$target/$(basename "$input"):"
            grep -v -E "$fuzz_noise" "$findings/replay.log" | head -n 40
        fi
    done
done

# The four targets side by side; each keeps its output in a log of its own.
# States, preset files and the settings file are fuzzed from the start up to
# a little past their readers' bounds (16 KiB of text and the state's 9-byte
# frame; 4 KiB of settings): repeated work shows at the bound.
fuzz_pids=()
for target in "${fuzz_targets[@]}"; do
    case "$target" in
        settings) fuzz_run=(-dict="$root/tests/fuzz/json.dict" -max_len=4200 -len_control=0) ;;
        folder) fuzz_run=(-max_len=4096 -len_control=0) ;;
        *) fuzz_run=(-dict="$root/tests/fuzz/xml.dict" -max_len=16500 -len_control=0) ;;
    esac
    "$fuzz_build/tests/fuzz/fuzz_$target" "${fuzz_options[@]}" "${fuzz_run[@]}" -max_total_time=60 -print_final_stats=1 \
        -artifact_prefix="$fuzz_build/fuzz-findings/$target/" \
        "$fuzz_build/fuzz-corpus/$target" "$root/tests/fuzz/corpus/$target" \
        >"$fuzz_build/fuzz-findings/$target.log" 2>&1 &
    fuzz_pids+=($!)
done

for i in "${!fuzz_targets[@]}"; do
    target="${fuzz_targets[$i]}"
    if wait "${fuzz_pids[$i]}"; then
        echo "fuzz_$target: $(grep -m1 '^Done' "$fuzz_build/fuzz-findings/$target.log" || echo done), nothing found"
    else
        fuzz_failed=1
        echo "fuzz_$target FAILED (whole log: $fuzz_build/fuzz-findings/$target.log):"
        grep -v -E "$fuzz_noise" "$fuzz_build/fuzz-findings/$target.log" | tail -n 50
    fi
done

exit "$fuzz_failed"
