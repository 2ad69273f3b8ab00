// The Fisher-ratio and W commands, stepwise MLR, MIA and the PLS2 UVE
// commands: rules, runs, copies and the project file.

#include "VarSelFixture.h"

#include "core/NodeFactrory.h"
#include "core/SeedSource.h"
#include "core/VeltraneDLL.h"
#include "project/NodeProject.h"
#include "varsel/ClassSeparation.h"
#include "varsel/MIA.h"
#include "varsel/NodeCommandVarSelClassSeparation.h"
#include "varsel/NodeCommandVarSelMIA.h"
#include "varsel/NodeCommandVarSelStepMLR.h"
#include "varsel/NodeCommandVarSelUVE.h"
#include "varsel/StepwiseMLR.h"

#include <QDomDocument>

using namespace varseltest;

namespace {

// Scores kept as a run would leave them.
template<class C>
struct Scored : C
{
    // Writes straight to m_scores, which lets the selection rules be tested without a run. The
    // this-> is required because the base class depends on the template parameter.
    void keep(const arma::rowvec& scores) { this->m_scores = scores; }
};

// Sets the seed on each call, so a matrix depends only on its size and seed and not on what was
// drawn before it.
arma::mat randomData(arma::uword rows, arma::uword cols, int seed)
{
    arma::arma_rng::set_seed(arma::uword(seed));
    return arma::mat(rows, cols, arma::fill::randn);
}

} // namespace

// The two families read their scores in opposite directions: a large Fisher ratio is good, a small
// W is good. Hand-made scores show both the threshold and the order in which the maximum cuts.
TEST(VarSelClassesAndSteps, FisherRanksUpAndWRanksDown)
{
    Scored<NodeCommandVarSelFisherCoeff> fisher;
    EXPECT_FALSE(fisher.reSelectVar());
    // Under the default threshold 5 and 3 pass, while 0.9 and 0.2 do not. With a maximum of 1
    // below, only the largest score, 5 at index 1, remains.
    fisher.keep(arma::rowvec{0.2, 5, 3, 0.9});
    ASSERT_TRUE(fisher.reSelectVar());
    EXPECT_TRUE(same(fisher.getSelectedIndex(), idx({1, 2})));
    fisher.setParm0(1.0, 1, {}, {});
    ASSERT_TRUE(fisher.reSelectVar());
    EXPECT_TRUE(same(fisher.getSelectedIndex(), idx({1})));

    for (const bool weighted : {false, true}) {
        Scored<NodeCommandVarSelUnweightedW> unweighted;
        Scored<NodeCommandVarSelWeightedW> w;
        // The cast gives both branches of the conditional the base type, so command refers to one
        // of the two objects and no copy is made.
        NodeCommandVarSel& command = weighted ? static_cast<NodeCommandVarSel&>(w) : unweighted;
        unweighted.keep(arma::rowvec{0.2, 5, 0.9, 0.1});
        w.keep(arma::rowvec{0.2, 5, 0.9, 0.1});
        // 0.2, 0.9 and 0.1 lie below 1.0, and only two may stay. The smallest two are 0.1 and 0.2,
        // which gives indices 3 and 0, listed ascending.
        command.setParm0(1.0, 2, {}, {});
        ASSERT_TRUE(command.reSelectVar());
        EXPECT_TRUE(same(command.getSelectedIndex(), idx({0, 3})));
        // A forced variable takes one of the places. Variable 1 is kept despite its score of 5,
        // which leaves one place, and that goes to the smallest score, 0.1 at index 3.
        command.setParm0(1.0, 2, idx({1}), {});
        ASSERT_TRUE(command.reSelectVar());
        EXPECT_TRUE(same(command.getSelectedIndex(), idx({1, 3})));
    }
    EXPECT_EQ(NodeCommandVarSelUnweightedW().GetName(), "Unweighted");
    EXPECT_EQ(NodeCommandVarSelWeightedW().GetName(), "Weighted");
    EXPECT_EQ(NodeCommandVarSelFisherCoeff().GetName(), "Fisher Ratio");
    EXPECT_TRUE(NodeCommandVarSelFisherCoeff().GetDescription().isEmpty());
}

