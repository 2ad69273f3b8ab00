#include "PLS1MCUVE.h"

#include "PLS1UVESubModel.h"
#include "UVEFrame.h"
#include "UVEKernel.h"
#include "UVESampleSpace.h"
#include "core/BlasThreads.h"
#include "core/CVFolds.h"
#include "core/HugePages.h"
#include "core/ProgressPulse.h"
#include "core/VeltraneDllLanguage.h"
#include "pls2/PLS2FoldLoop.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace VLT {
namespace PLS1 {

namespace {

namespace frame = VLT::detail::uve;

struct MCUVEArgs
{
    int pZ;
    int nMaxPC;
    int N;
    double ratio;
    CDataPretreat::CenterMethod center;
    CDataPretreat::ScaleMethod scale;
    PLS_Algorithm algorithm;
};

// The MC-UVE run common to the four kinds, on a record already emptied.
template<class Record>
Result runMCUVE(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                const MCUVEArgs& args, detail::UVESubModel kind, const char* titleKey, Record& result,
                const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    if (!frame::inputsFit(X, Y, xWeights, yWeights) || args.nMaxPC < 1 || args.N < 1 || !(args.ratio > 0.0)
        || !(args.ratio < 1.0))
        return BadInput;
    // Without noise columns, or with empty subsets, no sub-model can run.
    if (args.pZ < 1)
        return Failed;
    const arma::uword n = X.n_rows, p = X.n_cols, runs = static_cast<arma::uword>(args.N);
    const arma::uword cols = p + static_cast<arma::uword>(args.pZ);
    const arma::uword A = std::min<arma::uword>({n - 1, cols - 1, static_cast<arma::uword>(args.nMaxPC)});
    const arma::uword ns = static_cast<arma::uword>(static_cast<double>(n) * args.ratio);
    if (ns < 1)
        return Failed;

    // A large run's line is kept alive from the working copy to the ratings.
    const std::string title = VeltraneDllLanguage::Instance()->getString(titleKey);
    VLT::detail::ProgressPulse pulse(title, static_cast<int>(runs), control, callback, user,
                                     VLT::detail::ProgressPulse::needed(n, cols));

    // Noise and subsets come from one seed, on this thread, before the runs.
    VLT::detail::RandomEngine rng = VLT::detail::SeedSource::engine();
    const frame::Working w = frame::makeWorking(X, Y, args.pZ, xWeights, yWeights(0), rng);
    // Drawing many large subsets takes long: a pause holds and a stop ends the run between them.
    const std::vector<arma::uvec> subsets =
        frame::drawSubsets(runs, n, ns, rng, [&control] { return stopRequested(control); });
    if (control.stop.load())
        return Stopped;

    // On wide data the PLS sub-models share one Gram matrix of all samples
    // instead of passing over their own copies of the rows.
    std::unique_ptr<detail::UVESampleSpace> wide;
    if (kind == detail::UVESubModel::PLS && detail::UVESampleSpace::handles(n, cols, ns, args.center, args.scale))
        try {
            wide = std::make_unique<detail::UVESampleSpace>(w.X, w.p);
        } catch (const std::bad_alloc&) {
            return OutOfMemory;
        }

    // Every run fills its own slice, and a failed run ends the call, so the
    // store is not cleared first: its pages are touched by the runs' threads,
    // and huge pages spare most of their faults.
    arma::cube store(A, cols, runs, arma::fill::none);
    VLT::detail::adviseHugePages(store.memptr(), store.n_elem);
    // Otherwise all PLS sub-models at once from the cross-products of one working copy.
    const bool kernel = kind == detail::UVESubModel::PLS && !wide && VLT::detail::gFoldCrossProducts.load()
        && detail::uveKernelHandles(args.center, args.scale);
    // A sub-model on a copy of its rows: where the Gram matrix hands one
    // over (a component that carries rounding only), too.
    auto onCopy = [&](arma::uword o) {
        arma::mat Xt, yt;
        frame::trainingRows(w, subsets[o], args.center, args.scale, Xt, yt);
        store.slice(o) = detail::uveCoefficients(kind, Xt, yt, A);
    };
    auto run = [&](arma::uword o) -> Result {
        if (wide) {
            const arma::mat rows = wide->coefficients(subsets[o], w.y.col(0), A);
            if (rows.is_empty())
                onCopy(o);
            else
                std::copy_n(rows.memptr(), rows.n_elem, store.slice_memptr(o));
            return Success;
        }
        onCopy(o);
        return Success;
    };
    // The kernel's threads meet after every component of a batch: each step
    // gets the threads one component's products earn (two passes over the
    // working copy for every subset of a batch), so that a small run stays
    // on the calling thread instead of waking a team for every step.
    const double componentWork = 4.0 * static_cast<double>(n) * static_cast<double>(cols)
        * static_cast<double>(std::min<arma::uword>(runs, 512));
    std::unique_ptr<VLT::detail::RunThreads> runThreads;
    if (kernel)
        runThreads = std::make_unique<VLT::detail::RunThreads>(componentWork, static_cast<double>(n) * cols);
    const Result r = kernel ? detail::uveKernelCoefficients(w, subsets, A, args.center, args.scale, title, control,
                                                            pulse.callback(), pulse.user(), store)
                            : PLS2::detail::runFolds(runs, runs, title, control, pulse.callback(), pulse.user(), run,
                                                     [](arma::uword) {});
    if (r != Success)
        return r;
    pulse.finished(static_cast<int>(runs));

    Record out;
    frame::reliability(store, out.mean_b_all, out.std_b_all, out.t_values_all);
    out.t_values = out.t_values_all.row(A - 1);
    out.SortedVariable = frame::sortedByRating(out.t_values);
    out.regcoef = frame::sliceRows(store, A - 1);
    out.MEAN = out.mean_b_all.row(A - 1);
    out.SD = out.std_b_all.row(A - 1);
    out.CentMethod = args.center;
    out.ScaleMethod = args.scale;
    out.PLS_Algorithm = args.algorithm;
    out.pZ = args.pZ;
    out.A = arma::Mat<unsigned int>(1, 1, arma::fill::value(static_cast<unsigned int>(A)));
    out.N = arma::Mat<unsigned int>(1, 1, arma::fill::value(static_cast<unsigned int>(args.N)));
    out.ratio = arma::mat(1, 1, arma::fill::value(args.ratio));
    out.var_retain_all.set_size(A);
    result = std::move(out);
    return Success;
}

} // namespace

Result plsmcuve(const arma::mat& X, const arma::mat& Y, int pZ, int nMaxPC, int N, double ratio, PLS1_MCUVE& result,
                const arma::rowvec& xWeights, const arma::rowvec& yWeights, CDataPretreat::CenterMethod centerMethod,
                CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
                const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    result = PLS1_MCUVE();
    const MCUVEArgs args{pZ, nMaxPC, N, ratio, centerMethod, scaleMethod, algorithm};
    return runMCUVE(X, Y, xWeights, yWeights, args, detail::UVESubModel::PLS, "PLS-MCUVE", result, control, callback,
                    user);
}

Result plsldamcuve(const arma::mat& X, const arma::mat& Y, int pZ, int nMaxPC, int N, double ratio,
                   PLS1_LDA_MCUVE& result, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                   int /*weight*/, CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                   PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                   void* user)
{
    result = PLS1_LDA_MCUVE();
    const MCUVEArgs args{pZ, nMaxPC, N, ratio, centerMethod, scaleMethod, algorithm};
    return runMCUVE(X, Y, xWeights, yWeights, args, detail::UVESubModel::PLS, "PLSDA-MCUVE", result, control,
                    callback, user);
}

Result oplsmcuve(const arma::mat& X, const arma::mat& Y, int pZ, int nMaxPC, int N, double ratio,
                 OPLS1_MCUVE& result, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                 CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                 PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                 void* user)
{
    result = OPLS1_MCUVE();
    const MCUVEArgs args{pZ, nMaxPC, N, ratio, centerMethod, scaleMethod, algorithm};
    return runMCUVE(X, Y, xWeights, yWeights, args, detail::UVESubModel::OPLS, "OPLS-MCUVE", result, control,
                    callback, user);
}

Result oplsldamcuve(const arma::mat& X, const arma::mat& Y, int pZ, int nMaxPC, int N, double ratio,
                    OPLS1_LDA_MCUVE& result, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                    int /*weight*/, CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                    PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                    void* user)
{
    result = OPLS1_LDA_MCUVE();
    const MCUVEArgs args{pZ, nMaxPC, N, ratio, centerMethod, scaleMethod, algorithm};
    return runMCUVE(X, Y, xWeights, yWeights, args, detail::UVESubModel::OPLS, "OPLSDA-MCUVE", result, control,
                    callback, user);
}

} // namespace PLS1
} // namespace VLT
