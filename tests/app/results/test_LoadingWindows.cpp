// Biplot, loading, S-plot, loading-weight and X/Y loading windows: the class
// each node code opens, the values each choice draws (hand-made matrices
// whose entries name their position), the series and suggestion rules,
// marks shared across the model's windows, and state kept through a save.
#include "ResultWindowFixture.h"

#include "../../nodes/matrix/ProjectRoundTrip.h"

#include "plots/QwtPlotEx.h"
#include "plots/ScaleDraw.h"
#include "plots/SymbolCurve.h"
#include "results/MdiModelBiPlot.h"
#include "results/MdiModelLoadingWeights.h"
#include "results/MdiModelLoadings.h"
#include "results/MdiModelScoresBase.h"
#include "results/ModelLoadingWindows.h"

#include "core/NodeFactrory.h"
#include "plots/results/ModelLoadingPlots.h"
#include "plots/results/ModelLoadingWeightPlots.h"

#include <QAction>
#include <QComboBox>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_draw.h>

using namespace resultwindowtest;

namespace {

// The title and axis texts are read back from the live QwtPlot, so the checks cover what the
// window shows and not what its node stores.
QString title(const MdiChildMatrixPlot& w) { return w.plotWidget()->getPlot()->title().text(); }
QString xTitle(const MdiChildMatrixPlot& w) { return w.plotWidget()->getPlot()->axisTitle(QwtPlot::xBottom).text(); }
QString yTitle(const MdiChildMatrixPlot& w) { return w.plotWidget()->getPlot()->axisTitle(QwtPlot::yLeft).text(); }
// Fixed order: plot title, x axis, y axis. One comparison covers all three, and the line window
// check further down takes the first two with mid(0, 2).
QStringList titles(const MdiChildMatrixPlot& w) { return {title(w), xTitle(w), yTitle(w)}; }

// Copies one coordinate of a curve's samples into a vector: y when the flag is true, otherwise x.
// It reads the samples the curve holds, so any scaling or row shift done by the window is
// included.
arma::vec values(const QwtPlotCurve* curve, bool y)
{
    arma::vec v(curve->dataSize());
    for (size_t i = 0; i < curve->dataSize(); ++i)
        v(arma::uword(i)) = y ? curve->sample(i).y() : curve->sample(i).x();
    return v;
}

// Lengths must match before the elements are compared. The tolerance is absolute and tiny: it only
// absorbs rounding in quotients such as 101 / 201, while neighbouring entries of a positional
// matrix differ by at least 1.
bool same(const arma::vec& a, const arma::vec& b)
{
    return a.n_elem == b.n_elem && arma::approx_equal(a, b, "absdiff", 1e-12);
}

// Row r of a positional matrix with n columns: 100 r + j.
arma::vec positionalRow(int r, int n)
{
    // regspace includes its end value, so r = 2, n = 4 gives 200, 201, 202, 203. n must be at
    // least 1: with n = 0 the range would run down from 0 to -1 and give two elements.
    return 100.0 * r + arma::regspace(0.0, double(n - 1));
}

// Adds typed access to the plot nodes of the PLSModel fixture. Each accessor pairs a node class
// with its type code and a name by hand, so the three have to be changed together. The lookup
// works on whatever model the fixture currently holds, which lets the save test point a second
// instance at a reopened model.
struct PLSPlots : PLSModel
{
    NodePLSBiPlot* biplot() const { return plot<NodePLSBiPlot>(NodeBase::NT_NodePLSBiPlot, "BiPlot"); }
    NodePLSLoading* loading() const { return plot<NodePLSLoading>(NodeBase::NT_NodePLSLoading, "Loadings"); }
    NodePLSLoadingWeights* weights() const
    {
        return plot<NodePLSLoadingWeights>(NodeBase::NT_NodePLSLoadingWeights, "Loading Weights");
    }
    NodePLSXYLoadings* xy() const { return plot<NodePLSXYLoadings>(NodeBase::NT_NodePLSXYLoadings, "XY Loadings Scatter"); }
    NodePLSExteriorXYLoadings* lines() const
    {
        return plot<NodePLSExteriorXYLoadings>(NodeBase::NT_NodePLSExteriorXYLoadings, "XY Loadings Line");
    }
};

} // namespace

