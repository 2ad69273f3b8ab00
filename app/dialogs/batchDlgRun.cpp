// What OK and Apply of the Apply Batch dialog do: the checks in their order,
// the run, and taking the result into the project.

#include "batchDlg.h"

#include "ValidationTabPage.h"
#include "batch/BatchTreatmentDlg.h"
#include "batch/CommonOPAboutBatch.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/ButtonWithNotDisappearMenu.h"
#include "widgets/Prompt.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelMLR.h"
#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModel.h"

#include <QComboBox>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>

using namespace VLT::Interfaces;

namespace {

// A model keeps its own name in its record too.
void rename(NodeBase* node, const QString& name)
{
    node->SetName(name);
    if (auto* model = qobject_cast<NodeModel*>(node))
        model->setNodeNameOfModelNodeBasicInfo(name);
}

} // namespace

// Each failed check returns false before the run starts. The y names are checked before any matrix
// is assembled, so a missing choice costs little.
bool batchDlg::applySelectedBatch()
{
    for (ValidationTabPage* page : m_modelPages)
        if (!page->isSegmentTableComplete()) {
            warn(m_tabWidget->tabText(m_tabWidget->indexOf(page))
                 + tr("Please Complete the Table for Cross-validation First."));
            return false;
        }
    if (m_varSelPage != nullptr && !m_varSelPage->isSegmentTableComplete()) {
        warn(m_tabWidget->tabText(m_tabWidget->indexOf(m_varSelPage))
             + tr("Please Complete the Table for Cross-validation First."));
        return false;
    }

    QStringList yNames;
    if (m_yMode == 1) {
        yNames << m_yCombo->currentText();
        if (yNames.first().isEmpty()) {
            warn(tr("Please Select Dependent Variable y First."));
            return false;
        }
    } else if (m_yMode == 3) {
        // The names keep the order the button recorded. Mode 3 needs at least two of them: a
        // single ticked y is refused here but is enough in mode 2.
        yNames = m_yButton->getCheckedOrder();
        if (yNames.size() < 2) {
            warn(tr("Please Check Data Length of Dependent Variable y."));
            return false;
        }
    } else if (m_yMode == 2) {
        yNames = m_yButton->getCheckedOrder();
        if (yNames.isEmpty()) {
            warn(tr("Please Select Dependent Variable y First."));
            return false;
        }
    } else {
        // Without a y selection the run still gets a list with one entry, not an empty list.
        yNames << QString();
    }

    std::unique_ptr<NodeMatrix> training = listToMatrix(m_trainList);
    if (training == nullptr) {
        warn(tr("The Training Set cannot be Empty."));
        return false;
    }
    auto* batch = qobject_cast<NodeBatchTreatment*>(currentBatch());
    if (batch != nullptr && !CommonOPAboutBatch::checkForceIncludeExclude(training->getColGUIDs().size(), batch))
        return false;
    if (!checkDataSize(m_trainList))
        return false;

    // Each stays null if the batch does not need that set or its list is empty, and the run is
    // then given null. A filled list must match the training data: 10 training columns against 8
    // validation columns is refused.
    std::unique_ptr<NodeMatrix> validation;
    std::unique_ptr<NodeMatrix> prediction;
    if (batch != nullptr) {
        const int trainingVars = variableCount(m_trainList);
        if (m_validationNeeded) {
            validation = listToMatrix(m_validateList);
            if (validation != nullptr && validation->getColGUIDs().size() >= 1
                && trainingVars != variableCount(m_validateList)) {
                warn(tr("Data Size for Training and Validation not Matched!"));
                return false;
            }
        }
        if (m_predictionNeeded) {
            prediction = listToMatrix(m_predictList);
            if (prediction != nullptr && prediction->getColGUIDs().size() >= 1
                && trainingVars != variableCount(m_predictList)) {
                warn(tr("Data Size for Training and Prediction not Matched!"));
                return false;
            }
        }
    }

    // Writes the page settings into the batch's steps. This comes before the range and sample
    // checks below, because those read the steps.
    for (auto page = m_modelPages.cbegin(); page != m_modelPages.cend(); ++page) {
        NodeBase* step = m_project->FindNodeInWholeTree(page.key());
        ValidationTabPage* tab = page.value();
        // The combo's index is cast straight to CV_Type, so the order of its entries must follow
        // that enum.
        CommonOPAboutBatch::resetModelCV(training.get(), step, VLT::CV_Type(tab->comboBox_CVMethod->currentIndex()),
                                         tab->spinBox_Segments->value(), 1, tab->getCVIndex());
    }
    if (m_varSelPage != nullptr)
        if (NodeBase* selection = CommonOPAboutBatch::findCVVariableSelection(batch))
            CommonOPAboutBatch::resetVarSelCV(selection, VLT::CV_Type(m_varSelPage->comboBox_CVMethod->currentIndex()),
                                              m_varSelPage->spinBox_Segments->value(), 1,
                                              m_varSelPage->getCVIndex());

    if (batch == nullptr)
        return false;
    {
        // The check gets its own copy, which is freed at the end of this block, so nothing it does
        // to the data can reach the matrix meant for the run.
        const std::unique_ptr<NodeMatrix> fresh = listToMatrix(m_trainList);
        if (!CommonOPAboutBatch::checkParameterRanges(fresh.get(), batch))
            return false;
    }

    const int columns = training->getColGUIDs().size();
    const int rows = training->getRowGUIDs().size();
    for (NodeBase* step : batch->GetChildren())
        if (auto* mlr = qobject_cast<NodeCommandModelMLR*>(step)) {
            const int largest = int(CommonOPAboutBatch::getLargestCVGroupSize(mlr->getCVIndex()));
            // The samples left without the largest group must exceed the columns by more than one.
            // With 20 rows and a largest group of 4 the limit is 15: 15 columns are refused, 14
            // pass. The sum is done in int, so 3 rows and a group of 4 give -2 and any column
            // count is refused.
            if (columns >= rows - largest - 1) {
                warn(tr("The Number of Samples should be Larger than the Number of Variables."));
                return false;
            }
        }

    // Must be built before training is released below. Data "D" and combo entry "B(M)" give
    // "D_B(M)".
    const QString baseName = training->GetName() + QLatin1Char('_') + m_batchCombo->currentText();
    NodeBase* output = nullptr;
    bool toldWhy = false;
    // release() ends this method's ownership, so the three pointers are null from here on and must
    // not be used again.
    const int result = BatchTreatmentDlg::runTakingOver(batch, output, training.release(), validation.release(),
                                                        prediction.release(), yNames, this, nullptr, &toldWhy);
    // Wrapped before the result is tested, so a node handed back by a failed run is freed on the
    // early return.
    std::unique_ptr<NodeBase> made(output);
    if (result != 0) {
        if (!toldWhy)
            warn(tr("Calculation in Failure."));
        return false;
    }
    if (made)
        takeIntoProject(made.release(), baseName);
    return true;
}

