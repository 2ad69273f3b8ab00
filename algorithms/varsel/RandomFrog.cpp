#include "RandomFrog.h"

#include "SubsetCrossValidation.h"

#include "core/BlasThreads.h"
#include "core/CVFolds.h"
#include "core/ProgressPulse.h"
#include "core/VeltraneDLL.h"
#include "core/SeedSource.h"
#include "core/VeltraneDllLanguage.h"
#include "pls/PLS1CVCurve.h"
#include "pls/PLS1Fit.h"
#include "pls/PLS1Nipals.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <new>
#include <random>
#include <vector>

namespace VLT {
namespace CVariableSelection {

namespace {

struct FrogSettings
{
    int nMaxPC = 1;
    int regcoefSr = 0;
    int nFold = 0;
    CV_Type cvType = CV_LeaveOneOut;
    CV_Y_Order cvYOrder = CV_Y_Original;
    int nStartIndex = 0;
    const arma::Col<unsigned int>* cvIndex = nullptr;
    CDataPretreat::CenterMethod center = CDataPretreat::Center_Mean;
    CDataPretreat::ScaleMethod scale = CDataPretreat::Scale_None;
    PLS1::PLS_Algorithm algorithm = PLS1::PLS_NIPALS;
};

// A failure inside an iteration, carried out of the walk as its result code.
struct WalkFailure
{
    Result code;
};

class Walk
{
public:
    // The shared cross-validations hold a pause and end at a stop of control
    // between their steps.
    Walk(arma::mat Xp, arma::mat y, const FrogSettings& settings, const VLT_VeltraneDLL_Control_Data& control)
        : m_X(std::move(Xp)), m_y(std::move(y)), m_s(settings)
    {
        // The errors of all subsets from one set of cross-products, where
        // plscv would take the folds as they are.
        const arma::uword n = m_X.n_rows;
        if (!VLT::detail::gFoldCrossProducts.load() || settings.nFold <= 0
            || static_cast<arma::uword>(settings.nFold) > n || settings.cvIndex->n_elem != n
            || !VLT::detail::SubsetCrossValidation::handles(m_X.n_cols, settings.cvYOrder, settings.center,
                                                            settings.scale))
            return;
        try {
            m_errors = std::make_unique<VLT::detail::SubsetCrossValidation>(
                m_X, m_y.col(0), *settings.cvIndex, settings.cvYOrder, settings.nMaxPC, settings.center,
                settings.scale);
            m_errors->runUnder(control);
        } catch (const std::bad_alloc&) {
            // Without room for the cross-products every subset is cross-validated on its own.
            m_errors.reset();
        }
    }

    using Block = VLT::detail::SubsetCrossValidation::Block;

    // The cross-products of the columns V where a later fit of them or of
    // a subset can use them (none without the covariance form).
    Block block(const arma::uvec& V, const Block& near) const
    {
        if (!m_errors || !(m_errors->accepts(V) || rankedHere(V)))
            return Block();
        return m_errors->block(V, near);
    }

    // Whether V's ranking comes from its block.
    bool rankedHere(const arma::uvec& V) const { return m_s.regcoefSr == 0 && m_errors && m_errors->fits(V); }

    // |ranking weight| of every variable of V, in V's order; near as for block().
    arma::vec rankingWeights(const arma::uvec& V, const Block& near) const
    {
        if (rankedHere(V))
            return arma::abs(m_errors->coefficients(V, m_errors->block(V, near)));
        const arma::mat Xv = m_X.cols(V);
        if (m_s.regcoefSr == 0) {
            arma::mat B, Wstar, T, P, Q, U, W, R2X, R2Y;
            PLS1::NIPALS(Xv, m_y, m_s.nMaxPC, B, Wstar, T, P, Q, U, W, R2X, R2Y);
            if (B.n_cols == 0 || B.n_rows != V.n_elem)
                throw WalkFailure{Failed};
            return arma::abs(B.col(B.n_cols - 1));
        }
        PLS1::PLS1_NoCV fit;
        if (PLS1::pls(Xv, m_y, arma::rowvec(V.n_elem, arma::fill::ones), arma::rowvec(1, arma::fill::ones), fit,
                      m_s.nMaxPC, m_s.center, m_s.scale, PLS1::PLS_NIPALS)
                != Success
            || fit.SR.n_rows == 0 || fit.SR.n_cols != V.n_elem)
            throw WalkFailure{Failed};
        return arma::abs(fit.SR.row(fit.SR.n_rows - 1)).t();
    }

    // V ordered by decreasing ranking weight.
    arma::uvec ranked(const arma::uvec& V, const Block& near) const
    {
        return V.elem(arma::stable_sort_index(rankingWeights(V, near), "descend"));
    }

