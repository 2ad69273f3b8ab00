// Model launchers: the method's dialog, its command node in a transient
// batch, the run in the batch-run dialog and the model into the project.
// Prediction and validation launchers: the dialogs run and add their nodes.

#include "MainWindow.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"

#include "batch/BatchTreatmentDlg.h"
#include "dialogs/ModelCommands.h"
#include "dialogs/ModelTransferDialogs.h"
#include "dialogs/predictBaseDlg.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelPCA.h"
#include "commands/NodeCommandModelSIMCA.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSet.h"
#include "models/NodeModel.h"
#include "models/NodeModelPCA.h"
#include "project/NodeProject.h"
#include "transfer/TransferCommands.h"

#include "core/CVIndex.h"
#include "core/VeltraneDLL.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include <functional>
#include <memory>

using namespace VLT::Interfaces;

namespace {

// A copy of a dialog's matrix for the run, or null.
std::unique_ptr<NodeMatrix> copyOf(NodeMatrix* matrix)
{
    // A role left unselected in the dialog arrives as null and stays null, so validation and
    // prediction data can be absent without special handling.
    if (matrix == nullptr)
        return nullptr;
    // The clone is owned before its type is checked, so one that is not a NodeMatrix is deleted on
    // the early return.
    std::unique_ptr<NodeBase> copy(matrix->Clone());
    if (qobject_cast<NodeMatrix*>(copy.get()) == nullptr)
        return nullptr;
    // The static_cast is valid because the qobject_cast above succeeded on the same pointer;
    // ownership moves over without a second copy.
    return std::unique_ptr<NodeMatrix>(static_cast<NodeMatrix*>(copy.release()));
}

// A copy of the model to transfer, made as the transfer methods expect it:
// a fresh node of the model's type filled from it, or its own clone.
std::unique_ptr<NodeBase> modelCopy(const NodeModel& model, bool fromFactory)
{
    // launchTransfer passes false here just for the update command, which works on a clone; the
    // other transfer commands get the factory-made node.
    if (!fromFactory)
        return std::unique_ptr<NodeBase>(model.Clone());
    // The factory's result is checked before it is filled. A null goes back to launchTransfer,
    // which reports it as a failed calculation.
    std::unique_ptr<NodeBase> copy(NodeFactrory::CreateNode(model.GetNodeType()));
    if (copy) {
        copy->CloneFrom(model);
        copy->UpdateNodeGUID2NodePtr();
    }
    return copy;
}

} // namespace

// Turns the flag into a title callback for the overload below. The callback is needed because the
// Y title is known only once the user has accepted the dialog; without Y the run gets an empty
// list.
void MainWindow::launchModel(ModelBaseDialog& dialog, const std::function<void(NodeBatchTreatment&)>& addCommand,
                             bool withY)
{
    launchModel(dialog, addCommand, [&dialog, withY] {
        return withY ? QStringList{dialog.getSelectedYTitle()} : QStringList();
    });
}

// Runs the dialog, copies the chosen matrices, lets the caller fill a batch through addCommand,
// then passes everything to runAndAdd. Both callbacks are called before this returns, so they may
// capture the caller's dialog by reference.
void MainWindow::launchModel(ModelBaseDialog& dialog, const std::function<void(NodeBatchTreatment&)>& addCommand,
                             const std::function<QStringList()>& titles)
{
    // Offers the project tree's current item to the dialog as if its add button had been pressed.
    // This has to come before exec, which blocks until the dialog closes.
    if (m_projectPanClicked) {
        dialog.setCurrentTreeIndex(m_projectTreePan->m_treeView->currentIndex());
        dialog.clickAddButton();
    }
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return;
    std::unique_ptr<NodeMatrix> training, validation, prediction;
    // Cloning can need much memory, so all copies are made inside the guard, and a false result
    // ends the launch. The optional matrices are cloned only once there is a training matrix to go
    // with them.
    if (!MemoryGuard::within([&] {
            training = copyOf(dialog.getSelectedTrainingMatrix());
            if (training) {
                validation = copyOf(dialog.getSelectedValidationMatrix());
                prediction = copyOf(dialog.getSelectedPredictionMatrix());
            }
        }))
        return;
    if (!training)
        return;

    // The batch lives on the stack and must outlast the run; runAndAdd returns only after the run,
    // so the end of this method is late enough.
    NodeBatchTreatment batch(QStringLiteral("Batch Methods Used"));
    connect(&batch, &NodeBase::reportMsg, this, &MainWindow::onReportMsg);
    addCommand(batch);
    // Read after the dialog has closed with acceptance, so the titles match the final selection.
    const QStringList yTitles = titles();
    // The null is the second matrix, which only the transfer launchers supply as master data.
    runAndAdd(batch, std::move(training), nullptr, std::move(validation), std::move(prediction), yTitles);
}

