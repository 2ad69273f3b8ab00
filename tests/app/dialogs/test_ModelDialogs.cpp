/*
 * Drives the PLS, PLS-DA, PCR and PCA model dialogs through their own widgets and checks what a
 * user would see: the segment table, the component limit, the OK button, the warnings and the
 * class note. A test makes a Project, whose tree model and root feed the dialog, and where
 * warnings matter a Boxes that records their texts. Training data goes in through addTraining,
 * validation and prediction data through addTo; the outcome is read from the widgets, getCVIndex()
 * or result(). To swap the training set, a list row is made current, then deleted, then the new
 * set added. The dialog is declared after the project it points into, so it is destroyed first.
 */
#include "ModelDialogFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace dialogtest;

namespace {

// Reads the state of the button itself, so a test sees whether the dialog lets the user go on
// without pressing OK and setting off its checks.
bool okEnabled(ModelBaseDialog& dialog)
{
    return dialog.buttonBox->button(QDialogButtonBox::Ok)->isEnabled();
}

// The tree and its add button must belong together. The node is made current before the click
// because the button takes no argument: what it adds is the tree's current item.
void addTo(QTreeView* tree, QPushButton* add, Project& p, NodeBase* node)
{
    tree->setCurrentIndex(p.indexOf(node));
    add->click();
}

} // namespace

