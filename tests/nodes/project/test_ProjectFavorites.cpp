/*
 * Exercises links that stand for another node of the project tree. A link holds its original node
 * and that node's parent both as pointers and as GUIDs; the GUIDs go into the file, and after
 * loading the pointers are found again from them. A link disappears when its original is deleted,
 * while deleting the link leaves the original alone. Its name and description depend on the
 * original and its parent, and the folder can sort its links by creation time or name. The tests
 * of links start from the small tree in Project.
 */
#include "core/NodeBase.h"
#include "core/NodeFactrory.h"
#include "hca/HCA.h"
#include "io/ProjectFile.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"
#include "models/NodeModel.h"
#include "plots/NodeHCATreePlot.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "project/NodeFold.h"
#include "project/NodeFoldProjectFavorites.h"
#include "project/NodeProject.h"
#include "project/NodeProjectFavorites.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <memory>

using namespace VLT::Interfaces;

namespace {

// The tree P with Data / Spectrum, Other and an empty favourites folder. root owns every node, the
// other members are borrowed pointers. Members are initialised in declaration order, so root has
// to come first and data before spectrum.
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
    // Two spaces part date and time and a line feed ends the text; linkAt() has to copy this
    // format.
    EXPECT_TRUE(QRegularExpression("^\\d{4}/\\d\\d/\\d\\d  \\d\\d:\\d\\d:\\d\\d\\n$").match(link->createTime()).hasMatch());
    // A link to a plain node keeps the name it was built with.
    EXPECT_EQ(link->GetName(), "fav");

    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement("Child");
    link->Save3XML_Content(w);
    w.writeEndElement();
    // Only the ten characters of the date are compared, because the stream writer escapes the
    // trailing line feed inside an attribute.
    EXPECT_TRUE(xml.contains("<NodeProjectFavorites m_sCreateTime=\"" + link->createTime().left(10).toUtf8()));
    EXPECT_TRUE(xml.contains("m_sOriginalGuid=\"" + p.spectrum->GetGUID().toUtf8() + "\""));

    // Replaces the pointer alone; the stored GUID still names Spectrum, so the two can refer to
    // different nodes afterwards.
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
    // This destroys Spectrum and with it the links a and b, whose pointers dangle from here on.
    // Link b goes too although it was given no parent node.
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
    // The first lost link went with its target, so a second one is made without a target, to test
    // that an empty reference survives the file.
    lost = new NodeProjectFavorites("lost", nullptr, nullptr, p.folder);

