// The prediction and validation result windows over a PLS model's validation
// and prediction: the score window, the rules of the frame every window of the
// family shares, the window of each plot code, and the choices kept across
// close, save and reload.
#include "DataView.h"
#include "PredictionOwners.h"

#include "../../nodes/matrix/ProjectRoundTrip.h"

#include "plots/MarkingPlotItems.h"
#include "plots/QwtPlotEx.h"
#include "plots/SymbolCurve.h"
#include "plots/property/InternalScatterColPropertyWidget.h"
#include "plots/property/LabelPanels.h"
#include "plots/property/Property.h"
#include "plots/qwtext/PlotCurve.h"
#include "results/MdiValidationPredictedReference.h"
#include "results/PredictionExplainedWindows.h"
#include "results/PredictionLineWindows.h"
#include "results/PredictionResultWindows.h"
#include "results/PredictionScatterWindows.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/TableViews.h"

#include "core/NodeFactrory.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <qwt_plot.h>
#include <qwt_plot_marker.h>

#include <algorithm>
#include <functional>

using namespace resultwindowtest;

namespace {

// An item draws either a plain curve or a symbol curve, and the title is read from whichever it
// has. With neither the result is an empty string, so a comparison fails rather than crashes.
QString curveTitle(const MarkingPlotItem* item)
{
    if (item->plainCurve())
        return item->plainCurve()->title().text();
    return item->symbolCurve() ? item->symbolCurve()->m_curve->title().text() : QString();
}

// A curve taken off the plot has a null plot(), and that is how the windows hide a set. The item
// must have one of the two curves.
bool attached(const MarkingPlotItem* item)
{
    // The cast gives both branches of the conditional a common type, the item base class.
    const QwtPlotItem* curve = item->plainCurve() ? static_cast<const QwtPlotItem*>(item->plainCurve())
                                                  : item->symbolCurve()->m_curve;
    return curve->plot() != nullptr;
}

// A T2 node wired by hand: five components of 12 samples per set.
struct HandT2
{
    // The matrices come before the node, so they are destroyed after it and its links stay valid
    // for its whole life.
    std::unique_ptr<NodeMatrix> calT2 = matrix(12, 5, names("PC %1", 5));
    std::unique_ptr<NodeMatrix> calLeverage = matrix(12, 5, names("PC %1", 5));
    std::unique_ptr<NodeMatrix> preT2 = matrix(12, 5, names("PC %1", 5));
    std::unique_ptr<NodeMatrix> preLeverage = matrix(12, 5, names("PC %1", 5));
    NodePredictionBaseHotellingT2Leverage node{QStringLiteral("T2"), nullptr};

    explicit HandT2(int optimal, bool orthogonal)
    {
        node.m_calT2Matrix = calT2.get();
        node.m_calLeverageMatrix = calLeverage.get();
        node.m_preT2Matrix = preT2.get();
        node.m_preLeverageMatrix = preLeverage.get();
        // The current pair is set to the T2 tables to match the default statistic; the windows
        // read their values through this pair.
        node.setNodeMatrix1(calT2.get());
        node.setNodeMatrix2(preT2.get());
        node.m_optimal = optimal;
        // The windows recognise an orthogonal node by this dynamic property, which changes how the
        // suggested entry is counted.
        node.setProperty("IsOrthNode", orthogonal);
    }
};

} // namespace


// Opens the score window of a validation and of a prediction. The name of set 2 depends on the
// owner, and the last set shown cannot be switched off.
TEST(PredictionScoresWindow, OpensFromTheTreeWithBothSetsAndThePairRule)
{
    Owners o;
    Page page;
    const struct
    {
        NodeBase* owner;
        const char* setName;
    } cases[] = {{o.validation, "Validation Set"}, {o.prediction, "Prediction Set"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setName);
        NodePredictionBaseScores* node = Owners::scoresOf(c.owner);
        ASSERT_NE(node, nullptr);
        // Set before the window opens, so that it starts with both sets on and switching set 1 off
        // below is allowed.
        node->m_preAction = true;
        auto window = page.openByType(node);
        auto* w = dynamic_cast<MdiPredictionBaseScores*>(window.get());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->valSetAction()->text(), QString::fromLatin1(c.setName));
        EXPECT_EQ(w->valCurve()->m_curve->title().text(), QString::fromLatin1(c.setName));
        EXPECT_EQ(w->calX().n_elem, kCalibrationSamples);
        EXPECT_EQ(w->valX().n_elem, kNewSamples);
        // Scores of the new samples, first two components.
        EXPECT_DOUBLE_EQ(w->valY()(3), (*node->m_preMatrix->getMat())(3, 1));

        // Unchecking the only set shown checks it again.
        w->calSetAction()->trigger();
        EXPECT_FALSE(node->m_calAction);
        // Set 2 is now the only one shown. The click would leave the plot empty, so the action is
        // checked again and the node keeps m_preAction.
        w->valSetAction()->trigger();
        EXPECT_TRUE(w->valSetAction()->isChecked());
        EXPECT_TRUE(node->m_preAction);
        window->close();
    }
}

