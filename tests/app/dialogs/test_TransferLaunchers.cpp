// The main window's transfer actions: the dialog's choices run as a transfer
// batch and the transferred model joins the project under a new name.
#include "ModelDialogFixture.h"

#include "batch/BatchTreatmentDlg.h"
#include "dialogs/ModelTransferDialogs.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"

#include "commands/NodeCommandModelPLS.h"
#include "models/NodeModelPLS.h"
#include "transfer/NodeModelTransfer.h"
#include "transfer/NodeModelTransfer_SB.h"
#include "transfer/TransferCommands.h"

#include <QAction>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <limits>

using namespace dialogtest;

namespace {

class Instrument : public NodeMatrix
{
public:
    Instrument(const QString& name, const arma::mat& data, const arma::vec& protein, NodeBase* parent)
        : NodeMatrix(name, data, true, true, parent)
    {
        Y = protein;
        Y_Titles = {"Protein"};
        Y_colGUIDs << QUuid::createUuid().toString();
    }
};

// Two bands whose heights follow two constituents; the second instrument
// sees the spectra one variable later, 5 % stronger and offset.
struct Instruments
{
    arma::vec protein = arma::linspace<arma::vec>(1, 4, 30);
    arma::mat master;
    arma::mat slave;
    Instruments()
    {
        const arma::rowvec j = arma::linspace<arma::rowvec>(0, 19, 20);
        const arma::rowvec band1 = arma::exp(-arma::square(j - 6) / 8);
        const arma::rowvec band2 = arma::exp(-arma::square(j - 13) / 6);
        arma::vec other(30);
        for (int i = 0; i < 30; ++i)
            other(i) = 1 + 0.5 * std::sin(1.7 * i);
        master = protein * band1 + other * band2;
        slave = arma::shift(master, 1, 1) * 1.05 + 0.02;
    }
};

NodeModelPLS* trainedModel(NodeMatrix& data)
{
    auto* model = new NodeModelPLS("PLS");
    auto* command = new NodeCommandModelPLS();
    arma::Col<unsigned int> folds(30);
    for (unsigned i = 0; i < 30; ++i)
        folds(i) = i % 5;
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 3, 1, folds,
                     arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    model->PushBackChildNode(command);
    VLT_VeltraneDLL_Control_Data control;
    EXPECT_EQ(model->Apply2Matrix(&data, nullptr, nullptr, nullptr, nullptr, {"Protein"}, control), 0);
    return model;
}

bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 20000)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// A main window whose project holds both instruments' data and a PLS model of
// the master's; the transfer dialogs are filled and accepted, the run waited for.
struct Launch
{
    bool cleared = (UserSettings::open().clear(), true);
    MainWindow window;
    NodeMatrix* master = nullptr;
    NodeMatrix* slave = nullptr;
    NodeModelPLS* model = nullptr;
    bool acceptDialog = true;
    bool slaveHasY = true;  // the slope/bias dialog's first choice
    QStringList dialogs;
    QStringList boxes;

    Launch()
    {
        const Instruments data;
        window.projectTreeModel()->beginResetModel();
        master = new Instrument("Master", data.master, data.protein, window.getProject());
        slave = new Instrument("Slave", data.slave, data.protein, window.getProject());
        model = trainedModel(*master);
        window.getProject()->PushBackChildNode(model);
        window.projectTreeModel()->endResetModel();
        Prompt::setResponder([this](QDialog& d) { return answer(d); });
    }
    ~Launch() { Prompt::setResponder({}); }

    QModelIndex indexOf(NodeBase* node) { return window.projectTreeModel()->index(roots().indexOf(node), 0); }
    void add(ModelTransferBaseDialog& d, QPushButton* button, NodeBase* node)
    {
        d.treeView->setCurrentIndex(indexOf(node));
        button->click();
    }

    int answer(QDialog& d)
    {
        if (auto* transfer = qobject_cast<ModelTransferBaseDialog*>(&d)) {
            dialogs << transfer->windowTitle();
            if (auto* sb = qobject_cast<ModelTransfer_SB_Dialog*>(transfer))
                sb->checkBox_SlaveY->setChecked(slaveHasY);
            add(*transfer, transfer->pushButton_AddModel, model);
            add(*transfer, transfer->pushButton_AddMaster, master);
            add(*transfer, transfer->pushButton_AddSlave, slave);
            if (!acceptDialog)
                return QDialog::Rejected;
            transfer->on_pushButton_OK_clicked();
            return transfer->result();
        }
        if (auto* run = qobject_cast<BatchTreatmentDlg*>(&d)) {
            // Every run that ends, failed or not, accepts its dialog.
            EXPECT_TRUE(waitFor([run] { return run->result() == QDialog::Accepted; }));
            return run->result();
        }
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            boxes << box->text();
        return QMessageBox::Ok;
    }

    QList<NodeBase*> roots() { return window.getProject()->GetChildren(); }
};

template<typename T>
T* firstBelow(NodeBase* node)
{
    for (NodeBase* child : node->GetChildrenAll())
        if (auto* found = qobject_cast<T*>(child))
            return found;
    return nullptr;
}

} // namespace

