/*
 * Loads the workbook package at a path into worksheets of cells and answers lookups on them.
 * Document::load checks the zip directory, follows the package's relationships to the workbook
 * part, then reads shared strings, theme and styles before the worksheets, because cells name
 * their strings and styles by index. Each worksheet part goes first through SheetScan, which works
 * on raw bytes, and from the start again through streamSheet when the scan meets something it does
 * not handle. Both give their cells to the same put callback, which appends to a Worksheet.
 * finishReading must follow the last append, since cellAt and place search the cells by bisection.
 * A failed load leaves its message in m_error and the document without sheets.
 */
#include "xlsx/XlsxDocument.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace QXlsx {

namespace {

// Looks texts up under the fixed context "QXlsx::Document", so that the free functions here, which
// have no class to supply a context, can have their messages translated too.
QString tr(const char* text)
{
    return QCoreApplication::translate("QXlsx::Document", text);
}

// Reads a little-endian number from its highest byte down: the bytes 34 12 (hex) give 0x1234. At
// most four bytes fit the result. Nothing is checked here, so callers must first make sure that at
// + bytes lies inside b.
quint32 le(const QByteArray& b, int at, int bytes)
{
    quint32 v = 0;
    for (int k = bytes - 1; k >= 0; --k)
        v = (v << 8) | quint8(b.at(at + k));
    return v;
}

// Whether the package's central directory holds together: the end record
// places it inside the file, and each entry's name, extra field and comment
// lie inside it. The unzip code walks entries as their lengths say, and a
// damaged length sends it reading far past the directory, slowly. Packages
// in the 64-bit form are left to the unzip code.
bool centralDirectoryHoldsTogether(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    // The end record has 22 fixed bytes and a comment of at most 0xFFFF bytes, so it must begin in
    // the last 65557 bytes. A file of 1000000 bytes is read from 934443 on; a shorter one than the
    // tail is read whole.
    const qint64 tailStart = qMax<qint64>(0, size - (22 + 0xFFFF));
    if (!file.seek(tailStart))
        return false;
    const QByteArray tail = file.read(size - tailStart);
    // Searching from the back takes the signature nearest the end of the file. The length test
    // makes sure that all 22 fixed bytes are there before le reads fields from them.
    const int end = tail.lastIndexOf(QByteArrayLiteral("PK\x05\x06"));
    if (end < 0 || end + 22 > tail.size())
        return false;
    // The end record holds the number of entries at offset 10, the size of the directory at 12 and
    // its start in the file at 16.
    const quint32 entries = le(tail, end + 10, 2);
    const quint32 dirSize = le(tail, end + 12, 4);
    const quint32 dirStart = le(tail, end + 16, 4);
    // A field with all bits set means that the real number stands in the 64-bit end record, which
    // is not parsed here. Answering true lets such a package through instead of refusing it.
    if (entries == 0xFFFF || dirSize == 0xFFFFFFFF || dirStart == 0xFFFFFFFF)
        return true;
    // tailStart + end is the file offset of the end record, and the directory has to stop at or
    // before it. With the record at 5000, a directory of 1200 bytes starting at 4000 would reach
    // 5200 and is refused. The sum is made in 64 bits because two 32-bit values could wrap.
    if (qint64(dirStart) + dirSize > tailStart + end || !file.seek(dirStart))
        return false;
    const QByteArray dir = file.read(dirSize);
    if (dir.size() != int(dirSize))
        return false;
    int at = 0;
    for (quint32 k = 0; k < entries; ++k) {
        // An entry has 46 fixed bytes that start with this signature. The room for them is tested
        // first, because le reads without checking.
        if (at + 46 > dir.size() || le(dir, at, 4) != 0x02014b50)
            return false;
        // The three lengths at 28, 30 and 32 belong to name, extra field and comment. Each has 16
        // bits, so one step adds at most 46 + 3 * 65535 = 196651, and the test after every step
        // keeps the position from growing out of an int.
        at += 46 + int(le(dir, at + 28, 2)) + int(le(dir, at + 30, 2)) + int(le(dir, at + 32, 2));
        if (at > dir.size())
            return false;
    }
    return true;
}

// Built-in number formats that show dates or times.
bool isBuiltInDateFormat(int id)
{
    // A cell style can use these ids without a numFmt element that spells out the format, so the
    // id itself has to decide.
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
}

// Reduces the code to the characters that act as placeholders and looks for a date or time letter
// among them. "yyyy-mm-dd" is a date; 0.00" days" is reduced to "0.00 " without its literal and is
// none, and "[Red]0.00" likewise. "General" holds none of the five letters.
bool isDateFormatCode(const QString& code)
{
    // Quoted literals, escaped characters and bracketed colours or
    // conditions do not make a format a date.
    QString bare;
    bool quoted = false;
    int bracket = 0;
    for (int i = 0; i < code.size(); ++i) {
        const QChar ch = code.at(i);
        if (quoted) {
            if (ch == QLatin1Char('"'))
                quoted = false;
            continue;
        }
        if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char('\\') || ch == QLatin1Char('_') || ch == QLatin1Char('*')) {
            // The character after a backslash, underscore or star is a literal, a width or a fill
            // character, so it is stepped over: "0\d" leaves just "0". At the end of the code the
            // extra step merely ends the loop.
            ++i;
        } else if (ch == QLatin1Char('[')) {
            ++bracket;
        } else if (ch == QLatin1Char(']')) {
            // The lower bound keeps a stray closing bracket from taking the depth below zero,
            // after which no later character would count as outside brackets.
            bracket = qMax(0, bracket - 1);
        } else if (bracket == 0) {
            bare += ch.toLower();
        }
    }
    for (const QChar ch : bare)
        if (ch == QLatin1Char('d') || ch == QLatin1Char('m') || ch == QLatin1Char('y')
            || ch == QLatin1Char('h') || ch == QLatin1Char('s'))
            return true;
    return false;
}

// Compares local names, without the prefix, which is how "id" finds r:id on a sheet element. A
// missing attribute gives an empty string, which callers treat like an attribute with no text.
QString attribute(const QXmlStreamReader& xml, const QString& name)
{
    for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == name)
            return a.value().toString();
    return QString();
}

// Folder part of a package path, with its trailing slash ("xl/").
QString folderOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // A part at the package root has no slash and gives an empty string, so that callers can put
    // the result in front of another name without a special case.
    return slash < 0 ? QString() : path.left(slash + 1);
}

// Turns a relationship target into the name of a zip entry, which has no leading slash. From the
// folder "xl/", "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml" and "../docs/a.xml" gives
// "docs/a.xml"; "/xl/styles.xml" is taken from the root and gives "xl/styles.xml". A ".." that
// would climb above the root is dropped.
QString resolveTarget(const QString& baseFolder, const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    const QStringList parts = (baseFolder + target).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList out;
    for (const QString& p : parts) {
        if (p == QLatin1String("..")) {
            if (!out.isEmpty())
                out.removeLast();
        } else if (p != QLatin1String(".")) {
            out << p;
        }
    }
    return out.join(QLatin1Char('/'));
}

struct Relationship
{
    QString type;
    QString target;
};

