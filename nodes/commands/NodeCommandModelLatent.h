#pragma once
// Shared by the latent-variable model commands (PLS, PLS-DA, O-PLS, O-PLS-DA,
// O2-PLS, O2-PLS-DA, PCR): one parameter block, its summary and its XML form.
// Each command adds its name, type code, defaults, typed setter and layout.

#include "commands/ModelCommandParameters.h"
#include "commands/ModelCommandXml.h"
#include "commands/NodeCommand.h"
#include "core/CVIndex.h"
#include "core/VeltraneQTNodes_global.h"
#include "pretreat/CenterScale.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandModelLatent : public NodeCommandModelXY
{
    Q_OBJECT
public:
    ~NodeCommandModelLatent() override;

    VLT::CV_Type getCVType() const { return VLT::CV_Type(m_parm.CV_Type); }
    VLT::CV_Y_Order getCVYOrder() const { return VLT::CV_Y_Order(m_parm.CV_Y_Order); }
    int getFold() const { return m_parm.nFold; }
    int getMaxPC() const { return m_parm.nMaxPC; }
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
    const ModelCommandParameters& parameters() const { return m_parm; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void Read3FromXML_Content(QXmlStreamReader&) override {}
    void Read3FromXML_Attributes(QXmlStreamAttributes&) override {}
    void Read3FromXML_Lables(QXmlStreamReader&) override {}

protected:
    explicit NodeCommandModelLatent(NodeBase* parent);

    // Stores the block (a component count below 1 becomes 2) and rewrites the summary.
    void applyParameters(const ModelCommandParameters& p);

    static ModelCommandParameters parameters(int algorithm, int cvType, int cvYOrder, int nFold, int nMaxPC,
                                             int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                                             const arma::Row<double>& xWeights,
                                             const arma::Row<double>& yWeights, int centerMethod,
                                             int scaleMethod);

    // The starting values of a command from its default record.
    template<typename Record>
    static ModelCommandParameters defaultsFrom(const Record& d)
    {
        return parameters(d.m_Algorithm, d.m_cvType, d.m_cvYOrder, d.m_nFold, d.m_nMaxPC, d.m_nStartIndex, {}, {},
                          {}, d.m_centMethod, d.m_scaleMethod);
    }

    virtual const ModelCommandXml::Layout& xmlLayout() const = 0;
    // The numbered summary text of the current parameters.
    virtual QString summary() const = 0;

    ModelCommandParameters m_parm;
};

} // namespace Interfaces
} // namespace VLT
