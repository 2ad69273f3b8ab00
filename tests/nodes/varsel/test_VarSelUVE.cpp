// The UVE and MC-UVE commands: names, defaults and summaries, the re-selection
// from the kept reliabilities, runs on the gasoline spectra, and the project file.

#include "VarSelFixture.h"

#include "core/NodeFactrory.h"
#include "core/CVIndex.h"
#include "core/SeedSource.h"
#include "plots/varsel/NodeVarSelPlots.h"
#include "project/NodeProject.h"
#include "varsel/NodeCommandVarSelMCUVE.h"
#include "varsel/NodeCommandVarSelUVE.h"
#include "varsel/PLS1MCUVE.h"
#include "varsel/PLS1UVE.h"

#include <QDomDocument>
#include <QRegularExpression>

#include <atomic>

using namespace varseltest;

namespace {

// The summaries are compared as whole strings with every fresh command of their kind, so numbers,
// double spaces and line ends must match exactly. The K-fold and the maximum number of PCs are
// both 7 by default.
const QString kUveSummary = QStringLiteral(
    "1  Algorithm = NIPALS\n2  Validation Method: Cross-validation\n      Systematic (123123 Mode)\n      K-fold = 7\n"
    "3  Cross-validation Y Order = Original\n4  Starting Sample for Cross-validation Division = 1\n"
    "5  Maximum Number of PCs = 7\n6  Centering Method = Mean\n7  Scaling Method = None\n");
const QString kMcUveSummary = QStringLiteral("1  Algorithm = NIPALS\n2  Maximum Number of PCs = 7\n"
                                             "3  Centering Method = Mean\n4  Scaling Method = None\n");

// One row of expected values for a concrete command class. The className is stored without its
// namespace, which the test puts in front, and monteCarlo says which of the two base classes the
// command must not be mistaken for.
struct ClassRow
{
    int type;
    const char* className;
    const char* name;
    const char* tag;
    bool monteCarlo;
};

// The codes do not follow the order of the methods: the two Monte Carlo O-PLS rows have lower
// codes than the Monte Carlo PLS rows. The names are compared letter by letter, so the spellings
// "O-PLS" and "OPLS" are both significant.
const ClassRow kClasses[] = {
    {0x51205, "NodeCommandVarSelPLSUVE", "UVE(PLS)", "UVE", false},
    {0x51300, "NodeCommandVarSelPLSDAUVE", "UVE(PLS-DA)", "UVE", false},
    {0x51400, "NodeCommandVarSelPCRUVE", "UVE(PCR)", "UVE", false},
    {0x51500, "NodeCommandVarSelOPLSUVE", "UVE(O-PLS)", "UVE", false},
    {0x51600, "NodeCommandVarSelOPLSDAUVE", "UVE(O-PLS-DA)", "UVE", false},
    {0x51a00, "NodeCommandVarSelPLSMCUVE", "MC-UVE(PLS)", "MC-UVE", true},
    {0x51b00, "NodeCommandVarSelPLSDAMCUVE", "MC-UVE(PLS-DA)", "MC-UVE", true},
    {0x51c00, "NodeCommandVarSelPCRMCUVE", "MC-UVE(PCR)", "MC-UVE", true},
    {0x51800, "NodeCommandVarSelOPLSMCUVE", "MC-UVE(OPLS)", "MC-UVE", true},
    {0x51900, "NodeCommandVarSelOPLSDAMCUVE", "MC-UVE(O-PLS-DA)", "MC-UVE", true},
};

// Gives a null pointer when the node the factory creates for the code is not a NodeCommandVarSel,
// so the tests assert the result before using it.
std::unique_ptr<NodeCommandVarSel> make(int type)
{
    return std::unique_ptr<NodeCommandVarSel>(
        qobject_cast<NodeCommandVarSel*>(NodeFactrory::CreateNode(NodeBase::NodeType(type))));
}

// Reliabilities of four variables and two noise columns.
template<class C>
void keepScores(C& command, const arma::rowvec& t, int noise)
{
    // The record is copied, changed in two members and set back, so its other members keep their
    // values. The template needs only t_values and pZ, which lets it serve the records of
    // different classes.
    auto record = command.getUVE();
    record.t_values = t;
    record.pZ = noise;
    command.setUVE(record);
}

// Every member of a class's record through the typed getter.
template<class C>
std::map<QString, std::vector<double>> recordOf(const C& command, bool allMembers = true)
{
    // Walks a copy in Collect mode, which leaves the const command untouched and gives a map that
    // two commands can be compared by. With allMembers false the walk skips the members that one
    // class does not save.
    auto record = command.getUVE();
    RecordWalk walk(RecordWalk::Collect);
    detail::recordFields(record, walk, allMembers);
    return walk.values;
}

template<class C>
void fillRecord(C& command, int seed)
{
    // The walk in Fill mode writes into a local copy, so nothing reaches the command until setUVE
    // hands the record back.
    auto record = command.getUVE();
    RecordWalk walk(RecordWalk::Fill, seed);
    detail::recordFields(record, walk, true);
    command.setUVE(record);
}

} // namespace

