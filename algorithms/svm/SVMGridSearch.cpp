#include "SVMGridSearch.h"

#include "SVMBridge.h"
#include "SVMCrossValidation.h"
#include "core/BlasThreads.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"

#include <omp.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <vector>

namespace VLT {
namespace SVM {

namespace detail {

arma::vec exponentAxis(double low, double high, double step)
{
    if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(step) || !(low < high) || !(step > 0.0))
        return arma::vec();
    const double count = std::floor((high - low) / step) + 1.0;
    if (!std::isfinite(count))
        return arma::vec();
    if (count < 2.0)
        return arma::vec{high};
    const arma::uword N = static_cast<arma::uword>(count);
    arma::vec axis(N);
    for (arma::uword k = 0; k + 1 < N; ++k)
        axis(k) = (high - low) / static_cast<double>(N - 1) * static_cast<double>(k) + low;
    axis(N - 1) = high;
    return axis;
}

bool extremeOf(const arma::mat& grid, bool largest, int& row, int& col, double& value)
{
    bool found = false;
    for (arma::uword j = 0; j < grid.n_cols; ++j)
        for (arma::uword i = 0; i < grid.n_rows; ++i) {
            const double v = grid(i, j);
            if (std::isnan(v))
                continue;
            if (!found || (largest ? v > value : v < value)) {
                found = true;
                value = v;
                row = static_cast<int>(i);
                col = static_cast<int>(j);
            }
        }
    return found;
}

} // namespace detail

namespace {

// What every search checks and prepares before its first point.
struct GridSetup
{
    arma::vec cExp, gExp;
    arma::Col<unsigned int> labels;   // the folds
    arma::vec response;               // labels (SVC) or weighted responses (SVR)

    double C(int base, arma::uword i) const { return std::pow(static_cast<double>(base), cExp(i)); }
    double gamma(int base, arma::uword j) const { return std::pow(static_cast<double>(base), gExp(j)); }
};

Result prepare(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec* yWeights,
               const svm_parameter& param, int base, double cLow, double cHigh, double gammaLow,
               double gammaHigh, double cStep, double gammaStep, const arma::Col<unsigned int>& cvIndex,
               GridSetup& s)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n == 0 || p < 2 || xWeights.n_elem != p || Y.n_rows != n || Y.n_cols != 1 || cvIndex.n_elem != n
        || base <= 0 || (yWeights != nullptr && yWeights->n_elem != 1))
        return BadInput;
    s.cExp = detail::exponentAxis(cLow, cHigh, cStep);
    s.gExp = detail::exponentAxis(gammaLow, gammaHigh, gammaStep);
    if (s.cExp.is_empty() || s.gExp.is_empty())
        return BadInput;
    s.labels = arma::unique(cvIndex);
    if (s.labels.n_elem < 2)
        return BadInput;
    s.response = Y.col(0);
    if (yWeights != nullptr)
        s.response *= (*yWeights)(0);
    // Every point's parameter set is checked before any training.
    svm_parameter point = param;
    for (arma::uword i = 0; i < s.cExp.n_elem; ++i)
        for (arma::uword j = 0; j < s.gExp.n_elem; ++j) {
            point.C = s.C(base, i);
            point.gamma = s.gamma(base, j);
            if (detail::checkParameter(point, s.response) != Success)
                return BadInput;
        }
    return Success;
}

std::string pointText(const std::string& head, int base, double cExp, double gExp)
{
    std::ostringstream text;
    text << head << ", C = " << base << "^" << cExp << ", G = " << base << "^" << gExp << "  ";
    return text.str();
}

// One fold of the fold-major search: the problem of its pretreated training
// rows and its pretreated left-out rows.
struct GridFold
{
    arma::uvec test;
    arma::mat Xte;
    arma::vec yteCentred;   // SVR: left-out responses minus the fold mean
    LibSvmStore store;
};

struct ModelDeleter
{
    void operator()(svm_model* m) const { svm_free_and_destroy_model(&m); }
};

