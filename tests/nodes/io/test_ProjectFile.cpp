/*
 * Saves node trees to project files in a temporary directory, opens them again and compares the
 * two trees, then does the same with old, damaged and unwritable files. One test node carries a
 * value of each kind and is registered with the node factory, so that opening a file can create it
 * from its type number; another throws in the middle of its save. Saving and opening work through
 * global state: the current write and read file, the GUID maps, the format version and the node
 * registry. The tests therefore also check that this state is cleared, or left as it was, after
 * success and after failure.
 */
#include "FileSession.h"

#include "core/NodeBase.h"
#include "core/NodeFactrory.h"
#include "core/NodeHashMap.h"
#include "io/ProjectFile.h"
#include "io/XMLIO.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <libsvm/svm.h>

#include <random>
#include <stdexcept>

#include <csignal>
#include <sys/resource.h>

using namespace VLT::Interfaces;
using namespace VltTest;

namespace {

// kHolderType is registered with the factory below, so files holding it can be opened;
// kFailingType is not, as its node is used just for saving.
constexpr NodeBase::NodeType kHolderType = static_cast<NodeBase::NodeType>(0x7FFF01);
constexpr NodeBase::NodeType kFailingType = static_cast<NodeBase::NodeType>(0x7FFF02);

// Takes the place of libsvm's print function, so that training writes nothing into the test
// output.
void quiet(const char*) {}

// A node holding one value of every kind the project file carries.
class Holder : public NodeBase
{
public:
    explicit Holder(const QString& name = QString(), NodeBase* parent = nullptr) : NodeBase(name, parent)
    {
        // The factory calls this constructor without arguments, so the type number has to be set
        // here for nodes made on opening as well.
        m_nNodeType = kHolderType;
    }
    // The holder owns its model. libsvm's function takes the address of the pointer and also frees
    // the support vectors if the model is marked as owning them, which trainModel() sees to.
    ~Holder() override
    {
        if (svm)
            svm_free_and_destroy_model(&svm);
    }

    arma::mat dense;
    arma::vec column;
    arma::Mat<arma::uword> indices;
    arma::Mat<unsigned char> bytes;
    arma::cube cube;
    arma::field<arma::mat> field;
    arma::sp_mat sparse;
    QStringList rowGuids;
    QVector<QStringList> names;
    QStringList strings;
    QMap<QString, QString> map;
    QColor opaque, glass;
    QPolygonF polygon;
    QVector<qint32> longs;
    // Null stands for a node without a model, as in holder B.
    svm_model* svm = nullptr;

