/*
 * Drives the MATLAB import dialog against a fixture file and checks what the user sees and what
 * reaches the project tree. Each test builds a project root, opens the dialog on a fixture, sets
 * the X, Y and axis combos and their transpose boxes, then calls slot_ok directly. A refused
 * import must leave a warning and no node, while an accepted one adds a NodeMatrix below the root.
 * The warning recorder is created before the dialog, because the constructor itself can already
 * warn.
 */
#include "import/LoadDataFromMatlabDlg.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include "ImportTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <gtest/gtest.h>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeProject;

namespace {

// The ASSERT leaves only this helper, not the calling test, so after a missing text the test runs
// on with the combo unchanged and one failure recorded.
void choose(QComboBox* combo, const QString& text)
{
    const int i = combo->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    combo->setCurrentIndex(i);
}

} // namespace

TEST(MatlabImport, ListsNumericVariablesWithTheirSizes)
{
    WarningRecorder warnings;
    // Declared before the dialog, so it is destroyed after it and the pointer handed to the dialog
    // stays valid.
    NodeProject root("Project");
    loadDataFromMatlabDlg dlg(importFixture("spectra.mat"), &root);
    EXPECT_EQ(dlg.windowTitle(), "Load Mat File");
    QStringList items;
    for (int i = 0; i < dlg.xCombo()->count(); ++i)
        items << dlg.xCombo()->itemText(i);
    // Char and cell arrays are left out.
    EXPECT_EQ(items, (QStringList{"Select", "X (5x4)", "yrow (1x5)", "axis (1x4)", "counts (2x3)",
                                  "flags (1x3)", "single (1x2)", "cube (4x5x2)"}));
    // Equal counts mean that the Y combo also has the "Select" entry at index 0, which stands for
    // no choice.
    EXPECT_EQ(dlg.yCombo()->count(), items.size());
    EXPECT_EQ(dlg.axisCombo()->currentIndex(), 0);
    EXPECT_TRUE(warnings.texts().isEmpty());
}

TEST(MatlabImport, ImportsDataResponsesAndAxisAfterTheChecks)
{
    WarningRecorder warnings;
    NodeProject root("Project");
    loadDataFromMatlabDlg dlg(importFixture("spectra.mat"), &root);
    QSignalSpy spy(&dlg, &loadDataFromMatlabDlg::selectedNewNode);

    dlg.slot_ok();
    EXPECT_EQ(warnings.texts().takeLast(), "Please set the X variable first");

    // X has 5 samples of 4 variables. The 1x5 Y has a single row, so it fails until it is
    // transposed to 5x1, while the 1x4 axis already fits the 4 columns.
    choose(dlg.xCombo(), "X (5x4)");
    choose(dlg.yCombo(), "yrow (1x5)");
    choose(dlg.axisCombo(), "axis (1x4)");
    dlg.slot_ok();
    EXPECT_EQ(warnings.texts().takeLast(),
              "The length of the Y variable is not the same as the number of samples");
    dlg.yTranspose()->setChecked(true);
    // Transposing the axis to 4x1 breaks it just as Y becomes right, so each refused attempt has
    // exactly one thing wrong.
    dlg.axisTranspose()->setChecked(true);
    dlg.slot_ok();
    EXPECT_EQ(warnings.texts().takeLast(),
              "The length of the axis is not the same as the number of X variables");
    // Three attempts have been refused by now, and none may have left a node or announced one.
    EXPECT_TRUE(root.GetChildren().isEmpty());
    EXPECT_EQ(spy.count(), 0);

    dlg.axisTranspose()->setChecked(false);
    dlg.slot_ok();
    // takeLast removed each earlier message, so an empty list shows both that this attempt passed
    // quietly and that each refusal gave a single warning.
    EXPECT_TRUE(warnings.texts().isEmpty());
    ASSERT_EQ(root.GetChildren().size(), 1);
    auto* m = qobject_cast<NodeMatrix*>(root.GetChildren().first());
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.first().first().toString(), m->GetGUID());
    EXPECT_EQ(m->GetName(), "spectra.mat");
    const arma::mat X{{0.5, 1.5, 2.5, 3.5},
                      {-1.0, 0.0, 1.0, 2.0},
                      {10.0, 20.0, 30.0, 40.0},
                      {0.125, 0.25, 0.375, 0.5},
                      {1e-3, 2e-3, 3e-3, 4e-3}};
    EXPECT_TRUE(arma::approx_equal(*m->getMat(), X, "absdiff", 0.0));
    // A flat initializer list makes a 1x5 row in Armadillo, and t() turns it into the 5x1 column
    // that the node must hold.
    EXPECT_TRUE(arma::approx_equal(*m->getY(), arma::mat{1, 2, 3, 4, 5}.t(), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(*m->getX(), arma::mat{{900, 902, 904, 906}}, "absdiff", 0.0));
    EXPECT_EQ(m->getY_Title(), QVector<QString>{"Y"});
    EXPECT_EQ(m->getX_Title(), QVector<QString>{"Axis"});
    EXPECT_EQ(m->getRowNames(), QVector<QStringList>{QStringList({"S1", "S2", "S3", "S4", "S5"})});
    EXPECT_EQ(m->getRowNamesTitles(), QVector<QString>{"#"});
    EXPECT_TRUE(m->getColNames().isEmpty()); // an axis replaces the variable names
}

TEST(MatlabImport, TransposedDataGetGeneratedNamesAndASecondImportAFreeName)
{
    WarningRecorder warnings;
    NodeProject root("Project");
    // Both runs share one root but use a new dialog, so the second import meets the name taken by
    // the first and has to add "_1".
    for (int run = 0; run < 2; ++run) {
        loadDataFromMatlabDlg dlg(importFixture("spectra.mat"), &root);
        choose(dlg.xCombo(), "counts (2x3)");
        dlg.xTranspose()->setChecked(true);
        dlg.slot_ok();
    }
    EXPECT_TRUE(warnings.texts().isEmpty());
    ASSERT_EQ(root.GetChildren().size(), 2);
    EXPECT_EQ(root.GetChildren()[1]->GetName(), "spectra.mat_1");
    auto* m = qobject_cast<NodeMatrix*>(root.GetChildren()[0]);
    // The stored rows {1, -2, 3} and {4, 5, -6} become columns, giving 3 samples of 2 variables,
    // hence the names S1 to S3 and V1 to V2.
    EXPECT_TRUE(arma::approx_equal(*m->getMat(), arma::mat{{1, 4}, {-2, 5}, {3, -6}}, "absdiff", 0.0));
    EXPECT_EQ(m->getRowNames(), QVector<QStringList>{QStringList({"S1", "S2", "S3"})});
    EXPECT_EQ(m->getColNames(), QVector<QStringList>{QStringList({"V1", "V2"})});
    EXPECT_EQ(m->getColNamesTitles(), QVector<QString>{"Var. Name"});
}

TEST(MatlabImport, FileThatIsNoMatFileIsReportedAndAddsNothing)
{
    WarningRecorder warnings;
    NodeProject root("Project");
    loadDataFromMatlabDlg dlg(importFixture("notmat.mat"), &root);
    ASSERT_EQ(warnings.texts().size(), 1);
    EXPECT_EQ(warnings.texts().first(), "The file \"notmat.mat\" is not a MAT file that can be read.");
    // Not even the "Select" entry is there, so slot_ok has to cope with a combo that has no
    // current item.
    EXPECT_EQ(dlg.xCombo()->count(), 0);
    dlg.slot_ok();
    EXPECT_EQ(warnings.texts().last(), "Please set the X variable first");
    EXPECT_TRUE(root.GetChildren().isEmpty());
}
