// Leave-one-out cross-validation of the orthogonal families (OPLS, OPLS-DA,
// OPLS2, OPLS2-DA) against every fold fitted on its own rows: the tables of
// the left-out samples agree to 1e-9 (element tables to the case's
// tolerance), with and without the residual matrices kept.
#include "../core/LeaveOneOutCases.h"

#include "core/VeltraneDLL.h"
#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSDACrossValidation.h"
#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2DACrossValidation.h"

#include <string>

using namespace foldengine;
namespace CP = VLT::CDataPretreat;

namespace {

// Holds the global residual switch at one value for a scope. The destructor puts the old value
// back on every way out, including the early return of a failed ASSERT, so later tests see the
// switch as it was.
struct KeepResiduals
{
    // Member initialisers run before the constructor body, so this reads the switch before it is
    // overwritten.
    bool saved = gCalculate_x_residual.load();
    explicit KeepResiduals(bool on) { gCalculate_x_residual = on; }
    ~KeepResiduals() { gCalculate_x_residual = saved; }
};

// Splits the response at its median into codes +1 and -1 for the discriminant families. Values
// equal to the median go to -1: y = 1, 2, 3 has median 2 and gives -1, -1, 1.
arma::mat twoClasses(const arma::vec& y)
{
    arma::mat codes(y.n_elem, 1);
    const double mid = arma::median(y);
    for (arma::uword i = 0; i < y.n_elem; ++i)
        codes(i) = y(i) > mid ? 1.0 : -1.0;
    return codes;
}

// Compares the tables that all four model types share. The EXPECT checks let one run report each
// table that differs, labelled by what.
template <typename Model>
void expectSameTables(const Model& fast, const Model& plain, const Case& c, bool keepX, const std::string& what)
{
    const double tol = 1e-9;
    // The left-out responses' residuals hold the precision of the centred
    // rows they come from: the case's element tolerance where the means lie
    // far from the spread (every path loses those digits in the centring).
    EXPECT_TRUE(close(fast.yResidualsValidation, plain.yResidualsValidation, c.elementTol)) << what;
    EXPECT_TRUE(close(fast.xVariableResidualsValidation, plain.xVariableResidualsValidation, tol)) << what;
    EXPECT_TRUE(close(fast.xSampleResidualsValidation, plain.xSampleResidualsValidation, tol)) << what;
    EXPECT_TRUE(close(fast.explained_X_VariableVarianceValidation, plain.explained_X_VariableVarianceValidation,
                      c.elementTol))
        << what;
    EXPECT_TRUE(close(fast.HotellingT2Validation, plain.HotellingT2Validation, c.elementTol)) << what;
    // Left-out scores come from a different model in each fold, so these two comparisons are also
    // given the fold of each row.
    EXPECT_TRUE(scoresClose(fast.xScoresValidation, plain.xScoresValidation, c.folds, c.elementTol)) << what;
    EXPECT_TRUE(scoresClose(fast.TorthoValidation, plain.TorthoValidation, c.folds, c.elementTol)) << what;
    // Checked with the matrices kept or not, so both routes must agree on how many there are. It
    // also keeps the index k below within both fields. A failure here leaves only this helper, and
    // the calling test goes on.
    ASSERT_EQ(fast.xResidualsValidation.n_elem, plain.xResidualsValidation.n_elem) << what;
    if (keepX) {
        for (arma::uword k = 0; k < fast.xResidualsValidation.n_elem; ++k)
            EXPECT_TRUE(close(fast.xResidualsValidation(k), plain.xResidualsValidation(k), c.elementTol))
                << what << " stage " << k;
    }
}

} // namespace

TEST(OPLSLeaveOneOut, EveryFamilyAgreesWithFoldByFoldFits)
{
    const int A = 3;
    for (const LooCase& lc : looCases()) {
        if (lc.centre != CP::Center_Mean)
            continue;
        const Case& c = lc.c;
        const arma::mat y(c.y), codes = twoClasses(c.y);
        for (bool keepX : {false, true}) {
            // Built anew in each pass, so the first setting is undone before the second is made.
            KeepResiduals keep(keepX);
            const std::string what = c.name + (keepX ? ", residuals kept" : "");
            // Index 0 holds the run with the engine switch off and index 1 the run with it on, for
            // each pair of models.
            VLT::PLS1::OPLS1_Model opls[2];
            VLT::PLS1::OPLS1_LDA da[2];
            VLT::PLS2::OPLS2_Model opls2[2];
            VLT::PLS2::OPLS2_LDA da2[2];
            for (int engine = 0; engine < 2; ++engine) {
                EngineSwitch sw(engine == 1);
                VLT_VeltraneDLL_Control_Data control;
                // The response weight is 1.5 rather than 1, so an error in applying or undoing it
                // on one route alone would show in the tables.
                ASSERT_EQ(VLT::PLS1::opls(c.X, y, c.weights, arma::rowvec{1.5}, opls[engine], A, VLT::CV_Custom,
                                          VLT::CV_Y_Original, 0, 1, c.folds, lc.centre, c.scale,
                                          VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
                          VLT::Success)
                    << what;
                ASSERT_EQ(VLT::PLS1::oplslda(c.X, codes, c.weights, da[engine], A, 0, VLT::CV_Custom,
                                             VLT::CV_Y_Original, 0, 1, c.folds, lc.centre, c.scale,
                                             VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
                          VLT::Success)
                    << what;
                // The PLS2 families get the same single response column as the PLS1 families, so
                // their code is exercised here with one response.
                ASSERT_EQ(VLT::PLS2::opls(c.X, y, c.weights, arma::rowvec{1.5}, opls2[engine], A, VLT::CV_Custom,
                                          VLT::CV_Y_Original, 0, 1, c.folds, lc.centre, c.scale,
                                          VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr),
                          VLT::Success)
                    << what;
                ASSERT_EQ(VLT::PLS2::oplslda(c.X, codes, c.weights, da2[engine], A, 0, VLT::CV_Custom,
                                             VLT::CV_Y_Original, 0, 1, c.folds, lc.centre, c.scale,
                                             VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr),
                          VLT::Success)
                    << what;
            }
            // The order of the arguments matters for reading a failure: the switched-on run comes
            // first as fast, the switched-off run second as plain.
            expectSameTables(opls[1], opls[0], c, keepX, "OPLS " + what);
            // Predictions are compared outside the helper because this is done for the two
            // regression families only.
            EXPECT_TRUE(close(opls[1].YPredictedValidation, opls[0].YPredictedValidation, c.elementTol)) << what;
            EXPECT_TRUE(close(opls[1].Q2Y, opls[0].Q2Y, c.elementTol)) << what;
            expectSameTables(da[1], da[0], c, keepX, "OPLS-DA " + what);
            expectSameTables(opls2[1], opls2[0], c, keepX, "OPLS2 " + what);
            EXPECT_TRUE(close(opls2[1].YPredictedValidation, opls2[0].YPredictedValidation, c.elementTol)) << what;
            expectSameTables(da2[1], da2[0], c, keepX, "OPLS2-DA " + what);
        }
    }
}