    // The tag given with each value is the one ReadFromXML_Content asks for, so a tag changed here
    // has to be changed there too. The matrix X goes first, which puts its block ahead of the
    // node's others.
    void Save2XML_Content(QDomDocument& doc, QDomElement& e) override
    {
        NodeBase::Save2XML_Content(doc, e);
        QDomElement d = doc.createElement("Data");
        e.appendChild(d);
        XMLIO::Save2XML_Mat(doc, d, dense, "X");
        XMLIO::Save2XML_Mat(doc, d, column, "Y");
        XMLIO::Save2XML_Mat(doc, d, indices, "Idx");
        XMLIO::Save2XML_Mat(doc, d, bytes, "Bytes");
        XMLIO::Save2XML_Cube(doc, d, cube, "Cube");
        XMLIO::Save2XML_Field(doc, d, field, "Field");
        XMLIO::Save2XML_SpMat(doc, d, sparse, "Sparse");
        XMLIO::Save2XML_GUIDList(doc, d, rowGuids, "RowGUID");
        XMLIO::Save2XML_RowColNames(doc, d, names, "Names");
        XMLIO::Save2XML_QStringList(doc, d, strings, "Strings");
        XMLIO::Save2XML_QMapQStringQString(doc, d, map, "Map");
        XMLIO::Save2XML_QColor(doc, d, opaque, "Opaque");
        XMLIO::Save2XML_QColor(doc, d, glass, "Glass");
        XMLIO::Save2XML_QPolygonF(doc, d, polygon, "Polygon");
        XMLIO::Save2XML_QVectorLong(doc, d, longs, "Longs");
        // Without a model no svmmodel element is written. The reader then gets a null element, and
        // the round trip expects the pointer to stay null.
        if (svm) {
            QDomElement s = doc.createElement("svmmodel");
            d.appendChild(s);
            XMLIO::Save2XML_SVM(doc, s, *svm, "LibSVM_Model");
        }
    }
    void ReadFromXML_Content(QDomElement& e) override
    {
        NodeBase::ReadFromXML_Content(e);
        const QDomElement d = e.firstChildElement("Data");
        XMLIO::ReadXML_Mat(d, dense, "X");
        XMLIO::ReadXML_Mat(d, column, "Y");
        XMLIO::ReadXML_Mat(d, indices, "Idx");
        XMLIO::ReadXML_Mat(d, bytes, "Bytes");
        XMLIO::ReadXML_Cube(d, cube, "Cube");
        XMLIO::ReadXML_Field(d, field, "Field");
        XMLIO::ReadXML_SpMat(d, sparse, "Sparse");
        XMLIO::ReadXML_GUIDList(d, rowGuids, "RowGUID");
        XMLIO::ReadXML_RowColNames(d, names, "Names");
        XMLIO::ReadXML_QStringList(d, strings, "Strings");
        XMLIO::ReadXML_QMapQStringQString(d, map, "Map");
        XMLIO::ReadXML_QColor(d, opaque, "Opaque");
        XMLIO::ReadXML_QColor(d, glass, "Glass");
        XMLIO::ReadXML_QPolygonF(d, polygon, "Polygon");
        XMLIO::ReadXML_QVectorLong(d, longs, "Longs");
        XMLIO::ReadXML_SVM(d.firstChildElement("svmmodel"), svm, "LibSVM_Model");
    }
};

// A node whose save breaks off half-way.
class Failing : public NodeBase
{
public:
    Failing() { m_nNodeType = kFailingType; }
    void Save2XML_Content(QDomDocument& doc, QDomElement& e) override
    {
        // The base content and a 10 x 10 matrix are written before the throw, so the save already
        // has partial output to discard when the exception reaches it.
        NodeBase::Save2XML_Content(doc, e);
        XMLIO::Save2XML_Mat(doc, e, arma::mat(10, 10, arma::fill::ones), "X");
        throw std::runtime_error("disk on fire");
    }
};

// A namespace-scope object, so the registration is done before the tests run.
const NodeFactoryRegistrar registerHolder(NodeFactrory::Table::Node, {kHolderType},
                                          []() -> NodeBase* { return new Holder; });

// Compares bytes, not values: -0.0 and 0.0 count as different, and a NaN equals itself if its bits
// match. Length 0 is answered first because an empty matrix may have a null pointer, which memcmp
// must not be given.
bool sameBits(const void* a, const void* b, size_t n)
{
    return n == 0 || std::memcmp(a, b, n) == 0;
}

template <typename M>
bool sameMatrix(const M& a, const M& b)
{
    // The shapes are compared first, so the byte comparison runs just when both sides hold the
    // same number of elements.
    return a.n_rows == b.n_rows && a.n_cols == b.n_cols &&
           sameBits(a.memptr(), b.memptr(), a.n_elem * sizeof(typename M::elem_type));
}

// Trains a small two-class model whose support vectors end up in memory of its own, ready to be
// handed to a Holder.
svm_model* trainModel()
{
    svm_set_print_string_function(&quiet);
    static std::vector<std::vector<svm_node>> rows;
    static std::vector<svm_node*> x;
    static std::vector<double> y;
    rows.clear();
    x.clear();
    y.clear();
    for (int i = 0; i < 8; ++i) {
        // Index -1 ends a row, so each row takes three nodes. Row 5, for example, is (1, 1), (2,
        // 3) with label 2; rows 0 to 3 have 0 as second feature and label 1.
        rows.push_back({{1, double(i % 4)}, {2, double(i / 4) * 3}, {-1, 0}});
        y.push_back(i / 4 + 1);
    }
    for (auto& r : rows)
        x.push_back(r.data());
    svm_problem prob{8, y.data(), x.data()};
    // The empty braces set the remaining fields to zero, which means no class weights, no
    // shrinking and no probability estimates.
    svm_parameter p{};
    p.svm_type = C_SVC;
    p.kernel_type = RBF;
    p.gamma = 0.5;
    p.C = 1;
    p.eps = 1e-3;
    p.cache_size = 10;
    svm_model* m = svm_train(&prob, &p);
    // Take the rows into the model's own memory so it outlives the data.
    int total = 0;
    for (int i = 0; i < m->l; ++i)
        total += 3;
    // One block for all vectors, three nodes each: with 8 support vectors that is 24 nodes. It
    // comes from malloc because libsvm releases it with free.
    svm_node* block = static_cast<svm_node*>(std::malloc(sizeof(svm_node) * size_t(total)));
    for (int i = 0; i < m->l; ++i) {
        // After training, SV[i] still points into the static rows, so the nodes are copied before
        // the pointer is moved. Vector 1 goes to nodes 3 to 5 of the block.
        std::memcpy(block + 3 * i, m->SV[i], 3 * sizeof(svm_node));
        m->SV[i] = block + 3 * i;
    }
    // With this flag set, libsvm frees SV[0] and nothing else for the vectors. That releases all
    // of them because SV[0] is the start of the single block.
    m->free_sv = 1;
    return m;
}

// A tree with every kind of value, two holders deep.
std::unique_ptr<NodeBase> makeTree()
{
    std::unique_ptr<NodeBase> root(new NodeBase("Project"));
    auto* a = new Holder("A", root.get());
    root->PushBackChildNode(a);
    // A fixed seed gives the same random content on each run.
    arma::arma_rng::set_seed(11);
    // 1000 x 2000 doubles take 16,000,000 bytes. The round trip relies on this size for the
    // position of the GUID table, and the full-disk test for passing its limit of 1 MiB.
    a->dense = arma::randn<arma::mat>(1000, 2000);
    // Values that a detour through decimal text could change: a fraction without an exact form, a
    // negative zero and a subnormal number.
    a->column = arma::vec({1.0 / 3.0, -0.0, 1e-310});
    // 4294967295 is the largest 32-bit unsigned value, so an index read through a signed 32-bit
    // type would come back wrong.
    a->indices = arma::Mat<arma::uword>({{0, 4294967295ull}, {7, 8}});
    a->bytes = arma::Mat<unsigned char>({{0, 255, 17}});
    a->cube = arma::randu<arma::cube>(3, 4, 2);
    a->field.set_size(2, 3);
    // Each element gets a shape of its own, from 1 x 2 up to 6 x 2, so elements read back in the
    // wrong order are noticed.
    for (arma::uword i = 0; i < 6; ++i)
        a->field[i] = arma::randu<arma::mat>(i + 1, 2);
    a->sparse = arma::sprandu<arma::sp_mat>(50, 40, 0.05);
    for (int i = 0; i < 5; ++i)
        a->rowGuids << QStringLiteral("{00000000-0000-0000-0000-%1}").arg(i, 12, 10, QLatin1Char('0'));
    // The list now has six entries but five distinct GUIDs, and the duplicate has to come back in
    // its place.
    a->rowGuids << a->rowGuids.first();
    // The names contain a comma, a semicolon and a non-ASCII letter, and the second list is empty;
    // all this has to survive the table of names.
    a->names = {{"s1", "s,2", "s;3", QString::fromUtf8("Ångström")}, {}};
    // The empty string in the middle must keep its place, or "three" would move up.
    a->strings = QStringList{"one", "", "three"};
    a->map = {{"k", "v"}, {"a", ""}};
    a->opaque = QColor(255, 0, 0);
    a->glass = QColor(1, 2, 3, 4);
    a->polygon = QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(1, 0.5), QPointF(0, 1)});
    a->longs = {-1, 7, 2147483647};
    a->svm = trainModel();
    auto* b = new Holder("B", a);
    a->PushBackChildNode(b);
    b->dense = arma::mat(1, 1, arma::fill::value(42.0));
    // Entries 2 to 5 of A's list, the repeated first one included. They are all known from A, so
    // they add nothing to the file's GUID table.
    b->rowGuids = a->rowGuids.mid(2);
    b->names = {{"s1"}};
    b->opaque = QColor(0, 0, 255); // the file has no form for an invalid colour
    b->glass = QColor(0, 0, 0, 0);
    return root;
}

