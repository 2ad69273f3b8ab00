#include "TableSearch.h"

#include <QAbstractItemModel>

QModelIndex findNextText(const QAbstractItemModel* model, const QModelIndex& start, const QString& text)
{
    if (model == nullptr)
        return QModelIndex();
    const int rows = model->rowCount();
    const int cols = model->columnCount();
    if (rows <= 0 || cols <= 0)
        return QModelIndex();
    const bool inside = start.isValid() && start.row() < rows && start.column() < cols;
    const long long first = inside ? (long long)start.row() * cols + start.column() : 0;
    const long long cells = (long long)rows * cols;
    for (long long step = 1; step <= cells; ++step) {
        const long long at = (first + step) % cells;
        const QModelIndex index = model->index(int(at / cols), int(at % cols));
        if (model->data(index, Qt::DisplayRole).toString().startsWith(text, Qt::CaseSensitive))
            return index;
    }
    return QModelIndex();
}
