/*
 * Checks batch runs from outside: each test fills a NodeBatchTreatment with commands, runs it on
 * small matrices and inspects the returned code, the output tree, the messages and the seen()
 * record. Apply2Matrix takes over the matrices it is given, except when the calibration matrix is
 * null, and hands back one output node that the test must delete; ModelTransfer leaves its
 * matrices with the caller. Both delete a node that output still points to, so a test clears or
 * releases its own pointer before or after reusing the variable. Expected values come from snvOf()
 * and centred(), computed apart from the batch.
 */
#include "BatchFixture.h"
#include "../matrix/ProjectRoundTrip.h"

#include "project/NodeFoldMultModels.h"
#include "varsel/NodeCommandVarSel.h"

#include <QPointer>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace batchtest;

namespace {

// Gives each test registered codes and a cleared record. GoogleTest builds a new fixture object
// per test, so a stop flag set in one does not reach the next.
class BatchTreatment : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureRegistered();
        // Drops return codes forced by an earlier test, which would otherwise make this one fail.
        seen() = Seen();
    }

    // "Batch" holding SNV, centring and the given model commands.
    std::unique_ptr<NodeBatchTreatment> makeBatch(int models = 1)
    {
        // The commands belong to the batch through their parent argument. Creation order is the
        // order of the steps, and tests rely on it: SNV at index 0, centring at 1, models from 2
        // on.
        auto batch = std::make_unique<NodeBatchTreatment>("Batch");
        new NodeCommandPretreatSNV(batch.get());
        new TestCenter(batch.get());
        for (int i = 0; i < models; ++i)
            new TestCommandXY(batch.get());
        return batch;
    }

    VLT_VeltraneDLL_Control_Data control;
};

// The declared return type forces the Armadillo expression to be evaluated before the temporary
// mean goes away.
arma::Mat<double> centred(const arma::Mat<double>& x) { return x.each_row() - arma::mean(x, 0); }

} // namespace

