// The projection of a PCA validation in the project file: element
// "PCAValidation" after the content of the validation base.

#include "validation/NodeModelPCAValidation.h"

#include "prediction/ProjectionRecordXml.h"

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PCAValidation");
} // namespace

void NodeModelPCAValidation::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeValidationX::Save2XML_Content(doc, element);
    ProjectionRecordXml::save(doc, element, kElement, m_projection, ProjectionRecordXml::PCAProjectionMembers{});
}

void NodeModelPCAValidation::ReadFromXML_Content(QDomElement& element)
{
    NodeValidationX::ReadFromXML_Content(element);
    linkModel();
    ProjectionRecordXml::read(element, kElement, m_projection, ProjectionRecordXml::PCAProjectionMembers{});
}

void NodeModelPCAValidation::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeValidationX::Save3XML_Content(writer);
    ProjectionRecordXml::save(writer, kElement, m_projection, ProjectionRecordXml::PCAProjectionMembers{});
}

} // namespace Interfaces
} // namespace VLT
