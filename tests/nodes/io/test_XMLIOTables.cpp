/*
 * Checks how XMLIO stores string lists compactly: each distinct string gets a number in a global
 * table, and a list keeps only its numbers, written as runs. Lists have to be saved before the
 * table is flushed, because the flush writes the table to the file and empties it; on reading, the
 * table has to be loaded before the lists. The tables outlive a single test, so tests that load
 * them empty them again at the end. Under version 1.1.0 lists hold plain strings and no table is
 * used.
 */
#include "FileSession.h"

#include "io/XMLIO.h"

#include <gtest/gtest.h>

using VLT::Interfaces::XMLIO;
using namespace VltTest;

TEST(XMLIOTables, RunCodingMatchesWorkedExamples)
{
    struct Case
    {
        QVector<qint32> list;
        const char* text;
    };
    QVector<qint32> hundred;
    for (int i = 0; i < 100; ++i)
        hundred << i;
    // "a~b" is a rising range and "v*n" a repeat. Two consecutive values become a range only if
    // more follows: {1, 2} stays "1;2" but {1, 2, 5} gives "1~2;5". A range also takes the first
    // of a repeated value, so {1, 2, 3, 3, 3} leaves "3*2" after "1~3". Falling values stay
    // single.
    const Case cases[] = {
        {{}, ""},
        {{5}, "5"},
        {{0, 1, 2, 3, 4, 8, 8, 8, 9, 10, 12}, "0~4;8*3;9~10;12"},
        {{0, 1, 0}, "0~1;0"},
        {{1, 2}, "1;2"},
        {{1, 2, 5}, "1~2;5"},
        {{3, 2, 1}, "3;2;1"},
        {{4, 4, 5}, "4*2;5"},
        {{2, 2, 3, 4}, "2*2;3;4"},
        {{1, 2, 3, 3, 3}, "1~3;3*2"},
        {{7, 7, 7, 8, 9, 10, 3}, "7*3;8~10;3"},
        {{9, 9, 9, 9}, "9*4"},
        {hundred, "0~99"},
    };
    for (const Case& c : cases) {
        const QString text = XMLIO::fromVectorToString(c.list);
        EXPECT_EQ(text, QString(c.text));
        // Expanding the text gives the list back.
        QStringList expected;
        for (qint32 v : c.list)
            expected << QString::number(v);
        // Splitting an empty string would give one empty item, not an empty list.
        const QStringList items = text.isEmpty() ? QStringList() : text.split(';');
        EXPECT_EQ(XMLIO::fromStringToStringList(items), expected) << c.text;
    }
    // A falling range and a repeat of zero yield nothing, without an error.
    EXPECT_EQ(XMLIO::fromStringToStringList({"5~3", "4*0", "7", "2~4"}), QStringList({"7", "2", "3", "4"}));
    // A range no real list can hold is damage, not a reason to exhaust memory.
    EXPECT_EQ(thrownText([] { XMLIO::fromStringToStringList({"0~2000000000"}); }),
              "read matrix from file failed");
    // Ranges whose width does not fit a signed 64-bit number, and ranges at
    // its ends, are counted without wrapping round.
    for (const char* range : {"-9000000000000000000~9000000000000000000", "-9223372036854775808~9223372036854775807",
                              "-1~9223372036854775807"}) {
        SCOPED_TRACE(range);
        EXPECT_EQ(thrownText([range] { XMLIO::fromStringToStringList({QString::fromLatin1(range)}); }),
                  "read matrix from file failed");
    }
    // Small ranges at the limits are valid, but stepping past the upper one would overflow.
    EXPECT_EQ(XMLIO::fromStringToStringList({"9223372036854775806~9223372036854775807"}),
              QStringList({"9223372036854775806", "9223372036854775807"}));
    EXPECT_EQ(XMLIO::fromStringToStringList({"-9223372036854775808~-9223372036854775807"}),
              QStringList({"-9223372036854775808", "-9223372036854775807"}));
}

