/*
 * Exercises the node tree, the GUID registry and the factory together. Constructing a NodeBase
 * attaches it to its parent and enters it in NodeHashMap, a table shared by the whole process;
 * deleting it undoes both and deletes its children. Ownership follows the tree: a parent deletes
 * what it holds, and a node obtained by a take call or by Clone belongs to the caller. Many checks
 * therefore look a GUID up in the registry to tell a deleted node from one that was merely
 * detached. Signals are tested last, including delivery across threads.
 */
#include "core/NodeBase.h"
#include "core/NodeFactrory.h"
#include "core/NodeHashMap.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThread>
#include <QCoreApplication>

#include <memory>

using namespace VLT::Interfaces;

namespace {

using Types = QList<NodeBase::NodeType>;

// A null entry becomes a visible "<null>" in the failure text instead of a crash.
QStringList names(const QList<NodeBase*>& nodes)
{
    QStringList out;
    for (NodeBase* n : nodes)
        out << (n ? n->GetName() : QStringLiteral("<null>"));
    return out;
}

// A node whose type code can be chosen, for the type-based queries.
class TypedNode : public NodeBase
{
public:
    // The base constructor has already attached the node when the type code is set, so code that
    // runs while attaching does not see it yet.
    TypedNode(const QString& name, NodeType type, NodeBase* parent) : NodeBase(name, parent) { m_nNodeType = type; }
};

} // namespace

TEST(NodeBase, ConstructionAttachesAndRegisters)
{
    // Children are made with new because the parent deletes them; a child on the stack would be
    // destroyed twice if its parent went first.
    std::unique_ptr<NodeBase> root(new NodeBase("root"));
    auto* a = new NodeBase("A", root.get());
    auto* b = new NodeBase("B", root.get());
    EXPECT_EQ(names(root->GetChildren()), QStringList({"A", "B"}));
    EXPECT_EQ(a->GetParent(), root.get());
    EXPECT_EQ(a->GetTag(), "A");
    // 32 hex digits, 4 hyphens and 2 braces make 38 characters.
    EXPECT_EQ(a->GetGUID().size(), 38);
    EXPECT_NE(a->GetGUID(), b->GetGUID());
    EXPECT_EQ(NodeHashMap::FindNode(a->GetGUID()), a);
    EXPECT_TRUE(a->GetContenEditAble() && a->GetNameEditAble() && a->GetDeleteEditAble());
    EXPECT_EQ(a->getVersion(), "3.1.0");
    EXPECT_NE(a->GetIcon(), nullptr);

    // The GUID is copied first, because the node can't be asked for it after the delete.
    const QString guid = a->GetGUID();
    delete a;
    EXPECT_EQ(NodeHashMap::FindNode(guid), nullptr);
    EXPECT_EQ(names(root->GetChildren()), QStringList({"B"}));
}

// Deleting P gives P, C2, C1, G: P announces itself, then removes its children from the back, so
// C2 goes before C1, and C1 announces itself before its own child G.
TEST(NodeBase, DeletingAParentAnnouncesEveryNodeOnceLastChildFirst)
{
    auto* top = new NodeBase("top");
    auto* p = new NodeBase("P", top);
    auto* c1 = new NodeBase("C1", p);
    auto* c2 = new NodeBase("C2", p);
    auto* g = new NodeBase("G", c1);

    QStringList order;
    for (NodeBase* n : {p, c1, c2, g})
        QObject::connect(n, &NodeBase::aboutToBeDeleted, [&order](QString guid) {
            // The lookup is dereferenced without a check, so the signal must be sent while the
            // node is still registered and its name still readable.
            order << NodeHashMap::FindNode(guid)->GetName();
        });
    // Taken before the delete, after which the four pointers are dangling.
    const QStringList guids = {p->GetGUID(), c1->GetGUID(), c2->GetGUID(), g->GetGUID()};
    delete p;
    // The node announces itself first, then its children go last first.
    EXPECT_EQ(order, QStringList({"P", "C2", "C1", "G"}));
    for (const QString& guid : guids)
        EXPECT_EQ(NodeHashMap::FindNode(guid), nullptr);
    EXPECT_TRUE(top->GetChildren().isEmpty());
    delete top;
}

