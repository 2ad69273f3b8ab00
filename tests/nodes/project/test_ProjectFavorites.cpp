#include "core/NodeBase.h"
#include "core/NodeFactrory.h"
#include "io/ProjectFile.h"
#include "project/NodeFoldProjectFavorites.h"
#include "project/NodeProject.h"
#include "project/NodeProjectFavorites.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <memory>

using namespace VLT::Interfaces;

namespace {

struct Project
{
    std::unique_ptr<NodeProject> root{new NodeProject("P")};
    NodeBase* data = new NodeBase("Data", root.get());
    NodeBase* spectrum = new NodeBase("Spectrum", data);
    NodeBase* other = new NodeBase("Other", root.get());
    NodeFoldProjectFavorites* folder = new NodeFoldProjectFavorites(root.get());
};

} // namespace

TEST(ProjectFavorites, LinkKeepsItsTargetsByGuid)
{
    Project p;
    auto* link = new NodeProjectFavorites("fav", p.spectrum, p.data, p.folder);
    EXPECT_EQ(link->GetNodeType(), NodeBase::NT_NodeProjectFavorites);
    EXPECT_FALSE(link->GetContenEditAble());
    EXPECT_FALSE(link->GetNameEditAble());
    EXPECT_EQ(link->originalGuid(), p.spectrum->GetGUID());
    EXPECT_EQ(link->originalParentGuid(), p.data->GetGUID());
    EXPECT_TRUE(QRegularExpression("^\\d{4}/\\d\\d/\\d\\d  \\d\\d:\\d\\d:\\d\\d\\n$").match(link->createTime()).hasMatch());
    // A link to a plain node keeps the name it was built with.
    EXPECT_EQ(link->GetName(), "fav");

    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement("Child");
    link->Save3XML_Content(w);
    w.writeEndElement();
    EXPECT_TRUE(xml.contains("<NodeProjectFavorites m_sCreateTime=\"" + link->createTime().left(10).toUtf8()));
    EXPECT_TRUE(xml.contains("m_sOriginalGuid=\"" + p.spectrum->GetGUID().toUtf8() + "\""));

    link->setOriginalNode(p.other);
    EXPECT_EQ(link->getOriginalNode(), p.other);
    EXPECT_EQ(link->originalGuid(), p.spectrum->GetGUID());

    std::unique_ptr<NodeBase> made(NodeFactrory::CreateNode(NodeBase::NT_NodeProjectFavorites));
    ASSERT_NE(qobject_cast<NodeProjectFavorites*>(made.get()), nullptr);
    EXPECT_EQ(made->GetName(), "");
    std::unique_ptr<NodeBase> folder(NodeFactrory::CreateNode(NodeBase::NT_NodeFoldProjectFavorites));
    ASSERT_NE(qobject_cast<NodeFoldProjectFavorites*>(folder.get()), nullptr);
    EXPECT_EQ(folder->GetName(), "Item Favorites");
}

TEST(ProjectFavorites, DeletingTheOriginalRemovesItsLinksOnly)
{
    Project p;
    auto* a = new NodeProjectFavorites("a", p.spectrum, p.data, p.folder);
    auto* b = new NodeProjectFavorites("b", p.spectrum, nullptr, p.folder);
    auto* c = new NodeProjectFavorites("c", p.other, nullptr, p.folder);
    a->init(); // re-initialising adds no second connection
    Q_UNUSED(b);
    p.data->RemoveChildNode(p.spectrum);
    ASSERT_EQ(p.folder->GetChildren().size(), 1);
    EXPECT_EQ(p.folder->GetChildren()[0], c);
    p.folder->RemoveChildNode(c);
    EXPECT_TRUE(p.root->HaseChildNode(p.other));
}

TEST(ProjectFavorites, SavedLinksAreReboundAfterLoading)
{
    Project p;
    auto* link = new NodeProjectFavorites("fav", p.spectrum, p.data, p.folder);
    auto* lost = new NodeProjectFavorites("lost", p.other, nullptr, p.folder);
    p.root->RemoveChildNode(p.other); // also removes "lost" from the folder
    ASSERT_EQ(p.folder->GetChildren().size(), 1);
    lost = new NodeProjectFavorites("lost", nullptr, nullptr, p.folder);

    QTemporaryDir dir;
    const QString path = dir.filePath("fav.vlt");
    ASSERT_TRUE(ProjectFile::save(path, *p.root).ok());
    std::unique_ptr<NodeBase> back;
    const ProjectFile::Outcome o = ProjectFile::open(path, back, p.root.get());
    ASSERT_TRUE(o.ok()) << o.message.toStdString();

    auto* folder = back->GetFirstChildOfClass<NodeFoldProjectFavorites>();
    ASSERT_NE(folder, nullptr);
    ASSERT_EQ(folder->GetChildren().size(), 2);
    auto* link2 = qobject_cast<NodeProjectFavorites*>(folder->GetChildren()[0]);
    auto* lost2 = qobject_cast<NodeProjectFavorites*>(folder->GetChildren()[1]);
    ASSERT_NE(link2, nullptr);
    ASSERT_NE(lost2, nullptr);
    EXPECT_EQ(link2->createTime(), link->createTime());
    EXPECT_TRUE(link2->createTime().endsWith('\n'));
    EXPECT_EQ(link2->GetName(), "fav");
    EXPECT_EQ(lost2->GetName(), "lost");
    EXPECT_EQ(lost2->getOriginalNode(), nullptr);
    EXPECT_EQ(lost->getOriginalNode(), nullptr);

    // Bound to the nodes of the loaded tree, not to those of the open one.
    NodeBase* spectrum2 = link2->getOriginalNode();
    ASSERT_NE(spectrum2, nullptr);
    EXPECT_NE(spectrum2, p.spectrum);
    EXPECT_EQ(spectrum2->GetGUID(), p.spectrum->GetGUID());
    EXPECT_EQ(spectrum2->GetParent()->GetParent(), back.get());
    EXPECT_EQ(link2->getOriginalParentNode()->GetName(), "Data");

    // The loaded link follows its original node's deletion.
    spectrum2->GetParent()->RemoveChildNode(spectrum2);
    ASSERT_EQ(folder->GetChildren().size(), 1);
    EXPECT_EQ(folder->GetChildren()[0], lost2);
}
