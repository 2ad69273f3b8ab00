/*
 * Checks the project tree from creation to deletion, and the layout node that refers to other
 * nodes in it. The factory turns a type code into a parentless node, which NodeHashMap finds by
 * GUID while it lives. Deleting a node emits aboutToBeDeleted with its GUID, and a listed node's
 * entry in NodeLayout4 is emptied. The connections behind this do not show in the layout's lists,
 * so receivers() counts them, to prove that no node is connected twice or stays connected after
 * its replacement.
 */
#include "core/NodeFactrory.h"
#include "core/NodeHashMap.h"
#include "models/NodeModel.h"
#include "project/NodeFold.h"
#include "project/NodeFoldMultModels.h"
#include "project/NodeLayout4.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QDomDocument>

#include <memory>

using namespace VLT::Interfaces;

namespace {

// Number of connections to a node's deletion announcement. QObject::receivers
// is protected; a member pointer taken through a derived class reaches it
// without pretending the node is of another type.
struct ConnectionCount : NodeBase
{
    using QObject::receivers;
};

int receivers(NodeBase* node)
{
    // The using declaration makes the member accessible but leaves its class as QObject, so the
    // pointer can be applied to a NodeBase without a cast.
    int (QObject::*count)(const char*) const = &ConnectionCount::receivers;
    // The signal is matched by its text; another parameter list in it would count 0 instead of
    // failing to compile.
    return (node->*count)(SIGNAL(aboutToBeDeleted(QString)));
}

} // namespace

TEST(ProjectNodes, FactoryBuildsEveryTreeClassWithItsCode)
{
    struct Case { qint32 code; const char* cls; QString name; };
    const QList<Case> cases = {
        {0x0, "VLT::Interfaces::NodeBase", "Node"},
        {0x1, "VLT::Interfaces::NodeProject", "Project"},
        {0x2, "VLT::Interfaces::NodeLayout4", "Layout"},
        {0x100, "VLT::Interfaces::NodeFold", "K-fold"},
        {0x101, "VLT::Interfaces::NodeFoldRawDatas", "Raw Data"},
        {0x102, "VLT::Interfaces::NodeFoldColSets", "Column Sets"},
        {0x103, "VLT::Interfaces::NodeFoldRowSets", "Row Sets"},
        {0x104, "VLT::Interfaces::NodeFoldSubSets", "Sub Sets"},
        {0x105, "VLT::Interfaces::NodeFoldResult", "Results"},
        {0x106, "VLT::Interfaces::NodeFoldValidation", "Cross-validation"},
        {0x109, "VLT::Interfaces::NodeFoldPlots", "Plots"},
        {0x10a, "VLT::Interfaces::NodeFoldBatchTreatment", "Batch Processing Methods"},
        {0x10b, "VLT::Interfaces::NodeFoldIntermediateResult", "Intermediate Results"},
        {0x10c, "VLT::Interfaces::NodeFoldMultModels", "Multi-models"},
        {0x1008, "VLT::Interfaces::NodeModel", "Unknown"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(static_cast<NodeBase::NodeType>(c.code)));
        ASSERT_NE(node, nullptr) << std::hex << c.code;
        EXPECT_STREQ(node->metaObject()->className(), c.cls);
        EXPECT_EQ(node->GetNodeType(), c.code);
        EXPECT_EQ(node->GetName(), c.name);
        EXPECT_EQ(node->GetParent(), nullptr);
        // Construction alone enters the node in the map, with no parent or project needed.
        EXPECT_EQ(NodeHashMap::FindNode(node->GetGUID()), node.get());
    }
    // 0x107 and 0x10e lie close to valid folder codes but make nothing: an unknown code gives
    // null, not a plain NodeBase, so callers have to test the result.
    for (qint32 code : {0x107, 0x7ffff0, -1, 0x10e})
        EXPECT_EQ(NodeFactrory::CreateNode(static_cast<NodeBase::NodeType>(code)), nullptr) << std::hex << code;

    // Whatever later classes register, a made node has no parent.
    for (NodeBase::NodeType code : NodeFactrory::registeredTypes(NodeFactrory::Table::Node)) {
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(code));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetParent(), nullptr);
        EXPECT_TRUE(node->GetChildren().isEmpty());
    }
}

