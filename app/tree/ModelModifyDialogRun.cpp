// OK and Apply: the working batch run on the chosen data, and its models added to the project.
#include "tree/ModelModifyDialog.h"

#include "tree/MethodListEditor.h"
#include "tree/ProjectTreeModel.h"

#include "batch/BatchTreatmentDlg.h"
#include "batch/CommonOPAboutBatch.h"
#include "widgets/ButtonWithNotDisappearMenu.h"
#include "widgets/Prompt.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelMLR.h"
#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

using namespace VLT::Interfaces;

// An empty result means that the choice is incomplete and the user has been told; the caller just
// stops.
QStringList ModelModifyDialog::chosenYNames()
{
    QStringList names;
    if (m_yKind == 1) {
        if (!m_yCombo->currentText().isEmpty())
            names << m_yCombo->currentText();
        else
            Prompt::warning(this, tr("Warning!"), tr("Please Select Dependent Variable y First."));
    } else if (m_yKind == 2 || m_yKind == 3) {
        names = m_multiY->getCheckedOrder();
        // Kind 3 needs at least two names, kind 2 only one. With one name checked, kind 3 warns
        // and clears the list, so the caller sees a refusal.
        if (m_yKind == 3 && names.size() < 2) {
            Prompt::warning(this, tr("Warning!"), tr("Please Check Data Length of Dependent Variable y."));
            names.clear();
        } else if (names.isEmpty()) {
            Prompt::warning(this, tr("Warning!"), tr("Please Select Dependent Variable y First."));
        }
    } else {
        // A batch without y gets one null name, which keeps the list from being empty and so from
        // reading as a refusal.
        names << QString();
    }
    return names;
}

// Tests each MLR step against the samples that remain when its largest cross-validation group is
// left out. With 20 rows and a largest group of 4 the limit is 15: 14 columns pass, 15 are
// refused. Batches without such a step pass.
bool ModelModifyDialog::checkMLRSampleCount(NodeMatrix* training)
{
    const int columns = training->getColGUIDs().size();
    const int rows = training->getRowGUIDs().size();
    for (NodeBase* step : m_batch->GetChildren())
        if (auto* mlr = qobject_cast<NodeCommandModelMLR*>(step)) {
            const int largest = int(CommonOPAboutBatch::getLargestCVGroupSize(mlr->getCVIndex()));
            if (columns >= rows - largest - 1) {
                Prompt::warning(this, tr("Warning!"),
                                tr("The Number of Samples must be Larger than the Number of Variables."));
                return false;
            }
        }
    return true;
}

