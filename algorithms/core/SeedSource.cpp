/*
 * Hands out seeds from one process-wide state behind one mutex: next() draws from the fixed
 * generator while fix() has set one, else from the random device, to which release() returns by
 * dropping that generator.
 */
#include "SeedSource.h"

#include <memory>
#include <mutex>

namespace VLT {
namespace detail {

namespace {

struct SourceState
{
    std::mutex mutex;
    std::unique_ptr<RandomEngine> fixed;  // null: seeds come from the random device
    std::random_device device;
};

SourceState& state()
{
    static SourceState s;
    return s;
}

} // namespace

std::uint64_t SeedSource::next()
{
    SourceState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    if (s.fixed)
        return (*s.fixed)();
    return (static_cast<std::uint64_t>(s.device()) << 32) ^ static_cast<std::uint64_t>(s.device());
}

void SeedSource::fix(std::uint64_t seed)
{
    SourceState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    // A second fix replaces the first sequence, so a single release ends both.
    s.fixed = std::make_unique<RandomEngine>(seed);
}

void SeedSource::release()
{
    SourceState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    s.fixed.reset();
}

} // namespace detail
} // namespace VLT
