/*
 * These tests drive the import dialogs and their helpers without a user: a matrix chooser, a table
 * model over a matrix, a folder tree with checkable files, and a plot of variables read from
 * MATLAB files. Widgets are built in code and steered through their child controls or slots, then
 * read back. The folder tree tests share one piece of global state, the open path held by the
 * preference singleton. They set it before building the tree, which starts there, and a guard
 * object puts the old value back.
 */
#include "import/FileCheckTree.h"
#include "import/LoadingMatlabDlg.h"
#include "import/selectMatrixForLoadDataDlg.h"
#include "import/spcfileViewModel.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSet.h"
#include "prefs/nodePreferenceValue.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <gtest/gtest.h>

#include <set>

using namespace VLT::Interfaces;

TEST(SelectMatrixForLoadData, OffersNewDataAndTheDirectMatrixChildren)
{
    NodeProject project(QStringLiteral("P"));
    auto* a = new NodeMatrix(QStringLiteral("A"), arma::mat(2, 2, arma::fill::zeros), true, true, &project);
    // A project child of another type sits between the two matrices, so the count of three below
    // also shows that it is skipped.
    new NodeFoldRowSets(&project);
    auto* b = new NodeMatrix(QStringLiteral("B"), arma::mat(2, 2, arma::fill::zeros), true, true, &project);
    // A view of A is a child of A, and of another type: not offered.
    new NodeMatrixRowSet(QStringLiteral("view"), a, QVector<int>{0}, new NodeFoldRowSets(a));

    selectMatrixForLoadDataDlg dlg(&project, true);
    EXPECT_EQ(dlg.windowTitle(), "Select a Matrix");
    QComboBox* list = dlg.matrixList();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), "Create New Data");
    EXPECT_EQ(list->itemText(1), "ImportA");
    EXPECT_EQ(list->itemText(2), "ImportB");
    EXPECT_EQ(list->itemData(2).toString(), b->GetGUID());

    // Starts true, so that the false seen after the next call must have been written by the
    // dialog.
    bool accepted = true;
    EXPECT_EQ(dlg.getSelectedMatrix(accepted), "");
    EXPECT_FALSE(accepted);
    dlg.slot_ok();
    // Row 0 also yields an empty string, just as an unconfirmed dialog does. Only the flag tells
    // "create new data" from "no choice".
    EXPECT_EQ(dlg.getSelectedMatrix(accepted), "");
    EXPECT_TRUE(accepted);
    list->setCurrentIndex(1);
    dlg.slot_ok();
    EXPECT_EQ(dlg.getSelectedMatrix(accepted), a->GetGUID());
    dlg.slot_cancel();
    dlg.getSelectedMatrix(accepted);
    EXPECT_FALSE(accepted);

    // With false, the same project gives two rows instead of three.
    selectMatrixForLoadDataDlg none(&project, false);
    EXPECT_EQ(none.matrixList()->count(), 2);
}