// Append replaces an existing entry, so the GUID of the first node now leads to the second. When
// the first node dies it may remove the entry only if it still points to itself; otherwise a
// living node would vanish from the registry.
TEST(NodeBase, RegistryKeepsTheEntryOfALaterNodeWithTheSameGuid)
{
    std::unique_ptr<NodeBase> first(new NodeBase("first"));
    std::unique_ptr<NodeBase> second(new NodeBase("second"));
    const QString guid = first->GetGUID();
    NodeHashMap::Append(guid, second.get());
    EXPECT_EQ(NodeHashMap::FindNode(guid), second.get());
    first.reset();
    EXPECT_EQ(NodeHashMap::FindNode(guid), second.get());
    // Remove goes by the GUID alone and drops the entry although the second node is still alive.
    NodeHashMap::Remove(guid);
    EXPECT_EQ(NodeHashMap::FindNode(guid), nullptr);
    // An empty GUID is not a usable key: nothing can be found under it, even after an Append.
    NodeHashMap::Append(QString(), second.get());
    EXPECT_EQ(NodeHashMap::FindNode(QString()), nullptr);
}

TEST(NodeBase, RegistryIsSafeWhileAnotherThreadMakesNodes)
{
    std::unique_ptr<NodeBase> mine(new NodeBase("mine"));
    // The worker's nodes have no parent, so the two threads meet in the registry alone. Each round
    // adds and removes one entry while this thread looks up another.
    QThread* worker = QThread::create([] {
        for (int i = 0; i < 2000; ++i)
            delete new NodeBase("w");
    });
    worker->start();
    int found = 0;
    // Counts the lookups that return the right node while the worker runs. The check for more than
    // 0 needs at least one pass before the worker ends, so the number of rounds must not be cut
    // too far.
    while (!worker->isFinished())
        found += NodeHashMap::FindNode(mine->GetGUID()) == mine.get();
    // QThread::create leaves the thread object to the caller, and it may be deleted only after the
    // thread has ended.
    worker->wait();
    delete worker;
    EXPECT_GT(found, 0);
    EXPECT_EQ(NodeHashMap::FindNode(mine->GetGUID()), mine.get());
}

// The name is trimmed before it is compared: "  Data  " becomes "Data", a sibling has it, and the
// old name stays. A name of blanks is refused as well. A node without a parent has no siblings, so
// "Data" is accepted there.
TEST(NodeBase, SetNameTrimsAndRefusesSiblingNames)
{
    NodeBase root("root");
    auto* data = new NodeBase("Data", &root);
    auto* other = new NodeBase("Other", &root);
    other->SetName("  Data  ");
    EXPECT_EQ(other->GetName(), "Other");
    other->SetName("   ");
    EXPECT_EQ(other->GetName(), "Other");
    other->SetName(" Fresh ");
    EXPECT_EQ(other->GetName(), "Fresh");
    NodeBase lone("lone");
    lone.SetName("  Data ");
    EXPECT_EQ(lone.GetName(), "Data");
    EXPECT_EQ(data->GetName(), "Data");
}

// The base name is proposed if it is free, else the lowest free number is added. Case is ignored
// when comparing: "new item_1" blocks _1, so the result is "New Item_2". The proposal keeps the
// spelling of the base, as in "a_4", and fills gaps: with B and B_2 present it is "B_1".
TEST(NodeBase, AssignNewChildNameProposesUniqueNames)
{
    struct Case { QStringList children; QString base; QString expected; };
    const QList<Case> cases = {
        {{}, "", "New Item"},
        {{"New Item", "new item_1"}, "", "New Item_2"},
        {{"A", "A_1", "A_2", "A_3"}, "a", "a_4"},
        {{"B", "B_2"}, "B", "B_1"},
        {{"x"}, "y", "y"},
    };
    for (const Case& c : cases) {
        NodeBase root("root");
        for (const QString& n : c.children)
            new NodeBase(n, &root);
        EXPECT_EQ(root.AssignNewChildName(c.base, false), c.expected) << c.children.join(",").toStdString();
        // With false as second argument the name is only proposed and no child is made.
        EXPECT_EQ(root.GetChildren().size(), c.children.size());
    }
}

