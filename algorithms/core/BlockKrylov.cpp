#include "BlockKrylov.h"

#include "BlasThreads.h"
#include "FixedFiller.h"
#include "Gemm.h"
#include "PartialEigen.h"
#include "VeltraneDLL.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

using arma::blas_int;

extern "C" {
void dpotrf_(const char* uplo, const blas_int* n, double* a, const blas_int* lda, blas_int* info, std::size_t);
void dtrsm_(const char* side, const char* uplo, const char* transa, const char* diag, const blas_int* m,
            const blas_int* n, const double* alpha, const double* a, const blas_int* lda, double* b,
            const blas_int* ldb, std::size_t, std::size_t, std::size_t, std::size_t);
void dgemm_(const char* transa, const char* transb, const blas_int* m, const blas_int* n, const blas_int* k,
            const double* alpha, const double* a, const blas_int* lda, const double* b, const blas_int* ldb,
            const double* beta, double* c, const blas_int* ldc, std::size_t, std::size_t);
void dsyrk_(const char* uplo, const char* trans, const blas_int* n, const blas_int* k, const double* alpha,
            const double* a, const blas_int* lda, const double* beta, double* c, const blas_int* ldc, std::size_t,
            std::size_t);
void dsymm_(const char* side, const char* uplo, const blas_int* m, const blas_int* n, const double* alpha,
            const double* a, const blas_int* lda, const double* b, const blas_int* ldb, const double* beta, double* c,
            const blas_int* ldc, std::size_t, std::size_t);
void dsymv_(const char* uplo, const blas_int* n, const double* alpha, const double* a, const blas_int* lda,
            const double* x, const blas_int* incx, const double* beta, double* y, const blas_int* incy, std::size_t);
}

namespace VLT {
namespace detail {

namespace {

constexpr double Eps = std::numeric_limits<double>::epsilon();
// A residual this far below the distance to the neighbouring values leaves
// the eigenvector wrong by as little.
constexpr double GapTolerance = 1e-12;
// The rounding level of a residual, in eps times the Frobenius norm.
constexpr double FloorFactor = 64.0;
// A column that keeps less than this part of its length after the
// projections lies in the basis already.
constexpr double Dependent = 1e-10;

// The iteration's own starting vectors.
class Filler : public FixedFiller
{
public:
    Filler() : FixedFiller(0x5EED5EED5EEDull) {}
};

// out (p x cols) = C Q, over fixed row blocks when parallel.
void product(const arma::mat& C, const double* Q, arma::uword cols, double* out, bool parallel)
{
    const arma::uword p = C.n_rows, block = 128;
    const long long blocks = static_cast<long long>((p + block - 1) / block);
    if (!parallel || blocks < 2) {
        gemm("N", "N", p, cols, p, C.memptr(), p, Q, p, 0.0, out, p);
        return;
    }
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount())
    for (long long bb = 0; bb < blocks; ++bb) {
        const arma::uword r0 = static_cast<arma::uword>(bb) * block, rb = std::min(block, p - r0);
        gemm("N", "N", rb, cols, p, C.memptr() + r0, p, Q, p, 0.0, out + r0, p);
    }
}

// The basis Q (p x m used) and the products W = C Q, with the projected
// matrix H = Q' C Q. The storage grows with the basis.
struct Basis
{
    arma::mat Q, W, H;
    arma::uword m = 0;

    // Room for at least `columns` basis columns, the contents kept; the
    // storage doubles, up to limit.
    void reserve(arma::uword columns, arma::uword limit)
    {
        if (columns <= Q.n_cols)
            return;
        const arma::uword size = std::min(std::max(columns, 2 * Q.n_cols), std::max(columns, limit));
        Q.resize(Q.n_rows, size);
        W.resize(W.n_rows, size);
        H.resize(size, size);
    }

