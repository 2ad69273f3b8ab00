// Cross-validated PCA (SVD, mean centring, 10 interleaved folds, 20
// components): fold-by-fold decompositions beside the folds' models from one
// set of cross-products, on one thread and on all, at 10000 x 2000 and
// 100 x 20000. `--after-only` skips the fold-by-fold runs.
#include "../FoldBench.h"

#include "pca/PCACrossValidation.h"

int main(int argc, char** argv)
{
    return foldbench::table(argc, argv, "PCA cross-validation", [](const foldbench::Data& d) {
        VLT_VeltraneDLL_Control_Data control;
        VLT::PCA::PCA_Model model;
        const VLT::Result r = VLT::PCA::pca(d.X, arma::ones<arma::rowvec>(d.X.n_cols), VLT::PCA::PCA_SVD, 20, model,
                                            VLT::CV_Systematic123123, 10, 1, d.folds, VLT::CDataPretreat::Center_Mean,
                                            VLT::CDataPretreat::Scale_None, true, control, nullptr, nullptr);
        return r == VLT::Success ? model.explained_X_TotalVarianceValidation(20) : -1.0;
    });
}
