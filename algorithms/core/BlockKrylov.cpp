#include "BlockKrylov.h"

#include "BlasThreads.h"
#include "Gemm.h"
#include "VeltraneDLL.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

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

// Pseudo-random numbers in [-1, 1) of a fixed seed: the library's random
// state stays untouched and the iteration repeats itself exactly.
class Filler
{
public:
    double next()
    {
        m_state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-52 - 1.0;
    }
    void fill(double* v, arma::uword n)
    {
        for (arma::uword i = 0; i < n; ++i)
            v[i] = next();
    }

private:
    std::uint64_t m_state = 0x5EED5EED5EEDull;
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
// matrix H = Q' C Q.
struct Basis
{
    arma::mat Q, W, H;
    arma::uword m = 0;

    // Appends the columns of B made orthonormal to the basis (two passes of
    // block Gram-Schmidt) and to each other (column by column within the
    // block). A column that loses most of its length within the block is
    // taken against the whole basis again, as the rounding of its earlier
    // projection would otherwise grow with the loss; one already in the span
    // gives way to a pseudo-random one. Returns the number of columns added.
    arma::uword append(arma::mat B, Filler& filler)
    {
        const arma::uword p = Q.n_rows;
        const arma::uword w = std::min<arma::uword>(B.n_cols, p - m);
        if (w == 0)
            return 0;
        if (B.n_cols > w)
            B.resize(p, w);
        const arma::rowvec before = arma::sqrt(arma::sum(arma::square(B), 0));
        project(B, m);
        for (arma::uword j = 0; j < w; ++j) {
            arma::vec v(Q.colptr(m + j), p, false, true);
            v = B.col(j);
            const double entering = arma::norm(v);
            subtract(v, m, j);
            if (arma::norm(v) < 0.5 * entering)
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

    // B less its part in the first `cols` basis columns, twice.
    void project(arma::mat& B, arma::uword cols) const
    {
        if (cols == 0)
            return;
        const arma::uword p = Q.n_rows, w = B.n_cols;
        arma::mat coef(cols, w);
        for (int pass = 0; pass < 2; ++pass) {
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

} // namespace

arma::uword krylovBlock(arma::uword a, arma::uword p)
{
    const arma::uword b = a + std::max<arma::uword>(8, std::min<arma::uword>(a, 32));
    return a == 0 || p < 4 * b ? 0 : b;
}

struct BlockKrylov::State
{
    arma::uword p, a, b, capacity, keep, maxSteps;
    double floor;
    Basis basis;
    Filler filler;
    arma::uword first = 0, width = 0, step = 0;
    std::vector<double> history;
    KrylovOutcome outcome = KrylovOutcome::Running;
    arma::vec values;
    arma::mat V;

    KrylovOutcome finish(KrylovOutcome o)
    {
        outcome = o;
        basis = Basis();
        return o;
    }

    KrylovOutcome advance();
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
    // Thick restart from the 2b leading Ritz vectors when the basis is full.
    s.capacity = std::min<arma::uword>(p, 6 * s.b);
    s.keep = 2 * s.b;
    // About the work of the full solver.
    s.maxSteps = std::max<arma::uword>(12, p / s.b);
    s.floor = FloorFactor * Eps * frobenius;
    s.basis.Q.set_size(p, s.capacity);
    s.basis.W.set_size(p, s.capacity);
    s.basis.H.zeros(s.capacity, s.capacity);
    arma::mat S(p, s.b);
    const arma::uword given = std::min<arma::uword>(start.n_cols, s.b);
    if (given > 0)
        S.cols(0, given - 1) = start.cols(0, given - 1);
    if (given < s.b)
        s.filler.fill(S.colptr(given), p * (s.b - given));
    s.width = s.basis.append(std::move(S), s.filler);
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

KrylovOutcome BlockKrylov::advance()
{
    return m_state->outcome == KrylovOutcome::Running ? m_state->advance() : m_state->outcome;
}

void BlockKrylov::result(arma::vec& values, arma::mat& V) const
{
    values = m_state->values;
    V = m_state->V;
}

KrylovOutcome BlockKrylov::State::advance()
{
    const arma::uword m = basis.m;
    // The new columns of H = Q' W, mirrored.
    arma::mat h(m, width);
    gemm("T", "N", m, width, p, basis.Q.memptr(), p, basis.W.colptr(first), p, 0.0, h.memptr(), m);
    basis.H.submat(0, first, m - 1, first + width - 1) = h;
    basis.H.submat(first, 0, first + width - 1, m - 1) = h.t();

    // Rayleigh-Ritz on the basis so far, leading pairs first.
    arma::mat Hm = basis.H.submat(0, 0, m - 1, m - 1);
    Hm = 0.5 * (Hm + Hm.t());
    arma::vec theta;
    arma::mat Y;
    if (!arma::eig_sym(theta, Y, Hm))
        return finish(KrylovOutcome::NotConverged);
    theta = arma::flipud(theta);
    Y = arma::fliplr(Y);
    const arma::uword t = std::min<arma::uword>(a + 1, m);
    const arma::mat Qm(basis.Q.memptr(), p, m, false, true), Wm(basis.W.memptr(), p, m, false, true);
    const arma::mat Yt = Y.cols(0, t - 1);
    const arma::mat R = Wm * Yt - (Qm * Yt).eval().each_row() % theta.head(t).t();
    const arma::vec r = arma::sqrt(arma::sum(arma::square(R), 0)).t();
    const double distance = m >= a ? unsettled(theta, r, a, floor) : std::numeric_limits<double>::infinity();
    if (m == p || distance <= 1.0) {
        const arma::uword out = std::min(b, m);
        values = theta.head(out);
        V = Qm * Y.cols(0, out - 1);
        return finish(KrylovOutcome::Converged);
    }
    // Give up as soon as the rate of the last restart cycle says the
    // iteration would not settle within the budget.
    history.push_back(distance);
    const arma::uword cycle = 4;
    if (step + 1 >= maxSteps)
        return finish(KrylovOutcome::NotConverged);
    if (history.size() > 2 * cycle) {
        const double rate = std::pow(distance / history[history.size() - 1 - cycle], 1.0 / cycle);
        if (!(rate < 1.0) || static_cast<double>(step) + std::log(distance) / -std::log(rate) > maxSteps)
            return finish(KrylovOutcome::NotConverged);
    }
    ++step;

    arma::mat next;
    if (m + b > capacity) {
        // Restart: the leading Ritz vectors and their products become the basis.
        const arma::uword k = std::min(keep, m);
        const arma::mat Yk = Y.cols(0, k - 1);
        const arma::mat Qk = Qm * Yk, Wk = Wm * Yk;
        basis.Q.cols(0, k - 1) = Qk;
        basis.W.cols(0, k - 1) = Wk;
        basis.H.zeros();
        const arma::mat Hk = Qk.t() * Wk;
        basis.H.submat(0, 0, k - 1, k - 1) = 0.5 * (Hk + Hk.t());
        basis.m = k;
        // The Krylov direction of the leading vectors is their residual.
        next = Wk.cols(0, std::min(b, k) - 1);
    } else {
        next = basis.W.cols(first, first + width - 1);
    }
    first = basis.m;
    width = basis.append(std::move(next), filler);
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
        iteration.advance();
    }
    if (iteration.outcome() == KrylovOutcome::Converged)
        iteration.result(values, V);
    return iteration.outcome();
}

} // namespace detail
} // namespace VLT
