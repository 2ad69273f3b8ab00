#pragma once
// The library's one source of random seeds. Every routine that draws random
// numbers takes one seed from here per call and seeds its own generator with
// it (and derives the seeds of any per-thread generators from that), so a
// call never depends on a generator shared with other threads. By default the
// seeds come from the system's random device; tests fix the sequence.

#include "VeltraneDLL_global.h"

#include <cstdint>
#include <random>

namespace VLT {
namespace detail {

using RandomEngine = std::mt19937_64;

class VELTRANEDLL_EXPORT SeedSource
{
public:
    // Next seed; safe from any thread.
    static std::uint64_t next();
    // A generator seeded with next().
    static RandomEngine engine() { return RandomEngine(next()); }

    // From now on the seeds follow a fixed sequence that starts from `seed`.
    static void fix(std::uint64_t seed);
    // Back to the random device.
    static void release();
};

// Fixes the seed sequence for its lifetime (tests).
class VELTRANEDLL_EXPORT FixedSeeds
{
public:
    explicit FixedSeeds(std::uint64_t seed) { SeedSource::fix(seed); }
    ~FixedSeeds() { SeedSource::release(); }
    FixedSeeds(const FixedSeeds&) = delete;
    FixedSeeds& operator=(const FixedSeeds&) = delete;
};

} // namespace detail
} // namespace VLT
