// The window class each result plot code opens through the main window, and
// the diagnostic and error-curve windows over the plot nodes of a PLS model:
// choices kept across close, save and reload; marks shared with the scores.
#include "ResultWindowFixture.h"

#include "plots/QwtPlotEx.h"
#include "results/MdiModelErrorCurves.h"
#include "results/MdiModelInfluence.h"
#include "results/MdiModelScoresBase.h"
#include "results/ModelResultWindows.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"

#include "core/NodeFactrory.h"

#include <QAction>
#include <QComboBox>
#include <QSettings>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

using namespace resultwindowtest;

namespace {

QString xTitle(const MdiChildMatrixPlot& w) { return w.plotWidget()->getPlot()->axisTitle(QwtPlot::xBottom).text(); }

// The pointers are borrowed from the model tree and stay valid as long as the model does. One of
// them is null when its plot was not found under the given type and tag.
struct Diagnostics
{
    NodePLSLeverageHotellingT2* t2;
    NodePLSInfluence2* influence;
    NodePLSXOrY_ERCalVal* samples;
    NodePLSXYERCalVal* totals;
};

Diagnostics diagnostics(const PLSModel& m)
{
    return {m.plot<NodePLSLeverageHotellingT2>(NodeBase::NT_NodePLSLeverageHotellingT2, "Hotelling's T2 / Leverage"),
            m.plot<NodePLSInfluence2>(NodeBase::NT_NodePLSInfluence2, "Influence2"),
            m.plot<NodePLSXOrY_ERCalVal>(NodeBase::NT_NodePLSXOrY_ERCalVal,
                                         "X Sample Explained Variance & Residuals"),
            m.plot<NodePLSXYERCalVal>(NodeBase::NT_NodePLSXYERCalVal, "XY Explained Variance & Residuals")};
}

// Every choice the four windows write into their nodes.
QList<int> state(const Diagnostics& d)
{
    // Positions matter, as the tests cut this list into pieces: 0 to 4 belong to t2, 5 to 10 to
    // influence, 11 to 16 to samples and 17 to 22 to totals. Flags turn into 0 or 1. A new field
    // shifts the pieces behind it.
    return {d.t2->m_indexComboBoxPC_NValue, d.t2->m_indexComboBoxPercentValue, d.t2->m_bT2ActionIsChecked,
            d.t2->m_bLevActionIsCheched, d.t2->m_optimalAction, d.influence->m_comboxIndexValue,
            d.influence->m_bCalActionChecked, d.influence->m_bValActionChecked, d.influence->m_bT2ActionChecked,
            d.influence->m_bLevActionChecked, d.influence->m_optimalAction, d.samples->m_indexComboBox,
            d.samples->m_calAction, d.samples->m_valAction, d.samples->m_eAction, d.samples->m_rAction,
            d.samples->m_optimalAction, d.totals->m_calAction, d.totals->m_valAction, d.totals->m_eAction,
            d.totals->m_rAction, d.totals->m_xAction, d.totals->m_yAction};
}

} // namespace

