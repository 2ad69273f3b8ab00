// The explained and residual variance windows of a PLS prediction and
// validation, and the validation's predicted-against-reference window with its
// marks shared with the validation's other windows.
#include "PredictionOwners.h"

#include "plots/MarkingPlotItems.h"
#include "plots/QwtPlotEx.h"
#include "results/MdiValidationPredictedReference.h"
#include "results/PredictionExplainedWindows.h"
#include "results/PredictionLineWindows.h"

#include <QAction>
#include <QComboBox>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_draw.h>

using namespace resultwindowtest;

namespace {

QString title(const MdiChildMatrixPlot& w) { return w.plotWidget()->getPlot()->title().text(); }
QString xTitle(const MdiChildMatrixPlot& w) { return w.plotWidget()->getPlot()->axisTitle(QwtPlot::xBottom).text(); }
QString yTitle(const MdiChildMatrixPlot& w) { return w.plotWidget()->getPlot()->axisTitle(QwtPlot::yLeft).text(); }

// Returns a copy of column c, counted from 0, so a vector taken here keeps its values even if the
// matrix changes later.
arma::vec col(const NodeMatrix* m, arma::uword c) { return m->getMat()->col(c); }

// Exact comparison: with a tolerance of 0.0 the plotted numbers have to be the matrix numbers
// unchanged, and a single rounding on the way to the curve would make this false. Vectors of
// different length are unequal before any element is looked at.
bool same(const arma::vec& a, const arma::vec& b)
{
    return a.n_elem == b.n_elem && arma::approx_equal(a, b, "absdiff", 0.0);
}

} // namespace

TEST(PredictionVarianceWindows, PerComponentTitlesAndTheCurrentPairFollowTheChoice)
{
    // Declared before the page, so it is destroyed after it: the nodes are still there while the
    // page goes away.
    Owners o;
    Page page;
    NodePredictionBaseXExplainedResiduals* node = Owners::xExplainedOf(o.prediction);
    // ASSERT rather than EXPECT, because the residual matrices are read further down and a null
    // one has to end the test here.
    ASSERT_TRUE(node && node->m_calResidualMatrix && node->m_preResidualMatrix);
    auto w = openAs<MdiPredictionBaseXExplainedResiduals>(page, node);
    ASSERT_TRUE(w);
    // The title before any click gives the opening state: explained values, calibration set alone.
    EXPECT_EQ(title(*w), QStringLiteral("Explained Calibration Variance"));
    EXPECT_EQ(xTitle(*w), QStringLiteral("PCs"));
    // Clicking the checked one keeps it and the explained pair.
    w->explainedAction()->trigger();
    EXPECT_TRUE(w->explainedAction()->isChecked());
    EXPECT_FALSE(w->residualsAction()->isChecked());
    // The node's current pair holds calibration in matrix 1 and prediction in matrix 2. Matrix 2
    // is already the prediction one here, although that set is not switched on until the next
    // step.
    EXPECT_EQ(node->getNodeMatrix2(), node->m_preExplainedMatrix.data());
    // With both sets on, the title drops the set's name; with one set on, it carries it, as the
    // "Calibration" above and the "Prediction" at the end show.
    w->preSetAction()->trigger();
    EXPECT_EQ(title(*w), QStringLiteral("Explained Variance"));
    EXPECT_TRUE(same(w->preItem()->yValues(), col(node->m_preExplainedMatrix, 0)));

    w->residualsAction()->trigger();
    EXPECT_FALSE(w->explainedAction()->isChecked());
    EXPECT_EQ(title(*w), QStringLiteral("Residuals Variance"));
    EXPECT_EQ(node->getNodeMatrix1(), node->m_calResidualMatrix.data());
    EXPECT_EQ(node->getNodeMatrix2(), node->m_preResidualMatrix.data());
    EXPECT_TRUE(same(w->calItem()->yValues(), col(node->m_calResidualMatrix, 0)));
    // Set 2 above set 1 in the table, in red over blue.
    ASSERT_EQ(w->lastTableFill().pairs.size(), 2);
    EXPECT_EQ(w->lastTableFill().pairs.at(0).matrix, node->m_preResidualMatrix.data());
    EXPECT_EQ(w->lastTableFill().first, QColor(Qt::red));
    EXPECT_EQ(w->lastTableFill().second, QColor(Qt::blue));
    w->residualsAction()->trigger();
    EXPECT_TRUE(w->residualsAction()->isChecked());
    EXPECT_EQ(node->getNodeMatrix1(), node->m_calResidualMatrix.data());
    // Triggering a checked set switches it off, which leaves the prediction set alone, unlike the
    // explained/residuals choice, where a second click changes nothing.
    w->calSetAction()->trigger();
    EXPECT_EQ(title(*w), QStringLiteral("Residuals Prediction Variance"));
    // The node's flags follow the buttons: residuals chosen, calibration off.
    EXPECT_TRUE(node->m_rAction);
    EXPECT_FALSE(node->m_calAction);
}

