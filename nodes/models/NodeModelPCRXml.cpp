// The PCR record in the project file: element "m_PCRModel" after the content
// of the model bases and before the children.

#include "models/NodeModelPCR.h"

#include "io/ModelRecordXml.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("m_PCRModel");
using ModelRecordXml::PCR1Members;
} // namespace

void NodeModelPCR::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeModelXY::Save2XML_Content(doc, element);
    ModelRecordXml::save(doc, element, kElement, m_model, PCR1Members());
}

void NodeModelPCR::ReadFromXML_Content(QDomElement& element)
{
    NodeModelXY::ReadFromXML_Content(element);
    ModelRecordXml::read(element, kElement, m_model, PCR1Members());
}

void NodeModelPCR::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelXY::Save3XML_Content(writer);
    ModelRecordXml::save(writer, kElement, m_model, PCR1Members());
}

} // namespace Interfaces
} // namespace VLT
