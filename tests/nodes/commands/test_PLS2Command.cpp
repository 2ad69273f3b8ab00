#include "CommandFileHelpers.h"

#include "commands/NodeCommand.h"
#include "commands/NodeCommandModelPLS2.h"

#include <gtest/gtest.h>

#include <memory>

using namespace VLT::Interfaces;
using VLT::CV_Type;
using VLT::CV_Y_Order;
using VLT::CDataPretreat::CenterMethod;
using VLT::CDataPretreat::ScaleMethod;
using VLT::PLS2::PLS_Algorithm;

TEST(PLS2Command, StartsWithFixedValuesAndSummary)
{
    NodeCommandModelPLS2 pls2;
    EXPECT_EQ(int(pls2.GetNodeType()), 0x21800);
    EXPECT_EQ(pls2.GetName(), QStringLiteral("PLS2"));
    EXPECT_EQ(pls2.getAlgorithm(), PLS_Algorithm::PLS_NIPALS);
    EXPECT_EQ(pls2.getCVType(), VLT::CV_Systematic123123);
    EXPECT_EQ(pls2.getCVYOrder(), VLT::CV_Y_Original);
    EXPECT_EQ(pls2.getFold(), 8);
    EXPECT_EQ(pls2.getMaxPC(), 20);
    EXPECT_EQ(pls2.getStartIndex(), 1);
    EXPECT_EQ(pls2.getCenterMethod(), VLT::CDataPretreat::Center_Mean);
    EXPECT_EQ(pls2.getScaleMethod(), VLT::CDataPretreat::Scale_None);
    EXPECT_EQ(pls2.GetDescription(), QStringLiteral("1  Algorithm = NIPALS\n"
                                                    "2  Cross-validation Y Order = Original\n"
                                                    "3  Cross-validation Method = Systematic 123123\n"
                                                    "4  K-fold = 8\n"
                                                    "5  Starting Sample for Cross-validation Division = 1\n"
                                                    "6  Maximum Number of PCs = 20\n"
                                                    "7  Centering Method = Mean\n"
                                                    "8  Scaling Method = None\n"));

    NodeCommandModelPLS2DA da;
    EXPECT_EQ(int(da.GetNodeType()), 0x21900);
    EXPECT_EQ(da.GetName(), QStringLiteral("PLS2-DA"));
    EXPECT_EQ(da.getFold(), 8);
}

TEST(PLS2Command, SetParmStoresEveryValueAndFloorsTheComponents)
{
    NodeCommandModelPLS2 pls2;
    const arma::Col<unsigned int> segments{0, 1, 0};
    const arma::Row<double> xw{1.0, 2.0};
    const arma::Row<double> yw{0.5};
    EXPECT_TRUE(pls2.setParm(PLS_Algorithm::PLS_SIMPLS, VLT::CV_Custom, VLT::CV_Y_Sorted, 4, 0, 3, segments, xw, yw,
                             VLT::CDataPretreat::Center_Median, VLT::CDataPretreat::Scale_MAD));
    EXPECT_EQ(pls2.getAlgorithm(), PLS_Algorithm::PLS_SIMPLS);
    EXPECT_EQ(pls2.getCVType(), VLT::CV_Custom);
    EXPECT_EQ(pls2.getCVYOrder(), VLT::CV_Y_Sorted);
    EXPECT_EQ(pls2.getFold(), 4);
    EXPECT_EQ(pls2.getMaxPC(), 2);
    EXPECT_EQ(pls2.getStartIndex(), 3);
    EXPECT_TRUE(arma::all(pls2.getCVIndex() == segments));
    EXPECT_TRUE(arma::approx_equal(pls2.getYWeights(), yw, "absdiff", 0.0));
    EXPECT_EQ(pls2.getScaleMethod(), VLT::CDataPretreat::Scale_MAD);
    EXPECT_TRUE(pls2.GetDescription().contains(QStringLiteral("6  Maximum Number of PCs = 2\n")));

    NodeCommandModelPLS2DA da;
    EXPECT_TRUE(da.setParm(PLS_Algorithm::PLS_KernelPLS, VLT::CV_Random, VLT::CV_Y_Original, 5, 9, 2, segments, xw,
                           VLT::CDataPretreat::Center_Min, VLT::CDataPretreat::Scale_Std));
    EXPECT_EQ(da.getAlgorithm(), PLS_Algorithm::PLS_KernelPLS);
    EXPECT_EQ(da.getMaxPC(), 9);
    EXPECT_TRUE(da.getYWeights().is_empty());
}

