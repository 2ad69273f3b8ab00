/*
 * Builds small PCA class models with constant residuals, so that the residual variances can be
 * computed by hand, and passes them to simca to check the limits it stores in its result record.
 * Models go in as untyped pointers, with parallel lists giving the kind, name and number of
 * components of each. The tests cover the critical F values and largest variances, an empty model
 * list, a kind other than PCA, and arguments that must be refused and leave the checked fields
 * empty.
 */
#include "simca/SIMCA.h"

#include "pca/PCAModel.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VLT;
using namespace VLT::SIMCA;

namespace {

// A class model of 20 calibration samples on 10 variables with 3 components,
// every residual after A components equal to value.
PCA::PCA_Model classModel(double value)
{
    PCA::PCA_Model m;
    m.MaxPC = 3;
    // Loadings are stored with components as rows and variables as columns.
    m.xLoadings.zeros(3, 10);
    // One more entry than components: index a holds the residuals after a components, from 0 to 3.
    m.xResiduals.set_size(4);
    for (arma::uword a = 0; a < 4; ++a)
        m.xResiduals(a) = arma::mat(20, 10, arma::fill::value(value));
    return m;
}

// The pointers are handed on as they are, so the models they point to must outlive the call.
Result run(SIMCA_Model& model, std::vector<void*> models, std::vector<SIMCA_SubModelType> types,
           std::vector<std::string> names, std::vector<int> pcs, const arma::mat& X = arma::mat(5, 10, arma::fill::ones))
{
    VLT_VeltraneDLL_Control_Data control;
    return simca(X, model, models, types, names, pcs, control, nullptr, nullptr);
}

} // namespace

TEST(SIMCA, CriticalFAndLargestResidualVariance)
{
    // Reference: tests/reference/simca_qf.R, qf(1 - alpha, 8, 17).
    arma::vec qf;
    ASSERT_TRUE(qf.load(std::string(VELTRANE_TEST_DATA_DIR) + "/clustering/simca_qf_8_17.txt", arma::raw_ascii));
    // Halving the residuals quarters the variance, so the two classes share their F values but
    // differ in s0^2. With v = 1, s_i^2 = 10 / 8 = 1.25 and s0^2 = 20 * 1.25 / 17 = 1.4706; with v
    // = 0.5 it is 0.3676.
    PCA::PCA_Model a = classModel(1.0), b = classModel(0.5);
    SIMCA_Model model;
    ASSERT_EQ(run(model, {&a, &b}, {SubModel_PCA, SubModel_PCA}, {"a", "b"}, {2, 2}), Success);
    // s_i^2 = 10 v^2 / (10 - 2); s0^2 = 20 s_i^2 / (20 - 2 - 1).
    const arma::rowvec s0 = {20.0 * 10.0 / 8.0 / 17.0, 20.0 * 10.0 * 0.25 / 8.0 / 17.0};
    EXPECT_TRUE(arma::approx_equal(model.vS0, s0, "reldiff", 1e-14));
    // Six rows, one per alpha in the reference, and one column per class.
    ASSERT_EQ(model.mCriticalF.n_rows, 6u);
    ASSERT_EQ(model.mCriticalF.n_cols, 2u);
    // The degrees of freedom are 10 - 2 = 8 and 20 - 2 - 1 = 17 for both classes, so one reference
    // column serves both. The largest variance is s0^2 times the critical F.
    for (arma::uword j = 0; j < 2; ++j) {
        EXPECT_TRUE(arma::approx_equal(model.mCriticalF.col(j), qf, "reldiff", 1e-10));
        EXPECT_TRUE(arma::approx_equal(model.mSMax.col(j), s0(j) * qf, "reldiff", 1e-10));
    }
    EXPECT_EQ(model.vSubModelName, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(model.mSampleByClass.n_rows, 5u);
    EXPECT_EQ(arma::size(model.cClassCube1), arma::size(2, 10, 2));
    EXPECT_EQ(arma::size(model.mClassByVariable), arma::size(2, 10));
    EXPECT_TRUE(model.vSubModel.empty());
}

TEST(SIMCA, NoClassModelsAndOtherKinds)
{
    SIMCA_Model model;
    ASSERT_EQ(run(model, {}, {}, {}, {}), Success);
    EXPECT_EQ(model.vS0.n_elem, 0u);
    // Without classes the six rows remain and there are no columns.
    EXPECT_EQ(arma::size(model.mSMax), arma::size(6, 0));

    PCA::PCA_Model a = classModel(1.0);
    // The second pointer leads to a plain int, so it must not be read as a PCA model. Its kind of
    // 3 makes simca skip it: the 9 components are not refused and its columns stay zero.
    int other = 0;
    ASSERT_EQ(run(model, {&a, &other}, {SubModel_PCA, static_cast<SIMCA_SubModelType>(3)}, {"a", "x"}, {2, 9}),
              Success);
    EXPECT_GT(model.vS0(0), 0.0);
    EXPECT_EQ(model.vS0(1), 0.0);
    EXPECT_TRUE(arma::all(model.mCriticalF.col(1) == 0.0));
    EXPECT_TRUE(arma::all(model.mSMax.col(1) == 0.0));
}

TEST(SIMCA, ArgumentsThatDoNotFitEmptyTheRecord)
{
    PCA::PCA_Model a = classModel(1.0);
    PCA::PCA_Model noResiduals = classModel(1.0);
    noResiduals.xResiduals.reset();
    PCA::PCA_Model tooFew = classModel(1.0);  // 4 samples: 4 - 3 - 1 = 0 degrees of freedom
    for (arma::uword k = 0; k < 4; ++k)
        tooFew.xResiduals(k) = arma::mat(4, 10, arma::fill::ones);
    // Each case departs from a valid call in one respect, so a refusal can be put down to that
    // argument.
    struct Case { const char* what; std::vector<void*> models; std::vector<int> pcs; std::vector<std::string> names; arma::mat X; };
    const arma::mat X(5, 10, arma::fill::ones);
    const Case cases[] = {
        {"null pointer", {nullptr}, {2}, {"a"}, X},
        {"no component", {&a}, {0}, {"a"}, X},
        {"above MaxPC", {&a}, {4}, {"a"}, X},
        {"other variable count", {&a}, {2}, {"a"}, arma::mat(5, 9, arma::fill::ones)},
        {"one variable", {&a}, {2}, {"a"}, arma::mat(5, 1, arma::fill::ones)},
        {"no sample", {&a}, {2}, {"a"}, arma::mat(0, 10)},
        {"names differ", {&a, &a, &a}, {2, 2, 2}, {"a", "b"}, X},
        {"no residuals", {&noResiduals}, {2}, {"a"}, X},
        {"no degree of freedom", {&tooFew}, {3}, {"a"}, X},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SIMCA_Model model;
        // Old contents are put in first, so the checks below show that a refused call clears the
        // record and does not leave earlier results behind.
        model.vS0.ones(3);
        model.vSubModelName = {"old"};
        // The list of kinds has the length of the model list, so it is not the reason for a
        // refusal.
        const std::vector<SIMCA_SubModelType> types(c.models.size(), SubModel_PCA);
        EXPECT_EQ(run(model, c.models, types, c.names, c.pcs, c.X), BadInput);
        EXPECT_TRUE(model.vS0.is_empty());
        EXPECT_TRUE(model.vSubModelName.empty());
    }
}
