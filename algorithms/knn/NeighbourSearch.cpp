#include "NeighbourSearch.h"

#include "core/BlasThreads.h"
#include "core/Gemm.h"
#include "core/HugePages.h"
#include "core/RegionFailure.h"
#include "core/ReleaseAside.h"
#include "core/Transpose.h"
#include "core/VeltraneDLL.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#ifdef _OPENMP
#include <omp.h>
#endif

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// body(block, first, end) for the fixed blocks of `width` of 0 .. total - 1
// on the library's threads (when parallel) with a pause or stop of control
// taken before each. False when stopped.
template <typename Body>
bool byBlocks(arma::uword total, arma::uword width, bool parallel, const VLT_VeltraneDLL_Control_Data& control,
              const Body& body)
{
    const long long blocks = static_cast<long long>((total + width - 1) / width);
    std::atomic<bool> stopped{false};
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(openmpThreadCount()) if (parallel)
    for (long long b = 0; b < blocks; ++b) try {
        if (stopped.load() || stopRequested(control)) {
            stopped = true;
            continue;
        }
        const arma::uword first = static_cast<arma::uword>(b) * width;
        body(static_cast<arma::uword>(b), first, std::min(total, first + width));
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    return !stopped.load();
}

// f(c0, c1) for blocks of about 2^18 numbers of a rows x cols matrix, by
// columns (c0 to c1 inclusive); false when stopped.
template <typename F>
bool byColumnBlocks(arma::uword rows, arma::uword cols, const VLT_VeltraneDLL_Control_Data& control, const F& f)
{
    const arma::uword width = std::max<arma::uword>(1, (arma::uword(1) << 18) / std::max<arma::uword>(rows, 1));
    return byBlocks(cols, width, rows * cols >= (1u << 19), control,
                    [&f](arma::uword, arma::uword c0, arma::uword end) { f(c0, end - 1); });
}

// Rows of an n x m table in blocks of about 2^18 numbers (the same blocks on
// any thread count), body(block, first row, end row) with a check point
// before each; false when stopped.
arma::uword rowBlockHeight(arma::uword m)
{
    return std::max<arma::uword>(64, (arma::uword(1) << 18) / std::max<arma::uword>(m, 1));
}
arma::uword rowBlockCount(arma::uword n, arma::uword m)
{
    const arma::uword height = rowBlockHeight(m);
    return (n + height - 1) / height;
}
template <typename Body>
bool byRowBlocks(arma::uword n, arma::uword m, const VLT_VeltraneDLL_Control_Data& control, const Body& body)
{
    return byBlocks(n, rowBlockHeight(m), n * m >= (1u << 19), control, body);
}

// Y = (X - centre) / spread by columns (no spread: none) and the squared
// norms of Y's rows, summed by variable in order, in one pass over X by blocks
// of rows; false when stopped. A number of X that is not finite leaves its
// row's norm not finite.
bool shifted(const arma::mat& X, const arma::rowvec& centre, const arma::rowvec& spread,
             const VLT_VeltraneDLL_Control_Data& control, arma::mat& Y, arma::vec& norms)
{
    const arma::uword n = X.n_rows, m = X.n_cols;
    Y.set_size(n, m);
    norms.zeros(n);
    return byRowBlocks(n, m, control, [&](arma::uword, arma::uword r0, arma::uword r1) {
        double* sum = norms.memptr();
        const bool scaled = !spread.is_empty();
        for (arma::uword v = 0; v < m; ++v) {
            const double* x = X.colptr(v);
            double* y = Y.colptr(v);
            const double c = centre(v);
            arma::uword i = r0;
#ifdef __SSE2__
            // Two rows at a time, each row's sum in the order of the variables.
            const __m128d cc = _mm_set1_pd(c), ww = _mm_set1_pd(scaled ? spread(v) : 1.0);
            for (; i + 2 <= r1; i += 2) {
                __m128d d = _mm_sub_pd(_mm_loadu_pd(x + i), cc);
                if (scaled)
                    d = _mm_div_pd(d, ww);
                _mm_storeu_pd(y + i, d);
                _mm_storeu_pd(sum + i, _mm_add_pd(_mm_loadu_pd(sum + i), _mm_mul_pd(d, d)));
            }
#endif
            if (!scaled) {
                for (; i < r1; ++i) {
                    const double d = x[i] - c;
                    y[i] = d;
                    sum[i] += d * d;
                }
            } else {
                const double w = spread(v);
                for (; i < r1; ++i) {
                    const double d = (x[i] - c) / w;
                    y[i] = d;
                    sum[i] += d * d;
                }
            }
        }
    });
}

// Brings the product values of a run of distances to the distances: d[t] is
// a.b of the pair with squared norms vary[t] + fixed (t < length). Where the
// rounding bound leaves one unsure, it is measured directly by direct(t).
template <typename Direct>
void settleRun(double* d, arma::uword length, const double* vary, double fixed, double scale, bool squaredType,
               const Direct& direct)
{
    arma::uword t = 0;
#ifdef __SSE2__
    // Two at a time, the numbers of the one at a time below (correctly
    // rounded roots); a pair with an unsure member mends it after.
    const __m128d f = _mm_set1_pd(fixed), two = _mm_set1_pd(2.0), bound = _mm_set1_pd(scale),
                  sure = _mm_set1_pd(Sure);
    for (; t + 2 <= length; t += 2) {
        const __m128d norms = _mm_add_pd(_mm_loadu_pd(vary + t), f);
        const __m128d s = _mm_sub_pd(norms, _mm_mul_pd(two, _mm_loadu_pd(d + t)));
        const int unsure = _mm_movemask_pd(_mm_cmpnle_pd(_mm_mul_pd(bound, norms), _mm_mul_pd(sure, s)));
        _mm_storeu_pd(d + t, squaredType ? s : _mm_sqrt_pd(s));
        if (unsure != 0) {
            if (unsure & 1)
                d[t] = direct(t);
            if (unsure & 2)
                d[t + 1] = direct(t + 1);
        }
    }
#endif
    for (; t < length; ++t) {
        const double norms = vary[t] + fixed;
        const double s = norms - 2.0 * d[t];
        if (!(scale * norms <= Sure * s))
            d[t] = direct(t);
        else
            d[t] = squaredType ? s : std::sqrt(s);
    }
}

// One query's pass over its screened distances: the count smallest upper
// bounds (largest on top) and every reference whose lower bound is within
// the largest of them at its time. The limit only falls as the pass goes
// on, so a reference whose lower bound is above the limit of its time is
// above the final one too: one pass keeps the candidates, the final limit
// sorts them out.
class Pass
{
public:
    // qn the query's squared norm, rNorm the references', rMax their largest.
    void start(arma::uword count, double qn, const double* rNorm, double rMax, double scale)
    {
        m_count = count;
        m_qn = qn;
        m_rNorm = rNorm;
        m_far = scale * (qn + rMax);
        m_scale = scale;
        m_heap.clear();
        m_candidates.clear();
        m_skip = std::numeric_limits<double>::infinity();
    }

    // Screened squared distances above this can neither enter the bounds nor
    // be candidates: one comparison passes over most of them. With the
    // rounding of the margins and of this threshold (a few roundoffs), 1e-12
    // of itself to spare.
    double skip() const { return m_skip; }

    // s the screened squared distance of reference j, not excluded.
    void take(double s, arma::uword j)
    {
        // The margin of 4 roundoffs of s keeps the square roots of distances
        // that the sums tell apart by less apart too.
        const double margin = m_scale * (m_qn + m_rNorm[j]) + 4.0 * Unit * s;
        const double upper = s + margin;
        if (m_heap.size() < m_count) {
            m_heap.push_back(upper);
            std::push_heap(m_heap.begin(), m_heap.end());
        } else if (upper < m_heap.front()) {
            std::pop_heap(m_heap.begin(), m_heap.end());
            m_heap.back() = upper;
            std::push_heap(m_heap.begin(), m_heap.end());
        }
        const double lower = s - margin;
        if (m_heap.size() < m_count || lower <= m_heap.front() * (1.0 + 16.0 * Unit))
            m_candidates.emplace_back(lower, j);
        if (m_heap.size() == m_count)
            m_skip = (m_heap.front() * (1.0 + 16.0 * Unit) + m_far) * (1.0 + 1e-12);
    }

    // The set from the candidates within the final limit, measured directly.
    // measure(j): the direct distance of reference j.
    template <typename Measure>
    void finish(const Measure& measure, Nearest& out) const
    {
        out.clear();
        if (m_heap.size() < m_count)
            throw std::runtime_error("too few references");
        const double limit = m_heap.front() * (1.0 + 16.0 * Unit);
        for (const auto& c : m_candidates)
            if (c.first <= limit)
                out.emplace_back(measure(c.second), c.second);
        keepNearest(out, m_count);
    }

    // The count smallest upper bounds so far (fewer before count were taken)
    // and the candidates, by their lower bounds.
    const std::vector<double>& bounds() const { return m_heap; }
    const std::vector<std::pair<double, arma::uword>>& candidates() const { return m_candidates; }

private:
    arma::uword m_count = 0;
    double m_qn = 0.0, m_far = 0.0, m_scale = 0.0, m_skip = 0.0;
    const double* m_rNorm = nullptr;
    std::vector<double> m_heap;
    std::vector<std::pair<double, arma::uword>> m_candidates;
};

// A thread's passes, kept from query to query.
std::vector<Pass>& passes(arma::uword n)
{
    thread_local std::vector<Pass> kept;
    if (kept.size() < n)
        kept.resize(n);
    return kept;
}

// settleRun for one column of a tile of products c (length queries from i0
// against reference j), the distances written to d, each squared distance
// within its query's skip offered to the query's pass: the tile is read once,
// while in cache. The rounding bound holds for an unsure distance too, so it
// is offered as it is; the pair is kept in unsure to be measured directly for
// the table. skip[t] follows passes[t].skip(). Streamed (d on 16 bytes) the
// table is written past the cache, not read first.
typedef std::vector<std::pair<arma::uword, arma::uword>> Pairs;   // (query, reference)

template <bool Stream>
void settleAndGather(const double* c, double* d, arma::uword length, const double* vary, double fixed, double scale,
                     bool squaredType, arma::uword i0, arma::uword j, Pass* passes, double* skip, Pairs& unsure)
{
    const auto offer = [&](arma::uword t, double s) {
        if (!(s > skip[t])) {
            passes[t].take(s, j);
            skip[t] = passes[t].skip();
        }
    };
    arma::uword t = 0;
#ifdef __SSE2__
    const __m128d f = _mm_set1_pd(fixed), two = _mm_set1_pd(2.0), bound = _mm_set1_pd(scale),
                  sure = _mm_set1_pd(Sure);
    for (; t + 2 <= length; t += 2) {
        const __m128d norms = _mm_add_pd(_mm_loadu_pd(vary + t), f);
        const __m128d s = _mm_sub_pd(norms, _mm_mul_pd(two, _mm_loadu_pd(c + t)));
        const int doubt = _mm_movemask_pd(_mm_cmpnle_pd(_mm_mul_pd(bound, norms), _mm_mul_pd(sure, s)));
        const int near = _mm_movemask_pd(_mm_cmple_pd(s, _mm_loadu_pd(skip + t)));
        if (Stream)
            _mm_stream_pd(d + t, squaredType ? s : _mm_sqrt_pd(s));
        else
            _mm_storeu_pd(d + t, squaredType ? s : _mm_sqrt_pd(s));
        if ((doubt | near) != 0) {
            double both[2];
            _mm_storeu_pd(both, s);
            for (int u = 0; u < 2; ++u) {
                if (doubt & (1 << u))
                    unsure.emplace_back(i0 + t + u, j);
                if (near & (1 << u))
                    offer(t + u, both[u]);
            }
        }
    }
#endif
    for (; t < length; ++t) {
        const double norms = vary[t] + fixed;
        const double s = norms - 2.0 * c[t];
        d[t] = squaredType ? s : std::sqrt(s);
        if (!(scale * norms <= Sure * s))
            unsure.emplace_back(i0 + t, j);
        offer(t, s);
    }
}

// Squared norms of X's rows, summed by variable in order, and where asked
// the means of its columns (by blocks of rows, the blocks' sums added in
// their order: the same numbers on any thread count), by blocks of rows with
// a check point before each; false when stopped.
bool rowNorms(const arma::mat& X, const VLT_VeltraneDLL_Control_Data& control, arma::vec& norms,
              arma::rowvec* means = nullptr)
{
    const arma::uword n = X.n_rows, m = X.n_cols;
    norms.zeros(n);
    arma::mat sums;
    if (means)
        sums.zeros(m, rowBlockCount(n, m));
    const bool done = byRowBlocks(n, m, control, [&](arma::uword b, arma::uword r0, arma::uword r1) {
        double* sum = norms.memptr();
        for (arma::uword v = 0; v < m; ++v) {
            const double* x = X.colptr(v);
            arma::uword i = r0;
            double total = 0.0;
#ifdef __SSE2__
            __m128d pair = _mm_setzero_pd();
            for (; i + 2 <= r1; i += 2) {
                const __m128d e = _mm_loadu_pd(x + i);
                pair = _mm_add_pd(pair, e);
                _mm_storeu_pd(sum + i, _mm_add_pd(_mm_loadu_pd(sum + i), _mm_mul_pd(e, e)));
            }
            double halves[2];
            _mm_storeu_pd(halves, pair);
            total = halves[0] + halves[1];
#endif
            for (; i < r1; ++i) {
                sum[i] += x[i] * x[i];
                total += x[i];
            }
            if (means)
                sums(v, b) = total;
        }
    });
    if (means) {
        means->zeros(m);
        for (arma::uword b = 0; b < sums.n_cols; ++b)
            *means += sums.col(b).t();
        *means /= static_cast<double>(n);
    }
    return done;
}

int teamMember()
{
#ifdef _OPENMP
    return omp_get_thread_num();
#else
    return 0;
#endif
}

} // namespace

