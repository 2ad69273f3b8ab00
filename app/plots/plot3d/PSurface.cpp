#include "PSurface.h"

PSurface::PSurface(Qwt3D::SurfacePlot& view, const std::vector<Qwt3D::Triple>& points)
    : Qwt3D::ParametricSurface(view), m_points(points)
{
}

PSurface::~PSurface() = default;

Qwt3D::Triple PSurface::operator()(double, double)
{
    if (m_points.empty())
        return Qwt3D::Triple();
    // The mesh never asks for more points than were given; wrap all the same.
    const Qwt3D::Triple point = m_points[m_counter % m_points.size()];
    ++m_counter;
    return point;
}

bool PSurface::create()
{
    m_counter = 0;
    return Qwt3D::ParametricSurface::create();
}

bool PSurface::create(Qwt3D::SurfacePlot& view)
{
    m_counter = 0;
    return Qwt3D::ParametricSurface::create(view);
}
