#pragma once
// Linear resampling of every sample onto an evenly spaced new axis; the old
// axis is the fixed row with the given title.

#include "core/VeltraneQTNodes_global.h"
#include "pretreat/NodeCommandPretreat.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandPretreatInterpolate : public NodeCommandPretreat
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatInterpolate(NodeBase* parent = nullptr);
    ~NodeCommandPretreatInterpolate() override;

    // A step not above 0 becomes 1, an end not above the start becomes start + 1;
    // the end is then the last whole step from the start that does not pass it.
    bool setParm(const QString& oldName, double start, double step, double end);
    QString getxOldName() const { return m_xOldName; }
    double getxNewStart() const { return m_xNewStart; }
    double getxNewInterp() const { return m_xNewInterp; }
    double getxNewEnd() const { return m_xNewEnd; }
    int getxNewPointNum() const { return m_xNewPointNum; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    // Rebuilds the matrix: new variables with fresh GUIDs, the new axis as the
    // only fixed row; the samples, their names and responses stay.
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    QString m_xOldName;
    double m_xNewStart = 0.0;
    double m_xNewInterp = 0.0;
    double m_xNewEnd = 0.0;
    int m_xNewPointNum = 0;
};

} // namespace Interfaces
} // namespace VLT
