/*
 * Drives the dialog that applies a stored batch to chosen data, mostly by calling its slots and
 * widgets directly without showing it. Fixture builds a small project of matrices, a batch folder
 * and a tree model, and installs a responder that waits out a run, answers message boxes and turns
 * away other dialogs. A typical test adds batches first, then constructs the dialog on the model,
 * picks data through the tree, and compares box texts, run counts and the names under the project
 * root. The last two tests use a real MainWindow with a responder of their own, which they clear
 * themselves.
 */
#include "ModelDialogFixture.h"
#include "../batch/RunFixtures.h"
#include "../shell/DemoFolder.h"

#include "batch/BatchTreatmentDlg.h"
#include "dialogs/ValidationTabPage.h"
#include "dialogs/batchDlg.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/ButtonWithNotDisappearMenu.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelKMeans.h"
#include "commands/NodeCommandModelMLR.h"
#include "commands/NodeCommandModelPLS.h"
#include "commands/NodeCommandModelPLS2.h"
#include "commands/NodeCommandModelSIMCA.h"
#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "models/NodeModel.h"
#include "pretreat/NodeCommandPretreatOSC.h"
#include "pretreat/NodeCommandPretreatSNV.h"
#include "project/NodeFoldMultModels.h"
#include "varsel/NodeCommandVarSelUVE.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace dialogtest;

namespace {

using runtest::RecordingBatch;
using runtest::waitFor;

// A project of matrices with y, a batch folder, and the answers to every box.
struct Fixture
{
    NodeProject root{QStringLiteral("P")};
    YMatrix* m30 = new YMatrix("M30", 30, 12, responses(30), {"y"}, &root);
    YMatrix* m10 = new YMatrix("M10", 10, 12, responses(10), {"y"}, &root);
    YMatrix* narrow = new YMatrix("Narrow", 20, 5, responses(20), {"y"}, &root);
    YMatrix* twoY = new YMatrix("TwoY", 30, 12, arma::join_rows(responses(30), arma::sqrt(responses(30))),
                                {"y1", "y2"}, &root);
    YMatrix* oneRow = new YMatrix("OneRow", 1, 5, responses(1), {"y"}, &root);
    YMatrix* twoByTwo = new YMatrix("TwoByTwo", 2, 2, responses(2), {"y"}, &root);
    // Passing true creates the folder when the project has none, so addBatch can use this pointer
    // without a check.
    NodeBase* folder = root.GetSubNode(NodeBase::NT_NodeFoldBatchTreatment, true);
    ProjectTreeModel model{&root};
    QStringList boxes;
    QMessageBox::StandardButton question = QMessageBox::Yes;
    int runsShown = 0;

    Fixture()
    {
        Prompt::setResponder([this](QDialog& d) {
            if (auto* run = qobject_cast<BatchTreatmentDlg*>(&d)) {
                ++runsShown;
                // A refused run ends at -1 too, its window accepted.
                EXPECT_TRUE(waitFor([run] { return run->m_result != -1 || run->result() == QDialog::Accepted; },
                                    20000));
                return run->result();
            }
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                boxes << box->text();
                // A box with a No button is a question and gets the test's own answer; a plain
                // notice gets OK. Either way its text is kept, in the order shown.
                return int(box->standardButtons().testFlag(QMessageBox::No) ? question : QMessageBox::Ok);
            }
            return int(QDialog::Rejected);
        });
    }
    // The responder holds this, so it must not outlive the fixture: a later dialog would write
    // into destroyed members.
    ~Fixture() { Prompt::setResponder({}); }

    // Builds a batch of the given steps in order and hangs it in the project's folder. The type is
    // a template argument so that a test can use a recording subclass and get that type back. The
    // tree model is not told, so batches are added before the dialog is built.
    template<typename Batch = NodeBatchTreatment>
    Batch* addBatch(const QString& name, std::initializer_list<NodeBase*> steps)
    {
        auto* batch = new Batch(name);
        for (NodeBase* step : steps)
            batch->PushBackChildNode(step);
        folder->PushBackChildNode(batch);
        return batch;
    }

