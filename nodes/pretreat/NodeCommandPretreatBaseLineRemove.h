#pragma once
// Baseline removal of every sample: the group, the offset, airPLS and the
// manual entry (drawn by hand elsewhere; the command itself computes nothing).

#include "core/VeltraneQTNodes_global.h"
#include "pretreat/NodeCommandPretreat.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandPretreatBaseLineRemove : public NodeCommandPretreat
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatBaseLineRemove(NodeBase* parent = nullptr);
    ~NodeCommandPretreatBaseLineRemove() override;
};

// Shifts every sample so that its smallest value becomes 0.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatBaseLineRemoveOffset : public NodeCommandPretreatBaseLineRemove
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatBaseLineRemoveOffset(NodeBase* parent = nullptr);
    ~NodeCommandPretreatBaseLineRemoveOffset() override;

    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

// Subtracts the adaptive iteratively reweighted penalised least-squares baseline.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatBaseLineRemoveAirPLS : public NodeCommandPretreatBaseLineRemove
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatBaseLineRemoveAirPLS(NodeBase* parent = nullptr);
    ~NodeCommandPretreatBaseLineRemoveAirPLS() override;

    // Lambda above 0 (else 1), WEP in (0, 0.49] (else 0.01 or 0.49), P in (0, 1]
    // (else 0.05 or 1), order and iterations at least 1, noise level at least 0.
    bool setParm(double lambda, double wep, double p, int diffOrder, double noiseLevel, int maxIter);
    double getLambdal() const { return m_dLambdal; }
    double getWEP() const { return m_dWEP; }
    double getP() const { return m_dP; }
    int getDiffOrde() const { return m_nDiffOrder; }
    double getNoiseLeve() const { return m_dNoiseLeve; }
    int getMaxIter() const { return m_nMaxIter; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    ParmFields fields();

    double m_dLambdal = 0.0;
    double m_dWEP = 0.0;
    double m_dP = 0.0;
    int m_nDiffOrder = 0;
    double m_dNoiseLeve = 0.0;
    int m_nMaxIter = 0;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatBaseLineRemoveManual : public NodeCommandPretreatBaseLineRemove
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatBaseLineRemoveManual(NodeBase* parent = nullptr);
    ~NodeCommandPretreatBaseLineRemoveManual() override;
};

} // namespace Interfaces
} // namespace VLT
