/*
 * These tests replay a model's stored treatment steps on new samples and check the resulting tree,
 * return code, messages and matrix ownership. The fixture first calibrates a small XY model
 * through an ordinary batch run and takes the recipe from the model's children. A runner then
 * applies model and recipe to a fresh matrix, or hands the matrix to a transfer model. The test
 * nodes record what they receive in the shared seen() record, which also carries the result code
 * they are told to return.
 */
#include "BatchFixture.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using namespace batchtest;

namespace {

// A model node of neither model base, answered by the XY result factories.
class PlainModel : public NodeModel
{
public:
    // The type code is that of an XY model while the class derives straight from NodeModel, so a
    // lookup by code accepts the node but a cast to a model base does not.
    PlainModel() : NodeModel("Plain") { m_nNodeType = code(kModelXY); }
};

class NewSampleRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureRegistered();
        // The record is shared by all tests, so one left over from an earlier test would hide a
        // node that never ran.
        seen() = Seen();
        NodeBatchTreatment batch("Batch");
        new NodeCommandPretreatSNV(&batch);
        new TestCenter(&batch);
        new TestCommandXY(&batch);
        auto* cal = new YMatrix("Cal", calibrationData());
        // The GUIDs are created with the matrix, so they have to be read here before they can be
        // passed to the run as the chosen responses.
        ys = cal->getYcolGUIDs();
        NodeBase* output = nullptr;
        ASSERT_EQ(batch.Apply2Matrix(output, cal, false, nullptr, nullptr, nullptr, nullptr, ys, control), 0);
        model.reset(dynamic_cast<TestModelXY*>(output));
        ASSERT_TRUE(model);
        // The local batch ends with SetUp, so the tests use the recipe stored as the model's
        // second child, which stays valid as long as the model does.
        recipe = qobject_cast<NodeBatchTreatment*>(model->GetChildren()[1]);
        ASSERT_TRUE(recipe);
    }

    std::unique_ptr<TestModelXY> model;
    NodeBatchTreatment* recipe = nullptr;
    QStringList ys;
    VLT_VeltraneDLL_Control_Data control;
    NodeBatchTreatment4NewSample runner{"NodeBatchTreatment4NewSample"};
};

// Two samples of three variables, the width the model was calibrated on.
const arma::Mat<double> kNew{{2, 4, 6}, {1, 1, 3}};

} // namespace

TEST_F(NewSampleRun, PredictionReplaysTheStoredSteps)
{
    MessageLog log(runner);
    auto* fresh = new YMatrix("New", kNew);
    // A QPointer turns null when its object is deleted, which is how the test sees that the runner
    // has taken over the matrix and disposed of it.
    QPointer<NodeMatrix> guard(fresh);
    NodeBase* output = nullptr;
    ASSERT_EQ(runner.Apply2Matrix(model.get(), recipe, output, fresh, true, {}, control), 0);
    std::unique_ptr<NodeBase> owned(output);
    ASSERT_TRUE(dynamic_cast<TestPredictionXY*>(output));
    EXPECT_EQ(output->GetName(), "Cal_PLS_Prediction");
    EXPECT_EQ(output->GetTag(), "Cal_PLS_Prediction");
    EXPECT_TRUE(guard.isNull());

    // Centred with the calibration's means, not its own.
    const arma::rowvec calCenter = arma::mean(snvOf(calibrationData()), 0);
    // The new samples go through SNV by their own rows, then lose the column means of the treated
    // calibration set. Centring them on their own means would give other numbers.
    EXPECT_TRUE(arma::approx_equal(seen().newSamples, arma::Mat<double>(snvOf(kNew).each_row() - calCenter),
                                   "absdiff", 1e-12));

    const QList<NodeBase*> children = output->GetChildren();
    // The order is fixed: source data, recipe, result, and last the folder of intermediate data,
    // which is there because the flag passed above is true.
    ASSERT_EQ(children.size(), 4);
    EXPECT_EQ(int(children[0]->GetNodeType()), 0x101);
    auto* raw = qobject_cast<NodeMatrix*>(children[0]->GetChildren().first());
    ASSERT_TRUE(raw);
    // Tolerance 0.0 asks for the untreated values exactly. The matrix passed in is gone by now, so
    // this is a separate node.
    EXPECT_TRUE(arma::approx_equal(*raw->getMat(), kNew, "absdiff", 0.0));
    ASSERT_TRUE(qobject_cast<NodeBatchTreatment*>(children[1]));
    EXPECT_EQ(children[1]->GetChildren().size(), 3);
    EXPECT_TRUE(children[2]->GetName().startsWith("Predicted Cal_PLS NodeCommandPredictionXY"));
    EXPECT_EQ(int(children[3]->GetNodeType()), 0x10b);
    EXPECT_EQ(children[3]->GetChildren().size(), 2);

    EXPECT_TRUE(output->GetNameEditAble());
    EXPECT_FALSE(output->GetContenEditAble());
    EXPECT_FALSE(children[2]->GetNameEditAble());
    EXPECT_EQ(log.texts().first(), "Start Batch Processing.NodeBatchTreatment4NewSample");
    EXPECT_EQ(log.texts().last(), "Batch Processing Finished.");
    // The model's recipe is read, not changed.
    EXPECT_EQ(recipe->GetChildren().size(), 3);
}