TEST(DiagnosticWindowsOnModel, EachCodeOpensItsWindowClassThroughTheMainWindow)
{
    // Stored settings are wiped before the main window is built, so values left by an earlier run
    // cannot change what it opens.
    UserSettings::open().clear();
    MainWindow window;
    struct Case
    {
        qint32 code;
        // The name is compared as text with the meta-object's class name. A cast would accept a
        // derived class as well; this demands the exact one.
        const char* cls;
    };
    const Case cases[] = {
        {0x201114, "MdiPCAScores"}, {0x202105, "MdiPCRScores"}, {0x20a11f, "MdiPLSScores"},
        {0x20e125, "MdiPLSDAScores"}, {0x20f145, "MdiOPLSScores"}, {0x20f125, "MdiOPLSDAScores"},
        {0x20b11e, "MdiOPLSOScore"}, {0x20f129, "MdiOPLSDAOScore"},
        {0x201113, "MdiPCAInfluence2"}, {0x202124, "MdiPCRInfluence2"}, {0x20b10f, "MdiPLSInfluence2"},
        {0x20e120, "MdiPLSDAInfluence2"}, {0x20f140, "MdiOPLSInfluence2"}, {0x20f120, "MdiOPLSDAInfluence2"},
        {0x201108, "MdiPCALeverageHotellingT2"}, {0x20210a, "MdiPCRLeverageHotellingT2"},
        {0x20a10a, "MdiPLSLeverageHotellingT2"}, {0x20e121, "MdiPLSDALeverageHotellingT2"},
        {0x20f141, "MdiOPLSLeverageHotellingT2"}, {0x20f121, "MdiOPLSDALeverageHotellingT2"},
        {0x202122, "MdiPCRBetaCoefficients"}, {0x209101, "MdiMLRBetaCoefficients"},
        {0x20a125, "MdiPLSBetaCoefficients"}, {0x20e11e, "MdiPLSDABetaCoefficients"},
        {0x20f13e, "MdiOPLSBetaCoefficients"}, {0x20f11e, "MdiOPLSDABetaCoefficients"},
        {0x202103, "MdiPCRPredictedReference"}, {0x209102, "MdiMLRPredictedReference"},
        {0x20a124, "MdiPLSPredictedReference"}, {0x20e123, "MdiPLSDAPredictedReference"},
        {0x20f143, "MdiOPLSPredictedReference"}, {0x20f123, "MdiOPLSDAPredictedReference"},
        {0x201118, "MdiPCAResiduals"}, {0x202123, "MdiPCRResiduals"}, {0x20a122, "MdiPLSResiduals"},
        {0x20e124, "MdiPLSDAResiduals"}, {0x20f144, "MdiOPLSResiduals"}, {0x20f124, "MdiOPLSDAResiduals"},
        {0x201119, "MdiPCACalValERSamples"}, {0x202120, "MdiPCRXOrY_ERCalVal"}, {0x20a126, "MdiPLSXOrY_ERCalVal"},
        {0x20e126, "MdiPLSDAXOrY_ERCalVal"}, {0x20f146, "MdiOPLSXOrY_ERCalVal"}, {0x20f126, "MdiOPLSDAXOrY_ERCalVal"},
        {0x201117, "MdiPCAExplained"}, {0x20211e, "MdiPCRXYERCalVal"}, {0x20a121, "MdiPLSXYERCalVal"},
        {0x20e127, "MdiPLSDAXYERCalVal"}, {0x20f147, "MdiOPLSXYERCalVal"}, {0x20f127, "MdiOPLSDAXYERCalVal"},
        {0x201112, "MdiPCAInfluence"},
    };
    for (const Case& c : cases) {
        // The test wires no tables into the node, so each window class must also manage to open on
        // a node fresh from the factory. The node is declared before the window and so outlives
        // it.
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NodeType(c.code)));
        ASSERT_TRUE(node) << std::hex << c.code;
        std::unique_ptr<MdiChild> child(window.createMdiChild(node.get(), true));
        ASSERT_TRUE(child) << std::hex << c.code;
        EXPECT_STREQ(child->metaObject()->className(), c.cls) << std::hex << c.code;
        // Only the PCA model, which has no Y block, greys out "Dependent Variable y".
        if (auto* xy = qobject_cast<MdiModelXYERCalValBase*>(child.get())) {
            ASSERT_TRUE(xy->yAction());
            EXPECT_EQ(xy->yAction()->isEnabled(), c.code != 0x201117) << c.cls;
        }
        // Without this, close() could delete the window and the unique_ptr would then delete it a
        // second time.
        child->setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_TRUE(child->close());
    }
}