TEST(VarSelClassesAndSteps, ClassScoresComeFromTruncatedResponses)
{
    const arma::mat x = randomData(4, 5, 1);
    // Truncated, the first response gives the classes 1, 2, 2, 2. The value 2.7 matters: rounding
    // would make it 3 and create a third class. The second response is constant and gives one
    // class.
    const arma::mat y = arma::join_rows(arma::vec{1.0, 2.0, 2.7, 2.2}, arma::vec{9, 9, 9, 9});
    NodeCommandVarSelFisherCoeff fisher;
    // The checks after this run concern the scores and the name and not which columns were kept.
    fisher.setParm0(-1.0, 10, {}, {});
    auto m = dataMatrix("Spectra", x, y, {"Class", "Batch"});
    ASSERT_EQ(run(fisher, *m, {"Class"}), 0);
    arma::rowvec direct;
    ASSERT_EQ(VLT::CVariableSelection::FisherCoefficient(x, arma::Col<int>{1, 2, 2, 2}, direct), 0);
    // The tolerance is 0.0: the command must hand on the scores of the algorithm without any
    // change.
    EXPECT_TRUE(arma::approx_equal(fisher.getF(), direct, "absdiff", 0.0));
    EXPECT_EQ(m->GetName(), "Spectra_VarSelFisherCoeff");

    // One class: every score 1, nothing strictly better than the threshold 1.
    for (int kind = 0; kind < 3; ++kind) {
        std::unique_ptr<NodeCommandVarSelClassSeparation> command;
        if (kind == 0)
            command = std::make_unique<NodeCommandVarSelFisherCoeff>();
        else if (kind == 1)
            command = std::make_unique<NodeCommandVarSelUnweightedW>();
        else
            command = std::make_unique<NodeCommandVarSelWeightedW>();
        // A fresh matrix for each command, since a successful run removes columns from the one it
        // is given.
        auto single = dataMatrix("Spectra", x, y, {"Class", "Batch"});
        // Fisher needs a score above 1 and the W commands one below 1, so a score of exactly 1
        // passes neither. The run still succeeds and leaves a matrix without columns.
        ASSERT_EQ(run(*command, *single, {"Batch"}), 0);
        EXPECT_EQ(single->getMatCol(), 0);
        EXPECT_TRUE(command->getSelectedIndex().is_empty());
        if (kind == 1) {
            EXPECT_EQ(single->GetName(), "Spectra_VarSelUnWeightedW");
        }
    }

    // A response that is no number, and no response at all, fail the run.
    NodeCommandVarSelWeightedW w;
    Messages messages(w);
    arma::mat bad = y;
    // One NaN among four samples is enough to fail the run, because it cannot be turned into a
    // class number.
    bad(2, 0) = arma::datum::nan;
    auto m2 = dataMatrix("Spectra", x, bad, {"Class", "Batch"});
    EXPECT_EQ(run(w, *m2, {"Class"}), -1);
    EXPECT_EQ(messages.texts().last(), "Failed in Variable Selection using Weighted W to MatrixSpectra");
    EXPECT_EQ(m2->getMatCol(), 5);
    // The matrix can be used again because the failed run before left it as it was. This time no
    // response has the requested name.
    EXPECT_EQ(run(w, *m2, {"Nothing"}), -1);
    // No scores are kept after failed runs, so there is nothing that a later reSelectVar could
    // take for a result.
    EXPECT_TRUE(w.getW().is_empty());
}

