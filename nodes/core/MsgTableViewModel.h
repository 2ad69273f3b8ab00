#pragma once
// Four-column table of a collector's shown messages: state icon, operation
// icon, operation name and text.

#include "VeltraneQTNodes_global.h"

#include <QStandardItemModel>

namespace VLT {
namespace Interfaces {

class MsgCollector;

class VELTRANEQTNODES_EXPORT MsgTableViewModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit MsgTableViewModel(QObject* parent = nullptr);

    // Shows the collector (not owned). Call again after every change of the
    // collector's lists; the model has no finer change notification.
    void setMsgCollector(MsgCollector* collector);
    MsgCollector* getMsgCollector() const { return m_pMsgCollector; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    MsgCollector* m_pMsgCollector = nullptr;
};

} // namespace Interfaces
} // namespace VLT
