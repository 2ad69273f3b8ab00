#include "varsel/NodeCommandVarSel.h"

#include "matrix/NodeMatrix.h"

namespace VLT {
namespace Interfaces {

NodeCommandVarSel::NodeCommandVarSel(const QString& name, NodeBase* parent) : NodeCommand(name, parent)
{
    m_nNodeType = NT_NodeCommandVarSel;
}

NodeCommandVarSel::~NodeCommandVarSel()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandVarSel::Apply2Matrix(NodeMatrix* matrix, QStringList, bool newData,
                                    const VLT_VeltraneDLL_Control_Data&)
{
    if (matrix && !newData)
        recordVariableFrame(*matrix);
    return -1;
}

void NodeCommandVarSel::recordVariableFrame(const NodeMatrix& matrix)
{
    m_xTitles = matrix.getX_Title();
    m_rowGUIDs = matrix.getRowGUIDs();
    m_colGUIDs = matrix.getColGUIDs();
    m_colNames = matrix.getColNames();
    m_colNamesTitles = matrix.getColNamesTitles();
    m_colNamesGUIDs = matrix.getColNamesGUIDs();
}

NodeCommandVarSelXY::NodeCommandVarSelXY(const QString& name, NodeBase* parent) : NodeCommandVarSel(name, parent)
{
    m_nNodeType = NT_NodeCommandVarSelXY;
}

NodeCommandVarSelXY::~NodeCommandVarSelXY()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