// The algorithm is first called directly to show the order in which variables enter. The command
// then has to return the same variables sorted by index.
TEST(VarSelClassesAndSteps, StepwiseMlrKeepsTheFinalModelAscending)
{
    arma::mat x = randomData(40, 9, 4);
    // The response is built from columns 7 and 2 with factors 3 and 1 and little noise, so both
    // should enter, the stronger one first. The noise uses another seed than x, as the same one
    // would repeat the draws of x.
    const arma::vec y = 3.0 * x.col(7) + 1.0 * x.col(2) + 0.01 * randomData(40, 1, 5);
    // The stepping enters 7 before 2.
    arma::Row<unsigned int> entered;
    ASSERT_EQ(VLT::CVariableSelection::stepMLR(x, y, 0.05, entered, arma::rowvec(9, arma::fill::ones),
                                               arma::rowvec{1.0}, VLT::CDataPretreat::Center_Mean,
                                               VLT::CDataPretreat::Scale_None, VLT_VeltraneDLL_Control_Data(), nullptr,
                                               nullptr),
              0);
    // Checked first, because the ascending result below proves a sorting step only if the
    // algorithm itself returned 7 before 2.
    ASSERT_TRUE(same(Index(entered.t()), idx({7, 2})));

    NodeCommandVarSelStepMLR step;
    EXPECT_EQ(step.GetName(), "Stepwise MLR");
    EXPECT_DOUBLE_EQ(step.getThredShold(), 1.0);
    // The threshold serves as the alpha of the stepping, here 0.05 as in the direct call. Both
    // variables are kept although the maximum is 1 and 7 is on the exclude list.
    step.setParm0(0.05, 1, idx({0}), idx({7}));  // maximum and forced lists play no part
    Messages messages(step);
    auto m = dataMatrix("Data", x, y, {"y"});
    ASSERT_EQ(run(step, *m, {"y"}), 0);
    EXPECT_TRUE(same(step.getSelectedIndex(), idx({2, 7})));
    EXPECT_EQ(m->GetName(), "Data_VarSelStepMLR");
    // There are no scores to compare with a threshold, so another alpha needs a new run.
    EXPECT_FALSE(step.reSelectVar());

    struct Failure
    {
        const char* what;
        double alpha;
        arma::uword columns;
        bool stop;
    };
    // Each row changes one thing against the working case of alpha 0.05, nine columns and no stop,
    // so a failure can be traced to that one cause.
    for (const Failure& f : {Failure{"alpha above 1", 1.5, 9, false}, Failure{"alpha below 0", -0.1, 9, false},
                             Failure{"one column", 0.05, 1, false}, Failure{"stopped", 0.05, 9, true}}) {
        SCOPED_TRACE(f.what);
        step.setParm0(f.alpha, 10, {}, {});
        // The last column is included in cols, hence the minus 1: f.columns = 1 gives cols(0, 0),
        // a single column.
        auto other = dataMatrix("Data", x.cols(0, f.columns - 1), y, {"y"});
        VLT_VeltraneDLL_Control_Data control;
        // The stop is already set when the run starts, so no timing is involved.
        control.stop = f.stop;
        EXPECT_EQ(step.Apply2Matrix(other.get(), {"y"}, false, control), -1);
        // All four causes end in the same text, and the matrix keeps the columns it was given.
        EXPECT_EQ(messages.texts().last(), "Failed in Variable Selection using Stepwise MLR to MatrixData");
        EXPECT_EQ(other->getMatCol(), int(f.columns));
    }
}

