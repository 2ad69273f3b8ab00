// Model launchers: the method's dialog, its command node in a transient
// batch, the run in the batch-run dialog and the model into the project.
// Prediction and validation launchers: the dialogs run and add their nodes.

#include "MainWindow.h"
#include "widgets/Prompt.h"

#include "batch/BatchTreatmentDlg.h"
#include "dialogs/ModelCommands.h"
#include "dialogs/predictBaseDlg.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "batch/NodeBatchTreatment.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModel.h"
#include "project/NodeProject.h"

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
    std::unique_ptr<NodeMatrix> validation = copyOf(dialog.getSelectedValidationMatrix());
    std::unique_ptr<NodeMatrix> prediction = copyOf(dialog.getSelectedPredictionMatrix());

    NodeBase* output = nullptr;
    const int result = BatchTreatmentDlg::runTakingOver(&batch, output, training.release(), validation.release(),
                                                        prediction.release(), yTitles, this);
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
