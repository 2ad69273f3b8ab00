// PLS2 and PLS2-DA of uncentred tables far from zero: the cross-products of
// such a table round its spread's part by eps times the square of the
// offset over the spread, NIPALS on its rows by eps times their ratio only.
// The fold models, and the fits the cross-products would serve, follow the
// rows.

#include "../core/FoldEngineCases.h"
#include "../pls/RoundingTables.h"
#include "../pls/SpentTables.h"
#include "core/VeltraneDLL.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DACrossValidation.h"
#include "pls2/PLS2DAFit.h"
#include "pls2/PLS2Fit.h"
#include "pls2/PLS2Nipals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace CP = VLT::CDataPretreat;
using foldengine::EngineSwitch;

namespace {

// n x p of c + z_ij d_j, d_j = 0.85^j by repeated products (z the dyadic
// draws of `seed`, row by row).
arma::mat farFromZero(arma::uword n, arma::uword p, std::uint64_t seed, double c)
{
    const arma::mat Z = plstest::dyadicTable(n, p, seed);
    arma::mat X(n, p);
    for (arma::uword i = 0; i < n; ++i) {
        double d = 1.0;
        for (arma::uword j = 0; j < p; ++j) {
            X(i, j) = c + Z(i, j) * d;
            d = d * 0.85;
        }
    }
    return X;
}

// 80 x 12 of seed 7 with three responses of its draws: their sum, their
// alternating sum and z_0 - z_11, each with 0.3 of a noise draw (seed 1007).
struct ThreeResponses
{
    arma::mat X, Y;
};

ThreeResponses threeResponses(double c)
{
    const arma::uword n = 80, p = 12;
    const arma::mat Z = plstest::dyadicTable(n, p, 7), E = plstest::dyadicTable(n, 3, 1007);
    arma::mat Y(n, 3);
    for (arma::uword i = 0; i < n; ++i) {
        double sum = 0.0, alternating = 0.0, sign = 1.0;
        for (arma::uword j = 0; j < p; ++j) {
            sum += Z(i, j);
            alternating += sign * Z(i, j);
            sign = -sign;
        }
        Y(i, 0) = sum + 0.3 * E(i, 0);
        Y(i, 1) = alternating + 0.3 * E(i, 1);
        Y(i, 2) = (Z(i, 0) - Z(i, p - 1)) + 0.3 * E(i, 2);
    }
    return {farFromZero(n, p, 7, c), Y};
}

arma::Col<unsigned int> foldLabels(arma::uword n, bool leaveOneOut)
{
    arma::Col<unsigned int> f(n);
    for (arma::uword i = 0; i < n; ++i)
        f(i) = static_cast<unsigned int>(leaveOneOut ? i : i % 10);
    return f;
}

// Three classes by the first response: below -0.5, up to 0.5, above.
arma::vec classesOf(const arma::vec& y)
{
    arma::vec labels(y.n_elem);
    for (arma::uword i = 0; i < y.n_elem; ++i)
        labels(i) = y(i) > 0.5 ? 3.0 : y(i) < -0.5 ? 1.0 : 2.0;
    return labels;
}

arma::mat indicators(const arma::vec& labels)
{
    const arma::vec classes = arma::unique(labels);
    arma::mat D(labels.n_elem, classes.n_elem, arma::fill::zeros);
    for (arma::uword i = 0; i < labels.n_elem; ++i)
        for (arma::uword k = 0; k < classes.n_elem; ++k)
            if (labels(i) == classes(k))
                D(i, k) = 1.0;
    return D;
}

std::string offsetName(double c)
{
    std::ostringstream s;
    s << c;
    return s.str();
}

arma::mat rmseOf(const arma::cube& fitted, const arma::mat& Y)
{
    arma::mat out(fitted.n_slices, Y.n_cols);
    for (arma::uword a = 0; a < fitted.n_slices; ++a)
        out.row(a) = arma::sqrt(arma::mean(arma::square(Y - fitted.slice(a)), 0));
    return out;
}

} // namespace

