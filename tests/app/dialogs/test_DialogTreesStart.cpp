// The model, transfer, prediction, partition, pretreatment and
// variable-selection dialogs open their trees on the node the user clicked in
// the project tree, with its folders open, and show every name whole; their
// Add takes that node at once.
#include "dialogs/ClusterModelDialogs.h"
#include "dialogs/ModelDialogs.h"
#include "dialogs/ModelTransferDialogs.h"
#include "dialogs/SvmModelDialogs.h"
#include "dialogs/predictBaseDlg.h"
#include "partition/SamplePartitionDialogs.h"
#include "pretreat/Aliment_Manual.h"
#include "pretreat/BaseLineRemove_Manual.h"
#include "pretreat/PretreatDialogs.h"
#include "report/dataReport.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreeView.h"
#include "varsel/VarSelClassicalDialogs.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixRowSetPlot.h"
#include "models/NodeModel.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <armadillo>

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>

using namespace VLT::Interfaces;

namespace {

// Two demo-like matrices first, then a long-named pretreated one with a row
// set, which the user picks.
struct Project
{
    NodeProject root{QStringLiteral("P")};
    NodeMatrix* first;
    NodeMatrix* pretreated;
    NodeMatrixRowSet* rows;
    ProjectTreeModel model{&root};
    ProjectTreeView tree;

    Project()
    {
        const arma::mat data = arma::randu(6, 4);
        first = new NodeMatrix(QStringLiteral("m5specNIR"), data, true, true, &root);
        new NodeMatrix(QStringLiteral("m6specNIR"), data, true, true, &root);
        pretreated = new NodeMatrix(QStringLiteral("data.csv_SNV_SG-1st-derivative_MSC_detrended_mean-centred"),
                                    data, true, true, &root);
        rows = new NodeMatrixRowSet(QStringLiteral("Calibration rows of the pretreated data"), pretreated,
                                    QVector<int>{0, 1, 2}, new NodeFoldRowSets(pretreated));
        tree.setModel(&model);
        tree.resize(300, 400);
        tree.show();
        QApplication::processEvents();
    }
    // The user opens the matrix and clicks the row set.
    void clickRowSet()
    {
        tree.expand(model.indexOf(pretreated));
        tree.expand(model.indexOf(rows->GetParent()));
        QApplication::processEvents();
        const QRect item = tree.visualRect(model.indexOf(rows));
        ASSERT_TRUE(item.isValid());
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
        ASSERT_EQ(tree.currentNode(), rows);
    }
};

using Make = std::function<std::unique_ptr<QDialog>(Project&)>;

} // namespace