    // Smallest cross-validated RMSE of a PLS model on the variables V; own is
    // V's block where there is one.
    double error(const arma::uvec& V, const Block& own) const
    {
        if (m_errors && m_errors->accepts(V))
            return own.empty() ? m_errors->smallestError(V) : m_errors->smallestError(V, own);
        PLS1::PLS1_CV cv;
        const VLT_VeltraneDLL_Control_Data quiet;
        const Result r = PLS1::plscv(m_X.cols(V), m_y, cv, m_s.nMaxPC, m_s.cvType, m_s.cvYOrder, m_s.nFold,
                                     m_s.nStartIndex, *m_s.cvIndex, arma::rowvec(V.n_elem, arma::fill::ones),
                                     arma::rowvec(1, arma::fill::ones), m_s.center, m_s.scale, m_s.algorithm, quiet,
                                     nullptr, nullptr);
        if (r != Success)
            throw WalkFailure{r == BadInput ? BadInput : Failed};
        if (cv.RMSECV_min.is_empty())
            throw WalkFailure{Failed};
        return cv.RMSECV_min(0, 0);
    }

    arma::uword variables() const { return m_X.n_cols; }
    // Whether the errors come from the shared cross-products (safe from several threads).
    bool lean() const { return m_errors != nullptr; }

private:
    arma::mat m_X;
    arma::mat m_y;
    const FrogSettings& m_s;
    std::unique_ptr<VLT::detail::SubsetCrossValidation> m_errors;
};

// Candidate size: around m with a standard deviation of 0.3 m, in 2..p and
// never m (p >= 3 lets every loop end).
arma::uword drawSize(arma::uword m, arma::uword p, VLT::detail::RandomEngine& rng)
{
    std::normal_distribution<double> normal;
    const double dm = static_cast<double>(m);
    while (true) {
        const double raw = std::trunc(dm + 0.3 * dm * normal(rng) + 0.5);
        const double clamped = std::min(std::max(raw, 2.0), static_cast<double>(p));
        const arma::uword l = static_cast<arma::uword>(clamped);
        if (l != m)
            return l;
    }
}

// Uniform draws in [0, 1), one per index, and the indices in the stable
// ascending order of their draws.
arma::uvec shuffled(const arma::uvec& indices, VLT::detail::RandomEngine& rng)
{
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    arma::vec u(indices.n_elem);
    for (double& v : u)
        v = uniform(rng);
    return indices.elem(arma::stable_sort_index(u));
}

Result runFrog(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
               VarSel_random_frog& frog, int nRunTimes, int nInitVarNum, const FrogSettings& settings,
               const char* titleKey, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
               void* user)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    // Two variables would make every size draw equal the current size.
    if (n < 1 || p < 3 || Y.n_rows != n || Y.n_cols != 1 || xWeights.n_elem != p || yWeights.n_elem != 1
        || settings.nMaxPC <= 0 || nRunTimes <= 0 || nInitVarNum <= 0 || static_cast<arma::uword>(nInitVarNum) > p
        || static_cast<unsigned int>(settings.regcoefSr) > 1u) {
        frog = VarSel_random_frog();
        return BadInput;
    }

    // A large run's line is kept alive from the pretreatment through the walk.
    const std::string title = VeltraneDllLanguage::Instance()->getString(titleKey);
    VLT::detail::ProgressPulse pulse(title, nRunTimes, control, callback, user,
                                     VLT::detail::ProgressPulse::needed(n, p));
    arma::mat Xp = X, y, centre, scale;
    Xp.each_row() %= xWeights;
    if (CDataPretreat::Center(Xp, settings.center, Xp, centre, 1) != Success
        || CDataPretreat::Scale(Xp, settings.scale, Xp, scale, 1) != Success
        || CDataPretreat::Center(arma::mat(Y * yWeights(0)), CDataPretreat::Center_Mean, y, centre, 1) != Success) {
        frog = VarSel_random_frog();
        return BadInput;
    }

    const arma::uword N = static_cast<arma::uword>(nRunTimes);
    const arma::uword Q0 = static_cast<arma::uword>(std::max(nInitVarNum, 2));
    VLT::detail::RandomEngine rng = VLT::detail::SeedSource::engine();
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const Walk walk(std::move(Xp), std::move(y), settings, control);
    const arma::uvec all = arma::regspace<arma::uvec>(0, p - 1);

