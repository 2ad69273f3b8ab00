/*
 * Rates variables by how stable their regression coefficients stay when the model is refitted on
 * different subsets of rows, with pZ noise columns appended for comparison. pcruve leaves out one
 * fold label per run, while pcrmcuve uses N random subsets. Both build the working data once, let
 * runCoefficients fill one cube slice per run through the shared fold loop, and then reduce the
 * slices to means, deviations and t values. A run that does not end in Success returns before any
 * statistics are formed.
 */
#include "PCRUVE.h"

#include "PCRProjection.h"
#include "core/VeltraneDllLanguage.h"
#include "pca/PCA_NIPALS.h"
#include "pca/PCA_SVD.h"
#include "pls2/PLS2FoldLoop.h"
#include "varsel/UVEFrame.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

namespace VLT {
namespace PCR1 {

namespace {

namespace frame = VLT::detail::uve;

// Coefficients (A x (p + pZ), row a - 1 with a components) of a PCR on the
// given rows, in the pretreated space; the noise columns keep their raw
// amplitude. Throws when the model cannot be formed.
arma::mat runCoefficients(const frame::Working& w, const arma::uvec& rows, arma::uword A,
                          CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                          PCR_Algorithm algorithm)
{
    arma::mat Xr, yc;
    frame::trainingRows(w, rows, center, scale, Xr, yc);
    arma::vec sv;
    arma::mat T, P;
    const int a = static_cast<int>(A);
    // A value that matches neither branch leaves T and P empty, and the component count check
    // below then throws.
    if (algorithm == PCR_NIPALS)
        PCA_NIPALS::Apply(Xr, sv, T, P, a, 100, 1e-12);
    else if (algorithm == PCR_SVD)
        PCA_SVD::Apply(Xr, sv, T, P, a, true);
    if (T.n_cols != A || P.n_cols != A)
        throw std::runtime_error("PCR UVE: decomposition gave too few components");
    const arma::vec q = detail::yLoadings(T, yc);
    // Column a of P is scaled by q(a) and the columns are summed cumulatively, so one
    // decomposition yields the coefficients for every component count. This works because the
    // scores are orthogonal: adding a component does not change the earlier y loadings. A variable
    // with loadings (0.5, 0.2) and q = (2, 5) gets 1 with one component and 1 + 1 = 2 with two.
    return arma::cumsum(P.each_row() % q.t(), 1).t();
}

} // namespace

Result pcruve(const arma::mat& X, const arma::mat& Y, int pZ, double cutoff, const arma::rowvec& xWeights,
              const arma::rowvec& yWeights, PCR1_UVE& uve, int MaxPC, CV_Type cvType, CV_Y_Order /*cvYOrder*/,
              int KFold, int StartSample, const arma::Col<unsigned int>& cvIndex,
              CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
              PCR_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
              void* userData)
{
    // uve is assigned only at the very end, so a call that returns early leaves the caller's
    // previous record as it was; pcrmcuve, by contrast, clears its record first.
    if (!frame::inputsFit(X, Y, xWeights, yWeights) || MaxPC < 1)
        return BadInput;
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (KFold < 1 || static_cast<arma::uword>(KFold) > n || pZ < 1 || cvIndex.n_elem != n)
        return BadInput;
    const arma::uword cols = p + static_cast<arma::uword>(pZ);
    // The cap counts the noise columns too. With n = 20, p = 5, pZ = 5 and MaxPC = 15 it gives
    // min(19, 9, 15) = 9.
    const arma::uword A = std::min<arma::uword>({n - 1, cols - 1, static_cast<arma::uword>(MaxPC)});
    // The runs follow the distinct labels in cvIndex, which need not be consecutive. KFold is only
    // range-checked and stored: KFold = 10 with four distinct labels gives four runs.
    const arma::Col<unsigned int> labels = arma::unique(cvIndex);
    const arma::uword K = labels.n_elem;
    if (K < 2)
        return BadInput;
    std::vector<arma::uvec> train(K);
    for (arma::uword k = 0; k < K; ++k) {
        train[k] = arma::find(cvIndex != labels(k));
        // Every training set must have more rows than components, since centring uses up one
        // degree of freedom. A = 9 therefore needs at least 10 rows outside each fold.
        if (train[k].n_elem <= A)
            return BadInput;
    }
    VLT::detail::RandomEngine rng = VLT::detail::SeedSource::engine();
    // The noise columns are made once, before the loop, so all folds see the same ones and the
    // spread of a coefficient reflects the change of rows alone.
    const frame::Working w = frame::makeWorking(X, Y, pZ, xWeights, yWeights(0), rng);
    const std::string title = VeltraneDllLanguage::Instance()->getString("PCR-UVE");
    // One slice per fold that runs, so that the statistics cover exactly them.
    arma::cube store(A, cols, K, arma::fill::zeros);
    // Each run writes only to its own slice and reads the working data as const, so runs do not
    // depend on one another or on their order.
    auto fold = [&](arma::uword k) -> Result {
        store.slice(k) = runCoefficients(w, train[k], A, centerMethod, scaleMethod, algorithm);
        return Success;
    };
    const Result r = PLS2::detail::runFolds(K, PLS2::detail::foldBatch(K), title, control, callback, userData,
                                            fold, [](arma::uword) {});
    if (r != Success)
        return r;

    PCR1_UVE out;
    frame::reliability(store, out.mean_b_all, out.std_b_all, out.t_values_all);
    // Needs the t values that reliability has just filled; p tells it where the real variables end
    // and the noise columns begin.
    out.var_retain_all = frame::retained(out.t_values_all, p, cutoff);
    out.CentMethod = centerMethod;
    out.ScaleMethod = scaleMethod;
    out.cvType = cvType;
    out.A = static_cast<int>(A);
    out.kFold = KFold;
    out.startSample = StartSample;
    out.cvIndex = cvIndex;
    out.PCR_Algorithm = algorithm;
    out.pZ = pZ;
    out.cutoff = cutoff;
    out.crit = cutoff;
    // The single-model fields repeat the last row of the tables, the model with all A components;
    // with A = 9 that is row 8.
    out.mean_b = out.mean_b_all.row(A - 1);
    out.std_b = out.std_b_all.row(A - 1);
    out.t_values = out.t_values_all.row(A - 1);
    out.var_retain = out.var_retain_all(A - 1);
    uve = std::move(out);
    return Success;
}

Result pcrmcuve(const arma::mat& X, const arma::mat& Y, int pZ, int MaxPC, int N, double ratio, PCR1_MCUVE& mcuve,
                const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                PCR_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                void* userData)
{
    mcuve = PCR1_MCUVE();
    // The ratio tests are written as negations so that NaN, for which every comparison is false,
    // is rejected as well.
    if (!frame::inputsFit(X, Y, xWeights, yWeights) || MaxPC < 1 || N < 1 || !(ratio > 0.0) || !(ratio < 1.0))
        return BadInput;
    if (pZ < 1)
        return Failed;
    const arma::uword n = X.n_rows, p = X.n_cols, runs = static_cast<arma::uword>(N);
    const arma::uword cols = p + static_cast<arma::uword>(pZ);
    const arma::uword A = std::min<arma::uword>({n - 1, cols - 1, static_cast<arma::uword>(MaxPC)});
    // One engine serves the noise columns first and the subset draws afterwards. Keep that order,
    // so that the same engine state leads to the same numbers.
    VLT::detail::RandomEngine rng = VLT::detail::SeedSource::engine();
    const frame::Working w = frame::makeWorking(X, Y, pZ, xWeights, yWeights(0), rng);
    // The cast truncates: 25 samples at ratio 0.7 give 17 rows, while 5 samples at 0.1 give 0 and
    // the call fails.
    const arma::uword nCal = static_cast<arma::uword>(static_cast<double>(n) * ratio);
    if (nCal < 1)
        return Failed;

    // Every subset is drawn here, on the calling thread, before the runs.
    const std::vector<arma::uvec> subsets = frame::drawSubsets(runs, n, nCal, rng);

    const std::string title = VeltraneDllLanguage::Instance()->getString("PCR-MCUVE");
    // The full cube is allocated before the runs, so its size grows with N: 10 components, 400
    // columns and 1000 runs take 4 million doubles, about 32 MB.
    arma::cube store(A, cols, runs, arma::fill::zeros);
    auto run = [&](arma::uword r) -> Result {
        store.slice(r) = runCoefficients(w, subsets[r], A, centerMethod, scaleMethod, algorithm);
        return Success;
    };
    const Result r = PLS2::detail::runFolds(runs, PLS2::detail::foldBatch(runs), title, control, callback, userData,
                                            run, [](arma::uword) {});
    if (r != Success)
        return r;

    PCR1_MCUVE out;
    frame::reliability(store, out.mean_b_all, out.std_b_all, out.t_values_all);
    out.t_values = out.t_values_all.row(A - 1);
    // Ranks the t values of the A-component model, so it has to follow the assignment above.
    out.SortedVariable = frame::sortedByRating(out.t_values);
    out.regcoef = frame::sliceRows(store, A - 1);
    out.MEAN = out.mean_b_all.row(A - 1);
    out.SD = out.std_b_all.row(A - 1);
    out.CentMethod = centerMethod;
    out.ScaleMethod = scaleMethod;
    out.PCR_Algorithm = algorithm;
    out.pZ = pZ;
    out.A = arma::Mat<unsigned int>(1, 1, arma::fill::value(static_cast<unsigned int>(A)));
    out.N = arma::Mat<unsigned int>(1, 1, arma::fill::value(static_cast<unsigned int>(N)));
    out.ratio = arma::mat(1, 1, arma::fill::value(ratio));
    // No cutoff is passed to this function, so no variables are selected; the field only receives
    // its A empty entries.
    out.var_retain_all.set_size(A);
    mcuve = std::move(out);
    return Success;
}

// Runs no cross-validation: all arguments are ignored, and the record type has no members to fill.
Result pcrcv(const arma::mat&, const arma::mat&, PCR1_CV&, int, CV_Type, CV_Y_Order, int, int,
             const arma::Col<unsigned int>&, const arma::rowvec&, const arma::rowvec&, CDataPretreat::CenterMethod,
             CDataPretreat::ScaleMethod, PCR_Algorithm, const VLT_VeltraneDLL_Control_Data&, ProgressCallback, void*)
{
    return Failed;
}

// Does no work either, but reports Success, so the return code does not tell a caller that any run
// took place.
Result pcrmccv(const arma::mat&, const arma::mat&, PCR1_MCCV&, int, int, double, CDataPretreat::CenterMethod,
               CDataPretreat::ScaleMethod, PCR_Algorithm, const VLT_VeltraneDLL_Control_Data&, ProgressCallback,
               void*)
{
    return Success;
}

} // namespace PCR1
} // namespace VLT
