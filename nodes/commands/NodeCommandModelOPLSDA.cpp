#include "commands/NodeCommandModelOPLSDA.h"

#include "commands/ModelCommandSummary.h"
#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {
const char* const kContext = "VLT::Interfaces::NodeCommandModelOPLSDA";

const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelOPLSDA},
    []() -> NodeBase* { return new NodeCommandModelOPLSDA(nullptr); });
} // namespace

NodeCommandModelOPLSDA::NodeCommandModelOPLSDA(NodeBase* parent) : NodeCommandModelLatent(parent)
{
    setNameAndTag(tr("O-PLS-DA"));
    m_nNodeType = NT_NodeCommandModelOPLSDA;
    applyParameters(defaultsFrom(NodeDefultValue::Instance()->getModelOPLSDA()));
}

NodeCommandModelOPLSDA::~NodeCommandModelOPLSDA()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandModelOPLSDA::setParm(VLT::PLS1::PLS_Algorithm algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int nFold, int nMaxPC,
                                     int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                                     const arma::Row<double>& xWeights,
                                     VLT::CDataPretreat::CenterMethod centerMethod,
                                     VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    applyParameters(parameters(int(algorithm), int(cvType), int(cvYOrder), nFold, nMaxPC, nStartIndex, cvIndex,
                               xWeights, {}, int(centerMethod), int(scaleMethod)));
    return true;
}

const ModelCommandXml::Layout& NodeCommandModelOPLSDA::xmlLayout() const
{
    static const ModelCommandXml::Layout layout{QStringLiteral("NodeCommandModelOPLS-DA"),
                                                QStringLiteral("PLS_Algorithm"), false};
    return layout;
}

QString NodeCommandModelOPLSDA::summary() const
{
    return ModelCommandSummary::standard(kContext, ModelCommandSummary::plsAlgorithmLine(kContext, 1, m_parm.Algorithm),
                                         m_parm);
}

} // namespace Interfaces
} // namespace VLT
