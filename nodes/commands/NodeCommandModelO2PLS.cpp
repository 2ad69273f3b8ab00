#include "commands/NodeCommandModelO2PLS.h"

#include "commands/ModelCommandSummary.h"
#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const char* const kContext = "VLT::Interfaces::NodeCommandModelO2PLS";

const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelO2PLS},
    []() -> NodeBase* { return new NodeCommandModelO2PLS(nullptr); });
} // namespace

NodeCommandModelO2PLS::NodeCommandModelO2PLS(NodeBase* parent) : NodeCommandModelLatent(parent)
{
    setNameAndTag(tr("O2-PLS"));
    m_nNodeType = NT_NodeCommandModelO2PLS;
    // Fixed starting values: this method has no default record.
    applyParameters(parameters(1, 3, 10, 10, 7, 1, {}, {}, {}, 0, -1));
}

NodeCommandModelO2PLS::~NodeCommandModelO2PLS()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandModelO2PLS::setParm(VLT::PLS1::PLS_Algorithm algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int nFold, int nMaxPC,
                                    int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                                    const arma::Row<double>& xWeights, const arma::Row<double>& yWeights,
                                    VLT::CDataPretreat::CenterMethod centerMethod,
                                    VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    applyParameters(parameters(int(algorithm), int(cvType), int(cvYOrder), nFold, nMaxPC, nStartIndex, cvIndex,
                               xWeights, yWeights, int(centerMethod), int(scaleMethod)));
    return true;
}

const ModelCommandXml::Layout& NodeCommandModelO2PLS::xmlLayout() const
{
    static const ModelCommandXml::Layout layout{QStringLiteral("NodeCommandModelO2PLS"),
                                                QStringLiteral("PLS_Algorithm"), true};
    return layout;
}

QString NodeCommandModelO2PLS::summary() const
{
    return ModelCommandSummary::o2pls(kContext, ModelCommandSummary::plsAlgorithmLine(kContext, 1, m_parm.Algorithm),
                                         m_parm);
}

} // namespace Interfaces
} // namespace VLT
