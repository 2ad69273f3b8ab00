// The PLS-DA record in the project file: element "m_PLSLDAModel" after the content
// of the model bases and before the children.

#include "models/NodeModelPLSDA.h"

#include "io/ModelRecordXml.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("m_PLSLDAModel");
using ModelRecordXml::PLSDAMembers;
} // namespace

void NodeModelPLSDA::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeModelXY::Save2XML_Content(doc, element);
    ModelRecordXml::save(doc, element, kElement, m_model, PLSDAMembers());
}

void NodeModelPLSDA::ReadFromXML_Content(QDomElement& element)
{
    NodeModelXY::ReadFromXML_Content(element);
    ModelRecordXml::read(element, kElement, m_model, PLSDAMembers());
}

void NodeModelPLSDA::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelXY::Save3XML_Content(writer);
    ModelRecordXml::save(writer, kElement, m_model, PLSDAMembers());
}

} // namespace Interfaces
} // namespace VLT
