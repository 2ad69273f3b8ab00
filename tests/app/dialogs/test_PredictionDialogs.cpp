/*
 * Tests the validation and prediction dialogs on PLS, OPLS and OPLSDA models. Helpers run a batch
 * of commands on a clone of a matrix and put the resulting model into the project. The function
 * choose then adds data and model to a dialog, and a click on Apply starts a run whose result
 * becomes a child of the model. Answers must exist before such a click, since it replies to the
 * windows that open and records their texts. The validation creator registered by
 * standInForPLSValidation stays registered after the test that called it.
 */
#include "ModelDialogFixture.h"
#include "../batch/RunEndWatch.h"

#include "batch/BatchTreatment4NewSampleDlg.h"
#include "dialogs/predictBaseDlg.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelOPLS.h"
#include "commands/NodeCommandModelOPLSDA.h"
#include "commands/NodeCommandModelPLS.h"
#include "core/NodeFactrory.h"
#include "validation/NodeValidation.h"
#include "models/NodeModel.h"
#include "pretreat/NodeCommandPretreatCenterScale.h"
#include "pretreat/NodeCommandPretreatSNV.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QListView>
#include <QListWidget>
#include <QStringListModel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using namespace dialogtest;

namespace {

// Stands in for the PLS validation node where the build has none: keeps the
// data it was given after the steps.
class SeenValidation : public NodeValidationXY
{
public:
    SeenValidation() : NodeValidationXY(QStringLiteral("Validation"), nullptr) {}
    int Apply2Matrix(NodeMatrix* matrix, QStringList, NodeCommandValidationXY*, const NodeModelXY&,
                     const VLT_VeltraneDLL_Control_Data&) override
    {
        // Keeps a copy of X as it arrives here, after the pretreatment steps, so the test can
        // compare it with its own calculation.
        seen() = *matrix->getMat();
        return 0;
    }
    // One static matrix shared by all instances: each new validation overwrites what the one
    // before it stored.
    static arma::mat& seen()
    {
        static arma::mat data;
        return data;
    }
};

bool standInForPLSValidation()
{
    const auto pls = NodeBase::NodeType(NodeBase::NT_NodeModelPLS);
    if (NodeFactrory::isRegistered(NodeFactrory::Table::Validation, pls))
        return false;
    NodeFactrory::registerCreator(NodeFactrory::Table::Validation, pls,
                                  []() -> NodeBase* { return new SeenValidation(); });
    return true;
}

// SNV of each row with the sample standard deviation.
arma::mat snvOf(const arma::mat& x)
{
    arma::mat out = x;
    for (arma::uword i = 0; i < x.n_rows; ++i) {
        const double m = arma::mean(x.row(i));
        // For the row (1, 2, 3) the mean is 2 and s is sqrt(2 / 2) = 1, giving (-1, 0, 1). The row
        // needs at least two columns and must not be constant, or the division has no finite
        // result.
        const double s = std::sqrt(arma::accu(arma::square(x.row(i) - m)) / double(x.n_cols - 1));
        out.row(i) = (x.row(i) - m) / s;
    }
    return out;
}

// A PLS model of the 30 samples after SNV and centring, built by a batch run.
NodeModel* pretreatedPLS(Project& p)
{
    NodeBatchTreatment batch(QStringLiteral("Batch Methods Used"));
    // Each command is created with the batch as its parent, so the order of creation is the order
    // of the steps: SNV, centring, model.
    new NodeCommandPretreatSNV(&batch);
    auto* center = new NodeCommandPretreatCenterScale(&batch);
    // The validation test below expects mean centring without scaling from these two values.
    center->setParm(VLT::CDataPretreat::CenterMethod(0), VLT::CDataPretreat::ScaleMethod(-1));
    auto* pls = new NodeCommandModelPLS(&batch);
    pls->setParm(VLT::PLS1::PLS_Algorithm(1), VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 4, 1,
                 arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::CenterMethod(0),
                 VLT::CDataPretreat::ScaleMethod(-1));
    NodeBase* output = nullptr;
    const VLT_VeltraneDLL_Control_Data control;
    // The batch works on a clone, so the matrix in the project can serve as new data later.
    const int code = batch.Apply2Matrix(output, static_cast<NodeMatrix*>(p.m30->Clone()), true, nullptr, nullptr,
                                        nullptr, nullptr, {"y"}, control);
    EXPECT_EQ(code, 0);
    auto* model = qobject_cast<NodeModel*>(output);
    if (model != nullptr) {
        // The tree model is reset around the insertion, so that views do not keep indexes from
        // before the change.
        p.model.beginResetModel();
        p.root.PushBackChildNode(model);
        p.model.endResetModel();
    } else {
        // Output that is not a model is not handed to the project, so it is freed here. Deleting a
        // null pointer does nothing, and the caller gets null.
        delete output;
    }
    return model;
}

bool waitFor(const std::function<bool()>& done, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds returns at once. qWait
    // lets events through, which the awaited run may need in order to finish.
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// Answers the step window (unticking the listed steps), the run and the boxes.
struct Answers
{
    QStringList boxes;
    QStringList titles;
    // Captions of the check boxes in the last step window. This list is replaced each time, while
    // boxes and titles grow until a test clears them.
    QStringList stepsSeen;
    QStringList runMessages;
    // Positions of the check boxes to untick, counted from 0 in the order of stepsSeen; each must
    // be a valid position.
    QVector<int> untick;
    Answers()
    {
        // The lambda holds this, so the object has to stay in place for as long as the responder
        // is installed.
        Prompt::setResponder([this](QDialog& d) -> int {
            if (auto* run = qobject_cast<BatchTreatment4NewSampleDlg*>(&d)) {
                // A result of 0 means that the run has not ended yet.
                EXPECT_TRUE(waitFor([run] { return run->result() != 0; }));
                // Reads the messages after the end of the run, so the list is complete.
                if (auto* view = run->findChild<QListView*>(QStringLiteral("listViewMsg")))
                    if (auto* m = qobject_cast<QStringListModel*>(view->model()))
                        runMessages = m->stringList();
                return run->result();
            }
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                boxes << box->text();
                titles << box->windowTitle();
                return QMessageBox::Ok;
            }
            // Whatever is neither the run window nor a message box is treated as the step window,
            // so the two checks above must come first.
            const QList<QCheckBox*> checks = d.findChildren<QCheckBox*>();
            stepsSeen.clear();
            for (QCheckBox* check : checks)
                stepsSeen << check->text();
            for (int i : untick)
                checks.at(i)->setChecked(false);
            // Clicks the real button, so the dialog's own handling of Ok runs and takes over the
            // ticks.
            for (QPushButton* b : d.findChildren<QPushButton*>())
                if (b->text() == "Ok") {
                    b->click();
                    break;
                }
            return QDialog::Accepted;
        });
    }
    // Removes the responder before the members it writes to are gone.
    ~Answers() { Prompt::setResponder({}); }
};

// Selects each node before clicking its add button, since the button acts on the current item of
// the tree. Clicking a disabled button does nothing, which is why callers check the list counts or
// the outcome.
void choose(predictBaseDlg& dialog, Project& p, NodeBase* data, NodeBase* model)
{
    dialog.m_treeView->setCurrentIndex(p.indexOf(data));
    dialog.m_addDataBtn->click();
    dialog.m_treeView->setCurrentIndex(p.indexOf(model));
    dialog.m_addModelBtn->click();
}

// Names of the direct children, in the order in which the steps run.
QStringList stepNames(const NodeBase& batch)
{
    QStringList names;
    for (const NodeBase* step : batch.GetChildren())
        names << step->GetName();
    return names;
}

// A model of data built by a batch run of command, added to the project.
NodeModel* batchModel(Project& p, NodeBase* command, NodeMatrix* data)
{
    NodeBatchTreatment batch(QStringLiteral("Batch Methods Used"));
    batch.PushBackChildNode(command);
    NodeBase* output = nullptr;
    const VLT_VeltraneDLL_Control_Data control;
    EXPECT_EQ(batch.Apply2Matrix(output, static_cast<NodeMatrix*>(data->Clone()), true, nullptr, nullptr, nullptr,
                                 nullptr, {"y"}, control),
              0);
    auto* model = qobject_cast<NodeModel*>(output);
    // A failed run gives null, so callers have to check before they use the model.
    if (!model) {
        delete output;
        return nullptr;
    }
    p.model.beginResetModel();
    p.root.PushBackChildNode(model);
    p.model.endResetModel();
    return model;
}


} // namespace

