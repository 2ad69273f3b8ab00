/*
 * Checks copying and storage for the PLS family of model commands and for PCR, and the factory
 * that creates commands from type codes. The DOM tests open a scratch file through
 * ProjectFileScope, write a command with save and build a new one with reload, often after editing
 * the element in between. The results are compared through the parameter record the commands
 * share. Reading keeps stored values and text as they are, while cloning corrects a bad component
 * count. Further tests cover the stream form and a complete project file.
 */
#include "commands/NodeCommand.h"
#include "commands/NodeCommandModelO2PLS.h"
#include "commands/NodeCommandModelO2PLSDA.h"
#include "commands/NodeCommandModelOPLS.h"
#include "commands/NodeCommandModelOPLSDA.h"
#include "commands/NodeCommandModelPCR.h"
#include "commands/NodeCommandModelPLS.h"
#include "commands/NodeCommandModelPLSDA.h"
#include "core/NodeFactrory.h"
#include "core/ProjectFileState.h"
#include "io/ProjectFile.h"
#include "io/XMLIO.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <memory>

using namespace VLT::Interfaces;
using VLT::CV_Type;
using VLT::CV_Y_Order;
using VLT::CDataPretreat::CenterMethod;
using VLT::CDataPretreat::ScaleMethod;
using VLT::PLS1::PLS_Algorithm;

namespace {

// Points the project-file globals at one scratch file for writing and reading.
class ProjectFileScope
{
public:
    ProjectFileScope()
    {
        // The file must be open before the globals point at it, since the code that uses them gets
        // the bare pointer.
        file.open();
        // Writer and reader share one file, so blocks written by save can be found by reload while
        // the scope lives. The pointers are global, so a second scope inside the first would
        // redirect them and leave them null when it ends.
        ptr_globleMatrixWFile = &file;
        ptr_globleMatrixRFile = &file;
    }
    ~ProjectFileScope()
    {
        // Members are destroyed after this body, so the globals are cleared while the file still
        // exists and do not dangle between tests.
        ptr_globleMatrixWFile = nullptr;
        ptr_globleMatrixRFile = nullptr;
    }
    QTemporaryFile file;
};

// Makes the Node element the root of doc. A DOM document holds one root element, so each save
// needs a fresh document.
QDomElement save(QDomDocument& doc, NodeBase& node)
{
    QDomElement e = doc.createElement("Node");
    doc.appendChild(e);
    node.Save2XML(doc, e);
    return e;
}

// Picks the class from the NodeType attribute and then lets the new node read the element. Returns
// null when the factory does not know the code, so callers check the result first.
std::unique_ptr<NodeBase> reload(QDomElement& e)
{
    std::unique_ptr<NodeBase> node(
        NodeFactrory::CreateNode(NodeBase::NodeType(e.attribute("NodeType").toInt())));
    if (node)
        node->ReadFromXML(e);
    return node;
}

// The three vectors have different lengths, 5, 3 and 2, so a mix-up between them changes a size as
// well as the values.
const arma::Col<unsigned int> kIndex{0, 1, 2, 0, 1};
const arma::Row<double> kX{0.5, 2.0, 1.0};
const arma::Row<double> kY{3.0, 0.25};

// Null when the node is of another class. The caller's pointer keeps ownership.
template<class T> T* asCommand(const std::unique_ptr<NodeBase>& n) { return qobject_cast<T*>(n.get()); }

} // namespace

