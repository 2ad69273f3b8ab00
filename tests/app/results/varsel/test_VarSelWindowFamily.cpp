// Every variable-selection result window, opened through the table of node
// windows from its plot node's code on a command filled by hand: which
// values it draws, its lines, its table, and an empty window for a command
// without a result; the windows without a plot; and opening from the tree.
#include "VarSelWindowFixture.h"

#include "results/varsel/MdiVarSelSplot.h"
#include "results/varsel/MdiVarSelWindows.h"

#include "plots/QwtPlotEx.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonGroup.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "project/NodeProject.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>

#include <qwt_plot.h>

#include <functional>

using namespace varselwindowtest;

namespace {

// Both vectors hold six different values, so a wrong index shows up as a wrong number. The
// t-values have both signs, to go with a threshold drawn on either side of zero; in the windows
// with noise the last two, -0.5 and 2.0, are the noise variables.
const arma::rowvec kTValues{1.5, -2.5, 0.5, 3.0, -0.5, 2.0};
const arma::rowvec kScores{0.3, 1.2, 0.8, 1.5, 0.1, 0.9};

// Each command gets its result only when filled; a fresh one has none.
template <class Command, class Record>
NodeCommandVarSel* uveCommand(bool filled)
{
    // The makers return a bare pointer and leave ownership to the caller: command() puts it in a
    // unique_ptr, while the tree test adds it to the project.
    auto* c = new Command;
    // The parameters are set even when no result follows, so an unfilled command still knows its
    // two noise variables and lacks only the t-values.
    c->setParm(1, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 3, 1, {}, 2, {}, {},
               VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    if (filled) {
        Record r;
        r.t_values = kTValues;
        c->setUVE(r);
    }
    return c;
}

// Works like uveCommand with the other parameter list. Record has to be the type that the
// command's own setUVE takes, so the two template arguments must be changed together.
template <class Command, class Record>
NodeCommandVarSel* mcuveCommand(bool filled)
{
    auto* c = new Command;
    c->setParm(1, 3, 100, 0.6, 2, {}, {}, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    if (filled) {
        Record r;
        r.t_values = kTValues;
        c->setUVE(r);
    }
    return c;
}

// VIP and SR: only the last row counts.
template <class Command>
NodeCommandVarSel* scoreTable(bool filled, arma::mat NodeCommandVarSelPlsFit::*table)
{
    // The pointer to member chooses which table of the shared base class is filled, so one
    // function serves both VIP and SR. The result has two rows, one of sevens and then the scores;
    // a window reading the wrong row would draw 7 six times.
    auto* c = new Command;
    if (filled)
        c->*table = arma::join_cols(arma::mat(1, 6, arma::fill::value(7.0)), arma::mat(kScores));
    return c;
}

// The values are a column vector in this record, so the row of scores is transposed before it goes
// in.
template <class Command, class Record>
NodeCommandVarSel* miaCommand(bool filled)
{
    auto* c = new Command;
    if (filled) {
        Record r;
        r.pvalue = kScores.t();
        c->setMIA(r);
    }
    return c;
}

// Both random frog commands take the same record type, so only the command is a template argument
// here.
template <class Command>
NodeCommandVarSel* frogCommand(bool filled)
{
    auto* c = new Command;
    if (filled) {
        VLT::CVariableSelection::VarSel_random_frog r;
        r.probability = kScores.t();
        c->setRandomFrog(r);
    }
    return c;
}

// The window error of each variable for 1 to 3 components; the window reads the last.
NodeCommandVarSel* mwCommand(bool filled)
{
    // The table lies the other way round from VIP and SR: six rows for the variables and three
    // columns, of which the first two hold 5.0 throughout. Reading any column but the last would
    // therefore draw a flat curve at 5.
    auto* c = new NodeCommandVarSelMWPLS;
    if (filled)
        c->setRMSEF(arma::join_rows(arma::mat(6, 2, arma::fill::value(5.0)), arma::mat(kScores.t())));
    return c;
}

// The class-separation scores are kept by a run only; a test sets them as one would.
template <class Command>
struct Scored : Command
{
    // The explicit this-> is needed because m_scores belongs to a base class that depends on the
    // template argument; the bare name would not be looked up there.
    void setScores(const arma::rowvec& s) { this->m_scores = s; }
};

template <class Command>
NodeCommandVarSel* classCommand(bool filled)
{
    // Scored adds a setter and no data, so the object still serves wherever a plain Command is
    // expected.
    auto* c = new Scored<Command>;
    if (filled)
        c->setScores(kScores);
    return c;
}

// One row of the window table: what to open, how to build its command, and what the window must
// then show.
struct Case
{
    NodeBase::NodeType type;
    // The exact class name the opened window must report.
    const char* window;
    // Called with true for a command with its result and with false for one without. The caller
    // owns what it returns.
    std::function<NodeCommandVarSel*(bool)> make;
    arma::rowvec values; // empty: a window without values
    // How many of the last variables must appear in the noise curve; 0 means that the window must
    // have no noise curve at all.
    unsigned noise;
    // True where the threshold is drawn on both sides of zero, false where the second line must
    // stay undrawn.
    bool twoLines;
};

using namespace VLT::PLS1;
using VLT::PCR1::PCR1_MCUVE;
using VLT::PCR1::PCR1_UVE;
using VLT::CVariableSelection::VarSel_MIA_4_SVC;
using VLT::CVariableSelection::VarSel_MIA_4_SVR;

// These commands get no values to draw, so the flag is ignored here. It still matters in
// command(), where it decides whether a frame is recorded.
template <class Command>
std::function<NodeCommandVarSel*(bool)> plain()
{
    return [](bool) { return new Command; };
}

// The table is built on the first call and kept for the rest of the run, so tests may hold
// references to its rows.
const std::vector<Case>& cases()
{
    using NT = NodeBase::NodeType;
    // These two wrappers fix the member to be filled, which turns a two-argument maker into the
    // one-argument form that Case stores. The maker is captured by value because the table lives
    // on after this call has ended.
    auto vipOf = [](auto make) { return [make](bool f) { return make(f, &NodeCommandVarSelPlsFit::VIP); }; };
    auto srOf = [](auto make) { return [make](bool f) { return make(f, &NodeCommandVarSelPlsFit::SR); }; };
    static const std::vector<Case> table = {
        {NT::NT_NodeVarSelPlot_UVE_OPLS, "MdiVarSel_UVE_OPLS", uveCommand<NodeCommandVarSelOPLSUVE, OPLS1_UVE>, kTValues, 2, true},
        {NT::NT_NodeVarSelPlot_UVE_OPLSDA, "MdiVarSel_UVE_OPLSDA", uveCommand<NodeCommandVarSelOPLSDAUVE, OPLS1_LDA_UVE>, kTValues, 2, true},
        {NT::NT_NodeVarSelPlot_UVE_PCR, "MdiVarSel_UVE_PCR", uveCommand<NodeCommandVarSelPCRUVE, PCR1_UVE>, kTValues, 2, true},
        {NT::NT_NodeVarSelPlot_UVE_PLS, "MdiVarSel_UVE_PLS", uveCommand<NodeCommandVarSelPLSUVE, PLS1_UVE>, kTValues, 2, true},
        {NT::NT_NodeVarSelPlot_UVE_PLSDA, "MdiVarSel_UVE_PLSDA", uveCommand<NodeCommandVarSelPLSDAUVE, PLS1_LDA_UVE>, kTValues, 2, true},
        {NT::NT_NodeVarSelPlot_VIP_OPLS, "MdiVarSel_VIP_OPLS", vipOf(scoreTable<NodeCommandVarSelVIPOPLS>), kScores, 0, false},
        {NT::NT_NodeVarSelPlot_VIP_OPLSDA, "MdiVarSel_VIP_OPLSDA", vipOf(scoreTable<NodeCommandVarSelVIPOPLSDA>), kScores, 0, false},
        {NT::NT_NodeVarSelPlot_VIP_PCR, "MdiVarSel_VIP_PCR", vipOf(scoreTable<NodeCommandVarSelVIPPCR>), kScores, 0, false},
        {NT::NT_NodeVarSelPlot_VIP_PLS, "MdiVarSel_VIP_PLS", vipOf(scoreTable<NodeCommandVarSelVIPPLS>), kScores, 0, false},
        {NT::NT_NodeVarSelPlot_VIP_PLSDA, "MdiVarSel_VIP_PLSDA", vipOf(scoreTable<NodeCommandVarSelVIPPLSDA>), kScores, 0, false},
        {NT::NT_NodeVarSelPlot_SR_OPLS, "MdiVarSel_SR_OPLS", srOf(scoreTable<NodeCommandVarSelSROPLS>), kScores, 0, false},
        {NT::NT_NodeVarSelPlot_SR_OPLSDA, "MdiVarSel_SR_OPLSDA", srOf(scoreTable<NodeCommandVarSelSROPLSDA>), kScores, 0, false},
        {NT::NT_NodeVarSelPlot_SR_PLS, "MdiVarSel_SR_PLS", srOf(scoreTable<NodeCommandVarSelSRPLS>), kScores, 0, false},
        {NT::NT_NodeVarSelPlot_SR_PLSDA, "MdiVarSel_SR_PLSDA", srOf(scoreTable<NodeCommandVarSelSRPLSDA>), kScores, 0, false},
        {NT::NT_NodeVarSelPlot_MCUVE_OPLS, "MdiVarSel_MCUVE_OPLS", mcuveCommand<NodeCommandVarSelOPLSMCUVE, OPLS1_MCUVE>, kTValues, 2, true},
        {NT::NT_NodeVarSelPlot_MCUVE_OPLSDA, "MdiVarSel_MCUVE_OPLSDA", mcuveCommand<NodeCommandVarSelOPLSDAMCUVE, OPLS1_LDA_MCUVE>, kTValues, 2, true},
        {NT::NT_NodeVarSelPlot_MCUVE_PCR, "MdiVarSel_MCUVE_PCR", mcuveCommand<NodeCommandVarSelPCRMCUVE, PCR1_MCUVE>, kTValues, 2, true},
        {NT::NT_NodeVarSelPlot_MCUVE_PLS, "MdiVarSel_MCUVE_PLS", mcuveCommand<NodeCommandVarSelPLSMCUVE, PLS1_MCUVE>, kTValues, 2, true},
        {NT::NT_NodeVarSelPlot_MCUVE_PLSDA, "MdiVarSel_MCUVE_PLSDA", mcuveCommand<NodeCommandVarSelPLSDAMCUVE, PLS1_LDA_MCUVE>, kTValues, 2, true},
        {NT::NT_NodeVarSelPlot_FisherCoefficient, "MdiVarSel_FisherCoefficient", classCommand<NodeCommandVarSelFisherCoeff>, kScores, 0, false},
        {NT::NT_NodeVarSelPlot_MIA_SVC, "MdiVarSel_MIA_SVC", miaCommand<NodeCommandVarSelMIA4SVC, VarSel_MIA_4_SVC>, kScores, 0, false},
        {NT::NT_NodeVarSelPlot_MIA_SVR, "MdiVarSel_MIA_SVR", miaCommand<NodeCommandVarSelMIA4SVR, VarSel_MIA_4_SVR>, kScores, 0, false},
        {NT::NT_NodeVarSelPlot_MWPLS, "MdiVarSel_MWPLS", mwCommand, kScores, 0, false},
        {NT::NT_NodeVarSelPlot_RandomFrogPLS, "MdiVarSel_RandomFrogPLS", frogCommand<NodeCommandVarSelRandomfrogPLS>, kScores, 0, false},
        {NT::NT_NodeVarSelPlot_RandomFrogPLSDA, "MdiVarSel_RandomFrogPLSDA", frogCommand<NodeCommandVarSelRandomfrogPLSDA>, kScores, 0, false},
        {NT::NT_NodeVarSelPlot_UnweightedW, "MdiVarSel_UnweightedW", classCommand<NodeCommandVarSelUnweightedW>, kScores, 0, false},
        {NT::NT_NodeVarSelPlot_WeightedW, "MdiVarSel_WeightedW", classCommand<NodeCommandVarSelWeightedW>, kScores, 0, false},
        {NT::NT_NodeVarSelPlot_CarsPLS, "MdiVarSel_CarsPLS", plain<NodeCommandVarSelCarsPLS>(), {}, 0, false},
        {NT::NT_NodeVarSelPlot_StepMLR, "MdiVarSel_StepMLR", plain<NodeCommandVarSelStepMLR>(), {}, 0, false},
    };
    return table;
}

// Variables 2 and 5 selected, of 6, threshold 1.2; a fresh command has no frame.
std::unique_ptr<NodeCommandVarSel> command(const Case& c, bool filled)
{
    // The unique_ptr takes the new command over at once, before anything else is done with it.
    std::unique_ptr<NodeCommandVarSel> made(c.make(filled));
    if (filled)
        recordFrame(*made, 6);
    // The selection is made in both cases, so an unfilled command does name variables and its
    // window must still come out empty. The indices 4 and 1 are variables 5 and 2, given out of
    // order to show that the table sorts them.
    select(*made, 1.2, {4, 1});
    return made;
}

// Gives null both for an empty pointer and for a window of another kind, so the callers' single
// check covers the two. The unique_ptr keeps ownership.
MdiVarSelBase* asVarSel(const std::unique_ptr<MdiChild>& window)
{
    return qobject_cast<MdiVarSelBase*>(window.get());
}

} // namespace

TEST(VarSelWindowFamily, EveryClassOpensFromItsCodeWithItsValuesLinesAndTable)
{
    // Guards against a row lost from the table, which the loop below could not notice. Adding a
    // window type means a new row and a new number here.
    ASSERT_EQ(cases().size(), 29u);
    Page page;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.window);
        auto cmd = command(c, true);
        // The window is declared after its command, so at the end of each round it is destroyed
        // first, while the nodes it was opened on still exist.
        const auto window = page.openByType(plotUnder(*cmd, c.type));
        ASSERT_TRUE(window);
        // The name comes from Qt's meta object, so a window class without its own Q_OBJECT would
        // report its base class and fail here.
        EXPECT_STREQ(window->metaObject()->className(), c.window);
        MdiVarSelBase* w = asVarSel(window);
        ASSERT_TRUE(w);
        EXPECT_EQ(column(w->selectedVarTable(), 0), (QStringList{"2", "5"}));
        w->showAllVarInTable();
        // All six variables are listed, those of noise included, while the table of selected ones
        // has two rows.
        EXPECT_EQ(w->allVarModel().rowCount(), 6);
        // A window without values has no Value column and no curve. The remaining checks read
        // c.values, so the round has to end here.
        if (c.values.is_empty()) {
            EXPECT_EQ(headers(w->selectedVarTable()), (QStringList{"#", "State"}));
            EXPECT_EQ(w->basicResultCurve(), nullptr);
            continue;
        }
        EXPECT_EQ(samples(w->basicResultCurve()), points(arma::linspace(1, 6, 6), c.values.t()));
        // Variables 2 and 5 sit at positions 1 and 4: the cells read -2.5 and -0.5 for t-values,
        // 1.2 and 0.1 for scores. The text must match QString::number in its default format.
        EXPECT_EQ(column(w->selectedVarTable(), 1),
                  (QStringList{QString::number(c.values(1)), QString::number(c.values(4))}));
        // The line runs from 0 to 6, the number of values, at the threshold 1.2 that command()
        // sets.
        EXPECT_EQ(samples(w->horizontalLine1()), (QVector<QPointF>{{0, 1.2}, {6, 1.2}}));
        if (c.twoLines)
            EXPECT_EQ(samples(w->horizontalLine2()), (QVector<QPointF>{{0, -1.2}, {6, -1.2}}));
        else
            EXPECT_FALSE(drawn(w->horizontalLine2()));
        // Two noise variables of six are numbers 5 and 6. Variable 5 is also a selected one, so it
        // appears in the table and in the noise curve alike.
        if (c.noise)
            EXPECT_EQ(samples(w->noiseCurve()), points({5, 6}, {c.values(4), c.values(5)}));
        else
            EXPECT_EQ(w->noiseCurve(), nullptr);
    }
}

