/*
 * Runs the PLS model node on the gasoline calibration, alone and inside a batch, and compares its
 * record with a direct library call and with reference tables read from text files. The fixture's
 * helpers give a node its command child and start it; the tests then read the return code, which
 * is 0 for a built model, -1 for rejected or unfittable input and -3 for a stopped run. After a
 * failed run they look at the record and the child nodes to see that the node still holds what it
 * held before. The batch test runs on a worker thread, so it also covers message delivery and the
 * handover of the finished tree to the calling thread.
 */
#include "PLSModelFixture.h"
#include "PLSRecordCompare.h"

#include "commands/NodeCommandModelPLSDA.h"
#include "core/CVIndex.h"
#include "core/VeltraneDLL.h"
#include "models/NodeModelPLSDA.h"
#include "pls/PLS1CrossValidation.h"

#include <QCoreApplication>
#include <QThread>

#include <functional>
#include <mutex>

using namespace plsmodeltest;

namespace {

// Restores the residual switch of the algorithms library.
struct ResidualSwitch
{
    explicit ResidualSwitch(bool on) : old(gCalculate_x_residual.load()) { gCalculate_x_residual = on; }
    ~ResidualSwitch() { gCalculate_x_residual = old; }
    bool old;
};

// Calls the library without a node and so supplies the expected record. The fixture's fold index
// is passed in, because cross-validation figures agree only if both fits split the samples alike.
// All weights are ones, which is also what the node uses when its command carries none.
VLT::PLS1::PLS1_Model directFit(int maxPC = 10)
{
    const Gasoline& g = gasoline();
    VLT::PLS1::PLS1_Model m;
    VLT_VeltraneDLL_Control_Data control;
    // EXPECT is needed here, since the ASSERT macros return without a value and do not compile in
    // a function that returns a model. After a failed fit the record is still returned, and the
    // comparison in the caller fails as well.
    EXPECT_EQ(VLT::PLS1::pls(g.X, g.y, arma::ones<arma::rowvec>(g.X.n_cols), arma::ones<arma::rowvec>(1), m, maxPC,
                             VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, g.folds,
                             VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS,
                             control, nullptr, nullptr),
              0);
    return m;
}

} // namespace

