#pragma once
// Single items of a command's class element: numbers as attributes and vectors
// as the project file's matrix elements, with the reading rules every command
// shares (a missing or malformed attribute reads as 0, a missing vector as empty).

#include "core/VeltraneQTNodes_global.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamWriter>

#include <armadillo>

class QXmlStreamReader;

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT CommandXmlItems
{
public:
    CommandXmlItems() = delete;

    static int readInt(const QDomElement& e, const QString& key);
    static double readDouble(const QDomElement& e, const QString& key);
    // Any value other than 0 is true.
    static bool readBool(const QDomElement& e, const QString& key);
    static void writeBool(QDomElement& e, const QString& key, bool value);

    // Double attributes of the stream form: 'g' with six significant digits.
    static QString streamDouble(double value);

    static void saveIndex(QDomDocument& doc, QDomElement& e, const arma::Col<unsigned int>& v, const QString& key);
    static arma::Col<unsigned int> readIndex(const QDomElement& e, const QString& key);
    static void saveRow(QDomDocument& doc, QDomElement& e, const arma::Row<double>& v, const QString& key);
    static arma::Row<double> readRow(const QDomElement& e, const QString& key);
    static void saveMat(QDomDocument& doc, QDomElement& e, const arma::Mat<double>& m, const QString& key);
    static arma::Mat<double> readMat(const QDomElement& e, const QString& key);

    static void saveIndex(QXmlStreamWriter& w, const arma::Col<unsigned int>& v, const QString& key);
    static void saveRow(QXmlStreamWriter& w, const arma::Row<double>& v, const QString& key);
    static void saveMat(QXmlStreamWriter& w, const arma::Mat<double>& m, const QString& key);
    // The reader stands on (or before) the vector's start element.
    static arma::Col<unsigned int> readIndex(QXmlStreamReader& r, const QString& key);
    static arma::Row<double> readRow(QXmlStreamReader& r, const QString& key);

    // Element-wise equality that also compares the shapes.
    template<typename V> static bool same(const V& a, const V& b)
    {
        return a.n_rows == b.n_rows && a.n_cols == b.n_cols
               && (a.n_elem == 0 || arma::all(arma::vectorise(a == b)));
    }
};

} // namespace Interfaces
} // namespace VLT
