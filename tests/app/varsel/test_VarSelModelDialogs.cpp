/*
 * Exercises VarSelModelDialog, whose SR, VIP and UVE kinds score variables from a fitted model.
 * Each test builds a project, adds a matrix to the dialog and works its widgets, while an Answers
 * object replies to prompts and counts runs. The limits on components follow from samples and
 * cross-validation segments, a run fills plot, table and command together, and OK turns the
 * current selection into a new matrix. Parameters changed after a run must be confirmed at OK; the
 * threshold is the exception, because it merely filters scores already computed.
 */
#include "VarSelFixture.h"

#include "varsel/VarSelModelDialogs.h"
#include "varsel/VarSelPropertyWidgets.h"

#include "varsel/NodeCommandVarSelUVE.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <gtest/gtest.h>

using namespace varseltest;

namespace {

QPushButton* ok(VarSelectBaseDialog& d)
{
    return d.m_buttonBox->button(QDialogButtonBox::Ok);
}

// The gasoline spectra with octane as y1.
NodeMatrix* gasoline(NodeBase* parent)
{
    // Returns null when either text file can't be read, so callers have to check before using the
    // matrix. On success the node is attached to the given parent; the caller resets the model.
    arma::mat x;
    arma::mat y;
    const std::string dir = std::string(VELTRANE_TEST_DATA_DIR) + "/pls/";
    if (!x.load(dir + "gasoline_X.txt", arma::raw_ascii) || !y.load(dir + "gasoline_y.txt", arma::raw_ascii))
        return nullptr;
    return new YMatrix("Gasoline", x, y, parent);
}

// The curves of a plot drawn in the pen's colour.
int curvesIn(QwtPlot* plot, Qt::GlobalColor colour)
{
    // The item list is filtered to curves by type id, which is what makes the static_cast to
    // QwtPlotCurve valid. Pen colours are compared as QColor, so the global colour is converted
    // first.
    int count = 0;
    for (QwtPlotItem* item : plot->itemList(QwtPlotItem::Rtti_PlotCurve))
        if (static_cast<QwtPlotCurve*>(item)->pen().color() == QColor(colour))
            ++count;
    return count;
}

} // namespace

TEST(VarSelModelDialogs, RangesFollowTheChosenData)
{
    Project p;
    auto* wide = new YMatrix("Wide", classData(10, 50), classY(10), &p.root);
    p.model.beginResetModel();
    p.model.endResetModel();

    VarSelModelDialog sr(VarSelModelDialog::SR_PLS, &p.model, &p.root);
    EXPECT_EQ(sr.windowTitle(), "SR(PLS) for Variable Selection");
    EXPECT_EQ(sr.m_tabWidget->count(), 1);
    EXPECT_EQ(sr.m_maxLVSpin->value(), 7);
    EXPECT_EQ(sr.m_centerCombo->currentText(), "Mean");
    EXPECT_EQ(sr.m_scaleCombo->currentText(), "None");
    EXPECT_DOUBLE_EQ(sr.m_thresholdSpin->value(), 1.0);
    p.add(sr, wide);
    EXPECT_EQ(sr.m_maxLVSpin->minimum(), 1);
    // Ten samples leave at most 10 - 1 = 9 components, although there are 50 variables.
    EXPECT_EQ(sr.m_maxLVSpin->maximum(), 9);
    EXPECT_EQ(sr.m_maxVarNumSpin->maximum(), 50);
    EXPECT_EQ(sr.m_maxVarNumSpin->value(), 50);

    VarSelModelDialog single(VarSelModelDialog::VIP_PLS, &p.model, &p.root);
    p.add(single, p.m1);
    EXPECT_EQ(single.m_maxLVSpin->minimum(), 1);
    // Minimum and maximum meet at 1, so the spin box stays valid but offers no choice.
    EXPECT_EQ(single.m_maxLVSpin->maximum(), 1);

    VarSelModelDialog uve(VarSelModelDialog::UVE_PLS, &p.model, &p.root);
    EXPECT_EQ(uve.m_tabWidget->count(), 2);
    EXPECT_EQ(uve.property()->m_noiseSpin->value(), 100);
    p.add(uve, p.m20);
    // 20 samples settle at 10 segments of 2: 20 - 2 - 1 LVs at most.
    EXPECT_EQ(uve.m_segNumSpin->value(), 10);
    EXPECT_EQ(uve.m_maxLVSpin->maximum(), 17);
    uve.m_cvCombo->setCurrentIndex(2); // blocks of 2
    uve.m_segNumSpin->setValue(5);      // 5 blocks of 4
    // The largest segment is left out of a fit, and one more is taken off: 20 - 4 - 1 = 15.
    EXPECT_EQ(uve.m_maxLVSpin->maximum(), 15);
}