void batchDlg::takeIntoProject(NodeBase* result, const QString& baseName)
{
    rename(result, m_project->AssignNewChildName(baseName, false));
    // The nodes are added, moved and removed between the begin and end calls, so no path may
    // return before endResetModel.
    if (m_treeModel != nullptr)
        m_treeModel->beginResetModel();
    m_project->PushBackChildNode(result);
    // Remembered now because the folder is deleted further down, after which result must not be
    // read.
    const bool multiModels = result->GetNodeType() == NodeBase::NT_NodeFoldMultModels;
    if (multiModels) {
        // Moves the models out of their folder to the project itself. It takes the first child
        // each time, since a moved child leaves the folder's list.
        while (!result->GetChildren().isEmpty()) {
            NodeBase* child = result->GetChildren().first();
            child->SetParent(m_project, true);
            // A child that was not moved would stay first and keep the loop running forever.
            if (child->GetParent() != m_project)
                break;
            // The name is made unique only after the move, when the model is among the project's
            // children.
            if (NodeBase* moved = m_project->FindNodeInWholeTree(child->GetGUID()))
                rename(moved, m_project->AssignNewChildName(moved->GetName(), false));
        }
        delete m_project->takeChildNode(result);
    }
    if (m_treeModel != nullptr)
        m_treeModel->endResetModel();
    // Sent after the reset has ended, so a receiver can find the node in the updated tree. A
    // folder of several models sends nothing, as it no longer exists.
    if (!multiModels)
        emit signal_selectedNewNode(result->GetGUID());
}
