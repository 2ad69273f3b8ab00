#pragma once
// Monte-Carlo uninformative variable elimination: the variables of X, with
// random noise columns appended, are rated by the stability of their
// regression coefficients over models on random subsets of the samples;
// those more stable than the threshold are kept, the noise columns never.
// The base does the work for every model type; each concrete command hands
// it its table row.

#include "core/VeltraneQTNodes_global.h"
#include "pcr/PCRRecords.h"
#include "pls/PLSUVERecords.h"
#include "varsel/NodeCommandVarSel.h"
#include "varsel/VarSelCVParameters.h"
#include "varsel/VarSelNoiseRecord.h"

#include <memory>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandVarSelMCUVE : public NodeCommandVarSelXY, public VarSelModelParameters
{
    Q_OBJECT
public:
    // The arguments of one algorithm call.
    struct Call
    {
        const arma::mat& x;
        const arma::mat& y;
        int noise;
        int maxPC;
        int times;
        double ratio;
        const arma::rowvec& xWeights;
        const arma::rowvec& yWeights;
        VLT::CDataPretreat::CenterMethod center;
        VLT::CDataPretreat::ScaleMethod scale;
        int algorithm;
        const VLT_VeltraneDLL_Control_Data& control;
        void* user;
        VarSelNoiseRecord& record;

        template<class R>
        R& out() const
        {
            return static_cast<VarSelNoiseRecordOf<R>&>(record).value;
        }
    };
    // What differs between the commands of the family.
    struct Spec
    {
        const char* element;  // the class element in the project file
        const char* prefix;   // of the record's keys
        bool pcr;             // PCR algorithm wording and key
        RunTexts texts;
        std::unique_ptr<VarSelNoiseRecord> (*makeRecord)();
        int (*run)(const Call& call);
    };

    // The family's base: named "MC-UVE" whatever name it is given; computes nothing.
    NodeCommandVarSelMCUVE(const QString& name, NodeBase* parent);
    ~NodeCommandVarSelMCUVE() override;

    bool reSelectVar() override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    // Components below 1 are stored as 2, runs below 2 as 100; the other
    // values as given. Rebuilds the four-line summary.
    bool setParm(int algorithm, int maxPC, int times, double ratio, int noiseVarNum,
                 const arma::Row<double>& xWeights, const arma::Row<double>& yWeights,
                 VLT::CDataPretreat::CenterMethod centerMethod, VLT::CDataPretreat::ScaleMethod scaleMethod);

    int getTimes() const { return nTimes; }
    double getRatio() const { return fRatio; }
    int getNoisVarNum() const { return nNoisVarNum; }

protected:
    NodeCommandVarSelMCUVE(NodeBase* parent, const Spec& spec);
    void copyFrom(const NodeCommandVarSel& src, bool withFrame) override;
    QString classElement() const override;
    void classFields(VarSelFields& fields) override;

    // The parameters of a default-parameter record.
    template<class Defaults>
    void setDefaults(const Defaults& d)
    {
        setParm(d.getAlgorithm(), d.getMaxPC(), d.getTimes(), d.getRatio(), d.getNoisVarNum(), arma::Row<double>(),
                arma::Row<double>(), d.getCenterMethod(), d.getScaleMethod());
    }
    // The record of the class, for its typed getUVE and setUVE.
    template<class R>
    R& record() const
    {
        return static_cast<VarSelNoiseRecordOf<R>&>(*m_record).value;
    }

private:
    const Spec* m_spec = nullptr;
    std::unique_ptr<VarSelNoiseRecord> m_record;
    int nTimes = 1000;
    double fRatio = 0.6;
    int nNoisVarNum = 100;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelPLSMCUVE : public NodeCommandVarSelMCUVE
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelPLSMCUVE(NodeBase* parent = nullptr);
    ~NodeCommandVarSelPLSMCUVE() override;

    const VLT::PLS1::PLS1_MCUVE& getUVE() const { return record<VLT::PLS1::PLS1_MCUVE>(); }
    void setUVE(const VLT::PLS1::PLS1_MCUVE& uve) { record<VLT::PLS1::PLS1_MCUVE>() = uve; }
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelPLSDAMCUVE : public NodeCommandVarSelMCUVE
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelPLSDAMCUVE(NodeBase* parent = nullptr);
    ~NodeCommandVarSelPLSDAMCUVE() override;

    const VLT::PLS1::PLS1_LDA_MCUVE& getUVE() const { return record<VLT::PLS1::PLS1_LDA_MCUVE>(); }
    void setUVE(const VLT::PLS1::PLS1_LDA_MCUVE& uve) { record<VLT::PLS1::PLS1_LDA_MCUVE>() = uve; }
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelPCRMCUVE : public NodeCommandVarSelMCUVE
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelPCRMCUVE(NodeBase* parent = nullptr);
    ~NodeCommandVarSelPCRMCUVE() override;

    const VLT::PCR1::PCR1_MCUVE& getUVE() const { return record<VLT::PCR1::PCR1_MCUVE>(); }
    void setUVE(const VLT::PCR1::PCR1_MCUVE& uve) { record<VLT::PCR1::PCR1_MCUVE>() = uve; }
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelOPLSMCUVE : public NodeCommandVarSelMCUVE
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelOPLSMCUVE(NodeBase* parent = nullptr);
    ~NodeCommandVarSelOPLSMCUVE() override;

    const VLT::PLS1::OPLS1_MCUVE& getUVE() const { return record<VLT::PLS1::OPLS1_MCUVE>(); }
    void setUVE(const VLT::PLS1::OPLS1_MCUVE& uve) { record<VLT::PLS1::OPLS1_MCUVE>() = uve; }
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelOPLSDAMCUVE : public NodeCommandVarSelMCUVE
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelOPLSDAMCUVE(NodeBase* parent = nullptr);
    ~NodeCommandVarSelOPLSDAMCUVE() override;

    const VLT::PLS1::OPLS1_LDA_MCUVE& getUVE() const { return record<VLT::PLS1::OPLS1_LDA_MCUVE>(); }
    void setUVE(const VLT::PLS1::OPLS1_LDA_MCUVE& uve) { record<VLT::PLS1::OPLS1_LDA_MCUVE>() = uve; }
};

} // namespace Interfaces
} // namespace VLT
