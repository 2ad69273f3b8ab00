#include "../../nodes/models/PLSModelFixture.h"
#include "../batch/RunFixtures.h"

#include "tree/MethodListEditor.h"
#include "tree/ModelModifyDialog.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreeView.h"
#include "widgets/ButtonWithNotDisappearMenu.h"
#include "widgets/Prompt.h"

#include "batch/BatchTreatmentDlg.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelMLR.h"
#include "commands/NodeCommandModelPLS2.h"
#include "core/TreeChanges.h"
#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixSubSet.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"
#include "pretreat/NodeCommandPretreatSNV.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QSpinBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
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
                // A refused run ends at -1 too, its window accepted.
                while (run->m_result == -1 && run->result() != QDialog::Accepted && clock.elapsed() < 60000)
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

arma::Col<unsigned int> fiveFolds(arma::uword n)
{
    arma::Col<unsigned int> folds(n);
    for (arma::uword i = 0; i < n; ++i)
        folds(i) = unsigned(i % 5);
    return folds;
}

// The steps [SNV, PLS with 3 components] as a batch.
std::unique_ptr<NodeBatchTreatment> snvPls()
{
    auto batch = std::make_unique<NodeBatchTreatment>(QStringLiteral("Recipe"));
    batch->PushBackChildNode(new NodeCommandPretreatSNV);
    batch->PushBackChildNode(plsmodeltest::plsCommand(3, fiveFolds(20)).release());
    return batch;
}

// Runs a batch on a copy of the data as a run from the program does, on octane.
std::unique_ptr<NodeBase> runDirectly(NodeBatchTreatment& batch, const NodeMatrix& data)
{
    NodeBase* output = nullptr;
    VLT_VeltraneDLL_Control_Data control;
    EXPECT_EQ(batch.Apply2Matrix(output, static_cast<NodeMatrix*>(data.Clone()), false, nullptr, nullptr, nullptr,
                                 nullptr, {QStringLiteral("Octane")}, control),
              0);
    return std::unique_ptr<NodeBase>(output);
}

// Regression coefficients of a PLS model, W (P W')^-1 q, from its record.
arma::vec coefficients(const NodeModelPLS& model)
{
    const VLT::PLS1::PLS1_Model& m = *model.getPLSModel();
    return m.LoadingWeights.t() * arma::solve(m.xLoadings * m.LoadingWeights.t(), m.yLoadings);
}

