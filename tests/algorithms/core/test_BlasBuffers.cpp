// OpenBLAS maps a working buffer (128 MB) for each call that finds none free
// and asks again for ever where the system refuses it: a run at 384-512 MB
// to spare once waited for good inside BLAS, Cancel or not. The library takes
// the buffers while the memory is there, lets no more of its threads call
// BLAS at once than there are buffers, and says when a call would find none.

#include "ChildStep.h"
#include "FreshProcess.h"
#include "MemoryLimit.h"

#include "core/BlasBuffers.h"
#include "core/BlasThreads.h"
#include "core/Gemm.h"
#include "core/VeltraneDLL.h"

#include <gtest/gtest.h>

#include <QString>

#include <omp.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <armadillo>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

// A table of buffers as OpenBLAS keeps it: a call takes the first free one
// and maps it if it is not yet; the library's own threads hold the first
// ones for good. A mapping made without room is where OpenBLAS would wait.
struct Table
{
    struct Slot
    {
        bool mapped = false, used = false;
    };
    std::vector<Slot> slots = std::vector<Slot>(16);
    int held = 0;        // by the library's own threads
    int room = 0;        // mappings the memory holds
    int blocked = 0;     // mappings asked for without room
    int mappings = 0;

    // The table the buffers below work on.
    Table() { current() = this; }
    static Table*& current()
    {
        static Table* table = nullptr;
        return table;
    }
    static void* take()
    {
        Table& t = *current();
        for (Slot& s : t.slots) {
            if (s.used)
                continue;
            if (!s.mapped) {
                if (t.room == 0) {
                    ++t.blocked;
                    return nullptr;
                }
                --t.room;
                ++t.mappings;
                s.mapped = true;
            }
            s.used = true;
            return &s;
        }
        return nullptr;
    }
    static void give(void* slot) { static_cast<Slot*>(slot)->used = false; }
    static int heldByBlas() { return current()->held; }
    static bool hasRoom() { return current()->room > 0; }

    // The library's threads start, each taking (and mapping) a buffer.
    void startThreads(int n)
    {
        for (int i = 0; i < n; ++i) {
            const int left = room;
            room = 1;
            take();
            room = left;
        }
        held += n;
    }
};

VLT::detail::BlasBuffers buffersOf(Table& table)
{
    Table::current() = &table;
    return VLT::detail::BlasBuffers({&Table::take, &Table::give, &Table::heldByBlas, &Table::hasRoom});
}

} // namespace

TEST(BlasBuffers, BuffersAreMappedOnlyWhereTheMemoryHoldsThemAndCountedForTheCallers)
{
    Table table;
    table.startThreads(2);
    VLT::detail::BlasBuffers buffers = buffersOf(table);

    struct Step
    {
        int room;       // mappings the memory holds before the step
        int want;       // threads that would call BLAS at once
        int callers;    // of them with a buffer
        int mappings;   // mapped so far, the library's own two included
    };
    const Step steps[] = {
        {3, 8, 3, 5},   // what the room holds, then no more
        {0, 2, 2, 5},   // known buffers serve without room
        {0, 6, 3, 5},   // more than there are: the callers with one
        {4, 6, 6, 8},   // the memory back: the rest taken
        {0, 6, 6, 8},
        {0, 1, 1, 8},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "room " << s.room << ", want " << s.want);
        table.room += s.room;
        EXPECT_EQ(buffers.callers(s.want), s.callers);
        EXPECT_EQ(table.mappings, s.mappings);
        EXPECT_EQ(table.blocked, 0);
        table.room = 0;
    }
    // Every buffer taken for counting is free again.
    int used = 0;
    for (const Table::Slot& slot : table.slots)
        used += slot.used ? 1 : 0;
    EXPECT_EQ(used, table.held);

    // A library thread started later holds one of the known buffers for good.
    table.startThreads(1);
    EXPECT_EQ(buffers.callers(8), 5);
    EXPECT_EQ(table.blocked, 0);

    // Without any room from the start there is no caller at all.
    Table none;
    VLT::detail::BlasBuffers empty = buffersOf(none);
    EXPECT_EQ(empty.callers(4), 0);
    EXPECT_EQ(none.blocked, 0);
}

namespace {

// In a process of its own, started afresh (OpenBLAS has mapped nothing for
// callers yet): after `setUp`, the address space is limited to what the
// process holds and 200 MB, room for a thread more but not for a buffer
// (each takes at most half of what is left); then `step` answers.
void freshProcessUnderALimit(const std::function<void()>& setUp, const std::function<std::string()>& step)
{
    alarm(60);
    setUp();
    const rlimit limit{rlim_t(MemoryLimit::heldBytes() + (rlim_t(200) << 20)), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
    const std::string answer = step();
    std::fprintf(stderr, "answer: %s;\n", answer.c_str());
    std::fflush(stderr);
    std::_Exit(0);
}

class BlasBuffersUnderALimit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!MemoryLimit::applies())
            GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
        if (!VLT::detail::blasBuffers())
            GTEST_SKIP() << "the BLAS in use is not OpenBLAS";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

} // namespace