TEST(PredictionVarianceWindows, PerSampleOpensOnTheSavedPairAndNamesTheEntryOnX)
{
    Owners o;
    Page page;
    NodePredictionBaseXSampleExplainedResiduals* node = Owners::xSampleOf(o.validation);
    ASSERT_TRUE(node);
    // The owner made the residual pair current; the saved choice is "Explained".
    ASSERT_EQ(node->getNodeMatrix1(), node->m_calResidualMatrix.data());
    ASSERT_TRUE(node->m_eAction);
    // Set before the window opens, since the opening reads it. In this window the number is the
    // list index itself: 1 selects entry 1.
    node->m_optimal = 1;
    auto w = openAs<MdiPredictionBaseXSampleExplainedResiduals>(page, node);
    ASSERT_TRUE(w);
    EXPECT_EQ(node->getNodeMatrix1(), node->m_calExplainedMatrix.data());
    // "Suggested PC" takes entry n on a first opening, greyed out there.
    EXPECT_EQ(w->componentComboBox()->currentIndex(), 1);
    EXPECT_FALSE(w->suggestedAction()->isEnabled());
    // The suggested entry is showing, yet the node's flag stays false: being on that entry and
    // following the suggestion are separate states.
    EXPECT_FALSE(node->m_optimalAction);
    const int entry = w->componentComboBox()->findText(QStringLiteral("PC 2"));
    // findText gives -1 when the text is absent, and cast to uword below that would become a huge
    // column number.
    ASSERT_GE(entry, 0);
    w->componentComboBox()->setCurrentIndex(entry);
    EXPECT_TRUE(w->suggestedAction()->isEnabled());
    EXPECT_EQ(xTitle(*w), QStringLiteral("Sample [PC 2 ]"));
    EXPECT_EQ(title(*w), QStringLiteral("Explained Sample Validation Variance"));
    // The list index is also the matrix column, so the entry found by its text picks the expected
    // values without a fixed number.
    EXPECT_TRUE(same(w->calItem()->yValues(), col(node->m_calExplainedMatrix, arma::uword(entry))));
    w->preSetAction()->trigger();
    EXPECT_EQ(title(*w), QStringLiteral("Explained Sample Variance"));
    w->residualsAction()->trigger();
    EXPECT_EQ(title(*w), QStringLiteral("Residuals Sample Variance"));
    EXPECT_TRUE(same(w->preItem()->yValues(), col(node->m_preResidualMatrix, arma::uword(entry))));
    w->suggestedAction()->trigger();
    EXPECT_EQ(w->componentComboBox()->currentIndex(), 1);
    EXPECT_EQ(xTitle(*w), "Sample [" + w->componentComboBox()->itemText(1) + " ]");
}

