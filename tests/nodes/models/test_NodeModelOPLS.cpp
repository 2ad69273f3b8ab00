/*
 * Runs the O-PLS and O-PLS-DA model nodes, through a batch or by calling Apply2Matrix on a model,
 * and holds the results against the records of directOPLS and directOPLSDA. runOnWorker drives a
 * batch on a second thread, gathers its messages and progress while it runs, and hands the
 * finished node to the calling thread, where the record and its labels are checked. The remaining
 * tests stay on one thread and cover refused input, default weights, a stopped run and the
 * factory. Return codes tell the outcomes apart: 0 for success, -1 for refused response names, -2
 * for weights of the wrong length and -3 for a stop.
 */
#include "OPLSModelFixture.h"
#include "PLSRecordCompare.h"

#include <QCoreApplication>
#include <QThread>

#include <functional>
#include <mutex>

using namespace oplsmodeltest;

namespace {

// A batch of one command run on a worker thread, as the batch-run dialog does;
// the messages of the operation, the progress count and what the batch made.
struct WorkerRun
{
    // Starts at 1 so that a worker which never stores a result cannot pass for a run that returned
    // 0.
    int code = 1;
    QStringList texts;
    int progress = 0;
    std::unique_ptr<NodeBase> output;
};

// Takes functions for the validation and prediction matrices, not the matrices themselves, because
// they are called inside the worker and the objects then belong to that thread, like the
// calibration matrix. An empty function passes nullptr.
WorkerRun runOnWorker(NodeBase* command, NodeBase::NodeType operation, const QStringList& yNames,
                      std::function<NodeMatrix*()> validation = {}, std::function<NodeMatrix*()> prediction = {})
{
    NodeBatchTreatment batch(QStringLiteral("Batch"));
    batch.PushBackChildNode(command);
    QObject context;
    std::mutex lock;
    WorkerRun run;
    // A direct connection runs the lambda on the emitting thread, so the texts are complete once
    // the worker has ended; a queued one would wait for this thread's event loop. The mutex is
    // needed because the lambdas do not run on the thread that owns the data they write.
    QObject::connect(&batch, &NodeBase::reportMsg, &context,
                     [&](QSharedPointer<Msg> m) {
                         std::lock_guard<std::mutex> guard(lock);
                         // Messages of other operations pass through the same batch signal and are
                         // dropped, so texts can be compared as a whole list.
                         if (m->operation == operation) {
                             EXPECT_EQ(m->state, int(Msg::Information));
                             run.texts << m->text;
                         }
                     },
                     Qt::DirectConnection);
    QObject::connect(&batch, &NodeBase::reportMsg2, &context,
                     [&](const VLT_VeltraneDLL_CallBackFun_Data&) {
                         std::lock_guard<std::mutex> guard(lock);
                         ++run.progress;
                     },
                     Qt::DirectConnection);
    NodeBase* output = nullptr;
    QThread* worker = QThread::create([&] {
        VLT_VeltraneDLL_Control_Data control;
        run.code = batch.Apply2Matrix(output, new Spectra(), false, nullptr, nullptr,
                                      validation ? validation() : nullptr, prediction ? prediction() : nullptr, yNames,
                                      control);
    });
    worker->start();
    // Waits at most two minutes. After a successful wait, output and run.code can be read here
    // without the lock.
    EXPECT_TRUE(worker->wait(120000));
    delete worker;
    // Lets events already posted to this thread run before the node is handed over.
    QCoreApplication::processEvents();
    run.output.reset(output);
    return run;
}

// A QObject stays tied to its thread, and nodes left on the ended worker would no longer get
// queued signals or events. The root is checked apart from the list of its descendants.
void expectOnThisThread(const NodeBase* model)
{
    EXPECT_EQ(model->thread(), QThread::currentThread());
    for (NodeBase* node : model->GetChildrenAll())
        EXPECT_EQ(node->thread(), QThread::currentThread()) << node->GetName().toStdString();
}

} // namespace

