#pragma once
// S-plot selection: an O-PLS or O-PLS-DA fit without cross-validation, the
// variables ranked by their absolute predictive loading in the largest model.

#include "core/VeltraneQTNodes_global.h"
#include "varsel/NodeCommandVarSelPlsFit.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandVarSelOplsSPlot : public NodeCommandVarSelPlsFit
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelOplsSPlot(NodeBase* parent = nullptr);
    ~NodeCommandVarSelOplsSPlot() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelOplsDASPlot : public NodeCommandVarSelPlsFit
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelOplsDASPlot(NodeBase* parent = nullptr);
    ~NodeCommandVarSelOplsDASPlot() override;
};

} // namespace Interfaces
} // namespace VLT
