/*
 * Implements the common part of models that use X and Y: an embedded Y matrix, the Y names, the
 * calibration frame and the residual and prediction matrices. Clone and CloneFrom both go through
 * copyModelFieldsFrom, so the two ways of copying cannot drift apart. The XML methods store the
 * names, the Y matrix and the frame after the NodeModel content. Fitting and transfer return -1
 * until a derived model overrides them.
 */
#include "models/NodeModelXY.h"

#include "core/NodeFactrory.h"
#include "io/XMLIO.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registerModelXY(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelXY},
                                           []() -> NodeBase* { return new NodeModelXY(NodeFactrory::tr("Unknown")); });
} // namespace

NodeModelXY::NodeModelXY(const QString& name, NodeBase* parent)
    : NodeModel(name, parent), m_matY(QStringLiteral("Y"))
{
    m_nNodeType = NT_NodeModelXY;
    // Not a tree child: the QObject link only lets the embedded matrix follow the
    // model when a run hands the model to another thread.
    m_matY.QObject::setParent(this);
    // Direct, because the slot works on the caller's list by reference and must finish before the
    // emit returns.
    connect(this, &NodeModelXY::markedDataGUIDsChangedSignal, this, &NodeModelXY::markedDataGUIDsChangedSlot,
            Qt::DirectConnection);
}

NodeModelXY::~NodeModelXY()
{
    // Listeners are told while m_matY and the result matrices are still alive.
    EmitSignal_aboutToBeDeleted();
}

int NodeModelXY::Apply2Matrix(NodeMatrix*, NodeMatrix*, NodeMatrix*, NodeMatrix*, NodeMatrix*, const QStringList&,
                              const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

int NodeModelXY::ModelTransfer(NodeMatrix*, NodeMatrix*, const QStringList&, const NodeModel*,
                               const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

void NodeModelXY::markedDataGUIDsChangedSlot(QStringList& guids, bool rows)
{
    m_frame.mark(guids, rows);
}

// Every data member declared in NodeModelXY is copied here; a new one has to be added, or both
// kinds of copy lose it.
void NodeModelXY::copyModelFieldsFrom(const NodeModelXY& other)
{
    m_yNames = other.m_yNames;
    // A node is a QObject and cannot be assigned, so its content is cloned into the existing
    // member.
    m_matY.CloneFrom(other.m_matY);
    m_frame = other.m_frame;
    m_YResiduals = other.m_YResiduals;
    m_YResidualsValidation = other.m_YResidualsValidation;
    m_YStudentizedResiduals = other.m_YStudentizedResiduals;
    m_YStudentizedResidualsValidation = other.m_YStudentizedResidualsValidation;
    m_YPredicted = other.m_YPredicted;
    m_YPredictedValidation = other.m_YPredictedValidation;
    m_YPredictedError = other.m_YPredictedError;
    m_YPredictedErrorValidation = other.m_YPredictedErrorValidation;
}

NodeBase* NodeModelXY::Clone() const
{
    NodeBase* copy = NodeModel::Clone();
    if (auto* model = qobject_cast<NodeModelXY*>(copy))
        model->copyModelFieldsFrom(*this);
    return copy;
}

void NodeModelXY::CloneFrom(const NodeBase& other)
{
    NodeModel::CloneFrom(other);
    // A source of another type leaves the Y fields untouched, and copying a model onto itself
    // skips them.
    if (const auto* model = qobject_cast<const NodeModelXY*>(&other))
        if (model != this)
            copyModelFieldsFrom(*model);
}

void NodeModelXY::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    // The residual and prediction matrices are not written by this class, and reading leaves them
    // as they are.
    NodeModel::Save2XML_Content(doc, element);
    XMLIO::Save2XML_QStringList(doc, element, m_yNames, QStringLiteral("vYnames"));
    QDomElement matY = doc.createElement(QStringLiteral("MatY"));
    element.appendChild(matY);
    m_matY.Save2XML(doc, matY);
    m_frame.save(doc, element);
}

void NodeModelXY::ReadFromXML_Content(QDomElement& element)
{
    NodeModel::ReadFromXML_Content(element);
    // Cleared first so that no earlier name survives the read, whatever the element holds.
    m_yNames.clear();
    XMLIO::ReadXML_QStringList(element, m_yNames, QStringLiteral("vYnames"));
    QDomElement matY = element.firstChildElement(QStringLiteral("MatY"));
    // Without a MatY element the embedded matrix keeps its present content.
    if (!matY.isNull())
        m_matY.ReadFromXML(matY);
    m_frame.read(element);
}

void NodeModelXY::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModel::Save3XML_Content(writer);
    XMLIO::Save3XML_QStringList(writer, m_yNames, QStringLiteral("vYnames"));
    writer.writeStartElement(QStringLiteral("MatY"));
    m_matY.Save3XML(writer);
    // Closes MatY before the frame is written, so the frame lands beside it and not inside it, as
    // in the DOM form.
    writer.writeEndElement();
    m_frame.save(writer);
}

} // namespace Interfaces
} // namespace VLT
