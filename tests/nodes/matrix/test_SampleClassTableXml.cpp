/*
 * Checks the XML form of the sample class tables in both directions. The first test saves a map,
 * inspects the elements in the DOM and reads the same node back to an equal map. The second feeds
 * hand-written XML with gaps and contradictions to the reader and fixes what it accepts, drops or
 * defaults.
 */
#include "matrix/SampleClassTableXml.h"

#include <gtest/gtest.h>

using namespace VLT::Interfaces;

namespace {

ClassProperty property(const QString& name, int label, const QColor& color, int symbol)
{
    ClassProperty p;
    p.name = name;
    p.label = label;
    p.color = color;
    p.symbol = symbol;
    return p;
}

} // namespace

TEST(SampleClassTableXml, WritesTablesAndClassesInKeyOrder)
{
    SampleClassTableMap tables;
    // B goes in before A and class 3 before class 1, so the ordered output must come from the
    // keys.
    tables.insert("B", ClassTable{{3, property("three", 30, QColor("#00ff00"), 2)},
                                  {1, property("one", 10, QColor(Qt::black), -1)}});
    tables.insert("A", ClassTable{});

    QDomDocument doc;
    QDomElement node = doc.createElement("Node");
    doc.appendChild(node);
    SampleClassTableXml::save(doc, node, tables, "2026/01/02  03:04:05");

    const QDomElement root = node.firstChildElement("SampleClassTable");
    ASSERT_FALSE(root.isNull());
    EXPECT_EQ(root.attribute("Count"), QString("2"));
    EXPECT_EQ(root.attribute("m_nodeMatrixInfo_createTime"), QString("2026/01/02  03:04:05"));
    // Element names are numbered from 1 in key order, so A becomes Table_1 and B becomes Table_2.
    const QDomElement t1 = root.firstChildElement("Table_1");
    const QDomElement t2 = root.firstChildElement("Table_2");
    EXPECT_EQ(t1.attribute("GUID"), QString("A"));
    EXPECT_EQ(t1.attribute("ClassCount"), QString("0"));
    EXPECT_EQ(t2.attribute("GUID"), QString("B"));
    const QDomElement c1 = t2.firstChildElement("Class_1");
    const QDomElement c2 = t2.firstChildElement("Class_2");
    // Two attributes are called Label: on the class element it is the map key, here 3, and on
    // Property it is the class's own label, here 30.
    EXPECT_EQ(c1.attribute("Label"), QString("1"));
    EXPECT_EQ(c2.attribute("Label"), QString("3"));
    const QDomElement p2 = c2.firstChildElement("Property");
    EXPECT_EQ(p2.attribute("Label"), QString("30"));
    EXPECT_EQ(p2.attribute("Name"), QString("three"));
    EXPECT_EQ(p2.attribute("Color"), QString("#00ff00"));
    EXPECT_EQ(p2.attribute("Symbol"), QString("2"));

    SampleClassTableMap back;
    QString time;
    ASSERT_TRUE(SampleClassTableXml::read(node, back, time));
    EXPECT_TRUE(back == tables);
    EXPECT_EQ(time, QString("2026/01/02  03:04:05"));
}

TEST(SampleClassTableXml, ReadsLenientlyWhatOlderOrEditedFilesHold)
{
    QDomDocument doc;
    // Count says 7 although two tables follow, the table numbers run backwards, and a foreign
    // element sits between them. The reader goes by the GUID attributes and ignores all of this.
    ASSERT_TRUE(doc.setContent(QString(
        "<Node><SampleClassTable Count=\"7\">"
        "<Table_9 GUID=\"G\">"
        "<Class_1 Label=\"4\"><Property Label=\"1\" Name=\"x\"/></Class_1>"
        "<Class_2 Label=\"5\"/>"
        "<Class_3 Label=\"6\"><Property Color=\"nonsense\" Symbol=\"8\"/></Class_3>"
        "<Class_4 Label=\"6\"><Property Color=\"#010203\" Symbol=\"9\"/></Class_4>"
        "</Table_9>"
        "<Other/>"
        "<Table_1 GUID=\"H\"/>"
        "</SampleClassTable></Node>")));
    const QDomElement node = doc.documentElement();

    SampleClassTableMap tables;
    // The preset text shows that a missing time attribute clears the output.
    QString time = "unchanged";
    ASSERT_TRUE(SampleClassTableXml::read(node, tables, time));
    EXPECT_TRUE(time.isEmpty());
    ASSERT_EQ(tables.size(), 2);
    EXPECT_TRUE(tables.value("H").isEmpty());

    const ClassTable g = tables.value("G");
    // Key 5 is dropped because its class has no Property, and key 6, given twice, yields one
    // entry.
    ASSERT_EQ(g.keys(), QList<int>({4, 6}));
    EXPECT_EQ(g[4].name, QString("x"));
    EXPECT_EQ(g[4].symbol, 0);            // missing Symbol reads as 0
    EXPECT_FALSE(g[4].color.isValid());   // missing Color is no colour
    EXPECT_EQ(g[6].color, QColor("#010203")); // a later class with the same key wins
    EXPECT_EQ(g[6].symbol, 9);
    EXPECT_TRUE(g[6].name.isNull());

    QDomDocument none;
    none.setContent(QString("<Node/>"));
    // The false result tells a node without any SampleClassTable from one whose tables are merely
    // empty.
    EXPECT_FALSE(SampleClassTableXml::read(none.documentElement(), tables, time));
}
