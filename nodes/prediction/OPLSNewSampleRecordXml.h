#pragma once
// The OPLS and OPLS-DA prediction and validation records in the project file,
// stored as the other new-sample records are (four settings as attributes,
// then one element a member), with these members in file order. The OPLS
// records are kept under "OPLSPrediction", the OPLS-DA ones under
// "OPLSDAPrediction", prediction and validation alike.

#include "prediction/XYPredictionRecordXml.h"

namespace VLT {
namespace Interfaces {

// "xResiduals" to "fTestResiduals".
template <typename Record, typename Visitor>
void visitXResidualBlock(Record& r, Visitor& v)
{
    v("xResiduals", r.xResiduals);
    v("xTotalResiduals", r.xTotalResiduals);
    v("xVariableResiduals", r.xVariableResiduals);
    v("xSampleResiduals", r.xSampleResiduals);
    v("xDModX", r.xDModX);
    v("xSample_Q_Residuals", r.xSample_Q_Residuals);
    v("fTestResiduals", r.fTestResiduals);
}

// The scores of both records: the OPLS ones with the orthogonal R2 members,
// the OPLS-DA ones with the (empty) Hotelling T2 limits and ellipse.
template <bool OPLSDA, typename Record, typename Visitor>
void visitOrthogonalScores(Record& r, Visitor& v)
{
    v("Tortho", r.Tortho);
    if constexpr (!OPLSDA) {
        v("R2Xortho", r.R2Xortho);
        v("R2Yortho", r.R2Yortho);
    }
    v("xScores", r.xScores);
    v("HotellingT2", r.HotellingT2);
    if constexpr (OPLSDA) {
        v("HotellingT2Limits", r.HotellingT2Limits);
        v("HotellingT2Ellipse", r.HotellingT2Ellipse);
    }
    v("SampleLeverage", r.SampleLeverage);
    visitXResidualBlock(r, v);
}

template <bool OPLSDA>
struct OPLSPredictionMembers
{
    template <typename Record, typename Visitor>
    void operator()(Record& r, Visitor& v) const
    {
        visitOrthogonalScores<OPLSDA>(r, v);
        v("YPredicted", r.YPredicted);
        v("explained_X_TotalVariance", r.explained_X_TotalVariance);
        v("explained_X_VariableVariance", r.explained_X_VariableVariance);
        v("explained_X_SampleVariance", r.explained_X_SampleVariance);
        v("Q2X", r.Q2X);
    }
};

template <bool OPLSDA>
struct OPLSValidationMembers
{
    template <typename Record, typename Visitor>
    void operator()(Record& r, Visitor& v) const
    {
        visitOrthogonalScores<OPLSDA>(r, v);
        v("yResiduals", r.yResiduals);
        v("yTotalResiduals", r.yTotalResiduals);
        v("yVariableResiduals", r.yVariableResiduals);
        v("ySampleResiduals", r.ySampleResiduals);
        v("yDModY", r.yDModY);
        v("YPredicted", r.YPredicted);
        v("YPredictedError", r.YPredictedError);
        if constexpr (!OPLSDA) {
            v("StandardError", r.StandardError);
            v("RMSE", r.RMSE);
        }
        v("explained_X_TotalVariance", r.explained_X_TotalVariance);
        v("explained_X_VariableVariance", r.explained_X_VariableVariance);
        v("explained_X_SampleVariance", r.explained_X_SampleVariance);
        v("explained_Y_TotalVariance", r.explained_Y_TotalVariance);
        v("explained_Y_VariableVariance", r.explained_Y_VariableVariance);
        v("explained_Y_SampleVariance", r.explained_Y_SampleVariance);
        v("Q2X", r.Q2X);
        v("Q2Y", r.Q2Y);
        if constexpr (OPLSDA) {
            v("error", r.error);
            v("sensitivity", r.sensitivity);
            v("specificity", r.specificity);
            v("AUC", r.AUC);
        }
        v("PredictionDiagnostics", r.PredictionDiagnostics);
    }
};

} // namespace Interfaces
} // namespace VLT
