// The diagnostic and error-curve windows on matrices whose entries name their
// own position (value 100 i + j, shifted per matrix so that each matrix is
// told apart): which columns they read, the limit line, the pair rules and
// the titles.
#include "ResultWindowFixture.h"

#include "plots/QwtPlotEx.h"
#include "plots/SymbolCurve.h"
#include "results/MdiModelErrorCurves.h"
#include "results/MdiModelInfluence.h"

#include <QAction>
#include <QComboBox>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_draw.h>

using namespace resultwindowtest;

namespace {

// The three title helpers read the text from the Qwt plot itself, so the tests check what is drawn
// and not a copy kept by the window.
QString title(const MdiChildMatrixPlot& w) { return w.plotWidget()->getPlot()->title().text(); }
QString xTitle(const MdiChildMatrixPlot& w) { return w.plotWidget()->getPlot()->axisTitle(QwtPlot::xBottom).text(); }
QString yTitle(const MdiChildMatrixPlot& w) { return w.plotWidget()->getPlot()->axisTitle(QwtPlot::yLeft).text(); }

// Column col of a positional matrix of the given rows, plus shift.
arma::vec expectedColumn(arma::uword rows, int col, double shift = 0.0)
{
    // The points are 100 apart, so 12 rows, column 1 and shift 0.5 give 1.5, 101.5 and so on up to
    // 1101.5.
    return arma::linspace<arma::vec>(0, 100.0 * double(rows - 1), rows) + double(col) + shift;
}

// Tolerance 0 asks for exact equality. That holds because the entries are whole numbers and the
// shifts multiples of 0.125, which doubles store without rounding; a value from a wrong matrix is
// not forgiven.
bool same(const arma::vec& a, const arma::vec& b) { return a.n_elem == b.n_elem && arma::approx_equal(a, b, "absdiff", 0); }

// The shift marks the matrix while the whole part still names the place: 302.5 in a matrix shifted
// by 0.5 is row 3, column 2. Unlike matrix(), this passes a column-name list in any case, so
// colNames must name each column.
std::unique_ptr<NodeMatrix> shifted(arma::uword rows, arma::uword cols, const QStringList& colNames, double shift,
                                    const QStringList& rowNames = {})
{
    const QStringList rowList = rowNames.isEmpty() ? names("s%1", int(rows)) : rowNames;
    return std::make_unique<NodeMatrix>(QStringLiteral("m"), positional(rows, cols) + shift,
                                        QVector<QStringList>{rowList}, QVector<QStringList>{colNames});
}

QVector<QPointF> samples(const QwtPlotCurve* curve)
{
    QVector<QPointF> out;
    // The null test sits in the loop condition, so a missing curve gives an empty list and the
    // comparison fails instead of crashing.
    for (size_t i = 0; curve && i < curve->dataSize(); ++i)
        out << curve->sample(int(i));
    return out;
}

arma::vec ys(const QwtPlotCurve* curve)
{
    arma::vec out(curve ? curve->dataSize() : 0);
    for (size_t i = 0; i < out.n_elem; ++i)
        out(i) = curve->sample(int(i)).y();
    return out;
}

// (matrix, index) pairs of the last table fill.
QVector<QPair<const NodeMatrix*, int>> tablePairs(const MdiChildMatrixPlot& w)
{
    // Pairs hold the matrix address, not its contents, and keep the order of the fill. A
    // comparison therefore fails on a wrong matrix, a wrong column or a changed order.
    QVector<QPair<const NodeMatrix*, int>> out;
    for (const auto& p : w.lastTableFill().pairs)
        out.append({p.matrix.data(), p.index});
    return out;
}

const QStringList kPCs{"PC 1", "PC 2", "PC 3"};
// The position of a level is its row in the limits matrix, so "5%" is row 3.
const QStringList kLevels{"0.1%", "0.5%", "1%", "5%", "10%", "25%"};

// The T2 matrix has four columns but the leverage matrix three. Column 3 thus exists for one
// statistic and not for the other, which the orthogonal test relies on.
struct T2Tables
{
    std::unique_ptr<NodeMatrix> t2 = shifted(12, 4, {"PC 1", "PC 2", "PC 3", "PC 4"}, 0.0, names("sample %1", 12));
    std::unique_ptr<NodeMatrix> leverage = shifted(12, 3, kPCs, 0.5, names("sample %1", 12));
    std::unique_ptr<NodeMatrix> limits = shifted(6, 3, kPCs, 1000.0, kLevels);

