// Result windows over the plot nodes of a PLS model: state kept in the nodes
// across close, save and reload; the set and suggestion rules; marking shared
// by every open window of the model; the window's ribbon group.
#include "ResultWindowFixture.h"
#include "../../nodes/models/OPLSModelFixture.h"
#include "../../nodes/models/PCAModelFixture.h"

#include "plots/QwtPlotEx.h"
#include "plots/SymbolCurve.h"
#include "plots/property/Property.h"
#include "plots/qwtext/PlotCurve.h"
#include "results/MdiModelOrthScores.h"
#include "results/MdiModelPredictedReference.h"
#include "results/MdiModelRegressionLines.h"
#include "results/MdiModelErrorCurves.h"
#include "results/MdiModelScoresBase.h"


#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

using namespace resultwindowtest;

namespace {

// Drives result windows through their combo boxes, actions and marking calls, then checks the
// outcome in the node's fields, on the Qwt plot and in the ribbon page. The node is the shared
// state: a window writes its choices there, and a later window on the same node, or on its
// reloaded copy, starts from them. The small helpers turn titles, announcements, GUID lists and
// node fields into values that can be compared. Lifetimes matter throughout, since windows work on
// nodes they do not own, so the models are declared before the windows opened on them.
QString xTitle(const MdiChildMatrixPlot& w) { return w.plotWidget()->getPlot()->axisTitle(QwtPlot::xBottom).text(); }
QString yTitle(const MdiChildMatrixPlot& w) { return w.plotWidget()->getPlot()->axisTitle(QwtPlot::yLeft).text(); }

// Counts the marks a window announces.
struct Emissions
{
    // The lambda captures this, so the connection is tied to context: when the counter goes,
    // context goes with it and Qt drops the connection before a late signal could reach a dead
    // object. The QObject member also makes the struct uncopyable, which keeps the captured
    // address valid.
    explicit Emissions(MdiChildMatrixPlot& window)
    {
        QObject::connect(&window, &MdiChildMatrixPlot::markedDataGUIDsChangedSignal, &context,
                         [this](QStringList&, bool) { ++count; });
    }
    int count = 0;
    QObject context;
};

// Drops order and duplicates, so equality here says which GUIDs are present, not how often. Where
// a duplicate would matter, the size of the list has to be checked as well.
QSet<QString> asSet(const QStringList& list) { return QSet<QString>(list.begin(), list.end()); }

struct Snapshot
{
    QList<int> numbers;
    QList<bool> flags;
    QStringList texts;
    QStringList marks;
    // QList compares element by element, so marks that come back in another order count as a
    // difference.
    bool operator==(const Snapshot& o) const
    {
        return numbers == o.numbers && flags == o.flags && texts == o.texts && marks == o.marks;
    }
};

// Copies the values out of the nodes, so a snapshot can still be compared once the model it was
// taken from is gone. The position in each list is the meaning: numbers 0 to 2 come from the
// scores, 3 and 4 from predicted against reference, 5 from the coefficients and 6 from the
// residuals. A new field in the middle shifts the literals the first test expects.
Snapshot snapshot(const PLSModel& m)
{
    Snapshot s;
    auto* sc = m.scores();
    auto* pr = m.predicted();
    auto* bc = m.coefficients();
    auto* rs = m.residuals();
    s.numbers = {sc->m_indexXComboBox, sc->m_indexYComboBox, sc->m_indexComboBoxPercentValue, pr->m_indexXComboBox,
                 pr->m_indexYComboBox, bc->m_indexComboBox_PC_N, rs->m_indexComboBoxPC_N};
    s.flags = {sc->m_calAction, sc->m_valAction, sc->m_ComboBoxPercentValue, pr->m_calAction, pr->m_valAction,
               pr->m_optimalAction, bc->m_optimalAction, rs->m_optimalAction};
    s.marks = sc->m_markedDataGUIDs;
    return s;
}

} // namespace

