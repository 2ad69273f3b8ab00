#include "../core/StopWhenHeld.h"
#include "core/VeltraneDllLanguage.h"
#include "hca/HCA.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace VLT;
using namespace VLT::HCA;

namespace {

arma::mat fixture(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/clustering/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

// Owns the tree of a model for the length of a test.
struct Tree
{
    HCA_Model model;
    ~Tree() { delete model.pHCATrees; }
};

Result cluster(Tree& t, const arma::mat& X, Gfun::Distance_Type type, HCALinkageMethods linkage, int p = 2,
               arma::rowvec weights = arma::rowvec(), CDataPretreat::CenterMethod center = CDataPretreat::Center_Mean)
{
    if (weights.is_empty())
        weights.ones(X.n_cols);
    VLT_VeltraneDLL_Control_Data control;
    return applay(X, weights, t.model, type, p, linkage, center, CDataPretreat::Scale_None,
                  control, nullptr, nullptr);
}

void collect(const HCATrees* node, std::vector<const HCATrees*>& merged, std::vector<unsigned int>& leaves)
{
    ASSERT_TRUE((node->m_pSubHCATree1 == nullptr) == (node->m_pSubHCATree2 == nullptr));
    if (!node->m_pSubHCATree1) {
        EXPECT_EQ(node->m_nIndex, 0);
        ASSERT_EQ(node->m_vSampleIndex.n_elem, 1u);
        leaves.push_back(node->m_vSampleIndex(0));
        return;
    }
    EXPECT_EQ(node->m_pSubHCATree1->m_pParentTree, node);
    EXPECT_EQ(node->m_pSubHCATree2->m_pParentTree, node);
    EXPECT_TRUE(arma::all(node->m_vSampleIndex == arma::join_cols(node->m_pSubHCATree1->m_vSampleIndex,
                                                                   node->m_pSubHCATree2->m_vSampleIndex)));
    merged.push_back(node);
    collect(node->m_pSubHCATree1, merged, leaves);
    collect(node->m_pSubHCATree2, merged, leaves);
}

// Merge heights and member sets against rows of a reference: row s holds the
// height of merge s, then a 0/1 membership per sample.
void expectMerges(const HCATrees* root, const arma::mat& ref)
{
    const arma::uword n = ref.n_cols - 1;
    std::vector<const HCATrees*> merged;
    std::vector<unsigned int> leaves;
    collect(root, merged, leaves);
    ASSERT_EQ(merged.size(), n - 1);
    EXPECT_EQ(leaves.size(), n);
    for (const HCATrees* node : merged) {
        const arma::uword step = n - 1 - static_cast<arma::uword>(node->m_nIndex);
        ASSERT_LT(step, n - 1);
        SCOPED_TRACE(testing::Message() << "merge " << step);
        EXPECT_NEAR(node->m_fDistanceOfTwoSubTress, ref(step, 0), 1e-10 * std::max(1.0, std::abs(ref(step, 0))));
        arma::rowvec members(n, arma::fill::zeros);
        members.elem(arma::conv_to<arma::uvec>::from(node->m_vSampleIndex)).ones();
        EXPECT_TRUE(arma::all(members == ref(step, arma::span(1, n))));
        EXPECT_EQ(node->m_vSampleIndex.n_elem, static_cast<arma::uword>(arma::accu(members)));
    }
}

} // namespace

TEST(HCA, MergesAgreeWithReferenceLinkages)
{
    // Reference: tests/reference/clustering.py (scipy linkage).
    struct Case { const char* file; Gfun::Distance_Type type; HCALinkageMethods linkage; int p; };
    const Case cases[] = {
        {"hca_single_euclidean.txt", Gfun::Euclidean, Single_Linkage, 2},
        {"hca_complete_cityblock.txt", Gfun::CityBlock, Complete_Linkage, 2},
        {"hca_average_cosine.txt", Gfun::Cosine, Average_Linkage, 2},
        {"hca_average_seuclidean.txt", Gfun::StandardizedEuclidean, Average_Linkage, 2},
        {"hca_complete_mahalanobis.txt", Gfun::Mahalanobis, Complete_Linkage, 2},
        {"hca_average_minkowski3.txt", Gfun::Minkowski, Average_Linkage, 3},
        {"hca_centroid_euclidean.txt", Gfun::Euclidean, Median_Linkage, 2},
        // Ward forces squared Euclidean whatever type is asked for.
        {"hca_ward_squared.txt", Gfun::Minkowski, Ward_Linkage, 3},
    };
    const arma::mat X = fixture("hca_X.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Tree t;
        // Cosine distances change with centring; the others do not.
        const auto center = c.type == Gfun::Cosine ? CDataPretreat::Center_None : CDataPretreat::Center_Mean;
        ASSERT_EQ(cluster(t, X, c.type, c.linkage, c.p, arma::rowvec(), center), Success);
        expectMerges(t.model.pHCATrees, fixture(c.file));
        EXPECT_EQ(t.model.disType, c.linkage == Ward_Linkage ? Gfun::SquaredEuclidean : c.type);
        EXPECT_EQ(t.model.disTypeParm, c.p);
        EXPECT_EQ(t.model.linkageMethods, c.linkage);
        if (center == CDataPretreat::Center_Mean) {
            EXPECT_TRUE(arma::approx_equal(t.model.xCent, arma::mean(X, 0), "absdiff", 1e-12));
        }
    }
}

TEST(HCA, WeightsApplyPerVariable)
{
    const arma::mat X = fixture("hca_X.txt");
    Tree t;
    ASSERT_EQ(cluster(t, X, Gfun::Euclidean, Single_Linkage, 2, {2.0, 1.0, 0.5, 1.0}), Success);
    expectMerges(t.model.pHCATrees, fixture("hca_single_weighted_euclidean.txt"));
    EXPECT_TRUE(arma::approx_equal(t.model.xWeights, arma::mat{{2.0, 1.0, 0.5, 1.0}}, "absdiff", 0.0));
}

TEST(HCA, TwoSamplesMergeOnceSecondFirst)
{
    Tree t;
    ASSERT_EQ(cluster(t, {{0.0, 0.0}, {3.0, 4.0}}, Gfun::Euclidean, Average_Linkage), Success);
    const HCATrees* root = t.model.pHCATrees;
    EXPECT_EQ(root->m_nIndex, 1);
    EXPECT_TRUE(arma::all(root->m_vSampleIndex == arma::Col<unsigned int>{1, 0}));
    EXPECT_DOUBLE_EQ(root->m_fDistanceOfTwoSubTress, 5.0);
    EXPECT_EQ(root->m_pParentTree, nullptr);
}

TEST(HCA, RefusesInputsThatDoNotFit)
{
    const arma::mat one(1, 3, arma::fill::ones);
    const arma::mat noColumns(4, 0);
    const arma::mat X(4, 3, arma::fill::randu);
    VLT_VeltraneDLL_Control_Data control;
    HCATrees* const sentinel = reinterpret_cast<HCATrees*>(0x10);
    struct Case { const arma::mat* X; arma::rowvec w; };
    const Case cases[] = {{&one, arma::rowvec(3, arma::fill::ones)},
                          {&noColumns, arma::rowvec()},
                          {&X, arma::rowvec(2, arma::fill::ones)}};
    for (const Case& c : cases) {
        HCA_Model model;
        model.pHCATrees = sentinel;
        EXPECT_EQ(applay(*c.X, c.w, model, Gfun::Euclidean, 2, Single_Linkage, CDataPretreat::Center_None,
                         CDataPretreat::Scale_None, control, nullptr, nullptr),
                  BadInput);
        EXPECT_EQ(model.pHCATrees, sentinel);
    }
}

TEST(HCA, StopBeforeTheRunLeavesTheRecord)
{
    VLT_VeltraneDLL_Control_Data control;
    control.stop = true;
    HCA_Model model;
    model.disTypeParm = 77;
    EXPECT_EQ(applay(fixture("hca_X.txt"), arma::rowvec(4, arma::fill::ones), model, Gfun::Euclidean, 2,
                     Single_Linkage, CDataPretreat::Center_None, CDataPretreat::Scale_None, control, nullptr, nullptr),
              Stopped);
    EXPECT_EQ(model.pHCATrees, nullptr);
    EXPECT_EQ(model.disTypeParm, 77);
}

// The step title goes through the catalogue: a run paused from its start
// shows the catalogue's text of its first step, not the key.
TEST(HCA, StepTitleComesFromTheCatalogue)
{
    VeltraneDllLanguage* catalogue = VeltraneDllLanguage::Instance();
    const int saved = catalogue->getLanguage();
    catalogue->setLanguage(VeltraneDllLanguage::English);
    struct Titles
    {
        std::mutex mutex;
        std::vector<std::string> seen;
        static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* d)
        {
            auto* self = static_cast<Titles*>(user);
            std::lock_guard<std::mutex> g(self->mutex);
            self->seen.push_back(d->title);
        }
    } titles;
    VLT_VeltraneDLL_Control_Data control;
    HCA_Model model;
    const LiftedRun run = liftWhenHeld(control, [&] {
        return applay(fixture("hca_X.txt"), arma::rowvec(4, arma::fill::ones), model, Gfun::Euclidean, 2,
                      Single_Linkage, CDataPretreat::Center_None, CDataPretreat::Scale_None, control,
                      &Titles::callback, &titles);
    });
    delete model.pHCATrees;
    catalogue->setLanguage(saved);
    EXPECT_EQ(run.result, Success);
    ASSERT_FALSE(titles.seen.empty());
    EXPECT_EQ(titles.seen.front(), "Initialize tree");
}

