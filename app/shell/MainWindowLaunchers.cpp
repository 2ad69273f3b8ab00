/*
 * Turns the window's commands into modal dialogs, plots and pretreatment runs on the open project.
 * The data dialogs share templates that connect their messages to onReportMsg, pass on the tree's
 * current node and refresh the tree after OK. The quick-apply slots set up a command on the stack
 * and give it to applayPretreat together with a demo matrix; the run works on a clone, which joins
 * m_project only when it returns 0. Manual corrections and the fixed batch also keep their result
 * outside the project until it is complete. The tree learns of new nodes through a model reset
 * here or through a slot that gets the node's GUID.
 */
#include "MainWindow.h"
#include "dialogs/CreateRangeWidget.h"
#include "dialogs/BatchEditors.h"
#include "dialogs/batchDlg.h"
#include "batch/BatchTreatmentDlg.h"
#include "shell/DefaultParaDlg.h"
#include "shell/PreferenceSettingDlg.h"
#include "shell/UserWizard.h"
#include "dialogs/CustomerPlotWidget.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"
#include "widgets/WebEngineRoom.h"
#include "import/InsertDataMatrixDlg.h"
#include "import/JcampDxCheck.h"
#include "import/LoadingMatlabDlg.h"
#include "pretreat/Aliment_Manual.h"
#include "pretreat/BaseLineRemove_Manual.h"
#include "pretreat/PretreatDialog_Calculate.h"
#include "pretreat/TestBaseLine_airPLS.h"
#include "pretreat/PretreatDialogs.h"
#include "partition/SamplePartitionDialogs.h"
#include "report/dataReport.h"
#include "import/LoadDataFromFossDlg.h"
#include "import/LoadDataFromJcampDlg.h"
#include "dialogs/DefineRowColRangeDlg.h"
#include "import/loadDataFromSpaDlg.h"
#include "import/loadDataFromSpcDlg.h"
#include "import/loadFileFromFoldDlg.h"
#include "import/selectMatrixForLoadDataDlg.h"

#include "tree/ProjectTreeModel.h"
#include "sampledb/database.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "batch/NodeBatchTreatment.h"
#include "core/Progress.h"
#include "commands/NodeCommandModelPCR.h"
#include "commands/NodeCommandModelPLS.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSet.h"
#include "pretreat/NodeCommandPretreatAliment.h"
#include "pretreat/NodeCommandPretreatBaseLineRemove.h"
#include "pretreat/NodeCommandPretreatCalculate.h"
#include "pretreat/NodeCommandPretreatCenterScale.h"
#include "pretreat/NodeCommandPretreatDeTrending.h"
#include "pretreat/NodeCommandPretreatDerivativeMethods.h"
#include "pretreat/NodeCommandPretreatInterpolate.h"
#include "pretreat/NodeCommandPretreatMSC.h"
#include "pretreat/NodeCommandPretreatNoise.h"
#include "pretreat/NodeCommandPretreatNormalize.h"
#include "pretreat/NodeCommandPretreatOSC.h"
#include "pretreat/NodeCommandPretreatQuantileNorm.h"
#include "pretreat/NodeCommandPretreatReduceAverage.h"
#include "pretreat/NodeCommandPretreatSNV.h"
#include "pretreat/NodeCommandPretreatSmoothingMethods.h"
#include "pretreat/NodeCommandPretreatTranspose.h"
#include "plots/SuperNodeMatrixSubSetPlot.h"
#include "project/NodeProject.h"
#include "varsel/NodeCommandVarSelUVE.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <memory>
#include <numeric>

using namespace VLT::Interfaces;

namespace {

// A dialog that picks its data from the project tree (a pretreatment or a
// sample partition) as the ribbon and the tree open it: messages go to the
// window, the tree's node is chosen at once when the tree was used last, and
// after OK the tree shows the new nodes.
template<typename Dialog>
void runDataDialog(MainWindow& window, bool preselect = true)
{
    // The dialog lives on the stack, so it and its connection end with this call. The connection
    // is made before the preselection, so that messages raised by addMatrix already reach the
    // window.
    Dialog dialog(window.projectTreeModel(), window.getProject(), nullptr);
    QObject::connect(&dialog, &Dialog::reportMsg, &window, &MainWindow::onReportMsg);
    if (preselect && window.projectPanClicked()) {
        // The index has to be set first, because addMatrix is not told which node to take.
        dialog.setCurrentTreeIndex(window.projectTreePan()->m_treeView->currentIndex());
        dialog.addMatrix(true);
    }
    if (Prompt::exec(dialog) == QDialog::Accepted)
        window.projectTreePan()->m_treeView->collapse_expand_item();
}

// Pretreatments and sample partitions behave alike at present. This separate name is the place for
// a step that only the pretreatment dialogs need.
template<typename Dialog>
void runPretreatDialog(MainWindow& window, bool preselect = true)
{
    runDataDialog<Dialog>(window, preselect);
}

// Runs a manual correction window and appends its result to the project.
// After an automatic first step (chained) the window edits what that step
// produced, which may be nothing.
template<typename Dialog>
void runManualWindow(MainWindow& window, Dialog& dialog, bool chained, NodeMatrix* input)
{
    // The input is set even when it is null. That is how the window learns that an automatic step
    // ran and left nothing, as opposed to being opened directly.
    if (chained)
        dialog.setInputMatrix(input);
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return;
    // The result is a whole data matrix, so it is made under the memory guard. Either a failed
    // guard or a null result ends the command with the project unchanged.
    NodeMatrix* made = nullptr;
    if (!MemoryGuard::within([&] { made = dialog.createResultMatrix(); }) || !made)
        return;
    // The node must be in the project before the notice goes out, since updata_newProject receives
    // only the GUID to find it by.
    window.getProject()->PushBackChildNode(made);
    window.updata_newProject(made->GetGUID());
}

// The mode goes to the window's constructor, so it is fixed before an input matrix is set. Input
// is used only when chained is true.
void runManualBaseline(MainWindow& window, int mode, bool chained, NodeMatrix* input)
{
    BaseLineRemove_Manual dialog(mode, window.projectTreeModel(), window.getProject());
    runManualWindow(window, dialog, chained, input);
}

// Differs from the baseline variant only in its window, which takes no mode.
void runManualAlignment(MainWindow& window, bool chained, NodeMatrix* input)
{
    Aliment_Manual dialog(window.projectTreeModel(), window.getProject());
    runManualWindow(window, dialog, chained, input);
}

// The automatic step of a two-step treatment: false when it was cancelled;
// treated is what it produced (the dialog keeps owning it), null for nothing.
template<typename Dialog>
bool runFirstStep(MainWindow& window, Dialog& first, NodeMatrix*& treated)
{
    // Cleared before the dialog runs, so that a cancelled step cannot leave the caller with an old
    // pointer.
    treated = nullptr;
    // Set before the dialog opens, because here its result is fetched by getResultMatrix and
    // handed to a manual window.
    first.setManualOperationMode();
    QObject::connect(&first, &Dialog::reportMsg, &window, &MainWindow::onReportMsg);
    if (window.projectPanClicked()) {
        first.setCurrentTreeIndex(window.projectTreePan()->m_treeView->currentIndex());
        first.addMatrix(true);
    }
    if (Prompt::exec(first) != QDialog::Accepted)
        return false;
    // The dialog object outlives this call in the caller's scope, so it is taken off the screen
    // before the manual window opens.
    first.hide();
    treated = first.getResultMatrix();
    return true;
}

} // namespace