TEST(ModelCommandXml, EveryFamilyMemberRoundTripsItsParameters)
{
    ProjectFileScope scope;
    NodeCommandModelPLS pls;
    pls.setParm(PLS_Algorithm(0), CV_Type(4), CV_Y_Order(11), 5, 9, 2, kIndex, kX, kY,
                CenterMethod(1), ScaleMethod(-1));
    NodeCommandModelPLSDA plsda;
    plsda.setParm(PLS_Algorithm(2), CV_Type(1), CV_Y_Order(10), 4, 3, 3, kIndex, kX,
                  CenterMethod(-1), ScaleMethod(2));
    NodeCommandModelOPLS opls;
    opls.setParm(PLS_Algorithm(3), CV_Type(2), CV_Y_Order(11), 6, 4, 1, kIndex, kX, kY,
                 CenterMethod(2), ScaleMethod(3));
    NodeCommandModelOPLSDA oplsda;
    oplsda.setParm(PLS_Algorithm(1), CV_Type(0), CV_Y_Order(10), 3, 5, 1, kIndex, kX,
                   CenterMethod(0), ScaleMethod(4));
    NodeCommandModelO2PLS o2;
    o2.setParm(PLS_Algorithm(1), CV_Type(1), CV_Y_Order(10), 8, 6, 1, kIndex, kX, kY,
               CenterMethod(0), ScaleMethod(0));
    NodeCommandModelO2PLSDA o2da;
    o2da.setParm(PLS_Algorithm(1), CV_Type(2), CV_Y_Order(11), 8, 6, 4, kIndex, kX,
                 CenterMethod(1), ScaleMethod(1));
    NodeCommandModelPCR pcr;
    pcr.setParm(VLT::PCR1::PCR_Algorithm(0), CV_Type(3), CV_Y_Order(10), 7, 12, 1, kIndex, kX,
                kY, CenterMethod(0), ScaleMethod(-1));

    // hasY tells whether the command stores Y weights. The three discriminant commands do not take
    // them.
    struct Case { NodeBase* node; const char* element; const char* algorithmKey; bool hasY; };
    const Case cases[] = {
        {&pls, "NodeCommandModelPLS", "PLS_Algorithm", true},
        {&plsda, "NodeCommandModelPLS-DA", "PLS_Algorithm", false},
        {&opls, "NodeCommandModelO-PLS", "PLS_Algorithm", true},
        {&oplsda, "NodeCommandModelOPLS-DA", "PLS_Algorithm", false},
        {&o2, "NodeCommandModelO2PLS", "PLS_Algorithm", true},
        {&o2da, "NodeCommandModelO2PLS-DA", "PLS_Algorithm", false},
        {&pcr, "NodeCommandModelPCR", "PCR_Algorithm", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // The saved text comes back as it was, not rebuilt from the values.
        c.node->SetDescription("kept as saved");
        QDomDocument doc;
        QDomElement e = save(doc, *c.node);
        const QDomElement cls = e.firstChildElement(c.element);
        ASSERT_FALSE(cls.isNull());
        EXPECT_TRUE(cls.hasAttribute(c.algorithmKey));
        // Looks for the key of the other algorithm kind, which must be absent: a PLS command has
        // no PCR_Algorithm and PCR has no PLS_Algorithm.
        EXPECT_FALSE(cls.hasAttribute(QString(c.algorithmKey) == "PLS_Algorithm" ? "PCR_Algorithm"
                                                                                 : "PLS_Algorithm"));
        QStringList children;
        for (QDomElement k = cls.firstChildElement(); !k.isNull(); k = k.nextSiblingElement())
            children << k.tagName();
        EXPECT_EQ(children, c.hasY ? QStringList({"cvIndex", "xWeights", "yWeights"})
                                   : QStringList({"cvIndex", "xWeights"}));

        auto back = reload(e);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetDescription(), QString("kept as saved"));
        const ModelCommandParameters* saved = nullptr;
        const ModelCommandParameters* read = nullptr;
// NodeBase gives no access to the parameters, so this tries one concrete class. On a match it
// points saved and read at the records inside the two nodes, which stay valid while c.node and
// back live. The assertion ends the test if the reloaded node has a different class.
#define VLT_PICK(T)                                                                            \
    if (auto* s = qobject_cast<T*>(c.node)) {                                                  \
        saved = &s->parameters();                                                              \
        ASSERT_TRUE(asCommand<T>(back));                                                       \
        read = &asCommand<T>(back)->parameters();                                              \
    }
        VLT_PICK(NodeCommandModelPLS)
        VLT_PICK(NodeCommandModelPLSDA)
        VLT_PICK(NodeCommandModelOPLS)
        VLT_PICK(NodeCommandModelOPLSDA)
        VLT_PICK(NodeCommandModelO2PLS)
        VLT_PICK(NodeCommandModelO2PLSDA)
        VLT_PICK(NodeCommandModelPCR)
#undef VLT_PICK
        ASSERT_TRUE(saved && read);
        EXPECT_TRUE(*saved == *read);
        // The comparison above would also hold if setParm had dropped the vectors on both sides.
        // The sizes 5 and 3 show that the data arrived.
        EXPECT_EQ(read->cvIndex.n_elem, 5u);
        EXPECT_EQ(read->xWeights.n_elem, 3u);
    }
}

