#pragma once
// A validation record as one element of the project file: its four integer
// settings ("CenterMethod", "ScaleMethod", "nPC", "Algorithm") as attributes,
// then every listed member as a child element named like the member.

#include "io/ModelRecordXml.h"

#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {
namespace ValidationRecordXml {

template <typename Record, typename Members>
void save(QDomDocument& doc, QDomElement& node, const QString& name, const Record& r, Members&& members)
{
    QDomElement e = doc.createElement(name);
    node.appendChild(e);
    e.setAttribute(QStringLiteral("CenterMethod"), int(r.CenterMethod));
    e.setAttribute(QStringLiteral("ScaleMethod"), int(r.ScaleMethod));
    e.setAttribute(QStringLiteral("nPC"), int(r.nPC));
    e.setAttribute(QStringLiteral("Algorithm"), int(r.Algorithm));
    ModelRecordXml::DomWriter writer(doc, e);
    members(r, writer);
}

// Reads the first child element `name` of node into r; without it r stays as
// it is. A damaged block (the exception goes on) leaves r as it was.
template <typename Record, typename Members>
bool read(const QDomElement& node, const QString& name, Record& r, Members&& members)
{
    const QDomElement e = node.firstChildElement(name);
    if (e.isNull())
        return false;
    Record in;
    in.CenterMethod = decltype(in.CenterMethod)(ModelRecordXml::intAttribute(e, "CenterMethod"));
    in.ScaleMethod = decltype(in.ScaleMethod)(ModelRecordXml::intAttribute(e, "ScaleMethod"));
    in.nPC = decltype(in.nPC)(ModelRecordXml::intAttribute(e, "nPC"));
    in.Algorithm = decltype(in.Algorithm)(ModelRecordXml::intAttribute(e, "Algorithm"));
    ModelRecordXml::DomReader reader(e);
    members(in, reader);
    r = std::move(in);
    return true;
}

template <typename Record, typename Members>
void save(QXmlStreamWriter& writer, const QString& name, const Record& r, Members&& members)
{
    writer.writeStartElement(name);
    ModelRecordXml::writeAttribute(writer, "CenterMethod", int(r.CenterMethod));
    ModelRecordXml::writeAttribute(writer, "ScaleMethod", int(r.ScaleMethod));
    ModelRecordXml::writeAttribute(writer, "nPC", int(r.nPC));
    ModelRecordXml::writeAttribute(writer, "Algorithm", int(r.Algorithm));
    ModelRecordXml::StreamWriter w(writer);
    members(r, w);
    writer.writeEndElement();
}

} // namespace ValidationRecordXml
} // namespace Interfaces
} // namespace VLT
