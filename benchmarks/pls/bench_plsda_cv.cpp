// Cross-validated two-class PLS-DA (mean centring, 10 interleaved folds, 20
// components): fold-by-fold fits beside the folds' models from one set of
// cross-products, on one thread and on all, at 10000 x 2000 and 100 x 20000.
// `--after-only` skips the fold-by-fold runs.
#include "../FoldBench.h"

#include "pls/PLSDAFit.h"

int main(int argc, char** argv)
{
    return foldbench::table(argc, argv, "PLS-DA (two classes) cross-validation", [](const foldbench::Data& d) {
        VLT_VeltraneDLL_Control_Data control;
        VLT::PLS1::PLS1_LDA model;
        const arma::mat codes = arma::sign(d.y - arma::median(arma::vec(d.y)) + 1e-12);
        const VLT::Result r = VLT::PLS1::plslda(d.X, codes, arma::ones<arma::rowvec>(d.X.n_cols), model, 20,
                                                VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, d.folds,
                                                VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, 0,
                                                VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
        return r == VLT::Success ? model.Q2Y(19) : -1.0;
    });
}