// Commits the listed methods, checks the data in stages, runs the batch and hands its result to
// takeIntoProject. Each failed check returns before the run, with the dialog still open and the
// project unchanged.
void ModelModifyDialog::slotOkBtn()
{
    // sender() is only meaningful while a signal is being delivered; a direct call counts as OK
    // and closes the dialog after success.
    const bool apply = sender() == m_apply;
    if (!CommonOPAboutBatch::checkInterpolationMethods(m_methods->list()))
        return;
    // The checks and the run below read the batch, not the list, so the edits have to be committed
    // first.
    commitSelectedMethodsToBatch();
    auto* batch = qobject_cast<NodeBatchTreatment*>(m_batch);
    if (batch == nullptr || batch->GetChildren().isEmpty())
        return;
    const QStringList yNames = chosenYNames();
    if (yNames.isEmpty())
        return;
    std::unique_ptr<NodeMatrix> training = matrixFromList(m_trainList);
    if (training == nullptr) {
        Prompt::warning(this, tr("Warning!"), tr("The Traning Set cannot be Empty."));
        return;
    }
    const bool forcedFit = CommonOPAboutBatch::checkForceIncludeExclude(training->getColGUIDs().size(), batch);
    // The list shows the steps as the check may have corrected them.
    slot_comBoxBatchNodeChanged(1);
    if (!forcedFit || !sizeFits(training->getRowGUIDs().size(), training->getColGUIDs().size()))
        return;

    const int trainingColumns = training->getColGUIDs().size();
    std::unique_ptr<NodeMatrix> validation;
    std::unique_ptr<NodeMatrix> prediction;
    if (m_validationNeeded) {
        validation = matrixFromList(m_validateList);
        // An empty list gives null and is let through, so the run then gets no validation set;
        // only a set with another column count stops it.
        if (validation != nullptr && validation->getColGUIDs().size() != trainingColumns) {
            Prompt::warning(this, tr("Warning!"), tr("Data Size for Training and Validation not Matched!"));
            return;
        }
    }
    if (m_predictionNeeded) {
        prediction = matrixFromList(m_predictList);
        if (prediction != nullptr && prediction->getColGUIDs().size() != trainingColumns) {
            Prompt::warning(this, tr("Warning!"), tr("Data Size for Training and Prediction not Matched!"));
            return;
        }
    }
    {
        // The range check gets a matrix of its own, freed at the end of this block, while the run
        // receives the one built earlier.
        const std::unique_ptr<NodeMatrix> fresh = matrixFromList(m_trainList);
        const bool inRange = CommonOPAboutBatch::checkParameterRanges(fresh.get(), batch);
        // The list is refilled before the result is tested, so it matches the batch even when the
        // check fails.
        slot_comBoxBatchNodeChanged(1);
        if (!inRange)
            return;
    }
    if (!checkMLRSampleCount(training.get()))
        return;

    // The run takes the matrices over and frees them when it ends.
    NodeBase* output = nullptr;
    bool toldWhy = false;
    // After the release calls the three pointers here are null, so nothing below may use the
    // matrices.
    const int result = BatchTreatmentDlg::runTakingOver(batch, output, training.release(), validation.release(),
                                                        prediction.release(), yNames, this, nullptr, &toldWhy);
    // Ownership is taken before the result code is looked at, so output left by a failed run is
    // freed too.
    std::unique_ptr<NodeBase> made(output);
    if (result != 0) {
        // The run sets toldWhy when it has already explained the failure; the general message
        // would then be a second one.
        if (!toldWhy)
            Prompt::warning(this, tr("Warning!"), tr("Modeling in Failure."));
        return;
    }
    if (made == nullptr)
        return;
    const bool replace = m_replace->isChecked();
    takeIntoProject(made.release());
    m_projectWasChanged = true;
    // Replacing takes the source model out of the project, so the dialog closes even after Apply;
    // otherwise Apply keeps it open for another run.
    if (replace || !apply) {
        close();
        return;
    }
    hideMarkedSubSetsInTree();
    slot_isAbleAddBtn(m_dataTree->currentIndex());
    if (m_methods->count() > 0)
        m_methods->selectRow(m_methods->count() - 1);
    m_methods->updateMoveButtons();
}

// Takes ownership of the result: a single model goes under the root as it is, while a folder of
// models is emptied into the root and then deleted.
void ModelModifyDialog::takeIntoProject(NodeBase* result)
{
    // With a tree model present the node is added through it, so the tree and the project change
    // together.
    auto append = [this](NodeBase* node) {
        if (m_treeModel != nullptr)
            m_treeModel->appendChild(m_root, node);
        else
            m_root->PushBackChildNode(node);
    };
    const bool several = result->GetNodeType() == NodeBase::NT_NodeFoldMultModels;
    // A single model is named while its source is still there, so a replaced
    // source leaves its name to no one; the models of a folder are named as
    // they come out of it.
    if (!several)
        result->SetName(m_root->AssignNewChildName(result->GetName()));
    if (m_replace->isChecked() && m_model != nullptr && m_model->GetParent() != nullptr) {
        // The source may sit in a folder: it leaves its own parent, wherever that is,
        // and takes the sub-sets hung under its raw data with it.
        NodeBase* source = m_model;
        // The members are cleared before the removal, so none of them still points into the branch
        // that is leaving.
        m_model = nullptr;
        m_subSets.fill(nullptr);
        m_subSetFolder = nullptr;
        if (m_treeModel != nullptr)
            m_treeModel->removeChild(source);
        else
            source->GetParent()->RemoveChildNode(source);
    }
    if (!several) {
        append(result);
        emit signal_selectedNewNode(result->GetGUID());
        return;
    }
    const std::unique_ptr<NodeBase> folder(result);
    // Taking child 0 each time keeps the models in order. Each joins the root before the next is
    // named, so the names already given are taken into account.
    while (!folder->GetChildren().isEmpty()) {
        NodeBase* model = folder->takeChildNode(0);
        model->SetName(m_root->AssignNewChildName(model->GetName()));
        append(model);
    }
}