TEST(ResultWindowsOnModel, ChoicesSurviveCloseSaveReloadAndReopen)
{
    Page page;
    PLSModel m;
    std::unique_ptr<NodeBase> root = m.intoProject(); // m.model borrowed; released before root goes
    const QStringList samples = m.scores()->m_calMatrix->getRowGUIDs();

    QStringList titles;
    {
        // The windows live in this inner block, so they are closed and destroyed before the
        // snapshot is taken; what it finds can then only have been kept by the nodes.
        auto scores = openAs<MdiModelScoresBase>(page, m.scores());
        auto predicted = openAs<MdiModelPredictedReferenceBase>(page, m.predicted());
        auto coefficients = openAs<MdiModelBetaCoefficientsBase>(page, m.coefficients());
        auto residuals = openAs<MdiModelResidualsBase>(page, m.residuals());
        ASSERT_TRUE(scores && predicted && coefficients && residuals);
        scores->xComboBox()->setCurrentIndex(2);
        scores->yComboBox()->setCurrentIndex(3);
        scores->percentComboBox()->setCurrentIndex(1);
        // trigger() flips a checkable action. Both sets are on in a fresh window, so one trigger
        // hides validation here and calibration in the predicted window. The two windows thus
        // store opposite flags, and a mix-up between their nodes would show.
        scores->valSetAction()->trigger();
        predicted->componentComboBox()->setCurrentIndex(1);
        predicted->calSetAction()->trigger();
        coefficients->componentComboBox()->setCurrentIndex(2);
        residuals->componentComboBox()->setCurrentIndex(0);
        // The list is put into the node first and then handed to the slot, which stands in for
        // marking with the mouse.
        m.scores()->m_markedDataGUIDs = QStringList{samples.at(4), samples.at(7)};
        scores->markThisSlot(m.scores()->m_markedDataGUIDs, true);
        // Eight titles in window order, x before y. The loop after reopening walks the windows in
        // the same order, or the two lists could not be compared.
        for (MdiChildMatrixPlot* w : std::initializer_list<MdiChildMatrixPlot*>{scores.get(), predicted.get(),
                                                                                  coefficients.get(), residuals.get()})
            titles << xTitle(*w) << yTitle(*w);
        for (MdiChildMatrixPlot* w : std::initializer_list<MdiChildMatrixPlot*>{scores.get(), predicted.get(),
                                                                                  coefficients.get(), residuals.get()})
            EXPECT_TRUE(w->close());
    }
    const Snapshot before = snapshot(m);
    // The predicted window's component box writes the y index: choosing entry 1 gives the pair 0,
    // 1 in the middle, with the x index still 0.
    EXPECT_EQ(before.numbers, (QList<int>{2, 3, 1, 0, 1, 2, 0}));
    // Only the first five flags are spelled out. The three m_optimalAction flags that follow are
    // still covered by the whole-snapshot comparisons after the reload.
    EXPECT_EQ(before.flags.mid(0, 5), (QList<bool>{true, false, true, false, true}));

    PLSModel again{nullptr};
    // The tree is handed over here, so from now on the test reads the reopened model and the copy
    // in before, and no longer the nodes of m.
    std::unique_ptr<NodeBase> reopened = saveAndReopen(std::move(root), m, again);
    ASSERT_TRUE(reopened && again.model);
    // Compared before a window is opened on the reloaded nodes, so this checks the file's round
    // trip by itself.
    EXPECT_TRUE(snapshot(again) == before);

    auto scores = openAs<MdiModelScoresBase>(page, again.scores());
    auto predicted = openAs<MdiModelPredictedReferenceBase>(page, again.predicted());
    auto coefficients = openAs<MdiModelBetaCoefficientsBase>(page, again.coefficients());
    auto residuals = openAs<MdiModelResidualsBase>(page, again.residuals());
    QStringList reopenedTitles;
    for (MdiChildMatrixPlot* w : std::initializer_list<MdiChildMatrixPlot*>{scores.get(), predicted.get(),
                                                                              coefficients.get(), residuals.get()})
        reopenedTitles << xTitle(*w) << yTitle(*w);
    EXPECT_EQ(reopenedTitles, titles);
    EXPECT_EQ(scores->xComboBox()->currentIndex(), 2);
    EXPECT_FALSE(scores->valSetAction()->isChecked());
    EXPECT_EQ(scores->percentComboBox()->currentIndex(), 1);
    // Two marked samples give two points because the validation set is switched off; with both
    // sets shown each sample would be drawn twice.
    EXPECT_EQ(scores->markedPointsCurve()->dataSize(), 2u);
    EXPECT_FALSE(predicted->calSetAction()->isChecked());
    EXPECT_EQ(coefficients->componentComboBox()->currentIndex(), 2);
    // The same comparison again, now with windows open: building a window from stored choices sets
    // boxes and actions, and that must not write other values back into the nodes.
    EXPECT_TRUE(snapshot(again) == before);
    scores.reset();
    predicted.reset();
    coefficients.reset();
    residuals.reset();
    // again is declared before reopened and so destroyed after it. Without the release its smart
    // pointer would delete a model that the tree had already deleted.
    again.model.release(); // owned by the reopened tree
}