// Goes from type code to node to window and compares the class name reported by the Qt meta
// object. The biplot rows expect one of two base classes, so several codes share a name there,
// while each loading, weight and S-plot code has its own.
TEST(LoadingWindows, EachCodeOpensItsOwnClassAndBiplotsTheirBase)
{
    // The left value is the node type passed to the factory, the right one the exact class name of
    // the window. A new window kind needs a row here to be covered.
    const std::pair<qint32, const char*> table[] = {
        {0x201115, "MdiPCALoadings"},
        {0x202125, "MdiPCRLoading"},
        {0x20a106, "MdiPLSLoading"},
        {0x20e106, "MdiPLSDALoading"},
        {0x20b106, "MdiOPLSLoading"},
        {0x20f106, "MdiOPLSDALoading"},
        {0x20b11f, "MdiOPLSOLoading"},
        {0x20f12a, "MdiOPLSDAOLoading"},
        {0x20b120, "MdiModelOPLSSplot"},
        {0x20f12b, "MdiModelOPLSDASplot"},
        {0x20a123, "MdiPLSLoadingWeights"},
        {0x20e122, "MdiPLSDALoadingWeights"},
        {0x20f142, "MdiOPLSLoadingWeights"},
        {0x20f122, "MdiOPLSDALoadingWeights"},
        {0x202106, "MdiPCRXYLoadings"},
        {0x20a120, "MdiPLSXYLoadings"},
        {0x20e128, "MdiPLSDAXYLoadings"},
        {0x20f148, "MdiOPLSXYLoadings"},
        {0x20f128, "MdiOPLSDAXYLoadings"},
        {0x20211f, "MdiPCRExteriorXYLoadings"},
        {0x20a11e, "MdiPLSExteriorXYLoadings"},
        {0x20e11f, "MdiPLSDAExteriorXYLoadings"},
        {0x20f13f, "MdiOPLSExteriorXYLoadings"},
        {0x20f11f, "MdiOPLSDAExteriorXYLoadings"},
        {0x20110a, "MdiModelBiPlotBase"},
        {0x20210e, "MdiModelBiPlotBase"},
        {0x20a10e, "MdiModelBiPlotBase"},
        {0x20e10e, "MdiModelBiPlotBase"},
        {0x20b10e, "MdiModelOrthBiPlotBase"},
        {0x20f10e, "MdiModelOrthBiPlotBase"},
    };
    // One page serves all rows, so every window is opened after the earlier ones have been closed
    // on the same page.
    Page page;
    for (const auto& row : table) {
        // The test owns the node. The window is declared after it and is therefore destroyed first
        // in each pass, so it does not outlive the node it was opened for.
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NodeType(row.first)));
        // ASSERT ends the whole test here because the next lines dereference the pointer. The
        // class name check uses EXPECT, so one wrong name still lets the remaining rows run. The
        // code is printed in hex to match the table.
        ASSERT_TRUE(node) << std::hex << row.first;
        ASSERT_EQ(node->GetNodeType(), row.first);
        std::unique_ptr<MdiChild> window = page.openByType(node.get());
        ASSERT_TRUE(window) << std::hex << row.first;
        // Compares the text of the two C strings, not their addresses.
        EXPECT_STREQ(window->metaObject()->className(), row.second) << std::hex << row.first;
        // A node without its matrices still gives a window that closes.
        EXPECT_TRUE(window->close());
    }
}

