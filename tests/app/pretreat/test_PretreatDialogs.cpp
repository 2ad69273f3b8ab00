// The method dialogs: ranges fitted to the data, their special rules, and
// OK adding exactly what their command makes of a copy of the data.
#include "PretreatFixture.h"

#include "core/Progress.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

#include <functional>

using namespace pretreattest;

namespace {

// Both limits in one value, so one comparison checks them together and a failure prints the pair.
std::pair<int, int> range(const QSpinBox* box)
{
    return {box->minimum(), box->maximum()};
}

using Range = std::pair<int, int>;

// The data the dialog's last command makes of a fresh copy of source.
arma::mat appliedDirectly(NodeMatrix* added, NodeMatrix* source, const QStringList& titles = {})
{
    // Every failure ends in an empty matrix. The caller asserts that the result is not empty, so a
    // missing step or a failed command cannot pass as a match.
    NodeCommandPretreat* step = lastStep(added);
    if (step == nullptr)
        return {};
    // Works on clones of both the step and the source, so neither the added matrix's history nor
    // the project's data is touched. The unique_ptrs free them on every return.
    std::unique_ptr<NodeBase> command(step->Clone());
    std::unique_ptr<NodeBase> copy(source->Clone());
    const VLT_VeltraneDLL_Control_Data control;
    if (static_cast<NodeCommandPretreat*>(command.get())->Apply2Matrix(static_cast<NodeMatrix*>(copy.get()), titles,
                                                                        false, control)
        != 0)
        return {};
    return *static_cast<NodeMatrix*>(copy.get())->getMat();
}

} // namespace

