// The record of a PLS validation in the project file: element "PLSPrediction"
// after the content of the validation base.

#include "validation/NodeModelPLSValidation.h"

#include "models/NodeModelPLS.h"
#include "validation/XYValidationRecordXml.h"
#include "validation/XYValidationSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PLSPrediction");
using Members = XYValidationMembers<true, false>;
} // namespace

void NodeModelPLSValidation::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeValidationXY::Save2XML_Content(doc, element);
    ValidationRecordXml::save(doc, element, kElement, m_validation, Members());
}

void NodeModelPLSValidation::ReadFromXML_Content(QDomElement& element)
{
    NodeValidationXY::ReadFromXML_Content(element);
    XYValidationSteps<NodeModelPLSValidation, NodeModelPLS, &NodeModelPLS::getPLSModel>::linkByGuid(*this);
    ValidationRecordXml::read(element, kElement, m_validation, Members());
}

void NodeModelPLSValidation::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeValidationXY::Save3XML_Content(writer);
    ValidationRecordXml::save(writer, kElement, m_validation, Members());
}

} // namespace Interfaces
} // namespace VLT
