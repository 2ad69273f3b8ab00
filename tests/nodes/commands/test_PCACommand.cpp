#include "commands/NodeCommandModelPCA.h"
#include "core/NodeFactrory.h"
#include "core/ProjectFileState.h"
#include "io/XMLIO.h"

#include <QDomDocument>
#include <QTemporaryFile>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <memory>

using namespace VLT::Interfaces;
using VLT::CV_Type;
using VLT::CV_Y_Order;
using VLT::CDataPretreat::CenterMethod;
using VLT::CDataPretreat::ScaleMethod;
using VLT::PCA::PCA_Algorithm;

namespace {

const char* const kPcaDefault =
    "1  Algorithm = NIPALS\n"
    "2  Cross-validation Method = Systematic 123123\n"
    "3  K-fold = 7\n"
    "4  Starting Sample for Cross-validation Division = 1\n"
    "5  Maximum Number of PCs = 7\n"
    "6  Centering Method = Mean\n"
    "7  Scaling Method = None\n";

const char* const kPcaMdDefault =
    "1  Algorithm = NIPALS\n"
    "2  Cross-validation Y Order = Original\n"
    "3  Cross-validation Method = Systematic 123123\n"
    "4  K-fold = 7\n"
    "5  Starting Sample for Cross-validation Division = 1\n"
    "6  Maximum Number of PCs = 7\n"
    "7  Centering Method = Mean\n"
    "8  Scaling Method = None\n";

class ProjectFileScope
{
public:
    ProjectFileScope()
    {
        file.open();
        ptr_globleMatrixWFile = &file;
        ptr_globleMatrixRFile = &file;
    }
    ~ProjectFileScope()
    {
        ptr_globleMatrixWFile = nullptr;
        ptr_globleMatrixRFile = nullptr;
    }
    QTemporaryFile file;
};

QDomElement save(QDomDocument& doc, NodeBase& node)
{
    QDomElement e = doc.createElement("Node");
    doc.appendChild(e);
    node.Save2XML(doc, e);
    return e;
}

std::unique_ptr<NodeBase> reload(QDomElement& e)
{
    std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NodeType(e.attribute("NodeType").toInt())));
    if (node)
        node->ReadFromXML(e);
    return node;
}

const arma::Col<unsigned int> kIndex{1, 2, 3, 1};
const arma::Row<double> kWeights{0.5, 1.5, 2.0};

} // namespace

TEST(PCACommand, ConstructionGivesNameCodeAndDefaultSummary)
{
    NodeBase parent("p");
    auto* pca = new NodeCommandModelPCA(&parent);
    auto* md = new NodeCommandModelPCAMD(&parent);
    EXPECT_EQ(pca->GetName(), "PCA");
    EXPECT_EQ(pca->GetTag(), "PCA");
    EXPECT_EQ(int(pca->GetNodeType()), 0x20300);
    EXPECT_EQ(pca->GetDescription(), kPcaDefault);
    EXPECT_EQ(md->GetName(), "PCA-MD");
    EXPECT_EQ(int(md->GetNodeType()), 0x21300);
    EXPECT_EQ(md->GetDescription(), kPcaMdDefault);
    EXPECT_EQ(md->getCVYOrder(), 10);
    EXPECT_EQ(parent.GetChildren(), (QList<NodeBase*>{pca, md}));

    std::unique_ptr<NodeBase> made(NodeFactrory::CreateNode(NodeBase::NodeType(0x21300)));
    ASSERT_TRUE(qobject_cast<NodeCommandModelPCAMD*>(made.get()));
    EXPECT_EQ(made->GetParent(), nullptr);
}

