/*
 * Runs hierarchical clustering through its model node and checks the tree that the record owns:
 * its shape, its parent links, and that it survives saving, reopening, cloning and the deletion of
 * its source. nodesOf flattens a tree and expectSameTree compares two flattened trees, both
 * without recursion, so they also serve the very deep tree built by chain. The last test covers
 * model nodes that can be created, saved and loaded but answer a run with -1.
 */
#include "../io/FileSession.h"
#include "../matrix/ProjectRoundTrip.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelHCA.h"
#include "commands/NodeCommandModelPlaceholders.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelHCA.h"
#include "models/NodeModelInert.h"
#include "plots/NodeHCATreePlot.h"

#include <QDomDocument>

#include <gtest/gtest.h>

using namespace VLT::Interfaces;
using VLT::HCA::HCATrees;

namespace {

// Every tree node in depth-first order, sub-tree 1 first.
std::vector<const HCATrees*> nodesOf(const HCATrees* root)
{
    // The stack is explicit because the chain of 3000 samples has 5999 nodes in 3000 levels, which
    // would be as many nested calls in a recursive walk. A null root gives an empty list.
    std::vector<const HCATrees*> out;
    std::vector<const HCATrees*> pending{root};
    while (!pending.empty()) {
        const HCATrees* t = pending.back();
        pending.pop_back();
        // The sub-tree pointers of leaves are pushed unchecked, so nulls are dropped here.
        if (!t)
            continue;
        out.push_back(t);
        // The last one pushed is popped first, so sub-tree 2 goes in before sub-tree 1.
        pending.push_back(t->m_pSubHCATree2);
        pending.push_back(t->m_pSubHCATree1);
    }
    return out;
}

void expectSameTree(const HCATrees* a, const HCATrees* b)
{
    const auto x = nodesOf(a), y = nodesOf(b);
    // The loop indexes both lists with one counter, so differing sizes must end the comparison
    // here.
    ASSERT_EQ(x.size(), y.size());
    for (size_t i = 0; i < x.size(); ++i) {
        EXPECT_EQ(x[i]->m_nIndex, y[i]->m_nIndex);
        // Distances and centres are compared without tolerance: saving and cloning have to keep
        // the doubles exactly.
        EXPECT_EQ(x[i]->m_fDistanceOfTwoSubTress, y[i]->m_fDistanceOfTwoSubTress);
        EXPECT_TRUE(arma::all(x[i]->m_vSampleIndex == y[i]->m_vSampleIndex));
        EXPECT_TRUE(arma::approx_equal(x[i]->m_center, y[i]->m_center, "absdiff", 0.0));
        // Equal null patterns at each depth-first position make the two trees equal in shape, not
        // only in content.
        EXPECT_EQ(x[i]->m_pSubHCATree1 == nullptr, y[i]->m_pSubHCATree1 == nullptr);
        EXPECT_EQ(x[i]->m_pSubHCATree2 == nullptr, y[i]->m_pSubHCATree2 == nullptr);
        // Parent links are checked in the second tree, the saved or cloned one, where they had to
        // be set anew to point inside that copy.
        for (const HCATrees* child : {y[i]->m_pSubHCATree1, y[i]->m_pSubHCATree2})
            if (child) {
                EXPECT_EQ(child->m_pParentTree, y[i]);
            }
    }
}

std::unique_ptr<NodeModelHCA> runHCA(const arma::mat& x, int* code = nullptr)
{
    auto model = std::make_unique<NodeModelHCA>(QStringLiteral("HCA"));
    // The matrix ends with this function while the model is returned, so callers look only at what
    // the model holds.
    NodeMatrix data(QStringLiteral("Data"), x, true, true);
    const int result =
        model->Apply2Matrix(&data, nullptr, nullptr, nullptr, nullptr, VLT_VeltraneDLL_Control_Data());
    if (code)
        *code = result;
    return model;
}

// The tree of n samples where every merge adds one sample to the cluster
// before: n - 1 merges nested in one another.
HCATrees* chain(unsigned n)
{
    // A leaf carries one sample and no sub-trees; its distance and index keep their defaults.
    auto leaf = [](unsigned i) {
        auto* t = new HCATrees;
        t->m_vSampleIndex = {i};
        t->m_center = {double(i), 0.0};
        return t;
    };
    HCATrees* top = leaf(0);
    // For n = 3, leaves 0 and 1 merge at distance 1 with index 2, then leaf 2 joins at distance 2
    // with index 1. The top merge has index 1, as in a real run.
    for (unsigned i = 1; i < n; ++i) {
        auto* merged = new HCATrees;
        merged->m_pSubHCATree1 = top;
        merged->m_pSubHCATree2 = leaf(i);
        top->m_pParentTree = merged;
        merged->m_pSubHCATree2->m_pParentTree = merged;
        // Only the newest sample is listed. Full lists in each merge would come to about 4.5
        // million indices for 3000 samples.
        merged->m_vSampleIndex = {i};
        merged->m_center = {double(i) / 2.0, 0.0};
        merged->m_fDistanceOfTwoSubTress = double(i);
        merged->m_nIndex = int(n - i);
        top = merged;
    }
    // The caller owns the nodes and releases them with NodeModelHCA::deleteTree.
    return top;
}

} // namespace