// Collects the relationships under their ids with targets already resolved against baseFolder. A
// repeated id keeps the last entry. On malformed XML error is set and the entries read so far are
// still returned, so a caller that cares must look at error; otherwise error is left untouched.
QHash<QString, Relationship> parseRelationships(const QByteArray& bytes, const QString& baseFolder,
                                                QString* error)
{
    QHash<QString, Relationship> rels;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
            Relationship r;
            r.type = attribute(xml, QStringLiteral("Type"));
            r.target = resolveTarget(baseFolder, attribute(xml, QStringLiteral("Target")));
            rels.insert(attribute(xml, QStringLiteral("Id")), r);
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return rels;
}

// Types are long URIs, and just their last segment is compared, because the part before it differs
// between the variants of the format. An empty result means that there is no such part. Among
// several matches the hash order decides which is found.
QString findTarget(const QHash<QString, Relationship>& rels, const QString& typeSuffix)
{
    for (const Relationship& r : rels)
        if (r.type.endsWith(typeSuffix))
            return r.target;
    return QString();
}

// The workbook's colours as its styles name them: by value, by palette index
// or by theme slot, lightened or darkened by a tint.
struct Colours
{
    // The default palette of indexed colours; a workbook may replace it.
    QVector<QRgb> palette = {
        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x000000, 0xFFFFFF,
        0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000, 0x000080, 0x808000,
        0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080,
        0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
        0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99, 0x3366FF, 0x33CCCC,
        0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966, 0x003300, 0x333300,
        0x993300, 0x993366, 0x333399, 0x333333};
    // Theme slots in the order styles number them: light 1, dark 1, light 2,
    // dark 2, the six accents, the two hyperlink colours.
    QVector<QColor> theme = QVector<QColor>(12);

    // Accepts RRGGBB or AARRGGBB and masks the alpha byte off, so "FF3366CC" and "3366CC" give the
    // same opaque colour. Any other length and text that is not hexadecimal, the empty string
    // included, give an invalid colour.
    static QColor fromHex(const QString& text)
    {
        bool ok = false;
        const uint value = text.toUInt(&ok, 16);
        if (!ok || (text.size() != 6 && text.size() != 8))
            return QColor();
        return QColor(QRgb(value & 0xFFFFFF));
    }

    // The colour element the reader stands on; invalid for "auto" and the
    // system colours, which the view's own palette gives.
    QColor read(const QXmlStreamReader& xml) const
    {
        QColor colour;
        if (attribute(xml, QStringLiteral("auto")) == QLatin1String("1"))
            return colour;
        const QString rgb = attribute(xml, QStringLiteral("rgb"));
        const QString indexed = attribute(xml, QStringLiteral("indexed"));
        const QString slot = attribute(xml, QStringLiteral("theme"));
        bool ok = false;
        // The first of value, palette index and theme slot that is present decides, even if it
        // cannot be used. An index outside its list leaves the colour invalid.
        if (!rgb.isEmpty()) {
            colour = fromHex(rgb);
        } else if (!indexed.isEmpty()) {
            const int i = indexed.toInt(&ok);
            if (ok && i >= 0 && i < palette.size())
                colour = QColor(palette.at(i));
        } else if (!slot.isEmpty()) {
            const int i = slot.toInt(&ok);
            if (ok && i >= 0 && i < theme.size())
                colour = theme.at(i);
        }
        // Without a tint attribute the conversion fails and ok turns false, so the colour stays as
        // it was read.
        const double tint = attribute(xml, QStringLiteral("tint")).toDouble(&ok);
        if (colour.isValid() && ok && tint != 0.0) {
            // The tint moves the lightness towards black (negative) or white.
            const qreal l = colour.lightnessF();
            // With a lightness of 0.4, a tint of -0.5 gives 0.4 * 0.5 = 0.2, and a tint of 0.5
            // gives 0.4 * 0.5 + 0.5 = 0.7. A tint of -1 ends at black and one of 1 at white.
            const qreal tinted = tint < 0 ? l * (1.0 + tint) : l * (1.0 - tint) + tint;
            // Greys report a hue of -1, which fromHslF does not accept. Their saturation is 0, so
            // any hue does, and 0 is passed. toRgb returns the result to the colour model that
            // untinted colours have.
            colour = QColor::fromHslF(colour.hslHueF() < 0 ? 0 : colour.hslHueF(), colour.hslSaturationF(),
                                      qBound<qreal>(0.0, tinted, 1.0))
                         .toRgb();
        }
        return colour;
    }
};

// The theme's colour scheme into the slots of colours.
void readTheme(const QByteArray& bytes, Colours& colours)
{
    // The scheme lists dark 1, light 1, dark 2, light 2; styles number the
    // pairs the other way round.
    const QStringList names = {"lt1", "dk1", "lt2", "dk2", "accent1", "accent2", "accent3", "accent4",
                               "accent5", "accent6", "hlink", "folHlink"};
    QXmlStreamReader xml(bytes);
    // Remembers which scheme slot the reader has entered until the colour inside it arrives. It is
    // reset after each colour, so that colours in other places of the theme, such as its
    // gradients, do not overwrite a slot.
    int slot = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const int named = names.indexOf(xml.name().toString());
        if (named >= 0) {
            slot = named;
        } else if (slot >= 0 && xml.name() == QLatin1String("srgbClr")) {
            colours.theme[slot] = Colours::fromHex(attribute(xml, QStringLiteral("val")));
            slot = -1;
        } else if (slot >= 0 && xml.name() == QLatin1String("sysClr")) {
            // A system colour names itself in val, and lastClr holds the value it last had as
            // hexadecimal digits, which is what can be used here.
            colours.theme[slot] = Colours::fromHex(attribute(xml, QStringLiteral("lastClr")));
            slot = -1;
        }
    }
}

// For switches such as bold, the element alone means on: <b/> and <b val="1"/> are bold, <b
// val="0"/> is not.
bool isOn(const QXmlStreamReader& xml)
{
    const QString v = attribute(xml, QStringLiteral("val"));
    return v.isEmpty() || v == QLatin1String("1") || v == QLatin1String("true");
}

// QFont has no colour of its own, so the font's colour travels beside it until both go into a
// Format. An invalid colour means that the font names none.
struct FontEntry
{
    QFont font;
    QColor colour;
};

// One <font> of the font list, the reader standing on its start.
FontEntry readFont(QXmlStreamReader& xml, const Colours& colours)
{
    FontEntry entry;
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == QLatin1String("b")) {
            entry.font.setBold(isOn(xml));
        } else if (name == QLatin1String("i")) {
            entry.font.setItalic(isOn(xml));
        } else if (name == QLatin1String("u")) {
            // The value here is a kind of line, such as "single" or "double", so isOn would take
            // those for off. Everything but "none", including a missing value, underlines.
            entry.font.setUnderline(attribute(xml, QStringLiteral("val")) != QLatin1String("none"));
        } else if (name == QLatin1String("strike")) {
            entry.font.setStrikeOut(isOn(xml));
        } else if (name == QLatin1String("sz")) {
            bool ok = false;
            const double size = attribute(xml, QStringLiteral("val")).toDouble(&ok);
            // QFont takes no size of zero or less, and an unreasonably large one is ignored as
            // well; the font then keeps its default size.
            if (ok && size > 0 && size < 1000)
                entry.font.setPointSizeF(size);
        } else if (name == QLatin1String("name")) {
            entry.font.setFamily(attribute(xml, QStringLiteral("val")));
        } else if (name == QLatin1String("color")) {
            entry.colour = colours.read(xml);
        }
        // Every child has to be consumed to its end tag. Otherwise readNextStartElement would stop
        // at that end tag and the remaining children of the font would be missed.
        xml.skipCurrentElement();
    }
    return entry;
}

