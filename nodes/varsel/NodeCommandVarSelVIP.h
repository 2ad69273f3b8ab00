#pragma once
// VIP selection: a PLS-type fit of one response without cross-validation,
// the variables ranked by their VIP score in the largest model. The O-PLS and
// PCR commands run the PLS fit as well; they differ only in names and texts.

#include "core/VeltraneQTNodes_global.h"
#include "varsel/NodeCommandVarSelPlsFit.h"

namespace VLT {
namespace Interfaces {

// The family's name and code only: computes nothing.
class VELTRANEQTNODES_EXPORT NodeCommandVarSelVIP : public NodeCommandVarSelXY
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelVIP(NodeBase* parent = nullptr);
    ~NodeCommandVarSelVIP() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelVIPPLS : public NodeCommandVarSelPlsFit
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelVIPPLS(NodeBase* parent = nullptr);
    ~NodeCommandVarSelVIPPLS() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelVIPPLSDA : public NodeCommandVarSelPlsFit
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelVIPPLSDA(NodeBase* parent = nullptr);
    ~NodeCommandVarSelVIPPLSDA() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelVIPOPLS : public NodeCommandVarSelPlsFit
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelVIPOPLS(NodeBase* parent = nullptr);
    ~NodeCommandVarSelVIPOPLS() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelVIPOPLSDA : public NodeCommandVarSelPlsFit
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelVIPOPLSDA(NodeBase* parent = nullptr);
    ~NodeCommandVarSelVIPOPLSDA() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelVIPPCR : public NodeCommandVarSelPlsFit
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelVIPPCR(NodeBase* parent = nullptr);
    ~NodeCommandVarSelVIPPCR() override;
};

} // namespace Interfaces
} // namespace VLT
