// Saves pictures of the plot widget over four plot nodes: spectra as lines
// against their wavelengths, a scatter of two variables grouped by a class
// column, a matrix image, and a 3-D surface.
// Entry "plot-widget" of scripts/screenshot.sh.
#include "Shot.h"
#include "plots/QwtPlotEx.h"
#include "plots/plot3d/Plot3DView.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/PlotInterface.h"

#include <QApplication>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <memory>

using namespace VLT::Interfaces;

namespace {

// 40 spectra of 300 points from 1000 to 2500 nm: two bands whose heights vary by sample.
std::unique_ptr<NodeMatrix> spectra()
{
    // The sample count n enters the band heights below, and p fixes the wavelength grid of 5 nm
    // steps that starts at 1000.
    const int n = 40, p = 300;
    arma::mat m(n, p);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < p; ++j) {
            const double w = 1000.0 + 5.0 * j;
            // The first band grows with the sample number while the second shrinks: sample 0 has
            // heights 0.5 and 0.9, sample 39 has 0.89 and 0.315. The peaks fall on whole columns,
            // j = 90 for 1450 and j = 188 for 1940.
            m(i, j) = 0.2 + 0.002 * i + (0.5 + 0.01 * i) * std::exp(-std::pow((w - 1450.0) / 60.0, 2)) +
                      (0.3 + 0.015 * (n - i)) * std::exp(-std::pow((w - 1940.0) / 80.0, 2));
        }
    auto matrix = std::make_unique<NodeMatrix>(QStringLiteral("Spectra"), m, true, true);
    // This must come before the loop, which looks up the last row of X and writes the wavelengths
    // there.
    matrix->fixRowTableAppendX();
    // Same formula as w above, so the axis values agree with the positions of the bands.
    for (int j = 0; j < p; ++j)
        matrix->setX(matrix->getX()->n_rows - 1, j, 1000.0 + 5.0 * j);
    return matrix;
}

// 60 samples of two variables in three classes, the class in a Y column.
std::unique_ptr<NodeMatrix> classes()
{
    arma::mat m(60, 2);
    for (int i = 0; i < 60; ++i) {
        const int k = i % 3;
        // Class k is centred on (2k, 1.5k), that is (0, 0), (2, 1.5) and (4, 3). The sine and
        // cosine spread the points by at most 1 each way, and being fixed functions of i they give
        // the same picture on each run.
        m(i, 0) = 2.0 * k + std::sin(i * 1.7);
        m(i, 1) = 1.5 * k + std::cos(i * 2.3);
    }
    auto matrix = std::make_unique<NodeMatrix>(QStringLiteral("Classes"), m, true, true);
    matrix->fixColTableAppendY();
    // Taken after the append, so it is the index of the last Y column as it then stands.
    const int y = static_cast<int>(matrix->getY()->n_cols) - 1;
    // The class value is k + 1: sample 4 has k = 1, lies around (2, 1.5) and gets class 2.
    for (int i = 0; i < 60; ++i)
        matrix->setY(i, y, 1 + i % 3);
    return matrix;
}

// A smooth hill over 30 x 40 cells, values in 0..1.
std::unique_ptr<NodeMatrix> hill()
{
    arma::mat m(30, 40);
    // The indices are unsigned, but subtracting a double constant makes the difference a double,
    // so row 0 gives -15 and does not wrap around. The peak of 1 is at row 15, column 22.
    for (arma::uword r = 0; r < m.n_rows; ++r)
        for (arma::uword c = 0; c < m.n_cols; ++c)
            m(r, c) = std::exp(-(std::pow((r - 15.0) / 8.0, 2) + std::pow((c - 22.0) / 10.0, 2)));
    return std::make_unique<NodeMatrix>(QStringLiteral("Hill"), m, true, true);
}

// Builds a plot node over the whole matrix by passing the GUIDs of its rows and columns. The node
// is given a plain pointer, so the matrix has to outlive it; main declares each matrix before its
// nodes, and they are destroyed in the reverse order.
std::unique_ptr<NodeMatrixSubSetPlot> plotOf(NodeMatrix* matrix, int rowCol, int kind, int exteriorInterior)
{
    auto node = std::make_unique<NodeMatrixSubSetPlot>(QStringLiteral("Plot"), PlotRowColType(rowCol),
                                                       PlotCurveType(kind), matrix, matrix->getRowGUIDs(),
                                                       matrix->getColGUIDs());
    node->setPlotExteriorInteriorType(exteriorInterior);
    return node;
}

// Shows the window and runs the pending events first, so that layout and painting have had their
// turn before the picture is taken.
QImage grabWidget(QWidget& window)
{
    window.show();
    QApplication::processEvents();
    return window.grab().toImage();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Shot::Paths paths(argc, argv);
    // Gathered with &=, which does not short-circuit: a failed save still lets the later pictures
    // be taken and shows up in the exit code.
    bool ok = true;

    auto lines = spectra();
    auto lineNode = plotOf(lines.get(), 0, PlotLine, 0);
    // The last X row is the one spectra() filled with wavelengths.
    lineNode->setAxisXGUID(lines->getXrowGUIDs().last());
    lineNode->setAxisXIsNum(true);
    {
        QWidget window;
        window.resize(900, 560);
        // The window is the parent and deletes the widget at the end of this block, while the plot
        // node still exists.
        new QwtPlotEx(lineNode.get(), &window);
        ok &= Shot::save(grabWidget(window), paths.out(QStringLiteral("plot-widget-spectra.png")));
    }

    auto grouped = classes();
    auto scatterNode = plotOf(grouped.get(), 1, PlotScatter, 1);
    // Groups the points by the last Y column, where classes() stored the values 1 to 3.
    scatterNode->setInteriorScatterSymbolColGUID(grouped->getYcolGUIDs().last());
    {
        QWidget window;
        window.resize(700, 520);
        new QwtPlotEx(scatterNode.get(), &window);
        ok &= Shot::save(grabWidget(window), paths.out(QStringLiteral("plot-widget-grouped-scatter.png")));
    }

    auto image = hill();
    auto imageNode = plotOf(image.get(), 0, PlotImage, 0);
    {
        QWidget window;
        window.resize(700, 520);
        new QwtPlotEx(imageNode.get(), &window);
        ok &= Shot::save(grabWidget(window), paths.out(QStringLiteral("plot-widget-image.png")));
    }

    // Uses the same hill matrix as the image plot, this time with both axes counted from one.
    auto surfaceNode = plotOf(image.get(), 0, PlotSurface3D, 0);
    surfaceNode->setAxisXGUID(plotAxisNumberFromOne());
    surfaceNode->setAxisYGUID(plotAxisNumberFromOne());
    {
        QWidget window;
        window.resize(800, 600);
        auto* widget = new QwtPlotEx(surfaceNode.get(), &window);
        window.show();
        QApplication::processEvents();
        // The surface has a view of its own, whose frame buffer is read here in place of
        // grabWidget(). It is fetched after the window has been shown and its events run; a null
        // view counts as a failure and is not dereferenced.
        Plot3DView* view = widget->getSurface3DView();
        ok &= view && Shot::save(view->grabFrameBuffer(), paths.out(QStringLiteral("plot-widget-surface.png")));
    }
    return ok ? 0 : 1;
}
