/*
 * Stores a libsvm model as XML and rebuilds it. One template, writeModel, fixes the sequence of
 * elements, and the sink passed to it decides whether they land in a DOM tree or in a text stream.
 * Reading works from the DOM only: ReadXML_SVM fills a zeroed model step by step, checks counts
 * against the data and hands the model over at the end. Until then a ModelPtr owns it, so a throw
 * releases what was allocated.
 */
#include "io/XMLIO.h"
#include "io/XMLIO_p.h"

#include <QXmlStreamWriter>

#include <libsvm/svm.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace VLT {
namespace Interfaces {

using namespace XMLIOPrivate;

namespace {

// One array of the model with its element name; `data` may be null.
struct Array
{
    const char* name;
    const void* data;
    qint64 bytes;
};

// Counts the nodes of a sparse row including its terminator, the node with index -1: indices 1, 3,
// -1 give 3. A null row gives 0.
qint64 rowLength(const svm_node* row)
{
    if (!row)
        return 0;
    qint64 n = 0;
    while (row[n].index != -1)
        ++n;
    return n + 1;
}

// Everything the two writers share: the same sequence of elements and arrays.
// `Sink` gets begin(name) / attr(name, int) / attrDouble(name, double) /
// array(name, data, bytes) / end().
template <typename Sink>
void writeModel(Sink& s, const svm_model& m, const QString& key)
{
    const svm_parameter& p = m.param;
    const qint64 k = m.nr_class;
    const qint64 l = m.l;
    // Number of class pairs, which is the length of rho, probA and probB: 4 classes give 4 * 3 / 2
    // = 6.
    const qint64 pairs = k * (k - 1) / 2;

    s.begin(key);
    // Attributes must precede children and text at each level, because QXmlStreamWriter accepts
    // them only right after a start element.
    s.topAttributes(m);
    s.begin(QStringLiteral("param"));
    s.attr("svm_type", p.svm_type);
    s.attr("kernel_type", p.kernel_type);
    s.attr("degree", p.degree);
    s.attrDouble("gamma", p.gamma);
    s.attrDouble("coef0", p.coef0);
    s.attrDouble("cache_size", p.cache_size);
    s.attrDouble("eps", p.eps);
    s.attrDouble("C", p.C);
    s.attrDouble("nu", p.nu);
    s.attrDouble("p", p.p);
    s.attr("shrinking", p.shrinking);
    s.attr("probability", p.probability);
    s.attr("nr_weight", p.nr_weight);
    // A negative count would make the byte sizes negative, so it is treated as 0.
    const qint64 nw = qMax(0, p.nr_weight);
    s.array("weight_label", p.weight_label, p.weight_label ? 4 * nw : 0);
    s.array("weight", p.weight, p.weight ? 8 * nw : 0);
    s.end();

    // The total is an attribute of SV, so it is summed before the rows are written. Terminators
    // are included, as in the sum readRows compares it with.
    qint64 elements = 0;
    for (qint64 r = 0; r < l; ++r)
        elements += rowLength(m.SV ? m.SV[r] : nullptr);
    s.begin(QStringLiteral("SV"));
    s.attr("num", l);
    s.attr("elements", elements);
    for (qint64 r = 0; r < l; ++r) {
        s.begin(QStringLiteral("SV_%1").arg(r + 1));
        const svm_node* row = m.SV ? m.SV[r] : nullptr;
        // With a precomputed kernel libsvm needs only the sample number in the first node's value;
        // readRows rebuilds the terminator.
        if (p.kernel_type == PRECOMPUTED) {
            s.attr("value", row ? qint64(row[0].value) : 0);
        } else {
            const qint64 n = rowLength(row);
            s.attr("num", n);
            // Nodes are split into two packed arrays, since svm_node mixes an int with a double
            // and its padding would otherwise reach the file.
            std::vector<qint32> idx(static_cast<size_t>(n));
            std::vector<double> val(static_cast<size_t>(n));
            for (qint64 i = 0; i < n; ++i) {
                idx[size_t(i)] = row[i].index;
                val[size_t(i)] = row[i].value;
            }
            s.array("index", idx.data(), 4 * n);
            s.array("value", val.data(), 8 * n);
        }
        s.end();
    }
    s.end();

    // The coefficients form k - 1 rows of l values. Element names count from 1, the C arrays from
    // 0.
    s.begin(QStringLiteral("sv_coef"));
    s.attr("num", k - 1);
    for (qint64 j = 1; j < k; ++j) {
        s.begin(QStringLiteral("sv_coef_%1").arg(j));
        s.attr("num", l);
        const double* coef = m.sv_coef ? m.sv_coef[j - 1] : nullptr;
        s.array(nullptr, coef, coef ? 8 * l : 0);
        s.end();
    }
    s.end();

    const Array tail[] = {
        {"rho", m.rho, 8 * pairs},       {"probA", m.probA, 8 * pairs}, {"probB", m.probB, 8 * pairs},
        {"sv_indices", m.sv_indices, 4 * l}, {"label", m.label, 4 * k},    {"nSV", m.nSV, 4 * k},
    };
    for (const Array& a : tail) {
        // rho gets an element even when null; the other arrays are then left out.
        const bool always = std::strcmp(a.name, "rho") == 0;
        if (!a.data && !always)
            continue;
        s.begin(QLatin1String(a.name));
        s.array(nullptr, a.data, a.data ? a.bytes : 0);
        s.end();
    }
    s.end();
}

// DOM sink: arrays go to the project file as blocks.
struct DomSink
{
    QDomDocument& doc;
    // Open elements, outermost first. It starts with the parent, so back() is valid as long as
    // each end() matches a begin().
    std::vector<QDomElement> stack;

