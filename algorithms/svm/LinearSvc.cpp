/*
 * Trains a two-class linear C-SVC with libsvm's decomposition method and scores it by
 * cross-validation. train groups the samples by class and calls solve, which repeatedly picks a
 * pair of multipliers, moves them, updates the gradient and at times shrinks the active range.
 * Per-position arrays are permuted together; m_pos leads from a position to class order, and
 * m_perm from there to a row of X. m_kernel is scratch space shared by column, the pair selection
 * and the gradient pass, so the order of those calls matters. Sums keep libsvm's order of
 * operations so that rounding agrees.
 */
#include "LinearSvc.h"

#include "SVMBridge.h"
#include "SVMCrossValidation.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <utility>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Says only that the AVX2 routines are compiled in. Their target attribute allows that in a build
// for older processors, so each use still asks haveAvx2 first.
#define VLT_LINEAR_SVC_AVX2 1
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace VLT {
namespace SVM {
namespace detail {

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kTau = 1e-12;   // libsvm's TAU
// Every kernel column is kept (n^2 floats): larger problems go to libsvm,
// whose cache is bounded.
const arma::uword kMaxSamples = 2048;

#ifdef VLT_LINEAR_SVC_AVX2
// Four lanes where the processor has them. Only separate multiplies and
// adds are used (no fused ones), so every value is the one the scalar
// expression gives.
bool haveAvx2()
{
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

// Largest -y G over the positions that may rise (not-a-number skipped);
// v receives -y G there and not-a-number elsewhere. Returns the count done.
__attribute__((target("avx2"))) arma::uword upMaxAvx2(const double* negy, const double* G, const double* up,
                                                    arma::uword n, double* v, double& best)
{
    // Blocked positions enter the maximum as -inf and are stored as not-a-number, which no later
    // equality search can match.
    const __m256d none = _mm256_set1_pd(-kInf), nan = _mm256_set1_pd(std::numeric_limits<double>::quiet_NaN());
    __m256d m0 = none, m1 = none;
    arma::uword t = 0;
    for (; t + 8 <= n; t += 8) {
        const __m256d v0 = _mm256_mul_pd(_mm256_loadu_pd(negy + t), _mm256_loadu_pd(G + t));
        const __m256d v1 = _mm256_mul_pd(_mm256_loadu_pd(negy + t + 4), _mm256_loadu_pd(G + t + 4));
        const __m256d u0 = _mm256_loadu_pd(up + t), u1 = _mm256_loadu_pd(up + t + 4);
        // The masks are 64-bit words of all ones or all zeros read as doubles; the blend looks
        // only at the sign bit.
        _mm256_storeu_pd(v + t, _mm256_blendv_pd(nan, v0, u0));
        _mm256_storeu_pd(v + t + 4, _mm256_blendv_pd(nan, v1, u1));
        // The maximum instruction returns its second operand when either is not-a-number, so the
        // running value must stand second to survive one.
        m0 = _mm256_max_pd(_mm256_blendv_pd(none, v0, u0), m0);
        m1 = _mm256_max_pd(_mm256_blendv_pd(none, v1, u1), m1);
    }
    // For n = 14 the loop covers 0 to 7 and this step 8 to 11; 12 is returned and the caller
    // finishes 12 and 13.
    if (t + 4 <= n) {
        const __m256d v0 = _mm256_mul_pd(_mm256_loadu_pd(negy + t), _mm256_loadu_pd(G + t));
        const __m256d u0 = _mm256_loadu_pd(up + t);
        _mm256_storeu_pd(v + t, _mm256_blendv_pd(nan, v0, u0));
        m0 = _mm256_max_pd(_mm256_blendv_pd(none, v0, u0), m0);
        t += 4;
    }
    double m[8];
    _mm256_storeu_pd(m, m0);
    _mm256_storeu_pd(m + 4, m1);
    for (const double x : m)
        if (x >= best)
            best = x;
    return t;
}

// Objective changes of libsvm's choice of j at four positions: +inf where j
// cannot be taken (may not fall, no gain, or not-a-number); gm takes the
// largest y G of those that may fall.
__attribute__((target("avx2"))) inline __m256d lowStepAvx2(const double* yd, const double* G, const double* QD,
                                                          const float* Qi, const double* low, arma::uword at,
                                                          __m256d gmax, __m256d qdi, __m256d twoyi, __m256d& gm)
{
    const __m256d ninf = _mm256_set1_pd(-kInf), pinf = _mm256_set1_pd(kInf);
    const __m256d tau = _mm256_set1_pd(kTau), zero = _mm256_setzero_pd(), sign = _mm256_set1_pd(-0.0);
    const __m256d lowj = _mm256_loadu_pd(low + at);
    const __m256d y = _mm256_loadu_pd(yd + at);
    const __m256d cand = _mm256_mul_pd(y, _mm256_loadu_pd(G + at));
    gm = _mm256_max_pd(_mm256_blendv_pd(ninf, cand, lowj), gm);
    // Gmax is the largest -y G of the positions that may rise, so this sum is how far the pair
    // violates optimality. Only a positive sum promises a gain.
    const __m256d gradDiff = _mm256_add_pd(gmax, cand);
    const __m256d q = _mm256_cvtps_pd(_mm_loadu_ps(Qi + at));
    // The curvature K_ii + K_jj - 2 K_ij. Qi already holds y_i y_j K_ij, so multiplying by both
    // labels again recovers K_ij: 4 + 9 - 2 * 5 = 3.
    const __m256d quad =
        _mm256_sub_pd(_mm256_add_pd(qdi, _mm256_loadu_pd(QD + at)), _mm256_mul_pd(_mm256_mul_pd(twoyi, q), y));
    // A curvature that is zero, negative or not-a-number is replaced by the small positive
    // constant, as in the scalar form.
    const __m256d denom = _mm256_blendv_pd(tau, quad, _mm256_cmp_pd(quad, zero, _CMP_GT_OQ));
    // The sign-bit flip negates the square. A violation of 6 with curvature 3 gives -36 / 3 = -12;
    // the most negative value wins.
    const __m256d o = _mm256_div_pd(_mm256_xor_pd(sign, _mm256_mul_pd(gradDiff, gradDiff)), denom);
    const __m256d take = _mm256_and_pd(_mm256_and_pd(lowj, _mm256_cmp_pd(gradDiff, zero, _CMP_GT_OQ)),
                                       _mm256_cmp_pd(o, o, _CMP_ORD_Q));
    return _mm256_blendv_pd(pinf, o, take);
}

// lowStepAvx2 over the positions in blocks of eight: obj receives the
// objective changes, objMin their smallest, g2 the largest y G. Returns the
// count done.
__attribute__((target("avx2"))) arma::uword lowMinAvx2(const double* yd, const double* G, const double* QD,
                                                     const float* Qi, const double* low, arma::uword n,
                                                     double Gmax, double QDi, double twoYi, double* obj,
                                                     double& g2, double& objMin)
{
    const __m256d gmax = _mm256_set1_pd(Gmax), qdi = _mm256_set1_pd(QDi), twoyi = _mm256_set1_pd(twoYi);
    __m256d gm = _mm256_set1_pd(-kInf), om0 = _mm256_set1_pd(kInf), om1 = om0;
    arma::uword j = 0;
    for (; j + 8 <= n; j += 8) {
        // Both calls pass the same gm, so the largest y G accumulates across them, while the
        // minima are kept in two separate registers.
        const __m256d k0 = lowStepAvx2(yd, G, QD, Qi, low, j, gmax, qdi, twoyi, gm);
        const __m256d k1 = lowStepAvx2(yd, G, QD, Qi, low, j + 4, gmax, qdi, twoyi, gm);
        _mm256_storeu_pd(obj + j, k0);
        _mm256_storeu_pd(obj + j + 4, k1);
        om0 = _mm256_min_pd(k0, om0);
        om1 = _mm256_min_pd(k1, om1);
    }
    if (j + 4 <= n) {
        const __m256d k0 = lowStepAvx2(yd, G, QD, Qi, low, j, gmax, qdi, twoyi, gm);
        _mm256_storeu_pd(obj + j, k0);
        om0 = _mm256_min_pd(k0, om0);
        j += 4;
    }
    double m[8], g[4];
    _mm256_storeu_pd(m, om0);
    _mm256_storeu_pd(m + 4, om1);
    _mm256_storeu_pd(g, gm);
    for (const double x : m)
        objMin = std::min(objMin, x);
    for (const double x : g)
        if (x >= g2)
            g2 = x;
    return j;
}

// acc[r] = sum over k of X(r, k) v[k] in order of k, sixteen rows at a time;
// returns the rows done.
__attribute__((target("avx2"))) arma::uword kernelColumnAvx2(const arma::mat& X, const double* v, double* acc)
{
    const arma::uword l = X.n_rows, q = X.n_cols;
    arma::uword r0 = 0;
    // Each row has a lane of its own and receives its products column by column, so handling
    // sixteen rows together does not change any row's rounding.
    for (; r0 + 16 <= l; r0 += 16) {
        __m256d a0 = _mm256_setzero_pd(), a1 = a0, a2 = a0, a3 = a0;
        for (arma::uword k = 0; k < q; ++k) {
            const double* x = X.colptr(k) + r0;
            const __m256d vk = _mm256_set1_pd(v[k]);
            a0 = _mm256_add_pd(a0, _mm256_mul_pd(_mm256_loadu_pd(x), vk));
            a1 = _mm256_add_pd(a1, _mm256_mul_pd(_mm256_loadu_pd(x + 4), vk));
            a2 = _mm256_add_pd(a2, _mm256_mul_pd(_mm256_loadu_pd(x + 8), vk));
            a3 = _mm256_add_pd(a3, _mm256_mul_pd(_mm256_loadu_pd(x + 12), vk));
        }
        _mm256_storeu_pd(acc + r0, a0);
        _mm256_storeu_pd(acc + r0 + 4, a1);
        _mm256_storeu_pd(acc + r0 + 8, a2);
        _mm256_storeu_pd(acc + r0 + 12, a3);
    }
    return r0;
}

// Last position below n whose value equals x, four at a time from the end;
// -1 when none does.
__attribute__((target("avx2"))) int lastEqualAvx2(const double* v, arma::uword n, double x)
{
    arma::uword r = n;
    // Single steps bring r down to a multiple of four. For n = 11 positions 10, 9 and 8 are tested
    // first, then the blocks 4 to 7 and 0 to 3.
    for (; r % 4 != 0; --r)
        if (v[r - 1] == x)
            return static_cast<int>(r - 1);
    const __m256d key = _mm256_set1_pd(x);
    for (; r >= 4; r -= 4) {
        const int hits = _mm256_movemask_pd(_mm256_cmp_pd(_mm256_loadu_pd(v + r - 4), key, _CMP_EQ_OQ));
        // The highest set bit is the last match in the block: hits of binary 0101 give 31 - 29 =
        // 2, so the answer is r - 4 + 2.
        if (hits != 0)
            return static_cast<int>(r - 4) + (31 - __builtin_clz(static_cast<unsigned>(hits)));
    }
    return -1;
}

// G += Qi di + Qj dj over the first n positions, and at once the first half
// of the next choice (as upMaxAvx2, on the new G). Returns the count done.
__attribute__((target("avx2"))) arma::uword gradientAvx2(double* G, const float* Qi, const float* Qj, double dai,
                                                       double daj, const double* negy, const double* up,
                                                       arma::uword n, double* v, double& best)
{
    const __m256d di = _mm256_set1_pd(dai), dj = _mm256_set1_pd(daj);
    const __m256d none = _mm256_set1_pd(-kInf), nan = _mm256_set1_pd(std::numeric_limits<double>::quiet_NaN());
    __m256d m0 = none;
    arma::uword k = 0;
    for (; k + 4 <= n; k += 4) {
        const __m256d qi = _mm256_cvtps_pd(_mm_loadu_ps(Qi + k));
        const __m256d qj = _mm256_cvtps_pd(_mm_loadu_ps(Qj + k));
        // The two products are added to each other before G, the same grouping as in the scalar
        // update; another grouping could round differently.
        const __m256d g = _mm256_add_pd(_mm256_loadu_pd(G + k),
                                        _mm256_add_pd(_mm256_mul_pd(qi, di), _mm256_mul_pd(qj, dj)));
        _mm256_storeu_pd(G + k, g);
        // Uses the gradient just computed together with the masks passed in, so the masks must
        // already describe the new multipliers.
        const __m256d vk = _mm256_mul_pd(_mm256_loadu_pd(negy + k), g);
        const __m256d u = _mm256_loadu_pd(up + k);
        _mm256_storeu_pd(v + k, _mm256_blendv_pd(nan, vk, u));
        m0 = _mm256_max_pd(_mm256_blendv_pd(none, vk, u), m0);
    }
    double m[4];
    _mm256_storeu_pd(m, m0);
    for (const double x : m)
        if (x >= best)
            best = x;
    return k;
}
#endif

// Last position below n whose value equals x; -1 when none does.
int lastEqual(const double* v, arma::uword n, double x)
{
#ifdef VLT_LINEAR_SVC_AVX2
    if (haveAvx2())
        return lastEqualAvx2(v, n, x);
#endif
    // Scanning from the end matters when values tie, because libsvm's >= and <= comparisons leave
    // the last of equal candidates chosen.
    for (arma::uword r = n; r-- > 0;)
        if (v[r] == x)
            return static_cast<int>(r);
    return -1;
}

} // namespace

bool LinearSvc::handles(const svm_parameter& param)
{
    // train does not repeat this test, so a caller has to make it first. Class weights are allowed
    // and are applied in train.
    return param.svm_type == C_SVC && param.kernel_type == LINEAR && param.probability == 0;
}

bool LinearSvc::train(const arma::mat& X, const arma::vec& y, const svm_parameter& param)
{
    // Cleared before the checks, so a false return leaves no support vectors from an earlier
    // training.
    m_svRows.clear();
    m_coef.clear();
    const arma::uword n = X.n_rows;
    // At 2048 samples the column store takes 2048 * 2048 * 4 bytes, 16 MiB.
    if (n == 0 || n > kMaxSamples || y.n_elem != n)
        return false;
    // Labels in order of first appearance, as libsvm groups them (it reads
    // them as int).
    int labels[2] = {0, 0}, count[2] = {0, 0}, classes = 0;
    std::vector<int> of(n);
    for (arma::uword i = 0; i < n; ++i) {
        // Written as a negated comparison so that not-a-number is refused too. The cast truncates,
        // so responses 1.2 and 1.7 both become label 1.
        if (!(std::fabs(y(i)) < 2147483647.0))
            return false;   // no int label
        const int v = static_cast<int>(y(i));
        int c = 0;
        while (c < classes && labels[c] != v)
            ++c;
        if (c == classes) {
            if (classes == 2)
                return false;
            labels[classes++] = v;
        }
        of[i] = c;
        ++count[c];
    }
    if (classes != 2)
        return false;
    // -1 seen before +1: libsvm swaps so that +1 is the positive class.
    if (labels[0] == -1 && labels[1] == 1) {
        // Labels, counts and the per-sample class numbers have to change together. Other label
        // pairs keep their order: when 2 appears before 5, 2 is the positive class.
        std::swap(labels[0], labels[1]);
        std::swap(count[0], count[1]);
        for (int& c : of)
            c = 1 - c;
    }
    m_label[0] = labels[0];
    m_label[1] = labels[1];
    // Each class gets its own bound: C = 10 with a weight of 0.5 gives 5. Repeated entries for a
    // label multiply, and weights for labels not present have no effect.
    double Cw[2] = {param.C, param.C};
    for (int w = 0; w < param.nr_weight; ++w)
        for (int c = 0; c < 2; ++c)
            if (param.weight_label[w] == labels[c]) {
                Cw[c] *= param.weight[w];
                break;
            }

    m_l = static_cast<int>(n);
    m_q = X.n_cols;
    m_perm.resize(n);
    // The next free place of each class. Classes 0, 1, 0 start at places 0 and 2 and give m_perm =
    // 0, 2, 1, so samples keep their order within a class.
    arma::uword at[2] = {0, static_cast<arma::uword>(count[0])};
    for (arma::uword i = 0; i < n; ++i)
        m_perm[at[of[i]]++] = i;
    m_Xp.set_size(n, m_q);
    for (arma::uword k = 0; k < m_q; ++k) {
        const double* src = X.colptr(k);
        double* dst = m_Xp.colptr(k);
        for (arma::uword i = 0; i < n; ++i)
            dst[i] = src[m_perm[i]];
    }
    m_Q.resize(n * n);
    // -1 marks a column that has not been computed. Resetting the slots is what invalidates values
    // left in m_Q by an earlier training.
    m_slot.assign(n, -1);
    m_filled.clear();
    m_kernel.resize(n);
    m_v.resize(m_q);
    m_pos.resize(n);
    m_y.resize(n);
    m_yd.resize(n);
    m_negy.resize(n);
    m_upMask.resize(n);
    m_lowMask.resize(n);
    m_QD.resize(n);
    // The linear term of the dual problem is -1 for each multiplier. Starting with alpha at zero,
    // it is also the starting gradient.
    m_p.assign(n, -1.0);
    m_alpha.assign(n, 0.0);
    m_n0 = static_cast<arma::uword>(count[0]);
    for (arma::uword i = 0; i < n; ++i) {
        m_pos[i] = static_cast<int>(i);
        m_y[i] = i < static_cast<arma::uword>(count[0]) ? 1 : -1;
        m_yd[i] = m_y[i];
        m_negy[i] = -m_y[i];
        double d = 0.0;
        for (arma::uword k = 0; k < m_q; ++k)
            d += m_Xp(i, k) * m_Xp(i, k);
        // The diagonal stays in double precision, unlike the float entries of the columns.
        m_QD[i] = d;
    }
    solve(Cw[0], Cw[1], param.eps, param.shrinking != 0);

    // alpha back in class order, signed; the nonzero ones are the machine.
    std::vector<double> alpha(n);
    // Shrinking may have moved samples to other positions, so the multipliers are put back in
    // class order before the class boundary is applied to them.
    for (arma::uword t = 0; t < n; ++t)
        alpha[static_cast<arma::uword>(m_pos[t])] = m_alpha[t];
    for (arma::uword i = 0; i < n; ++i) {
        const double a = alpha[i] * (i < static_cast<arma::uword>(count[0]) ? 1.0 : -1.0);
        if (std::fabs(a) > 0.0) {
            // Row numbers of the caller's X are stored, not the rows themselves; margin and
            // predict therefore need the same X again.
            m_svRows.push_back(m_perm[i]);
            m_coef.push_back(a);
        }
    }
    m_rho = m_solvedRho;
    return true;
}

// Column of the sample at position i, entries in position order: the dot
// products summed over the columns in order, as libsvm's dot does, times the
// two labels' signs, rounded to float as libsvm's kernel cache holds them.
const float* LinearSvc::column(int i)
{
    const arma::uword l = static_cast<arma::uword>(m_l);
    const arma::uword at = static_cast<arma::uword>(i);
    // A column is computed once per training. The store is not resized while solving, so a
    // returned pointer stays valid when another column is added, though swapIndex reorders the
    // entries behind it.
    if (m_slot[at] >= 0)
        return m_Q.data() + static_cast<arma::uword>(m_slot[at]) * l;
    const int slot = static_cast<int>(m_filled.size());
    m_filled.push_back(slot);
    m_slot[at] = slot;
    float* out = m_Q.data() + static_cast<arma::uword>(slot) * l;
    // m_Xp stays in class order throughout, so the position has to be translated before a sample
    // is read from it.
    const arma::uword c = static_cast<arma::uword>(m_pos[at]);
    double* v = m_v.data();
    for (arma::uword k = 0; k < m_q; ++k)
        v[k] = m_Xp(c, k);
    // Overwrites the shared scratch array, so anything selection left there must have been used
    // before a new column is requested.
    double* acc = m_kernel.data();
    arma::uword r0 = 0;
#ifdef VLT_LINEAR_SVC_AVX2
    if (haveAvx2())
        r0 = kernelColumnAvx2(m_Xp, v, acc);
#endif
#ifdef __SSE2__
    // Eight rows at a time in registers; every entry still adds its
    // products in column order.
    for (; r0 + 8 <= l; r0 += 8) {
        __m128d a0 = _mm_setzero_pd(), a1 = a0, a2 = a0, a3 = a0;
        for (arma::uword k = 0; k < m_q; ++k) {
            const double* x = m_Xp.colptr(k) + r0;
            const __m128d vk = _mm_set1_pd(v[k]);
            a0 = _mm_add_pd(a0, _mm_mul_pd(_mm_loadu_pd(x), vk));
            a1 = _mm_add_pd(a1, _mm_mul_pd(_mm_loadu_pd(x + 2), vk));
            a2 = _mm_add_pd(a2, _mm_mul_pd(_mm_loadu_pd(x + 4), vk));
            a3 = _mm_add_pd(a3, _mm_mul_pd(_mm_loadu_pd(x + 6), vk));
        }
        _mm_storeu_pd(acc + r0, a0);
        _mm_storeu_pd(acc + r0 + 2, a1);
        _mm_storeu_pd(acc + r0 + 4, a2);
        _mm_storeu_pd(acc + r0 + 6, a3);
    }
#endif
    // Picks up the rows left by the vector loops, or all of them when neither is compiled in.
    for (; r0 < l; ++r0) {
        double d = 0.0;
        for (arma::uword k = 0; k < m_q; ++k)
            d += m_Xp(r0, k) * v[k];
        acc[r0] = d;
    }
    // The product of two labels is +1 within a class and -1 across, so comparing sides of the
    // class boundary replaces a multiplication.
    const bool first = c < m_n0;
    for (arma::uword t = 0; t < l; ++t) {
        const arma::uword r = static_cast<arma::uword>(m_pos[t]);
        // Dot products were formed in class order; the output follows the current positions, the
        // order in which G and the masks are stored.
        out[t] = static_cast<float>(first == (r < m_n0) ? acc[r] : -acc[r]);
    }
    return out;
}

void LinearSvc::updateStatus(int i)
{
    const arma::uword u = static_cast<arma::uword>(i);
    // Status 1 means at the upper bound, 0 at zero and 2 strictly between. The upper bound is
    // tested first, so it wins if both would hold.
    if (m_alpha[u] >= C(i))
        m_status[u] = 1;
    else if (m_alpha[u] <= 0)
        m_status[u] = 0;
    else
        m_status[u] = 2;
    const bool positive = m_y[u] == +1;
    const char st = m_status[u];
    const std::uint64_t all = ~std::uint64_t(0);
    // Rising and falling refer to y alpha: a positive sample may rise while below its bound, a
    // negative one while its alpha is above zero. A free sample may do both. All bits are set so
    // that the vector code can use the word as a lane mask.
    m_upMask[u] = (positive ? st != 1 : st != 0) ? all : 0;
    m_lowMask[u] = (positive ? st != 0 : st != 1) ? all : 0;
}

void LinearSvc::swapIndex(int i, int j)
{
    // The maximum prepared by the gradient pass belongs to the old order of positions.
    m_upFresh = false;
    const arma::uword a = static_cast<arma::uword>(i), b = static_cast<arma::uword>(j);
    std::swap(m_y[a], m_y[b]);
    std::swap(m_G[a], m_G[b]);
    std::swap(m_status[a], m_status[b]);
    std::swap(m_alpha[a], m_alpha[b]);
    std::swap(m_p[a], m_p[b]);
    std::swap(m_pos[a], m_pos[b]);
    std::swap(m_Gbar[a], m_Gbar[b]);
    std::swap(m_QD[a], m_QD[b]);
    std::swap(m_yd[a], m_yd[b]);
    std::swap(m_negy[a], m_negy[b]);
    std::swap(m_upMask[a], m_upMask[b]);
    std::swap(m_lowMask[a], m_lowMask[b]);
    // The column travels with its sample by exchanging slot numbers, so no column data has to be
    // moved for this.
    std::swap(m_slot[a], m_slot[b]);
    const arma::uword l = static_cast<arma::uword>(m_l);
    // Every computed column lists its entries by position, so both entries must change places in
    // each one. Columns computed later read m_pos and come out in the new order.
    for (const int slot : m_filled) {
        float* col = m_Q.data() + static_cast<arma::uword>(slot) * l;
        std::swap(col[a], col[b]);
    }
}

// libsvm's second-order choice: i the last position of largest -y G among
// those that may rise, j the last of smallest objective change among those
// that may fall (ties and not-a-number as libsvm's comparisons treat them).
// Each is found as the extreme value first, in independent lanes, then its
// last position.
int LinearSvc::selectWorkingSet(int& outI, int& outJ)
{
    const arma::uword active = static_cast<arma::uword>(m_active);
    const double* G = m_G.data();
    const double* QD = m_QD.data();
    const double* negy = m_negy.data();
    const double* yd = m_yd.data();
    const std::uint64_t* upMask = m_upMask.data();
    const std::uint64_t* lowMask = m_lowMask.data();
    double Gmax = -kInf;
    double* v = m_kernel.data();   // scratch: -y G where the position may rise, not-a-number elsewhere
    arma::uword t = 0;
    if (m_upFresh) {
        // Taken by the last gradient pass, on the same positions.
        Gmax = m_freshGmax;
        t = active;
        m_upFresh = false;
    }
#ifdef VLT_LINEAR_SVC_AVX2
    else if (haveAvx2())
        t = upMaxAvx2(negy, G, reinterpret_cast<const double*>(upMask), active, v, Gmax);
#endif
    for (; t < active; ++t) {
        v[t] = std::numeric_limits<double>::quiet_NaN();
        if (upMask[t] != 0) {
            v[t] = negy[t] * G[t];
            if (v[t] >= Gmax)
                Gmax = v[t];
        }
    }
    // Has to run before column(i), which may overwrite the values being searched.
    const int i = lastEqual(v, active, Gmax);
    if (i == -1)
        return 1;   // no j can be chosen either
    // Entries of Qi follow positions, so they line up with G, QD and the masks in the loops below.
    const float* Qi = column(i);
    const double QDi = QD[i];
    const double twoYi = 2.0 * m_y[static_cast<arma::uword>(i)];
    double* obj = m_kernel.data();   // scratch: objective change per position, +inf where j cannot be chosen
    double Gmax2 = -kInf, objMin = kInf;
    arma::uword j = 0;
#ifdef VLT_LINEAR_SVC_AVX2
    if (haveAvx2())
        j = lowMinAvx2(yd, G, QD, Qi, reinterpret_cast<const double*>(lowMask), active, Gmax, QDi, twoYi, obj, Gmax2,
                       objMin);
    else
#endif
#ifdef __SSE2__
    {
        const double* low = reinterpret_cast<const double*>(lowMask);
        const __m128d ninf = _mm_set1_pd(-kInf), pinf = _mm_set1_pd(kInf);
        const __m128d gmax = _mm_set1_pd(Gmax), qdi = _mm_set1_pd(QDi);
        const __m128d twoyi = _mm_set1_pd(twoYi), tau = _mm_set1_pd(kTau), zero = _mm_setzero_pd();
        const __m128d sign = _mm_set1_pd(-0.0);
        __m128d g2 = ninf, om0 = pinf, om1 = pinf;
        auto step = [&](arma::uword at, __m128d& om) {
            const __m128d lowj = _mm_loadu_pd(low + at);
            const __m128d y = _mm_loadu_pd(yd + at);
            const __m128d cand = _mm_mul_pd(y, _mm_loadu_pd(G + at));
            // SSE2 has no blend instruction; the and, andnot and or operations pick the candidate
            // where the mask is set and -inf elsewhere.
            g2 = _mm_max_pd(_mm_or_pd(_mm_and_pd(lowj, cand), _mm_andnot_pd(lowj, ninf)), g2);
            const __m128d gradDiff = _mm_add_pd(gmax, cand);
            // Loads exactly two floats, so nothing past the pair is read, and widens them to
            // double.
            const __m128d q =
                _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(Qi + at))));
            const __m128d quad =
                _mm_sub_pd(_mm_add_pd(qdi, _mm_loadu_pd(QD + at)), _mm_mul_pd(_mm_mul_pd(twoyi, q), y));
            const __m128d positive = _mm_cmpgt_pd(quad, zero);
            const __m128d denom = _mm_or_pd(_mm_and_pd(positive, quad), _mm_andnot_pd(positive, tau));
            const __m128d o = _mm_div_pd(_mm_xor_pd(sign, _mm_mul_pd(gradDiff, gradDiff)), denom);
            // Not-a-number is never chosen, as libsvm's <= never takes it.
            const __m128d take = _mm_and_pd(_mm_and_pd(lowj, _mm_cmpgt_pd(gradDiff, zero)), _mm_cmpord_pd(o, o));
            const __m128d kept = _mm_or_pd(_mm_and_pd(take, o), _mm_andnot_pd(take, pinf));
            _mm_storeu_pd(obj + at, kept);
            om = _mm_min_pd(kept, om);
        };
        for (; j + 4 <= active; j += 4) {
            step(j, om0);
            step(j + 2, om1);
        }
        double m[4], g[2];
        _mm_storeu_pd(m, om0);
        _mm_storeu_pd(m + 2, om1);
        _mm_storeu_pd(g, g2);
        for (const double v : m)
            objMin = std::min(objMin, v);
        for (const double v : g)
            if (v >= Gmax2)
                Gmax2 = v;
    }
#endif
    // Finishes positions the vector loops left. Gmax2 is raised before the gain test, since the
    // stopping rule needs it even when a position cannot be paired.
    for (; j < active; ++j) {
        obj[j] = kInf;
        if (lowMask[j] == 0)
            continue;
        const double cand = yd[j] * G[j];
        if (cand >= Gmax2)
            Gmax2 = cand;
        const double gradDiff = Gmax + cand;
        if (gradDiff > 0) {
            const double quad = QDi + QD[j] - twoYi * Qi[j] * yd[j];
            const double o = quad > 0 ? -(gradDiff * gradDiff) / quad : -(gradDiff * gradDiff) / kTau;
            if (o == o) {
                obj[j] = o;
                objMin = std::min(objMin, o);
            }
        }
    }
    const int GminIdx = objMin < kInf ? lastEqual(obj, active, objMin) : -1;
    // The sum is the largest remaining violation: 0.4 and -0.3995 leave 0.0005, which ends the
    // search for an eps of 0.001. The outputs are set only when 0 is returned.
    if (Gmax + Gmax2 < m_eps || GminIdx == -1)
        return 1;
    outI = i;
    outJ = GminIdx;
    return 0;
}

