#include "../../nodes/models/PLSModelFixture.h"

#include "tree/ModelModifyDialog.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreeView.h"
#include "widgets/ButtonWithNotDisappearMenu.h"
#include "widgets/Prompt.h"

#include "batch/BatchTreatmentDlg.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelPLS2.h"
#include "core/TreeChanges.h"
#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixSubSet.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <set>

using namespace VLT::Interfaces;

namespace {

// Warnings are collected; a dialog run from the tree is handed to `drive`.
struct Answers
{
    QStringList boxes;
    std::function<void(QDialog&)> drive;

    Answers()
    {
        Prompt::setResponder([this](QDialog& d) {
            if (auto* run = qobject_cast<BatchTreatmentDlg*>(&d)) {
                // A stuck run fails the test instead of hanging it.
                QElapsedTimer clock;
                clock.start();
                while (run->m_result == -1 && clock.elapsed() < 60000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                return run->result();
            }
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                boxes << box->text();
                return int(QMessageBox::Ok);
            }
            if (drive)
                drive(d);
            return int(QDialog::Rejected);
        });
    }
    ~Answers() { Prompt::setResponder({}); }
};

QStringList guidsOf(const QStringList& all, std::initializer_list<int> positions)
{
    QStringList out;
    for (int p : positions)
        out << all.at(p);
    return out;
}

// A project holding a PLS model whose raw data are 20 samples by 30 variables,
// a tree view standing on the model, and two loose matrices for new data.
struct Project
{
    NodeProject* root = new NodeProject(QStringLiteral("P"));
    std::unique_ptr<NodeProject> owner{root};
    NodeModelPLS* model = nullptr;
    NodeMatrix* raw = nullptr;
    NodeMatrix* m1 = nullptr; // 6 x 4
    NodeMatrix* m2 = nullptr; // 6 x 7
    ProjectTreeModel treeModel{root};
    ProjectTreeView view;

    Project()
    {
        const plsmodeltest::Gasoline& g = plsmodeltest::gasoline();
        auto cal = std::make_unique<plsmodeltest::Calibration>(g.X.submat(0, 0, 19, 29), g.y.col(0).head(20));
        arma::Col<unsigned int> folds(20);
        for (arma::uword i = 0; i < folds.n_elem; ++i)
            folds(i) = unsigned(i % 5);
        auto built = plsmodeltest::modelWith(plsmodeltest::plsCommand(3, folds));
        EXPECT_EQ(plsmodeltest::run(*built, cal.get()), 0);
        auto* folder = new NodeFoldRawDatas;
        raw = cal.get();
        folder->PushBackChildNode(cal.release());
        built->PushFrontChildNode(folder);
        model = built.get();
        root->PushBackChildNode(built.release());
        m1 = new plsmodeltest::Calibration(g.X.submat(0, 0, 5, 3), g.y.col(0).head(6));
        m1->SetName(QStringLiteral("M1"));
        m2 = new NodeMatrix(QStringLiteral("M2"), arma::randu(6, 7), true, true);
        root->PushBackChildNode(m1);
        root->PushBackChildNode(m2);
        view.setModel(&treeModel);
        view.setCurrentIndex(treeModel.indexOf(model));
        TreeChanges::clear(root);
    }
    ~Project() { view.setModel(nullptr); }