// Uncentred 80 x 12 tables 1e4 and 1e5 from zero (signal 0.58 to 0.1 of
// the draws' unit), three responses, 8 components: the left-out predictions
// of PLS2 and PLS2-DA, 10 folds and leave-one-out, are those of NIPALS on
// each fold's rows, within what double keeps of the problem (64 eps p kappa
// of the response's spread, kappa the condition of the uncentred X, as the
// offset table beside the fold engine's tests takes it). Before, the folds'
// cross-products departed from them by 3.7e-6 to 1.4e-5 of the spread at
// 1e4 and 3e-4 to 2.8e-3 at 1e5, where NIPALS in double stays within 1.1e-11
// and 1.2e-10 of the exact fold fits.
TEST(PLS2FarFromZero, FoldsAgreeWithFoldByFoldNipals)
{
    const int A = 8;
    for (const double c : {1e4, 1e5}) {
        const ThreeResponses t = threeResponses(c);
        const arma::uword n = t.X.n_rows, p = t.X.n_cols;
        const arma::rowvec xw = arma::ones<arma::rowvec>(p);
        const double kappa = plstest::fitCondition(t.X);
        for (const bool discriminant : {false, true}) {
            for (const bool leaveOneOut : {false, true}) {
                SCOPED_TRACE("offset " + offsetName(c) + (discriminant ? ", PLS2-DA" : ", PLS2")
                             + (leaveOneOut ? ", leave-one-out" : ", 10 folds"));
                const arma::Col<unsigned int> folds = foldLabels(n, leaveOneOut);
                const arma::vec labels = classesOf(t.Y.col(0));
                const arma::mat Y = discriminant ? indicators(labels) : t.Y;
                arma::cube fast, plain;
                for (const bool engine : {true, false}) {
                    EngineSwitch sw(engine);
                    VLT_VeltraneDLL_Control_Data control;
                    if (discriminant) {
                        VLT::PLS2::PLS2_LDA m;
                        ASSERT_EQ(VLT::PLS2::plslda(t.X, arma::mat(labels), xw, m, A, VLT::CV_Custom,
                                                    VLT::CV_Y_Original, 0, 1, folds, CP::Center_None,
                                                    CP::Scale_None, 0, VLT::PLS2::PLS_NIPALS, control, nullptr,
                                                    nullptr),
                                  VLT::Success);
                        (engine ? fast : plain) = m.YPredictedValidation;
                    } else {
                        VLT::PLS2::PLS2_Model m;
                        ASSERT_EQ(VLT::PLS2::pls(t.X, t.Y, xw, arma::ones<arma::rowvec>(3), m, A, VLT::CV_Custom,
                                                 VLT::CV_Y_Original, 0, 1, folds, CP::Center_None, CP::Scale_None,
                                                 VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr),
                                  VLT::Success);
                        (engine ? fast : plain) = m.YPredictedValidation;
                    }
                }
                ASSERT_EQ(arma::size(fast), arma::size(plain));
                ASSERT_EQ(plain.n_slices, static_cast<arma::uword>(A));
                for (arma::uword j = 0; j < Y.n_cols; ++j) {
                    const double spread = plstest::rootMeanSquare(Y.col(j) - arma::mean(Y.col(j)));
                    const double tol = plstest::riseTolerance(p, kappa, spread);
                    for (arma::uword a = 0; a < plain.n_slices; ++a)
                        EXPECT_LE(arma::abs(fast.slice(a).col(j) - plain.slice(a).col(j)).max(), tol)
                            << a + 1 << " components, response " << j;
                }
            }
        }
    }
}

