// Times every shape-keeping pretreatment command on a large matrix node against
// its bare function on the same data, with the peak memory of each. The command
// may add one copy of the data (the result stored into the node) and no more.
//
//   bench_pretreat_commands [rows cols [name-filter]]   (default 2000 x 20000)

#include "core/MemoryPolicy.h"
#include "core/VeltraneDLL.h"
#include "matrix/NodeMatrix.h"
#include "pretreat/Baseline.h"
#include "pretreat/CenterScale.h"
#include "pretreat/Derivatives.h"
#include "pretreat/NodeCommandPretreatBaseLineRemove.h"
#include "pretreat/NodeCommandPretreatDeTrending.h"
#include "pretreat/NodeCommandPretreatDerivativeMethods.h"
#include "pretreat/NodeCommandPretreatNormalize.h"
#include "pretreat/NodeCommandPretreatQuantileNorm.h"
#include "pretreat/NodeCommandPretreatSmoothingMethods.h"
#include "pretreat/Normalization.h"
#include "pretreat/Smoothing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <armadillo>

#include <cstdio>
#include <functional>
#include <memory>

using namespace VLT::Interfaces;
namespace P = VLT::CDataPretreat;

namespace {

// Peak resident size since the last reset, in MiB.
double peakMiB()
{
    // VmHWM is the kernel's high-water mark of the resident size, in kB. It keeps memory that was
    // already freed again, which a plain VmRSS reading after the work would miss.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0.0;
}

// Resident size at this moment, in MiB; measure() subtracts it from the peak. Like peakMiB() it
// gives 0.0 when the status file can't be read.
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0.0;
}

// Writing 5 to clear_refs sets the high-water mark back to the current resident size. Without it
// each row would inherit the largest peak of the rows before it. The write is buffered and reaches
// the kernel when refs is destroyed at the end of this function, so it has taken effect before the
// caller goes on. If the file can't be opened the old mark stays.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Cost and outcome of one call. A code of 0 means success, which is how main() judges it.
struct Measure
{
    double ms = 0.0;
    double extraMiB = 0.0;  // peak above the resident size at the start
    int code = 0;
};

// Runs the work once and takes its time and its extra memory. With 500 MiB resident at the start
// and a peak of 900 MiB, extraMiB is 400, even if the work has freed everything by the time it
// returns.
Measure measure(const std::function<int()>& work)
{
    resetPeak();
    // The mark is reset first and the base read next, so both start from the same level. Both come
    // before the timer, which keeps the /proc access out of the time.
    const double base = residentMiB();
    QElapsedTimer timer;
    timer.start();
    Measure m;
    m.code = work();
    // The time is taken before peakMiB() reads the status file.
    m.ms = double(timer.nsecsElapsed()) / 1e6;
    m.extraMiB = peakMiB() - base;
    return m;
}

// Pairs a command with the bare function that does the same calculation. The parameters written in
// the function call have to equal those the command uses, or the ratio compares different work.
struct Entry
{
    const char* name;
    // Returns a newly allocated command that the caller owns; main() puts it into a unique_ptr at
    // once.
    std::function<NodeCommandPretreat*()> command;
    std::function<int(const arma::mat&, arma::mat&)> function;
};

} // namespace

