#include "LeastSquares.h"

#include "core/BlasThreads.h"
#include "core/Gemm.h"
#include "core/VeltraneDLL.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using arma::blas_int;

extern "C" {
void dtrmm_(const char* side, const char* uplo, const char* transa, const char* diag, const blas_int* m,
            const blas_int* n, const double* alpha, const double* a, const blas_int* lda, double* b,
            const blas_int* ldb, std::size_t, std::size_t, std::size_t, std::size_t);
void dgeqrt3_(const blas_int* m, const blas_int* n, double* a, const blas_int* lda, double* t, const blas_int* ldt,
              blas_int* info);
void dgelsd_(const blas_int* m, const blas_int* n, const blas_int* nrhs, double* a, const blas_int* lda, double* b,
             const blas_int* ldb, double* s, const double* rcond, blas_int* rank, double* work, const blas_int* lwork,
             blas_int* iwork, blas_int* info);
void dtrsm_(const char* side, const char* uplo, const char* transa, const char* diag, const blas_int* m,
            const blas_int* n, const double* alpha, const double* a, const blas_int* lda, double* b, const blas_int* ldb,
            std::size_t, std::size_t, std::size_t, std::size_t);
}

namespace VLT {
namespace MLR {
namespace detail {

namespace {

constexpr double eps = std::numeric_limits<double>::epsilon();

// A column's values are each rounded to eps of their size, and the caller's
// weighting and scaling round them once more: a spread about the mean
// within a few such units is no digit of the column's own.
constexpr double RoundingUnits = 4.0;

// The Gram matrix G = Z'Z of the unit-length columns Z squares their
// condition, and its rounding reaches the slopes as about eps cond(G)
// (relative to their size in units of the columns' spread). Under 1e6 that
// is 2e-10: ten digits, beyond what any statistic of the fit shows, at a
// fraction of the work of a decomposition of Z. Over it Z itself is
// decomposed, whose rounding grows only with cond(Z) where the residuals
// are small.
constexpr double GramConditionLimit = 1e6;

// A block of the first rows whose Gram matrix has a condition past this,
// 100 times the limit above, belongs to a table the whole Gram matrix would
// refuse: the solve goes to the decomposition without paying for it.
constexpr double ProbeConditionLimit = 1e8;

blas_int blasSize(arma::uword v)
{
    return static_cast<blas_int>(v);
}

// B = op(A) B with A triangular (leading dimension lda) and B m x n.
void trmm(const char* uplo, const char* trans, const char* diag, arma::uword m, arma::uword n, const double* A,
          arma::uword lda, double* B, arma::uword ldb)
{
    const blas_int M = blasSize(m), N = blasSize(n), LA = blasSize(lda), LB = blasSize(ldb);
    const double one = 1.0;
    dtrmm_("L", uplo, trans, diag, &M, &N, &one, A, &LA, B, &LB, 1, 1, 1, 1);
}

// An upper bound on cond(G) from G and the inverse of its Cholesky factor:
// ||G||_2 <= min(||G||_inf, ||G||_F) and ||G^-1||_2 = ||R^-1||_2^2 <=
// min(||R^-1||_F^2, ||R^-1||_1 ||R^-1||_inf).
double conditionBound(const arma::mat& G, const arma::mat& Rinv)
{
    const double gNorm = std::min(arma::norm(G, "inf"), arma::norm(G, "fro"));
    const double inverseNorm =
        std::min(arma::accu(arma::square(Rinv)), arma::norm(Rinv, 1) * arma::norm(Rinv, "inf"));
    return gNorm * inverseNorm;
}

// Rows sketched below: a sparse embedding of the r directions of Z that
// keeps each of them within a small factor.
arma::uword sketchRows(arma::uword r)
{
    return 4 * r;
}

// The steps of the sketched factorisation that go row by row, and the Gram
// attempt's look at the first rows before it, take the rows in blocks of
// this many, whatever the thread count, each block by one
// thread with BLAS on that thread: a block's numbers follow from its rows
// alone and sums over blocks are added in block order, so that nothing
// depends on the thread count or on how BLAS would share out a call on all
// rows (its triangular routines scale poorly on threads). 256 rows of 200
// columns stay in a core's cache between the steps taken on them.
constexpr arma::uword RowBlock = 256;

arma::uword rowBlocks(arma::uword n)
{
    return (n + RowBlock - 1) / RowBlock;
}

// Threads for a pass of n x r x r products over the row blocks.
int rowBlockThreads(arma::uword n, arma::uword r)
{
    const int wanted = VLT::threadsFor(static_cast<double>(n) * static_cast<double>(r) * static_cast<double>(r));
    return static_cast<int>(std::min<arma::uword>(static_cast<arma::uword>(wanted), rowBlocks(n)));
}

// B = B op(A) with A triangular r x r and B the rows' block of h x r.
void trmmRight(const char* trans, arma::uword h, arma::uword r, const double* A, double* B, arma::uword ldb)
{
    const blas_int M = blasSize(h), N = blasSize(r), LB = blasSize(ldb);
    const double one = 1.0;
    dtrmm_("R", "U", trans, "N", &M, &N, &one, A, &N, B, &LB, 1, 1, 1, 1);
}

// body(from, h, t) on every row block of [first, last) in parallel (t the
// thread's index, below threads), then add(t) for that block, the blocks
// taken in order: sums over blocks are the same on any number of threads.
template <class Body, class Add>
void inBlockOrder(arma::uword first, arma::uword last, int threads, const Body& body, const Add& add)
{
    const VLT::detail::SingleThreadedBlas blas;
    const long long count = static_cast<long long>(rowBlocks(last - first));
#pragma omp parallel for ordered schedule(static, 1) num_threads(threads)
    for (long long b = 0; b < count; ++b) {
        const arma::uword from = first + static_cast<arma::uword>(b) * RowBlock, h = std::min(RowBlock, last - from);
        const std::size_t t = static_cast<std::size_t>(omp_get_thread_num());
        body(from, h, t);
#pragma omp ordered
        add(t);
    }
}

// body(from, h, t) on every row block of [0, n) in parallel.
template <class Body>
void eachBlock(arma::uword n, int threads, const Body& body)
{
    const VLT::detail::SingleThreadedBlas blas;
    const long long count = static_cast<long long>(rowBlocks(n));
#pragma omp parallel for schedule(static) num_threads(threads)
    for (long long b = 0; b < count; ++b) {
        const arma::uword from = static_cast<arma::uword>(b) * RowBlock;
        body(from, std::min(RowBlock, n - from), static_cast<std::size_t>(omp_get_thread_num()));
    }
}

// to[i] += the sum of squares of row i of the h x c block at q (leading
// dimension ld), column by column.
void addSquares(const double* q, arma::uword ld, arma::uword h, arma::uword c, double* to)
{
    for (arma::uword j = 0; j < c; ++j) {
        const double* column = q + j * ld;
        for (arma::uword i = 0; i < h; ++i)
            to[i] += column[i] * column[i];
    }
}

// Z'Z (its upper triangle, the lower left zero) and Z'Y of row blocks,
// summed block by block: one part per thread.
class CrossProducts
{
public:
    CrossProducts(int threads, arma::uword r, arma::uword k)
        : G(r, r, arma::fill::zeros), ZtY(r, k, arma::fill::zeros),
          m_cross(static_cast<std::size_t>(threads), arma::mat(r, r, arma::fill::zeros)),
          m_response(static_cast<std::size_t>(threads), arma::mat(r, k))
    {
    }

