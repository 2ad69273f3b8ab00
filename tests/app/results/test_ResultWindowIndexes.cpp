// Which entries of the result matrices each window reads, on matrices whose
// entries name their own position (value 100 i + j), and the axis titles.
#include "ResultWindowFixture.h"

#include "plots/QwtPlotEx.h"
#include "plots/qwtext/PlotCurve.h"
#include "results/MdiModelOrthScores.h"
#include "results/MdiModelPredictedReference.h"
#include "results/MdiModelRegressionLines.h"
#include "results/MdiModelScoresBase.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/TableViews.h"

#include <QAction>
#include <QComboBox>

#include <qwt_plot.h>
#include <qwt_scale_draw.h>

using namespace resultwindowtest;

namespace {

QString xTitle(const MdiChildMatrixPlot& w) { return w.plotWidget()->getPlot()->axisTitle(QwtPlot::xBottom).text(); }
QString yTitle(const MdiChildMatrixPlot& w) { return w.plotWidget()->getPlot()->axisTitle(QwtPlot::yLeft).text(); }

// linspace places the points exactly 100 apart and the column number is added: four rows of column
// 5 give 5, 105, 205, 305. These whole numbers are exact in a double, so callers can compare with
// a tolerance of 0. rows must be at least 1, since rows - 1 is unsigned and wraps at zero.
arma::vec expectedColumn(arma::uword rows, int col)
{
    return arma::linspace<arma::vec>(0, 100.0 * double(rows - 1), rows) + double(col);
}

} // namespace

// The ellipse is held as two opposite corners of its bounding box, with ex and ey read from the
// row of the level and the columns of the two components. Case {2, 0, 1} reads halfAxes(1, 2) =
// 103 and halfAxes(1, 0) = 101, so the corners are (-103, 101) and (103, -101).
TEST(ResultWindowIndexes, EllipseCornersAreTheHalfAxesOfTheChosenLevelAndComponents)
{
    Page page;
    auto scores = matrix(5, 3, {"PC 1", "PC 2", "PC 3"});
    // Adding 1 keeps the entry at (0, 0) from being zero, so a half axis read there still has an
    // extent.
    const arma::mat halfAxes = positional(6, 3) + 1.0; // level x component
    NodePLSScores node(QStringLiteral("Scores"), nullptr);
    node.m_calMatrix = scores.get();
    node.m_hotellingT2Ellipse = &halfAxes;
    node.m_valAction = false;

    struct Case
    {
        int ix, iy, level;
    };
    // The cases vary axis order as well as level, so a swap of x and y or of row and column shows
    // in the numbers. The last one puts one component on both axes, with equal half axes of
    // halfAxes(5, 1) = 502.
    for (const Case c : {Case{0, 1, 3}, Case{2, 0, 1}, Case{1, 1, 5}}) {
        // The choices are stored on the node before the window opens, because the window takes its
        // initial selection from there.
        node.m_indexXComboBox = c.ix;
        node.m_indexYComboBox = c.iy;
        node.m_indexComboBoxPercentValue = c.level;
        auto w = page.open<MdiModelScoresBase>(&node);
        const double ex = halfAxes(c.level, c.ix), ey = halfAxes(c.level, c.iy);
        ASSERT_TRUE(w->ellipseCurve() && w->ellipseCurve()->plot());
        ASSERT_EQ(w->ellipseCurve()->dataSize(), 2u);
        EXPECT_EQ(w->ellipseCurve()->sample(0), QPointF(-ex, ey));
        EXPECT_EQ(w->ellipseCurve()->sample(1), QPointF(ex, -ey));
        EXPECT_EQ(w->ellipseCurve()->style(), int(PlotCurve::OvalObject));
        EXPECT_FALSE(w->ellipseCurve()->testItemAttribute(QwtPlotItem::Legend));
        EXPECT_TRUE(arma::approx_equal(w->calX(), expectedColumn(5, c.ix), "absdiff", 0));
        EXPECT_TRUE(arma::approx_equal(w->calY(), expectedColumn(5, c.iy), "absdiff", 0));
        EXPECT_EQ(xTitle(*w), QStringLiteral("PC %1").arg(c.ix + 1));
        EXPECT_EQ(yTitle(*w), QStringLiteral("PC %1").arg(c.iy + 1));
        EXPECT_EQ(w->plotWidget()->getPlot()->title().text(), QStringLiteral("Scores"));
    }
}