    // The node gets plain pointers and this struct stays the owner, so the tables have to be
    // declared before the node and the window that read them.
    void wire(NodeModelLeverageHotellingT2Base& node) const
    {
        node.m_T2Matrix = t2.get();
        node.m_leverageMatrix = leverage.get();
        node.m_T2LimitsMatrix = limits.get();
    }
    // The limit line for a level and component count: (0, v) to (n, v).
    QVector<QPointF> line(int level, int k) const
    {
        // Row level and column k of the limits matrix: level 3 with k = 1 gives 1000 + 300 + 1 =
        // 1301.
        const double v = 1000.0 + 100.0 * level + k;
        return {QPointF(0, v), QPointF(12, v)};
    }
};

} // namespace

// One window is led through a chain of clicks, and each block starts from the state the block
// before it left. Moving or removing a step changes what the later checks should expect.
TEST(DiagnosticWindows, HotellingT2LineItsLimitAndTheSwitchToLeverage)
{
    // Locals are destroyed in reverse order, so the window goes first, then the node, the tables
    // and last the page it was built on.
    Page page;
    T2Tables tables;
    NodePCALeverageHotellingT2 node(QStringLiteral("T2"), nullptr);
    tables.wire(node);
    // The stored index has to be set before the window opens, as the window takes its first choice
    // from the node. Index 1 is the second item, "PC 2", and reads column 1.
    node.m_indexComboBoxPC_NValue = 1;
    auto w = page.open<MdiModelLeverageHotellingsT2Base>(&node);

    // Samples at 1 ... 12 named on the axis; the limit of level "5%" spans 0 ... 12.
    EXPECT_TRUE(same(w->x(), arma::linspace<arma::vec>(1, 12, 12)));
    EXPECT_TRUE(same(w->y(), expectedColumn(12, 1)));
    EXPECT_EQ(w->plotWidget()->getPlot()->axisScaleDraw(QwtPlot::xBottom)->label(1).text(), QStringLiteral("sample 1"));
    EXPECT_EQ(w->plotWidget()->getPlot()->axisScaleDraw(QwtPlot::xBottom)->label(12).text(),
              QStringLiteral("sample 12"));
    // No level was set on the node, so the expected line at 1301 also fixes the level a fresh node
    // starts with: index 3.
    EXPECT_EQ(samples(w->limitLine()), tables.line(3, 1));
    EXPECT_EQ(w->limitLine()->pen().color(), QColor(Qt::red));
    EXPECT_FALSE(w->limitLine()->testItemAttribute(QwtPlotItem::Legend));
    EXPECT_EQ(title(*w), QStringLiteral("Hotelling's T2 Statistics"));
    EXPECT_EQ(xTitle(*w), QStringLiteral("Sample [PC 2]"));
    EXPECT_EQ(yTitle(*w), QStringLiteral("Hotelling's T2"));
    EXPECT_EQ(w->curve()->title().text(), QStringLiteral("Hotelling T2"));
    // The table lists the plotted column alone; the limits matrix does not appear in it.
    EXPECT_EQ(tablePairs(*w), (QVector<QPair<const NodeMatrix*, int>>{{tables.t2.get(), 1}}));

    // Another level moves the line only.
    w->percentComboBox()->setCurrentIndex(0);
    EXPECT_EQ(samples(w->limitLine()), tables.line(0, 1));
    EXPECT_TRUE(same(w->y(), expectedColumn(12, 1)));
    EXPECT_EQ(node.m_indexComboBoxPercentValue, 0);

    // "T2 Value" alone stays checked and keeps its line.
    w->t2Action()->trigger();
    // Triggering a checkable action that is on would switch it off. The window has to put the
    // check back, or no statistic would be left to draw.
    EXPECT_TRUE(w->t2Action()->isChecked());
    EXPECT_NE(w->limitLine()->plot(), nullptr);

    // Leverage: T2 off, no line, no level, other titles and values.
    w->leverageAction()->trigger();
    EXPECT_FALSE(w->t2Action()->isChecked());
    EXPECT_TRUE(w->leverageAction()->isChecked());
    // A Qwt item reports a null plot once it is detached, so this checks that the line is off the
    // canvas and not merely empty.
    EXPECT_EQ(w->limitLine()->plot(), nullptr);
    EXPECT_FALSE(w->percentComboBox()->isEnabled());
    EXPECT_EQ(title(*w), QStringLiteral("Leverage"));
    EXPECT_EQ(xTitle(*w), QStringLiteral("Leverage [PC 2]"));
    // The fraction .5 shows that the values now come from the leverage matrix, still at column 1:
    // 1.5, 101.5 and on to 1101.5.
    EXPECT_TRUE(same(w->y(), expectedColumn(12, 1, 0.5)));
    EXPECT_TRUE(node.m_bLevActionIsCheched);
    EXPECT_FALSE(node.m_bT2ActionIsChecked);
    w->leverageAction()->trigger();
    EXPECT_TRUE(w->leverageAction()->isChecked());

    // Level and component change under leverage; back to T2 the line follows both.
    w->percentComboBox()->setCurrentIndex(5);
    w->componentComboBox()->setCurrentIndex(2);
    w->t2Action()->trigger();
    EXPECT_TRUE(w->percentComboBox()->isEnabled());
    EXPECT_NE(w->limitLine()->plot(), nullptr);
    EXPECT_EQ(samples(w->limitLine()), tables.line(5, 2));
    EXPECT_TRUE(same(w->y(), expectedColumn(12, 2)));
    EXPECT_TRUE(w->close());
    // The window object is still there after close(), because Page::open() turned off deletion on
    // close; what must be gone is its pointer to the limit line.
    EXPECT_EQ(w->limitLine(), nullptr);
}

