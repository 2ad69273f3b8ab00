/*
 * Checks the pretreatment commands that keep a fitted model: MSC, centring with scaling, and OSC.
 * A test runs a command on a matrix, then looks at the matrix, the messages sent, or the step
 * recorded in the matrix's history. That recorded step carries the model, so several tests fit on
 * one matrix and replay with the reuse flag on another, directly, through a batch, or after a
 * project has been saved and reopened. Expected values come from a direct call of OSC, from stored
 * fixture files or from plain matrix algebra.
 */
#include "../commands/CommandFileHelpers.h"
#include "PretreatFixture.h"

#include "batch/NodeBatchTreatment.h"
#include "pretreat/NodeCommandPretreatCenterScale.h"
#include "pretreat/NodeCommandPretreatMSC.h"
#include "pretreat/NodeCommandPretreatOSC.h"
#include "pretreat/ScatterCorrection.h"

#include <QDomDocument>

#include <functional>

using namespace pretreattest;
using namespace VLT::CDataPretreat;

namespace {

// Uses EXPECT because GoogleTest's fatal assertions need a function that returns void. After a
// failed load the caller still gets a matrix, an empty one, so the test runs on and the file name
// in the first failure tells why the later ones appear.
arma::Mat<double> fixture(const char* name)
{
    arma::Mat<double> m;
    EXPECT_TRUE(m.load(std::string(VELTRANE_TEST_DATA_DIR) + "/pretreat/" + name, arma::raw_ascii)) << name;
    return m;
}

const VLT_VeltraneDLL_Control_Data kControl;

// Finds step i of the matrix's history. The result is null when there is no history node, when i
// is past the end (value() then yields a null pointer) or when the step is of another class. The
// node stays in the matrix's tree, so callers must not delete it.
template<class T> T* historyCommand(NodeMatrix& m, int i = 0)
{
    const NodeBase* history = m.GetSubNode(NodeBase::NT_NodeBatchTreatment, false);
    return history ? qobject_cast<T*>(history->GetChildren().value(i)) : nullptr;
}

} // namespace

TEST(PretreatModels, DescriptionsOfTheParameters)
{
    NodeCommandPretreatCenterScale scaling;
    EXPECT_EQ(scaling.GetName(), "Scaling");
    EXPECT_EQ(scaling.GetDescription(), "1  Centering Method = Mean\n2  Scaling Method = None\n");
    // A centring value without a text of its own is stored as given, but its line drops out of the
    // description. The scaling line keeps the number 2 even when it stands alone.
    scaling.setParm(CenterMethod(5), Scale_Std);
    EXPECT_EQ(scaling.GetDescription(), "2  Scaling Method= Standard Deviation\n");
    EXPECT_EQ(scaling.getCenterMethod(), CenterMethod(5));

    NodeCommandPretreatOSC osc;
    EXPECT_EQ(osc.GetDescription(), "Comp 1");
    // A component count of 0 is stored as 1, so the description stays as it was.
    osc.setParm(0);
    EXPECT_EQ(osc.getComp(), 1);
    EXPECT_EQ(osc.GetDescription(), "Comp 1");
    osc.setParm(3);
    EXPECT_EQ(osc.GetDescription(), "Comp 3");
}