TEST(PLSModelNode, BatchOnAWorkerThreadBuildsTheModelOfTheDirectFit)
{
    NodeBatchTreatment batch(QStringLiteral("Batch"));
    batch.PushBackChildNode(plsCommand().release());
    QObject context;
    // Both lambdas run in whichever thread emits, because the connections are direct. The worker
    // and this thread can therefore both reach the list and the counter, and the lock guards them.
    std::mutex lock;
    QList<Msg> messages;
    int progress = 0;
    QObject::connect(&batch, &NodeBase::reportMsg, &context,
                     [&](QSharedPointer<Msg> m) {
                         std::lock_guard<std::mutex> guard(lock);
                         messages << *m;
                     },
                     Qt::DirectConnection);
    QObject::connect(&batch, &NodeBase::reportMsg2, &context,
                     [&](const VLT_VeltraneDLL_CallBackFun_Data&) {
                         std::lock_guard<std::mutex> guard(lock);
                         ++progress;
                     },
                     Qt::DirectConnection);

    NodeBase* output = nullptr;
    // Starts at a value other than 0, so a worker that ends without assigning a result cannot pass
    // the check on the code.
    int code = 1;
    QThread* worker = QThread::create([&] {
        VLT_VeltraneDLL_Control_Data control;
        code = batch.Apply2Matrix(output, new Calibration(), false, nullptr, nullptr, nullptr, nullptr,
                                  QStringList{"Octane"}, control);
    });
    worker->start();
    // Waiting comes before any read of output and code: the worker writes these plain variables,
    // and only its end makes them readable here. The limit of 60000 ms turns a hanging run into a
    // test failure.
    ASSERT_TRUE(worker->wait(60000));
    delete worker;
    // The model lived on the worker: its messages reach the batch queued.
    QCoreApplication::processEvents();
    // Takes the tree before the assertions, so that an early return from one of them still deletes
    // it.
    std::unique_ptr<NodeBase> owned(output);
    ASSERT_EQ(code, 0);
    auto* model = qobject_cast<NodeModelPLS*>(output);
    ASSERT_TRUE(model);

    // Handed to this thread with its whole sub-tree.
    EXPECT_EQ(model->thread(), QThread::currentThread());
    // Thread affinity is a property of each QObject, so the descendants are checked one by one and
    // a failure prints the name of the node left behind.
    for (NodeBase* node : model->GetChildrenAll())
        EXPECT_EQ(node->thread(), QThread::currentThread()) << node->GetName().toStdString();

    // The batch can pass on messages of other nodes, so they are picked by operation. Comparing
    // the whole list checks the number and the order of the texts as well as their wording.
    QStringList texts;
    for (const Msg& m : messages)
        if (m.operation == NodeBase::NT_NodeCommandModelPLS) {
            EXPECT_EQ(m.state, int(Msg::Information));
            texts << m.text;
        }
    EXPECT_EQ(texts, (QStringList{"Start PLS Running.", "End of PLS Running."}));
    EXPECT_GE(progress, 10);  // one record per fold at least

    expectSameRecord(*model->getPLSModel(), directFit(), 1e-12);
    // Independent figures of the same folds (R, pls package).
    const arma::mat rmsecv = load("ref_rmsecv.txt");
    const VLT::PLS1::PLS1_Model& r = *model->getPLSModel();
    ASSERT_EQ(r.RMSE_Validation.n_elem, 10u);
    // The tolerance is relative: for a reference value of 0.25 the allowed difference is 2.5e-9.
    for (arma::uword a = 0; a < 10; ++a)
        EXPECT_NEAR(r.RMSE_Validation(a), rmsecv(2, a), 1e-8 * rmsecv(2, a));
    const arma::mat coef = load("ref_coef.txt");
    // Both sizes are asserted first, because the subtraction below needs matrices of equal shape.
    // The limit there is set by the largest reference coefficient, so coefficients near zero are
    // not held to a relative error of their own.
    ASSERT_EQ(r.regcoef_original_all.n_rows, coef.n_rows);
    ASSERT_EQ(r.regcoef_original_all.n_cols, coef.n_cols);
    EXPECT_LE(arma::abs(r.regcoef_original_all - coef).max(), 1e-8 * arma::abs(coef).max());

    // The model keeps the calibration's description and its response.
    EXPECT_EQ(model->getYNames(), QStringList{"Octane"});
    // The titles cover both Y columns of the calibration, while getYNames holds just the response
    // that was asked for.
    EXPECT_EQ(model->Mat_Y_Titles(), (QVector<QString>{"Index", "Octane"}));
    EXPECT_EQ(model->Mat_rowGUIDs().size(), 60);
    EXPECT_EQ(model->Mat_colGUIDs().size(), 401);
    ASSERT_TRUE(model->MatY().getMat());
    EXPECT_TRUE(arma::approx_equal(*model->MatY().getMat(), gasoline().y, "absdiff", 0.0));
}