// Follows one dialog through three states: 30 samples in 7 interleaved segments, the same samples
// left out one by one, and a second data set of 20 samples that must not inherit the leave-one-out
// settings.
TEST(ModelDlg_PLS, SegmentsFollowTheTrainingData)
{
    Project p;
    Boxes boxes;
    ModelDlg_PLS dialog(&p.model, &p.root);
    EXPECT_EQ(dialog.windowTitle(), "PLS Method for Regression");
    EXPECT_FALSE(okEnabled(dialog));

    addTraining(dialog, p, p.m30);
    ASSERT_EQ(dialog.listWidget_SelectedDataSet->count(), 1);
    EXPECT_TRUE(okEnabled(dialog));
    EXPECT_EQ(dialog.comboBox_Y_Variable->currentText(), "y");
    EXPECT_EQ(dialog.comboBox_Y_Validation->currentText(), "y");
    EXPECT_EQ(dialog.comboBox_CrossValidationMethod->currentIndex(), 3);
    // A row reads "segment;size;samples", counted from 1. Sample s goes to segment (s - 1) % 7 +
    // 1, so sample 29 is back in segment 1; 30 = 4 * 7 + 2 gives the first two segments a fifth
    // sample.
    EXPECT_EQ(tableRows(*dialog.tableWidget_CV),
              QStringList({"1;5;1,8,15,22,29", "2;5;2,9,16,23,30", "3;4;3,10,17,24", "4;4;4,11,18,25",
                           "5;4;5,12,19,26", "6;4;6,13,20,27", "7;4;7,14,21,28"}));
    // The limit is the samples less the largest segment less one: 30 - 5 - 1 = 24 here, and 30 - 1
    // - 1 = 28 under leave-one-out below.
    EXPECT_EQ(dialog.spinBox_MaxPC->maximum(), 24);
    // getCVIndex() gives one entry per sample and counts segments from 0, while the table counts
    // from 1.
    arma::Col<unsigned int> expected(30);
    for (unsigned int i = 0; i < 30; ++i)
        expected(i) = i % 7;
    EXPECT_TRUE(arma::all(dialog.getCVIndex() == expected));

    dialog.comboBox_CrossValidationMethod->setCurrentIndex(0); // leave-one-out
    EXPECT_EQ(dialog.tableWidget_CV->rowCount(), 30);
    EXPECT_EQ(dialog.spinBox_MaxPC->maximum(), 28);
    // Leave-one-out fixes the number of segments at the number of samples, so the box shows 30 and
    // cannot be edited.
    EXPECT_FALSE(dialog.spinBox_NoSegmengt->isEnabled());
    EXPECT_EQ(dialog.spinBox_NoSegmengt->value(), 30);

    // Another training set starts again from 7 segments of 123123.
    dialog.listWidget_SelectedDataSet->setCurrentRow(0);
    dialog.pushButton_DeleteDataSet->click();
    EXPECT_FALSE(okEnabled(dialog));
    addTraining(dialog, p, p.m20);
    EXPECT_EQ(dialog.comboBox_CrossValidationMethod->currentIndex(), 3);
    EXPECT_TRUE(dialog.spinBox_NoSegmengt->isEnabled());
    // Segment count and segment size are coupled in whole numbers: 7 segments of 20 samples leave
    // 20 / 7 = 2 samples each, and 20 / 2 makes 10 segments. With 30 samples the 7 survives, as 30
    // / 7 = 4 and 30 / 4 = 7.
    EXPECT_EQ(dialog.spinBox_NoSegmengt->value(), 10);
    EXPECT_EQ(dialog.spinBox_NoSampleInPerSeg->value(), 2);
    ASSERT_EQ(dialog.tableWidget_CV->rowCount(), 10);
    EXPECT_EQ(tableRows(*dialog.tableWidget_CV).first(), "1;2;1,11");
    EXPECT_EQ(tableRows(*dialog.tableWidget_CV).last(), "10;2;10,20");
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// Method 3 deals the samples out in turn, and the start shifts the segment that sample 1 falls in:
// from 2, sample 1 goes to segment 2 and sample 3 to segment 1. Method 2 cuts blocks beginning at
// the start sample, and those before it wrap round to the last segment: from 3, samples 1 and 2
// join 9 and 10.
TEST(ModelDlg_PLS, BuiltInSchemesOnTenSamples)
{
    struct Case { int method; int start; QStringList rows; };
    const Case cases[] = {
        {3, 1, {"1;4;1,4,7,10", "2;3;2,5,8", "3;3;3,6,9"}},
        {3, 2, {"1;3;3,6,9", "2;4;1,4,7,10", "3;3;2,5,8"}},
        {2, 1, {"1;4;1,2,3,4", "2;3;5,6,7", "3;3;8,9,10"}},
        {2, 3, {"1;3;3,4,5", "2;3;6,7,8", "3;4;1,2,9,10"}},
    };
    Project p;
    ModelDlg_PLS dialog(&p.model, &p.root);
    addTraining(dialog, p, p.m10);
    // Three is a count the coupling leaves alone for ten samples: 10 / 3 = 3 and 10 / 3 = 3 again.
    dialog.spinBox_NoSegmengt->setValue(3);
    for (const Case& c : cases) {
        dialog.comboBox_CrossValidationMethod->setCurrentIndex(c.method);
        dialog.spinBox_StartingSample->setValue(c.start);
        EXPECT_EQ(tableRows(*dialog.tableWidget_CV), c.rows) << c.method << " from " << c.start;
        // The largest segment holds 4 samples in each of the four cases, so neither the method nor
        // the start may change the limit of 5.
        EXPECT_EQ(dialog.spinBox_MaxPC->maximum(), 10 - 4 - 1);
    }
}

TEST(ModelDlg_PLS, CustomSegmentsStayDisjointAndCoverEverySample)
{
    Project p;
    Boxes boxes;
    ModelDlg_PLS dialog(&p.model, &p.root);
    addTraining(dialog, p, p.m10);
    dialog.spinBox_NoSegmengt->setValue(3);
    // Custom mode starts from the rows of the scheme before it, here three interleaved segments,
    // rather than from an empty table.
    dialog.comboBox_CrossValidationMethod->setCurrentIndex(4);
    ASSERT_TRUE(dialog.m_lineEdit_SamplesInCurrentSeg->isEnabled());
    EXPECT_EQ(tableRows(*dialog.tableWidget_CV), QStringList({"1;4;1,4,7,10", "2;3;2,5,8", "3;3;3,6,9"}));

    // The line edit works on the current row, so a row has to be chosen before its samples are
    // typed.
    dialog.tableWidget_CV->setCurrentCell(0, 0);
    EXPECT_EQ(dialog.m_lineEdit_SamplesInCurrentSeg->text(), "1,4,7,10");
    // The input is cleaned as it is taken: the second 3 is dropped, 12 is beyond the ten samples,
    // and the rest is sorted to "3,7". Sample 3 leaves segment 3, which keeps 6 and 9, and the
    // samples 1, 4 and 10 given up by segment 1 now belong to no segment, which blocks OK.
    dialog.m_lineEdit_SamplesInCurrentSeg->setText("7,3,3,12");
    // setText() does not emit editingFinished, which Qt sends on Enter or loss of focus, so the
    // signal is raised by hand to have the text taken.
    emit dialog.m_lineEdit_SamplesInCurrentSeg->editingFinished();
    EXPECT_EQ(dialog.m_lineEdit_SamplesInCurrentSeg->text(), "3,7");
    EXPECT_EQ(tableRows(*dialog.tableWidget_CV), QStringList({"1;2;3,7", "2;3;2,5,8", "3;2;6,9"}));
    EXPECT_EQ(dialog.m_lineEdit_SamplesNotFound->text(), "1,4,10");
    EXPECT_FALSE(okEnabled(dialog));

    dialog.m_lineEdit_SamplesInCurrentSeg->setText("1,3,4,7,10");
    emit dialog.m_lineEdit_SamplesInCurrentSeg->editingFinished();
    EXPECT_EQ(dialog.m_lineEdit_SamplesNotFound->text(), "");
    EXPECT_TRUE(okEnabled(dialog));
    // Samples 1, 3, 4, 7 and 10 are in segment 0, samples 2, 5 and 8 in segment 1, samples 6 and 9
    // in segment 2.
    const arma::Col<unsigned int> expected{0, 1, 0, 0, 1, 2, 0, 1, 2, 0};
    EXPECT_TRUE(arma::all(dialog.getCVIndex() == expected));

    // An emptied segment: its samples are found nowhere and OK refuses.
    dialog.tableWidget_CV->setCurrentCell(1, 0);
    dialog.m_lineEdit_SamplesInCurrentSeg->setText("");
    emit dialog.m_lineEdit_SamplesInCurrentSeg->editingFinished();
    EXPECT_EQ(dialog.m_lineEdit_SamplesNotFound->text(), "2,5,8");
    EXPECT_FALSE(okEnabled(dialog));
    // The slot is called directly because OK is disabled and a click on a disabled button does
    // nothing; the slot has to refuse by itself.
    dialog.on_pushButton_OK_clicked();
    EXPECT_EQ(boxes.texts, QStringList{"Please Check the Sample Table for Cross-validation."});
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // More segments append empty rows (4 segments couple to 2 samples each,
    // which make 5 segments); fewer drop rows from the end.
    dialog.spinBox_NoSegmengt->setValue(4);
    EXPECT_EQ(tableRows(*dialog.tableWidget_CV).mid(3), QStringList({"4;0;", "5;0;"}));
    // Segment 3 goes with its samples 6 and 9, which join 2, 5 and 8 from the emptied segment 2
    // among the samples not found.
    dialog.spinBox_NoSegmengt->setValue(2);
    EXPECT_EQ(dialog.tableWidget_CV->rowCount(), 2);
    EXPECT_EQ(dialog.m_lineEdit_SamplesNotFound->text(), "2,5,6,8,9");
}

// Table of refusals, some raised as data is added and some only on OK. Each case gets its own
// project, recorder and dialog, so no warning or data set carries over to the next.
TEST(ModelDialogs, RefuseBadInputWithTheirWarnings)
{
    using Step = std::function<void(Project&, std::unique_ptr<ModelBaseDialog>&)>;
    auto pls = [](Project& p) { return std::make_unique<ModelDlg_PLS>(&p.model, &p.root); };
    auto plsda = [](Project& p) { return std::make_unique<ModelDlg_PLSDA>(&p.model, &p.root); };
    // Returns a maker of a 12-sample set with classes 1, 2, 3 in turn, whose third sample,
    // otherwise exactly 3, is replaced by the given value. A single odd label therefore decides
    // the case. The tolerance is one-sided: 1e-10 above a whole number passes, 1e-10 below it is
    // refused.
    auto classes = [](double third) {
        return [third](Project& p) {
            arma::vec y(12);
            for (int i = 0; i < 12; ++i)
                y(i) = 1 + i % 3;
            y(2) = third;
            return new YMatrix("C", 12, 12, y, {"class"}, &p.root);
        };
    };
    // The step does whatever the user would do, and may add data to the project as it goes.
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<ModelBaseDialog>(Project&)> make;
        Step step;
        // The full list of warnings in the order they appear; an extra, missing or repeated one
        // fails the case.
        QStringList boxes;
        // Also false where the step never presses OK, as result() of a dialog that was not
        // accepted is not Accepted.
        bool accepted;
    };
    const Case cases[] = {
        {"one sample", pls,
         [](Project& p, auto& d) { addTraining(*d, p, new YMatrix("S", 1, 12, arma::mat{1}, {"y"}, &p.root)); },
         {"Data Size is not Larger enough for Modeling."}, false},
        {"one variable", pls,
         [](Project& p, auto& d) { addTraining(*d, p, new YMatrix("V", 9, 1, responses(9), {"y"}, &p.root)); },
         {"Data Size is not Larger enough for Modeling."}, false},
        {"validation first", pls,
         [](Project& p, auto& d) { addTo(d->treeView_Validation, d->pushButton_AddValidationSet, p, p.m10); },
         {"Please Select Data First for Modeling."}, false},
        {"validation width", pls,
         [](Project& p, auto& d) {
             // The training set fixes the number of variables, so a validation set of 11 is turned
             // away on being added, before OK.
             addTraining(*d, p, p.m30);
             addTo(d->treeView_Validation, d->pushButton_AddValidationSet, p,
                   new YMatrix("W", 9, 11, responses(9), {"y"}, &p.root));
         },
         {"No Matching of Datasets for Training and Validation."}, false},
        {"both widths on OK", pls,
         [](Project& p, auto& d) {
             // Both sets match the first training set and are added without a warning. The
             // training set is then replaced by one of 11 variables, so the mismatch can only be
             // found on OK, which reports validation and prediction both instead of stopping at
             // the first.
             addTraining(*d, p, p.m30);
             addTo(d->treeView_Validation, d->pushButton_AddValidationSet, p, p.m10);
             addTo(d->treeView_Prediction, d->pushButton_AddPredictionSet, p, p.m20);
             d->listWidget_SelectedDataSet->setCurrentRow(0);
             d->pushButton_DeleteDataSet->click();
             addTraining(*d, p, new YMatrix("W", 9, 11, responses(9), {"y"}, &p.root));
             d->on_pushButton_OK_clicked();
         },
         {"No Matching of Datasets for Training and Validation.",
          "No Matching of Datasets for Training and Prediction."}, false},
        {"no y", pls,
         [](Project& p, auto& d) {
             // Data without a y may be added; it is the OK of a regression model that refuses it.
             addTraining(*d, p, new YMatrix("N", 9, 5, arma::mat(), {}, &p.root));
             d->on_pushButton_OK_clicked();
         },
         {"Please Select Dependent Variable y First."}, false},
        {"class 3.0000000001", plsda,
         [classes](Project& p, auto& d) {
             addTraining(*d, p, classes(3.0000000001)(p));
             d->on_pushButton_OK_clicked();
         },
         {}, true},
        {"class 2.9999999999", plsda,
         [classes](Project& p, auto& d) {
             addTraining(*d, p, classes(2.9999999999)(p));
             d->on_pushButton_OK_clicked();
         },
         {"Please Select Class Label y (Each element in the y vector is an integer) First."}, false},
        {"class 1.5", plsda,
         [classes](Project& p, auto& d) {
             addTraining(*d, p, classes(1.5)(p));
             d->on_pushButton_OK_clicked();
         },
         {"Please Select Class Label y (Each element in the y vector is an integer) First."}, false},
    };
    for (const Case& c : cases) {
        Project p;
        Boxes boxes;
        std::unique_ptr<ModelBaseDialog> dialog = c.make(p);
        c.step(p, dialog);
        EXPECT_EQ(boxes.texts, c.boxes) << c.name;
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted) << c.name;
    }
}