// Follows one biplot through drawing, origin lines, axis lines and marking. The steps build on
// each other: the click test needs PC 1 against PC 2 to be shown again, because only then do a
// sample and a variable share the point (1, 1).
TEST(LoadingWindows, BiplotDrawsScoresLoadingsOriginLinesAndMarksBothKinds)
{
    Page page;
    // Three samples, three variables; after scaling, sample 3 and variable 3 both sit at (1, 1).
    auto scores = matrix(3, 2, {"PC 1", "PC 2"});
    // Loadings hold components in rows and variables in columns, the reverse of the scores.
    // Component 1 is therefore row 0 here (0, 1, 2) but column 0 in the scores (0, 100, 200).
    auto loadings = matrix(2, 3, {"v1", "v2", "v3"}, {"PC 1", "PC 2"});
    NodePCABiPlot node(QStringLiteral("BiPlot"), nullptr);
    node.m_scoreMatrix = scores.get();
    node.m_loadingMatrix = loadings.get();
    // Called after both matrices are set and before the window opens. The values checked below are
    // the scaled ones.
    node.modifyScoreLoading();
    node.m_indexYComboBox = 5; // names no component
    auto w = openAs<MdiModelBiPlotBase>(page, &node);
    ASSERT_TRUE(w);
    // The stored index 5 is out of range for two components, so the window falls back to the first
    // one instead of showing an empty choice.
    EXPECT_EQ(w->yComboBox()->currentIndex(), 0);
    w->yComboBox()->setCurrentIndex(1);
    EXPECT_EQ(titles(*w), (QStringList{"BiPlot", "PC 1", "PC 2"}));
    // Each component is divided by its largest value: score column 0 is 0, 100, 200 and becomes 0,
    // 0.5, 1. Column 1 is 1, 101, 201 over 201. The loading rows are scaled the same way, by 2 and
    // by 102, so both kinds end at 1.
    EXPECT_TRUE(same(values(w->scoreCurve()->m_curve, false), arma::vec{0.0, 0.5, 1.0}));
    EXPECT_TRUE(same(values(w->scoreCurve()->m_curve, true), arma::vec{1.0, 101.0, 201.0} / 201.0));
    EXPECT_TRUE(same(values(w->loadingCurve(), false), arma::vec{0.0, 0.5, 1.0}));
    EXPECT_TRUE(same(values(w->loadingCurve(), true), arma::vec{100.0, 101.0, 102.0} / 102.0));
    // Score columns beside loading rows in the table.
    EXPECT_EQ(w->lastTableFillRows(), (QVector<bool>{false, false, true, true}));

    // One line per variable, from the origin while "Loadings to Origin" is checked.
    ASSERT_EQ(w->originLines().size(), 3u);
    // The line curves exist from the start, one per variable, but hold no samples until the action
    // is checked. Switching changes their data and not their number.
    EXPECT_EQ(w->originLines()[1]->dataSize(), 0u);
    w->loadingsToOriginAction()->trigger();
    ASSERT_EQ(w->originLines()[1]->dataSize(), 2u);
    EXPECT_EQ(w->originLines()[1]->sample(0), QPointF(0, 0));
    // The line for v2 ends at its scaled loading: 1 / 2 on PC 1 and 101 / 102 on PC 2.
    EXPECT_EQ(w->originLines()[1]->sample(1), QPointF(0.5, 101.0 / 102.0));
    EXPECT_FALSE(node.m_loadingsToOrigin); // written by the next redraw
    // Moving to another component and back forces the redraw that writes the flag. Setting the
    // index already shown would emit no change signal, and ending at 0 restores the axes that the
    // click test relies on.
    w->xComboBox()->setCurrentIndex(1);
    w->xComboBox()->setCurrentIndex(0);
    EXPECT_TRUE(node.m_loadingsToOrigin);
    w->loadingsToOriginAction()->trigger();
    EXPECT_EQ(w->originLines()[1]->dataSize(), 0u);

    // The axis lines through the origin follow "Original X" and "Original Y".
    ASSERT_TRUE(w->originXMarker() && w->originYMarker() && w->originalXAction());
    // Each axis line has its own switch: triggering "Original X" shows the vertical line at x = 0
    // and leaves the other marker hidden.
    EXPECT_FALSE(w->originXMarker()->isVisible());
    w->originalXAction()->trigger();
    EXPECT_TRUE(w->originXMarker()->isVisible());
    EXPECT_FALSE(w->originYMarker()->isVisible());
    EXPECT_EQ(w->originXMarker()->lineStyle(), QwtPlotMarker::VLine);
    EXPECT_EQ(w->originXMarker()->xValue(), 0.0);

    // One click where a sample and a variable coincide toggles both.
    w->markOneByOneAction()->setChecked(true);
    // markOneByOne takes canvas positions, so the plot point (1, 1) is converted first. It has to
    // be computed with the current axes, after the component changes above.
    const QPointF at = w->mapToCanvas(1.0, 1.0);
    w->markOneByOne(at);
    // Index 2 is the third sample and the third variable, the pair lying on the clicked point.
    // Samples are identified by row GUIDs of the scores, variables by column GUIDs of the
    // loadings.
    EXPECT_EQ(node.m_markedScoreGUIDs, QStringList{scores->getRowGUIDs().at(2)});
    EXPECT_EQ(node.m_markedDataGUIDs, QStringList{loadings->getColGUIDs().at(2)});
    // The flag tells which kind the list holds: true for samples, drawn by sampleMarkCurve, false
    // for variables, drawn by markedPointsCurve. The test passes the lists itself to check the
    // drawing apart from the click.
    w->markThisSlot(node.m_markedScoreGUIDs, true);
    w->markThisSlot(node.m_markedDataGUIDs, false);
    EXPECT_EQ(w->sampleMarkCurve()->dataSize(), 1u);
    EXPECT_EQ(w->markedPointsCurve()->dataSize(), 1u);
    // The same click a second time removes both marks, since a click toggles and does not just
    // add.
    w->markOneByOne(at);
    EXPECT_TRUE(node.m_markedScoreGUIDs.isEmpty());
    EXPECT_TRUE(node.m_markedDataGUIDs.isEmpty());

    // Reversing toggles every sample and every variable; "Unmark all" clears both.
    w->reverseMark();
    EXPECT_EQ(node.m_markedScoreGUIDs.size(), 3);
    EXPECT_EQ(node.m_markedDataGUIDs.size(), 3);
    w->unmarkAllAction()->trigger();
    EXPECT_TRUE(node.m_markedScoreGUIDs.isEmpty());
    EXPECT_TRUE(node.m_markedDataGUIDs.isEmpty());
    EXPECT_TRUE(w->close());
    // The window is closed and destroyed before the page is checked, so an empty group list shows
    // that it left nothing registered.
    w.reset();
    EXPECT_TRUE(page.page.groups().isEmpty());
}

