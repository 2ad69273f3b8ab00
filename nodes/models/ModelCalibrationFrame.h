#pragma once
// Descriptive copy of the calibration matrix that a model node keeps: X rows and
// Y columns with their titles and GUIDs, sample and variable GUIDs, name columns
// and rows, class tables, and the samples and variables last marked in a result view.

#include "core/VeltraneQTNodes_global.h"
#include "matrix/ClassProperty.h"

#include <QStringList>
#include <QVector>
#include <armadillo>

class QDomDocument;
class QDomElement;
class QXmlStreamWriter;

namespace VLT {
namespace Interfaces {

class NodeMatrix;

struct VELTRANEQTNODES_EXPORT ModelCalibrationFrame
{
    arma::Mat<double> Mat_X;
    arma::Mat<double> Mat_Y;
    QVector<QString> Mat_X_Titles;
    QVector<QString> Mat_Y_Titles;
    QStringList Mat_X_rowGUIDs;
    QStringList Mat_Y_colGUIDs;
    QStringList Mat_rowGUIDs;
    QStringList Mat_colGUIDs;
    QVector<QStringList> Mat_rowNames;
    QVector<QStringList> Mat_colNames;
    QVector<QString> Mat_rowNamesTitles;
    QVector<QString> Mat_colNamesTitles;
    QStringList Mat_rowNamesGUIDs;
    QStringList Mat_colNamesGUIDs;
    SampleClassTableMap map_YcolGuid_SampleClassTable;
    QStringList markedRowGUIDs;
    QStringList unmarkedRowGUIDs;
    QStringList markedColGUIDs;
    QStringList unmarkedColGUIDs;

    // Copies the descriptive parts of a calibration matrix (not its data block).
    void takeFrameOf(const NodeMatrix& matrix);

    // rows true: samples, false: variables. The reported list is kept as given;
    // the unmarked list holds the frame's own GUIDs that are not in it.
    void mark(const QStringList& guids, bool rows);

    // Project-file elements of the frame, in file order, then the class tables.
    void save(QDomDocument& doc, QDomElement& element) const;
    // Empties every saved field before reading it; a missing element leaves it empty.
    void read(const QDomElement& element);
    // The fourteen bands alone (no class tables), in file order; reading
    // fills only what the element holds.
    void saveTables(QDomDocument& doc, QDomElement& element) const;
    void readTables(const QDomElement& element);
    void save(QXmlStreamWriter& writer) const;
};

} // namespace Interfaces
} // namespace VLT

// Getters and setters named after the frame's fields. SETARG is the setter's
// argument form: by value for NodeModelX, by const reference for NodeModelXY.
#define VLT_MODEL_FRAME_ACCESSOR(Type, Field, SETARG)                                   \
    const Type& Field() const { return m_frame.Field; }                                 \
    void set##Field(SETARG(Type) value) { m_frame.Field = value; }

#define VLT_MODEL_FRAME_ACCESSORS(SETARG)                                               \
    VLT_MODEL_FRAME_ACCESSOR(arma::Mat<double>, Mat_X, SETARG)                          \
    VLT_MODEL_FRAME_ACCESSOR(arma::Mat<double>, Mat_Y, SETARG)                          \
    VLT_MODEL_FRAME_ACCESSOR(QVector<QString>, Mat_X_Titles, SETARG)                    \
    VLT_MODEL_FRAME_ACCESSOR(QVector<QString>, Mat_Y_Titles, SETARG)                    \
    VLT_MODEL_FRAME_ACCESSOR(QStringList, Mat_X_rowGUIDs, SETARG)                       \
    VLT_MODEL_FRAME_ACCESSOR(QStringList, Mat_Y_colGUIDs, SETARG)                       \
    VLT_MODEL_FRAME_ACCESSOR(QStringList, Mat_rowGUIDs, SETARG)                         \
    VLT_MODEL_FRAME_ACCESSOR(QStringList, Mat_colGUIDs, SETARG)                         \
    VLT_MODEL_FRAME_ACCESSOR(QVector<QStringList>, Mat_rowNames, SETARG)                \
    VLT_MODEL_FRAME_ACCESSOR(QVector<QStringList>, Mat_colNames, SETARG)                \
    VLT_MODEL_FRAME_ACCESSOR(QVector<QString>, Mat_rowNamesTitles, SETARG)              \
    VLT_MODEL_FRAME_ACCESSOR(QVector<QString>, Mat_colNamesTitles, SETARG)              \
    VLT_MODEL_FRAME_ACCESSOR(QStringList, Mat_rowNamesGUIDs, SETARG)                    \
    VLT_MODEL_FRAME_ACCESSOR(QStringList, Mat_colNamesGUIDs, SETARG)                    \
    VLT_MODEL_FRAME_ACCESSOR(VLT::Interfaces::SampleClassTableMap, map_YcolGuid_SampleClassTable, SETARG) \
    const QStringList& markedRowGUIDs() const { return m_frame.markedRowGUIDs; }        \
    const QStringList& unmarkedRowGUIDs() const { return m_frame.unmarkedRowGUIDs; }    \
    const QStringList& markedColGUIDs() const { return m_frame.markedColGUIDs; }        \
    const QStringList& unmarkedColGUIDs() const { return m_frame.unmarkedColGUIDs; }    \
    const VLT::Interfaces::ModelCalibrationFrame& calibrationFrame() const { return m_frame; } \
    void setCalibrationFrame(const VLT::Interfaces::ModelCalibrationFrame& frame) { m_frame = frame; }

#define VLT_MODEL_BY_VALUE(Type) Type
#define VLT_MODEL_BY_CREF(Type) const Type&
