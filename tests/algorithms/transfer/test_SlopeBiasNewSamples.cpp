/*
 * Applies slope and bias pairs to the predictions of calibrated models and checks the corrected
 * values, residuals and validation figures. One function fits a PLS, a PCR, a PLS2 and an OPLS
 * model on seeded data and wraps each in a common record of two callables. The tests then loop
 * over these records and run the same checks on every family. A null pair function selects the
 * ordinary prediction, which is the baseline for the corrected one. MLR has no component counts
 * and gets a test of its own at the end.
 */
#include "transfer/SlopeBiasNewSamples.h"

#include "core/VeltraneDLL.h"
#include "mlr/MLR.h"
#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSNewSamples.h"
#include "pcr/PCRCrossValidation.h"
#include "pcr/PCRNewSamples.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLS1NewSamples.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2NewSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace VLT::SlopeBias;
namespace CP = VLT::CDataPretreat;

namespace {

// Calibration and new samples of six variables; two responses, the second
// used by PLS2 and MLR only.
struct Data
{
    arma::mat X, Y, Xnew;
    Data()
    {
        // The seed must precede the draws: X, the noise and Xnew come from one random stream, so
        // changing a size or the order of the draws changes everything after it.
        arma::arma_rng::set_seed(114);
        X = arma::randn(30, 6);
        // Both responses are linear in X with offsets 10 and -3 plus small noise. The fits are
        // therefore good, and the corrections are tested on realistic predictions.
        Y = arma::join_rows(X * arma::vec{1, -0.5, 2, 0, 0.3, 1} + 10, X * arma::vec{0, 1, -1, 0.5, 2, 0} - 3)
            + 0.05 * arma::randn(30, 2);
        Xnew = arma::randn(10, 6);
    }
};

// Numbers the samples 0, 1, 2, 3, 4, 0, 1 and so on. With 30 samples, each of the five groups gets
// six.
arma::Col<unsigned int> folds(arma::uword n)
{
    arma::Col<unsigned int> index(n);
    for (arma::uword i = 0; i < n; ++i)
        index(i) = static_cast<unsigned int>(i % 5);
    return index;
}

// A view of any family's validation record: predictions, errors and
// pretreated response residuals as cubes (one slice per reported count, and
// per step for the residuals), figures as a cube of counts x columns x
// responses.
struct View
{
    arma::cube yhat, error, residuals, figures;
    // These matrices have one row per reported count. The tests read rmse(a, j) with the response
    // as the column.
    arma::mat rmse, q2y, explainedY;
};

// Where a family keeps its figures of merit.
struct Columns
{
    // Positions inside one row of a diagnostics matrix. The tests read figures by these names,
    // because the families order and number their columns differently.
    arma::uword q2y, rmse, sev, press, bias, slope, offset, correlation;
};
// Layout of the PLS, PLS2 and OPLS records. The values follow the member order of Columns, so
// PRESS is in column 6 and the correlation in column 11.
constexpr Columns kTwelve{1, 3, 5, 6, 8, 9, 10, 11};
// Layout of the PCR record, where PRESS comes before RMSE, in columns 2 and 3, and the bias before
// SEV, in columns 4 and 5.
constexpr Columns kNine{1, 3, 5, 2, 4, 6, 7, 8};

using PairOf = std::function<SBData(arma::uword count, arma::uword response)>;

// Builds the pair list of a one-response family. The length is the caller's choice and is not tied
// to a model, which lets the misfit test make lists that are too short or too long.
SBList list(const PairOf& pair, arma::uword counts)
{
    SBList out;
    for (arma::uword a = 0; a < counts; ++a)
        out.push_back(pair(a, 0));
    return out;
}

// Builds one inner list per count with one pair per response. A NaN slope leaves that pair out, so
// the inner list becomes shorter while the outer one keeps its length.
SBTable table(const PairOf& pair, arma::uword counts, arma::uword responses)
{
    SBTable out(counts);
    for (arma::uword a = 0; a < counts; ++a)
        for (arma::uword j = 0; j < responses; ++j)
            if (!std::isnan(pair(a, j).slope))  // a missing pair
                out[a].push_back(pair(a, j));
    return out;
}

// Turns a matrix with one column per count into slices: a 10 x 3 matrix becomes 10 x 1 x 3, the
// shape that the other families already have.
arma::cube asCube(const arma::mat& m)
{
    arma::cube c(m.n_rows, 1, m.n_cols);
    for (arma::uword a = 0; a < m.n_cols; ++a)
        c.slice(a) = m.col(a);
    return c;
}

// Keeps the matrix whole as the single slice of response 0. This suits diagnostics of counts x
// columns, where the helper above would tear the columns apart.
arma::cube asCube3(const arma::mat& m)
{
    arma::cube c(m.n_rows, m.n_cols, 1);
    c.slice(0) = m;
    return c;
}

// Copies the fields that the PLS, PLS2 and OPLS records share by name. The figures stay empty here
// because they are a matrix in two of the records and a cube in PLS2, so each caller adds its own.
template <typename Record>
View cubeView(const Record& v)
{
    return {v.YPredicted, v.YPredictedError, v.yResiduals, arma::cube(), v.RMSE, v.Q2Y,
            v.explained_Y_TotalVariance};
}

// One latent-variable family: its model fitted on Data, its ordinary and
// slope/bias forms behind one signature. pairs null: the ordinary form.
struct Family
{
    const char* name;
    int nPC;
    // counts is the number of reported predictions and firstStep the residual slice of the first
    // of them. PLS reports 1 to 3 components but keeps residuals from step 0, giving 3 and 1; OPLS
    // reports 0 to 2, giving 3 and 0.
    arma::uword counts, firstStep, responses;
    // Equals the response weight given at calibration. No scaling is used, and the centre cancels
    // in the difference, so the weight is the only factor left.
    double yWeight;  // the pretreated residual is (y - yhat) * yWeight
    Columns columns;
    // nPC and listed are separate so that a test can pass a pair list that does not match the
    // number of components.
    std::function<VLT::Result(const arma::mat& X, const arma::mat& Y, const PairOf* pairs, int nPC, arma::uword listed,
                              View& out)>
        validate;
    std::function<VLT::Result(const arma::mat& X, const PairOf* pairs, int nPC, arma::uword listed, arma::cube& yhat)>
        predict;
};

// Fits all four models anew on each call and returns them behind the common signature. The lambdas
// hold shared pointers by value, so the models outlive this function, and copies of a Family refer
// to the same fitted model. The fits use EXPECT and not ASSERT, because ASSERT needs a function
// that returns void.
std::vector<Family> families(const Data& d)
{
    VLT_VeltraneDLL_Control_Data control;
    const arma::rowvec xw = arma::ones<arma::rowvec>(6);
    std::vector<Family> out;

    auto pls = std::make_shared<VLT::PLS1::PLS1_Model>();
    // The response weight of 2 is deliberate material for the residual check: with a weight of 1,
    // a residual left in original units would go unnoticed. It must agree with the yWeight entered
    // below.
    EXPECT_EQ(VLT::PLS1::pls(d.X, d.Y.col(0), xw, arma::rowvec{2.0}, *pls, 3, VLT::CV_Systematic123123,
                             VLT::CV_Y_Original, 5, 1, folds(30), CP::Center_Mean, CP::Scale_None,
                             VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
              VLT::Success);
    out.push_back({"PLS", 3, 3, 1, 1, 2.0, kTwelve,
                   [pls](const arma::mat& X, const arma::mat& Y, const PairOf* p, int k, arma::uword n, View& v) {
                       VLT::PLS1::PLS1_Validation r;
                       // Both branches fill the same kind of record, so any difference between the
                       // views comes from the correction alone.
                       const VLT::Result code = p ? validateSB_PLS(X, Y, *pls, k, r, list(*p, n))
                                                  : VLT::PLS1::pls4new(X, Y, *pls, k, r);
                       // The view is filled even when the call fails. That is how the misfit test
                       // sees what a rejected call leaves in the record.
                       v = cubeView(r);
                       v.figures = asCube3(r.PredictionDiagnostics);
                       return code;
                   },
                   [pls](const arma::mat& X, const PairOf* p, int k, arma::uword n, arma::cube& yhat) {
                       VLT::PLS1::PLS1_Prediction r;
                       const VLT::Result code = p ? predictSB_PLS(X, *pls, k, r, list(*p, n))
                                                  : VLT::PLS1::pls4new(X, *pls, k, r);
                       yhat = r.YPredicted;
                       return code;
                   }});

    auto pcr = std::make_shared<VLT::PCR1::PCR1_Model>();
    EXPECT_EQ(VLT::PCR1::pcr(d.X, d.Y.col(0), xw, arma::rowvec{2.0}, *pcr, 3, VLT::CV_Systematic123123,
                             VLT::CV_Y_Original, 5, 1, folds(30), CP::Center_Mean, CP::Scale_None,
                             VLT::PCR1::PCR_SVD, control, nullptr, nullptr),
              VLT::Success);
    out.push_back({"PCR", 3, 3, 1, 1, 2.0, kNine,
                   [pcr](const arma::mat& X, const arma::mat& Y, const PairOf* p, int k, arma::uword n, View& v) {
                       VLT::PCR1::PCR1_Validation r;
                       const VLT::Result code = p ? validateSB_PCR(X, Y, *pcr, k, r, list(*p, n))
                                                  : VLT::PCR1::pcr4new(X, Y, *pcr, k, r);
                       // PCR stores predictions, errors and residuals as matrices with a column
                       // per count or step, so they are reshaped before they can share the checks
                       // of the other families.
                       v = {asCube(r.YPredicted), asCube(r.YPredictedError), asCube(r.yResiduals),
                            asCube3(r.PredictionDiagnostics), r.RMSE, r.Q2Y, r.explained_Y_TotalVariance};
                       return code;
                   },
                   [pcr](const arma::mat& X, const PairOf* p, int k, arma::uword n, arma::cube& yhat) {
                       VLT::PCR1::PCR1_Prediction r;
                       const VLT::Result code = p ? predictSB_PCR(X, *pcr, k, r, list(*p, n))
                                                  : VLT::PCR1::pcr4new(X, *pcr, k, r);
                       yhat = asCube(r.YPredicted);
                       return code;
                   }});

    auto pls2 = std::make_shared<VLT::PLS2::PLS2_Model>();
    // The PLS2 call takes its fold index as arma::uword, so folds() with its unsigned int elements
    // cannot be reused; the numbering is the same.
    arma::Col<arma::uword> index2(30);
    for (arma::uword i = 0; i < 30; ++i)
        index2(i) = i % 5;
    EXPECT_EQ(VLT::PLS2::pls(d.X, d.Y, xw, arma::rowvec{1.0, 1.0}, *pls2, 3, VLT::CV_Systematic123123,
                             VLT::CV_Y_Original, 5, 1, index2, CP::Center_Mean, CP::Scale_None,
                             VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr),
              VLT::Success);
    out.push_back({"PLS2", 3, 3, 1, 2, 1.0, kTwelve,
                   [pls2](const arma::mat& X, const arma::mat& Y, const PairOf* p, int k, arma::uword n, View& v) {
                       VLT::PLS2::PLS2_Validation r;
                       // PLS2 needs a pair for each response at each count, hence the table in
                       // place of a list.
                       const VLT::Result code = p ? validateSB_PLS2(X, Y, *pls2, k, r, table(*p, n, 2))
                                                  : VLT::PLS2::pls4new(X, Y, *pls2, k, r);
                       v = cubeView(r);
                       // Already counts x columns x responses, so no reshaping is needed.
                       v.figures = r.PredictionDiagnostics;
                       return code;
                   },
                   [pls2](const arma::mat& X, const PairOf* p, int k, arma::uword n, arma::cube& yhat) {
                       VLT::PLS2::PLS2_Prediction r;
                       const VLT::Result code = p ? predictSB_PLS2(X, *pls2, k, r, table(*p, n, 2))
                                                  : VLT::PLS2::pls4new(X, *pls2, k, r);
                       yhat = r.YPredicted;
                       return code;
                   }});

    auto opls = std::make_shared<VLT::PLS1::OPLS1_Model>();
    // Fitted with two components where the others have three; together with the step without a
    // removed component it also reports three counts.
    EXPECT_EQ(VLT::PLS1::opls(d.X, d.Y.col(0), xw, arma::rowvec{2.0}, *opls, 2, VLT::CV_Systematic123123,
                              VLT::CV_Y_Original, 5, 1, folds(30), CP::Center_Mean, CP::Scale_None,
                              VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
              VLT::Success);
    out.push_back({"OPLS", 2, 3, 0, 1, 2.0, kTwelve,
                   [opls](const arma::mat& X, const arma::mat& Y, const PairOf* p, int k, arma::uword n, View& v) {
                       VLT::PLS1::OPLS1_Validation r;
                       const VLT::Result code = p ? validateSB_OPLS(X, Y, *opls, k, r, list(*p, n))
                                                  : VLT::PLS1::opls4new(X, Y, *opls, k, r);
                       v = cubeView(r);
                       v.figures = asCube3(r.PredictionDiagnostics);
                       return code;
                   },
                   [opls](const arma::mat& X, const PairOf* p, int k, arma::uword n, arma::cube& yhat) {
                       VLT::PLS1::OPLS1_Prediction r;
                       const VLT::Result code = p ? predictSB_OPLS(X, *opls, k, r, list(*p, n))
                                                  : VLT::PLS1::opls4new(X, *opls, k, r);
                       yhat = r.YPredicted;
                       return code;
                   }});
    return out;
}

// Slope 1 and bias 0 leave a prediction bit for bit unchanged, so results can be compared with a
// tolerance of 0.
const PairOf kIdentity = [](arma::uword, arma::uword) { return SBData{1, 0}; };
// (2, -1) at the second reported count, identity elsewhere.
const PairOf kSecondDoubled = [](arma::uword a, arma::uword) { return a == 1 ? SBData{2, -1} : SBData{1, 0}; };

// Pairs of a list for nPC components: one more for OPLS (0 .. nPC).
arma::uword listed(const Family& f, int nPC)
{
    // The surplus counts - nPC is 0 for PLS, PCR and PLS2 and 3 - 2 = 1 for OPLS. For nPC = 0 the
    // list thus has 0 pairs or, for OPLS, 1.
    return arma::uword(nPC) + (f.counts - arma::uword(f.nPC));
}

bool same(const arma::cube& a, const arma::cube& b, double tol)
{
    // The sizes are compared first, and the && stops there on a mismatch, so elements are compared
    // only between cubes of the same shape.
    return a.n_rows == b.n_rows && a.n_cols == b.n_cols && a.n_slices == b.n_slices
           && arma::approx_equal(a, b, "absdiff", tol);
}

bool same(const arma::mat& a, const arma::mat& b, double tol)
{
    return a.n_rows == b.n_rows && a.n_cols == b.n_cols && arma::approx_equal(a, b, "absdiff", tol);
}

} // namespace

TEST(SlopeBiasNewSamples, PredictionsAreCorrectedPerComponentCount)
{
    const Data d;
    for (const Family& f : families(d)) {
        SCOPED_TRACE(f.name);
        const arma::uword n = f.counts;
        arma::cube plain, identity, doubled;
        ASSERT_EQ(f.predict(d.Xnew, nullptr, f.nPC, n, plain), VLT::Success);
        // The same count n is used for all three calls, so the pair list matches the model and
        // none of them is rejected for its length.
        ASSERT_EQ(f.predict(d.Xnew, &kIdentity, f.nPC, n, identity), VLT::Success);
        EXPECT_TRUE(same(identity, plain, 0.0));
        ASSERT_EQ(f.predict(d.Xnew, &kSecondDoubled, f.nPC, n, doubled), VLT::Success);
        ASSERT_EQ(doubled.n_slices, f.counts);
        for (arma::uword a = 0; a < f.counts; ++a) {
            // Only the second count has the pair (2, -1): a plain value of 10 becomes 2 x 10 - 1 =
            // 19 there and stays 10 elsewhere. Both branches are wrapped in arma::mat because the
            // conditional operator needs one common type.
            const arma::mat want = a == 1 ? arma::mat(2 * plain.slice(a) - 1) : arma::mat(plain.slice(a));
            EXPECT_TRUE(same(doubled.slice(a), want, 1e-12)) << "count " << a;
        }
        if (f.responses == 2) {
            // The pair depends on the response and not on the count. A mix-up of the two table
            // indices would alter the first response or miss the second.
            const PairOf second = [](arma::uword, arma::uword j) { return j == 1 ? SBData{0.5, 2} : SBData{1, 0}; };
            arma::cube split;
            ASSERT_EQ(f.predict(d.Xnew, &second, f.nPC, n, split), VLT::Success);
            for (arma::uword a = 0; a < f.counts; ++a) {
                EXPECT_TRUE(same(split.slice(a).col(0), plain.slice(a).col(0), 0.0));
                EXPECT_TRUE(same(split.slice(a).col(1), 0.5 * plain.slice(a).col(1) + 2, 1e-12));
            }
        }
    }
}

TEST(SlopeBiasNewSamples, InputsThatDoNotFitLeaveTheRecordEmpty)
{
    const Data d;
    const arma::vec y = d.Xnew * arma::vec{1, -0.5, 2, 0, 0.3, 1} + 10;
    // The second response of the second count has no pair (PLS2 only).
    const PairOf shortInner = [](arma::uword a, arma::uword j) {
        // table() drops pairs with a NaN slope, so the second count ends up with one pair for two
        // responses while the table keeps its full length.
        return a == 1 && j == 1 ? SBData{std::nan(""), 0} : SBData{1, 0};
    };
    for (const Family& f : families(d)) {
        SCOPED_TRACE(f.name);
        // Known responses with the right number of columns for the family, so that a rejected
        // validation cannot be blamed on Y.
        const arma::mat Y = f.responses == 2 ? arma::mat(arma::join_rows(y, y)) : arma::mat(y);
        struct Case
        {
            const char* what;
            arma::mat X;
            int nPC;
            arma::uword pairs;
            // Points to a pair function declared outside the loop; the case does not own it.
            const PairOf* pair;
        };
        // Each case breaks one rule. For the two wrong component counts, listed() supplies the
        // matching number of pairs, so that the count itself is refused and not the list length. A
        // list that is one pair too long is an error as well.
        std::vector<Case> cases = {
            {"no component", d.Xnew, 0, listed(f, 0), &kIdentity},
            {"more components than the model", d.Xnew, f.nPC + 1, listed(f, f.nPC + 1), &kIdentity},
            {"a pair short", d.Xnew, f.nPC, listed(f, f.nPC) - 1, &kIdentity},
            {"a pair too many", d.Xnew, f.nPC, listed(f, f.nPC) + 1, &kIdentity},
            {"another width", d.Xnew.cols(0, 4), f.nPC, listed(f, f.nPC), &kIdentity},
        };
        if (f.responses == 2)
            cases.push_back({"a response without its pair", d.Xnew, f.nPC, listed(f, f.nPC), &shortInner});
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Starts as a nonempty cube, so the emptiness check below proves that the result was
            // replaced and not merely left unset.
            arma::cube yhat(1, 1, 1, arma::fill::ones);
            EXPECT_EQ(f.predict(c.X, c.pair, c.nPC, c.pairs, yhat), VLT::BadInput);
            EXPECT_TRUE(yhat.is_empty());
            View v;
            EXPECT_EQ(f.validate(c.X, Y, c.pair, c.nPC, c.pairs, v), VLT::BadInput);
            // The figures are checked together with the predictions: a rejected validation must
            // not deliver numbers computed from part of the input.
            EXPECT_TRUE(v.yhat.is_empty() && v.rmse.is_empty() && v.figures.is_empty());
        }
    }
}

TEST(SlopeBiasNewSamples, ValidationFiguresFollowTheCorrectedPredictions)
{
    const Data d;
    for (const Family& f : families(d)) {
        SCOPED_TRACE(f.name);
        const arma::uword n = f.counts;
        // Known responses that the second count predicts perfectly once its
        // pair (2, -1) is applied.
        arma::cube plain;
        ASSERT_EQ(f.predict(d.Xnew, nullptr, f.nPC, n, plain), VLT::Success);
        // Applying (2, -1) to the second count gives exactly these values. Its errors must vanish,
        // while the other counts keep their ordinary, nonzero errors.
        const arma::mat Y = 2 * plain.slice(1) - 1;

        View ordinary, identity, sb;
        ASSERT_EQ(f.validate(d.Xnew, Y, nullptr, f.nPC, n, ordinary), VLT::Success);
        ASSERT_EQ(f.validate(d.Xnew, Y, &kIdentity, f.nPC, n, identity), VLT::Success);
        // Pairs (1, 0) change no prediction; the figures are recomputed from them.
        EXPECT_TRUE(same(identity.yhat, ordinary.yhat, 0.0) && same(identity.error, ordinary.error, 0.0)
                    && same(identity.residuals, ordinary.residuals, 0.0));
        // Tolerances replace equality here because the corrected form computes the figures again,
        // possibly in another order of operations.
        EXPECT_TRUE(same(identity.figures, ordinary.figures, 1e-10) && same(identity.rmse, ordinary.rmse, 1e-12)
                    && same(identity.q2y, ordinary.q2y, 1e-12));

        ASSERT_EQ(f.validate(d.Xnew, Y, &kSecondDoubled, f.nPC, n, sb), VLT::Success);
        // The explained response variances describe the uncorrected prediction.
        EXPECT_TRUE(same(sb.explainedY, ordinary.explainedY, 0.0));
        for (arma::uword a = 0; a < f.counts; ++a) {
            SCOPED_TRACE(a);
            // Translates a count into its residual slice: the second count uses slice 2 for PLS,
            // PCR and PLS2, but slice 1 for OPLS, which has no extra slice in front.
            const arma::uword step = a + f.firstStep;
            // Counts with the pair (1, 0) must match the ordinary validation, which shows that the
            // correction of one count does not leak into its neighbours.
            if (a != 1) {
                EXPECT_TRUE(same(sb.yhat.slice(a), ordinary.yhat.slice(a), 0.0));
                EXPECT_TRUE(same(sb.residuals.slice(step), ordinary.residuals.slice(step), 1e-12));
                EXPECT_TRUE(same(sb.rmse.row(a), ordinary.rmse.row(a), 1e-12));
                EXPECT_NEAR(sb.q2y(a), ordinary.q2y(a), 1e-12);
                for (arma::uword j = 0; j < f.responses; ++j)
                    EXPECT_TRUE(same(sb.figures.slice(j).row(a), ordinary.figures.slice(j).row(a), 1e-10));
                continue;
            }
            // The remaining checks concern the corrected count alone, where prediction and known
            // response coincide up to rounding.
            EXPECT_TRUE(same(sb.yhat.slice(a), Y, 1e-10));
            EXPECT_TRUE(same(sb.error.slice(a), arma::zeros(Y.n_rows, Y.n_cols), 1e-10));
            // The pretreated residual of the corrected prediction.
            const arma::mat want = (Y - sb.yhat.slice(a)) * f.yWeight;
            EXPECT_TRUE(same(sb.residuals.slice(step), want, 1e-9));
            EXPECT_NEAR(sb.q2y(a), 1.0, 1e-12);
            const Columns& c = f.columns;
            for (arma::uword j = 0; j < f.responses; ++j) {
                const arma::rowvec row = sb.figures.slice(j).row(a);
                EXPECT_NEAR(sb.rmse(a, j), 0.0, 1e-10);
                EXPECT_NEAR(row(c.rmse), 0.0, 1e-10);
                EXPECT_NEAR(row(c.q2y), 1.0, 1e-12);
                // PRESS is a sum of squares, so its bound is far smaller than the others: ten
                // errors of 1e-10 add up to 1e-19.
                EXPECT_NEAR(row(c.press), 0.0, 1e-18);
                EXPECT_NEAR(row(c.sev), 0.0, 1e-10);
                EXPECT_NEAR(row(c.bias), 0.0, 1e-10);
                // A perfect prediction lies on the diagonal when plotted against the known
                // responses: slope 1, offset 0 and correlation 1.
                EXPECT_NEAR(row(c.slope), 1.0, 1e-10);
                EXPECT_NEAR(row(c.offset), 0.0, 1e-9);
                EXPECT_NEAR(row(c.correlation), 1.0, 1e-12);
            }
        }
    }
}

TEST(SlopeBiasNewSamples, PressAndSevCountTheValidationSamples)
{
    const Data d;
    // Every count predicts 5 for every sample; the known responses lie 0.5
    // above and below it: RMSE 0.5, PRESS 10 x 0.25, SEV over 10 - 1.
    const PairOf constant = [](arma::uword, arma::uword) { return SBData{0, 5}; };
    arma::vec y(10);
    for (arma::uword i = 0; i < 10; ++i)
        y(i) = i % 2 ? 5.5 : 4.5;
    for (const Family& f : families(d)) {
        SCOPED_TRACE(f.name);
        const arma::mat Y = f.responses == 2 ? arma::mat(arma::join_rows(y, y)) : arma::mat(y);
        View v;
        ASSERT_EQ(f.validate(d.Xnew, Y, &constant, f.nPC, f.counts, v), VLT::Success);
        for (arma::uword a = 0; a < f.counts; ++a) {
            for (arma::uword j = 0; j < f.responses; ++j) {
                const arma::rowvec row = v.figures.slice(j).row(a);
                // The ten squared errors of 0.25 sum to 2.5. RMSE divides by 10 and gives 0.5, SEV
                // divides by 9 and gives about 0.527; a wrong sample count would change one of
                // them. Slope and correlation are not compared, as a constant prediction has no
                // variance.
                EXPECT_NEAR(row(f.columns.rmse), 0.5, 1e-12);
                EXPECT_NEAR(row(f.columns.press), 2.5, 1e-12);
                EXPECT_NEAR(row(f.columns.sev), std::sqrt(2.5 / 9), 1e-12);
                EXPECT_NEAR(row(f.columns.bias), 0.0, 1e-12);
            }
        }
    }
}

TEST(SlopeBiasNewSamples, MLRCorrectsEachResponseWithItsPair)
{
    const Data d;
    VLT_VeltraneDLL_Control_Data control;
    VLT::MLR::MLR_Model model;
    arma::Col<unsigned int> index(30);
    // Three groups of ten samples, matching the 3 passed to the calibration below together with
    // CV_Custom.
    for (arma::uword i = 0; i < 30; ++i)
        index(i) = static_cast<unsigned int>(i % 3);
    ASSERT_EQ(VLT::MLR::mlr(d.X, d.Y, arma::ones<arma::rowvec>(6), arma::rowvec{1.0, 1.0}, model, true,
                            VLT::CV_Custom, VLT::CV_Y_Original, 3, 1, index, CP::Center_Mean, CP::Scale_None, control,
                            nullptr, nullptr),
              VLT::Success);
    // MLR pairs are indexed by response and not by component count. A surplus pair is accepted
    // here, whereas the families above reject a list that is too long.
    const SBList pairs = {{1, 0}, {0.5, 2}, {7, 7}};  // a third pair is not read
    VLT::MLR::MLR_Prediction plain, sb;
    ASSERT_EQ(VLT::MLR::mlr4new(d.Xnew, model, plain), VLT::Success);
    ASSERT_EQ(predictSB_MLR(d.Xnew, model, sb, pairs), VLT::Success);
    // The tolerance of 0 shows that the identity pair of the first response is not disturbed by
    // the pair of the second.
    EXPECT_TRUE(same(sb.YPredicted.col(0), plain.YPredicted.col(0), 0.0));
    EXPECT_TRUE(same(sb.YPredicted.col(1), 0.5 * plain.YPredicted.col(1) + 2, 1e-12));
    // The flag comes from the model, which was calibrated with an intercept.
    EXPECT_EQ(sb.bIntercept, true);

    // Builds ten rows and two responses from the new samples. The values need not match the model,
    // since the checks compare predictions with each other and errors with Y.
    const arma::mat Y = d.Xnew * arma::mat{{1, 0}, {-0.5, 1}, {2, -1}, {0, 0.5}, {0.3, 2}, {1, 0}};
    VLT::MLR::MLR_Validation v;
    ASSERT_EQ(validateSB_MLR(d.Xnew, Y, model, v, pairs), VLT::Success);
    // Validation must apply the pairs exactly as prediction does; the error below is then the
    // known response minus the corrected value.
    EXPECT_TRUE(same(v.YPredicted, sb.YPredicted, 0.0));
    EXPECT_TRUE(same(v.YPredictedError, Y - sb.YPredicted, 1e-12));

    // One pair cannot serve two responses. Both records still hold the results of the successful
    // calls, so finding them empty afterwards shows that a rejected call clears old content.
    EXPECT_EQ(predictSB_MLR(d.Xnew, model, sb, {{1, 0}}), VLT::BadInput);
    EXPECT_TRUE(sb.YPredicted.is_empty());
    EXPECT_EQ(validateSB_MLR(d.Xnew, Y, model, v, {{1, 0}}), VLT::BadInput);
    EXPECT_TRUE(v.YPredicted.is_empty() && v.YPredictedError.is_empty());
}
