/*
 * Builds the methods catalogue in its two modes and checks the resulting tree. build() runs a
 * MethodsNodeProject and keeps just the tree, walk() flattens it, and the first test compares the
 * list row by row with kCatalogue. The second test changes the SVC model held by NodeDefultValue
 * and expects the new values in both modes, so this store is shared state that has to be released
 * around it. The last test checks that two catalogues have no node in common and that a tree
 * outlives its builder.
 */
#include "project/MethodsNodeProject.h"

#include "commands/NodeCommandModelSVC.h"
#include "prefs/NodeDefultValue.h"
#include "project/NodeProject.h"

#include <QPointer>
#include <QSet>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

using namespace VLT::Interfaces;

namespace {

// One expected node below the root. Rows stand in preorder, each parent directly before its
// children, since the comparison goes by index; a method added to the catalogue needs a row at the
// matching position and a new total in the test.
struct Row
{
    // Depth below the root, which has no row itself: 1 for a main group, 2 for its entries, 3 for
    // the members of a subgroup.
    int level;
    const char* name;
    const char* className;
};

// The catalogue as the user sees it: depth, display name, class.
const Row kCatalogue[] = {
    {1, "Methods Selection for Data Pre-processing.", "NodeCommandPretreat"},
    {2, "Reduce Average", "NodeCommandPretreatReduceAverage"},
    {2, "Interpolatation", "NodeCommandPretreatInterpolate"},
    {2, "Data Transpose", "NodeCommandPretreatTranspose"},
    {2, "Add Noise", "NodeCommandPretreatNoise"},
    {2, "Normalization", "NodeCommandPretreatNormalize"},
    {3, "Area Normalization", "NodeCommandPretreatNormalizeAreaNorm"},
    {3, "Unit vector normalization", "NodeCommandPretreatNormalizeUnitVector"},
    {3, "Mean normalization", "NodeCommandPretreatNormalizeMeanNorm"},
    {3, "Maximum normalization", "NodeCommandPretreatNormalizeMaxNorm"},
    {3, "Range normalization", "NodeCommandPretreatNormalizeRangeNorm"},
    {3, "Peak normalization", "NodeCommandPretreatNormalizePeakNorm"},
    {2, "Scaling", "NodeCommandPretreatCenterScale"},
    {2, "SNV Transformation", "NodeCommandPretreatSNV"},
    {2, "Quantile", "NodeCommandPretreatQuantileNorm"},
    {2, "Smoothing", "NodeCommandPretreatSmoothing"},
    {3, "Moving Average", "NodeCommandPretreatSmoothingMoveAverage"},
    {3, "Gaussian Filter", "NodeCommandPretreatSmoothingGaussiaFilter"},
    {3, "Median Filter", "NodeCommandPretreatSmoothingMedianFilter"},
    {3, "Savitzky-Golay", "NodeCommandPretreatSmoothingSG"},
    {3, "Penalized Least Squares", "NodeCommandPretreatSmoothingPLS"},
    {2, "Derivative", "NodeCommandPretreatDerivative"},
    {3, "Gap", "NodeCommandPretreatDerivativeGap"},
    {3, "Gap-Seg", "NodeCommandPretreatDerivativeGapSeg"},
    {3, "Savitzky-Solay", "NodeCommandPretreatDerivativeSG"},
    {3, "Direct Difference Method", "NodeCommandPretreatDerivativeDiff"},
    {2, "Remove Baseline", "NodeCommandPretreatBaseLineRemove"},
    {3, "airPLS", "NodeCommandPretreatBaseLineRemoveAirPLS"},
    {2, "Alignment", "NodeCommandPretreatAliment"},
    {3, "COW (Correlation Optimized Warping)", "NodeCommandPretreatAlimentCOW"},
    {2, "MSC", "NodeCommandPretreatMSC"},
    {2, "OSC", "NodeCommandPretreatOSC"},
    {2, "De-trending", "NodeCommandPretreatDeTrending"},
    {1, "Variable Selection", "NodeCommandVarSel"},
    {2, "Unweighted", "NodeCommandVarSelUnweightedW"},
    {2, "Weighted", "NodeCommandVarSelWeightedW"},
    {2, "Fisher Ratio", "NodeCommandVarSelFisherCoeff"},
    {2, "Stepwise MLR", "NodeCommandVarSelStepMLR"},
    {2, "VIP", "NodeCommandVarSelVIP"},
    {3, "VIP(PLS)", "NodeCommandVarSelVIPPLS"},
    {3, "VIP(PLS-DA)", "NodeCommandVarSelVIPPLSDA"},
    {3, "VIP(O-PLS)", "NodeCommandVarSelVIPOPLS"},
    {3, "VIP(O-PLS-DA)", "NodeCommandVarSelVIPOPLSDA"},
    {3, "VIP(PCR)", "NodeCommandVarSelVIPPCR"},
    {2, "SR", "NodeCommandVarSelSR"},
    {3, "SR(PLS)", "NodeCommandVarSelSRPLS"},
    {3, "SR(PLS-DA)", "NodeCommandVarSelSRPLSDA"},
    {3, "SR(O-PLS)", "NodeCommandVarSelSROPLS"},
    {3, "SR(O-PLS-DA)", "NodeCommandVarSelSROPLSDA"},
    {3, "SR (PCR)", "NodeCommandVarSelSRPCR"},
    {2, "UVE Methods", "NodeCommandVarSelUVE"},
    {3, "UVE(PLS)", "NodeCommandVarSelPLSUVE"},
    {3, "UVE(PLS-DA)", "NodeCommandVarSelPLSDAUVE"},
    {3, "UVE(O-PLS)", "NodeCommandVarSelOPLSUVE"},
    {3, "UVE(O-PLS-DA)", "NodeCommandVarSelOPLSDAUVE"},
    {3, "UVE(PCR)", "NodeCommandVarSelPCRUVE"},
    {2, "MC-UVE Methods", "NodeCommandVarSelMCUVE"},
    {3, "MC-UVE(PLS)", "NodeCommandVarSelPLSMCUVE"},
    {3, "MC-UVE(PLS-DA)", "NodeCommandVarSelPLSDAMCUVE"},
    {3, "MC-UVE(OPLS)", "NodeCommandVarSelOPLSMCUVE"},
    {3, "MC-UVE(O-PLS-DA)", "NodeCommandVarSelOPLSDAMCUVE"},
    {3, "MC-UVE(PCR)", "NodeCommandVarSelPCRMCUVE"},
    {2, "MWPLS", "NodeCommandVarSelMWPLS"},
    {2, "S-plot(O-PLS)", "NodeCommandVarSelOplsSPlot"},
    {2, "S-plot(O-PLS-DA)", "NodeCommandVarSelOplsDASPlot"},
    {2, "CARS(PLS)", "NodeCommandVarSelCarsPLS"},
    {2, "Random Frog(PLS)", "NodeCommandVarSelRandomfrogPLS"},
    {2, "Random Frog(PLS-DA)", "NodeCommandVarSelRandomfrogPLSDA"},
    {2, "MIA(SVC)", "NodeCommandVarSelMIA4SVC"},
    {2, "MIA(SVR)", "NodeCommandVarSelMIA4SVR"},
    {1, "Applied Model", "NodeCommandModel"},
    {2, "PCA", "NodeCommandModelPCA"},
    {2, "HCA", "NodeCommandModelHCA"},
    {2, "K-means", "NodeCommandModelKMeans"},
    {2, "KNN", "NodeCommandModelKNN"},
    {2, "PCA-MD", "NodeCommandModelPCAMD"},
    {2, "PLS-DA", "NodeCommandModelPLSDA"},
    {2, "PLS2-DA", "NodeCommandModelPLS2DA"},
    {2, "O-PLS-DA", "NodeCommandModelOPLSDA"},
    {2, "SVC", "NodeCommandModelSVC"},
    {2, "PCR", "NodeCommandModelPCR"},
    {2, "MLR", "NodeCommandModelMLR"},
    {2, "PLS", "NodeCommandModelPLS"},
    {2, "PLS2", "NodeCommandModelPLS2"},
    {2, "O-PLS", "NodeCommandModelOPLS"},
    {2, "SVR", "NodeCommandModelSVR"},
};

// Appends the descendants of node, not node itself, with their depths. Each child is stored before
// the recursion enters it, so Normalization at level 2 is followed by its six methods at level 3
// and then by Scaling at level 2. The pointers are borrowed and valid only while the tree lives.
void walk(NodeBase* node, int level, std::vector<std::pair<int, NodeBase*>>& out)
{
    for (NodeBase* child : node->GetChildren()) {
        out.emplace_back(level, child);
        walk(child, level + 1, out);
    }
}

std::unique_ptr<NodeProject> build(bool fromDefaults)
{
    MethodsNodeProject builder(fromDefaults);
    // Takes ownership of the tree through the builder's plain pointer. The builder is destroyed on
    // return, so it must not delete m_project itself, or the caller would receive a dangling tree.
    return std::unique_ptr<NodeProject>(builder.m_project);
}

} // namespace

