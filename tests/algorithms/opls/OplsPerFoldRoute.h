#pragma once
// The per-fold route the fast OPLS cross-validations are checked against:
// OPLS without cross-validation on each fold's own training rows (X filtered
// component by component, each stage refitted by NIPALS), its left-out rows
// pretreated on those rows and predicted at every stage, as a fold model
// predicts them.

#include "OplsTestData.h"

#include "opls/OPLSFit.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <algorithm>
#include <limits>
#include <vector>

namespace oplstest {

struct PerFold
{
    bool ok = true;             // false where a fold's fit fails
    arma::uword components = 0; // those every fold's fit and the fit on all samples reach, at most A
    arma::mat pred;             // n x (components + 1)  left-out predictions, column k with k orthogonal components
    arma::mat tol;              // n x (components + 1)  what the fast routes may differ by (first stages only)
};

class PerFoldRoute
{
public:
    // X raw, y the response (or the class codes), fold k the samples with the
    // k-th smallest label; the first `compared` + 1 stages get a tolerance.
    // Each fold is fitted once with the most components, Amax: a filter's
    // first A components and stages do not depend on how many follow. A
    // filter may end before Amax, where its next component is not defined;
    // the run then keeps the components every fit reached.
    PerFoldRoute(const arma::mat& X, const arma::vec& y, const arma::Col<unsigned int>& index,
                 VLT::CDataPretreat::ScaleMethod scale, arma::uword Amax, arma::uword compared)
    {
        const arma::uword n = X.n_rows, p = X.n_cols;
        const double eps = std::numeric_limits<double>::epsilon();
        m_reached = Amax;
        m_pred.zeros(n, Amax + 1);
        m_tol.zeros(n, Amax + 1);
        // The filter rather than its cross-product form: the plain route.
        ResidualSwitch plain(gCalculate_x_residual, true);
        const arma::rowvec w = arma::ones<arma::rowvec>(p);
        VLT::PLS1::OPLS1_NoCV all;
        if (VLT::PLS1::opls(X, arma::mat(y), w, arma::rowvec{1.0}, all, static_cast<int>(Amax),
                            VLT::CDataPretreat::Center_Mean, scale, VLT::PLS1::PLS_NIPALS)
            != VLT::Success) {
            m_failed = true;
            return;
        }
        m_reached = std::min(m_reached, static_cast<arma::uword>(all.A(0)));
        const arma::Col<unsigned int> labels = arma::unique(index);
        for (arma::uword f = 0; f < labels.n_elem; ++f) {
            const arma::uvec train = arma::find(index != labels(f)), test = arma::find(index == labels(f));
            VLT::PLS1::OPLS1_NoCV r;
            // A stage that cannot be fitted ends the record there.
            if (VLT::PLS1::opls(X.rows(train), arma::mat(y.elem(train)), w, arma::rowvec{1.0}, r,
                                static_cast<int>(Amax), VLT::CDataPretreat::Center_Mean, scale,
                                VLT::PLS1::PLS_NIPALS)
                != VLT::Success) {
                m_failed = true;
                return;
            }
            const arma::uword A = static_cast<arma::uword>(r.A(0));
            m_reached = std::min(m_reached, A);
            arma::mat Xt = X.rows(test);
            Xt.each_row() -= r.xCent;
            Xt.each_row() /= r.xScale;
            const double xMax = arma::max(arma::sqrt(arma::sum(arma::square(Xt), 1)));
            // The fold's weights carry the filter's rounding (filterRounding,
            // the bound of the fold-model tests); a prediction t q inherits it
            // on the scale |x| |w*| |q| of its terms.
            arma::mat Xp = X.rows(train);
            Xp.each_row() -= arma::mean(Xp, 0);
            Xp.each_row() /= r.xScale;
            const arma::vec ytr = y.elem(train);
            const arma::uword m = std::min(A, compared);
            const arma::vec d = filterRounding(Xp, ytr - arma::mean(ytr), m + 1);
            for (arma::uword k = 0; k <= A; ++k) {
                if (k > 0) {
                    const arma::rowvec wo = r.Wortho.row(k - 1);
                    const arma::vec t = Xt * wo.t() / arma::dot(wo, wo);
                    Xt -= t * r.Portho.row(k - 1);
                }
                const double q = r.yLoadings(k);
                m_pred.submat(test, arma::uvec{k}) = r.yCent(0) + Xt * r.Wstar.row(k).t() * q;
                if (k <= m)
                    m_tol.submat(test, arma::uvec{k}).fill(8.0 * std::max(d(k), 16.0 * static_cast<double>(p) * eps)
                                                           * xMax * arma::norm(r.Wstar.row(k)) * std::abs(q));
            }
        }
    }

    // The route with A <= Amax components asked for.
    PerFold at(arma::uword A) const
    {
        PerFold out;
        out.ok = !m_failed;
        if (out.ok) {
            out.components = std::min(A, m_reached);
            out.pred = m_pred.head_cols(out.components + 1);
            out.tol = m_tol.head_cols(out.components + 1);
        }
        return out;
    }

private:
    bool m_failed = false;
    arma::uword m_reached = 0;   // components every fold and the fit on all samples reached
    arma::mat m_pred, m_tol;
};

} // namespace oplstest