// Compares x, the expected node, with y, the one read. A failed ASSERT leaves just this function,
// and the calling test goes on.
void expectSameHolder(const Holder& x, const Holder& y)
{
    EXPECT_EQ(x.GetName(), y.GetName());
    EXPECT_EQ(x.GetGUID(), y.GetGUID());
    EXPECT_TRUE(sameMatrix(x.dense, y.dense));
    EXPECT_TRUE(sameMatrix(x.column, y.column));
    EXPECT_TRUE(sameMatrix(x.indices, y.indices));
    EXPECT_TRUE(sameMatrix(x.bytes, y.bytes));
    EXPECT_EQ(x.cube.n_slices, y.cube.n_slices);
    EXPECT_TRUE(sameBits(x.cube.memptr(), y.cube.memptr(), x.cube.n_elem * 8));
    // Stops here on a different element count, since the loop below indexes both fields by the
    // count of x.
    ASSERT_EQ(x.field.n_elem, y.field.n_elem);
    for (arma::uword i = 0; i < x.field.n_elem; ++i)
        EXPECT_TRUE(sameMatrix(x.field[i], y.field[i]));
    EXPECT_EQ(x.sparse.n_nonzero, y.sparse.n_nonzero);
    // Equal counts of non-zeros say nothing about where they lie; as dense matrices, positions and
    // values are compared together.
    EXPECT_TRUE(sameMatrix(arma::mat(x.sparse), arma::mat(y.sparse)));
    EXPECT_EQ(x.rowGuids, y.rowGuids);
    EXPECT_EQ(x.names, y.names);
    EXPECT_EQ(x.strings, y.strings);
    EXPECT_EQ(x.map, y.map);
    EXPECT_EQ(x.opaque, y.opaque);
    EXPECT_EQ(x.glass, y.glass);
    EXPECT_EQ(x.polygon, y.polygon);
    EXPECT_EQ(x.longs, y.longs);
    // Both models must be there or both missing; otherwise the comparison ends before a null
    // pointer is used.
    ASSERT_EQ(x.svm == nullptr, y.svm == nullptr);
    if (x.svm) {
        EXPECT_EQ(x.svm->l, y.svm->l);
        // Two classes have one decision function, so rho holds a single double, 8 bytes, and
        // sv_coef a single row of l coefficients.
        EXPECT_TRUE(sameBits(x.svm->rho, y.svm->rho, 8));
        EXPECT_TRUE(sameBits(x.svm->sv_coef[0], y.svm->sv_coef[0], size_t(x.svm->l) * 8));
        svm_node probe[] = {{1, 2.0}, {2, 1.0}, {-1, 0}};
        EXPECT_EQ(svm_predict(x.svm, probe), svm_predict(y.svm, probe));
    }
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Opening with WriteOnly empties an existing file, so a path can be used again for the next case.
// The file is closed, and its data flushed, when f goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

} // namespace

