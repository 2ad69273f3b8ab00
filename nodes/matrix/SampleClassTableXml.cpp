/*
 * Converts sample class tables to and from a DOM element. Tables, their classes and one property
 * element per class are nested, and all values are held in attributes. Reading recognises tables
 * and classes by the prefix of their tag name and takes their identity from the GUID and Label
 * attributes, so both directions depend on the same prefixes and attribute names.
 */
#include "matrix/SampleClassTableXml.h"

namespace VLT {
namespace Interfaces {

namespace {
// Part of the file format: save adds a running number to the first two, while read tests only the
// prefix. Changing one makes read skip the tables or classes of existing files.
const QString kTablePrefix = QStringLiteral("Table_");
const QString kClassPrefix = QStringLiteral("Class_");
const QString kProperty = QStringLiteral("Property");
}

const QString& SampleClassTableXml::elementName()
{
    static const QString name = QStringLiteral("SampleClassTable");
    return name;
}

void SampleClassTableXml::save(QDomDocument& doc, QDomElement& nodeElement,
                               const SampleClassTableMap& tables, const QString& createTime)
{
    QDomElement root = doc.createElement(elementName());
    nodeElement.appendChild(root);
    root.setAttribute(QStringLiteral("Count"), QString::number(tables.size()));
    root.setAttribute(QStringLiteral("m_nodeMatrixInfo_createTime"), createTime);

    // The numbers start at 1 and restart for the classes of each table, giving Table_1 with
    // Class_1, Class_2 and so on. They only keep tag names distinct; read ignores them, as it does
    // Count and ClassCount.
    int tableNo = 0;
    for (auto t = tables.cbegin(); t != tables.cend(); ++t) {
        QDomElement table = doc.createElement(kTablePrefix + QString::number(++tableNo));
        root.appendChild(table);
        table.setAttribute(QStringLiteral("GUID"), t.key());
        table.setAttribute(QStringLiteral("ClassCount"), QString::number(t.value().size()));

        int classNo = 0;
        for (auto c = t.value().cbegin(); c != t.value().cend(); ++c) {
            QDomElement cls = doc.createElement(kClassPrefix + QString::number(++classNo));
            table.appendChild(cls);
            // This label is the map key. The property element below stores the label held in the
            // class itself, and read restores the two independently.
            cls.setAttribute(QStringLiteral("Label"), QString::number(c.key()));

            QDomElement prop = doc.createElement(kProperty);
            cls.appendChild(prop);
            prop.setAttribute(QStringLiteral("Label"), QString::number(c.value().label));
            prop.setAttribute(QStringLiteral("Name"), c.value().name);
            prop.setAttribute(QStringLiteral("Color"), c.value().color.name());
            prop.setAttribute(QStringLiteral("Symbol"), QString::number(c.value().symbol));
        }
    }
}

static ClassProperty readProperty(const QDomElement& prop)
{
    ClassProperty p;
    // A missing or non-numeric label or symbol becomes 0, since toInt reports failure that way. A
    // missing or unknown colour name gives an invalid QColor.
    p.label = prop.attribute(QStringLiteral("Label")).toInt();
    p.name = prop.hasAttribute(QStringLiteral("Name")) ? prop.attribute(QStringLiteral("Name"))
                                                       : QString();
    QColor color;
    color.setNamedColor(prop.attribute(QStringLiteral("Color")));
    p.color = color;
    p.symbol = prop.attribute(QStringLiteral("Symbol")).toInt();
    return p;
}

bool SampleClassTableXml::read(const QDomElement& nodeElement, SampleClassTableMap& tables,
                               QString& createTime)
{
    const QDomElement root = nodeElement.firstChildElement(elementName());
    if (root.isNull())
        return false;

    createTime = root.attribute(QStringLiteral("m_nodeMatrixInfo_createTime"));
    // Tables are added to whatever the caller's map already holds, as nothing is cleared here; a
    // caller that wants only the stored tables must pass an empty map.
    for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QDomElement table = n.toElement();
        if (table.isNull() || !table.tagName().startsWith(kTablePrefix))
            continue;
        ClassTable classes;
        for (QDomElement cls = table.firstChildElement(); !cls.isNull();
             cls = cls.nextSiblingElement()) {
            if (!cls.tagName().startsWith(kClassPrefix))
                continue;
            // A class without its property element is left out, but its table is still inserted,
            // possibly with no classes.
            const QDomElement prop = cls.firstChildElement(kProperty);
            if (prop.isNull())
                continue;
            classes.insert(cls.attribute(QStringLiteral("Label")).toInt(), readProperty(prop));
        }
        tables.insert(table.attribute(QStringLiteral("GUID")), classes);
    }
    return true;
}

} // namespace Interfaces
} // namespace VLT
