#include "LeaveOneOutBasis.h"

#include "FoldCrossProducts.h"
#include "core/BlasThreads.h"
#include "core/CVFolds.h"
#include "core/Gemm.h"
#include "core/VeltraneDLL.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace VLT {
namespace detail {

namespace {

// Largest side of the cross-product kept (512 MB).
constexpr arma::uword MaxSide = 8192;

} // namespace

bool LeaveOneOutBasis::applies(CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale, arma::uword n,
                               arma::uword p)
{
    return gFoldCrossProducts.load() && scale == CDataPretreat::Scale_None
        && (center == CDataPretreat::Center_Mean || center == CDataPretreat::Center_None) && n >= 4
        && std::min(n, p) <= MaxSide;
}

LeaveOneOutBasis::LeaveOneOutBasis(const arma::mat& X, const arma::rowvec& xWeights,
                                   CDataPretreat::CenterMethod center, const CheckPoint& check)
    : m_meanCentred(center == CDataPretreat::Center_Mean)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    m_Z = X.each_row() % xWeights;
    m_centre.zeros(p);
    if (m_meanCentred) {
        // Twice, so that far-off means leave only rounding in the sums.
        for (int pass = 0; pass < 2; ++pass) {
            const arma::rowvec mu = arma::mean(m_Z, 0);
            m_Z.each_row() -= mu;
            m_centre += mu;
        }
    }
    m_sums = arma::sum(m_Z, 0).t();
    if (check && check())
        return;

    arma::mat G;
    {
        SingleThreadedBlas blas;
        G = n > p ? crossProductByBlocks(m_Z, check) : crossProductByBlocks(arma::mat(m_Z.t()), check);
    }
    if ((check && check()) || !G.is_finite())
        return;
    m_trace = arma::trace(G);
    arma::vec values;
    arma::mat V;
    if (!arma::eig_sym(values, V, G, "dc"))
        return;
    G.reset();
    // The whole basis, descending. A fold's own eigenvectors mix its
    // leading directions with the weak ones by about sqrt(weak / leading),
    // so even eigenvalues far below the leading ones may not be dropped:
    // only those rounding left at or below zero, which carry no sample.
    arma::uword r = 0;
    while (r < values.n_elem && (n > p || values(values.n_elem - 1 - r) > 0.0))
        ++r;
    if (r == 0)
        return;
    m_d = arma::flipud(values.tail(r));
    V = arma::fliplr(V.tail_cols(r));
    if (n > p) {
        m_U = std::move(V);
    } else {
        // Z' = U diag(sqrt d) V'. Each sample's coordinates sqrt(d) V(i, :)
        // are exact; through U they would carry the rounding of U's weak
        // columns, divided by their small sqrt(d).
        const arma::rowvec root = arma::sqrt(m_d).t();
        SingleThreadedBlas blas;
        m_U = transposeProductByColumnBlocks(m_Z, V, check);
        m_U.each_row() /= root;
        V.each_row() %= root;
        m_W = std::move(V);
    }
    if (check && check())
        return;
    m_sumsBasis = toBasis(m_sums);
    m_ready = true;
}

arma::mat LeaveOneOutBasis::rows(const arma::uvec& samples, const CheckPoint& check) const
{
    if (!m_W.is_empty())
        return m_W.rows(samples).t();
    SingleThreadedBlas blas;
    arma::mat out = transposeProductByColumnBlocks(m_U, arma::mat(m_Z.rows(samples).t()), check);
    if (check && check())
        return arma::mat();
    return out;
}

void LeaveOneOutBasis::fold(const double* w, Fold& f) const
{
    const arma::uword r = rank();
    const double nk = static_cast<double>(samples() - 1);
    f.nTrain = nk;
    f.w = arma::vec(w, r);
    if (!m_meanCentred) {
        f.m.zeros(r);
        f.h.zeros(r);
        f.x = f.w;
        return;
    }
    // The fold's column sums S - z, its mean m of them, and h = S - z - n_k m / 2.
    const arma::vec sums = m_sumsBasis - f.w;
    f.m = sums / nk;
    f.h = sums - 0.5 * nk * f.m;
    f.x = f.w - f.m;
}

arma::vec LeaveOneOutBasis::times(const Fold& f, const arma::vec& v) const
{
    arma::vec out = m_d % v;
    out -= arma::dot(f.w, v) * f.w;
    if (m_meanCentred)
        out -= arma::dot(f.m, v) * f.h + arma::dot(f.h, v) * f.m;
    return out;
}

arma::mat LeaveOneOutBasis::toBasis(const arma::mat& V) const
{
    SingleThreadedBlas blas;
    return transposeProductByColumnBlocks(m_U, V);
}

arma::mat LeaveOneOutBasis::toVariables(const arma::mat& F, const CheckPoint& check) const
{
    SingleThreadedBlas blas;
    return productByRowBlocks(m_U, F, check);
}

arma::rowvec LeaveOneOutBasis::foldCentre(arma::uword sample) const
{
    if (!m_meanCentred)
        return arma::rowvec(variables(), arma::fill::zeros);
    const double nk = static_cast<double>(samples() - 1);
    return m_centre + (m_sums.t() - m_Z.row(sample)) / nk;
}

bool LeaveOneOutBasis::addVariableSquares(const arma::mat& F, arma::uword groups, arma::mat& out,
                                          const CheckPoint& check) const
{
    constexpr arma::uword tile = 128;
    const arma::uword p = variables(), r = rank(), cols = F.n_cols;
    const arma::uword B = groups > 0 ? cols / groups : 0;
    if (B == 0)
        return !(check && check());
    const long long tiles = static_cast<long long>((p + tile - 1) / tile);
    std::atomic<bool> stopped{false};
    SingleThreadedBlas blas;
#pragma omp parallel num_threads(VLT::openmpThreadCount()) if (tiles > 1)
    {
        arma::mat T(tile, cols, arma::fill::none);
#pragma omp for schedule(dynamic)
        for (long long tt = 0; tt < tiles; ++tt) {
            if (stopped.load() || (check && check())) {
                stopped = true;
                continue;
            }
            const arma::uword j0 = static_cast<arma::uword>(tt) * tile, rows = std::min(tile, p - j0);
            gemm("N", "N", rows, cols, r, m_U.memptr() + j0, p, F.memptr(), r, 0.0, T.memptr(), tile);
            double sums[tile];
            for (arma::uword g = 0; g < groups; ++g) {
                for (arma::uword j = 0; j < rows; ++j)
                    sums[j] = out(g, j0 + j);
                for (arma::uword b = 0; b < B; ++b) {
                    const double* e = T.colptr(g * B + b);
                    for (arma::uword j = 0; j < rows; ++j)
                        sums[j] += e[j] * e[j];
                }
                for (arma::uword j = 0; j < rows; ++j)
                    out(g, j0 + j) = sums[j];
            }
        }
    }
    return !stopped.load();
}

} // namespace detail
} // namespace VLT
