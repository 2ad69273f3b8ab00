/*
 * Gives X-only model nodes their common behaviour: factory registration, copying, XML storage and
 * marked-data queries. The copy, read and save methods run the NodeModel step first and then
 * handle m_frame. The matrix methods are stubs for derived models to override.
 */
#include "models/NodeModelX.h"

#include "core/NodeFactrory.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
// Built during static initialisation; the lambda, and with it the translation of the name, runs
// only when the factory creates a node.
const NodeFactoryRegistrar registerModelX(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelX},
                                          []() -> NodeBase* { return new NodeModelX(NodeFactrory::tr("Unknown")); });
} // namespace

NodeModelX::NodeModelX(const QString& name, NodeBase* parent) : NodeModel(name, parent)
{
    m_nNodeType = NT_NodeModelX;
    // The list travels by reference, so the slot must run inside the emit, on the emitter's own
    // list.
    connect(this, &NodeModelX::markedDataGUIDsChangedSignal, this, &NodeModelX::markedDataGUIDsChangedSlot,
            Qt::DirectConnection);
}

NodeModelX::~NodeModelX()
{
    // Emitted here while m_frame and the NodeModelX type still exist; in a base destructor both
    // would already be gone.
    EmitSignal_aboutToBeDeleted();
}

int NodeModelX::Apply2Matrix(NodeMatrix*, NodeMatrix*, NodeMatrix*, NodeMatrix*, NodeMatrix*,
                             const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

int NodeModelX::ModelTransfer(NodeMatrix*, NodeMatrix*, const NodeModel*, const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

int NodeModelX::ApplyModelTransfer2Matrix(NodeMatrix*, NodeMatrix*, NodeMatrix*, NodeMatrix*, NodeMatrix*,
                                          const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

void NodeModelX::markedDataGUIDsChangedSlot(QStringList& guids, bool rows)
{
    m_frame.mark(guids, rows);
}

NodeBase* NodeModelX::Clone() const
{
    NodeBase* copy = NodeModel::Clone();
    // A null or differently typed copy fails the cast and is returned without a frame.
    if (auto* model = qobject_cast<NodeModelX*>(copy))
        model->m_frame = m_frame;
    return copy;
}

void NodeModelX::CloneFrom(const NodeBase& other)
{
    NodeModel::CloneFrom(other);
    // A source of another type contributes its NodeModel part only, and m_frame stays unchanged.
    if (const auto* model = qobject_cast<const NodeModelX*>(&other))
        m_frame = model->m_frame;
}

void NodeModelX::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeModel::Save2XML_Content(doc, element);
    m_frame.save(doc, element);
}

void NodeModelX::ReadFromXML_Content(QDomElement& element)
{
    NodeModel::ReadFromXML_Content(element);
    m_frame.read(element);
}

void NodeModelX::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModel::Save3XML_Content(writer);
    m_frame.save(writer);
}

} // namespace Interfaces
} // namespace VLT
