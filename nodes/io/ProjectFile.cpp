/*
 * Saves a node tree as one project file and reads it back. Saving appends matrix blocks while the
 * XML tree is built, then the two tables, the XML and a one-line trailer giving their positions;
 * only then is the file committed. Opening goes the other way: ProjectFileReader finds the
 * trailer, loads the tables and parses the XML, and the nodes are then built from the document.
 * Both directions hand their file to XMLIO through global pointers, so these are set before any
 * block is touched and cleared afterwards.
 */
#include "io/ProjectFile.h"

#include "core/NodeBase.h"
#include "core/NodeFactrory.h"
#include "core/NodeHashMap.h"
#include "core/ProjectFileState.h"
#include "io/WholeFile.h"
#include "io/XMLIO.h"
#include "io/XmlDepth.h"

#include <QRegularExpression>

#include <exception>
#include <limits>
#include <new>

namespace VLT {
namespace Interfaces {

namespace {

const char* const kCreateFailed = "File Created in Failure.";
const char* const kOpenFailed = "File Opened in Failure!";
const char* const kInvalidFormat = "Invalid File Format";

// The trailer is at most a few hundred bytes; more is not a trailer.
constexpr qint64 kTailBytes = 300;

// Keeps the write file set for one save; on leaving, clears it and any table
// entries an interrupted save left behind.
struct WriteScope
{
    explicit WriteScope(QFileDevice* f) { ptr_globleMatrixWFile = f; }
    // Runs on early returns and exceptions as well, so the next save starts with empty tables.
    ~WriteScope()
    {
        ptr_globleMatrixWFile = nullptr;
        globle_MapSaveGUID.clear();
        globle_MapSaveRowColNames.clear();
    }
};

ProjectFile::Outcome failure(ProjectFile::Status s, const QString& message)
{
    return ProjectFile::Outcome{s, message, QString()};
}

// The save's failure, with the system's reason when the disk gave one.
ProjectFile::Outcome createFailure(const WholeFile& file)
{
    const QString reason = file.error();
    ProjectFile::Outcome outcome = failure(
        ProjectFile::Status::CannotCreate,
        reason.isEmpty() ? QString::fromLatin1(kCreateFailed) : QString::fromLatin1(kCreateFailed) + QStringLiteral("\n\n") + reason);
    // The message has the reason appended after a blank line; this field holds it alone.
    outcome.reason = reason;
    return outcome;
}

QString exceptionText(const QString& operation, const QString& what)
{
    return QStringLiteral("Calculate failed!\n\nexception in %1():  %2").arg(operation, what);
}

// Writes a document built by `fill` as a complete project file.
template <typename Fill>
ProjectFile::Outcome writeFile(const QString& path, NodeBase& versionSource, Fill fill)
{
    // Matrix blocks and tables are appended to the file as the tree is saved.
    WholeFile file(path);
    if (!file.open())
        return createFailure(file);
    try {
        // Lives inside the try block so that it ends before commit() and before the file object
        // goes; the global pointer does not outlast the device.
        WriteScope scope(&file.device());
        QDomDocument doc(QStringLiteral("VeltraneProject"));
        QDomElement root = doc.createElement(QStringLiteral("VeltraneProject"));
        doc.appendChild(root);
        fill(doc, root);

        ProjectFile::Layout layout;
        // The tables can be written only now, because saving the nodes above is what fills them.
        // The reader insists on this order of blocks, GUID table, name table and XML.
        XMLIO::SaveMapGUID({}, true, &layout.guidStart, &layout.guidLength);
        XMLIO::SaveMapRowColNames({}, true, &layout.nameStart, &layout.nameLength);
        layout.xmlStart = file.device().pos();
        const QByteArray xml = doc.toString(1).toUtf8();
        // Counted in UTF-8 bytes, not characters, because the reader uses it as a file length.
        layout.xmlLength = xml.size();
        layout.version = versionSource.getVersion();
        // The line feed sets the trailer apart and is not counted in xmlLength. With xmlStart 1000
        // and 500 bytes of XML, it sits at 1500 and the trailer starts at 1501; the reader checks
        // that 1501 - 1 - 1000 is 500.
        if (!file.write(xml) || !file.write(QByteArray("\n")) || !file.write(ProjectFile::trailerText(layout).toUtf8()))
            return createFailure(file);
    } catch (const std::bad_alloc&) {
        // This handler must precede the next one, since bad_alloc is itself a std::exception.
        return failure(ProjectFile::Status::OutOfMemory, QStringLiteral("Out of Memory!"));
    } catch (const std::exception&) {
        // A block that did not fit on the disk, or a node that failed to save.
        return createFailure(file);
    }
    if (!file.commit())
        return createFailure(file);
    return {};
}

// Puts every node of a tree back into the GUID registry.
void registerTree(NodeBase* node)
{
    // There may be no open project to restore, so a null node is accepted.
    if (!node)
        return;
    NodeHashMap::Append(node->GetGUID(), node);
    for (NodeBase* child : node->GetChildren())
        registerTree(child);
}

// A trailer number: plain decimal digits only.
bool parseNumber(const QByteArray& text, qint64& out)
{
    if (text.isEmpty())
        return false;
    // toLongLong alone would also take signs and surrounding blanks, such as "-5" or " 5". Digits
    // that overflow 64 bits pass this loop but fail the conversion.
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    bool ok = false;
    out = text.toLongLong(&ok, 10);
    return ok;
}

} // namespace

// The reader looks for these exact keys in this order, so both must change together. The text must
// hold no line feed and fit in kTailBytes: the keys take 98 characters and six numbers of at most
// 19 digits 114, which leaves 88 for the version.
QString ProjectFile::trailerText(const Layout& l)
{
    return QStringLiteral("guidStartPos=%1,guidLength=%2;ColRowNameStartPos=%3,ColRowNameLength=%4;"
                          "nXmlStartPos=%5,nXmlLength=%6;Version=%7")
        .arg(l.guidStart)
        .arg(l.guidLength)
        .arg(l.nameStart)
        .arg(l.nameLength)
        .arg(l.xmlStart)
        .arg(l.xmlLength)
        .arg(l.version);
}

ProjectFile::Outcome ProjectFile::save(const QString& path, NodeBase& root)
{
    return writeFile(path, root, [&root](QDomDocument& doc, QDomElement& e) { root.Save2XML(doc, e); });
}

ProjectFile::Outcome ProjectFile::saveNode(const QString& path, NodeBase& projectRoot, NodeBase& node)
{
    return saveNode(path, projectRoot, node,
                    [&node](QDomDocument& doc, QDomElement& e) { node.Save2XML(doc, e); });
}

ProjectFile::Outcome ProjectFile::saveNode(const QString& path, NodeBase& projectRoot, NodeBase& node,
                                           const NodeWriter& writeNode)
{
    // The file gets the shape of a project with a single child: the project root's content at the
    // top, then the node as the only Child. The version in the trailer comes from the node, not
    // from projectRoot.
    return writeFile(path, node, [&](QDomDocument& doc, QDomElement& e) {
        projectRoot.Save2XML_Content(doc, e);
        QDomElement children = doc.createElement(QStringLiteral("Children"));
        e.appendChild(children);
        children.setAttribute(QStringLiteral("Count"), 1);
        QDomElement child = doc.createElement(QStringLiteral("Child"));
        children.appendChild(child);
        writeNode(doc, child);
    });
}

// Builds the new tree apart from the old one; tree changes only after everything has been read.
ProjectFile::Outcome ProjectFile::open(const QString& path, std::unique_ptr<NodeBase>& tree, NodeBase* current,
                                       const QString& operation)
{
    // Must stay alive until the nodes are read, because it owns the file that the global read
    // pointer refers to.
    ProjectFileReader reader(path);
    if (!reader.outcome().ok())
        return reader.outcome();

    std::unique_ptr<NodeBase> fresh;
    Outcome outcome;
    try {
        QDomElement root = reader.documentElement();
        bool ok = false;
        const int type = root.attribute(QStringLiteral("NodeType")).toInt(&ok);
        // A missing or non-numeric type creates no node, and the file is then refused as an
        // invalid format.
        if (ok)
            fresh.reset(NodeFactrory::CreateNode(static_cast<NodeBase::NodeType>(type)));
        if (!fresh)
            return failure(Status::InvalidFormat, QString::fromLatin1(kInvalidFormat));
        fresh->ReadFromXML(root);
        fresh->UpdateNodeGUID2NodePtr();
    } catch (const std::bad_alloc&) {
        outcome = failure(Status::OutOfMemory, QStringLiteral("Out of Memory!"));
    } catch (const std::exception& e) {
        outcome = failure(Status::ReadFailed, exceptionText(operation, QString::fromLocal8Bit(e.what())));
    } catch (const char* e) {
        // Text thrown as a bare pointer is not a std::exception and needs its own handler to keep
        // its message.
        outcome = failure(Status::ReadFailed, exceptionText(operation, QString::fromLatin1(e)));
    } catch (...) {
        outcome = failure(Status::ReadFailed, QStringLiteral("Calculate failed!"));
    }
    if (!outcome.ok()) {
        // The half-read tree goes; the open project gets back any registry
        // entries that the new nodes took over.
        fresh.reset();
        // Comes after the reset, so nothing the dying nodes do to the registry can undo it.
        registerTree(current);
        return outcome;
    }
    // A tree held here before is destroyed by this assignment.
    tree = std::move(fresh);
    return outcome;
}

// ---------------------------------------------------------------- reader

ProjectFileReader::ProjectFileReader(const QString& path) : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly)) {
        fail(ProjectFile::Status::CannotOpen, QString::fromLatin1(kOpenFailed));
        return;
    }
    // Set before the tables are read, since XMLIO is given only positions and no file.
    ptr_globleMatrixRFile = &m_file;
    try {
        if (!readLayout())
            return;
        if (m_hasTrailer) {
            XMLIO::ReadMapGUID({}, true, &m_layout.guidStart, &m_layout.guidLength);
            XMLIO::ReadMapRowColNames({}, true, &m_layout.nameStart, &m_layout.nameLength);
        }
        if (!m_file.seek(m_layout.xmlStart)) {
            fail(ProjectFile::Status::InvalidFormat, QString::fromLatin1(kInvalidFormat));
            return;
        }
        const QByteArray xml = m_file.read(m_layout.xmlLength);
        // The depth check comes first: the DOM parser recurses per level.
        if (xml.size() != m_layout.xmlLength || !XmlDepth::parse(xml, m_doc)) {
            // A failed reader keeps no partly built document.
            m_doc.clear();
            fail(ProjectFile::Status::InvalidFormat, QString::fromLatin1(kInvalidFormat));
        }
    } catch (const std::bad_alloc&) {
        fail(ProjectFile::Status::OutOfMemory, QStringLiteral("Out of Memory!"));
    }
}