TEST(PredictionDialogs, ValidationOfAPretreatedModel)
{
    // Has to come before the first Apply, which needs a creator for the PLS validation node.
    const bool standIn = standInForPLSValidation();
    Project p;
    NodeModel* model = pretreatedPLS(p);
    ASSERT_NE(model, nullptr);
    Answers answers;
    regressionValidationDlg dialog(&p.model, &p.root);
    EXPECT_EQ(dialog.windowTitle(), "Validation");
    choose(dialog, p, p.m30, model);
    ASSERT_EQ(dialog.m_modelList->count(), 1);
    ASSERT_EQ(dialog.m_dataList->count(), 1);
    EXPECT_TRUE(dialog.m_applyBtn->isEnabled());

    const QStringList all = stepNames(dialog.stepsToApply());
    ASSERT_EQ(all.size(), 3); // two pretreatments and the model command
    // Position 0 is the SNV step.
    answers.untick = {0};
    dialog.m_pretreatBtn->click();
    // The step window lists the two pretreatments but not the model command, which cannot be
    // unticked.
    EXPECT_EQ(answers.stepsSeen, all.mid(0, 2));
    // The SNV step is gone, while the centring and the model command remain.
    EXPECT_EQ(stepNames(dialog.stepsToApply()), all.mid(1));

    QString announced;
    QObject::connect(&dialog, &predictBaseDlg::singal_updataProject, [&](const QString& guid) { announced = guid; });
    // The checks count from here: the first Apply adds one child and the second makes it two.
    const int before = model->GetChildren().size();
    dialog.m_applyBtn->click();
    EXPECT_TRUE(answers.boxes.isEmpty()) << answers.runMessages.join('|').toStdString();
    ASSERT_EQ(model->GetChildren().size(), before + 1);
    EXPECT_EQ(model->GetChildren().last()->GetName(), "Validation");
    if (standIn) {
        // Only the centring ran, with the mean it learnt on the SNV'd calibration data.
        const arma::mat x = YMatrix::data(30, 12);
        // Raw spectra minus the column means of the SNV spectra. The centring keeps the means from
        // calibration even though the SNV step is left out here.
        const arma::mat expected = x.each_row() - arma::mean(snvOf(x), 0);
        EXPECT_TRUE(arma::approx_equal(SeenValidation::seen(), expected, "absdiff", 1e-9));
    }
    // The signal must carry the GUID of the new child, not that of the model.
    EXPECT_EQ(announced, model->GetChildren().last()->GetGUID());
    // Applying again with the same choices adds a second child, whose name gets a suffix because
    // "Validation" is taken.
    dialog.m_applyBtn->click();
    ASSERT_EQ(model->GetChildren().size(), before + 2);
    EXPECT_EQ(model->GetChildren().last()->GetName(), "Validation_1");
    if (auto* v = qobject_cast<NodeValidation*>(model->GetChildren().last())) {
        // The name stored in the basic information has to match the changed node name.
        EXPECT_EQ(v->validationNodeBasicInfo().nodeName, "Validation_1");
    }
}

