// The record of a PCA-MD validation in the project file: element
// "PCAMDPrediction" after the content of the validation base, the members of
// the prediction's element with the known classes and the error rates added.

#include "validation/NodeModelPCAMDValidation.h"

#include "prediction/ProjectionRecordXml.h"

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PCAMDPrediction");

struct Members
{
    template <typename Record, typename Visitor>
    void operator()(Record& r, Visitor& v) const
    {
        v("error", r.error);
        v("mNewScores", r.mNewScores);
        v("vNewClassLable", r.vNewClassLable);
        v("vCalculatedClassLable", r.vCalculatedClassLable);
        v("mDistanceToEveryClass", r.mDistanceToEveryClass);
        ProjectionRecordXml::visitProjectionTail(r, v);
        v("PredictionDiagnostics", r.PredictionDiagnostics);
    }
};
} // namespace

void NodeModelPCAMDValidation::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeValidationXY::Save2XML_Content(doc, element);
    ProjectionRecordXml::save(doc, element, kElement, m_validation, Members{});
}

void NodeModelPCAMDValidation::ReadFromXML_Content(QDomElement& element)
{
    NodeValidationXY::ReadFromXML_Content(element);
    linkModel();
    ProjectionRecordXml::read(element, kElement, m_validation, Members{});
}

void NodeModelPCAMDValidation::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeValidationXY::Save3XML_Content(writer);
    ProjectionRecordXml::save(writer, kElement, m_validation, Members{});
}

} // namespace Interfaces
} // namespace VLT
