#include "nodePreferenceValue.h"

#include <QMutex>
#include <QMutexLocker>

namespace VLT {
namespace Interfaces {

namespace {
QMutex g_preferencesMutex;
nodePreferenceValue* g_preferences = nullptr;
} // namespace

nodePreferenceValue* nodePreferenceValue::Instance()
{
    QMutexLocker lock(&g_preferencesMutex);
    if (!g_preferences)
        g_preferences = new nodePreferenceValue();
    return g_preferences;
}

void nodePreferenceValue::releaseInstance()
{
    QMutexLocker lock(&g_preferencesMutex);
    delete g_preferences;
    g_preferences = nullptr;
}

nodePreferenceValue::nodePreferenceValue() : QObject(nullptr) {}

nodePreferenceValue::~nodePreferenceValue() = default;

} // namespace Interfaces
} // namespace VLT
