// PLS1 and PLS-DA without centring on tables far from zero: cross-products
// of such a table (the Gram matrix of its rows, the down-dated X'X, the
// eigenvector basis of the uncentred one) round its spread's part by eps
// times the square of the offset over the spread, products with its rows by
// eps times their ratio only. The fold models follow the rows.

#include "../core/FoldEngineCases.h"
#include "SpentTables.h"

#include "core/CVIndex.h"
#include "core/VeltraneDLL.h"
#include "pls/PLS1CVCurve.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLSDAFit.h"
#include "pls/FoldCrossProducts.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace CP = VLT::CDataPretreat;
using foldengine::EngineSwitch;

namespace {

const VLT_VeltraneDLL_Control_Data kQuiet;

// c (1 + s z_ij d_j), d falling from 1 to 0.05 over the columns, and y of
// the first five columns' draws plus a tenth of noise.
struct Table
{
    arma::mat X;
    arma::vec y;
};

Table table(arma::uword n, arma::uword p, double c, double s)
{
    arma::arma_rng::set_seed(177);
    const arma::mat Z = arma::randn(n, p);
    const arma::vec noise = arma::randn(n);
    const arma::rowvec d = arma::linspace<arma::rowvec>(1.0, 0.05, p);
    arma::mat X = Z.each_row() % d;
    X = c * (1.0 + s * X);
    const arma::vec y = Z.cols(0, 4) * arma::vec{1.0, -0.5, 0.3, 0.2, -0.1} + 0.1 * noise;
    return {X, y};
}

std::string number(double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

enum class Route { CrossValidated, Discriminant, Curve };

// The left-out predictions (n x A) of one run.
arma::mat predictions(Route run, const arma::mat& X, const arma::vec& y, int A, const arma::Col<unsigned int>& folds)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    const int K = static_cast<int>(arma::Col<unsigned int>(arma::unique(folds)).n_elem);
    const arma::rowvec w = arma::ones<arma::rowvec>(p);
    arma::cube pred;
    VLT::Result r = VLT::Failed;
    if (run == Route::Curve) {
        VLT::PLS1::PLS1_CV cv;
        r = VLT::PLS1::plscv(X, arma::mat(y), cv, A, VLT::CV_Custom, VLT::CV_Y_Original, K, 1, folds, w,
                             arma::ones<arma::rowvec>(1), CP::Center_None, CP::Scale_None, VLT::PLS1::PLS_NIPALS,
                             kQuiet, nullptr, nullptr);
        EXPECT_EQ(r, VLT::Success);
        return cv.YPredictedCV;
    }
    if (run == Route::Discriminant) {
        VLT::PLS1::PLS1_LDA m;
        r = VLT::PLS1::plslda(X, arma::mat(y), w, m, A, VLT::CV_Custom, VLT::CV_Y_Original, K, 1, folds,
                              CP::Center_None, CP::Scale_None, 0, VLT::PLS1::PLS_NIPALS, kQuiet, nullptr, nullptr);
        pred = m.YPredictedValidation;
    } else {
        VLT::PLS1::PLS1_Model m;
        r = VLT::PLS1::pls(X, arma::mat(y), w, arma::ones<arma::rowvec>(1), m, A, VLT::CV_Custom,
                           VLT::CV_Y_Original, K, 1, folds, CP::Center_None, CP::Scale_None, VLT::PLS1::PLS_NIPALS,
                           kQuiet, nullptr, nullptr);
        pred = m.YPredictedValidation;
    }
    EXPECT_EQ(r, VLT::Success);
    return arma::reshape(arma::vectorise(pred), n, pred.n_slices);
}

} // namespace

