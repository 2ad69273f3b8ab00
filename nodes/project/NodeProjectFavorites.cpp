/*
 * Makes a link that mirrors another node's name, icon and description. The constructor and
 * updatePtr() both run init(), which takes the GUIDs and makes the connections, and then
 * slot_descriptionChanged(), which rebuilds the texts; later changes of the followed nodes call
 * that slot again. After loading, only the GUIDs are there, and updatePtr() has to turn them into
 * pointers. The text depends on the class of the original and on whether the remembered parent is
 * a model, validation or prediction node.
 */
#include "NodeProjectFavorites.h"

#include "NodeFoldProjectFavorites.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"
#include "models/NodeModel.h"
#include "plots/SuperNodeMatrixSubSetPlot.h"
#include "prediction/NodePrediction.h"
#include "validation/NodeValidation.h"

#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QMetaMethod>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {

const NodeFactoryRegistrar registerFavorite(NodeFactrory::Table::Node, {NodeBase::NT_NodeProjectFavorites},
                                            []() -> NodeBase* {
                                                // A link made here has no original, so init() and
                                                // the rebuild change nothing; its GUIDs and creation
                                                // time come from ReadFromXML_Content and its
                                                // pointers from updatePtr().
                                                return new NodeProjectFavorites(QString(), nullptr, nullptr, nullptr);
                                            });

const QString kElement = QStringLiteral("NodeProjectFavorites");

// Connects the node's description signal, which only data matrices and their
// views declare, to the link's rebuild.
void followDescription(NodeBase* node, NodeProjectFavorites* link)
{
    const QMetaObject* mo = node->metaObject();
    // The lookup compares text, and the parameter type is recorded as the declaring class spelled
    // it, so the short and the qualified form are both tried. A node without the signal is simply
    // not followed.
    int signal = mo->indexOfSignal("signal_descriptionChanged(NodeBase*)");
    if (signal < 0)
        signal = mo->indexOfSignal("signal_descriptionChanged(VLT::Interfaces::NodeBase*)");
    if (signal < 0)
        return;
    const QMetaObject* lm = link->metaObject();
    const QMetaMethod slot = lm->method(lm->indexOfSlot("slot_descriptionChanged()"));
    // The slot takes no argument while the signal has one, which Qt allows: the surplus argument
    // is dropped.
    QObject::connect(node, mo->method(signal), link, slot, Qt::UniqueConnection);
}

// A model, validation or prediction node: its matrices are results that
// only its name tells apart.
bool ownsResults(const NodeBase* node)
{
    return qobject_cast<const NodeModel*>(node) || qobject_cast<const NodeValidation*>(node)
           || qobject_cast<const NodePrediction*>(node);
}

} // namespace

NodeProjectFavorites::NodeProjectFavorites(const QString& name, NodeBase* originalNode, NodeBase* originalParentNode,
                                           NodeBase* parent)
    : NodeBase(name, parent), m_pOriginalNode(originalNode), m_pOriginalParentNode(originalParentNode)
{
    m_nNodeType = NT_NodeProjectFavorites;
    SetContenEditAble(false, false);
    SetNameEditAble(false, false);
    if (originalNode)
        SetIcon(originalNode->GetIcon());
    // The line break is part of the stored value; the descriptions built below rely on it to end
    // the line with the time.
    m_sCreateTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd  hh:mm:ss")) + QLatin1Char('\n');
    init();
    slot_descriptionChanged();
}

NodeProjectFavorites::~NodeProjectFavorites()
{
    EmitSignal_aboutToBeDeleted();
}

void NodeProjectFavorites::init()
{
    // Unique connections: a link re-bound after every load would otherwise
    // rebuild itself once more per binding.
    if (NodeBase* p = m_pOriginalParentNode.data()) {
        m_sOriginalParentGuid = p->GetGUID();
        followDescription(p, this);
        connect(p, &NodeBase::nameChanged, this, &NodeProjectFavorites::slot_descriptionChanged,
                Qt::UniqueConnection);
    }
    if (NodeBase* o = m_pOriginalNode.data()) {
        m_sOriginalGuid = o->GetGUID();
        followDescription(o, this);
        // This connection is made only if the folder is already the parent. A link put into the
        // folder afterwards needs another init() or updatePtr(), or it will not be removed along
        // with its original. Several links to one original share the connection, as the folder's
        // slot removes them all in one call.
        if (auto* folder = qobject_cast<NodeFoldProjectFavorites*>(GetParent()))
            connect(o, &NodeBase::aboutToBeDeleted, folder, &NodeFoldProjectFavorites::slot_originalNodeDeleted,
                    Qt::UniqueConnection);
    }
}

void NodeProjectFavorites::updatePtr()
{
    // The search covers the whole tree, so the tree must be complete by now. If the original is
    // not found, the pointer is null and the link keeps its icon, name and description.
    m_pOriginalNode = m_sOriginalGuid.isEmpty() ? nullptr : FindNodeInWholeTree(m_sOriginalGuid);
    m_pOriginalParentNode = m_sOriginalParentGuid.isEmpty() ? nullptr : FindNodeInWholeTree(m_sOriginalParentGuid);
    if (NodeBase* o = m_pOriginalNode.data())
        SetIcon(o->GetIcon());
    // init() goes first so that the connections stand before the texts are rebuilt from the newly
    // bound nodes.
    init();
    slot_descriptionChanged();
}

