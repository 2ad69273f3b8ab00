#pragma once
// Life of the node library's process-wide stores.

#include "VeltraneQTNodes_global.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT VeltraneQTNodes
{
public:
    // Releases the icon table, the default parameters and the preferences, in
    // this order. Runs by itself when the application quits (while Qt is still
    // up); calling it again, or earlier, is harmless: the stores come back on
    // their next use.
    static void releaseSingletons();
};

} // namespace Interfaces
} // namespace VLT
