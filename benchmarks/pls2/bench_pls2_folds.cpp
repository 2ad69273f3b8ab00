// Cross-validated PLS2 (five responses) and PLS2-DA (five classes), mean
// centring, 10 interleaved folds, 20 components: NIPALS on every fold's rows
// beside NIPALS on every fold's cross-products (wide data: on every fold's
// block of the samples' Gram matrix), on one thread and on all, at
// 10000 x 2000 and 100 x 20000. `--after-only` skips the fold-by-fold runs.
#include "../FoldBench.h"

#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DACrossValidation.h"

namespace {

arma::mat fiveResponses(const foldbench::Data& d)
{
    arma::arma_rng::set_seed(2);
    return arma::join_rows(d.y, d.X.cols(0, 3) + arma::randn(d.X.n_rows, 4));
}

arma::mat fiveClasses(const foldbench::Data& d)
{
    const arma::vec sorted = arma::sort(arma::vec(d.y));
    arma::mat labels(d.y.n_rows, 1);
    for (arma::uword i = 0; i < d.y.n_rows; ++i) {
        double c = 1.0;
        for (int q = 1; q < 5; ++q)
            if (d.y(i) >= sorted(sorted.n_elem * static_cast<arma::uword>(q) / 5))
                c = q + 1.0;
        labels(i) = c;
    }
    return labels;
}

} // namespace

int main(int argc, char** argv)
{
    namespace CP = VLT::CDataPretreat;
    int status = foldbench::table(argc, argv, "PLS2 (5 responses) cross-validation", [](const foldbench::Data& d) {
        VLT_VeltraneDLL_Control_Data control;
        VLT::PLS2::PLS2_Model model;
        const VLT::Result r = VLT::PLS2::pls(d.X, fiveResponses(d), arma::ones<arma::rowvec>(d.X.n_cols),
                                             arma::ones<arma::rowvec>(5), model, 20, VLT::CV_Systematic123123,
                                             VLT::CV_Y_Original, 10, 1, d.folds, CP::Center_Mean, CP::Scale_None,
                                             VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr);
        return r == VLT::Success ? model.Q2Y(19) : -1.0;
    });
    status |= foldbench::table(argc, argv, "PLS2-DA (5 classes) cross-validation", [](const foldbench::Data& d) {
        VLT_VeltraneDLL_Control_Data control;
        VLT::PLS2::PLS2_LDA model;
        const VLT::Result r = VLT::PLS2::plslda(d.X, fiveClasses(d), arma::ones<arma::rowvec>(d.X.n_cols), model,
                                                20, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, d.folds,
                                                CP::Center_Mean, CP::Scale_None, 0, VLT::PLS2::PLS_NIPALS, control,
                                                nullptr, nullptr);
        return r == VLT::Success ? model.Q2Y(19) : -1.0;
    });
    return status;
}
