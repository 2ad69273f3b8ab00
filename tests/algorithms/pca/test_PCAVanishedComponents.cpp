// Past the data's rank a component is rounding only. Every route of PCA and
// PCA-MD refuses it with -1, by SVD and by NIPALS, with and without
// cross-validation; up to the rank every route succeeds. PCR, a regression
// on the components, takes them as carrying nothing and gives the fit at
// the rank on every route.
#include "pca/PCACrossValidation.h"
#include "pca/PCAFit.h"
#include "pcamd/PCAMD.h"
#include "pcr/PCRCrossValidation.h"
#include "pcr/PCRFit.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <exception>
#include <string>

namespace {

namespace CP = VLT::CDataPretreat;
using VLT::PCA::PCA_Algorithm;

constexpr int Thrown = 99;   // any exception, which no route may let out

struct Route
{
    const char* name;
    PCA_Algorithm algorithm;
    bool crossValidated;
};

struct Pretreatment
{
    const char* name;
    CP::CenterMethod centre;
    CP::ScaleMethod scale;
};

arma::Col<unsigned int> tenFolds(arma::uword n)
{
    arma::Col<unsigned int> f(n);
    for (arma::uword i = 0; i < n; ++i)
        f(i) = static_cast<unsigned int>(i * 10 / n);
    return f;
}

// rank factors times loadings: past the rank every eigenvalue of the
// pretreated cross-product is rounding, centred, scaled or not.
arma::mat ofRank(arma::uword n, arma::uword p, arma::uword rank, arma::uword seed)
{
    arma::arma_rng::set_seed(seed);
    return arma::randn(n, rank) * arma::randn(rank, p);
}

template<typename F>
int codeOf(F&& run)
{
    try {
        return run();
    } catch (const std::exception&) {
        return Thrown;
    }
}

int pca(const arma::mat& X, const Route& r, const Pretreatment& pre, int A)
{
    const arma::rowvec w = arma::ones<arma::rowvec>(X.n_cols);
    return codeOf([&] {
        if (!r.crossValidated) {
            VLT::PCA::PCA_Model_NoCV m;
            return VLT::PCA::pca(X, w, r.algorithm, A, m, pre.centre, pre.scale, true);
        }
        VLT::PCA::PCA_Model m;
        VLT_VeltraneDLL_Control_Data control;
        return VLT::PCA::pca(X, w, r.algorithm, A, m, VLT::CV_Custom, 10, 1, tenFolds(X.n_rows), pre.centre,
                             pre.scale, true, control, nullptr, nullptr);
    });
}

int pcr(const arma::mat& X, const arma::vec& y, const Route& r, const Pretreatment& pre, int A)
{
    const arma::rowvec w = arma::ones<arma::rowvec>(X.n_cols);
    const auto algorithm = static_cast<VLT::PCR1::PCR_Algorithm>(r.algorithm);
    return codeOf([&] {
        if (!r.crossValidated) {
            VLT::PCR1::PCR1_NoCV m;
            return VLT::PCR1::pcr(X, arma::mat(y), w, arma::rowvec{1.0}, m, A, pre.centre, pre.scale, algorithm);
        }
        VLT::PCR1::PCR1_Model m;
        VLT_VeltraneDLL_Control_Data control;
        return VLT::PCR1::pcr(X, arma::mat(y), w, arma::rowvec{1.0}, m, A, VLT::CV_Custom, VLT::CV_Y_Order(), 10, 1,
                              tenFolds(X.n_rows), pre.centre, pre.scale, algorithm, control, nullptr, nullptr);
    });
}

int pcamd(const arma::mat& X, const Route& r, const Pretreatment& pre, int A)
{
    const arma::uword n = X.n_rows;
    arma::Col<int> classes(n);
    for (arma::uword i = 0; i < n; ++i)
        classes(i) = static_cast<int>(i % 2);
    return codeOf([&] {
        VLT::PCAMD::PCAMD_Model m;
        VLT_VeltraneDLL_Control_Data control;
        return VLT::PCAMD::pcamd(X, classes, arma::ones<arma::rowvec>(X.n_cols), m, VLT::CV_Custom, 10, 1,
                                 tenFolds(n), r.algorithm, A, true, pre.centre, pre.scale, control, nullptr,
                                 nullptr);
    });
}

const Route Routes[] = {{"SVD", VLT::PCA::PCA_SVD, false},
                        {"NIPALS", VLT::PCA::PCA_NIPALS, false},
                        {"SVD, ten folds", VLT::PCA::PCA_SVD, true},
                        {"NIPALS, ten folds", VLT::PCA::PCA_NIPALS, true}};

const Pretreatment Pretreatments[] = {{"centred", CP::Center_Mean, CP::Scale_None},
                                      {"autoscaled", CP::Center_Mean, CP::Scale_Std},
                                      {"uncentred", CP::Center_None, CP::Scale_None}};

} // namespace

// Rank 6, tall and wide; the counts at the rank, just past it and the most
// the folds allow.
TEST(PCAVanishedComponents, EveryRouteOfPCARefusesComponentsPastTheRankAndPCRCarriesThemAsNothing)
{
    const arma::uword rank = 6;
    struct Case
    {
        const char* name;
        arma::mat X;
    };
    const Case cases[] = {{"tall 120 x 30", ofRank(120, 30, rank, 61)}, {"wide 40 x 90", ofRank(40, 90, rank, 62)}};
    for (const Case& c : cases) {
        arma::arma_rng::set_seed(63);
        const arma::vec y = arma::randn(c.X.n_rows);
        // The training rows of a fold, less one.
        const int most = static_cast<int>(std::min(c.X.n_rows * 9 / 10, c.X.n_cols) - 1);
        for (const Route& r : Routes)
            for (const Pretreatment& pre : Pretreatments)
                for (const int A : {int(rank), int(rank) + 1, int(rank) + 4, most}) {
                    const int want = A <= int(rank) ? VLT::Success : VLT::Failed;
                    const std::string what =
                        std::string(c.name) + ", " + r.name + ", " + pre.name + ", " + std::to_string(A);
                    EXPECT_EQ(pca(c.X, r, pre, A), want) << "PCA, " << what;
                    EXPECT_EQ(pcr(c.X, y, r, pre, A), VLT::Success) << "PCR, " << what;
                    if (r.crossValidated) {
                        EXPECT_EQ(pcamd(c.X, r, pre, A), want) << "PCA-MD, " << what;
                    }
                }
    }
}

// 1000 x 200 of rank 20 without cross-validation, mean-centred: every count
// past the rank is refused by both decompositions (NIPALS at one count: it
// iterates each component of rounding to the cap).
TEST(PCAVanishedComponents, LargeTableOfRankTwentyWithoutCrossValidation)
{
    const arma::mat X = ofRank(1000, 200, 20, 2020);
    const Pretreatment centred = Pretreatments[0];
    EXPECT_EQ(pca(X, Routes[0], centred, 20), VLT::Success);
    EXPECT_EQ(pca(X, Routes[1], centred, 20), VLT::Success);
    for (const int A : {21, 33, 49, 60})
        EXPECT_EQ(pca(X, Routes[0], centred, A), VLT::Failed) << "SVD, " << A;
    EXPECT_EQ(pca(X, Routes[1], centred, 21), VLT::Failed) << "NIPALS, 21";
}