TEST(XMLIOTables, GuidAndNameTablesRoundTrip)
{
    const QStringList guids = {"{b-2}", "{a-1}", "{b-2}"};
    // The names contain the comma and semicolon that separate entries in the GUID table, a
    // non-ASCII letter and an empty string, and all have to come back unchanged.
    const QVector<QStringList> names = {{"x,1", "y;2", QString::fromUtf8("Wellenlänge"), ""}, {}, {"x,1"}};
    QDomDocument doc;
    QDomElement root = newRoot(doc);
    qint64 gs = -1, gl = -1, ns = -1, nl = -1;
    QByteArray file;
    {
        WriteSession w;
        XMLIO::Save2XML_GUIDList(doc, root, guids, "GUIDs");
        XMLIO::Save2XML_GUIDList(doc, root, {}, "None");
        XMLIO::Save2XML_RowColNames(doc, root, names, "Names");
        // With true as second argument the call writes the collected table, reports its start and
        // length, and clears it.
        XMLIO::SaveMapGUID({}, true, &gs, &gl);
        XMLIO::SaveMapRowColNames({}, true, &ns, &nl);
        file = w.bytes();
    }
    const QDomElement g = root.firstChildElement("GUIDs");
    EXPECT_EQ(g.attribute("Count"), "3");
    // Numbers follow first use: {b-2} is 0 and {a-1} is 1, so the list is 0, 1, 0.
    EXPECT_EQ(g.text(), "0~1;0");
    EXPECT_EQ(root.firstChildElement("None").attribute("Count"), "0");
    EXPECT_EQ(root.firstChildElement("Names").firstChildElement("I2").text(), "");
    // Entries in string order, each with the index of its first use.
    EXPECT_EQ(gs, 0);
    EXPECT_EQ(file.mid(0, int(gl)), QByteArray("{a-1},1;{b-2},0;"));
    EXPECT_EQ(ns, gl);
    EXPECT_EQ(ns + nl, file.size());
    EXPECT_TRUE(globle_MapSaveGUID.isEmpty());
    EXPECT_TRUE(globle_MapSaveRowColNames.isEmpty());

    // A second save numbers from 0 again.
    {
        QDomDocument d2;
        QDomElement r2 = newRoot(d2);
        WriteSession w;
        XMLIO::Save2XML_GUIDList(d2, r2, {"{a-1}"}, "G");
        EXPECT_EQ(r2.firstChildElement("G").text(), "0");
        qint64 s = 0, l = 0;
        XMLIO::SaveMapGUID({}, true, &s, &l);
    }

    ReadSession r(file);
    XMLIO::ReadMapGUID({}, true, &gs, &gl);
    XMLIO::ReadMapRowColNames({}, true, &ns, &nl);
    // Old content shows that a read replaces the list instead of adding to it.
    QStringList guids2 = {"stale"}, none = {"stale"};
    QVector<QStringList> names2;
    XMLIO::ReadXML_GUIDList(root, guids2, "GUIDs");
    XMLIO::ReadXML_GUIDList(root, none, "None");
    XMLIO::ReadXML_RowColNames(root, names2, "Names");
    EXPECT_EQ(guids2, guids);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(names2, names);
    // An index the table lacks reads as an empty string.
    EXPECT_EQ(XMLIO::ReadMapGUID({"1", "", "9"}, false, nullptr, nullptr), QStringList({"{a-1}", ""}));

    const qint64 zero = 0;
    // Loading a table of length zero empties the global map, so no entries leak into later tests.
    XMLIO::ReadMapGUID({}, true, &zero, &zero);
    XMLIO::ReadMapRowColNames({}, true, &zero, &zero);
    EXPECT_TRUE(globle_MapReadGUID.isEmpty());
    EXPECT_TRUE(globle_MapReadRowColNames.isEmpty());
}

TEST(XMLIOTables, MalformedTableEntriesAreSkipped)
{
    const QByteArray table = "{g},0;broken;{h},x;{i},2;";
    ReadSession r(table);
    const qint64 start = 0, length = table.size() + 50; // longer than the file
    XMLIO::ReadMapGUID({}, true, &start, &length);
    // Only {g} and {i} have both a comma and a numeric index. The length reaching 50 bytes past
    // the end does not stop them from loading.
    EXPECT_EQ(globle_MapReadGUID.size(), 2);
    EXPECT_EQ(globle_MapReadGUID.value(2), "{i}");
    const qint64 zero = 0;
    XMLIO::ReadMapGUID({}, true, &zero, &zero);
}

TEST(XMLIOTables, OldFormListsArePlainStrings)
{
    VersionGuard v("1.1.0");
    QDomDocument doc;
    doc.setContent(QByteArray("<N><G Count=\"2\"><I1>{a}</I1><I2>{b}</I2></G>"
                              "<R Count=\"2\"><Item_1 Count=\"1\"><I1>n1</I1></Item_1>"
                              "<Item_2 Count=\"0\"/></R></N>"));
    QStringList g;
    QVector<QStringList> r;
    XMLIO::ReadXML_GUIDList(doc.documentElement(), g, "G");
    XMLIO::ReadXML_RowColNames(doc.documentElement(), r, "R");
    EXPECT_EQ(g, QStringList({"{a}", "{b}"}));
    // The item with Count 0 still yields an empty list, so later lists keep their positions.
    EXPECT_EQ(r, QVector<QStringList>({{"n1"}, {}}));
}
