/*
 * Rates variables against appended noise columns for four public entry points, which pack their
 * settings into one struct and hand over to a shared template. The template checks the input,
 * prepares X and Y, appends the noise once and fits one sub-model per distinct fold label.
 * Coefficients collect in a store with one slice per sub-model. Only when the fits have succeeded
 * are they turned into reliability values, compared with the cutoff and moved into the caller's
 * record.
 */
#include "PLS2UVE.h"

#include "PLS2UVEFrame.h"
#include "UVEFrame.h"
#include "core/VeltraneDllLanguage.h"
#include "pls2/PLS2FoldLoop.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace VLT {
namespace PLS2 {

namespace {

namespace frame = VLT::detail::uve;
namespace frame2 = detail::uve2;

// OPLS serves both oplsuve and oplsldauve, which differ in record type and title key only.
enum class Kind { PLS, PLSDA, OPLS };

// Filled by position in the four entry points, so the field order must match their initialiser
// lists; swapping the neighbouring ints nFold and startSample would still compile.
struct UVEArgs
{
    int pZ;
    double cutoff;
    int nMaxPC;
    CV_Type cvType;
    int nFold;
    int startSample;
    CDataPretreat::CenterMethod center;
    CDataPretreat::ScaleMethod scale;
    PLS_Algorithm algorithm;
};

// Class indicator matrix of the labels truncated to integers; empty when the
// labels are not all finite or name fewer than two classes.
arma::mat classIndicator(const arma::vec& y)
{
    // Must come before the cast below, because converting a NaN or an infinity to int is
    // undefined.
    if (!y.is_finite())
        return arma::mat();
    arma::Col<int> codes(y.n_elem);
    for (arma::uword i = 0; i < y.n_elem; ++i)
        codes(i) = static_cast<int>(std::trunc(y(i)));
    // Sorted ascending, so column k of the result stands for the k-th smallest code: labels {3, 1,
    // 3} give classes {1, 3} and rows {0, 1}, {1, 0}, {0, 1}.
    const arma::Col<int> classes = arma::unique(codes);
    if (classes.n_elem < 2)
        return arma::mat();
    arma::mat Z(y.n_elem, classes.n_elem, arma::fill::zeros);
    for (arma::uword i = 0; i < y.n_elem; ++i)
        Z(i, arma::as_scalar(arma::find(classes == codes(i), 1))) = 1.0;
    return Z;
}

// Zero-based columns of X that pass the cutoff. The noise columns sit behind the first p entries
// and are cut off by head(p); the comparison is strict and a NaN fails it. With t0 = {3, -5, 2,
// 9}, p = 3 and cutoff 2 the result is {0, 1}.
arma::Col<arma::uword> retainedReal(const arma::rowvec& t0, arma::uword p, double cutoff)
{
    return arma::find(arma::abs(t0.head(p)) > cutoff);
}

// A is the clipped component count, while kFold keeps the number the caller asked for, which may
// differ from the number of distinct labels actually run.
template<class Record>
void writeScalars(Record& out, const UVEArgs& args, arma::uword A, const arma::Col<unsigned int>& cvIndex)
{
    out.CentMethod = args.center;
    out.ScaleMethod = args.scale;
    out.cvType = args.cvType;
    out.A = static_cast<int>(A);
    out.kFold = args.nFold;
    out.startSample = args.startSample;
    out.cvIndex = arma::conv_to<arma::Col<arma::uword>>::from(cvIndex);
    out.PLS_Algorithm = args.algorithm;
    out.pZ = args.pZ;
    out.cutoff = args.cutoff;
    out.crit = args.cutoff;
}

// The UVE run common to the four kinds; `result` is written only on success.
template<class Record>
Result runUVE(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
              const arma::Col<unsigned int>& cvIndex, const UVEArgs& args, Kind kind, const char* titleKey,
              Record& result, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n == 0 || p < 2 || Y.n_rows != n || (kind == Kind::PLS ? Y.n_cols == 0 : Y.n_cols != 1) || args.nMaxPC < 1
        || args.nFold < 1 || static_cast<arma::uword>(args.nFold) > n || args.pZ < 1)
        return BadInput;
    // Weight rows of another length, or labels that do not cover every
    // sample, would fail or silently mislabel.
    if (cvIndex.n_elem != n || (kind != Kind::PLSDA && (xWeights.n_elem != p || yWeights.n_elem != Y.n_cols)))
        return BadInput;

