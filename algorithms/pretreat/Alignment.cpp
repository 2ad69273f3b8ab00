/*
 * Aligns signals along their point axis, either by searching for the best piecewise stretch
 * against a reference or by stretching between given landmarks. The search uses one Warping object
 * per signal: segments() lays out boundaries and their ranges, band() may narrow those ranges,
 * warp() picks a position for each boundary, and resample() writes the stretched pieces. That
 * order is required, since the later steps read the boundary arrays left by the earlier ones. The
 * matrix overload runs the single-row one on its rows in parallel. The landmark routine shares
 * only the LinearInterp helper with the search.
 */
#include "pretreat/Alignment.h"

#include "core/Interpolation.h"
#include "core/RegionFailure.h"
#include "core/VeltraneDLL.h"

#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace VLT {
namespace CDataPretreat {

namespace {

using Index = long long;

// Linear resampling of L + 1 consecutive points onto LT + 1 points: point j
// lies between start + idx[j] and the next point, at fraction frac[j].
struct Resampling
{
    // Must stay declared before frac: the constructor sizes frac from idx.size(), and members are
    // initialised in declaration order.
    std::vector<Index> idx;
    std::vector<double> frac;

    Resampling(Index LT, Index L) : idx(static_cast<std::size_t>(LT) + 1), frac(idx.size())
    {
        // With LT = 4 and L = 6, j = 1 gives pos 1.5, so idx 1 and frac 0.5; j = 4 gives pos 6,
        // stored as idx 5 and frac 1. Without that clamp correlation(), which also reads the point
        // after idx, would run past the segment and, at the end of x, past the signal. LT must not
        // be 0.
        for (Index j = 0; j <= LT; ++j) {
            const double pos = static_cast<double>(j) * static_cast<double>(L) / static_cast<double>(LT);
            Index i = static_cast<Index>(std::floor(pos));
            double f = pos - static_cast<double>(i);
            if (i >= L) { // the last point is exactly the segment's end
                i = L - 1;
                f = 1.0;
            }
            idx[static_cast<std::size_t>(j)] = i;
            frac[static_cast<std::size_t>(j)] = f;
        }
    }
};

// Keeps references to both rows, so they must outlive the object. The constructor reads
// options[1], so the caller checks the length of options first.
class Warping
{
public:
    Warping(const arma::Row<double>& reference, const arma::Row<double>& x, int slack,
            const arma::Col<unsigned int>& options)
        : m_t(reference), m_x(x), m_slack(slack), m_power(options[1])
    {
    }

    // Splits both signals into segments; false when they do not fit.
    bool segments(int segment, unsigned int mode)
    {
        const Index nT = static_cast<Index>(m_t.n_elem), nX = static_cast<Index>(m_x.n_elem);
        Index lt0, lx0;
        if (mode != 1) {
            if (segment < 2)
                return false;
            // Lengths count intervals, not points, and neighbouring segments share their boundary
            // point. With 105 points and segment = 11, 104 / 10 gives 10 segments of 10 intervals,
            // and the last one takes the 4 left over. x must give the same count because segments
            // are paired one to one.
            m_nSeg = (nT - 1) / (segment - 1);
            if ((nX - 1) / (segment - 1) != m_nSeg)
                return false;
            lt0 = lx0 = segment - 1;
        } else {
            if (segment < 1)
                return false;
            // In this mode segment is itself in intervals and only fixes the count. With segment =
            // 10, 101 reference points give 10 segments of 10 intervals, and 121 points in x give
            // 10 of 12, so signals of different lengths can be paired.
            m_nSeg = (nT - 1) / segment;
            if (m_nSeg == 0)
                return false;
            lt0 = (nT - 1) / m_nSeg;
            lx0 = (nX - 1) / m_nSeg;
        }
        if (m_nSeg == 0)
            return false;
        m_LT.assign(static_cast<std::size_t>(m_nSeg), lt0);
        m_LX.assign(static_cast<std::size_t>(m_nSeg), lx0);
        // What is left over goes to the last segment, so the segments always
        // end at the last point of each signal.
        m_LT.back() += (nT - 1) - m_nSeg * lt0;
        m_LX.back() += (nX - 1) - m_nSeg * lx0;

        m_tb.assign(static_cast<std::size_t>(m_nSeg) + 1, 0);
        m_xb.assign(m_tb.size(), 0);
        for (Index k = 0; k < m_nSeg; ++k) {
            // Ensures that the shortest trial length in warp(), m_LX[k] - m_slack, is at least 3
            // intervals, and that the ranges set below stay inside x.
            if (m_LT[k] <= m_slack + 2 || m_LX[k] <= m_slack + 2)
                return false;
            m_tb[k + 1] = m_tb[k] + m_LT[k];
            m_xb[k + 1] = m_xb[k] + m_LX[k];
        }
        // Slope constraint: boundary k moves at most slack points per segment
        // from either end.
        m_lower.resize(m_tb.size());
        m_upper.resize(m_tb.size());
        for (Index k = 0; k <= m_nSeg; ++k) {
            // With 10 segments and slack 3, boundary 1 may move 3 points and boundary 5 may move
            // 15. Boundaries 0 and 10 get a reach of 0, which pins both ends of x.
            const Index reach = static_cast<Index>(m_slack) * std::min(k, m_nSeg - k);
            m_lower[k] = m_xb[k] - reach;
            m_upper[k] = m_xb[k] + reach;
        }
        return true;
    }

