/*
 * Supplies the regression node: its factory creator, its construction and the two ways its
 * parameters are replaced. Copying the default and taking explicit values both end in
 * applyParameters, which keeps the stored set and the summary in step.
 */
#include "commands/NodeCommandModelSVR.h"

#include "prefs/NodeDefultValue.h"
#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
// The creator passes a null parent, so whoever asks for the node has to place it in a tree or
// delete it.
const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelSVR},
    []() -> NodeBase* { return NodeCommandModelSVR::createDefaultNode(nullptr); });
} // namespace

NodeCommandModelSVR::NodeCommandModelSVR(NodeBase* parent)
    : NodeCommandModelSvm(parent, SvmCommandParameters::Kind::Regression, "VLT::Interfaces::NodeCommandModelSVR",
                          QStringLiteral("NodeCommandModelSVR"))
{
    setNameAndTag(tr("SVR"));
    m_nNodeType = NT_NodeCommandModelSVR;
}

NodeCommandModelSVR::~NodeCommandModelSVR()
{
    EmitSignal_aboutToBeDeleted();
}

NodeCommandModelSVR* NodeCommandModelSVR::createDefaultNode(NodeBase* parent)
{
    const auto* model = qobject_cast<const NodeCommandModelSVR*>(NodeDefultValue::Instance()->getModelSVR());
    if (!model)
        return nullptr;
    auto* node = new NodeCommandModelSVR(parent);
    node->applyParameters(model->m_parm);
    return node;
}

bool NodeCommandModelSVR::setParm(const svm_parameter& parameter, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder,
                                  int nFold, int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                                  const arma::Row<double>& xWeights,
                                  const arma::Row<double>& yWeights,
                                  VLT::CDataPretreat::CenterMethod centerMethod,
                                  VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    // The casts store the enums as plain ints, as the project file does; the getters cast them
    // back. Nothing is checked, so the result is true for any input.
    applyParameters(parameters(parameter, int(cvType), int(cvYOrder), nFold, nStartIndex, cvIndex, xWeights,
                               yWeights, int(centerMethod), int(scaleMethod)));
    return true;
}

} // namespace Interfaces
} // namespace VLT