TEST(NodeBase, QueriesPathAndAllChildren)
{
    NodeBase root("root");
    auto* a = new NodeBase("A", &root);
    auto* b = new NodeBase("B", &root);
    auto* a1 = new NodeBase("A 1", a);
    new NodeBase("A2", a);
    auto* a11 = new NodeBase("A11", a1);
    new NodeBase("B1", b);

    // The direct children come first, then the same listing for each child in turn. A11 thus
    // precedes B1, because the whole branch of A is finished before that of B starts; a listing
    // level by level would swap the two.
    EXPECT_EQ(names(root.GetChildrenAll()), QStringList({"A", "B", "A 1", "A2", "A11", "B1"}));
    EXPECT_EQ(root.GetPath(), "root");
    EXPECT_EQ(a->GetPath(), "A");
    // The top node is left out of the path unless it is the node asked, and the parts are joined
    // with " /".
    EXPECT_EQ(a11->GetPath(), "A /A 1 /A11");
    // The result is the ancestor directly below the top node; the top node returns itself.
    EXPECT_EQ(a11->GetCurrentRootNode(), a);
    EXPECT_EQ(a->GetCurrentRootNode(), a);
    EXPECT_EQ(root.GetCurrentRootNode(), &root);
    EXPECT_EQ(a1->GetModifiedName(), "A1");
    // An empty name counts as present. The lookup is case-sensitive, unlike the comparison in
    // AssignNewChildName.
    EXPECT_TRUE(root.HashChild(""));
    EXPECT_TRUE(root.HashChild("A"));
    EXPECT_FALSE(root.HashChild("a"));
    // The first search covers the tree from its top, so it finds B from inside the branch of A.
    // The second stays within the subtree of the node it is called on.
    EXPECT_EQ(a11->FindNodeInWholeTree(b->GetGUID()), b);
    EXPECT_EQ(a->FindNodeInThatNotdeAndChildTree(b->GetGUID()), nullptr);
    EXPECT_EQ(root.FindNodeInThatNotdeAndChildTree(""), nullptr);
}

TEST(NodeBase, AttachingKeepsOrderAndRefusesLoops)
{
    NodeBase root("root");
    const auto T = static_cast<NodeBase::NodeType>(0x100);
    const auto U = static_cast<NodeBase::NodeType>(0x200);
    new TypedNode("t1", T, &root);
    new TypedNode("t2", T, &root);
    auto* u = new TypedNode("u", U, &root);
    new TypedNode("t3", T, &root);

    // Goes after the first unbroken run of type T: with t1 t2 u t3 the new node lands behind t2,
    // not behind t3.
    root.InsertChildAfterNoteType(new NodeBase("afterT"), T);
    root.InsertChildBeforeNoteType(new NodeBase("beforeU"), U);
    root.InsertChildAfterNote(new NodeBase("afterU"), u);
    // A null reference node means there is nothing to insert before, so the node is appended.
    root.InsertChildBeforeNote(new NodeBase("end"), nullptr);
    root.PushFrontChildNode(new NodeBase("front"));
    EXPECT_EQ(names(root.GetChildren()),
              QStringList({"front", "t1", "t2", "afterT", "beforeU", "u", "afterU", "t3", "end"}));

    // Same parent again does not move the node to the end.
    auto* t1 = root.GetChildren().at(1);
    t1->SetParent(&root, true);
    EXPECT_EQ(root.GetChildren().at(1), t1);

    // Moving a node to another parent takes it out of the first list.
    NodeBase other("other");
    other.PushBackChildNode(u);
    EXPECT_EQ(u->GetParent(), &other);
    EXPECT_FALSE(root.HaseChildNode(u));

    // A node never becomes its own ancestor.
    auto* deep = new NodeBase("deep", u);
    deep->PushBackChildNode(&other);
    // The other node is already an ancestor of deep, and u can't hold itself. Both calls are
    // ignored, and u keeps deep as its one child.
    u->PushBackChildNode(u);
    EXPECT_EQ(other.GetParent(), nullptr);
    EXPECT_EQ(u->GetChildren().size(), 1);
}