    // Keeps every boundary within `band` points of its reference position
    // scaled by the length ratio; false when a boundary has no room left.
    bool band(unsigned int width)
    {
        const double nT = static_cast<double>(m_t.n_elem), nX = static_cast<double>(m_x.n_elem);
        const double b = static_cast<double>(width);
        if (b < std::abs(nT - nX))
            return false;
        const double ratio = nX / nT;
        for (Index k = 0; k <= m_nSeg; ++k) {
            // Positions counted from 1 here, as the scaled position is.
            const double centre = ratio * static_cast<double>(m_tb[k] + 1);
            // For equal lengths of 101, width 5 and a boundary at index 50, the centre is 51
            // counted from 1, giving lo = 45 and hi = 55 as indices.
            const Index lo = static_cast<Index>(std::ceil(std::max(0.0, centre - b))) - 1;
            const Index hi = static_cast<Index>(std::floor(std::min(nX, centre + b))) - 1;
            // The band is intersected with the slope limits, so it can only narrow a range; this
            // also discards a lo of -1.
            m_lower[k] = std::max(m_lower[k], lo);
            m_upper[k] = std::min(m_upper[k], hi);
            if (m_lower[k] > m_upper[k])
                return false;
        }
        return true;
    }

    // Dynamic programming over the boundary positions; false when no warping
    // path satisfies the constraints.
    bool warp(std::vector<Index>& w)
    {
        const double minusInf = -std::numeric_limits<double>::infinity();
        // score[k][i] is the best summed correlation of the first k segments when boundary k sits
        // at m_lower[k] + i; from holds the position of boundary k - 1 that gave it. Minus
        // infinity marks a position no path reaches.
        std::vector<std::vector<double>> score(m_tb.size());
        std::vector<std::vector<Index>> from(m_tb.size());
        for (Index k = 0; k <= m_nSeg; ++k) {
            const std::size_t count = static_cast<std::size_t>(m_upper[k] - m_lower[k] + 1);
            score[k].assign(count, minusInf);
            from[k].assign(count, -1);
        }
        // Boundary 0 has a single allowed position, so this one entry starts every path.
        score[0][0] = 0.0;

        // The table depends only on the two lengths, not on where the segment starts. Only the
        // last segment can differ in length, so at most 2 * (2 * slack + 1) tables are built.
        std::map<std::pair<Index, Index>, Resampling> cache;
        for (Index k = 0; k < m_nSeg; ++k) {
            const Index LT = m_LT[k];
            const arma::Col<double> centred = referenceSegment(k);
            const double refNorm = arma::norm(centred);
            for (Index u = m_lower[k + 1]; u <= m_upper[k + 1]; ++u) {
                double best = minusInf;
                Index bestV = -1;
                // Tries each allowed length for the segment ending at u; the length fixes its
                // start v, which must lie in the range of boundary k.
                for (Index s = -m_slack; s <= m_slack; ++s) {
                    const Index L = m_LX[k] + s;
                    const Index v = u - L;
                    if (v < m_lower[k] || v > m_upper[k])
                        continue;
                    auto it = cache.find({LT, L});
                    if (it == cache.end())
                        it = cache.emplace(std::make_pair(LT, L), Resampling(LT, L)).first;
                    const double value =
                        score[k][static_cast<std::size_t>(v - m_lower[k])] + correlation(centred, refNorm, it->second, v);
                    // The strict comparison keeps the first candidate on a tie, which is the
                    // shortest length. The first one is taken even at minus infinity, and any
                    // reachable one then replaces it.
                    if (bestV < 0 || value > best) {
                        best = value;
                        bestV = v;
                    }
                }
                const std::size_t at = static_cast<std::size_t>(u - m_lower[k + 1]);
                score[k + 1][at] = best;
                from[k + 1][at] = bestV;
            }
        }

        w.assign(m_tb.size(), 0);
        w[m_nSeg] = static_cast<Index>(m_x.n_elem) - 1;
        // The last boundary also has one position, so entry 0 is the total for the whole signal. A
        // finite total means its chain of predecessors is reachable, so the walk back below never
        // meets a -1.
        if (score[m_nSeg][0] == minusInf)
            return false;
        for (Index k = m_nSeg; k > 0; --k)
            w[k - 1] = from[k][static_cast<std::size_t>(w[k] - m_lower[k])];
        return true;
    }