TEST(VarSelClassesAndSteps, MiaKeepsItsRecordAndSelectsSmallPValues)
{
    NodeCommandVarSelMIA4SVC svc;
    EXPECT_EQ(svc.GetName(), "MIA(SVC)");
    EXPECT_DOUBLE_EQ(svc.getThredShold(), 0.2);
    EXPECT_EQ(svc.GetDescription(), "1  Centering Method = Mean\n2  Scaling Method = None\n");
    // In LIBSVM svm_type 0 is C-SVC and 3 is epsilon-SVR, so each class starts with a machine that
    // suits its kind of response.
    EXPECT_EQ(svc.getSVMparameter().svm_type, 0);
    EXPECT_EQ(NodeCommandVarSelMIA4SVR().getSVMparameter().svm_type, 3);
    EXPECT_EQ(NodeCommandVarSelMIA4SVR().getMarginOrACC(), 1);
    EXPECT_FALSE(svc.reSelectVar());

    // Twelve candidates, ten kept; forced lists.
    auto record = svc.getMIA();
    // 0.01 .. 0.12, then one variable in no or every sub-model and one above the threshold.
    record.pvalue = arma::linspace<arma::vec>(0.01, 0.12, 12);
    // resize keeps the twelve values already there, whereas set_size would not promise that. The
    // two added entries are set right after.
    record.pvalue.resize(14);
    record.pvalue[12] = 2.0;
    record.pvalue[13] = 0.5;
    svc.setMIA(record);
    // Twelve p-values from 0.01 to 0.12 are below 0.2. The maximum of 10 drops the largest two, at
    // indices 10 and 11, and leaves 0 to 9.
    svc.setParm0(0.2, 10, {}, {});
    ASSERT_TRUE(svc.reSelectVar());
    EXPECT_TRUE(same(svc.getSelectedIndex(), arma::regspace<Index>(0, 9)));
    // Variable 12 is on both lists and stays in spite of its 2.0, so inclusion wins again. It uses
    // one of the ten places; 0 is excluded, and the nine smallest of the rest are 1 to 9.
    svc.setParm0(0.2, 10, idx({12}), idx({0, 12}));
    ASSERT_TRUE(svc.reSelectVar());
    EXPECT_TRUE(same(svc.getSelectedIndex(), arma::join_cols(arma::regspace<Index>(1, 9), idx({12}))));

    // A run with a fixed seed keeps what a direct call gives. The analysis
    // draws each sub-model from the engine of the thread that runs it, so a
    // seed repeats a run only on one thread.
    struct OneThread
    {
        // The initializer reads the old count before the constructor body sets it to 1. The
        // destructor puts it back even when an ASSERT leaves the test early, so later tests are
        // not held to one thread.
        unsigned short saved = gOpenMP_core_num.load();
        OneThread() { gOpenMP_core_num = 1; }
        ~OneThread() { gOpenMP_core_num = saved; }
    } oneThread;
    const arma::mat x = randomData(24, 8, 6);
    // The label is 2 where the sum of columns 1 and 4 is positive and 1 otherwise, so the classes
    // depend on known variables.
    const arma::vec classes = 1.0 + arma::conv_to<arma::vec>::from(x.col(1) + x.col(4) > 0.0);
    svm_parameter p = svc.getSVMparameter();
    // Each of the 30 sub-models uses 3 of the 8 variables. The direct call below has to take the
    // same settings in its own argument order.
    svc.setParm(p, 3, 30, 0, false, VLT::CV_Systematic123123, VLT::CV_Y_Original, 3, 1, {}, {},
                VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_Std);
    // 1.5 lies above any real p-value but below the 2.0 that marks a variable without one. The
    // analysis accepts it, and the direct call gets the same value.
    svc.setParm0(1.5, 10, {}, {});
    auto m = dataMatrix("Data", x, classes, {"Class"});
    {
        const VLT::detail::FixedSeeds seeds(9);
        ASSERT_EQ(run(svc, *m, {"Class"}), 0);
    }
    VLT::CVariableSelection::VarSel_MIA_4_SVC direct;
    {
        arma::Col<unsigned int> folds;
        VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 3, 1, 24, folds);
        // Seed 9 is set anew, so the direct call begins with the same random state as the command
        // did.
        const VLT::detail::FixedSeeds seeds(9);
        ASSERT_EQ(VLT::CVariableSelection::mia4svc(x, classes, arma::rowvec(8, arma::fill::ones), p, 3, 30,
                                                   arma::Col<unsigned int>(), false, false, 1.5, direct, 3,
                                                   VLT::CV_Systematic123123, VLT::CV_Y_Original, 1, folds,
                                                   VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_Std,
                                                   VLT_VeltraneDLL_Control_Data(), nullptr, nullptr),
                  0);
    }
    EXPECT_TRUE(same(arma::mat(svc.getMIA().pvalue), arma::mat(direct.pvalue)));
    // The row counts are compared first because Armadillo raises an error when == meets matrices
    // of different sizes. The && then skips the element comparison.
    EXPECT_TRUE(svc.getMIA().modelVar.n_rows == direct.modelVar.n_rows && arma::all(arma::vectorise(
                                                                             svc.getMIA().modelVar == direct.modelVar)));
    EXPECT_TRUE(same(arma::mat(svc.getMIA().margin), arma::mat(direct.margin)));
    EXPECT_EQ(m->GetName(), "Data_VarSelMIA4SVC");

    // Thresholds the analysis refuses.
    for (const double threshold : {0.0, 2.0}) {
        // setParm0 stores both values, and the run refuses them. 1.5 was accepted above, so the
        // upper limit lies between 1.5 and 2.0 or at 2.0 itself.
        svc.setParm0(threshold, 10, {}, {});
        auto other = dataMatrix("Data", x, classes, {"Class"});
        EXPECT_EQ(run(svc, *other, {"Class"}), -1);
        EXPECT_EQ(other->getMatCol(), 8);
    }
}

