// The biplot, influence, T2 / leverage, predicted-Y and residual windows of a
// PLS validation, of plot nodes wired by hand, and of damaged plot nodes.
#include "PredictionOwners.h"

#include "plots/MarkingPlotItems.h"
#include "plots/QwtPlotEx.h"
#include "results/MdiValidationPredictedReference.h"
#include "results/PredictionExplainedWindows.h"
#include "results/PredictionLineWindows.h"
#include "results/PredictionScatterWindows.h"

#include <QAction>
#include <QComboBox>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_draw.h>

#include <functional>

using namespace resultwindowtest;

namespace {

QString xTitle(const MdiChildMatrixPlot& w) { return w.plotWidget()->getPlot()->axisTitle(QwtPlot::xBottom).text(); }
QString yTitle(const MdiChildMatrixPlot& w) { return w.plotWidget()->getPlot()->axisTitle(QwtPlot::yLeft).text(); }

// Returns a copy as a column vector, the shape in which the windows hand back the x and y values
// they plot.
arma::vec col(const NodeMatrix* m, arma::uword c) { return m->getMat()->col(c); }
// The transpose turns a row into the column shape that same() compares. Loadings keep one
// component per row, so this is how one component's loadings over the variables are read.
arma::vec row(const NodeMatrix* m, arma::uword r) { return m->getMat()->row(r).t(); }

// Exact comparison: with a tolerance of 0.0 the window has to plot the matrix values unchanged,
// without scaling or a round trip through text. Lengths are compared first, so a window that plots
// too few or too many samples fails as well.
bool same(const arma::vec& a, const arma::vec& b)
{
    return a.n_elem == b.n_elem && arma::approx_equal(a, b, "absdiff", 0.0);
}

// Returns the far end of a line drawn from the origin to a loading point. A line with any other
// number of points, above all an empty one, gives a point far outside the data, so the comparison
// in the test fails instead of a sample being read that does not exist.
QPointF lineEnd(const QwtPlotCurve* line)
{
    return line->dataSize() == 2 ? line->sample(1) : QPointF(-1e300, -1e300);
}

} // namespace

// Follows the loading lines of a real validation's biplot from off to on, through a change of the
// Y component and back to off, then ties the second ribbon group to the window's visibility and
// lifetime.
TEST(PredictionBiplotWindow, OriginLinesFollowTheComponentsOfTheLoadings)
{
    // Declared before the page and the window, so the nodes the window shows are destroyed after
    // it. The other tests keep the same order.
    Owners o;
    Page page;
    NodePredictionBaseBiplot* node = Owners::biplotOf(o.validation);
    ASSERT_TRUE(node && node->m_loadingMatrix);
    const NodeMatrix* loadings = node->m_loadingMatrix;
    auto w = openAs<MdiPredictionBaseBiplot>(page, node);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->plotWidget()->getPlot()->title().text(), QStringLiteral("BiPlot"));
    // One line per variable, that is per column of the loadings; the rows are the components. The
    // window opens on components 0 and 1, which is why rows 0 and 1 are expected next.
    EXPECT_EQ(w->originLines().size(), loadings->getMat()->n_cols);
    EXPECT_TRUE(same(w->loadingX(), row(loadings, 0)));
    EXPECT_TRUE(same(w->loadingY(), row(loadings, 1)));
    // Lines stay empty until asked for.
    EXPECT_EQ(w->originLines().front()->dataSize(), 0u);

    w->loadingsToOriginAction()->trigger();
    EXPECT_TRUE(node->m_toOriginAction);
    // The lines are already on here, so they have to follow the new Y component: variable k now
    // ends at (row 0, row 2) of its column.
    w->yComboBox()->setCurrentIndex(2);
    // The first variable, one in the middle and the last. Index 200 needs loadings with more than
    // 200 columns.
    for (arma::uword k : {arma::uword(0), arma::uword(200), loadings->getMat()->n_cols - 1})
        EXPECT_EQ(lineEnd(w->originLines()[k].get()),
                  QPointF((*loadings->getMat())(0, k), (*loadings->getMat())(2, k)));
    // The second trigger switches the lines off. The curves stay in originLines(), one per
    // variable, and only lose their points.
    w->loadingsToOriginAction()->trigger();
    for (const auto& line : w->originLines())
        EXPECT_EQ(line->dataSize(), 0u);
    EXPECT_EQ(yTitle(*w), w->yComboBox()->currentText());

    // The second group comes and goes with the window.
    ASSERT_TRUE(w->originGroup());
    EXPECT_TRUE(w->plotGroups().contains(w->originGroup()));
    w->hide();
    EXPECT_TRUE(w->originGroup()->isHidden());
    w->show();
    EXPECT_FALSE(w->originGroup()->isHidden());
    // A QPointer turns null when its object is deleted, so after the window is reset it tells
    // whether the group went with it.
    QPointer<Qtitan::RibbonGroup> group = w->originGroup();
    w.reset();
    EXPECT_TRUE(group.isNull());
}

