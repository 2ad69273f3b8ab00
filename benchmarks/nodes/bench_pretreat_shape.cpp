// Times the shape-changing pretreatment commands (transposition, interpolation,
// reduce-average) on a large matrix node, with the memory they need beyond the
// node itself in copies of its data. Target: under 2 s and at most three copies.
//
//   bench_pretreat_shape [rows cols]   (default 2000 x 20000)

#include "core/MemoryPolicy.h"
#include "matrix/NodeMatrix.h"
#include "pretreat/NodeCommandPretreatInterpolate.h"
#include "pretreat/NodeCommandPretreatReduceAverage.h"
#include "pretreat/NodeCommandPretreatTranspose.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <armadillo>

#include <cstdio>
#include <functional>
#include <memory>

using namespace VLT::Interfaces;

namespace {

double statusMiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0.0;
}

// Sets VmHWM back to the present resident size, so the peak read later belongs to the command and
// not to the building of the node.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// A node with an axis row 1000, 1001, ... and one response column.
std::unique_ptr<NodeMatrix> largeNode(arma::uword rows, arma::uword cols)
{
    auto node = std::make_unique<NodeMatrix>(QStringLiteral("Large"));
    arma::mat data(rows, cols, arma::fill::randu);
    // The end value is part of the range, hence the minus one: 20000 columns give 1000 to 20999,
    // one value per column.
    const arma::mat axis = arma::regspace<arma::rowvec>(1000.0, 1000.0 + double(cols) - 1.0);
    const arma::mat y(rows, 1, arma::fill::randu);
    QStringList names;
    for (arma::uword i = 0; i < rows; ++i)
        names << QStringLiteral("s%1").arg(i);
    // The axis title WL is the name the interpolation entry passes to setParm(), so the two must
    // stay the same.
    node->resetData(QStringLiteral("Large"), data, {names}, {}, {QStringLiteral("Sample")}, {}, {}, y,
                    {QStringLiteral("Y1")}, axis, {QStringLiteral("WL")}, nullptr, false);
    return node;
}

struct Entry
{
    const char* name;
    // Takes the column count because the interpolation range depends on it; the other factories
    // ignore it. The caller owns the returned command.
    std::function<NodeCommandPretreat*(arma::uword cols)> command;
};

} // namespace

int main(int argc, char* argv[])
{
    VLT::keepWorkingMemory(); // as the program does at start
    QCoreApplication app(argc, argv);
    const arma::uword rows = argc > 2 ? arma::uword(std::atoi(argv[1])) : 2000;
    const arma::uword cols = argc > 2 ? arma::uword(std::atoi(argv[2])) : 20000;

    const std::vector<Entry> entries = {
        {"Transpose", [](arma::uword) { return new NodeCommandPretreatTranspose; }},
        {"Interpolate (same count)",
         [](arma::uword n) {
             // For 20000 columns the range runs from 1000.5 to 20999.5 in steps of 1, which is
             // again 20000 points.
             auto* c = new NodeCommandPretreatInterpolate;
             // As many points as before, shifted by half a step.
             c->setParm(QStringLiteral("WL"), 1000.5, 1.0, 1000.5 + double(n) - 1.0);
             return c;
         }},
        {"ReduceAverage samples/2",
         [](arma::uword) {
             auto* c = new NodeCommandPretreatReduceAverage;
             c->setParm(NodeCommandPretreatReduceAverage::ReduceSample, 2);
             return c;
         }},
        {"ReduceAverage variables/2", [](arma::uword) { return new NodeCommandPretreatReduceAverage; }},
    };

    const double dataMiB = double(rows * cols) * sizeof(double) / (1024.0 * 1024.0);
    std::printf("%llu x %llu (%.0f MiB)\n", static_cast<unsigned long long>(rows),
                static_cast<unsigned long long>(cols), dataMiB);
    std::printf("%-28s %10s %12s %12s\n", "command", "ms", "extra MiB", "copies");
    int failures = 0;
    for (const Entry& e : entries) {
        // A fresh node per entry, since these commands change the shape of the one they work on.
        auto node = largeNode(rows, cols);
        std::unique_ptr<NodeCommandPretreat> command(e.command(cols));
        // Node and command exist before the reset and the base reading, so only what
        // Apply2Matrix() adds is counted.
        resetPeak();
        const double base = statusMiB("VmRSS:");
        QElapsedTimer timer;
        timer.start();
        const int code = command->Apply2Matrix(node.get(), {}, false, VLT_VeltraneDLL_Control_Data());
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        const double extra = statusMiB("VmHWM:") - base;
        // The 0.05 is slack for small allocations beside the matrices: with 305 MiB of data the
        // limit is about 931 MiB. The two seconds are fixed and don't scale with the sizes given
        // on the command line.
        const bool within = code == 0 && ms < 2000.0 && extra / dataMiB <= 3.0 + 0.05;
        // A failed call is named as such even if it also missed a target.
        std::printf("%-28s %10.0f %12.0f %12.2f%s\n", e.name, ms, extra, extra / dataMiB,
                    within ? "" : (code != 0 ? "  (failed)" : "  (over target)"));
        std::fflush(stdout);
        if (!within)
            ++failures;
    }
    // Unlike a plain timing run, a missed time or memory target also gives exit code 1.
    return failures == 0 ? 0 : 1;
}