namespace {

const char* const kPLS2Defaults = "1  Algorithm = NIPALS\n"
                                  "2  Cross-validation Y Order = Original\n"
                                  "3  Cross-validation Method = Systematic 123123\n"
                                  "4  K-fold = 8\n"
                                  "5  Starting Sample for Cross-validation Division = 1\n"
                                  "6  Maximum Number of PCs = 20\n"
                                  "7  Centering Method = Mean\n"
                                  "8  Scaling Method = None\n";

} // namespace

TEST(PLS2Command, SummaryFollowsTheTableOfLines)
{
    struct Case
    {
        const char* label;
        int algorithm, cvType, cvYOrder, fold, maxPC, start, center, scale;
        const char* summary;
    };
    const Case cases[] = {
        {"defaults", 1, 3, 10, 8, 20, 1, 0, -1, kPLS2Defaults},
        {"algorithm 4 starts at line 2", 4, 3, 10, 8, 20, 1, 0, -1,
         "2  Cross-validation Y Order = Original\n"
         "3  Cross-validation Method = Systematic 123123\n"
         "4  K-fold = 8\n"
         "5  Starting Sample for Cross-validation Division = 1\n"
         "6  Maximum Number of PCs = 20\n"
         "7  Centering Method = Mean\n"
         "8  Scaling Method = None\n"},
        {"CV type 7 drops line 3", 0, 7, 11, 5, 3, 2, 1, 1,
         "1  Algorithm = SIMPLS\n"
         "2  Cross-validation Y Order = Sorted\n"
         "4  K-fold = 5\n"
         "5  Starting Sample for Cross-validation Division = 2\n"
         "6  Maximum Number of PCs = 3\n"
         "7  Centering Method = Median\n"
         "8  Scaling Method= Standard Deviation\n"},
        {"max PCs 0 shows 2", 2, 0, 3, 4, 0, 1, -1, 4,
         "1  Algorithm = Kernel PLS\n"
         "3  Cross-validation Method = Leave-One-Out(LOO)\n"
         "4  K-fold = 4\n"
         "5  Starting Sample for Cross-validation Division = 1\n"
         "6  Maximum Number of PCs = 2\n"
         "7  Centering Method = None\n"
         "8  Scaling Method = Median Absolute Deviation\n"},
        {"unknown centring and scaling", 3, 4, 10, 6, -3, 3, 9, 9,
         "1  Algorithm = O-PLS\n"
         "2  Cross-validation Y Order = Original\n"
         "3  Cross-validation Method = Custom\n"
         "4  K-fold = 6\n"
         "5  Starting Sample for Cross-validation Division = 3\n"
         "6  Maximum Number of PCs = 2\n"},
    };
    // One command of each kind runs through every case: each setParm replaces the text.
    NodeCommandModelPLS2 pls2;
    NodeCommandModelPLS2DA da;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        pls2.setParm(PLS_Algorithm(c.algorithm), CV_Type(c.cvType), CV_Y_Order(c.cvYOrder), c.fold, c.maxPC, c.start,
                     {}, {}, {}, CenterMethod(c.center), ScaleMethod(c.scale));
        da.setParm(PLS_Algorithm(c.algorithm), CV_Type(c.cvType), CV_Y_Order(c.cvYOrder), c.fold, c.maxPC, c.start,
                   {}, {}, CenterMethod(c.center), ScaleMethod(c.scale));
        EXPECT_EQ(pls2.GetDescription(), QString(c.summary));
        EXPECT_EQ(da.GetDescription(), QString(c.summary));
        EXPECT_EQ(pls2.getMaxPC(), c.maxPC < 1 ? 2 : c.maxPC);
    }
}

