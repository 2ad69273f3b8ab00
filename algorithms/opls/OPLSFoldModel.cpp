#include "OPLSFoldModel.h"

#include "OPLSFit.h"

#include <cmath>
#include <utility>

namespace VLT {
namespace PLS1 {
namespace detail {

bool fitFold(const arma::mat& Xtr, const arma::vec& ytr, arma::uword A, const arma::rowvec& xWeights,
             CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod, FoldModel& fm)
{
    arma::mat X0;
    if (!pretreatX(Xtr, xWeights, centerMethod, scaleMethod, X0, fm.xCent, fm.xScale))
        return false;
    const arma::uword nTrain = Xtr.n_rows, p = Xtr.n_cols;
    const double dof = t2Dof(nTrain, p, centerMethod == CDataPretreat::Center_Mean);
    fm.yCent = arma::mean(ytr);
    fm.Wo.set_size(A, p);
    fm.Po.set_size(A, p);
    fm.stages.resize(A + 1);
    OrthogonalFilter filter(std::move(X0), ytr);
    if (!fitPredictive(filter.filtered(), ytr, dof, fm.stages[0]))
        return false;
    OrthogonalComponent c;
    for (arma::uword i = 0; i < A; ++i) {
        if (!filter.removeNext(c) || !fitPredictive(filter.filtered(), ytr, dof, fm.stages[i + 1]))
            return false;
        fm.Wo.row(i) = c.w.t();
        fm.Po.row(i) = c.p.t();
    }
    return true;
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