    // Climbs to the root by recursion: a first child of M30 becomes row 0 under M30's index, and
    // M30's own row is its place among the root's children. The node must lie below root, since
    // its parent is dereferenced.
    QModelIndex indexOf(NodeBase* node)
    {
        NodeBase* parent = node->GetParent();
        const int row = parent->GetChildren().indexOf(node);
        return parent == &root ? model.index(row, 0) : model.index(row, 0, indexOf(parent));
    }

    void choose(batchDlg& d, NodeBase* node) { d.m_treeView->setCurrentIndex(indexOf(node)); }
    // Calls the slot instead of clicking: a click on a disabled button does nothing, and the
    // slot's own checks would not be reached.
    void train(batchDlg& d, NodeBase* node)
    {
        choose(d, node);
        d.slotTrainListAddItem();
    }
    QStringList rootNames() const
    {
        QStringList names;
        for (NodeBase* child : root.GetChildren())
            names << child->GetName();
        return names;
    }
};

// The step has no parent until it is pushed into a batch. The tests that edit the cross-validation
// page ask for 3 folds, the others keep 5.
NodeCommandModelPLS* pls(int folds = 5)
{
    auto* step = new NodeCommandModelPLS;
    step->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, folds, 3, 1,
                  arma::Col<unsigned int>(), arma::Row<double>(), arma::Row<double>(),
                  VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    return step;
}

QStringList tabTitles(const batchDlg& d)
{
    QStringList titles;
    for (int i = 0; i < d.m_tabWidget->count(); ++i)
        titles << d.m_tabWidget->tabText(i);
    return titles;
}

// A name the menu lacks triggers nothing and reports nothing, so a misspelt y shows up only later,
// as a different message or result.
void tick(batchDlg& d, const QString& y)
{
    for (QAction* action : d.m_yButton->menu()->actions())
        if (action->text() == y)
            action->trigger();
}

} // namespace

TEST(ApplyBatch, WithoutBatchesNothingCanBeChosen)
{
    Fixture f;
    batchDlg d(&f.model, &f.root);
    EXPECT_EQ(d.windowTitle(), "Apply Batch");
    EXPECT_EQ(d.m_batchCombo->count(), 0);
    f.choose(d, f.m30);
    for (QPushButton* button : {d.m_trainAdd, d.m_trainRemove, d.m_validateAdd, d.m_validateRemove, d.m_predictAdd,
                                d.m_predictRemove, d.m_okBtn, d.m_applyBtn})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    EXPECT_TRUE(d.m_cancelBtn->isEnabled());
    // The dialog is not shown here, so isVisible() would be false for every widget; isHidden()
    // tells which ones were hidden on purpose.
    EXPECT_TRUE(d.m_yLabel->isHidden() && d.m_yCombo->isHidden() && d.m_yButton->isHidden());
    EXPECT_EQ(d.m_tabWidget->count(), 1);
}

