#pragma once
// Uninformative variable elimination: the variables of X, with random noise
// columns appended, are rated by the reliability of their regression
// coefficients over the cross-validation models; those more reliable than
// the threshold are kept, the noise columns never. The base does the work
// for every model type; each concrete command hands it its table row.

#include "core/CVIndex.h"
#include "core/VeltraneQTNodes_global.h"
#include "pcr/PCRRecords.h"
#include "pls/PLSUVERecords.h"
#include "pls2/PLS2UVERecords.h"
#include "pretreat/CenterScale.h"
#include "varsel/NodeCommandVarSel.h"
#include "varsel/VarSelCVParameters.h"
#include "varsel/VarSelNoiseRecord.h"

#include <memory>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandVarSelUVE : public NodeCommandVarSelXY, public VarSelCVParameters
{
    Q_OBJECT
public:
    // The arguments of one algorithm call.
    struct Call
    {
        const arma::mat& x;
        const arma::mat& y;
        int noise;
        double threshold;
        const arma::rowvec& xWeights;
        const arma::rowvec& yWeights;
        int maxPC;
        VLT::CV_Type cvType;
        VLT::CV_Y_Order cvYOrder;
        int fold;
        int start;
        const arma::Col<unsigned int>& cvIndex;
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
        bool allMembers;      // the record's per-model-size members are saved
        Responses responses;
        RunTexts texts;
        std::unique_ptr<VarSelNoiseRecord> (*makeRecord)();
        int (*run)(const Call& call);
    };

    // The family's base: named "UVE" whatever name it is given; computes nothing.
    NodeCommandVarSelUVE(const QString& name, NodeBase* parent);
    ~NodeCommandVarSelUVE() override;

    bool reSelectVar() override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    // Components below 1 are stored as 2, noise counts below 2 as 1; the
    // other values as given. Rebuilds the seven-line summary.
    bool setParm(int algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int fold, int maxPC,
                 int startIndex, const arma::Col<unsigned int>& cvIndex, int noiseVarNum,
                 const arma::Row<double>& xWeights, const arma::Row<double>& yWeights,
                 VLT::CDataPretreat::CenterMethod centerMethod, VLT::CDataPretreat::ScaleMethod scaleMethod);

    int getNoisVarNum() const { return nNoisVarNum; }

protected:
    NodeCommandVarSelUVE(NodeBase* parent, const Spec& spec);
    void copyFrom(const NodeCommandVarSel& src, bool withFrame) override;
    QString classElement() const override;
    void classFields(VarSelFields& fields) override;

    // The parameters of a default-parameter record.
    template<class Defaults>
    void setDefaults(const Defaults& d)
    {
        setParm(d.getAlgorithm(), d.getCVType(), d.getCVYOrder(), d.getFold(), d.getMaxPC(), d.getStartIndex(),
                arma::Col<unsigned int>(), d.getNoisVarNum(), arma::Row<double>(), arma::Row<double>(),
                d.getCenterMethod(), d.getScaleMethod());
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
    int nNoisVarNum = 100;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelPLSUVE : public NodeCommandVarSelUVE
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelPLSUVE(NodeBase* parent = nullptr);
    ~NodeCommandVarSelPLSUVE() override;

    const VLT::PLS1::PLS1_UVE& getUVE() const { return record<VLT::PLS1::PLS1_UVE>(); }
    void setUVE(const VLT::PLS1::PLS1_UVE& uve) { record<VLT::PLS1::PLS1_UVE>() = uve; }
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelPLSDAUVE : public NodeCommandVarSelUVE
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelPLSDAUVE(NodeBase* parent = nullptr);
    ~NodeCommandVarSelPLSDAUVE() override;

    const VLT::PLS1::PLS1_LDA_UVE& getUVE() const { return record<VLT::PLS1::PLS1_LDA_UVE>(); }
    void setUVE(const VLT::PLS1::PLS1_LDA_UVE& uve) { record<VLT::PLS1::PLS1_LDA_UVE>() = uve; }
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelPCRUVE : public NodeCommandVarSelUVE
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelPCRUVE(NodeBase* parent = nullptr);
    ~NodeCommandVarSelPCRUVE() override;

    const VLT::PCR1::PCR1_UVE& getUVE() const { return record<VLT::PCR1::PCR1_UVE>(); }
    void setUVE(const VLT::PCR1::PCR1_UVE& uve) { record<VLT::PCR1::PCR1_UVE>() = uve; }
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelOPLSUVE : public NodeCommandVarSelUVE
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelOPLSUVE(NodeBase* parent = nullptr);
    ~NodeCommandVarSelOPLSUVE() override;

    const VLT::PLS1::OPLS1_UVE& getUVE() const { return record<VLT::PLS1::OPLS1_UVE>(); }
    void setUVE(const VLT::PLS1::OPLS1_UVE& uve) { record<VLT::PLS1::OPLS1_UVE>() = uve; }
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelOPLSDAUVE : public NodeCommandVarSelUVE
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelOPLSDAUVE(NodeBase* parent = nullptr);
    ~NodeCommandVarSelOPLSDAUVE() override;

    const VLT::PLS1::OPLS1_LDA_UVE& getUVE() const { return record<VLT::PLS1::OPLS1_LDA_UVE>(); }
    void setUVE(const VLT::PLS1::OPLS1_LDA_UVE& uve) { record<VLT::PLS1::OPLS1_LDA_UVE>() = uve; }
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelPLS2UVE : public NodeCommandVarSelUVE
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelPLS2UVE(NodeBase* parent = nullptr);
    ~NodeCommandVarSelPLS2UVE() override;

    const VLT::PLS2::PLS2_UVE& getUVE() const { return record<VLT::PLS2::PLS2_UVE>(); }
    void setUVE(const VLT::PLS2::PLS2_UVE& uve) { record<VLT::PLS2::PLS2_UVE>() = uve; }
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelPLS2DAUVE : public NodeCommandVarSelUVE
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelPLS2DAUVE(NodeBase* parent = nullptr);
    ~NodeCommandVarSelPLS2DAUVE() override;

    const VLT::PLS2::PLS2_LDA_UVE& getUVE() const { return record<VLT::PLS2::PLS2_LDA_UVE>(); }
    void setUVE(const VLT::PLS2::PLS2_LDA_UVE& uve) { record<VLT::PLS2::PLS2_LDA_UVE>() = uve; }
};

} // namespace Interfaces
} // namespace VLT