// The same kind of data, 9 samples of 5 variables without a y, that the PLS dialog refuses on OK
// is accepted here.
TEST(ModelDlg_PCA, TakesDataWithoutY)
{
    Project p;
    Boxes boxes;
    auto* plain = new YMatrix("N", 9, 5, arma::mat(), {}, &p.root);
    ModelDlg_PCA dialog(&p.model, &p.root);
    EXPECT_EQ(dialog.windowTitle(), "PCA Method for Exploratory Analysis");
    // isHidden() is true only for a widget hidden on its own account; isVisible() would be false
    // for every widget here, since the dialog is never shown.
    EXPECT_TRUE(dialog.comboBox_Y_Variable->isHidden());
    EXPECT_TRUE(dialog.label_2->isHidden());
    addTraining(dialog, p, plain);
    dialog.on_pushButton_OK_clicked();
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Changes the component count, centering, scaling and validation method away from the defaults,
// then asks one click to bring them back, in four kinds of model dialog.
TEST(ModelDialogs, DefaultParametersRestoreTheStoredValues)
{
    Project p;
    std::vector<std::unique_ptr<ModelBaseDialog>> dialogs;
    dialogs.push_back(std::make_unique<ModelDlg_PLS>(&p.model, &p.root));
    dialogs.push_back(std::make_unique<ModelDlg_PLSDA>(&p.model, &p.root));
    dialogs.push_back(std::make_unique<ModelDlg_PCR>(&p.model, &p.root));
    dialogs.push_back(std::make_unique<ModelDlg_PCA>(&p.model, &p.root));
    for (auto& dialog : dialogs) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        addTraining(*dialog, p, p.m30);
        dialog->spinBox_MaxPC->setValue(3);
        dialog->radioButton_Center_Median->setChecked(true);
        dialog->radioButton_Scale_Std->setChecked(true);
        // Leave-one-out makes 30 segments of the 30 samples, so the default has to rebuild the
        // table to 7 rows as well as reset the boxes.
        dialog->comboBox_CrossValidationMethod->setCurrentIndex(0);
        dialog->pushButton_DefaultParam->click();
        EXPECT_EQ(dialog->spinBox_MaxPC->value(), 7);
        EXPECT_TRUE(dialog->radioButton_Center_Mean->isChecked());
        EXPECT_TRUE(dialog->radioButton_Scale_None->isChecked());
        EXPECT_EQ(dialog->comboBox_CrossValidationMethod->currentIndex(), 3);
        EXPECT_EQ(dialog->spinBox_NoSegmengt->value(), 7);
        EXPECT_EQ(dialog->tableWidget_CV->rowCount(), 7);
    }
}

