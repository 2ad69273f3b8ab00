// The sample partition entries of the ribbon and the tree open their dialogs;
// with the tree used last its node is chosen at once, and OK adds the sets.
#include "DemoFolder.h"

#include "partition/SamplePartitionDialogs.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QSpinBox>

using namespace VLT::Interfaces;

namespace {

struct Window
{
    // Members are built in declaration order, so the settings are emptied before the main window
    // is constructed and can read them. The comma expression gives the member a bool whatever
    // clear() returns.
    bool cleared = (UserSettings::open().clear(), true);
    MainWindow window;
    DemoFolder folder{shippedDemoFolder()};
    // The responders set by the tests hold references to their locals. The destructor's body runs
    // before the members are destroyed, so the responder is gone before the window is taken down.
    ~Window() { Prompt::setResponder({}); }
};

} // namespace

TEST(PartitionLaunchers, EveryEntryOpensItsDialog)
{
    Window w;
    QStringList opened;
    Prompt::setResponder([&opened](QDialog& d) {
        opened << QString::fromLatin1(d.metaObject()->className());
        return int(QDialog::Rejected);
    });
    QStringList texts;
    for (QObject* entry : w.window.getSamplePartitionActionList())
        if (auto* action = qobject_cast<QAction*>(entry)) {
            texts << action->text();
            action->trigger();
        }
    // Called directly: the action list yields five texts, yet six dialogs are expected, the last
    // of them from this call.
    w.window.pop_SamplePartition_Y_Dialog();
    EXPECT_EQ(texts, QStringList({"KS", "SPXY", "KS (PCA-Score)", "Random", "Manual"}));
    EXPECT_EQ(opened, QStringList({"SamplePartition_KS_Dialog", "SamplePartition_SPXY_Dialog",
                                   "SamplePartition_PCAScores_Dialog", "SamplePartition_rand_Dialog",
                                   "SamplePartition_Manual_Dialog", "SamplePartition_YUniform_Dialog"}));
    EXPECT_TRUE(w.window.getProject()->GetChildren().isEmpty());
}

TEST(PartitionLaunchers, TheTreesNodeIsChosenAndOkAddsTwoRowSets)
{
    Window w;
    NodeMatrix* corn = w.window.loadDemoCornM5();
    ASSERT_NE(corn, nullptr);
    const int samples = int(corn->getMat()->n_rows);
    NodeBase* existing = corn->GetSubNode(NodeBase::NT_NodeFoldRowSets, false);
    // The matrix may bring row sets of its own or have no folder yet, so the new sets are looked
    // for behind this count, not at 0 and 1.
    const int before = existing != nullptr ? existing->GetChildren().size() : 0;
    w.window.projectTreePan()->m_treeView->setCurrentIndex(w.window.projectTreeModel()->index(0, 0));
    w.window.slot_projectPanClicked();
    Prompt::setResponder([](QDialog& d) {
        auto* dialog = qobject_cast<SamplePartitionBaseDialog*>(&d);
        if (dialog == nullptr)
            return int(QDialog::Rejected);
        // Nothing was chosen in the dialog by this responder, so the one GUID can only come from
        // the tree's current node.
        EXPECT_EQ(dialog->chosenGUIDs().size(), 1);
        dialog->okButton()->click();
        return dialog->result();
    });
    w.window.pop_SamplePartition_KS_Dialog();
    NodeBase* folder = corn->GetSubNode(NodeBase::NT_NodeFoldRowSets, false);
    ASSERT_NE(folder, nullptr);
    ASSERT_EQ(folder->GetChildren().size(), before + 2);
    auto* calibration = qobject_cast<NodeMatrixSubSet*>(folder->GetChildren().at(before));
    auto* validation = qobject_cast<NodeMatrixSubSet*>(folder->GetChildren().at(before + 1));
    ASSERT_NE(calibration, nullptr);
    ASSERT_NE(validation, nullptr);
    EXPECT_TRUE(calibration->GetName().startsWith("Calibration Set"));
    EXPECT_TRUE(validation->GetName().startsWith("Validation Set"));
    // The cast cuts off the fraction and validation takes the rest, so no sample is lost: 80
    // samples give 64 and 16.
    EXPECT_EQ(calibration->getMatRowNum(), int(0.8 * samples));
    EXPECT_EQ(validation->getMatRowNum(), samples - int(0.8 * samples));
}