    arma::mat Xw = X, Yw;
    // Both weight rows are ignored for this kind, which is why the length check above skips them.
    if (kind == Kind::PLSDA) {
        Yw = classIndicator(Y.col(0));
        if (Yw.is_empty())
            return BadInput;
    } else {
        Xw.each_row() %= xWeights;
        Yw = Y;
        Yw.each_row() %= yWeights;
    }

    const arma::uword O = p + static_cast<arma::uword>(args.pZ);
    // With n = 20, p = 5, pZ = 5 and nMaxPC = 30, O is 10 and A = min(19, 9, 30) = 9.
    const arma::uword A = std::min<arma::uword>({n - 1, O - 1, static_cast<arma::uword>(args.nMaxPC)});
    const arma::Col<unsigned int> labels = arma::unique(cvIndex);
    const arma::uword G = labels.n_elem;
    // A single label would leave its sub-model no training rows.
    if (G < 2)
        return BadInput;
    std::vector<arma::uvec> train(G);
    for (arma::uword l = 0; l < G; ++l) {
        // Labels need not be consecutive: cvIndex {1, 1, 4, 7} gives three sub-models, and the one
        // for label 1 trains on rows {2, 3}.
        train[l] = arma::find(cvIndex != labels(l));
        // Strictly more rows than A are needed, since mean-centring r rows leaves a rank of at
        // most r - 1.
        if (train[l].n_elem <= A)
            return BadInput;
    }

    // Runs once on all samples and before the noise is added, so the noise columns are never
    // filtered.
    if (kind == Kind::OPLS)
        frame2::orthogonalFilter(Xw, Yw.col(0), args.nMaxPC);
    VLT::detail::RandomEngine rng = VLT::detail::SeedSource::engine();
    // Drawn once, so every sub-model sees the same noise and a noise column's coefficients can be
    // compared across slices.
    const arma::mat Xa = frame2::appendNoise(Xw, args.pZ, rng);
    Xw.reset();

    const arma::uword m = Yw.n_cols;
    const arma::uword comps = kind == Kind::OPLS ? 1 : A;
    const std::string title = VeltraneDllLanguage::Instance()->getString(titleKey);
    // One m x O x G store per component count; step l writes slice l only.
    std::vector<arma::cube> store(comps, arma::cube(m, O, G, arma::fill::zeros));
    auto fold = [&](arma::uword l) -> Result {
        arma::mat Xt, Yt;
        frame2::subModelRows(Xa, Yw, train[l], args.center, args.scale, Xt, Yt);
        const arma::cube B = frame2::coefficients(Xt, Yt, comps);
        // A shorter fit ends the run here; otherwise slice(a) would be read out of range below.
        if (B.n_slices < comps)
            throw std::runtime_error("UVE: a sub-model has fewer components than asked");
        for (arma::uword a = 0; a < comps; ++a)
            store[a].slice(l) = B.slice(a).t();
        return Success;
    };
    const Result r = detail::runFolds(G, G, title, control, callback, user, fold, [](arma::uword) {});
    if (r != Success)
        return r;

    Record out;
    writeScalars(out, args, A, cvIndex);
    if (kind == Kind::OPLS) {
        frame::reliability(store[0], out.mean_b, out.std_b, out.t_values);
        // Row 0 is the only response the selection looks at; for PLSDA it is the indicator of the
        // smallest class code.
        out.var_retain = retainedReal(out.t_values.row(0), p, args.cutoff);
        result = std::move(out);
        return Success;
    }
    // kind is a run-time value, so this part is compiled for the OPLS records too, and they need
    // these members as well.
    out.mean_b_all.zeros(m, O, A);
    out.std_b_all.zeros(m, O, A);
    out.t_values_all.zeros(m, O, A);
    out.t_values_all_max.zeros(1, O, A);
    out.var_retain_all.set_size(A, 1);
    // The plain tables and var_retain are overwritten on each pass, so they end up holding the
    // model with A components, equal to the last entry of the _all members.
    for (arma::uword a = 0; a < A; ++a) {
        frame::reliability(store[a], out.mean_b, out.std_b, out.t_values);
        out.var_retain = retainedReal(out.t_values.row(0), p, args.cutoff);
        out.mean_b_all.slice(a) = out.mean_b;
        out.std_b_all.slice(a) = out.std_b;
        out.t_values_all.slice(a) = out.t_values;
        out.t_values_all_max.slice(a) = frame2::largestByColumn(out.t_values);
        out.var_retain_all(a) = out.var_retain;
    }
    result = std::move(out);
    return Success;
}

} // namespace

