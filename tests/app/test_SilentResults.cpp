// Routines that once handed back a wrong result as a success, one row each:
// every row now refuses with a message, or links what it shows to the data
// it stands for.

#include "dialogs/ModelDialogFixture.h"
#include "../nodes/models/PLSModelFixture.h"

#include "import/ImportNodeDlg.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/Prompt.h"

#include "core/NodeHashMap.h"
#include "core/ProjectFileState.h"
#include "core/VeltraneDllLanguage.h"
#include "io/ProjectFile.h"
#include "knn/KNN.h"
#include "models/NodeModelPCR.h"
#include "plots/results/ModelRegressionPlots.h"
#include "prediction/NodeModelPLSPrediction.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"
#include "validation/NodeModelPLSValidation.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace VLT::Interfaces;

namespace {

// ---------------------------------------------------------------- KNN

struct MessageSink
{
    std::vector<std::string> messages;
    // Static, so that it can be passed as a plain function pointer; the sink's address comes back
    // through user. The text is copied into a string and does not depend on the data after the
    // call.
    static void receive(void* user, const VLT_VeltraneDLL_CallBackFun_Data* data)
    {
        static_cast<MessageSink*>(user)->messages.push_back(data->message);
    }
};

// The value 16, cast to the enum, must be refused with BadInput, leave the model's matrices empty
// and send one message.
void knnWithAnUnknownDistanceType()
{
    using namespace VLT::KNN;
    const arma::mat X = {{0, 0}, {0, 1}, {1, 0}, {5, 5}, {5, 6}, {6, 5}};
    const arma::Col<int> classes = {1, 1, 1, 2, 2, 2};
    VLT_VeltraneDLL_Control_Data control;
    MessageSink sink;
    KNN_Model model;
    // regspace numbers the six samples 0 to 5, so with custom cross validation each sample has a
    // group of its own.
    const VLT::Result result =
        knn(X, classes, arma::rowvec(2, arma::fill::ones), model, 2, DistanceWeight_None, SampleWeight_None,
            static_cast<VLT::Gfun::Distance_Type>(16), 2, VLT::CV_Custom, VLT::CV_Y_Original, 0, 1,
            arma::regspace<arma::Col<unsigned int>>(0, 5), VLT::CDataPretreat::Center_None,
            VLT::CDataPretreat::Scale_None, control, &MessageSink::receive, &sink);
    EXPECT_EQ(result, VLT::BadInput);
    EXPECT_TRUE(model.classValidation.is_empty() && model.distancesOrg.is_empty());
    // Comparing whole vectors also fails on a second message. The expected text goes through the
    // same language table as the program's messages.
    EXPECT_EQ(sink.messages,
              std::vector<std::string>{VLT::VeltraneDllLanguage::Instance()->getString("Unknown distance type.")});
}

// ---------------------------------------------------------------- PLS-DA classes

void plsdaClassesThatAreNoLabels()
{
    using namespace dialogtest;
    // Each value that is not finite gets a new project and dialog, so no state carries over from
    // one to the next.
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        Project p;
        Boxes boxes;
        arma::vec y(12);
        for (int i = 0; i < 12; ++i)
            y(i) = 1 + i % 3;
        // The labels run 1, 2, 3 in turn, so entry 4 was 1 + 4 % 3 = 2. One bad entry among twelve
        // must be enough for a refusal.
        y(4) = bad;
        auto* classes = new YMatrix("C", 12, 12, y, {"class"}, &p.root);
        ModelDlg_PLSDA dialog(&p.model, &p.root);
        addTraining(dialog, p, classes);
        // The slot is called directly, without running the dialog, so a refusal shows as one
        // message and a result other than Accepted.
        dialog.on_pushButton_OK_clicked();
        EXPECT_EQ(boxes.texts,
                  QStringList{"Please Select Class Label y (Each element in the y vector is an integer) First."});
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
}

// ---------------------------------------------------------------- model rebuilt under its children

// The coefficient plots of a node's plots folder.
QList<NodeModelBetaCoefficientsBase*> coefficientPlots(NodeBase* node)
{
    // A null node or a node without a plots folder gives an empty list, which callers must rule
    // out before they loop over it.
    NodeBase* plots = node ? node->GetSubNode(NodeBase::NT_NodeFoldPlots, false) : nullptr;
    QList<NodeModelBetaCoefficientsBase*> out;
    if (plots)
        for (NodeBase* child : plots->GetChildren())
            if (auto* plot = qobject_cast<NodeModelBetaCoefficientsBase*>(child))
                out << plot;
    return out;
}

// The plots under a prediction and a validation point to the model's coefficient table. Rebuilding
// the model replaces that table, so the plots must be linked to the new one.
void predictionPlotsOfARebuiltModel()
{
    using namespace plsmodeltest;
    const Gasoline& g = gasoline();
    // Spreads the 50 calibration samples over five folds in turn; sample 7, for example, goes to
    // fold 2.
    arma::Col<unsigned int> folds(50);
    for (arma::uword i = 0; i < 50; ++i)
        folds(i) = unsigned(i % 5);
    auto model = modelWith(plsCommand(3, folds));
    Calibration cal(g.X.rows(0, 49), g.y.rows(0, 49).eval().col(0));
    // Rows 50 to 54 have known y values and serve for validation; rows 55 to 59 are predicted and
    // get zeros for y. Neither range overlaps the calibration rows.
    Calibration validation(g.X.rows(50, 54), g.y.rows(50, 54).eval().col(0));
    Calibration unknown(g.X.rows(55, 59), arma::zeros(5));
    VLT_VeltraneDLL_Control_Data control;
    // This run creates the prediction and validation children that the lines below look up, so it
    // has to succeed first.
    ASSERT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, &validation, &unknown, {"Octane"}, control), 0);
    auto* prediction = model->GetFirstChildOfClass<NodeModelPLSPrediction>();
    auto* check = model->GetFirstChildOfClass<NodeModelPLSValidation>();
    ASSERT_TRUE(prediction && check);
    // Without these two checks the loop further down would pass with no plot to compare.
    ASSERT_FALSE(coefficientPlots(prediction).isEmpty());
    ASSERT_FALSE(coefficientPlots(check).isEmpty());

    // The record setter builds the model's folders anew under both children.
    model->setPLSModel(*model->getPLSModel());
    // Looked up after the rebuild, because a pointer taken earlier would name the former table.
    NodeMatrixDataRef* beta = table(folder(model.get(), NodeBase::NT_NodeFoldResult), "Beta Coefficients");
    ASSERT_TRUE(beta);
    for (NodeBase* child : {static_cast<NodeBase*>(prediction), static_cast<NodeBase*>(check)})
        for (NodeModelBetaCoefficientsBase* plot : coefficientPlots(child))
            EXPECT_EQ(plot->m_coefficientMatrix.data(), beta) << child->GetName().toStdString();

    // A validation run given a model of another type keeps no link to the former model.
    ASSERT_EQ(check->linkedModel(), model.get());
    NodeModelPCR other(QStringLiteral("PCR"));
    NodeCommandValidationXY command(QStringLiteral("command"), nullptr);
    // The earlier run linked this node to the PLS model. Refusing the PCR model with -1 must also
    // clear that link and its record.
    EXPECT_EQ(check->Apply2Matrix(&validation, {"Octane"}, &command, other, control), -1);
    EXPECT_EQ(check->linkedModel(), nullptr);
    EXPECT_EQ(check->linkedModelRecord(), nullptr);
}

