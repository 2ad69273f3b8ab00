#pragma once
// Stepwise multiple linear regression: variables enter and leave a
// least-squares model of the response by t tests at the significance level
// the command keeps as its threshold; the final model's variables are kept.

#include "core/VeltraneQTNodes_global.h"
#include "varsel/NodeCommandVarSel.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandVarSelStepMLR : public NodeCommandVarSelXY
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelStepMLR(NodeBase* parent = nullptr);
    ~NodeCommandVarSelStepMLR() override;

    // The selection is the final model's, ascending; maximum and forced lists
    // play no part.
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

} // namespace Interfaces
} // namespace VLT
