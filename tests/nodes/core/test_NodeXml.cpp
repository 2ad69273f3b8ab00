/*
 * Writes node trees to XML and reads them back, once through a QDomDocument and once through Qt's
 * stream classes. buildProject supplies the source tree, and expectSameTree walks source and
 * result side by side. A read tree takes over the stored GUIDs, so the source and its copy share
 * them while both are alive, and NodeHashMap leads to the node registered last. After ReadFromXML
 * the tests call UpdateNodeGUID2NodePtr, and only then look at references between nodes.
 */
#include "core/NodeBase.h"
#include "core/NodeFactrory.h"
#include "core/NodeHashMap.h"
#include "project/NodeFold.h"
#include "project/NodeLayout4.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

using namespace VLT::Interfaces;

namespace {

// Builds: Project / Raw Data / {Data A (note), Data B / {Deep}}, Results, K-fold, layout.
std::unique_ptr<NodeProject> buildProject()
{
    // The returned project owns the whole tree. The layout merely refers to Data A and Data B,
    // which belong to the raw data folder.
    std::unique_ptr<NodeProject> project(new NodeProject("My Project"));
    project->SetDescription("a project");
    auto* raw = new NodeFoldRawDatas(project.get());
    auto* a = new NodeBase("Data A", raw);
    // Markup characters here and the line break further down must survive the trip unchanged.
    a->SetNote("note <with> & marks");
    a->SetTag("tag A");
    auto* b = new NodeBase("Data B", raw);
    b->SetDescription("line 1\nline 2");
    // One node differs from the others in one flag, so a reader that gives the same flags to all
    // of them is noticed.
    b->SetDeleteEditAble(false, false);
    new NodeBase("Deep", b);
    new NodeFoldResult(project.get());
    new NodeFold("K-fold", project.get());
    new NodeLayout4({a, b}, "Layout", project.get());
    return project;
}

// ASSERT leaves only the current call, which is why the function returns void. The null checks and
// the size check stand before the code that would fail without them; the trace adds the path of
// the node to a failure message.
void expectSameTree(const NodeBase* x, const NodeBase* y)
{
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    SCOPED_TRACE(x->GetPath().toStdString());
    // Comparing class names shows that the reader made the right derived class and not a plain
    // NodeBase.
    EXPECT_STREQ(x->metaObject()->className(), y->metaObject()->className());
    EXPECT_EQ(x->GetName(), y->GetName());
    EXPECT_EQ(x->GetTag(), y->GetTag());
    EXPECT_EQ(x->GetNodeType(), y->GetNodeType());
    EXPECT_EQ(x->GetGUID(), y->GetGUID());
    EXPECT_EQ(x->GetDescription(), y->GetDescription());
    EXPECT_EQ(x->GetNote(), y->GetNote());
    EXPECT_EQ(x->GetContenEditAble(), y->GetContenEditAble());
    EXPECT_EQ(x->GetNameEditAble(), y->GetNameEditAble());
    EXPECT_EQ(x->GetDeleteEditAble(), y->GetDeleteEditAble());
    ASSERT_EQ(x->GetChildren().size(), y->GetChildren().size());
    for (int i = 0; i < x->GetChildren().size(); ++i) {
        EXPECT_EQ(y->GetChildren()[i]->GetParent(), y);
        expectSameTree(x->GetChildren()[i], y->GetChildren()[i]);
    }
}

// The node writes its attributes and children straight into the document element, so reading
// starts at that element too.
QString save(NodeBase& node)
{
    QDomDocument doc("VeltraneProject");
    QDomElement root = doc.createElement("VeltraneProject");
    doc.appendChild(root);
    node.Save2XML(doc, root);
    return doc.toString(1);
}

// The document is passed in by the caller, so it stays alive as long as the returned element is in
// use.
QDomElement parse(QDomDocument& doc, const QString& xml)
{
    EXPECT_TRUE(doc.setContent(xml));
    return doc.documentElement();
}

} // namespace

TEST(NodeXml, RoundTripGivesAnIdenticalTree)
{
    std::unique_ptr<NodeProject> source = buildProject();
    const QString xml = save(*source);

    QDomDocument doc;
    QDomElement root = parse(doc, xml);
    EXPECT_EQ(root.attribute("Version"), "3.1.0");
    EXPECT_EQ(root.attribute("NodeType"), "1");
    // The four are the raw data, result and K-fold folders and the layout; deeper nodes are not
    // counted.
    EXPECT_EQ(root.firstChildElement("Children").attribute("Count"), "4");

    NodeProject copy("fresh");
    copy.ReadFromXML(root);
    copy.UpdateNodeGUID2NodePtr();
    expectSameTree(source.get(), &copy);

    for (NodeBase* n : copy.GetChildrenAll())
        EXPECT_EQ(NodeHashMap::FindNode(n->GetGUID()), n);
    // The source node has the same GUID and is still alive, but the copy was registered later and
    // replaced the entry.
    EXPECT_EQ(NodeHashMap::FindNode(source->GetGUID()), &copy);

    // The layout points at the read nodes, not at the source ones.
    auto* layout = qobject_cast<NodeLayout4*>(copy.GetChildren().at(3));
    ASSERT_NE(layout, nullptr);
    const QList<NodeBase*> entries = layout->getSubNodeList();
    ASSERT_EQ(entries.size(), 2);
    // Compares addresses, because the nodes of the source would pass a comparison by GUID.
    EXPECT_EQ(entries[0], copy.GetChildren()[0]->GetChildren()[0]);
    EXPECT_EQ(entries[1], copy.GetChildren()[0]->GetChildren()[1]);

    // Writing the read tree again gives the same text.
    EXPECT_EQ(save(copy), xml);
}