    arma::uvec V = shuffled(all, rng).head(Q0);
    arma::vec counts(p, arma::fill::zeros);
    arma::vec rmsep(N, arma::fill::zeros);
    std::vector<arma::uword> rows, cols;
    arma::uword lastSize = 0;
    const bool reporting = callback != nullptr && user != nullptr;
    // The ranking and the error of a subset depend on its columns alone, so
    // an unchanged subset keeps them; with a random sample order the folds,
    // and so the error, change with every cross-validation.
    struct Current
    {
        arma::uvec rankedV;
        bool ranked = false;
        double error = 0.0;
        bool errorKnown = false;
        Walk::Block block;
    } current;
    const bool randomOrder = settings.cvYOrder == CV_Y_Random;
    // The draws of one iteration depend on the current subset alone, and the
    // walk stays where it is in most iterations. So the next iterations are
    // drawn ahead as if every candidate were refused, their candidates are
    // evaluated side by side, one per thread, and the walk takes them in
    // order up to the first move; the draws after a move are made again from
    // its state. The record is the one of a walk taken step by step.
    const int threads = VLT::openmpThreadCount();
    const bool ahead = threads > 1 && walk.lean() && !randomOrder;
    struct Step
    {
        arma::uword size = 0;       // candidate size drawn
        arma::uvec outsiders;       // growth: the outsiders drawn
        double draw = 0.0;          // uniform draw of the move
        VLT::detail::RandomEngine after;   // the generator after this iteration's draws
        arma::uvec candidate;
        Walk::Block block;
        double error = 0.0;
        arma::uvec ranked;          // the candidate ranked, where it may become current
        bool hasRanking = false;
        std::exception_ptr failure;
    };
    std::vector<Step> steps(ahead ? static_cast<std::size_t>(threads) : 1);
    // The walk's own work; BLAS threads would only wait on it.
    VLT::detail::SingleThreadedBlas blas;
    const auto candidateOf = [&](Step& st, bool rankIt) {
        const arma::uword m = V.n_elem, l = st.size;
        // A grown candidate lies within its extension's block where that was formed.
        Walk::Block near = current.block;
        if (l < m) {
            st.candidate = current.rankedV.head(l);
        } else {
            const arma::uvec extended = arma::join_cols(V, st.outsiders);
            if (walk.rankedHere(extended))
                near = walk.block(extended, current.block);
            st.candidate = walk.ranked(extended, near).head(l);
        }
        // Each of block, error and ranking is a long step: a stop between
        // them ends the candidate (the walk returns before using it).
        if (control.stop.load())
            return;
        st.block = walk.block(st.candidate, near);
        if (control.stop.load())
            return;
        st.error = walk.error(st.candidate, st.block);
        st.hasRanking = rankIt && walk.rankedHere(st.candidate) && !control.stop.load();
        if (st.hasRanking)
            st.ranked = walk.ranked(st.candidate, st.block);
    };
    try {
        for (arma::uword i = 0; i < N;) {
            const arma::uword D = std::min<arma::uword>(steps.size(), N - i);
            const arma::uword m = V.n_elem;
            arma::uvec outside;
            bool shrinks = false;
            for (arma::uword j = 0; j < D; ++j) {
                Step& st = steps[j];
                st.size = drawSize(m, p, rng);
                if (st.size < m) {
                    shrinks = true;
                    st.outsiders.reset();
                } else {
                    if (outside.is_empty()) {
                        outside = all;
                        outside.shed_rows(arma::sort(V));
                    }
                    const arma::uword take = std::min<arma::uword>(outside.n_elem, 3 * (st.size - m));
                    st.outsiders = shuffled(outside, rng).head(take);
                }
                st.draw = uniform(rng);
                st.after = rng;
            }
            if (stopRequested(control))
                return Stopped;
            if (shrinks && !current.ranked) {
                current.rankedV = walk.ranked(V, current.block);
                current.ranked = true;
            }
            if (stopRequested(control))
                return Stopped;
            if (!current.errorKnown || randomOrder) {
                current.error = walk.error(V, current.block);
                current.errorKnown = true;
            }
            if (stopRequested(control))
                return Stopped;
            if (D == 1) {
                candidateOf(steps[0], false);
                if (control.stop.load())
                    return Stopped;
            } else {
                const long long last = static_cast<long long>(D);
#pragma omp parallel for schedule(static, 1) num_threads(threads)
                for (long long j = 0; j < last; ++j) {
                    Step& st = steps[static_cast<std::size_t>(j)];
                    st.failure = nullptr;
                    if (stopRequested(control))
                        continue;
                    try {
                        candidateOf(st, true);
                    } catch (...) {
                        st.failure = std::current_exception();
                    }
                }
                if (control.stop.load())
                    return Stopped;
            }
            for (arma::uword j = 0; j < D; ++j, ++i) {
                Step& st = steps[j];
                // A failure counts only where the walk reaches its candidate.
                if (st.failure)
                    std::rethrow_exception(st.failure);
                const int step = static_cast<int>(i);
                if (control.stop.load())
                    return Stopped;
                VLT_VeltraneDLL_CallBackFun_Data* record = gMsgDataPool.getNextOne();
                if (reporting
                    && Gfun::CheckCancleOrPause(step, nRunTimes, title, i > 0, *record, control, pulse.callback(),
                                                pulse.user())
                           == Stopped)
                    return Stopped;
                lastSize = st.size;
                const double u = st.error, v = current.error;
                const double P = v > u ? 1.0 : 0.1 * v / u;
                const bool moves = P > st.draw;
                if (moves) {
                    V = std::move(st.candidate);
                    rmsep(i) = u;
                    current = Current();
                    current.error = u;
                    current.errorKnown = true;
                    current.block = std::move(st.block);
                    current.ranked = st.hasRanking;
                    current.rankedV = std::move(st.ranked);
                    rng = st.after;
                } else {
                    rmsep(i) = v;
                }
                for (const arma::uword c : V) {
                    rows.push_back(i);
                    cols.push_back(c);
                    counts(c) += 1.0;
                }
                if (reporting
                    && Gfun::ReportStepMsg(step, nRunTimes, title, true, *record, control, pulse.callback(),
                                           pulse.user())
                           == Stopped)
                    return Stopped;
                if (moves) {
                    ++i;
                    break;
                }
            }
            for (Step& st : steps) {
                st.failure = nullptr;
                st.candidate.reset();
                st.block = Walk::Block();
                st.ranked.reset();
            }
        }
    } catch (const WalkFailure& f) {
        if (f.code == BadInput)
            frog = VarSel_random_frog();
        return f.code;
    } catch (const VLT::detail::SubsetCrossValidation::StoppedRun&) {
        return Stopped;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }

