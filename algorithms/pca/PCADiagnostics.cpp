#include "pca/PCADiagnostics.h"

#include "core/Distributions.h"
#include "core/ExplainedShare.h"
#include "core/RegionFailure.h"
#include "core/VeltraneDLL.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace VLT {
namespace PCA {
namespace detail {

namespace {

const double kT2Levels[6] = {0.999, 0.995, 0.99, 0.95, 0.9, 0.75};
const arma::uword kColumnBlock = 64;
// Below this many elements a parallel region costs more than it saves.
const arma::uword kParallelElements = 1u << 20;

// Factor of the T2 limit for a components, in single precision as the stored
// limits have always been formed.
double limitFactor(arma::uword a, arma::uword n, double df)
{
    const float fa = static_cast<float>(a), fn = static_cast<float>(n);
    if (gUsing_Unscrambler_HotellingT2Limits.load())
        return static_cast<double>(fa * (fn * fn - 1.0f) / (fn * (fn - fa)));
    return static_cast<double>(fa * static_cast<float>(df) / (fn - fa));
}

arma::vec limitsFor(arma::uword a, arma::uword n, double df)
{
    arma::vec out(6);
    if (n <= a) {
        out.fill(std::numeric_limits<double>::quiet_NaN());
        return out;
    }
    const double f = limitFactor(a, n, df);
    for (arma::uword l = 0; l < 6; ++l)
        out(l) = nr3wrapper::Fdist_invcdf(kT2Levels[l], static_cast<int>(a), static_cast<int>(n - a)) * f;
    return out;
}

} // namespace

HotellingFactors hotellingFactors(arma::uword n, arma::uword p, CDataPretreat::CenterMethod center)
{
    const double centred = center == CDataPretreat::Center_Mean ? 1.0 : 0.0;
    return {static_cast<double>(n) - centred, static_cast<double>(std::min(n, p)) - centred,
            static_cast<double>(1.0f / static_cast<float>(n))};
}

double componentSign(double loadingSum, arma::uword variables, const std::function<arma::vec()>& loading)
{
    // The entries of a unit vector sum to at most sqrt(p); their rounding,
    // and the solver's, to a few p eps of that.
    const double p = static_cast<double>(variables);
    if (std::fabs(loadingSum) > 8.0 * p * std::sqrt(p) * std::numeric_limits<double>::epsilon())
        return loadingSum > 0.0 ? 1.0 : -1.0;
    const arma::vec v = loading();
    if (v.is_empty())
        return 1.0;
    const arma::uword at = arma::index_max(arma::abs(v));
    return v(at) < 0.0 ? -1.0 : 1.0;
}

void orientComponents(arma::mat& P, arma::mat& T)
{
    for (arma::uword a = 0; a < P.n_cols; ++a) {
        const arma::vec column(P.colptr(a), P.n_rows, false, true);
        if (componentSign(arma::accu(column), P.n_rows, [&] { return column; }) > 0.0)
            continue;
        P.col(a) *= -1.0;
        if (a < T.n_cols)
            T.col(a) *= -1.0;
    }
}

HotellingT2Leverage hotellingT2(const arma::mat& T, const arma::vec& s, arma::uword k, const HotellingFactors& f)
{
    if (k == 0)
        return {arma::mat(T.n_rows, 0), arma::mat(T.n_rows, 0)};
    if (s.n_elem < k || T.n_cols < k)
        throw std::runtime_error("PCA: zero singular value, Hotelling T2 is undefined");
    arma::mat z = T.cols(0, k - 1);
    for (arma::uword a = 0; a < k; ++a) {
        if (s(a) != 0.0) {
            z.col(a) /= s(a);
            continue;
        }
        // A component past the rank has no scores and adds nothing.
        if (arma::any(z.col(a) != 0.0))
            throw std::runtime_error("PCA: zero singular value, Hotelling T2 is undefined");
    }
    const arma::mat sums = arma::cumsum(arma::square(z), 1);
    const arma::mat scaled = f.leverageFactor * sums;
    return {f.df * sums, scaled / f.leverageFactor + f.h0};
}

arma::mat t2Limits(arma::uword A, arma::uword n, double df)
{
    arma::mat out(6, A);
    for (arma::uword k = 0; k < A; ++k)
        out.col(k) = limitsFor(k + 1, n, df);
    return out;
}

arma::mat t2Ellipse(const arma::mat& limits, const arma::vec& s, arma::uword n, double df)
{
    const arma::vec two = limits.n_cols >= 2 ? arma::vec(limits.col(1)) : limitsFor(2, n, df);
    arma::vec axis = two / df;
    axis.transform([](double v) { return std::sqrt(v); });
    return axis * s.t();
}

bool pretreatedScores(const arma::mat& X, const arma::uvec* rows, const arma::rowvec& weights,
                      const arma::rowvec& cent, const arma::rowvec& scale, const arma::mat& P, arma::mat& U,
                      arma::mat& O, const CheckPoint& check)
{
    const arma::uword n = rows ? rows->n_elem : X.n_rows, p = X.n_cols;
    // About half a million elements a block: the gather of rows spread
    // through X reads most of its cache lines over the block's span. Whole
    // multiples of 16 rows keep every row where the product's kernels put
    // it in one call.
    const arma::uword unit = 16,
                      block = std::max<arma::uword>(unit, (arma::uword(1) << 19) / std::max<arma::uword>(p, 1) / unit * unit);
    U.set_size(n, p);
    O.set_size(n, P.n_cols);
    for (arma::uword r0 = 0; r0 < n;) {
        if (check && check())
            return false;
        // No short block where there are more: a single row would go
        // through the matrix-vector product.
        arma::uword r1 = std::min(n, r0 + block);
        if (n - r1 < unit)
            r1 = n;
        arma::mat B = rows ? arma::mat(X.rows(rows->subvec(r0, r1 - 1))) : arma::mat(X.rows(r0, r1 - 1));
        B.each_row() %= weights;
        B.each_row() -= cent;
        B.each_row() /= scale;
        O.rows(r0, r1 - 1) = B * P;
        U.rows(r0, r1 - 1) = B;
        r0 = r1;
    }
    return true;
}

namespace {

// The sums without keeping the matrices: blocks of whole rows, transposed so
// that a sample's residual is contiguous, small enough to stay in the
// core's cache while every component is taken off them; the matrix is read
// once, not once per component. Per-sample sums are made inside a block,
// per-variable sums per fixed chunk of blocks and added in chunk order, so
// that nothing depends on the number of threads.
void residualSumsByRows(const arma::mat& E, const arma::mat& S, const arma::mat& P, arma::uword steps,
                        ResidualSums& out, const CheckPoint& check)
{
    const arma::uword n = E.n_rows, cols = E.n_cols;
    const arma::uword rows = std::clamp<arma::uword>(65536 / std::max<arma::uword>(cols, 1), 4, 256);
    const arma::uword blocks = (n + rows - 1) / rows;
    // Chunk partials within 32 MB.
    const arma::uword cap = std::max<arma::uword>(1, (arma::uword(1) << 22) / std::max<arma::uword>(1, steps * cols));
    const arma::uword chunks = std::max<arma::uword>(1, std::min<arma::uword>({blocks, 64, cap}));
    const arma::uword perChunk = (blocks + chunks - 1) / chunks;
    arma::cube partial(cols, steps, chunks, arma::fill::zeros);
    out.sample.set_size(n, steps);
    const long long nc = static_cast<long long>(chunks);
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (n * cols >= kParallelElements)
    for (long long cc = 0; cc < nc; ++cc) try {
        const arma::uword c = static_cast<arma::uword>(cc);
        arma::mat B;
        for (arma::uword b = c * perChunk; b < std::min(blocks, (c + 1) * perChunk); ++b) {
            if (check && check())
                break;
            const arma::uword r0 = b * rows, rb = std::min(rows, n - r0);
            B = E.rows(r0, r0 + rb - 1).t();
            for (arma::uword r = 0; r < rb; ++r) {
                double* e = B.colptr(r);
                for (arma::uword i = 0; i < steps; ++i) {
                    const double t = i > 0 ? S(r0 + r, i - 1) : 0.0;
                    const double* pi = i > 0 ? P.colptr(i - 1) : e;
                    double* var = partial.slice_memptr(c) + i * cols;
                    // Vectorised, the sum in lanes: the numbers depend on
                    // the code only, never on the threads.
                    double v = 0.0;
#pragma omp simd simdlen(8) reduction(+ : v)
                    for (arma::uword j = 0; j < cols; ++j) {
                        const double x = e[j] - t * pi[j];
                        e[j] = x;
                        v += x * x;
                        var[j] += x * x;
                    }
                    out.sample(r0 + r, i) = v;
                }
            }
        }
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    arma::mat variable = partial.slice(0);
    for (arma::uword c = 1; c < chunks; ++c)
        variable += partial.slice(c);
    out.variable = variable.t();
}

} // namespace

void residualSums(const arma::mat& Xp, const arma::mat& S, const arma::mat& P, arma::uword steps, bool keep,
                  ResidualSums& out, const CheckPoint& check)
{
    if (!keep) {
        out.kept.reset();
        residualSumsByRows(Xp, S, P, steps, out, check);
        return;
    }
    arma::mat E = Xp;
    const arma::uword n = E.n_rows, cols = E.n_cols;
    out.variable.set_size(steps, cols);
    out.sample.set_size(n, steps);
    out.kept.reset();
    if (keep)
        out.kept.set_size(steps);
    const arma::uword blocks = (cols + kColumnBlock - 1) / kColumnBlock;
    const long long nb = static_cast<long long>(blocks);
    arma::mat partial(n, blocks);
    for (arma::uword i = 0; i < steps; ++i) {
        if (check && check())
            return;
        // Column blocks in parallel: each column is deflated by the previous
        // component and squared while in cache. The per-sample sums are kept
        // per block and added in block order, so that the result does not
        // depend on the number of threads.
        const bool deflate = i > 0;
        VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (n * cols >= kParallelElements)
        for (long long b = 0; b < nb; ++b) try {
            const arma::uword j0 = static_cast<arma::uword>(b) * kColumnBlock;
            const arma::uword j1 = std::min(cols, j0 + kColumnBlock);
            arma::vec acc(n, arma::fill::zeros), sq(n);
            for (arma::uword j = j0; j < j1; ++j) {
                if (deflate)
                    E.col(j) -= P(j, i - 1) * S.col(i - 1);
                sq = arma::square(E.col(j));
                out.variable(i, j) = arma::accu(sq);
                acc += sq;
            }
            partial.col(static_cast<arma::uword>(b)) = acc;
        } catch (...) {
            carried.keep();
        }
        carried.rethrow();
        out.sample.col(i) = arma::sum(partial, 1);
        if (keep)
            out.kept(i) = (i + 1 == steps) ? std::move(E) : E;
    }
}

arma::mat explainedPercent(const arma::mat& residuals, int dim, bool zeroFirst, const arma::urowvec& rounding)
{
    arma::mat out(arma::size(residuals));
    if (out.is_empty())
        return out;
    // The first count of the reading dimension is the reference.
    for (arma::uword j = 0; j < out.n_cols; ++j)
        for (arma::uword i = 0; i < out.n_rows; ++i)
            out(i, j) = dim == 0 ? ::VLT::detail::explainedShare(residuals(0, j), residuals(i, j))
                                 : ::VLT::detail::explainedShare(residuals(i, 0), residuals(i, j));
    if (dim == 0)
        ::VLT::detail::clearRoundingColumns(out, rounding);
    if (zeroFirst) {
        if (dim == 0) out.row(0).zeros(); else out.col(0).zeros();
    }
    return out;
}

arma::mat distanceToModel(const arma::mat& sampleResiduals)
{
    arma::mat root = sampleResiduals;
    root.transform([](double v) { return std::sqrt(v); });
    arma::mat out;
    CDataPretreat::Normalize(root, out, CDataPretreat::Normalize_UnitVector, 0, 0);
    return out;
}

ResidualTables residualTables(const arma::mat& variable, const arma::mat& sample, bool zeroFirst,
                              const arma::urowvec& rounding)
{
    ResidualTables t;
    const double p = static_cast<double>(variable.n_cols);
    t.variable = variable;
    t.sample = sample;
    t.total = arma::sum(variable, 1) / p;
    t.q = sample * p;
    t.dmodx = distanceToModel(sample);
    t.explainedTotal = explainedPercent(t.total, 0, zeroFirst);
    t.explainedVariable = explainedPercent(variable, 0, zeroFirst, rounding);
    t.explainedSample = explainedPercent(sample, 1, zeroFirst);
    return t;
}

} // namespace detail
} // namespace PCA
} // namespace VLT