// Shared last step of the model and transfer launchers. It owns the matrices it is given and
// passes them on with release(), so callers must not touch them afterwards.
void MainWindow::runAndAdd(NodeBatchTreatment& batch, std::unique_ptr<NodeMatrix> x,
                           std::unique_ptr<NodeMatrix> second, std::unique_ptr<NodeMatrix> validation,
                           std::unique_ptr<NodeMatrix> prediction, const QStringList& yTitles)
{
    // Starts as null so that a run which sets no output leaves nothing to delete or add.
    NodeBase* output = nullptr;
    bool toldWhy = false;
    // The argument order differs from this method's own: the second matrix goes near the end,
    // after the titles and the parent window.
    const int result = BatchTreatmentDlg::runTakingOver(&batch, output, x.release(), validation.release(),
                                                        prediction.release(), yTitles, this, second.release(),
                                                        &toldWhy);
    // Whatever the run made and the project does not take is released here.
    std::unique_ptr<NodeBase> made(output);
    // Any non-zero result means no model is added. toldWhy keeps the user from getting a general
    // failure message on top of one the run has already shown.
    if (result != 0) {
        if (!toldWhy)
            showCalculationFailed();
        return;
    }
    addRunResult(std::move(made));
}

// Takes ownership of a finished node and puts it into the project tree. A null node changes
// nothing, so callers can pass on a run's output unchecked.
void MainWindow::addRunResult(std::unique_ptr<NodeBase> made)
{
    if (!made)
        return;
    // The child list changes between beginResetModel and endResetModel, as Qt requires, so that
    // attached views drop their old indexes instead of using stale ones.
    m_projectTreeModel->beginResetModel();
    // The name is settled before the node joins the project's children, so the node itself does
    // not take part in the choice.
    made->SetName(m_project->AssignNewChildName(made->GetName(), false));
    // A model also carries its node name in its basic info. This must follow SetName, or the info
    // would keep the name from before.
    if (auto* model = qobject_cast<NodeModel*>(made.get()))
        model->setNodeNameOfModelNodeBasicInfo(made->GetName());
    m_project->PushBackChildNode(made.release());
    m_projectTreeModel->endResetModel();
    // Follows the end of the reset, because a Qt tree view forgets which items were expanded when
    // its model is reset.
    m_projectTreePan->m_treeView->collapse_expand_item();
}

