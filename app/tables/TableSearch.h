#pragma once
// Searches over the cells of any item model, in the order a reader scans a
// table: from the cell after the start along its row, on through the later
// rows, wrapping to the top, the start cell last.

#include <QModelIndex>
#include <QString>

class QAbstractItemModel;

// The first cell whose display text begins with text (letter case kept), or
// an invalid index. An invalid start counts as the top-left cell.
QModelIndex findNextText(const QAbstractItemModel* model, const QModelIndex& start, const QString& text);
