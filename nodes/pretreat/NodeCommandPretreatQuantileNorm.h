#pragma once
// Quantile normalisation: every sample's k-th smallest value becomes the mean
// or median of the k-th smallest values of all samples.

#include "core/VeltraneQTNodes_global.h"
#include "pretreat/NodeCommandPretreat.h"
#include "pretreat/Normalization.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandPretreatQuantileNorm : public NodeCommandPretreat
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatQuantileNorm(NodeBase* parent = nullptr);
    ~NodeCommandPretreatQuantileNorm() override;

    // Stores the method as given; only 1 (mean) and 2 (median) rewrite the
    // summary, any other value leaves it as it was.
    bool setParm(VLT::CDataPretreat::QuantileNormMethod method);
    VLT::CDataPretreat::QuantileNormMethod getMethod() const
    {
        return VLT::CDataPretreat::QuantileNormMethod(m_nMethod);
    }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    ParmFields fields();

    int m_nMethod = 0;
};

} // namespace Interfaces
} // namespace VLT
