/*
 * Presents a collector's shown list as a read-only view of live data: cells are computed from the
 * list on each request and nothing is copied into the base model's items. The base class serves
 * only for the header labels. The collector must stay alive while it is set here, since the plain
 * pointer is followed on each query.
 */
#include "MsgTableViewModel.h"

#include "MsgCollector.h"

#include <QIcon>

namespace VLT {
namespace Interfaces {

MsgTableViewModel::MsgTableViewModel(QObject* parent) : QStandardItemModel(parent) {}

void MsgTableViewModel::setMsgCollector(MsgCollector* collector)
{
    beginResetModel();
    m_pMsgCollector = collector;
    if (collector) {
        setRowCount(collector->getMsgList().size());
        setColumnCount(4);
        setHorizontalHeaderLabels({QString(), QString(), tr("Operator"), tr("Message")});
    } else {
        setRowCount(0);
    }
    endResetModel();
}

// This is a flat table, so a valid parent index has no rows below it.
int MsgTableViewModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_pMsgCollector)
        return 0;
    return m_pMsgCollector->getMsgList().size();
}

int MsgTableViewModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_pMsgCollector)
        return 0;
    return 4;
}

QVariant MsgTableViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || !m_pMsgCollector)
        return QVariant();
    const auto& list = m_pMsgCollector->getMsgList();
    // The list may have shrunk since the index was made, so the row is checked against its present
    // size.
    if (index.row() < 0 || index.column() < 0 || index.row() >= list.size())
        return QVariant();
    const Msg& msg = *list.at(index.row());
    // Columns 2 and 3 answer only with text and columns 0 and 1 only with icons; other
    // combinations give an empty variant.
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.column() == 2)
            return *MsgCollector::getMsgOperteName(msg.operation);
        if (index.column() == 3)
            return msg.text;
        return QVariant();
    case Qt::DecorationRole:
        if (index.column() == 0)
            return QVariant(*MsgCollector::getMsgStateIcon(msg.state));
        if (index.column() == 1)
            return QVariant(*MsgCollector::getMsgOperteIcon(msg.operation));
        return QVariant();
    default:
        return QVariant();
    }
}

} // namespace Interfaces
} // namespace VLT