// Uncentred tables c (1 + 1e-4 z d) with c from 1e3 to 1e7, 8 components:
// the left-out predictions of PLS1, PLS-DA and the error curve, 10 folds and
// leave-one-out, tall (150 x 20: the basis of the uncentred cross-product
// for leave-one-out) and wide (60 x 300: the folds' kernels from the Gram
// matrix, and its basis for leave-one-out), are those of NIPALS on each fold's
// rows (the engine switched off), within what double keeps of the problem
// (64 eps p kappa of the response's spread, kappa the condition of the
// uncentred X, as for PLS2). Before, the wide 10 folds left NIPALS by up to
// 0.19 of the spread at 8 components, its leave-one-out by 1.9e-5 and the
// tall leave-one-out by 9e-7, where NIPALS in double stays within 1e-11.
TEST(PLS1FarFromZero, FoldsAgreeWithFoldByFoldNipals)
{
    const int A = 8;
    struct Shape
    {
        arma::uword n, p;
    };
    for (const Shape& shape : {Shape{150, 20}, Shape{60, 300}}) {
        for (const double c : {1e3, 1e5, 1e7}) {
            const Table t = table(shape.n, shape.p, c, 1e-4);
            const arma::uword n = shape.n, p = shape.p;
            ASSERT_TRUE(VLT::detail::FoldCrossProducts::farFromZero(t.X, arma::ones<arma::rowvec>(p),
                                                                    CP::Center_None, CP::Scale_None));
            const double kappa = plstest::fitCondition(t.X);
            for (const bool leaveOneOut : {false, true}) {
                arma::Col<unsigned int> folds;
                if (leaveOneOut)
                    VLT::Gfun::makeCVindex(VLT::CV_LeaveOneOut, static_cast<int>(n), 1, static_cast<int>(n), folds);
                else
                    VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 10, 1, static_cast<int>(n), folds);
                for (const Route run : {Route::CrossValidated, Route::Discriminant, Route::Curve}) {
                    SCOPED_TRACE(std::to_string(n) + " x " + std::to_string(p) + ", offset " + number(c)
                                 + (leaveOneOut ? ", leave-one-out" : ", 10 folds")
                                 + (run == Route::CrossValidated ? ", PLS1"
                                    : run == Route::Discriminant ? ", PLS-DA"
                                                               : ", error curve"));
                    const arma::vec y = run == Route::Discriminant ? arma::vec(arma::sign(t.y)) : t.y;
                    arma::mat fast, plain;
                    {
                        EngineSwitch on(true);
                        fast = predictions(run, t.X, y, A, folds);
                    }
                    {
                        EngineSwitch off(false);
                        plain = predictions(run, t.X, y, A, folds);
                    }
                    ASSERT_EQ(arma::size(fast), arma::size(plain));
                    ASSERT_EQ(plain.n_cols, static_cast<arma::uword>(A));
                    const double spread = plstest::rootMeanSquare(y - arma::mean(y));
                    const double tol = plstest::riseTolerance(p, kappa, spread);
                    for (arma::uword a = 0; a < plain.n_cols; ++a)
                        EXPECT_LE(arma::abs(fast.col(a) - plain.col(a)).max(), tol) << a + 1 << " components";
                }
            }
        }
    }
}

// The rule's own edges: mean centring never, the working copy's verdict that
// of the table it holds, and an offset within (n + p) times the spread is
// no offset to take the rows for.
TEST(PLS1FarFromZero, OffsetOutweighsTheSpreadOnlyUncentred)
{
    const arma::rowvec w = arma::ones<arma::rowvec>(20);
    struct Row
    {
        double c, s;
        CP::CenterMethod centre;
        CP::ScaleMethod scale;
        bool far;
    };
    // The offset's squares over the spread's are p / (s^2 sum_j d_j^2),
    // sum_j d_j^2 about 7: 2.9e8 at s = 1e-4, far beyond (n + p)^2 = 2.9e4,
    // and 1.1e3 at s = 0.05, well within it.
    for (const Row& row : {Row{1e5, 1e-4, CP::Center_None, CP::Scale_None, true},
                           Row{1e5, 1e-4, CP::Center_None, CP::Scale_Std, true},
                           Row{1e5, 1e-4, CP::Center_Mean, CP::Scale_None, false},
                           Row{1e5, 5e-2, CP::Center_None, CP::Scale_None, false},
                           Row{0.0, 1.0, CP::Center_None, CP::Scale_None, false}}) {
        SCOPED_TRACE(number(row.c) + ", spread " + number(row.s) + (row.centre == CP::Center_Mean ? ", centred" : ""));
        Table t = table(150, 20, row.c, row.s);
        if (row.c == 0.0)
            t.X = arma::randn(150, 20);
        EXPECT_EQ(VLT::detail::FoldCrossProducts::farFromZero(t.X, w, row.centre, row.scale), row.far);
        const VLT::detail::FoldCrossProducts folds(t.X, w, row.centre, row.scale, arma::ones<arma::mat>(150, 3));
        EXPECT_EQ(folds.farFromZero(), row.far);
    }
}