bool LinearSvc::beShrunk(int i, double Gmax1, double Gmax2) const
{
    const arma::uword u = static_cast<arma::uword>(i);
    // A position at a bound can move in one direction only. It is set aside when its gradient lies
    // beyond the best opposing value, so that no active partner would give a gain. Free positions
    // are kept.
    if (upper(i))
        return m_y[u] == +1 ? -m_G[u] > Gmax1 : -m_G[u] > Gmax2;
    if (lower(i))
        return m_y[u] == +1 ? m_G[u] > Gmax2 : m_G[u] > Gmax1;
    return false;
}

void LinearSvc::doShrinking()
{
    m_upFresh = false;
    // Gmax1 is the largest -y G among positions that may rise, Gmax2 the largest y G among those
    // that may fall; both cover only the active range.
    double Gmax1 = -kInf, Gmax2 = -kInf;
    for (int i = 0; i < m_active; ++i) {
        const arma::uword u = static_cast<arma::uword>(i);
        const double g = m_G[u];
        if (m_y[u] == +1) {
            if (!upper(i) && -g >= Gmax1)
                Gmax1 = -g;
            if (!lower(i) && g >= Gmax2)
                Gmax2 = g;
        } else {
            if (!upper(i) && -g >= Gmax2)
                Gmax2 = -g;
            if (!lower(i) && g >= Gmax1)
                Gmax1 = g;
        }
    }
    // Once per solve, when the gap first comes within ten times eps, all positions are brought
    // back. This lets samples set aside on early, rough gradients be judged again with nearly
    // final ones.
    if (!m_unshrink && Gmax1 + Gmax2 <= m_eps * 10) {
        m_unshrink = true;
        // Must come before the active size is restored, because with a full range the function
        // returns without rebuilding anything.
        reconstructGradient();
        m_active = m_l;
    }
    // Fills gaps from the end of the range. With 5 active, if 1 and 4 are to go and 3 stays, 4 is
    // dropped, 1 and 3 change places, and 3 positions remain active.
    for (int i = 0; i < m_active; ++i)
        if (beShrunk(i, Gmax1, Gmax2)) {
            --m_active;
            while (m_active > i) {
                if (!beShrunk(m_active, Gmax1, Gmax2)) {
                    swapIndex(i, m_active);
                    break;
                }
                --m_active;
            }
        }
}

