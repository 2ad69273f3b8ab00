#pragma once
// The PCR, PLS and PLS-DA prediction records in the project file: stored as
// the validation records are (four settings as attributes, then one element a
// member), with these members in file order. Only the PLS record has
// "SquareSums". The validation records begin with the same X block.

#include "validation/ValidationRecordXml.h"

namespace VLT {
namespace Interfaces {

template <bool WithSquareSums, typename Record, typename Visitor>
void visitXBlock(Record& r, Visitor& v)
{
    v("xScores", r.xScores);
    v("HotellingT2", r.HotellingT2);
    v("SampleLeverage", r.SampleLeverage);
    if constexpr (WithSquareSums)
        v("SquareSums", r.SquareSums);
    v("xResiduals", r.xResiduals);
    v("xTotalResiduals", r.xTotalResiduals);
    v("xVariableResiduals", r.xVariableResiduals);
    v("xSampleResiduals", r.xSampleResiduals);
    v("xDModX", r.xDModX);
    v("xSample_Q_Residuals", r.xSample_Q_Residuals);
    v("fTestResiduals", r.fTestResiduals);
}

template <bool WithSquareSums>
struct XYPredictionMembers
{
    template <typename Record, typename Visitor>
    void operator()(Record& r, Visitor& v) const
    {
        visitXBlock<WithSquareSums>(r, v);
        v("YPredicted", r.YPredicted);
        v("explained_X_TotalVariance", r.explained_X_TotalVariance);
        v("explained_X_VariableVariance", r.explained_X_VariableVariance);
        v("explained_X_SampleVariance", r.explained_X_SampleVariance);
        v("Q2X", r.Q2X);
    }
};

} // namespace Interfaces
} // namespace VLT
