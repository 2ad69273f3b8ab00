// The record of an OPLS-DA prediction in the project file: element
// "OPLSDAPrediction" after the content of the prediction base.

#include "prediction/NodeModelOPLSDAPrediction.h"

#include "models/NodeModelOPLSDA.h"
#include "prediction/OPLSNewSampleRecordXml.h"
#include "prediction/OPLSNewSampleSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("OPLSDAPrediction");
using Members = OPLSPredictionMembers<true>;
} // namespace

void NodeModelOPLSDAPrediction::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodePredictionXY::Save2XML_Content(doc, element);
    ValidationRecordXml::save(doc, element, kElement, m_prediction, Members());
}

void NodeModelOPLSDAPrediction::ReadFromXML_Content(QDomElement& element)
{
    NodePredictionXY::ReadFromXML_Content(element);
    OPLSNewSampleSteps<NodeModelOPLSDAPrediction, NodePredictionXY, NodeModelOPLSDA,
                       &NodeModelOPLSDA::getOPLSDAModel>::linkByGuid(*this);
    ValidationRecordXml::read(element, kElement, m_prediction, Members());
}

void NodeModelOPLSDAPrediction::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodePredictionXY::Save3XML_Content(writer);
    ValidationRecordXml::save(writer, kElement, m_prediction, Members());
}

} // namespace Interfaces
} // namespace VLT