// Values and limit use different columns for the same item. With index 1 the samples come from
// column 2, while the limit stays at column 1, which is 1301 for the starting level.
TEST(DiagnosticWindows, OrthogonalHotellingT2ReadsValuesAtKPlusOneAndTheLimitAtK)
{
    Page page;
    T2Tables tables;
    NodeOPLSLeverageHotellingT2 node(QStringLiteral("T2"), nullptr);
    tables.wire(node);
    node.m_indexComboBoxPC_NValue = 1;
    auto w = page.open<MdiModelOrthLeverageHotellingsT2Base>(&node);
    EXPECT_TRUE(same(w->y(), expectedColumn(12, 2)));
    EXPECT_EQ(samples(w->limitLine()), tables.line(3, 1));
    EXPECT_EQ(xTitle(*w), QStringLiteral("Sample [PC1 + 2]"));
    EXPECT_EQ(tablePairs(*w), (QVector<QPair<const NodeMatrix*, int>>{{tables.t2.get(), 2}}));
    w->leverageAction()->trigger();
    EXPECT_EQ(xTitle(*w), QStringLiteral("Leverage[PC1 + 2]"));
    // The last item has no column k + 1 in the leverage matrix: nothing is drawn.
    w->componentComboBox()->setCurrentIndex(2);
    // Item 2 needs column 3 and the leverage matrix ends at column 2, so the vectors must come
    // back empty instead of being read past the end. The T2 matrix does have a column 3, hence the
    // switch to leverage first.
    EXPECT_EQ(w->y().n_elem, 0u);
    EXPECT_EQ(w->curve()->dataSize(), 0u);
}