    // Appends the columns of B made orthonormal to the basis and to each
    // other: two passes of block Gram-Schmidt, the first with the given
    // coefficients Q'B where the caller has them, then a QR of the block. A
    // block that loses most of a column's length in its QR is taken against
    // the basis once more, as the rounding of the earlier projections would
    // otherwise grow with the loss. A column already in the span gives way to
    // a pseudo-random one. Returns the number of columns added.
    arma::uword append(arma::mat B, Filler& filler, arma::uword limit, const arma::mat& coefficients = arma::mat())
    {
        const arma::uword p = Q.n_rows;
        const arma::uword w = std::min<arma::uword>(B.n_cols, p - m);
        if (w == 0)
            return 0;
        const bool given = coefficients.n_rows == m && coefficients.n_cols == B.n_cols;
        if (B.n_cols > w)
            B.resize(p, w);
        reserve(m + w, limit);
        const arma::rowvec before = arma::sqrt(arma::sum(arma::square(B), 0));
        if (given && m > 0) {
            gemm("N", "N", p, w, m, Q.memptr(), p, coefficients.memptr(), m, 1.0, B.memptr(), p, -1.0);
            project(B, m, 1);
        } else {
            project(B, m, 2);
        }
        const arma::rowvec entering = arma::sqrt(arma::sum(arma::square(B), 0));
        arma::mat Qb, R;
        if (!arma::qr_econ(Qb, R, B) || Qb.n_cols != w || !Qb.is_finite())
            return appendByColumns(std::move(B), before, filler);
        bool lost = false;
        for (arma::uword j = 0; j < w; ++j) {
            const double kept = std::abs(R(j, j));
            if (!(kept > Dependent * before(j)))
                return appendByColumns(std::move(B), before, filler);
            lost = lost || kept < 0.5 * entering(j);
        }
        if (lost) {
            project(Qb, m, 1);
            arma::mat again;
            if (!arma::qr_econ(again, R, Qb) || again.n_cols != w || !again.is_finite())
                return appendByColumns(std::move(B), before, filler);
            Qb = std::move(again);
        }
        std::copy(Qb.begin(), Qb.end(), Q.colptr(m));
        m += w;
        return w;
    }

    // The same column by column, where some of B lies in the span already:
    // each column against the basis and the block's earlier ones.
    arma::uword appendByColumns(arma::mat B, const arma::rowvec& before, Filler& filler)
    {
        const arma::uword p = Q.n_rows, w = B.n_cols;
        for (arma::uword j = 0; j < w; ++j) {
            arma::vec v(Q.colptr(m + j), p, false, true);
            v = B.col(j);
            subtract(v, 0, m + j);
            if (!normalise(v, before(j))) {
                filler.fill(v.memptr(), p);
                const double length = arma::norm(v);
                subtract(v, 0, m + j);
                if (!normalise(v, length)) {
                    m += j;   // no room left: the basis spans everything
                    return j;
                }
            }
        }
        m += w;
        return w;
    }

    // B less its part in the first `cols` basis columns, `passes` times.
    void project(arma::mat& B, arma::uword cols, int passes) const
    {
        if (cols == 0)
            return;
        const arma::uword p = Q.n_rows, w = B.n_cols;
        arma::mat coef(cols, w);
        for (int pass = 0; pass < passes; ++pass) {
            gemm("T", "N", cols, w, p, Q.memptr(), p, B.memptr(), p, 0.0, coef.memptr(), cols);
            gemm("N", "N", p, w, cols, Q.memptr(), p, coef.memptr(), cols, 1.0, B.memptr(), p, -1.0);
        }
    }

    // v less its part in the basis columns from .. from + cols - 1, twice.
    void subtract(arma::vec& v, arma::uword from, arma::uword cols) const
    {
        if (cols == 0)
            return;
        const arma::mat Qc(const_cast<double*>(Q.colptr(from)), Q.n_rows, cols, false, true);
        for (int pass = 0; pass < 2; ++pass)
            v -= Qc * (Qc.t() * v);
    }