void MainWindow::pop_SamplePartition_KS_Dialog()
{
    runDataDialog<SamplePartition_KS_Dialog>(*this);
}

void MainWindow::pop_SamplePartition_SPXY_Dialog()
{
    runDataDialog<SamplePartition_SPXY_Dialog>(*this);
}

void MainWindow::pop_SamplePartition_PCAScores_Dialog()
{
    runDataDialog<SamplePartition_PCAScores_Dialog>(*this);
}

void MainWindow::pop_SamplePartition_Random_Dialog()
{
    runDataDialog<SamplePartition_rand_Dialog>(*this);
}

void MainWindow::pop_SamplePartition_Manual_Dialog()
{
    runDataDialog<SamplePartition_Manual_Dialog>(*this);
}

void MainWindow::pop_SamplePartition_Y_Dialog()
{
    runDataDialog<SamplePartition_YUniform_Dialog>(*this);
}

void MainWindow::pop_ReduceAverageDialog()
{
    runPretreatDialog<ReduceAverageDialog>(*this);
}

void MainWindow::pop_InterpolateDialog()
{
    runPretreatDialog<InterpolateDialog>(*this);
}

void MainWindow::pop_TransposeDialog()
{
    runPretreatDialog<TransposeDlg>(*this);
}

void MainWindow::pop_NoiseDialog()
{
    runPretreatDialog<NoiseDialog>(*this);
}

void MainWindow::pop_Normalize_PeakNormDialog()
{
    runPretreatDialog<NormalizeDlg>(*this);
}

void MainWindow::pop_CenterScaleDialog()
{
    runPretreatDialog<CenterScaleDialog>(*this);
}

void MainWindow::pop_SNVDialog()
{
    runPretreatDialog<SNVDlg>(*this);
}

void MainWindow::pop_QuantileNormDialog()
{
    runPretreatDialog<QuantileNormDialog>(*this);
}

void MainWindow::pop_MoveAverageDialog()
{
    runPretreatDialog<MoveAverageDlg>(*this);
}

void MainWindow::pop_GaussiaFilterDialog()
{
    runPretreatDialog<GaussiaFilterDlg>(*this);
}

void MainWindow::pop_MedianFilterDialog()
{
    runPretreatDialog<MedianFilterDlg>(*this);
}

void MainWindow::pop_SGDialog()
{
    // This dialog opens with nothing chosen.
    runPretreatDialog<SGDlg>(*this, false);
}

void MainWindow::pop_PLSDialog()
{
    runPretreatDialog<SmoothPLSDlg>(*this);
}

void MainWindow::pop_Derivative_DiffDialog()
{
    runPretreatDialog<DeriDiffDlg>(*this);
}

void MainWindow::pop_Derivative_GapDialog()
{
    runPretreatDialog<GapDlg>(*this);
}

void MainWindow::pop_Derivative_GapSegDialog()
{
    runPretreatDialog<GapSegDlg>(*this);
}

void MainWindow::pop_Derivative_SGDialog()
{
    runPretreatDialog<DeriSGDlg>(*this);
}

void MainWindow::pop_BaseLineRemove_airPLSDialog()
{
    runPretreatDialog<BaseLineRemove_airPLSDialog>(*this);
}

void MainWindow::pop_Aliment_COWDialg()
{
    runPretreatDialog<Aliment_COWDialg>(*this);
}

void MainWindow::pop_MSCDialog()
{
    runPretreatDialog<MSCDialog>(*this);
}

void MainWindow::pop_OSCDialog()
{
    runPretreatDialog<OSCDialog>(*this);
}

void MainWindow::pop_DeTrendingDialog()
{
    runPretreatDialog<DeTrendingDialog>(*this);
}

void MainWindow::pop_CalculateDialog()
{
    runPretreatDialog<PretreatDialog_Calculate>(*this);
}

void MainWindow::test_Pretreat_BaseLineRemove_Offset()
{
    runPretreatDialog<BaseLineRemove_Offset>(*this);
}