int main(int argc, char* argv[])
{
    VLT::keepWorkingMemory(); // as the program does at start
    QCoreApplication app(argc, argv);
    // Rows and columns count only as a pair, and the filter is the third argument, so it can't be
    // given without them.
    const arma::uword rows = argc > 2 ? arma::uword(std::atoi(argv[1])) : 2000;
    const arma::uword cols = argc > 2 ? arma::uword(std::atoi(argv[2])) : 20000;
    const QString filter = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();

    // These values are repeated in the bare BaseLine_airPls call of the table below; change both
    // together. The other commands run with the parameters they are constructed with.
    auto airPLS = [] {
        auto* c = new NodeCommandPretreatBaseLineRemoveAirPLS;
        c->setParm(1e5, 0.05, 0.05, 2, 0.0, 3);
        return c;
    };
    const std::vector<Entry> entries = {
        {"MoveAverage", [] { return new NodeCommandPretreatSmoothingMoveAverage; },
         [](const arma::mat& x, arma::mat& o) { return int(P::Smooth_MoveAvg(x, o, 5, 5, 1)); }},
        {"MedianFilter", [] { return new NodeCommandPretreatSmoothingMedianFilter; },
         [](const arma::mat& x, arma::mat& o) { return int(P::Smooth_MoveMedian(x, o, 5, 5, 1)); }},
        {"GaussiaFilter", [] { return new NodeCommandPretreatSmoothingGaussiaFilter; },
         [](const arma::mat& x, arma::mat& o) { return int(P::Smooth_GaussiaFilter(x, o, 5, 5, 2.0, 1)); }},
        {"SmoothingSG", [] { return new NodeCommandPretreatSmoothingSG; },
         [](const arma::mat& x, arma::mat& o) { return int(P::Smooth_SavitzkyGolay(x, o, 5, 5, 2, 1)); }},
        {"SmoothingPLS", [] { return new NodeCommandPretreatSmoothingPLS; },
         [](const arma::mat& x, arma::mat& o) { return int(P::Smooth_PLS(x, o, 100.0, 1, 1)); }},
        {"DerivativeGap", [] { return new NodeCommandPretreatDerivativeGap; },
         [](const arma::mat& x, arma::mat& o) { return int(P::Derivative_GapSegment(x, o, 1, 5, 1, 1)); }},
        {"DerivativeGapSeg", [] { return new NodeCommandPretreatDerivativeGapSeg; },
         [](const arma::mat& x, arma::mat& o) { return int(P::Derivative_GapSegment(x, o, 5, 5, 1, 1)); }},
        {"DerivativeSG", [] { return new NodeCommandPretreatDerivativeSG; },
         [](const arma::mat& x, arma::mat& o) { return int(P::Derivative_SavitzkyGolay(x, o, 5, 5, 2, 2, 1)); }},
        {"DerivativeDiff", [] { return new NodeCommandPretreatDerivativeDiff; },
         [](const arma::mat& x, arma::mat& o) { return int(P::Derivative_Diff(x, o, 1, 1)); }},
        {"BaseLineOffset", [] { return new NodeCommandPretreatBaseLineRemoveOffset; },
         [](const arma::mat& x, arma::mat& o) { return int(P::BaseLine_offSet(x, o, 1)); }},
        {"BaseLineAirPLS", airPLS,
         [](const arma::mat& x, arma::mat& o) {
             // The function delivers the part to be subtracted, so the difference is formed here
             // to match the command's result. While it is formed z and o exist side by side, so
             // the bare figure holds at least two copies of the data.
             arma::mat z;
             const int code = int(P::BaseLine_airPls(x, z, 1e5, 0.05, 0.05, 2, 0.0, 3, 1));
             if (code == 0)
                 o = x - z;
             return code;
         }},
        {"DeTrending", [] { return new NodeCommandPretreatDeTrending; },
         [](const arma::mat& x, arma::mat& o) { return int(P::Detrending(x, o, 1, 1)); }},
        {"AreaNorm", [] { return new NodeCommandPretreatNormalizeAreaNorm; },
         [](const arma::mat& x, arma::mat& o) { return int(P::Normalize(x, o, P::Normalize_Area, 1, 0)); }},
        {"UnitVector", [] { return new NodeCommandPretreatNormalizeUnitVector; },
         [](const arma::mat& x, arma::mat& o) { return int(P::Normalize(x, o, P::Normalize_UnitVector, 1, 0)); }},
        {"MeanNorm", [] { return new NodeCommandPretreatNormalizeMeanNorm; },
         [](const arma::mat& x, arma::mat& o) { return int(P::Normalize(x, o, P::Normalize_Mean, 1, 0)); }},
        {"MaxNorm", [] { return new NodeCommandPretreatNormalizeMaxNorm; },
         [](const arma::mat& x, arma::mat& o) { return int(P::Normalize(x, o, P::Normalize_Maximum, 1, 0)); }},
        {"RangeNorm", [] { return new NodeCommandPretreatNormalizeRangeNorm; },
         [](const arma::mat& x, arma::mat& o) { return int(P::Normalize(x, o, P::Normalize_Range, 1, 0)); }},
        {"PeakNorm", [] { return new NodeCommandPretreatNormalizePeakNorm; },
         [](const arma::mat& x, arma::mat& o) { return int(P::Normalize(x, o, P::Normalize_Peak, 1, 0)); }},
        {"QuantileNorm", [] { return new NodeCommandPretreatQuantileNorm; },
         [](const arma::mat& x, arma::mat& o) { return int(P::QuantileNormalize(x, o, P::QuantileNorm_Mean, 1)); }},
    };

    const arma::mat data(rows, cols, arma::fill::randu);
    // 2000 x 20000 doubles of 8 bytes are about 305 MiB, the unit of the extra/data column.
    const double dataMiB = double(data.n_elem) * sizeof(double) / (1024.0 * 1024.0);
    std::printf("%llu x %llu (%.0f MiB), %d threads\n", static_cast<unsigned long long>(rows),
                static_cast<unsigned long long>(cols), dataMiB, VLT::openmpThreadCount());
    std::printf("%-18s %12s %12s %10s %12s %12s %10s\n", "command", "function ms", "command ms", "ratio",
                "function MiB", "command MiB", "extra/data");
    int failures = 0;
    for (const Entry& e : entries) {
        // The filter matches part of a name in either case: "baseline" picks BaseLineOffset and
        // BaseLineAirPLS. An empty filter keeps the whole table.
        if (!filter.isEmpty() && !QString::fromLatin1(e.name).contains(filter, Qt::CaseInsensitive))
            continue;
        // The result lives inside the lambda and is released when it returns, before the command's
        // own base is read.
        const Measure bare = measure([&] {
            arma::mat out;
            return e.function(data, out);
        });
        // Each command gets a fresh node, because it stores its result there. The node is built
        // outside measure(), so its own data is part of the base and not of the extra memory.
        auto node = std::make_unique<NodeMatrix>(QStringLiteral("Large"), data, true, true);
        std::unique_ptr<NodeCommandPretreat> command(e.command());
        const Measure run
            = measure([&] { return command->Apply2Matrix(node.get(), {}, false, VLT_VeltraneDLL_Control_Data()); });
        // Memory the command needs beyond the function, in copies of the data: 915 MiB against 610
        // MiB with 305 MiB of data gives 1.00.
        const double extra = (run.extraMiB - bare.extraMiB) / dataMiB;
        // The lower bound of 0.001 ms keeps the ratio finite when the bare function takes no
        // measurable time.
        std::printf("%-18s %12.0f %12.0f %10.2f %12.0f %12.0f %10.2f%s\n", e.name, bare.ms, run.ms,
                    run.ms / std::max(bare.ms, 1e-3), bare.extraMiB, run.extraMiB, extra,
                    bare.code != 0 || run.code != 0 ? "  (failed)" : "");
        std::fflush(stdout);
        // An entry counts once, even when both its function and its command fail.
        if (bare.code != 0 || run.code != 0)
            ++failures;
    }
    // The exit code reflects failed calls alone; slow or memory-hungry commands are shown in the
    // table but don't change it.
    return failures == 0 ? 0 : 1;
}