// The x axis lists orthogonal components and the y axis lists predictive ones starting from the
// second. Index i on y therefore reads column or row i + 1 of the predictive matrices.
TEST(LoadingWindows, OrthogonalBiplotPairsOrthogonalWithNextPredictiveComponent)
{
    Page page;
    // Three predictive components against two orthogonal ones. Since the first predictive one is
    // not offered, the y box ends up with two entries, b and c.
    auto scores = matrix(4, 3, {"t0", "t1", "t2"});
    auto orthScores = matrix(4, 2, {"o1", "o2"});
    auto loadings = matrix(3, 5, names("v%1", 5), {"a", "b", "c"});
    auto orthLoadings = matrix(2, 5, names("v%1", 5), {"o1", "o2"});
    NodeOPLSBiPlot node(QStringLiteral("BiPlot"), nullptr);
    node.m_scoreMatrix = scores.get();
    node.m_orthScoreMatrix = orthScores.get();
    node.m_loadingMatrix = loadings.get();
    node.m_orthLoadingMatrix = orthLoadings.get();
    node.m_indexXComboBox = 1;
    node.m_indexYComboBox = 0;
    auto w = openAs<MdiModelOrthBiPlotBase>(page, &node);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->yComboBox()->count(), 2);
    EXPECT_EQ(w->yComboBox()->itemText(0), QStringLiteral("b"));
    // Both axis texts come from the chosen index and not from the names in the matrices: x index 1
    // gives "PC 2", and y index 0, which is row b, gives "PC1 + 1".
    EXPECT_EQ(titles(*w), (QStringList{"BiPlot", "PC 2", "PC1 + 1"}));
    // Unscaled links: orthogonal column 1 against predictive column 1; rows likewise.
    EXPECT_TRUE(same(w->scoreX(), arma::vec{1, 101, 201, 301}));
    EXPECT_TRUE(same(w->scoreY(), arma::vec{1, 101, 201, 301}));
    EXPECT_TRUE(same(w->loadingX(), positionalRow(1, 5)));
    EXPECT_TRUE(same(w->loadingY(), positionalRow(1, 5)));
    // Index 1 now means predictive row 2, so the values run from 200 to 204. The choice is also
    // written back to the node.
    w->yComboBox()->setCurrentIndex(1);
    EXPECT_TRUE(same(w->loadingY(), positionalRow(2, 5)));
    EXPECT_EQ(yTitle(*w), QStringLiteral("PC1 + 2"));
    EXPECT_EQ(node.m_indexYComboBox, 1);
}

