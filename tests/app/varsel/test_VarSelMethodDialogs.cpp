/*
 * Drives VarSelMethodDialog through its own widgets, one kind of method at a time: data is added,
 * parameters are set, Compute is clicked, and the plot, the result table and the command are
 * compared with each other. An Answers object replies to the prompts, counts the batch runs and
 * keeps the message texts, so it has to exist before the first click that opens one. The tests
 * cover spin box ranges that depend on the data, reselection when the threshold moves, cancelled
 * runs, the S-plot tooltip and the matrix that OK adds to the project.
 */
#include "VarSelFixture.h"

#include "varsel/VarSelMethodDialogs.h"
#include "varsel/VarSelPropertyWidgets.h"

#include "prefs/NodeDefultValue.h"
#include "varsel/NodeCommandVarSel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>

#include <gtest/gtest.h>

using namespace varseltest;

namespace {

QPushButton* ok(VarSelectBaseDialog& d)
{
    return d.m_buttonBox->button(QDialogButtonBox::Ok);
}

NodeMatrix* addMatrix(Project& p, const QString& name, int rows, int cols)
{
    // The node joins the project through the parent given to its constructor. The model is not
    // told of that by itself, so the empty reset pair afterwards makes it and its views read the
    // tree again.
    auto* m = new YMatrix(name, classData(rows, cols), classY(rows), &p.root);
    p.model.beginResetModel();
    p.model.endResetModel();
    return m;
}

// Runs short enough for a test.
void shorten(VarSelMethodDialog& d)
{
    // para() gives null when the dialog's parameter page is of another type, so each block touches
    // just the kinds that have that page and the function can be called for any kind.
    if (auto* w = d.para<varSelect_CarsPLS_PropertyWidget>())
        w->m_runTimesSpin->setValue(10);
    if (auto* w = d.para<varSelect_MCUVE_PropertyWidget>()) {
        w->m_runTimesSpin->setValue(20);
        w->m_noiseSpin->setValue(10);
    }
    if (auto* w = d.para<varSelect_MIA_PropertyWidget>())
        w->m_runTimesSpin->setValue(100);
    if (auto* w = d.para<varSelect_RandomFrog_PropertyWidget>()) {
        w->m_runTimesSpin->setValue(20);
        w->m_initVarSpin->setValue(3);
    }
    // isHidden() is true just for a widget hidden explicitly, so the test also works on a dialog
    // that was never shown. The smaller of 2 and the maximum is taken: data that allows one
    // component gets 1.
    if (!d.m_maxLVSpin->isHidden())
        d.m_maxLVSpin->setValue(std::min(2, d.m_maxLVSpin->maximum()));
}

} // namespace

TEST(VarSelMethodDialogs, RangesOfMiaAndMovingWindowFollowTheVariables)
{
    Project p;
    NodeMatrix* fifty = addMatrix(p, "Fifty", 30, 50);
    VarSelMethodDialog mia(VarSelMethodDialog::MIA_SVC, &p.model, &p.root);
    EXPECT_TRUE(mia.m_maxLVSpin->isHidden());
    EXPECT_EQ(mia.m_tabWidget->count(), 2);
    p.add(mia, fifty);
    EXPECT_EQ(mia.m_maxVarNumSpin->minimum(), 1);
    EXPECT_EQ(mia.m_maxVarNumSpin->maximum(), 50);
    EXPECT_EQ(mia.m_maxVarNumSpin->value(), 50);
    auto* w = mia.para<varSelect_MIA_PropertyWidget>();
    // With 50 variables the count runs from 2 to 48, so it stops two short of the full set.
    EXPECT_EQ(w->m_varNumSpin->minimum(), 2);
    EXPECT_EQ(w->m_varNumSpin->maximum(), 48);

    // This is a reference into the shared defaults, so writing to it changes what later dialogs
    // and tests see. The old size is put back as soon as the dialog is constructed.
    auto& stored = NodeDefultValue::Instance()->getVarSelMWPLS();
    const int before = stored.m_nWndSize;
    stored.m_nWndSize = 10;
    NodeMatrix* fortyOne = addMatrix(p, "FortyOne", 30, 41);
    VarSelMethodDialog window(VarSelMethodDialog::MWPLS, &p.model, &p.root);
    stored.m_nWndSize = before;
    EXPECT_EQ(window.m_tabWidget->count(), 1);
    p.add(window, fortyOne);
    auto* size = window.para<varSelect_MWPLS_PropertyWidget>()->m_windowSpin;
    // The stored even size 10 shows up as the odd 9. The upper end is half of the 41 variables
    // rounded down, 20.
    EXPECT_EQ(size->minimum(), 7);
    EXPECT_EQ(size->maximum(), 20);
    EXPECT_EQ(size->value(), 9);
    // The component limit is the window size less one, 9 - 1 = 8, and follows the spin box at
    // once: 13 gives 12.
    EXPECT_EQ(window.m_maxLVSpin->maximum(), 8);
    size->setValue(13);
    EXPECT_EQ(window.m_maxLVSpin->maximum(), 12);

    VarSelMethodDialog frog(VarSelMethodDialog::RandomFrogPLS, &p.model, &p.root);
    EXPECT_DOUBLE_EQ(frog.m_thresholdSpin->maximum(), 1.0);
}

