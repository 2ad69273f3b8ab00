#pragma once
// Test helpers for the model commands: a whole project-file round trip of a
// tree, and the node XML of one command written with a scratch data file.

#include "core/NodeBase.h"
#include "core/NodeFactrory.h"
#include "core/ProjectFileState.h"
#include "io/ProjectFile.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <memory>

namespace cmdtest {

using namespace VLT::Interfaces;

// Saves the tree under root as a .vlt file and opens it into a new tree.
inline std::unique_ptr<NodeBase> saveAndOpen(NodeBase& root)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("commands.vlt");
    const ProjectFile::Outcome saved = ProjectFile::save(path, root);
    EXPECT_TRUE(saved.ok()) << saved.message.toStdString();
    std::unique_ptr<NodeBase> back;
    const ProjectFile::Outcome opened = ProjectFile::open(path, back, &root);
    EXPECT_TRUE(opened.ok()) << opened.message.toStdString();
    return back;
}

// The first child of the reopened tree as a T (null when it is not one).
template<class T> T* child(const std::unique_ptr<NodeBase>& tree, int i = 0)
{
    return tree ? qobject_cast<T*>(tree->GetChildren().value(i)) : nullptr;
}

// Node XML of single commands, with matrix blocks in one scratch file.
class XmlScope
{
public:
    XmlScope()
    {
        m_file.open();
        ptr_globleMatrixWFile = &m_file;
        ptr_globleMatrixRFile = &m_file;
    }
    ~XmlScope()
    {
        ptr_globleMatrixWFile = nullptr;
        ptr_globleMatrixRFile = nullptr;
    }

    QDomElement save(NodeBase& node)
    {
        QDomElement e = m_doc.createElement("Node");
        m_doc.appendChild(e);
        node.Save2XML(m_doc, e);
        return e;
    }

    // A node of the element's type from the factory, then read from it.
    static std::unique_ptr<NodeBase> load(QDomElement& e)
    {
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NodeType(e.attribute("NodeType").toInt())));
        if (node)
            node->ReadFromXML(e);
        return node;
    }

    QDomDocument& doc() { return m_doc; }

private:
    QTemporaryFile m_file;
    QDomDocument m_doc;
};

// The node's class element with every attribute and child removed.
inline void emptyClassElement(QDomElement& node, const QString& name)
{
    QDomElement e = node.firstChildElement(name);
    QDomElement bare = node.ownerDocument().createElement(name);
    node.replaceChild(bare, e);
}

} // namespace cmdtest