TEST(ModelCommandXml, MissingPiecesReadAsZeroEmptyOrUnchanged)
{
    ProjectFileScope scope;
    NodeCommandModelPLS pls;
    QDomDocument doc;
    QDomElement e = save(doc, pls);
    QDomElement cls = e.firstChildElement("NodeCommandModelPLS");
    // Four kinds of damage follow: absent attributes, a zero count, a number that is not one, and
    // an absent vector.
    cls.removeAttribute("CV_Y_Order");
    cls.removeAttribute("PLS_Algorithm");
    cls.setAttribute("nMaxPC", "0");
    cls.setAttribute("nFold", "seven");
    cls.removeChild(cls.firstChildElement("xWeights"));

    auto back = reload(e);
    auto* read = asCommand<NodeCommandModelPLS>(back);
    ASSERT_TRUE(read);
    EXPECT_EQ(int(read->getCVYOrder()), 0);
    EXPECT_EQ(int(read->getAlgorithm()), 0);
    EXPECT_EQ(read->getMaxPC(), 0); // stored as read, not corrected
    // "seven" does not parse and becomes 0, not the constructor's fold count.
    EXPECT_EQ(read->getFold(), 0);
    // A missing vector still has the shape of a row, 1 x 0.
    EXPECT_EQ(read->getXWeights().n_rows, 1u);
    EXPECT_EQ(read->getXWeights().n_elem, 0u);
    // The text comes from the file too, so it still describes the values from before the edits.
    EXPECT_EQ(read->GetDescription(), pls.GetDescription());

    // An element of another family member is not read: constructor values stay.
    NodeCommandModelOPLS opls;
    opls.setParm(PLS_Algorithm(3), CV_Type(1), CV_Y_Order(11), 2, 2, 2, kIndex, kX, kY,
                 CenterMethod(1), ScaleMethod(1));
    QDomDocument doc2;
    QDomElement e2 = save(doc2, opls);
    // Changes the type to the OPLS-DA code while the class element remains that of O-PLS. The
    // number is written in decimal, 135424, because reload parses it with toInt() in base 10.
    e2.setAttribute("NodeType", QString::number(0x21100));
    auto other = reload(e2);
    auto* oplsda = asCommand<NodeCommandModelOPLSDA>(other);
    ASSERT_TRUE(oplsda);
    // The saved command had type 1, fold 2 and five index entries. Getting 3, 7 and 0 shows that
    // none of them was taken over.
    EXPECT_EQ(int(oplsda->getCVType()), 3);
    EXPECT_EQ(oplsda->getFold(), 7);
    EXPECT_EQ(oplsda->getCVIndex().n_elem, 0u);
}

TEST(ModelCommandCopy, CloneAndCloneFromGiveEqualParameters)
{
    NodeCommandModelPLS pls;
    pls.setParm(PLS_Algorithm(2), CV_Type(4), CV_Y_Order(11), 5, 9, 2, kIndex, kX, kY,
                CenterMethod(1), ScaleMethod(4));
    std::unique_ptr<NodeBase> copy(pls.Clone());
    auto* clone = qobject_cast<NodeCommandModelPLS*>(copy.get());
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->parameters() == pls.parameters());
    EXPECT_EQ(clone->GetDescription(), pls.GetDescription());
    // A clone is a new node with an identity of its own, although its content is equal.
    EXPECT_NE(clone->GetGUID(), pls.GetGUID());

    NodeCommandModelPLS target;
    // CloneFrom works on an existing command and must replace the values and the text it was
    // constructed with.
    target.CloneFrom(pls);
    EXPECT_TRUE(target.parameters() == pls.parameters());
    EXPECT_EQ(target.GetDescription(), pls.GetDescription());

    NodeCommandModelO2PLSDA o2;
    o2.setParm(PLS_Algorithm(0), CV_Type(1), CV_Y_Order(11), 3, 4, 2, kIndex, kX,
               CenterMethod(2), ScaleMethod(2));
    std::unique_ptr<NodeBase> o2copy(o2.Clone());
    auto* o2clone = qobject_cast<NodeCommandModelO2PLSDA*>(o2copy.get());
    ASSERT_TRUE(o2clone);
    EXPECT_TRUE(o2clone->parameters() == o2.parameters());
    EXPECT_EQ(o2clone->GetDescription(), o2.GetDescription());
}