TEST(ResultWindowsOnModel, SetPairAndSuggestionRules)
{
    Page page;
    PLSModel m;
    auto predicted = openAs<MdiModelPredictedReferenceBase>(page, m.predicted());
    ASSERT_TRUE(predicted);
    // One of the two sets always stays shown.
    predicted->valSetAction()->trigger();
    EXPECT_FALSE(predicted->valSetAction()->isChecked());
    // Calibration is the last set shown at this point. trigger() would normally flip the action,
    // so finding it still checked, with the node's flag still true, shows that the window holds on
    // to the last set.
    predicted->calSetAction()->trigger();
    EXPECT_TRUE(predicted->calSetAction()->isChecked());
    EXPECT_TRUE(m.predicted()->m_calAction);
    EXPECT_FALSE(m.predicted()->m_valAction);

    // A fresh node follows the suggestion; leaving it enables the action.
    const int optimal = m.predicted()->m_optimal;
    // m_optimal counts components from 1 while the box counts from 0, so a suggestion of 3 sits at
    // index 2. A value of 0 would turn into index -1, hence the assertion before the subtraction.
    ASSERT_GE(optimal, 1);
    ASSERT_TRUE(predicted->suggestedAction());
    EXPECT_EQ(predicted->componentComboBox()->currentIndex(), optimal - 1);
    EXPECT_FALSE(predicted->suggestedAction()->isEnabled());
    // Picks an entry that is certain not to be the suggested one: for optimal 1 (index 0) it takes
    // index 1, for optimal 3 (index 2) it takes index 0.
    const int other = optimal == 1 ? 1 : 0;
    predicted->componentComboBox()->setCurrentIndex(other);
    EXPECT_TRUE(predicted->suggestedAction()->isEnabled());
    EXPECT_FALSE(m.predicted()->m_optimalAction);
    predicted->suggestedAction()->trigger();
    EXPECT_EQ(predicted->componentComboBox()->currentIndex(), optimal - 1);
    EXPECT_FALSE(predicted->suggestedAction()->isEnabled());
    EXPECT_TRUE(m.predicted()->m_optimalAction);

    auto scores = openAs<MdiModelScoresBase>(page, m.scores());
    ASSERT_TRUE(scores);
    scores->calSetAction()->trigger();
    EXPECT_FALSE(scores->calSetAction()->isChecked());
    scores->valSetAction()->trigger();
    EXPECT_TRUE(scores->valSetAction()->isChecked());
    EXPECT_TRUE(m.scores()->m_valAction);
    // Switching a set off takes its curve off the plot.
    EXPECT_EQ(scores->calCurve()->m_curve->plot(), nullptr);
    // A detached QwtPlotItem has a null plot(), so this tells a curve that is on the plot from one
    // that merely exists.
    EXPECT_NE(scores->valCurve()->m_curve->plot(), nullptr);
    // ... and off the property panel.
    const Property* panel = scores->plotWidget()->getProperty();
    // The panel keeps two lists for one set, one of SymbolCurve objects and one of the Qwt curves
    // inside them. Both have to drop the hidden set, or the panel would offer to style a curve
    // that is not drawn.
    EXPECT_FALSE(panel->m_symbolCurves.values().contains(scores->calCurve()));
    EXPECT_FALSE(panel->m_dotCurveList.contains(scores->calCurve()->m_curve));
    EXPECT_TRUE(panel->m_dotCurveList.contains(scores->valCurve()->m_curve));
    // The level box follows "Hotelling's T2"; the ellipse only while it is checked.
    EXPECT_TRUE(scores->percentComboBox()->isEnabled());
    EXPECT_NE(scores->ellipseCurve()->plot(), nullptr);
    scores->hotellingT2Action()->trigger();
    EXPECT_FALSE(scores->percentComboBox()->isEnabled());
    EXPECT_EQ(scores->ellipseCurve()->plot(), nullptr);
    // Despite its name this field is the checked state of the Hotelling action. The chosen level
    // is kept apart from it, in m_indexComboBoxPercentValue.
    EXPECT_FALSE(m.scores()->m_ComboBoxPercentValue);

    // An orthogonal-score window on a fresh node opens on the suggested size.
    auto predictive = matrix(5, 4, {"PC1 + 0", "PC1 + 1", "PC1 + 2", "PC1 + 3"});
    auto orthogonal = matrix(5, 3, {"PC 1", "PC 2", "PC 3"});
    // The node gets plain pointers to the two matrices, so they are declared before it and outlive
    // both the node and the window.
    NodeOPLSOScore oscore(QStringLiteral("OScore"), nullptr);
    oscore.m_calMatrix = predictive.get();
    oscore.m_calOrthMatrix = orthogonal.get();
    oscore.m_optimal = 2;
    auto o = page.open<MdiModelOrthOScoreBase>(&oscore);
    // Size 2 becomes index 1, and index 1 shows "PC1 + 2", which is matrix column 2. The x box
    // therefore leaves out column 0, "PC1 + 0", and entry i stands for column i + 1. The y box has
    // no such shift: its entry 0 is "PC 1".
    EXPECT_EQ(o->xComboBox()->currentIndex(), 1);
    EXPECT_EQ(xTitle(*o), QStringLiteral("PC1 + 2"));
    EXPECT_EQ(yTitle(*o), QStringLiteral("PC 1"));
    EXPECT_FALSE(o->valSetAction()->isChecked());
    EXPECT_FALSE(o->suggestedAction()->isEnabled());
    // The x box still shows the suggested size here; moving the y box alone is enough to count as
    // leaving the suggestion.
    o->yComboBox()->setCurrentIndex(2);
    EXPECT_TRUE(o->suggestedAction()->isEnabled());
    EXPECT_FALSE(oscore.m_optimalAction);
    o->suggestedAction()->trigger();
    EXPECT_EQ(o->yComboBox()->currentIndex(), 0);
    EXPECT_FALSE(o->suggestedAction()->isEnabled());
    EXPECT_TRUE(oscore.m_optimalAction);
}

