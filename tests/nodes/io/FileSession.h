#pragma once
// Test helpers: a scratch project file set as the write or read file of the
// serialisers for the lifetime of the object, a format-version guard, and a
// node's stream-form content.

#include "core/NodeBase.h"
#include "core/ProjectFileState.h"

#include <QByteArray>
#include <QDomDocument>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <cstring>
#include <vector>

namespace VltTest {

// Sets g_Veltrane_Version for one scope and restores it afterwards.
class VersionGuard
{
public:
    explicit VersionGuard(const QString& v) : m_old(g_Veltrane_Version) { g_Veltrane_Version = v; }
    ~VersionGuard() { g_Veltrane_Version = m_old; }

private:
    QString m_old;
};

// A project file being written; `bytes()` closes it and returns its content.
class WriteSession
{
public:
    WriteSession() : m_file(m_dir.filePath("w.vlt"))
    {
        m_file.open(QIODevice::WriteOnly);
        ptr_globleMatrixWFile = &m_file;
    }
    ~WriteSession() { ptr_globleMatrixWFile = nullptr; }
    QByteArray bytes()
    {
        ptr_globleMatrixWFile = nullptr;
        m_file.close();
        QFile f(m_file.fileName());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private:
    QTemporaryDir m_dir;
    QFile m_file;
};

// A project file holding `content`, set as the read file of the serialisers.
class ReadSession
{
public:
    explicit ReadSession(const QByteArray& content) : m_file(m_dir.filePath("r.vlt"))
    {
        m_file.open(QIODevice::WriteOnly);
        m_file.write(content);
        m_file.close();
        m_file.open(QIODevice::ReadOnly);
        ptr_globleMatrixRFile = &m_file;
    }
    ~ReadSession() { ptr_globleMatrixRFile = nullptr; }

private:
    QTemporaryDir m_dir;
    QFile m_file;
};

template <typename T>
QByteArray rawBytes(const std::vector<T>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), int(v.size() * sizeof(T)));
}

inline QDomElement newRoot(QDomDocument& doc)
{
    QDomElement root = doc.createElement("Node");
    doc.appendChild(root);
    return root;
}

// Runs f and returns the C string it throws, or an empty string.
template <typename F>
QString thrownText(F f)
{
    try {
        f();
    } catch (const char* e) {
        return QString::fromLatin1(e);
    }
    return QString();
}

// The node's stream-form content inside an element "Node".
inline QString streamed(VLT::Interfaces::NodeBase& node)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.writeStartElement(QStringLiteral("Node"));
    node.Save3XML_Content(writer);
    writer.writeEndElement();
    return text;
}

} // namespace VltTest