// One <fill> of the fill list: the colour it shows, invalid without one.
QColor readFill(QXmlStreamReader& xml, const Colours& colours)
{
    QColor foreground;
    QColor background;
    QString pattern;
    bool patterned = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("patternFill")) {
            patterned = true;
            pattern = attribute(xml, QStringLiteral("patternType"));
            // This inner loop runs until the end tag of patternFill, so the outer loop can go on
            // without skipping the element.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("fgColor"))
                    foreground = colours.read(xml);
                else if (xml.name() == QLatin1String("bgColor"))
                    background = colours.read(xml);
                xml.skipCurrentElement();
            }
        } else {
            // Gradient fills show no single colour.
            xml.skipCurrentElement();
        }
    }
    // A pattern fill without a patternType counts as no fill, just like "none", whatever colours
    // it lists.
    if (!patterned || pattern.isEmpty() || pattern == QLatin1String("none"))
        return QColor();
    // A solid fill shows its foreground colour; other patterns draw on the background.
    return pattern == QLatin1String("solid") ? foreground : background;
}

// The position of the text in names is cast to the enum, "center" to value 2 for example. The list
// and the enum must therefore keep the same order. Unknown or missing text gives the general
// alignment.
Format::HorizontalAlignment horizontalOf(const QString& text)
{
    static const QStringList names = {"general", "left", "center", "right",
                                      "fill", "justify", "centerContinuous", "distributed"};
    const int i = names.indexOf(text);
    return i < 0 ? Format::AlignHGeneral : Format::HorizontalAlignment(i);
}

// Works by position like horizontalOf, so names must follow the order of the enum. Unknown or
// missing text means bottom here.
Format::VerticalAlignment verticalOf(const QString& text)
{
    static const QStringList names = {"top", "center", "bottom", "justify", "distributed"};
    const int i = names.indexOf(text);
    return i < 0 ? Format::AlignBottom : Format::VerticalAlignment(i);
}

// A palette of the workbook's own; empty when it keeps the default one.
QVector<QRgb> ownPalette(const QByteArray& bytes)
{
    // The position in the list is the index that styles use, so each rgbColor must add an entry.
    // One that cannot be read adds black, which keeps the later colours at their indexes.
    QVector<QRgb> palette;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("rgbColor"))
            palette << Colours::fromHex(attribute(xml, QStringLiteral("rgb"))).rgb();
    }
    return palette;
}

// The styles part: which cell styles show dates, and what each looks like.
bool readStyles(const QByteArray& bytes, Colours colours, QVector<bool>& styleIsDate, std::vector<Format>& formats,
                QString& error)
{
    // The palette is listed after the fonts and fills that use it.
    const QVector<QRgb> palette = ownPalette(bytes);
    // colours was passed by value, so the workbook's own palette replaces the default in this copy
    // and the caller's object stays as it was.
    if (!palette.isEmpty())
        colours.palette = palette;
    // These lists fill as the reader passes their elements. The format puts number formats, fonts
    // and fills ahead of cellXfs, so by then each xf can look up its ids at once.
    QSet<int> customDates;
    QVector<FontEntry> fonts;
    QVector<QColor> fills;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("numFmt")) {
            if (isDateFormatCode(attribute(xml, QStringLiteral("formatCode"))))
                customDates.insert(attribute(xml, QStringLiteral("numFmtId")).toInt());
        } else if (name == QLatin1String("fonts")) {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("font"))
                    fonts << readFont(xml, colours);
                else
                    xml.skipCurrentElement();
            }
        } else if (name == QLatin1String("fills")) {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("fill"))
                    fills << readFill(xml, colours);
                else
                    xml.skipCurrentElement();
            }
        } else if (name == QLatin1String("cellXfs")) {
            while (xml.readNextStartElement()) {
                if (xml.name() != QLatin1String("xf")) {
                    xml.skipCurrentElement();
                    continue;
                }
                const int id = attribute(xml, QStringLiteral("numFmtId")).toInt();
                // Each xf adds one entry to styleIsDate here and one to formats below, even when
                // its font or fill index is unusable. The style index of a cell then fits both
                // lists.
                styleIsDate << (isBuiltInDateFormat(id) || customDates.contains(id));
                Format format;
                bool ok = false;
                const int font = attribute(xml, QStringLiteral("fontId")).toInt(&ok);
                if (ok && font >= 0 && font < fonts.size())
                    format.setFont(fonts.at(font).font, fonts.at(font).colour);
                const int fill = attribute(xml, QStringLiteral("fillId")).toInt(&ok);
                // An index outside the list leaves the format without that property instead of
                // failing the whole load.
                if (ok && fill >= 0 && fill < fills.size())
                    format.setPatternBackgroundColor(fills.at(fill));
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("alignment"))
                        format.setAlignment(horizontalOf(attribute(xml, QStringLiteral("horizontal"))),
                                            verticalOf(attribute(xml, QStringLiteral("vertical"))));
                    xml.skipCurrentElement();
                }
                formats.push_back(format);
            }
        } else if (name == QLatin1String("dxfs") || name == QLatin1String("cellStyleXfs")) {
            // Formats of conditional rules and of named styles are no cell styles.
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError()) {
        error = xml.errorString();
        return false;
    }
    return true;
}

// How the cells of a worksheet part are read.
struct SheetContext
{
    // Both are references to the lists that load owns, so a context must not outlive them.
    const QStringList& shared;
    const QVector<bool>& styleIsDate;
};

// Unusual can come after some cells have already been put, so the caller has to throw the sheet
// away before it reads the part again. streamSheet itself answers Read or Failed.
enum class SheetReading {
    Read,
    Unusual, // something the scan leaves to the stream reader
    Failed   // why says what
};

enum class ValueType { Number, Shared, Boolean, Text };

// Sorts the t attribute of a cell. Error values such as "#DIV/0!" and ISO dates ("d") stay text as
// written. A missing or unknown type counts as a number, and putValue still keeps the text if it
// is none.
ValueType valueType(QLatin1String type)
{
    if (type == QLatin1String("s"))
        return ValueType::Shared;
    if (type == QLatin1String("b"))
        return ValueType::Boolean;
    if (type == QLatin1String("str") || type == QLatin1String("inlineStr") || type == QLatin1String("e")
        || type == QLatin1String("d"))
        return ValueType::Text;
    return ValueType::Number;
}

// The range test covers workbooks without a styles part, whose list is empty, and cells whose
// style index does not exist: neither shows a date.
bool isDateStyle(const SheetContext& context, int style)
{
    return style >= 0 && style < context.styleIsDate.size() && context.styleIsDate.at(style);
}