namespace {

enum class FitRoute { Fit, CrossValidatedFit, Discriminant };

// The exact curves of tests/reference/pls2_offset_tables.py, 1..9
// components: {error, kappa, terms}.
const std::vector<plstest::ExactPoint>& offsetFitCurve(double c, bool indicator)
{
    static const std::vector<plstest::ExactPoint> values4{
        {2.0364516436345626, 0.585, 0.183},    {1.8693674567235008, 2.01e+3, 4.55e+4},
        {1.8401501077826959, 3.14e+3, 5.81e+4}, {1.8205918654073517, 4.16e+3, 7.03e+4},
        {1.8136874224780911, 4.56e+3, 7.49e+4}, {1.8108444713092728, 4.53e+3, 7.59e+4},
        {1.8103506540837918, 4.57e+3, 7.45e+4}, {1.8102403701159098, 4.58e+3, 7.34e+4},
        {1.8102347367886109, 4.58e+3, 7.33e+4}};
    static const std::vector<plstest::ExactPoint> indicator4{
        {0.49749371851584889, 0.0737, 0.45},   {0.47224362427020572, 366.0, 7.28e+3},
        {0.46609323576644594, 527.0, 1.15e+4}, {0.46341985892856765, 656.0, 1.38e+4},
        {0.46231672971167107, 742.0, 1.58e+4}, {0.46224932144793116, 735.0, 1.59e+4},
        {0.46222356985288827, 739.0, 1.59e+4}, {0.462211790284721, 740.0, 1.58e+4},
        {0.46221156333426008, 740.0, 1.58e+4}};
    static const std::vector<plstest::ExactPoint> values6{
        {2.0364516438545415, 0.585, 0.183},    {1.8693682245382811, 2.01e+5, 4.55e+6},
        {1.8401510094538061, 3.14e+5, 5.81e+6}, {1.8205929949977703, 4.16e+5, 7.03e+6},
        {1.8136886095013149, 4.56e+5, 7.49e+6}, {1.810845642793021, 4.53e+5, 7.59e+6},
        {1.8103518347358745, 4.57e+5, 7.45e+6}, {1.8102415515390365, 4.58e+5, 7.33e+6},
        {1.8102359183883964, 4.58e+5, 7.33e+6}};
    static const std::vector<plstest::ExactPoint> indicator6{
        {0.49749371855330623, 0.0737, 0.45},   {0.47224370776323735, 3.66e+4, 7.28e+5},
        {0.46609332661056944, 5.27e+4, 1.15e+6}, {0.46341997873774721, 6.56e+4, 1.38e+6},
        {0.4623168555809887, 7.42e+4, 1.58e+6},  {0.4622494491255217, 7.35e+4, 1.59e+6},
        {0.4622236976641534, 7.39e+4, 1.59e+6},  {0.46221191822452881, 7.4e+4, 1.58e+6},
        {0.46221169125960053, 7.4e+4, 1.58e+6}};
    if (c == 1e4)
        return indicator ? indicator4 : values4;
    return indicator ? indicator6 : values6;
}

} // namespace

