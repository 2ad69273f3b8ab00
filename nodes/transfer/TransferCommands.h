#pragma once
// The commands of a model transfer or update batch. Only PDS and TR carry
// parameters; CCA, SB and Chen are told apart by their node type alone. The
// parameter text of PDS and TR is the node's description.

#include "core/VeltraneQTNodes_global.h"
#include "transfer/NodeModelTransfer.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandModelTransfer_PDS : public NodeCommandModelTransfer
{
    Q_OBJECT
public:
    explicit NodeCommandModelTransfer_PDS(NodeBase* parent = nullptr);
    ~NodeCommandModelTransfer_PDS() override;

    // False, changing nothing, for a window or maximum below 1 or a tolerance
    // outside (0, 1).
    bool setParm(int nWind, int nMaxpc, double dTol, bool bAbc);
    int getWind() const { return m_nWind; }
    int getMaxPC() const { return m_nMaxpc; }
    double getTol() const { return m_dTol; }
    bool getABC() const { return m_bAbc; }

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

private:
    int m_nWind = 0;
    int m_nMaxpc = 1;
    double m_dTol = 0.001;
    bool m_bAbc = true;
};

class VELTRANEQTNODES_EXPORT NodeCommandModelTransfer_CCA : public NodeCommandModelTransfer
{
    Q_OBJECT
public:
    explicit NodeCommandModelTransfer_CCA(NodeBase* parent = nullptr);
    ~NodeCommandModelTransfer_CCA() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandModelTransfer_SB : public NodeCommandModelTransfer
{
    Q_OBJECT
public:
    explicit NodeCommandModelTransfer_SB(NodeBase* parent = nullptr);
    ~NodeCommandModelTransfer_SB() override;
};

// Keeps the model command's name.
class VELTRANEQTNODES_EXPORT NodeCommandModelTransfer_Chen : public NodeCommandModelTransfer
{
    Q_OBJECT
public:
    explicit NodeCommandModelTransfer_Chen(NodeBase* parent = nullptr);
    ~NodeCommandModelTransfer_Chen() override;
};

// No computation reads the four values.
class VELTRANEQTNODES_EXPORT NodeCommandModelUpdate_TR : public NodeCommandModelTransfer
{
    Q_OBJECT
public:
    explicit NodeCommandModelUpdate_TR(NodeBase* parent = nullptr);
    ~NodeCommandModelUpdate_TR() override;

    // False, changing nothing, for an interval below 1; begin and end are free.
    bool setParm(int nTaoInterval, int nLamdaInterval, int nBegin, int nEnd);
    int getTaoInterval() const { return m_nTaoInterval; }
    int getLamdaInterval() const { return m_nLamdaInterval; }
    int getBegin() const { return m_nBegin; }
    int getEnd() const { return m_nEnd; }

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

private:
    int m_nTaoInterval = 0;
    int m_nLamdaInterval = 0;
    int m_nBegin = 0;
    int m_nEnd = 0;
};

} // namespace Interfaces
} // namespace VLT
