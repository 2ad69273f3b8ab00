// New samples through OPLS models whose orthogonal components run past the
// end of their data: wide tables whose response the first components fit to
// rounding, at the top count the model dialogs accept. The model of a fold's
// training rows must predict the fold's left-out rows as the cross-validation
// did at every stage, and a model must give its own rows its own fit, for
// the single- and multi-response forms, regression and discriminant, centred
// and autoscaled, leave-one-out and ten folds.
#include "OplsTestData.h"

#include "core/CVIndex.h"
#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSDACrossValidation.h"
#include "opls/OPLSDANewSamples.h"
#include "opls/OPLSNewSamples.h"
#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2DACrossValidation.h"
#include "pls2/OPLS2NewSamples.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace oplstest;
namespace CP = VLT::CDataPretreat;

namespace {

// What a test needs of a model: its stage count, its fitted and left-out
// predictions (n x (A + 1)), and its predictions of other rows at c stages.
struct Fitted
{
    int maxPC = 0;
    arma::mat fit, leftOut;
    arma::mat wortho, wstar;       // the orthogonal weights and the stages' W*, one a row
    arma::vec q;                   // the stages' y loadings
    arma::rowvec centre, scale;    // of the pretreatment
    std::function<arma::mat(const arma::mat&, int)> predict;
};

// fit(X, response, cvIndex, components, scaling, out) gives the code.
using Fit = std::function<VLT::Result(const arma::mat&, const arma::vec&, const arma::Col<unsigned int>&, int,
                                      CP::ScaleMethod, Fitted&)>;

struct Family
{
    const char* name;
    bool classes;
    Fit fit;
};

template <typename Model, typename Prediction, typename Apply>
void keep(Model&& m, Apply apply, Fitted& out)
{
    out.maxPC = m.MaxPC;
    out.fit = slices(m.YPredicted);
    out.leftOut = slices(m.YPredictedValidation);
    out.wortho = m.Wortho;
    out.wstar = m.Wstar;
    out.q = arma::vectorise(m.yLoadings);
    out.centre = m.xCent;
    out.scale = m.xScale;
    out.predict = [model = std::move(m), apply](const arma::mat& X, int c) {
        Prediction p;
        EXPECT_EQ(apply(X, model, c, p), VLT::Success);
        return slices(p.YPredicted);
    };
}

const VLT_VeltraneDLL_Control_Data control;

std::vector<Family> families()
{
    namespace P1 = VLT::PLS1;
    namespace P2 = VLT::PLS2;
    return {
        {"OPLS", false,
         [](const arma::mat& X, const arma::vec& y, const arma::Col<unsigned int>& index, int A, CP::ScaleMethod s,
            Fitted& out) {
             P1::OPLS1_Model m;
             const VLT::Result r = P1::opls(X, arma::mat(y), arma::ones<arma::rowvec>(X.n_cols), arma::rowvec{1.0}, m,
                                            A, VLT::CV_Custom, VLT::CV_Y_Original, 0, 1, index, CP::Center_Mean, s,
                                            P1::PLS_NIPALS, control, nullptr, nullptr);
             if (r == VLT::Success)
                 keep<P1::OPLS1_Model, P1::OPLS1_Prediction>(
                     std::move(m),
                     [](const arma::mat& Xn, const P1::OPLS1_Model& md, int c, P1::OPLS1_Prediction& p) {
                         return P1::opls4new(Xn, md, c, p);
                     },
                     out);
             return r;
         }},
        {"OPLS-DA", true,
         [](const arma::mat& X, const arma::vec& y, const arma::Col<unsigned int>& index, int A, CP::ScaleMethod s,
            Fitted& out) {
             P1::OPLS1_LDA m;
             const VLT::Result r = P1::oplslda(X, arma::mat(y), arma::ones<arma::rowvec>(X.n_cols), m, A, 0,
                                               VLT::CV_Custom, VLT::CV_Y_Original, 0, 1, index, CP::Center_Mean, s,
                                               P1::PLS_NIPALS, control, nullptr, nullptr);
             if (r == VLT::Success)
                 keep<P1::OPLS1_LDA, P1::OPLS1_LDA_Prediction>(
                     std::move(m),
                     [](const arma::mat& Xn, const P1::OPLS1_LDA& md, int c, P1::OPLS1_LDA_Prediction& p) {
                         return P1::oplslda4new(Xn, md, c, p);
                     },
                     out);
             return r;
         }},
        {"OPLS2", false,
         [](const arma::mat& X, const arma::vec& y, const arma::Col<unsigned int>& index, int A, CP::ScaleMethod s,
            Fitted& out) {
             P2::OPLS2_Model m;
             const VLT::Result r = P2::opls(X, arma::mat(y), arma::ones<arma::rowvec>(X.n_cols), arma::rowvec{1.0}, m,
                                            A, VLT::CV_Custom, VLT::CV_Y_Original, 0, 1, index, CP::Center_Mean, s,
                                            P2::PLS_NIPALS, control, nullptr, nullptr);
             if (r == VLT::Success)
                 keep<P2::OPLS2_Model, P2::OPLS2_Prediction>(
                     std::move(m),
                     [](const arma::mat& Xn, const P2::OPLS2_Model& md, int c, P2::OPLS2_Prediction& p) {
                         return P2::opls4new(Xn, md, c, p);
                     },
                     out);
             return r;
         }},
        {"OPLS2-DA", true,
         [](const arma::mat& X, const arma::vec& y, const arma::Col<unsigned int>& index, int A, CP::ScaleMethod s,
            Fitted& out) {
             P2::OPLS2_LDA m;
             const VLT::Result r = P2::oplslda(X, arma::mat(y), arma::ones<arma::rowvec>(X.n_cols), m, A, 0,
                                               VLT::CV_Custom, VLT::CV_Y_Original, 0, 1, index, CP::Center_Mean, s,
                                               P2::PLS_NIPALS, control, nullptr, nullptr);
             if (r == VLT::Success)
                 keep<P2::OPLS2_LDA, P2::OPLS2_LDA_Prediction>(
                     std::move(m),
                     [](const arma::mat& Xn, const P2::OPLS2_LDA& md, int c, P2::OPLS2_LDA_Prediction& p) {
                         return P2::oplslda4new(Xn, md, c, p);
                     },
                     out);
             return r;
         }},
    };
}

arma::Col<unsigned int> foldIndex(arma::uword n, arma::uword folds)
{
    arma::Col<unsigned int> index;
    if (folds == 0)
        VLT::Gfun::makeCVindex(VLT::CV_LeaveOneOut, static_cast<int>(n), 1, static_cast<int>(n), index);
    else
        VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, static_cast<int>(folds), 1, static_cast<int>(n), index);
    return index;
}