TEST(VarSelUVE, EveryClassHasItsNameCodeDefaultsAndSummary)
{
    for (const ClassRow& row : kClasses) {
        SCOPED_TRACE(row.className);
        auto command = make(row.type);
        ASSERT_TRUE(command);
        // The meta-object reports the class name with its namespace, so the prefix is added here
        // rather than in the table.
        EXPECT_EQ(std::string(command->metaObject()->className()), std::string("VLT::Interfaces::") + row.className);
        EXPECT_EQ(int(command->GetNodeType()), row.type);
        EXPECT_EQ(command->GetName(), row.name);
        EXPECT_EQ(command->GetTag(), row.tag);
        EXPECT_DOUBLE_EQ(command->getThredShold(), 1.0);
        EXPECT_EQ(command->getMaxSelVarNum(), 10);
        // Nothing has been run yet, so there are no reliabilities to select from and re-selection
        // must report failure.
        EXPECT_FALSE(command->reSelectVar());
        // The base class decides which defaults are checked. A Monte Carlo command must fail this
        // cast and pass the one to NodeCommandVarSelMCUVE in the other branch, where the number of
        // runs and the ratio take the place of the fold settings.
        if (auto* uve = qobject_cast<NodeCommandVarSelUVE*>(command.get())) {
            EXPECT_FALSE(row.monteCarlo);
            EXPECT_EQ(uve->GetDescription(), kUveSummary);
            EXPECT_EQ(uve->getNoisVarNum(), 100);
            EXPECT_TRUE(uve->getCVIndex().is_empty());
            EXPECT_TRUE(uve->getXWeights().is_empty() && uve->getYWeights().is_empty());
        } else {
            auto* mc = qobject_cast<NodeCommandVarSelMCUVE*>(command.get());
            ASSERT_TRUE(mc);
            EXPECT_EQ(mc->GetDescription(), kMcUveSummary);
            EXPECT_EQ(mc->getTimes(), 1000);
            EXPECT_DOUBLE_EQ(mc->getRatio(), 0.6);
            EXPECT_EQ(mc->getNoisVarNum(), 100);
        }
    }
    // The two general commands can also be created by code, but they have no regression method in
    // their name and cannot run: even with a usable 4 x 3 matrix and a known response the result
    // is -1.
    for (const auto& base : {std::make_pair(0x51204, "UVE"), std::make_pair(0x51700, "MC-UVE")}) {
        auto node = make(base.first);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->GetName(), base.second);
        EXPECT_FALSE(node->reSelectVar());
        auto m = dataMatrix("Data", arma::mat(4, 3, arma::fill::randu), arma::mat(4, 1, arma::fill::randu), {"Y"});
        EXPECT_EQ(run(*node, *m, {"Y"}), -1);
    }
}

