// The record of a PLS validation in the project file: element "PLSPrediction"
// after the content of the validation base.

#include "validation/NodeModelPLSValidation.h"

#include "io/ModelRecordXml.h"
#include "validation/ValidationRecordXml.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PLSPrediction");

// The matrices, the field and the cubes in file order.
struct PLSValidationMembers
{
    template <typename Record, typename Visitor>
    void operator()(Record& r, Visitor& v) const
    {
        v("xScores", r.xScores);
        v("HotellingT2", r.HotellingT2);
        v("SampleLeverage", r.SampleLeverage);
        v("SquareSums", r.SquareSums);
        v("xResiduals", r.xResiduals);
        v("xTotalResiduals", r.xTotalResiduals);
        v("xVariableResiduals", r.xVariableResiduals);
        v("xSampleResiduals", r.xSampleResiduals);
        v("xDModX", r.xDModX);
        v("xSample_Q_Residuals", r.xSample_Q_Residuals);
        v("fTestResiduals", r.fTestResiduals);
        v("yResiduals", r.yResiduals);
        v("yTotalResiduals", r.yTotalResiduals);
        v("yVariableResiduals", r.yVariableResiduals);
        v("ySampleResiduals", r.ySampleResiduals);
        v("yDModY", r.yDModY);
        v("YPredicted", r.YPredicted);
        v("YPredictedError", r.YPredictedError);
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
} // namespace

void NodeModelPLSValidation::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeValidationXY::Save2XML_Content(doc, element);
    ValidationRecordXml::save(doc, element, kElement, m_validation, PLSValidationMembers());
}

void NodeModelPLSValidation::ReadFromXML_Content(QDomElement& element)
{
    NodeValidationXY::ReadFromXML_Content(element);
    linkModel();
    ValidationRecordXml::read(element, kElement, m_validation, PLSValidationMembers());
}

void NodeModelPLSValidation::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeValidationXY::Save3XML_Content(writer);
    ValidationRecordXml::save(writer, kElement, m_validation, PLSValidationMembers());
}

} // namespace Interfaces
} // namespace VLT
