/*
 * Four entry points empty their record and call one shared template, which differs between them by
 * an orthogonal flag, a title key and the record type. The template weights the data, filters it
 * if asked, appends noise, and draws all random subsets before the first run starts. Each run then
 * fits a model on its subset and writes one row of a coefficient table. Column means and
 * deviations of that table become the ratings and the ranking, and the record is replaced once
 * these are complete.
 */
#include "PLS2MCUVE.h"

#include "PLS2UVEFrame.h"
#include "UVEFrame.h"
#include "core/VeltraneDllLanguage.h"
#include "pls2/PLS2FoldLoop.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace VLT {
namespace PLS2 {

namespace {

namespace frame = VLT::detail::uve;
namespace frame2 = detail::uve2;

// Filled by position from the entry points. pZ, nMaxPC and nTimes are adjacent ints, so a changed
// order here would compile and silently mix them up.
struct MCUVEArgs
{
    int pZ;
    int nMaxPC;
    int nTimes;
    double ratio;
    CDataPretreat::CenterMethod center;
    CDataPretreat::ScaleMethod scale;
    PLS_Algorithm algorithm;
};

// The MC-UVE run common to the four kinds, on a record already emptied.
template<class Record>
Result runMCUVE(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                const MCUVEArgs& args, bool orthogonal, const char* titleKey, Record& result,
                const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    // The ratio tests are negated so that a NaN, for which both comparisons are false, is refused
    // as well.
    if (n == 0 || p < 2 || Y.n_rows != n || Y.n_cols != 1 || args.nMaxPC < 1 || args.nTimes < 1
        || !(args.ratio > 0.0) || !(args.ratio < 1.0))
        return BadInput;
    if (xWeights.n_elem != p || yWeights.n_elem != 1 || args.pZ < 0)
        return BadInput;
    // The cast truncates: n = 5 with ratio 0.5 gives s = 2, while n = 3 gives 1 and is refused
    // below.
    const arma::uword s = static_cast<arma::uword>(static_cast<double>(n) * args.ratio);
    // A run of fewer than two samples has no model to fit.
    if (s < 2)
        return BadInput;

    arma::mat Xw = X;
    Xw.each_row() %= xWeights;
    const arma::mat Yw = Y * yWeights(0);
    // The filter sees all samples and runs before the noise is added, so the noise columns stay
    // unfiltered and the runs share one filtered matrix instead of filtering their own subsets.
    if (orthogonal)
        frame2::orthogonalFilter(Xw, Yw.col(0), args.nMaxPC);
    // Noise and subsets come from one seed, on this thread, before the runs,
    // so the thread count cannot change them.
    VLT::detail::RandomEngine rng = VLT::detail::SeedSource::engine();
    // Noise is taken from the generator first and the subsets after it. Swapping the two calls
    // would change both for the same seed.
    const arma::mat Xa = frame2::appendNoise(Xw, args.pZ, rng);
    // Xa now holds the weighted data, so this copy is released before the runs allocate their own
    // matrices.
    Xw.reset();
    const arma::uword runs = static_cast<arma::uword>(args.nTimes);
    const std::vector<arma::uvec> subsets = frame::drawSubsets(runs, n, s, rng);

    const arma::uword O = Xa.n_cols;
    // With n = 30, 200 columns and nMaxPC = 5 this is min(29, 199, 5) = 5. It cannot be 0, since p
    // >= 2 and a subset of two samples needs n >= 2.
    const arma::uword A = std::min<arma::uword>({n - 1, O - 1, static_cast<arma::uword>(args.nMaxPC)});
    // The orthogonal kinds fit one component per run, yet A is still what the record stores for
    // them.
    const arma::uword comps = orthogonal ? 1 : A;
    const std::string title = VeltraneDllLanguage::Instance()->getString(titleKey);
    // One row per run and one column per variable, noise included. A run writes its own row, so
    // the order in which runs finish has no effect on the result.
    arma::mat table(runs, O, arma::fill::zeros);
    auto run = [&](arma::uword r) -> Result {
        arma::mat Xt, Yt;
        frame2::subModelRows(Xa, Yw, subsets[r], args.center, args.scale, Xt, Yt);
        const arma::cube B = frame2::coefficients(Xt, Yt, comps);
        // The last slice is the largest model the run produced. Indexing by n_slices instead of
        // comps stays valid when a small subset yields fewer sizes than requested. Column 0 is the
        // single response.
        table.row(r) = B.slice(B.n_slices - 1).col(0).t();
        return Success;
    };
    const Result r = detail::runFolds(runs, runs, title, control, callback, user, run, [](arma::uword) {});
    if (r != Success)
        return r;

    const arma::rowvec mean = arma::mean(table, 0);
    // Norm type 0 divides by runs - 1, which would be zero for a single run, hence the explicit
    // row of zeros.
    const arma::rowvec sd = runs > 1 ? arma::rowvec(arma::stddev(table, 0, 0)) : arma::rowvec(O, arma::fill::zeros);
    // Coefficients 1, 2, 3 over three runs give mean 2, SD 1 and t of about 2. The epsilon turns a
    // column that is zero in all runs into 0 instead of 0/0, and it makes t enormous when a
    // nonzero coefficient has no spread, as with a single run.
    const arma::rowvec t = mean / (sd + std::numeric_limits<double>::epsilon());
    // A rating that is not a number cannot be ranked.
    if (t.has_nan())
        return Failed;

    Record out;
    out.CentMethod = args.center;
    out.ScaleMethod = args.scale;
    out.PLS_Algorithm = args.algorithm;
    // The scalars are stored as 1 x 1 matrices, the form these record fields take. ratio keeps the
    // requested fraction, not the truncated s / n.
    out.A = arma::Mat<arma::uword>(1, 1, arma::fill::value(A));
    out.N = arma::Mat<arma::uword>(1, 1, arma::fill::value(runs));
    out.ratio = arma::mat(1, 1, arma::fill::value(args.ratio));
    out.t_values = t;
    // The ranking covers all O columns, so noise columns appear among the real ones and a reader
    // must tell them apart by index.
    out.SortedVariable = arma::conv_to<arma::Mat<arma::uword>>::from(frame::sortedByRating(t));
    out.MEAN = mean;
    out.SD = sd;
    result = std::move(out);
    return Success;
}

} // namespace

Result plsmcuve(const arma::mat& X, const arma::mat& Y, int nNoisVarNum, int nMaxPC, int nTimes, double fRatio,
                PLS2_MCUVE& result, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                void* user)
{
    // Emptied ahead of the checks, so a refused, stopped or failed run leaves no earlier result
    // behind.
    result = PLS2_MCUVE();
    const MCUVEArgs args{nNoisVarNum, nMaxPC, nTimes, fRatio, centerMethod, scaleMethod, algorithm};
    return runMCUVE(X, Y, xWeights, yWeights, args, false, "PLS-MCUVE", result, control, callback, user);
}

Result plsldamcuve(const arma::mat& X, const arma::mat& Y, int nNoisVarNum, int nMaxPC, int nTimes, double fRatio,
                   PLS2_LDA_MCUVE& result, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                   int /*weight*/, CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                   PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                   void* user)
{
    result = PLS2_LDA_MCUVE();
    const MCUVEArgs args{nNoisVarNum, nMaxPC, nTimes, fRatio, centerMethod, scaleMethod, algorithm};
    // The label column takes the same regression path as in plsmcuve; no classifier is fitted and
    // the weight argument is not passed on.
    return runMCUVE(X, Y, xWeights, yWeights, args, false, "PLSDA-MCUVE", result, control, callback, user);
}

Result oplsmcuve(const arma::mat& X, const arma::mat& Y, int nNoisVarNum, int nMaxPC, int nTimes, double fRatio,
                 OPLS2_MCUVE& result, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                 CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                 PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                 void* user)
{
    result = OPLS2_MCUVE();
    const MCUVEArgs args{nNoisVarNum, nMaxPC, nTimes, fRatio, centerMethod, scaleMethod, algorithm};
    // The flag true switches on the filter and limits each run to one component, so nMaxPC here
    // sets the number of orthogonal components requested.
    return runMCUVE(X, Y, xWeights, yWeights, args, true, "OPLS-MCUVE", result, control, callback, user);
}

Result oplsldamcuve(const arma::mat& X, const arma::mat& Y, int nNoisVarNum, int nMaxPC, int nTimes, double fRatio,
                    OPLS2_LDA_MCUVE& result, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                    int /*weight*/, CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                    PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                    void* user)
{
    result = OPLS2_LDA_MCUVE();
    const MCUVEArgs args{nNoisVarNum, nMaxPC, nTimes, fRatio, centerMethod, scaleMethod, algorithm};
    // Same path as oplsmcuve, with the label column serving both as the filter's response and as
    // the regression target.
    return runMCUVE(X, Y, xWeights, yWeights, args, true, "OPLSDA-MCUVE", result, control, callback, user);
}

} // namespace PLS2
} // namespace VLT
