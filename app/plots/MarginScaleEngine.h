#pragma once
// The automatic scale of a scatter: the data's interval widened by a share of
// its width at each end before the ticks are chosen, so that the points at
// the ends stand inside the canvas, whole and where a rectangle dragged on
// the canvas reaches them, rather than on its frame.

#include <qwt_scale_engine.h>

class MarginScaleEngine : public QwtLinearScaleEngine
{
public:
    // The share of the data's width added at each end.
    static constexpr double kMargin = 0.05;

    void autoScale(int maxNumSteps, double& x1, double& x2, double& stepSize) const override;
};
