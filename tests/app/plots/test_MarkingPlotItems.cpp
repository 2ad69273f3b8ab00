/*
 * Checks how the calibration and prediction items of one plot widget share marks, curves, labels
 * and matrices through their node and the widget's property panel. The TwoSets fixture holds node,
 * window, widget, actions and both items, and its wire() closes a loop: an item emits its changed
 * GUID list, the node passes it on as markThisSignal, and both items take it in markThisSlot.
 * These connections are direct, so a test can read the node's m_markedDataGUIDs and the mark
 * curves straight after a call. Clicks and rectangles are given in pixels of the current scales,
 * so the data must be plotted and replotted before they are worked out.
 */
#include "plots/MarkingPlotItems.h"
#include "plots/NearestPoint.h"
#include "plots/QwtPlotEx.h"
#include "plots/SymbolCurve.h"
#include "plots/property/LabelPanels.h"
#include "plots/property/Property.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPair>
#include <QVector>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>

#include <memory>

using namespace VLT::Interfaces;

namespace {

// A plot node with a calibration set (1) and a prediction set (2), each an
// X matrix and a Y matrix, as the two-set result plots have.
class TwoSetNode : public NodeMatrixSubSetPlot
{
public:
    // The node takes over both matrices; the getters below lend raw pointers that are good only
    // while the node lives.
    TwoSetNode(int rowColType, std::unique_ptr<NodeMatrix> x1, std::unique_ptr<NodeMatrix> x2)
        : NodeMatrixSubSetPlot(QStringLiteral("two sets")), m_x1(std::move(x1)), m_x2(std::move(x2))
    {
        setPlotRowColType(rowColType);
        // Type 1 draws dots. A test that wants lines sets type 0 on the node before the widget is
        // built over it.
        setPlotCurveType(1);
    }
    NodeMatrix* getNodeMatrix1() override { return m_x1.get(); }
    NodeMatrix* getNodeMatrix2() override { return m_x2.get(); }
    // The scatter of a set plots its X rows (columns) against each other.
    NodeMatrix* getNodeMatrix1y() override { return m_x1.get(); }
    NodeMatrix* getNodeMatrix2y() override { return m_x2.get(); }
    QString getCurveGUID1() override { return QStringLiteral("{cal}"); }
    QString getCurveGUID2() override { return QStringLiteral("{pred}"); }

private:
    std::unique_ptr<NodeMatrix> m_x1;
    std::unique_ptr<NodeMatrix> m_x2;
};

// data with column GUIDs cols and fresh row GUIDs r1, r2, ...
std::unique_ptr<NodeMatrix> matrix(const arma::mat& data, const QStringList& cols, const QString& rowPrefix = "r")
{
    // Row GUIDs count from 1, so two rows with the prefix p become p1 and p2 and cannot be
    // confused with r1 and r2 of the other set.
    QStringList rows;
    for (arma::uword i = 0; i < data.n_rows; ++i)
        rows << rowPrefix + QString::number(i + 1);
    return std::make_unique<NodeMatrix>(QStringLiteral("m"), data, QVector<QStringList>{}, QVector<QStringList>{},
                                        rows, cols);
}

// Every change signal of an item: the list passed and the row-GUID flag.
struct Emitted
{
    QVector<QPair<QStringList, bool>> calls;
    // The lambda writes to this object through its captured this, so an Emitted must stay where it
    // is and must not be copied or moved while the item can still emit.
    explicit Emitted(MarkingPlotItem* item)
    {
        QObject::connect(item, &MarkingPlotItem::markedDataGUIDsChangedSignal, item,
                         [this](QStringList& guids, bool rows) { calls.append({guids, rows}); });
    }
};

// A plot widget over the node with the marking actions and one item per set.
template<typename Item>
struct TwoSets
{
    // Declaration order matters: the node is made first because the widget is built over it, and
    // it is destroyed last, after the window has deleted the widget, its child.
    std::unique_ptr<TwoSetNode> node;
    QWidget window;
    QwtPlotEx* plot;
    QAction markRect{"rect"}, unmarkRect{"unrect"}, markOne{"one"}, unmarkAllAction{"none"}, reverse{"reverse"};
    QAction showCal{"cal"}, showPred{"pred"};
    std::unique_ptr<Item> cal, pred;

