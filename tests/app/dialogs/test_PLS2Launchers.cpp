/*
 * Drives the PLS2 and PLS2DA model dialogs, first directly and then through the launchers of the
 * main window. The direct test ticks y columns, presses OK and reads the boxes and the resulting
 * command. The launcher tests first install a Prompt responder that answers the model dialog,
 * waits for the batch run and collects message boxes. They then select the matrix, call the
 * launcher and look for the new model in the project. The responder captures local variables by
 * reference, so it is removed as soon as the launcher returns.
 */
#include "ModelDialogFixture.h"

#include "batch/BatchTreatmentDlg.h"
#include "dialogs/ModelCommands.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/ButtonWithNotDisappearMenu.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelPLS2.h"
#include "models/NodeModelPLS2.h"
#include "models/NodeModelPLS2DA.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

using namespace dialogtest;

namespace {

// Checks the y entries named, as a click in the menu does.
void tick(ModelDlg_PLS2& dialog, const QStringList& names)
{
    // Goes through the menu, not through names, so the entries are triggered in menu order, and a
    // name without an entry is passed over silently.
    for (QAction* action : dialog.yButton()->menu()->actions())
        if (names.contains(action->text()))
            action->trigger();
}

arma::mat threeResponses(int rows)
{
    // Holds 1, 2, ... rows, which adds a slow drift to the first response only: 0.01 in the first
    // row and 0.30 in row 30.
    const arma::vec t = arma::linspace<arma::vec>(1, rows, rows);
    arma::mat y(rows, 3);
    for (int i = 0; i < rows; ++i) {
        const arma::rowvec x = YMatrix::data(rows, 12).row(arma::uword(i));
        y(i, 0) = 2.0 * x(0) - x(5) + 0.01 * t(i);
        y(i, 1) = x(3) + 0.5 * x(8);
        y(i, 2) = x(1) - x(10);
    }
    return y;
}

} // namespace

TEST(ModelDlg_PLS2, YMenuChecksAndItsWarnings)
{
    Project p;
    auto* three = new YMatrix("Three", 30, 12, threeResponses(30), {"fat", "water", "protein"}, &p.root);
    // A matrix with 30 samples but zero y columns, used below for the state without any dependent
    // variable.
    auto* none = new YMatrix("None", 30, 12, arma::mat(30, 0), {}, &p.root);
    // The matrices were attached to the root directly, so a reset is what makes the tree model
    // show them.
    p.model.beginResetModel();
    p.model.endResetModel();
    Boxes boxes;

    ModelDlg_PLS2 dialog(&p.model, &p.root);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("PLS2 Method for Regression"));
    // isVisibleTo gives the answer without the dialog being shown.
    EXPECT_FALSE(dialog.comboBox_Y_Variable->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.yButton()->isEnabled());
    addTraining(dialog, p, three);
    ASSERT_TRUE(dialog.yButton()->isEnabled());
    ASSERT_EQ(dialog.yButton()->menu()->actions().size(), 3);

    // One response is too few for this dialog: OK is refused with a box. Rejected is also the
    // result of a dialog that was never closed, so the box text is the stronger evidence.
    tick(dialog, {"water"});
    dialog.on_pushButton_OK_clicked();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(boxes.texts, QStringList{"Please Check Data Length of Dependent Variable y."});

    // "water" is still ticked, so this makes two. The titles come out as fat, water although water
    // was ticked first.
    tick(dialog, {"fat"});
    EXPECT_EQ(dialog.getSelectedYTitles(), (QStringList{"fat", "water"}));
    EXPECT_EQ(dialog.yButton()->text(), QStringLiteral("fat,water"));
    EXPECT_EQ(dialog.comboBox_Y_Validation->currentText(), QStringLiteral("fat,water"));
    dialog.on_pushButton_OK_clicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Still only the box from the refusal, so accepting raised none.
    EXPECT_EQ(boxes.texts.size(), 1);

    NodeBatchTreatment batch(QStringLiteral("Batch Methods Used"));
    NodeCommandModelPLS2* command = addModelCommand(dialog, batch);
    EXPECT_EQ(command->getAlgorithm(), VLT::PLS2::PLS_NIPALS);
    EXPECT_EQ(command->getCVYOrder(), VLT::CV_Y_Original);
    EXPECT_EQ(command->getMaxPC(), 7);
    // One cross-validation index for each of the 30 samples.
    EXPECT_EQ(command->getCVIndex().n_elem, 30u);
    EXPECT_TRUE(command->getYWeights().is_empty());

    // Other training data: the checks and the caption are gone; without y the button stays off.
    dialog.listWidget_SelectedDataSet->setCurrentRow(0);
    // Removing the data set has to clear what was derived from it; otherwise ticks for "fat" and
    // "water" would survive into data without these columns.
    dialog.pushButton_DeleteDataSet->click();
    addTraining(dialog, p, none);
    EXPECT_TRUE(dialog.getSelectedYTitles().isEmpty());
    EXPECT_EQ(dialog.yButton()->text(), QStringLiteral("Dependent Variable y Selection"));
    EXPECT_FALSE(dialog.yButton()->isEnabled());
    EXPECT_TRUE(dialog.comboBox_Y_Validation->currentText().isEmpty());
    dialog.on_pushButton_OK_clicked();
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Please Select Dependent Variable y First."));
}

