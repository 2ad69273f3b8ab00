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

#include <cmath>

namespace QXlsx {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("QXlsx::Document", text);
}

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
    const qint64 tailStart = qMax<qint64>(0, size - (22 + 0xFFFF));
    if (!file.seek(tailStart))
        return false;
    const QByteArray tail = file.read(size - tailStart);
    const int end = tail.lastIndexOf(QByteArrayLiteral("PK\x05\x06"));
    if (end < 0 || end + 22 > tail.size())
        return false;
    const quint32 entries = le(tail, end + 10, 2);
    const quint32 dirSize = le(tail, end + 12, 4);
    const quint32 dirStart = le(tail, end + 16, 4);
    if (entries == 0xFFFF || dirSize == 0xFFFFFFFF || dirStart == 0xFFFFFFFF)
        return true;
    if (qint64(dirStart) + dirSize > tailStart + end || !file.seek(dirStart))
        return false;
    const QByteArray dir = file.read(dirSize);
    if (dir.size() != int(dirSize))
        return false;
    int at = 0;
    for (quint32 k = 0; k < entries; ++k) {
        if (at + 46 > dir.size() || le(dir, at, 4) != 0x02014b50)
            return false;
        at += 46 + int(le(dir, at + 28, 2)) + int(le(dir, at + 30, 2)) + int(le(dir, at + 32, 2));
        if (at > dir.size())
            return false;
    }
    return true;
}

// Built-in number formats that show dates or times.
bool isBuiltInDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
}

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
            ++i;
        } else if (ch == QLatin1Char('[')) {
            ++bracket;
        } else if (ch == QLatin1Char(']')) {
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
    return slash < 0 ? QString() : path.left(slash + 1);
}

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

QString findTarget(const QHash<QString, Relationship>& rels, const QString& typeSuffix)
{
    for (const Relationship& r : rels)
        if (r.type.endsWith(typeSuffix))
            return r.target;
    return QString();
}

} // namespace

// ---------------------------------------------------------------------------

CellRange Worksheet::dimension() const
{
    if (m_cells.isEmpty())
        return CellRange();
    int firstRow = maxRows, firstCol = maxColumns, lastRow = 0, lastCol = 0;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        firstRow = qMin(firstRow, it.key().first);
        lastRow = qMax(lastRow, it.key().first);
        firstCol = qMin(firstCol, it.key().second);
        lastCol = qMax(lastCol, it.key().second);
    }
    return CellRange(firstRow, firstCol, lastRow, lastCol);
}

const Cell* Worksheet::cellAt(int row, int column) const
{
    auto it = m_cells.constFind(qMakePair(row, column));
    return it == m_cells.cend() ? nullptr : &it.value();
}

QVariant Worksheet::read(int row, int column) const
{
    const Cell* cell = cellAt(row, column);
    if (!cell)
        return QVariant();
    if (!cell->isDateTime())
        return cell->value();
    bool ok = false;
    const double serial = cell->value().toDouble(&ok);
    if (!ok)
        return cell->value();
    // Serial days from the workbook's epoch; the 1900 system counts a
    // 29 February 1900 that never was, so serials before it start a day later.
    QDate base = m_date1904 ? QDate(1904, 1, 1)
                            : (serial < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30));
    const double days = std::floor(serial);
    const qint64 msecs = qint64(std::llround((serial - days) * 86400000.0));
    const QDate date = base.addDays(qint64(days));
    if (msecs == 0)
        return date;
    return QDateTime(date, QTime(0, 0)).addMSecs(msecs);
}

bool Worksheet::write(int row, int column, const QVariant& value)
{
    if (row < 1 || column < 1 || row > maxRows || column > maxColumns)
        return false;
    m_cells.insert(qMakePair(row, column), Cell(value, false));
    return true;
}

void Worksheet::setCell(int row, int column, const Cell& cell)
{
    if (row >= 1 && column >= 1 && row <= maxRows && column <= maxColumns)
        m_cells.insert(qMakePair(row, column), cell);
}

// ---------------------------------------------------------------------------

