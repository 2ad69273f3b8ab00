// The frame every variable-selection result window shares, on UVE and VIP
// commands filled by hand: noise, states and marks, the selected-variables
// table's order and copy text, the all-variables table and the titles.
#include "VarSelWindowFixture.h"

#include "results/varsel/MdiVarSelWindows.h"

#include "plots/QwtPlotEx.h"
#include "ribbon/RibbonGroup.h"
#include "varsel/NodeCommandVarSelUVE.h"
#include "varsel/NodeCommandVarSelVIP.h"

#include "plots/PlotProperty.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>

#include <qwt_plot.h>
#include <qwt_symbol.h>

using namespace varselwindowtest;

namespace {

// A UVE(PLS) command of n t-values, noise of them appended last.
std::unique_ptr<NodeCommandVarSelPLSUVE> uve(const arma::rowvec& t, int noise)
{
    // The noise count is the eighth argument of setParm. The values themselves arrive separately
    // through setUVE, so a command can hold parameters without any result.
    auto command = std::make_unique<NodeCommandVarSelPLSUVE>();
    command->setParm(1, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 3, 1, {}, noise, {}, {},
                     VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    VLT::PLS1::PLS1_UVE record;
    record.t_values = t;
    command->setUVE(record);
    // The count recorded here leaves the noise variables out: 50 t-values with 3 of noise give 47.
    recordFrame(*command, int(t.n_elem) - noise);
    return command;
}

// Takes a whole matrix, one column per variable, so a test can put other rows above the one the
// window reads, which is the last.
std::unique_ptr<NodeCommandVarSelVIPPLS> vip(const arma::mat& scores)
{
    auto command = std::make_unique<NodeCommandVarSelVIPPLS>();
    command->VIP = scores;
    recordFrame(*command, int(scores.n_cols));
    return command;
}

// The three title helpers read the Qwt plot itself and not the node, so they return what the user
// would see.
QString title(const MdiChildMatrixPlot& w) { return w.plotWidget()->getPlot()->title().text(); }
QString xTitle(const MdiChildMatrixPlot& w) { return w.plotWidget()->getPlot()->axisTitle(QwtPlot::xBottom).text(); }
QString yTitle(const MdiChildMatrixPlot& w) { return w.plotWidget()->getPlot()->axisTitle(QwtPlot::yLeft).text(); }

// Sends a real mouse click to the header's viewport, since that is the widget that receives the
// mouse events of a header view. The point lies 5 pixels inside the section's left edge and
// halfway down.
void clickHeader(QTableView* table, int section)
{
    QHeaderView* header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
}

// Cells are (row, column) pairs in the table's present order, so the same pair names another
// variable after a sort. The old selection is cleared first, then the cells add up one by one and
// need not form a block.
void selectCells(QTableView* table, const QVector<QPair<int, int>>& cells)
{
    table->clearSelection();
    for (const auto& cell : cells)
        table->selectionModel()->select(table->model()->index(cell.first, cell.second), QItemSelectionModel::Select);
}

} // namespace

TEST(VarSelResultWindow, NoiseVariablesAreTheLastOnesAndOverrideEveryOtherState)
{
    // 50 t-values, the last 3 of noise variables; threshold 2.
    arma::rowvec t = arma::linspace<arma::rowvec>(-2.45, 2.45, 50);
    // The values step by 0.1, so t(k) is -2.45 + 0.1k: variable 3 has -2.25, variable 10 has -1.55
    // and variable 49 has 2.35.
    auto command = uve(t, 3);
    // Variable 3 selected and forced in, 49 selected (a noise one), 10 forced
    // out; an index beyond the values names nothing and is left out.
    select(*command, 2.0, {2, 48, 99}, {2}, {9});
    Page page;
    auto window = page.open<MdiVarSel_UVE_PLS>(plotUnder(*command, NodeBase::NT_NodeVarSelPlot_UVE_PLS));

    EXPECT_EQ(samples(window->basicResultCurve()), points(arma::linspace(1, 50, 50), t.t()));
    // Variable numbers start at 1 and vector positions at 0, so the noise variables 48 to 50 are
    // t(47) to t(49).
    EXPECT_EQ(samples(window->noiseCurve()), points({48, 49, 50}, {t(47), t(48), t(49)}));
    // The threshold is drawn from 0 to the number of values, noise included, once at +2 and once
    // at -2.
    EXPECT_EQ(samples(window->horizontalLine1()), (QVector<QPointF>{{0, 2}, {50, 2}}));
    EXPECT_EQ(samples(window->horizontalLine2()), (QVector<QPointF>{{0, -2}, {50, -2}}));

    const QMap<int, QString>& states = window->varStates();
    // Index 99 would be variable 100; the map keeps to the 50 variables that have a value.
    EXPECT_EQ(states.size(), 50);
    EXPECT_EQ(states.value(3), "Included by Force");
    EXPECT_EQ(states.value(10), "Excluded by Force");
    // Variable 49 was selected as well, and its state is still Noise.
    for (int v : {48, 49, 50})
        EXPECT_EQ(states.value(v), "Noise") << v;
    // The states follow the recorded selection and not the threshold: variable 1 at -2.45 and
    // variable 47 at 2.15 both lie outside the lines at 2 and -2, yet they were not selected.
    EXPECT_EQ(states.value(1), "Unselected");
    EXPECT_EQ(states.value(47), "Unselected");

    // A variable selected and forced in keeps both marks.
    EXPECT_EQ(samples(window->selectedCurve()), points({3, 49}, {t(2), t(48)}));
    // Marks can overlap where states cannot: variable 3 is in two mark curves, and variable 49
    // stays among the selected marks although its state is Noise.
    EXPECT_EQ(samples(window->forceIncludeCurve()), points({3}, {t(2)}));
    EXPECT_EQ(samples(window->forceExcludeCurve()), points({10}, {t(9)}));
    // Only marks that hold points here are listed in the legend; the value curve, the noise curve
    // and the threshold line stay out of it.
    for (QwtPlotCurve* mark : {window->selectedCurve(), window->forceIncludeCurve(), window->forceExcludeCurve()})
        EXPECT_TRUE(inLegend(mark));
    for (QwtPlotCurve* line : {window->basicResultCurve(), window->noiseCurve(), window->horizontalLine1()})
        EXPECT_FALSE(inLegend(line));

    QTableView* table = window->selectedVarTable();
    EXPECT_EQ(headers(table), (QStringList{"#", "Value", "State"}));
    EXPECT_EQ(column(table, 0), (QStringList{"3", "49"}));
    EXPECT_EQ(column(table, 2), (QStringList{"Included by Force", "Noise"}));
}

TEST(VarSelResultWindow, WithoutNoiseOrForcedVariablesOnlySelectedMarksShow)
{
    auto command = vip(arma::mat{{0.4, 1.6, 0.9, 1.2}});
    select(*command, 1.0, {1, 3});
    Page page;
    auto window = page.open<MdiVarSel_VIP_PLS>(plotUnder(*command, NodeBase::NT_NodeVarSelPlot_VIP_PLS));
    // Without noise the curve is not created at all, so callers must expect null here. The forced
    // marks and the second line are checked with drawn() instead.
    EXPECT_EQ(window->noiseCurve(), nullptr);
    EXPECT_FALSE(window->varStates().values().contains("Noise"));
    EXPECT_TRUE(inLegend(window->selectedCurve()));
    EXPECT_FALSE(drawn(window->forceIncludeCurve()));
    EXPECT_FALSE(drawn(window->forceExcludeCurve()));
    EXPECT_FALSE(drawn(window->horizontalLine2()));

    // Nothing selected: the table has its headers only.
    select(*command, 1.0, {});
    // The selection is emptied before this window opens, while the first one is still alive; the
    // checks below look at the new window only.
    auto empty = page.open<MdiVarSel_VIP_PLS>(plotUnder(*command, NodeBase::NT_NodeVarSelPlot_VIP_PLS));
    EXPECT_EQ(empty->selectedVarModel().rowCount(), 0);
    EXPECT_EQ(headers(empty->selectedVarTable()), (QStringList{"#", "Value", "State"}));
    EXPECT_FALSE(drawn(empty->selectedCurve()));
}

TEST(VarSelResultWindow, SelectedTableSortsByColumnAndCopiesTheCellBlock)
{
    arma::rowvec values(10, arma::fill::zeros);
    values(2) = 0.5;
    values(5) = 0.25;
    values(7) = 0.75;
    // A row vector is a matrix of one row, so its only row is also the last one, which the window
    // reads.
    auto command = vip(values);
    // The indices are given out of order on purpose: 7, 2, 5 are variables 8, 3, 6, and the table
    // must open with 3, 6, 8.
    select(*command, 0.1, {7, 2, 5});
    Page page;
    auto window = page.open<MdiVarSel_VIP_PLS>(plotUnder(*command, NodeBase::NT_NodeVarSelPlot_VIP_PLS));
    QTableView* table = window->selectedVarTable();

    EXPECT_EQ(column(table, 0), (QStringList{"3", "6", "8"}));
    // The table opens in ascending order of the first column, so the first click there already
    // reverses it.
    clickHeader(table, 0);
    EXPECT_EQ(column(table, 0), (QStringList{"8", "6", "3"}));
    // A click on another column starts ascending again: 0.25, 0.5, 0.75 belong to variables 6, 3,
    // 8.
    clickHeader(table, 1);
    EXPECT_EQ(column(table, 0), (QStringList{"6", "3", "8"}));
    // The column that no longer sorts must lose its icon, or two headers would seem to give the
    // order.
    EXPECT_TRUE(window->selectedVarModel().horizontalHeaderItem(0)->icon().isNull());
    clickHeader(table, 1);
    EXPECT_EQ(column(table, 0), (QStringList{"8", "3", "6"}));
    // The columns are 0 to 2, so 3 is the first number out of range; the call must leave rows and
    // order alone.
    window->changeSortSelectedVarTable(3); // no such column
    EXPECT_EQ(column(table, 0), (QStringList{"8", "3", "6"}));

    // Rows now 8 (0.75), 3 (0.5), 6 (0.25); cells (0, 0), (0, 2) and (1, 1).
    selectCells(table, {{0, 0}, {0, 2}, {1, 1}});
    ASSERT_TRUE(window->copySlotSelectedVar());
    // The text covers the smallest block around the selected cells, here two rows by three
    // columns, with unselected cells left blank. Rows are joined by a carriage return and line
    // feed. A blank cell adds a tab even in the last column, so the second row is a tab, 0.5 with
    // its tab, and one more tab.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "8\t\tSelected\r\n\t0.5\t\t");
    selectCells(table, {{2, 1}});
    ASSERT_TRUE(window->copySlotSelectedVar());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0.25");
    table->clearSelection();
    // With nothing selected the copy returns false and must not touch the clipboard, which keeps
    // the text of the copy before.
    EXPECT_FALSE(window->copySlotSelectedVar());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0.25");

    // The table's menu copies the same way.
    selectCells(table, {{1, 0}});
    ASSERT_EQ(window->selectedVarMenu()->actions().size(), 1);
    window->selectedVarMenu()->actions().at(0)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "3");
}

