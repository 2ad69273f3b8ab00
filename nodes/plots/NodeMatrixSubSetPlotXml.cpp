// Project-file form of the 2-D plot node.

#include "io/XMLIO.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/PlotPropertyXml.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {

// The DOM writer, the DOM reader and the stream writer all take their names from here, so a
// changed spelling would leave the entries of existing projects unfound.
const QString kPropertySize = QStringLiteral("savedProperty_mapSize");
const QString kLineSize = QStringLiteral("savedLineObjProperty_mapSize");
const QString kTextSize = QStringLiteral("savedTextObjProperty_mapSize");
const QString kMarkSize = QStringLiteral("savedMarkOneByOneProperty_mapSize");
const QString kPropertyNode = QStringLiteral("savedProperty_Node");
const QString kLineNode = QStringLiteral("savedLineObjProperty_Node");
const QString kTextNode = QStringLiteral("savedTextObjProperty_Node");
const QString kMarkNode = QStringLiteral("savedMarkOneByOneProperty_Node");
const QString kOthers = QStringLiteral("othersMembersVariables");
const QString kPredictedMark = QStringLiteral("OnPredictedMark");
const QString kRemoved = QStringLiteral("RemovedStrList2");
const QString kInserted = QStringLiteral("InsertedStrList2");
// Two mark lists live on the node as QObject properties, not as members, and property() takes its
// name as a plain char pointer. Save and read must use the same names, since an unknown name gives
// an empty list rather than an error.
const char* const kRemovedProperty = "OnPredictedMark_Removed";
const char* const kInsertedProperty = "OnPredictedMark_Inserted";

// readOthers turns this back with toInt() and tests for non-zero, so the text has to stay numeric;
// a word such as "true" would read as false.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Writes the entries of one map as prefix0, prefix1, ... in key order.
template <typename Map, typename Save>
void saveMap(QDomDocument& doc, QDomElement& element, const Map& map, const QString& prefix, Save save)
{
    // The index counts map positions, not written records. With three entries whose second record
    // is null, the elements are prefix0, prefix1 (empty) and prefix2, which agrees with the size
    // attribute the caller takes from the map.
    qint64 i = 0;
    for (auto it = map.cbegin(); it != map.cend(); ++it, ++i) {
        QDomElement entry = doc.createElement(prefix + QString::number(i));
        element.appendChild(entry);
        if (it.value())
            save(doc, entry, it.key(), *it.value());
    }
}

qint64 count(const QDomElement& element, const QString& name)
{
    return element.attribute(name).toLongLong();
}

} // namespace

// Both bases and this class write into the same element, so their attribute and child names share
// one space and must not collide.
void NodeMatrixSubSetPlot::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeMatrixSubSet::Save2XML_Content(doc, element);
    PlotInterface::Save2XML_Content(doc, element);

    element.setAttribute(kPropertySize, m_mapSavedProperty.size());
    saveMap(doc, element, m_mapSavedProperty, kPropertyNode, &PlotPropertyXml::save);

    // A shown plot moves the objects drawn on it into the node now.
    emit savedObjPropertySignal();
    // Size and entries are taken only after the signal, because receivers may add or replace drawn
    // objects; a count taken earlier could disagree with the elements written. This relies on the
    // receiver running inside the emit, as it does with a direct connection.
    element.setAttribute(kLineSize, m_mapSavedLineObjProperty.size());
    saveMap(doc, element, m_mapSavedLineObjProperty, kLineNode, &PlotPropertyXml::saveLineObject);
    element.setAttribute(kTextSize, m_mapSavedTextObjProperty.size());
    saveMap(doc, element, m_mapSavedTextObjProperty, kTextNode, &PlotPropertyXml::saveTextObject);
    element.setAttribute(kMarkSize, m_mapSavedMarkOneByOneProperty.size());
    saveMap(doc, element, m_mapSavedMarkOneByOneProperty, kMarkNode, &PlotPropertyXml::saveMark);

    saveOthers(doc, element);

    QDomElement marks = doc.createElement(kPredictedMark);
    element.appendChild(marks);
    // A property that was never set gives an invalid variant, whose toStringList() is an empty
    // list.
    XMLIO::Save2XML_QStringList(doc, marks, property(kRemovedProperty).toStringList(), kRemoved);
    XMLIO::Save2XML_QStringList(doc, marks, property(kInsertedProperty).toStringList(), kInserted);
}

