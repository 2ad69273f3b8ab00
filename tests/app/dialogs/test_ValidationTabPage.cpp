/*
 * Builds a cross-validation page on a step node and a Y matrix, feeds it data through its own
 * matChanged signal and reads the result from its widgets. Page bundles these objects for most of
 * the tests; column() turns a table column into a list, so a whole division compares in one line.
 * The table counts samples from 1, while getCVIndex() gives for each sample its segment counted
 * from 0. Two separate verdicts are checked: the enable signal, which follows samples found in no
 * row, and isSegmentTableComplete(), which follows rows without samples.
 */
#include "ModelDialogFixture.h"

#include "dialogs/ValidationTabPage.h"

#include "commands/NodeCommandModelPLS.h"
#include "matrix/NodeMatrix.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace dialogtest;

namespace {

std::unique_ptr<NodeCommandModelPLS> plsStep(VLT::CV_Type type, int folds)
{
    auto step = std::make_unique<NodeCommandModelPLS>();
    step->setParm(VLT::PLS1::PLS_NIPALS, type, VLT::CV_Y_Original, folds, 5, 1, arma::Col<unsigned int>(),
                  arma::Row<double>(), arma::Row<double>(), VLT::CDataPretreat::Center_Mean,
                  VLT::CDataPretreat::Scale_None);
    return step;
}

std::unique_ptr<YMatrix> samples(int n)
{
    return std::make_unique<YMatrix>("X", n, 4, responses(n), QVector<QString>{"y"}, nullptr);
}

// Each row must hold an item in this column, since the result of item() is dereferenced unchecked.
QStringList column(const QTableWidget* table, int col)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, col)->text();
    return texts;
}

// The page as the batch dialog drives it: built, then sent its data.
struct Page
{
    // Declared before page: members are built in this order and destroyed in reverse, so the raw
    // pointers given to the page outlive it.
    std::unique_ptr<NodeCommandModelPLS> step;
    std::unique_ptr<YMatrix> data;
    ValidationTabPage page;
    Page(VLT::CV_Type type, int folds, int n)
        : step(plsStep(type, folds)), data(samples(n)), page(data.get(), step.get())
    {
        emit page.matChanged(data.get());
    }
    void editRow(int row, const QString& text)
    {
        // The current cell selects the row that receives the line edit's text, so it is set first.
        // The text lands in column index 2, the third one.
        page.tableWidget_Segments->setCurrentCell(row, 0);
        page.lineEdit_CurrentSegment->setText(text);
        page.writeLineEditToCol3();
    }
};

} // namespace

