// The PLS2 record in the project file: element "PLS1_Model" (the name the
// single-response record has too) after the content of the model bases.

#include "models/NodeModelPLS2.h"

#include "io/ModelRecordXml.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PLS1_Model");
using ModelRecordXml::PLS2Members;
} // namespace

void NodeModelPLS2::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeModelXY::Save2XML_Content(doc, element);
    ModelRecordXml::save(doc, element, kElement, m_model, PLS2Members());
}

void NodeModelPLS2::ReadFromXML_Content(QDomElement& element)
{
    NodeModelXY::ReadFromXML_Content(element);
    ModelRecordXml::read(element, kElement, m_model, PLS2Members());
}

void NodeModelPLS2::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelXY::Save3XML_Content(writer);
    ModelRecordXml::save(writer, kElement, m_model, PLS2Members());
}

} // namespace Interfaces
} // namespace VLT