TEST(DiagnosticWindowsOnModel, ChoicesSurviveCloseSaveReloadAndReopen)
{
    Page page;
    PLSModel m;
    std::unique_ptr<NodeBase> root = m.intoProject(); // m.model borrowed; released before root goes
    Diagnostics d = diagnostics(m);
    ASSERT_TRUE(d.t2 && d.influence && d.samples && d.totals);

    QStringList titles;
    {
        auto t2 = openAs<MdiModelLeverageHotellingsT2Base>(page, d.t2);
        auto influence = openAs<MdiModelInfluence2Base>(page, d.influence);
        auto samples = openAs<MdiModelXOrY_ERCalValBase>(page, d.samples);
        auto totals = openAs<MdiModelXYERCalValBase>(page, d.totals);
        ASSERT_TRUE(t2 && influence && samples && totals);
        // Traced into the list of state(): level 1, component 2 and leverage instead of T2 make
        // its first four entries 2, 1, 0, 1.
        t2->percentComboBox()->setCurrentIndex(1);
        t2->componentComboBox()->setCurrentIndex(2);
        t2->leverageAction()->trigger();
        // Validation is switched on first, because the window refuses to drop its last set. With
        // leverage and item 3 the influence entries become 3, 0, 1, 0, 1.
        influence->valSetAction()->trigger();
        influence->calSetAction()->trigger();
        influence->leverageAction()->trigger();
        influence->componentComboBox()->setCurrentIndex(3);
        samples->componentComboBox()->setCurrentIndex(0);
        samples->explainedAction()->trigger();
        samples->valSetAction()->trigger();
        totals->residualsAction()->trigger();
        totals->yAction()->trigger();
        // Titles are taken before closing, two for each window and in a fixed window order, so
        // that the list can be compared as a whole with the one read after reopening.
        for (MdiChildMatrixPlot* w : std::initializer_list<MdiChildMatrixPlot*>{t2.get(), influence.get(),
                                                                                  samples.get(), totals.get()}) {
            titles << xTitle(*w) << w->plotWidget()->getPlot()->title().text();
            EXPECT_TRUE(w->close());
        }
    }
    // The windows are destroyed by now, so the list shows what reached the nodes and nothing that
    // lived in a window alone.
    const QList<int> before = state(d);
    // Index, level and flags as chosen (the suggestion flags depend on the model).
    EXPECT_EQ(before.mid(0, 4), (QList<int>{2, 1, false, true}));
    // The pieces leave out positions 4, 10 and 16, the suggestion flags. Those are still covered
    // after the reload, where the full lists are compared.
    EXPECT_EQ(before.mid(5, 5), (QList<int>{3, false, true, false, true}));
    EXPECT_EQ(before.mid(11, 5), (QList<int>{0, true, true, true, false}));
    EXPECT_EQ(before.mid(17, 6), (QList<int>{true, false, false, true, false, true}));

    // The explicit null replaces the member's default initialiser, which would otherwise fit a
    // second model just to throw it away.
    PLSModel again{nullptr};
    // This call destroys the old tree, and the pointers in d go with it. From here on the nodes
    // have to be looked up again through again.
    std::unique_ptr<NodeBase> reopened = saveAndReopen(std::move(root), m, again);
    ASSERT_TRUE(reopened && again.model);
    const Diagnostics a = diagnostics(again);
    ASSERT_TRUE(a.t2 && a.influence && a.samples && a.totals);
    EXPECT_EQ(state(a), before);
    {
        auto t2 = openAs<MdiModelLeverageHotellingsT2Base>(page, a.t2);
        auto influence = openAs<MdiModelInfluence2Base>(page, a.influence);
        auto samples = openAs<MdiModelXOrY_ERCalValBase>(page, a.samples);
        auto totals = openAs<MdiModelXYERCalValBase>(page, a.totals);
        QStringList reopenedTitles;
        for (MdiChildMatrixPlot* w : std::initializer_list<MdiChildMatrixPlot*>{t2.get(), influence.get(),
                                                                                  samples.get(), totals.get()})
            reopenedTitles << xTitle(*w) << w->plotWidget()->getPlot()->title().text();
        EXPECT_EQ(reopenedTitles, titles);
        EXPECT_EQ(t2->componentComboBox()->currentIndex(), 2);
        EXPECT_TRUE(t2->leverageAction()->isChecked());
        // Opened on leverage: no limit drawn.
        EXPECT_EQ(t2->limitLine()->dataSize(), 0u);
        EXPECT_FALSE(influence->calSetAction()->isChecked());
        EXPECT_TRUE(samples->explainedAction()->isChecked());
        EXPECT_TRUE(totals->yAction()->isChecked());
        // Opening a window must not rewrite the choices it was opened with, so the state is
        // compared once more while the windows are up.
        EXPECT_EQ(state(a), before);
    }
    // Locals go in reverse order: reopened frees the tree with the model in it, and again would
    // then delete the same model a second time.
    again.model.release(); // owned by the reopened tree
}

