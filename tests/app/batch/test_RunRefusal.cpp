// A batch that refuses data holding a value that is not a finite number
// says why in the run window's box, naming the cell.

#include "RunEndWatch.h"
#include "RunFixtures.h"

#include "batch/BatchTreatmentDlg.h"
#include "commands/NodeCommandModelPCA.h"

#include <gtest/gtest.h>

#include <limits>

using namespace runtest;

// The run window shows why the batch refused its data and tells the caller
// it did, so that no failure box of the caller's follows.
TEST(RunRefusal, ABatchRefusingItsDataSaysWhyInTheRunWindow)
{
    BoxCatcher boxes;
    NodeBatchTreatment batch(QStringLiteral("Batch Methods Used"));
    auto* command = new NodeCommandModelPCA(&batch);
    command->setParm(arma::Row<double>(), arma::Col<unsigned int>(), 2, VLT::CV_Systematic123123, 3, 1,
                     VLT::PCA::PCA_SVD, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    arma::mat data = arma::reshape(arma::regspace(1.0, 60.0), 12, 5) + arma::randu(12, 5);
    data(4, 3) = std::numeric_limits<double>::infinity();
    auto* x = new NodeMatrix(QStringLiteral("Spectra"), data, true, true);
    NodeBase* output = nullptr;
    {
        BatchTreatmentDlg dialog(&batch, output, x, true, nullptr, nullptr, nullptr, nullptr, QStringList(), false,
                                 true, false);
        dialog.takeOverInputs();
        dialog.show();
        dialog.on_pushButtonStart_clicked();
        ASSERT_TRUE(waitFor([&] { return !dialog.isVisible(); }));
        EXPECT_EQ(dialog.m_result, -1);
        EXPECT_TRUE(dialog.toldWhy());
    }
    EXPECT_EQ(output, nullptr);
    delete output;
    // The matrix names its rows "#_1".. and its columns "Var_1"..
    EXPECT_EQ(boxes.boxes, QStringList{"Warning!|\"Spectra\" holds an invalid X value at cell(#_5, Var_4): inf is not "
                                       "a finite number."});
}

// Started from a window, the run ends before its box says why, and the box
// stands over that window: closing the run window while the box is up
// leaves the box, and its words, to the user.
TEST(RunRefusal, TheBoxOutlivesTheRunWindow)
{
    NodeBatchTreatment batch(QStringLiteral("Batch Methods Used"));
    auto* command = new NodeCommandModelPCA(&batch);
    command->setParm(arma::Row<double>(), arma::Col<unsigned int>(), 2, VLT::CV_Systematic123123, 3, 1,
                     VLT::PCA::PCA_SVD, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    arma::mat data = arma::reshape(arma::regspace(1.0, 60.0), 12, 5) + arma::randu(12, 5);
    data(1, 0) = std::numeric_limits<double>::quiet_NaN();
    QDialog starter;
    starter.show();
    RunEndWatch<BatchTreatmentDlg> watch;
    NodeBase* output = nullptr;
    bool toldWhy = false;
    const int result = BatchTreatmentDlg::runTakingOver(&batch, output,
                                                        new NodeMatrix(QStringLiteral("Spectra"), data, true, true),
                                                        nullptr, nullptr, QStringList(), &starter, nullptr, &toldWhy);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(toldWhy);
    EXPECT_EQ(output, nullptr);
    delete output;
    ASSERT_EQ(watch.boxes.size(), 1);
    const auto& box = watch.boxes.front();
    EXPECT_EQ(box.text.toStdString(),
              "\"Spectra\" holds an invalid X value at cell(#_2, Var_1): nan is not a finite number.");
    EXPECT_EQ(box.over, &starter);
    EXPECT_FALSE(box.runWindowShown);
    EXPECT_TRUE(box.stayed);
}
