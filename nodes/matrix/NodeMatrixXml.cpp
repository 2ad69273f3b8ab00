// Project-file content of a matrix node.

#include "matrix/NodeMatrix.h"
#include "matrix/SampleClassTableXml.h"


#include <QDomDocument>
#include <QDomElement>

namespace VLT {
namespace Interfaces {

namespace {
const QString kSpectrumType = QStringLiteral("m_spectrumType");
}

void NodeMatrix::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeBase::Save2XML_Content(doc, element);
    element.setAttribute(kSpectrumType, qlonglong(m_spectrumType));
    // The Y column GUIDs are stored under this name.
    SampleClassTableXml::save(doc, element, SampleClassTables, m_nodeMatrixInfo.createTime);
}

void NodeMatrix::ReadFromXML_Content(QDomElement& element)
{
    ClearData(true);
    NodeBase::ReadFromXML_Content(element);
    m_spectrumType = SpectrumType(element.attribute(kSpectrumType).toInt());

    SampleClassTableXml::read(element, SampleClassTables, m_nodeMatrixInfo.createTime);
}

// The stream form of the project is never written or read.
void NodeMatrix::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeBase::Save3XML_Content(writer);
}

void NodeMatrix::Read3FromXML_Content(QXmlStreamReader& reader)
{
    NodeBase::Read3FromXML_Content(reader);
}

void NodeMatrix::Read3FromXML_Attributes(QXmlStreamAttributes&) {}

void NodeMatrix::Read3FromXML_Lables(QXmlStreamReader& reader)
{
    NodeBase::Read3FromXML_Lables(reader);
}

} // namespace Interfaces
} // namespace VLT
