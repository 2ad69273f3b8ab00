#include "UVEFrame.h"

#include "core/RegionFailure.h"
#include "core/VeltraneDLL.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace VLT {
namespace detail {
namespace uve {

bool inputsFit(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights)
{
    return X.n_rows >= 1 && X.n_cols >= 2 && Y.n_rows == X.n_rows && Y.n_cols == 1
           && xWeights.n_elem == X.n_cols && yWeights.n_elem == 1;
}

Working makeWorking(const arma::mat& X, const arma::mat& Y, int pZ, const arma::rowvec& xWeights, double yWeight,
                    RandomEngine& rng)
{
    Working w;
    w.p = X.n_cols;
    const arma::uword noise = static_cast<arma::uword>(std::max(pZ, 0));
    w.X.set_size(X.n_rows, X.n_cols + noise);
    // Copied and weighted in one pass.
    for (arma::uword j = 0; j < X.n_cols; ++j) {
        const double* x = X.colptr(j);
        double* out = w.X.colptr(j);
        const double weight = xWeights(j);
        for (arma::uword i = 0; i < X.n_rows; ++i)
            out[i] = x[i] * weight;
    }
    std::normal_distribution<double> normal;
    for (arma::uword j = X.n_cols; j < w.X.n_cols; ++j)
        for (arma::uword i = 0; i < X.n_rows; ++i)
            w.X(i, j) = normal(rng) * kNoiseAmplitude;
    w.y = Y * yWeight;
    return w;
}

arma::uvec drawSubset(arma::uword n, arma::uword size, RandomEngine& rng)
{
    arma::vec u(n);
    for (arma::uword i = 0; i < n; ++i)
        u(i) = unitUniform(rng);
    const arma::uvec order = arma::stable_sort_index(u);
    return order.head(std::min(size, n));
}

std::vector<arma::uvec> drawSubsets(arma::uword count, arma::uword n, arma::uword size, RandomEngine& rng,
                                    const CheckPoint& check)
{
    std::vector<arma::uvec> subsets(count);
    // The draws follow one another on the one generator, as drawSubset makes
    // them; the sorts that pick each subset from its draws, most of the
    // time, are shared out over the library's threads, a chunk at a time.
    const arma::uword chunk =
        std::max<arma::uword>(1, std::min<arma::uword>(count, (arma::uword(1) << 22) / std::max<arma::uword>(n, 1)));
    // Only the generator's words are drawn in order; their scaling to the
    // unit interval goes with the sorts.
    const std::unique_ptr<unsigned long long[]> words(new unsigned long long[n * chunk]);
    const arma::uword take = std::min(size, n);
    bool stopped = false;
    for (arma::uword r0 = 0; r0 < count && !stopped; r0 += chunk) {
        arma::uword r1 = std::min(count, r0 + chunk);
        for (arma::uword r = r0; r < r1; ++r) {
            if (check && check()) {
                r1 = r;
                stopped = true;
                break;
            }
            unsigned long long* col = words.get() + (r - r0) * n;
            for (arma::uword i = 0; i < n; ++i)
                col[i] = rng();
        }
        const long long first = static_cast<long long>(r0), last = static_cast<long long>(r1);
        // A sort costs some tens of operations per draw on each of its
        // log2 n levels: at a thousand samples, a hundred subsets fill a thread.
        const double levels = std::max(1.0, std::log2(static_cast<double>(n)));
        const int threads = VLT::threadsFor(20.0 * levels * static_cast<double>(n) * static_cast<double>(r1 - r0));
        VLT::detail::RegionFailure carried;
#pragma omp parallel num_threads(threads) if (threads > 1)
        {
            // The stable ascending order of the draws is their order by
            // (draw, index); one buffer per thread for all of its subsets.
            std::vector<std::pair<double, arma::uword>> keyed;
            try {
                keyed.resize(n);
            } catch (...) {
                carried.keep();
            }
#pragma omp for schedule(static)
            for (long long rr = first; rr < last; ++rr) try {
                if (carried.failed())
                    continue;
                const arma::uword r = static_cast<arma::uword>(rr);
                const unsigned long long* col = words.get() + (r - r0) * n;
                for (arma::uword i = 0; i < n; ++i)
                    keyed[i] = {unitFromWord(col[i]), i};
                std::sort(keyed.begin(), keyed.end());
                arma::uvec picked(take, arma::fill::none);
                for (arma::uword i = 0; i < take; ++i)
                    picked[i] = keyed[i].second;
                subsets[r] = std::move(picked);
            } catch (...) {
                carried.keep();
            }
        }
        carried.rethrow();
        if (stopped)
            subsets.resize(r1);
    }
    return subsets;
}

void trainingRows(const Working& w, const arma::uvec& rows, CDataPretreat::CenterMethod center,
                  CDataPretreat::ScaleMethod scale, arma::mat& Xt, arma::mat& yt)
{
    const arma::uword cols = w.X.n_cols;
    if (cols <= w.p)
        throw std::runtime_error("UVE: no noise variables");
    arma::mat c, s;
    Xt = w.X.rows(rows);
    CDataPretreat::Center(Xt, center, Xt, c, 1);
    CDataPretreat::Scale(Xt, scale, Xt, s, 1);
    CDataPretreat::Center(arma::mat(w.y.rows(rows)), CDataPretreat::Center_Mean, yt, c, 1);
    // The noise keeps its tiny raw amplitude in every sub-model.
    Xt.cols(w.p, cols - 1) = w.X.submat(rows, arma::regspace<arma::uvec>(w.p, cols - 1));
}

void reliability(const arma::cube& store, arma::mat& mean, arma::mat& sd, arma::mat& t)
{
    const arma::uword slices = store.n_slices, entries = store.n_elem_slice;
    if (slices == 0) {
        mean = arma::mean(store, 2).eval().slice(0);
        return;
    }
    mean.set_size(store.n_rows, store.n_cols);
    sd.set_size(store.n_rows, store.n_cols);
    t.set_size(store.n_rows, store.n_cols);
    // Runs of entries side by side, each summed over the slices in slice
    // order as a mean over the slices sums them; a non-finite mean is taken
    // again by the running mean.
    const arma::uword run = 512;
    const long long runs = static_cast<long long>((entries + run - 1) / run);
    const double count = static_cast<double>(slices), eps = std::numeric_limits<double>::epsilon();
    // Two passes over the store, a few operations per entry read.
    const int threads = VLT::threadsFor(8.0 * static_cast<double>(store.n_elem));
    VLT::detail::RegionFailure carried;
#pragma omp parallel num_threads(threads) if (threads > 1)
    {
        std::vector<double> ss, column;
        try {
            ss.resize(run);
            column.resize(slices);
        } catch (...) {
            carried.keep();
        }
#pragma omp for schedule(static)
        for (long long rr = 0; rr < runs; ++rr) {
            if (carried.failed())
                continue;
            const arma::uword e0 = static_cast<arma::uword>(rr) * run, m = std::min(run, entries - e0);
            double* mu = mean.memptr() + e0;
            std::fill_n(mu, m, 0.0);
            for (arma::uword r = 0; r < slices; ++r) {
                const double* x = store.slice_memptr(r) + e0;
                for (arma::uword e = 0; e < m; ++e)
                    mu[e] += x[e];
            }
            for (arma::uword e = 0; e < m; ++e) {
                mu[e] /= count;
                if (!std::isfinite(mu[e])) {
                    for (arma::uword r = 0; r < slices; ++r)
                        column[r] = store.slice_memptr(r)[e0 + e];
                    mu[e] = arma::op_mean::direct_mean_robust(column.data(), slices);
                }
            }
            std::fill_n(ss.begin(), m, 0.0);
            for (arma::uword r = 0; r < slices; ++r) {
                const double* x = store.slice_memptr(r) + e0;
                for (arma::uword e = 0; e < m; ++e) {
                    const double d = x[e] - mu[e];
                    ss[e] += d * d;
                }
            }
            double* dev = sd.memptr() + e0;
            double* rating = t.memptr() + e0;
            for (arma::uword e = 0; e < m; ++e) {
                // One slice leaves the deviation at zero (0 / 0 would be undefined).
                dev[e] = slices > 1 ? std::sqrt(ss[e] / (count - 1.0)) : 0.0;
                rating[e] = mu[e] / (dev[e] + eps);
            }
        }
    }
    carried.rethrow();
}

arma::field<arma::Col<unsigned int>> retained(const arma::mat& t, arma::uword p, double cutoff)
{
    arma::field<arma::Col<unsigned int>> out(t.n_rows);
    for (arma::uword a = 0; a < t.n_rows; ++a) {
        const arma::rowvec real = t.row(a).head(p);
        out(a) = arma::conv_to<arma::Col<unsigned int>>::from(arma::find(arma::abs(real) > cutoff));
    }
    return out;
}

arma::Mat<unsigned int> sortedByRating(const arma::rowvec& t)
{
    const arma::uvec order = arma::stable_sort_index(arma::abs(t), "descend");
    return arma::conv_to<arma::Mat<unsigned int>>::from(order.t());
}

arma::mat sliceRows(const arma::cube& store, arma::uword row)
{
    // A plain copy, shared out over the slices.
    const arma::uword rows = store.n_rows, cols = store.n_cols;
    arma::mat out(cols, store.n_slices);
    const long long slices = static_cast<long long>(store.n_slices);
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (slices > 64)
    for (long long kk = 0; kk < slices; ++kk) {
        const arma::uword k = static_cast<arma::uword>(kk);
        const double* src = store.slice_memptr(k) + row;
        double* dst = out.colptr(k);
        for (arma::uword j = 0; j < cols; ++j)
            dst[j] = src[j * rows];
    }
    return out;
}

} // namespace uve
} // namespace detail
} // namespace VLT