    // The subsets column by column: the rows of each column come in
    // ascending order as recorded, so nothing needs sorting.
    arma::uvec colStart(p + 1, arma::fill::zeros);
    for (arma::uword j = 0; j < p; ++j)
        colStart(j + 1) = colStart(j) + static_cast<arma::uword>(counts(j));
    arma::uvec rowIndex(rows.size(), arma::fill::none);
    {
        arma::uvec next = colStart.head(p);
        for (std::size_t k = 0; k < rows.size(); ++k)
            rowIndex(next(cols[k])++) = rows[k];
    }
    VarSel_random_frog out;
    out.CentMethod = settings.center;
    out.ScaleMethod = settings.scale;
    out.Q = static_cast<int>(Q0);
    out.N = nRunTimes;
    out.probability = counts / static_cast<double>(N);
    out.Vrank = arma::conv_to<arma::Col<unsigned int>>::from(arma::stable_sort_index(out.probability, "descend") + 1);
    out.nVar = arma::Col<unsigned int>{static_cast<unsigned int>(lastSize)};
    out.model = arma::SpMat<unsigned int>(rowIndex, colStart, arma::Col<unsigned int>(rows.size(), arma::fill::ones),
                                          N, p);
    out.RMSEP = std::move(rmsep);
    frog = std::move(out);
    return Success;
}

} // namespace

Result randomfrog_pls(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                      const arma::rowvec& yWeights, VarSel_random_frog& frog, int nMaxPC, int nRunTimes,
                      int nInitVarNum, int regcoef_sr, int nFold, CV_Type cvType, CV_Y_Order cvYOrder,
                      int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                      CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                      PLS1::PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control,
                      ProgressCallback callback, void* user)
{
    const FrogSettings s{nMaxPC, regcoef_sr, nFold, cvType, cvYOrder, nStartIndex, &cvIndex,
                         centerMethod, scaleMethod, algorithm};
    return runFrog(X, Y, xWeights, yWeights, frog, nRunTimes, nInitVarNum, s, "Random-Frog-PLS", control, callback,
                   user);
}

Result randomfrog_plsda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                        const arma::rowvec& yWeights, int /*reserved*/, VarSel_random_frog& frog, int nMaxPC,
                        int nRunTimes, int nInitVarNum, int regcoef_sr, int nFold, CV_Type cvType,
                        CV_Y_Order cvYOrder, int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                        CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                        PLS1::PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control,
                        ProgressCallback callback, void* user)
{
    const FrogSettings s{nMaxPC, regcoef_sr, nFold, cvType, cvYOrder, nStartIndex, &cvIndex,
                         centerMethod, scaleMethod, algorithm};
    return runFrog(X, Y, xWeights, yWeights, frog, nRunTimes, nInitVarNum, s, "Random-Frog-PLSDA", control,
                   callback, user);
}

} // namespace CVariableSelection
} // namespace VLT