TEST(NodeBase, DetachingGivesNodesBackWithoutParent)
{
    NodeBase root("root");
    for (const char* n : {"a", "b", "c", "d"})
        new NodeBase(n, &root);
    // With four children the valid indexes are 0 to 3; 4 and -1 return null and change nothing.
    EXPECT_EQ(root.takeChildNode(4), nullptr);
    EXPECT_EQ(root.takeChildNode(-1), nullptr);
    EXPECT_EQ(root.GetChildren().size(), 4);

    // A taken node is no longer deleted by root, so the unique_ptr takes it over.
    std::unique_ptr<NodeBase> b(root.takeChildNode(1));
    EXPECT_EQ(b->GetName(), "b");
    EXPECT_EQ(b->GetParent(), nullptr);
    std::unique_ptr<NodeBase> first(root.takeFirstChildNode());
    std::unique_ptr<NodeBase> last(root.takeLastChildNode());
    EXPECT_EQ(first->GetName(), "a");
    EXPECT_EQ(last->GetName(), "d");
    // Asking for a node that is not a child returns the same pointer. It must not go into a second
    // owner, as b already holds it.
    EXPECT_EQ(root.takeChildNode(b.get()), b.get());

    new NodeBase("e", &root);
    // After a, b and d were taken, c is left and e is added; the list keeps the child order.
    QList<NodeBase*> all = root.takeAllChildNode();
    ASSERT_EQ(names(all), QStringList({"c", "e"}));
    EXPECT_TRUE(root.GetChildren().isEmpty());
    for (NodeBase* n : all) {
        EXPECT_EQ(n->GetParent(), nullptr);
        delete n;   // a taken node that is deleted leaves its old parent untouched
    }
    EXPECT_TRUE(root.GetChildren().isEmpty());
}

// Trace: index 1 removes b, the pointer call removes c, the back call e and the front call a,
// which leaves d. Unlike the take calls, these delete the node.
TEST(NodeBase, RemovingDeletes)
{
    NodeBase root("root");
    QStringList guids;
    for (const char* n : {"a", "b", "c", "d", "e"})
        guids << (new NodeBase(n, &root))->GetGUID();
    root.RemoveChildNode(1);
    root.RemoveChildNode(NodeHashMap::FindNode(guids[2]));
    root.PopBackChildNode();
    root.PopFrontChildNode();
    EXPECT_EQ(names(root.GetChildren()), QStringList({"d"}));
    // An index out of range and a node that is not a child are ignored. The stranger lives on the
    // stack, so deleting it here would be fatal.
    root.RemoveChildNode(7);
    NodeBase stranger("stranger");
    root.RemoveChildNode(&stranger);
    root.RemoveAllChildren();
    EXPECT_TRUE(root.GetChildren().isEmpty());
    for (const QString& g : guids)
        EXPECT_EQ(NodeHashMap::FindNode(g), nullptr);
}

TEST(NodeBase, SetChildrenReordersWithoutDeletingKeptChildren)
{
    NodeBase root("root");
    auto* a = new NodeBase("a", &root);
    auto* b = new NodeBase("b", &root);
    const QString dropped = (new NodeBase("c", &root))->GetGUID();
    NodeBase elsewhere("elsewhere");
    auto* x = new NodeBase("x", &elsewhere);

    // The list becomes the new set of children in the given order. a and b stay the same objects,
    // x moves over from its old parent, and c, which is not in the list, is deleted.
    root.SetChildren({b, x, a});
    EXPECT_EQ(names(root.GetChildren()), QStringList({"b", "x", "a"}));
    EXPECT_EQ(NodeHashMap::FindNode(a->GetGUID()), a);
    EXPECT_EQ(a->GetParent(), &root);
    EXPECT_EQ(x->GetParent(), &root);
    EXPECT_TRUE(elsewhere.GetChildren().isEmpty());
    EXPECT_EQ(NodeHashMap::FindNode(dropped), nullptr);
}

