#include "TableFixtures.h"

#include "database/loadDataFromTab.h"
#include "tables/FreezeTabeView.h"
#include "tables/MatrixTableModels.h"
#include "tables/TableViews.h"

#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixSubSet.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QApplication>

using tablefixtures::Answers;
using tablefixtures::smallMatrix;
using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSet;

namespace {

struct Frame
{
    VLT::Interfaces::NodeProject project{QStringLiteral("P")};
    NodeMatrix* node = nullptr;
    MatrixFixedCTableViewModel centre;
    MatrixFixedVTableViewModel cols;
    MatrixFixedHTableViewModel rows;
    std::unique_ptr<FreezeTabeView> view;

    explicit Frame(std::unique_ptr<NodeMatrix> matrix = smallMatrix(true))
    {
        node = matrix.release();
        project.PushBackChildNode(node);
        centre.setNodeMatrix(node);
        cols.setNodeMatrix(node);
        rows.setNodeMatrix(node);
        view = std::make_unique<FreezeTabeView>(&centre, &cols, &rows);
        view->resize(700, 400);
        view->show();
    }
    QItemSelectionModel* selection() const { return view->centreTable()->selectionModel(); }
    void selectCells(std::initializer_list<std::pair<int, int>> cells)
    {
        selection()->clearSelection();
        for (auto c : cells)
            selection()->select(centre.index(c.first, c.second), QItemSelectionModel::Select);
    }
    QStringList rowGUIDs(std::initializer_list<int> r) const
    {
        QStringList out;
        for (int i : r)
            out << node->getRowGUIDs().at(i);
        return out;
    }
    QStringList colGUIDs(std::initializer_list<int> c) const
    {
        QStringList out;
        for (int i : c)
            out << node->getColGUIDs().at(i);
        return out;
    }
    NodeMatrixSubSet* setIn(NodeBase::NodeType folder, int i = 0) const
    {
        NodeBase* f = node->GetSubNode(folder, false);
        return f != nullptr && i < f->GetChildren().size() ? qobject_cast<NodeMatrixSubSet*>(f->GetChildren().at(i))
                                                            : nullptr;
    }
};

QMap<QString, bool> entries(QMenu& menu)
{
    QMap<QString, bool> out;
    for (QAction* a : menu.actions())
        if (!a->isSeparator())
            out[a->text()] = a->isEnabled();
    return out;
}

} // namespace

