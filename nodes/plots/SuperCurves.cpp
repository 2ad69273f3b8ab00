/*
 * Keeps the curves of a multi-curve plot in parallel tables keyed by GUID; m_curveGuidVec gives
 * their order and decides which of them are saved. The setters register a GUID on first use, while
 * the lookups go straight to the tables. Matrices and style records are owned raw pointers: a
 * replaced one is deleted at once, the rest go in clear(), which the destructor and cloneFrom
 * share. save and read mirror each other through a DOM tree, and save3 streams a shorter form.
 */
#include "plots/SuperCurves.h"

#include "matrix/NodeMatrix.h"
#include "plots/PlotPropertyXml.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamWriter>

#include <memory>

namespace VLT {
namespace Interfaces {

namespace {

const QString kElement = QStringLiteral("SuperNodeMatrixSubSetPlotInternal");
const QString kSize = QStringLiteral("m_curveGuidVec_Size");
const QString kCurve = QStringLiteral("m_curveGuidVec");
// The Y matrix of an internal curve, beside the X content of the curve element.
const QString kMatrixY = QStringLiteral("m_nodeMatrixY");
// The style of the curve: its kind and one record per kind.
const QString kStyle = QStringLiteral("curveStyle");
// The position is the kind number passed to getProperty, 0 for Line up to 4 for Bar, and the text
// is the element name in the file. Reordering or renaming an entry breaks the match with saved
// projects.
const char* const kStyleRecords[] = {"Line", "Dot", "Stick", "Area", "Bar"};

} // namespace

SuperCurves::SuperCurves(int matrixCount, SuperProperty::Style newStyle)
    : m_matrixCount(matrixCount), m_newStyle(newStyle), m_matrices(matrixCount)
{
}

SuperCurves::~SuperCurves()
{
    clear();
}

void SuperCurves::clear()
{
    // The maps are emptied right after their objects are deleted, because cloneFrom goes on using
    // them. m_matrices itself keeps its slots; only the table in each is cleared.
    qDeleteAll(m_styles);
    m_styles.clear();
    for (auto& table : m_matrices) {
        qDeleteAll(table);
        table.clear();
    }
    m_rows.clear();
    m_names.clear();
    m_curveGuidVec.clear();
}

QString SuperCurves::name(const QString& guid) { return m_names[guid]; }
bool SuperCurves::isPlotEachRow(const QString& guid) { return m_rows[guid]; }

NodeMatrix* SuperCurves::matrix(int slot, const QString& guid)
{
    if (slot < 0 || slot >= m_matrixCount)
        return nullptr;
    return m_matrices[slot][guid];
}

SuperProperty* SuperCurves::superProperty(const QString& guid) { return m_styles[guid]; }

int SuperCurves::style(const QString& guid)
{
    const SuperProperty* record = m_styles[guid];
    return record ? int(record->style()) : 0;
}

void SuperCurves::registerCurve(const QString& guid)
{
    // A known GUID keeps its style, so setName after setSuperProperty does not replace the record
    // given there. The GUID is appended before createProperty, whose call to setSuperProperty then
    // finds it and does not add it twice.
    if (m_curveGuidVec.contains(guid))
        return;
    m_curveGuidVec.append(guid);
    createProperty(guid);
}

void SuperCurves::createProperty(const QString& guid)
{
    // The first style of a node restarts the palette.
    auto record = std::make_unique<SuperProperty>(m_styles.isEmpty());
    record->setStyle(m_newStyle);
    setSuperProperty(guid, record.release());
}

void SuperCurves::setName(const QString& guid, const QString& name)
{
    registerCurve(guid);
    m_names[guid] = name;
}

void SuperCurves::setIsPlotEachRow(const QString& guid, bool row)
{
    registerCurve(guid);
    m_rows[guid] = row;
}

void SuperCurves::setMatrix(int slot, const QString& guid, NodeMatrix* matrix)
{
    // Holding the argument here means a bad slot destroys it instead of leaking it. A null matrix
    // is accepted: the curve is registered and its slot ends up null.
    std::unique_ptr<NodeMatrix> owned(matrix);
    if (slot < 0 || slot >= m_matrixCount)
        return;
    registerCurve(guid);
    NodeMatrix*& held = m_matrices[slot][guid];
    if (held != matrix)
        delete held;
    held = owned.release();
}

// A null record deletes the old style and leaves none: style() then gives 0 and save writes no
// curveStyle element.
void SuperCurves::setSuperProperty(const QString& guid, SuperProperty* record)
{
    if (!m_curveGuidVec.contains(guid))
        m_curveGuidVec.append(guid);
    SuperProperty*& held = m_styles[guid];
    if (held != record)
        delete held;
    held = record;
}

void SuperCurves::cloneFrom(const SuperCurves& other)
{
    if (&other == this)
        return;
    clear();
    m_rows = other.m_rows;
    m_names = other.m_names;
    for (int slot = 0; slot < m_matrixCount && slot < other.m_matrixCount; ++slot) {
        for (auto it = other.m_matrices[slot].cbegin(); it != other.m_matrices[slot].cend(); ++it) {
            // Clone returns a NodeBase, so the result stays in the unique_ptr until the cast
            // confirms a NodeMatrix; any other result is destroyed and null is stored.
            std::unique_ptr<NodeBase> copy(it.value() ? it.value()->Clone() : nullptr);
            auto* matrix = qobject_cast<NodeMatrix*>(copy.get());
            if (matrix)
                copy.release();
            m_matrices[slot].insert(it.key(), matrix);
        }
    }
    for (auto it = other.m_styles.cbegin(); it != other.m_styles.cend(); ++it) {
        SuperProperty* copy = nullptr;
        // Null entries can come from lookups of unknown GUIDs and are copied as null. The flag is
        // false so that copying a plot does not restart the palette; cloneFrom then fills the
        // record.
        if (it.value()) {
            copy = new SuperProperty(false);
            copy->cloneFrom(*it.value());
        }
        m_styles.insert(it.key(), copy);
    }
    m_curveGuidVec = other.m_curveGuidVec;
}

// ---------------------------------------------------------------- project file

void SuperCurves::save(QDomDocument& doc, QDomElement& element)
{
    QDomElement all = doc.createElement(kElement);
    element.appendChild(all);
    all.setAttribute(kSize, m_curveGuidVec.size());
    for (int i = 0; i < m_curveGuidVec.size(); ++i) {
        const QString& guid = m_curveGuidVec[i];
        QDomElement curve = doc.createElement(kCurve + QString::number(i));
        all.appendChild(curve);
        curve.setAttribute(QStringLiteral("Key"), guid);
        curve.setAttribute(QStringLiteral("m_name"), m_names.value(guid));
        curve.setAttribute(QStringLiteral("m_isPlotEachRow"), m_rows.value(guid) ? QStringLiteral("1") : QStringLiteral("0"));
        // A curve without a matrix saves an empty one, so that it reads back.
        NodeMatrix empty(QStringLiteral(" "));
        auto content = [&](int slot) -> NodeMatrix& {
            NodeMatrix* m = m_matrices[slot].value(guid, nullptr);
            return m ? *m : empty;
        };
        // Slot 0 goes straight into the curve element and slot 1 into a child of its own, the
        // layout read expects.
        content(0).Save2XML_Content(doc, curve);
        if (m_matrixCount > 1) {
            QDomElement y = doc.createElement(kMatrixY);
            curve.appendChild(y);
            content(1).Save2XML_Content(doc, y);
        }
        if (const SuperProperty* style = m_styles.value(guid, nullptr)) {
            QDomElement s = doc.createElement(kStyle);
            curve.appendChild(s);
            s.setAttribute(QStringLiteral("style"), int(style->style()));
            for (int kind = 0; kind < 5; ++kind) {
                QDomElement entry = doc.createElement(QLatin1String(kStyleRecords[kind]));
                s.appendChild(entry);
                PlotPropertyXml::save(doc, entry, guid, *style->getProperty(kind));
            }
        }
    }
}

namespace {

// Copies a record read from the file into the style's record of the same class.
template <typename T>
void copyInto(PropertyBase* target, const PropertyBase* read)
{
    // Only a pair with both objects of class T is copied. dynamic_cast of a null pointer gives
    // null, so a record with an unknown tag changes nothing.
    auto* t = dynamic_cast<T*>(target);
    auto* r = dynamic_cast<const T*>(read);
    if (t && r)
        t->cloneFrom(*r);
}

void readStyle(const QDomElement& s, SuperProperty& style)
{
    style.setStyle(s.attribute(QStringLiteral("style")).toInt());
    for (int kind = 0; kind < 5; ++kind) {
        const QDomElement entry = s.firstChildElement(QLatin1String(kStyleRecords[kind]));
        if (entry.isNull())
            continue;
        QString key;
        const std::unique_ptr<PropertyBase> r = PlotPropertyXml::read(entry, key);
        PropertyBase* target = style.getProperty(kind);
        copyInto<LineProperty>(target, r.get());
        copyInto<DotProperty>(target, r.get());
        copyInto<StickProperty>(target, r.get());
        copyInto<AreaProperty>(target, r.get());
        copyInto<BarProperty>(target, r.get());
    }
}

} // namespace

void SuperCurves::read(const QDomElement& element)
{
    const QDomElement all = element.firstChildElement(kElement);
    if (all.isNull())
        return;
    // Only the curve elements present are read, whatever the count says.
    const auto curves = PlotPropertyXml::indexedChildren(all, kCurve, all.attribute(kSize).toLongLong());
    // A missing or unreadable count becomes 0 and no curve is read. With a count of 3 and only
    // elements 0 and 2 present, two curves are read into an empty object, and the next save
    // numbers them 0 and 1.
    for (const QDomElement& curve : curves) {
        const QString guid = curve.attribute(QStringLiteral("Key"));
        m_curveGuidVec.append(guid);
        m_names[guid] = curve.attribute(QStringLiteral("m_name"));
        m_rows[guid] = curve.attribute(QStringLiteral("m_isPlotEachRow")).toInt() != 0;
        for (int slot = 0; slot < m_matrixCount; ++slot) {
            auto matrix = std::make_unique<NodeMatrix>(QStringLiteral(" "));
            QDomElement source = slot == 0 ? curve : curve.firstChildElement(kMatrixY);
            matrix->ReadFromXML_Content(source);
            NodeMatrix*& held = m_matrices[slot][guid];
            delete held;
            held = matrix.release();
        }
        // registerCurve would return early here, as the GUID is already in the list, so the style
        // is created directly. It must exist before readStyle receives it by reference, and it
        // stays as created when the file has no curveStyle.
        createProperty(guid);
        const QDomElement s = curve.firstChildElement(kStyle);
        if (!s.isNull())
            readStyle(s, *m_styles[guid]);
    }
}

void SuperCurves::save3(QXmlStreamWriter& writer)
{
    writer.writeStartElement(kElement);
    writer.writeAttribute(kSize, QString::number(m_curveGuidVec.size()));
    for (int i = 0; i < m_curveGuidVec.size(); ++i) {
        const QString& guid = m_curveGuidVec[i];
        writer.writeStartElement(kCurve + QString::number(i));
        writer.writeAttribute(QStringLiteral("Key"), guid);
        writer.writeAttribute(QStringLiteral("m_name"), m_names.value(guid));
        writer.writeAttribute(QStringLiteral("m_isPlotEachRow"),
                              m_rows.value(guid) ? QStringLiteral("1") : QStringLiteral("0"));
        for (int slot = 0; slot < m_matrixCount; ++slot) {
            // Missing matrices are skipped rather than written empty, and a second matrix follows
            // the first with no element opened around it here; styles are left out.
            if (NodeMatrix* m = m_matrices[slot].value(guid, nullptr))
                m->Save3XML_Content(writer);
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
