/*
 * Checks that values written by the XMLIO functions come back unchanged, or as fixed defaults when
 * the input lacks something. The DOM forms put elements under a QDomElement and number arrays into
 * a byte block that the elements point into by Start and Length, so writing needs a live
 * WriteSession and reading a ReadSession over the same bytes. The stream forms keep everything
 * inside the XML text and are read strictly in the order of writing. Missing elements, wrong
 * counts and documents that break off are covered for both kinds of reader.
 */
#include "FileSession.h"

#include "io/XMLIO.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

using VLT::Interfaces::XMLIO;
using namespace VltTest;

TEST(XMLIOValues, DomFormsRoundTrip)
{
    QDomDocument doc;
    QDomElement root = newRoot(doc);
    const QColor red(255, 0, 0), glass(10, 20, 30, 40);
    // Neither coordinate survives a short decimal form: 0.1 has no exact binary value and -1e-300
    // would collapse to zero under fixed notation.
    const QPointF pt(0.1, -1e-300);
    const QPolygonF tri({QPointF(0, 0), QPointF(1, 0), QPointF(0, 1)});
    const QStringList sl = {"a", "", "c"};
    const QVector<QString> vs = {"x"};
    // The empty second list has to keep its place, since dropping it would shorten the outer
    // vector.
    const QVector<QStringList> vsl = {{"p", "q"}, {}};
    QMap<QString, QString> map;
    map.insert("k2", "v2");
    map.insert("k1", "v1");
    const QVector<QMap<QString, QString>> vmap = {map, {}};
    const QVector<qint32> longs = {-1, 7};
    const QVector<double> doubles = {1.0 / 3.0, -0.0};
    QByteArray file;
    {
        // The session covers the saves only. Its bytes are copied out before the scope closes, so
        // that the read session further down starts from the finished block.
        WriteSession w;
        XMLIO::Save2XML_QColor(doc, root, red, "Red");
        XMLIO::Save2XML_QColor(doc, root, glass, "Glass");
        XMLIO::Save2XML_QPointF(doc, root, pt, "Pt");
        XMLIO::Save2XML_QPolygonF(doc, root, tri, "Tri");
        XMLIO::Save2XML_QStringList(doc, root, sl, "SL");
        XMLIO::Save2XML_QVectorQString(doc, root, vs, "VS");
        XMLIO::Save2XML_QVectorQStringList(doc, root, vsl, "VSL");
        XMLIO::Save2XML_QMapQStringQString(doc, root, map, "Map");
        XMLIO::Save2XML_QVectorQMap(doc, root, vmap, "VMap");
        XMLIO::Save2XML_QVectorLong(doc, root, longs, "Longs");
        XMLIO::Save2XML_QVectordouble(doc, root, doubles, "D");
        XMLIO::Save2XML_QVectordouble(doc, root, {}, "NoD");
        file = w.bytes();
    }
    const QDomElement red_ = root.firstChildElement("Red");
    EXPECT_EQ(red_.attribute("r"), "255");
    EXPECT_EQ(red_.attribute("g"), "0");
    EXPECT_EQ(red_.attribute("a"), "255");
    const QDomElement triPts = root.firstChildElement("Tri").firstChildElement("Points");
    EXPECT_EQ(triPts.attribute("Row"), "3");
    EXPECT_EQ(triPts.attribute("Col"), "2");
    // Three points of two doubles take 3 * 2 * 8 = 48 bytes. They lie column by column: the x
    // values 0, 1, 0 come first, then the y values 0, 0, 1.
    EXPECT_EQ(file.mid(triPts.attribute("Start").toInt(), 48), rawBytes(std::vector<double>{0, 1, 0, 0, 0, 1}));
    const QDomElement m = root.firstChildElement("Map");
    // QMap iterates in key order, so k1 becomes I1 although it was inserted after k2.
    EXPECT_EQ(m.firstChildElement("I1").attribute("Name"), "k1");
    EXPECT_EQ(m.firstChildElement("I2").attribute("Value"), "v2");
    const QDomElement lp = root.firstChildElement("Longs").firstChildElement("Points");
    // The values are stored as 32-bit words, with -1 wrapped to 4294967295, and the reader has to
    // turn that back into a negative number.
    EXPECT_EQ(file.mid(lp.attribute("Start").toInt(), lp.attribute("Length").toInt()),
              rawBytes(std::vector<quint32>{4294967295u, 7u}));
    EXPECT_EQ(root.firstChildElement("NoD").firstChildElement("Points").attribute("Length"), "0");
    EXPECT_EQ(root.firstChildElement("VSL").firstChildElement("I1").attribute("Count"), "2");

    ReadSession r(file);
    QColor red2, glass2;
    QPointF pt2;
    QPolygonF tri2;
    QStringList sl2;
    QVector<QString> vs2;
    QVector<QStringList> vsl2;
    QMap<QString, QString> map2;
    QVector<QMap<QString, QString>> vmap2;
    QVector<qint32> longs2;
    // none2 starts with one element so that the final check can tell a cleared vector from one the
    // reader never touched.
    QVector<double> doubles2, none2 = {5};
    XMLIO::ReadXML_QColor(root, red2, "Red");
    XMLIO::ReadXML_QColor(root, glass2, "Glass");
    XMLIO::ReadXML_QPointF(root, pt2, "Pt");
    XMLIO::ReadXML_QPolygonF(root, tri2, "Tri");
    XMLIO::ReadXML_QStringList(root, sl2, "SL");
    XMLIO::ReadXML_QVectorQString(root, vs2, "VS");
    XMLIO::ReadXML_QVectorQStringList(root, vsl2, "VSL");
    XMLIO::ReadXML_QMapQStringQString(root, map2, "Map");
    XMLIO::ReadXML_QVectorQMap(root, vmap2, "VMap");
    XMLIO::ReadXML_QVectorLong(root, longs2, "Longs");
    XMLIO::ReadXML_QVectordouble(root, doubles2, "D");
    XMLIO::ReadXML_QVectordouble(root, none2, "NoD");
    EXPECT_EQ(red2, red);
    EXPECT_EQ(glass2, glass);
    EXPECT_EQ(pt2, pt);
    EXPECT_EQ(tri2, tri);
    EXPECT_EQ(sl2, sl);
    EXPECT_EQ(vs2, vs);
    EXPECT_EQ(vsl2, vsl);
    EXPECT_EQ(map2, map);
    EXPECT_EQ(vmap2, vmap);
    EXPECT_EQ(longs2, longs);
    ASSERT_EQ(doubles2.size(), 2);
    // The bytes are compared because -0.0 == 0.0 holds and would hide a lost sign. The size
    // assertion before it keeps memcmp within both vectors.
    EXPECT_EQ(std::memcmp(doubles2.constData(), doubles.constData(), 16), 0);
    EXPECT_TRUE(none2.isEmpty());
}