TEST(ProjectFile, RoundTripIsBitIdenticalAndTrailerHasItsForm)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.vlt");
    std::unique_ptr<NodeBase> tree = makeTree();
    const ProjectFile::Outcome saved = ProjectFile::save(path, *tree);
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
    EXPECT_EQ(ptr_globleMatrixWFile, nullptr);

    const QByteArray file = readFile(path);
    // The trailer is the text after the last line feed, so that byte also marks the end of the
    // XML.
    const int lf = file.lastIndexOf('\n');
    const QString trailer = QString::fromUtf8(file.mid(lf + 1));
    const QRegularExpression form("^guidStartPos=(\\d+),guidLength=(\\d+);ColRowNameStartPos=(\\d+),"
                                  "ColRowNameLength=(\\d+);nXmlStartPos=(\\d+),nXmlLength=(\\d+);Version=3\\.1\\.0$");
    const QRegularExpressionMatch m = form.match(trailer);
    ASSERT_TRUE(m.hasMatch()) << trailer.toStdString();
    const qint64 guidStart = m.captured(1).toLongLong(), guidLen = m.captured(2).toLongLong();
    const qint64 nameStart = m.captured(3).toLongLong(), nameLen = m.captured(4).toLongLong();
    const qint64 xmlStart = m.captured(5).toLongLong(), xmlLen = m.captured(6).toLongLong();
    EXPECT_GT(guidStart, 16000000); // the blocks come first
    // GUID table, name table and XML follow one another without a gap, and the XML ends right at
    // the line feed before the trailer.
    EXPECT_EQ(nameStart, guidStart + guidLen);
    EXPECT_EQ(xmlStart, nameStart + nameLen);
    EXPECT_EQ(xmlStart + xmlLen, lf);
    EXPECT_TRUE(file.mid(int(xmlStart), 40).startsWith("<!DOCTYPE VeltraneProject>"));
    // Six distinct GUIDs... five, and the first repeats.
    EXPECT_EQ(file.mid(int(guidStart), int(guidLen)).count(';'), 5);

    std::unique_ptr<NodeBase> back;
    // The saved tree is still alive and its nodes have the same GUIDs as those being read, so it
    // is passed along as the open project.
    const ProjectFile::Outcome opened = ProjectFile::open(path, back, tree.get());
    ASSERT_TRUE(opened.ok()) << opened.message.toStdString();
    EXPECT_EQ(g_Veltrane_Version, "3.1.0");
    EXPECT_EQ(ptr_globleMatrixRFile, nullptr);
    // The GUID map serves one open call and must not keep entries for the next file.
    EXPECT_TRUE(globle_MapReadGUID.isEmpty());
    ASSERT_EQ(back->GetChildren().size(), 1);
    auto* a = dynamic_cast<Holder*>(tree->GetChildren()[0]);
    auto* a2 = dynamic_cast<Holder*>(back->GetChildren()[0]);
    ASSERT_NE(a2, nullptr);
    expectSameHolder(*a, *a2);
    ASSERT_EQ(a2->GetChildren().size(), 1);
    expectSameHolder(*dynamic_cast<Holder*>(a->GetChildren()[0]), *dynamic_cast<Holder*>(a2->GetChildren()[0]));
    // The original A is still alive with the same GUID, so this shows that B is linked to the A
    // just read and not to the old one.
    EXPECT_EQ(a2->GetChildren()[0]->GetParent(), a2);
}

