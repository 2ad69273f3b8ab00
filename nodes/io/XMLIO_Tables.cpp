#include "io/XMLIO.h"
#include "io/XMLIO_p.h"

#include "core/ProjectFileState.h"
#include "io/WholeFile.h"

#include <QFileDevice>

#include <stdexcept>

namespace VLT {
namespace Interfaces {

using namespace XMLIOPrivate;

namespace {

// A list expands to at most this many indices; more is a damaged file, not data.
constexpr qint64 kMaxExpandedItems = qint64(1) << 26;

QVector<qint32> registerStrings(QMap<QString, qint32>& map, const QStringList& list)
{
    QVector<qint32> out;
    out.reserve(list.size());
    for (const QString& s : list) {
        auto it = map.constFind(s);
        if (it == map.constEnd())
            it = map.insert(s, qint32(map.size()));
        out.append(it.value());
    }
    return out;
}

void flushTable(QMap<QString, qint32>& map, bool base64Keys, qint64* start, qint64* length)
{
    QFileDevice* f = ptr_globleMatrixWFile;
    if (!f)
        throw std::logic_error("no project file is open for writing");
    QByteArray bytes;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        bytes += base64Keys ? it.key().toUtf8().toBase64() : it.key().toUtf8();
        bytes += ',';
        bytes += QByteArray::number(it.value());
        bytes += ';';
    }
    if (start)
        *start = f->pos();
    if (length)
        *length = bytes.size();
    map.clear();
    if (!bytes.isEmpty() && !writeFully(*f, bytes.constData(), bytes.size()))
        throw std::runtime_error("writing the project file failed");
}

void loadTable(QMap<qint32, QString>& map, bool base64Keys, const qint64* start, const qint64* length)
{
    if (!length || *length <= 0) {
        map.clear();
        return;
    }
    QFileDevice* f = ptr_globleMatrixRFile;
    const qint64 from = start ? *start : 0;
    if (!f || from < 0 || from > f->size() || !f->seek(from))
        return;
    // A table cut short is parsed as far as it goes.
    const qint64 n = qMin(*length, f->size() - from);
    QByteArray bytes = f->read(n);
    if (!base64Keys) {
        const int zero = bytes.indexOf('\0');
        if (zero >= 0)
            bytes.truncate(zero);
    }
    const QList<QByteArray> parts = bytes.split(';');
    for (int i = 0; i + 1 < parts.size(); ++i) {
        const QList<QByteArray> fields = parts[i].split(',');
        if (fields.size() < 2)
            continue; // malformed entry
        bool ok = false;
        const qint32 index = fields[1].toInt(&ok);
        if (!ok)
            continue;
        map[index] = base64Keys ? QString::fromUtf8(QByteArray::fromBase64(fields[0])) : QString::fromUtf8(fields[0]);
    }
}

QStringList lookUp(QMap<qint32, QString>& map, const QStringList& list)
{
    QStringList out;
    out.reserve(list.size());
    for (const QString& s : list) {
        if (s.isEmpty())
            continue;
        bool ok = false;
        qint32 index = s.toInt(&ok);
        if (!ok)
            index = 0;
        out.append(map[index]);
    }
    return out;
}

} // namespace

QVector<qint32> XMLIO::SaveMapGUID(QStringList list, bool flush, qint64* start, qint64* length)
{
    if (!flush)
        return registerStrings(globle_MapSaveGUID, list);
    flushTable(globle_MapSaveGUID, false, start, length);
    return {};
}

QVector<qint32> XMLIO::SaveMapRowColNames(QStringList list, bool flush, qint64* start, qint64* length)
{
    if (!flush)
        return registerStrings(globle_MapSaveRowColNames, list);
    flushTable(globle_MapSaveRowColNames, true, start, length);
    return {};
}

QStringList XMLIO::ReadMapGUID(QStringList list, bool load, const qint64* start, const qint64* length)
{
    if (!load)
        return lookUp(globle_MapReadGUID, list);
    loadTable(globle_MapReadGUID, false, start, length);
    return {};
}

QStringList XMLIO::ReadMapRowColNames(QStringList list, bool load, const qint64* start, const qint64* length)
{
    if (!load)
        return lookUp(globle_MapReadRowColNames, list);
    loadTable(globle_MapReadRowColNames, true, start, length);
    return {};
}

QString XMLIO::fromVectorToString(const QVector<qint32>& v)
{
    const int n = v.size();
    if (n == 0)
        return QString();
    if (n == 1)
        return QString::number(v[0]);

    enum class Group { None, Range, Repeat };
    Group group = Group::None;
    qint64 k = 0;
    QString out;
    auto num = [&out](qint64 x) { out += QString::number(x); };
    for (int d = 0; d + 1 < n; ++d) {
        const qint64 a = v[d], b = v[d + 1];
        const bool last = (d == n - 2);
        if (!last) {
            switch (group) {
            case Group::None:
                num(a);
                if (b == a) {
                    out += QLatin1Char('*');
                    group = Group::Repeat;
                    k = 1;
                } else if (b == a + 1) {
                    out += QLatin1Char('~');
                    group = Group::Range;
                } else {
                    out += QLatin1Char(';');
                }
                break;
            case Group::Range:
                if (b != a + 1) {
                    num(a);
                    out += QLatin1Char(';');
                    group = Group::None;
                }
                break;
            case Group::Repeat:
                if (b == a) {
                    ++k;
                } else {
                    num(k + 1);
                    out += QLatin1Char(';');
                    group = Group::None;
                }
                break;
            }
        } else {
            switch (group) {
            case Group::None:
                num(a);
                if (b == a) {
                    out += QLatin1String("*2");
                } else {
                    out += QLatin1Char(';');
                    num(b);
                }
                break;
            case Group::Range:
                if (b == a + 1) {
                    num(b);
                } else {
                    num(a);
                    out += QLatin1Char(';');
                    num(b);
                }
                break;
            case Group::Repeat:
                if (b == a) {
                    num(k + 2);
                } else {
                    num(k + 1);
                    out += QLatin1Char(';');
                    num(b);
                }
                break;
            }
        }
    }
    return out;
}

QStringList XMLIO::fromStringToStringList(const QStringList& items)
{
    QStringList out;
    qint64 total = 0;
    // A list read from a project names rows or columns of blocks stored in the
    // same file, each taking bytes of it: a list longer than the file is damaged.
    const QFileDevice* file = ptr_globleMatrixRFile;
    const qint64 limit = file ? qMin(kMaxExpandedItems, qMax<qint64>(file->size(), 4096)) : kMaxExpandedItems;
    auto grow = [&total, limit](qint64 n) {
        if (n > limit - total)
            failRead();
        total += n;
    };
    for (const QString& item : items) {
        const int tilde = item.indexOf(QLatin1Char('~'));
        if (tilde >= 0) {
            const qint64 a = item.leftRef(tilde).toLongLong();
            const qint64 b = item.midRef(tilde + 1).toLongLong();
            if (a < b) {
                // b - a may exceed the signed range: take the span unsigned,
                // where it cannot wrap, and count instead of running to b.
                const quint64 span = quint64(b) - quint64(a);
                if (span >= quint64(limit))
                    failRead();
                grow(qint64(span) + 1);
                for (qint64 k = 0; k <= qint64(span); ++k)
                    out.append(QString::number(a + k));
            }
            continue;
        }
        const int star = item.indexOf(QLatin1Char('*'));
        if (star >= 0) {
            const QString v = QString::number(item.leftRef(star).toLongLong());
            const qint64 n = item.midRef(star + 1).toLongLong();
            if (n > 0) {
                grow(n);
                for (qint64 i = 0; i < n; ++i)
                    out.append(v);
            }
            continue;
        }
        grow(1);
        out.append(item);
    }
    return out;
}

void XMLIO::Save2XML_GUIDList(QDomDocument& doc, QDomElement& parent, const QStringList& guids, const QString& key)
{
    const QVector<qint32> idx = SaveMapGUID(guids, false, nullptr, nullptr);
    QDomElement e = doc.createElement(key);
    parent.appendChild(e);
    e.setAttribute(QStringLiteral("Count"), idx.size());
    e.appendChild(doc.createTextNode(fromVectorToString(idx)));
}

void XMLIO::ReadXML_GUIDList(const QDomElement& parent, QStringList& guids, const QString& key)
{
    if (isOldForm()) {
        ReadXML_QStringList(parent, guids, key);
        return;
    }
    guids.clear();
    const QDomElement e = parent.firstChildElement(key);
    if (e.isNull())
        return;
    guids = ReadMapGUID(fromStringToStringList(e.text().split(QLatin1Char(';'))), false, nullptr, nullptr);
}

void XMLIO::Save2XML_RowColNames(QDomDocument& doc, QDomElement& parent, const QVector<QStringList>& names,
                                 const QString& key)
{
    QDomElement e = doc.createElement(key);
    parent.appendChild(e);
    e.setAttribute(QStringLiteral("Count"), names.size());
    for (int k = 0; k < names.size(); ++k) {
        QDomElement item = doc.createElement(QStringLiteral("I%1").arg(k + 1));
        e.appendChild(item);
        const QVector<qint32> idx = SaveMapRowColNames(names[k], false, nullptr, nullptr);
        item.appendChild(doc.createTextNode(fromVectorToString(idx)));
    }
}

void XMLIO::ReadXML_RowColNames(const QDomElement& parent, QVector<QStringList>& names, const QString& key)
{
    names.clear();
    if (isOldForm()) {
        ReadXML_QVectorQStringList(parent, names, key);
        return;
    }
    const QDomElement e = parent.firstChildElement(key);
    if (e.isNull())
        return;
    const qint64 count = attrInt(e, QStringLiteral("Count"));
    // Each list needs a child node; Count beyond them only adds empty lists, so cap it.
    const qint64 children = e.childNodes().size();
    QDomNode node = e.firstChild();
    for (qint64 k = 0; k < count; ++k) {
        if (k >= children && k >= (qint64(1) << 20))
            failRead();
        if (node.isElement()) {
            const QStringList items = node.toElement().text().split(QLatin1Char(';'));
            names.append(ReadMapRowColNames(fromStringToStringList(items), false, nullptr, nullptr));
        } else {
            names.append(QStringList());
        }
        if (!node.isNull())
            node = node.nextSibling();
    }
}

} // namespace Interfaces
} // namespace VLT
