/*
 * Checks how the MLR model command and five placeholder model commands behave when they are
 * created, described, cloned and stored. Parameters go in through setParm, which also writes the
 * numbered summary text, and come out through parameters() and GetDescription(). The storage tests
 * send a command through a project file, a DOM element or an XML stream and compare the result
 * with the source. Parameters and summary are stored separately, so a loaded command can show text
 * that does not match its values.
 */
#include "CommandFileHelpers.h"

#include "commands/NodeCommandModelMLR.h"
#include "commands/NodeCommandModelPlaceholders.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

using namespace VLT::Interfaces;
using namespace cmdtest;
using VLT::CV_Type;
using VLT::CV_Y_Order;
using VLT::CDataPretreat::CenterMethod;
using VLT::CDataPretreat::ScaleMethod;

namespace {

// Builds the summary of a fresh command with fold count 6 and starting sample 2, the values that
// the shared tail of the expected texts relies on.
QString mlrSummary(bool intercept, int cvType, int cvYOrder, int center = -1, int scale = -1)
{
    NodeCommandModelMLR c;
    c.setParm(intercept, CV_Type(cvType), CV_Y_Order(cvYOrder), 6, 2, {}, {}, {}, CenterMethod(center),
              ScaleMethod(scale));
    return c.GetDescription();
}

} // namespace

TEST(ModelCmdMlr, SummaryFollowsInterceptAndCrossValidation)
{
    std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NT_NodeCommandModelMLR));
    ASSERT_NE(qobject_cast<NodeCommandModelMLR*>(node.get()), nullptr);
    EXPECT_EQ(node->GetName(), "MLR");
    EXPECT_EQ(node->GetDescription(), "1  Forced through Origin\n"
                                      "2  Cross-validation Y Order = Original\n"
                                      "3  Cross-validation Method = Systematic 123123\n"
                                      "4  K-fold = 10\n"
                                      "5  Starting Sample for Cross-validation Division = 1\n");

    const QString tail = "4  K-fold = 6\n5  Starting Sample for Cross-validation Division = 2\n";
    EXPECT_EQ(mlrSummary(true, 0, 11),
              "1  Intercept Computed\n2  Cross-validation Y Order = Sorted\n"
              "3  Cross-validation Method = Leave-One-Out(LOO)\n" + tail);
    EXPECT_EQ(mlrSummary(false, 1, 1), "1  Forced through Origin\n3  Cross-validation Method = Random\n" + tail);
    EXPECT_EQ(mlrSummary(false, 7, 10), "1  Forced through Origin\n2  Cross-validation Y Order = Original\n" + tail);
    // Centering and scaling have no line in this summary, so 2 and 3 give the same text as 0 and
    // 0.
    EXPECT_EQ(mlrSummary(true, 4, 10, 2, 3), mlrSummary(true, 4, 10, 0, 0));

    NodeCommandModelMLR twice;
    twice.setParm(true, CV_Type(2), CV_Y_Order(10), 3, 1, {}, {}, {}, CenterMethod(0), ScaleMethod(0));
    // A second setParm must replace the earlier text; appending would leave the lines for type 2
    // and fold 3 in front.
    twice.setParm(false, CV_Type(1), CV_Y_Order(1), 6, 2, {}, {}, {}, CenterMethod(0), ScaleMethod(0));
    EXPECT_EQ(twice.GetDescription(), mlrSummary(false, 1, 1));
}

TEST(ModelCmdMlr, ClonesAndProjectFilesKeepEveryParameter)
{
    NodeBase root("Project");
    auto* mlr = new NodeCommandModelMLR(&root);
    // Neighbouring integers differ (4, 11, 4, 3, then 1 and 4) and the vectors have lengths 4, 3
    // and 1, so most mix-ups between fields would show in the comparison.
    mlr->setParm(true, CV_Type(4), CV_Y_Order(11), 4, 3, {3, 1, 2, 0}, {0.5, 1.0, 2.0}, {1.5}, CenterMethod(1),
                 ScaleMethod(4));

    std::unique_ptr<NodeBase> back = saveAndOpen(root);
    auto* mlrBack = child<NodeCommandModelMLR>(back);
    ASSERT_NE(mlrBack, nullptr);
    EXPECT_EQ(mlrBack->parameters(), mlr->parameters());
    EXPECT_EQ(mlrBack->GetDescription(), mlr->GetDescription());

    std::unique_ptr<NodeBase> copy(mlr->Clone());
    EXPECT_EQ(qobject_cast<NodeCommandModelMLR*>(copy.get())->parameters(), mlr->parameters());
    NodeCommandModelMLR into;
    into.CloneFrom(*mlr);
    EXPECT_EQ(into.parameters(), mlr->parameters());
    EXPECT_EQ(into.GetDescription(), mlr->GetDescription());
}