// Builds a SIMCA model from the demonstration data without a dialog, in two stages: one PCA model
// for each of three row sets, then a SIMCA run over the whole matrix that points at those PCA
// models. The PCA models are added to the project first and so outlive the run that borrows them.
void MainWindow::test_Model_SIMCA()
{
    // The class matrices, from the demonstration matrix's row sets.
    std::vector<std::unique_ptr<NodeMatrix>> classes;
    // All three class matrices are made before the first calculation, so a missing row set stops
    // the method before any model has been added.
    for (const QString& name : {QStringLiteral("Row1"), QStringLiteral("Row2"), QStringLiteral("Row3")}) {
        NodeMatrix* demo = loadDemoCornM5();
        if (demo == nullptr)
            return;
        // A missing folder, a missing row set and a failed conversion all end as a null matrix, so
        // the single check below covers the three cases.
        NodeBase* folder = demo->GetSubNode(NodeBase::NT_NodeFoldRowSets, false);
        auto* rows = qobject_cast<NodeMatrixRowSet*>(
            folder != nullptr ? folder->GetSubNodeByName(NodeBase::NT_NodeMatrixRowSet, name, false) : nullptr);
        std::unique_ptr<NodeMatrix> matrix(rows != nullptr ? rows->Convert2Matrix(true) : nullptr);
        if (!matrix) {
            Prompt::information(nullptr, tr("Information"),
                                tr("The demonstration data have no row set \"%1\" to model as a class.").arg(name));
            return;
        }
        classes.push_back(std::move(matrix));
    }
    // The class limits are built from the class models' residuals, whatever
    // the preference for other models says.
    struct Residuals
    {
        // The member initializer runs before the constructor body, so this holds the earlier
        // setting. If it was false, the flag is true during the runs and false again on leaving,
        // also after an early return or an exception.
        const bool saved = gCalculate_x_residual.load();
        Residuals() { gCalculate_x_residual = true; }
        ~Residuals() { gCalculate_x_residual = saved; }
    } residuals;
    const VLT_VeltraneDLL_Control_Data control;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor on every way out of the try block. Unwinding destroys it before a
        // catch handler runs, so the warnings there appear with the normal cursor.
        struct Cursor { ~Cursor() { QApplication::restoreOverrideCursor(); } } cursor;

        // These four lists run in parallel: entry i of each describes the same class. They must
        // grow together and keep the same length.
        std::vector<void*> subModels;
        std::vector<VLT::SIMCA::SIMCA_SubModelType> types;
        std::vector<std::string> names;
        std::vector<int> components;
        NodeBatchTreatment batch(QStringLiteral("Batch Methods Used"));
        connect(&batch, &NodeBase::reportMsg, this, &MainWindow::onReportMsg);
        // One command serves all classes and gets new parameters before each run, since the folds
        // depend on the row count and the ones vector on the column count of the class matrix.
        auto* command = new NodeCommandModelPCA(&batch);
        for (std::unique_ptr<NodeMatrix>& matrix : classes) {
            arma::Col<unsigned int> folds;
            // The method, 7 and 1 used here are repeated in setParm below; change them in both
            // places, or the command would describe other folds than the ones it is given.
            VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 7, 1, int(matrix->getMat()->n_rows), folds);
            command->setParm(arma::Row<double>(matrix->getMat()->n_cols, arma::fill::ones), folds, 7,
                             VLT::CV_Systematic123123, 7, 1, VLT::PCA::PCA_NIPALS, VLT::CDataPretreat::Center_Mean,
                             VLT::CDataPretreat::ScaleMethod(-1));
            NodeBase* output = nullptr;
            // The matrix is released to the run, so its sizes have to be read before this call;
            // afterwards the entry in classes is null.
            const int result = batch.Apply2Matrix(output, matrix.release(), true, nullptr, nullptr, nullptr, nullptr,
                                                  QStringList(), control);
            std::unique_ptr<NodeBase> made(output);
            // Models of earlier classes are already in the project and stay there: if the second
            // class fails, the first class's model remains.
            if (result != 0) {
                showCalculationFailed();
                return;
            }
            // The raw pointer is taken before made is moved away. It stays usable because the
            // project then owns the same node.
            auto* pca = qobject_cast<NodeModelPCA*>(made.get());
            addRunResult(std::move(made));
            if (pca == nullptr)
                continue;
            // The SIMCA routine only reads the class models.
            subModels.push_back(const_cast<VLT::PCA::PCA_Model*>(pca->getPCAModel()));
            types.push_back(VLT::SIMCA::SubModel_PCA);
            // Read after addRunResult, so SIMCA gets the name the model bears in the project and
            // not the one the run gave it.
            names.push_back(pca->GetName().toStdString());
            components.push_back(2);
        }

        NodeMatrix* demo = loadDemoCornM5();
        // The SIMCA run takes its matrix over as well, so it gets a clone and the demonstration
        // matrix stays in place.
        std::unique_ptr<NodeBase> copy(demo != nullptr ? demo->Clone() : nullptr);
        if (qobject_cast<NodeMatrix*>(copy.get()) == nullptr)
            return;
        NodeBatchTreatment simcaBatch(QStringLiteral("Batch Methods Used"));
        connect(&simcaBatch, &NodeBase::reportMsg, this, &MainWindow::onReportMsg);
        auto* simca = new NodeCommandModelSIMCA(&simcaBatch);
        simca->setParm(subModels, types, names, components);
        NodeBase* output = nullptr;
        const int result = simcaBatch.Apply2Matrix(output, static_cast<NodeMatrix*>(copy.release()), true, nullptr,
                                                   nullptr, nullptr, nullptr, QStringList(), control);
        std::unique_ptr<NodeBase> made(output);
        if (result != 0) {
            showCalculationFailed();
            return;
        }
        // The class models are borrowed for this run only: the commands the
        // model keeps (its own and its batch's) hold no addresses, as ones
        // read from a file, so no later run can reach a class model deleted
        // meanwhile.
        const std::function<void(NodeBase*)> forget = [&](NodeBase* node) {
            if (auto* kept = qobject_cast<NodeCommandModelSIMCA*>(node))
                kept->setParm(std::vector<void*>(subModels.size(), nullptr), types, names, components);
            for (NodeBase* child : node->GetChildren())
                forget(child);
        };
        // The walk dereferences its node, so a run without output must skip it. It has to happen
        // before the move below, which empties made.
        if (made != nullptr)
            forget(made.get());
        addRunResult(std::move(made));
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler must stand first, or the general
        // one would take it.
        Prompt::warning(nullptr, tr("Warning!"), tr("Out of Memory!"));
    } catch (const std::exception& e) {
        // Both placeholders are filled by one arg call, so a percent sign in the exception text is
        // not mistaken for another placeholder.
        Prompt::warning(nullptr, tr("Warning!"),
                        tr("Calculate failed!")
                            + QStringLiteral("\n\nexception in %1():  %2")
                                  .arg(QStringLiteral("MainWindow::test_Model_SIMCA"), QString::fromLocal8Bit(e.what())));
    } catch (...) {
        Prompt::warning(nullptr, tr("Warning!"), tr("Calculate failed!"));
    }
}