namespace {

// A product on every thread a region gets: whether each ended.
std::string productsOnEveryThread()
{
    const int threads = VLT::openmpThreadCount();
    const arma::mat A(300, 300, arma::fill::ones);
    std::vector<arma::mat> C(static_cast<std::size_t>(threads), arma::mat(300, 300));
    std::atomic<int> done{0};
    const VLT::detail::TeamRunBlas blas;
#pragma omp parallel for num_threads(threads)
    for (int t = 0; t < threads; ++t) {
        VLT::detail::gemm("N", "N", 300, 300, 300, A.memptr(), 300, A.memptr(), 300, 0.0, C[t].memptr(), 300);
        done += C[t](0, 0) == 300.0 ? 1 : 0;
    }
    return std::string(VLT::blasBufferReady() ? "ready " : "none ") + (done == threads ? "all" : "some");
}

std::string readiness()
{
    return std::string(VLT::blasBufferReady() ? "ready " : "none ") + std::to_string(VLT::openmpThreadCount());
}

} // namespace

TEST_F(BlasBuffersUnderALimit, TakenAtTheStartTheyServeEveryThreadOfATeam)
{
    // As the program starts.
    EXPECT_EXIT(freshProcessUnderALimit([] { VLT::takeBlasBuffers(); }, &productsOnEveryThread), ::testing::ExitedWithCode(0),
                "answer: ready all;");
}

TEST_F(BlasBuffersUnderALimit, NotTakenAndNoRoomForOneARunIsToldSoAndATeamHasOneThread)
{
    EXPECT_EXIT(freshProcessUnderALimit([] {}, &readiness), ::testing::ExitedWithCode(0), "answer: none 1;");
}

// How the buffers share a limited address space: at most half of what is
// left beside what is kept, the wanted room kept only where a buffer and as
// much again are left beside it; of them, the library's own threads hold
// half of those beyond the first. Counted by hand, in buffers (b).
TEST(BlasBuffers, ALimitedAddressSpaceIsSharedBetweenWhatIsKeptAndTheBuffers)
{
    constexpr unsigned long long b = VLT::detail::kBlasBufferBytes;
    VLT::AddressSpaceKept kept;
    kept.needed = 10 * b;
    kept.wanted = 9 * b;
    const struct
    {
        unsigned long long room;
        int most, buffers;
    } shares[] = {
        {0, 30, 0},
        {10 * b, 30, 0},       // what is needed, no more
        {12 * b - 1, 30, 0},   // less than two buffers beside it
        {12 * b, 30, 1},
        {20 * b, 30, 5},       // short of the wanted room with two buffers: the buffers take half
        {21 * b, 30, 1},       // the wanted room kept, a buffer and as much again beside it
        {41 * b, 30, 11},
        {41 * b, 4, 4},        // no more than asked for
        {1000 * b, 30, 30},
    };
    for (const auto& s : shares)
        EXPECT_EQ(VLT::detail::buffersForRoom(s.room, kept, s.most), s.buffers) << s.room / b << " buffers' room";
    EXPECT_EQ(VLT::detail::buffersForRoom(7 * b, VLT::AddressSpaceKept{}, 30), 3);

    const struct
    {
        int buffers, threads, library;
    } splits[] = {
        {0, 15, 0}, {1, 15, 0}, {2, 15, 0}, {3, 15, 1}, {11, 15, 5},
        {30, 15, 14},  // a team on 15 processors and a caller, and 14 threads of the library's own
        {30, 1, 0},    // a library without threads of its own
        {4, 2, 1},
    };
    for (const auto& s : splits)
        EXPECT_EQ(VLT::detail::libraryBuffers(s.buffers, s.threads), s.library)
            << s.buffers << " buffers, " << s.threads << " threads";
}

