/*
 * Declares two panels that share one life cycle: the constructor creates the editors, loads the
 * node, registers the editors and lays them out. After that, a change in an editor runs
 * slot_ValueChanged, which rewrites the node's parameters. The editor pointers are the shared
 * state between these steps, and they are null until createWidget has run.
 */
#pragma once
// Parameter panels of the SVM classification and regression commands. The
// libsvm record written back is the node's own with the shown fields replaced.

#include "panels/ModelPropertyDlgBase.h"

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

class ModelSVCPropertyDlg : public ModelPropertyDlgBase
{
    Q_OBJECT
public:
    ModelSVCPropertyDlg(QObject* node, QWidget* parent = nullptr);

    // The editors are created as children of the panel, so Qt deletes them with it.
    QComboBox* m_svmType = nullptr;
    QComboBox* m_kernel = nullptr;
    QComboBox* m_cvMethod = nullptr;
    QComboBox* m_centring = nullptr;
    QComboBox* m_scaling = nullptr;
    QSpinBox* m_folds = nullptr;

    // Called again after construction, this would change connected editors one by one, and each
    // change would write to the node.
    void loadFromNode();
    void registerEditors();

public slots:
    void slot_ValueChanged() override;
    void createWidget();
};

class ModelSVRPropertyDlg : public ModelPropertyDlgBase
{
    Q_OBJECT
public:
    ModelSVRPropertyDlg(QObject* node, QWidget* parent = nullptr);

    QComboBox* m_cvMethod = nullptr;
    QComboBox* m_yOrder = nullptr;
    QSpinBox* m_folds = nullptr;
    QSpinBox* m_start = nullptr;
    QComboBox* m_centring = nullptr;
    QComboBox* m_scaling = nullptr;
    QComboBox* m_svmType = nullptr;
    QComboBox* m_kernel = nullptr;
    QDoubleSpinBox* m_p = nullptr;
    QDoubleSpinBox* m_nu = nullptr;
    QDoubleSpinBox* m_gamma = nullptr;
    QSpinBox* m_degree = nullptr;
    QSpinBox* m_c = nullptr;

    void loadFromNode();
    void registerEditors();

public slots:
    void slot_ValueChanged() override;
    // Run once by the constructor; another call would point the members at new editors that are
    // neither laid out nor connected.
    void createWidget();
};