TEST(ApplyBatch, ListsBatchesWithTheirPagesAndNeeds)
{
    Fixture f;
    auto* uve = new NodeCommandVarSelPLSUVE;
    f.addBatch("Models", {uve, pls(), new NodeCommandModelSIMCA});
    f.addBatch("Clusters", {new NodeCommandModelKMeans});
    // A batch may also hang directly under a top-level data set; its entry then carries the data
    // set's name in brackets.
    auto* inner = new NodeBatchTreatment(QStringLiteral("Inner"));
    inner->PushBackChildNode(new NodeCommandPretreatOSC);
    f.m30->PushBackChildNode(inner);
    // Deeper than a top-level data set: not listed.
    (new NodeBase(QStringLiteral("Sub"), f.m10))->PushBackChildNode(new NodeBatchTreatment(QStringLiteral("Deep")));

    batchDlg d(&f.model, &f.root);
    QStringList entries;
    for (int i = 0; i < d.m_batchCombo->count(); ++i)
        entries << d.m_batchCombo->itemText(i);
    EXPECT_EQ(entries, (QStringList{"Models", "Clusters", "Inner(M30)"}));

    // The models' last two steps: PLS gets a page, SIMCA none; the selection its own.
    EXPECT_EQ(tabTitles(d), (QStringList{"Datasets and Batch Selection", "PLSMethod", uve->GetName() + " Method"}));
    EXPECT_NE(d.varSelPage(), nullptr);
    EXPECT_EQ(d.yMode(), 1);
    EXPECT_FALSE(d.m_yCombo->isHidden());
    EXPECT_TRUE(d.m_yButton->isHidden());
    EXPECT_FALSE(d.m_validateGroup->isHidden());
    EXPECT_FALSE(d.m_predictGroup->isHidden());

    // Clustering needs no y: mode 0 hides the y controls and the validation group, while
    // prediction stays on offer. The selection page of the former batch has to go as well.
    d.setCurrentBatchNode(f.folder->GetChildren().at(1));
    EXPECT_EQ(tabTitles(d), QStringList{"Datasets and Batch Selection"});
    EXPECT_EQ(d.varSelPage(), nullptr);
    EXPECT_EQ(d.yMode(), 0);
    EXPECT_TRUE(d.m_yLabel->isHidden());
    EXPECT_TRUE(d.m_validateGroup->isHidden());
    EXPECT_FALSE(d.m_predictGroup->isHidden());

    // Chosen by node, so the dialog must also find entries outside the batch folder. OSC needs a y
    // although no model follows it, hence mode 1.
    d.setCurrentBatchNode(inner);
    EXPECT_EQ(d.m_batchCombo->currentText(), "Inner(M30)");
    EXPECT_EQ(d.yMode(), 1);
}

TEST(ApplyBatch, ListsKeepOneDataSetOrAMatchingRowAndColumnSet)
{
    Fixture f;
    f.addBatch("Models", {pls()});
    // The first two sets select from M30 and can be combined into 6 rows by 3 columns; the third
    // belongs to M10 and cannot join them.
    auto* rows = new NodeMatrixRowSet(QStringLiteral("Rows"), f.m30, QVector<int>{0, 1, 2, 3, 4, 5}, f.m30);
    auto* cols = new NodeMatrixColSet(QStringLiteral("Cols"), f.m30, QVector<int>{0, 1, 2}, f.m30);
    auto* otherCols = new NodeMatrixColSet(QStringLiteral("Other"), f.m10, QVector<int>{0, 1}, f.m10);
    // The sets were put into the tree without the model being told; the reset makes it and its
    // views drop old indexes before the dialog is built.
    f.model.beginResetModel();
    f.model.endResetModel();
    batchDlg d(&f.model, &f.root);

    // Validation before training data: no size test yet.
    f.choose(d, f.narrow);
    d.slotValidateListAddItem();
    EXPECT_EQ(d.m_validateList->count(), 1);
    EXPECT_FALSE(d.m_validateAdd->isEnabled());

    f.train(d, rows);
    EXPECT_EQ(d.m_trainList->count(), 1);
    EXPECT_EQ(d.m_yCombo->currentText(), "y");
    f.choose(d, otherCols);
    EXPECT_FALSE(d.m_trainAdd->isEnabled());
    f.choose(d, rows);
    d.slotTrainListAddItem();  // already listed: nothing, no box
    EXPECT_EQ(d.m_trainList->count(), 1);
    f.choose(d, cols);
    ASSERT_TRUE(d.m_trainAdd->isEnabled());
    d.m_trainAdd->click();
    const auto training = d.listToMatrix(d.m_trainList);
    ASSERT_NE(training, nullptr);
    EXPECT_EQ(training->getRowGUIDs().size(), 6);
    EXPECT_EQ(training->getColGUIDs().size(), 3);
    EXPECT_FALSE(d.m_trainAdd->isEnabled());
    EXPECT_TRUE(d.m_okBtn->isEnabled());
    EXPECT_EQ(f.boxes, QStringList());

    // With training data, a prediction set of another width is refused.
    f.choose(d, f.m10);
    // M10 is as wide as M30, 12 columns, but the training matrix has only 3 after the column set,
    // and that is the width compared.
    d.slotPredictionListAddItem();
    EXPECT_EQ(d.m_predictList->count(), 0);
    EXPECT_EQ(f.boxes, QStringList{"Data Size not Matched!"});

    // Emptying the training list disables the run and keeps it so.
    d.m_trainList->setCurrentRow(0);
    d.slotTrainListRemoveItem();
    d.m_trainList->setCurrentRow(0);
    d.slotTrainListRemoveItem();
    EXPECT_EQ(d.m_trainList->count(), 0);
    EXPECT_FALSE(d.m_okBtn->isEnabled());
    // A request to enable the buttons must still respect the empty training list, or a page
    // reporting itself complete would open the way to a run without data.
    d.enableOKApplyBtnSlot(true);
    EXPECT_FALSE(d.m_applyBtn->isEnabled());
    EXPECT_EQ(d.m_yCombo->count(), 0);

    // A model batch needs at least 2 x 2.
    f.train(d, f.oneRow);
    // 1 x 5 fails on its rows alone, while 2 x 2 below sits exactly on the limit and is taken.
    EXPECT_EQ(d.m_trainList->count(), 0);
    EXPECT_EQ(f.boxes.last(), "Data Length of Row and Column must be both Larger than 2.");
    f.train(d, f.twoByTwo);
    EXPECT_EQ(d.m_trainList->count(), 1);
}

