#pragma once
// A variable selection made by hand: the columns of a view of a matrix,
// recorded in the treatment recipe of the matrix made from that view.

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
};

} // namespace Interfaces
} // namespace VLT