// The ellipse table has one row per level and one column per component, each entry being the half
// axis along that component. Level, component and the on state must also be kept by the node.
TEST(PredictionScoresWindow, EllipseReadsTheLevelRowAndChoicesSurviveReopening)
{
    Owners o;
    Page page;
    NodePredictionBaseScores* node = Owners::scoresOf(o.validation);
    ASSERT_TRUE(node && node->m_hotellingT2Ellipse);
    const arma::mat& e = *node->m_hotellingT2Ellipse;
    {
        // The inner block destroys this window before the node is opened again, so what the second
        // window shows can come only from the node.
        auto w = page.open<MdiPredictionBaseScores>(node);
        EXPECT_EQ(w->ellipseCurve()->plot(), nullptr);  // hidden until asked for
        EXPECT_FALSE(w->percentComboBox()->isEnabled());
        w->hotellingT2Action()->trigger();
        w->yComboBox()->setCurrentIndex(2);
        w->percentComboBox()->setCurrentIndex(5);  // "25%"
        ASSERT_NE(w->ellipseCurve()->plot(), nullptr);
        // The ellipse is centred on the origin, so the right edge of its rectangle is the X half
        // axis, e(5, 0). The top edge is the smaller y, hence negative, and abs() turns it into
        // the Y half axis, e(5, 2).
        const QRectF corners = w->ellipseCurve()->boundingRect();
        EXPECT_DOUBLE_EQ(corners.right(), e(5, 0));
        EXPECT_DOUBLE_EQ(std::abs(corners.top()), e(5, 2));
        w->percentComboBox()->setCurrentIndex(0);  // "0.1%"
        EXPECT_DOUBLE_EQ(w->ellipseCurve()->boundingRect().right(), e(0, 0));
        w->close();
    }
    auto again = page.open<MdiPredictionBaseScores>(node);
    EXPECT_TRUE(again->hotellingT2Action()->isChecked());
    EXPECT_EQ(again->yComboBox()->currentIndex(), 2);
    // The last level chosen was entry 0, so 0 is the expected value here even though it is also
    // what an unset index would give; the Y entry of 2 shows that choices are really restored.
    EXPECT_EQ(again->percentComboBox()->currentIndex(), 0);
    EXPECT_TRUE(again->percentComboBox()->isEnabled());
}

TEST(PredictionScoresWindow, NodeWithoutMatricesOrEllipseOpensEmpty)
{
    Page page;
    NodePredictionBaseScores node(QStringLiteral("Scores"), nullptr);
    // Set although the node has no ellipse table: the curve still has to stay off the plot.
    node.m_ComboBoxPercentValue = true;
    auto w = page.open<MdiPredictionBaseScores>(&node);
    EXPECT_EQ(w->xComboBox()->count(), 0);
    EXPECT_EQ(w->ellipseCurve()->plot(), nullptr);
    EXPECT_TRUE(w->calX().is_empty());
    // The node has no parent to take a name from, and the action then reads "Prediction Set".
    EXPECT_EQ(w->valSetAction()->text(), QStringLiteral("Prediction Set"));
}

TEST(PredictionWindowFrame, SetNamesFollowTheOwnerAndOneSetStaysShown)
{
    Owners o;
    Page page;
    const struct
    {
        NodeBase* owner;
        const char* setName;
    } owners[] = {{o.validation, "Validation Set"}, {o.prediction, "Prediction Set"}};
    for (const auto& c : owners) {
        SCOPED_TRACE(c.setName);
        const QString name = QString::fromLatin1(c.setName);
        // These four windows share the frame's set actions, so one loop can hold them to the same
        // rules; the score window has its own test above.
        const std::vector<NodeMatrixSubSetPlot*> nodes = {Owners::t2Of(c.owner), Owners::influenceOf(c.owner),
                                                          Owners::residualsOf(c.owner), Owners::biplotOf(c.owner)};
        for (NodeMatrixSubSetPlot* node : nodes) {
            ASSERT_NE(node, nullptr);
            auto w = openAs<PredictionResultWindow>(page, node);
            ASSERT_TRUE(w);
            SCOPED_TRACE(w->metaObject()->className());
            EXPECT_EQ(curveTitle(w->preItem()), name);
            EXPECT_EQ(curveTitle(w->calItem()), QStringLiteral("Calibration Set"));
            // The action's text is the same for both owners and only its icon text carries the
            // owner's name. simplified() folds line breaks and repeated blanks in the icon text
            // before comparing.
            EXPECT_EQ(w->preSetAction()->text(), QStringLiteral("Prediction Set"));
            EXPECT_EQ(w->preSetAction()->iconText().simplified(), name);

            // Set 1 alone: unchecking it checks it again.
            ASSERT_TRUE(w->calSetAction()->isChecked());
            ASSERT_FALSE(w->preSetAction()->isChecked());
            w->calSetAction()->trigger();
            EXPECT_TRUE(w->calSetAction()->isChecked());
            EXPECT_TRUE(attached(w->calItem()));
            // Both, then set 2 alone: set 1's curve leaves, the table shows set 2 in red.
            w->preSetAction()->trigger();
            EXPECT_TRUE(attached(w->preItem()));
            // Allowed this time, because set 2 is shown; the same click with set 1 alone was
            // undone above.
            w->calSetAction()->trigger();
            EXPECT_FALSE(w->calSetAction()->isChecked());
            EXPECT_FALSE(attached(w->calItem()));
            EXPECT_TRUE(attached(w->preItem()));
            // With one set in the table both fill colours are that set's colour, red for set 2.
            EXPECT_EQ(w->lastTableFill().first, QColor(Qt::red));
            EXPECT_EQ(w->lastTableFill().second, QColor(Qt::red));
            EXPECT_TRUE(w->close());
        }
    }
}

