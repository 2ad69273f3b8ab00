/*
 * Checks a NodeMatrix on its own: the labels and GUIDs its constructors produce, cell access, the
 * history, renaming, copying, clearing and creation through the factory. Each test builds its own
 * nodes, so the tests share no state and can run in any order. Small matrices are made in place,
 * while LabelledMatrix supplies a 3 x 4 one with X rows, a Y column and a history entry. The
 * description text recurs throughout, because it combines the name, size, creation time and
 * history and so shows whether they stay in step.
 */
#include "MatrixFixture.h"

#include "core/NodeBase.h"
#include "core/NodeFactrory.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace VLT::Interfaces;
using matrixtest::LabelledMatrix;

namespace {

// Accepts only the braced form with lower-case hex digits in groups of 8, 4, 4, 4 and 12;
// upper-case digits fail.
bool isGuid(const QString& s)
{
    static const QRegularExpression re(
        "^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$");
    return re.match(s).hasMatch();
}

// Builds the text from the parts given instead of asking the node. Each history entry gets one
// more newline, so an entry that already ends in one is followed by a blank line.
QString expectedDescription(const QString& name, const QString& size, const QString& time,
                            const QStringList& history)
{
    QString text = "Name:" + name + "\nSize:" + size + "\nCreated Time:" + time + "\n";
    for (const QString& line : history)
        text += line + "\n";
    return text;
}

} // namespace

TEST(NodeMatrix, NumberedConstructorLabelsEverything)
{
    NodeMatrix m("Spectra", arma::Mat<double>(3, 2, arma::fill::ones), true, true);
    // The factory test at the end creates its node from this same type number.
    EXPECT_EQ(int(m.GetNodeType()), 0x200);
    ASSERT_EQ(m.getRowNames().size(), 1);
    // Sample names join the title "#" with a number counted from 1, while variable names use
    // "Var_" although their title is "V".
    EXPECT_EQ(m.getRowNames()[0], QStringList({"#_1", "#_2", "#_3"}));
    EXPECT_EQ(m.getRowNamesTitles(), QVector<QString>{"#"});
    ASSERT_EQ(m.getColNames().size(), 1);
    EXPECT_EQ(m.getColNames()[0], QStringList({"Var_1", "Var_2"}));
    EXPECT_EQ(m.getColNamesTitles(), QVector<QString>{"V"});

    // Samples, variables, the name column and the name row all have GUIDs, 3 + 2 + 1 + 1 = 7. The
    // set drops duplicates, so equal sizes prove that none is shared between the lists.
    QStringList all = m.getRowGUIDs() + m.getColGUIDs() + m.getRowNamesGUIDs() + m.getColNamesGUIDs();
    EXPECT_EQ(all.size(), 3 + 2 + 1 + 1);
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size());
    for (const QString& g : all)
        EXPECT_TRUE(isGuid(g)) << g.toStdString();

    const QString time = m.getInfo().createTime;
    // The format has two spaces between date and time; parsing text with another layout would give
    // an invalid date.
    EXPECT_TRUE(QDateTime::fromString(time, "yyyy/MM/dd  hh:mm:ss").isValid());
    // The time is read back from the node because the clock value cannot be known beforehand. The
    // size puts samples before variables.
    EXPECT_EQ(m.GetDescription(), expectedDescription("Spectra", "3 X 2", time, {}));
    EXPECT_EQ(m.getFixedRowNum(), 1);
    EXPECT_EQ(m.getFixedColNum(), 1);

    // Without numbering there is still one name column and one name row, filled with empty
    // strings, so index 0 stays valid.
    NodeMatrix plain("Plain", arma::Mat<double>(2, 2, arma::fill::zeros), false, false);
    EXPECT_EQ(plain.getRowNames()[0], QStringList({"", ""}));
    EXPECT_EQ(plain.getRowNamesTitles(), QVector<QString>{""});
    EXPECT_EQ(plain.getColNames()[0], QStringList({"", ""}));
}

