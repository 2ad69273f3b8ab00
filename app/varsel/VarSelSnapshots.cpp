// Inequality of the variable-selection dialogs' settings records.

#include "VarSelSnapshots.h"

#include <cmath>

namespace VarSelSnapshot {

bool differ(double a, double b)
{
    return std::fabs(a - b) > 1e-8;
}

// The length test must come first: Armadillo reports an error when vectors of different sizes are
// compared element by element, and the short circuit avoids that.
bool differ(const arma::Col<unsigned int>& a, const arma::Col<unsigned int>& b)
{
    // Different lengths mean the data changed since the run.
    return a.n_elem != b.n_elem || arma::any(a != b);
}

} // namespace VarSelSnapshot

bool OtherPara_Y::operator!=(const OtherPara_Y& o) const
{
    return yNames != o.yNames;
}

bool OtherPara_Basic::operator!=(const OtherPara_Basic& o) const
{
    return yNames != o.yNames || maxLV != o.maxLV || center != o.center || scale != o.scale;
}

bool OtherPara_MWPLS::operator!=(const OtherPara_MWPLS& o) const
{
    return windowSize != o.windowSize || basic != o.basic;
}

// The ratio goes through differ because it is a floating-point value; the counts are compared
// exactly.
bool OtherPara_MCUVE::operator!=(const OtherPara_MCUVE& o) const
{
    return noiseNum != o.noiseNum || runTimes != o.runTimes || VarSelSnapshot::differ(ratio, o.ratio)
           || basic != o.basic;
}

// Two splits with the same method and segment count still differ if one sample has moved to
// another segment, because the index vectors are compared too.
bool OtherPara_CV::operator!=(const OtherPara_CV& o) const
{
    return cvMethod != o.cvMethod || segments != o.segments || VarSelSnapshot::differ(cvIndex, o.cvIndex);
}

bool OtherPara_UVE::operator!=(const OtherPara_UVE& o) const
{
    return noiseNum != o.noiseNum || basic != o.basic || cv != o.cv;
}

bool OtherPara_RandomFrog::operator!=(const OtherPara_RandomFrog& o) const
{
    return runTimes != o.runTimes || initVarNum != o.initVarNum || evaluation != o.evaluation || basic != o.basic
           || cv != o.cv;
}

bool OtherPara_CarsPLS::operator!=(const OtherPara_CarsPLS& o) const
{
    return randSampling != o.randSampling || VarSelSnapshot::differ(ratio, o.ratio) || runTimes != o.runTimes
           || basic != o.basic || cv != o.cv;
}