namespace {

// The left-out tables of a cross-validation, 1..A components (0..A for the
// residuals): predictions, scores, T2 and leverage (n x A), Q residuals and
// DModX (n x (A + 1)), the per-variable mean squares ((A + 1) x p), their
// total and its explained share ((A + 1) x 1).
struct LeftOutTables
{
    arma::mat pred, scores, t2, leverage, q, dmodx, variable, total, explained;
    arma::field<arma::mat> residuals;   // A + 1 of n x p, where kept
};

const char* const kTableNames[] = {"predictions", "scores", "T2", "leverage", "Q residuals",
                                   "DModX", "variable residuals", "total residual", "explained X"};

std::vector<const arma::mat*> tablesOf(const LeftOutTables& t)
{
    return {&t.pred, &t.scores, &t.t2, &t.leverage, &t.q, &t.dmodx, &t.variable, &t.total, &t.explained};
}

// NIPALS PLS1 on each fold's rows of the uncentred X, the response centred
// on the fold's mean, in the precision Real, and its left-out rows through
// the fold model as the library's tables define them: T2 = sum_b t_b^2 /
// var(calibration scores of b), leverage T2 / n_k + 1 / n_k, Q = e'e,
// DModX the root of Q / p over the root of its sum over the samples. An
// order other than 0 shuffles each fold's rows (a fixed draw of its own):
// the same model, its sums taken in another order.
template <typename Real>
LeftOutTables nipalsFolds(const arma::mat& X, const arma::vec& y, const arma::Col<unsigned int>& labels,
                          arma::uword A, unsigned order = 0)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    const double pd = static_cast<double>(p), nd = static_cast<double>(n);
    LeftOutTables out;
    for (arma::mat* m : {&out.pred, &out.scores, &out.t2, &out.leverage})
        m->zeros(n, A);
    out.q.zeros(n, A + 1);
    out.residuals.set_size(A + 1);
    for (arma::uword a = 0; a <= A; ++a)
        out.residuals(a).zeros(n, p);
    for (const unsigned int label : arma::unique(labels).eval()) {
        arma::uvec train = arma::find(labels != label);
        const arma::uvec test = arma::find(labels == label);
        const arma::uword nk = train.n_elem;
        if (order != 0) {
            std::mt19937 draw(order * 7919u + label);
            for (arma::uword i = nk; i > 1; --i)
                std::swap(train(i - 1), train(draw() % i));
        }
        std::vector<Real> E(nk * p), f(nk), w(p), t(nk), W(p * A), P(p * A), q(A), variance(A);
        Real mean = 0;
        for (arma::uword i = 0; i < nk; ++i)
            mean += static_cast<Real>(y(train(i)));
        mean /= static_cast<Real>(nk);
        for (arma::uword i = 0; i < nk; ++i) {
            f[i] = static_cast<Real>(y(train(i))) - mean;
            for (arma::uword j = 0; j < p; ++j)
                E[j * nk + i] = static_cast<Real>(X(train(i), j));
        }
        for (arma::uword a = 0; a < A; ++a) {
            Real ww = 0;
            for (arma::uword j = 0; j < p; ++j) {
                Real v = 0;
                for (arma::uword i = 0; i < nk; ++i)
                    v += E[j * nk + i] * f[i];
                w[j] = v;
                ww += v * v;
            }
            const Real norm = std::sqrt(ww);
            Real tt = 0, ty = 0, ts = 0;
            for (arma::uword j = 0; j < p; ++j)
                W[a * p + j] = w[j] /= norm;
            for (arma::uword i = 0; i < nk; ++i) {
                Real v = 0;
                for (arma::uword j = 0; j < p; ++j)
                    v += E[j * nk + i] * w[j];
                t[i] = v;
                tt += v * v;
                ty += v * f[i];
                ts += v;
            }
            q[a] = ty / tt;
            // About the scores' mean, in two passes as the plain fit takes
            // it: t't less (1't)^2 / n_k keeps eps of the offset's squares.
            const Real tMean = ts / static_cast<Real>(nk);
            Real about = 0;
            for (arma::uword i = 0; i < nk; ++i)
                about += (t[i] - tMean) * (t[i] - tMean);
            variance[a] = about / static_cast<Real>(nk - 1);
            for (arma::uword j = 0; j < p; ++j) {
                Real v = 0;
                for (arma::uword i = 0; i < nk; ++i)
                    v += E[j * nk + i] * t[i];
                P[a * p + j] = v / tt;
                for (arma::uword i = 0; i < nk; ++i)
                    E[j * nk + i] -= t[i] * P[a * p + j];
            }
            for (arma::uword i = 0; i < nk; ++i)
                f[i] -= t[i] * q[a];
        }
        std::vector<Real> e(p);
        for (const arma::uword i : test) {
            for (arma::uword j = 0; j < p; ++j)
                e[j] = static_cast<Real>(X(i, j));
            Real yhat = mean, t2 = 0;
            for (arma::uword a = 0; a <= A; ++a) {
                if (a > 0) {
                    Real score = 0;
                    for (arma::uword j = 0; j < p; ++j)
                        score += e[j] * W[(a - 1) * p + j];
                    for (arma::uword j = 0; j < p; ++j)
                        e[j] -= score * P[(a - 1) * p + j];
                    yhat += score * q[a - 1];
                    t2 += score * score / variance[a - 1];
                    out.scores(i, a - 1) = static_cast<double>(score);
                    out.pred(i, a - 1) = static_cast<double>(yhat);
                    out.t2(i, a - 1) = static_cast<double>(t2);
                    out.leverage(i, a - 1) = static_cast<double>(t2 / static_cast<Real>(nk))
                                             + static_cast<double>(1.0f / static_cast<float>(nk));
                }
                Real squares = 0;
                for (arma::uword j = 0; j < p; ++j) {
                    squares += e[j] * e[j];
                    out.residuals(a)(i, j) = static_cast<double>(e[j]);
                }
                out.q(i, a) = static_cast<double>(squares);
            }
        }
    }
    out.variable.set_size(A + 1, p);
    out.total.set_size(A + 1, 1);
    out.explained.set_size(A + 1, 1);
    out.dmodx.set_size(n, A + 1);
    for (arma::uword a = 0; a <= A; ++a) {
        out.variable.row(a) = arma::sum(arma::square(out.residuals(a)), 0) / nd;
        out.total(a) = arma::accu(out.variable.row(a)) / pd;
        out.explained(a) = a == 0 ? 0.0 : 100.0 * (out.total(0) - out.total(a)) / out.total(0);
        out.dmodx.col(a) = arma::sqrt(out.q.col(a) / pd) / std::sqrt(arma::accu(out.q.col(a) / pd));
    }
    return out;
}

