/*
 * Gives the appearance records of plots their starting values and makes copies of them. A
 * per-curve record draws an index from the static counter of its class and turns it into a colour
 * and, except for bars, a symbol shape, so that successive curves differ; constructing one with
 * reset set starts that sequence again. cloneFrom copies values between two existing records of
 * one class, while clonePlotProperty finds the class at run time and returns a new record.
 * SuperProperty bundles one record for each of five curve kinds and copies them pairwise.
 */
#include "plots/PlotProperty.h"

#include "plots/PlotProperty3D.h"
#include "plots/PlotPropertyCopy_p.h"


// Fourteen entries whose positions matter, since curves ask for colours by index. Blue stands at
// positions 0, 9 and 13, so a colour does not identify its position.
PropertyBase::PropertyBase()
    : m_defaultColors{QColor(Qt::blue),     QColor(Qt::red),     QColor(Qt::green),       QColor(Qt::darkGreen),
                      QColor(Qt::black),    QColor(Qt::darkMagenta), QColor(Qt::darkGray), QColor(Qt::cyan),
                      QColor(Qt::magenta),  QColor(Qt::blue),    QColor(Qt::darkRed),     QColor(Qt::darkCyan),
                      QColor(Qt::darkBlue), QColor(Qt::blue)}
{
}

PropertyBase::~PropertyBase() = default;

// Returns an index from 0 to 99 and leaves the counter one past it. With the counter at 99 the
// call returns 99 and stores 100; the next call finds 100, returns 0 and stores 1. With reset the
// result is 0 whatever the counter holds.
int PropertyBase::nextCurveIndex(std::atomic<int>& counter, bool reset)
{
    // Result plots are built on a worker thread while the GUI may make plots too.
    int current = counter.load();
    for (;;) {
        const int index = (reset || current >= 100) ? 0 : current;
        // When the exchange fails, because another thread got in first or spuriously, it loads the
        // counter's present value into current and the loop works out the index afresh. A separate
        // load and store could hand the same index to two curves.
        if (counter.compare_exchange_weak(current, index + 1))
            return index;
    }
}

void PlotTittleProperty::cloneFrom(const PlotTittleProperty& other) { PlotPropertyCopy::keepingPalette(*this, other); }
void axisXProperty::cloneFrom(const axisXProperty& other) { PlotPropertyCopy::keepingPalette(*this, other); }
void axisYProperty::cloneFrom(const axisYProperty& other) { PlotPropertyCopy::keepingPalette(*this, other); }

LegendProperty::LegendProperty(const LegendProperty& other) : PropertyBase(other)
{
    copyValues(other);
}

LegendProperty& LegendProperty::operator=(const LegendProperty& other)
{
    PropertyBase::operator=(other);
    copyValues(other);
    return *this;
}

// Copies the legend values alone, whereas the copy constructor and the assignment also copy the
// PropertyBase part.
void LegendProperty::cloneFrom(const LegendProperty& other) { copyValues(other); }

// Shared by all three ways of copying a legend, which are written by hand: a new member has to be
// listed here or it will be silently left out of them.
void LegendProperty::copyValues(const LegendProperty& other)
{
    bLegendOutside = other.bLegendOutside;
    m_bLegendIsVisible = other.m_bLegendIsVisible;
    legendPos = other.legendPos;
    m_vAlign = other.m_vAlign;
    m_hAlign = other.m_hAlign;
}

void CanvasProperty::cloneFrom(const CanvasProperty& other) { PlotPropertyCopy::keepingPalette(*this, other); }
void LineRootProperty::cloneFrom(const LineRootProperty& other) { PlotPropertyCopy::keepingPalette(*this, other); }
void DotRootProperty::cloneFrom(const DotRootProperty& other) { PlotPropertyCopy::keepingPalette(*this, other); }
void DotRootProperty2::cloneFrom(const DotRootProperty2& other) { PlotPropertyCopy::keepingPalette(*this, other); }
void DotRootPropertyPrediction::cloneFrom(const DotRootPropertyPrediction& other) { PlotPropertyCopy::keepingPalette(*this, other); }
void AreaRootProperty::cloneFrom(const AreaRootProperty& other) { PlotPropertyCopy::keepingPalette(*this, other); }
void StickRootProperty::cloneFrom(const StickRootProperty& other) { PlotPropertyCopy::keepingPalette(*this, other); }
void BarRootProperty::cloneFrom(const BarRootProperty& other) { PlotPropertyCopy::keepingPalette(*this, other); }
void Scatter3DProperty::cloneFrom(const Scatter3DProperty& other) { PlotPropertyCopy::keepingPalette(*this, other); }
void Surface3DProperty::cloneFrom(const Surface3DProperty& other) { PlotPropertyCopy::keepingPalette(*this, other); }

