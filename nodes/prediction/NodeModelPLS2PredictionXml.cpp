// The record of a PLS2 prediction in the project file: element
// "PLSPrediction" after the content of the prediction base, laid out as the
// PLS prediction's.

#include "prediction/NodeModelPLS2Prediction.h"

#include "models/NodeModelPLS2.h"
#include "prediction/XYPredictionRecordXml.h"
#include "prediction/XYPredictionSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PLSPrediction");
using Members = XYPredictionMembers<true>;
} // namespace

void NodeModelPLS2Prediction::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodePredictionXY::Save2XML_Content(doc, element);
    ValidationRecordXml::save(doc, element, kElement, m_prediction, Members());
}

void NodeModelPLS2Prediction::ReadFromXML_Content(QDomElement& element)
{
    NodePredictionXY::ReadFromXML_Content(element);
    XYPredictionSteps<NodeModelPLS2Prediction, NodeModelPLS2, &NodeModelPLS2::getPLSModel>::linkByGuid(*this);
    ValidationRecordXml::read(element, kElement, m_prediction, Members());
}

void NodeModelPLS2Prediction::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodePredictionXY::Save3XML_Content(writer);
    ValidationRecordXml::save(writer, kElement, m_prediction, Members());
}

} // namespace Interfaces
} // namespace VLT
