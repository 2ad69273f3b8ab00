#include "commands/NodeCommand.h"
#include "commands/NodeCommandModelO2PLS.h"
#include "commands/NodeCommandModelO2PLSDA.h"
#include "commands/NodeCommandModelOPLS.h"
#include "commands/NodeCommandModelOPLSDA.h"
#include "commands/NodeCommandModelPCR.h"
#include "commands/NodeCommandModelPLS.h"
#include "commands/NodeCommandModelPLSDA.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace VLT::Interfaces;
using VLT::CV_Type;
using VLT::CV_Y_Order;
using VLT::CDataPretreat::CenterMethod;
using VLT::CDataPretreat::ScaleMethod;
using VLT::PLS1::PLS_Algorithm;

namespace {

const char* const kDefaultStandard =
    "1  Algorithm = NIPALS\n"
    "2  Cross-validation Y Order = Original\n"
    "3  Cross-validation Method = Systematic 123123\n"
    "4  K-fold = 7\n"
    "5  Starting Sample for Cross-validation Division = 1\n"
    "6  Maximum Number of PCs = 7\n"
    "7  Centering Method = Mean\n"
    "8  Scaling Method = None\n";

const char* const kDefaultO2PLS =
    "1  Algorithm = NIPALS\n"
    "2  Validation Method: Cross-validation\n"
    "      Systematic (123123 Mode)\n"
    "      K-fold = 10\n"
    "3  Cross-validation Y Order = Original\n"
    "4  Starting Sample for Cross-validation Division = 1\n"
    "5  Maximum Number of PCs = 7\n"
    "6  Centering Method = Mean\n"
    "7  Scaling Method = None\n";

struct FamilyCase
{
    const char* label;
    std::function<NodeBase*()> make;
    int type;
    const char* name;
    const char* summary;
};

} // namespace