TEST(OPLSModelNode, BatchOnAWorkerThreadBuildsTheModelOfTheDirectFit)
{
    WorkerRun run = runOnWorker(oplsCommand(4).release(), NodeBase::NT_NodeCommandModelOPLS, {"Octane"});
    ASSERT_EQ(run.code, 0);
    auto* model = qobject_cast<NodeModelOPLS*>(run.output.get());
    ASSERT_TRUE(model);
    expectOnThisThread(model);
    EXPECT_EQ(run.texts, (QStringList{"Start O-PLS Running.", "End of OPLS Running."}));
    EXPECT_GE(run.progress, 10);
    expectSameRecord(*model->getOPLSModel(), directOPLS(4), 1e-12);
    EXPECT_EQ(model->getYNames(), QStringList{"Octane"});
    // Tolerance 0.0 asks for the exact response column, while the fitted record above may differ
    // by rounding up to 1e-12.
    EXPECT_TRUE(arma::approx_equal(*model->MatY().getMat(), gasoline().y.col(0), "absdiff", 0.0));
    EXPECT_TRUE(model->GetDescription().contains(QStringLiteral("O-PLS")));
}

// The validation and prediction matrices are supplied here, yet the record must still match the
// fit made from directOPLSDA(4).
TEST(OPLSModelNode, OPLSDABatchWithNewDataBuildsTheModelOfTheDirectFit)
{
    WorkerRun run = runOnWorker(oplsdaCommand(4).release(), NodeBase::NT_NodeCommandModelOPLSDA, {"Class"},
                                [] { return new Spectra(); }, [] { return new Spectra(); });
    ASSERT_EQ(run.code, 0);
    auto* model = qobject_cast<NodeModelOPLSDA*>(run.output.get());
    ASSERT_TRUE(model);
    expectOnThisThread(model);
    EXPECT_EQ(run.texts, (QStringList{"Start O-PLS-DA Running.", "End of O-PLS-DA Running."}));
    EXPECT_GE(run.progress, 10);
    expectSameRecord(*model->getOPLSDAModel(), directOPLSDA(4), 1e-12);
    EXPECT_TRUE(arma::approx_equal(*model->MatY().getMat(), classes(), "absdiff", 0.0));
    EXPECT_TRUE(model->GetDescription().contains(QStringLiteral("O-PLS-DA")));
}

