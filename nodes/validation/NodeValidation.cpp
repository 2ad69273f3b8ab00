/*
 * Sets up the validation nodes and their command carriers, keeps a node's name, creation time and
 * description in step, and clones and saves the X and the X-and-Y variants. Both variants follow
 * one pattern: the NodeValidation part is handled first, then the ValidationMembers part. The
 * model GUID is treated apart, since a clone keeps the model of its source while CloneFrom takes
 * the GUID of this node's parent. Apply2Matrix gives -1 here, so results come from derived classes
 * that override it.
 */
#include "validation/NodeValidation.h"

#include <QDateTime>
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

void NodeValidation::setValidationNodeBasicInfo(const NodeValidationBasicInfo& info)
{
    m_basicInfo = info;
}

// Both fields have to be stored before SetDescription, because getValidationNodeAllInfo builds the
// text from them. The whole former description is replaced.
void NodeValidation::addDisplayInformationOfValidationNode(const QString& name)
{
    m_basicInfo.nodeName = name;
    m_basicInfo.createdTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd  hh:mm:ss"));
    SetDescription(getValidationNodeAllInfo());
}

// Name "A" gives the line "Name:A", then a "Created Time:" line and an empty line.
// setNodeNameOfValidationNodeBasicInfo relies on the name standing alone on the line of its label.
QString NodeValidation::getValidationNodeAllInfo() const
{
    return tr("Name:") + m_basicInfo.nodeName + QLatin1Char('\n') + tr("Created Time:") + m_basicInfo.createdTime
           + QStringLiteral("\n\n");
}

// Edits the existing text instead of building it anew, so that lines other than the name line
// survive a rename. The name is stored even when the description is empty or has no label.
void NodeValidation::setNodeNameOfValidationNodeBasicInfo(const QString& name)
{
    m_basicInfo.nodeName = name;
    QString text = GetDescription();
    if (text.isEmpty())
        return;
    // The label is searched for in its translated form, the same one getValidationNodeAllInfo
    // writes.
    const QString label = tr("Name:");
    const int start = text.indexOf(label, 0, Qt::CaseSensitive);
    if (start < 0)
        return;
    // With "Name:Old" on the first line, start is 0 and the line break is at 8, so nine characters
    // are replaced. The break is part of them, because the new text brings its own.
    const int end = text.indexOf(QLatin1Char('\n'), start);
    // A label without a line break after it runs to the end of the text.
    const int length = (end < 0 ? text.size() : end + 1) - start;
    text.replace(start, length, label + name + QLatin1Char('\n'));
    SetDescription(text);
}

NodeValidationX::NodeValidationX(const QString& name, NodeBase* parent) : NodeValidation(name, parent)
{
    // The base constructor has already stored NT_NodeValidation, so this assignment must come
    // after it to take effect.
    m_nNodeType = NT_NodeValidationX;
}

NodeValidationX::~NodeValidationX()
{
    // Runs before the base destructors, while the members of this level still exist.
    EmitSignal_aboutToBeDeleted();
}

int NodeValidationX::Apply2Matrix(NodeMatrix*, NodeCommandValidationX*, const NodeModelX&,
                                  const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

// The clone refers to the same model as this node. If the base clone is not a NodeValidationX, it
// is returned without the validation members.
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
    // The type and self checks come before the base copy, so a source of another kind leaves this
    // node untouched.
    const auto* source = qobject_cast<const NodeValidationX*>(&other);
    if (!source || source == this)
        return;
    NodeValidation::CloneFrom(other);
    // Without a parent, no GUID is assigned here. The source's GUID is not taken over in either
    // case.
    if (NodeBase* parent = GetParent())
        m_guidModel = parent->GetGUID();
    copyValidationMembers(*source);
}

// A DOM attribute can be set at any time, so the shared routine writes the model GUID here
// together with the other keys.
void NodeValidationX::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeValidation::Save2XML_Content(doc, element);
    saveValidationMembers(doc, element);
}

void NodeValidationX::ReadFromXML_Content(QDomElement& element)
{
    NodeValidation::ReadFromXML_Content(element);
    readValidationMembers(element);
}

// Calls the attribute and label steps one by one, because the model GUID has to go between them;
// the stream form of saveValidationMembers does not write it.
void NodeValidationX::Save3XML_Content(QXmlStreamWriter& writer)
{
    // The attribute must precede the label elements.
    Save3XML_Attributes(writer);
    writer.writeAttribute(QStringLiteral("GUID_Model"), m_guidModel);
    Save3XML_Labels(writer);
    saveValidationMembers(writer);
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

// Like the X variant, keeps the source's model GUID and adds the members that the base clone does
// not get from this level.
NodeBase* NodeValidationXY::Clone() const
{
    NodeBase* copy = NodeValidation::Clone();
    if (auto* validation = qobject_cast<NodeValidationXY*>(copy)) {
        validation->m_guidModel = m_guidModel;
        validation->copyValidationMembers(*this);
    }
    return copy;
}

void NodeValidationXY::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeValidationXY*>(&other);
    if (!source || source == this)
        return;
    NodeValidation::CloneFrom(other);
    // Set after the base copy and apart from copyValidationMembers, which leaves the GUID alone.
    if (NodeBase* parent = GetParent())
        m_guidModel = parent->GetGUID();
    copyValidationMembers(*source);
}

void NodeValidationXY::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeValidation::Save2XML_Content(doc, element);
    saveValidationMembers(doc, element);
}

void NodeValidationXY::ReadFromXML_Content(QDomElement& element)
{
    NodeValidation::ReadFromXML_Content(element);
    readValidationMembers(element);
}

void NodeValidationXY::Save3XML_Content(QXmlStreamWriter& writer)
{
    // The attribute must precede the label elements.
    Save3XML_Attributes(writer);
    writer.writeAttribute(QStringLiteral("GUID_Model"), m_guidModel);
    Save3XML_Labels(writer);
    saveValidationMembers(writer);
}

} // namespace Interfaces
} // namespace VLT