// A wide table whose response, three columns and noise, the first ten or so
// components fit to rounding: the other three dozen are past the end of the
// sequence. The classes split the response at its median.
struct WideTable
{
    arma::mat X;
    arma::vec y, classes;
    explicit WideTable(int seed, arma::uword n = 50, arma::uword p = 1000)
    {
        arma::arma_rng::set_seed(seed);
        X = arma::randn(n, p);
        const arma::vec noise = arma::randn(n);
        y = X.col(0) + 2.0 * X.col(5) - 0.5 * X.col(9) + 0.3 * noise;
        classes = arma::sign(y - arma::median(y));
        classes.replace(0.0, 1.0);
    }
};

// Rounding of the stage predictions of two routes to the same model,
// relative to the spread of y. Each step of the filter loses digits to the
// cancellation in p - (w'p) w, |p| / |p - (w'p) w| of them, and a stage's
// prediction carries those of all steps before it: eps times 1 + their sum
// (from a direct filter of the pretreated rows Xp and centred response yc),
// 64 units of it. Once the fit leaves less than sqrt(eps) of y, a further
// component fits less of y than the rounding already carried (its
// cancellation grows without bound): the predictions no longer move with
// it, and the bound stays where it was.
arma::vec predictionRounding(arma::mat Xp, const arma::vec& yc, arma::uword stages)
{
    const double eps = std::numeric_limits<double>::epsilon();
    arma::vec w = Xp.t() * yc;
    w /= arma::norm(w);
    arma::vec out(stages);
    double cancellation = 1.0;
    for (arma::uword k = 0; k < stages; ++k) {
        out(k) = 64.0 * eps * cancellation;
        const arma::vec t = Xp * w;
        const double tt = arma::dot(t, t);
        const arma::vec left = yc - t * (arma::dot(t, yc) / tt);
        if (arma::norm(left) <= std::sqrt(eps) * arma::norm(yc)) {
            out.tail(stages - k).fill(out(k));
            break;
        }
        const arma::vec p = Xp.t() * t / tt;
        arma::vec wo = p - arma::dot(w, p) * w;
        cancellation += arma::norm(p) / arma::norm(wo);
        wo /= arma::norm(wo);
        const arma::vec to = Xp * wo;
        Xp -= to * (Xp.t() * to / arma::dot(to, to)).t();
    }
    return out;
}

