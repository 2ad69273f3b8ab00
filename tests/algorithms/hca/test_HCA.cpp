#include "../core/PauseAtShares.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"
#include "hca/HCA.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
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

// A tree large enough for the pulse: the merge step's title goes out as the
// step begins, not an interval later, however short the step.
TEST(HCA, LargeTreeShowsEachStepAsItBegins)
{
    VeltraneDllLanguage* catalogue = VeltraneDllLanguage::Instance();
    const int saved = catalogue->getLanguage();
    catalogue->setLanguage(VeltraneDllLanguage::English);
    struct Steps
    {
        std::mutex mutex;
        std::vector<std::pair<std::string, int>> seen;
        static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* d)
        {
            auto* self = static_cast<Steps*>(user);
            std::lock_guard<std::mutex> g(self->mutex);
            self->seen.emplace_back(d->title, d->current);
        }
    } steps;
    // 1000 samples: their cross-product is worth the pulse.
    arma::arma_rng::set_seed(29);
    const arma::mat X = arma::randn(1000, 3);
    VLT_VeltraneDLL_Control_Data control;
    Tree t;
    const Result result = applay(X, arma::rowvec(3, arma::fill::ones), t.model, Gfun::Euclidean, 2, Average_Linkage,
                                 CDataPretreat::Center_Mean, CDataPretreat::Scale_None, control, &Steps::callback,
                                 &steps);
    catalogue->setLanguage(saved);
    ASSERT_EQ(result, Success);
    ASSERT_FALSE(steps.seen.empty());
    EXPECT_EQ(steps.seen.front().first, "Initialize tree");
    // The first merge record counts the n steps of the distances as done.
    const auto merge = std::find_if(steps.seen.begin(), steps.seen.end(),
                                    [](const auto& s) { return s.first == "Merge tree"; });
    ASSERT_NE(merge, steps.seen.end());
    EXPECT_EQ(merge->second, 1000);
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

namespace {

struct SlowMerge
{
    double height;
    arma::Col<unsigned int> members;
};

// Merges by the rule of HCA.h the slow way: every step scans every pair of
// list positions, the merged cluster goes to the end of the list and its
// distances come from the Lance-Williams formulas or, for the median
// linkage, from its centre. One entry per merge, in merge order.
std::vector<SlowMerge> slowMerges(const arma::mat& Xp, Gfun::Distance_Type type, HCALinkageMethods linkage)
{
    const arma::uword n = Xp.n_rows;
    if (linkage == Ward_Linkage)
        type = Gfun::SquaredEuclidean;
    arma::mat D0;
    Gfun::pdist(Xp, arma::Col<int>(n, arma::fill::ones), D0, type, 2, 1);
    std::vector<arma::Col<unsigned int>> list(n);
    std::vector<arma::rowvec> centre(n);
    for (arma::uword i = 0; i < n; ++i) {
        list[i] = arma::Col<unsigned int>{static_cast<unsigned int>(i)};
        centre[i] = Xp.row(i);
    }
    std::vector<std::vector<double>> d(n, std::vector<double>(n));
    for (arma::uword a = 0; a < n; ++a)
        for (arma::uword b = 0; b < n; ++b)
            d[a][b] = D0(a, b);
    std::vector<SlowMerge> out;
    while (list.size() > 1) {
        const arma::uword q = list.size();
        double best = std::numeric_limits<double>::infinity();
        arma::uword a = 0, b = 1;
        for (arma::uword i = 0; i + 1 < q; ++i)
            for (arma::uword j = i + 1; j < q; ++j)
                if (d[i][j] < best) {
                    best = d[i][j];
                    a = i;
                    b = j;
                }
        const arma::Col<unsigned int> merged = arma::join_cols(list[b], list[a]);
        out.push_back({best, merged});
        const double nf = list[b].n_elem, ns = list[a].n_elem, dab = d[a][b];
        const arma::rowvec c = arma::mean(Xp.rows(arma::conv_to<arma::uvec>::from(merged)), 0);
        std::vector<arma::uword> keep;
        for (arma::uword k = 0; k < q; ++k)
            if (k != a && k != b)
                keep.push_back(k);
        std::vector<double> toNew;
        for (const arma::uword k : keep) {
            const double dkf = d[k][b], dks = d[k][a], nk = list[k].n_elem;
            double v = 0.0;
            switch (linkage) {
            case Single_Linkage: v = std::min(dkf, dks); break;
            case Complete_Linkage: v = std::max(dkf, dks); break;
            case Average_Linkage: v = (nf * dkf + ns * dks) / (nf + ns); break;
            case Median_Linkage: {
                arma::mat e;
                Gfun::pdist2(arma::mat(centre[k]), arma::Col<int>{1}, arma::mat(c), e, type, 2, 1);
                v = e(0, 0);
                break;
            }
            default: v = ((nk + nf) * dkf + (nk + ns) * dks - nk * dab) / (nk + nf + ns);
            }
            toNew.push_back(v);
        }
        std::vector<std::vector<double>> next(keep.size() + 1, std::vector<double>(keep.size() + 1, 0.0));
        std::vector<arma::Col<unsigned int>> nextList;
        std::vector<arma::rowvec> nextCentre;
        for (arma::uword i = 0; i < keep.size(); ++i) {
            for (arma::uword j = 0; j < keep.size(); ++j)
                next[i][j] = d[keep[i]][keep[j]];
            next[i][keep.size()] = next[keep.size()][i] = toNew[i];
            nextList.push_back(list[keep[i]]);
            nextCentre.push_back(centre[keep[i]]);
        }
        nextList.push_back(merged);
        nextCentre.push_back(c);
        d = next;
        list = nextList;
        centre = nextCentre;
    }
    return out;
}

// The tree's merges in merge order, as slowMerges gives them.
std::vector<SlowMerge> treeMerges(const HCATrees* root, arma::uword n)
{
    std::vector<const HCATrees*> merged;
    std::vector<unsigned int> leaves;
    collect(root, merged, leaves);
    std::vector<SlowMerge> out(n - 1);
    for (const HCATrees* node : merged)
        out[n - 1 - static_cast<arma::uword>(node->m_nIndex)] = {node->m_fDistanceOfTwoSubTress,
                                                                 node->m_vSampleIndex};
    return out;
}

void expectSameMerges(const std::vector<SlowMerge>& ours, const std::vector<SlowMerge>& expected)
{
    ASSERT_EQ(ours.size(), expected.size());
    for (std::size_t s = 0; s < ours.size(); ++s) {
        ASSERT_EQ(ours[s].height, expected[s].height) << "merge " << s;
        ASSERT_TRUE(arma::all(ours[s].members == expected[s].members)) << "merge " << s;
    }
}

} // namespace

