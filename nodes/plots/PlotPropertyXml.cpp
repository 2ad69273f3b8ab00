/*
 * Saves plot records to XML and reads them back, as a DOM tree or through a stream writer. A list
 * of members per record class, the fields template, is run by three visitors: Writer and
 * StreamWriter put the members out, Reader assigns them. Two tables link tags to classes: saving
 * tries entries until a dynamic_cast matches, reading compares the tag, makes a record and fills
 * it. Drawn objects carry no tag and go straight to saveValue, streamValue and readValue. Bar
 * records also write and set the spacing shared by the whole program.
 */
#include "plots/PlotPropertyXml.h"

#include "io/XMLIO.h"
#include "plots/PlotProperty3D.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include <functional>
#include <vector>

namespace PlotPropertyXml {

using VLT::Interfaces::XMLIO;

namespace {

// Names of the stored format. The first two are attributes of an entry; the third is the element
// that carries the members. Reading looks for these exact names, so a change cuts off documents
// already written.
const QString kTag = QStringLiteral("DerivedClsType");
const QString kKey = QStringLiteral("Key");
const QString kValue = QStringLiteral("Value");

// Writes the members of a record as attributes and children of "Value".
struct Writer
{
    // Both are references, so the document and the element must outlive the Writer; saveValue
    // keeps them alive around the call to fields.
    QDomDocument& doc;
    QDomElement& v;

    void i(const char* n, int x) { v.setAttribute(QLatin1String(n), QString::number(x)); }
    // Written as 1 or 0 because Reader converts the text to a number; the word "true" would read
    // back as false.
    void b(const char* n, bool x) { v.setAttribute(QLatin1String(n), x ? QStringLiteral("1") : QStringLiteral("0")); }
    void s(const char* n, const QString& x) { v.setAttribute(QLatin1String(n), x); }
    // Seventeen digits read back to the same double.
    void d(const char* n, double x) { v.setAttribute(QLatin1String(n), QString::number(x, 'g', 17)); }
    void c(const char* n, const QColor& x) { XMLIO::Save2XML_QColor(doc, v, x, QLatin1String(n)); }
    void p(const char* n, const QPointF& x) { XMLIO::Save2XML_QPointF(doc, v, x, QLatin1String(n)); }
    void poly(const char* n, const QPolygonF& x) { XMLIO::Save2XML_QPolygonF(doc, v, x, QLatin1String(n)); }
    // Takes a non-const reference to match Reader's e, so one member list compiles for both
    // directions. The value is not changed here.
    template <typename E>
    void e(const char* n, E& x)
    {
        i(n, int(x));
    }
};

// Stream form: attributes at once, colours, points and polygons once the
// attributes are done (inside the element, or after it for the flat form).
struct StreamWriter
{
    QXmlStreamWriter& w;
    // Work put off until flush. A stream accepts attributes only straight after the start tag, and
    // several lists name colours before or between plain values, so writing a colour at once would
    // leave no place for the attributes after it.
    std::vector<std::function<void()>> children;

    void i(const char* n, int x) { w.writeAttribute(QLatin1String(n), QString::number(x)); }
    void b(const char* n, bool x) { w.writeAttribute(QLatin1String(n), x ? QStringLiteral("1") : QStringLiteral("0")); }
    void s(const char* n, const QString& x) { w.writeAttribute(QLatin1String(n), x); }
    // Uses the default format with six significant digits, unlike the DOM form: the double value
    // of 0.15f comes out as 0.15 here and as 0.15000000596046448 there.
    void d(const char* n, double x) { w.writeAttribute(QLatin1String(n), QString::number(x)); }
    void c(const char* n, const QColor& x)
    {
        // The colour is copied because the call runs later. The name is kept as a bare pointer,
        // which works because the lists pass string literals. Capturing this means the
        // StreamWriter must stay in place until flush has run.
        children.emplace_back([this, n, x] { XMLIO::Save3XML_QColor(w, x, QLatin1String(n)); });
    }
    void p(const char* n, const QPointF& x)
    {
        children.emplace_back([this, n, x] { XMLIO::Save3XML_QPointF(w, x, QLatin1String(n)); });
    }
    void poly(const char* n, const QPolygonF& x)
    {
        children.emplace_back([this, n, x] { XMLIO::Save3XML_QPolygonF(w, x, QLatin1String(n)); });
    }
    template <typename E>
    void e(const char* n, E& x)
    {
        i(n, int(x));
    }
    void flush()
    {
        // Runs the stored calls in list order at the stream's current position, so the caller
        // chooses where the children land by when it calls flush. Clearing the queue keeps a
        // second flush from writing them twice.
        for (auto& child : children)
            child();
        children.clear();
    }
};

// Reads them back: a missing attribute gives 0, false or empty, a missing
// colour or point child leaves the member as it was.
struct Reader
{
    // A reference, so the element must live as long as the Reader; readValue holds it in a local
    // for that reason.
    const QDomElement& v;

