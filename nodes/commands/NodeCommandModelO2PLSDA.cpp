#include "commands/NodeCommandModelO2PLSDA.h"

#include "commands/ModelCommandSummary.h"
#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const char* const kContext = "VLT::Interfaces::NodeCommandModelO2PLSDA";

const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelO2PLSDA},
    []() -> NodeBase* { return new NodeCommandModelO2PLSDA(nullptr); });
} // namespace

NodeCommandModelO2PLSDA::NodeCommandModelO2PLSDA(NodeBase* parent) : NodeCommandModelLatent(parent)
{
    setNameAndTag(tr("O2-PLS-DA"));
    m_nNodeType = NT_NodeCommandModelO2PLSDA;
    // Fixed starting values: this method has no default record.
    applyParameters(parameters(1, 3, 10, 10, 7, 1, {}, {}, {}, 0, -1));
}

NodeCommandModelO2PLSDA::~NodeCommandModelO2PLSDA()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandModelO2PLSDA::setParm(VLT::PLS1::PLS_Algorithm algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int nFold, int nMaxPC,
                                      int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                                      const arma::Row<double>& xWeights,
                                      VLT::CDataPretreat::CenterMethod centerMethod,
                                      VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    applyParameters(parameters(int(algorithm), int(cvType), int(cvYOrder), nFold, nMaxPC, nStartIndex, cvIndex,
                               xWeights, {}, int(centerMethod), int(scaleMethod)));
    return true;
}

const ModelCommandXml::Layout& NodeCommandModelO2PLSDA::xmlLayout() const
{
    static const ModelCommandXml::Layout layout{QStringLiteral("NodeCommandModelO2PLS-DA"),
                                                QStringLiteral("PLS_Algorithm"), false};
    return layout;
}

QString NodeCommandModelO2PLSDA::summary() const
{
    return ModelCommandSummary::o2pls(kContext, ModelCommandSummary::plsAlgorithmLine(kContext, 1, m_parm.Algorithm),
                                         m_parm);
}

} // namespace Interfaces
} // namespace VLT