Result foldMajorSearch(const arma::mat& X, const arma::rowvec& xWeights, const svm_parameter& param,
                       const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod center,
                       CDataPretreat::ScaleMethod scale, bool regression, int base, const GridSetup& s,
                       const std::string& title, const VLT_VeltraneDLL_Control_Data& control,
                       ProgressCallback callback, void* user, arma::mat& pred, arma::mat& err)
{
    const arma::uword n = X.n_rows, p = X.n_cols, K = s.labels.n_elem;
    const arma::uword nC = s.cExp.n_elem, nG = s.gExp.n_elem, points = nC * nG;
    arma::mat Xw = X;
    Xw.each_row() %= xWeights;

    std::vector<GridFold> folds(K);
    for (arma::uword k = 0; k < K; ++k) {
        GridFold& f = folds[k];
        f.test = arma::find(cvIndex == s.labels(k));
        const arma::uvec train = arma::find(cvIndex != s.labels(k));
        arma::mat Xtr = Xw.rows(train), centre, divisors;
        CDataPretreat::Center(Xtr, center, Xtr, centre, 1);
        CDataPretreat::Scale(Xtr, scale, Xtr, divisors, 1);
        if (centre.n_cols != p || divisors.n_cols != p)
            return Failed;
        f.Xte = Xw.rows(f.test);
        f.Xte.each_row() -= centre;
        f.Xte.each_row() /= divisors;
        arma::vec ytr = s.response.elem(train);
        if (regression) {
            const double ym = arma::mean(ytr);
            ytr -= ym;
            f.yteCentred = s.response.elem(f.test) - ym;
        }
        f.store.buildProblem(Xtr.memptr(), Xtr.n_rows, p, ytr.memptr());
    }

    pred.set_size(n, points);
    pred.fill(std::numeric_limits<double>::quiet_NaN());
    if (regression)
        err.set_size(n, points);

    const long long total = static_cast<long long>(K * points);
    const int threads = openmpThreadCount();
    std::atomic<int> counter{0};
    std::atomic<bool> failed{false}, outOfMemory{false}, stopped{false};
    detail::silenceLibsvm();
    VLT::detail::SingleThreadedBlas blas;
    // Fold-major order; one pair at a time per thread, round robin, since the
    // training time varies much between grid points.
#pragma omp parallel for schedule(static, 1) num_threads(threads) if (threads > 1)
    for (long long t = 0; t < total; ++t) {
        if (stopped.load() || failed.load())
            continue;
        const arma::uword k = static_cast<arma::uword>(t) / points, point = static_cast<arma::uword>(t) % points;
        const arma::uword i = point / nG, j = point % nG;
        const int current = counter.load();
        std::ostringstream head;
        head << title << ",  " << (k + 1) << " / " << K;
        VLT_VeltraneDLL_CallBackFun_Data* record = gMsgDataPool.getNextOne();
        if (Gfun::CheckCancleOrPause(current, static_cast<int>(total), pointText(head.str(), base, s.cExp(i), s.gExp(j)),
                                     current > 0, *record, control, callback, user)
            == Stopped) {
            stopped = true;
            continue;
        }
        try {
            const GridFold& f = folds[k];
            svm_parameter pp = param;
            pp.C = s.C(base, i);
            pp.gamma = s.gamma(base, j);
            std::unique_ptr<svm_model, ModelDeleter> model(svm_train(&f.store.problem(), &pp));
            if (!model) {
                failed = true;
                continue;
            }
            detail::NodeRow row(p);
            for (arma::uword r = 0; r < f.test.n_elem; ++r) {
                const double y = svm_predict(model.get(), row.fill(f.Xte, r));
                pred(f.test(r), point) = y;
                if (regression)
                    err(f.test(r), point) = y - f.yteCentred(r);
            }
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
            failed = true;
        } catch (...) {
            failed = true;
        }
        ++counter;
    }
    if (stopped.load() || control.stop.load())
        return Stopped;
    if (failed.load())
        return outOfMemory.load() ? OutOfMemory : Failed;
    return Success;
}