// The cell a value text of its type gives; false, why set, for a shared
// string that does not exist.
template<typename Put>
bool putValue(ValueType type, const QString& text, int style, QPair<int, int> pos, const QString& refText,
              const SheetContext& context, Put& put, QString& why)
{
    switch (type) {
    case ValueType::Shared: {
        bool ok = false;
        const int index = text.toInt(&ok);
        // Failing here ends the load of the whole document, so a wrong index does not turn into an
        // empty or a foreign string.
        if (!ok || index < 0 || index >= context.shared.size()) {
            why = tr("Cell %1 refers to a shared string that does not exist.").arg(refText);
            return false;
        }
        put(pos.first, pos.second, Cell(context.shared.at(index), false, style));
        return true;
    }
    case ValueType::Boolean:
        // Just "1", with or without surrounding spaces, is true; any other text gives false.
        put(pos.first, pos.second, Cell(text.trimmed() == QLatin1String("1"), false, style));
        return true;
    case ValueType::Text:
        put(pos.first, pos.second, Cell(text, false, style));
        return true;
    case ValueType::Number:
        break;
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    // A date stays the serial number it was stored as, and the flag makes Worksheet::read convert
    // it later. Text in a number cell that does not convert is kept as text rather than lost.
    put(pos.first, pos.second, ok ? Cell(number, isDateStyle(context, style), style) : Cell(text, false, style));
    return true;
}

// The stream reader's way through a worksheet part: any well-formed part.
template<typename Put>
SheetReading streamSheet(const QByteArray& bytes, const SheetContext& context, Put& put, QString& why)
{
    QXmlStreamReader xml(bytes);
    int row = 0;
    int column = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            const int r = attribute(xml, QStringLiteral("r")).toInt();
            // A row without a usable r attribute follows the one before it: after row 7 comes row
            // 8. Resetting the column makes its first cell without a reference land in column 1.
            row = r > 0 ? r : row + 1;
            column = 0;
        } else if (xml.name() == QLatin1String("c")) {
            const QString refText = attribute(xml, QStringLiteral("r"));
            QPair<int, int> pos = Document::parseReference(refText);
            // parseReference gives (0, 0) both for a missing reference and for a malformed one.
            // The text tells them apart: a malformed one fails the part, a missing one gets its
            // place by counting.
            if (pos.first == 0) {
                if (!refText.isEmpty()) {
                    why = tr("Invalid cell reference \"%1\".").arg(refText);
                    return SheetReading::Failed;
                }
                // A cell without a reference goes to the right of the cell before it: after C2 in
                // row 2 it becomes D2. qMax covers a cell that appears before any row.
                pos = qMakePair(qMax(row, 1), column + 1);
            }
            column = pos.second;
            const QString type = attribute(xml, QStringLiteral("t"));
            const int style = attribute(xml, QStringLiteral("s")).toInt();
            QString valueText;
            bool hasValue = false;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("v")) {
                    // readElementText also consumes the end tag, so no skip follows here, unlike
                    // in the last branch.
                    valueText = xml.readElementText();
                    hasValue = true;
                } else if (xml.name() == QLatin1String("is")) {
                    QString text;
                    while (xml.readNextStartElement()) {
                        if (xml.name() == QLatin1String("t")) {
                            text += xml.readElementText();
                        } else if (xml.name() == QLatin1String("r")) {
                            // Rich text is split into runs, each with its own <t>. The texts are
                            // joined in order, so runs "ab" and "c" give "abc", while their
                            // formatting is skipped.
                            while (xml.readNextStartElement()) {
                                if (xml.name() == QLatin1String("t"))
                                    text += xml.readElementText();
                                else
                                    xml.skipCurrentElement();
                            }
                        } else {
                            xml.skipCurrentElement();
                        }
                    }
                    valueText = text;
                    hasValue = true;
                } else {
                    xml.skipCurrentElement();
                }
            }
            if (!hasValue)
                continue; // a formatted but empty cell
            // QLatin1String merely points at its bytes, so they need a named variable that lives
            // until putValue returns.
            const QByteArray typeBytes = type.toLatin1();
            if (!putValue(valueType(QLatin1String(typeBytes)), valueText, style, pos, refText, context, put, why))
                return SheetReading::Failed;
        }
    }
    if (xml.hasError()) {
        why = xml.errorString();
        return SheetReading::Failed;
    }
    return SheetReading::Read;
}

// A scan of the bytes of the usual worksheet part: UTF-8, no prefixes, rows
// of cells whose values are <v> texts or inline <is><t> texts. It reads
// the cells in one pass, some ten times faster than the stream reader, and
// leaves anything else to it (SheetReading::Unusual).
class SheetScan
{
public:
    // Keeps references to both arguments, which must live as long as the scan. The Piece and Value
    // objects made later point straight into bytes.
    SheetScan(const QByteArray& bytes, const SheetContext& context) : m_bytes(bytes), m_context(context) {}