// With both sets shown the line windows list set 2 first, in red.
TEST(PredictionWindowFrame, LineWindowsListSetTwoFirstWhenBothAreShown)
{
    Owners o;
    Page page;
    const std::vector<NodeMatrixSubSetPlot*> nodes = {Owners::t2Of(o.prediction), Owners::predictedOf(o.prediction),
                                                      Owners::residualsOf(o.prediction)};
    for (NodeMatrixSubSetPlot* node : nodes) {
        ASSERT_NE(node, nullptr);
        auto w = openAs<PredictionResultWindow>(page, node);
        ASSERT_TRUE(w);
        SCOPED_TRACE(w->metaObject()->className());
        ASSERT_TRUE(w->calSetAction()->isChecked());
        w->preSetAction()->trigger();
        ASSERT_TRUE(w->preSetAction()->isChecked());
        // A reference into the window, so it is read only while the window is open. Pair 0 goes
        // with the colour in first, pair 1 with the one in second.
        const MdiChildMatrixPlot::TableFill& fill = w->lastTableFill();
        ASSERT_EQ(fill.pairs.size(), 2);
        EXPECT_EQ(fill.pairs.at(0).matrix.data(), node->getNodeMatrix2());
        EXPECT_EQ(fill.pairs.at(1).matrix.data(), node->getNodeMatrix1());
        EXPECT_EQ(fill.first, QColor(Qt::red));
        EXPECT_EQ(fill.second, QColor(Qt::blue));
        // Both sets are series of the property panel, each under its curve GUID.
        const Property* panel = w->plotWidget()->getProperty();
        // Looking the curves up by GUID shows that the panel edits the very curves on the plot and
        // that the two sets are not swapped.
        EXPECT_EQ(panel->m_lineCurves.value(node->getCurveGUID1()), w->calItem()->plainCurve());
        EXPECT_EQ(panel->m_lineCurves.value(node->getCurveGUID2()), w->preItem()->plainCurve());
        EXPECT_TRUE(w->close());
    }
}

namespace {

// The data view expected of a window that draws column x (and, for points,
// column y of the Y matrix) of each shown set: a set's columns side by side
// in its colour under its sample names, one set's samples below the other's,
// the node's marked samples selected.
void expectView(const DataView& view, NodeMatrixSubSetPlot* node, arma::uword x, int y, bool set2First, bool cal,
                bool pre)
{
    struct Set
    {
        NodeMatrix* m;
        NodeMatrix* my;
        QColor colour;
    };
    std::vector<Set> sets;
    // Set 1 is blue and set 2 red wherever they stand in the table. The matrices are the node's
    // current pair, so the expectation follows the statistic the window has switched to.
    const Set one{node->getNodeMatrix1(), node->getNodeMatrix1y(), Qt::blue};
    const Set two{node->getNodeMatrix2(), node->getNodeMatrix2y(), Qt::red};
    // Set 1 is added here when it stands alone or comes first, and after set 2 when both are shown
    // with set2First. With set2First the sets are {1}, {2} or {2, 1}, without it {1}, {2} or {1,
    // 2}.
    if (cal && (!pre || !set2First))
        sets.push_back(one);
    if (pre)
        sets.push_back(two);
    if (cal && pre && set2First)
        sets.push_back(one);
    arma::mat values;
    QStringList colours;
    QStringList samples;
    QStringList guids;
    for (const Set& set : sets) {
        // The Y matrix is required only when a Y column is asked for; y is -1 for the line
        // windows. A failed ASSERT here leaves only this helper, not the calling test.
        ASSERT_TRUE(set.m && (y < 0 || set.my));
        arma::mat block = set.m->getMat()->col(x);
        if (y >= 0)
            block = arma::join_rows(block, set.my->getMat()->col(arma::uword(y)));
        // values is empty on the first pass, so joining simply gives the first block; the second
        // set's rows are then added below.
        values = arma::join_cols(values, block);
        for (arma::uword r = 0; r < block.n_rows; ++r)
            colours << set.colour.name();
        samples << set.m->getRowNames().first();
        guids << set.m->getRowGUIDs();
    }
    std::vector<int> selected;
    // A marked sample is selected at its place in the combined list. With set 2 first, sample 4 of
    // set 1 is expected at row kNewSamples + 4. Marks of a set that is not shown are not found and
    // are skipped.
    for (const QString& guid : node->m_markedDataGUIDs)
        if (guids.contains(guid))
            selected.push_back(guids.indexOf(guid));
    // The marks may be in any order, while the view is expected to report its rows ascending.
    std::sort(selected.begin(), selected.end());
    // Column heads come from the set listed first, since both sets share the same columns.
    QStringList heads{sets.front().m->getColNames().first().at(int(x))};
    if (y >= 0)
        heads << sets.front().my->getColNames().first().at(y);
    // The heads of the name and Y columns and of the name row ("PC #") are
    // the first set's titles, as in the view of one set.
    const NodeMatrix* first = sets.front().m;
    QStringList leftHeads, topHeads;
    for (const QString& t : first->getRowNamesTitles() + first->getY_Title())
        leftHeads << t;
    for (const QString& t : first->getColNamesTitles() + first->getX_Title())
        topHeads << t;
    // The sizes are asserted before the values, so a missing or extra block of rows is reported as
    // such.
    ASSERT_EQ(view.values.n_rows, values.n_rows);
    ASSERT_EQ(view.values.n_cols, values.n_cols);
    EXPECT_TRUE(arma::approx_equal(view.values, values, "absdiff", 0.0));
    EXPECT_EQ(view.colours, colours);
    EXPECT_EQ(view.samples, samples);
    EXPECT_EQ(view.heads, heads);
    EXPECT_EQ(view.leftHeads, leftHeads);
    EXPECT_EQ(view.topHeads, topHeads);
    EXPECT_EQ(view.selectedRows, selected);
}

} // namespace