Document::Document(const QString& path)
{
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

Worksheet* Document::sheet(const QString& name) const
{
    for (const auto& s : m_sheets)
        if (s->sheetName() == name)
            return s.get();
    return nullptr;
}

QPair<int, int> Document::parseReference(const QString& ref)
{
    int i = 0;
    qint64 column = 0;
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
    if (!centralDirectoryHoldsTogether(path) || !zip.open(QuaZip::mdUnzip)) {
        m_error = tr("The file is no zip package (it may be damaged or truncated).");
        return false;
    }

    // Reads one part whole; a damaged part (bad checksum, cut short) fails.
    auto readPart = [&](const QString& name, QByteArray* out) -> bool {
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
        if (!readOk || file.getZipError() != UNZ_OK) {
            m_error = tr("The part \"%1\" is damaged.").arg(name);
            return false;
        }
        return true;
    };

    QByteArray bytes;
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
                    current += xml.readElementText();
                }
            } else if (xml.isEndElement()) {
                if (xml.name() == QLatin1String("si")) {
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

    // Which cell styles show dates (optional part).
    QVector<bool> styleIsDate;
    const QString stylesPath = findTarget(rels, QStringLiteral("/styles"));
    if (!stylesPath.isEmpty()) {
        if (!readPart(stylesPath, &bytes))
            return false;
        QXmlStreamReader xml(bytes);
        QSet<int> customDates;
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("numFmt")) {
                    if (isDateFormatCode(attribute(xml, QStringLiteral("formatCode"))))
                        customDates.insert(attribute(xml, QStringLiteral("numFmtId")).toInt());
                } else if (xml.name() == QLatin1String("cellXfs")) {
                    inCellXfs = true;
                } else if (xml.name() == QLatin1String("xf") && inCellXfs) {
                    const int id = attribute(xml, QStringLiteral("numFmtId")).toInt();
                    styleIsDate << (isBuiltInDateFormat(id) || customDates.contains(id));
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
        if (xml.hasError()) {
            m_error = tr("The styles are no valid XML: %1").arg(xml.errorString());
            return false;
        }
    }

    for (const auto& ref : sheetRefs) {
        const auto rel = rels.constFind(ref.second);
        if (rel == rels.cend() || !rel->type.endsWith(QLatin1String("/worksheet")))
            continue; // chart sheets and the like hold no cells
        if (!readPart(rel->target, &bytes))
            return false;
        auto sheet = std::make_unique<Worksheet>(ref.first, date1904);
        QXmlStreamReader xml(bytes);
        int row = 0;
        int column = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("row")) {
                const int r = attribute(xml, QStringLiteral("r")).toInt();
                row = r > 0 ? r : row + 1;
                column = 0;
            } else if (xml.name() == QLatin1String("c")) {
                const QString refText = attribute(xml, QStringLiteral("r"));
                QPair<int, int> pos = parseReference(refText);
                if (pos.first == 0) {
                    if (!refText.isEmpty()) {
                        m_error = tr("Invalid cell reference \"%1\".").arg(refText);
                        return false;
                    }
                    pos = qMakePair(qMax(row, 1), column + 1);
                }
                column = pos.second;
                const QString type = attribute(xml, QStringLiteral("t"));
                const int style = attribute(xml, QStringLiteral("s")).toInt();
                QString valueText;
                bool hasValue = false;
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("v")) {
                        valueText = xml.readElementText();
                        hasValue = true;
                    } else if (xml.name() == QLatin1String("is")) {
                        QString text;
                        while (xml.readNextStartElement()) {
                            if (xml.name() == QLatin1String("t")) {
                                text += xml.readElementText();
                            } else if (xml.name() == QLatin1String("r")) {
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
                if (type == QLatin1String("s")) {
                    bool ok = false;
                    const int index = valueText.toInt(&ok);
                    if (!ok || index < 0 || index >= shared.size()) {
                        m_error = tr("Cell %1 refers to a shared string that does not exist.")
                                      .arg(refText);
                        return false;
                    }
                    sheet->setCell(pos.first, pos.second, Cell(shared.at(index), false));
                } else if (type == QLatin1String("b")) {
                    sheet->setCell(pos.first, pos.second,
                                   Cell(valueText.trimmed() == QLatin1String("1"), false));
                } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr")
                           || type == QLatin1String("e") || type == QLatin1String("d")) {
                    sheet->setCell(pos.first, pos.second, Cell(valueText, false));
                } else {
                    bool ok = false;
                    const double number = valueText.toDouble(&ok);
                    const bool isDate = style >= 0 && style < styleIsDate.size()
                                        && styleIsDate.at(style);
                    sheet->setCell(pos.first, pos.second,
                                   ok ? Cell(number, isDate) : Cell(valueText, false));
                }
            }
        }
        if (xml.hasError()) {
            m_error = tr("The worksheet \"%1\" is no valid XML: %2")
                          .arg(ref.first, xml.errorString());
            return false;
        }
        m_sheets.push_back(std::move(sheet));
    }
    zip.close();
    return true;
}

} // namespace QXlsx
