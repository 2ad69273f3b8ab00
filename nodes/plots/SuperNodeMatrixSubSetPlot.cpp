/*
 * Defines two multi-curve plot nodes, external and internal, built to one design: each extends
 * NodeMatrixSubSetPlot, keeps its curves in m_curves and its description fields in m_superInfo.
 * Cloning, saving and reading through the DOM run the base class step first and then pass on to
 * m_curves. Registrars at namespace scope enter both types in the node factory during static
 * initialisation. resetDescription rebuilds the description text from m_superInfo.
 */
#include "plots/SuperNodeMatrixSubSetPlot.h"

#include "core/NodeFactrory.h"

#include <QDomDocument>
#include <QDomElement>

namespace VLT {
namespace Interfaces {

namespace {

const NodeFactoryRegistrar registrationExternal(
    NodeFactrory::Table::Node, {NodeBase::NT_SuperNodeMatrixSubSetPlotExternal},
    []() -> NodeBase* { return new SuperNodeMatrixSubSetPlotExternal(QString()); });
const NodeFactoryRegistrar registrationInternal(
    NodeFactrory::Table::Node, {NodeBase::NT_SuperNodeMatrixSubSetPlotInternal},
    []() -> NodeBase* { return new SuperNodeMatrixSubSetPlotInternal(QString()); });

template <typename Info>
QString infoValue(const Info& info, const QString& kind)
{
    // Each description adds a line break before its heading and another before its text. With two
    // descriptions "a" and "b" the tail is a blank line, then Plot 1), a, Plot 2) and b on lines
    // of their own, with no line break at the end.
    QString text = Info::tr("Name:") + info.m_plotName + QLatin1Char('\n') + Info::tr("Plot Number:")
                   + info.m_plotNumber + QLatin1Char('\n') + Info::tr("Internal Plot / External Plot:") + kind
                   + QLatin1Char('\n');
    for (int i = 0; i < info.m_plotDescriptions.size(); ++i)
        text += QLatin1Char('\n') + Info::tr("Plot %1)").arg(i + 1) + QLatin1Char('\n') + info.m_plotDescriptions[i];
    return text;
}

// Settings shared by both kinds: a scatter of outside data drawn as a result plot.
void setUpMultiCurve(NodeMatrixSubSetPlot& node)
{
    node.setPlotCurveType(PlotScatter);
    node.setPlotExteriorInteriorType(0);
    node.setPlotRowColType(PlotEachRow);
    node.bIsAlgorithmPlot = true;
}

} // namespace

SuperNodeMatrixSubSetPlotExternalInfo::SuperNodeMatrixSubSetPlotExternalInfo(QObject* parent) : QObject(parent) {}

QString SuperNodeMatrixSubSetPlotExternalInfo::value() const
{
    return infoValue(*this, tr("External"));
}

SuperNodeMatrixSubSetPlotInternalInfo::SuperNodeMatrixSubSetPlotInternalInfo(QObject* parent) : QObject(parent) {}

QString SuperNodeMatrixSubSetPlotInternalInfo::value() const
{
    return infoValue(*this, tr("Internal"));
}

// ---------------------------------------------------------------- external

SuperNodeMatrixSubSetPlotExternal::SuperNodeMatrixSubSetPlotExternal(const QString& name, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    setUpMultiCurve(*this);
    // Replaces the type code left by the base constructor, and comes before initInnateProperty and
    // setIconToThis so that they run with this node's own type.
    m_nNodeType = NT_SuperNodeMatrixSubSetPlotExternal;
    initInnateProperty();
    setIconToThis();
}

SuperNodeMatrixSubSetPlotExternal::~SuperNodeMatrixSubSetPlotExternal()
{
    EmitSignal_aboutToBeDeleted();
}

void SuperNodeMatrixSubSetPlotExternal::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    // A source of another class, the internal kind included, passes on its base part only. The
    // info fields are copied singly because a QObject cannot be assigned.
    if (const auto* o = qobject_cast<const SuperNodeMatrixSubSetPlotExternal*>(&other)) {
        m_curves.cloneFrom(o->m_curves);
        m_superInfo.m_plotName = o->m_superInfo.m_plotName;
        m_superInfo.m_plotNumber = o->m_superInfo.m_plotNumber;
        m_superInfo.m_plotDescriptions = o->m_superInfo.m_plotDescriptions;
    }
}

void SuperNodeMatrixSubSetPlotExternal::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeMatrixSubSetPlot::Save2XML_Content(doc, element);
    // m_curves adds a child element of its own, named SuperNodeMatrixSubSetPlotInternal for this
    // external node too, and read looks for that same name.
    m_curves.save(doc, element);
}