TEST(VarSelResultWindow, AllVariablesTableIsFilledOnceAndDisablesThePageWhileShown)
{
    // The row of nines is there to be ignored: if the window read the first row, each value in the
    // table would be 9.
    auto command = vip(arma::mat{{9, 9, 9, 9, 9}, {0.2, 1.4, 0.8, 1.1, 0.3}});
    select(*command, 1.0, {1, 3});
    Page page;
    auto window = page.open<MdiVarSel_VIP_PLS>(plotUnder(*command, NodeBase::NT_NodeVarSelPlot_VIP_PLS));
    // The spy has to be in place before the table is first shown, because the signal comes with
    // that first filling and not again.
    QSignalSpy fills(window.get(), &MdiVarSelBase::firstShowAllVarTableSignal);
    EXPECT_EQ(window->allVarModel().rowCount(), 0);
    // isHidden looks at the widget's own hidden flag, so the result does not depend on whether its
    // parents are on screen.
    EXPECT_TRUE(window->allVarTable()->isHidden());

    window->plotWidget()->getSwitchToDataAction()->trigger();
    EXPECT_EQ(fills.count(), 1);
    EXPECT_TRUE(window->splitter()->isHidden());
    EXPECT_FALSE(window->allVarTable()->isHidden());
    EXPECT_FALSE(page.page.isEnabled());
    QTableView* all = window->allVarTable();
    EXPECT_EQ(column(all, 0), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(column(all, 1), (QStringList{"0.2", "1.4", "0.8", "1.1", "0.3"}));
    EXPECT_EQ(column(all, 2), (QStringList{"Unselected", "Selected", "Unselected", "Selected", "Unselected"}));

    QMenu* menu = window->allVarMenu();
    // The entries are triggered by position below, so their order matters as well as their number.
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(0)->text(), "Back");
    EXPECT_EQ(menu->actions().at(1)->text(), "Copy");
    menu->actions().at(0)->trigger();
    EXPECT_FALSE(window->splitter()->isHidden());
    EXPECT_TRUE(all->isHidden());
    EXPECT_TRUE(page.page.isEnabled());

    // Sorting the table of all variables leaves it filled.
    window->changeSortAllVarTable(0);
    window->showAllVarInTable();
    // Showing the table again must reuse its rows. A second filling would raise this count.
    EXPECT_EQ(fills.count(), 1);
    EXPECT_EQ(column(all, 0), (QStringList{"5", "4", "3", "2", "1"}));

    // Closed while the table shows: the page the other windows share comes back.
    EXPECT_FALSE(page.page.isEnabled());
    // The page outlives the window, so closing has to undo the disabling; otherwise the page would
    // stay disabled with no table left to go back from.
    window->close();
    EXPECT_TRUE(page.page.isEnabled());
}