TEST(NodeBase, SubNodeLookupsCreateThroughTheFactory)
{
    NodeBase root("root");
    const auto plain = NodeBase::NT_NodeBase;
    // The second argument decides what happens when no child matches: false gives null, true makes
    // a node through the factory and attaches it. The second call with true returns the node made
    // by the first.
    EXPECT_EQ(root.GetSubNode(plain, false), nullptr);
    NodeBase* made = root.GetSubNode(plain, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetParent(), &root);
    EXPECT_EQ(root.GetSubNode(plain, true), made);

    NodeBase* named = root.GetSubNodeByName(plain, "  Named ", true);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->GetName(), "Named");
    // The name is trimmed but the tag keeps the requested text with its blanks, so a later search
    // by name has to use "Named".
    EXPECT_EQ(named->GetTag(), "  Named ");
    EXPECT_EQ(root.GetSubNodeByName(plain, "Named", false), named);
    // An empty name matches on the type alone and returns the first such child.
    EXPECT_EQ(root.GetSubNodeByName(plain, "", false), made);

    NodeBase* tagged = root.GetSubNodeByTag(plain, "tag", true);
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->GetTag(), "tag");
    EXPECT_EQ(root.GetSubNodeByTag(plain, "tag", false), tagged);
    EXPECT_EQ(root.GetChildren().size(), 3);

    // The factory has no creator for this code, so the lookup returns null and attaches nothing.
    const auto unknown = static_cast<NodeBase::NodeType>(-1);
    EXPECT_EQ(root.GetSubNode(unknown, true), nullptr);
    EXPECT_EQ(root.GetSubNodeByName(unknown, "x", true), nullptr);
    EXPECT_EQ(root.GetChildren().size(), 3);
}

// The second argument passes the flag down the subtree. Name and content reach the grandchild; the
// delete flag was set with false and stays on root.
TEST(NodeBase, EditFlagsFollowTheSubtreeOnRequest)
{
    NodeBase root("root");
    auto* child = new NodeBase("c", &root);
    auto* grand = new NodeBase("g", child);
    root.SetNameEditAble(false, true);
    root.SetDeleteEditAble(false, false);
    root.SetContenEditAble(false, true);
    EXPECT_FALSE(grand->GetNameEditAble());
    EXPECT_FALSE(grand->GetContenEditAble());
    EXPECT_TRUE(grand->GetDeleteEditAble());
    EXPECT_FALSE(root.GetDeleteEditAble());
}

TEST(NodeBase, CloneCopiesContentWithNewGuids)
{
    NodeBase root("root");
    root.SetDescription("desc");
    root.SetNote("note");
    root.SetTag("tag");
    root.SetNameEditAble(false, false);
    auto* a = new NodeBase("a", &root);
    new NodeBase("b", &root);
    new NodeBase("a1", a);

    std::unique_ptr<NodeBase> copy(root.Clone());
    ASSERT_NE(copy, nullptr);
    // The copy has no parent, so the caller owns it.
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(copy->GetName(), "root");
    EXPECT_EQ(copy->GetTag(), "tag");
    EXPECT_EQ(copy->GetDescription(), "desc");
    EXPECT_EQ(copy->GetNote(), "note");
    EXPECT_FALSE(copy->GetNameEditAble());
    EXPECT_EQ(names(copy->GetChildrenAll()), QStringList({"a", "b", "a1"}));
    QSet<QString> sourceGuids;
    for (NodeBase* n : root.GetChildrenAll())
        sourceGuids << n->GetGUID();
    for (NodeBase* n : copy->GetChildrenAll()) {
        // A shared GUID would make the copy take over the registry entry of its source.
        EXPECT_FALSE(sourceGuids.contains(n->GetGUID()));
        EXPECT_EQ(NodeHashMap::FindNode(n->GetGUID()), n);
    }
    EXPECT_EQ(names(root.GetChildrenAll()), QStringList({"a", "b", "a1"}));

    // CloneFrom keeps the target's GUID and replaces its children.
    NodeBase target("target");
    new NodeBase("old", &target);
    const QString guid = target.GetGUID();
    target.CloneFrom(root);
    EXPECT_EQ(target.GetGUID(), guid);
    EXPECT_EQ(target.GetName(), "root");
    EXPECT_EQ(names(target.GetChildrenAll()), QStringList({"a", "b", "a1"}));

    // Copying from its own child or parent must not eat the source.
    a->CloneFrom(root);
    EXPECT_EQ(names(a->GetChildren()), QStringList({"a", "b"}));
    // a now holds copies of root's former children a and b, taken before its own child a1 was
    // dropped. Since a also took the name of its source, root lists "root" and "b".
    EXPECT_EQ(names(root.GetChildren()), QStringList({"root", "b"}));
}

