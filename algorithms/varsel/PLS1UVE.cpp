/*
 * Four entry points pack their settings into one struct and pass it, with a sub-model kind and a
 * title key, to a shared template that does the work. The template checks the inputs, turns the
 * fold labels into training row sets, builds one weighted, noise-extended working copy, fills a
 * cube with one slice of coefficients per fold, and reduces the cube to ratings and retained
 * variables. The working copy must exist before the folds start, since they all read it. The
 * record is assembled locally and moved to the caller at the end.
 */
#include "PLS1UVE.h"

#include "PLS1UVESubModel.h"
#include "UVEFrame.h"
#include "UVEKernel.h"
#include "core/CVFolds.h"
#include "core/VeltraneDllLanguage.h"
#include "pls2/PLS2FoldLoop.h"

#include <algorithm>
#include <vector>

namespace VLT {
namespace PLS1 {

namespace {

namespace frame = VLT::detail::uve;

// The entry points fill these fields by position, so their brace lists must follow the order here;
// two swapped int fields would still compile.
struct UVEArgs
{
    int pZ;
    double cutoff;
    int nMaxPC;
    CV_Type cvType;
    int kFold;
    int startSample;
    CDataPretreat::CenterMethod center;
    CDataPretreat::ScaleMethod scale;
    PLS_Algorithm algorithm;
};

// The non-template overload below wins for PLS1_LDA_UVE. Other record types fall to this empty
// one, so runUVE can call storeWeight without a branch and those records need no weight field.
template<class Record>
void storeWeight(Record&, int) {}
void storeWeight(PLS1_LDA_UVE& r, int weight) { r.weight = weight; }

// The UVE run common to the four kinds; `result` is written only on success.
template<class Record>
Result runUVE(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
              const arma::Col<unsigned int>& cvIndex, const UVEArgs& args, detail::UVESubModel kind,
              const char* titleKey, int weight, Record& result, const VLT_VeltraneDLL_Control_Data& control,
              ProgressCallback callback, void* user)
{
    // pZ is refused below 1 before it is cast to arma::uword, where a negative count would wrap to
    // a huge one.
    if (!frame::inputsFit(X, Y, xWeights, yWeights) || args.nMaxPC < 1 || args.pZ < 1)
        return BadInput;
    const arma::uword n = X.n_rows, p = X.n_cols;
    // A label vector of another length would silently drop or invent samples;
    // a single fold leaves nothing to train on.
    if (args.kFold < 2 || static_cast<arma::uword>(args.kFold) > n || cvIndex.n_elem != n)
        return BadInput;
    const arma::uword cols = p + static_cast<arma::uword>(args.pZ);
    // With n = 20, p = 100, pZ = 50 and nMaxPC = 10 this gives min(19, 149, 10) = 10. The kFold
    // test above has already forced n >= 2, so n - 1 is neither 0 nor wrapped.
    const arma::uword A = std::min<arma::uword>({n - 1, cols - 1, static_cast<arma::uword>(args.nMaxPC)});
    // Folds are the distinct values in ascending order, so labels need not be consecutive: 1, 3
    // and 7 give K = 3. A lone label would leave its own training set empty.
    const arma::Col<unsigned int> labels = arma::unique(cvIndex);
    const arma::uword K = labels.n_elem;
    if (K < 2)
        return BadInput;
    std::vector<arma::uvec> train(K);
    for (arma::uword k = 0; k < K; ++k) {
        // Labels 1,1,2,2,3,3 give rows 2 to 5 for k = 0. More than A rows are required because m
        // centred rows have rank at most m - 1: with A = 4, a fold that trains on 4 rows is
        // refused and one with 5 is accepted.
        train[k] = arma::find(cvIndex != labels(k));
        if (train[k].n_elem <= A)
            return BadInput;
    }
    // A label beyond the fold count has no sub-model slot.
    if (K > static_cast<arma::uword>(args.kFold))
        return Failed;

    VLT::detail::RandomEngine rng = VLT::detail::SeedSource::engine();
    // The noise is drawn once, before the folds, so the K sub-models share the same extra columns
    // and a column's coefficients can be compared across slices.
    const frame::Working w = frame::makeWorking(X, Y, args.pZ, xWeights, yWeights(0), rng);
    const std::string title = VeltraneDllLanguage::Instance()->getString(titleKey);
    // Slice k is A x (p + pZ), with row a - 1 for model size a. Each fold writes its own slice, so
    // the folds need no lock among themselves.
    arma::cube store(A, cols, K, arma::fill::zeros);
    auto fold = [&](arma::uword k) -> Result {
        arma::mat Xt, yt;
        frame::trainingRows(w, train[k], args.center, args.scale, Xt, yt);
        // uveCoefficients throws when it cannot deliver A rows, so a slice is assigned from a
        // complete set of rows or not at all.
        store.slice(k) = detail::uveCoefficients(kind, Xt, yt, A);
        return Success;
    };
    // PLS folds at once from the cross-products of one working copy.
    const Result r = kind == detail::UVESubModel::PLS && VLT::detail::gFoldCrossProducts.load()
            && detail::uveKernelHandles(args.center, args.scale)
        ? detail::uveKernelCoefficients(w, train, A, args.center, args.scale, title, control, callback, user, store)
        : PLS2::detail::runFolds(K, K, title, control, callback, user, fold, [](arma::uword) {});
    if (r != Success)
        return r;

    Record out;
    // The statistics run across the slices, so a value at (a - 1, j) rates column j at model size
    // a. The p passed to retained keeps the noise columns out of the selection.
    frame::reliability(store, out.mean_b_all, out.std_b_all, out.t_values_all);
    out.var_retain_all = frame::retained(out.t_values_all, p, args.cutoff);
    out.CentMethod = args.center;
    out.ScaleMethod = args.scale;
    out.cvType = args.cvType;
    out.A = static_cast<int>(A);
    out.kFold = args.kFold;
    out.startSample = args.startSample;
    out.cvIndex = cvIndex;
    out.PLS_Algorithm = args.algorithm;
    out.pZ = args.pZ;
    storeWeight(out, weight);
    out.cutoff = args.cutoff;
    out.crit = args.cutoff;
    // The single-size fields repeat the largest model, which is row A - 1 of the tables: row 9
    // when A = 10.
    out.mean_b = out.mean_b_all.row(A - 1);
    out.std_b = out.std_b_all.row(A - 1);
    out.t_values = out.t_values_all.row(A - 1);
    out.var_retain = out.var_retain_all(A - 1);
    result = std::move(out);
    return Success;
}

} // namespace

Result plsuve(const arma::mat& X, const arma::mat& Y, int pZ, double cutoff, const arma::rowvec& xWeights,
              const arma::rowvec& yWeights, PLS1_UVE& result, int nMaxPC, CV_Type cvType, CV_Y_Order /*cvYOrder*/,
              int kFold, int startSample, const arma::Col<unsigned int>& cvIndex,
              CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
              PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
              void* user)
{
    // cvYOrder does not reach the run: the split into folds comes from cvIndex as given.
    const UVEArgs args{pZ, cutoff, nMaxPC, cvType, kFold, startSample, centerMethod, scaleMethod, algorithm};
    return runUVE(X, Y, xWeights, yWeights, cvIndex, args, detail::UVESubModel::PLS, "PLS-UVE", 0, result, control,
                  callback, user);
}

Result plsldauve(const arma::mat& X, const arma::mat& Y, int pZ, double cutoff, const arma::rowvec& xWeights,
                 const arma::rowvec& yWeights, int weight, PLS1_LDA_UVE& result, int nMaxPC, CV_Type cvType,
                 CV_Y_Order /*cvYOrder*/, int kFold, int startSample, const arma::Col<unsigned int>& cvIndex,
                 CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                 PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                 void* user)
{
    // Clearing comes before the checks in runUVE, so even a BadInput return discards what the
    // record held.
    result = PLS1_LDA_UVE();
    const UVEArgs args{pZ, cutoff, nMaxPC, cvType, kFold, startSample, centerMethod, scaleMethod, algorithm};
    return runUVE(X, Y, xWeights, yWeights, cvIndex, args, detail::UVESubModel::PLS, "PLSDA-UVE", weight, result,
                  control, callback, user);
}

Result oplsuve(const arma::mat& X, const arma::mat& Y, int pZ, double cutoff, const arma::rowvec& xWeights,
               const arma::rowvec& yWeights, OPLS1_UVE& result, int nMaxPC, CV_Type cvType, CV_Y_Order /*cvYOrder*/,
               int kFold, int startSample, const arma::Col<unsigned int>& cvIndex,
               CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
               PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
               void* user)
{
    result = OPLS1_UVE();
    const UVEArgs args{pZ, cutoff, nMaxPC, cvType, kFold, startSample, centerMethod, scaleMethod, algorithm};
    // The OPLS kind never meets the condition for the cross-product route, so its folds are fitted
    // through uveCoefficients whatever the global switch says.
    return runUVE(X, Y, xWeights, yWeights, cvIndex, args, detail::UVESubModel::OPLS, "OPLS-UVE", 0, result,
                  control, callback, user);
}

Result oplsldauve(const arma::mat& X, const arma::mat& Y, int pZ, double cutoff, const arma::rowvec& xWeights,
                  const arma::rowvec& yWeights, int /*weight*/, OPLS1_LDA_UVE& result, int nMaxPC, CV_Type cvType,
                  CV_Y_Order /*cvYOrder*/, int kFold, int startSample, const arma::Col<unsigned int>& cvIndex,
                  CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                  PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                  void* user)
{
    result = OPLS1_LDA_UVE();
    const UVEArgs args{pZ, cutoff, nMaxPC, cvType, kFold, startSample, centerMethod, scaleMethod, algorithm};
    // The computation is that of oplsuve with another title and record type. The 0 stands in the
    // weight position and is dropped by the empty storeWeight.
    return runUVE(X, Y, xWeights, yWeights, cvIndex, args, detail::UVESubModel::OPLS, "OPLSLDA-UVE", 0, result,
                  control, callback, user);
}

} // namespace PLS1
} // namespace VLT
