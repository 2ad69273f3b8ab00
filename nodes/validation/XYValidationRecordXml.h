#pragma once
// The members of the PCR and PLS validation records in file order: the X
// block of the prediction records, then the Y results. Only the PLS record has
// "SquareSums", only the PCR one the studentized residuals and standard error;
// the PLS-DA record has no "RMSE".

#include "prediction/XYPredictionRecordXml.h"

namespace VLT {
namespace Interfaces {

template <bool WithSquareSums, bool WithStudentized, bool WithRMSE = true>
struct XYValidationMembers
{
    template <typename Record, typename Visitor>
    void operator()(Record& r, Visitor& v) const
    {
        visitXBlock<WithSquareSums>(r, v);
        v("yResiduals", r.yResiduals);
        v("yTotalResiduals", r.yTotalResiduals);
        v("yVariableResiduals", r.yVariableResiduals);
        v("ySampleResiduals", r.ySampleResiduals);
        v("yDModY", r.yDModY);
        v("YPredicted", r.YPredicted);
        v("YPredictedError", r.YPredictedError);
        if constexpr (WithStudentized) {
            v("StudentizedResiduals", r.StudentizedResiduals);
            v("StandardError", r.StandardError);
        }
        if constexpr (WithRMSE)
            v("RMSE", r.RMSE);
        v("explained_X_TotalVariance", r.explained_X_TotalVariance);
        v("explained_X_VariableVariance", r.explained_X_VariableVariance);
        v("explained_X_SampleVariance", r.explained_X_SampleVariance);
        v("explained_Y_TotalVariance", r.explained_Y_TotalVariance);
        v("explained_Y_VariableVariance", r.explained_Y_VariableVariance);
        v("explained_Y_SampleVariance", r.explained_Y_SampleVariance);
        v("PredictionDiagnostics", r.PredictionDiagnostics);
        v("Q2X", r.Q2X);
        v("Q2Y", r.Q2Y);
    }
};

// The discriminant (PLS-DA, PLS2-DA) validation records: the PLS members
// without "RMSE", then the classification statistics; the predicted classes
// last, where the record keeps them. The record's third cube is not kept.
template <bool WithPredictedClasses>
struct DiscriminantValidationMembers
{
    template <typename Record, typename Visitor>
    void operator()(Record& r, Visitor& v) const
    {
        XYValidationMembers<false, false, false>()(r, v);
        v("error", r.error);
        v("sensitivity", r.sensitivity);
        v("specificity", r.specificity);
        v("AUC", r.AUC);
        if constexpr (WithPredictedClasses)
            v("YPredictedClass", r.YPredictedClass);
    }
};

} // namespace Interfaces
} // namespace VLT
