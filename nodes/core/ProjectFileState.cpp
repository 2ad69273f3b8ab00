/*
 * Defines the shared project file state: both device pointers start null and the save and read
 * tables start empty.
 */
#include "ProjectFileState.h"

QString g_Veltrane_Version = QStringLiteral("3.1.0");

QFileDevice* ptr_globleMatrixWFile = nullptr;
QFileDevice* ptr_globleMatrixRFile = nullptr;

QMap<QString, qint32> globle_MapSaveGUID;
QMap<QString, qint32> globle_MapSaveRowColNames;
QMap<qint32, QString> globle_MapReadGUID;
QMap<qint32, QString> globle_MapReadRowColNames;