// The record is not cleared first, so after a failed call it still holds its earlier content.
Result plsuve(const arma::mat& X, const arma::mat& Y, int nNoisVarNum, double cutoff, const arma::rowvec& xWeights,
              const arma::rowvec& yWeights, PLS2_UVE& uve, int nMaxPC, CV_Type cvType, CV_Y_Order /*cvYOrder*/,
              int nFold, int nStartIndex, const arma::Col<unsigned int>& cvIndex,
              CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
              PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
              void* user)
{
    const UVEArgs args{nNoisVarNum, cutoff, nMaxPC, cvType, nFold, nStartIndex, centerMethod, scaleMethod, algorithm};
    return runUVE(X, Y, xWeights, yWeights, cvIndex, args, Kind::PLS, "PLS-UVE", uve, control, callback, user);
}

Result plsldauve(const arma::mat& X, const arma::mat& Y, int nNoisVarNum, double cutoff,
                 const arma::rowvec& xWeights, const arma::rowvec& yWeights, int /*weight*/, PLS2_LDA_UVE& uve,
                 int nMaxPC, CV_Type cvType, CV_Y_Order /*cvYOrder*/, int nFold, int nStartIndex,
                 const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod centerMethod,
                 CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
                 const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    uve = PLS2_LDA_UVE();
    // The weight rows are passed only to fit the shared signature.
    const UVEArgs args{nNoisVarNum, cutoff, nMaxPC, cvType, nFold, nStartIndex, centerMethod, scaleMethod, algorithm};
    return runUVE(X, Y, xWeights, yWeights, cvIndex, args, Kind::PLSDA, "PLSDA-UVE", uve, control, callback, user);
}

Result oplsuve(const arma::mat& X, const arma::mat& Y, int nNoisVarNum, double cutoff, const arma::rowvec& xWeights,
               const arma::rowvec& yWeights, OPLS2_UVE& uve, int nMaxPC, CV_Type cvType, CV_Y_Order /*cvYOrder*/,
               int nFold, int nStartIndex, const arma::Col<unsigned int>& cvIndex,
               CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
               PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
               void* user)
{
    uve = OPLS2_UVE();
    const UVEArgs args{nNoisVarNum, cutoff, nMaxPC, cvType, nFold, nStartIndex, centerMethod, scaleMethod, algorithm};
    return runUVE(X, Y, xWeights, yWeights, cvIndex, args, Kind::OPLS, "OPLS-UVE", uve, control, callback, user);
}

// Computes the same as oplsuve: y enters as plain numbers, with no class coding or truncation, and
// must be a single column.
Result oplsldauve(const arma::mat& X, const arma::mat& Y, int nNoisVarNum, double cutoff,
                  const arma::rowvec& xWeights, const arma::rowvec& yWeights, int /*weight*/, OPLS2_LDA_UVE& uve,
                  int nMaxPC, CV_Type cvType, CV_Y_Order /*cvYOrder*/, int nFold, int nStartIndex,
                  const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod centerMethod,
                  CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
                  const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    uve = OPLS2_LDA_UVE();
    const UVEArgs args{nNoisVarNum, cutoff, nMaxPC, cvType, nFold, nStartIndex, centerMethod, scaleMethod, algorithm};
    return runUVE(X, Y, xWeights, yWeights, cvIndex, args, Kind::OPLS, "OPLSLDA-UVE", uve, control, callback, user);
}

} // namespace PLS2
} // namespace VLT
