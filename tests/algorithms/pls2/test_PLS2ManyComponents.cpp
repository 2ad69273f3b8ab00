// PLS2 and PLS2-DA with as many components as the model dialogs accept (the
// fewest training samples of a fold less one): on random X the PLS sequence
// has exhausted X'Y long before, so the later components carry rounding
// only, and on rank-deficient X the later ones are rounding on both sides.
// Whatever route the run takes (fold cross-products, the leave-one-out
// basis, the samples' Gram matrix, each fold's rows), its result code is the
// plain route's (NIPALS on every fold's training rows, predicting its
// left-out rows) and its predictions of every component count agree with
// that route's within the route's own conditioning; so does its model on
// all samples with NIPALS's on all rows.
#include "../core/FoldEngineCases.h"
#include "Pls2TestData.h"

#include "core/VeltraneDLL.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DACrossValidation.h"
#include "pls2/PLS2DAFit.h"
#include "pls2/PLS2Fit.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <string>
#include <vector>

namespace CP = VLT::CDataPretreat;
using foldengine::EngineSwitch;

namespace {

// Existing bound of the fold engines' predictions against NIPALS on the
// fold's rows, for well-conditioned components.
constexpr double kFoldBound = 1e-9;

arma::Col<unsigned int> contiguous(arma::uword n, unsigned int K)
{
    arma::Col<unsigned int> f(n);
    for (arma::uword i = 0; i < n; ++i)
        f(i) = static_cast<unsigned int>(i * K / n);
    return f;
}

arma::Col<unsigned int> eachAlone(arma::uword n) { return arma::regspace<arma::Col<unsigned int>>(0, n - 1); }

// Class labels 1..G by quantiles of a noisy projection of X.
arma::mat classes(const arma::mat& X, unsigned int G, arma::uword seed)
{
    arma::arma_rng::set_seed(seed);
    const arma::uword n = X.n_rows;
    const arma::vec projection = X * arma::randn(X.n_cols);
    const arma::vec s = projection + 0.5 * arma::stddev(projection) * arma::randn(n);
    const arma::uvec order = arma::sort_index(s);
    arma::mat labels(n, 1);
    for (arma::uword r = 0; r < n; ++r)
        labels(order(r)) = 1.0 + static_cast<double>(r * G / n);
    return labels;
}

arma::mat randomX(arma::uword n, arma::uword p, arma::uword seed, arma::uword rank = 0)
{
    arma::arma_rng::set_seed(seed);
    return rank ? arma::mat(arma::randn(n, rank) * arma::randn(rank, p)) : arma::mat(arma::randn(n, p));
}

struct FoldRun
{
    VLT::Result code = VLT::Failed;
    arma::cube pred;   // n x m x A: predictions (of the left-out samples, in a cross-validation)
    arma::vec bound;   // A: relative bound of the predictions with a components
};

// What the predictions of a fold's first a components may carry of
// rounding. Its components are known to the existing bound while their
// scores stand well above the rounding of the fold's cross-products, and to
// (n + p) eps trace / t't below that (X exhausted, the last digits of a
// rank-deficient X); the inverse of the upper triangle of P'W (W* = W_a
// times it) multiplies either by its condition. Components of rounding
// only make the bound say nothing, but a number must still be a number.
// A component past the end of X (zero scores) adds nothing to the
// predictions: they keep the bound of the components before it.
template <typename Record>
void foldBound(const Record& m, arma::vec& bound)
{
    const double nk = static_cast<double>(m.xScores.n_rows), p = static_cast<double>(m.xLoadings.n_cols);
    const double trace = m.xTotalResiduals(0) * nk * p;
    const arma::rowvec tt = arma::sum(arma::square(m.xScores), 0);
    const arma::mat PW = arma::trimatu(arma::mat(m.xLoadings * m.LoadingWeights.t()));
    if (bound.is_empty())
        bound.zeros(PW.n_rows);
    double rounding = kFoldBound, last = kFoldBound;
    for (arma::uword a = 0; a < PW.n_rows; ++a) {
        if (tt(a) == 0.0 && a > 0) {
            bound(a) = std::max(bound(a), last);
            continue;
        }
        rounding = std::max(rounding, (nk + p) * std::numeric_limits<double>::epsilon() * trace / tt(a));
        last = rounding * arma::cond(arma::mat(PW.submat(0, 0, a, a)));
        bound(a) = std::max(bound(a), last);
    }
}

// One 0/1 column per class label, in ascending order.
arma::mat indicators(const arma::mat& labels)
{
    const arma::vec codes = arma::unique(arma::vec(labels.col(0)));
    arma::mat D(labels.n_rows, codes.n_elem, arma::fill::zeros);
    for (arma::uword i = 0; i < labels.n_rows; ++i)
        D(i, arma::as_scalar(arma::find(codes == labels(i, 0), 1))) = 1.0;
    return D;
}

// The plain route: each fold's own fit (NIPALS on its training rows, no
// cross-product forms), predicting its left-out rows in the caller's units.
// A PLS2-DA fold fits its rows of the class indicators of all samples.
FoldRun perFold(const arma::mat& X, const arma::mat& Y, bool da, const arma::Col<unsigned int>& folds, int A,
                CP::ScaleMethod scale)
{
    EngineSwitch plain(false);
    FoldRun out;
    const arma::rowvec xw = arma::ones<arma::rowvec>(X.n_cols);
    const arma::mat responses = da ? indicators(Y) : Y;
    for (const unsigned int label : arma::Col<unsigned int>(arma::unique(folds))) {
        const arma::uvec train = arma::find(folds != label), test = arma::find(folds == label);
        const arma::mat Xt = X.rows(train), Yt = responses.rows(train), Xv = X.rows(test);
        arma::cube coef;
        VLT::Result r = VLT::Failed;
        if (da) {
            VLT::PLS2::PLS2_LDA_NoCV m;
            r = VLT::PLS2::plslda(Xt, Yt, xw, m, A, CP::Center_Mean, scale, 0, VLT::PLS2::PLS_NIPALS);
            coef = m.regcoef_lda_origin;
            if (r == VLT::Success)
                foldBound(m, out.bound);
        } else {
            VLT::PLS2::PLS2_NoCV m;
            r = VLT::PLS2::pls(Xt, Yt, xw, arma::ones<arma::rowvec>(Y.n_cols), m, A, CP::Center_Mean, scale,
                               VLT::PLS2::PLS_NIPALS);
            coef = m.regcoef_original_all;
            if (r == VLT::Success)
                foldBound(m, out.bound);
        }
        if (r != VLT::Success) {
            out.code = r;
            return out;
        }
        if (out.pred.is_empty())
            out.pred.zeros(X.n_rows, coef.n_rows, coef.n_slices);
        for (arma::uword a = 0; a < coef.n_slices; ++a)
            out.pred.slice(a).rows(test) = arma::join_rows(Xv, arma::ones(Xv.n_rows)) * coef.slice(a).t();
    }
    out.code = VLT::Success;
    return out;
}

// The plain fit on all samples: its fitted responses and their bound.
FoldRun plainFit(const arma::mat& X, const arma::mat& Y, bool da, int A, CP::ScaleMethod scale)
{
    EngineSwitch plain(false);
    FoldRun out;
    const arma::rowvec xw = arma::ones<arma::rowvec>(X.n_cols);
    if (da) {
        VLT::PLS2::PLS2_LDA_NoCV m;
        out.code = VLT::PLS2::plslda(X, Y, xw, m, A, CP::Center_Mean, scale, 0, VLT::PLS2::PLS_NIPALS);
        if (out.code == VLT::Success)
            foldBound(m, out.bound);
        out.pred = m.YPredicted;
    } else {
        VLT::PLS2::PLS2_NoCV m;
        out.code = VLT::PLS2::pls(X, Y, xw, arma::ones<arma::rowvec>(Y.n_cols), m, A, CP::Center_Mean, scale,
                                  VLT::PLS2::PLS_NIPALS);
        if (out.code == VLT::Success)
            foldBound(m, out.bound);
        out.pred = m.YPredicted;
    }
    return out;
}

// The cross-validated run with every faster route the data allow; fitted
// receives the fitted responses of its model on all samples.
FoldRun crossValidated(const arma::mat& X, const arma::mat& Y, bool da, const arma::Col<unsigned int>& folds, int A,
                       CP::ScaleMethod scale, FoldRun* fitted = nullptr)
{
    EngineSwitch fast(true);
    VLT_VeltraneDLL_Control_Data control;
    FoldRun out;
    const arma::rowvec xw = arma::ones<arma::rowvec>(X.n_cols);
    arma::cube calibration;
    if (da) {
        VLT::PLS2::PLS2_LDA m;
        out.code = VLT::PLS2::plslda(X, Y, xw, m, A, VLT::CV_Custom, VLT::CV_Y_Original, 0, 1, folds,
                                     CP::Center_Mean, scale, 0, VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr);
        out.pred = m.YPredictedValidation;
        calibration = m.YPredicted;
    } else {
        VLT::PLS2::PLS2_Model m;
        out.code = VLT::PLS2::pls(X, Y, xw, arma::ones<arma::rowvec>(Y.n_cols), m, A, VLT::CV_Custom,
                                  VLT::CV_Y_Original, 0, 1, folds, CP::Center_Mean, scale, VLT::PLS2::PLS_NIPALS,
                                  control, nullptr, nullptr);
        out.pred = m.YPredictedValidation;
        calibration = m.YPredicted;
    }
    if (fitted) {
        fitted->code = out.code;
        fitted->pred = std::move(calibration);
    }
    return out;
}

// Slice by slice, relative to the slice's largest prediction, within the
// per-fold route's bound.
::testing::AssertionResult withinBound(const FoldRun& fast, const FoldRun& plain)
{
    if (arma::size(fast.pred) != arma::size(plain.pred))
        return ::testing::AssertionFailure() << "shape " << arma::size(fast.pred) << " against "
                                             << arma::size(plain.pred);
    for (arma::uword a = 0; a < plain.pred.n_slices; ++a) {
        const arma::mat& e = plain.pred.slice(a);
        const double scale = arma::abs(e).max(), err = arma::abs(fast.pred.slice(a) - e).max();
        if (!(err <= plain.bound(a) * scale))
            return ::testing::AssertionFailure() << a + 1 << " components: error " << err << " against scale "
                                                 << scale << ", bound " << plain.bound(a);
    }
    return ::testing::AssertionSuccess();
}

struct Table
{
    std::string name;
    arma::mat X, Y;
    bool da;
    arma::Col<unsigned int> folds;
    CP::ScaleMethod scale;
    std::vector<int> counts;   // the last: the largest the dialogs accept
};

// Largest component count of the model dialogs: the fewest training samples
// of a fold less one.
int dialogLargest(const arma::Col<unsigned int>& folds)
{
    arma::uword largest = 0;
    for (const unsigned int label : arma::Col<unsigned int>(arma::unique(folds)))
        largest = std::max<arma::uword>(largest, arma::accu(folds == label));
    return static_cast<int>(folds.n_elem - largest - 1);
}

std::vector<Table> tables()
{
    std::vector<Table> out;
    const auto add = [&](const std::string& name, arma::mat X, arma::mat Y, bool da, arma::Col<unsigned int> f,
                         CP::ScaleMethod s, std::vector<int> counts) {
        counts.push_back(dialogLargest(f));
        out.push_back({name, std::move(X), std::move(Y), da, std::move(f), s, std::move(counts)});
    };
    {
        // Tall, 10 folds: the folds' cross-products.
        const arma::mat X = randomX(200, 60, 11);
        arma::arma_rng::set_seed(12);
        add("tall random X, one response, 10 folds", X, arma::randn(200, 1), false, contiguous(200, 10),
            CP::Scale_None, {10, 40});
        add("tall random X, three responses, 10 folds, autoscaled", X, arma::randn(200, 3), false,
            contiguous(200, 10), CP::Scale_Std, {10});
        // Three noise responses exhaust X'Y some way before X: the last
        // components with a fit cross the floors of the whole X and Y from
        // pass to pass, which the folds hand to their rows.
        const arma::mat Xw = randomX(500, 100, 31);
        arma::arma_rng::set_seed(32);
        add("tall random X, three responses, 10 folds", Xw, arma::randn(500, 3), false, contiguous(500, 10),
            CP::Scale_None, {});
        add("tall random X, two classes, 10 folds, autoscaled", X, classes(X, 2, 10), true, contiguous(200, 10),
            CP::Scale_Std, {10, 40});
        // Tall, leave-one-out: the eigenvector basis.
        const arma::mat R = randomX(60, 30, 13, 5);
        add("tall rank 5, three classes, leave-one-out", R, classes(R, 3, 14), true, eachAlone(60), CP::Scale_None,
            {5, 20});
        // Scaled leave-one-out folds are down-dated in the variables' space.
        add("tall rank 5, two classes, leave-one-out, autoscaled", R, classes(R, 2, 15), true, eachAlone(60),
            CP::Scale_Std, {5});
    }
    {
        // Wide: the leave-one-out basis, the samples' Gram matrix and, scaled,
        // each fold's rows.
        const arma::mat X = randomX(40, 120, 16);
        add("wide random X, three classes, leave-one-out", X, classes(X, 3, 18), true, eachAlone(40),
            CP::Scale_None, {10, 30});
        const arma::mat W = randomX(60, 240, 19);
        arma::arma_rng::set_seed(20);
        add("wide random X, one response, 10 folds", W, arma::randn(60, 1), false, contiguous(60, 10),
            CP::Scale_None, {10, 40});
        add("wide random X, one response, 10 folds, autoscaled", W, arma::randn(60, 1), false, contiguous(60, 10),
            CP::Scale_Std, {10});
        const arma::mat R = randomX(40, 120, 21, 8);
        add("wide rank 8, three classes, leave-one-out", R, classes(R, 3, 22), true, eachAlone(40), CP::Scale_None,
            {8, 20});
        add("wide rank 8, two classes, 5 folds", R, classes(R, 2, 23), true, contiguous(40, 5), CP::Scale_None, {8});
    }
    {
        // One column that is not zero: past the first component X is spent,
        // exactly or to its last digits as the kernel rounds, and every
        // route must say the same of it.
        const auto vanishing = [](arma::uword n, arma::uword p, arma::uword seed) {
            arma::arma_rng::set_seed(seed);
            arma::mat X(n, p, arma::fill::zeros);
            X.col(0) = arma::randn(n);
            return X;
        };
        const arma::mat T = vanishing(60, 6, 24), W = vanishing(40, 120, 25);
        arma::arma_rng::set_seed(26);
        const arma::mat Y = arma::randn(60, 3);
        add("columns 1..5 zero, three responses, 6 folds", T, Y, false, contiguous(60, 6), CP::Scale_None, {2});
        add("columns 1..5 zero, three classes, 6 folds", T, classes(T, 3, 27), true, contiguous(60, 6),
            CP::Scale_None, {2});
        add("columns 1..5 zero, three responses, 6 folds, autoscaled", T, Y, false, contiguous(60, 6), CP::Scale_Std,
            {2});
        add("columns 1..5 zero, three classes, leave-one-out", T, classes(T, 3, 28), true, eachAlone(60),
            CP::Scale_None, {2});
        add("wide, columns 1.. zero, two responses, 5 folds", W, arma::mat(Y.rows(0, 39).eval().cols(0, 1)), false,
            contiguous(40, 5), CP::Scale_None, {2});
    }
    return out;
}

} // namespace