TEST(ModelDlg_PLS, TheStartItemCanBeAddedAtOnceAndAClickOnItKeepsAdd)
{
    Project p;
    ModelDlg_PLS dialog(&p.model, &p.root);
    ASSERT_EQ(dialog.treeView->currentIndex(), p.indexOf(p.m30)); // the first item starts current
    EXPECT_TRUE(dialog.pushButton_AddDataSet->isEnabled());
    // The click lands on the item that is already current, so the current index does not change
    // and no change signal can enable the button again; the click itself must leave it enabled.
    emit dialog.treeView->clicked(p.indexOf(p.m30));
    EXPECT_TRUE(dialog.pushButton_AddDataSet->isEnabled());
    dialog.pushButton_AddDataSet->click();
    EXPECT_EQ(dialog.listWidget_SelectedDataSet->count(), 1);
    EXPECT_FALSE(dialog.pushButton_AddDataSet->isEnabled()); // already in the list
}

// PLS-DA separates two classes: a class column of more than two codes gets a
// note before the run that names the split the model will make and PLS2-DA;
// two codes get none, and another y or other data update it.
TEST(ModelDlg_PLSDA, NotesAClassColumnOfMoreThanTwoCodes)
{
    Project p;
    // "Variety" runs through codes 1 to 6 with five samples each, and "Oil" has two codes, -1 for
    // the first 15 samples and 1 for the rest.
    arma::mat classes(30, 2);
    for (arma::uword i = 0; i < 30; ++i) {
        classes(i, 0) = static_cast<double>(1 + i % 6);
        classes(i, 1) = i < 15 ? -1.0 : 1.0;
    }
    auto* sixClasses = new YMatrix("Six", 30, 12, classes, {"Variety", "Oil"}, &p.root);
    ModelDlg_PLSDA dialog(&p.model, &p.root);
    // A child of a window that is not shown is never visible, so without this the checks that the
    // note appears would fail.
    dialog.show();
    EXPECT_FALSE(dialog.classNote()->isVisible());

    addTraining(dialog, p, sixClasses);
    ASSERT_EQ(dialog.comboBox_Y_Variable->currentText(), "Variety");
    EXPECT_TRUE(dialog.classNote()->isVisible());
    const QString note = dialog.classNote()->text();
    EXPECT_TRUE(note.contains("\"Variety\" holds 6 class codes")) << note.toStdString();
    // The six equally frequent codes average 3.5, which falls between 3 and 4 and gives the two
    // sides named next.
    EXPECT_TRUE(note.contains("3.5")) << note.toStdString();
    EXPECT_TRUE(note.contains("1, 2, 3 against 4, 5, 6")) << note.toStdString();
    EXPECT_TRUE(note.contains("PLS2-DA")) << note.toStdString();

    dialog.comboBox_Y_Variable->setCurrentText("Oil");
    EXPECT_FALSE(dialog.classNote()->isVisible());
    dialog.comboBox_Y_Variable->setCurrentText("Variety");
    EXPECT_TRUE(dialog.classNote()->isVisible());

    // Training data of one y of 30 distinct values, not all whole: no class codes.
    dialog.listWidget_SelectedDataSet->setCurrentRow(0);
    dialog.pushButton_DeleteDataSet->click();
    // With no training data left there is no class column to speak of, so the note goes too.
    EXPECT_FALSE(dialog.classNote()->isVisible());
    addTraining(dialog, p, p.m30);
    EXPECT_TRUE(dialog.classNote()->isVisible());
    EXPECT_TRUE(dialog.classNote()->text().contains(
        "\"y\" holds a continuous y, not class codes: 30 distinct values, not all whole numbers"))
        << dialog.classNote()->text().toStdString();
    // The two kinds of note exclude each other: a continuous y must not also get the wording about
    // how a model splits codes.
    EXPECT_FALSE(dialog.classNote()->text().contains("class codes: the model")) << dialog.classNote()->text().toStdString();
}