TEST(ResultWindowsOnModel, MarksPassBetweenTheOpenWindowsOfTheModel)
{
    Page page;
    PLSModel m;
    auto scores = openAs<MdiModelScoresBase>(page, m.scores());
    auto predicted = openAs<MdiModelPredictedReferenceBase>(page, m.predicted());
    auto coefficients = openAs<MdiModelBetaCoefficientsBase>(page, m.coefficients());
    ASSERT_TRUE(scores && predicted && coefficients);
    Emissions emitted(*scores);
    const QStringList samples = m.scores()->m_calMatrix->getRowGUIDs();
    const int n = samples.size();
    ASSERT_EQ(n, 60);
    // A reference into the node, not a copy: later checks read the current marks through it, and
    // assigning to it further down changes the node without an announcement.
    QStringList& marked = m.scores()->m_markedDataGUIDs;

    // Nothing happens outside the marking modes.
    scores->markOneByOne(scores->mapToCanvas(scores->calX()(5), scores->calY()(5)));
    EXPECT_EQ(emitted.count, 0);

    // A click on a point marks its sample, in every sample window of the model.
    scores->markOneByOneAction()->setChecked(true);
    // Marking works in canvas pixels, so the point's plot coordinates are mapped first. A change
    // of the axis scales between this line and the clicks would make the position stale.
    const QPointF at = scores->mapToCanvas(scores->calX()(5), scores->calY()(5));
    scores->markOneByOne(at);
    ASSERT_EQ(emitted.count, 1);
    ASSERT_EQ(marked.size(), 1);
    // The sample is looked up from the mark itself, because points of both sets can lie close to
    // the clicked pixel and it need not be number 5.
    const int found = samples.indexOf(marked.first());
    ASSERT_GE(found, 0);
    EXPECT_EQ(m.predicted()->m_markedDataGUIDs, marked);
    ASSERT_GE(predicted->markedPointsCurve()->dataSize(), 1u);
    // Sample 0 of the marks curve must lie on the calibration point of the marked sample, so
    // calibration marks come first in that curve. The size check above guards this read.
    EXPECT_EQ(predicted->markedPointsCurve()->sample(0),
              QPointF(predicted->calX()(arma::uword(found)), predicted->calY()(arma::uword(found))));
    // A sample list leaves the variable marks of the coefficient plot alone.
    EXPECT_TRUE(m.coefficients()->m_markedDataGUIDs.isEmpty());
    EXPECT_EQ(coefficients->markedPointsCurve()->dataSize(), 0u);
    // A second click on it unmarks it; a click on empty canvas does nothing.
    scores->markOneByOne(at);
    EXPECT_TRUE(marked.isEmpty());
    EXPECT_EQ(predicted->markedPointsCurve()->dataSize(), 0u);
    const int before = emitted.count;
    scores->markOneByOne(QPointF(-500, -500));
    EXPECT_EQ(emitted.count, before);

    // A rectangle over the whole canvas marks each sample once (both sets
    // show the same samples); one that holds no point still announces once.
    scores->markWithRectAction()->setChecked(true);
    // The marking modes exclude one another: checking the rectangle action unchecks the click
    // mode.
    EXPECT_FALSE(scores->markOneByOneAction()->isChecked());
    const QSize canvas = scores->plotWidget()->getPlot()->canvas()->size();
    // The corners run from bottom right to top left here and the other way round in the unmarking
    // call below, so both drag directions have to give the same area.
    scores->markWithRect(QPointF(canvas.width(), canvas.height()), QPointF(0, 0));
    EXPECT_EQ(asSet(marked), asSet(samples));
    // The set comparison above would hide duplicates. With 60 samples in two sets the rectangle
    // covers 120 points, yet the list must hold 60 GUIDs.
    EXPECT_EQ(marked.size(), n);
    const int afterRect = emitted.count;
    scores->markWithRect(QPointF(-50, -50), QPointF(-40, -40));
    EXPECT_EQ(emitted.count, afterRect + 1);
    scores->unmarkWithRectAction()->setChecked(true);
    scores->unmarkWithRect(QPointF(0, 0), QPointF(canvas.width(), canvas.height()));
    EXPECT_TRUE(marked.isEmpty());

    // Reversing twice gives back the marked set.
    marked = QStringList{samples.at(1), samples.at(2)};
    scores->reverseMark();
    // Reversing takes the complement within the window's samples: 60 less the 2 marked leaves 58,
    // and the predicted node receives the same list.
    EXPECT_EQ(marked.size(), n - 2);
    EXPECT_FALSE(marked.contains(samples.at(1)));
    EXPECT_EQ(m.predicted()->m_markedDataGUIDs.size(), n - 2);
    scores->markReverseAction()->trigger();
    EXPECT_EQ(asSet(marked), asSet(QStringList{samples.at(1), samples.at(2)}));

    // A variable list changes nothing in a sample window.
    QStringList variables{m.coefficients()->m_coefficientMatrix->getColGUIDs().at(3)};
    // The GUID belongs to a column of the coefficient matrix, so it matches no sample, and the two
    // marks already in the node have to stay.
    scores->markThisSlot(variables, false);
    EXPECT_EQ(marked.size(), 2);
    // Each marked sample is drawn in both shown sets.
    EXPECT_EQ(scores->markedPointsCurve()->dataSize(), 4u);

    // Variables marked in the coefficient window stay there; the last, undrawn one is reversible.
    coefficients->reverseMark();
    const QStringList& columns = m.coefficients()->m_coefficientMatrix->getColGUIDs();
    EXPECT_EQ(m.coefficients()->m_markedDataGUIDs.size(), columns.size());
    EXPECT_TRUE(m.coefficients()->m_markedDataGUIDs.contains(columns.last()));
    // Nothing was marked before, so reversing marks all columns, but the last one has no point on
    // the plot. With 11 columns there would be 11 marks and 10 drawn points.
    EXPECT_EQ(coefficients->markedPointsCurve()->dataSize(), std::size_t(columns.size() - 1));
    EXPECT_EQ(marked.size(), 2);
}

