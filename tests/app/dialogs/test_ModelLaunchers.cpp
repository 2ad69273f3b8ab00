/*
 * Drives the model launchers of a main window without a user. Launch builds the window with one
 * matrix and installs a Prompt responder that fills in the model dialog, waits for or closes the
 * run window and notes the text of message boxes. A test then compares these notes and the
 * project's children with what it expects. Settings are cleared before the window is built, and a
 * test that wants a model calls fromTree() before the launch, so that the dialog opens with a
 * training set. Two tests go without Launch: one builds commands straight from the dialogs, the
 * other opens prediction dialogs.
 */
#include "ModelDialogFixture.h"

#include "batch/BatchTreatmentDlg.h"
#include "dialogs/ModelCommands.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelPCA.h"
#include "commands/NodeCommandModelPCR.h"
#include "commands/NodeCommandModelPLS.h"
#include "models/NodeModelOPLS.h"
#include "models/NodeModelOPLSDA.h"
#include "models/NodeModel.h"
#include "models/NodeModelPCAMD.h"
#include "validation/NodeModelPCAMDValidation.h"
#include "widgets/ButtonWithNotDisappearMenu.h"

#include <QAction>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

using namespace dialogtest;

namespace {

// Returns a constant so that the call can initialise a data member of Launch.
bool clearSettings()
{
    UserSettings::open().clear();
    return true;
}

// The condition is tested before the clock, so one that already holds succeeds even with ms at 0.
// On timeout the result is false and the caller decides what that means.
bool waitFor(const std::function<bool()>& done, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        // qWait keeps the event loop turning; a plain sleep would hold back queued signals and the
        // wait could run into its limit.
        QTest::qWait(5);
    }
    return true;
}

// A main window whose project holds one matrix of 30 samples with y; every
// dialog of a launch is answered here.
struct Launch
{
    // Members are initialised in the order of declaration, so this has to stand above window: the
    // window is then built on emptied settings.
    bool cleared = clearSettings();
    MainWindow window;
    NodeMatrix* matrix = nullptr;
    NodeMatrix* validationSet = nullptr;  // chosen on the dialog's validation page when set
    bool cancelRun = false;
    // Stays -1 until a model dialog has been answered, so 0 means that one opened with an empty
    // training list.
    int trainingShown = -1;
    QStringList boxes;
    // What the last model dialog showed: its title and parameters.
    QString dialogTitle;
    bool dialogIcon = false;
    QList<int> dialogParameters;  // components, centring, scaling, segments

    Launch()
    {
        // The reset makes attached views drop their indexes and read the tree afresh once the
        // matrix is in.
        window.projectTreeModel()->beginResetModel();
        matrix = new YMatrix("Corn", 30, 12, responses(30), {"y"}, window.getProject());
        window.projectTreeModel()->endResetModel();
        Prompt::setResponder([this](QDialog& d) { return answer(d); });
    }
    // The responder holds the address of this object. It is taken out here, before the members are
    // destroyed, so a late dialog cannot reach answer().
    ~Launch() { Prompt::setResponder({}); }