void NodeMatrixSubSetPlot::saveOthers(QDomDocument& doc, QDomElement& element)
{
    QDomElement others = doc.createElement(kOthers);
    element.appendChild(others);
    XMLIO::Save2XML_GUIDList(doc, others, m_markedDataGUIDs, QStringLiteral("m_markedDataGUIDs"));
    others.setAttribute(QStringLiteral("m_bCurrentPlotNodeMatrixRowOrCol"), flag(m_bCurrentPlotNodeMatrixRowOrCol));
    others.setAttribute(QStringLiteral("m_selectX"), m_selectX);
    others.setAttribute(QStringLiteral("m_selectY"), m_selectY);
    others.setAttribute(QStringLiteral("m_selectZ"), m_selectZ);
    others.setAttribute(QStringLiteral("m_optimal"), m_optimal);
    others.setAttribute(QStringLiteral("m_markSamplesOrVariables"), m_markSamplesOrVariables);
    XMLIO::Save2XML_GUIDList(doc, others, m_guids1, QStringLiteral("m_guids1"));
    XMLIO::Save2XML_GUIDList(doc, others, m_guids2, QStringLiteral("m_guids2"));
    // The series keys of an internal scatter per column, so that the series
    // records found again on reopening belong to them.
    XMLIO::Save2XML_GUIDList(doc, others, m_interiorScatterColGUIDs, QStringLiteral("m_interiorScatterColGUIDs"));
}

void NodeMatrixSubSetPlot::ReadFromXML_Content(QDomElement& element)
{
    // Inserting replaces only a record with the same key, so without clearing, records held before
    // the read would stay beside those of the file. Clearing also destroys them, so pointers to
    // them taken earlier are no longer valid.
    savedMarkOneByOnePropertyClear();
    savedTextObjPropertyClear();
    savedLineObjPropertyClear();
    savedPropertyClear();

    NodeMatrixSubSet::ReadFromXML_Content(element);
    // The matrix is linked after the whole tree is read: keep the description as saved.
    SetDescription(element.firstChildElement(QStringLiteral("Description")).text());
    PlotInterface::ReadFromXML_Content(element);

    // Only the entry elements present are visited, whatever the counts say.
    const auto properties = PlotPropertyXml::indexedChildren(element, kPropertyNode, count(element, kPropertySize));
    for (const QDomElement& entry : properties) {
        // Filled in by the reader: the element name carries only an index, so the map key has to
        // come from the entry itself.
        QString key;
        if (std::unique_ptr<PropertyBase> r = PlotPropertyXml::read(entry, key))
            savedPropertyInsert(key, std::move(r));
    }
    for (const QDomElement& entry : PlotPropertyXml::indexedChildren(element, kLineNode, count(element, kLineSize))) {
        QString key;
        auto r = PlotPropertyXml::readLineObject(entry, key);
        savedLineObjPropertyInsert(key, std::move(r));
    }
    for (const QDomElement& entry : PlotPropertyXml::indexedChildren(element, kTextNode, count(element, kTextSize))) {
        QString key;
        auto r = PlotPropertyXml::readTextObject(entry, key);
        savedTextObjPropertyInsert(key, std::move(r));
    }
    for (const QDomElement& entry : PlotPropertyXml::indexedChildren(element, kMarkNode, count(element, kMarkSize))) {
        QString key;
        auto r = PlotPropertyXml::readMark(entry, key);
        savedMarkOneByOnePropertyInsert(key, std::move(r));
    }

    // When the element is absent, the marks, selections and series keys keep the values they had
    // before this step.
    const QDomElement others = element.firstChildElement(kOthers);
    if (!others.isNull())
        readOthers(others);

    const QDomElement marks = element.firstChildElement(kPredictedMark);
    // Without this element both properties stay as they are; with it they are replaced, even by
    // empty lists.
    if (!marks.isNull()) {
        QStringList removed, inserted;
        XMLIO::ReadXML_QStringList(marks, removed, kRemoved);
        XMLIO::ReadXML_QStringList(marks, inserted, kInserted);
        setProperty(kRemovedProperty, removed);
        setProperty(kInsertedProperty, inserted);
    }
    // Comes after PlotInterface has read its settings, so that the icon can follow the curve kind
    // just loaded.
    setIconToThis();
}

void NodeMatrixSubSetPlot::readOthers(const QDomElement& others)
{
    // toInt() gives 0 for an attribute that is missing or not a number; the output of flag() maps
    // back as "1" to 1 and "0" to 0.
    auto number = [&others](const char* name) { return others.attribute(QLatin1String(name)).toInt(); };
    XMLIO::ReadXML_GUIDList(others, m_markedDataGUIDs, QStringLiteral("m_markedDataGUIDs"));
    m_bCurrentPlotNodeMatrixRowOrCol = number("m_bCurrentPlotNodeMatrixRowOrCol") != 0;
    m_selectX = number("m_selectX");
    m_selectY = number("m_selectY");
    m_selectZ = number("m_selectZ");
    m_optimal = number("m_optimal");
    m_markSamplesOrVariables = number("m_markSamplesOrVariables");
    XMLIO::ReadXML_GUIDList(others, m_guids1, QStringLiteral("m_guids1"));
    XMLIO::ReadXML_GUIDList(others, m_guids2, QStringLiteral("m_guids2"));
    XMLIO::ReadXML_GUIDList(others, m_interiorScatterColGUIDs, QStringLiteral("m_interiorScatterColGUIDs"));
}

