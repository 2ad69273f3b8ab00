// Cross-validated PLS1 (mean centring, 10 interleaved folds, 20 components):
// fold-by-fold fits beside the folds' models from one set of cross-products,
// on one thread and on all, at 10000 x 2000 and 100 x 20000, with the cost in
// products X'X and the peak memory. `--after-only` skips the fold-by-fold runs.
#include "../FoldBench.h"

#include "pls/PLS1CrossValidation.h"

int main(int argc, char** argv)
{
    return foldbench::table(argc, argv, "PLS1 cross-validation", [](const foldbench::Data& d) {
        VLT_VeltraneDLL_Control_Data control;
        VLT::PLS1::PLS1_Model model;
        const VLT::Result r = VLT::PLS1::pls(d.X, d.y, arma::ones<arma::rowvec>(d.X.n_cols), arma::ones<arma::rowvec>(1),
                                             model, 20, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, d.folds,
                                             VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                             VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
        return r == VLT::Success ? model.Q2Y(19) : -1.0;
    });
}