TEST(VarSelWindowFamily, ACommandWithoutResultGivesAnEmptyWindow)
{
    Page page;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.window);
        auto cmd = command(c, false);
        const auto window = page.openByType(plotUnder(*cmd, c.type));
        MdiVarSelBase* w = asVarSel(window);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->basicResultCurve(), nullptr);
        EXPECT_FALSE(drawn(w->selectedCurve()));
        // Variables 2 and 5 are selected in this command too; without a result they must not
        // become rows.
        EXPECT_EQ(w->selectedVarModel().rowCount(), 0);
        // The columns stay even with no rows: number, value and state, or number and state alone
        // for the windows without values.
        EXPECT_EQ(w->selectedVarModel().columnCount(), c.values.is_empty() ? 2 : 3);
        w->showAllVarInTable();
        EXPECT_EQ(w->allVarModel().rowCount(), 0);
    }
    // A plot node under a command of another method: nothing to show either.
    auto vip = std::make_unique<NodeCommandVarSelVIPPLS>();
    recordFrame(*vip, 6);
    vip->VIP = kScores;
    // The command has a frame and VIP scores, so the only reason for the empty window is that an
    // SR plot does not take its values from a VIP command.
    const auto window = page.openByType(plotUnder(*vip, NodeBase::NT_NodeVarSelPlot_SR_PLS));
    EXPECT_EQ(asVarSel(window)->basicResultCurve(), nullptr);
}