    // Each segment of x between the chosen boundaries, stretched onto its
    // reference segment.
    bool resample(const std::vector<Index>& w, arma::Row<double>& out) const
    {
        // out must already have the reference length. A shared boundary point is written by both
        // neighbouring segments, each time for the same position in x.
        for (Index k = 0; k < m_nSeg; ++k) {
            const Index span = w[k + 1] - w[k];
            const Index LT = m_LT[k];
            std::vector<double> abscissa(static_cast<std::size_t>(span) + 1);
            // Abscissa and query are both in indices of x, matching the data pointer shifted by
            // w[k]. The last query equals w[k + 1], so no query leaves the segment.
            for (Index i = 0; i <= span; ++i)
                abscissa[static_cast<std::size_t>(i)] = static_cast<double>(w[k] + i);
            std::vector<double> query(static_cast<std::size_t>(LT) + 1);
            for (Index j = 0; j <= LT; ++j)
                query[static_cast<std::size_t>(j)] =
                    static_cast<double>(w[k]) + static_cast<double>(j) * static_cast<double>(span) / static_cast<double>(LT);
            if (nr3wrapper::LinearInterp(abscissa.data(), m_x.memptr() + w[k], static_cast<int>(span + 1),
                                         query.data(), out.memptr() + m_tb[k], static_cast<int>(LT + 1))
                != 1)
                return false;
        }
        return true;
    }

private:
    arma::Col<double> referenceSegment(Index k) const
    {
        // subvec includes both ends, giving m_LT[k] + 1 points, as many as the Resampling tables
        // built for this segment.
        arma::Col<double> seg =
            m_t.subvec(static_cast<arma::uword>(m_tb[k]), static_cast<arma::uword>(m_tb[k + 1])).t();
        return seg - arma::mean(seg);
    }

    // Pearson correlation between the reference segment and x[v .. v + L]
    // resampled onto it; a value that is not finite counts as 0.
    double correlation(const arma::Col<double>& centred, double refNorm, const Resampling& r, Index v) const
    {
        const double* x = m_x.memptr() + v;
        const std::size_t m = r.idx.size();
        // The reference segment has zero mean, so cross needs no correction for the mean of x;
        // only the variance term does. A flat segment on either side can make the division not
        // finite, hence the check after it.
        double cross = 0.0, sum = 0.0, sumSq = 0.0;
        for (std::size_t j = 0; j < m; ++j) {
            const double* p = x + r.idx[j];
            const double value = p[0] + r.frac[j] * (p[1] - p[0]);
            cross += centred[j] * value;
            sum += value;
            sumSq += value * value;
        }
        const double md = static_cast<double>(m);
        double c = cross / (refNorm * std::sqrt(sumSq - md * (sum / md) * (sum / md)));
        if (!std::isfinite(c))
            c = 0.0;
        // Applied after the zeroing, so the power sees a finite value. Larger powers favour strong
        // matches: with 3, 0.9 becomes 0.729 and 0.5 becomes 0.125.
        if (m_power != 1)
            c = std::pow(c, static_cast<double>(m_power));
        return c;
    }

