#pragma once
// Saves a node as a ".vlt" project file and opens it again into a new tree.

#include "core/NodeBase.h"
#include "io/ProjectFile.h"

#include <QDomDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace matrixtest {

using namespace VLT::Interfaces;

struct SavedProject
{
    std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    QString path;
};

inline SavedProject saveProject(NodeBase& node)
{
    SavedProject saved;
    saved.path = saved.dir->filePath("matrix.vlt");
    const ProjectFile::Outcome outcome = ProjectFile::save(saved.path, node);
    EXPECT_TRUE(outcome.ok()) << outcome.message.toStdString();
    return saved;
}

inline std::unique_ptr<NodeBase> openProject(const SavedProject& saved)
{
    std::unique_ptr<NodeBase> tree;
    const ProjectFile::Outcome outcome = ProjectFile::open(saved.path, tree);
    EXPECT_TRUE(outcome.ok()) << outcome.message.toStdString();
    return tree;
}

// The XML part of a saved project, for checks of the element layout.
inline QDomElement projectXml(const SavedProject& saved, QDomDocument& doc)
{
    ProjectFileReader reader(saved.path);
    EXPECT_TRUE(reader.outcome().ok());
    doc = reader.documentElement().ownerDocument().cloneNode(true).toDocument();
    return doc.documentElement();
}

} // namespace matrixtest
