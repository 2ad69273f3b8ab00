#pragma once
// Adds Gaussian noise to every element: a part proportional to the element and
// an additive part of fixed standard deviation. Each run draws afresh.

#include "core/VeltraneQTNodes_global.h"
#include "pretreat/NodeCommandPretreat.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandPretreatNoise : public NodeCommandPretreat
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatNoise(NodeBase* parent = nullptr);
    NodeCommandPretreatNoise(double proportional, double std, NodeBase* parent = nullptr);
    ~NodeCommandPretreatNoise() override;

    // The proportional level (a fraction) is kept in 0..1, the deviation at 0 or above.
    bool setParm(double proportional, double std);
    double getProportional() const { return m_fProportional; }
    double getSTD() const { return m_fSTD; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    // Never fails: an empty matrix stays empty and is still renamed.
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    ParmFields fields();

    double m_fProportional = 0.0;
    double m_fSTD = 0.0;
};

} // namespace Interfaces
} // namespace VLT
