// The PLS1 record in the project file: element "PLS1_Model" after the content
// of the model bases and before the children.

#include "models/NodeModelPLS.h"

#include "io/ModelRecordXml.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PLS1_Model");
using ModelRecordXml::PLS1Members;
} // namespace

void NodeModelPLS::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeModelXY::Save2XML_Content(doc, element);
    ModelRecordXml::save(doc, element, kElement, m_model, PLS1Members());
}

void NodeModelPLS::ReadFromXML_Content(QDomElement& element)
{
    NodeModelXY::ReadFromXML_Content(element);
    ModelRecordXml::read(element, kElement, m_model, PLS1Members());
}

void NodeModelPLS::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelXY::Save3XML_Content(writer);
    ModelRecordXml::save(writer, kElement, m_model, PLS1Members());
}

} // namespace Interfaces
} // namespace VLT
