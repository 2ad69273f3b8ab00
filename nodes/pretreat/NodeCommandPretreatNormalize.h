/*
 * Declares a family of nodes that share one route: Apply2Matrix of a concrete node picks a method
 * and its texts and calls normalize of the common base, which runs the calculation through
 * runFrame. The peak node differs: it has a column index to hold, copy and save, and it calls
 * runFrame itself. The other variants add no state, so they leave the clone and XML methods to the
 * base classes.
 */
#pragma once
// Normalisation of every sample by one factor of its own: area, unit vector,
// mean, maximum, range or the value at a peak column.

#include "core/VeltraneQTNodes_global.h"
#include "pretreat/NodeCommandPretreat.h"

namespace VLT {
namespace Interfaces {

// Common base of the variants, and a registered node type itself. It declares no Apply2Matrix, so
// a plain instance uses the one inherited from NodeCommandPretreat.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatNormalize : public NodeCommandPretreat
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatNormalize(NodeBase* parent = nullptr);
    ~NodeCommandPretreatNormalize() override;

protected:
    // Runs the frame with Normalize of the given method; the history line is
    // the phrase alone unless withSummary.
    int normalize(NodeMatrix* matrix, const RunTexts& texts, int method, int peakIndex,
                  const VLT_VeltraneDLL_Control_Data& control);
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatNormalizeAreaNorm : public NodeCommandPretreatNormalize
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatNormalizeAreaNorm(NodeBase* parent = nullptr);
    ~NodeCommandPretreatNormalizeAreaNorm() override;
    // The response titles and the reuse flag are ignored: the factor comes from the sample itself,
    // so there is no fitted state to store or reuse.
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatNormalizeUnitVector : public NodeCommandPretreatNormalize
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatNormalizeUnitVector(NodeBase* parent = nullptr);
    ~NodeCommandPretreatNormalizeUnitVector() override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatNormalizeMeanNorm : public NodeCommandPretreatNormalize
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatNormalizeMeanNorm(NodeBase* parent = nullptr);
    ~NodeCommandPretreatNormalizeMeanNorm() override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatNormalizeMaxNorm : public NodeCommandPretreatNormalize
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatNormalizeMaxNorm(NodeBase* parent = nullptr);
    ~NodeCommandPretreatNormalizeMaxNorm() override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatNormalizeRangeNorm : public NodeCommandPretreatNormalize
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatNormalizeRangeNorm(NodeBase* parent = nullptr);
    ~NodeCommandPretreatNormalizeRangeNorm() override;
    // Passes 0 as the peak index, which has a meaning just for the peak method.
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

// Divides every sample by its value at one column (zero-based index).
class VELTRANEQTNODES_EXPORT NodeCommandPretreatNormalizePeakNorm : public NodeCommandPretreatNormalize
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatNormalizePeakNorm(NodeBase* parent = nullptr);
    ~NodeCommandPretreatNormalizePeakNorm() override;

    // A negative index becomes 0.
    bool setParm(int peakIndex);
    int getPeakIndex() const { return m_nPeakIndex; }

    // Takes the index over when the other node is a peak node too; from another type just the base
    // part is copied.
    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    // For a sample 2, 4, 8 and index 1 the divisor is 4, giving 0.5, 1, 2.
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    // One list of names and values, used by the read method and both save methods so that they
    // agree.
    ParmFields fields();

    // Starts at the first column; setParm is what keeps it from going negative.
    int m_nPeakIndex = 0;
};

} // namespace Interfaces
} // namespace VLT
