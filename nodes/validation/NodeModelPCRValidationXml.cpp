// The record of a PCR validation in the project file: element "PCRPrediction"
// after the content of the validation base.

#include "validation/NodeModelPCRValidation.h"

#include "models/NodeModelPCR.h"
#include "validation/XYValidationRecordXml.h"
#include "validation/XYValidationSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PCRPrediction");
using Members = XYValidationMembers<false, true>;
} // namespace

void NodeModelPCRValidation::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeValidationXY::Save2XML_Content(doc, element);
    ValidationRecordXml::save(doc, element, kElement, m_validation, Members());
}

void NodeModelPCRValidation::ReadFromXML_Content(QDomElement& element)
{
    NodeValidationXY::ReadFromXML_Content(element);
    XYValidationSteps<NodeModelPCRValidation, NodeModelPCR, &NodeModelPCR::getPCRModel>::linkByGuid(*this);
    ValidationRecordXml::read(element, kElement, m_validation, Members());
}

void NodeModelPCRValidation::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeValidationXY::Save3XML_Content(writer);
    ValidationRecordXml::save(writer, kElement, m_validation, Members());
}

} // namespace Interfaces
} // namespace VLT
