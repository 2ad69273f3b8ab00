#pragma once
// Sink through which code outside the node tree puts a message into the log
// that the message panel shows.

#include "VeltraneQTNodes_global.h"
#include "Msg.h"

namespace VLT {
namespace Interfaces {

class MsgCollector;
class MsgTableViewModel;

class VELTRANEQTNODES_EXPORT ReportMsg
{
public:
    // Neither object is owned; both must outlive their registration.
    static void init(MsgTableViewModel* model, MsgCollector* collector);
    // Logs a copy of the message and refreshes the model; dropped until both
    // objects are registered.
    static void msg(const Msg& message);

private:
    static MsgTableViewModel* m_pMsgTableViewModel;
    static MsgCollector* m_pMsgCollector;
};

} // namespace Interfaces
} // namespace VLT