TEST(PLSModelNode, RejectedInputsGiveMinusOneAndLeaveTheNodeAsItWas)
{
    const Gasoline& g = gasoline();
    struct Case
    {
        // Names the case in the trace that goes with a failure inside the loop.
        const char* what;
        // A factory instead of a matrix, so that a calibration is made only when its case runs and
        // the loop can own it.
        std::function<NodeMatrix*()> matrix;
        QStringList yNames;
        // False for the unknown response: there the node ends up with the requested names although
        // the run returns -1. In the other cases the names set before the run stay.
        bool keepsNames;
    };
    const std::vector<Case> cases = {
        {"no calibration", [] { return static_cast<NodeMatrix*>(nullptr); }, {"Octane"}, true},
        {"no rows", [&] { return new Calibration(arma::mat(0, 401), arma::vec()); }, {"Octane"}, true},
        {"no columns", [&] { return new Calibration(arma::mat(60, 0), g.y.col(0)); }, {"Octane"}, true},
        {"no response name", [] { return new Calibration(); }, {}, true},
        {"two response names", [] { return new Calibration(); }, {"Octane", "Index"}, true},
        {"unknown response", [] { return new Calibration(); }, {"Density"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto model = modelWith();
        // A marker value: a run that overwrites the names before rejecting its input shows up in
        // the last check of the loop.
        model->setYNames({"Before"});
        std::unique_ptr<NodeMatrix> cal(c.matrix());
        EXPECT_EQ(run(*model, cal.get(), c.yNames), -1);
        // The one child is the command that modelWith put there, so a count of 1 means that no
        // result folder was added.
        EXPECT_EQ(model->GetChildren().size(), 1);
        EXPECT_TRUE(model->getPLSModel()->xScores.is_empty());
        EXPECT_EQ(model->getYNames(), c.keepsNames ? QStringList{"Before"} : c.yNames);
    }
}

TEST(PLSModelNode, ResponseIsTheFirstColumnOfThatTitle)
{
    auto model = modelWith(plsCommand(3));
    // Both Y columns are titled "Octane": the first one is modelled.
    Calibration titled;
    // The second column is the first plus 100, so the two means lie 100 apart and the stored
    // centre tells which column was modelled.
    titled.setResponses(arma::join_rows(gasoline().y, gasoline().y + 100.0), {"Octane", "Octane"});
    ASSERT_EQ(run(*model, &titled), 0);
    EXPECT_NEAR(model->getPLSModel()->yCent(0), arma::mean(gasoline().y.col(0)), 1e-9);
}

TEST(PLSModelNode, EmptyWeightsRunAsOnesAndAFoldIndexOfTheRightLengthIsKept)
{
    auto model = modelWith(plsCommand(4));
    Calibration cal;
    ASSERT_EQ(run(*model, &cal), 0);
    const VLT::PLS1::PLS1_Model& r = *model->getPLSModel();
    // One weight for each of the 401 X columns and a single one for the response; a tolerance of 0
    // asks for exact ones.
    EXPECT_TRUE(arma::approx_equal(r.xWeights, arma::ones<arma::rowvec>(401), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.yWeights, arma::ones<arma::mat>(1, 1), "absdiff", 0.0));
    EXPECT_TRUE(arma::all(r.cvIndex == gasoline().folds));

    // An index of another length is rebuilt from the fold scheme.
    auto rebuilt = modelWith(plsCommand(4, arma::Col<unsigned int>(59, arma::fill::zeros)));
    ASSERT_EQ(run(*rebuilt, &cal), 0);
    arma::Col<unsigned int> expected;
    // Makes the expected index with the same scheme and counts for the 60 rows of the calibration.
    ASSERT_EQ(VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 10, 1, 60, expected), 0);
    EXPECT_TRUE(arma::all(rebuilt->getPLSModel()->cvIndex == expected));
}

TEST(PLSModelNode, MissingCommandIsMadeWithDefaults)
{
    // Built directly and not through modelWith, so the node has no command child until the run
    // adds one.
    NodeModelPLS model(QStringLiteral("PLS"));
    Calibration cal;
    ASSERT_EQ(run(model, &cal), 0);
    EXPECT_TRUE(model.GetSubNode(NodeBase::NT_NodeCommandModelPLS, false));
}

TEST(PLSModelNode, StopGivesMinusThreeAndAFailedRerunKeepsRecordAndTree)
{
    VLT_VeltraneDLL_Control_Data stop;
    // The flag is set before the call, so the run is asked to stop from its beginning.
    stop.stop = true;
    {
        auto model = modelWith();
        Calibration cal;
        EXPECT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, {"Octane"}, stop), -3);
        EXPECT_EQ(model->GetChildren().size(), 1);  // the command only
    }

    std::unique_ptr<NodeModelPLS> model = builtModel(6);
    // A copy by value: getPLSModel gives a pointer into the node, which would show a changed
    // record on both sides of the comparison.
    const VLT::PLS1::PLS1_Model before = *model->getPLSModel();
    const QStringList guids = guidsOf(model.get());
    const QStringList sampleGUIDs = model->Mat_rowGUIDs();
    // A smaller calibration whose fit is stopped changes nothing.
    Calibration smaller(gasoline().X.rows(0, 29), gasoline().y.col(0).rows(0, 29));
    EXPECT_EQ(model->Apply2Matrix(&smaller, nullptr, nullptr, nullptr, nullptr, {"Octane"}, stop), -3);
    expectSameRecord(*model->getPLSModel(), before);
    EXPECT_EQ(guidsOf(model.get()), guids);
    EXPECT_EQ(model->Mat_rowGUIDs(), sampleGUIDs);
    EXPECT_EQ(model->MatY().getMat()->n_rows, 60u);
    NodeBase* modeling = folder(model.get(), NodeBase::NT_NodeFoldResult);
    // Compares addresses, not values: the table refers to the score matrix inside the model's
    // record. A failed run that swapped the record for another object would leave the table
    // pointing elsewhere.
    EXPECT_EQ(table(modeling, "X Scores")->getMat(), &model->getPLSModel()->xScores);
}

TEST(PLSModelNode, NewDataGiveAValidationChild)
{
    auto model = modelWith(plsCommand(3));
    Calibration cal, validation, prediction;
    VLT_VeltraneDLL_Control_Data control;
    // Validation and prediction matrices go into the same call as the calibration, so one run
    // builds the model and applies it to the new data.
    ASSERT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, &validation, &prediction, {"Octane"}, control), 0);
    NodeBase* validationNode = model->GetSubNode(NodeBase::NT_NodeModelPLSValidation, false);
    ASSERT_TRUE(validationNode);
    EXPECT_EQ(validationNode->GetName(), "New Data Validation");
    EXPECT_TRUE(model->GetDescription().contains(QStringLiteral("PLS")));
}