TEST_F(BatchTreatment, ModelBatchGivesNamedModelWithRawDataAndRecipe)
{
    auto batch = makeBatch();
    MessageLog log(*batch);
    auto* cal = new YMatrix("Cal", calibrationData());
    // The GUIDs are copied now because the run deletes cal; reading them from it afterwards would
    // touch freed memory.
    const QStringList rowGUIDs = cal->getRowGUIDs();
    const QStringList ys = cal->getYcolGUIDs();
    // A QPointer turns null when its object is deleted, which is how the test sees that the matrix
    // was disposed of.
    QPointer<NodeMatrix> calGuard(cal);
    NodeBase* output = nullptr;

    ASSERT_EQ(batch->Apply2Matrix(output, cal, false, nullptr, nullptr, nullptr, nullptr, ys, control), 0);
    // Taken over before the next ASSERT, since a failing ASSERT leaves the test at once and would
    // leak the tree.
    std::unique_ptr<NodeBase> owned(output);
    auto* model = dynamic_cast<TestModelXY*>(output);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetName(), "Cal_PLS");
    EXPECT_EQ(model->GetTag(), "Cal_PLS");
    EXPECT_EQ(model->GetParent(), nullptr);
    EXPECT_TRUE(calGuard.isNull());  // working matrices are gone

    // The model was built on the pretreated data.
    EXPECT_TRUE(arma::approx_equal(seen().calibration, centred(snvOf(calibrationData())), "absdiff", 1e-12));
    EXPECT_EQ(seen().yGUIDs, ys);

    const QList<NodeBase*> children = model->GetChildren();
    // Raw data folder, recipe and the two plot folders that TestModelXY creates. No sets were
    // passed and intermediates were not asked for, so nothing else may appear.
    ASSERT_EQ(children.size(), 4);
    ASSERT_EQ(int(children[0]->GetNodeType()), 0x101);
    ASSERT_EQ(children[0]->GetChildren().size(), 1);
    auto* raw = qobject_cast<NodeMatrix*>(children[0]->GetChildren().first());
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->GetName(), "Cal");
    // Tolerance 0.0 demands identical numbers: the raw copy must not have been through the
    // pretreatment. Results computed along two routes are compared with 1e-12 instead.
    EXPECT_TRUE(arma::approx_equal(*raw->getMat(), calibrationData(), "absdiff", 0.0));
    EXPECT_EQ(raw->getRowGUIDs(), rowGUIDs);
    auto* recipe = qobject_cast<NodeBatchTreatment*>(children[1]);
    ASSERT_TRUE(recipe);
    ASSERT_EQ(recipe->GetChildren().size(), 3);
    EXPECT_EQ(int(recipe->GetChildren()[0]->GetNodeType()), 0x10500);
    EXPECT_EQ(int(recipe->GetChildren()[2]->GetNodeType()), kCmdXY);
    // The copy carries what the steps fitted on the calibration matrix.
    const auto* fitted = dynamic_cast<TestCenter*>(batch->GetChildren()[1]);
    const auto* carried = dynamic_cast<TestCenter*>(recipe->GetChildren()[1]);
    ASSERT_TRUE(fitted && carried);
    // One mean for each of the three columns, which proves that the comparison below is not
    // between two empty vectors.
    EXPECT_EQ(fitted->center.n_elem, 3u);
    EXPECT_TRUE(arma::approx_equal(fitted->center, carried->center, "absdiff", 0.0));
    EXPECT_EQ(int(children[2]->GetNodeType()), 0x109);
    // The command copy the model read is gone; the recipe holds it.
    EXPECT_EQ(model->GetFirstChildOfClass<NodeCommandModelXY>(), nullptr);
    EXPECT_TRUE(model->GetDescription().startsWith("Model:PLS\nName:Cal_PLS\nCreated Time:"));
    EXPECT_EQ(model->Mat_rowGUIDs(), rowGUIDs);

    // Locked below the model, the model's own name and deletion free.
    EXPECT_TRUE(model->GetNameEditAble());
    EXPECT_TRUE(model->GetDeleteEditAble());
    EXPECT_FALSE(model->GetContenEditAble());
    // GetChildrenAll reaches below the direct children, so the steps inside the recipe are checked
    // too.
    for (NodeBase* node : model->GetChildrenAll()) {
        EXPECT_FALSE(node->GetNameEditAble());
        EXPECT_FALSE(node->GetDeleteEditAble());
        EXPECT_FALSE(node->GetContenEditAble());
    }

    const QStringList texts = log.texts();
    EXPECT_EQ(texts.first(), "Start Batch Processing.Batch");
    EXPECT_TRUE(texts.contains("Start SNV to MatrixCal"));
    EXPECT_EQ(texts.last(), "Batch Processing Finished.");
    // The run worked with copies; the batch still owns its SNV, centring and model command and can
    // be used again.
    EXPECT_EQ(batch->GetChildren().size(), 3);
}

TEST_F(BatchTreatment, SetsAndIntermediatesFindTheirPlaces)
{
    auto batch = makeBatch();
    auto* cal = new YMatrix("Cal", calibrationData());
    auto* valid = new YMatrix("V", arma::Mat<double>{{1, 3, 2}, {4, 1, 1}});
    auto* pred = new YMatrix("P", arma::Mat<double>{{2, 4, 6}});
    auto* second = new YMatrix("S", arma::Mat<double>{{1, 2, 2}});
    NodeBase* output = nullptr;
    // The matrices after the flag are second, an unused place, validation and prediction.
    // TestModelXY ignores second, so "S" shows up nowhere in the kinds below.
    ASSERT_EQ(batch->Apply2Matrix(output, cal, true, second, nullptr, valid, pred, cal->getYcolGUIDs(), control), 0);
    std::unique_ptr<NodeBase> owned(output);

    QStringList kinds;
    for (NodeBase* child : output->GetChildren())
        kinds << QString::number(int(child->GetNodeType()), 16);
    // raw data, recipe, plots, plots, intermediates, prediction, validation
    EXPECT_EQ(kinds, (QStringList{"101", "1005", "109", "109", "10b", "100d", "1010"}));
    // Two pretreatment steps leave two intermediate matrices, one after SNV and one after
    // centring.
    EXPECT_EQ(output->GetChildren()[4]->GetChildren().size(), 2);

    auto* prediction = output->GetFirstChildOfClass<NodePredictionXY>();
    auto* validation = output->GetFirstChildOfClass<NodeValidationXY>();
    ASSERT_TRUE(prediction && validation);
    ASSERT_EQ(int(prediction->GetChildren().first()->GetNodeType()), 0x101);
    EXPECT_EQ(prediction->GetChildren().first()->GetChildren().first()->GetName(), "P");
    EXPECT_EQ(validation->GetChildren().first()->GetChildren().first()->GetName(), "V");
    EXPECT_EQ(int(prediction->GetChildren().last()->GetNodeType()), 0x10b);
    // The last intermediate is the result of the last step, so it is the fully treated prediction
    // matrix.
    auto* treatedPred = qobject_cast<NodeMatrix*>(prediction->GetChildren().last()->GetChildren().last());
    ASSERT_TRUE(treatedPred);
    // New data is centred with the calibration's column means.
    const arma::rowvec calCenter = arma::mean(snvOf(calibrationData()), 0);
    EXPECT_TRUE(arma::approx_equal(*treatedPred->getMat(),
                                   arma::Mat<double>(snvOf(arma::Mat<double>{{2, 4, 6}}).each_row() - calCenter),
                                   "absdiff", 1e-12));
}

