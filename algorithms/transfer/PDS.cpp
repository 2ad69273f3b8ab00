/*
 * Fits, for every master column, a truncated-SVD regression on a window of slave columns, and
 * applies the resulting banded coefficients to new slave data. build works on local copies and
 * locals, and moves results into out only after the last column has succeeded. map must cut the
 * same windows as build, because row 0 of a coefficient column belongs to the window's first slave
 * column, not to a fixed offset from j.
 */
#include "transfer/PDS.h"

#include "mlr/LeastSquares.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace VLT {
namespace PDS {

Result build(const arma::Mat<double>& master, const arma::Mat<double>& slave, const Settings& settings,
             PDSData& out)
{
    if (master.is_empty() || master.n_rows != slave.n_rows || master.n_cols != slave.n_cols)
        return BadInput;
    const arma::uword p = master.n_cols;
    // An even width is rounded up: window 4 gives h = 2 and five columns. Zero or a negative value
    // gives h = 0, a one-column window.
    const arma::uword h = arma::uword(std::max(settings.window, 0) / 2);
    const arma::uword maxPC = arma::uword(std::max(settings.maxPC, 0));

    // The lengths of the slave's columns as measured, before any centring.
    arma::Row<double> own(p);
    for (arma::uword j = 0; j < p; ++j)
        own(j) = arma::norm(slave.col(j), 2);

    arma::Mat<double> ym = master, ys = slave;
    arma::Row<double> meanMaster, meanSlave;
    std::vector<arma::uword> varying(p);
    std::iota(varying.begin(), varying.end(), arma::uword(0));
    if (settings.background) {
        meanMaster = arma::mean(master, 0);
        meanSlave = arma::mean(slave, 0);
        ym.each_row() -= meanMaster;
        ys.each_row() -= meanSlave;
        // A column constant over the samples centres to the rounding of its
        // values, not to zeros, unless its mean happens to be exact: no
        // window regresses on it, as on the zeros it stands for (on the
        // rounding the coefficients would be of any size).
        varying.clear();
        for (arma::uword j = 0; j < p; ++j)
            if (!MLR::detail::centredToRounding(ys.col(j), own(j)))
                varying.push_back(j);
    }

    arma::Mat<double> fm(2 * h + 1, p, arma::fill::zeros);
    arma::Col<double> abc(p, arma::fill::zeros);
    arma::Col<unsigned int> ranks(p, arma::fill::zeros);
    for (arma::uword j = 0; j < p; ++j) {
        // Indices are unsigned, so j - h is formed only when it cannot wrap. With p = 10 and h =
        // 2, column 0 uses slave columns 0 to 2 and column 9 uses 7 to 9.
        const arma::uword start = j > h ? j - h : 0;
        const arma::uword end = std::min(j + h, p - 1);
        // The window's varying columns, as offsets from its start.
        const auto from = std::lower_bound(varying.begin(), varying.end(), start);
        // The binary searches rely on varying being in ascending order.
        const auto to = std::upper_bound(from, varying.end(), end);
        arma::uvec inWindow(static_cast<arma::uword>(to - from));
        for (arma::uword k = 0; k < inWindow.n_elem; ++k)
            inWindow(k) = from[static_cast<std::ptrdiff_t>(k)] - start;

        arma::Col<double> b(end - start + 1, arma::fill::zeros);
        arma::uword rank = 0;
        if (!inWindow.is_empty()) {
            const arma::Mat<double> z = ys.cols(start, end).eval().cols(inWindow);
            arma::Mat<double> u, v;
            arma::Col<double> s;
            if (!arma::svd(u, s, v, z, "dc"))
                return Failed;
            // The guard avoids 0 / 0 for a window of zeros, which then gets rank 0 and zero
            // coefficients.
            const arma::Col<double> ratios = s(0) > 0 ? arma::Col<double>(arma::square(s / s(0)))
                                                      : arma::Col<double>(s.n_elem, arma::fill::zeros);
            // Singular values fall, so the count selects leading components. For s = 10, 1, 0.2
            // and tol 1e-3 the ratios are 1, 0.01 and 0.0004: two count, and maxPC 1 would leave
            // one.
            rank = std::min<arma::uword>(arma::accu(ratios > settings.tol), maxPC);
            if (rank > 0) {
                const arma::Mat<double> t = u.head_cols(rank) * arma::diagmat(s.head(rank));
                const arma::Mat<double> loadings = v.head_cols(rank);
                // Least squares on the scores, turned back into coefficients of the slave columns.
                // Columns left out of inWindow keep coefficient 0.
                b.elem(inWindow) = loadings * arma::inv(t.t() * t) * t.t() * ym.col(j);
            }
        }
        ranks(j) = unsigned(rank);
        fm.col(j).head(b.n_elem) = b;
        // Makes the mean slave spectrum map to the master mean; with rank 0 the term is the master
        // mean itself.
        if (settings.background)
            abc(j) = meanMaster(j) - arma::dot(meanSlave.cols(start, end), b);
    }
    out.pFM = std::move(fm);
    out.pFabcV = std::move(abc);
    out.pLocalRankV = std::move(ranks);
    return Success;
}

arma::Mat<double> map(const PDSData& transfer, const arma::Mat<double>& slave)
{
    const arma::uword m = slave.n_cols;
    // The half width comes from the 2h + 1 stored rows, not from nwind.
    const arma::uword h = transfer.pFM.n_rows / 2;
    arma::Mat<double> out(slave.n_rows, m);
    for (arma::uword j = 0; j < m; ++j) {
        const arma::uword start = j > h ? j - h : 0;
        const arma::uword end = std::min(j + h, m - 1);
        out.col(j) = slave.cols(start, end) * transfer.pFM(arma::span(0, end - start), j) + transfer.pFabcV(j);
    }
    return out;
}

} // namespace PDS
} // namespace VLT
