#pragma once
// A variable selection made by hand: the columns of a view of a matrix,
// recorded in the treatment recipe of the matrix made from that view, and
// replayed on further matrices like any computed selection.

#include "core/VeltraneQTNodes_global.h"
#include "varsel/NodeCommandVarSel.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandVarSelFromSubSet : public NodeCommandVarSelXY
{
    Q_OBJECT
public:
    // Becomes the last child of parent (the recipe that holds it) when one is given.
    explicit NodeCommandVarSelFromSubSet(NodeBase* parent = nullptr);
    ~NodeCommandVarSelFromSubSet() override;

    // Reduces the matrix to the kept columns in their kept order, computing or
    // not alike: 0, or -1 with the matrix unchanged when a column is beyond
    // it. Sends no message and leaves no result node.
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

} // namespace Interfaces
} // namespace VLT