void LinearSvc::reconstructGradient()
{
    m_upFresh = false;
    if (m_active == m_l)
        return;
    const arma::uword l = static_cast<arma::uword>(m_l), active = static_cast<arma::uword>(m_active);
    // Gradients beyond the active range went stale while shrunk. m_Gbar already holds the share of
    // the multipliers at their upper bound, those at zero add nothing, and the loop below adds the
    // free ones.
    for (arma::uword j = active; j < l; ++j)
        m_G[j] = m_Gbar[j] + m_p[j];
    // Both of libsvm's loop orders add the free terms to each entry in
    // ascending position order, so one order serves.
    for (arma::uword i = 0; i < active; ++i)
        if (m_status[i] == 2) {
            const float* Qi = column(static_cast<int>(i));
            const double ai = m_alpha[i];
            for (arma::uword j = active; j < l; ++j)
                m_G[j] += ai * Qi[j];
        }
}

double LinearSvc::calculateRho() const
{
    // At the optimum y G equals rho for each free multiplier, so their average is used. Without
    // any, the bounded ones only enclose rho and the midpoint is taken: limits 0.8 and 1.2 give
    // 1.0.
    int nrFree = 0;
    double ub = kInf, lb = -kInf, sumFree = 0.0;
    for (int i = 0; i < m_active; ++i) {
        const arma::uword u = static_cast<arma::uword>(i);
        const double yG = m_y[u] * m_G[u];
        if (upper(i)) {
            if (m_y[u] == -1)
                ub = std::min(ub, yG);
            else
                lb = std::max(lb, yG);
        } else if (lower(i)) {
            if (m_y[u] == +1)
                ub = std::min(ub, yG);
            else
                lb = std::max(lb, yG);
        } else {
            ++nrFree;
            sumFree += yG;
        }
    }
    return nrFree > 0 ? sumFree / nrFree : (ub + lb) / 2;
}