TEST(PLSModelNode, FactoryMakesTheNodeForItsTypeAndItsCommand)
{
    std::unique_ptr<NodeBase> byType(NodeFactrory::CreateNode(NodeBase::NT_NodeModelPLS));
    // CreateModelNode takes the type of the command, not of the model, and returns the model node
    // that belongs to it.
    std::unique_ptr<NodeBase> byCommand(NodeFactrory::CreateModelNode(NodeBase::NT_NodeCommandModelPLS));
    ASSERT_TRUE(qobject_cast<NodeModelPLS*>(byType.get()));
    ASSERT_TRUE(qobject_cast<NodeModelPLS*>(byCommand.get()));
    EXPECT_EQ(byType->GetNodeType(), NodeBase::NT_NodeModelPLS);
    EXPECT_TRUE(byType->GetChildren().isEmpty());
}

// A response that no direction of X fits (the centred columns orthogonal to
// it up to rounding): the PLS and PLS-DA model nodes fail the run with -1,
// their run's messages say why, and the node keeps what it had. Before, the
// run built a model of no component with VIP and ratios of 0.
TEST(PLSModelNode, AResponseNothingOfXFitsFailsWithTheReason)
{
    const arma::uword n = 30;
    // A fixed seed gives the same matrix on each run, so the outcome does not depend on the order
    // of the tests.
    arma::arma_rng::set_seed(5);
    arma::mat x = arma::randn(n, 6);
    // The columns are centred beforehand, so that the centring inside the fit leaves them as they
    // are, up to rounding, and cannot undo the orthogonality made below.
    x.each_row() -= arma::mean(x, 0);
    // Alternating 1 and -1 over 30 samples gives 15 of each and a mean of 0. The same column
    // serves as a numeric response for PLS and as two classes for PLS-DA.
    arma::vec codes(n);
    for (arma::uword i = 0; i < n; ++i)
        codes(i) = i % 2 == 0 ? 1.0 : -1.0;
    // Subtracts the projection of each column on the codes, where the divisor is 30. What remains
    // has a zero product with the response up to rounding, so there is no covariance from which to
    // form a first component. The column means stay at zero because the codes sum to zero.
    x -= codes * (codes.t() * x) / arma::dot(codes, codes);
    const std::string reason = "No component could be formed on all samples";
    // A connection without a context object calls the lambda directly in the emitting thread. The
    // runs below are called on this thread, so the list needs no lock here.
    auto heard = [](NodeBase& node, QStringList& texts) {
        QObject::connect(&node, &NodeBase::reportMsg2, [&texts](const VLT_VeltraneDLL_CallBackFun_Data& d) {
            texts << QString::fromStdString(d.message);
        });
    };
    {
        // The empty fold index replaces the fixture's default, which has 60 entries and does not
        // fit these 30 samples.
        auto model = modelWith(plsCommand(3, arma::Col<unsigned int>()));
        QStringList texts;
        heard(*model, texts);
        Calibration cal(x, codes);
        EXPECT_EQ(run(*model, &cal), -1);
        // filter keeps the texts that contain the reason, so a size of 1 means that it was
        // reported exactly once.
        EXPECT_TRUE(texts.filter(QString::fromStdString(reason)).size() == 1) << texts.join('\n').toStdString();
        EXPECT_EQ(model->GetChildren().size(), 1);
        EXPECT_TRUE(model->getPLSModel()->xScores.is_empty());
    }
    {
        auto command = std::make_unique<NodeCommandModelPLSDA>();
        command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 3, 1,
                         arma::Col<unsigned int>(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                         VLT::CDataPretreat::Scale_None);
        NodeModelPLSDA model(QStringLiteral("DA"));
        model.PushBackChildNode(command.release());
        QStringList texts;
        heard(model, texts);
        Calibration cal(x, codes);
        EXPECT_EQ(model.Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, {"Octane"},
                                     VLT_VeltraneDLL_Control_Data()),
                  -1);
        EXPECT_TRUE(texts.filter(QString::fromStdString(reason)).size() == 1) << texts.join('\n').toStdString();
        EXPECT_EQ(model.GetChildren().size(), 1);
        EXPECT_TRUE(model.getPLSDAModel()->xScores.is_empty());
    }
}
