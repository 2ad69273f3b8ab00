#pragma once
// Alignment of the samples along their variables: correlation optimised
// warping onto one of the matrix's own samples, and the manual entry (done by
// hand elsewhere; the command itself computes nothing).

#include "core/VeltraneQTNodes_global.h"
#include "pretreat/NodeCommandPretreat.h"

#include <armadillo>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandPretreatAlimentCOW : public NodeCommandPretreatAliment
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatAlimentCOW(NodeBase* parent = nullptr);
    ~NodeCommandPretreatAlimentCOW() override;

    // Stored unchecked. standardIndex is the zero-based reference sample.
    bool setParm(int standardIndex, int segment, int slack, arma::Col<unsigned int> options);
    int getStandardIndex() const { return m_nStandardIndex; }
    int getSeg() const { return m_nSeg; }
    int getSlack() const { return m_nSlack; }
    arma::Col<unsigned int> getOptions() const { return m_vOptions; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    // A refused warping returns the algorithm's code.
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    // Plain correlation, free segment lengths, no band.
    static arma::Col<unsigned int> defaultOptions();

private:
    int m_nStandardIndex = 0;
    int m_nSeg = 0;
    int m_nSlack = 0;
    arma::Col<unsigned int> m_vOptions;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatAlimentManual : public NodeCommandPretreatAliment
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatAlimentManual(NodeBase* parent = nullptr);
    ~NodeCommandPretreatAlimentManual() override;
};

} // namespace Interfaces
} // namespace VLT