// T2 and leverage tables begin with "PC 1", the Q-residual tables with a column "0". The same
// component is therefore column k on the horizontal axis and column k + 1 on the vertical one.
TEST(DiagnosticWindows, InfluenceScatterOfT2OrLeverageAgainstEachSetsQResiduals)
{
    Page page;
    // The validation set is the larger one: its points read its own rows.
    auto calT2 = shifted(5, 3, kPCs, 0.0);
    auto valT2 = shifted(7, 3, kPCs, 0.5);
    auto calLev = shifted(5, 3, kPCs, 0.25);
    auto valLev = shifted(7, 3, kPCs, 0.75);
    auto q = shifted(5, 4, {"0", "PC 1", "PC 2", "PC 3"}, 0.0);
    auto valQ = shifted(7, 4, {"0", "PC 1", "PC 2", "PC 3"}, 0.125);
    // The lambda takes the base class, so the same six tables serve the plain, the reduced and the
    // orthogonal node below. It also turns the validation set on, which each node carries into its
    // window.
    auto wire = [&](NodeModelInfluence2Base& node) {
        node.m_calT2Matrix = calT2.get();
        node.m_valT2Matrix = valT2.get();
        node.m_calLeverageMatrix = calLev.get();
        node.m_valLeverageMatrix = valLev.get();
        node.m_QResidualsMatrix = q.get();
        node.m_valQResidualsMatrix = valQ.get();
        node.m_comboxIndexValue = 1;
        node.m_bValActionChecked = true;
    };
    NodePLSInfluence2 node(QStringLiteral("Influence"), nullptr);
    wire(node);
    auto w = page.open<MdiModelInfluence2Base>(&node);
    EXPECT_TRUE(same(w->calX(), expectedColumn(5, 1)));
    // Seven values are expected here against five for the calibration set; a length taken from the
    // wrong set would already fail on the element count.
    EXPECT_TRUE(same(w->valX(), expectedColumn(7, 1, 0.5)));
    // Each set reads column k + 1 of its own Q-residual matrix.
    EXPECT_TRUE(same(w->calY(), expectedColumn(5, 2)));
    EXPECT_TRUE(same(w->valY(), expectedColumn(7, 2, 0.125)));
    EXPECT_EQ(title(*w), QStringLiteral("Influence"));
    EXPECT_EQ(xTitle(*w), QStringLiteral("Hotelling's T2 [PC 2]"));
    EXPECT_EQ(yTitle(*w), QStringLiteral("Q-Residuals [PC 2]"));
    // The fill runs set by set, horizontal column before vertical: calibration 1 and 2, then
    // validation 1 and 2.
    EXPECT_EQ(tablePairs(*w), (QVector<QPair<const NodeMatrix*, int>>{
                                  {calT2.get(), 1}, {q.get(), 2}, {valT2.get(), 1}, {valQ.get(), 2}}));
    EXPECT_EQ(w->lastTableFill().first, QColor(Qt::blue));
    EXPECT_EQ(w->lastTableFill().second, QColor(Qt::red));

    // Exactly one statistic; at least one set.
    w->t2Action()->trigger();
    EXPECT_TRUE(w->t2Action()->isChecked());
    w->leverageAction()->trigger();
    EXPECT_FALSE(w->t2Action()->isChecked());
    EXPECT_EQ(xTitle(*w), QStringLiteral("Leverage [PC 2]"));
    EXPECT_TRUE(same(w->calX(), expectedColumn(5, 1, 0.25)));
    w->leverageAction()->trigger();
    EXPECT_TRUE(w->leverageAction()->isChecked());
    w->calSetAction()->trigger();
    // Calibration is off by now, so this click would leave no set at all. It has to be refused,
    // and validation stays checked.
    w->valSetAction()->trigger();
    EXPECT_FALSE(w->calSetAction()->isChecked());
    EXPECT_TRUE(w->valSetAction()->isChecked());
    EXPECT_EQ(tablePairs(*w), (QVector<QPair<const NodeMatrix*, int>>{{valLev.get(), 1}, {valQ.get(), 2}}));
    // The first colour follows the first set shown, so it turns from blue to red once validation
    // stands alone.
    EXPECT_EQ(w->lastTableFill().first, QColor(Qt::red));
    EXPECT_FALSE(node.m_bCalActionChecked);
    EXPECT_TRUE(node.m_bLevActionChecked);

    // A model without the validation samples' Q residuals shows the calibration set alone.
    NodePLSInfluence2 bare(QStringLiteral("Influence"), nullptr);
    wire(bare);
    // The flag wired above still asks for the validation set. With its Q residuals gone the window
    // must overrule the flag, disable the action and write false back into the node.
    bare.m_valQResidualsMatrix = nullptr;
    auto b = page.open<MdiModelInfluence2Base>(&bare);
    EXPECT_FALSE(b->valSetAction()->isChecked());
    EXPECT_FALSE(b->valSetAction()->isEnabled());
    EXPECT_TRUE(b->calSetAction()->isChecked());
    EXPECT_EQ(b->valCurve()->m_curve->plot(), nullptr);
    EXPECT_EQ(tablePairs(*b), (QVector<QPair<const NodeMatrix*, int>>{{calT2.get(), 1}, {q.get(), 2}}));
    EXPECT_FALSE(bare.m_bValActionChecked);

    // Orthogonal: both columns at k + 1; an item without that column draws nothing.
    NodeOPLSInfluence2 orth(QStringLiteral("Influence"), nullptr);
    wire(orth);
    // With index 0 both axes read column 1, and the title counts the same way: "PC1 + 1".
    orth.m_comboxIndexValue = 0;
    auto o = page.open<MdiModelOrthInfluence2Base>(&orth);
    EXPECT_TRUE(same(o->calX(), expectedColumn(5, 1)));
    EXPECT_TRUE(same(o->calY(), expectedColumn(5, 1)));
    EXPECT_EQ(xTitle(*o), QStringLiteral("Hotelling's T2[PC1 + 1]"));
    EXPECT_EQ(yTitle(*o), QStringLiteral("Q-Residuals[PC1 + 1]"));
    o->leverageAction()->trigger();
    EXPECT_EQ(xTitle(*o), QStringLiteral("Leverage [PC1 + 1]"));
    o->componentComboBox()->setCurrentIndex(2);
    // Item 2 asks for column 3, which the Q-residual matrix has and the leverage matrix lacks. A
    // point needs both coordinates, so one missing column empties the curve.
    EXPECT_EQ(o->calX().n_elem, 0u);
    EXPECT_EQ(o->calCurve()->m_curve->dataSize(), 0u);
}

