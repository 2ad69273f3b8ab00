/*
 * Builds the rows and trees of the property panel and turns mouse, key and selection events into
 * signals that carry row keys. The base view makes the model, the derived view fills it with the
 * fixed rows, and a selection change passes through a virtual hook that the derived view turns
 * into its signal. Texts are translated and keys aren't, so other code can compare keys in any
 * language.
 */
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

KeyedTreeView::KeyedTreeView(QWidget* parent) : QTreeView(parent), m_model(new QStandardItemModel(0, 1))
{
    setModel(m_model);
    setHeaderHidden(true);
    setExpandsOnDoubleClick(true);
}

KeyedTreeView::~KeyedTreeView()
{
    // The view lets go of the model before the model is deleted, so it isn't told about rows being
    // destroyed.
    setModel(nullptr);
    delete m_model;
}

PropertyTreeView::PropertyTreeView(QWidget* parent) : KeyedTreeView(parent)
{
    m_canvasRow = newKeyedRow(tr("Canvas"), QStringLiteral("Canvas"));
    m_legendRow = newKeyedRow(tr("Legend"), QStringLiteral("Legend"));
    m_axisXRow = newKeyedRow(tr("x-axis"), QStringLiteral("axisX"));
    m_axisYRow = newKeyedRow(tr("y-axis"), QStringLiteral("axisY"));
    // The spelling of this key must match the one tested in showInnateWidget and makeInnateEditor.
    m_titleRow = newKeyedRow(tr("Title"), QStringLiteral("Tittle"));
    for (StandardItem* row : {m_canvasRow, m_legendRow, m_axisXRow, m_axisYRow, m_titleRow})
        model()->appendRow(row);
}

QString KeyedTreeView::currentItemKey() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.data(Qt::UserRole).toString() : QString();
}

void KeyedTreeView::mousePressEvent(QMouseEvent* event)
{
    // Sent before the base class handles the press, so a listener still sees the old current row.
    emit mousePressSignal();
    QTreeView::mousePressEvent(event);
}

void KeyedTreeView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Escape: QTreeView::keyPressEvent(event); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current.isValid())
            setExpanded(current, !isExpanded(current));
        return;
    // The key is empty when no row is current.
    case Qt::Key_Delete: emit deleteKeyPressSignal(currentItemKey()); return;
    case Qt::Key_Up: {
        // On the first row there is no index above, and the current row stays.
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

void KeyedTreeView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    currentKeyChanged(currentItemKey());
}
