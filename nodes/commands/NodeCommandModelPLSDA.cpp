#include "commands/NodeCommandModelPLSDA.h"

#include "commands/ModelCommandSummary.h"
#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {
const char* const kContext = "VLT::Interfaces::NodeCommandModelPLSDA";

const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelPLSDA},
    []() -> NodeBase* { return new NodeCommandModelPLSDA(nullptr); });
} // namespace

NodeCommandModelPLSDA::NodeCommandModelPLSDA(NodeBase* parent) : NodeCommandModelLatent(parent)
{
    setNameAndTag(tr("PLS-DA"));
    m_nNodeType = NT_NodeCommandModelPLSDA;
    applyParameters(defaultsFrom(NodeDefultValue::Instance()->getModelPLSDA()));
}

NodeCommandModelPLSDA::~NodeCommandModelPLSDA()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandModelPLSDA::setParm(VLT::PLS1::PLS_Algorithm algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int nFold, int nMaxPC,
                                    int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                                    const arma::Row<double>& xWeights,
                                    VLT::CDataPretreat::CenterMethod centerMethod,
                                    VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    applyParameters(parameters(int(algorithm), int(cvType), int(cvYOrder), nFold, nMaxPC, nStartIndex, cvIndex,
                               xWeights, {}, int(centerMethod), int(scaleMethod)));
    return true;
}

const ModelCommandXml::Layout& NodeCommandModelPLSDA::xmlLayout() const
{
    static const ModelCommandXml::Layout layout{QStringLiteral("NodeCommandModelPLS-DA"),
                                                QStringLiteral("PLS_Algorithm"), false};
    return layout;
}

QString NodeCommandModelPLSDA::summary() const
{
    return ModelCommandSummary::standard(kContext, ModelCommandSummary::plsAlgorithmLine(kContext, 1, m_parm.Algorithm),
                                         m_parm);
}

} // namespace Interfaces
} // namespace VLT