// Checks what happens when the chosen component has no loading row: a window opened that way draws
// nothing, while one that has already drawn keeps its last points.
TEST(PredictionBiplotWindow, LoadingsBeyondTheComponentsOrOfAnotherWidthDrawNoLines)
{
    Page page;
    auto scores = matrix(6, 3, names("PC %1", 3));
    // Two rows of loadings against three score components: entries 0 and 1 have a loading row,
    // entry 2 has none.
    auto loadings = matrix(2, 4, names("v%1", 4), names("PC %1", 2));
    NodePredictionBaseBiplot node(QStringLiteral("B"), nullptr);
    // No new samples: the loadings are drawn as they are, unscaled.
    node.m_calScoreMatrix = scores.get();
    node.m_loadingMatrix = loadings.get();
    node.m_indexXComboBox = 2; // a component the loadings lack
    node.m_toOriginAction = true;
    auto w = page.open<MdiPredictionBaseBiplot>(&node);
    // The lines are created from the number of columns alone, so there are four even while no row
    // can be drawn.
    ASSERT_EQ(w->originLines().size(), 4u);
    EXPECT_TRUE(w->loadingX().is_empty());
    for (const auto& line : w->originLines())
        EXPECT_EQ(line->dataSize(), 0u);
    w->xComboBox()->setCurrentIndex(0);
    // Variable 3 at rows 0 and 1 of the loadings. The expected numbers follow 100 * row + column,
    // which gives 3 and 103.
    EXPECT_EQ(lineEnd(w->originLines()[3].get()), QPointF(3.0, 103.0));
    // Back beyond: the loading points and their lines stay.
    w->xComboBox()->setCurrentIndex(2);
    EXPECT_EQ(lineEnd(w->originLines()[3].get()), QPointF(3.0, 103.0));

    // The orthogonal biplot: x from the next row of the orthogonal loadings,
    // as many lines as both loading rows hold.
    auto orthScores = matrix(6, 3, names("PC1 + %1", 3));
    // Six variables here against four in the ordinary loadings, so only the four they share get a
    // line.
    auto orthLoadings = matrix(3, 6, names("v%1", 6));
    NodePredictionOrthBiplot orth(QStringLiteral("O"), nullptr);
    orth.m_calOrthScoreMatrix = orthScores.get();
    orth.m_calScoreMatrix = scores.get();
    orth.m_orthLoadingMatrix = orthLoadings.get();
    orth.m_loadingMatrix = loadings.get();
    orth.m_indexYComboBox = 1;
    orth.m_toOriginAction = true;
    auto o = page.open<MdiPredictionOrthBaseBiplot>(&orth);
    ASSERT_EQ(o->originLines().size(), 4u);
    // X entry i reads row i + 1 of the orthogonal loadings, so entry 0 gives row 1. Y entry 1
    // reads row 1 of the ordinary loadings directly.
    EXPECT_TRUE(same(o->loadingX(), row(orthLoadings.get(), 1)));
    EXPECT_TRUE(same(o->loadingY(), row(loadings.get(), 1)));
    EXPECT_EQ(lineEnd(o->originLines()[2].get()), QPointF(102.0, 102.0));
    // At the last entry row i + 1 is missing: the points stay.
    o->xComboBox()->setCurrentIndex(2);
    EXPECT_TRUE(same(o->loadingX(), row(orthLoadings.get(), 1)));
    EXPECT_EQ(o->loadingCurve()->sample(0), QPointF(100.0, 100.0));
}

