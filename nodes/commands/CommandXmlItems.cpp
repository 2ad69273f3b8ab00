/*
 * Converts single command values to and from the two XML forms of a project file, the DOM tree and
 * the stream. Scalars become attributes, while vectors and matrices go through the XMLIO matrix
 * routines. Since those routines exchange matrices, fold numbers are converted to the file's index
 * type on the way out and flattened again on the way in. There is no shared state, so calls may
 * come in any order, except that the stream readers consume the element they read.
 */
#include "commands/CommandXmlItems.h"

#include "io/XMLIO.h"

#include <QXmlStreamReader>

namespace VLT {
namespace Interfaces {

namespace {

// The project file keeps fold numbers as its 32-bit index type.
arma::Mat<arma::uword> toFileIndex(const arma::Col<unsigned int>& v)
{
    return arma::conv_to<arma::Mat<arma::uword>>::from(v);
}

// Flattens column by column, so a single row and a single column give the same fold vector and the
// stored orientation does not matter.
arma::Col<unsigned int> fromFileIndex(const arma::Mat<arma::uword>& m)
{
    return arma::conv_to<arma::Col<unsigned int>>::from(arma::vectorise(m));
}

// A block of another shape is taken element by element rather than refused.
arma::Row<double> toRow(const arma::Mat<double>& m)
{
    // Armadillo stores matrices by column, so a block with rows 1 2 and 3 4 becomes the row 1 3 2
    // 4.
    return arma::Row<double>(arma::vectorise(m).t());
}

} // namespace

int CommandXmlItems::readInt(const QDomElement& e, const QString& key)
{
    return e.attribute(key).toInt();
}

double CommandXmlItems::readDouble(const QDomElement& e, const QString& key)
{
    return e.attribute(key).toDouble();
}

bool CommandXmlItems::readBool(const QDomElement& e, const QString& key)
{
    // The text must be a number: "1" and "-3" give true, while "0", a missing attribute and the
    // word "true" give false, because toInt yields 0 for anything it cannot parse.
    return readInt(e, key) != 0;
}

void CommandXmlItems::writeBool(QDomElement& e, const QString& key, bool value)
{
    e.setAttribute(key, value ? 1 : 0);
}

QString CommandXmlItems::streamDouble(double value)
{
    // Rounds on writing: 0.123456789 is stored as 0.123457 and 1234567 as 1.23457e+06, so a value
    // with more digits does not come back exactly.
    return QString::number(value, 'g', 6);
}

void CommandXmlItems::saveIndex(QDomDocument& doc, QDomElement& e, const arma::Col<unsigned int>& v,
                                const QString& key)
{
    XMLIO::Save2XML_Mat<arma::uword>(doc, e, toFileIndex(v), key);
}

arma::Col<unsigned int> CommandXmlItems::readIndex(const QDomElement& e, const QString& key)
{
    arma::Mat<arma::uword> m;
    XMLIO::ReadXML_Mat<arma::uword>(e, m, key);
    return fromFileIndex(m);
}

void CommandXmlItems::saveRow(QDomDocument& doc, QDomElement& e, const arma::Row<double>& v, const QString& key)
{
    XMLIO::Save2XML_Mat<double>(doc, e, v, key);
}

arma::Row<double> CommandXmlItems::readRow(const QDomElement& e, const QString& key)
{
    arma::Mat<double> m;
    XMLIO::ReadXML_Mat<double>(e, m, key);
    return toRow(m);
}

void CommandXmlItems::saveMat(QDomDocument& doc, QDomElement& e, const arma::Mat<double>& m, const QString& key)
{
    XMLIO::Save2XML_Mat<double>(doc, e, m, key);
}

arma::Mat<double> CommandXmlItems::readMat(const QDomElement& e, const QString& key)
{
    arma::Mat<double> m;
    XMLIO::ReadXML_Mat<double>(e, m, key);
    // Unlike readRow, the shape is kept as it was read.
    return m;
}

void CommandXmlItems::saveIndex(QXmlStreamWriter& w, const arma::Col<unsigned int>& v, const QString& key)
{
    XMLIO::Save3XML_Mat<arma::uword>(w, toFileIndex(v), key);
}

void CommandXmlItems::saveRow(QXmlStreamWriter& w, const arma::Row<double>& v, const QString& key)
{
    XMLIO::Save3XML_Mat<double>(w, v, key);
}

void CommandXmlItems::saveMat(QXmlStreamWriter& w, const arma::Mat<double>& m, const QString& key)
{
    XMLIO::Save3XML_Mat<double>(w, m, key);
}

arma::Col<unsigned int> CommandXmlItems::readIndex(QXmlStreamReader& r, const QString& key)
{
    arma::Mat<arma::uword> m;
    XMLIO::Read3XML_Mat<arma::uword>(r, m, key);
    return fromFileIndex(m);
}

arma::Row<double> CommandXmlItems::readRow(QXmlStreamReader& r, const QString& key)
{
    arma::Mat<double> m;
    XMLIO::Read3XML_Mat<double>(r, m, key);
    return toRow(m);
}

} // namespace Interfaces
} // namespace VLT
