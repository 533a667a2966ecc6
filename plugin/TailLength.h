#pragma once

#include <limits>

// How long the reverb may ring after its input ends, as reported to hosts.
//
// Hosts often read the tail only when they activate the plug-in, and JUCE
// 7.0.5 has no way to tell a VST3 host that it changed, so the figure with
// Freeze off is the longest over every setting, not the current one: a host
// that read it before the decay was turned up must not cut the tail short.
namespace TailLength
{
// The longest ring measured until the output stays 96 dB below full scale,
// at the longest settings (Decay, Late Size and Early Size at 1, Diffuse and
// Modulate at 0, no filtering, Wet at 1): about 400 s after a full-scale
// impulse at 48 kHz, 510 s at 8 kHz, and 1340 s (48 kHz) to 1440 s (22.05 kHz)
// after full-scale noise held for 100 s, which fills the tank close to its
// steady level. The all-pass gain of 0.97 at Diffuse 0 gives narrow
// resonances that outlast the decay time itself. A quarter more for
// margin, and still below 2^31 samples at the engine's highest rate, which
// the VST3 wrapper's sample count must hold.
constexpr double longestSeconds = 1800.0;

// Freeze holds the tail for as long as it is on.
constexpr double seconds (bool freezeOn) noexcept
{
    return freezeOn ? std::numeric_limits<double>::infinity() : longestSeconds;
}
} // namespace TailLength