// Checks which Q residual column goes with a T2 column. An ordinary model pairs T2 column i with Q
// column i + 1, an orthogonal one pairs equal columns; a wrong offset would plot residuals of
// another component count.
TEST(PredictionInfluenceWindow, QResidualColumnIsTheNextForOrdinaryModelsAndTheSameForOrthogonal)
{
    Owners o;
    Page page;
    NodePredictionBaseInfluence2* node = Owners::influenceOf(o.validation);
    ASSERT_TRUE(node);
    // With the suggestion off, the component is the one this test selects and does not depend on
    // the model's optimum.
    node->m_optimalAction = false;
    auto w = openAs<MdiPredictionBaseInfluence2>(page, node);
    ASSERT_TRUE(w);
    auto* cal = static_cast<InternalMdiPlotItem*>(w->calItem());
    w->componentComboBox()->setCurrentIndex(0);
    // Component entry 0 is T2 column 0 and Q column 1, the residuals left after one component.
    // That is why both axis titles say PC 1 although the column indices differ.
    EXPECT_EQ(w->residualColumn(), 1);
    EXPECT_EQ(node->m_indexYComboBox, 1);
    EXPECT_TRUE(same(cal->xValues(), col(node->m_calT2Matrix, 0)));
    EXPECT_TRUE(same(cal->yValues(), col(node->m_calQResidualsMatrix, 1)));
    EXPECT_EQ(xTitle(*w), QStringLiteral("Hotelling's T2 [PC 1]"));
    // The blank before the closing bracket is part of the text; the T2 title above has none.
    EXPECT_EQ(yTitle(*w), QStringLiteral("Q-Residuals [PC 1 ]"));

    // Clicking the checked statistic keeps it; the other one switches titles and values.
    w->t2Action()->trigger();
    EXPECT_TRUE(w->t2Action()->isChecked());
    w->leverageAction()->trigger();
    EXPECT_FALSE(w->t2Action()->isChecked());
    // Switching the statistic also changes the node's current matrix, not only the curve, so code
    // that reads getNodeMatrix1() sees the leverage too.
    EXPECT_EQ(node->getNodeMatrix1(), node->m_calLeverageMatrix.data());
    EXPECT_TRUE(same(cal->xValues(), col(node->m_calLeverageMatrix, 0)));
    EXPECT_EQ(xTitle(*w), QStringLiteral("Leverage [PC 1 ]"));
    w->close();

    // Orthogonal counting: the T2 column and the Q column are the same.
    auto t2 = matrix(8, 4, names("PC1 + %1", 4));
    auto q = matrix(8, 4, names("PC1 + %1", 4));
    NodePredictionBaseInfluence2 orth(QStringLiteral("I"), nullptr);
    orth.setProperty("IsOrthNode", true);
    // One matrix stands for T2 and leverage of both sets, since only the choice of the Q column is
    // under test.
    orth.m_calT2Matrix = orth.m_preT2Matrix = orth.m_calLeverageMatrix = orth.m_preLeverageMatrix = t2.get();
    orth.m_calQResidualsMatrix = orth.m_preQResidualsMatrix = q.get();
    orth.setNodeMatrix1y(q.get());
    orth.setNodeMatrix2y(q.get());
    orth.m_indexXComboBox = 2;
    orth.m_optimalAction = false;
    auto ow = page.open<MdiPredictionBaseInfluence2>(&orth);
    EXPECT_EQ(ow->residualColumn(), 2);
    EXPECT_TRUE(same(ow->calItem()->yValues(), col(q.get(), 2)));
}

