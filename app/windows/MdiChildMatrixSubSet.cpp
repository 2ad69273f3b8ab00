/*
 * Shows one row set, column set or sub-set node as a read-only table. Three models read the same
 * node, and one freeze view joins them into a single table. When the node signals a change, the
 * slot hands the node to the three models again, while the view and its layout stay as they are.
 */
#include "MdiChildMatrixSubSet.h"

#include "NodeWindows.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/MatrixSubTableModels.h"

#include "matrix/NodeMatrixSubSet.h"

#include <QHBoxLayout>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrixSubSet;

namespace {
const NodeWindowRegistrar registerSubSetWindow(
    {NodeBase::NT_NodeMatrixRowSet, NodeBase::NT_NodeMatrixColSet, NodeBase::NT_NodeMatrixSubSet},
    [](NodeBase* node, Qtitan::RibbonPage*) { return new MdiChildMatrixSubSet(node); });
}

MdiChildMatrixSubSet::MdiChildMatrixSubSet(NodeBase* node)
    : MdiChild(node)
{
    if (node == nullptr)
        return;
    const auto type = node->GetNodeType();
    if (type != NodeBase::NT_NodeMatrixRowSet && type != NodeBase::NT_NodeMatrixColSet
        && type != NodeBase::NT_NodeMatrixSubSet)
        return;
    auto* view = qobject_cast<NodeMatrixSubSet*>(node);
    // From here back, an early return leaves m_table null: freezeTable() then returns null and
    // slot_updateSubTab() does nothing.
    if (view == nullptr)
        return;
    m_centreModel = new MatrixFixedCSubTableViewModel(this);
    m_fixColModel = new MatrixFixedVSubTableViewModel(this);
    m_fixRowModel = new MatrixFixedHSubTableViewModel(this);
    m_centreModel->setNodeMatrixSubSet(view);
    m_fixColModel->setNodeMatrixSubSet(view);
    m_fixRowModel->setNodeMatrixSubSet(view);
    // The view starts without a parent; setLayout() below makes it a child of this window, which
    // then deletes it.
    m_table = new FreezeSubTabeView(m_centreModel, m_fixColModel, m_fixRowModel, nullptr);
    auto* box = new QHBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_table);
    setLayout(box);
    connect(view, &NodeMatrixSubSet::signal_updateView, this, &MdiChildMatrixSubSet::slot_updateSubTab);
}

void MdiChildMatrixSubSet::slot_updateSubTab(NodeMatrixSubSet* node)
{
    if (m_table == nullptr)
        return;
    // Switch the three models together, or the table would mix cells of different nodes.
    m_centreModel->setNodeMatrixSubSet(node);
    m_fixColModel->setNodeMatrixSubSet(node);
    m_fixRowModel->setNodeMatrixSubSet(node);
}
