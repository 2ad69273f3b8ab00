#include "NodeDefultValue.h"

#include <QMutex>
#include <QMutexLocker>

namespace VLT {
namespace Interfaces {

namespace {
QMutex g_defaultsMutex;
NodeDefultValue* g_defaults = nullptr;
} // namespace

NodeDefultValue* NodeDefultValue::Instance()
{
    QMutexLocker lock(&g_defaultsMutex);
    if (!g_defaults)
        g_defaults = new NodeDefultValue();
    return g_defaults;
}

void NodeDefultValue::releaseInstance()
{
    QMutexLocker lock(&g_defaultsMutex);
    delete g_defaults;
    g_defaults = nullptr;
}

NodeDefultValue::NodeDefultValue() : QObject(nullptr) {}

NodeDefultValue::~NodeDefultValue() = default;

} // namespace Interfaces
} // namespace VLT
