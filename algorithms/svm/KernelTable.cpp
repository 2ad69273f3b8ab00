#include "KernelTable.h"

#include "core/PairSums.h"
#include "core/RegionFailure.h"
#include "core/VeltraneDLL.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace VLT {
namespace SVM {
namespace detail {

namespace {

// The precomputed kernel's nodes, at most (2^28 bytes: 4096 training rows).
constexpr double TableBytes = 256.0 * 1024 * 1024;

// libsvm's integer power: squarings, the odd bits multiplied in.
double powi(double base, int times)
{
    double tmp = base, ret = 1.0;
    for (int t = times; t > 0; t /= 2) {
        if (t % 2 == 1)
            ret *= tmp;
        tmp = tmp * tmp;
    }
    return ret;
}

// A kernel value from its dot product, as both of libsvm's forms take it.
double fromDot(const svm_parameter& param, double dot)
{
    switch (param.kernel_type) {
    case POLY:
        return powi(param.gamma * dot + param.coef0, param.degree);
    case SIGMOID:
        return std::tanh(param.gamma * dot + param.coef0);
    default:
        return dot;
    }
}

} // namespace

std::atomic<bool> gKernelTables{true};

bool kernelTableFits(const svm_parameter& param, std::size_t n)
{
    const int k = param.kernel_type;
    const double bytes = static_cast<double>(n) * static_cast<double>(n + 2) * sizeof(svm_node);
    // libsvm's probability estimates predict with the radial kernel's other
    // form (the squared differences), which a precomputed kernel cannot give.
    const bool formed = k == LINEAR || k == POLY || k == SIGMOID || (k == RBF && param.probability == 0);
    return gKernelTables.load() && formed && n > 0 && bytes <= TableBytes;
}

bool trainingKernelRows(const arma::mat& X, const svm_parameter& param, svm_node* block, const CheckPoint& check)
{
    const arma::uword n = X.n_rows, p = X.n_cols, width = n + 2;
    const bool rbf = param.kernel_type == RBF;
    // The squared norms of the radial kernel, summed as libsvm's dot sums.
    arma::vec square(n, arma::fill::zeros);
    if (rbf)
        for (arma::uword i = 0; i < n; ++i) {
            double s = 0.0;
            for (arma::uword k = 0; k < p; ++k)
                s += X(i, k) * X(i, k);
            square(i) = s;
        }
    for (arma::uword i = 0; i < n; ++i) {
        svm_node* row = block + i * width;
        row[0].index = 0;
        row[0].value = static_cast<double>(i + 1);
        row[n + 1].index = -1;
        row[n + 1].value = 0.0;
    }
    // Row i against the rows from i on, mirrored to row j: each pair once.
    constexpr arma::uword Group = 8;
    const long long groups = static_cast<long long>((n + Group - 1) / Group);
    std::atomic<bool> stopped{false};
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(openmpThreadCount()) if (n * n * p >= (1u << 22))
    for (long long g = 0; g < groups; ++g) try {
        if (stopped.load() || (check && check())) {
            stopped = true;
            continue;
        }
        const arma::uword i0 = static_cast<arma::uword>(g) * Group, i1 = std::min(n, i0 + Group);
        const double* probe[Group];
        for (arma::uword i = i0; i < i1; ++i)
            probe[i - i0] = X.memptr() + i;
        std::vector<double> dot((n - i0) * (i1 - i0));
        VLT::detail::productSums(X.memptr() + i0, n, n - i0, p, probe, n, i1 - i0, dot.data(), n - i0);
        for (arma::uword i = i0; i < i1; ++i) {
            const double* d = dot.data() + (i - i0) * (n - i0);
            for (arma::uword j = i; j < n; ++j) {
                const double v = rbf ? std::exp(-param.gamma * (square(i) + square(j) - 2 * d[j - i0]))
                                     : fromDot(param, d[j - i0]);
                block[i * width + j + 1] = svm_node{static_cast<int>(j + 1), v};
                block[j * width + i + 1] = svm_node{static_cast<int>(i + 1), v};
            }
        }
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    return !stopped.load();
}

void predictionKernel(const arma::mat& T, const arma::mat& S, const svm_parameter& param, arma::mat& Vt)
{
    const arma::uword m = T.n_rows, l = S.n_rows, p = T.n_cols;
    Vt.set_size(l, m);
    std::vector<const double*> probe(m);
    for (arma::uword r = 0; r < m; ++r)
        probe[r] = T.memptr() + r;
    if (param.kernel_type == RBF) {
        // libsvm's k_function sums the squared differences of the two rows.
        VLT::detail::squaredDifferenceSums(S.memptr(), l, l, p, probe.data(), m, m, Vt.memptr(), l);
        Vt.transform([&](double sum) { return std::exp(-param.gamma * sum); });
    } else {
        VLT::detail::productSums(S.memptr(), l, l, p, probe.data(), m, m, Vt.memptr(), l);
        Vt.transform([&](double dot) { return fromDot(param, dot); });
    }
}

} // namespace detail
} // namespace SVM
} // namespace VLT
