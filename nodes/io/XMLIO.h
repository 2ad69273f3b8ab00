/*
 * Turns matrices, Qt value types and support vector models into XML elements and back, under the
 * name the caller passes as key. DOM savers and readers come in pairs that must agree on key and
 * parent. A matrix saver appends its data to the process-wide write file and notes offset and
 * length in the element, so that file must be open before a save. The templates are only declared
 * here; callers link against explicit instances, so a new element type needs its own.
 */
#pragma once
// Serialisers of the project file: matrices as raw blocks beside the XML,
// GUID and name lists as indices into two save-wide tables, value types as
// small elements, support vector models, and the inline stream flavour.
//
// Readers signal a damaged block with the C string ReadMatrixFailed thrown
// as `const char*`; the project open catches it and refuses the file.

#include "core/VeltraneQTNodes_global.h"

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QMap>
#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <armadillo>

// Named at global scope, because a declaration inside the namespaces would introduce different
// types.
class QXmlStreamReader;
class QXmlStreamWriter;
struct svm_model;

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT XMLIO
{
public:
    // There is nothing to construct: what the matrix functions share is process-wide, such as the
    // file the blocks go to. Two saves must not run at once, as one shared file position places
    // the blocks of both.
    XMLIO() = delete;

    // The text thrown (as const char*) by every reader that meets a damaged block.
    static const char* const ReadMatrixFailed;

    // ---- matrix data blocks (DOM) ----
    template <typename eT>
    static void Save2XML_Mat(QDomDocument& doc, QDomElement& parent, const arma::Mat<eT>& m, const QString& key);
    // An empty key or an absent element empties m. On a damaged block m is left as zeros of the
    // recorded shape, or empty when that would be too large, and the exception goes on to the
    // caller. A count that is itself out of range throws before m is touched.
    template <typename eT>
    static void ReadXML_Mat(const QDomElement& parent, arma::Mat<eT>& m, const QString& key);

    // The whole cube is one block in armadillo's memory order: column by column within a slice,
    // then slice after slice.
    template <typename eT>
    static void Save2XML_Cube(QDomDocument& doc, QDomElement& parent, const arma::Cube<eT>& c, const QString& key);
    // Treats absent and damaged data as ReadXML_Mat does. A missing Slice attribute counts as zero
    // slices, so where blocks are raw, the recorded Length must then be 0 too.
    template <typename eT>
    static void ReadXML_Cube(const QDomElement& parent, arma::Cube<eT>& c, const QString& key);

    // T has to be an armadillo matrix type, since each cell is handed to Save2XML_Mat and becomes
    // a child element with its own block.
    template <typename T>
    static void Save2XML_Field(QDomDocument& doc, QDomElement& parent, const arma::field<T>& f, const QString& key);
    // Cells without a child element come back as empty matrices. The field is built aside, so f
    // keeps its old content when a cell throws.
    template <typename T>
    static void ReadXML_Field(const QDomElement& parent, arma::field<T>& f, const QString& key);

    // Values are stored as doubles whatever eT is, next to the row indices and column pointers, in
    // three child elements with a block each.
    template <typename eT>
    static void Save2XML_SpMat(QDomDocument& doc, QDomElement& parent, const arma::SpMat<eT>& m, const QString& key);
    // Checks column pointers and row indices before building a matrix from them; after an
    // exception m holds what it held before.
    template <typename eT>
    static void ReadXML_SpMat(const QDomElement& parent, arma::SpMat<eT>& m, const QString& key);

    // ---- GUID and name tables ----
    static QVector<qint32> SaveMapGUID(QStringList list, bool flush, qint64* start, qint64* length);
    static QVector<qint32> SaveMapRowColNames(QStringList list, bool flush, qint64* start, qint64* length);
    // The place of the table is an input here, hence the pointers to const; in a project file the
    // trailer records it.
    static QStringList ReadMapGUID(QStringList list, bool load, const qint64* start, const qint64* length);
    static QStringList ReadMapRowColNames(QStringList list, bool load, const qint64* start, const qint64* length);

    static QString fromVectorToString(const QVector<qint32>& v);
    static QStringList fromStringToStringList(const QStringList& items);

    static void Save2XML_GUIDList(QDomDocument& doc, QDomElement& parent, const QStringList& guids, const QString& key);
    // Reading needs no QDomDocument, because it creates no elements; the savers take one for that.
    static void ReadXML_GUIDList(const QDomElement& parent, QStringList& guids, const QString& key);
    static void Save2XML_RowColNames(QDomDocument& doc, QDomElement& parent, const QVector<QStringList>& names,
                                     const QString& key);
    static void ReadXML_RowColNames(const QDomElement& parent, QVector<QStringList>& names, const QString& key);

    // ---- value types (DOM) ----
    static void Save2XML_QColor(QDomDocument& doc, QDomElement& parent, const QColor& c, const QString& key);
    static void ReadXML_QColor(const QDomElement& parent, QColor& c, const QString& key);
    static void Save2XML_QPointF(QDomDocument& doc, QDomElement& parent, const QPointF& p, const QString& key);
    static void ReadXML_QPointF(const QDomElement& parent, QPointF& p, const QString& key);
    static void Save2XML_QPolygonF(QDomDocument& doc, QDomElement& parent, const QPolygonF& p, const QString& key);
    static void ReadXML_QPolygonF(const QDomElement& parent, QPolygonF& p, const QString& key);
    static void Save2XML_QStringList(QDomDocument& doc, QDomElement& parent, const QStringList& l, const QString& key);
    static void ReadXML_QStringList(const QDomElement& parent, QStringList& l, const QString& key);
    static void Save2XML_QVectorQString(QDomDocument& doc, QDomElement& parent, const QVector<QString>& v,
                                        const QString& key);
    static void ReadXML_QVectorQString(const QDomElement& parent, QVector<QString>& v, const QString& key);
    static void Save2XML_QVectorQStringList(QDomDocument& doc, QDomElement& parent, const QVector<QStringList>& v,
                                            const QString& key);
    static void ReadXML_QVectorQStringList(const QDomElement& parent, QVector<QStringList>& v, const QString& key);
    static void Save2XML_QMapQStringQString(QDomDocument& doc, QDomElement& parent,
                                            const QMap<QString, QString>& m, const QString& key);
    static void ReadXML_QMapQStringQString(const QDomElement& parent, QMap<QString, QString>& m, const QString& key);
    static void Save2XML_QVectorQMap(QDomDocument& doc, QDomElement& parent,
                                     const QVector<QMap<QString, QString>>& v, const QString& key);
    static void ReadXML_QVectorQMap(const QDomElement& parent, QVector<QMap<QString, QString>>& v,
                                    const QString& key);
    // The file keeps these as 32-bit values; "long" and "int" are the same here.
    static void Save2XML_QVectorLong(QDomDocument& doc, QDomElement& parent, const QVector<qint32>& v,
                                     const QString& key);
    static void ReadXML_QVectorLong(const QDomElement& parent, QVector<qint32>& v, const QString& key);
    static void Save2XML_QVectorInt(QDomDocument& doc, QDomElement& parent, const QVector<qint32>& v,
                                    const QString& key);
    static void ReadXML_QVectorInt(const QDomElement& parent, QVector<qint32>& v, const QString& key);
    static void Save2XML_QVectordouble(QDomDocument& doc, QDomElement& parent, const QVector<double>& v,
                                       const QString& key);
    static void ReadXML_QVectordouble(const QDomElement& parent, QVector<double>& v, const QString& key);

    // ---- support vector models ----
    static void Save2XML_SVM(QDomDocument& doc, QDomElement& parent, const svm_model& model, const QString& key);
    // Releases the model held, then builds a new one or leaves null. A model
    // whose counts disagree with its arrays is refused: the pointer stays null
    // and ReadMatrixFailed is thrown.
    static void ReadXML_SVM(const QDomElement& parent, svm_model*& model, const QString& key);
    // Takes a reference, so a caller holding a pointer that ReadXML_SVM may have left null has to
    // test it first.
    static void Save3XML_SVM(QXmlStreamWriter& w, const svm_model& model, const QString& key);

    // ---- stream flavour: arrays inline as base64, doubles with 6 digits ----
    static void Save3XML_GUIDList(QXmlStreamWriter& w, const QStringList& guids, const QString& key);
    // The stream writers have no parent parameter: output lands in whichever element is open in w,
    // so the caller opens and closes the surrounding one.
    static void Save3XML_QColor(QXmlStreamWriter& w, const QColor& c, const QString& key);
    static void Save3XML_QPointF(QXmlStreamWriter& w, const QPointF& p, const QString& key);
    static void Save3XML_QPolygonF(QXmlStreamWriter& w, const QPolygonF& p, const QString& key);
    static void Save3XML_QStringList(QXmlStreamWriter& w, const QStringList& l, const QString& key);
    static void Save3XML_QVectorQString(QXmlStreamWriter& w, const QVector<QString>& v, const QString& key);
    // qint32 is int in Qt, so a vector filled by ReadXML_QVectorLong or ReadXML_QVectorInt can be
    // passed without conversion.
    static void Save3XML_QVectorInt(QXmlStreamWriter& w, const QVector<int>& v, const QString& key);
    static void Save3XML_QVectordouble(QXmlStreamWriter& w, const QVector<double>& v, const QString& key);
    static void Save3XML_QVectorQStringList(QXmlStreamWriter& w, const QVector<QStringList>& v, const QString& key);
    static void Save3XML_RowColNames(QXmlStreamWriter& w, const QVector<QStringList>& names, const QString& key);
    template <typename eT>
    static void Save3XML_Mat(QXmlStreamWriter& w, const arma::Mat<eT>& m, const QString& key);
    template <typename eT>
    static void Save3XML_Cube(QXmlStreamWriter& w, const arma::Cube<eT>& c, const QString& key);
    template <typename T>
    static void Save3XML_Field(QXmlStreamWriter& w, const arma::field<T>& f, const QString& key);
    template <typename eT>
    static void Save3XML_SpMat(QXmlStreamWriter& w, const arma::SpMat<eT>& m, const QString& key);

    // A QXmlStreamReader only moves forward, so the order of these calls matters; the DOM matrix
    // readers find a child by key in whatever order they are called.
    static void Read3XML_QColor(QXmlStreamReader& r, QColor& c, const QString& key);
    static void Read3XML_QPointF(QXmlStreamReader& r, QPointF& p, const QString& key);
    static void Read3XML_QPolygonF(QXmlStreamReader& r, QPolygonF& p, const QString& key);
    static void Read3XML_QStringList(QXmlStreamReader& r, QStringList& l, const QString& key);
    static void Read3XML_QVectorQString(QXmlStreamReader& r, QVector<QString>& v, const QString& key);
    static void Read3XML_QVectorInt(QXmlStreamReader& r, QVector<int>& v, const QString& key);
    static void Read3XML_QVectordouble(QXmlStreamReader& r, QVector<double>& v, const QString& key);
    static void Read3XML_QVectorQStringList(QXmlStreamReader& r, QVector<QStringList>& v, const QString& key);
    static void Read3XML_GUIDList(QXmlStreamReader& r, QStringList& guids, const QString& key);
    static void Read3XML_RowColNames(QXmlStreamReader& r, QVector<QStringList>& names, const QString& key);
    // Of the armadillo types, dense matrices alone have a stream reader in this class; cubes,
    // fields and sparse matrices are write-only in this flavour.
    template <typename eT>
    static void Read3XML_Mat(QXmlStreamReader& r, arma::Mat<eT>& m, const QString& key);
};

} // namespace Interfaces
} // namespace VLT