TEST(VarSelMethodDialogs, McUveRunDrawsBothLinesAndReselectsAtOnce)
{
    Project p;
    VarSelMethodDialog dialog(VarSelMethodDialog::MCUVE_PLS, &p.model, &p.root);
    EXPECT_EQ(dialog.m_tabWidget->count(), 1);
    p.add(dialog, p.m100);
    shorten(dialog);
    dialog.m_thresholdSpin->setValue(0.5);
    Answers answers;
    dialog.m_computeBtn->click();
    // Exactly one batch run; the count is checked again after the threshold moves to show that no
    // second one started.
    ASSERT_EQ(answers.runs, 1);
    ASSERT_TRUE(dialog.resultPlotted()) << answers.texts.join('|').toStdString();
    const arma::mat t = dialog.values();
    ASSERT_EQ(t.n_cols, 22u); // 12 variables and 10 noise columns
    ASSERT_NE(dialog.m_lowerThresholdCurve, nullptr);
    // Both lines span the plot from x = 0 to the column count, 10 noise columns included, at plus
    // and minus the threshold.
    EXPECT_EQ(dialog.m_upperThresholdCurve->sample(0), QPointF(0, 0.5));
    EXPECT_EQ(dialog.m_lowerThresholdCurve->sample(1), QPointF(22, -0.5));

    // A threshold above all but the strongest real variables: fewer at once.
    arma::rowvec real = arma::abs(t.cols(0, 11));
    // Halfway between the median and the largest absolute value, rounded down to three decimals so
    // that rounding can't lift it above the maximum. A maximum of 5.4321 and a median of 2.1 give
    // 3.76605, cut to 3.766.
    const double raised = std::floor((arma::max(real) + arma::median(real)) / 2 * 1000) / 1000;
    const int before = dialog.m_resultTable->rowCount();
    dialog.m_thresholdSpin->setValue(raised);
    EXPECT_EQ(answers.runs, 1);
    EXPECT_LE(dialog.m_resultTable->rowCount(), before);
    // Three places hold the selection, the plotted curve, the table and the command, and they must
    // agree after each reselection.
    EXPECT_EQ(int(dialog.m_selectedCurve->dataSize()), dialog.m_resultTable->rowCount());
    EXPECT_EQ(int(dialog.command()->getSelectedIndex().n_elem), dialog.m_resultTable->rowCount());
    // The threshold is applied to values already computed, so moving it does not count as a
    // parameter that needs a new run.
    EXPECT_FALSE(dialog.isOtherParaChanged());

    // The ratio within 1e-8 is no change; other running times are.
    auto* w = dialog.para<varSelect_MCUVE_PropertyWidget>();
    w->m_ratioSpin->setValue(w->m_ratioSpin->value() + 1e-9);
    EXPECT_FALSE(dialog.isOtherParaChanged());
    // The finished run used 20, so 21 makes its results out of date and OK asks before going on.
    w->m_runTimesSpin->setValue(21);
    EXPECT_TRUE(dialog.isOtherParaChanged());
    answers.answer = QMessageBox::Cancel;
    ok(dialog)->click();
    EXPECT_EQ(answers.texts.last(), "Parameters Setting Success. Do You Want to Apply them for New Running Now?");
    // Rejected is also the result a dialog holds before it is closed, so this shows that OK did
    // not accept it.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(VarSelMethodDialogs, CarsListsWithoutPlotAndFisherChecksYBeforeAnyRun)
{
    Project p;
    VarSelMethodDialog cars(VarSelMethodDialog::CarsPLS, &p.model, &p.root);
    EXPECT_EQ(cars.m_resultTable->columnCount(), 2);
    EXPECT_EQ(cars.m_resultTable->horizontalHeaderItem(0)->text(), "Variable");
    EXPECT_EQ(cars.m_resultTable->horizontalHeaderItem(1)->text(), "State");
    EXPECT_TRUE(cars.m_thresholdSpin->isHidden());
    p.add(cars, p.m100);
    // CARS picks the variables itself here: the forced lists are disabled, the threshold is
    // hidden, and the table gives a state instead of a score.
    EXPECT_FALSE(cars.m_forceIncludeEdit->isEnabled());
    EXPECT_FALSE(cars.m_excludeSelectBtn->isEnabled());
    shorten(cars);
    Answers answers;
    cars.m_computeBtn->click();
    ASSERT_TRUE(cars.resultListed()) << answers.texts.join('|').toStdString();
    EXPECT_TRUE(cars.m_resultPlot->isHidden());
    // The command still carries a threshold, fixed at 0.99, although the user gets no spin box for
    // it.
    EXPECT_DOUBLE_EQ(cars.command()->getThredShold(), 0.99);
    EXPECT_EQ(cars.m_resultTable->rowCount(), int(cars.command()->getSelectedIndex().n_elem));

    // Cancelled: "Calculation Failed" and the old list stays.
    const int rows = cars.m_resultTable->rowCount();
    answers.cancelRun = true;
    cars.m_computeBtn->click();
    EXPECT_EQ(answers.texts.last(), "Calculation Failed");
    EXPECT_EQ(cars.m_resultTable->rowCount(), rows);

    VarSelMethodDialog fisher(VarSelMethodDialog::Fisher, &p.model, &p.root);
    EXPECT_EQ(fisher.m_tabWidget->count(), 1);
    p.add(fisher, p.m100);
    // The second y is not a vector of integers, so it can't serve as class labels and the check
    // stops the calculation before it starts.
    fisher.m_yCombo->setCurrentIndex(1); // holds 1.5
    // Emptied so that comparing the whole list below proves that this message was the single one
    // shown.
    answers.texts.clear();
    answers.cancelRun = false;
    fisher.m_computeBtn->click();
    EXPECT_EQ(answers.texts,
              QStringList("Please Select Class Label y (Each element in the y vector is an integer) First."));
    EXPECT_FALSE(fisher.resultPlotted());
    fisher.m_yCombo->setCurrentIndex(0);
    fisher.m_computeBtn->click();
    EXPECT_TRUE(fisher.resultPlotted()) << answers.texts.join('|').toStdString();
    // No mirrored line at the negative threshold is drawn for Fisher, unlike MC-UVE.
    EXPECT_EQ(fisher.m_lowerThresholdCurve, nullptr);
    // Both counted runs belong to CARS: the finished one and the cancelled one.
    EXPECT_EQ(answers.runs, 2); // Fisher runs without the batch-run dialog
}

TEST(VarSelMethodDialogs, SPlotLinesMarkersTooltipAndSecondRun)
{
    Project p;
    VarSelMethodDialog dialog(VarSelMethodDialog::SPlot_OPLS, &p.model, &p.root);
    EXPECT_EQ(dialog.m_resultTable->columnCount(), 2);
    EXPECT_EQ(dialog.m_resultPlot->axisTitle(QwtPlot::xBottom).text(), "X-Loading");
    EXPECT_EQ(dialog.m_resultPlot->axisTitle(QwtPlot::yLeft).text(), "Corr(tp,X)");
    // The dialog is really shown at a fixed size because the pixel positions and mouse events
    // further down need a canvas that has been laid out.
    dialog.resize(900, 700);
    dialog.show();
    p.add(dialog, p.m100);
    dialog.m_maxLVSpin->setValue(2);
    dialog.m_thresholdSpin->setValue(0.05);
    Answers answers;
    dialog.m_computeBtn->click();
    ASSERT_TRUE(dialog.resultPlotted()) << answers.texts.join('|').toStdString();
    ASSERT_NE(dialog.m_allPointsCurve, nullptr);
    ASSERT_EQ(dialog.m_allPointsCurve->dataSize(), 12u);
    // Start values beyond any loading, so the first point replaces both. The vertical threshold
    // lines must reach exactly from the lowest to the highest point.
    double low = 1e300;
    double high = -1e300;
    for (size_t i = 0; i < 12; ++i) {
        low = std::min(low, dialog.m_allPointsCurve->sample(i).y());
        high = std::max(high, dialog.m_allPointsCurve->sample(i).y());
    }
    EXPECT_EQ(dialog.m_rightThresholdLine->sample(0), QPointF(0.05, low));
    EXPECT_EQ(dialog.m_rightThresholdLine->sample(1), QPointF(0.05, high));
    EXPECT_EQ(dialog.m_leftThresholdLine->sample(0), QPointF(-0.05, low));
    EXPECT_EQ(int(dialog.m_selectedCurve->dataSize()), dialog.m_resultTable->rowCount());

    // A press beside the dot farthest from the others names its variable; a
    // press far from every dot clears the tooltip.
    QTest::qWait(50);
    QWidget* canvas = dialog.m_resultPlot->canvas();
    QVector<QPointF> pixels;
    for (size_t i = 0; i < 12; ++i)
        pixels << QPointF(dialog.m_resultPlot->transform(QwtPlot::xBottom, dialog.m_allPointsCurve->sample(i).x()),
                          dialog.m_resultPlot->transform(QwtPlot::yLeft, dialog.m_allPointsCurve->sample(i).y()));
    int lonely = 0;
    double widest = -1;
    // For each dot, find the distance to its nearest neighbour and keep the dot where that is
    // largest. With nearest distances 5, 40 and 8, the second dot wins.
    for (int i = 0; i < 12; ++i) {
        double nearest = 1e300;
        for (int j = 0; j < 12; ++j)
            if (j != i)
                nearest = std::min(nearest, QLineF(pixels[i], pixels[j]).length());
        if (nearest > widest) {
            widest = nearest;
            lonely = i;
        }
    }
    // The press lands about 4 pixels off the dot. With more than 12 pixels to the next one, the
    // chosen dot stays the closest.
    ASSERT_GT(widest, 12.0);
    const QPoint at(int(pixels[lonely].x()) + 3, int(pixels[lonely].y()) - 2);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, at);
    // Dots count from 0 and names from 1, so dot 4 is "Variable5".
    EXPECT_EQ(canvas->toolTip(), QStringLiteral("Variable%1").arg(lonely + 1));
    dialog.showVariableToolTip(QPoint(-500, -500));
    EXPECT_TRUE(canvas->toolTip().isEmpty());

    // A second run replaces the curves; the legend holds the four titled curves.
    dialog.m_computeBtn->click();
    QStringList titles;
    for (QwtPlotItem* item : dialog.m_resultPlot->itemList(QwtPlotItem::Rtti_PlotCurve))
        if (item->testItemAttribute(QwtPlotItem::Legend))
            titles << item->title().text();
    EXPECT_EQ(titles, QStringList({"All", "Selected", "Included by Force", "Excluded by Force"}));
    // Four titled curves and two threshold lines. Curves left over from the first run would raise
    // the number.
    EXPECT_EQ(dialog.m_resultPlot->itemList(QwtPlotItem::Rtti_PlotCurve).size(), 6);
}

