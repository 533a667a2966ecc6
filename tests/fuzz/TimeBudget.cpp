#include "tests/fuzz/TimeBudget.h"

#include <cstdio>

namespace Fuzz
{
namespace
{
    using Milliseconds = std::chrono::duration<double, std::milli>;

    // Under the sanitizers, with four targets side by side on a shared
    // machine, a valid state or preset of the full 16 KiB takes up to about
    // 150 ms, and so does a settings file of a few bytes now and then (the
    // disk's and the scheduler's hiccups). A reader that does work quadratic
    // in its input, or allocates what its text claims, spends seconds: twenty
    // milliseconds per KiB plus half a second lies far from both.
    constexpr double allowedPerKiB = 20.0;
    constexpr double fixedAllowance = 500.0;

    // A folder's actions write and sync files (a save syncs its file and its
    // folder, on a disk that others use too): more, whatever the size.
    constexpr double folderSyncAllowance = 1500.0;

    double budgetFor (Target target, std::size_t size)
    {
        const double kib = (double) size / 1024.0;
        return fixedAllowance + allowedPerKiB * kib + (target == Target::folder ? folderSyncAllowance : 0.0);
    }
} // namespace

std::optional<std::string> checkTime (Target target, std::size_t size, std::chrono::steady_clock::duration elapsed)
{
    const double taken = Milliseconds (elapsed).count();
    const double budget = budgetFor (target, size);

    // The slowest input so far, in the log, tells how far the budget lies
    // from what valid inputs take.
    static double slowestShare = 0.0;

    if (taken / budget > slowestShare + 0.05)
    {
        slowestShare = taken / budget;
        std::fprintf (stderr, "slowest input so far: %.1f ms for %zu bytes (%.0f%% of its budget)\n", taken, size, 100.0 * slowestShare);
    }

    if (taken <= budget)
        return std::nullopt;

    char text[200];
    std::snprintf (text, sizeof (text), "took %.0f ms for %zu bytes, past the budget of %.0f ms (%.0f ms + %.0f ms per KiB)", taken, size, budget, budget - allowedPerKiB * (double) size / 1024.0, allowedPerKiB);
    return std::string (text);
}
} // namespace Fuzz
