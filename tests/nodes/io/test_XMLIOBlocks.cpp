/*
 * Round-trips Armadillo matrices, cubes, fields and sparse matrices through XMLIO, where DOM
 * elements carry shape and position while the numbers go to a separate binary file. A test saves
 * during a WriteSession, takes the bytes, then opens a ReadSession on them and reads through the
 * DOM tree, so tree and bytes have to come from the same save. The form used under version 1.1.0
 * keeps its numbers as base64 text in the tree and needs no file. Damaged input has to end in one
 * fixed error text.
 */
#include "FileSession.h"

#include "io/XMLIO.h"

#include <gtest/gtest.h>

#include <armadillo>

using VLT::Interfaces::XMLIO;
using namespace VltTest;

namespace {
const char* kFailed = "read matrix from file failed";
}

TEST(XMLIOBlocks, DenseBlockLayoutAndPositions)
{
    QDomDocument doc;
    QDomElement root = newRoot(doc);
    WriteSession w;
    const arma::mat a = {{1, 2}, {3, 4}, {5, 6}};
    const arma::Mat<arma::uword> idx = {{7, 8}};
    const arma::mat empty;
    XMLIO::Save2XML_Mat(doc, root, a, "X");
    XMLIO::Save2XML_Mat(doc, root, idx, "Idx");
    XMLIO::Save2XML_Mat(doc, root, empty, "E");
    XMLIO::Save2XML_Mat(doc, root, a, ""); // writes nothing
    const QByteArray file = w.bytes();

    const QDomElement x = root.firstChildElement("X");
    EXPECT_EQ(x.attribute("Row"), "3");
    EXPECT_EQ(x.attribute("Col"), "2");
    EXPECT_EQ(x.attribute("Start"), "0");
    // Six doubles of 8 bytes make 48, which is where the next block starts. Its two indices take 4
    // bytes each, whatever the width of arma::uword, so the empty matrix is recorded at 56 with
    // length 0.
    EXPECT_EQ(x.attribute("Length"), "48");
    const QDomElement i = root.firstChildElement("Idx");
    EXPECT_EQ(i.attribute("Start"), "48");
    EXPECT_EQ(i.attribute("Length"), "8");
    const QDomElement e = root.firstChildElement("E");
    EXPECT_EQ(e.attribute("Start"), "56");
    EXPECT_EQ(e.attribute("Length"), "0");
    EXPECT_EQ(root.childNodes().size(), 3);

    // Column-major doubles, then two 32-bit indices.
    QByteArray expected = rawBytes(std::vector<double>{1, 3, 5, 2, 4, 6});
    expected += rawBytes(std::vector<quint32>{7, 8});
    EXPECT_EQ(file, expected);

    ReadSession r(file);
    arma::mat a2;
    arma::Mat<arma::uword> idx2;
    // Both vectors start filled so that the reads below prove a reset. A missing or empty name
    // drops the elements but keeps the fixed dimension: 0x1 for the column vector, 1x0 for the row
    // vector.
    arma::vec colVec = arma::ones<arma::vec>(3);
    arma::rowvec rowVec = arma::ones<arma::rowvec>(3);
    XMLIO::ReadXML_Mat(root, a2, "X");
    XMLIO::ReadXML_Mat(root, idx2, "Idx");
    XMLIO::ReadXML_Mat(root, colVec, "Missing");
    XMLIO::ReadXML_Mat(root, rowVec, "");
    EXPECT_TRUE(arma::approx_equal(a, a2, "absdiff", 0.0));
    EXPECT_TRUE(arma::all(arma::vectorise(idx == idx2)));
    EXPECT_EQ(colVec.n_rows, 0u);
    EXPECT_EQ(colVec.n_cols, 1u);
    EXPECT_EQ(rowVec.n_rows, 1u);
    EXPECT_EQ(rowVec.n_cols, 0u);
}

