#include "SpentTables.h"

#include "core/CVIndex.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLS1Fit.h"
#include "pls/PLSDAFit.h"
#include "pretreat/CenterScale.h"

#include <algorithm>
#include <functional>
#include <string>

namespace CP = VLT::CDataPretreat;
using plstest::neverRises;
using plstest::rootMeanSquare;

namespace {

const VLT_VeltraneDLL_Control_Data kQuiet;

arma::rowvec ones(arma::uword p) { return arma::ones<arma::rowvec>(p); }

// Root mean squares of y - the fitted values (n x 1 x A), per component count.
arma::vec fitErrors(const arma::cube& fitted, const arma::vec& y)
{
    arma::vec e(fitted.n_slices);
    for (arma::uword a = 0; a < e.n_elem; ++a)
        e(a) = rootMeanSquare(y - arma::vec(fitted.slice(a)));
    return e;
}

struct Route
{
    const char* name;
    CP::ScaleMethod scale;
    bool codes;   // the response as two class codes, fitted as PLS-DA
    bool leaveOneOut;
    // The fit with the largest count it accepts; its fitted values, or none
    // where it fails.
    std::function<VLT::Result(const arma::mat& X, const arma::vec& y, arma::cube& fitted)> run;
};

// The largest count a cross-validation of `folds` contiguous folds accepts.
int largestWithFolds(arma::uword n, arma::uword p, arma::uword folds)
{
    const arma::uword largestFold = (n + folds - 1) / folds;
    return static_cast<int>(std::min(n - largestFold - 1, p - 1));
}

VLT::Result crossValidated(const arma::mat& X, const arma::vec& y, arma::uword folds, bool codes, CP::ScaleMethod s,
                           arma::cube& fitted)
{
    const arma::uword n = X.n_rows;
    const bool loo = folds == 0;
    const VLT::CV_Type type = loo ? VLT::CV_LeaveOneOut : VLT::CV_Systematic112233;
    const int k = static_cast<int>(loo ? n : folds);
    arma::Col<unsigned int> index;
    VLT::Gfun::makeCVindex(type, k, 1, static_cast<int>(n), index);
    const int A = largestWithFolds(n, X.n_cols, loo ? n : folds);
    if (codes) {
        VLT::PLS1::PLS1_LDA m;
        const VLT::Result r = VLT::PLS1::plslda(X, arma::mat(y), ones(X.n_cols), m, A, type, VLT::CV_Y_Original, k, 1,
                                                index, CP::Center_Mean, s, 0, VLT::PLS1::PLS_NIPALS, kQuiet, nullptr,
                                                nullptr);
        fitted = m.YPredicted;
        return r;
    }
    VLT::PLS1::PLS1_Model m;
    const VLT::Result r = VLT::PLS1::pls(X, arma::mat(y), ones(X.n_cols), ones(1), m, A, type, VLT::CV_Y_Original, k,
                                         1, index, CP::Center_Mean, s, VLT::PLS1::PLS_NIPALS, kQuiet, nullptr,
                                         nullptr);
    fitted = m.YPredicted;
    return r;
}

const Route kRoutes[] = {
    {"PLS1", CP::Scale_None, false, false,
     [](const arma::mat& X, const arma::vec& y, arma::cube& fitted) {
         VLT::PLS1::PLS1_NoCV m;
         const VLT::Result r = VLT::PLS1::pls(X, arma::mat(y), ones(X.n_cols), ones(1), m, 899, CP::Center_Mean,
                                              CP::Scale_None, VLT::PLS1::PLS_NIPALS);
         fitted = m.YPredicted;
         return r;
     }},
    {"PLS1 autoscaled", CP::Scale_Std, false, false,
     [](const arma::mat& X, const arma::vec& y, arma::cube& fitted) {
         VLT::PLS1::PLS1_NoCV m;
         const VLT::Result r = VLT::PLS1::pls(X, arma::mat(y), ones(X.n_cols), ones(1), m, 899, CP::Center_Mean,
                                              CP::Scale_Std, VLT::PLS1::PLS_NIPALS);
         fitted = m.YPredicted;
         return r;
     }},
    {"PLS-DA", CP::Scale_None, true, false,
     [](const arma::mat& X, const arma::vec& y, arma::cube& fitted) {
         VLT::PLS1::PLS1_LDA_NoCV m;
         const VLT::Result r = VLT::PLS1::plslda(X, arma::mat(y), ones(X.n_cols), m, 899, CP::Center_Mean,
                                                 CP::Scale_None, 0, VLT::PLS1::PLS_NIPALS);
         fitted = m.YPredicted;
         return r;
     }},
    {"PLS1, 10 folds", CP::Scale_None, false, false,
     [](const arma::mat& X, const arma::vec& y, arma::cube& fitted) {
         return crossValidated(X, y, 10, false, CP::Scale_None, fitted);
     }},
    {"PLS1, leave-one-out, autoscaled", CP::Scale_Std, false, true,
     [](const arma::mat& X, const arma::vec& y, arma::cube& fitted) {
         return crossValidated(X, y, 0, false, CP::Scale_Std, fitted);
     }},
    {"PLS1, leave-one-out", CP::Scale_None, false, true,
     [](const arma::mat& X, const arma::vec& y, arma::cube& fitted) {
         return crossValidated(X, y, 0, false, CP::Scale_None, fitted);
     }},
    {"PLS-DA, 10 folds", CP::Scale_None, true, false,
     [](const arma::mat& X, const arma::vec& y, arma::cube& fitted) {
         return crossValidated(X, y, 10, true, CP::Scale_None, fitted);
     }},
    {"PLS-DA, leave-one-out", CP::Scale_None, true, true,
     [](const arma::mat& X, const arma::vec& y, arma::cube& fitted) {
         return crossValidated(X, y, 0, true, CP::Scale_None, fitted);
     }},
};

} // namespace

// Random tall tables, whose PLS sequence is spent some way short of p, and
// tables of low rank, fitted with every component count the fits accept:
// the calibration error of PLS1 and PLS-DA, without and with
// cross-validation (whose model of all samples has fast routes of its own),
// never rises with the components and never exceeds the error of the mean.
TEST(PLS1SpentComponents, CalibrationErrorNeverRisesWithComponents)
{
    for (const plstest::SpentTable& t : plstest::spentTables()) {
        for (const Route& route : kRoutes) {
            // Leave-one-out of the 1500 samples would refit 1500 folds past their sequence.
            if (route.leaveOneOut && t.X.n_rows > 400)
                continue;
            const std::string where = t.name + ", " + route.name;
            const arma::vec y = route.codes ? arma::vec(arma::sign(t.y)) : t.y;
            const arma::mat X = t.fitted();
            arma::mat Xp, centre, scale;
            CP::Center(X, CP::Center_Mean, Xp, centre, 1);
            CP::Scale(Xp, route.scale, Xp, scale, 1);
            const double mean = rootMeanSquare(y - arma::mean(y));
            const double tol = plstest::riseTolerance(X.n_cols, plstest::fitCondition(Xp), mean);
            arma::cube fitted;
            ASSERT_EQ(route.run(X, y, fitted), VLT::Success) << where;
            ASSERT_GT(fitted.n_slices, 10u) << where;
            EXPECT_TRUE(neverRises(fitErrors(fitted, y), mean, tol)) << where;
        }
    }
}
