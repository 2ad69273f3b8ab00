/*
 * Builds small project files in temporary folders, opens them through ProjectFileReader and
 * imports chosen nodes into another project with ImportNodeDlg, calling its slots and clicking its
 * buttons without ever running it modally. The dialog works on a pointer to the file's root
 * element, the open project and a tree model over that project, so these are declared before it
 * and outlive it. Message boxes are answered and recorded through the responder that Prompt holds
 * for the whole program. Nodes can be refused at two points, when added to the selection and when
 * OK is pressed, and the tests check the texts and the project's children after each.
 */
#include "import/ImportNodeDlg.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "widgets/Prompt.h"
#include "tree/ProjectTreeModel.h"

#include "core/NodeBase.h"
#include "core/NodeHashMap.h"
#include "io/ProjectFile.h"
#include "matrix/NodeMatrix.h"
#include "project/NodeFold.h"
#include "project/NodeFoldProjectFavorites.h"
#include "project/NodeProject.h"

#include <armadillo>

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDomDocument>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace VLT::Interfaces;

namespace {

// Answers each prompt with Ok and keeps "title|text" for a message box, or just the title for
// another dialog. The responder captures this object and is cleared by the destructor, so two of
// these must not overlap: the first one destroyed would silence the other.
struct Boxes
{
    QStringList texts;
    Boxes()
    {
        Prompt::setResponder([this](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            texts << (box ? box->windowTitle() + "|" + box->text() : d.windowTitle());
            return int(QMessageBox::Ok);
        });
    }
    ~Boxes() { Prompt::setResponder({}); }
};

// A node file as a saved project: Alpha > Inner, a favourites folder, Beta, Gamma.
struct NodeFile
{
    QTemporaryDir dir;
    // Initialised from dir, which therefore has to be declared first.
    QString path = dir.filePath("nodes.vlt");
    QString betaGuid;

    // The order of creation is the order of the children, which the tests index: Alpha 0,
    // favourites 1, Beta 2, Gamma 3. The source project is gone when the constructor ends; only
    // the file and Beta's GUID remain.
    NodeFile()
    {
        NodeProject source(QStringLiteral("Source"));
        new NodeFold(QStringLiteral("Inner"), new NodeFold(QStringLiteral("Alpha"), &source));
        new NodeFoldProjectFavorites(&source);
        betaGuid = (new NodeFold(QStringLiteral("Beta"), &source))->GetGUID();
        new NodeFold(QStringLiteral("Gamma"), &source);
        EXPECT_TRUE(ProjectFile::save(path, source).ok());
    }
};

QStringList names(const NodeBase& node)
{
    QStringList out;
    for (const NodeBase* child : node.GetChildren())
        out << child->GetName();
    return out;
}

QStringList listed(const ImportNodeDlg& dialog)
{
    QStringList out;
    for (int i = 0; i < dialog.m_fileTree->topLevelItemCount(); ++i)
        out << dialog.m_fileTree->topLevelItem(i)->text(0);
    return out;
}

// Rows count the dialog's own list, which leaves out the favourites folder: Beta is row 1 here but
// child 2 of the project. The slot is called directly, so this works whatever the state of the add
// button.
void choose(ImportNodeDlg& dialog, int row)
{
    dialog.m_fileTree->setCurrentItem(dialog.m_fileTree->topLevelItem(row));
    dialog.slot_addItemBtn();
}

void pressOk(ImportNodeDlg& dialog)
{
    dialog.m_buttonBox->button(QDialogButtonBox::Ok)->click();
}

} // namespace

TEST(ImportNodeDlg, NodesInTheProjectByNameOrGuidAreRefused)
{
    NodeFile file;
    // The open project holds the file's nodes: Beta moved deep below Alpha, Gamma deleted.
    std::unique_ptr<NodeBase> project;
    ASSERT_TRUE(ProjectFile::open(file.path, project).ok());
    NodeBase* alpha = project->GetChildren().at(0);
    // Taking Beta out moves Gamma from index 3 to 2, which is why the removal below uses 2 again.
    NodeBase* beta = project->takeChildNode(project->GetChildren().at(2));
    alpha->GetChildren().at(0)->PushBackChildNode(beta);
    project->RemoveChildNode(project->GetChildren().at(2));
    const QStringList before = names(*project);

    ProjectFileReader reader(file.path);
    ASSERT_TRUE(reader.outcome().ok());
    QDomElement root = reader.documentElement();
    ProjectTreeModel model(project.get());
    ImportNodeDlg dialog(&root, project.get(), &model);
    EXPECT_EQ(dialog.windowTitle(), "Import Node");
    EXPECT_EQ(listed(dialog), (QStringList{"Alpha", "Beta", "Gamma"})); // no favourites folder
    EXPECT_EQ(dialog.m_fileTree->currentItem(), dialog.m_fileTree->topLevelItem(0));
    EXPECT_FALSE(dialog.m_removeButton->isEnabled());

    Boxes boxes;
    dialog.slot_addItemBtn();
    EXPECT_EQ(boxes.texts, QStringList{"information|This Node [  Alpha  ] Exists already!"});
    EXPECT_TRUE(dialog.getSelectedNames().isEmpty());

    // Beta passes this step because its namesake now lies deeper in the tree; only direct children
    // of the project stop a node by name here. Its GUID stops it at OK.
    choose(dialog, 1);
    choose(dialog, 2);
    EXPECT_EQ(dialog.getSelectedNames(), (QStringList{"Beta", "Gamma"}));
    pressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Asserted, not expected, because the next check indexes the second text.
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.texts[1], "information|Ignored to Import the Node since it Exists in the Navigation List.\n"
                              "[ Beta ]  Same with [ Beta ].");
    EXPECT_EQ(names(*project), before + QStringList{"Gamma"});
    // The refused file node took Beta's GUID for a moment; the project's Beta keeps its entry.
    EXPECT_EQ(NodeHashMap::FindNode(file.betaGuid), beta);
    EXPECT_EQ(project->FindNodeInWholeTree(file.betaGuid), beta);
}

