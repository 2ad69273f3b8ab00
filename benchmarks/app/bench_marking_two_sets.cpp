// Rectangle-marks all 10000 points of the calibration set of a two-set
// scatter and redraws both sets' marks (10000 points each, a third of the
// GUIDs shared), offscreen. Prints the median of 10 runs; fails above 100 ms.
// Argument: points per set.

#include "plots/MarkingPlotItems.h"
#include "plots/QwtPlotEx.h"
#include "plots/property/Property.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace VLT::Interfaces;

namespace {

// Gives the same matrix for x and y of a set, so both axes come from the columns of one score
// matrix. It only keeps the pointers, so the matrices must outlive the node; main declares them
// first for that.
class TwoSetNode : public NodeMatrixSubSetPlot
{
public:
    TwoSetNode(NodeMatrix* x1, NodeMatrix* x2) : NodeMatrixSubSetPlot(QStringLiteral("two sets")), m_x1(x1), m_x2(x2)
    {
        setPlotRowColType(1);
        setPlotCurveType(1);
    }
    NodeMatrix* getNodeMatrix1() override { return m_x1; }
    NodeMatrix* getNodeMatrix2() override { return m_x2; }
    NodeMatrix* getNodeMatrix1y() override { return m_x1; }
    NodeMatrix* getNodeMatrix2y() override { return m_x2; }

private:
    NodeMatrix* m_x1;
    NodeMatrix* m_x2;
};

// Makes n rows of two normally distributed columns, moved by shift. The row GUIDs number from
// firstGuid to firstGuid + n - 1, so two sets whose ranges overlap share those GUIDs although
// their values differ.
std::unique_ptr<NodeMatrix> scores(int n, int firstGuid, double shift)
{
    arma::mat m(n, 2, arma::fill::randn);
    m += shift;
    QStringList rows;
    for (int i = 0; i < n; ++i)
        rows << QStringLiteral("{sample-%1}").arg(firstGuid + i);
    return std::make_unique<NodeMatrix>(QStringLiteral("scores"), m, QVector<QStringList>{}, QVector<QStringList>{},
                                        rows, QStringList{QStringLiteral("{t1}"), QStringLiteral("{t2}")});
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    // The fixed seed gives the same points on every start, which keeps timings comparable.
    arma::arma_rng::set_seed(7);
    auto cal = scores(n, 0, 0.0);
    // With n = 10000 the second set starts at 6666 and ends at 16665, so it shares 6666 to 9999,
    // which is 3334 GUIDs, with the first.
    auto pred = scores(n, 2 * n / 3, 0.5);
    TwoSetNode node(cal.get(), pred.get());

    QWidget window;
    window.resize(1200, 800);
    auto* widget = new QwtPlotEx(&node, &window);
    widget->resize(1200, 800);
    window.show();
    QApplication::processEvents();

    QAction markRect, unmarkRect, markOne, unmarkAll, reverse, showCal, showPred;
    for (QAction* a : {&markRect, &showCal, &showPred}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    std::vector<std::unique_ptr<InternalMdiPlotItem>> items;
    items.push_back(std::make_unique<InternalMdiPlotItem>("Calibration Set", 1, 0, widget, &node, &window));
    items.push_back(std::make_unique<InternalMdiPlotItem>("Prediction Set", 2, 0, widget, &node, &window));
    items[0]->setLabelAction(&showCal);
    items[1]->setLabelAction(&showPred);
    for (auto& item : items) {
        item->setMarkActions(&markRect, &unmarkRect, &markOne, &unmarkAll, &reverse);
        // A change signalled by one item goes to the node's signal and from there to the slots of
        // both items. Direct connections run the whole chain inside the emitting call, so its work
        // falls within the timing of markWithRect; queued ones would run after the clock is read.
        QObject::connect(item.get(), &MarkingPlotItem::markedDataGUIDsChangedSignal, &node,
                         &NodeMatrixSubSetPlot::markThisSignal, Qt::DirectConnection);
        QObject::connect(&node, &NodeMatrixSubSetPlot::markThisSignal, item.get(), &MarkingPlotItem::markThisSlot,
                         Qt::DirectConnection);
        item->plotIndex(0, 1);
    }
    widget->getPlot()->replot();
    // The scores stay within a few units of zero, so this rectangle encloses every point.
    const QPointF corner1(-1e6, -1e6), corner2(1e6, 1e6);

    std::vector<double> times;
    for (int k = 0; k < 10; ++k) {
        // Emptied off the clock, so that each run starts without the GUIDs marked by the run
        // before.
        node.m_markedDataGUIDs.clear();
        QElapsedTimer t;
        t.start();
        items[0]->markWithRect(corner1, corner2);
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    // Ten sorted times have two middle ones, at indexes 4 and 5; these indexes must change with
    // the number of runs.
    const double median = (times[4] + times[5]) / 2.0;
    std::printf("two-set marking, %d points per set: %d marked, calibration marks %zu, prediction marks %zu, "
                "median %.1f ms (min %.1f, max %.1f)\n",
                n, int(node.m_markedDataGUIDs.size()), items[0]->markCurve()->dataSize(),
                items[1]->markCurve()->dataSize(), median, times.front(), times.back());
    // The items go while the plot, node and actions they were given still exist.
    items.clear();
    return median < 100.0 ? 0 : 1;
}
