/*
 * Checks views that select rows and columns of a matrix. A view holds its selection as GUIDs along
 * with their positions in the parent matrix, and the tests follow both through construction,
 * deletion, reordering, cloning and two ways of saving. They also fix the link between view and
 * matrix: who is deleted with whom, which matrix a copied or loaded view points to, and what a
 * view without one returns. Signal spies count what is sent when the selection changes.
 */
#include "MatrixFixture.h"

#include "core/NodeFactrory.h"
#include "core/ProjectFileState.h"
#include "io/XMLIO.h"
#include "io/ProjectFile.h"
#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixSubSet.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

using namespace VLT::Interfaces;
using namespace matrixtest;

namespace {

// A matrix of n rows and m columns with value 10*i + j.
std::unique_ptr<NodeMatrix> grid(const QString& name, int n, int m, NodeBase* parent = nullptr)
{
    // With fewer than ten columns a value names its cell, for example 23 is row 2, column 3.
    arma::Mat<double> d(static_cast<arma::uword>(n), static_cast<arma::uword>(m));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j)
            d(arma::uword(i), arma::uword(j)) = 10.0 * i + j;
    return std::make_unique<NodeMatrix>(name, d, true, true, parent);
}

// Returns the entries in the order asked for, and a repeated position gives a repeated entry.
// Positions are not checked, so each must lie within the list.
QStringList pick(const QStringList& all, std::initializer_list<int> at)
{
    QStringList out;
    for (int i : at)
        out << all[i];
    return out;
}

// Armadillo compares columns element by element, so a copy into a std::vector gives the tests one
// answer that covers length and order.
std::vector<unsigned> positions(const arma::Col<unsigned int>& v)
{
    return std::vector<unsigned>(v.begin(), v.end());
}

} // namespace

TEST(SubSet, SelectionByPositionsSkipsOutOfRangeAndKeepsOrder)
{
    auto m = grid("Data", 3, 4);
    // The matrix has rows 0 to 2 and columns 0 to 3. Rows 7 and -1 are dropped, and so is column
    // 4, which is just one past the end. The rest stays in the order given, not sorted.
    NodeMatrixSubSet s("Sel", m.get(), QVector<int>{2, 0, 7, -1}, QVector<int>{3, 1, 4}, nullptr);
    EXPECT_EQ(s.GetNodeType(), NodeBase::NT_NodeMatrixSubSet);
    EXPECT_EQ(s.getRowGUIDs(), pick(m->getRowGUIDs(), {2, 0}));
    EXPECT_EQ(s.getColGUIDs(), pick(m->getColGUIDs(), {3, 1}));
    EXPECT_EQ(positions(s.getvRowIndex_in_ParentMatrix()), (std::vector<unsigned>{2, 0}));
    EXPECT_EQ(positions(s.getvColIndex_in_ParentMatrix()), (std::vector<unsigned>{3, 1}));
    EXPECT_EQ(s.getMatRowNum(), 2);
    EXPECT_EQ(s.getMatColNum(), 2);
    EXPECT_FALSE(s.property("IsNeedGraphicalAction").toBool());
    EXPECT_EQ(s.getParentMatrix(), m.get());
}

TEST(SubSet, SelectionByGuidsDropsUnknownGuids)
{
    auto m = grid("Data", 3, 4);
    // Row 1 is asked for twice with an unknown GUID in between, so the positions become 1, 1.
    const QStringList rows = {m->getRowGUIDs()[1], "{not-in-matrix}", m->getRowGUIDs()[1]};
    NodeMatrixSubSet s("Sel", m.get(), rows, m->getColGUIDs(), nullptr);
    // Duplicates stay, unknown GUIDs go.
    EXPECT_EQ(s.getRowGUIDs(), pick(m->getRowGUIDs(), {1, 1}));
    EXPECT_EQ(positions(s.getvRowIndex_in_ParentMatrix()), (std::vector<unsigned>{1, 1}));
    EXPECT_EQ(positions(s.getvColIndex_in_ParentMatrix()), (std::vector<unsigned>{0, 1, 2, 3}));
}

