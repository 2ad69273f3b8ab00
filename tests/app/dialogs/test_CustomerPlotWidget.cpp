/*
 * Drives the custom plot dialog through its widgets and slots, then reads back the two plot
 * objects it was given, one for external and one for internal curves. Builder holds the project,
 * the tree model, both plot objects and the dialog. Matrices go into the project first, open()
 * builds the dialog, and choose() sets the current tree node, which is what the add buttons act
 * on. Curves stay inside the dialog until OK writes the complete ones to the plot object of the
 * current mode. The closing signal carries true in the test where a curve was written and false
 * where none was.
 */
#include "dialogs/CustomerPlotWidget.h"
#include "tree/ProjectTreeModel.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSet.h"
#include "plots/SuperNodeMatrixSubSetPlot.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTreeView>

using namespace VLT::Interfaces;

namespace {

// A project of matrices, the two offered nodes and the dialog over them.
struct Builder
{
    NodeProject project{QStringLiteral("P")};
    ProjectTreeModel model{&project};
    SuperNodeMatrixSubSetPlotExternal external{QString()};
    SuperNodeMatrixSubSetPlotInternal internal{QString()};
    // Declared last, so it is destroyed first, while the model and the plot objects whose
    // addresses it received still exist.
    std::unique_ptr<CustomerPlotWidget> dialog;