TEST(ModelCommandCopy, CloneCorrectsComponentCountReadFromFile)
{
    ProjectFileScope scope;
    NodeCommandModelPCR pcr;
    QDomDocument doc;
    QDomElement e = save(doc, pcr);
    // Reading does not correct the count, as the zero in the earlier test shows, so an unusable
    // value can reach Clone.
    e.firstChildElement("NodeCommandModelPCR").setAttribute("nMaxPC", "-1");
    auto back = reload(e);
    std::unique_ptr<NodeBase> copy(back->Clone());
    auto* clone = qobject_cast<NodeCommandModelPCR*>(copy.get());
    ASSERT_TRUE(clone);
    // Clone turns -1 into 2 and writes its summary from the corrected number, so text and value
    // agree again.
    EXPECT_EQ(clone->getMaxPC(), 2);
    EXPECT_TRUE(clone->GetDescription().contains("6  Maximum Number of PCs = 2\n"));
}

TEST(ModelCommandFactory, BuildsCommandsByCode)
{
    // Pairs each type code with the full class name reported by Qt's meta-object. These codes are
    // what files store as NodeType, so changing one would make existing files load as another
    // class or not at all.
    const std::pair<int, const char*> known[] = {
        {0x1000, "VLT::Interfaces::NodeCommand"},
        {0x1007, "VLT::Interfaces::NodeCommandModel"},
        {0x20c00, "VLT::Interfaces::NodeCommandModelPLS"},
        {0x21000, "VLT::Interfaces::NodeCommandModelPLSDA"},
        {0x20d00, "VLT::Interfaces::NodeCommandModelOPLS"},
        {0x21100, "VLT::Interfaces::NodeCommandModelOPLSDA"},
        {0x20e00, "VLT::Interfaces::NodeCommandModelO2PLS"},
        {0x21200, "VLT::Interfaces::NodeCommandModelO2PLSDA"},
        {0x20400, "VLT::Interfaces::NodeCommandModelPCR"},
    };
    for (const auto& k : known) {
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NodeType(k.first)));
        ASSERT_TRUE(node) << k.second;
        EXPECT_STREQ(node->metaObject()->className(), k.second);
        EXPECT_EQ(int(node->GetNodeType()), k.first);
        // The factory gives back a node without a parent, which lets the unique_ptr here own it.
        EXPECT_FALSE(node->GetParent());
    }
    std::unique_ptr<NodeBase> command(NodeFactrory::CreateNode(NodeBase::NodeType(0x1000)));
    EXPECT_EQ(command->GetName(), QString("Command"));
    // Codes without a command class give null instead of a generic node.
    EXPECT_FALSE(NodeFactrory::CreateNode(NodeBase::NodeType(0x20100)));
    EXPECT_FALSE(NodeFactrory::CreateNode(NodeBase::NodeType(0x20200)));
}

TEST(ModelCommandXml, EmptyVectorsKeepTheirShape)
{
    ProjectFileScope scope;
    NodeCommandModelPLS pls;
    QDomDocument doc;
    // The elements are handles into doc, which therefore has to outlive them.
    const QDomElement cls = save(doc, pls).firstChildElement("NodeCommandModelPLS");
    const QDomElement index = cls.firstChildElement("cvIndex");
    const QDomElement weights = cls.firstChildElement("yWeights");
    // An empty column is stored as 0 x 1 and an empty row as 1 x 0, so the orientation survives
    // although both have length 0.
    EXPECT_EQ(index.attribute("Row") + "x" + index.attribute("Col"), QString("0x1"));
    EXPECT_EQ(weights.attribute("Row") + "x" + weights.attribute("Col"), QString("1x0"));
    EXPECT_EQ(index.attribute("Length"), QString("0"));
    // -1 is a regular stored value for scaling and is written with its sign.
    EXPECT_EQ(cls.attribute("ScaleMethod"), QString("-1"));
}

TEST(ModelCommandXml, StreamFormCarriesTheSameKeys)
{
    NodeCommandModelPLSDA plsda;
    plsda.setParm(PLS_Algorithm(2), CV_Type(1), CV_Y_Order(11), 4, 3, 2, kIndex, kX,
                  CenterMethod(1), ScaleMethod(0));
    QString text;
    QXmlStreamWriter writer(&text);
    writer.writeStartElement("Node");
    // Writes into the element that is already open, so the caller has to start and end Node around
    // it. No ProjectFileScope is set up for this form.
    plsda.Save3XML_Content(writer);
    writer.writeEndElement();

    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(text));
    const QDomElement cls = doc.documentElement().firstChildElement("NodeCommandModelPLS-DA");
    ASSERT_FALSE(cls.isNull());
    EXPECT_EQ(cls.attribute("PLS_Algorithm"), QString("2"));
    EXPECT_EQ(cls.attribute("CV_Y_Order"), QString("11"));
    EXPECT_EQ(cls.attribute("ScaleMethod"), QString("0"));
    EXPECT_EQ(cls.firstChildElement("cvIndex").attribute("Row"), QString("5"));
    EXPECT_FALSE(cls.firstChildElement("xWeights").isNull());
    // The discriminant command leaves out the Y weights here as well, in line with its DOM form.
    EXPECT_TRUE(cls.firstChildElement("yWeights").isNull());
}

