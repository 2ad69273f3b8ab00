#pragma once

#include <QIcon>
#include <QString>

namespace Qtitan {

// The picture of a resource, or, where the program has none, a tile in a
// colour of its own with the initials of the command, so that no button is
// left blank.
QIcon resourceIconOrTile(const QString& resourcePath, const QString& text);

} // namespace Qtitan
