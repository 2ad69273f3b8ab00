// The record of a PLS-DA validation in the project file: element
// "PLSDAPrediction" (as the PLS-DA prediction's) after the content of the
// validation base.

#include "validation/NodeModelPLSDAValidation.h"

#include "models/NodeModelPLSDA.h"
#include "validation/XYValidationRecordXml.h"
#include "validation/XYValidationSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PLSDAPrediction");
using Members = DiscriminantValidationMembers<false>;
} // namespace

void NodeModelPLSDAValidation::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeValidationXY::Save2XML_Content(doc, element);
    ValidationRecordXml::save(doc, element, kElement, m_validation, Members());
}

void NodeModelPLSDAValidation::ReadFromXML_Content(QDomElement& element)
{
    NodeValidationXY::ReadFromXML_Content(element);
    XYValidationSteps<NodeModelPLSDAValidation, NodeModelPLSDA, &NodeModelPLSDA::getPLSDAModel>::linkByGuid(*this);
    ValidationRecordXml::read(element, kElement, m_validation, Members());
}

void NodeModelPLSDAValidation::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeValidationXY::Save3XML_Content(writer);
    ValidationRecordXml::save(writer, kElement, m_validation, Members());
}

} // namespace Interfaces
} // namespace VLT