// Follows the limit line through a change of level, of the shown sets and of the statistic. The
// limit table is read as (level entry, component entry).
TEST(PredictionT2Window, LimitLineSpansTheShownSetsAndLeavesWithLeverage)
{
    Owners o;
    Page page;
    NodePredictionBaseHotellingT2Leverage* node = Owners::t2Of(o.validation);
    ASSERT_TRUE(node && node->m_T2LimitsMatrix);
    node->m_optimalAction = false;
    // Both sets are on from the start, so the line first has to span the calibration samples.
    node->m_preAction = true;
    auto w = openAs<MdiPredictionBaseHotellingT2Leverage>(page, node);
    ASSERT_TRUE(w);
    const arma::mat& limits = *node->m_T2LimitsMatrix->getMat();
    w->componentComboBox()->setCurrentIndex(2);
    w->percentComboBox()->setCurrentIndex(1);
    QwtPlotCurve* line = w->limitCurve();
    ASSERT_NE(line->plot(), nullptr);
    ASSERT_EQ(line->dataSize(), 2u);
    // Level entry 1 and component entry 2 give limits(1, 2). The line is flat: both of its ends
    // carry this value, and x runs from 0 to the sample count.
    EXPECT_EQ(line->sample(0), QPointF(0.0, limits(1, 2)));
    EXPECT_EQ(line->sample(1), QPointF(double(kCalibrationSamples), limits(1, 2)));
    // The values of set 2 in the table first, in red, then set 1 in blue.
    EXPECT_EQ(w->lastTableFill().first, QColor(Qt::red));
    EXPECT_EQ(w->lastTableFill().second, QColor(Qt::blue));
    EXPECT_EQ(w->lastTableFill().pairs.at(0).matrix, node->m_preT2Matrix.data());
    EXPECT_TRUE(same(w->preItem()->yValues(), col(node->m_preT2Matrix, 2)));

    // A new level moves the line and leaves the points.
    const arma::vec points = w->calItem()->yValues();
    w->percentComboBox()->setCurrentIndex(4);
    EXPECT_EQ(line->sample(1).y(), limits(4, 2));
    EXPECT_TRUE(same(w->calItem()->yValues(), points));

    // Set 1 goes off and set 2 stays, so the line shortens from kCalibrationSamples to kNewSamples
    // while its height is unchanged.
    w->calSetAction()->trigger();
    EXPECT_EQ(line->sample(1), QPointF(double(kNewSamples), limits(4, 2)));

    w->leverageAction()->trigger();
    // The limits belong to T2, so under leverage the line is detached from the plot and the level
    // box is disabled.
    EXPECT_EQ(line->plot(), nullptr);
    EXPECT_FALSE(w->percentComboBox()->isEnabled());
    EXPECT_EQ(node->getNodeMatrix2(), node->m_preLeverageMatrix.data());
    EXPECT_TRUE(same(w->preItem()->yValues(), col(node->m_preLeverageMatrix, 2)));
    EXPECT_TRUE(xTitle(*w).startsWith(QStringLiteral("Leverage [")));
    // Clicking the checked statistic again must not bring the line back.
    w->leverageAction()->trigger();
    EXPECT_EQ(line->plot(), nullptr);
    w->t2Action()->trigger();
    EXPECT_NE(line->plot(), nullptr);
    EXPECT_TRUE(w->percentComboBox()->isEnabled());
    // Back on T2 the line returns with the level, component and set chosen before, limits(4, 2)
    // over the new samples.
    EXPECT_EQ(line->sample(1), QPointF(double(kNewSamples), limits(4, 2)));
}

// Checks how response r and component entry p are turned into a column of the predicted matrix: r
// + p * number of responses.
TEST(PredictionPredictedWindow, ColumnIsResponsePlusResponsesTimesComponentEntry)
{
    Page page;
    // 2 responses x 5 components: column r + 2 p.
    auto cal = matrix(30, 10, names("c%1", 10));
    auto pre = matrix(12, 10, names("c%1", 10));
    NodePredictionBasePredicted node(QStringLiteral("P"), nullptr);
    node.m_calMatrix = cal.get();
    node.m_preMatrix = pre.get();
    node.m_yNames = QStringList{"y1", "y2"};
    node.m_preAction = true;
    // The suggestion counts components from 1, so 4 selects entry 3.
    node.m_optimal = 4;
    auto w = page.open<MdiPredictionBasePredicted>(&node);
    // Ten columns shared by two responses leave five component entries.
    ASSERT_EQ(w->pcComboBox()->count(), 5);
    EXPECT_EQ(w->pcComboBox()->currentIndex(), 3); // the suggestion on a first opening
    EXPECT_EQ(w->yComboBox()->itemText(1), QStringLiteral(" y2"));
    w->yComboBox()->setCurrentIndex(1);
    w->pcComboBox()->setCurrentIndex(2);
    // Response entry 1 and component entry 2: 1 + 2 * 2 = 5.
    EXPECT_EQ(w->plottedColumn(), 5);
    EXPECT_TRUE(same(w->calItem()->yValues(), col(cal.get(), 5)));
    EXPECT_TRUE(same(w->preItem()->yValues(), col(pre.get(), 5)));
    EXPECT_EQ(yTitle(*w), QStringLiteral(" y2 , PC 3"));
    // The response stays the node's own: the window never writes it.
    EXPECT_EQ(node.m_yIndex, 0);
    EXPECT_EQ(node.m_comboboxIndex_PC_N, 2);
    w->close();

    // Without names the name matrix names the responses; orthogonal sizes count from 0.
    auto yMatrix = matrix(30, 2, {"a", "b"});
    // With the name list cleared, the column names of m_yMatrix have to supply both the response
    // names and their number, on which the column arithmetic depends.
    node.m_yNames.clear();
    node.m_yMatrix = yMatrix.get();
    node.m_yIndex = 1;
    node.setProperty("IsOrthNode", true);
    auto again = page.open<MdiPredictionBasePredicted>(&node);
    EXPECT_EQ(again->yComboBox()->itemText(0), QStringLiteral(" a"));
    EXPECT_EQ(again->yComboBox()->currentIndex(), 1);
    EXPECT_EQ(again->pcComboBox()->itemText(0), QStringLiteral("PC1 + 0"));
    // Component entry 2 was stored in the node by the first window, while response entry 1 is what
    // the test set in the node. Together they give column 5 again.
    EXPECT_EQ(again->pcComboBox()->currentIndex(), 2);
    EXPECT_EQ(again->plottedColumn(), 5);
}