void MainWindow::test_Pretreat_BaseLineRemove_Manual()
{
    // The entry that started the window carries its mode.
    const auto* action = qobject_cast<const QAction*>(sender());
    // Without a QAction as sender, as in a direct call, the mode is 0. QVariant::toInt also gives
    // 0 for an action whose data hold no number.
    runManualBaseline(*this, action != nullptr ? action->data().toInt() : 0, false, nullptr);
}

void MainWindow::test_Pretreat_BaseLineRemove_airPLSAndManual()
{
    // The dialog must stay in this scope until the manual window has closed, because it owns the
    // matrix that the window edits. Moving it into runFirstStep would leave treated dangling.
    BaseLineRemove_airPLSDialog first(projectTreeModel(), getProject(), nullptr);
    NodeMatrix* treated = nullptr;
    // Cancelling the first step ends the whole command. An accepted step without a result still
    // opens the manual window, with a null input and in mode 0.
    if (runFirstStep(*this, first, treated))
        runManualBaseline(*this, 0, true, treated);
}

void MainWindow::test_Pretreat_Aliment_Manual()
{
    runManualAlignment(*this, false, nullptr);
}

void MainWindow::test_Pretreat_Aliment_COWwithManual()
{
    // As with the baseline pair, this dialog owns the aligned matrix and so has to outlive the
    // manual alignment window.
    Aliment_COWDialg first(projectTreeModel(), getProject(), nullptr);
    NodeMatrix* treated = nullptr;
    if (runFirstStep(*this, first, treated))
        runManualAlignment(*this, true, treated);
}

namespace {

// A batch editor as the ribbon and the tree open it: new batches show in the
// tree, the re-arrangement notice goes to the message panel.
template<typename Editor>
void runBatchEditor(MainWindow& window, Editor& editor)
{
    // Both signals are looked up on the Editor type itself, so a new editor class needs signals
    // with exactly these names or the template does not compile. They are connected before the
    // editor runs, and its exit code is ignored because changes are reported by signal while it is
    // open.
    QObject::connect(&editor, &Editor::singal_updataProject, &window, &MainWindow::updata_newProject);
    QObject::connect(&editor, &Editor::singal_sendMSGAboutSort, &window, &MainWindow::onReportMsg);
    Prompt::exec(editor);
}

} // namespace

void MainWindow::slot_newBatchNodeDlg()
{
    // This constructor takes the project first and the tree model second, the reverse of
    // modifyBatchNodeDlg and batchDlg.
    pProcess editor(m_project, m_projectTreeModel, nullptr);
    // sender() is meaningful only inside the slot that a signal called, so it is read here and not
    // in a slot further down the line.
    applyActionIconAndTitle(sender(), &editor, false);
    runBatchEditor(*this, editor);
}

void MainWindow::slot_modifyBatchNodeDlg()
{
    modifyBatchNodeDlg editor(m_projectTreeModel, m_project, nullptr);
    applyActionIconAndTitle(sender(), &editor, false);
    runBatchEditor(*this, editor);
}

void MainWindow::slot_applyBatchNodeDlg()
{
    batchDlg dialog(m_projectTreeModel, m_project, nullptr);
    // The user guide triggers this slot too. The sender is then the guide and not an action, and
    // the dialog keeps its own icon and title.
    if (qobject_cast<QAction*>(sender()) != nullptr)
        applyActionIconAndTitle(sender(), &dialog, false);
    connect(&dialog, &batchDlg::signal_selectedNewNode, this, &MainWindow::updata_newProject);
    Prompt::exec(dialog);
}

// Runs in two stages: the first dialog chooses the target matrix or a new one, the second fills
// it. A new matrix stays outside the project until it holds data.
void MainWindow::loadData()
{
    selectMatrixForLoadDataDlg chooser(m_project, true);
    applyActionIconAndTitle(sender(), &chooser, false);
    Prompt::exec(chooser);
    bool accepted = false;
    // Whether a choice was made is reported through accepted, so the exit code of the chooser is
    // not needed. The dialog object is still alive here and can be asked after it closed.
    const QString guid = chooser.getSelectedMatrix(accepted);
    if (!accepted)
        return;
    std::unique_ptr<VLT::Interfaces::NodeMatrix> fresh;
    VLT::Interfaces::NodeMatrix* matrix = nullptr;
    // An empty GUID with accepted set means a new matrix. AssignNewChildName derives its name from
    // "Data" in the project, and fresh owns the node for now.
    if (guid.isEmpty()) {
        fresh.reset(new VLT::Interfaces::NodeMatrix(m_project->AssignNewChildName(QStringLiteral("Data"))));
        matrix = fresh.get();
    } else {
        // A GUID that is not found, or that belongs to another kind of node, gives null and ends
        // the command without a message.
        matrix = qobject_cast<VLT::Interfaces::NodeMatrix*>(m_project->FindNodeInWholeTree(guid));
        if (!matrix)
            return;
    }
    loadFileFromFoldDlg loader(matrix);
    applyActionIconAndTitle(sender(), &loader, false);
    const int result = Prompt::exec(loader);
    // The matrix decides, not the dialog's answer, so data that were loaded before the user
    // cancelled are kept. An existing matrix that had data before also passes this test and is
    // simply shown again. A new one that stayed empty is deleted with fresh.
    if (!matrix->isMatEmpty()) {
        if (fresh)
            m_project->PushBackChildNode(fresh.release());
        // The raw pointer is still good after release(), since the project now holds the node.
        updata_newProject(matrix->GetGUID());
    } else if (result == QDialog::Accepted) {
        // Told only when the user confirmed and nothing arrived; cancelling stays silent.
        Prompt::warning(nullptr, tr("Warning!"), tr("Data Loaded in Failure."));
    }
}

// The three output strings are written only after OK and keep their old values when this returns
// false. They are the texts as typed, so reading the ranges out of them is left to the caller.
bool MainWindow::askRange(VLT::Interfaces::NodeBase* node, QString& rows, QString& cols, QString& name)
{
    DefineRowColRangeDlg dialog(node, QString(), nullptr);
    dialog.setModal(true);
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return false;
    rows = dialog.m_rowsLineEdit->text();
    cols = dialog.m_colsLineEdit->text();
    name = dialog.m_nameLineEdit->text();
    return true;
}

