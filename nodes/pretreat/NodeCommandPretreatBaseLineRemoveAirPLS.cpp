/*
 * Removes a baseline from a matrix node by estimating it with airPLS and subtracting it from the
 * data. Six parameters steer the estimate; setParm brings them into range and rewrites the
 * description, and the constructor, Clone and CloneFrom all go through it. One field list serves
 * the XML reader and both writers, so the names agree in each direction. Apply2Matrix gives
 * runFrame the message texts and a callback that does the arithmetic.
 */
#include "pretreat/NodeCommandPretreatBaseLineRemove.h"

#include "core/NodeFactrory.h"
#include "pretreat/Baseline.h"
#include "prefs/NodeDefultValue.h"

#include <armadillo>

#include <algorithm>

namespace VLT {
namespace Interfaces {

namespace {
// Shared by the reader and both writers; changing it would break the match with documents already
// saved.
const QString kElement = QStringLiteral("PretreatBaseLineRemoveAirPLS");

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node,
                                        {NodeBase::NT_NodeCommandPretreatBaseLineRemoveAirPLS}, []() -> NodeBase* {
                                            return new NodeCommandPretreatBaseLineRemoveAirPLS(nullptr);
                                        });
} // namespace

NodeCommandPretreatBaseLineRemoveAirPLS::NodeCommandPretreatBaseLineRemoveAirPLS(NodeBase* parent)
    : NodeCommandPretreatBaseLineRemove(parent)
{
    setNameAndTag(tr("airPLS"));
    m_nNodeType = NT_NodeCommandPretreatBaseLineRemoveAirPLS;
    const auto& defaults = NodeDefultValue::Instance()->getAirPLS();
    // Going through setParm gives a new node values in range and a filled description.
    setParm(defaults.getLambdalDefaultPara(), defaults.getWEPDefaultPara(), defaults.getdPDefaultPara(),
            defaults.getDiffOrderDefaultPara(), defaults.getNoiseLeveDefaultPara(), defaults.getMaxIterDefaultPara());
}

NodeCommandPretreatBaseLineRemoveAirPLS::~NodeCommandPretreatBaseLineRemoveAirPLS()
{
    EmitSignal_aboutToBeDeleted();
}

// Values out of range are replaced, not rejected, so the result is true for any input; the getters
// tell what was kept.
bool NodeCommandPretreatBaseLineRemoveAirPLS::setParm(double lambda, double wep, double p, int diffOrder,
                                                      double noiseLevel, int maxIter)
{
    // NaN fails the comparison as well and becomes 1.
    m_dLambdal = lambda > 0.0 ? lambda : 1.0;
    // A WEP of 0.7 becomes 0.49, 0.2 stays, and 0 or less becomes 0.01.
    m_dWEP = wep > 0.0 ? std::min(wep, 0.49) : 0.01;
    // A P of 1.5 becomes 1, and -0.2 becomes 0.05.
    m_dP = p > 0.0 ? std::min(p, 1.0) : 0.05;
    m_nDiffOrder = std::max(diffOrder, 1);
    m_dNoiseLeve = noiseLevel > 0.0 ? noiseLevel : 0.0;
    m_nMaxIter = std::max(maxIter, 1);
    // Built from the members, not the arguments, so the text shows the corrected values.
    SetDescription(tr("1  Lambda = %1\n2  WEP = %2\n3  P = %3\n4  DiffOrder = %4\n5  NoiseLever = %5\n6  MaxIter = %6")
                       .arg(m_dLambdal)
                       .arg(m_dWEP)
                       .arg(m_dP)
                       .arg(m_nDiffOrder)
                       .arg(m_dNoiseLeve)
                       .arg(m_nMaxIter));
    return true;
}

NodeCommandPretreatBaseLineRemoveAirPLS::ParmFields NodeCommandPretreatBaseLineRemoveAirPLS::fields()
{
    // These names go into the saved XML, so renaming one cuts the link to stored values. The list
    // also serves reading, so its entries have to lead back to the members.
    return {{"dLambdal", m_dLambdal},     {"dWEP", m_dWEP},        {"dP", m_dP}, {"nDiffOrder", m_nDiffOrder},
            {"dNoiseLeve", m_dNoiseLeve}, {"nMaxIter", m_nMaxIter}};
}

NodeBase* NodeCommandPretreatBaseLineRemoveAirPLS::Clone() const
{
    NodeBase* copy = NodeCommandPretreatBaseLineRemove::Clone();
    // The base returns a plain NodeBase pointer; a copy that is null or of another type is passed
    // on unchanged.
    if (auto* command = qobject_cast<NodeCommandPretreatBaseLineRemoveAirPLS*>(copy))
        command->setParm(m_dLambdal, m_dWEP, m_dP, m_nDiffOrder, m_dNoiseLeve, m_nMaxIter);
    return copy;
}

void NodeCommandPretreatBaseLineRemoveAirPLS::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreatBaseLineRemove::CloneFrom(other);
    // A source of another type has no such parameters, so this node keeps its own.
    if (const auto* command = qobject_cast<const NodeCommandPretreatBaseLineRemoveAirPLS*>(&other))
        setParm(command->m_dLambdal, command->m_dWEP, command->m_dP, command->m_nDiffOrder, command->m_dNoiseLeve,
                command->m_nMaxIter);
}

void NodeCommandPretreatBaseLineRemoveAirPLS::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreatBaseLineRemove::ReadFromXML_Content(element);
    readParms(element, kElement, fields());
}

void NodeCommandPretreatBaseLineRemoveAirPLS::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreatBaseLineRemove::Save2XML_Content(doc, element);
    saveParms(doc, element, kElement, fields());
}

void NodeCommandPretreatBaseLineRemoveAirPLS::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreatBaseLineRemove::Save3XML_Content(writer);
    saveParms3(writer, kElement, fields());
}

int NodeCommandPretreatBaseLineRemoveAirPLS::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                          const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start BaseLineRemove(airPLS) to Matrix"), tr("End of BaseLineRemove(airPLS) to Matrix"),
                         tr("Failed in Baseline Removal(airPLS) to Matrix"), tr("_BaseLineRemove(airPLS)"),
                         tr("BaseLineRemoveAirPLS\n")};
    return runFrame(
        matrix, texts,
        [this](const arma::Mat<double>& x, arma::Mat<double>& out) {
            // The callback reads the six members through this when it runs, and keeps the estimate
            // apart from the input for the subtraction below.
            arma::Mat<double> baseline;
            const int code = int(VLT::CDataPretreat::BaseLine_airPls(x, baseline, m_dLambdal, m_dWEP, m_dP,
                                                                     m_nDiffOrder, m_dNoiseLeve, m_nMaxIter, 1));
            // A failed estimate leaves out untouched and hands its code to runFrame.
            if (code != 0)
                return code;
            // Works element by element and needs equal sizes: a value of 5 over a baseline of 2
            // becomes 3.
            out = x - baseline;
            return 0;
        },
        control);
}

} // namespace Interfaces
} // namespace VLT
