// Cross-validated PCR (SVD, mean centring, 10 interleaved folds, 20
// components): fold-by-fold decompositions beside the folds' models from one
// set of cross-products, on one thread and on all, at 10000 x 2000 and
// 100 x 20000. `--after-only` skips the fold-by-fold runs.
#include "../FoldBench.h"

#include "pcr/PCRCrossValidation.h"

int main(int argc, char** argv)
{
    return foldbench::table(argc, argv, "PCR cross-validation", [](const foldbench::Data& d) {
        VLT_VeltraneDLL_Control_Data control;
        VLT::PCR1::PCR1_Model model;
        const VLT::Result r = VLT::PCR1::pcr(d.X, d.y, arma::ones<arma::rowvec>(d.X.n_cols), arma::ones<arma::rowvec>(1),
                                             model, 20, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, d.folds,
                                             VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                             VLT::PCR1::PCR_SVD, control, nullptr, nullptr);
        return r == VLT::Success ? model.RMSE_Validation(19) : -1.0;
    });
}
