#pragma once
// State of the project file being read or written, shared with the program.
// One file at a time, on the GUI thread only.

#include "VeltraneQTNodes_global.h"

#include <QMap>
#include <QString>

class QFileDevice;

// Version of the project file being read ("1.1.0" for the old all-XML form).
extern VELTRANEQTNODES_EXPORT QString g_Veltrane_Version;

// Puts g_Veltrane_Version back as it was when the scope ends: reading another
// file for a while (node import) leaves the open project's version in force.
class FileVersionScope
{
public:
    FileVersionScope() : m_saved(g_Veltrane_Version) {}
    ~FileVersionScope() { g_Veltrane_Version = m_saved; }
    FileVersionScope(const FileVersionScope&) = delete;
    FileVersionScope& operator=(const FileVersionScope&) = delete;

private:
    QString m_saved;
};

// The project file being written: matrix writers append their blocks to it.
// A file device rather than a plain file so that saves can go through QSaveFile.
extern VELTRANEQTNODES_EXPORT QFileDevice* ptr_globleMatrixWFile;
// The project file being read: matrix readers seek to their blocks in it.
extern VELTRANEQTNODES_EXPORT QFileDevice* ptr_globleMatrixRFile;

// Save tables: string -> index, numbered 0, 1, 2... in order of first use.
extern VELTRANEQTNODES_EXPORT QMap<QString, qint32> globle_MapSaveGUID;
extern VELTRANEQTNODES_EXPORT QMap<QString, qint32> globle_MapSaveRowColNames;
// Read tables: index -> string, loaded from the file before its XML is read.
extern VELTRANEQTNODES_EXPORT QMap<qint32, QString> globle_MapReadGUID;
extern VELTRANEQTNODES_EXPORT QMap<qint32, QString> globle_MapReadRowColNames;