TEST(ProjectFile, ProjectWithoutMatricesHasEmptyTables)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.vlt");
    NodeBase root("Empty");
    ASSERT_TRUE(ProjectFile::save(path, root).ok());
    const QByteArray file = readFile(path);
    // With no blocks and no tables the XML starts at 0, so its length equals the position of the
    // last line feed. The empty tables give 0 for start and length.
    const QByteArray expectedTail = QStringLiteral("\nguidStartPos=0,guidLength=0;ColRowNameStartPos=0,"
                                                   "ColRowNameLength=0;nXmlStartPos=0,nXmlLength=%1;Version=3.1.0")
                                        .arg(file.lastIndexOf('\n'))
                                        .toUtf8();
    EXPECT_TRUE(file.endsWith(expectedTail));
    std::unique_ptr<NodeBase> back;
    ASSERT_TRUE(ProjectFile::open(path, back).ok());
    EXPECT_EQ(back->GetName(), "Empty");
}

TEST(ProjectFile, OldAllXmlFormOpens)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.vlt");
    const QByteArray x = rawBytes(std::vector<double>{1.5, 2.5, 3.5, 4.5}).toBase64();
    // In this form the matrix is Base64 text inside its element, the GUIDs and names are plain
    // elements, and the version is an attribute of the root. There is no trailer.
    const QByteArray xml = "<!DOCTYPE VeltraneProject>\n"
                           "<VeltraneProject Name=\"Old\" NodeType=\"0\" GUID=\"{root}\" Version=\"1.1.0\">\n"
                           " <Children Count=\"1\">\n"
                           "  <Child Name=\"M\" NodeType=\"" +
                           QByteArray::number(int(kHolderType)) +
                           "\" GUID=\"{m}\">\n"
                           "   <Parent>{root}</Parent>\n"
                           "   <Data>\n"
                           "    <X Row=\"2\" Col=\"2\">" + x + "</X>\n"
                           "    <RowGUID Count=\"2\"><I1>{r1}</I1><I2>{r2}</I2></RowGUID>\n"
                           "    <Names Count=\"1\"><Item_1 Count=\"2\"><I1>a</I1><I2>b</I2></Item_1></Names>\n"
                           "   </Data>\n"
                           "  </Child>\n"
                           " </Children>\n"
                           "</VeltraneProject>\n";
    writeFile(path, xml);
    std::unique_ptr<NodeBase> back;
    const ProjectFile::Outcome o = ProjectFile::open(path, back);
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
    EXPECT_EQ(g_Veltrane_Version, "1.1.0");
    auto* h = dynamic_cast<Holder*>(back->GetChildren().value(0));
    ASSERT_NE(h, nullptr);
    // The four numbers are stored column by column: 1.5 and 2.5 form the first column, 3.5 and 4.5
    // the second. The tolerance of 0.0 asks for exact values.
    EXPECT_TRUE(arma::approx_equal(h->dense, arma::mat({{1.5, 3.5}, {2.5, 4.5}}), "absdiff", 0.0));
    EXPECT_EQ(h->rowGuids, QStringList({"{r1}", "{r2}"}));
    EXPECT_EQ(h->names, QVector<QStringList>({{"a", "b"}}));
    EXPECT_EQ(h->GetParent(), back.get());
}