TEST(VarSelUVE, SetParmClampsAndWritesItsLines)
{
    NodeCommandVarSelPLSUVE uve;
    // Each tuple holds the requested PCs, the requested noise count, and the two values expected
    // back. PCs below 1 become 2, not 1, while a request for 1 is kept; a noise count of 0 becomes
    // 1.
    for (const auto& c : {std::make_tuple(0, 0, 2, 1), std::make_tuple(-3, 1, 2, 1), std::make_tuple(1, 2, 1, 2)}) {
        // The arguments are algorithm, validation type, Y order, folds, maximum PCs, starting
        // sample, fold index, noise count, X weights, Y weights, centering and scaling. Several
        // neighbours are plain integers, so a swapped pair would still compile.
        uve.setParm(1, VLT::CV_Systematic123123, VLT::CV_Y_Original, 7, std::get<0>(c), 1, {}, std::get<1>(c), {}, {},
                    VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
        EXPECT_EQ(uve.getMaxPC(), std::get<2>(c));
        EXPECT_EQ(uve.getNoisVarNum(), std::get<3>(c));
        EXPECT_TRUE(uve.GetDescription().contains(QString("5  Maximum Number of PCs = %1\n").arg(std::get<2>(c))));
    }
    // Leave-one-out has no validation line; unknown codes leave theirs out but are kept.
    uve.setParm(1, VLT::CV_LeaveOneOut, VLT::CV_Y_Sorted, 3, 4, 2, idx({1, 2}), 5, {}, {},
                VLT::CDataPretreat::CenterMethod(5), VLT::CDataPretreat::ScaleMethod(9));
    // The line numbers are fixed, not counted: without the validation line the text goes from 1 to
    // 3, and with unknown centering and scaling codes it stops after 5.
    EXPECT_EQ(uve.GetDescription(), "1  Algorithm = NIPALS\n3  Cross-validation Y Order = Sorted\n"
                                    "4  Starting Sample for Cross-validation Division = 2\n"
                                    "5  Maximum Number of PCs = 4\n");
    EXPECT_EQ(int(uve.getCenterMethod()), 5);
    EXPECT_EQ(int(uve.getScaleMethod()), 9);
    EXPECT_TRUE(same(uve.getCVIndex(), idx({1, 2})));
    uve.setParm(2, VLT::CV_Random, VLT::CV_Y_Original, 5, 4, 1, {}, 5, {}, {}, VLT::CDataPretreat::Center_Median,
                VLT::CDataPretreat::Scale_Std);
    // The same code can mean different algorithms by class: 1 is NIPALS and 2 is Kernel PLS here,
    // while the PCR command below shows SVD for 0.
    EXPECT_TRUE(uve.GetDescription().startsWith(
        "1  Algorithm = Kernel PLS\n2  Validation Method: Cross-validation\n      Random\n      K-fold = 5\n"));
    // The standard deviation text has no space before its equals sign, while the text for None has
    // one. Both forms are compared literally.
    EXPECT_TRUE(uve.GetDescription().endsWith("6  Centering Method = Median\n7  Scaling Method= Standard Deviation\n"));

    NodeCommandVarSelPCRUVE pcr;
    pcr.setParm(0, VLT::CV_Systematic112233, VLT::CV_Y_Original, 4, 3, 1, {}, 10, {}, {},
                VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    EXPECT_TRUE(pcr.GetDescription().startsWith("1  Algorithm = SVD\n2  Validation Method: Cross-validation\n"
                                                "      Systematic (112233 Mode)\n      K-fold = 4\n"));
    pcr.setParm(2, VLT::CV_LeaveOneOut, VLT::CV_Y_Original, 4, 3, 1, {}, 10, {}, {}, VLT::CDataPretreat::Center_Mean,
                VLT::CDataPretreat::Scale_None);
    // Code 2 has no text for PCR and leave-one-out has no validation line, so both opening lines
    // drop out and the summary begins with number 3.
    EXPECT_TRUE(pcr.GetDescription().startsWith("3  Cross-validation"));

    // The tuples hold the requested PCs and runs, then the expected ones. Fewer than two runs
    // become 100, so 1 and 0 both give 100 and 2 stays 2; the PCs follow the same rule as in the
    // UVE commands.
    for (const auto& c : {std::make_tuple(0, 1, 2, 100), std::make_tuple(-5, 0, 2, 100), std::make_tuple(3, 2, 3, 2)}) {
        NodeCommandVarSelPLSMCUVE mc;
        mc.setParm(1, std::get<0>(c), std::get<1>(c), 0.5, -1, {}, {}, VLT::CDataPretreat::Center_Mean,
                   VLT::CDataPretreat::ScaleMethod(7));
        EXPECT_EQ(mc.getMaxPC(), std::get<2>(c));
        EXPECT_EQ(mc.getTimes(), std::get<3>(c));
        EXPECT_EQ(mc.getNoisVarNum(), -1);  // stored untested
        // Scaling code 7 has no text, so three of the four lines remain.
        EXPECT_EQ(mc.GetDescription().count('\n'), 3);
    }
    NodeCommandVarSelPCRMCUVE pcrmc;
    // The PCs come second in this setParm, followed by the runs, the ratio and the noise count;
    // there are no fold arguments.
    pcrmc.setParm(0, 3, 50, 0.5, 10, {}, {}, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_Std);
    EXPECT_EQ(pcrmc.GetDescription(), "1  Algorithm = SVD\n2  Maximum Number of PCs = 3\n3  Centering Method = Mean\n"
                                      "4  Scaling Method= Standard Deviation\n");
}

TEST(VarSelUVE, ReSelectionReadsTheKeptReliabilitiesAboveTheNoise)
{
    // One re-selection: what names the case and is also tested by the loop, include and exclude
    // are the forced lists, and expected holds zero-based column indices in ascending order.
    struct Case
    {
        const char* what;
        double threshold;
        int maximum;
        Index include, exclude;
        Index expected;
    };
    // Without forced lists the absolute reliability counts: -3 and 2 pass a threshold of 1, and
    // with a maximum of 1 the -3 wins. Forcing 3 in and 1 out gives 2 and 3, although 0.1 is below
    // the threshold. A variable in both lists stays in, and exclusion does not hold back a
    // variable when the threshold is negative.
    const Case cases[] = {
        {"noise never counts", 1.0, 10, {}, {}, idx({1, 2})},
        {"maximum 1", 1.0, 1, {}, {}, idx({1})},
        {"forced lists", 1.0, 10, idx({3}), idx({1}), idx({2, 3})},
        {"in both lists", 1.0, 10, idx({1}), idx({1}), idx({1, 2})},
        {"forced out passes a negative threshold", -1.0, 10, {}, idx({1}), idx({0, 1, 2, 3})},
        {"forced in beyond the maximum", 1.0, 1, idx({0, 3}), {}, Index()},
        {"forced into the noise has no effect", 1.0, 10, idx({4, 5}), {}, idx({1, 2})},
        {"forced beyond the reliabilities is ignored", 1.0, 10, idx({6, 99}), idx({40}), idx({1, 2})},
    };
    // The last two values belong to noise columns. They are the largest of all, so a selection
    // that looked at them would pick index 4 or 5.
    const arma::rowvec t{0.5, -3, 2, 0.1, 4, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NodeCommandVarSelPLSUVE uve;
        NodeCommandVarSelOPLSDAMCUVE mc;
        // The record says 2 noise columns while setParm below sets 5. Taking 5 would leave 6 - 5 =
        // 1 real variable, and the expected selections of 1 and 2 could not come out.
        keepScores(uve, t, 2);
        keepScores(mc, t, 2);
        // The noise of the run counts, not a noise count set afterwards.
        uve.setParm(1, VLT::CV_Systematic123123, VLT::CV_Y_Original, 7, 7, 1, {}, 5, {}, {},
                    VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
        // Both kinds of command are driven through the common base class and must select alike
        // from the same record.
        for (NodeCommandVarSel* command : {static_cast<NodeCommandVarSel*>(&uve), static_cast<NodeCommandVarSel*>(&mc)}) {
            command->setParm0(c.threshold, c.maximum, c.include, c.exclude);
            ASSERT_TRUE(command->reSelectVar());
            // Two forced variables compete for one place and either may win, so this case is
            // recognised by its text and its empty expected index is never compared. Changing the
            // text in the table means changing it here too.
            if (std::string(c.what) == "forced in beyond the maximum")
                EXPECT_TRUE(same(command->getSelectedIndex(), idx({0})) || same(command->getSelectedIndex(), idx({3})));
            else
                EXPECT_TRUE(same(command->getSelectedIndex(), c.expected)) << command->getSelectedIndex().t();
        }
    }
    // No more reliabilities than noise columns: nothing to select from.
    NodeCommandVarSelPCRUVE pcr;
    // A selection set beforehand shows that a failed re-selection leaves the old one in place
    // instead of clearing it.
    pcr.setSelectedIndex(idx({0}));
    // Two reliabilities less two noise columns leave no real variable.
    keepScores(pcr, arma::rowvec{3, 4}, 2);
    EXPECT_FALSE(pcr.reSelectVar());
    EXPECT_TRUE(same(pcr.getSelectedIndex(), idx({0})));
}

TEST(VarSelUVE, BatchRunsOnGasolineAndReplay)
{
    const Gasoline& g = gasoline();
    // The fold index is made once and given to both the command and the direct call, so a
    // difference in the results cannot come from a different division of the samples.
    const arma::Col<unsigned int> folds = [&] {
        arma::Col<unsigned int> f;
        VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 5, 1, int(g.X.n_rows), f);
        return f;
    }();
    // The direct call gets its unit weights explicitly. The command is given empty weights and has
    // to make its own, 401 for X and 1 for Y.
    const arma::rowvec ones(g.X.n_cols, arma::fill::ones);

    struct Kind
    {
        bool monteCarlo;
        const char* name;
        const char* label;
        int operation;
        const char* history;
    };
    for (const Kind& kind : {Kind{false, "Spectra_VarSelPLSUVE", "UVE(PLS)", 0x30704, "VarSelPLSUVE\n"},
                             Kind{true, "Spectra_VarSelPLSMC-UVE", "MC-UVE(PLS)", 0x30204, "VarSelPLSMCUVE\n"}}) {
        SCOPED_TRACE(kind.label);
        // The command is created with the batch as its parent, which is how Apply2Matrix finds it
        // to run.
        NodeBatchTreatment batch("Batchtreatment");
        NodeCommandVarSel* command = nullptr;
        arma::mat direct;
        if (!kind.monteCarlo) {
            auto* uve = new NodeCommandVarSelPLSUVE(&batch);
            uve->setParm(1, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 6, 1, folds, 40, {}, {},
                         VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
            command = uve;
            VLT::PLS1::PLS1_UVE record;
            // The seeds are fixed for this block only. The batch run below opens its own scope
            // with the same seed 11, so both computations draw the same random numbers.
            const VLT::detail::FixedSeeds seeds(11);
            ASSERT_EQ(VLT::PLS1::plsuve(g.X, g.y.col(0), 40, 1.0, ones, arma::rowvec{1.0}, record, 6,
                                        VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 1, folds,
                                        VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                        VLT::PLS1::PLS_NIPALS, VLT_VeltraneDLL_Control_Data(), nullptr, nullptr),
                      0);
            direct = record.t_values;
        } else {
            auto* mc = new NodeCommandVarSelPLSMCUVE(&batch);
            mc->setParm(1, 6, 60, 0.7, 40, {}, {}, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
            command = mc;
            VLT::PLS1::PLS1_MCUVE record;
            // As for UVE, the seed must equal the one around the batch run, or the kept
            // reliabilities would differ from the direct ones.
            const VLT::detail::FixedSeeds seeds(11);
            ASSERT_EQ(VLT::PLS1::plsmcuve(g.X, g.y.col(0), 40, 6, 60, 0.7, record, ones, arma::rowvec{1.0},
                                          VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                          VLT::PLS1::PLS_NIPALS, VLT_VeltraneDLL_Control_Data(), nullptr, nullptr),
                      0);
            direct = record.t_values;
        }
        // The maximum of 15 caps the selection; the threshold of 1.0 is what the absolute
        // reliabilities are compared with further down.
        command->setParm0(1.0, 15, {}, {});
        Messages messages(*command);
        // Sent from the run's threads, several at once.
        std::atomic<int> progress{0};
        // A connection to a plain function object without a context object is called directly in
        // the sending thread, so the counter has to be atomic.
        QObject::connect(command, &NodeBase::reportMsg2, [&progress](const VLT_VeltraneDLL_CallBackFun_Data&) {
            ++progress;
        });

        NodeBase* output = nullptr;
        {
            const VLT::detail::FixedSeeds seeds(11);
            // The variables are selected on Spectra; More is then reduced with the selection
            // already found. They come back as the first and second child of the output, in that
            // order.
            ASSERT_EQ(batch.Apply2Matrix(output, gasolineMatrix("Spectra").release(), false,
                                         gasolineMatrix("More").release(), nullptr, nullptr, nullptr, {"Octane"},
                                         VLT_VeltraneDLL_Control_Data()),
                      0);
        }
        std::unique_ptr<NodeBase> owned(output);
        auto* reduced = qobject_cast<NodeMatrix*>(output->GetChildren().value(0));
        auto* replayed = qobject_cast<NodeMatrix*>(output->GetChildren().value(1));
        ASSERT_TRUE(reduced && replayed);

        // The kept reliabilities are those of a direct call with the same seed and folds.
        const arma::mat kept = kind.monteCarlo ? static_cast<NodeCommandVarSelPLSMCUVE*>(command)->getUVE().t_values
                                               : static_cast<NodeCommandVarSelPLSUVE*>(command)->getUVE().t_values;
        EXPECT_TRUE(same(kept, direct));
        EXPECT_GT(progress, 0);
        const Index selection = command->getSelectedIndex();
        // This has to stop the test when the selection is empty, because max() below throws for a
        // vector without elements.
        ASSERT_FALSE(selection.is_empty());
        EXPECT_LE(selection.n_elem, 15u);
        EXPECT_LT(selection.max(), 401u);  // never a noise column
        // The 401 real variables come first and the 40 noise columns after them, so only columns 0
        // to 400 are taken for the comparison with the threshold.
        const arma::rowvec real = arma::abs(direct.row(0).cols(0, 400));
        for (const unsigned int i : selection)
            EXPECT_GT(real[i], 1.0);

        EXPECT_EQ(reduced->GetName(), kind.name);
        EXPECT_EQ(replayed->GetName(), QString(kind.name).replace("Spectra", "More"));
        // The selection holds unsigned int while Armadillo's cols() takes a uvec, hence the
        // conversion. The reduced matrix must hold the original columns in the order of the
        // selection, without any pretreatment applied.
        EXPECT_TRUE(same(*reduced->getMat(), arma::mat(g.X.cols(arma::conv_to<arma::uvec>::from(selection)))));
        EXPECT_TRUE(same(*replayed->getMat(), *reduced->getMat()));
        // The history text is the method's own line followed by the full parameter summary of the
        // command.
        EXPECT_EQ(lastSelection(*reduced), kind.history + command->GetDescription());
        const QString start = QStringLiteral("Start Variable Selection using %1 to Matrix").arg(kind.label);
        const QString end = QStringLiteral("End of Variable Selection using %1 to Matrix").arg(kind.label);
        // The matrix name follows the word Matrix without a space. The order shows that the second
        // matrix is started only after the first has ended.
        EXPECT_EQ(messages.texts(), (QStringList{start + "Spectra", end + "Spectra", start + "More", end + "More"}));
        EXPECT_EQ(messages.list.first().operation, kind.operation);

        NodeBase* history = historyOf(*reduced);
        ASSERT_TRUE(history);
        ASSERT_EQ(history->GetChildren().size(), 1);
        // The history of the reduced matrix holds a copy of the command, not the command itself,
        // and the plot of the selected variables hangs below that copy.
        NodeBase* copy = history->GetChildren().first();
        EXPECT_EQ(copy->GetNodeType(), command->GetNodeType());
        ASSERT_EQ(copy->GetChildren().size(), 1);
        EXPECT_EQ(copy->GetChildren().first()->GetTag(), "SelectedVariable");
        EXPECT_TRUE(qobject_cast<NodeVarSelPlotBase*>(copy->GetChildren().first()));
        EXPECT_EQ(qobject_cast<NodeCommandVarSel*>(copy)->getSelectedIndex().n_elem, selection.n_elem);
        // The weights were made for the data.
        if (auto* uve = qobject_cast<NodeCommandVarSelPLSUVE*>(command)) {
            EXPECT_EQ(uve->getXWeights().n_elem, 401u);
            EXPECT_EQ(uve->getYWeights().n_elem, 1u);
            EXPECT_TRUE(same(uve->getCVIndex(), folds));
        }

        // An unknown response, and a kept index beyond a narrower matrix.
        messages.list.clear();
        auto other = gasolineMatrix("Spectra");
        // The spectra have no response of this name. The run must fail with an error message and
        // leave the matrix with its 401 columns.
        EXPECT_EQ(run(*command, *other, {"Research octane"}), -1);
        EXPECT_EQ(messages.texts().last(),
                  QStringLiteral("Failed in Variable Selection using %1 to MatrixSpectra").arg(kind.label));
        EXPECT_EQ(messages.list.last().state, Msg::Error);
        EXPECT_EQ(other->getMatCol(), 401);
        // Index 3 fits a matrix of 50 columns but 50 is one past its last index, 49. The replay
        // has to refuse the whole selection instead of applying the part that fits, and must keep
        // the columns and the name.
        command->setSelectedIndex(idx({3, 50}));
        auto narrow = dataMatrix("Fifty", g.X.cols(0, 49), g.y, {"Octane"});
        EXPECT_EQ(run(*command, *narrow, {}, true), -1);
        EXPECT_EQ(narrow->getMatCol(), 50);
        EXPECT_EQ(narrow->GetName(), "Fifty");
    }
}

namespace {

// Adds a command of class C with every member set and a run's frame.
template<class C>
C* addFilled(NodeBase& parent, int seed)
{
    auto* command = new C(&parent);
    fillRecord(*command, seed);
    // The threshold of 0.25 is repeated as a literal in expectRestored, so the two must be changed
    // together.
    command->setParm0(0.25, 3, idx({1}), idx({2}));
    command->setSelectedIndex(idx({0, 2}));
    return command;
}

// Compares a command that is still in its own project with the one loaded from the file. The GUID
// links the two, so saving and loading must preserve it, and C must be the concrete class or the
// cast fails.
template<class C>
void expectRestored(const C& saved, NodeBase& tree, bool allMembers = true)
{
    SCOPED_TRACE(saved.metaObject()->className());
    auto* loaded = qobject_cast<C*>(tree.FindNodeInThatNotdeAndChildTree(saved.GetGUID()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(recordOf(*loaded, allMembers), recordOf(saved, allMembers));
    EXPECT_EQ(loaded->GetDescription(), saved.GetDescription());
    EXPECT_EQ(loaded->getMaxPC(), saved.getMaxPC());
    EXPECT_EQ(loaded->getAlgorithm(), saved.getAlgorithm());
    EXPECT_EQ(loaded->getNoisVarNum(), saved.getNoisVarNum());
    EXPECT_TRUE(same(loaded->getXWeights(), saved.getXWeights()));
    EXPECT_TRUE(same(loaded->getYWeights(), saved.getYWeights()));
    EXPECT_TRUE(same(loaded->getSelectedIndex(), saved.getSelectedIndex()));
    EXPECT_DOUBLE_EQ(loaded->getThredShold(), 0.25);
    // Members that are not saved must come back empty, not with leftover values.
    if (!allMembers) {
        const auto& r = loaded->getUVE();
        EXPECT_TRUE(r.mean_b_all.is_empty() && r.std_b_all.is_empty() && r.t_values_all.is_empty());
        EXPECT_EQ(r.var_retain_all.n_elem, 0u);
    }
    // A clone carries it all as well and selects alike.
    std::unique_ptr<NodeBase> copy(loaded->Clone());
    auto* clone = qobject_cast<C*>(copy.get());
    ASSERT_TRUE(clone);
    // The clone is compared with the loaded command, not the saved one, so all members can be
    // checked even for the class whose file leaves some out: both sides are then empty there.
    EXPECT_EQ(recordOf(*clone), recordOf(*loaded));
    EXPECT_EQ(clone->GetDescription(), loaded->GetDescription());
}

} // namespace

TEST(VarSelUVE, ProjectFileRestoresParametersAndTheWholeRecord)
{
    NodeProject project("Project");
    auto* batch = new NodeBatchTreatment("Batch", &project);
    auto* pls = addFilled<NodeCommandVarSelPLSUVE>(*batch, 1);
    // Called after addFilled, with values that differ from the defaults, so a parameter missing
    // from the file cannot be hidden by a default of the same value.
    pls->setParm(3, VLT::CV_Random, VLT::CV_Y_Sorted, 4, 9, 2, idx({1, 2, 1, 2}), -1, arma::rowvec{0.5, 2},
                 arma::rowvec{3}, VLT::CDataPretreat::Center_Min, VLT::CDataPretreat::Scale_Range);
    auto* plsda = addFilled<NodeCommandVarSelPLSDAUVE>(*batch, 40);
    auto* pcr = addFilled<NodeCommandVarSelPCRUVE>(*batch, 80);
    auto* opls = addFilled<NodeCommandVarSelOPLSUVE>(*batch, 120);
    auto* oplsda = addFilled<NodeCommandVarSelOPLSDAUVE>(*batch, 160);
    auto* mcpls = addFilled<NodeCommandVarSelPLSMCUVE>(*batch, 200);
    // The ratio has nine decimals and is later compared exactly. Written with the usual six
    // significant digits it would come back as 0.123457 and fail.
    mcpls->setParm(0, 4, 33, 0.123456789, 7, arma::rowvec{1, 2, 3}, {}, VLT::CDataPretreat::Center_None,
                   VLT::CDataPretreat::Scale_IQR);
    auto* mcplsda = addFilled<NodeCommandVarSelPLSDAMCUVE>(*batch, 240);
    auto* mcpcr = addFilled<NodeCommandVarSelPCRMCUVE>(*batch, 280);
    auto* mcopls = addFilled<NodeCommandVarSelOPLSMCUVE>(*batch, 320);
    auto* mcoplsda = addFilled<NodeCommandVarSelOPLSDAMCUVE>(*batch, 360);
    // This command gets no record, parameters or selection, to show that an untouched one can be
    // saved and loaded too.
    auto* fresh = new NodeCommandVarSelPCRMCUVE(batch);

    const auto file = matrixtest::saveProject(project);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    expectRestored(*pls, *back);
    auto* loadedPls = qobject_cast<NodeCommandVarSelPLSUVE*>(back->FindNodeInThatNotdeAndChildTree(pls->GetGUID()));
    ASSERT_TRUE(loadedPls);
    EXPECT_TRUE(same(loadedPls->getCVIndex(), idx({1, 2, 1, 2})));
    EXPECT_EQ(loadedPls->getCVType(), VLT::CV_Random);
    EXPECT_EQ(loadedPls->getCVYOrder(), VLT::CV_Y_Sorted);
    EXPECT_EQ(loadedPls->getFold(), 4);
    EXPECT_EQ(loadedPls->getStartIndex(), 2);
    EXPECT_EQ(loadedPls->getCenterMethod(), VLT::CDataPretreat::Center_Min);
    expectRestored(*plsda, *back);
    expectRestored(*pcr, *back);
    expectRestored(*opls, *back);
    // The O-PLS-DA command is the exception here: its members ending in _all are not written, as
    // the check on the XML text below confirms.
    expectRestored(*oplsda, *back, false);
    expectRestored(*mcpls, *back);
    auto* loadedMc = qobject_cast<NodeCommandVarSelPLSMCUVE*>(back->FindNodeInThatNotdeAndChildTree(mcpls->GetGUID()));
    ASSERT_TRUE(loadedMc);
    EXPECT_EQ(loadedMc->getTimes(), 33);
    EXPECT_EQ(loadedMc->getRatio(), 0.123456789);
    expectRestored(*mcplsda, *back);
    expectRestored(*mcpcr, *back);
    expectRestored(*mcopls, *back);
    expectRestored(*mcoplsda, *back);
    auto* loadedFresh = qobject_cast<NodeCommandVarSelPCRMCUVE*>(back->FindNodeInThatNotdeAndChildTree(fresh->GetGUID()));
    ASSERT_TRUE(loadedFresh);
    EXPECT_TRUE(loadedFresh->getUVE().t_values.is_empty());
    // Empty weights must come back as a row vector of 1 x 0, not as 0 x 0.
    EXPECT_EQ(loadedFresh->getXWeights().n_rows, 1u);

    // The element of a never-run command names every key, empty data included.
    QDomDocument doc;
    matrixtest::projectXml(file, doc);
    // An indent of -1 makes Qt write the XML without added white space.
    const QString xml = doc.toString(-1);
    EXPECT_TRUE(xml.contains("<VarSelPCRMCUVE"));
    EXPECT_TRUE(xml.contains("PCR1_MCUVE_PCR_Algorithm=\"0\""));
    // Either attribute is accepted as proof that the element for the empty weights was written.
    EXPECT_TRUE(xml.contains(QRegularExpression("<xWeights [^>]*Col=\"0\"")) ||
                xml.contains(QRegularExpression("<xWeights [^>]*Row=\"1\"")));
    EXPECT_TRUE(xml.contains("<VarSelOPLSDAUVE"));
    EXPECT_FALSE(xml.contains("OPLS1_LDA_UVE_t_values_all"));
    // The weight key carries the prefix of the PLS-DA record. The key rejected on the next line is
    // not a part of this one, since LDA stands between, so the two checks do not disturb each
    // other.
    EXPECT_TRUE(xml.contains("PLS1_LDA_UVE_weight"));
    EXPECT_FALSE(xml.contains("PLS1_UVE_weight"));
}

TEST(VarSelUVE, ReadingTakesOnlyTheClassElementAsItStands)
{
    QDomDocument doc;
    QDomElement node = doc.createElement("Node");
    // An element of another command class in the same node must be passed over: the 12 is not
    // taken and the default of 7 stays.
    QDomElement foreign = doc.createElement("VarSelPLSUVE");
    foreign.setAttribute("nMaxPC", 12);
    node.appendChild(foreign);
    NodeCommandVarSelPCRUVE pcr;
    pcr.ReadFromXML_Content(node);
    EXPECT_EQ(pcr.getMaxPC(), 7);

    QDomElement own = doc.createElement("VarSelPCRUVE");
    // The validation type is text where a number is expected, which reads as 0, and the maximum
    // number of PCs is left out on purpose.
    own.setAttribute("CV_Type", "text");
    own.setAttribute("nNoisVarNum", -1);
    node.appendChild(own);
    pcr.ReadFromXML_Content(node);
    // The result is 0, neither the earlier 7 nor the 12 of the other element. Reading stores what
    // it finds, whereas setParm would turn a 0 into 2.
    EXPECT_EQ(pcr.getMaxPC(), 0);  // missing: 0, not clamped
    EXPECT_EQ(int(pcr.getCVType()), 0);
    EXPECT_EQ(pcr.getNoisVarNum(), -1);
    EXPECT_TRUE(pcr.getXWeights().is_empty());
    // Missing arrays are emptied but keep their orientation: the weights have one row, the fold
    // index one column.
    EXPECT_EQ(pcr.getXWeights().n_rows, 1u);
    EXPECT_EQ(pcr.getCVIndex().n_cols, 1u);
}