// Uncentred 60 x 10 tables 1e4 and 1e6 from zero whose signal is 5.8e-5 to
// 1.2e-7 of the offset, y the sum of the draws plus noise: the fit of PLS2
// with y, of all samples of its 10-fold run and of PLS2-DA with the classes
// y > 0 and y <= 0 (both indicators) follow the exact NIPALS curve to every
// count, as PLS1 does. Before, the fits' cross-products left it: at 1e6 by
// 5.5e-6 at 3 components and 1.1e-5 at 9 (tolerances 1.9e-8, 2.4e-8), at 1e4
// by 4.7e-10 at 3 and 4e-9 at 5 (1.9e-10, 2.5e-10).
TEST(PLS2FarFromZero, FitsFollowTheExactCurve)
{
    const arma::uword n = 60, p = 10;
    const int A = 9;
    plstest::DyadicDraws g{1005};
    arma::vec e(n);
    for (arma::uword i = 0; i < n; ++i)
        e(i) = g.z();
    const arma::mat Z = plstest::dyadicTable(n, p, 5);
    arma::vec y(n);
    for (arma::uword i = 0; i < n; ++i) {
        double s = 0.0;
        for (arma::uword j = 0; j < p; ++j)
            s = s + Z(i, j);
        y(i) = s + 0.3 * e(i);
    }
    const arma::rowvec xw = arma::ones<arma::rowvec>(p), yw = arma::ones<arma::rowvec>(1);
    for (const double c : {1e4, 1e6}) {
        const arma::mat X = farFromZero(n, p, 5, c);
        for (const FitRoute route : {FitRoute::Fit, FitRoute::CrossValidatedFit, FitRoute::Discriminant}) {
            SCOPED_TRACE("offset " + offsetName(c)
                         + (route == FitRoute::Fit               ? ", PLS2"
                            : route == FitRoute::CrossValidatedFit ? ", PLS2, fit of a 10-fold run"
                                                                   : ", PLS2-DA"));
            arma::mat rmse;
            if (route == FitRoute::Discriminant) {
                const arma::vec labels = arma::sign(y);
                VLT::PLS2::PLS2_LDA_NoCV m;
                ASSERT_EQ(VLT::PLS2::plslda(X, arma::mat(labels), xw, m, A, CP::Center_None, CP::Scale_None, 0,
                                            VLT::PLS2::PLS_NIPALS),
                          VLT::Success);
                rmse = rmseOf(m.YPredicted, indicators(labels));
            } else if (route == FitRoute::CrossValidatedFit) {
                VLT::PLS2::PLS2_Model m;
                VLT_VeltraneDLL_Control_Data control;
                ASSERT_EQ(VLT::PLS2::pls(X, arma::mat(y), xw, yw, m, A, VLT::CV_Custom, VLT::CV_Y_Original, 0, 1,
                                         foldLabels(n, false), CP::Center_None, CP::Scale_None,
                                         VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr),
                          VLT::Success);
                rmse = m.RMSE_Calibration;
            } else {
                VLT::PLS2::PLS2_NoCV m;
                ASSERT_EQ(VLT::PLS2::pls(X, arma::mat(y), xw, yw, m, A, CP::Center_None, CP::Scale_None,
                                         VLT::PLS2::PLS_NIPALS),
                          VLT::Success);
                rmse = m.RMSE_Calibration;
            }
            ASSERT_EQ(rmse.n_rows, static_cast<arma::uword>(A));
            const std::vector<plstest::ExactPoint>& exact = offsetFitCurve(c, route == FitRoute::Discriminant);
            for (arma::uword a = 0; a < exact.size(); ++a)
                for (arma::uword j = 0; j < rmse.n_cols; ++j)
                    EXPECT_NEAR(rmse(a, j), exact[a].error, plstest::curveTolerance(exact[a], p))
                        << a + 1 << " components, response " << j;
        }
    }
}

