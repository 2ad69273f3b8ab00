#include "plots/PlotInterface.h"

namespace VLT {
namespace Interfaces {

QString plotAxisNumberFromOne()
{
    return QStringLiteral("theNumberFromOne");
}

void PlotInterface::copyPlotInterface(const PlotInterface& other)
{
    // Through the other's getters, so that its overrides count.
    m_plotCurveType = other.plotCurveType();
    m_plotRowColType = other.plotRowColType();
    bIsAlgorithmPlot = other.bIsAlgorithmPlot;
    m_axisXGUID = other.axisXGUID();
    m_axisYGUID = other.axisYGUID();
    m_interiorScatterSymbolColGUID = other.interiorScatterSymbolColGUID();
    m_plotExteriorInteriorType = other.plotExteriorInteriorType();
    m_axisXIsNum = other.axisXIsNum();
    m_axisYIsNum = other.axisYIsNum();
}

bool PlotInterface::isInteriorScatterEachCol() const
{
    return m_plotCurveType == PlotScatter && m_plotExteriorInteriorType == 1 && m_plotRowColType == PlotEachCol;
}

} // namespace Interfaces
} // namespace VLT
