#pragma once

#include "tests/fuzz/FuzzOracles.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

// The fuzz targets' oracle on time: every reader of outside data must work
// in time linear in its input, so an input that takes far longer per byte
// than any valid one is a finding. Only the fuzz build applies it; the
// normal build's replay of kept inputs is never timed (its ctest timeout
// still stops a hang).
namespace Fuzz
{
// A finding when `elapsed` is past the target's budget for an input of
// `size` bytes, nothing otherwise.
std::optional<std::string> checkTime (Target target, std::size_t size, std::chrono::steady_clock::duration elapsed);
} // namespace Fuzz
