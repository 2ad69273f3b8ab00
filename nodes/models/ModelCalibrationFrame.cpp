/*
 * Copies the descriptive side of a calibration matrix into a model's frame and stores that frame
 * as XML. takeFrameOf fills the fields and mark splits the frame's GUIDs into marked and unmarked.
 * The DOM save and read handle fourteen matrix, title, GUID and name fields through saveTables and
 * readTables, and leave the class tables to SampleClassTableXml. The stream save writes the same
 * fourteen fields without the class tables. The marked and unmarked lists are not written by any
 * of these.
 */
#include "models/ModelCalibrationFrame.h"

#include "io/XMLIO.h"
#include "matrix/NodeMatrix.h"
#include "matrix/SampleClassTableXml.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

// The X and Y blocks are copied out of the matrix, so later changes to it do not reach the frame.
// Both pointers are dereferenced unchecked, so the matrix must have its X and Y objects. The
// marked and unmarked lists are not touched and still refer to the GUIDs held before.
void ModelCalibrationFrame::takeFrameOf(const NodeMatrix& matrix)
{
    Mat_X = *matrix.getX();
    Mat_Y = *matrix.getY();
    Mat_X_Titles = matrix.getX_Title();
    Mat_Y_Titles = matrix.getY_Title();
    Mat_X_rowGUIDs = matrix.getXrowGUIDs();
    Mat_Y_colGUIDs = matrix.getYcolGUIDs();
    Mat_rowGUIDs = matrix.getRowGUIDs();
    Mat_colGUIDs = matrix.getColGUIDs();
    Mat_rowNames = matrix.getRowNames();
    Mat_colNames = matrix.getColNames();
    Mat_rowNamesTitles = matrix.getRowNamesTitles();
    Mat_colNamesTitles = matrix.getColNamesTitles();
    Mat_rowNamesGUIDs = matrix.getRowNamesGUIDs();
    Mat_colNamesGUIDs = matrix.getColNamesGUIDs();
    map_YcolGuid_SampleClassTable = matrix.getSampleClassTables();
}

// Works on the GUIDs the frame holds at the time of the call, so the frame has to be taken or read
// first. With frame GUIDs A, B, C and a reported list C, X, the marked list becomes C, X and the
// unmarked list A, B. An empty report leaves every GUID unmarked.
void ModelCalibrationFrame::mark(const QStringList& guids, bool rows)
{
    QStringList& marked = rows ? markedRowGUIDs : markedColGUIDs;
    QStringList& unmarked = rows ? unmarkedRowGUIDs : unmarkedColGUIDs;
    const QStringList& all = rows ? Mat_rowGUIDs : Mat_colGUIDs;
    marked = guids;
    unmarked.clear();
    // Walking the frame's own list keeps the unmarked GUIDs in matrix order. The comparison is
    // exact, so a GUID that differs only in letter case counts as unmarked.
    for (const QString& guid : all)
        if (!guids.contains(guid, Qt::CaseSensitive))
            unmarked << guid;
}

void ModelCalibrationFrame::save(QDomDocument& doc, QDomElement& element) const
{
    saveTables(doc, element);
    // Class tables travel with the model so that its class names and colours
    // survive a save; older files without them read as no tables.
    SampleClassTableXml::save(doc, element, map_YcolGuid_SampleClassTable, QString());
}

// The names given here are the keys readTables looks for, so a name has to change in both places
// or the field will not be found again. The two title vectors of X and Y are stored with a leading
// v that their fields do not have.
void ModelCalibrationFrame::saveTables(QDomDocument& doc, QDomElement& element) const
{
    XMLIO::Save2XML_Mat<double>(doc, element, Mat_X, QStringLiteral("Mat_X"));
    XMLIO::Save2XML_Mat<double>(doc, element, Mat_Y, QStringLiteral("Mat_Y"));
    XMLIO::Save2XML_QVectorQString(doc, element, Mat_X_Titles, QStringLiteral("vMat_X_Titles"));
    XMLIO::Save2XML_QVectorQString(doc, element, Mat_Y_Titles, QStringLiteral("vMat_Y_Titles"));
    XMLIO::Save2XML_GUIDList(doc, element, Mat_X_rowGUIDs, QStringLiteral("Mat_X_rowGUIDs"));
    XMLIO::Save2XML_GUIDList(doc, element, Mat_Y_colGUIDs, QStringLiteral("Mat_Y_colGUIDs"));
    XMLIO::Save2XML_GUIDList(doc, element, Mat_rowGUIDs, QStringLiteral("Mat_rowGUIDs"));
    XMLIO::Save2XML_GUIDList(doc, element, Mat_colGUIDs, QStringLiteral("Mat_colGUIDs"));
    XMLIO::Save2XML_RowColNames(doc, element, Mat_rowNames, QStringLiteral("Mat_rowNames"));
    XMLIO::Save2XML_QVectorQString(doc, element, Mat_rowNamesTitles, QStringLiteral("Mat_rowNamesTitles"));
    XMLIO::Save2XML_GUIDList(doc, element, Mat_rowNamesGUIDs, QStringLiteral("Mat_rowNamesGUIDs"));
    XMLIO::Save2XML_RowColNames(doc, element, Mat_colNames, QStringLiteral("Mat_colNames"));
    XMLIO::Save2XML_QVectorQString(doc, element, Mat_colNamesTitles, QStringLiteral("Mat_colNamesTitles"));
    XMLIO::Save2XML_GUIDList(doc, element, Mat_colNamesGUIDs, QStringLiteral("Mat_colNamesGUIDs"));
}

