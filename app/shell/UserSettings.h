#pragma once
// The user's own settings (recent projects, window placement, ribbon theme).
// Qt keeps the old settings file when it cannot write a new one; store() also
// says so in the message panel, where the user sees that a choice was not kept.

#include <QSettings>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace UserSettings {

QSettings open();

// Sets the values and writes the file at once; false, with a message naming
// the file, when it could not be written.
bool store(std::initializer_list<std::pair<QString, QVariant>> values);

} // namespace UserSettings