TEST(VarSelModelDialogs, ClassLabelYOnlyForTheDiscriminantMethods)
{
    for (auto kind : {VarSelModelDialog::SR_PLS, VarSelModelDialog::SR_PLSDA}) {
        Project p;
        VarSelModelDialog dialog(kind, &p.model, &p.root);
        p.add(dialog, p.m20);
        // Both kinds get the same y with a fraction in it. The discriminant one refuses before any
        // run starts, while the regression one accepts it and plots.
        dialog.m_yCombo->setCurrentIndex(1); // holds 1.5
        dialog.m_maxLVSpin->setValue(2);
        Answers answers;
        dialog.m_computeBtn->click();
        if (kind == VarSelModelDialog::SR_PLSDA) {
            EXPECT_EQ(answers.runs, 0);
            EXPECT_EQ(answers.texts, QStringList("Please Select Class Label y (Each element in the y vector is an "
                                                 "integer) First."));
        } else {
            EXPECT_EQ(answers.runs, 1);
            EXPECT_TRUE(dialog.resultPlotted()) << answers.texts.join('|').toStdString();
            EXPECT_EQ(dialog.m_resultPlot->axisTitle(QwtPlot::yLeft).text(), "SR");
        }
    }
}

TEST(VarSelModelDialogs, DefaultParametersRestoreTheStoredValues)
{
    Project p;
    VarSelModelDialog dialog(VarSelModelDialog::UVE_PCR, &p.model, &p.root);
    // These values differ from the stored 100, 7 and 1, so the checks after the click fail if the
    // button leaves one of them alone.
    dialog.property()->m_noiseSpin->setValue(33);
    dialog.m_maxLVSpin->setValue(3);
    dialog.m_centerCombo->setCurrentIndex(0);
    dialog.m_thresholdSpin->setValue(4);
    dialog.m_defParaBtn->click();
    EXPECT_EQ(dialog.property()->m_noiseSpin->value(), 100);
    EXPECT_EQ(dialog.m_maxLVSpin->value(), 7);
    EXPECT_EQ(dialog.getCenterMethod(), 0);
    EXPECT_DOUBLE_EQ(dialog.m_thresholdSpin->value(), 1.0);
    EXPECT_EQ(dialog.m_cvCombo->currentText(), "Systematic Selection(Mode 123123)");
}

