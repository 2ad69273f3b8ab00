/*
 * Runs the PLS2 model node, which fits several responses together, on the oil calibration and
 * compares its record with a direct fit of the same response matrix. The requested names decide
 * which Y columns are modelled and in which order, and the expected matrices are put together
 * accordingly. messagesOf collects what a node reports during one call, which separates input
 * rejected in silence from a stopped run that has already announced its start. The batch test runs
 * on a worker and reads the results after joining it.
 */
#include "PLS2ModelFixture.h"
#include "PLSRecordCompare.h"

#include "batch/NodeBatchTreatment.h"
#include "core/Msg.h"

#include <QCoreApplication>
#include <QThread>

#include <functional>
#include <mutex>

using namespace pls2test;
using plsmodeltest::expectSameRecord;

TEST(PLS2ModelNode, BatchOnAWorkerThreadBuildsTheModelOfTheDirectFit)
{
    NodeBatchTreatment batch(QStringLiteral("Batch"));
    batch.PushBackChildNode(pls2Command().release());
    QObject context;
    std::mutex lock;
    QList<Msg> messages;
    // Direct connection: the lambda appends in the emitting thread, which can be the worker or
    // this one, hence the lock.
    QObject::connect(&batch, &NodeBase::reportMsg, &context,
                     [&](QSharedPointer<Msg> m) {
                         std::lock_guard<std::mutex> guard(lock);
                         messages << *m;
                     },
                     Qt::DirectConnection);
    NodeBase* output = nullptr;
    // Not 0 at the start, so that a run which never reports back cannot look like a success.
    int code = 1;
    QThread* worker = QThread::create([&] {
        VLT_VeltraneDLL_Control_Data control;
        code = batch.Apply2Matrix(output, new OilCalibration(), false, nullptr, nullptr, nullptr, nullptr, kSensory,
                                  control);
    });
    worker->start();
    // The join makes output and code, written by the worker, readable on this thread.
    ASSERT_TRUE(worker->wait(60000));
    delete worker;
    // Delivers the messages still queued for objects of this thread; without it the list read
    // below could be incomplete.
    QCoreApplication::processEvents();
    std::unique_ptr<NodeBase> owned(output);
    ASSERT_EQ(code, 0);
    auto* model = qobject_cast<NodeModelPLS2*>(output);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->thread(), QThread::currentThread());
    for (NodeBase* node : model->GetChildrenAll())
        EXPECT_EQ(node->thread(), QThread::currentThread()) << node->GetName().toStdString();

    QStringList texts;
    // Selects the messages by operation number, so that those of other nodes do not disturb the
    // exact comparison of the list.
    for (const Msg& m : messages)
        if (m.operation == 0x21a00) {
            EXPECT_EQ(m.state, int(Msg::Information));
            texts << m.text;
        }
    EXPECT_EQ(texts, (QStringList{"Start PLS2 Running.", "End of PLS2 Running."}));

    expectSameRecord(*model->getPLSModel(), directFit(oil().Y), 1e-12);
    EXPECT_EQ(model->getYNames(), kSensory);
    ASSERT_TRUE(model->MatY().getMat());
    EXPECT_TRUE(arma::approx_equal(*model->MatY().getMat(), oil().Y, "absdiff", 0.0));
    // value(0) gives an empty list if there is no header at all, so that case fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(model->MatY().getColNames().value(0), kSensory);
    EXPECT_TRUE(model->GetDescription().contains(QStringLiteral("PLS2")));
}

TEST(PLS2ModelNode, ResponsesAreTakenInTheOrderOfTheirNames)
{
    // Reversed against the calibration, where yellow is column 0 and brown is column 2. The
    // expected matrix is therefore column 2 followed by column 0, and a node that kept the column
    // order of the calibration would fail.
    const QStringList names{"brown", "yellow"};
    auto model = builtModel(3, names);
    const arma::mat y = arma::join_rows(oil().Y.col(2), oil().Y.col(0));
    ASSERT_TRUE(model->MatY().getMat());
    EXPECT_TRUE(arma::approx_equal(*model->MatY().getMat(), y, "absdiff", 0.0));
    expectSameRecord(*model->getPLSModel(), directFit(y, 3), 1e-12);
}

