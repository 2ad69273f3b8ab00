#include "NeighbourSearch.h"

#include "core/BlasThreads.h"
#include "core/Gemm.h"
#include "core/ReleaseAside.h"
#include "core/Transpose.h"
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

// f(c0, c1) for blocks of about 2^18 numbers of a rows x cols matrix, by
// columns (c0 to c1 inclusive) on the library's threads with a pause or stop
// of control taken before each. False when stopped.
template <typename F>
bool byColumnBlocks(arma::uword rows, arma::uword cols, const VLT_VeltraneDLL_Control_Data& control, const F& f)
{
    const arma::uword width = std::max<arma::uword>(1, (arma::uword(1) << 18) / std::max<arma::uword>(rows, 1));
    const long long blocks = static_cast<long long>((cols + width - 1) / width);
    std::atomic<bool> stopped{false};
#pragma omp parallel for schedule(dynamic) num_threads(openmpThreadCount()) if (rows * cols >= (1u << 19))
    for (long long b = 0; b < blocks; ++b) {
        if (stopped.load() || stopRequested(control)) {
            stopped = true;
            continue;
        }
        const arma::uword c0 = static_cast<arma::uword>(b) * width;
        f(c0, std::min(cols, c0 + width) - 1);
    }
    return !stopped.load();
}

// Whether every number of X is finite; -1 when stopped.
int allFinite(const arma::mat& X, const VLT_VeltraneDLL_Control_Data& control)
{
    std::atomic<bool> finite{true};
    const bool done = byColumnBlocks(X.n_rows, X.n_cols, control, [&](arma::uword c0, arma::uword c1) {
        if (finite.load() && !X.cols(c0, c1).is_finite())
            finite = false;
    });
    return done ? (finite.load() ? 1 : 0) : -1;
}

// Y = (X - centre) / spread by columns (no spread: none); false when stopped.
bool shifted(const arma::mat& X, const arma::rowvec& centre, const arma::rowvec& spread,
             const VLT_VeltraneDLL_Control_Data& control, arma::mat& Y)
{
    Y.set_size(X.n_rows, X.n_cols);
    return byColumnBlocks(X.n_rows, X.n_cols, control, [&](arma::uword c0, arma::uword c1) {
        for (arma::uword v = c0; v <= c1; ++v) {
            Y.col(v) = X.col(v) - centre(v);
            if (!spread.is_empty())
                Y.col(v) /= spread(v);
        }
    });
}

// The squared norms of the rows of Y above from Xt = X' (the same numbers per
// element, read by sample); false when stopped.
bool shiftedNorms(const arma::mat& Xt, const arma::rowvec& centre, const arma::rowvec& spread,
                  const VLT_VeltraneDLL_Control_Data& control, arma::vec& norms)
{
    norms.set_size(Xt.n_cols);
    return byColumnBlocks(Xt.n_rows, Xt.n_cols, control, [&](arma::uword c0, arma::uword c1) {
        for (arma::uword i = c0; i <= c1; ++i) {
            const double* x = Xt.colptr(i);
            double sum = 0.0;
            for (arma::uword v = 0; v < Xt.n_rows; ++v) {
                double d = x[v] - centre(v);
                if (!spread.is_empty())
                    d /= spread(v);
                sum += d * d;
            }
            norms(i) = sum;
        }
    });
}

} // namespace

NeighbourDistances::~NeighbourDistances()
{
    VLT::detail::releaseAside(m_D);
    VLT::detail::releaseAside(m_Rt);
    VLT::detail::releaseAside(m_Qt);
}