TEST(VarSelWindowFamily, CarsAndStepwiseMLRShowStatesWithoutAPlotAndKeepTheSharedPage)
{
    for (const NodeBase::NodeType type : {NodeBase::NT_NodeVarSelPlot_CarsPLS, NodeBase::NT_NodeVarSelPlot_StepMLR}) {
        // Both codes must keep their rows in cases(), since the iterator found here is
        // dereferenced directly.
        const Case& c = *std::find_if(cases().begin(), cases().end(), [type](const Case& k) { return k.type == type; });
        SCOPED_TRACE(c.window);
        auto cmd = command(c, true);
        // Each type gets a page of its own, so nothing the first window did to its groups can
        // carry over to the second.
        Page page;
        const auto window = page.openByType(plotUnder(*cmd, type));
        MdiVarSelBase* w = asVarSel(window);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->plotWidget()->getPlot()->isHidden());
        // Hiding the plot is not enough; the splitter must also give its side no width, which
        // leaves the whole window to the table.
        EXPECT_EQ(w->splitter()->sizes().value(0), 0);
        EXPECT_EQ(column(w->selectedVarTable(), 1), (QStringList{"Selected", "Selected"}));

        // Its own groups are off; the page, which other windows share, is not.
        const QList<Qtitan::RibbonGroup*> groups = w->plotGroups();
        // The loops over the groups would pass without checking anything if the list were empty.
        ASSERT_FALSE(groups.isEmpty());
        for (Qtitan::RibbonGroup* group : groups)
            EXPECT_FALSE(group->isEnabled());
        EXPECT_TRUE(page.page.isEnabled());

        QMenu* menu = w->selectedVarMenu();
        // The way to the table of all variables is an entry of this menu, since there is no
        // visible plot to switch from. The VIP window, which has a plot, offers only the copy
        // entry here.
        ASSERT_EQ(menu->actions().size(), 2);
        EXPECT_EQ(menu->actions().at(0)->text(), "Selected Data");
        EXPECT_EQ(menu->actions().at(1)->text(), "Copy");
        menu->actions().at(0)->trigger();
        EXPECT_TRUE(w->showsAllVariables());
        EXPECT_EQ(column(w->allVarTable(), 1),
                  (QStringList{"Unselected", "Selected", "Unselected", "Unselected", "Selected", "Unselected"}));
        // This differs from the windows with a plot, which disable the whole page while the table
        // of all variables shows.
        EXPECT_TRUE(page.page.isEnabled());
        w->allVarMenu()->actions().at(0)->trigger(); // "Back"
        EXPECT_FALSE(w->showsAllVariables());
        // Going back must not switch the groups on: they were off before the table was shown,
        // because there is no plot for them to act on.
        for (Qtitan::RibbonGroup* group : groups)
            EXPECT_FALSE(group->isEnabled());
        EXPECT_TRUE(page.page.isEnabled());

        // Hidden, it hands its groups back; closed, they leave the page.
        w->hide();
        for (Qtitan::RibbonGroup* group : groups)
            EXPECT_TRUE(group->isEnabled());
        // Shown again first, so that the close below starts from a visible window and not from the
        // hidden state just checked.
        w->show();
        w->close();
        // From here on only the window's own list is asked; the pointers copied into groups are
        // not used after the close.
        EXPECT_TRUE(w->plotGroups().isEmpty());
        EXPECT_TRUE(page.page.isEnabled());
    }
}

