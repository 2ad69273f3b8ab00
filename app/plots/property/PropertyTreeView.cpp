#include "PropertyTreeView.h"

#include <QKeyEvent>
#include <QStandardItemModel>

StandardItem::StandardItem(const QString& text) : QStandardItem(text) { setEditable(false); }

StandardItem::StandardItem(const QIcon& icon, const QString& text) : QStandardItem(icon, text) { setEditable(false); }

StandardItem* newKeyedRow(const QString& text, const QString& key)
{
    auto* row = new StandardItem(text);
    row->setData(key, Qt::UserRole);
    return row;
}

PropertyTreeView::PropertyTreeView(QWidget* parent) : QTreeView(parent), m_model(new QStandardItemModel(4, 1))
{
    m_canvasRow = newKeyedRow(tr("Canvas"), QStringLiteral("Canvas"));
    m_legendRow = newKeyedRow(tr("Legend"), QStringLiteral("Legend"));
    m_axisXRow = newKeyedRow(tr("x-axis"), QStringLiteral("axisX"));
    m_axisYRow = newKeyedRow(tr("y-axis"), QStringLiteral("axisY"));
    m_titleRow = newKeyedRow(tr("Title"), QStringLiteral("Tittle"));
    m_model->setItem(0, 0, m_canvasRow);
    m_model->setItem(1, 0, m_legendRow);
    m_model->setItem(2, 0, m_axisXRow);
    m_model->setItem(3, 0, m_axisYRow);
    m_model->setItem(4, 0, m_titleRow);
    setModel(m_model);
    setHeaderHidden(true);
    setExpandsOnDoubleClick(true);
}

PropertyTreeView::~PropertyTreeView()
{
    setModel(nullptr);
    delete m_model;
}

QString PropertyTreeView::currentItemKey() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.data(Qt::UserRole).toString() : QString();
}

void PropertyTreeView::mousePressEvent(QMouseEvent* event)
{
    emit mousePressSignal();
    QTreeView::mousePressEvent(event);
}

void PropertyTreeView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Escape: QTreeView::keyPressEvent(event); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current.isValid())
            setExpanded(current, !isExpanded(current));
        return;
    case Qt::Key_Delete: emit deleteKeyPressSignal(currentItemKey()); return;
    case Qt::Key_Up: {
        const QModelIndex above = indexAbove(current);
        if (above.isValid())
            setCurrentIndex(above);
        return;
    }
    case Qt::Key_Down: {
        const QModelIndex below = indexBelow(current);
        if (below.isValid())
            setCurrentIndex(below);
        return;
    }
    default: event->ignore(); return;
    }
}

void PropertyTreeView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    emit selectedIndex(currentItemKey());
}
