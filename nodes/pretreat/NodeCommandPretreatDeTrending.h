#pragma once
// Removes from every sample its least-squares polynomial trend.

#include "core/VeltraneQTNodes_global.h"
#include "pretreat/NodeCommandPretreat.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandPretreatDeTrending : public NodeCommandPretreat
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatDeTrending(NodeBase* parent = nullptr);
    ~NodeCommandPretreatDeTrending() override;

    // An order below 1 becomes 1.
    bool setParm(int polyOrder);
    int getPolyOrder() const { return m_nPolyOrder; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    ParmFields fields();

    int m_nPolyOrder = 0;
};

} // namespace Interfaces
} // namespace VLT