    NodeMatrix* addMatrix(const QString& name, arma::uword rows, arma::uword cols)
    {
        // The node tree changes beneath the model, so the change is bracketed by a reset. Without
        // it, views would keep indexes to rows that no longer match.
        model.beginResetModel();
        auto* matrix = new NodeMatrix(name, arma::mat(rows, cols, arma::fill::ones), true, true);
        project.PushBackChildNode(matrix);
        model.endResetModel();
        return matrix;
    }
    NodeBase* add(NodeBase* node, NodeBase* parent)
    {
        model.beginResetModel();
        parent->PushBackChildNode(node);
        model.endResetModel();
        return node;
    }
    void open() { dialog = std::make_unique<CustomerPlotWidget>(&model, &external, &internal); }
    void choose(NodeBase* node)
    {
        // Climbs from the node to the root and prepends each row, so the path reads from the top
        // down. The third child of the second top-level node gives {1, 2}. The project has no
        // parent, so its path is empty and the index stays invalid, which leaves the tree without
        // a current node.
        QList<int> rows;
        for (NodeBase* n = node; n->GetParent(); n = n->GetParent())
            rows.prepend(n->GetParent()->GetChildren().indexOf(n));
        QModelIndex index;
        for (int row : rows)
            index = model.index(row, 0, index);
        dialog->m_treeView->setCurrentIndex(index);
    }
    ExternalItemWidget* ext(int i) { return dialog->m_externalItems.at(size_t(i)); }
    InternalItemWidget* in(int i) { return dialog->m_internalItems.at(size_t(i)); }
    int areaHeight() const { return dialog->m_itemArea->height(); }
    void removeCurve(QGroupBox* item)
    {
        item->setChecked(false);
        // No event loop runs here, so a deletion posted with deleteLater() would stay pending.
        // Sending those events by hand makes it happen before the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST(CustomerPlotWidget, DefaultNamesAndItemAreaHeightFollowCurvesAndModes)
{
    Builder b;
    b.open();
    EXPECT_EQ(b.dialog->windowTitle(), QString("Custom Plot"));
    EXPECT_TRUE(b.dialog->m_externalRadio->isChecked());
    ASSERT_EQ(b.dialog->m_externalItems.size(), 1u);
    EXPECT_EQ(b.ext(0)->plotName(), QString("Plot_1"));
    // The area is 50 high plus 150 for each external curve or 200 for an internal one, so two
    // external curves need 350.
    EXPECT_EQ(b.areaHeight(), 50 + 150);

    b.removeCurve(b.ext(0));
    EXPECT_TRUE(b.dialog->m_externalItems.empty());
    EXPECT_EQ(b.areaHeight(), 50);
    b.dialog->m_addButton->click();
    // Numbering goes on after a removal: the list was empty, yet Plot_1 is not given out again.
    EXPECT_EQ(b.ext(0)->plotName(), QString("Plot_2"));
    // Typed names are not consulted.
    b.ext(0)->setPlotName(QStringLiteral("Plot_3"));
    b.dialog->m_addButton->click();
    // The first curve now carries the typed name Plot_3 and the new one is generated as Plot_3
    // too, so names may repeat.
    EXPECT_EQ(b.ext(1)->plotName(), QString("Plot_3"));
    EXPECT_EQ(b.areaHeight(), 50 + 2 * 150);

    // Changing the mode drops the external curves and starts one internal curve, with the
    // numbering back at Plot_1.
    b.dialog->m_internalRadio->setChecked(true);
    EXPECT_TRUE(b.dialog->isInternalPlot());
    EXPECT_TRUE(b.dialog->m_externalItems.empty());
    ASSERT_EQ(b.dialog->m_internalItems.size(), 1u);
    EXPECT_EQ(b.in(0)->plotName(), QString("Plot_1"));
    EXPECT_EQ(b.areaHeight(), 50 + 200);
}

TEST(CustomerPlotWidget, ExternalCurveTakesOneMatrixOfAnyMatrixKind)
{
    Builder b;
    NodeMatrix* m = b.addMatrix("M", 3, 4);
    auto* empty = new NodeMatrix(QStringLiteral("E"));
    b.add(empty, &b.project);
    b.open();
    ExternalItemWidget* item = b.ext(0);
    b.choose(&b.project);
    EXPECT_FALSE(item->m_addMatrixButton->isEnabled());
    // Called directly, past the disabled button: the slot has to check the choice itself.
    item->addMatrix();
    EXPECT_EQ(item->m_matrixList->count(), 0);

    b.choose(m);
    EXPECT_TRUE(item->m_addMatrixButton->isEnabled());
    item->m_addMatrixButton->click();
    ASSERT_EQ(item->m_matrixList->count(), 1);
    EXPECT_EQ(item->m_matrixList->item(0)->data(Qt::UserRole).toString(), m->GetGUID());
    // The matrix is still chosen in the tree, but a curve holds one source, so Add goes off until
    // that one is removed.
    EXPECT_FALSE(item->m_addMatrixButton->isEnabled());
    EXPECT_TRUE(item->m_removeMatrixButton->isEnabled());
    item->addMatrix();
    EXPECT_EQ(item->m_matrixList->count(), 1);

    item->m_removeMatrixButton->click();
    EXPECT_EQ(item->m_matrixList->count(), 0);
    EXPECT_TRUE(item->m_matrixGuids.isEmpty());
    // A matrix without data is a source for an external curve only.
    b.choose(empty);
    EXPECT_TRUE(item->canAddMatrix());
    b.dialog->m_internalRadio->setChecked(true);
    EXPECT_FALSE(b.in(0)->canAddMatrixX());
}

// Plotted by rows, X and Y need the same number of columns; by columns, the same number of rows. X
// is 80 x 700, so the 5 x 700 matrix fits only by rows and the 80 x 699 one only by columns.
TEST(CustomerPlotWidget, InternalYMustMatchTheChosenX)
{
    Builder b;
    NodeMatrix* x = b.addMatrix("X", 80, 700);
    NodeMatrix* y700 = b.addMatrix("Y", 5, 700);
    NodeMatrix* y699 = b.addMatrix("Z", 80, 699);
    b.open();
    b.dialog->m_internalRadio->setChecked(true);
    InternalItemWidget* item = b.in(0);
    b.choose(x);
    item->m_addXButton->click();
    ASSERT_EQ(item->m_xList->count(), 1);
    EXPECT_FALSE(item->m_addXButton->isEnabled());

    b.choose(y699);
    EXPECT_FALSE(item->m_addYButton->isEnabled());
    item->addMatrixY();
    EXPECT_EQ(item->m_yList->count(), 0);
    b.choose(y700);
    EXPECT_TRUE(item->m_addYButton->isEnabled());
    item->m_addYButton->click();
    ASSERT_EQ(item->m_yList->count(), 1);

    // By columns the rows must agree: the chosen Y goes.
    item->m_priorityCombo->setCurrentIndex(1);
    EXPECT_EQ(item->m_yList->count(), 0);
    b.choose(y699);
    EXPECT_TRUE(item->canAddMatrixY());
    b.choose(y700);
    EXPECT_FALSE(item->canAddMatrixY());
}

TEST(CustomerPlotWidget, OkWritesTheCompleteCurvesOnly)
{
    Builder b;
    NodeMatrix* m1 = b.addMatrix("M1", 80, 700);
    b.open();
    QSignalSpy spy(b.dialog.get(), &CustomerPlotWidget::signal_deleteCustomerPlotWidget);
    b.choose(m1);
    b.ext(0)->addMatrix();
    // This second curve gets no matrix. OK must leave it out and still write the first.
    b.dialog->m_addButton->click();
    b.dialog->m_buttonBox->button(QDialogButtonBox::Ok)->click();

    ASSERT_EQ(spy.size(), 1);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    ASSERT_EQ(b.external.curveGuidVec().size(), 1);
    const QString guid = b.external.curveGuidVec().first();
    EXPECT_EQ(guid, b.ext(0)->m_curveGuid);
    EXPECT_EQ(b.external.name(guid), QString("Plot_1"));
    EXPECT_TRUE(b.external.isPlotEachRow(guid));
    ASSERT_TRUE(b.external.nodeMatrix(guid));
    // The plot holds a node of its own, not the project's matrix, though with the same 700
    // columns.
    EXPECT_NE(b.external.nodeMatrix(guid), m1);
    EXPECT_EQ(b.external.nodeMatrix(guid)->getMat()->n_cols, 700u);
    EXPECT_EQ(b.external.superInfo().m_plotNumber, QString("1"));
    EXPECT_EQ(b.external.superInfo().m_plotDescriptions,
              QStringList{"Plot Name:Plot_1\nData Source:M1(80 X 700)\nPlot each Row/Column:Plot each Row\n"});
    EXPECT_TRUE(b.internal.curveGuidVec().isEmpty());
}

TEST(CustomerPlotWidget, NothingCompleteOrCancelEmitsFalse)
{
    Builder b;
    b.addMatrix("M1", 2, 2);
    b.open();
    QSignalSpy spy(b.dialog.get(), &CustomerPlotWidget::signal_deleteCustomerPlotWidget);
    // Builder keeps the dialog alive after it has emitted, so all three ways of ending can run on
    // one instance, each giving one signal.
    b.dialog->m_buttonBox->button(QDialogButtonBox::Ok)->click();
    b.dialog->m_buttonBox->button(QDialogButtonBox::Cancel)->click();
    b.dialog->reject();
    ASSERT_EQ(spy.size(), 3);
    for (const QList<QVariant>& call : spy)
        EXPECT_FALSE(call.at(0).toBool());
    EXPECT_TRUE(b.external.curveGuidVec().isEmpty());
}

TEST(CustomerPlotWidget, SubsetSourcesBecomeMatricesNamedWithTheirParent)
{
    Builder b;
    NodeMatrix* parent = b.addMatrix("Parent", 4, 3);
    NodeMatrix* other = b.addMatrix("Other", 2, 3);
    // Rows 0 and 2 of the 4 x 3 parent make a 2 x 3 source, the size expected in the plot and in
    // its description.
    auto* rows = new NodeMatrixRowSet(QStringLiteral("Rows"), parent, QVector<int>{0, 2});
    b.add(rows, parent);
    b.open();
    b.choose(rows);
    b.ext(0)->addMatrix();
    b.dialog->okClicked();
    // value(0) gives an empty string when no curve was written, so the test fails at the assertion
    // below instead of reading past the end.
    const QString guid = b.external.curveGuidVec().value(0);
    ASSERT_TRUE(b.external.nodeMatrix(guid));
    EXPECT_EQ(b.external.nodeMatrix(guid)->getMat()->n_rows, 2u);
    EXPECT_TRUE(b.external.superInfo().m_plotDescriptions.value(0).contains("Data Source:Parent / Rows(2 X 3)\n"));

    b.dialog->m_internalRadio->setChecked(true);
    InternalItemWidget* item = b.in(0);
    b.choose(other);
    item->addMatrixX();
    b.choose(rows);
    item->addMatrixY();
    b.dialog->okClicked();
    const QString pair = b.internal.curveGuidVec().value(0);
    ASSERT_TRUE(b.internal.nodeMatrixY(pair));
    EXPECT_EQ(b.internal.superInfo().m_plotDescriptions.value(0),
              QString("Plot Name:Plot_1\nData Source:X  Other(2 X 3)  Y   Parent / Rows(2 X 3)\n"
                      "Plot each Row/Column:Plot each Row\n"));

    // A source deleted meanwhile writes nothing.
    b.model.beginResetModel();
    delete other;
    b.model.endResetModel();
    b.dialog->okClicked();
    // The one curve is the pair written by the OK before. With its X gone the second OK adds
    // nothing, and the earlier curve and plot number stay.
    EXPECT_EQ(b.internal.curveGuidVec().size(), 1);
    EXPECT_EQ(b.internal.superInfo().m_plotNumber, QString("1"));
}
