/*
 * Computes the covariance and correlation of one OPLS score with every variable. X is centred and
 * scaled once, the regression or discriminant fit runs on that result, and the score of its last
 * stage is set against the same pretreated columns. The caller's record is replaced only after
 * everything succeeds; any failure resets it to defaults.
 */
#include "OPLSSPlot.h"

#include "OPLSDACVCurve.h"
#include "OPLSDAFit.h"
#include "OPLSFit.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

namespace VLT {
namespace PLS1 {

namespace {

// The orthogonal block shared by both fits.
template <typename Fit>
void copyOrthogonal(const Fit& f, OPLS1_S_PLOT& out)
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

// The number of orthogonal components the leave-one-out discriminant curve
// chooses, at least 2.
Result discriminantCount(const arma::mat& U, const arma::mat& Y, int ncomp, int& a)
{
    const arma::uword n = U.n_rows, p = U.n_cols;
    // The caller guarantees n >= 1, p >= 2 and ncomp > 0, so the unsigned subtractions cannot
    // wrap. With n = 20, p = 100 and ncomp = 30 the curve runs to 19 components.
    const int a0 = static_cast<int>(std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(ncomp)}));
    // The curve needs both classes after the codes are read as 1 / not 1.
    const arma::uword ones = arma::accu(Y.col(0) == 1.0);
    if (n < 3 || ones == 0 || ones == n)
        return Failed;
    OPLS1_LDA_CV cv;
    // Passing n gives every sample its own fold. U is already pretreated, hence no centring or
    // scaling here or in the fits below.
    if (oplsldacv(U, Y, cv, a0, static_cast<int>(n), CV_Y_Sorted, CDataPretreat::Center_None,
                  CDataPretreat::Scale_None) != Success)
        return Failed;
    // An optimum of 1 becomes 2, even where ncomp is 1.
    a = std::max(2, static_cast<int>(cv.optLV(0)));
    return Success;
}

// Chooses the component count and fits; t receives the score.
Result fitForPlot(const arma::mat& U, const arma::mat& Y, int ncomp, int discriminant, OPLS1_S_PLOT& out,
                  arma::vec& t)
{
    const arma::uword p = U.n_cols;
    const arma::rowvec weights = arma::ones<arma::rowvec>(p);
    if (discriminant == 0) {
        // A response of the regression has no classes to choose the count
        // by: the count asked for stands (the fit keeps it within its data).
        OPLS1_NoCV f;
        if (opls(U, Y, weights, arma::ones<arma::rowvec>(1), f, ncomp, CDataPretreat::Center_None,
                 CDataPretreat::Scale_None, PLS_NIPALS) != Success)
            return Failed;
        copyOrthogonal(f, out);
        // The last column is the stage with all orthogonal components removed: with 3 of them, the
        // fourth column.
        t = f.xScores.col(f.xScores.n_cols - 1);
    } else {
        int a = 0;
        if (discriminantCount(U, Y, ncomp, a) != Success)
            return Failed;
        OPLS1_LDA_NoCV f;
        if (oplslda(U, Y, weights, f, a, 0, CDataPretreat::Center_None, CDataPretreat::Scale_None, PLS_NIPALS)
            != Success)
            return Failed;
        copyOrthogonal(f, out);
        out.tpScores = f.tpScores;
        out.tpLoadings = f.tpLoadings;
        out.SR = f.SR;
        out.coef_lda_pc = f.coef_lda_pc;
        out.ldaSpare = f.ldaSpare;
        out.yreal = f.yreal;
        out.error = f.error;
        out.sensitivity = f.sensitivity;
        out.specificity = f.specificity;
        out.AUC = f.AUC;
        out.t_LDA_tpt = f.t_LDA_tpt;
        out.w_LDA_tpw = f.w_LDA_tpw;
        out.p_LDA_tpp = f.p_LDA_tpp;
        t = f.xScores.col(f.xScores.n_cols - 1);
    }
    return Success;
}

} // namespace

Result opls_s_plot(const arma::mat& X, const arma::mat& Y, OPLS1_S_PLOT& out, int ncomp, int discriminant,
                   CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n == 0 || p <= 1 || Y.n_rows != n || Y.n_cols != 1 || ncomp <= 0) {
        out = OPLS1_S_PLOT();
        return BadInput;
    }
    Result r = Failed;
    arma::vec t;
    arma::mat U;
    // Starting from the caller's record means members this call does not write, such as sPlotSpare
    // or the discriminant ones after a regression, keep their earlier contents.
    OPLS1_S_PLOT filled = out;
    try {
        arma::mat centre, factors;
        // Scaling works on the centred matrix in place, and the fit runs only if both steps
        // succeed; otherwise r stays Failed.
        if (CDataPretreat::Center(X, centerMethod, U, centre, 1) == Success
            && CDataPretreat::Scale(U, scaleMethod, U, factors, 1) == Success)
            r = fitForPlot(U, Y, ncomp, discriminant, filled, t);
    } catch (const std::bad_alloc&) {
        r = OutOfMemory;
    } catch (const std::exception&) {
        r = Failed;
    }
    if (r != Success) {
        out = OPLS1_S_PLOT();
        return r;
    }

    const double dof = static_cast<double>(n) - 1.0;
    const double sdT = std::sqrt(arma::var(t));
    const arma::vec sdX = arma::stddev(U, 0, 0).t();
    // No means are subtracted here, so this is a covariance when U was centred above. For t = (-1,
    // 0, 1) and a column (-2, 0, 2) the product 4 over 2 gives 2; with deviations 1 and 2 the
    // correlation is 1.
    filled.covScoreX = (U.t() * t) / dof;
    filled.corrScoreX = filled.covScoreX / (sdX * sdT);
    filled.stdScore = arma::vec(p, arma::fill::value(sdT));
    filled.stdX = sdX;
    out = std::move(filled);
    return Success;
}

} // namespace PLS1
} // namespace VLT
