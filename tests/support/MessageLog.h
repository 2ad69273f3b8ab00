/*
 * Hands its own collector and model to ReportMsg for its lifetime, then reads the collected
 * messages back as plain texts.
 */
#pragma once
// Catches what goes to the message panel while it lives.

#include "core/MsgCollector.h"
#include "core/MsgTableViewModel.h"
#include "core/ReportMsg.h"

#include <QStringList>

struct MessageLog
{
    VLT::Interfaces::MsgCollector collector;
    VLT::Interfaces::MsgTableViewModel model;
    MessageLog() { VLT::Interfaces::ReportMsg::init(&model, &collector); }
    // Members are destroyed after this body, so both still exist while ReportMsg is handed null;
    // an earlier registration is not restored.
    ~MessageLog() { VLT::Interfaces::ReportMsg::init(nullptr, nullptr); }
    QStringList texts() const
    {
        QStringList out;
        for (const auto& m : collector.getAllMsgList())
            out << m->text;
        return out;
    }
};
