#pragma once
// The two batch editors: "Create Batch" writes its list into a new batch of
// the project's batch folder on every commit; "Modify Batch" edits a copy of
// a chosen batch and writes it back, or beside it as a new batch.

#include "dialogs/BatchEditorBase.h"

class QCheckBox;
class QComboBox;

namespace VLT {
namespace Interfaces {
class NodeBatchTreatment;
} // namespace Interfaces
} // namespace VLT

class pProcess : public BatchEditorBase
{
    Q_OBJECT
public:
    pProcess(VLT::Interfaces::NodeProject* project, ProjectTreeModel* projectModel, QWidget* parent = nullptr);

protected:
    bool commitList() override;
};

class modifyBatchNodeDlg : public BatchEditorBase
{
    Q_OBJECT
public:
    modifyBatchNodeDlg(ProjectTreeModel* projectModel, VLT::Interfaces::NodeProject* project,
                       QWidget* parent = nullptr);

    // Chooses the batch with this node's GUID, when the combo box lists it.
    void setCurrentBatchNode(VLT::Interfaces::NodeBase* node);

    QComboBox* m_batchCombo = nullptr;
    QCheckBox* m_asNewBatch = nullptr;

public slots:
    void slot_comBoxBatchNodeChanged(int index);

protected:
    bool commitList() override;
    void afterApply() override;

private:
    VLT::Interfaces::NodeBatchTreatment* chosenBatch() const;
};
