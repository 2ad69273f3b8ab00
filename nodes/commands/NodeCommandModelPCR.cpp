#include "commands/NodeCommandModelPCR.h"

#include "commands/ModelCommandSummary.h"
#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {
const char* const kContext = "VLT::Interfaces::NodeCommandModelPCR";

const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelPCR},
    []() -> NodeBase* { return new NodeCommandModelPCR(nullptr); });
} // namespace

NodeCommandModelPCR::NodeCommandModelPCR(NodeBase* parent) : NodeCommandModelLatent(parent)
{
    setNameAndTag(tr("PCR"));
    m_nNodeType = NT_NodeCommandModelPCR;
    applyParameters(defaultsFrom(NodeDefultValue::Instance()->getModelPCR()));
}

NodeCommandModelPCR::~NodeCommandModelPCR()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandModelPCR::setParm(VLT::PCR1::PCR_Algorithm algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int nFold, int nMaxPC,
                                  int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                                  const arma::Row<double>& xWeights, const arma::Row<double>& yWeights,
                                  VLT::CDataPretreat::CenterMethod centerMethod,
                                  VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    applyParameters(parameters(int(algorithm), int(cvType), int(cvYOrder), nFold, nMaxPC, nStartIndex, cvIndex,
                               xWeights, yWeights, int(centerMethod), int(scaleMethod)));
    return true;
}

const ModelCommandXml::Layout& NodeCommandModelPCR::xmlLayout() const
{
    static const ModelCommandXml::Layout layout{QStringLiteral("NodeCommandModelPCR"),
                                                QStringLiteral("PCR_Algorithm"), true};
    return layout;
}

QString NodeCommandModelPCR::summary() const
{
    return ModelCommandSummary::standard(kContext, ModelCommandSummary::pcrAlgorithmLine(kContext, 1, m_parm.Algorithm),
                                         m_parm);
}

} // namespace Interfaces
} // namespace VLT
