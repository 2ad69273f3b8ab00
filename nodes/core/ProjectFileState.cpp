#include "ProjectFileState.h"

QString g_Veltrane_Version = QStringLiteral("3.1.0");