TEST_F(BatchTreatment, SeveralModelsGoToAFolderWithUniqueNamesAndOwnRecipes)
{
    auto batch = makeBatch(2);
    auto* cal = new YMatrix("Cal", calibrationData());
    NodeBase* output = nullptr;
    ASSERT_EQ(batch->Apply2Matrix(output, cal, false, nullptr, nullptr, nullptr, nullptr, cal->getYcolGUIDs(),
                                  control),
              0);
    std::unique_ptr<NodeBase> owned(output);
    ASSERT_TRUE(qobject_cast<NodeFoldMultModels*>(output));
    EXPECT_EQ(output->GetName(), "Multi-models");
    ASSERT_EQ(output->GetChildren().size(), 2);
    EXPECT_EQ(output->GetChildren()[0]->GetName(), "Cal_PLS");
    // Both commands are called "PLS", so the second model would repeat the first one's name and
    // gets "_1".
    EXPECT_EQ(output->GetChildren()[1]->GetName(), "Cal_PLS_1");
    for (int i = 0; i < 2; ++i) {
        NodeBase* model = output->GetChildren()[i];
        EXPECT_EQ(int(model->GetChildren()[0]->GetNodeType()), 0x101);
        auto* recipe = qobject_cast<NodeBatchTreatment*>(model->GetChildren()[1]);
        ASSERT_TRUE(recipe);
        // Both pretreatments plus the one command that built this model. The other model command
        // is left out, which the model count of 1 confirms.
        EXPECT_EQ(recipe->GetChildren().size(), 3);
        EXPECT_EQ(recipe->getGetModelNum(), 1);
        EXPECT_EQ(recipe->GetChildren().last()->GetName(), batch->GetChildren()[2 + i]->GetName());
    }
    // A node has one parent, so each model needs a raw data folder of its own.
    EXPECT_NE(output->GetChildren()[0]->GetChildren()[0], output->GetChildren()[1]->GetChildren()[0]);
}

TEST_F(BatchTreatment, StopDuringPretreatmentLeavesNothingBehind)
{
    auto batch = makeBatch();
    MessageLog log(*batch);
    auto* cal = new YMatrix("Cal", calibrationData());
    auto* pred = new YMatrix("P", arma::Mat<double>{{2, 4, 6}});
    QPointer<NodeMatrix> calGuard(cal), predGuard(pred);
    // Output starts out pointing to an existing node, to show that the run deletes it and sets the
    // pointer to null even when it is stopped.
    QPointer<NodeBase> stale(new NodeBase("stale"));
    NodeBase* output = stale.data();
    // Set before the run begins, so the first pretreatment already meets it.
    control.stop = true;
    EXPECT_EQ(batch->Apply2Matrix(output, cal, true, nullptr, nullptr, nullptr, pred, {}, control), -3);
    EXPECT_EQ(output, nullptr);
    EXPECT_TRUE(stale.isNull());
    EXPECT_TRUE(calGuard.isNull());
    EXPECT_TRUE(predGuard.isNull());
    EXPECT_EQ(log.texts().last(), "Batch Processing in Failure.");
    EXPECT_EQ(log.messages.last().state, 2);
    EXPECT_EQ(batch->GetChildren().size(), 3);
    // The SNV step in the batch keeps no row means from the stopped run.
    EXPECT_TRUE(qobject_cast<NodeCommandPretreatSNV*>(batch->GetChildren()[0])->getMean().is_empty());
}