TEST(VarSelModelDialogs, UveRunShowsNoiseColumnsReselectsAndOkAddsTheReducedMatrix)
{
    Project p;
    NodeMatrix* data = gasoline(&p.root);
    ASSERT_NE(data, nullptr);
    p.model.beginResetModel();
    p.model.endResetModel();
    VarSelModelDialog dialog(VarSelModelDialog::UVE_PLS, &p.model, &p.root);
    p.add(dialog, data);
    dialog.m_maxLVSpin->setValue(4);
    dialog.property()->m_noiseSpin->setValue(20);
    dialog.m_thresholdSpin->setValue(2.0);
    Answers answers;
    dialog.m_computeBtn->click();
    ASSERT_TRUE(dialog.resultPlotted()) << answers.texts.join('|').toStdString();
    const arma::mat t = dialog.values();
    // 401 real variables followed by the 20 noise columns set above; real ones are columns 0 to
    // 400.
    ASSERT_EQ(t.n_cols, 421u);
    EXPECT_EQ(curvesIn(dialog.m_resultPlot, Qt::red), 1); // the noise columns
    ASSERT_NE(dialog.m_lowerThresholdCurve, nullptr);
    // The threshold lines extend over the noise columns too, from 0 to 421.
    EXPECT_EQ(dialog.m_upperThresholdCurve->sample(1), QPointF(421, 2.0));
    EXPECT_EQ(dialog.m_lowerThresholdCurve->sample(0), QPointF(0, -2.0));
    const int selectedBefore = dialog.m_resultTable->rowCount();

    // A higher threshold selects again at once, and is no change at OK.
    const double higher = arma::median(arma::abs(arma::vectorise(t.cols(0, 400))));
    // At least 2.5, so it is above the 2.0 of the run and the selection can't grow. A median of
    // 1.8 gives 2.5, a median of 6 gives 6.
    dialog.m_thresholdSpin->setValue(std::max(2.5, higher));
    EXPECT_EQ(answers.runs, 1);
    EXPECT_LE(dialog.m_resultTable->rowCount(), selectedBefore);
    // The limit is read back from the spin box, which rounds to its decimals, and not taken from
    // the computed number. The small slack absorbs floating-point error.
    for (unsigned int s : dialog.command()->getSelectedIndex())
        EXPECT_GT(std::fabs(t(0, s)), dialog.m_thresholdSpin->value() - 1e-12);
    EXPECT_FALSE(dialog.isOtherParaChanged());

    // Another centring asks at OK; Cancel keeps the results.
    const int shown = dialog.m_resultTable->rowCount();
    // Unlike the threshold, centring goes into the model itself, so the shown results no longer
    // match the settings.
    dialog.m_centerCombo->setCurrentIndex(0);
    answers.answer = QMessageBox::Cancel;
    ok(dialog)->click();
    EXPECT_EQ(answers.texts.last(), "Parameters Setting Success. Do You Want to Apply them for New Running Now?");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.m_resultTable->rowCount(), shown);

    // Back to the run's centring: OK adds the data reduced to the selection.
    dialog.m_centerCombo->setCurrentIndex(1);
    answers.answer = QMessageBox::Ok;
    ok(dialog)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    NodeMatrix* reduced = nullptr;
    // The new node is looked up by its name, the source name followed by "_VarSelPLSUVE", so its
    // place among the children does not matter.
    for (NodeBase* child : p.root.GetChildren())
        if (child->GetName() == "Gasoline_VarSelPLSUVE")
            reduced = qobject_cast<NodeMatrix*>(child);
    ASSERT_NE(reduced, nullptr);
    EXPECT_EQ(int(reduced->getMat()->n_cols), shown);
    NodeBase* history = reduced->GetSubNode(NodeBase::NT_NodeBatchTreatment, false);
    ASSERT_NE(history, nullptr);
    ASSERT_FALSE(history->GetChildren().isEmpty());
    // The command is the last entry in the new matrix's history. It keeps the scores of all 421
    // columns, noise included, though the matrix holds just the selected ones.
    auto* recorded = qobject_cast<NodeCommandVarSelPLSUVE*>(history->GetChildren().last());
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->getUVE().t_values.n_cols, 421u);
}

TEST(VarSelModelDialogs, CancelledRunShowsCalculationFailedAndKeepsThePlot)
{
    Project p;
    VarSelModelDialog dialog(VarSelModelDialog::VIP_PLS, &p.model, &p.root);
    p.add(dialog, p.m100);
    dialog.m_maxLVSpin->setValue(2);
    Answers answers;
    dialog.m_computeBtn->click();
    ASSERT_TRUE(dialog.resultPlotted());
    // Item and row counts are noted after a good run; a cancelled one must neither clear the plot
    // nor add to it.
    const size_t items = dialog.m_resultPlot->itemList().size();
    const int rows = dialog.m_resultTable->rowCount();
    answers.cancelRun = true;
    dialog.m_computeBtn->click();
    EXPECT_EQ(answers.texts.last(), "Calculation Failed");
    EXPECT_EQ(size_t(dialog.m_resultPlot->itemList().size()), items);
    EXPECT_EQ(dialog.m_resultTable->rowCount(), rows);
    EXPECT_TRUE(dialog.resultPlotted());
}