void ModelCalibrationFrame::read(const QDomElement& element)
{
    *this = ModelCalibrationFrame();
    // The frame was replaced by a new one just before, which also empties the marked and unmarked
    // lists. The reset is needed because the class table reader adds to the map it is given, so
    // tables of an earlier frame would otherwise remain.
    readTables(element);
    // The class table reader also returns a creation time; a frame has no field for it, and save
    // passes none. The return value is ignored because an element without class tables is valid
    // and leaves the map empty.
    QString unusedTime;
    SampleClassTableXml::read(element, map_YcolGuid_SampleClassTable, unusedTime);
}

// Does not reset anything itself; read does that first. A direct caller keeps the earlier content
// of fields the element does not hold.
void ModelCalibrationFrame::readTables(const QDomElement& element)
{
    XMLIO::ReadXML_Mat<double>(element, Mat_X, QStringLiteral("Mat_X"));
    XMLIO::ReadXML_Mat<double>(element, Mat_Y, QStringLiteral("Mat_Y"));
    XMLIO::ReadXML_QVectorQString(element, Mat_X_Titles, QStringLiteral("vMat_X_Titles"));
    XMLIO::ReadXML_QVectorQString(element, Mat_Y_Titles, QStringLiteral("vMat_Y_Titles"));
    XMLIO::ReadXML_GUIDList(element, Mat_X_rowGUIDs, QStringLiteral("Mat_X_rowGUIDs"));
    XMLIO::ReadXML_GUIDList(element, Mat_Y_colGUIDs, QStringLiteral("Mat_Y_colGUIDs"));
    XMLIO::ReadXML_GUIDList(element, Mat_rowGUIDs, QStringLiteral("Mat_rowGUIDs"));
    XMLIO::ReadXML_GUIDList(element, Mat_colGUIDs, QStringLiteral("Mat_colGUIDs"));
    XMLIO::ReadXML_RowColNames(element, Mat_rowNames, QStringLiteral("Mat_rowNames"));
    XMLIO::ReadXML_QVectorQString(element, Mat_rowNamesTitles, QStringLiteral("Mat_rowNamesTitles"));
    XMLIO::ReadXML_GUIDList(element, Mat_rowNamesGUIDs, QStringLiteral("Mat_rowNamesGUIDs"));
    XMLIO::ReadXML_RowColNames(element, Mat_colNames, QStringLiteral("Mat_colNames"));
    XMLIO::ReadXML_QVectorQString(element, Mat_colNamesTitles, QStringLiteral("Mat_colNamesTitles"));
    XMLIO::ReadXML_GUIDList(element, Mat_colNamesGUIDs, QStringLiteral("Mat_colNamesGUIDs"));
}

// Uses the same names and order as saveTables. A field added to the frame has to be added here, in
// saveTables and in readTables.
void ModelCalibrationFrame::save(QXmlStreamWriter& writer) const
{
    XMLIO::Save3XML_Mat<double>(writer, Mat_X, QStringLiteral("Mat_X"));
    XMLIO::Save3XML_Mat<double>(writer, Mat_Y, QStringLiteral("Mat_Y"));
    XMLIO::Save3XML_QVectorQString(writer, Mat_X_Titles, QStringLiteral("vMat_X_Titles"));
    XMLIO::Save3XML_QVectorQString(writer, Mat_Y_Titles, QStringLiteral("vMat_Y_Titles"));
    XMLIO::Save3XML_GUIDList(writer, Mat_X_rowGUIDs, QStringLiteral("Mat_X_rowGUIDs"));
    XMLIO::Save3XML_GUIDList(writer, Mat_Y_colGUIDs, QStringLiteral("Mat_Y_colGUIDs"));
    XMLIO::Save3XML_GUIDList(writer, Mat_rowGUIDs, QStringLiteral("Mat_rowGUIDs"));
    XMLIO::Save3XML_GUIDList(writer, Mat_colGUIDs, QStringLiteral("Mat_colGUIDs"));
    XMLIO::Save3XML_RowColNames(writer, Mat_rowNames, QStringLiteral("Mat_rowNames"));
    XMLIO::Save3XML_QVectorQString(writer, Mat_rowNamesTitles, QStringLiteral("Mat_rowNamesTitles"));
    XMLIO::Save3XML_GUIDList(writer, Mat_rowNamesGUIDs, QStringLiteral("Mat_rowNamesGUIDs"));
    XMLIO::Save3XML_RowColNames(writer, Mat_colNames, QStringLiteral("Mat_colNames"));
    XMLIO::Save3XML_QVectorQString(writer, Mat_colNamesTitles, QStringLiteral("Mat_colNamesTitles"));
    XMLIO::Save3XML_GUIDList(writer, Mat_colNamesGUIDs, QStringLiteral("Mat_colNamesGUIDs"));
}

} // namespace Interfaces
} // namespace VLT