TEST(ModelLaunchers, PLS2RunsOnTheTickedYAndAddsTheModel)
{
    // Clears the stored settings, so that nothing saved by an earlier run can influence this one.
    QSettings(QStringLiteral("Veltrane"), QStringLiteral("VeltraneQT")).clear();
    MainWindow window;
    window.projectTreeModel()->beginResetModel();
    auto* matrix =
        new YMatrix("Meat", 30, 12, threeResponses(30), {"fat", "water", "protein"}, window.getProject());
    window.projectTreeModel()->endResetModel();
    QStringList boxes;
    // Stands in for the user: it gets each prompted dialog and returns the result code for it.
    // Dialogs of other types fall through to the last line and are answered with Ok.
    Prompt::setResponder([&](QDialog& d) {
        if (auto* dialog = qobject_cast<ModelDlg_PLS2*>(&d)) {
            tick(*dialog, {"protein", "fat"});
            dialog->on_pushButton_OK_clicked();
            return dialog->result();
        }
        if (auto* run = qobject_cast<BatchTreatmentDlg*>(&d)) {
            QElapsedTimer timer;
            // m_result is -1 until the run has ended. qWait keeps events flowing meanwhile, and
            // after 20 seconds the loop gives up, so a stuck run fails the checks below instead of
            // hanging the test.
            timer.start();
            while (run->m_result == -1 && timer.elapsed() < 20000)
                QTest::qWait(5);
            return run->result();
        }
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            boxes << box->text();
        return int(QMessageBox::Ok);
    });
    // The launcher is called with the matrix selected in the tree, so the selection is made and
    // reported to the window first.
    window.projectTreePan()->m_treeView->setCurrentIndex(window.projectTreeModel()->index(0, 0));
    window.slot_projectPanClicked();
    window.test_Model_PLS2();
    Prompt::setResponder({});
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // The matrix and the new model.
    ASSERT_EQ(window.getProject()->GetChildren().size(), 2);
    auto* model = qobject_cast<NodeModelPLS2*>(window.getProject()->GetChildren().last());
    ASSERT_NE(model, nullptr);
    // Menu order, not the order of ticking.
    EXPECT_EQ(model->getYNames(), (QStringList{"fat", "protein"}));
    // One centre for each of the two ticked responses; "water" was left out.
    EXPECT_EQ(model->getPLSModel()->yCent.n_cols, 2u);
    // Only objects living in the thread of the window may be used freely by the interface, so the
    // finished model has to belong to that thread.
    EXPECT_EQ(model->thread(), window.thread());
    Q_UNUSED(matrix);
}

TEST(ModelLaunchers, PLS2DARunsOnTheClassColumnAndAddsTheModel)
{
    QSettings(QStringLiteral("Veltrane"), QStringLiteral("VeltraneQT")).clear();
    MainWindow window;
    // Three oil types, each with a bump of its own.
    arma::mat x = YMatrix::data(30, 12);
    arma::vec oil(30);
    for (arma::uword i = 0; i < 30; ++i) {
        oil(i) = double(i % 3 + 1);
        // Type 1 is raised in column 2, type 2 in column 5 and type 3 in column 8.
        x(i, 2 + 3 * (i % 3)) += 0.7;
    }
    window.projectTreeModel()->beginResetModel();
    auto* matrix = new YMatrix("Oils", 30, 12, oil, {"Oil"}, window.getProject());
    // Replaces the X values of the new matrix with the spectra that carry the bumps, while the y
    // column stays.
    matrix->setMat(x);
    window.projectTreeModel()->endResetModel();
    QStringList boxes, titles;
    Prompt::setResponder([&](QDialog& d) {
        if (auto* dialog = qobject_cast<ModelDlg_PLS2DA*>(&d)) {
            titles << dialog->windowTitle();
            dialog->on_pushButton_OK_clicked();
            return dialog->result();
        }
        if (auto* run = qobject_cast<BatchTreatmentDlg*>(&d)) {
            QElapsedTimer timer;
            timer.start();
            while (run->m_result == -1 && timer.elapsed() < 20000)
                QTest::qWait(5);
            return run->result();
        }
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            boxes << box->text();
        return int(QMessageBox::Ok);
    });
    window.projectTreePan()->m_treeView->setCurrentIndex(window.projectTreeModel()->index(0, 0));
    window.slot_projectPanClicked();
    window.test_Model_PLS2DA();
    Prompt::setResponder({});
    // Also proves that the model dialog was opened exactly once.
    EXPECT_EQ(titles, QStringList{"PLS2DA Method for Classification"});
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    ASSERT_EQ(window.getProject()->GetChildren().size(), 2);
    auto* model = qobject_cast<NodeModelPLS2DA*>(window.getProject()->GetChildren().last());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getYNames(), QStringList{"Oil"});
    // The names are built from the codes 1, 2 and 3 found in the "Oil" column.
    EXPECT_EQ(model->classNames(), (QStringList{"Class 1", "Class 2", "Class 3"}));
    EXPECT_EQ(model->thread(), window.thread());
}