template <typename Model>
LeftOutTables tablesOfModel(const Model& m, arma::uword n, arma::uword A)
{
    LeftOutTables t;
    t.pred = arma::reshape(arma::vectorise(m.YPredictedValidation), n, A);
    t.scores = m.xScoresValidation;
    t.t2 = m.HotellingT2Validation;
    t.leverage = m.xSampleLeverageValidation;
    t.q = m.xSample_Q_ResidualsValidation;
    t.dmodx = m.xDModXValidation;
    t.variable = m.xVariableResidualsValidation;
    t.total = m.xTotalResidualsValidation;
    t.explained = m.explained_X_TotalVarianceValidation;
    t.residuals = m.xResidualsValidation;
    return t;
}

// The library's left-out tables of PLS1 or PLS-DA without centring.
LeftOutTables libraryTables(bool discriminant, const arma::mat& X, const arma::vec& y, arma::uword A,
                            const arma::Col<unsigned int>& folds, bool keepResiduals)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    const int K = static_cast<int>(arma::Col<unsigned int>(arma::unique(folds)).n_elem);
    const arma::rowvec w = arma::ones<arma::rowvec>(p);
    const bool saved = gCalculate_x_residual.load();
    gCalculate_x_residual = keepResiduals;
    LeftOutTables t;
    VLT::Result r = VLT::Failed;
    if (discriminant) {
        VLT::PLS1::PLS1_LDA m;
        r = VLT::PLS1::plslda(X, arma::mat(y), w, m, static_cast<int>(A), VLT::CV_Custom, VLT::CV_Y_Original, K, 1,
                              folds, CP::Center_None, CP::Scale_None, 0, VLT::PLS1::PLS_NIPALS, kQuiet, nullptr,
                              nullptr);
        if (r == VLT::Success)
            t = tablesOfModel(m, n, A);
    } else {
        VLT::PLS1::PLS1_Model m;
        r = VLT::PLS1::pls(X, arma::mat(y), w, arma::ones<arma::rowvec>(1), m, static_cast<int>(A), VLT::CV_Custom,
                           VLT::CV_Y_Original, K, 1, folds, CP::Center_None, CP::Scale_None, VLT::PLS1::PLS_NIPALS,
                           kQuiet, nullptr, nullptr);
        if (r == VLT::Success)
            t = tablesOfModel(m, n, A);
    }
    gCalculate_x_residual = saved;
    EXPECT_EQ(r, VLT::Success);
    return t;
}