// LIBSVM keeps class weights as two bare pointers and a count, so copying and reading have to keep
// the three in step. One command has two weights, the other none.
TEST(VarSelClassesAndSteps, MiaClassWeightsSurviveAndAreCappedWhenReading)
{
    NodeProject project("Project");
    auto* batch = new NodeBatchTreatment("Batch", &project);
    auto* two = new NodeCommandVarSelMIA4SVC(batch);
    auto* none = new NodeCommandVarSelMIA4SVR(batch);
    svm_parameter p = two->getSVMparameter();
    int labels[] = {1, -1};
    double weights[] = {2.5, 0.5};
    // The pointers refer to local arrays that live until the end of the test and are used again
    // for the hand-written element below.
    p.nr_weight = 2;
    p.weight_label = labels;
    p.weight = weights;
    // Settings unlike those of the SVR command below, with true for the flag and median and IQR
    // for the pretreatment, so that a value that is lost or read from the wrong node can be
    // noticed.
    two->setParm(p, 7, 90, 1, true, VLT::CV_Random, VLT::CV_Y_Sorted, 4, 2, idx({1, 2, 3}), arma::rowvec{1, 2},
                 VLT::CDataPretreat::Center_Median, VLT::CDataPretreat::Scale_IQR);
    auto record = two->getMIA();
    record.pvalue = arma::vec{0.1, 0.5};
    record.modelVar = arma::Mat<unsigned char>{{1, 0}, {0, 1}};
    record.OBJ = true;
    record.C = 12.5;
    two->setMIA(record);
    auto svr = none->getMIA();
    svr.RMSE = arma::vec{0.25, 0.5};
    none->setMIA(svr);
    none->setParm(none->getSVMparameter(), 5, 10, 0, false, VLT::CV_Random, VLT::CV_Y_Original, 4, 1, {},
                  arma::rowvec{1, 1}, arma::rowvec{2}, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);

    const auto file = matrixtest::saveProject(project);
    QDomDocument doc;
    matrixtest::projectXml(file, doc);
    // An indent of -1 makes Qt write the document without added line breaks or spaces, which suits
    // a plain text search.
    const QString xml = doc.toString(-1);
    // Two MIA commands are saved but only one has weights, so the element appears once: no weights
    // means no weight element.
    EXPECT_EQ(xml.count("<weight_label>"), 1);
    EXPECT_TRUE(xml.contains("VarSel_MIA_4_SVC_RMSE"));
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    auto* loaded = qobject_cast<NodeCommandVarSelMIA4SVC*>(back->FindNodeInThatNotdeAndChildTree(two->GetGUID()));
    ASSERT_TRUE(loaded);
    const svm_parameter& q = loaded->getSVMparameter();
    // Has to be an ASSERT: with a smaller count, reading entry 1 of the arrays below could go past
    // their end.
    ASSERT_EQ(q.nr_weight, 2);
    EXPECT_EQ(q.weight_label[1], -1);
    EXPECT_EQ(q.weight[0], 2.5);
    EXPECT_EQ(loaded->getVarNumEachTime(), 7);
    EXPECT_EQ(loaded->getRunTimes(), 90);
    EXPECT_EQ(loaded->getMarginOrACC(), 1);
    EXPECT_TRUE(loaded->getMTC());
    EXPECT_TRUE(same(loaded->getCVIndex(), idx({1, 2, 3})));
    EXPECT_TRUE(loaded->getMIA().OBJ);
    EXPECT_EQ(loaded->getMIA().C, 12.5);
    EXPECT_TRUE(same(arma::mat(loaded->getMIA().pvalue), arma::mat(arma::vec{0.1, 0.5})));
    EXPECT_EQ(loaded->getMIA().modelVar(1, 1), 1);
    EXPECT_EQ(loaded->GetDescription(), two->GetDescription());
    std::unique_ptr<NodeBase> copy(loaded->Clone());
    // Entry 1 is read from a clone of the reloaded command, so the weights have to survive the
    // file and then a copy.
    EXPECT_EQ(qobject_cast<NodeCommandVarSelMIA4SVC*>(copy.get())->getSVMparameter().weight[1], 0.5);
    auto* loadedSvr = qobject_cast<NodeCommandVarSelMIA4SVR*>(back->FindNodeInThatNotdeAndChildTree(none->GetGUID()));
    ASSERT_TRUE(loadedSvr);
    EXPECT_EQ(loadedSvr->getSVMparameter().nr_weight, 0);
    EXPECT_TRUE(same(loadedSvr->getYWeights(), arma::mat(arma::rowvec{2})));
    EXPECT_TRUE(same(arma::mat(loadedSvr->getMIA().RMSE), arma::mat(arma::vec{0.25, 0.5})));

    // A count above the arrays the file holds reads as the smaller count.
    QDomDocument hand;
    // Writes the element by hand, because a saved command would not hold a count that disagrees
    // with its arrays.
    QDomElement node = hand.createElement("Node");
    QDomElement own = hand.createElement("VarSelMIA4SVC");
    // The count claims 5. The label text holds more than two labels and the weight text exactly
    // two, so the reader has to settle on 2, the number for which both a label and a weight exist.
    own.setAttribute("svm_parameter_nr_weight", 5);
    // The arrays are stored as base64 text in child elements, and this adds one such child to the
    // command's element.
    auto text = [&](const char* key, const QByteArray& bytes) {
        QDomElement e = hand.createElement(key);
        e.appendChild(hand.createTextNode(QString::fromLatin1(bytes.toBase64())));
        own.appendChild(e);
    };
    SvmParameterRecord pair;
    pair.setWeights(2, labels, weights);
    // The length 5 is needed because the bytes contain zeros, at which a QByteArray made from the
    // pointer alone would end.
    text("weight_label", pair.labelBytes() + QByteArray("\x07\x00\x00\x00\x01", 5));
    text("weight", pair.weightBytes());
    node.appendChild(own);
    NodeCommandVarSelMIA4SVC read;
    // The reader gets the enclosing Node element and finds the command's own element inside it.
    read.ReadFromXML_Content(node);
    ASSERT_EQ(read.getSVMparameter().nr_weight, 2);
    EXPECT_EQ(read.getSVMparameter().weight[1], 0.5);
}

