#include "pretreat/NodeCommandPretreatTranspose.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"

#include <armadillo>

#include <exception>

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatTranspose},
                                        []() -> NodeBase* { return new NodeCommandPretreatTranspose(nullptr); });
} // namespace

NodeCommandPretreatTranspose::NodeCommandPretreatTranspose(NodeBase* parent)
    : NodeCommandPretreat(tr("Data Transpose"), parent)
{
    m_nNodeType = NT_NodeCommandPretreatTranspose;
}

NodeCommandPretreatTranspose::~NodeCommandPretreatTranspose()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreatTranspose::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                               const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start applying transposition to Matrix"), tr("End of transposition to Matrix"),
                         tr("Failed in transposition to Matrix"), tr("_Transposed"), tr("Transposed\n")};
    if (!matrix || !matrix->getMat())
        return -2;
    if (!beginRun(matrix, texts, control))
        return -3;

    bool accepted = false;
    try {
        // The labels are copied (they are small and swap places); the data
        // block is transposed once and stored once.
        const QString name = matrix->GetName();
        const QVector<QStringList> rowNames = matrix->getColNames();
        const QVector<QStringList> colNames = matrix->getRowNames();
        const QVector<QString> rowNamesTitles = matrix->getColNamesTitles();
        const QVector<QString> colNamesTitles = matrix->getRowNamesTitles();
        const QStringList rowNamesGUIDs = matrix->getColNamesGUIDs();
        const QStringList colNamesGUIDs = matrix->getRowNamesGUIDs();
        const QStringList rowGUIDs = matrix->getColGUIDs();
        const QStringList colGUIDs = matrix->getRowGUIDs();
        const QVector<QString> yTitles = matrix->getX_Title();
        const QVector<QString> xTitles = matrix->getY_Title();
        const QStringList yColGUIDs = matrix->getXrowGUIDs();
        const QStringList xRowGUIDs = matrix->getYcolGUIDs();
        const arma::Mat<double> y = matrix->getX()->t();
        const arma::Mat<double> x = matrix->getY()->t();
        const arma::Mat<double> data = matrix->getMat()->t();
        accepted = matrix->resetData(name, data, rowNames, colNames, rowNamesTitles, colNamesTitles, rowNamesGUIDs,
                                     colNamesGUIDs, rowGUIDs, colGUIDs, SampleClassTableMap(), y, yTitles,
                                     yColGUIDs, x, xTitles, xRowGUIDs, matrix->GetParent(), true);
    } catch (const std::exception&) {
        accepted = false;
    }
    if (!accepted)
        return failRun(matrix, texts);
    reportEnd(matrix, texts);
    recordRun(matrix, texts);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