TEST(ImportNodeDlg, ChosenNodesAreAppendedInFileOrderAndCancelChangesNothing)
{
    NodeFile file;
    ProjectFileReader reader(file.path);
    ASSERT_TRUE(reader.outcome().ok());
    QDomElement root = reader.documentElement();

    NodeProject project(QStringLiteral("Open"));
    new NodeFold(QStringLiteral("Gamma"), new NodeFold(QStringLiteral("Existing"), &project));
    ProjectTreeModel model(&project);
    Boxes boxes;
    {
        ImportNodeDlg dialog(&root, &project, &model);
        choose(dialog, 0);
        dialog.m_buttonBox->button(QDialogButtonBox::Cancel)->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(names(project), QStringList{"Existing"});

    ImportNodeDlg dialog(&root, &project, &model);
    choose(dialog, 2); // Gamma, whose name a deeper node bears
    EXPECT_FALSE(dialog.m_addButton->isEnabled());
    EXPECT_TRUE(dialog.m_removeButton->isEnabled());
    // Clicking a disabled button does nothing, so Gamma stays in the selection once.
    dialog.m_addButton->click();
    EXPECT_EQ(dialog.getSelectedNames(), QStringList{"Gamma"});
    dialog.m_removeButton->click();
    EXPECT_TRUE(dialog.m_addButton->isEnabled());
    EXPECT_FALSE(dialog.m_removeButton->isEnabled());
    // Chosen in the order Gamma, Alpha; the project must receive them as Alpha, Gamma.
    choose(dialog, 2);
    choose(dialog, 0);
    pressOk(dialog);
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(names(project), (QStringList{"Existing", "Alpha", "Gamma"}));
    EXPECT_EQ(names(*project.GetChildren().at(1)), QStringList{"Inner"});

    // A file without "Children" lists nothing and imports nothing.
    QDomDocument bare;
    ASSERT_TRUE(bare.setContent(QStringLiteral("<VeltraneProject Name=\"P\" NodeType=\"1\"/>")));
    QDomElement bareRoot = bare.documentElement();
    ImportNodeDlg empty(&bareRoot, &project, &model);
    EXPECT_EQ(empty.m_fileTree->topLevelItemCount(), 0);
    // With an empty list there is no current item, and the slot has to cope with that.
    empty.slot_addItemBtn();
    pressOk(empty);
    EXPECT_EQ(project.GetChildren().size(), 3);
}

TEST(ImportNodeDlg, ADamagedFileIsReportedAndChangesNothing)
{
    UserSettings::open().clear();
    QTemporaryDir dir;
    const QString good = dir.filePath("good.vlt");
    {
        NodeProject source(QStringLiteral("Source"));
        auto* matrix = new NodeMatrix(QStringLiteral("Corn"), arma::mat(5, 4, arma::fill::randu), true, true, &source);
        ASSERT_TRUE(ProjectFile::saveNode(good, source, *matrix).ok());
    }
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();

    // A block length that lies (same number of digits): the XML parses, the data does not read.
    QByteArray lying = bytes;
    // The 8 is the length of the searched text itself, so the index lands on the first digit of
    // the number.
    const int at = lying.indexOf("Length=\"", lying.indexOf("<!DOCTYPE")) + 8;
    // A leading 9 becomes 8 and any other digit becomes 9, so 160 would turn into 960: the value
    // always changes while every later byte keeps its offset.
    lying[at] = lying[at] == '9' ? '8' : '9';
    const QString lyingPath = dir.filePath("lying.vlt");
    QFile out(lyingPath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(lying);
    // Closing flushes the bytes to disk before the reader opens the same path.
    out.close();
    {
        ProjectFileReader reader(lyingPath);
        // The reader accepts this file, so the damage shows only when OK makes the dialog read the
        // node's data.
        ASSERT_TRUE(reader.outcome().ok());
        QDomElement root = reader.documentElement();
        NodeProject project(QStringLiteral("Open"));
        ProjectTreeModel model(&project);
        ImportNodeDlg dialog(&root, &project, &model);
        Boxes boxes;
        dialog.slot_addItemBtn();
        pressOk(dialog);
        EXPECT_EQ(boxes.texts, QStringList{"Error|Invalid File Format"});
        EXPECT_TRUE(project.GetChildren().isEmpty());
    }

    // A cut file is refused by the reader before any dialog opens.
    const QString cut = dir.filePath("cut.vlt");
    QFile cutFile(cut);
    ASSERT_TRUE(cutFile.open(QIODevice::WriteOnly));
    cutFile.write(bytes.left(bytes.size() - 10));
    cutFile.close();
    MainWindow window;
    Boxes boxes;
    Prompt::setFileResponder([&](const QString&, const QString&) { return cut; });
    window.slot_importNodeFromFile();
    // An opened import dialog would have added its title here, so the single entry also shows that
    // none appeared.
    EXPECT_EQ(boxes.texts, QStringList{"Error|Invalid File Format"});
    EXPECT_TRUE(window.getProject()->GetChildren().isEmpty());

    Prompt::setFileResponder([&](const QString&, const QString&) { return dir.filePath("missing.vlt"); });
    window.slot_importNodeFromFile();
    // Boxes resets only the dialog responder; this one captures locals by reference and must be
    // cleared before they go.
    Prompt::setFileResponder({});
    // Still the one text from the cut file: a missing file is reported in the status bar, without
    // a box.
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(window.statusBar()->currentMessage(), "File Opened in Failure!");
}
