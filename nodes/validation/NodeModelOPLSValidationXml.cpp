// The record of an OPLS validation in the project file: element
// "OPLSPrediction" after the content of the validation base.

#include "validation/NodeModelOPLSValidation.h"

#include "models/NodeModelOPLS.h"
#include "prediction/OPLSNewSampleRecordXml.h"
#include "prediction/OPLSNewSampleSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("OPLSPrediction");
using Members = OPLSValidationMembers<false>;
} // namespace

void NodeModelOPLSValidation::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeValidationXY::Save2XML_Content(doc, element);
    ValidationRecordXml::save(doc, element, kElement, m_validation, Members());
}

void NodeModelOPLSValidation::ReadFromXML_Content(QDomElement& element)
{
    NodeValidationXY::ReadFromXML_Content(element);
    OPLSNewSampleSteps<NodeModelOPLSValidation, NodeValidationXY, NodeModelOPLS,
                       &NodeModelOPLS::getOPLSModel>::linkByGuid(*this);
    ValidationRecordXml::read(element, kElement, m_validation, Members());
}

void NodeModelOPLSValidation::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeValidationXY::Save3XML_Content(writer);
    ValidationRecordXml::save(writer, kElement, m_validation, Members());
}

} // namespace Interfaces
} // namespace VLT
