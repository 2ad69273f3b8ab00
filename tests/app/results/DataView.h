#pragma once
// What a result window's "Switch to Data" shows, read from its table, and the
// set toggles of the window frames that show two sets.

#include "ResultWindowFixture.h"

#include "plots/QwtPlotEx.h"
#include "results/MdiModelErrorCurves.h"
#include "results/PredictionResultWindow.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/TableViews.h"

#include <QAction>
#include <QItemSelectionModel>

#include <algorithm>
#include <utility>
#include <vector>

namespace resultwindowtest {

// The numbers, the text colour of each row and of each column, the first
// name column at the left, the first name row above, the heads of the left
// columns and of the rows above, and the selected rows.
struct DataView
{
    arma::mat values;
    QStringList colours;
    QStringList columnColours;
    QStringList samples;
    QStringList heads;
    QStringList leftHeads;
    QStringList topHeads;
    std::vector<int> selectedRows;
};

// The table the window shows now.
inline DataView readDataView(MdiChildMatrixPlot& w)
{
    FreezeSubTabeView* table = w.tableView();
    EXPECT_TRUE(table->isVisible());
    const QAbstractItemModel* centre = table->centreTable()->model();
    const QAbstractItemModel* left = table->fixColTable()->model();
    const QAbstractItemModel* top = table->fixRowTable()->model();
    auto colour = [centre](int r, int c) {
        return centre->data(centre->index(r, c), Qt::ForegroundRole).value<QColor>().name();
    };
    DataView view;
    view.values.set_size(arma::uword(centre->rowCount()), arma::uword(centre->columnCount()));
    for (int r = 0; r < centre->rowCount(); ++r) {
        for (int c = 0; c < centre->columnCount(); ++c) {
            const QVariant cell = centre->data(centre->index(r, c));
            // A blank cell reads as NaN, which equals nothing.
            view.values(arma::uword(r), arma::uword(c)) = cell.isValid() ? cell.toDouble() : arma::datum::nan;
        }
        view.colours << colour(r, 0);
    }
    for (int c = 0; c < centre->columnCount(); ++c)
        view.columnColours << colour(0, c);
    for (int r = 0; r < left->rowCount(); ++r)
        view.samples << left->data(left->index(r, 0)).toString();
    for (int c = 0; c < top->columnCount(); ++c)
        view.heads << top->data(top->index(0, c)).toString();
    for (int c = 0; c < left->columnCount(); ++c)
        view.leftHeads << left->headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < top->rowCount(); ++r)
        view.topHeads << top->headerData(r, Qt::Vertical).toString();
    for (const QModelIndex& index : table->centreTable()->selectionModel()->selectedRows())
        view.selectedRows.push_back(index.row());
    std::sort(view.selectedRows.begin(), view.selectedRows.end());
    return view;
}

// "Switch to Data", the table read, and "Back" to the plot.
inline DataView switchToData(MdiChildMatrixPlot& w)
{
    w.plotWidget()->getSwitchToDataAction()->trigger();
    DataView view = readDataView(w);
    w.showGraphicsSlot();
    return view;
}

// The set toggles of a window frame that shows two sets; null for others.
inline std::pair<QAction*, QAction*> setActions(MdiChild* w)
{
    if (auto* line = dynamic_cast<PredictionResultWindow*>(w))
        return {line->calSetAction(), line->preSetAction()};
    if (auto* scatter = dynamic_cast<ResultScatterWindow*>(w))
        return {scatter->calSetAction(), scatter->valSetAction()};
    if (auto* samples = dynamic_cast<MdiModelXOrY_ERCalValBase*>(w))
        return {samples->calSetAction(), samples->valSetAction()};
    if (auto* sizes = dynamic_cast<MdiModelXYERCalValBase*>(w))
        return {sizes->calSetAction(), sizes->valSetAction()};
    return {nullptr, nullptr};
}

// Shows exactly the sets asked for, turning one on before the other goes
// off: the frames keep one set shown.
inline void showSets(const std::pair<QAction*, QAction*>& sets, bool first, bool second)
{
    if (first && !sets.first->isChecked())
        sets.first->trigger();
    if (second && !sets.second->isChecked())
        sets.second->trigger();
    if (!first && sets.first->isChecked())
        sets.first->trigger();
    if (!second && sets.second->isChecked())
        sets.second->trigger();
}

} // namespace resultwindowtest