    explicit TwoSets(std::unique_ptr<TwoSetNode> n) : node(std::move(n)), plot(new QwtPlotEx(node.get(), &window))
    {
        window.resize(600, 400);
        plot->resize(600, 400);
        window.show();
        // Lets the show and resize events through, so that the canvas has its real size before
        // positions are turned into pixels.
        QCoreApplication::processEvents();
        // All three tools are on at once, so a test can call any marking method directly; it
        // unchecks one to see that tool refuse.
        for (QAction* a : {&markRect, &unmarkRect, &markOne}) {
            a->setCheckable(true);
            a->setChecked(true);
        }
    }
    // The items go while the widget, the actions and the node they were given still exist.
    ~TwoSets()
    {
        cal.reset();
        pred.reset();
    }
    // Needs both items, since it dereferences each; a test that makes only one must not call it.
    // The node's own signal is connected on to both items, so a mark made in one set also reaches
    // the other. The show actions are checked last, after the tests have handed them to the items.
    void wire()
    {
        for (Item* item : {cal.get(), pred.get()}) {
            item->setMarkActions(&markRect, &unmarkRect, &markOne, &unmarkAllAction, &reverse);
            QObject::connect(item, &MarkingPlotItem::markedDataGUIDsChangedSignal, node.get(),
                             &NodeMatrixSubSetPlot::markThisSignal, Qt::DirectConnection);
            QObject::connect(node.get(), &NodeMatrixSubSetPlot::markThisSignal, item, &MarkingPlotItem::markThisSlot,
                             Qt::DirectConnection);
        }
        showCal.setCheckable(true);
        showPred.setCheckable(true);
        showCal.setChecked(true);
        showPred.setChecked(true);
    }
    // Uses the scales as they stand, so the result is stale once a replot changes them.
    QPointF pixel(double x, double y) { return plotToPixel(plot->getPlot(), QPointF(x, y)); }
    void replot() { plot->getPlot()->replot(); }
};

using ExternalSets = TwoSets<ExternalMdiPlotItem>;
using InternalSets = TwoSets<InternalMdiPlotItem>;

// Builds two wired external items with index 0 plotted. With rowColType 0 the GUID b belongs to
// both sets, which the tests of shared marks rely on; with 1 the points are the rows r1, r2 and
// p1, p2, and nothing is shared.
std::unique_ptr<ExternalSets> externalSets(int rowColType)
{
    // Rows plotted: the points are the columns a, b (set 1) and b, c (set 2).
    auto sets = std::make_unique<ExternalSets>(std::make_unique<TwoSetNode>(
        rowColType, matrix({{1, 5}, {2, 6}}, {"a", "b"}), matrix({{3, 7}, {4, 8}}, {"b", "c"}, "p")));
    sets->cal = std::make_unique<ExternalMdiPlotItem>("Calibration Set", 1, sets->plot, sets->node.get(), nullptr);
    sets->pred = std::make_unique<ExternalMdiPlotItem>("Prediction Set", 2, sets->plot, sets->node.get(), nullptr);
    sets->cal->setShowAction(&sets->showCal);
    sets->pred->setShowAction(&sets->showPred);
    sets->wire();
    sets->cal->plotIndex(0);
    sets->pred->plotIndex(0);
    sets->replot();
    return sets;
}

} // namespace