TEST(FreezeTabeView, RegionsLineUpAndScrollTogether)
{
    std::unique_ptr<NodeMatrix> big = std::make_unique<NodeMatrix>("big", arma::mat(60, 40, arma::fill::randu), true, true);
    Frame f(std::move(big));
    // One name column and one name row: the corner is one cell wide and high.
    EXPECT_EQ(f.view->fixColTable()->width(), 80);
    EXPECT_EQ(f.view->fixRowTable()->height(), 25);
    EXPECT_EQ(f.view->cornerButton()->width(), 80);

    f.view->outerVerticalBar()->setValue(10);
    EXPECT_EQ(f.view->centreTable()->verticalScrollBar()->value(), 10);
    EXPECT_EQ(f.view->fixColTable()->verticalScrollBar()->value(), 10);
    f.view->outerHorizontalBar()->setValue(7);
    EXPECT_EQ(f.view->fixRowTable()->horizontalScrollBar()->value(), 7);

    f.view->centreTable()->horizontalHeader()->resizeSection(3, 140);
    EXPECT_EQ(f.view->fixRowTable()->columnWidth(3), 140);
    f.view->fixColTable()->horizontalHeader()->resizeSection(0, 120);
    EXPECT_EQ(f.view->fixColTable()->width(), 120);
    EXPECT_EQ(f.view->cornerButton()->width(), 120);
    EXPECT_EQ(f.view->centreTable()->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

TEST(FreezeTabeView, OneSelectionAtATimeAndSelectAll)
{
    Frame f;
    f.selectCells({{0, 0}});
    f.view->fixRowTable()->selectionModel()->select(f.rows.index(0, 1), QItemSelectionModel::Select);
    EXPECT_FALSE(f.selection()->hasSelection());
    f.view->fixColTable()->selectionModel()->select(f.cols.index(1, 1), QItemSelectionModel::Select);
    EXPECT_FALSE(f.view->fixRowTable()->selectionModel()->hasSelection());
    QTest::mouseClick(f.view->cornerButton(), Qt::LeftButton);
    EXPECT_EQ(f.selection()->selectedIndexes().size(), 12);
    EXPECT_FALSE(f.view->fixColTable()->selectionModel()->hasSelection());
}

TEST(FreezeTabeView, SelectionReportByShape)
{
    Frame f;
    struct Case
    {
        const char* what;
        std::function<void()> select;
        QStringList rows;
        QStringList cols;
        bool wholeRows;
        bool wholeCols;
    };
    const QStringList allRows = f.node->getRowGUIDs();
    const QStringList allCols = f.node->getColGUIDs();
    const std::vector<Case> cases = {
        {"nothing", [&] { f.selection()->clearSelection(); }, allRows, allCols, true, true},
        {"rows", [&] { f.selection()->clearSelection(); f.view->centreTable()->selectRow(2); }, f.rowGUIDs({2}), allCols, true, false},
        {"column", [&] { f.selection()->clearSelection(); f.view->centreTable()->selectColumn(1); }, allRows, f.colGUIDs({1}), false, true},
        {"cells", [&] { f.selectCells({{2, 3}, {0, 1}, {2, 1}}); }, f.rowGUIDs({0, 2}), f.colGUIDs({1, 3}), false, false},
        {"everything", [&] { f.view->centreTable()->selectAll(); }, allRows, allCols, true, true},
    };
    for (const Case& c : cases) {
        c.select();
        QStringList rows, cols;
        bool wr = false, wc = false;
        EXPECT_TRUE(f.view->getSelectedRowsCols(rows, cols, wr, wc));
        EXPECT_EQ(rows, c.rows) << c.what;
        EXPECT_EQ(cols, c.cols) << c.what;
        EXPECT_EQ(wr, c.wholeRows) << c.what;
        EXPECT_EQ(wc, c.wholeCols) << c.what;
    }
}

TEST(FreezeTabeView, MenuEntriesFollowTheSelection)
{
    Frame f;
    f.view->centreTable()->selectColumn(2);
    auto menu = f.view->buildCentMenu();
    auto e = entries(*menu);
    EXPECT_TRUE(e.contains("Create Column Set"));
    EXPECT_FALSE(e["Export to Database"]);
    EXPECT_TRUE(e["Create Column Set"]);

    f.selection()->clearSelection();
    f.view->centreTable()->selectRow(1);
    e = entries(*f.view->buildCentMenu());
    EXPECT_TRUE(e.contains("Create Row Set"));
    EXPECT_TRUE(e["Export to Database"]);

    f.selectCells({{0, 0}, {1, 1}});
    e = entries(*f.view->buildCentMenu());
    EXPECT_TRUE(e.contains("Create Subset"));
    EXPECT_FALSE(e["Export to Database"]);
    EXPECT_FALSE(e["Insert"]);
    EXPECT_FALSE(e["Delete"]);

    const QStringList corner = entries(*f.view->buildBtnMenu()).keys();
    EXPECT_EQ(corner.size(), 10);
    EXPECT_TRUE(entries(*f.view->buildBtnMenu())["Create Subset"]);
}

TEST(FreezeTabeView, SelectionsBecomeSetNodes)
{
    Frame f;
    QSignalSpy added(f.view.get(), QOverload<QString>::of(&FreezeTabeView::updata_project));

    f.selection()->clearSelection();
    EXPECT_FALSE(f.view->CentCreatSubMatrix());
    EXPECT_EQ(added.count(), 0);

    f.view->centreTable()->selectColumn(3);
    EXPECT_TRUE(f.view->CentCreatSubMatrix());
    NodeMatrixSubSet* colSet = f.setIn(NodeBase::NT_NodeFoldColSets);
    ASSERT_NE(qobject_cast<VLT::Interfaces::NodeMatrixColSet*>(colSet), nullptr);
    EXPECT_EQ(colSet->GetName(), "CSets");
    EXPECT_EQ(colSet->GetParent()->GetName(), "Column Sets");
    EXPECT_EQ(colSet->getColGUIDs(), f.colGUIDs({3}));
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.takeFirst().at(0).toString(), colSet->GetGUID());

    // The same selection again gets another name.
    EXPECT_TRUE(f.view->CentCreatSubMatrix());
    EXPECT_EQ(f.setIn(NodeBase::NT_NodeFoldColSets, 1)->GetName(), "CSets_1");

    f.selection()->clearSelection();
    f.view->centreTable()->selectRow(2);
    f.selection()->select(f.centre.index(0, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(f.view->CentCreatSubMatrix());
    NodeMatrixSubSet* rowSet = f.setIn(NodeBase::NT_NodeFoldRowSets);
    ASSERT_NE(qobject_cast<VLT::Interfaces::NodeMatrixRowSet*>(rowSet), nullptr);
    EXPECT_EQ(rowSet->GetName(), "RSets");
    EXPECT_EQ(rowSet->getRowGUIDs(), f.rowGUIDs({0, 2}));

    f.selectCells({{0, 1}, {0, 2}, {1, 1}, {1, 2}});
    EXPECT_TRUE(f.view->CentCreatSubMatrix());
    NodeMatrixSubSet* sub = f.setIn(NodeBase::NT_NodeFoldSubSets);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetName(), "SSets");
    EXPECT_EQ(sub->getRowGUIDs(), f.rowGUIDs({0, 1}));
    EXPECT_EQ(sub->getColGUIDs(), f.colGUIDs({1, 2}));

    added.clear();
    f.view->centreTable()->selectAll();
    EXPECT_TRUE(f.view->CentCreatSubMatrix());
    EXPECT_EQ(added.count(), 2);
    EXPECT_EQ(f.setIn(NodeBase::NT_NodeFoldColSets, 2)->getColGUIDs(), f.node->getColGUIDs());
    EXPECT_EQ(f.setIn(NodeBase::NT_NodeFoldRowSets, 1)->getRowGUIDs(), f.node->getRowGUIDs());
}

TEST(FreezeTabeView, ExportHandsTheBlockToTheDatabaseDialog)
{
    for (bool withX : {true, false}) {
        Frame f(smallMatrix(withX));
        QSignalSpy refresh(f.view.get(), &FreezeTabeView::updateBaseDataSignal);
        Answers answers(QDialog::Rejected);
        arma::mat block;
        QStringList guids;
        bool hasX = !withX;
        QString title;
        answers.inspect = [&](QDialog& d) {
            auto* dialog = qobject_cast<loadDataFromTab*>(&d);
            ASSERT_NE(dialog, nullptr);
            block = dialog->data();
            guids = dialog->rowGUIDs();
            hasX = dialog->hasX();
            title = dialog->windowTitle();
        };
        EXPECT_FALSE(f.view->CentLoadDataToBase());
        f.selectCells({{0, 1}, {2, 3}});
        EXPECT_TRUE(f.view->CentLoadDataToBase());
        EXPECT_EQ(refresh.count(), 2) << "cancelled or not, the database is refreshed twice";
        EXPECT_EQ(title, "The Basic Table");
        EXPECT_EQ(hasX, withX);
        EXPECT_EQ(guids, f.rowGUIDs({0, 2}));
        const arma::mat expected = withX ? arma::mat{{410, 430}, {2, 4}, {10, 12}} : arma::mat{{2, 4}, {10, 12}};
        ASSERT_EQ(block.n_rows, expected.n_rows);
        EXPECT_TRUE(arma::approx_equal(block, expected, "absdiff", 0.0));
    }
}

TEST(FreezeTabeView, FixedTitlesAreEditedInPlace)
{
    Frame f;
    Answers answers;
    QHeaderView* header = f.view->fixColTable()->horizontalHeader();
    // Y title "y2" is fixed column 3.
    emit header->sectionDoubleClicked(3);
    QLineEdit* editor = f.view->titleEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "y2");
    EXPECT_EQ(f.node->getY_Title().at(1), "");
    EXPECT_EQ(f.cols.headerData(3, Qt::Horizontal).toString(), "");
    editor->setText("protein");
    emit editor->editingFinished();
    EXPECT_EQ(f.node->getY_Title().at(1), "protein");
    EXPECT_EQ(f.cols.headerData(3, Qt::Horizontal).toString(), "protein");
    EXPECT_EQ(f.view->titleEditor(), nullptr);
    EXPECT_TRUE(answers.texts.isEmpty());

    // A title in use (any letter case) or an empty one is refused and the old one restored.
    QHeaderView* rowHeader = f.view->fixRowTable()->verticalHeader();
    for (const QString& text : {QStringLiteral("Y1"), QStringLiteral("  ")}) {
        emit rowHeader->sectionDoubleClicked(1);
        ASSERT_NE(f.view->titleEditor(), nullptr);
        f.view->titleEditor()->setText(text);
        emit f.view->titleEditor()->editingFinished();
        EXPECT_EQ(f.node->getX_Title().at(0), "nm");
    }
    EXPECT_EQ(answers.texts,
              (QStringList{"Warning!|Please Use another Name.", "Warning!|Name cannot be Null!"}));

    // Not editable: double clicks open nothing.
    f.node->SetContenEditAble(false, false);
    FreezeTabeView frozen(&f.centre, &f.cols, &f.rows);
    emit frozen.fixColTable()->horizontalHeader()->sectionDoubleClicked(0);
    EXPECT_EQ(frozen.titleEditor(), nullptr);
    EXPECT_EQ(f.node->getRowNamesTitles().at(0), "id");
}

namespace {
QStringList g_messages;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_messages << text;
}
} // namespace

