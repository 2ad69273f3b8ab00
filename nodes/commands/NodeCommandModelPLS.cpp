#include "commands/NodeCommandModelPLS.h"

#include "commands/ModelCommandSummary.h"
#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {
const char* const kContext = "VLT::Interfaces::NodeCommandModelPLS";

const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelPLS},
    []() -> NodeBase* { return new NodeCommandModelPLS(nullptr); });
} // namespace

NodeCommandModelPLS::NodeCommandModelPLS(NodeBase* parent) : NodeCommandModelLatent(parent)
{
    setNameAndTag(tr("PLS"));
    m_nNodeType = NT_NodeCommandModelPLS;
    applyParameters(defaultsFrom(NodeDefultValue::Instance()->getModelPLS()));
}

NodeCommandModelPLS::~NodeCommandModelPLS()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandModelPLS::setParm(VLT::PLS1::PLS_Algorithm algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int nFold, int nMaxPC,
                                  int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                                  const arma::Row<double>& xWeights, const arma::Row<double>& yWeights,
                                  VLT::CDataPretreat::CenterMethod centerMethod,
                                  VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    applyParameters(parameters(int(algorithm), int(cvType), int(cvYOrder), nFold, nMaxPC, nStartIndex, cvIndex,
                               xWeights, yWeights, int(centerMethod), int(scaleMethod)));
    return true;
}

const ModelCommandXml::Layout& NodeCommandModelPLS::xmlLayout() const
{
    static const ModelCommandXml::Layout layout{QStringLiteral("NodeCommandModelPLS"),
                                                QStringLiteral("PLS_Algorithm"), true};
    return layout;
}

QString NodeCommandModelPLS::summary() const
{
    return ModelCommandSummary::standard(kContext, ModelCommandSummary::plsAlgorithmLine(kContext, 1, m_parm.Algorithm),
                                         m_parm);
}

} // namespace Interfaces
} // namespace VLT
