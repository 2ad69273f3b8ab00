#pragma once
// The project file (".vlt"): matrix blocks from offset 0, the GUID table, the
// name table, the XML of the node tree, a line feed and one trailer line that
// says where the tables and the XML lie. Files without a trailer are the old
// all-XML form "1.1.0".
//
// Saving goes through a save file written unbuffered (WholeFile), so a failed
// save, a full disk among the causes, leaves the old file as it was. Opening reads into a new tree, which the caller takes only on success.

#include "core/VeltraneQTNodes_global.h"

#include <QDomDocument>
#include <QFile>
#include <QString>

#include <functional>
#include <memory>

namespace VLT {
namespace Interfaces {

class NodeBase;

class VELTRANEQTNODES_EXPORT ProjectFile
{
public:
    enum class Status {
        Ok,
        CannotCreate,  // the target cannot be created or written
        CannotOpen,    // the file cannot be opened for reading
        InvalidFormat, // trailer, layout or XML is not a project file
        ReadFailed,    // a matrix block or model is damaged, or the tree failed to read
        OutOfMemory,
    };

    struct Outcome
    {
        Status status = Status::Ok;
        QString message; // the text to show the user; empty on success
        // Of a failed save: "<path>: <the system's reason>" when the disk gave
        // one (the message's last line then), else empty.
        QString reason;
        bool ok() const { return status == Status::Ok; }
    };

    // Where the parts of a file lie, as the trailer records them.
    struct Layout
    {
        qint64 guidStart = 0, guidLength = 0;
        qint64 nameStart = 0, nameLength = 0;
        qint64 xmlStart = 0, xmlLength = 0;
        QString version;
    };

    ProjectFile() = delete;

    static QString trailerText(const Layout& layout);

    // Writes the tree under root as a project file.
    static Outcome save(const QString& path, NodeBase& root);
    // Writes one node with its subtree, under the project root's own content.
    // The trailer carries the node's version.
    static Outcome saveNode(const QString& path, NodeBase& projectRoot, NodeBase& node);
    // The same, with writeNode filling the node's element in place of the
    // node's own Save2XML (a model saved with only some of its sub-nodes).
    using NodeWriter = std::function<void(QDomDocument& doc, QDomElement& element)>;
    static Outcome saveNode(const QString& path, NodeBase& projectRoot, NodeBase& node, const NodeWriter& writeNode);

    // Reads a project into a new tree. On success `tree` receives it; on
    // failure `tree` is left alone, and the nodes of `current` (the project
    // that stays open) keep their places in the GUID registry.
    // `operation` names the caller in exception reports.
    static Outcome open(const QString& path, std::unique_ptr<NodeBase>& tree, NodeBase* current = nullptr,
                        const QString& operation = QStringLiteral("ProjectFile::open"));
};

// An open project file with its tables loaded and its XML parsed, set as the
// read file of the serialisers for as long as the object lives (node import
// reads chosen nodes while it is open). The destructor closes the file and
// empties the read tables. One reader at a time: the read file is process-wide.
class VELTRANEQTNODES_EXPORT ProjectFileReader
{
public:
    explicit ProjectFileReader(const QString& path);
    ~ProjectFileReader();
    ProjectFileReader(const ProjectFileReader&) = delete;
    ProjectFileReader& operator=(const ProjectFileReader&) = delete;

    const ProjectFile::Outcome& outcome() const { return m_outcome; }
    const ProjectFile::Layout& layout() const { return m_layout; }
    QDomElement documentElement() const { return m_doc.documentElement(); }

private:
    bool readLayout();
    void fail(ProjectFile::Status status, const QString& message);

    QFile m_file;
    QDomDocument m_doc;
    ProjectFile::Layout m_layout;
    ProjectFile::Outcome m_outcome;
    bool m_hasTrailer = false;
};

} // namespace Interfaces
} // namespace VLT