// Damaged files are refused with a message; the open project stays as it was,
// registry entries included.
TEST(ProjectFile, DamagedFilesAreRefusedAndTheOpenProjectIsKept)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.vlt");
    std::unique_ptr<NodeBase> source = makeTree();
    // 20 x 30 doubles take 4800 bytes, the source of the cut at 4800 below. The small matrix also
    // keeps the many damaged copies short.
    dynamic_cast<Holder*>(source->GetChildren()[0])->dense = arma::randu<arma::mat>(20, 30);
    ASSERT_TRUE(ProjectFile::save(good, *source).ok());
    const QByteArray file = readFile(good);

    // The open project: read from the same file, so its nodes share the GUIDs.
    std::unique_ptr<NodeBase> open;
    ASSERT_TRUE(ProjectFile::open(good, open).ok());
    // From here just the opened project has nodes with these GUIDs, so the registry lookups below
    // have one right answer.
    source.reset();
    NodeBase* const openRoot = open.get();
    NodeBase* const openHolder = open->GetChildren()[0];
    const QString holderGuid = openHolder->GetGUID();

    const int lf = file.lastIndexOf('\n');
    const int xmlStart = file.indexOf("<!DOCTYPE");
    const int guidStart = file.indexOf("{00000000");
    std::vector<std::pair<std::string, QByteArray>> damaged;
    // The cuts run from an empty file to one that lacks its last three characters, so that the
    // trailer ends in "Version=3.". A cut at lf removes line feed and trailer; one at lf + 1
    // leaves the line feed.
    for (int cut : {0, 1, 100, 4800, guidStart + 10, xmlStart, xmlStart + 200, lf, lf + 1, file.size() - 3})
        damaged.emplace_back("cut at " + std::to_string(cut), file.left(cut));
    const QByteArray trailer = file.mid(lf + 1);
    // Replaces text in the trailer alone. The bytes before it stay as they are, so each case has
    // one fault.
    auto withTrailer = [&](const QByteArray& from, const QByteArray& to) {
        QByteArray t = trailer;
        t.replace(from, to);
        return file.left(lf + 1) + t;
    };
    const QByteArray xmlLen = QRegularExpression("nXmlLength=(\\d+)").match(QString(trailer)).captured(1).toUtf8();
    // One byte more makes the XML part take in the line feed that follows it.
    damaged.emplace_back("XML length one more", withTrailer("nXmlLength=" + xmlLen,
                                                            "nXmlLength=" + QByteArray::number(xmlLen.toLongLong() + 1)));
    // The digits are put in front of the old number, so a start of 5000 would become 99999995000,
    // far beyond the end.
    damaged.emplace_back("GUID table beyond the file", withTrailer("guidStartPos=", "guidStartPos=9999999"));
    damaged.emplace_back("number with letters", withTrailer("guidLength=", "guidLength=x"));
    damaged.emplace_back("version garbage", withTrailer("Version=3.1.0", "Version=3.1.0 trailing"));
    {
        QByteArray bad = file;
        bad.replace("Row=\"20\"", "Row=\"21\"");
        // 21 x 30 doubles need 5040 bytes where the block has 4800. The text keeps its length, so
        // the trailer's positions still hold. The end of the test finds this case as the third
        // from last; a case added after it shifts that index.
        damaged.emplace_back("block shorter than its matrix", bad);
    }
    // The fixed seed makes the noise the same on each run, so a failure can be repeated.
    std::mt19937 gen(5);
    for (int n : {10, 5000}) {
        QByteArray noise(n, '\0');
        for (char& c : noise)
            c = char(gen() & 0xFF);
        damaged.emplace_back("random bytes " + std::to_string(n), noise);
    }

    for (const auto& d : damaged) {
        const QString path = dir.filePath("bad.vlt");
        writeFile(path, d.second);
        // The open project is handed over in the pointer that a successful open would fill, and is
        // taken back after the call for the next case.
        std::unique_ptr<NodeBase> keep = std::move(open);
        const ProjectFile::Outcome o = ProjectFile::open(path, keep, keep.get());
        open = std::move(keep);
        EXPECT_FALSE(o.ok()) << d.first;
        EXPECT_FALSE(o.message.isEmpty()) << d.first;
        EXPECT_EQ(open.get(), openRoot) << d.first;
        // The refused file has nodes with the same GUIDs, so a half-read tree could have replaced
        // or removed this entry on its way out.
        EXPECT_EQ(NodeHashMap::FindNode(holderGuid), openHolder) << d.first;
        EXPECT_EQ(ptr_globleMatrixRFile, nullptr);
    }
    EXPECT_EQ(openRoot->GetChildren().value(0), openHolder);
    EXPECT_EQ(dynamic_cast<Holder*>(openHolder)->dense.n_rows, 20u);

    // The damaged block names the reader's error.
    writeFile(dir.filePath("bad.vlt"), damaged[damaged.size() - 3].second);
    std::unique_ptr<NodeBase> none;
    // The last argument names the calling function; it appears in the message, followed by "()".
    const ProjectFile::Outcome o = ProjectFile::open(dir.filePath("bad.vlt"), none, nullptr, "MainWindow::openFile");
    EXPECT_EQ(o.status, ProjectFile::Status::ReadFailed);
    EXPECT_EQ(o.message, "Calculate failed!\n\nexception in MainWindow::openFile():  read matrix from file failed");
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(ProjectFile::open(dir.filePath("missing.vlt"), none).message, "File Opened in Failure!");
}

