#pragma once
// State of the project file being read or written, shared with the program.

#include "VeltraneQTNodes_global.h"

#include <QString>

// Version of the project file being read ("1.1.0" for the old all-XML form).
extern VELTRANEQTNODES_EXPORT QString g_Veltrane_Version;