    const arma::Row<double>& m_t;
    const arma::Row<double>& m_x;
    const Index m_slack;
    const unsigned int m_power;
    Index m_nSeg = 0;
    // m_LT and m_LX hold one length per segment. The others have one entry more, indexed by
    // boundary, and m_lower and m_upper are inclusive positions in x.
    std::vector<Index> m_LT, m_LX, m_tb, m_xb, m_lower, m_upper;
};

} // namespace

Result Aligns_COW(const arma::Row<double>& reference, const arma::Row<double>& x, arma::Row<double>& out,
                  int segment, int slack, arma::Col<unsigned int> options)
{
    if (x.n_elem < 2 || reference.n_elem < 2)
        return BadInput;
    // Own copies: out may be one of the inputs.
    const arma::Row<double> t = reference, xs = x;
    // Must come after the copies, since it would wipe an input that is also out.
    out.zeros(t.n_elem);
    if (options.n_elem < 4 || slack < 0 || segment < 1 || static_cast<arma::uword>(segment) > xs.n_elem
        || static_cast<arma::uword>(segment) > t.n_elem)
        return BadInput;

    Warping warping(t, xs, slack, options);
    if (!warping.segments(segment, options[2]))
        return BadInput;
    if (options[3] != 0 && !warping.band(options[3]))
        return BadInput;
    std::vector<Index> w;
    if (!warping.warp(w))
        return BadInput;
    // A separate buffer, so a failed interpolation leaves out at zeros rather than partly filled.
    arma::Row<double> aligned(t.n_elem, arma::fill::zeros);
    if (!warping.resample(w, aligned))
        return Failed;
    out = std::move(aligned);
    return Success;
}

Result Aligns_COW(const arma::Row<double>& reference, const arma::Mat<double>& X, arma::Mat<double>& out,
                  int segment, int slack, arma::Col<unsigned int> options)
{
    arma::Mat<double> res(X.n_rows, X.n_cols, arma::fill::zeros);
    if (X.n_rows == 0) {
        out = std::move(res);
        return Failed;
    }
    // Also guarantees that an aligned row has the width of res, which the row assignment in the
    // loop needs.
    if (reference.n_elem != X.n_cols) {
        out = std::move(res);
        return BadInput;
    }
    std::vector<int> codes(X.n_rows, Failed);
    const long long rows = static_cast<long long>(X.n_rows);
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount())
    // An exception must not leave an OpenMP region, so it is caught inside the iteration and
    // raised again after the loop, before out is assigned. Iterations write only their own row and
    // code.
    for (long long i = 0; i < rows; ++i) try {
        const arma::uword r = static_cast<arma::uword>(i);
        const arma::Row<double> row = X.row(r);
        arma::Row<double> aligned;
        codes[r] = Aligns_COW(reference, row, aligned, segment, slack, options);
        if (codes[r] == Success)
            res.row(r) = aligned;
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    out = std::move(res);
    // Reports the outcome of row 0; a failure in another row shows only as a row of zeros.
    return static_cast<Result>(codes[0]);
}

Result Aligns_LocalLS(const arma::Row<double>& x, arma::Row<double>& out, arma::Col<unsigned int> targetPositions,
                      arma::Col<unsigned int> sourcePositions)
{
    const arma::uword n = x.n_elem;
    if (n == 0 || targetPositions.is_empty() || sourcePositions.is_empty()
        || targetPositions.n_elem != sourcePositions.n_elem)
        return Failed;

    // With n = 10, source {3} and target {5} become {0, 3, 9} and {0, 5, 9}: the first piece
    // stretches 4 points onto 6, the second squeezes 7 onto 5.
    const auto anchored = [n](const arma::Col<unsigned int>& list) {
        std::vector<arma::uword> v(list.begin(), list.end());
        if (v.front() != 0)
            v.insert(v.begin(), 0);
        if (v.back() != n - 1)
            v.push_back(n - 1);
        return v;
    };
    const std::vector<arma::uword> s = anchored(sourcePositions), t = anchored(targetPositions);
    const arma::Row<double> xs = x; // out may be x
    out.zeros(n);
    // Sizes are compared again because anchoring may lengthen just one list: {0, 3} gains one
    // entry but {3, 5} gains two. A single entry means n is 1, which leaves no piece to stretch.
    if (s.size() == 1 || s.size() != t.size())
        return Failed;
    // Strict increase gives every piece at least two points on both sides, so L - 1 below is never
    // 0.
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i + 1] <= s[i] || t[i + 1] <= t[i] || s[i + 1] >= n || t[i + 1] >= n)
            return Failed;

    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const arma::uword h = s[i + 1] - s[i] + 1; // source points
        const arma::uword L = t[i + 1] - t[i] + 1; // target points
        std::vector<double> abscissa(h), query(L), values(L);
        for (arma::uword k = 0; k < h; ++k)
            abscissa[k] = static_cast<double>(k + 1);
        // First target point on the first source point, last on the last.
        for (arma::uword k = 0; k < L; ++k)
            query[k] = 1.0 + static_cast<double>(k) * static_cast<double>(h - 1) / static_cast<double>(L - 1);
        if (nr3wrapper::LinearInterp(abscissa.data(), xs.memptr() + s[i], static_cast<int>(h), query.data(),
                                     values.data(), static_cast<int>(L))
            != 1)
            return Failed;
        // An inner landmark is written by both adjoining pieces, from the same source point.
        for (arma::uword k = 0; k < L; ++k)
            out[t[i] + k] = values[k];
    }
    return Success;
}

} // namespace CDataPretreat
} // namespace VLT