    // Chooses by the dialog's class and returns the code that stands for its result. A launch that
    // runs comes here first with the model dialog, then with the run window.
    int answer(QDialog& d)
    {
        if (auto* model = qobject_cast<ModelBaseDialog*>(&d)) {
            // Counted before anything is added, so it shows what the dialog had preselected.
            trainingShown = model->listWidget_SelectedDataSet->count();
            dialogTitle = model->windowTitle();
            dialogIcon = !model->windowIcon().isNull();
            // Read before OK and untouched, so a test sees the dialog's own starting values.
            dialogParameters = {model->spinBox_MaxPC->value(), int(model->getCenterMethod()),
                                int(model->getScaleMethod()), model->spinBox_NoSegmengt->value()};
            if (trainingShown == 0)
                return QDialog::Rejected;
            if (validationSet) {
                // A top-level node's row in the tree is its position among the project's children.
                // Index and view must share a model, so the dialog has to show the main window's
                // tree model.
                const int row = roots().indexOf(validationSet);
                model->treeView_Validation->setCurrentIndex(window.projectTreeModel()->index(row, 0));
                model->pushButton_AddValidationSet->click();
            }
            // MLR takes its y from a menu: the first entry.
            if (auto* mlr = qobject_cast<ModelDlg_MLR*>(model); mlr && !mlr->yButton()->menu()->actions().isEmpty())
                mlr->yButton()->menu()->actions().first()->trigger();
            // Calls the OK slot directly; if it does not accept the dialog, the result read next
            // is still Rejected.
            model->on_pushButton_OK_clicked();
            return model->result();
        }
        if (auto* run = qobject_cast<BatchTreatmentDlg*>(&d)) {
            if (cancelRun) {
                // Closed before the run's end has been seen: it counts as failed.
                run->close();
                return QDialog::Rejected;
            }
            // A refused run ends at -1 too, its window accepted.
            EXPECT_TRUE(waitFor([run] { return run->m_result != -1 || run->result() == QDialog::Accepted; }));
            // After a timeout the expectation has failed the test, but a result is still returned
            // so that the launch can finish.
            return run->result();
        }
        // Texts are kept in order of appearance, so comparing the whole list checks both the
        // wording and the number of boxes.
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            boxes << box->text();
        return QMessageBox::Ok;
    }

    QList<NodeBase*> roots() { return window.getProject()->GetChildren(); }

    // Selects the matrix as a click in the project tree would. Setting the current index emits no
    // click, so the slot is called by hand. The matrix must be a direct child of the project;
    // otherwise indexOf gives -1 and the index is invalid.
    void fromTree()
    {
        const int row = roots().indexOf(matrix);
        window.projectTreePan()->m_treeView->setCurrentIndex(window.projectTreeModel()->index(row, 0));
        window.slot_projectPanClicked();
    }
};

} // namespace

