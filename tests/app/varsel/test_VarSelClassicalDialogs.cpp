/*
 * Drives the weighted W, unweighted W and stepwise MLR dialogs from adding a matrix, through the
 * run, to the result table and the OK button. The Project fixture supplies the matrices, and
 * Answers replies to each box and run window, so a click on the compute button returns only when
 * the run has ended. Weighted and stepwise runs go through the run window; the unweighted one
 * calculates in applyBatchHere, which a subclass overrides to force failures. Answers has to be
 * alive before a click that opens a box or a run.
 */
#include "VarSelFixture.h"

#include "varsel/VarSelClassicalDialogs.h"

#include "varsel/NodeCommandVarSel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace varseltest;

namespace {

QPushButton* ok(VarSelectBaseDialog& d)
{
    return d.m_buttonBox->button(QDialogButtonBox::Ok);
}

// Looks at the direct children of root and matches part of the name, so a result that was renamed
// to stay unique can still be found.
QList<NodeBase*> matricesNamed(Project& p, const QString& part)
{
    QList<NodeBase*> found;
    for (NodeBase* child : p.root.GetChildren())
        if (child->GetName().contains(part))
            found << child;
    return found;
}

// The variables whose W stays below the threshold (smaller is better), 1-based.
QStringList below(const arma::mat& scores, double threshold)
{
    // Builds the same texts as the first column of the result table: column 0 of the scores is
    // variable "1". A score equal to the threshold is left out.
    QStringList numbers;
    for (arma::uword j = 0; j < scores.n_cols; ++j)
        if (scores(0, j) < threshold)
            numbers << QString::number(j + 1);
    return numbers;
}

} // namespace

TEST(VarSelWDialogs, RunDrawsOneThresholdLineReselectsWithoutRunAndOkAddsTheReducedMatrix)
{
    Project p;
    VarSelectDlg_WeightedW dialog(&p.model, &p.root);
    EXPECT_EQ(dialog.windowTitle(), "Weighted Method for Variable Selection");
    EXPECT_EQ(dialog.m_tabWidget->count(), 1);
    EXPECT_TRUE(dialog.m_maxLVSpin->isHidden());
    EXPECT_DOUBLE_EQ(dialog.m_thresholdSpin->value(), 1.0);
    p.add(dialog, p.m100);
    // The limit follows the added matrix, which has 12 columns.
    EXPECT_EQ(dialog.m_maxVarNumSpin->maximum(), 12);
    EXPECT_EQ(dialog.m_maxVarNumSpin->value(), 12);

    Answers answers;
    dialog.m_thresholdSpin->setValue(0.0);
    dialog.m_computeBtn->click();
    ASSERT_EQ(answers.runs, 1);
    ASSERT_TRUE(dialog.resultPlotted()) << answers.texts.join('|').toStdString();
    const arma::mat w = dialog.values();
    ASSERT_EQ(w.n_cols, 12u);
    EXPECT_TRUE(ok(dialog)->isEnabled());
    EXPECT_EQ(dialog.m_resultPlot->axisTitle(QwtPlot::yLeft).text(), "Weighted w");
    ASSERT_NE(dialog.m_upperThresholdCurve, nullptr);
    EXPECT_EQ(dialog.m_lowerThresholdCurve, nullptr);
    // The threshold line runs from x = 0 to x = 12, the number of variables, at the height of the
    // threshold.
    EXPECT_EQ(dialog.m_upperThresholdCurve->sample(1), QPointF(12, 0.0));

    // A threshold between the scores re-selects at once, without a run.
    const double middle = arma::median(arma::vectorise(w));
    dialog.m_thresholdSpin->setValue(middle);
    EXPECT_EQ(answers.runs, 1);
    // The spin box rounds to its own number of decimals, so the checks use the value it holds and
    // not the exact median.
    EXPECT_EQ(dialog.m_upperThresholdCurve->sample(0), QPointF(0, dialog.m_thresholdSpin->value()));
    QStringList shown = column(*dialog.m_resultTable, 0);
    EXPECT_EQ(shown, below(w, dialog.m_thresholdSpin->value()));
    EXPECT_EQ(dialog.m_selectedCurve->dataSize(), size_t(shown.size()));
    // A threshold alone does not make the result outdated, so OK can add the matrix without
    // offering a new run.
    EXPECT_FALSE(dialog.isOtherParaChanged());

    ok(dialog)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QList<NodeBase*> added = matricesNamed(p, "_VarSelWeightedW");
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first()->GetName(), "M100_VarSelWeightedW");
    auto* reduced = qobject_cast<NodeMatrix*>(added.first());
    ASSERT_NE(reduced, nullptr);
    // The reduced matrix keeps one column for each variable listed in the table.
    EXPECT_EQ(int(reduced->getMat()->n_cols), shown.size());

    // A second dialog on the same matrix adds under a new name.
    VarSelectDlg_WeightedW second(&p.model, &p.root);
    p.add(second, p.m100);
    // Smaller scores are better, so a very high threshold leaves OK something to add.
    second.m_thresholdSpin->setValue(1000000.0);
    second.m_computeBtn->click();
    ok(second)->click();
    const QList<NodeBase*> both = matricesNamed(p, "_VarSelWeightedW");
    ASSERT_EQ(both.size(), 2);
    EXPECT_NE(both.at(0)->GetName(), both.at(1)->GetName());
}