// What the centring of new rows may move a stage's prediction by, on a table
// far from zero: a new row less the model's centre c (one subtraction, exact
// beside c) is off the row less the training rows' mean by c's rounding, at
// most eps |c_j| in variable j, where the fit's rows, centred twice, are off
// by the rounding of their centred values only. Through stage k's
// regression vector b_k (x b_k predicts x) that moves the prediction by at
// most eps sum_j |c_j| |b_kj|. b_k from the direct filter of
// predictionRounding (the row less each earlier component, X_k w q_k), kept
// where that filter stops.
arma::vec centreRounding(arma::mat Xp, const arma::vec& yc, const arma::rowvec& centre, arma::uword stages)
{
    const double eps = std::numeric_limits<double>::epsilon();
    const arma::uword p = Xp.n_cols;
    arma::vec w = Xp.t() * yc;
    w /= arma::norm(w);
    arma::mat Wo(p, stages), Po(p, stages);
    arma::vec out(stages);
    for (arma::uword k = 0; k < stages; ++k) {
        const arma::vec t = Xp * w;
        const double tt = arma::dot(t, t);
        arma::vec b = w * (arma::dot(t, yc) / tt);
        for (arma::uword i = k; i-- > 0;)
            b -= Wo.col(i) * arma::dot(Po.col(i), b);
        out(k) = eps * arma::dot(arma::abs(centre.t()), arma::abs(b));
        const arma::vec left = yc - t * (arma::dot(t, yc) / tt);
        if (arma::norm(left) <= std::sqrt(eps) * arma::norm(yc)) {
            out.tail(stages - k).fill(out(k));
            break;
        }
        const arma::vec pk = Xp.t() * t / tt;
        arma::vec wo = pk - arma::dot(w, pk) * w;
        wo /= arma::norm(wo);
        const arma::vec to = Xp * wo;
        Wo.col(k) = wo;
        Po.col(k) = Xp.t() * to / arma::dot(to, to);
        Xp -= to * Po.col(k).t();
    }
    return out;
}

// Rows less their mean, twice (see centreRounding).
arma::mat centredTwice(arma::mat X)
{
    for (int pass = 0; pass < 2; ++pass)
        X.each_row() -= arma::mean(X, 0);
    return X;
}

// Rows pretreated as a model pretreats them (unit variable weights).
arma::mat pretreated(const arma::mat& X, const Fitted& m)
{
    arma::mat Z = X;
    Z.each_row() -= m.centre;
    Z.each_row() /= m.scale;
    return Z;
}

} // namespace

