#pragma once
// Runs one step of a test in a child process that is out of memory the way
// a process under a memory limit is: its address space is limited (RLIMIT_AS)
// and filled, all but a reserve in pieces of 64 KB that cannot join, so that
// the step's small allocations succeed and every larger one fails, a thread's
// stack included. Nothing the step does reaches the test's process; the step
// answers with a text, and an exception that leaves it, a crash or a hang
// (30 s) answers for it.

#include "ChildStep.h"
#include "Sanitizers.h"

#include <QString>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace MemoryLimit {

// False where the address space cannot be limited: a sanitizer reserves
// terabytes of it up front.
inline bool applies()
{
    return !(Sanitizers::address || Sanitizers::thread || Sanitizers::memory);
}

// The address space this process holds, in bytes (VmSize).
inline unsigned long long heldBytes()
{
    unsigned long long kb = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmSize:", 7) == 0)
                kb = std::strtoull(line + 7, nullptr, 10);
        std::fclose(status);
    }
    return kb * 1024;
}

namespace detail {

struct Block
{
    Block* next;
};

inline void hold(Block*& list, void* p)
{
    auto* b = static_cast<Block*>(p);
    b->next = list;
    list = b;
}

// Leaves pieces * 64 KB to allocate, in pieces that cannot join: each is
// followed by a small block that stays taken, and the rest is taken.
inline void fill(int pieces)
{
    constexpr std::size_t piece = (std::size_t(64) << 10) - 64;
    Block* reserve = nullptr;
    Block* taken = nullptr;
    for (int i = 0; i < pieces; ++i) {
        if (void* p = std::malloc(piece))
            hold(reserve, p);
        if (void* p = std::malloc(sizeof(Block)))
            hold(taken, p);
    }
    for (std::size_t size = std::size_t(1) << 28; size >= sizeof(Block); size /= 2)
        while (void* p = std::malloc(size))
            hold(taken, p);
    while (reserve) {
        Block* next = reserve->next;
        std::free(reserve);
        reserve = next;
    }
}

} // namespace detail

// The memory taken in blocks of the heap until no more is left than left
// bytes (by default less than a piece's room of the program's checks and
// more than telling a failure needs), and given back.
class Shortage
{
public:
    explicit Shortage(std::size_t left = std::size_t(3) << 20) : m_left(left) { m_blocks.reserve(16384); }
    ~Shortage() { giveBack(); }
    Shortage(const Shortage&) = delete;
    Shortage& operator=(const Shortage&) = delete;

    void take()
    {
        while (m_blocks.size() < m_blocks.capacity()) {
            void* block = std::malloc(kBlock);
            if (block == nullptr)
                break;
            m_blocks.push_back(block);
        }
        for (std::size_t freed = 0; freed < m_left && !m_blocks.empty(); freed += kBlock) {
            std::free(m_blocks.back());
            m_blocks.pop_back();
        }
    }
    void giveBack()
    {
        for (void* block : m_blocks)
            std::free(block);
        m_blocks.clear();
    }

private:
    static constexpr std::size_t kBlock = std::size_t(256) << 10;
    std::size_t m_left;
    std::vector<void*> m_blocks;
};

// Makes this process out of memory so, with reservePieces * 64 KB left.
inline void fillUpTo(int reservePieces = 64)
{
    // Large blocks are mapped on their own, never carved from the heap.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    const rlimit limit{rlim_t(heldBytes() + (std::size_t(reservePieces + 64) << 16)), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
    detail::fill(reservePieces);
}

// What step answered, or "escaped: <what>", "escaped", "died of signal <n>".
inline QString run(const std::function<QString()>& step, int reservePieces = 64)
{
    return ChildStep::describe(ChildStep::run([reservePieces] { fillUpTo(reservePieces); }, step));
}

} // namespace MemoryLimit