void MainWindow::test_Model_PLS()
{
    ModelDlg_PLS dialog(m_projectTreeModel, m_project, nullptr);
    // The lambda keeps the dialog's concrete type, which launchModel sees only as ModelBaseDialog,
    // so addModelCommand is resolved for this dialog. The other model launchers rely on the same
    // pattern.
    launchModel(dialog, [&dialog](NodeBatchTreatment& batch) { addModelCommand(dialog, batch); });
}

void MainWindow::test_Model_PLSDA()
{
    ModelDlg_PLSDA dialog(m_projectTreeModel, m_project, nullptr);
    launchModel(dialog, [&dialog](NodeBatchTreatment& batch) { addModelCommand(dialog, batch); });
}

void MainWindow::test_Model_PLS2()
{
    ModelDlg_PLS2 dialog(m_projectTreeModel, m_project, nullptr);
    // Passes its own title callback because several Y columns can be selected here; the flag
    // overload delivers one title at most.
    launchModel(dialog, [&dialog](NodeBatchTreatment& batch) { addModelCommand(dialog, batch); },
                [&dialog] { return dialog.getSelectedYTitles(); });
}

void MainWindow::test_Model_PLS2DA()
{
    ModelDlg_PLS2DA dialog(m_projectTreeModel, m_project, nullptr);
    launchModel(dialog, [&dialog](NodeBatchTreatment& batch) { addModelCommand(dialog, batch); });
}

void MainWindow::test_Model_PCR()
{
    ModelDlg_PCR dialog(m_projectTreeModel, m_project, nullptr);
    launchModel(dialog, [&dialog](NodeBatchTreatment& batch) { addModelCommand(dialog, batch); });
}

void MainWindow::test_Model_OPLS()
{
    ModelDlg_OPLS dialog(m_projectTreeModel, m_project, nullptr);
    launchModel(dialog, [&dialog](NodeBatchTreatment& batch) { addModelCommand(dialog, batch); });
}

void MainWindow::test_Model_OPLSDA()
{
    ModelDlg_OPLSDA dialog(m_projectTreeModel, m_project, nullptr);
    launchModel(dialog, [&dialog](NodeBatchTreatment& batch) { addModelCommand(dialog, batch); });
}

void MainWindow::test_Model_PCAMD()
{
    ModelDlg_PCAMD dialog(m_projectTreeModel, m_project, nullptr);
    launchModel(dialog, [&dialog](NodeBatchTreatment& batch) { addModelCommand(dialog, batch); });
}