// Leverage columns start at "PC 1" and the variance columns at "0", so item 0 pairs leverage
// column 0 with variance column 1. Calibration has five rows and validation four, which keeps the
// sets apart by length too.
TEST(DiagnosticWindows, PCAInfluenceOfLeverageAgainstExplainedOrResidualVariance)
{
    Page page;
    auto calLev = shifted(5, 3, kPCs, 0.0);
    auto valLev = shifted(4, 3, kPCs, 0.5);
    const QStringList sizes{"0", "PC 1", "PC 2", "PC 3"};
    auto calE = shifted(5, 4, sizes, 0.25);
    auto valE = shifted(4, 4, sizes, 0.75);
    auto calR = shifted(5, 4, sizes, 0.125);
    auto valR = shifted(4, 4, sizes, 0.375);
    NodePCAInfluence node(QStringLiteral("Influence"), nullptr);
    node.m_calLeverageMatrix = calLev.get();
    node.m_valLeverageMatrix = valLev.get();
    node.m_calExplainedMatrix = calE.get();
    node.m_valExplainedMatrix = valE.get();
    node.m_calResidualsMatrix = calR.get();
    node.m_valResidualsMatrix = valR.get();
    // No choice was stored on the node, so the checks after this line also fix what a fresh node
    // shows: the first component, explained variance and the calibration set.
    auto w = page.open<MdiPCAInfluence>(&node);
    EXPECT_EQ(xTitle(*w), QStringLiteral("Leverage [PC 1]"));
    EXPECT_EQ(yTitle(*w), QStringLiteral("Explained x Variance [PC 1]"));
    EXPECT_TRUE(same(w->calX(), expectedColumn(5, 0)));
    EXPECT_TRUE(same(w->calY(), expectedColumn(5, 1, 0.25)));

    w->explainedAction()->trigger();
    EXPECT_TRUE(w->explainedAction()->isChecked());
    w->residualsAction()->trigger();
    EXPECT_FALSE(w->explainedAction()->isChecked());
    EXPECT_EQ(yTitle(*w), QStringLiteral("X Sample Residuals [PC 1]"));
    EXPECT_TRUE(same(w->calY(), expectedColumn(5, 1, 0.125)));
    EXPECT_TRUE(node.m_rAction);

    // Validation alone: two red columns; both sets: four, and the validation leverage names the marks.
    w->valSetAction()->trigger();
    w->calSetAction()->trigger();
    EXPECT_EQ(tablePairs(*w), (QVector<QPair<const NodeMatrix*, int>>{{valLev.get(), 0}, {valR.get(), 1}}));
    EXPECT_EQ(w->lastTableFill().first, QColor(Qt::red));
    // With one set, both colours belong to it. With two sets, as checked further down, the first
    // colour stands for calibration and the second for validation.
    EXPECT_EQ(w->lastTableFill().second, QColor(Qt::red));
    w->calSetAction()->trigger();
    EXPECT_EQ(tablePairs(*w), (QVector<QPair<const NodeMatrix*, int>>{
                                  {calLev.get(), 0}, {calR.get(), 1}, {valLev.get(), 0}, {valR.get(), 1}}));
    EXPECT_EQ(w->lastTableFill().first, QColor(Qt::blue));
    EXPECT_EQ(w->lastTableFill().second, QColor(Qt::red));
    EXPECT_EQ(node.currentPlotNodeMatrix(), valLev.get());
    EXPECT_TRUE(same(w->valY(), expectedColumn(4, 1, 0.375)));
}

