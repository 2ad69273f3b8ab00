// Model launchers: the method's dialog, its command node in a transient
// batch, the run in the batch-run dialog and the model into the project.
// Prediction and validation launchers: the dialogs run and add their nodes.

#include "MainWindow.h"
#include "widgets/Prompt.h"

#include "batch/BatchTreatmentDlg.h"
#include "dialogs/ModelCommands.h"
#include "dialogs/ModelTransferDialogs.h"
#include "dialogs/predictBaseDlg.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "batch/NodeBatchTreatment.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModel.h"
#include "project/NodeProject.h"
#include "transfer/TransferCommands.h"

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
    if (matrix == nullptr)
        return nullptr;
    std::unique_ptr<NodeBase> copy(matrix->Clone());
    if (qobject_cast<NodeMatrix*>(copy.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<NodeMatrix>(static_cast<NodeMatrix*>(copy.release()));
}

// A copy of the model to transfer, made as the transfer methods expect it:
// a fresh node of the model's type filled from it, or its own clone.
std::unique_ptr<NodeBase> modelCopy(const NodeModel& model, bool fromFactory)
{
    if (!fromFactory)
        return std::unique_ptr<NodeBase>(model.Clone());
    std::unique_ptr<NodeBase> copy(NodeFactrory::CreateNode(model.GetNodeType()));
    if (copy) {
        copy->CloneFrom(model);
        copy->UpdateNodeGUID2NodePtr();
    }
    return copy;
}

} // namespace

void MainWindow::launchModel(ModelBaseDialog& dialog, const std::function<void(NodeBatchTreatment&)>& addCommand,
                             bool withY)
{
    launchModel(dialog, addCommand, [&dialog, withY] {
        return withY ? QStringList{dialog.getSelectedYTitle()} : QStringList();
    });
}

void MainWindow::launchModel(ModelBaseDialog& dialog, const std::function<void(NodeBatchTreatment&)>& addCommand,
                             const std::function<QStringList()>& titles)
{
    if (m_projectPanClicked) {
        dialog.setCurrentTreeIndex(m_projectTreePan->m_treeView->currentIndex());
        dialog.clickAddButton();
    }
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return;
    std::unique_ptr<NodeMatrix> training = copyOf(dialog.getSelectedTrainingMatrix());
    if (!training)
        return;

    NodeBatchTreatment batch(QStringLiteral("Batch Methods Used"));
    connect(&batch, &NodeBase::reportMsg, this, &MainWindow::onReportMsg);
    addCommand(batch);
    const QStringList yTitles = titles();
    runAndAdd(batch, std::move(training), nullptr, copyOf(dialog.getSelectedValidationMatrix()),
              copyOf(dialog.getSelectedPredictionMatrix()), yTitles);
}

void MainWindow::runAndAdd(NodeBatchTreatment& batch, std::unique_ptr<NodeMatrix> x,
                           std::unique_ptr<NodeMatrix> second, std::unique_ptr<NodeMatrix> validation,
                           std::unique_ptr<NodeMatrix> prediction, const QStringList& yTitles)
{
    NodeBase* output = nullptr;
    const int result = BatchTreatmentDlg::runTakingOver(&batch, output, x.release(), validation.release(),
                                                        prediction.release(), yTitles, this, second.release());
    // Whatever the run made and the project does not take is released here.
    std::unique_ptr<NodeBase> made(output);
    if (result != 0) {
        showCalculationFailed();
        return;
    }
    if (!made)
        return;
    m_projectTreeModel->beginResetModel();
    made->SetName(m_project->AssignNewChildName(made->GetName(), false));
    if (auto* model = qobject_cast<NodeModel*>(made.get()))
        model->setNodeNameOfModelNodeBasicInfo(made->GetName());
    m_project->PushBackChildNode(made.release());
    m_projectTreeModel->endResetModel();
    m_projectTreePan->m_treeView->collapse_expand_item();
}

void MainWindow::test_Model_PLS()
{
    ModelDlg_PLS dialog(m_projectTreeModel, m_project, nullptr);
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

void MainWindow::launchTransfer(ModelTransferBaseDialog& dialog, std::unique_ptr<NodeCommandModelTransfer> command,
                                bool withMaster)
{
    const NodeModel* model = dialog.m_selectedModel;
    if (model == nullptr)
        return;
    const bool update = command->GetNodeType() == NodeBase::NT_NodeCommandModelUpdate_TR;
    std::unique_ptr<NodeBase> copy = modelCopy(*model, !update);
    std::unique_ptr<NodeMatrix> slave = copyOf(dialog.getSelectedSlaveMatrix());
    std::unique_ptr<NodeMatrix> master = withMaster ? copyOf(dialog.getSelectedMasterMatrix()) : nullptr;
    if (!copy || !slave || (withMaster && !master)) {
        showCalculationFailed();
        return;
    }

    NodeBatchTreatment batch(QStringLiteral("Batch Methods Used"));
    connect(&batch, &NodeBase::reportMsg, this, &MainWindow::onReportMsg);
    copy.release()->SetParent(command.get(), true);
    batch.PushBackChildNode(command.release());
    // The slave data are the ones to transform; the master data go with them.
    runAndAdd(batch, std::move(slave), std::move(master), copyOf(dialog.getSelectedValidationMatrix()),
              copyOf(dialog.getSelectedPredictionMatrix()), dialog.getYTitles());
}

void MainWindow::test_ModelTransfer_PDS()
{
    ModelTransfer_PDS_Dialog dialog(m_projectTreeModel, m_project, nullptr);
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return;
    auto command = std::make_unique<NodeCommandModelTransfer_PDS>();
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
    if (Prompt::exec(dialog) == QDialog::Accepted)
        launchTransfer(dialog, std::make_unique<NodeCommandModelTransfer_SB>(), !dialog.m_bSlaveHasY);
}

void MainWindow::test_ModelUpdate_TR()
{
    ModelUpdate_TR_Dialog dialog(m_projectTreeModel, m_project, nullptr);
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return;
    auto command = std::make_unique<NodeCommandModelUpdate_TR>();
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

template<typename Dialog>
void runPredictionDialog(MainWindow& window, QObject* sender)
{
    auto dialog = std::make_unique<Dialog>(window.projectTreeModel(), window.getProject(), &window);
    window.applyActionIconAndTitle(sender, dialog.get(), true);
    dialog->m_msgReceiver = &window;
    QObject::connect(dialog.get(), SIGNAL(singal_updataProject(QString)), &window, SLOT(updata_newProject(QString)));
    Prompt::exec(*dialog);
}

} // namespace

void MainWindow::slot_regressionValidationDlg()
{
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