// "Switch to Data" lists what the plot draws, for one set and for both: the
// sets hold different samples, so one set's rows come below the other's - set
// 2 first in the line windows, set 1 first in the score and influence windows.
TEST(PredictionWindowFrame, DataViewListsTheValuesOfEachShownSet)
{
    Owners o;
    Page page;
    const struct
    {
        NodeMatrixSubSetPlot* node;
        std::function<QComboBox*(MdiChild*)> selector; // its third entry is chosen
        arma::uword x;                                   // the column drawn then
        int y;                                           // and of the Y matrix, for points
        bool set2First;
        // The scores a biplot draws scaled, each component by the largest
        // calibration score in size.
        NodePredictionBaseScores* unscaled = nullptr;
    } cases[] = {
        {Owners::t2Of(o.validation),
         [](MdiChild* w) { return static_cast<MdiPredictionBaseHotellingT2Leverage*>(w)->componentComboBox(); }, 2,
         -1, true},
        // One response: entry p draws column p.
        {Owners::predictedOf(o.validation),
         [](MdiChild* w) { return static_cast<MdiPredictionBasePredicted*>(w)->pcComboBox(); }, 2, -1, true},
        {Owners::residualsOf(o.validation),
         [](MdiChild* w) { return static_cast<MdiPredictionBaseResiduals*>(w)->componentComboBox(); }, 2, -1, true},
        {Owners::xSampleOf(o.validation),
         [](MdiChild* w) { return static_cast<MdiPredictionBaseXSampleExplainedResiduals*>(w)->componentComboBox(); },
         2, -1, true},
        // T2 of the third component against the Q residuals left after it.
        {Owners::influenceOf(o.validation),
         [](MdiChild* w) { return static_cast<MdiPredictionBaseInfluence2*>(w)->componentComboBox(); }, 2, 3, false},
        // Y stays on the second component.
        {Owners::scoresOf(o.validation),
         [](MdiChild* w) { return static_cast<MdiPredictionBaseScores*>(w)->xComboBox(); }, 2, 1, false},
        {Owners::biplotOf(o.validation),
         [](MdiChild* w) { return static_cast<MdiPredictionBaseBiplot*>(w)->xComboBox(); }, 2, 1, false,
         Owners::scoresOf(o.validation)},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.node, nullptr);
        std::unique_ptr<MdiChild> child = page.openByType(c.node);
        auto* w = dynamic_cast<MdiChildMatrixPlot*>(child.get());
        ASSERT_TRUE(w);
        SCOPED_TRACE(w->metaObject()->className());
        const auto [cal, pre] = setActions(w);
        ASSERT_TRUE(cal && pre);
        QComboBox* box = c.selector(w);
        // The third entry is used so that a window stuck on its opening component cannot pass, and
        // the box therefore needs more than two entries.
        ASSERT_TRUE(box && box->count() > 2);
        box->setCurrentIndex(2);
        // Every case starts from set 1 alone, whatever the window opened with. Set 1 must be on
        // for this click to be accepted, which the next line confirms.
        if (pre->isChecked())
            pre->trigger();
        ASSERT_TRUE(cal->isChecked() && !pre->isChecked());
        // A sample of each set marked before each look ("Back" makes the table's selection the marks).
        const QStringList marked{c.node->getNodeMatrix1()->getRowGUIDs().at(4),
                                 c.node->getNodeMatrix2()->getRowGUIDs().at(1)};
        DataView oneSet;
        // Switches to the data view once for the given sets and checks it. The calls must start
        // with a single set, because oneSet is filled there and the heads of the view with both
        // sets are compared with it.
        const auto look = [&](bool calShown, bool preShown) {
            c.node->m_markedDataGUIDs = marked;
            const DataView view = switchToData(*w);
            expectView(view, c.node, c.x, c.y, c.set2First, calShown, preShown);
            if (calShown != preShown)
                oneSet = view;
            // Both sets under the heads of one set's view.
            EXPECT_EQ(view.leftHeads, oneSet.leftHeads);
            EXPECT_EQ(view.topHeads, oneSet.topHeads);
            if (!c.unscaled)
                return;
            const arma::uvec drawn{c.x, arma::uword(c.y)};
            const arma::mat cal = c.unscaled->m_calMatrix->getMat()->cols(drawn);
            // One factor per drawn column, taken from the calibration scores and used for both
            // sets. If the calibration scores of a component reach 4 in size, a new score of 6 is
            // drawn at 1.5, so new samples may lie beyond 1.
            const arma::rowvec factor = arma::max(arma::abs(cal), 0);
            arma::mat expected;
            if (calShown)
                expected = cal.each_row() / factor;
            if (preShown)
                expected = arma::join_cols(expected,
                                           arma::mat(c.unscaled->m_preMatrix->getMat()->cols(drawn)).each_row() / factor);
            // The flags count as 0 or 1, so the sum is the number of samples in the sets that are
            // shown.
            ASSERT_EQ(view.values.n_rows, calShown * kCalibrationSamples + preShown * kNewSamples);
            // One division of each score: half an ulp of each value.
            EXPECT_TRUE(arma::approx_equal(view.values, expected, "reldiff", 2 * arma::datum::eps));
        };
        {
            SCOPED_TRACE("set 1");
            look(true, false);
        }
        pre->trigger();
        {
            SCOPED_TRACE("both sets");
            look(true, true);
        }
        // Set 1 can go off only now that set 2 is on, so the order set 1, both, set 2 is the one
        // that reaches all three states.
        cal->trigger();
        {
            SCOPED_TRACE("set 2");
            look(false, true);
        }
        EXPECT_TRUE(w->close());
    }
}

