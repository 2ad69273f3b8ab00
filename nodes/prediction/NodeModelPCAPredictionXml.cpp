// The projection of a PCA prediction in the project file: element
// "PCAPrediction" after the content of the prediction base.

#include "prediction/NodeModelPCAPrediction.h"

#include "prediction/ProjectionRecordXml.h"

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PCAPrediction");
} // namespace

void NodeModelPCAPrediction::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodePredictionX::Save2XML_Content(doc, element);
    ProjectionRecordXml::save(doc, element, kElement, m_prediction, ProjectionRecordXml::PCAProjectionMembers{});
}

void NodeModelPCAPrediction::ReadFromXML_Content(QDomElement& element)
{
    NodePredictionX::ReadFromXML_Content(element);
    linkModel();
    ProjectionRecordXml::read(element, kElement, m_prediction, ProjectionRecordXml::PCAProjectionMembers{});
}

void NodeModelPCAPrediction::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodePredictionX::Save3XML_Content(writer);
    ProjectionRecordXml::save(writer, kElement, m_prediction, ProjectionRecordXml::PCAProjectionMembers{});
}

} // namespace Interfaces
} // namespace VLT