Result NeighbourDistances::compute(const arma::mat& R, const arma::Col<int>& labels, const arma::mat& Q,
                                   Gfun::Distance_Type type, int p, const VLT_VeltraneDLL_Control_Data& control)
{
    m_type = type;
    m_scale = 0.0;
    m_pair.reset();
    const arma::uword nr = R.n_rows, nq = Q.n_rows, m = R.n_cols;
    m_same = &Q == &R;
    arma::rowvec spread;
    bool screen = euclideanKind(type) && nr > 0 && nq > 0 && m > 0 && Q.n_cols == m && labels.n_elem == nr;
    const auto check = [&control] { return stopRequested(control); };
    if (screen) {
        const int finite = allFinite(R, control), finiteQ = m_same || finite != 1 ? finite : allFinite(Q, control);
        if (finite < 0 || finiteQ < 0)
            return Stopped;
        screen = finite == 1 && finiteQ == 1;
    }
    if (screen) {
        if (!VLT::detail::transposeByBlocks(R, m_Rt, check))
            return Stopped;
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
            const Result r = Gfun::pdist2(R, labels, Q, m_D, type, p, 1, control);
            return r == Success || r == Stopped || r == BadInput ? r : Failed;
        } catch (const std::runtime_error&) {
            return Failed;  // singular scatter matrix of a class
        }
    }

    if (!m_same && !VLT::detail::transposeByBlocks(Q, m_Qt, check))
        return Stopped;
    m_pair = std::make_unique<VLT::detail::PairDistance>(m_Rt, m_same ? m_Rt : m_Qt, type, p);
    // About the references' mean the norms hold the spread of the data, not
    // its offset, and so does the rounding of the product.
    arma::rowvec centre(m);
    arma::mat B, A;
    const VLT::detail::ReleaseOnExit releaseB(B), releaseA(A);
    const bool prepared =
        byColumnBlocks(nr, m, control,
                       [&](arma::uword c0, arma::uword c1) { centre.cols(c0, c1) = arma::mean(R.cols(c0, c1), 0); })
        && shifted(R, centre, spread, control, B) && shiftedNorms(m_Rt, centre, spread, control, m_rNorm)
        && (m_same
            || (shifted(Q, centre, spread, control, A) && shiftedNorms(m_Qt, centre, spread, control, m_qNorm)));
    if (!prepared)
        return Stopped;
    const arma::mat& Aq = m_same ? B : A;
    if (m_same)
        m_qNorm = m_rNorm;
    // Error of a squared distance against the direct sum, per unit of the two
    // squared norms (rounding of the shift, the scaling, the norms, the
    // product, the direct sum and the final additions: at most (4m + 32) unit
    // roundoffs to first order), with room to spare.
    m_scale = (4.0 * static_cast<double>(m) + 64.0) * Unit * 1.01;

    // Tiles of the product (references x queries), each on one thread with a
    // check point before it: at most 2^27 multiply-adds (a few milliseconds
    // on one core; smaller tiles spend more on packing the operands than a
    // check point needs), sized by the data alone so that the numbers do not
    // depend on the thread count. With one
    // set on both sides only the tiles on and above the diagonal are formed,
    // the others mirror them.
    const int threads = openmpThreadCount();
    arma::uword TB = 1024;
    while (TB > 128 && TB * TB * m > (arma::uword(1) << 27))
        TB /= 2;
    const arma::uword rTiles = (nr + TB - 1) / TB, qTiles = (nq + TB - 1) / TB;
    std::vector<std::pair<arma::uword, arma::uword>> tiles;
    for (arma::uword qt = 0; qt < qTiles; ++qt)
        for (arma::uword rt = m_same ? qt : 0; rt < rTiles; ++rt)
            tiles.emplace_back(rt, qt);
    // One set: references x queries, each query's distances a column; two:
    // queries x references, the layout of the distances handed out.
    if (m_same)
        m_D.set_size(nr, nq);
    else
        m_D.set_size(nq, nr);
    std::atomic<bool> stopped{false};
    VLT::detail::SingleThreadedBlas blas;
    const long long count = static_cast<long long>(tiles.size());
#pragma omp parallel for schedule(dynamic) num_threads(threads) if (count > 1)
    for (long long t = 0; t < count; ++t) {
        if (stopped.load() || stopRequested(control)) {
            stopped = true;
            continue;
        }
        const arma::uword j0 = tiles[t].first * TB, i0 = tiles[t].second * TB;
        const arma::uword j1 = std::min(nr, j0 + TB), i1 = std::min(nq, i0 + TB);
        // Where the samples lie close together against their spread, most
        // of a tile is measured directly, a column of the tile at a time
        // (up to a tile's side times the variables): a check point before each.
        const auto halted = [&] {
            if (stopped.load() || stopRequested(control))
                stopped = true;
            return stopped.load();
        };
        const auto settle = [&](double& d, arma::uword i, arma::uword j) {
            const double norms = m_qNorm(i) + m_rNorm(j);
            const double s = norms - 2.0 * d;
            if (!(m_scale * norms <= Sure * s))
                d = (*m_pair)(j, i);
            else
                d = type == Gfun::SquaredEuclidean ? s : std::sqrt(s);
        };
        if (m_same) {
            VLT::detail::gemm("N", "T", j1 - j0, i1 - i0, m, B.memptr() + j0, nr, Aq.memptr() + i0, nq, 0.0,
                              m_D.memptr() + j0 + i0 * nr, nr);
            for (arma::uword i = i0; i < i1 && !halted(); ++i)
                for (arma::uword j = j0; j < j1; ++j)
                    settle(m_D(j, i), i, j);
        } else {
            VLT::detail::gemm("N", "T", i1 - i0, j1 - j0, m, Aq.memptr() + i0, nq, B.memptr() + j0, nr, 0.0,
                              m_D.memptr() + i0 + j0 * nq, nq);
            for (arma::uword j = j0; j < j1 && !halted(); ++j)
                for (arma::uword i = i0; i < i1; ++i)
                    settle(m_D(i, j), i, j);
        }
    }
    if (m_same && !stopped.load()) {
        // Below the diagonal tiles, the mirror of those above.
#pragma omp parallel for schedule(dynamic) num_threads(threads) if (count > 1)
        for (long long t = 0; t < count; ++t) {
            if (stopped.load() || stopRequested(control)) {
                stopped = true;
                continue;
            }
            const arma::uword j0 = tiles[t].first * TB, i0 = tiles[t].second * TB;
            const arma::uword j1 = std::min(nr, j0 + TB), i1 = std::min(nq, i0 + TB);
            for (arma::uword j = j0; j < j1; ++j)
                for (arma::uword i = i0; i < std::min(i1, j0 == i0 ? j : i1); ++i)
                    m_D(i, j) = m_D(j, i);
        }
    }
    if (stopped.load()) {
        VLT::detail::releaseAside(m_D);
        return Stopped;
    }
    return Success;
}