    template<typename Put>
    SheetReading read(Put& put, QString& why)
    {
        const char* begin = m_bytes.constData();
        m_end = begin + m_bytes.size();
        // Comments, character data sections and declarations of entities
        // ("<!") change what the bytes mean, and the stream reader turns line
        // ends into line feeds.
        if (memmem(begin, std::size_t(m_bytes.size()), "<!", 2) || std::memchr(begin, '\r', std::size_t(m_bytes.size())))
            return SheetReading::Unusual;
        m_at = begin;
        // Skips the UTF-8 byte order mark, so that the test for the XML declaration sees the first
        // real character.
        if (m_bytes.startsWith("\xEF\xBB\xBF"))
            m_at += 3;
        if (m_at < m_end && *m_at == '<' && m_at + 5 < m_end && std::memcmp(m_at, "<?xml", 5) == 0) {
            const char* close = find("?>");
            if (!close)
                return SheetReading::Unusual;
            const QByteArray declaration = QByteArray(m_at, int(close - m_at)).toLower();
            // XML without a named encoding is UTF-8 by default, so a declaration is refused just
            // when it names something else. The copy was put in lower case because both "UTF-8"
            // and "utf-8" occur.
            if (declaration.contains("encoding") && !declaration.contains("utf-8"))
                return SheetReading::Unusual;
        }
        const int data = m_bytes.indexOf("<sheetData");
        // The closing worksheet tag has to come after the data, or else the part may be cut short
        // and the stream reader decides. A worksheet without sheetData is read at once as a sheet
        // without cells. A prefixed root such as <x:worksheet does not match and counts as
        // unusual.
        if (data < 0 || m_bytes.indexOf("<worksheet") < 0 || m_bytes.lastIndexOf("</worksheet>") < data)
            return m_bytes.contains("<worksheet") && data < 0 ? SheetReading::Read : SheetReading::Unusual;
        // Steps over the ten characters of "<sheetData". What follows must be "/" or ">";
        // attributes or a longer element name go to the stream reader.
        m_at = begin + data + 10;
        if (m_at >= m_end)
            return SheetReading::Unusual;
        if (*m_at == '/')
            return SheetReading::Read; // <sheetData/>
        if (*m_at != '>')
            return SheetReading::Unusual;
        ++m_at;
        // Row and column count as in streamSheet. Both ways must place cells without references
        // alike, since either may read a given part.
        int row = 0;
        int column = 0;
        for (;;) {
            skipSpace();
            if (m_at >= m_end || *m_at != '<')
                return SheetReading::Unusual;
            if (startsWith("</sheetData>"))
                return SheetReading::Read;
            // Rows are not nested here: a start tag sets the row number, and the end tag is just
            // stepped over. An empty <row/> therefore needs no case of its own.
            if (startsWith("</row>")) {
                m_at += 6;
                continue;
            }
            Tag tag;
            if (!readTag(tag))
                return SheetReading::Unusual;
            if (tag.name == "row") {
                int r = 0;
                if (!number(tag.r, r))
                    return SheetReading::Unusual;
                // number gives 0 when the row has no r, which means the row after the previous
                // one.
                row = r > 0 ? r : row + 1;
                column = 0;
                continue;
            }
            if (tag.name != "c")
                return SheetReading::Unusual;
            QPair<int, int> pos = reference(tag.r);
            if (pos.first == 0) {
                if (!tag.r.isEmpty()) {
                    // This is a final failure rather than Unusual, because the stream reader would
                    // refuse the same reference with the same message.
                    why = tr("Invalid cell reference \"%1\".").arg(tag.r.text());
                    return SheetReading::Failed;
                }
                pos = qMakePair(qMax(row, 1), column + 1);
            }
            column = pos.second;
            int style = 0;
            if (!number(tag.s, style))
                return SheetReading::Unusual;
            // The column was already advanced above, so an empty cell still counts when the next
            // cell has no reference.
            if (tag.closed)
                continue; // a formatted but empty cell
            const ValueType type = valueType(tag.t.latin1());
            Value value;
            const SheetReading content = readCellContent(value);
            if (content != SheetReading::Read)
                return content;
            // A cell that holds nothing but a formula, without a stored value, adds no cell, as in
            // streamSheet.
            if (!value.present)
                continue;
            // Plain numbers and shared-string indexes go straight into the
            // cell; anything else goes as text.
            double plain = 0;
            // begin and end are set just for values that needed no decoding, so decoded has to be
            // tested before they are used.
            if (type == ValueType::Number && !value.decoded && plainNumber(value.begin, value.end, plain)) {
                put(pos.first, pos.second, Cell(plain, isDateStyle(m_context, style), style));
                continue;
            }
            int index = -1;
            // digits accepts an empty range and answers 0, so emptiness is tested first; otherwise
            // an empty value would become string 0. An index beyond the list falls through to
            // putValue, which reports it.
            if (type == ValueType::Shared && !value.decoded && value.end > value.begin
                && digits(value.begin, value.end, index) && index < m_context.shared.size()) {
                put(pos.first, pos.second, Cell(m_context.shared.at(index), false, style));
                continue;
            }
            const QString text = value.decoded ? value.text : QString::fromUtf8(value.begin, int(value.end - value.begin));
            if (!putValue(type, text, style, pos, tag.r.text(), m_context, put, why))
                return SheetReading::Failed;
        }
    }

private:
    // Bytes of the part, not copied.
    struct Piece
    {
        // Starts as a pair of null pointers, so an attribute that a tag does not have looks the
        // same as an empty one to isEmpty.
        const char* begin = nullptr;
        const char* end = nullptr;
        bool isEmpty() const { return begin == end; }
        bool operator==(const char* text) const
        {
            const std::size_t n = std::strlen(text);
            return std::size_t(end - begin) == n && std::memcmp(begin, text, n) == 0;
        }
        bool operator!=(const char* text) const { return !(*this == text); }
        bool contains(char c) const { return std::memchr(begin, c, std::size_t(end - begin)) != nullptr; }
        QByteArray bytes() const { return QByteArray(begin, int(end - begin)); }
        QString text() const { return QString::fromUtf8(begin, int(end - begin)); }
        QLatin1String latin1() const { return QLatin1String(begin, int(end - begin)); }
    };
    struct Tag
    {
        Piece name, r, t, s;
        bool closed = false; // <name ... />
    };
    // A value has two forms: a range inside the part's bytes, or decoded text once entities were
    // replaced or inline texts joined. The range form lets numbers be read without building a
    // QString. present tells an empty value from none at all.
    struct Value
    {
        bool present = false;
        bool decoded = false; // text holds it; else the bytes begin .. end
        const char* begin = nullptr;
        const char* end = nullptr;
        QString text;
    };

