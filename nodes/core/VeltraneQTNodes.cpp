#include "VeltraneQTNodes.h"

#include "prefs/Icons.h"
#include "prefs/NodeDefultValue.h"
#include "prefs/nodePreferenceValue.h"

#include <QCoreApplication>

namespace VLT {
namespace Interfaces {

void VeltraneQTNodes::releaseSingletons()
{
    Icons::releaseInstance();
    NodeDefultValue::releaseInstance();
    nodePreferenceValue::releaseInstance();
}

} // namespace Interfaces
} // namespace VLT

namespace {
// Hooked when the application object is built: once when its event loop
// ends, and again from its destructor for programs that never run one.
void hookRelease()
{
    using VLT::Interfaces::VeltraneQTNodes;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     &VeltraneQTNodes::releaseSingletons);
    qAddPostRoutine(&VeltraneQTNodes::releaseSingletons);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(hookRelease)