TEST(NodeBase, ProgressRecordsReachAnotherThreadAsCopies)
{
    NodeBase node("runner");
    QObject receiver;   // lives in the test thread
    QList<VLT_VeltraneDLL_CallBackFun_Data> got;
    // The queued connection runs the handler in the receiver's thread, so the list is touched by
    // the test thread alone.
    QObject::connect(&node, &NodeBase::reportMsg2, &receiver,
                     [&got](const VLT_VeltraneDLL_CallBackFun_Data& d) { got << d; }, Qt::QueuedConnection);

    VLT_VeltraneDLL_CallBackFun_Data record;
    // The worker uses locals by reference, so it has to be finished before this function returns.
    QThread* worker = QThread::create([&] {
        record.current = 3;
        record.total = 7;
        record.title = "step";
        NodeBase::CallBackFun(&node, &record);
        NodeBase::CallBackFun(nullptr, &record);
        NodeBase::CallBackFun(&node, nullptr);
        record.title = "changed afterwards";
    });
    worker->start();
    worker->wait();
    delete worker;
    // Queued calls are delivered when events are processed; without this the list would still be
    // empty. One entry is expected, as the calls with a null node or a null record send nothing.
    QCoreApplication::processEvents();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].current, 3);
    EXPECT_EQ(got[0].total, 7);
    EXPECT_EQ(got[0].title, "step");
}

TEST(NodeFactrory, RegistrationTable)
{
    std::unique_ptr<NodeBase> plain(NodeFactrory::CreateNode(NodeBase::NT_NodeBase));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetName(), "Node");
    EXPECT_EQ(plain->GetNodeType(), NodeBase::NT_NodeBase);
    EXPECT_EQ(NodeFactrory::CreateNode(static_cast<NodeBase::NodeType>(-1)), nullptr);
    EXPECT_EQ(NodeFactrory::CreateModelNode(NodeBase::NT_NodeModelPCA), nullptr);

    const auto testCode = static_cast<NodeBase::NodeType>(0x7ff00001);
    NodeFactrory::Creator creator = []() -> NodeBase* { return new NodeBase("made"); };
    // Returns true only for a code that is new to the table; a second registration is refused.
    EXPECT_TRUE(NodeFactrory::registerCreator(NodeFactrory::Table::Prediction, testCode, creator));
    EXPECT_FALSE(NodeFactrory::registerCreator(NodeFactrory::Table::Prediction, testCode, creator));
    EXPECT_TRUE(NodeFactrory::isRegistered(NodeFactrory::Table::Prediction, testCode));
    // The tables are separate: a code known to Prediction is unknown to Node and to the validation
    // lookup.
    EXPECT_FALSE(NodeFactrory::isRegistered(NodeFactrory::Table::Node, testCode));
    std::unique_ptr<NodeBase> made(NodeFactrory::CreatePredictionNode(testCode));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "made");
    EXPECT_EQ(NodeFactrory::CreateValidationNode(testCode), nullptr);
}

// Connections by name are resolved at run time, so a changed parameter type or a lost namespace
// would still compile and then fail to connect. indexOfSignal returns -1 for an unknown signature;
// normalizing removes the const of a by-value parameter first.
TEST(NodeBase, MessagesConnectByTheirWrittenSignatures)
{
    NodeBase node("n");
    QObject receiver;
    // The forms other parts of the program use when they connect by name.
    EXPECT_GE(node.metaObject()->indexOfSignal(
                  QMetaObject::normalizedSignature("reportMsg(const QSharedPointer<VLT::Interfaces::Msg>)")), 0);
    EXPECT_GE(node.metaObject()->indexOfSignal("aboutToBeDeleted(QString)"), 0);

    QList<QSharedPointer<Msg>> got;
    QObject::connect(&node, &NodeBase::reportMsg, &receiver, [&got](QSharedPointer<Msg> m) { got << m; },
                     Qt::QueuedConnection);
    emit node.reportMsg(QSharedPointer<Msg>::create("queued", 1, 0x20c00));
    QCoreApplication::processEvents();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0]->text, "queued");
}