// The validation node gets the responses by their titles, as the validation
// nodes look them up: titles as they are, the new matrix's Y column GUIDs as
// the titles of their columns; anything else is left to the node to refuse.
TEST_F(NewSampleRun, ValidationGetsTheYColumnsByTitle)
{
    // The new matrix gets its GUIDs only when it is built inside the loop, so that case sets
    // byGuid instead of listing them.
    struct Case { const char* what; bool byGuid; QStringList given, expected; };
    const Case cases[] = {
        {"titles", false, {"Y"}, {"Y"}},
        {"the new matrix's GUIDs", true, {}, {"Y"}},
        {"the calibration's GUIDs", false, ys, ys},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* fresh = new YMatrix("New", kNew);
        const QStringList given = c.byGuid ? fresh->getYcolGUIDs() : c.given;
        NodeBase* output = nullptr;
        ASSERT_EQ(runner.Apply2Matrix(model.get(), recipe, output, fresh, false, given, control), 0);
        std::unique_ptr<NodeBase> owned(output);
        ASSERT_TRUE(dynamic_cast<TestValidationXY*>(output));
        EXPECT_EQ(output->GetName(), "Cal_PLS_Validation");
        // A GUID of the new matrix arrives as "Y", while the calibration's GUIDs match none of its
        // columns and arrive unchanged.
        EXPECT_EQ(seen().yGUIDs, c.expected);
        // No intermediate folder without the flag.
        EXPECT_NE(int(output->GetChildren().last()->GetNodeType()), 0x10b);
    }
}

TEST_F(NewSampleRun, RefusalsAndFailures)
{
    struct Case
    {
        const char* what;
        arma::Mat<double> data;
        bool stop;
        int resultCode;
        // The codes tell the reasons apart: -2 for data that do not fit, -3 for a stop request, -1
        // for a result node that fails.
        int expected;
        bool snvOnly;
    };
    // Centring would refuse the extra column first; SNV takes any width.
    NodeBatchTreatment snvOnly("SNV only");
    new NodeCommandPretreatSNV(&snvOnly);
    const Case cases[] = {
        {"one variable more", arma::Mat<double>{{1, 2, 4, 8}, {2, 1, 1, 3}}, false, 0, -2, true},
        {"stopped", kNew, true, 0, -3, false},
        {"result node fails", kNew, false, -1, -1, false},
    };
    for (const Case& c : cases) {
        MessageLog log(runner);
        control.stop = c.stop;
        seen().resultCode = c.resultCode;
        auto* fresh = new YMatrix("New", c.data);
        QPointer<NodeMatrix> guard(fresh);
        NodeBase* output = nullptr;
        EXPECT_EQ(runner.Apply2Matrix(model.get(), c.snvOnly ? &snvOnly : recipe, output, fresh, true, {}, control),
                  c.expected) << c.what;
        EXPECT_EQ(output, nullptr) << c.what;
        // The matrix is consumed on failure too, so a caller must not delete or reuse it after any
        // of these runs.
        EXPECT_TRUE(guard.isNull()) << c.what;
        EXPECT_EQ(log.texts().last(), "Batch Processing in Failure.") << c.what;
    }
    // Both settings outlive the loop. Left as they are, the next run could fail for the result
    // code and not for the model's class.
    control.stop = false;
    seen().resultCode = 0;

    // A model of neither base fails instead of giving an empty node.
    PlainModel plain;
    NodeBase* output = nullptr;
    EXPECT_EQ(runner.Apply2Matrix(&plain, recipe, output, new YMatrix("New", kNew), false, {}, control), -1);
    EXPECT_EQ(output, nullptr);

    // Missing arguments: nothing reported, output untouched.
    MessageLog log(runner);
    // The sentinel lives on the stack and shows that this early refusal neither clears nor
    // replaces the caller's pointer, unlike the failures above, which give null.
    NodeBase sentinel("kept");
    output = &sentinel;
    EXPECT_EQ(runner.Apply2Matrix(model.get(), recipe, output, nullptr, false, {}, control), -2);
    EXPECT_EQ(output, &sentinel);
    EXPECT_TRUE(log.messages.isEmpty());
}

TEST_F(NewSampleRun, TransferModelKeepsTheApplierResult)
{
    TestTransferModel transfer;
    transfer.SetName("Base_PDS");
    NodeBase* output = nullptr;
    auto* fresh = new YMatrix("New", kNew);
    QPointer<NodeMatrix> guard(fresh);
    // The empty response list asks for a prediction; the call with ys further down asks for a
    // validation.
    ASSERT_EQ(runner.ModelTransfer(&transfer, recipe, output, fresh, false, {}, control), 0);
    std::unique_ptr<NodeBase> owned(output);
    EXPECT_EQ(output->GetName(), "Base_PDS_Prediction");
    EXPECT_EQ(output->GetParent(), nullptr);
    EXPECT_TRUE(guard.isNull());
    // Not replayed: the applier sees the matrix as given.
    EXPECT_TRUE(arma::approx_equal(seen().newSamples, kNew, "absdiff", 0.0));
    // Only the source folder and the applier's result: no recipe is stored between them, as no
    // steps were replayed.
    ASSERT_EQ(output->GetChildren().size(), 2);
    EXPECT_EQ(int(output->GetChildren()[0]->GetNodeType()), 0x101);
    EXPECT_EQ(int(output->GetChildren()[1]->GetNodeType()), 0x1005);
    // The first result is freed and the pointer cleared, so the next call does not start from a
    // dangling one.
    owned.reset();
    output = nullptr;

    // No validation applier for this transfer kind: -1 and the matrix goes.
    auto* other = new YMatrix("New", kNew);
    QPointer<NodeMatrix> otherGuard(other);
    EXPECT_EQ(runner.ModelTransfer(&transfer, recipe, output, other, false, ys, control), -1);
    EXPECT_EQ(output, nullptr);
    EXPECT_TRUE(otherGuard.isNull());
}