// The same click is made twice on the first point: the first marks it, the second takes the mark
// off again. Type 0 must report column GUIDs (flag false), type 1 row GUIDs (flag true).
TEST(MarkingPlotItems, PointsFollowTheOrientationAndOneByOneToggles)
{
    struct Case
    {
        int rowColType;
        QString firstPoint;
        bool rowGuids;
    };
    for (const Case& c : {Case{0, "a", false}, Case{1, "r1", true}}) {
        auto sets = externalSets(c.rowColType);
        ASSERT_EQ(sets->cal->pointGUIDs().value(0), c.firstPoint);
        Emitted spy(sets->cal.get());
        const QPointF at = sets->pixel(sets->cal->xValues()[0], sets->cal->yValues()[0]);
        sets->cal->markOneByOne(at);
        EXPECT_EQ(sets->node->m_markedDataGUIDs, QStringList{c.firstPoint});
        EXPECT_EQ(sets->cal->markCurve()->dataSize(), 1u);
        sets->cal->markOneByOne(at);
        EXPECT_TRUE(sets->node->m_markedDataGUIDs.isEmpty());
        // One signal for each click, the unmarking one included.
        ASSERT_EQ(spy.calls.size(), 2);
        EXPECT_EQ(spy.calls[1].second, c.rowGuids);

        // A list meant for the other orientation changes nothing.
        QStringList other{c.firstPoint};
        sets->cal->markThisSlot(other, !c.rowGuids);
        EXPECT_TRUE(sets->node->m_markedDataGUIDs.isEmpty());
    }
}

TEST(MarkingPlotItems, RectangleMarksTheSamePointsWithCornersInEitherOrderBordersIncluded)
{
    auto sets = std::make_unique<InternalSets>(std::make_unique<TwoSetNode>(
        1, matrix({{0, 0}, {1, 1}, {2, 4}, {3, 9}}, {"x", "y"}), matrix({{5, 5}}, {"x", "y"}, "p")));
    sets->cal = std::make_unique<InternalMdiPlotItem>("Calibration Set", 1, 0, sets->plot, sets->node.get(), nullptr);
    sets->pred = std::make_unique<InternalMdiPlotItem>("Prediction Set", 2, 0, sets->plot, sets->node.get(), nullptr);
    sets->cal->setLabelAction(&sets->showCal);
    sets->pred->setLabelAction(&sets->showPred);
    sets->wire();
    sets->cal->plotIndex(0, 1);
    sets->pred->plotIndex(0, 1);
    sets->replot();
    ASSERT_EQ(sets->cal->xValues().n_elem, 4u);
    EXPECT_EQ(sets->node->currentPlotNodeMatrix(), sets->node->getNodeMatrix1());

    // From point (1, 1) to point (2, 4), exactly on both corners.
    const QPointF p1 = sets->pixel(1, 1), p2 = sets->pixel(2, 4);
    // The third pair holds the other two corners of the same rectangle, so neither its x nor its y
    // order can be taken for granted.
    const QPointF corners[][2] = {{p1, p2}, {p2, p1}, {QPointF(p1.x(), p2.y()), QPointF(p2.x(), p1.y())}};
    for (const auto& c : corners) {
        // Emptying the list directly sends no signal; it only makes each pass mark the points anew
        // instead of finding them marked already.
        sets->node->m_markedDataGUIDs.clear();
        sets->cal->markWithRect(c[0], c[1]);
        EXPECT_EQ(sets->node->m_markedDataGUIDs, (QStringList{"r2", "r3"}));
        EXPECT_EQ(sets->cal->markCurve()->dataSize(), 2u);
    }
    sets->cal->markWithRect(p1, p2);
    EXPECT_EQ(sets->node->m_markedDataGUIDs.size(), 2) << "no GUID twice";
    // A rectangle of no size still hits the point lying exactly on it: (2, 4) is r3, so only r2
    // stays marked.
    sets->cal->unmarkWithRect(p2, p2);
    EXPECT_EQ(sets->node->m_markedDataGUIDs, QStringList{"r2"});

    // Only the checked tool acts.
    sets->markRect.setChecked(false);
    // With the tool off r3 must not come back, though the other two tools are still checked.
    sets->cal->markWithRect(p1, p2);
    EXPECT_EQ(sets->node->m_markedDataGUIDs, QStringList{"r2"});
}

