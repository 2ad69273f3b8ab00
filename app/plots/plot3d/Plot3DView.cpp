#include "Plot3DView.h"

#include <qwtplot3d/qwt3d_enrichment_std.h>

Plot3DView::Plot3DView(QWidget* parent) : Qwt3D::SurfacePlot(parent, static_cast<const QGLWidget*>(nullptr)) {}

void Plot3DView::setViewTitle(const QString& title)
{
    m_title = title;
    setTitle(title);
}

void Plot3DView::setPointSize(int size)
{
    // The view keeps its own copy of the style; reconfigure that one.
    if (auto* dot = dynamic_cast<Qwt3D::Dot*>(userStyle()))
        dot->configure(static_cast<double>(size), true);
    else
        setPlotStyle(Qwt3D::Dot(static_cast<double>(size), true));
    m_pointSize = size;
}
