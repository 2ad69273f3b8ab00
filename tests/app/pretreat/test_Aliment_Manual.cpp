/*
 * Operates the manual alignment dialog through its widgets and plot, and checks sample groups,
 * marks, lifted curves and the resulting matrix. Window builds a project with one matrix, shows
 * the dialog and adds the matrix from the tree, so each test that uses it starts with curves
 * drawn. Marks are set by converting a sample point to a pixel and passing it to the plot's
 * selection slot. Message boxes are answered by the fixture's Boxes, which keeps their texts for
 * the last test.
 */
#include "PretreatFixture.h"

#include "plots/NearestPoint.h"
#include "pretreat/Aliment_Manual.h"
#include "pretreat/Aliment_Manual_Plot.h"
#include "pretreat/ManualPlotParts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeView>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>

using namespace VLT::Interfaces;
using namespace pretreattest;

namespace {

double gauss(double t, double centre, double width)
{
    return std::exp(-0.5 * std::pow((t - centre) / width, 2));
}

// Two peaks per sample, moved right by 2 points per sample, on a low slope.
arma::mat peaks(int rows, int cols = 80)
{
    // Sample 0 has its peaks at 20 and 50, sample 1 at 22 and 53, sample 2 at 24 and 56. The
    // second peak moves 3 points per sample, so the gap widens and no single shift can align both
    // peaks.
    arma::mat x(rows, cols);
    for (int u = 0; u < rows; ++u)
        for (int t = 0; t < cols; ++t)
            x(u, t) = 0.1 + 0.001 * t + gauss(t, 20.0 + 2 * u, 3.0) + 0.6 * gauss(t, 50.0 + 3 * u, 4.0);
    return x;
}

struct Window
{
    NodeProject root{QStringLiteral("P")};
    NodeMatrix* matrix;
    std::unique_ptr<ProjectTreeModel> model;
    std::unique_ptr<Aliment_Manual> dialog;
    // As a member it is constructed before the constructor body runs, so boxes are already
    // answered while the dialog is created and filled.
    Boxes boxes;

    explicit Window(const arma::mat& data, int groupSize = 3)
    {
        matrix = new NodeMatrix(QStringLiteral("Spectra"), data, true, true, &root);
        model = std::make_unique<ProjectTreeModel>(&root);
        dialog = std::make_unique<Aliment_Manual>(model.get(), &root);
        dialog->groupSizeBox()->setValue(groupSize);
        dialog->resize(1400, 900);
        dialog->show();
        QApplication::processEvents();
        // The matrix is the root's only child here, hence index (0, 0); it must be current before
        // addMatrix(), which works on the tree's choice.
        dialog->treeView()->setCurrentIndex(model->index(0, 0));
        dialog->addMatrix();
        QApplication::processEvents();
    }

    Aliment_Manual_Plot* plot() const { return dialog->plotWidget(); }

    void press(const QwtPlotCurve* curve, int t, bool left = true)
    {
        // Brings the axis maps up to date, so that the pixel computed next belongs to the curve as
        // it is now drawn.
        plot()->plot()->replot();
        const QPointF at = plotToPixel(plot()->plot(), curve->sample(size_t(t)));
        plot()->slot_selected(at.toPoint(), left);
    }
    void mark(const QwtPlotCurve* curve, const QVector<int>& points)
    {
        for (int t : points)
            press(curve, t);
    }
    QPushButton* button(const char* name) const { return dialog->findChild<QPushButton*>(name); }
    QStringList markerLabels() const
    {
        QStringList out;
        // The Rtti filter returns markers only, which is what makes the static_cast below valid.
        for (QwtPlotItem* item : plot()->plot()->itemList(QwtPlotItem::Rtti_PlotMarker))
            out << static_cast<QwtPlotMarker*>(item)->label().text();
        return out;
    }
};

} // namespace

