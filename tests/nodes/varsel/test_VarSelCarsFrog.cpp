// The CARS and random-frog commands: parameters, runs with progress and stop,
// the selection from the kept probabilities, copies and the project file.

#include "VarSelFixture.h"

#include "core/CVIndex.h"
#include "core/NodeFactrory.h"
#include "core/SeedSource.h"
#include "project/NodeProject.h"
#include "varsel/CARS.h"
#include "varsel/NodeCommandVarSelCarsPLS.h"
#include "varsel/NodeCommandVarSelRandomfrog.h"

#include <atomic>

using namespace varseltest;

namespace {

// Default summary shared by CARS and both random-frog classes. The tests compare it character by
// character, so a changed space or line break in GetDescription fails them.
const QString kFourLines = QStringLiteral("1  Algorithm = NIPALS\n2  Maximum Number of PCs = 7\n"
                                          "3  Centering Method = Mean\n4  Scaling Method = None\n");

// Gasoline reduced to 60 variables, for short runs.
std::unique_ptr<NodeMatrix> smallGasoline(const QString& name = QStringLiteral("Data"))
{
    // The step of 6 from 0 to 354 gives 354 / 6 + 1 = 60 columns. The checks for 60 columns or 60
    // probabilities below rest on this number.
    return gasolineMatrix(name, gasoline().X.cols(arma::regspace<arma::uvec>(0, 6, 354)));
}

// Class labels 1 and 2 by octane below or above its median.
std::unique_ptr<NodeMatrix> gasolineClasses(const QString& name = QStringLiteral("Data"))
{
    // Only the spectra of this matrix are used. They are copied out, and a new matrix is built
    // around them whose single response is named Class instead of Octane.
    auto m = smallGasoline(name);
    const arma::vec octane = gasoline().y.col(0);
    // The comparison gives 0 or 1, and adding 1 turns that into the labels 1 and 2. A sample
    // exactly at the median is not above it and gets 1: octanes 84, 86 and 88 have the median 86
    // and become 1, 1 and 2.
    const arma::vec classes = 1.0 + arma::conv_to<arma::vec>::from(octane > arma::median(octane));
    const arma::mat x = *m->getMat();
    return dataMatrix(name, x, classes, {"Class"});
}

} // namespace