TEST_F(BatchTreatment, FailingStepsReturnTheirCodeAndCleanUp)
{
    // One row of the table: build adds the commands, data serves as calibration and validation,
    // modelCode is what the model is told to return, and expected is the code of the whole run.
    struct Case
    {
        const char* what;
        std::function<void(NodeBatchTreatment&)> build;
        arma::Mat<double> data;
        int modelCode;
        int expected;
    };
    // In the third case a column vector makes a matrix of two rows and one column, for which a row
    // has no deviation, so SNV refuses. In the last case the first model succeeds before the
    // second fails, and the run still yields no output.
    const std::vector<Case> cases = {
        {"model fails", [](NodeBatchTreatment& b) { new TestCenter(&b); new TestCommandXY(&b); }, calibrationData(),
         -2, -2},
        {"model stopped", [](NodeBatchTreatment& b) { new TestCommandXY(&b); }, calibrationData(), -3, -3},
        {"pretreatment refuses", [](NodeBatchTreatment& b) { new NodeCommandPretreatSNV(&b); new TestCommandXY(&b); },
         arma::Mat<double>(arma::vec{1.0, 2.0}), 0, -1},
        {"model of neither base", [](NodeBatchTreatment& b) { new TestCommandPlain(&b); }, calibrationData(), 0, -1},
        {"second of two models", [](NodeBatchTreatment& b) { new TestCommandXY(&b); new TestCommandPlain(&b); },
         calibrationData(), 0, -1},
    };
    for (const Case& c : cases) {
        NodeBatchTreatment batch("Batch");
        c.build(batch);
        MessageLog log(batch);
        // Set anew for each case, because the record persists and the -2 of the first case would
        // spill into the later ones.
        seen().modelCode = c.modelCode;
        auto* cal = new YMatrix("Cal", c.data);
        auto* valid = new YMatrix("V", c.data);
        QPointer<NodeMatrix> calGuard(cal), validGuard(valid);
        NodeBase* output = nullptr;
        EXPECT_EQ(batch.Apply2Matrix(output, cal, true, nullptr, nullptr, valid, nullptr, {}, control), c.expected)
            << c.what;
        EXPECT_EQ(output, nullptr) << c.what;
        // Ownership passes to the run even when it fails, so the test must not delete these
        // matrices itself.
        EXPECT_TRUE(calGuard.isNull() && validGuard.isNull()) << c.what;
        EXPECT_EQ(log.texts().last(), "Batch Processing in Failure.") << c.what;
    }

    // Without a calibration matrix nothing happens at all.
    NodeBatchTreatment batch("Batch");
    MessageLog log(batch);
    auto* valid = new YMatrix("V", calibrationData());
    // With a null calibration matrix the run returns before it takes anything over, so the test
    // stays owner of valid and has to free it.
    std::unique_ptr<NodeMatrix> keep(valid);
    NodeBase* output = nullptr;
    EXPECT_EQ(batch.Apply2Matrix(output, nullptr, false, nullptr, nullptr, valid, nullptr, {}, control), -2);
    EXPECT_TRUE(log.messages.isEmpty());
}