TEST(PLS2ManyComponents, CrossValidationFollowsThePerFoldFitsAtEveryComponentCount)
{
    for (const Table& t : tables()) {
        for (const int A : t.counts) {
            SCOPED_TRACE(t.name + ", " + std::to_string(A) + " components");
            const FoldRun plain = perFold(t.X, t.Y, t.da, t.folds, A, t.scale);
            const FoldRun plainAll = plainFit(t.X, t.Y, t.da, A, t.scale);
            FoldRun fastAll;
            const FoldRun fast = crossValidated(t.X, t.Y, t.da, t.folds, A, t.scale, &fastAll);
            EXPECT_EQ(plain.code, VLT::Success);
            EXPECT_EQ(fast.code, plain.code);
            if (fast.code == VLT::Success && plain.code == VLT::Success) {
                EXPECT_TRUE(withinBound(fast, plain));
                // and its model on all samples follows the plain fit
                EXPECT_TRUE(withinBound(fastAll, plainAll));
            }
        }
    }
}

// Where a fold's own fit fails, the run fails with it (-1), whatever route
// its folds take: a component that vanishes exactly (the first response of
// the residual all zero, from which NIPALS starts every component), and a
// fold whose first response is constant on its training rows, which its
// fit refuses before any work.
TEST(PLS2ManyComponents, AFoldWhoseFitFailsFailsTheRunOnEveryRoute)
{
    // Five copies of the columns of an 8 x 8 Hadamard matrix but its first:
    // every fold of whole copies has exactly orthogonal, exactly centred
    // columns, so the first component fits x_1 exactly and leaves a first
    // response of exact zeros.
    const arma::mat H2 = {{1.0, 1.0}, {1.0, -1.0}};
    const arma::mat H8 = arma::kron(H2, arma::kron(H2, H2));
    const arma::mat tall = arma::repmat(arma::mat(H8.cols(1, 7)), 5, 1);
    const arma::mat wide = arma::join_rows(tall, arma::zeros(40, 100));
    arma::Col<unsigned int> copies(40);
    for (arma::uword i = 0; i < 40; ++i)
        copies(i) = static_cast<unsigned int>(i / 8);
    const arma::mat exactY = arma::join_rows(tall.col(0), tall.col(1));
    // Class 1 where x_1 = 1; its centred indicator is x_1 / 2.
    arma::mat exactClasses(40, 1);
    for (arma::uword i = 0; i < 40; ++i)
        exactClasses(i) = tall(i, 0) > 0.0 ? 1.0 : tall(i, 1) > 0.0 ? 2.0 : 3.0;

    // The first response only on the samples of the last fold.
    const arma::mat X = randomX(120, 20, 31), W = randomX(40, 120, 32);
    const auto onlyInLastFold = [](const arma::mat& Xs, const arma::Col<unsigned int>& folds, bool da) {
        const arma::uvec last = arma::find(folds == folds.max());
        arma::arma_rng::set_seed(33);
        arma::mat Y = da ? arma::mat(classes(Xs, 3, 34) + 1.0) : arma::mat(arma::randn(Xs.n_rows, 3));
        if (da) {
            Y.elem(last).fill(1.0);
        } else {
            Y.col(0).zeros();
            Y.submat(last, arma::uvec{0}) = arma::randn(last.n_elem) + 2.0;
        }
        return Y;
    };
    struct Row
    {
        Table t;
        VLT::Result foldFit;   // what each fold's own fit says
    };
    const std::vector<Row> rows = {
        {{"PLS2, a component vanishes, tall", tall, exactY, false, copies, CP::Scale_None, {}}, VLT::Failed},
        {{"PLS2-DA, a component vanishes, tall", tall, exactClasses, true, copies, CP::Scale_None, {}}, VLT::Failed},
        {{"PLS2, a component vanishes, wide", wide, exactY, false, copies, CP::Scale_None, {}}, VLT::Failed},
        {{"PLS2-DA, a component vanishes, wide", wide, exactClasses, true, copies, CP::Scale_None, {}}, VLT::Failed},
        {{"PLS2, constant first response, tall, 6 folds", X, onlyInLastFold(X, contiguous(120, 6), false), false,
         contiguous(120, 6), CP::Scale_None, {}}, VLT::BadInput},
        {{"PLS2-DA, no first class, tall, 6 folds, autoscaled", X, onlyInLastFold(X, contiguous(120, 6), true), true,
         contiguous(120, 6), CP::Scale_Std, {}}, VLT::BadInput},
        {{"PLS2-DA, no first class, tall, leave-one-out", X, onlyInLastFold(X, eachAlone(120), true), true,
         eachAlone(120), CP::Scale_None, {}}, VLT::BadInput},
        {{"PLS2-DA, no first class, wide, 5 folds", W, onlyInLastFold(W, contiguous(40, 5), true), true,
         contiguous(40, 5), CP::Scale_None, {}}, VLT::BadInput},
        {{"PLS2, constant first response, wide, leave-one-out", W, onlyInLastFold(W, eachAlone(40), false), false,
         eachAlone(40), CP::Scale_None, {}}, VLT::BadInput},
    };
    for (const Row& r : rows) {
        const Table& t = r.t;
        SCOPED_TRACE(t.name);
        const int A = 3;
        EXPECT_EQ(perFold(t.X, t.Y, t.da, t.folds, A, t.scale).code, r.foldFit);
        EXPECT_EQ(crossValidated(t.X, t.Y, t.da, t.folds, A, t.scale).code, VLT::Failed);
    }
}

