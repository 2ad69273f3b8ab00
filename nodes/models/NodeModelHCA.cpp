/*
 * Runs a hierarchical clustering on the calibration matrix and owns the resulting binary cluster
 * tree through the bare pointer m_model.pHCATrees. Wherever a whole record is taken over, the tree
 * gets separate care: copyTree makes a copy, the pointer is exchanged, and deleteTree frees the
 * former tree. After a run or a takeover, AddResultNodes fills tables from m_model and m_frame and
 * gives the plot node the address of m_model, so the plot must not outlive the record.
 */
#include "models/NodeModelHCA.h"

#include "commands/NodeCommandModelHCA.h"
#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrixDataRef.h"
#include "models/PCAResultTables.h"
#include "models/ResultTables.h"
#include "plots/NodeHCATreePlot.h"

#include <QSharedPointer>

#include <utility>
#include <vector>

namespace VLT {
namespace Interfaces {

namespace {
NodeBase* make()
{
    return new NodeModelHCA(NodeFactrory::tr("Unknown"));
}
// The same make() answers to two codes: the node's own in the Node table and its command's in the
// Model table.
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelHCA}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelHCA}, &make);
} // namespace

NodeModelHCA::NodeModelHCA(const QString& name, NodeBase* parent) : NodeModelX(name, parent)
{
    m_nNodeType = NT_NodeModelHCA;
}

NodeModelHCA::~NodeModelHCA()
{
    // The plot node and any window on it go before the tree they show.
    EmitSignal_aboutToBeDeleted();
    // Members are destroyed before the base destructor runs, so children left to the base would
    // still point at a record that is gone.
    RemoveAllChildren();
    adoptTree(nullptr);
}

VLT::HCA::HCATrees* NodeModelHCA::copyTree(const VLT::HCA::HCATrees* root)
{
    if (!root)
        return nullptr;
    using VLT::HCA::HCATrees;
    auto* top = new HCATrees;
    // Each pair holds a source node and its copy, already allocated and linked to its parent; a
    // pop fills in the values. For a root with two leaves, the first pop pushes two pairs, and the
    // loop ends after the third.
    std::vector<std::pair<const HCATrees*, HCATrees*>> pending{{root, top}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        to->m_vSampleIndex = from->m_vSampleIndex;
        to->m_center = from->m_center;
        to->m_fDistanceOfTwoSubTress = from->m_fDistanceOfTwoSubTress;
        to->m_fDistanceOfThisTree = from->m_fDistanceOfThisTree;
        to->m_nIndex = from->m_nIndex;
        // The slot is the address of the copy's own child field, so one loop body serves both
        // sides.
        for (auto [source, slot] : {std::make_pair(from->m_pSubHCATree1, &to->m_pSubHCATree1),
                                    std::make_pair(from->m_pSubHCATree2, &to->m_pSubHCATree2)}) {
            if (!source)
                continue;
            *slot = new HCATrees;
            (*slot)->m_pParentTree = to;
            pending.emplace_back(source, *slot);
        }
    }
    return top;
}

void NodeModelHCA::deleteTree(VLT::HCA::HCATrees* root)
{
    if (!root)
        return;
    // Each node is cut loose from its parent and children before it goes, so
    // no destructor walks further than itself.
    if (VLT::HCA::HCATrees* parent = root->m_pParentTree) {
        // Clearing the parent's link lets a sub-tree be deleted out of a living tree without
        // leaving a dangling pointer there.
        if (parent->m_pSubHCATree1 == root)
            parent->m_pSubHCATree1 = nullptr;
        if (parent->m_pSubHCATree2 == root)
            parent->m_pSubHCATree2 = nullptr;
        root->m_pParentTree = nullptr;
    }
    std::vector<VLT::HCA::HCATrees*> pending{root};
    while (!pending.empty()) {
        VLT::HCA::HCATrees* node = pending.back();
        pending.pop_back();
        // Children go on the stack before their parent is deleted, since its links cannot be read
        // afterwards.
        for (VLT::HCA::HCATrees* child : {node->m_pSubHCATree1, node->m_pSubHCATree2})
            if (child) {
                child->m_pParentTree = nullptr;
                pending.push_back(child);
            }
        node->m_pSubHCATree1 = nullptr;
        node->m_pSubHCATree2 = nullptr;
        delete node;
    }
}

void NodeModelHCA::adoptTree(VLT::HCA::HCATrees* tree)
{
    // The new pointer is in place before the old tree is freed, so the record never points at
    // deleted nodes. The tree passed in must not be the one already held.
    VLT::HCA::HCATrees* old = m_model.pHCATrees;
    m_model.pHCATrees = tree;
    deleteTree(old);
}

