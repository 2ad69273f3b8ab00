#pragma once
// The texts a matrix view builds its description from.

#include "core/VeltraneQTNodes_global.h"

#include <QObject>
#include <QString>

namespace VLT {
namespace Interfaces {

struct VELTRANEQTNODES_EXPORT NodeMatrixSubSetInfo : public QObject
{
    Q_OBJECT
public:
    explicit NodeMatrixSubSetInfo(QObject* parent = nullptr);

    QString kind;     // "SubSet", "RowSet", "ColSet" or "Plot"
    QString source;   // "<matrix name> / <view name>"
    QString rowNum;
    QString colNum;
    QString rowRange;
    QString colRange;

    QString value() const;
    void CloneFrom(const NodeMatrixSubSetInfo& other);
};

} // namespace Interfaces
} // namespace VLT