// ---------------------------------------------------------------- stream form (never read)

void NodeMatrixSubSetPlot::Save3XML_Attributes(QXmlStreamWriter& writer)
{
    // The stream writer accepts attributes only until the first child element is started, so all
    // four sizes must be known here, before Save3XML_Labels writes the entries.
    NodeMatrixSubSet::Save3XML_Attributes(writer);
    writer.writeAttribute(kPropertySize, QString::number(m_mapSavedProperty.size()));
    // Sent here and not in Save3XML_Labels, because the sizes below must already include the
    // objects a shown plot moves in. The maps must not change between this point and the writing
    // of the entries.
    emit savedObjPropertySignal();
    writer.writeAttribute(kLineSize, QString::number(m_mapSavedLineObjProperty.size()));
    writer.writeAttribute(kTextSize, QString::number(m_mapSavedTextObjProperty.size()));
    writer.writeAttribute(kMarkSize, QString::number(m_mapSavedMarkOneByOneProperty.size()));
}

void NodeMatrixSubSetPlot::Save3XML_Labels(QXmlStreamWriter& writer)
{
    NodeMatrixSubSet::Save3XML_Labels(writer);
    PlotInterface::Save3XML_Labels(writer);
    // Same numbering as saveMap: a null record still takes an index and yields an empty element,
    // so the last index is the size minus one.
    auto stream = [&writer](const auto& map, const QString& prefix, auto save) {
        qint64 i = 0;
        for (auto it = map.cbegin(); it != map.cend(); ++it, ++i) {
            if (it.value())
                save(writer, prefix + QString::number(i), it.key(), *it.value());
            else
                writer.writeEmptyElement(prefix + QString::number(i));
        }
    };
    stream(m_mapSavedProperty, kPropertyNode, &PlotPropertyXml::save3);
    stream(m_mapSavedLineObjProperty, kLineNode, &PlotPropertyXml::save3LineObject);
    stream(m_mapSavedTextObjProperty, kTextNode, &PlotPropertyXml::save3TextObject);
    stream(m_mapSavedMarkOneByOneProperty, kMarkNode, &PlotPropertyXml::save3Mark);

    writer.writeStartElement(kOthers);
    // All attributes precede the GUID lists, unlike in saveOthers: a DOM element takes attributes
    // at any time, while the stream writer cannot add them once a child has been written.
    writer.writeAttribute(QStringLiteral("m_bCurrentPlotNodeMatrixRowOrCol"), flag(m_bCurrentPlotNodeMatrixRowOrCol));
    writer.writeAttribute(QStringLiteral("m_selectX"), QString::number(m_selectX));
    writer.writeAttribute(QStringLiteral("m_selectY"), QString::number(m_selectY));
    writer.writeAttribute(QStringLiteral("m_selectZ"), QString::number(m_selectZ));
    writer.writeAttribute(QStringLiteral("m_optimal"), QString::number(m_optimal));
    writer.writeAttribute(QStringLiteral("m_markSamplesOrVariables"), QString::number(m_markSamplesOrVariables));
    XMLIO::Save3XML_GUIDList(writer, m_markedDataGUIDs, QStringLiteral("m_markedDataGUIDs"));
    XMLIO::Save3XML_GUIDList(writer, m_guids1, QStringLiteral("m_guids1"));
    XMLIO::Save3XML_GUIDList(writer, m_guids2, QStringLiteral("m_guids2"));
    XMLIO::Save3XML_GUIDList(writer, m_interiorScatterColGUIDs, QStringLiteral("m_interiorScatterColGUIDs"));
    writer.writeEndElement();

    writer.writeStartElement(kPredictedMark);
    XMLIO::Save3XML_QStringList(writer, property(kRemovedProperty).toStringList(), kRemoved);
    XMLIO::Save3XML_QStringList(writer, property(kInsertedProperty).toStringList(), kInserted);
    writer.writeEndElement();
}

// These three consume nothing from the reader and leave the node unchanged, so a caller must not
// expect the reader to have moved past the plot's content.
void NodeMatrixSubSetPlot::Read3FromXML_Content(QXmlStreamReader&) {}
void NodeMatrixSubSetPlot::Read3FromXML_Attributes(QXmlStreamAttributes&) {}
void NodeMatrixSubSetPlot::Read3FromXML_Lables(QXmlStreamReader&) {}

} // namespace Interfaces
} // namespace VLT
