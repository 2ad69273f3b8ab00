// The VIP, selectivity-ratio and S-plot commands: names, codes, defaults and
// summaries, the clamps of setParm, and the shapes of the kept tables.

#include "VarSelFixture.h"

#include "core/NodeFactrory.h"
#include "opls/OPLSFit.h"
#include "varsel/NodeCommandVarSelSPlot.h"
#include "varsel/NodeCommandVarSelSR.h"
#include "varsel/NodeCommandVarSelVIP.h"

using namespace varseltest;

namespace {

// Summary shared by the commands without scaling. It has to stand above the table, which copies
// it: objects at namespace scope in one file are initialised in the order of their definition.
const QString kNoScaling = QStringLiteral("1  Algorithm = NIPALS\n2  Maximum Number of PCs = 7\n"
                                          "3  Centering Method = Mean\n4  Scaling Method = None\n");

// Expected identity and defaults of one command, keyed by the node type that the factory takes.
struct ClassRow
{
    int type;
    // Class name without its namespace; the test puts VLT::Interfaces:: in front before comparing.
    const char* className;
    const char* name;
    QString description;
    bool discriminant;
};

// The texts are compared letter by letter, so their uneven spacing counts: "SR (PCR)" has a space
// that the other names lack, and the standard deviation line has none before its equals sign.
const ClassRow kClasses[] = {
    {0x51105, "NodeCommandVarSelVIPPLS", "VIP(PLS)", kNoScaling, false},
    {0x51200, "NodeCommandVarSelVIPPLSDA", "VIP(PLS-DA)", kNoScaling, true},
    {0x51201, "NodeCommandVarSelVIPOPLS", "VIP(O-PLS)", kNoScaling, false},
    {0x51202, "NodeCommandVarSelVIPOPLSDA", "VIP(O-PLS-DA)", kNoScaling, true},
    {0x51203, "NodeCommandVarSelVIPPCR", "VIP(PCR)", kNoScaling, false},
    {0x51000, "NodeCommandVarSelSRPLS", "SR(PLS)", kNoScaling, false},
    {0x51100, "NodeCommandVarSelSRPLSDA", "SR(PLS-DA)", kNoScaling, true},
    {0x51101, "NodeCommandVarSelSROPLS", "SR(O-PLS)", kNoScaling, false},
    {0x51102, "NodeCommandVarSelSROPLSDA", "SR(O-PLS-DA)", kNoScaling, true},
    {0x51103, "NodeCommandVarSelSRPCR", "SR (PCR)", kNoScaling, false},
    {0x50600, "NodeCommandVarSelOplsSPlot", "S-plot(O-PLS)",
     "1  Algorithm = NIPALS\n2  Maximum Number of PCs = 7\n3  Centering Method = Mean\n"
     "4  Scaling Method= Standard Deviation\n",
     false},
    {0x50700, "NodeCommandVarSelOplsDASPlot", "S-plot(O-PLS-DA)",
     "1  Algorithm = NIPALS\n2  Maximum Number of PCs = 10\n3  Centering Method = Mean\n"
     "4  Scaling Method= Standard Deviation\n",
     true},
};

// Null when the created node is not one of the fit commands, which the callers assert before use.
std::unique_ptr<NodeCommandVarSelPlsFit> make(int type)
{
    return std::unique_ptr<NodeCommandVarSelPlsFit>(
        qobject_cast<NodeCommandVarSelPlsFit*>(NodeFactrory::CreateNode(NodeBase::NodeType(type))));
}

} // namespace