TEST(ModelLaunchers, TreePreselectsAndRibbonDoesNot)
{
    Launch launch;
    launch.window.test_Model_PLS(); // from the ribbon: nothing chosen, dialog left with Cancel
    // 0 and not -1: the dialog did open, with nothing preselected.
    EXPECT_EQ(launch.trainingShown, 0);
    EXPECT_EQ(launch.roots().size(), 1);

    launch.fromTree();
    launch.window.test_Model_PLS();
    EXPECT_EQ(launch.trainingShown, 1);
    ASSERT_EQ(launch.roots().size(), 2);
    EXPECT_TRUE(launch.boxes.isEmpty()) << launch.boxes.join('|').toStdString();

    launch.fromTree(); // the new model reset the tree's current item
    launch.window.test_Model_PLS();
    ASSERT_EQ(launch.roots().size(), 3);
    auto* first = qobject_cast<NodeModel*>(launch.roots().at(1));
    auto* second = qobject_cast<NodeModel*>(launch.roots().at(2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both launches use the same matrix and method, so the second model needs a name of its own.
    EXPECT_NE(first->GetName(), second->GetName());
    EXPECT_TRUE(second->getModelNodeAllInfo().contains(second->GetName()));
}

// The model dialog is accepted, then answer() closes the run window and returns Rejected. That has
// to end in a single box and leave the matrix alone in the project.
TEST(ModelLaunchers, CancelledRunAddsNothing)
{
    Launch launch;
    launch.cancelRun = true;
    launch.fromTree();
    launch.window.test_Model_PLS();
    EXPECT_EQ(launch.boxes, QStringList{"Calculation Failed"});
    EXPECT_EQ(launch.roots().size(), 1);
}

// Builds commands from filled dialogs without running them, so a wrong parameter shows up directly
// instead of through a computed model.
TEST(ModelCommands, CarryTheDialogsChoices)
{
    Project p;
    NodeBatchTreatment batch(QStringLiteral("Batch Methods Used"));

    ModelDlg_PLS pls(&p.model, &p.root);
    addTraining(pls, p, p.m30);
    NodeCommandModelPLS* command = addModelCommand(pls, batch);
    EXPECT_EQ(command->getAlgorithm(), 1);
    EXPECT_EQ(command->getCVType(), VLT::CV_Systematic123123);
    EXPECT_EQ(command->getCVYOrder(), VLT::CV_Y_Original);
    EXPECT_EQ(command->getFold(), 7);
    EXPECT_EQ(command->getMaxPC(), 7);
    EXPECT_EQ(command->getStartIndex(), 1);
    EXPECT_EQ(command->getCVIndex().n_elem, 30u);
    EXPECT_TRUE(command->getXWeights().is_empty());
    EXPECT_TRUE(command->getYWeights().is_empty());
    EXPECT_EQ(command->getCenterMethod(), 0);
    EXPECT_EQ(command->getScaleMethod(), -1);

    ModelDlg_PCA pca(&p.model, &p.root);
    addTraining(pca, p, p.m30);
    NodeCommandModelPCA* pcaCommand = addModelCommand(pca, batch);
    // With tolerance 0 the weights must be exactly 1; a row of another length fails too, as
    // approx_equal then returns false.
    EXPECT_TRUE(arma::approx_equal(pcaCommand->getXWeights(), arma::rowvec(12, arma::fill::ones), "absdiff", 0));
    EXPECT_EQ(pcaCommand->getMaxPC(), 7);
    // Exact decompositions for the principal component methods.
    EXPECT_EQ(pcaCommand->getAlgorithm(), VLT::PCA::PCA_SVD);

    ModelDlg_PCR pcr(&p.model, &p.root);
    addTraining(pcr, p, p.m30);
    EXPECT_EQ(addModelCommand(pcr, batch)->getAlgorithm(), VLT::PCR1::PCR_SVD);
    ModelDlg_PCAMD pcamd(&p.model, &p.root);
    addTraining(pcamd, p, p.m30);
    EXPECT_EQ(addModelCommand(pcamd, batch)->getAlgorithm(), VLT::PCA::PCA_SVD);
    // One child each for the PLS, PCA, PCR and PCAMD dialogs.
    EXPECT_EQ(batch.GetChildren().size(), 4);
}

TEST(PredictionLaunchers, DialogsTakeTheActionsTitle)
{
    clearSettings();
    MainWindow window;
    QStringList opened;
    // The lambda captures a local list by reference, so it has to be removed before the test
    // returns.
    Prompt::setResponder([&](QDialog& d) {
        opened << QString::fromLatin1(d.metaObject()->className()) + '|' + d.windowTitle();
        return int(QDialog::Rejected);
    });
    // The loop does not stop at the first match: two dialogs are expected under this one text.
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == "Classification")
            action->trigger();
    Prompt::setResponder({});
    // Makes the comparison independent of the order in which findChildren lists the actions.
    opened.sort();
    EXPECT_EQ(opened, QStringList({"classifiationValidationDlg|Classification",
                                   "classificationPredictionDlg|Classification"}));
}

TEST(ModelLaunchers, PCAMDWithValidationSetAddsTheModelWithItsValidationChild)
{
    Launch launch;
    // Three classes of ten samples, each around its own spectrum.
    arma::arma_rng::set_seed(3);
    const arma::mat shapes = arma::randn(3, 12);
    // The 39 rows are 30 for training and 9 for validation, made together so that both share the
    // same class spectra.
    arma::mat data(39, 12);
    arma::vec classes(39);
    for (arma::uword i = 0; i < 39; ++i) {
        // Labels run 1, 2, 3, 1 and so on; i = 4 gives 4 % 3 + 1 = 2. As 30 is a multiple of 3,
        // the first 30 rows hold ten of each class and the last 9 three of each.
        classes(i) = double(i % 3 + 1);
        data.row(i) = shapes.row(i % 3) + 0.2 * arma::randn<arma::rowvec>(12);
    }
    launch.window.projectTreeModel()->beginResetModel();
    auto* training = new YMatrix("Classes", 30, 12, classes.head(30), {"Class"}, launch.window.getProject());
    training->setMat(data.head_rows(30));
    auto* validation = new YMatrix("New classes", 9, 12, classes.tail(9), {"Class"}, launch.window.getProject());
    validation->setMat(data.tail_rows(9));
    launch.window.projectTreeModel()->endResetModel();
    // From here on fromTree() selects this matrix. "Corn" stays in the project as its first child,
    // so the new model will be the fourth, in row 3.
    launch.matrix = training;
    launch.validationSet = validation;

    launch.fromTree();
    launch.window.test_Model_PCAMD();
    EXPECT_TRUE(launch.boxes.isEmpty()) << launch.boxes.join('|').toStdString();
    ASSERT_EQ(launch.roots().size(), 4);
    auto* model = qobject_cast<NodeModelPCAMD*>(launch.roots().last());
    ASSERT_NE(model, nullptr);
    auto* child = qobject_cast<NodeModelPCAMDValidation*>(model->GetChildren().last());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetName(), "Validation for validation dataset");
    EXPECT_EQ(child->getYNames(), QStringList{"Class"});
    // A QObject belongs to the thread that created it until it is moved, and its events are
    // handled there. The node must end up in the window's thread.
    EXPECT_EQ(child->thread(), launch.window.thread());
    // The tree shows the child under the model.
    const QModelIndex modelIndex = launch.window.projectTreeModel()->index(3, 0);
    const int rows = launch.window.projectTreeModel()->rowCount(modelIndex);
    ASSERT_GT(rows, 0);
    EXPECT_EQ(ProjectTreeModel::nodeOf(launch.window.projectTreeModel()->index(rows - 1, 0, modelIndex)), child);
}