// Both PLS2 classes share their defaults and their summary and differ in name. The selection rule
// is then tested on a hand-made record.
TEST(VarSelClassesAndSteps, Pls2UveDefaultsSummariesAndTheMultiResponseRule)
{
    for (const auto& row : {std::make_pair(0x51d00, "UVE(PLS2)"), std::make_pair(0x51e00, "UVE(PLS2-DA)")}) {
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NodeType(row.first)));
        auto* uve = qobject_cast<NodeCommandVarSelUVE*>(node.get());
        ASSERT_TRUE(uve);
        EXPECT_EQ(uve->GetName(), row.second);
        EXPECT_EQ(uve->GetTag(), "UVE");
        EXPECT_EQ(uve->GetDescription(),
                  "1  Algorithm = NIPALS\n2  Validation Method: Cross-validation\n      Systematic (123123 Mode)\n"
                  "      K-fold = 7\n3  Cross-validation Y Order = Original\n"
                  "4  Starting Sample for Cross-validation Division = 1\n5  Maximum Number of PCs = 7\n"
                  "6  Centering Method = Mean\n7  Scaling Method = None\n");
        // Only two values are repaired: the PC count 0 becomes 2 and the noise count 0 becomes 1.
        // Unlike CARS, the start is stored as given, here -5, and so is the fold.
        uve->setParm(1, VLT::CV_LeaveOneOut, VLT::CV_Y_Original, -2, 0, -5, {}, 0, {}, {},
                     VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
        EXPECT_EQ(uve->getMaxPC(), 2);
        EXPECT_EQ(uve->getNoisVarNum(), 1);
        EXPECT_EQ(uve->getFold(), -2);
        EXPECT_EQ(uve->getStartIndex(), -5);
        // With these settings the validation block, number 2, is left out, and the lines after it
        // keep their numbers.
        EXPECT_TRUE(uve->GetDescription().startsWith("1  Algorithm = NIPALS\n3  Cross-validation"));
        EXPECT_FALSE(uve->reSelectVar());
    }

    // The last slice of the strongest responses' t-values; noise never counts.
    NodeCommandVarSelPLS2UVE uve;
    auto record = uve.getUVE();
    // One row, six variables and two slices. The first slice stays zero, so a rule that looked at
    // it would find nothing above the threshold.
    record.t_values_all_max = arma::cube(1, 6, 2, arma::fill::zeros);
    record.t_values_all_max.slice(1) = arma::mat{{1.0, -1.5, 0.5, 3.0, 9.0, 9.0}};
    // The last two columns count as noise, which leaves four real variables. Their 9.0 is the
    // largest value of all and must still not be selected.
    record.pZ = 2;
    uve.setUVE(record);
    ASSERT_TRUE(uve.reSelectVar());
    // The sign is ignored: -1.5 passes as 1.5 and 3.0 passes. 1.0 only equals the threshold and
    // 0.5 is below it, which leaves 1 and 3.
    EXPECT_TRUE(same(uve.getSelectedIndex(), idx({1, 3})));  // |1.0| equals the threshold
    // 1 passes, 3 is excluded and 2 is forced in. Index 5 is on the include list too, but it is a
    // noise column and is ignored.
    uve.setParm0(1.0, 10, idx({2, 5}), idx({3}));
    ASSERT_TRUE(uve.reSelectVar());
    EXPECT_TRUE(same(uve.getSelectedIndex(), idx({1, 2})));
}