TEST(NodeMatrix, ConstructorsWithUnfitInputLeaveAnEmptyNode)
{
    // An empty table stops the setup before the description and creation time are filled, even
    // with numbering requested.
    NodeMatrix empty("E", arma::Mat<double>(), true, true);
    EXPECT_TRUE(empty.isMatEmpty());
    EXPECT_TRUE(empty.GetDescription().isEmpty());
    EXPECT_TRUE(empty.getInfo().createTime.isEmpty());

    const arma::Mat<double> data(2, 3, arma::fill::ones);
    const QVector<QStringList> rows{{"a", "b"}};
    const QVector<QStringList> cols{{"x", "y", "z"}};
    const QStringList rowGuids{matrixtest::guid(), matrixtest::guid()};
    const QStringList colGuids{matrixtest::guid(), matrixtest::guid(), matrixtest::guid()};

    // Two GUIDs for three variables reject the input as a whole: the sample GUIDs fit, yet they
    // are not kept either.
    NodeMatrix shortGuids("S", data, rows, cols, rowGuids, colGuids.mid(1));
    EXPECT_TRUE(shortGuids.isMatEmpty());
    EXPECT_TRUE(shortGuids.getRowGUIDs().isEmpty());
    // Here the names fall short, one for two samples, with the same result.
    NodeMatrix shortNames("S", data, QVector<QStringList>{{"a"}}, cols);
    EXPECT_TRUE(shortNames.isMatEmpty());

    // No titles or GUIDs are passed for the name column and name row, yet each gets one.
    NodeMatrix given("G", data, rows, cols, rowGuids, colGuids);
    EXPECT_EQ(given.getRowGUIDs(), rowGuids);
    EXPECT_EQ(given.getColGUIDs(), colGuids);
    EXPECT_EQ(given.getRowNamesTitles().size(), 1);
    EXPECT_EQ(given.getColNamesGUIDs().size(), 1);

    // Empty name lists are not unfit input; a blank name column and name row of matching length
    // take their place.
    NodeMatrix unnamed("U", data, {}, {});
    ASSERT_EQ(unnamed.getRowNames().size(), 1);
    EXPECT_EQ(unnamed.getRowNames()[0], QStringList({"", ""}));
    EXPECT_EQ(unnamed.getColNames()[0].size(), 3);
    EXPECT_EQ(unnamed.getRowGUIDs().size(), 2);
}

TEST(NodeMatrix, CellAccessOutsideIsQuiet)
{
    LabelledMatrix m;
    struct Read { double value; bool nan; };
    // Each index is just past an edge of the 3 x 4 data, the single Y column or the two X rows,
    // except the last, which shows that a valid read is not NaN.
    const Read reads[] = {
        {m.getMat(-1, 0), true}, {m.getMat(0, 4), true}, {m.getMat(3, 0), true},
        {m.getY(0, 1), true},    {m.getX(2, 0), true},   {m.getMat(1, 1), false},
    };
    for (const Read& r : reads)
        EXPECT_EQ(std::isnan(r.value), r.nan);
    EXPECT_DOUBLE_EQ(m.getMat(1, 1), 6.25);
    EXPECT_DOUBLE_EQ(m.getY(1, 0), 2.0);

    // This is a copy, so the ignored writes below can be compared with the state before them.
    const arma::Mat<double> before = *m.getMat();
    m.setMat(5, 0, 1.0);
    m.setX(0, -1, 1.0);
    m.setY(3, 0, 1.0);
    m.setMat(arma::Mat<double>(2, 2, arma::fill::zeros)); // other size: ignored
    EXPECT_TRUE(arma::approx_equal(*m.getMat(), before, "absdiff", 0.0));
    // One row does not match the two X rows present, so the whole replacement is dropped.
    m.setX(arma::Mat<double>(1, 4, arma::fill::zeros));
    EXPECT_EQ(m.getX()->n_rows, 2u);

    // Titles and names follow the same rule as cells: an index outside the range changes nothing.
    // The valid writes further down show that the setters do work.
    m.setX_Title(2, "none");
    m.setRowNamesTitle(-1, "none");
    m.setRowName(3, 0, "none");
    m.setColName(0, 4, "none");
    EXPECT_EQ(m.getX_Title(), QVector<QString>({"Wavelength", "Offset"}));
    m.setY_Title(0, "Grade");
    m.setColName(0, 3, "last");
    EXPECT_EQ(m.getY_Title().first(), QString("Grade"));
    EXPECT_EQ(m.getColNames()[0][3], QString("last"));

    // With two X rows there is no single axis row.
    EXPECT_EQ(m.getRowX().n_elem, 0u);
}

TEST(NodeMatrix, CellWriteComparesWithTolerance)
{
    LabelledMatrix m;
    const double stored = m.getMat(0, 0);
    // A change this small counts as no change, so the stored value must stay exactly as it was.
    m.setMat(0, 0, stored + 1e-16);
    EXPECT_EQ(m.getMat(0, 0), stored);

    // With the modify signal switched off, writes must still reach the table; modifyCTabValue
    // switches it on again, even when given empty arguments.
    m.setDiableEmitModifySinale();
    EXPECT_FALSE(m.isEmitModifySignal());
    // In double precision 1e-16 + 1.0 rounds to 1.0, because neighbouring values there are about
    // 2.2e-16 apart.
    m.setMat(0, 0, 1e-16 + 1.0);
    EXPECT_EQ(m.getMat(0, 0), 1e-16 + 1.0);
    m.modifyCTabValue({}, {});
    EXPECT_TRUE(m.isEmitModifySignal());

    m.setMat(0, 1, 42.0);
    EXPECT_EQ(m.getMat(0, 1), 42.0);
    // A missing value can be typed in and typed over.
    m.setMat(0, 1, std::nan(""));
    EXPECT_TRUE(std::isnan(m.getMat(0, 1)));
    // A difference with NaN is NaN and compares false with any tolerance, so a bare tolerance
    // check would never let a missing value be overwritten.
    m.setMat(0, 1, 3.0);
    EXPECT_EQ(m.getMat(0, 1), 3.0);
}