// The note takes a place of its own from the start: when it comes, with three
// classes, and when it goes, the window keeps its size and every control its
// place, so that a click aimed at one still lands on it. Every note, of many
// codes or of a continuous y, fits its place whole.
TEST(ModelDlg_PLSDA, TheClassNoteMovesNothing)
{
    Project p;
    arma::mat classes(30, 1);
    arma::mat many(30, 1);
    for (arma::uword i = 0; i < 30; ++i) {
        classes(i, 0) = static_cast<double>(1 + i % 3);
        // Codes 100001 to 100015, two samples each; the middle one, 100008, is also their mean.
        // Many long codes make a long note.
        many(i, 0) = static_cast<double>(100001 + i % 15);
    }
    auto* three = new YMatrix("Three", 30, 12, classes, {"Class"}, &p.root);
    auto* fifteen = new YMatrix("Fifteen", 30, 12, many, {"Class"}, &p.root);
    ModelDlg_PLSDA dialog(&p.model, &p.root);
    dialog.show();
    // The window takes the note's room as it opens.
    for (int i = 0; i < 100 && dialog.height() < dialog.minimumSizeHint().height(); ++i)
        QTest::qWait(20);
    QApplication::processEvents();
    QWidget* cancel = dialog.buttonBox->button(QDialogButtonBox::Cancel);
    // Writes the window size and four controls' positions as one text, so a failed comparison
    // shows which of them moved and by how much.
    auto places = [&] {
        QStringList out;
        out << QStringLiteral("window %1 x %2").arg(dialog.width()).arg(dialog.height());
        for (QWidget* w : {static_cast<QWidget*>(dialog.radioButton_Scale_Std), cancel,
                           static_cast<QWidget*>(dialog.spinBox_MaxPC), static_cast<QWidget*>(dialog.radioButton_Center_Mean)}) {
            // Positions are taken relative to the dialog, not to the parent widget, so a control
            // is also seen to move when the box around it does.
            const QRect r(w->mapTo(&dialog, QPoint(0, 0)), w->size());
            out << QStringLiteral("%1 at %2,%3 %4 x %5").arg(w->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        }
        return out.join(QStringLiteral("; ")).toStdString();
    };
    // Taken while the note is still hidden and the window has settled; the later comparisons are
    // against this one state.
    const std::string before = places();

    addTraining(dialog, p, three);
    // Layout changes are carried out through posted events, so they are processed before the
    // places are read; otherwise a shift still pending would go unseen.
    QApplication::processEvents();
    ASSERT_TRUE(dialog.classNote()->isVisible());
    EXPECT_EQ(places(), before);
    // The three-class note fits its place.
    QLabel* note = dialog.classNote();
    // heightForWidth() is the height the wrapped text needs at the label's present width; more
    // than the label's own height would mean text cut off.
    EXPECT_LE(note->heightForWidth(note->width()), note->height()) << note->text().toStdString();
    EXPECT_EQ(note->toolTip(), note->text());

    dialog.listWidget_SelectedDataSet->setCurrentRow(0);
    dialog.pushButton_DeleteDataSet->click();
    QApplication::processEvents();
    EXPECT_FALSE(dialog.classNote()->isVisible());
    EXPECT_EQ(places(), before);

    // Fifteen codes of six digits with one at the split, and a continuous y:
    // each note is whole in the same place, and nothing moves.
    for (NodeMatrix* data : {static_cast<NodeMatrix*>(fifteen), static_cast<NodeMatrix*>(p.m30)}) {
        SCOPED_TRACE(data->GetName().toStdString());
        // On the first pass the list is already empty from the deletion above; on the second this
        // removes the fifteen-code set before the continuous one is added.
        dialog.listWidget_SelectedDataSet->setCurrentRow(0);
        dialog.pushButton_DeleteDataSet->click();
        addTraining(dialog, p, data);
        QApplication::processEvents();
        ASSERT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().contains(data == p.m30 ? "continuous" : "15 class codes")) << note->text().toStdString();
        EXPECT_LE(note->heightForWidth(note->width()), note->height()) << note->text().toStdString();
        EXPECT_EQ(places(), before);
        EXPECT_EQ(note->toolTip(), note->text());
    }
}
