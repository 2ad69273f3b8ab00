/*
 * Copies, saves and reads the data that the two validation bases share. The DOM writer and the
 * reader must use the same keys, and the stream writer repeats them except for the model GUID,
 * which its caller writes. The bands go through m_frame, while residuals and predictions are
 * copied between nodes but not saved.
 */
#include "validation/ValidationMembers.h"

#include "io/XMLIO.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

ValidationMembers::ValidationMembers() = default;
ValidationMembers::~ValidationMembers() = default;

void ValidationMembers::copyValidationMembers(const ValidationMembers& other)
{
    // Copying from itself would have m_matY cloned from itself.
    if (&other == this)
        return;
    m_yNames = other.m_yNames;
    m_matY.CloneFrom(other.m_matY);
    m_frame = other.m_frame;
    m_yResiduals = other.m_yResiduals;
    m_yStudentizedResiduals = other.m_yStudentizedResiduals;
    m_yPredicted = other.m_yPredicted;
    m_yPredictedError = other.m_yPredictedError;
}

void ValidationMembers::saveValidationMembers(QDomDocument& doc, QDomElement& element)
{
    element.setAttribute(QStringLiteral("GUID_Model"), m_guidModel);
    XMLIO::Save2XML_QStringList(doc, element, m_yNames, QStringLiteral("vYnames"));
    QDomElement matY = doc.createElement(QStringLiteral("MatY"));
    element.appendChild(matY);
    m_matY.Save2XML(doc, matY);
    m_frame.saveTables(doc, element);
}

void ValidationMembers::readValidationMembers(const QDomElement& element)
{
    // Unlike the other keys, a missing attribute does not keep the old value: the GUID becomes
    // empty.
    m_guidModel = element.attribute(QStringLiteral("GUID_Model"), QString());
    XMLIO::ReadXML_QStringList(element, m_yNames, QStringLiteral("vYnames"));
    QDomElement matY = element.firstChildElement(QStringLiteral("MatY"));
    if (!matY.isNull())
        m_matY.ReadFromXML(matY);
    m_frame.readTables(element);
}

// Writes child elements only, so the attributes of the enclosing element must already be written
// when this is called.
void ValidationMembers::saveValidationMembers(QXmlStreamWriter& writer)
{
    XMLIO::Save3XML_QStringList(writer, m_yNames, QStringLiteral("vYnames"));
    writer.writeStartElement(QStringLiteral("MatY"));
    m_matY.Save3XML(writer);
    writer.writeEndElement();
    m_frame.save(writer);
}

} // namespace Interfaces
} // namespace VLT