TEST(HCAModelNode, FourSamplesGiveSevenTreeNodesAndThePlotPointsAtTheRecord)
{
    // Starts at a failure value, so a code that was never written cannot pass for success.
    int code = -1;
    auto model = runHCA(arma::mat{{0.0, 0.0}, {0.1, 0.0}, {5.0, 5.0}, {5.2, 5.1}}, &code);
    ASSERT_EQ(code, 0);
    const HCATrees* root = model->getHCAModel()->pHCATrees;
    const auto nodes = nodesOf(root);
    // Four leaves and three merges: n samples give 2n - 1 nodes.
    ASSERT_EQ(nodes.size(), 7u);
    std::vector<int> merges, leaves;
    // A node with a sub-tree 1 is a merge. Merges are numbered 1 to n - 1 with 1 at the root, and
    // leaves stay at 0.
    for (const HCATrees* t : nodes)
        (t->m_pSubHCATree1 ? merges : leaves).push_back(t->m_nIndex);
    std::sort(merges.begin(), merges.end());
    EXPECT_EQ(merges, std::vector<int>({1, 2, 3}));
    EXPECT_EQ(leaves, std::vector<int>(4, 0));
    EXPECT_EQ(root->m_nIndex, 1);
    EXPECT_EQ(root->m_vSampleIndex.n_elem, 4u);
    // A default command was made; the results and the plot are there.
    EXPECT_TRUE(model->GetFirstChildOfClass<NodeCommandModelHCA>());
    auto* plot = model->GetSubNode(NodeBase::NT_NodeFoldPlots, false)->GetFirstChildOfClass<NodeHCATreePlot>();
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->GetTag(), QString("HCH Tree"));
    EXPECT_EQ(plot->GetName(), QString("HCA Tree"));
    // The plot points at the model's record and holds no copy, so a loaded model must point its
    // plot at its own record.
    EXPECT_EQ(plot->m_pHCAModel, model->getHCAModel());

    // Save and reopen: same tree, parent links, element names; the plot follows the loaded record.
    const matrixtest::SavedProject saved = matrixtest::saveProject(*model);
    QDomDocument doc;
    const QDomElement tree =
        matrixtest::projectXml(saved, doc).firstChildElement("NodeModelHCA").firstChildElement("pHCATrees");
    ASSERT_FALSE(tree.isNull());
    const QString first = tree.attribute("m_pSubHCATree1");
    EXPECT_EQ(first, QString("pHCATrees1"));
    std::unique_ptr<NodeBase> back = matrixtest::openProject(saved);
    auto* loaded = qobject_cast<NodeModelHCA*>(back.get());
    ASSERT_TRUE(loaded);
    expectSameTree(root, loaded->getHCAModel()->pHCATrees);
    auto* loadedPlot = loaded->GetSubNode(NodeBase::NT_NodeFoldPlots, false)->GetFirstChildOfClass<NodeHCATreePlot>();
    ASSERT_TRUE(loadedPlot);
    EXPECT_EQ(loadedPlot->m_pHCAModel, loaded->getHCAModel());
    // Opening must not put a second plot beside the one that was saved.
    EXPECT_EQ(loaded->GetSubNode(NodeBase::NT_NodeFoldPlots, false)->GetChildren().size(), 1);

    // A clone keeps its own tree when the source goes.
    std::unique_ptr<NodeBase> copy(loaded->Clone());
    // This deletes loaded too, so the clone is compared with root, which belongs to the first
    // model.
    back.reset();
    expectSameTree(root, qobject_cast<NodeModelHCA*>(copy.get())->getHCAModel()->pHCATrees);
    EXPECT_EQ(NodeModelHCA(QStringLiteral("x")).ApplyModelTransfer2Matrix(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                       VLT_VeltraneDLL_Control_Data()),
              -1);
}

TEST(HCAModelNode, ATreeLessRecordReadsBackTreeLess)
{
    NodeModelHCA model(QStringLiteral("HCA"));
    QDomDocument doc;
    QDomElement e = doc.createElement("Node");
    doc.appendChild(e);
    QByteArray bytes;
    {
        VltTest::WriteSession write;
        model.Save2XML_Content(doc, e);
        bytes = write.bytes();
    }
    const QDomElement tree = e.firstChildElement("NodeModelHCA").firstChildElement("pHCATrees");
    // The element is written even without a tree; only the attribute naming a sub-tree is left
    // out.
    ASSERT_FALSE(tree.isNull());
    EXPECT_FALSE(tree.hasAttribute("m_pSubHCATree1"));
    VltTest::ReadSession read(bytes);
    NodeModelHCA back(QStringLiteral("HCA"));
    back.ReadFromXML_Content(e);
    EXPECT_EQ(back.getHCAModel()->pHCATrees, nullptr);
}