TEST(PredictionDialogs, RefusalsAndFailuresChangeNothing)
{
    standInForPLSValidation();
    Project p;
    NodeModel* model = pretreatedPLS(p);
    ASSERT_NE(model, nullptr);
    // Two ways of not fitting the model: here the y column has another name than the "y" it was
    // trained on, and the next matrix has 11 variables instead of 12.
    auto* moisture = new YMatrix("Moisture only", 30, 12, responses(30), {"Moisture"}, &p.root);
    auto* narrow = new YMatrix("Narrow", 30, 11, responses(30), {"y"}, &p.root);
    p.model.beginResetModel();
    p.model.endResetModel();
    Answers answers;
    const int before = model->GetChildren().size();
    {
        // Data but no model: OK says so and leaves the dialog for a model to be added.
        regressionredicationDlg dialog(&p.model, &p.root);
        dialog.show();
        dialog.m_treeView->setCurrentIndex(p.indexOf(p.m30));
        dialog.m_addDataBtn->click();
        // Data alone are enough to enable OK; the missing model is reported only on the click.
        ASSERT_TRUE(dialog.m_okBtn->isEnabled());
        dialog.m_okBtn->click();
        EXPECT_EQ(answers.boxes, QStringList{"No model is chosen: add the model to apply from the project tree first."});
        // Titled as every refusal box of the program.
        EXPECT_EQ(answers.titles, QStringList{"Warning!"});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.m_dataList->count(), 1);
    }
    answers.boxes.clear();
    answers.titles.clear();
    {
        regressionValidationDlg dialog(&p.model, &p.root);
        choose(dialog, p, moisture, model);
        dialog.m_applyBtn->click();
        EXPECT_EQ(answers.boxes, QStringList{"No Dependent Variable y Contained in the Current Dataset."});
        EXPECT_EQ(answers.titles, QStringList{"Warning!"});
    }
    answers.boxes.clear();
    {
        regressionValidationDlg dialog(&p.model, &p.root);
        choose(dialog, p, narrow, model);
        dialog.m_applyBtn->click();
        // The narrow matrix gets past the choice of data and fails in the run itself, so only the
        // last box is compared.
        EXPECT_EQ(answers.boxes.last(), "Calculation Failed");
    }
    // Covers all three attempts together: none left a child behind.
    EXPECT_EQ(model->GetChildren().size(), before);
}

