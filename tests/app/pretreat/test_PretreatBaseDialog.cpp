// The frame of the pretreatment dialogs, driven through the SNV and
// detrending dialogs (no parameters, and one that can be made to fail).
#include "PretreatFixture.h"

#include "plots/QwtPlotZoomerEx.h"

#include "core/Msg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QSpinBox>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <functional>

using namespace pretreattest;

namespace {

// Qwt keeps items sorted by z and those of equal z in the order they were attached. The cases
// below rely on this when they take index 0 as the first row.
QList<QwtPlotItem*> curvesOf(const QwtPlot* plot)
{
    return plot->itemList(QwtPlotItem::Rtti_PlotCurve);
}

QStringList chosenNames(const PretreatBaseDialog& dialog)
{
    QStringList names;
    for (int i = 0; i < dialog.m_chosenList->count(); ++i)
        names << dialog.m_chosenList->item(i)->text();
    return names;
}

// Only moves the tree selection and reads the button; nothing is added to the list. It can
// therefore be called for several nodes in a row on one dialog.
bool addEnabledFor(PretreatBaseDialog& dialog, const Project& p, NodeBase* node)
{
    dialog.setCurrentTreeIndex(p.indexOf(node));
    return dialog.m_addBtn->isEnabled();
}

} // namespace