TEST(VarSelPlsFitCommands, EveryClassHasItsNameCodeAndDefaults)
{
    for (const ClassRow& row : kClasses) {
        SCOPED_TRACE(row.className);
        auto command = make(row.type);
        ASSERT_TRUE(command);
        // The name comes from Qt's meta-object. A class without its own Q_OBJECT macro would
        // report the name of its base here.
        EXPECT_EQ(std::string(command->metaObject()->className()), std::string("VLT::Interfaces::") + row.className);
        EXPECT_EQ(int(command->GetNodeType()), row.type);
        EXPECT_EQ(command->GetName(), row.name);
        EXPECT_EQ(command->GetTag(), row.name);
        EXPECT_EQ(command->GetDescription(), row.description);
        EXPECT_EQ(command->isDiscriminant(), row.discriminant);
        EXPECT_TRUE(qobject_cast<NodeCommandVarSelXY*>(command.get()));
        // Only the classes whose name starts with the SR prefix may derive from the
        // selectivity-ratio base; the VIP and S-plot commands must fail this cast.
        EXPECT_EQ(qobject_cast<NodeCommandVarSelSR*>(command.get()) != nullptr,
                  QString(row.className).startsWith("NodeCommandVarSelSR"));
        EXPECT_EQ(command->getAlgorithm(), VLT::PLS1::PLS_NIPALS);
        EXPECT_TRUE(command->getXWeights().is_empty());
        EXPECT_TRUE(command->getYWeights().is_empty());
        EXPECT_TRUE(command->VIP.is_empty() && command->SR.is_empty() && command->xLoading.is_empty());
        EXPECT_DOUBLE_EQ(command->getThredShold(), 1.0);
        EXPECT_EQ(command->getMaxSelVarNum(), 10);
    }

    // The family bases carry only a name and a code.
    for (const auto& base : {std::make_pair(0x51104, "VIP"), std::make_pair(0x50f00, "SR")}) {
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NodeType(base.first)));
        ASSERT_TRUE(node);
        EXPECT_EQ(node->GetName(), base.second);
        EXPECT_EQ(int(node->GetNodeType()), base.first);
        EXPECT_TRUE(node->GetDescription().isEmpty());
        auto* command = qobject_cast<NodeCommandVarSelXY*>(node.get());
        ASSERT_TRUE(command);
        auto m = dataMatrix("Data", arma::mat(4, 3, arma::fill::randu), arma::mat(4, 1, arma::fill::randu), {"Y"});
        // A base has no fit of its own to run, so applying it returns -1 and the matrix keeps its
        // name.
        EXPECT_EQ(run(*command, *m, {"Y"}), -1);
        EXPECT_EQ(m->GetName(), "Data");
    }
    // The factory does build this more general type, while the root type of the next line gives
    // null.
    EXPECT_TRUE(std::unique_ptr<NodeBase>(NodeFactrory::CreateNode(NodeBase::NT_NodeCommandVarSelX)) != nullptr);
    EXPECT_EQ(std::unique_ptr<NodeBase>(NodeFactrory::CreateNode(NodeBase::NT_NodeCommandVarSel)), nullptr);
}

TEST(VarSelPlsFitCommands, SetParmClampsComponentsAndRewritesTheSummary)
{
    for (const ClassRow& row : kClasses) {
        SCOPED_TRACE(row.className);
        auto command = make(row.type);
        ASSERT_TRUE(command);
        // Zero and negative counts both become 2, not the default of 7 or 10 that the command
        // started with.
        for (const int maxPC : {0, -3}) {
            EXPECT_TRUE(command->setParm(VLT::PLS1::PLS_SIMPLS, maxPC, arma::rowvec{1, 2}, arma::rowvec{3},
                                         VLT::CDataPretreat::Center_Median, VLT::CDataPretreat::Scale_Std));
            EXPECT_EQ(command->getMaxPC(), 2);
            EXPECT_EQ(command->GetDescription(), "1  Algorithm = SIMPLS\n2  Maximum Number of PCs = 2\n"
                                                 "3  Centering Method = Median\n4  Scaling Method= Standard Deviation\n");
        }
        // Weights given as row vectors are handed back as one-row matrices, hence the conversion
        // before comparing.
        EXPECT_TRUE(same(command->getXWeights(), arma::mat(arma::rowvec{1, 2})));
        EXPECT_TRUE(same(command->getYWeights(), arma::mat(arma::rowvec{3})));
        EXPECT_EQ(command->getCenterMethod(), VLT::CDataPretreat::Center_Median);
        EXPECT_EQ(command->getScaleMethod(), VLT::CDataPretreat::Scale_Std);

        // Values without wording leave their line out; the others keep their numbers.
        command->setParm(VLT::PLS1::PLS_Algorithm(7), 4, arma::rowvec(), VLT::CDataPretreat::CenterMethod(9),
                         VLT::CDataPretreat::Scale_None);
        EXPECT_EQ(command->GetDescription(), "2  Maximum Number of PCs = 4\n4  Scaling Method = None\n");
        // The call above used the form of setParm without response weights, which clears the 3 set
        // before instead of keeping it.
        EXPECT_TRUE(command->getYWeights().is_empty());
        // The unknown code is stored as given; only its line in the summary is missing.
        EXPECT_EQ(int(command->getAlgorithm()), 7);
    }
    const char* otherLines[] = {"1  Algorithm = Kernel PLS\n", "1  Algorithm = O-PLS\n"};
    NodeCommandVarSelVIPPLS command;
    // Codes 2 and 3 are looked up at a - 2. The loop also covers the wording for minimum centering
    // and median absolute deviation.
    for (int a = 2; a <= 3; ++a) {
        command.setParm(VLT::PLS1::PLS_Algorithm(a), 3, {}, {}, VLT::CDataPretreat::Center_Min,
                        VLT::CDataPretreat::Scale_MAD);
        EXPECT_EQ(command.GetDescription(), QString(otherLines[a - 2]) + "2  Maximum Number of PCs = 3\n"
                                                "3  Centering Method = Min\n"
                                                "4  Scaling Method = Median Absolute Deviation\n");
    }
}

