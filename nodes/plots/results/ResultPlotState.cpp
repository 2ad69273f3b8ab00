/*
 * Holds a table of typed pointers into a plot node's own members and moves their values to or from
 * one project-file element, or across to another node's members. Fields are registered first
 * through chained calls; their order then sets how two states pair up. Registration stores
 * addresses, not values, so a state must not outlive the variables it was given. The free
 * functions set a plot's kind and keep its series list in step with changed series keys.
 */
#include "plots/results/ResultPlotState.h"

#include <QDomDocument>
#include <QDomElement>
#include <QUuid>
#include <QXmlStreamWriter>

#include <algorithm>

namespace VLT {
namespace Interfaces {

ResultPlotState::ResultPlotState(const QString& element) : m_element(element) {}

ResultPlotState& ResultPlotState::guid(const char* name, QString& value)
{
    m_fields.append({QLatin1String(name), Kind::Guid, &value});
    return *this;
}

ResultPlotState& ResultPlotState::number(const char* name, int& value)
{
    m_fields.append({QLatin1String(name), Kind::Number, &value});
    return *this;
}

ResultPlotState& ResultPlotState::flag(const char* name, bool& value)
{
    m_fields.append({QLatin1String(name), Kind::Flag, &value});
    return *this;
}

QString ResultPlotState::text(const Field& field) const
{
    switch (field.kind) {
    case Kind::Guid: return *static_cast<const QString*>(field.value);
    case Kind::Number: return QString::number(*static_cast<const int*>(field.value));
    case Kind::Flag: return *static_cast<const bool*>(field.value) ? QStringLiteral("1") : QStringLiteral("0");
    }
    return QString();
}

void ResultPlotState::save(QDomDocument& doc, QDomElement& node) const
{
    QDomElement element = doc.createElement(m_element);
    for (const Field& field : m_fields)
        element.setAttribute(field.name, text(field));
    node.appendChild(element);
}

// Const because only the registered variables change, through their stored pointers; the field
// table stays as it is.
bool ResultPlotState::read(const QDomElement& node) const
{
    const QDomElement element = node.firstChildElement(m_element);
    // Leaves before any field is touched, so the variables keep their current values when the
    // element is absent.
    if (element.isNull())
        return false;
    for (const Field& field : m_fields) {
        const QString value = element.attribute(field.name);
        switch (field.kind) {
        case Kind::Guid: *static_cast<QString*>(field.value) = value; break;
        case Kind::Number: *static_cast<int*>(field.value) = value.toInt(nullptr, 10); break;
        // Any nonzero integer counts as true: "2" gives true, while the word "true" fails to
        // parse, yields 0 and gives false.
        case Kind::Flag: *static_cast<bool*>(field.value) = value.toInt(nullptr, 10) != 0; break;
        }
    }
    return true;
}

void ResultPlotState::save3(QXmlStreamWriter& writer) const
{
    writer.writeStartElement(m_element);
    for (const Field& field : m_fields)
        writer.writeAttribute(field.name, text(field));
    writer.writeEndElement();
}

void ResultPlotState::assign(const ResultPlotState& source) const
{
    // With lists of unequal length, the surplus fields of the longer one are left alone.
    const int count = std::min(m_fields.size(), source.m_fields.size());
    for (int i = 0; i < count; ++i) {
        const Field& to = m_fields[i];
        const Field& from = source.m_fields[i];
        // The pointers are untyped, so casting across differing kinds would access a variable as
        // the wrong type; such a pair is skipped.
        if (to.kind != from.kind)
            continue;
        switch (to.kind) {
        case Kind::Guid: *static_cast<QString*>(to.value) = *static_cast<const QString*>(from.value); break;
        case Kind::Number: *static_cast<int*>(to.value) = *static_cast<const int*>(from.value); break;
        case Kind::Flag: *static_cast<bool*>(to.value) = *static_cast<const bool*>(from.value); break;
        }
    }
}

namespace ResultPlotSeries {

QString newGuid()
{
    return QUuid::createUuid().toString();
}

void setPlotKind(NodeMatrixSubSetPlot& plot, int rowColType, int curveType, int exteriorInteriorType)
{
    plot.bIsAlgorithmPlot = true;
    plot.setPlotRowColType(rowColType);
    plot.setPlotCurveType(curveType);
    plot.setPlotExteriorInteriorType(exteriorInteriorType);
}

void keepListed(NodeMatrixSubSetPlot& plot, const QString& before, const QString& after)
{
    QStringList& list = plot.m_interiorScatterColGUIDs;
    // Replacing in place preserves the series order: with A, B listed, before A and after C give
    // C, B.
    if (before != after && !before.isEmpty()) {
        const int at = list.indexOf(before);
        if (at >= 0)
            list[at] = after;
    }
    // Covers an empty or unlisted old key, and an unchanged key that was not listed yet.
    if (!list.contains(after))
        list << after;
}

} // namespace ResultPlotSeries

} // namespace Interfaces
} // namespace VLT
