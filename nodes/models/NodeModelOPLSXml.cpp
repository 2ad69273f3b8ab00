// The OPLS record in the project file: element "OPLS1_Model" after the content
// of the model bases and before the children.

#include "models/NodeModelOPLS.h"

#include "io/ModelRecordXml.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("OPLS1_Model");
using ModelRecordXml::OPLS1Members;
} // namespace

void NodeModelOPLS::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeModelXY::Save2XML_Content(doc, element);
    ModelRecordXml::save(doc, element, kElement, m_model, OPLS1Members());
}

void NodeModelOPLS::ReadFromXML_Content(QDomElement& element)
{
    NodeModelXY::ReadFromXML_Content(element);
    ModelRecordXml::read(element, kElement, m_model, OPLS1Members());
}

void NodeModelOPLS::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelXY::Save3XML_Content(writer);
    ModelRecordXml::save(writer, kElement, m_model, OPLS1Members());
}

} // namespace Interfaces
} // namespace VLT