TEST(ModelLaunchers, OPLSAndOPLSDAOpenTheirDialogsAndAddTheirModels)
{
    struct Case
    {
        const char* action;
        const char* title;
        NodeBase::NodeType type;
    };
    for (const Case& c : {Case{"O-PLS", "O-PLS Method for Regression", NodeBase::NT_NodeModelOPLS},
                          Case{"O-PLS-DA", "O-PLS-DA Method for Classification", NodeBase::NT_NodeModelOPLSDA}}) {
        SCOPED_TRACE(c.action);
        // A fresh window and cleared settings for each case keep defaults and child counts
        // independent of the case before.
        Launch launch;
        // Two classes coded 1 and 2 serve both: a response and a class column.
        launch.window.projectTreeModel()->beginResetModel();
        arma::vec classes(30);
        for (arma::uword i = 0; i < 30; ++i)
            classes(i) = double(i % 2 + 1);
        launch.matrix = new YMatrix("Classes", 30, 12, classes, {"y"}, launch.window.getProject());
        launch.window.projectTreeModel()->endResetModel();
        QAction* action = nullptr;
        // The tree's "Modeling" menu offers the same actions as the ribbon page.
        for (QObject* o : launch.window.getModelActionList())
            if (auto* a = qobject_cast<QAction*>(o); a && a->text() == QString::fromLatin1(c.action))
                action = a;
        // Leaves the whole test, not just this case, since the action is used below.
        ASSERT_NE(action, nullptr);
        launch.fromTree();
        // The dialogs are answered inside this call, so the results can be read right after it.
        action->trigger();
        EXPECT_EQ(launch.dialogTitle, QString::fromLatin1(c.title));
        EXPECT_TRUE(launch.dialogIcon);
        EXPECT_EQ(launch.dialogParameters, (QList<int>{7, VLT::CDataPretreat::Center_Mean,
                                                       VLT::CDataPretreat::Scale_None, 7}));
        EXPECT_TRUE(launch.boxes.isEmpty()) << launch.boxes.join('|').toStdString();
        // "Corn", the class matrix and the new model.
        ASSERT_EQ(launch.roots().size(), 3);
        EXPECT_EQ(launch.roots().last()->GetNodeType(), c.type);
        EXPECT_EQ(launch.roots().last()->thread(), launch.window.thread());
    }
}

