#pragma once
// Process-wide store of the default parameters of every method.

#include "core/VeltraneQTNodes_global.h"

#include <QObject>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeDefultValue : public QObject
{
    Q_OBJECT
public:
    static NodeDefultValue* Instance();
    static void releaseInstance();

private:
    NodeDefultValue();
    ~NodeDefultValue() override;
};

} // namespace Interfaces
} // namespace VLT