    // The products of the rows [from, from + h) of Z (n x r) and Y (n x k) as part t.
    void take(const arma::mat& Z, const arma::mat& Y, arma::uword from, arma::uword h, std::size_t t)
    {
        const arma::uword n = Z.n_rows, r = Z.n_cols;
        const blas_int H = blasSize(h), Rn = blasSize(r), N = blasSize(n);
        const double one = 1.0, zero = 0.0;
        arma::blas::syrk<double>("U", "T", &Rn, &H, &one, Z.memptr() + from, &N, &zero, m_cross[t].memptr(), &Rn);
        if (Y.n_cols > 0)
            VLT::detail::gemm("T", "N", r, Y.n_cols, h, Z.memptr() + from, n, Y.memptr() + from, n, 0.0,
                              m_response[t].memptr(), r);
    }

    void add(std::size_t t)
    {
        G += m_cross[t];
        ZtY += m_response[t];
    }

    // Both products over the rows [first, last).
    void addRows(const arma::mat& Z, const arma::mat& Y, arma::uword first, arma::uword last)
    {
        inBlockOrder(
            first, last, std::min(static_cast<int>(m_cross.size()), rowBlockThreads(last - first, Z.n_cols)),
            [&](arma::uword from, arma::uword h, std::size_t t) { take(Z, Y, from, h, t); },
            [&](std::size_t t) { add(t); });
    }

