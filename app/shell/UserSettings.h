#pragma once
// The user's own settings (recent projects, window placement, ribbon theme),
// in a file of their own format ("VeltraneQT.settings" in the user's settings
// folder): written so that a full disk never leaves a file cut short (Qt's
// own formats commit one), and a failed write keeps the old file. store() also
// says so in the message panel, where the user sees that a choice was not kept.

#include <QSettings>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace UserSettings {

// Settings that earlier versions kept in Qt's native file move over at the first open.
QSettings open();

// Sets the values and writes the file at once; false, with a message naming
// the file, when it could not be written.
bool store(std::initializer_list<std::pair<QString, QVariant>> values);

} // namespace UserSettings
