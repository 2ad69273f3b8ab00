// The record of an OPLS prediction in the project file: element
// "OPLSPrediction" after the content of the prediction base.

#include "prediction/NodeModelOPLSPrediction.h"

#include "models/NodeModelOPLS.h"
#include "prediction/OPLSNewSampleRecordXml.h"
#include "prediction/OPLSNewSampleSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("OPLSPrediction");
using Members = OPLSPredictionMembers<false>;
} // namespace

void NodeModelOPLSPrediction::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodePredictionXY::Save2XML_Content(doc, element);
    ValidationRecordXml::save(doc, element, kElement, m_prediction, Members());
}

void NodeModelOPLSPrediction::ReadFromXML_Content(QDomElement& element)
{
    NodePredictionXY::ReadFromXML_Content(element);
    OPLSNewSampleSteps<NodeModelOPLSPrediction, NodePredictionXY, NodeModelOPLS,
                       &NodeModelOPLS::getOPLSModel>::linkByGuid(*this);
    ValidationRecordXml::read(element, kElement, m_prediction, Members());
}

void NodeModelOPLSPrediction::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodePredictionXY::Save3XML_Content(writer);
    ValidationRecordXml::save(writer, kElement, m_prediction, Members());
}

} // namespace Interfaces
} // namespace VLT
