#pragma once
// The table of the OPLS component sweeps: random tables (their orthogonal
// sequence ends early, later components carry rounding) and rank-deficient
// ones, tall and wide, centred and autoscaled, contiguous folds and
// leave-one-out, a table with one non-zero column (no orthogonal component
// at all), and folds whose training responses do not vary. Each family runs
// every case over every component count its model dialog accepts and is
// compared with the per-fold route.

#include "OplsPerFoldRoute.h"

#include "core/CVIndex.h"
#include "pretreat/CenterScale.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace oplstest {

// OneColumn: columns 1.. exactly zero.
enum class Shape { Random, Rank8, OneColumn };

struct SweepCase
{
    const char* name;
    arma::uword n, p;
    Shape shape;
    arma::uword folds;   // contiguous folds; 0: leave-one-out
    VLT::CDataPretreat::ScaleMethod scale;
    bool constantFold;   // every response outside the first fold equal
    // >= 0: the response (and the class codes) 2 in that fold, 1 elsewhere:
    // the fold's training samples hold one value, one class.
    int secondClassFold = -1;
};

struct SweepData
{
    arma::mat X;
    arma::vec y;         // noise
    arma::vec classes;   // +-1, the sign of a noisy projection
    arma::Col<unsigned int> index;
    int folds = 0;
};

inline SweepData makeSweepData(const SweepCase& c, int seed)
{
    arma::arma_rng::set_seed(seed);
    SweepData d;
    // One draw a statement: the order in which the operands of one
    // expression are evaluated is the compiler's, and so would be the data.
    if (c.shape == Shape::Rank8) {
        const arma::mat scores = arma::randn(c.n, 8);
        const arma::mat loadings = arma::randn(8, c.p);
        d.X = scores * loadings;
    } else if (c.shape == Shape::OneColumn) {
        d.X.zeros(c.n, c.p);
        d.X.col(0) = arma::randn(c.n);
    } else {
        d.X = arma::randn(c.n, c.p);
    }
    d.y = arma::randn(c.n);
    const arma::vec b = arma::randn(c.p);
    const arma::vec noise = arma::randn(c.n);
    const arma::vec s = d.X * b;
    d.classes = arma::sign(s + arma::stddev(s) * noise);
    d.classes.replace(0.0, 1.0);
    d.folds = static_cast<int>(c.folds == 0 ? c.n : c.folds);
    if (c.folds == 0)
        VLT::Gfun::makeCVindex(VLT::CV_LeaveOneOut, d.folds, 1, static_cast<int>(c.n), d.index);
    else
        VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, d.folds, 1, static_cast<int>(c.n), d.index);
    if (c.constantFold) {
        const arma::uvec first = arma::find(d.index == d.index.min());
        const arma::vec y = d.y.elem(first), classes = d.classes.elem(first);
        d.y.fill(1.0);
        d.classes.fill(1.0);
        d.y.elem(first) = y;
        d.classes.elem(first) = classes;
        d.classes(first(0)) = -1.0;
    }
    if (c.secondClassFold >= 0) {
        const arma::Col<unsigned int> labels = arma::unique(d.index);
        d.y.ones(c.n);
        d.y.elem(arma::find(d.index == labels(static_cast<arma::uword>(c.secondClassFold)))).fill(2.0);
        d.classes = d.y;
    }
    return d;
}

namespace CP = VLT::CDataPretreat;