TEST(TransferLaunchers, PDSAddsOneTransferredModelUnderANewName)
{
    Launch launch;
    launch.window.test_ModelTransfer_PDS();
    EXPECT_EQ(launch.dialogs, QStringList{"PDS Method for Model Transfer"});
    EXPECT_TRUE(launch.boxes.isEmpty()) << launch.boxes.join('|').toStdString();
    ASSERT_EQ(launch.roots().size(), 4);
    auto* first = qobject_cast<NodeModelTransfer*>(launch.roots().at(3));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetName().startsWith("PLS")) << first->GetName().toStdString();
    EXPECT_TRUE(first->getModelNodeAllInfo().contains(first->GetName()));
    // The dialog's initial parameters reached the command.
    auto* command = firstBelow<NodeCommandModelTransfer_PDS>(first);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getWind(), 5);
    EXPECT_EQ(command->getMaxPC(), 7);
    EXPECT_DOUBLE_EQ(command->getTol(), 0.0001);
    EXPECT_TRUE(command->getABC());
    // The project's own data and model are untouched and stay in place.
    EXPECT_EQ(launch.roots().mid(0, 3), (QList<NodeBase*>{launch.master, launch.slave, launch.model}));

    launch.window.test_ModelTransfer_CCA();
    ASSERT_EQ(launch.roots().size(), 5);
    ASSERT_NE(qobject_cast<NodeModelTransfer*>(launch.roots().at(4)), nullptr);
    launch.window.test_ModelTransfer_PDS();
    ASSERT_EQ(launch.roots().size(), 6);
    EXPECT_NE(launch.roots().at(5)->GetName(), first->GetName());
}

// Slave spectra with known responses, then master and slave spectra of the
// same samples: each run adds a slope/bias transfer of the PLS model whose
// pairs map its slave predictions back onto the reference (the slave here is
// the master shifted by one variable, so a pair per component is fitted).
TEST(TransferLaunchers, SlopeBiasAddsATransferInEitherMode)
{
    Launch launch;
    for (bool slaveHasY : {true, false}) {
        SCOPED_TRACE(slaveHasY);
        launch.slaveHasY = slaveHasY;
        const int before = launch.roots().size();
        launch.window.test_ModelTransfer_SB();
        EXPECT_TRUE(launch.boxes.isEmpty()) << launch.boxes.join('|').toStdString();
        ASSERT_EQ(launch.roots().size(), before + 1);
        auto* sb = qobject_cast<NodeModelTransfer_SB*>(launch.roots().back());
        ASSERT_NE(sb, nullptr);
        EXPECT_EQ(static_cast<int>(sb->GetNodeType()), 0x2400B3);  // slope/bias of a PLS model
        // One (slope, bias) pair per component count of the 3-component model.
        EXPECT_EQ(sb->sbMatrix().n_rows, 2u);
        EXPECT_EQ(sb->sbMatrix().n_cols, 3u);
        EXPECT_TRUE(sb->sbMatrix().is_finite());
    }
    EXPECT_EQ(launch.dialogs, QStringList({"SB Method for Model Transfer", "SB Method for Model Transfer"}));
}

TEST(TransferLaunchers, FailedRunAndChenAddNothing)
{
    Launch launch;
    // The model update computes nothing: its run fails.
    launch.window.test_ModelUpdate_TR();
    EXPECT_EQ(launch.dialogs, QStringList{"TR Method for Model Update"});
    EXPECT_EQ(launch.boxes, QStringList{"Calculation Failed"});
    EXPECT_EQ(launch.roots().size(), 3);

    launch.boxes.clear();
    for (bool accept : {true, false}) {
        launch.acceptDialog = accept;
        launch.window.test_ModelTransfer_Chen();
    }
    EXPECT_EQ(launch.dialogs.mid(1), QStringList({"PDS Method for Model Transfer", "PDS Method for Model Transfer"}));
    EXPECT_TRUE(launch.boxes.isEmpty());
    EXPECT_EQ(launch.roots().size(), 3);
}

TEST(TransferLaunchers, RibbonEntriesOpenTheirDialogs)
{
    Launch launch;
    launch.acceptDialog = false;
    for (const char* text : {"PDS", "CCA", "SB"})
        for (QAction* action : launch.window.findChildren<QAction*>())
            if (action->text() == text)
                action->trigger();
    EXPECT_EQ(launch.dialogs, QStringList({"PDS Method for Model Transfer", "CCA Method for Model Transfer",
                                           "SB Method for Model Transfer"}));
    EXPECT_TRUE(launch.boxes.isEmpty());
    EXPECT_EQ(launch.roots().size(), 3);
}

// Slave data the transfer cannot compute on are refused in the run window's
// one box, which names the cell; nothing joins the project.
TEST(TransferLaunchers, ARefusedSlaveSetIsToldInOneBox)
{
    Launch launch;
    launch.slave->setMat(4, 2, std::numeric_limits<double>::infinity());
    launch.window.test_ModelTransfer_PDS();
    EXPECT_EQ(launch.boxes,
              QStringList{"\"Slave\" holds an invalid X value at cell(#_5, Var_3): inf is not a finite number."});
    EXPECT_EQ(launch.roots().size(), 3);
}