TEST(ModelCmdMlr, ReadingTakesMissingItemsAsZeroAndAnyNonZeroInterceptAsTrue)
{
    XmlScope scope;
    NodeCommandModelMLR mlr;
    QDomElement node = scope.save(mlr);

    // A deep copy, because the unmodified node is needed again further down.
    QDomElement untouched = node.cloneNode(true).toElement();
    untouched.removeChild(untouched.firstChildElement("NodeCommandModelMLR"));
    std::unique_ptr<NodeBase> kept = XmlScope::load(untouched);
    EXPECT_EQ(qobject_cast<NodeCommandModelMLR*>(kept.get())->parameters(), mlr.parameters());

    emptyClassElement(node, "NodeCommandModelMLR");
    node.firstChildElement("NodeCommandModelMLR").setAttribute("Intercept", "2");
    std::unique_ptr<NodeBase> bare = XmlScope::load(node);
    auto* read = qobject_cast<NodeCommandModelMLR*>(bare.get());
    ASSERT_NE(read, nullptr);
    // Intercept "2" reads as true, while the absent numbers become 0 and the absent vectors become
    // empty, rather than keeping the constructor's values such as fold 10.
    EXPECT_EQ(read->parameters(), NodeCommandModelMLR::Parameters({true, 0, 0, 0, 0, {}, {}, {}, 0, 0}));
    // The text is the one saved with the node. Rebuilding it from the zeros would give other
    // lines, for example K-fold = 0.
    EXPECT_EQ(read->GetDescription(), mlr.GetDescription());
    // Saving again normalizes the flag: the "2" that was read is written as "1".
    QDomElement again = scope.save(*read);
    EXPECT_EQ(again.firstChildElement("NodeCommandModelMLR").attribute("Intercept"), "1");
}

TEST(ModelCmdMlr, StreamFormReadsBackItsParameters)
{
    NodeCommandModelMLR mlr;
    mlr.setParm(true, CV_Type(1), CV_Y_Order(11), 4, 2, {1, 0, 1}, {2.0, 3.0}, {0.5}, CenterMethod(2),
                ScaleMethod(3));
    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement("Node");
    mlr.Save3XML(w);
    w.writeEndElement();

    NodeCommandModelMLR back;
    QXmlStreamReader r(xml);
    // The reader has to stand on the enclosing Node start tag before the command reads its
    // content.
    r.readNextStartElement();
    back.Read3FromXML(r);
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(back.parameters(), mlr.parameters());
    EXPECT_EQ(back.GetDescription(), mlr.GetDescription());
}

TEST(ModelCmdMlr, PlaceholdersKeepTheirClassThroughCloneAndSave)
{
    // needsY tells which of two base classes the command must have: NodeCommandModelXY when true,
    // NodeCommandModelX when false. The loop checks that it has exactly one of them.
    const struct { NodeBase::NodeType type; const char* name; const char* className; bool needsY; } cases[] = {
        {NodeBase::NT_NodeCommandModelANN, "ANN", "VLT::Interfaces::NodeCommandModelANN", false},
        {NodeBase::NT_NodeCommandModelKMedians, "K-medians", "VLT::Interfaces::NodeCommandModelKMedians", false},
        {NodeBase::NT_NodeCommandModelLDA, "LDA", "VLT::Interfaces::NodeCommandModelLDA", false},
        {NodeBase::NT_NodeCommandModelLPLS, "L-PLS", "VLT::Interfaces::NodeCommandModelLPLS", true},
        {NodeBase::NT_NodeCommandModelMCR, "MCR", "VLT::Interfaces::NodeCommandModelMCR", true},
    };
    NodeBase root("Project");
    for (const auto& c : cases) {
        NodeBase* node = NodeFactrory::CreateNode(c.type);
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_EQ(node->GetName(), c.name);
        EXPECT_STREQ(node->metaObject()->className(), c.className);
        EXPECT_EQ(qobject_cast<NodeCommandModelXY*>(node) != nullptr, c.needsY);
        EXPECT_EQ(qobject_cast<NodeCommandModelX*>(node) != nullptr, !c.needsY);
        node->SetNote(QStringLiteral("note of %1").arg(c.name));
        root.PushBackChildNode(node);
    }
    std::unique_ptr<NodeBase> back = saveAndOpen(root);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetChildren().size(), 5);
    // Children come back in the order they were added, so index i addresses the same command in
    // cases, root and back.
    for (int i = 0; i < 5; ++i) {
        NodeBase* node = back->GetChildren()[i];
        EXPECT_STREQ(node->metaObject()->className(), cases[i].className);
        EXPECT_EQ(node->GetName(), cases[i].name);
        EXPECT_EQ(node->GetNote(), root.GetChildren()[i]->GetNote());
        std::unique_ptr<NodeBase> copy(node->Clone());
        EXPECT_STREQ(copy->metaObject()->className(), cases[i].className);
    }
}