    void begin(const QString& name)
    {
        QDomElement e = doc.createElement(name);
        stack.back().appendChild(e);
        stack.push_back(e);
    }
    void end() { stack.pop_back(); }
    void attr(const char* name, qint64 v) { stack.back().setAttribute(QLatin1String(name), qlonglong(v)); }
    void attrDouble(const char* name, double v) { stack.back().setAttribute(QLatin1String(name), v); }
    void topAttributes(const svm_model& m)
    {
        attr("nr_class", m.nr_class);
        attr("total_SV", m.l);
        attr("free_sv", m.free_sv);
    }
    void array(const char* name, const void* data, qint64 bytes)
    {
        if (name)
            begin(QLatin1String(name));
        writeBlock(stack.back(), data, bytes);
        if (name)
            end();
    }
};

// Text sink: arrays are written inline as base64. The writer tracks open elements itself, so no
// stack is needed.
struct StreamSink
{
    QXmlStreamWriter& w;

    void begin(const QString& name) { w.writeStartElement(name); }
    void end() { w.writeEndElement(); }
    void attr(const char* name, qint64 v) { w.writeAttribute(QLatin1String(name), QString::number(v)); }
    void attrDouble(const char* name, double v)
    {
        // Six significant digits are kept: 0.123456789 is written as 0.123457.
        w.writeAttribute(QLatin1String(name), QString::number(v, 'g', 6));
    }
    void topAttributes(const svm_model& m)
    {
        attr("nr_class", m.nr_class);
        attr("total_SV", m.l);
        attr("free_sv", m.free_sv);
    }
    void array(const char* name, const void* data, qint64 bytes)
    {
        if (name)
            begin(QLatin1String(name));
        if (bytes > 0)
            w.writeCharacters(QString::fromLatin1(
                QByteArray(static_cast<const char*>(data), int(bytes)).toBase64()));
        if (name)
            end();
    }
};

// ---- reading

template <typename T>
T* cAlloc(qint64 n)
{
    // calloc matches the free that libsvm uses on model memory, and its zero fill leaves pointer
    // arrays full of nulls. Callers rule out n <= 0 first, so that null can only mean lack of
    // memory.
    return n > 0 ? static_cast<T*>(std::calloc(size_t(n), sizeof(T))) : nullptr;
}

// Releases a model that is still being read. libsvm's release does not cover the weight arrays in
// param, so they are freed first, while m is still valid.
struct ModelDeleter
{
    void operator()(svm_model* m) const
    {
        if (!m)
            return;
        std::free(m->param.weight_label);
        std::free(m->param.weight);
        svm_free_and_destroy_model(&m);
    }
};
using ModelPtr = std::unique_ptr<svm_model, ModelDeleter>;

// A missing, malformed or out-of-range number reads as 0, so callers check the range where 0 is
// not acceptable.
qint32 attrInt32(const QDomElement& e, const char* name)
{
    bool ok = false;
    const int v = e.attribute(QLatin1String(name)).toInt(&ok, 10);
    return ok ? v : 0;
}

double attrDouble(const QDomElement& e, const char* name)
{
    return e.attribute(QLatin1String(name)).toDouble();
}

// Copies an element's array into a fresh C array of exactly n items; the
// element must hold at least n whole items.
template <typename T>
T* readItems(const QDomElement& e, qint64 n)
{
    if (n <= 0)
        return nullptr;
    if (e.isNull())
        failRead();
    const QByteArray bytes = readArray(e, -1);
    // Surplus bytes are ignored: for 3 doubles, 23 bytes are refused, while 24 or 30 pass.
    if (bytes.size() < checkedMul(n, qint64(sizeof(T))))
        failRead();
    T* out = cAlloc<T>(n);
    if (!out)
        throw std::bad_alloc();
    std::memcpy(out, bytes.constData(), size_t(n) * sizeof(T));
    return out;
}

// An optional array: absent or empty stays null, otherwise it must hold n items.
template <typename T>
T* readOptional(const QDomElement& parent, const char* name, qint64 n)
{
    const QDomElement e = parent.firstChildElement(QLatin1String(name));
    if (e.isNull())
        return nullptr;
    const QByteArray bytes = readArray(e, -1);
    // Less than one whole item counts as empty. For 3 int labels, 3 bytes give null, 8 bytes are
    // refused and 12 are read.
    if (bytes.size() < qint64(sizeof(T)))
        return nullptr;
    if (n <= 0 || bytes.size() < checkedMul(n, qint64(sizeof(T))))
        failRead();
    T* out = cAlloc<T>(n);
    if (!out)
        throw std::bad_alloc();
    std::memcpy(out, bytes.constData(), size_t(n) * sizeof(T));
    return out;
}

// Needs m.l and m.param.kernel_type to be set. libsvm frees only SV[0], so all rows must lie in
// one block that starts there.
void readRows(const QDomElement& svEl, svm_model& m)
{
    const qint64 l = m.l;
    if (attrInt(svEl, QStringLiteral("num")) != l)
        failRead();
    if (l == 0)
        return;
    // Bounds the allocation by the elements present: a claim of a million rows over 3 children
    // stops here.
    if (l > childElementCount(svEl))
        failRead();
    m.SV = cAlloc<svm_node*>(l);
    if (!m.SV)
        throw std::bad_alloc();

    if (m.param.kernel_type == PRECOMPUTED) {
        // One block for all rows (value and terminator each), so that freeing
        // the first row releases every row.
        svm_node* block = cAlloc<svm_node>(2 * l);
        if (!block)
            throw std::bad_alloc();
        for (qint64 r = 0; r < l; ++r) {
            // The first pass stores the block in SV[0] before a row check can fail, so the model's
            // release covers it. For 3 rows the block has 6 nodes and the rows start at 0, 2 and
            // 4.
            m.SV[r] = block + 2 * r;
            const QDomElement row = svEl.firstChildElement(QStringLiteral("SV_%1").arg(r + 1));
            if (row.isNull())
                failRead();
            block[2 * r].index = 0;
            block[2 * r].value = attrDouble(row, "value");
            block[2 * r + 1].index = -1;
        }
        return;
    }

    // Rows are read first so that the node block's size comes from the data,
    // not from a count the file merely claims.
    std::vector<QByteArray> idx(static_cast<size_t>(l)), val(static_cast<size_t>(l));
    std::vector<qint64> num(static_cast<size_t>(l));
    qint64 total = 0;
    for (qint64 r = 0; r < l; ++r) {
        const QDomElement row = svEl.firstChildElement(QStringLiteral("SV_%1").arg(r + 1));
        if (row.isNull())
            failRead();
        const qint64 n = attrInt(row, QStringLiteral("num"));
        const QDomElement ei = row.firstChildElement(QStringLiteral("index"));
        const QDomElement ev = row.firstChildElement(QStringLiteral("value"));
        // Even a row without features holds its terminator, so 1 is the smallest valid length.
        if (n < 1 || ei.isNull() || ev.isNull())
            failRead();
        idx[size_t(r)] = readArray(ei, -1);
        val[size_t(r)] = readArray(ev, -1);
        if (idx[size_t(r)].size() < checkedMul(n, 4) || val[size_t(r)].size() < checkedMul(n, 8))
            failRead();
        num[size_t(r)] = n;
        total += n;
    }
    // Both sides count terminators: rows of 3 and 2 nodes need elements to be 5, and they start at
    // offsets 0 and 3.
    if (total != attrInt(svEl, QStringLiteral("elements")))
        failRead();
    svm_node* block = cAlloc<svm_node>(total);
    if (!block)
        throw std::bad_alloc();
    m.SV[0] = block; // owned by the model from here on
    qint64 offset = 0;
    for (qint64 r = 0; r < l; ++r) {
        const qint64 n = num[size_t(r)];
        std::vector<qint32> iv(static_cast<size_t>(n));
        std::vector<double> vv(static_cast<size_t>(n));
        std::memcpy(iv.data(), idx[size_t(r)].constData(), size_t(n) * 4);
        std::memcpy(vv.data(), val[size_t(r)].constData(), size_t(n) * 8);
        // libsvm walks a row to its terminator: one that lacks it would run off the block.
        if (iv[size_t(n - 1)] != -1)
            failRead();
        for (qint64 i = 0; i < n; ++i) {
            block[offset + i].index = iv[size_t(i)];
            block[offset + i].value = vv[size_t(i)];
        }
        m.SV[r] = block + offset;
        offset += n;
    }
}

} // namespace

// The stack starts with parent, so the model's element is appended there. An empty key writes
// nothing.
void XMLIO::Save2XML_SVM(QDomDocument& doc, QDomElement& parent, const svm_model& model, const QString& key)
{
    if (key.isEmpty())
        return;
    DomSink s{doc, {parent}};
    writeModel(s, model, key);
}

void XMLIO::Save3XML_SVM(QXmlStreamWriter& w, const svm_model& model, const QString& key)
{
    if (key.isEmpty())
        return;
    StreamSink s{w};
    writeModel(s, model, key);
}

// The old model is released before reading begins, so an empty key, an absent element or a failed
// read leaves model null.
void XMLIO::ReadXML_SVM(const QDomElement& parent, svm_model*& model, const QString& key)
{
    // A trained model shares its parameter arrays with the training setup,
    // so only libsvm's own release applies here.
    if (model)
        svm_free_and_destroy_model(&model);
    model = nullptr;
    const QDomElement e = key.isEmpty() ? QDomElement() : parent.firstChildElement(key);
    if (e.isNull())
        return;

    // The zero fill matters: ModelDeleter may run after any step below and must find null in
    // pointers not yet set.
    ModelPtr m(cAlloc<svm_model>(1));
    if (!m)
        throw std::bad_alloc();
    svm_parameter& p = m->param;

    const QDomElement pe = e.firstChildElement(QStringLiteral("param"));
    if (!pe.isNull()) {
        p.svm_type = attrInt32(pe, "svm_type");
        p.kernel_type = attrInt32(pe, "kernel_type");
        p.degree = attrInt32(pe, "degree");
        p.gamma = attrDouble(pe, "gamma");
        p.coef0 = attrDouble(pe, "coef0");
        p.cache_size = attrDouble(pe, "cache_size");
        p.eps = attrDouble(pe, "eps");
        p.C = attrDouble(pe, "C");
        p.nu = attrDouble(pe, "nu");
        p.p = attrDouble(pe, "p");
        p.shrinking = attrInt32(pe, "shrinking");
        p.probability = attrInt32(pe, "probability");
        p.nr_weight = attrInt32(pe, "nr_weight");
        if (p.nr_weight < 0)
            failRead();
        p.weight_label = readOptional<int>(pe, "weight_label", p.nr_weight);
        p.weight = readOptional<double>(pe, "weight", p.nr_weight);
    }
    // Without a param element both types are 0, that is C_SVC and LINEAR, and pass this check.
    if (p.svm_type < C_SVC || p.svm_type > NU_SVR || p.kernel_type < LINEAR || p.kernel_type > PRECOMPUTED)
        failRead();

    const qint32 nrClass = attrInt32(e, "nr_class");
    const qint32 l = attrInt32(e, "total_SV");
    if (nrClass < 1 || l < 0)
        failRead();
    // Makes libsvm free the node block with the model, which owns its rows here; the stored
    // free_sv is not consulted.
    m->free_sv = 1;
    const qint64 k = nrClass;
    const qint64 pairs = k * (k - 1) / 2;

    // Counts are set only once the arrays they describe exist, so that a
    // refused model is released without touching what was never allocated.
    const QDomElement svEl = e.firstChildElement(QStringLiteral("SV"));
    if (svEl.isNull())
        failRead();
    m->l = l;
    readRows(svEl, *m);

    const QDomElement ce = e.firstChildElement(QStringLiteral("sv_coef"));
    if (ce.isNull() || attrInt(ce, QStringLiteral("num")) != k - 1)
        failRead();
    if (k > 1) {
        m->sv_coef = cAlloc<double*>(k - 1);
        if (!m->sv_coef)
            throw std::bad_alloc();
    }
    // From here on the release walks k - 1 coefficient rows; calloc has made the unread ones null,
    // which free accepts.
    m->nr_class = nrClass;
    for (qint64 j = 1; j < k; ++j) {
        const QDomElement row = ce.firstChildElement(QStringLiteral("sv_coef_%1").arg(j));
        if (row.isNull() || attrInt(row, QStringLiteral("num")) != l)
            failRead();
        m->sv_coef[j - 1] = readItems<double>(row, l);
    }

    // One value per class pair: 3 classes need 3 doubles, or 24 bytes. rho is compulsory once
    // there is a pair, while probA and probB may stay null.
    m->rho = readOptional<double>(e, "rho", pairs);
    if (pairs > 0 && !m->rho)
        failRead();
    m->probA = readOptional<double>(e, "probA", pairs);
    m->probB = readOptional<double>(e, "probB", pairs);
    m->sv_indices = readOptional<int>(e, "sv_indices", l);
    m->label = readOptional<int>(e, "label", k);
    m->nSV = readOptional<int>(e, "nSV", k);

    // Classifiers walk the support vectors class by class through nSV.
    if (p.svm_type == C_SVC || p.svm_type == NU_SVC) {
        if (!m->label || !m->nSV)
            failRead();
        qint64 sum = 0;
        for (qint64 i = 0; i < k; ++i) {
            if (m->nSV[i] < 0)
                failRead();
            sum += m->nSV[i];
        }
        // Prediction finds the vectors of a class by adding up nSV: counts 2 and 3 start at rows 0
        // and 2 and need l = 5. A larger sum would lead past the last row.
        if (sum != l)
            failRead();
    }
    model = m.release();
}

} // namespace Interfaces
} // namespace VLT