void LinearSvc::solve(double Cp, double Cn, double eps, bool shrinking)
{
    const int l = m_l;
    const arma::uword L = static_cast<arma::uword>(l);
    m_Cp = Cp;
    m_Cn = Cn;
    m_eps = eps;
    m_unshrink = false;
    m_upFresh = false;
    m_status.resize(L);
    // Comes before the gradient set-up, which asks for each position's status.
    for (int i = 0; i < l; ++i)
        updateStatus(i);
    m_active = l;
    m_G.resize(L);
    m_Gbar.resize(L);
    for (arma::uword i = 0; i < L; ++i) {
        m_G[i] = m_p[i];
        m_Gbar[i] = 0.0;
    }
    // Adds the contribution of nonzero starting multipliers to G, and of those at their upper
    // bound to m_Gbar as well, so both agree with alpha before the first step.
    for (int i = 0; i < l; ++i)
        if (!lower(i)) {
            const float* Qi = column(i);
            const double ai = m_alpha[static_cast<arma::uword>(i)];
            for (arma::uword j = 0; j < L; ++j)
                m_G[j] += ai * Qi[j];
            if (upper(i))
                for (arma::uword j = 0; j < L; ++j)
                    m_Gbar[j] += C(i) * Qi[j];
        }

    int iter = 0;
    // For the sizes train admits, 100 * l is at most 204800, so the limit is ten million steps.
    const int maxIter = std::max(10000000, l > INT_MAX / 100 ? INT_MAX : 100 * l);
    // With 200 samples shrinking is first tried after 200 steps, then every 200 steps; from 1000
    // samples on the interval stays at 1000.
    int counter = std::min(l, 1000) + 1;
    while (iter < maxIter) {
        if (--counter == 0) {
            counter = std::min(l, 1000);
            if (shrinking)
                doShrinking();
        }
        int i = 0, j = 0;
        if (selectWorkingSet(i, j) != 0) {
            // No pair left in the active range proves nothing about the positions set aside, so
            // their gradients are rebuilt and the full range is searched before stopping.
            reconstructGradient();
            m_active = l;
            if (selectWorkingSet(i, j) != 0)
                break;
            // A violating pair turned up in the full range: the counter makes the next pass shrink
            // again at once.
            counter = 1;
        }
        ++iter;
        const arma::uword a = static_cast<arma::uword>(i), b = static_cast<arma::uword>(j);
        const float* Qi = column(i);
        // May fill the scratch array, so both columns are fetched before the gradient pass leaves
        // its results there.
        const float* Qj = column(j);
        const double Ci = C(i), Cj = C(j);
        const double oldAi = m_alpha[a], oldAj = m_alpha[b];
        double& ai = m_alpha[a];
        double& aj = m_alpha[b];
        // With different labels, alpha_i - alpha_j must stay constant. Qi[b] is then -K_ij, which
        // is why it is added in the curvature.
        if (m_y[a] != m_y[b]) {
            double quad = m_QD[a] + m_QD[b] + 2 * Qi[b];
            if (quad <= 0)
                quad = kTau;
            const double delta = (-m_G[a] - m_G[b]) / quad;
            const double diff = ai - aj;
            ai += delta;
            aj += delta;
            // If a multiplier falls below zero, it is set to zero and the other follows from the
            // difference: 0.3 and 0.1 with delta -0.2 become 0.1 and -0.1, then 0.2 and 0.
            if (diff > 0) {
                if (aj < 0) {
                    aj = 0;
                    ai = diff;
                }
            } else if (ai < 0) {
                ai = 0;
                aj = -diff;
            }
            // The same at the upper bounds: with both at 1, a step to 1.2 and 0.7 has difference
            // 0.5 and is cut back to 1 and 0.5.
            if (diff > Ci - Cj) {
                if (ai > Ci) {
                    ai = Ci;
                    aj = Ci - diff;
                }
            } else if (aj > Cj) {
                aj = Cj;
                ai = Cj + diff;
            }
        } else {
            double quad = m_QD[a] + m_QD[b] - 2 * Qi[b];
            if (quad <= 0)
                quad = kTau;
            const double delta = (m_G[a] - m_G[b]) / quad;
            // With equal labels the sum stays constant. For bounds of 1, a step from 0.7 and 0.6
            // to 1.2 and 0.1 is cut back to 1 and 0.3.
            const double sum = ai + aj;
            ai -= delta;
            aj += delta;
            if (sum > Ci) {
                if (ai > Ci) {
                    ai = Ci;
                    aj = sum - Ci;
                }
            } else if (aj < 0) {
                aj = 0;
                ai = sum;
            }
            if (sum > Cj) {
                if (aj > Cj) {
                    aj = Cj;
                    ai = sum - Cj;
                }
            } else if (ai < 0) {
                ai = 0;
                aj = sum;
            }
        }
        // Taken after clipping, so the gradient follows the move really made and not the
        // unrestricted delta.
        const double dai = ai - oldAi, daj = aj - oldAj;
        // The status does not depend on G: updated first, so that the
        // gradient pass can take the first half of the next choice.
        const bool ui = upper(i), uj = upper(j);
        // Refreshes the masks the gradient pass reads. The former upper-bound states were saved
        // just above, for the m_Gbar update after it.
        updateStatus(i);
        updateStatus(j);
        double* G = m_G.data();
        arma::uword k = 0;
        const arma::uword activeSize = static_cast<arma::uword>(m_active);
#ifdef VLT_LINEAR_SVC_AVX2
        if (haveAvx2()) {
            double best = -kInf;
            k = gradientAvx2(G, Qi, Qj, dai, daj, m_negy.data(), reinterpret_cast<const double*>(m_upMask.data()),
                             activeSize, m_kernel.data(), best);
            // Completes the last positions with the same update and the same not-a-number marking,
            // so the scratch array is whole for the next selection.
            for (arma::uword t = k; t < activeSize; ++t) {
                G[t] += Qi[t] * dai + Qj[t] * daj;
                m_kernel[t] = std::numeric_limits<double>::quiet_NaN();
                if (m_upMask[t] != 0) {
                    m_kernel[t] = m_negy[t] * G[t];
                    if (m_kernel[t] >= best)
                        best = m_kernel[t];
                }
            }
            k = activeSize;
            // Tells the next selection that its first half is done. Swapping, shrinking and
            // rebuilding the gradient each withdraw this.
            m_upFresh = true;
            m_freshGmax = best;
        } else
#endif
#ifdef __SSE2__
        {
            const __m128d di = _mm_set1_pd(dai), dj = _mm_set1_pd(daj);
            for (; k + 2 <= activeSize; k += 2) {
                const __m128d qi = _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(Qi + k))));
                const __m128d qj = _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(Qj + k))));
                _mm_storeu_pd(G + k, _mm_add_pd(_mm_loadu_pd(G + k), _mm_add_pd(_mm_mul_pd(qi, di), _mm_mul_pd(qj, dj))));
            }
        }