    // v to unit length; false when too little of its original length is left.
    static bool normalise(arma::vec& v, double length)
    {
        const double norm = arma::norm(v);
        if (!(length > 0.0) || !(norm > Dependent * length))
            return false;
        v /= norm;
        return true;
    }
};

// How far the first a Ritz pairs are from converged, 1 or less when they
// are: the largest residual against its bound, which is a small part of the
// distance to the neighbouring Ritz values (or the rounding level); and the
// next pair must be close enough to an eigenvalue for that distance to be
// trusted.
double unsettled(const arma::vec& theta, const arma::vec& r, arma::uword a, double floor)
{
    const arma::uword m = theta.n_elem;
    const double inf = std::numeric_limits<double>::infinity();
    double worst = 0.0;
    for (arma::uword i = 0; i < a; ++i) {
        const double left = i > 0 ? theta(i - 1) - theta(i) : inf;
        const double right = i + 1 < m ? theta(i) - theta(i + 1) : inf;
        worst = std::max(worst, r(i) / std::max(GapTolerance * std::min(left, right), floor));
    }
    if (a < m && a < r.n_elem)
        worst = std::max(worst, r(a) / std::max(0.01 * (theta(a - 1) - theta(a)), floor));
    return std::isfinite(worst) ? worst : inf;
}

// Columns added per step. Narrow blocks reach the wanted pairs with the
// fewest products (a wide block spends most of its columns on directions
// that are not wanted), yet wide enough that an eigenvalue repeated up to
// this many times is found whole.
constexpr arma::uword Width = 8;

// Below this size the projected matrix is decomposed after every step;
// above it, only as the basis grows by a share of its size, since that
// decomposition costs the cube of the basis.
constexpr arma::uword EveryStep = 128;
constexpr double CheckGrowth = 0.15;

} // namespace

arma::uword krylovBlock(arma::uword a, arma::uword p)
{
    const arma::uword b = a + std::max<arma::uword>(8, std::min<arma::uword>(a, 32));
    return a == 0 || p < 4 * b ? 0 : b;
}

struct BlockKrylov::State
{
    arma::uword p, a, b, w, capacity;
    double floor;
    Basis basis;
    Filler filler;
    arma::uword first = 0, width = 0, nextCheck = 0, lastCheck = 0;
    double lastDistance = std::numeric_limits<double>::infinity();
    KrylovOutcome outcome = KrylovOutcome::Running;
    arma::vec values;
    arma::mat V;

    KrylovOutcome finish(KrylovOutcome o)
    {
        outcome = o;
        basis = Basis();
        return o;
    }

