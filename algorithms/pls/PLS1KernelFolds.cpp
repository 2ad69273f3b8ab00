#include "PLS1KernelFolds.h"

#include <stdexcept>
#include <string>

namespace VLT {
namespace PLS1 {
namespace detail {

namespace {

double nonZero(double v, const char* what)
{
    if (v == 0.0)
        throw std::runtime_error(std::string("PLS: ") + what + " is zero, matrix is singular");
    return v;
}

} // namespace

Result kernelPLS1(const VLT::detail::FoldCrossProducts& folds, const arma::vec& y, arma::uword A,
                  const std::atomic<bool>& stop, std::vector<KernelModel>& models)
{
    const arma::uword K = folds.subsets(), p = folds.variables();
    arma::rowvec centres, squares;
    arma::mat s;   // p x K  X'y of every subset, deflated component by component
    arma::mat yr;  // n x K  y residual of every subset on its samples, zero elsewhere
    folds.responseProducts(y, centres, squares, s, yr);
    models.assign(K, KernelModel());
    for (arma::uword k = 0; k < K; ++k) {
        KernelModel& m = models[k];
        nonZero(squares(k), "u'u");
        m.xCent = folds.centre(k);
        m.xScale = folds.scale(k);
        m.yCent = centres(k);
        m.nTrain = folds.trainingCount(k);
        m.ySquares = squares(k);
        m.W.set_size(p, A); m.Wstar.set_size(p, A); m.P.set_size(p, A);
        m.q.set_size(A); m.scoreSquares.set_size(A); m.scoreSums.set_size(A);
    }

    arma::mat R(p, K);
    for (arma::uword a = 0; a < A; ++a) {
        if (stop.load())
            return Stopped;
        for (arma::uword k = 0; k < K; ++k) {
            KernelModel& m = models[k];
            const arma::vec w = s.col(k) / arma::norm(s.col(k), 2);
            arma::vec r = w;
            // r = w minus its share along the earlier loadings, so that X r is
            // the score of the deflated X.
            if (a > 0)
                r -= m.Wstar.cols(0, a - 1) * (m.P.cols(0, a - 1).t() * w);
            m.W.col(a) = w;
            m.Wstar.col(a) = r;
            R.col(k) = r;
        }
        arma::mat T;
        const arma::mat U = folds.covarianceTimes(R, T);
        for (arma::uword k = 0; k < K; ++k) {
            KernelModel& m = models[k];
            // t't and the y loading from the scores and the explicit y
            // residual: once y is nearly fitted, the residual is small
            // and so is q, where the deflated X'y alone would leave q
            // at the rounding of the first X'y.
            const double tt = nonZero(arma::dot(T.col(k), T.col(k)), "t't");
            const double q = arma::dot(yr.col(k), T.col(k)) / tt;
            nonZero(q * q, "q'q");
            m.P.col(a) = U.col(k) / tt;
            m.q(a) = q;
            m.scoreSquares(a) = tt;
            m.scoreSums(a) = arma::accu(T.col(k));
            yr.col(k) -= q * T.col(k);
            s.col(k) -= U.col(k) * q;
        }
    }
    return Success;
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
