#pragma once
// Process-wide table of the pictures for node types, message states and
// message operations. Lookups never return null: a key without a picture gets
// the table's empty icon. Pointers stay valid until releaseInstance.

#include "core/VeltraneQTNodes_global.h"

#include <QHash>
#include <QIcon>
#include <QObject>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT Icons : public QObject
{
    Q_OBJECT
public:
    static Icons* Instance();
    static void releaseInstance();

    const QIcon* getNodeTypeIcon(int nodeType) const;
    const QIcon* getOperateIcon(int operation) const;
    // States 0, 1 and 2; any other state gets the first icon of the table.
    const QIcon* getStateIcon(int state) const;

private:
    Icons();
    ~Icons() override;

    const QIcon* lookup(const QHash<int, const QIcon*>& table, int key) const;

    QIcon m_emptyIcon;
    QHash<int, const QIcon*> m_nodeTypeIcons;
    QHash<int, const QIcon*> m_operateIcons;
    QHash<int, const QIcon*> m_stateIcons;
};

} // namespace Interfaces
} // namespace VLT
