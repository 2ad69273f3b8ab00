// "Mark Reverse" of a plot window over a 10000-row node with every other row
// marked: the window's list of marked rows, without redrawing. Prints the
// median of 21 reversals; fails above 20 ms. Argument: rows.

#include "ribbon/RibbonPage.h"
#include "windows/MdiChildMatrixPlot.h"
#include "windows/NodeWindows.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/PlotInterface.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace VLT::Interfaces;

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;

    arma::mat m(n, 2, arma::fill::randu);
    NodeMatrix matrix(QStringLiteral("Samples"), m, true, true);
    // One curve per column keeps the drawing small; the rows are the marked items.
    NodeMatrixSubSetPlot node(QStringLiteral("Plot"), PlotEachCol, PlotLine, &matrix, matrix.getRowGUIDs(),
                              matrix.getColGUIDs());
    node.setPlotExteriorInteriorType(0);
    node.m_bCurrentPlotNodeMatrixRowOrCol = true;
    for (int i = 0; i < n; i += 2)
        node.m_markedDataGUIDs << matrix.getRowGUIDs().at(i);

    Qtitan::RibbonPage page(QStringLiteral("Plot"));
    std::unique_ptr<MdiChild> child(NodeWindows::create(&node, &page));
    auto* window = dynamic_cast<MdiChildMatrixPlot*>(child.get());
    if (!window) {
        std::fprintf(stderr, "no plot window\n");
        return 2;
    }

    std::vector<double> ms;
    for (int run = 0; run < 21; ++run) {
        QElapsedTimer timer;
        timer.start();
        window->reverseMarkSlot();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("mark reverse over %d rows: median %.2f ms (min %.2f, max %.2f), %d marked after\n", n, median,
                ms.front(), ms.back(), int(node.m_markedDataGUIDs.size()));
    return median <= 20.0 ? 0 : 1;
}
