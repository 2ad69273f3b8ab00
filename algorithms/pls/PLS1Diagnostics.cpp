#include "PLS1Diagnostics.h"

#include "FoldCrossProducts.h"

#include "core/Distributions.h"
#include "core/ExplainedShare.h"
#include "core/Fitting.h"
#include "core/RegionFailure.h"
#include "core/VeltraneDLL.h"
#include "pretreat/CenterScale.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace VLT {
namespace PLS1 {
namespace detail {

namespace {

const double kT2Levels[6] = {0.999, 0.995, 0.99, 0.95, 0.9, 0.75};
const arma::uword kColumnBlock = 64;
// Below this many elements a parallel region costs more than it saves.
const arma::uword kParallelElements = 1u << 20;

// Factor of the T2 limit for a components of a model of n samples with dof
// degrees of freedom, in single precision as the stored limits were always
// formed.
double limitFactor(arma::uword a, arma::uword n, double dof)
{
    const float fa = static_cast<float>(a), fn = static_cast<float>(n);
    if (gUsing_Unscrambler_HotellingT2Limits.load())
        return static_cast<double>(fa * (fn * fn - 1.0f) / (fn * (fn - fa)));
    return static_cast<double>(fa * static_cast<float>(dof) / (fn - fa));
}

// Six limits for a components; F quantiles need n - a >= 1, otherwise no
// limit exists and the entries are not-a-number.
arma::vec t2Limits(arma::uword a, arma::uword n, double dof)
{
    arma::vec out(6);
    if (n <= a) {
        out.fill(std::numeric_limits<double>::quiet_NaN());
        return out;
    }
    const double f = limitFactor(a, n, dof);
    for (int l = 0; l < 6; ++l)
        out(l) = f * nr3wrapper::Fdist_invcdf(kT2Levels[l], static_cast<int>(a), static_cast<int>(n - a));
    return out;
}

} // namespace

void ResidualTables::resize(arma::uword n, arma::uword p, arma::uword steps)
{
    variable.set_size(steps, p);
    sample.set_size(n, steps);
    total.set_size(steps, 1);
}

void ResidualTables::record(arma::uword a, const arma::mat& E)
{
    variable.row(a) = arma::sum(arma::square(E), 0) / static_cast<double>(E.n_rows);
    sample.col(a) = arma::sum(arma::square(E), 1) / static_cast<double>(E.n_cols);
    total(a) = arma::accu(variable.row(a)) / static_cast<double>(E.n_cols);
}

void ResidualTables::deflateAndRecord(arma::uword a, arma::mat& E, const arma::vec& t, const arma::rowvec& p)
{
    // Column blocks in parallel; each column is deflated and squared while it
    // is in cache. The per-sample sums are kept per block and added in block
    // order, so the result does not depend on the number of threads.
    const arma::uword n = E.n_rows, cols = E.n_cols;
    const arma::uword blocks = (cols + kColumnBlock - 1) / kColumnBlock;
    arma::mat partial(n, blocks);
    const long long nb = static_cast<long long>(blocks);
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (n * cols >= kParallelElements)
    for (long long b = 0; b < nb; ++b) try {
        const arma::uword j0 = static_cast<arma::uword>(b) * kColumnBlock;
        const arma::uword j1 = std::min(cols, j0 + kColumnBlock);
        arma::vec acc(n, arma::fill::zeros), sq(n);
        for (arma::uword j = j0; j < j1; ++j) {
            E.col(j) -= p(j) * t;
            sq = arma::square(E.col(j));
            variable(a, j) = arma::accu(sq) / static_cast<double>(n);
            acc += sq;
        }
        partial.col(static_cast<arma::uword>(b)) = acc;
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    sample.col(a) = arma::sum(partial, 1) / static_cast<double>(cols);
    total(a) = arma::accu(variable.row(a)) / static_cast<double>(cols);
}

namespace {

// With offsets, the offset of variable first + j after a components is
// offsets(first + j, a), added to what is squared. A template: the plain
// form's hot loop takes no extra addition.
template <bool WithOffsets>
void deflateAndSquareWith(arma::mat& E, const arma::mat& T, const arma::mat& P, arma::uword first,
                          const arma::mat* offsets, arma::mat& rowSquares, arma::mat& colSquares,
                          arma::uword formed)
{
    const arma::uword rows = E.n_rows, w = E.n_cols, A = T.n_cols, last = std::min(formed, A);
    // This call's squares of the last step, for the steps past it.
    arma::vec lastRows(last < A ? rows : 0, arma::fill::zeros), lastCols(last < A ? w : 0);
    for (arma::uword a = 0; a <= last; ++a) {
        double* row = rowSquares.colptr(a);
        const double* t = a > 0 ? T.colptr(a - 1) : nullptr;
        for (arma::uword j = 0; j < w; ++j) {
            double* e = E.colptr(j);
            const double o = WithOffsets ? (*offsets)(first + j, a) : 0.0;
            // Lanes of partial sums: one running sum would wait on every addition.
            double sum = 0.0;
            if (t) {
                const double pj = P(first + j, a - 1);
#pragma omp simd reduction(+ : sum) simdlen(4)
                for (arma::uword i = 0; i < rows; ++i) {
                    const double v = e[i] - t[i] * pj;
                    e[i] = v;
                    const double r = WithOffsets ? v + o : v;
                    sum += r * r;
                    row[i] += r * r;
                }
            } else {
#pragma omp simd reduction(+ : sum) simdlen(4)
                for (arma::uword i = 0; i < rows; ++i) {
                    const double r = WithOffsets ? e[i] + o : e[i];
                    sum += r * r;
                    row[i] += r * r;
                }
            }
            colSquares(j, a) += sum;
            if (a == last && last < A) {
                lastCols(j) = sum;
                double* lr = lastRows.memptr();
                for (arma::uword i = 0; i < rows; ++i)
                    lr[i] += WithOffsets ? (e[i] + o) * (e[i] + o) : e[i] * e[i];
            }
        }
    }
    // Past the end the same numbers as at the last step.
    for (arma::uword a = last + 1; a <= A; ++a) {
        rowSquares.col(a) += lastRows;
        colSquares.col(a) += lastCols;
    }
}

} // namespace

void deflateAndSquare(arma::mat& E, const arma::mat& T, const arma::mat& P, arma::uword first,
                      arma::mat& rowSquares, arma::mat& colSquares, arma::uword formed)
{
    deflateAndSquareWith<false>(E, T, P, first, nullptr, rowSquares, colSquares, formed);
}

void deflateAndSquare(arma::mat& E, const arma::mat& T, const arma::mat& P, arma::uword first,
                      const arma::mat& offsets, arma::mat& rowSquares, arma::mat& colSquares, arma::uword formed)
{
    deflateAndSquareWith<true>(E, T, P, first, &offsets, rowSquares, colSquares, formed);
}

void ResidualTables::recordAll(const arma::mat& X, const arma::mat& T, const arma::mat& P, const CheckPoint& check,
                               bool inTeam)
{
    const arma::uword n = X.n_rows, cols = X.n_cols, steps = T.n_cols + 1;
    resize(n, cols, steps);
    // Column blocks of about 256 KB, each deflated by every component while in
    // cache. Fixed column chunks, each with its own per-sample sums, added in
    // chunk order: the sums do not depend on the number of threads. The
    // chunk count keeps those partial sums within 32 MB.
    const arma::uword width = std::clamp<arma::uword>(32768 / std::max<arma::uword>(n, 1), 2, 64);
    const arma::uword blocks = (cols + width - 1) / width;
    const arma::uword cap = std::max<arma::uword>(1, (arma::uword(1) << 22) / (n * steps));
    const arma::uword chunks = std::max<arma::uword>(1, std::min<arma::uword>({blocks, 16, cap}));
    const arma::uword perChunk = (blocks + chunks - 1) / chunks;
    arma::cube partial(n, steps, chunks, arma::fill::zeros);
    const long long nc = static_cast<long long>(chunks);
    // A team pays from the work, every element deflated by every component,
    // not from the size of X alone.
    FitPieces pieces(inTeam);
    pieces.each(nc, n * cols * steps >= kParallelElements, [&](long long cc) {
        const arma::uword c = static_cast<arma::uword>(cc);
        arma::mat& acc = partial.slice(c);
        arma::mat E, squares;
        for (arma::uword b = c * perChunk; b < std::min(blocks, (c + 1) * perChunk); ++b) {
            if (check && check())
                break;
            const arma::uword j0 = b * width, j1 = std::min(cols, j0 + width) - 1;
            E = X.cols(j0, j1);
            squares.zeros(j1 - j0 + 1, steps);
            deflateAndSquare(E, T, P, j0, acc, squares);
            variable.cols(j0, j1) = squares.t() / static_cast<double>(n);
        }
    });
    sample = partial.slice(0);
    for (arma::uword c = 1; c < chunks; ++c)
        sample += partial.slice(c);
    sample /= static_cast<double>(cols);
    for (arma::uword a = 0; a < steps; ++a)
        total(a) = arma::accu(variable.row(a)) / static_cast<double>(cols);
}

arma::mat explainedPercent(const arma::mat& residuals, int dim, const arma::urowvec& rounding)
{
    arma::mat out(arma::size(residuals));
    for (arma::uword j = 0; j < out.n_cols; ++j)
        for (arma::uword i = 0; i < out.n_rows; ++i)
            out(i, j) = dim == 0 ? ::VLT::detail::explainedShare(residuals(0, j), residuals(i, j))
                                 : ::VLT::detail::explainedShare(residuals(i, 0), residuals(i, j));
    if (dim == 0)
        ::VLT::detail::clearRoundingColumns(out, rounding);
    // Nothing is explained before the first component, even where the
    // reference is zero.
    if (dim == 0) out.row(0).zeros(); else out.col(0).zeros();
    return out;
}

arma::mat distanceToModel(const arma::mat& sampleResiduals)
{
    arma::mat out;
    CDataPretreat::Normalize(serialSqrt(sampleResiduals), out, CDataPretreat::Normalize_UnitVector, 0, 0);
    return out;
}

arma::uword componentsFormed(const arma::mat& T)
{
    arma::uword formed = 0;
    for (arma::uword a = 0; a < T.n_cols; ++a)
        if (arma::any(T.col(a) != 0.0))
            formed = a + 1;
    return formed;
}

arma::mat hotellingT2(const arma::mat& T, const arma::vec& scale, arma::uword k, double dof)
{
    arma::mat z = T.cols(0, k - 1);
    for (arma::uword a = 0; a < k; ++a) {
        if (scale(a) != 0.0) {
            z.col(a) /= scale(a);
            continue;
        }
        // A component past the end of X has no scores and adds nothing.
        if (arma::any(z.col(a) != 0.0))
            throw std::runtime_error("PLS: zero score variance, Hotelling T2 is undefined");
    }
    return dof * arma::cumsum(arma::square(z), 1);
}

bool scalesUsable(const arma::vec& scale, const arma::mat& wstarRows, arma::uword k)
{
    for (arma::uword a = 0; a < k; ++a)
        if (scale(a) == 0.0 && arma::any(wstarRows.row(a) != 0.0))
            return false;
    return true;
}

double leverageConstant(arma::uword n)
{
    return static_cast<double>(1.0f / static_cast<float>(n));
}

double leverageDivisor(arma::uword n, bool meanCentred)
{
    return static_cast<double>(n) - (meanCentred ? 1.0 : 0.0);
}

ErrorFigures errorFigures(const arma::vec& yhat, const arma::vec& y)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ErrorFigures f{nan, nan, nan, nan, nan};
    const arma::vec e = yhat - y;
    f.bias = arma::mean(e);
    f.sd = std::sqrt(arma::accu(arma::square(e - f.bias)) / static_cast<double>(y.n_elem - 1));
    arma::vec line;
    if (Math::PolyFit(y, yhat, 1, line) == Success && line.n_elem == 2) {
        f.slope = line(0);
        f.offset = line(1);
    }
    f.correlation = arma::as_scalar(arma::cor(yhat, y));
    return f;
}

void calibrationDiagnostics(const CalibrationInput& in, PLS1_NoCV& out, bool inTeam)
{
    const arma::uword n = in.T.n_rows, p = in.W.n_rows, A = in.T.n_cols;
    const double dof = static_cast<double>(std::min(n, p)) - (in.meanCentred ? 1.0 : 0.0);
    const double levDof = leverageDivisor(n, in.meanCentred);

    // Coefficients in the caller's units. The weights are folded in, so that
    // y = X c + intercept holds for the unweighted data:
    // y wy - yCent = ((X .* w) - xCent) ./ s * b.
    arma::mat C(p, A);
    arma::rowvec intercept(A);
    for (arma::uword a = 1; a <= A; ++a) {
        const arma::vec b = in.Wstar.cols(0, a - 1) * in.Q.rows(0, a - 1);
        const arma::vec bs = b / in.xScale.t();
        C.col(a - 1) = bs % in.xWeights.t() / in.yWeight;
        intercept(a - 1) = (in.yCent - arma::as_scalar(in.xCent * bs)) / in.yWeight;
    }

    // The two passes over X, the residual tables and the calibration
    // predictions X C (without an augmented copy of X), go beside the rest.
    ResidualTables xt, yt;
    arma::mat Yhat;
    FitPieces pieces(inTeam);
    // X is deflated block by block for the statistics and copied whole only
    // for the residual matrices, which hold the same numbers.
    if (in.xTables)
        xt = *in.xTables;
    else
        pieces.add([&] { xt.recordAll(in.Xp, in.T, in.P, CheckPoint(), inTeam); });
    if (in.rawTimesCoefficients)
        Yhat = *in.rawTimesCoefficients;
    else
        pieces.add([&] { Yhat = VLT::detail::productByRowBlocks(in.Xraw, C); });

    // Score scale, T2, leverage, limits and variable leverage.
    out.vEigVal = serialSqrt(arma::vec(arma::var(in.T, 0, 0).t() * dof));
    out.HotellingT2 = hotellingT2(in.T, out.vEigVal, A, dof);
    out.SampleLeverage = out.HotellingT2 / levDof + leverageConstant(n);
    // The limits count the samples' degrees of freedom, as T2 does; dof,
    // the rank bound, only scales the score scales and cancels in T2. Past
    // the sequence's end T2 stays at the components formed, and so does its
    // limit; without a component there is none.
    const arma::uword formed = componentsFormed(in.T);
    out.HotellingT2Limits.set_size(6, A);
    // Each count's quantiles on their own, a few tasks or threads: some 35
    // microseconds a count, most of a millisecond at 21 components on one.
    const long long limitTasks = pieces.inTeam() ? std::min<long long>(static_cast<long long>(A), 8)
                                                 : static_cast<long long>(A);
    pieces.each(limitTasks, A >= 4, [&](long long task) {
        for (arma::uword a = static_cast<arma::uword>(task) + 1; a <= A; a += static_cast<arma::uword>(limitTasks))
            out.HotellingT2Limits.col(a - 1) = formed > 0 ? t2Limits(std::min(a, formed), n, levDof)
                                                          : arma::vec(6, arma::fill::value(arma::datum::nan));
    });
    out.VariableLeverage = arma::cumsum(arma::square(in.W), 1).t();

    // Ellipse of two-component score plots, at the limit of two components.
    const arma::vec L2 = A >= 2 && formed >= 2 ? arma::vec(out.HotellingT2Limits.col(1)) : t2Limits(2, n, levDof);
    out.HotellingT2Ellipse = serialSqrt(arma::vec(L2 / dof)) * out.vEigVal.t();

    // Residuals after 0..A components.
    const bool keepX = gCalculate_x_residual.load();
    yt.resize(n, 1, A + 1);
    if (keepX) out.xResiduals.set_size(A + 1);
    out.yResiduals.set_size(n, 1, A + 1);
    out.StudentizedResiduals.set_size(n, 1, A);
    arma::mat E;
    if (keepX)
        E = in.Xp;
    arma::vec R = in.yp.col(0);
    for (arma::uword a = 0; a <= A; ++a) {
        if (a > 0) {
            if (keepX)
                for (arma::uword j = 0; j < p; ++j)
                    E.col(j) -= in.P(j, a - 1) * in.T.col(a - 1);
            R -= in.T.col(a - 1) * in.Q(a - 1);
        }
        if (keepX) out.xResiduals(a) = E;
        yt.record(a, R);
        out.yResiduals.slice(a) = R;
        if (a > 0) {
            const double sd = arma::stddev(R, 1);
            out.StudentizedResiduals.slice(a - 1) =
                (R - arma::mean(R)) / sd / serialSqrt(arma::vec(1.0 - out.SampleLeverage.col(a - 1)));
        }
    }
    E.reset();
    pieces.wait();
    out.xTotalResiduals = xt.total;
    out.xVariableResiduals = xt.variable;
    out.xSampleResiduals = xt.sample;
    out.xSample_Q_Residuals = xt.sample * static_cast<double>(p);
    out.xDModX = distanceToModel(xt.sample);
    out.explained_X_TotalVariance = explainedPercent(xt.total, 0);
    out.explained_X_VariableVariance =
        explainedPercent(xt.variable, 0, ::VLT::detail::roundingColumns(xt.variable.row(0), in.xCent, in.xScale,
                                                                        static_cast<double>(n)));
    out.explained_X_SampleVariance = explainedPercent(xt.sample, 1);
    out.yTotalResiduals = yt.total;
    out.yVariableResiduals = yt.variable;
    out.ySampleResiduals = yt.sample;
    out.yDModY = distanceToModel(yt.sample);
    out.explained_Y_TotalVariance = explainedPercent(yt.total, 0);
    out.explained_Y_VariableVariance = explainedPercent(yt.variable, 0);
    out.explained_Y_SampleVariance = explainedPercent(yt.sample, 1);

    out.regcoef_original_all = arma::join_cols(C, intercept).t();
    out.regcoef_original = out.regcoef_original_all.row(A - 1);

    // Calibration predictions: X C + intercept.
    Yhat.each_row() += intercept;
    const arma::vec y = in.yraw.col(0);
    out.YPredicted.set_size(n, 1, A);
    out.YPredictedError.set_size(n, 1, A);
    out.RMSE_Calibration.set_size(A, 1);
    for (arma::uword a = 0; a < A; ++a) {
        out.YPredicted.slice(a) = Yhat.col(a);
        out.YPredictedError.slice(a) = y - Yhat.col(a);
        out.RMSE_Calibration(a) = std::sqrt(arma::mean(arma::square(y - Yhat.col(a))));
    }

    // Fit summary with all components, in the units of the caller's y.
    const arma::vec yhat = Yhat.col(A - 1);
    const double yMean = in.yCent / in.yWeight;
    out.yFitted = yhat;
    out.yFittedError = y - yhat;
    const double sst = arma::accu(arma::square(in.yp / in.yWeight));
    const double ssr = arma::accu(arma::square(yhat - yMean));
    const double sse = arma::accu(arma::square(y - yhat));
    out.SST = arma::mat(1, 1, arma::fill::value(sst));
    out.SSR = arma::mat(1, 1, arma::fill::value(ssr));
    out.SSE = arma::mat(1, 1, arma::fill::value(sse));
    out.R2 = arma::mat(1, 1, arma::fill::value(1.0 - sse / sst));
    out.RMSEF = arma::mat(1, 1, arma::fill::value(std::sqrt(sse / static_cast<double>(n))));
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