// Values such as 0.5 and 1.5 cannot be class labels. One box says so and the project keeps just
// its matrix.
TEST(ModelLaunchers, OPLSDARefusesANonIntegerClassColumn)
{
    Launch launch;  // its matrix has y = 0.5, 1, 1.5, ...
    launch.fromTree();
    launch.window.test_Model_OPLSDA();
    EXPECT_EQ(launch.boxes,
              QStringList{"Please Select Class Label y (Each element in the y vector is an integer) First."});
    EXPECT_EQ(launch.roots().size(), 1);
}

TEST(ModelLaunchers, ClusteringMLRAndSvmCommandsOpenTheirDialogsAndAddTheirModels)
{
    struct Case
    {
        const char* action;
        const char* title;
        NodeBase::NodeType type;
    };
    for (const Case& c : {Case{"HCA", "HCA Method for Exploratory Analysis", NodeBase::NT_NodeModelHCA},
                          Case{"K-means", "K-means Method for Exploratory Analysis", NodeBase::NT_NodeModelKMeans},
                          Case{"KNN", "KNN Method for Classification", NodeBase::NT_NodeModelKNN},
                          Case{"MLR", "MLR Method for Regression", NodeBase::NT_NodeModelMLR},
                          Case{"SVC", "SVC for Classification", NodeBase::NT_NodeModelSVC},
                          Case{"SVR", "SVR Method for Regression", NodeBase::NT_NodeModelSVR}}) {
        SCOPED_TRACE(c.action);
        Launch launch;
        launch.window.projectTreeModel()->beginResetModel();
        arma::vec classes(30);
        for (arma::uword i = 0; i < 30; ++i)
            classes(i) = double(i % 2 + 1);
        launch.matrix = new YMatrix("Classes", 30, 12, classes, {"y"}, launch.window.getProject());
        launch.window.projectTreeModel()->endResetModel();
        QAction* action = nullptr;
        for (QObject* o : launch.window.getModelActionList())
            if (auto* a = qobject_cast<QAction*>(o); a && a->text() == QString::fromLatin1(c.action))
                action = a;
        ASSERT_NE(action, nullptr);
        // The second launch checks that a repeated model gets a new name; the matrix is selected
        // anew for it.
        for (int run = 0; run < 2; ++run) {
            launch.fromTree();
            action->trigger();
        }
        EXPECT_EQ(launch.dialogTitle, QString::fromLatin1(c.title));
        EXPECT_TRUE(launch.dialogIcon);
        EXPECT_TRUE(launch.boxes.isEmpty()) << launch.boxes.join('|').toStdString();
        // "Corn" and the class matrix are at 0 and 1, the two models at 2 and 3.
        ASSERT_EQ(launch.roots().size(), 4);
        EXPECT_EQ(launch.roots().at(2)->GetNodeType(), c.type);
        EXPECT_EQ(launch.roots().last()->GetNodeType(), c.type);
        EXPECT_NE(launch.roots().at(2)->GetName(), launch.roots().last()->GetName());
    }
}

// A training set the model cannot compute on is refused in the run window's
// one box, which names the cell; nothing joins the project.
TEST(ModelLaunchers, ARefusedTrainingSetIsToldInOneBox)
{
    Launch launch;
    // Indexes count from 0 here and from 1 in the message: row 3, column 5 is reported as #_4 and
    // Var_6.
    launch.matrix->setMat(3, 5, std::numeric_limits<double>::quiet_NaN());
    launch.fromTree();
    launch.window.test_Model_PLS();
    EXPECT_EQ(launch.boxes,
              QStringList{"\"Corn\" holds an invalid X value at cell(#_4, Var_6): nan is not a finite number."});
    EXPECT_EQ(launch.roots().size(), 1);
}
