// The 3-D variant of the plot widget: views, their menu, their fixed look,
// axis labels in data units, and drawing meshes into them.

#include "QwtPlotEx.h"

#include "plots/PlotRecords.h"
#include "plots/plot3d/LabelLinearScale.h"
#include "plots/plot3d/Mesh3D.h"
#include "plots/plot3d/PSurface.h"
#include "plots/plot3d/Plot3DView.h"
#include "plots/plot3d/Scatter3DPropertyWidget.h"
#include "plots/plot3d/Surface3DPropertyWidget.h"

#include <QMenu>

#include <qwtplot3d/qwt3d_color.h>

namespace {

// Both parameters of a mesh surface run from minus this value to zero, one full turn each.
constexpr double kTwoPi = 6.283185307179586;

// The colour table of the views: five stretches, each running linearly
// between its first and last colour.
Qwt3D::ColorVector colourTable()
{
    struct Stretch
    {
        int first, last;
        int from[3], to[3];
    };
    // The stretches join without a gap and cover 0 to 252, exactly the 253 entries of the table.
    // An index left out would keep the default colour, and one past 252 would write outside the
    // vector.
    static const Stretch stretches[] = {
        {0, 47, {16, 88, 244}, {76, 108, 24}},       {48, 103, {68, 104, 0}, {136, 136, 152}},
        {104, 145, {128, 144, 176}, {160, 92, 12}},  {146, 224, {152, 80, 0}, {228, 200, 136}},
        {225, 252, {236, 220, 128}, {172, 128, 152}},
    };
    Qwt3D::ColorVector table(253);
    for (const Stretch& s : stretches) {
        for (int k = s.first; k <= s.last; ++k) {
            // For example k = 24 in the first stretch gives t = 24/47, about 0.51, so red is 16 +
            // 0.51 * 60, rounded to 47 and stored as 47/255. The test keeps a stretch of a single
            // entry from dividing zero by zero.
            const double t = s.last == s.first ? 0.0 : double(k - s.first) / double(s.last - s.first);
            auto channel = [&](int c) { return qRound(s.from[c] + t * (s.to[c] - s.from[c])) / 255.0; };
            table[static_cast<size_t>(k)] = Qwt3D::RGBA(channel(0), channel(1), channel(2), 1.0);
        }
    }
    return table;
}

void drawMesh(Plot3DView* view, const Mesh3D& mesh)
{
    // The view's GL context is made current before the surface is built for it. The surface itself
    // lives only until this function returns, so nothing may hold on to its address.
    view->makeCurrent();
    PSurface surface(*view, mesh.points);
    surface.setMesh(mesh.outer, mesh.inner);
    surface.setDomain(-kTwoPi, 0.0, -kTwoPi, 0.0);
    surface.setPeriodic(true, true);
    surface.create();
}

} // namespace

// The menu has no parent widget: the unique_ptr owns it, the menu owns its actions, and a second
// call would replace and delete the first menu.
void QwtPlotEx::create3DContextMenu()
{
    m_contextMenu3D = std::make_unique<QMenu>();
    QAction* data = m_contextMenu3D->addAction(QIcon(QStringLiteral(":/res/PlotMatrixView.png")), tr("Switch to Data"));
    connect(data, &QAction::triggered, this, &QwtPlotEx::emitShowDataSignal);
    QAction* legend = m_contextMenu3D->addAction(QIcon(QStringLiteral(":/res/PlotLegend.png")), tr("Legend"));
    connect(legend, &QAction::triggered, this, &QwtPlotEx::showHideLegend);
    QAction* property = m_contextMenu3D->addAction(QIcon(QStringLiteral(":/res/PlotProperty.png")), tr("Property"));
    connect(property, &QAction::triggered, this, &QwtPlotEx::propertyDialog);
}

// Reads the node without a null test, so m_node must be set before the call. The view is a child
// of this widget and is deleted with it.
void QwtPlotEx::create3DScatterView()
{
    m_scatter3DView = new Plot3DView(this);
    auto* record = plotRecord<Scatter3DProperty>(m_node, m_node->m_scatter3DPropertyGUID);
    // Without its record the view shows default dots and no dialog.
    m_scatter3DView->setPointSize(record ? record->m_pointSz : Scatter3DProperty().m_pointSz);
    if (record)
        m_scatter3DWidget = std::make_unique<Scatter3DPropertyWidget>(m_node, m_scatter3DView, record);
    setSingleWidgetLayout(m_scatter3DView);
    m_scatter3DView->show();
    m_scatter3DView->setViewTitle(record ? record->m_plotTittle : QString());
    m_scatter3DView->showColorLegend(true);
}

void QwtPlotEx::create3DSurfaceView()
{
    m_surface3DView = new Plot3DView(this);
    auto* record = plotRecord<Surface3DProperty>(m_node, m_node->m_surface3DPropertyGUID);
    // Unlike the scatter view, this one needs its record: m_surface3DWidget stays null here, and
    // draw3DSurface tests that pointer before it draws.
    if (!record)
        return;
    m_surface3DWidget = std::make_unique<Surface3DPropertyWidget>(m_node, m_surface3DView, record);
    setSingleWidgetLayout(m_surface3DView);
    m_surface3DView->show();
    m_surface3DView->showColorLegend(true);
}