TEST(PredictionResidualsWindow, SuggestionSelectsEntryNAndTheSamplesAreNamedOnTheAxis)
{
    Owners o;
    Page page;
    NodePredictionBaseResiduals* node = Owners::residualsOf(o.validation);
    ASSERT_TRUE(node);
    // Here suggestion 2 selects entry 2, not entry 1 as in the predicted window, because this
    // window's entries match the Q residual columns, whose column 1 belongs to the first
    // component.
    node->m_optimal = 2;
    auto w = openAs<MdiPredictionBaseResiduals>(page, node);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->componentComboBox()->currentIndex(), 2);
    EXPECT_FALSE(w->suggestedAction()->isEnabled());
    EXPECT_TRUE(same(w->calItem()->yValues(), col(node->m_calQResidualsMatrix, 2)));
    EXPECT_EQ(yTitle(*w), "X Sample Residuals [" + w->componentComboBox()->currentText() + " ]");
    w->componentComboBox()->setCurrentIndex(1);
    EXPECT_TRUE(w->suggestedAction()->isEnabled());
    const QStringList samples = node->m_calQResidualsMatrix->getRowNames().first();
    // The label at axis position 3 is the name at list index 3, so the sample positions on this
    // axis count from 0.
    EXPECT_EQ(w->plotWidget()->getPlot()->axisScaleDraw(QwtPlot::xBottom)->label(3).text(), samples.at(3));
}

namespace {

// A damaged plot node, with what it points at.
struct Damaged
{
    const char* what;
    // Builds the node and puts every matrix it links to into held. The node does not own them, so
    // held must outlive it.
    std::function<void(std::vector<std::unique_ptr<NodeMatrix>>& held, std::unique_ptr<NodeMatrixSubSetPlot>& node)>
        make;
};

// Moves the matrix into held and returns a plain pointer for the node's links. The pointer
// survives later push_back calls, because the vector moves only the unique_ptr, never the matrix.
NodeMatrix* keep(std::vector<std::unique_ptr<NodeMatrix>>& held, std::unique_ptr<NodeMatrix> m)
{
    held.push_back(std::move(m));
    return held.back().get();
}

} // namespace

