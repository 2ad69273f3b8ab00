#include "KmeansLloyd.h"

#include "core/RegionFailure.h"
#include "core/ReleaseAside.h"
#include "core/SpreadSpace.h"
#include "core/Transpose.h"
#include "core/PairSums.h"
#include "core/VeltraneDLL.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

namespace VLT {
namespace MlpackKmeans {

namespace {

constexpr int IterationCap = 1000;
constexpr std::mt19937_64::result_type Seed = 20261217;

// Runs in the mapped space of a SpreadSpace, where the metric has no
// statistics of its own; centroids there are means of mapped rows.
// Thrown out of a run once its stop flag is seen.
struct StoppedRun
{
};

// Means of the rows of X per label into the rows of out (k x X.n_cols); a
// label without rows leaves its row as it is. One pass down every column, on
// the library's threads with a check point before each block of columns
// (false when stopped). Each mean is summed as arma::mean sums the gathered
// rows, in order with two alternating partial sums, so that it is that mean
// to the last digit without gathering the rows.
bool labelMeans(const arma::mat& X, const arma::Col<unsigned int>& labels, arma::mat& out,
                const VLT_VeltraneDLL_Control_Data* control)
{
    const arma::uword n = X.n_rows, cols = X.n_cols, k = out.n_rows;
    std::vector<arma::uword> count(k, 0);
    for (const unsigned int l : labels)
        ++count[l];
    const arma::uword width = 16;
    const long long blocks = static_cast<long long>((cols + width - 1) / width);
    std::atomic<bool> stopped{false};
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (n * cols >= (1 << 16))
    for (long long b = 0; b < blocks; ++b) try {
        if (stopped.load())
            continue;
        if (control && stopRequested(*control)) {
            stopped = true;
            continue;
        }
        std::vector<double> even(k), odd(k);
        std::vector<unsigned char> second(k);
        const arma::uword v0 = static_cast<arma::uword>(b) * width;
        for (arma::uword v = v0; v < std::min(cols, v0 + width); ++v) {
            std::fill(even.begin(), even.end(), 0.0);
            std::fill(odd.begin(), odd.end(), 0.0);
            std::fill(second.begin(), second.end(), 0);
            const double* x = X.colptr(v);
            for (arma::uword i = 0; i < n; ++i) {
                const unsigned int l = labels(i);
                (second[l] ? odd[l] : even[l]) += x[i];
                second[l] ^= 1;
            }
            for (arma::uword l = 0; l < k; ++l) {
                if (count[l] == 0)
                    continue;
                const double mean = (even[l] + odd[l]) / static_cast<double>(count[l]);
                // arma::mean's own form where the plain sum overflows.
                out(l, v) = std::isfinite(mean)
                    ? mean
                    : arma::mean(arma::vec(X.col(v)).elem(arma::find(labels == l)));
            }
        }
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    return !stopped.load();
}

// labelMeans over Xt, the same numbers with the samples as columns: each
// sample's row is added to its label's partial sum at once, over a block of
// variables, in the order of the samples, so the sums are those above. The
// pieces are a block of variables of one label each: every sample's part of
// a block is read once, whole cache lines of it, and the threads share many
// pieces rather than one block each.
typedef double Two __attribute__((vector_size(16)));

// to[v] += x[v] for v < w, two lanes at a time (each element its own sum).
inline void addRow(double* __restrict to, const double* __restrict x, arma::uword w)
{
    arma::uword v = 0;
    for (; v + 4 <= w; v += 4) {
        Two a0, a1, b0, b1;
        __builtin_memcpy(&a0, to + v, sizeof a0);
        __builtin_memcpy(&a1, to + v + 2, sizeof a1);
        __builtin_memcpy(&b0, x + v, sizeof b0);
        __builtin_memcpy(&b1, x + v + 2, sizeof b1);
        a0 += b0;
        a1 += b1;
        __builtin_memcpy(to + v, &a0, sizeof a0);
        __builtin_memcpy(to + v + 2, &a1, sizeof a1);
    }
    for (; v < w; ++v)
        to[v] += x[v];
}

// The means of variables v0..v0+w-1 from sums (w x 2k: column 2l label l's
// even places, 2l + 1 its odd ones) into out.
void meansFromSums(const arma::mat& sums, const std::vector<arma::uword>& count, const arma::mat& Xt,
                   const arma::Col<unsigned int>& labels, arma::uword v0, arma::mat& out)
{
    const arma::uword w = sums.n_rows;
    for (arma::uword l = 0; l < count.size(); ++l) {
        if (count[l] == 0)
            continue;
        for (arma::uword v = 0; v < w; ++v) {
            const double mean = (sums(v, 2 * l) + sums(v, 2 * l + 1)) / static_cast<double>(count[l]);
            out(l, v0 + v) = std::isfinite(mean)
                ? mean
                : arma::mean(arma::vec(Xt.row(v0 + v).t()).elem(arma::find(labels == l)));
        }
    }
}

// The sums of labelMeansT gathered while a pass on one thread settles the
// labels sample by sample in their order: the same numbers, without a
// second pass over the data.
struct PassSums
{
    arma::mat sums;
    std::vector<unsigned char> second;
    std::vector<arma::uword> count;
    bool ready = false;

    void start(arma::uword m, arma::uword k)
    {
        sums.zeros(m, 2 * k);
        second.assign(k, 0);
        count.assign(k, 0);
        ready = false;
    }
    void add(const double* x, unsigned int l)
    {
        addRow(sums.colptr(2 * l + second[l]), x, sums.n_rows);
        second[l] ^= 1;
        ++count[l];
    }
};

bool labelMeansT(const arma::mat& Xt, const arma::Col<unsigned int>& labels, arma::mat& out,
                 const VLT_VeltraneDLL_Control_Data* control)
{
    const arma::uword n = Xt.n_cols, cols = Xt.n_rows, k = out.n_rows;
    // The members of each label in the order of the samples (a counting
    // sort): a label's sums then read only its own samples.
    std::vector<arma::uword> count(k, 0), first(k + 1, 0), member(n);
    for (const unsigned int l : labels)
        ++count[l];
    for (arma::uword l = 0; l < k; ++l)
        first[l + 1] = first[l] + count[l];
    {
        std::vector<arma::uword> next(first.begin(), first.end() - 1);
        for (arma::uword i = 0; i < n; ++i)
            member[next[labels(i)]++] = i;
    }
    const bool parallel = n * cols >= (1 << 18);
    const arma::uword threads = parallel ? static_cast<arma::uword>(std::max(1, VLT::openmpThreadCount())) : 1;
    // Whole cache lines; a check point at least every 2^22 additions. The
    // pieces (a block of variables of one label) are about four per thread,
    // so that a thread the machine holds back delays a piece, not the pass.
    const arma::uword byWork = std::max<arma::uword>(8, (arma::uword(1) << 22) / std::max<arma::uword>(n, 1) / 8 * 8);
    const arma::uword blocksWanted = std::max<arma::uword>(1, (4 * threads + k - 1) / k);
    const arma::uword byThreads = std::max<arma::uword>(8, ((cols + blocksWanted - 1) / blocksWanted + 7) / 8 * 8);
    const arma::uword width = std::min(byWork, byThreads);
    const arma::uword blocks = (cols + width - 1) / width;
    const long long pieces = static_cast<long long>(blocks * k);
    std::atomic<bool> stopped{false};
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (parallel)
    for (long long piece = 0; piece < pieces; ++piece) try {
        if (stopped.load())
            continue;
        if (control && stopRequested(*control)) {
            stopped = true;
            continue;
        }
        const arma::uword l = static_cast<arma::uword>(piece) % k, b = static_cast<arma::uword>(piece) / k;
        if (count[l] == 0)
            continue;
        const arma::uword v0 = b * width, w = std::min(cols, v0 + width) - v0;
        // Even and odd places of the label apart, as the pass in sample
        // order sums them.
        std::vector<double> sums(2 * w, 0.0);
        double* even = sums.data();
        double* odd = sums.data() + w;
        const arma::uword* rows = member.data() + first[l];
        const arma::uword size = count[l];
        for (arma::uword t = 0; t < size; ++t) {
            if (t + 2 < size)
                for (arma::uword v = 0; v < w; v += 8)
                    __builtin_prefetch(Xt.colptr(rows[t + 2]) + v0 + v);
            addRow(t % 2 == 0 ? even : odd, Xt.colptr(rows[t]) + v0, w);
        }
        for (arma::uword v = 0; v < w; ++v) {
            const double mean = (even[v] + odd[v]) / static_cast<double>(size);
            out(l, v0 + v) = std::isfinite(mean)
                ? mean
                : arma::mean(arma::vec(Xt.row(v0 + v).t()).elem(arma::find(labels == l)));
        }
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    return !stopped.load();
}

// Bounds of every sample's distance to its own centroid (above) and to the
// nearest other one (below), kept from pass to pass as the centroids move
// (Hamerly's bounds): a sample whose bounds leave its label in no doubt is
// not measured again. The bounds hold for the true distances; every number
// that enters them is widened by its rounding, and a label is kept only
// where the measured distances, rounding and all, would choose it alone.
struct Bounds
{
    std::vector<double> above, below;
    // Relative rounding of one measured distance (m squared differences
    // summed, a square root) and of one step of the bounds' arithmetic.
    double measured = 0.0;
    static constexpr double Unit = std::numeric_limits<double>::epsilon() / 2;
    double up(double x) const { return x * (1.0 + 2.0 * measured) * (1.0 + 4.0 * Unit); }
    double down(double x) const { return x > 0.0 ? x * (1.0 - 2.0 * measured) * (1.0 - 4.0 * Unit) : 0.0; }
    // The label stays when the measured distance to its centroid would be
    // below every other measured distance.
    bool sure(double own, double others) const
    {
        return own * (1.0 + measured + 2.0 * Unit) < others * (1.0 - measured - 2.0 * Unit);
    }
};

class Lloyd
{
public:
    // Z holds the rows, Zt the same numbers with the rows as columns, the
    // layout the distances read: kept once rather than formed for every pass.
    Lloyd(const arma::mat& Z, const arma::mat& Zt, Gfun::Distance_Type type, int p,
          const VLT_VeltraneDLL_Control_Data* control)
        : m_Z(Z), m_Zt(Zt), m_type(type), m_p(p), m_control(control)
    {
    }

    // The check point between steps: waits while paused, throws once stopped.
    void check() const
    {
        if (m_control && stopRequested(*m_control))
            throw StoppedRun();
    }

    // n x k distances of the rows of Z to the rows of C.
    arma::mat distancesTo(const arma::mat& C) const
    {
        if (euclidean())
            return euclideanTo(C);
        arma::mat D;
        const arma::Col<int> labels(C.n_rows, arma::fill::ones);
        const arma::mat Ct = C.t();
        const Result r = m_control ? Gfun::pdist2(Ct, labels, m_Zt, D, m_type, m_p, 0, *m_control)
                                   : Gfun::pdist2(Ct, labels, m_Zt, D, m_type, m_p, 0);
        if (r == Stopped)
            throw StoppedRun();
        if (r != Success)
            throw std::runtime_error("distance");
        return D;
    }

    // Nearest centroid of every row, the lower label on ties; a row without
    // any comparable distance goes to label 0.
    static arma::Col<unsigned int> nearest(const arma::mat& D)
    {
        arma::Col<unsigned int> labels(D.n_rows, arma::fill::zeros);
        for (arma::uword i = 0; i < D.n_rows; ++i) {
            double best = std::numeric_limits<double>::infinity();
            for (arma::uword j = 0; j < D.n_cols; ++j)
                if (D(i, j) < best) {
                    best = D(i, j);
                    labels(i) = static_cast<unsigned int>(j);
                }
        }
        return labels;
    }

    // k-means++ seeding on the rows named by pool.
    arma::mat seed(const arma::uvec& pool, arma::uword k, std::mt19937_64& rng) const
    {
        arma::mat rows, cols;
        const Lloyd sub = over(pool, rows, cols);
        const arma::mat& P = sub.m_Z;
        arma::mat C(k, P.n_cols);
        std::uniform_int_distribution<arma::uword> pick(0, P.n_rows - 1);
        C.row(0) = P.row(pick(rng));
        arma::vec nearestD(P.n_rows, arma::fill::value(std::numeric_limits<double>::infinity()));
        for (arma::uword c = 1; c < k; ++c) {
            check();
            const arma::mat D = sub.distancesTo(C.row(c - 1));
            nearestD = arma::min(nearestD, D.col(0));
            // Weight by the squared distance (the squared Euclidean type is one already).
            arma::vec w = m_type == Gfun::SquaredEuclidean ? nearestD : arma::vec(arma::square(nearestD));
            w.elem(arma::find_nonfinite(w)).zeros();
            const double total = arma::accu(w);
            arma::uword chosen = 0;
            if (total > 0) {
                std::uniform_real_distribution<double> u(0.0, total);
                const double target = u(rng);
                double run = 0.0;
                chosen = P.n_rows - 1;
                for (arma::uword i = 0; i < P.n_rows; ++i) {
                    run += w(i);
                    if (run > target && w(i) > 0) {
                        chosen = i;
                        break;
                    }
                }
            } else {
                chosen = pick(rng);
            }
            C.row(c) = P.row(chosen);
        }
        return C;
    }

    // Lloyd iterations from C on the rows named by pool; returns the labels.
    arma::Col<unsigned int> run(const arma::uvec& pool, arma::mat& C, int maxIter, bool allowEmpty) const
    {
        arma::mat rows, cols;
        const Lloyd sub = over(pool, rows, cols);
        const arma::mat& P = sub.m_Z;
        const int limit = maxIter < 1 ? IterationCap : maxIter;
        // The Euclidean kinds keep bounds from pass to pass and measure only
        // the samples whose label is in doubt; the labels are those of a
        // full pass all the same.
        Bounds bounds;
        // On one thread the pass that settles the labels also sums the
        // next centroids.
        PassSums sums;
        const bool fuse = sub.euclidean() && VLT::openmpThreadCount() == 1;
        arma::Col<unsigned int> labels = sub.euclidean() ? sub.assignAll(C, bounds) : nearest(sub.distancesTo(C));
        for (int it = 0; it < limit; ++it) {
            check();
            const arma::mat previous = C;
            const bool relabelled = moveCentroids(P, labels, C, allowEmpty, sub, sums.ready ? &sums : nullptr);
            const arma::Col<unsigned int> next =
                !sub.euclidean() ? nearest(sub.distancesTo(C))
                : relabelled     ? sub.assignAll(C, bounds)
                                 : sub.assignMoved(C, previous, labels, bounds, fuse ? &sums : nullptr);
            const bool settled = arma::all(next == labels);
            labels = next;
            if (settled)
                break;
        }
        return labels;
    }

    // Total distance of all rows to their nearest centroid of C.
    double cost(const arma::mat& C) const
    {
        const arma::mat D = distancesTo(C);
        double total = 0.0;
        for (arma::uword i = 0; i < D.n_rows; ++i)
            total += D.row(i).min();
        return total;
    }

    // Merges the two closest centroids of C (mean weighted by members)
    // until k are left.
    arma::mat mergeDown(arma::mat C, arma::Col<unsigned int> labels, arma::uword k) const
    {
        arma::vec count(C.n_rows, arma::fill::zeros);
        for (const unsigned int l : labels)
            count(l) += 1.0;
        while (C.n_rows > k) {
            check();
            arma::mat D;
            Gfun::pdist(C, arma::Col<int>(C.n_rows, arma::fill::ones), D, m_type, m_p, 1);
            D.diag().fill(std::numeric_limits<double>::infinity());
            double best = std::numeric_limits<double>::infinity();
            arma::uword a = 0, b = 1;
            for (arma::uword j = 0; j < D.n_cols; ++j)
                for (arma::uword i = j + 1; i < D.n_rows; ++i)
                    if (D(i, j) < best) {
                        best = D(i, j);
                        a = j;
                        b = i;
                    }
            const double w = count(a) + count(b);
            if (w > 0)
                C.row(a) = (count(a) * C.row(a) + count(b) * C.row(b)) / w;
            count(a) = w;
            C.shed_row(b);
            count.shed_row(b);
        }
        return C;
    }

private:
    // The run over the rows named by pool (sorted, distinct), in rows and
    // cols when they are not all of Z.
    Lloyd over(const arma::uvec& pool, arma::mat& rows, arma::mat& cols) const
    {
        if (pool.n_elem == m_Z.n_rows)
            return *this;
        rows = m_Z.rows(pool);
        cols = m_Zt.cols(pool);
        return Lloyd(rows, cols, m_type, m_p, m_control);
    }

    // Moves every centroid to the mean of its members; true when an empty
    // cluster then took a sample of another (labels changed).
    // sums, where given, are those of labels gathered by the last pass.
    static bool moveCentroids(const arma::mat& P, arma::Col<unsigned int>& labels, arma::mat& C, bool allowEmpty,
                              const Lloyd& sub, PassSums* sums)
    {
        const arma::uword k = C.n_rows;
        if (sums) {
            meansFromSums(sums->sums, sums->count, sub.m_Zt, labels, 0, C);
            sums->ready = false;
        } else if (!labelMeansT(sub.m_Zt, labels, C, sub.m_control)) {
            throw StoppedRun();
        }
        arma::uvec empty;
        for (arma::uword j = 0; j < k; ++j)
            if (!arma::any(labels == j))
                empty.insert_rows(empty.n_elem, arma::uvec{j});
        if (allowEmpty || empty.is_empty())
            return false;
        bool relabelled = false;
        // An empty cluster takes the sample farthest from its own centroid,
        // among clusters that keep at least one member.
        arma::mat D = sub.distancesTo(C);
        for (const arma::uword j : empty) {
            std::vector<arma::uword> size(k, 0);
            for (const unsigned int l : labels)
                ++size[l];
            double far = -1.0;
            arma::uword chosen = P.n_rows;
            for (arma::uword i = 0; i < P.n_rows; ++i) {
                const double d = D(i, labels(i));
                if (size[labels(i)] > 1 && d > far) {
                    far = d;
                    chosen = i;
                }
            }
            if (chosen == P.n_rows)
                return relabelled;
            labels(chosen) = static_cast<unsigned int>(j);
            relabelled = true;
            C.row(j) = P.row(chosen);
            D.row(chosen).zeros();
        }
        return relabelled;
    }

    bool euclidean() const { return m_type == Gfun::Euclidean || m_type == Gfun::SquaredEuclidean; }

    // distancesTo for the Euclidean kinds: the squared differences of many
    // pairs at once, each summed as pdist2 sums it, in blocks of samples on
    // the library's threads with a check point before each.
    arma::mat euclideanTo(const arma::mat& C) const
    {
        const arma::uword n = m_Z.n_rows, m = m_Z.n_cols, k = C.n_rows;
        arma::mat D(n, k);
        std::vector<const double*> probe(k);
        for (arma::uword j = 0; j < k; ++j)
            probe[j] = C.memptr() + j;
        constexpr arma::uword Block = 256;
        const long long blocks = static_cast<long long>((n + Block - 1) / Block);
        std::atomic<bool> stopped{false};
        VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (n * k * m >= (1u << 20))
        for (long long b = 0; b < blocks; ++b) try {
            if (stopped.load() || (m_control && stopRequested(*m_control))) {
                stopped = true;
                continue;
            }
            const arma::uword i0 = static_cast<arma::uword>(b) * Block, i1 = std::min(n, i0 + Block);
            detail::squaredDifferenceSums(m_Z.memptr() + i0, n, i1 - i0, m, probe.data(), k, k, D.memptr() + i0, n);
            if (m_type == Gfun::Euclidean)
                for (arma::uword j = 0; j < k; ++j)
                    for (arma::uword i = i0; i < i1; ++i)
                        D(i, j) = std::sqrt(D(i, j));
        } catch (...) {
            carried.keep();
        }
        carried.rethrow();
        if (stopped.load())
            throw StoppedRun();
        return D;
    }

    // A measured distance as a Euclidean one.
    double euclideanOf(double d) const { return m_type == Gfun::SquaredEuclidean ? std::sqrt(d) : d; }

    // Every sample measured against every centroid; the bounds start from
    // the measured distances.
    arma::Col<unsigned int> assignAll(const arma::mat& C, Bounds& bounds) const
    {
        const arma::mat D = euclideanTo(C);
        const arma::Col<unsigned int> labels = nearest(D);
        const arma::uword n = D.n_rows, k = D.n_cols;
        bounds.measured = static_cast<double>(m_Z.n_cols + 4) * Bounds::Unit;
        bounds.above.resize(n);
        bounds.below.resize(n);
        for (arma::uword i = 0; i < n; ++i) {
            double other = std::numeric_limits<double>::infinity();
            for (arma::uword j = 0; j < k; ++j)
                if (j != labels(i))
                    other = std::min(other, D(i, j));
            bounds.above[i] = bounds.up(euclideanOf(D(i, labels(i))));
            bounds.below[i] = bounds.down(euclideanOf(other));
        }
        return labels;
    }

    // The labels after the centroids moved from previous to C: the bounds
    // follow the moves, and only the samples they leave in doubt are
    // measured against every centroid, as the full pass would measure them.
    // With sums (one thread only), the members of every label are summed
    // as the pass settles them.
    arma::Col<unsigned int> assignMoved(const arma::mat& C, const arma::mat& previous,
                                        const arma::Col<unsigned int>& labels, Bounds& bounds, PassSums* sums) const
    {
        if (sums)
            sums->start(m_Z.n_cols, C.n_rows);
        const arma::uword n = m_Z.n_rows, m = m_Z.n_cols, k = C.n_rows;
        const double Unit = Bounds::Unit;
        const auto between = [&](const arma::mat& A, arma::uword a, const arma::mat& B, arma::uword b) {
            double sum = 0.0;
            for (arma::uword v = 0; v < m; ++v) {
                const double d = A(a, v) - B(b, v);
                sum += d * d;
            }
            return std::sqrt(sum);
        };
        // How far each centroid moved, the largest moves, and half the
        // distance from each centroid to its nearest other one.
        std::vector<double> drift(k), half(k, std::numeric_limits<double>::infinity());
        arma::uword most = 0;
        for (arma::uword j = 0; j < k; ++j) {
            drift[j] = bounds.up(between(C, j, previous, j));
            if (drift[j] > drift[most])
                most = j;
        }
        double second = 0.0;
        for (arma::uword j = 0; j < k; ++j)
            if (j != most)
                second = std::max(second, drift[j]);
        for (arma::uword a = 0; a < k; ++a)
            for (arma::uword b = a + 1; b < k; ++b) {
                const double h = 0.5 * bounds.down(between(C, a, C, b));
                half[a] = std::min(half[a], h);
                half[b] = std::min(half[b], h);
            }

        arma::Col<unsigned int> next = labels;
        std::vector<const double*> rows(k);
        for (arma::uword j = 0; j < k; ++j)
            rows[j] = C.memptr() + j;
        constexpr arma::uword Block = 256;
        const long long blocks = static_cast<long long>((n + Block - 1) / Block);
        std::atomic<bool> stopped{false};
        VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (n * k * m >= (1u << 20))
        for (long long blk = 0; blk < blocks; ++blk) try {
            if (stopped.load() || (m_control && stopRequested(*m_control))) {
                stopped = true;
                continue;
            }
            const arma::uword i0 = static_cast<arma::uword>(blk) * Block, i1 = std::min(n, i0 + Block);
            // The samples in doubt, measured together: several probes at a
            // time keep the sums' chains apart (each sum is the same).
            std::vector<arma::uword> doubt;
            std::vector<const double*> probes;
            doubt.reserve(i1 - i0);
            probes.reserve(i1 - i0);
            for (arma::uword i = i0; i < i1; ++i) {
                const unsigned int a = next(i);
                double& above = bounds.above[i];
                double& below = bounds.below[i];
                above = (above + drift[a]) * (1.0 + 4.0 * Unit);
                const double lowered = below - (a == most ? second : drift[most]);
                below = lowered > 0.0 ? lowered * (1.0 - 4.0 * Unit) : 0.0;
                const double apart = 2.0 * half[a] - above;
                const double others = std::max(below, apart > 0.0 ? apart * (1.0 - 4.0 * Unit) : 0.0);
                if (bounds.sure(above, others))
                    continue;
                doubt.push_back(i);
                probes.push_back(m_Zt.colptr(i));
            }
            if (doubt.empty()) {
                if (sums)
                    for (arma::uword i = i0; i < i1; ++i)
                        sums->add(m_Zt.colptr(i), next(i));
                continue;
            }
            std::vector<double> measured(k * doubt.size());
            detail::squaredDifferenceSums(C.memptr(), k, k, m, probes.data(), 1, probes.size(), measured.data(), k);
            for (std::size_t t = 0; t < doubt.size(); ++t) {
                const arma::uword i = doubt[t];
                const double* d = measured.data() + t * k;
                double best = std::numeric_limits<double>::infinity(), other = best;
                unsigned int label = 0;
                for (arma::uword j = 0; j < k; ++j) {
                    const double dj = m_type == Gfun::Euclidean ? std::sqrt(d[j]) : d[j];
                    if (dj < best) {
                        other = best;
                        best = dj;
                        label = static_cast<unsigned int>(j);
                    } else {
                        other = std::min(other, dj);
                    }
                }
                next(i) = label;
                bounds.above[i] = bounds.up(std::sqrt(d[label]));
                bounds.below[i] = bounds.down(euclideanOf(other));
            }
            if (sums)
                for (arma::uword i = i0; i < i1; ++i)
                    sums->add(m_Zt.colptr(i), next(i));
        } catch (...) {
            carried.keep();
        }
        carried.rethrow();
        if (sums)
            sums->ready = true;
        if (stopped.load())
            throw StoppedRun();
        return next;
    }

    const arma::mat& m_Z;
    const arma::mat& m_Zt;
    Gfun::Distance_Type m_type;
    int m_p;
    const VLT_VeltraneDLL_Control_Data* m_control;
};

} // namespace

Result applay(const arma::Mat<double>& data, int kClass, int maxIter, double overclustering,
              bool initialCentroidGuess, const arma::Mat<double>& init_centroids, bool allow_empty_clusters,
              bool refined_start, int samplings, double percentage, arma::field<arma::Col<unsigned int>>& clusters,
              arma::Col<unsigned int>& assignments, arma::Mat<double>& centroids, arma::Col<double>& sumd,
              arma::Mat<double>& distances, Gfun::Distance_Type type, int p,
              const VLT_VeltraneDLL_Control_Data* control)
{
    const arma::uword n = data.n_rows, m = data.n_cols;
    if (n < 1 || m < 1 || kClass < 1 || static_cast<arma::uword>(kClass) > n)
        return BadInput;
    if (type < Gfun::Euclidean || type > Gfun::BrayCurtis)
        return Failed;
    const arma::uword k = static_cast<arma::uword>(kClass);
    if (initialCentroidGuess && (init_centroids.n_rows != k || init_centroids.n_cols != m))
        return BadInput;
    const bool fromAssignments = !initialCentroidGuess && assignments.n_elem == n && assignments.max() < k;
    if (fromAssignments) {
        for (arma::uword j = 0; j < k; ++j)
            if (!arma::any(assignments == j))
                return BadInput;
    }

    detail::SpreadSpace space;
    if (space.fit(data, type) != Success)
        return Failed;
    const arma::mat mappedRows = space.maps() ? space.map(data) : arma::mat();
    const arma::mat& Z = space.maps() ? mappedRows : data;
    const arma::uvec all = arma::regspace<arma::uvec>(0, n - 1);
    std::mt19937_64 rng(Seed);

    arma::Col<unsigned int> labels;
    arma::mat C;
    try {
        // Z' once, in checked blocks: the whole transposition is one long
        // pass over the data.
        arma::mat Zt;
        const detail::ReleaseOnExit releaseZt(Zt);
        if (!detail::transposeByBlocks(Z, Zt, [control] { return control && stopRequested(*control); }))
            throw StoppedRun();
        const Lloyd lloyd(Z, Zt, space.type(), p, control);
        if (initialCentroidGuess) {
            C = space.map(init_centroids);
        } else if (fromAssignments) {
            C.set_size(k, m);
            if (!labelMeans(Z, assignments, C, control))
                throw StoppedRun();
        } else if (refined_start) {
            const arma::uword draws = static_cast<arma::uword>(std::max(1, samplings));
            const double fraction = std::min(1.0, std::max(percentage, 0.0));
            const arma::uword size =
                std::min(n, std::max(k, static_cast<arma::uword>(std::lround(fraction * static_cast<double>(n)))));
            double bestCost = std::numeric_limits<double>::infinity();
            std::vector<arma::uword> order(n);
            for (arma::uword s = 0; s < draws; ++s) {
                lloyd.check();
                std::iota(order.begin(), order.end(), arma::uword(0));
                std::shuffle(order.begin(), order.end(), rng);
                const arma::uvec pool = arma::sort(arma::uvec(std::vector<arma::uword>(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(size))));
                arma::mat Cs = lloyd.seed(pool, k, rng);
                lloyd.run(pool, Cs, maxIter, allow_empty_clusters);
                const double c = lloyd.cost(Cs);
                if (C.is_empty() || c < bestCost) {
                    bestCost = c;
                    C = Cs;
                }
            }
        } else if (overclustering > 1.0) {
            const arma::uword over = std::min(
                n, std::max(k, static_cast<arma::uword>(std::lround(overclustering * static_cast<double>(k)))));
            arma::mat Co = lloyd.seed(all, over, rng);
            const arma::Col<unsigned int> overLabels = lloyd.run(all, Co, maxIter, allow_empty_clusters);
            C = lloyd.mergeDown(Co, overLabels, k);
        } else {
            C = lloyd.seed(all, k, rng);
        }
        labels = lloyd.run(all, C, maxIter, allow_empty_clusters);
        distances = lloyd.distancesTo(C);
    } catch (const StoppedRun&) {
        return Stopped;
    } catch (const std::runtime_error&) {
        return Failed;
    }

    // Centroids in the space of data: means of the members; an empty cluster
    // keeps its centroid, brought back from the mapped space.
    centroids.set_size(k, m);
    if (!labelMeans(data, labels, centroids, control)) {
        centroids.reset();
        distances.reset();
        return Stopped;
    }
    clusters.set_size(k);
    sumd.zeros(k);
    for (arma::uword j = 0; j < k; ++j) {
        const arma::uvec members = arma::find(labels == j);
        clusters(j) = arma::conv_to<arma::Col<unsigned int>>::from(members);
        if (members.is_empty()) {
            centroids.row(j) = C.row(j) * arma::pinv(space.map(arma::eye(m, m)));
        } else {
            for (const arma::uword i : members)
                sumd(j) += distances(i, j);
        }
    }
    assignments = labels;
    return Success;
}

} // namespace MlpackKmeans
} // namespace VLT