TEST(VarSelWDialogs, OkAsksAgainAfterAnotherYAndAddsNothingWhenTheNewRunFails)
{
    Project p;
    VarSelectDlg_UnweightedW dialog(&p.model, &p.root);
    p.add(dialog, p.m100);
    Answers answers;
    // click() does nothing on a disabled button, so OK is enabled by hand to reach the message for
    // an empty result before any run.
    ok(dialog)->setEnabled(true);
    ok(dialog)->click();
    EXPECT_EQ(answers.texts, QStringList("Variable Selection results is empty."));
    dialog.m_thresholdSpin->setValue(1000000.0);
    dialog.m_computeBtn->click();
    ASSERT_TRUE(dialog.resultPlotted()) << answers.texts.join('|').toStdString();
    const int before = p.root.GetChildren().size();

    // Another y: OK offers a new run; Cancel keeps the dialog open.
    answers.texts.clear();
    dialog.m_yCombo->setCurrentIndex(1);
    EXPECT_TRUE(dialog.isOtherParaChanged());
    answers.answer = QMessageBox::Cancel;
    ok(dialog)->click();
    EXPECT_EQ(answers.texts,
              QStringList("Parameters Setting Success. Do You Want to Apply them for New Running Now?"));
    // Rejected is also the value a QDialog starts with, so this shows that OK did not accept the
    // dialog.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(p.root.GetChildren().size(), before);
}

namespace {

// The unweighted run with its outcome chosen by the test.
class FailingUnweightedW : public VarSelectDlg_UnweightedW
{
public:
    using VarSelectDlg_UnweightedW::VarSelectDlg_UnweightedW;
    // Must be set before the compute button is clicked, as calling an empty std::function throws
    // an exception of its own.
    std::function<int()> outcome;

protected:
    // The override owns copy and deletes it first, because outcome may throw and a later delete
    // would be skipped.
    int applyBatchHere(NodeBase*&, NodeMatrix* copy) override
    {
        delete copy;
        return outcome();
    }
};

} // namespace

TEST(VarSelWDialogs, UnweightedRunFailuresShowTheirTextsThenCalculationFailed)
{
    const QString failed = "Calculation Failed";
    struct Case
    {
        const char* name;
        std::function<int()> outcome;
        QStringList texts;
    };
    // Lambdas that only throw need the written return type int, since they would otherwise return
    // void and not fit outcome. A returned -4 shows the same text as a thrown bad_alloc, while -1
    // adds no text of its own before the closing message.
    const Case cases[] = {
        {"standard exception", [] () -> int { throw std::runtime_error("broken"); },
         {"Calculate failed!\n\nexception in VarSelectDlg_UnweightedW::on_computeBtn_clicked():  broken", failed}},
        {"thrown out of memory", [] () -> int { throw std::bad_alloc(); }, {"Out of Memory!", failed}},
        {"returned out of memory", [] { return -4; }, {"Out of Memory!", failed}},
        {"other exception", [] () -> int { throw 3; }, {"Calculate failed!", failed}},
        {"other failure", [] { return -1; }, {failed}},
    };
    for (const Case& c : cases) {
        Project p;
        FailingUnweightedW dialog(&p.model, &p.root);
        dialog.outcome = c.outcome;
        p.add(dialog, p.m100);
        Answers answers;
        dialog.m_computeBtn->click();
        EXPECT_EQ(answers.texts, c.texts) << c.name;
        EXPECT_FALSE(dialog.resultPlotted()) << c.name;
    }
}