TEST(MarkingPlotItems, ReverseMarksASharedGuidOnceAndActsForAHiddenSet)
{
    auto sets = externalSets(0);
    sets->showPred.setChecked(false);
    sets->reverse.trigger();
    // Nothing was marked, so every point becomes marked. Toggling set by set would go wrong on the
    // shared b: the first set would mark it and the second take it off, leaving a and c.
    EXPECT_EQ(sets->node->m_markedDataGUIDs, (QStringList{"a", "b", "c"}));
    // The property holds only the calibration points, without c, although c is marked too.
    EXPECT_EQ(sets->node->property("OnPredictedMark_Inserted").toStringList(), (QStringList{"a", "b"}));
    EXPECT_EQ(sets->cal->markCurve()->dataSize(), 2u);
    EXPECT_EQ(sets->pred->markCurve()->dataSize(), 0u) << "a hidden set draws no marks";

    // The hidden set ignores clicks on its points.
    const QPointF c = sets->pixel(sets->pred->xValues()[1], sets->pred->yValues()[1]);
    sets->pred->markOneByOne(c);
    EXPECT_EQ(sets->node->m_markedDataGUIDs.size(), 3);

    // Listens to the hidden set alone: it still answers the action, with a single signal carrying
    // an empty list.
    Emitted spy(sets->pred.get());
    sets->unmarkAllAction.trigger();
    ASSERT_EQ(spy.calls.size(), 1);
    EXPECT_TRUE(spy.calls[0].first.isEmpty());
    EXPECT_TRUE(sets->node->m_markedDataGUIDs.isEmpty());
    EXPECT_EQ(sets->cal->markCurve()->dataSize(), 0u);
}

TEST(MarkingPlotItems, ExternalPlotIndexTakesARowAgainstPositionsAndIgnoresOneBeyond)
{
    // reshape fills by columns, so after the transpose the rows read 0 to 4, 5 to 9 and 10 to 14.
    // Only one item is made here, so wire() is left out.
    auto sets = std::make_unique<ExternalSets>(std::make_unique<TwoSetNode>(
        0, matrix(arma::reshape(arma::regspace(0, 14), 5, 3).t(), {"c1", "c2", "c3", "c4", "c5"}),
        matrix({{1, 2, 3, 4, 5}}, {"c1", "c2", "c3", "c4", "c5"}, "p")));
    sets->cal = std::make_unique<ExternalMdiPlotItem>("Calibration Set", 1, sets->plot, sets->node.get(), nullptr);
    sets->cal->plotIndex(2);
    EXPECT_TRUE(arma::approx_equal(sets->cal->xValues(), arma::vec{0, 1, 2, 3, 4}, "absdiff", 0));
    EXPECT_TRUE(arma::approx_equal(sets->cal->yValues(), arma::vec{10, 11, 12, 13, 14}, "absdiff", 0));
    ASSERT_TRUE(sets->cal->plainCurve());
    EXPECT_EQ(sets->cal->plainCurve()->dataSize(), 5u);
    // The rows are 0 to 2; index 3 must leave the values of row 2 in place rather than clear them.
    sets->cal->plotIndex(3);
    EXPECT_TRUE(arma::approx_equal(sets->cal->yValues(), arma::vec{10, 11, 12, 13, 14}, "absdiff", 0));
    // The curve is detached but not deleted: the item still hands it out, now without a plot.
    sets->cal->removeFromPlot();
    EXPECT_EQ(sets->cal->plainCurve()->plot(), nullptr);
}

// The panel lists every curve drawn on the widget but deletes only those the
// widget made from its node: clearing it before a redraw leaves each set's
// curve to its item, which deletes it once when it goes.
TEST(MarkingPlotItems, TheirCurvesOutliveAClearedPanel)
{
    for (const int rowColType : {0, 1}) {
        SCOPED_TRACE(rowColType);
        auto sets = externalSets(rowColType);
        Property* panel = sets->plot->getProperty();
        ASSERT_NE(panel, nullptr);
        // Depending on the orientation and curve type an item draws a plain curve or a symbol
        // curve; either way this borrows the QwtPlotCurve that the panel lists.
        QwtPlotCurve* cal = sets->cal->plainCurve() ? sets->cal->plainCurve() : sets->cal->symbolCurve()->m_curve;
        ASSERT_TRUE(panel->m_dotCurveList.contains(cal));

        panel->clearPlotItems();
        EXPECT_TRUE(panel->m_dotCurveList.isEmpty());
        // Reads through the borrowed pointer after the clearing, so it relies on the panel having
        // left the curve alive.
        EXPECT_EQ(cal->dataSize(), 2u);
        // Plotting again must reuse the same curve object, attach it to the plot and list it in
        // the panel once more.
        sets->cal->plotIndex(1);
        EXPECT_EQ(cal->plot(), sets->plot->getPlot());
        EXPECT_TRUE(panel->m_dotCurveList.contains(cal));
    }
}