inline const std::vector<SweepCase>& sweepCases()
{
    static const std::vector<SweepCase> cases = {
        {"tall, random, 10 folds", 120, 20, Shape::Random, 10, CP::Scale_None, false},
        {"tall, random, 10 folds, autoscaled", 120, 20, Shape::Random, 10, CP::Scale_Std, false},
        {"tall, random, leave-one-out", 40, 12, Shape::Random, 0, CP::Scale_None, false},
        {"tall, random, leave-one-out, autoscaled", 40, 12, Shape::Random, 0, CP::Scale_Std, false},
        {"wide, random, leave-one-out", 20, 120, Shape::Random, 0, CP::Scale_None, false},
        {"wide, random, 4 folds, autoscaled", 20, 120, Shape::Random, 4, CP::Scale_Std, false},
        {"rank 8, 10 folds", 60, 30, Shape::Rank8, 10, CP::Scale_None, false},
        {"rank 8, leave-one-out", 40, 30, Shape::Rank8, 0, CP::Scale_None, false},
        {"rank 8, 10 folds, autoscaled", 60, 30, Shape::Rank8, 10, CP::Scale_Std, false},
        {"wide, rank 8, leave-one-out", 30, 100, Shape::Rank8, 0, CP::Scale_None, false},
        {"a fold's training responses all equal, 10 folds", 60, 12, Shape::Random, 10, CP::Scale_None, true},
        {"a fold's training responses all equal, leave-one-out", 30, 12, Shape::Random, 0, CP::Scale_None, true},
        {"the second class in one fold only, 10 folds", 200, 20, Shape::Random, 10, CP::Scale_None, false, 2},
        {"the second class in one sample only, leave-one-out", 200, 20, Shape::Random, 0, CP::Scale_None, false, 7},
        {"one column, the rest zero, 6 folds", 60, 6, Shape::OneColumn, 6, CP::Scale_None, false},
        {"one column, the rest zero, 6 folds, autoscaled", 60, 6, Shape::OneColumn, 6, CP::Scale_Std, false},
        {"one column, the rest zero, leave-one-out", 60, 6, Shape::OneColumn, 0, CP::Scale_None, false},
        {"wide, one column, the rest zero, 6 folds", 12, 14, Shape::OneColumn, 6, CP::Scale_None, false},
    };
    return cases;
}

// Every component count the model dialogs accept for the case, as (asked,
// fitted) pairs: 1 .. min(n_k - 1, p - 1) and the dialog's top, the
// smallest training set less one.
inline std::vector<std::pair<arma::uword, arma::uword>> componentCounts(const SweepCase& c)
{
    const arma::uword largestFold = c.folds == 0 ? 1 : (c.n + c.folds - 1) / c.folds;
    const arma::uword dialogTop = c.n - largestFold - 1, Amax = std::min(dialogTop, c.p - 1);
    std::vector<std::pair<arma::uword, arma::uword>> out;
    for (arma::uword a = 1; a <= Amax; ++a)
        out.emplace_back(a, a);
    if (dialogTop > Amax)
        out.emplace_back(dialogTop, Amax);
    return out;
}

// The first stages compared: later orthogonal weights carry more of the
// filter's rounding than digits, on either route.
constexpr arma::uword FirstStages = 3;

// run(data, case, response, components asked, left-out predictions
// n x (A + 1) out) gives the cross-validation's code; the response is the
// data's y, or its class codes with `classes`. Same code as the per-fold
// route, and the first stages' predictions within its tolerance.
template <typename Run>
void sweep(const char* family, bool classes, const Run& run)
{
    // Two threads: the folds still run side by side, and tables this small
    // gain nothing from more.
    ThreadCap cap(gOpenMP_core_num, 2);
    int seed = 520;
    for (const SweepCase& c : sweepCases()) {
        const SweepData d = makeSweepData(c, ++seed);
        const arma::vec& y = classes ? d.classes : d.y;
        const auto counts = componentCounts(c);
        const PerFoldRoute route(d.X, y, d.index, c.scale, counts.back().second, FirstStages);
        for (const auto& [ncomp, A] : counts) {
            const std::string where =
                std::string(family) + ", " + c.name + ", " + std::to_string(ncomp) + " components";
            const PerFold ref = route.at(A);
            arma::mat pred;
            const VLT::Result r = run(d, c, y, static_cast<int>(ncomp), pred);
            const VLT::Result expected = ref.ok ? VLT::Success : VLT::Failed;
            EXPECT_EQ(r, expected) << where;
            if (r != expected || r != VLT::Success)
                continue;
            ASSERT_EQ(pred.n_cols, ref.components + 1) << where;
            const arma::uword m = std::min(ref.components, FirstStages);
            const arma::mat diff = arma::abs(pred.head_cols(m + 1) - ref.pred.head_cols(m + 1));
            const arma::uvec over = arma::find(diff > ref.tol.head_cols(m + 1));
            EXPECT_TRUE(over.is_empty()) << where << ": " << over.n_elem << " predictions off, largest "
                                         << diff.max() << " against " << ref.tol.head_cols(m + 1).min();
        }
    }
}

} // namespace oplstest