// c + s z_ij 0.8^j (z a seeded normal draw), y of the first five draws plus
// a tenth of noise: an offset c / s times the spread of the first column,
// 0.8^-(p-1) times that of the last.
Table falling(arma::uword n, arma::uword p, double c, double s)
{
    arma::arma_rng::set_seed(182);
    const arma::mat Z = arma::randn(n, p);
    const arma::vec noise = arma::randn(n);
    arma::mat X(n, p);
    for (arma::uword j = 0; j < p; ++j)
        X.col(j) = c + s * std::pow(0.8, static_cast<double>(j)) * Z.col(j);
    const arma::vec y = Z.cols(0, 4) * arma::vec{1.0, -0.5, 0.3, 0.2, -0.1} + 0.1 * noise;
    return {X, y};
}

// Largest |a - b| over the rows of count c: a row per count for the n x A
// and n x (A + 1) tables, a column per count for the (A + 1)-row ones.
double countGap(const arma::mat& a, const arma::mat& b, arma::uword c, bool countsDown)
{
    const arma::mat d = arma::abs(a - b);
    return countsDown ? d.row(c).max() : d.col(c).max();
}

// Absorbance-like spectra: six Gaussian bands of random concentrations plus
// 0.002 noise (a condition of some thousands), y one concentration plus
// 0.005 noise; the table shifted so that its mean is `ratio` times the root
// mean square about its column means.
Table bands(arma::uword n, arma::uword p, double ratio)
{
    arma::arma_rng::set_seed(1821);
    const arma::mat C = arma::randu(n, 6);
    arma::mat G(6, p);
    for (arma::uword k = 0; k < 6; ++k)
        for (arma::uword j = 0; j < p; ++j) {
            const double centre = (static_cast<double>(k) + 0.5) * static_cast<double>(p) / 6.0;
            const double width = static_cast<double>(p) / 20.0;
            G(k, j) = std::exp(-0.5 * std::pow((static_cast<double>(j) - centre) / width, 2));
        }
    // C G in plain loops, not BLAS: every kernel sees the same table.
    arma::mat X = 0.002 * arma::randn(n, p);
    for (arma::uword j = 0; j < p; ++j)
        for (arma::uword i = 0; i < n; ++i) {
            double v = 0.0;
            for (arma::uword k = 0; k < 6; ++k)
                v += C(i, k) * G(k, j);
            X(i, j) += v;
        }
    arma::vec y = C.col(2) + 0.005 * arma::randn(n);
    y -= arma::median(y);
    const arma::mat Xc = X.each_row() - arma::mean(X, 0);
    const double spread = std::sqrt(arma::accu(arma::square(Xc)) / static_cast<double>(n * p));
    return {Xc + ratio * spread, y};
}