TEST(SubSet, RangeTexts)
{
    auto m = grid("Data", 2, 9);
    // Positions are shown counting from 1, and only ascending neighbours join into a range: {0, 1,
    // 2, 4, 6, 7} gives 1-3, 5 and 7-8, while {4, 3, 2} stays three single numbers. A lone
    // position stands bare, and otherwise each entry ends with a semicolon and a blank. The second
    // blank where a single number follows a range is part of the expected text.
    const struct
    {
        QVector<int> cols;
        QString text;
    } cases[] = {
        {{3}, "4"},
        {{0, 1, 2}, "1-3; "},
        {{1, 4}, "2; 5; "},
        {{0, 1, 2, 4, 6, 7}, "1-3;  5; 7-8; "},
        {{4, 3, 2}, "5; 4; 3; "},
        {{2, 3, 1}, "3-4;  2; "},
        {{}, ""},
    };
    for (const auto& c : cases) {
        NodeMatrixSubSet s("S", m.get(), QVector<int>{0}, c.cols, nullptr);
        EXPECT_EQ(s.getColRang(), c.text) << c.text.toStdString();
    }
    // Without a matrix even position 0 selects nothing, so the text is empty.
    NodeMatrixSubSet noMatrix("S", nullptr, QVector<int>{0}, QVector<int>{0}, nullptr);
    EXPECT_EQ(noMatrix.getColRang(), QString());
}

TEST(SubSet, DescriptionOfAView)
{
    auto m = grid("Data", 5, 6);
    NodeMatrixSubSet s("Sel", m.get(), QVector<int>{0, 1, 2}, QVector<int>{1, 4}, nullptr);
    // The first line joins the matrix name and the view name, and the range lines use the same
    // text as getColRang, so columns 1 and 4 read as 2 and 5.
    EXPECT_EQ(s.GetDescription(), QString("SubSet: Data / Sel\nSize:3 X 2\nRow Range:1-3; \nColumn Range:2; 5; \n\n"));

    // An empty selection writes no description.
    NodeMatrixSubSet empty("E", m.get(), QVector<int>{}, QVector<int>{1}, nullptr);
    // One empty side is enough: a column is selected here, but no row.
    EXPECT_TRUE(empty.GetDescription().isEmpty());
    EXPECT_EQ(empty.GetNodeType(), NodeBase::NT_NodeMatrixSubSet);
}

TEST(SubSet, DeletingGuids)
{
    auto m = grid("Data", 4, 3);
    NodeMatrixSubSet s("Sel", m.get(), QVector<int>{0, 2, 2, 3}, QVector<int>{0, 1, 2}, nullptr);
    const QString before = s.GetDescription();
    // The spies are attached after construction, so their counts cover only the deletions below.
    QSignalSpy update(&s, &NodeMatrixSubSet::signal_updateView);
    QSignalSpy deleted(&s, &NodeMatrixSubSet::signal_deletedGUIDs);
    QSignalSpy described(&s, &NodeMatrixSubSet::signal_descriptionChanged);

    // A GUID held twice loses its first occurrence only.
    const QString twice = m->getRowGUIDs()[2];
    // The selection 0, 2, 2, 3 loses one 2 and becomes 0, 2, 3.
    s.slot_deletGUIDs({twice, "{unknown}"}, true);
    EXPECT_EQ(s.getRowGUIDs(), pick(m->getRowGUIDs(), {0, 2, 3}));
    EXPECT_EQ(positions(s.getvRowIndex_in_ParentMatrix()), (std::vector<unsigned>{0, 2, 3}));
    ASSERT_EQ(update.count(), 1);
    ASSERT_EQ(deleted.count(), 1);
    // The signal carries only the GUIDs that were really removed, without the unknown one, and
    // passes the flag on as given.
    EXPECT_EQ(deleted.at(0).at(0).toStringList(), QStringList{twice});
    EXPECT_TRUE(deleted.at(0).at(1).toBool());
    EXPECT_EQ(described.count(), 1);

    // Nothing found: no update signals, but the description is rebuilt.
    s.slot_deletGUIDs({"{unknown}"}, false);
    EXPECT_EQ(update.count(), 1);
    EXPECT_EQ(deleted.count(), 1);
    EXPECT_EQ(described.count(), 2);

    // All rows gone: the old description stays.
    const QString last = s.GetDescription();
    EXPECT_NE(last, before);
    // Emptying the rows still sends the update and deletion signals. Only the description is left
    // as it was.
    s.slot_deletGUIDs(s.getRowGUIDs(), true);
    EXPECT_TRUE(s.getRowGUIDs().isEmpty());
    EXPECT_EQ(s.getvRowIndex_in_ParentMatrix().n_elem, 0u);
    EXPECT_EQ(s.GetDescription(), last);
    EXPECT_EQ(update.count(), 2);
    EXPECT_EQ(deleted.count(), 2);
}