// The model of each fold's training rows (itself cross-validated, leave one
// out, as far as its folds reach) applied to the fold's left-out rows gives
// the run's left-out predictions, and the run's model applied to its own rows
// gives its fit, at every stage. Both single-response families; their
// discriminant forms share the filter and are checked below.
TEST(OPLSNewSamplesPastTheEnd, FoldModelsPredictTheirLeftOutRowsAsTheRunDid)
{
    struct Case
    {
        const char* name;
        arma::uword folds;   // contiguous folds; 0: leave-one-out
        CP::ScaleMethod scale;
    };
    const std::vector<Case> cases = {
        {"leave-one-out", 0, CP::Scale_None},
        {"leave-one-out, autoscaled", 0, CP::Scale_Std},
        {"10 folds", 10, CP::Scale_None},
        {"10 folds, autoscaled", 10, CP::Scale_Std},
    };
    const double eps = std::numeric_limits<double>::epsilon();
    ThreadCap cap(gOpenMP_core_num, 2);
    const WideTable t(165);
    const arma::uword n = t.X.n_rows, p = t.X.n_cols;
    for (const Case& c : cases) {
        const arma::Col<unsigned int> index = foldIndex(n, c.folds);
        const arma::Col<unsigned int> labels = arma::unique(index);
        const arma::uword largest = c.folds == 0 ? 1 : (n + c.folds - 1) / c.folds;
        const int top = static_cast<int>(n - largest - 1);
        for (const Family& f : families()) {
            if (f.classes)
                continue;
            const std::string where = std::string(f.name) + ", " + c.name;
            Fitted run;
            ASSERT_EQ(f.fit(t.X, t.y, index, top, c.scale, run), VLT::Success) << where;
            // The centred training rows of a fold hold top components, one
            // of them the predictive one.
            ASSERT_EQ(run.maxPC, top - 1) << where;

            // The same filter steps on the same rows, in another order: each
            // of the k deflations and the score's product of p terms leave a
            // few eps sqrt(p) of |x| |w*| in a stage's score, times its y
            // loading.
            const arma::mat own = run.predict(t.X, run.maxPC);
            const double xMax = arma::max(arma::sqrt(arma::sum(arma::square(pretreated(t.X, run)), 1)));
            for (int k = 0; k <= run.maxPC; ++k) {
                const double tol = 64.0 * eps * std::sqrt(static_cast<double>(p)) * (k + 1.0) * xMax
                                   * arma::norm(run.wstar.row(k)) * std::abs(run.q(k));
                const double off = arma::abs(own.col(k) - run.fit.col(k)).max();
                if (!(off <= tol)) {
                    ADD_FAILURE() << where << ": its own rows at stage " << k << " off its fit by " << off
                                  << " against " << tol;
                    break;
                }
            }

            // A middle fold and the last (each fold's model is a
            // cross-validation of its own).
            const arma::uword K = labels.n_elem;
            for (arma::uword k : {K / 2, K - 1}) {
                const arma::uvec train = arma::find(index != labels(k)), test = arma::find(index == labels(k));
                const arma::vec ytr = t.y.elem(train);
                // Its folds of train - 1 rows hold train - 3 orthogonal
                // components.
                const int asked = std::min(top, static_cast<int>(train.n_elem) - 3);
                Fitted fold;
                ASSERT_EQ(f.fit(t.X.rows(train), ytr, foldIndex(train.n_elem, 0), asked, c.scale, fold), VLT::Success)
                    << where;
                ASSERT_EQ(fold.maxPC, asked) << where;
                const arma::mat pred = fold.predict(t.X.rows(test), asked);
                const arma::mat expected = run.leftOut.submat(test, arma::regspace<arma::uvec>(0, asked));
                const arma::vec tol = predictionRounding(pretreated(t.X.rows(train), fold), ytr - arma::mean(ytr),
                                                         asked + 1)
                                      * arma::stddev(ytr);
                for (int s = 0; s <= asked; ++s) {
                    const double off = arma::abs(pred.col(s) - expected.col(s)).max();
                    if (!(off <= tol(s))) {
                        ADD_FAILURE() << where << ", fold " << k << ": stage " << s << " off the run by " << off
                                      << " against " << tol(s);
                        break;
                    }
                }
            }
        }
    }
}

// Every weight a model stores, orthogonal or the stages' W*, lies in the
// span of its pretreated rows, as in exact arithmetic, where a new sample's
// part outside that span touches no score. A weight the filter keeps holds
// at least 64 times the rounding of the product it comes from, and only
// rounding lies outside the span: at most 1/64 of the weight.
TEST(OPLSNewSamplesPastTheEnd, StoredWeightsLieInTheSpanOfTheRows)
{
    ThreadCap cap(gOpenMP_core_num, 2);
    const WideTable t(166);
    const arma::uword n = t.X.n_rows;
    const arma::Col<unsigned int> index = foldIndex(n, 5);
    const int top = static_cast<int>(n - n / 5 - 1);
    for (CP::ScaleMethod scale : {CP::Scale_None, CP::Scale_Std}) {
        for (const Family& f : families()) {
            const std::string where = std::string(f.name) + (scale == CP::Scale_None ? ", centred" : ", autoscaled");
            Fitted m;
            ASSERT_EQ(f.fit(t.X, f.classes ? t.classes : t.y, index, top, scale, m), VLT::Success) << where;
            ASSERT_EQ(m.maxPC, top - 1) << where;
            const arma::mat span = arma::orth(arma::mat(pretreated(t.X, m).t()));
            const arma::mat weights = arma::join_cols(m.wortho, m.wstar).t();
            const arma::mat outside = weights - span * (span.t() * weights);
            const arma::rowvec share = arma::sqrt(arma::sum(arma::square(outside), 0))
                                       / arma::sqrt(arma::sum(arma::square(weights), 0));
            const arma::uword j = share.index_max();
            const bool orthogonal = j < m.wortho.n_rows;
            EXPECT_LE(share(j), 1.0 / 64.0) << where << ", " << (orthogonal ? "orthogonal weight " : "W* of stage ")
                                            << (orthogonal ? j : j - m.wortho.n_rows);
        }
    }
}

