/*
 * Copies the settings that make a node a plot, and carries them to and from one PlotInterface
 * element. The DOM form is written and read back, while the stream form is only written. Attribute
 * names are repeated in both writers and in the reader, so a new saved setting has to be added to
 * all three, and to copyPlotInterface as well. Kinds are stored as plain integers, which ties
 * saved files to the numeric values of the enums.
 */
#include "plots/PlotInterface.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

QString plotAxisNumberFromOne()
{
    return QStringLiteral("theNumberFromOne");
}

// Values go straight into the members, so setters overridden in a derived class do not run. The
// three window hints, such as bIsNeedMarking, are left as they are in the target.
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

namespace {
const QString kElement = QStringLiteral("PlotInterface");
// The flags must be digits, because the reader converts them with toInt: the word "true" would
// come back as 0 and so as false.
QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
} // namespace

void PlotInterface::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    QDomElement e = doc.createElement(kElement);
    e.setAttribute(QStringLiteral("bIsAlgorithmPlot"), flag(bIsAlgorithmPlot));
    e.setAttribute(QStringLiteral("plotRowColType"), QString::number(m_plotRowColType));
    e.setAttribute(QStringLiteral("plotCurveType"), QString::number(m_plotCurveType));
    e.setAttribute(QStringLiteral("axisXGUID"), m_axisXGUID);
    e.setAttribute(QStringLiteral("axisYGUID"), m_axisYGUID);
    e.setAttribute(QStringLiteral("interiorScatterSymbolColGUID"), m_interiorScatterSymbolColGUID);
    e.setAttribute(QStringLiteral("plotExteriorInteriorType"), QString::number(m_plotExteriorInteriorType));
    e.setAttribute(QStringLiteral("bAxisXIsNum"), flag(m_axisXIsNum));
    e.setAttribute(QStringLiteral("bAxisYIsNum"), flag(m_axisYIsNum));
    // Each call appends a new element. If the same parent were saved twice it would hold two, and
    // the reader would take the first.
    element.appendChild(e);
}

void PlotInterface::ReadFromXML_Content(QDomElement& element)
{
    const QDomElement e = element.firstChildElement(kElement);
    // Without the element the members keep their values, so a new node stays at interior type 1
    // with numeric axes. An element that merely lacks those attributes sets them to 0 and false
    // instead.
    if (e.isNull())
        return;
    // Missing attributes read as 0, false or empty.
    auto number = [&](const char* key) { return e.attribute(QLatin1String(key)).toInt(); };
    bIsAlgorithmPlot = number("bIsAlgorithmPlot") != 0;
    m_plotRowColType = number("plotRowColType");
    m_plotCurveType = number("plotCurveType");
    m_axisXGUID = e.attribute(QStringLiteral("axisXGUID"));
    m_axisYGUID = e.attribute(QStringLiteral("axisYGUID"));
    m_interiorScatterSymbolColGUID = e.attribute(QStringLiteral("interiorScatterSymbolColGUID"));
    m_plotExteriorInteriorType = number("plotExteriorInteriorType");
    m_axisXIsNum = number("bAxisXIsNum") != 0;
    m_axisYIsNum = number("bAxisYIsNum") != 0;
}

// Opens and closes its own child element, leaving the writer inside the parent. Attributes of the
// parent must therefore be written before this call.
void PlotInterface::Save3XML_Labels(QXmlStreamWriter& writer)
{
    writer.writeStartElement(kElement);
    writer.writeAttribute(QStringLiteral("bIsAlgorithmPlot"), flag(bIsAlgorithmPlot));
    writer.writeAttribute(QStringLiteral("plotRowColType"), QString::number(m_plotRowColType));
    writer.writeAttribute(QStringLiteral("plotCurveType"), QString::number(m_plotCurveType));
    writer.writeAttribute(QStringLiteral("axisXGUID"), m_axisXGUID);
    writer.writeAttribute(QStringLiteral("axisYGUID"), m_axisYGUID);
    writer.writeAttribute(QStringLiteral("interiorScatterSymbolColGUID"), m_interiorScatterSymbolColGUID);
    writer.writeAttribute(QStringLiteral("plotExteriorInteriorType"), QString::number(m_plotExteriorInteriorType));
    writer.writeAttribute(QStringLiteral("bAxisXIsNum"), flag(m_axisXIsNum));
    writer.writeAttribute(QStringLiteral("bAxisYIsNum"), flag(m_axisYIsNum));
    writer.writeEndElement();
}

void PlotInterface::Read3FromXML_Content(QXmlStreamReader&) {}
void PlotInterface::Read3FromXML_Attributes(QXmlStreamAttributes&) {}
void PlotInterface::Read3FromXML_Lables(QXmlStreamReader&) {}

// Tests the members and not the virtual getters, so overridden getters have no effect here, unlike
// in copyPlotInterface. A new object gives false, being a line plot by rows; with its interior
// type already 1, setting PlotScatter and PlotEachCol makes it true. PlotScatter3D does not count.
bool PlotInterface::isInteriorScatterEachCol() const
{
    return m_plotCurveType == PlotScatter && m_plotExteriorInteriorType == 1 && m_plotRowColType == PlotEachCol;
}

} // namespace Interfaces
} // namespace VLT
