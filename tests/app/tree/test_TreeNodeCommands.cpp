/*
 * Runs the tree's save and delete commands, the dialog that picks a model's sub-nodes, and the
 * import of a saved node. Scripted answers stand in for the user: message boxes get a fixed
 * button, file choices a fixed path, and other dialogs go to a function that works their widgets
 * and returns their result. Saved files are then checked as XML, as raw bytes with a trailer, and
 * by importing them into an emptied project and saving again.
 */
#include "../../nodes/models/PCAModelFixture.h"

#include "FileBytes.h"
#include "MessageLog.h"

#include "import/ImportNodeDlg.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "windows/MdiChild.h"
#include "widgets/Prompt.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "tree/SaveModelToFileDlg.h"

#include "core/MsgCollector.h"
#include "core/MsgTableViewModel.h"
#include "core/ReportMsg.h"
#include "io/ProjectFile.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixSubSet.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "prediction/NodePrediction.h"
#include "prefs/nodePreferenceValue.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"
#include "validation/NodeModelPCAValidation.h"

#include <QDialogButtonBox>
#include <QDomDocument>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace VLT::Interfaces;

namespace {

// Boxes and file choices answered without a user; dialogs of a given class
// are handed to `drive`, which returns the dialog's result.
struct Answers
{
    QStringList boxes;
    // Read when a box opens, so a test can switch from Cancel to Ok between two commands.
    QMessageBox::StandardButton button = QMessageBox::Ok;
    QString file;
    std::function<int(QDialog&)> drive;

    Answers()
    {
        // Without a drive function a dialog counts as cancelled, so an unexpected one can't carry
        // a command through. The lambdas hold this object's address, hence the clearing in the
        // destructor.
        Prompt::setResponder([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                boxes << box->windowTitle() + "|" + box->text();
                return int(button);
            }
            return drive ? drive(d) : int(QDialog::Rejected);
        });
        Prompt::setFileResponder([this](const QString&, const QString&) { return file; });
    }
    ~Answers()
    {
        Prompt::setResponder({});
        Prompt::setFileResponder({});
    }
};

QStringList childNames(const QDomElement& children)
{
    QStringList out;
    for (QDomElement c = children.firstChildElement("Child"); !c.isNull(); c = c.nextSiblingElement("Child"))
        out << c.attribute("Name");
    return out;
}

