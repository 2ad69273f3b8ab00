/*
 * Writes values to a QXmlStreamWriter as named elements and reads them back from a
 * QXmlStreamReader. Lists carry a Count attribute and mostly hold items named I1, I2 and so on;
 * matrices carry their shape and hold their elements as base64. The readers do not compare element
 * names: they take the next start element from the current position, so values must be read in the
 * order they were written. Where one reader leaves the stream therefore matters to the next call.
 */
#include "io/XMLIO.h"
#include "io/XMLIO_p.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstring>
#include <vector>

namespace VLT {
namespace Interfaces {

using namespace XMLIOPrivate;

namespace {

// Item names count from 1, so callers with a zero-based k pass k + 1.
QString item(qint64 k)
{
    return QStringLiteral("I%1").arg(k);
}

// Six significant digits: 1234567 becomes 1.23457e+06, so doubles written this way are rounded,
// unlike those stored as base64.
QString num6(double v)
{
    return QString::number(v, 'g', 6);
}

// Bytes per element in the stream, which may differ from memory: arma::uword takes 4 bytes here
// even where it has 8. The general template has no body, so another element type needs its own
// specialisation.
template <typename eT> constexpr int streamWidth();
template <> constexpr int streamWidth<unsigned char>() { return 1; }
template <> constexpr int streamWidth<arma::uword>() { return 4; }
template <> constexpr int streamWidth<double>() { return 8; }

template <typename eT>
QString toBase64(const eT* mem, qint64 n)
{
    QByteArray bytes(int(n * streamWidth<eT>()), Qt::Uninitialized);
    // Equal widths allow one block copy. Otherwise, which can only happen for arma::uword, each
    // value is narrowed to its low 32 bits.
    if (sizeof(eT) == size_t(streamWidth<eT>())) {
        if (n > 0)
            std::memcpy(bytes.data(), mem, size_t(bytes.size()));
    } else {
        quint32* dst = reinterpret_cast<quint32*>(bytes.data());
        for (qint64 i = 0; i < n; ++i)
            dst[i] = quint32(mem[i]);
    }
    return QString::fromLatin1(bytes.toBase64());
}

template <typename Container>
void writeStrings(QXmlStreamWriter& w, const Container& l, const QString& key)
{
    w.writeStartElement(key);
    w.writeAttribute(QStringLiteral("Count"), QString::number(l.size()));
    for (int k = 0; k < l.size(); ++k)
        w.writeTextElement(item(k + 1), l[k]);
    w.writeEndElement();
}

// Moves to the next start element unless already on one; false when the
// document ends or is broken first.
bool toStartElement(QXmlStreamReader& r)
{
    // A start element counts as arrived, so a caller that wants the following one must call
    // readNext first.
    while (!r.isStartElement()) {
        if (r.atEnd() || r.hasError())
            return false;
        r.readNext();
    }
    return true;
}

// A missing or malformed number reads as 0; present tells a missing attribute from a stored 0. The
// reader must stand on the start element, as other tokens have no attributes.
qint64 attr(const QXmlStreamReader& r, const char* name, bool* present = nullptr)
{
    const QXmlStreamAttributes a = r.attributes();
    if (present)
        *present = a.hasAttribute(QLatin1String(name));
    bool ok = false;
    const qint64 v = a.value(QLatin1String(name)).toLongLong(&ok);
    return ok ? v : 0;
}

// Advances to each of Count item start elements and hands the item over;
// stops early when the stream runs out.
template <typename Handle>
void itemLoop(QXmlStreamReader& r, qint64 count, Handle handle)
{
    qint64 seen = 0;
    // Each round first steps off the current token, so the container's own start element is not
    // counted. Any later one counts, whatever its name, so a handler for nested lists must consume
    // the inner items.
    while (seen < count) {
        if (r.atEnd() || r.hasError())
            return;
        r.readNext();
        if (r.isStartElement()) {
            ++seen;
            handle();
        }
    }
}

QString itemText(QXmlStreamReader& r)
{
    // For an item without text the next token is its end element, and the result is an empty
    // string. Otherwise the reader is left on the text.
    r.readNext();
    return r.isCharacters() ? r.text().toString() : QString();
}

template <typename Container, typename Convert>
void readItems(QXmlStreamReader& r, Container& v, Convert convert)
{
    v.clear();
    if (!toStartElement(r))
        return;
    bool present = false;
    const qint64 count = attr(r, "Count", &present);
    if (!present)
        return;
    itemLoop(r, count, [&] { v.append(convert(itemText(r))); });
    // Steps off the last token used. With Count 0 that is the container's own start element, and
    // staying there would make the next reader take it for its own.
    if (!r.atEnd())
        r.readNext();
}

} // namespace

// ---------------------------------------------------------------- writers

void XMLIO::Save3XML_GUIDList(QXmlStreamWriter& w, const QStringList& guids, const QString& key)
{
    // The map turns the GUIDs into integers, and only these are written, joined into one text.
    const QVector<qint32> idx = SaveMapGUID(guids, false, nullptr, nullptr);
    w.writeStartElement(key);
    w.writeAttribute(QStringLiteral("Count"), QString::number(idx.size()));
    w.writeCharacters(fromVectorToString(idx));
    w.writeEndElement();
}

void XMLIO::Save3XML_QColor(QXmlStreamWriter& w, const QColor& c, const QString& key)
{
    int r = 0, g = 0, b = 0, a = 0;
    c.getRgb(&r, &g, &b, &a);
    w.writeStartElement(key);
    w.writeAttribute(QStringLiteral("r"), QString::number(r));
    w.writeAttribute(QStringLiteral("g"), QString::number(g));
    w.writeAttribute(QStringLiteral("b"), QString::number(b));
    w.writeAttribute(QStringLiteral("a"), QString::number(a));
    w.writeEndElement();
}

void XMLIO::Save3XML_QPointF(QXmlStreamWriter& w, const QPointF& p, const QString& key)
{
    w.writeStartElement(key);
    w.writeAttribute(QStringLiteral("x"), num6(p.x()));
    w.writeAttribute(QStringLiteral("y"), num6(p.y()));
    w.writeEndElement();
}

void XMLIO::Save3XML_QPolygonF(QXmlStreamWriter& w, const QPolygonF& p, const QString& key)
{
    w.writeStartElement(key);
    w.writeAttribute(QStringLiteral("Count"), QString::number(p.size()));
    // Each point is a nested element with x and y as attributes, so the reader can go from one
    // start element to the next.
    for (int k = 0; k < p.size(); ++k)
        Save3XML_QPointF(w, p[k], item(k + 1));
    w.writeEndElement();
}

void XMLIO::Save3XML_QStringList(QXmlStreamWriter& w, const QStringList& l, const QString& key)
{
    writeStrings(w, l, key);
}

void XMLIO::Save3XML_QVectorQString(QXmlStreamWriter& w, const QVector<QString>& v, const QString& key)
{
    writeStrings(w, v, key);
}

void XMLIO::Save3XML_QVectorInt(QXmlStreamWriter& w, const QVector<int>& v, const QString& key)
{
    // Going through strings gives the layout of a string list, so the readItems helper can serve
    // all these containers.
    QStringList l;
    for (int x : v)
        l.append(QString::number(x));
    writeStrings(w, l, key);
}

void XMLIO::Save3XML_QVectordouble(QXmlStreamWriter& w, const QVector<double>& v, const QString& key)
{
    QStringList l;
    for (double x : v)
        l.append(num6(x));
    writeStrings(w, l, key);
}

void XMLIO::Save3XML_QVectorQStringList(QXmlStreamWriter& w, const QVector<QStringList>& v, const QString& key)
{
    w.writeStartElement(key);
    w.writeAttribute(QStringLiteral("Count"), QString::number(v.size()));
    // Two levels with a Count each: {{a, b}, {c}} gives Count 2, then I1 with Count 2 and I2 with
    // Count 1.
    for (int k = 0; k < v.size(); ++k)
        Save3XML_QStringList(w, v[k], item(k + 1));
    w.writeEndElement();
}

void XMLIO::Save3XML_RowColNames(QXmlStreamWriter& w, const QVector<QStringList>& names, const QString& key)
{
    w.writeStartElement(key);
    w.writeAttribute(QStringLiteral("Count"), QString::number(names.size()));
    // Each name list becomes one item whose text holds its mapped integers; the length of a single
    // list is not stored.
    for (int k = 0; k < names.size(); ++k)
        w.writeTextElement(item(k + 1),
                           fromVectorToString(SaveMapRowColNames(names[k], false, nullptr, nullptr)));
    w.writeEndElement();
}

template <typename eT>
void XMLIO::Save3XML_Mat(QXmlStreamWriter& w, const arma::Mat<eT>& m, const QString& key)
{
    if (key.isEmpty())
        return;
    w.writeStartElement(key);
    w.writeAttribute(QStringLiteral("Row"), QString::number(qulonglong(m.n_rows)));
    w.writeAttribute(QStringLiteral("Col"), QString::number(qulonglong(m.n_cols)));
    // Elements go out in Armadillo's column order, so the shape is needed to place them. A 2 x 3
    // double matrix has 48 bytes and gives 64 characters.
    w.writeCharacters(toBase64(m.memptr(), qint64(m.n_elem)));
    w.writeEndElement();
}

template <typename eT>
void XMLIO::Save3XML_Cube(QXmlStreamWriter& w, const arma::Cube<eT>& c, const QString& key)
{
    if (key.isEmpty())
        return;
    w.writeStartElement(key);
    w.writeAttribute(QStringLiteral("Row"), QString::number(qulonglong(c.n_rows)));
    w.writeAttribute(QStringLiteral("Col"), QString::number(qulonglong(c.n_cols)));
    w.writeAttribute(QStringLiteral("Slice"), QString::number(qulonglong(c.n_slices)));
    // Cube memory is contiguous, slice after slice, so one text covers all elements.
    w.writeCharacters(toBase64(c.memptr(), qint64(c.n_elem)));
    w.writeEndElement();
}

template <typename T>
void XMLIO::Save3XML_Field(QXmlStreamWriter& w, const arma::field<T>& f, const QString& key)
{
    if (key.isEmpty())
        return;
    w.writeStartElement(key);
    w.writeAttribute(QStringLiteral("Row"), QString::number(qulonglong(f.n_rows)));
    w.writeAttribute(QStringLiteral("Col"), QString::number(qulonglong(f.n_cols)));
    for (arma::uword i = 0; i < f.n_rows; ++i)
        for (arma::uword j = 0; j < f.n_cols; ++j)
            Save3XML_Mat(w, f(i, j),
                         QStringLiteral("Field_ContentRow%1Col%2").arg(qulonglong(i)).arg(qulonglong(j)));
    w.writeEndElement();
}

template <typename eT>
void XMLIO::Save3XML_SpMat(QXmlStreamWriter& w, const arma::SpMat<eT>& m, const QString& key)
{
    if (key.isEmpty())
        return;
    // Element writes may still sit in Armadillo's cache; sync brings them into the compressed
    // column arrays. Without it n_nonzero and the arrays could be out of date.
    m.sync();
    const qint64 nnz = qint64(m.n_nonzero);
    const qint64 cols = qint64(m.n_cols);
    // Each array gets one entry beyond the data: 0 for values and rows, 0xFFFFFFFF for the column
    // pointers. A 3 x 3 matrix with 5 at (0,0) and 7 at (2,2) gives values 5, 7, 0, rows 0, 2, 0
    // and pointers 0, 1, 1, 2, 0xFFFFFFFF.
    std::vector<double> values(static_cast<size_t>(nnz + 1), 0.0);
    std::vector<arma::uword> rows(static_cast<size_t>(nnz + 1), 0);
    std::vector<arma::uword> ptrs(static_cast<size_t>(cols + 2), arma::uword(0xFFFFFFFFu));
    for (qint64 i = 0; i < nnz; ++i) {
        values[size_t(i)] = double(m.values[i]);
        rows[size_t(i)] = m.row_indices[i];
    }
    // Runs to cols inclusive, because the pointer after the last column holds the number of
    // nonzeros.
    for (qint64 c = 0; c <= cols; ++c)
        ptrs[size_t(c)] = m.col_ptrs[c];

    w.writeStartElement(key);
    w.writeAttribute(QStringLiteral("Row"), QString::number(qulonglong(m.n_rows)));
    w.writeAttribute(QStringLiteral("Col"), QString::number(qulonglong(m.n_cols)));
    w.writeAttribute(QStringLiteral("NonZero"), QString::number(nnz));
    w.writeTextElement(QStringLiteral("values"), toBase64(values.data(), nnz + 1));
    w.writeTextElement(QStringLiteral("row_indices"), toBase64(rows.data(), nnz + 1));
    w.writeTextElement(QStringLiteral("col_ptrs"), toBase64(ptrs.data(), cols + 2));
    w.writeEndElement();
}

// ---------------------------------------------------------------- readers

void XMLIO::Read3XML_QColor(QXmlStreamReader& r, QColor& c, const QString&)
{
    // Without a start element c keeps its value. Otherwise the reader stays on the colour's
    // element, so the caller has to move on before the next read.
    if (!toStartElement(r))
        return;
    // Values are clamped, so 300 becomes 255; a missing channel, alpha included, is 0.
    auto channel = [&r](const char* n) { return int(qBound<qint64>(0, attr(r, n), 255)); };
    c.setRgb(channel("r"), channel("g"), channel("b"), channel("a"));
}

void XMLIO::Read3XML_QPointF(QXmlStreamReader& r, QPointF& p, const QString&)
{
    if (!toStartElement(r))
        return;
    const QXmlStreamAttributes a = r.attributes();
    p = QPointF(a.value(QLatin1String("x")).toDouble(), a.value(QLatin1String("y")).toDouble());
}

void XMLIO::Read3XML_QPolygonF(QXmlStreamReader& r, QPolygonF& p, const QString& key)
{
    p.clear();
    if (!toStartElement(r))
        return;
    bool present = false;
    const qint64 count = attr(r, "Count", &present);
    if (!present)
        return;
    for (qint64 k = 0; k < count; ++k) {
        if (r.atEnd() || r.hasError())
            return;
        // Read3XML_QPointF stays on its element: without this step toStartElement would return at
        // once and the same element would be read again.
        r.readNext();
        if (!toStartElement(r))
            return;
        QPointF pt;
        Read3XML_QPointF(r, pt, key);
        p.append(pt);
    }
}

void XMLIO::Read3XML_QStringList(QXmlStreamReader& r, QStringList& l, const QString&)
{
    readItems(r, l, [](const QString& s) { return s; });
}

void XMLIO::Read3XML_QVectorQString(QXmlStreamReader& r, QVector<QString>& v, const QString&)
{
    readItems(r, v, [](const QString& s) { return s; });
}

void XMLIO::Read3XML_QVectorInt(QXmlStreamReader& r, QVector<int>& v, const QString&)
{
    // Text that is not a decimal integer becomes 0, so the item still counts.
    readItems(r, v, [](const QString& s) { return s.toInt(nullptr, 10); });
}

void XMLIO::Read3XML_QVectordouble(QXmlStreamReader& r, QVector<double>& v, const QString&)
{
    readItems(r, v, [](const QString& s) { return s.toDouble(); });
}

void XMLIO::Read3XML_QVectorQStringList(QXmlStreamReader& r, QVector<QStringList>& v, const QString& key)
{
    v.clear();
    if (!toStartElement(r))
        return;
    bool present = false;
    const qint64 count = attr(r, "Count", &present);
    if (!present)
        return;
    // The handler runs on an item's start element, which the inner reader accepts as its list. It
    // consumes the inner items, so the loop counts only outer ones.
    itemLoop(r, count, [&] {
        QStringList l;
        Read3XML_QStringList(r, l, key);
        v.append(l);
    });
    if (!r.atEnd())
        r.readNext();
}

void XMLIO::Read3XML_GUIDList(QXmlStreamReader& r, QStringList& guids, const QString& key)
{
    // In the old form the element is a plain string list; otherwise it holds one text of mapped
    // values.
    if (isOldForm()) {
        Read3XML_QStringList(r, guids, key);
        return;
    }
    guids.clear();
    if (!toStartElement(r))
        return;
    bool present = false;
    // Only the presence of Count matters here; the entries come from splitting the text at
    // semicolons.
    attr(r, "Count", &present);
    if (!present)
        return;
    const QStringList items = itemText(r).split(QLatin1Char(';'));
    guids = ReadMapGUID(fromStringToStringList(items), false, nullptr, nullptr);
}

void XMLIO::Read3XML_RowColNames(QXmlStreamReader& r, QVector<QStringList>& names, const QString& key)
{
    if (isOldForm()) {
        Read3XML_QVectorQStringList(r, names, key);
        return;
    }
    names.clear();
    if (!toStartElement(r))
        return;
    bool present = false;
    const qint64 count = attr(r, "Count", &present);
    if (!present)
        return;
    itemLoop(r, count, [&] {
        const QStringList items = itemText(r).split(QLatin1Char(';'));
        names.append(ReadMapRowColNames(fromStringToStringList(items), false, nullptr, nullptr));
    });
    if (!r.atEnd())
        r.readNext();
}

template <typename eT>
void XMLIO::Read3XML_Mat(QXmlStreamReader& r, arma::Mat<eT>& m, const QString& key)
{
    // Failed reads reset the matrix, so the previous contents do not survive.
    if (key.isEmpty() || !toStartElement(r)) {
        m.reset();
        return;
    }
    const qint64 rows = qBound<qint64>(0, attr(r, "Row"), 0xFFFFFFFFll);
    const qint64 cols = qBound<qint64>(0, attr(r, "Col"), 0xFFFFFFFFll);
    const QString text = itemText(r);
    // An empty matrix has no text, so a stored 0 x 3 comes back as 0 x 0.
    if (text.isEmpty()) {
        m.reset();
        return;
    }
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    const qint64 width = streamWidth<eT>();
    // Only what the text holds is taken; the rest of the shape stays zero.
    const qint64 count = rows * cols; // both below 2^32
    // A 2 x 2 double matrix with 24 bytes gives 3 elements, and the last one, (1,1), stays 0.
    // Surplus bytes are ignored.
    const qint64 have = qMin<qint64>(count, bytes.size() / width);
    // A shape far beyond the text is not allocated on its word.
    if (have < count && count > (qint64(1) << 24)) {
        // Short text is tolerated up to 16777216 elements. A 5000 x 5000 shape has 25000000, so
        // incomplete text gives an empty matrix.
        m.reset();
        return;
    }
    m.zeros(static_cast<arma::uword>(rows), static_cast<arma::uword>(cols));
    if (sizeof(eT) == size_t(width)) {
        if (have > 0)
            std::memcpy(m.memptr(), bytes.constData(), size_t(have * width));
    } else {
        // The 4-byte values are widened one by one, the reverse of the narrowing in toBase64.
        std::vector<quint32> tmp(static_cast<size_t>(have));
        if (have > 0)
            std::memcpy(tmp.data(), bytes.constData(), size_t(have * 4));
        for (qint64 i = 0; i < have; ++i)
            m[arma::uword(i)] = eT(tmp[size_t(i)]);
    }
}

// ---------------------------------------------------------------- instances

template VELTRANEQTNODES_EXPORT void XMLIO::Save3XML_Mat<unsigned char>(QXmlStreamWriter&,
                                                                        const arma::Mat<unsigned char>&,
                                                                        const QString&);
// The template bodies live in this source file, so other sources can link only the types
// instantiated here.
template VELTRANEQTNODES_EXPORT void XMLIO::Save3XML_Mat<arma::uword>(QXmlStreamWriter&, const arma::Mat<arma::uword>&,
                                                                      const QString&);
template VELTRANEQTNODES_EXPORT void XMLIO::Save3XML_Mat<double>(QXmlStreamWriter&, const arma::Mat<double>&,
                                                                 const QString&);
template VELTRANEQTNODES_EXPORT void XMLIO::Save3XML_Cube<double>(QXmlStreamWriter&, const arma::Cube<double>&,
                                                                  const QString&);
template VELTRANEQTNODES_EXPORT void XMLIO::Save3XML_Field<arma::Mat<arma::uword>>(
    QXmlStreamWriter&, const arma::field<arma::Mat<arma::uword>>&, const QString&);
template VELTRANEQTNODES_EXPORT void XMLIO::Save3XML_Field<arma::Mat<double>>(QXmlStreamWriter&,
                                                                              const arma::field<arma::Mat<double>>&,
                                                                              const QString&);
template VELTRANEQTNODES_EXPORT void XMLIO::Save3XML_SpMat<double>(QXmlStreamWriter&, const arma::SpMat<double>&,
                                                                   const QString&);
// Reading is instantiated for two of the three element types that Save3XML_Mat writes, arma::uword
// and double.
template VELTRANEQTNODES_EXPORT void XMLIO::Read3XML_Mat<arma::uword>(QXmlStreamReader&, arma::Mat<arma::uword>&,
                                                                      const QString&);
template VELTRANEQTNODES_EXPORT void XMLIO::Read3XML_Mat<double>(QXmlStreamReader&, arma::Mat<double>&,
                                                                 const QString&);

} // namespace Interfaces
} // namespace VLT
