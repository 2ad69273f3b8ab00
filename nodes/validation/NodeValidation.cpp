#include "validation/NodeValidation.h"

#include "io/XMLIO.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

NodeCommandValidationX::NodeCommandValidationX(const QString& name, NodeBase* parent) : NodeCommand(name, parent)
{
    m_nNodeType = NT_NodeCommandValidationX;
}

NodeCommandValidationX::~NodeCommandValidationX()
{
    EmitSignal_aboutToBeDeleted();
}

NodeCommandValidationXY::NodeCommandValidationXY(const QString& name, NodeBase* parent) : NodeCommand(name, parent)
{
    m_nNodeType = NT_NodeCommandValidationXY;
}

NodeCommandValidationXY::~NodeCommandValidationXY()
{
    EmitSignal_aboutToBeDeleted();
}

NodeValidation::NodeValidation(const QString& name, NodeBase* parent) : NodeBase(name, parent)
{
    m_nNodeType = NT_NodeValidation;
}

NodeValidation::~NodeValidation()
{
    EmitSignal_aboutToBeDeleted();
}

NodeValidationX::NodeValidationX(const QString& name, NodeBase* parent) : NodeValidation(name, parent)
{
    m_nNodeType = NT_NodeValidationX;
}

NodeValidationX::~NodeValidationX()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeValidationX::Apply2Matrix(NodeMatrix*, NodeCommandValidationX*, const NodeModelX&,
                                  const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

void NodeValidationX::copyValidationMembers(const NodeValidationX& other)
{
    m_yNames = other.m_yNames;
    m_matY.CloneFrom(other.m_matY);
    m_frame = other.m_frame;
    m_yResiduals = other.m_yResiduals;
    m_yStudentizedResiduals = other.m_yStudentizedResiduals;
    m_yPredicted = other.m_yPredicted;
    m_yPredictedError = other.m_yPredictedError;
}

NodeBase* NodeValidationX::Clone() const
{
    NodeBase* copy = NodeValidation::Clone();
    if (auto* validation = qobject_cast<NodeValidationX*>(copy)) {
        validation->m_guidModel = m_guidModel;
        validation->copyValidationMembers(*this);
    }
    return copy;
}

void NodeValidationX::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeValidationX*>(&other);
    if (!source || source == this)
        return;
    NodeValidation::CloneFrom(other);
    if (NodeBase* parent = GetParent())
        m_guidModel = parent->GetGUID();
    copyValidationMembers(*source);
}

void NodeValidationX::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeValidation::Save2XML_Content(doc, element);
    element.setAttribute(QStringLiteral("GUID_Model"), m_guidModel);
    XMLIO::Save2XML_QStringList(doc, element, m_yNames, QStringLiteral("vYnames"));
    QDomElement matY = doc.createElement(QStringLiteral("MatY"));
    element.appendChild(matY);
    m_matY.Save2XML(doc, matY);
    m_frame.saveTables(doc, element);
}

void NodeValidationX::ReadFromXML_Content(QDomElement& element)
{
    NodeValidation::ReadFromXML_Content(element);
    m_guidModel = element.attribute(QStringLiteral("GUID_Model"), QString());
    m_yNames.clear();
    XMLIO::ReadXML_QStringList(element, m_yNames, QStringLiteral("vYnames"));
    QDomElement matY = element.firstChildElement(QStringLiteral("MatY"));
    if (!matY.isNull())
        m_matY.ReadFromXML(matY);
    m_frame = ModelCalibrationFrame();
    m_frame.readTables(element);
}

void NodeValidationX::Save3XML_Content(QXmlStreamWriter& writer)
{
    // The attribute must precede the label elements.
    Save3XML_Attributes(writer);
    writer.writeAttribute(QStringLiteral("GUID_Model"), m_guidModel);
    Save3XML_Labels(writer);
    XMLIO::Save3XML_QStringList(writer, m_yNames, QStringLiteral("vYnames"));
    writer.writeStartElement(QStringLiteral("MatY"));
    m_matY.Save3XML(writer);
    writer.writeEndElement();
    m_frame.save(writer);
}

NodeValidationXY::NodeValidationXY(const QString& name, NodeBase* parent) : NodeValidation(name, parent)
{
    m_nNodeType = NT_NodeValidationXY;
}

NodeValidationXY::~NodeValidationXY()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeValidationXY::Apply2Matrix(NodeMatrix*, QStringList, NodeCommandValidationXY*, const NodeModelXY&,
                                   const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

} // namespace Interfaces
} // namespace VLT
