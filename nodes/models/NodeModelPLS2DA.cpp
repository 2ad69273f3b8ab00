#include "models/NodeModelPLS2DA.h"

#include "commands/NodeCommandModelPLS2.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/XYModelSteps.h"
#include "pls2/PLS2DACrossValidation.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYModelSteps<NodeModelPLS2DA, NodeCommandModelPLS2DA>;

// The operation the message panel names "PLS2-DA".
constexpr int kOperation = 0x21800;

NodeBase* make()
{
    return new NodeModelPLS2DA(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPLS2DA}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelPLS2DA}, &make);
} // namespace

NodeModelPLS2DA::NodeModelPLS2DA(const QString& name, NodeBase* parent) : NodeModelXY(name, parent)
{
    m_nNodeType = NT_NodeModelPLS2DA;
}

NodeModelPLS2DA::~NodeModelPLS2DA()
{
    // Windows close while the record is intact; result nodes go before the
    // record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelPLS2DA::Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix* validation,
                                  NodeMatrix* prediction, const QStringList& yNames,
                                  const VLT_VeltraneDLL_Control_Data& control)
{
    auto fit = [&](const arma::mat& data, const arma::mat& y, const NodeCommandModelPLS2DA& command, auto& fitted) {
        const arma::Col<arma::uword> folds =
            arma::conv_to<arma::Col<arma::uword>>::from(XYModelRun::foldIndex(command, data.n_rows));
        return VLT::PLS2::plslda(data, y, XYModelRun::xWeights(command, data.n_cols), fitted, command.getMaxPC(),
                                 command.getCVType(), command.getCVYOrder(), command.getFold(),
                                 command.getStartIndex(), folds, command.getCenterMethod(), command.getScaleMethod(),
                                 0, command.getAlgorithm(), control, &NodeBase::CallBackFun, this);
    };
    // One class column; an unknown name is refused before the node takes any
    // name (the single-response models take it even then).
    if (yNames.size() != 1)
        return -1;
    return Steps::applyResponses(*this, calibration, validation, prediction, yNames, control,
                                 NT_NodeCommandModelPLS2DA, kOperation, tr("Start PLS2-DA Running."), tr("PLS2-DA"),
                                 fit);
}

QStringList NodeModelPLS2DA::classNames() const
{
    QStringList names;
    for (arma::uword i = 0; i < m_model.yUnique.n_elem; ++i)
        names << tr("Class %1").arg(int(m_model.yUnique(i)));
    return names;
}

void NodeModelPLS2DA::setPLSDAModel(VLT::PLS2::PLS2_LDA model)
{
    Steps::replaceRecord(*this, std::move(model));
}

NodeBase* NodeModelPLS2DA::Clone() const
{
    return Steps::clone(*this);
}

void NodeModelPLS2DA::CloneFrom(const NodeBase& other)
{
    // The class names follow from the copied record when the tree is rebuilt.
    Steps::cloneFrom(*this, other);
}

} // namespace Interfaces
} // namespace VLT
