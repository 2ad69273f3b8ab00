/*
 * Tiles the windows of a layout node's sub-nodes in two rows of two. The constructor reads the
 * sub-node list, asks createEmbeddedChild for a window per entry and puts each one into a row
 * splitter, which then owns it. Because that factory can return another MdiChild4, layouts inside
 * layouts are built by recursion.
 */
#include "MdiChild4.h"

#include "MdiChildMatrix.h"
#include "MdiChildMatrixPlot.h"
#include "MdiChildMatrixSubSet.h"

#include "core/NodeBase.h"
#include "project/NodeLayout4.h"

#include <QHBoxLayout>
#include <QSplitter>

#include <memory>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeLayout4;

MdiChild4::MdiChild4(NodeBase* node)
    : MdiChild(node)
{
    // Any other node, or null, leaves the window without a layout and subNodes() empty.
    if (node == nullptr || node->GetNodeType() != NodeBase::NT_NodeLayout4)
        return;
    if (auto* layout = qobject_cast<NodeLayout4*>(node))
        m_subNodes = layout->getSubNodeList();

    // Held here until the layout takes it: a window of the four whose making
    // fails (or is stopped) takes the others made so far with it.
    auto held = std::make_unique<QSplitter>(Qt::Vertical);
    QSplitter* outer = held.get();
    auto* top = new QSplitter(Qt::Horizontal);
    auto* bottom = new QSplitter(Qt::Horizontal);
    outer->addWidget(top);
    outer->addWidget(bottom);
    // Positions 0 and 1 go to the top row, 2 and 3 to the bottom. value() gives null past the end
    // of a short list. A skipped position leaves no gap: without a window at 0, the one at 1 comes
    // first in its row.
    for (int position = 0; position < 4; ++position) {
        NodeBase* sub = m_subNodes.value(position, nullptr);
        if (sub == nullptr)
            continue;
        if (MdiChild* child = createEmbeddedChild(sub)) {
            // Embedded windows are plain children, not separate MDI windows.
            child->setAttribute(Qt::WA_DeleteOnClose, false);
            (position < 2 ? top : bottom)->addWidget(child);
        }
    }
    for (QSplitter* splitter : {outer, top, bottom}) {
        splitter->setOpaqueResize(false);
        // A row may hold fewer than two windows, and setCollapsible needs an existing index, hence
        // the check against count().
        for (int i = 0; i < 2; ++i) {
            splitter->setStretchFactor(i, 1);
            if (i < splitter->count())
                splitter->setCollapsible(i, false);
        }
    }
    auto* box = new QHBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(held.release());
    setLayout(box);
}

QString MdiChild4::displayName() const
{
    return windowTitle();
}

QList<NodeBase*> MdiChild4::subNodes() const
{
    return m_subNodes;
}

MdiChild* MdiChild4::createEmbeddedChild(NodeBase* node)
{
    switch (node->GetNodeType()) {
    case NodeBase::NT_NodeBase:
        return new MdiChild(node);
    case NodeBase::NT_NodeLayout4:
        return new MdiChild4(node);
    case NodeBase::NT_NodeMatrix:
        return new MdiChildMatrix(node);
    case NodeBase::NT_NodeMatrixRowSet:
    case NodeBase::NT_NodeMatrixColSet:
    case NodeBase::NT_NodeMatrixSubSet:
        return new MdiChildMatrixSubSet(node);
    case NodeBase::NT_NodeMatrixRowSetPlot:
    case NodeBase::NT_NodeMatrixColSetPlot:
    case NodeBase::NT_NodeMatrixSubSetPlot:
        return new MdiChildMatrixPlot(node);
    default:
        return nullptr;
    }
}