TEST(MethodsNodeProject, CatalogueHoldsEveryMethodInTableOrder)
{
    for (bool fromDefaults : {false, true}) {
        SCOPED_TRACE(fromDefaults);
        auto root = build(fromDefaults);
        EXPECT_EQ(root->GetName(), QStringLiteral("Methods Selection"));
        ASSERT_EQ(root->GetChildren().size(), 3);
        std::vector<std::pair<int, NodeBase*>> nodes;
        walk(root.get(), 1, nodes);
        ASSERT_EQ(nodes.size(), std::size(kCatalogue));
        int groups = 0;
        int methods = 0;
        for (size_t i = 0; i < nodes.size(); ++i) {
            SCOPED_TRACE(kCatalogue[i].name);
            EXPECT_EQ(nodes[i].first, kCatalogue[i].level);
            EXPECT_EQ(nodes[i].second->GetName(), QString::fromUtf8(kCatalogue[i].name));
            EXPECT_EQ(QString::fromUtf8(nodes[i].second->metaObject()->className()),
                      QStringLiteral("VLT::Interfaces::") + QString::fromUtf8(kCatalogue[i].className));
            // A childless node counts as a method, a parent below level 1 as a group. The three
            // main groups are in neither count, so 3 + 9 + 74 gives the 86 rows; a subgroup left
            // empty would move from groups to methods.
            if (nodes[i].second->GetChildren().isEmpty())
                ++methods;
            else if (nodes[i].first > 1)
                ++groups;
        }
        EXPECT_EQ(groups, 9);
        EXPECT_EQ(methods, 74);
    }
}

