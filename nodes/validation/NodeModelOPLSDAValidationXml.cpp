// The record of an OPLS-DA validation in the project file: element
// "OPLSDAPrediction" after the content of the validation base.

#include "validation/NodeModelOPLSDAValidation.h"

#include "models/NodeModelOPLSDA.h"
#include "prediction/OPLSNewSampleRecordXml.h"
#include "prediction/OPLSNewSampleSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("OPLSDAPrediction");
using Members = OPLSValidationMembers<true>;
} // namespace

void NodeModelOPLSDAValidation::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeValidationXY::Save2XML_Content(doc, element);
    ValidationRecordXml::save(doc, element, kElement, m_validation, Members());
}

void NodeModelOPLSDAValidation::ReadFromXML_Content(QDomElement& element)
{
    NodeValidationXY::ReadFromXML_Content(element);
    OPLSNewSampleSteps<NodeModelOPLSDAValidation, NodeValidationXY, NodeModelOPLSDA,
                       &NodeModelOPLSDA::getOPLSDAModel>::linkByGuid(*this);
    ValidationRecordXml::read(element, kElement, m_validation, Members());
}

void NodeModelOPLSDAValidation::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeValidationXY::Save3XML_Content(writer);
    ValidationRecordXml::save(writer, kElement, m_validation, Members());
}

} // namespace Interfaces
} // namespace VLT
