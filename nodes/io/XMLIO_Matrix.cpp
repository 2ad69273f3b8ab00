/*
 * Moves armadillo matrices, cubes, fields and sparse matrices between memory and the project file.
 * A saver creates the element, records the shape and hands the bytes to writeBlock, which appends
 * them at the write file's current position and notes where they lie. A reader checks the shape
 * first, then has readArray fetch the bytes, from the read file or, in the old form, from the
 * element's base64 text. Damage found on the way leaves through failRead, while a failed write
 * throws a standard exception instead.
 */
#include "io/XMLIO.h"
#include "io/XMLIO_p.h"

#include "core/ProjectFileState.h"
#include "io/WholeFile.h"

#include <QFileDevice>

#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace VLT {
namespace Interfaces {

const char* const XMLIO::ReadMatrixFailed = "read matrix from file failed";

namespace XMLIOPrivate {

// Depends on a global, so the version must be set before the first matrix is read; it decides
// whether readArray looks in the element's text or in the file.
bool isOldForm()
{
    return g_Veltrane_Version == QLatin1String("1.1.0");
}

// Throws the pointer itself, so a handler has to catch const char*; one for std::exception does
// not see it. Callers rely on this never returning.
void failRead()
{
    throw XMLIO::ReadMatrixFailed;
}

// A missing or malformed number, such as "12x", counts as 0. For a dense raw block a lost Row thus
// gives an expected size of 0, and readArray refuses the block if its Length is anything else.
qint64 attrInt(const QDomElement& e, const QString& name)
{
    bool ok = false;
    const qint64 v = e.attribute(name).toLongLong(&ok);
    return ok ? v : 0;
}

// Keeps counts within 0 to 4294967295, the range checkedMul and the 32-bit indices of the file are
// built for.
qint64 attrCount(const QDomElement& e, const QString& name)
{
    const qint64 v = attrInt(e, name);
    if (v < 0 || v > qint64(std::numeric_limits<quint32>::max()))
        failRead();
    return v;
}

qint64 checkedMul(qint64 a, qint64 b)
{
    // Counts are at most 2^32 - 1, so anything above 2^62 is nonsense anyway.
    constexpr qint64 limit = qint64(1) << 62;
    if (a < 0 || b < 0)
        failRead();
    // Dividing the limit tests the product without computing it, so the test cannot overflow. With
    // a = b = 4294967295, limit / a is 1073741824, b is larger, and the read is refused. A zero a
    // is let through first, as it cannot be a divisor.
    if (a != 0 && b > limit / a)
        failRead();
    return a * b;
}

void writeBlock(QDomElement& e, const void* data, qint64 bytes)
{
    QFileDevice* f = ptr_globleMatrixWFile;
    // A save without an open file is a mistake of the caller, hence a logic_error; a failed write
    // below is a runtime_error.
    if (!f)
        throw std::logic_error("no project file is open for writing");
    // The position has to be taken before the write, which moves it. It counts from the start of
    // the file, so nothing may be inserted ahead of the blocks afterwards.
    e.setAttribute(QStringLiteral("Start"), qlonglong(f->pos()));
    e.setAttribute(QStringLiteral("Length"), qlonglong(bytes));
    // A short write (a full disk) ends the save, which then keeps the old file.
    if (bytes > 0 && !writeFully(*f, static_cast<const char*>(data), bytes))
        throw std::runtime_error("writing the project file failed");
}

// A negative expected accepts whatever length is recorded and leaves the size check to the caller,
// as the sparse reader does.
QByteArray readArray(const QDomElement& e, qint64 expected)
{
    if (isOldForm()) {
        QByteArray raw = QByteArray::fromBase64(e.text().toUtf8());
        if (expected >= 0) {
            // The old form records no length: too little data is damage, while surplus bytes are
            // cut off. Below, a raw block must match exactly.
            if (raw.size() < expected)
                failRead();
            raw.truncate(int(expected));
        }
        return raw;
    }
    QFileDevice* f = ptr_globleMatrixRFile;
    if (!f)
        failRead();
    const qint64 start = attrInt(e, QStringLiteral("Start"));
    const qint64 length = attrInt(e, QStringLiteral("Length"));
    const qint64 size = f->size();
    // Compares with size - start, as start + length could overflow on a damaged element. For a
    // file of 100 bytes, start 90 and length 20 fail because only 10 bytes remain. The test of
    // start comes first, so the difference is not negative.
    if (start < 0 || length < 0 || start > size || length > size - start)
        failRead();
    if (expected >= 0 && length != expected)
        failRead();
    // The length is cast to int for the resize below, so a larger one must not get that far.
    if (length > qint64(std::numeric_limits<int>::max()))
        failRead();
    QByteArray bytes;
    if (length == 0)
        return bytes;
    if (!f->seek(start))
        failRead();
    bytes.resize(int(length));
    // A short read counts as damage too, so callers never see a partly filled array.
    if (f->read(bytes.data(), length) != length)
        failRead();
    return bytes;
}

qint64 childElementCount(const QDomElement& e)
{
    qint64 n = 0;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        ++n;
    return n;
}

} // namespace XMLIOPrivate

using namespace XMLIOPrivate;

namespace {

// Width of one element in the file; armadillo's index type is stored as 32 bits.
template <typename eT> constexpr qint64 fileWidth();
// The general template has no definition, so an element type without a width here cannot be used
// by the block functions.
template <> constexpr qint64 fileWidth<unsigned char>() { return 1; }
template <> constexpr qint64 fileWidth<arma::uword>() { return 4; }
template <> constexpr qint64 fileWidth<double>() { return 8; }

// Raw file bytes of n elements.
template <typename eT>
QByteArray toFileBytes(const eT* mem, qint64 n)
{
    // fromRawData copies nothing: the result points into the matrix and is valid only while that
    // lives unchanged. The savers write it out before they return.
    if (sizeof(eT) == size_t(fileWidth<eT>()))
        return QByteArray::fromRawData(reinterpret_cast<const char*>(mem), int(n * fileWidth<eT>()));
    // Reached when armadillo's index type has 64 bits. Each value must be below 2^32 to come back
    // unchanged.
    QByteArray out(int(n * fileWidth<eT>()), Qt::Uninitialized);
    quint32* dst = reinterpret_cast<quint32*>(out.data());
    for (qint64 i = 0; i < n; ++i)
        dst[i] = quint32(mem[i]);
    return out;
}

// Does not check the size: the caller must have made sure that bytes holds at least n elements of
// the file's width.
template <typename eT>
void fromFileBytes(const QByteArray& bytes, eT* mem, qint64 n)
{
    // An empty matrix may have no memory at all, and memcpy must not be given a null pointer.
    if (n == 0)
        return;
    if (sizeof(eT) == size_t(fileWidth<eT>())) {
        std::memcpy(mem, bytes.constData(), size_t(n * fileWidth<eT>()));
        return;
    }
    // Widens by way of an aligned copy: three indices take 12 bytes in the file and 24 in memory
    // with a 64-bit index type.
    std::vector<quint32> tmp(static_cast<size_t>(n));
    std::memcpy(tmp.data(), bytes.constData(), size_t(n * 4));
    for (qint64 i = 0; i < n; ++i)
        mem[i] = eT(tmp[size_t(i)]);
}

// Shape attributes of a dense element; element count checked for overflow.
struct Shape
{
    // slices starts at 1, so the count of a plain matrix is just rows times cols.
    qint64 rows = 0, cols = 0, slices = 1, count = 0;
};

Shape readShape(const QDomElement& e, bool cube)
{
    Shape s;
    s.rows = attrCount(e, QStringLiteral("Row"));
    s.cols = attrCount(e, QStringLiteral("Col"));
    if (cube)
        s.slices = attrCount(e, QStringLiteral("Slice"));
    s.count = checkedMul(checkedMul(s.rows, s.cols), s.slices);
    return s;
}

// Reads the bytes of a dense element into `fill`; on a damaged block the
// target is left as zeros of its shape (when that is small enough to hold).
template <typename eT, typename Fill, typename Zero>
void readDense(const QDomElement& e, qint64 count, Fill fill, Zero zero)
{
    // The shape alone fixes the length the block must have: 200 x 300 doubles give 60000 elements
    // and 480000 bytes.
    const qint64 bytes = checkedMul(count, fileWidth<eT>());
    QByteArray data;
    try {
        data = readArray(e, bytes);
    } catch (const char*) {
        // Up to 1 GiB of file bytes, or 134217728 doubles, the target gets its shape in zeros;
        // beyond that a damaged shape could ask for memory the file never held.
        zero(bytes <= (qint64(1) << 30));
        throw;
    }
    // Stands outside the try and runs only once the bytes have arrived, so the target is not
    // resized before its data is there.
    fill(data);
}

} // namespace

// ---------------------------------------------------------------- dense

template <typename eT>
void XMLIO::Save2XML_Mat(QDomDocument& doc, QDomElement& parent, const arma::Mat<eT>& m, const QString& key)
{
    if (key.isEmpty())
        return;
    // e is a handle to the node in the tree, so attributes set after appendChild, also those from
    // writeBlock, still reach the document.
    QDomElement e = doc.createElement(key);
    parent.appendChild(e);
    e.setAttribute(QStringLiteral("Row"), qulonglong(m.n_rows));
    e.setAttribute(QStringLiteral("Col"), qulonglong(m.n_cols));
    // Elements go out column by column: the rows (1, 2) and (3, 4) are stored as 1, 3, 2, 4.
    const QByteArray bytes = toFileBytes(m.memptr(), qint64(m.n_elem));
    writeBlock(e, bytes.constData(), bytes.size());
}

template <typename eT>
void XMLIO::ReadXML_Mat(const QDomElement& parent, arma::Mat<eT>& m, const QString& key)
{
    // An empty key is turned into a null element, so it takes the same path as an absent one and
    // does not match some other child.
    const QDomElement e = key.isEmpty() ? QDomElement() : parent.firstChildElement(key);
    if (e.isNull()) {
        m.reset();
        return;
    }
    const Shape s = readShape(e, false);
    readDense<eT>(
        e, s.count,
        [&](const QByteArray& data) {
            // set_size leaves the elements uninitialised, which is enough here because the copy
            // fills all s.count of them.
            m.set_size(arma::uword(s.rows), arma::uword(s.cols));
            fromFileBytes(data, m.memptr(), s.count);
        },
        [&](bool fits) {
            if (fits)
                m.zeros(arma::uword(s.rows), arma::uword(s.cols));
            else
                m.reset();
        });
}

template <typename eT>
void XMLIO::Save2XML_Cube(QDomDocument& doc, QDomElement& parent, const arma::Cube<eT>& c, const QString& key)
{
    if (key.isEmpty())
        return;
    QDomElement e = doc.createElement(key);
    parent.appendChild(e);
    e.setAttribute(QStringLiteral("Row"), qulonglong(c.n_rows));
    e.setAttribute(QStringLiteral("Col"), qulonglong(c.n_cols));
    e.setAttribute(QStringLiteral("Slice"), qulonglong(c.n_slices));
    const QByteArray bytes = toFileBytes(c.memptr(), qint64(c.n_elem));
    writeBlock(e, bytes.constData(), bytes.size());
}

template <typename eT>
void XMLIO::ReadXML_Cube(const QDomElement& parent, arma::Cube<eT>& c, const QString& key)
{
    const QDomElement e = key.isEmpty() ? QDomElement() : parent.firstChildElement(key);
    if (e.isNull()) {
        c.reset();
        return;
    }
    // The flag makes Slice part of the count, so the expected length covers the whole cube.
    const Shape s = readShape(e, true);
    readDense<eT>(
        e, s.count,
        [&](const QByteArray& data) {
            c.set_size(arma::uword(s.rows), arma::uword(s.cols), arma::uword(s.slices));
            fromFileBytes(data, c.memptr(), s.count);
        },
        [&](bool fits) {
            if (fits)
                c.zeros(arma::uword(s.rows), arma::uword(s.cols), arma::uword(s.slices));
            else
                c.reset();
        });
}

// ---------------------------------------------------------------- field

namespace {
// Saver and reader both take the name from here, so a change would lose the cells of existing
// files without an error. Indices start at 0: cell (1, 2) is "Field_ContentRow1Col2".
QString cellName(arma::uword i, arma::uword j)
{
    return QStringLiteral("Field_ContentRow%1Col%2").arg(qulonglong(i)).arg(qulonglong(j));
}
} // namespace

template <typename T>
void XMLIO::Save2XML_Field(QDomDocument& doc, QDomElement& parent, const arma::field<T>& f, const QString& key)
{
    if (key.isEmpty())
        return;
    QDomElement e = doc.createElement(key);
    parent.appendChild(e);
    e.setAttribute(QStringLiteral("Row"), qulonglong(f.n_rows));
    e.setAttribute(QStringLiteral("Col"), qulonglong(f.n_cols));
    for (arma::uword i = 0; i < f.n_rows; ++i)
        for (arma::uword j = 0; j < f.n_cols; ++j)
            Save2XML_Mat(doc, e, f(i, j), cellName(i, j));
}

template <typename T>
void XMLIO::ReadXML_Field(const QDomElement& parent, arma::field<T>& f, const QString& key)
{
    const QDomElement e = key.isEmpty() ? QDomElement() : parent.firstChildElement(key);
    if (e.isNull()) {
        f.reset();
        return;
    }
    const qint64 rows = attrCount(e, QStringLiteral("Row"));
    const qint64 cols = attrCount(e, QStringLiteral("Col"));
    // Cells may be missing, but a grid far larger than what the element holds is damage.
    const qint64 cells = checkedMul(rows, cols);
    // Both conditions must hold. With 10 children, 2000 x 1000 cells exceed 1048576 and are
    // refused, while 1000 x 1000 pass and the absent cells become empty matrices.
    if (cells > childElementCount(e) && cells > (qint64(1) << 20))
        failRead();
    arma::field<T> out(static_cast<arma::uword>(rows), static_cast<arma::uword>(cols));
    for (arma::uword i = 0; i < out.n_rows; ++i)
        for (arma::uword j = 0; j < out.n_cols; ++j)
            ReadXML_Mat(e, out(i, j), cellName(i, j));
    // Reached only when no cell has thrown.
    f = std::move(out);
}

// ---------------------------------------------------------------- sparse

template <typename eT>
void XMLIO::Save2XML_SpMat(QDomDocument& doc, QDomElement& parent, const arma::SpMat<eT>& m, const QString& key)
{
    if (key.isEmpty())
        return;
    // Armadillo may hold recent element changes in a cache; this brings the compressed arrays up
    // to date before the counts and raw pointers are read.
    m.sync();
    const qint64 nnz = qint64(m.n_nonzero);
    const qint64 cols = qint64(m.n_cols);
    QDomElement e = doc.createElement(key);
    parent.appendChild(e);
    e.setAttribute(QStringLiteral("Row"), qulonglong(m.n_rows));
    e.setAttribute(QStringLiteral("Col"), qulonglong(m.n_cols));
    e.setAttribute(QStringLiteral("NonZero"), qulonglong(nnz));

    // Each array goes out one slot longer than its data, ending in 0, 0 and 0xFFFFFFFF. Four
    // non-zeros in 3 columns make 5 values, 5 row indices and 5 column pointers: 40, 20 and 20
    // bytes. These lengths are part of the file format.
    std::vector<double> values(static_cast<size_t>(nnz + 1), 0.0);
    std::vector<quint32> rows(static_cast<size_t>(nnz + 1), 0u);
    std::vector<quint32> ptrs(static_cast<size_t>(cols + 2), 0xFFFFFFFFu);
    for (qint64 i = 0; i < nnz; ++i) {
        values[size_t(i)] = double(m.values[i]);
        rows[size_t(i)] = quint32(m.row_indices[i]);
    }
    // The bound is inclusive: there is one pointer more than columns, and the last equals the
    // number of non-zeros.
    for (qint64 c = 0; c <= cols; ++c)
        ptrs[size_t(c)] = quint32(m.col_ptrs[c]);

    QDomElement ev = doc.createElement(QStringLiteral("values"));
    e.appendChild(ev);
    writeBlock(ev, values.data(), (nnz + 1) * 8);
    QDomElement er = doc.createElement(QStringLiteral("row_indices"));
    e.appendChild(er);
    writeBlock(er, rows.data(), (nnz + 1) * 4);
    QDomElement ec = doc.createElement(QStringLiteral("col_ptrs"));
    e.appendChild(ec);
    writeBlock(ec, ptrs.data(), (cols + 2) * 4);
}

template <typename eT>
void XMLIO::ReadXML_SpMat(const QDomElement& parent, arma::SpMat<eT>& m, const QString& key)
{
    const QDomElement e = key.isEmpty() ? QDomElement() : parent.firstChildElement(key);
    if (e.isNull()) {
        m.reset();
        return;
    }
    const qint64 nRows = attrCount(e, QStringLiteral("Row"));
    const qint64 nCols = attrCount(e, QStringLiteral("Col"));
    const qint64 nnz = attrCount(e, QStringLiteral("NonZero"));
    const QDomElement ev = e.firstChildElement(QStringLiteral("values"));
    const QDomElement er = e.firstChildElement(QStringLiteral("row_indices"));
    const QDomElement ec = e.firstChildElement(QStringLiteral("col_ptrs"));
    if (ev.isNull() || er.isNull() || ec.isNull())
        return;

    // The stored arrays carry a spare slot, so the exact length is not demanded; the test below
    // asks only for what is used.
    const QByteArray bv = readArray(ev, -1);
    const QByteArray br = readArray(er, -1);
    const QByteArray bc = readArray(ec, -1);
    if (bv.size() < checkedMul(nnz, 8) || br.size() < checkedMul(nnz, 4) || bc.size() < checkedMul(nCols + 1, 4))
        failRead();

    // Allocated only after the counts were checked against bytes actually read, so a false NonZero
    // cannot ask for a huge array.
    arma::Col<eT> values(static_cast<arma::uword>(nnz));
    arma::uvec rowind(static_cast<arma::uword>(nnz));
    arma::uvec colptr(static_cast<arma::uword>(nCols + 1));
    std::vector<double> tv(static_cast<size_t>(nnz));
    if (nnz > 0)
        std::memcpy(tv.data(), bv.constData(), size_t(nnz * 8));
    for (qint64 i = 0; i < nnz; ++i)
        values[arma::uword(i)] = eT(tv[size_t(i)]);
    fromFileBytes(br, rowind.memptr(), nnz);
    fromFileBytes(bc, colptr.memptr(), nCols + 1);

    // A well-formed compressed-column layout, or the file is damaged.
    if (colptr[0] != 0 || colptr[arma::uword(nCols)] != arma::uword(nnz))
        failRead();
    // Pointers 0, 2, 2, 3 give column 0 the entries 0 and 1, column 1 none and column 2 entry 2.
    // The end of a column is checked before its entries are visited, which keeps k inside rowind.
    for (qint64 c = 0; c < nCols; ++c) {
        const arma::uword b = colptr[arma::uword(c)], en = colptr[arma::uword(c + 1)];
        if (en < b || en > arma::uword(nnz))
            failRead();
        for (arma::uword k = b; k < en; ++k) {
            // Rows must rise strictly within a column, so duplicates are refused too. The k > b
            // test keeps a column's first entry from being compared with the column before.
            if (rowind[k] >= arma::uword(nRows) || (k > b && rowind[k] <= rowind[k - 1]))
                failRead();
        }
    }
    m = arma::SpMat<eT>(rowind, colptr, values, arma::uword(nRows), arma::uword(nCols));
}

// ---------------------------------------------------------------- instances

#define VLT_XMLIO_MAT(eT)                                                                                     \
    template VELTRANEQTNODES_EXPORT void XMLIO::Save2XML_Mat<eT>(QDomDocument&, QDomElement&,                  \
                                                                 const arma::Mat<eT>&, const QString&);        \
    template VELTRANEQTNODES_EXPORT void XMLIO::ReadXML_Mat<eT>(const QDomElement&, arma::Mat<eT>&,            \
                                                                const QString&);

// The template bodies are visible in this source file alone, so only the types listed from here on
// can be linked. A further matrix type needs a fileWidth specialisation as well as a line here.
VLT_XMLIO_MAT(unsigned char)
VLT_XMLIO_MAT(arma::uword)
VLT_XMLIO_MAT(double)
#undef VLT_XMLIO_MAT

template VELTRANEQTNODES_EXPORT void XMLIO::Save2XML_Cube<double>(QDomDocument&, QDomElement&,
                                                                  const arma::Cube<double>&, const QString&);
template VELTRANEQTNODES_EXPORT void XMLIO::ReadXML_Cube<double>(const QDomElement&, arma::Cube<double>&,
                                                                 const QString&);
template VELTRANEQTNODES_EXPORT void XMLIO::Save2XML_Field<arma::Mat<arma::uword>>(
    QDomDocument&, QDomElement&, const arma::field<arma::Mat<arma::uword>>&, const QString&);
template VELTRANEQTNODES_EXPORT void XMLIO::ReadXML_Field<arma::Mat<arma::uword>>(
    const QDomElement&, arma::field<arma::Mat<arma::uword>>&, const QString&);
template VELTRANEQTNODES_EXPORT void XMLIO::Save2XML_Field<arma::Mat<double>>(
    QDomDocument&, QDomElement&, const arma::field<arma::Mat<double>>&, const QString&);
template VELTRANEQTNODES_EXPORT void XMLIO::ReadXML_Field<arma::Mat<double>>(const QDomElement&,
                                                                             arma::field<arma::Mat<double>>&,
                                                                             const QString&);
// Sparse matrices are instantiated for double alone, so the detour through double in the saver and
// reader loses nothing.
template VELTRANEQTNODES_EXPORT void XMLIO::Save2XML_SpMat<double>(QDomDocument&, QDomElement&,
                                                                   const arma::SpMat<double>&, const QString&);
template VELTRANEQTNODES_EXPORT void XMLIO::ReadXML_SpMat<double>(const QDomElement&, arma::SpMat<double>&,
                                                                  const QString&);

} // namespace Interfaces
} // namespace VLT