// Responses run within each component, so with two responses, component 2 and response 1 give row
// 2 * 2 + 1 = 5, while component 0 and response 1 give row 1.
TEST(ResultWindowIndexes, CoefficientRowIsComponentTimesResponsesPlusResponse)
{
    Page page;
    // Two responses, three components: six rows; five variables, the last never drawn.
    auto coefficients = matrix(6, 5, names("v%1", 5), names("r%1", 6));
    NodePLSBetaCoefficients node(QStringLiteral("Beta"), nullptr);
    node.m_coefficientMatrix = coefficients.get();
    // The number of names serves as the number of responses: six rows over two names leave three
    // component items.
    node.m_yNames = QStringList{"y1", "y2"};
    node.m_optimalAction = false;

    struct Case
    {
        int response, component, row;
    };
    for (const Case c : {Case{0, 1, 2}, Case{1, 2, 5}, Case{1, 0, 1}}) {
        node.m_yIndex = c.response;
        node.m_indexComboBox_PC_N = c.component;
        auto w = page.open<MdiModelBetaCoefficientsBase>(&node);
        ASSERT_EQ(w->componentComboBox()->count(), 3);
        EXPECT_EQ(w->coefficientRow(), c.row);
        // Variables sit at positions counted from 1, and the fifth column is missing from both x
        // and y, which keeps the two vectors the same length.
        EXPECT_TRUE(arma::approx_equal(w->x(), arma::vec{1, 2, 3, 4}, "absdiff", 0));
        const arma::vec row = arma::vec{0, 1, 2, 3} + 100.0 * c.row;
        EXPECT_TRUE(arma::approx_equal(w->y(), row, "absdiff", 0)) << c.row;
        EXPECT_EQ(xTitle(*w), QStringLiteral("y%1 , PC %2").arg(c.response + 1).arg(c.component + 1));
        EXPECT_EQ(yTitle(*w), QStringLiteral("Regression Coefficients"));
        // The last variable gets no tick label.
        EXPECT_EQ(w->plotWidget()->getPlot()->axisScaleDraw(QwtPlot::xBottom)->label(4).text(), QStringLiteral("v4"));
        EXPECT_EQ(w->plotWidget()->getPlot()->axisScaleDraw(QwtPlot::xBottom)->label(5).text(), QString());
    }

    // The orthogonal window has no response factor: the row is the stored index plus one, so row 0
    // is not among the choices and six rows give five items. Index 2 reads row 3, and the same 3
    // stands in the title.
    NodeOPLSBetaCoefficients orth(QStringLiteral("Beta"), nullptr);
    orth.m_coefficientMatrix = coefficients.get();
    orth.m_indexComboBox_PC_N = 2;
    orth.m_optimalAction = false;
    auto w = page.open<MdiModelOrthBetaCoefficientsBase>(&orth);
    EXPECT_EQ(w->componentComboBox()->count(), 5);
    EXPECT_EQ(w->coefficientRow(), 3);
    EXPECT_TRUE(arma::approx_equal(w->y(), arma::vec{300, 301, 302, 303}, "absdiff", 0));
    EXPECT_EQ(xTitle(*w), QStringLiteral("X-Variables [PC1 + 3]"));
}