// ---------------------------------------------------------------- node import

// Makes the named node of a saved file one that a later program version
// wrote: its stored version becomes 3.9.0 (same length, so the file's
// offsets hold), and the trailer's too when trailer is set.
void markNewer(const QString& path, const QString& name, bool trailer)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const int at = bytes.indexOf("Name=\"" + name.toUtf8() + "\"");
    ASSERT_GE(at, 0);
    // The nearest '<' before the name and the next '>' after it bound the node's own start tag.
    const int begin = bytes.lastIndexOf('<', at);
    const int end = bytes.indexOf('>', at);
    const int version = bytes.indexOf("Version=\"3.1.0\"", begin);
    // The search may run on into a later node; requiring the match before end makes sure the
    // version belongs to the named node.
    ASSERT_TRUE(version > begin && version < end);
    // The attribute is 15 bytes long before and after: nine up to the opening quote, five for the
    // version and the closing quote.
    bytes.replace(version, 15, "Version=\"3.9.0\"");
    if (trailer) {
        ASSERT_TRUE(bytes.endsWith(";Version=3.1.0"));
        bytes.replace(bytes.size() - 5, 5, "3.9.0");
    }
    // readAll left the position at the end, so without the seek the bytes would be appended. The
    // length is unchanged, so no old bytes remain behind them.
    file.seek(0);
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Answers the program's dialogs for as long as it lives: file questions get the member file, the
// import dialog is filled in and accepted, and message boxes are noted and confirmed.
struct Answers
{
    QStringList boxes;
    QString file;
    Answers()
    {
        // The member is read when the question comes, so a test can set another file between two
        // imports.
        Prompt::setFileResponder([this](const QString&, const QString&) { return file; });
        Prompt::setResponder([this](QDialog& d) {
            if (auto* dialog = qobject_cast<ImportNodeDlg*>(&d)) {
                // Selects and adds the top-level nodes one by one, as the add slot is called after
                // each change of the current item.
                for (int row = 0; row < dialog->m_fileTree->topLevelItemCount(); ++row) {
                    dialog->m_fileTree->setCurrentItem(dialog->m_fileTree->topLevelItem(row));
                    dialog->slot_addItemBtn();
                }
                dialog->m_buttonBox->button(QDialogButtonBox::Ok)->click();
                // The click runs its handlers before it returns, so the result is already set
                // here.
                return dialog->result();
            }
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                boxes << box->text();
            return int(QMessageBox::Ok);
        });
    }
    // Both responders hold this object's address, so they must be removed before it is gone.
    ~Answers()
    {
        Prompt::setResponder({});
        Prompt::setFileResponder({});
    }
};