TEST(VarSelClassesAndSteps, Pls2UveRunsOnEveryNamedResponse)
{
    const Gasoline& g = gasoline();
    // Every tenth column from 0 to 400 makes 41 variables, with indices 0 to 40.
    const arma::mat x = g.X.cols(arma::regspace<arma::uvec>(0, 10, 400));
    // The second response is just the sample number. It gives the model two responses to work
    // with.
    auto m = dataMatrix("Spectra", x, arma::join_rows(g.y.col(0), arma::regspace<arma::vec>(1, 60)),
                        {"Octane", "Index"});
    NodeCommandVarSelPLS2UVE uve;
    uve.setParm(1, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 4, 1, {}, 20, {}, {},
                VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    // Threshold 0.0 lets through every variable whose t-value is not zero, so the maximum of 8
    // decides how many stay.
    uve.setParm0(0.0, 8, {}, {});
    {
        const VLT::detail::FixedSeeds seeds(2);
        ASSERT_EQ(run(uve, *m, {"Octane", "Index"}), 0);
    }
    EXPECT_EQ(uve.getUVE().t_values.n_rows, 2u);
    // setParm was given no response weights. The run fills them in, one for each named response.
    EXPECT_EQ(uve.getYWeights().n_elem, 2u);
    EXPECT_EQ(uve.getSelectedIndex().n_elem, 8u);
    // The 20 noise variables come after the 41 real ones, so an index of 41 or more would be a
    // noise column.
    EXPECT_LT(uve.getSelectedIndex().max(), 41u);
    EXPECT_EQ(m->GetName(), "Spectra_VarSelPLS2UVE");
    auto other = dataMatrix("Spectra", x, g.y, {"Octane"});
    // Octane exists but Research does not. One missing response fails the whole run, and the
    // others are not used alone.
    EXPECT_EQ(run(uve, *other, {"Octane", "Research"}), -1);
}

namespace {

template<class C>
C* reloaded(NodeBase& tree, const C& saved)
{
    // The class to look for is taken from the saved pointer. The result is null if the GUID is not
    // found or belongs to a node of another class.
    return qobject_cast<C*>(tree.FindNodeInThatNotdeAndChildTree(saved.GetGUID()));
}

} // namespace

TEST(VarSelClassesAndSteps, CopiesAndTheProjectFileKeepEveryClass)
{
    NodeProject project("Project");
    auto* batch = new NodeBatchTreatment("Batch", &project);
    auto* fisher = new Scored<NodeCommandVarSelFisherCoeff>();
    // Scores cannot be set from outside the class, so the nodes are made as Scored and joined to
    // the batch afterwards with PushBackChildNode.
    fisher->keep(arma::rowvec{0.5, 1.5, 2.5});
    batch->PushBackChildNode(fisher);
    auto* weighted = new Scored<NodeCommandVarSelWeightedW>();
    weighted->keep(arma::rowvec{0.25, 4.0});
    batch->PushBackChildNode(weighted);
    auto* step = new NodeCommandVarSelStepMLR(batch);
    step->setParm0(0.05, 3, idx({1}), idx({2}));
    // Stored directly, since this command cannot select again from kept scores and its selection
    // must come from the file.
    step->setSelectedIndex(idx({2, 7}));
    auto* pls2 = new NodeCommandVarSelPLS2UVE(batch);
    auto r = pls2->getUVE();
    RecordWalk fill(RecordWalk::Fill, 7);
    // The record is filled through the same function that later collects it. A field that
    // recordFields does not visit is neither filled nor compared by walk.
    detail::recordFields(r, fill, true);
    pls2->setUVE(r);
    auto* pls2da = new NodeCommandVarSelPLS2DAUVE(batch);
    auto rd = pls2da->getUVE();
    RecordWalk fillDa(RecordWalk::Fill, 70);
    detail::recordFields(rd, fillDa, true);
    pls2da->setUVE(rd);

    // The record is taken by value, because recordFields works on one it may change. The result is
    // a plain list that can be compared in one step.
    auto walk = [](auto record) {
        RecordWalk collect(RecordWalk::Collect);
        detail::recordFields(record, collect, true);
        return collect.values;
    };
    std::unique_ptr<NodeBase> copy(pls2->Clone());
    EXPECT_EQ(walk(qobject_cast<NodeCommandVarSelPLS2UVE*>(copy.get())->getUVE()), walk(pls2->getUVE()));
    std::unique_ptr<NodeBase> fisherCopy(fisher->Clone());
    EXPECT_TRUE(same(arma::mat(qobject_cast<NodeCommandVarSelFisherCoeff*>(fisherCopy.get())->getF()),
                     arma::mat(fisher->getF())));

    const auto file = matrixtest::saveProject(project);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    // reloaded() is not used here: it would look for the Scored type, while reading the file
    // creates the plain class.
    auto* f = qobject_cast<NodeCommandVarSelFisherCoeff*>(back->FindNodeInThatNotdeAndChildTree(fisher->GetGUID()));
    ASSERT_TRUE(f);
    EXPECT_TRUE(same(arma::mat(f->getF()), arma::mat(arma::rowvec{0.5, 1.5, 2.5})));
    auto* w = qobject_cast<NodeCommandVarSelWeightedW*>(back->FindNodeInThatNotdeAndChildTree(weighted->GetGUID()));
    ASSERT_TRUE(w);
    EXPECT_TRUE(same(arma::mat(w->getW()), arma::mat(arma::rowvec{0.25, 4.0})));
    // The reloaded scores are used for a fresh selection: 0.25 is below 1.0 and passes, 4.0 does
    // not.
    w->setParm0(1.0, 10, {}, {});
    ASSERT_TRUE(w->reSelectVar());
    EXPECT_TRUE(same(w->getSelectedIndex(), idx({0})));
    auto* s = reloaded(*back, *step);
    ASSERT_TRUE(s);
    // For this command the threshold is the alpha of the stepping, so losing it would change the
    // result of the next run.
    EXPECT_DOUBLE_EQ(s->getThredShold(), 0.05);
    EXPECT_EQ(s->getMaxSelVarNum(), 3);
    EXPECT_TRUE(same(s->getSelectedIndex(), idx({2, 7})));
    auto* u = reloaded(*back, *pls2);
    ASSERT_TRUE(u);
    EXPECT_EQ(walk(u->getUVE()), walk(pls2->getUVE()));
    auto* ud = reloaded(*back, *pls2da);
    ASSERT_TRUE(ud);
    EXPECT_EQ(walk(ud->getUVE()), walk(pls2da->getUVE()));
    // The weight is compared on its own in addition to the walk, and its element name is looked
    // for in the file below.
    EXPECT_EQ(ud->getUVE().weight, pls2da->getUVE().weight);

    QDomDocument doc;
    matrixtest::projectXml(file, doc);
    const QString xml = doc.toString(-1);
    // Although these two nodes were made as Scored, they are written under the element names of
    // the plain classes, which is what lets them be read again.
    EXPECT_TRUE(xml.contains("<VarSelWeightedW"));
    EXPECT_TRUE(xml.contains("<VarSelFisherCoeff"));
    EXPECT_TRUE(xml.contains("PLS2_LDA_UVE_weight"));
    EXPECT_TRUE(xml.contains("<PLS2_UVE_t_values_all_max"));
}
