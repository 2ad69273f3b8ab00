#include "commands/NodeCommandModelLatent.h"

namespace VLT {
namespace Interfaces {

NodeCommandModelLatent::NodeCommandModelLatent(NodeBase* parent) : NodeCommandModelXY(parent)
{
}

NodeCommandModelLatent::~NodeCommandModelLatent()
{
    EmitSignal_aboutToBeDeleted();
}

ModelCommandParameters NodeCommandModelLatent::parameters(int algorithm, int cvType, int cvYOrder, int nFold,
                                                          int nMaxPC, int nStartIndex,
                                                          const arma::Col<unsigned int>& cvIndex,
                                                          const arma::Row<double>& xWeights,
                                                          const arma::Row<double>& yWeights, int centerMethod,
                                                          int scaleMethod)
{
    ModelCommandParameters p;
    p.Algorithm = algorithm;
    p.CV_Type = cvType;
    p.CV_Y_Order = cvYOrder;
    p.nFold = nFold;
    p.nMaxPC = nMaxPC;
    p.nStartIndex = nStartIndex;
    p.cvIndex = cvIndex;
    p.xWeights = xWeights;
    p.yWeights = yWeights;
    p.CenterMethod = centerMethod;
    p.ScaleMethod = scaleMethod;
    return p;
}

void NodeCommandModelLatent::applyParameters(const ModelCommandParameters& p)
{
    m_parm = p;
    m_parm.nMaxPC = ModelCommandParameters::correctedMaxPC(p.nMaxPC);
    SetDescription(summary());
}

NodeBase* NodeCommandModelLatent::Clone() const
{
    NodeBase* copy = NodeCommandModelXY::Clone();
    if (auto* command = qobject_cast<NodeCommandModelLatent*>(copy))
        command->applyParameters(m_parm);
    return copy;
}

void NodeCommandModelLatent::CloneFrom(const NodeBase& other)
{
    NodeCommandModelXY::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandModelLatent*>(&other))
        applyParameters(command->m_parm);
}

void NodeCommandModelLatent::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandModelXY::Save2XML_Content(doc, element);
    ModelCommandXml::save(doc, element, xmlLayout(), m_parm);
}

void NodeCommandModelLatent::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandModelXY::ReadFromXML_Content(element);
    ModelCommandXml::read(element, xmlLayout(), m_parm);
}

void NodeCommandModelLatent::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandModelXY::Save3XML_Content(writer);
    ModelCommandXml::save(writer, xmlLayout(), m_parm);
}

} // namespace Interfaces
} // namespace VLT