// With the intercept in column 0 it is the first column that is dropped, not the last, so all four
// variables are drawn. Column j stays at position j: v1 at 1 with value 101, up to v4 at 4 with
// value 104. The row is the response index, here 1.
TEST(ResultWindowIndexes, InterceptInFrontIsLeftOutAndTheVariablesKeepTheirNames)
{
    Page page;
    // An intercept model of two responses: "B_0" first, then four variables.
    auto coefficients = matrix(2, 5, {"B_0", "v1", "v2", "v3", "v4"}, {"y1", "y2"});
    NodeMLRBetaCoefficients node(QStringLiteral("Beta"), nullptr);
    node.m_coefficientMatrix = coefficients.get();
    node.m_yNames = QStringList{"y1", "y2"};
    node.m_yIndex = 1;
    node.m_optimalAction = false;
    auto w = page.open<MdiModelBetaCoefficientsBase>(&node);
    EXPECT_EQ(w->coefficientRow(), 1);
    EXPECT_TRUE(arma::approx_equal(w->x(), arma::vec{1, 2, 3, 4}, "absdiff", 0));
    EXPECT_TRUE(arma::approx_equal(w->y(), arma::vec{101, 102, 103, 104}, "absdiff", 0));
    const QwtScaleDraw* ticks = w->plotWidget()->getPlot()->axisScaleDraw(QwtPlot::xBottom);
    EXPECT_EQ(ticks->label(1).text(), QStringLiteral("v1"));
    EXPECT_EQ(ticks->label(4).text(), QStringLiteral("v4"));

    // A variable's mark lands on its own point, and the intercept has none.
    const QStringList guids = coefficients->getColGUIDs();
    QStringList marked{guids[2]};
    w->markThisSlot(marked, false);
    ASSERT_EQ(w->markedPointsCurve()->dataSize(), 1u);
    EXPECT_EQ(w->markedPointsCurve()->sample(0), QPointF(2, 102));
    QStringList intercept{guids[0]};
    // This call replaces the earlier mark instead of adding to it: the intercept has no drawn
    // point, so the curve drops from one sample to none.
    w->markThisSlot(intercept, false);
    EXPECT_EQ(w->markedPointsCurve()->dataSize(), 0u);
}

