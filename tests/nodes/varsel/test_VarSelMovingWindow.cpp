// The six moving-window commands: parameters and summaries, the selection by
// the smallest window errors, runs on the gasoline spectra, copies and the
// project file.

#include "VarSelFixture.h"

#include "core/NodeFactrory.h"
#include "pls2/PLS2MovingWindow.h"
#include "plots/varsel/NodeVarSelPlots.h"
#include "project/NodeProject.h"
#include "varsel/NodeCommandVarSelMW.h"
#include "varsel/PLS1MovingWindow.h"

#include <mutex>
#include <vector>

using namespace varseltest;

namespace {

// One expected row for each command of the family. The tests loop over these rows, so a further
// command needs only a further row.
struct ClassRow
{
    int type;
    const char* name;
    // Component count of a newly created command, also expected after loading for the two commands
    // whose count does not survive the project file.
    int maxPC;
    // Tells which matrix the selection reads, the one of setError when true and that of setRMSEF
    // when false, and whether the run needs class labels as its response.
    bool discriminant;
};

// The order matters to the project file test, which pairs the i-th saved command with the i-th row
// here.
const ClassRow kClasses[] = {
    {0x50a00, "MWPLS", 10, false},   {0x52200, "MWOPLS", 3, false}, {0x52600, "MWPCR", 3, false},
    {0x52100, "MWPLS2", 3, false},   {0x52400, "MWPLSDA", 3, true}, {0x52500, "MWPLS2DA", 3, true},
};

// Gives null when the factory's node is not of the moving-window family, so callers assert the
// result before they use it.
std::unique_ptr<NodeCommandVarSelMW> make(int type)
{
    return std::unique_ptr<NodeCommandVarSelMW>(
        qobject_cast<NodeCommandVarSelMW*>(NodeFactrory::CreateNode(NodeBase::NodeType(type))));
}

// Errors of `variables` windows at three component counts; the last column decides.
void keepErrors(NodeCommandVarSelMW& command, const arma::vec& last, bool discriminant)
{
    // The first two columns hold -1, below every threshold used here. A selection that read them
    // instead of the last column would accept all the variables and fail the test.
    const arma::mat errors = arma::join_rows(arma::mat(last.n_elem, 2, arma::fill::value(-1.0)), last);
    if (discriminant)
        command.setError(errors);
    else
        command.setRMSEF(errors);
    // One position for each error row and a variable total equal to the row count, so row i stands
    // for variable i with no offset between them.
    command.setWP(arma::regspace<arma::Col<unsigned int>>(1, unsigned(last.n_elem)));
    command.setVarTotalNum(int(last.n_elem));
}

} // namespace

