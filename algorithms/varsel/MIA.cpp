/*
 * Ranks variables by training many support vector machines on random subsets of them and comparing
 * the statistics of the sub-models with and without each variable. The two public functions check
 * the input, pack the settings and call runMia, which pretreats the data, runs the sub-models
 * through the fold loop and passes their statistics to rankVariables. Variable sets are drawn
 * under a lock in sub-model order, while the training itself may be spread over threads. Results
 * gather in a MiaOutcome and move to the caller's record after success; bad input empties the
 * record's matrices instead.
 */
#include "MIA.h"

#include "RandSample.h"
#include "core/Ranks.h"
#include "core/SeedSource.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"
#include "pls2/PLS2FoldLoop.h"
#include "svm/LinearSvc.h"
#include "svm/SVMBridge.h"
#include "svm/SVMCrossValidation.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace VLT {
namespace CVariableSelection {

namespace {

// Besides the machine type this fixes which direction of the statistic counts as good: higher for
// Svc, lower for Svr (see rankVariables).
enum class Kind { Svc, Svr };

// Settings of one call. param and cvIndex point at the caller's objects and are not owned, so
// those must outlive the run.
struct MiaInputs
{
    Kind kind = Kind::Svc;
    const svm_parameter* param = nullptr;
    arma::uword Q = 0, N = 0;
    bool crossValidated = false;
    int K = 0;
    CV_Type cvType = CV_LeaveOneOut;
    CV_Y_Order cvYOrder = CV_Y_Original;
    int nStartIndex = 0;
    const arma::Col<unsigned int>* cvIndex = nullptr;
    CDataPretreat::CenterMethod center = CDataPretreat::Center_Mean;
    CDataPretreat::ScaleMethod scale = CDataPretreat::Scale_None;
};

// What the runs hand to the record.
struct MiaOutcome
{
    // One row per sub-model, one column per variable; 1 where the variable was drawn.
    arma::Mat<unsigned char> modelVar;
    arma::vec statistic;       // margin or cross-validated score per sub-model
    arma::vec DMEAN, pvalue;
    arma::Col<unsigned int> VarOrder, T;
};

// A template because the two records are separate types. The score matrix they do not share, AUC
// or RMSE, is emptied by the caller.
template <typename Record>
void emptyMatrices(Record& mia)
{
    mia.T.reset();
    mia.modelVar.reset();
    mia.DMEAN.reset();
    mia.pvalue.reset();
    mia.VarOrder.reset();
    mia.margin.reset();
    mia.cv.reset();
    mia.Copt.reset();
}

// Memory exhaustion reported as a code goes on as the exception the loop
// counts as such.
void throwIfOutOfMemory(Result r)
{
    if (r == OutOfMemory)
        throw std::bad_alloc();
}

// 1 / |w| of a trained two-class or regression machine, w the sum of the
// support vectors weighted by the first row of their coefficients.
double marginOf(const svm_model& model, arma::uword columns)
{
    arma::vec w(columns, arma::fill::zeros);
    for (int i = 0; i < model.l; ++i) {
        const svm_node* node = model.SV[i];
        const double coef = model.sv_coef[0][i];
        // A libsvm row ends at index -1 and its indices count from 1, so a node with index 3 adds
        // to w(2).
        for (arma::uword t = 0; t < columns && node[t].index != -1; ++t) {
            const int column = node[t].index - 1;
            if (column >= 0 && static_cast<arma::uword>(column) < columns)
                w(static_cast<arma::uword>(column)) += coef * node[t].value;
        }
    }
    // For w = (3, 4) the margin is 1 / 5 = 0.2.
    return 1.0 / arma::norm(w, 2);
}

// Rank-sum statistics per variable over the sub-models that count. The
// variables are independent: on wide data they are shared out over threads.
void rankVariables(const MiaInputs& in, const arma::Mat<unsigned char>& modelVar, const arma::vec& S,
                   const std::vector<char>& counted, double alpha, arma::Col<unsigned int> T, MiaOutcome& out)
{
    const arma::uword p = modelVar.n_cols, N = modelVar.n_rows;
    out.DMEAN.set_size(p);
    out.pvalue.set_size(p);
    const auto rank = [&](arma::uword j) {
        std::vector<double> with, without;
        // Splits the statistics by whether variable j took part; sub-models that failed hold a
        // placeholder 0 and are skipped.
        for (arma::uword s = 0; s < N; ++s) {
            if (!counted[s])
                continue;
            (modelVar(s, j) != 0 ? with : without).push_back(S(s));
        }
        // A variable found in all counted sub-models or in none has nothing to be compared with.
        // It gets 2, which no alpha accepted by inputsFit exceeds, so it is not counted as
        // significant and sorts to the end.
        if (with.empty() || without.empty()) {
            out.pvalue(j) = 2.0;
            out.DMEAN(j) = -1000000.0;
            return;
        }
        const arma::vec a(with), b(without);
        double pv = 2.0;
        bool h = false;
        try {
            Gfun::rankSum(a, b, pv, h, 0.05, Gfun::rankSumAuto, Gfun::rankSumBoth);
        } catch (const std::exception&) {
            pv = 2.0;   // NaN statistics cannot be ranked
        }
        const double d = arma::mean(a) - arma::mean(b);
        // The two-sided test does not tell better from worse. When the variable's presence goes
        // with a worse mean, p is mirrored above 1: 0.03 becomes 1.97, so a strongly harmful
        // variable ranks behind an indifferent one.
        if ((in.kind == Kind::Svc && d < 0.0) || (in.kind == Kind::Svr && d > 0.0))
            pv = 2.0 - pv;
        out.DMEAN(j) = d;
        out.pvalue(j) = std::isfinite(pv) ? pv : 2.0;
    };
    // A test sorts the sub-models' statistics once.
    const double work = static_cast<double>(p) * static_cast<double>(N) * std::log2(static_cast<double>(N) + 2.0);
    const int threads = VLT::threadsFor(work);
    // An exception must not leave an OpenMP region. The first one is stored, the flag makes the
    // remaining iterations pass quickly, and it is rethrown after the loop.
    std::exception_ptr failure;
    std::atomic<bool> failed{false};
    const long long P = static_cast<long long>(p);
#pragma omp parallel for schedule(dynamic, 16) num_threads(threads) if (threads > 1)
    for (long long jj = 0; jj < P; ++jj) {
        if (failed.load(std::memory_order_relaxed))
            continue;
        try {
            // Each call writes just entry j of the presized results, so the threads need no lock
            // here.
            rank(static_cast<arma::uword>(jj));
        } catch (...) {
#pragma omp critical(miaRankFailure)
            if (!failure)
                failure = std::current_exception();
            failed = true;
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    // Subset sizes beyond the number of variables with p below alpha are cut to that number, then
    // sorted and merged: with m = 12, T = {5, 10, 20, 50} becomes {5, 10, 12}.
    const arma::uword m = arma::accu(out.pvalue < alpha);
    T.transform([m](unsigned int v) { return static_cast<unsigned int>(std::min<arma::uword>(v, m)); });
    out.T = arma::unique(T);
    // The stable sort keeps variables of equal p in column order; the added 1 turns indices into
    // variable numbers counted from 1.
    out.VarOrder = arma::conv_to<arma::Col<unsigned int>>::from(arma::stable_sort_index(out.pvalue) + 1);
}

// Does the whole run on a pretreated copy of X. out is filled at the end, after every sub-model
// has been handled, so a stopped or failed loop leaves it untouched.
Result runMia(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec* yWeights,
              const MiaInputs& in, double alpha, arma::Col<unsigned int> T, const char* titleKey,
              const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user, MiaOutcome& out)
{
    const arma::uword p = X.n_cols;
    arma::mat V = X, response, centre, scale;
    V.each_row() %= xWeights;
    if (CDataPretreat::Center(V, in.center, V, centre, 1) != Success
        || CDataPretreat::Scale(V, in.scale, V, scale, 1) != Success)
        return BadInput;
    // Class labels are used as given; a regression response is weighted and mean-centred first.
    if (in.kind == Kind::Svc)
        response = Y;
    else if (CDataPretreat::Center(arma::mat(Y * (*yWeights)(0)), CDataPretreat::Center_Mean, response, centre, 1)
             != Success)
        return BadInput;
    // A parameter set libsvm refuses would fail every sub-model alike.
    if (SVM::detail::checkParameter(*in.param, response.col(0)) != Success)
        return BadInput;

    const arma::uword N = in.N;
    arma::Mat<unsigned char> modelVar(N, p, arma::fill::zeros);
    arma::vec usage(p, arma::fill::zeros);
    arma::vec statistic(N, arma::fill::zeros);
    // Stays 0 for a sub-model without a usable statistic, which keeps it out of the rank tests.
    std::vector<char> counted(N, 0);   // one byte each: workers write their own entries
    // The sub-models' variables are drawn in their order from one generator,
    // each draw seeing the counts of all before it, so that the record does
    // not depend on the threads; whichever thread needs a draw first makes
    // those still missing before it, and a few beyond: on wide data the
    // draws are the serial part, and a run of them on one core keeps the
    // counts in its cache.
    std::mutex drawLock;
    VLT::detail::RandomEngine rng = VLT::detail::SeedSource::engine();
    std::vector<arma::uvec> drawnSel(N);
    arma::uword drawn = 0;
    // With 4 threads this is 3: a request for sub-model 5 also prepares 6, 7 and 8.
    const arma::uword ahead = static_cast<arma::uword>(openmpThreadCount()) - 1;
    // The counts only grow, so their largest is kept as they grow. The
    // weights are (c - usage) / sum(c - usage), whole numbers over their
    // sum; that sum is p c less the count of all variables drawn so far,
    // and both forms are exact while p (N + 1) stays below 2^53, as does
    // every partial sum of the whole numbers, in whatever order.
    double mostUsed = 0.0, used = 0.0;
    const auto drawUpTo = [&](arma::uword s) {
        std::lock_guard<std::mutex> guard(drawLock);
        // Another thread has already made this draw, perhaps as part of its own run ahead.
        if (drawn > s)
            return;
        const arma::uword last = std::min(N - 1, s + ahead);
        for (; drawn <= last; ++drawn) {
            // One more than the largest count, so even the most used variable keeps a positive
            // weight.
            const double c = mostUsed + 1.0;
            // Rarely used variables are favoured, which evens out the usage. With p = 4 and counts
            // {2, 1, 1, 0}, c is 3 and used is 4, so the weights are {1, 2, 2, 3} / (12 - 4).
            arma::vec weights = (c - usage) / (static_cast<double>(p) * c - used);
            arma::uvec& sel = drawnSel[drawn];
            sel = arma::conv_to<arma::uvec>::from(detail::randsample(rng, static_cast<int>(in.Q), false,
                                                                       std::move(weights)));
            for (const arma::uword j : sel) {
                modelVar(drawn, j) = 1;
                usage(j) += 1.0;
                mostUsed = std::max(mostUsed, usage(j));
            }
            // Must follow the draw, as the next weights are normalised with the total of all draws
            // before them.
            used += static_cast<double>(sel.n_elem);
        }
    };
    // Given to the inner cross-validations together with null callbacks, so that progress is
    // reported by the outer loop over the sub-models.
    const VLT_VeltraneDLL_Control_Data quiet;
    // Linear two-class machines through the dense solver, one per thread;
    // a sub-model it does not serve goes through libsvm.
    std::vector<SVM::detail::LinearSvc> solvers;
    // An empty vector means that every sub-model goes through libsvm.
    if (in.kind == Kind::Svc && SVM::detail::LinearSvc::handles(*in.param))
        solvers.resize(static_cast<std::size_t>(openmpThreadCount()));

    // Runs one sub-model. A failed fit still returns Success, with counted[s] left at 0, so that
    // it drops out of the tests without ending the run; running out of memory goes on as an
    // exception.
    auto subModel = [&](arma::uword s) -> Result {
        drawUpTo(s);
        // Valid only after drawUpTo(s), whose lock also makes a set drawn by another thread
        // visible here. The set is moved out, so each sub-model can be run just once.
        const arma::uvec sel = std::move(drawnSel[s]);
        const arma::mat Xs = V.cols(sel);
        try {
            if (!solvers.empty()) {
                // The modulo keeps the index in range should a thread number reach the vector's
                // size.
                SVM::detail::LinearSvc& svc = solvers[static_cast<std::size_t>(omp_get_thread_num()) % solvers.size()];
                // If the dense solver declines, control falls through to the libsvm branches
                // below.
                if (!in.crossValidated && svc.train(Xs, response.col(0), *in.param)) {
                    statistic(s) = svc.margin(Xs);
                    counted[s] = 1;
                    return Success;
                }
                double accuracy = 0.0;
                if (in.crossValidated
                    && SVM::detail::linearSvcAccuracyCV(svc, Xs, response.col(0), *in.param, *in.cvIndex, in.center,
                                                        in.scale, accuracy)) {
                    statistic(s) = accuracy;
                    counted[s] = 1;
                    return Success;
                }
            }
            if (!in.crossValidated) {
                SVM::LibSvmStore store;
                const Result r = SVM::svmtrain(Xs, response, *in.param, store);
                throwIfOutOfMemory(r);
                // Without a model there is no margin to take, so the sub-model stays uncounted.
                if (r != Success || store.model() == nullptr)
                    return Success;
                statistic(s) = marginOf(*store.model(), sel.n_elem);
            } else if (in.kind == Kind::Svc) {
                SVM::SVC_CV cv;
                // The weights are ones because the columns of V already carry xWeights; passing
                // those again would apply them twice.
                const Result r = SVM::svcCV(Xs, response, arma::rowvec(sel.n_elem, arma::fill::ones), *in.param,
                                            cv, in.cvType, in.cvYOrder, in.K, in.nStartIndex, *in.cvIndex,
                                            in.center, in.scale, quiet, nullptr, nullptr);
                throwIfOutOfMemory(r);
                if (r != Success)
                    return Success;
                statistic(s) = cv.AccuracyCV;
            } else {
                SVM::SVR_CV cv;
                // Both weight vectors are ones, as V and the response were weighted before the
                // loop.
                const Result r = SVM::svrCV(Xs, response, arma::rowvec(sel.n_elem, arma::fill::ones),
                                            arma::rowvec(1, arma::fill::ones), *in.param, cv, in.cvType,
                                            in.cvYOrder, in.K, in.nStartIndex, *in.cvIndex, in.center, in.scale,
                                            quiet, nullptr, nullptr);
                throwIfOutOfMemory(r);
                if (r != Success)
                    return Success;
                statistic(s) = cv.RMSECV;
            }
        } catch (const std::bad_alloc&) {
            // bad_alloc derives from std::exception, so this handler has to come first or memory
            // exhaustion would pass as an ordinary failed fit.
            throw;
        } catch (const std::exception&) {
            return Success;   // left out of the tests
        }
        // Reached by the libsvm branches after their statistic is stored; the dense solver's
        // branches set it themselves.
        counted[s] = 1;
        return Success;
    };
    const std::string title = VeltraneDllLanguage::Instance()->getString(titleKey);
    // The sub-models take the place of folds here, N of them; the last argument does nothing.
    const Result r = PLS2::detail::runFolds(N, N, title, control, callback, user, subModel, [](arma::uword) {});
    if (r != Success)
        return r;

    rankVariables(in, modelVar, statistic, counted, alpha, std::move(T), out);
    out.modelVar = std::move(modelVar);
    out.statistic = std::move(statistic);
    return Success;
}

// The input check shared by both variants; K is the clamped fold count.
bool inputsFit(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, int Q, int N, int nFold,
               double alpha)
{
    // libsvm is given at least two columns per machine.
    return X.n_rows > 0 && X.n_cols >= 2 && Y.n_rows == X.n_rows && Y.n_cols == 1 && xWeights.n_elem == X.n_cols
           && Q >= 2 && static_cast<arma::uword>(Q) <= X.n_cols && N > 0 && nFold > 0 && alpha > 0.0
           && alpha < 2.0;
}

// Fills the fields both records share. Matrices are moved out of out, so it can be called once per
// outcome; statistic is copied and stays available to the caller.
template <typename Record>
void fillCommon(Record& rec, const MiaInputs& in, double alpha, MiaOutcome& out)
{
    rec.CentMethod = in.center;
    rec.ScaleMethod = in.scale;
    rec.OBJ = in.crossValidated;
    rec.C = in.param->C;
    rec.alpha = alpha;
    rec.Q = static_cast<int>(in.Q);
    rec.N = static_cast<int>(in.N);
    rec.K = in.K;
    rec.T = std::move(out.T);
    rec.modelVar = std::move(out.modelVar);
    rec.DMEAN = std::move(out.DMEAN);
    rec.pvalue = std::move(out.pvalue);
    rec.VarOrder = std::move(out.VarOrder);
    // A cross-validated run stores its statistic in the caller instead, as AUC or RMSE.
    if (!in.crossValidated)
        rec.margin = out.statistic;
}

// Call it after inputsFit, which ensures that Q, N and nFold are positive before they are cast to
// unsigned.
MiaInputs makeInputs(Kind kind, const arma::mat& X, const svm_parameter& param, int Q, int N, bool crossValidated,
                     int nFold, CV_Type cvType, CV_Y_Order cvYOrder, int nStartIndex,
                     const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod center,
                     CDataPretreat::ScaleMethod scale)
{
    MiaInputs in;
    in.kind = kind;
    in.param = &param;
    in.Q = static_cast<arma::uword>(Q);
    in.N = static_cast<arma::uword>(N);
    in.crossValidated = crossValidated;
    // No more folds than samples: nFold = 10 with 6 samples gives 6.
    in.K = static_cast<int>(std::min<arma::uword>(static_cast<arma::uword>(nFold), X.n_rows));
    in.cvType = cvType;
    in.cvYOrder = cvYOrder;
    in.nStartIndex = nStartIndex;
    in.cvIndex = &cvIndex;
    in.center = center;
    in.scale = scale;
    return in;
}

} // namespace

// Classification variant. nMargin_or_ACC selects the statistic: false the margin of each
// sub-model, true its cross-validated accuracy.
Result mia4svc(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const svm_parameter& param,
               int nVarNumEachTime, int nRunTimes, arma::Col<unsigned int> T, bool nMargin_or_ACC, bool /*bMTC*/,
               double alpha, VarSel_MIA_4_SVC& mia, int nFold, CV_Type cvType, CV_Y_Order cvYOrder,
               int nStartIndex, const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod centerMethod,
               CDataPretreat::ScaleMethod scaleMethod, const VLT_VeltraneDLL_Control_Data& control,
               ProgressCallback callback, void* user)
{
    if (!inputsFit(X, Y, xWeights, nVarNumEachTime, nRunTimes, nFold, alpha)) {
        emptyMatrices(mia);
        mia.AUC.reset();
        return BadInput;
    }
    const MiaInputs in = makeInputs(Kind::Svc, X, param, nVarNumEachTime, nRunTimes, nMargin_or_ACC, nFold, cvType,
                                    cvYOrder, nStartIndex, cvIndex, centerMethod, scaleMethod);
    MiaOutcome out;
    const Result r = runMia(X, Y, xWeights, nullptr, in, alpha, std::move(T), "MIA4SVC", control, callback, user,
                            out);
    // The run can still refuse the input, for instance over the machine's parameters; the record
    // is then emptied as above.
    if (r == BadInput) {
        emptyMatrices(mia);
        mia.AUC.reset();
    }
    // Other codes, such as a stop, return before the record is touched.
    if (r != Success)
        return r;
    fillCommon(mia, in, alpha, out);
    if (in.crossValidated)
        mia.AUC = out.statistic;
    // One zero per subset size. This has to follow fillCommon, which puts the shortened T into the
    // record.
    mia.cv.zeros(mia.T.n_elem);
    mia.Copt.zeros(mia.T.n_elem);
    return Success;
}

// Regression variant. nMargin_or_ACC true takes the cross-validated RMSECV of each sub-model
// instead of its margin. yWeights must hold exactly one value, for the single response column.
Result mia4svr(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
               const svm_parameter& param, int nVarNumEachTime, int nRunTimes, arma::Col<unsigned int> T,
               bool nMargin_or_ACC, bool /*bMTC*/, double alpha, VarSel_MIA_4_SVR& mia, int nFold, CV_Type cvType,
               CV_Y_Order cvYOrder, int nStartIndex, const arma::Col<unsigned int>& cvIndex,
               CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
               const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    if (!inputsFit(X, Y, xWeights, nVarNumEachTime, nRunTimes, nFold, alpha) || yWeights.n_elem != 1) {
        emptyMatrices(mia);
        mia.RMSE.reset();
        return BadInput;
    }
    const MiaInputs in = makeInputs(Kind::Svr, X, param, nVarNumEachTime, nRunTimes, nMargin_or_ACC, nFold, cvType,
                                    cvYOrder, nStartIndex, cvIndex, centerMethod, scaleMethod);
    MiaOutcome out;
    const Result r = runMia(X, Y, xWeights, &yWeights, in, alpha, std::move(T), "MIA4SVR", control, callback, user,
                            out);
    if (r == BadInput) {
        emptyMatrices(mia);
        mia.RMSE.reset();
    }
    if (r != Success)
        return r;
    fillCommon(mia, in, alpha, out);
    // Like AUC in the classification variant, this is written just for cross-validated runs, with
    // one value per sub-model; a sub-model that failed shows 0.
    if (in.crossValidated)
        mia.RMSE = out.statistic;
    return Success;
}

} // namespace CVariableSelection
} // namespace VLT
