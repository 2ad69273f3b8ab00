#pragma once
// Parameters of one multiple linear regression with cross-validation.

#include "commands/NodeCommand.h"
#include "core/CVIndex.h"
#include "core/VeltraneQTNodes_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandModelMLR : public NodeCommandModelXY
{
    Q_OBJECT
public:
    struct Parameters
    {
        bool Intercept = false;
        int CV_Type = 3;
        int CV_Y_Order = 10;
        int nFold = 10;
        int nStartIndex = 1;
        arma::Col<unsigned int> cvIndex;
        arma::Row<double> xWeights;
        arma::Row<double> yWeights;
        int CenterMethod = -1;
        int ScaleMethod = -1;

        bool operator==(const Parameters& o) const;
    };

    explicit NodeCommandModelMLR(NodeBase* parent = nullptr);
    ~NodeCommandModelMLR() override;

    // A new command with every parameter of the default MLR command; null when
    // there is no such default.
    static NodeCommandModelMLR* createDefaultNode(NodeBase* parent);

    // Stores every value as given and rewrites the summary.
    bool setParm(bool intercept, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int nFold, int nStartIndex,
                 const arma::Col<unsigned int>& cvIndex, const arma::Row<double>& xWeights,
                 const arma::Row<double>& yWeights, VLT::CDataPretreat::CenterMethod centerMethod,
                 VLT::CDataPretreat::ScaleMethod scaleMethod);

    bool getIntercept() const { return m_parm.Intercept; }
    VLT::CV_Type getCVType() const { return VLT::CV_Type(m_parm.CV_Type); }
    VLT::CV_Y_Order getCVYOrder() const { return VLT::CV_Y_Order(m_parm.CV_Y_Order); }
    int getFold() const { return m_parm.nFold; }
    int getStartIndex() const { return m_parm.nStartIndex; }
    const arma::Col<unsigned int>& getCVIndex() const { return m_parm.cvIndex; }
    const arma::Row<double>& getXWeights() const { return m_parm.xWeights; }
    const arma::Row<double>& getYWeights() const { return m_parm.yWeights; }
    VLT::CDataPretreat::CenterMethod getCenterMethod() const
    {
        return VLT::CDataPretreat::CenterMethod(m_parm.CenterMethod);
    }
    VLT::CDataPretreat::ScaleMethod getScaleMethod() const
    {
        return VLT::CDataPretreat::ScaleMethod(m_parm.ScaleMethod);
    }
    const Parameters& parameters() const { return m_parm; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void Read3FromXML_Content(QXmlStreamReader& reader) override;
    void Read3FromXML_Attributes(QXmlStreamAttributes& attributes) override;
    void Read3FromXML_Lables(QXmlStreamReader& reader) override;

private:
    void applyParameters(const Parameters& p);

    Parameters m_parm;
};

} // namespace Interfaces
} // namespace VLT