TEST(PretreatModels, ShortMscSetterKeepsTheDescriptionTheCloneRebuildsIt)
{
    NodeCommandPretreatMSC msc;
    EXPECT_EQ(msc.GetDescription(), "Full MSC");
    EXPECT_EQ(msc.getdMean(), 1.0);
    // The one-argument setter changes the method but not the text, so the two disagree until the
    // command is cloned.
    msc.setParm(MSC_Offset);
    EXPECT_EQ(msc.GetDescription(), "Full MSC");
    EXPECT_EQ(msc.getdMSCMethod(), MSC_Offset);

    auto m = labelled("M", arma::Mat<double>{{1, 2, 4, 3}, {2, 3, 5, 5}, {0, 2, 3, 2}});
    ASSERT_EQ(run(msc, *m), 0);
    EXPECT_EQ(m->GetName(), "M_MSC");
    EXPECT_EQ(lastHistory(*m).trimmed(), "MSC\nFull MSC");
    // The history text was written from the command that ran, hence "Full MSC", while the step
    // recorded beside it is a clone whose text was rebuilt from MSC_Offset.
    auto* clone = historyCommand<NodeCommandPretreatMSC>(*m);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetDescription(), "Common Offset");
    // The model follows the 3 x 4 data: one reference value for each of the 4 variables, one
    // coefficient for each of the 3 samples.
    EXPECT_EQ(clone->getmMean().n_elem, 4u);
    EXPECT_EQ(clone->getAcoeff().n_elem, 3u);
}

TEST(PretreatModels, ModelRefusalsLeaveTheMatrixAlone)
{
    const arma::Mat<double> data{{1, 2, 4, 3}, {2, 3, 5, 5}, {0, 2, 3, 2}};
    struct Case
    {
        const char* what;
        // A factory instead of a command: the vector copies its cases from the braced list, which
        // a unique_ptr member would forbid.
        std::function<std::unique_ptr<NodeCommandPretreat>()> make;
        arma::Mat<double> data;
        // False fits a new model to the matrix; true applies the model the command already holds.
        bool reuse;
        int messages; // the centring size test sends no failure message
    };
    const std::vector<Case> cases = {
        {"MSC of a single variable", [] { return std::make_unique<NodeCommandPretreatMSC>(); },
         arma::Mat<double>(arma::Col<double>{1, 2}), false, 2},
        {"MSC reuse without a model",
         [] {
             auto c = std::make_unique<NodeCommandPretreatMSC>();
             c->setParm(MSC_Offset);
             return c;
         },
         data, true, 2},
        {"MSC reuse of another length",
         [] {
             auto c = std::make_unique<NodeCommandPretreatMSC>();
             // A reference of 3 values against data with 4 variables.
             c->setParm(arma::Mat<double>{{1, 2, 3}}, 2.0, {}, {}, MSC_Offset);
             return c;
         },
         data, true, 2},
        {"OSC without responses", [] { return std::make_unique<NodeCommandPretreatOSC>(); }, data, false, 2},
        {"OSC reuse without a model", [] { return std::make_unique<NodeCommandPretreatOSC>(); }, data, true, 2},
        {"centring reuse of another size",
         [] {
             auto c = std::make_unique<NodeCommandPretreatCenterScale>();
             c->setCenterMat(arma::Mat<double>(1, 3, arma::fill::ones));
             c->setScaleMat(arma::Mat<double>(1, 3, arma::fill::ones));
             return c;
         },
         data, true, 1},
    };
    for (const Case& c : cases) {
        auto command = c.make();
        auto m = labelled("M", c.data);
        const Snapshot before(*m);
        // The recorder must exist before the run, or the first message is lost and list[1] is no
        // longer the failure.
        Messages log(*command);
        EXPECT_EQ(command->Apply2Matrix(m.get(), {"Missing"}, c.reuse, kControl), -1) << c.what;
        // Fatal on purpose: the lines below index the list and would read past its end if a
        // message were absent.
        ASSERT_EQ(log.list.size(), c.messages) << c.what;
        if (c.messages == 2) {
            EXPECT_EQ(log.list[1].state, 2) << c.what;
            EXPECT_TRUE(log.list[1].text.startsWith("Failed in")) << c.what;
            EXPECT_TRUE(log.list[1].text.endsWith("M")) << c.what;
        }
        before.expectUnchanged(*m);
    }
}

