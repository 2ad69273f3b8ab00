/*
 * Fits an orthogonal PLS model to pretreated X and derives from its predictive score the
 * covariance and correlation with every variable. opls_s_plot checks the input, centres and scales
 * X into U and hands U to fitForPlot, which runs the regression fit or, for class labels, first
 * has componentCount choose the number of components. Both branches fill the record through
 * copyOrthogonal. The result is built in a local record, so out stays in its default state unless
 * every step succeeds.
 */
#include "OPLS2SPlot.h"

#include "OPLS2DACVCurve.h"
#include "OPLS2DAFit.h"
#include "OPLS2Fit.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

namespace VLT {
namespace PLS2 {

namespace {

template<typename Fit>
void copyOrthogonal(const Fit& f, OPLS2_S_PLOT& out)
{
    out.CenterMethod = f.CenterMethod;
    out.ScaleMethod = f.ScaleMethod;
    out.Bortho = f.Bortho;
    out.Wortho = f.Wortho;
    out.WstarOrtho = f.WstarOrtho;
    out.Tortho = f.Tortho;
    out.Portho = f.Portho;
    out.Qortho = f.Qortho;
    out.R2Xortho = f.R2Xortho;
    out.R2Yortho = f.R2Yortho;
    out.A = f.A;
    out.Uortho = f.Uortho;
}

// Orthogonal component count for the plot: the curve's choice, at least 2.
Result componentCount(const arma::mat& U, const arma::mat& Y, int nMaxPC, int& c)
{
    const arma::uword n = U.n_rows, p = U.n_cols;
    const arma::uword ones = arma::accu(Y.col(0) == 1.0);
    c = 2;
    // One class (labels without the code 1): every sample is classed alike
    // at every count, so the curve would choose its first.
    if (ones == 0 || ones == n)
        return Success;
    // n = 1 has returned above and the caller ensures p > 1 and nMaxPC > 0, so the unsigned
    // subtractions cannot wrap and A is at least 1. With n = 10, p = 200 and nMaxPC = 15, A is 9.
    const int A = static_cast<int>(std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(nMaxPC)}));
    OPLS2_LDA_CV cv;
    if (oplsldacv(U, Y, cv, A, static_cast<int>(n), CV_Y_Sorted, CDataPretreat::Center_None,
                  CDataPretreat::Scale_None) != Success)
        return Failed;
    c = std::max(2, static_cast<int>(cv.optLV(0)));
    return Success;
}

Result fitForPlot(const arma::mat& U, const arma::mat& Y, int nMaxPC, int bDA, OPLS2_S_PLOT& out, arma::vec& t)
{
    const arma::rowvec weights = arma::ones<arma::rowvec>(U.n_cols);
    if (bDA == 0) {
        // A response of the regression has no classes to choose the count
        // by: the count asked for stands (the fit keeps it within its data).
        OPLS2_NoCV f;
        if (opls(U, Y, weights, arma::ones<arma::rowvec>(1), f, nMaxPC, CDataPretreat::Center_None,
                 CDataPretreat::Scale_None, PLS_NIPALS) != Success || f.xScores.n_cols == 0)
            return Failed;
        copyOrthogonal(f, out);
        // The last column is the score of the fit's last stage. The test above rules out an empty
        // score matrix, for which n_cols - 1 would wrap.
        t = f.xScores.col(f.xScores.n_cols - 1);
        return Success;
    }
    int c = 0;
    if (componentCount(U, Y, nMaxPC, c) != Success)
        return Failed;
    OPLS2_LDA_NoCV f;
    if (oplslda(U, Y, weights, f, c, 0, CDataPretreat::Center_None, CDataPretreat::Scale_None, PLS_NIPALS)
            != Success || f.xScores.n_cols == 0)
        return Failed;
    copyOrthogonal(f, out);
    out.tpScores = f.tpScores;
    out.tpLoadings = f.tpLoadings;
    out.coef_lda_pc = f.coef_lda_pc;
    out.yreal = f.yreal;
    out.error = f.error;
    out.sensitivity = f.sensitivity;
    out.specificity = f.specificity;
    out.AUC = f.AUC;
    out.t_LDA_tpt = f.t_LDA_tpt;
    out.w_LDA_tpw = f.w_LDA_tpw;
    out.p_LDA_tpp = f.p_LDA_tpp;
    t = f.xScores.col(f.xScores.n_cols - 1);
    return Success;
}

} // namespace

Result opls_s_plot(const arma::mat& X, const arma::mat& Y, OPLS2_S_PLOT& out, int nMaxPC, int bDA,
                   CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod)
{
    out = OPLS2_S_PLOT();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n == 0 || p <= 1 || Y.n_rows != n || Y.n_cols != 1 || nMaxPC <= 0)
        return BadInput;
    OPLS2_S_PLOT filled;
    arma::vec t;
    arma::mat U;
    Result r = Failed;
    try {
        arma::mat centre, factors;
        CDataPretreat::Center(X, centerMethod, U, centre, 1);
        CDataPretreat::Scale(U, scaleMethod, U, factors, 1);
        r = fitForPlot(U, Y, nMaxPC, bDA, filled, t);
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler has to come first for the two
        // results to stay distinct.
        r = OutOfMemory;
    } catch (const std::exception&) {
        r = Failed;
    }
    if (r != Success)
        return r;

    const double dof = static_cast<double>(n) - 1.0;
    // arma::var and arma::stddev (norm type 0) divide by n - 1, as dof does, so the divisors
    // cancel in the correlation. With t'u = 18, n = 10, sd(u) = 2.5 and sd(t) = 1, the covariance
    // is 2 and the correlation 0.8.
    const double sdT = std::sqrt(arma::var(t));
    const arma::vec sdX = arma::stddev(U, 0, 0).t();
    filled.covScoreX = (U.t() * t) / dof;
    filled.corrScoreX = filled.covScoreX / (sdX * sdT);
    filled.stdScore = arma::vec(p, arma::fill::value(sdT));
    filled.stdX = sdX;
    out = std::move(filled);
    return Success;
}

} // namespace PLS2
} // namespace VLT