TEST(MethodsNodeProject, StoredModelsCarryTheChangedStoreValuesInBothModes)
{
    // Starts from a fresh store. The release at the end matters as much: the catalogue test
    // expects the name SVC in the stored mode as well, and would meet the renamed model if it ran
    // later.
    NodeDefultValue::releaseInstance();
    NodeCommandModelSVC* stored = NodeDefultValue::Instance()->getModelSVC();
    ASSERT_NE(stored, nullptr);
    // The struct is edited in a local copy, so the change reaches the store only through the
    // setter.
    svm_parameter changed = stored->getSVMparameter();
    changed.C = 37.5;
    stored->setSVMparameter(changed);
    stored->SetName(QStringLiteral("my SVC"));

    for (bool fromDefaults : {false, true}) {
        SCOPED_TRACE(fromDefaults);
        auto root = build(fromDefaults);
        // Index 2 is the Applied Model group. The node found there must differ from the stored one
        // in address and GUID.
        auto* svc = root->GetChildren().at(2)->GetFirstChildOfClass<NodeCommandModelSVC>();
        ASSERT_NE(svc, nullptr);
        EXPECT_NE(svc, stored);
        EXPECT_NE(svc->GetGUID(), stored->GetGUID());
        // Expected in both modes: a new node also takes its parameters from the store, and the
        // name is what tells the modes apart.
        EXPECT_DOUBLE_EQ(svc->getSVMparameter().C, 37.5);
        // A copy of the stored node carries its name; a new node its class's.
        EXPECT_EQ(svc->GetName(), fromDefaults ? QStringLiteral("my SVC") : QStringLiteral("SVC"));
    }
    NodeDefultValue::releaseInstance();
}

TEST(MethodsNodeProject, CataloguesShareNoNodeAndOutliveTheirBuilder)
{
    auto first = build(false);
    // QPointer turns null when its node is destroyed, so it can report the loss of a node without
    // touching freed memory.
    QPointer<NodeBase> firstModel = first->GetChildren().at(2);
    auto* builder = new MethodsNodeProject(false);
    // The tree is taken over before the builder is deleted; the rename in between goes through the
    // builder and must still show in the tree afterwards.
    std::unique_ptr<NodeProject> second(builder->m_project);
    builder->setProjectName(QStringLiteral("Default Parameter"));
    delete builder;
    EXPECT_EQ(second->GetName(), QStringLiteral("Default Parameter"));
    EXPECT_EQ(second->GetChildren().size(), 3);

    std::vector<std::pair<int, NodeBase*>> a, b;
    walk(first.get(), 1, a);
    walk(second.get(), 1, b);
    QSet<NodeBase*> seen;
    for (auto& entry : a)
        seen.insert(entry.second);
    for (auto& entry : b)
        EXPECT_FALSE(seen.contains(entry.second));

    // Destroying one catalogue must leave the other whole. A node owned by both would be gone from
    // the first one here.
    second.reset();
    EXPECT_FALSE(firstModel.isNull());
    EXPECT_EQ(first->GetChildren().size(), 3);
}