// Tables far from zero against their spread, mean-centred: the centring
// leaves each column its mean's rounding, which the filter must not take for
// variation. The fold models predict their left-out rows as the run did,
// a model its own rows as it fitted them, and the fit error does not rise
// past the stages that fit y, for all four families.
TEST(OPLSNewSamplesPastTheEnd, FarFromZeroTheFoldModelsPredictAsTheRunDid)
{
    struct Case
    {
        const char* name;
        double offset;
        arma::uword folds;  // contiguous folds; 0: leave-one-out
    };
    const std::vector<Case> cases = {
        {"offset 1e5, leave-one-out", 1e5, 0},
        {"offset 1e5, 10 folds", 1e5, 10},
        {"offset 1e7, leave-one-out", 1e7, 0},
        {"offset 1e7, 10 folds", 1e7, 10},
    };
    ThreadCap cap(gOpenMP_core_num, 2);
    const WideTable base(165);
    const arma::uword n = base.X.n_rows;
    for (const Case& c : cases) {
        const arma::mat X = base.X + c.offset;
        const arma::Col<unsigned int> index = foldIndex(n, c.folds);
        const arma::Col<unsigned int> labels = arma::unique(index);
        const arma::uword largest = c.folds == 0 ? 1 : (n + c.folds - 1) / c.folds;
        const int top = static_cast<int>(n - largest - 1);
        for (const Family& f : families()) {
            const std::string where = std::string(f.name) + ", " + c.name;
            const arma::vec& y = f.classes ? base.classes : base.y;
            Fitted run;
            ASSERT_EQ(f.fit(X, y, index, top, CP::Scale_None, run), VLT::Success) << where;
            ASSERT_EQ(run.maxPC, top - 1) << where;

            // Its own rows and its fit error: each stage's predictions carry
            // the rounding of predictionRounding and of the centring.
            const arma::mat Xp = centredTwice(X);
            const arma::vec yc = y - arma::mean(y);
            const arma::vec ownTol = predictionRounding(Xp, yc, run.maxPC + 1) * arma::stddev(y)
                                     + centreRounding(Xp, yc, run.centre, run.maxPC + 1);
            const arma::mat own = run.predict(X, run.maxPC);
            double best = arma::datum::inf;
            for (int k = 0; k <= run.maxPC; ++k) {
                const double off = arma::abs(own.col(k) - run.fit.col(k)).max();
                if (!(off <= ownTol(k))) {
                    ADD_FAILURE() << where << ": its own rows at stage " << k << " off its fit by " << off
                                  << " against " << ownTol(k);
                    break;
                }
                const double error = arma::norm(run.fit.col(k) - y) / std::sqrt(static_cast<double>(n));
                if (!(error <= best + ownTol(k))) {
                    ADD_FAILURE() << where << ": the fit error rises to " << error << " at stage " << k
                                  << " from " << best;
                    break;
                }
                best = std::min(best, error);
            }

            const arma::uword K = labels.n_elem;
            for (arma::uword k : {K / 2, K - 1}) {
                const arma::uvec train = arma::find(index != labels(k)), test = arma::find(index == labels(k));
                const arma::vec ytr = y.elem(train);
                const int asked = std::min(top, static_cast<int>(train.n_elem) - 3);
                Fitted fold;
                ASSERT_EQ(f.fit(X.rows(train), ytr, foldIndex(train.n_elem, 0), asked, CP::Scale_None, fold),
                          VLT::Success)
                    << where;
                ASSERT_EQ(fold.maxPC, asked) << where;
                const arma::mat pred = fold.predict(X.rows(test), asked);
                const arma::mat expected = run.leftOut.submat(test, arma::regspace<arma::uvec>(0, asked));
                const arma::mat Xtr = centredTwice(X.rows(train));
                const arma::vec ytc = ytr - arma::mean(ytr);
                const arma::vec tol = predictionRounding(Xtr, ytc, asked + 1) * arma::stddev(ytr)
                                      + centreRounding(Xtr, ytc, fold.centre, asked + 1);
                for (int s = 0; s <= asked; ++s) {
                    const double off = arma::abs(pred.col(s) - expected.col(s)).max();
                    if (!(off <= tol(s))) {
                        ADD_FAILURE() << where << ", fold " << k << ": stage " << s << " off the run by " << off
                                      << " against " << tol(s);
                        break;
                    }
                }
            }
        }
    }
}

