/*
 * Drives the two batch editors, pProcess for new batches and modifyBatchNodeDlg for existing ones,
 * through the widgets they share in BatchEditorBase. The helpers act as a user would: pick chooses
 * a catalogue entry, add also clicks the add button, and selectRow moves within the method list.
 * An editor works on its own list of steps, and only OK or Apply writes that list into the
 * project, sorted into running order. Sent and Boxes record the signals and message boxes this
 * causes. Later tests run a committed batch on a matrix and open the editors from the main window.
 */
#include "dialogs/BatchEditors.h"
#include "batch/BatchTreatmentDlg.h"
#include "batch/CommonOPAboutBatch.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/Prompt.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelPLS.h"
#include "core/Msg.h"
#include "matrix/NodeMatrix.h"
#include "pretreat/NodeCommandPretreatMSC.h"
#include "pretreat/NodeCommandPretreatSNV.h"
#include "project/NodeProject.h"
#include "varsel/NodeCommandVarSelUVE.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

using namespace VLT::Interfaces;

namespace {

// Keeps each message box as "title|text" and answers OK. Clearing the responder at the end matters
// because it writes through this.
struct Boxes
{
    QStringList boxes;
    Boxes()
    {
        Prompt::setResponder([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                boxes << box->windowTitle() + QLatin1Char('|') + box->text();
            return int(QMessageBox::Ok);
        });
    }
    ~Boxes() { Prompt::setResponder({}); }
};

// A null parent gives an empty list, so a folder or batch that was never made fails a comparison
// instead of crashing the test.
QStringList namesOf(const NodeBase* parent)
{
    QStringList names;
    if (parent)
        for (NodeBase* child : parent->GetChildren())
            names << child->GetName();
    return names;
}

// Only looks, because of the false: null means that nothing has been committed yet, which several
// tests rely on.
NodeBase* batchFolder(NodeProject& project)
{
    return project.GetSubNode(NodeBase::NT_NodeFoldBatchTreatment, false);
}

// Chooses a catalogue entry by its display name, as a click would.
void pick(BatchEditorBase& editor, const QString& name)
{
    QAbstractItemModel* model = editor.m_catalogueView->model();
    // Searches through all groups of the catalogue and stops at the first exact match, so the
    // assertion below catches a missing name but not one listed twice.
    const QModelIndexList hits = model->match(model->index(0, 0), Qt::DisplayRole, name, 1,
                                              Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(hits.size(), 1) << name.toStdString();
    // As a user sees it before clicking: its group opened.
    editor.m_catalogueView->scrollTo(hits.first());
    editor.m_catalogueView->setCurrentIndex(hits.first());
}

// The hint is printed on failure because it can tell why the method may not join the list. A
// failed ASSERT leaves only the helper it stands in; the calling test goes on.
void add(BatchEditorBase& editor, const QString& name)
{
    pick(editor, name);
    ASSERT_TRUE(editor.m_addBtn->isEnabled()) << name.toStdString() << ": " << editor.m_hint->text().toStdString();
    editor.m_addBtn->click();
}

void selectRow(BatchEditorBase& editor, int row)
{
    editor.m_listView->setCurrentIndex(editor.m_listView->model()->index(row, 0));
}

// Collects the notices about re-sorting and the GUIDs of written batches. The connections hold
// this, so the object has to stay where it was built.
struct Sent
{
    QStringList messages;
    QStringList guids;
    explicit Sent(BatchEditorBase& editor)
    {
        QObject::connect(&editor, &BatchEditorBase::singal_sendMSGAboutSort,
                         [this](QSharedPointer<Msg> msg) { messages << msg->text; });
        QObject::connect(&editor, &BatchEditorBase::singal_updataProject, [this](QString guid) { guids << guid; });
    }
};

const QString kRearranged = QStringLiteral(
    "Sequence of the Added Methods were automatically Re-arranged according to the Logistic Running Order!");

// A project with a batch folder of the given batches.
struct BatchProject
{
    NodeProject project{QStringLiteral("P")};
    NodeBase* folder = project.GetSubNode(NodeBase::NT_NodeFoldBatchTreatment, true);

    NodeBatchTreatment* addBatch(const QString& name, std::initializer_list<NodeBase*> steps)
    {
        auto* batch = new NodeBatchTreatment(name);
        for (NodeBase* step : steps)
            batch->PushBackChildNode(step);
        folder->PushBackChildNode(batch);
        return batch;
    }
};

} // namespace

TEST(CreateBatch, CommitPutsTheListInRunningOrderIntoANewBatch)
{
    Boxes boxes;
    NodeProject project(QStringLiteral("P"));
    pProcess editor(&project, nullptr);
    Sent sent(editor);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Create Batch"));
    for (QPushButton* b : {editor.m_addBtn, editor.m_removeBtn, editor.m_moveUpBtn, editor.m_moveDnBtn,
                           editor.m_okBtn, editor.m_applyBtn})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();

    add(editor, QStringLiteral("PLS"));
    // The catalogue moves on to the next method that may join: not PLS2.
    EXPECT_EQ(editor.m_catalogueView->currentIndex().data().toString(), QStringLiteral("O-PLS"));
    add(editor, QStringLiteral("SNV Transformation"));
    // Adding methods touches only the editor's list; the project gets its batch folder with the
    // first commit.
    ASSERT_EQ(batchFolder(project), nullptr);
    editor.m_applyBtn->click();

    NodeBase* folder = batchFolder(project);
    ASSERT_NE(folder, nullptr);
    ASSERT_EQ(namesOf(folder), QStringList{"Batch"});
    NodeBase* batch = folder->GetChildren().first();
    EXPECT_EQ(namesOf(batch), (QStringList{"SNV Transformation", "PLS"}));
    EXPECT_EQ(namesOf(editor.methodList()), (QStringList{"SNV Transformation", "PLS"}));
    // The batch holds copies, not the editor's own steps, so editing on after Apply cannot change
    // what was committed.
    EXPECT_NE(batch->GetChildren().first(), editor.methodList()->GetChildren().first());
    EXPECT_EQ(sent.messages, QStringList{kRearranged});
    EXPECT_EQ(sent.guids, QStringList{batch->GetGUID()});
    // After Apply the last method is selected and shows its panel.
    EXPECT_EQ(editor.m_listView->currentIndex().row(), 1);
    EXPECT_NE(editor.shownPanel(), nullptr);

    // OK commits a second time under a free name. The list was already sorted by Apply, so no
    // further notice is sent.
    editor.m_okBtn->click();
    EXPECT_EQ(namesOf(folder), (QStringList{"Batch", "Batch_1"}));
    EXPECT_EQ(sent.messages.size(), 1);
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST(CreateBatch, AnOrderedListIsCommittedSilentlyAndAnEmptyOneRefused)
{
    Boxes boxes;
    NodeProject project(QStringLiteral("P"));
    pProcess editor(&project, nullptr);
    Sent sent(editor);
    // The slot is called directly, since the OK button is disabled while the list is empty and a
    // click would do nothing.
    editor.slot_okBtn();
    EXPECT_EQ(boxes.boxes, QStringList{"Warning!|Method List is Empty."});
    EXPECT_EQ(batchFolder(project), nullptr);

    add(editor, QStringLiteral("SNV Transformation"));
    add(editor, QStringLiteral("VIP(PLS)"));
    add(editor, QStringLiteral("PLS"));
    editor.m_okBtn->click();
    ASSERT_NE(batchFolder(project), nullptr);
    EXPECT_EQ(namesOf(batchFolder(project)->GetChildren().value(0)),
              (QStringList{"SNV Transformation", "VIP(PLS)", "PLS"}));
    EXPECT_TRUE(sent.messages.isEmpty());
    EXPECT_EQ(boxes.boxes.size(), 1);
}

TEST(CreateBatch, RemoveMoveAndPanelsOfTheList)
{
    NodeProject project(QStringLiteral("P"));
    pProcess editor(&project, nullptr);
    add(editor, QStringLiteral("SNV Transformation"));
    // SNV has nothing to set.
    EXPECT_EQ(editor.shownPanel(), nullptr);
    add(editor, QStringLiteral("MSC"));
    add(editor, QStringLiteral("PLS"));
    EXPECT_NE(editor.shownPanel(), nullptr);
    EXPECT_TRUE(editor.m_moveUpBtn->isEnabled());
    EXPECT_FALSE(editor.m_moveDnBtn->isEnabled());

    // The selection travels with the moved method, so repeated clicks carry PLS from row 2 to row
    // 0. PLS may stand before SNV here because the list is sorted on commit, not while it is
    // edited.
    editor.m_moveUpBtn->click();
    EXPECT_EQ(namesOf(editor.methodList()), (QStringList{"SNV Transformation", "PLS", "MSC"}));
    EXPECT_EQ(editor.m_listView->currentIndex().row(), 1);
    editor.m_moveUpBtn->click();
    EXPECT_EQ(namesOf(editor.methodList()), (QStringList{"PLS", "SNV Transformation", "MSC"}));
    EXPECT_FALSE(editor.m_moveUpBtn->isEnabled());
    editor.m_moveDnBtn->click();
    editor.m_moveDnBtn->click();
    EXPECT_EQ(namesOf(editor.methodList()), (QStringList{"SNV Transformation", "MSC", "PLS"}));
    EXPECT_EQ(editor.m_listView->currentIndex().row(), 2);

    // Removing the last row selects the one above; an empty list can be committed no more.
    QPointer<QWidget> plsPanel = editor.shownPanel();
    // QPointer turns null when its widget is destroyed, so the check after the click proves that
    // the panel is deleted at once and not merely hidden.
    ASSERT_FALSE(plsPanel.isNull());
    editor.m_removeBtn->click();
    EXPECT_TRUE(plsPanel.isNull());
    EXPECT_EQ(editor.m_listView->currentIndex().row(), 1);
    // Removing the first of two rows has no row above to fall back on; MSC moves up into row 0 and
    // is selected.
    selectRow(editor, 0);
    editor.m_removeBtn->click();
    EXPECT_EQ(namesOf(editor.methodList()), QStringList{"MSC"});
    EXPECT_EQ(editor.m_listView->currentIndex().row(), 0);
    EXPECT_FALSE(editor.m_moveUpBtn->isEnabled());
    EXPECT_FALSE(editor.m_moveDnBtn->isEnabled());
    editor.m_removeBtn->click();
    for (QPushButton* b : {editor.m_removeBtn, editor.m_okBtn, editor.m_applyBtn})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    add(editor, QStringLiteral("PLS"));
    for (QPushButton* b : {editor.m_removeBtn, editor.m_okBtn, editor.m_applyBtn})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
}

TEST(CreateBatch, EverySelectionOfAMethodKeepsItsPanelUntilTheEditorCloses)
{
    NodeProject project(QStringLiteral("P"));
    auto editor = std::make_unique<pProcess>(&project, nullptr);
    add(*editor, QStringLiteral("SNV Transformation"));
    add(*editor, QStringLiteral("PLS"));
    const int before = editor->rules()->keptPanelCount();
    // Each round selects SNV, which has no panel, and then PLS, which gets a new one: ten
    // selections add five kept panels. They are released with the editor, not on a change of row.
    for (int i = 0; i < 5; ++i) {
        selectRow(*editor, 0);
        selectRow(*editor, 1);
    }
    EXPECT_EQ(editor->rules()->keptPanelCount(), before + 5);
    editor.reset();
}

TEST(ModifyBatch, LoadsTheChosenBatchAndWritesItBack)
{
    Boxes boxes;
    BatchProject p;
    NodeBatchTreatment* first = p.addBatch("First", {new NodeCommandPretreatSNV(), new NodeCommandModelPLS()});
    NodeBatchTreatment* second = p.addBatch("Second", {new NodeCommandPretreatMSC()});
    modifyBatchNodeDlg editor(nullptr, &p.project);
    Sent sent(editor);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Modify Batch"));
    ASSERT_EQ(editor.m_batchCombo->count(), 2);
    EXPECT_EQ(editor.m_batchCombo->currentText(), QStringLiteral("First"));
    EXPECT_EQ(namesOf(editor.methodList()), (QStringList{"SNV Transformation", "PLS"}));
    EXPECT_EQ(editor.m_listView->currentIndex().row(), 1);
    EXPECT_NE(editor.shownPanel(), nullptr);

    editor.setCurrentBatchNode(second);
    EXPECT_EQ(namesOf(editor.methodList()), QStringList{"MSC"});

    // Switching discards what was not committed.
    editor.setCurrentBatchNode(first);
    // Loading a batch selects its last row, so this removes PLS from the editor's list but not
    // from the batch.
    editor.m_removeBtn->click();
    editor.setCurrentBatchNode(second);
    editor.setCurrentBatchNode(first);
    EXPECT_EQ(namesOf(editor.methodList()), (QStringList{"SNV Transformation", "PLS"}));

    // As a new batch: the edited one stays, the copy joins the folder.
    add(editor, QStringLiteral("MSC"));
    editor.m_asNewBatch->setChecked(true);
    // The list reads SNV, PLS, MSC at this point and goes into the new batch as SNV, MSC, PLS.
    editor.m_applyBtn->click();
    EXPECT_EQ(namesOf(p.folder), (QStringList{"First", "Second", "Batch"}));
    EXPECT_EQ(namesOf(first), (QStringList{"SNV Transformation", "PLS"}));
    EXPECT_EQ(namesOf(p.folder->GetChildren().last()), (QStringList{"SNV Transformation", "MSC", "PLS"}));
    EXPECT_EQ(sent.messages, QStringList{kRearranged});
    EXPECT_EQ(sent.guids, QStringList{p.folder->GetChildren().last()->GetGUID()});
    // The copy does not join the drop-down. The editor stays on First and loads it again, so the
    // added MSC is gone from the list and must be added once more below.
    EXPECT_EQ(editor.m_batchCombo->count(), 2);
    EXPECT_EQ(editor.m_batchCombo->currentText(), QStringLiteral("First"));
    EXPECT_EQ(namesOf(editor.methodList()), (QStringList{"SNV Transformation", "PLS"}));

    // Into the chosen batch itself.
    editor.m_asNewBatch->setChecked(false);
    add(editor, QStringLiteral("MSC"));
    editor.m_okBtn->click();
    EXPECT_EQ(namesOf(first), (QStringList{"SNV Transformation", "MSC", "PLS"}));
    EXPECT_EQ(sent.guids.last(), first->GetGUID());
    EXPECT_EQ(namesOf(p.folder).size(), 3);
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST(ModifyBatch, AnEmptyBatchLeavesNoPanelAndNoBatchesLeaveOnlyCancel)
{
    BatchProject p;
    p.addBatch("Full", {new NodeCommandModelPLS()});
    NodeBatchTreatment* empty = p.addBatch("Empty", {});
    {
        modifyBatchNodeDlg editor(nullptr, &p.project);
        // PLS is the only step, so its panel is showing; switching to a batch without steps has to
        // delete it, as there is no row left to replace it.
        QPointer<QWidget> panel = editor.shownPanel();
        ASSERT_FALSE(panel.isNull());
        editor.setCurrentBatchNode(empty);
        EXPECT_TRUE(panel.isNull());
        EXPECT_EQ(editor.shownPanel(), nullptr);
        EXPECT_TRUE(editor.methodList()->GetChildren().isEmpty());
        for (QPushButton* b : {editor.m_removeBtn, editor.m_okBtn, editor.m_applyBtn})
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    }

    NodeProject bare(QStringLiteral("P"));
    modifyBatchNodeDlg editor(nullptr, &bare);
    // A method is chosen in the catalogue, yet adding stays disabled because there is no batch to
    // edit.
    pick(editor, QStringLiteral("PLS"));
    for (QPushButton* b : {editor.m_addBtn, editor.m_removeBtn, editor.m_moveUpBtn, editor.m_moveDnBtn,
                           editor.m_okBtn, editor.m_applyBtn})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(editor.m_cancelBtn->isEnabled());
    EXPECT_EQ(batchFolder(bare), nullptr);
}

TEST(BatchEditors, ACommittedBatchRunsOnAMatrix)
{
    NodeProject project(QStringLiteral("P"));
    {
        pProcess editor(&project, nullptr);
        add(editor, QStringLiteral("SNV Transformation"));
        editor.m_okBtn->click();
    }
    auto* batch = qobject_cast<NodeBatchTreatment*>(batchFolder(project)->GetChildren().value(0));
    ASSERT_NE(batch, nullptr);

    NodeBase* output = nullptr;
    // Row one gives deviations -2, -1 and 3, whose squares sum to 14, and 14 / 2 = 7 is the
    // variance; row two gives -4, 0 and 4, so 32 / 2 = 16.
    const arma::mat x = {{1, 2, 6}, {0, 4, 8}};
    {
        // The dialog fills output through a reference while it runs, so the variable is declared
        // outside this block and outlives the dialog.
        BatchTreatmentDlg run(batch, output, new NodeMatrix(QStringLiteral("X"), x, true, true), false, nullptr,
                              nullptr, nullptr, nullptr, QStringList(), false, true, true);
        run.show();
        QElapsedTimer timer;
        timer.start();
        // The window is shown without blocking, so the loop has to process events itself until it
        // closes, for at most 10 s.
        while (run.isVisible() && timer.elapsed() < 10000)
            QTest::qWait(10);
        EXPECT_EQ(run.m_result, 0);
    }
    std::unique_ptr<NodeBase> result(output);
    auto* matrix = qobject_cast<NodeMatrix*>(output);
    ASSERT_NE(matrix, nullptr);
    // Row means 3 and 4; sample standard deviations sqrt(7) and 4.
    const arma::mat expected = {{-2 / std::sqrt(7.0), -1 / std::sqrt(7.0), 3 / std::sqrt(7.0)}, {-1, 0, 1}};
    ASSERT_EQ(matrix->getMat()->n_rows, 2u);
    EXPECT_TRUE(arma::approx_equal(*matrix->getMat(), expected, "absdiff", 1e-12));
}

TEST(BatchEditors, RibbonAndTreeOpenTheEditors)
{
    UserSettings::open().clear();
    MainWindow window;
    QStringList opened;
    QString chosen;
    Prompt::setResponder([&](QDialog& d) {
        // Every dialog is recorded by class name, so an unexpected one would also spoil the
        // comparison.
        opened << QString::fromLatin1(d.metaObject()->className());
        if (auto* editor = qobject_cast<modifyBatchNodeDlg*>(&d))
            chosen = editor->m_batchCombo->currentText();
        return int(QDialog::Rejected);
    });
    for (const char* text : {"Create New Batch", "Modify Batch"})
        for (QAction* action : window.findChildren<QAction*>())
            if (action->text() == QLatin1String(text))
                action->trigger();
    EXPECT_EQ(opened, (QStringList{"pProcess", "modifyBatchNodeDlg"}));

    window.projectTreeModel()->beginResetModel();
    NodeBase* folder = window.getProject()->GetSubNode(NodeBase::NT_NodeFoldBatchTreatment, true);
    for (const char* name : {"One", "Two"})
        folder->PushBackChildNode(new NodeBatchTreatment(QString::fromLatin1(name)));
    window.projectTreeModel()->endResetModel();
    // Called with the second batch, so a preselected "Two" shows that the argument is used and not
    // just the first entry.
    window.slot_modifyBatch(qobject_cast<NodeBatchTreatment*>(folder->GetChildren().last()));
    EXPECT_EQ(opened.size(), 3);
    EXPECT_EQ(chosen, QStringLiteral("Two"));
    Prompt::setResponder({});
}

TEST(CreateBatch, AVariableSelectionStepShowsItsPageAndEditsTheStep)
{
    NodeProject project(QStringLiteral("P"));
    pProcess editor(&project, nullptr);
    add(editor, QStringLiteral("UVE(PLS)"));
    QWidget* page = editor.shownPanel();
    ASSERT_NE(page, nullptr);
    NodeBase* step = editor.methodList()->GetChildren().value(0);
    ASSERT_NE(step, nullptr);
    const QString before = step->GetDescription();
    // The centring list: the one offering "Min".
    QComboBox* centring = nullptr;
    // The page is searched by content because the list is not reached by a member name; an entry
    // "Min" is taken to mark the right one.
    for (QComboBox* list : page->findChildren<QComboBox*>())
        if (list->findText(QStringLiteral("Min")) >= 0)
            centring = list;
    ASSERT_NE(centring, nullptr);
    centring->setCurrentIndex(centring->findText(QStringLiteral("Min")));
    auto* uve = qobject_cast<NodeCommandVarSelUVE*>(step);
    ASSERT_NE(uve, nullptr);
    // No commit has happened: the page writes straight into the step of the editor's list. The
    // description has to follow, as it is built from the step's settings.
    EXPECT_EQ(int(uve->getCenterMethod()), 2);
    EXPECT_NE(step->GetDescription(), before);
}

TEST(CreateBatch, TheSamplingMiaAndWindowStepsShowTheirPages)
{
    NodeProject project(QStringLiteral("P"));
    // One selection step per batch: a new editor for each.
    for (const char* name : {"CARS(PLS)", "Random Frog(PLS)", "Random Frog(PLS-DA)", "MIA(SVC)", "MIA(SVR)", "MWPLS"}) {
        pProcess editor(&project, nullptr);
        // Nothing is committed, so the project stays without batches and the next editor starts
        // from the same state.
        add(editor, QString::fromLatin1(name));
        EXPECT_NE(editor.shownPanel(), nullptr) << name;
    }
}
