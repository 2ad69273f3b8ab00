// Project-file content of a matrix node.

#include "matrix/NodeMatrix.h"
#include "matrix/SampleClassTableXml.h"

#include "io/XMLIO.h"

#include <QDomDocument>
#include <QDomElement>

namespace VLT {
namespace Interfaces {

namespace {
// Shared by saving and loading; under a changed key the value in project files already written
// would no longer be found.
const QString kSpectrumType = QStringLiteral("m_spectrumType");
// Kept so that a reloaded matrix shows the same history as before saving.
const QString kHistory = QStringLiteral("m_nodeMatrixInfo_additionalInfo");
}

// Each member goes out under a name that ReadFromXML_Content asks for again, so the two functions
// have to be edited together. Names, titles and GUIDs are separate entries; bookkeepingInStep
// compares their lengths when an edit starts.
void NodeMatrix::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeBase::Save2XML_Content(doc, element);
    // The type is stored as its number, so renumbering SpectrumType would change what saved
    // projects mean.
    element.setAttribute(kSpectrumType, qlonglong(m_spectrumType));

    XMLIO::Save2XML_RowColNames(doc, element, RowNames, QStringLiteral("RowNames"));
    XMLIO::Save2XML_QVectorQString(doc, element, RowNamesTitles, QStringLiteral("RowNamesTitles"));
    XMLIO::Save2XML_GUIDList(doc, element, RowNamesGUIDs, QStringLiteral("RowNamesGUIDs"));
    XMLIO::Save2XML_RowColNames(doc, element, ColNames, QStringLiteral("ColNames"));
    XMLIO::Save2XML_QVectorQString(doc, element, ColNamesTitles, QStringLiteral("ColNamesTitles"));
    XMLIO::Save2XML_GUIDList(doc, element, ColNamesGUIDs, QStringLiteral("ColNamesGUIDs"));
    XMLIO::Save2XML_Mat<double>(doc, element, X, QStringLiteral("X"));
    XMLIO::Save2XML_QVectorQString(doc, element, X_Titles, QStringLiteral("X_Titles"));
    XMLIO::Save2XML_GUIDList(doc, element, X_rowGUIDs, QStringLiteral("X_rowGUIDs"));
    XMLIO::Save2XML_Mat<double>(doc, element, Y, QStringLiteral("Y"));
    XMLIO::Save2XML_QVectorQString(doc, element, Y_Titles, QStringLiteral("Y_Titles"));
    // The Y column GUIDs are stored under this name.
    XMLIO::Save2XML_GUIDList(doc, element, Y_colGUIDs, QStringLiteral("Y_rowGUIDs"));
    XMLIO::Save2XML_Mat<double>(doc, element, Mat, QStringLiteral("Mat"));
    XMLIO::Save2XML_GUIDList(doc, element, RowGUIDs, QStringLiteral("RowGUIDs"));
    XMLIO::Save2XML_GUIDList(doc, element, ColGUIDs, QStringLiteral("ColGUIDs"));
    // The creation time is handed over together with the class tables instead of getting an entry
    // of its own here; reading takes the same route.
    SampleClassTableXml::save(doc, element, SampleClassTables, m_nodeMatrixInfo.createTime);
    XMLIO::Save2XML_QStringList(doc, element, m_nodeMatrixInfo.additionalInfo, kHistory);
}

void NodeMatrix::ReadFromXML_Content(QDomElement& element)
{
    // Clearing has to come first: placed after any of the reads below, it could wipe what was just
    // loaded.
    ClearData(true);
    NodeBase::ReadFromXML_Content(element);
    // A missing attribute gives an empty text, toInt turns that into 0, and the type becomes
    // SpectrumType(0).
    m_spectrumType = SpectrumType(element.attribute(kSpectrumType).toInt());

    XMLIO::ReadXML_RowColNames(element, RowNames, QStringLiteral("RowNames"));
    XMLIO::ReadXML_QVectorQString(element, RowNamesTitles, QStringLiteral("RowNamesTitles"));
    XMLIO::ReadXML_GUIDList(element, RowNamesGUIDs, QStringLiteral("RowNamesGUIDs"));
    XMLIO::ReadXML_RowColNames(element, ColNames, QStringLiteral("ColNames"));
    XMLIO::ReadXML_QVectorQString(element, ColNamesTitles, QStringLiteral("ColNamesTitles"));
    XMLIO::ReadXML_GUIDList(element, ColNamesGUIDs, QStringLiteral("ColNamesGUIDs"));
    XMLIO::ReadXML_Mat<double>(element, X, QStringLiteral("X"));
    XMLIO::ReadXML_QVectorQString(element, X_Titles, QStringLiteral("X_Titles"));
    XMLIO::ReadXML_GUIDList(element, X_rowGUIDs, QStringLiteral("X_rowGUIDs"));
    XMLIO::ReadXML_Mat<double>(element, Y, QStringLiteral("Y"));
    XMLIO::ReadXML_QVectorQString(element, Y_Titles, QStringLiteral("Y_Titles"));
    // This entry holds column GUIDs in spite of its name; the name has to stay equal to the one
    // used for saving.
    XMLIO::ReadXML_GUIDList(element, Y_colGUIDs, QStringLiteral("Y_rowGUIDs"));
    XMLIO::ReadXML_Mat<double>(element, Mat, QStringLiteral("Mat"));
    XMLIO::ReadXML_GUIDList(element, RowGUIDs, QStringLiteral("RowGUIDs"));
    XMLIO::ReadXML_GUIDList(element, ColGUIDs, QStringLiteral("ColGUIDs"));

    SampleClassTableXml::read(element, SampleClassTables, m_nodeMatrixInfo.createTime);
    XMLIO::ReadXML_QStringList(element, m_nodeMatrixInfo.additionalInfo, kHistory);
}

// The stream form of the project is never written or read.
void NodeMatrix::Save3XML_Content(QXmlStreamWriter& writer)
{
    // Passes straight to the base class; none of the matrix's own members is written here.
    NodeBase::Save3XML_Content(writer);
}

void NodeMatrix::Read3FromXML_Content(QXmlStreamReader& reader)
{
    // The data, names and GUIDs of the matrix are not filled on this path.
    NodeBase::Read3FromXML_Content(reader);
}

// The attributes are ignored, so m_spectrumType keeps its value here.
void NodeMatrix::Read3FromXML_Attributes(QXmlStreamAttributes&) {}

void NodeMatrix::Read3FromXML_Lables(QXmlStreamReader& reader)
{
    NodeBase::Read3FromXML_Lables(reader);
}

} // namespace Interfaces
} // namespace VLT