// Setters repair some values and store others as given. What is stored unrepaired must be refused
// later by the run, so both halves of that split are pinned here.
TEST(VarSelCarsFrog, DefaultsClampsAndSummaries)
{
    NodeCommandVarSelCarsPLS cars;
    EXPECT_EQ(cars.GetName(), "CARS(PLS)");
    EXPECT_EQ(int(cars.GetNodeType()), 0x50e00);
    EXPECT_EQ(cars.GetDescription(), kFourLines);
    EXPECT_EQ(cars.getMaxRunTimes(), 200);
    EXPECT_FALSE(cars.getRandSampling());
    EXPECT_DOUBLE_EQ(cars.getRatio(), 0.9);
    EXPECT_EQ(cars.getFold(), 7);
    EXPECT_FALSE(cars.reSelectVar());
    struct Clamp
    {
        int maxPC, start, runs, fold;
        int storedPC, storedStart, storedRuns;
    };
    // The first and third rows hold values too small to use: a PC count of 0 or -1 is stored as 2,
    // a start of 0 or -7 as 1, and a run count of 1 or 0 as 100. The middle row shows that usable
    // values stay, with 2 as a run count that is still accepted.
    for (const Clamp& c : {Clamp{0, 0, 1, -3, 2, 1, 100}, Clamp{3, 2, 2, 5, 3, 2, 2}, Clamp{-1, -7, 0, 0, 2, 1, 100}}) {
        // setParm returns true even for algorithm 7, a negative fold and a ratio of 1.5. Success
        // here therefore does not mean that a run will accept the parameters.
        EXPECT_TRUE(cars.setParm(7, VLT::CV_Random, VLT::CV_Y_Original, c.fold, c.maxPC, c.start, {}, c.runs, true,
                                 1.5, {}, {}, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_Std));
        EXPECT_EQ(cars.getMaxPC(), c.storedPC);
        EXPECT_EQ(cars.getStartIndex(), c.storedStart);
        EXPECT_EQ(cars.getMaxRunTimes(), c.storedRuns);
        EXPECT_EQ(cars.getFold(), c.fold);
    }
    // An unknown algorithm leaves lines 2 to 4.
    EXPECT_EQ(cars.GetDescription(), "2  Maximum Number of PCs = 2\n3  Centering Method = Mean\n"
                                     "4  Scaling Method= Standard Deviation\n");

    // Both classes are made through the factory from their type number and then used through their
    // common base, so one body checks the registration, the names and the shared defaults.
    for (const auto& named : {std::make_pair(0x50900, "Random Frog(PLS)"), std::make_pair(0x50800, "Random Frog(PLS-DA)")}) {
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NodeType(named.first)));
        auto* frog = qobject_cast<NodeCommandVarSelRandomfrog*>(node.get());
        ASSERT_TRUE(frog);
        EXPECT_EQ(frog->GetName(), named.second);
        EXPECT_EQ(frog->GetDescription(), kFourLines);
        EXPECT_EQ(frog->getRunTimes(), 2000);
        EXPECT_EQ(frog->getInitVarNum(), 10);
        EXPECT_EQ(frog->getRegcoefSr(), 0);
        EXPECT_DOUBLE_EQ(frog->getThredShold(), 1.0);
        // The PC count 0, start 0 and run count 1 are replaced by 2, 1 and 100, as in CARS. The
        // starting subset size 0 and the last setting, 5, are stored untouched.
        frog->setParm(1, VLT::CV_Systematic123123, VLT::CV_Y_Original, 7, 0, 0, {}, 1, 0, 5, {}, {},
                      VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
        EXPECT_EQ(frog->getMaxPC(), 2);
        EXPECT_EQ(frog->getStartIndex(), 1);
        EXPECT_EQ(frog->getRunTimes(), 100);
        EXPECT_EQ(frog->getInitVarNum(), 0);  // refused by the search, not here
        EXPECT_EQ(frog->getRegcoefSr(), 5);
    }
}

// Selection is tested without a run: a hand-made probability vector is put into the record, and
// reSelectVar works from that alone.
TEST(VarSelCarsFrog, RandomFrogSelectsByItsProbabilities)
{
    struct Case
    {
        const char* what;
        double threshold;
        int maximum;
        Index include, exclude, expected;
    };
    // With the probabilities 0.9, 0.5, 0.5 and 0.1, a threshold of 0.5 passes only variable 0,
    // because equal values fail. At 0.05 all four pass and the exclusion takes 0 away. Variable 3
    // on both lists is kept, so inclusion wins over exclusion.
    const Case cases[] = {
        {"strictly greater", 0.5, 10, {}, {}, idx({0})},
        {"forced in at probability 0", 1.0, 10, idx({3}), {}, idx({3})},
        {"forced out", 0.05, 10, {}, idx({0}), idx({1, 2, 3})},
        {"on both lists", 0.5, 10, idx({3}), idx({3}), idx({0, 3})},
    };
    NodeCommandVarSelRandomfrogPLS frog;
    // Before a run or setRandomFrog there are no probabilities, and selecting again reports false
    // instead of giving an empty selection.
    EXPECT_FALSE(frog.reSelectVar());
    // auto makes a copy of the record, so the change to it reaches the command only through
    // setRandomFrog.
    auto record = frog.getRandomFrog();
    record.probability = arma::vec{0.9, 0.5, 0.5, 0.1};
    frog.setRandomFrog(record);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frog.setParm0(c.threshold, c.maximum, c.include, c.exclude);
        ASSERT_TRUE(frog.reSelectVar());
        EXPECT_TRUE(same(frog.getSelectedIndex(), c.expected)) << frog.getSelectedIndex().t();
    }
    frog.setParm0(0.05, 2, {}, {});
    ASSERT_TRUE(frog.reSelectVar());
    // All four variables pass 0.05, but only two may stay. Variable 0 is certain at 0.9; variables
    // 1 and 2 tie at 0.5, and the test leaves open which of them takes the second place.
    EXPECT_TRUE(same(frog.getSelectedIndex(), idx({0, 1})) || same(frog.getSelectedIndex(), idx({0, 2})));
}