TEST(HCA, IdenticalSamplesMergeFirstAtZero)
{
    Tree t;
    ASSERT_EQ(cluster(t, {{0.0, 0.0}, {5.0, 1.0}, {9.0, 9.0}, {5.0, 1.0}}, Gfun::Euclidean, Complete_Linkage),
              Success);
    std::vector<const HCATrees*> merged;
    std::vector<unsigned int> leaves;
    collect(t.model.pHCATrees, merged, leaves);
    for (const HCATrees* node : merged)
        if (node->m_nIndex == 3) {
            EXPECT_TRUE(arma::all(node->m_vSampleIndex == arma::Col<unsigned int>{3, 1}));
            EXPECT_EQ(node->m_fDistanceOfTwoSubTress, 0.0);
            // Centred by the column means (4.75, 2.75).
            EXPECT_TRUE(arma::approx_equal(node->m_center, arma::rowvec{0.25, -1.75}, "absdiff", 1e-12));
        }
}

TEST(HCA, EqualDistancesMergeTheSmallerPositionsFirst)
{
    // 0-1 and 2-3 at distance 1: positions (0, 1) come first in the scan.
    Tree t;
    ASSERT_EQ(cluster(t, {{0.0, 0.0}, {1.0, 0.0}, {10.0, 0.0}, {11.0, 0.0}}, Gfun::Euclidean, Single_Linkage),
              Success);
    std::vector<const HCATrees*> merged;
    std::vector<unsigned int> leaves;
    collect(t.model.pHCATrees, merged, leaves);
    for (const HCATrees* node : merged) {
        if (node->m_nIndex == 3) {
            EXPECT_TRUE(arma::all(node->m_vSampleIndex == arma::Col<unsigned int>{1, 0}));
        }
        if (node->m_nIndex == 2) {  // list now (2, 3, {1,0})
            EXPECT_TRUE(arma::all(node->m_vSampleIndex == arma::Col<unsigned int>{3, 2}));
        }
    }
}