TEST(DialogTreesStart, OnTheNodeClickedInTheProjectTree)
{
    const std::vector<std::pair<const char*, Make>> dialogs = {
        {"PLS model", [](Project& p) { return std::make_unique<ModelDlg_PLS>(&p.model, &p.root); }},
        {"regression prediction",
         [](Project& p) { return std::make_unique<regressionredicationDlg>(&p.model, &p.root); }},
        {"random partition", [](Project& p) { return std::make_unique<SamplePartition_rand_Dialog>(&p.model, &p.root); }},
        {"weighted W selection", [](Project& p) { return std::make_unique<VarSelectDlg_WeightedW>(&p.model, &p.root); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.first);
        Project p;
        p.clickRowSet();
        const std::unique_ptr<QDialog> dialog = d.second(p);
        const QList<QTreeView*> trees = dialog->findChildren<QTreeView*>();
        ASSERT_FALSE(trees.isEmpty());
        for (QTreeView* view : trees) {
            if (view->model() != &p.model)
                continue;
            EXPECT_EQ(ProjectTreeModel::nodeOf(view->currentIndex()), p.rows) << view->objectName().toStdString();
            EXPECT_TRUE(view->isExpanded(p.model.indexOf(p.pretreated)));
            // The column is as wide as its names, so none is cut.
            EXPECT_EQ(view->header()->sectionResizeMode(0), QHeaderView::ResizeToContents);
        }
    }
}

TEST(DialogTreesStart, WithoutAPickTheFirstRowAndNamesAsTooltips)
{
    Project p;
    ModelDlg_PLS dialog(&p.model, &p.root);
    EXPECT_EQ(ProjectTreeModel::nodeOf(dialog.treeView->currentIndex()), p.first);
    // A node the user picked and that went is no start any more.
    p.clickRowSet();
    p.model.beginResetModel();
    p.pretreated->GetSubNode(NodeBase::NT_NodeFoldRowSets, false)->RemoveChildNode(p.rows);
    p.model.endResetModel();
    ModelDlg_PLS later(&p.model, &p.root);
    EXPECT_EQ(ProjectTreeModel::nodeOf(later.treeView->currentIndex()), p.first);
    EXPECT_EQ(p.model.data(p.model.indexOf(p.pretreated), Qt::ToolTipRole).toString(), p.pretreated->GetName());
}

namespace {

// A dialog's Add button for the tree that starts on the picked node, and the
// list that Add fills.
struct AddAndList
{
    QPushButton* add;
    QListWidget* list;
};

AddAndList firstAddAndList(QDialog& dialog)
{
    QPushButton* add = nullptr;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (add == nullptr && b->text() == QStringLiteral("Add"))
            add = b;
    return {add, dialog.findChild<QListWidget*>()};
}

} // namespace

// Add takes the node the dialog starts on, without a click in its tree first.
TEST(DialogTreesStart, AddTakesThePickedNodeAtOnce)
{
    using Open = std::function<std::pair<std::unique_ptr<QDialog>, AddAndList>(Project&)>;
    // The dialog make(project) builds, with its Add and list the members add
    // and list of the dialog's class.
    auto members = [](auto make, auto add, auto list) -> Open {
        return [=](Project& p) {
            auto d = make(p);
            const AddAndList parts{(*d).*add, (*d).*list};
            return std::make_pair(std::unique_ptr<QDialog>(std::move(d)), parts);
        };
    };
    // One without such members: its first "Add" and its list.
    auto named = [](auto make) -> Open {
        return [make](Project& p) {
            std::unique_ptr<QDialog> d = make(p);
            const AddAndList parts = firstAddAndList(*d);
            return std::make_pair(std::move(d), parts);
        };
    };
    auto model = [&](auto make) {
        return members(make, &ModelBaseDialog::pushButton_AddDataSet, &ModelBaseDialog::listWidget_SelectedDataSet);
    };
    const std::vector<std::pair<const char*, Open>> dialogs = {
        {"PCA model", model([](Project& p) { return std::make_unique<ModelDlg_PCA>(&p.model, &p.root); })},
        {"PLS model", model([](Project& p) { return std::make_unique<ModelDlg_PLS>(&p.model, &p.root); })},
        {"KNN model", model([](Project& p) { return std::make_unique<ModelDlg_KNN>(&p.model, &p.root); })},
        {"SVC model", model([](Project& p) { return std::make_unique<ModelDlg_SVC>(&p.model, &p.root); })},
        {"PDS transfer master",
         members([](Project& p) { return std::make_unique<ModelTransfer_PDS_Dialog>(&p.model, &p.root); },
                 &ModelTransferBaseDialog::pushButton_AddMaster, &ModelTransferBaseDialog::listWidget_Master)},
        {"regression prediction",
         members([](Project& p) { return std::make_unique<regressionredicationDlg>(&p.model, &p.root); },
                 &predictBaseDlg::m_addDataBtn, &predictBaseDlg::m_dataList)},
        {"random partition",
         members([](Project& p) { return std::make_unique<SamplePartition_rand_Dialog>(&p.model, &p.root); },
                 &SamplePartitionBaseDialog::m_addBtn, &SamplePartitionBaseDialog::m_dataList)},
        {"weighted W selection",
         members([](Project& p) { return std::make_unique<VarSelectDlg_WeightedW>(&p.model, &p.root); },
                 &VarSelectBaseDialog::m_addBtn, &VarSelectBaseDialog::m_dataList)},
        {"offset baseline",
         members([](Project& p) { return std::make_unique<BaseLineRemove_Offset>(&p.model, &p.root); },
                 &PretreatBaseDialog::m_addBtn, &PretreatBaseDialog::m_chosenList)},
        {"manual alignment", named([](Project& p) { return std::make_unique<Aliment_Manual>(&p.model, &p.root); })},
        {"manual baseline",
         named([](Project& p) { return std::make_unique<BaseLineRemove_Manual>(0, &p.model, &p.root); })},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.first);
        Project p;
        p.clickRowSet();
        const auto opened = d.second(p);
        const AddAndList parts = opened.second;
        ASSERT_TRUE(parts.add != nullptr && parts.list != nullptr);
        EXPECT_TRUE(parts.add->isEnabled());
        parts.add->click();
        EXPECT_EQ(parts.list->count(), 1);
        if (parts.list->count() == 1) {
            EXPECT_EQ(parts.list->item(0)->text(), p.rows->GetName());
        }
    }
}

