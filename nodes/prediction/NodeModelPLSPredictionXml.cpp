// The record of a PLS prediction in the project file: element "PLSPrediction"
// after the content of the prediction base.

#include "prediction/NodeModelPLSPrediction.h"

#include "models/NodeModelPLS.h"
#include "prediction/XYPredictionRecordXml.h"
#include "prediction/XYPredictionSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PLSPrediction");
using Members = XYPredictionMembers<true>;
} // namespace

void NodeModelPLSPrediction::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodePredictionXY::Save2XML_Content(doc, element);
    ValidationRecordXml::save(doc, element, kElement, m_prediction, Members());
}

void NodeModelPLSPrediction::ReadFromXML_Content(QDomElement& element)
{
    NodePredictionXY::ReadFromXML_Content(element);
    XYPredictionSteps<NodeModelPLSPrediction, NodeModelPLS, &NodeModelPLS::getPLSModel>::linkByGuid(*this);
    ValidationRecordXml::read(element, kElement, m_prediction, Members());
}

void NodeModelPLSPrediction::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodePredictionXY::Save3XML_Content(writer);
    ValidationRecordXml::save(writer, kElement, m_prediction, Members());
}

} // namespace Interfaces
} // namespace VLT