QStringList names(const NodeBase& node)
{
    QStringList out;
    for (const NodeBase* child : node.GetChildren())
        out << child->GetName();
    return out;
}

void importOfANodeANewerProgramWrote()
{
    // One node file holds a folder whose inner folder a newer program wrote;
    // the file's trailer carries that version too.
    QTemporaryDir dir;
    const QString path = dir.filePath("newer.vlt");
    {
        // The block ends the source project before the import, so its nodes then exist only in the
        // files.
        NodeProject source(QStringLiteral("Source"));
        new NodeFold(QStringLiteral("Inner"), new NodeFold(QStringLiteral("Outer"), &source));
        auto* top = new NodeFold(QStringLiteral("Top"), &source);
        ASSERT_TRUE(ProjectFile::saveNode(path, source, *top).ok());
        ASSERT_TRUE(ProjectFile::save(dir.filePath("outer.vlt"), source).ok());
    }
    // The first file is marked at its top node and in the trailer; the second only at nodes, one
    // of them nested inside Outer, with its trailer left at 3.1.0.
    markNewer(path, QStringLiteral("Top"), true);
    markNewer(dir.filePath("outer.vlt"), QStringLiteral("Inner"), false);
    markNewer(dir.filePath("outer.vlt"), QStringLiteral("Top"), false);
    // Cleared before the window is made, so no stored setting from an earlier run is left for it.
    UserSettings::open().clear();
    MainWindow window;
    // The version is a global that outlives an import, so a refused file must leave it as it was.
    const QString versionBefore = g_Veltrane_Version;
    Answers answers;
    for (const char* file : {"newer.vlt", "outer.vlt"}) {
        SCOPED_TRACE(file);
        // Emptied for each file, so that first() below is a message about this file.
        answers.boxes.clear();
        answers.file = dir.filePath(QString::fromLatin1(file));
        window.slot_importNodeFromFile();
        EXPECT_EQ(g_Veltrane_Version, versionBefore);
        ASSERT_FALSE(answers.boxes.isEmpty());
        EXPECT_TRUE(answers.boxes.first().contains("saved by a newer version of the program (3.9.0; this one reads "
                                                   "3.1.0 and older)"))
            << answers.boxes.first().toStdString();
    }
    // Neither import may leave a node behind, not even the parts of the second file that were not
    // marked.
    EXPECT_TRUE(names(*window.getProject()).isEmpty());
}