TEST(ResultWindowsOnModel, AWindowOfAnotherNodeClassStaysEmptyAndCloses)
{
    Page page;
    auto residualNode = std::make_unique<NodePLSResiduals>(QStringLiteral("Res"), nullptr);
    NodeMatrix plain(QStringLiteral("m"), arma::mat(3, 3, arma::fill::ones), true, true);
    for (NodeBase* node : std::initializer_list<NodeBase*>{residualNode.get(), &plain}) {
        // The window class is forced onto the node here, where openByType would pick it from the
        // node. On a mismatch the window still exists but its plot, table and ribbon group are
        // null, so code that uses these getters must be ready for null.
        auto w = page.open<MdiModelScoresBase>(node);
        EXPECT_EQ(w->plotWidget(), nullptr);
        EXPECT_EQ(w->tableView(), nullptr);
        EXPECT_EQ(w->contextGroup(), nullptr);
        EXPECT_TRUE(page.page.groups().isEmpty());
        // Closing has to work without a plot or a stored state to write back.
        EXPECT_TRUE(w->close());
    }
    NodePLSScores scoresNode(QStringLiteral("Scores"), nullptr);
    auto w = page.open<MdiModelResidualsBase>(&scoresNode);
    EXPECT_EQ(w->plotWidget(), nullptr);
    EXPECT_TRUE(w->close());
}