ProjectFileReader::~ProjectFileReader()
{
    const qint64 zero = 0;
    XMLIO::ReadMapGUID({}, true, &zero, &zero);
    XMLIO::ReadMapRowColNames({}, true, &zero, &zero);
    // Another reader may have put its own file here in the meantime; that one is left in place.
    if (ptr_globleMatrixRFile == &m_file)
        ptr_globleMatrixRFile = nullptr;
}

void ProjectFileReader::fail(ProjectFile::Status status, const QString& message)
{
    m_outcome = ProjectFile::Outcome{status, message, QString()};
}

// Finds the parts of the file from its last line. Without ";Version=" in that line the file counts
// as the old form; with it, the numbers must all parse and fit together, or the file is refused.
bool ProjectFileReader::readLayout()
{
    const qint64 size = m_file.size();
    const qint64 tailStart = qMax<qint64>(0, size - kTailBytes);
    if (!m_file.seek(tailStart)) {
        fail(ProjectFile::Status::CannotOpen, QString::fromLatin1(kOpenFailed));
        return false;
    }
    const QByteArray tail = m_file.read(size - tailStart);
    // Without a line feed this is -1, so the whole tail becomes the line and lineStart equals
    // tailStart. In a file of 1000 bytes the tail starts at 700; a line feed at index 199 puts the
    // line at 900.
    const int lf = tail.lastIndexOf('\n');
    const QByteArray line = tail.mid(lf + 1);
    const qint64 lineStart = tailStart + lf + 1;

    const int versionAt = line.indexOf(";Version=");
    if (versionAt < 0) {
        // The old form: the whole file is the XML.
        g_Veltrane_Version = QStringLiteral("1.1.0");
        m_layout = ProjectFile::Layout();
        m_layout.xmlLength = size;
        m_layout.version = g_Veltrane_Version;
        if (size > qint64(std::numeric_limits<int>::max())) {
            fail(ProjectFile::Status::InvalidFormat, QString::fromLatin1(kInvalidFormat));
            return false;
        }
        return true;
    }

    static const char* const keys[] = {"guidStartPos=",       ",guidLength=",   ";ColRowNameStartPos=",
                                       ",ColRowNameLength=", ";nXmlStartPos=", ",nXmlLength=",
                                       ";Version="};
    qint64 numbers[6] = {};
    int from = 0;
    bool ok = line.startsWith(keys[0]);
    // Each number is the text between its key and the next one. For
    // "guidStartPos=0,guidLength=120" the first key is at 0 and the second at 14, so the number is
    // the single character at 13. The search then goes on from 14, which enforces the order of the
    // keys.
    for (int i = 0; ok && i < 6; ++i) {
        const int at = line.indexOf(keys[i], from);
        const int next = line.indexOf(keys[i + 1], at < 0 ? from : at);
        ok = at >= 0 && next >= 0;
        if (ok) {
            const int begin = at + int(qstrlen(keys[i]));
            ok = parseNumber(line.mid(begin, next - begin), numbers[i]);
            from = next;
        }
    }
    // 9 is the length of ";Version=".
    const QString version = QString::fromUtf8(line.mid(versionAt + 9)).trimmed();
    static const QRegularExpression versionForm(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"));
    ok = ok && versionForm.match(version).hasMatch();

    // Filled in even when a check has already failed; the constructor stops on a false return and
    // does not use it. The range checks below bound each length by subtraction before adding it to
    // its start, so huge numbers cannot overflow the sums.
    ProjectFile::Layout& l = m_layout;
    l.guidStart = numbers[0];
    l.guidLength = numbers[1];
    l.nameStart = numbers[2];
    l.nameLength = numbers[3];
    l.xmlStart = numbers[4];
    l.xmlLength = numbers[5];
    l.version = version;
    // Blocks, tables and XML lie in this order, and the XML ends with the line
    // feed right before the trailer. Numbers are digits only, so not negative.
    ok = ok && l.guidStart <= lineStart && l.guidLength <= lineStart - l.guidStart &&
         l.guidStart + l.guidLength <= l.nameStart && l.nameStart <= lineStart &&
         l.nameLength <= lineStart - l.nameStart && l.nameStart + l.nameLength <= l.xmlStart &&
         l.xmlStart <= lineStart && l.xmlLength == lineStart - 1 - l.xmlStart &&
         l.xmlLength <= qint64(std::numeric_limits<int>::max());
    if (!ok) {
        fail(ProjectFile::Status::InvalidFormat, QString::fromLatin1(kInvalidFormat));
        return false;
    }
    // Set after all checks, so a refused trailer leaves the global version alone.
    g_Veltrane_Version = version;
    m_hasTrailer = true;
    return true;
}

} // namespace Interfaces
} // namespace VLT