// Runs after drawMesh and before set3DAxisRanges. Each drawing passes through here, so rotation,
// shift, scale and zoom go back to these fixed values.
void QwtPlotEx::prepare3DView(Plot3DView* view)
{
    view->setRotation(30, 0, 15);
    view->setViewportShift(0.05, 0);
    view->setScale(1, 1, 1);
    view->setZoom(0.95);

    // The 100 sizes only the default colours, which setColorVector replaces with the 253 entries
    // of colourTable.
    auto* colour = new Qwt3D::StandardColor(view, 100);
    colour->setColorVector(colourTable());
    view->setMeshColor(Qwt3D::RGBA(0, 0, 0, 0));
    view->setMeshLineWidth(0.0001);
    view->setDataColor(colour);
    view->updateData();
    view->updateNormals();

    // Follows the flag, so a colour legend that was hidden stays hidden when the plot is drawn
    // again.
    view->showColorLegend(!m_colorLegendHidden);
    view->updateGL();
    view->legend()->setMajors(7);
    view->legend()->setMinors(5);

    Qwt3D::CoordinateSystem* system = view->coordinates();
    system->setStyle(Qwt3D::BOX, Qwt3D::X1, Qwt3D::Y1, Qwt3D::Z1);
    system->setNumberColor(Qwt3D::RGBA(1, 0, 0, 1));
    static const char* const names[] = {"X1", "Y1", "Z1", "X2", "X3", "X4", "Y2", "Y3", "Y4", "Z2", "Z3", "Z4"};
    static const Qwt3D::AXIS ids[] = {Qwt3D::X1, Qwt3D::Y1, Qwt3D::Z1, Qwt3D::X2, Qwt3D::X3, Qwt3D::X4,
                                      Qwt3D::Y2, Qwt3D::Y3, Qwt3D::Y4, Qwt3D::Z2, Qwt3D::Z3, Qwt3D::Z4};
    // The two arrays are read in parallel and must keep the same order and length: index 3 gives
    // the label "X2" to the axis Qwt3D::X2.
    for (size_t i = 0; i < 12; ++i) {
        Qwt3D::Axis& axis = system->axes[ids[i]];
        axis.setLabelString(QString::fromLatin1(names[i]));
        axis.setAutoScale(true);
    }
    system->axes[Qwt3D::Z1].setLabel(true);
}

void QwtPlotEx::set3DAxisRanges(Plot3DView* view, double xMin, double xMax, double yMin, double yMax, double zMin,
                                double zMax)
{
    Qwt3D::CoordinateSystem* system = view->coordinates();
    for (Qwt3D::Axis& axis : system->axes) {
        axis.setMajors(5);
        axis.setMinors(4);
    }
    // Has to come before the setScale calls below, because it gives every axis a plain linear
    // scale and would replace theirs.
    system->setStandardScale();
    // prepare3DView turned automatic scaling on; left on, an axis could choose its own limits and
    // tick intervals.
    for (Qwt3D::Axis& axis : system->axes)
        axis.setAutoScale(false);
    // Each axis gets a scale of its own, since a Qwt3D axis takes ownership of the one handed to
    // it; one object shared by four axes would be deleted more than once.
    for (Qwt3D::AXIS id : {Qwt3D::X1, Qwt3D::X2, Qwt3D::X3, Qwt3D::X4})
        system->axes[id].setScale(new LabelLinearScale(xMin, xMax));
    for (Qwt3D::AXIS id : {Qwt3D::Y1, Qwt3D::Y2, Qwt3D::Y3, Qwt3D::Y4})
        system->axes[id].setScale(new LabelLinearScale(yMin, yMax));
    for (Qwt3D::AXIS id : {Qwt3D::Z1, Qwt3D::Z2, Qwt3D::Z3, Qwt3D::Z4})
        system->axes[id].setScale(new LabelLinearScale(zMin, zMax));
    // The colour legend spans the same range as the Z axes, so a colour and a height read as the
    // same value.
    view->legend()->setLimits(zMin, zMax);
    view->updateGL();
}

void QwtPlotEx::draw3DScatter()
{
    if (!m_scatter3DView || !m_node)
        return;
    Mesh3D mesh;
    // Type 0 draws the grid and type 1 the interior points; any other type leaves the mesh as
    // constructed.
    if (m_node->plotExteriorInteriorType() == 0)
        mesh = gridMesh3D(*m_node);
    else if (m_node->plotExteriorInteriorType() == 1)
        mesh = interiorScatterMesh3D(*m_node);
    if (mesh.isEmpty())
        return;
    drawMesh(m_scatter3DView, mesh);
    prepare3DView(m_scatter3DView);
    set3DAxisRanges(m_scatter3DView, mesh.xMin, mesh.xMax, mesh.yMin, mesh.yMax, mesh.zMin, mesh.zMax);
}

void QwtPlotEx::draw3DSurface()
{
    // Without its record the view was never laid out: the widget stays empty.
    if (!m_surface3DView || !m_surface3DWidget || !m_node)
        return;
    // The surface is built from the grid mesh whatever plotExteriorInteriorType says; only the
    // scatter plot tells the types apart.
    const Mesh3D mesh = gridMesh3D(*m_node);
    if (mesh.isEmpty())
        return;
    drawMesh(m_surface3DView, mesh);
    prepare3DView(m_surface3DView);
    set3DAxisRanges(m_surface3DView, mesh.xMin, mesh.xMax, mesh.yMin, mesh.yMax, mesh.zMin, mesh.zMax);
}

void QwtPlotEx::indexXYZChangedSlot(int xIndex, int yIndex, int zIndex)
{
    if (!m_scatter3DView || !m_node)
        return;
    const Mesh3D mesh = chosenScatterMesh3D(*m_node, xIndex, yIndex, zIndex);
    // An empty mesh leaves the view's data, look and axis ranges as they were; the view is then
    // merely repainted.
    if (!mesh.isEmpty()) {
        drawMesh(m_scatter3DView, mesh);
        prepare3DView(m_scatter3DView);
        set3DAxisRanges(m_scatter3DView, mesh.xMin, mesh.xMax, mesh.yMin, mesh.yMax, mesh.zMin, mesh.zMax);
    }
    m_scatter3DView->updateGL();
}