TEST(PCACommand, SummaryKeepsLineNumbersWhenValuesHaveNoWording)
{
    struct Case
    {
        int algorithm, cvType, cvYOrder, maxPC, center, scale;
        const char* pca;
        const char* pcaMd;
    };
    const Case cases[] = {
        // Components below 1 become 2; 1 stays.
        {0, 0, 11, 0, 1, 1,
         "1  Algorithm = SVD\n2  Cross-validation Method = Leave-One-Out(LOO)\n3  K-fold = 4\n"
         "4  Starting Sample for Cross-validation Division = 2\n5  Maximum Number of PCs = 2\n"
         "6  Centering Method = Median\n7  Scaling Method= Standard Deviation\n",
         "1  Algorithm = SVD\n2  Cross-validation Y Order = Sorted\n"
         "3  Cross-validation Method = Leave-One-Out(LOO)\n4  K-fold = 4\n"
         "5  Starting Sample for Cross-validation Division = 2\n6  Maximum Number of PCs = 2\n"
         "7  Centering Method = Median\n8  Scaling Method= Standard Deviation\n"},
        {2, 5, 1, -5, 3, 7,
         "3  K-fold = 4\n4  Starting Sample for Cross-validation Division = 2\n5  Maximum Number of PCs = 2\n",
         "4  K-fold = 4\n5  Starting Sample for Cross-validation Division = 2\n6  Maximum Number of PCs = 2\n"},
        {1, 4, 10, 1, -1, 4,
         "1  Algorithm = NIPALS\n2  Cross-validation Method = Custom\n3  K-fold = 4\n"
         "4  Starting Sample for Cross-validation Division = 2\n5  Maximum Number of PCs = 1\n"
         "6  Centering Method = None\n7  Scaling Method = Median Absolute Deviation\n",
         "1  Algorithm = NIPALS\n2  Cross-validation Y Order = Original\n3  Cross-validation Method = Custom\n"
         "4  K-fold = 4\n5  Starting Sample for Cross-validation Division = 2\n6  Maximum Number of PCs = 1\n"
         "7  Centering Method = None\n8  Scaling Method = Median Absolute Deviation\n"},
    };
    for (const Case& c : cases) {
        NodeCommandModelPCA pca;
        EXPECT_TRUE(pca.setParm(kWeights, kIndex, c.maxPC, CV_Type(c.cvType), 4, 2, PCA_Algorithm(c.algorithm),
                                CenterMethod(c.center), ScaleMethod(c.scale)));
        EXPECT_EQ(pca.GetDescription(), c.pca) << c.algorithm;
        EXPECT_EQ(pca.getMaxPC(), c.maxPC < 1 ? 2 : c.maxPC);
        NodeCommandModelPCAMD md;
        EXPECT_TRUE(md.setParm(PCA_Algorithm(c.algorithm), CV_Type(c.cvType), CV_Y_Order(c.cvYOrder), 4, c.maxPC, 2,
                               kIndex, kWeights, CenterMethod(c.center), ScaleMethod(c.scale)));
        EXPECT_EQ(md.GetDescription(), c.pcaMd) << c.algorithm;
        // Out-of-table values are stored unchanged.
        EXPECT_EQ(int(md.getCVType()), c.cvType);
        EXPECT_EQ(int(md.getScaleMethod()), c.scale);
    }
}

TEST(PCACommand, ProjectXmlRoundTripAndLayout)
{
    ProjectFileScope scope;
    NodeCommandModelPCA pca;
    pca.setParm(kWeights, kIndex, 9, CV_Type(1), 5, 3, PCA_Algorithm(0), CenterMethod(2), ScaleMethod(3));
    NodeCommandModelPCAMD md;
    md.setParm(PCA_Algorithm(0), CV_Type(2), CV_Y_Order(11), 6, 4, 2, kIndex, kWeights, CenterMethod(-1),
               ScaleMethod(0));

    QDomDocument docA;
    QDomElement a = save(docA, pca);
    const QDomElement pe = a.firstChildElement("NodeCommandModelPCA");
    ASSERT_FALSE(pe.isNull());
    EXPECT_FALSE(pe.hasAttribute("CV_Y_Order"));
    EXPECT_TRUE(pe.firstChildElement("yWeights").isNull());
    EXPECT_EQ(pe.attribute("PCA_Algorithm"), "0");
    EXPECT_EQ(pe.attribute("nMaxPC"), "9");
    EXPECT_EQ(pe.attribute("CenterMethod"), "2");
    QStringList children;
    for (QDomElement k = pe.firstChildElement(); !k.isNull(); k = k.nextSiblingElement())
        children << k.tagName();
    EXPECT_EQ(children, (QStringList{"cvIndex", "xWeights"}));

    QDomDocument docB;
    QDomElement b = save(docB, md);
    const QDomElement me = b.firstChildElement("NodeCommandModelPCAMD");
    EXPECT_EQ(me.attribute("CV_Y_Order"), "11");
    EXPECT_EQ(me.attribute("CenterMethod"), "-1");
    EXPECT_TRUE(me.firstChildElement("yWeights").isNull());

    auto backA = reload(a);
    auto* pa = qobject_cast<NodeCommandModelPCA*>(backA.get());
    ASSERT_TRUE(pa);
    EXPECT_TRUE(pa->parameters() == pca.parameters());
    EXPECT_EQ(pa->GetDescription(), pca.GetDescription());
    auto backB = reload(b);
    auto* pb = qobject_cast<NodeCommandModelPCAMD*>(backB.get());
    ASSERT_TRUE(pb);
    EXPECT_TRUE(pb->parameters() == md.parameters());
    EXPECT_EQ(pb->getCVYOrder(), 11);
    EXPECT_TRUE(arma::all(pb->getCVIndex() == kIndex));
}