TEST(ProjectNodes, FoldersNameAndLockThemselves)
{
    NodeProject project("P");
    EXPECT_EQ(project.GetNodeType(), NodeBase::NT_NodeProject);
    EXPECT_TRUE(project.closeProject() && project.newProject() && project.openProject());
    EXPECT_EQ(project.getVersion(), "3.1.0");

    // The project is still empty, so with true the absent folder is created and returned.
    NodeBase* raw = project.GetSubNode(NodeBase::NT_NodeFoldRawDatas, true);
    ASSERT_TRUE(qobject_cast<NodeFoldRawDatas*>(raw));
    EXPECT_EQ(raw->GetName(), "Raw Data");
    EXPECT_FALSE(raw->GetContenEditAble());
    EXPECT_FALSE(raw->GetNameEditAble());
    EXPECT_TRUE(raw->GetDeleteEditAble());

    NodeFold fold("  K-fold  ");
    EXPECT_EQ(fold.GetName(), "  K-fold  ");
    EXPECT_FALSE(fold.GetNameEditAble());

    NodeFoldMultModels models;
    EXPECT_EQ(models.GetNodeType(), NodeBase::NT_NodeFoldMultModels);
    // Its code 0x10c lies among the folder codes, yet the class derives from NodeModel, so code
    // that casts to models will meet it.
    EXPECT_TRUE(qobject_cast<NodeModel*>(&models));
    EXPECT_FALSE(models.GetContenEditAble());
}

TEST(ProjectNodes, ProjectTreeOperations)
{
    NodeProject project("P");
    NodeBase* raw = project.GetSubNode(NodeBase::NT_NodeFoldRawDatas, true);
    NodeBase* results = project.GetSubNode(NodeBase::NT_NodeFoldResult, true);
    // An empty request gives New Item. The first node is already in the folder when the second
    // name is asked for, hence New Item_1.
    auto* data = new NodeBase(raw->AssignNewChildName(""), raw);
    auto* data2 = new NodeBase(raw->AssignNewChildName(""), raw);
    auto* nested = new NodeBase("nested", data);
    EXPECT_EQ(data->GetName(), "New Item");
    EXPECT_EQ(data2->GetName(), "New Item_1");
    EXPECT_EQ(nested->GetPath(), "Raw Data /New Item /nested");

    // Move a subtree to another folder.
    results->PushBackChildNode(data);
    // Adding the node to Results also takes it out of Raw Data, and nested follows its parent
    // without a call of its own.
    EXPECT_EQ(nested->GetPath(), "Results /New Item /nested");
    EXPECT_EQ(raw->GetChildren().size(), 1);

    // Clone: new GUIDs, same content.
    std::unique_ptr<NodeBase> copy(project.Clone());
    ASSERT_TRUE(qobject_cast<NodeProject*>(copy.get()));
    ASSERT_EQ(copy->GetChildrenAll().size(), project.GetChildrenAll().size());
    for (int i = 0; i < project.GetChildrenAll().size(); ++i) {
        NodeBase* x = project.GetChildrenAll()[i];
        NodeBase* y = copy->GetChildrenAll()[i];
        EXPECT_EQ(x->GetName(), y->GetName());
        EXPECT_EQ(x->GetNodeType(), y->GetNodeType());
        // Both trees are alive together and nodes are looked up by GUID, so a copied GUID would
        // make the lookup ambiguous.
        EXPECT_NE(x->GetGUID(), y->GetGUID());
        EXPECT_EQ(x->GetNameEditAble(), y->GetNameEditAble());
    }

    // Delete: the announcement carries the GUID and the entry goes.
    QStringList announced;
    QObject::connect(nested, &NodeBase::aboutToBeDeleted, [&announced](QString g) { announced << g; });
    // Read beforehand, as nested is destroyed together with its parent data. That also ends the
    // connection before the captured list goes out of scope.
    const QString guid = nested->GetGUID();
    results->RemoveChildNode(data);
    EXPECT_EQ(announced, QStringList({guid}));
    EXPECT_EQ(NodeHashMap::FindNode(guid), nullptr);
    EXPECT_TRUE(results->GetChildren().isEmpty());
}

TEST(NodeLayout4, EntriesFollowTheNodesTheyList)
{
    NodeProject project("P");
    auto* a = new NodeBase("A", &project);
    auto* b = new NodeBase("B", &project);
    // A null entry is allowed and keeps its place, with an empty GUID beside it.
    auto* layout = new NodeLayout4({a, nullptr, b}, "L", &project);
    EXPECT_EQ(layout->GetNodeType(), NodeBase::NT_NodeLayout4);
    EXPECT_EQ(layout->getSubNodeGuidList(), QStringList({a->GetGUID(), "", b->GetGUID()}));
    EXPECT_EQ(receivers(a), 1);

    QDomDocument doc;
    QDomElement e = doc.createElement("Layout");
    layout->Save2XML(doc, e);
    QDomElement list = e.firstChildElement("SubNodes");
    EXPECT_EQ(list.attribute("Count"), "3");
    EXPECT_EQ(list.elementsByTagName("SubNode").size(), 3);

    const QString bGuid = b->GetGUID();
    delete a;
    // Entries are emptied, not erased, so b stays at index 2 and the places of a layout do not
    // shift.
    EXPECT_EQ(layout->getSubNodeList(), QList<NodeBase*>({nullptr, nullptr, b}));
    EXPECT_EQ(layout->getSubNodeGuidList(), QStringList({"", "", bGuid}));

    QDomElement e2 = doc.createElement("Layout");
    layout->Save2XML(doc, e2);
    QDomNodeList entries = e2.firstChildElement("SubNodes").elementsByTagName("SubNode");
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.at(0).toElement().attribute("GUID"), "");
    EXPECT_EQ(entries.at(1).toElement().attribute("GUID"), "");
    EXPECT_EQ(entries.at(2).toElement().attribute("GUID"), bGuid);

    // A clone lists the same nodes, not copies.
    std::unique_ptr<NodeBase> copy(layout->Clone());
    auto* copied = qobject_cast<NodeLayout4*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getSubNodeList(), layout->getSubNodeList());
}