TEST(NodeXml, ReaderDefaultsAndTolerance)
{
    // The Count of 5 is not relied on: two children are accepted. The code -1 and the large code
    // have no creator, so these nodes are skipped, the latter with its subtree; the comment and
    // the element named Other are passed over.
    const QString xml = QStringLiteral(
        "<N Version='1.1.0' NodeType='0' GUID='{11111111-2222-3333-4444-555555555555}'>"
        "<Parent/>"
        "<Children Count='5'>"
        "  <Child Name='first' NodeType='0'><Children Count='1'><Child NodeType='-1' Name='lost'/></Children></Child>"
        "  <!-- a comment -->"
        "  <Child Name='unknown kind' NodeType='2097152000'><Children Count='1'><Child NodeType='0'/></Children></Child>"
        "  <Other NodeType='0'/>"
        "  <Child Name='last' NodeType='1' ContenEditAble='1'/>"
        "</Children></N>");
    QDomDocument doc;
    QDomElement e = parse(doc, xml);

    NodeBase node("before");
    node.SetDescription("kept");
    new NodeBase("old child", &node);
    node.ReadFromXML(e);

    // A missing attribute does not always leave the old value: name and tag become "Unknown" and
    // the three edit flags false, while the description is kept. The stored version 1.1.0 does not
    // replace the program's own.
    EXPECT_EQ(node.GetName(), "Unknown");
    EXPECT_EQ(node.GetTag(), "Unknown");
    EXPECT_EQ(node.getVersion(), "3.1.0");
    EXPECT_EQ(node.GetDescription(), "kept");
    EXPECT_FALSE(node.GetContenEditAble());
    EXPECT_FALSE(node.GetNameEditAble());
    EXPECT_FALSE(node.GetDeleteEditAble());
    EXPECT_EQ(node.GetParent(), nullptr);
    EXPECT_EQ(NodeHashMap::FindNode("{11111111-2222-3333-4444-555555555555}"), &node);

    // The old child is gone, since reading replaces the children.
    ASSERT_EQ(node.GetChildren().size(), 2);
    EXPECT_EQ(node.GetChildren()[0]->GetName(), "first");
    EXPECT_TRUE(node.GetChildren()[0]->GetChildren().isEmpty());
    EXPECT_EQ(node.GetChildren()[1]->GetName(), "last");
    EXPECT_TRUE(qobject_cast<NodeProject*>(node.GetChildren()[1]));
    EXPECT_TRUE(node.GetChildren()[1]->GetContenEditAble());
    // A child without GUID is not registered.
    EXPECT_TRUE(node.GetChildren()[1]->GetGUID().isEmpty());
}

TEST(NodeXml, StoredParentGuidNeverMakesALoop)
{
    NodeBase root("root");
    auto* child = new NodeBase("child", &root);
    QDomDocument doc;
    // The stored parent is root's own child. Following it would make the two nodes each other's
    // ancestor, and a walk up to the top would not end. Neither reading the content nor the later
    // update may attach it.
    QDomElement e = parse(doc, QStringLiteral("<N Name='top'><Parent>%1</Parent></N>").arg(child->GetGUID()));
    root.ReadFromXML_Content(e);
    EXPECT_EQ(root.GetParent(), nullptr);
    root.UpdateNodeGUID2NodePtr();
    EXPECT_EQ(root.GetParent(), nullptr);
    EXPECT_EQ(child->GetPath(), "child");

    // A node held by a parent keeps it whatever the stored GUID says.
    QDomElement c = parse(doc, QStringLiteral("<N Name='c'><Parent>{none}</Parent></N>"));
    child->ReadFromXML_Content(c);
    EXPECT_EQ(child->GetParent(), &root);
}

TEST(NodeXml, StreamFormRoundTrip)
{
    std::unique_ptr<NodeProject> source = buildProject();
    QString text;
    {
        // The writer fills the text through the pointer and goes out of scope before the reader
        // starts. Save3XML writes into an element that the caller opens and closes.
        QXmlStreamWriter w(&text);
        w.writeStartDocument();
        w.writeStartElement("Node");
        source->Save3XML(w);
        w.writeEndElement();
        w.writeEndDocument();
    }
    QXmlStreamReader r(text);
    // The reader must stand on the start element before the node reads its content.
    ASSERT_TRUE(r.readNextStartElement());
    NodeProject copy("fresh");
    copy.Read3FromXML(r);
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    // Reading has to stop exactly on the matching end element. Stopping earlier or later would put
    // the caller out of step with the elements that follow.
    EXPECT_TRUE(r.isEndElement());
    EXPECT_EQ(r.name(), QLatin1String("Node"));

    // The layout's stream readers are empty: compare the rest of the tree.
    ASSERT_EQ(copy.GetChildren().size(), 4);
    // The first three children are compared in full. The project's own fields are checked one by
    // one below, because comparing from the top would include the layout.
    for (int i = 0; i < 3; ++i)
        expectSameTree(source->GetChildren()[i], copy.GetChildren()[i]);
    EXPECT_EQ(copy.GetName(), "My Project");
    EXPECT_EQ(copy.GetGUID(), source->GetGUID());
    EXPECT_EQ(copy.GetDescription(), "a project");
    EXPECT_TRUE(qobject_cast<NodeLayout4*>(copy.GetChildren()[3]));
}
