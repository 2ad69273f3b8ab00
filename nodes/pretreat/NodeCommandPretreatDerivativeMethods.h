/*
 * Four sibling commands each carry a few integer parameters, and each applies one kind of
 * derivative to a matrix through Apply2Matrix. Parameters enter through setParm, which corrects
 * values out of range, so the getters may return something other than what was passed in. The XML
 * methods and the two cloning methods carry the same parameters along with whatever the base class
 * stores.
 */
#pragma once
// Derivatives of every sample along its variables: gap, gap-segment,
// Savitzky-Golay and direct differences.

#include "core/VeltraneQTNodes_global.h"
#include "pretreat/NodeCommandPretreat.h"

namespace VLT {
namespace Interfaces {

// The gap-segment derivative with segments of one point.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatDerivativeGap : public NodeCommandPretreatDerivative
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatDerivativeGap(NodeBase* parent = nullptr);
    ~NodeCommandPretreatDerivativeGap() override;

    // Values below 1 become 1.
    bool setParm(int gap, int order);
    int getGap() const { return m_nGap; }
    int getDerivative() const { return m_nDerivative; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    ParmFields fields();

    // The initial 0 is below the least value setParm stores, so it is only a placeholder until
    // setParm runs.
    int m_nGap = 0;
    int m_nDerivative = 0;
};

// The gap-segment derivative with a free segment length; a segment of 1 is the case
// NodeCommandPretreatDerivativeGap covers.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatDerivativeGapSeg : public NodeCommandPretreatDerivative
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatDerivativeGapSeg(NodeBase* parent = nullptr);
    ~NodeCommandPretreatDerivativeGapSeg() override;

    // Values below 1 become 1.
    bool setParm(int segment, int gap, int order);
    // The segment comes before the gap in setParm; both are int, so a call with the two swapped
    // still compiles.
    int getSeg() const { return m_nSeg; }
    int getGap() const { return m_nGap; }
    int getDerivative() const { return m_nDerivative; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    ParmFields fields();

    int m_nSeg = 0;
    int m_nGap = 0;
    int m_nDerivative = 0;
};

// Savitzky-Golay fits a polynomial to a window around each variable and takes the derivative of
// that polynomial. The left and right sizes are separate, so the window need not be symmetric.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatDerivativeSG : public NodeCommandPretreatDerivative
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatDerivativeSG(NodeBase* parent = nullptr);
    ~NodeCommandPretreatDerivativeSG() override;

    // Windows and degree at least 1, the degree below left + right, the order
    // from 1 to the degree.
    bool setParm(int left, int right, int degree, int order);
    int getWndSize_L() const { return m_nWndSize_L; }
    int getWndSize_R() const { return m_nWndSize_R; }
    int getDegree() const { return m_nDegree; }
    int getDerivative() const { return m_nDerivative; }

    // Takes any node, but the parameters are copied only when the other node is a Savitzky-Golay
    // command too.
    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    // Not const, because readParms fills the members through the list that is returned here.
    ParmFields fields();

    int m_nWndSize_L = 0;
    int m_nWndSize_R = 0;
    // After setParm, 1 <= m_nDerivative <= m_nDegree < m_nWndSize_L + m_nWndSize_R holds.
    int m_nDegree = 0;
    int m_nDerivative = 0;
};

// Differences of neighbouring variables; the shorter result is placed in the
// middle of the matrix's columns and the columns it does not reach become 0.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatDerivativeDiff : public NodeCommandPretreatDerivative
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatDerivativeDiff(NodeBase* parent = nullptr);
    ~NodeCommandPretreatDerivativeDiff() override;

    // An order below 1 becomes 1.
    bool setParm(int order);
    int getOrder() const { return m_nOrder; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    ParmFields fields();

    // Every further order takes differences of the previous ones and loses one more value: 10
    // variables at order 2 leave 8 values, so 2 columns become 0.
    int m_nOrder = 0;
};

} // namespace Interfaces
} // namespace VLT