TEST(AlimentManual, SnapMarksToPeaksTable)
{
    //                       0    1    2    3    4    5    6    7    8    9   10
    const arma::rowvec y = {0.0, 1.0, 3.0, 2.0, 1.0, 0.5, 1.0, 2.0, 4.0, 2.0, 2.0};
    const arma::rowvec flat = {1.0, 1.0, 1.0, 1.0};
    // In y the peaks are at 2 and 8. Mark 5 is three points from both, and the tie goes left; mark
    // 11 is just past the last index, 10. Marks 1 and 3 climb to the same peak, and the duplicate
    // is kept.
    const struct
    {
        const char* what;
        arma::rowvec target;
        QVector<int> marks;
        QVector<int> expected;
    } cases[] = {
        {"a peak stays", y, {2, 8}, {2, 8}},
        {"a flank climbs to its peak", y, {1, 7}, {2, 8}},
        {"a minimum three from either peak takes the left one", y, {5}, {2}},
        {"an end below its neighbour climbs", y, {0}, {2}},
        {"a flat stretch drops the mark", flat, {1}, {}},
        {"marks may meet on one peak", y, {1, 3}, {2, 2}},
        {"outside the curve is dropped", y, {11}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(snapMarksToPeaks(c.marks, c.target), c.expected) << c.what;
    // Right of 5 the peak at 8 is nearer than the one at 2: taken only when strictly nearer.
    const arma::rowvec nearRight = {0.0, 3.0, 2.0, 1.5, 1.0, 0.5, 1.0, 4.0, 2.0};
    // The peaks of nearRight are at 1 and 7, four and two points from the mark, so it moves right
    // to 7.
    EXPECT_EQ(snapMarksToPeaks({5}, nearRight), QVector<int>({7}));
}

TEST(AlimentManual, TenSamplesGoThroughInGroupsOfThree)
{
    Window w(peaks(10));
    EXPECT_TRUE(w.plot()->mean()->curve->plot() != nullptr);
    EXPECT_EQ(w.plot()->reference(), w.plot()->mean());
    EXPECT_EQ(w.plot()->visibleSampleIndices(), QVector<int>({0, 1, 2}));
    EXPECT_FALSE(w.button("m_preStepBtn")->isEnabled());
    // Ten samples leave one for the fourth group, which is shown short instead of being filled up
    // with earlier samples.
    const QVector<int> groups[] = {{3, 4, 5}, {6, 7, 8}, {9}};
    for (const QVector<int>& group : groups) {
        w.button("m_nextStepBtn")->click();
        EXPECT_EQ(w.plot()->visibleSampleIndices(), group);
    }
    EXPECT_FALSE(w.button("m_nextStepBtn")->isEnabled());
    EXPECT_TRUE(w.button("m_preStepBtn")->isEnabled());
    // Ten samples plus the mean, which takes entry 0, so sample n is entry n + 1.
    EXPECT_EQ(w.dialog->referenceBox()->count(), 11);
    EXPECT_EQ(w.dialog->referenceBox()->itemText(0), "Sample Mean");
}

TEST(AlimentManual, TwoSamplesLimitTheGroupSize)
{
    Window w(peaks(2));
    // Window asks for groups of 3 before the matrix is added; adding two samples lowers the
    // maximum, and the value follows it down to 2.
    EXPECT_EQ(w.dialog->groupSizeBox()->maximum(), 2);
    EXPECT_EQ(w.dialog->groupSizeBox()->value(), 2);
    EXPECT_EQ(w.plot()->visibleSampleIndices(), QVector<int>({0, 1}));
}

TEST(AlimentManual, MarksAreSetOnceNumberedLeftToRightAndClearedByANewReference)
{
    Window w(peaks(4));
    Aliment_SampleProperty* mean = w.plot()->mean();
    Aliment_SampleProperty* first = w.plot()->sample(0);
    w.mark(mean->curve, {52, 21});
    // The second press on 50 adds nothing, and the marks are kept in ascending order whatever the
    // order of the presses.
    w.mark(first->curve, {50, 50, 20});
    EXPECT_EQ(first->marks, QVector<int>({20, 50}));
    EXPECT_EQ(mean->marks, QVector<int>({21, 52}));
    // Numbering restarts at 1 on each curve, so equal numbers pair a sample's mark with one on the
    // reference.
    EXPECT_EQ(w.markerLabels(), QStringList({"1", "2", "1", "2"}));
    // A right press on a mark dot takes that mark away.
    w.plot()->plot()->replot();
    // Point 1 of marksCurve is the second dot, the mark at 50.
    w.plot()->slot_selected(plotToPixel(w.plot()->plot(), first->marksCurve->sample(1)).toPoint(), false);
    EXPECT_EQ(first->marks, QVector<int>({20}));

    // Entry 2 is sample 1. The change clears the sample's marks, while the mean keeps its own
    // although its curve leaves the plot.
    w.dialog->referenceBox()->setCurrentIndex(2);
    EXPECT_EQ(w.plot()->reference(), w.plot()->sample(1));
    EXPECT_TRUE(first->marks.isEmpty());
    EXPECT_EQ(mean->marks, QVector<int>({21, 52}));
    EXPECT_EQ(mean->curve->plot(), nullptr);
    EXPECT_EQ(w.plot()->sample(1)->curve->pen().width(), 4);
}

TEST(AlimentManual, DistanceLiftsTheShownCurvesAndZeroRestoresThem)
{
    arma::mat data(2, 5, arma::fill::zeros);
    data.row(0) = arma::rowvec({0.0, 1.0, 4.0, 1.0, 0.0});
    data.row(1) = arma::rowvec({0.0, 0.0, 0.0, 1.0, 0.0}); // the mean spans 0 to 2
    Window w(data);
    // The mean row is 0, 0.5, 2, 1, 0, so 10 percent of its span is 0.2. The mean stays in place,
    // sample 0 rises by 0.2 and sample 1 by 0.4.
    w.dialog->distanceBox()->setValue(10);
    EXPECT_TRUE(arma::approx_equal(ManualPlot::values(w.plot()->mean()->curve), arma::rowvec(arma::mean(data, 0)),
                                   "absdiff", 1e-12));
    EXPECT_TRUE(arma::approx_equal(ManualPlot::values(w.plot()->sample(0)->curve),
                                   arma::rowvec(data.row(0) + 0.2), "absdiff", 1e-12));
    EXPECT_TRUE(arma::approx_equal(ManualPlot::values(w.plot()->sample(1)->curve),
                                   arma::rowvec(data.row(1) + 0.4), "absdiff", 1e-12));
    // The tolerance of 0 below demands the original values bit for bit, which subtracting the lift
    // again might miss through rounding.
    w.dialog->distanceBox()->setValue(0);
    EXPECT_TRUE(arma::approx_equal(ManualPlot::values(w.plot()->sample(1)->curve), arma::rowvec(data.row(1)),
                                   "absdiff", 0.0));
}

TEST(AlimentManual, TwoMarksMovePeaksOntoTheReferenceAndAMismatchIsReported)
{
    const arma::mat data = peaks(3);
    Window w(data);
    // Occupies the default result name, so the new matrix has to take the suffix _1.
    new NodeMatrix(QStringLiteral("Spectra_Aliment_Manual"), arma::mat(1, 1), true, true, &w.root);
    w.dialog->referenceBox()->setCurrentIndex(1); // sample 0: peaks at 20 and 50
    w.mark(w.plot()->sample(0)->curve, {20, 50});
    w.mark(w.plot()->sample(1)->curve, {22, 53});
    w.mark(w.plot()->sample(2)->curve, {24, 56, 70});

    // The test takes ownership of the returned matrix and deletes it at the end.
    std::unique_ptr<NodeMatrix> made(w.dialog->createResultMatrix());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "Spectra_Aliment_Manual_1");
    const arma::mat& out = *made->getMat();
    ASSERT_EQ(out.n_rows, 3u);
    const arma::rowvec aligned = out.row(1);
    // Columns 0 to 35 hold the first peak and 36 to 79 the second. index_max() counts from the
    // start of the cut-out, hence the added 36 below.
    EXPECT_EQ(aligned.cols(0, 35).index_max(), 20u);
    EXPECT_EQ(aligned.cols(36, 79).index_max() + 36, 50u);
    EXPECT_TRUE(arma::approx_equal(arma::rowvec(out.row(0)), arma::rowvec(data.row(0)), "absdiff", 1e-12));
    // Three marks against two: the row stays and the user is told which sample.
    EXPECT_TRUE(arma::approx_equal(arma::rowvec(out.row(2)), arma::rowvec(data.row(2)), "absdiff", 0.0));
    // Stops the test unless exactly one box was shown, because the lines below read entry 0.
    ASSERT_EQ(w.boxes.texts.size(), 1);
    EXPECT_TRUE(w.boxes.texts[0].contains("1 sample(s)")) << w.boxes.texts[0].toStdString();
    EXPECT_TRUE(w.boxes.texts[0].endsWith(w.plot()->sample(2)->curve->title().text()));
}
