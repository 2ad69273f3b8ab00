#include "commands/ModelCommandXml.h"

namespace VLT {
namespace Interfaces {

void ModelCommandXml::save(QDomDocument& doc, QDomElement& nodeElement, const Layout& layout,
                           const ModelCommandParameters& p)
{
    QDomElement e = doc.createElement(layout.elementName);
    nodeElement.appendChild(e);
    e.setAttribute(layout.algorithmKey, p.Algorithm);
    e.setAttribute(QStringLiteral("CV_Type"), p.CV_Type);
    e.setAttribute(QStringLiteral("CV_Y_Order"), p.CV_Y_Order);
    e.setAttribute(QStringLiteral("nFold"), p.nFold);
    e.setAttribute(QStringLiteral("nMaxPC"), p.nMaxPC);
    e.setAttribute(QStringLiteral("nStartIndex"), p.nStartIndex);
    e.setAttribute(QStringLiteral("CenterMethod"), p.CenterMethod);
    e.setAttribute(QStringLiteral("ScaleMethod"), p.ScaleMethod);
}

bool ModelCommandXml::read(const QDomElement& nodeElement, const Layout& layout,
                           ModelCommandParameters& p)
{
    const QDomElement e = nodeElement.firstChildElement(layout.elementName);
    if (e.isNull())
        return false;

    ModelCommandParameters r;
    r.Algorithm = e.attribute(layout.algorithmKey).toInt();
    r.CV_Type = e.attribute(QStringLiteral("CV_Type")).toInt();
    r.CV_Y_Order = e.attribute(QStringLiteral("CV_Y_Order")).toInt();
    r.nFold = e.attribute(QStringLiteral("nFold")).toInt();
    r.nMaxPC = e.attribute(QStringLiteral("nMaxPC")).toInt();
    r.nStartIndex = e.attribute(QStringLiteral("nStartIndex")).toInt();
    r.CenterMethod = e.attribute(QStringLiteral("CenterMethod")).toInt();
    r.ScaleMethod = e.attribute(QStringLiteral("ScaleMethod")).toInt();
    p = r;
    return true;
}

void ModelCommandXml::save(QXmlStreamWriter& writer, const Layout& layout,
                           const ModelCommandParameters& p)
{
    writer.writeStartElement(layout.elementName);
    writer.writeAttribute(layout.algorithmKey, QString::number(p.Algorithm));
    writer.writeAttribute(QStringLiteral("CV_Type"), QString::number(p.CV_Type));
    writer.writeAttribute(QStringLiteral("CV_Y_Order"), QString::number(p.CV_Y_Order));
    writer.writeAttribute(QStringLiteral("nFold"), QString::number(p.nFold));
    writer.writeAttribute(QStringLiteral("nMaxPC"), QString::number(p.nMaxPC));
    writer.writeAttribute(QStringLiteral("nStartIndex"), QString::number(p.nStartIndex));
    writer.writeAttribute(QStringLiteral("CenterMethod"), QString::number(p.CenterMethod));
    writer.writeAttribute(QStringLiteral("ScaleMethod"), QString::number(p.ScaleMethod));
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