// Column 0 holds the variance with no component and is not offered as a choice. Item k therefore
// reads column k + 1, and its title shows the number k + 1.
TEST(DiagnosticWindows, SampleVarianceCurvesReadColumnKPlusOne)
{
    Page page;
    const QStringList sizes{"0 PC", "PC 1", "PC 2", "PC 3"};
    const QStringList sampleNames = names("sample %1", 6);
    auto calR = shifted(6, 4, sizes, 0.0, sampleNames);
    auto valR = shifted(6, 4, sizes, 0.5, sampleNames);
    auto calE = shifted(6, 4, sizes, 0.25, sampleNames);
    auto valE = shifted(6, 4, sizes, 0.75, sampleNames);
    auto wire = [&](NodeModelXOrY_ERCalValBase& node) {
        node.m_calResidualMatrix = calR.get();
        node.m_valResidualMatrix = valR.get();
        node.m_calExplainedMatrix = calE.get();
        node.m_valExplainedMatrix = valE.get();
    };
    NodePLSXOrY_ERCalVal node(QStringLiteral("ER"), nullptr);
    wire(node);
    // The suggestion is a number of components, not an item index: 2 selects item 1, which reads
    // column 2 and is titled "PC 2".
    node.m_optimal = 2;
    node.m_valAction = true;
    auto w = page.open<MdiModelXOrY_ERCalValBase>(&node);
    // A fresh node opens on the suggested size; column 0 (no component) is no item.
    EXPECT_EQ(w->componentComboBox()->count(), 3);
    EXPECT_EQ(w->componentComboBox()->currentIndex(), 1);
    EXPECT_FALSE(w->suggestedAction()->isEnabled());
    EXPECT_TRUE(same(w->calX(), arma::linspace<arma::vec>(1, 6, 6)));
    EXPECT_TRUE(same(w->calY(), expectedColumn(6, 2)));
    EXPECT_TRUE(same(ys(w->valCurve()), expectedColumn(6, 2, 0.5)));
    EXPECT_EQ(w->plotWidget()->getPlot()->axisScaleDraw(QwtPlot::xBottom)->label(6).text(), QStringLiteral("sample 6"));
    EXPECT_EQ(title(*w), QStringLiteral("Residual Sample Variance"));
    EXPECT_EQ(xTitle(*w), QStringLiteral("Sample [PC 2]"));
    EXPECT_EQ(yTitle(*w), QStringLiteral("Variance"));
    EXPECT_EQ(tablePairs(*w), (QVector<QPair<const NodeMatrix*, int>>{{calR.get(), 2}, {valR.get(), 2}}));

    w->componentComboBox()->setCurrentIndex(0);
    // The action can be clicked only while the choice differs from the suggestion, and the node's
    // flag records whether the suggestion is in use. Picking item 0 by hand clears the flag, and
    // the click below sets it again.
    EXPECT_TRUE(w->suggestedAction()->isEnabled());
    EXPECT_FALSE(node.m_optimalAction);
    EXPECT_TRUE(same(w->calY(), expectedColumn(6, 1)));
    w->suggestedAction()->trigger();
    EXPECT_EQ(w->componentComboBox()->currentIndex(), 1);
    EXPECT_TRUE(node.m_optimalAction);

    // Exactly one of explained and residual; at least one set.
    w->residualsAction()->trigger();
    EXPECT_TRUE(w->residualsAction()->isChecked());
    w->explainedAction()->trigger();
    EXPECT_FALSE(w->residualsAction()->isChecked());
    EXPECT_EQ(title(*w), QStringLiteral("Explained Sample Variance"));
    EXPECT_TRUE(same(w->calY(), expectedColumn(6, 2, 0.25)));
    w->valSetAction()->trigger();
    // The order decides which set survives: validation has just gone off, so this click on
    // calibration is the one refused.
    w->calSetAction()->trigger();
    EXPECT_TRUE(w->calSetAction()->isChecked());
    EXPECT_EQ(w->valCurve()->plot(), nullptr);
    EXPECT_EQ(tablePairs(*w), (QVector<QPair<const NodeMatrix*, int>>{{calE.get(), 2}}));

    // A stored size beyond the items: no current item, column 0, and -1 stored.
    NodeOPLSXOrY_ERCalVal orth(QStringLiteral("ER"), nullptr);
    wire(orth);
    // There are three items, so 7 matches none and QComboBox reports -1. The rule k + 1 then gives
    // -1 + 1 = 0, which is why column 0 is read and the title says "PC1 + 0".
    orth.m_indexComboBox = 7;
    auto o = page.open<MdiModelOrthXOrY_ERCalValBase>(&orth);
    EXPECT_EQ(o->componentComboBox()->currentIndex(), -1);
    EXPECT_TRUE(same(o->calY(), expectedColumn(6, 0)));
    EXPECT_EQ(orth.m_indexComboBox, -1);
    EXPECT_EQ(xTitle(*o), QStringLiteral("Sample[PC1 + 0]"));
    o->componentComboBox()->setCurrentIndex(2);
    EXPECT_EQ(xTitle(*o), QStringLiteral("Sample[PC1 + 3]"));
}

