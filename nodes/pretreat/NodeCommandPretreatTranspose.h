#pragma once
// Transposition of a matrix node with all its labels, and the commands that
// exist as node types only (running one does nothing and fails).

#include "core/VeltraneQTNodes_global.h"
#include "pretreat/NodeCommandPretreat.h"

namespace VLT {
namespace Interfaces {

// Samples become variables and the other way about, with their names, GUIDs,
// fixed rows and fixed columns; class tables and child nodes go.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatTranspose : public NodeCommandPretreat
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatTranspose(NodeBase* parent = nullptr);
    ~NodeCommandPretreatTranspose() override;

    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatDeresolve : public NodeCommandPretreat
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatDeresolve(NodeBase* parent = nullptr);
    ~NodeCommandPretreatDeresolve() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatWeights : public NodeCommandPretreat
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatWeights(NodeBase* parent = nullptr);
    ~NodeCommandPretreatWeights() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatFillMissingValue : public NodeCommandPretreat
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatFillMissingValue(NodeBase* parent = nullptr);
    ~NodeCommandPretreatFillMissingValue() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatFillZeroValue : public NodeCommandPretreat
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatFillZeroValue(NodeBase* parent = nullptr);
    ~NodeCommandPretreatFillZeroValue() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatZeroSet : public NodeCommandPretreat
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatZeroSet(NodeBase* parent = nullptr);
    ~NodeCommandPretreatZeroSet() override;
};

} // namespace Interfaces
} // namespace VLT
