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

    // Orders the links by name or by creation time, case ignored; a folder
    // holding anything but links, or nothing, stays as it is. The tree view
    // calls them between the begin and end of a model reset.
    void sortWithName();
    void sortWithCreateTime();

private:
    void sortBy(QString (*key)(const NodeBase&));

public slots:
    // Removes every link whose original node has this GUID.
    void slot_originalNodeDeleted(QString guid);
};

} // namespace Interfaces
} // namespace VLT
