#include "commands/NodeCommandModelPLS2.h"

#include "commands/ModelCommandSummary.h"
#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const char* const kContextPLS2 = "VLT::Interfaces::NodeCommandModelPLS2";
const char* const kContextPLS2DA = "VLT::Interfaces::NodeCommandModelPLS2DA";

const NodeFactoryRegistrar registrationPLS2(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelPLS2},
                                            []() -> NodeBase* { return new NodeCommandModelPLS2(nullptr); });
const NodeFactoryRegistrar registrationPLS2DA(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelPLS2DA},
                                              []() -> NodeBase* { return new NodeCommandModelPLS2DA(nullptr); });
} // namespace

NodeCommandModelPLS2::NodeCommandModelPLS2(NodeBase* parent) : NodeCommandModelLatent(parent)
{
    setNameAndTag(tr("PLS2"));
    m_nNodeType = NT_NodeCommandModelPLS2;
    // Fixed starting values: these commands read no default record.
    applyParameters(parameters(1, 3, 10, 8, 20, 1, {}, {}, {}, 0, -1));
}

NodeCommandModelPLS2::~NodeCommandModelPLS2()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandModelPLS2::setParm(VLT::PLS2::PLS_Algorithm algorithm, VLT::CV_Type cvType,
                                   VLT::CV_Y_Order cvYOrder, int nFold, int nMaxPC, int nStartIndex,
                                   const arma::Col<unsigned int>& cvIndex, const arma::Row<double>& xWeights,
                                   const arma::Row<double>& yWeights, VLT::CDataPretreat::CenterMethod centerMethod,
                                   VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    applyParameters(parameters(int(algorithm), int(cvType), int(cvYOrder), nFold, nMaxPC, nStartIndex, cvIndex,
                               xWeights, yWeights, int(centerMethod), int(scaleMethod)));
    return true;
}

const ModelCommandXml::Layout& NodeCommandModelPLS2::xmlLayout() const
{
    static const ModelCommandXml::Layout layout{QStringLiteral("NodeCommandModelPLS2"),
                                                QStringLiteral("PLS_Algorithm"), true};
    return layout;
}

QString NodeCommandModelPLS2::summary() const
{
    return ModelCommandSummary::standard(
        kContextPLS2, ModelCommandSummary::plsAlgorithmLine(kContextPLS2, 1, m_parm.Algorithm), m_parm);
}

NodeCommandModelPLS2DA::NodeCommandModelPLS2DA(NodeBase* parent) : NodeCommandModelLatent(parent)
{
    setNameAndTag(tr("PLS2-DA"));
    m_nNodeType = NT_NodeCommandModelPLS2DA;
    applyParameters(parameters(1, 3, 10, 8, 20, 1, {}, {}, {}, 0, -1));
}

NodeCommandModelPLS2DA::~NodeCommandModelPLS2DA()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandModelPLS2DA::setParm(VLT::PLS2::PLS_Algorithm algorithm, VLT::CV_Type cvType,
                                     VLT::CV_Y_Order cvYOrder, int nFold, int nMaxPC, int nStartIndex,
                                     const arma::Col<unsigned int>& cvIndex, const arma::Row<double>& xWeights,
                                     VLT::CDataPretreat::CenterMethod centerMethod,
                                     VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    applyParameters(parameters(int(algorithm), int(cvType), int(cvYOrder), nFold, nMaxPC, nStartIndex, cvIndex,
                               xWeights, {}, int(centerMethod), int(scaleMethod)));
    return true;
}

const ModelCommandXml::Layout& NodeCommandModelPLS2DA::xmlLayout() const
{
    static const ModelCommandXml::Layout layout{QStringLiteral("NodeCommandModelPLS2-DA"),
                                                QStringLiteral("PLS_Algorithm"), false};
    return layout;
}

QString NodeCommandModelPLS2DA::summary() const
{
    return ModelCommandSummary::standard(
        kContextPLS2DA, ModelCommandSummary::plsAlgorithmLine(kContextPLS2DA, 1, m_parm.Algorithm), m_parm);
}

} // namespace Interfaces
} // namespace VLT
