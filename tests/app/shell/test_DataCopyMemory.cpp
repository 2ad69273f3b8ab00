// A user's action that copies a whole data set, or draws or tabulates all of
// it, ends in "Out of Memory!" when the memory cannot hold that, and the
// program goes on with the project and its windows as they were: the copies
// are made on the GUI thread, and a std::bad_alloc that left a slot or a
// paint event for the event loop, which cannot carry it, once ended the
// program and lost an unsaved project. Each action runs in a process of its
// own that has a few MB left, in small pieces.

#include "../dialogs/ModelDialogFixture.h"

#include "MemoryLimit.h"

#include "dialogs/PlotTypeDlgs.h"
#include "plots/QwtPlotEx.h"
#include "pretreat/Aliment_Manual.h"
#include "pretreat/Aliment_Manual_Plot.h"
#include "pretreat/BaseLineRemove_Manual.h"
#include "pretreat/BaseLineRemove_Manual_Plot.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/FreezeTabeView.h"
#include "tables/TableViews.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "windows/MdiChildMatrix.h"
#include "widgets/MemoryGuard.h"
#include "windows/MdiChildMatrixPlot.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelPLS.h"
#include "core/VeltraneDLL.h"
#include "models/NodeModel.h"
#include "plots/PlotInterface.h"
#include "prefs/nodePreferenceValue.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>

#include <gtest/gtest.h>

#include <functional>

using namespace dialogtest;

namespace {

// 40 samples of 30,000 variables: 9.6 MB, more than the limit leaves; a
// sample's curve, a column of its coefficients and the text of its table
// are each more than one of the pieces left.
constexpr int kRows = 40;
constexpr int kColumns = 30000;

NodeCommandModelPLS* plsCommand()
{
    auto* command = new NodeCommandModelPLS();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 3, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    return command;
}

// A main window whose project holds one data set and a PLS model of it. The
// window of the data shows its table with every cell selected, an area plot
// of the data shows (drawing an area takes a polygon of all its points), and
// so does the data view of the model's coefficients, every cell selected.
// Plot choices are accepted, boxes recorded; files go to a folder of its own.
struct Workbench
{
    bool cleared = (UserSettings::open().clear(), true);
    QTemporaryDir folder;
    MainWindow window;
    YMatrix* spectra = nullptr;
    NodeModel* model = nullptr;
    NodeBase* loadings = nullptr;
    MdiChildMatrix* table = nullptr;
    MdiChildMatrixPlot* area = nullptr;
    MdiChildMatrixPlot* coefficients = nullptr;
    QStringList boxes;