TEST(PretreatModels, OscUsesTheNamedResponsesAndItsModelServesNewSamples)
{
    // A fixed seed gives the same random spectra on each run.
    arma::arma_rng::set_seed(11);
    const arma::Mat<double> data = arma::randu<arma::Mat<double>>(8, 12);
    auto m = labelled("M", data);
    // Y1 is the fixture's column (10, 20, ...); "Missing" is skipped.
    NodeCommandPretreatOSC osc;
    osc.setParm(2);
    ASSERT_EQ(osc.Apply2Matrix(m.get(), {"Missing", "Y1"}, false, kControl), 0);

    arma::Mat<double> expected, W, P, T;
    // The reference result comes from calling OSC on the untouched copy of the data with the same
    // response column and the same 2 components.
    ASSERT_EQ(OSC(data, *m->getY(), 2, expected, W, P, T), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(*m->getMat(), expected, "absdiff", 1e-12));
    EXPECT_TRUE(arma::approx_equal(osc.getmW(), W, "absdiff", 1e-12));
    EXPECT_EQ(osc.getmT().n_rows, 8u);

    // The stored model on the calibration samples gives the fit's own result.
    auto again = labelled("Again", data);
    // Reuse needs no response titles: the stored W and P are enough.
    ASSERT_EQ(osc.Apply2Matrix(again.get(), {}, true, kControl), 0);
    EXPECT_TRUE(arma::approx_equal(*again->getMat(), expected, "absdiff", 1e-10));
    EXPECT_EQ(again->GetName(), "Again_OSC");
}

TEST(PretreatModels, BatchAppliesTheCalibrationModelsToTheValidationSamples)
{
    const arma::Mat<double> spectra = fixture("gasoline_x.txt");
    // Armadillo's row ranges include both ends: 14 calibration spectra here, 6 validation spectra
    // in the next line.
    const arma::Mat<double> cal = spectra.rows(0, 13);
    const arma::Mat<double> val = spectra.rows(14, 19);

    NodeBase root("Project");
    auto* batch = new NodeBatchTreatment("Recipe", &root);
    // The order of construction is the order of treatment. It also fixes the history indexes used
    // below: 0 for MSC, 1 for scaling, 2 for OSC.
    new NodeCommandPretreatMSC(batch);
    auto* scaling = new NodeCommandPretreatCenterScale(batch);
    scaling->setParm(Center_Mean, Scale_Std);
    auto* osc = new NodeCommandPretreatOSC(batch);
    osc->setParm(2);

    NodeBase* output = nullptr;
    // The batch hands its response list to the steps; OSC picks Y1 by title.
    ASSERT_EQ(batch->Apply2Matrix(output, labelled("Cal", cal).release(), false, nullptr, nullptr,
                                  labelled("Val", val).release(), nullptr, {"Y1"}, kControl),
              0);
    auto* result = output;
    ASSERT_TRUE(result);
    // Below root, the output becomes part of the project that is saved further down.
    root.PushBackChildNode(result);
    auto* calOut = qobject_cast<NodeMatrix*>(result->GetChildren().value(0));
    auto* valOut = qobject_cast<NodeMatrix*>(result->GetChildren().value(1));
    ASSERT_TRUE(calOut && valOut);
    EXPECT_EQ(valOut->GetName(), "Val_MSC_CenterScale_OSC");

    // The calibration's OSC model applied by hand to the validation data after
    // MSC and scaling worked out independently.
    auto* calOsc = historyCommand<NodeCommandPretreatOSC>(*calOut, 2);
    ASSERT_TRUE(calOsc);
    const arma::Mat<double> valScaled = fixture("cmd_msc_cs_val.txt");
    // X W gives the scores and P' turns them back into spectra, which are then taken off. W and P
    // stem from the calibration samples alone.
    const arma::Mat<double> valExpected = valScaled - valScaled * calOsc->getmW() * calOsc->getmP().t();
    EXPECT_TRUE(arma::approx_equal(*valOut->getMat(), valExpected, "absdiff", 1e-12));

    // Both histories carry the calibration's reference spectrum, centre and scale.
    for (NodeMatrix* m : {calOut, valOut}) {
        auto* msc = historyCommand<NodeCommandPretreatMSC>(*m, 0);
        auto* cs = historyCommand<NodeCommandPretreatCenterScale>(*m, 1);
        ASSERT_TRUE(msc && cs);
        // vectorise turns both sides into columns, so the check does not depend on whether the
        // reference is held as a row or a column.
        EXPECT_TRUE(arma::approx_equal(arma::vectorise(msc->getmMean()), arma::vectorise(arma::mean(cal, 0)),
                                       "absdiff", 1e-12));
        EXPECT_EQ(cs->getCenterMat().n_elem, cal.n_cols);
    }
    auto* valCs = historyCommand<NodeCommandPretreatCenterScale>(*valOut, 1);
    auto* calCs = historyCommand<NodeCommandPretreatCenterScale>(*calOut, 1);
    // No tolerance: the validation step must carry the calibration's scale itself, not one fitted
    // again on its own 6 spectra.
    EXPECT_TRUE(arma::approx_equal(valCs->getScaleMat(), calCs->getScaleMat(), "absdiff", 0.0));

    // After a project round trip the history clones replay the calibration
    // pretreatment on the raw data.
    root.takeChildNode(batch);
    delete batch;
    std::unique_ptr<NodeBase> back = cmdtest::saveAndOpen(root);
    ASSERT_TRUE(back);
    auto* reopened = qobject_cast<NodeMatrix*>(back->GetChildren().value(0)->GetChildren().value(0));
    ASSERT_TRUE(reopened);
    auto replay = labelled("Replay", cal);
    for (int i = 0; i < 3; ++i) {
        auto* step = historyCommand<NodeCommandPretreat>(*reopened, i);
        ASSERT_TRUE(step) << i;
        // Running a copy keeps the reopened history as it was read. Each step works on the result
        // of the one before, so the loop has to follow the history's order.
        std::unique_ptr<NodeBase> copy(step->Clone());
        ASSERT_EQ(qobject_cast<NodeCommandPretreat*>(copy.get())->Apply2Matrix(replay.get(), {}, true, kControl), 0);
    }
    EXPECT_TRUE(arma::approx_equal(*replay->getMat(), *reopened->getMat(), "absdiff", 1e-10));
    const arma::Mat<double> calScaled = fixture("cmd_msc_cs_cal.txt");
    auto* reOsc = historyCommand<NodeCommandPretreatOSC>(*reopened, 2);
    EXPECT_TRUE(arma::approx_equal(*reopened->getMat(),
                                   calScaled - calScaled * reOsc->getmW() * reOsc->getmP().t(), "absdiff", 1e-10));
}

