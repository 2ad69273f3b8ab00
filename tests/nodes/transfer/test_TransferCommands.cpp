/*
 * Tests the command nodes that hold the settings of a model transfer, without running one. They
 * are created through the factory, given parameters, written to an XML element and read back, and
 * cloned. Two ways of setting values are compared: setParm refuses bad values and changes nothing,
 * while the XML reader takes what it finds. The description is text kept beside the values, so the
 * tests check the two separately.
 */
#include "core/NodeFactrory.h"
#include "transfer/TransferCommands.h"

#include <QDomDocument>

#include <gtest/gtest.h>

#include <memory>

using namespace VLT::Interfaces;

namespace {

// Descriptions are compared character for character, so the labels must match as spelled here, and
// 1e-6 must print as 1e-06.
const QString kPdsText = "1 Window Size: 11\n2 Maximum Latent Lumber: 3\n3 Tolerance Degree: 1e-06\n"
                         "4 Background Correction: False\n";

void expectPds(const NodeCommandModelTransfer_PDS& c, int wind, int maxpc, double tol, bool abc)
{
    EXPECT_EQ(c.getWind(), wind);
    EXPECT_EQ(c.getMaxPC(), maxpc);
    EXPECT_DOUBLE_EQ(c.getTol(), tol);
    EXPECT_EQ(c.getABC(), abc);
}

// The command read back from its own element, with attribute overrides.
template <class Command>
std::unique_ptr<Command> readBack(Command& source, const QString& element,
                                  const QList<QPair<QString, QString>>& overrides = {})
{
    // The document has to outlive the reading, as the elements belong to it.
    QDomDocument doc;
    QDomElement e = doc.createElement("Node");
    doc.appendChild(e);
    source.Save2XML_Content(doc, e);
    // A QDomElement is a handle on a shared node, so an attribute set through params changes what
    // is read back from e below.
    QDomElement params = e.firstChildElement(element);
    for (const auto& [name, value] : overrides)
        params.setAttribute(name, value);
    auto read = std::make_unique<Command>();
    read->ReadFromXML_Content(e);
    return read;
}

} // namespace

TEST(TransferCommands, NamesTypesAndFactory)
{
    struct Case
    {
        NodeBase::NodeType type;
        const char* name;
    };
    const Case cases[] = {{NodeBase::NT_NodeCommandModelTransfer_PDS, "PDS"},
                          {NodeBase::NT_NodeCommandModelTransfer_CCA, "CCA"},
                          {NodeBase::NT_NodeCommandModelTransfer_SB, "SB"},
                          {NodeBase::NT_NodeCommandModelTransfer_Chen, "Applied Model"},
                          {NodeBase::NT_NodeCommandModelUpdate_TR, "TR"}};
    for (const Case& c : cases) {
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(c.type));
        ASSERT_TRUE(node) << c.name;
        EXPECT_EQ(node->GetNodeType(), c.type);
        EXPECT_EQ(node->GetName(), c.name);
        EXPECT_TRUE(qobject_cast<NodeCommandModelTransfer*>(node.get()));
        // A new command has no description, even where it already has default values; the text
        // comes with the first accepted setParm.
        EXPECT_TRUE(node->GetDescription().isEmpty());
    }
}

TEST(TransferCommands, PdsParametersAndRefusals)
{
    NodeCommandModelTransfer_PDS command;
    // The default window of 0 is a value that setParm itself refuses.
    expectPds(command, 0, 1, 0.001, true);
    ASSERT_TRUE(command.setParm(11, 3, 1e-6, false));
    expectPds(command, 11, 3, 1e-6, false);
    EXPECT_EQ(command.GetDescription(), kPdsText);

    struct Refused
    {
        int wind, maxpc;
        double tol;
    };
    // The tolerance must lie strictly between 0 and 1, so both ends are tried, and the window and
    // component count must be at least 1.
    for (const Refused& r : {Refused{11, 3, 0.0}, Refused{11, 3, 1.0}, Refused{0, 3, 0.1}, Refused{5, 0, 0.1},
                             Refused{-1, 3, 0.1}, Refused{5, 3, -0.5}}) {
        // True is passed while the command holds false, so a refusal that still stored the flag
        // would show up in the check below.
        EXPECT_FALSE(command.setParm(r.wind, r.maxpc, r.tol, true)) << r.wind << " " << r.maxpc << " " << r.tol;
        expectPds(command, 11, 3, 1e-6, false);
        EXPECT_EQ(command.GetDescription(), kPdsText);
    }
}