TEST(DiagnosticWindowsOnModel, ScoreMarksAreDrawnInTheDiagnosticWindows)
{
    Page page;
    PLSModel m;
    const Diagnostics d = diagnostics(m);
    auto scores = openAs<MdiModelScoresBase>(page, m.scores());
    auto t2 = openAs<MdiModelLeverageHotellingsT2Base>(page, d.t2);
    auto influence = openAs<MdiModelInfluence2Base>(page, d.influence);
    auto samples = openAs<MdiModelXOrY_ERCalValBase>(page, d.samples);
    ASSERT_TRUE(scores && t2 && influence && samples);
    // The factor 2 checked below needs both curves on show, so the validation set is switched on
    // before anything is marked.
    samples->valSetAction()->trigger();
    ASSERT_TRUE(samples->valSetAction()->isChecked());

    // Marks are kept as row GUIDs, not as row numbers or positions, which lets windows with
    // different axes show the same sample.
    const QStringList guids = m.scores()->m_calMatrix->getRowGUIDs();
    scores->markWithRectAction()->setChecked(true);
    // The sample's point is turned into canvas coordinates and boxed with a margin of one pixel on
    // each side. A close neighbour may fall into the box too, so the number of marks is read back
    // instead of taken to be 1.
    const QPointF a = scores->mapToCanvas(scores->calX()(7), scores->calY()(7));
    scores->markWithRect(a - QPointF(1, 1), a + QPointF(1, 1));
    ASSERT_TRUE(m.scores()->m_markedDataGUIDs.contains(guids.at(7)));
    const int marked = m.scores()->m_markedDataGUIDs.size();

    EXPECT_EQ(d.t2->m_markedDataGUIDs, m.scores()->m_markedDataGUIDs);
    EXPECT_EQ(int(t2->markedPointsCurve()->dataSize()), marked);
    EXPECT_TRUE(samples->markedPointsCurve()->dataSize() > 0);
    // Both sample-variance curves show the mark.
    EXPECT_EQ(int(samples->markedPointsCurve()->dataSize()), 2 * marked);
    // Only a lower bound is checked, since the test does not fix which sets this window shows, and
    // a second set could add points of its own.
    EXPECT_GE(int(influence->markedPointsCurve()->dataSize()), marked);

    // A click in the T2 window unmarks sample 7 everywhere.
    t2->markOneByOneAction()->setChecked(true);
    t2->markOneByOne(t2->mapToCanvas(t2->x()(7), t2->y()(7)));
    EXPECT_FALSE(m.scores()->m_markedDataGUIDs.contains(guids.at(7)));
    // One sample less takes away one point on each of the two curves: with 3 marks before, 6
    // points become 4.
    EXPECT_EQ(int(samples->markedPointsCurve()->dataSize()), 2 * (marked - 1));
}

namespace {

// Searches depth first and returns the first matrix carrying the tag, or null. A node with the
// right tag but another class does not end the search; its children are still looked through.
const NodeMatrix* taggedTable(const NodeBase* node, const QString& tag)
{
    for (const NodeBase* child : node->GetChildren()) {
        if (child->GetTag() == tag)
            if (const auto* table = qobject_cast<const NodeMatrix*>(child))
                return table;
        if (const NodeMatrix* found = taggedTable(child, tag))
            return found;
    }
    return nullptr;
}

// Returns a copy of the column, so the result does not depend on the matrix afterwards; c has to
// be a valid column index.
arma::vec column(const NodeMatrix* m, int c) { return m->getMat()->col(arma::uword(c)); }

} // namespace

// Each set of the influence plot stands on its own Q residuals: the
// calibration samples on the model's, the validation samples on those of the
// cross-validation.
TEST(DiagnosticWindowsOnModel, InfluenceSetsReadTheirOwnQResiduals)
{
    Page page;
    PLSModel m;
    const Diagnostics d = diagnostics(m);
    // The tables are fetched from the model tree by tag and not through the plot node's own
    // pointers. A plot node wired to the wrong table is therefore noticed.
    const NodeMatrix* calQ = taggedTable(m.model.get(), QStringLiteral("X Sample Q Residuals"));
    const NodeMatrix* valQ = taggedTable(m.model.get(), QStringLiteral("X Sample Validation Q Residuals"));
    ASSERT_TRUE(d.influence && calQ && valQ);
    // Has to be set before the window opens, as the window reads its sets from the node at that
    // point.
    d.influence->m_bValActionChecked = true;
    auto w = openAs<MdiModelInfluence2Base>(page, d.influence);
    ASSERT_TRUE(w && w->valSetAction()->isChecked());
    const int k = w->componentComboBox()->currentIndex();
    // Guards the two checks below: if both tables held the same values in this column, swapped
    // sets would pass unnoticed.
    ASSERT_FALSE(arma::approx_equal(column(calQ, k + 1), column(valQ, k + 1), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(w->calY(), column(calQ, k + 1), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(w->valY(), column(valQ, k + 1), "absdiff", 0.0));
    const MdiChildMatrixPlot::TableFill& fill = w->lastTableFill();
    // A fatal check, because at(3) below needs four entries. Their order is calibration x and y,
    // then validation x and y, which puts the Q residuals at 1 and 3.
    ASSERT_EQ(fill.pairs.size(), 4);
    EXPECT_EQ(fill.pairs.at(1).matrix.data(), calQ);
    EXPECT_EQ(fill.pairs.at(3).matrix.data(), valQ);
    EXPECT_EQ(fill.pairs.at(3).index, k + 1);
}