// Covers the link between the component box and the suggested component, then the variable names
// on the axis, then a node that has neither suggestion nor names.
TEST(LoadingWindows, LoadingLineFollowsTheSuggestionAndNamesVariables)
{
    Page page;
    PLSPlots m;
    auto w = openAs<MdiPLSLoading>(page, m.loading());
    ASSERT_TRUE(w);
    NodePLSLoading* node = m.loading();
    const int optimal = node->m_optimal;
    ASSERT_GE(optimal, 1);
    ASSERT_TRUE(w->suggestedAction());
    // m_optimal counts components from 1 and the box counts from 0, hence the - 1. The action is
    // disabled while the suggestion is already shown.
    EXPECT_EQ(w->componentComboBox()->currentIndex(), optimal - 1);
    EXPECT_FALSE(w->suggestedAction()->isEnabled());
    // Picks an index that differs from the suggestion: 1 when the suggestion is the first
    // component, otherwise 0. The same index would cause no change and the checks below would
    // prove nothing.
    const int other = optimal == 1 ? 1 : 0;
    w->componentComboBox()->setCurrentIndex(other);
    EXPECT_TRUE(w->suggestedAction()->isEnabled());
    EXPECT_FALSE(node->m_optimalAction);
    const NodeMatrix* loadings = node->m_loadingMatrix;
    EXPECT_TRUE(same(values(w->curve(), true), arma::vec(loadings->getMat()->row(arma::uword(other)).t())));
    // Variables are drawn at x = 1, 2, 3 and so on. The tick labels depend on this: tick 3 has to
    // show the name at list index 2.
    EXPECT_EQ(values(w->curve(), false)(0), 1.0);
    EXPECT_EQ(title(*w), QStringLiteral("Loadings"));
    EXPECT_EQ(yTitle(*w), w->componentComboBox()->itemText(other));
    // Choosing the suggestion by hand greys the action out too.
    w->componentComboBox()->setCurrentIndex(optimal - 1);
    EXPECT_FALSE(w->suggestedAction()->isEnabled());
    EXPECT_TRUE(node->m_optimalAction);
    // Tick k names variable k.
    const auto* draw = dynamic_cast<const ScaleDraw*>(w->plotWidget()->getPlot()->axisScaleDraw(QwtPlot::xBottom));
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->label(3.0).text(), loadings->getColNames().first().at(2));

    // Without a suggestion there is no action; without names the ticks stay numeric.
    auto plain = matrix(2, 4, {}, {"PC 1", "PC 2"});
    NodePCALoading pca(QStringLiteral("Loadings"), nullptr);
    pca.m_loadingMatrix = plain.get();
    pca.m_indexComboBox = 1;
    auto p = openAs<MdiPCALoadings>(page, &pca);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->suggestedAction(), nullptr);
    EXPECT_EQ(p->componentComboBox()->currentIndex(), 1);
    EXPECT_TRUE(same(values(p->curve(), true), positionalRow(1, 4)));
    // The cast yields null because the axis keeps a scale draw of another type when there are no
    // names to show.
    EXPECT_FALSE(dynamic_cast<const ScaleDraw*>(p->plotWidget()->getPlot()->axisScaleDraw(QwtPlot::xBottom)));
    // The flag true announces samples. This window draws variables only, so such a list must leave
    // the variable marks of the node untouched.
    QStringList sampleMarks{QStringLiteral("anything")};
    p->markThisSlot(sampleMarks, true);
    EXPECT_TRUE(pca.m_markedDataGUIDs.isEmpty());
}

// Both windows skip the first predictive row. The S-plot draws that shifted loading row on x
// against the unshifted correlation row on y.
TEST(LoadingWindows, OrthogonalLoadingsAndSplotReadTheShiftedRows)
{
    Page page;
    auto predictive = matrix(3, 4, names("v%1", 4), {"a", "b", "c"});
    auto orthogonal = matrix(2, 4, names("v%1", 4), {"o1", "o2"});
    auto corr = matrix(2, 4, names("v%1", 4), {"r1", "r2"});

    NodeOPLSOLoading oload(QStringLiteral("OLoading"), nullptr);
    oload.m_loadingMatrix = predictive.get();
    oload.m_orthLoadingMatrix = orthogonal.get();
    auto o = openAs<MdiOPLSOLoading>(page, &oload);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->yComboBox()->itemText(0), QStringLiteral("b"));
    o->xComboBox()->setCurrentIndex(1);
    // x is orthogonal row 1, chosen by index 1, while y is predictive row 1, chosen by index 0.
    // The same numbers result from different indexes because only y is shifted.
    EXPECT_TRUE(same(o->x(), positionalRow(1, 4)));
    EXPECT_TRUE(same(o->y(), positionalRow(1, 4)));
    EXPECT_EQ(titles(*o), (QStringList{"Orthogonal Loading", "PC 2", "PC1 + 1"}));

    NodeOPLSSplot splot(QStringLiteral("S-plot"), nullptr);
    splot.m_loadingMatrix = predictive.get();
    splot.m_corrMatrix = corr.get();
    splot.m_optimal = 2;
    // With the flag off, the window opens at the stored index 0 although a suggestion exists.
    splot.m_optimalAction = false;
    auto s = openAs<MdiModelOPLSSplot>(page, &splot);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->xComboBox()->currentIndex(), 0);
    // Index 0 on x reads predictive row 1 (100 to 103), index 0 on y reads correlation row 0 (0 to
    // 3). Here the axis texts are the row names of the predictive matrix, so both say "b".
    EXPECT_TRUE(same(s->x(), positionalRow(1, 4)));
    EXPECT_TRUE(same(s->y(), positionalRow(0, 4)));
    EXPECT_EQ(titles(*s), (QStringList{"S-plot", "b", "b"}));
    EXPECT_TRUE(s->suggestedAction()->isEnabled());
    // The suggestion sets both axes and greys out only while both show it.
    s->suggestedAction()->trigger();
    // Suggestion 2 becomes index 1 on both axes: predictive row 2 on x and correlation row 1 on y.
    EXPECT_EQ(s->xComboBox()->currentIndex(), 1);
    EXPECT_EQ(s->yComboBox()->currentIndex(), 1);
    EXPECT_TRUE(same(s->x(), positionalRow(2, 4)));
    EXPECT_TRUE(same(s->y(), positionalRow(1, 4)));
    EXPECT_FALSE(s->suggestedAction()->isEnabled());
    EXPECT_TRUE(splot.m_optimalAction);
    // Moving just one axis away is enough to enable the action again and to clear the flag in the
    // node.
    s->yComboBox()->setCurrentIndex(0);
    EXPECT_TRUE(s->suggestedAction()->isEnabled());
    EXPECT_FALSE(splot.m_optimalAction);
}

