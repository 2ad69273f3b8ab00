// The record of a PLS-DA prediction in the project file: element "PLSDAPrediction"
// after the content of the prediction base.

#include "prediction/NodeModelPLSDAPrediction.h"

#include "models/NodeModelPLSDA.h"
#include "prediction/XYPredictionRecordXml.h"
#include "prediction/XYPredictionSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PLSDAPrediction");
using Members = XYPredictionMembers<false>;
} // namespace

void NodeModelPLSDAPrediction::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodePredictionXY::Save2XML_Content(doc, element);
    ValidationRecordXml::save(doc, element, kElement, m_prediction, Members());
}

void NodeModelPLSDAPrediction::ReadFromXML_Content(QDomElement& element)
{
    NodePredictionXY::ReadFromXML_Content(element);
    XYPredictionSteps<NodeModelPLSDAPrediction, NodeModelPLSDA, &NodeModelPLSDA::getPLSDAModel>::linkByGuid(*this);
    ValidationRecordXml::read(element, kElement, m_prediction, Members());
}

void NodeModelPLSDAPrediction::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodePredictionXY::Save3XML_Content(writer);
    ValidationRecordXml::save(writer, kElement, m_prediction, Members());
}

} // namespace Interfaces
} // namespace VLT
