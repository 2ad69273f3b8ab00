/*
 * Leaves out one fold of samples at a time, trains on the others and gathers the held-out
 * predictions in one vector, from which accuracy (SVC) or RMSECV and Q2 (SVR) are computed. svcCV
 * and svrCV check the input, weight the columns of X once and hand a fold routine to the shared
 * fold loop. svc and svr run one of them first, then the calibration on all samples, and join both
 * results in one model record. The folds share read-only inputs and write disjoint rows of the
 * prediction vector. Exceptions of the numerical part become result codes through guarded.
 */
#include "SVMCrossValidation.h"

#include "SVMBridge.h"
#include "SVMModels.h"
#include "core/VeltraneDllLanguage.h"
#include "pls2/PLS2FoldLoop.h"

#include <cmath>
#include <limits>
#include <new>

namespace VLT {
namespace SVM {

namespace detail {

// Centre and divisors come from the training rows alone, so the left-out rows have no influence on
// the model that is tested on them. If a column has training values 1 and 3 and is centred on
// their mean 2, a left-out 5 becomes 3 before the division.
bool pretreatFold(const arma::mat& X, const arma::uvec& train, const arma::uvec& test,
                  CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale, arma::mat& Xtr,
                  arma::mat& Xte)
{
    Xtr = X.rows(train);
    Xte = X.rows(test);
    arma::mat centre, divisors;
    CDataPretreat::Center(Xtr, center, Xtr, centre, 1);
    CDataPretreat::Scale(Xtr, scale, Xtr, divisors, 1);
    // each_row needs exactly one value per column and Armadillo throws on any other width; here
    // that case becomes a plain false.
    if (centre.n_cols != X.n_cols || divisors.n_cols != X.n_cols)
        return false;
    // Same order as for the training rows: the divisors apply to centred values, so dividing first
    // would put the left-out rows on another scale.
    Xte.each_row() -= centre;
    Xte.each_row() /= divisors;
    return true;
}

} // namespace detail

namespace {

bool inputsFit(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    return n > 0 && p > 1 && xWeights.n_elem == p && Y.n_rows == n && Y.n_cols == 1;
}

// Predictions of every sample by the model of the fold that left it out.
// Samples start as NaN. 0, -3, -4 or -1 (any fold failed).
Result foldPredictions(const arma::mat& Xw, const arma::vec& response, bool centreResponse,
                       const svm_parameter& param, const arma::Col<unsigned int>& cvIndex,
                       CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                       const std::string& title, const VLT_VeltraneDLL_Control_Data& control,
                       ProgressCallback callback, void* user, arma::vec& pred)
{
    // unique sorts the distinct labels, so fold k is the k-th smallest one: labels 7, 2, 7, 5 give
    // K = 3, and fold 0 leaves out the sample labelled 2.
    const arma::Col<unsigned int> labels = arma::unique(cvIndex);
    const arma::uword K = labels.n_elem;
    pred.set_size(Xw.n_rows);
    pred.fill(std::numeric_limits<double>::quiet_NaN());

    auto fold = [&](arma::uword k) -> Result {
        const arma::uvec test = arma::find(cvIndex == labels(k));
        const arma::uvec train = arma::find(cvIndex != labels(k));
        arma::mat Xtr, Xte;
        if (!detail::pretreatFold(Xw, train, test, center, scale, Xtr, Xte))
            return Failed;
        arma::vec ytr = response.elem(train);
        // SVR trains on responses minus the mean of the training rows, and the same mean is added
        // back to the predictions below. For SVC ym is 0, so the labels stay as they are.
        const double ym = centreResponse ? arma::mean(ytr) : 0.0;
        ytr -= ym;

        LibSvmStore store;
        const Result r = svmtrain(Xtr, ytr, param, store, &control);
        // Thrown rather than returned, so that a shortage reported by svmtrain reaches the fold
        // loop in the same form as one raised by the matrix allocations in this lambda.
        if (r == OutOfMemory)
            throw std::bad_alloc();
        if (r == Stopped)
            return Stopped;
        if (r != Success)
            return Failed;
        if (control.stop.load())
            return Stopped;
        arma::mat yp;
        if (svmpredict(Xte, store.model(), yp) != Success)
            return Failed;
        if (control.stop.load())
            return Stopped;
        // Folds partition the samples: each writes only its own rows.
        pred.elem(test) = yp + ym;
        return Success;
    };
    return PLS2::detail::runFolds(K, K, title, control, callback, user, fold, [](arma::uword) {});
}

// Checks shared by both cross-validations; the parameter set is checked once
// on all responses so that a refusal is -2 rather than a failed fold.
Result cvInputs(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                const arma::Col<unsigned int>& cvIndex, const svm_parameter& param, const arma::vec& response)
{
    // Positions found in cvIndex are used as row numbers of X, hence one label per row.
    if (!inputsFit(X, Y, xWeights) || cvIndex.n_elem != X.n_rows)
        return BadInput;
    // With a single label the only fold would leave out every sample and have nothing to train on.
    if (arma::Col<unsigned int>(arma::unique(cvIndex)).n_elem < 2)
        return BadInput;
    return detail::checkParameter(param, response);
}

} // namespace

Result svcCV(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const svm_parameter& param,
             SVC_CV& out, CV_Type, CV_Y_Order, int, int, const arma::Col<unsigned int>& cvIndex,
             CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
             const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    out = SVC_CV();
    // The width of Y is tested first because the call forms Y.col(0), which needs a column to
    // exist; the || skips it otherwise. Any refusal from cvInputs is passed on as BadInput.
    if (Y.n_cols != 1 || cvInputs(X, Y, xWeights, cvIndex, param, Y.col(0)) != Success)
        return BadInput;
    return detail::guarded([&] {
        arma::mat Xw = X;
        Xw.each_row() %= xWeights;
        const std::string title = VeltraneDllLanguage::Instance()->getString("SVC-CV");
        arma::vec pred;
        const Result r = foldPredictions(Xw, Y.col(0), false, param, cvIndex, center, scale, title, control,
                                         callback, user, pred);
        if (r != Success)
            return r;
        out.AccuracyCV = detail::accuracyPercent(pred, Y);
        out.YPredictedCV = std::move(pred);
        return Success;
    });
}

Result svrCV(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
             const svm_parameter& param, SVR_CV& out, CV_Type, CV_Y_Order, int, int,
             const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod center,
             CDataPretreat::ScaleMethod scale, const VLT_VeltraneDLL_Control_Data& control,
             ProgressCallback callback, void* user)
{
    out = SVR_CV();
    if (Y.n_cols != 1 || yWeights.n_elem != 1)
        return BadInput;
    // The weight is applied before anything else, so predictions, errors and RMSECV are all in
    // weighted units: a response of 4 with weight 0.5 enters as 2.
    const arma::vec Yw = Y.col(0) * yWeights(0);
    if (cvInputs(X, Y, xWeights, cvIndex, param, Yw) != Success)
        return BadInput;
    return detail::guarded([&] {
        arma::mat Xw = X;
        Xw.each_row() %= xWeights;
        const std::string title = VeltraneDllLanguage::Instance()->getString("SVR-CV");
        arma::vec pred;
        const Result r = foldPredictions(Xw, Yw, true, param, cvIndex, center, scale, title, control, callback,
                                         user, pred);
        if (r != Success)
            return r;
        const arma::vec e = pred - Yw;
        // Press is divided by the number of samples for RMSECV, and by the squares about the
        // overall mean, not the fold means, for Q2. Responses 1, 2, 3 all predicted as 2 give
        // press 2, RMSECV 0.816 and Q2 0.
        const double press = arma::accu(arma::square(e));
        out.RMSECV = std::sqrt(press / static_cast<double>(Yw.n_elem));
        out.Q2 = 1.0 - press / arma::accu(arma::square(Yw - arma::mean(Yw)));
        // The stored error is observed minus predicted, the opposite sign of e.
        out.YPredictedErrorCV = -e;
        out.YPredictedCV = std::move(pred);
        return Success;
    });
}

Result svc(const arma::mat& X, const arma::mat& Y, const svm_parameter& param, const arma::rowvec& xWeights,
           SVC_Model& out, CV_Type cvType, CV_Y_Order cvYOrder, int folds, int start,
           const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod center,
           CDataPretreat::ScaleMethod scale, const VLT_VeltraneDLL_Control_Data& control,
           ProgressCallback callback, void* user)
{
    out = SVC_Model();
    // Tested here as well as in svcCV, so that wrong sizes are told apart as BadInput; whatever
    // fails from here on is reported as Failed.
    if (!inputsFit(X, Y, xWeights))
        return BadInput;
    SVC_CV cv;
    if (svcCV(X, Y, xWeights, param, cv, cvType, cvYOrder, folds, start, cvIndex, center, scale, control, callback,
              user)
        != Success)
        return Failed;
    const Result r = detail::guarded([&] {
        out.YPredictedValidation = std::move(cv.YPredictedCV);
        out.ACCValidation = arma::mat(1, 1, arma::fill::value(cv.AccuracyCV));
        if (detail::calibrateSVC(X, Y, param, xWeights, center, scale, true, out) != Success)
            return Failed;
        // calibrateSVC has to run before this line, which reads the ACC it stores. The row holds
        // calibration accuracy, then cross-validated accuracy.
        out.PredictionDiagnostics = arma::mat{{out.ACC(0), cv.AccuracyCV}};
        return Success;
    });
    return r == Success ? Success : Failed;
}

Result svr(const arma::mat& X, const arma::mat& Y, const svm_parameter& param, const arma::rowvec& xWeights,
           const arma::rowvec& yWeights, SVR_Model& out, CV_Type cvType, CV_Y_Order cvYOrder, int folds,
           int start, const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod center,
           CDataPretreat::ScaleMethod scale, const VLT_VeltraneDLL_Control_Data& control,
           ProgressCallback callback, void* user)
{
    out = SVR_Model();
    if (!inputsFit(X, Y, xWeights) || yWeights.n_elem != 1)
        return BadInput;
    SVR_CV cv;
    if (svrCV(X, Y, xWeights, yWeights, param, cv, cvType, cvYOrder, folds, start, cvIndex, center, scale,
              control, callback, user)
        != Success)
        return Failed;
    const Result r = detail::guarded([&] {
        out.RMSE_Validation = arma::mat(1, 1, arma::fill::value(cv.RMSECV));
        out.YPredictedErrorValidation = std::move(cv.YPredictedErrorCV);
        out.YPredictedValidation = std::move(cv.YPredictedCV);
        out.Q2Y = arma::mat(1, 1, arma::fill::value(cv.Q2));
        if (detail::calibrateSVR(X, Y, param, xWeights, yWeights, center, scale, true, out) != Success)
            return Failed;
        // Column order is R2Y, Q2, calibration RMSE, cross-validated RMSE; the first and third are
        // set by the calibration just above.
        out.PredictionDiagnostics = arma::mat{{out.R2Y(0), cv.Q2, out.RMSE_Calibration(0), cv.RMSECV}};
        return Success;
    });
    return r == Success ? Success : Failed;
}

} // namespace SVM
} // namespace VLT
