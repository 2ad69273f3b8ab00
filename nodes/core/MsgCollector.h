#pragma once
// Log of the messages nodes report: every message with its time stamp, and
// the ones that pass the three severity switches.

#include "VeltraneQTNodes_global.h"
#include "Msg.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class QIcon;

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT MsgCollector : public QObject
{
    Q_OBJECT
public:
    explicit MsgCollector(QObject* parent = nullptr);
    ~MsgCollector() override;

    // Puts the current local time in front of the message's text (in the
    // shared object itself) and logs it; a null message is ignored.
    void pushBackMsg(QSharedPointer<Msg> msg);
    // The same with a given time stamp.
    void pushBackMsg(QSharedPointer<Msg> msg, const QDateTime& at);

    const QList<QSharedPointer<Msg>>& getMsgList() const { return m_listShown; }
    const QList<QSharedPointer<Msg>>& getAllMsgList() const { return m_listAll; }

    // The switches take effect at the next updateMsg.
    void setInfoChecked(bool on) { m_bShowInfo = on; }
    void setWarringChecked(bool on) { m_bShowWarning = on; }
    void setErrorChecked(bool on) { m_bShowError = on; }
    void updateMsg();
    void clearAll();
    QString toString() const;

    // Name of an operation code; an empty text for a code without a name.
    static const QString* getMsgOperteName(int operation);
    static const QIcon* getMsgOperteIcon(int operation);
    static const QIcon* getMsgStateIcon(int state);

    static const QString& timeStampFormat();

private:
    bool passes(const Msg& msg) const;
    static void fillOperateNames();

    QList<QSharedPointer<Msg>> m_listShown;
    QList<QSharedPointer<Msg>> m_listAll;
    bool m_bShowInfo = true;
    bool m_bShowError = true;
    bool m_bShowWarning = true;
};

} // namespace Interfaces
} // namespace VLT