// ---------------------------------------------------------------- per-curve records

std::atomic<int> LineProperty::m_count{0};
// Every per-curve class counts for itself, so making lines does not shift the colours of sticks or
// bars.
std::atomic<int> StickProperty::m_count{0};
std::atomic<int> AreaProperty::m_count{0};
std::atomic<int> DotProperty::m_count{0};
std::atomic<int> InternalScatterColProperty::m_count{0};
std::atomic<int> BarProperty::m_count{0};
// Static, so one value serves all bars; the constructor and the reset flag leave it alone.
std::atomic<int> BarProperty::m_distance{50};

LineProperty::LineProperty(bool reset)
{
    const int c = nextCurveIndex(m_count, reset);
    m_lineColor = m_symbolBrushColor = m_symbolPenColor = paletteColor(c);
    // Keeps the shape within 0 to 14 while the index runs to 99: index 17 gives shape 2, and index
    // 99 gives shape 9.
    m_symbolShapeStyle = c % 15;
}

void LineProperty::cloneFrom(const LineProperty& other) { PlotPropertyCopy::keepingPalette(*this, other); }

StickProperty::StickProperty(bool reset)
{
    const int c = nextCurveIndex(m_count, reset);
    m_lineColor = m_symbolBrushColor = m_symbolPenColor = paletteColor(c);
    m_symbolShapeStyle = c % 15;
}

void StickProperty::cloneFrom(const StickProperty& other) { PlotPropertyCopy::keepingPalette(*this, other); }

AreaProperty::AreaProperty(bool reset)
{
    const int c = nextCurveIndex(m_count, reset);
    // The area's fill takes the same colour as its line and symbols.
    m_lineColor = m_lineBrushColor = m_symbolBrushColor = m_symbolPenColor = paletteColor(c);
    m_symbolShapeStyle = c % 15;
}

void AreaProperty::cloneFrom(const AreaProperty& other) { PlotPropertyCopy::keepingPalette(*this, other); }

DotProperty::DotProperty(bool reset)
{
    const int c = nextCurveIndex(m_count, reset);
    m_symbolBrushColor = m_symbolPenColor = paletteColor(c);
    m_symbolShapeStyle = c % 15;
}

void DotProperty::cloneFrom(const DotProperty& other) { PlotPropertyCopy::keepingPalette(*this, other); }

InternalScatterColProperty::InternalScatterColProperty(bool reset)
{
    // Uses its own counter, apart from that of DotProperty, so columns of an internal scatter and
    // ordinary dot curves are numbered independently.
    const int c = nextCurveIndex(m_count, reset);
    m_symbolBrushColor = m_symbolPenColor = paletteColor(c);
    m_symbolShapeStyle = c % 15;
}

void InternalScatterColProperty::cloneFrom(const InternalScatterColProperty& other)
{
    PlotPropertyCopy::keepingPalette(*this, other);
}

BarProperty::BarProperty(bool reset)
{
    // A bar has no symbol shape to set, so the index serves for the colour alone.
    m_brushColor = paletteColor(nextCurveIndex(m_count, reset));
}

void BarProperty::cloneFrom(const BarProperty& other) { PlotPropertyCopy::keepingPalette(*this, other); }

// ---------------------------------------------------------------- SuperProperty

SuperProperty::SuperProperty(bool reset)
    : m_line(std::make_unique<LineProperty>(reset)),
      m_area(std::make_unique<AreaProperty>(reset)),
      m_dot(std::make_unique<DotProperty>(reset)),
      m_stick(std::make_unique<StickProperty>(reset)),
      m_bar(std::make_unique<BarProperty>(reset))
{
}

SuperProperty::~SuperProperty() = default;