// Every left-out table of PLS1 and PLS-DA without centring, 10 folds and
// leave-one-out, A components, against NIPALS on each fold's rows in long
// double: at every count within `few` times the distance NIPALS in double
// keeps (its envelope over the counts so far), or a floor of 64 eps sqrt(p)
// times the table's largest entry (see LeftOutTablesKeepDoubleNipalsDigits).
// With orders > 1 that distance is the largest of double NIPALS on the
// fold's rows as given and in orders - 1 shuffles of them.
void expectDoubleNipalsDigits(const Table& t, arma::uword A, double few, const std::string& name,
                              unsigned orders = 1)
{
    const arma::uword n = t.X.n_rows, p = t.X.n_cols;
    const double floor = 64.0 * std::numeric_limits<double>::epsilon() * std::sqrt(static_cast<double>(p));
    for (const bool leaveOneOut : {false, true}) {
        arma::Col<unsigned int> folds;
        if (leaveOneOut)
            VLT::Gfun::makeCVindex(VLT::CV_LeaveOneOut, static_cast<int>(n), 1, static_cast<int>(n), folds);
        else
            VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 10, 1, static_cast<int>(n), folds);
        for (const bool discriminant : {false, true}) {
            SCOPED_TRACE(name + (leaveOneOut ? ", leave-one-out" : ", 10 folds")
                         + (discriminant ? ", PLS-DA" : ", PLS1"));
            const arma::vec y = discriminant ? arma::vec(arma::sign(t.y)) : t.y;
            const LeftOutTables exact = nipalsFolds<long double>(t.X, y, folds, A);
            std::vector<LeftOutTables> plain;
            for (unsigned order = 0; order < orders; ++order)
                plain.push_back(nipalsFolds<double>(t.X, y, folds, A, order));
            const LeftOutTables got = libraryTables(discriminant, t.X, y, A, folds, !leaveOneOut);
            const std::vector<const arma::mat*> e = tablesOf(exact), g = tablesOf(got);
            for (std::size_t k = 0; k < e.size(); ++k) {
                ASSERT_EQ(arma::size(*g[k]), arma::size(*e[k])) << kTableNames[k];
                const bool countsDown = e[k]->n_rows == A + 1 && e[k]->n_cols != n;
                const arma::uword counts = countsDown ? e[k]->n_rows : e[k]->n_cols;
                double envelope = 0.0, largest = 0.0;
                for (arma::uword c = 0; c < counts; ++c) {
                    for (const LeftOutTables& d : plain)
                        envelope = std::max(envelope, countGap(*tablesOf(d)[k], *e[k], c, countsDown));
                    largest = std::max(largest, countsDown ? arma::abs(e[k]->row(c)).max()
                                                           : arma::abs(e[k]->col(c)).max());
                    const double bound = std::max(few * envelope, floor * largest);
                    EXPECT_LE(countGap(*g[k], *e[k], c, countsDown), bound)
                        << kTableNames[k] << ", column " << c << " (double NIPALS " << envelope << ")";
                }
            }
            if (!leaveOneOut) {
                ASSERT_EQ(got.residuals.n_elem, A + 1);
                double envelope = 0.0, largest = 0.0;
                for (arma::uword a = 0; a <= A; ++a) {
                    for (const LeftOutTables& d : plain)
                        envelope = std::max(envelope, arma::abs(d.residuals(a) - exact.residuals(a)).max());
                    largest = std::max(largest, arma::abs(exact.residuals(a)).max());
                    const double bound = std::max(few * envelope, floor * largest);
                    EXPECT_LE(arma::abs(got.residuals(a) - exact.residuals(a)).max(), bound)
                        << "X residuals after " << a << " components";
                }
            }
        }
    }
}

} // namespace