TEST(VarSelWindowFamily, ASelectionPlotOpensFromTheTreeWithItsGroupsOnThePlotPage)
{
    MainWindow main;
    auto* uve = uveCommand<NodeCommandVarSelPLSUVE, VLT::PLS1::PLS1_UVE>(true);
    recordFrame(*uve, 6);
    select(*uve, 1.2, {4, 1});
    // The nodes are added to the project directly and not through the model, so the change is
    // wrapped in a model reset. The view then drops what it knew of the tree and reads it afresh.
    main.projectTreeModel()->beginResetModel();
    main.getProject()->PushBackChildNode(uve);
    NodeBase* plot = plotUnder(*uve, NodeBase::NT_NodeVarSelPlot_UVE_PLS);
    main.projectTreeModel()->endResetModel();

    // The indexes are made only after the reset, which would have invalidated earlier ones. The
    // command's row is its position among the project's children, and the plot is the first child
    // below it.
    QModelIndex index = main.projectTreeModel()->index(main.getProject()->GetChildren().indexOf(uve), 0);
    index = main.projectTreeModel()->index(0, 0, index);
    // Making the node current is the step that opens its window. No open function is called, so
    // the lookup below finds nothing if the tree's selection is not connected.
    main.projectTreePan()->m_treeView->setCurrentIndex(index);
    QMdiSubWindow* sub = main.findMdiChild(plot);
    ASSERT_TRUE(sub);
    auto* window = qobject_cast<MdiVarSel_UVE_PLS*>(sub->widget());
    ASSERT_TRUE(window);
    main.mdiArea()->setActiveSubWindow(sub);
    // Lets the events left by the activation run before the ribbon is read.
    QCoreApplication::processEvents();

    Qtitan::RibbonPage* plotPage = main.ribbonBar()->getPage(1);
    EXPECT_EQ(window->ribbonPage(), plotPage);
    EXPECT_TRUE(plotPage->isPageVisible());
    EXPECT_TRUE(plotPage->isEnabled());
    QStringList shown;
    // The page may hold groups that are hidden at the moment, so only the others are collected.
    // The comparison below covers their order and exact titles too.
    for (Qtitan::RibbonGroup* group : plotPage->groups())
        if (!group->isHidden())
            shown << group->title();
    EXPECT_EQ(shown, QStringList({"Comments", "Zoom", "Marking."}));
    // The curve has all six t-values, noise included, just as when the window is opened without
    // the tree.
    EXPECT_EQ(samples(window->basicResultCurve()), points(arma::linspace(1, 6, 6), kTValues.t()));
}