TEST(PCACommand, BareElementReadsZerosAndMissingElementKeepsValues)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(QString("<Node Name=\"PCA\" NodeType=\"131840\"><Description>kept</Description>"
                                       "<NodeCommandModelPCA/></Node>")));
    QDomElement e = doc.documentElement();
    NodeCommandModelPCA pca;
    pca.ReadFromXML(e);
    EXPECT_EQ(pca.getAlgorithm(), 0);
    EXPECT_EQ(pca.getCVType(), 0);
    EXPECT_EQ(pca.getFold(), 0);
    EXPECT_EQ(pca.getMaxPC(), 0);  // no correction on reading
    EXPECT_EQ(pca.getStartIndex(), 0);
    EXPECT_EQ(pca.getCenterMethod(), 0);
    EXPECT_EQ(pca.getScaleMethod(), 0);
    EXPECT_TRUE(pca.getCVIndex().is_empty());
    EXPECT_TRUE(pca.getXWeights().is_empty());
    EXPECT_EQ(pca.GetDescription(), "kept");

    QDomDocument other;
    ASSERT_TRUE(other.setContent(QString("<Node Name=\"PCA-MD\" NodeType=\"136960\"/>")));
    QDomElement o = other.documentElement();
    NodeCommandModelPCAMD md;
    md.ReadFromXML(o);
    EXPECT_EQ(md.getAlgorithm(), 1);
    EXPECT_EQ(md.getCVYOrder(), 10);
    EXPECT_EQ(md.getMaxPC(), 7);
    EXPECT_EQ(md.getScaleMethod(), -1);
}

TEST(PCACommand, ClonesCarryVectorsAndRebuildTheSummary)
{
    NodeCommandModelPCA pca;
    pca.setParm(kWeights, kIndex, 3, CV_Type(2), 5, 1, PCA_Algorithm(0), CenterMethod(1), ScaleMethod(2));
    pca.SetDescription("stale");
    std::unique_ptr<NodeBase> copy(pca.Clone());
    auto* c = qobject_cast<NodeCommandModelPCA*>(copy.get());
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->parameters() == pca.parameters());
    EXPECT_TRUE(c->GetDescription().startsWith("1  Algorithm = SVD\n"));

    NodeCommandModelPCAMD md;
    md.setParm(PCA_Algorithm(1), CV_Type(3), CV_Y_Order(11), 5, 3, 1, kIndex, kWeights, CenterMethod(0),
               ScaleMethod(1));
    NodeCommandModelPCAMD target;
    target.CloneFrom(md);
    EXPECT_TRUE(target.parameters() == md.parameters());
    EXPECT_TRUE(arma::approx_equal(target.getXWeights(), kWeights, "absdiff", 0.0));
    // A command of another class passes only the base part.
    NodeCommandModelPCAMD untouched;
    untouched.CloneFrom(pca);
    EXPECT_EQ(untouched.getCVYOrder(), 10);
    EXPECT_EQ(untouched.GetName(), "PCA");
}

TEST(PCACommand, StreamFormWritesTheSameKeys)
{
    NodeCommandModelPCA pca;
    QString text;
    QXmlStreamWriter w(&text);
    w.writeStartElement("Node");
    pca.Save3XML_Content(w);
    w.writeEndElement();
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(text));
    const QDomElement e = doc.documentElement().firstChildElement("NodeCommandModelPCA");
    ASSERT_FALSE(e.isNull());
    EXPECT_EQ(e.attribute("nFold"), "7");
    EXPECT_FALSE(e.firstChildElement("cvIndex").isNull());
    EXPECT_FALSE(e.firstChildElement("xWeights").isNull());
}