TEST(ResultWindowsOnModel, TheGroupShowsWhileTheWindowIsActiveAndLeavesWithIt)
{
    Page page;
    PLSModel m;
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    // create returns a plain pointer, and addSubWindow then puts the window into a sub window that
    // belongs to the area. That is why no smart pointer holds these two.
    auto* scores = dynamic_cast<MdiModelScoresBase*>(NodeWindows::create(m.scores(), &page.page));
    auto* residuals = dynamic_cast<MdiModelResidualsBase*>(NodeWindows::create(m.residuals(), &page.page));
    ASSERT_TRUE(scores && residuals);
    QMdiSubWindow* scoresSub = area.addSubWindow(scores);
    QMdiSubWindow* residualsSub = area.addSubWindow(residuals);
    scores->show();
    residuals->show();
    // QPointer turns null when the group is destroyed, which lets the end of the test tell a
    // deleted group from a hidden one.
    QPointer<Qtitan::RibbonGroup> scoresGroup = scores->contextGroup();
    QPointer<Qtitan::RibbonGroup> residualsGroup = residuals->contextGroup();
    ASSERT_TRUE(scoresGroup && residualsGroup);
    EXPECT_TRUE(scoresGroup->title().isEmpty());

    area.setActiveSubWindow(scoresSub);
    // Events are processed after each activation so that pending window events are delivered
    // before the groups are checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(scoresGroup->isHidden());
    EXPECT_TRUE(residualsGroup->isHidden());
    area.setActiveSubWindow(residualsSub);
    QCoreApplication::processEvents();
    EXPECT_TRUE(scoresGroup->isHidden());
    EXPECT_FALSE(residualsGroup->isHidden());
    // The base's "Comments", "Zoom" and "Marking." groups follow their window too.
    int shown = 0;
    for (Qtitan::RibbonGroup* group : page.page.groups())
        shown += group->isHidden() ? 0 : 1;
    // Four is the active window's own group plus the three named above; the scores window's groups
    // are still on the page but hidden.
    EXPECT_EQ(shown, 4);
    QStringList titles, zoomActions;
    for (Qtitan::RibbonGroup* group : scores->plotGroups()) {
        titles << group->title();
        if (group->title() == "Zoom")
            for (QAction* action : group->actions())
                zoomActions << action->text();
    }
    EXPECT_EQ(titles, QStringList({"", "Comments", "Zoom", "Marking."}));
    EXPECT_EQ(zoomActions.mid(0, 5), QStringList({"Zoom Range", "Zoom Re-set", "Zoom back", "Zoom forward", "Pan"}));

    // Closing takes the window's own group and the base's groups off the page.
    const int groups = page.page.groups().size();
    // Closing the sub window can delete the window inside it, so scores is not touched after this
    // line.
    scoresSub->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(scoresGroup.isNull());
    EXPECT_EQ(page.page.groups().size(), groups - 4);
    residualsSub->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(page.page.groups().isEmpty());
}