TEST(TransferCommands, TrParametersAndRoundTrip)
{
    NodeCommandModelUpdate_TR command;
    EXPECT_EQ(command.getTaoInterval(), 0);
    EXPECT_FALSE(command.setParm(0, 5, 1, 2));
    EXPECT_FALSE(command.setParm(5, 0, 1, 2));
    EXPECT_TRUE(command.GetDescription().isEmpty());
    // The first two values must not be zero, but the range may be negative and may end below its
    // start.
    ASSERT_TRUE(command.setParm(5, 6, -3, -4));
    EXPECT_EQ(command.GetDescription(),
              "1 Window Size: 5\n2 Maximum Latent Lumber: 6\n3 Tolerance Degree: -3\n4 Background Correction: -4\n");

    auto read = readBack(command, "NodeCommandModelUpdate_TR");
    EXPECT_EQ(read->getTaoInterval(), 5);
    EXPECT_EQ(read->getLamdaInterval(), 6);
    EXPECT_EQ(read->getBegin(), -3);
    EXPECT_EQ(read->getEnd(), -4);
    EXPECT_EQ(read->GetDescription(), command.GetDescription());

    std::unique_ptr<NodeBase> clone(command.Clone());
    auto* copy = qobject_cast<NodeCommandModelUpdate_TR*>(clone.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getBegin(), -3);
    NodeCommandModelUpdate_TR target;
    target.CloneFrom(command);
    EXPECT_EQ(target.getEnd(), -4);
}

TEST(TransferCommands, PdsFileFormAndClones)
{
    NodeCommandModelTransfer_PDS command;
    ASSERT_TRUE(command.setParm(7, 2, 0.25, true));
    auto read = readBack(command, "NodeCommandModelTransfer_PDS");
    expectPds(*read, 7, 2, 0.25, true);
    // Any stored number other than 0 counts for the flag in these two cases: "0" reads as false
    // and "2" as true.
    EXPECT_FALSE(readBack(command, "NodeCommandModelTransfer_PDS", {{"bAbc", "0"}})->getABC());
    EXPECT_TRUE(readBack(command, "NodeCommandModelTransfer_PDS", {{"bAbc", "2"}})->getABC());

    // The reader takes values setParm would refuse; a clone of such a
    // command keeps the constructor's values and the source's description.
    auto odd = readBack(command, "NodeCommandModelTransfer_PDS", {{"nWind", "0"}, {"nMaxpc", "7"}});
    expectPds(*odd, 0, 7, 0.25, true);
    std::unique_ptr<NodeBase> clone(odd->Clone());
    auto* copy = qobject_cast<NodeCommandModelTransfer_PDS*>(clone.get());
    ASSERT_TRUE(copy);
    // One bad value costs the whole set: the good 7 and 0.25 are replaced by the defaults 1 and
    // 0.001 along with the window.
    expectPds(*copy, 0, 1, 0.001, true);
    // The text still names window 7 while the values say 0, which shows that it is copied and not
    // worked out from the values.
    EXPECT_EQ(copy->GetDescription(), command.GetDescription());

    NodeCommandModelTransfer_PDS target;
    target.CloneFrom(command);
    expectPds(target, 7, 2, 0.25, true);

    // Without its element a command keeps what it had.
    QDomDocument doc;
    QDomElement bare = doc.createElement("Node");
    target.ReadFromXML_Content(bare);
    expectPds(target, 7, 2, 0.25, true);
}