// Data a selection cannot compute on are refused in one box that names the
// cell, whether the run is on this thread or in the run window.
TEST(VarSelWDialogs, RefusedDataAreToldInOneBox)
{
    for (bool weighted : {false, true}) {
        SCOPED_TRACE(weighted ? "weighted, in the run window" : "unweighted, here");
        Project p;
        // Row 3 and column 4 count from 0 here; the message counts from 1 and names them #_4 and
        // Var_5.
        p.m100->setMat(3, 4, std::numeric_limits<double>::quiet_NaN());
        std::unique_ptr<VarSelectBaseDialog> dialog;
        if (weighted)
            dialog = std::make_unique<VarSelectDlg_WeightedW>(&p.model, &p.root);
        else
            dialog = std::make_unique<VarSelectDlg_UnweightedW>(&p.model, &p.root);
        p.add(*dialog, p.m100);
        Answers answers;
        dialog->m_computeBtn->click();
        EXPECT_EQ(answers.runs, weighted ? 1 : 0);
        // Comparing the whole list also shows that no "Calculation Failed" box follows the
        // refusal.
        EXPECT_EQ(answers.texts,
                  QStringList{"\"M100\" holds an invalid X value at cell(#_4, Var_5): nan is not a finite number."});
        EXPECT_FALSE(dialog->resultPlotted());
    }
}

TEST(VarSelStepMLRDialog, ListsTheSelectionInTwoColumnsWithoutForcedVariables)
{
    Project p;
    VarSelectDlg_StepMLR dialog(&p.model, &p.root);
    EXPECT_EQ(dialog.windowTitle(), "Stepwise MLR Method for Variable Selection");
    EXPECT_EQ(dialog.m_resultTable->columnCount(), 2);
    EXPECT_EQ(dialog.m_resultTable->horizontalHeaderItem(1)->text(), "State");
    EXPECT_DOUBLE_EQ(dialog.m_thresholdSpin->minimum(), 0.01);
    EXPECT_DOUBLE_EQ(dialog.m_thresholdSpin->maximum(), 0.99);
    EXPECT_DOUBLE_EQ(dialog.m_thresholdSpin->value(), 0.1);
    p.add(dialog, p.m100);
    EXPECT_FALSE(dialog.m_forceIncludeEdit->isEnabled());
    EXPECT_FALSE(dialog.m_forceExcludeEdit->isEnabled());

    Answers answers;
    dialog.m_thresholdSpin->setValue(0.5);
    dialog.m_computeBtn->click();
    ASSERT_EQ(answers.runs, 1);
    // The run took the threshold from the spin box into the command.
    EXPECT_DOUBLE_EQ(dialog.command()->getThredShold(), 0.5);
    ASSERT_TRUE(dialog.resultListed()) << answers.texts.join('|').toStdString();
    EXPECT_FALSE(dialog.resultPlotted());
    const arma::Col<unsigned int> selected = dialog.command()->getSelectedIndex();
    // An empty selection would leave first(), max() and min() below without a value, so the test
    // stops here.
    ASSERT_GE(selected.n_elem, 1u);
    EXPECT_EQ(dialog.m_resultTable->rowCount(), int(selected.n_elem));
    EXPECT_EQ(column(*dialog.m_resultTable, 1).first(), "Selected");

    // Sorting: the first click on "Variable" goes descending, the next ascending.
    dialog.m_resultTable->horizontalHeader()->sectionClicked(0);
    // Selected indexes count from 0 and the table from 1, hence the added one. The order has to be
    // numeric: sorted as text, 9 would come above 12.
    EXPECT_EQ(column(*dialog.m_resultTable, 0).first(), QString::number(selected.max() + 1));
    dialog.m_resultTable->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(column(*dialog.m_resultTable, 0).first(), QString::number(selected.min() + 1));

    // A new threshold waits for the next run: the selection stays.
    dialog.m_thresholdSpin->setValue(0.2);
    // The spin box writes to the command at once, even though no run has started.
    EXPECT_DOUBLE_EQ(dialog.command()->getThredShold(), 0.2);
    EXPECT_EQ(dialog.command()->getSelectedIndex().n_elem, selected.n_elem);
}

TEST(VarSelStepMLRDialog, CancelledRunShowsCalculationFailedAndKeepsTheResults)
{
    Project p;
    VarSelectDlg_StepMLR dialog(&p.model, &p.root);
    p.add(dialog, p.m100);
    Answers answers;
    dialog.m_computeBtn->click();
    ASSERT_TRUE(dialog.resultListed());
    const int rows = dialog.m_resultTable->rowCount();
    const int before = p.root.GetChildren().size();
    // The responder reads this flag when a run window opens, so the first run finished normally
    // and the next one is closed at once.
    answers.cancelRun = true;
    answers.texts.clear();
    dialog.m_computeBtn->click();
    // Only the last text is checked, as other boxes may come before it.
    EXPECT_EQ(answers.texts.last(), "Calculation Failed");
    EXPECT_EQ(dialog.m_resultTable->rowCount(), rows);

    // A failed run offered at OK adds nothing and leaves the dialog open.
    dialog.m_yCombo->setCurrentIndex(1);
    ok(dialog)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(p.root.GetChildren().size(), before);
}