// Signals are also looked up by text. indexOfSignal returns -1 unless name, argument types and
// namespace match exactly, so renaming a signal, even to mend its spelling, fails here.
TEST(SubSet, FixedBandDeletionsAndValueChangesAreRelayed)
{
    auto m = grid("Data", 2, 2);
    NodeMatrixSubSet s("Sel", m.get(), QVector<int>{0}, QVector<int>{0}, nullptr);
    QSignalSpy cols(&s, &NodeMatrixSubSet::singal_deletedFixColGUIDs);
    QSignalSpy rows(&s, &NodeMatrixSubSet::singal_deletedFixRowGUIDs);
    QSignalSpy deleted(&s, &NodeMatrixSubSet::signal_deletedGUIDs);
    QSignalSpy update(&s, &NodeMatrixSubSet::signal_updateView);
    // These GUIDs belong to no matrix and still arrive, so the relay does not compare them with
    // the selection.
    s.slot_deletFixColGUIDs({"a"});
    s.slot_deletFixRowGUIDs({"b", "c"});
    ASSERT_EQ(cols.count(), 1);
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.at(0).at(0).toStringList(), (QStringList{"b", "c"}));
    // Windows connect by these full signatures.
    for (const char* signature : {"signal_updateView(VLT::Interfaces::NodeMatrixSubSet*)",
                                  "signal_descriptionChanged(VLT::Interfaces::NodeBase*)",
                                  "signal_deletedGUIDs(QStringList,bool)", "singal_deletedFixColGUIDs(QStringList)",
                                  "singal_deletedFixRowGUIDs(QStringList)"})
        EXPECT_GE(s.metaObject()->indexOfSignal(signature), 0) << signature;
    // The two lists are not passed on: listeners get an empty deletion list with a false flag,
    // then find one update in total.
    s.emitSignal_ModifyCTabValue({"x"}, {"y"});
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_TRUE(deleted.at(0).at(0).toStringList().isEmpty());
    EXPECT_FALSE(deleted.at(0).at(1).toBool());
    EXPECT_EQ(update.count(), 1);
}

TEST(SubSet, ParentDeletionRemovesTheViewOrLetsGo)
{
    auto m = grid("Data", 3, 3);
    auto* folder = new NodeFoldSubSets(m.get());
    // QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching a dead view.
    QPointer<NodeMatrixSubSet> inTree = new NodeMatrixSubSet("In", m.get(), QVector<int>{0}, QVector<int>{0}, folder);
    NodeFold elsewhere("Elsewhere");
    QPointer<NodeMatrixSubSet> inOtherFolder =
        new NodeMatrixSubSet("Other", m.get(), QVector<int>{1}, QVector<int>{1}, &elsewhere);
    // This view lives on the stack and has no parent node, so the matrix must not delete it but
    // only let go of it.
    NodeMatrixSubSet loose("Loose", m.get(), QVector<int>{1}, QVector<int>{1}, nullptr);
    QSignalSpy update(&loose, &NodeMatrixSubSet::signal_updateView);

    m.reset();
    EXPECT_TRUE(inTree.isNull());
    // Being under a parent node decides, not being under the matrix: the view in the separate
    // folder is deleted too and leaves that folder's child list.
    EXPECT_TRUE(inOtherFolder.isNull());
    EXPECT_TRUE(elsewhere.GetChildren().isEmpty());
    // A view without a place in the tree forgets the matrix and reads as empty.
    EXPECT_EQ(loose.getParentMatrix(), nullptr);
    EXPECT_TRUE(loose.getParentMatrixGUID().isEmpty());
    // Reading a value without a matrix gives NaN instead of following a dead pointer.
    EXPECT_TRUE(std::isnan(loose.getMatData(0, 0)));
    EXPECT_EQ(update.count(), 1);
}

