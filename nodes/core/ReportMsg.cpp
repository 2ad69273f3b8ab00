/*
 * Wraps each message in a new shared Msg, appends it to the registered collector and hands that
 * collector to the model again.
 */
#include "ReportMsg.h"

#include "MsgCollector.h"
#include "MsgTableViewModel.h"

namespace VLT {
namespace Interfaces {

MsgTableViewModel* ReportMsg::m_pMsgTableViewModel = nullptr;
MsgCollector* ReportMsg::m_pMsgCollector = nullptr;

void ReportMsg::init(MsgTableViewModel* model, MsgCollector* collector)
{
    m_pMsgTableViewModel = model;
    m_pMsgCollector = collector;
}

void ReportMsg::msg(const Msg& message)
{
    if (!m_pMsgTableViewModel || !m_pMsgCollector)
        return;
    m_pMsgCollector->pushBackMsg(QSharedPointer<Msg>::create(message.text, message.state, message.operation));
    // Comes after the append, so the model is given a collector that already holds the new
    // message.
    m_pMsgTableViewModel->setMsgCollector(m_pMsgCollector);
}

} // namespace Interfaces
} // namespace VLT