namespace {

// PLS2 NIPALS as the kernel's textbook form has it, in a precision of the
// test's choice: u from F's first column; w = E'u / |E'u|, t = E w,
// c = F't / t't, u = F c / c'c until the change of u is within tol of it;
// p = E't / t't; E and F deflated. B slice a = W_a (P_a' W_a)^-1 C_a'.
template <typename Real>
struct Nipals
{
    arma::uword p, m;
    std::vector<std::vector<Real>> B;  // per count, p x m by columns
};

template <typename Real>
Nipals<Real> nipals(const arma::mat& Xd, const arma::mat& Yd, arma::uword A, Real tol, int maxPasses)
{
    const arma::uword n = Xd.n_rows, p = Xd.n_cols, m = Yd.n_cols;
    std::vector<Real> E(n * p), F(n * m);
    for (arma::uword k = 0; k < n * p; ++k)
        E[k] = static_cast<Real>(Xd(k));
    for (arma::uword k = 0; k < n * m; ++k)
        F[k] = static_cast<Real>(Yd(k));
    std::vector<std::vector<Real>> W, P, C;
    std::vector<Real> u(n), un(n), w(p), t(n), c(m), pa(p);
    Nipals<Real> out{p, m, {}};
    for (arma::uword a = 0; a < A; ++a) {
        for (arma::uword i = 0; i < n; ++i)
            u[i] = F[i];
        for (int pass = 0; pass < maxPasses; ++pass) {
            Real ww = 0;
            for (arma::uword j = 0; j < p; ++j) {
                Real s = 0;
                for (arma::uword i = 0; i < n; ++i)
                    s += E[j * n + i] * u[i];
                w[j] = s;
                ww += s * s;
            }
            const Real norm = std::sqrt(ww);
            for (Real& v : w)
                v /= norm;
            Real tt = 0;
            for (arma::uword i = 0; i < n; ++i) {
                Real s = 0;
                for (arma::uword j = 0; j < p; ++j)
                    s += E[j * n + i] * w[j];
                t[i] = s;
                tt += s * s;
            }
            Real cc = 0;
            for (arma::uword k = 0; k < m; ++k) {
                Real s = 0;
                for (arma::uword i = 0; i < n; ++i)
                    s += F[k * n + i] * t[i];
                c[k] = s / tt;
                cc += c[k] * c[k];
            }
            Real change = 0, uu = 0;
            for (arma::uword i = 0; i < n; ++i) {
                Real s = 0;
                for (arma::uword k = 0; k < m; ++k)
                    s += F[k * n + i] * c[k];
                un[i] = s / cc;
                change += (un[i] - u[i]) * (un[i] - u[i]);
                uu += u[i] * u[i];
            }
            u.swap(un);
            if (!(std::sqrt(change) > tol * std::sqrt(uu)))
                break;
        }
        Real tt = 0;
        for (arma::uword i = 0; i < n; ++i)
            tt += t[i] * t[i];
        for (arma::uword j = 0; j < p; ++j) {
            Real s = 0;
            for (arma::uword i = 0; i < n; ++i)
                s += E[j * n + i] * t[i];
            pa[j] = s / tt;
        }
        for (arma::uword j = 0; j < p; ++j)
            for (arma::uword i = 0; i < n; ++i)
                E[j * n + i] -= t[i] * pa[j];
        for (arma::uword k = 0; k < m; ++k)
            for (arma::uword i = 0; i < n; ++i)
                F[k * n + i] -= t[i] * c[k];
        W.push_back(w);
        P.push_back(pa);
        C.push_back(c);
        // B = W (P'W)^-1 C': P'W is upper triangular, solved column by column.
        const arma::uword k = a + 1;
        std::vector<Real> R(k * k, 0);  // R(r, s) = p_r' w_s
        for (arma::uword r = 0; r < k; ++r)
            for (arma::uword s = 0; s < k; ++s) {
                Real v = 0;
                for (arma::uword j = 0; j < p; ++j)
                    v += P[r][j] * W[s][j];
                R[s * k + r] = v;
            }
        std::vector<Real> B(p * m, 0);
        for (arma::uword col = 0; col < m; ++col) {
            // z = R^-1 C'(:, col) by back substitution, then B(:, col) = W z.
            std::vector<Real> z(k);
            for (arma::uword r = k; r-- > 0;) {
                Real v = C[r][col];
                for (arma::uword s = r + 1; s < k; ++s)
                    v -= R[s * k + r] * z[s];
                z[r] = v / R[r * k + r];
            }
            for (arma::uword j = 0; j < p; ++j) {
                Real v = 0;
                for (arma::uword s = 0; s < k; ++s)
                    v += W[s][j] * z[s];
                B[col * p + j] = v;
            }
        }
        out.B.push_back(std::move(B));
    }
    return out;
}

// n x p of c (1 + s z_ij d_j), d_j = 0.85^j (z the dyadic draws of seed),
// and three responses of its draws: their sum, their alternating sum and
// z_0 - z_{p-1}, each with 0.3 of a noise draw.
struct OffsetTable
{
    const char* name;
    arma::mat X, Y;
};

OffsetTable offsetTable(const char* name, arma::uword n, arma::uword p, std::uint64_t seed, double c, double s)
{
    const arma::mat Z = plstest::dyadicTable(n, p, seed), N = plstest::dyadicTable(n, 3, seed + 1000);
    arma::mat X(n, p), Y(n, 3);
    for (arma::uword i = 0; i < n; ++i) {
        double d = 1.0, sum = 0.0, alternating = 0.0, sign = 1.0;
        for (arma::uword j = 0; j < p; ++j) {
            X(i, j) = c * (1.0 + s * (Z(i, j) * d));
            d = d * 0.85;
            sum += Z(i, j);
            alternating += sign * Z(i, j);
            sign = -sign;
        }
        Y(i, 0) = sum + 0.3 * N(i, 0);
        Y(i, 1) = alternating + 0.3 * N(i, 1);
        Y(i, 2) = (Z(i, 0) - Z(i, p - 1)) + 0.3 * N(i, 2);
    }
    return {name, X, Y};
}

// n x p draws about zero (seed) and three responses of noise draws only.
OffsetTable noiseTable(const char* name, arma::uword n, arma::uword p, std::uint64_t seed)
{
    return {name, plstest::dyadicTable(n, p, seed), plstest::dyadicTable(n, 3, seed + 1000)};
}

// Left-out predictions of every count from a NIPALS of the fold's rows (Y
// centred on the fold's means, X as it is), in the working precision;
// folds null: the fit of all rows on them.
template <typename Real>
arma::cube foldPredictions(const arma::mat& X, const arma::mat& Y, const arma::Col<unsigned int>* folds,
                           arma::uword A, Real tol, int maxPasses)
{
    const arma::uword n = X.n_rows, m = Y.n_cols;
    arma::cube out(n, m, A);
    const arma::Col<unsigned int> all(n, arma::fill::zeros);
    const arma::Col<unsigned int>& labels = folds ? *folds : all;
    for (const unsigned int k : arma::unique(labels).eval()) {
        const arma::uvec test = folds ? arma::find(labels == k) : arma::regspace<arma::uvec>(0, n - 1);
        const arma::uvec train = folds ? arma::find(labels != k) : test;
        const arma::mat Xt = X.rows(train);
        arma::mat Yt = Y.rows(train);
        std::vector<Real> mean(m, 0);
        for (arma::uword j = 0; j < m; ++j) {
            for (arma::uword i = 0; i < Yt.n_rows; ++i)
                mean[j] += static_cast<Real>(Yt(i, j));
            mean[j] /= static_cast<Real>(Yt.n_rows);
        }
        arma::mat Yc = Yt;
        for (arma::uword j = 0; j < m; ++j)
            for (arma::uword i = 0; i < Yt.n_rows; ++i)
                Yc(i, j) = static_cast<double>(static_cast<Real>(Yt(i, j)) - mean[j]);
        const Nipals<Real> fit = nipals<Real>(Xt, Yc, A, tol, maxPasses);
        for (arma::uword a = 0; a < A; ++a)
            for (const arma::uword i : test)
                for (arma::uword j = 0; j < m; ++j) {
                    Real v = mean[j];
                    for (arma::uword q = 0; q < X.n_cols; ++q)
                        v += static_cast<Real>(X(i, q)) * fit.B[a][j * fit.p + q];
                    out(i, j, a) = static_cast<double>(v);
                }
    }
    return out;
}

} // namespace

