// Saves the 3-D scatter graph of the 60 gasoline spectra (one series per
// spectrum over the wavelengths), with two spectra marked and the legend in
// its top right corner. Entry "scatter3d-graph" of scripts/screenshot.sh.
#include "GasolineShot.h"
#include "Shot.h"
#include "plots/plot3d/About3DGraph_Scatter.h"
#include "plots/plot3d/MarkOP_3D.h"
#include "plots/plot3d/Scatter3D.h"
#include "plots/plot3d/Scatter3DSeriesBuilder.h"
#include "plots/plot3d/ScatterLegend3D.h"

#include "plots/NodeMatrixSubSetPlot_3D.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/QScatter3DSeries>

#include <cstdio>

using namespace VLT::Interfaces;

// Builds the graph from its parts without the program's own window: the node says what to plot,
// the builder makes the series, the legend hears of them by signal, and the marks come last. The
// picture is then put together from two separate renderings.
int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    arma::mat spectra;
    arma::vec octane;
    if (!GasolineShot::load(paths, spectra, octane)) {
        std::fprintf(stderr, "gasoline data not found\n");
        return 1;
    }
    // Armadillo's rows(0, 59) includes both ends, so it takes 60 rows, matching the 60 octane
    // values from head(60).
    GasolineShot::Gasoline matrix(QStringLiteral("Gasoline"), spectra.rows(0, 59), octane.head(60));
    NodeMatrixSubSetPlot_3D node(QStringLiteral("3D Scatter"), PlotEachRow, PlotScatter3D, &matrix,
                                 matrix.getRowGUIDs(), matrix.getColGUIDs());
    node.setPlotExteriorInteriorType(0);
    node.setAxisXGUID(matrix.getXrowGUIDs()[0]);
    node.setAxisXIsNum(true);
    node.setAxisYGUID(QStringLiteral("theNumberFromOne"));
    // Marks are kept by row GUID, not by position; indexes 9 and 40 are the tenth and forty-first
    // spectra.
    node.m_markedRowGuidsExterior = QStringList{node.getRowGUIDs()[9], node.getRowGUIDs()[40]};

    QWidget view;
    view.resize(900, 700);
    auto* layout = new QVBoxLayout(&view);
    layout->setContentsMargins(0, 0, 0, 0);
    About3DGraph_Scatter graph;
    layout->addWidget(graph.m_graphContainer);
    ScatterLegend3D legend(&graph, &view);
    MarkOP_3D marks(&node, &graph);
    Scatter3DSeriesBuilder builder(&node, &graph);
    // Connected before the series are built, as the legend would miss any signal sent earlier.
    QObject::connect(&builder, &Scatter3DSeriesBuilder::add3DScatterNodeToPropertyTreeViewSignal, &legend,
                     &ScatterLegend3D::add3DScatterLegendItemToLegendSlot);
    builder.plotKindsOf3DScatter();
    // Runs after the build, which gives the graph its series. The size of 0.05 is a little below
    // the 0.06 set for marked items further down, so the two marked spectra stand out.
    for (QtDataVisualization::QScatter3DSeries* series : graph.m_seriesMap)
        series->setItemSize(0.05f);
    graph.setAxisXTitle(QStringLiteral("Wavelength"));
    graph.setAxisXTitleVisible(true);
    graph.setAxisYTitle(QStringLiteral("Sample"));
    graph.setAxisYTitleVisible(true);
    graph.setAxisZTitle(QStringLiteral("Absorbance"));
    graph.setAxisZTitleVisible(true);
    graph.m_graph->scene()->activeCamera()->setCameraPreset(QtDataVisualization::Q3DCamera::CameraPresetIsometricRightHigh);
    // Set before the replot, so that the marked items are drawn at this size.
    marks.m_markedItemSize = 0.06;
    marks.replotMarkedItems();

    view.show();
    // The legend is told its parent's size before it is asked to go to the top right corner, a
    // place that depends on that size.
    legend.m_parentWidth = view.width();
    legend.m_parentHeight = view.height();
    legend.scatterLegendPosChangedSlot(ScatterLegendProperty_3D::TopRight);
    legend.show();
    legend.raise();
    Shot::settle(1500);

    // The graph draws through OpenGL: render it to an image and lay the legend over it.
    QImage picture = graph.m_graph->renderToImage(0, view.size());
    // A failed rendering gives a null image, on which a painter cannot start.
    if (picture.isNull())
        return 1;
    // Drops the alpha channel, leaving an opaque picture for the legend to be painted on.
    picture = picture.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.drawPixmap(legend.geometry().topLeft(), legend.grab());
    // Ends the painting before the image is handed on, since the painter would otherwise stay
    // active on it until main returns.
    painter.end();
    return Shot::save(picture, paths.out(QStringLiteral("scatter3d-graph.png"))) ? 0 : 1;
}