#endif
        // Has nothing to do after the AVX2 branch, which has set k to the active size.
        for (; k < activeSize; ++k)
            G[k] += Qi[k] * dai + Qj[k] * daj;

        // m_Gbar changes only when a multiplier reaches or leaves its upper bound: C times its
        // column is added or taken away. The update covers all positions, because
        // reconstructGradient needs the shrunk ones.
        if (ui != upper(i)) {
            for (arma::uword k = 0; k < L; ++k)
                m_Gbar[k] += ui ? -(Ci * Qi[k]) : Ci * Qi[k];
        }
        if (uj != upper(j)) {
            for (arma::uword k = 0; k < L; ++k)
                m_Gbar[k] += uj ? -(Cj * Qj[k]) : Cj * Qj[k];
        }
    }
    // Reached when the step limit ends the loop while positions are still set aside; rho must be
    // computed from gradients of the whole range.
    if (iter >= maxIter && m_active < l) {
        reconstructGradient();
        m_active = l;
    }
    m_solvedRho = calculateRho();
}

double LinearSvc::margin(const arma::mat& X) const
{
    // The weight vector is the sum of the support vectors times their signed coefficients, and the
    // result is 1 / |w|: w = (3, 4) gives 0.2. Without support vectors w is zero and the quotient
    // is infinite.
    arma::vec w(X.n_cols, arma::fill::zeros);
    for (std::size_t s = 0; s < m_svRows.size(); ++s) {
        const double coef = m_coef[s];
        for (arma::uword t = 0; t < X.n_cols; ++t)
            w(t) += coef * X(m_svRows[s], t);
    }
    return 1.0 / arma::norm(w, 2);
}