TEST(OPLSModelNode, RefusedInputsLeaveNoNode)
{
    struct Case
    {
        const char* what;
        // A function and not a node, so each case makes its own command inside the loop, just
        // before the batch receives it.
        std::function<NodeBase*()> command;
        QStringList yNames;
        int code;
    };
    // One short of the 401 weights that a run on Spectra uses, so only the length is wrong. The
    // lambda below holds it by reference, which is why it is declared before the table.
    const arma::rowvec shortWeights = arma::ones<arma::rowvec>(400);
    const std::vector<Case> cases = {
        {"OPLS, no response name", [] { return oplsCommand().release(); }, {}, -1},
        {"OPLS, two response names", [] { return oplsCommand().release(); }, {"Octane", "Index"}, -1},
        {"OPLS, unknown title", [] { return oplsCommand().release(); }, {"Density"}, -1},
        {"OPLS, weights of other data", [&] { return oplsCommand(4, shortWeights).release(); }, {"Octane"}, -2},
        {"OPLS-DA, no response name", [] { return oplsdaCommand().release(); }, {}, -1},
        {"OPLS-DA, two response names", [] { return oplsdaCommand().release(); }, {"Class", "Index"}, -1},
        {"OPLS-DA, unknown title", [] { return oplsdaCommand().release(); }, {"Density"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NodeBatchTreatment batch(QStringLiteral("Batch"));
        batch.PushBackChildNode(c.command());
        NodeBase* output = nullptr;
        VLT_VeltraneDLL_Control_Data control;
        EXPECT_EQ(batch.Apply2Matrix(output, new Spectra(), false, nullptr, nullptr, nullptr, nullptr, c.yNames,
                                     control),
                  c.code);
        EXPECT_EQ(output, nullptr);
        // Does nothing when the expectation above holds, since output is then null; it frees the
        // node if one was returned after all.
        delete output;
    }
}

TEST(OPLSModelNode, RunPassesWeightsAndTheCommandIsMadeWhenMissing)
{
    // Empty weights run as ones, the one Y weight included.
    NodeModelOPLS bare(QStringLiteral("OPLS"));
    Spectra cal;
    VLT_VeltraneDLL_Control_Data control;
    // Called on the model itself, with no command child added beforehand; the check below finds
    // the one that the run made.
    ASSERT_EQ(bare.Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, {"Octane"}, control), 0);
    EXPECT_TRUE(bare.GetSubNode(NodeBase::NT_NodeCommandModelOPLS, false));
    EXPECT_TRUE(arma::approx_equal(bare.getOPLSModel()->yWeights, arma::ones<arma::mat>(1, 1), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(bare.getOPLSModel()->xWeights, arma::ones<arma::rowvec>(401), "absdiff", 0.0));

    NodeModelOPLSDA bareDA(QStringLiteral("OPLS-DA"));
    ASSERT_EQ(bareDA.Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, {"Class"}, control), 0);
    EXPECT_TRUE(bareDA.GetSubNode(NodeBase::NT_NodeCommandModelOPLSDA, false));

    // A refused title still becomes the response names; nothing else changes.
    auto model = oplsdaModel();
    EXPECT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, {"Density"}, control), -1);
    EXPECT_EQ(model->getYNames(), QStringList{"Density"});
    EXPECT_EQ(model->GetChildren().size(), 1);
}

TEST(OPLSModelNode, StoppedRunReturnsTheAlgorithmCodeWithNoResultNodes)
{
    VLT_VeltraneDLL_Control_Data stop;
    // Set before the run starts, so the result does not depend on timing. The same matrix also
    // serves as validation and prediction input, so a stopped run has every input from which it
    // could build results.
    stop.stop = true;
    Spectra cal;
    auto opls = oplsModel();
    EXPECT_EQ(opls->Apply2Matrix(&cal, nullptr, nullptr, &cal, &cal, {"Octane"}, stop), -3);
    EXPECT_EQ(opls->GetChildren().size(), 1);
    auto oplsda = oplsdaModel();
    EXPECT_EQ(oplsda->Apply2Matrix(&cal, nullptr, nullptr, &cal, &cal, {"Class"}, stop), -3);
    EXPECT_EQ(oplsda->GetChildren().size(), 1);
}

TEST(OPLSModelNode, FactoryMakesBothNodesForTheirTypesAndCommands)
{
    struct Case
    {
        NodeBase::NodeType type, command;
    };
    for (const Case c : {Case{NodeBase::NT_NodeModelOPLS, NodeBase::NT_NodeCommandModelOPLS},
                         Case{NodeBase::NT_NodeModelOPLSDA, NodeBase::NT_NodeCommandModelOPLSDA}}) {
        // CreateNode takes the model's own type and CreateModelNode the type of the command; both
        // must end in the same model type.
        std::unique_ptr<NodeBase> byType(NodeFactrory::CreateNode(c.type));
        std::unique_ptr<NodeBase> byCommand(NodeFactrory::CreateModelNode(c.command));
        ASSERT_TRUE(byType && byCommand);
        EXPECT_EQ(byType->GetNodeType(), c.type);
        EXPECT_EQ(byCommand->GetNodeType(), c.type);
        EXPECT_TRUE(byType->GetChildren().isEmpty());
    }
    NodeModelOPLS fresh(QStringLiteral("fresh"));
    // The getter is dereferenced before any run, so a new node must already hold a record, with
    // empty matrices.
    EXPECT_TRUE(fresh.getOPLSModel()->xScores.is_empty());
    EXPECT_TRUE(fresh.getOPLSModel()->xResiduals.is_empty());
}