TEST(VarSelResultWindow, DefaultTitlesGoOnlyOntoANodeOpenedTheFirstTime)
{
    auto command = vip(arma::mat{{0.5, 1.5}});
    select(*command, 1.0, {1});
    // The node is kept in a variable because both windows must open on the same one: it is what
    // carries the titles from the first to the second.
    NodeBase* node = plotUnder(*command, NodeBase::NT_NodeVarSelPlot_VIP_PLS);
    Page page;
    {
        auto window = page.open<MdiVarSel_VIP_PLS>(node);
        EXPECT_EQ(title(*window), "");
        EXPECT_EQ(xTitle(*window), "Variable No.");
        EXPECT_EQ(yTitle(*window), "Index Value");
        // The empty third argument does not blank the vertical axis, which still reads "Index
        // Value" when the node is opened again.
        window->setTitleAndAxisTitles("VIP of the octane model", "Wavelength no.", "");
        window->close();
    }
    auto again = page.open<MdiVarSel_VIP_PLS>(node);
    EXPECT_EQ(title(*again), "VIP of the octane model");
    EXPECT_EQ(xTitle(*again), "Wavelength no.");
    EXPECT_EQ(yTitle(*again), "Index Value");
}

TEST(VarSelResultWindow, SavedCurveStylesReplaceTheDefaults)
{
    auto command = uve(arma::rowvec{0.5, 3.0, -2.5, 1.0}, 2);
    select(*command, 2.0, {1});
    // The style properties belong to the plot node's base class, hence the cast. They are set
    // before the window opens, so the test covers what it picks up while opening.
    auto* node = qobject_cast<NodeVarSelPlotBase*>(plotUnder(*command, NodeBase::NT_NodeVarSelPlot_UVE_PLS));
    node->m_basicResultLineProperty->m_lineColor = Qt::darkGreen;
    node->m_basicResultLineProperty->m_lineWidth = 3;
    node->m_choosedMarkProperty->m_symbolBrushColor = Qt::cyan;
    Page page;
    auto window = page.open<MdiVarSel_UVE_PLS>(node);
    EXPECT_EQ(window->basicResultCurve()->pen().color(), QColor(Qt::darkGreen));
    EXPECT_EQ(window->basicResultCurve()->pen().width(), 3);
    EXPECT_EQ(window->selectedCurve()->symbol()->brush().color(), QColor(Qt::cyan));
    // The noise curve's property was left alone, so its default red shows that each style replaces
    // only its own curve's default.
    EXPECT_EQ(window->noiseCurve()->pen().color(), QColor(Qt::red));
}