TEST(PredictionVarianceWindows, XYSwitchesBlocksAndNamesTheSizesOfTheNewSamples)
{
    Owners o;
    Page page;
    NodePredictionBaseXYExplainedResiduals* node = Owners::xyOf(o.validation);
    ASSERT_TRUE(node && node->m_preExplainedXMatrix);
    auto w = openAs<MdiPredictionBaseXYExplainedResiduals>(page, node);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->valCurve()->title().text(), QStringLiteral("Validation Set"));
    EXPECT_EQ(yTitle(*w), QStringLiteral("X-Variance"));
    EXPECT_EQ(title(*w), QStringLiteral("Explained Prediction Variance"));
    const QStringList sizes = node->m_preExplainedXMatrix->getRowNames().first();
    // Axis position 1 shows the row name at index 1, so scale positions and matrix rows share one
    // count from 0.
    EXPECT_EQ(w->plotWidget()->getPlot()->axisScaleDraw(QwtPlot::xBottom)->label(1).text(), sizes.at(1));
    EXPECT_EQ(w->valCurve()->dataSize(), node->m_preXResidualMatrix->getMat()->n_rows);
    EXPECT_TRUE(w->originalXAction() && w->originXMarker());

    w->yAction()->trigger();
    EXPECT_EQ(yTitle(*w), QStringLiteral("Y-Variance"));
    EXPECT_EQ(xTitle(*w), QStringLiteral("PCs"));
    // Point 1 of the curve is row 1 of the single column read here, column 0.
    EXPECT_EQ(w->valCurve()->sample(1).y(), (*node->m_preExplainedYMatrix->getMat())(1, 0));
    w->xAction()->trigger();
    EXPECT_EQ(yTitle(*w), QStringLiteral("X-Variance"));

    // Both sets: the new samples first, in their curve's colour.
    w->calSetAction()->trigger();
    // The two spaces are part of the compared text.
    EXPECT_EQ(title(*w), QStringLiteral("Explained  Variance"));
    ASSERT_EQ(w->lastTableFill().pairs.size(), 2);
    EXPECT_EQ(w->lastTableFill().pairs.at(0).matrix, node->m_preExplainedXMatrix.data());
    EXPECT_EQ(w->lastTableFill().first, w->valCurve()->pen().color());
    EXPECT_EQ(w->lastTableFill().second, QColor(Qt::blue));
}

TEST(ValidationPredictedReferenceWindow, ResponseAndSizePickTheColumnAndTitles)
{
    Page page;
    // Two responses, seven names: three sizes, the seventh column unused.
    auto reference = matrix(6, 2, {"y1", "y2"});
    auto predicted = matrix(6, 7, names("c%1", 7));
    NodeValidationPredictedReference node(QStringLiteral("R"), nullptr);
    node.m_referenceMatrix = reference.get();
    node.m_predictedMatrix = predicted.get();
    node.m_optimal = 2;
    // Index 9 lies outside both lists. On this first opening it has no effect, because the
    // suggestion decides the entry.
    node.m_indexYComboBox = 9;
    auto w = page.open<MdiValidationPredictedReference>(&node);
    // Seven columns over two responses give 7 / 2 = 3 whole sizes.
    ASSERT_EQ(w->pcComboBox()->count(), 3);
    // A fresh node opens on the suggestion, greyed out, and keeps following it.
    EXPECT_EQ(w->pcComboBox()->currentIndex(), 1);
    EXPECT_FALSE(w->suggestedAction()->isEnabled());
    EXPECT_TRUE(node.m_optimalAction);
    w->yComboBox()->setCurrentIndex(1);
    w->pcComboBox()->setCurrentIndex(2);
    // Both lists stand on their last entry, so this is the last used column, 5 of 0 to 5; column 6
    // is never reached.
    EXPECT_EQ(w->predictedColumn(), 5);
    EXPECT_TRUE(same(w->referenceValues(), col(reference.get(), 1)));
    EXPECT_TRUE(same(w->predictedValues(), col(predicted.get(), 5)));
    EXPECT_EQ(xTitle(*w), QStringLiteral("Reference Y [ y2 ]"));
    EXPECT_EQ(yTitle(*w), QStringLiteral("Predicted Y [ y2,  PC 3 ]"));
    EXPECT_TRUE(w->suggestedAction()->isEnabled());
    // Choosing another size by hand ends the following of the suggestion. The node keeps that,
    // which is why the reopened window below shows entry 2 and not entry 1.
    EXPECT_FALSE(node.m_optimalAction);
    w->close();

    // Reopened: the last entry, not the suggestion; a stored entry beyond the sizes gives the first.
    auto again = page.open<MdiValidationPredictedReference>(&node);
    EXPECT_EQ(again->pcComboBox()->currentIndex(), 2);
    again->close();
    // Despite its name, this field sets the entry of the size list: 3 is one past the last index,
    // 2, so the list falls back to 0.
    node.m_indexYComboBox = 3;
    // With -1 there is no suggestion, and the window then has no such action at all, so the
    // pointer is null rather than the action greyed out.
    node.m_optimal = -1;
    auto none = page.open<MdiValidationPredictedReference>(&node);
    EXPECT_EQ(none->suggestedAction(), nullptr);
    EXPECT_EQ(none->pcComboBox()->currentIndex(), 0);
}