TEST(VarSelPlsFitCommands, TablesHaveOneRowPerModelSizeOfTheLargestFit)
{
    // 6 samples x 50 variables with 10 components asked for: 5 can be fitted;
    // the OPLS fits hold the predictive direction and 4 orthogonal ones (6
    // centred samples have rank 5, the next orthogonal weight is rounding).
    arma::arma_rng::set_seed(7);
    // Drawn right after seeding and before the noise of y. Changing the order of the draws would
    // change the data.
    const arma::mat x(6, 50, arma::fill::randn);
    // The response is built from the first three columns plus a little noise, so X does explain it
    // and a fit can find components.
    const arma::mat y = x.cols(0, 2) * arma::vec{1.0, -2.0, 0.5} + 0.1 * arma::vec(6, arma::fill::randn);
    const arma::mat labels = arma::vec{1, 1, 1, -1, -1, -1};
    // Both responses sit in the same matrix, and each command picks its own by title.
    const arma::mat responses = arma::join_rows(y, labels);

    struct Shape
    {
        int type;
        const char* response;
        // Expected row counts of the kept tables. A 0 means that the command leaves the table
        // empty.
        arma::uword vipRows, srRows, loadingRows, covRows;
    };
    const Shape shapes[] = {
        {0x51105, "y", 5, 0, 0, 0},   {0x51200, "class", 5, 0, 0, 0}, {0x51202, "class", 5, 0, 0, 0},
        {0x51000, "y", 0, 5, 0, 0},   {0x51102, "class", 0, 5, 0, 0}, {0x50600, "y", 0, 0, 5, 4},
        {0x50700, "class", 0, 0, 5, 4},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.type);
        auto command = make(s.type);
        ASSERT_TRUE(command);
        command->setParm(VLT::PLS1::PLS_NIPALS, 10, {}, {}, VLT::CDataPretreat::Center_Mean,
                         VLT::CDataPretreat::Scale_Std);
        auto m = dataMatrix("Cal", x, responses, {"y", "class"});
        // Ten components are asked for, but six centred samples have rank 5 at most. The tables
        // end at 5 rows without the run failing.
        ASSERT_EQ(run(*command, *m, {s.response}), 0);
        EXPECT_EQ(command->VIP.n_rows, s.vipRows);
        EXPECT_EQ(command->SR.n_rows, s.srRows);
        EXPECT_EQ(command->xLoading.n_rows, s.loadingRows);
        EXPECT_EQ(command->CovTX.n_rows, s.covRows);
        EXPECT_EQ(command->CorrTX.n_rows, s.covRows);
        // Tables that the command does not fill have no columns to check, so they are skipped; the
        // filled ones need one column for each of the 50 variables.
        for (const arma::mat* t : {&command->VIP, &command->SR, &command->xLoading, &command->CovTX})
            if (!t->is_empty()) {
                EXPECT_EQ(t->n_cols, 50u);
            }
        // Empty weights became ones of the data's width (and one for y).
        EXPECT_TRUE(same(command->getXWeights(), arma::mat(arma::rowvec(50, arma::fill::ones))));
        // A discriminant command leaves the response weights empty; the others now hold a single
        // one.
        EXPECT_EQ(command->getYWeights().n_elem, command->isDiscriminant() ? 0u : 1u);

        // Those weights no longer fit a narrower matrix: the fit refuses.
        Messages messages(*command);
        // The run has stored 50 weights in the command, so the same command is now bound to 50
        // columns and fails on 40. The matrix is left as it was.
        auto narrow = dataMatrix("Narrow", x.cols(0, 39), responses, {"y", "class"});
        EXPECT_EQ(run(*command, *narrow, {s.response}), -1);
        ASSERT_EQ(messages.list.size(), 2);
        EXPECT_EQ(messages.list.last().state, Msg::Error);
        EXPECT_EQ(narrow->getMatCol(), 40);
    }

    // The S-plot keeps the O-PLS fit's own tables.
    NodeCommandVarSelOplsSPlot splot;
    // SIMPLS is asked for here while the direct fit below uses NIPALS. The tables must still
    // agree, so the choice of algorithm makes no difference to this command's result.
    splot.setParm(VLT::PLS1::PLS_SIMPLS, 10, {}, {}, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_Std);
    auto m = dataMatrix("Cal", x, responses, {"y", "class"});
    ASSERT_EQ(run(splot, *m, {"y"}), 0);
    VLT::PLS1::OPLS1_NoCV direct;
    // Weights of one are spelled out because the command turns its empty weights into the same
    // values.
    ASSERT_EQ(VLT::PLS1::opls(x, y, arma::rowvec(50, arma::fill::ones), arma::rowvec{1.0}, direct, 10,
                              VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_Std, VLT::PLS1::PLS_NIPALS),
              0);
    EXPECT_TRUE(same(splot.xLoading, direct.xLoadings));
    EXPECT_TRUE(same(splot.CovTX, direct.CovTX));
    EXPECT_TRUE(same(splot.CorrTX, direct.CorrTX));
}