TEST(SubSet, UpdateAfterReorderFollowsGuidsAndDropsMissingOnes)
{
    NodeMatrix m("Data");
    const arma::Mat<double> d = {{1, 2}, {3, 4}, {5, 6}};
    // The GUIDs are chosen here so that the second resetData can name the same samples in a new
    // order.
    QStringList rows = {guid(), guid(), guid()};
    QStringList cols = {guid(), guid()};
    ASSERT_TRUE(m.resetData("Data", d, {}, {}, {}, {}, {}, {}, rows, cols, {}, {}, {}, {}, {}, {}, {}, nullptr,
                            false));
    NodeMatrixSubSet s("Sel", &m, QVector<int>{2, 0}, QVector<int>{1}, nullptr);

    // Same samples in another order, one sample gone.
    const arma::Mat<double> d2 = {{5, 6}, {3, 4}};
    ASSERT_TRUE(m.resetData("Data", d2, {}, {}, {}, {}, {}, {}, QStringList{rows[2], rows[1]}, cols, {}, {}, {},
                            {}, {}, {}, {}, nullptr, false));
    // The view held rows[2] and rows[0]. After the update rows[2] is found at position 0 and
    // rows[0] is gone, so one row remains. Its selected column is still 1, which makes the value
    // 6.
    s.update_SubNode();
    EXPECT_EQ(s.getRowGUIDs(), QStringList{rows[2]});
    EXPECT_EQ(positions(s.getvRowIndex_in_ParentMatrix()), (std::vector<unsigned>{0}));
    EXPECT_EQ(s.getMatData(0, 0), 6.0);
}

TEST(SubSet, CloneKeepsSelectionAndTexts)
{
    auto m = grid("Data", 3, 3);
    NodeMatrixSubSet s("Sel", m.get(), QVector<int>{2, 1}, QVector<int>{0}, nullptr);
    std::unique_ptr<NodeBase> copy(s.Clone());
    auto* c = qobject_cast<NodeMatrixSubSet*>(copy.get());
    ASSERT_TRUE(c);
    // A clone is a node of its own with a new GUID, but it looks at the same matrix as its source.
    EXPECT_NE(c->GetGUID(), s.GetGUID());
    EXPECT_EQ(c->getParentMatrix(), m.get());
    EXPECT_EQ(c->getRowGUIDs(), s.getRowGUIDs());
    EXPECT_EQ(positions(c->getvRowIndex_in_ParentMatrix()), (std::vector<unsigned>{2, 1}));
    EXPECT_EQ(c->GetDescription(), s.GetDescription());
    EXPECT_EQ(c->getInfo().value(), s.getInfo().value());

    // Copying onto itself keeps the selection.
    s.CloneFrom(s);
    // Both forms are tried, since a copy that cleared the target first would lose the selection
    // when source and target are one object.
    s.CloneFrom(s, true);
    EXPECT_EQ(s.getMatRowNum(), 2);
    EXPECT_EQ(s.getParentMatrix(), m.get());

    // The copy without the node part keeps its own name.
    NodeMatrixSubSet other("Other", m.get(), QVector<int>{0}, QVector<int>{0}, nullptr);
    other.CloneFrom(s, false);
    EXPECT_EQ(other.GetName(), QString("Other"));
    EXPECT_EQ(other.getRowGUIDs(), s.getRowGUIDs());
    // The description is built anew from the target's own name and the copied selection of 2 rows
    // by 1 column.
    EXPECT_TRUE(other.GetDescription().startsWith("SubSet: Data / Other\nSize:2 X 1"));

    // Without a matrix the copy is an empty view with the source's texts.
    NodeMatrixSubSet empty("E", nullptr, QStringList(), QStringList(), nullptr);
    // The marker text shows that the info is copied even when there is no selection to describe.
    empty.getInfo().kind = "kept";
    std::unique_ptr<NodeBase> emptyCopy(empty.Clone());
    auto* e = qobject_cast<NodeMatrixSubSet*>(emptyCopy.get());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getParentMatrix(), nullptr);
    EXPECT_EQ(e->getInfo().kind, QString("kept"));
}