TEST(VarSelCarsFrog, RandomFrogRunsOnClassesWithItsOwnNames)
{
    NodeCommandVarSelRandomfrogPLSDA frog;
    // Five folds, at most 3 PCs, 40 runs and a starting subset of 4 variables: small enough for a
    // quick test, yet all within the range the search accepts.
    frog.setParm(1, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 3, 1, {}, 40, 4, 0, {}, {},
                 VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    Messages messages(frog);
    auto m = gasolineClasses();
    {
        // The seeds are fixed for this block only, which makes the random search repeatable. The
        // object has to exist before run is called.
        const VLT::detail::FixedSeeds seeds(3);
        // Without setParm0 the threshold is 1.0: no probability passes it.
        ASSERT_EQ(run(frog, *m, {"Class"}), 0);
    }
    // The record holds one probability for each of the 60 variables although none was selected.
    // The later reSelectVar depends on this.
    EXPECT_EQ(frog.getRandomFrog().probability.n_elem, 60u);
    EXPECT_TRUE(frog.getSelectedIndex().is_empty());
    // An empty selection is a successful result: run returned 0, and the matrix loses all its
    // columns while its name still gets the suffix.
    EXPECT_EQ(m->getMatCol(), 0);
    EXPECT_EQ(m->GetName(), "Data_RandomfrogPLS-DA");
    EXPECT_EQ(lastSelection(*m), "RandomfrogPLSDA\n" + frog.GetDescription());
    EXPECT_EQ(messages.texts().last(), "End of Variable Selection using Random Frog(PLS-DA) to MatrixData");
    // The class version reports under its own operation number, which differs from that of the
    // regression version tested below.
    EXPECT_EQ(messages.list.last().operation, 0x30402);

    // The kept probabilities select again under a lower threshold.
    frog.setParm0(0.0, 5, {}, {});
    // No second run takes place. The maximum of 5 is reached, so at least five of the kept
    // probabilities are above 0.
    ASSERT_TRUE(frog.reSelectVar());
    EXPECT_EQ(frog.getSelectedIndex().n_elem, 5u);
    // A refused start size ends in the failure message.
    frog.setParm(1, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 3, 1, {}, 40, 0, 0, {}, {},
                 VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    auto other = gasolineClasses();
    // setParm has stored the start size 0, and only the search rejects it. The matrix must still
    // have its 60 columns after the -1.
    EXPECT_EQ(run(frog, *other, {"Class"}), -1);
    EXPECT_EQ(messages.texts().last(), "Failed in Variable Selection using Random Frog(PLS-DA) to MatrixData");
    EXPECT_EQ(other->getMatCol(), 60);
}

// The regression class: its search, its three messages under its own
// operation, its name suffix and history heading, and the columns it keeps.
TEST(VarSelCarsFrog, RandomFrogRegressionRunsOnAResponseWithItsOwnNames)
{
    // Same search settings as in the class test: 5 folds, at most 3 PCs, 40 runs, and 4 variables
    // to start with.
    NodeCommandVarSelRandomfrogPLS frog;
    frog.setParm(1, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 3, 1, {}, 40, 4, 0, {}, {},
                 VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    // Every variable drawn at least once passes; the five most probable stay.
    frog.setParm0(0.0, 5, {}, {});
    Messages messages(frog);
    auto m = smallGasoline();
    // A copy taken before the run, because run reduces the matrix in place and the original
    // columns are needed for the comparison.
    const arma::mat before = *m->getMat();
    {
        const VLT::detail::FixedSeeds seeds(3);
        ASSERT_EQ(run(frog, *m), 0);
    }
    const arma::vec probability = frog.getRandomFrog().probability;
    ASSERT_EQ(probability.n_elem, 60u);
    const Index kept = frog.getSelectedIndex();
    ASSERT_EQ(kept.n_elem, 5u);
    // The five kept are the most probable, none left out is more probable.
    const arma::uvec chosen = arma::conv_to<arma::uvec>::from(kept);
    // Overwriting the chosen entries with -1 puts them below any probability, so rest.max() is the
    // best value among the variables left out. The check allows equality, since a tie at the
    // border may be settled either way.
    arma::vec rest = probability;
    rest.elem(chosen).fill(-1.0);
    EXPECT_GE(arma::min(probability.elem(chosen)), rest.max());
    // Strictly positive differences prove both ascending order and the absence of duplicates. The
    // matrix columns are then expected in this same order.
    EXPECT_TRUE(arma::all(arma::diff(chosen) > 0));
    EXPECT_TRUE(same(*m->getMat(), arma::mat(before.cols(chosen))));
    EXPECT_EQ(m->GetName(), "Data_RandomfrogPLS");
    EXPECT_EQ(lastSelection(*m), "RandomfrogPLS\n" + frog.GetDescription());
    // The whole list is compared, so a successful run may send just these two texts, in this
    // order, to the message list.
    EXPECT_EQ(messages.texts(), QStringList({"Start Variable Selection using Random Frog(PLS) to MatrixData",
                                             "End of Variable Selection using Random Frog(PLS) to MatrixData"}));
    for (const Msg& msg : messages.list)
        EXPECT_EQ(msg.operation, 0x30401);

    // A starting subset of no variable is refused by the search: the failure
    // message, and the matrix as it was.
    frog.setParm(1, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 3, 1, {}, 40, 0, 0, {}, {},
                 VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    // Emptied so that the checks below can only be met by messages of the second run, not by those
    // left from the successful one.
    messages.list.clear();
    auto other = smallGasoline();
    EXPECT_EQ(run(frog, *other), -1);
    ASSERT_FALSE(messages.list.isEmpty());
    EXPECT_EQ(messages.texts().last(), "Failed in Variable Selection using Random Frog(PLS) to MatrixData");
    EXPECT_EQ(messages.list.last().state, Msg::Error);
    EXPECT_EQ(messages.list.last().operation, 0x30401);
    EXPECT_EQ(other->getMatCol(), 60);
    // The suffix is added on success only. A refused run leaves the name as well as the columns.
    EXPECT_EQ(other->GetName(), "Data");
}

// CARS is checked against a direct call of the algorithm with the same seed, data and settings.
// After that come refused ratios and a stop in the middle of a run.
TEST(VarSelCarsFrog, CarsKeepsTheAlgorithmsChoiceReportsProgressAndStops)
{
    NodeCommandVarSelCarsPLS cars;
    // Five folds, at most 4 PCs, 30 runs and no random sampling. The direct call below must repeat
    // these values exactly, or the two results are not comparable.
    cars.setParm(1, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 4, 1, {}, 30, false, 0.9, {}, {},
                 VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    // Threshold, maximum and forced lists play no part.
    cars.setParm0(0.99, 1, idx({0}), idx({1}));
    Messages messages(cars);
    // Sent from the run's threads, several at once.
    std::atomic<int> progress{0};
    // Without a context object Qt calls the lambda directly in the thread that sends the signal.
    // Several threads may therefore count at once, which is why the counter is atomic.
    QObject::connect(&cars, &NodeBase::reportMsg2, [&progress](const VLT_VeltraneDLL_CallBackFun_Data&) {
        ++progress;
    });
    auto m = smallGasoline();
    VLT::CVariableSelection::VarSel_CARS direct;
    {
        // The same seed 5 is set again for the direct call, so both runs start from the same
        // random state.
        const VLT::detail::FixedSeeds seeds(5);
        ASSERT_EQ(run(cars, *m), 0);
    }
    {
        arma::Col<unsigned int> folds;
        // Builds the fold number of each of the 60 samples with the type, fold count and start
        // given to the command, because carspls takes the finished division as an argument.
        VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 5, 1, 60, folds);
        const VLT::detail::FixedSeeds seeds(5);
        // The command got empty weight vectors, while ones are passed here for the 60 variables
        // and the response. The equal results below show that empty weights act as ones.
        ASSERT_EQ(VLT::CVariableSelection::carspls(gasoline().X.cols(arma::regspace<arma::uvec>(0, 6, 354)),
                                                   gasoline().y.col(0), arma::rowvec(60, arma::fill::ones),
                                                   arma::rowvec{1.0}, direct, 30, 4, 5, VLT::CV_Systematic123123,
                                                   VLT::CV_Y_Original, 1, folds, false, 0.9,
                                                   VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                                   VLT_VeltraneDLL_Control_Data(), nullptr, nullptr),
                  0);
    }
    const auto& kept = cars.getCars();
    // The whole course of the run is compared and not just the final choice, so a difference in an
    // intermediate step shows even where the same variables are selected.
    EXPECT_TRUE(same(kept.W, direct.W));
    EXPECT_TRUE(same(kept.RMSECV, direct.RMSECV));
    EXPECT_TRUE(same(arma::mat(kept.ratio), arma::mat(direct.ratio)));
    // vsel is a row vector while the command's selection is a column, hence the transposition
    // before both are compared.
    EXPECT_TRUE(same(Index(kept.vsel.t()), Index(direct.vsel.t())));
    EXPECT_TRUE(same(cars.getSelectedIndex(), Index(direct.vsel.t())));
    EXPECT_EQ(m->getMatCol(), int(direct.vsel.n_elem));
    EXPECT_EQ(m->GetName(), "Data_VarSelCarsPLS");
    EXPECT_EQ(lastSelection(*m), "VarSelCarsPLS\n" + cars.GetDescription());
    EXPECT_GT(progress, 0);
    // False even after a successful run: the choice belongs to the algorithm, and there is no
    // selecting again by threshold as in random frog.
    EXPECT_FALSE(cars.reSelectVar());

    // Random sampling with a ratio outside (0, 1] is refused.
    for (const double ratio : {0.0, 1.5}) {
        // Sampling is switched on here, so the ratio counts. 0.0 is the excluded lower end and 1.5
        // lies above the upper end; setParm takes both, and the run returns -1.
        cars.setParm(1, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 4, 1, {}, 30, true, ratio, {}, {},
                     VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
        auto other = smallGasoline();
        EXPECT_EQ(run(cars, *other), -1);
        // The failure text of CARS has its own wording and does not follow the pattern of the
        // random-frog messages.
        EXPECT_EQ(messages.texts().last(), "Failed in CarsPLS to MatrixData");
        EXPECT_EQ(other->getMatCol(), 60);
    }

    // A stop during the run: failure text, -1, the matrix as it was.
    cars.setParm(1, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 4, 1, {}, 30, false, 0.9, {}, {},
                 VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    VLT_VeltraneDLL_Control_Data control;
    QObject context;
    // With a context object the lambda runs in the thread that owns the context: directly when the
    // signal is sent from there, otherwise queued. Being declared after control, context is
    // destroyed first, which ends the connection before control goes away.
    QObject::connect(&cars, &NodeBase::reportMsg2, &context,
                     [&control](const VLT_VeltraneDLL_CallBackFun_Data&) { control.stop = true; });
    auto stopped = smallGasoline();
    // Taken before the run so that expectUnchanged can compare the matrix with its earlier state.
    const pretreattest::Snapshot before(*stopped);
    // Apply2Matrix is called directly to hand over the control object that the lambda changes. The
    // first progress report handled in this thread asks for the stop.
    EXPECT_EQ(cars.Apply2Matrix(stopped.get(), {"Octane"}, false, control), -1);
    before.expectUnchanged(*stopped);
    EXPECT_EQ(messages.list.last().state, Msg::Error);
    // The variables chosen by the successful run above must not remain as if they were the result
    // of the stopped one.
    EXPECT_TRUE(cars.getSelectedIndex().is_empty());
}

// The same two check functions are applied to a clone and to a command read back from the file, so
// both ways of copying have to keep the same things.
TEST(VarSelCarsFrog, CopiesAndTheProjectFileKeepParametersAndRecords)
{
    NodeProject project("Project");
    auto* batch = new NodeBatchTreatment("Batch", &project);
    auto* cars = new NodeCommandVarSelCarsPLS(batch);
    // The values differ from the defaults checked above, such as fold 7, 7 PCs, 200 runs, ratio
    // 0.9 and no random sampling. A field that is not carried over would show its default and
    // fail.
    cars->setParm(3, VLT::CV_Random, VLT::CV_Y_Sorted, 4, 6, 2, idx({1, 2, 3, 1}), 50, true, 0.75,
                  arma::rowvec{1, 2}, arma::rowvec{3}, VLT::CDataPretreat::Center_Min, VLT::CDataPretreat::Scale_MAD);
    // The record is made up and comes from no run. It only has to be stored and returned, so its
    // sizes need not fit together.
    VLT::CVariableSelection::VarSel_CARS record;
    record.CentMethod = 2;
    record.ScaleMethod = 4;
    record.W = arma::mat(3, 4, arma::fill::randu);
    record.RMSECV = arma::mat(1, 4, arma::fill::randu);
    record.RMSECV_min = arma::mat(1, 1, arma::fill::value(0.25));
    record.Q2_max = arma::mat(1, 1, arma::fill::value(0.75));
    record.iterOPT = arma::Mat<unsigned int>(1, 1, arma::fill::value(3u));
    record.optLV = arma::Mat<unsigned int>(1, 1, arma::fill::value(2u));
    record.ratio = arma::mat(1, 4, arma::fill::randu);
    record.vsel = arma::Row<unsigned int>{0, 2};
    cars->setCars(record);
    // Set separately from record.vsel, because CARS cannot rebuild its selection with reSelectVar.
    // It has to be copied and saved itself.
    cars->setSelectedIndex(idx({0, 2}));

    auto* frog = new NodeCommandVarSelRandomfrogPLSDA(batch);
    frog->setParm(0, VLT::CV_LeaveOneOut, VLT::CV_Y_Original, 3, 5, 1, idx({1, 2}), 300, 6, 1, {}, {},
                  VLT::CDataPretreat::Center_None, VLT::CDataPretreat::Scale_Std);
    VLT::CVariableSelection::VarSel_random_frog rf;
    rf.CentMethod = -1;
    rf.ScaleMethod = 1;
    rf.Q = 6;
    rf.N = 300;
    rf.Vrank = arma::Col<unsigned int>{3, 1, 2};
    rf.probability = arma::vec{0.5, 0.25, 0.125};
    rf.nVar = arma::Col<unsigned int>{4};
    // A 4 x 3 sparse matrix with two entries at opposite corners. After reading, the row count,
    // the entry count and both positions are checked, so swapped rows and columns or a lost size
    // would show.
    rf.model = arma::SpMat<unsigned int>(4, 3);
    rf.model(0, 2) = 1;
    rf.model(3, 0) = 1;
    rf.RMSEP = arma::vec{1.5, 0.5, 0.25, 0.125};
    frog->setRandomFrog(rf);
    // 0.5 and 0.25 pass the threshold 0.2. Variable 2 has only 0.125 and comes in through the
    // include list, which gives 0, 1 and 2.
    frog->setParm0(0.2, 5, idx({2}), {});
    ASSERT_TRUE(frog->reSelectVar());
    EXPECT_TRUE(same(frog->getSelectedIndex(), idx({0, 1, 2})));

    // Compares against the values set above, not against the source command, so a fault shared by
    // the source and its copy would still be found.
    auto expectCars = [&](const NodeCommandVarSelCarsPLS& c) {
        EXPECT_EQ(c.getAlgorithm(), 3);
        EXPECT_EQ(c.getCVType(), VLT::CV_Random);
        EXPECT_EQ(c.getCVYOrder(), VLT::CV_Y_Sorted);
        EXPECT_EQ(c.getFold(), 4);
        EXPECT_EQ(c.getMaxPC(), 6);
        EXPECT_EQ(c.getStartIndex(), 2);
        EXPECT_TRUE(same(c.getCVIndex(), idx({1, 2, 3, 1})));
        EXPECT_EQ(c.getMaxRunTimes(), 50);
        EXPECT_TRUE(c.getRandSampling());
        EXPECT_DOUBLE_EQ(c.getRatio(), 0.75);
        EXPECT_TRUE(same(c.getXWeights(), arma::mat(arma::rowvec{1, 2})));
        EXPECT_EQ(c.getScaleMethod(), VLT::CDataPretreat::Scale_MAD);
        const auto& r = c.getCars();
        EXPECT_EQ(r.CentMethod, 2);
        EXPECT_EQ(r.ScaleMethod, 4);
        EXPECT_TRUE(same(r.W, record.W));
        EXPECT_TRUE(same(r.RMSECV_min, record.RMSECV_min));
        EXPECT_EQ(r.iterOPT(0, 0), 3u);
        EXPECT_EQ(r.optLV(0, 0), 2u);
        EXPECT_TRUE(same(Index(r.vsel.t()), idx({0, 2})));
        EXPECT_TRUE(same(c.getSelectedIndex(), idx({0, 2})));
    };
    auto expectFrog = [&](const NodeCommandVarSelRandomfrogPLSDA& f) {
        EXPECT_EQ(f.getRunTimes(), 300);
        EXPECT_EQ(f.getInitVarNum(), 6);
        EXPECT_EQ(f.getRegcoefSr(), 1);
        EXPECT_TRUE(same(f.getCVIndex(), idx({1, 2})));
        const auto& r = f.getRandomFrog();
        EXPECT_EQ(r.CentMethod, -1);
        EXPECT_EQ(r.Q, 6);
        EXPECT_EQ(r.N, 300);
        EXPECT_TRUE(same(r.Vrank, idx({3, 1, 2})));
        EXPECT_TRUE(same(arma::mat(r.probability), arma::mat(rf.probability)));
        EXPECT_TRUE(same(r.nVar, idx({4})));
        EXPECT_EQ(r.model.n_nonzero, 2u);
        EXPECT_EQ(r.model(0, 2), 1u);
        EXPECT_EQ(r.model(3, 0), 1u);
        EXPECT_EQ(r.model.n_rows, 4u);
        EXPECT_TRUE(same(arma::mat(r.RMSEP), arma::mat(rf.RMSEP)));
        EXPECT_TRUE(same(f.getSelectedIndex(), idx({0, 1, 2})));
    };
    // Clones are owned by the test through unique_ptr, while the originals were created under the
    // batch node and are not deleted here.
    std::unique_ptr<NodeBase> carsCopy(cars->Clone());
    std::unique_ptr<NodeBase> frogCopy(frog->Clone());
    expectCars(*qobject_cast<NodeCommandVarSelCarsPLS*>(carsCopy.get()));
    expectFrog(*qobject_cast<NodeCommandVarSelRandomfrogPLSDA*>(frogCopy.get()));

    const auto file = matrixtest::saveProject(project);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    // Nodes are looked up by GUID, so the file has to keep the GUIDs too. A missing node or one of
    // another class gives null, which the assertion below catches before the pointers are used.
    auto* loadedCars = qobject_cast<NodeCommandVarSelCarsPLS*>(back->FindNodeInThatNotdeAndChildTree(cars->GetGUID()));
    auto* loadedFrog =
        qobject_cast<NodeCommandVarSelRandomfrogPLSDA*>(back->FindNodeInThatNotdeAndChildTree(frog->GetGUID()));
    ASSERT_TRUE(loadedCars && loadedFrog);
    expectCars(*loadedCars);
    expectFrog(*loadedFrog);
    EXPECT_EQ(loadedCars->GetDescription(), cars->GetDescription());
    // The clone of a reloaded command selects alike.
    std::unique_ptr<NodeBase> again(loadedFrog->Clone());
    auto* clone = qobject_cast<NodeCommandVarSelRandomfrogPLSDA*>(again.get());
    // Clearing the old selection first means that the expected 0, 1, 2 can only come from the kept
    // probabilities, threshold and include list.
    clone->setSelectedIndex({});
    ASSERT_TRUE(clone->reSelectVar());
    EXPECT_TRUE(same(clone->getSelectedIndex(), idx({0, 1, 2})));
}