// Beside the calibration samples, a model's score window shows the scores its
// cross-validation gave and calls them so, in the ribbon and on the plot: no
// "Validation Set" where no validation set was given.
TEST(ResultWindowsOnModel, AModelsScoresNameTheCrossValidationSet)
{
    PLSModel pls;
    std::unique_ptr<NodeModelPCA> pca = pcamodeltest::runBatch(pcamodeltest::spectra());
    ASSERT_NE(pca, nullptr);
    NodeBase* pcaScores = pca->GetSubNode(NodeBase::NT_NodeFoldPlots, false)
                              ->GetSubNodeByTag(NodeBase::NT_NodePCAScores, QStringLiteral("Scores"), false);
    // The cast gives both entries the type NodeBase*, since a braced list in a range-for needs a
    // single element type.
    for (NodeBase* scores : {pcaScores, static_cast<NodeBase*>(pls.scores())}) {
        ASSERT_NE(scores, nullptr);
        // Two steps up from the scores node, past the plots folder, is the model, whose name then
        // tells which pass failed.
        SCOPED_TRACE(scores->GetParent()->GetParent()->GetName().toStdString());
        // A new page for each pass, so that the search for actions below cannot pick up those of
        // the previous window.
        Page page;
        std::unique_ptr<MdiChild> window = page.openByType(scores);
        auto* plot = dynamic_cast<MdiChildMatrixPlot*>(window.get());
        ASSERT_NE(plot, nullptr);
        QStringList actions;
        for (QAction* action : page.page.findChildren<QAction*>())
            if (action->isCheckable())
                actions << action->text();
        QStringList curves;
        for (QwtPlotItem* item : plot->plotWidget()->getPlot()->itemList(QwtPlotItem::Rtti_PlotCurve))
            if (item->isVisible() && !item->title().text().isEmpty())
                curves << item->title().text();
        EXPECT_TRUE(actions.contains("Cross-validation")) << actions.join('|').toStdString();
        EXPECT_FALSE(actions.contains("Validation Set")) << actions.join('|').toStdString();
        EXPECT_TRUE(curves.contains("Calibration Set")) << curves.join('|').toStdString();
        EXPECT_TRUE(curves.contains("Cross-validation")) << curves.join('|').toStdString();
        EXPECT_FALSE(curves.contains("Validation Set")) << curves.join('|').toStdString();
    }
}

namespace {

// Walks the tree depth first and appends to out without clearing it. The start node itself is not
// tested, only its descendants, and the search goes on below a node that matched. The cast also
// accepts subclasses of the plot node.
void collectPlotNodes(NodeBase* node, QList<NodeBase*>& out)
{
    for (NodeBase* child : node->GetChildren()) {
        if (qobject_cast<NodeMatrixSubSetPlot*>(child))
            out << child;
        collectPlotNodes(child, out);
    }
}

} // namespace