// The matrix of a list records a set's column selection as a step of its
// own batch, except for a lone row set, which selects no columns.
TEST(ApplyBatch, AListBecomesAMatrixWithASelectionStepUnlessItHoldsOneRowSet)
{
    Fixture f;
    f.addBatch("Models", {pls()});
    auto* rows = new NodeMatrixRowSet(QStringLiteral("Rows"), f.m30, QVector<int>{0, 1, 2, 3, 4, 5}, f.m30);
    auto* cols = new NodeMatrixColSet(QStringLiteral("Cols"), f.m30, QVector<int>{0, 1, 2}, f.m30);
    f.model.beginResetModel();
    f.model.endResetModel();
    const struct
    {
        const char* what;
        QList<NodeBase*> items;
        int rows, cols;
        bool step;
    } cases[] = {
        {"a matrix", {f.m30}, 30, 12, false},
        {"one row set", {rows}, 6, 12, false},
        {"one column set", {cols}, 30, 3, true},
        {"a row set and a column set", {rows, cols}, 6, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        batchDlg d(&f.model, &f.root);
        for (NodeBase* item : c.items)
            f.train(d, item);
        ASSERT_EQ(d.m_trainList->count(), c.items.size());
        const auto training = d.listToMatrix(d.m_trainList);
        ASSERT_NE(training, nullptr);
        EXPECT_EQ(training->getRowGUIDs().size(), c.rows);
        EXPECT_EQ(training->getColGUIDs().size(), c.cols);
        // Passing false only looks; true would create the batch node and make every case appear to
        // have a step.
        EXPECT_EQ(training->GetSubNode(NodeBase::NT_NodeBatchTreatment, false) != nullptr, c.step);
    }
}

TEST(ApplyBatch, PagesFollowTheTrainingData)
{
    Fixture f;
    f.addBatch("Models", {pls(3)});
    batchDlg d(&f.model, &f.root);
    auto* page = qobject_cast<ValidationTabPage*>(d.pages().value(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->samples(), 0);
    f.train(d, f.m10);
    EXPECT_EQ(page->samples(), 10);
    EXPECT_EQ(page->getCVIndex().n_elem, 10u);
    // A hand-made division that leaves samples out stops OK and Apply.
    page->comboBox_CVMethod->setCurrentIndex(VLT::CV_Custom);
    page->spinBox_Segments->setValue(2);
    EXPECT_FALSE(d.m_okBtn->isEnabled());
    d.m_trainList->setCurrentRow(0);
    d.slotTrainListRemoveItem();
    EXPECT_EQ(page->samples(), 0);
}

namespace {

// One refused run: batch fills the folder before the dialog exists, choose then sets up the
// dialog, and message is the exact text of the last box. The name only labels a failure.
struct Refusal
{
    const char* name;
    std::function<NodeBase*(Fixture&)> batch;
    std::function<void(Fixture&, batchDlg&)> choose;
    QString message;
};

} // namespace

TEST(ApplyBatch, RefusalsStopBeforeTheRun)
{
    const QList<Refusal> cases = {
        {"PLS2 with one y", [](Fixture& f) { return f.addBatch("B", {new NodeCommandModelPLS2}); },
         [](Fixture& f, batchDlg& d) {
             f.train(d, f.twoY);
             tick(d, "y2");
         },
         "Please Check Data Length of Dependent Variable y."},
        {"MLR without y", [](Fixture& f) { return f.addBatch("B", {new NodeCommandModelMLR}); },
         [](Fixture& f, batchDlg& d) { f.train(d, f.m30); }, "Please Select Dependent Variable y First."},
        {"no training data", [](Fixture& f) { return f.addBatch("B", {new NodeCommandModelKMeans}); },
         [](Fixture&, batchDlg&) {}, "The Training Set cannot be Empty."},
        {"validation of another width",
         [](Fixture& f) { return f.addBatch("B", {pls()}); },
         [](Fixture& f, batchDlg& d) {
             // The order matters: without training data the width is not tested, so 5 columns get
             // into the list and the mismatch with 12 is reported only when the batch is applied.
             f.choose(d, f.narrow);
             d.slotValidateListAddItem();
             f.train(d, f.m30);
         },
         "Data Size for Training and Validation not Matched!"},
        {"incomplete segments", [](Fixture& f) { return f.addBatch("B", {pls(3)}); },
         [](Fixture& f, batchDlg& d) {
             // Seven of M10's ten samples go into the first segment; 3, 6 and 9 are not among
             // them. The expected text begins with the page's title, joined on without a space.
             f.train(d, f.m10);
             auto* page = qobject_cast<ValidationTabPage*>(d.pages().first());
             page->comboBox_CVMethod->setCurrentIndex(VLT::CV_Custom);
             page->tableWidget_Segments->setCurrentCell(0, 0);
             page->lineEdit_CurrentSegment->setText("1,4,7,10,2,5,8");
             page->writeLineEditToCol3();
         },
         "PLSMethodPlease Complete the Table for Cross-validation First."},
        {"MLR with too few samples",
         [](Fixture& f) {
             auto* mlr = new NodeCommandModelMLR;
             mlr->setParm(true, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 1, arma::Col<unsigned int>(),
                          arma::Row<double>(), arma::Row<double>(), VLT::CDataPretreat::Center_Mean,
                          VLT::CDataPretreat::Scale_None);
             return f.addBatch("B", {mlr});
         },
         [](Fixture& f, batchDlg& d) {
             // M10 has 10 samples against 12 variables, too few for the fit. Ticking y gets past
             // the check for a missing response, which would otherwise answer first.
             f.train(d, f.m10);
             tick(d, "y");
         },
         "The Number of Samples should be Larger than the Number of Variables."},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        c.batch(f);
        const QStringList before = f.rootNames();
        batchDlg d(&f.model, &f.root);
        c.choose(f, d);
        EXPECT_FALSE(d.applySelectedBatch());
        ASSERT_FALSE(f.boxes.isEmpty());
        EXPECT_EQ(f.boxes.last(), c.message);
        EXPECT_EQ(f.runsShown, 0);
        EXPECT_EQ(f.rootNames(), before);
    }
}

TEST(ApplyBatch, ForcedVariablesBeyondTheDataAreAskedAboutFirst)
{
    Fixture f;
    auto* uve = new NodeCommandVarSelPLSUVE;
    // Variables 2 and 20 are forced in; M30 has only 12 columns, so 20 lies outside the data and
    // raises the question.
    uve->setParm0(0.99, 10, arma::Col<unsigned int>{2, 20}, arma::Col<unsigned int>());
    f.addBatch("B", {uve, pls()});
    batchDlg d(&f.model, &f.root);
    f.train(d, f.m30);
    f.question = QMessageBox::No;
    EXPECT_FALSE(d.applySelectedBatch());
    ASSERT_EQ(f.boxes.size(), 1);
    EXPECT_TRUE(f.boxes.first().contains("forceInclude")) << f.boxes.first().toStdString();
    EXPECT_EQ(uve->getForcInclude().n_elem, 2u);
    EXPECT_EQ(f.runsShown, 0);
}

TEST(ApplyBatch, RunsHandOverWhatTheBatchNeedsAndNameTheResult)
{
    Fixture f;
    auto* batch = f.addBatch<RecordingBatch>("Clusters", {new NodeCommandModelKMeans});
    batchDlg d(&f.model, &f.root);
    QStringList selected;
    QObject::connect(&d, &batchDlg::signal_selectedNewNode, [&](const QString& guid) { selected << guid; });
    f.train(d, f.m30);
    // Hidden and not needed: a validation set is never handed to the run.
    f.choose(d, f.m10);
    // M10 has the same 12 columns as M30, so both lists accept it, and the validation set missing
    // from the run is not due to a size check.
    d.slotValidateListAddItem();
    d.slotPredictionListAddItem();
    ASSERT_EQ(d.m_validateList->count(), 1);

    EXPECT_TRUE(d.applySelectedBatch());
    EXPECT_FALSE(batch->gotValidation);
    EXPECT_TRUE(batch->gotPrediction);
    // A batch that needs no y is given a list of one empty name, not an empty list.
    EXPECT_EQ(batch->yNames, QStringList{QString()});
    EXPECT_EQ(f.rootNames().last(), "M30_Clusters");
    EXPECT_EQ(selected, QStringList{f.root.GetChildren().last()->GetGUID()});
    EXPECT_TRUE(d.applySelectedBatch());
    EXPECT_EQ(f.rootNames().last(), "M30_Clusters_1");

    // A failed or cancelled run adds nothing and keeps the choices.
    batch->code = -3;
    const QStringList before = f.rootNames();
    EXPECT_FALSE(d.applySelectedBatch());
    EXPECT_EQ(f.boxes.last(), "Calculation in Failure.");
    EXPECT_EQ(f.rootNames(), before);
    EXPECT_EQ(d.m_trainList->count(), 1);

    // Several models come out of their folder, each under a free name.
    batch->code = 0;
    batch->multiModels = true;
    selected.clear();
    EXPECT_TRUE(d.applySelectedBatch());
    // The failed run added nothing, so mid() from the earlier count gives just the two new models.
    // With several results no single node is signalled for selection.
    EXPECT_EQ(f.rootNames().mid(before.size()), (QStringList{"A_1", "B_1"}));
    EXPECT_TRUE(selected.isEmpty());
}

// A batch of treatments alone refuses data it cannot compute on, in one box
// that names the cell, and adds nothing.
TEST(ApplyBatch, ATreatmentBatchRefusesNonFiniteDataInOneBox)
{
    Fixture f;
    f.addBatch("SNV", {new NodeCommandPretreatSNV});
    // Indexes count from 0 here and from 1 in the message: (3, 4) is reported as #_4 and Var_5.
    f.m30->setMat(3, 4, std::numeric_limits<double>::quiet_NaN());
    const QStringList before = f.rootNames();
    batchDlg d(&f.model, &f.root);
    f.train(d, f.m30);
    d.m_applyBtn->click();
    // The run window does open and the refusal comes during the run. Comparing the whole box list
    // next also rules out a second, general failure box.
    EXPECT_EQ(f.runsShown, 1);
    EXPECT_EQ(f.boxes,
              QStringList{"\"M30\" holds an invalid X value at cell(#_4, Var_5): nan is not a finite number."});
    EXPECT_EQ(f.rootNames(), before);
}

TEST(ApplyBatch, AResponseFoundByItsTitleFeedsTheBatch)
{
    Fixture f;
    auto* osc = new NodeCommandPretreatOSC;
    osc->setParm(1);
    // Both steps need the response, the correction as well as the model after it, so y has to be
    // found by its title before the first one runs.
    f.addBatch("OSC PLS", {osc, pls()});
    batchDlg d(&f.model, &f.root);
    f.train(d, f.m30);
    ASSERT_EQ(d.m_yCombo->currentText(), "y");
    d.m_applyBtn->click();
    EXPECT_EQ(f.runsShown, 1);
    EXPECT_FALSE(f.boxes.contains("Calculation in Failure.")) << f.boxes.join("; ").toStdString();
    ASSERT_EQ(f.rootNames().last(), "M30_OSC PLS");
    EXPECT_NE(qobject_cast<NodeModel*>(f.root.GetChildren().last()), nullptr);
}

TEST(ApplyBatch, RibbonAndTreeOpenTheDialog)
{
    UserSettings::open().clear();
    MainWindow window;
    QStringList opened;
    Prompt::setResponder([&](QDialog& d) {
        if (auto* dialog = qobject_cast<batchDlg*>(&d))
            opened << dialog->windowTitle() + QLatin1Char('|') + dialog->m_batchCombo->currentText();
        return int(QDialog::Rejected);
    });
    // Nodes are added straight to the tree, so a reset brackets the change; the window's views
    // would otherwise keep outdated indexes.
    window.projectTreeModel()->beginResetModel();
    NodeBase* folder = window.getProject()->GetSubNode(NodeBase::NT_NodeFoldBatchTreatment, true);
    for (const char* name : {"One", "Two"})
        folder->PushBackChildNode(new NodeBatchTreatment(QString::fromLatin1(name)));
    window.projectTreeModel()->endResetModel();
    // The ribbon action names no batch, so the first one is preselected; the tree's signal below
    // carries the second. One entry for each in opened shows that neither opens the dialog twice.
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QStringLiteral("Apply Batch"))
            action->trigger();
    emit window.projectTreePan()->m_treeView->signal_applyBatch(
        qobject_cast<NodeBatchTreatment*>(folder->GetChildren().last()));
    // The lambda refers to locals of this test, so it is removed before they go out of scope.
    Prompt::setResponder({});
    EXPECT_EQ(opened, (QStringList{"Apply Batch|One", "Apply Batch|Two"}));
}

TEST(ApplyBatch, TheFixedDemonstrationBatchAddsItsResult)
{
    UserSettings::open().clear();
    // Declared before the window and so destroyed after it, which keeps the folder in place for
    // the window's whole life.
    DemoFolder demo(shippedDemoFolder());
    MainWindow window;
    QStringList boxes;
    Prompt::setResponder([&](QDialog& d) {
        if (auto* run = qobject_cast<BatchTreatmentDlg*>(&d)) {
            EXPECT_TRUE(waitFor([run] { return run->m_result != -1; }, 120000));
            return run->result();
        }
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            boxes << box->text();
        return int(QMessageBox::Ok);
    });
    ASSERT_NE(window.loadDemoCornM5(), nullptr);
    const int before = window.getProject()->GetChildren().size();
    window.TestBatchTreatment();
    Prompt::setResponder({});
    ASSERT_EQ(window.getProject()->GetChildren().size(), before + 1) << boxes.join("; ").toStdString();
    EXPECT_TRUE(window.getProject()->GetChildren().last()->GetName().endsWith(" (Batch)"));
}
