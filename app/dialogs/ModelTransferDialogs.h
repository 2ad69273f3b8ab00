#pragma once
// The transfer and update methods on the common frame: each adds its
// parameter widgets below the y row and its own checks of OK. The main
// window reads the widgets after OK.

#include "dialogs/ModelTransferBaseDialog.h"

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

// Piecewise direct standardisation.
class ModelTransfer_PDS_Dialog : public ModelTransferBaseDialog
{
    Q_OBJECT
public:
    ModelTransfer_PDS_Dialog(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root,
                             QWidget* parent = nullptr);

    QSpinBox* spinBox_LVs;
    QSpinBox* spinBox_WindowSize;
    QDoubleSpinBox* doubleSpinBox_Tolerance;
    QCheckBox* checkBox_BackgroundCorrection;

public slots:
    void setParaDefaultValue() override {}
    void frameLayout();
    // At most one component fewer than the master data have samples.
    void updateRangeOfMaxPC();

protected:
    bool checkDataValidity(bool warnAll) override;
};

class ModelTransfer_CCA_Dialog : public ModelTransferBaseDialog
{
    Q_OBJECT
public:
    ModelTransfer_CCA_Dialog(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root,
                             QWidget* parent = nullptr);

public slots:
    void setParaDefaultValue() override {}

protected:
    bool checkDataValidity(bool warnAll) override;
};

// Slope/bias correction: with reference y on the slave data no master data
// are needed.
class ModelTransfer_SB_Dialog : public ModelTransferBaseDialog
{
    Q_OBJECT
public:
    ModelTransfer_SB_Dialog(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root,
                            QWidget* parent = nullptr);

    bool m_bSlaveHasY = true;
    QCheckBox* checkBox_SlaveY;

public slots:
    void setParaDefaultValue() override {}
    void checkBox_SlaveY_StateChanged(int state);

protected:
    bool checkDataValidity(bool warnAll) override;
};

class ModelUpdate_TR_Dialog : public ModelTransferBaseDialog
{
    Q_OBJECT
public:
    ModelUpdate_TR_Dialog(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root,
                          QWidget* parent = nullptr);

    QSpinBox* spinBox_TaoInterval;
    QSpinBox* spinBox_LamdaInterval;
    QSpinBox* spinBox_Begin;
    QSpinBox* spinBox_End;

public slots:
    void setParaDefaultValue() override {}

protected:
    // The run takes a copy of the master data, so they must be chosen, though
    // they need not match the slave data.
    bool checkDataValidity(bool warnAll) override;
};