TEST(PLS2ModelNode, RejectedInputsGiveMinusOneWithoutAMessageAndLeaveTheNodeAsItWas)
{
    struct Case
    {
        const char* what;
        std::function<NodeMatrix*()> matrix;
        QStringList yNames;
    };
    // One unknown name among known ones rejects the whole request: green is a column of the
    // calibration, yet no model of green alone is built.
    const std::vector<Case> cases = {
        {"no calibration", [] { return static_cast<NodeMatrix*>(nullptr); }, kSensory},
        {"no rows", [] { return new OilCalibration(arma::mat(0, 5), arma::mat(0, 6)); }, kSensory},
        {"no columns", [] { return new OilCalibration(arma::mat(16, 0), oil().Y); }, kSensory},
        {"no response name", [] { return new OilCalibration(); }, {}},
        {"an unknown name among known ones", [] { return new OilCalibration(); }, {"green", "sweet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto model = modelWith();
        model->setYNames({"Before"});
        std::unique_ptr<NodeMatrix> cal(c.matrix());
        const QList<Msg> messages = messagesOf(*model, [&] { EXPECT_EQ(run(*model, cal.get(), c.yNames), -1); });
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(model->GetChildren().size(), 1);
        EXPECT_TRUE(model->getPLSModel()->xScores.is_empty());
        // Holds for the unknown name too, so the names are taken over only after the request has
        // been accepted.
        EXPECT_EQ(model->getYNames(), QStringList{"Before"});
    }
}

TEST(PLS2ModelNode, StopGivesMinusThreeAndNoResultNodes)
{
    auto model = modelWith();
    OilCalibration cal;
    VLT_VeltraneDLL_Control_Data stop;
    stop.stop = true;
    const QList<Msg> messages = messagesOf(*model, [&] {
        EXPECT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, kSensory, stop), -3);
    });
    // A single message, the start text, shows that the stop takes effect after the run has
    // announced itself and that no end text follows.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("Start PLS2 Running."));
    EXPECT_EQ(model->GetChildren().size(), 1);
    EXPECT_TRUE(model->getPLSModel()->xScores.is_empty());
}

TEST(PLS2ModelNode, MissingCommandIsMadeWithDefaultsAndAValidationMatrixAddsItsChild)
{
    // The default command asks for 20 components, so every fold must keep
    // more than 20 training samples: three shifted copies of the oils.
    const arma::mat x = arma::join_cols(oil().X, oil().X * 1.01 + 0.5, oil().X * 0.99 - 0.5);
    const arma::mat y = arma::join_cols(oil().Y, oil().Y + 0.25, oil().Y - 0.25);
    NodeModelPLS2 model(QStringLiteral("PLS2"));
    OilCalibration cal(x, y), validation(x, y);
    // The calibration also serves as the validation matrix, so the columns and response names of
    // the two agree.
    ASSERT_EQ(run(model, &cal, {"green", "brown"}, &validation), 0);
    EXPECT_TRUE(model.GetSubNode(NodeBase::NT_NodeCommandModelPLS2, false));
    NodeBase* validated = model.GetSubNode(NodeBase::NT_NodeModelPLS2Validation, false);
    ASSERT_TRUE(validated);
    // The validation node comes after the result folders in the order of the children.
    EXPECT_EQ(validated, model.GetChildren().last());
    EXPECT_FALSE(model.getPLSModel()->xScores.is_empty());
}

TEST(PLS2ModelNode, FactoryMakesTheNodeForItsTypeAndItsCommand)
{
    for (NodeBase::NodeType type : {NodeBase::NT_NodeModelPLS2}) {
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(type));
        ASSERT_TRUE(qobject_cast<NodeModelPLS2*>(node.get()));
        // The factory sets this placeholder name; a caller that wants another has to set it.
        EXPECT_EQ(node->GetName(), QStringLiteral("Unknown"));
    }
    std::unique_ptr<NodeBase> fromCommand(NodeFactrory::CreateModelNode(NodeBase::NT_NodeCommandModelPLS2));
    EXPECT_TRUE(qobject_cast<NodeModelPLS2*>(fromCommand.get()));
}