// The prediction label panel serves both sets, each with its own source.
TEST(MarkingPlotItems, EachSetLabelsItsPointsFromItsOwnSourceOfThePredictionPanel)
{
    const auto named = [](const arma::mat& data, const QStringList& names, const QString& prefix) {
        QStringList rows;
        for (arma::uword i = 0; i < data.n_rows; ++i)
            rows << prefix + QString::number(i + 1);
        return std::make_unique<NodeMatrix>(QStringLiteral("m"), data, QVector<QStringList>{names},
                                            QVector<QStringList>{}, rows, QStringList{"x", "y"});
    };
    // Columns plotted: the points are the samples of each set.
    auto sets = std::make_unique<InternalSets>(std::make_unique<TwoSetNode>(
        1, named({{0, 0}, {1, 1}, {2, 4}}, {"c1", "c2", "c3"}, "r"), named({{5, 5}, {6, 6}}, {"p1", "p2"}, "p")));
    sets->cal = std::make_unique<InternalMdiPlotItem>("Calibration Set", 1, 0, sets->plot, sets->node.get(), nullptr);
    sets->pred = std::make_unique<InternalMdiPlotItem>("Prediction Set", 2, 0, sets->plot, sets->node.get(), nullptr);
    sets->cal->setLabelAction(&sets->showCal);
    sets->pred->setLabelAction(&sets->showPred);
    sets->wire();
    Property* panel = sets->plot->getProperty();
    // The panel's widget has one source box for each set. Both items are connected to its signal
    // before any box is changed, so that no change passes them by.
    DotRootPropertyPredictionWidget* labels =
        panel->setupPredictionLabelWidget({"Name"}, {"Name"}, "Calibration Set", "Prediction Set");
    for (InternalMdiPlotItem* item : {sets->cal.get(), sets->pred.get()}) {
        QObject::connect(labels, &DotRootPropertyPredictionWidget::signal_labelChanged, item,
                         &MarkingPlotItem::slot_labelChanged, Qt::DirectConnection);
        item->plotIndex(0, 1);
    }
    // Markers are kept by curve, which tells the labels of the two sets apart; trimming drops
    // blanks around the text.
    const auto texts = [panel](MarkingPlotItem* item) {
        QStringList out;
        for (const QwtPlotMarker* marker : panel->m_labelMarkers.value(item->symbolCurve()->m_curve))
            out << marker->label().text().trimmed();
        return out;
    };
    // Choosing a source alone draws nothing; labels appear once the visible box is checked.
    labels->m_labelBox1->setCurrentIndex(1);
    EXPECT_TRUE(panel->m_labelMarkers.isEmpty());
    labels->m_labelVisibleBox->setChecked(true);
    EXPECT_EQ(texts(sets->cal.get()), (QStringList{"c1", "c2", "c3"}));
    // The second box is still at its first entry, which numbers the points from 1, so the choice
    // made for the calibration set has not spilled over.
    EXPECT_EQ(texts(sets->pred.get()), (QStringList{"1", "2"}));
    labels->m_labelBox2->setCurrentIndex(1);
    EXPECT_EQ(texts(sets->pred.get()), (QStringList{"p1", "p2"}));
    labels->m_labelVisibleBox->setChecked(false);
    EXPECT_TRUE(panel->m_labelMarkers.isEmpty());
    // The markers must be gone from the plot as well, not just from the panel's map.
    EXPECT_TRUE(sets->plot->getPlot()->itemList(QwtPlotItem::Rtti_PlotMarker).isEmpty());
}