// With two responses, component 2 and response 1 give column 2 * 2 + 1 = 5. The component count is
// a whole-number division, 7 / 2 = 3, so the seventh column is left unused.
TEST(ResultWindowIndexes, PredictionColumnIsComponentTimesResponsesPlusResponse)
{
    Page page;
    auto reference = matrix(4, 2, {"Octane", "Density"});
    // Seven names: still three components of two responses.
    auto calibration = matrix(4, 7, names("c%1", 7));
    auto validation = matrix(4, 7, names("c%1", 7));
    NodePLSPredictedReference node(QStringLiteral("Pred"), nullptr);
    node.m_referenceYMatrix = reference.get();
    node.m_calPredictedYMatrix = calibration.get();
    node.m_valPredictedYMatrix = validation.get();
    node.m_optimalAction = false;
    // For this window the x index picks the response and the y index the component, although both
    // are named after axes.
    node.m_indexXComboBox = 1;
    node.m_indexYComboBox = 2;
    {
        auto w = page.open<MdiModelPredictedReferenceBase>(&node);
        EXPECT_EQ(w->componentComboBox()->count(), 3);
        EXPECT_EQ(w->predictionColumn(), 5);
        EXPECT_EQ(w->referenceColumn(), 1);
        EXPECT_TRUE(arma::approx_equal(w->calX(), expectedColumn(4, 1), "absdiff", 0));
        EXPECT_TRUE(arma::approx_equal(w->calY(), expectedColumn(4, 5), "absdiff", 0));
        EXPECT_EQ(xTitle(*w), QStringLiteral("Reference Y [ Density ]"));
        EXPECT_EQ(yTitle(*w), QStringLiteral("Predicted Y [ Density,  PC 3 ]"));
        // Both sets: prediction before reference, calibration before validation.
        const MdiChildMatrixPlot::TableFill& fill = w->lastTableFill();
        ASSERT_EQ(fill.pairs.size(), 4);
        EXPECT_EQ(fill.pairs[0].matrix.data(), calibration.get());
        EXPECT_EQ(fill.pairs[1].matrix.data(), reference.get());
        EXPECT_EQ(fill.pairs[2].matrix.data(), validation.get());
        EXPECT_EQ(fill.pairs[3].matrix.data(), reference.get());
        EXPECT_EQ(fill.pairs[0].index, 5);
        EXPECT_EQ(fill.pairs[1].index, 1);
        EXPECT_EQ(fill.first, QColor(Qt::blue));
        EXPECT_EQ(fill.second, QColor(Qt::red));
        const QAbstractItemModel* centre = w->tableView()->centreTable()->model();
        ASSERT_EQ(centre->columnCount(), 4);
        ASSERT_EQ(centre->rowCount(), 4);
        // Row 2 of prediction column 5 is 205, and of reference column 1 it is 201. Table column 3
        // is the reference listed for the validation set and so carries the second colour.
        EXPECT_EQ(centre->index(2, 0).data().toDouble(), 205.0);
        EXPECT_EQ(centre->index(2, 1).data().toDouble(), 201.0);
        EXPECT_EQ(centre->index(2, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    }
    // Named responses always read reference column 0.
    node.m_yNames = QStringList{"a", "b"};
    {
        // The names change the reference side but not the prediction side: two names still count
        // as two responses, so the stored indexes lead to column 5 as before.
        auto w = page.open<MdiModelPredictedReferenceBase>(&node);
        EXPECT_EQ(w->referenceColumn(), 0);
        EXPECT_EQ(w->predictionColumn(), 5);
    }

    // Here the column is the stored index plus one and column 0 is not offered: seven columns give
    // six items, and index 1 reads column 2. The titles use y-1 for response index 0 in place of
    // the reference matrix's column name.
    NodeOPLSPredictedReference orth(QStringLiteral("Pred"), nullptr);
    orth.m_referenceYMatrix = reference.get();
    orth.m_calPredictedYMatrix = calibration.get();
    orth.m_valPredictedYMatrix = validation.get();
    orth.m_optimalAction = false;
    orth.m_indexXComboBox = 0;
    orth.m_indexYComboBox = 1;
    auto w = page.open<MdiModelOrthPredictedReferenceBase>(&orth);
    EXPECT_EQ(w->componentComboBox()->count(), 6);
    EXPECT_EQ(w->predictionColumn(), 2);
    EXPECT_EQ(xTitle(*w), QStringLiteral("Reference Y [ y-1, PC1 + 2 ]"));
    EXPECT_EQ(yTitle(*w), QStringLiteral("Predicted Y [ y-1, PC1 + 2 ]"));
}

// Column 0 has no item in the selector, so six columns give five choices. Because the names count
// from 1, the title shows p + 2: index 3 reads column 4, named "PC 5".
TEST(ResultWindowIndexes, ResidualColumnIsComponentPlusOne)
{
    Page page;
    auto residuals = matrix(25, 6, names("PC %1", 6));
    NodePLSResiduals node(QStringLiteral("Res"), nullptr);
    node.m_qResidualMatrix = residuals.get();
    node.m_optimalAction = false;
    for (const int p : {0, 3}) {
        node.m_indexComboBoxPC_N = p;
        auto w = page.open<MdiModelResidualsBase>(&node);
        ASSERT_EQ(w->componentComboBox()->count(), 5);
        EXPECT_EQ(w->residualColumn(), p + 1);
        EXPECT_TRUE(arma::approx_equal(w->x(), arma::linspace<arma::vec>(1, 25, 25), "absdiff", 0));
        EXPECT_TRUE(arma::approx_equal(w->y(), expectedColumn(25, p + 1), "absdiff", 0));
        EXPECT_EQ(xTitle(*w), QStringLiteral("Samples"));
        EXPECT_EQ(yTitle(*w), QStringLiteral("X Sample Residuals [PC %1]").arg(p + 2));
        EXPECT_EQ(w->plotWidget()->getPlot()->axisScaleDraw(QwtPlot::xBottom)->label(3).text(), QStringLiteral("s3"));
    }
    NodeOPLSResiduals orth(QStringLiteral("Res"), nullptr);
    orth.m_qResidualMatrix = residuals.get();
    orth.m_optimalAction = false;
    orth.m_indexComboBoxPC_N = 1;
    auto w = page.open<MdiModelOrthResidualsBase>(&orth);
    EXPECT_EQ(w->residualColumn(), 2);
    EXPECT_EQ(yTitle(*w), QStringLiteral("X Sample Residuals[PC1 + 2]"));
}

// "Suggested PC" on the residual windows themselves: greyed out exactly while
// the selector stands on the suggested size, the node's follow flag with it;
// the action moves the selector there, and a node that follows reopens there.
TEST(ResultWindowIndexes, ResidualWindowsGreySuggestedPCOnTheSuggestedSize)
{
    Page page;
    auto residuals = matrix(8, 6, names("PC %1", 6));
    // The node is taken by reference because the window writes its follow flag back to it, and
    // open is a callable because the two window classes need different template arguments. A
    // failed ASSERT leaves the lambda, not the test, so the second class is still checked.
    auto check = [&](auto& node, auto open) {
        node.m_qResidualMatrix = residuals.get();
        // The suggestion is a size counted from 1 while the selector counts from 0, so size 3 is
        // item 2.
        node.m_optimal = 3;
        node.m_optimalAction = false;
        node.m_indexComboBoxPC_N = 0;
        {
            auto w = open();
            QAction* suggested = w->suggestedAction();
            ASSERT_NE(suggested, nullptr);
            QComboBox* box = w->componentComboBox();
            ASSERT_EQ(box->currentIndex(), 0);
            EXPECT_TRUE(suggested->isEnabled());
            EXPECT_FALSE(node.m_optimalAction);
            // Picking the suggested item by hand is enough to turn following on; the action need
            // not be triggered.
            box->setCurrentIndex(2);
            EXPECT_FALSE(suggested->isEnabled());
            EXPECT_TRUE(node.m_optimalAction);
            EXPECT_EQ(w->residualColumn(), 3);
            box->setCurrentIndex(4);
            EXPECT_TRUE(suggested->isEnabled());
            EXPECT_FALSE(node.m_optimalAction);
            suggested->trigger();
            EXPECT_EQ(box->currentIndex(), 2);
            EXPECT_FALSE(suggested->isEnabled());
            EXPECT_TRUE(node.m_optimalAction);
        }
        // The flag is still true from the trigger above, so the suggested item wins over the
        // stored index 4.
        node.m_indexComboBoxPC_N = 4;
        auto again = open();
        EXPECT_EQ(again->componentComboBox()->currentIndex(), 2);
        EXPECT_FALSE(again->suggestedAction()->isEnabled());
    };
    NodePLSResiduals plain(QStringLiteral("Res"), nullptr);
    check(plain, [&] { return page.open<MdiModelResidualsBase>(&plain); });
    NodeOPLSResiduals orth(QStringLiteral("Res"), nullptr);
    check(orth, [&] { return page.open<MdiModelOrthResidualsBase>(&orth); });

    // A model with no suggestion has no such action.
    NodePLSResiduals none(QStringLiteral("Res"), nullptr);
    none.m_qResidualMatrix = residuals.get();
    // The value -1 stands for no suggestion, and the window then returns a null action, so callers
    // must test the pointer before use.
    none.m_optimal = -1;
    EXPECT_EQ(page.open<MdiModelResidualsBase>(&none)->suggestedAction(), nullptr);
}

// The two axes read different matrices with different offsets. The x index 2 skips the leading
// "PC1 + 0" column and reads predictive column 3, with values 3, 103, 203, 303; the y index 1
// reads orthogonal column 1 with no offset.
TEST(ResultWindowIndexes, OrthogonalScoresReadModelSizePlusOneAgainstTheOrthogonalScore)
{
    Page page;
    auto predictive = matrix(4, 4, {"PC1 + 0", "PC1 + 1", "PC1 + 2", "PC1 + 3"});
    auto orthogonal = matrix(4, 3, {"PC 1", "PC 2", "PC 3"});
    NodeOPLSOScore node(QStringLiteral("OScore"), nullptr);
    node.m_calMatrix = predictive.get();
    node.m_calOrthMatrix = orthogonal.get();
    node.m_optimalAction = false;
    node.m_indexXComboBox = 2;
    node.m_indexYComboBox = 1;
    auto w = page.open<MdiModelOrthOScoreBase>(&node);
    EXPECT_TRUE(arma::approx_equal(w->calX(), expectedColumn(4, 3), "absdiff", 0));
    EXPECT_TRUE(arma::approx_equal(w->calY(), expectedColumn(4, 1), "absdiff", 0));
    EXPECT_EQ(xTitle(*w), QStringLiteral("PC1 + 3"));
    EXPECT_EQ(yTitle(*w), QStringLiteral("PC 2"));

    // In the scores window both axes come from the predictive matrix, so both are shifted by one:
    // indexes 2 and 0 read columns 3 and 1, and four columns give three items.
    NodeOPLSScores scoresNode(QStringLiteral("Scores"), nullptr);
    scoresNode.m_calMatrix = predictive.get();
    scoresNode.m_valAction = false;
    scoresNode.m_indexXComboBox = 2;
    scoresNode.m_indexYComboBox = 0;
    auto s = page.open<MdiModelOrthScoresBase>(&scoresNode);
    EXPECT_EQ(s->xComboBox()->count(), 3);
    EXPECT_TRUE(arma::approx_equal(s->calX(), expectedColumn(4, 3), "absdiff", 0));
    EXPECT_TRUE(arma::approx_equal(s->calY(), expectedColumn(4, 1), "absdiff", 0));
    EXPECT_EQ(xTitle(*s), QStringLiteral("PC1 + 3"));
    EXPECT_EQ(yTitle(*s), QStringLiteral("PC1 + 1"));
}

// Stored indexes that name no item fall back to the first, and that is what
// the first update writes back; no window reads outside a matrix.
TEST(ResultWindowIndexes, StoredIndexesBeyondTheItemsFallBackToTheFirst)
{
    Page page;
    auto scores = matrix(5, 3, {"PC 1", "PC 2", "PC 3"});
    const arma::mat halfAxes = positional(6, 3) + 1.0;
    NodePLSScores node(QStringLiteral("Scores"), nullptr);
    node.m_calMatrix = scores.get();
    node.m_hotellingT2Ellipse = &halfAxes;
    node.m_indexYComboBox = 7;
    node.m_indexComboBoxPercentValue = 9;
    {
        auto w = page.open<MdiModelScoresBase>(&node);
        EXPECT_EQ(node.m_indexYComboBox, 0);
        EXPECT_EQ(node.m_indexComboBoxPercentValue, 0);
        EXPECT_EQ(w->ellipseCurve()->sample(1), QPointF(halfAxes(0, 0), -halfAxes(0, 0)));
    }
    // A suggested count beyond the component items selects the first.
    auto coefficients = matrix(2, 4, names("v%1", 4), names("r%1", 2));
    NodePLSBetaCoefficients beta(QStringLiteral("Beta"), nullptr);
    beta.m_coefficientMatrix = coefficients.get();
    beta.m_yNames = QStringList{"y"};
    // One response name over two rows gives two component items, so a suggestion of 9 is out of
    // range, as is response 4. After the fallback the row is 0 * 1 + 0 = 0.
    beta.m_optimal = 9;
    beta.m_yIndex = 4;
    auto b = page.open<MdiModelBetaCoefficientsBase>(&beta);
    EXPECT_EQ(b->componentComboBox()->currentIndex(), 0);
    EXPECT_EQ(beta.m_indexComboBox_PC_N, 0);
    EXPECT_EQ(b->coefficientRow(), 0);
    // No matrices at all: empty sets, no crash.
    NodePLSPredictedReference bare(QStringLiteral("Pred"), nullptr);
    bare.m_indexYComboBox = 3;
    auto p = page.open<MdiModelPredictedReferenceBase>(&bare);
    EXPECT_TRUE(p->calX().is_empty());
    // The index is written back as 0 even with no item to select, not as the -1 an empty QComboBox
    // reports.
    EXPECT_EQ(bare.m_indexYComboBox, 0);
}
