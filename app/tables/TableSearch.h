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
// Every such cell, in scan order.
QModelIndexList findAllText(const QAbstractItemModel* model, const QModelIndex& start, const QString& text);

// The first cell whose display value is a number from lower to upper (both
// included), or an invalid index; NaN and text that is no number never match.
QModelIndex findNextInRange(const QAbstractItemModel* model, const QModelIndex& start, double lower, double upper);
QModelIndexList findAllInRange(const QAbstractItemModel* model, const QModelIndex& start, double lower,
                               double upper);