TEST(PretreatDialogs, RangesFollowTheChosenData)
{
    Project p;
    Boxes boxes;
    {
        MoveAverageDlg dialog(p.model.get(), &p.root);
        p.choose(dialog, p.matrix);
        EXPECT_EQ(range(dialog.panel()->m_left), Range(0, 100));
        EXPECT_EQ(range(dialog.panel()->m_right), Range(0, 100));
    }
    {
        ReduceAverageDialog dialog(p.model.get(), &p.root);
        p.choose(dialog, p.matrix);
        // At most half of the 100 variables, so that at least two averaged points remain.
        EXPECT_EQ(range(dialog.panel()->m_factor), Range(2, 50));
    }
    {
        Aliment_COWDialg dialog(p.model.get(), &p.root);
        p.choose(dialog, p.matrix);
        // The segment is limited by the 100 variables, the reference by the 13 samples, as it is a
        // sample number counted from 1.
        EXPECT_EQ(range(dialog.panel()->m_segment), Range(5, 99));
        EXPECT_EQ(range(dialog.panel()->m_reference), Range(1, 13));
    }
    {
        // A row set and a column set: 7 samples, 30 variables.
        GapSegDlg dialog(p.model.get(), &p.root);
        p.choose(dialog, p.rows);
        p.choose(dialog, p.cols);
        // The limits follow the sub-matrix, not the matrix behind it: 30 variables give 29, where
        // the full 100 would give 99.
        EXPECT_EQ(range(dialog.panel()->m_segment), Range(1, 29));
        EXPECT_EQ(range(dialog.panel()->m_gap), Range(1, 29));
    }
    {
        NormalizeDlg dialog(p.model.get(), &p.root);
        p.choose(dialog, p.matrix);
        EXPECT_EQ(range(dialog.panel()->m_peakIndex), Range(1, 100));
    }
    {
        OSCDialog dialog(p.model.get(), &p.root);
        p.choose(dialog, p.matrix);
        EXPECT_EQ(range(dialog.panel()->m_components), Range(1, 99));
        ASSERT_EQ(dialog.panel()->m_response->count(), 1);
        EXPECT_EQ(dialog.panel()->m_response->itemText(0), "y");
    }
    {
        InterpolateDialog dialog(p.model.get(), &p.root);
        p.choose(dialog, p.matrix);
        EXPECT_EQ(dialog.panel()->m_labelName->currentText(), "WL");
        // The axis runs from 1000 to 1198. Each box stops 0.01 short of the other's value, so
        // start stays below end: 1198 - 0.01 = 1197.99 and 1000 + 0.01 = 1000.01.
        EXPECT_DOUBLE_EQ(dialog.panel()->m_start->value(), 1000.0);
        EXPECT_DOUBLE_EQ(dialog.panel()->m_start->maximum(), 1197.99);
        EXPECT_DOUBLE_EQ(dialog.panel()->m_end->value(), 1198.0);
        EXPECT_DOUBLE_EQ(dialog.panel()->m_end->minimum(), 1000.01);
    }
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST(PretreatDialogs, SavitzkyGolayOrdersStayWithinTheWindow)
{
    Project p;
    DeriSGDlg dialog(p.model.get(), &p.root);
    p.choose(dialog, p.matrix);
    pretreatDerivativeSGPropertyDlg* panel = dialog.panel();
    EXPECT_EQ(range(panel->m_left), Range(1, 99));
    panel->m_left->setValue(2); // the synchronised right box follows
    EXPECT_EQ(panel->m_right->value(), 2);
    // The highest degree is left + right - 1: 2 + 2 - 1 = 3 here, and 1 + 1 - 1 = 1 once the
    // window shrinks.
    EXPECT_EQ(range(panel->m_degree), Range(1, 3));
    panel->m_degree->setValue(3);
    // The derivative cannot exceed the degree, so its limit opens up only after the degree has
    // been raised.
    EXPECT_EQ(range(panel->m_derivative), Range(1, 3));
    // Shrinking the window lowers the limit of the degree, and through it that of the derivative,
    // in one go.
    panel->m_left->setValue(1);
    EXPECT_EQ(range(panel->m_degree), Range(1, 1));
    EXPECT_EQ(range(panel->m_derivative), Range(1, 1));

    SGDlg smoothing(p.model.get(), &p.root);
    p.choose(smoothing, p.matrix);
    // Smoothing accepts 0 points on the left, where the derivative dialog starts at 1, but it
    // limits the degree by the same rule.
    EXPECT_EQ(range(smoothing.panel()->m_left), Range(0, 100));
    smoothing.panel()->m_left->setValue(2);
    EXPECT_EQ(range(smoothing.panel()->m_degree), Range(1, 3));
}

TEST(PretreatDialogs, NormalisationKinds)
{
    Project p;
    NormalizeDlg dialog(p.model.get(), &p.root);
    preNormalizePropertyDlg* panel = dialog.panel();
    // The dialog shows all six kinds, unlike a batch step's peak panel.
    EXPECT_FALSE(panel->m_areaBtn->isHidden());
    EXPECT_FALSE(panel->m_rangeBtn->isHidden());

    const std::pair<QRadioButton*, int> kinds[] = {
        {panel->m_areaBtn, NodeBase::NT_NodeCommandPretreatNormalizeAreaNorm},
        {panel->m_unitVectorBtn, NodeBase::NT_NodeCommandPretreatNormalizeUnitVector},
        {panel->m_meanBtn, NodeBase::NT_NodeCommandPretreatNormalizeMeanNorm},
        {panel->m_maxBtn, NodeBase::NT_NodeCommandPretreatNormalizeMaxNorm},
        {panel->m_rangeBtn, NodeBase::NT_NodeCommandPretreatNormalizeRangeNorm},
        {panel->m_peakBtn, NodeBase::NT_NodeCommandPretreatNormalizePeakNorm}};
    // currentCommand is asked after each tick, since the kind of normalisation is a command class
    // of its own and not a parameter of one shared command.
    for (const auto& [button, type] : kinds) {
        button->setChecked(true);
        EXPECT_EQ(dialog.currentCommand()->GetNodeType(), type);
    }
    // None ticked: area.
    for (const auto& kind : kinds) {
        // Qt does not let the ticked button of an exclusive group be unticked, so the exclusivity
        // has to go first. It stays off for the rest of the test.
        kind.first->setAutoExclusive(false);
        kind.first->setChecked(false);
    }
    EXPECT_EQ(dialog.currentCommand()->GetNodeType(), NodeBase::NT_NodeCommandPretreatNormalizeAreaNorm);

    // The peak index counts only with peak ticked.
    p.choose(dialog, p.matrix);
    dialog.m_previewBox->setChecked(true);
    // A copy, because the change of the peak index may replace the result it is compared with.
    const arma::mat area = *dialog.resultMatrix()->getMat();
    panel->m_peakIndex->setValue(50);
    EXPECT_TRUE(arma::approx_equal(*dialog.resultMatrix()->getMat(), area, "absdiff", 0.0));
    panel->m_peakBtn->setChecked(true);
    const arma::mat& peak = *dialog.resultMatrix()->getMat();
    const arma::mat& x = *p.matrix->getMat();
    // The peak index counts from 1, so 50 means column 49. Each row is divided by its own value
    // there, which turns that column into 1.
    EXPECT_NEAR(peak(3, 7), x(3, 7) / x(3, 49), 1e-12);
    EXPECT_NEAR(peak(3, 49), 1.0, 1e-12);
}

TEST(PretreatDialogs, OSCWithoutResponsesNeverRuns)
{
    // The second flag leaves out the responses; the first, false in the interpolation test below,
    // leaves out the x axis.
    Project p(true, false);
    Boxes boxes;
    OSCDialog dialog(p.model.get(), &p.root);
    p.choose(dialog, p.matrix);
    EXPECT_EQ(dialog.panel()->m_response->count(), 0);
    // Clicked directly because the run is meant to be refused: one warning, no result, and the
    // dialog stays open.
    dialog.okButton()->click();
    EXPECT_EQ(boxes.texts, QStringList{"Warning!|Please Select Dependent Variable y First."});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.resultMatrix(), nullptr);
    EXPECT_EQ(p.root.GetChildren().size(), 2);
    // The refusal must not block the way out, so Cancel still has to close the dialog.
    dialog.m_buttonBox->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(PretreatDialogs, InterpolationRefusesDataWithoutAnXAxis)
{
    Project p(false, true);
    Boxes boxes;
    InterpolateDialog dialog(p.model.get(), &p.root);
    // Tried with the matrix and with a row set of it, as the axis has to be looked up behind a set
    // too. Each attempt brings one box, hence the two equal texts below.
    for (NodeBase* node : {static_cast<NodeBase*>(p.matrix), static_cast<NodeBase*>(p.rows)})
        p.choose(dialog, node);
    EXPECT_EQ(boxes.texts, QStringList(QVector<QString>(
                               2, "Warning!|No X-axis is Included in the Selected Data and cannot be Processed.")
                                           .toList()));
    EXPECT_EQ(dialog.m_chosenList->count(), 0);
}

TEST(PretreatDialogs, DialogsWithoutParametersHideDefaultParameters)
{
    Project p;
    SNVDlg snv(p.model.get(), &p.root);
    TransposeDlg transpose(p.model.get(), &p.root);
    BaseLineRemove_Offset offset(p.model.get(), &p.root);
    MSCDialog msc(p.model.get(), &p.root);
    EXPECT_TRUE(snv.m_defaultBtn->isHidden());
    EXPECT_TRUE(transpose.m_defaultBtn->isHidden());
    EXPECT_TRUE(offset.m_defaultBtn->isHidden());
    // The counterexample: MSC has parameters, so its button stays. isHidden is used since none of
    // these dialogs is shown.
    EXPECT_FALSE(msc.m_defaultBtn->isHidden());
}

TEST(PretreatDialogs, DefaultParametersLoadTheStoredDefaults)
{
    Project p;
    MoveAverageDlg dialog(p.model.get(), &p.root);
    dialog.panel()->m_left->setValue(9);
    // The command follows the panel at once, so the 5 below really comes from the button and not
    // from a command that was never changed.
    EXPECT_EQ(dialog.command()->getWndSize_L(), 9);
    dialog.m_defaultBtn->click();
    EXPECT_EQ(dialog.panel()->m_left->value(), 5);
    EXPECT_EQ(dialog.command()->getWndSize_L(), 5);
}

TEST(PretreatDialogs, TwoStepFormsAddNothingThemselves)
{
    Project p;
    Boxes boxes;
    Aliment_COWDialg cow(p.model.get(), &p.root);
    // Changes the title and the OK button, and turns OK from adding the matrix into handing it
    // over through getResultMatrix.
    cow.setManualOperationMode();
    EXPECT_EQ(cow.windowTitle(), "COW with Manual Operation");
    EXPECT_EQ(cow.okButton()->text(), "Next Step");
    p.choose(cow, p.matrix);
    cow.okButton()->click();
    EXPECT_EQ(cow.result(), QDialog::Accepted);
    // Still the two nodes from the start, although the dialog was accepted.
    EXPECT_EQ(p.root.GetChildren().size(), 2);
    NodeMatrix* aligned = cow.getResultMatrix();
    ASSERT_NE(aligned, nullptr);
    // The handed-over matrix keeps the plain source name without a method suffix, and it has no
    // parent.
    EXPECT_EQ(aligned->GetName(), "Spectra");
    EXPECT_EQ(aligned->GetParent(), nullptr);

    BaseLineRemove_airPLSDialog airPLS(p.model.get(), &p.root);
    airPLS.setManualOperationMode();
    EXPECT_EQ(airPLS.windowTitle(), "airPLS with Manual Operation for Baseline Correction");
    EXPECT_EQ(airPLS.okButton()->text(), "Next Step");
    p.choose(airPLS, p.matrix);
    airPLS.okButton()->click();
    EXPECT_EQ(p.root.GetChildren().size(), 2);
    ASSERT_NE(airPLS.getResultMatrix(), nullptr);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST(PretreatDialogs, OKAddsWhatTheCommandMakesOfACopy)
{
    using Make = std::function<std::unique_ptr<PretreatBaseDialog>(Project&)>;
    // The pointer serves only to carry a type; it is null and never dereferenced. decltype
    // recovers the dialog class, and the lambda returned builds one for a given project.
    const auto make = [](auto* tag) -> Make {
        using Dialog = std::remove_pointer_t<decltype(tag)>;
        return [](Project& p) { return std::make_unique<Dialog>(p.model.get(), &p.root); };
    };
    struct Case
    {
        // Also the expected window title, so it has to match the dialog's text to the last full
        // stop.
        const char* title;
        Make dialog;
        std::function<void(PretreatBaseDialog&)> tune;
    };
    const auto none = [](PretreatBaseDialog&) {};
    const Case cases[] = {
        {"COW (Correlation Optimized Warping) Method for Alignment", make((Aliment_COWDialg*)nullptr), none},
        {"airPLS Method for Baseline Correction", make((BaseLineRemove_airPLSDialog*)nullptr), none},
        {"Linear Offset Method for Baseline Correction", make((BaseLineRemove_Offset*)nullptr), none},
        {"Variable Scaling.", make((CenterScaleDialog*)nullptr), none},
        {"Direct Difference Method for Derivative", make((DeriDiffDlg*)nullptr), none},
        {"Gap Method for Derivative", make((GapDlg*)nullptr), none},
        {"Gap-Seg Method for Derivative", make((GapSegDlg*)nullptr), none},
        {"Savitzky-Golay Method for Derivative", make((DeriSGDlg*)nullptr), none},
        {"De-trending.", make((DeTrendingDialog*)nullptr), none},
        {"Interpolation", make((InterpolateDialog*)nullptr),
         [](PretreatBaseDialog& d) { static_cast<InterpolateDialog&>(d).panel()->m_interval->setValue(3.0); }},
        {"Median Filter Method for Smoothing.", make((MedianFilterDlg*)nullptr), none},
        {"Moving Average for Smoothing.", make((MoveAverageDlg*)nullptr), none},
        {"Gaussian Filter for Smoothing.", make((GaussiaFilterDlg*)nullptr), none},
        {"MSC", make((MSCDialog*)nullptr), none},
        {"Add Noise", make((NoiseDialog*)nullptr),
         [](PretreatBaseDialog& d) {
             // With level and deviation at zero the noise vanishes. Otherwise the second
             // application would draw other random numbers and could not agree with the first.
             static_cast<NoiseDialog&>(d).panel()->m_level->setValue(0.0);
             static_cast<NoiseDialog&>(d).panel()->m_std->setValue(0.0);
         }},
        {"Sample Normalization", make((NormalizeDlg*)nullptr),
         [](PretreatBaseDialog& d) { static_cast<NormalizeDlg&>(d).panel()->m_maxBtn->setChecked(true); }},
        {"OSC", make((OSCDialog*)nullptr), none},
        {"Penalized Least Squares", make((SmoothPLSDlg*)nullptr), none},
        {"Quantile", make((QuantileNormDialog*)nullptr), none},
        {"Reduce Average", make((ReduceAverageDialog*)nullptr), none},
        {"Savitzky Golay Method for Derivative", make((SGDlg*)nullptr), none},
        {"SNV Transformation", make((SNVDlg*)nullptr), none},
        {"Data Transpose", make((TransposeDlg*)nullptr), none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A new project per dialog keeps the count at two nodes before OK, so the third is the one
        // just added.
        Project p;
        Boxes boxes;
        std::unique_ptr<PretreatBaseDialog> dialog = c.dialog(p);
        EXPECT_EQ(dialog->windowTitle(), c.title);
        EXPECT_FALSE(dialog->windowIcon().isNull());
        // Data first, then tune: choosing data sets the ranges of the panel, and a value entered
        // earlier could be changed by that.
        p.choose(*dialog, p.matrix);
        c.tune(*dialog);
        pressOK(*dialog);
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(';').toStdString();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        ASSERT_EQ(p.root.GetChildren().size(), 3);
        auto* added = qobject_cast<NodeMatrix*>(p.root.GetChildren().last());
        ASSERT_NE(added, nullptr);
        // Only the beginning is checked, because the suffix differs from method to method.
        EXPECT_TRUE(added->GetName().startsWith("Spectra_")) << added->GetName().toStdString();
        // OSC works with a response, so its command needs the title of y; the others are run with
        // an empty list.
        const QStringList titles = qobject_cast<OSCDialog*>(dialog.get()) ? QStringList{"y"} : QStringList();
        // The step is taken from the added matrix, so this also proves that the recorded step with
        // its parameters reproduces the data it is stored with.
        const arma::mat expected = appliedDirectly(added, p.matrix, titles);
        ASSERT_FALSE(expected.is_empty());
        EXPECT_TRUE(arma::approx_equal(*added->getMat(), expected, "absdiff", 1e-12));
    }
}