TEST(PredictionDialogs, AcceptOnlyTheirModelTypes)
{
    Project p;
    NodeModel* model = pretreatedPLS(p);
    ASSERT_NE(model, nullptr);
    regressionredicationDlg regression(&p.model, &p.root);
    classificationPredictionDlg classification(&p.model, &p.root);
    // The same model is selected in both dialogs, so the difference in the add buttons comes from
    // the dialog type alone.
    regression.m_treeView->setCurrentIndex(p.indexOf(model));
    classification.m_treeView->setCurrentIndex(p.indexOf(model));
    EXPECT_TRUE(regression.m_addModelBtn->isEnabled());
    EXPECT_FALSE(classification.m_addModelBtn->isEnabled());
    EXPECT_EQ(regression.windowTitle(), "Prediction");
}

TEST(PredictionDialogs, OPLSAndOPLSDAModelsValidateAndPredictFromTheirDialogs)
{
    Project p;
    arma::vec codes(30);
    for (arma::uword i = 0; i < 30; ++i)
        codes(i) = double(i % 2 + 1);
    p.model.beginResetModel();
    auto* classes = new YMatrix("C30", 30, 12, codes, {"y"}, &p.root);
    p.model.endResetModel();
    auto* opls = new NodeCommandModelOPLS();
    opls->setParm(VLT::PLS1::PLS_Algorithm(1), VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 2, 1,
                  arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                  VLT::CDataPretreat::Scale_None);
    auto* oplsda = new NodeCommandModelOPLSDA();
    oplsda->setParm(VLT::PLS1::PLS_Algorithm(1), VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 2, 1,
                    arma::Col<unsigned int>(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                    VLT::CDataPretreat::Scale_None);
    NodeModel* regression = batchModel(p, opls, p.m30);
    NodeModel* classification = batchModel(p, oplsda, classes);
    ASSERT_TRUE(regression && classification);
    ASSERT_EQ(regression->GetNodeType(), NodeBase::NT_NodeModelOPLS);
    ASSERT_EQ(classification->GetNodeType(), NodeBase::NT_NodeModelOPLSDA);

    Answers answers;
    struct Case
    {
        // A function and not a dialog, so each dialog is built only when its case runs and then
        // sees the project as it is at that moment.
        std::function<std::unique_ptr<predictBaseDlg>()> dialog;
        NodeModel* model;
        NodeMatrix* data;
        NodeBase::NodeType child;
    };
    const std::vector<Case> cases = {
        {[&] { return std::make_unique<regressionValidationDlg>(&p.model, &p.root); }, regression, p.m30,
         NodeBase::NT_NodeModelOPLSValidation},
        {[&] { return std::make_unique<regressionredicationDlg>(&p.model, &p.root); }, regression, p.m30,
         NodeBase::NT_NodeModelOPLSPrediction},
        {[&] { return std::make_unique<classifiationValidationDlg>(&p.model, &p.root); }, classification, classes,
         NodeBase::NT_NodeModelOPLSDAValidation},
        {[&] { return std::make_unique<classificationPredictionDlg>(&p.model, &p.root); }, classification, classes,
         NodeBase::NT_NodeModelOPLSDAPrediction},
    };
    for (const Case& c : cases) {
        std::unique_ptr<predictBaseDlg> dialog = c.dialog();
        // Names the dialog class in a failure message, since all cases share the same checks.
        SCOPED_TRACE(dialog->metaObject()->className());
        choose(*dialog, p, c.data, c.model);
        ASSERT_EQ(dialog->m_modelList->count(), 1);
        // Counted anew in each case, because each model occurs in two cases and has already gained
        // a child by the second.
        const int before = c.model->GetChildren().size();
        dialog->m_applyBtn->click();
        // The boxes are not cleared between cases, so none may appear in the whole loop.
        EXPECT_TRUE(answers.boxes.isEmpty()) << answers.runMessages.join('|').toStdString();
        ASSERT_EQ(c.model->GetChildren().size(), before + 1);
        EXPECT_EQ(c.model->GetChildren().last()->GetNodeType(), c.child);
    }
}

// New data holding NaN or an infinity where the prediction or validation
// reads are refused in one box that names the data and the cell; the model
// gains no child.
TEST(PredictionDialogs, NonFiniteNewDataAreRefusedInOneBoxNamingTheCell)
{
    standInForPLSValidation();
    Project p;
    NodeModel* model = pretreatedPLS(p);
    ASSERT_NE(model, nullptr);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        bool validation;
        // Puts one bad value into an otherwise good matrix.
        std::function<void(NodeMatrix&)> spoil;
        QString box;
    };
    // The calls count from 0 and the messages from 1: setMat(2, 4) is reported as #_3 and Var_5,
    // and setY(4, 0) as #_5 with the name of the y column.
    const Case cases[] = {
        {"prediction, NaN in X", false, [nan](NodeMatrix& m) { m.setMat(2, 4, nan); },
         "\"Test\" holds an invalid X value at cell(#_3, Var_5): nan is not a finite number."},
        {"validation, infinity in X", true,
         [](NodeMatrix& m) { m.setMat(7, 0, std::numeric_limits<double>::infinity()); },
         "\"Test\" holds an invalid X value at cell(#_8, Var_1): inf is not a finite number."},
        {"validation, NaN in y", true, [nan](NodeMatrix& m) { m.setY(4, 0, nan); },
         "\"Test\" holds an invalid Y value at cell(#_5, y): nan is not a finite number."},
    };
    Answers answers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.model.beginResetModel();
        // A fresh matrix for each case, so that the bad values do not add up and each message can
        // name only its own cell.
        auto* test = new YMatrix("Test", 30, 12, responses(30), {"y"}, &p.root);
        p.model.endResetModel();
        c.spoil(*test);
        std::unique_ptr<predictBaseDlg> dialog;
        if (c.validation)
            dialog = std::make_unique<regressionValidationDlg>(&p.model, &p.root);
        else
            dialog = std::make_unique<regressionredicationDlg>(&p.model, &p.root);
        choose(*dialog, p, test, model);
        const int before = model->GetChildren().size();
        answers.boxes.clear();
        dialog->m_applyBtn->click();
        EXPECT_EQ(answers.boxes, QStringList{c.box});
        // The same sentence must also appear in the message list of the run window.
        EXPECT_TRUE(answers.runMessages.contains(c.box)) << answers.runMessages.join('|').toStdString();
        EXPECT_EQ(model->GetChildren().size(), before);
        p.model.beginResetModel();
        // Taken out of the tree before it is deleted, inside a reset, so that the project keeps no
        // pointer to it and the next case can use the name "Test" again.
        delete p.root.takeChildNode(test);
        p.model.endResetModel();
    }
}