TEST(XMLIOValues, MissingPartsReadAsDefaults)
{
    QDomDocument doc;
    // L promises five entries but has two, with loose text between them, and V promises two lists
    // but has one. The colour lacks its alpha attribute.
    doc.setContent(QByteArray("<N><C r=\"1\" g=\"2\" b=\"3\"/><L Count=\"5\"><I1>a</I1>text<I2>b</I2></L>"
                              "<V Count=\"2\"><I1 Count=\"1\"><I1>z</I1></I1></V></N>"));
    const QDomElement root = doc.documentElement();
    // Each target starts with a value of its own, so an overwritten one can be told from one left
    // alone. The alpha of c starts at 255, so the expected 0 has to come from the reader.
    QColor c(9, 9, 9), untouched(1, 2, 3);
    QPointF p(4, 5);
    QStringList l;
    QVector<QStringList> v;
    XMLIO::ReadXML_QColor(root, c, "C");
    XMLIO::ReadXML_QColor(root, untouched, "Nope");
    XMLIO::ReadXML_QPointF(root, p, "Nope");
    XMLIO::ReadXML_QStringList(root, l, "L");
    XMLIO::ReadXML_QVectorQStringList(root, v, "V");
    EXPECT_EQ(c, QColor(1, 2, 3, 0)); // no "a": fully transparent
    EXPECT_EQ(untouched, QColor(1, 2, 3));
    EXPECT_EQ(p, QPointF(4, 5));
    EXPECT_EQ(l, QStringList({"a", "b"}));
    // The two kinds differ on a count that is too high: a string list ends with the entries found,
    // while a vector of lists keeps the promised size and leaves the rest empty.
    EXPECT_EQ(v, QVector<QStringList>({{"z"}, {}}));
}