TEST(FreezeTabeView, FixedCellsAreEditedInTheirTables)
{
    Frame f;
    g_messages.clear();
    QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    tableView* fixRow = f.view->fixRowTable();
    const QModelIndex xCell = f.rows.index(1, 2);
    fixRow->setCurrentIndex(xCell);
    fixRow->edit(xCell);
    auto* editor = fixRow->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("415.5");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    qInstallMessageHandler(previous);
    EXPECT_EQ(f.node->getX(0, 2), 415.5);
    EXPECT_TRUE(g_messages.isEmpty()) << g_messages.join("; ").toStdString();
}

namespace {
// Closes the context menu that the next call opens, once it is up.
void closeNextMenu(QStringList* seen = nullptr)
{
    QTimer::singleShot(0, [seen] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            if (seen != nullptr)
                *seen << menu->actions().first()->text();
            menu->close();
        }
    });
}
} // namespace

TEST(FreezeTabeView, HeaderAndCornerMenusChooseWhatTheyActOn)
{
    Frame f;
    QHeaderView* columns = f.view->centreTable()->horizontalHeader();
    const QPoint overColumn1(columns->sectionViewportPosition(1) + 5, 5);
    const QPoint overColumn3(columns->sectionViewportPosition(3) + 5, 5);
    QStringList firstEntries;

    // Nothing selected: the pointed column is selected.
    closeNextMenu(&firstEntries);
    f.view->on_CentHHeaderTabMenu(overColumn1);
    EXPECT_TRUE(f.selection()->isColumnSelected(1, QModelIndex()));

    // Inside a selection of whole columns it is kept; outside it, replaced.
    f.selection()->select(f.centre.index(0, 2), QItemSelectionModel::Select | QItemSelectionModel::Columns);
    closeNextMenu(&firstEntries);
    f.view->on_CentHHeaderTabMenu(overColumn1);
    EXPECT_EQ(f.selection()->selectedColumns().size(), 2);
    closeNextMenu(&firstEntries);
    f.view->on_CentHHeaderTabMenu(overColumn3);
    EXPECT_EQ(f.selection()->selectedColumns().size(), 1);
    EXPECT_TRUE(f.selection()->isColumnSelected(3, QModelIndex()));
    EXPECT_EQ(firstEntries, (QStringList{"Create Column Set", "Create Column Set", "Create Column Set"}));

    // The corner button selects every centre cell before its menu.
    f.selection()->clearSelection();
    closeNextMenu(&firstEntries);
    emit f.view->cornerButton()->customContextMenuRequested(QPoint(2, 2));
    EXPECT_EQ(f.selection()->selectedIndexes().size(), 12);
    EXPECT_EQ(firstEntries.last(), "Copy");
}

