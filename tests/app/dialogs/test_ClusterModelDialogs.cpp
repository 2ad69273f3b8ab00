/*
 * Drives the HCA, KNN, MLR and K-means model dialogs without showing them: widgets are set in
 * code, and then getters, widget states, message texts or the resulting batch command are
 * compared. A test builds a project, opens a dialog on its model and root, adds training data
 * where the case needs them, changes widgets and, for the checks made on OK, calls the OK slot
 * directly. The order matters, because adding training data resets ranges and choices made before.
 * Two tests also change the stored default values, which are shared through a singleton, and put
 * them back before they end.
 */
#include "ModelDialogFixture.h"

#include "dialogs/ClusterModelDialogs.h"
#include "dialogs/DefineRowRangeDlg.h"
#include "dialogs/ModelCommands.h"
#include "widgets/ButtonWithNotDisappearMenu.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelHCA.h"
#include "commands/NodeCommandModelKMeans.h"
#include "commands/NodeCommandModelKNN.h"
#include "commands/NodeCommandModelMLR.h"
#include "prefs/NodeDefultValue.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace dialogtest;

namespace {

QStringList tabTitles(const QTabWidget* tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

} // namespace

// Walks one dialog through a chain of selections, so the later checks depend on the state left by
// the earlier ones. Visibility is read with isHidden() because the dialog is never shown:
// isVisible() would be false for its child widgets whatever the rules did.
TEST(ModelDlgHCA, PagesDefaultsAndTheWardAndMinkowskiRules)
{
    Project p;
    ModelDlg_HCA dialog(&p.model, &p.root);
    EXPECT_EQ(tabTitles(dialog.tabWidget),
              QStringList({"Data Selection and Pre-processing", "HCA Parameters Setting."}));
    EXPECT_EQ(dialog.windowTitle(), "HCA Method for Exploratory Analysis");
    EXPECT_EQ(dialog.getCenterMethod(), VLT::CDataPretreat::Center_Mean);
    EXPECT_EQ(dialog.getScaleMethod(), VLT::CDataPretreat::Scale_None);
    EXPECT_EQ(dialog.comboBox_ClusteringMethod->currentText(), "Median Linkage");
    EXPECT_EQ(dialog.comboBox_DistanceMeasure->currentText(), "Euclidean");
    EXPECT_EQ(dialog.comboBox_DistanceMeasure->count(), 16);
    EXPECT_TRUE(dialog.spinBox_PValue->isHidden());

    // Only the Minkowski entry shows P.
    dialog.comboBox_DistanceMeasure->setCurrentIndex(5);
    EXPECT_EQ(dialog.comboBox_DistanceMeasure->currentText(), "Kowalski");
    EXPECT_FALSE(dialog.spinBox_PValue->isHidden());
    // P is inserted into the grid as row 2 when it appears, so the layout is checked as well as
    // the hidden flag.
    EXPECT_EQ(gridRowOf(dialog.gridLayout_Method, dialog.spinBox_PValue), 2);

    // This linkage forces distance type 1 and locks the distance list, which also takes P away
    // although the Minkowski entry was chosen just before.
    dialog.comboBox_ClusteringMethod->setCurrentIndex(4);
    EXPECT_EQ(dialog.getDistanceType(), 1);
    EXPECT_FALSE(dialog.comboBox_DistanceMeasure->isEnabled());
    EXPECT_TRUE(dialog.spinBox_PValue->isHidden());
    dialog.comboBox_ClusteringMethod->setCurrentIndex(0);
    EXPECT_TRUE(dialog.comboBox_DistanceMeasure->isEnabled());
    // Leaving the linkage unlocks the list but does not bring the earlier Minkowski choice back;
    // the forced entry stays selected.
    EXPECT_EQ(dialog.comboBox_DistanceMeasure->currentText(), "Squared Euclidean");
    EXPECT_EQ(dialog.getLinkageMethod(), 0);
}

// The dialog takes its starting values from the shared defaults object, so odd values have to be
// stored before it is constructed. Linkage 17 matches no entry of the list, and -5 shows that the
// P box takes negative numbers.
TEST(ModelDlgHCA, StoredValuesOutsideTheListsAndANegativePAreShown)
{
    auto* stored = NodeDefultValue::Instance()->getModelHCA();
    // The old values are copied out first, because setParm overwrites them in the object that
    // other dialogs of the same process read too.
    const auto linkage = stored->getLinkageMethods();
    const auto distance = stored->getDistanceType();
    const int p = stored->getDistanceTypeParm();
    stored->setParm({}, VLT::Gfun::Minkowski, -5, VLT::HCA::HCALinkageMethods(17), stored->getCenterMethod(),
                    stored->getScaleMethod());
    {
        Project project;
        ModelDlg_HCA dialog(&project.model, &project.root);
        EXPECT_EQ(dialog.getPValue(), -5);
        EXPECT_FALSE(dialog.spinBox_PValue->isHidden());
        EXPECT_EQ(dialog.comboBox_ClusteringMethod->currentIndex(), 0); // unknown linkage: left as it was
    }
    // Puts the saved values back after the dialog's scope has ended. The checks above are EXPECT,
    // which do not leave the function, so this line is reached even when one of them fails.
    stored->setParm({}, distance, p, linkage, stored->getCenterMethod(), stored->getScaleMethod());
}

// The largest K is one less than the smallest segment, but never below 1. With 30 samples in 7
// segments, 30 = 7 * 4 + 2, so the smallest segment holds 4 and K ends at 3. With 10 samples the
// smallest holds 1, which would give 0, and the range becomes 1 to 1.
TEST(ModelDlgKNN, KRangeFollowsTheSmallestSegmentOfNewTrainingData)
{
    Project p;
    ModelDlg_KNN dialog(&p.model, &p.root);
    EXPECT_EQ(dialog.minimumWidth(), 780);
    EXPECT_EQ(tabTitles(dialog.tabWidget).at(1), "KNN Parameters Setting.");
    EXPECT_EQ(dialog.getMaxK(), 5);
    EXPECT_EQ(dialog.spinBox_MaxK->maximum(), 99);

    addTraining(dialog, p, p.m30); // 7 segments of 30: the smallest holds 4
    EXPECT_EQ(dialog.getMinSamplesInSegment(), 4);
    EXPECT_EQ(dialog.spinBox_MaxK->minimum(), 1);
    EXPECT_EQ(dialog.spinBox_MaxK->maximum(), 3);
    // K stood at 5 and is pulled down to the new maximum, as a spin box does with a value outside
    // its range.
    EXPECT_EQ(dialog.getMaxK(), 3);
    // New training data take the frame's segments over the stored ones until
    // the stored ones are asked for again; the range of K stays.
    EXPECT_EQ(dialog.spinBox_NoSegmengt->value(), 7);
    dialog.pushButton_DefaultParam->click();
    EXPECT_EQ(dialog.spinBox_NoSegmengt->value(), 10);
    EXPECT_EQ(dialog.comboBox_CrossValidationMethod->currentIndex(), 3);
    // Ten segments of 30 samples would hold 3 each and give a limit of 2, so a maximum of 3 shows
    // that going back to the stored settings does not recompute the range.
    EXPECT_EQ(dialog.spinBox_MaxK->maximum(), 3);

    // The first data set is selected and removed before the next is added, so that the new range
    // comes from ten samples alone.
    dialog.listWidget_SelectedDataSet->setCurrentRow(0);
    dialog.pushButton_DeleteDataSet->click();
    addTraining(dialog, p, p.m10); // 7 segments of 10: the smallest holds 1
    EXPECT_EQ(dialog.spinBox_MaxK->minimum(), 1);
    EXPECT_EQ(dialog.spinBox_MaxK->maximum(), 1);
}

// List position and enumeration value differ by one: index 0 passes -1 and index 1 passes 0.
// Passing the index itself would therefore pick the wrong weight.
TEST(ModelDlgKNN, WeightsPassAsTheirEnumerationValues)
{
    Project p;
    ModelDlg_KNN dialog(&p.model, &p.root);
    struct Case
    {
        int distanceIndex, sampleIndex, distanceWeight, sampleWeight;
    };
    // The four cases cover each combination of the two lists, so a getter that read the other list
    // would be caught by the mixed ones.
    for (const Case& c : {Case{0, 0, -1, -1}, Case{1, 0, 0, -1}, Case{0, 1, -1, 0}, Case{1, 1, 0, 0}}) {
        dialog.comboBox_DistanceWeights->setCurrentIndex(c.distanceIndex);
        dialog.comboBox_SampleWeights->setCurrentIndex(c.sampleIndex);
        EXPECT_EQ(dialog.getDistanceWeight(), c.distanceWeight);
        EXPECT_EQ(dialog.getSampleWeight(), c.sampleWeight);
    }
    // With P shown the weight rows move down by one.
    EXPECT_EQ(gridRowOf(dialog.gridLayout_Method, dialog.comboBox_SampleWeights), 3);
    // The P row goes in at 2, and the sample weights move from row 3 to row 4.
    dialog.comboBox_DistanceMeasure->setCurrentIndex(5);
    EXPECT_EQ(gridRowOf(dialog.gridLayout_Method, dialog.spinBox_PValue), 2);
    EXPECT_EQ(gridRowOf(dialog.gridLayout_Method, dialog.comboBox_SampleWeights), 4);
    dialog.comboBox_DistanceMeasure->setCurrentIndex(0);
    // A row of -1 means the widget is not in the grid at all. P is taken out of the layout rather
    // than just hidden, which lets the weight rows move back up.
    EXPECT_EQ(gridRowOf(dialog.gridLayout_Method, dialog.spinBox_PValue), -1);
    EXPECT_EQ(gridRowOf(dialog.gridLayout_Method, dialog.comboBox_SampleWeights), 3);
}

namespace {

// One matrix width and the message expected when OK is pressed with it.
struct MLRCase
{
    int variables;
    QString box;  // empty: accepted
};

} // namespace

// 20 samples in 7 segments: the largest holds 3.
TEST(ModelDlgMLR, VariablesMustStayBelowTheSamplesOfEveryFold)
{
    // 20 = 7 * 2 + 6, so six segments hold 3 samples and one holds 2. Leaving out a segment of 3
    // keeps 17 samples; 15 variables pass and 16 are refused, so the variables have to stay at
    // least two below the samples that remain.
    const QString tooMany =
        "The Number of Variables must be less than the Number of Samples in each Cross-validation Running.";
    for (const MLRCase& c : {MLRCase{15, {}}, MLRCase{16, tooMany}}) {
        SCOPED_TRACE(c.variables);
        Project p;
        // Two response columns titled y and z are supplied, so that picking the second one can be
        // told apart from picking the first.
        auto* data = new YMatrix("Wide", 20, c.variables, arma::join_rows(responses(20), responses(20)), {"y", "z"},
                                 &p.root);
        // The matrix was hung under the root without going through the model, so a reset announces
        // the changed tree before a dialog is built on it.
        p.model.beginResetModel();
        p.model.endResetModel();
        ModelDlg_MLR dialog(&p.model, &p.root);
        addTraining(dialog, p, data);
        // The segment number is set after the data are added, since new training data bring their
        // own segments.
        dialog.spinBox_NoSegmengt->setValue(7);
        ASSERT_EQ(dialog.getMaxSamplesInSegment(), 3);
        Boxes boxes;
        dialog.on_pushButton_OK_clicked();
        // Exactly one text is expected in both cases, so the missing y is reported first and the
        // check of the variables is not reached, even with 16 of them.
        EXPECT_EQ(boxes.texts, QStringList{"Please Select Dependent Variable y First."});
        ASSERT_TRUE(dialog.yButton()->isEnabled());
        dialog.yButton()->menu()->actions().at(1)->trigger();
        EXPECT_EQ(dialog.getSelectedYTitles(), QStringList{"z"});
        // The recorded texts add up over several OK presses, so the first message is dropped
        // before the second press is judged.
        boxes.texts.clear();
        dialog.on_pushButton_OK_clicked();
        EXPECT_EQ(boxes.texts, c.box.isEmpty() ? QStringList() : QStringList{c.box});
        // A dialog that has not been closed also has the result Rejected, so the second value
        // means that OK did not accept, not that the dialog was closed.
        EXPECT_EQ(dialog.result(), c.box.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
    }
}

// A y chosen for one data set must not survive a change to data that lack it. The choice is made
// on m20, then that set is replaced by a matrix with an empty response block and no titles.
TEST(ModelDlgMLR, TrainingDataWithoutYLeavesTheChoiceShutAndNewDataDropTheChoice)
{
    Project p;
    auto* bare = new YMatrix("Bare", 20, 5, arma::mat(), {}, &p.root);
    p.model.beginResetModel();
    p.model.endResetModel();
    ModelDlg_MLR dialog(&p.model, &p.root);
    EXPECT_TRUE(dialog.m_centerGroupBox->isHidden());
    EXPECT_FALSE(dialog.getWithIntercept());
    addTraining(dialog, p, p.m20);
    dialog.yButton()->menu()->actions().at(0)->trigger();
    EXPECT_EQ(dialog.yButton()->text(), "y");

    dialog.listWidget_SelectedDataSet->setCurrentRow(0);
    dialog.pushButton_DeleteDataSet->click();
    addTraining(dialog, p, bare);
    EXPECT_FALSE(dialog.yButton()->isEnabled());
    EXPECT_TRUE(dialog.getSelectedYTitles().isEmpty());
    // The expected caption is asked from the button class for an empty selection, so the test does
    // not depend on its wording.
    EXPECT_EQ(dialog.yButton()->text(), ButtonWithNotDisappearMenu::captionFor({}));
    Boxes boxes;
    dialog.on_pushButton_OK_clicked();
    // A shut y button does not excuse the missing choice: OK still refuses with the same message.
    EXPECT_EQ(boxes.texts, QStringList{"Please Select Dependent Variable y First."});
}

// Follows values from the widgets into the commands added to one batch. List positions are
// compared with named enumeration values, so a reordered list or enumeration shows up here.
TEST(ModelCommands, ClusteringAndMLRCommandsCarryTheDialogsChoices)
{
    Project p;
    NodeBatchTreatment batch(QStringLiteral("Batch Methods Used"));

    ModelDlg_HCA hca(&p.model, &p.root);
    addTraining(hca, p, p.m30);
    hca.comboBox_ClusteringMethod->setCurrentIndex(2);
    hca.comboBox_DistanceMeasure->setCurrentIndex(7);
    hca.spinBox_PValue->setValue(3); // passed on while hidden
    hca.radioButton_Scale_Std->setChecked(true);
    NodeCommandModelHCA* h = addModelCommand(hca, batch);
    EXPECT_TRUE(h->getXWeights().is_empty());
    EXPECT_EQ(h->getLinkageMethods(), VLT::HCA::Average_Linkage);
    EXPECT_EQ(h->getDistanceType(), VLT::Gfun::Cosine);
    EXPECT_EQ(h->getDistanceTypeParm(), 3);
    EXPECT_EQ(h->getCenterMethod(), VLT::CDataPretreat::Center_Mean);
    // The centring was not touched and is still the mean, so choosing a scaling leaves it alone.
    EXPECT_EQ(h->getScaleMethod(), VLT::CDataPretreat::Scale_Std);

    ModelDlg_KNN knn(&p.model, &p.root);
    addTraining(knn, p, p.m30);
    knn.comboBox_DistanceMeasure->setCurrentIndex(4);
    knn.comboBox_SampleWeights->setCurrentIndex(1);
    knn.spinBox_StartingSample->setValue(2);
    NodeCommandModelKNN* k = addModelCommand(knn, batch);
    EXPECT_TRUE(k->getXWeights().is_empty());
    // K was not set here: 3 is the limit that the 30 samples in 7 segments impose, and it reaches
    // the command.
    EXPECT_EQ(k->getMaxK(), 3);
    EXPECT_EQ(k->getDistanceWeight(), VLT::KNN::DistanceWeight_None);
    EXPECT_EQ(k->getSampleWeight(), VLT::KNN::SampleWeight_Reciprocal);
    EXPECT_EQ(k->getDistanceType(), VLT::Gfun::CityBlock);
    EXPECT_EQ(k->getDistanceTypeParm(), 1);
    EXPECT_EQ(k->getCVType(), VLT::CV_Systematic123123);
    EXPECT_EQ(k->getCVYOrder(), VLT::CV_Y_Original);
    EXPECT_EQ(k->getFold(), 7);
    EXPECT_EQ(k->getStartIndex(), 2);
    // The cross-validation index has one entry per sample, 30 here, not one per segment.
    EXPECT_EQ(k->getCVIndex().n_elem, 30u);
    EXPECT_EQ(k->getCenterMethod(), VLT::CDataPretreat::Center_Mean);
    EXPECT_EQ(k->getScaleMethod(), VLT::CDataPretreat::Scale_None);

    // No dependent variable is picked here; the checks look at the intercept, the folds, the
    // weights and the pre-processing.
    ModelDlg_MLR mlr(&p.model, &p.root);
    addTraining(mlr, p, p.m30);
    mlr.checkBox_withIntercept->setChecked(true);
    NodeCommandModelMLR* m = addModelCommand(mlr, batch);
    EXPECT_TRUE(m->getIntercept());
    EXPECT_EQ(m->getCVType(), VLT::CV_Systematic123123);
    EXPECT_EQ(m->getCVYOrder(), VLT::CV_Y_Original);
    EXPECT_EQ(m->getFold(), 7);
    EXPECT_EQ(m->getStartIndex(), 1);
    EXPECT_EQ(m->getCVIndex().n_elem, 30u);
    EXPECT_TRUE(m->getXWeights().is_empty());
    EXPECT_TRUE(m->getYWeights().is_empty());
    EXPECT_EQ(int(m->getCenterMethod()), -1); // the mean radio button is hidden, not off
    EXPECT_EQ(int(m->getScaleMethod()), -1);
}

namespace {

// Enters a sample list as a user would. QLineEdit::setText does not emit editingFinished, and the
// cleaning of the list hangs on that signal, so it is emitted by hand; without it the raw text
// would stay in place.
void typeSamples(ModelDlg_KMeans& dialog, int row, const QString& text)
{
    QLineEdit* edit = dialog.samplesEdit(row);
    edit->setText(text);
    emit edit->editingFinished();
}

} // namespace

// Checks the starting values and then that refined start and initial centroids exclude each other:
// ticking one clears the other and switches its inputs off.
TEST(ModelDlgKMeans, DefaultsPagesAndTheTwoStartOptions)
{
    Project p;
    ModelDlg_KMeans dialog(&p.model, &p.root);
    EXPECT_EQ(tabTitles(dialog.tabWidget), QStringList({"Data Selection and Pre-processing",
                                                        "K-means Parameters Setting.", "Prediction Set"}));
    EXPECT_EQ(dialog.getKclass(), 2);
    EXPECT_EQ(dialog.getDistanceType(), 1);
    EXPECT_EQ(dialog.getPValue(), 1);
    EXPECT_DOUBLE_EQ(dialog.getOverclustering(), 1.0);
    EXPECT_FALSE(dialog.getAllowEmptyClusters());
    EXPECT_FALSE(dialog.getRefinedStart());
    EXPECT_EQ(dialog.getSamplings(), 50);
    EXPECT_EQ(dialog.doubleSpinBox_Percentage->text(), "1.00 %");
    EXPECT_EQ(dialog.getMaxIter(), 50);
    EXPECT_FALSE(dialog.getInitialCentroidGuess());
    EXPECT_FALSE(dialog.tableWidget_InitCentroids->isEnabled());
    EXPECT_TRUE(dialog.spinBox_Samplings->isHidden());
    EXPECT_TRUE(dialog.spinBox_PValue->isHidden());

    dialog.checkBox_refinedStart->setChecked(true);
    EXPECT_FALSE(dialog.spinBox_Samplings->isHidden());
    // Ticked while refined start is still on, so this step proves that the other box is cleared by
    // the dialog and not by the test.
    dialog.checkBox_initialCentroidGuess->setChecked(true);
    EXPECT_FALSE(dialog.getRefinedStart());
    EXPECT_TRUE(dialog.spinBox_Samplings->isHidden());
    EXPECT_TRUE(dialog.tableWidget_InitCentroids->isEnabled());
    dialog.checkBox_refinedStart->setChecked(true);
    EXPECT_FALSE(dialog.getInitialCentroidGuess());
    EXPECT_FALSE(dialog.tableWidget_InitCentroids->isEnabled());

    dialog.comboBox_DistanceMeasure->setCurrentIndex(5);
    EXPECT_FALSE(dialog.spinBox_PValue->isHidden());
    dialog.doubleSpinBox_Percentage->setValue(25);
    // The box shows per cent while the getter returns a fraction: 25 becomes 0.25.
    EXPECT_DOUBLE_EQ(dialog.getPercentage(), 0.25);
}

// Sample numbers are typed from 1, and a sample may start one class only. Each step builds on the
// lists left by the one before, so the order of the calls is part of the test.
TEST(ModelDlgKMeans, SampleListsAreCleanedAndTheirMeansStartTheClasses)
{
    Project p;
    ModelDlg_KMeans dialog(&p.model, &p.root);
    dialog.spinBox_KClass->setValue(3);
    addTraining(dialog, p, p.m10);
    EXPECT_EQ(dialog.getKclass(), 2); // new training data reset the class number
    // The number of classes is capped at the number of samples, 10 for this matrix.
    EXPECT_EQ(dialog.spinBox_KClass->maximum(), 10);
    ASSERT_EQ(dialog.tableWidget_InitCentroids->rowCount(), 2);

    typeSamples(dialog, 0, "1,2");
    // 2 already belongs to row 0, 12 lies beyond the ten samples and the second 3 is a repeat, so
    // a single 3 is left. The tool tip names each number dropped with its reason.
    typeSamples(dialog, 1, "2,3,3,12");
    EXPECT_EQ(dialog.samplesEdit(1)->text(), "3");
    EXPECT_EQ(dialog.samplesEdit(1)->toolTip(),
              "2 had been in other lineEdit. 12 are out of range. 3 are repetitive. ");
    // Typing the same list again must not clash with itself: a row is compared with the other
    // rows, not with its own earlier text.
    typeSamples(dialog, 0, "1,2");
    EXPECT_EQ(dialog.samplesEdit(0)->toolTip(), "");

    EXPECT_TRUE(dialog.getInitCentroids().is_empty()); // the table is not in use
    dialog.checkBox_initialCentroidGuess->setChecked(true);
    // The generator gives the numbers that the m10 matrix holds, so the means can be worked out
    // here independently of the dialog.
    const arma::mat x = YMatrix::data(10, 12);
    const arma::mat centroids = dialog.getInitCentroids();
    // The sizes are asserted first, because the loop below would otherwise index outside a smaller
    // matrix.
    ASSERT_EQ(centroids.n_rows, 2u);
    ASSERT_EQ(centroids.n_cols, 12u);
    for (arma::uword j = 0; j < 12; ++j) {
        // Samples 1 and 2 are the matrix rows 0 and 1, so class 0 starts at their mean; class 1
        // holds just sample 3 and starts at row 2 itself.
        EXPECT_DOUBLE_EQ(centroids(0, j), (x(0, j) + x(1, j)) / 2);
        EXPECT_DOUBLE_EQ(centroids(1, j), x(2, j));
    }

    // "Select" takes the rows picked in the range dialog, cleaned like typed ones.
    Prompt::setResponder([](QDialog& d) {
        // The responder gets the dialog as a plain QDialog; the cast makes sure that text is put
        // only into the range dialog.
        if (auto* range = qobject_cast<DefineRowRangeDlg*>(&d))
            range->m_rangeLineEdit->setText("3,4,1");
        return int(QDialog::Accepted);
    });
    qobject_cast<QPushButton*>(dialog.tableWidget_InitCentroids->cellWidget(1, 2))->click();
    // The responder stays set beyond this click, so it is cleared before later steps open
    // anything.
    Prompt::setResponder({});
    // 1 belongs to row 0 and is dropped. 3 is kept although this row held it before, since the
    // picked rows replace the old text.
    EXPECT_EQ(dialog.samplesEdit(1)->text(), "3,4");
    EXPECT_EQ(dialog.samplesEdit(1)->toolTip(), "1 had been in other lineEdit. ");

    // Both numbers lie outside 1 to 10, so the row ends up empty, and an empty row makes OK refuse
    // while the centroid table is in use.
    typeSamples(dialog, 1, "12,0");
    EXPECT_EQ(dialog.samplesEdit(1)->text(), "");
    Boxes boxes;
    dialog.on_pushButton_OK_clicked();
    EXPECT_EQ(boxes.texts, QStringList{"Please Check the Table of Initial Clustering Samples."});
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    dialog.spinBox_KClass->setValue(3);
    ASSERT_EQ(dialog.tableWidget_InitCentroids->rowCount(), 3);
    // A new class number starts the table afresh: row 0 loses its "1,2" as well.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(dialog.samplesEdit(row)->text(), "");
}

// Both limits are strict. 1 % of 200 samples is 2 and is refused, while 1.5 % gives 3 and passes.
// 2.0 * 3 classes is 6, which is refused for 6 samples and accepted for 7.
TEST(ModelDlgKMeans, OKChecksTheRefinedStartAndTheOverClusteringAgainstTheSamples)
{
    struct Case
    {
        int samples;
        int classes;
        double overclustering;
        double percentage;  // refined start when positive
        QString box;        // empty: accepted
    };
    const QString tooFew = "Percentage * Samples must be greater than 2";
    const QString tooMany = "Over Clustering * Class Number of Clustering must be less than Samples";
    for (const Case& c : {Case{200, 2, 1.0, 1.0, tooFew}, Case{200, 2, 1.0, 1.5, {}}, Case{6, 3, 2.0, 0, tooMany},
                          Case{7, 3, 2.0, 0, {}}}) {
        SCOPED_TRACE(c.samples);
        Project p;
        auto* data = new YMatrix("Samples", c.samples, 4, responses(c.samples), {"y"}, &p.root);
        p.model.beginResetModel();
        p.model.endResetModel();
        ModelDlg_KMeans dialog(&p.model, &p.root);
        addTraining(dialog, p, data);
        // Set after the training data, which would put the class number back to 2.
        dialog.spinBox_KClass->setValue(c.classes);
        dialog.doubleSpinBox_Overclustering->setValue(c.overclustering);
        dialog.checkBox_refinedStart->setChecked(c.percentage > 0);
        if (c.percentage > 0)
            dialog.doubleSpinBox_Percentage->setValue(c.percentage);
        Boxes boxes;
        dialog.on_pushButton_OK_clicked();
        EXPECT_EQ(boxes.texts, c.box.isEmpty() ? QStringList() : QStringList{c.box});
        EXPECT_EQ(dialog.result(), c.box.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
    }
}

// The stored fraction has to be in place before the dialog is built, since the dialog reads it
// then. The command has to receive the fraction again, not the per cent shown.
TEST(ModelDlgKMeans, StoredFractionShowsAsPerCentAndTheCommandGetsEveryValue)
{
    auto* stored = NodeDefultValue::Instance()->getModelKMeans();
    const double percentage = stored->getPercentage();
    // Writes the stored object's own values back with just the fraction replaced, so the same call
    // serves for setting up and for restoring.
    auto storeWith = [stored](double fraction) {
        stored->setParm(stored->getXWeights(), stored->getKclass(), stored->getMaxIter(),
                        stored->getOverclustering(), stored->getInitialCentroidGuess(), stored->getInitCentroids(),
                        stored->getAllowEmptyClusters(), stored->getRefinedStart(), stored->getSamplings(), fraction,
                        stored->getAssignmentsInit(), stored->getDistanceType(), stored->getDistanceTypeParm(),
                        stored->getCenterMethod(), stored->getScaleMethod());
    };
    storeWith(0.5);
    Project p;
    NodeBatchTreatment batch(QStringLiteral("Batch Methods Used"));
    {
        ModelDlg_KMeans dialog(&p.model, &p.root);
        EXPECT_EQ(dialog.doubleSpinBox_Percentage->text(), "50.00 %");
        addTraining(dialog, p, p.m10);
        // Three classes are needed before the lists are typed, because the table has one row per
        // class and the third list goes into row 2.
        dialog.spinBox_KClass->setValue(3);
        dialog.spinBox_MaxIter->setValue(80);
        dialog.doubleSpinBox_Overclustering->setValue(2.5);
        dialog.checkBox_allowEmptyClusters->setChecked(true);
        // Without this tick the centroids would come back empty, and the command could not carry
        // its three rows.
        dialog.checkBox_initialCentroidGuess->setChecked(true);
        typeSamples(dialog, 0, "1");
        typeSamples(dialog, 1, "2");
        typeSamples(dialog, 2, "3,4");
        dialog.comboBox_DistanceMeasure->setCurrentIndex(6);
        dialog.spinBox_PValue->setValue(4);
        dialog.radioButton_Center_None->setChecked(true);
        NodeCommandModelKMeans* k = addModelCommand(dialog, batch);
        EXPECT_TRUE(k->getXWeights().is_empty());
        EXPECT_EQ(k->getKclass(), 3);
        EXPECT_EQ(k->getMaxIter(), 80);
        EXPECT_DOUBLE_EQ(k->getOverclustering(), 2.5);
        EXPECT_TRUE(k->getInitialCentroidGuess());
        EXPECT_EQ(k->getInitCentroids().n_rows, 3u);
        EXPECT_TRUE(k->getAllowEmptyClusters());
        EXPECT_FALSE(k->getRefinedStart());
        EXPECT_EQ(k->getSamplings(), 50);
        // Refined start is off, yet its number of samplings and its fraction are still handed on.
        EXPECT_DOUBLE_EQ(k->getPercentage(), 0.5);
        EXPECT_TRUE(k->getAssignmentsInit().is_empty());
        EXPECT_EQ(k->getDistanceType(), VLT::Gfun::Chebychev);
        EXPECT_EQ(k->getDistanceTypeParm(), 4);
        // Choosing no centring is passed as -1, not as 0.
        EXPECT_EQ(int(k->getCenterMethod()), -1);
        EXPECT_EQ(k->getScaleMethod(), VLT::CDataPretreat::Scale_None);
    }
    storeWith(percentage);
}