TEST(HCAModelNode, DeepChainSavesReadsClonesAndDeletes)
{
    auto model = std::make_unique<NodeModelHCA>(QStringLiteral("HCA"));
    VLT::HCA::HCA_Model record;
    record.pHCATrees = chain(3000);
    // The model copies the whole tree, so the local one can and must be deleted separately on the
    // next line.
    model->setHCAModel(record);
    NodeModelHCA::deleteTree(record.pHCATrees);
    // The chain is as deep as it can be.
    int depth = 0;
    std::vector<std::pair<const HCATrees*, int>> pending{{model->getHCAModel()->pHCATrees, 1}};
    while (!pending.empty()) {
        const auto [t, level] = pending.back();
        pending.pop_back();
        depth = std::max(depth, level);
        for (const HCATrees* child : {t->m_pSubHCATree1, t->m_pSubHCATree2})
            if (child)
                pending.emplace_back(child, level + 1);
    }
    // 2999 nested merges and the lowest leaf make 3000 levels.
    EXPECT_EQ(depth, 3000);
    const matrixtest::SavedProject saved = matrixtest::saveProject(*model);
    std::unique_ptr<NodeBase> back = matrixtest::openProject(saved);
    ASSERT_TRUE(qobject_cast<NodeModelHCA*>(back.get()));
    expectSameTree(model->getHCAModel()->pHCATrees, qobject_cast<NodeModelHCA*>(back.get())->getHCAModel()->pHCATrees);
    std::unique_ptr<NodeBase> copy(back->Clone());
    // Three nodes each own a tree of full depth. Deleting them one by one shows that none shares
    // nodes with another and that the deletion copes with the depth.
    back.reset();
    model.reset();
    copy.reset();
}

TEST(InertModelNodes, LoadSaveAndRunToMinusOne)
{
    struct Case
    {
        int command;
        int model;
        const char* className;
    };
    // The first number is the type of the command, from which CreateModelNode finds the model; the
    // second is the type of the model itself.
    const Case cases[] = {{0x20900, 0x207000, "VLT::Interfaces::NodeModelANN"},
                          {0x20700, 0x205000, "VLT::Interfaces::NodeModelKMedians"},
                          {0x21400, 0x212000, "VLT::Interfaces::NodeModelLDA"},
                          {0x20f00, 0x20d000, "VLT::Interfaces::NodeModelLPLS"},
                          {0x20500, 0x203000, "VLT::Interfaces::NodeModelMCR"}};
    NodeMatrix data(QStringLiteral("Data"), arma::randu(6, 3), true, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        std::unique_ptr<NodeBase> made(NodeFactrory::CreateModelNode(NodeBase::NodeType(c.command)));
        ASSERT_TRUE(made);
        EXPECT_STREQ(made->metaObject()->className(), c.className);
        EXPECT_EQ(int(made->GetNodeType()), c.model);
        std::unique_ptr<NodeBase> byType(NodeFactrory::CreateNode(NodeBase::NodeType(c.model)));
        ASSERT_TRUE(byType);
        // The casts pick the signature that fits, since the run of an XY model also takes the Y
        // names.
        if (auto* x = qobject_cast<NodeModelX*>(made.get())) {
            EXPECT_EQ(x->Apply2Matrix(&data, nullptr, nullptr, nullptr, nullptr, VLT_VeltraneDLL_Control_Data()), -1);
        }
        if (auto* xy = qobject_cast<NodeModelXY*>(made.get())) {
            EXPECT_EQ(xy->Apply2Matrix(&data, nullptr, nullptr, nullptr, nullptr, {"y"}, VLT_VeltraneDLL_Control_Data()),
                      -1);
        }
        // Unlike the HCA node, these add no default command when run.
        EXPECT_TRUE(made->GetChildren().isEmpty());
    }

    // An LDA node with children comes back unchanged and without a results folder.
    NodeModelLDA lda(QStringLiteral("LDA model"));
    lda.PushBackChildNode(new NodeCommandModelLDA());
    lda.PushBackChildNode(new NodeMatrix(QStringLiteral("Kept"), arma::mat{{1.0, 2.0}}, true, true));
    const matrixtest::SavedProject saved = matrixtest::saveProject(lda);
    std::unique_ptr<NodeBase> back = matrixtest::openProject(saved);
    ASSERT_TRUE(qobject_cast<NodeModelLDA*>(back.get()));
    EXPECT_EQ(back->GetName(), lda.GetName());
    EXPECT_EQ(back->GetGUID(), lda.GetGUID());
    ASSERT_EQ(back->GetChildren().size(), 2);
    // Saving keeps the GUIDs of children, and their order: the matrix is still second, after the
    // command.
    EXPECT_EQ(back->GetChildren().at(1)->GetGUID(), lda.GetChildren().at(1)->GetGUID());
    EXPECT_FALSE(back->GetSubNode(NodeBase::NT_NodeFoldResult, false));
}
