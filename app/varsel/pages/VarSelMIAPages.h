#pragma once
// The parameter pages of MIA, the selection that runs a support vector
// machine on many random subsets of variables. The SVM editors shown follow
// the SVM type and the kernel; hidden ones are still written.

#include "varsel/pages/basicParaDlg.h"

#include "commands/SvmParameterRecord.h"

class QComboBox;
class QGridLayout;
class QLabel;

class varSelect_MIA_Page : public basicParaDlg
{
    Q_OBJECT
public:
    QWidget* m_methodWidget = nullptr;
    QSpinBox* m_timesSpin = nullptr;
    QComboBox* m_marginCombo = nullptr;
    QSpinBox* m_varNumEachTimeSpin = nullptr;
    QComboBox* m_cvTypeCombo = nullptr;
    QComboBox* m_cvYOrderCombo = nullptr;
    QComboBox* m_centerCombo = nullptr;
    QComboBox* m_scaleCombo = nullptr;
    QSpinBox* m_foldSpin = nullptr;
    QSpinBox* m_startIndexSpin = nullptr;
    QGroupBox* m_svmGroupBox = nullptr;
    svm_parameter m_svmParam{};
    QComboBox* m_svmTypeCombo = nullptr;
    QComboBox* m_kernelCombo = nullptr;
    QSpinBox* m_degreeSpin = nullptr;
    QDoubleSpinBox* m_gammaSpin = nullptr;
    QDoubleSpinBox* m_cSpin = nullptr;
    QDoubleSpinBox* m_pSpin = nullptr; // regression only
    QDoubleSpinBox* m_nuSpin = nullptr;
    QLabel* m_degreeLabel = nullptr;
    QLabel* m_gammaLabel = nullptr;
    QLabel* m_cLabel = nullptr;
    QLabel* m_pLabel = nullptr; // regression only
    QLabel* m_nuLabel = nullptr;
    QGridLayout* m_svmGrid = nullptr;

    QWidget* createMIAWidgets();
    void setMIAValues(const svm_parameter& svm, int times, int varNumEachTime, int fold, int startIndex, int margin,
                      int cvType, int cvYOrder, int center, int scale);
    svm_parameter buildSvmParameter();
    bool loadNodeValues();
    bool loadDefaultValues();
    void saveDefaultValues();

public slots:
    bool setValueToNode();
    void doWhenSvmTypeChanged();
    void doWhenKernelTypeChanged();

protected:
    varSelect_MIA_Page(QObject* node, bool regression);

private:
    int svmTypeCode(int position) const;

    bool m_regression;
    // What the page does not edit (cache, tolerance, coef0, shrinking,
    // probability, class weights) goes back as it was loaded.
    VLT::Interfaces::SvmParameterRecord m_loadedSvm;
};

class varSelect_MIASVC_ParaDlg : public varSelect_MIA_Page
{
    Q_OBJECT
public:
    explicit varSelect_MIASVC_ParaDlg(QObject* node);
};

class varSelect_MIASVR_ParaDlg : public varSelect_MIA_Page
{
    Q_OBJECT
public:
    explicit varSelect_MIASVR_ParaDlg(QObject* node);
};