void NodeProjectFavorites::slot_descriptionChanged()
{
    // Name and description are assigned as they stand: no check, no signal.
    NodeBase* o = m_pOriginalNode.data();
    NodeBase* p = m_pOriginalParentNode.data();
    // Without an original there is nothing to build from, and the last name and description stay
    // visible.
    if (!o)
        return;
    // False when there is no parent as well, so the branches for results may use nameP freely.
    const bool results = p && ownsResults(p);
    const QString nameO = o->GetName();
    const QString nameP = p ? p->GetName() : QString();
    const QString from = tr("\n\nFrom: ");
    // The super plots are plot nodes over sub-sets, so the most derived class goes first.
    if (auto* ext = qobject_cast<SuperNodeMatrixSubSetPlotExternal*>(o)) {
        assignName(nameO);
        SetDescription(ext->superInfo().value());
    } else if (auto* in = qobject_cast<SuperNodeMatrixSubSetPlotInternal*>(o)) {
        assignName(nameO);
        SetDescription(in->superInfo().value());
    } else if (auto* matrix = qobject_cast<NodeMatrix*>(o)) {
        // The record is copied because name and creation time are replaced below; the matrix
        // itself must keep its own.
        m_matrixInfo.CloneFrom(matrix->getInfo());
        QString fromText;
        if (results) {
            // A matrix "X" under a model "M1" becomes "X_M1", and its description ends with "From:
            // M1 / X".
            assignName(nameO + QLatin1Char('_') + nameP);
            m_matrixInfo.name = GetName();
            m_matrixInfo.createTime = m_sCreateTime;
            fromText = from + nameP + QStringLiteral(" / ") + nameO + QLatin1Char('\n');
        } else {
            assignName(nameO);
        }
        SetDescription(m_matrixInfo.value() + fromText);
    } else if (auto* plot = qobject_cast<NodeMatrixSubSetPlot*>(o)) {
        m_plotInfo.CloneFrom(plot->getInfo());
        // The qualified call fetches the sub-set's record; the plain getInfo() above yields that
        // of the plot.
        m_subSetInfo.CloneFrom(plot->NodeMatrixSubSet::getInfo());
        if (p)
            assignName(nameO + QLatin1Char('_') + nameP);
        // Plots outside a result node also show the sub-set record; for results the path to the
        // original takes its place.
        if (!results)
            SetDescription(m_plotInfo.value() + QLatin1Char('\n') + m_subSetInfo.value() + tr("Created Time:")
                             + m_sCreateTime);
        else
            SetDescription(m_plotInfo.value() + tr("Created Time:") + m_sCreateTime + from + nameP
                             + QStringLiteral(" / ") + nameO + QLatin1Char('\n'));
    } else if (auto* view = qobject_cast<NodeMatrixSubSet*>(o)) {
        m_subSetInfo.CloneFrom(view->getInfo());
        // Without the parent, neither name nor description is touched; only the copied record is
        // fresh.
        if (!p)
            return;
        QString fromText;
        if (!results) {
            assignName(nameO + QLatin1Char('_') + nameP);
        } else {
            fromText = from + nameP + QStringLiteral(" / ");
            QString name = nameO;
            // With a view "V" on matrix "T" under model "M1", the name becomes "V_T_M1" and the
            // path "M1 / T / V": the name runs from the inside out, the path from the outside in.
            if (NodeMatrix* m = view->getParentMatrix()) {
                fromText += m->GetName() + QStringLiteral(" / ");
                name += QLatin1Char('_') + m->GetName() + QLatin1Char('_');
            }
            name += nameP;
            fromText += nameO + QLatin1Char('\n');
            assignName(name);
            m_subSetInfo.source = name;
        }
        SetDescription(m_subSetInfo.value() + tr("Created Time:") + m_sCreateTime + fromText);
    }
}

void NodeProjectFavorites::ReadFromXML_Content(QDomElement& element)
{
    NodeBase::ReadFromXML_Content(element);
    // If the element is missing, e is a null element and all three values read as empty strings.
    // The pointers are not bound here, since the nodes they name may not have been read yet.
    const QDomElement e = element.firstChildElement(kElement);
    m_sCreateTime = e.attribute(QStringLiteral("m_sCreateTime"));
    m_sOriginalGuid = e.attribute(QStringLiteral("m_sOriginalGuid"));
    m_sOriginalParentGuid = e.attribute(QStringLiteral("m_sOriginalParentGuid"));
}

void NodeProjectFavorites::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeBase::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    e.setAttribute(QStringLiteral("m_sCreateTime"), m_sCreateTime);
    e.setAttribute(QStringLiteral("m_sOriginalGuid"), m_sOriginalGuid);
    e.setAttribute(QStringLiteral("m_sOriginalParentGuid"), m_sOriginalParentGuid);
}

void NodeProjectFavorites::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeBase::Save3XML_Content(writer);
    // Element and attribute names must stay the same as in Save2XML_Content, which
    // ReadFromXML_Content takes as its pattern.
    writer.writeStartElement(kElement);
    writer.writeAttribute(QStringLiteral("m_sCreateTime"), m_sCreateTime);
    writer.writeAttribute(QStringLiteral("m_sOriginalGuid"), m_sOriginalGuid);
    writer.writeAttribute(QStringLiteral("m_sOriginalParentGuid"), m_sOriginalParentGuid);
    writer.writeEndElement();
}

void NodeProjectFavorites::Read3FromXML_Content(QXmlStreamReader&) {}

void NodeProjectFavorites::Read3FromXML_Attributes(QXmlStreamAttributes&) {}

void NodeProjectFavorites::Read3FromXML_Lables(QXmlStreamReader&) {}

} // namespace Interfaces
} // namespace VLT
