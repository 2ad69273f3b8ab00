// The record of a PLS2 validation in the project file: element
// "PLSPrediction" after the content of the validation base, laid out as the
// PLS validation's.

#include "validation/NodeModelPLS2Validation.h"

#include "models/NodeModelPLS2.h"
#include "validation/XYValidationRecordXml.h"
#include "validation/XYValidationSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PLSPrediction");
using Members = XYValidationMembers<true, false>;
} // namespace

void NodeModelPLS2Validation::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeValidationXY::Save2XML_Content(doc, element);
    ValidationRecordXml::save(doc, element, kElement, m_validation, Members());
}

void NodeModelPLS2Validation::ReadFromXML_Content(QDomElement& element)
{
    NodeValidationXY::ReadFromXML_Content(element);
    XYValidationSteps<NodeModelPLS2Validation, NodeModelPLS2, &NodeModelPLS2::getPLSModel>::linkByGuid(*this);
    ValidationRecordXml::read(element, kElement, m_validation, Members());
}

void NodeModelPLS2Validation::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeValidationXY::Save3XML_Content(writer);
    ValidationRecordXml::save(writer, kElement, m_validation, Members());
}

} // namespace Interfaces
} // namespace VLT
