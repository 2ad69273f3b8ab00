#pragma once
// Internal: work on the cross-products of column subsets in phases whose
// items any thread of a run's team may take. A selection keeps one job for
// the step its walk waits on and others for the cross-validations that may
// go on beside it; every item is a check point of the run.

#include "SubsetCrossValidation.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace VLT {
namespace detail {
namespace phased {

using Phases = SubsetCrossValidation::Phases;

// f() as one item.
class Single : public Phases
{
public:
    explicit Single(std::function<void()> f) : m_f(std::move(f)) {}
    std::size_t next() override
    {
        if (m_given)
            return 0;
        m_given = true;
        return 1;
    }
    void item(std::size_t) override { m_f(); }

private:
    std::function<void()> m_f;
    bool m_given = false;
};

// Pieces one after another, each made once those before it have ended.
class Chain : public Phases
{
public:
    using Maker = std::function<std::unique_ptr<Phases>()>;
    void then(Maker make) { m_makers.push_back(std::move(make)); }
    std::size_t next() override
    {
        for (;;) {
            if (m_current) {
                const std::size_t n = m_current->next();
                if (n > 0)
                    return n;
                m_current.reset();
            }
            if (m_at == m_makers.size())
                return 0;
            m_current = m_makers[m_at++]();
        }
    }
    void item(std::size_t i) override { m_current->item(i); }

private:
    std::vector<Maker> m_makers;
    std::size_t m_at = 0;
    std::unique_ptr<Phases> m_current;
};

// One phased piece of work, its items taken by any thread without a lock:
// the phase's number, its item count and the next item free sit in one word,
// so that no thread takes an item of a phase that is not open yet.
class Job
{
public:
    // Sets up the first phase (on the caller's thread).
    void start(std::unique_ptr<Phases> phases)
    {
        m_phases = std::move(phases);
        m_started = true;
        advance(0);
    }
    bool started() const { return m_started; }
    bool done() const { return m_done.load(std::memory_order_acquire); }
    bool failed() const { return m_failed.load(std::memory_order_acquire); }
    const std::exception_ptr& failure() const { return m_failure; }
    // Whether an item is free now.
    bool available() const
    {
        const std::uint64_t s = m_state.load(std::memory_order_acquire);
        return (s & ItemMask) < ((s >> ItemBits) & ItemMask);
    }

    enum class Ran { Nothing, Item, Phase };
    // Takes a free item and runs it: nothing when none was free, else
    // whether it ended its phase. The thread that ends a phase's last item
    // sets up the next one. check is the run's check point, seen before the
    // item.
    Ran runOne(const CheckPoint& check)
    {
        std::uint64_t s = m_state.load(std::memory_order_acquire);
        for (;;) {
            const std::uint64_t next = s & ItemMask, items = (s >> ItemBits) & ItemMask;
            if (next >= items)
                return Ran::Nothing;
            if (m_state.compare_exchange_weak(s, s + 1, std::memory_order_acq_rel))
                break;
        }
        const std::uint64_t item = s & ItemMask, items = (s >> ItemBits) & ItemMask;
        try {
            if (check())
                throw SubsetCrossValidation::StoppedRun();
            m_phases->item(static_cast<std::size_t>(item));
        } catch (...) {
            fail(std::current_exception());
        }
        if (m_ended.fetch_add(1, std::memory_order_acq_rel) + 1 != items)
            return Ran::Item;
        advance((s >> PhaseShift) + 1);
        return Ran::Phase;
    }

    // The outcome of a failure (the first one is kept).
    void fail(std::exception_ptr e)
    {
        std::lock_guard<std::mutex> lock(m_failureLock);
        if (!m_failure) {
            m_failure = std::move(e);
            m_failed.store(true, std::memory_order_release);
        }
    }

private:
    static constexpr unsigned ItemBits = 24, PhaseShift = 48;
    static constexpr std::uint64_t ItemMask = (std::uint64_t(1) << ItemBits) - 1;

    void advance(std::uint64_t phase)
    {
        std::size_t items = 0;
        if (!failed()) {
            try {
                items = m_phases->next();
            } catch (...) {
                fail(std::current_exception());
            }
        }
        m_ended.store(0, std::memory_order_relaxed);
        if (items == 0 || failed()) {
            m_phases.reset();
            m_done.store(!failed(), std::memory_order_release);
            m_state.store(phase << PhaseShift, std::memory_order_release);
            return;
        }
        m_state.store((phase << PhaseShift) | (static_cast<std::uint64_t>(items) << ItemBits),
                      std::memory_order_release);
    }

    std::unique_ptr<Phases> m_phases;
    bool m_started = false;
    std::atomic<std::uint64_t> m_state{0};
    std::atomic<std::uint64_t> m_ended{0};
    std::atomic<bool> m_done{false}, m_failed{false};
    std::mutex m_failureLock;
    std::exception_ptr m_failure;
};

} // namespace phased
} // namespace detail
} // namespace VLT
