#include "io/XMLIO.h"
#include "io/XMLIO_p.h"

namespace VLT {
namespace Interfaces {

using namespace XMLIOPrivate;

namespace {

QString itemName(qint64 k)
{
    return QStringLiteral("I%1").arg(k);
}

QDomElement newElement(QDomDocument& doc, QDomElement& parent, const QString& key)
{
    QDomElement e = doc.createElement(key);
    parent.appendChild(e);
    return e;
}

template <typename Container>
void saveStrings(QDomDocument& doc, QDomElement& parent, const Container& l, const QString& key)
{
    QDomElement e = newElement(doc, parent, key);
    e.setAttribute(QStringLiteral("Count"), l.size());
    for (int k = 0; k < l.size(); ++k) {
        QDomElement item = newElement(doc, e, itemName(k + 1));
        item.appendChild(doc.createTextNode(l[k]));
    }
}

// Visits up to Count child nodes of e in document order.
template <typename Visit>
void visitCount(const QDomElement& e, Visit visit)
{
    const qint64 count = attrInt(e, QStringLiteral("Count"));
    QDomNode node = e.firstChild();
    for (qint64 k = 0; k < count && !node.isNull(); ++k, node = node.nextSibling())
        visit(node, k + 1);
}

template <typename Container>
void readStrings(const QDomElement& parent, Container& l, const QString& key)
{
    l.clear();
    const QDomElement e = parent.firstChildElement(key);
    if (e.isNull())
        return;
    visitCount(e, [&l](const QDomNode& n, qint64) {
        if (n.isElement())
            l.append(n.toElement().text());
    });
}

} // namespace

void XMLIO::Save2XML_QColor(QDomDocument& doc, QDomElement& parent, const QColor& c, const QString& key)
{
    QDomElement e = newElement(doc, parent, key);
    int r = 0, g = 0, b = 0, a = 0;
    c.getRgb(&r, &g, &b, &a);
    e.setAttribute(QStringLiteral("r"), r);
    e.setAttribute(QStringLiteral("g"), g);
    e.setAttribute(QStringLiteral("b"), b);
    e.setAttribute(QStringLiteral("a"), a);
}

void XMLIO::ReadXML_QColor(const QDomElement& parent, QColor& c, const QString& key)
{
    const QDomElement e = parent.firstChildElement(key);
    if (e.isNull())
        return;
    auto channel = [&e](const char* name) { return int(qBound<qint64>(0, attrInt(e, QLatin1String(name)), 255)); };
    c.setRgb(channel("r"), channel("g"), channel("b"), channel("a"));
}

void XMLIO::Save2XML_QPointF(QDomDocument& doc, QDomElement& parent, const QPointF& p, const QString& key)
{
    QDomElement e = newElement(doc, parent, key);
    e.setAttribute(QStringLiteral("x"), p.x());
    e.setAttribute(QStringLiteral("y"), p.y());
}

void XMLIO::ReadXML_QPointF(const QDomElement& parent, QPointF& p, const QString& key)
{
    const QDomElement e = parent.firstChildElement(key);
    if (e.isNull())
        return;
    p = QPointF(e.attribute(QStringLiteral("x")).toDouble(), e.attribute(QStringLiteral("y")).toDouble());
}

void XMLIO::Save2XML_QPolygonF(QDomDocument& doc, QDomElement& parent, const QPolygonF& p, const QString& key)
{
    QDomElement e = newElement(doc, parent, key);
    e.setAttribute(QStringLiteral("Count"), p.size());
    arma::mat pts(arma::uword(p.size()), 2);
    for (int i = 0; i < p.size(); ++i) {
        pts(arma::uword(i), 0) = p[i].x();
        pts(arma::uword(i), 1) = p[i].y();
    }
    Save2XML_Mat(doc, e, pts, QStringLiteral("Points"));
}

void XMLIO::ReadXML_QPolygonF(const QDomElement& parent, QPolygonF& p, const QString& key)
{
    p.clear();
    const QDomElement e = parent.firstChildElement(key);
    if (e.isNull())
        return;
    arma::mat pts;
    ReadXML_Mat(e, pts, QStringLiteral("Points"));
    if (pts.n_elem == 0)
        return;
    if (pts.n_cols != 2)
        failRead();
    p.reserve(int(pts.n_rows));
    for (arma::uword i = 0; i < pts.n_rows; ++i)
        p.append(QPointF(pts(i, 0), pts(i, 1)));
}

void XMLIO::Save2XML_QStringList(QDomDocument& doc, QDomElement& parent, const QStringList& l, const QString& key)
{
    saveStrings(doc, parent, l, key);
}

void XMLIO::ReadXML_QStringList(const QDomElement& parent, QStringList& l, const QString& key)
{
    readStrings(parent, l, key);
}

void XMLIO::Save2XML_QVectorQString(QDomDocument& doc, QDomElement& parent, const QVector<QString>& v,
                                    const QString& key)
{
    saveStrings(doc, parent, v, key);
}

void XMLIO::ReadXML_QVectorQString(const QDomElement& parent, QVector<QString>& v, const QString& key)
{
    readStrings(parent, v, key);
}

void XMLIO::Save2XML_QVectorQStringList(QDomDocument& doc, QDomElement& parent, const QVector<QStringList>& v,
                                        const QString& key)
{
    QDomElement e = newElement(doc, parent, key);
    e.setAttribute(QStringLiteral("Count"), v.size());
    for (int k = 0; k < v.size(); ++k)
        Save2XML_QStringList(doc, e, v[k], itemName(k + 1));
}

void XMLIO::ReadXML_QVectorQStringList(const QDomElement& parent, QVector<QStringList>& v, const QString& key)
{
    v.clear();
    const QDomElement e = parent.firstChildElement(key);
    if (e.isNull())
        return;
    const QString prefix = isOldForm() ? QStringLiteral("Item_") : QStringLiteral("I");
    const qint64 count = attrInt(e, QStringLiteral("Count"));
    // Missing items read as empty lists; a Count far beyond the children is damage.
    if (count > e.childNodes().size() && count > (qint64(1) << 20))
        failRead();
    for (qint64 k = 1; k <= count; ++k) {
        QStringList l;
        ReadXML_QStringList(e, l, prefix + QString::number(k));
        v.append(l);
    }
}

void XMLIO::Save2XML_QMapQStringQString(QDomDocument& doc, QDomElement& parent, const QMap<QString, QString>& m,
                                        const QString& key)
{
    QDomElement e = newElement(doc, parent, key);
    e.setAttribute(QStringLiteral("Count"), m.size());
    int k = 1;
    for (auto it = m.constBegin(); it != m.constEnd(); ++it, ++k) {
        QDomElement item = newElement(doc, e, itemName(k));
        item.setAttribute(QStringLiteral("Name"), it.key());
        item.setAttribute(QStringLiteral("Value"), it.value());
    }
}

void XMLIO::ReadXML_QMapQStringQString(const QDomElement& parent, QMap<QString, QString>& m, const QString& key)
{
    m.clear();
    const QDomElement e = parent.firstChildElement(key);
    if (e.isNull())
        return;
    visitCount(e, [&m](const QDomNode& n, qint64) {
        if (!n.isElement())
            return;
        const QDomElement item = n.toElement();
        m.insert(item.attribute(QStringLiteral("Name")), item.attribute(QStringLiteral("Value")));
    });
}

void XMLIO::Save2XML_QVectorQMap(QDomDocument& doc, QDomElement& parent, const QVector<QMap<QString, QString>>& v,
                                 const QString& key)
{
    QDomElement e = newElement(doc, parent, key);
    e.setAttribute(QStringLiteral("Count"), v.size());
    for (int k = 0; k < v.size(); ++k)
        Save2XML_QMapQStringQString(doc, e, v[k], itemName(k + 1));
}

void XMLIO::ReadXML_QVectorQMap(const QDomElement& parent, QVector<QMap<QString, QString>>& v, const QString& key)
{
    v.clear();
    const QDomElement e = parent.firstChildElement(key);
    if (e.isNull())
        return;
    visitCount(e, [&](const QDomNode& n, qint64 k) {
        if (!n.isElement())
            return;
        QMap<QString, QString> m;
        ReadXML_QMapQStringQString(e, m, itemName(k));
        v.append(m);
    });
}

void XMLIO::Save2XML_QVectorLong(QDomDocument& doc, QDomElement& parent, const QVector<qint32>& v,
                                 const QString& key)
{
    QDomElement e = newElement(doc, parent, key);
    e.setAttribute(QStringLiteral("Count"), v.size());
    arma::Mat<arma::uword> pts(arma::uword(v.size()), 1);
    for (int i = 0; i < v.size(); ++i)
        pts[arma::uword(i)] = arma::uword(quint32(v[i]));
    Save2XML_Mat(doc, e, pts, QStringLiteral("Points"));
}

void XMLIO::ReadXML_QVectorLong(const QDomElement& parent, QVector<qint32>& v, const QString& key)
{
    v.clear();
    const QDomElement e = parent.firstChildElement(key);
    if (e.isNull() || attrInt(e, QStringLiteral("Count")) <= 0)
        return;
    arma::Mat<arma::uword> pts;
    ReadXML_Mat(e, pts, QStringLiteral("Points"));
    v.reserve(int(pts.n_elem));
    for (arma::uword i = 0; i < pts.n_elem; ++i)
        v.append(qint32(quint32(pts[i])));
}

void XMLIO::Save2XML_QVectorInt(QDomDocument& doc, QDomElement& parent, const QVector<qint32>& v,
                                const QString& key)
{
    Save2XML_QVectorLong(doc, parent, v, key);
}

void XMLIO::ReadXML_QVectorInt(const QDomElement& parent, QVector<qint32>& v, const QString& key)
{
    ReadXML_QVectorLong(parent, v, key);
}

void XMLIO::Save2XML_QVectordouble(QDomDocument& doc, QDomElement& parent, const QVector<double>& v,
                                   const QString& key)
{
    QDomElement e = newElement(doc, parent, key);
    e.setAttribute(QStringLiteral("Count"), v.size());
    arma::mat pts(arma::uword(v.size()), 1);
    for (int i = 0; i < v.size(); ++i)
        pts[arma::uword(i)] = v[i];
    Save2XML_Mat(doc, e, pts, QStringLiteral("Points"));
}

void XMLIO::ReadXML_QVectordouble(const QDomElement& parent, QVector<double>& v, const QString& key)
{
    v.clear();
    const QDomElement e = parent.firstChildElement(key);
    if (e.isNull() || attrInt(e, QStringLiteral("Count")) <= 0)
        return;
    arma::mat pts;
    ReadXML_Mat(e, pts, QStringLiteral("Points"));
    v.reserve(int(pts.n_elem));
    for (arma::uword i = 0; i < pts.n_elem; ++i)
        v.append(pts[i]);
}

} // namespace Interfaces
} // namespace VLT