// Uncentred tables 1e7 times their spread from zero, 80 x 12 and 40 x 60,
// and 150 x 20 with a spread of 1e-6 of its offset, three responses, 8
// components: the fit and 10 folds of PLS2 and PLS2-DA (and leave-one-out of
// 40 x 60), on the fold routes' own forms and on the plain fit fold by fold,
// are within
// ten times what a double NIPALS with the 1e-8 test leaves of the exact
// NIPALS (long double, converged to 1e-12). The passes stopped at the rounding a component's
// scores carry from X: far from zero that is the offset's, fixed from pass
// to pass, and up to 1e-6 of the fit, where it left 70 to 160 times the
// double NIPALS's departure. Noise responses of a wide table about zero,
// 30 components: near the end F is near spent and the passes stop at the
// share of F's own rounding in the fit, above 1e-8; that leaves the fit off
// by up to F's rounding, g |Y| (g = (n + p + 2A) eps, as each deflation of
// F rounds at Y's scale), which bounds them there beside the ten times.
TEST(PLS2FarFromZero, PassesConvergeAsDoubleNipalsDoes)
{
    struct Case
    {
        OffsetTable table;
        bool leaveOneOut;
        arma::uword A;
        bool noise;
    };
    const Case cases[] = {{offsetTable("80 x 12 at 1e7", 80, 12, 7, 1e7, 1e-7), false, 8, false},
                          {offsetTable("40 x 60 at 1e7", 40, 60, 11, 1e7, 1e-7), true, 8, false},
                          {offsetTable("150 x 20, 1e-6 of 1e3", 150, 20, 13, 1e3, 1e-6), false, 8, false},
                          {noiseTable("40 x 300 of noise", 40, 300, 17), false, 30, true}};
    for (const Case& k : cases) {
        const arma::uword A = k.A;
        const OffsetTable& t = k.table;
        const arma::uword n = t.X.n_rows, p = t.X.n_cols;
        const arma::rowvec xw = arma::ones<arma::rowvec>(p);
        const arma::vec labels = classesOf(t.Y.col(0));
        for (const bool discriminant : {false, true}) {
            const arma::mat Y = discriminant ? indicators(labels) : t.Y;
            std::vector<int> routes = {0, 1};
            if (k.leaveOneOut)
                routes.push_back(2);
            for (const int route : routes) {
                const arma::Col<unsigned int> folds = foldLabels(n, route == 2);
                const arma::Col<unsigned int>* f = route == 0 ? nullptr : &folds;
                const arma::cube exact = foldPredictions<long double>(t.X, Y, f, A, 1e-12L, 20000);
                const arma::cube plain = foldPredictions<double>(t.X, Y, f, A, 1e-8, 1000);
                for (const bool engine : {true, false}) {
                    if (route == 0 && !engine)
                        continue;
                    SCOPED_TRACE(std::string(t.name) + (discriminant ? ", PLS2-DA" : ", PLS2")
                                 + (route == 0 ? ", fit" : route == 1 ? ", 10 folds" : ", leave-one-out")
                                 + (engine ? "" : ", fold by fold"));
                    EngineSwitch sw(engine);
                    VLT_VeltraneDLL_Control_Data control;
                    arma::cube got;
                    const int a = static_cast<int>(A);
                    if (route == 0 && discriminant) {
                        VLT::PLS2::PLS2_LDA_NoCV m;
                        ASSERT_EQ(VLT::PLS2::plslda(t.X, arma::mat(labels), xw, m, a, CP::Center_None, CP::Scale_None,
                                                    0, VLT::PLS2::PLS_NIPALS),
                                  VLT::Success);
                        got = m.YPredicted;
                    } else if (route == 0) {
                        VLT::PLS2::PLS2_NoCV m;
                        ASSERT_EQ(VLT::PLS2::pls(t.X, t.Y, xw, arma::ones<arma::rowvec>(3), m, a, CP::Center_None,
                                                 CP::Scale_None, VLT::PLS2::PLS_NIPALS),
                                  VLT::Success);
                        got = m.YPredicted;
                    } else if (discriminant) {
                        VLT::PLS2::PLS2_LDA m;
                        ASSERT_EQ(VLT::PLS2::plslda(t.X, arma::mat(labels), xw, m, a, VLT::CV_Custom,
                                                    VLT::CV_Y_Original, 0, 1, folds, CP::Center_None, CP::Scale_None,
                                                    0, VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr),
                                  VLT::Success);
                        got = m.YPredictedValidation;
                    } else {
                        VLT::PLS2::PLS2_Model m;
                        ASSERT_EQ(VLT::PLS2::pls(t.X, t.Y, xw, arma::ones<arma::rowvec>(3), m, a, VLT::CV_Custom,
                                                 VLT::CV_Y_Original, 0, 1, folds, CP::Center_None, CP::Scale_None,
                                                 VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr),
                                  VLT::Success);
                        got = m.YPredictedValidation;
                    }
                    ASSERT_EQ(arma::size(got), arma::size(exact));
                    const arma::mat centred = Y.each_row() - arma::mean(Y, 0);
                    const double rounding = k.noise ? static_cast<double>(n + p + 2 * A)
                            * std::numeric_limits<double>::epsilon() * arma::norm(centred, "fro")
                                                    : 0.0;
                    for (arma::uword c = 0; c < A; ++c)
                        for (arma::uword j = 0; j < Y.n_cols; ++j) {
                            const double departure = arma::abs(plain.slice(c).col(j) - exact.slice(c).col(j)).max();
                            EXPECT_LE(arma::abs(got.slice(c).col(j) - exact.slice(c).col(j)).max(),
                                      std::max(10.0 * departure, rounding))
                                << c + 1 << " components, response " << j;
                        }
                }
            }
        }
    }
}