    Workbench()
    {
        nodePreferenceValue::Instance()->getBasicSet().setSavePath(folder.path());
        Prompt::setResponder([this](QDialog& d) { return answer(d); });
        NodeBase* root = window.getProject();
        window.projectTreeModel()->beginResetModel();
        spectra = new YMatrix("Spectra", kRows, kColumns, responses(kRows), {"y"}, root);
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
        window.projectTreeModel()->endResetModel();
        window.resize(1000, 700);
        window.show();
        if (!model)
            return;
        NodeBase* plots = model->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
        loadings = plots ? plots->GetSubNode(NodeBase::NT_NodePLSLoading, false) : nullptr;
        NodeBase* betas = plots ? plots->GetSubNode(NodeBase::NT_NodePLSBetaCoefficients, false) : nullptr;

        table = qobject_cast<MdiChildMatrix*>(window.createMdiChild(spectra, false));
        if (table)
            table->freezeTable()->centreTable()->selectAll();
        select(spectra);
        window.addLineWithNoMid(VLT::Interfaces::PlotArea);
        area = plotWindowOf(firstPlotOf(spectra));
        coefficients = qobject_cast<MdiChildMatrixPlot*>(window.createMdiChild(betas, false));
        if (coefficients) {
            coefficients->showSelectedMatrixSlot();
            coefficients->tableView()->centreTable()->selectAll();
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QTest::qWait(50);
    }
    ~Workbench() { Prompt::setResponder({}); }

    QModelIndex indexOf(NodeBase* node)
    {
        return window.projectTreeModel()->index(window.getProject()->GetChildren().indexOf(node), 0);
    }

    void select(NodeBase* node)
    {
        window.projectTreePan()->m_treeView->setCurrentIndex(indexOf(node));
        window.slot_projectPanClicked();
    }

    static NodeBase* firstPlotOf(NodeBase* node)
    {
        NodeBase* plots = node->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
        return plots && !plots->GetChildren().isEmpty() ? plots->GetChildren().first() : nullptr;
    }

    MdiChildMatrixPlot* plotWindowOf(NodeBase* node)
    {
        QMdiSubWindow* sub = window.findMdiChild(node);
        return sub ? qobject_cast<MdiChildMatrixPlot*>(sub->widget()) : nullptr;
    }

    int answer(QDialog& d)
    {
        if (auto* choice = qobject_cast<PlotTypeDlgBase*>(&d)) {
            choice->okButton()->click();
            return QDialog::Accepted;
        }
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            boxes << box->windowTitle() + QLatin1Char('|') + box->text();
        return QMessageBox::Ok;
    }

    // What the user was told, what the project holds (every node, plots and
    // their folders too), the windows and what the clipboard and the save
    // folder hold.
    QString outcome()
    {
        return boxes.join('\n')
               + QStringLiteral("|%1 nodes, %2 windows, clipboard \"%3\", %4 files")
                     .arg(window.getProject()->GetChildrenAll().size())
                     .arg(window.mdiArea()->subWindowList().size())
                     .arg(QGuiApplication::clipboard()->text())
                     .arg(QDir(folder.path()).entryList(QDir::Files).size());
    }
};

// The samples a manual window holds and the curves its plot draws.
template <class Window>
QString manualState(Window& dialog)
{
    return QStringLiteral("|%1 listed, %2 curves")
        .arg(dialog.template findChild<QListWidget*>()->count())
        .arg(dialog.plotWidget()->plot()->itemList(QwtPlotItem::Rtti_PlotCurve).size());
}

} // namespace

TEST(DataCopyMemory, ACopyTheMemoryCannotHoldEndsInOutOfMemoryAndTheProgramGoesOn)
{
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    Workbench p;
    ASSERT_NE(p.model, nullptr);
    ASSERT_NE(p.loadings, nullptr);
    ASSERT_NE(p.table, nullptr);
    ASSERT_NE(p.area, nullptr);
    ASSERT_NE(p.coefficients, nullptr);
    ASSERT_TRUE(p.boxes.isEmpty()) << p.boxes.join('\n').toStdString();
    NodeBase* plot = Workbench::firstPlotOf(p.spectra);
    ProjectTreeModel* tree = p.window.projectTreeModel();
    NodeBase* root = p.window.getProject();

    BaseLineRemove_Manual baseline(0, tree, root);
    BaseLineRemove_Manual afterAirPLS(0, tree, root);
    Aliment_Manual alignment(tree, root);
    Aliment_Manual afterCOW(tree, root);
    // A saved plot whose window is closed.
    p.select(p.spectra);
    p.window.addLineWithNoMid(VLT::Interfaces::PlotLine);
    NodeBase* line = nullptr;
    for (NodeBase* node : plot->GetParent()->GetChildren())
        if (node != plot)
            line = node;
    ASSERT_NE(line, nullptr);
    p.window.findMdiChild(line)->close();
    QTest::qWait(20);

    const QString outOfMemory = "Warning!|Out of Memory!";
    const std::function<void()> drawAreaAgain = [&] {
        QwtPlot* plot = p.area->plotWidget()->getPlot();
        plot->replot();
        plot->canvas()->grab();
    };
    const std::function<QString()> nothing = [] { return QString(); };
    const struct
    {
        const char* name;
        std::function<void()> act;
        std::function<QString()> state;
        QString told;
        // Run as after a failure whose room the memory has not given back.
        bool netSpent = false;
    } cases[] = {
        {"the manual baseline window's Add",
         [&] {
             baseline.treeView()->setCurrentIndex(p.indexOf(p.spectra));
             baseline.addMatrix();
         },
         [&] { return manualState(baseline); }, outOfMemory},
        {"the manual baseline window after airPLS", [&] { afterAirPLS.setInputMatrix(p.spectra); },
         [&] { return manualState(afterAirPLS); }, outOfMemory},
        {"the manual alignment window's Add",
         [&] {
             alignment.treeView()->setCurrentIndex(p.indexOf(p.spectra));
             alignment.addMatrix();
         },
         [&] { return manualState(alignment); }, outOfMemory},
        {"the manual alignment window after COW", [&] { afterCOW.setInputMatrix(p.spectra); },
         [&] { return manualState(afterCOW); }, outOfMemory},
        {"a line plot of the data from the tree",
         [&] {
             p.select(p.spectra);
             p.window.addLineWithNoMid(VLT::Interfaces::PlotLine);
         },
         nothing, outOfMemory},
        {"a scatter plot of the data from the tree",
         [&] {
             p.select(p.spectra);
             p.window.addLineWithNoMid(VLT::Interfaces::PlotScatter);
         },
         nothing, outOfMemory},
        {"a plot of the table's selection",
         [&] {
             p.window.mdiArea()->setActiveSubWindow(p.window.findMdiChild(p.spectra));
             p.window.addArea();
         },
         nothing, outOfMemory},
        {"the window of a saved plot", [&] { p.window.on_currentNodeChanged(line); }, nothing, outOfMemory},
        {"a result window of the model", [&] { p.window.on_currentNodeChanged(p.loadings); }, nothing, outOfMemory},
        // The canvas draws in the room of the program's net; without it, it
        // draws nothing and says so.
        {"the area plot drawn again", drawAreaAgain, nothing, QString()},
        {"the area plot drawn again with the net spent", drawAreaAgain, nothing, outOfMemory, true},
        {"the area plot saved as a file", [&] { p.area->plotWidget()->exportPdf(); }, nothing, outOfMemory},
        {"a copy of the data's table", [&] { p.table->freezeTable()->CentCopy(); }, nothing, outOfMemory},
        {"a copy of the data's table with its heads", [&] { p.table->freezeTable()->CentCopyWithHeaders(); },
         nothing, outOfMemory},
        {"a copy of the result window's data view", [&] { p.coefficients->tableView()->CentCopy(); },
         nothing, outOfMemory},
        {"the data exported as a text file",
         [&] {
             p.window.projectTreePan()->m_treeView->slot_exportToText(p.folder.filePath("Spectra.csv"), ",",
                                                                       p.spectra);
         },
         nothing, outOfMemory},
        // The check reads the data where it is; it needs no copy.
        {"the data checked for values that are no numbers",
         [&] {
             p.select(p.spectra);
             p.window.projectTreePan()->m_treeView->slot_checkData();
         },
         nothing, "Information|No Illegal Data Found."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p.boxes.clear();
        const QString before = p.outcome() + c.state();
        MemoryGuard::Net* net = MemoryGuard::Net::ofApplication();
        ASSERT_NE(net, nullptr);
        if (c.netSpent)
            net->spend();
        const QString answer = MemoryLimit::run([&] {
            // The thread library ends a process that cannot start a thread.
            gOpenMP_core_num = 1;
            c.act();
            QTest::qWait(20);
            return p.outcome() + c.state();
        });
        net->retake();
        EXPECT_EQ(answer.toStdString(), (c.told + before).toStdString());
    }

    // With the memory there, the same Add loads the data and the same plot
    // command opens the window of its new plot.
    baseline.treeView()->setCurrentIndex(p.indexOf(p.spectra));
    baseline.addMatrix();
    EXPECT_EQ(baseline.findChild<QListWidget*>()->count(), 1);
    EXPECT_TRUE(p.boxes.isEmpty()) << p.boxes.join('\n').toStdString();
    const int windows = p.window.mdiArea()->subWindowList().size();
    p.select(p.spectra);
    p.window.addLineWithNoMid(VLT::Interfaces::PlotLine);
    EXPECT_EQ(p.window.mdiArea()->subWindowList().size(), windows + 1);
}
