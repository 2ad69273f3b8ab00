/*
 * Builds SVC command nodes and registers their creation with the node factory. The constructor
 * leaves a node holding the built-in classification record, and createDefaultNode then replaces
 * that with the parameters of the default command held by NodeDefultValue. setParm takes the same
 * path into applyParameters, so the values and the summary change together.
 */
#include "commands/NodeCommandModelSVC.h"

#include "prefs/NodeDefultValue.h"
#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelSVC},
    []() -> NodeBase* { return NodeCommandModelSVC::createDefaultNode(nullptr); });
} // namespace

NodeCommandModelSVC::NodeCommandModelSVC(NodeBase* parent)
    : NodeCommandModelSvm(parent, SvmCommandParameters::Kind::Classification, "VLT::Interfaces::NodeCommandModelSVC",
                          QStringLiteral("NodeCommandModelSVC"))
{
    setNameAndTag(tr("SVC"));
    m_nNodeType = NT_NodeCommandModelSVC;
}

NodeCommandModelSVC::~NodeCommandModelSVC()
{
    EmitSignal_aboutToBeDeleted();
}

NodeCommandModelSVC* NodeCommandModelSVC::createDefaultNode(NodeBase* parent)
{
    // qobject_cast gives null both for a missing default and for one of another class, so the
    // factory's creator can return null too.
    const auto* model = qobject_cast<const NodeCommandModelSVC*>(NodeDefultValue::Instance()->getModelSVC());
    if (!model)
        return nullptr;
    auto* node = new NodeCommandModelSVC(parent);
    node->applyParameters(model->m_parm);
    return node;
}

bool NodeCommandModelSVC::setParm(const svm_parameter& parameter, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder,
                                  int nFold, int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                                  const arma::Row<double>& xWeights,
                                  VLT::CDataPretreat::CenterMethod centerMethod,
                                  VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    // The empty braces are the response weights, which only regression has.
    applyParameters(parameters(parameter, int(cvType), int(cvYOrder), nFold, nStartIndex, cvIndex, xWeights,
                               {}, int(centerMethod), int(scaleMethod)));
    return true;
}

} // namespace Interfaces
} // namespace VLT
