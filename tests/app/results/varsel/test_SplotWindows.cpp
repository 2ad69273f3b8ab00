// The S-plot selection windows on O-PLS and O-PLS-DA S-plot commands filled
// by hand: loadings against correlations, the vertical threshold lines, the
// marks and their legend entries, the state tables and the titles.
#include "VarSelWindowFixture.h"

#include "results/varsel/MdiVarSelSplot.h"

#include "plots/QwtPlotEx.h"

#include <qwt_plot.h>

using namespace varselwindowtest;

namespace {

// Two fits; the windows read the last rows.
template <class Command>
std::unique_ptr<Command> splot(const arma::rowvec& loadings, const arma::rowvec& correlations)
{
    // join_cols stacks the rows, giving two-row matrices with a filler row of 9 or -9 on top. A
    // window that read the first fit would draw points far off the expected ones.
    auto command = std::make_unique<Command>();
    command->xLoading = arma::join_cols(arma::rowvec(loadings.n_elem, arma::fill::value(9.0)), loadings);
    command->CorrTX = arma::join_cols(arma::rowvec(correlations.n_elem, arma::fill::value(-9.0)), correlations);
    // The frame must have as many variables as the loadings have columns, so that table rows and
    // points describe the same variables.
    recordFrame(*command, int(loadings.n_elem));
    return command;
}

} // namespace

TEST(SplotWindows, LoadingsAgainstCorrelationsWithLinesAtPlusAndMinusTheThreshold)
{
    const arma::rowvec loadings{-0.08, 0.02, 0.06, -0.01, 0.09};
    const arma::rowvec correlations{-0.7, 0.2, 0.55, -0.1, 0.9};
    auto command = splot<NodeCommandVarSelOplsSPlot>(loadings, correlations);
    // Variable 4 selected and forced in.
    select(*command, 0.05, {4, 2, 3}, {3});
    Page page;
    auto window = page.open<MdiVarSel_Splot_OPLS>(plotUnder(*command, NodeBase::NT_NodeVarSelPlot_Splot_OPLS));

    EXPECT_EQ(samples(window->allVarCurve()), points(loadings.t(), correlations.t()));
    // The line stands upright in spite of its name: x stays at the threshold 0.05 while y runs
    // from the smallest correlation, -0.7, to the largest, 0.9. Its partner mirrors it at -0.05.
    EXPECT_EQ(samples(window->horizontalLine1()), (QVector<QPointF>{{0.05, -0.7}, {0.05, 0.9}}));
    EXPECT_EQ(samples(window->horizontalLine2()), (QVector<QPointF>{{-0.05, -0.7}, {-0.05, 0.9}}));
    // Points follow the stored selection {4, 2, 3}, counted from 0, not the order of the
    // variables. The threshold is not applied again: variable 0 stays out although -0.08 lies
    // beyond -0.05, and variable 3 is in with -0.01.
    EXPECT_EQ(samples(window->selectedCurve()),
              (QVector<QPointF>{{0.09, 0.9}, {0.06, 0.55}, {-0.01, -0.1}}));
    EXPECT_EQ(samples(window->forceIncludeCurve()), (QVector<QPointF>{{-0.01, -0.1}}));
    // The S-plot has neither of these curves, so their getters return null and callers must check.
    EXPECT_EQ(window->basicResultCurve(), nullptr);
    EXPECT_EQ(window->noiseCurve(), nullptr);

    EXPECT_TRUE(inLegend(window->allVarCurve()));
    EXPECT_TRUE(inLegend(window->selectedCurve()));
    EXPECT_TRUE(inLegend(window->forceIncludeCurve()));
    EXPECT_FALSE(drawn(window->forceExcludeCurve()));
    EXPECT_FALSE(inLegend(window->horizontalLine1()));

    QTableView* table = window->selectedVarTable();
    EXPECT_EQ(headers(table), (QStringList{"#", "State"}));
    // The table sorts by variable and counts from 1, so indexes 4, 2, 3 become rows 3, 4, 5. A
    // forced variable shows its forced state in place of "Selected".
    EXPECT_EQ(column(table, 0), (QStringList{"3", "4", "5"}));
    EXPECT_EQ(column(table, 1), (QStringList{"Selected", "Included by Force", "Selected"}));
    window->plotWidget()->getSwitchToDataAction()->trigger();
    EXPECT_EQ(column(window->allVarTable(), 0), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(column(window->allVarTable(), 1),
              (QStringList{"Unselected", "Unselected", "Selected", "Included by Force", "Selected"}));
}

TEST(SplotWindows, WithNothingSelectedTheLegendListsAllVariablesOnly)
{
    auto command = splot<NodeCommandVarSelOplsDASPlot>({0.1, -0.2, 0.3}, {0.4, -0.5, 0.6});
    select(*command, 0.5, {});
    Page page;
    auto window =
        page.open<MdiVarSel_Splot_OPLSDA>(plotUnder(*command, NodeBase::NT_NodeVarSelPlot_Splot_OPLSDA));
    EXPECT_TRUE(inLegend(window->allVarCurve()));
    // An empty mark is kept off the plot altogether, which also keeps its entry out of the legend.
    for (QwtPlotCurve* mark : {window->selectedCurve(), window->forceIncludeCurve(), window->forceExcludeCurve()})
        EXPECT_FALSE(drawn(mark));
    EXPECT_EQ(window->selectedVarModel().rowCount(), 0);
}

TEST(SplotWindows, TitlesOfAFreshNodeAndTheUsersTitlesAfterwards)
{
    auto command = splot<NodeCommandVarSelOplsSPlot>({0.1, -0.2}, {0.4, -0.5});
    NodeBase* node = plotUnder(*command, NodeBase::NT_NodeVarSelPlot_Splot_OPLS);
    Page page;
    {
        // The block ends this window before the next one opens on the same node, so the titles
        // found later must have been kept by the node.
        auto window = page.open<MdiVarSel_Splot_OPLS>(node);
        QwtPlot* plot = window->plotWidget()->getPlot();
        EXPECT_EQ(plot->title().text(), "The Selected Var");
        EXPECT_EQ(plot->axisTitle(QwtPlot::xBottom).text(), "X-Loading");
        EXPECT_EQ(plot->axisTitle(QwtPlot::yLeft).text(), "Corr(tp,X)");
        window->setTitleAndAxisTitles("S-plot", "p[1]", "p(corr)[1]");
        window->close();
    }
    auto again = page.open<MdiVarSel_Splot_OPLS>(node);
    QwtPlot* plot = again->plotWidget()->getPlot();
    EXPECT_EQ(plot->title().text(), "S-plot");
    EXPECT_EQ(plot->axisTitle(QwtPlot::xBottom).text(), "p[1]");
    EXPECT_EQ(plot->axisTitle(QwtPlot::yLeft).text(), "p(corr)[1]");
}
