#include "NeighbourSearch.h"

#include "core/BlasThreads.h"
#include "core/Gemm.h"
#include "core/VeltraneDLL.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace VLT {
namespace KNN {
namespace detail {

namespace {

constexpr double Unit = std::numeric_limits<double>::epsilon() / 2;   // unit roundoff
// Relative uncertainty the product may leave in a distance of D.
constexpr double Sure = 1e-10;

bool euclideanKind(Gfun::Distance_Type type)
{
    return type == Gfun::Euclidean || type == Gfun::SquaredEuclidean || type == Gfun::StandardizedEuclidean;
}

bool before(const std::pair<double, arma::uword>& a, const std::pair<double, arma::uword>& b)
{
    return a.first < b.first || (a.first == b.first && a.second < b.second);
}

// Keeps the members of a set sorted by before() up to the count-th and every
// one tied with it.
void keepNearest(Nearest& out, arma::uword count)
{
    std::sort(out.begin(), out.end(), before);
    const double last = out[count - 1].first;
    arma::uword end = count;
    while (end < out.size() && out[end].first <= last)
        ++end;
    out.resize(end);
}

} // namespace

Result NeighbourDistances::compute(const arma::mat& R, const arma::Col<int>& labels, const arma::mat& Q,
                                   Gfun::Distance_Type type, int p, const VLT_VeltraneDLL_Control_Data& control,
                                   arma::mat& D)
{
    m_type = type;
    m_scale = 0.0;
    m_symmetric = false;
    m_pair.reset();
    const arma::uword nr = R.n_rows, nq = Q.n_rows, m = R.n_cols;
    const bool same = &Q == &R;
    arma::rowvec spread;
    bool screen = euclideanKind(type) && nr > 0 && nq > 0 && m > 0 && Q.n_cols == m && labels.n_elem == nr
                  && R.is_finite() && (same || Q.is_finite());
    if (screen) {
        m_Rt = R.t();
        if (type == Gfun::StandardizedEuclidean) {
            // The spread the distances divide by; a constant variable leaves
            // them to the direct form.
            spread = arma::rowvec(arma::stddev(m_Rt, 1, 1).t());
            screen = spread.is_finite() && spread.min() > 0.0;
        }
    }
    if (!screen) {
        m_Rt.reset();
        try {
            const Result r = Gfun::pdist2(R, labels, Q, D, type, p, 1, control);
            return r == Success || r == Stopped || r == BadInput ? r : Failed;
        } catch (const std::runtime_error&) {
            return Failed;  // singular scatter matrix of a class
        }
    }

    if (!same)
        m_Qt = Q.t();
    m_pair = std::make_unique<VLT::detail::PairDistance>(m_Rt, same ? m_Rt : m_Qt, type, p);
    // About the references' mean the norms hold the spread of the data, not
    // its offset, and so does the rounding of the product.
    const arma::rowvec centre = arma::mean(R, 0);
    arma::mat B = R, A;
    B.each_row() -= centre;
    if (!spread.is_empty())
        B.each_row() /= spread;
    if (!same) {
        A = Q;
        A.each_row() -= centre;
        if (!spread.is_empty())
            A.each_row() /= spread;
    }
    const arma::mat& Aq = same ? B : A;
    m_rNorm = arma::sum(arma::square(B), 1);
    m_qNorm = same ? m_rNorm : arma::vec(arma::sum(arma::square(Aq), 1));
    // Error of a squared distance against the direct sum, per unit of the two
    // squared norms (rounding of the shift, the scaling, the norms, the
    // product, the direct sum and the final additions: at most (4m + 32) unit
    // roundoffs to first order), with room to spare.
    m_scale = (4.0 * static_cast<double>(m) + 64.0) * Unit * 1.01;
    m_symmetric = same;

    D.set_size(nq, nr);
    // Tiles of the product, each one on one thread with a check point before
    // it (about 2^26 multiply-adds at most).
    constexpr arma::uword QB = 256;
    const arma::uword RB = std::max<arma::uword>(256, (arma::uword(1) << 18) / std::max<arma::uword>(m, 1));
    const arma::uword qTiles = (nq + QB - 1) / QB, rTiles = (nr + RB - 1) / RB;
    const long long tiles = static_cast<long long>(qTiles * rTiles);
    std::atomic<bool> stopped{false};
    VLT::detail::SingleThreadedBlas blas;
#pragma omp parallel for schedule(dynamic) num_threads(openmpThreadCount()) if (tiles > 1)
    for (long long t = 0; t < tiles; ++t) {
        if (stopped.load() || stopRequested(control)) {
            stopped = true;
            continue;
        }
        const arma::uword i0 = static_cast<arma::uword>(t) % qTiles * QB, j0 = static_cast<arma::uword>(t) / qTiles * RB;
        const arma::uword i1 = std::min(nq, i0 + QB), j1 = std::min(nr, j0 + RB);
        VLT::detail::gemm("N", "T", i1 - i0, j1 - j0, m, Aq.memptr() + i0, nq, B.memptr() + j0, nr, 0.0,
                          D.memptr() + i0 + j0 * nq, nq);
        for (arma::uword j = j0; j < j1; ++j)
            for (arma::uword i = i0; i < i1; ++i) {
                const double norms = m_qNorm(i) + m_rNorm(j);
                const double s = norms - 2.0 * D(i, j);
                if (!(m_scale * norms <= Sure * s))
                    D(i, j) = (*m_pair)(j, i);
                else
                    D(i, j) = type == Gfun::SquaredEuclidean ? s : std::sqrt(s);
            }
    }
    if (stopped.load()) {
        D.reset();
        return Stopped;
    }
    return Success;
}

void NeighbourDistances::nearest(const arma::mat& D, arma::uword i, arma::uword count, const Excluded& excluded,
                                 Nearest& out) const
{
    out.clear();
    const arma::uword nr = D.n_cols;
    // With one set on both sides the column holds the row's distances: D is
    // symmetric to its bound, and exactly so where it was measured directly.
    const arma::uword step = m_symmetric ? 1 : D.n_rows;
    const double* d = m_symmetric ? D.colptr(i) : D.memptr() + i;
    if (!screened()) {
        for (arma::uword j = 0; j < nr; ++j) {
            if (excluded(j))
                continue;
            const double v = d[j * step];
            if (std::isnan(v))
                throw std::runtime_error("a distance is not a number");
            out.emplace_back(v, j);
        }
        if (out.size() < count)
            throw std::runtime_error("too few references");
        std::nth_element(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count - 1), out.end(), before);
        const double last = out[count - 1].first;
        out.erase(std::remove_if(out.begin(), out.end(), [last](const auto& e) { return e.first > last; }),
                  out.end());
        keepNearest(out, count);
        return;
    }

    // Every reference within the count-th smallest upper bound of the
    // screened distances may belong to the set; those are measured directly.
    // The margin of 16 roundoffs keeps the square roots of distances that the
    // sums tell apart by less apart too.
    const double qn = m_qNorm(i);
    std::vector<double> upper;
    upper.reserve(nr);
    for (arma::uword j = 0; j < nr; ++j) {
        if (excluded(j))
            continue;
        const double s = squared(d[j * step]);
        upper.push_back(s + m_scale * (qn + m_rNorm(j)) + 4.0 * Unit * s);
    }
    if (upper.size() < count)
        throw std::runtime_error("too few references");
    std::nth_element(upper.begin(), upper.begin() + static_cast<std::ptrdiff_t>(count - 1), upper.end());
    const double bound = upper[count - 1] * (1.0 + 16.0 * Unit);
    for (arma::uword j = 0; j < nr; ++j) {
        if (excluded(j))
            continue;
        const double s = squared(d[j * step]);
        if (s - m_scale * (qn + m_rNorm(j)) - 4.0 * Unit * s <= bound)
            out.emplace_back((*m_pair)(j, i), j);
    }
    keepNearest(out, count);
}

} // namespace detail
} // namespace KNN
} // namespace VLT