TEST(SubSet, MatrixCopyTakesItsViewsAlong)
{
    auto m = grid("Data", 3, 3);
    auto* folder = new NodeFoldRowSets(m.get());
    new NodeMatrixRowSet("RSets", m.get(), QVector<int>{1}, folder);
    std::unique_ptr<NodeBase> copy(m->Clone());
    auto* cm = qobject_cast<NodeMatrix*>(copy.get());
    ASSERT_TRUE(cm);
    // The row set folder is the copy's first child, and the view is the first child of that
    // folder.
    auto* view = qobject_cast<NodeMatrixSubSet*>(cm->GetChildren().value(0)->GetChildren().value(0));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getParentMatrix(), cm);
    // The source going away leaves the copy's view alone.
    m.reset();
    // Deleting a matrix also deletes the views linked to it, so this view survives only because
    // cloning linked it to the copied matrix.
    ASSERT_EQ(cm->GetChildren().value(0)->GetChildren().size(), 1);
    EXPECT_EQ(view->getParentMatrix(), cm);
}

TEST(SubSet, ProjectFileRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("views.vlt");
    auto project = std::make_unique<NodeProject>("Project");
    // A view saved before its matrix still finds it after loading.
    auto* early = new NodeFold("Early", project.get());
    LabelledMatrix* m = new LabelledMatrix(project.get());
    auto* subsets = new NodeFoldSubSets(m);
    auto* rowsets = new NodeFoldRowSets(m);
    auto* colsets = new NodeFoldColSets(m);
    // The positions are deliberately out of order, since a sorted selection could not show that
    // the order survives the file.
    auto* sub = new NodeMatrixSubSet("Sel", m, QVector<int>{2, 0}, QVector<int>{3, 1, 2}, subsets);
    auto* rs = new NodeMatrixRowSet("RSets", m, QStringList{m->getRowGUIDs()[1]}, rowsets);
    auto* cs = new NodeMatrixColSet("CSets", m, QVector<int>{0, 1, 3}, colsets);
    auto* before = new NodeMatrixSubSet("Before", m, QVector<int>{1}, QVector<int>{0, 1}, early);
    ASSERT_TRUE(ProjectFile::save(path, *project).ok());

    std::unique_ptr<NodeBase> back;
    // The old project stays open during loading, so each GUID exists twice in memory and the links
    // have to be resolved within the loaded tree.
    ASSERT_TRUE(ProjectFile::open(path, back, project.get()).ok());
    for (const NodeMatrixSubSet* original : {sub, static_cast<NodeMatrixSubSet*>(rs),
                                             static_cast<NodeMatrixSubSet*>(cs), before}) {
        SCOPED_TRACE(original->GetName().toStdString());
        auto* loaded = qobject_cast<NodeMatrixSubSet*>(back->FindNodeInThatNotdeAndChildTree(original->GetGUID()));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->GetNodeType(), original->GetNodeType());
        EXPECT_EQ(loaded->getRowGUIDs(), original->getRowGUIDs());
        EXPECT_EQ(loaded->getColGUIDs(), original->getColGUIDs());
        EXPECT_EQ(positions(loaded->getvRowIndex_in_ParentMatrix()),
                  positions(original->getvRowIndex_in_ParentMatrix()));
        EXPECT_EQ(positions(loaded->getvColIndex_in_ParentMatrix()),
                  positions(original->getvColIndex_in_ParentMatrix()));
        EXPECT_EQ(loaded->GetDescription(), original->GetDescription());
        // Linked to the matrix of the loaded tree, not to the one still open.
        ASSERT_TRUE(loaded->getParentMatrix());
        EXPECT_NE(loaded->getParentMatrix(), m);
        EXPECT_EQ(loaded->getParentMatrix()->GetGUID(), m->GetGUID());
        EXPECT_TRUE(loaded->isAncestor(back.get()));
        EXPECT_TRUE(loaded->getParentMatrix()->isAncestor(back.get()));
        for (int i = 0; i < original->getMatRowNum(); ++i)
            for (int j = 0; j < original->getMatColNum(); ++j)
                EXPECT_EQ(loaded->getMatData(i, j), original->getMatData(i, j));
    }
    // Closing the old project leaves the loaded views in place.
    project.reset();
    // The nine nodes are the Early folder, the matrix, its three set folders and the four views.
    // The project itself is not counted.
    EXPECT_EQ(back->GetChildrenAll().size(), 9);
}

