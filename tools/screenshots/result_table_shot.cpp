// Saves a picture of a read-only result table of two data sets: the scores
// of calibration samples (first colour) over those of predicted samples
// (second colour), with their names, Y values and the components' names; and
// of a row set made from a result table, the explained variance of a model
// whose second variable holds only zeros: its cells without a value are
// empty, as in the table itself. Entry "result-table" of scripts/screenshot.sh.
#include "Shot.h"
#include "tables/AlgorithmTableModels.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/MatrixSubTableModels.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixDataRef.h"
#include "matrix/NodeMatrixRowSet.h"

#include <QApplication>
#include <QTimer>

#include <cmath>
#include <memory>

using VLT::Interfaces::NodeMatrix;

namespace {

// n samples by 3 components, named from prefix, one Y column.
std::unique_ptr<NodeMatrix> scores(const QString& name, const QString& prefix, int n, double shift)
{
    arma::mat m(n, 3);
    arma::colvec y(n);
    QStringList names;
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k)
            m(i, k) = shift + std::sin(1.3 * i + k) * (3.0 - k);
        y(i) = 10.0 + 0.5 * i + shift;
        names << QStringLiteral("%1%2").arg(prefix).arg(i + 1, 2, 10, QLatin1Char('0'));
    }
    auto node = std::make_unique<NodeMatrix>(name);
    node->resetData(name, m, {names}, {QStringList{"PC1", "PC2", "PC3"}}, {QStringLiteral("Sample")},
                    {QStringLiteral("Component")}, {}, y, {QStringLiteral("Protein")}, {}, {}, nullptr, false);
    return node;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Shot::Paths paths(argc, argv);
    auto calibration = scores(QStringLiteral("Scores"), QStringLiteral("cal"), 12, 0.0);
    auto predicted = scores(QStringLiteral("Predicted scores"), QStringLiteral("new"), 6, 0.4);

    AlgorithmPlotModel centre;
    AlgorithmFixVModel fixCols;
    AlgorithmFixHModel fixRows;
    FreezeSubTabeView view(&centre, &fixCols, &fixRows);
    view.m_hideCreateSubset = true;
    view.setProperty("IsNeedGraphicalAction", true);
    const QColor first(0, 70, 200);
    const QColor second(210, 40, 40);
    centre.setAlgorithmTableData(first, second, calibration.get(), 0, 1, predicted.get(), 0, 1);
    fixRows.setAlgorithmTableData(calibration.get(), 0, 1, predicted.get(), 0, 1);
    fixCols.setAlgorithmTableData(calibration.get(), 0, 1, predicted.get(), 0, 1);
    view.setWindowTitle(QStringLiteral("Scores table"));
    view.resize(520, 560);
    view.show();

    const double none = arma::datum::nan;
    const arma::mat explained = {{0, 0, 0, 0}, {41.25, none, 12.5, 3.75}, {58.5, none, 20.25, 9.5},
                                 {66.75, none, 31.0, 12.25}};
    VLT::Interfaces::NodeMatrixDataRef variance(QStringLiteral("Explained X Variable Variance"), explained, true, true);
    VLT::Interfaces::NodeMatrixRowSet rows(QStringLiteral("RSets"), &variance, QVector<int>{1, 2, 3});
    MatrixFixedCSubTableViewModel setCentre;
    MatrixFixedVSubTableViewModel setCols;
    MatrixFixedHSubTableViewModel setRows;
    for (MatrixSubTableModelBase* m : std::initializer_list<MatrixSubTableModelBase*>{&setCentre, &setCols, &setRows})
        m->setNodeMatrixSubSet(&rows);
    FreezeSubTabeView setView(&setCentre, &setCols, &setRows);
    setView.setWindowTitle(QStringLiteral("RSets of Explained X Variable Variance"));
    setView.resize(520, 220);
    setView.move(560, 0);
    setView.show();

    int status = 1;
    QTimer::singleShot(300, [&] {
        const bool table = Shot::save(view, paths.out(QStringLiteral("result-table.png")));
        const bool set = Shot::save(setView, paths.out(QStringLiteral("result-table-row-set.png")));
        status = table && set ? 0 : 1;
        app.quit();
    });
    app.exec();
    return status;
}
