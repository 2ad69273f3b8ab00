#pragma once
// Process-wide store of the preferences of the user.

#include "core/VeltraneQTNodes_global.h"

#include <QObject>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT nodePreferenceValue : public QObject
{
    Q_OBJECT
public:
    static nodePreferenceValue* Instance();
    static void releaseInstance();

private:
    nodePreferenceValue();
    ~nodePreferenceValue() override;
};

} // namespace Interfaces
} // namespace VLT