// A project holding a PLS model whose raw data are 20 samples by 30 variables,
// a tree view standing on the model, and two loose matrices for new data.
// Built through a batch, the model keeps the steps [SNV, PLS] that made it;
// otherwise it was run directly and has none.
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

    explicit Project(bool throughBatch = false)
    {
        const plsmodeltest::Gasoline& g = plsmodeltest::gasoline();
        auto cal = std::make_unique<plsmodeltest::Calibration>(g.X.submat(0, 0, 19, 29), g.y.col(0).head(20));
        if (throughBatch) {
            std::unique_ptr<NodeBase> built = runDirectly(*snvPls(), *cal);
            model = qobject_cast<NodeModelPLS*>(built.get());
            EXPECT_NE(model, nullptr);
            root->PushBackChildNode(built.release());
            raw = qobject_cast<NodeMatrix*>(
                model->GetSubNode(NodeBase::NT_NodeFoldRawDatas, false)->GetSubNode(NodeBase::NT_NodeMatrix, false));
        } else {
            auto built = plsmodeltest::modelWith(plsmodeltest::plsCommand(3, fiveFolds(20)));
            EXPECT_EQ(plsmodeltest::run(*built, cal.get()), 0);
            auto* folder = new NodeFoldRawDatas;
            raw = cal.get();
            folder->PushBackChildNode(cal.release());
            built->PushFrontChildNode(folder);
            model = built.get();
            root->PushBackChildNode(built.release());
        }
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
    NodeBatchTreatment* recipe() const
    {
        return qobject_cast<NodeBatchTreatment*>(model->GetSubNode(NodeBase::NT_NodeBatchTreatment, false));
    }
    // A loose matrix for new data, put into the project.
    NodeMatrix* addMatrix(NodeMatrix* matrix, const QString& name)
    {
        matrix->SetName(name);
        root->PushBackChildNode(matrix);
        return matrix;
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
    QStringList rootNames() const { return namesOf(root); }
    static QStringList namesOf(const NodeBase* parent)
    {
        QStringList names;
        for (NodeBase* child : parent->GetChildren())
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

QStringList listed(ModelModifyDialog& dialog)
{
    return Project::namesOf(dialog.methodEditor()->list());
}

QStringList committed(ModelModifyDialog& dialog)
{
    return Project::namesOf(dialog.workingBatch());
}

// Chooses a catalogue entry by its display name, as a click would.
void pick(ModelModifyDialog& dialog, const QString& name)
{
    QTreeView* catalogue = dialog.methodEditor()->m_catalogueView;
    QAbstractItemModel* model = catalogue->model();
    const QModelIndexList hits =
        model->match(model->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(hits.size(), 1) << name.toStdString();
    catalogue->scrollTo(hits.first());
    catalogue->setCurrentIndex(hits.first());
}

void addMethod(ModelModifyDialog& dialog, const QString& name)
{
    pick(dialog, name);
    MethodListEditor* editor = dialog.methodEditor();
    ASSERT_TRUE(editor->m_addBtn->isEnabled()) << name.toStdString() << ": " << editor->m_hint->text().toStdString();
    editor->m_addBtn->click();
}

void selectMethod(ModelModifyDialog& dialog, int row)
{
    QListView* list = dialog.methodEditor()->m_listView;
    list->setCurrentIndex(list->model()->index(row, 0));
}

int currentMethod(ModelModifyDialog& dialog)
{
    return dialog.methodEditor()->currentRow();
}

// Ticks a y in the multi-y menu as a click would.
void tick(ModelModifyDialog& dialog, const QString& title)
{
    for (QAction* action : part<ButtonWithNotDisappearMenu>(dialog, "multiY")->menu()->actions())
        if (action->text() == title)
            action->trigger();
}

// Puts a matrix of the project into the training list of the "using New Data" mode.
void train(ModelModifyDialog& dialog, Project& p, NodeBase* data)
{
    part<QComboBox>(dialog, "useData")->setCurrentIndex(1);
    choose(dialog, p, data);
    dialog.slotTrainListAddItem();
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

TEST(ModelModifyDialog, TheMethodPageEditsACopyOfTheStepsThatBuiltTheModel)
{
    Project p(true);
    NodeBatchTreatment* recipe = p.recipe();
    ASSERT_NE(recipe, nullptr);
    ASSERT_EQ(Project::namesOf(recipe), (QStringList{"SNV Transformation", "PLS"}));
    ModelModifyDialog dialog(&p.treeModel, p.root, &p.view);
    MethodListEditor* editor = dialog.methodEditor();
    EXPECT_EQ(listed(dialog), (QStringList{"SNV Transformation", "PLS"}));
    EXPECT_EQ(committed(dialog), listed(dialog));
    EXPECT_EQ(currentMethod(dialog), 0);
    // The source's steps, the working batch and the list are three sets of nodes.
    const std::set<NodeBase*> copies{recipe->GetChildren().last(), dialog.workingBatch()->GetChildren().last(),
                                     editor->list()->GetChildren().last()};
    EXPECT_EQ(copies.size(), 3u);
    EXPECT_TRUE(editor->m_removeBtn->isEnabled());
    EXPECT_FALSE(editor->m_moveUpBtn->isEnabled());
    EXPECT_TRUE(editor->m_moveDnBtn->isEnabled());
    // One y, and a model that validates and predicts.
    EXPECT_FALSE(part<QComboBox>(dialog, "yCombo")->isHidden());
    EXPECT_TRUE(part<ButtonWithNotDisappearMenu>(dialog, "multiY")->isHidden());
    EXPECT_FALSE(part<QGroupBox>(dialog, "validateGroup")->isHidden());
    EXPECT_FALSE(part<QGroupBox>(dialog, "predictGroup")->isHidden());
    EXPECT_TRUE(part<QPushButton>(dialog, "ok")->isEnabled());

    const struct
    {
        const char* method;
        bool addable;
        const char* information;
    } table[] = {
        {"PLS", false, "This Method was Added already."},
        {"Variable Selection", false, "This Node is not a Valid Method."},
        {"PLS2", false, "At Least one Method with Dependent Variable y were Added in the List."},
        {"MSC", true, " "},
    };
    for (const auto& row : table) {
        pick(dialog, QString::fromLatin1(row.method));
        EXPECT_EQ(editor->m_addBtn->isEnabled(), row.addable) << row.method;
        EXPECT_EQ(editor->m_hint->text(), QString::fromLatin1(row.information)) << row.method;
    }

    // The panel edits the list's copy; the working batch gets it at the next commit.
    selectMethod(dialog, 1);
    QWidget* panel = editor->shownPanel();
    ASSERT_NE(panel, nullptr);
    QSpinBox* components = nullptr;
    for (QSpinBox* box : panel->findChildren<QSpinBox*>())
        if (box->value() == 3)
            components = box;
    ASSERT_NE(components, nullptr);
    components->setValue(2);
    EXPECT_EQ(qobject_cast<NodeCommandModelPLS*>(editor->list()->GetChildren().last())->getMaxPC(), 2);
    EXPECT_EQ(qobject_cast<NodeCommandModelPLS*>(dialog.workingBatch()->GetChildren().last())->getMaxPC(), 3);
    EXPECT_EQ(qobject_cast<NodeCommandModelPLS*>(recipe->GetChildren().last())->getMaxPC(), 3);
}

TEST(ModelModifyDialog, AddsRemovalsAndRunsCommitTheListInRunningOrderMovesWaitForThem)
{
    Project p(true);
    Answers answers;
    ModelModifyDialog dialog(&p.treeModel, p.root, &p.view);
    MethodListEditor* editor = dialog.methodEditor();
    auto* combo = part<QComboBox>(dialog, "yCombo");
    auto* validation = part<QGroupBox>(dialog, "validateGroup");

    addMethod(dialog, "VIP(PLS)");
    EXPECT_EQ(committed(dialog), (QStringList{"SNV Transformation", "VIP(PLS)", "PLS"}));
    EXPECT_EQ(listed(dialog), committed(dialog));
    // The added method stays the one shown, wherever the running order put it.
    EXPECT_EQ(currentMethod(dialog), 1);
    pick(dialog, QStringLiteral("UVE(PLS)"));
    EXPECT_EQ(editor->m_hint->text(), "A Method included in the same Group was Added already.");

    // Moves reorder the list only; the first stays first and the last last.
    selectMethod(dialog, 2);
    editor->m_moveUpBtn->click();
    editor->m_moveUpBtn->click();
    EXPECT_EQ(listed(dialog), (QStringList{"PLS", "SNV Transformation", "VIP(PLS)"}));
    EXPECT_EQ(currentMethod(dialog), 0);
    EXPECT_FALSE(editor->m_moveUpBtn->isEnabled());
    dialog.slot_moveUpBtn();
    selectMethod(dialog, 2);
    EXPECT_FALSE(editor->m_moveDnBtn->isEnabled());
    dialog.slot_moveDnBtn();
    EXPECT_EQ(listed(dialog), (QStringList{"PLS", "SNV Transformation", "VIP(PLS)"}));
    EXPECT_EQ(currentMethod(dialog), 2);
    EXPECT_EQ(committed(dialog), (QStringList{"SNV Transformation", "VIP(PLS)", "PLS"}));

    // OK commits [model, pretreatment, variable selection] in running order before its checks.
    combo->setCurrentIndex(-1);
    dialog.slotOkBtn();
    EXPECT_EQ(answers.boxes, QStringList{"Please Select Dependent Variable y First."});
    EXPECT_EQ(committed(dialog), (QStringList{"SNV Transformation", "VIP(PLS)", "PLS"}));
    EXPECT_EQ(listed(dialog), committed(dialog));

    // Removing the last row selects the one above; the removed method comes back to the caller.
    selectMethod(dialog, 2);
    NodeBase* removed = dialog.slot_RemoveItem();
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->GetName(), "PLS");
    EXPECT_EQ(committed(dialog), (QStringList{"SNV Transformation", "VIP(PLS)"}));
    EXPECT_EQ(currentMethod(dialog), 1);
    EXPECT_TRUE(validation->isHidden());
    addMethod(dialog, "PLS");
    EXPECT_FALSE(validation->isHidden());

    // Removing the first row keeps the row; removing the only method empties the batch.
    selectMethod(dialog, 0);
    editor->m_removeBtn->click();
    EXPECT_EQ(committed(dialog), (QStringList{"VIP(PLS)", "PLS"}));
    EXPECT_EQ(currentMethod(dialog), 0);
    editor->m_removeBtn->click();
    editor->m_removeBtn->click();
    EXPECT_TRUE(committed(dialog).isEmpty());
    EXPECT_TRUE(listed(dialog).isEmpty());
    for (QPushButton* b : {editor->m_removeBtn, part<QPushButton>(dialog, "ok"), part<QPushButton>(dialog, "apply")})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    // The y choice and the set groups stay as the last model step left them.
    EXPECT_FALSE(combo->isHidden());
    EXPECT_FALSE(validation->isHidden());
    EXPECT_EQ(answers.boxes.size(), 1);
}

TEST(ModelModifyDialog, AfterAnAddTheCatalogueMovesOnToTheNextMethodThatMayJoin)
{
    Project p(true);
    ModelModifyDialog dialog(&p.treeModel, p.root, &p.view);
    QTreeView* catalogue = dialog.methodEditor()->m_catalogueView;
    // The last pretreatment: the way on leads into the closed selection group.
    pick(dialog, QStringLiteral("Variable Selection"));
    ASSERT_FALSE(catalogue->isExpanded(catalogue->currentIndex()));
    addMethod(dialog, "De-trending");
    const QModelIndex current = catalogue->currentIndex();
    EXPECT_EQ(current.data().toString(), "Unweighted");
    EXPECT_EQ(current.parent().data().toString(), "Variable Selection");
    EXPECT_TRUE(catalogue->isExpanded(current.parent()));
    EXPECT_TRUE(dialog.methodEditor()->m_addBtn->isEnabled());
}

TEST(ModelModifyDialog, AModelWithoutItsStepsOffersNothingToAdd)
{
    Project p;
    ModelModifyDialog dialog(&p.treeModel, p.root, &p.view);
    MethodListEditor* editor = dialog.methodEditor();
    for (const char* method : {"PLS", "MSC", "SNV Transformation"}) {
        pick(dialog, QString::fromLatin1(method));
        EXPECT_FALSE(editor->m_addBtn->isEnabled()) << method;
    }
    editor->m_addBtn->click();
    dialog.slot_addItem();
    EXPECT_TRUE(listed(dialog).isEmpty());
    EXPECT_FALSE(part<QPushButton>(dialog, "ok")->isEnabled());
}

namespace {

NodeCommandModelMLR* mlrOnSevenSegments()
{
    auto* mlr = new NodeCommandModelMLR;
    arma::Col<unsigned int> segments(20);
    for (arma::uword i = 0; i < segments.n_elem; ++i)
        segments(i) = unsigned(i % 7); // six segments of 3 samples and one of 2
    mlr->setParm(true, VLT::CV_Systematic123123, VLT::CV_Y_Original, 7, 1, segments, arma::Row<double>(),
                 arma::Row<double>(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    return mlr;
}

// 20 samples of well-conditioned random variables with an octane column.
NodeMatrix* randomSamples(arma::uword variables)
{
    arma::arma_rng::set_seed(7);
    const arma::mat x = arma::randu(20, variables);
    return new plsmodeltest::Calibration(x, arma::randu<arma::vec>(20));
}

using Choice = std::function<void(Project&, ModelModifyDialog&)>;

void nothing(Project&, ModelModifyDialog&) {}

// Data are chosen before the batch comes (so that no size check refuses
// them early), the y after it.
NodeMatrix* oneSample()
{
    const plsmodeltest::Gasoline& g = plsmodeltest::gasoline();
    return new plsmodeltest::Calibration(g.X.submat(0, 0, 0, 4), g.y.col(0).head(1));
}

// Data holding NaN, which no step can compute on.
NodeMatrix* spoiltSamples()
{
    NodeMatrix* m = randomSamples(5);
    m->setMat(2, 1, std::numeric_limits<double>::quiet_NaN());
    return m;
}

struct RunCase
{
    const char* name;
    std::function<NodeBatchTreatment*()> batch;
    Choice data;
    Choice y;
    QString message; // empty: the run goes through and one model joins the project
};

NodeBatchTreatment* batchOf(std::initializer_list<NodeBase*> steps)
{
    auto* batch = new NodeBatchTreatment(QStringLiteral("B"));
    for (NodeBase* step : steps)
        batch->PushBackChildNode(step);
    return batch;
}

} // namespace

TEST(ModelModifyDialog, EachCheckOfARunStopsItWithItsMessage)
{
    const auto pls = [] { return batchOf({plsmodeltest::plsCommand(3, fiveFolds(20)).release()}); };
    const auto mlr = [] { return batchOf({mlrOnSevenSegments()}); };
    const auto newData = [](NodeMatrix* (*make)(), const char* name) {
        return [make, name](Project& p, ModelModifyDialog& d) {
            train(d, p, p.addMatrix(make(), QString::fromLatin1(name)));
        };
    };
    const Choice octane = [](Project&, ModelModifyDialog& d) { tick(d, QStringLiteral("Octane")); };
    const QList<RunCase> cases = {
        {"one y, none chosen", pls, nothing,
         [](Project&, ModelModifyDialog& d) { part<QComboBox>(d, "yCombo")->setCurrentIndex(-1); },
         "Please Select Dependent Variable y First."},
        {"MLR, no y ticked", mlr, nothing, nothing, "Please Select Dependent Variable y First."},
        {"PLS2, one y ticked", [] { return batchOf({new NodeCommandModelPLS2}); }, nothing, octane,
         "Please Check Data Length of Dependent Variable y."},
        {"no training data", [] { return batchOf({new NodeCommandPretreatSNV}); },
         [](Project&, ModelModifyDialog& d) { part<QComboBox>(d, "useData")->setCurrentIndex(1); }, nothing,
         "The Traning Set cannot be Empty."},
        {"one sample for a model", pls, newData([] { return oneSample(); }, "OneSample"), nothing,
         "Data Length of Row and Column must be both Larger than 2."},
        {"MLR, 15 variables on 20 samples", mlr, newData([] { return randomSamples(15); }, "V15"), octane, QString()},
        {"MLR, 16 variables on 20 samples", mlr, newData([] { return randomSamples(16); }, "V16"), octane,
         "The Number of Samples must be Larger than the Number of Variables."},
        {"failed run",
         [] {
             auto* batch = new runtest::RecordingBatch(QStringLiteral("B"));
             batch->PushBackChildNode(new NodeCommandPretreatSNV);
             batch->code = -3;
             return static_cast<NodeBatchTreatment*>(batch);
         },
         nothing, nothing, "Modeling in Failure."},
        // The run window names the cell; no failure box follows.
        {"refused data", [] { return batchOf({new NodeCommandPretreatSNV}); },
         newData([] { return spoiltSamples(); }, "Spoilt"), nothing,
         "\"Spoilt\" holds an invalid X value at cell(#_3, Var_2): nan is not a finite number."},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        const std::unique_ptr<NodeBatchTreatment> batch(c.batch());
        Answers answers;
        ModelModifyDialog dialog(&p.treeModel, p.root, &p.view);
        c.data(p, dialog);
        dialog.setWorkingBatch(batch.get());
        c.y(p, dialog);
        const QStringList before = p.rootNames();
        dialog.slotOkBtn();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join("; ").toStdString();
            EXPECT_EQ(p.rootNames().size(), before.size() + 1);
        } else {
            EXPECT_EQ(answers.boxes, QStringList{c.message});
            EXPECT_EQ(p.rootNames(), before);
        }
    }
}

TEST(ModelModifyDialog, APretreatmentListRunsOnOneEmptyYAndSeveralModelsJoinOneByOne)
{
    Project p;
    p.addMatrix(new NodeMatrix(QString(), arma::randu(2, 2), true, true), QStringLiteral("A"));
    runtest::RecordingBatch batch(QStringLiteral("B"));
    batch.PushBackChildNode(new NodeCommandPretreatSNV);
    batch.multiModels = true;
    Answers answers;
    QStringList selected;
    const QStringList before = p.rootNames();
    ModelModifyDialog dialog(&p.treeModel, p.root, &p.view);
    QObject::connect(&dialog, &ModelModifyDialog::signal_selectedNewNode, [&](const QString& guid) { selected << guid; });
    dialog.setWorkingBatch(&batch);
    EXPECT_TRUE(part<QLabel>(dialog, "yLabel")->isHidden());
    part<QPushButton>(dialog, "apply")->click();
    EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join("; ").toStdString();
    EXPECT_EQ(batch.runs, 1);
    EXPECT_EQ(batch.yNames, QStringList{QString()});
    EXPECT_FALSE(batch.gotValidation);
    EXPECT_FALSE(batch.gotPrediction);
    // Out of their folder, each under a name the project has not got yet.
    EXPECT_EQ(p.rootNames(), before + QStringList({"A_1", "B"}));
    EXPECT_TRUE(selected.isEmpty());
}

TEST(ModelModifyDialog, ModifyModelRebuildsTheModelOnNewDataAsTheSameStepsRunDirectly)
{
    Project p(true);
    const plsmodeltest::Gasoline& g = plsmodeltest::gasoline();
    NodeMatrix* fresh = p.addMatrix(
        new plsmodeltest::Calibration(g.X.submat(20, 0, 44, 29), g.y.col(0).subvec(20, 44)), QStringLiteral("Fresh"));
    Answers answers;
    QStringList selected;
    const QStringList before = p.rootNames();
    bool closed = false;
    answers.drive = [&](QDialog& d) {
        auto* dialog = qobject_cast<ModelModifyDialog*>(&d);
        ASSERT_NE(dialog, nullptr);
        QObject::connect(dialog, &ModelModifyDialog::signal_selectedNewNode,
                         [&](const QString& guid) { selected << guid; });
        dialog->show();
        train(*dialog, p, fresh);
        ASSERT_EQ(entries(part<QListWidget>(d, "trainList")), QStringList{"Fresh"});
        part<QComboBox>(d, "yCombo")->setCurrentText(QStringLiteral("Octane"));
        part<QPushButton>(d, "apply")->click();
        part<QPushButton>(d, "apply")->click();
        EXPECT_TRUE(dialog->isVisible());
        part<QPushButton>(d, "ok")->click();
        closed = !dialog->isVisible();
    };
    p.view.on_action_modifyModel();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join("; ").toStdString();
    ASSERT_EQ(p.rootNames(), before + QStringList({"Fresh_PLS", "Fresh_PLS_1", "Fresh_PLS_2"}));
    QStringList added;
    for (int i = before.size(); i < p.rootNames().size(); ++i)
        added << p.root->GetChildren().at(i)->GetGUID();
    EXPECT_EQ(selected, added);
    // The source model keeps its steps and its data.
    EXPECT_EQ(Project::namesOf(p.recipe()), (QStringList{"SNV Transformation", "PLS"}));
    EXPECT_EQ(p.subSetFolder(), nullptr);

    const std::unique_ptr<NodeBase> direct = runDirectly(*snvPls(), *fresh);
    auto* expected = qobject_cast<NodeModelPLS*>(direct.get());
    ASSERT_NE(expected, nullptr);
    ASSERT_EQ(expected->getPLSModel()->LoadingWeights.n_rows, 3u);
    // The new data make another model than the source's.
    EXPECT_FALSE(arma::approx_equal(coefficients(*expected), coefficients(*p.model), "absdiff", 1e-6));
    for (int i = before.size(); i < p.rootNames().size(); ++i) {
        auto* rebuilt = qobject_cast<NodeModelPLS*>(p.root->GetChildren().at(i));
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_TRUE(arma::approx_equal(coefficients(*rebuilt), coefficients(*expected), "absdiff", 1e-10));
        EXPECT_TRUE(arma::approx_equal(rebuilt->getPLSModel()->xCent, expected->getPLSModel()->xCent, "absdiff", 1e-12));
    }
}

TEST(ModelModifyDialog, AnEditedStepIsWhatTheRebuiltModelUses)
{
    Project p(true);
    Answers answers;
    ModelModifyDialog dialog(&p.treeModel, p.root, &p.view);
    selectMethod(dialog, 1);
    QSpinBox* components = nullptr;
    ASSERT_NE(dialog.methodEditor()->shownPanel(), nullptr);
    for (QSpinBox* box : dialog.methodEditor()->shownPanel()->findChildren<QSpinBox*>())
        if (box->value() == 3)
            components = box;
    ASSERT_NE(components, nullptr);
    components->setValue(2);
    part<QComboBox>(dialog, "yCombo")->setCurrentText(QStringLiteral("Octane"));
    part<QPushButton>(dialog, "apply")->click();
    EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join("; ").toStdString();
    auto* rebuilt = qobject_cast<NodeModelPLS*>(p.root->GetChildren().last());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->getPLSModel()->LoadingWeights.n_rows, 2u);
    EXPECT_EQ(qobject_cast<NodeCommandModelPLS*>(dialog.workingBatch()->GetChildren().last())->getMaxPC(), 2);
}

TEST(ModelModifyDialog, ReplaceTakesTheSourceOutOfItsFolderAndCloses)
{
    Project p(true);
    auto* folder = new NodeFold(QStringLiteral("Models"));
    p.root->PushBackChildNode(folder);
    folder->PushBackChildNode(p.root->takeChildNode(p.model));
    p.view.setCurrentIndex(p.treeModel.indexOf(p.model));
    QAbstractItemModelTester tester(&p.treeModel, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Answers answers;
    ModelModifyDialog dialog(&p.treeModel, p.root, &p.view);
    dialog.show();
    part<QComboBox>(dialog, "yCombo")->setCurrentText(QStringLiteral("Octane"));
    part<QCheckBox>(dialog, "replace")->setChecked(true);
    part<QPushButton>(dialog, "apply")->click();
    EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join("; ").toStdString();
    EXPECT_TRUE(folder->GetChildren().isEmpty());
    EXPECT_NE(qobject_cast<NodeModelPLS*>(p.root->GetChildren().last()), nullptr);
    EXPECT_FALSE(dialog.isVisible());
}

// The rebuilt model is named while its source is still in the project: a
// source at the top of the project makes it take the next free name.
TEST(ModelModifyDialog, ReplaceNamesTheRebuiltModelBeforeTheSourceLeaves)
{
    Project p(true);
    Answers answers;
    ModelModifyDialog dialog(&p.treeModel, p.root, &p.view);
    dialog.show();
    part<QComboBox>(dialog, "yCombo")->setCurrentText(QStringLiteral("Octane"));
    // A first run without replacing tells the name a rebuilt model takes; the
    // source then takes that name.
    part<QPushButton>(dialog, "apply")->click();
    ASSERT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join("; ").toStdString();
    NodeBase* first = p.root->GetChildren().last();
    ASSERT_NE(first, p.model);
    const QString name = first->GetName();
    p.treeModel.removeChild(first);
    p.model->SetName(name);

    part<QCheckBox>(dialog, "replace")->setChecked(true);
    part<QPushButton>(dialog, "apply")->click();
    EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join("; ").toStdString();
    auto* rebuilt = qobject_cast<NodeModelPLS*>(p.root->GetChildren().last());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->GetName(), name + "_1");
    EXPECT_FALSE(p.rootNames().contains(name));
    EXPECT_FALSE(dialog.isVisible());
}