// Here a row is a model size and each matrix has a single column. The eight matrices are shifted
// by 0 to 0.875 in steps of 0.125, so the fraction of a plotted value tells which of them was
// read.
TEST(DiagnosticWindows, TotalVarianceCurvesAndTheirTitles)
{
    Page page;
    const QStringList sizes{"0 PC", "1 PC", "2 PC", "3 PC", "4 PC"};
    auto calEX = shifted(5, 1, {"v"}, 0.0, sizes);
    auto valEX = shifted(5, 1, {"v"}, 0.5, sizes);
    auto calRX = shifted(5, 1, {"v"}, 0.25, sizes);
    auto valRX = shifted(5, 1, {"v"}, 0.75, sizes);
    auto calEY = shifted(5, 1, {"v"}, 0.125, sizes);
    auto valEY = shifted(5, 1, {"v"}, 0.375, sizes);
    auto calRY = shifted(5, 1, {"v"}, 0.625, sizes);
    auto valRY = shifted(5, 1, {"v"}, 0.875, sizes);
    NodePLSXYERCalVal node(QStringLiteral("XY"), nullptr);
    node.m_calExplainedXMatrix = calEX.get();
    node.m_valExplainedXMatrix = valEX.get();
    node.m_calResidualXMatrix = calRX.get();
    node.m_valResidualXMatrix = valRX.get();
    node.m_calExplainedYMatrix = calEY.get();
    node.m_valExplainedYMatrix = valEY.get();
    node.m_calResidualYMatrix = calRY.get();
    node.m_valResidualYMatrix = valRY.get();
    node.m_valAction = true;
    auto w = page.open<MdiModelXYERCalValBase>(&node);
    // Model sizes 0 ... 4 named on the axis; both sets: two blanks in the title.
    ASSERT_EQ(w->calCurve()->dataSize(), 5u);
    // Positions start at 0, not at 1 as in the sample plots, because the row number is the model
    // size: size 4 lies at x = 4 with value 400.
    EXPECT_EQ(w->calCurve()->sample(0), QPointF(0, 0));
    EXPECT_EQ(w->calCurve()->sample(4), QPointF(4, 400));
    EXPECT_TRUE(same(ys(w->valCurve()), expectedColumn(5, 0, 0.5)));
    EXPECT_EQ(w->plotWidget()->getPlot()->axisScaleDraw(QwtPlot::xBottom)->label(2).text(), QStringLiteral("2 PC"));
    EXPECT_EQ(title(*w), QStringLiteral("Explained  Variance"));
    EXPECT_EQ(xTitle(*w), QStringLiteral("PCs"));
    EXPECT_EQ(yTitle(*w), QStringLiteral("X-Variance"));
    EXPECT_EQ(tablePairs(*w), (QVector<QPair<const NodeMatrix*, int>>{{calEX.get(), 0}, {valEX.get(), 0}}));

    w->residualsAction()->trigger();
    EXPECT_EQ(title(*w), QStringLiteral("Residuals  Variance"));
    EXPECT_TRUE(same(ys(w->calCurve()), expectedColumn(5, 0, 0.25)));
    w->residualsAction()->trigger();
    EXPECT_TRUE(w->residualsAction()->isChecked());

    // Y instead of X: the vertical title follows, the horizontal stays.
    w->yAction()->trigger();
    EXPECT_FALSE(w->xAction()->isChecked());
    EXPECT_EQ(xTitle(*w), QStringLiteral("PCs"));
    EXPECT_EQ(yTitle(*w), QStringLiteral("Y-Variance"));
    // The switch to Y keeps the residual choice made before, so the values carry .875, the mark of
    // the validation residuals of Y.
    EXPECT_TRUE(same(ys(w->valCurve()), expectedColumn(5, 0, 0.875)));
    w->yAction()->trigger();
    EXPECT_TRUE(w->yAction()->isChecked());

    // The model's second set is its cross-validation, and the title names it so.
    w->calSetAction()->trigger();
    EXPECT_EQ(title(*w), QStringLiteral("Residuals Cross-validation Variance"));
    EXPECT_EQ(w->calCurve()->plot(), nullptr);
    w->valSetAction()->trigger();
    EXPECT_TRUE(w->valSetAction()->isChecked());
    // Calibration comes back before validation is dropped; the other way round the click on
    // validation would be refused again.
    w->calSetAction()->trigger();
    w->valSetAction()->trigger();
    EXPECT_EQ(title(*w), QStringLiteral("Residuals Calibration Variance"));
    EXPECT_EQ(tablePairs(*w), (QVector<QPair<const NodeMatrix*, int>>{{calRY.get(), 0}}));
    EXPECT_EQ(w->lastTableFill().first, QColor(Qt::blue));
    // The node must hold the end of the whole click chain, Y residuals of the calibration set,
    // without the window being closed first.
    EXPECT_TRUE(node.m_yAction && node.m_rAction && node.m_calAction && !node.m_valAction && !node.m_xAction);
}