    const char* find(const char* what) const
    {
        const int at = m_bytes.indexOf(what, int(m_at - m_bytes.constData()));
        return at < 0 ? nullptr : m_bytes.constData() + at;
    }
    bool startsWith(const char* what) const
    {
        // The length is compared first, so memcmp does not read past the end of the part, and at
        // the very end the answer is false.
        const std::size_t n = std::strlen(what);
        return std::size_t(m_end - m_at) >= n && std::memcmp(m_at, what, n) == 0;
    }
    // A carriage return is missing here because read() has already left any part that contains one
    // to the stream reader.
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }
    void skipSpace()
    {
        while (m_at < m_end && isSpace(*m_at))
            ++m_at;
    }
    // The colon is included so that a prefixed name is read as one piece. readTag then refuses
    // such an element, while a prefixed attribute simply matches none of the wanted ones. Names
    // with letters outside ASCII end early and make the part unusual.
    static bool isNameChar(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
               || c == '.' || c == ':';
    }

    // A start tag; its r, t and s attributes when it has them.
    bool readTag(Tag& tag)
    {
        // m_at must stand on the '<' when this is called, and ends up behind the '>'. An end tag
        // gives an empty name, as '/' is no name character, and is refused; callers therefore test
        // for the end tags they expect first.
        ++m_at; // '<'
        const char* name = m_at;
        while (m_at < m_end && isNameChar(*m_at))
            ++m_at;
        tag.name = Piece{name, m_at};
        if (tag.name.isEmpty() || tag.name.contains(':'))
            return false;
        for (;;) {
            skipSpace();
            if (m_at >= m_end)
                return false;
            if (*m_at == '>') {
                ++m_at;
                return true;
            }
            if (*m_at == '/') {
                if (m_at + 1 >= m_end || m_at[1] != '>')
                    return false;
                m_at += 2;
                tag.closed = true;
                return true;
            }
            const char* attribute = m_at;
            while (m_at < m_end && isNameChar(*m_at))
                ++m_at;
            const Piece attributeName{attribute, m_at};
            skipSpace();
            if (attributeName.isEmpty() || m_at >= m_end || *m_at != '=')
                return false;
            ++m_at;
            skipSpace();
            if (m_at >= m_end || (*m_at != '"' && *m_at != '\''))
                return false;
            const char quote = *m_at++;
            const char* value = m_at;
            // XML allows no '<' inside an attribute value, so meeting one ends the search and
            // makes the tag fail, instead of running on through the following markup.
            while (m_at < m_end && *m_at != quote && *m_at != '<')
                ++m_at;
            if (m_at >= m_end || *m_at != quote)
                return false;
            const Piece text{value, m_at};
            ++m_at;
            // Attributes other than these three are checked for their form and then passed over.
            Piece* slot = attributeName == "r" ? &tag.r : attributeName == "t" ? &tag.t
                                                    : attributeName == "s" ? &tag.s : nullptr;
            if (slot) {
                // The pieces are used as raw bytes and never decoded, so an entity in one of these
                // attributes is left to the stream reader.
                if (text.contains('&'))
                    return false;
                *slot = text;
            }
        }
    }

    // The text up to the next '<', which must begin close.
    bool readText(const char* close, Value& value)
    {
        const char* begin = m_at;
        while (m_at < m_end && *m_at != '<')
            ++m_at;
        // Fails when the text is followed by another element or by the end of the part. close must
        // be an exact end tag, so one with a space, as in "</v >", counts as unusual too.
        if (!startsWith(close))
            return false;
        const char* end = m_at;
        m_at += std::strlen(close);
        value.present = true;
        // Just text with an '&' pays for decoding; anything else is handed on as a range of the
        // original bytes.
        if (std::memchr(begin, '&', std::size_t(end - begin))) {
            value.decoded = true;
            return decode(begin, end, value.text);
        }
        value.begin = begin;
        value.end = end;
        return true;
    }

    // Inside <c>: its <v>, its inline text, a formula to pass over.
    SheetReading readCellContent(Value& value)
    {
        for (;;) {
            skipSpace();
            if (m_at >= m_end || *m_at != '<')
                return SheetReading::Unusual;
            if (startsWith("</c>")) {
                m_at += 4;
                return SheetReading::Read;
            }
            Tag tag;
            if (!readTag(tag))
                return SheetReading::Unusual;
            if (tag.name == "v") {
                // A later value replaces an earlier one, as it would in the stream reader.
                value = Value();
                // <v/> is a value with empty text, not a missing one. Marked as decoded, it passes
                // through putValue and gives the cell the same empty text as the stream reader
                // does.
                if (tag.closed) {
                    value.present = true;
                    value.decoded = true;
                } else if (!readText("</v>", value)) {
                    return SheetReading::Unusual;
                }
            } else if (tag.name == "f") {
                if (!tag.closed) {
                    Value formula;
                    // The formula is read to get past it and then dropped: the cell takes the
                    // result stored in <v>.
                    if (!readText("</f>", formula))
                        return SheetReading::Unusual;
                }
            } else if (tag.name == "is" && !tag.closed) {
                value = Value();
                value.present = true;
                value.decoded = true;
                for (;;) {
                    skipSpace();
                    if (startsWith("</is>")) {
                        m_at += 5;
                        break;
                    }
                    if (m_at >= m_end || *m_at != '<')
                        return SheetReading::Unusual;
                    Tag t;
                    // Within inline text just plain <t> elements are read. Rich text runs,
                    // phonetic readings and the rest make the part unusual, and streamSheet sorts
                    // them out.
                    if (!readTag(t) || t.name != "t")
                        return SheetReading::Unusual;
                    if (t.closed)
                        continue;
                    // Spaces inside <t> are the text's own.
                    const char* begin = m_at;
                    while (m_at < m_end && *m_at != '<')
                        ++m_at;
                    if (!startsWith("</t>"))
                        return SheetReading::Unusual;
                    QString text;
                    if (!decode(begin, m_at, text))
                        return SheetReading::Unusual;
                    value.text += text;
                    m_at += 4;
                }
            } else {
                return SheetReading::Unusual;
            }
        }
    }

    // Text with the five entities of XML and character references replaced.
    static bool decode(const char* begin, const char* end, QString& out)
    {
        // The bytes are gathered as UTF-8 and converted once at the end, so characters of several
        // bytes are never split.
        QByteArray utf8;
        utf8.reserve(int(end - begin));
        for (const char* p = begin; p < end; ++p) {
            if (*p != '&') {
                utf8 += *p;
                continue;
            }
            // An '&' without a semicolon after it in this text is malformed. Refusing it lets the
            // stream reader give the error.
            const char* semicolon = static_cast<const char*>(std::memchr(p, ';', std::size_t(end - p)));
            if (!semicolon)
                return false;
            const QByteArray name(p + 1, int(semicolon - p - 1));
            if (name == "amp")
                utf8 += '&';
            else if (name == "lt")
                utf8 += '<';
            else if (name == "gt")
                utf8 += '>';
            else if (name == "quot")
                utf8 += '"';
            else if (name == "apos")
                utf8 += '\'';
            else if (name.startsWith('#')) {
                bool ok = false;
                const uint code = name.startsWith("#x") ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
                // Zero, values above 0x10FFFF and the surrogate range stand for no character.
                // "&#65;" and "&#x41;" both pass and give "A".
                if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    return false;
                const char32_t c = char32_t(code);
                utf8 += QString::fromUcs4(&c, 1).toUtf8();
            } else {
                return false;
            }
            // Continues on the semicolon, and the loop's own increment then steps past it.
            p = semicolon;
        }
        out = QString::fromUtf8(utf8);
        return true;
    }

    // A count of digits, or none; anything else goes the text's way.
    static bool number(const Piece& text, int& out)
    {
        // A missing attribute gives 0, which is style 0 for a cell and "the next row" for a row.
        out = 0;
        if (text.isEmpty())
            return true;
        if (digits(text.begin, text.end, out))
            return true;
        // Makes the same conversion as streamSheet, so text such as "abc" gives 0 in both ways.
        out = text.text().toInt();
        return true;
    }
    // Only digits, at most nine of them.
    static bool digits(const char* begin, const char* end, int& out)
    {
        // Nine digits reach at most 999999999, which fits an int; ten could overflow the sum
        // below.
        if (end - begin > 9)
            return false;
        out = 0;
        for (const char* p = begin; p < end; ++p) {
            if (*p < '0' || *p > '9')
                return false;
            out = out * 10 + (*p - '0');
        }
        return true;
    }

    // Gives what Document::parseReference gives, row first and (0, 0) for a bad reference, but
    // without making a QString for each cell. A change to the rules of one has to be made in the
    // other.
    static QPair<int, int> reference(const Piece& piece)
    {
        const char* ref = piece.begin;
        const int size = int(piece.end - piece.begin);
        int i = 0;
        while (i < size && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z')))
            ++i;
        int j = i;
        while (j < size && ref[j] >= '0' && ref[j] <= '9')
            ++j;
        // Letters, then digits: the usual reference; anything else as the stream reader reads it.
        if (i == 0 || j == i || j != size || j - i > 9)
            return Document::parseReference(piece.text());
        qint64 column = 0;
        for (int k = 0; k < i; ++k) {
            // Letters are digits to the base 26 from A = 1 to Z = 26, and | 0x20 maps capitals to
            // small letters. "AB" gives 1, then 1 * 26 + 2 = 28. The limit is tested at every
            // letter, so a long run of letters stops before the number can overflow.
            column = column * 26 + ((ref[k] | 0x20) - 'a' + 1);
            if (column > Worksheet::maxColumns)
                return qMakePair(0, 0);
        }
        qint64 row = 0;
        for (int k = i; k < j; ++k)
            row = row * 10 + (ref[k] - '0');
        if (row < 1 || row > Worksheet::maxRows)
            return qMakePair(0, 0);
        return qMakePair(int(row), int(column));
    }

    // A number written plainly (optional sign, digits, point, exponent),
    // read as QString::toDouble would; false for anything else.
    static bool plainNumber(const char* begin, const char* end, double& out)
    {
        while (begin < end && isSpace(*begin))
            ++begin;
        while (end > begin && isSpace(end[-1]))
            --end;
        // from_chars takes no leading plus, so it is dropped, but just in front of a digit or
        // point. Otherwise "+-5" would pass as -5.
        if (begin < end && *begin == '+' && end - begin > 1 && (begin[1] == '.' || (begin[1] >= '0' && begin[1] <= '9')))
            ++begin;
        const char* digits = begin < end && *begin == '-' ? begin + 1 : begin;
        // from_chars would also accept words such as "inf" and "nan". Asking for a digit or a
        // point first keeps them out.
        if (digits >= end || !(*digits == '.' || (*digits >= '0' && *digits <= '9')))
            return false;
        const auto result = std::from_chars(begin, end, out);
        // The whole text has to be used up: "12abc" stops at the "a" and is refused. Numbers out
        // of range fail as well and go on to putValue as text.
        return result.ec == std::errc() && result.ptr == end;
    }

    const QByteArray& m_bytes;
    const SheetContext& m_context;
    const char* m_at = nullptr;
    const char* m_end = nullptr;
};