// A response that no direction of X fits (centred columns orthogonal to it
// up to rounding): the VIP and selectivity-ratio commands of PLS and PLS-DA
// fail, saying why before the failure; the matrix keeps its columns. Before,
// their fits returned a model of no component and the selection ran on VIP
// and ratios of 0.
TEST(VarSelPlsFitCommands, AResponseNothingOfXFitsFailsWithTheReason)
{
    // An even count gives fifteen codes of 1 and fifteen of -1, so the codes sum to zero and are
    // already centred.
    const arma::uword n = 30;
    arma::arma_rng::set_seed(5);
    arma::mat x = arma::randn(n, 6);
    // Centering comes first. Removing multiples of the zero-mean codes afterwards keeps the
    // columns centred, so the fit's own centering does not bring the covariance back.
    x.each_row() -= arma::mean(x, 0);
    arma::vec codes(n);
    for (arma::uword i = 0; i < n; ++i)
        codes(i) = i % 2 == 0 ? 1.0 : -1.0;
    // Takes from each column its projection on the codes, c(c'x)/(c'c) with c'c = 30. What is left
    // is orthogonal to the response up to rounding.
    x -= codes * (codes.t() * x) / arma::dot(codes, codes);
    for (const int type : {0x51105, 0x51200, 0x51000, 0x51100}) {
        SCOPED_TRACE(type);
        auto command = make(type);
        ASSERT_TRUE(command);
        command->setParm(VLT::PLS1::PLS_NIPALS, 3, {}, {}, VLT::CDataPretreat::Center_Mean,
                         VLT::CDataPretreat::Scale_None);
        // The same codes stand under both titles, so the regression and the discriminant commands
        // face the same unfittable response.
        auto m = dataMatrix("Cal", x, arma::join_rows(codes, codes), {"y", "class"});
        Messages messages(*command);
        EXPECT_EQ(run(*command, *m, {command->isDiscriminant() ? "class" : "y"}), -1);
        // Three messages are expected: one before the errors, then the reason, then the general
        // failure. The weight mismatch in the test above gives only two, with no separate reason.
        ASSERT_EQ(messages.list.size(), 3);
        EXPECT_EQ(messages.list[1].state, Msg::Error);
        EXPECT_EQ(messages.list[1].text,
                  "No component could be formed: X does not vary, or nothing of it covaries with the response (X'y "
                  "is zero up to its rounding).");
        EXPECT_EQ(messages.list[2].state, Msg::Error);
        EXPECT_TRUE(messages.list[2].text.startsWith("Failed in Variable Selection")) << messages.list[2].text.toStdString();
        EXPECT_EQ(m->getMatCol(), 6);
        // No table may remain from the failed fit, so a later selection has nothing to run on.
        EXPECT_TRUE(command->VIP.is_empty() && command->SR.is_empty());
    }
}