void SuperNodeMatrixSubSetPlotExternal::ReadFromXML_Content(QDomElement& element)
{
    NodeMatrixSubSetPlot::ReadFromXML_Content(element);
    m_curves.read(element);
}

void SuperNodeMatrixSubSetPlotExternal::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeBase::Save3XML_Content(writer);
    m_curves.save3(writer);
}

void SuperNodeMatrixSubSetPlotExternal::Read3FromXML_Content(QXmlStreamReader&) {}
void SuperNodeMatrixSubSetPlotExternal::Read3FromXML_Attributes(QXmlStreamAttributes&) {}
void SuperNodeMatrixSubSetPlotExternal::Read3FromXML_Lables(QXmlStreamReader&) {}

void SuperNodeMatrixSubSetPlotExternal::resetDescription(bool)
{
    // The name is refreshed first because value() reads it, and the signal comes last so that
    // receivers find the new description. The bool argument has no effect.
    m_superInfo.m_plotName = GetName();
    SetDescription(m_superInfo.value());
    emit signal_descriptionChanged(this);
}

// ---------------------------------------------------------------- internal

SuperNodeMatrixSubSetPlotInternal::SuperNodeMatrixSubSetPlotInternal(const QString& name, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    setUpMultiCurve(*this);
    m_nNodeType = NT_SuperNodeMatrixSubSetPlotInternal;
    initInnateProperty();
    setIconToThis();
}

SuperNodeMatrixSubSetPlotInternal::~SuperNodeMatrixSubSetPlotInternal()
{
    EmitSignal_aboutToBeDeleted();
}

void SuperNodeMatrixSubSetPlotInternal::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    if (const auto* o = qobject_cast<const SuperNodeMatrixSubSetPlotInternal*>(&other)) {
        // m_curves drops its old matrices and styles and takes clones, so the two nodes share none
        // and either can be destroyed first.
        m_curves.cloneFrom(o->m_curves);
        m_superInfo.m_plotName = o->m_superInfo.m_plotName;
        m_superInfo.m_plotNumber = o->m_superInfo.m_plotNumber;
        m_superInfo.m_plotDescriptions = o->m_superInfo.m_plotDescriptions;
    }
}

void SuperNodeMatrixSubSetPlotInternal::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeMatrixSubSetPlot::Save2XML_Content(doc, element);
    m_curves.save(doc, element);
}

void SuperNodeMatrixSubSetPlotInternal::ReadFromXML_Content(QDomElement& element)
{
    NodeMatrixSubSetPlot::ReadFromXML_Content(element);
    // The curves are found by element name, so their place among the base class's children does
    // not matter; without that element m_curves stays as it was.
    m_curves.read(element);
}

void SuperNodeMatrixSubSetPlotInternal::Save3XML_Content(QXmlStreamWriter& writer)
{
    // Unlike the DOM form, this starts from NodeBase and not from NodeMatrixSubSetPlot, so the
    // direct base's own step is not run.
    NodeBase::Save3XML_Content(writer);
    m_curves.save3(writer);
}

void SuperNodeMatrixSubSetPlotInternal::Read3FromXML_Content(QXmlStreamReader&) {}
void SuperNodeMatrixSubSetPlotInternal::Read3FromXML_Attributes(QXmlStreamAttributes&) {}
void SuperNodeMatrixSubSetPlotInternal::Read3FromXML_Lables(QXmlStreamReader&) {}

void SuperNodeMatrixSubSetPlotInternal::resetDescription(bool)
{
    m_superInfo.m_plotName = GetName();
    SetDescription(m_superInfo.value());
    emit signal_descriptionChanged(this);
}

} // namespace Interfaces
} // namespace VLT
