/*
 * Drives the manual baseline dialog as a user would, with presses on the plot canvas and clicks on
 * its buttons, then reads the outcome back from the plot. Each test builds a Window, whose
 * constructor loads a matrix of synthetic spectra into a shown dialog. Presses turn a data point
 * into a pixel and hand it to slot_selected; anchors, fit flags and curves are then read from the
 * sample objects. Expected numbers come from a second call of manualSpectra with the same row
 * count, or from a stored reference file. Controls are found by caption or object name, so
 * renaming one breaks the tests that use it.
 */
#include "PretreatFixture.h"

#include "plots/NearestPoint.h"
#include "pretreat/BaseLineRemove_Manual.h"
#include "pretreat/BaseLineRemove_Manual_Plot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeView>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

using namespace VLT::Interfaces;
using namespace pretreattest;

namespace {

// Rows of 30 points: a curved background, a peak at point 15 and a level of
// its own per sample (tests/reference/manual_baseline.py builds row 0 alike).
arma::mat manualSpectra(int rows)
{
    // No random part, so a test can call this again with the same row count and get identical data
    // to compare with. At the peak, row u holds 1 + u + 0.002 * 225 + 0.8 = u + 2.25.
    arma::mat x(rows, 30);
    for (int u = 0; u < rows; ++u)
        for (int t = 0; t < 30; ++t)
            x(u, t) = 1.0 + u + 0.002 * t * t + 0.8 * std::exp(-0.5 * std::pow((t - 15.0) / 2.0, 2));
    return x;
}

// Copies the y values out of the curve, so a row taken before a change still holds the old values
// after the dialog redraws.
arma::rowvec curveY(const QwtPlotCurve* curve)
{
    arma::rowvec y(curve->dataSize());
    for (size_t i = 0; i < curve->dataSize(); ++i)
        y(i) = curve->sample(i).y();
    return y;
}

// Members are destroyed in reverse order: the dialog goes first of the three linked objects, then
// the model, then the root they both point at. Moving root below them would leave them with a dead
// pointer during teardown.
struct Window
{
    NodeProject root{QStringLiteral("P")};
    NodeMatrix* matrix;
    std::unique_ptr<ProjectTreeModel> model;
    std::unique_ptr<BaseLineRemove_Manual> dialog;
    Boxes boxes;

    explicit Window(int rows, const QString& name = QStringLiteral("Corn"))
    {
        matrix = new NodeMatrix(name, manualSpectra(rows), true, true, &root);
        model = std::make_unique<ProjectTreeModel>(&root);
        dialog = std::make_unique<BaseLineRemove_Manual>(0, model.get(), &root);
        // Size, show and event processing come first because the tests work in pixels, and the
        // canvas has a usable geometry only after it has been laid out.
        dialog->resize(1400, 900);
        dialog->show();
        QApplication::processEvents();
        // addMatrix takes no argument, so the tree's current index has to name the matrix
        // beforehand. Index (0, 0) is the first node under the root.
        dialog->treeView()->setCurrentIndex(model->index(0, 0));
        dialog->addMatrix();
        QApplication::processEvents();
    }

    BaseLineRemove_Manual_Plot* plot() const { return dialog->plotWidget(); }
    BaseLineRemove_SampleProperty* sample(int u) const { return plot()->sample(u); }

