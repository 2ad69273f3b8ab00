#pragma once
// A linear axis scale of a 3-D view whose data are drawn scaled into [0, 1]:
// its tic labels show the values before scaling, from the data minimum at the
// first major tic to the maximum at the last.

#include <qwtplot3d/qwt3d_scale.h>

class LabelLinearScale : public Qwt3D::LinearScale
{
public:
    LabelLinearScale(double dataMin, double dataMax);
    ~LabelLinearScale() override;

    Qwt3D::Scale* clone() const override;
    // Label of major tic i; "?" past the last tic.
    QString ticLabel(unsigned int index) const override;

protected:
    double m_dataMin;
    double m_dataMax;
};