TEST(FreezeTabeView, RowAndNameHeaderMenusChooseWhatTheyActOn)
{
    Frame f;
    QHeaderView* rows = f.view->centreTable()->verticalHeader();
    const QPoint overRow0(5, rows->sectionViewportPosition(0) + 5);
    const QPoint overRow2(5, rows->sectionViewportPosition(2) + 5);

    // The centre keeps whole rows that hold the pointed row, replaces them
    // when it lies outside, and replaces plain cells even when they hold it.
    f.selection()->select(f.centre.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.selection()->select(f.centre.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    closeNextMenu(nullptr);
    f.view->on_CentVHeaderTabMenu(overRow0);
    EXPECT_EQ(f.selection()->selectedRows().size(), 2);
    closeNextMenu(nullptr);
    f.view->on_CentVHeaderTabMenu(overRow2);
    EXPECT_EQ(f.selection()->selectedRows().size(), 1);
    EXPECT_TRUE(f.selection()->isRowSelected(2, QModelIndex()));
    f.selectCells({{0, 1}});
    closeNextMenu(nullptr);
    f.view->on_CentVHeaderTabMenu(overRow0);
    EXPECT_TRUE(f.selection()->isRowSelected(0, QModelIndex()));

    // The names table keeps any selection that holds the pointed column.
    QTableView* names = f.view->fixColTable();
    const QPoint overName0(names->horizontalHeader()->sectionViewportPosition(0) + 5, 5);
    names->selectionModel()->clearSelection();
    closeNextMenu(nullptr);
    f.view->on_FixColHHeadTabMenu(overName0);
    EXPECT_TRUE(names->selectionModel()->isColumnSelected(0, QModelIndex()));
    names->selectionModel()->clearSelection();
    names->selectionModel()->select(f.cols.index(0, 0), QItemSelectionModel::Select);
    closeNextMenu(nullptr);
    f.view->on_FixColHHeadTabMenu(overName0);
    EXPECT_EQ(names->selectionModel()->selectedIndexes().size(), 1);
}