// The box that says why new data were refused comes once the run window has
// ended and stands over the prediction dialog: closing the run window while
// the box is up leaves the box, and its words, to the user.
TEST(PredictionDialogs, TheRefusalBoxOutlivesTheRunWindow)
{
    Project p;
    NodeModel* model = pretreatedPLS(p);
    ASSERT_NE(model, nullptr);
    p.model.beginResetModel();
    auto* test = new YMatrix("Test", 30, 12, responses(30), {"y"}, &p.root);
    p.model.endResetModel();
    test->setMat(2, 4, std::numeric_limits<double>::quiet_NaN());
    regressionredicationDlg dialog(&p.model, &p.root);
    // The dialog is shown because the test checks that the box stands over it.
    dialog.show();
    choose(dialog, p, test, model);
    const int before = model->GetChildren().size();
    {
        // Takes the place of Answers in this test and has to exist before the click. The inner
        // block ends the watch before the dialog is destroyed.
        runtest::RunEndWatch<BatchTreatment4NewSampleDlg> watch;
        dialog.m_applyBtn->click();
        // Stops the test unless there is exactly one box, so front() below is valid.
        ASSERT_EQ(watch.boxes.size(), 1);
        const auto& box = watch.boxes.front();
        EXPECT_EQ(box.text.toStdString(),
                  "\"Test\" holds an invalid X value at cell(#_3, Var_5): nan is not a finite number.");
        // The owner is the prediction dialog, not the run window, so closing the run window does
        // not take the box with it.
        EXPECT_EQ(box.over, &dialog);
        EXPECT_FALSE(box.runWindowShown);
        EXPECT_TRUE(box.stayed);
    }
    EXPECT_EQ(model->GetChildren().size(), before);
}
