#pragma once
// The record of new samples projected onto a PCA or PCA-MD model as one
// element of the project file: its five settings ("CenterMethod",
// "ScaleMethod", "nPC", "Algorithm", "bTEqualXP") as decimal attributes, then
// every listed member as a child element named like the member. The
// prediction and validation nodes of both models share it; each names its
// element and lists its members.

#include "io/ModelRecordXml.h"

#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {
namespace ProjectionRecordXml {

template <typename Record, typename Members>
void save(QDomDocument& doc, QDomElement& node, const QString& name, const Record& r, Members&& members)
{
    QDomElement e = doc.createElement(name);
    node.appendChild(e);
    e.setAttribute(QStringLiteral("CenterMethod"), int(r.CenterMethod));
    e.setAttribute(QStringLiteral("ScaleMethod"), int(r.ScaleMethod));
    e.setAttribute(QStringLiteral("nPC"), int(r.nPC));
    e.setAttribute(QStringLiteral("Algorithm"), int(r.Algorithm));
    e.setAttribute(QStringLiteral("bTEqualXP"), r.bTEqualXP ? 1 : 0);
    ModelRecordXml::DomWriter writer(doc, e);
    members(r, writer);
}

// Reads the first child element `name` of node into r; without it r stays as
// it is. Missing or malformed attributes read 0, missing members empty.
template <typename Record, typename Members>
bool read(const QDomElement& node, const QString& name, Record& r, Members&& members)
{
    const QDomElement e = node.firstChildElement(name);
    if (e.isNull())
        return false;
    Record in;
    in.CenterMethod = decltype(in.CenterMethod)(ModelRecordXml::intAttribute(e, "CenterMethod"));
    in.ScaleMethod = decltype(in.ScaleMethod)(ModelRecordXml::intAttribute(e, "ScaleMethod"));
    in.nPC = ModelRecordXml::intAttribute(e, "nPC");
    in.Algorithm = decltype(in.Algorithm)(ModelRecordXml::intAttribute(e, "Algorithm"));
    in.bTEqualXP = ModelRecordXml::intAttribute(e, "bTEqualXP") != 0;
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
    ModelRecordXml::writeAttribute(writer, "bTEqualXP", r.bTEqualXP ? 1 : 0);
    ModelRecordXml::StreamWriter w(writer);
    members(r, w);
    writer.writeEndElement();
}

// The matrices shared by every projection record from "HotellingT2" on, in
// file order; residuals per component count are the one field.
template <typename Record, typename Visitor>
void visitProjectionTail(Record& r, Visitor& v)
{
    v("HotellingT2", r.HotellingT2);
    v("SampleLeverage", r.SampleLeverage);
    v("xResiduals", r.xResiduals);
    v("xTotalResiduals", r.xTotalResiduals);
    v("xVariableResiduals", r.xVariableResiduals);
    v("xSampleResiduals", r.xSampleResiduals);
    v("xDModX", r.xDModX);
    v("xSample_Q_Residuals", r.xSample_Q_Residuals);
    v("fTestResiduals", r.fTestResiduals);
    v("explained_X_TotalVariance", r.explained_X_TotalVariance);
    v("explained_X_VariableVariance", r.explained_X_VariableVariance);
    v("explained_X_SampleVariance", r.explained_X_SampleVariance);
}

// The PCA projection, under "PCAPrediction" or "PCAValidation".
struct PCAProjectionMembers
{
    template <typename Record, typename Visitor>
    void operator()(Record& r, Visitor& v) const
    {
        v("xScores", r.xScores);
        visitProjectionTail(r, v);
    }
};

} // namespace ProjectionRecordXml
} // namespace Interfaces
} // namespace VLT
