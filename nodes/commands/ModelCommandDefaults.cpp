/*
 * Keeps one lazily built set of default command nodes for the process and ties its end to that of
 * the application object. A mutex guards the pointer while it is created or detached, not the
 * nodes themselves. Pointers obtained through Instance are valid only until releaseInstance runs.
 */
#include "commands/ModelCommandDefaults.h"

#include "commands/NodeCommandModelHCA.h"
#include "commands/NodeCommandModelKMeans.h"
#include "commands/NodeCommandModelKNN.h"
#include "commands/NodeCommandModelMLR.h"
#include "commands/NodeCommandModelSVC.h"
#include "commands/NodeCommandModelSVR.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

#include <utility>

namespace VLT {
namespace Interfaces {

namespace {
QMutex g_mutex;
// Released by the post routine below, before the node registry goes away.
ModelCommandDefaults* g_store = nullptr;
} // namespace

ModelCommandDefaults::ModelCommandDefaults()
    : m_hca(std::make_unique<NodeCommandModelHCA>(nullptr)),
      m_kmeans(std::make_unique<NodeCommandModelKMeans>(nullptr)),
      m_knn(std::make_unique<NodeCommandModelKNN>(nullptr)),
      m_svc(std::make_unique<NodeCommandModelSVC>(nullptr)),
      m_svr(std::make_unique<NodeCommandModelSVR>(nullptr)),
      m_mlr(std::make_unique<NodeCommandModelMLR>(nullptr))
{
}

ModelCommandDefaults::~ModelCommandDefaults() = default;

ModelCommandDefaults* ModelCommandDefaults::Instance()
{
    QMutexLocker lock(&g_mutex);
    // Checked under the lock, so two threads that arrive together cannot both build a store.
    if (!g_store)
        g_store = new ModelCommandDefaults();
    return g_store;
}

void ModelCommandDefaults::releaseInstance()
{
    // The pointer is detached under the lock and deleted after it is released, so the node
    // destructors do not run with the non-recursive mutex held. With no store built, this deletes
    // null, which does nothing.
    ModelCommandDefaults* old = nullptr;
    {
        QMutexLocker lock(&g_mutex);
        std::swap(old, g_store);
    }
    delete old;
}

} // namespace Interfaces
} // namespace VLT

namespace {
// The nodes must go while the node registry and Qt are still up.
void hookDefaultCommandsRelease()
{
    using VLT::Interfaces::ModelCommandDefaults;
    qAddPostRoutine(&ModelCommandDefaults::releaseInstance);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(hookDefaultCommandsRelease)
