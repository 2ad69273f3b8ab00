// The MLR record in the project file: element "m_MLRModel" after the content
// of the model base; the settings and degrees of freedom as attributes, every
// matrix a child. The fold index is not kept.

#include "models/NodeModelMLR.h"

#include "io/ModelRecordXml.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
// Both writers create this element and ReadFromXML_Content looks it up by the same string. A
// changed name would make the reader take its early return on files already written, so the model
// would load without its MLR record.
const QString kElement = QStringLiteral("m_MLRModel");

// The matrices before the degrees of freedom, in file order.
template <typename Record, typename Visitor>
void visitHead(Record& r, Visitor& v)
{
    // One list of calls serves both directions. The writers pass a const record, so Record is
    // deduced as const and the visitor sees read-only matrices; the reader passes a plain record
    // whose matrices it can fill. A matrix added here is therefore saved by both writers and read
    // back with no further code. The string is the name given to the visitor, so a member can be
    // renamed freely while its string stays.
    v("xCent", r.xCent);
    v("xScale", r.xScale);
    v("xWeights", r.xWeights);
    v("yCent", r.yCent);
    v("yWeights", r.yWeights);
    v("BetaCoefficients", r.BetaCoefficients);
    v("SampleLeverage", r.SampleLeverage);
    v("AnovaSummary", r.AnovaSummary);
    v("yResiduals", r.yResiduals);
    v("yResidualsValidation", r.yResidualsValidation);
    v("yTotalResiduals", r.yTotalResiduals);
    v("yTotalResidualsValidation", r.yTotalResidualsValidation);
    v("yVariableResiduals", r.yVariableResiduals);
    v("yVariableResidualsValidation", r.yVariableResidualsValidation);
    v("ySampleResiduals", r.ySampleResiduals);
    v("ySampleResidualsValidation", r.ySampleResidualsValidation);
    v("yDModY", r.yDModY);
    v("yDModYValidation", r.yDModYValidation);
    v("YPredicted", r.YPredicted);
    v("YPredictedError", r.YPredictedError);
    v("YPredictedValidation", r.YPredictedValidation);
    v("YPredictedErrorValidation", r.YPredictedErrorValidation);
    v("StudentizedResiduals", r.StudentizedResiduals);
    v("StudentizedResidualsValidation", r.StudentizedResidualsValidation);
    v("StandardError", r.StandardError);
    v("MultipleCorrelationCalibration", r.MultipleCorrelationCalibration);
    v("MultipleCorrelationValidation", r.MultipleCorrelationValidation);
    v("RMSE_Calibration", r.RMSE_Calibration);
    v("RMSE_Validation", r.RMSE_Validation);
    v("PRESS_Calibration", r.PRESS_Calibration);
    v("PRESS_Validation", r.PRESS_Validation);
    v("explained_Y_TotalVariance", r.explained_Y_TotalVariance);
    v("explained_Y_TotalVarianceValidation", r.explained_Y_TotalVarianceValidation);
    v("explained_Y_VariableVariance", r.explained_Y_VariableVariance);
    v("explained_Y_VariableVarianceValidation", r.explained_Y_VariableVarianceValidation);
    v("explained_Y_SampleVariance", r.explained_Y_SampleVariance);
    v("explained_Y_SampleVarianceValidation", r.explained_Y_SampleVarianceValidation);
    v("PredictionDiagnostics", r.PredictionDiagnostics);
    v("R2Y", r.R2Y);
    v("Q2Y", r.Q2Y);
    v("SST", r.SST);
    v("SSR", r.SSR);
    v("SSE", r.SSE);
    v("RMSEF", r.RMSEF);
}

// The matrices after the degrees of freedom.
template <typename Record, typename Visitor>
void visitTail(Record& r, Visitor& v)
{
    v("tValue", r.tValue);
    v("fValue", r.fValue);
    v("pValue", r.pValue);
    v("MST", r.MST);
    v("MSR", r.MSR);
    v("MSE", r.MSE);
    // The name is passed in this spelling for writing and for reading alike, so changing it would
    // separate the reader from files that already hold this matrix.
    v("fValueRegresion", r.fValueRegresion);
    v("pValueRegresion", r.pValueRegresion);
    v("ExactFit", r.ExactFit);
}
} // namespace

