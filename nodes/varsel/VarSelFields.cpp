/*
 * Turns one walk over a command's members into saved XML or back into values. The caller picks a
 * backend through a factory function and passes each member by reference with its key. The public
 * methods add the prefix and forward to the backend's handlers, which write or overwrite the
 * member. Flags, rows and columns have no handlers of their own; they travel as integers and
 * matrices and are copied back only when reading. Writing and reading have to use the same prefix
 * and keys.
 */
#include "varsel/VarSelFields.h"

#include "commands/CommandXmlItems.h"
#include "io/XMLIO.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {

// Writes everything in a single walk, since a DOM element takes attributes and children in any
// order. Members arrive as non-const references because readers share the interface; they are not
// modified here.
class DomWriter : public VarSelFields
{
public:
    DomWriter(QDomDocument& doc, QDomElement& element) : m_doc(doc), m_element(element) {}

protected:
    bool reads() const override { return false; }
    void onInteger(const QString& key, int& v) override { m_element.setAttribute(key, v); }
    void onReal(const QString& key, double& v) override { m_element.setAttribute(key, v); }
    void onMatrix(const QString& key, arma::mat& v) override { XMLIO::Save2XML_Mat<double>(m_doc, m_element, v, key); }
    void onCube(const QString& key, arma::cube& v) override { XMLIO::Save2XML_Cube<double>(m_doc, m_element, v, key); }
    void onSparse(const QString& key, arma::sp_mat& v) override
    {
        XMLIO::Save2XML_SpMat<double>(m_doc, m_element, v, key);
    }
    void onBytes(const QString& key, arma::Mat<unsigned char>& v) override
    {
        XMLIO::Save2XML_Mat<unsigned char>(m_doc, m_element, v, key);
    }
    // The bytes 1, 2, 3 become the text AQID. The element is appended, not replaced, so a second
    // walk over the same element would leave two, of which the reader takes the first.
    void onText64(const QString& key, QByteArray& v) override
    {
        QDomElement e = m_doc.createElement(key);
        e.appendChild(m_doc.createTextNode(QString::fromLatin1(v.toBase64())));
        m_element.appendChild(e);
    }
    void onIndex(const QString& key, arma::Mat<arma::uword>& v) override
    {
        XMLIO::Save2XML_Mat<arma::uword>(m_doc, m_element, v, key);
    }
    void onIndexField(const QString& key, arma::field<arma::Mat<arma::uword>>& v) override
    {
        XMLIO::Save2XML_Field<arma::Mat<arma::uword>>(m_doc, m_element, v, key);
    }

private:
    QDomDocument& m_doc;
    QDomElement& m_element;
};

// Values as stored: a missing attribute reads 0, a missing element empty.
class DomReader : public VarSelFields
{
public:
    explicit DomReader(const QDomElement& element) : m_element(element) {}

protected:
    bool reads() const override { return true; }
    // The member is assigned in any case, so an initial value such as 7 for nFold does not serve
    // as a fallback when the attribute is missing.
    void onInteger(const QString& key, int& v) override { v = CommandXmlItems::readInt(m_element, key); }
    void onReal(const QString& key, double& v) override { v = CommandXmlItems::readDouble(m_element, key); }
    void onMatrix(const QString& key, arma::mat& v) override { XMLIO::ReadXML_Mat<double>(m_element, v, key); }
    void onCube(const QString& key, arma::cube& v) override { XMLIO::ReadXML_Cube<double>(m_element, v, key); }
    void onSparse(const QString& key, arma::sp_mat& v) override { XMLIO::ReadXML_SpMat<double>(m_element, v, key); }
    void onBytes(const QString& key, arma::Mat<unsigned char>& v) override
    {
        XMLIO::ReadXML_Mat<unsigned char>(m_element, v, key);
    }
    void onText64(const QString& key, QByteArray& v) override
    {
        const QDomElement e = m_element.firstChildElement(key);
        // Trimming removes whitespace around the text. An absent element clears the array, so no
        // bytes from before the read survive.
        v = e.isNull() ? QByteArray() : QByteArray::fromBase64(e.text().trimmed().toLatin1());
    }
    void onIndex(const QString& key, arma::Mat<arma::uword>& v) override
    {
        XMLIO::ReadXML_Mat<arma::uword>(m_element, v, key);
    }
    void onIndexField(const QString& key, arma::field<arma::Mat<arma::uword>>& v) override
    {
        XMLIO::ReadXML_Field<arma::Mat<arma::uword>>(m_element, v, key);
    }

private:
    const QDomElement& m_element;
};