TEST(XMLIOBlocks, CubeFieldAndSparseShapes)
{
    QDomDocument doc;
    QDomElement root = newRoot(doc);
    WriteSession w;
    arma::cube c(2, 2, 2);
    for (arma::uword k = 0; k < c.n_elem; ++k)
        c[k] = double(k + 1);
    arma::field<arma::mat> f(2, 3);
    for (arma::uword i = 0; i < 2; ++i)
        for (arma::uword j = 0; j < 3; ++j)
            f(i, j) = arma::mat(1, 1, arma::fill::value(double(10 * i + j)));
    arma::sp_mat s(3, 3);
    s(2, 0) = 1.5;
    s(0, 2) = -2.0;
    XMLIO::Save2XML_Cube(doc, root, c, "C");
    XMLIO::Save2XML_Field(doc, root, f, "F");
    XMLIO::Save2XML_SpMat(doc, root, s, "S");
    const QByteArray file = w.bytes();

    const QDomElement ce = root.firstChildElement("C");
    EXPECT_EQ(ce.attribute("Slice"), "2");
    EXPECT_EQ(ce.attribute("Length"), "64");
    // Slices follow one another, so the first 32 bytes are the four doubles of slice 0.
    EXPECT_EQ(file.left(32), rawBytes(std::vector<double>{1, 2, 3, 4}));

    QStringList cells;
    for (QDomElement k = root.firstChildElement("F").firstChildElement(); !k.isNull(); k = k.nextSiblingElement())
        cells << k.tagName();
    // Cells are written row by row, unlike the column-major numbers inside a matrix, and their
    // tags carry zero-based row and column.
    EXPECT_EQ(cells, QStringList({"Field_ContentRow0Col0", "Field_ContentRow0Col1", "Field_ContentRow0Col2",
                                  "Field_ContentRow1Col0", "Field_ContentRow1Col1", "Field_ContentRow1Col2"}));

    const QDomElement se = root.firstChildElement("S");
    EXPECT_EQ(se.attribute("NonZero"), "2");
    // Each sparse array has one extra entry at its end. Two non-zeros give 3 doubles (24 bytes)
    // and 3 row indices (12 bytes); three columns give 4 pointers plus a closing 0xFFFFFFFF (20
    // bytes).
    EXPECT_EQ(se.firstChildElement("values").attribute("Length"), "24");
    EXPECT_EQ(se.firstChildElement("row_indices").attribute("Length"), "12");
    EXPECT_EQ(se.firstChildElement("col_ptrs").attribute("Length"), "20");
    const qint64 cp = se.firstChildElement("col_ptrs").attribute("Start").toLongLong();
    // Pointers 0, 1, 1, 2 mean one value in column 0, none in column 1 and one in column 2.
    EXPECT_EQ(file.mid(int(cp), 20), rawBytes(std::vector<quint32>{0, 1, 1, 2, 0xFFFFFFFFu}));

    ReadSession r(file);
    arma::cube c2;
    arma::field<arma::mat> f2;
    arma::sp_mat s2;
    XMLIO::ReadXML_Cube(root, c2, "C");
    XMLIO::ReadXML_Field(root, f2, "F");
    XMLIO::ReadXML_SpMat(root, s2, "S");
    EXPECT_TRUE(arma::approx_equal(c, c2, "absdiff", 0.0));
    // The shape is asserted first because f2(1, 2) below would be out of range in a smaller field;
    // that cell was filled with 10 * 1 + 2 = 12.
    ASSERT_EQ(f2.n_rows, 2u);
    ASSERT_EQ(f2.n_cols, 3u);
    EXPECT_EQ(f2(1, 2)(0, 0), 12.0);
    EXPECT_EQ(s2.n_nonzero, 2u);
    EXPECT_EQ(double(s2(2, 0)), 1.5);
    EXPECT_EQ(double(s2(0, 2)), -2.0);
}

TEST(XMLIOBlocks, LargeRoundTripIsBitIdentical)
{
    QDomDocument doc;
    QDomElement root = newRoot(doc);
    arma::arma_rng::set_seed(7);
    const arma::mat big = arma::randn<arma::mat>(1000, 2000);
    WriteSession w;
    XMLIO::Save2XML_Mat(doc, root, big, "Big");
    const QByteArray file = w.bytes();
    ReadSession r(file);
    arma::mat back;
    XMLIO::ReadXML_Mat(root, back, "Big");
    ASSERT_EQ(back.n_elem, big.n_elem);
    // Comparing bytes is stricter than comparing values, since it also tells -0.0 from 0.0. The
    // element count is asserted before it so that memcmp stays inside both buffers.
    EXPECT_EQ(std::memcmp(back.memptr(), big.memptr(), big.n_elem * sizeof(double)), 0);
}

