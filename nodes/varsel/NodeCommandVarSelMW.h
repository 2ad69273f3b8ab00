#pragma once
// Moving-window selection: a model of the response on the window of
// consecutive variables centred on each variable; the variables whose window
// errs least (with the largest number of components) below the threshold are
// kept. One class does the work for every model type; each concrete command
// hands it its table row.

#include "core/VeltraneQTNodes_global.h"
#include "pretreat/CenterScale.h"
#include "varsel/NodeCommandVarSel.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandVarSelMW : public NodeCommandVarSelXY
{
    Q_OBJECT
public:
    // The arguments of one routine call; the routine writes the error
    // matrices and the window positions in place.
    struct Call
    {
        const arma::mat& x;
        const arma::mat& y;
        int maxPC;
        int wndSize;
        arma::mat& rmsef;
        arma::mat& error;
        arma::Col<unsigned int>& wp;
        VLT::CDataPretreat::CenterMethod center;
        VLT::CDataPretreat::ScaleMethod scale;
        int algorithm;
        const VLT_VeltraneDLL_Control_Data& control;  // stop and pause between windows
        void* user;                                   // the run's progress, through NodeBase::CallBackFun
    };
    // What differs between the commands of the family.
    struct Spec
    {
        const char* element;  // the class element in the project file
        bool pcr;             // PCR algorithm wording and key
        bool discriminant;    // keeps and selects on ERROR
        bool savesMaxPC;      // "nMaxPC" in the project file
        Responses responses;
        RunTexts texts;
        int (*run)(const Call& call);
    };

    ~NodeCommandVarSelMW() override;

    // Smaller is better on the last column of RMSEF (ERROR for the
    // discriminant commands); false without an error to select on.
    bool reSelectVar() override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                     const VLT_VeltraneDLL_Control_Data& control) override;
    // A negative nMaxPC becomes 5, a negative window 15, an even window the
    // next odd one. Rebuilds the five-line summary.
    virtual bool setParm(int maxPC, int wndSize, int algorithm, VLT::CDataPretreat::CenterMethod centerMethod,
                         VLT::CDataPretreat::ScaleMethod scaleMethod);

    int getMaxPC() const { return nMaxPC; }
    int getWndSize() const { return nWndSize; }
    int getAlgorithm() const { return PLS_Algorithm; }
    VLT::CDataPretreat::CenterMethod getCenterMethod() const
    {
        return VLT::CDataPretreat::CenterMethod(CenterMethod);
    }
    VLT::CDataPretreat::ScaleMethod getScaleMethod() const { return VLT::CDataPretreat::ScaleMethod(ScaleMethod); }
    int getVarTotalNum() const { return VarTotalNum; }
    const arma::Mat<double>& getRMSEF() const { return RMSEF; }
    const arma::Mat<double>& getError() const { return ERROR; }
    const arma::Col<unsigned int>& getWP() const { return WP; }
    void setRMSEF(const arma::Mat<double>& m) { RMSEF = m; }
    void setError(const arma::Mat<double>& m) { ERROR = m; }
    void setWP(const arma::Col<unsigned int>& wp) { WP = wp; }
    void setVarTotalNum(int n) { VarTotalNum = n; }

protected:
    NodeCommandVarSelMW(const QString& name, NodeBase* parent, const Spec& spec);
    void copyFrom(const NodeCommandVarSel& src, bool withFrame) override;
    QString classElement() const override;
    void classFields(VarSelFields& fields) override;

    template<class Defaults>
    void setDefaults(const Defaults& d)
    {
        NodeCommandVarSelMW::setParm(d.getMaxPC(), d.getWndSize(), d.getAlgorithm(), d.getCenterMethod(),
                                     d.getScaleMethod());
    }

private:
    const Spec& m_spec;
    int nMaxPC = 10;
    int nWndSize = 21;
    arma::Mat<double> RMSEF;
    arma::Mat<double> ERROR;
    arma::Col<unsigned int> WP;
    int PLS_Algorithm = 1;
    int CenterMethod = VLT::CDataPretreat::Center_Mean;
    int ScaleMethod = VLT::CDataPretreat::Scale_None;
    int VarTotalNum = 0;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelMWPLS : public NodeCommandVarSelMW
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelMWPLS(NodeBase* parent = nullptr);
    ~NodeCommandVarSelMWPLS() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelMWOPLS : public NodeCommandVarSelMW
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelMWOPLS(NodeBase* parent = nullptr);
    ~NodeCommandVarSelMWOPLS() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelMWPCR : public NodeCommandVarSelMW
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelMWPCR(NodeBase* parent = nullptr);
    ~NodeCommandVarSelMWPCR() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelMWPLS2 : public NodeCommandVarSelMW
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelMWPLS2(NodeBase* parent = nullptr);
    ~NodeCommandVarSelMWPLS2() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelMWPLSDA : public NodeCommandVarSelMW
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelMWPLSDA(NodeBase* parent = nullptr);
    ~NodeCommandVarSelMWPLSDA() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelMWPLS2DA : public NodeCommandVarSelMW
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelMWPLS2DA(NodeBase* parent = nullptr);
    ~NodeCommandVarSelMWPLS2DA() override;
};

} // namespace Interfaces
} // namespace VLT