TEST(VarSelMovingWindow, EveryClassHasItsNameDefaultsAndFiveLineSummary)
{
    for (const ClassRow& row : kClasses) {
        SCOPED_TRACE(row.name);
        auto command = make(row.type);
        ASSERT_TRUE(command);
        EXPECT_EQ(command->GetName(), row.name);
        EXPECT_EQ(command->GetTag(), row.name);
        EXPECT_EQ(command->getMaxPC(), row.maxPC);
        EXPECT_EQ(command->getWndSize(), 21);
        EXPECT_EQ(command->getVarTotalNum(), 0);
        EXPECT_EQ(command->GetDescription(), QString("1  Algorithm = NIPALS\n2  Maximum Number of PCs = %1\n"
                                                     "3  WndSize 21\n4  Centering Method = Mean\n"
                                                     "5  Scaling Method = None\n")
                                                 .arg(row.maxPC));
        EXPECT_FALSE(command->reSelectVar());
    }
    // Clamps of the window and the component count; algorithm words of PCR.
    NodeCommandVarSelMWPCR pcr;
    // Inputs on the left, stored values on the right. A negative component count becomes 5, while
    // 0 is kept. An even window goes up to the next odd width (20 to 21, 0 to 1), a negative one
    // becomes 15, and an odd one such as 7 stays.
    const struct
    {
        int maxPC, window, storedPC, storedWindow;
    } clamps[] = {{-1, 20, 5, 21}, {0, 0, 0, 1}, {4, -4, 4, 15}, {2, 7, 2, 7}};
    for (const auto& c : clamps) {
        EXPECT_TRUE(pcr.setParm(c.maxPC, c.window, 0, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_Std));
        EXPECT_EQ(pcr.getMaxPC(), c.storedPC);
        EXPECT_EQ(pcr.getWndSize(), c.storedWindow);
    }
    // This is the summary left by the last row of the table, with 2 components and window 7.
    // Algorithm code 0 reads as SVD for this command.
    EXPECT_TRUE(pcr.GetDescription().startsWith("1  Algorithm = SVD\n2  Maximum Number of PCs = 2\n3  WndSize 7\n"));
    // Code 2 has no wording here, so the algorithm line is left out and the summary opens with
    // number 2; the other lines are not renumbered.
    pcr.setParm(3, 9, 2, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    EXPECT_TRUE(pcr.GetDescription().startsWith("2  Maximum Number of PCs = 3\n"));
}

TEST(VarSelMovingWindow, SelectsTheSmallestWindowErrors)
{
    for (const bool discriminant : {false, true}) {
        SCOPED_TRACE(discriminant ? "ERROR" : "RMSEF");
        auto command = make(discriminant ? 0x52400 : 0x50a00);
        // 200 windows all below the threshold: the ten smallest remain.
        arma::vec errors = arma::linspace<arma::vec>(0.9, 0.01, 200);
        keepErrors(*command, errors, discriminant);
        command->setParm0(1.0, 10, {}, {});
        ASSERT_TRUE(command->reSelectVar());
        // The errors fall steadily from 0.9 to 0.01, so the ten smallest are the last ten, indices
        // 190 to 199.
        EXPECT_TRUE(same(command->getSelectedIndex(), arma::regspace<Index>(190, 199)));

        // Six below the threshold.
        errors.fill(2.0);
        // The positions are given unsorted and share one error, so the expected result also shows
        // that the selection comes back in ascending order.
        errors(arma::uvec{3, 50, 7, 120, 199, 0}).fill(0.5);
        keepErrors(*command, errors, discriminant);
        ASSERT_TRUE(command->reSelectVar());
        EXPECT_TRUE(same(command->getSelectedIndex(), idx({0, 3, 7, 50, 120, 199})));

        // Forced in above the threshold, forced out with the smallest error, both.
        command->setParm0(1.0, 10, idx({10, 7}), idx({3, 7}));
        ASSERT_TRUE(command->reSelectVar());
        // The first list forces in and the second forces out. Variable 3 leaves despite its error
        // of 0.5, 10 enters despite its 2.0, and 7, which is in both lists, stays: forcing in
        // wins.
        EXPECT_TRUE(same(command->getSelectedIndex(), idx({0, 7, 10, 50, 120, 199})));

        // A threshold at or below every error selects nothing.
        command->setParm0(0.5, 10, {}, {});
        // The smallest error equals the threshold of 0.5, and the comparison is strict. An empty
        // selection still counts as success; false is kept for the case that there are no usable
        // errors.
        ASSERT_TRUE(command->reSelectVar());
        EXPECT_TRUE(command->getSelectedIndex().is_empty());
    }

    // Only the error matrix of the family counts; one without component counts gives nothing.
    NodeCommandVarSelMWPLSDA da;
    // Zeros would pass a positive threshold, but a discriminant command reads the matrix of
    // setError, which is still empty, so there is nothing to select from.
    da.setRMSEF(arma::mat(5, 2, arma::fill::zeros));
    EXPECT_FALSE(da.reSelectVar());
    NodeCommandVarSelMWPLS pls;
    // Five rows but no column: the last column, which decides, does not exist.
    pls.setRMSEF(arma::mat(5, 0));
    EXPECT_FALSE(pls.reSelectVar());

    // A stored matrix with more rows than variables: rows stand for the
    // variables from a negative offset on, computed with its sign.
    pls.setRMSEF(arma::mat(7, 1, arma::fill::value(9.0)));
    pls.setWP(arma::regspace<arma::Col<unsigned int>>(1, 7));
    pls.setVarTotalNum(5);
    // All errors are 9 and the threshold is 1, so only the forced entry can be selected. It comes
    // back as 3, not 2, in line with an offset of -1, half of 5 - 7: 2 - (-1) = 3.
    pls.setParm0(1.0, 10, idx({2}), {});
    ASSERT_TRUE(pls.reSelectVar());
    EXPECT_TRUE(same(pls.getSelectedIndex(), idx({3})));
}

TEST(VarSelMovingWindow, GasolineRunsReplaysAndFailsOnAWindowAsWideAsX)
{
    const Gasoline& g = gasoline();
    arma::mat rmsef;
    arma::Col<unsigned int> wp;
    // The reference comes from the library function itself, called with the settings given to the
    // command below. The command must reproduce its errors and positions.
    ASSERT_EQ(VLT::PLS1::mwpls(g.X, g.y.col(0), 4, 15, rmsef, wp, VLT::CDataPretreat::Center_Mean,
                               VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS),
              0);
    // Thirty windows below the threshold, twelve kept.
    const arma::vec sorted = arma::sort(rmsef.col(rmsef.n_cols - 1));
    // Halfway between the 30th and the 31st smallest error of the largest model, so the threshold
    // does not coincide with an error unless those two are equal.
    const double threshold = (sorted[29] + sorted[30]) / 2.0;

    NodeBatchTreatment batch("Batchtreatment");
    // The command is created as a child of the batch, which runs it. The pointer stays usable
    // afterwards, so the results can be read from this same object.
    auto* command = new NodeCommandVarSelMWPLS(&batch);
    command->setParm(4, 15, 1, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    command->setParm0(threshold, 12, {}, {});
    Messages messages(*command);
    NodeBase* output = nullptr;
    // The first matrix is the one the selection is computed on, and the other only receives the
    // columns chosen there. They come back as children 0 and 1 of the output.
    ASSERT_EQ(batch.Apply2Matrix(output, gasolineMatrix("Data").release(), false, gasolineMatrix("Next").release(),
                                 nullptr, nullptr, nullptr, {"Octane"}, VLT_VeltraneDLL_Control_Data()),
              0);
    std::unique_ptr<NodeBase> owned(output);

    EXPECT_TRUE(same(command->getRMSEF(), rmsef));
    EXPECT_TRUE(same(command->getWP(), wp));
    EXPECT_EQ(command->getVarTotalNum(), 401);
    const Index selection = command->getSelectedIndex();
    ASSERT_EQ(selection.n_elem, 12u);
    // sorted[11] is the 12th smallest error, so twelve selected variables that do not exceed it
    // are the twelve best. The comparison allows for ties.
    for (const unsigned int i : selection)
        EXPECT_LE(rmsef(i, rmsef.n_cols - 1), sorted[11]);

    auto* reduced = qobject_cast<NodeMatrix*>(output->GetChildren().value(0));
    auto* replayed = qobject_cast<NodeMatrix*>(output->GetChildren().value(1));
    ASSERT_TRUE(reduced && replayed);
    EXPECT_EQ(reduced->GetName(), "Data_VarSelMWPLS");
    EXPECT_EQ(replayed->GetName(), "Next_VarSelMWPLS");
    // Both matrices were built from the same spectra, so the replayed one can be compared with
    // columns of g.X taken in selection order.
    EXPECT_TRUE(same(*replayed->getMat(), arma::mat(g.X.cols(arma::conv_to<arma::uvec>::from(selection)))));
    EXPECT_EQ(lastSelection(*reduced), "VarSelMWPLS\n" + command->GetDescription());
    NodeBase* copy = historyOf(*reduced)->GetChildren().last();
    // The step recorded in the history carries the error plot as its only child.
    ASSERT_EQ(copy->GetChildren().size(), 1);
    EXPECT_TRUE(qobject_cast<NodeVarSelPlot_MWPLS*>(copy->GetChildren().first()));
    EXPECT_EQ(messages.texts().first(), "Start Variable Selection using MWPLS to MatrixData");
    EXPECT_EQ(messages.list.first().operation, 0x30400);

    // A window as wide as X.
    messages.list.clear();
    // Fifteen columns for a window of 15. The run fails, the errors kept from the earlier
    // successful run are cleared, and the matrix keeps all its columns.
    auto narrow = dataMatrix("Narrow", g.X.cols(0, 14), g.y, {"Octane"});
    EXPECT_EQ(run(*command, *narrow), -1);
    EXPECT_TRUE(command->getRMSEF().is_empty());
    EXPECT_EQ(messages.texts().last(), "Failed in Variable Selection using MWPLS to MatrixNarrow");
    EXPECT_EQ(narrow->getMatCol(), 15);
}

TEST(VarSelMovingWindow, MultiResponseWindowsUseEveryNamedResponseInListOrder)
{
    const Gasoline& g = gasoline();
    const arma::mat x = g.X.cols(0, 59);
    NodeCommandVarSelMWPLS2 command;
    command.setParm(3, 9, 1, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    // The threshold is far above the errors, so it is the limit of five variables that restricts
    // the selection.
    command.setParm0(1e9, 5, {}, {});
    auto m = gasolineMatrix("Data", x);
    ASSERT_EQ(run(command, *m, {"Octane", "Index"}), 0);
    arma::mat rmsef;
    arma::Col<arma::uword> wp;
    // The reference responses are joined in the order of the name list, Octane first and then the
    // running number 1 to 60 stored under Index.
    const arma::mat y = arma::join_rows(g.y.col(0), arma::regspace<arma::vec>(1, 60));
    ASSERT_EQ(VLT::PLS2::mwpls(x, y, 3, 9, rmsef, wp, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                               VLT::PLS2::PLS_NIPALS),
              0);
    EXPECT_TRUE(same(command.getRMSEF(), rmsef));

    // A name that is no Y title fails the run; so does an empty list.
    for (const QStringList& names : {QStringList{"Octane", "Research"}, QStringList()}) {
        auto other = gasolineMatrix("Data");
        EXPECT_EQ(run(command, *other, names), -1);
        EXPECT_EQ(other->getMatCol(), 401);
    }
    // The single-response command takes only the first title that matches.
    NodeCommandVarSelMWPLS single;
    single.setParm(3, 9, 1, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    auto third = gasolineMatrix("Data", x);
    // Research matches nothing and is passed over, Index is the first match, and Octane after it
    // is ignored. The reference is therefore fitted on the numbers 1 to 60 alone.
    ASSERT_EQ(run(single, *third, {"Research", "Index", "Octane"}), 0);
    arma::mat byIndex;
    arma::Col<unsigned int> wp1;
    ASSERT_EQ(VLT::PLS1::mwpls(x, arma::regspace<arma::vec>(1, 60), 3, 9, byIndex, wp1,
                               VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS),
              0);
    EXPECT_TRUE(same(single.getRMSEF(), byIndex));
}

TEST(VarSelMovingWindow, AStopDuringTheRunEndsTheScanWithNoWindowKept)
{
    const Gasoline& g = gasoline();
    const arma::mat x = g.X.cols(0, 59);
    arma::vec labels(x.n_rows);
    for (arma::uword i = 0; i < labels.n_elem; ++i)
        labels(i) = 1.0 + double(i % 2);
    for (const ClassRow& c : kClasses) {
        SCOPED_TRACE(c.name);
        auto command = make(c.type);
        ASSERT_TRUE(command);
        command->setParm(3, 9, 1, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
        // The response column is titled Octane even when it holds labels, so one name list serves
        // all the commands.
        auto m = dataMatrix("Data", x, c.discriminant ? arma::mat(labels) : arma::mat(g.y.col(0)), {"Octane"});
        // Raised before the run: the scan sees it before its first window.
        VLT_VeltraneDLL_Control_Data control;
        control.stop = true;
        // Called directly rather than through run, because the control data with the raised flag
        // must be handed over. Only a non-zero result is required, not a particular code.
        EXPECT_NE(command->Apply2Matrix(m.get(), {"Octane"}, false, control), 0);
        EXPECT_TRUE(command->getRMSEF().is_empty());
        EXPECT_EQ(m->getMatCol(), 60);
    }
}

// Every command hands the scan its progress line: the records reach the
// node's listeners and end at the count of windows.
TEST(VarSelMovingWindow, TheScanReportsItsWindowsThroughTheCommand)
{
    const Gasoline& g = gasoline();
    const arma::mat x = g.X.cols(0, 59);
    arma::vec labels(x.n_rows);
    for (arma::uword i = 0; i < labels.n_elem; ++i)
        labels(i) = 1.0 + double(i % 2);
    // Width 9: windows centred on 4..55.
    const int windows = 60 - 2 * 4;
    for (const ClassRow& c : kClasses) {
        SCOPED_TRACE(c.name);
        auto command = make(c.type);
        ASSERT_TRUE(command);
        command->setParm(3, 9, 1, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
        auto m = dataMatrix("Data", x, c.discriminant ? arma::mat(labels) : arma::mat(g.y.col(0)), {"Octane"});
        // The listener is called on whichever thread emits, so the mutex must guard each push into
        // the vector.
        std::mutex lock;
        std::vector<VLT_VeltraneDLL_CallBackFun_Data> records;
        // Receiver of the connection. It is declared after the lock and the records, so it is
        // destroyed first and takes the connection with it before they go.
        QObject context;
        // Sent from the scan's threads.
        QObject::connect(command.get(), &NodeBase::reportMsg2, &context,
                         [&](const VLT_VeltraneDLL_CallBackFun_Data& d) {
                             std::lock_guard<std::mutex> held(lock);
                             records.push_back(d);
                         },
                         Qt::DirectConnection);
        ASSERT_EQ(command->Apply2Matrix(m.get(), {"Octane"}, false, VLT_VeltraneDLL_Control_Data()), 0);
        ASSERT_FALSE(records.empty());
        // A width of 9 leaves four columns at each edge without a centred window, so 60 columns
        // give 52 windows. The last record must read 52 of 52.
        EXPECT_EQ(records.back().total, windows);
        EXPECT_EQ(records.back().current, windows);
    }
}

TEST(VarSelMovingWindow, CopiesAndTheProjectFileKeepErrorsAndSelection)
{
    NodeProject project("Project");
    auto* batch = new NodeBatchTreatment("Batch", &project);
    std::vector<NodeCommandVarSelMW*> saved;
    for (const ClassRow& row : kClasses) {
        auto command = make(row.type);
        // The component count, the window and the two pretreatment methods differ from the
        // defaults, so a value lost in the file would show up as a default after loading.
        command->setParm(6, 11, 0, VLT::CDataPretreat::Center_Median, VLT::CDataPretreat::Scale_Range);
        command->setRMSEF(arma::mat(5, 3, arma::fill::randu));
        // Both matrices are filled for every command, though only the discriminant ones are
        // expected to bring this one back from the file.
        command->setError(arma::mat(5, 3, arma::fill::randu));
        command->setWP(arma::regspace<arma::Col<unsigned int>>(1, 5));
        command->setVarTotalNum(5);
        command->setParm0(0.6, 2, idx({4}), idx({0}));
        // The selection is computed only after errors, positions, total and limits are set, since
        // it is derived from them and has to be stored along with them.
        ASSERT_TRUE(command->reSelectVar());
        // The plain pointer is taken before release empties the smart pointer. From then on the
        // batch holds the command, and the pointer serves for the comparison after loading.
        saved.push_back(command.get());
        batch->PushBackChildNode(command.release());
    }
    const auto file = matrixtest::saveProject(project);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    for (size_t i = 0; i < saved.size(); ++i) {
        const ClassRow& row = kClasses[i];
        const NodeCommandVarSelMW* s = saved[i];
        SCOPED_TRACE(row.name);
        // The GUID survives the file, so it finds the counterpart of a saved command wherever it
        // sits in the tree.
        auto* loaded = qobject_cast<NodeCommandVarSelMW*>(back->FindNodeInThatNotdeAndChildTree(s->GetGUID()));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->metaObject(), s->metaObject());
        // Two of the family come back with their default component count.
        const bool keepsPC = row.type != 0x52200 && row.type != 0x52600;
        EXPECT_EQ(loaded->getMaxPC(), keepsPC ? 6 : row.maxPC);
        EXPECT_EQ(loaded->getWndSize(), 11);
        EXPECT_EQ(loaded->getAlgorithm(), 0);
        EXPECT_EQ(loaded->getCenterMethod(), VLT::CDataPretreat::Center_Median);
        EXPECT_EQ(loaded->getVarTotalNum(), 5);
        EXPECT_TRUE(same(loaded->getRMSEF(), s->getRMSEF()));
        EXPECT_TRUE(same(loaded->getWP(), s->getWP()));
        if (row.discriminant)
            EXPECT_TRUE(same(loaded->getError(), s->getError()));
        else
            EXPECT_TRUE(loaded->getError().is_empty());
        EXPECT_TRUE(same(loaded->getSelectedIndex(), s->getSelectedIndex()));
        // This holds even where the component count fell back to 3: the loaded summary still says
        // 6, so it is not rebuilt from the loaded count.
        EXPECT_EQ(loaded->GetDescription(), s->GetDescription());

        std::unique_ptr<NodeBase> copy(loaded->Clone());
        auto* clone = qobject_cast<NodeCommandVarSelMW*>(copy.get());
        ASSERT_TRUE(clone);
        EXPECT_TRUE(same(clone->getRMSEF(), loaded->getRMSEF()));
        EXPECT_EQ(clone->getVarTotalNum(), 5);
        // The copied selection is emptied first. When both then select again with new limits, an
        // equal result can only come from the errors that the clone carries.
        clone->setSelectedIndex({});
        loaded->setParm0(0.9, 3, {}, {});
        clone->setParm0(0.9, 3, {}, {});
        ASSERT_TRUE(loaded->reSelectVar());
        ASSERT_TRUE(clone->reSelectVar());
        EXPECT_TRUE(same(clone->getSelectedIndex(), loaded->getSelectedIndex()));
    }
}