TEST(XMLIOBlocks, OldInlineForm)
{
    VersionGuard v("1.1.0");
    QDomDocument doc;
    // The sparse arrays keep their extra last entry here too. Column pointers 0, 0, 1 leave column
    // 0 empty and put the single value 4 in column 1, at row 1.
    doc.setContent(QByteArray("<Node><X Row=\"2\" Col=\"1\">") + rawBytes(std::vector<double>{2.5, -1}).toBase64() +
                   "</X><S Row=\"2\" Col=\"2\" NonZero=\"1\"><values>" + rawBytes(std::vector<double>{4, 0}).toBase64() +
                   "</values><row_indices>" + rawBytes(std::vector<quint32>{1, 0}).toBase64() +
                   "</row_indices><col_ptrs>" + rawBytes(std::vector<quint32>{0, 0, 1, 0xFFFFFFFFu}).toBase64() +
                   "</col_ptrs></S><Short Row=\"2\" Col=\"1\">AAAA</Short></Node>");
    const QDomElement root = doc.documentElement();
    arma::mat x;
    arma::sp_mat s;
    XMLIO::ReadXML_Mat(root, x, "X");
    XMLIO::ReadXML_SpMat(root, s, "S");
    ASSERT_EQ(x.n_rows, 2u);
    ASSERT_EQ(x.n_cols, 1u);
    EXPECT_EQ(x(0, 0), 2.5);
    EXPECT_EQ(x(1, 0), -1.0);
    EXPECT_EQ(double(s(1, 1)), 4.0);
    EXPECT_EQ(s.n_nonzero, 1u);
    // "AAAA" decodes to 3 bytes, while a 2x1 matrix of doubles needs 16.
    EXPECT_EQ(thrownText([&] { XMLIO::ReadXML_Mat(root, x, "Short"); }), kFailed);
}

// Blocks whose recorded position, length or content disagree with the file.
TEST(XMLIOBlocks, DamagedBlocksAreRefused)
{
    QDomDocument doc;
    QDomElement root = newRoot(doc);
    WriteSession w;
    XMLIO::Save2XML_Mat(doc, root, arma::mat(4, 3, arma::fill::ones), "X");
    arma::sp_mat s(3, 3);
    s(1, 1) = 1;
    XMLIO::Save2XML_SpMat(doc, root, s, "S");
    const QByteArray file = w.bytes();
    const QDomElement x = root.firstChildElement("X");

    // Truncated inside the block: error and a zero matrix of the shape.
    {
        // The block is 4 * 3 * 8 = 96 bytes long, so 40 bytes hold only its first five doubles;
        // none of them may show up in the result.
        ReadSession r(file.left(40));
        arma::mat m;
        EXPECT_EQ(thrownText([&] { XMLIO::ReadXML_Mat(root, m, "X"); }), kFailed);
        EXPECT_EQ(m.n_rows, 4u);
        EXPECT_EQ(m.n_cols, 3u);
        EXPECT_EQ(arma::accu(arma::abs(m)), 0.0);
    }
    struct Case
    {
        const char* attr;
        const char* value;
    };
    // Each case spoils one attribute and leaves the file intact. Col 100000, for instance, would
    // need 4 * 100000 * 8 = 3200000 bytes against a recorded Length of 96.
    const Case cases[] = {
        {"Start", "-8"},        {"Start", "99999999999"}, {"Length", "8"},     {"Length", "-1"},
        {"Row", "99999999999"}, {"Row", "-3"},            {"Col", "100000"},
    };
    for (const Case& c : cases) {
        QDomDocument d2;
        QDomElement r2 = newRoot(d2);
        QDomElement copy = x.cloneNode(true).toElement();
        copy.setAttribute(c.attr, c.value);
        r2.appendChild(copy);
        ReadSession r(file);
        arma::mat m;
        EXPECT_EQ(thrownText([&] { XMLIO::ReadXML_Mat(r2, m, "X"); }), kFailed) << c.attr << "=" << c.value;
    }
    // A sparse layout whose row index lies outside the matrix.
    {
        QByteArray bad = file;
        const QDomElement ri = root.firstChildElement("S").firstChildElement("row_indices");
        const quint32 outside = 7;
        // Overwrites the first row index in place. The file keeps its size, so the other recorded
        // positions still hold and only the index value 7 in a 3-row matrix is wrong.
        bad.replace(ri.attribute("Start").toInt(), 4, QByteArray(reinterpret_cast<const char*>(&outside), 4));
        ReadSession r(bad);
        arma::sp_mat m;
        EXPECT_EQ(thrownText([&] { XMLIO::ReadXML_SpMat(root, m, "S"); }), kFailed);
    }
    // No read file at all.
    {
        arma::mat m;
        EXPECT_EQ(thrownText([&] { XMLIO::ReadXML_Mat(root, m, "X"); }), kFailed);
    }
}
