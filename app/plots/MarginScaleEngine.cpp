#include "MarginScaleEngine.h"

#include <cmath>

void MarginScaleEngine::autoScale(int maxNumSteps, double& x1, double& x2, double& stepSize) const
{
    // A single value (no width) is centred by the linear engine itself.
    const double pad = std::abs(x2 - x1) * kMargin;
    if (std::isfinite(pad) && pad > 0.0) {
        const double sign = x1 <= x2 ? 1.0 : -1.0;
        x1 -= sign * pad;
        x2 += sign * pad;
    }
    QwtLinearScaleEngine::autoScale(maxNumSteps, x1, x2, stepSize);
}