    QTemporaryDir dir;
    const QString path = dir.filePath("fav.vlt");
    ASSERT_TRUE(ProjectFile::save(path, *p.root).ok());
    std::unique_ptr<NodeBase> back;
    // The first project stays open, so both trees now hold nodes with the same GUIDs. Rebinding
    // therefore has to look inside the loaded tree; a lookup over all open nodes could return
    // Spectrum of the old one.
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
    // An unescaped line feed in an XML attribute would be read back as a space, so this shows that
    // it was written escaped.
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

// Name and description follow the kind of the original node and whether the
// node above it owns results (a model here).
TEST(ProjectFavorites, NamesAndDescriptionsFollowTheOriginalNode)
{
    Project p;
    auto* model = new NodeModel("Model", p.root.get());
    auto* m = new NodeMatrix("M", arma::mat(3, 2, arma::fill::ones), true, true, model);
    auto* plain = new NodeMatrix("Plain", arma::mat(2, 2, arma::fill::ones), true, true, p.data);

    auto* fromModel = new NodeProjectFavorites("", m, model, p.folder);
    EXPECT_EQ(fromModel->GetName(), "M_Model");
    NodeMatrixInfo expected;
    expected.CloneFrom(m->getInfo());
    expected.name = "M_Model";
    expected.createTime = fromModel->createTime();
    EXPECT_EQ(fromModel->GetDescription(), expected.value() + "\n\nFrom: Model / M\n");

    // Data owns no results, so the name gets no suffix and the description no trail to the
    // original.
    auto* fromData = new NodeProjectFavorites("", plain, p.data, p.folder);
    EXPECT_EQ(fromData->GetName(), "Plain");
    EXPECT_EQ(fromData->GetDescription(), plain->getInfo().value());

    // A view under a model: its parent matrix between the names when it has one.
    auto* loose = new NodeMatrixSubSet("V", model);
    // With no parent matrix the two names are joined without an underscore, V and Model to VModel;
    // with one, the next case gives W_M_Model.
    EXPECT_EQ(NodeProjectFavorites("", loose, model, nullptr).GetName(), "VModel");
    auto* view = new NodeMatrixSubSet("W", m, QVector<int>{0, 1}, QVector<int>{0}, model);
    NodeProjectFavorites viewLink("", view, model, nullptr);
    EXPECT_EQ(viewLink.GetName(), "W_M_Model");
    EXPECT_TRUE(viewLink.GetDescription().endsWith("\n\nFrom: Model / M / W\n"));
    EXPECT_TRUE(viewLink.GetDescription().contains(": W_M_Model\n"));

    // A plot without a parent node keeps its name.
    NodeMatrixSubSetPlot plot("Line", p.data);
    // plot and plotLink are locals, destroyed in reverse order: the link, then the plot, and p
    // last. The plot thus goes before the tree it hangs in, which would otherwise delete an object
    // on the stack.
    NodeProjectFavorites plotLink("kept", &plot, nullptr, nullptr);
    EXPECT_EQ(plotLink.GetName(), "kept");
    EXPECT_EQ(plotLink.GetDescription(), plot.getInfo().value() + "\n" + plot.NodeMatrixSubSet::getInfo().value()
                                             + "Created Time:" + plotLink.createTime());

    // Renaming the parent node rebuilds the link (the tree announces renames).
    model->SetName("Model 2");
    // The link recomputes its name on this signal of the parent node, from M_Model to M_Model 2.
    emit model->nameChanged();
    EXPECT_EQ(fromModel->GetName(), "M_Model 2");
    // A folder or a model as original node: the name it was built with.
    EXPECT_EQ(NodeProjectFavorites("own", model, p.root.get(), nullptr).GetName(), "own");
}

namespace {

// A link whose creation time is read from the project file.
NodeProjectFavorites* linkAt(const QString& name, const QString& time, NodeBase* folder)
{
    auto* link = new NodeProjectFavorites(name, nullptr, nullptr, folder);
    QDomDocument doc;
    QDomElement node = doc.createElement("Node");
    QDomElement e = doc.createElement("NodeProjectFavorites");
    e.setAttribute("m_sCreateTime", "2026/12/17  " + time + "\n");
    // ReadFromXML_Content looks for the element below the node it is given, hence the wrapper. The
    // wrapper has no name, so the name is set again after reading.
    node.appendChild(e);
    link->ReadFromXML_Content(node);
    link->SetName(name);
    return link;
}

QStringList namesOf(const NodeBase& folder)
{
    QStringList names;
    for (const NodeBase* child : folder.GetChildren())
        names << child->GetName();
    return names;
}

} // namespace

TEST(ProjectFavorites, FolderSortsLinksByTimeOrName)
{
    Project p;
    linkAt("c", "10:00:05", p.folder);
    linkAt("B", "09:59:59", p.folder);
    linkAt("a", "10:00:01", p.folder);
    // With zero-padded fields the order of the texts is the order of the times: 09:59:59,
    // 10:00:01, 10:00:05.
    p.folder->sortWithCreateTime();
    EXPECT_EQ(namesOf(*p.folder), QStringList({"B", "a", "c"}));
    p.folder->sortWithName();
    // Case is ignored; by character code B would come before a.
    EXPECT_EQ(namesOf(*p.folder), QStringList({"a", "B", "c"}));

    // Anything but links in the folder, or nothing: unchanged.
    new NodeBase("copy", p.folder);
    // This link would be first by time and by name, so its last place below shows that nothing was
    // sorted; one plain node in the folder is enough to prevent it.
    linkAt("0", "00:00:00", p.folder);
    p.folder->sortWithName();
    EXPECT_EQ(namesOf(*p.folder), QStringList({"a", "B", "c", "copy", "0"}));
    NodeFoldProjectFavorites empty;
    empty.sortWithCreateTime();
    EXPECT_TRUE(empty.GetChildren().isEmpty());
}

TEST(ProjectFavorites, CustomPlotFolderAndClusterTreePlot)
{
    std::unique_ptr<NodeBase> folder(NodeFactrory::CreateNode(NodeBase::NT_NodeFoldCustomPlot));
    ASSERT_NE(qobject_cast<NodeFoldCustomPlot*>(folder.get()), nullptr);
    EXPECT_EQ(folder->GetName(), "Custom Plot");
    EXPECT_FALSE(folder->GetNameEditAble());
    EXPECT_FALSE(folder->GetContenEditAble());
    new NodeBase("Custom Plot", folder.get());
    EXPECT_EQ(folder->AssignNewChildName("Custom Plot"), "Custom Plot_1");

    std::unique_ptr<NodeBase> tree(NodeFactrory::CreateNode(NodeBase::NT_NodeHCATreePlot));
    auto* plot = qobject_cast<NodeHCATreePlot*>(tree.get());
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->m_pHCAModel, nullptr);
    VLT::HCA::HCA_Model model;
    // The plot only borrows the model. model is declared after tree and so is destroyed first,
    // which means the plot must not use this pointer in its destructor.
    plot->m_pHCAModel = &model;
    std::unique_ptr<NodeBase> copy(plot->Clone());
    ASSERT_NE(qobject_cast<NodeHCATreePlot*>(copy.get()), nullptr);
    // A clone starts without a model; whoever clones the plot has to set it.
    EXPECT_EQ(qobject_cast<NodeHCATreePlot*>(copy.get())->m_pHCAModel, nullptr);
}