// Each member of the team keeps a pass for every query over the tiles it
// took; a query's set is decided from all of them together, so the sets do
// not depend on which member took which tile.
struct NeighbourDistances::Gathered
{
    struct Member
    {
        std::vector<Pass> passes;      // one per query; empty where the member took no tile
        std::vector<double> skip;      // passes[i].skip()
        std::vector<double> scratch;   // a tile's products
        Pairs unsure;                  // distances of the table to measure directly
    };
    std::vector<Member> members;
    std::vector<Nearest> sets;         // each query's, once measured
};

NeighbourDistances::NeighbourDistances() = default;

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
    m_gathered.reset();
    const arma::uword nr = R.n_rows, nq = Q.n_rows, m = R.n_cols;
    m_same = &Q == &R;
    m_R = &R;
    m_Q = &Q;
    arma::rowvec spread;
    bool screen = euclideanKind(type) && nr > 0 && nq > 0 && m > 0 && Q.n_cols == m && labels.n_elem == nr;
    const auto check = [&control] { return stopRequested(control); };
    Result gathering = Success;
    if (screen && !m_same && m_gatherCount > 0 && type != Gfun::StandardizedEuclidean
        && computeGathering(R, Q, control, gathering))
        return gathering;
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
    // About the references' mean the norms hold the spread of the data, not
    // its offset, and so does the rounding of the product. A number that is
    // not finite leaves the mean or a norm not finite: the direct form then.
    arma::rowvec centre(m);
    arma::mat B, A;
    const VLT::detail::ReleaseOnExit releaseB(B), releaseA(A);
    if (screen) {
        if (!byColumnBlocks(nr, m, control, [&](arma::uword c0, arma::uword c1) {
                centre.cols(c0, c1) = arma::mean(R.cols(c0, c1), 0);
            }))
            return Stopped;
        screen = centre.is_finite();
    }
    if (screen) {
        if (!shifted(R, centre, spread, control, B, m_rNorm)
            || (!m_same && !shifted(Q, centre, spread, control, A, m_qNorm)))
            return Stopped;
        if (m_same)
            m_qNorm = m_rNorm;
        screen = m_rNorm.is_finite() && m_qNorm.is_finite();
        m_rMax = screen ? m_rNorm.max() : 0.0;
    }
    if (!screen) {
        VLT::detail::releaseAside(m_Rt);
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
    const arma::mat& Aq = m_same ? B : A;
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
    // Read by strides of a query's count in the pass for the nearest sets.
    VLT::detail::adviseHugePages(m_D);
    std::atomic<bool> stopped{false};
    VLT::detail::SingleThreadedBlas blas;
    const long long count = static_cast<long long>(tiles.size());
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(threads) if (count > 1)
    for (long long t = 0; t < count; ++t) try {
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
        const bool squaredType = type == Gfun::SquaredEuclidean;
        if (m_same) {
            VLT::detail::gemm("N", "T", j1 - j0, i1 - i0, m, B.memptr() + j0, nr, Aq.memptr() + i0, nq, 0.0,
                              m_D.memptr() + j0 + i0 * nr, nr);
            for (arma::uword i = i0; i < i1 && !halted(); ++i)
                settleRun(m_D.colptr(i) + j0, j1 - j0, m_rNorm.memptr() + j0, m_qNorm(i), m_scale, squaredType,
                          [&](arma::uword t) { return (*m_pair)(j0 + t, i); });
        } else {
            VLT::detail::gemm("N", "T", i1 - i0, j1 - j0, m, Aq.memptr() + i0, nq, B.memptr() + j0, nr, 0.0,
                              m_D.memptr() + i0 + j0 * nq, nq);
            for (arma::uword j = j0; j < j1 && !halted(); ++j)
                settleRun(m_D.colptr(j) + i0, i1 - i0, m_qNorm.memptr() + i0, m_rNorm(j), m_scale, squaredType,
                          [&](arma::uword t) { return (*m_pair)(j, i0 + t); });
        }
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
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

void NeighbourDistances::writeInto(arma::mat& storage)
{
    m_D = std::move(storage);
    storage.reset();
}

bool NeighbourDistances::computeGathering(const arma::mat& R, const arma::mat& Q,
                                          const VLT_VeltraneDLL_Control_Data& control, Result& result)
{
    const arma::uword nq = Q.n_rows, nr = R.n_rows, m = R.n_cols;
    result = Stopped;
    arma::rowvec centre;
    arma::vec rNorm, qNorm;
    if (!rowNorms(R, control, rNorm, &centre) || !rowNorms(Q, control, qNorm))
        return true;
    if (!centre.is_finite() || !rNorm.is_finite() || !qNorm.is_finite())
        return false;
    // The product's rounding goes with the squared norms. Where the mean's
    // own is at most half the references' mean one, a shift to the mean
    // would at most halve them: the sets are multiplied as they are, without
    // a shifted copy. Otherwise the norms would hold mostly the offset.
    arma::mat B, A;
    const VLT::detail::ReleaseOnExit releaseB(B), releaseA(A);
    const arma::mat *Rp = &R, *Qp = &Q;
    if (arma::dot(centre, centre) <= 0.5 * arma::mean(rNorm)) {
        m_rNorm = std::move(rNorm);
        m_qNorm = std::move(qNorm);
    } else {
        if (!shifted(R, centre, arma::rowvec(), control, B, m_rNorm)
            || !shifted(Q, centre, arma::rowvec(), control, A, m_qNorm))
            return true;
        if (!m_rNorm.is_finite() || !m_qNorm.is_finite())
            return false;
        Rp = &B;
        Qp = &A;
    }
    m_rMax = m_rNorm.max();
    // Error of a squared distance against the direct sum, per unit of the two
    // squared norms (rounding of the shift, the norms, the product and the
    // final additions: at most (4m + 32) unit roundoffs to first order), with
    // room to spare.
    m_scale = (4.0 * static_cast<double>(m) + 64.0) * Unit * 1.01;

    // Tiles of queries x references, the references outer so that members
    // side by side take different queries. A tile's product goes to the
    // member's scratch block and is read back once from cache for both the
    // distances and the candidates. At most 2^27 multiply-adds a tile (a
    // check point every few milliseconds), sized by the data alone so that
    // the numbers do not depend on the thread count.
    const arma::uword QB = std::min<arma::uword>(nq, 512);
    arma::uword RB = 512;
    while (RB > 64 && QB * RB * m > (arma::uword(1) << 27))
        RB /= 2;
    const arma::uword qTiles = (nq + QB - 1) / QB, rTiles = (nr + RB - 1) / RB;
    const long long count = static_cast<long long>(qTiles * rTiles);
    const int threads = openmpThreadCount();
    const double* before = m_D.memptr();
    m_D.set_size(nq, nr);
    if (m_D.memptr() != before)
        VLT::detail::adviseHugePages(m_D);   // a fresh table, first touched by the tiles
    m_gathered = std::make_unique<Gathered>();
    m_gathered->members.resize(static_cast<std::size_t>(std::max(threads, 1)));
    const bool squaredType = m_type == Gfun::SquaredEuclidean;
    std::atomic<bool> stopped{false};
    {
        VLT::detail::SingleThreadedBlas blas;
        VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(threads) if (count > 1)
        for (long long t = 0; t < count; ++t) try {
            if (stopped.load() || stopRequested(control)) {
                stopped = true;
                continue;
            }
            Gathered::Member& me = m_gathered->members[static_cast<std::size_t>(teamMember())];
            if (me.passes.empty()) {
                me.passes.resize(nq);
                me.skip.resize(nq);
                for (arma::uword i = 0; i < nq; ++i) {
                    me.passes[i].start(m_gatherCount, m_qNorm(i), m_rNorm.memptr(), m_rMax, m_scale);
                    me.skip[i] = me.passes[i].skip();
                }
                me.scratch.resize(QB * RB);
            }
            const arma::uword i0 = (static_cast<arma::uword>(t) % qTiles) * QB,
                              j0 = (static_cast<arma::uword>(t) / qTiles) * RB;
            const arma::uword i1 = std::min(nq, i0 + QB), j1 = std::min(nr, j0 + RB), ni = i1 - i0;
            VLT::detail::gemm("N", "T", ni, j1 - j0, m, Qp->memptr() + i0, nq, Rp->memptr() + j0, nr, 0.0,
                              me.scratch.data(), ni);
            for (arma::uword j = j0; j < j1; ++j) {
                double* d = m_D.colptr(j) + i0;
                const double* c = me.scratch.data() + (j - j0) * ni;
                if (reinterpret_cast<std::uintptr_t>(d) % 16 == 0)
                    settleAndGather<true>(c, d, ni, m_qNorm.memptr() + i0, m_rNorm(j), m_scale, squaredType, i0, j,
                                          me.passes.data() + i0, me.skip.data() + i0, me.unsure);
                else
                    settleAndGather<false>(c, d, ni, m_qNorm.memptr() + i0, m_rNorm(j), m_scale, squaredType, i0, j,
                                           me.passes.data() + i0, me.skip.data() + i0, me.unsure);
            }
#ifdef __SSE2__
            // The streamed stores are seen by the other threads from here on.
            _mm_sfence();
#endif
        } catch (...) {
            carried.keep();
        }
        carried.rethrow();
    }
    for (Gathered::Member& me : m_gathered->members)
        std::vector<double>().swap(me.scratch);
    result = stopped.load() ? Stopped : measureGathered(control);
    if (result != Success) {
        m_gathered.reset();
        VLT::detail::releaseAside(m_D);
    }
    return true;
}

Result NeighbourDistances::measureGathered(const VLT_VeltraneDLL_Control_Data& control)
{
    Gathered& g = *m_gathered;
    const arma::uword nq = m_D.n_rows, nr = m_D.n_cols, count = m_gatherCount;
    // Each query's limit: the count-th smallest upper bound of all members'
    // passes is the one a single pass over every reference ends with.
    std::vector<double> limit(nq);
    std::atomic<bool> tooFew{false};
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(static) num_threads(openmpThreadCount()) if (nq >= 64)
    for (long long ii = 0; ii < static_cast<long long>(nq); ++ii) try {
        const arma::uword i = static_cast<arma::uword>(ii);
        thread_local std::vector<double> bounds;
        bounds.clear();
        for (const Gathered::Member& me : g.members)
            if (!me.passes.empty())
                bounds.insert(bounds.end(), me.passes[i].bounds().begin(), me.passes[i].bounds().end());
        if (bounds.size() < count) {
            tooFew = true;
            continue;
        }
        std::nth_element(bounds.begin(), bounds.begin() + static_cast<std::ptrdiff_t>(count - 1), bounds.end());
        limit[i] = bounds[count - 1] * (1.0 + 16.0 * Unit);
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    if (tooFew.load())
        return Failed;
    // The pairs to measure, candidates then the table's unsure ones, put in
    // order of the reference so that a run of them reads a short stretch of
    // each variable.
    Pairs pairs;
    for (arma::uword i = 0; i < nq; ++i)
        for (const Gathered::Member& me : g.members)
            if (!me.passes.empty())
                for (const auto& c : me.passes[i].candidates())
                    if (c.first <= limit[i])
                        pairs.emplace_back(i, c.second);
    const arma::uword candidates = pairs.size();
    for (Gathered::Member& me : g.members) {
        pairs.insert(pairs.end(), me.unsure.begin(), me.unsure.end());
        me = Gathered::Member();
    }
    std::vector<arma::uword> start(nr + 1, 0), order(pairs.size());
    for (const auto& q : pairs)
        ++start[q.second + 1];
    for (arma::uword j = 0; j < nr; ++j)
        start[j + 1] += start[j];
    {
        std::vector<arma::uword> next(start.begin(), start.end() - 1);
        for (arma::uword p = 0; p < pairs.size(); ++p)
            order[next[pairs[p].second]++] = p;
    }
    // Every pair summed over the variables in order, the arithmetic of pdist2.
    // The queries as columns: a run of pairs in the order of the references
    // holds queries from everywhere, each read whole from its own lines.
    if (!VLT::detail::transposeByBlocks(*m_Q, m_Qt, [&control] { return stopRequested(control); }))
        return Stopped;
    std::vector<double> value(pairs.size());
    const arma::mat &R = *m_R, &Qt = m_Qt;
    const arma::uword m = R.n_cols;
    const bool squaredType = m_type == Gfun::SquaredEuclidean;
    constexpr arma::uword Run = 256;
    const long long runs = static_cast<long long>((pairs.size() + Run - 1) / Run);
    std::atomic<bool> stopped{false};
#pragma omp parallel for schedule(dynamic) num_threads(openmpThreadCount()) if (runs > 1)
    for (long long r = 0; r < runs; ++r) {
        if (stopped.load() || stopRequested(control)) {
            stopped = true;
            continue;
        }
        const arma::uword p0 = static_cast<arma::uword>(r) * Run, p1 = std::min<arma::uword>(pairs.size(), p0 + Run);
        double sum[Run] = {};
        arma::uword qi[Run] = {}, rj[Run] = {};
        for (arma::uword p = p0; p < p1; ++p) {
            qi[p - p0] = pairs[order[p]].first;
            rj[p - p0] = pairs[order[p]].second;
        }
        // The run's stretch of a variable (its references are in order) lies
        // far from the last one's: fetched some variables ahead.
        constexpr arma::uword Ahead = 8;
        const arma::uword first = rj[0], last = rj[p1 - p0 - 1];
        for (arma::uword p = p0; p < p1; ++p)
            qi[p - p0] *= m;
        for (arma::uword v = 0; v < m; ++v) {
            const double *x = R.colptr(v), *y = Qt.memptr() + v;
            if (v + Ahead < m) {
                const double* xa = R.colptr(v + Ahead);
                for (arma::uword j = first; j <= last; j += 8)
                    __builtin_prefetch(xa + j);
                __builtin_prefetch(xa + last);
            }
            for (arma::uword p = 0; p < p1 - p0; ++p) {
                const double d = y[qi[p]] - x[rj[p]];
                sum[p] += d * d;
            }
        }
        for (arma::uword p = p0; p < p1; ++p)
            value[order[p]] = squaredType ? sum[p - p0] : std::sqrt(sum[p - p0]);
    }
    VLT::detail::releaseAside(m_Qt);
    if (stopped.load())
        return Stopped;
    g.sets.assign(nq, Nearest());
    for (arma::uword p = 0; p < pairs.size(); ++p) {
        if (p < candidates)
            g.sets[pairs[p].first].emplace_back(value[p], pairs[p].second);
        else
            m_D(pairs[p].first, pairs[p].second) = value[p];
    }
    for (Nearest& set : g.sets)
        keepNearest(set, count);
    return Success;
}

double NeighbourDistances::direct(arma::uword j, arma::uword i) const
{
    if (m_pair)
        return (*m_pair)(j, i);
    // Gathered: the sets as given, a variable at a time in order.
    double sum = 0.0;
    for (arma::uword v = 0; v < m_R->n_cols; ++v) {
        const double d = (*m_Q)(i, v) - (*m_R)(j, v);
        sum += d * d;
    }
    return m_type == Gfun::SquaredEuclidean ? sum : std::sqrt(sum);
}

bool NeighbourDistances::gathered(arma::uword count, const Excluded& excluded) const
{
    return m_gathered && count == m_gatherCount && excluded.group == nullptr;
}

void NeighbourDistances::takeDistances(arma::mat& D)
{
    D = std::move(m_D);
    m_D.reset();
}

void NeighbourDistances::nearest(arma::uword i, arma::uword count, const Excluded& excluded, Nearest& out) const
{
    out.clear();
    if (gathered(count, excluded)) {
        out = m_gathered->sets[i];
        return;
    }
    const arma::uword nr = references();
    // One set screened: column i; otherwise row i.
    const bool column = screened() && m_same;
    const arma::uword step = column ? 1 : m_D.n_rows;
    const double* d = column ? m_D.colptr(i) : m_D.memptr() + i;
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
    Pass& pass = passes(1).front();
    pass.start(count, m_qNorm(i), m_rNorm.memptr(), m_rMax, m_scale);
    for (arma::uword j = 0; j < nr; ++j) {
        const double s = squared(d[j * step]);
        if (s > pass.skip() || excluded(j))
            continue;
        pass.take(s, j);
    }
    pass.finish([&](arma::uword j) { return direct(j, i); }, out);
}

void NeighbourDistances::nearest(arma::uword i0, arma::uword i1, arma::uword count, const Excluded& excluded,
                                 std::vector<Nearest>& out) const
{
    const arma::uword n = i1 - i0;
    out.resize(n);
    if (!screened() || m_same || n == 1 || gathered(count, excluded)) {
        for (arma::uword i = i0; i < i1; ++i)
            nearest(i, count, excluded, out[i - i0]);
        return;
    }
    // The queries' distances to a reference lie side by side: the run's
    // passes go over the references together, each distance read once, most
    // of them only compared with their query's threshold.
    std::vector<Pass>& run = passes(n);
    thread_local std::vector<double> skip;
    skip.resize(n);
    for (arma::uword b = 0; b < n; ++b) {
        run[b].start(count, m_qNorm(i0 + b), m_rNorm.memptr(), m_rMax, m_scale);
        skip[b] = run[b].skip();
    }
    const bool squaredType = m_type == Gfun::SquaredEuclidean;
    const arma::uword nr = references();
    // The run's lines of a reference lie a page or more apart from the next
    // reference's: fetched some references ahead.
    constexpr arma::uword Ahead = 16;
    for (arma::uword j = 0; j < nr; ++j) {
        const double* d = m_D.colptr(j) + i0;
        if (j + Ahead < nr) {
            const double* next = m_D.colptr(j + Ahead) + i0;
            for (arma::uword b = 0; b < n; b += 8)
                __builtin_prefetch(next + b);
        }
        unsigned near = 0;
        if (squaredType) {
            for (arma::uword b = 0; b < n; ++b)
                near |= static_cast<unsigned>(!(d[b] > skip[b]));
        } else {
            for (arma::uword b = 0; b < n; ++b)
                near |= static_cast<unsigned>(!(d[b] * d[b] > skip[b]));
        }
        if (near == 0 || excluded(j))
            continue;
        for (arma::uword b = 0; b < n; ++b) {
            const double s = squared(d[b]);
            if (!(s > skip[b])) {
                run[b].take(s, j);
                skip[b] = run[b].skip();
            }
        }
    }
    for (arma::uword b = 0; b < n; ++b)
        run[b].finish([&](arma::uword j) { return direct(j, i0 + b); }, out[b]);
}

} // namespace detail
} // namespace KNN
} // namespace VLT