// The fit on all samples, NIPALS on the rows or on the cross-products: its
// first components (scores and fitted responses) are what a fit of those
// components alone gives, however many more it takes (beyond the
// exhaustion of X'Y, or the rank).
TEST(PLS2ManyComponents, AFitKeepsItsFirstComponentsWhateverItsCount)
{
    struct Row
    {
        std::string name;
        arma::mat X, Y;
        bool da;
    };
    const arma::mat tall = randomX(300, 100, 41), wide = randomX(90, 400, 42), low = randomX(200, 60, 43, 8);
    arma::arma_rng::set_seed(44);
    const std::vector<Row> rows = {
        {"tall random X, one response", tall, arma::randn(300, 1), false},
        {"tall random X, three classes", tall, classes(tall, 3, 45), true},
        {"wide random X, two responses", wide, arma::randn(90, 2), false},
        {"tall rank 8, three classes", low, classes(low, 3, 46), true},
    };
    const arma::uword first = 5;
    // The fitted responses and the scores of the first components, and the
    // bound of the fit with those alone.
    const auto fit = [&](const Row& r, int count, FoldRun& fitted, FoldRun& scores) {
        arma::cube coef;
        arma::mat T;
        const arma::rowvec xw = arma::ones<arma::rowvec>(r.X.n_cols);
        if (r.da) {
            VLT::PLS2::PLS2_LDA_NoCV m;
            fitted.code = VLT::PLS2::plslda(r.X, r.Y, xw, m, count, CP::Center_Mean, CP::Scale_None, 0,
                                            VLT::PLS2::PLS_NIPALS);
            if (fitted.code == VLT::Success)
                foldBound(m, fitted.bound);
            coef = m.regcoef_lda_origin;
            T = m.xScores;
        } else {
            VLT::PLS2::PLS2_NoCV m;
            fitted.code = VLT::PLS2::pls(r.X, r.Y, xw, arma::ones<arma::rowvec>(r.Y.n_cols), m, count,
                                         CP::Center_Mean, CP::Scale_None, VLT::PLS2::PLS_NIPALS);
            if (fitted.code == VLT::Success)
                foldBound(m, fitted.bound);
            coef = m.regcoef_original_all;
            T = m.xScores;
        }
        if (fitted.code != VLT::Success)
            return;
        fitted.pred.set_size(r.X.n_rows, coef.n_rows, first);
        scores.pred.set_size(r.X.n_rows, 1, first);
        for (arma::uword a = 0; a < first; ++a) {
            fitted.pred.slice(a) = arma::join_rows(r.X, arma::ones(r.X.n_rows)) * coef.slice(a).t();
            scores.pred.slice(a) = T.col(a);
        }
        scores.bound = fitted.bound;
    };
    for (const Row& r : rows) {
        const int A = static_cast<int>(std::min(r.X.n_rows, r.X.n_cols)) - 1;
        for (const bool engine : {true, false}) {
            SCOPED_TRACE(r.name + (engine ? ", cross-products" : ", rows") + ", " + std::to_string(A) + " components");
            EngineSwitch route(engine);
            FoldRun fewFitted, fewScores, manyFitted, manyScores;
            fit(r, static_cast<int>(first), fewFitted, fewScores);
            fit(r, A, manyFitted, manyScores);
            ASSERT_EQ(fewFitted.code, VLT::Success);
            ASSERT_EQ(manyFitted.code, VLT::Success);
            EXPECT_TRUE(withinBound(manyFitted, fewFitted));
            EXPECT_TRUE(withinBound(manyScores, fewScores));
        }
    }
}