TEST(ModelCommandFamily, NewCommandsCarryTypeNameAndDefaultSummary)
{
    const std::vector<FamilyCase> cases = {
        {"PLS", [] { return new NodeCommandModelPLS; }, 0x20c00, "PLS", kDefaultStandard},
        {"PLSDA", [] { return new NodeCommandModelPLSDA; }, 0x21000, "PLS-DA", kDefaultStandard},
        {"OPLS", [] { return new NodeCommandModelOPLS; }, 0x20d00, "O-PLS", kDefaultStandard},
        {"OPLSDA", [] { return new NodeCommandModelOPLSDA; }, 0x21100, "O-PLS-DA", kDefaultStandard},
        {"O2PLS", [] { return new NodeCommandModelO2PLS; }, 0x20e00, "O2-PLS", kDefaultO2PLS},
        {"O2PLSDA", [] { return new NodeCommandModelO2PLSDA; }, 0x21200, "O2-PLS-DA", kDefaultO2PLS},
        {"PCR", [] { return new NodeCommandModelPCR; }, 0x20400, "PCR", kDefaultStandard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<NodeBase> node(c.make());
        EXPECT_EQ(int(node->GetNodeType()), c.type);
        EXPECT_EQ(node->GetName(), QString(c.name));
        EXPECT_EQ(node->GetTag(), QString(c.name));
        EXPECT_EQ(node->GetDescription(), QString(c.summary));
        EXPECT_TRUE(qobject_cast<NodeCommandModelXY*>(node.get()));
        EXPECT_TRUE(node->GetContenEditAble() && node->GetNameEditAble() && node->GetDeleteEditAble());
    }
}

TEST(ModelCommandFamily, SummaryFollowsChangedParameters)
{
    NodeCommandModelPLS pls;
    const arma::Col<unsigned int> noIndex;
    const arma::Row<double> noWeights;

    // Unknown scheme: no method line, the numbers after it stay.
    pls.setParm(PLS_Algorithm(0), CV_Type(7), CV_Y_Order(11), 5, 0, 2, noIndex, noWeights,
                noWeights, CenterMethod(-1), ScaleMethod(1));
    EXPECT_EQ(pls.GetDescription(),
              QString("1  Algorithm = SIMPLS\n"
                      "2  Cross-validation Y Order = Sorted\n"
                      "4  K-fold = 5\n"
                      "5  Starting Sample for Cross-validation Division = 2\n"
                      "6  Maximum Number of PCs = 2\n"
                      "7  Centering Method = None\n"
                      "8  Scaling Method= Standard Deviation\n"));
    EXPECT_EQ(pls.getMaxPC(), 2);

    // Leave-one-out still shows the folds; unknown Y order, centring and scaling drop out.
    pls.setParm(PLS_Algorithm(2), CV_Type(0), CV_Y_Order(0), 9, 1, 1, noIndex, noWeights,
                noWeights, CenterMethod(5), ScaleMethod(9));
    EXPECT_EQ(pls.GetDescription(),
              QString("1  Algorithm = Kernel PLS\n"
                      "3  Cross-validation Method = Leave-One-Out(LOO)\n"
                      "4  K-fold = 9\n"
                      "5  Starting Sample for Cross-validation Division = 1\n"
                      "6  Maximum Number of PCs = 1\n"));
    EXPECT_EQ(pls.getMaxPC(), 1);
}

TEST(ModelCommandFamily, SharedLineWordings)
{
    NodeCommandModelOPLS opls;
    const arma::Col<unsigned int> noIndex;
    const arma::Row<double> noWeights;
    struct Line { int cvType, center, scale; const char* method; const char* centre; const char* scaling; };
    const Line lines[] = {
        {1, 1, 0, "Random", "Median", "Square Standard Deviation"},
        {2, 2, 2, "Systematic 112233", "Min", "Interquartile Range"},
        {4, 0, 3, "Custom", "Mean", "Range"},
        {3, 0, 4, "Systematic 123123", "Mean", "Median Absolute Deviation"},
    };
    for (const Line& l : lines) {
        opls.setParm(PLS_Algorithm(3), CV_Type(l.cvType), CV_Y_Order(10), 7, -5, 1, noIndex,
                     noWeights, noWeights, CenterMethod(l.center), ScaleMethod(l.scale));
        const QString text = opls.GetDescription();
        EXPECT_TRUE(text.startsWith("1  Algorithm = O-PLS\n"));
        EXPECT_TRUE(text.contains(QString("3  Cross-validation Method = %1\n").arg(l.method))) << l.method;
        EXPECT_TRUE(text.contains(QString("6  Maximum Number of PCs = 2\n")));
        EXPECT_TRUE(text.contains(QString("7  Centering Method = %1\n").arg(l.centre)));
        EXPECT_TRUE(text.endsWith(QString("8  Scaling Method = %1\n").arg(l.scaling)));
    }
}

TEST(ModelCommandFamily, PcrAlgorithmLine)
{
    NodeCommandModelPCR pcr;
    const arma::Col<unsigned int> noIndex;
    const arma::Row<double> noWeights;
    pcr.setParm(VLT::PCR1::PCR_Algorithm(0), CV_Type(3), CV_Y_Order(10), 7, 7, 1, noIndex,
                noWeights, noWeights, CenterMethod(0), ScaleMethod(-1));
    EXPECT_TRUE(pcr.GetDescription().startsWith("1  Algorithm = SVD\n2  "));
    pcr.setParm(VLT::PCR1::PCR_Algorithm(2), CV_Type(3), CV_Y_Order(10), 7, 7, 1, noIndex,
                noWeights, noWeights, CenterMethod(0), ScaleMethod(-1));
    EXPECT_TRUE(pcr.GetDescription().startsWith("2  Cross-validation Y Order = Original\n"));
    EXPECT_EQ(int(pcr.getAlgorithm()), 2);
}

TEST(ModelCommandFamily, O2plsLayout)
{
    NodeCommandModelO2PLSDA o2;
    const arma::Col<unsigned int> noIndex;
    const arma::Row<double> noWeights;
    o2.setParm(PLS_Algorithm(1), CV_Type(0), CV_Y_Order(11), 4, 3, 2, noIndex, noWeights,
               CenterMethod(0), ScaleMethod(-1));
    EXPECT_EQ(o2.GetDescription(),
              QString("1  Algorithm = NIPALS\n"
                      "3  Cross-validation Y Order = Sorted\n"
                      "4  Starting Sample for Cross-validation Division = 2\n"
                      "5  Maximum Number of PCs = 3\n"
                      "6  Centering Method = Mean\n"
                      "7  Scaling Method = None\n"));

    o2.setParm(PLS_Algorithm(1), CV_Type(1), CV_Y_Order(10), 4, 3, 2, noIndex, noWeights,
               CenterMethod(0), ScaleMethod(-1));
    EXPECT_TRUE(o2.GetDescription().contains(
        "2  Validation Method: Cross-validation\n      Random\n      K-fold = 4\n3  "));
    o2.setParm(PLS_Algorithm(1), CV_Type(2), CV_Y_Order(10), 6, 3, 2, noIndex, noWeights,
               CenterMethod(0), ScaleMethod(-1));
    EXPECT_TRUE(o2.GetDescription().contains(
        "2  Validation Method: Cross-validation\n      Systematic (112233 Mode)\n      K-fold = 6\n"));
}

TEST(CommandBases, TypesAndNames)
{
    NodeCommand command("Run", nullptr);
    EXPECT_EQ(int(command.GetNodeType()), 0x1000);
    EXPECT_EQ(command.GetName(), QString("Run"));

    NodeCommandModel group;
    EXPECT_EQ(int(group.GetNodeType()), 0x1007);
    EXPECT_EQ(group.GetName(), QString("Applied Model"));

    auto* x = new NodeCommandModelX(&group);
    EXPECT_EQ(int(x->GetNodeType()), 0x20100);
    EXPECT_EQ(x->GetName(), QString("ModelX"));
    EXPECT_EQ(x->GetTag(), QString("Applied Model"));

    // A sibling already named "ModelX" keeps the inherited name.
    auto* x2 = new NodeCommandModelX(&group);
    EXPECT_EQ(x2->GetName(), QString("Applied Model"));

    auto* xy = new NodeCommandModelXY(&group);
    EXPECT_EQ(int(xy->GetNodeType()), 0x20200);
    EXPECT_EQ(xy->GetName(), QString("Model X-Y"));
}

TEST(CommandBases, FamilyNameIgnoresSiblingsAndKeepsPlace)
{
    NodeCommandModel group;
    auto* first = new NodeCommandModelPLS(&group);
    auto* second = new NodeCommandModelPLS(&group);
    EXPECT_EQ(first->GetName(), QString("PLS"));
    EXPECT_EQ(second->GetName(), QString("PLS"));
    ASSERT_EQ(group.GetChildren().size(), 2);
    EXPECT_EQ(group.GetChildren().at(0), first);
    EXPECT_EQ(group.GetChildren().at(1), second);
    EXPECT_EQ(second->GetParent(), &group);
}
