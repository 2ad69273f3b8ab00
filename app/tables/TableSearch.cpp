/*
 * Finds table cells by text prefix or by number range. The public functions pair a matcher
 * (textMatch or rangeMatch) with a driver: firstMatch ends the scan at its first hit, allMatches
 * lets it run to the end. Both drivers go through scanCells, which alone fixes the order of
 * visits, so a single search and a full one agree on it.
 */
#include "TableSearch.h"

#include <QAbstractItemModel>

#include <functional>

namespace {

// Visits the cells in scan order until visit returns false.
void scanCells(const QAbstractItemModel* model, const QModelIndex& start,
               const std::function<bool(const QModelIndex&)>& visit)
{
    if (model == nullptr)
        return;
    const int rows = model->rowCount();
    const int cols = model->columnCount();
    if (rows <= 0 || cols <= 0)
        return;
    // A start outside the model's present size is treated like an invalid one and replaced by cell
    // 0.
    const bool inside = start.isValid() && start.row() < rows && start.column() < cols;
    const long long first = inside ? (long long)start.row() * cols + start.column() : 0;
    // The cast comes before the multiplication, because rows times columns can exceed an int.
    const long long cells = (long long)rows * cols;
    // Counting from 1 puts the start cell last. In a table of 2 rows and 3 columns with start (0,
    // 2), first is 2 and the visits go 3, 4, 5, 0, 1, 2.
    for (long long step = 1; step <= cells; ++step) {
        const long long at = (first + step) % cells;
        if (!visit(model->index(int(at / cols), int(at % cols))))
            return;
    }
}

std::function<bool(const QModelIndex&)> textMatch(const QString& text)
{
    return [text](const QModelIndex& index) {
        return index.data(Qt::DisplayRole).toString().startsWith(text, Qt::CaseSensitive);
    };
}

std::function<bool(const QModelIndex&)> rangeMatch(double lower, double upper)
{
    return [lower, upper](const QModelIndex& index) {
        bool ok = false;
        const double value = index.data(Qt::DisplayRole).toDouble(&ok);
        // NaN fails both comparisons, and a lower bound above the upper one matches nothing.
        return ok && value >= lower && value <= upper;
    };
}

QModelIndex firstMatch(const QAbstractItemModel* model, const QModelIndex& start,
                       const std::function<bool(const QModelIndex&)>& match)
{
    QModelIndex found;
    scanCells(model, start, [&](const QModelIndex& index) {
        if (!match(index))
            return true;
        found = index;
        return false;
    });
    return found;
}

QModelIndexList allMatches(const QAbstractItemModel* model, const QModelIndex& start,
                           const std::function<bool(const QModelIndex&)>& match)
{
    QModelIndexList found;
    scanCells(model, start, [&](const QModelIndex& index) {
        if (match(index))
            found << index;
        return true;
    });
    return found;
}

} // namespace

QModelIndex findNextText(const QAbstractItemModel* model, const QModelIndex& start, const QString& text)
{
    return firstMatch(model, start, textMatch(text));
}

QModelIndexList findAllText(const QAbstractItemModel* model, const QModelIndex& start, const QString& text)
{
    return allMatches(model, start, textMatch(text));
}

QModelIndex findNextInRange(const QAbstractItemModel* model, const QModelIndex& start, double lower, double upper)
{
    return firstMatch(model, start, rangeMatch(lower, upper));
}

QModelIndexList findAllInRange(const QAbstractItemModel* model, const QModelIndex& start, double lower,
                               double upper)
{
    return allMatches(model, start, rangeMatch(lower, upper));
}
