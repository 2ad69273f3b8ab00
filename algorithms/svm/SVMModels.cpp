#include "SVMModels.h"

#include "SVMBridge.h"

#include <cmath>

namespace VLT {
namespace SVM {

namespace {

bool calibrationFits(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    return n > 0 && p > 1 && xWeights.n_elem == p && Y.n_rows == n && Y.n_cols == 1;
}

// A refused parameter set stays -2 and memory exhaustion -4; any other
// failure of the training is -1.
Result trainingResult(Result r)
{
    return (r == BadInput || r == OutOfMemory) ? r : Failed;
}

// New samples fit a model when they have its variable count and the model's
// pretreatment rows are complete.
template <typename Model>
bool newSamplesFit(const arma::mat& X, const Model& model)
{
    const arma::uword p = X.n_cols;
    return X.n_rows > 0 && p > 1 && model.xCent.n_cols == p && model.xCent.n_rows == 1
           && model.xScale.n_cols == p && model.xScale.n_rows == 1 && model.xWeights.n_elem == p;
}

template <typename Model>
arma::mat pretreatNew(const arma::mat& X, const Model& model)
{
    arma::mat Xp = X;
    Xp.each_row() %= arma::rowvec(model.xWeights.memptr(), X.n_cols);
    Xp.each_row() -= model.xCent;
    Xp.each_row() /= model.xScale;
    return Xp;
}

} // namespace

namespace detail {

void pretreat(const arma::mat& X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod center,
              CDataPretreat::ScaleMethod scale, arma::mat& Xp, arma::mat& centre, arma::mat& divisors)
{
    Xp = X;
    Xp.each_row() %= xWeights;
    CDataPretreat::Center(Xp, center, Xp, centre, 1);
    CDataPretreat::Scale(Xp, scale, Xp, divisors, 1);
}

Result calibrateSVC(const arma::mat& X, const arma::mat& Y, const svm_parameter& param,
                    const arma::rowvec& xWeights, CDataPretreat::CenterMethod center,
                    CDataPretreat::ScaleMethod scale, bool keepPretreatment, SVC_NoCV& out)
{
    arma::mat Xp, centre, divisors;
    pretreat(X, xWeights, center, scale, Xp, centre, divisors);
    const Result r = svmtrain(Xp, Y, param, out.LibSVM);
    if (r != Success)
        return trainingResult(r);
    if (svmpredict(Xp, out.LibSVM.model(), out.YPredicted) != Success)
        return Failed;
    out.ACC = arma::mat(1, 1, arma::fill::value(accuracyPercent(out.YPredicted, Y)));
    if (keepPretreatment) {
        out.CenterMethod = center;
        out.ScaleMethod = scale;
        out.xCent = std::move(centre);
        out.xScale = std::move(divisors);
        out.xWeights = xWeights;
        out.yCent = arma::mat(1, 1, arma::fill::value(arma::mean(Y.col(0))));
    }
    return Success;
}

Result calibrateSVR(const arma::mat& X, const arma::mat& Y, const svm_parameter& param,
                    const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                    CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                    bool keepPretreatment, SVR_NoCV& out)
{
    arma::mat Xp, centre, divisors;
    pretreat(X, xWeights, center, scale, Xp, centre, divisors);
    const arma::vec Yw = Y.col(0) * yWeights(0);
    const double ym = arma::mean(Yw);
    const arma::mat Yc = Yw - ym;
    const Result r = svmtrain(Xp, Yc, param, out.LibSVM);
    if (r != Success)
        return trainingResult(r);
    if (svmpredict(Xp, out.LibSVM.model(), out.YPredicted) != Success)
        return Failed;
    out.YPredictedError = Yc - out.YPredicted;
    out.YPredicted += ym;
    const double sse = arma::accu(arma::square(out.YPredictedError));
    out.R2Y = arma::mat(1, 1, arma::fill::value(1.0 - sse / arma::accu(arma::square(Yc))));
    out.xCent = std::move(centre);
    out.xScale = std::move(divisors);
    out.xWeights = xWeights;
    out.yWeights = yWeights;
    out.yCent = arma::mat(1, 1, arma::fill::value(ym));
    if (keepPretreatment) {
        out.CenterMethod = center;
        out.ScaleMethod = scale;
        out.RMSE_Calibration = arma::mat(1, 1, arma::fill::value(std::sqrt(sse / static_cast<double>(X.n_rows))));
    }
    return Success;
}

} // namespace detail

Result svc(const arma::mat& X, const arma::mat& Y, const svm_parameter& param, const arma::rowvec& xWeights,
           SVC_NoCV& out, CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale)
{
    out = SVC_NoCV();
    if (!calibrationFits(X, Y, xWeights))
        return BadInput;
    return detail::guarded([&] { return detail::calibrateSVC(X, Y, param, xWeights, center, scale, false, out); });
}

Result svr(const arma::mat& X, const arma::mat& Y, const svm_parameter& param, const arma::rowvec& xWeights,
           const arma::rowvec& yWeights, SVR_NoCV& out, CDataPretreat::CenterMethod center,
           CDataPretreat::ScaleMethod scale)
{
    out = SVR_NoCV();
    if (!calibrationFits(X, Y, xWeights) || yWeights.n_elem != 1)
        return BadInput;
    return detail::guarded(
        [&] { return detail::calibrateSVR(X, Y, param, xWeights, yWeights, center, scale, false, out); });
}

Result svc4new(const arma::mat& X, const arma::mat& Y, const SVC_Model& model, SVC_Validation& out)
{
    out = SVC_Validation();
    if (!newSamplesFit(X, model) || Y.n_rows != X.n_rows || Y.n_cols != 1 || model.yCent.n_cols != 1)
        return BadInput;
    return detail::guarded([&] {
        if (svmpredict(pretreatNew(X, model), model.LibSVM.model(), out.YPredicted) != Success)
            return Failed;
        out.ACC = arma::mat(1, 1, arma::fill::value(detail::accuracyPercent(out.YPredicted, Y)));
        return Success;
    });
}

Result svc4new(const arma::mat& X, const SVC_Model& model, SVC_Prediction& out)
{
    out = SVC_Prediction();
    if (!newSamplesFit(X, model))
        return BadInput;
    return detail::guarded([&] {
        return svmpredict(pretreatNew(X, model), model.LibSVM.model(), out.YPredicted) == Success ? Success
                                                                                                  : Failed;
    });
}

Result svr4new(const arma::mat& X, const arma::mat& Y, const SVR_Model& model, SVR_Validation& out)
{
    out = SVR_Validation();
    if (!newSamplesFit(X, model) || Y.n_rows != X.n_rows || Y.n_cols != 1 || model.yCent.n_elem != 1
        || model.yWeights.n_elem != 1)
        return BadInput;
    return detail::guarded([&] {
        if (svmpredict(pretreatNew(X, model), model.LibSVM.model(), out.YPredicted) != Success)
            return Failed;
        const double ym = model.yCent(0);
        const arma::mat Yc = Y * model.yWeights(0) - ym;
        out.YPredictedError = Yc - out.YPredicted;
        out.YPredicted += ym;
        const double sse = arma::accu(arma::square(out.YPredictedError));
        const double rmse = std::sqrt(sse / static_cast<double>(X.n_rows));
        const double r2 = 1.0 - sse / arma::accu(arma::square(Yc));
        out.RMSE = arma::mat(1, 1, arma::fill::value(rmse));
        out.R2Y = arma::mat(1, 1, arma::fill::value(r2));
        out.PredictionDiagnostics = arma::mat{{r2, rmse}};
        return Success;
    });
}

Result svr4new(const arma::mat& X, const SVR_Model& model, SVR_Prediction& out)
{
    out = SVR_Prediction();
    if (!newSamplesFit(X, model) || model.yCent.n_elem != 1)
        return BadInput;
    return detail::guarded([&] {
        if (svmpredict(pretreatNew(X, model), model.LibSVM.model(), out.YPredicted) != Success)
            return Failed;
        out.YPredicted += model.yCent(0);
        return Success;
    });
}

} // namespace SVM
} // namespace VLT