TEST(SubSet, FactoryBuildsEmptyViews)
{
    const struct
    {
        NodeBase::NodeType type;
        const char* name;
    } cases[] = {{NodeBase::NT_NodeMatrixRowSet, "RowSet"},
                 {NodeBase::NT_NodeMatrixColSet, "ColSet"},
                 {NodeBase::NT_NodeMatrixSubSet, "SubSet"},
                 {NodeBase::NT_NodeMatrixRowSetPlot, "RowSetPlot"},
                 {NodeBase::NT_NodeMatrixColSetPlot, "ColSetPlot"}};
    // The plot kinds must cast to NodeMatrixSubSet as well, and each view reports the exact type
    // requested along with a default name.
    for (const auto& c : cases) {
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(c.type));
        auto* view = qobject_cast<NodeMatrixSubSet*>(node.get());
        ASSERT_TRUE(view) << c.name;
        EXPECT_EQ(view->GetNodeType(), c.type);
        EXPECT_EQ(view->GetName(), QString(c.name));
        EXPECT_EQ(view->getParentMatrix(), nullptr);
        EXPECT_TRUE(view->getRowGUIDs().isEmpty());
    }
}

TEST(SubSet, StreamFormRoundTrip)
{
    auto m = grid("Data", 3, 3);
    NodeMatrixSubSet s("Sel", m.get(), QVector<int>{2, 1}, QVector<int>{0, 2}, nullptr);
    // GUIDs travel as indices into the file's GUID table.
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    // The GUID table is reached through global file pointers, one for writing and one for reading,
    // so each must be set before its step and cleared afterwards.
    ptr_globleMatrixWFile = &file;
    QString text;
    {
        QXmlStreamWriter w(&text);
        w.writeStartElement("Node");
        s.Save3XML(w);
        w.writeEndElement();
    }
    qint64 start = 0, length = 0;
    // The table is saved after Save3XML has put the indices into the text. The start and length
    // filled in here tell ReadMapGUID where to find it.
    XMLIO::SaveMapGUID({}, true, &start, &length);
    ptr_globleMatrixWFile = nullptr;
    // Buffered bytes must reach the file before the table is read back.
    file.flush();
    ptr_globleMatrixRFile = &file;
    XMLIO::ReadMapGUID({}, true, &start, &length);
    // This view has no matrix, so its positions and the matrix GUID checked below can only come
    // from the stream.
    NodeMatrixSubSet back("X", nullptr, QStringList(), QStringList(), nullptr);
    QXmlStreamReader r(text);
    // The reader has to stand on the Node element, which the test wrote itself around the saved
    // content.
    r.readNextStartElement();
    back.Read3FromXML(r);
    const qint64 zero = 0;
    // The table is shared state, so it is read again with zero start and length to keep this
    // test's GUIDs from reaching later ones.
    XMLIO::ReadMapGUID({}, true, &zero, &zero);
    ptr_globleMatrixRFile = nullptr;
    EXPECT_EQ(back.getRowGUIDs(), s.getRowGUIDs());
    EXPECT_EQ(back.getColGUIDs(), s.getColGUIDs());
    EXPECT_EQ(positions(back.getvRowIndex_in_ParentMatrix()), (std::vector<unsigned>{2, 1}));
    EXPECT_EQ(positions(back.getvColIndex_in_ParentMatrix()), (std::vector<unsigned>{0, 2}));
    EXPECT_EQ(back.getParentMatrixGUID(), m->GetGUID());
    EXPECT_EQ(back.GetDescription(), s.GetDescription());
}