TEST_F(BatchTreatment, PretreatmentBatchReturnsTheTreatedMatrices)
{
    NodeBatchTreatment batch("Batch");
    new NodeCommandPretreatSNV(&batch);
    new TestCenter(&batch);
    new TestTransferCommand(&batch);  // passed over
    auto* cal = new YMatrix("Cal", calibrationData());
    NodeBase* output = nullptr;
    ASSERT_EQ(batch.Apply2Matrix(output, cal, true, nullptr, nullptr, nullptr, nullptr, {}, control), 0);
    std::unique_ptr<NodeBase> owned(output);
    // Pretreatment works in place: the same node comes back with new data and a longer name, "Cal"
    // becoming "Cal_SNV" and then "Cal_SNV_C".
    EXPECT_EQ(output, cal);
    EXPECT_EQ(cal->GetName(), "Cal_SNV_C");
    EXPECT_TRUE(arma::approx_equal(*cal->getMat(), centred(snvOf(calibrationData())), "absdiff", 1e-12));
    ASSERT_EQ(int(cal->GetChildren().last()->GetNodeType()), 0x10b);
    EXPECT_EQ(cal->GetChildren().last()->GetChildren().size(), 2);
    // Deletes cal. Output must be cleared along with it, since the next run deletes whatever
    // output points to and would free the node twice.
    owned.reset();
    output = nullptr;

    // With further matrices: a folder, calibration first; new data reuses the fit.
    auto* cal2 = new YMatrix("Cal", calibrationData());
    auto* pred = new YMatrix("P", arma::Mat<double>{{2, 4, 6}});
    ASSERT_EQ(batch.Apply2Matrix(output, cal2, false, nullptr, nullptr, nullptr, pred, {}, control), 0);
    owned.reset(output);
    EXPECT_EQ(output->GetName(), "Batch_Result");
    // The folder holds the very nodes that were passed in, not copies of them.
    ASSERT_EQ(output->GetChildren(), (QList<NodeBase*>{cal2, pred}));
    const arma::rowvec calCenter = arma::mean(snvOf(calibrationData()), 0);
    EXPECT_TRUE(arma::approx_equal(*pred->getMat(),
                                   arma::Mat<double>(snvOf(arma::Mat<double>{{2, 4, 6}}).each_row() - calCenter),
                                   "absdiff", 1e-12));
    owned.reset();
    output = nullptr;

    // An empty batch hands back what it was given.
    NodeBatchTreatment empty("Empty");
    auto* plain = new YMatrix("M", calibrationData());
    ASSERT_EQ(empty.Apply2Matrix(output, plain, true, nullptr, nullptr, nullptr, nullptr, {}, control), 0);
    owned.reset(output);
    // With no step to run there is no folder of intermediates either, although they were asked
    // for.
    EXPECT_EQ(output, plain);
    EXPECT_TRUE(plain->GetChildren().isEmpty());
    EXPECT_TRUE(arma::approx_equal(*plain->getMat(), calibrationData(), "absdiff", 0.0));
}

TEST_F(BatchTreatment, KindModelCountAndNeedOfY)
{
    struct Case
    {
        std::function<void(NodeBatchTreatment&)> build;
        int kind;
        int models;
        bool needY;
    };
    // Kind is 0 for pretreatment alone, 1 for X models and 2 once an X-Y model is present, even
    // beside an X model. A transfer command counts as a model yet gives -1, and variable selection
    // needs Y without counting as one.
    const std::vector<Case> cases = {
        {[](NodeBatchTreatment&) {}, -1, 0, false},
        {[](NodeBatchTreatment& b) { new TestCenter(&b); }, 0, 0, false},
        {[](NodeBatchTreatment& b) { new TestCenter(&b); new TestCommandX(&b); }, 1, 1, false},
        {[](NodeBatchTreatment& b) { new TestCommandX(&b); new TestCommandXY(&b); }, 2, 2, true},
        {[](NodeBatchTreatment& b) { new TestCenter(&b); new TestTransferCommand(&b); }, -1, 1, false},
        {[](NodeBatchTreatment& b) { new TestCenter(&b); new NodeCommandVarSelXY("sel", &b); }, -1, 0, true},
    };
    for (const Case& c : cases) {
        NodeBatchTreatment batch("B");
        c.build(batch);
        EXPECT_EQ(int(batch.getBatchTreatmentType()), c.kind);
        EXPECT_EQ(batch.getGetModelNum(), c.models);
        EXPECT_EQ(batch.isNeedY(), c.needY);
    }
    std::unique_ptr<NodeBase> made(NodeFactrory::CreateNode(NodeBase::NodeType(0x1005)));
    ASSERT_TRUE(qobject_cast<NodeBatchTreatment*>(made.get()));
    EXPECT_EQ(made->GetName(), "Batch Processing Methods");
}

