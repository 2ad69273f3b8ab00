// The record of a PCR prediction in the project file: element "PCRPrediction"
// after the content of the prediction base.

#include "prediction/NodeModelPCRPrediction.h"

#include "models/NodeModelPCR.h"
#include "prediction/XYPredictionRecordXml.h"
#include "prediction/XYPredictionSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PCRPrediction");
using Members = XYPredictionMembers<false>;
} // namespace

void NodeModelPCRPrediction::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodePredictionXY::Save2XML_Content(doc, element);
    ValidationRecordXml::save(doc, element, kElement, m_prediction, Members());
}

void NodeModelPCRPrediction::ReadFromXML_Content(QDomElement& element)
{
    NodePredictionXY::ReadFromXML_Content(element);
    XYPredictionSteps<NodeModelPCRPrediction, NodeModelPCR, &NodeModelPCR::getPCRModel>::linkByGuid(*this);
    ValidationRecordXml::read(element, kElement, m_prediction, Members());
}

void NodeModelPCRPrediction::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodePredictionXY::Save3XML_Content(writer);
    ValidationRecordXml::save(writer, kElement, m_prediction, Members());
}

} // namespace Interfaces
} // namespace VLT
