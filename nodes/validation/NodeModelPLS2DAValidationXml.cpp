// The record of a PLS2-DA validation in the project file: element
// "PLSDAPrediction" (as the PLS-DA validation's) after the content of the
// validation base. The predicted classes follow the other members under their
// own key, which older readers pass over; a project without them shows
// "Class Predicted" empty.

#include "validation/NodeModelPLS2DAValidation.h"

#include "models/NodeModelPLS2DA.h"
#include "validation/XYValidationRecordXml.h"
#include "validation/XYValidationSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PLSDAPrediction");
using Members = DiscriminantValidationMembers<true>;
} // namespace

void NodeModelPLS2DAValidation::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeValidationXY::Save2XML_Content(doc, element);
    ValidationRecordXml::save(doc, element, kElement, m_validation, Members());
}

void NodeModelPLS2DAValidation::ReadFromXML_Content(QDomElement& element)
{
    NodeValidationXY::ReadFromXML_Content(element);
    XYValidationSteps<NodeModelPLS2DAValidation, NodeModelPLS2DA, &NodeModelPLS2DA::getPLSDAModel>::linkByGuid(
        *this);
    ValidationRecordXml::read(element, kElement, m_validation, Members());
}

void NodeModelPLS2DAValidation::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeValidationXY::Save3XML_Content(writer);
    ValidationRecordXml::save(writer, kElement, m_validation, Members());
}

} // namespace Interfaces
} // namespace VLT