// Every result window of a model that sets a second set of samples beside the
// calibration's shows what the cross-validation gave them, and names it so in
// its ribbon, on its curves and in its titles: the scores, the OPLS scores and
// orthogonal scores, the influence plots, predicted against reference and the
// error curves of PCA, PLS, OPLS and OPLS-DA models.
TEST(ResultWindowsOnModel, EveryModelWindowNamesTheCrossValidationSoWhereItHasNoValidationSet)
{
    std::vector<std::unique_ptr<NodeBase>> models;
    models.push_back(pcamodeltest::runBatch(pcamodeltest::spectra()));
    models.push_back(plsmodeltest::builtModel(4));
    models.push_back(oplsmodeltest::builtOPLS(4));
    models.push_back(oplsmodeltest::builtOPLSDA(4));
    QSet<QString> windowsWithTwoSets;
    for (const std::unique_ptr<NodeBase>& model : models) {
        ASSERT_NE(model, nullptr);
        SCOPED_TRACE(model->GetName().toStdString());
        QList<NodeBase*> plots;
        collectPlotNodes(model.get(), plots);
        ASSERT_FALSE(plots.isEmpty());
        for (NodeBase* node : plots) {
            Page page;
            std::unique_ptr<MdiChild> window = page.openByType(node);
            auto* plot = dynamic_cast<MdiChildMatrixPlot*>(window.get());
            // Nodes without a matrix plot window are passed over silently; the list of class names
            // at the end is what catches a window that should have opened and did not.
            if (plot == nullptr)
                continue;
            const std::string where = node->GetName().toStdString() + " in " + plot->metaObject()->className();
            QStringList actions;
            for (QAction* action : page.page.findChildren<QAction*>())
                if (action->isCheckable())
                    actions << action->text();
            QStringList curves;
            for (QwtPlotItem* item : plot->plotWidget()->getPlot()->itemList())
                curves << item->title().text();
            const QString title = plot->plotWidget()->getPlot()->title().text();
            // Searching the joined text finds the words inside a longer label too, which a lookup
            // in the list would miss, as that compares whole entries.
            EXPECT_FALSE(actions.join('|').contains("Validation Set")) << where << ": " << actions.join('|').toStdString();
            EXPECT_FALSE(curves.join('|').contains("Validation Set")) << where << ": " << curves.join('|').toStdString();
            // The search is case sensitive, so "Cross-validation" with its small v would pass
            // while "Validation Set" fails.
            EXPECT_FALSE(title.contains("Validation")) << where << ": " << title.toStdString();
            if (!actions.contains("Calibration Set"))
                continue;
            windowsWithTwoSets << plot->metaObject()->className();
            EXPECT_TRUE(actions.contains("Cross-validation")) << where << ": " << actions.join('|').toStdString();
            // The cross-validation alone names itself in the title where the title names the set.
            auto* variance = dynamic_cast<MdiModelXYERCalValBase*>(plot);
            // Both sets must be on before calibration is switched off. Otherwise the trigger would
            // turn calibration on, or act on the last set shown, and the title would not be that
            // of the cross-validation alone.
            if (variance != nullptr && variance->calSetAction()->isChecked() && variance->valSetAction()->isChecked()) {
                variance->calSetAction()->trigger();
                EXPECT_TRUE(plot->plotWidget()->getPlot()->title().text().contains("Cross-validation"))
                    << where << ": " << plot->plotWidget()->getPlot()->title().text().toStdString();
            }
        }
    }
    // The loop above skips windows in two places, so it could pass having checked almost nothing.
    // This list demands that each named class was opened and offered a calibration set; a renamed
    // class has to be renamed here too.
    for (const char* kind : {"MdiPCAScores", "MdiPLSScores", "MdiOPLSScores", "MdiOPLSOScore", "MdiOPLSDAScores",
                             "MdiPLSInfluence2", "MdiPCAInfluence", "MdiPLSPredictedReference",
                             "MdiOPLSPredictedReference", "MdiPLSXOrY_ERCalVal", "MdiOPLSXOrY_ERCalVal",
                             "MdiPLSXYERCalVal", "MdiOPLSXYERCalVal", "MdiPCAExplained"})
        EXPECT_TRUE(windowsWithTwoSets.contains(kind)) << kind << " not met: "
                                                       << QStringList(windowsWithTwoSets.values()).join('|').toStdString();
}
