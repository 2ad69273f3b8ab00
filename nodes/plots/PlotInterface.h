#pragma once
// What makes a node a plot: the kind of curves, how the data become curves,
// where the axes take their values from.

#include "core/VeltraneQTNodes_global.h"

#include <QString>

class QDomDocument;
class QDomElement;
class QXmlStreamAttributes;
class QXmlStreamReader;
class QXmlStreamWriter;

namespace VLT {
namespace Interfaces {

enum PlotRowColType : int { PlotEachRow = 0, PlotEachCol = 1 };

enum PlotCurveType : int {
    PlotLine = 0,
    PlotScatter = 1,
    PlotNone = 2,
    PlotArea = 3,
    PlotStick = 4,
    PlotBar = 5,
    PlotScatter3D = 6,
    PlotSurface3D = 7,
    PlotImage = 8,
    PlotDotLine = 9
};

// The axis text that stands for item numbers counted from one.
VELTRANEQTNODES_EXPORT QString plotAxisNumberFromOne();

class VELTRANEQTNODES_EXPORT PlotInterface
{
public:
    virtual int plotRowColType() const { return m_plotRowColType; }
    virtual int plotCurveType() const { return m_plotCurveType; }
    virtual void setPlotRowColType(int type) { m_plotRowColType = type; }
    virtual void setPlotCurveType(int type) { m_plotCurveType = type; }
    virtual void copyPlotInterface(const PlotInterface& other);
    virtual int plotExteriorInteriorType() const { return m_plotExteriorInteriorType; }
    virtual void setPlotExteriorInteriorType(int type) { m_plotExteriorInteriorType = type; }
    virtual void setAxisXGUID(QString guid) { m_axisXGUID = guid; }
    virtual QString axisXGUID() const { return m_axisXGUID; }
    virtual void setAxisYGUID(QString guid) { m_axisYGUID = guid; }
    virtual QString axisYGUID() const { return m_axisYGUID; }
    virtual void setInteriorScatterSymbolColGUID(QString guid) { m_interiorScatterSymbolColGUID = guid; }
    virtual QString interiorScatterSymbolColGUID() const { return m_interiorScatterSymbolColGUID; }
    virtual void setAxisXIsNum(bool on) { m_axisXIsNum = on; }
    virtual bool axisXIsNum() const { return m_axisXIsNum; }
    virtual void setAxisYIsNum(bool on) { m_axisYIsNum = on; }
    virtual bool axisYIsNum() const { return m_axisYIsNum; }
    // The "PlotInterface" element of a plot node.
    virtual void Save2XML_Content(QDomDocument& doc, QDomElement& element);
    virtual void ReadFromXML_Content(QDomElement& element);
    // Stream form of the same element; the stream form is never read.
    virtual void Save3XML_Labels(QXmlStreamWriter& writer);
    virtual void Read3FromXML_Content(QXmlStreamReader& reader);
    virtual void Read3FromXML_Attributes(QXmlStreamAttributes& attributes);
    virtual void Read3FromXML_Lables(QXmlStreamReader& reader);
    // A scatter of internal data with one series per column.
    virtual bool isInteriorScatterEachCol() const;

    bool bIsAlgorithmPlot = false;
    // Window hints, not saved: keep the ribbon page enabled when shown, build
    // the marking group, the node is a prediction plot.
    bool bIsKeepRibbonPageEnabled = false;
    bool bIsNeedMarking = true;
    bool bIsPredictionPlot = false;

protected:
    PlotInterface() = default;
    PlotInterface(const PlotInterface&) = default;
    PlotInterface& operator=(const PlotInterface&) = default;
    ~PlotInterface() = default;

    int m_plotRowColType = PlotEachRow;
    int m_plotCurveType = PlotLine;
    QString m_axisXGUID;
    QString m_axisYGUID;
    QString m_interiorScatterSymbolColGUID;
    int m_plotExteriorInteriorType = 1;
    bool m_axisXIsNum = true;
    bool m_axisYIsNum = true;
};

} // namespace Interfaces
} // namespace VLT