TEST(ValidationTabPage, ShowsTheStepsDivisionOfTheData)
{
    Page p(VLT::CV_Systematic123123, 3, 10);
    EXPECT_EQ(p.page.comboBox_CVMethod->currentText(), "Systematic Selection (Mode 123123)");
    EXPECT_EQ(p.page.spinBox_Segments->value(), 3);
    // 10 / 3 rounded down; the table below shows the real sizes, where the left-over tenth sample
    // makes the first segment 4.
    EXPECT_EQ(p.page.spinBox_SamplesPerSegment->value(), 3);
    EXPECT_EQ(column(p.page.tableWidget_Segments, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(p.page.tableWidget_Segments, 1), QStringList({"4", "3", "3"}));
    EXPECT_EQ(column(p.page.tableWidget_Segments, 2), QStringList({"1,4,7,10", "2,5,8", "3,6,9"}));
    EXPECT_TRUE(p.page.isSegmentTableComplete());
    // Sample i, counted from 0, goes to segment i % 3: the last one, 9, is back in segment 0.
    const arma::Col<unsigned int> expected{0, 1, 2, 0, 1, 2, 0, 1, 2, 0};
    EXPECT_TRUE(arma::all(p.page.getCVIndex() == expected));
}

TEST(ValidationTabPage, NewDataReloadsTheStepAndDropsHandEdits)
{
    Page p(VLT::CV_Systematic123123, 3, 10);
    // The enum value doubles as the index in the combo box.
    p.page.comboBox_CVMethod->setCurrentIndex(VLT::CV_Custom);
    p.editRow(0, "1,2,3");
    ASSERT_EQ(p.page.tableWidget_Segments->item(0, 2)->text(), "1,2,3");

    // The same matrix sent again still counts as new data: the step's method replaces Custom and
    // the edited row is gone.
    emit p.page.matChanged(p.data.get());
    EXPECT_EQ(p.page.comboBox_CVMethod->currentIndex(), int(VLT::CV_Systematic123123));
    EXPECT_EQ(column(p.page.tableWidget_Segments, 2), QStringList({"1,4,7,10", "2,5,8", "3,6,9"}));

    // Other data: limits and table follow it; no data leaves no segments.
    auto twelve = samples(12);
    emit p.page.matChanged(twelve.get());
    // At most one segment per sample.
    EXPECT_EQ(p.page.spinBox_Segments->maximum(), 12);
    EXPECT_EQ(column(p.page.tableWidget_Segments, 2), QStringList({"1,4,7,10", "2,5,8,11", "3,6,9,12"}));
    emit p.page.matChanged(nullptr);
    EXPECT_EQ(p.page.tableWidget_Segments->rowCount(), 0);
    EXPECT_EQ(p.page.getCVIndex().n_elem, 0u);
}

TEST(ValidationTabPage, CustomSegmentsReportMissingAndEmptyRows)
{
    Page p(VLT::CV_Custom, 5, 10);
    ASSERT_EQ(column(p.page.tableWidget_Segments, 2), QStringList({"1,6", "2,7", "3,8", "4,9", "5,10"}));
    // Created after the page has its data, so it records only what the changes below emit.
    QSignalSpy enable(&p.page, &ValidationTabPage::enableOKApplyBtnSignal);

    // Custom rows are not divided anew: the fifth row goes, and its samples 5 and 10 belong to no
    // segment.
    p.page.spinBox_Segments->setValue(4);
    EXPECT_EQ(p.page.tableWidget_Segments->rowCount(), 4);
    EXPECT_EQ(p.page.lineEdit_NotFound->text(), "5,10");
    ASSERT_FALSE(enable.isEmpty());
    EXPECT_FALSE(enable.last().at(0).toBool());
    // Still true, as each of the four remaining rows has samples; the missing ones show only in
    // the signal.
    EXPECT_TRUE(p.page.isSegmentTableComplete());
    // A sample in no row falls into segment 0.
    EXPECT_EQ(p.page.getCVIndex()(4), 0u);
    EXPECT_EQ(p.page.getCVIndex()(9), 0u);

    // Samples 2 and 7 move out of the second row, because a sample stays in one row only. That row
    // is left empty while no sample is missing, so both verdicts swap.
    p.editRow(0, "1,6,2,7,5,10");
    EXPECT_EQ(p.page.tableWidget_Segments->item(1, 2)->text(), "");
    EXPECT_EQ(p.page.tableWidget_Segments->item(0, 1)->text(), "6");
    EXPECT_TRUE(p.page.lineEdit_NotFound->text().isEmpty());
    EXPECT_TRUE(enable.last().at(0).toBool());
    EXPECT_FALSE(p.page.isSegmentTableComplete());
}

TEST(ValidationTabPage, SegmentCountsKeepTheirValueOnLargeData)
{
    Page p(VLT::CV_Systematic123123, 10, 500);
    EXPECT_EQ(p.page.spinBox_SamplesPerSegment->value(), 50);
    p.page.spinBox_Segments->setValue(2);
    // 500 samples in 2 segments need 250 in the other box, beyond QSpinBox's default maximum of
    // 99. Both values must hold without being clamped.
    EXPECT_EQ(p.page.spinBox_Segments->value(), 2);
    EXPECT_EQ(p.page.spinBox_SamplesPerSegment->value(), 250);
    EXPECT_EQ(p.page.tableWidget_Segments->rowCount(), 2);
}

TEST(ValidationTabPage, AStepOfAnotherKindKeepsThePagesValues)
{
    // Not a PLS step, so there is no division to load: the page stays on leave-one-out, with 10
    // rows for 10 samples.
    NodeBase other(QStringLiteral("other"));
    auto data = samples(10);
    ValidationTabPage page(data.get(), &other);
    emit page.matChanged(data.get());
    EXPECT_EQ(page.comboBox_CVMethod->currentText(), "Leave-One-Out (LOO))");
    EXPECT_EQ(page.tableWidget_Segments->rowCount(), 10);
}
