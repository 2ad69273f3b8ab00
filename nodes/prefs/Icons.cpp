#include "Icons.h"

#include <QMutex>
#include <QMutexLocker>

namespace VLT {
namespace Interfaces {

namespace {
QMutex g_iconsMutex;
Icons* g_icons = nullptr;
} // namespace

Icons* Icons::Instance()
{
    QMutexLocker lock(&g_iconsMutex);
    if (!g_icons)
        g_icons = new Icons();
    return g_icons;
}

void Icons::releaseInstance()
{
    QMutexLocker lock(&g_iconsMutex);
    delete g_icons;
    g_icons = nullptr;
}

Icons::Icons() : QObject(nullptr) {}

Icons::~Icons() = default;

const QIcon* Icons::lookup(const QHash<int, const QIcon*>& table, int key) const
{
    return table.value(key, &m_emptyIcon);
}

const QIcon* Icons::getNodeTypeIcon(int nodeType) const { return lookup(m_nodeTypeIcons, nodeType); }

const QIcon* Icons::getOperateIcon(int operation) const { return lookup(m_operateIcons, operation); }

const QIcon* Icons::getStateIcon(int state) const
{
    if (state < 0 || state > 2)
        state = 0;
    return lookup(m_stateIcons, state);
}

} // namespace Interfaces
} // namespace VLT