// Needs two walks, because QXmlStreamWriter accepts attributes only directly after the start of an
// element. A UVE record lists cvIndex, a data element, before its algorithm, an attribute; in a
// single walk that attribute would come too late. Each handler therefore skips what belongs to the
// other walk.
class StreamWriter : public VarSelFields
{
public:
    StreamWriter(QXmlStreamWriter& writer, bool attributes) : m_writer(writer), m_attributes(attributes) {}

protected:
    bool reads() const override { return false; }
    void onInteger(const QString& key, int& v) override
    {
        if (m_attributes)
            m_writer.writeAttribute(key, QString::number(v));
    }
    void onReal(const QString& key, double& v) override
    {
        if (m_attributes)
            m_writer.writeAttribute(key, CommandXmlItems::streamDouble(v));
    }
    void onMatrix(const QString& key, arma::mat& v) override
    {
        if (!m_attributes)
            XMLIO::Save3XML_Mat<double>(m_writer, v, key);
    }
    void onCube(const QString& key, arma::cube& v) override
    {
        if (!m_attributes)
            XMLIO::Save3XML_Cube<double>(m_writer, v, key);
    }
    void onSparse(const QString& key, arma::sp_mat& v) override
    {
        if (!m_attributes)
            XMLIO::Save3XML_SpMat<double>(m_writer, v, key);
    }
    void onBytes(const QString& key, arma::Mat<unsigned char>& v) override
    {
        if (!m_attributes)
            XMLIO::Save3XML_Mat<unsigned char>(m_writer, v, key);
    }
    void onText64(const QString& key, QByteArray& v) override
    {
        if (!m_attributes)
            m_writer.writeTextElement(key, QString::fromLatin1(v.toBase64()));
    }
    void onIndex(const QString& key, arma::Mat<arma::uword>& v) override
    {
        if (!m_attributes)
            XMLIO::Save3XML_Mat<arma::uword>(m_writer, v, key);
    }
    void onIndexField(const QString& key, arma::field<arma::Mat<arma::uword>>& v) override
    {
        if (!m_attributes)
            XMLIO::Save3XML_Field<arma::Mat<arma::uword>>(m_writer, v, key);
    }

private:
    QXmlStreamWriter& m_writer;
    bool m_attributes;
};

} // namespace

// Defined out of line, which gives the class's virtual table a home in this library.
VarSelFields::~VarSelFields() = default;

void VarSelFields::flag(const char* key, bool& v)
{
    int i = v ? 1 : 0;
    // The key goes on without the prefix, because integer() adds it; adding it here would double
    // it.
    integer(key, i);
    if (reads())
        v = i != 0;
}

void VarSelFields::row(const char* key, arma::rowvec& v)
{
    arma::mat m = v;
    matrix(key, m);
    // Flattening accepts a block of any shape: a 3 by 1 block becomes a row of three, and a 2 by 3
    // block a row of six, taken column by column. An empty block gives an empty row.
    if (reads())
        v = arma::rowvec(arma::vectorise(m).t());
}

void VarSelFields::column(const char* key, arma::vec& v)
{
    arma::mat m = v;
    matrix(key, m);
    // A block stored as 1 by 4 becomes a column of four; assigning it directly would make
    // Armadillo raise a size error.
    if (reads())
        v = arma::vectorise(m);
}

// The writer keeps references to the document and the element, so both have to outlive it.
std::unique_ptr<VarSelFields> VarSelFields::writer(QDomDocument& doc, QDomElement& element)
{
    return std::make_unique<DomWriter>(doc, element);
}

std::unique_ptr<VarSelFields> VarSelFields::reader(const QDomElement& element)
{
    return std::make_unique<DomReader>(element);
}

// Call with attributes true right after opening the element, then walk again with false before
// closing it.
std::unique_ptr<VarSelFields> VarSelFields::streamWriter(QXmlStreamWriter& writer, bool attributes)
{
    return std::make_unique<StreamWriter>(writer, attributes);
}

} // namespace Interfaces
} // namespace VLT