    KrylovOutcome advance(const CheckPoint& check);
    // Rayleigh-Ritz on the basis so far: converged, or the distance to it
    // (NaN when it fails; stopped set when check said stop).
    bool settled(double& distance, const CheckPoint& check, bool& stopped);
    bool schedule(double distance);
};

BlockKrylov::BlockKrylov(arma::uword p, double frobenius, arma::uword a, const arma::mat& start)
    : m_state(std::make_unique<State>())
{
    State& s = *m_state;
    s.p = p;
    s.a = a;
    s.b = krylovBlock(a, p);
    if (s.b == 0 || (start.n_elem > 0 && start.n_rows != p) || !std::isfinite(frobenius)) {
        s.outcome = KrylovOutcome::NotConverged;
        return;
    }
    s.w = std::min(Width, s.b);
    // No restart: the basis grows until it settles or reaches a quarter of
    // p (or twelve times the pairs returned), about the work of the exact
    // solver.
    s.capacity = std::min(p, std::max(std::max(p / 4, 12 * s.b), s.b + s.w));
    s.floor = FloorFactor * Eps * frobenius;
    s.nextCheck = s.b;
    s.basis.Q.set_size(p, 0);
    s.basis.W.set_size(p, 0);
    s.basis.reserve(std::min(s.capacity, 4 * s.b), s.capacity);
    s.basis.H.zeros();
    arma::mat S(p, s.w);
    const arma::uword given = std::min<arma::uword>(start.n_cols, s.w);
    if (given > 0)
        S.cols(0, given - 1) = start.cols(0, given - 1);
    if (given < s.w)
        s.filler.fill(S.colptr(given), p * (s.w - given));
    s.width = s.basis.append(std::move(S), s.filler, s.capacity);
    if (s.width == 0)
        s.outcome = KrylovOutcome::NotConverged;
}

BlockKrylov::~BlockKrylov() = default;

KrylovOutcome BlockKrylov::outcome() const
{
    return m_state->outcome;
}

arma::mat BlockKrylov::block() const
{
    State& s = *m_state;
    return arma::mat(s.basis.Q.colptr(s.first), s.p, s.width, false, true);
}

arma::mat BlockKrylov::product()
{
    State& s = *m_state;
    return arma::mat(s.basis.W.colptr(s.first), s.p, s.width, false, true);
}

KrylovOutcome BlockKrylov::advance(const CheckPoint& check)
{
    return m_state->outcome == KrylovOutcome::Running ? m_state->advance(check) : m_state->outcome;
}

void BlockKrylov::result(arma::vec& values, arma::mat& V) const
{
    values = m_state->values;
    V = m_state->V;
}

bool BlockKrylov::State::settled(double& distance, const CheckPoint& check, bool& stopped)
{
    const arma::uword m = basis.m;
    arma::mat Hm = basis.H.submat(0, 0, m - 1, m - 1);
    Hm = 0.5 * (Hm + Hm.t());
    // The leading pairs only: those returned and the one after the wanted.
    const arma::uword t = std::min(m, b);
    arma::vec theta;
    arma::mat Y;
    // A large basis through the band, whose steps check pause and stop.
    const CheckPoint watched = [&check, &stopped] { return stopped = stopped || (check && check()); };
    if (!leadingEigenThroughBand(Hm, t, theta, Y, watched)) {
        distance = std::numeric_limits<double>::quiet_NaN();
        return false;
    }
    const arma::uword tr = std::min<arma::uword>(a + 1, t);
    const arma::mat Qm(basis.Q.memptr(), p, m, false, true), Wm(basis.W.memptr(), p, m, false, true);
    const arma::mat Yt = Y.cols(0, tr - 1);
    const arma::mat R = Wm * Yt - (Qm * Yt).eval().each_row() % theta.head(tr).t();
    const arma::vec r = arma::sqrt(arma::sum(arma::square(R), 0)).t();
    distance = unsettled(theta, r, a, floor);
    if (m < p && !(distance <= 1.0 && m >= b))
        return false;
    values = theta;
    V = Qm * Y;
    return true;
}

// The basis size of the next Rayleigh-Ritz: every step while the basis is
// small, later after a share of its size, sooner where the last two show the
// pairs settling at a rate that gets there first. False where even that rate
// (convergence only speeds up as the basis grows) would not settle the pairs
// within the budget, once a quarter of it is spent.
bool BlockKrylov::State::schedule(double distance)
{
    const arma::uword m = basis.m;
    arma::uword step = m < EveryStep ? w : std::max<arma::uword>(w, static_cast<arma::uword>(CheckGrowth * m));
    bool hopeless = false;
    if (lastCheck > 0 && std::isfinite(lastDistance)) {
        const double perColumn = std::log(lastDistance / distance) / static_cast<double>(m - lastCheck);
        const double needed = perColumn > 0.0 ? std::log(distance) / perColumn : std::numeric_limits<double>::infinity();
        if (needed < static_cast<double>(step))
            step = std::max<arma::uword>(w, static_cast<arma::uword>(std::ceil(needed)));
        hopeless = 4 * m >= capacity && static_cast<double>(m) + needed > static_cast<double>(capacity);
    }
    lastCheck = m;
    lastDistance = distance;
    nextCheck = m + step;
    return !hopeless;
}

KrylovOutcome BlockKrylov::State::advance(const CheckPoint& check)
{
    const arma::uword m = basis.m;
    // The new columns of H = Q' W, mirrored.
    arma::mat h(m, width);
    gemm("T", "N", m, width, p, basis.Q.memptr(), p, basis.W.colptr(first), p, 0.0, h.memptr(), m);
    basis.H.submat(0, first, m - 1, first + width - 1) = h;
    basis.H.submat(first, 0, first + width - 1, m - 1) = h.t();

    const bool last = m + w > capacity;
    if (m >= nextCheck || last || m == p) {
        double distance = 0.0;
        bool stopped = false;
        if (settled(distance, check, stopped))
            return finish(KrylovOutcome::Converged);
        if (stopped)
            return finish(KrylovOutcome::Stopped);
        if (std::isnan(distance) || !schedule(distance))
            return finish(KrylovOutcome::NotConverged);
    }
    // Give up once the basis would outgrow its budget.
    if (last)
        return finish(KrylovOutcome::NotConverged);
    // The products are the next block; their coefficients in the basis are
    // the new columns of H, its first projection.
    arma::mat next = basis.W.cols(first, first + width - 1);
    first = basis.m;
    width = basis.append(std::move(next), filler, capacity, h);
    return width > 0 ? KrylovOutcome::Running : finish(KrylovOutcome::NotConverged);
}

KrylovOutcome leadingEigenKrylov(const arma::mat& C, arma::uword a, const arma::mat& start, bool parallel,
                                 const CheckPoint& check, arma::vec& values, arma::mat& V)
{
    values.reset();
    V.reset();
    if (C.n_cols != C.n_rows)
        return KrylovOutcome::NotConverged;
    std::unique_ptr<SingleThreadedBlas> blas;
    if (parallel)
        blas = std::make_unique<SingleThreadedBlas>();
    const SymmetricProduct times = [&C, parallel](const arma::mat& Q, arma::mat& W) {
        product(C, Q.memptr(), Q.n_cols, W.memptr(), parallel);
    };
    return leadingEigenKrylov(times, C.n_rows, arma::norm(C, "fro"), a, start, check, values, V);
}

KrylovOutcome leadingEigenKrylov(const SymmetricProduct& times, arma::uword p, double frobenius, arma::uword a,
                                 const arma::mat& start, const CheckPoint& check, arma::vec& values, arma::mat& V)
{
    values.reset();
    V.reset();
    BlockKrylov iteration(p, frobenius, a, start);
    while (iteration.outcome() == KrylovOutcome::Running) {
        if (check && check())
            return KrylovOutcome::Stopped;
        {
            const arma::mat Q = iteration.block();
            arma::mat W = iteration.product();
            times(Q, W);
        }
        iteration.advance(check);
    }
    if (iteration.outcome() == KrylovOutcome::Converged)
        iteration.result(values, V);
    return iteration.outcome();
}

namespace {

// Lanczos steps for the estimate of the largest eigenvalue: its Ritz value
// settles at the edge of the spectrum within a few tens of steps.
constexpr int TopSteps = 24;
// sigma above that estimate by this part of it: close enough to pull the
// leading values apart, far enough that sigma I - C is well conditioned
// against rounding (its condition is about the spectrum's width over this).
constexpr double ShiftMargin = 0.02;
// Against matrix-matrix work, for the spacing of check points: a
// matrix-vector product reads the matrix once per pass, its operations count
// this many times; a transposing pass costs as much as this many operations
// per element it moves.
constexpr double VectorWork = 8.0;
constexpr double MovedWork = 128.0;
// Width of the Cholesky blocks and of the pieces of the trailing update.
constexpr blas_int CholeskyBlock = 256;
// Columns of the product with C after the iteration per piece.
constexpr arma::uword ProductPiece = 32;

// out (p x cols) = C Q from the lower triangle and diagonal of C, by pieces
// of columns of a fixed width, pace spent after each; false once it said
// stop.
bool lowerProduct(const arma::mat& C, const arma::mat& Q, arma::mat& out, Pace& pace)
{
    const blas_int n = static_cast<blas_int>(C.n_rows);
    const double one = 1.0, zero = 0.0;
    out.set_size(C.n_rows, Q.n_cols);
    for (arma::uword c0 = 0; c0 < Q.n_cols; c0 += ProductPiece) {
        const blas_int cols = static_cast<blas_int>(std::min(ProductPiece, Q.n_cols - c0));
        dsymm_("L", "L", &n, &cols, &one, C.memptr(), &n, Q.colptr(c0), &n, &zero, out.colptr(c0), &n, 1, 1);
        if (pace.spend(2.0 * static_cast<double>(n) * n * cols))
            return false;
    }
    return true;
}

// The largest Ritz value theta of the symmetric C (lower triangle read)
// after TopSteps Lanczos steps with full re-orthogonalisation, and the
// residual r of its vector: an eigenvalue lies within r of theta. Both NaN
// once pace said stop.
void estimateTop(const arma::mat& C, double& theta, double& r, Pace& pace)
{
    const arma::uword p = C.n_rows, m = std::min<arma::uword>(TopSteps, p - 1);
    const blas_int n = static_cast<blas_int>(p), inc = 1;
    const double one = 1.0, zero = 0.0;
    arma::mat Q(p, m + 1, arma::fill::zeros), CQ(p, m + 1, arma::fill::zeros);
    Filler filler;
    filler.fill(Q.colptr(0), p);
    Q.col(0) /= arma::norm(Q.col(0));
    const double scale = arma::abs(C.diag()).max();
    arma::uword used = 0;
    for (arma::uword j = 0; j <= m; ++j) {
        dsymv_("L", &n, &one, C.memptr(), &n, Q.colptr(j), &inc, &zero, CQ.colptr(j), &inc, 1);
        if (pace.spend(VectorWork * 2.0 * static_cast<double>(p) * static_cast<double>(p))) {
            theta = r = std::numeric_limits<double>::quiet_NaN();
            return;
        }
        used = j + 1;
        if (j == m)
            break;
        arma::vec w = CQ.col(j);
        const arma::mat Qj(Q.memptr(), p, j + 1, false, true);
        for (int pass = 0; pass < 2; ++pass)
            w -= Qj * (Qj.t() * w);
        const double length = arma::norm(w);
        if (!(length > Dependent * scale))
            break;
        Q.col(j + 1) = w / length;
    }
    const arma::mat Qm(Q.memptr(), p, used, false, true), Wm(CQ.memptr(), p, used, false, true);
    arma::mat H = Qm.t() * Wm;
    H = 0.5 * (H + H.t());
    arma::vec w;
    arma::mat Y;
    if (!arma::eig_sym(w, Y, H)) {
        theta = r = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    theta = w(used - 1);
    const arma::vec y = Y.col(used - 1);
    r = arma::norm(Wm * y - theta * (Qm * y));
}

// C's upper triangle and diagonal back from its lower triangle and d, pace
// spent after every block of columns; false once it said stop (C then half
// restored).
bool restoreUpper(arma::mat& C, const arma::vec& d, Pace& pace)
{
    const arma::uword p = C.n_rows, tile = 32;
    for (arma::uword j0 = 0; j0 < p; j0 += tile) {
        for (arma::uword i0 = 0; i0 <= j0; i0 += tile)
            for (arma::uword j = j0; j < std::min(p, j0 + tile); ++j)
                for (arma::uword i = i0; i < std::min(j, i0 + tile); ++i)
                    C(i, j) = C(j, i);
        if (pace.spend(MovedWork * static_cast<double>(tile) * static_cast<double>(j0 + tile)))
            return false;
    }
    C.diag() = d;
    return true;
}

// The Cholesky factor U'U of the upper triangle of S in place, by blocks of
// rows with check between: each block's factor, its row of U, then the
// trailing triangle's update, by pieces of columns of the block's width with
// pace spent after each (the first update alone is most of the work). False
// when S is not positive definite or check or pace said stop (stopped then
// set).
bool blockedCholesky(arma::mat& S, const CheckPoint& check, Pace& pace, bool& stopped)
{
    const blas_int n = static_cast<blas_int>(S.n_rows), nb = CholeskyBlock;
    const double one = 1.0, minusOne = -1.0;
    for (blas_int k0 = 0; k0 < n; k0 += nb) {
        const blas_int kb = std::min(nb, n - k0), rest = n - k0 - kb;
        double* diagonal = S.memptr() + k0 + static_cast<std::size_t>(k0) * n;
        blas_int info = 0;
        dpotrf_("U", &kb, diagonal, &n, &info, 1);
        if (info != 0)
            return false;
        if (rest > 0) {
            double* row = diagonal + static_cast<std::size_t>(kb) * n;
            dtrsm_("L", "U", "T", "N", &kb, &rest, &one, diagonal, &n, row, &n, 1, 1, 1, 1);
            if (pace.spend(static_cast<double>(kb) * kb * rest)) {
                stopped = true;
                return false;
            }
            double* trailing = row + kb;
            for (blas_int c0 = 0; c0 < rest; c0 += nb) {
                const blas_int cb = std::min(nb, rest - c0);
                const double* right = row + static_cast<std::size_t>(c0) * n;
                double* piece = trailing + static_cast<std::size_t>(c0) * n;
                if (c0 > 0)
                    dgemm_("T", "N", &c0, &cb, &kb, &minusOne, row, &n, right, &n, &one, piece, &n, 1, 1);
                dsyrk_("U", "T", &cb, &kb, &minusOne, right, &n, &one, piece + c0, &n, 1, 1);
                if (pace.spend((2.0 * c0 + cb) * cb * kb)) {
                    stopped = true;
                    return false;
                }
            }
        }
        if (check && check()) {
            stopped = true;
            return false;
        }
    }
    return true;
}

// C's strict upper triangle set to minus its lower one, pace spent after
// every block of columns; false once it said stop.
bool negatedUpper(arma::mat& C, Pace& pace)
{
    const arma::uword p = C.n_rows, tile = 32;
    for (arma::uword j0 = 0; j0 < p; j0 += tile) {
        for (arma::uword i0 = 0; i0 <= j0; i0 += tile)
            for (arma::uword j = j0; j < std::min(p, j0 + tile); ++j)
                for (arma::uword i = i0; i < std::min(j, i0 + tile); ++i)
                    C(i, j) = -C(j, i);
        if (pace.spend(MovedWork * static_cast<double>(tile) * static_cast<double>(j0 + tile)))
            return false;
    }
    return true;
}

// theta + r of estimateTop, NaN where either is not finite.
double topBound(const arma::mat& C, Pace& pace)
{
    double theta = 0.0, r = 0.0;
    estimateTop(C, theta, r, pace);
    return std::isfinite(theta) && std::isfinite(r) ? theta + r : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

void largestEigenvalueBound(const arma::mat& C, double& bound, const CheckPoint& check)
{
    Pace pace(check);
    bound = topBound(C, pace);
}

KrylovOutcome leadingEigenShiftInvert(arma::mat& C, arma::uword a, double above, const CheckPoint& check,
                                      arma::vec& values, arma::mat& V)
{
    values.reset();
    V.reset();
    const arma::uword p = C.n_rows;
    if (C.n_cols != p || krylovBlock(a, p) == 0 || !C.is_finite())
        return KrylovOutcome::NotConverged;
    const arma::vec d = C.diag();
    const double frobenius = arma::norm(C, "fro");
    if (check && check())
        return KrylovOutcome::Stopped;
    Pace pace(check);
    if (!(above > 0.0) || !std::isfinite(above)) {
        above = topBound(C, pace);
        if (pace.stopped())
            return KrylovOutcome::Stopped;
    }
    if (!std::isfinite(above) || !(above > 0.0))
        return KrylovOutcome::NotConverged;
    const double theta = above;
    if (check && check())
        return KrylovOutcome::Stopped;
    // The upper triangle becomes sigma I - C and then its Cholesky factor;
    // the lower one keeps C. A factorisation that fails says sigma is not
    // above the spectrum yet: twice as far up, a few times.
    const blas_int n = static_cast<blas_int>(p);
    double sigma = (1.0 + ShiftMargin) * theta;
    bool factored = false;
    for (int attempt = 0; attempt < 4 && !factored; ++attempt) {
        if (attempt > 0) {
            if (!restoreUpper(C, d, pace))
                return KrylovOutcome::Stopped;
            sigma = theta + 2.0 * (sigma - theta);
        }
        if (!negatedUpper(C, pace))
            return KrylovOutcome::Stopped;
        C.diag() = sigma - d;
        bool stopped = false;
        factored = blockedCholesky(C, check, pace, stopped);
        if (stopped)
            return KrylovOutcome::Stopped;
    }
    if (!factored) {
        if (!restoreUpper(C, d, pace))
            return KrylovOutcome::Stopped;
        return KrylovOutcome::NotConverged;
    }
    // The rounding level of the inverse: its a leading values about
    // 1 / (sigma - theta), the others about 1 / (sigma - the mean).
    const double mean = arma::sum(d) / static_cast<double>(p);
    const double inverseFrobenius = std::sqrt(static_cast<double>(a)) / (sigma - theta)
        + std::sqrt(static_cast<double>(p)) / std::max(sigma - mean, sigma - theta);
    // The solve's two triangular halves, as the library's own solve takes
    // them, with the pace spent between: each reads the whole factor.
    const SymmetricProduct solve = [&](const arma::mat& Q, arma::mat& W) {
        W = Q;
        const blas_int cols = static_cast<blas_int>(Q.n_cols);
        const double one = 1.0;
        dtrsm_("L", "U", "T", "N", &n, &cols, &one, C.memptr(), &n, W.memptr(), &n, 1, 1, 1, 1);
        if (pace.spend(VectorWork * static_cast<double>(n) * n * cols))
            return;
        dtrsm_("L", "U", "N", "N", &n, &cols, &one, C.memptr(), &n, W.memptr(), &n, 1, 1, 1, 1);
    };
    // The iteration's own check points, and a stop the pace saw in a solve.
    const CheckPoint iterationCheck = [&pace, &check] { return pace.stopped() || (check && check()); };
    arma::vec mu;
    arma::mat Vs;
    const KrylovOutcome o = leadingEigenKrylov(solve, p, inverseFrobenius, a, arma::mat(), iterationCheck, mu, Vs);
    if (o == KrylovOutcome::Stopped)
        return o;
    if (o != KrylovOutcome::Converged) {
        if (!restoreUpper(C, d, pace))
            return KrylovOutcome::Stopped;
        return KrylovOutcome::NotConverged;
    }
    // Rayleigh-Ritz with C on the span found: the pairs of C, kept where
    // they pass the exact solver's own test.
    arma::mat W;
    if (!restoreUpper(C, d, pace) || !lowerProduct(C, Vs, W, pace))
        return KrylovOutcome::Stopped;
    arma::mat H = Vs.t() * W;
    H = 0.5 * (H + H.t());
    arma::vec theta2;
    arma::mat Y;
    if (!arma::eig_sym(theta2, Y, H))
        return KrylovOutcome::NotConverged;
    const arma::uword t = theta2.n_elem;
    const arma::mat Ya = arma::fliplr(Y.cols(t - a, t - 1));
    const arma::vec lambda = arma::flipud(theta2.subvec(t - a, t - 1));
    arma::mat U = Vs * Ya;
    const arma::mat R = W * Ya - U.each_row() % lambda.t();
    const double floor = FloorFactor * Eps * frobenius;
    for (arma::uword j = 0; j < a; ++j)
        if (!(arma::norm(R.col(j)) <= floor))
            return KrylovOutcome::NotConverged;
    if (!(arma::abs(U.t() * U - arma::eye(a, a)).max() <= FloorFactor * Eps * static_cast<double>(p)))
        return KrylovOutcome::NotConverged;
    values = lambda;
    V = std::move(U);
    return KrylovOutcome::Converged;
}

} // namespace detail
} // namespace VLT
