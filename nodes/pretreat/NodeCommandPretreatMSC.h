#pragma once
// Multiplicative scatter correction: fits a reference spectrum on the
// calibration samples and corrects further samples against it.

#include "core/VeltraneQTNodes_global.h"
#include "pretreat/NodeCommandPretreat.h"
#include "pretreat/ScatterCorrection.h"

#include <armadillo>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandPretreatMSC : public NodeCommandPretreat
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatMSC(NodeBase* parent = nullptr);
    ~NodeCommandPretreatMSC() override;

    // The whole model; the description names the method (0, 1 or 2).
    bool setParm(const arma::Mat<double>& meanSpectrum, double meanValue, const arma::Mat<double>& aCoeff,
                 const arma::Mat<double>& bCoeff, VLT::CDataPretreat::MSCMethod method);
    // The method alone; the description stays.
    bool setParm(VLT::CDataPretreat::MSCMethod method);
    const arma::Mat<double>& getmMean() const { return m_mMean; }
    double getdMean() const { return m_dMean; }
    const arma::Mat<double>& getAcoeff() const { return m_mAcoeff; }
    const arma::Mat<double>& getBcoeff() const { return m_mBcoeff; }
    VLT::CDataPretreat::MSCMethod getdMSCMethod() const { return m_method; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    // reuseParameters true corrects against the stored reference spectrum.
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    arma::Mat<double> m_mMean;
    double m_dMean = 0.0;
    arma::Mat<double> m_mAcoeff;
    arma::Mat<double> m_mBcoeff;
    VLT::CDataPretreat::MSCMethod m_method = VLT::CDataPretreat::MSC_Full;
};

} // namespace Interfaces
} // namespace VLT