void NodeModelMLR::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    // The base content comes first, so the MLR element follows it as a sibling and is not nested
    // in it.
    NodeModelXY::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    // A QDomElement is a handle to a shared node, so the attributes and children added to e after
    // this call still end up in the tree.
    element.appendChild(e);
    const VLT::MLR::MLR_Model& r = m_MLRModel;
    // Enums go out as plain integers and come back through casts in ReadFromXML_Content.
    // Renumbering the enumerators would change the meaning of saved files.
    e.setAttribute(QStringLiteral("CenterMethod"), int(r.CenterMethod));
    e.setAttribute(QStringLiteral("ScaleMethod"), int(r.ScaleMethod));
    e.setAttribute(QStringLiteral("CVType"), int(r.CVType));
    e.setAttribute(QStringLiteral("KFold"), r.KFold);
    e.setAttribute(QStringLiteral("StartSample"), r.StartSample);
    e.setAttribute(QStringLiteral("Intercept"), r.Intercept ? 1 : 0);
    ModelRecordXml::DomWriter writer(doc, e);
    visitHead(r, writer);
    // Attributes of a DOM element can be set after its children exist, so these three may stand
    // between the two groups of matrices. The stream version has no such freedom.
    e.setAttribute(QStringLiteral("DOF_Model"), r.DOF_Model);
    e.setAttribute(QStringLiteral("DOF_Residual"), r.DOF_Residual);
    e.setAttribute(QStringLiteral("DOF_Total"), r.DOF_Total);
    visitTail(r, writer);
}

void NodeModelMLR::ReadFromXML_Content(QDomElement& element)
{
    NodeModelXY::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    // A file without the block is accepted: the base content has been read by now and m_MLRModel
    // stays untouched.
    if (e.isNull())
        return;
    using ModelRecordXml::intAttribute;
    // Filled in a copy: a damaged block leaves the record as it was.
    VLT::MLR::MLR_Model r;
    r.CenterMethod = VLT::CDataPretreat::CenterMethod(intAttribute(e, "CenterMethod"));
    r.ScaleMethod = VLT::CDataPretreat::ScaleMethod(intAttribute(e, "ScaleMethod"));
    r.CVType = VLT::CV_Type(intAttribute(e, "CVType"));
    r.KFold = intAttribute(e, "KFold");
    r.StartSample = intAttribute(e, "StartSample");
    // Zero reads as false and other numbers as true; the writers store 1 or 0.
    r.Intercept = intAttribute(e, "Intercept") != 0;
    ModelRecordXml::DomReader reader(e);
    visitHead(r, reader);
    r.DOF_Model = intAttribute(e, "DOF_Model");
    r.DOF_Residual = intAttribute(e, "DOF_Residual");
    r.DOF_Total = intAttribute(e, "DOF_Total");
    visitTail(r, reader);
    // The whole record is replaced in one step. A field that is not read above, such as the fold
    // index, ends with the value of a default-constructed record and not with its previous one.
    m_MLRModel = std::move(r);
}

void NodeModelMLR::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelXY::Save3XML_Content(writer);
    const VLT::MLR::MLR_Model& r = m_MLRModel;
    writer.writeStartElement(kElement);
    // The stream writer sends its output in order and takes attributes only between the start tag
    // and the first child. The nine settings, degrees of freedom included, are therefore collected
    // and written before any matrix. Their names match those of Save2XML_Content, and the reader
    // looks them up by name.
    const std::pair<const char*, int> settings[] = {
        {"CenterMethod", int(r.CenterMethod)}, {"ScaleMethod", int(r.ScaleMethod)}, {"CVType", int(r.CVType)},
        {"KFold", r.KFold},                     {"StartSample", r.StartSample},      {"Intercept", r.Intercept ? 1 : 0},
        {"DOF_Model", r.DOF_Model},             {"DOF_Residual", r.DOF_Residual},    {"DOF_Total", r.DOF_Total}};
    for (const auto& s : settings)
        ModelRecordXml::writeAttribute(writer, s.first, s.second);
    ModelRecordXml::StreamWriter w(writer);
    visitHead(r, w);
    visitTail(r, w);
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