// A small table far from zero (two of its columns constant), its fit at every
// stage against the exact OPLS of tests/reference/opls_offset_reference.py:
// X = 1e5 + a / 8 and y = 100 + b / 4, exact in double precision.
TEST(OPLSNewSamplesPastTheEnd, FarFromZeroTheFitIsTheExactOne)
{
    const arma::mat a = {
        {-6, -1, 4, -4, 1, 6, -2, 3, -5, 0, 5, -3},
        {-3, 3, -2, -5, -6, -5, -2, 3, -3, 6, 4, 4},
        {0, -6, 5, -6, 0, -3, -2, 3, -1, -1, 3, -2},
        {3, -2, -1, 6, 6, -1, -2, 3, 1, 5, 2, 5},
        {6, 2, 6, 5, -1, 1, -2, 3, 3, -2, 1, -1},
        {-4, 6, 0, 4, 5, 3, -2, 3, 5, 4, 0, 6},
        {-1, -3, -6, 3, -2, 5, -2, 3, -6, -3, -1, 0},
        {2, 1, 1, 2, 4, -6, -2, 3, -4, 3, -2, -6},
        {5, 5, -5, 1, -3, -4, -2, 3, -2, -4, -3, 1}};
    const arma::vec b = {-8, 19, 1, -3, 11, -11, 9, -5, 21};
    const arma::mat exact = {
        {97.996645614225306299, 103.81484932854199904, 100.53698808103963693, 98.672704496522668484, 101.02866726816499125, 97.607399591084400799, 102.31932513436904633, 100.59844797943030622, 105.92497250662164465},
        {97.774289911656192197, 104.54894331067035838, 100.42106604843338016, 98.910671014255916039, 102.20305431894786696, 98.209549863589642285, 102.01326015224568426, 98.619229691400992491, 105.79993568879996724},
        {98.077523609596919383, 104.50185016897254965, 100.86052637920746508, 98.819021577843922739, 102.50703384131446392, 97.56713738647418628, 102.12324945091989355, 98.516057496342037872, 105.52760008932856152},
        {97.771111333828372542, 104.37090406223432418, 100.60270050213235586, 99.282292040631008391, 102.78342878327971174, 97.352527777145296711, 102.23489907705710954, 98.659527641027711634, 105.44260878266410941},
        {97.892638373492300584, 104.74348171361595686, 100.41551930700666639, 99.368980650728756402, 102.59786279384186691, 97.255294434546070052, 102.32312784618369589, 98.665039829896392237, 105.23805505068829468},
        {97.984439845579470883, 104.75554123780223587, 100.25671680237600074, 99.238335416757453551, 102.7552649234885953, 97.257604425130120892, 102.25955142493377703, 98.75687312155822925, 105.23567280237411648},
        {97.989841175801655077, 104.75047262841885772, 100.25193551176481928, 99.238719553535929849, 102.75372876128041797, 97.257113511939753143, 102.2669912017814732, 98.752297351479429044, 105.23890030399766473}};
    const double eps = std::numeric_limits<double>::epsilon();
    const arma::mat X = 1e5 + a / 8.0;
    const arma::vec y = 100.0 + b / 4.0;
    const arma::uword n = X.n_rows;
    const arma::Col<unsigned int> index = foldIndex(n, 0);
    // Two routes to the exact stages, and the mean of y added back.
    const arma::vec tol = predictionRounding(centredTwice(X), y - arma::mean(y), exact.n_rows) * arma::stddev(y)
                          + eps * arma::abs(y).max();
    for (const Family& f : families()) {
        if (f.classes)
            continue;
        Fitted run;
        ASSERT_EQ(f.fit(X, y, index, static_cast<int>(n) - 2, CP::Scale_None, run), VLT::Success) << f.name;
        ASSERT_EQ(run.maxPC + 1, static_cast<int>(exact.n_rows)) << f.name;
        for (arma::uword k = 0; k < exact.n_rows; ++k) {
            const double off = arma::abs(run.fit.col(k) - exact.row(k).t()).max();
            EXPECT_LE(off, tol(k)) << f.name << ", stage " << k;
        }
    }
}