void MainWindow::addDataToMatrix(VLT::Interfaces::NodeMatrix* matrix)
{
    if (matrix == nullptr)
        return;
    loadFileFromFoldDlg loader(matrix);
    Prompt::exec(loader);
    // Asks the loader whether data were applied, because the matrix usually has content already
    // and a test for emptiness, as in loadData, would tell nothing here.
    if (loader.applied())
        updata_newProject(matrix->GetGUID());
}

namespace {

// The folder import dialogs run modally on the project root; the node each
// makes is shown through update_open_currentProject.
template <class Dialog>
void runFolderDialog(MainWindow* window, VLT::Interfaces::NodeBase* root, QAbstractItemModel* treeModel)
{
    Dialog dialog(root, treeModel);
    // The connection goes by signal and slot names in text form, so it is resolved at run time. A
    // dialog class without selectedNewNode(QString) still compiles, but Qt only prints a warning
    // and the new node is not shown.
    QObject::connect(&dialog, SIGNAL(selectedNewNode(QString)), window, SLOT(update_open_currentProject(QString)));
    Prompt::exec(dialog);
}

} // namespace

void MainWindow::slot_loadSpcFile()
{
    runFolderDialog<loadDataFromSpcDlg>(this, m_project, m_projectTreeModel);
}

void MainWindow::slot_loadSpaFile()
{
    runFolderDialog<loadDataFromSpaDlg>(this, m_project, m_projectTreeModel);
}

void MainWindow::slot_loadFossFile()
{
    runFolderDialog<LoadDataFromFossDlg>(this, m_project, m_projectTreeModel);
}

void MainWindow::slot_loadJcampFile()
{
    runFolderDialog<LoadDataFromJcampDlg>(this, m_project, m_projectTreeModel);
}


// Unlike the folder imports, this check gets neither the project nor the tree model.
void MainWindow::slot_loadJCAMP_DXFile()
{
    JcampDxCheck::loadJCAMP_DXFile();
}

void MainWindow::slot_inertDataMatrix()
{
    insertDataMatrixDlg dialog(m_project);
    applyActionIconAndTitle(sender(), &dialog, true);
    Prompt::exec(dialog);
    // The last child of the project is taken for the inserted matrix, which holds as long as the
    // dialog appends at the end. The emptiness test guards last(), which must not be called on an
    // empty list.
    if (dialog.m_inserted && !m_project->GetChildren().isEmpty())
        update_open_currentProject(m_project->GetChildren().last()->GetGUID());
}

void MainWindow::addLine()
{
    plotActiveSelection(0);
}

void MainWindow::addScatter()
{
    plotActiveSelection(1);
}

void MainWindow::addStick()
{
    plotActiveSelection(4);
}

void MainWindow::addArea()
{
    plotActiveSelection(3);
}

void MainWindow::addBar()
{
    plotActiveSelection(5);
}

void MainWindow::addSpectrogram()
{
    plotActiveSelection(8);
}

void MainWindow::add3DScatter()
{
    plotActiveSelection(6);
}

void MainWindow::add3DSurface()
{
    plotActiveSelection(7);
}

void MainWindow::slot_createCustomerPlotWidget()
{
    // The two offered nodes live here while the builder runs; the kept one
    // moves into the project, the other (or both) go with this scope.
    auto external = std::make_unique<SuperNodeMatrixSubSetPlotExternal>(QString());
    auto internal = std::make_unique<SuperNodeMatrixSubSetPlotInternal>(QString());
    // Declared after the two nodes, so it is destroyed before them and its pointers to them stay
    // valid for its whole life.
    CustomerPlotWidget builder(m_projectTreeModel, external.get(), internal.get(), this);
    if (auto* action = qobject_cast<QAction*>(sender()))
        builder.setWindowIcon(action->icon());
    // The slot runs while the builder is still open, so a kept node already has its parent when
    // exec returns and the checks below can rely on it.
    connect(&builder, &CustomerPlotWidget::signal_deleteCustomerPlotWidget, this,
            &MainWindow::slot_deleteCustomerPlotWidget);
    Prompt::exec(builder);
    // A parent means that the project has taken the node. Letting go of it here prevents a second
    // delete when the smart pointer ends.
    if (external->GetParent())
        external.release();
    if (internal->GetParent())
        internal.release();
}

void MainWindow::slot_deleteCustomerPlotWidget()
{
    // Works only as a slot of the builder, since the builder is found through sender(). Once it is
    // finished a repeated signal does nothing, so a node cannot be added twice.
    auto* builder = qobject_cast<CustomerPlotWidget*>(sender());
    if (!builder || builder->isFinished())
        return;
    // The answer is fetched before finish() is called, and finish() runs for both answers so that
    // the builder closes either way.
    const bool keep = builder->keepAnswer();
    builder->finish();
    if (!keep)
        return;
    NodeBase* kept = builder->isInternalPlot() ? static_cast<NodeBase*>(builder->internalNode())
                                               : static_cast<NodeBase*>(builder->externalNode());
    // The folder is asked for only when there is a node to keep. If it is null, the node stays
    // without a parent and is deleted in slot_createCustomerPlotWidget.
    NodeBase* folder = kept ? m_project->GetSubNode(NodeBase::NT_NodeFoldCustomPlot, true) : nullptr;
    if (!folder)
        return;
    // The node joins the folder before it is named, and the folder supplies a name based on
    // "Custom Plot". The GUID goes out last, when name and description are settled.
    folder->PushBackChildNode(kept);
    kept->SetDeleteEditAble(true, true);
    kept->SetName(folder->AssignNewChildName(QStringLiteral("Custom Plot"), true));
    if (auto* plot = qobject_cast<NodeMatrixSubSetPlot*>(kept))
        plot->resetDescription(false);
    update_open_currentProject(kept->GetGUID());
}

