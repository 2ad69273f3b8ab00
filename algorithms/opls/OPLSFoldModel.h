#pragma once
// Internal: the lean model of one cross-validation fold of single-response
// OPLS (the filter and one predictive component per stage, fitted on the
// training samples), shared by the OPLS and OPLS-DA cross-validations.

#include "OPLSFilter.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <cmath>
#include <vector>

namespace VLT {
namespace PLS1 {
namespace detail {

// The fold model: filter and one predictive component per stage, from the
// training samples; false when any of the A + 1 stages cannot be formed.
struct FoldModel
{
    arma::mat xCent, xScale;
    double yCent = 0.0;
    arma::mat Wo, Po;                    // A x p
    std::vector<PredictiveComponent> stages;
};

// Fits the fold model on the training rows Xtr and the weighted response ytr
// with the caller's weights and pretreatment.
bool fitFold(const arma::mat& Xtr, const arma::vec& ytr, arma::uword A, const arma::rowvec& xWeights,
             CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod, FoldModel& fm);

// Cross-products of the weighted X and y shifted by their overall means, from
// which every fold model of a mean-centred, unscaled fit follows in the space
// of the variables: the filter and the stage components need only X'X and
// X'y of the fold's centred training samples, and removing a component
// changes them by rank-one terms, applied to vectors without forming them. The shift keeps the fold centring from
// cancelling large means.
class FoldKernel
{
public:
    FoldKernel(const arma::mat& X, const arma::vec& yw, const arma::rowvec& xWeights);

    bool fit(const arma::uvec& test, arma::uword A, FoldModel& fm) const
    {
        const arma::mat Xte = m_Xs.rows(test);
        const arma::vec yte = m_ys.elem(test);
        const double nTrain = static_cast<double>(m_Xs.n_rows - test.n_elem);
        const arma::rowvec mu = (m_colSum - arma::sum(Xte, 0)) / nTrain;
        const double ybar = (m_ySum - arma::accu(yte)) / nTrain;
        fm.xCent = m_mean + mu;
        fm.xScale.ones(1, m_Xs.n_cols);
        fm.yCent = m_yMean + ybar;
        const double dof = t2Dof(static_cast<arma::uword>(nTrain), m_Xs.n_cols, true);
        fm.Wo.set_size(A, m_Xs.n_cols);
        fm.Po.set_size(A, m_Xs.n_cols);
        fm.stages.resize(A + 1);
        // The fold's centred X'X, less the components removed so far, times
        // v: formed from the products of all samples without a p x p matrix
        // of its own, since removing a component changes it by toto p p'.
        arma::vec toto(A);
        auto removeComponents = [&](arma::vec& r, const arma::vec& v, arma::uword removed) {
            if (removed > 0) {
                const auto Po = fm.Po.head_rows(removed);
                r -= Po.t() * (toto.head(removed) % (Po * v));
            }
        };
        auto times = [&](const arma::vec& v, arma::uword removed) {
            arma::vec r = m_XtX * v - Xte.t() * (Xte * v) - (nTrain * arma::dot(mu, v)) * mu.t();
            removeComponents(r, v, removed);
            return r;
        };
        arma::vec c = m_Xty - Xte.t() * yte - nTrain * ybar * mu.t();
        // One-component PLS of the centred y on the filtered training X.
        auto predictive = [&](arma::uword removed, PredictiveComponent& pc) {
            const double norm = arma::norm(c, 2);
            if (!(norm > 0.0))
                return false;
            const arma::vec w = c / norm;
            const arma::vec Cw = times(w, removed);
            const double tt = arma::dot(w, Cw);
            if (!(tt > 0.0))
                return false;
            pc.p = Cw.t() / tt;
            pc.q = arma::dot(w, c) / tt;
            pc.wstar = w.t() / arma::dot(pc.p, w);
            pc.yCent = fm.yCent;
            // Centred scores: their variance is t't / (n - 1).
            pc.scale = std::sqrt(tt / (nTrain - 1.0) * dof);
            return pc.scale > 0.0;
        };
        // The predictive weight of the filter, up to a scale that changes nothing.
        const arma::vec w = c;
        const double ww = arma::dot(w, w);
        if (!predictive(0, fm.stages[0]) || !(ww > 0.0))
            return false;
        // w stays fixed, so its product with the fold's X'X is taken once and
        // each stage only takes off the components removed so far.
        const arma::vec Cw0 = times(w, 0);
        for (arma::uword i = 0; i < A; ++i) {
            arma::vec Cw = Cw0;
            removeComponents(Cw, w, i);
            const double tt = arma::dot(w, Cw);
            if (!(tt > 0.0))
                return false;
            const arma::vec pl = Cw / tt;
            arma::vec wo = pl - (arma::dot(w, pl) / ww) * w;
            const double norm = arma::norm(wo, 2);
            if (!(norm > 0.0) || !std::isfinite(norm))
                return false;
            wo /= norm;
            const arma::vec Cwo = times(wo, i);
            const double tot = arma::dot(wo, Cwo);
            if (!(tot > 0.0))
                return false;
            const arma::vec po = Cwo / tot;
            c -= arma::dot(c, wo) * po;
            fm.Wo.row(i) = wo.t();
            fm.Po.row(i) = po.t();
            toto(i) = tot;
            if (!predictive(i + 1, fm.stages[i + 1]))
                return false;
        }
        return true;
    }

    // The weighted X centred on all samples, that centre and its X'X.
    const arma::mat& centred() const { return m_Xs; }
    const arma::rowvec& centre() const { return m_mean; }
    const arma::mat& gram() const { return m_XtX; }

private:
    arma::rowvec m_mean;
    double m_yMean;
    arma::mat m_Xs;
    arma::vec m_ys;
    arma::mat m_XtX;
    arma::vec m_Xty;
    arma::rowvec m_colSum;
    double m_ySum = 0.0;
};
} // namespace detail
} // namespace PLS1
} // namespace VLT