Result gridSearch(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                  const arma::rowvec* yWeights, const svm_parameter& param, SVM_GridSearch& out, int base,
                  double cLow, double cHigh, double gammaLow, double gammaHigh, double cStep, double gammaStep,
                  const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod center,
                  CDataPretreat::ScaleMethod scale, const VLT_VeltraneDLL_Control_Data& control,
                  ProgressCallback callback, void* user)
{
    const bool regression = yWeights != nullptr;
    GridSetup s;
    if (prepare(X, Y, xWeights, yWeights, param, base, cLow, cHigh, gammaLow, gammaHigh, cStep, gammaStep, cvIndex,
                s)
        != Success)
        return BadInput;
    return detail::guarded([&] {
        const std::string title =
            VeltraneDllLanguage::Instance()->getString(regression ? "SVR_Grid_Searching-CV" : "SVC_Grid_Searching-CV");
        arma::mat pred, err;
        const Result r = foldMajorSearch(X, xWeights, param, cvIndex, center, scale, regression, base, s, title,
                                         control, callback, user, pred, err);
        if (r != Success)
            return r;

        const arma::uword nC = s.cExp.n_elem, nG = s.gExp.n_elem;
        const double nd = static_cast<double>(X.n_rows);
        const double sst = arma::accu(arma::square(s.response - arma::mean(s.response)));
        arma::mat grid(nC, nG), grid2(nC, nG);
        for (arma::uword i = 0; i < nC; ++i)
            for (arma::uword j = 0; j < nG; ++j) {
                const arma::uword point = i * nG + j;
                if (regression) {
                    const double press = arma::accu(arma::square(err.col(point)));
                    grid(i, j) = std::sqrt(press / nd);
                    grid2(i, j) = 1.0 - press / sst;
                } else {
                    grid(i, j) = detail::accuracyPercent(pred.col(point), s.response);
                    grid2(i, j) = 1.0 - arma::accu(arma::square(pred.col(point) - s.response)) / sst;
                }
            }
        int bi = 0, bj = 0;
        if (regression) {
            detail::extremeOf(grid, false, bi, bj, out.bestScore);
            detail::extremeOf(grid2, true, out.bestCIndex, out.bestGammaIndex, out.bestScore2);
        } else {
            detail::extremeOf(grid2, true, bi, bj, out.bestScore2);
            detail::extremeOf(grid, true, out.bestCIndex, out.bestGammaIndex, out.bestScore);
        }
        out.cExponents = s.cExp;
        out.gammaExponents = s.gExp;
        out.scoreGrid = std::move(grid);
        out.scoreGrid2 = std::move(grid2);
        return Success;
    });
}

Result gridSearch2(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                   const arma::rowvec* yWeights, const svm_parameter& param, SVM_GridSearch& out, int base,
                   double cLow, double cHigh, double gammaLow, double gammaHigh, double cStep, double gammaStep,
                   CV_Type cvType, CV_Y_Order cvYOrder, int folds, int start, const arma::Col<unsigned int>& cvIndex,
                   CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                   const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    const bool regression = yWeights != nullptr;
    GridSetup s;
    if (prepare(X, Y, xWeights, yWeights, param, base, cLow, cHigh, gammaLow, gammaHigh, cStep, gammaStep, cvIndex,
                s)
        != Success)
        return BadInput;
    return detail::guarded([&] {
        const std::string title =
            VeltraneDllLanguage::Instance()->getString(regression ? "SVR_Grid_Searching-CV" : "SVC_Grid_Searching-CV");
        const arma::uword nC = s.cExp.n_elem, nG = s.gExp.n_elem;
        const int total = static_cast<int>(nC * nG);
        arma::mat grid(nC, nG, arma::fill::value(std::numeric_limits<double>::quiet_NaN()));
        int counter = 0;
        for (arma::uword i = 0; i < nC; ++i)
            for (arma::uword j = 0; j < nG; ++j) {
                VLT_VeltraneDLL_CallBackFun_Data* record = gMsgDataPool.getNextOne();
                if (Gfun::CheckCancleOrPause(counter, total, pointText(title, base, s.cExp(i), s.gExp(j)),
                                             counter > 0, *record, control, callback, user)
                    == Stopped)
                    return Stopped;
                svm_parameter pp = param;
                pp.C = s.C(base, i);
                pp.gamma = s.gamma(base, j);
                if (regression) {
                    SVR_CV cv;
                    if (svrCV(X, Y, xWeights, *yWeights, pp, cv, cvType, cvYOrder, folds, start, cvIndex, center,
                              scale, control, nullptr, nullptr)
                        == Success)
                        grid(i, j) = cv.RMSECV;
                } else {
                    SVC_CV cv;
                    if (svcCV(X, Y, xWeights, pp, cv, cvType, cvYOrder, folds, start, cvIndex, center, scale,
                              control, nullptr, nullptr)
                        == Success)
                        grid(i, j) = cv.AccuracyCV;
                }
                ++counter;
            }
        if (control.stop.load())
            return Stopped;
        if (!detail::extremeOf(grid, !regression, out.bestCIndex, out.bestGammaIndex, out.bestScore))
            return Failed;
        out.cExponents = s.cExp;
        out.gammaExponents = s.gExp;
        out.scoreGrid = std::move(grid);
        return Success;
    });
}

} // namespace

