#pragma once
// The settings of one selection method beyond those every selection dialog
// shares, as the first row of the dialog's parameter grid. The dialog reads
// the public editors; setParaDefaultValue loads the stored defaults.

#include <QWidget>

#include <libsvm/svm.h>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QSpinBox;

// CARS: running times, random sampling and its ratio.
class varSelect_CarsPLS_PropertyWidget : public QWidget
{
    Q_OBJECT
public:
    explicit varSelect_CarsPLS_PropertyWidget(QWidget* parent = nullptr);
    void setParaDefaultValue();

    QSpinBox* m_runTimesSpin;
    QDoubleSpinBox* m_ratioSpin;
    QCheckBox* m_randSamplingCheck;

public slots:
    void doWhenRandSamplingStateChanged(int state);
};

// MC-UVE of one model kind: noise count, running times, sampling ratio.
class varSelect_MCUVE_PropertyWidget : public QWidget
{
    Q_OBJECT
public:
    enum Model { PLS, PLSDA, OPLS, OPLSDA, PCR };
    varSelect_MCUVE_PropertyWidget(Model model, QWidget* parent = nullptr);
    void setParaDefaultValue();

    QSpinBox* m_noiseSpin;
    QSpinBox* m_runTimesSpin;
    QDoubleSpinBox* m_ratioSpin;

private:
    Model m_model;
};

// UVE of one model kind: the noise count.
class varSelect_UVE_PropertyWidget : public QWidget
{
    Q_OBJECT
public:
    enum Model { PLS, PLSDA, OPLS, OPLSDA, PCR };
    varSelect_UVE_PropertyWidget(Model model, QWidget* parent = nullptr);
    void setParaDefaultValue();

    QSpinBox* m_noiseSpin;

private:
    Model m_model;
};

// Moving window: an odd window size; its range is the dialog's.
class varSelect_MWPLS_PropertyWidget : public QWidget
{
    Q_OBJECT
public:
    explicit varSelect_MWPLS_PropertyWidget(QWidget* parent = nullptr);
    void setParaDefaultValue();

    QSpinBox* m_windowSpin;

public slots:
    void validateEvenOrOddQuality();
};

// Random frog with PLS or PLS-DA.
class varSelect_RandomFrog_PropertyWidget : public QWidget
{
    Q_OBJECT
public:
    varSelect_RandomFrog_PropertyWidget(bool discriminant, QWidget* parent = nullptr);
    void setParaDefaultValue();

    QSpinBox* m_runTimesSpin;
    QComboBox* m_evaluationCombo;
    QSpinBox* m_initVarSpin;

private:
    bool m_discriminant;
};

// MIA with a classifying or a regression SVM: the SVM's training record, with
// the rows that its type and kernel use, and the sampling of variables.
class varSelect_MIA_PropertyWidget : public QWidget
{
    Q_OBJECT
public:
    varSelect_MIA_PropertyWidget(bool regression, QWidget* parent = nullptr);
    void setParaDefaultValue();
    // The record as the editors give it; hidden editors still count.
    svm_parameter getSvmPara();
    bool isRegression() const { return m_regression; }
    QGridLayout* grid() const { return m_grid; }

    svm_parameter m_svmPara{};
    QComboBox* m_svmTypeCombo;
    QComboBox* m_kernelCombo;
    QSpinBox* m_degreeSpin;
    QDoubleSpinBox* m_gammaSpin;
    QDoubleSpinBox* m_cSpin;
    QDoubleSpinBox* m_pSpin = nullptr; // regression only
    QDoubleSpinBox* m_nuSpin;
    QSpinBox* m_runTimesSpin;
    QComboBox* m_criterionCombo;
    QSpinBox* m_varNumSpin;
    QLabel* m_svmTypeLabel;
    QLabel* m_kernelLabel;
    QLabel* m_degreeLabel;
    QLabel* m_gammaLabel;
    QLabel* m_cLabel;
    QLabel* m_pLabel = nullptr;
    QLabel* m_nuLabel;
    QLabel* m_runTimesLabel;
    QLabel* m_varNumLabel;
    QLabel* m_criterionLabel;

public slots:
    void doWhenSvmTypeChanged();
    void doWhenKernelTypeChanged();

private:
    void place(QWidget* label, QWidget* editor, int row, int column);

    bool m_regression;
    QGridLayout* m_grid;
};

using varSelect_MIASVC_PropertyWidget = varSelect_MIA_PropertyWidget;
using varSelect_MIASVR_PropertyWidget = varSelect_MIA_PropertyWidget;