TEST(ProjectFile, FailedSaveLeavesTheOldFileUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.vlt");
    NodeBase root("Project");
    root.PushBackChildNode(new NodeBase("Kept", &root));
    ASSERT_TRUE(ProjectFile::save(path, root).ok());
    const QByteArray before = readFile(path);

    NodeBase broken("Project");
    broken.PushBackChildNode(new Failing);
    const ProjectFile::Outcome o = ProjectFile::save(path, broken);
    EXPECT_EQ(o.status, ProjectFile::Status::CannotCreate);
    // The message does not carry the text of the exception, "disk on fire".
    EXPECT_EQ(o.message, "File Created in Failure.");
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(ptr_globleMatrixWFile, nullptr);
    EXPECT_TRUE(globle_MapSaveGUID.isEmpty());
    // p.vlt must be the sole file in the directory, so a failed save may not leave a partial file
    // beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"p.vlt"}));

    // A disk that fills up during the save (writes beyond a file-size limit
    // fail): inside a large block, and in the last buffered bytes of the XML.
    std::unique_ptr<NodeBase> big = makeTree();
    NodeBase longNames("Project");
    // Twenty names of 40 letters make the XML longer than the file saved above, whose size is the
    // limit for this tree. There are no matrices, so the XML itself has to hit the limit.
    for (int i = 0; i < 20; ++i)
        longNames.PushBackChildNode(new NodeBase(QString(40, QLatin1Char('n')), &longNames));
    const std::pair<NodeBase*, rlim_t> fills[] = {{big.get(), 1 << 20}, {&longNames, rlim_t(before.size())}};
    for (const auto& fill : fills) {
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        // By default this signal ends the process. Ignored, it lets the write fail with an error
        // that the save can report.
        auto* previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // Just the soft limit is lowered; the hard limit stays, so the process may raise the soft
        // one again afterwards.
        small.rlim_cur = fill.second;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const ProjectFile::Outcome full = ProjectFile::save(path, *fill.first);
        // The limit holds for the whole process, so it is lifted before the checks, whose output
        // may go to a file as well.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
        EXPECT_EQ(full.status, ProjectFile::Status::CannotCreate) << fill.second;
        EXPECT_EQ(readFile(path), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"p.vlt"}));
    }

    // A target that cannot be created at all.
    EXPECT_EQ(ProjectFile::save(dir.filePath("no/such/dir/p.vlt"), root).status, ProjectFile::Status::CannotCreate);
}