TEST(VarSelMethodDialogs, OkOfEveryFamilyAddsTheSelectedColumnsWithTheCommandInTheirHistory)
{
    const VarSelMethodDialog::Kind kinds[] = {
        VarSelMethodDialog::CarsPLS, VarSelMethodDialog::Fisher, VarSelMethodDialog::MCUVE_PLS,
        VarSelMethodDialog::MWPLS, VarSelMethodDialog::RandomFrogPLS,
        VarSelMethodDialog::SPlot_OPLS, VarSelMethodDialog::MIA_SVC};
    for (auto kind : kinds) {
        // A new project for each kind keeps the child count and the last child free of what the
        // previous kind added.
        Project p;
        NodeMatrix* data = addMatrix(p, "Data", 40, 16);
        VarSelMethodDialog dialog(kind, &p.model, &p.root);
        p.add(dialog, data);
        shorten(dialog);
        // A threshold every variable passes: MWPLS keeps small scores; MIA keeps
        // p-values below its significance level, which must stay below 2.
        if (kind == VarSelMethodDialog::MWPLS)
            dialog.m_thresholdSpin->setValue(1000000.0);
        else if (kind == VarSelMethodDialog::MIA_SVC)
            dialog.m_thresholdSpin->setValue(1.5);
        else if (kind != VarSelMethodDialog::CarsPLS)
            dialog.m_thresholdSpin->setValue(0.0);
        Answers answers;
        dialog.m_computeBtn->click();
        // Taken before OK, as the reference for the columns of the matrix that OK creates.
        const arma::Col<unsigned int> selected = dialog.command()->getSelectedIndex();
        ASSERT_GT(dialog.m_resultTable->rowCount(), 0) << kind << answers.texts.join('|').toStdString();
        const int before = p.root.GetChildren().size();
        ok(dialog)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << kind;
        ASSERT_EQ(p.root.GetChildren().size(), before + 1) << kind;
        auto* added = qobject_cast<NodeMatrix*>(p.root.GetChildren().last());
        ASSERT_NE(added, nullptr) << kind;
        ASSERT_EQ(added->getMat()->n_cols, selected.n_elem) << kind;
        // Column k of the new matrix is column selected(k) of the source: a selection of 2 and 5
        // puts source column 5 in column 1. One row is compared as a sample.
        for (arma::uword k = 0; k < selected.n_elem; ++k)
            EXPECT_DOUBLE_EQ((*added->getMat())(3, k), (*data->getMat())(3, selected(k))) << kind;
        NodeBase* history = added->GetSubNode(NodeBase::NT_NodeBatchTreatment, false);
        ASSERT_NE(history, nullptr) << kind;
        EXPECT_NE(history->GetSubNode(dialog.command()->GetNodeType(), false), nullptr) << kind;
    }
}
