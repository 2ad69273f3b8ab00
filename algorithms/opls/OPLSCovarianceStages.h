#pragma once
// Internal: the OPLS filter and its one-component stage models of a tall,
// mean-centred X, computed from the cross-products X'X and X'y. Every
// direction follows from p x p products; the scores come from one product
// with X and the residual statistics of all stages from one more pass over
// it, so X is neither copied nor deflated stage by stage. Without residual
// matrices this gives the same record as filtering X and refitting each
// stage, to rounding.

#include "OPLSFilter.h"
#include "core/Progress.h"
#include "pls/PLS1NoCV.h"
#include "pls/PLSTypes.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {
namespace detail {

// Sums of squares per variable (rows) and per sample (columns) of X_k and of
// X_k - t_k p_k' for the stages k = 0..S-1 of a filter, in rows and columns
// 2k and 2k + 1; X_k is X less the orthogonal components 0..k-1 (scores To,
// loadings Po), t_k and p_k are column k of Ts and Ps. One pass over X,
// which is not modified. check (may be empty) is called before every block
// of columns; once it says stop the sums are incomplete.
void stageResiduals(const arma::mat& X, const arma::mat& To, const arma::mat& Po, const arma::mat& Ts,
                    const arma::mat& Ps, bool parallel, arma::mat& variable, arma::mat& sample,
                    const CheckPoint& check = CheckPoint());

class CovarianceStages
{
public:
    // X0: the weighted, mean-centred X (n x p); y: the weighted response;
    // gram: X0'X0. Prepares up to A orthogonal components and A + 1 stages,
    // stopping where the filter or a stage fit first fails. With control, a
    // stop seen between components or passes over X leaves the object
    // stopped() and unusable (a pause holds there).
    CovarianceStages(const arma::mat& X0, const arma::vec& y, const arma::mat& gram, arma::uword A,
                     bool meanCentred, PLS_Algorithm algorithm,
                     const VLT_VeltraneDLL_Control_Data* control = nullptr);
    bool stopped() const { return m_stopped; }
    // Filter steps and stage fits defined. Differences of cross-products
    // may stop short where filtering X goes on: a caller wanting A
    // components then filters X instead.
    arma::uword components() const { return m_components; }
    arma::uword stages() const { return m_stages; }

    // Stage predictions and fit summaries in the units of yCaller, the
    // response before its weight (y = yCaller * weight); by default in y's.
    void callerUnits(const arma::vec& yCaller, double weight);

    // Component i of the filter; false when it is not defined.
    bool component(arma::uword i, OrthogonalComponent& c) const;
    // The one-component PLS model of stage k (k components removed), as the
    // fit of the filtered X would give it; false when that fit fails.
    bool stage(arma::uword k, PLS1_NoCV& out) const;

private:
    void directions(const arma::mat& gram, const arma::vec& c0, arma::uword A,
                    const VLT_VeltraneDLL_Control_Data* control);
    void scores(const arma::mat& X0, const CheckPoint& check);
    void residualPass(const arma::mat& X0, const VLT_VeltraneDLL_Control_Data* control);

    arma::uword m_n, m_p;
    bool m_meanCentred;
    PLS_Algorithm m_algorithm;
    arma::vec m_y, m_yp, m_yCaller;
    double m_yCent = 0.0, m_yWeight = 1.0;
    arma::uword m_components = 0;   // filter steps defined
    arma::uword m_stages = 0;       // stage fits defined
    bool m_stopped = false;
    // Orthogonal components: weight, loading, score, y-score scale, y loading.
    arma::mat m_Wo, m_Po, m_To;
    arma::vec m_cy;
    // Stage components: weight, X'X w, score, loading X't / t't.
    arma::mat m_Ws, m_CWs, m_Ts, m_Ps;
    // Per stage: mean squares per variable and per sample of X_k (row/col
    // 2k) and of X_k - t p' (2k + 1).
    arma::mat m_variable, m_sample;
};

} // namespace detail
} // namespace PLS1
} // namespace VLT