TEST(ProjectFile, SingleNodeExportUsesTheSameContainer)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("node.vlt");
    std::unique_ptr<NodeBase> tree = makeTree();
    NodeBase* a = tree->GetChildren()[0];
    NodeBase* b = a->GetChildren()[0];
    // B is a child of A, but the exported file holds it directly under the project's root element,
    // without A.
    ASSERT_TRUE(ProjectFile::saveNode(path, *tree, *b).ok());
    ProjectFileReader reader(path);
    ASSERT_TRUE(reader.outcome().ok());
    const QDomElement root = reader.documentElement();
    EXPECT_EQ(root.attribute("Name"), "Project");
    EXPECT_EQ(root.firstChildElement("Children").attribute("Count"), "1");
    const QDomElement child = root.firstChildElement("Children").firstChildElement("Child");
    EXPECT_EQ(child.attribute("GUID"), b->GetGUID());
    // The reader keeps the file open and the tables loaded for node import.
    Holder imported;
    // ReadFromXML takes a non-const reference, so it gets a copy; a QDomElement is a handle, and
    // both refer to the same node.
    QDomElement c = child;
    imported.ReadFromXML(c);
    // The GUIDs are resolved through the tables that the reader has loaded, so the reader must
    // still exist during the import.
    EXPECT_EQ(imported.rowGuids, dynamic_cast<Holder*>(b)->rowGuids);
    EXPECT_EQ(imported.dense(0, 0), 42.0);
}

// Every number the XML records, replaced by a lie of the same length, gives
// either a readable tree or a refusal, never a crash or a read past the data.
TEST(ProjectFile, EveryLyingNumberIsSafe)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.vlt");
    std::unique_ptr<NodeBase> source = makeTree();
    auto* a = dynamic_cast<Holder*>(source->GetChildren()[0]);
    // The file is written and opened once for each lie, so the large matrix is replaced by a small
    // one.
    a->dense = arma::randu<arma::mat>(3, 4);
    ASSERT_TRUE(ProjectFile::save(good, *source).ok());
    const QByteArray file = readFile(good);
    const int xmlStart = file.indexOf("<!DOCTYPE");
    const int xmlEnd = file.lastIndexOf('\n');

    // Matches the first digit of an attribute value that starts with one. Changing that digit
    // turns Row="3" into 9 or 0, and 12 into 92 or 02.
    const QRegularExpression number("=\"(\\d)");
    int lies = 0, refused = 0;
    // Latin-1 turns each byte into one character, so a match position is also a byte offset, even
    // after a name with multi-byte UTF-8 letters.
    for (auto it = number.globalMatch(QString::fromLatin1(file.mid(xmlStart, xmlEnd - xmlStart))); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        for (char lie : {'9', '0'}) {
            QByteArray bad = file;
            const int at = xmlStart + m.capturedStart(1);
            // The digit already has this value, so the file would be unchanged and would not count
            // as a lie.
            if (bad[at] == lie)
                continue;
            // One byte replaces another, so the positions in the trailer still fit.
            bad[at] = lie;
            const QString path = dir.filePath("lie.vlt");
            writeFile(path, bad);
            std::unique_ptr<NodeBase> back;
            const ProjectFile::Outcome o = ProjectFile::open(path, back);
            ++lies;
            if (!o.ok()) {
                ++refused;
                EXPECT_FALSE(o.message.isEmpty());
                EXPECT_EQ(back, nullptr);
            }
        }
    }
    // The lower bounds keep the test from passing without effect, for instance if the pattern
    // matched nothing or every lie were accepted.
    EXPECT_GT(lies, 200);
    EXPECT_GT(refused, 20);
}
