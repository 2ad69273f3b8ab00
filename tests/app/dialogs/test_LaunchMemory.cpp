// A launch whose copy of the data the memory cannot hold ends in "Out of
// Memory!" and the program goes on with the project as it was: the copies
// are made on the GUI thread, and a std::bad_alloc that left a slot for the
// event loop, which cannot carry it, once ended the program and lost an
// unsaved project. Each launch runs in a process of its own that has a few
// MB left, in small pieces.

#include "ModelDialogFixture.h"

#include "MemoryLimit.h"

#include "batch/BatchTreatmentDlg.h"
#include "dialogs/ModelTransferDialogs.h"
#include "dialogs/batchDlg.h"
#include "dialogs/predictBaseDlg.h"
#include "partition/SamplePartitionDialogs.h"
#include "pretreat/PretreatDialogs.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "varsel/VarSelClassicalDialogs.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelPLS.h"
#include "core/VeltraneDLL.h"
#include "models/NodeModel.h"
#include "pretreat/NodeCommandPretreatSNV.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

using namespace dialogtest;

namespace {

// 40 samples of 30,000 variables: 9.6 MB, more than the limit leaves.
constexpr int kRows = 40;
constexpr int kColumns = 30000;

// Two classes, which serve as a response too.
arma::vec classes()
{
    arma::vec y(kRows);
    for (int i = 0; i < kRows; ++i)
        y(i) = double(i % 2 + 1);
    return y;
}

NodeCommandModelPLS* plsCommand()
{
    auto* command = new NodeCommandModelPLS();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 3, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    return command;
}

// A main window whose project holds three data sets of the same variables
// (one of them the master instrument's, one the slave's), a PLS model of the
// first and a stored batch of one treatment; the boxes are recorded, the
// model and transfer dialogs filled and accepted.
struct Workbench
{
    bool cleared = (UserSettings::open().clear(), true);
    MainWindow window;
    YMatrix* spectra = nullptr;
    YMatrix* master = nullptr;
    YMatrix* slave = nullptr;
    NodeModel* model = nullptr;
    QStringList boxes;

    Workbench()
    {
        NodeBase* root = window.getProject();
        window.projectTreeModel()->beginResetModel();
        spectra = new YMatrix("Spectra", kRows, kColumns, classes(), {"y"}, root);
        master = new YMatrix("Master", kRows, kColumns, classes(), {"y"}, root);
        slave = new YMatrix("Slave", kRows, kColumns, classes(), {"y"}, root);
        NodeBatchTreatment batch(QStringLiteral("Batch Methods Used"));
        batch.PushBackChildNode(plsCommand());
        NodeBase* output = nullptr;
        const VLT_VeltraneDLL_Control_Data control;
        EXPECT_EQ(batch.Apply2Matrix(output, static_cast<NodeMatrix*>(spectra->Clone()), true, nullptr, nullptr,
                                     nullptr, nullptr, {"y"}, control),
                  0);
        model = qobject_cast<NodeModel*>(output);
        if (model)
            root->PushBackChildNode(model);
        else
            delete output;
        auto* snv = new NodeBatchTreatment(QStringLiteral("SNV"));
        snv->PushBackChildNode(new NodeCommandPretreatSNV);
        root->GetSubNode(NodeBase::NT_NodeFoldBatchTreatment, true)->PushBackChildNode(snv);
        window.projectTreeModel()->endResetModel();
        Prompt::setResponder([this](QDialog& d) { return answer(d); });
    }
    ~Workbench() { Prompt::setResponder({}); }

    QModelIndex indexOf(NodeBase* node)
    {
        return window.projectTreeModel()->index(window.getProject()->GetChildren().indexOf(node), 0);
    }

    int answer(QDialog& d)
    {
        if (auto* model = qobject_cast<ModelBaseDialog*>(&d)) {
            model->on_pushButton_OK_clicked();
            return model->result();
        }
        if (auto* transfer = qobject_cast<ModelTransferBaseDialog*>(&d)) {
            for (const auto& [button, node] : {std::pair<QPushButton*, NodeBase*>{transfer->pushButton_AddModel, model},
                                               {transfer->pushButton_AddMaster, master},
                                               {transfer->pushButton_AddSlave, slave}}) {
                transfer->treeView->setCurrentIndex(indexOf(node));
                button->click();
            }
            transfer->on_pushButton_OK_clicked();
            return transfer->result();
        }
        if (auto* run = qobject_cast<BatchTreatmentDlg*>(&d)) {
            QElapsedTimer timer;
            timer.start();
            while (run->result() != QDialog::Accepted && timer.elapsed() < 20000)
                QTest::qWait(5);
            return run->result();
        }
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            boxes << box->windowTitle() + QLatin1Char('|') + box->text();
        return QMessageBox::Ok;
    }

