/*
 * Registers the multi-response PLS node and runs its fit, with the shared work left to
 * XYModelSteps. Apply2Matrix goes through applyResponses, which takes the list of Y names and an
 * operation code, and supplies a lambda that calls PLS2::pls with the settings of the command. The
 * record that results is shown, saved and read back by the other methods of the class.
 */
#include "models/NodeModelPLS2.h"

#include "commands/NodeCommandModelPLS2.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/XYModelSteps.h"
#include "pls2/PLS2CrossValidation.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYModelSteps<NodeModelPLS2, NodeCommandModelPLS2>;

// The operation the message panel names "PLS2".
constexpr int kOperation = 0x21a00;

// The parent defaults to null, so whoever asks the factory for a node has to place it in the tree
// or delete it.
NodeBase* make()
{
    return new NodeModelPLS2(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPLS2}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelPLS2}, &make);
} // namespace

NodeModelPLS2::NodeModelPLS2(const QString& name, NodeBase* parent) : NodeModelXY(name, parent)
{
    m_nNodeType = NT_NodeModelPLS2;
}

NodeModelPLS2::~NodeModelPLS2()
{
    // Windows close while the record is intact; result nodes go before the
    // record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelPLS2::Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix* validation,
                                NodeMatrix* prediction, const QStringList& yNames,
                                const VLT_VeltraneDLL_Control_Data& control)
{
    auto fit = [&](const arma::mat& data, const arma::mat& y, const NodeCommandModelPLS2& command, auto& fitted) {
        // PLS2::pls is given the fold index as unsigned words, so it is converted first; the named
        // local keeps the converted column alive for the whole fit.
        const arma::Col<arma::uword> folds =
            arma::conv_to<arma::Col<arma::uword>>::from(XYModelRun::foldIndex(command, data.n_rows));
        return VLT::PLS2::pls(data, y, XYModelRun::xWeights(command, data.n_cols),
                              XYModelRun::yWeights(command, y.n_cols), fitted, command.getMaxPC(),
                              command.getCVType(), command.getCVYOrder(), command.getFold(), command.getStartIndex(),
                              folds, command.getCenterMethod(), command.getScaleMethod(), command.getAlgorithm(),
                              control, &NodeBase::CallBackFun, this);
    };
    // kOperation has the same value as the constant that AddResultNodes reports the end of the run
    // with; change the two together.
    return Steps::applyResponses(*this, calibration, validation, prediction, yNames, control,
                                 NT_NodeCommandModelPLS2, kOperation, tr("Start PLS2 Running."), tr("PLS2"), fit);
}

// Taken by value and moved on: a caller that moves its record in avoids copying the matrices.
void NodeModelPLS2::setPLSModel(VLT::PLS2::PLS2_Model model)
{
    Steps::replaceRecord(*this, std::move(model));
}

NodeBase* NodeModelPLS2::Clone() const
{
    return Steps::clone(*this);
}

void NodeModelPLS2::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other);
}

} // namespace Interfaces
} // namespace VLT