TEST(PLS2Command, FactoryBuildsBothCommands)
{
    const std::pair<int, const char*> known[] = {{0x21800, "VLT::Interfaces::NodeCommandModelPLS2"},
                                                 {0x21900, "VLT::Interfaces::NodeCommandModelPLS2DA"}};
    for (const auto& k : known) {
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NodeType(k.first)));
        ASSERT_TRUE(node) << k.second;
        EXPECT_STREQ(node->metaObject()->className(), k.second);
        EXPECT_EQ(node->GetDescription(), QString(kPLS2Defaults));
    }
}

TEST(PLS2Command, WeightsAndFoldIndexSurviveFileAndClone)
{
    const arma::Col<unsigned int> segments{0, 1, 2, 0, 1, 2};
    const arma::Row<double> xw{1.0, 0.5, 2.0, 4.0};
    const arma::Row<double> yw{0.25, 3.0};
    NodeCommandModel group;
    auto* pls2 = new NodeCommandModelPLS2(&group);
    pls2->setParm(PLS_Algorithm::PLS_SIMPLS, VLT::CV_Custom, VLT::CV_Y_Sorted, 3, 5, 2, segments, xw, yw,
                  VLT::CDataPretreat::Center_Median, VLT::CDataPretreat::Scale_Std);
    auto* da = new NodeCommandModelPLS2DA(&group);
    da->setParm(PLS_Algorithm::PLS_KernelPLS, VLT::CV_Random, VLT::CV_Y_Original, 4, 6, 1, segments, xw,
                VLT::CDataPretreat::Center_Min, VLT::CDataPretreat::Scale_IQR);

    const std::unique_ptr<NodeBase> tree = cmdtest::saveAndOpen(group);
    auto* pls2Back = cmdtest::child<NodeCommandModelPLS2>(tree, 0);
    auto* daBack = cmdtest::child<NodeCommandModelPLS2DA>(tree, 1);
    ASSERT_TRUE(pls2Back && daBack);
    EXPECT_TRUE(pls2Back->parameters() == pls2->parameters());
    EXPECT_TRUE(daBack->parameters() == da->parameters());
    EXPECT_EQ(pls2Back->GetDescription(), pls2->GetDescription());
    EXPECT_TRUE(arma::all(pls2Back->getCVIndex() == segments));
    EXPECT_TRUE(arma::approx_equal(pls2Back->getYWeights(), yw, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(daBack->getXWeights(), xw, "absdiff", 0.0));
    EXPECT_TRUE(daBack->getYWeights().is_empty());

    for (NodeCommandModelLatent* source : {static_cast<NodeCommandModelLatent*>(pls2),
                                           static_cast<NodeCommandModelLatent*>(da)}) {
        std::unique_ptr<NodeBase> copy(source->Clone());
        auto* clone = qobject_cast<NodeCommandModelLatent*>(copy.get());
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->GetNodeType(), source->GetNodeType());
        EXPECT_TRUE(clone->parameters() == source->parameters());
        EXPECT_EQ(clone->GetDescription(), source->GetDescription());
    }
}

TEST(PLS2Command, ElementReadsAsStoredWithoutCorrection)
{
    cmdtest::XmlScope scope;
    NodeCommandModelPLS2DA da;
    QDomElement e = scope.save(da);
    QDomElement cls = e.firstChildElement("NodeCommandModelPLS2-DA");
    ASSERT_FALSE(cls.isNull());
    EXPECT_TRUE(cls.firstChildElement("yWeights").isNull());
    EXPECT_FALSE(cls.firstChildElement("xWeights").isNull());
    cls.removeAttribute("nMaxPC");

    std::unique_ptr<NodeBase> back = cmdtest::XmlScope::load(e);
    auto* read = qobject_cast<NodeCommandModelPLS2DA*>(back.get());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getMaxPC(), 0);
    EXPECT_EQ(read->GetDescription(), QString(kPLS2Defaults));

    NodeCommandModelPLS2 pls2;
    QDomElement e2 = scope.save(pls2);
    EXPECT_FALSE(e2.firstChildElement("NodeCommandModelPLS2").firstChildElement("yWeights").isNull());
}