template<typename Put>
SheetReading scanSheet(const QByteArray& bytes, const SheetContext& context, Put& put, QString& why)
{
    return SheetScan(bytes, context).read(put, why);
}

} // namespace

// ---------------------------------------------------------------------------

CellRange Worksheet::dimension() const
{
    // The four bounds describe something just when there are cells; place and append widen them
    // with each one.
    if (m_cells.empty())
        return CellRange();
    return CellRange(m_firstRow, m_firstColumn, m_lastRow, m_lastColumn);
}

namespace {

// The order of the cells: by row, then by column, so (2, 5) comes before (3, 1). Insertion, the
// check in append, sorting and lookup all use it and have to agree.
template<typename E>
bool before(const E& e, int row, int column)
{
    return e.row < row || (e.row == row && e.column < column);
}

} // namespace

// Inserts or replaces a single cell and keeps the order, so the cells must already be sorted. The
// 0 is a dummy: the comparison takes the wanted position from its captures. An insertion moves all
// later cells, which is why loading uses append instead.
void Worksheet::place(int row, int column, const Cell& cell)
{
    auto at = std::lower_bound(m_cells.begin(), m_cells.end(), 0, [&](const Entry& e, int) {
        return before(e, row, column);
    });
    if (at != m_cells.end() && at->row == row && at->column == column)
        at->cell = cell;
    else
        m_cells.insert(at, Entry{row, column, cell});
    m_firstRow = qMin(m_firstRow, row);
    m_lastRow = qMax(m_lastRow, row);
    m_firstColumn = qMin(m_firstColumn, column);
    m_lastColumn = qMax(m_lastColumn, column);
}

void Worksheet::append(int row, int column, const Cell& cell)
{
    // Comparing with the last cell is enough to notice any disorder. A repeated position is not
    // "before" either, so it clears m_ordered too and finishReading merges the two.
    if (!m_cells.empty() && !before(m_cells.back(), row, column))
        m_ordered = false;
    m_cells.push_back(Entry{row, column, cell});
    m_firstRow = qMin(m_firstRow, row);
    m_lastRow = qMax(m_lastRow, row);
    m_firstColumn = qMin(m_firstColumn, column);
    m_lastColumn = qMax(m_lastColumn, column);
}

void Worksheet::finishReading()
{
    // Cells that arrived in order, each position once, need no work. For all others this has to
    // run before the first lookup.
    if (m_ordered)
        return;
    // Out of order or repeated: the last cell given for a position holds.
    std::stable_sort(m_cells.begin(), m_cells.end(),
                     [](const Entry& a, const Entry& b) { return before(a, b.row, b.column); });
    std::vector<Entry> kept;
    kept.reserve(m_cells.size());
    // The stable sort left cells of one position in reading order, so overwriting the last kept
    // entry lets the later one win: A1 = 1 followed by A1 = 2 leaves 2.
    for (Entry& e : m_cells) {
        if (!kept.empty() && kept.back().row == e.row && kept.back().column == e.column)
            kept.back() = std::move(e);
        else
            kept.push_back(std::move(e));
    }
    m_cells.swap(kept);
    m_ordered = true;
}

// Finds the cell by bisection, which relies on the order that finishReading and place keep. The
// pointer goes into the vector, so it holds just until a cell is inserted.
const Cell* Worksheet::cellAt(int row, int column) const
{
    auto at = std::lower_bound(m_cells.cbegin(), m_cells.cend(), 0, [&](const Entry& e, int) {
        return before(e, row, column);
    });
    return at != m_cells.cend() && at->row == row && at->column == column ? &at->cell : nullptr;
}

// Gives null for a position without a cell, a sheet without formats, and a style index that is
// negative or beyond the list. The result points into the format list, not into the cell.
const Format* Worksheet::cellFormat(int row, int column) const
{
    const Cell* cell = cellAt(row, column);
    if (cell == nullptr || m_formats == nullptr || cell->styleIndex() < 0
        || size_t(cell->styleIndex()) >= m_formats->size())
        return nullptr;
    return &m_formats->at(size_t(cell->styleIndex()));
}

QVariant Worksheet::read(int row, int column) const
{
    const Cell* cell = cellAt(row, column);
    return cell ? read(*cell) : QVariant();
}

// Turns the stored serial number of a date cell into a date. Other cells, and date cells whose
// value is no number, give their value unchanged.
QVariant Worksheet::read(const Cell& cell) const
{
    if (!cell.isDateTime())
        return cell.value();
    bool ok = false;
    const double serial = cell.value().toDouble(&ok);
    if (!ok)
        return cell.value();
    // Serial days from the workbook's epoch; the 1900 system counts a
    // 29 February 1900 that never was, so serials before it start a day later.
    QDate base = m_date1904 ? QDate(1904, 1, 1)
                            : (serial < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30));
    // The whole part counts days and the fraction is the time of day. In the 1900 system 45000.75
    // gives 2023-03-15 and 0.75 * 86400000 = 64800000 ms, which is 18:00. Serial 59 is 28 February
    // 1900 and 61 is 1 March.
    const double days = std::floor(serial);
    const qint64 msecs = qint64(std::llround((serial - days) * 86400000.0));
    const QDate date = base.addDays(qint64(days));
    // A serial without a time gives a QDate and not a QDateTime, so callers have to expect both
    // types.
    if (msecs == 0)
        return date;
    // Adding the milliseconds to midnight also copes with a fraction that rounds up to a full day:
    // 86400000 ms becomes midnight of the next day.
    return QDateTime(date, QTime(0, 0)).addMSecs(msecs);
}

bool Worksheet::write(int row, int column, const QVariant& value)
{
    if (row < 1 || column < 1 || row > maxRows || column > maxColumns)
        return false;
    // The date flag stays off, so read gives back exactly the value stored here and does not take
    // it for a serial number.
    place(row, column, Cell(value, false));
    return true;
}

// A position outside the sheet is ignored without notice, whereas write reports it.
void Worksheet::setCell(int row, int column, const Cell& cell)
{
    if (row >= 1 && column >= 1 && row <= maxRows && column <= maxColumns)
        place(row, column, cell);
}

// ---------------------------------------------------------------------------

Document::Document(const QString& path)
{
    // A load can fail after some sheets were already added. They are dropped, so a document is
    // either complete or has no sheets.
    m_loaded = load(path);
    if (!m_loaded)
        m_sheets.clear();
}

Document::~Document() = default;

QStringList Document::sheetNames() const
{
    QStringList names;
    for (const auto& s : m_sheets)
        names << s->sheetName();
    return names;
}

// Names are compared exactly, including case. The sheet stays owned by the document, so the
// pointer must not be deleted or kept longer than the document.
Worksheet* Document::sheet(const QString& name) const
{
    for (const auto& s : m_sheets)
        if (s->sheetName() == name)
            return s.get();
    return nullptr;
}

