#pragma once
// A message a node reports about what it does: severity, operation and text.

#include "VeltraneQTNodes_global.h"

#include <QMetaType>
#include <QSharedPointer>
#include <QString>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT Msg
{
public:
    enum State { Information = 0, Warning = 1, Error = 2 };

    explicit Msg(const QString& text = QString(), int state = 0, int operation = 0);
    Msg(const Msg& other) = default;
    Msg& operator=(const Msg& other) = default;
    ~Msg() = default;

    int state = 0;      // 0 information, 1 warning, 2 error
    int operation = 0;  // code of the operation concerned, or 0
    QString text;
};

} // namespace Interfaces
} // namespace VLT

Q_DECLARE_METATYPE(QSharedPointer<VLT::Interfaces::Msg>)
