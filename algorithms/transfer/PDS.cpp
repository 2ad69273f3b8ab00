#include "transfer/PDS.h"

#include <algorithm>

namespace VLT {
namespace PDS {

Result build(const arma::Mat<double>& master, const arma::Mat<double>& slave, const Settings& settings,
             PDSData& out)
{
    if (master.is_empty() || master.n_rows != slave.n_rows || master.n_cols != slave.n_cols)
        return BadInput;
    const arma::uword p = master.n_cols;
    const arma::uword h = arma::uword(std::max(settings.window, 0) / 2);
    const arma::uword maxPC = arma::uword(std::max(settings.maxPC, 0));

    arma::Mat<double> ym = master, ys = slave;
    arma::Row<double> meanMaster, meanSlave;
    if (settings.background) {
        meanMaster = arma::mean(master, 0);
        meanSlave = arma::mean(slave, 0);
        ym.each_row() -= meanMaster;
        ys.each_row() -= meanSlave;
    }

    arma::Mat<double> fm(2 * h + 1, p, arma::fill::zeros);
    arma::Col<double> abc(p, arma::fill::zeros);
    arma::Col<unsigned int> ranks(p, arma::fill::zeros);
    for (arma::uword j = 0; j < p; ++j) {
        const arma::uword start = j > h ? j - h : 0;
        const arma::uword end = std::min(j + h, p - 1);
        const arma::Mat<double> z = ys.cols(start, end);

        arma::Mat<double> u, v;
        arma::Col<double> s;
        if (!arma::svd(u, s, v, z, "dc"))
            return Failed;
        const arma::Col<double> ratios = s(0) > 0 ? arma::Col<double>(arma::square(s / s(0)))
                                                  : arma::Col<double>(s.n_elem, arma::fill::zeros);
        const arma::uword rank = std::min<arma::uword>(arma::accu(ratios > settings.tol), maxPC);
        ranks(j) = unsigned(rank);

        arma::Col<double> b(z.n_cols, arma::fill::zeros);
        if (rank > 0) {
            const arma::Mat<double> t = u.head_cols(rank) * arma::diagmat(s.head(rank));
            const arma::Mat<double> loadings = v.head_cols(rank);
            b = loadings * arma::inv(t.t() * t) * t.t() * ym.col(j);
        }
        fm.col(j).head(b.n_elem) = b;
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