TEST(HCA, NotANumberDataEndInOneRootWithEverySampleOnce)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    arma::mat partly = fixture("hca_X.txt");
    partly(3, 1) = nan;
    partly(7, 0) = nan;
    const arma::mat all(6, 3, arma::fill::value(nan));
    for (const arma::mat* X : std::vector<const arma::mat*>{&partly, &all})
        for (const HCALinkageMethods linkage : {Single_Linkage, Average_Linkage, Median_Linkage, Ward_Linkage}) {
            SCOPED_TRACE(testing::Message() << "linkage " << linkage << " rows " << X->n_rows);
            Tree t;
            ASSERT_EQ(cluster(t, *X, Gfun::Euclidean, linkage), Success);
            std::vector<const HCATrees*> merged;
            std::vector<unsigned int> leaves;
            collect(t.model.pHCATrees, merged, leaves);
            EXPECT_EQ(merged.size(), X->n_rows - 1);
            EXPECT_TRUE(arma::all(arma::sort(t.model.pHCATrees->m_vSampleIndex)
                                  == arma::regspace<arma::Col<unsigned int>>(0, X->n_rows - 1)));
            std::vector<bool> seen(X->n_rows, false);
            for (const unsigned int leaf : leaves) {
                EXPECT_FALSE(seen[leaf]);
                seen[leaf] = true;
            }
        }
}

TEST(HCA, SingularScatterUnderMahalanobisFails)
{
    // Three samples in four variables: the scatter matrix has rank 2.
    Tree t;
    EXPECT_EQ(cluster(t, arma::mat(3, 4, arma::fill::randu), Gfun::Mahalanobis, Single_Linkage), Failed);
    EXPECT_EQ(t.model.pHCATrees, nullptr);
}

TEST(HCA, DestroyingASubTreeClearsTheParentsPointer)
{
    Tree t;
    ASSERT_EQ(cluster(t, fixture("hca_X.txt"), Gfun::Euclidean, Average_Linkage), Success);
    HCATrees* root = t.model.pHCATrees;
    delete root->m_pSubHCATree2;
    EXPECT_EQ(root->m_pSubHCATree2, nullptr);
    EXPECT_NE(root->m_pSubHCATree1, nullptr);
}
