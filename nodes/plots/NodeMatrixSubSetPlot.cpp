#include "plots/NodeMatrixSubSetPlot.h"

#include <QDomDocument>
#include <QDomElement>

namespace VLT {
namespace Interfaces {

NodeMatrixSubSetPlotInfo::NodeMatrixSubSetPlotInfo(QObject* parent) : QObject(parent) {}

QString NodeMatrixSubSetPlotInfo::value() const
{
    return tr("Plot Type:") + plotType + QLatin1Char('\n') + tr("Row/Column Priority:") + rowColType
           + QLatin1Char('\n');
}

void NodeMatrixSubSetPlotInfo::CloneFrom(const NodeMatrixSubSetPlotInfo& other)
{
    plotType = other.plotType;
    rowColType = other.rowColType;
    exteriorInteriorType = other.exteriorInteriorType;
}

NodeMatrixSubSetPlot::NodeMatrixSubSetPlot(const QString& name, NodeBase* parent)
    : NodeMatrixSubSet(name, parent)
{
    m_nNodeType = NT_NodeMatrixSubSetPlot;
    connect(this, &NodeMatrixSubSet::signal_deletedGUIDs, this, &NodeMatrixSubSetPlot::slot_deletedGUIDs);
    connect(this, &NodeMatrixSubSet::singal_deletedFixColGUIDs, this,
            &NodeMatrixSubSetPlot::slot_deletedFixColGUIDs);
    connect(this, &NodeMatrixSubSet::singal_deletedFixRowGUIDs, this,
            &NodeMatrixSubSetPlot::slot_deletedFixRowGUIDs);
    setProperty("IsOrthNode", false);
    setProperty("IsNeedGraphicalAction", true);
    setProperty("IsNeedSynchronous", true);
}

NodeMatrixSubSetPlot::~NodeMatrixSubSetPlot()
{
    EmitSignal_aboutToBeDeleted();
}

void NodeMatrixSubSetPlot::CloneFrom(const NodeBase& other)
{
    NodeMatrixSubSet::CloneFrom(other);
    if (const auto* plot = dynamic_cast<const PlotInterface*>(&other))
        copyPlotInterface(*plot);
    if (const auto* source = qobject_cast<const NodeMatrixSubSetPlot*>(&other))
        m_plotInfo.CloneFrom(source->m_plotInfo);
}

void NodeMatrixSubSetPlot::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeMatrixSubSet::Save2XML_Content(doc, element);
    PlotInterface::Save2XML_Content(doc, element);
}

void NodeMatrixSubSetPlot::ReadFromXML_Content(QDomElement& element)
{
    PlotInterface::ReadFromXML_Content(element);
    NodeMatrixSubSet::ReadFromXML_Content(element);
    // The matrix is not linked yet: keep the description as saved.
    SetDescription(element.firstChildElement(QStringLiteral("Description")).text());
}

void NodeMatrixSubSetPlot::resetDescription(bool full)
{
    switch (plotCurveType()) {
    case PlotLine: m_plotInfo.plotType = tr("Line"); break;
    case PlotScatter: m_plotInfo.plotType = tr("Scatter"); break;
    case PlotArea: m_plotInfo.plotType = tr("Area"); break;
    case PlotStick: m_plotInfo.plotType = tr("Stick"); break;
    case PlotBar: m_plotInfo.plotType = tr("Bar"); break;
    case PlotScatter3D: m_plotInfo.plotType = tr("Scatter (3D)"); break;
    case PlotSurface3D: m_plotInfo.plotType = tr("Surface (3D)"); break;
    default: m_plotInfo.plotType = tr("Unknown"); break;
    }
    m_plotInfo.exteriorInteriorType =
        plotExteriorInteriorType() == 0 ? tr("External Plot") : tr("Internal Plot");
    m_plotInfo.rowColType = plotRowColType() == PlotEachRow ? tr("Plot each Row") : tr("Plot each Col");
    info.kind = tr("Plot");
    QString text = m_plotInfo.value() + QLatin1Char('\n');

    const NodeType type = GetNodeType();
    const bool plotOfSelection =
        type == NT_NodeMatrixSubSetPlot || type == NT_NodeMatrixRowSetPlot || type == NT_NodeMatrixColSetPlot;
    if (plotOfSelection && !rowGUIDs.isEmpty() && !colGUIDs.isEmpty() && fillInfoCounts()) {
        if (full) {
            info.rowRange = getRowRang();
            info.colRange = getColRang();
        }
        text = m_plotInfo.value() + QLatin1Char('\n') + info.value();
    }
    SetDescription(text);
    emit signal_descriptionChanged(this);
}

void NodeMatrixSubSetPlot::slot_deletedGUIDs(QStringList guids, bool isRow)
{
    Q_UNUSED(guids)
    Q_UNUSED(isRow)
    resetDescription(true);
}

void NodeMatrixSubSetPlot::slot_deletedFixRowGUIDs(QStringList guids)
{
    if (!axisXGUID().isEmpty() && guids.contains(axisXGUID()))
        setAxisXGUID(plotAxisNumberFromOne());
    resetDescription(true);
}

void NodeMatrixSubSetPlot::slot_deletedFixColGUIDs(QStringList guids)
{
    if (!interiorScatterSymbolColGUID().isEmpty() && guids.contains(interiorScatterSymbolColGUID()))
        setInteriorScatterSymbolColGUID(QString());
    else if (!axisXGUID().isEmpty() && guids.contains(axisXGUID()))
        setAxisXGUID(plotAxisNumberFromOne());
    resetDescription(true);
}

} // namespace Interfaces
} // namespace VLT