TEST(NodeMatrix, HistoryLinesAreNumberedWhateverTheirType)
{
    NodeMatrix m("Spectra", arma::Mat<double>(10, 700, arma::fill::zeros), false, false);
    const QString time = m.getInfo().createTime;
    // Empty text adds no entry and uses up no number, so the next line is still (1).
    m.addAdditionalInfo(QString(), NodeMatrixInfo::VarSelect);
    EXPECT_TRUE(m.getAdditionalInfo().isEmpty());
    m.addAdditionalInfo("SNV\n", NodeMatrixInfo::Pretreat);
    m.addAdditionalInfo("VarSelCarsPLS\n", NodeMatrixInfo::VarSelect);
    // A type number of 5 is ignored as well, leaving two entries.
    m.addAdditionalInfo("ignored", NodeMatrixInfo::AdditionalInfoType(5));
    // One counter serves all types: the VarSelect entry is (2) although it is the first of its
    // type.
    const QStringList history{"\n(1) Pretreat:SNV\n", "\n(2) VarSelect:VarSelCarsPLS\n"};
    EXPECT_EQ(m.getAdditionalInfo(), history);
    EXPECT_EQ(m.GetDescription(), expectedDescription("Spectra", "10 X 700", time, history));
}

TEST(NodeMatrix, SetNameTrimsAndRespectsSiblings)
{
    // Both matrices share a parent, which makes their names compete.
    NodeBase root("root");
    auto* other = new NodeMatrix("Other", &root);
    auto* m = new NodeMatrix("Data", &root);
    QSignalSpy spy(m, &NodeMatrix::signal_descriptionChanged);

    // The surrounding spaces are removed before the name is stored, and the description is rebuilt
    // with one signal.
    m->SetName("  Spectra  ");
    EXPECT_EQ(m->GetName(), QString("Spectra"));
    EXPECT_TRUE(m->GetDescription().startsWith("Name:Spectra\n"));
    EXPECT_EQ(spy.count(), 1);

    // A name held by a sibling and a name of spaces only are both refused: the old name stays and
    // no further signal is sent.
    m->SetName(other->GetName());
    m->SetName("   ");
    EXPECT_EQ(m->GetName(), QString("Spectra"));
    EXPECT_EQ(spy.count(), 1);
}

TEST(NodeMatrix, CloneKeepsEveryGuidAndValue)
{
    NodeBase root("root");
    auto* source = new LabelledMatrix(&root);
    new NodeBase("child", source);

    // The clone has no parent to delete it, so the test holds it in a unique_ptr.
    std::unique_ptr<NodeBase> copy(source->Clone());
    auto* clone = qobject_cast<NodeMatrix*>(copy.get());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetName(), QString("Spectra"));
    // The node itself gets a new GUID, while the tables compared below must match those of the
    // source.
    EXPECT_NE(clone->GetGUID(), source->GetGUID());
    EXPECT_FALSE(clone->GetParent());
    EXPECT_EQ(clone->GetChildren().size(), 1);
    matrixtest::expectSameTables(*source, *clone);
    EXPECT_TRUE(clone->GetDescription().contains("\n(1) Pretreat:SNV\n"));
    EXPECT_TRUE(clone->GetDescription().contains("Size:3 X 4\n"));

    NodeMatrix target("Target");
    // Copying into an existing node also replaces its name and brings over the child.
    target.CloneFrom(*source);
    matrixtest::expectSameTables(*source, target);
    EXPECT_EQ(target.GetName(), QString("Spectra"));
    EXPECT_EQ(target.GetChildren().size(), 1);
}

TEST(NodeMatrix, ClearDataKeepsNodeFields)
{
    LabelledMatrix m;
    new NodeBase("child", &m);
    // Kept for comparison, because clearing the tables does not rebuild the description.
    const QString description = m.GetDescription();
    m.ClearData(false);
    EXPECT_TRUE(m.isMatEmpty());
    EXPECT_TRUE(m.isX_Empty());
    EXPECT_TRUE(m.getY()->is_empty());
    EXPECT_TRUE(m.getRowGUIDs().isEmpty() && m.getXrowGUIDs().isEmpty());
    EXPECT_TRUE(m.getSampleClassTables().isEmpty());
    EXPECT_EQ(m.getRowNamesNum(), 0);
    EXPECT_EQ(m.GetDescription(), description);
    EXPECT_EQ(m.GetChildren().size(), 1);
    // The argument decides about the children: false left the child in place above, true removes
    // it.
    m.ClearData(true);
    EXPECT_TRUE(m.GetChildren().isEmpty());
}

TEST(NodeMatrix, FactoryBuildsEmptyDataNode)
{
    std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NodeType(0x200)));
    auto* m = qobject_cast<NodeMatrix*>(node.get());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetName(), QString("Data"));
    EXPECT_TRUE(m->isMatEmpty());
    // A node from the factory does have a description, with size 0 X 0, unlike one constructed
    // from an empty table, whose description is empty.
    EXPECT_TRUE(m->GetDescription().startsWith("Name:Data\nSize:0 X 0\n"));
}