void MainWindow::test_Model_PCA()
{
    ModelDlg_PCA dialog(m_projectTreeModel, m_project, nullptr);
    // The false gives the run an empty title list, as no Y column is involved; HCA and KMeans do
    // the same.
    launchModel(dialog, [&dialog](NodeBatchTreatment& batch) { addModelCommand(dialog, batch); }, false);
}

void MainWindow::test_Model_HCA()
{
    ModelDlg_HCA dialog(m_projectTreeModel, m_project, nullptr);
    launchModel(dialog, [&dialog](NodeBatchTreatment& batch) { addModelCommand(dialog, batch); }, false);
}

void MainWindow::test_Model_KMeans()
{
    ModelDlg_KMeans dialog(m_projectTreeModel, m_project, nullptr);
    launchModel(dialog, [&dialog](NodeBatchTreatment& batch) { addModelCommand(dialog, batch); }, false);
}

void MainWindow::test_Model_KNN()
{
    ModelDlg_KNN dialog(m_projectTreeModel, m_project, nullptr);
    launchModel(dialog, [&dialog](NodeBatchTreatment& batch) { addModelCommand(dialog, batch); });
}

void MainWindow::test_Model_MLR()
{
    ModelDlg_MLR dialog(m_projectTreeModel, m_project, nullptr);
    launchModel(dialog, [&dialog](NodeBatchTreatment& batch) { addModelCommand(dialog, batch); },
                [&dialog] { return dialog.getSelectedYTitles(); });
}

void MainWindow::test_Model_SVC()
{
    ModelDlg_SVC dialog(m_projectTreeModel, m_project, nullptr);
    launchModel(dialog, [&dialog](NodeBatchTreatment& batch) { addModelCommand(dialog, batch); });
}

void MainWindow::test_Model_SVR()
{
    ModelDlg_SVR dialog(m_projectTreeModel, m_project, nullptr);
    launchModel(dialog, [&dialog](NodeBatchTreatment& batch) { addModelCommand(dialog, batch); });
}

// Expects a dialog that was already accepted and a command whose parameters are set. It copies the
// model and matrices, hangs the model copy under the command and the command under a batch, and
// leaves the rest to runAndAdd.
void MainWindow::launchTransfer(ModelTransferBaseDialog& dialog, std::unique_ptr<NodeCommandModelTransfer> command,
                                bool withMaster)
{
    const NodeModel* model = dialog.m_selectedModel;
    if (model == nullptr)
        return;
    // Read while command still owns its node; further down it is released into the batch.
    const bool update = command->GetNodeType() == NodeBase::NT_NodeCommandModelUpdate_TR;
    std::unique_ptr<NodeBase> copy;
    std::unique_ptr<NodeMatrix> slave, master, validation, prediction;
    // The model copy and all matrix copies are made under one guard, so if it reports false the
    // copies already made are freed together.
    if (!MemoryGuard::within([&] {
            copy = modelCopy(*model, !update);
            slave = copyOf(dialog.getSelectedSlaveMatrix());
            master = withMaster ? copyOf(dialog.getSelectedMasterMatrix()) : nullptr;
            validation = copyOf(dialog.getSelectedValidationMatrix());
            prediction = copyOf(dialog.getSelectedPredictionMatrix());
        }))
        return;
    // Validation and prediction data may be missing, but the model and slave copies may not.
    // Master data count only when asked for: with withMaster false, a null master passes.
    if (!copy || !slave || (withMaster && !master)) {
        showCalculationFailed();
        return;
    }

    NodeBatchTreatment batch(QStringLiteral("Batch Methods Used"));
    connect(&batch, &NodeBase::reportMsg, this, &MainWindow::onReportMsg);
    // The model copy is attached while command still owns the command node; the next line hands
    // that node, with the copy beneath it, to the batch.
    copy.release()->SetParent(command.get(), true);
    batch.PushBackChildNode(command.release());
    // The slave data are the ones to transform; the master data go with them.
    runAndAdd(batch, std::move(slave), std::move(master), std::move(validation), std::move(prediction),
              dialog.getYTitles());
}

