#pragma once
// Parameters of one O2-PLS-DA run.

#include "core/CVIndex.h"
#include "pretreat/CenterScale.h"
#include "pls/PLSTypes.h"
#include "commands/ModelCommandParameters.h"
#include "commands/NodeCommand.h"
#include "core/VeltraneQTNodes_global.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandModelO2PLSDA : public NodeCommandModelXY
{
    Q_OBJECT
public:
    explicit NodeCommandModelO2PLSDA(NodeBase* parent = nullptr);
    ~NodeCommandModelO2PLSDA() override;

    // Stores every value (a component count below 1 becomes 2) and rewrites the summary.
    bool setParm(VLT::PLS1::PLS_Algorithm algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder,
                 int nFold, int nMaxPC, int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                 const arma::Row<double>& xWeights,
                 VLT::CDataPretreat::CenterMethod centerMethod,
                 VLT::CDataPretreat::ScaleMethod scaleMethod);

    VLT::PLS1::PLS_Algorithm getAlgorithm() const { return VLT::PLS1::PLS_Algorithm(m_parm.Algorithm); }
    VLT::CV_Type getCVType() const { return VLT::CV_Type(m_parm.CV_Type); }
    VLT::CV_Y_Order getCVYOrder() const { return VLT::CV_Y_Order(m_parm.CV_Y_Order); }
    int getFold() const { return m_parm.nFold; }
    int getMaxPC() const { return m_parm.nMaxPC; }
    int getStartIndex() const { return m_parm.nStartIndex; }
    const arma::Col<unsigned int>& getCVIndex() const { return m_parm.cvIndex; }
    const arma::Row<double>& getXWeights() const { return m_parm.xWeights; }
    VLT::CDataPretreat::CenterMethod getCenterMethod() const
    {
        return VLT::CDataPretreat::CenterMethod(m_parm.CenterMethod);
    }
    VLT::CDataPretreat::ScaleMethod getScaleMethod() const
    {
        return VLT::CDataPretreat::ScaleMethod(m_parm.ScaleMethod);
    }
    const ModelCommandParameters& parameters() const { return m_parm; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void Read3FromXML_Content(QXmlStreamReader&) override {}
    void Read3FromXML_Attributes(QXmlStreamAttributes&) override {}
    void Read3FromXML_Lables(QXmlStreamReader&) override {}

private:
    void applyParameters(const ModelCommandParameters& p);

    ModelCommandParameters m_parm;
};

} // namespace Interfaces
} // namespace VLT
