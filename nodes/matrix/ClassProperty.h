#pragma once
// One class of a sample class table.

#include "core/VeltraneQTNodes_global.h"

#include <QColor>
#include <QMap>
#include <QString>

namespace VLT {
namespace Interfaces {

struct ClassProperty
{
    QString name;                 // null until given
    int label = 0;
    QColor color = QColor(Qt::black);
    int symbol = -1;

    bool operator==(const ClassProperty& o) const
    {
        return name == o.name && label == o.label && color == o.color && symbol == o.symbol;
    }
    bool operator!=(const ClassProperty& o) const { return !(*this == o); }
};

// Class number -> class description.
using ClassTable = QMap<int, ClassProperty>;
// GUID of a Y column holding class numbers -> its class table.
using SampleClassTableMap = QMap<QString, ClassTable>;

} // namespace Interfaces
} // namespace VLT