TEST_F(BatchTreatment, ModelOnXAndRunOnAWorkerThread)
{
    NodeBatchTreatment batch("Batch");
    new TestCenter(&batch);
    new TestCommandX(&batch);
    NodeBase* output = nullptr;
    // Starts at a value other than 0, so a worker that never ran the batch cannot look like a
    // success.
    int result = 1;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        // The matrix is created on the worker, so at first it belongs to that thread, while the
        // batch belongs to the test's thread.
        result = batch.Apply2Matrix(output, new YMatrix("Cal", calibrationData()), true, nullptr, nullptr, nullptr,
                                    nullptr, {}, control);
    }));
    worker->start();
    // Waiting also orders the memory accesses: result and output are written by the worker and may
    // be read here once it has ended.
    ASSERT_TRUE(worker->wait(10000));
    ASSERT_EQ(result, 0);
    std::unique_ptr<NodeBase> owned(output);
    auto* model = dynamic_cast<TestModelX*>(output);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetName(), "Cal_PCA");
    // Everything the run made now belongs to the batch's thread.
    EXPECT_EQ(model->thread(), QThread::currentThread());
    for (NodeBase* node : model->GetChildrenAll())
        EXPECT_EQ(node->thread(), QThread::currentThread());

    // The embedded Y matrix of an X-Y model goes along.
    NodeBatchTreatment xy("XY");
    new TestCommandXY(&xy);
    NodeBase* xyOutput = nullptr;
    std::unique_ptr<QThread> second(QThread::create([&] {
        result = xy.Apply2Matrix(xyOutput, new YMatrix("Cal", calibrationData()), false, nullptr, nullptr, nullptr,
                                 nullptr, {}, control);
    }));
    second->start();
    ASSERT_TRUE(second->wait(10000));
    ASSERT_EQ(result, 0);
    std::unique_ptr<NodeBase> ownedXY(xyOutput);
    auto* modelXY = dynamic_cast<TestModelXY*>(xyOutput);
    ASSERT_TRUE(modelXY);
    // moveToThread takes children along but not a QObject held as a plain member, so this matrix
    // gets a check of its own.
    EXPECT_EQ(modelXY->MatY().thread(), QThread::currentThread());
}