// The record stays owned by this object: the pointer must not be deleted and is valid only as long
// as the object lives. An unknown kind gives null, so callers must check. Although the method is
// const, the record it returns can be changed.
PropertyBase* SuperProperty::getProperty(int kind) const
{
    switch (kind) {
    case Line: return m_line.get();
    case Dot: return m_dot.get();
    case Stick: return m_stick.get();
    case Area: return m_area.get();
    case Bar: return m_bar.get();
    default: return nullptr;
    }
}

void SuperProperty::cloneFrom(const SuperProperty& other)
{
    // Values are copied into the records already held, not by replacing them, so pointers obtained
    // earlier from getProperty stay valid. The constructor creates all five, so none is null here.
    m_line->cloneFrom(*other.m_line);
    m_area->cloneFrom(*other.m_area);
    m_dot->cloneFrom(*other.m_dot);
    m_stick->cloneFrom(*other.m_stick);
    m_bar->cloneFrom(*other.m_bar);
    m_style = other.m_style;
}

// ---------------------------------------------------------------- drawn objects

LineObjectProperty::LineObjectProperty(Style style, QPointF begin, QPointF end, int width, QColor color)
    : m_beginPt(begin), m_endPt(end), m_lineWidth(width), m_lineColor(color), m_style(style)
{
}

TextObjectProperty::TextObjectProperty(QString fontFamily, int pointSize, int fontStyle, QPointF pos,
                                       QPointF pos2, QString text)
    : m_textObjFontFamily(std::move(fontFamily)),
      m_textObjFontPointSize(pointSize),
      m_textObjFontStyle(fontStyle),
      m_textObjPos(pos),
      m_textObjPos2(pos2),
      m_textObjValue(std::move(text))
{
}

// ---------------------------------------------------------------- copying by class

namespace {

// Makes a T from args and fills it from record, or returns false and leaves out untouched when
// record is not a T. The cast also accepts classes derived from T, and such a record would be
// copied as a plain T.
template <typename T, typename... Args>
bool cloneAs(const PropertyBase& record, std::unique_ptr<PropertyBase>& out, Args... args)
{
    const auto* source = dynamic_cast<const T*>(&record);
    if (!source)
        return false;
    // For per-curve classes this constructor draws an index even though cloneFrom follows, so
    // cloning moves the palette on. With the line counter at 4, cloning a line leaves it at 5, and
    // the next new line gets index 5.
    auto copy = std::make_unique<T>(args...);
    copy->cloneFrom(*source);
    out = std::move(copy);
    return true;
}

} // namespace

// Tries the classes in turn, and the || chain stops at the first match, so a class derived from
// another listed one must come before its base. The caller owns the result, which is null when no
// class matches; a new record class therefore needs an entry here to be cloned.
std::unique_ptr<PropertyBase> clonePlotProperty(const PropertyBase& r)
{
    std::unique_ptr<PropertyBase> out;
    // Per-curve records are made like any later curve, without a palette restart.
    cloneAs<AreaProperty>(r, out, false) || cloneAs<AreaRootProperty>(r, out)
        || cloneAs<axisXProperty>(r, out) || cloneAs<axisYProperty>(r, out)
        || cloneAs<BarProperty>(r, out, false) || cloneAs<BarRootProperty>(r, out)
        || cloneAs<CanvasProperty>(r, out) || cloneAs<DotProperty>(r, out, false)
        || cloneAs<DotRootProperty>(r, out) || cloneAs<DotRootProperty2>(r, out)
        || cloneAs<DotRootPropertyPrediction>(r, out) || cloneAs<InternalScatterColProperty>(r, out, false)
        || cloneAs<LegendProperty>(r, out) || cloneAs<LineProperty>(r, out, false)
        || cloneAs<LineRootProperty>(r, out) || cloneAs<PlotTittleProperty>(r, out)
        || cloneAs<Scatter3DProperty>(r, out) || cloneAs<StickProperty>(r, out, false)
        || cloneAs<StickRootProperty>(r, out) || cloneAs<Surface3DProperty>(r, out)
        || cloneAs<PlotTittleProperty_3D>(r, out) || cloneAs<axisXProperty_3D>(r, out)
        || cloneAs<axisYProperty_3D>(r, out) || cloneAs<axisZProperty_3D>(r, out)
        || cloneAs<ScatterLegendProperty_3D>(r, out) || cloneAs<ScatterRootProperty_3D>(r, out)
        || cloneAs<ScatterProperty_3D>(r, out);
    return out;
}
