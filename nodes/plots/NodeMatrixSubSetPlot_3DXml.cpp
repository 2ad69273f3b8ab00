// Project-file form of the 3-D plot nodes.

#include "io/XMLIO.h"
#include "plots/NodeMatrixSubSetPlot_3D.h"
#include "plots/PlotPropertyXml.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {

// Entry elements are named kNode plus a running number from 0, so the third record of the map
// becomes savedProperty_Node_3D2. Both writers and the DOM reader build their names from these
// constants; changing one makes the matching part of existing project files unreadable.
const QString kSize = QStringLiteral("savedProperty_mapSize_3D");
const QString kNode = QStringLiteral("savedProperty_Node_3D");
const QString kOthers = QStringLiteral("othersMembersVariables_3D");

} // namespace

void NodeMatrixSubSetPlot_3D::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    // Both bases declare this function, so each version is called by its qualified name.
    NodeMatrixSubSet::Save2XML_Content(doc, element);
    PlotInterface::Save2XML_Content(doc, element);

    element.setAttribute(kSize, m_mapSavedProperty.size());
    qint64 i = 0;
    for (auto it = m_mapSavedProperty.cbegin(); it != m_mapSavedProperty.cend(); ++it, ++i) {
        // QMap iterates in key order, so the numbers follow the sorted keys and not the order of
        // insertion. A null record still gets its numbered element, left empty and without its
        // key, so that the numbering has no gaps and agrees with the saved size.
        QDomElement entry = doc.createElement(kNode + QString::number(i));
        element.appendChild(entry);
        if (it.value())
            PlotPropertyXml::save3D(doc, entry, it.key(), *it.value());
    }

    QDomElement others = doc.createElement(kOthers);
    // A QDomElement is a handle to a shared node, so attributes and lists added after appendChild
    // still end up in the document.
    element.appendChild(others);
    others.setAttribute(QStringLiteral("m_selectX"), m_selectX);
    others.setAttribute(QStringLiteral("m_selectY"), m_selectY);
    others.setAttribute(QStringLiteral("m_selectZ"), m_selectZ);
    others.setAttribute(QStringLiteral("m_markSamplesOrVariables"), m_markSamplesOrVariables);
    XMLIO::Save2XML_GUIDList(doc, others, m_markedColGuids, QStringLiteral("m_markedColGuids"));
    XMLIO::Save2XML_GUIDList(doc, others, m_markedRowGuids, QStringLiteral("m_markedRowGuids"));
    XMLIO::Save2XML_GUIDList(doc, others, m_markedColGuidsExterior, QStringLiteral("m_markedColGuidsExterior"));
    XMLIO::Save2XML_GUIDList(doc, others, m_markedRowGuidsExterior, QStringLiteral("m_markedRowGuidsExterior"));
}

void NodeMatrixSubSetPlot_3D::ReadFromXML_Content(QDomElement& element)
{
    // Records held from before would otherwise survive under every key that the file does not
    // contain.
    clearMapSavedProperty();
    NodeMatrixSubSet::ReadFromXML_Content(element);
    // The matrix is linked after the whole tree is read: keep the description as saved.
    SetDescription(element.firstChildElement(QStringLiteral("Description")).text());
    PlotInterface::ReadFromXML_Content(element);

    // Only the entry elements present are visited, whatever the count says.
    const qint64 count = element.attribute(kSize).toLongLong();
    for (const QDomElement& entry : PlotPropertyXml::indexedChildren(element, kNode, count)) {
        QString key;
        // An entry that gives no record is skipped and the rest are still read. Ownership passes
        // to the map; if two entries carry the same key, the later one replaces and destroys the
        // earlier.
        if (std::unique_ptr<PropertyBase> r = PlotPropertyXml::read3D(entry, key))
            savedPropertyInsert(key, std::move(r));
    }

    // Without this element the selections and marks keep their current values. Inside it, an
    // attribute that is missing or not a number reads as 0.
    const QDomElement others = element.firstChildElement(kOthers);
    if (!others.isNull()) {
        auto number = [&others](const char* name) { return others.attribute(QLatin1String(name)).toInt(); };
        m_selectX = number("m_selectX");
        m_selectY = number("m_selectY");
        m_selectZ = number("m_selectZ");
        m_markSamplesOrVariables = number("m_markSamplesOrVariables");
        XMLIO::ReadXML_GUIDList(others, m_markedColGuids, QStringLiteral("m_markedColGuids"));
        XMLIO::ReadXML_GUIDList(others, m_markedRowGuids, QStringLiteral("m_markedRowGuids"));
        XMLIO::ReadXML_GUIDList(others, m_markedColGuidsExterior, QStringLiteral("m_markedColGuidsExterior"));
        XMLIO::ReadXML_GUIDList(others, m_markedRowGuidsExterior, QStringLiteral("m_markedRowGuidsExterior"));
    }
    setIconToThis();
}