void MainWindow::test_ModelTransfer_PDS()
{
    ModelTransfer_PDS_Dialog dialog(m_projectTreeModel, m_project, nullptr);
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return;
    auto command = std::make_unique<NodeCommandModelTransfer_PDS>();
    // A false result means the values were not accepted; the command is then freed by its
    // unique_ptr and no run starts.
    if (!command->setParm(dialog.spinBox_WindowSize->value(), dialog.spinBox_LVs->value(),
                          dialog.doubleSpinBox_Tolerance->value(), dialog.checkBox_BackgroundCorrection->isChecked())) {
        showCalculationFailed();
        return;
    }
    launchTransfer(dialog, std::move(command), true);
}

void MainWindow::test_ModelTransfer_CCA()
{
    ModelTransfer_CCA_Dialog dialog(m_projectTreeModel, m_project, nullptr);
    if (Prompt::exec(dialog) == QDialog::Accepted)
        launchTransfer(dialog, std::make_unique<NodeCommandModelTransfer_CCA>(), true);
}

void MainWindow::test_ModelTransfer_SB()
{
    ModelTransfer_SB_Dialog dialog(m_projectTreeModel, m_project, nullptr);
    // Master data are required only when the slave data have no Y. The flag is read after the
    // dialog was accepted, so it reflects the final choice.
    if (Prompt::exec(dialog) == QDialog::Accepted)
        launchTransfer(dialog, std::make_unique<NodeCommandModelTransfer_SB>(), !dialog.m_bSlaveHasY);
}

void MainWindow::test_ModelUpdate_TR()
{
    ModelUpdate_TR_Dialog dialog(m_projectTreeModel, m_project, nullptr);
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return;
    auto command = std::make_unique<NodeCommandModelUpdate_TR>();
    // The settings are checked before any data are copied, so a refusal costs nothing but the
    // message.
    if (!command->setParm(dialog.spinBox_TaoInterval->value(), dialog.spinBox_LamdaInterval->value(),
                          dialog.spinBox_Begin->value(), dialog.spinBox_End->value())) {
        showCalculationFailed();
        return;
    }
    launchTransfer(dialog, std::move(command), true);
}

// The method has no computation: the dialog opens and nothing is built.
void MainWindow::test_ModelTransfer_Chen()
{
    ModelTransfer_PDS_Dialog dialog(m_projectTreeModel, m_project, nullptr);
    Prompt::exec(dialog);
}

namespace {

// Shared body of the five slots below, which differ only in dialog type. The sender comes in as an
// argument because QObject::sender() is protected and meaningful only inside the slot.
template<typename Dialog>
void runPredictionDialog(MainWindow& window, QObject* sender)
{
    // The dialog has both a Qt parent and a unique_ptr. That does not delete it twice: it is
    // destroyed when this function ends and then removes itself from the window's children.
    auto dialog = std::make_unique<Dialog>(window.projectTreeModel(), window.getProject(), &window);
    window.applyActionIconAndTitle(sender, dialog.get(), true);
    dialog->m_msgReceiver = &window;
    // The string form of connect is matched at run time, so the spelling must agree exactly with
    // the declarations; a mismatch still compiles but leaves the project without updates from the
    // dialog.
    QObject::connect(dialog.get(), SIGNAL(singal_updataProject(QString)), &window, SLOT(updata_newProject(QString)));
    Prompt::exec(*dialog);
}

} // namespace

void MainWindow::slot_regressionValidationDlg()
{
    // When the slot is called directly and not through a signal, sender() is null, and that null
    // is what gets passed on.
    runPredictionDialog<regressionValidationDlg>(*this, sender());
}

void MainWindow::slot_classifiationValidationDlg()
{
    runPredictionDialog<classifiationValidationDlg>(*this, sender());
}

void MainWindow::slot_classificationPredictionDlg()
{
    runPredictionDialog<classificationPredictionDlg>(*this, sender());
}

void MainWindow::slot_regressionPredictionDlg()
{
    runPredictionDialog<regressionredicationDlg>(*this, sender());
}

void MainWindow::slot_exploringlyPredictionDlg()
{
    runPredictionDialog<exploringlyPredictionDlg>(*this, sender());
}