TEST(ValidationPredictedReferenceWindow, MarksOneByOneInARectangleAndReversedReachTheOtherWindows)
{
    Owners o;
    Page page;
    NodeValidationPredictedReference* node = Owners::predictedReferenceOf(o.validation);
    ASSERT_TRUE(node && node->m_predictedMatrix);
    auto w = openAs<MdiValidationPredictedReference>(page, node);
    auto t2 = openAs<MdiPredictionBaseHotellingT2Leverage>(page, Owners::t2Of(o.validation));
    ASSERT_TRUE(w && t2);
    // Switches the new samples on in the T2 window, whose mark curve is counted below.
    t2->preSetAction()->trigger();
    const QStringList samples = node->m_predictedMatrix->getRowGUIDs();
    ASSERT_EQ(samples.size(), int(kNewSamples));
    ASSERT_EQ(w->referenceValues().n_elem, kNewSamples);

    // One by one: a click on point 4 marks sample 4, a second click unmarks it.
    w->markOneByOneAction()->trigger();
    // The click position is computed from the point's own data values, so it falls on the point
    // whatever the plot's size or scale.
    const QPointF at = w->mapToCanvas(w->referenceValues()(4), w->predictedValues()(4));
    w->markOneByOne(at);
    EXPECT_EQ(node->m_markedDataGUIDs, QStringList{samples.at(4)});
    EXPECT_EQ(w->markedPointsCurve()->dataSize(), 1u);
    // The validation's T2 window draws the mark on the new samples.
    EXPECT_EQ(Owners::t2Of(o.validation)->m_markedDataGUIDs, QStringList{samples.at(4)});
    EXPECT_EQ(t2->preItem()->markCurve()->dataSize(), 1u);
    w->markOneByOne(at);
    EXPECT_TRUE(node->m_markedDataGUIDs.isEmpty());

    // A rectangle only while its tool is checked.
    const QPointF a = w->mapToCanvas(w->referenceValues().min(), w->predictedValues().min());
    const QPointF b = w->mapToCanvas(w->referenceValues().max(), w->predictedValues().max());
    w->markWithRect(a, b);
    EXPECT_TRUE(node->m_markedDataGUIDs.isEmpty());
    w->markWithRectAction()->trigger();
    w->markWithRect(a, b);
    EXPECT_EQ(node->m_markedDataGUIDs.size(), int(kNewSamples));
    w->unmarkWithRectAction()->trigger();
    // A rectangle of zero size still catches the point it lies on, so sample 4 alone loses its
    // mark.
    w->unmarkWithRect(at, at);
    EXPECT_EQ(node->m_markedDataGUIDs.size(), int(kNewSamples) - 1);

    // Reverse twice restores the marks.
    const QStringList before = node->m_markedDataGUIDs;
    w->markReverseAction()->trigger();
    // All samples but one were marked, so reversing leaves just that one.
    EXPECT_EQ(node->m_markedDataGUIDs.size(), 1);
    w->markReverseAction()->trigger();
    // Compared as sets, because reversing twice has to restore the same samples but not their
    // order in the list.
    EXPECT_EQ(QSet<QString>(node->m_markedDataGUIDs.begin(), node->m_markedDataGUIDs.end()),
              QSet<QString>(before.begin(), before.end()));
    EXPECT_EQ(t2->preItem()->markCurve()->dataSize(), std::size_t(kNewSamples) - 1);
}
