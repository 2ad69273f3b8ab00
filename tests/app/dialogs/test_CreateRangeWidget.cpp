// Row and column sets from the points marked in a plot.
#include "dialogs/CreateRangeWidget.h"
#include "tree/ProjectTreeModel.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixSubSet.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/results/ModelResultPlots.h"
#include "project/NodeProject.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

using namespace VLT::Interfaces;

namespace {

// Each call makes new identifiers, so two matrices share rows only when the same list is handed to
// both.
QStringList freshGUIDs(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QUuid::createUuid().toString();
    return out;
}

// Searches depth first through column 0 and returns an invalid index when the node is not in the
// tree.
QModelIndex indexOf(const QAbstractItemModel& model, const NodeBase* node, const QModelIndex& parent = QModelIndex())
{
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex i = model.index(r, 0, parent);
        // Relies on the model keeping the node's address as the internal pointer of its indexes.
        if (i.internalPointer() == node)
            return i;
        const QModelIndex below = indexOf(model, node, i);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

// Two matrices with the same rows but different columns, a tree model over them and a plot of a.
// The project is declared before the model and the plot that refer to its nodes, so it is
// destroyed after them.
struct Project
{
    NodeProject project{QStringLiteral("P")};
    NodeMatrix* a = nullptr;
    NodeMatrix* b = nullptr; // shares the row GUIDs of a
    std::unique_ptr<ProjectTreeModel> model;
    std::unique_ptr<NodeMatrixSubSetPlot> plot;

    Project()
    {
        QStringList rowNames, colNames;
        for (int i = 0; i < 10; ++i)
            rowNames << QString("s%1").arg(i);
        for (int j = 0; j < 4; ++j)
            colNames << QString("v%1").arg(j);
        const QStringList rows = freshGUIDs(10);
        a = new NodeMatrix("A", arma::mat(10, 4, arma::fill::randu), {rowNames}, {colNames}, rows, freshGUIDs(4));
        // The columns of b repeat the names v0 to v2 of a but get identifiers of their own, so a
        // match by name would be told apart from a match by GUID.
        b = new NodeMatrix("B", arma::mat(10, 3, arma::fill::randu), {rowNames}, {colNames.mid(0, 3)}, rows,
                           freshGUIDs(3));
        project.PushBackChildNode(a);
        project.PushBackChildNode(b);
        // Built once both matrices are in the project, so the model does not have to be told about
        // them.
        model = std::make_unique<ProjectTreeModel>(&project);
        plot = std::make_unique<NodeMatrixSubSetPlot>("Scores", PlotEachRow, PlotScatter, a, a->getRowGUIDs(),
                                                      a->getColGUIDs());
        plot->setCurrentPlotNodeMatrix(a, true);
    }
    // Keeps the order of the given positions, which lets a test mark rows out of order.
    QStringList rowsOf(NodeMatrix* m, std::initializer_list<int> r) const
    {
        QStringList out;
        for (int i : r)
            out << m->getRowGUIDs().at(i);
        return out;
    }
    // Names and sizes of the sets in a matrix's folder.
    static QStringList sets(NodeMatrix* m, NodeBase::NodeType folderType)
    {
        QStringList out;
        // With false a missing folder gives a null pointer, and the result is then an empty list.
        if (NodeBase* folder = m->GetSubNode(folderType, false))
            for (NodeBase* child : folder->GetChildren()) {
                auto* set = qobject_cast<NodeMatrixSubSet*>(child);
                // The size is counted along the direction of the folder: rows for row sets,
                // columns for column sets.
                const int size = folderType == NodeBase::NT_NodeFoldRowSets ? set->getRowGUIDs().size()
                                                                            : set->getColGUIDs().size();
                out << QString("%1:%2").arg(child->GetName()).arg(size);
            }
        return out;
    }
};

// Selects a node, presses Add and returns whether the button was enabled before the click. A click
// on a disabled button does nothing, so false also means that nothing was added.
bool add(CreateRangeWidget& d, const QAbstractItemModel& model, const NodeBase* node)
{
    // Clearing the selection first makes the next line a real change even for the node already
    // selected, so the button state is worked out again from the plot's present marks.
    d.treeView()->setCurrentIndex(QModelIndex());
    d.treeView()->setCurrentIndex(indexOf(model, node));
    const bool enabled = d.addButton()->isEnabled();
    d.addButton()->click();
    return enabled;
}

void ok(CreateRangeWidget& d)
{
    d.buttonBox()->button(QDialogButtonBox::Ok)->click();
}

} // namespace

// Three blocks work on the same project, so each one finds the sets made by those before it.
TEST(CreateRangeWidget, MarkedAndUnmarkedRowsBecomeRowSets)
{
    Project p;
    // Marked out of order on purpose: the set made from them is expected in matrix order, 1, 4, 7.
    p.plot->m_markedDataGUIDs = p.rowsOf(p.a, {7, 1, 4});
    {
        CreateRangeWidget d(p.model.get(), p.plot.get());
        EXPECT_EQ(d.windowTitle(), "Create New Subsets using Marked Samples");
        EXPECT_TRUE(d.markedBox()->isChecked());
        EXPECT_FALSE(d.unmarkedBox()->isChecked());
        EXPECT_FALSE(d.removeButton()->isEnabled());
        d.unmarkedBox()->setChecked(true);
        ASSERT_TRUE(add(d, *p.model, p.a));
        EXPECT_TRUE(d.removeButton()->isEnabled());
        // The same matrix once only.
        EXPECT_FALSE(add(d, *p.model, p.a));
        EXPECT_EQ(d.matrixList()->count(), 1);
        // The spy has to be in place before OK, which creates the sets and sends one signal for
        // each, the marked set first.
        QSignalSpy shown(&d, &CreateRangeWidget::updata_project);
        ok(d);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(Project::sets(p.a, NodeBase::NT_NodeFoldRowSets), (QStringList{"Outliers:3", "Training.:7"}));
        NodeBase* folder = p.a->GetSubNode(NodeBase::NT_NodeFoldRowSets, false);
        auto* outliers = qobject_cast<NodeMatrixSubSet*>(folder->GetChildren().at(0));
        EXPECT_EQ(outliers->getRowGUIDs(), p.rowsOf(p.a, {1, 4, 7}));
        auto* training = qobject_cast<NodeMatrixSubSet*>(folder->GetChildren().at(1));
        EXPECT_EQ(training->getRowGUIDs(), p.rowsOf(p.a, {0, 2, 3, 5, 6, 8, 9}));
        ASSERT_EQ(shown.count(), 2);
        EXPECT_EQ(shown.at(0).at(0).toString(), outliers->GetGUID());
        EXPECT_EQ(shown.at(1).at(0).toString(), training->GetGUID());
    }
    {
        // Again, with both matrices: the names of a gain a suffix, b gets its own pair.
        CreateRangeWidget d(p.model.get(), p.plot.get());
        d.unmarkedBox()->setChecked(true);
        ASSERT_TRUE(add(d, *p.model, p.a));
        // The plot shows a, yet b can be added too, because its rows carry the marked GUIDs.
        ASSERT_TRUE(add(d, *p.model, p.b));
        ok(d);
        EXPECT_EQ(Project::sets(p.a, NodeBase::NT_NodeFoldRowSets),
                  (QStringList{"Outliers:3", "Training.:7", "Outliers_1:3", "Training._1:7"}));
        EXPECT_EQ(Project::sets(p.b, NodeBase::NT_NodeFoldRowSets), (QStringList{"Outliers:3", "Training.:7"}));
        auto* own = qobject_cast<NodeMatrixSubSet*>(p.b->GetSubNode(NodeBase::NT_NodeFoldRowSets, false)->GetChildren().at(0));
        // The row set in b spans the three columns of b, not the columns of the plotted matrix.
        EXPECT_EQ(own->getColGUIDs(), p.b->getColGUIDs());
    }
    {
        // A set is no matrix to add; an empty name falls back to the default.
        auto* set = qobject_cast<NodeMatrixSubSet*>(p.a->GetSubNode(NodeBase::NT_NodeFoldRowSets, false)->GetChildren().at(0));
        // The sets were created after the old model was built; a new model makes sure that the set
        // can be found and selected in the tree.
        p.model = std::make_unique<ProjectTreeModel>(&p.project);
        CreateRangeWidget d(p.model.get(), p.plot.get());
        EXPECT_FALSE(add(d, *p.model, set));
        EXPECT_FALSE(add(d, *p.model, &p.project));
        d.markedName()->clear();
        ASSERT_TRUE(add(d, *p.model, p.b));
        d.buttonBox()->button(QDialogButtonBox::Cancel)->click();
        // Cancel adds nothing: the two sets are those of the block before.
        EXPECT_EQ(Project::sets(p.b, NodeBase::NT_NodeFoldRowSets).size(), 2);
    }
}

// Each block has its own project, so no sets or marks carry over from one to the next.
TEST(CreateRangeWidget, ColumnMarksAndEdgeCases)
{
    {
        Project p;
        p.plot->m_markedDataGUIDs = QStringList{p.a->getColGUIDs().at(2), p.a->getColGUIDs().at(0)};
        CreateRangeWidget d(p.model.get(), p.plot.get());
        d.unmarkedBox()->setChecked(true);
        ASSERT_TRUE(add(d, *p.model, p.a));
        // b has other columns: none of the marks.
        EXPECT_FALSE(add(d, *p.model, p.b));
        ok(d);
        EXPECT_EQ(Project::sets(p.a, NodeBase::NT_NodeFoldColSets), (QStringList{"Outliers:2", "Training.:2"}));
        // Column marks lead to column sets alone; the folder for row sets is not even created.
        EXPECT_EQ(p.a->GetSubNode(NodeBase::NT_NodeFoldRowSets, false), nullptr);
    }
    {
        // Every sample marked and only the unmarked set asked for: nothing.
        Project p;
        p.plot->m_markedDataGUIDs = p.a->getRowGUIDs();
        CreateRangeWidget d(p.model.get(), p.plot.get());
        d.markedBox()->setChecked(false);
        d.unmarkedBox()->setChecked(true);
        // The matrix can be added because its rows match the marks; that the unmarked set would be
        // empty shows only on OK, which then creates no set and sends no signal.
        ASSERT_TRUE(add(d, *p.model, p.a));
        QSignalSpy shown(&d, &CreateRangeWidget::updata_project);
        ok(d);
        EXPECT_EQ(shown.count(), 0);
        EXPECT_TRUE(Project::sets(p.a, NodeBase::NT_NodeFoldRowSets).isEmpty());
    }
    {
        // No marks, or no plotted matrix: nothing to add.
        Project p;
        CreateRangeWidget d(p.model.get(), p.plot.get());
        EXPECT_FALSE(add(d, *p.model, p.a));
        p.plot->m_markedDataGUIDs = p.rowsOf(p.a, {1});
        // The dialog stays open while the plot changes, so the outcome of the next selection has
        // to come from the plot's state at that moment.
        p.plot->setCurrentPlotNodeMatrix(nullptr, true);
        EXPECT_FALSE(add(d, *p.model, p.a));
        // A prediction plot's marks are samples, without a plotted matrix.
        p.plot->bIsPredictionPlot = true;
        EXPECT_TRUE(add(d, *p.model, p.a));
        d.matrixList()->setCurrentRow(0);
        d.removeButton()->click();
        EXPECT_EQ(d.matrixList()->count(), 0);
        EXPECT_FALSE(d.removeButton()->isEnabled());
        // The rule of one entry per matrix follows the list's contents: once removed, a can be
        // added again.
        EXPECT_TRUE(add(d, *p.model, p.a));
    }
}

// A biplot keeps marked samples and marked variables in separate lists, and one OK handles both.
// For a, 2 of 10 rows and 1 of 4 columns are marked, which gives row sets of 2 and 8 and column
// sets of 1 and 3.
TEST(CreateRangeWidget, BiplotRunsBothMarkLists)
{
    Project p;
    NodePCABiPlot biplot(QStringLiteral("BiPlot"), nullptr);
    biplot.m_markedScoreGUIDs = p.rowsOf(p.a, {0, 9});
    biplot.m_markedDataGUIDs = QStringList{p.a->getColGUIDs().at(3)};
    CreateRangeWidget d(p.model.get(), &biplot);
    d.unmarkedBox()->setChecked(true);
    ASSERT_TRUE(add(d, *p.model, p.a));
    // b holds the marked samples but none of the variables: only row sets.
    ASSERT_TRUE(add(d, *p.model, p.b));
    ok(d);
    EXPECT_EQ(Project::sets(p.a, NodeBase::NT_NodeFoldRowSets), (QStringList{"Outliers:2", "Training.:8"}));
    EXPECT_EQ(Project::sets(p.a, NodeBase::NT_NodeFoldColSets), (QStringList{"Outliers:1", "Training.:3"}));
    EXPECT_EQ(Project::sets(p.b, NodeBase::NT_NodeFoldRowSets), (QStringList{"Outliers:2", "Training.:8"}));
    // The marked variable is a column of a, and b has no column with that GUID, so b gets no
    // column folder.
    EXPECT_EQ(p.b->GetSubNode(NodeBase::NT_NodeFoldColSets, false), nullptr);
}