void pressItem(QTreeWidget* tree, int row)
{
    // Sends a real mouse click to the middle of the row, so the dialog reacts as to a user. The
    // row's rectangle comes from the layout, so the dialog has to be shown first.
    QTreeWidgetItem* item = tree->topLevelItem(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

void pressItem(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

} // namespace

TEST(SaveModelToFileDlg, ListsPredictionsAndValidationsAndKeepsEachChoiceOnce)
{
    NodeBase model(QStringLiteral("Model"));
    // The folder is the one child that is no candidate: four children, three listed, in the order
    // they were added.
    new NodeFold(QStringLiteral("Results"), &model);
    new NodeValidation(QStringLiteral("V1"), &model);
    new NodePrediction(QStringLiteral("P1"), &model);
    new NodeValidation(QStringLiteral("V2"), &model);
    EXPECT_EQ(SaveModelToFileDlg::candidateNodes(&model).size(), 3);
    EXPECT_TRUE(SaveModelToFileDlg::candidateNodes(nullptr).isEmpty());

    SaveModelToFileDlg dialog(&model);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Select Sub-node to be Saved");
    QStringList listed;
    for (int i = 0; i < dialog.m_candidateTree->topLevelItemCount(); ++i)
        listed << dialog.m_candidateTree->topLevelItem(i)->text(0);
    EXPECT_EQ(listed, (QStringList{"V1", "P1", "V2"}));
    EXPECT_TRUE(dialog.m_addButton->isEnabled());
    EXPECT_TRUE(dialog.m_removeButton->isEnabled());

    pressItem(dialog.m_candidateTree, 0);
    QTest::mouseClick(dialog.m_addButton, Qt::LeftButton);
    EXPECT_FALSE(dialog.m_addButton->isEnabled());
    // Calling the slot goes round the disabled button, so the dialog itself has to turn down the
    // duplicate.
    dialog.slot_addItemBtn(); // the same candidate again
    EXPECT_EQ(dialog.selectedNames(), QStringList{"V1"});
    pressItem(dialog.m_candidateTree, 2);
    EXPECT_TRUE(dialog.m_addButton->isEnabled());
    QTest::mouseClick(dialog.m_addButton, Qt::LeftButton);
    // The button follows the current candidate: off for V1, which is already chosen, on for V2,
    // and off again on the way back.
    pressItem(dialog.m_candidateTree, 0);
    EXPECT_FALSE(dialog.m_addButton->isEnabled());
    EXPECT_EQ(dialog.selectedNames(), (QStringList{"V1", "V2"}));

    pressItem(dialog.m_chosenList, 0);
    QTest::mouseClick(dialog.m_removeButton, Qt::LeftButton);
    EXPECT_TRUE(dialog.m_removeButton->isEnabled());
    // No row is pressed before this second click. After V1 is gone the remaining V2 is the one
    // removed, and only the empty list disables the button.
    QTest::mouseClick(dialog.m_removeButton, Qt::LeftButton);
    EXPECT_TRUE(dialog.selectedNames().isEmpty());
    EXPECT_FALSE(dialog.m_removeButton->isEnabled());
}

namespace {

// A trained PCA model with two validations on new samples, as the only node
// of a project shown in a tree view.
struct ModelProject
{
    // The tree model points at the root and the view at the tree model, so they are declared in
    // this order and destroyed in reverse.
    NodeProject root{QStringLiteral("Project")};
    NodeModelPCA* model = nullptr;
    ProjectTreeModel treeModel{&root};
    ProjectTreeView view;

    ModelProject()
    {
        std::unique_ptr<NodeModelPCA> trained = pcamodeltest::runBatch(pcamodeltest::spectra(20, 30));
        // On failed training the model pointer stays null, which the test checks before it uses
        // anything else.
        if (!trained)
            return;
        for (const char* name : {"Validation A", "Validation B"}) {
            auto validation = std::make_unique<NodeModelPCAValidation>(QString::fromLatin1(name));
            // Six new samples with 30 variables, as many as the model was trained on. They live
            // for one round of the loop only, while the validations go on to the saved model.
            pcamodeltest::Calibration samples(pcamodeltest::spectra(6, 30, 11), QStringLiteral("New"));
            VLT_VeltraneDLL_Control_Data control;
            EXPECT_EQ(validation->Apply2Matrix(&samples, nullptr, *trained, control), 0);
            // release() gives up the smart pointer's hold as the node passes to the tree;
            // otherwise it would be deleted at the end of the round.
            trained->PushBackChildNode(validation.release());
        }
        model = trained.release();
        treeModel.beginResetModel();
        root.PushBackChildNode(model);
        treeModel.endResetModel();
        view.setModel(&treeModel);
        view.setCurrentIndex(treeModel.index(0, 0));
    }
};

} // namespace

TEST(TreeNodeCommands, SavingAModelWritesTheChosenValidationWithEveryOtherChild)
{
    ModelProject p;
    ASSERT_NE(p.model, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath("model.vlt");
    MessageLog log;
    Answers answers;
    answers.file = path;

    // A cancelled choice writes nothing: an existing file stays as it was.
    writeBytes(path, "an older file");
    int asked = 0;
    // Any dialog other than the expected one would be accepted and counted, so a count of one
    // means that the choice was the only question and its rejection ended the save.
    answers.drive = [&](QDialog& d) {
        ++asked;
        return qobject_cast<SaveModelToFileDlg*>(&d) ? int(QDialog::Rejected) : int(QDialog::Accepted);
    };
    p.view.on_action_SaveThisNode();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(bytesOf(path), QByteArray("an older file"));
    EXPECT_TRUE(log.texts().isEmpty());
    EXPECT_TRUE(answers.boxes.isEmpty());

    answers.drive = [&](QDialog& d) {
        auto* dialog = qobject_cast<SaveModelToFileDlg*>(&d);
        if (dialog == nullptr)
            return int(QDialog::Rejected);
        // Row 1 is "Validation B": the result folders aren't listed, so the two validations are
        // rows 0 and 1. Only validations left unchosen drop out of the file.
        dialog->m_candidateTree->setCurrentItem(dialog->m_candidateTree->topLevelItem(1));
        dialog->slot_addItemBtn();
        // Clicking the real button runs the dialog's own accept path, so result() is what a user's
        // click would give.
        dialog->m_buttonBox->button(QDialogButtonBox::Ok)->click();
        return dialog->result();
    };
    p.view.on_action_SaveThisNode();
    ASSERT_EQ(log.texts().size(), 1);
    EXPECT_TRUE(log.texts()[0].endsWith(p.model->GetName() + "File Saved Success."));
    EXPECT_EQ(nodePreferenceValue::Instance()->getBasicSet().getSavePath(), QFileInfo(path).absolutePath());

    QStringList expected;
    // Keeps the order of the children, since the names in the file are compared as a list.
    for (NodeBase* child : p.model->GetChildren())
        if (child->GetName() != "Validation A")
            expected << child->GetName();
    ASSERT_GE(expected.size(), 3); // result folders besides the validation
    {
        ProjectFileReader reader(path);
        ASSERT_TRUE(reader.outcome().ok());
        const QDomElement top = reader.documentElement().firstChildElement("Children");
        // The file is a project with the model as its single top node; the model's own children
        // sit one level deeper.
        EXPECT_EQ(top.attribute("Count"), "1");
        const QDomElement saved = top.firstChildElement("Child");
        EXPECT_EQ(saved.attribute("GUID"), p.model->GetGUID());
        const QDomElement children = saved.firstChildElement("Children");
        EXPECT_EQ(childNames(children), expected);
        EXPECT_EQ(children.attribute("Count"), QString::number(expected.size()));
    }

    // The trailer points at the XML: every byte before it, and its length up to the line feed.
    const QByteArray file = bytesOf(path);
    // The trailer is the last line and has no line feed after it, so it starts right behind the
    // last one in the file.
    const QString line = QString::fromLatin1(file.mid(file.lastIndexOf('\n') + 1));
    const QRegularExpressionMatch trailer
        = QRegularExpression("^guidStartPos=\\d+,guidLength=\\d+;ColRowNameStartPos=\\d+,ColRowNameLength=\\d+;"
                             "nXmlStartPos=(\\d+),nXmlLength=(\\d+);Version=(.*)$")
              .match(line);
    ASSERT_TRUE(trailer.hasMatch()) << line.toStdString();
    const int xmlStart = file.indexOf("<!DOCTYPE VeltraneProject");
    EXPECT_GT(xmlStart, 0);
    EXPECT_EQ(trailer.captured(1).toLongLong(), xmlStart);
    // The line feed before the trailer isn't counted: with XML from byte 100 and the line feed at
    // byte 350, the length is 250.
    EXPECT_EQ(trailer.captured(2).toLongLong(), file.lastIndexOf('\n') - xmlStart);
    EXPECT_EQ(trailer.captured(3), "3.1.0");

    // Without validations left the model is saved whole, without the dialog.
    for (NodeBase* child : p.model->GetChildren())
        if (qobject_cast<NodeValidation*>(child))
            p.model->RemoveChildNode(child);
    asked = 0;
    // Rejects as well as counts, so if the dialog did appear, the save would also be cancelled and
    // the file keep its old children.
    answers.drive = [&](QDialog&) { ++asked; return int(QDialog::Rejected); };
    p.view.on_action_SaveThisNode();
    EXPECT_EQ(asked, 0);
    ProjectFileReader reader(path);
    const QDomElement children
        = reader.documentElement().firstChildElement("Children").firstChildElement("Child").firstChildElement("Children");
    EXPECT_EQ(children.attribute("Count"), QString::number(p.model->GetChildren().size()));
}

TEST(TreeNodeCommands, AMatrixNodeFileImportsIntoANewProjectAsTheSameSubtree)
{
    UserSettings::open().clear();
    MainWindow window;
    NodeProject* project = window.getProject();
    ProjectTreeModel* model = window.projectTreeModel();
    model->beginResetModel();
    auto* matrix = new NodeMatrix(QStringLiteral("Corn"), pcamodeltest::spectra(6, 4), true, true, project);
    // Picks rows and columns by index from the 6 by 4 matrix, so the subset makes sense only
    // together with its parent; the import has to join the two again.
    new NodeMatrixSubSet(QStringLiteral("Part"), matrix, QVector<int>{0, 2, 5}, QVector<int>{1, 3},
                         new NodeFoldSubSets(matrix));
    new NodeMatrixSubSetPlot(QStringLiteral("Line"), PlotEachRow, PlotCurveType(0), matrix, QVector<int>{0, 1},
                             QVector<int>{0, 1, 2, 3}, new NodeFoldPlots(matrix));
    model->endResetModel();
    ProjectTreeView* view = window.projectTreePan()->m_treeView;
    view->setCurrentIndex(model->index(0, 0));

    QTemporaryDir dir;
    Answers answers;
    answers.file = dir.filePath("Corn.vlt");
    view->on_action_SaveThisNode();
    EXPECT_TRUE(answers.boxes.isEmpty());
    const QByteArray saved = bytesOf(answers.file);
    ASSERT_FALSE(saved.isEmpty());

    // No turns down the saving only: newProject() still returns Ok and goes on.
    answers.button = QMessageBox::No; // do not save the old project
    ASSERT_EQ(window.newProject(), QMessageBox::Ok);
    // The project object itself is kept and emptied, so the pointer taken at the start stays good
    // for the import.
    ASSERT_TRUE(project->GetChildren().isEmpty());
    answers.drive = [](QDialog& d) {
        auto* dialog = qobject_cast<ImportNodeDlg*>(&d);
        if (dialog == nullptr)
            return int(QDialog::Rejected);
        // Adds whatever the dialog offers as current when it opens; no row is picked here.
        dialog->slot_addItemBtn();
        dialog->m_buttonBox->button(QDialogButtonBox::Ok)->click();
        return dialog->result();
    };
    window.slot_importNodeFromFile();
    ASSERT_EQ(project->GetChildren().size(), 1);
    auto* imported = qobject_cast<NodeMatrix*>(project->GetChildren().at(0));
    ASSERT_NE(imported, nullptr);
    // Views of the imported matrix find it again.
    auto* part = qobject_cast<NodeMatrixSubSet*>(
        imported->GetSubNode(NodeBase::NT_NodeFoldSubSets, false)->GetChildren().value(0));
    ASSERT_NE(part, nullptr);
    // The link must lead to the newly made matrix, not to the one that was removed with the old
    // project.
    EXPECT_EQ(part->getParentMatrix(), imported);

    // Saved again, the imported subtree gives the same file: same XML, GUIDs and data.
    answers.file = dir.filePath("again.vlt");
    view->setCurrentIndex(model->index(0, 0));
    view->on_action_SaveThisNode();
    EXPECT_TRUE(bytesOf(answers.file) == saved); // compared whole: a byte dump helps nobody
}

TEST(TreeNodeCommands, DeleteClosesTheNodesWindowAndCancelKeepsEverything)
{
    UserSettings::open().clear();
    MainWindow window;
    ProjectTreeModel* model = window.projectTreeModel();
    model->beginResetModel();
    auto* matrix = new NodeMatrix(QStringLiteral("Corn"), arma::mat(4, 3, arma::fill::randu), true, true,
                                  window.getProject());
    auto* rows = new NodeMatrixRowSet(QStringLiteral("Some"), matrix, QVector<int>{0, 2}, new NodeFoldRowSets(matrix));
    model->endResetModel();
    ProjectTreeView* view = window.projectTreePan()->m_treeView;
    // Makes the row set current and also opens its window, which the next lines look up.
    view->expand_item(rows->GetGUID());
    ASSERT_EQ(view->currentNode(), rows);
    // Becomes null by itself when the window is destroyed, so it can still be tested after the
    // deletion.
    QPointer<QMdiSubWindow> shown = window.findMdiChild(rows);
    ASSERT_FALSE(shown.isNull());

    Answers answers;
    answers.button = QMessageBox::Cancel;
    view->on_action_delete();
    EXPECT_EQ(answers.boxes, QStringList{"Warning!|Are You Sure to Delete Node Some ?"});
    EXPECT_EQ(matrix->GetSubNode(NodeBase::NT_NodeFoldRowSets, false)->GetChildren().size(), 1);
    EXPECT_TRUE(window.mdiArea()->subWindowList().contains(shown));

    answers.button = QMessageBox::Ok;
    view->on_action_delete();
    // A deferred delete waits for the event loop, and none runs in the test, so the pending ones
    // are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The folder held just this row set and disappears along with it, so the lookup gives null
    // rather than an empty folder.
    EXPECT_EQ(matrix->GetSubNode(NodeBase::NT_NodeFoldRowSets, false), nullptr);
    // Either outcome counts as closed: the window is destroyed, or it is at least out of the
    // window area.
    EXPECT_TRUE(shown.isNull() || !window.mdiArea()->subWindowList().contains(shown));
}
