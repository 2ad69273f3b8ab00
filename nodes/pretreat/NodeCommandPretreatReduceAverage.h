#pragma once
// Shrinks a matrix by averaging consecutive groups of samples or of variables;
// each group keeps the names and GUID of its middle item.

#include "core/VeltraneQTNodes_global.h"
#include "pretreat/NodeCommandPretreat.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandPretreatReduceAverage : public NodeCommandPretreat
{
    Q_OBJECT
public:
    enum ReduceRowColType { ReduceVariable = 0, ReduceSample = 1 };

    explicit NodeCommandPretreatReduceAverage(NodeBase* parent = nullptr);
    ~NodeCommandPretreatReduceAverage() override;

    // A group size below 2 becomes 2; the direction is stored unchecked (any
    // value but 0 averages samples).
    bool setParm(ReduceRowColType direction, int factor);
    ReduceRowColType getReduceRowColType() const { return ReduceRowColType(m_reduceRowColType); }
    int getReduceFactor() const { return m_nReduceFactor; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    ParmFields fields();

    int m_nReduceFactor = 2;
    int m_reduceRowColType = ReduceVariable;
};

} // namespace Interfaces
} // namespace VLT