TEST(ModelCommandXml, VectorBlockOfAnotherShapeIsTakenElementwise)
{
    ProjectFileScope scope;
    NodeCommandModelPCR pcr;
    QDomDocument doc;
    QDomElement e = save(doc, pcr);
    QDomElement cls = e.firstChildElement("NodeCommandModelPCR");
    // The original blocks go first, so that there is one block of each name when the command is
    // read.
    cls.removeChild(cls.firstChildElement("cvIndex"));
    cls.removeChild(cls.firstChildElement("xWeights"));
    // A 2 x 2 matrix where a column vector is expected. It is written as uword and read into
    // unsigned int, so the element type is converted as well.
    XMLIO::Save2XML_Mat<arma::uword>(doc, cls, arma::Mat<arma::uword>{{1, 2}, {3, 4}}, "cvIndex");
    XMLIO::Save2XML_Mat<double>(doc, cls, arma::Mat<double>{{0.5, 1.5}, {2.5, 3.5}}, "xWeights");

    auto back = reload(e);
    auto* read = asCommand<NodeCommandModelPCR>(back);
    ASSERT_TRUE(read);
    // Armadillo stores matrices column by column, so {{1, 2}, {3, 4}} is taken as 1, 3 down the
    // first column and then 2, 4.
    EXPECT_TRUE(arma::all(read->getCVIndex() == arma::Col<unsigned int>{1, 3, 2, 4}));
    // With a tolerance of 0.0 the values must match exactly. The order is again by column: 0.5,
    // 2.5, then 1.5, 3.5.
    EXPECT_TRUE(arma::approx_equal(read->getXWeights(), arma::Row<double>{0.5, 2.5, 1.5, 3.5},
                                   "absdiff", 0.0));
}

TEST(ModelCommandXml, CommandsSurviveAProjectFile)
{
    NodeCommandModel group;
    auto* pls = new NodeCommandModelPLS(&group);
    pls->setParm(PLS_Algorithm(0), CV_Type(4), CV_Y_Order(11), 5, 9, 2, kIndex, kX, kY,
                 CenterMethod(1), ScaleMethod(-1));
    auto* o2da = new NodeCommandModelO2PLSDA(&group);
    o2da->setParm(PLS_Algorithm(1), CV_Type(2), CV_Y_Order(10), 8, 6, 4, kIndex, kX,
                  CenterMethod(1), ScaleMethod(1));
    // Needs no variable: the constructor adds it to group, where it becomes the third child and is
    // found again by index below.
    new NodeCommandModelPCR(&group);

    QTemporaryDir dir;
    const QString path = dir.filePath("commands.vlt");
    ASSERT_TRUE(ProjectFile::save(path, group).ok());
    std::unique_ptr<NodeBase> tree;
    ASSERT_TRUE(ProjectFile::open(path, tree).ok());
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->GetChildren().size(), 3);

    // The children come back in the order in which they were constructed, so each position has a
    // known class.
    auto* pls2 = qobject_cast<NodeCommandModelPLS*>(tree->GetChildren().at(0));
    auto* o2da2 = qobject_cast<NodeCommandModelO2PLSDA*>(tree->GetChildren().at(1));
    auto* pcr2 = qobject_cast<NodeCommandModelPCR*>(tree->GetChildren().at(2));
    ASSERT_TRUE(pls2 && o2da2 && pcr2);
    EXPECT_TRUE(pls2->parameters() == pls->parameters());
    EXPECT_TRUE(o2da2->parameters() == o2da->parameters());
    EXPECT_EQ(pls2->GetDescription(), pls->GetDescription());
    EXPECT_EQ(o2da2->GetDescription(), o2da->GetDescription());
    // Loading keeps the identifier of a node, whereas Clone gives a new one.
    EXPECT_EQ(pcr2->GetGUID(), group.GetChildren().at(2)->GetGUID());
}