// ---------------------------------------------------------------- stream form (never read)

void NodeMatrixSubSetPlot_3D::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeBase::Save3XML_Content(writer);
    // QXmlStreamWriter takes attributes only while the start tag is still open, so the size has to
    // be written before the PlotInterface element, the first child written here.
    writer.writeAttribute(kSize, QString::number(m_mapSavedProperty.size()));
    // The qualified name matters: this class overrides Save3XML_Labels with an empty body, so an
    // unqualified call would write nothing.
    PlotInterface::Save3XML_Labels(writer);
    qint64 i = 0;
    for (auto it = m_mapSavedProperty.cbegin(); it != m_mapSavedProperty.cend(); ++it, ++i) {
        // The stream cannot be handed a finished element as the DOM can, so the element name goes
        // to save3D3. A null record again becomes an empty element that holds its number.
        if (it.value())
            PlotPropertyXml::save3D3(writer, kNode + QString::number(i), it.key(), *it.value());
        else
            writer.writeEmptyElement(kNode + QString::number(i));
    }
    writer.writeStartElement(kOthers);
    writer.writeAttribute(QStringLiteral("m_selectX"), QString::number(m_selectX));
    writer.writeAttribute(QStringLiteral("m_selectY"), QString::number(m_selectY));
    writer.writeAttribute(QStringLiteral("m_selectZ"), QString::number(m_selectZ));
    writer.writeAttribute(QStringLiteral("m_markSamplesOrVariables"), QString::number(m_markSamplesOrVariables));
    // The element is closed before the lists are written, so here the four GUID lists are siblings
    // of it, whereas in the DOM form they are its children.
    writer.writeEndElement();
    XMLIO::Save3XML_GUIDList(writer, m_markedColGuids, QStringLiteral("m_markedColGuids"));
    XMLIO::Save3XML_GUIDList(writer, m_markedRowGuids, QStringLiteral("m_markedRowGuids"));
    XMLIO::Save3XML_GUIDList(writer, m_markedColGuidsExterior, QStringLiteral("m_markedColGuidsExterior"));
    XMLIO::Save3XML_GUIDList(writer, m_markedRowGuidsExterior, QStringLiteral("m_markedRowGuidsExterior"));
}

// Save3XML_Content already writes the attributes and the PlotInterface element, so these two hooks
// add nothing. The three readers below consume nothing from the stream.
void NodeMatrixSubSetPlot_3D::Save3XML_Attributes(QXmlStreamWriter&) {}
void NodeMatrixSubSetPlot_3D::Save3XML_Labels(QXmlStreamWriter&) {}
void NodeMatrixSubSetPlot_3D::Read3FromXML_Content(QXmlStreamReader&) {}
void NodeMatrixSubSetPlot_3D::Read3FromXML_Attributes(QXmlStreamAttributes&) {}
void NodeMatrixSubSetPlot_3D::Read3FromXML_Lables(QXmlStreamReader&) {}

} // namespace Interfaces
} // namespace VLT