    // What the user was told, and what the project holds.
    QString outcome()
    {
        int nodes = 0;
        for (NodeBase* child : window.getProject()->GetChildrenAll())
            if (qobject_cast<NodeMatrix*>(child) || qobject_cast<NodeModel*>(child)
                || child->GetNodeType() == NodeBase::NT_NodeMatrixRowSet)
                ++nodes;
        return boxes.join('\n') + QStringLiteral("|%1 data and models").arg(nodes);
    }
};

QPushButton* okOf(QDialog& dialog)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    return buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
}

} // namespace

TEST(LaunchMemory, ACopyTheMemoryCannotHoldEndsInOutOfMemoryAndTheProgramGoesOn)
{
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    Workbench p;
    ASSERT_NE(p.model, nullptr);
    const QString before = p.outcome();

    // The dialogs that are not opened by a launch are filled here, each with
    // the data set chosen.
    ProjectTreeModel* tree = p.window.projectTreeModel();
    NodeBase* root = p.window.getProject();
    regressionredicationDlg prediction(tree, root, &p.window);
    prediction.m_treeView->setCurrentIndex(p.indexOf(p.spectra));
    prediction.m_addDataBtn->click();
    prediction.m_treeView->setCurrentIndex(p.indexOf(p.model));
    prediction.m_addModelBtn->click();
    batchDlg applyBatch(tree, root);
    applyBatch.m_treeView->setCurrentIndex(p.indexOf(p.spectra));
    applyBatch.m_trainAdd->click();
    SamplePartition_KS_Dialog partition(tree, root);
    partition.setCurrentTreeIndex(p.indexOf(p.spectra));
    partition.addMatrix(true);
    SNVDlg treatment(tree, root);
    treatment.setCurrentTreeIndex(p.indexOf(p.spectra));
    treatment.addMatrix(true);
    VarSelectDlg_WeightedW selection(tree, root);
    selection.setCurrentMatrixIndex(p.indexOf(p.spectra));
    selection.clickAddMatrixBtn();
    // The data is chosen in the tree, which opens its window, before the
    // memory runs short: each case fails in its own copy.
    p.window.projectTreePan()->m_treeView->setCurrentIndex(p.indexOf(p.spectra));
    ASSERT_TRUE(p.boxes.isEmpty()) << p.boxes.join('\n').toStdString();

    const QString outOfMemory = "Warning!|Out of Memory!";
    const struct
    {
        const char* name;
        std::function<void()> launch;
    } cases[] = {
        {"a model from the tree",
         [&] {
             p.window.projectTreePan()->m_treeView->setCurrentIndex(p.indexOf(p.spectra));
             p.window.slot_projectPanClicked();
             p.window.test_Model_PLS();
         }},
        {"a duplicate from the tree",
         [&] {
             ProjectTreeView* view = p.window.projectTreePan()->m_treeView;
             view->setCurrentIndex(p.indexOf(p.spectra));
             view->slot_duplicateMatrix();
         }},
        {"a model transfer", [&] { p.window.test_ModelTransfer_PDS(); }},
        {"a prediction", [&] { prediction.m_applyBtn->click(); }},
        {"a stored batch", [&] { applyBatch.m_applyBtn->click(); }},
        {"a sample partition", [&] { okOf(partition)->click(); }},
        {"a treatment", [&] { okOf(treatment)->click(); }},
        {"a variable selection", [&] { selection.m_computeBtn->click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString answer = MemoryLimit::run([&] {
            // The thread library ends a process that cannot start a thread.
            gOpenMP_core_num = 1;
            c.launch();
            return p.outcome();
        });
        EXPECT_EQ(answer.toStdString(), (outOfMemory + before).toStdString());
    }

    // With the memory there, the same model launch adds its model.
    p.window.projectTreePan()->m_treeView->setCurrentIndex(p.indexOf(p.spectra));
    p.window.slot_projectPanClicked();
    p.window.test_Model_PLS();
    EXPECT_NE(p.outcome(), before);
}
