#pragma once
// The support vector model dialogs: a page of libsvm training parameters on
// the frame and a "Grid" button that searches C and gamma and can copy the
// best pair back. SVC and SVR differ in their SVM types and in P.

#include "ModelBaseDialog.h"

#include <libsvm/svm.h>

class GridSearchBaseDialog;
class HeldValues;
class QDoubleSpinBox;

class SvmModelDialog : public ModelBaseDialog
{
    Q_OBJECT
public:
    // The libsvm record of the page's values, hidden boxes included.
    svm_parameter getSVMParameter() const;

    QWidget* tab_MethodParameters;
    QGridLayout* gridLayout_Method;
    QLabel* label_SvmType;
    QComboBox* comboBox_SvmType;
    QLabel* label_C;
    QDoubleSpinBox* doubleSpinBox_C;
    QLabel* label_Nu;
    QDoubleSpinBox* doubleSpinBox_Nu;
    QLabel* label_P = nullptr;
    QDoubleSpinBox* doubleSpinBox_P = nullptr;
    QLabel* label_KernelFunction;
    QComboBox* comboBox_KernelFunction;
    QLabel* label_Gamma;
    QDoubleSpinBox* doubleSpinBox_Gamma;
    QLabel* label_Degree;
    QSpinBox* spinBox_Degree;
    QPushButton* pushButton_GridSearch;

public slots:
    virtual void doWhenSvmTypeChanged() = 0;
    void doWhenKernelTypeChanged();
    void setParaDefaultValue() override;
    void selfDoWhenMatChanged();
    void on_pushButton_GridSearch_clicked();
    void setValueOfC_Slot(double value);
    void setValueOfGamma_Slot(double value);

protected:
    SvmModelDialog(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent,
                   bool regression);
    // The grid search of this dialog's kind, run modally.
    virtual void runGridSearch() = 0;
    // Runs search modally with its best C and gamma wired to this dialog's boxes.
    void showGridSearch(GridSearchBaseDialog& search);

private:
    void setHeld(QDoubleSpinBox* box, double value);

    bool m_regression;
    int m_kernelRow;
    HeldValues* m_held;
};

class ModelDlg_SVC : public SvmModelDialog
{
    Q_OBJECT
public:
    ModelDlg_SVC(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);
public slots:
    void doWhenSvmTypeChanged() override;

protected:
    void runGridSearch() override;
};

class ModelDlg_SVR : public SvmModelDialog
{
    Q_OBJECT
public:
    ModelDlg_SVR(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);
public slots:
    void doWhenSvmTypeChanged() override;

protected:
    void runGridSearch() override;
};