// Opens and closes windows over nodes whose data is incomplete in two ways: links to empty or
// nameless matrices, and links gone null because the model's tables were removed.
TEST(PredictionWindowFrame, DamagedNodesGiveEmptyCurvesAndNoCrash)
{
    using Held = std::vector<std::unique_ptr<NodeMatrix>>;
    using Node = std::unique_ptr<NodeMatrixSubSetPlot>;
    const Damaged cases[] = {
        {"T2 with an empty limit table",
         [](Held& held, Node& node) {
             auto* n = new NodePredictionBaseHotellingT2Leverage(QStringLiteral("T2"), nullptr);
             NodeMatrix* t2 = keep(held, matrix(5, 3, names("PC %1", 3)));
             // All four value links are valid here, so the limit table is the only damaged part.
             n->m_calT2Matrix = n->m_preT2Matrix = n->m_calLeverageMatrix = n->m_preLeverageMatrix = t2;
             n->setNodeMatrix1(t2);
             n->setNodeMatrix2(t2);
             // The link is not null but the matrix behind it holds no data, so testing the pointer
             // alone would not be enough.
             n->m_T2LimitsMatrix = keep(held, std::make_unique<NodeMatrix>(QString()));
             node.reset(n);
         }},
        {"predicted without response names",
         [](Held& held, Node& node) {
             auto* n = new NodePredictionBasePredicted(QStringLiteral("P"), nullptr);
             // Three columns but no response names: the number of responses is 0, so no component
             // count can be derived and both boxes are expected empty.
             n->m_calMatrix = keep(held, matrix(5, 3, names("PC %1", 3)));
             node.reset(n);
         }},
        {"biplot with empty loadings",
         [](Held& held, Node& node) {
             auto* n = new NodePredictionBaseBiplot(QStringLiteral("B"), nullptr);
             n->m_calScoreMatrix = keep(held, matrix(5, 3, names("PC %1", 3)));
             n->m_loadingMatrix = keep(held, std::make_unique<NodeMatrix>(QString()));
             // Asks for the origin lines, so that the empty loadings also reach the code that
             // draws them.
             n->m_toOriginAction = true;
             node.reset(n);
         }},
        {"reference without names",
         [](Held& held, Node& node) {
             auto* n = new NodeValidationPredictedReference(QStringLiteral("R"), nullptr);
             n->m_referenceMatrix = keep(held, matrix(5, 2, {}));
             n->m_predictedMatrix = keep(held, matrix(5, 7, names("PC %1", 7)));
             node.reset(n);
         }},
    };
    Page page;
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the node and the window, so destruction runs window, node, matrices.
        Held held;
        Node node;
        c.make(held, node);
        std::unique_ptr<MdiChild> w = page.openByType(node.get());
        ASSERT_TRUE(w);
        // Each of these blocks acts only for the window class it names; the cast is null for the
        // others.
        if (auto* t2 = dynamic_cast<MdiPredictionBaseHotellingT2Leverage*>(w.get())) {
            EXPECT_EQ(t2->limitCurve()->dataSize(), 0u);
        }
        if (auto* p = dynamic_cast<MdiPredictionBasePredicted*>(w.get())) {
            EXPECT_EQ(p->yComboBox()->count(), 0);
            EXPECT_EQ(p->pcComboBox()->count(), 0);
            EXPECT_TRUE(p->calItem()->yValues().is_empty());
        }
        if (auto* b = dynamic_cast<MdiPredictionBaseBiplot*>(w.get())) {
            EXPECT_TRUE(b->originLines().empty());
            EXPECT_EQ(b->loadingCurve()->dataSize(), 0u);
        }
        if (auto* r = dynamic_cast<MdiValidationPredictedReference*>(w.get())) {
            EXPECT_EQ(r->pcComboBox()->count(), 0);
            EXPECT_TRUE(r->referenceValues().is_empty());
        }
        EXPECT_TRUE(w->close());
    }

    // The model's tables gone (as when its record is replaced): the plots keep null links.
    Owners o;
    for (NodeBase::NodeType folder : {NodeBase::NT_NodeFoldResult, NodeBase::NT_NodeFoldValidation})
        o.model->RemoveChildNode(o.model->GetSubNode(folder, false));
    // Removing the folders has to leave null links. If the link still held an address, the windows
    // below would open on deleted tables and the loop would prove nothing.
    ASSERT_FALSE(Owners::t2Of(o.validation)->m_calT2Matrix);
    for (NodeMatrixSubSetPlot* node : std::initializer_list<NodeMatrixSubSetPlot*>{
             Owners::t2Of(o.validation), Owners::influenceOf(o.validation), Owners::predictedOf(o.validation),
             Owners::residualsOf(o.validation), Owners::biplotOf(o.validation), Owners::xSampleOf(o.validation),
             Owners::xyOf(o.validation), Owners::scoresOf(o.validation)}) {
        SCOPED_TRACE(node->GetTag().toStdString());
        std::unique_ptr<MdiChild> w = page.openByType(node);
        ASSERT_TRUE(w);
        // The biplot draws its own scaled copies of the scores.
        auto* frame = dynamic_cast<PredictionResultWindow*>(w.get());
        // Windows that do not derive from PredictionResultWindow give a null frame; for them, as
        // for the biplot, the test is that they open and close.
        if (frame && !dynamic_cast<MdiPredictionBaseBiplot*>(frame)) {
            EXPECT_TRUE(frame->calItem()->yValues().is_empty());
        }
        EXPECT_TRUE(w->close());
    }
}