    void mark(std::initializer_list<int> samples, std::initializer_list<int> variables)
    {
        QStringList rows = guidsOf(raw->getRowGUIDs(), samples);
        QStringList cols = guidsOf(raw->getColGUIDs(), variables);
        emit model->markedDataGUIDsChangedSignal(rows, true);
        emit model->markedDataGUIDsChangedSignal(cols, false);
    }
    // The steps that built the model, as a batch run leaves them under it.
    NodeBatchTreatment* giveRecipe()
    {
        auto* recipe = new NodeBatchTreatment(QStringLiteral("Recipe"));
        arma::Col<unsigned int> folds(20);
        for (arma::uword i = 0; i < folds.n_elem; ++i)
            folds(i) = unsigned(i % 5);
        recipe->PushBackChildNode(plsmodeltest::plsCommand(3, folds).release());
        model->PushBackChildNode(recipe);
        TreeChanges::clear(root);
        return recipe;
    }
    NodeBase* subSetFolder() const { return raw->GetSubNode(NodeBase::NT_NodeFoldSubSets, false); }
    QStringList subSetsHung() const
    {
        QStringList names;
        if (NodeBase* folder = subSetFolder())
            for (NodeBase* child : folder->GetChildren())
                names << child->GetName();
        return names;
    }
};

template <typename W>
W* part(QDialog& dialog, const char* name)
{
    W* widget = dialog.findChild<W*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void choose(ModelModifyDialog& dialog, Project& p, NodeBase* node)
{
    part<QTreeView>(dialog, "dataTree")->setCurrentIndex(p.treeModel.indexOf(node));
}

// Rows and columns of the sub-set the training list holds.
std::pair<int, int> trainingSize(ModelModifyDialog& dialog, Project& p)
{
    auto* list = part<QListWidget>(dialog, "trainList");
    if (list->count() != 1)
        return {-1, -1};
    auto* set = qobject_cast<NodeMatrixSubSet*>(p.root->FindNodeInWholeTree(list->item(0)->data(Qt::UserRole).toString()));
    return set ? std::make_pair(int(set->getRowGUIDs().size()), int(set->getColGUIDs().size())) : std::make_pair(-2, -2);
}

QStringList entries(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

TEST(ModelModifyDialog, OpensFromTheTreeWithoutMarksAndLeavesTheProjectAsItWas)
{
    Project p;
    QAbstractItemModelTester tester(&p.treeModel, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Answers answers;
    bool ran = false;
    answers.drive = [&](QDialog& d) {
        auto* dialog = qobject_cast<ModelModifyDialog*>(&d);
        ASSERT_NE(dialog, nullptr);
        ran = true;
        EXPECT_EQ(dialog->windowTitle(), "Modify Model using New Samples and/or Variables");
        // No marks: the sub-sets whose deciding list is not empty hang there, chosen or not.
        EXPECT_EQ(p.subSetsHung(), (QStringList{"MarkVarUnmarkSample", "UnmarkVarMarkSample", "UnmarkVarUnmarkSample",
                                                "AllVarMarkSample", "AllVarUnmarkSample", "AllVarAllSample",
                                                "UnmarkVarAllSample"}));
        EXPECT_FALSE(part<QRadioButton>(d, "varMarked")->isEnabled());
        EXPECT_FALSE(part<QRadioButton>(d, "sampleMarked")->isEnabled());
        EXPECT_TRUE(part<QRadioButton>(d, "varUnmarked")->isEnabled());
        EXPECT_TRUE(part<QRadioButton>(d, "sampleUnmarked")->isEnabled());
        EXPECT_TRUE(part<QRadioButton>(d, "varAll")->isChecked());
        EXPECT_TRUE(part<QRadioButton>(d, "sampleAll")->isChecked());
        EXPECT_EQ(entries(part<QListWidget>(d, "trainList")), QStringList{"AllVarAllSample"});
        EXPECT_EQ(trainingSize(*dialog, p), std::make_pair(20, 30));
        // Unmarked stands for everything while nothing is marked.
        part<QRadioButton>(d, "sampleUnmarked")->setChecked(true);
        EXPECT_EQ(trainingSize(*dialog, p), std::make_pair(20, 30));
        // The method list is still empty: nothing to run.
        EXPECT_FALSE(part<QPushButton>(d, "ok")->isEnabled());
        EXPECT_FALSE(part<QPushButton>(d, "apply")->isEnabled());
        // The scaffolding is not shown in the dialog's own tree.
        auto* tree = part<QTreeView>(d, "dataTree");
        const QModelIndex folder = p.treeModel.indexOf(p.subSetFolder());
        EXPECT_TRUE(tree->isRowHidden(folder.row(), folder.parent()));
    };
    p.view.on_action_modifyModel();
    EXPECT_TRUE(ran);
    EXPECT_EQ(p.subSetFolder(), nullptr);
    EXPECT_FALSE(TreeChanges::isChanged(p.root));
    EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join("; ").toStdString();
}

TEST(ModelModifyDialog, TheNineChoicesOfMarkedSamplesAndVariables)
{
    Project p;
    p.mark({0, 4, 9}, {1, 2, 3, 10, 20});
    ModelModifyDialog dialog(&p.treeModel, p.root, &p.view);
    EXPECT_EQ(p.subSetsHung().size(), 9);
    const struct
    {
        const char* variable;
        const char* sample;
        int rows, cols;
    } table[] = {
        {"varMarked", "sampleMarked", 3, 5},     {"varMarked", "sampleUnmarked", 17, 5},
        {"varUnmarked", "sampleMarked", 3, 25},  {"varUnmarked", "sampleUnmarked", 17, 25},
        {"varAll", "sampleMarked", 3, 30},       {"varAll", "sampleUnmarked", 17, 30},
        {"varAll", "sampleAll", 20, 30},         {"varMarked", "sampleAll", 20, 5},
        {"varUnmarked", "sampleAll", 20, 25},
    };
    for (const auto& row : table) {
        part<QRadioButton>(dialog, row.variable)->setChecked(true);
        part<QRadioButton>(dialog, row.sample)->setChecked(true);
        EXPECT_EQ(trainingSize(dialog, p), std::make_pair(row.rows, row.cols)) << row.variable << " " << row.sample;
    }
}

TEST(ModelModifyDialog, AllSamplesMarkedLeavesNoUnmarkedSamples)
{
    Project p;
    QStringList all = p.raw->getRowGUIDs();
    emit p.model->markedDataGUIDsChangedSignal(all, true);
    ModelModifyDialog dialog(&p.treeModel, p.root, &p.view);
    EXPECT_FALSE(part<QRadioButton>(dialog, "sampleUnmarked")->isEnabled());
    EXPECT_TRUE(part<QRadioButton>(dialog, "sampleMarked")->isEnabled());
}

TEST(ModelModifyDialog, AnExistingSubSetFolderStaysAndAUserSubSetOfAReservedNameIsHidden)
{
    Project p;
    auto* folder = p.raw->GetSubNode(NodeBase::NT_NodeFoldSubSets, true);
    auto* mine = new NodeMatrixSubSet(QStringLiteral("AllVarAllSample"), p.raw, QVector<int>{0, 1}, QVector<int>{0, 1});
    folder->PushBackChildNode(mine);
    {
        QAbstractItemModelTester tester(&p.treeModel, QAbstractItemModelTester::FailureReportingMode::Fatal);
        ModelModifyDialog dialog(&p.treeModel, p.root, &p.view);
        auto* tree = part<QTreeView>(dialog, "dataTree");
        const QModelIndex folderIndex = p.treeModel.indexOf(folder);
        EXPECT_FALSE(tree->isRowHidden(folderIndex.row(), folderIndex.parent()));
        EXPECT_TRUE(tree->isRowHidden(0, folderIndex));
        EXPECT_EQ(p.subSetsHung().size(), 8);
    }
    EXPECT_EQ(p.subSetFolder(), folder);
    ASSERT_EQ(folder->GetChildren().size(), 1);
    EXPECT_EQ(folder->GetChildren().first(), mine);
}

TEST(ModelModifyDialog, NewDataTakesOneMatrixOrARowAndColumnSetOfOneMatrix)
{
    Project p;
    auto* rows = new NodeMatrixRowSet(QStringLiteral("rows"), p.m1, QVector<int>{0, 1, 2});
    auto* cols = new NodeMatrixColSet(QStringLiteral("cols"), p.m1, QVector<int>{1, 3});
    auto* otherCols = new NodeMatrixColSet(QStringLiteral("other"), p.m2, QVector<int>{1, 3});
    p.m1->GetSubNode(NodeBase::NT_NodeFoldSubSets, true)->PushBackChildNode(rows);
    p.m1->GetSubNode(NodeBase::NT_NodeFoldSubSets, true)->PushBackChildNode(cols);
    p.m2->GetSubNode(NodeBase::NT_NodeFoldSubSets, true)->PushBackChildNode(otherCols);
    ModelModifyDialog dialog(&p.treeModel, p.root, &p.view);
    auto* list = part<QListWidget>(dialog, "trainList");
    auto* add = part<QPushButton>(dialog, "trainAdd");
    part<QComboBox>(dialog, "useData")->setCurrentIndex(1);
    EXPECT_TRUE(list->count() == 0);

    choose(dialog, p, rows);
    ASSERT_TRUE(add->isEnabled());
    add->click();
    choose(dialog, p, otherCols);
    EXPECT_FALSE(add->isEnabled());
    choose(dialog, p, cols);
    ASSERT_TRUE(add->isEnabled());
    add->click();
    EXPECT_EQ(entries(list), (QStringList{"rows", "cols"}));
    const std::unique_ptr<NodeMatrix> data = dialog.matrixFromList(list);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getRowGUIDs(), rows->getRowGUIDs());
    EXPECT_EQ(data->getColGUIDs(), cols->getColGUIDs());
    ASSERT_NE(data->getMat(), nullptr);
    EXPECT_DOUBLE_EQ((*data->getMat())(2, 1), (*p.m1->getMat())(2, 3));

    list->setCurrentRow(0);
    part<QComboBox>(dialog, "useData")->setCurrentIndex(0);
    EXPECT_EQ(entries(list), QStringList{"AllVarAllSample"});
    part<QComboBox>(dialog, "useData")->setCurrentIndex(1);
    EXPECT_EQ(entries(list), (QStringList{"rows", "cols"}));
    EXPECT_EQ(list->currentRow(), 0);
}

TEST(ModelModifyDialog, ValidationCandidatesMustMatchTheTrainingWidth)
{
    Project p;
    auto* rows = new NodeMatrixRowSet(QStringLiteral("rows"), p.m2, QVector<int>{0, 1});
    p.m2->GetSubNode(NodeBase::NT_NodeFoldSubSets, true)->PushBackChildNode(rows);
    Answers answers;
    ModelModifyDialog dialog(&p.treeModel, p.root, &p.view);
    part<QComboBox>(dialog, "useData")->setCurrentIndex(1);
    choose(dialog, p, p.m1);
    part<QPushButton>(dialog, "trainAdd")->click();
    ASSERT_EQ(part<QListWidget>(dialog, "trainList")->count(), 1);

    auto* validation = part<QListWidget>(dialog, "validateList");
    choose(dialog, p, p.m2);
    dialog.slotValidateListAddItem();
    EXPECT_EQ(answers.boxes, QStringList{"Column Length not Matched."});
    EXPECT_EQ(validation->count(), 0);

    answers.boxes.clear();
    choose(dialog, p, rows);
    dialog.slotValidateListAddItem();
    EXPECT_TRUE(answers.boxes.isEmpty());
    EXPECT_EQ(entries(validation), QStringList{"rows"});
}

TEST(ModelModifyDialog, TrainingSizeFollowsTheWorkingBatch)
{
    Project p;
    auto* small = new NodeMatrix(QStringLiteral("2x2"), arma::randu(2, 2), true, true);
    auto* thin = new NodeMatrix(QStringLiteral("1x5"), arma::randu(1, 5), true, true);
    p.root->PushBackChildNode(small);
    p.root->PushBackChildNode(thin);
    NodeBatchTreatment pls(QStringLiteral("b"));
    pls.PushBackChildNode(plsmodeltest::plsCommand().release());
    NodeBatchTreatment empty(QStringLiteral("e"));
    const struct
    {
        NodeBatchTreatment* batch;
        NodeMatrix* data;
        bool taken;
    } table[] = {{&pls, small, true}, {&pls, thin, false}, {&empty, thin, true}};
    for (const auto& row : table) {
        Answers answers;
        ModelModifyDialog dialog(&p.treeModel, p.root, &p.view);
        dialog.setWorkingBatch(row.batch);
        part<QComboBox>(dialog, "useData")->setCurrentIndex(1);
        choose(dialog, p, row.data);
        dialog.slotTrainListAddItem();
        EXPECT_EQ(part<QListWidget>(dialog, "trainList")->count(), row.taken ? 1 : 0) << row.data->GetName().toStdString();
        EXPECT_EQ(answers.boxes, row.taken ? QStringList{}
                                           : QStringList{"Data Length of Row and Column must be both Larger than 2."});
    }
}

TEST(ModelModifyDialog, TheYChoiceAndTheSetGroupsFollowTheBatchAndTheTrainingData)
{
    Project p;
    NodeBatchTreatment single(QStringLiteral("pls"));
    single.PushBackChildNode(plsmodeltest::plsCommand().release());
    NodeBatchTreatment several(QStringLiteral("pls2"));
    several.PushBackChildNode(new NodeCommandModelPLS2);

    ModelModifyDialog dialog(&p.treeModel, p.root, &p.view);
    dialog.show();
    auto* combo = part<QComboBox>(dialog, "yCombo");
    auto* multi = part<ButtonWithNotDisappearMenu>(dialog, "multiY");
    EXPECT_FALSE(combo->isVisible());
    EXPECT_FALSE(multi->isVisible());
    EXPECT_FALSE(part<QGroupBox>(dialog, "validateGroup")->isVisible());
    EXPECT_FALSE(part<QGroupBox>(dialog, "predictGroup")->isVisible());

    dialog.setWorkingBatch(&single);
    EXPECT_TRUE(combo->isVisible());
    EXPECT_FALSE(multi->isVisible());
    // A model step validates and predicts.
    EXPECT_TRUE(part<QGroupBox>(dialog, "validateGroup")->isVisible());
    EXPECT_TRUE(part<QGroupBox>(dialog, "predictGroup")->isVisible());
    dialog.setWorkingBatch(&several);
    EXPECT_FALSE(combo->isVisible());
    EXPECT_TRUE(multi->isVisible());
    EXPECT_TRUE(part<QLabel>(dialog, "yNote")->isVisible());

    // The model's calibration titles fill both choices.
    part<QComboBox>(dialog, "useData")->setCurrentIndex(0);
    dialog.addMarkedOrUnmarkedDataToTrainList();
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "Octane");
    EXPECT_EQ(multi->menu()->actions().size(), 2);
    EXPECT_TRUE(multi->isEnabled());
    EXPECT_TRUE(part<QPushButton>(dialog, "ok")->isEnabled());

    part<QComboBox>(dialog, "useData")->setCurrentIndex(1);
    choose(dialog, p, p.m1);
    part<QPushButton>(dialog, "trainAdd")->click();
    EXPECT_EQ(combo->count(), 2);
    EXPECT_TRUE(part<QPushButton>(dialog, "apply")->isEnabled());
    part<QListWidget>(dialog, "trainList")->setCurrentRow(0);
    part<QPushButton>(dialog, "trainRemove")->click();
    EXPECT_EQ(combo->count(), 0);
    EXPECT_TRUE(multi->menu()->actions().isEmpty());
    EXPECT_FALSE(part<QPushButton>(dialog, "ok")->isEnabled());
    EXPECT_FALSE(part<QPushButton>(dialog, "apply")->isEnabled());
}

TEST(ModelModifyDialog, ApplyRebuildsTheModelFromACopyOfItsStepsUnderNewNames)
{
    Project p;
    NodeBatchTreatment* recipe = p.giveRecipe();
    Answers answers;
    const int before = p.root->GetChildren().size();
    {
        ModelModifyDialog dialog(&p.treeModel, p.root, &p.view);
        ASSERT_NE(dialog.workingBatch(), nullptr);
        EXPECT_NE(dialog.workingBatch(), recipe);
        EXPECT_EQ(dialog.workingBatch()->GetChildren().size(), 1);
        EXPECT_EQ(entries(part<QListWidget>(dialog, "methodList")),
                  QStringList{recipe->GetChildren().first()->GetName()});
        // The y the fixture model was built on.
        part<QComboBox>(dialog, "yCombo")->setCurrentText(QStringLiteral("Octane"));
        auto* apply = part<QPushButton>(dialog, "apply");
        ASSERT_TRUE(apply->isEnabled());
        apply->click();
        apply->click();
        ASSERT_EQ(p.root->GetChildren().size(), before + 2) << answers.boxes.join("; ").toStdString();
        EXPECT_EQ(p.root->GetChildren().first(), p.model);
        EXPECT_EQ(recipe->GetChildren().size(), 1);
    }
    EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join("; ").toStdString();
    std::set<QString> names;
    for (NodeBase* child : p.root->GetChildren())
        names.insert(child->GetName());
    EXPECT_EQ(int(names.size()), before + 2);
    // The same steps on the same 20 x 30 data: the model built directly.
    for (int i : {before, before + 1}) {
        auto* rebuilt = qobject_cast<NodeModelPLS*>(p.root->GetChildren().at(i));
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_TRUE(arma::approx_equal(rebuilt->getPLSModel()->LoadingWeights, p.model->getPLSModel()->LoadingWeights,
                                       "absdiff", 1e-10));
        EXPECT_TRUE(arma::approx_equal(rebuilt->getPLSModel()->yLoadings, p.model->getPLSModel()->yLoadings,
                                       "absdiff", 1e-10));
    }
    EXPECT_EQ(p.subSetFolder(), nullptr);
    EXPECT_TRUE(TreeChanges::isChanged(p.root));
}

TEST(ModelModifyDialog, ReplaceTakesTheSourceOutOfItsFolderAndCloses)
{
    Project p;
    p.giveRecipe();
    auto* folder = new NodeFold(QStringLiteral("Models"));
    p.root->PushBackChildNode(folder);
    folder->PushBackChildNode(p.root->takeChildNode(p.model));
    p.view.setCurrentIndex(p.treeModel.indexOf(p.model));
    QAbstractItemModelTester tester(&p.treeModel, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Answers answers;
    ModelModifyDialog dialog(&p.treeModel, p.root, &p.view);
    dialog.show();
    part<QCheckBox>(dialog, "replace")->setChecked(true);
    part<QPushButton>(dialog, "apply")->click();
    EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join("; ").toStdString();
    EXPECT_TRUE(folder->GetChildren().isEmpty());
    EXPECT_NE(qobject_cast<NodeModelPLS*>(p.root->GetChildren().last()), nullptr);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ModelModifyDialog, WithoutAChosenYTheRunStopsAndAddsNothing)
{
    Project p;
    p.giveRecipe();
    Answers answers;
    const int before = p.root->GetChildren().size();
    ModelModifyDialog dialog(&p.treeModel, p.root, &p.view);
    part<QComboBox>(dialog, "yCombo")->setCurrentIndex(-1);
    part<QPushButton>(dialog, "ok")->click();
    EXPECT_EQ(answers.boxes, QStringList{"Please Select Dependent Variable y First."});
    EXPECT_EQ(p.root->GetChildren().size(), before);
}