    // The sums so far.
    arma::mat G, ZtY;

private:
    std::vector<arma::mat> m_cross, m_response;
};

// Whether the Cholesky factor of the cross product G (its upper triangle)
// of some rows shows them nearer collinear than ProbeConditionLimit allows:
// the factor's pivots lie between its extreme singular values, so the
// square of their ratio is a lower bound on cond(G).
bool looksCollinear(const arma::mat& G, arma::mat& F)
{
    F = G;
    blas_int Rn = blasSize(G.n_rows), info = 0;
    char upper = 'U';
    arma::lapack::potrf(&upper, &Rn, F.memptr(), &Rn, &info);
    if (info != 0)
        return true;
    const arma::vec pivots = arma::abs(F.diag());
    const double ratio = pivots.max() / pivots.min();
    return !(ratio * ratio <= ProbeConditionLimit);
}

// BLAS kept on the calling thread while the solve's own row blocks share
// out the work (see RowBlock): BLAS threads woken by any call of the solve
// would spin beside the blocks' threads on their cores.
using BlasGuard = std::optional<VLT::detail::SingleThreadedBlas>;

// Solve on unit-length columns Z (n x r) by the Cholesky factor of Z'Z.
// False, with nothing written, where the factor fails or Z'Z is too
// ill-conditioned for the digits wanted. The cross product of the first
// sketchRows(r) rows is judged before the rest is added, so that a table
// the whole would refuse costs that part of it only. (A table whose first
// rows alone are collinear, as one sorted by a class, is then solved by
// decomposition: the same fit to rounding, at that route's cost.)
bool solveByGram(arma::mat& Z, const arma::mat& Yc, bool statistics, arma::mat& coefficients, arma::mat& fitted,
                 arma::vec& projection, arma::vec& variance, double& condition, BlasGuard& blas)
{
    const arma::uword n = Z.n_rows, r = Z.n_cols;
    blas_int N = blasSize(n), Rn = blasSize(r), info = 0;
    const double one = 1.0;
    const arma::uword head = std::min(n, sketchRows(r));
    arma::mat G(r, r, arma::fill::zeros), Rinv;
    // A table the sketch cannot take goes to the Householder factorisation,
    // on BLAS's threads: so does all of the attempt.
    if (n < 2 * sketchRows(r)) {
        blas.reset();
        const blas_int K = blasSize(head);
        const double zero = 0.0;
        arma::blas::syrk<double>("U", "T", &Rn, &K, &one, Z.memptr(), &N, &zero, G.memptr(), &Rn);
    } else {
        CrossProducts sums(rowBlockThreads(head, r), r, 0);
        sums.addRows(Z, arma::mat(n, 0), 0, head);
        G = std::move(sums.G);
    }
    // Where the head is all of Z its factor is the one wanted.
    if (looksCollinear(G, Rinv))
        return false;
    // The rest on BLAS's own threads: products of the whole table, and the
    // factor's, it shares out well.
    blas.reset();
    char upper = 'U', nonUnit = 'N';
    if (head < n) {
        const blas_int K = blasSize(n - head);
        arma::blas::syrk<double>("U", "T", &Rn, &K, &one, Z.memptr() + head, &N, &one, G.memptr(), &Rn);
        Rinv = G;
        arma::lapack::potrf(&upper, &Rn, Rinv.memptr(), &Rn, &info);
        if (info != 0)
            return false;
    }
    G = arma::symmatu(G);
    arma::lapack::trtri(&upper, &nonUnit, &Rn, Rinv.memptr(), &Rn, &info);
    if (info != 0)
        return false;
    Rinv = arma::trimatu(Rinv);
    const double gramCondition = conditionBound(G, Rinv);
    if (!(gramCondition <= GramConditionLimit))
        return false;
    condition = std::sqrt(gramCondition);

    coefficients = Rinv * (Rinv.t() * (Z.t() * Yc));
    if (statistics) {
        variance = arma::sum(arma::square(Rinv), 1);
        // Z R^-1 is an orthonormal basis of the columns: its squared rows are
        // the projection's diagonal.
        dtrmm_("R", "U", "N", "N", &N, &Rn, &one, Rinv.memptr(), &Rn, Z.memptr(), &N, 1, 1, 1, 1);
        projection = arma::sum(arma::square(Z), 1);
        fitted = Z * (Z.t() * Yc);
    }
    return true;
}

// Z = Q [R; 0] for a tall Z (n x r, n > r), Q = I - V T V' kept in compact
// form (the recursive factorisation, whose work is all in matrix products):
// V unit lower trapezoidal below R in the factored storage, T upper
// triangular r x r. Q is applied through products of inner size r; no n x r
// or n x n factor is formed.
class CompactQR
{
public:
    explicit CompactQR(arma::mat&& Z) : m_A(std::move(Z)), m_T(m_A.n_cols, m_A.n_cols)
    {
        const blas_int M = blasSize(m_A.n_rows), N = blasSize(m_A.n_cols);
        blas_int info = 0;
        dgeqrt3_(&M, &N, m_A.memptr(), &M, m_T.memptr(), &N, &info);
        if (info != 0)
            throw std::runtime_error("MLR: the QR factorisation of X failed");
    }