void MainWindow::createRangeActionSlot(VLT::Interfaces::NodeMatrixSubSetPlot* node)
{
    // Returns quietly for a null plot. New sets are announced by the dialog's signal while it is
    // open, so its exit code is not used.
    if (node == nullptr)
        return;
    CreateRangeWidget dialog(m_projectTreeModel, node);
    connect(&dialog, &CreateRangeWidget::updata_project, this, &MainWindow::updata_newProject);
    Prompt::exec(dialog);
}

void MainWindow::dataReportDlg()
{
    // QPointer becomes null when the dialog is destroyed. The delete at the end therefore meets
    // either a live dialog or null, where it does nothing.
    QPointer<dataReport> dialog = new dataReport(m_projectTreeModel, nullptr);
    applyActionIconAndTitle(sender(), dialog, true);
    Prompt::exec(*dialog);
    // A dialog closed in its own loop deleted itself; one answered otherwise goes here.
    delete dialog.data();
}

void MainWindow::parameterSetDlg()
{
    defaultParaDlg dialog;
    applyActionIconAndTitle(sender(), &dialog, false);
    Prompt::exec(dialog);
}

void MainWindow::slot_preferenceSet()
{
    preferenceSetting dialog;
    applyActionIconAndTitle(sender(), &dialog, true);
    Prompt::exec(dialog);
}

void MainWindow::showUserGuid()
{
    // The guide is built on first use and then reused, so the room for the web engine is claimed
    // only while no guide exists. After a refusal the pointer stays null and the next call tries
    // again.
    if (!m_userWizard) {
        // Its pages are web views, whose engine the address space may not hold.
        if (!WebEngineRoom::claim()) {
            Prompt::warning(this, tr("Warning!"),
                            tr("The user guide is not opened: %1.").arg(WebEngineRoom::shortage()));
            return;
        }
        // Built without a parent, so Qt's parent and child ownership does not delete it and
        // m_userWizard is the pointer to keep track of.
        m_userWizard = new UserWizard;
        applyActionIconAndTitle(sender(), m_userWizard, true);
        // The connections belong inside this branch. Made at each showing, they would pile up and
        // one click in the guide would run a command several times.
        connect(m_userWizard, &UserWizard::newProjectSignal, this, &MainWindow::newProject);
        connect(m_userWizard, &UserWizard::importDataFromFoldSignal, this, &MainWindow::loadData);
        connect(m_userWizard, &UserWizard::importDataFromFileSignal, this, &MainWindow::slot_loadSpcFile);
        // Making and modifying a report both lead to the same report dialog.
        connect(m_userWizard, &UserWizard::newReportSignal, this, &MainWindow::dataReportDlg);
        connect(m_userWizard, &UserWizard::modifyReportSignal, this, &MainWindow::dataReportDlg);
        connect(m_userWizard, &UserWizard::newBatchSignal, this, &MainWindow::slot_newBatchNodeDlg);
        connect(m_userWizard, &UserWizard::modifyBatchSignal, this, &MainWindow::slot_modifyBatchNodeDlg);
        connect(m_userWizard, &UserWizard::applyBatchSignal, this, &MainWindow::slot_applyBatchNodeDlg);
        connect(m_userWizard, &UserWizard::setPrefrencesSignal, this, &MainWindow::slot_preferenceSet);
        connect(m_userWizard, &UserWizard::setParametersSignal, this, &MainWindow::parameterSetDlg);
    }
    // show() alone does not bring forward a guide that is already visible behind other windows,
    // hence raise() and activateWindow().
    m_userWizard->show();
    m_userWizard->raise();
    m_userWizard->activateWindow();
}

void MainWindow::on_testBaseLineAirPLS()
{
    TestBaseLine_airPLS window(nullptr);
    // The window calls this picker with a path. The output matrix is written only after OK, and
    // false tells the window that nothing was chosen.
    window.setMatrixPicker([](const QString& path, arma::mat& out) {
        LoadingMatlabDlg picker(path, nullptr);
        if (Prompt::exec(picker) != QDialog::Accepted)
            return false;
        out = picker.getMatrix();
        return true;
    });
    Prompt::exec(window);
}

void MainWindow::createDataBasePage()
{
    // One database page exists at a time; a second call refreshes and focuses the page that is
    // there. The matrix is looked up only when the page is made, and may be null when the project
    // has no fitting node.
    if (m_databasePage == nullptr) {
        m_databaseMatrix = qobject_cast<NodeMatrix*>(m_project->GetSubNode(NodeBase::NT_NodeMatrix, false));
        auto* page = new database(m_project, m_databaseMatrix);
        m_mdiArea->addSubWindow(page);
        page->show();
        // Destruction of the page leads to deleteDataBase. The branch above depends on
        // m_databasePage being null once the page is gone, or it would refresh a deleted object.
        connect(page, &QObject::destroyed, this, &MainWindow::deleteDataBase);
        connect(page, &database::updata_project, this, &MainWindow::updata_newProject);
        m_databasePage = page;
    }
    m_databasePage->refresh();
    m_databasePage->setFocus();
}

void MainWindow::openDataBase()
{
    createDataBasePage();
}




void MainWindow::slot_modifyBatch(VLT::Interfaces::NodeBatchTreatment* batch)
{
    // The tree's variant of slot_modifyBatchNodeDlg: the batch comes as an argument and is set
    // before the editor opens, and no icon is taken from a sender.
    modifyBatchNodeDlg editor(m_projectTreeModel, m_project, nullptr);
    editor.setCurrentBatchNode(batch);
    runBatchEditor(*this, editor);
}

