#pragma once
// Selectivity-ratio selection: a PLS-type fit of one response without
// cross-validation, the variables ranked by their selectivity ratio in the
// largest model. The O-PLS and PCR commands run the PLS fit as well.

#include "core/VeltraneQTNodes_global.h"
#include "varsel/NodeCommandVarSelPlsFit.h"

namespace VLT {
namespace Interfaces {

// The family's base: a name and a code, no parameters, computes nothing.
class VELTRANEQTNODES_EXPORT NodeCommandVarSelSR : public NodeCommandVarSelPlsFit
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelSR(NodeBase* parent = nullptr);
    ~NodeCommandVarSelSR() override;

protected:
    NodeCommandVarSelSR(const QString& name, NodeBase* parent, const Spec* spec);
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelSRPLS : public NodeCommandVarSelSR
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelSRPLS(NodeBase* parent = nullptr);
    ~NodeCommandVarSelSRPLS() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelSRPLSDA : public NodeCommandVarSelSR
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelSRPLSDA(NodeBase* parent = nullptr);
    ~NodeCommandVarSelSRPLSDA() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelSROPLS : public NodeCommandVarSelSR
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelSROPLS(NodeBase* parent = nullptr);
    ~NodeCommandVarSelSROPLS() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelSROPLSDA : public NodeCommandVarSelSR
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelSROPLSDA(NodeBase* parent = nullptr);
    ~NodeCommandVarSelSROPLSDA() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelSRPCR : public NodeCommandVarSelSR
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelSRPCR(NodeBase* parent = nullptr);
    ~NodeCommandVarSelSRPCR() override;
};

} // namespace Interfaces
} // namespace VLT
