#pragma once
// Margin influence analysis: many support-vector sub-models on random subsets
// of the variables give every variable a p-value for its influence on the
// objective; the variables below the threshold are kept, and kept again under
// a new threshold without a new analysis. One class does the work for
// classification and regression; each command hands it its table row.

#include "commands/SvmParameterRecord.h"
#include "core/CVIndex.h"
#include "core/VeltraneQTNodes_global.h"
#include "pretreat/CenterScale.h"
#include "varsel/MIA.h"
#include "varsel/NodeCommandVarSel.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandVarSelMIA : public NodeCommandVarSelXY
{
    Q_OBJECT
public:
    struct Spec
    {
        const char* element;  // the class element in the project file
        bool regression;      // SVR: response weights and the RMSE record
        RunTexts texts;
    };

    ~NodeCommandVarSelMIA() override;

    // Smaller is better on the p-values; false before an analysis.
    bool reSelectVar() override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    // Stores every value as given and rebuilds the two-line summary; the
    // classification form has no response weights.
    bool setParm(const svm_parameter& svm, int varNumEachTime, int runTimes, int marginOrACC, bool mtc,
                 VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int fold, int startIndex,
                 const arma::Col<unsigned int>& cvIndex, const arma::Row<double>& xWeights,
                 const arma::Row<double>& yWeights, VLT::CDataPretreat::CenterMethod centerMethod,
                 VLT::CDataPretreat::ScaleMethod scaleMethod);
    bool setParm(const svm_parameter& svm, int varNumEachTime, int runTimes, int marginOrACC, bool mtc,
                 VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int fold, int startIndex,
                 const arma::Col<unsigned int>& cvIndex, const arma::Row<double>& xWeights,
                 VLT::CDataPretreat::CenterMethod centerMethod, VLT::CDataPretreat::ScaleMethod scaleMethod);

    VLT::CV_Type getCVType() const { return VLT::CV_Type(m_cvType); }
    VLT::CV_Y_Order getCVYOrder() const { return VLT::CV_Y_Order(m_cvYOrder); }
    int getFold() const { return nFold; }
    int getStartIndex() const { return nStartIndex; }
    const arma::Col<unsigned int>& getCVIndex() const { return cvIndex; }
    int getRunTimes() const { return nRunTimes; }
    const svm_parameter& getSVMparameter() const { return m_svm.get(); }
    int getVarNumEachTime() const { return nVarNumEachTime; }
    int getMarginOrACC() const { return nMargin_or_ACC; }
    bool getMTC() const { return bMTC; }
    const arma::Row<double>& getXWeights() const { return xWeights; }
    const arma::Row<double>& getYWeights() const { return yWeights; }
    VLT::CDataPretreat::CenterMethod getCenterMethod() const
    {
        return VLT::CDataPretreat::CenterMethod(CenterMethod);
    }
    VLT::CDataPretreat::ScaleMethod getScaleMethod() const { return VLT::CDataPretreat::ScaleMethod(ScaleMethod); }

protected:
    NodeCommandVarSelMIA(const QString& name, NodeBase* parent, const Spec& spec);
    void copyFrom(const NodeCommandVarSel& src, bool withFrame) override;
    QString classElement() const override;
    void classFields(VarSelFields& fields) override;

    // The parameters and threshold of a default-parameter record.
    template<class Defaults>
    void setDefaults(const Defaults& d, int marginOrObjective)
    {
        svm_parameter svm = d.getSVMParameter();
        setParm(svm, d.getVarNumEachTime(), d.getRunTimes(), marginOrObjective, false, d.getCVTypePara(),
                d.getCVYOrder(), d.getnFold(), d.getStartIndex(), arma::Col<unsigned int>(), arma::Row<double>(),
                arma::Row<double>(), d.getCenterMethodPara(), d.getScaleMethodPara());
        fThreShold = d.getThreShold();
    }

    VLT::CVariableSelection::VarSel_MIA_4_SVC m_svc;
    VLT::CVariableSelection::VarSel_MIA_4_SVR m_svr;

private:
    const Spec& m_spec;
    int m_cvType = VLT::CV_Systematic123123;
    int m_cvYOrder = VLT::CV_Y_Original;
    int nFold = 7;
    int nStartIndex = 1;
    arma::Col<unsigned int> cvIndex;
    int nRunTimes = 5000;
    SvmParameterRecord m_svm;
    int nVarNumEachTime = 50;
    int nMargin_or_ACC = 0;
    bool bMTC = false;
    arma::Row<double> xWeights;
    arma::Row<double> yWeights;
    int CenterMethod = VLT::CDataPretreat::Center_Mean;
    int ScaleMethod = VLT::CDataPretreat::Scale_None;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelMIA4SVC : public NodeCommandVarSelMIA
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelMIA4SVC(NodeBase* parent = nullptr);
    ~NodeCommandVarSelMIA4SVC() override;

    const VLT::CVariableSelection::VarSel_MIA_4_SVC& getMIA() const { return m_svc; }
    void setMIA(const VLT::CVariableSelection::VarSel_MIA_4_SVC& mia) { m_svc = mia; }
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelMIA4SVR : public NodeCommandVarSelMIA
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelMIA4SVR(NodeBase* parent = nullptr);
    ~NodeCommandVarSelMIA4SVR() override;

    const VLT::CVariableSelection::VarSel_MIA_4_SVR& getMIA() const { return m_svr; }
    void setMIA(const VLT::CVariableSelection::VarSel_MIA_4_SVR& mia) { m_svr = mia; }
};

} // namespace Interfaces
} // namespace VLT