void MainWindow::slot_applyBatch(VLT::Interfaces::NodeBatchTreatment* batch)
{
    // The same dialog as in slot_applyBatchNodeDlg, opened with the given batch already chosen.
    batchDlg dialog(m_projectTreeModel, m_project, nullptr);
    dialog.setCurrentBatchNode(batch);
    connect(&dialog, &batchDlg::signal_selectedNewNode, this, &MainWindow::updata_newProject);
    Prompt::exec(dialog);
}

void MainWindow::TestBatchTreatment()
{
    NodeMatrix* demo = loadDemoCornM5();
    if (demo == nullptr)
        return;
    std::unique_ptr<NodeBase> copy;
    std::unique_ptr<NodeMatrix> testSet;
    // Filled with 0 up to the row count less one, so three rows give 0, 1, 2. The test set thus
    // holds all rows that the models are trained on.
    QVector<int> everyRow(demo->getRowGUIDs().size());
    std::iota(everyRow.begin(), everyRow.end(), 0);
    const NodeMatrixRowSet testRows(QStringLiteral("Test Set"), demo, everyRow);
    // Both objects are full copies of the data, so they are made under one guard. If it fails, the
    // smart pointers free whatever was finished.
    if (!MemoryGuard::within([&] {
            copy.reset(demo->Clone());
            testSet.reset(testRows.Convert2Matrix(true));
        }))
        return;
    // Checked before the steps are created, so that this return leaves nothing behind. It also
    // makes the static_cast further down valid.
    if (qobject_cast<NodeMatrix*>(copy.get()) == nullptr)
        return;

    NodeBatchTreatment batch(QStringLiteral("Batch Processing"));
    connect(&batch, &NodeBase::reportMsg, this, &MainWindow::onReportMsg);
    const arma::Col<unsigned int> none;
    const arma::Row<double> noWeights;
    auto* selection = new NodeCommandVarSelPLSUVE;
    selection->setParm0(0.99, 50, none, none);
    selection->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 80, 7, 1, none, 100,
                       noWeights, noWeights, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    auto* pls = new NodeCommandModelPLS;
    // The PLS and PCR models get the same settings apart from the algorithm, so a change to one
    // usually belongs in the other as well.
    pls->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 80, 7, 1, none, noWeights,
                 noWeights, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    auto* pcr = new NodeCommandModelPCR;
    pcr->setParm(VLT::PCR1::PCR_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 80, 7, 1, none, noWeights,
                 noWeights, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    // The order of the children is the order of the steps, with the variable selection ahead of
    // the two models. The explicit NodeBase* list is needed because the three pointers have
    // different types.
    for (NodeBase* step : std::initializer_list<NodeBase*>{selection, pls, pcr})
        batch.PushBackChildNode(step);

    // From this release until runTakingOver takes the pointer nothing owns the copy, so no return
    // may be added in between.
    auto* training = static_cast<NodeMatrix*>(copy.release());
    // Only the first response goes into the run. It is read now, because the training matrix is
    // given away by the call below.
    const QStringList yTitles
        = training->getY_Title().isEmpty() ? QStringList() : QStringList{training->getY_Title().first()};

    NodeBase* output = nullptr;
    const int result
        = BatchTreatmentDlg::runTakingOver(&batch, output, training, testSet.release(), nullptr, yTitles, this);
    // Owned at once, so that an output that comes along with a non-zero result is deleted on the
    // return below.
    std::unique_ptr<NodeBase> made(output);
    if (result != 0 || !made)
        return;
    // The run is over by now, so the reset only brackets the renaming and the insertion and does
    // not span the time in which a dialog may show.
    m_projectTreeModel->beginResetModel();
    made->SetName(made->GetName() + QStringLiteral(" (Batch)"));
    m_project->PushBackChildNode(made.release());
    m_projectTreeModel->endResetModel();
    m_projectTreePan->m_treeView->collapse_expand_item();
}


// ---- Pretreatment launchers ----

bool MainWindow::applayPretreat(NodeMatrix* matrix, NodeCommandPretreat* command, QStringList responseTitles)
{
    // A null matrix is what a demo loader returns after telling the user about the failure, so
    // nothing more is said here.
    if (matrix == nullptr || command == nullptr)
        return false;
    std::unique_ptr<NodeBase> clone;
    // Stays -1 when the clone turns out not to be a matrix, which then counts as a failed run.
    int code = -1;
    // The handle is kept because a caller may use the same command again, as
    // test_Pretreat_ReduceAverage does. Without the disconnect after the run, the connection would
    // outlast it.
    const QMetaObject::Connection messages
        = connect(command, &NodeBase::reportMsg, this, &MainWindow::onReportMsg, Qt::UniqueConnection);
    // The copy and its treatment are whole data sets, made here.
    const bool held = MemoryGuard::within([&] {
        // The treatment changes the copy in place, so the given matrix keeps its values and the
        // next run starts from the same data.
        clone.reset(matrix->Clone());
        if (auto* copy = qobject_cast<NodeMatrix*>(clone.get())) {
            // Neither paused nor stopped: a run started here goes to its end.
            const VLT_VeltraneDLL_Control_Data control;
            code = command->Apply2Matrix(copy, responseTitles, false, control);
        }
    });
    disconnect(messages);
    // On failure the clone is freed with its smart pointer, and the project and the tree have not
    // been touched.
    if (!held || code != 0)
        return false;

    // Callers load the demo matrix before this method starts, so a reset done by the loader has
    // ended and the two do not nest.
    m_projectTreeModel->beginResetModel();
    m_project->PushBackChildNode(clone.release());
    m_projectTreeModel->endResetModel();
    m_projectTreePan->m_treeView->collapse_expand_item();
    return true;
}

namespace {

// Runs the command with no parameter set on the corn demo matrix.
template<typename Command>
void applyToCornDemo(MainWindow& window)
{
    // The command needs to live only for this call. When the demo data cannot be loaded,
    // applayPretreat receives null and returns at once.
    Command command(nullptr);
    window.applayPretreat(window.loadDemoCornM5(), &command);
}

} // namespace

void MainWindow::test_Pretreat_Smoothing_MoveAverage()
{
    // The pattern of the slots below: a command without a parent on the stack, its parameters,
    // then the run. Each run treats a new clone of the demo node, so results of earlier clicks do
    // not add up.
    NodeCommandPretreatSmoothingMoveAverage command(nullptr);
    command.setParm(25, 25);
    applayPretreat(loadDemoCornM5(), &command);
}

void MainWindow::test_Pretreat_Smoothing_GaussiaFilter()
{
    NodeCommandPretreatSmoothingGaussiaFilter command(nullptr);
    command.setParm(25, 25, 4.0);
    applayPretreat(loadDemoCornM5(), &command);
}

void MainWindow::test_Pretreat_Smoothing_MedianFilter()
{
    NodeCommandPretreatSmoothingMedianFilter command(nullptr);
    command.setParm(25, 25);
    applayPretreat(loadDemoCornM5(), &command);
}

void MainWindow::test_Pretreat_Smoothing_SG()
{
    NodeCommandPretreatSmoothingSG command(nullptr);
    command.setParm(25, 25, 3);
    applayPretreat(loadDemoCornM5(), &command);
}

void MainWindow::test_Pretreat_Smoothing_PLS()
{
    NodeCommandPretreatSmoothingPLS command(nullptr);
    command.setParm(100.0, 1);
    applayPretreat(loadDemoCornM5(), &command);
}

void MainWindow::test_Pretreat_Normalize_AreaNorm()
{
    applyToCornDemo<NodeCommandPretreatNormalizeAreaNorm>(*this);
}

void MainWindow::test_Pretreat_Normalize_UnitVector()
{
    applyToCornDemo<NodeCommandPretreatNormalizeUnitVector>(*this);
}

void MainWindow::test_Pretreat_Normalize_MeanNorm()
{
    applyToCornDemo<NodeCommandPretreatNormalizeMeanNorm>(*this);
}

void MainWindow::test_Pretreat_Normalize_MaxNorm()
{
    applyToCornDemo<NodeCommandPretreatNormalizeMaxNorm>(*this);
}

void MainWindow::test_Pretreat_Normalize_RangeNorm()
{
    applyToCornDemo<NodeCommandPretreatNormalizeRangeNorm>(*this);
}

void MainWindow::test_Pretreat_Normalize_PeakNorm()
{
    NodeCommandPretreatNormalizePeakNorm command(nullptr);
    command.setParm(100);
    applayPretreat(loadDemoCornM5(), &command);
}

void MainWindow::test_Pretreat_Derivative_Gap()
{
    NodeCommandPretreatDerivativeGap command(nullptr);
    command.setParm(7, 2);
    applayPretreat(loadDemoCornM5(), &command);
}

void MainWindow::test_Pretreat_Derivative_GapSeg()
{
    NodeCommandPretreatDerivativeGapSeg command(nullptr);
    command.setParm(7, 7, 2);
    applayPretreat(loadDemoCornM5(), &command);
}

void MainWindow::test_Pretreat_Derivative_SG()
{
    NodeCommandPretreatDerivativeSG command(nullptr);
    command.setParm(7, 7, 3, 2);
    applayPretreat(loadDemoCornM5(), &command);
}

void MainWindow::test_Pretreat_Derivative_Diff()
{
    NodeCommandPretreatDerivativeDiff command(nullptr);
    command.setParm(1);
    applayPretreat(loadDemoCornM5(), &command);
}

void MainWindow::test_Pretreat_BaseLineRemove_airPLS()
{
    NodeCommandPretreatBaseLineRemoveAirPLS command(nullptr);
    command.setParm(10000000.0, 0.1, 0.1, 2, 0.0, 100);
    applayPretreat(loadDemoCornM5(), &command);
}

void MainWindow::test_Pretreat_SNV()
{
    applyToCornDemo<NodeCommandPretreatSNV>(*this);
}

void MainWindow::test_Pretreat_DeTrending()
{
    NodeCommandPretreatDeTrending command(nullptr);
    command.setParm(1);
    applayPretreat(loadDemoCornM5(), &command);
}

void MainWindow::test_Pretreat_MSC()
{
    NodeCommandPretreatMSC command(nullptr);
    // The method is chosen by its number, so a change to the order of the MSCMethod values would
    // change what runs here.
    command.setParm(VLT::CDataPretreat::MSCMethod(0));
    applayPretreat(loadDemoCornM5(), &command);
}

void MainWindow::test_Pretreat_OSC()
{
    NodeCommandPretreatOSC command(nullptr);
    command.setParm(5);
    NodeMatrix* matrix = loadDemoCornM5();
    QStringList titles;
    // This treatment is given the title of a response, here the first one only. The null test
    // comes first because the matrix is used before applayPretreat gets to check it.
    if (matrix != nullptr && !matrix->getY_Title().isEmpty())
        titles << matrix->getY_Title().first();
    applayPretreat(matrix, &command, titles);
}

void MainWindow::test_Pretreat_ReduceAverage()
{
    NodeCommandPretreatReduceAverage command(nullptr);
    // Four separate results, by variables and by samples with 3 and 4 each. Every run starts from
    // the demo node, so the second does not reduce the output of the first.
    const QPair<NodeCommandPretreatReduceAverage::ReduceRowColType, int> runs[] = {
        {NodeCommandPretreatReduceAverage::ReduceVariable, 3},
        {NodeCommandPretreatReduceAverage::ReduceVariable, 4},
        {NodeCommandPretreatReduceAverage::ReduceSample, 3},
        {NodeCommandPretreatReduceAverage::ReduceSample, 4}};
    // A failing run does not stop the ones after it.
    for (const auto& run : runs) {
        // The one command object is set anew for each run, which replaces the values of the run
        // before.
        command.setParm(run.first, run.second);
        applayPretreat(loadDemoCornM5(), &command);
    }
}

void MainWindow::test_Pretreat_Transpose()
{
    applyToCornDemo<NodeCommandPretreatTranspose>(*this);
}

void MainWindow::test_Pretreat_Noise()
{
    NodeCommandPretreatNoise command(nullptr);
    command.setParm(0.03, 0.003);
    applayPretreat(loadDemoCornM5(), &command);
}

void MainWindow::test_Pretreat_Interpolate()
{
    NodeCommandPretreatInterpolate command(nullptr);
    // "WL" is the axis title that loadDemoCorn gives the node, so renaming the axis there means
    // changing it here too.
    command.setParm(QStringLiteral("WL"), 1100.0, 3.0, 2498.0);
    applayPretreat(loadDemoCornM5(), &command);
}

void MainWindow::test_Pretreat_Center_Scale()
{
    NodeCommandPretreatCenterScale command(nullptr);
    command.setParm(VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_Std);
    applayPretreat(loadDemoCornM5(), &command);
}

void MainWindow::test_Pretreat_Quantile_Norm()
{
    NodeCommandPretreatQuantileNorm command(nullptr);
    // Chosen by number as in the MSC slot, so it depends on the order of the QuantileNormMethod
    // values.
    command.setParm(VLT::CDataPretreat::QuantileNormMethod(1));
    applayPretreat(loadDemoCornM5(), &command);
}

void MainWindow::test_Pretreat_Calculate_Pow()
{
    NodeCommandPretreatCalculatePow command(nullptr);
    command.setParm(3.0);
    applayPretreat(loadDemoCornM5(), &command);
}

void MainWindow::test_Pretreat_Calculate_Log10()
{
    applyToCornDemo<NodeCommandPretreatCalculateLog10>(*this);
}

void MainWindow::test_Pretreat_Calculate_Log2()
{
    applyToCornDemo<NodeCommandPretreatCalculateLog2>(*this);
}

void MainWindow::test_Pretreat_Calculate_Log()
{
    applyToCornDemo<NodeCommandPretreatCalculateLog>(*this);
}

void MainWindow::test_Pretreat_Calculate_Exp()
{
    applyToCornDemo<NodeCommandPretreatCalculateExp>(*this);
}

void MainWindow::test_Pretreat_Calculate_Exp2()
{
    applyToCornDemo<NodeCommandPretreatCalculateExp2>(*this);
}

void MainWindow::test_Pretreat_Calculate_Exp10()
{
    applyToCornDemo<NodeCommandPretreatCalculateExp10>(*this);
}

void MainWindow::test_Pretreat_Calculate_Sqrt()
{
    applyToCornDemo<NodeCommandPretreatCalculateSqrt>(*this);
}

void MainWindow::test_Pretreat_Calculate_Square()
{
    applyToCornDemo<NodeCommandPretreatCalculateSquare>(*this);
}

void MainWindow::test_Pretreat_Calculate_Floor()
{
    applyToCornDemo<NodeCommandPretreatCalculateFloor>(*this);
}

void MainWindow::test_Pretreat_Calculate_Ceil()
{
    applyToCornDemo<NodeCommandPretreatCalculateCeil>(*this);
}

void MainWindow::test_Pretreat_Calculate_Round()
{
    applyToCornDemo<NodeCommandPretreatCalculateRound>(*this);
}

void MainWindow::test_Pretreat_Calculate_Sign()
{
    applyToCornDemo<NodeCommandPretreatCalculateSign>(*this);
}

void MainWindow::test_Pretreat_Calculate_Abs()
{
    applyToCornDemo<NodeCommandPretreatCalculateAbs>(*this);
}

void MainWindow::test_Pretreat_Aliment_COW()
{
    // The quick-apply slot that takes the chromatograms instead of the corn spectra. That data set
    // has no responses, so the response titles are left at their empty default.
    NodeCommandPretreatAlimentCOW command(nullptr);
    command.setParm(0, 10, 1, arma::Col<unsigned int>{0, 1, 0, 0, 0});
    applayPretreat(loadDemoChromatograms(), &command);
}

// Methods without an implementation.

void MainWindow::test_Pretreat_Deresolve()
{
    notYetImplemented();
}

void MainWindow::test_Pretreat_Weights()
{
    notYetImplemented();
}

void MainWindow::test_Pretreat_FillMissingValue()
{
    notYetImplemented();
}

void MainWindow::test_Pretreat_FillZeroValue()
{
    notYetImplemented();
}

void MainWindow::test_Pretreat_ZeroSet()
{
    notYetImplemented();
}

void MainWindow::test_Pretreat_Calculate_Add()
{
    notYetImplemented();
}

void MainWindow::test_Pretreat_Calculate_Sub()
{
    notYetImplemented();
}

void MainWindow::test_Pretreat_Calculate_Devide()
{
    notYetImplemented();
}

void MainWindow::test_Pretreat_Calculate_Multiply()
{
    notYetImplemented();
}

// The model slots from here on end in the same notice as the pretreatments above. They are kept as
// slots of their own, so each can be given its own dialog without touching the others.
void MainWindow::test_Model_MCR()
{
    notYetImplemented();
}

void MainWindow::test_Model_KMedians()
{
    notYetImplemented();
}

void MainWindow::test_Model_ANN()
{
    notYetImplemented();
}

void MainWindow::test_Model_O2PLS()
{
    notYetImplemented();
}

void MainWindow::test_Model_LPLS()
{
    notYetImplemented();
}

void MainWindow::test_Model_O2PLSDA()
{
    notYetImplemented();
}

void MainWindow::test_Model_LDA()
{
    notYetImplemented();
}
