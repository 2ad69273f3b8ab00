#pragma once
// Feeds a list of ready points to a 3-D view: the point function ignores its
// parameters and hands out the points one after another, from the first
// again at every creation. The list belongs to the caller and must outlive
// the surface's creations.

#include <qwtplot3d/qwt3d_parametricsurface.h>

#include <vector>

class PSurface : public Qwt3D::ParametricSurface
{
public:
    PSurface(Qwt3D::SurfacePlot& view, const std::vector<Qwt3D::Triple>& points);
    ~PSurface() override;

    Qwt3D::Triple operator()(double u, double v) override;
    bool create() override;
    bool create(Qwt3D::SurfacePlot& view) override;

private:
    const std::vector<Qwt3D::Triple>& m_points;
    size_t m_counter = 0;
};
