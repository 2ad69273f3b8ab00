#pragma once
// The parts a matrix builds its description from: name, size, creation time and history.

#include "core/VeltraneQTNodes_global.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace VLT {
namespace Interfaces {

struct VELTRANEQTNODES_EXPORT NodeMatrixInfo : public QObject
{
    Q_OBJECT
public:
    enum AdditionalInfoType { Pretreat = 0, VarSelect = 1 };
    Q_ENUM(AdditionalInfoType)

    explicit NodeMatrixInfo(QObject* parent = nullptr);

    QString name;
    QString createTime;            // "yyyy/MM/dd  hh:mm:ss"
    QString size;                  // "<samples> X <variables>"
    QStringList additionalInfo;    // history lines

    // Description text: name, size, creation time, then every history line.
    QString value() const;
    void CloneFrom(const NodeMatrixInfo& other);

    static QString timeFormat();
};

} // namespace Interfaces
} // namespace VLT