// Leave-one-out folds that the eigenvector basis hands to their rows (here
// every fold past the rank of its X) keep the residual tables of the folds
// beside them: per variable and per sample, and the residual matrices
// where they are kept, as the run without the faster routes gives them.
TEST(PLS2ManyComponents, FoldsHandedToTheirRowsKeepTheRunsResidualTables)
{
    const arma::mat X = randomX(40, 120, 51, 8);
    const arma::mat labels = classes(X, 3, 52);
    const int A = 12;
    for (const bool keepX : {false, true}) {
        SCOPED_TRACE(keepX ? "residual matrices kept" : "residual sums");
        pls2test::SwitchGuard keep(gCalculate_x_residual, keepX);
        VLT::PLS2::PLS2_LDA runs[2];
        for (const bool engine : {true, false}) {
            EngineSwitch route(engine);
            VLT_VeltraneDLL_Control_Data control;
            ASSERT_EQ(VLT::PLS2::plslda(X, labels, arma::ones<arma::rowvec>(X.n_cols), runs[engine ? 0 : 1], A,
                                        VLT::CV_Custom, VLT::CV_Y_Original, 0, 1, eachAlone(40), CP::Center_Mean,
                                        CP::Scale_None, 0, VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr),
                      VLT::Success);
        }
        const VLT::PLS2::PLS2_LDA &fast = runs[0], &plain = runs[1];
        // Past the rank both hold rounding of X's scale: the tables are
        // compared on that scale, the T2 of the components of the rank alone.
        const auto onScale = [](const arma::mat& a, const arma::mat& e, double scale) -> ::testing::AssertionResult {
            const double err = arma::abs(a - e).max();
            if (!(err <= kFoldBound * scale))
                return ::testing::AssertionFailure() << "max error " << err << " against scale " << scale;
            return ::testing::AssertionSuccess();
        };
        const double var = arma::abs(plain.xVariableResidualsValidation.row(0)).max();
        const double sample = arma::abs(plain.xSampleResidualsValidation.col(0)).max();
        EXPECT_TRUE(onScale(fast.xVariableResidualsValidation, plain.xVariableResidualsValidation, var));
        EXPECT_TRUE(onScale(fast.xSampleResidualsValidation, plain.xSampleResidualsValidation, sample));
        EXPECT_TRUE(foldengine::close(arma::mat(fast.HotellingT2Validation.cols(0, 7)),
                                      arma::mat(plain.HotellingT2Validation.cols(0, 7)), kFoldBound));
        ASSERT_EQ(fast.xResidualsValidation.n_elem, keepX ? A + 1u : 0u);
        for (arma::uword a = 0; a < fast.xResidualsValidation.n_elem; ++a)
            EXPECT_TRUE(onScale(fast.xResidualsValidation(a), plain.xResidualsValidation(a),
                                arma::abs(plain.xResidualsValidation(0)).max()))
                << a << " components";
    }
}