    // A press on the canvas at point t (0-based) of sample u's shown curve.
    void press(int u, int t, bool left = true, bool ctrl = false)
    {
        // A replot brings the axis scales up to date with the curves. Without it the pixel could
        // be worked out from the scale of an earlier state and hit another point.
        plot()->plot()->replot();
        const QwtPlotCurve* curve = sample(u)->sampleCurve;
        // The position is taken from the shown curve, so it includes any offset that lifts the
        // curve above its data.
        const QPointF at = plotToPixel(plot()->plot(), curve->sample(size_t(t)));
        plot()->slot_selected(at.toPoint(), left, ctrl);
    }
    void anchor(int u, const QVector<int>& points, bool ctrl = false)
    {
        // The position is worked out anew for each press, since an earlier anchor may have changed
        // the curves and with them the axis scale.
        for (int t : points)
            press(u, t, true, ctrl);
    }
    QPushButton* button(const QString& text) const
    {
        // "Next Group" is the caption of a button and of a check box, so the widget type has to be
        // part of the search. A caption that is not found gives null, which the callers
        // dereference unchecked.
        for (auto* b : dialog->findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
    QCheckBox* check(const QString& text) const
    {
        for (auto* b : dialog->findChildren<QCheckBox*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
    QSpinBox* order() const
    {
        // A spin box has no caption to search for, hence the lookup by object name.
        return dialog->findChild<QSpinBox*>(QStringLiteral("Method_Polynomial_fitting_Spinbox"));
    }
};

} // namespace

// With two samples the group size can be 1 or 2 and both samples fit on the first page, so there
// is no next group to go to or to carry anchors into.
TEST(BaseLineRemoveManual, TwoSamplesLimitTheGroupSizeAndShowBoth)
{
    Window w(2);
    EXPECT_EQ(w.dialog->groupSizeBox()->minimum(), 1);
    EXPECT_EQ(w.dialog->groupSizeBox()->maximum(), 2);
    EXPECT_EQ(w.plot()->displayedSamples(), QVector<int>({0, 1}));
    EXPECT_FALSE(w.button("Next Group")->isEnabled());
    EXPECT_FALSE(w.check("Next Group")->isEnabled());
    EXPECT_TRUE(w.dialog->parameterPanel()->isEnabled());
    EXPECT_EQ(w.sample(0)->sampleCurve->pen().width(), 4);
}

TEST(BaseLineRemoveManual, AnchorsFitFromTheFourthAndTheGroupWaitsForEveryFit)
{
    Window w(5);
    // The row count must not differ from the Window's; the data of row 0 are then the same to the
    // last bit, which allows the zero tolerance below.
    const arma::rowvec y0 = manualSpectra(5).row(0);
    w.anchor(0, {2, 7, 12});
    w.press(0, 7); // the same point again adds nothing
    EXPECT_EQ(w.sample(0)->anchors, QVector<int>({2, 7, 12}));
    EXPECT_FALSE(w.sample(0)->fitted);
    // Until there is a fit the baseline is a flat zero and the corrected curve equals the raw data
    // exactly.
    EXPECT_TRUE(arma::all(curveY(w.sample(0)->baselineCurve) == 0.0));
    EXPECT_TRUE(arma::approx_equal(curveY(w.sample(0)->correctedCurve), y0, "absdiff", 0.0));

    // The default order is 3, and a cubic has four coefficients, so the fourth distinct anchor is
    // the first that permits a fit.
    w.anchor(0, {18});
    EXPECT_TRUE(w.sample(0)->fitted);
    // A right press on an anchor dot takes that one anchor away.
    w.plot()->plot()->replot();
    // The anchors are now 2, 7, 12, 18, so dot 1 is point 7. Taking it away leaves three, and the
    // fit is dropped again.
    const QPointF dot = plotToPixel(w.plot()->plot(), w.sample(0)->anchorCurve->sample(1));
    w.plot()->slot_selected(dot.toPoint(), false, false);
    EXPECT_EQ(w.sample(0)->anchors, QVector<int>({2, 12, 18}));
    EXPECT_FALSE(w.sample(0)->fitted);
    // Back to four anchors, so sample 0 is fitted and cannot be among those the box names.
    w.anchor(0, {25});

    // Samples 1 and 2 have no fit yet: the group stays and the box names them.
    w.button("Next Group")->click();
    // The box counts samples from 1: indices 1 and 2 appear as #_2 and #_3.
    ASSERT_EQ(w.boxes.texts.size(), 1);
    EXPECT_EQ(w.boxes.texts[0].toStdString(),
              " |More Data Points need to be Selected for Fitting to the Following Samples:   #_2,  #_3,  ");
    EXPECT_EQ(w.plot()->displayedSamples(), QVector<int>({0, 1, 2}));

    // "Current Group" copies the selected sample's anchors to the whole group.
    w.button("Current Group")->click();
    for (int u : {1, 2}) {
        EXPECT_EQ(w.sample(u)->anchors, QVector<int>({2, 12, 18, 25}));
        EXPECT_TRUE(w.sample(u)->fitted);
    }
    // Moving on carries the anchors (the "Next Group" box is checked).
    w.button("Next Group")->click();
    // Five samples in groups of three leave two for the last group, which is why Next Group is
    // disabled there.
    EXPECT_EQ(w.plot()->displayedSamples(), QVector<int>({3, 4}));
    EXPECT_EQ(w.sample(3)->anchors, QVector<int>({2, 12, 18, 25}));
    EXPECT_TRUE(w.sample(4)->fitted);
    EXPECT_FALSE(w.button("Next Group")->isEnabled());
    EXPECT_TRUE(w.button("Previous Group")->isEnabled());
}

TEST(BaseLineRemoveManual, FittedBaselineMatchesTheReferenceCubic)
{
    Window w(3);
    w.anchor(0, {2, 7, 12, 18, 25});
    arma::mat expected;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/pretreat/manual_baseline_o3.csv";
    // Stops here if the file cannot be read; the comparison below would otherwise index a row of
    // an empty matrix.
    ASSERT_TRUE(expected.load(path, arma::csv_ascii)) << path;
    // Kept as a copy, because the change of order further down replaces the curve's values.
    const arma::rowvec baseline = curveY(w.sample(0)->baselineCurve);
    ASSERT_EQ(baseline.n_elem, 30u);
    EXPECT_TRUE(arma::approx_equal(baseline, arma::rowvec(expected.row(0)), "absdiff", 1e-9));
    const arma::rowvec y0 = manualSpectra(3).row(0);
    EXPECT_TRUE(arma::approx_equal(curveY(w.sample(0)->correctedCurve), y0 - baseline, "absdiff", 1e-12));

    // Order 1 through the same anchors is another fit.
    w.order()->setValue(1);
    EXPECT_FALSE(arma::approx_equal(curveY(w.sample(0)->baselineCurve), baseline, "absdiff", 1e-6));
}

TEST(BaseLineRemoveManual, CtrlSelectsASecondCurveAndOnlyTheApplyButtonsSetOrders)
{
    Window w(3);
    w.anchor(0, {3});
    // The Ctrl press sets an anchor on sample 1 and also keeps sample 0 selected, which makes two
    // selected curves.
    w.press(1, 20, true, true);
    EXPECT_EQ(w.sample(1)->anchors, QVector<int>({20}));
    ASSERT_EQ(w.plot()->selectedCurves().size(), 2);
    EXPECT_FALSE(w.button("Current Group")->isEnabled());
    EXPECT_FALSE(w.check("Next Group")->isEnabled());
    EXPECT_FALSE(w.check("Previous Group")->isEnabled());
    EXPECT_TRUE(w.button("Current Selected Samples(using Ctrl Key)")->isEnabled());

    w.order()->setValue(2);
    // The cast is unchecked and holds only while the dialog works with polynomial fitting, whose
    // sample type carries the order.
    auto orderOf = [&](int u) { return static_cast<Polynomial_fitting_SampleProperty*>(w.sample(u))->order; };
    // Both selected samples keep order 3: with two curves selected the spin box alone changes
    // nothing.
    EXPECT_EQ(orderOf(0), 3);
    EXPECT_EQ(orderOf(1), 3);
    w.button("Current Selected Samples(using Ctrl Key)")->click();
    EXPECT_EQ(orderOf(0), 2);
    EXPECT_EQ(orderOf(1), 2);
    // Sample 2 was not selected, so it keeps its order until the "Current Samples" button reaches
    // it too.
    EXPECT_EQ(orderOf(2), 3);
    w.button("Current Samples")->click();
    EXPECT_EQ(orderOf(2), 2);
}

TEST(BaseLineRemoveManual, OffsetLiftsTheShownCurvesButNotTheCorrectedOnesOrTheResult)
{
    Window w(3);
    w.anchor(0, {2, 7, 12, 18, 25});
    w.button("Current Group")->click();
    const arma::mat data = manualSpectra(3);
    const arma::rowvec corrected1 = curveY(w.sample(1)->correctedCurve);
    // The offset is a percentage of the range of row 0, and sample u is lifted u times. With 10
    // that makes 0, 0.1 * r and 0.2 * r for samples 0, 1 and 2.
    const double r = data.row(0).max() - data.row(0).min();
    w.dialog->offsetBox()->setValue(10);
    EXPECT_TRUE(arma::approx_equal(curveY(w.sample(0)->sampleCurve), arma::rowvec(data.row(0)), "absdiff", 1e-12));
    EXPECT_TRUE(arma::approx_equal(curveY(w.sample(1)->sampleCurve), arma::rowvec(data.row(1) + 0.1 * r), "absdiff",
                                   1e-12));
    EXPECT_TRUE(arma::approx_equal(curveY(w.sample(2)->sampleCurve), arma::rowvec(data.row(2) + 0.2 * r), "absdiff",
                                   1e-12));
    EXPECT_TRUE(arma::approx_equal(curveY(w.sample(1)->correctedCurve), corrected1, "absdiff", 1e-9));

    // The result comes without a parent, so the test has to own it.
    std::unique_ptr<NodeMatrix> made(w.dialog->createResultMatrix());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(arma::approx_equal(arma::rowvec(made->getMat()->row(1)), corrected1, "absdiff", 1e-9));
}

TEST(BaseLineRemoveManual, UncheckingAllDisplayBoxesAndCheckingOneBringsTheGroupBack)
{
    Window w(5);
    w.dialog->groupSizeBox()->setValue(2);
    EXPECT_EQ(w.plot()->displayedSamples(), QVector<int>({0, 1}));
    // With the last of the three boxes unchecked no sample counts as displayed, and the curve
    // settings are disabled with it.
    for (const char* text : {"Original Data", "Selected Baseline", "Results after Processing."})
        w.check(text)->setChecked(false);
    EXPECT_TRUE(w.plot()->displayedSamples().isEmpty());
    EXPECT_FALSE(w.dialog->findChild<QWidget*>("Curve_Para")->isEnabled());
    w.check("Selected Baseline")->setChecked(true);
    w.check("Original Data")->setChecked(true);
    // The same group returns, so the page and the group size of 2 survive the time without curves.
    EXPECT_EQ(w.plot()->displayedSamples(), QVector<int>({0, 1}));
}

TEST(BaseLineRemoveManual, ResultKeepsUnfittedRowsAndTakesAUniqueName)
{
    Window w(3);
    // The taken name differs from the wanted one only in the case of its first letter. Names are
    // compared without case, so the result gets the suffix _1.
    new NodeMatrix(QStringLiteral("corn_BaseLineRemove(Polynomial_fitting)"), arma::mat(1, 1), true, true, &w.root);
    std::unique_ptr<NodeMatrix> untouched(w.dialog->createResultMatrix());
    ASSERT_NE(untouched, nullptr);
    // Nothing is fitted yet, so the result must equal the data bit for bit, hence the tolerance of
    // 0.
    EXPECT_TRUE(arma::approx_equal(*untouched->getMat(), manualSpectra(3), "absdiff", 0.0));
    EXPECT_EQ(untouched->GetName(), "Corn_BaseLineRemove(Polynomial_fitting)_1");
    EXPECT_EQ(untouched->GetParent(), nullptr);
    EXPECT_EQ(untouched->getRowGUIDs(), w.matrix->getRowGUIDs());

    w.anchor(0, {2, 7, 12, 18, 25});
    std::unique_ptr<NodeMatrix> made(w.dialog->createResultMatrix());
    EXPECT_TRUE(arma::approx_equal(arma::rowvec(made->getMat()->row(0)), curveY(w.sample(0)->correctedCurve),
                                   "absdiff", 1e-12));
    // Rows 1 and 2 stay exact copies although row 0 is now corrected: the fit is applied row by
    // row.
    EXPECT_TRUE(arma::approx_equal(arma::mat(made->getMat()->rows(1, 2)), arma::mat(manualSpectra(3).rows(1, 2)),
                                   "absdiff", 0.0));

    // Removed data leave nothing to build.
    w.button("Remove")->click();
    // After Remove the result is null, not an empty matrix, so a caller has to test the pointer.
    EXPECT_EQ(w.dialog->createResultMatrix(), nullptr);
    EXPECT_FALSE(w.dialog->parameterPanel()->isEnabled());
    EXPECT_TRUE(w.button("Add")->isEnabled());
}