// Points of an integer grid, some repeated, tie in many of their distances
// and in the distances of the clusters they form: every merge, its order of
// children and its height are those of the rule's slow scan, to the bit, for
// every linkage, with the vector and the pairwise forms of the distances.
TEST(HCA, MergesAndTiesAreThoseOfTheSlowScan)
{
    arma::mat grid(16, 3, arma::fill::zeros);
    for (arma::uword i = 0; i < 12; ++i) {
        grid(i, 0) = static_cast<double>(i % 4);
        grid(i, 1) = static_cast<double>(i / 4);
    }
    grid.rows(12, 14) = grid.rows(2, 4);
    grid(15, 0) = 9.0;
    arma::arma_rng::set_seed(17);
    arma::mat random = arma::randn(120, 6);
    random.rows(100, 109) = random.rows(0, 9);
    random -= arma::repmat(arma::mean(random, 0), random.n_rows, 1);
    struct Data
    {
        const char* name;
        const arma::mat* X;
    };
    for (const Data& data : {Data{"grid", &grid}, Data{"random", &random}})
        for (const Gfun::Distance_Type type : {Gfun::Euclidean, Gfun::SquaredEuclidean, Gfun::CityBlock})
            for (const HCALinkageMethods linkage :
                 {Single_Linkage, Complete_Linkage, Average_Linkage, Median_Linkage, Ward_Linkage}) {
                SCOPED_TRACE(testing::Message() << data.name << ", type " << type << ", linkage " << linkage);
                Tree t;
                ASSERT_EQ(cluster(t, *data.X, type, linkage, 2, arma::rowvec(), CDataPretreat::Center_None), Success);
                expectSameMerges(treeMerges(t.model.pHCATrees, data.X->n_rows), slowMerges(*data.X, type, linkage));
            }
}

TEST(HCA, SameTreeOnOneThreadAndOnMany)
{
    arma::arma_rng::set_seed(19);
    const arma::mat X = arma::randn(500, 12);
    const unsigned short saved = gOpenMP_core_num.load();
    for (const Gfun::Distance_Type type : {Gfun::Euclidean, Gfun::CityBlock}) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        Tree one, many;
        gOpenMP_core_num = 1;
        ASSERT_EQ(cluster(one, X, type, Average_Linkage), Success);
        gOpenMP_core_num = 6;
        ASSERT_EQ(cluster(many, X, type, Average_Linkage), Success);
        expectSameMerges(treeMerges(many.model.pHCATrees, X.n_rows), treeMerges(one.model.pHCATrees, X.n_rows));
    }
    gOpenMP_core_num = saved;
}

// A pause asked at any point of a run, the distances or the merges, holds
// at the next check point and the run then ends with the same tree; a stop
// there ends it with the record untouched.
TEST(HCA, PauseAtAnyPointIsHeldAndStopEndsTheRun)
{
    arma::arma_rng::set_seed(23);
    const arma::mat X = arma::randn(700, 20);
    const arma::rowvec ones(20, arma::fill::ones);
    Tree plain;
    ASSERT_EQ(cluster(plain, X, Gfun::Euclidean, Average_Linkage), Success);
    const std::vector<SlowMerge> expected = treeMerges(plain.model.pHCATrees, X.n_rows);
    expectHeldAtShares(pauseAndStopAtShares([&](const VLT_VeltraneDLL_Control_Data& control) {
        Tree t;
        const Result result = applay(X, ones, t.model, Gfun::Euclidean, 2, Average_Linkage,
                                     CDataPretreat::Center_Mean, CDataPretreat::Scale_None, control, nullptr,
                                     nullptr);
        if (result == Success)
            expectSameMerges(treeMerges(t.model.pHCATrees, X.n_rows), expected);
        else
            EXPECT_EQ(t.model.pHCATrees, nullptr);
        return result;
    }));
}