// Uncentred tables at offsets 1 to 1e8 times their spread, tall (200 x 15)
// and wide (60 x 300), 8 components, PLS1 and PLS-DA, 10 folds and
// leave-one-out: every left-out table at every count lies within a few
// times the distance from NIPALS in long double that NIPALS in double
// keeps on the same rows. That distance comes of the problem: NIPALS's
// first deflation leaves each entry of the rows off by eps times the
// offset c, a relative eps c / s of the spread s, which the later
// components carry on. The folds keep their offset apart: their products
// are about their means, from a working copy centred on all samples, and
// round by eps of the spread, as a mean-centred fit; what they round by
// eps of the offset is the offset itself (its mean, each deflation m_a =
// m_{a-1} - tau_a p_a, each tau_a = m_{a-1}'w_a), a relative eps of it,
// which carries no more than NIPALS's relative eps c / s of the spread; the
// left-out rows are taken about the fold's means and the offset's scores
// added. So the folds' first-order rounding is at most NIPALS's, and of the
// same kind, a sum of many roundings of random sign (where c is within s
// the two are alike); the largest error of such a sum over a table lies
// within a factor of two of its typical size either way, so the folds stay
// within four times NIPALS's distance (its envelope over the counts so far:
// its rounding may cancel at one count and not the next). A route whose
// products round the spread's part by eps (c / s)^2 (cross-products of the
// uncentred rows, their Gram matrix) leaves c / s times more, 30 to 1e8
// times here; so do the uncentred rows projected as they stand, E W* of
// rows of size c rounding each prediction by eps c |W* q|, the regression
// vector far longer than the weights. A floor of 64 eps sqrt(p) times the
// table's largest entry at that count or before covers the tables' own
// rounding where the distance itself is rounding: each entry is a sum over
// the p variables of terms no larger than that (a residual is the rows less
// what the components took off them, a score or prediction their shares). Before, the cross-products took
// these folds off by up to 4.6e4 times (200 x 15 at 1e5, T2) and 1.9e6
// (60 x 300 at 30, leave-one-out DModX), and 60 x 300 at 1e8, its folds
// handed to NIPALS on their rows and projected uncentred, by 14 (the
// predictions) and 41 (the total residual).
TEST(PLS1FarFromZero, LeftOutTablesKeepDoubleNipalsDigits)
{
    const arma::uword A = 8;
    const double Few = 4.0;
    const std::vector<double> ratios{1.0, 30.0, 1e2, 1e4, 1e5, 1e8};
    for (const arma::uword p : {arma::uword(15), arma::uword(300)}) {
        const arma::uword n = p == 15 ? 200 : 60;
        for (const double ratio : ratios)
            expectDoubleNipalsDigits(falling(n, p, ratio * 1e-3, 1e-3), A, Few,
                                     std::to_string(n) + " x " + std::to_string(p) + ", offset " + number(ratio)
                                         + " times the spread");
    }
}

// Smooth band spectra left uncentred near their offset (its squares 0.09 to
// 100 times the spread's; 8 components). Where the offset is not kept apart
// (ratios up to 1.7) the folds' kernels from the Gram matrix of the rows and
// the eigenvector basis of the cross-product round the late components'
// products by eps times the table's squared condition, some millions here;
// a fold hands each component whose squared condition about the means
// passes the bound the centred folds keep to NIPALS on its rows (in double,
// as the reference's double run). Tall 10 folds (the covariance form,
// ratios 0.3 to 10, the offset kept apart from 3) deflate X'y as X'y_0 -
// sum_b u_b q_b, whose terms cancel to the small residual the first
// components leave of a smooth response; they take X'y afresh from the
// residual once those terms round by more than a fresh product would. At
// ratio 0 (centred on all samples, each fold a little off) the form's
// products with the undeflated rows round a weak late component's loading
// by |X| / |X_a| times NIPALS's products with the deflated rows; a fold
// hands such a component to NIPALS on its rows. Tall leave-one-out with the
// offset kept apart (ratios 3 and 10) hands a fold whose residual has lost
// half its norm to NIPALS on its rows, as centred folds are handed; that
// NIPALS deflates the rows about their means and the response about its
// own, the offset and the means carried apart, so that no product rounds by
// eps times the offset where the late scores are small against it. Tall
// leave-one-out at ratios 0 to 1.7 hands each fold's weak late component to
// that NIPALS too: its products with the deflated rows round by eps |X_a|,
// where products with the undeflated ones (less the earlier components'
// share) round by eps |X|. So each stays within four times NIPALS's
// distance as above.
// Here that distance is the largest of NIPALS in double on each fold's rows
// as given and in four shuffles of them. At a weak late component its
// rounding is mostly one turn of the weight towards the next, of random size
// and sign, not a sum over many entries: one row order can land far below
// its usual size (tall leave-one-out at 1.7, DModX at 7 components: the
// rows as given 4.1e-14 from long double, eight shuffles 1.2e-13 to 4.4e-12,
// median 2.7e-12), and the library, whose sums run in yet another order,
// stood at 67.6 times the rows as given (under one BLAS kernel; 12 and 2.2
// under others) and 0.63 times the largest of the shuffles. The table is
// formed without BLAS, so that every kernel sees the same one.
// Before, tall 10 folds at ratio 0 left long double by 8.6 times it (PLS1,
// DModX at 6 components); tall leave-one-out at 3 and 10 by up to 50 and 17
// times (PLS1, T2), and NIPALS on the fold's rows as they stand (its
// products taken with the offset in them) by 26 (PLS-DA at 10, the scores);
// tall leave-one-out at 0 by 5.7 (PLS1, DModX at 6 components, where its
// folds' NIPALS took its products with the undeflated rows);
// wide 10 folds by up to 5.6e3 (PLS-DA at 1.7, the kept X residuals), wide
// leave-one-out by 1.6e3 (PLS1 at 1.7, T2), tall leave-one-out by 70 (PLS1
// at 0.3, T2), and tall 10 folds by 61 (PLS1 at 1.7, T2). (These against
// the rows as given alone.)
TEST(PLS1FarFromZero, BandSpectraNearTheirOffsetKeepDoubleNipalsDigits)
{
    struct Case
    {
        arma::uword n, p;
        double ratio;
    };
    // The rows as given and four shuffles.
    const unsigned Orders = 5;
    for (const Case& c : {Case{60, 300, 0.3}, Case{60, 300, 1.0}, Case{60, 300, 1.7}, Case{200, 60, 0.0},
                          Case{200, 60, 0.3}, Case{200, 60, 1.0}, Case{200, 60, 1.7}, Case{200, 60, 3.0},
                          Case{200, 60, 10.0}})
        expectDoubleNipalsDigits(bands(c.n, c.p, c.ratio), 8, 4.0,
                                 std::to_string(c.n) + " x " + std::to_string(c.p) + " bands, offset "
                                     + number(c.ratio) + " times the spread",
                                 Orders);
}