TEST(SpcFileViewModel, ShowsTheMatrixItWasGiven)
{
    spcfileViewModel model;
    EXPECT_EQ(model.rowCount(), 0);
    arma::mat m(3, 4);
    // Armadillo counts elements down the columns, so m(2, 3) is element 2 + 3 * 3 = 11 and holds
    // 5.5. Since the values are distinct, swapped indices would show up.
    for (arma::uword i = 0; i < m.n_elem; ++i)
        m(i) = 0.5 * double(i);
    model.setMatrix(m);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 4);
    const QVariant cell = model.data(model.index(2, 3));
    EXPECT_EQ(cell.type(), QVariant::Double);
    EXPECT_DOUBLE_EQ(cell.toDouble(), m(2, 3));
    EXPECT_FALSE(model.data(model.index(2, 3), Qt::EditRole).isValid());
    EXPECT_EQ(model.flags(model.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    model.setMatrix(arma::mat());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

namespace {

// Creates the file or truncates an existing one. The QFile destructor flushes and closes it on
// return, so a tree built afterwards finds it on disk.
void touch(const QDir& dir, const QString& name)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write("1\n");
}

// Returns a set because the order of files within a group is not under test. The suffix must match
// the group text exactly, and a missing group gives an empty set.
std::set<QString> groupFiles(QTreeWidget* list, const QString& suffix)
{
    std::set<QString> files;
    for (int g = 0; g < list->topLevelItemCount(); ++g)
        if (list->topLevelItem(g)->text(0) == suffix)
            for (int f = 0; f < list->topLevelItem(g)->childCount(); ++f)
                files.insert(list->topLevelItem(g)->child(f)->text(0));
    return files;
}

// Reads the path when constructed and writes it back when destroyed, even if an ASSERT leaves the
// test early. Declare it before the first setOpenPath and before the tree, so that it is destroyed
// last and overrides what the tree stored.
struct OpenPath
{
    QString kept = nodePreferenceValue::Instance()->getBasicSet().getOpenPath();
    ~OpenPath() { nodePreferenceValue::Instance()->getBasicSet().setOpenPath(kept); }
};

} // namespace

TEST(FileCheckTree, ListsTheDataFilesOfTheFolderByType)
{
    OpenPath restore;
    QTemporaryDir root;
    QDir dir(root.path());
    dir.mkdir("data");
    dir.mkdir("empty");
    QDir data(dir.filePath("data"));
    // The upper-case TXT must land in the txt group, and d.dat must not appear, which leaves two
    // groups.
    for (const char* name : {"a.TXT", "c.csv", "b.txt", "d.dat"})
        touch(data, name);
    nodePreferenceValue::Instance()->getBasicSet().setOpenPath(data.absolutePath());

    tree_view tree;
    EXPECT_EQ(tree.model()->headerData(0, Qt::Horizontal).toString(), "My Computer");
    EXPECT_EQ(tree.currentPath(), data.absolutePath());
    QTreeWidget* list = tree.fileList();
    EXPECT_EQ(list->headerItem()->text(0), "data");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(groupFiles(list, "txt"), (std::set<QString>{"a.TXT", "b.txt"}));
    EXPECT_EQ(groupFiles(list, "csv"), std::set<QString>{"c.csv"});

    // A typed file elsewhere: the tree moves first, then the file is checked.
    QSignalSpy moved(&tree, &tree_view::currentDirChanged);
    tree.filePathChanged(dir.filePath("empty"));
    EXPECT_EQ(tree.currentPath(), QDir(dir.filePath("empty")).absolutePath());
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(list->headerItem()->text(0), "empty");
    // Moving the tree also rewrites the shared preference.
    EXPECT_EQ(nodePreferenceValue::Instance()->getBasicSet().getOpenPath(), QDir(dir.filePath("empty")).absolutePath());
    moved.clear();
    tree.filePathChanged(data.filePath("c.csv"));
    // The move may signal more than once. At least one signal is required before first() can be
    // read.
    ASSERT_GE(moved.size(), 1);
    EXPECT_EQ(moved.first().first().toString(), data.absolutePath());
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Looked up after the move because the list was emptied in between. value(0) gives a null
    // pointer when nothing matches, which the next line catches.
    QTreeWidgetItem* csv = list->findItems("csv", Qt::MatchExactly).value(0);
    ASSERT_NE(csv, nullptr);
    EXPECT_TRUE(csv->isExpanded());
    EXPECT_EQ(csv->child(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(csv->checkState(0), Qt::Checked);

    // "F:" is no path here either: nothing moves.
    moved.clear();
    tree.filePathChanged("F:");
    EXPECT_EQ(moved.size(), 0);
    // The trailing slash is dropped from the reported path.
    tree.filePathChanged(dir.filePath("empty") + "/");
    EXPECT_EQ(tree.currentPath(), QDir(dir.filePath("empty")).absolutePath());
}

TEST(FileCheckTree, GroupAndFileChecksFollowEachOther)
{
    OpenPath restore;
    QTemporaryDir root;
    QDir dir(root.path());
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        touch(dir, name);
    nodePreferenceValue::Instance()->getBasicSet().setOpenPath(dir.absolutePath());
    tree_view tree;
    QTreeWidgetItem* group = tree.fileList()->topLevelItem(0);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->childCount(), 3);

    // One checked file is enough to check the group, and its siblings stay as they were.
    group->child(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(group->checkState(0), Qt::Checked);
    EXPECT_EQ(group->child(1)->checkState(0), Qt::Unchecked);
    // Partly checked: checking the group again changes nothing.
    group->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(group->child(0)->checkState(0), Qt::Unchecked);
    group->child(0)->setCheckState(0, Qt::Checked);
    // The group is already checked through its first file, so this writes the same value and the
    // second file stays off.
    group->setCheckState(0, Qt::Checked);
    EXPECT_EQ(group->child(1)->checkState(0), Qt::Unchecked);
    // The only checked file off: the group follows.
    group->child(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(group->checkState(0), Qt::Unchecked);
    // A group of unchecked files turned on checks them all.
    group->setCheckState(0, Qt::Checked);
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(group->child(f)->checkState(0), Qt::Checked);
}

namespace {

// The Rtti filter makes the static_cast valid. Sizes are appended, so a caller reusing the vector
// must clear it first.
QStringList curveColours(QwtPlot* plot, QVector<size_t>* sizes = nullptr)
{
    QStringList colours;
    for (QwtPlotItem* item : plot->itemList(QwtPlotItem::Rtti_PlotCurve)) {
        auto* curve = static_cast<QwtPlotCurve*>(item);
        colours << curve->pen().color().name();
        if (sizes)
            *sizes << curve->dataSize();
    }
    return colours;
}

} // namespace

TEST(LoadingMatlab, PlotsOneCurvePerColumnInFiveColours)
{
    LoadingMatlabDlg dlg(QStringLiteral(VELTRANE_TEST_DATA_DIR "/import/spectra.mat"));
    ASSERT_GE(dlg.variableList()->count(), 2);
    EXPECT_EQ(dlg.variableList()->currentText(), "X");
    EXPECT_EQ(dlg.getMatrix().n_rows, 5u);
    const QString red = QColor(Qt::red).name(), blue = QColor(Qt::blue).name(),
                  green = QColor(Qt::darkGreen).name(), black = QColor(Qt::black).name(),
                  cyan = QColor(Qt::darkCyan).name();
    QVector<size_t> sizes;
    // The matrix has 5 rows and 4 columns: four curves of five points. Transposed, it gives five
    // curves of four points, which brings in the fifth colour.
    EXPECT_EQ(curveColours(dlg.plot(), &sizes), (QStringList{red, blue, green, black}));
    EXPECT_EQ(sizes, (QVector<size_t>{5, 5, 5, 5}));

    dlg.transposeBox()->setChecked(true);
    sizes.clear();
    EXPECT_EQ(curveColours(dlg.plot(), &sizes), (QStringList{red, blue, green, black, cyan}));
    EXPECT_EQ(sizes, (QVector<size_t>{4, 4, 4, 4, 4}));
    EXPECT_EQ(dlg.getMatrix().n_rows, 4u);

    // A row vector is one curve, with the box ticked or not.
    dlg.variableList()->setCurrentText("yrow");
    // The box is still ticked, so the row is turned into 5 rows by 1 column.
    EXPECT_EQ(curveColours(dlg.plot()).size(), 1);
    EXPECT_EQ(dlg.getMatrix().n_rows, 5u);
    dlg.transposeBox()->setChecked(false);
    // Unticked, the five values lie in five columns, and one curve per column gives five.
    EXPECT_EQ(curveColours(dlg.plot()).size(), 5);
}

TEST(LoadingMatlab, AVariableThatFailsToReadLeavesAnEmptyMatrix)
{
    LoadingMatlabDlg dlg(QStringLiteral(VELTRANE_TEST_DATA_DIR "/import/spectra.mat"));
    // Confirms that data was loaded first, so the emptiness below comes from the failed read.
    ASSERT_FALSE(dlg.getMatrix().is_empty());
    // Calls the slot directly, since the name is not an entry of the list.
    dlg.on_comboBox_VarName_currentIndexChanged("no such variable");
    EXPECT_TRUE(dlg.getMatrix().is_empty());
    EXPECT_TRUE(curveColours(dlg.plot()).isEmpty());

    LoadingMatlabDlg hostile(QStringLiteral(VELTRANE_TEST_DATA_DIR "/hostile/dims_overrun.mat"));
    EXPECT_TRUE(hostile.getMatrix().is_empty());
    LoadingMatlabDlg none(QStringLiteral(VELTRANE_TEST_DATA_DIR "/import/notmat.mat"));
    EXPECT_EQ(none.variableList()->count(), 0);
    EXPECT_TRUE(none.getMatrix().is_empty());
}
