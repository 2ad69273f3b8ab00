#include "matrix/NodeMatrixColSet.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSetSelection.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeMatrixColSet}, []() -> NodeBase* {
        return new NodeMatrixColSet(NodeFactrory::tr("ColSet"), nullptr, QStringList(), nullptr);
    });
}

NodeMatrixColSet::NodeMatrixColSet(const QString& name, NodeMatrix* matrix, const QVector<int>& cols,
                                   NodeBase* parent)
    : NodeMatrixSubSet(name, parent)
{
    m_nNodeType = NT_NodeMatrixColSet;
    if (matrix)
        initData(name, matrix, SetSelection::allRows(*matrix), cols, parent);
    resetDescription(true);
}

NodeMatrixColSet::NodeMatrixColSet(const QString& name, NodeMatrix* matrix, const QStringList& colGUIDs,
                                   NodeBase* parent)
    : NodeMatrixSubSet(name, parent)
{
    m_nNodeType = NT_NodeMatrixColSet;
    if (matrix)
        initData(name, matrix, matrix->getRowGUIDs(), colGUIDs, parent);
    resetDescription(true);
}

NodeMatrixColSet::~NodeMatrixColSet()
{
    EmitSignal_aboutToBeDeleted();
}

void NodeMatrixColSet::resetDescription(bool withRanges)
{
    if (!fillInfoCounts())
        return;
    info.kind = tr("ColSet");
    info.rowRange = tr("Total Row");
    if (withRanges)
        info.colRange = getColRang();
    SetDescription(info.value());
    emit signal_descriptionChanged(this);
}

} // namespace Interfaces
} // namespace VLT