    arma::mat R() const
    {
        const arma::uword r = m_A.n_cols;
        return arma::trimatu(m_A.submat(0, 0, r - 1, r - 1));
    }

    // The first r rows of Q'Y = Y - V T' V'Y.
    arma::mat leadingRowsOfQtY(const arma::mat& Y) const
    {
        const arma::uword n = m_A.n_rows, r = m_A.n_cols, m = Y.n_cols;
        arma::mat W = Y.head_rows(r);
        trmm("L", "T", "U", r, m, m_A.memptr(), n, W.memptr(), r);
        VLT::detail::gemm("T", "N", r, m, n - r, m_A.memptr() + r, n, Y.memptr() + r, n, 1.0, W.memptr(), r);
        trmm("U", "T", "N", r, m, m_T.memptr(), r, W.memptr(), r);
        trmm("L", "N", "U", r, m, m_A.memptr(), n, W.memptr(), r);
        return Y.head_rows(r) - W;
    }

    // Q [C; 0] = [C; 0] - V T V1'C for C of r rows.
    arma::mat expand(const arma::mat& C) const
    {
        const arma::uword n = m_A.n_rows, r = m_A.n_cols, k = C.n_cols;
        arma::mat G = C;
        trmm("L", "T", "U", r, k, m_A.memptr(), n, G.memptr(), r);
        trmm("U", "N", "N", r, k, m_T.memptr(), r, G.memptr(), r);
        arma::mat out(n, k, arma::fill::none);
        VLT::detail::gemm("N", "N", n - r, k, r, m_A.memptr() + r, n, G.memptr(), r, 0.0, out.memptr() + r, n,
                          -1.0);
        trmm("L", "N", "U", r, k, m_A.memptr(), n, G.memptr(), r);
        out.head_rows(r) = C - G;
        return out;
    }

private:
    arma::mat m_A, m_T;
};

// A fixed hash of a row's index: the same sketch for the same table on every
// call and thread.
std::uint64_t mixBits(std::uint64_t z)
{
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Z = Q R through a sketch (Z n x r, n at least twice the sketch's rows):
// each row of Z is added, with a sign, to one of the rows of S Z; the
// triangle R_s of the Householder QR of S Z has Z's directions within a
// small factor, so that Y = Z R_s^-1 has a condition near 1 and the
// Cholesky factor R_c of Y'Y is exact to a few eps. Then R = R_c R_s, and
// Q = Y R_c^-1 is orthonormal to a few eps: the accuracy of a Householder
// factorisation of Z, at the cost of two or three products with Z. Q'Y's
// leading rows come as R_c^-T Y'Y0. With wantY, Y and R_c^-1 are kept for
// Q (see basisRows). False where the sketch missed a direction (Y'Y not
// near the identity's condition).
bool sketchedQR(const arma::mat& Z, const arma::mat& Y0, bool wantY, arma::mat& R, arma::mat& QtY, arma::mat& Y,
                arma::mat& RcInv)
{
    const arma::uword n = Z.n_rows, r = Z.n_cols, m = sketchRows(r);
    std::vector<std::uint32_t> bucket(n);
    std::vector<double> sign(n);
    for (arma::uword i = 0; i < n; ++i) {
        const std::uint64_t h = mixBits(i);
        bucket[i] = static_cast<std::uint32_t>((h >> 1) % m);
        sign[i] = (h & 1) ? 1.0 : -1.0;
    }
    // Four columns to a pass over the hash, groups of them in parallel: each
    // sum is the same on any number of threads.
    arma::mat S(m, r, arma::fill::zeros);
    const long long groups = static_cast<long long>((r + 3) / 4);
#pragma omp parallel for schedule(static) num_threads(VLT::threadsFor(static_cast<double>(n) * static_cast<double>(r)))
    for (long long g = 0; g < groups; ++g) {
        const arma::uword j0 = static_cast<arma::uword>(g) * 4, width = std::min<arma::uword>(4, r - j0);
        const std::uint32_t* b = bucket.data();
        const double* sg = sign.data();
        if (width == 4) {
            const double *z0 = Z.colptr(j0), *z1 = Z.colptr(j0 + 1), *z2 = Z.colptr(j0 + 2), *z3 = Z.colptr(j0 + 3);
            double *s0 = S.colptr(j0), *s1 = S.colptr(j0 + 1), *s2 = S.colptr(j0 + 2), *s3 = S.colptr(j0 + 3);
            for (arma::uword i = 0; i < n; ++i) {
                const std::uint32_t k = b[i];
                s0[k] += sg[i] * z0[i];
                s1[k] += sg[i] * z1[i];
                s2[k] += sg[i] * z2[i];
                s3[k] += sg[i] * z3[i];
            }
        } else {
            for (arma::uword j = j0; j < j0 + width; ++j) {
                const double* z = Z.colptr(j);
                double* to = S.colptr(j);
                for (arma::uword i = 0; i < n; ++i)
                    to[b[i]] += sg[i] * z[i];
            }
        }
    }
    blas_int M = blasSize(m), Rn = blasSize(r), info = 0, lwork = -1;
    arma::vec tau(r);
    double size = 0.0;
    arma::lapack::geqrf(&M, &Rn, S.memptr(), &M, tau.memptr(), &size, &lwork, &info);
    lwork = std::max<blas_int>(static_cast<blas_int>(size), Rn);
    arma::vec work(static_cast<arma::uword>(lwork));
    arma::lapack::geqrf(&M, &Rn, S.memptr(), &M, tau.memptr(), work.memptr(), &lwork, &info);
    if (info != 0)
        return false;
    const arma::mat Rs = arma::trimatu(S.head_rows(r));
    // A triangle with a pivot at rounding belongs to columns that are
    // exactly dependent: no factor of it can precondition them.
    const arma::vec pivots = arma::abs(Rs.diag());
    if (!Rs.is_finite() || !(pivots.min() > 64.0 * eps * pivots.max()))
        return false;

    // Y = Z R_s^-1 by triangular solves (R_s has Z's condition: an explicit
    // inverse would lose the solve's backward stability), with Y'Y and
    // Y'Y0, block by block.
    const int threads = rowBlockThreads(n, r);
    CrossProducts sums(threads, r, Y0.n_cols);
    Y.set_size(n, r);
    inBlockOrder(
        0, n, threads,
        [&](arma::uword from, arma::uword h, std::size_t t) {
            for (arma::uword j = 0; j < r; ++j)
                std::copy_n(Z.colptr(j) + from, h, Y.colptr(j) + from);
            const blas_int H = blasSize(h), N = blasSize(n);
            const double one = 1.0;
            dtrsm_("R", "U", "N", "N", &H, &Rn, &one, Rs.memptr(), &Rn, Y.memptr() + from, &N, 1, 1, 1, 1);
            sums.take(Y, Y0, from, h, t);
        },
        [&](std::size_t t) { sums.add(t); });
    const arma::mat G = arma::symmatu(sums.G);
    arma::mat Rc = G;
    char upper = 'U', nonUnit = 'N';
    arma::lapack::potrf(&upper, &Rn, Rc.memptr(), &Rn, &info);
    if (info != 0)
        return false;
    Rc = arma::trimatu(Rc);
    RcInv = Rc;
    arma::lapack::trtri(&upper, &nonUnit, &Rn, RcInv.memptr(), &Rn, &info);
    RcInv = arma::trimatu(RcInv);
    // Q's loss of orthogonality is about eps cond(Y'Y): 1e-12 at most.
    if (info != 0 || !(conditionBound(G, RcInv) <= 1e4))
        return false;
    R = Rc * Rs;
    QtY = RcInv.t() * sums.ZtY;
    if (!wantY) {
        Y.reset();
        RcInv.reset();
    }
    return true;
}

// From sketchedQR's Y and R_c^-1 and the SVD R = U S V': Q = Y R_c^-1
// block by block (over Y), the fitted values Q W (W = U_r U_r'Q'Y0) and the
// squared rows of the basis Q U_r, as all of Q's row lengths less the
// directions cut or as those of Q U_r, whichever product is the smaller.
void basisRows(arma::mat& Y, const arma::mat& RcInv, const arma::mat& U, arma::uword rank, const arma::mat& W,
               arma::mat& fitted, arma::vec& projection)
{
    const arma::uword n = Y.n_rows, r = Y.n_cols, k = W.n_cols;
    const bool lessCut = 2 * rank >= r;
    const arma::mat D = lessCut ? arma::mat(U.tail_cols(r - rank)) : arma::mat(U.head_cols(rank));
    const arma::uword d = D.n_cols;
    const int threads = rowBlockThreads(n, r);
    std::vector<arma::mat> parts(static_cast<std::size_t>(threads), arma::mat(RowBlock, d));
    std::vector<arma::vec> sums(static_cast<std::size_t>(threads), arma::vec(RowBlock));
    fitted.set_size(n, k);
    projection.zeros(n);
    eachBlock(n, threads, [&](arma::uword from, arma::uword h, std::size_t t) {
        double* q = Y.memptr() + from;
        // R_c's condition is under 100: its inverse applies as accurately as
        // a solve with it.
        trmmRight("N", h, r, RcInv.memptr(), q, n);
        VLT::detail::gemm("N", "N", h, k, r, q, n, W.memptr(), r, 0.0, fitted.memptr() + from, n);
        double* length = projection.memptr() + from;
        if (lessCut)
            addSquares(q, n, h, r, length);
        if (d == 0)
            return;
        double* P = parts[t].memptr();
        VLT::detail::gemm("N", "N", h, d, r, q, n, D.memptr(), r, 0.0, P, RowBlock);
        double* other = sums[t].memptr();
        std::fill_n(other, h, 0.0);
        addSquares(P, RowBlock, h, d, other);
        for (arma::uword i = 0; i < h; ++i)
            length[i] += lessCut ? -other[i] : other[i];
    });
}

// The minimum-norm solution of R C = B, directions cut where s <= cut s_max,
// and the rank: LAPACK's solve by the SVD of R, which applies U' to B as it
// reduces R and forms neither U nor V. R and B are overwritten.
arma::uword minimumNormSolve(arma::mat& R, arma::mat& B, double cut, arma::mat& C)
{
    const blas_int r = blasSize(R.n_rows), k = blasSize(B.n_cols);
    blas_int rank = 0, info = 0, lwork = -1, iworkSize = 0;
    double rcond = cut, workSize = 0.0;
    arma::vec s(R.n_rows);
    dgelsd_(&r, &r, &k, R.memptr(), &r, B.memptr(), &r, s.memptr(), &rcond, &rank, &workSize, &lwork, &iworkSize,
            &info);
    lwork = std::max<blas_int>(1, static_cast<blas_int>(workSize));
    std::vector<double> work(static_cast<std::size_t>(lwork));
    std::vector<blas_int> iwork(static_cast<std::size_t>(std::max<blas_int>(1, iworkSize)));
    if (info == 0)
        dgelsd_(&r, &r, &k, R.memptr(), &r, B.memptr(), &r, s.memptr(), &rcond, &rank, work.data(), &lwork,
                iwork.data(), &info);
    if (info != 0)
        throw std::runtime_error("MLR: the singular value decomposition of X failed");
    C = std::move(B);
    return static_cast<arma::uword>(rank);
}

// Solve on unit-length columns Z (n x r, n > r) by the SVD of the triangle
// of their QR factorisation, directions cut where s <= cut s_max: the
// minimum-norm solution in the units of Z. Z is taken over. The
// factorisation goes through a sketch where Z is tall enough and the
// sketch holds, else by Householder reflections.
arma::uword solveBySvd(arma::mat& Z, const arma::mat& Yc, double cut, bool statistics, arma::mat& coefficients,
                       arma::mat& fitted, arma::vec& projection, arma::vec& variance, double& condition,
                       BlasGuard& blas)
{
    arma::mat R, QtY, Y, RcInv;
    std::unique_ptr<CompactQR> qr;
    const bool tall = Z.n_rows >= 2 * sketchRows(Z.n_cols);
    if (tall && !blas)
        blas.emplace();
    if (!tall || !sketchedQR(Z, Yc, statistics, R, QtY, Y, RcInv)) {
        // The Householder factorisation's work is in BLAS's own products:
        // there it takes the threads the caller gave it.
        blas.reset();
        qr = std::make_unique<CompactQR>(std::move(Z));
        R = qr->R();
        QtY = qr->leadingRowsOfQtY(Yc);
    }
    Z.reset();
    if (!statistics)
        return minimumNormSolve(R, QtY, cut, coefficients);
    arma::mat U, V;
    arma::vec s;
    if (!arma::svd(U, s, V, R, "dc"))
        throw std::runtime_error("MLR: the singular value decomposition of X failed");
    arma::uword rank = 0;
    while (rank < s.n_elem && s(rank) > cut * s(0))
        ++rank;
    if (rank > 0)
        condition = s(0) / s(rank - 1);
    const arma::mat Ur = U.head_cols(rank);
    arma::mat Vs = V.head_cols(rank);
    Vs.each_row() /= s.head(rank).t();
    const arma::mat UtY = Ur.t() * QtY;
    coefficients = Vs * UtY;
    if (statistics) {
        variance = arma::sum(arma::square(Vs), 1);
        if (qr) {
            // An orthonormal basis of the directions solved on.
            const arma::mat basis = qr->expand(Ur);
            fitted = basis * UtY;
            projection = arma::sum(arma::square(basis), 1);
        } else {
            basisRows(Y, RcInv, U, rank, Ur * UtY, fitted, projection);
        }
    }
    return rank;
}

// Sums in vector lanes: the numbers depend on the code alone, never on the
// threads or the BLAS kernel, and no BLAS is called (the columns are
// measured in a parallel loop).
double sumOf(const double* x, arma::uword n)
{
    double s = 0.0;
#pragma omp simd simdlen(8) reduction(+ : s)
    for (arma::uword i = 0; i < n; ++i)
        s += x[i];
    return s;
}

double squaresOf(const double* x, arma::uword n)
{
    double s = 0.0;
#pragma omp simd simdlen(8) reduction(+ : s)
    for (arma::uword i = 0; i < n; ++i)
        s += x[i] * x[i];
    return s;
}

// x -= c over n values; the sum of squares of what is left.
double subtractAndSquare(double* x, arma::uword n, double c)
{
    double s = 0.0;
#pragma omp simd simdlen(8) reduction(+ : s)
    for (arma::uword i = 0; i < n; ++i) {
        const double d = x[i] - c;
        x[i] = d;
        s += d * d;
    }
    return s;
}

[[noreturn]] void refuseNotFinite()
{
    throw std::runtime_error("MLR: X holds values that are not finite");
}

// A column's length from its sum of squares; the non-finite values that sum
// would meet are refused here, and a sum past the range of doubles is redone
// robustly.
double lengthFrom(double squares, const arma::vec& column)
{
    if (std::isfinite(squares))
        return std::sqrt(squares);
    if (!column.is_finite())
        refuseNotFinite();
    return arma::norm(column);
}

double columnLength(const arma::vec& column)
{
    return lengthFrom(squaresOf(column.memptr(), column.n_elem), column);
}

// Takes the mean out of a column and returns it; length is what is left.
// The mean is off by at most eps sum|x| <= eps (sqrt(n) L + n |m|) (L the
// centred length, m the mean, any order of the sum), which leaves a constant
// of length up to n eps (L + sqrt(n) |m|). A constant is orthogonal to the
// centred columns and responses, so the slopes see it only squared; the
// intercept and the fitted values see it by its length over L. Under
// GramConditionLimit eps, the most the Gram solve's own rounding leaves in
// them, it stays; past that (a column far from zero beside its spread) a
// second pass takes it out.
double centre(arma::vec& column, double& length)
{
    const arma::uword n = column.n_elem;
    const double nd = static_cast<double>(n);
    double* x = column.memptr();
    double mean = sumOf(x, n) / nd;
    if (!std::isfinite(mean)) {
        if (!column.is_finite())
            refuseNotFinite();
        mean = arma::mean(column);  // a sum past the range of doubles
    }
    length = lengthFrom(subtractAndSquare(x, n, mean), column);
    if (nd * (length + std::sqrt(nd) * std::fabs(mean)) > GramConditionLimit * length) {
        const double rest = sumOf(x, n) / nd;
        length = lengthFrom(subtractAndSquare(x, n, rest), column);
        mean += rest;
    }
    return mean;
}

// centredToRounding with the column's length at hand. The spread s and the
// mean m make up the length, sqrt(s^2 + n m^2): where the length is past both
// bounds together, neither part need be measured.
bool centredToRounding(const arma::vec& column, double length, double own)
{
    const double n = static_cast<double>(column.n_elem);
    const double spreadCut = RoundingUnits * eps * own;
    // Any sum of n terms of this column is off by at most n eps sum|x| <=
    // n eps sqrt(n) own: its mean by eps sqrt(n) own.
    const double meanCut = n * eps * own;
    if (!(length > 0.0))
        return true;
    if (length > spreadCut + meanCut)
        return false;
    const double mean = arma::accu(column) / n;
    if (std::sqrt(n) * std::fabs(mean) > meanCut)
        return false;
    double squares = 0.0;
    for (const double x : column)
        squares += (x - mean) * (x - mean);
    return std::sqrt(squares) <= spreadCut;
}

} // namespace

bool centredToRounding(const arma::vec& column, double own)
{
    return centredToRounding(column, columnLength(column), own);
}

// Directions are cut where s <= sqrt(k eps) s_max, k the columns of [1 X]
// (or of X), on the centred columns scaled to unit length: the default cut
// of a pseudo-inverse of the cross product, applied to singular values that
// no column's units move. A column is constant where its centred values are
// within the rounding of values of its own size: centring leaves that much
// of a constant column, while a column far from zero beside its spread
// keeps every digit its spread has.
LeastSquares solve(arma::mat&& X, const arma::mat& Y, bool intercept, const arma::rowvec& ownNorms, bool statistics)
{
    const arma::uword n = X.n_rows, p = X.n_cols, m = Y.n_cols;
    const double nd = static_cast<double>(n);
    const double k = static_cast<double>(p + (intercept ? 1 : 0));
    const double cut = std::sqrt(k * eps);

    // Each column while it is in cache: centre it, measure it, decide whether
    // it is solved on and scale it to unit length. Columns in parallel, each
    // the same on any number of threads.
    arma::rowvec xMean(p, arma::fill::zeros), lengths(p);
    std::vector<char> solved(p, 0);
    std::exception_ptr failure;
    const long long columns = static_cast<long long>(p);
#pragma omp parallel for schedule(static) num_threads(VLT::threadsFor(nd * static_cast<double>(p)))
    for (long long c = 0; c < columns; ++c) {
        const arma::uword j = static_cast<arma::uword>(c);
        try {
            arma::vec column(X.colptr(j), n, false, true);
            bool keep = false;
            if (intercept) {
                const double own = ownNorms.is_empty() ? columnLength(column) : ownNorms(j);
                xMean(j) = centre(column, lengths(j));
                keep = lengths(j) > RoundingUnits * eps * own;
            } else {
                lengths(j) = columnLength(column);
                const double own = ownNorms.is_empty() ? lengths(j) : ownNorms(j);
                keep = !centredToRounding(column, lengths(j), own);
            }
            if (keep && lengths(j) >= std::numeric_limits<double>::min()) {
                column /= lengths(j);
                solved[j] = 1;
            }
        } catch (...) {
#pragma omp critical(mlrColumnFailure)
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    arma::uvec kept(p);
    arma::uword r = 0;
    for (arma::uword j = 0; j < p; ++j)
        if (solved[j])
            kept(r++) = j;
    kept.resize(r);
    arma::mat Yc = Y;
    arma::rowvec yMean;
    if (intercept) {
        yMean = arma::mean(Y, 0);
        Yc.each_row() -= yMean;
    }

    LeastSquares ls;
    arma::mat slopes(p, m, arma::fill::zeros);
    if (statistics) {
        ls.fitted.zeros(n, m);
        ls.projection.zeros(n);
        ls.variance.zeros(p);
    }
    if (r > 0) {
        arma::mat Z = r == p ? std::move(X) : arma::mat(X.cols(kept));
        X.reset();
        const arma::vec scale = lengths.cols(kept).t();
        arma::mat coefficients;
        arma::vec projection, variance;
        // BLAS on this thread until a route hands the work to its threads.
        BlasGuard blas;
        blas.emplace();
        if (solveByGram(Z, Yc, statistics, coefficients, ls.fitted, projection, variance, ls.condition, blas))
            ls.rank = r;
        else
            ls.rank = solveBySvd(Z, Yc, cut, statistics, coefficients, ls.fitted, projection, variance,
                                 ls.condition, blas);
        // Back from unit-length columns to the columns as given.
        coefficients.each_col() /= scale;
        slopes.rows(kept) = coefficients;
        if (statistics) {
            ls.projection = projection;
            ls.variance(kept) = variance / arma::square(scale);
        }
    }
    if (statistics && intercept)
        ls.fitted.each_row() += yMean;
    ls.B = intercept ? arma::mat(arma::join_cols(yMean - xMean * slopes, slopes)) : slopes;
    return ls;
}

} // namespace detail
} // namespace MLR
} // namespace VLT