    // Text that is no integer also gives 0, so "1.5" reads as 0 and not as 1.
    void i(const char* n, int& x) { x = v.attribute(QLatin1String(n)).toInt(); }
    // Any non-zero integer counts as true; text that is not a number counts as false.
    void b(const char* n, bool& x) { x = v.attribute(QLatin1String(n)).toInt() != 0; }
    void s(const char* n, QString& x) { x = v.attribute(QLatin1String(n)); }
    void d(const char* n, double& x) { x = v.attribute(QLatin1String(n)).toDouble(); }
    void c(const char* n, QColor& x) { XMLIO::ReadXML_QColor(v, x, QLatin1String(n)); }
    void p(const char* n, QPointF& x) { XMLIO::ReadXML_QPointF(v, x, QLatin1String(n)); }
    void poly(const char* n, QPolygonF& x) { XMLIO::ReadXML_QPolygonF(v, x, QLatin1String(n)); }
    template <typename E>
    void e(const char* n, E& x)
    {
        // Goes through an int because i needs an int reference, which an enum member cannot bind
        // to. The enums read here have int as their underlying type, so the cast keeps whatever
        // number was stored. A missing attribute gives the enumerator with value 0.
        int t = 0;
        i(n, t);
        x = E(t);
    }
};

// ---- member lists, in writing order ----

template <typename IO> void fields(IO& io, PlotTittleProperty& r)
{
    // The quoted names are the stored format, spelling included: renaming a member in C++ is free,
    // but changing its string makes stored values read as 0, false or empty. The palette is not
    // listed, so a record that is read keeps the one its constructor gave it.
    io.s("PlotTitleName", r.PlotTitleName);
    io.s("FontFamily", r.FontFamily);
    io.i("FontPointSize", r.FontPointSize);
    io.i("FontStyle", r.FontStyle);
    io.b("m_fontIsBold", r.m_fontIsBold);
    io.b("m_fontIsUnderline", r.m_fontIsUnderline);
    io.b("m_fontIsStrikeOut", r.m_fontIsStrikeOut);
}

// The order of these lines sets the order of attributes in the stream form. Reader looks up by
// name and does not depend on it.
template <typename IO> void fields(IO& io, axisXProperty& r)
{
    io.s("axisXTittleName", r.axisXTittleName);
    io.s("axisXFontFamily", r.axisXFontFamily);
    io.i("axisXFontPointSize", r.axisXFontPointSize);
    io.i("axisXFontStyle", r.axisXFontStyle);
    io.s("axisXTittleFontFamily", r.axisXTittleFontFamily);
    io.i("axisXTittleFontPointSize", r.axisXTittleFontPointSize);
    io.i("axisXTittleFontStyle", r.axisXTittleFontStyle);
    io.b("bAxisXVisible", r.bAxisXVisible);
    io.i("axisXPosition", r.axisXPosition);
    io.b("m_axisXFontIsBold", r.m_axisXFontIsBold);
    io.b("m_axisXFontIsUnderline", r.m_axisXFontIsUnderline);
    io.b("m_axisXFontIsStrikeOut", r.m_axisXFontIsStrikeOut);
    io.b("m_axisXTittleFontIsBold", r.m_axisXTittleFontIsBold);
    io.b("m_axisXTittleFontIsUnderline", r.m_axisXTittleFontIsUnderline);
    io.b("m_axisXTittleFontIsStrikeOut", r.m_axisXTittleFontIsStrikeOut);
}

template <typename IO> void fields(IO& io, axisYProperty& r)
{
    io.s("axisYTittleName", r.axisYTittleName);
    io.s("axisYFontFamily", r.axisYFontFamily);
    io.i("axisYFontPointSize", r.axisYFontPointSize);
    io.i("axisYFontStyle", r.axisYFontStyle);
    io.s("axisYTittleFontFamily", r.axisYTittleFontFamily);
    io.i("axisYTittleFontPointSize", r.axisYTittleFontPointSize);
    io.i("axisYTittleFontStyle", r.axisYTittleFontStyle);
    io.b("bAxisYVisible", r.bAxisYVisible);
    io.i("axisYPosition", r.axisYPosition);
    io.b("m_axisYFontIsBold", r.m_axisYFontIsBold);
    io.b("m_axisYFontIsUnderline", r.m_axisYFontIsUnderline);
    io.b("m_axisYFontIsStrikeOut", r.m_axisYFontIsStrikeOut);
    io.b("m_axisYTittleFontIsBold", r.m_axisYTittleFontIsBold);
    io.b("m_axisYTittleFontIsUnderline", r.m_axisYTittleFontIsUnderline);
    io.b("m_axisYTittleFontIsStrikeOut", r.m_axisYTittleFontIsStrikeOut);
}

template <typename IO> void fields(IO& io, LegendProperty& r)
{
    // The two legend object pointers are left out because they are borrowed from a widget and mean
    // nothing in a document. A record that is read has them null, from the member initialisers.
    io.b("bLegendOutside", r.bLegendOutside);
    io.i("legendPos", r.legendPos);
    io.b("m_bLegendIsVisible", r.m_bLegendIsVisible);
    io.i("m_vAlign", r.m_vAlign);
    io.i("m_hAlign", r.m_hAlign);
}

template <typename IO> void fields(IO& io, CanvasProperty& r)
{
    // These colours come before the numbers in the list, yet the stream form writes them after the
    // last attribute, since StreamWriter queues them.
    io.c("borderColor", r.borderColor);
    io.c("bgColor", r.bgColor);
    io.c("gridLineColor", r.gridLineColor);
    io.i("gridLineStyle", r.gridLineStyle);
    io.i("gridLineWidth", r.gridLineWidth);
    io.b("bGridLineXEnable", r.bGridLineXEnable);
    io.b("bGridLineYEnable", r.bGridLineYEnable);
    io.c("m_gridMinLineColor", r.m_gridMinLineColor);
    io.i("m_gridMinLineStyle", r.m_gridMinLineStyle);
    io.i("m_gridMinLineWidth", r.m_gridMinLineWidth);
    io.b("m_bGridMinLineXEnable", r.m_bGridMinLineXEnable);
    io.b("m_bGridMinLineYEnable", r.m_bGridMinLineYEnable);
    io.b("m_bIsAntialiase", r.m_bIsAntialiase);
}

template <typename IO> void fields(IO& io, LineRootProperty& r)
{
    io.i("m_x", r.m_x);
    io.i("m_y", r.m_y);
    io.i("m_xValue", r.m_xValue);
    io.i("m_yValue", r.m_yValue);
    io.b("m_bIsOpposite", r.m_bIsOpposite);
    io.d("m_dX", r.m_dX);
    io.d("m_dY", r.m_dY);
    io.i("m_lineTitleComboBox", r.m_lineTitleComboBox);
    io.i("m_lineWidthSpinbox", r.m_lineWidthSpinbox);
}

template <typename IO> void fields(IO& io, DotRootProperty& r)
{
    io.b("m_bLabelVisible", r.m_bLabelVisible);
    io.i("m_selectedLabelsIndex", r.m_selectedLabelsIndex);
    io.i("m_dotTitleComboBox", r.m_dotTitleComboBox);
}

template <typename IO> void fields(IO& io, Scatter3DProperty& r)
{
    io.i("m_pointSz", r.m_pointSz);
    io.s("m_plotTittle", r.m_plotTittle);
}

template <typename IO> void fields(IO& io, Surface3DProperty& r) { io.s("m_plotTittle", r.m_plotTittle); }

// A document without m_brushColorAlpha gives 0 here, not the initialiser's 255, as with the other
// plain values: a new member should be able to take 0, false or empty from documents that lack it.
template <typename IO> void fields(IO& io, AreaProperty& r)
{
    io.i("m_lineWidth", r.m_lineWidth);
    io.c("m_lineColor", r.m_lineColor);
    io.c("m_lineBrushColor", r.m_lineBrushColor);
    io.i("m_symbolShapeStyle", r.m_symbolShapeStyle);
    io.i("m_symbolSize", r.m_symbolSize);
    io.c("m_symbolBrushColor", r.m_symbolBrushColor);
    io.c("m_symbolPenColor", r.m_symbolPenColor);
    io.b("m_bEnableSymbol", r.m_bEnableSymbol);
    io.b("m_bSymbolPenAndBrushColorSame", r.m_bSymbolPenAndBrushColorSame);
    io.b("m_bLineAndBrushColorSame", r.m_bLineAndBrushColorSame);
    io.i("m_brushColorAlpha", r.m_brushColorAlpha);
}

template <typename IO> void fields(IO& io, BarProperty& r)
{
    io.c("m_brushColor", r.m_brushColor);
    io.i("m_brushStyleIndex", r.m_brushStyleIndex);
    io.i("m_penWidth", r.m_penWidth);
    // The class-wide bar spacing travels with every bar record.
    int distance = BarProperty::m_distance;
    // The local copy is needed because the atomic cannot bind to the int reference Reader takes.
    // The writers leave it alone, so the same number is stored back. Reader replaces it, so the
    // last bar record read sets the spacing for the whole program: after records with 40 and 60 it
    // is 60, and one without the attribute sets it to 0.
    io.i("m_distance", distance);
    BarProperty::m_distance = distance;
}

template <typename IO> void fields(IO& io, DotProperty& r)
{
    io.i("m_symbolShapeStyle", r.m_symbolShapeStyle);
    io.i("m_symbolSize", r.m_symbolSize);
    io.c("m_symbolBrushColor", r.m_symbolBrushColor);
    io.c("m_symbolPenColor", r.m_symbolPenColor);
    io.b("m_bSymbolPenAndBrushColorSame", r.m_bSymbolPenAndBrushColorSame);
}

// Shared by the line and stick records, which have no common base beyond PropertyBase but the same
// member names. A member added here must exist in both classes.
template <typename IO, typename T> void lineFields(IO& io, T& r)
{
    io.i("m_lineWidth", r.m_lineWidth);
    io.c("m_lineColor", r.m_lineColor);
    io.i("m_symbolShapeStyle", r.m_symbolShapeStyle);
    io.i("m_symbolSize", r.m_symbolSize);
    io.c("m_symbolBrushColor", r.m_symbolBrushColor);
    io.c("m_symbolPenColor", r.m_symbolPenColor);
    io.b("m_bEnableSymbol", r.m_bEnableSymbol);
    io.b("m_bSymbolPenAndBrushColorSame", r.m_bSymbolPenAndBrushColorSame);
}

template <typename IO> void fields(IO& io, LineProperty& r) { lineFields(io, r); }
template <typename IO> void fields(IO& io, StickProperty& r) { lineFields(io, r); }

template <typename IO> void fields(IO& io, InternalScatterColProperty& r)
{
    io.i("m_symbolShapeStyle", r.m_symbolShapeStyle);
    io.i("m_symbolSize", r.m_symbolSize);
    io.c("m_symbolBrushColor", r.m_symbolBrushColor);
    io.c("m_symbolPenColor", r.m_symbolPenColor);
    io.b("m_bSymbolPenAndBrushColorSame", r.m_bSymbolPenAndBrushColorSame);
    io.i("m_symbolColCombobox", r.m_symbolColCombobox);
    io.b("m_showDifferenceShapeCheckBox", r.m_showDifferenceShapeCheckBox);
}

template <typename IO> void fields(IO& io, DotRootProperty2& r)
{
    io.b("m_bLabelVisible", r.m_bLabelVisible);
    io.i("m_selectedLabelsScoreComboBox", r.m_selectedLabelsScoreComboBox);
    io.i("m_selectedLabelsLoadingComboBox", r.m_selectedLabelsLoadingComboBox);
}

template <typename IO> void fields(IO& io, DotRootPropertyPrediction& r)
{
    io.b("m_bLabelVisible", r.m_bLabelVisible);
    io.i("m_selectedLabelsComboBox1", r.m_selectedLabelsComboBox1);
    io.i("m_selectedLabelsComboBox2", r.m_selectedLabelsComboBox2);
}

template <typename IO> void fields(IO& io, BarRootProperty& r)
{
    // This is the root record's own member. It has the same attribute name as the shared spacing
    // in BarProperty but sits in a different entry, and reading it leaves that spacing alone.
    io.i("m_distance", r.m_distance);
    io.i("m_barTitleComboBox", r.m_barTitleComboBox);
}

template <typename IO> void fields(IO& io, StickRootProperty& r) { io.i("m_stickTitleComboBox", r.m_stickTitleComboBox); }

template <typename IO> void fields(IO& io, AreaRootProperty& r)
{
    io.i("m_brushColorAlpha", r.m_brushColorAlpha);
    io.i("m_areaTitleComboBox", r.m_areaTitleComboBox);
}

// 3-D records
template <typename IO> void fields(IO& io, PlotTittleProperty_3D& r)
{
    io.s("m_plotTittleName", r.m_plotTittleName);
    io.s("m_fontFamily", r.m_fontFamily);
    io.i("m_fontPointSize", r.m_fontPointSize);
    io.i("m_fontStyle", r.m_fontStyle);
    io.b("m_fontIsBold", r.m_fontIsBold);
    io.b("m_fontIsUnderline", r.m_fontIsUnderline);
    io.b("m_fontIsStrikeOut", r.m_fontIsStrikeOut);
    io.b("m_bLabelStyle", r.m_bLabelStyle);
    io.c("m_backgroundColor", r.m_backgroundColor);
}

// Builds the member list of one axis record from its letter. With L as X, "m_axis" #L "FontStyle"
// joins to "m_axisXFontStyle", and m_axis##L##FontStyle becomes the member m_axisXFontStyle, so
// the stored name and the member cannot drift apart. The blank between the quoted parts matters,
// since the compiler joins adjacent literals.
#define VLT_AXIS3D_FIELDS(L)                                                                                      \
    template <typename IO> void fields(IO& io, axis##L##Property_3D& r)                                           \
    {                                                                                                             \
        io.s("m_axis" #L "TittleName", r.m_axis##L##TittleName);                                                  \
        io.s("m_axis" #L "FontFamily", r.m_axis##L##FontFamily);                                                  \
        io.i("m_axis" #L "FontPointSize", r.m_axis##L##FontPointSize);                                            \
        io.i("m_axis" #L "FontStyle", r.m_axis##L##FontStyle);                                                    \
        io.b("m_axis" #L "FontIsBold", r.m_axis##L##FontIsBold);                                                  \
        io.b("m_axis" #L "FontIsUnderline", r.m_axis##L##FontIsUnderline);                                        \
        io.b("m_axis" #L "FontIsStrikeOut", r.m_axis##L##FontIsStrikeOut);                                        \
        io.s("m_axis" #L "TittleFontFamily", r.m_axis##L##TittleFontFamily);                                      \
        io.i("m_axis" #L "TittleFontPointSize", r.m_axis##L##TittleFontPointSize);                                \
        io.i("m_axis" #L "TittleFontStyle", r.m_axis##L##TittleFontStyle);                                        \
        io.b("m_axis" #L "TittleFontIsBold", r.m_axis##L##TittleFontIsBold);                                      \
        io.b("m_axis" #L "TittleFontIsUnderline", r.m_axis##L##TittleFontIsUnderline);                            \
        io.b("m_axis" #L "TittleFontIsStrikeOut", r.m_axis##L##TittleFontIsStrikeOut);                            \
        io.b("m_bAxis" #L "Visible", r.m_bAxis##L##Visible);                                                      \
    }
// Three overloads of fields, told apart by record type. The macro is dropped straight after, so
// another axis must be added before the #undef.
VLT_AXIS3D_FIELDS(X)
VLT_AXIS3D_FIELDS(Y)
VLT_AXIS3D_FIELDS(Z)
#undef VLT_AXIS3D_FIELDS

template <typename IO> void fields(IO& io, ScatterLegendProperty_3D& r)
{
    io.b("m_bLegendIsVisible", r.m_bLegendIsVisible);
    // Uses e and not i, because an enum does not bind to the int reference that Reader::i takes.
    io.e("m_legendPos", r.m_legendPos);
}

template <typename IO> void fields(IO& io, ScatterRootProperty_3D& r)
{
    io.b("m_bSmoothDots", r.m_bSmoothDots);
    io.c("m_gridLineColor", r.m_gridLineColor);
    io.b("m_gridLineVisble", r.m_gridLineVisble);
    io.b("m_bLabelStyle", r.m_bLabelStyle);
    io.b("m_bShowBackground", r.m_bShowBackground);
    io.c("m_backgroundColor", r.m_backgroundColor);
    io.i("m_shadowQuality", r.m_shadowQuality);
}

template <typename IO> void fields(IO& io, ScatterProperty_3D& r)
{
    io.d("m_pointSz", r.m_pointSz);
    io.i("m_pointShape", r.m_pointShape);
    io.c("m_itemColor", r.m_itemColor);
}

// Drawn objects
template <typename IO> void fields(IO& io, LineObjectProperty& r)
{
    // Both points are children, so if they are absent they stay at the record's initial (0, 0).
    io.p("m_beginPt", r.m_beginPt);
    io.p("m_endPt", r.m_endPt);
    io.i("m_lineWidth", r.m_lineWidth);
    io.c("m_lineColor", r.m_lineColor);
    // A missing style reads as 0, Line, although a new record starts as Rectangle.
    io.e("m_style", r.m_style);
}

template <typename IO> void fields(IO& io, TextObjectProperty& r)
{
    io.s("m_textObjFontFamily", r.m_textObjFontFamily);
    io.i("m_textObjFontPointSize", r.m_textObjFontPointSize);
    io.i("m_textObjFontStyle", r.m_textObjFontStyle);
    io.p("m_textObjPos", r.m_textObjPos);
    io.p("m_textObjPos2", r.m_textObjPos2);
    io.s("m_textObjValue", r.m_textObjValue);
}

template <typename IO> void fields(IO& io, MarkOneByOneProperty& r) { io.poly("m_points", r.m_points); }

// ---- one table of tags per node kind, tested in this order ----

struct Entry
{
    // Stored in the document and compared on reading, so it must be unique within its table.
    const char* tag;
    // Returns false, with the element untouched, when the record is not of this entry's class, so
    // the caller can go on to the next entry.
    bool (*save)(QDomDocument&, QDomElement&, const QString&, const PropertyBase&);
    // Receives the whole entry element; the "Value" child is looked up further down, in readValue.
    std::unique_ptr<PropertyBase> (*make)(const QDomElement& value);
    // The stream counterpart of save. It must write nothing before the class matches, because
    // output to a stream cannot be taken back. The last argument picks the flat form.
    bool (*save3)(QXmlStreamWriter&, const QString&, const QString&, const PropertyBase&, bool);
};

// Nested: the entry holds "Value", which holds the members. Flat: the entry,
// "Value" and the colour elements follow each other as siblings.
template <typename T>
void streamValue(QXmlStreamWriter& w, const QString& entryName, const QString& tag, const QString& key, T& record,
                 bool flat)
{
    // In the flat form the entry is closed at once and its siblings follow, so the caller needs an
    // open parent element around them. In the nested form it stays open until the last line. Both
    // paths close exactly the two elements they open.
    w.writeStartElement(entryName);
    if (!tag.isEmpty())
        w.writeAttribute(kTag, tag);
    w.writeAttribute(kKey, key);
    if (flat)
        w.writeEndElement();
    w.writeStartElement(kValue);
    // In the flat form the key is repeated on "Value" for the title entry alone; the other tags
    // have it just on the entry.
    if (flat && tag == QLatin1String("PlotTitleType"))
        w.writeAttribute(kKey, key);
    // Local to this call, which outlasts the queued calls that point back to it. fields writes the
    // attributes while the "Value" start tag is still open; nothing else may be written to the
    // stream in between.
    StreamWriter sw{w, {}};
    fields(sw, record);
    // Before the end tag, so the colours become children of "Value". The flat form flushes after
    // the end tag instead, which makes them its siblings.
    if (!flat)
        sw.flush();
    w.writeEndElement();
    if (flat)
        sw.flush();
    else
        w.writeEndElement();
}

template <typename T>
void saveValue(QDomDocument& doc, QDomElement& entry, const QString& tag, const QString& key, T& record)
{
    // The drawn objects pass an empty tag and get no type attribute; their reader functions
    // already know the class.
    if (!tag.isEmpty())
        entry.setAttribute(kTag, tag);
    entry.setAttribute(kKey, key);
    QDomElement value = doc.createElement(kValue);
    // The element can be attached before it is filled, because a QDomElement is a handle to a
    // shared node: what Writer adds through it shows up in the document.
    entry.appendChild(value);
    Writer w{doc, value};
    fields(w, record);
}

// Fills an existing record from the entry's first "Value" child. Without that child the plain
// members become 0, false or empty and do not keep their initial values.
template <typename T>
void readValue(const QDomElement& entry, T& record)
{
    // A missing "Value" reads as an element without attributes.
    const QDomElement value = entry.firstChildElement(kValue);
    Reader r{value};
    fields(r, record);
}

// Bridges the table's common signature to one class. The tag is a template argument so that every
// pair of class and tag yields its own plain function, whose address fits in an Entry.
template <typename T, const char* Tag>
bool saveAs(QDomDocument& doc, QDomElement& entry, const QString& key, const PropertyBase& record)
{
    // The pointer form of the cast gives null on a mismatch, where a reference cast would throw.
    const auto* r = dynamic_cast<const T*>(&record);
    if (!r)
        return false;
    // The cast is there because the member lists take a non-const reference for Reader's sake. The
    // writers read the record and assign nothing to it.
    saveValue(doc, entry, QLatin1String(Tag), key, const_cast<T&>(*r));
    return true;
}

template <typename T, const char* Tag>
bool streamAs(QXmlStreamWriter& w, const QString& entryName, const QString& key, const PropertyBase& record, bool flat)
{
    // Tested before the first write, so an entry that does not match leaves no output behind.
    const auto* r = dynamic_cast<const T*>(&record);
    if (!r)
        return false;
    streamValue(w, entryName, QLatin1String(Tag), key, const_cast<T&>(*r), flat);
    return true;
}

// Per-curve records are read like later curves: no palette restart.
template <typename T> std::unique_ptr<T> newRecord() { return std::make_unique<T>(); }
// Chosen through the return type: T is deduced as LineProperty. Passing false keeps the class
// counter running, so a record read from a document does not restart the colours for curves made
// after it.
template <> std::unique_ptr<LineProperty> newRecord() { return std::make_unique<LineProperty>(false); }
template <> std::unique_ptr<StickProperty> newRecord() { return std::make_unique<StickProperty>(false); }
template <> std::unique_ptr<AreaProperty> newRecord() { return std::make_unique<AreaProperty>(false); }
template <> std::unique_ptr<DotProperty> newRecord() { return std::make_unique<DotProperty>(false); }
template <> std::unique_ptr<BarProperty> newRecord() { return std::make_unique<BarProperty>(false); }
template <> std::unique_ptr<InternalScatterColProperty> newRecord()
{
    return std::make_unique<InternalScatterColProperty>(false);
}

// Creates the record and then overwrites its members. Colours whose child is missing keep what the
// constructor picked. The result converts to a base pointer, and the virtual destructor of
// PropertyBase lets it be deleted through that.
template <typename T>
std::unique_ptr<PropertyBase> makeFrom(const QDomElement& entry)
{
    auto record = newRecord<T>();
    readValue(entry, *record);
    return record;
}

#define VLT_TAG(name, text) constexpr char name[] = text;
// Named arrays are used because a string literal cannot be a template argument, while the address
// of a constant with linkage can. The texts are part of the stored format: an entry whose tag is
// in no table reads as null.
VLT_TAG(tPlotTitle, "PlotTitleType")
VLT_TAG(tAxisX, "AxisXType")
VLT_TAG(tAxisY, "AxisYType")
VLT_TAG(tAxisZ, "AxisZType")
VLT_TAG(tLegend, "LegendType")
VLT_TAG(tCanvas, "CanvasType")
VLT_TAG(tLineRoot, "LineRootType")
VLT_TAG(tDotRoot, "DotRootType")
VLT_TAG(tScatter3D, "Scatter3DType")
VLT_TAG(tSurface3D, "Surface3DType")
VLT_TAG(tArea, "AreaPropertyType")
VLT_TAG(tBar, "BarPropertyType")
VLT_TAG(tDot, "DotPropertyType")
VLT_TAG(tLine, "LinePropertyType")
VLT_TAG(tStick, "StickPropertyType")
VLT_TAG(tInternalScatter, "InternalScatterColPropertyType")
VLT_TAG(tDotRoot2, "DotRootProperty2Type")
VLT_TAG(tDotRootPrediction, "DotRootPropertyPrediction")
VLT_TAG(tBarRoot, "BarRootPropertyType")
VLT_TAG(tStickRoot, "StickRootPropertyType")
VLT_TAG(tAreaRoot, "AreaRootPropertyType")
VLT_TAG(tScatterLegend, "ScatterLegendType")
VLT_TAG(tScatterRoot, "ScatterRootPropertyType")
VLT_TAG(tScatter, "ScatterPropertyType")
#undef VLT_TAG

#define VLT_ENTRY(T, tag) Entry{tag, &saveAs<T, tag>, &makeFrom<T>, &streamAs<T, tag>}

const Entry kEntries2D[] = {
    VLT_ENTRY(PlotTittleProperty, tPlotTitle),
    VLT_ENTRY(axisXProperty, tAxisX),
    VLT_ENTRY(axisYProperty, tAxisY),
    VLT_ENTRY(LegendProperty, tLegend),
    VLT_ENTRY(CanvasProperty, tCanvas),
    VLT_ENTRY(LineRootProperty, tLineRoot),
    VLT_ENTRY(DotRootProperty, tDotRoot),
    VLT_ENTRY(Scatter3DProperty, tScatter3D),
    VLT_ENTRY(Surface3DProperty, tSurface3D),
    VLT_ENTRY(AreaProperty, tArea),
    VLT_ENTRY(BarProperty, tBar),
    VLT_ENTRY(DotProperty, tDot),
    VLT_ENTRY(LineProperty, tLine),
    VLT_ENTRY(StickProperty, tStick),
    VLT_ENTRY(InternalScatterColProperty, tInternalScatter),
    VLT_ENTRY(DotRootProperty2, tDotRoot2),
    VLT_ENTRY(DotRootPropertyPrediction, tDotRootPrediction),
    VLT_ENTRY(BarRootProperty, tBarRoot),
    VLT_ENTRY(StickRootProperty, tStickRoot),
    VLT_ENTRY(AreaRootProperty, tAreaRoot),
};

// Shares the title, X axis and Y axis tags with the 2-D table but maps them to other classes.
// "AxisXType" gives an axisXProperty there and an axisXProperty_3D here, so an entry must be read
// with the table it was saved with.
const Entry kEntries3D[] = {
    VLT_ENTRY(PlotTittleProperty_3D, tPlotTitle),
    VLT_ENTRY(axisXProperty_3D, tAxisX),
    VLT_ENTRY(axisYProperty_3D, tAxisY),
    VLT_ENTRY(axisZProperty_3D, tAxisZ),
    VLT_ENTRY(ScatterLegendProperty_3D, tScatterLegend),
    VLT_ENTRY(ScatterRootProperty_3D, tScatterRoot),
    VLT_ENTRY(ScatterProperty_3D, tScatter),
};
#undef VLT_ENTRY

// The array is taken by reference so that N is deduced and one template serves both tables. If no
// entry matches, the element is left without tag, key or "Value".
template <size_t N>
void saveWith(const Entry (&table)[N], QDomDocument& doc, QDomElement& entry, const QString& key,
              const PropertyBase& record)
{
    // The listed classes derive directly from PropertyBase and not from one another, so at most
    // one entry matches. A class derived from a listed one would have to stand before its base, or
    // it would be saved as the base.
    for (const Entry& e : table) {
        if (e.save(doc, entry, key, record))
            return;
    }
}

template <size_t N>
void streamWith(const Entry (&table)[N], QXmlStreamWriter& w, const QString& entryName, const QString& key,
                const PropertyBase& record, bool flat)
{
    // Stops at the first match, since going on could write a second element for the same record.
    for (const Entry& e : table) {
        if (e.save3(w, entryName, key, record, flat))
            return;
    }
    // A record of no listed class is an empty element.
    w.writeEmptyElement(entryName);
}

template <size_t N>
std::unique_ptr<PropertyBase> readWith(const Entry (&table)[N], const QDomElement& entry, QString& key)
{
    // A missing attribute gives an empty string, which equals none of the tags, so such an entry
    // ends in the null return.
    const QString tag = entry.attribute(kTag);
    for (const Entry& e : table) {
        if (tag == QLatin1String(e.tag)) {
            // Set only on a match; for an unknown tag the caller's key keeps its old value.
            key = entry.attribute(kKey);
            return e.make(entry);
        }
    }
    return nullptr;
}

} // namespace

// Collects the children named prefix plus index, with indexes from 0 to count - 1, sorted by index
// whatever their order in the document. With prefix "Item" and count 3, Item2 and Item0 are found
// and returned as 0, 2; Item3, Item02 and a bare Item are skipped. Gaps are left as gaps, and a
// count of 0 or less gives an empty map.
QMap<qint64, QDomElement> indexedChildren(const QDomElement& parent, const QString& prefix, qint64 count)
{
    QMap<qint64, QDomElement> found;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString name = e.tagName();
        if (!name.startsWith(prefix))
            continue;
        const QString digits = name.mid(prefix.size());
        bool ok = false;
        const qint64 index = digits.toLongLong(&ok);
        // Exactly the decimal form of the index: no sign, no leading zeros.
        if (!ok || index < 0 || index >= count || digits != QString::number(index) || found.contains(index))
            continue;
        found.insert(index, e);
    }
    return found;
}

// Fills an element the caller has created and named. A record whose class is not in the 2-D table,
// such as a SuperProperty, leaves it unchanged, with no sign to the caller.
void save(QDomDocument& doc, QDomElement& entry, const QString& key, const PropertyBase& record)
{
    saveWith(kEntries2D, doc, entry, key, record);
}

// Gives a new record owned by the caller, or null for an unknown tag, so the result must be tested
// before use.
std::unique_ptr<PropertyBase> read(const QDomElement& entry, QString& key)
{
    return readWith(kEntries2D, entry, key);
}

// For records of the 3-D classes alone; a 2-D record matches nothing in this table and leaves the
// entry as it was.
void save3D(QDomDocument& doc, QDomElement& entry, const QString& key, const PropertyBase& record)
{
    saveWith(kEntries3D, doc, entry, key, record);
}

std::unique_ptr<PropertyBase> read3D(const QDomElement& entry, QString& key)
{
    return readWith(kEntries3D, entry, key);
}

// No table is needed since the class is known. The entry gets its key and "Value" but no type
// attribute, so it cannot be read through read, which looks for a tag.
void saveLineObject(QDomDocument& doc, QDomElement& entry, const QString& key, const LineObjectProperty& record)
{
    saveValue(doc, entry, QString(), key, const_cast<LineObjectProperty&>(record));
}

// Does not return null, unlike read: the entry is not checked, and one without "Value" still gives
// a record, with width 0 and style Line. The caller must pick the right entries itself.
std::unique_ptr<LineObjectProperty> readLineObject(const QDomElement& entry, QString& key)
{
    key = entry.attribute(kKey);
    auto record = std::make_unique<LineObjectProperty>();
    readValue(entry, *record);
    return record;
}

void saveTextObject(QDomDocument& doc, QDomElement& entry, const QString& key, const TextObjectProperty& record)
{
    saveValue(doc, entry, QString(), key, const_cast<TextObjectProperty&>(record));
}

// As for lines, this gives a record in every case. Without "Value" the texts are empty, the font
// size is 0 and both positions stay at (0, 0).
std::unique_ptr<TextObjectProperty> readTextObject(const QDomElement& entry, QString& key)
{
    key = entry.attribute(kKey);
    auto record = std::make_unique<TextObjectProperty>();
    readValue(entry, *record);
    return record;
}

void saveMark(QDomDocument& doc, QDomElement& entry, const QString& key, const MarkOneByOneProperty& record)
{
    saveValue(doc, entry, QString(), key, const_cast<MarkOneByOneProperty&>(record));
}

// The points are read into a fresh record, so they do not mix with a list the caller already has.
std::unique_ptr<MarkOneByOneProperty> readMark(const QDomElement& entry, QString& key)
{
    key = entry.attribute(kKey);
    auto record = std::make_unique<MarkOneByOneProperty>();
    readValue(entry, *record);
    return record;
}

// ---------------------------------------------------------------- stream form

void save3(QXmlStreamWriter& w, const QString& entryName, const QString& key, const PropertyBase& record)
{
    // Nested form: the members stay inside the entry, the same shape as the DOM form written by
    // save.
    streamWith(kEntries2D, w, entryName, key, record, false);
}

void save3D3(QXmlStreamWriter& w, const QString& entryName, const QString& key, const PropertyBase& record)
{
    // Flat form: the entry is closed before its "Value", so a caller may not write other elements
    // between these parts or read them as parent and child.
    streamWith(kEntries3D, w, entryName, key, record, true);
}

void save3LineObject(QXmlStreamWriter& w, const QString& entryName, const QString& key,
                     const LineObjectProperty& record)
{
    // An empty tag leaves out the type attribute, and the nested form keeps the two points and the
    // colour inside "Value", as in the DOM form.
    streamValue(w, entryName, QString(), key, const_cast<LineObjectProperty&>(record), false);
}

void save3TextObject(QXmlStreamWriter& w, const QString& entryName, const QString& key,
                     const TextObjectProperty& record)
{
    streamValue(w, entryName, QString(), key, const_cast<TextObjectProperty&>(record), false);
}

// The points are the single member and are queued, so "Value" has no attributes and gets its
// content from the flush before its end tag.
void save3Mark(QXmlStreamWriter& w, const QString& entryName, const QString& key, const MarkOneByOneProperty& record)
{
    streamValue(w, entryName, QString(), key, const_cast<MarkOneByOneProperty&>(record), false);
}

} // namespace PlotPropertyXml