int NodeModelHCA::Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix*, NodeMatrix*,
                               const VLT_VeltraneDLL_Control_Data& control)
{
    // An unusable matrix is turned away before m_frame is touched, so the node stays as it was.
    if (!calibration || !calibration->getMat() || calibration->getMat()->n_rows == 0
        || calibration->getMat()->n_cols == 0)
        return -1;
    const arma::Mat<double>& data = *calibration->getMat();
    // The run copies the descriptive bands; the class tables stay the model's.
    const SampleClassTableMap classTables = m_frame.map_YcolGuid_SampleClassTable;
    m_frame.takeFrameOf(*calibration);
    m_frame.map_YcolGuid_SampleClassTable = classTables;

    emit reportMsg(QSharedPointer<Msg>::create(tr("Start HCA Running."), Msg::Information, NT_NodeCommandModelHCA));

    auto* command = qobject_cast<NodeCommandModelHCA*>(GetSubNode(NT_NodeCommandModelHCA, true));
    if (!command)
        return -1;
    // An empty row means equal weighting: with 5 columns it becomes five ones.
    arma::Row<double> weights = command->getXWeights();
    if (weights.is_empty())
        weights.ones(data.n_cols);

    // The algorithm leaves the former tree to the caller.
    VLT::HCA::HCATrees* former = m_model.pHCATrees;
    const int result = VLT::HCA::applay(data, weights, m_model, command->getDistanceType(),
                                        command->getDistanceTypeParm(), command->getLinkageMethods(),
                                        command->getCenterMethod(), command->getScaleMethod(), control,
                                        &NodeBase::CallBackFun, this);
    if (result != 0)
        return result;
    // The addresses are compared because a tree the algorithm left in place is still in use and
    // must not be deleted.
    if (former != m_model.pHCATrees) {
        // The plot still points at this record; only the tree under it changed.
        deleteTree(former);
    }
    const int built = AddResultNodes();
    if (built != 0)
        return built;
    emit reportMsg(QSharedPointer<Msg>::create(tr("End of HCA Running."), Msg::Information, NT_NodeCommandModelHCA));
    addDisplayInformationOfModelNode(tr("HCA"), GetName(), command);
    return 0;
}

int NodeModelHCA::AddResultNodes()
{
    NodeBase* modeling = GetSubNode(NT_NodeFoldResult, true);
    NodeBase* plots = GetSubNode(NT_NodeFoldPlots, true);
    // A missing folder gives 0, not an error, so a run without result nodes still counts as a
    // success.
    if (!modeling || !plots)
        return 0;
    modeling->SetName(tr("Modeling"));
    const ResultAxis variables = PCAResultTables::variablesOf(m_frame);
    const ResultBlocks variableBlocks = PCAResultTables::variableBlocksOf(m_frame);
    ResultTables::fill(modeling, QStringLiteral("X Means"), tr("X Means"), m_model.xCent,
                       ResultAxis::single(tr("X Means"), tr("X Means")), variables, variableBlocks);
    ResultTables::fill(modeling, QStringLiteral("X Weights"), tr("X Weights"), m_model.xWeights,
                       ResultAxis::single(tr("X Weights"), tr("X Weights")), variables, variableBlocks);
    // The tag is the lookup key and is not the translated name set below; with another tag, a plot
    // kept under this one would not be found.
    if (auto* plot = qobject_cast<NodeHCATreePlot*>(
            plots->GetSubNodeByTag(NT_NodeHCATreePlot, QStringLiteral("HCH Tree"), true))) {
        plot->SetName(tr("HCA Tree"));
        plot->m_pHCAModel = &m_model;
    }
    return 0;
}

void NodeModelHCA::setHCAModel(const VLT::HCA::HCA_Model& model)
{
    // Given its own record, the method skips the copying and just rebuilds the folders.
    if (&model != &m_model) {
        VLT::HCA::HCATrees* tree = copyTree(model.pHCATrees);
        VLT::HCA::HCA_Model values = model;
        // With the pointer cleared, the assignment to m_model cannot bring in the source's tree;
        // the copy is set right after.
        values.pHCATrees = nullptr;
        VLT::HCA::HCATrees* old = m_model.pHCATrees;
        m_model = values;
        m_model.pHCATrees = tree;
        deleteTree(old);
    }
    for (NodeType type : {NT_NodeFoldResult, NT_NodeFoldPlots})
        if (NodeBase* folder = GetSubNode(type, false))
            RemoveChildNode(folder);
    AddResultNodes();
}

NodeBase* NodeModelHCA::Clone() const
{
    NodeBase* copy = NodeModelX::Clone();
    // setHCAModel gives the clone its own tree and points its plot at the clone's record instead
    // of this one.
    if (auto* model = qobject_cast<NodeModelHCA*>(copy))
        model->setHCAModel(m_model);
    return copy;
}

void NodeModelHCA::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeModelHCA*>(&other);
    if (!source || source == this)
        return;
    NodeModelX::CloneFrom(other);
    VLT::HCA::HCATrees* tree = copyTree(source->m_model.pHCATrees);
    // The old pointer is kept aside because the assignment overwrites it. The assignment may bring
    // in the source's pointer, which the next line replaces with the copy, so the two nodes do not
    // share a tree.
    VLT::HCA::HCATrees* old = m_model.pHCATrees;
    m_model = source->m_model;
    m_model.pHCATrees = tree;
    deleteTree(old);
    AddResultNodes();
}

} // namespace Interfaces
} // namespace VLT
