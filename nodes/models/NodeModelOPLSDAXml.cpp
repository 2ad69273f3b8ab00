// The OPLS-DA record in the project file: element "m_OPLSDAModel" after the
// content of the model bases and before the children.

#include "models/NodeModelOPLSDA.h"

#include "io/ModelRecordXml.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("m_OPLSDAModel");
using ModelRecordXml::OPLSDAMembers;
} // namespace

void NodeModelOPLSDA::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeModelXY::Save2XML_Content(doc, element);
    ModelRecordXml::save(doc, element, kElement, m_model, OPLSDAMembers());
}

void NodeModelOPLSDA::ReadFromXML_Content(QDomElement& element)
{
    NodeModelXY::ReadFromXML_Content(element);
    ModelRecordXml::read(element, kElement, m_model, OPLSDAMembers());
}

void NodeModelOPLSDA::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelXY::Save3XML_Content(writer);
    ModelRecordXml::save(writer, kElement, m_model, OPLSDAMembers());
}

} // namespace Interfaces
} // namespace VLT
