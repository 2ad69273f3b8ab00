#pragma once
// Saves a node the way a project save does (raw blocks, GUID and name tables,
// XML text) into a scratch file and reads it back into a new node.

#include "core/NodeBase.h"
#include "core/NodeFactrory.h"
#include "core/ProjectFileState.h"
#include "io/XMLIO.h"

#include <QDomDocument>
#include <QTemporaryFile>

#include <memory>

namespace matrixtest {

using namespace VLT::Interfaces;

struct SavedProject
{
    QString xml;
    qint64 guidStart = 0, guidLength = 0, nameStart = 0, nameLength = 0;
    std::unique_ptr<QTemporaryFile> file;
};

inline SavedProject saveProject(NodeBase& node)
{
    SavedProject saved;
    saved.file = std::make_unique<QTemporaryFile>();
    saved.file->open();
    ptr_globleMatrixWFile = saved.file.get();
    QDomDocument doc;
    QDomElement root = doc.createElement("VeltraneProject");
    doc.appendChild(root);
    node.Save2XML(doc, root);
    XMLIO::SaveMapGUID({}, true, &saved.guidStart, &saved.guidLength);
    XMLIO::SaveMapRowColNames({}, true, &saved.nameStart, &saved.nameLength);
    ptr_globleMatrixWFile = nullptr;
    saved.file->flush();
    saved.xml = doc.toString();
    return saved;
}

inline std::unique_ptr<NodeBase> openProject(const SavedProject& saved)
{
    ptr_globleMatrixRFile = saved.file.get();
    XMLIO::ReadMapGUID({}, true, &saved.guidStart, &saved.guidLength);
    XMLIO::ReadMapRowColNames({}, true, &saved.nameStart, &saved.nameLength);
    QDomDocument doc;
    doc.setContent(saved.xml);
    QDomElement root = doc.documentElement();
    std::unique_ptr<NodeBase> node(
        NodeFactrory::CreateNode(NodeBase::NodeType(root.attribute("NodeType").toInt())));
    if (node) {
        node->ReadFromXML(root);
        node->UpdateNodeGUID2NodePtr();
    }
    const qint64 zero = 0;
    XMLIO::ReadMapGUID({}, true, &zero, &zero);
    XMLIO::ReadMapRowColNames({}, true, &zero, &zero);
    ptr_globleMatrixRFile = nullptr;
    return node;
}

} // namespace matrixtest
