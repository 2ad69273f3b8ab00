// Cross-validated OPLS, OPLS-DA (two classes) and the multi-response
// library's OPLS and OPLS-DA, mean centring, 10 interleaved folds, 20
// orthogonal components: every fold fitted on a copy of its rows beside every
// fold from the cross-products, on one thread and on all, at 10000 x 2000 and
// 100 x 20000. `--after-only` skips the fold-by-fold runs.
#include "../FoldBench.h"

#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSDACrossValidation.h"
#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2DACrossValidation.h"

namespace {

namespace CP = VLT::CDataPretreat;

// Splits the samples at the median of the first response: the comparison gives 1 where y lies
// strictly above it and 0 elsewhere, and conv_to turns these integers into the doubles the fits
// take. A value equal to the median gets code 0, so responses 1, 2, 3, 4, 5 become 0, 0, 0, 1, 1.
arma::mat twoClasses(const foldbench::Data& d)
{
    return arma::conv_to<arma::mat>::from(d.y > arma::median(d.y.col(0)));
}

// Unit weights: one entry a column of X, or a single entry for the one response, so that no
// variable counts more than another.
arma::rowvec ones(arma::uword n) { return arma::ones<arma::rowvec>(n); }

} // namespace

int main(int argc, char** argv)
{
    // The lambda hands back the last entry of Q2Y as the figure of the run, or -1.0 when the fit
    // fails. Its model is local, so nothing carries over from one call to the next.
    int status = foldbench::table(argc, argv, "OPLS cross-validation", [](const foldbench::Data& d) {
        VLT_VeltraneDLL_Control_Data control;
        VLT::PLS1::OPLS1_Model model;
        const VLT::Result r = VLT::PLS1::opls(d.X, d.y, ones(d.X.n_cols), ones(1), model, 20, VLT::CV_Systematic123123,
                                              VLT::CV_Y_Original, 10, 1, d.folds, CP::Center_Mean, CP::Scale_None,
                                              VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
        return r == VLT::Success ? model.Q2Y(model.Q2Y.n_elem - 1) : -1.0;
    });
    // The results are joined with a bitwise or: one non-zero table makes the exit status non-zero,
    // and the later tables still run.
    status |= foldbench::table(argc, argv, "OPLS-DA (two classes) cross-validation", [](const foldbench::Data& d) {
        VLT_VeltraneDLL_Control_Data control;
        VLT::PLS1::OPLS1_LDA model;
        const VLT::Result r = VLT::PLS1::oplslda(d.X, twoClasses(d), ones(d.X.n_cols), model, 20, 0,
                                                 VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, d.folds,
                                                 CP::Center_Mean, CP::Scale_None, VLT::PLS1::PLS_NIPALS, control,
                                                 nullptr, nullptr);
        return r == VLT::Success ? model.Q2Y(model.Q2Y.n_elem - 1) : -1.0;
    });
    // The multi-response library gets the same single response and the same settings as the OPLS
    // table above, which leaves the library as the difference between the two.
    status |= foldbench::table(argc, argv, "OPLS2 cross-validation", [](const foldbench::Data& d) {
        VLT_VeltraneDLL_Control_Data control;
        VLT::PLS2::OPLS2_Model model;
        const VLT::Result r = VLT::PLS2::opls(d.X, d.y, ones(d.X.n_cols), ones(1), model, 20, VLT::CV_Systematic123123,
                                              VLT::CV_Y_Original, 10, 1, d.folds, CP::Center_Mean, CP::Scale_None,
                                              VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr);
        return r == VLT::Success ? model.Q2Y(model.Q2Y.n_elem - 1) : -1.0;
    });
    status |= foldbench::table(argc, argv, "OPLS2-DA (two classes) cross-validation", [](const foldbench::Data& d) {
        VLT_VeltraneDLL_Control_Data control;
        VLT::PLS2::OPLS2_LDA model;
        const VLT::Result r = VLT::PLS2::oplslda(d.X, twoClasses(d), ones(d.X.n_cols), model, 20, 0,
                                                 VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, d.folds,
                                                 CP::Center_Mean, CP::Scale_None, VLT::PLS2::PLS_NIPALS, control,
                                                 nullptr, nullptr);
        return r == VLT::Success ? model.Q2Y(model.Q2Y.n_elem - 1) : -1.0;
    });
    return status;
}