// N(0, 1) plus an offset of 1e3 to 1e5, uncentred, to the last count its
// folds allow (59 of 300 x 60, 10 folds, PLS1 and PLS-DA): the fit's
// products are with the rows as they stand, and their rounding, eps times
// the offset, falls on each new weight along the earlier ones. Kept, P'W of
// a fold lost rank from about 45 components on and the left-out predictions
// grew to 6e4 at 1e4 (6e6 at 1e5), where NIPALS on the rows stays at the
// noise's 1.15. The predictions at every count lie within four times the
// distance NIPALS in double keeps from long double, or the floor of the
// tests above. (The other tables part from a NIPALS that goes on past the
// sequence's end, as the library does not, and are held above at 8
// components.)
TEST(PLS1FarFromZero, NoiseFarFromZeroPredictsAsNipalsToTheLastCount)
{
    const arma::uword n = 300, p = 60, A = 59;
    const double floor = 64.0 * std::numeric_limits<double>::epsilon() * std::sqrt(static_cast<double>(p));
    arma::Col<unsigned int> folds;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 10, 1, static_cast<int>(n), folds);
    for (const double offset : {1e3, 1e4, 1e5}) {
        arma::arma_rng::set_seed(169);
        const arma::mat Z = arma::randn(n, p);
        const arma::vec response = arma::randn(n);
        const arma::mat X = Z + offset;
        for (const bool discriminant : {false, true}) {
            SCOPED_TRACE("300 x 60 noise + " + number(offset) + (discriminant ? ", PLS-DA" : ", PLS1"));
            const arma::vec y = discriminant ? arma::vec(arma::sign(response)) : response;
            const arma::mat exact = nipalsFolds<long double>(X, y, folds, A).pred;
            const arma::mat plain = nipalsFolds<double>(X, y, folds, A).pred;
            const arma::mat got = libraryTables(discriminant, X, y, A, folds, false).pred;
            ASSERT_EQ(arma::size(got), arma::size(exact));
            double envelope = 0.0, largest = 0.0;
            for (arma::uword c = 0; c < A; ++c) {
                envelope = std::max(envelope, countGap(plain, exact, c, false));
                largest = std::max(largest, arma::abs(exact.col(c)).max());
                EXPECT_LE(countGap(got, exact, c, false), std::max(4.0 * envelope, floor * largest))
                    << "count " << c + 1 << " (double NIPALS " << envelope << ")";
            }
        }
    }
}
