/*
 * Runs one calculation on a matrix node, from the checks through the messages to the stored
 * result. Derived commands arrive here through runElementwise, bringing the function's word and a
 * callback.
 */
#include "pretreat/NodeCommandPretreatCalculate.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatCalculate},
                                        []() -> NodeBase* { return new NodeCommandPretreatCalculate(nullptr); });
} // namespace

NodeCommandPretreatCalculate::NodeCommandPretreatCalculate(NodeBase* parent)
    : NodeCommandPretreat(tr("Calculation"), parent)
{
    m_nNodeType = NT_NodeCommandPretreatCalculate;
}

NodeCommandPretreatCalculate::~NodeCommandPretreatCalculate()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreatCalculate::runCalculation(NodeMatrix* matrix, const QString& word, const Compute& compute,
                                                 const QString& history,
                                                 const VLT_VeltraneDLL_Control_Data& control)
{
    // The word "Abs" gives "Start Abs to Matrix" and the suffix "_Abs".
    RunTexts texts{tr("Start %1 to Matrix").arg(word), tr("End of %1 to Matrix").arg(word),
                   tr("Failed in %1 to Matrix").arg(word), QStringLiteral("_") + word, history};
    texts.historyLine = !history.isEmpty();
    // Checked before beginRun, which therefore gets a matrix with data attached.
    if (!matrix || !matrix->getMat())
        return -2;
    if (!beginRun(matrix, texts, control))
        return -3;
    const arma::Mat<double>& x = *matrix->getMat();
    // The run has begun by now, so an empty matrix ends through failRun.
    if (x.is_empty())
        return failRun(matrix, texts);
    // A separate result keeps the node's data intact while x, a reference to them, is being read.
    arma::Mat<double> out;
    compute(x, out);
    // The data are stored before the end message is sent.
    matrix->setMat(out);
    reportEnd(matrix, texts);
    recordRun(matrix, texts);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