void importOfANodeWhoseInnerNodeIsInTheProject()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("nodes.vlt");
    QString innerGuid;
    {
        // The source project ends with this block, before the file is opened, so the saved GUIDs
        // are not held by two live projects at once.
        NodeProject source(QStringLiteral("Source"));
        innerGuid = (new NodeFold(QStringLiteral("Inner"), new NodeFold(QStringLiteral("Alpha"), &source)))->GetGUID();
        ASSERT_TRUE(ProjectFile::save(path, source).ok());
    }
    // The open project keeps the file's Inner, moved to the root; Alpha is gone.
    std::unique_ptr<NodeBase> project;
    ASSERT_TRUE(ProjectFile::open(path, project).ok());
    NodeBase* alpha = project->GetChildren().at(0);
    // Inner is taken out before Alpha is removed; otherwise it would go away together with its
    // parent.
    NodeBase* inner = alpha->takeChildNode(alpha->GetChildren().at(0));
    project->PushBackChildNode(inner);
    project->RemoveChildNode(alpha);

    ProjectFileReader reader(path);
    ASSERT_TRUE(reader.outcome().ok());
    QDomElement root = reader.documentElement();
    ProjectTreeModel model(project.get());
    ImportNodeDlg dialog(&root, project.get(), &model);
    // Item 0 is Alpha, the file's only top-level node. Its own node is no longer in the project,
    // but its child Inner is.
    dialog.m_fileTree->setCurrentItem(dialog.m_fileTree->topLevelItem(0));
    dialog.slot_addItemBtn();
    QStringList boxes;
    Prompt::setResponder([&boxes](QDialog& d) {
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            boxes << box->text();
        return int(QMessageBox::Ok);
    });
    dialog.m_buttonBox->button(QDialogButtonBox::Ok)->click();
    // The responder refers to the local list, so it is removed before the function ends.
    Prompt::setResponder({});
    EXPECT_EQ(boxes, QStringList{"Ignored to Import the Node since it Exists in the Navigation List.\n"
                                 "[ Inner ]  Same with [ Inner ]."});
    // Alpha is refused as a whole because of its child, so the project still holds Inner alone.
    EXPECT_EQ(names(*project), QStringList{"Inner"});
    // The GUID must still lead to the project's own Inner and not to a node read during the
    // refused import.
    EXPECT_EQ(NodeHashMap::FindNode(innerGuid), inner);
}

// One row of the test. The check returns void, as ASSERT macros need, and its name labels any
// failure inside it.
struct SilentCase
{
    const char* name;
    std::function<void()> check;
};

} // namespace

TEST(SilentResults, AreRefusedOrRelinked)
{
    const SilentCase cases[] = {
        {"KNN with an unknown distance type", knnWithAnUnknownDistanceType},
        {"PLS-DA class column with NaN or infinity", plsdaClassesThatAreNoLabels},
        {"prediction and validation plots of a rebuilt model, and a model of another type",
         predictionPlotsOfARebuiltModel},
        {"node import of what a newer program wrote, and the file version after it", importOfANodeANewerProgramWrote},
        {"node import of a node whose inner node is in the project", importOfANodeWhoseInnerNodeIsInTheProject},
    };
    // A failed ASSERT returns from that row's function only, so the remaining rows still run.
    for (const SilentCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}