// Checks two different rules for the X and Y series. The scatter windows may show both but never
// none, while clicking in the line window swaps one series for the other. The rest covers the row
// shift of the orthogonal models.
TEST(LoadingWindows, SeriesRulesTitlesAndOrthogonalNumbering)
{
    Page page;
    PLSPlots m;
    struct Case
    {
        NodeBase* node;
        QString xOnly, both;
    };
    const Case cases[] = {{m.weights(), "X-Loading Weights", "X-loadings Weights and Y-loadings"},
                          {m.xy(), "X-Loadings", "X- and Y-Loadings"}};
    for (const Case& c : cases) {
        std::unique_ptr<MdiChild> child = page.openByType(c.node);
        auto* w = dynamic_cast<ResultLoadingPairWindow*>(child.get());
        ASSERT_TRUE(w);
        EXPECT_EQ(title(*w), c.xOnly);
        // Unchecking the only shown series shows it again; both may be shown.
        w->xSeriesAction()->trigger();
        EXPECT_TRUE(w->xSeriesAction()->isChecked());
        w->ySeriesAction()->trigger();
        EXPECT_TRUE(w->ySeriesAction()->isChecked() && w->xSeriesAction()->isChecked());
        EXPECT_EQ(title(*w), c.both);
        // One response: one Y point.
        EXPECT_EQ(w->yCurve()->dataSize(), 1u);
        EXPECT_EQ(w->lastTableFill().pairs.size(), 4);
        // Only Y shown: clicks are ignored and marks hidden.
        w->xSeriesAction()->trigger();
        EXPECT_FALSE(w->xSeriesAction()->isChecked());
        // A Qwt item that is attached to no plot returns null here, so the X curve has been taken
        // off and not merely emptied.
        EXPECT_EQ(w->curve()->plot(), nullptr);
        EXPECT_EQ(title(*w), QStringLiteral("Y-Loadings"));
        w->markOneByOneAction()->setChecked(true);
        // The click lands exactly where the first X point would be. The coordinates are still
        // available although the curve is detached, so an empty mark list means the click was
        // ignored and did not simply miss.
        w->markOneByOne(w->mapToCanvas(w->x()(0), w->y()(0)));
        EXPECT_TRUE(qobject_cast<NodeMatrixSubSetPlot*>(c.node)->m_markedDataGUIDs.isEmpty());
        EXPECT_FALSE(w->markedPointsCurve()->isVisible());
        child->close();
    }

    // The line window over the variables shows one series at a time.
    auto lines = openAs<MdiPLSExteriorXYLoadings>(page, m.lines());
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->componentComboBox()->currentIndex(), m.lines()->m_optimal - 1);
    // Unlike in the scatter windows, checking Y unchecks X. Triggering the checked series again
    // keeps it checked, so one of them always stays visible.
    lines->ySeriesAction()->trigger();
    EXPECT_TRUE(lines->ySeriesAction()->isChecked());
    EXPECT_FALSE(lines->xSeriesAction()->isChecked());
    EXPECT_EQ(titles(*lines).mid(0, 2), (QStringList{"Y-Loadings", "Y-Variables"}));
    lines->ySeriesAction()->trigger();
    EXPECT_TRUE(lines->ySeriesAction()->isChecked());
    lines->xSeriesAction()->trigger();
    EXPECT_TRUE(lines->xSeriesAction()->isChecked());
    EXPECT_FALSE(lines->ySeriesAction()->isChecked());

    // Orthogonal numbering: rows a, b, c list b and c; b draws row 1.
    auto xSide = matrix(3, 4, names("v%1", 4), {"a", "b", "c"});
    // The Y side has one response and the same three rows, so its values are 0, 100 and 200.
    // Shifted index 1 must read 200 from it.
    auto ySide = matrix(3, 1, {"y"}, {"a", "b", "c"});
    NodeOPLSXYLoadings oxy(QStringLiteral("XY"), nullptr);
    oxy.m_xLoadingsMatrix = xSide.get();
    oxy.m_yLoadingsMatrix = ySide.get();
    oxy.m_indexXComboBox = 7; // names no component
    oxy.m_indexYComboBox = 1;
    auto o = openAs<MdiOPLSXYLoadings>(page, &oxy);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->xComboBox()->count(), 2);
    EXPECT_EQ(o->xComboBox()->itemText(0), QStringLiteral("b"));
    // The index 7 is replaced by 0 in the node as well as in the box. The valid y index 1 is kept
    // and reads row 2.
    EXPECT_EQ(oxy.m_indexXComboBox, 0);
    EXPECT_TRUE(same(o->x(), positionalRow(1, 4)));
    EXPECT_TRUE(same(o->y(), positionalRow(2, 4)));
    EXPECT_EQ(titles(*o), (QStringList{"X-Loadings", "PC1 + 1", "PC1 + 2"}));

    NodeOPLSExteriorXYLoadings oline(QStringLiteral("Line"), nullptr);
    oline.m_xLoadingsMatrix = xSide.get();
    oline.m_yLoadingsMatrix = ySide.get();
    oline.m_optimal = 9; // beyond the components: not applied
    oline.m_comboboxIndexValue = 1;
    // On opening, the stored flags decide what is shown, so both series can appear together, as
    // the title checked below confirms. The one at a time rule applies to clicks.
    oline.m_bYActionIsChecked = true;
    auto ol = openAs<MdiOPLSExteriorXYLoadings>(page, &oline);
    ASSERT_TRUE(ol);
    EXPECT_EQ(ol->componentComboBox()->currentIndex(), 1);
    EXPECT_TRUE(same(ol->y(), positionalRow(2, 4)));
    // The single response sits at x = 1 with the value from row 2 of the Y side, the row that
    // belongs to box index 1.
    EXPECT_TRUE(same(values(ol->yCurve(), true), arma::vec{200.0}));
    EXPECT_TRUE(same(values(ol->yCurve(), false), arma::vec{1.0}));
    EXPECT_EQ(titles(*ol), (QStringList{"X- and Y-Loadings", "X- and Y-Variables", "PC1 + 2"}));
    // Triggering a suggestion that names no listed component leaves the box where it was.
    ol->suggestedAction()->trigger();
    EXPECT_EQ(ol->componentComboBox()->currentIndex(), 1);
}