TEST_F(BatchTreatment, TransferRunKeepsTheCallersModelAndPassesItsCode)
{
    NodeBatchTreatment batch("Batch");
    auto* command = new TestTransferCommand(&batch);
    auto* base = new TestModelXY();
    base->SetName("Base");
    // The model to be transferred is the child of the transfer command; a command without one
    // makes the run return -1, as the end of this test shows.
    command->PushBackChildNode(base);
    MessageLog log(batch);
    // Held by the test, because ModelTransfer does not take over its matrices; the same pair is
    // used again for the second run.
    auto master = std::make_unique<YMatrix>("Master", calibrationData());
    auto slave = std::make_unique<YMatrix>("Slave", calibrationData());

    NodeBase* output = nullptr;
    ASSERT_EQ(batch.ModelTransfer(output, master.get(), false, slave.get(), nullptr, nullptr, nullptr, {}, control),
              0);
    std::unique_ptr<NodeBase> owned(output);
    ASSERT_TRUE(dynamic_cast<TestTransferModel*>(output));
    EXPECT_EQ(output->GetName(), "Base_PDS");
    ASSERT_EQ(output->GetChildren().size(), 3);
    NodeBase* raw = output->GetChildren()[0];
    ASSERT_EQ(raw->GetChildren().size(), 2);
    // The slave matrix comes first in the folder, although master is the first one passed.
    EXPECT_EQ(raw->GetChildren()[0]->GetName(), "Slave");
    EXPECT_EQ(raw->GetChildren()[1]->GetName(), "Master");
    auto* recipe = qobject_cast<NodeBatchTreatment*>(output->GetChildren()[1]);
    ASSERT_TRUE(recipe);
    ASSERT_EQ(recipe->GetChildren().size(), 1);
    EXPECT_EQ(int(recipe->GetChildren()[0]->GetNodeType()), kTransferCmd);
    EXPECT_EQ(output->GetChildren()[2]->GetName(), "Base");
    // The result holds a copy of the base model. The caller's own model stays under the command,
    // which the next check confirms.
    EXPECT_NE(output->GetChildren()[2], base);
    EXPECT_EQ(command->GetChildren(), QList<NodeBase*>{base});
    EXPECT_TRUE(output->GetNameEditAble());
    EXPECT_FALSE(output->GetContenEditAble());
    EXPECT_FALSE(output->GetChildren()[1]->GetContenEditAble());
    // The caller keeps the matrices.
    EXPECT_EQ(master->GetName(), "Master");

    // Makes TestTransferModel report a stop, which must come out of the run unchanged.
    seen().transferCode = -3;
    EXPECT_EQ(batch.ModelTransfer(output, master.get(), false, slave.get(), nullptr, nullptr, nullptr, {}, control),
              -3);
    // Output still pointed to the first result, so the failed run has already deleted it.
    // release() lets go of the dead pointer; a reset would delete it a second time.
    owned.release();
    EXPECT_EQ(output, nullptr);
    EXPECT_EQ(log.texts().last(), "Batch Processing in Failure.");
    EXPECT_EQ(command->GetChildren(), QList<NodeBase*>{base});

    NodeBatchTreatment empty("Empty");
    EXPECT_EQ(empty.ModelTransfer(output, master.get(), false, nullptr, nullptr, nullptr, nullptr, {}, control), -1);
    // The missing master is reported as -2 even though this batch has no transfer command, which
    // alone would give -1.
    EXPECT_EQ(empty.ModelTransfer(output, nullptr, false, nullptr, nullptr, nullptr, nullptr, {}, control), -2);
    new TestTransferCommand(&empty);  // nothing to transfer under it
    EXPECT_EQ(empty.ModelTransfer(output, master.get(), false, nullptr, nullptr, nullptr, nullptr, {}, control), -1);
    EXPECT_EQ(output, nullptr);
}

TEST_F(BatchTreatment, BuiltModelSurvivesSaveAndReopen)
{
    auto batch = makeBatch();
    auto* cal = new YMatrix("Cal", calibrationData());
    NodeBase* output = nullptr;
    ASSERT_EQ(batch->Apply2Matrix(output, cal, false, nullptr, nullptr, nullptr, nullptr, cal->getYcolGUIDs(),
                                  control),
              0);
    std::unique_ptr<NodeBase> owned(output);
    const auto* model = dynamic_cast<TestModelXY*>(output);
    ASSERT_TRUE(model);

    matrixtest::SavedProject saved = matrixtest::saveProject(*output);
    auto back = matrixtest::openProject(saved);
    // Cast to the library's class, since TestModelXY has no Q_OBJECT and qobject_cast cannot
    // target it.
    auto* reread = qobject_cast<NodeModelXY*>(back.get());
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->GetName(), "Cal_PLS");
    EXPECT_EQ(reread->GetDescription(), model->GetDescription());
    EXPECT_EQ(reread->Mat_rowGUIDs(), model->Mat_rowGUIDs());
    ASSERT_EQ(reread->GetChildren().size(), model->GetChildren().size());
    auto* recipe = qobject_cast<NodeBatchTreatment*>(reread->GetChildren()[1]);
    ASSERT_TRUE(recipe);
    ASSERT_EQ(recipe->GetChildren().size(), 3);
    auto* snv = qobject_cast<NodeCommandPretreatSNV*>(recipe->GetChildren()[0]);
    ASSERT_TRUE(snv);
    // SNV keeps one mean per row, so four calibration samples give four. A recipe saved without
    // its fit would come back with none.
    EXPECT_EQ(snv->getMean().n_elem, 4u);
    EXPECT_EQ(int(recipe->getBatchTreatmentType()), 2);
    // The locks set at the end of a run have to be stored with the node, or a reopened recipe
    // could be renamed.
    EXPECT_FALSE(reread->GetChildren()[1]->GetNameEditAble());
}