TEST(XMLIOValues, StreamFormsRoundTrip)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement("N");
    XMLIO::Save3XML_QStringList(w, {"a", "", "c"}, "SL");
    XMLIO::Save3XML_QVectordouble(w, {1.0 / 3.0}, "D");
    XMLIO::Save3XML_QPolygonF(w, QPolygonF(QVector<QPointF>{QPointF(1, 2), QPointF(3, 4)}), "P");
    XMLIO::Save3XML_QColor(w, QColor(1, 2, 3, 4), "C");
    XMLIO::Save3XML_Mat(w, arma::vec(), "Empty");
    XMLIO::Save3XML_Mat(w, arma::mat({{1, 2}, {3, 4}}), "M");
    XMLIO::Save3XML_QVectorQStringList(w, {{"x"}, {"y", "z"}}, "VSL");
    XMLIO::Save3XML_QVectorInt(w, {-3, 4}, "VI");
    // G carries neither attributes nor children, which makes it the input for a GUID list without
    // a Count.
    w.writeStartElement("G");
    w.writeEndElement();
    w.writeEndElement();
    // Doubles in a list are written with six significant digits, so 1/3 is shortened here. The
    // reading half therefore expects 0.333333 and not 1.0 / 3.0.
    EXPECT_TRUE(xml.contains("<D Count=\"1\"><I1>0.333333</I1></D>"));
    // A default arma::vec is 0 x 1, and this shape is written even though there is no content.
    EXPECT_TRUE(xml.contains("<Empty Row=\"0\" Col=\"1\"></Empty>"));

    QXmlStreamReader r(xml);
    // The first token is the start of the document, the second the start of N and the third the
    // start of SL, where the first reader takes over.
    r.readNext();
    r.readNext(); // on <N>
    r.readNext();
    QStringList sl;
    QVector<double> d;
    QPolygonF p;
    QColor c;
    arma::vec e = arma::ones<arma::vec>(2);
    arma::mat m;
    QVector<QStringList> vsl;
    QVector<int> vi;
    QStringList g = {"stale"};
    // The calls follow the order of writing, as a stream reader cannot go back. After the polygon,
    // the colour and the matrices the test steps to the next element itself; after the string,
    // number and nested lists it does not, so an added or dropped readNext() would put the next
    // call on the wrong token.
    XMLIO::Read3XML_QStringList(r, sl, "SL");
    XMLIO::Read3XML_QVectordouble(r, d, "D");
    XMLIO::Read3XML_QPolygonF(r, p, "P");
    r.readNext();
    XMLIO::Read3XML_QColor(r, c, "C");
    r.readNext();
    XMLIO::Read3XML_Mat(r, e, "Empty");
    r.readNext();
    XMLIO::Read3XML_Mat(r, m, "M");
    r.readNext();
    XMLIO::Read3XML_QVectorQStringList(r, vsl, "VSL");
    XMLIO::Read3XML_QVectorInt(r, vi, "VI");
    XMLIO::Read3XML_GUIDList(r, g, "G");
    EXPECT_EQ(sl, QStringList({"a", "", "c"}));
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d[0], 0.333333);
    EXPECT_EQ(p, QPolygonF(QVector<QPointF>{QPointF(1, 2), QPointF(3, 4)}));
    EXPECT_EQ(c, QColor(1, 2, 3, 4));
    EXPECT_EQ(e.n_rows, 0u);
    EXPECT_EQ(e.n_cols, 1u);
    // The tolerance is zero because matrices, unlike the number lists, have to come back exactly.
    EXPECT_TRUE(arma::approx_equal(m, arma::mat({{1, 2}, {3, 4}}), "absdiff", 0.0));
    EXPECT_EQ(vsl, QVector<QStringList>({{"x"}, {"y", "z"}}));
    EXPECT_EQ(vi, QVector<int>({-3, 4}));
    EXPECT_TRUE(g.isEmpty()); // no Count
    EXPECT_FALSE(r.hasError());
}

TEST(XMLIOValues, StreamReadersStopOnBrokenInput)
{
    // Counts that promise more than the document holds must not loop for ever.
    QXmlStreamReader r(QByteArray("<L Count=\"1000\"><I1>a</I1>"));
    QStringList l;
    XMLIO::Read3XML_QStringList(r, l, "L");
    EXPECT_EQ(l, QStringList({"a"}));
    // Sixteen doubles need 128 bytes, far more than the text can supply. The promised shape is
    // kept and the first cell reads as zero.
    QXmlStreamReader r2(QByteArray("<M Row=\"4\" Col=\"4\">AAAA</M>"));
    arma::mat m;
    XMLIO::Read3XML_Mat(r2, m, "M");
    EXPECT_EQ(m.n_rows, 4u);
    EXPECT_EQ(m(0, 0), 0.0);
    // This shape would need 10^10 doubles, about 80 GB, so the size must be turned down and not
    // allocated. m still holds the 4 x 4 result, hence an empty matrix shows that it was reset.
    QXmlStreamReader r3(QByteArray("<M Row=\"100000\" Col=\"100000\">AAAAAAAAAAA=</M>"));
    XMLIO::Read3XML_Mat(r3, m, "M");
    EXPECT_TRUE(m.is_empty());
}