// Reads letters as the column and the rest as the row, and returns the row first: "B3" gives (3,
// 2). (0, 0) stands for anything invalid, such as "3", "B", "$B$3" or a position beyond the sheet
// limits.
QPair<int, int> Document::parseReference(const QString& ref)
{
    int i = 0;
    qint64 column = 0;
    // isLetter alone also accepts letters of other alphabets, for which the subtraction of 'A'
    // would make no sense.
    while (i < ref.size() && ref.at(i).isLetter() && ref.at(i).unicode() < 128) {
        column = column * 26 + (ref.at(i).toUpper().unicode() - 'A' + 1);
        if (column > Worksheet::maxColumns)
            return qMakePair(0, 0);
        ++i;
    }
    bool ok = false;
    const int row = ref.mid(i).toInt(&ok);
    if (i == 0 || !ok || row < 1 || row > Worksheet::maxRows)
        return qMakePair(0, 0);
    return qMakePair(row, int(column));
}

bool Document::load(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        m_error = tr("The file does not exist.");
        return false;
    }
    QuaZip zip(path);
    // The directory check stands first so that a damaged package is refused before zip.open gets
    // to see it.
    if (!centralDirectoryHoldsTogether(path) || !zip.open(QuaZip::mdUnzip)) {
        m_error = tr("The file is no zip package (it may be damaged or truncated).");
        return false;
    }

    // Reads one part whole; a damaged part (bad checksum, cut short) fails.
    auto readPart = [&](const QString& name, QByteArray* out) -> bool {
        // Each failure sets m_error here, so callers simply return false.
        if (!zip.setCurrentFile(name)) {
            m_error = tr("The package has no part \"%1\".").arg(name);
            return false;
        }
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly)) {
            m_error = tr("The part \"%1\" cannot be read.").arg(name);
            return false;
        }
        *out = file.readAll();
        const bool readOk = file.getZipError() == UNZ_OK && file.atEnd();
        file.close();
        // The checksum is compared when the part is closed, so the error has to be asked for again
        // after close. The test before it catches data that cannot be unpacked or ends early.
        if (!readOk || file.getZipError() != UNZ_OK) {
            m_error = tr("The part \"%1\" is damaged.").arg(name);
            return false;
        }
        return true;
    };

    QByteArray bytes;
    // The usual place of the workbook part, used when the package has no root relationships or
    // they name no office document.
    QString workbookPath = QStringLiteral("xl/workbook.xml");
    if (zip.setCurrentFile(QStringLiteral("_rels/.rels"))) {
        if (!readPart(QStringLiteral("_rels/.rels"), &bytes))
            return false;
        QString xmlError;
        const auto rels = parseRelationships(bytes, QString(), &xmlError);
        const QString target = findTarget(rels, QStringLiteral("/officeDocument"));
        if (!target.isEmpty())
            workbookPath = target;
    }
    const QString baseFolder = folderOf(workbookPath);

    if (!readPart(workbookPath, &bytes))
        return false;
    bool date1904 = false;
    QVector<QPair<QString, QString>> sheetRefs; // name, relationship id
    {
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const QString v = attribute(xml, QStringLiteral("date1904"));
                date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet")) {
                sheetRefs.append(qMakePair(attribute(xml, QStringLiteral("name")),
                                           attribute(xml, QStringLiteral("id"))));
            }
        }
        if (xml.hasError()) {
            m_error = tr("The workbook part is no valid XML: %1").arg(xml.errorString());
            return false;
        }
    }

    // The relationships of a part lie in a _rels folder beside it, under its name with .rels
    // added: "xl/workbook.xml" has "xl/_rels/workbook.xml.rels".
    const QString relsPath = baseFolder + QStringLiteral("_rels/")
                             + workbookPath.mid(baseFolder.size()) + QStringLiteral(".rels");
    if (!readPart(relsPath, &bytes))
        return false;
    QString xmlError;
    const auto rels = parseRelationships(bytes, baseFolder, &xmlError);
    if (!xmlError.isEmpty()) {
        m_error = tr("The workbook relations are no valid XML: %1").arg(xmlError);
        return false;
    }

    // Shared strings (optional part).
    QStringList shared;
    const QString sharedPath = findTarget(rels, QStringLiteral("/sharedStrings"));
    if (!sharedPath.isEmpty()) {
        if (!readPart(sharedPath, &bytes))
            return false;
        QXmlStreamReader xml(bytes);
        QString current;
        bool inItem = false;
        // Counts open rPh elements, which carry the phonetic reading of a text. Their <t> elements
        // must not be joined to the string itself.
        int phonetic = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("si")) {
                    inItem = true;
                    current.clear();
                } else if (xml.name() == QLatin1String("rPh")) {
                    ++phonetic;
                } else if (xml.name() == QLatin1String("t") && inItem && phonetic == 0) {
                    // A string may consist of several formatted runs with a <t> each, so the texts
                    // are added up until the item ends.
                    current += xml.readElementText();
                }
            } else if (xml.isEndElement()) {
                if (xml.name() == QLatin1String("si")) {
                    // Every item is added, even an empty one, because cells refer to strings by
                    // their position in this list.
                    shared << current;
                    inItem = false;
                } else if (xml.name() == QLatin1String("rPh")) {
                    --phonetic;
                }
            }
        }
        if (xml.hasError()) {
            m_error = tr("The shared strings are no valid XML: %1").arg(xml.errorString());
            return false;
        }
    }

    // The theme's colours, which styles may name (optional part).
    Colours colours;
    // The theme has to be read before the styles: readStyles resolves theme slots to colours at
    // once and does not come back to them.
    const QString themePath = findTarget(rels, QStringLiteral("/theme"));
    if (!themePath.isEmpty()) {
        if (!readPart(themePath, &bytes))
            return false;
        readTheme(bytes, colours);
    }

    // What each cell style looks like and which show dates (optional part).
    QVector<bool> styleIsDate;
    // All sheets share this one list. It is filled here, before the first of them is created.
    auto formats = std::make_shared<std::vector<Format>>();
    const QString stylesPath = findTarget(rels, QStringLiteral("/styles"));
    if (!stylesPath.isEmpty()) {
        if (!readPart(stylesPath, &bytes))
            return false;
        QString styleError;
        if (!readStyles(bytes, colours, styleIsDate, *formats, styleError)) {
            m_error = tr("The styles are no valid XML: %1").arg(styleError);
            return false;
        }
    }

    const SheetContext context{shared, styleIsDate};
    for (const auto& ref : sheetRefs) {
        // A sheet whose relationship id is not listed is passed over in the same way as one of
        // another type.
        const auto rel = rels.constFind(ref.second);
        if (rel == rels.cend() || !rel->type.endsWith(QLatin1String("/worksheet")))
            continue; // chart sheets and the like hold no cells
        if (!readPart(rel->target, &bytes))
            return false;
        auto sheet = std::make_unique<Worksheet>(ref.first, date1904, formats);
        // Captures the pointer variable by reference, not the sheet it points to. When the sheet
        // is replaced for the second reading, put therefore writes into the new one.
        auto put = [&sheet](int row, int column, const Cell& cell) { sheet->append(row, column, cell); };
        QString sheetError;
        SheetReading reading = scanSheet(bytes, context, put, sheetError);
        if (reading == SheetReading::Unusual) {
            // What the scan does not know the stream reader reads, from the start.
            sheet = std::make_unique<Worksheet>(ref.first, date1904, formats);
            reading = streamSheet(bytes, context, put, sheetError);
        }
        if (reading == SheetReading::Failed) {
            m_error = sheetError.isEmpty() ? tr("The worksheet \"%1\" is no valid XML.").arg(ref.first) : sheetError;
            return false;
        }
        sheet->finishReading();
        m_sheets.push_back(std::move(sheet));
    }
    zip.close();
    return true;
}

} // namespace QXlsx