TEST(PretreatModels, CentringAndScalingReplaysAfterAReload)
{
    const arma::Mat<double> spectra = fixture("gasoline_x.txt");
    NodeBase root("Project");
    auto m = labelled("M", spectra, &root);
    NodeCommandPretreatCenterScale scaling;
    scaling.setParm(Center_Mean, Scale_Std);
    ASSERT_EQ(run(scaling, *m), 0);
    EXPECT_TRUE(arma::approx_equal(*m->getMat(), fixture("autoscale.txt"), "absdiff", 1e-12));
    // The matrix is already a child of root. Letting go of the unique_ptr leaves it with one
    // owner.
    m.release();

    std::unique_ptr<NodeBase> back = cmdtest::saveAndOpen(root);
    auto* reopened = cmdtest::child<NodeMatrix>(back);
    ASSERT_TRUE(reopened);
    auto* clone = historyCommand<NodeCommandPretreatCenterScale>(*reopened);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->getScaleMethod(), Scale_Std);
    EXPECT_EQ(clone->GetDescription(), scaling.GetDescription());
    auto raw = labelled("Raw", spectra);
    ASSERT_EQ(clone->Apply2Matrix(raw.get(), {}, true, kControl), 0);
    // An exact match, so centre, scale and matrix must all come through the file without any
    // rounding.
    EXPECT_TRUE(arma::approx_equal(*raw->getMat(), *reopened->getMat(), "absdiff", 0.0));
}