TEST(NodeLayout4, ReadingResolvesLaterAndConnectsOnce)
{
    NodeProject project("P");
    auto* a = new NodeBase("A", &project);
    const QString ghost = QStringLiteral("{00000000-0000-0000-0000-00000000abcd}");
    QDomDocument doc;
    // Count says 5, but two SubNode elements are present and Other is skipped: the reader goes by
    // the elements found, as the list of two below shows.
    doc.setContent(QStringLiteral("<L Name='L' NodeType='2'><SubNodes Count='5'>"
                                  "<SubNode GUID='%1'/><Other/><SubNode GUID='%2'/></SubNodes></L>")
                       .arg(a->GetGUID(), ghost));
    QDomElement e = doc.documentElement();

    auto* layout = new NodeLayout4({}, "L", &project);
    layout->ReadFromXML_Content(e);
    layout->ReadFromXML_Content(e);   // reading twice must not double the connections
    EXPECT_EQ(receivers(a), 1);
    EXPECT_EQ(layout->getSubNodeList(), QList<NodeBase*>({a, nullptr}));
    // The GUID without a node is kept beside a null pointer; a later pass needs it to find the
    // node.
    EXPECT_EQ(layout->getSubNodeGuidList(), QStringList({a->GetGUID(), ghost}));

    // The missing node appears later (as when it comes after the layout in a file).
    auto* late = new NodeBase("late", &project);
    QDomDocument d2;
    d2.setContent(QStringLiteral("<N Name='late' GUID='%1' NodeType='0'/>").arg(ghost));
    QDomElement le = d2.documentElement();
    late->ReadFromXML_Content(le);
    // The entry is filled when this call goes through the tree and resolves the kept GUIDs again.
    // It also connects the layout to the new node.
    project.UpdateNodeGUID2NodePtr();
    EXPECT_EQ(layout->getSubNodeList(), QList<NodeBase*>({a, late}));
    EXPECT_EQ(receivers(late), 1);

    // Deleting a node that changed its GUID after it was listed still clears it.
    QDomDocument d3;
    d3.setContent(QStringLiteral("<N Name='A' GUID='{00000000-0000-0000-0000-0000000000aa}' NodeType='0'/>"));
    QDomElement ae = d3.documentElement();
    // The node now has another GUID than the one the layout read, so clearing the entry by that
    // old GUID alone would miss it.
    a->ReadFromXML_Content(ae);
    delete a;
    EXPECT_EQ(layout->getSubNodeList(), QList<NodeBase*>({nullptr, late}));
}

TEST(NodeLayout4, ReplacingReferences)
{
    NodeProject project("P");
    auto* a = new NodeBase("A", &project);
    auto* b = new NodeBase("B", &project);
    auto* c = new NodeBase("C", &project);
    // a is listed twice, so a replacement has to reach both entries while c gets one connection.
    auto* layout = new NodeLayout4({a, b, a}, "L", &project);

    // A null node to search for changes nothing, and c is not put anywhere.
    project.UpdateRefNodePtr(nullptr, c);
    EXPECT_EQ(layout->getSubNodeList(), QList<NodeBase*>({a, b, a}));

    project.UpdateRefNodePtr(a, c);
    EXPECT_EQ(layout->getSubNodeList(), QList<NodeBase*>({c, b, c}));
    EXPECT_EQ(layout->getSubNodeGuidList(), QStringList({c->GetGUID(), b->GetGUID(), c->GetGUID()}));
    EXPECT_EQ(receivers(c), 1);
    EXPECT_EQ(receivers(a), 0);

    // Replacing with null empties the entry and its GUID and drops the connection, but keeps the
    // place.
    project.UpdateRefNodePtr(b, nullptr);
    EXPECT_EQ(layout->getSubNodeGuidList(), QStringList({c->GetGUID(), "", c->GetGUID()}));
    EXPECT_EQ(receivers(b), 0);

    // The layout going first leaves its nodes free to go later.
    delete layout;
    // The project still destroys b and c at the end of the test, when the layout no longer exists.
    EXPECT_EQ(receivers(c), 0);
}