// The picked node follows the window in front, which is often a plot deep in
// a model's folders. The model, prediction and report dialogs then open their
// trees at the top, on the first data table, with nothing scrolled away and
// no folder opened; on data the user picked (or, for a prediction, a model)
// they open there.
TEST(DialogTreesStart, ModelPredictionAndReportTreesStartAtTheDataNotAtThePlotInFront)
{
    Project p;
    // Enough tables that the tree scrolls, then a model with a plot.
    p.model.beginResetModel();
    NodeMatrix* last = nullptr;
    for (int i = 0; i < 30; ++i)
        last = new NodeMatrix(QStringLiteral("table %1").arg(i), arma::randu(6, 4), true, true, &p.root);
    auto* model = new NodeModel(QStringLiteral("PLS model"), &p.root);
    auto* plot = new NodeMatrixRowSetPlot(QStringLiteral("Scores"), PlotEachRow, PlotScatter, last,
                                          QVector<int>{0, 1, 2}, new NodeFoldPlots(model));
    p.model.endResetModel();
    QApplication::processEvents();

    // What a tree of the dialog starts on, whether it is scrolled, and whether the model's folder is open.
    struct Start { NodeBase* node; int scrolled; bool modelOpen; };
    auto startOf = [&](QTreeView& view) {
        view.resize(300, 200);
        view.show();
        QApplication::processEvents();
        return Start{ProjectTreeModel::nodeOf(view.currentIndex()), view.verticalScrollBar()->value(),
                     view.isExpanded(p.model.indexOf(model))};
    };
    auto trees = [&](QDialog& dialog) {
        QList<QTreeView*> out;
        for (QTreeView* view : dialog.findChildren<QTreeView*>())
            if (view->model() == &p.model)
                out << view;
        return out;
    };
    using Open = std::function<std::unique_ptr<QDialog>()>;
    const std::vector<std::pair<const char*, Open>> dialogs = {
        {"PLS model", [&] { return std::make_unique<ModelDlg_PLS>(&p.model, &p.root); }},
        {"regression prediction", [&] { return std::make_unique<regressionredicationDlg>(&p.model, &p.root); }},
        {"report", [&] { return std::make_unique<dataReport>(&p.model, nullptr); }},
    };
    struct Pick { const char* what; NodeBase* node; bool prediction; };
    const Pick picks[] = {{"the plot in front", plot, false}, {"the model in front", model, true},
                          {"a table at the foot", last, true}};
    for (const Pick& pick : picks) {
        SCOPED_TRACE(pick.what);
        // As the main window makes the tree follow the window in front.
        p.tree.expand_item(pick.node->GetGUID());
        ASSERT_EQ(p.model.pickedNode(), pick.node);
        for (const auto& d : dialogs) {
            SCOPED_TRACE(d.first);
            const std::unique_ptr<QDialog> dialog = d.second();
            const QList<QTreeView*> views = trees(*dialog);
            ASSERT_FALSE(views.isEmpty());
            const bool prediction = std::string(d.first) == "regression prediction";
            const bool there = pick.node == last || (prediction && pick.prediction);
            for (QTreeView* view : views) {
                const Start start = startOf(*view);
                if (there) {
                    EXPECT_EQ(start.node, pick.node) << view->objectName().toStdString();
                    EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())));
                } else {
                    EXPECT_EQ(start.node, p.first) << view->objectName().toStdString();
                    EXPECT_EQ(start.scrolled, 0) << view->objectName().toStdString();
                    EXPECT_FALSE(start.modelOpen) << view->objectName().toStdString();
                }
            }
        }
    }
}
