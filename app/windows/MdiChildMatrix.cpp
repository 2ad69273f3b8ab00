/*
 * Shows a data matrix in one table view fed by three models, for the centre, the fixed columns and
 * the fixed rows. All three must point to the same matrix, so the constructor and updata_model set
 * it on each of them. The matrix's updataModel signal leads to updata_model.
 */
#include "MdiChildMatrix.h"

#include "NodeWindows.h"
#include "tables/FreezeTabeView.h"
#include "tables/MatrixTableModels.h"

#include "matrix/NodeMatrix.h"

#include <QHBoxLayout>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;

namespace {
// Runs at static initialisation, so no other code here has to call it. The maker ignores the
// ribbon page it is given.
const NodeWindowRegistrar registerMatrixWindow({NodeBase::NT_NodeMatrix, NodeBase::NT_NodeMatrixDataRef},
                                               [](NodeBase* node, Qtitan::RibbonPage*) {
                                                   return new MdiChildMatrix(node);
                                               });
}

MdiChildMatrix::MdiChildMatrix(NodeBase* node)
    : MdiChild(node)
{
    if (node == nullptr
        || (node->GetNodeType() != NodeBase::NT_NodeMatrix && node->GetNodeType() != NodeBase::NT_NodeMatrixDataRef))
        return;
    auto* matrix = qobject_cast<NodeMatrix*>(node);
    if (matrix == nullptr)
        return;
    m_centreModel = new MatrixFixedCTableViewModel(this);
    m_fixColModel = new MatrixFixedVTableViewModel(this);
    m_fixRowModel = new MatrixFixedHTableViewModel(this);
    m_centreModel->setNodeMatrix(matrix);
    m_fixColModel->setNodeMatrix(matrix);
    m_fixRowModel->setNodeMatrix(matrix);
    m_table = new FreezeTabeView(m_centreModel, m_fixColModel, m_fixRowModel, nullptr);
    auto* box = new QHBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_table);
    setLayout(box);
    connect(matrix, &NodeMatrix::updataModel, this, &MdiChildMatrix::updata_model);
}

void MdiChildMatrix::updata_model(NodeMatrix* node)
{
    // The constructor sets m_table after the three models, so a non-null table means that they
    // exist too.
    if (m_table == nullptr)
        return;
    m_fixRowModel->setNodeMatrix(node);
    m_fixColModel->setNodeMatrix(node);
    m_centreModel->setNodeMatrix(node);
}
