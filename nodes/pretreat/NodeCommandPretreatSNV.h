#pragma once
// Standard normal variate of every sample; keeps the sample means and standard
// deviations of its last run.

#include "core/VeltraneQTNodes_global.h"
#include "pretreat/NodeCommandPretreat.h"

#include <armadillo>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandPretreatSNV : public NodeCommandPretreat
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatSNV(NodeBase* parent = nullptr);
    ~NodeCommandPretreatSNV() override;

    // False, changing nothing, when the two differ in shape.
    bool setParm(const arma::Mat<double>& mean, const arma::Mat<double>& std);
    const arma::Mat<double>& getMean() const { return m_mean; }
    const arma::Mat<double>& getSTD() const { return m_std; }

    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

private:
    void copyStatisticsFrom(const NodeCommandPretreatSNV& other);

    arma::Mat<double> m_mean;
    arma::Mat<double> m_std;
};

} // namespace Interfaces
} // namespace VLT
