/*
 * Computes matrices of distances between observations, which the inner code takes as columns, so
 * row layouts are transposed first. Both pdist2 overloads go through distances, which checks the
 * sizes, shapes D and calls fillDistances; eachRow then runs the work serially, or in parallel
 * when a control is given. Mahalanobis is handled class by class with an inverse scatter matrix.
 * The other types use prepare once per matrix and then distance once per pair, and both calls must
 * be given the same type. pdist shares these helpers but fills one triangle and mirrors it.
 */
#include "core/Distances.h"
#include "core/PairDistance.h"

#include "core/BlasThreads.h"
#include "core/Progress.h"
#include "core/Ranks.h"
#include "core/VeltraneDLL.h"

#include <armadillo>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>

namespace VLT {
namespace Gfun {

namespace {

// Absolute, not scaled to the data: Hamming and Jaccard take values that differ by 1e-15 or less
// as equal, and Jaccard takes a value that small as zero.
constexpr double zeroTolerance = 1e-15;

// The division is done in single precision and then widened, so 1 of 3 gives 0.33333334 rather
// than the double nearest to 1/3. A denominator of 0 gives NaN: Jaccard on two all-zero
// observations, or Kendall on a single variable.
double singleRatio(arma::uword numerator, arma::uword denominator)
{
    return static_cast<double>(static_cast<float>(numerator) / static_cast<float>(denominator));
}

// What a type needs of each observation of one matrix, computed once.
struct Prepared
{
    arma::vec norms;                 // plain, centred or rank norms
    arma::vec means;                 // correlation types
    arma::mat ranks;                 // centred ranks, one column per observation
    arma::Mat<unsigned char> order;  // Kendall indicators, one column per observation
    arma::rowvec sums;               // Bray-Curtis
};

// Fills only the fields that distance reads for this type and leaves the rest empty; types that
// work from the raw values alone get an empty Prepared.
Prepared prepare(const arma::mat& A, Distance_Type type)
{
    Prepared prep;
    const arma::uword v = A.n_rows, n = A.n_cols;
    switch (type) {
    case Cosine:
    case AbsoluteCosine:
        prep.norms.set_size(n);
        for (arma::uword m = 0; m < n; ++m)
            prep.norms(m) = arma::norm(A.col(m), 2);
        break;
    case Correlation:
    case AbsoluteCorrelation:
        prep.means = arma::mean(A, 0).t();
        prep.norms.set_size(n);
        for (arma::uword m = 0; m < n; ++m)
            prep.norms(m) = arma::norm(A.col(m) - prep.means(m), 2);
        break;
    case SpearmanRankCorrelation: {
        // The mean of the ranks 1 to v: for v = 4 it is 2.5, and the ranks 1, 2, 3, 4 become -1.5,
        // -0.5, 0.5, 1.5. With centred ranks, a dot product over the norms is the rank
        // correlation.
        const double centre = static_cast<float>(v + 1) * 0.5f;
        prep.ranks.set_size(v, n);
        prep.norms.set_size(n);
        arma::vec r, adj;
        for (arma::uword m = 0; m < n; ++m) {
            tiedrank(A.col(m), r, adj, false, false, arma::vec());
            prep.ranks.col(m) = r - centre;
            prep.norms(m) = arma::norm(prep.ranks.col(m), 2);
        }
        break;
    }
    case Kendall_tau: {
        // One byte per pair of variables, so memory grows with the square of v: 1000 variables
        // take 499500 bytes per observation.
        const arma::uword pairs = v * (v - 1) / 2;
        prep.order.set_size(pairs, n);
        // colptr of an empty matrix is a null reference in Armadillo.
        for (arma::uword m = 0; pairs > 0 && m < n; ++m) {
            const double* x = A.colptr(m);
            unsigned char* out = prep.order.colptr(m);
            arma::uword k = 0;
            // The pairs run (0,1), (0,2), ..., (1,2), ... for every observation, so byte k means
            // the same two variables in both matrices. A tie is stored like a fall: (1, 2, 2)
            // gives 1, 1, 0, the same as (1, 3, 2).
            for (arma::uword i = 0; i + 1 < v; ++i)
                for (arma::uword j = i + 1; j < v; ++j)
                    out[k++] = x[j] > x[i] ? 1 : 0;
        }
        break;
    }
    case BrayCurtis:
        prep.sums = arma::sum(A, 0);
        break;
    default:
        break;
    }
    return prep;
}

// Distance of x (observation mx of the first matrix) and y (observation ly of
// the second); s holds the spread of the first matrix for the standardised type.
double distance(Distance_Type type, const double* x, const double* y, arma::uword v, const Prepared& px,
                arma::uword mx, const Prepared& py, arma::uword ly, const arma::vec& s, double p)
{
    switch (type) {
    case Euclidean:
    case SquaredEuclidean: {
        double sum = 0.0;
        for (arma::uword r = 0; r < v; ++r) {
            const double d = y[r] - x[r];
            sum += d * d;
        }
        return type == Euclidean ? std::sqrt(sum) : sum;
    }
    case StandardizedEuclidean: {
        double sum = 0.0;
        for (arma::uword r = 0; r < v; ++r) {
            // Where s(r) is 0, a differing value gives infinity and an equal one 0/0, which turns
            // the whole sum into NaN.
            const double d = (y[r] - x[r]) / s(r);
            sum += d * d;
        }
        return std::sqrt(sum);
    }
    case CityBlock: {
        double sum = 0.0;
        for (arma::uword r = 0; r < v; ++r)
            sum += std::abs(y[r] - x[r]);
        return sum;
    }
    case Minkowski: {
        double sum = 0.0;
        for (arma::uword r = 0; r < v; ++r)
            sum += std::pow(std::abs(y[r] - x[r]), p);
        return std::pow(sum, 1.0 / p);
    }
    case Chebychev: {
        double most = 0.0;
        for (arma::uword r = 0; r < v; ++r)
            most = std::max(most, std::abs(y[r] - x[r]));
        return most;
    }
    case Cosine:
    case AbsoluteCosine:
    case Correlation:
    case AbsoluteCorrelation:
    case SpearmanRankCorrelation: {
        const double nx = px.norms(mx), ny = py.norms(ly);
        const bool absolute = type == AbsoluteCosine || type == AbsoluteCorrelation;
        // Zero norms are settled before the division below: two such observations count as
        // identical. With just one, the result is 2 for Cosine and Correlation, and 1 for the
        // absolute types and Spearman.
        if (nx == 0.0 && ny == 0.0)
            return 0.0;
        if (nx == 0.0 || ny == 0.0)
            return (absolute || type == SpearmanRankCorrelation) ? 1.0 : 2.0;
        double dot = 0.0;
        if (type == Cosine || type == AbsoluteCosine) {
            for (arma::uword r = 0; r < v; ++r)
                dot += x[r] * y[r];
        } else if (type == SpearmanRankCorrelation) {
            dot = arma::dot(px.ranks.col(mx), py.ranks.col(ly));
        } else {
            const double meanX = px.means(mx), meanY = py.means(ly);
            for (arma::uword r = 0; r < v; ++r)
                dot += (x[r] - meanX) * (y[r] - meanY);
        }
        // Ranges from 0 to 2, or 0 to 1 for the absolute types, up to rounding, as nothing is
        // clamped. Cosine of (1, 0) and (1, 1): 1 - 1 / (1 * 1.414) = 0.293.
        return 1.0 - (absolute ? std::abs(dot) : dot) / (nx * ny);
    }
    case Hamming: {
        arma::uword differ = 0;
        for (arma::uword r = 0; r < v; ++r)
            differ += std::abs(x[r] - y[r]) > zeroTolerance ? 1 : 0;
        return singleRatio(differ, v);
    }
    case Jaccard: {
        // Variables that are zero on both sides are left out of the denominator. For (1, 0, 0) and
        // (1, 2, 0), one of two differs, giving 0.5, where Hamming gives 1/3.
        arma::uword nonzero = 0, differ = 0;
        for (arma::uword r = 0; r < v; ++r) {
            if (std::abs(x[r]) > zeroTolerance || std::abs(y[r]) > zeroTolerance) {
                ++nonzero;
                differ += std::abs(x[r] - y[r]) > zeroTolerance ? 1 : 0;
            }
        }
        return singleRatio(differ, nonzero);
    }
    case Kendall_tau: {
        const arma::uword pairs = px.order.n_rows;
        const unsigned char* a = px.order.colptr(mx);
        const unsigned char* b = py.order.colptr(ly);
        arma::uword differ = 0;
        for (arma::uword k = 0; k < pairs; ++k)
            differ += a[k] != b[k] ? 1 : 0;
        return singleRatio(differ, pairs);
    }
    case BrayCurtis: {
        // For (1, 3) and (2, 2) the total is 8 and the common part 1 + 2 = 3, so the distance is 1
        // - 6/8 = 0.25.
        const double total = px.sums(mx) + py.sums(ly);
        if (total == 0.0)
            return 0.0;
        double common = 0.0;
        for (arma::uword r = 0; r < v; ++r)
            common += std::min(x[r], y[r]);
        return 1.0 - 2.0 * common / total;
    }
    default:
        // Mahalanobis ends here too, since it needs a class's scatter matrix that this function is
        // not given; callers must branch off before.
        return std::numeric_limits<double>::quiet_NaN();
    }
}

// Inverse scatter matrix of the observations of X at the given positions.
arma::mat inverseScatter(const arma::mat& X, const arma::uvec& members)
{
    // The scatter is not divided by a count, so distances come out smaller than covariance-based
    // ones by sqrt(members - 1): half as large for five members. Its rank is at most members - 1,
    // so a class needs more members than variables to have an inverse.
    arma::mat M = X.cols(members);
    M.each_col() -= arma::mean(M, 1);
    return arma::inv(M * M.t());
}

double mahalanobis(const arma::vec& d, const arma::mat& W)
{
    return std::sqrt(arma::as_scalar(d.t() * W * d));
}

} // namespace

} // namespace Gfun

namespace detail {

// Keeps references to both matrices, not copies, so they must outlive the PairDistance and stay
// unchanged while it is used.
struct PairDistance::Data
{
    const arma::mat& X;
    const arma::mat& Y;
    Gfun::Distance_Type type;
    double p;
    arma::vec s;
    Gfun::Prepared px, py;
    // Compares addresses, not contents. When true, py stays empty and operator() must read px for
    // both sides.
    bool same;
    Data(const arma::mat& x, const arma::mat& y, Gfun::Distance_Type t, int exponent)
        : X(x), Y(y), type(t), p(static_cast<double>(exponent)), same(&x == &y)
    {
        // One spread per variable, with divisor n, taken from X alone even when Y is another
        // matrix.
        if (type == Gfun::StandardizedEuclidean)
            s = arma::stddev(X, 1, 1);
        px = Gfun::prepare(X, type);
        if (!same)
            py = Gfun::prepare(Y, type);
    }
};

PairDistance::PairDistance(const arma::mat& X, const arma::mat& Y, Gfun::Distance_Type type, int p)
    : m_d(std::make_unique<Data>(X, Y, type, p))
{
}

PairDistance::~PairDistance() = default;

// m counts observations of X and l those of Y. It only reads what the constructor prepared, which
// lets the threads of eachRow share one object.
double PairDistance::operator()(arma::uword m, arma::uword l) const
{
    const Data& d = *m_d;
    return Gfun::distance(d.type, d.X.colptr(m), d.Y.colptr(l), d.X.n_rows, d.px, m, d.same ? d.px : d.py, l, d.s,
                          d.p);
}

} // namespace detail

namespace Gfun {

bool knownDistanceType(Distance_Type type)
{
    // Relies on the enumerators being contiguous from Euclidean to BrayCurtis; a type added after
    // the last one would be refused until this bound moves.
    return type >= Euclidean && type <= BrayCurtis;
}

namespace {

// row(l) for every l below rows (a row of D, or a group of them). Without
// control in order on the calling thread; with it on the library's threads,
// each after a stop or pause check. False when stopped.
template <typename Row>
bool eachRow(arma::uword rows, const VLT_VeltraneDLL_Control_Data* control, const Row& row)
{
    if (!control) {
        for (arma::uword l = 0; l < rows; ++l)
            row(l);
        return true;
    }
    std::atomic<bool> stopped{false};
    std::exception_ptr error;
    std::mutex lock;
    const long long count = static_cast<long long>(rows);
    VLT::detail::SingleThreadedBlas blas;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount())
    for (long long ll = 0; ll < count; ++ll) {
        // An OpenMP loop cannot be left with break, so after a stop or an error the remaining
        // iterations are passed over one by one.
        if (stopped.load())
            continue;
        if (stopRequested(*control)) {
            stopped = true;
            continue;
        }
        // An exception must not leave the parallel region, or the program would terminate. The
        // first one caught is kept and rethrown on the calling thread after the loop.
        try {
            row(static_cast<arma::uword>(ll));
        } catch (...) {
            std::lock_guard<std::mutex> g(lock);
            if (!error)
                error = std::current_exception();
            stopped = true;
        }
    }
    if (error)
        std::rethrow_exception(error);
    // A row may also have ended early at a check within it.
    return !stopped.load() && !control->stop.load();
}

// pdist2 for observations in columns, D already zero-filled.
bool fillDistances(const arma::mat& X, const arma::Col<int>& labels, const arma::mat& Y, arma::mat& D,
                   Distance_Type type, int p, const VLT_VeltraneDLL_Control_Data* control)
{
    const arma::uword v = X.n_rows, nX = X.n_cols, nY = Y.n_cols;
    if (type == Mahalanobis) {
        // Each column of D uses the scatter of its X observation's own class; the observations of
        // Y need no class. An iteration writes only its own row l, so threads never write the same
        // element.
        const arma::Col<int> classes = arma::unique(labels);
        for (const int c : classes) {
            const arma::uvec members = arma::find(labels == c);
            const arma::mat W = inverseScatter(X, members);
            const bool done = eachRow(nY, control, [&](arma::uword l) {
                for (const arma::uword j : members)
                    D(l, j) = mahalanobis(X.col(j) - Y.col(l), W);
            });
            if (!done)
                return false;
        }
        return true;
    }

    const VLT::detail::PairDistance pair(X, Y, type, p);
    // Tiles of eight rows (one cache line of each of D's columns) by a block
    // of X's observations that stays in the cache for all eight; a stop or
    // pause is taken before every tile (a stopped run's D is dropped).
    const arma::uword group = 8;
    // A block holds about 32768 values of X (256 KB) but at least 16 observations: 327 for v =
    // 100, and 16 for v = 4096, where the division gives only 8.
    const arma::uword width = std::max<arma::uword>(16, (arma::uword(1) << 15) / std::max<arma::uword>(v, 1));
    const arma::uword groups = (nY + group - 1) / group;
    return eachRow(groups, control, [&](arma::uword g) {
        const arma::uword l0 = g * group, l1 = std::min(nY, l0 + group);
        for (arma::uword m0 = 0; m0 < nX; m0 += width) {
            // The first block is skipped because eachRow has just checked. Returning here leaves
            // the tile unfinished without a result of its own; eachRow notices through
            // control->stop.
            if (control && m0 > 0 && stopRequested(*control))
                return;
            const arma::uword m1 = std::min(nX, m0 + width);
            for (arma::uword m = m0; m < m1; ++m)
                for (arma::uword l = l0; l < l1; ++l)
                    D(l, m) = pair(m, l);
        }
    });
}

Result distances(const arma::Mat<double>& X, const arma::Col<int>& labels, const arma::Mat<double>& Y,
                 arma::Mat<double>& D, Distance_Type type, int p, int layout,
                 const VLT_VeltraneDLL_Control_Data* control)
{
    if (layout == 1) {
        const arma::mat Xt = X.t();
        // One transposed copy where both sides are the same matrix.
        return distances(Xt, labels, &X == &Y ? Xt : arma::mat(Y.t()), D, type, p, 0, control);
    }

    // The label count must match for every type, even those that never read the labels.
    if (X.n_rows < 1 || X.n_cols < 1 || labels.n_elem != X.n_cols || Y.n_rows != X.n_rows || Y.n_cols < 1) {
        D.reset();
        return BadInput;
    }
    // Mahalanobis fills only pairs within a class; every other type every
    // element, so a large D is not zeroed first where the rows will fill it.
    if (control && knownDistanceType(type) && type != Mahalanobis)
        D.set_size(Y.n_cols, X.n_cols);
    else
        D.zeros(Y.n_cols, X.n_cols);
    if (!knownDistanceType(type))
        return BadInput;
    // D may hold unset or partial rows after a stop, so it is emptied rather than returned.
    // Without a control this branch is not reached.
    if (!fillDistances(X, labels, Y, D, type, p, control)) {
        D.reset();
        return Stopped;
    }
    return Success;
}

} // namespace

Result pdist2(const arma::Mat<double>& X, const arma::Col<int>& labels, const arma::Mat<double>& Y,
              arma::Mat<double>& D, Distance_Type type, int p, int layout)
{
    // The null control makes eachRow run in order on the calling thread, with no stop or pause
    // checks.
    return distances(X, labels, Y, D, type, p, layout, nullptr);
}

Result pdist2(const arma::Mat<double>& X, const arma::Col<int>& labels, const arma::Mat<double>& Y,
              arma::Mat<double>& D, Distance_Type type, int p, int layout, const VLT_VeltraneDLL_Control_Data& control)
{
    return distances(X, labels, Y, D, type, p, layout, &control);
}

Result pdist(const arma::Mat<double>& X, const arma::Col<int>& labels, arma::Mat<double>& D, Distance_Type type,
             int p, int layout)
{
    if (layout == 1)
        return pdist(arma::mat(X.t()), labels, D, type, p, 0);

    if (X.n_rows < 1 || X.n_cols < 1 || labels.n_elem != X.n_cols) {
        D.reset();
        return BadInput;
    }
    const arma::uword v = X.n_rows, n = X.n_cols;
    // The zeros remain on the diagonal and, under Mahalanobis, between classes, where a 0 means
    // "not computed" rather than "identical".
    D.zeros(n, n);
    if (!knownDistanceType(type))
        return BadInput;

    if (type == Mahalanobis) {
        const arma::Col<int> classes = arma::unique(labels);
        for (const int c : classes) {
            const arma::uvec members = arma::find(labels == c);
            // Formed for every class, even one with a single member and so no pair to fill; its
            // scatter is all zeros and arma::inv throws.
            const arma::mat W = inverseScatter(X, members);
            for (arma::uword a = 0; a < members.n_elem; ++a)
                for (arma::uword b = a + 1; b < members.n_elem; ++b) {
                    const arma::uword i = members(a), j = members(b);
                    D(i, j) = D(j, i) = mahalanobis(X.col(j) - X.col(i), W);
                }
        }
        return Success;
    }

    arma::vec s;
    if (type == StandardizedEuclidean)
        s = arma::stddev(X, 1, 1);
    const Prepared prep = prepare(X, type);
    // Writing the bound as i + 1 < n avoids wrapping the unsigned n - 1. Each of the n(n - 1)/2
    // pairs is computed once and mirrored; a single observation leaves D as one zero.
    for (arma::uword i = 0; i + 1 < n; ++i)
        for (arma::uword j = i + 1; j < n; ++j)
            D(i, j) = D(j, i) = distance(type, X.colptr(i), X.colptr(j), v, prep, i, prep, j, s, static_cast<double>(p));
    return Success;
}

} // namespace Gfun
} // namespace VLT