// Checks which entry the suggestion selects on first opening, when its action is enabled, and that
// a later choice by the user outlives it.
TEST(PredictionWindowFrame, SuggestedEntryCountsFromOneOrFromZeroForOrthogonalNodes)
{
    Page page;
    const struct
    {
        bool orthogonal;
        int optimal;
        int entry;
        bool offered;
    } cases[] = {{false, 3, 2, true}, {true, 3, 3, true}, {true, 5, 1, false}, {false, -1, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "orthogonal " << c.orthogonal << ", optimal " << c.optimal);
        // A new node for each case, since opening a window clears m_optimalAction and stores an
        // entry in the node.
        HandT2 hand(c.optimal, c.orthogonal);
        {
            auto w = page.open<MdiPredictionBaseHotellingT2Leverage>(&hand.node);
            EXPECT_EQ(w->componentComboBox()->currentIndex(), c.entry);
            // Greyed out while on the suggestion, and where there is none to offer.
            EXPECT_FALSE(w->suggestedAction()->isEnabled());
            // The first opening uses the suggestion up. Were the flag still set, reopening would
            // override the user's choice.
            EXPECT_FALSE(hand.node.m_optimalAction);
            // Entry 4 is not the suggested entry in any of the cases, so the action has to be
            // enabled wherever there is a suggestion.
            w->componentComboBox()->setCurrentIndex(4);
            EXPECT_EQ(w->suggestedAction()->isEnabled(), c.offered);
            // Triggering a disabled action does nothing, so where nothing is offered the box stays
            // on entry 4.
            w->suggestedAction()->trigger();
            EXPECT_EQ(w->componentComboBox()->currentIndex(), c.offered ? c.entry : 4);
            w->componentComboBox()->setCurrentIndex(4);
            EXPECT_TRUE(w->close());
        }
        // Reopened, the last choice stands and the suggestion is not taken again.
        auto again = page.open<MdiPredictionBaseHotellingT2Leverage>(&hand.node);
        EXPECT_EQ(again->componentComboBox()->currentIndex(), 4);
        EXPECT_EQ(hand.node.m_comboboxIndex, 4);
    }
}

// Creates an empty node for each code through the factory and checks the class of the window it
// opens. A node without data must still get its window and its own group on the plot page.
TEST(PredictionWindowFrame, EachCodeOpensItsWindowClassWithItsGroupsOnThePlotPage)
{
    // Stored settings are cleared before the main window is created, so it starts from its
    // defaults and not from what an earlier test left.
    UserSettings::open().clear();
    MainWindow window;
    const struct
    {
        qint32 code;
        const char* cls;
    } cases[] = {
        {0x401021, "MdiPredictionBaseScores"},
        {0x401022, "MdiPredictionBaseXExplainedResiduals"},
        {0x401023, "MdiPredictionBaseHotellingT2Leverage"},
        {0x401024, "MdiPredictionBasePredicted"},
        {0x401025, "MdiPredictionBaseXSampleExplainedResiduals"},
        {0x401026, "MdiPredictionBaseInfluence2"},
        {0x401027, "MdiPredictionBaseBiplot"},
        {0x401028, "MdiPredictionBaseResiduals"},
        {0x401029, "MdiPredictionBaseXYExplainedResiduals"},
        {0x40102a, "MdiValidationPredictedReference"},
        {0x40102b, "MdiPredictionOrthBaseBiplot"},
        {0x213010, "MdiSVCPredictedReference"},
        {0x214010, "MdiSVRPredictedReference"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NodeType(c.code)));
        ASSERT_TRUE(node);
        // The unique_ptr owns the window and is declared after the node, so the window is
        // destroyed first.
        std::unique_ptr<MdiChild> child(window.createMdiChild(node.get(), true));
        ASSERT_TRUE(child);
        EXPECT_STREQ(child->metaObject()->className(), c.cls);
        auto* plot = qobject_cast<MdiChildMatrixPlot*>(child.get());
        ASSERT_TRUE(plot && plot->ribbonPage() && plot->contextGroup());
        EXPECT_EQ(plot->ribbonPage()->title(), QStringLiteral("Plot"));
        EXPECT_TRUE(plot->ribbonPage()->groups().contains(plot->contextGroup()));
        // Without this, closing could delete the window that the unique_ptr deletes as well.
        child->setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_TRUE(child->close());
    }
}