// Each case is a lambda run on a Project and Boxes of its own. An ASSERT inside a lambda leaves
// just that lambda, so the loop goes on with the next case. The dialogs are locals of the lambdas
// and are gone before the project they point at.
TEST(PretreatBaseDialog, FrameCases)
{
    using Case = std::function<void(Project&, Boxes&)>;
    const std::pair<const char*, Case> cases[] = {
        {"a preselected matrix is listed and OK is enabled; OK adds its treated copy",
         [](Project& p, Boxes& boxes) {
             SNVDlg dialog(p.model.get(), &p.root);
             p.choose(dialog, p.matrix);
             EXPECT_EQ(chosenNames(dialog), QStringList{"Spectra"});
             EXPECT_TRUE(dialog.okButton()->isEnabled());
             pressOK(dialog);
             EXPECT_EQ(dialog.result(), QDialog::Accepted);
             // The project starts with two top-level nodes, so 3 means exactly one was added. The
             // ASSERT guards the use of last() as the new one.
             ASSERT_EQ(p.root.GetChildren().size(), 3);
             EXPECT_EQ(p.root.GetChildren().last()->GetName(), "Spectra_SNV");
             EXPECT_TRUE(boxes.texts.isEmpty());
         }},
        {"a preselected folder is listed too, and OK then adds nothing",
         [](Project& p, Boxes& boxes) {
             SNVDlg dialog(p.model.get(), &p.root);
             p.choose(dialog, p.rowFolder);
             // Being listed does not mean being usable: a folder gets into the list, but OK finds
             // no matrix to treat and stays silent.
             EXPECT_EQ(chosenNames(dialog).size(), 1);
             pressOK(dialog);
             EXPECT_EQ(p.root.GetChildren().size(), 2);
             EXPECT_TRUE(boxes.texts.isEmpty());
         }},
        {"with a matrix chosen, Add stays disabled for every further node",
         [](Project& p, Boxes&) {
             SNVDlg dialog(p.model.get(), &p.root);
             p.choose(dialog, p.matrix);
             // The casts give the braced list one element type; without them the range cannot be
             // deduced from mixed node pointers.
             for (NodeBase* node : {static_cast<NodeBase*>(p.matrix), static_cast<NodeBase*>(p.other),
                                    static_cast<NodeBase*>(p.rows), static_cast<NodeBase*>(p.cols)})
                 EXPECT_FALSE(addEnabledFor(dialog, p, node)) << node->GetName().toStdString();
         }},
        {"with a row set chosen, Add is enabled for a column set of the same matrix only",
         [](Project& p, Boxes&) {
             SNVDlg dialog(p.model.get(), &p.root);
             // Add is enabled for the row set while the list is empty and disabled for the same
             // node once it is chosen, so the answer depends on the list as well as on the node.
             EXPECT_TRUE(addEnabledFor(dialog, p, p.rows));
             p.choose(dialog, p.rows);
             EXPECT_TRUE(addEnabledFor(dialog, p, p.cols));
             EXPECT_FALSE(addEnabledFor(dialog, p, p.otherCols));
             EXPECT_FALSE(addEnabledFor(dialog, p, p.other));
             EXPECT_FALSE(addEnabledFor(dialog, p, p.rows));
         }},
        {"a row set alone gives a matrix of its rows; with a column set the sub-matrix",
         [](Project& p, Boxes&) {
             SNVDlg dialog(p.model.get(), &p.root);
             p.choose(dialog, p.rows);
             ASSERT_TRUE(dialog.prepareInputMatrix());
             ASSERT_NE(dialog.inputMatrix(), nullptr);
             // Zero-based indices: the set holds rows 1, 3, ... 13 of the 13 rows, seven in total.
             const arma::uvec oddRows = {0, 2, 4, 6, 8, 10, 12};
             EXPECT_TRUE(arma::approx_equal(*dialog.inputMatrix()->getMat(), p.matrix->getMat()->rows(oddRows),
                                            "absdiff", 0.0));
             // The column set joins the row set already in the list. The input matrix has to be
             // prepared again to take it into account.
             p.choose(dialog, p.cols);
             ASSERT_TRUE(dialog.prepareInputMatrix());
             // regspace includes both ends, so 10 to 39 gives 30 columns; together with the seven
             // rows these are the counts checked below.
             const arma::mat expected = p.matrix->getMat()->submat(oddRows, arma::regspace<arma::uvec>(10, 39));
             EXPECT_TRUE(arma::approx_equal(*dialog.inputMatrix()->getMat(), expected, "absdiff", 0.0));
             int n = 0;
             int m = 0;
             QVector<QString> titles;
             EXPECT_TRUE(dialog.getVariableCount(n));
             EXPECT_TRUE(dialog.getSampleCountAndYTitles(m, titles));
             EXPECT_EQ(n, 30);
             EXPECT_EQ(m, 7);
             EXPECT_EQ(titles, QVector<QString>{"y"});
         }},
        {"removing the last item unticks the preview, hides the plots and disables OK, Remove and preview",
         [](Project& p, Boxes&) {
             SNVDlg dialog(p.model.get(), &p.root);
             // isVisible is false for any child of a window that is not shown, so the visibility
             // checks need the dialog on screen.
             dialog.show();
             p.choose(dialog, p.matrix);
             dialog.m_previewBox->setChecked(true);
             EXPECT_TRUE(dialog.m_resultPlot->isVisible());
             // The list holds one item, so this single click empties it and sets off the whole
             // reset.
             dialog.m_removeBtn->click();
             EXPECT_EQ(dialog.m_chosenList->count(), 0);
             EXPECT_FALSE(dialog.m_previewBox->isChecked());
             EXPECT_FALSE(dialog.m_dataPlot->isVisible());
             EXPECT_FALSE(dialog.m_resultPlot->isVisible());
             EXPECT_FALSE(dialog.okButton()->isEnabled());
             EXPECT_FALSE(dialog.m_removeBtn->isEnabled());
             EXPECT_FALSE(dialog.m_previewBox->isEnabled());
         }},
        {"unticking and ticking the preview again draws nothing new; rows 1 and 13 are blue",
         [](Project& p, Boxes&) {
             SNVDlg dialog(p.model.get(), &p.root);
             dialog.show();
             p.choose(dialog, p.matrix);
             dialog.m_previewBox->setChecked(true);
             // The lists hold pointers to the plot items. Comparing them later shows whether the
             // same curve objects are still attached, which equal values alone would not.
             const QList<QwtPlotItem*> data = curvesOf(dialog.m_dataPlot);
             const QList<QwtPlotItem*> result = curvesOf(dialog.m_resultPlot);
             // One curve per row. The sizes are asserted because the colour checks below index up
             // to 12.
             ASSERT_EQ(data.size(), 13);
             ASSERT_EQ(result.size(), 13);
             dialog.m_previewBox->setChecked(false);
             EXPECT_FALSE(dialog.m_resultPlot->isVisible());
             dialog.m_previewBox->setChecked(true);
             EXPECT_TRUE(dialog.m_resultPlot->isVisible());
             EXPECT_EQ(curvesOf(dialog.m_dataPlot), data);
             EXPECT_EQ(curvesOf(dialog.m_resultPlot), result);
             const auto colour = [](QwtPlotItem* item) { return static_cast<QwtPlotCurve*>(item)->pen().color(); };
             EXPECT_EQ(colour(data[0]), QColor(Qt::blue));
             EXPECT_EQ(colour(data[1]), QColor(Qt::red));
             // Row 13 gets the colour of row 1 again, while row 2 differs from both.
             EXPECT_EQ(colour(data[12]), QColor(Qt::blue));
             // Each row over x = 1 .. columns.
             const auto* first = static_cast<QwtPlotCurve*>(data[0]);
             ASSERT_EQ(first->dataSize(), 100u);
             // x is the column number counted from 1, so sample 0 lies at x = 1 and sample 99 at x
             // = 100, while the matrix is indexed from 0.
             EXPECT_EQ(first->sample(0), QPointF(1, p.matrix->getMat(0, 0)));
             EXPECT_EQ(first->sample(99), QPointF(100, p.matrix->getMat(0, 99)));
         }},
        {"zooming into the result zooms the data plot; going back to the base does not",
         [](Project& p, Boxes&) {
             SNVDlg dialog(p.model.get(), &p.root);
             dialog.show();
             p.choose(dialog, p.matrix);
             dialog.m_previewBox->setChecked(true);
             const QRectF rect(10, -0.5, 20, 1.0);
             dialog.m_resultZoomer->zoom(rect);
             EXPECT_EQ(dialog.m_dataZoomer->zoomRect(), rect);
             // zoom(0) goes to the base of the zoom stack, whereas zoom(rect) enters a new
             // rectangle. Only the latter is passed on, so the data plot keeps its rectangle.
             dialog.m_resultZoomer->zoom(0);
             EXPECT_EQ(dialog.m_dataZoomer->zoomRect(), rect);
             const QRectF other(40, 1.5, 10, 1.0);
             // The link works in the other direction too: a rectangle set in the data plot reaches
             // the result plot.
             dialog.m_dataZoomer->zoom(other);
             EXPECT_EQ(dialog.m_resultZoomer->zoomRect(), other);
         }},
        {"a taken name, compared without case, gets _1",
         [](Project& p, Boxes&) {
             new NodeMatrix(QStringLiteral("spectra_snv"), arma::mat(2, 2, arma::fill::ones), true, true, &p.root);
             SNVDlg dialog(p.model.get(), &p.root);
             p.choose(dialog, p.matrix);
             pressOK(dialog);
             // Two nodes from the start, the one holding the taken name, and the result.
             ASSERT_EQ(p.root.GetChildren().size(), 4);
             EXPECT_EQ(p.root.GetChildren().last()->GetName(), "Spectra_SNV_1");
         }},
        {"OK after a failed run adds nothing, keeps the dialog open and says so; a mended run is added",
         [](Project& p, Boxes& boxes) {
             DeTrendingDialog dialog(p.model.get(), &p.root);
             p.choose(dialog, p.matrix);
             // Ticking the preview calculates at once, so a valid result exists before the order
             // is spoilt. This makes sure that an outdated result is not added later.
             dialog.m_previewBox->setChecked(true);
             ASSERT_NE(dialog.resultMatrix(), nullptr);
             // With the preview on, the changed value triggers a run by itself, and that run shows
             // the first box.
             dialog.panel()->m_order->setValue(150); // beyond the 99 a 100-column row allows
             EXPECT_EQ(boxes.texts, QStringList{"Information|Calculation Failed"});
             pressOK(dialog);
             // OK does not take the failed preview as final but tries again, which brings the
             // second box.
             EXPECT_EQ(boxes.texts.size(), 2);
             EXPECT_NE(dialog.result(), QDialog::Accepted);
             EXPECT_EQ(p.root.GetChildren().size(), 2);
             EXPECT_EQ(dialog.getResultMatrix(), nullptr);

             // With the preview off, the new order does not start a run; the calculation is left
             // to OK.
             dialog.m_previewBox->setChecked(false);
             dialog.panel()->m_order->setValue(2);
             pressOK(dialog);
             EXPECT_EQ(dialog.result(), QDialog::Accepted);
             ASSERT_EQ(p.root.GetChildren().size(), 3);
             // The step recorded in the added matrix has to describe the mended parameters, not
             // those of the failed run.
             EXPECT_EQ(lastStep(qobject_cast<NodeMatrix*>(p.root.GetChildren().last()))->GetDescription(),
                       dialog.command()->GetDescription());
         }},
        {"OK without preview runs once; a failure shows one box and adds nothing",
         [](Project& p, Boxes& boxes) {
             DeTrendingDialog dialog(p.model.get(), &p.root);
             p.choose(dialog, p.matrix);
             dialog.panel()->m_order->setValue(150);
             // Exactly one box is expected: a second run within the same OK would show another.
             pressOK(dialog);
             EXPECT_EQ(boxes.texts, QStringList{"Information|Calculation Failed"});
             EXPECT_EQ(p.root.GetChildren().size(), 2);
             EXPECT_NE(dialog.result(), QDialog::Accepted);
         }},
        {"Cancel adds nothing and the chosen data is never changed",
         [](Project& p, Boxes&) {
             // A copy by value; a reference would follow any change made in place and the
             // comparison could not fail.
             const arma::mat before = *p.matrix->getMat();
             SNVDlg dialog(p.model.get(), &p.root);
             p.choose(dialog, p.matrix);
             dialog.m_previewBox->setChecked(true);
             dialog.m_buttonBox->button(QDialogButtonBox::Cancel)->click();
             EXPECT_EQ(dialog.result(), QDialog::Rejected);
             EXPECT_EQ(p.root.GetChildren().size(), 2);
             EXPECT_TRUE(arma::approx_equal(*p.matrix->getMat(), before, "absdiff", 0.0));
         }},
    };
    for (const auto& [name, run] : cases) {
        // Adds the case's title to every failure message, since the line number alone points into
        // a lambda of a long table.
        SCOPED_TRACE(name);
        // Built anew for each pass, so nodes added or boxes shown by one case do not enter the
        // counts of the next.
        Project p;
        Boxes boxes;
        run(p, boxes);
    }
}

TEST(PretreatBaseDialog, CommandMessagesReachTheOpener)
{
    Project p;
    SNVDlg dialog(p.model.get(), &p.root);
    QStringList texts;
    // Connected before anything is chosen or run, so messages from both stages are collected.
    QObject::connect(&dialog, &PretreatBaseDialog::reportMsg,
                     [&texts](QSharedPointer<Msg> msg) { texts << msg->text; });
    p.choose(dialog, p.matrix);
    pressOK(dialog);
    // Asserted, because first() must not be called on an empty list.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts.first().endsWith("Spectra"));
}