void NeighbourDistances::takeDistances(arma::mat& D)
{
    D = std::move(m_D);
    m_D.reset();
}

const double* NeighbourDistances::rows(arma::uword i0, arma::uword i1, std::vector<double>& buffer) const
{
    // One set screened: the columns are the rows; unscreened the rows are
    // read where they are, once each.
    if (m_same || !screened())
        return nullptr;
    // Eight rows share the cache lines of a column: gathered together.
    const arma::uword nr = m_D.n_cols, n = i1 - i0;
    buffer.resize(n * nr);
    for (arma::uword j = 0; j < nr; ++j) {
        const double* column = m_D.colptr(j) + i0;
        for (arma::uword i = 0; i < n; ++i)
            buffer[i * nr + j] = column[i];
    }
    return buffer.data();
}

void NeighbourDistances::nearest(arma::uword i, arma::uword count, const Excluded& excluded, Nearest& out) const
{
    std::vector<double> buffer;
    nearest(rows(i, i + 1, buffer), i, count, excluded, out);
}

void NeighbourDistances::nearest(const double* row, arma::uword i, arma::uword count, const Excluded& excluded,
                                 Nearest& out) const
{
    out.clear();
    const arma::uword nr = screened() && m_same ? m_D.n_rows : m_D.n_cols;
    arma::uword step = 1;
    const double* d = row;
    if (d == nullptr) {
        // One set screened: column i; unscreened: row i.
        const bool column = screened() && m_same;
        step = column ? 1 : m_D.n_rows;
        d = column ? m_D.colptr(i) : m_D.memptr() + i;
    }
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
    const auto bound = [&](arma::uword j, double s) { return m_scale * (qn + m_rNorm(j)) + 4.0 * Unit * s; };
    // The count smallest upper bounds, largest on top. The limit only falls
    // as the pass goes on, so a reference whose lower bound is above the
    // limit of its time is above the final one too: one pass keeps the
    // candidates, the final limit sorts them out.
    std::vector<double> heap;
    heap.reserve(count + 1);
    std::vector<std::pair<double, arma::uword>> candidates;
    for (arma::uword j = 0; j < nr; ++j) {
        if (excluded(j))
            continue;
        const double s = squared(d[j]);
        const double margin = bound(j, s);
        const double upper = s + margin;
        if (heap.size() < count) {
            heap.push_back(upper);
            std::push_heap(heap.begin(), heap.end());
        } else if (upper < heap.front()) {
            std::pop_heap(heap.begin(), heap.end());
            heap.back() = upper;
            std::push_heap(heap.begin(), heap.end());
        }
        const double lower = s - margin;
        if (heap.size() < count || lower <= heap.front() * (1.0 + 16.0 * Unit))
            candidates.emplace_back(lower, j);
    }
    if (heap.size() < count)
        throw std::runtime_error("too few references");
    const double limit = heap.front() * (1.0 + 16.0 * Unit);
    for (const auto& c : candidates)
        if (c.first <= limit)
            out.emplace_back((*m_pair)(c.second, i), c.second);
    keepNearest(out, count);
}

} // namespace detail
} // namespace KNN
} // namespace VLT
