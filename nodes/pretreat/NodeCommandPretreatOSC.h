#pragma once
// Orthogonal signal correction: removes from the spectra components orthogonal
// to chosen responses, fitted on the calibration samples.

#include "core/VeltraneQTNodes_global.h"
#include "pretreat/NodeCommandPretreat.h"

#include <armadillo>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandPretreatOSC : public NodeCommandPretreat
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatOSC(NodeBase* parent = nullptr);
    ~NodeCommandPretreatOSC() override;

    // A count below 1 becomes 1.
    bool setParm(int components);
    bool setParm(int components, const arma::Mat<double>& W, const arma::Mat<double>& P,
                 const arma::Mat<double>& T);
    int getComp() const { return m_nComp; }
    const arma::Mat<double>& getmW() const { return m_mW; }
    const arma::Mat<double>& getmP() const { return m_mP; }
    const arma::Mat<double>& getmT() const { return m_mT; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    // The fit uses the Y columns titled as in responseTitles, in that order;
    // reuseParameters true applies the stored weights and loadings.
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    int m_nComp = 1;
    arma::Mat<double> m_mW;
    arma::Mat<double> m_mP;
    arma::Mat<double> m_mT;
    // Only kept with the project file.
    int m_nOSCMethod = 0;
};

} // namespace Interfaces
} // namespace VLT