// The count of the library's own threads for a process about to start, from
// its environment and a limit that leaves it `room` bytes beside what is
// kept (8 GB, 64 buffers); the limit is set in a child process. The library
// starts at most a thread a processor, so a case whose count is cut by that
// on this machine is left out.
TEST(BlasBuffers, TheLibrarysOwnThreadsAreFittedToALimitBeforeTheyStart)
{
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    if (!VLT::detail::blasBuffers())
        GTEST_SKIP() << "the BLAS in use is not OpenBLAS";
    constexpr unsigned long long b = VLT::detail::kBlasBufferBytes;
    constexpr unsigned long long mb = 1 << 20;  // beside the buffers: what the step maps meanwhile is less
    VLT::AddressSpaceKept kept;
    kept.needed = 64 * b;
    const int processors = omp_get_num_procs();
    const struct
    {
        const char* what;
        std::vector<const char*> environment;
        unsigned long long room;  // ~0: no limit
        int processors;           // fewest for the case
        int threads;
    } starts[] = {
        {"no limit", {"HOME=/tmp"}, ~0ull, 1, 0},
        // Room for 6 buffers in all: 2 of the library's, beside the caller's thread.
        {"8 threads asked of OpenMP", {"OMP_NUM_THREADS=8"}, kept.needed + 12 * b + mb, 4, 3},
        {"8 threads asked of the library's old name", {"GOTO_NUM_THREADS=8", "OMP_NUM_THREADS=2"},
         kept.needed + 12 * b + mb, 4, 3},
        // Counts the library reads as none: it goes on to the next.
        {"a named count of 0", {"OPENBLAS_NUM_THREADS=0", "OMP_NUM_THREADS=8"}, kept.needed + 12 * b + mb, 4, 3},
        {"a named count that is no number", {"OPENBLAS_NUM_THREADS=all", "GOTO_NUM_THREADS=8"},
         kept.needed + 12 * b + mb, 4, 3},
        // Its 7 buffers fit beside what is needed, though past the share (3
        // buffers in all, 1 of the library's): the user's choice stands.
        {"a named count that starts", {"OPENBLAS_NUM_THREADS=8"}, kept.needed + 7 * b + mb, 1, 0},
        // 3 or more buffers where 2 fit: it would not start, the share holds 1.
        {"a named count that cannot start", {"OPENBLAS_NUM_THREADS=8"}, kept.needed + 2 * b + mb, 4, 1},
        {"one thread asked of OpenMP", {"OMP_NUM_THREADS=1"}, kept.needed + mb, 1, 0},
        {"a thread per processor, no room", {"HOME=/tmp"}, mb, 2, 1},
        // Room for a team on every processor: far more asked is the same
        // count, started as it stands.
        {"more threads asked than processors", {"OMP_NUM_THREADS=100000"},
         kept.needed + 4 * (unsigned long long)(processors + 1) * b, 1, 0},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.what);
        if (processors < start.processors)
            continue;
        const QString answer = ChildStep::describe(ChildStep::run(
            [&] {
                if (start.room != ~0ull) {
                    const rlimit limit{rlim_t(MemoryLimit::heldBytes() + start.room), RLIM_INFINITY};
                    setrlimit(RLIMIT_AS, &limit);
                }
            },
            [&] {
                std::vector<char*> environment;
                for (const char* variable : start.environment)
                    environment.push_back(const_cast<char*>(variable));
                environment.push_back(nullptr);
                return QString::number(VLT::fittedBlasThreads(kept, environment.data()));
            }));
        EXPECT_EQ(answer.toStdString(), std::to_string(start.threads));
    }
}

namespace {

// Sets (or, with null, removes) variables of this process's environment for
// a scope, so that a process started in it inherits them.
class EnvironmentFor
{
public:
    explicit EnvironmentFor(std::vector<std::pair<const char*, const char*>> variables)
    {
        for (const auto& [name, value] : variables) {
            const char* old = std::getenv(name);
            m_old.push_back({name, old != nullptr, old != nullptr ? old : ""});
            if (value != nullptr)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
    }
    ~EnvironmentFor()
    {
        for (const auto& old : m_old) {
            if (old.set)
                setenv(old.name, old.value.c_str(), 1);
            else
                unsetenv(old.name);
        }
    }

private:
    struct Old
    {
        const char* name;
        bool set;
        std::string value;
    };
    std::vector<Old> m_old;
};

} // namespace

// The count the program fits its start to is the one the library itself
// starts: each case starts this test program afresh with the environment and
// the processors given, and asks the library as it has loaded.
TEST(BlasBuffers, TheCountOfThreadsAtLoadIsTheLibrarysOwn)
{
    if (!VLT::detail::blasBuffers())
        GTEST_SKIP() << "the BLAS in use is not OpenBLAS";
    FreshProcess::use();
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    const struct
    {
        const char* what;
        std::vector<std::pair<const char*, const char*>> environment;
        bool oneProcessor;
    } starts[] = {
        {"as the tests run", {}, false},
        {"nothing named", {{"OPENBLAS_NUM_THREADS", nullptr}, {"GOTO_NUM_THREADS", nullptr}, {"OMP_NUM_THREADS", nullptr}},
         false},
        {"a named count of 0", {{"OPENBLAS_NUM_THREADS", "0"}, {"GOTO_NUM_THREADS", nullptr}, {"OMP_NUM_THREADS", "3"}},
         false},
        {"a named count that is no number",
         {{"OPENBLAS_NUM_THREADS", "all"}, {"GOTO_NUM_THREADS", "2"}, {"OMP_NUM_THREADS", "5"}}, false},
        {"more than the processors", {{"OPENBLAS_NUM_THREADS", "100000"}}, false},
        {"more than the one processor it may run on", {{"OPENBLAS_NUM_THREADS", "8"}}, true},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.what);
        const EnvironmentFor environment(start.environment);
        if (start.oneProcessor) {
            cpu_set_t one;
            CPU_ZERO(&one);
            for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
                if (CPU_ISSET(cpu, &all)) {
                    CPU_SET(cpu, &one);
                    break;
                }
            ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        }
        EXPECT_EXIT(FreshProcess::answer([] {
                        const int read = VLT::blasThreadsAtLoad(environ);
                        const int started = VLT::detail::blasThreadCount();
                        return read == started ? QStringLiteral("the same")
                                               : QStringLiteral("read %1, started %2").arg(read).arg(started);
                    }),
                    ::testing::ExitedWithCode(0), "answer: the same;");
        sched_setaffinity(0, sizeof all, &all);
    }
}