double LinearSvc::predict(const arma::mat& X, const arma::mat& T, arma::uword row) const
{
    // Sums each support vector's dot product first and weights it afterwards, in libsvm's order.
    // Going through a weight vector would be shorter but could round differently near the
    // boundary.
    double sum = 0.0;
    for (std::size_t s = 0; s < m_svRows.size(); ++s) {
        double k = 0.0;
        for (arma::uword t = 0; t < T.n_cols; ++t)
            k += T(row, t) * X(m_svRows[s], t);
        sum += m_coef[s] * k;
    }
    sum -= m_rho;
    // A value of exactly zero goes to the second label, as does not-a-number.
    return sum > 0 ? m_label[0] : m_label[1];
}

bool linearSvcAccuracyCV(LinearSvc& svc, const arma::mat& X, const arma::vec& y, const svm_parameter& param,
                         const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod center,
                         CDataPretreat::ScaleMethod scale, double& accuracy)
{
    if (!LinearSvc::handles(param) || X.n_rows == 0 || X.n_cols < 2 || y.n_elem != X.n_rows
        || cvIndex.n_elem != X.n_rows)
        return false;
    // Folds are the distinct values in cvIndex and need not be consecutive: 2, 5, 5, 9 makes three
    // folds. A single value would leave nothing to train on.
    const arma::Col<unsigned int> labels = arma::unique(cvIndex);
    if (labels.n_elem < 2)
        return false;
    arma::vec pred(X.n_rows);
    for (arma::uword k = 0; k < labels.n_elem; ++k) {
        const arma::uvec test = arma::find(cvIndex == labels(k));
        const arma::uvec train = arma::find(cvIndex != labels(k));
        arma::mat Xtr, Xte;
        if (!pretreatFold(X, train, test, center, scale, Xtr, Xte))
            return false;
        const arma::vec ytr = y.elem(train);
        // Also fails when a fold's training part holds just one class or more than two. accuracy
        // is then left as the caller had it.
        if (!svc.train(Xtr, ytr, param))
            return false;
        for (arma::uword r = 0; r < test.n_elem; ++r)
            pred(test(r)) = svc.predict(Xtr, Xte, r);
    }
    accuracy = accuracyPercent(pred, y);
    return true;
}

} // namespace detail
} // namespace SVM
} // namespace VLT