// First opens six windows of one model and checks how marks spread between them, then changes
// their choices, saves, reopens the project and checks both the nodes and new windows.
TEST(LoadingWindows, MarksPassToAndFromTheScoreWindowAndChoicesSurviveASave)
{
    Page page;
    PLSPlots m;
    std::unique_ptr<NodeBase> root = m.intoProject(); // m.model borrowed; released before root goes
    {
        // The inner scope makes sure that all windows are destroyed before the tree holding their
        // nodes is saved and deleted.
        auto scores = openAs<MdiModelScoresBase>(page, m.scores());
        auto biplot = openAs<MdiModelBiPlotBase>(page, m.biplot());
        auto loading = openAs<MdiPLSLoading>(page, m.loading());
        auto weights = openAs<MdiPLSLoadingWeights>(page, m.weights());
        auto xy = openAs<MdiPLSXYLoadings>(page, m.xy());
        auto lines = openAs<MdiPLSExteriorXYLoadings>(page, m.lines());
        ASSERT_TRUE(scores && biplot && loading && weights && xy && lines);
        // Samples marked in the score window show on the biplot's scores.
        scores->reverseMark();
        const int samples = m.scores()->m_calMatrix->getRowGUIDs().size();
        EXPECT_EQ(m.biplot()->m_markedScoreGUIDs.size(), samples);
        EXPECT_EQ(biplot->sampleMarkCurve()->dataSize(), std::size_t(samples));
        // Sample marks reach only plots that draw samples. The loading node keeps its variable
        // list empty.
        EXPECT_TRUE(m.loading()->m_markedDataGUIDs.isEmpty());
        // Variables marked in the loading window show on the biplot's loadings and in the other variable plots.
        loading->reverseMark();
        const int variables = m.loading()->m_loadingMatrix->getColGUIDs().size();
        EXPECT_EQ(m.biplot()->m_markedDataGUIDs.size(), variables);
        EXPECT_EQ(biplot->markedPointsCurve()->dataSize(), std::size_t(variables));
        EXPECT_EQ(weights->markedPointsCurve()->dataSize(), std::size_t(variables));
        // Marking the variables must not disturb the sample marks already on the biplot, which
        // keeps the two lists apart.
        EXPECT_EQ(m.biplot()->m_markedScoreGUIDs.size(), samples);

        biplot->xComboBox()->setCurrentIndex(2);
        // The order matters: the flag reaches the node with the next redraw, which the y change
        // below causes. The check after reopening then shows that the file drops a flag that was
        // set.
        biplot->loadingsToOriginAction()->trigger();
        biplot->yComboBox()->setCurrentIndex(3);
        // Chooses a component other than the suggested one, so that the flag saved for the
        // suggestion is off.
        loading->componentComboBox()->setCurrentIndex(m.loading()->m_optimal == 1 ? 1 : 0);
        weights->yComboBox()->setCurrentIndex(2);
        weights->ySeriesAction()->trigger();
        xy->xComboBox()->setCurrentIndex(3);
        lines->ySeriesAction()->trigger();
        lines->componentComboBox()->setCurrentIndex(0);
        // The element type is spelled out because the pointers have different classes and the
        // compiler could not deduce a common base.
        for (MdiChildMatrixPlot* w : std::initializer_list<MdiChildMatrixPlot*>{
                 scores.get(), biplot.get(), loading.get(), weights.get(), xy.get(), lines.get()})
            EXPECT_TRUE(w->close());
    }
    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    // Both the fixture and the project tree point to the model. Letting go here leaves the tree as
    // its only owner, so the reset on the next line deletes it once.
    m.model.release();
    root.reset();
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    ASSERT_TRUE(reopened);
    PLSPlots again;
    // The fixture borrows the model of the reopened tree just to use its accessors. It has to be
    // released again at the end of the test.
    again.model.reset(reopened->GetFirstChildOfClass<NodeModelPLS>());
    ASSERT_TRUE(again.model);
    EXPECT_EQ(again.biplot()->m_indexXComboBox, 2);
    EXPECT_EQ(again.biplot()->m_indexYComboBox, 3);
    // The loadings-to-origin lines are a view choice the file does not keep.
    EXPECT_FALSE(again.biplot()->m_loadingsToOrigin);
    EXPECT_EQ(again.biplot()->m_markedDataGUIDs.size(), again.loading()->m_loadingMatrix->getColGUIDs().size());
    EXPECT_FALSE(again.loading()->m_optimalAction);
    EXPECT_EQ(again.weights()->m_indexYComboBox, 2);
    EXPECT_TRUE(again.weights()->m_byActionIsChecked);
    EXPECT_EQ(again.xy()->m_indexXComboBox, 3);
    EXPECT_TRUE(again.lines()->m_bYActionIsChecked);
    EXPECT_FALSE(again.lines()->m_bXActionIsChecked);
    EXPECT_EQ(again.lines()->m_comboboxIndexValue, 0);

    auto biplot = openAs<MdiModelBiPlotBase>(page, again.biplot());
    auto loading = openAs<MdiPLSLoading>(page, again.loading());
    auto lines = openAs<MdiPLSExteriorXYLoadings>(page, again.lines());
    ASSERT_TRUE(biplot && loading && lines);
    EXPECT_EQ(biplot->xComboBox()->currentIndex(), 2);
    EXPECT_FALSE(biplot->loadingsToOriginAction()->isChecked());
    EXPECT_EQ(biplot->originLines()[0]->dataSize(), 0u);
    // The expected index is taken from the reopened node, since it depends on which component was
    // suggested.
    EXPECT_EQ(loading->componentComboBox()->currentIndex(), again.loading()->m_indexComboBox);
    EXPECT_TRUE(lines->ySeriesAction()->isChecked());
    EXPECT_EQ(lines->componentComboBox()->currentIndex(), 0);
    // The windows are destroyed before the fixture lets go of the model and the tree is deleted,
    // because they were opened on its nodes.
    biplot.reset();
    loading.reset();
    lines.reset();
    again.model.release(); // owned by the reopened tree
}
