#pragma once
// The project's favourites folder: holds favourite links and drops the links
// of a node that goes away.

#include "core/VeltraneQTNodes_global.h"
#include "core/NodeBase.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeFoldProjectFavorites : public NodeBase
{
    Q_OBJECT
public:
    explicit NodeFoldProjectFavorites(NodeBase* parent = nullptr);
    ~NodeFoldProjectFavorites() override;

    // Re-binds every link once a loaded tree is complete.
    void UpdateNodeGUID2NodePtr() override;
    void updateChildPtr();

public slots:
    // Removes every link whose original node has this GUID.
    void slot_originalNodeDeleted(QString guid);
};

} // namespace Interfaces
} // namespace VLT