// Two sets drawn as plain curves are two series of the panel, each under its
// set's curve GUID, where the style editors look its record up.
TEST(MarkingPlotItems, PlainCurvesOfBothSetsAreListedUnderTheirCurveGUIDs)
{
    const struct
    {
        const char* what;
        int curveType;
        bool internal;
        bool lines;
    } cases[] = {
        {"external lines", 0, false, true},
        {"external dots", 1, false, false},
        {"internal plain dots", 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto node = std::make_unique<TwoSetNode>(0, matrix({{1, 5}, {2, 6}}, {"a", "b"}),
                                                 matrix({{3, 7}, {4, 8}}, {"b", "c"}, "p"));
        node->setPlotCurveType(c.curveType);
        // Used here only for its node, window and widget, also for the internal items; its own cal
        // and pred stay null, so wire() must not be called.
        ExternalSets sets(std::move(node));
        std::unique_ptr<MarkingPlotItem> cal, pred;
        if (c.internal) {
            auto i1 = std::make_unique<InternalMdiPlotItem>("Calibration Set", 1, 1, sets.plot, sets.node.get(), nullptr);
            auto i2 = std::make_unique<InternalMdiPlotItem>("Prediction Set", 2, 1, sets.plot, sets.node.get(), nullptr);
            // Plotted before the move to the base pointer, because the internal items take two
            // indices and the external ones a single index.
            i1->plotIndex(0, 1);
            i2->plotIndex(0, 1);
            cal = std::move(i1);
            pred = std::move(i2);
        } else {
            auto e1 = std::make_unique<ExternalMdiPlotItem>("Calibration Set", 1, sets.plot, sets.node.get(), nullptr);
            auto e2 = std::make_unique<ExternalMdiPlotItem>("Prediction Set", 2, sets.plot, sets.node.get(), nullptr);
            e1->plotIndex(0);
            e2->plotIndex(0);
            cal = std::move(e1);
            pred = std::move(e2);
        }
        ASSERT_TRUE(cal->plainCurve() && pred->plainCurve());
        Property* panel = sets.plot->getProperty();
        // Lines and dots are kept in separate maps, both keyed by the GUIDs that the node's
        // getCurveGUID1 and getCurveGUID2 return.
        const QMap<QString, QwtPlotCurve*>& listed = c.lines ? panel->m_lineCurves : panel->m_dotCurves;
        EXPECT_EQ(listed.value("{cal}"), cal->plainCurve());
        EXPECT_EQ(listed.value("{pred}"), pred->plainCurve());
        cal.reset();
        pred.reset();
    }
}

// Each set records the matrix it plots as the node's current plot matrix,
// also when the chosen row is not there.
TEST(MarkingPlotItems, ExternalSetsRecordTheirCurrentPlotMatrix)
{
    auto sets = externalSets(0);
    EXPECT_EQ(sets->node->currentPlotNodeMatrix(), sets->node->getNodeMatrix1());
    EXPECT_EQ(sets->node->currentPlotNodeMatrix2(), sets->node->getNodeMatrix2());
    // externalSets has already recorded both matrices by plotting index 0, so they are cleared
    // first; otherwise the checks below would pass without plotIndex(7) doing anything. The row or
    // column flag is passed back unchanged.
    sets->node->setCurrentPlotNodeMatrix(nullptr, sets->node->m_bCurrentPlotNodeMatrixRowOrCol);
    sets->node->setCurrentPlotNodeMatrix2(nullptr);
    // Both matrices have two rows, so index 7 is beyond them, yet the matrix must still be
    // recorded.
    sets->cal->plotIndex(7);
    sets->pred->plotIndex(7);
    EXPECT_EQ(sets->node->currentPlotNodeMatrix(), sets->node->getNodeMatrix1());
    EXPECT_EQ(sets->node->currentPlotNodeMatrix2(), sets->node->getNodeMatrix2());
}