namespace {

// The two set curves of a prediction window, whichever frame draws them.
std::pair<SymbolCurve*, SymbolCurve*> setCurves(QObject* window)
{
    // The score window has its own pair of curves and accessors; the other windows used here go
    // through PredictionResultWindow.
    if (auto* scores = dynamic_cast<MdiPredictionBaseScores*>(window))
        return {scores->calCurve(), scores->valCurve()};
    auto* frame = dynamic_cast<PredictionResultWindow*>(window);
    // An item drawn with a plain curve has no symbol curve, so callers check both pointers before
    // they use them. The window itself must be one of the two kinds, as the cast result is used
    // directly.
    return {frame->calItem()->symbolCurve(), frame->preItem()->symbolCurve()};
}

QAction* setTwoAction(QObject* window)
{
    if (auto* scores = dynamic_cast<MdiPredictionBaseScores*>(window))
        return scores->valSetAction();
    return dynamic_cast<PredictionResultWindow*>(window)->preSetAction();
}

// The label texts on a set's points, on its own curve or on its group curves.
QStringList labelTexts(const Property* panel, const SymbolCurve* curve)
{
    QStringList texts;
    // This is a copy, so putting the set's own curve in front leaves the window's list of group
    // curves alone. The texts come out own curve first, then group by group.
    QVector<QwtPlotCurve*> curves = curve->m_groupCurves;
    curves.prepend(curve->m_curve);
    // A curve without labels has no entry in the map, and value() then gives an empty list.
    for (QwtPlotCurve* c : curves)
        for (const QwtPlotMarker* marker : panel->m_labelMarkers.value(c))
            texts << marker->label().text().trimmed();
    return texts;
}

// The texts expected when a set is labelled by running numbers, counted from 1: numbered(3) is
// "1", "2", "3".
QStringList numbered(int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QString::number(i);
    return out;
}

// Takes the list by value and sorts the copy, for comparing labels whose order depends on the
// grouping.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// Takes the label panel through its states: off, a different source for each set, a set hidden and
// shown, points moved, points grouped by class, and off again. The labels are read from the
// markers, not from the panel's boxes.
TEST(PredictionWindowFrame, EachSetIsLabelledFromItsOwnSourceOfThePredictionLabelPanel)
{
    Owners o;
    Page page;
    NodeBase* v = o.validation;
    const struct
    {
        NodeMatrixSubSetPlot* node;
        const char* caption1;
    } cases[] = {{Owners::scoresOf(v), "Calibration Set"},
                 {Owners::biplotOf(v), "Calibration Set"},
                 {Owners::influenceOf(v), "Calibration Set"},
                 {Owners::predictedOf(v), "Validation Set"}};
    for (const auto& c : cases) {
        ASSERT_NE(c.node, nullptr);
        std::unique_ptr<MdiChildMatrixPlot> w = openAs<MdiChildMatrixPlot>(page, c.node);
        ASSERT_TRUE(w);
        SCOPED_TRACE(w->metaObject()->className());
        Property* panel = w->plotWidget()->getProperty();
        DotRootPropertyPredictionWidget* labels = panel->predictionLabelWidget();
        ASSERT_NE(labels, nullptr);
        EXPECT_EQ(panel->scatterLabelWidget(), labels);  // what the "Dot" row shows
        QStringList captions;
        // The captions are compared in order, so set 1's box has to be announced before set 2's.
        // For the predicted window, set 1 is captioned "Validation Set".
        for (const QLabel* label : labels->findChildren<QLabel*>())
            captions << label->text();
        EXPECT_EQ(captions, (QStringList{QString::fromLatin1(c.caption1), QStringLiteral("Prediction Set")}));
        const NodeMatrix* m1 = c.node->getNodeMatrix1();
        const NodeMatrix* m2 = c.node->getNodeMatrix2();
        ASSERT_TRUE(m1 && m2);
        // Entry 0 is the running number, followed by one entry per name column of that set's
        // matrix. Entry 1, chosen below, therefore exists only if the matrix has a name column.
        EXPECT_EQ(labels->m_labelBox1->count(), 1 + m1->getRowNamesTitles().size());
        EXPECT_EQ(labels->m_labelBox2->count(), 1 + m2->getRowNamesTitles().size());
        ASSERT_GT(labels->m_labelBox1->count(), 1);
        ASSERT_GT(labels->m_labelBox2->count(), 1);

        // Set 2 must be on the plot, or its curve would have no labels to check.
        if (!setTwoAction(w.get())->isChecked())
            setTwoAction(w.get())->trigger();
        const auto [cal, pre] = setCurves(w.get());
        ASSERT_TRUE(cal && pre && cal->m_curve->plot() && pre->m_curve->plot());
        EXPECT_TRUE(labelTexts(panel, cal).isEmpty());

        // Set 1 by its sample names, set 2 by running numbers.
        labels->m_labelBox1->setCurrentIndex(1);
        labels->m_labelVisibleBox->setChecked(true);
        const QStringList names1 = m1->getRowNames().first();
        const QStringList names2 = m2->getRowNames().first();
        EXPECT_EQ(labelTexts(panel, cal), names1);
        // Set 2's box was not touched and stays on entry 0, which shows that the two sources are
        // independent.
        EXPECT_EQ(labelTexts(panel, pre), numbered(names2.size()));
        labels->m_labelBox2->setCurrentIndex(1);
        EXPECT_EQ(labelTexts(panel, pre), names2);
        EXPECT_EQ(labelTexts(panel, cal), names1);
        // A set taken off loses its labels and finds them again when shown.
        setTwoAction(w.get())->trigger();
        EXPECT_TRUE(labelTexts(panel, pre).isEmpty());
        setTwoAction(w.get())->trigger();
        EXPECT_EQ(labelTexts(panel, pre), names2);
        // The labels stay on their points when the components change.
        if (auto* scores = dynamic_cast<MdiPredictionBaseScores*>(w.get())) {
            scores->yComboBox()->setCurrentIndex(2);
            const QVector<QwtPlotMarker*> markers = panel->m_labelMarkers.value(cal->m_curve);
            ASSERT_EQ(markers.size(), names1.size());
            // The last marker must sit on the last point after the change of Y; a label left at
            // its old place would differ in y.
            EXPECT_EQ(markers.last()->value(), cal->m_curve->sample(cal->m_curve->dataSize() - 1));
        }

        // Grouped by class, set 1's labels move onto its group curves.
        InternalScatterColPropertyWidget* classes = panel->m_interiorColWidgets.value(c.node->getCurveGUID1());
        ASSERT_TRUE(classes && classes->m_differentSymbolCheck);
        classes->m_differentSymbolCheck->setChecked(true);
        ASSERT_FALSE(cal->m_groupCurves.isEmpty());
        // Grouping moves the points to one curve per class. Labels left on the set's own curve
        // would appear twice.
        EXPECT_TRUE(panel->m_labelMarkers.value(cal->m_curve).isEmpty());
        // The group curves list the samples class by class and not in table order, so both sides
        // are sorted before comparing.
        EXPECT_EQ(sorted(labelTexts(panel, cal)), sorted(names1));
        classes->m_differentSymbolCheck->setChecked(false);
        EXPECT_EQ(labelTexts(panel, cal), names1);

        labels->m_labelVisibleBox->setChecked(false);
        EXPECT_FALSE(labels->m_labelBox1->isEnabled());
        EXPECT_FALSE(labels->m_labelBox2->isEnabled());
        EXPECT_TRUE(panel->m_labelMarkers.isEmpty());
        // An empty map alone could mean that the markers were merely forgotten; the plot's own
        // item list shows that they were removed from it.
        EXPECT_TRUE(w->plotWidget()->getPlot()->itemList(QwtPlotItem::Rtti_PlotMarker).isEmpty());
        EXPECT_TRUE(w->close());
    }
}

namespace {

// Every choice the windows write into the validation's plot nodes.
QList<int> stateOf(NodeBase* validation)
{
    // The validation must have all eight plot nodes, since the pointers are used unchecked below.
    auto* t2 = Owners::t2Of(validation);
    auto* in = Owners::influenceOf(validation);
    auto* pr = Owners::predictedOf(validation);
    auto* rs = Owners::residualsOf(validation);
    auto* bp = Owners::biplotOf(validation);
    auto* xs = Owners::xSampleOf(validation);
    auto* xy = Owners::xyOf(validation);
    auto* pv = Owners::predictedReferenceOf(validation);
    // Flags are stored as 0 or 1 next to the indices, so one list comparison covers everything.
    // The order is that of the literal list in the test below; a field added here has to be added
    // there at the same place.
    return {t2->m_calAction, t2->m_preAction, t2->m_t2Action, t2->m_levAction, t2->m_comboboxIndex,
            t2->m_comboboxIndexPrecent, t2->m_optimalAction, in->m_calAction, in->m_preAction, in->m_t2Action,
            in->m_levAction, in->m_indexXComboBox, in->m_indexYComboBox, pr->m_preAction,
            pr->m_comboboxIndex_PC_N, rs->m_comboboxIndex, bp->m_indexXComboBox, bp->m_indexYComboBox,
            bp->m_preAction, bp->m_toOriginAction, xs->m_eAction, xs->m_rAction, xs->m_comboboxIndex,
            xy->m_calAction, xy->m_yAction, xy->m_rAction, pv->m_indexYComboBox, pv->m_optimalAction};
}

} // namespace

// Makes choices in every window, closes them, saves and reopens the project, then compares the
// node state and what the reopened windows show.
TEST(PredictionWindowFrame, ChoicesSurviveCloseSaveReloadAndReopen)
{
    Page page;
    Owners o;
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    // The project takes over the model, so o.model is empty from here on. o.validation still
    // points into the tree and is valid until root is reset.
    root->PushBackChildNode(o.model.release());
    NodeBase* v = o.validation;
    {
        auto t2 = openAs<MdiPredictionBaseHotellingT2Leverage>(page, Owners::t2Of(v));
        auto influence = openAs<MdiPredictionBaseInfluence2>(page, Owners::influenceOf(v));
        auto predicted = openAs<MdiPredictionBasePredicted>(page, Owners::predictedOf(v));
        auto residuals = openAs<MdiPredictionBaseResiduals>(page, Owners::residualsOf(v));
        auto biplot = openAs<MdiPredictionBaseBiplot>(page, Owners::biplotOf(v));
        auto samples = openAs<MdiPredictionBaseXSampleExplainedResiduals>(page, Owners::xSampleOf(v));
        auto xy = openAs<MdiPredictionBaseXYExplainedResiduals>(page, Owners::xyOf(v));
        auto reference = openAs<MdiValidationPredictedReference>(page, Owners::predictedReferenceOf(v));
        ASSERT_TRUE(t2 && influence && predicted && residuals && biplot && samples && xy && reference);
        t2->preSetAction()->trigger();
        t2->leverageAction()->trigger();
        t2->componentComboBox()->setCurrentIndex(0);
        t2->percentComboBox()->setCurrentIndex(1);
        influence->preSetAction()->trigger();
        influence->leverageAction()->trigger();
        // Entry 1 is expected to store two indices, 1 for the T2 side and 2 for the Q residuals,
        // which are one column further in an ordinary model.
        influence->componentComboBox()->setCurrentIndex(1);
        predicted->preSetAction()->trigger();
        predicted->pcComboBox()->setCurrentIndex(0);
        residuals->componentComboBox()->setCurrentIndex(3);
        biplot->xComboBox()->setCurrentIndex(1);
        biplot->yComboBox()->setCurrentIndex(2);
        biplot->preSetAction()->trigger();
        biplot->loadingsToOriginAction()->trigger();
        samples->residualsAction()->trigger();
        samples->componentComboBox()->setCurrentIndex(2);
        xy->calSetAction()->trigger();
        xy->yAction()->trigger();
        xy->residualsAction()->trigger();
        reference->pcComboBox()->setCurrentIndex(0);
        auto scores = openAs<MdiPredictionBaseScores>(page, Owners::scoresOf(v));
        ASSERT_TRUE(scores);
        if (!scores->valSetAction()->isChecked())
            scores->valSetAction()->trigger();
        for (MdiChildMatrixPlot* w : std::initializer_list<MdiChildMatrixPlot*>{scores.get(), biplot.get(),
                                                                                predicted.get()}) {
            DotRootPropertyPredictionWidget* labels = w->plotWidget()->getProperty()->predictionLabelWidget();
            ASSERT_TRUE(labels);
            labels->m_labelVisibleBox->setChecked(true);
            // Only set 2's source is changed; set 1 stays on running numbers, so a reload that
            // mixes up the two boxes is noticed.
            labels->m_labelBox2->setCurrentIndex(1);
        }
        for (MdiChildMatrixPlot* w : std::initializer_list<MdiChildMatrixPlot*>{
                 t2.get(), influence.get(), predicted.get(), residuals.get(), biplot.get(), samples.get(), xy.get(),
                 reference.get(), scores.get()})
            EXPECT_TRUE(w->close());
    }
    const QList<int> chosen = stateOf(v);
    // The reference window follows the suggestion only while it shows it.
    const bool onSuggestion = Owners::predictedReferenceOf(v)->m_optimal == 1;
    // Grouped by window as in stateOf(). The first seven are the T2 node: both sets on, T2 off,
    // leverage on, component entry 0, level entry 1, suggestion off. Influence follows with
    // entries 1 and 2, then predicted (true, 0), residuals (3), biplot, samples, X/Y and
    // reference.
    EXPECT_EQ(chosen, (QList<int>{true, true, false, true, 0, 1, false, true, true, false, true, 1, 2, true, 0, 3,
                                  1, 2, true, true, false, true, 2, true, true, true, 0, onSuggestion}));

    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    // The original tree is destroyed before the file is read, so the reopened state can come only
    // from the file. v and o.validation must not be used after this.
    root.reset();
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    ASSERT_TRUE(reopened);
    auto* model = reopened->GetFirstChildOfClass<NodeModelPLS>();
    NodeBase* validation = model ? model->GetFirstChildOfClass<NodeModelPLSValidation>() : nullptr;
    ASSERT_TRUE(validation);
    // The whole state is compared before any window opens, which separates a loss in the file from
    // a change made by a window.
    EXPECT_EQ(stateOf(validation), chosen);

    // Reopened on the saved statistic and pair, whichever the owner made current.
    auto t2 = openAs<MdiPredictionBaseHotellingT2Leverage>(page, Owners::t2Of(validation));
    EXPECT_TRUE(t2->leverageAction()->isChecked());
    // The current matrix has to agree with the saved statistic. If it were still the T2 table, the
    // window would plot T2 values under a leverage title.
    EXPECT_EQ(Owners::t2Of(validation)->getNodeMatrix1(), Owners::t2Of(validation)->m_calLeverageMatrix.data());
    EXPECT_FALSE(t2->percentComboBox()->isEnabled());
    // Leverage was saved, so the limit line stays off although level entry 1 was saved too.
    EXPECT_EQ(t2->limitCurve()->plot(), nullptr);
    auto samples = openAs<MdiPredictionBaseXSampleExplainedResiduals>(page, Owners::xSampleOf(validation));
    EXPECT_TRUE(samples->residualsAction()->isChecked());
    EXPECT_EQ(samples->componentComboBox()->currentIndex(), 2);
    auto biplot = openAs<MdiPredictionBaseBiplot>(page, Owners::biplotOf(validation));
    EXPECT_TRUE(biplot->loadingsToOriginAction()->isChecked());
    EXPECT_TRUE(biplot->preSetAction()->isChecked());
    EXPECT_EQ(biplot->yComboBox()->currentIndex(), 2);
    EXPECT_EQ(biplot->calItem()->xValues().n_elem, kCalibrationSamples);
    EXPECT_EQ(biplot->preItem()->xValues().n_elem, kNewSamples);
    EXPECT_GT(biplot->loadingCurve()->dataSize(), 0u);
    // The saved flag must also be acted on at opening: the lines have points without a click on
    // the action.
    EXPECT_GT(biplot->originLines().front()->dataSize(), 0u);

    // The label choices come back, and with them the labels of both sets.
    auto predicted = openAs<MdiPredictionBasePredicted>(page, Owners::predictedOf(validation));
    auto scores = openAs<MdiPredictionBaseScores>(page, Owners::scoresOf(validation));
    for (MdiChildMatrixPlot* w :
         std::initializer_list<MdiChildMatrixPlot*>{scores.get(), biplot.get(), predicted.get()}) {
        SCOPED_TRACE(w->metaObject()->className());
        Property* panel = w->plotWidget()->getProperty();
        DotRootPropertyPredictionWidget* labels = panel->predictionLabelWidget();
        ASSERT_TRUE(labels);
        EXPECT_TRUE(labels->m_labelVisibleBox->isChecked());
        // Set 1 back on running numbers and set 2 on its names, the same mixture that was saved.
        EXPECT_EQ(labels->m_labelBox1->currentIndex(), 0);
        EXPECT_EQ(labels->m_labelBox2->currentIndex(), 1);
        // The matrices are taken from the reloaded nodes, so the expected names have been through
        // the file as well.
        auto* node = qobject_cast<NodeMatrixSubSetPlot*>(w->node());
        ASSERT_TRUE(node && node->getNodeMatrix2());
        const QStringList names2 = node->getNodeMatrix2()->getRowNames().first();
        const auto [cal, pre] = setCurves(w);
        EXPECT_EQ(labelTexts(panel, pre), names2);
        EXPECT_EQ(labelTexts(panel, cal), numbered(int(cal->m_curve->dataSize())));
        // Without this an empty curve would pass, because numbered(0) equals the empty list of
        // labels.
        EXPECT_GT(cal->m_curve->dataSize(), 0u);
    }
    // Opening the windows again must not write other choices into the nodes, or each opening of a
    // saved project would change it.
    EXPECT_EQ(stateOf(validation), chosen);
}
