/*
 * Carries armadillo matrices, cubes and fields between model records and XML by way of XMLIO. A
 * record's visit function calls a writer or reader object with a key and a member, and the
 * member's type picks the overload. Four-byte unsigned members are widened to armadillo's index
 * type on the way out and narrowed on the way back; columns are read as matrices whose shape is
 * then checked. In the stream form, startRecord must come before the first member and endRecord
 * after the last.
 */
#include "io/ModelRecordXml.h"

#include "io/XMLIO.h"

#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {
namespace ModelRecordXml {

namespace {
// The file keeps indices as 4-byte unsigned values; armadillo's index is wider.
arma::Mat<arma::uword> toFile(const arma::Mat<unsigned int>& m)
{
    return arma::conv_to<arma::Mat<arma::uword>>::from(m);
}

arma::Mat<unsigned int> fromFile(const arma::Mat<arma::uword>& m)
{
    return arma::conv_to<arma::Mat<unsigned int>>::from(m);
}

// Converts cell by cell and keeps the grid's shape; a column cell becomes an n x 1 matrix, which
// is what asColumn expects on the way back.
arma::field<arma::Mat<arma::uword>> toFile(const arma::field<arma::Col<unsigned int>>& f)
{
    arma::field<arma::Mat<arma::uword>> out(f.n_rows, f.n_cols);
    for (arma::uword i = 0; i < f.n_elem; ++i)
        out(i) = toFile(f(i));
    return out;
}

// A column member takes n x 1 or an empty matrix; anything else is damage.
// An empty column (a model never run stores 0 x 1) has no column to copy.
template <typename eT>
arma::Col<eT> asColumn(const arma::Mat<eT>& m)
{
    // 0 x 0, 0 x 1 and 5 x 0 all end here as an empty column. 0 x 3 and 1 x 3 match neither test
    // and reach the throw, so a row is not quietly turned into a column.
    if (m.n_elem == 0 && m.n_cols <= 1)
        return arma::Col<eT>();
    if (m.n_cols == 1)
        return arma::Col<eT>(m.col(0));
    throw XMLIO::ReadMatrixFailed;
}
} // namespace

// Takes column members too, because armadillo's Col derives from Mat. Reading needs separate
// column overloads, since a Col cannot take on whatever shape the file holds.
void DomWriter::operator()(const char* key, const arma::Mat<double>& m)
{
    XMLIO::Save2XML_Mat<double>(m_doc, m_record, m, QString::fromLatin1(key));
}

void DomWriter::operator()(const char* key, const arma::Mat<unsigned int>& m)
{
    XMLIO::Save2XML_Mat<arma::uword>(m_doc, m_record, toFile(m), QString::fromLatin1(key));
}

// Distinct from the overload above only while armadillo's index type is not unsigned int itself.
void DomWriter::operator()(const char* key, const arma::Mat<arma::uword>& m)
{
    XMLIO::Save2XML_Mat<arma::uword>(m_doc, m_record, m, QString::fromLatin1(key));
}

void DomWriter::operator()(const char* key, const arma::Cube<double>& c)
{
    XMLIO::Save2XML_Cube<double>(m_doc, m_record, c, QString::fromLatin1(key));
}

void DomWriter::operator()(const char* key, const arma::field<arma::Mat<double>>& f)
{
    XMLIO::Save2XML_Field<arma::Mat<double>>(m_doc, m_record, f, QString::fromLatin1(key));
}

void DomReader::operator()(const char* key, arma::Mat<double>& m) const
{
    XMLIO::ReadXML_Mat<double>(m_record, m, QString::fromLatin1(key));
}

void DomReader::operator()(const char* key, arma::Col<double>& v) const
{
    arma::Mat<double> m;
    XMLIO::ReadXML_Mat<double>(m_record, m, QString::fromLatin1(key));
    // The shape check runs before the assignment, so a throw leaves v as it was.
    v = asColumn(m);
}

void DomReader::operator()(const char* key, arma::Mat<unsigned int>& m) const
{
    arma::Mat<arma::uword> stored;
    XMLIO::ReadXML_Mat<arma::uword>(m_record, stored, QString::fromLatin1(key));
    m = fromFile(stored);
}

void DomReader::operator()(const char* key, arma::Col<unsigned int>& v) const
{
    arma::Mat<arma::uword> stored;
    XMLIO::ReadXML_Mat<arma::uword>(m_record, stored, QString::fromLatin1(key));
    v = asColumn(fromFile(stored));
}

void DomReader::operator()(const char* key, arma::Mat<arma::uword>& m) const
{
    XMLIO::ReadXML_Mat<arma::uword>(m_record, m, QString::fromLatin1(key));
}

void DomReader::operator()(const char* key, arma::Col<arma::uword>& v) const
{
    arma::Mat<arma::uword> stored;
    XMLIO::ReadXML_Mat<arma::uword>(m_record, stored, QString::fromLatin1(key));
    v = asColumn(stored);
}

void DomReader::operator()(const char* key, arma::Cube<double>& c) const
{
    XMLIO::ReadXML_Cube<double>(m_record, c, QString::fromLatin1(key));
}

void DomReader::operator()(const char* key, arma::field<arma::Mat<double>>& f) const
{
    XMLIO::ReadXML_Field<arma::Mat<double>>(m_record, f, QString::fromLatin1(key));
}

// A field of columns does not derive from a field of matrices, so unlike a single column it needs
// its own overload.
void DomWriter::operator()(const char* key, const arma::field<arma::Col<unsigned int>>& f)
{
    XMLIO::Save2XML_Field<arma::Mat<arma::uword>>(m_doc, m_record, toFile(f), QString::fromLatin1(key));
}

void DomReader::operator()(const char* key, arma::field<arma::Col<unsigned int>>& f) const
{
    arma::field<arma::Mat<arma::uword>> stored;
    XMLIO::ReadXML_Field<arma::Mat<arma::uword>>(m_record, stored, QString::fromLatin1(key));
    arma::field<arma::Col<unsigned int>> cells(stored.n_rows, stored.n_cols);
    // One badly shaped cell rejects the whole field. The cells are gathered in a local field, so f
    // keeps its old content when asColumn throws.
    for (arma::uword i = 0; i < stored.n_elem; ++i)
        cells(i) = asColumn(fromFile(stored(i)));
    f = std::move(cells);
}

void StreamWriter::operator()(const char* key, const arma::field<arma::Col<unsigned int>>& f)
{
    XMLIO::Save3XML_Field<arma::Mat<arma::uword>>(m_writer, toFile(f), QString::fromLatin1(key));
}

void StreamWriter::operator()(const char* key, const arma::Mat<double>& m)
{
    XMLIO::Save3XML_Mat<double>(m_writer, m, QString::fromLatin1(key));
}

void StreamWriter::operator()(const char* key, const arma::Mat<unsigned int>& m)
{
    XMLIO::Save3XML_Mat<arma::uword>(m_writer, toFile(m), QString::fromLatin1(key));
}

void StreamWriter::operator()(const char* key, const arma::Mat<arma::uword>& m)
{
    XMLIO::Save3XML_Mat<arma::uword>(m_writer, m, QString::fromLatin1(key));
}

void StreamWriter::operator()(const char* key, const arma::Cube<double>& c)
{
    XMLIO::Save3XML_Cube<double>(m_writer, c, QString::fromLatin1(key));
}

void StreamWriter::operator()(const char* key, const arma::field<arma::Mat<double>>& f)
{
    XMLIO::Save3XML_Field<arma::Mat<double>>(m_writer, f, QString::fromLatin1(key));
}

// Text such as "1.5" or a number too large for int gives 0 as well, so the caller cannot tell a
// stored 0 from a missing or unreadable value.
int intAttribute(const QDomElement& e, const char* name)
{
    bool ok = false;
    const int v = e.attribute(QString::fromLatin1(name)).toInt(&ok);
    return ok ? v : 0;
}

void writeAttribute(QXmlStreamWriter& writer, const char* name, int value)
{
    writer.writeAttribute(QString::fromLatin1(name), QString::number(value));
}

// The settings are matched to the names by position alone, so the caller's array must follow the
// order of the table below. The element stays open for the members until endRecord.
void startRecord(QXmlStreamWriter& writer, const QString& name, const int (&settings)[7])
{
    static const char* const names[7] = {"CenterMethod", "ScaleMethod", "CVType", "KFold",
                                         "StartSample",  "MaxPC",       "Algorithm"};
    // The stream writer accepts attributes only directly after the start tag, so all of them go
    // out before any child element.
    writer.writeStartElement(name);
    for (int i = 0; i < 7; ++i)
        writeAttribute(writer, names[i], settings[i]);
}

void startRecord(QXmlStreamWriter& writer, const QString& name, int centerMethod, int scaleMethod)
{
    writer.writeStartElement(name);
    writeAttribute(writer, "CenterMethod", centerMethod);
    writeAttribute(writer, "ScaleMethod", scaleMethod);
}

void endRecord(QXmlStreamWriter& writer)
{
    writer.writeEndElement();
}

} // namespace ModelRecordXml
} // namespace Interfaces
} // namespace VLT