Result svcGridSearch(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                     const svm_parameter& param, SVC_GridSearch& out, int base, double cLow, double cHigh,
                     double gammaLow, double gammaHigh, double cStep, double gammaStep, CV_Type, CV_Y_Order, int,
                     int, const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod center,
                     CDataPretreat::ScaleMethod scale, const VLT_VeltraneDLL_Control_Data& control,
                     ProgressCallback callback, void* user)
{
    out = SVC_GridSearch();
    return gridSearch(X, Y, xWeights, nullptr, param, out, base, cLow, cHigh, gammaLow, gammaHigh, cStep, gammaStep,
                      cvIndex, center, scale, control, callback, user);
}

Result svrGridSearch(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                     const arma::rowvec& yWeights, const svm_parameter& param, SVR_GridSearch& out, int base,
                     double cLow, double cHigh, double gammaLow, double gammaHigh, double cStep, double gammaStep,
                     CV_Type, CV_Y_Order, int, int, const arma::Col<unsigned int>& cvIndex,
                     CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                     const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    out = SVR_GridSearch();
    return gridSearch(X, Y, xWeights, &yWeights, param, out, base, cLow, cHigh, gammaLow, gammaHigh, cStep,
                      gammaStep, cvIndex, center, scale, control, callback, user);
}

Result svcGridSearch2(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                      const svm_parameter& param, SVC_GridSearch& out, int base, double cLow, double cHigh,
                      double gammaLow, double gammaHigh, double cStep, double gammaStep, CV_Type cvType,
                      CV_Y_Order cvYOrder, int folds, int start, const arma::Col<unsigned int>& cvIndex,
                      CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                      const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    out = SVC_GridSearch();
    return gridSearch2(X, Y, xWeights, nullptr, param, out, base, cLow, cHigh, gammaLow, gammaHigh, cStep,
                       gammaStep, cvType, cvYOrder, folds, start, cvIndex, center, scale, control, callback, user);
}

Result svrGridSearch2(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                      const arma::rowvec& yWeights, const svm_parameter& param, SVR_GridSearch& out, int base,
                      double cLow, double cHigh, double gammaLow, double gammaHigh, double cStep, double gammaStep,
                      CV_Type cvType, CV_Y_Order cvYOrder, int folds, int start,
                      const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod center,
                      CDataPretreat::ScaleMethod scale, const VLT_VeltraneDLL_Control_Data& control,
                      ProgressCallback callback, void* user)
{
    out = SVR_GridSearch();
    return gridSearch2(X, Y, xWeights, &yWeights, param, out, base, cLow, cHigh, gammaLow, gammaHigh, cStep,
                       gammaStep, cvType, cvYOrder, folds, start, cvIndex, center, scale, control, callback, user);
}

} // namespace SVM
} // namespace VLT
