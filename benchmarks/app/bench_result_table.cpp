// Times the read-only result table: the flagged fill of a biplot table of
// 20000 samples and 2000 variables (centre, fixed rows and fixed columns),
// and selecting 5000 marked samples of 20000 by GUID and reading the
// selection back as GUIDs. Prints the best of five runs; the machine may be
// shared, so run it more than once.

#include "tables/AlgorithmTableModels.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/TableViews.h"

#include "matrix/NodeMatrix.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>

#include <algorithm>
#include <cstdio>
#include <memory>

using VLT::Interfaces::NodeMatrix;

namespace {

// Returns null when resetData refuses the shapes, so main tests the result before using it. The
// title lists are sized from the data: one per label list, one per column of y and one per row of
// x. An empty x, as the scores pass, gives no x titles.
std::unique_ptr<NodeMatrix> make(const QString& name, const arma::mat& data, const QVector<QStringList>& rowNames,
                                 const QVector<QStringList>& colNames, const arma::mat& y, const arma::mat& x)
{
    auto node = std::make_unique<NodeMatrix>(name);
    QVector<QString> rowTitles(rowNames.size(), QStringLiteral("name"));
    QVector<QString> colTitles(colNames.size(), QStringLiteral("name"));
    QVector<QString> yTitles(int(y.n_cols), QStringLiteral("y"));
    QVector<QString> xTitles(int(x.n_rows), QStringLiteral("x"));
    if (!node->resetData(name, data, rowNames, colNames, rowTitles, colTitles, {}, y, yTitles, x, xTitles, nullptr,
                         false))
        return nullptr;
    return node;
}

// Counts from zero: numbered("PC", 3) gives PC0, PC1, PC2.
QStringList numbered(const QString& prefix, int n)
{
    QStringList out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out << prefix + QString::number(i);
    return out;
}

// Takes the minimum, not the mean, because other load on the machine can only add time. The
// callable runs five times, so it must be repeatable. Nanoseconds over 1e6 give milliseconds.
template <class F>
double bestOfFive(F run)
{
    double best = 1e300;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = 20000;
    const int p = 2000;
    auto scores = make(QStringLiteral("Scores"), arma::randu<arma::mat>(n, 3), {numbered("s", n)},
                       {numbered("PC", 3)}, arma::randu<arma::mat>(n, 1), {});
    // Components are the rows here, while in the scores they are the columns. The x row runs from
    // 1000 to 2999, one value for each of the 2000 variables.
    auto loadings = make(QStringLiteral("Loadings"), arma::randu<arma::mat>(3, p), {numbered("PC", 3)},
                         {numbered("v", p)}, {}, arma::regspace<arma::rowvec>(1000, 1000 + p - 1));
    if (!scores || !loadings) {
        std::fprintf(stderr, "could not build the matrices\n");
        return 1;
    }

    AlgorithmPlotModel centre;
    AlgorithmFixHModel rows;
    AlgorithmFixVModel cols;
    // One run fills all three models, so the figure is their sum. Runs after the first also
    // replace the content left by the one before.
    const double fill = bestOfFive([&] {
        // The flag before each matrix is false for the scores, read by column, and true for the
        // loadings, whose components lie in rows.
        centre.setAlgorithmTableData(Qt::red, Qt::blue, false, scores.get(), 0, false, scores.get(), 1, true,
                                     loadings.get(), 0, true, loadings.get(), 1);
        rows.setAlgorithmTableData(false, scores.get(), 0, false, scores.get(), 1, true, loadings.get(), 0, true,
                                   loadings.get(), 1);
        cols.setAlgorithmTableData(false, scores.get(), 0, false, scores.get(), 1, true, loadings.get(), 0, true,
                                   loadings.get(), 1);
    });
    std::printf("flagged fill, %d samples + %d variables (%d x %d shown, fixed columns %d x %d): %.1f ms "
                "(target 50 ms)\n",
                n, p, centre.rowCount(), centre.columnCount(), cols.rowCount(), cols.columnCount(), fill);

    // The models are declared before the view that is given pointers to them, so they are
    // destroyed after it.
    AlgorithmPlotModel table;
    AlgorithmFixHModel tableRows;
    AlgorithmFixVModel tableCols;
    table.setAlgorithmTableData(Qt::red, Qt::blue, false, scores.get(), 0, scores.get(), 1);
    FreezeSubTabeView view(&table, &tableCols, &tableRows);
    // Every fourth sample, 20000 / 4 = 5000 GUIDs, gathered outside the timed part.
    QStringList marked;
    for (int i = 0; i < n; i += 4)
        marked << scores->getRowGUIDs().at(i);
    int found = 0;
    const double select = bestOfFive([&] {
        // Without this, runs two to five would start with the rows already selected. The clearing
        // counts in the time.
        view.centreTable()->selectionModel()->clearSelection();
        view.selectMarkedGUIDs(marked, true, 0, 0);
        QStringList rowGUIDs, colGUIDs;
        bool wholeRows = false, wholeCols = false;
        view.getSelectedRowsCols(rowGUIDs, colGUIDs, wholeRows, wholeCols);
        // Keeps the last run's count, printed beside the number marked so that a mismatch shows.
        found = rowGUIDs.size();
    });
    std::printf("select %d marked rows of %d and read them back (%d): %.1f ms (target 200 ms)\n",
                int(marked.size()), n, found, select);
    return 0;
}
