// An edit of a table whose plot is open, when the memory is short: the plot
// draws itself again from the table's change notice, inside the edit. Once
// the plot failed there after taking its curves down, the user was told
// "Out of Memory!" for an edit that was made, the plot stayed half drawn and
// the table's notices stayed off, so that later edits never reached it. Each
// case runs in a process started afresh with 2 or 4 MB of address space to
// spare beyond the net, as a user's program with little memory left.

#include "FreshProcess.h"
#include "MemoryLimit.h"

#include "dialogs/PlotTypeDlgs.h"
#include "plots/QwtPlotEx.h"
#include "plots/property/Property.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tables/FreezeTabeView.h"
#include "tables/TableViews.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"
#include "windows/MdiChildMatrix.h"
#include "windows/MdiChildMatrixPlot.h"

#include "matrix/NodeMatrix.h"
#include "plots/PlotInterface.h"
#include "project/NodeProject.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>

using namespace VLT::Interfaces;

namespace {

constexpr int kRows = 40;
constexpr int kCols = 300;

// The data set with its table and the line plot of its samples open.
struct Bench
{
    bool cleared = (UserSettings::open().clear(), true);
    MainWindow window;
    NodeMatrix* data = nullptr;
    MdiChildMatrix* table = nullptr;
    MdiChildMatrixPlot* plot = nullptr;
    QStringList boxes;

    Bench()
    {
        Prompt::setResponder([this](QDialog& d) {
            if (auto* choice = qobject_cast<PlotTypeDlgBase*>(&d)) {
                choice->okButton()->click();
                return int(QDialog::Accepted);
            }
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                boxes << box->windowTitle() + QLatin1Char('|') + box->text();
            return int(QMessageBox::Ok);
        });
        arma::mat values(kRows, kCols);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                values(r, c) = 1 + r + 0.001 * c;
        data = new NodeMatrix(QStringLiteral("Spectra"), values, true, true);
        window.getProject()->PushBackChildNode(data);
        window.update_currentProject();
        window.resize(1000, 700);
        window.show();
        table = qobject_cast<MdiChildMatrix*>(window.createMdiChild(data, false));
        window.projectTreePan()->m_treeView->setCurrentIndex(window.projectTreeModel()->index(0, 0));
        window.slot_projectPanClicked();
        window.addLineWithNoMid(PlotLine);
        NodeBase* plots = data->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
        if (plots && !plots->GetChildren().isEmpty())
            if (QMdiSubWindow* sub = window.findMdiChild(plots->GetChildren().first()))
                plot = qobject_cast<MdiChildMatrixPlot*>(sub->widget());
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
        QTest::qWait(50);
    }
    ~Bench() { Prompt::setResponder({}); }

    tableView* cells() const { return table->freezeTable()->centreTable(); }
    void selectCell(int row, int col) const
    {
        const QModelIndex cell = cells()->model()->index(row, col);
        cells()->setCurrentIndex(cell);
        cells()->selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect);
    }
    const QList<QwtPlotCurve*>& curves() const { return plot->plotWidget()->getProperty()->m_lineCurveList; }
    bool outOfDate() const
    {
        QLabel* note = plot->plotWidget()->outOfDateNote();
        return note != nullptr && note->isVisible() && !note->text().isEmpty();
    }
    // What the plot shows: its curves, the first point of the first one, and
    // whether it says it is out of date.
    QString plotState() const
    {
        QString first = QStringLiteral("-");
        if (!curves().isEmpty() && curves().first()->dataSize() > 0)
            first = QString::number(curves().first()->sample(0).y());
        return QStringLiteral("%1 curves, first point %2%3")
            .arg(curves().size())
            .arg(first)
            .arg(outOfDate() ? QStringLiteral(", out of date") : QString());
    }
};

// Address space to spare beyond what the process holds (its net included).
void leave(std::size_t bytes)
{
    const rlimit limit{rlim_t(MemoryLimit::heldBytes() + bytes), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
}

void lift()
{
    const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &none);
}

// One edit of the bench's table with `spare` bytes of address space to
// spare: "failed" (the edit made, the plot out of date and drawn once the
// limit is lifted), "drawn" (the edit made and drawn at once), or what was
// seen instead.
QString editUnderALimit(int which, std::size_t spare)
{
    Bench b;
    if (b.table == nullptr || b.plot == nullptr || b.plotState() != QStringLiteral("40 curves, first point 1")
        || !b.boxes.isEmpty())
        return QStringLiteral("the bench is not as it should be: ") + (b.plot ? b.plotState() : QString())
               + b.boxes.join('\n');
    const QString cutText = b.cells()->model()->index(0, 0).data().toString();
    const struct
    {
        std::function<void()> act;
        QString edited;
        QString drawn;
    } cases[] = {
        {[&] {
             b.selectCell(0, 0);
             b.table->freezeTable()->CentCut();
         },
         QStringLiteral("40 x 300, first cell 0, clipboard \"%1\"").arg(cutText), "40 curves, first point 0"},
        {[&] {
             b.selectCell(0, 0);
             b.table->freezeTable()->CentPaste();
         },
         "40 x 300, first cell 7, clipboard \"7\"", "40 curves, first point 7"},
        {[&] {
             b.cells()->selectRow(0);
             b.table->freezeTable()->CentDelete();
         },
         "39 x 300, first cell 2, clipboard \"7\"", "39 curves, first point 2"},
    };
    const auto& c = cases[which];
    leave(spare);
    c.act();
    const QString made = QStringLiteral("%1 x %2, first cell %3, clipboard \"%4\"")
                             .arg(b.data->getMat()->n_rows)
                             .arg(b.data->getMat()->n_cols)
                             .arg(b.data->getMat(0, 0))
                             .arg(QGuiApplication::clipboard()->text());
    QString outcome = QStringLiteral("told [%1] | %2 | notices %3 | %4")
                          .arg(b.boxes.join(QStringLiteral(" / ")), made,
                               b.data->isEmitModifySignal() ? QStringLiteral("on") : QStringLiteral("off"),
                               b.plotState());
    lift();
    QTest::qWaitFor([&] { return !b.outOfDate(); }, 10000);
    outcome += QStringLiteral(" | then %1").arg(b.plotState());
    // A later edit reaches the plot.
    b.data->setMat(0, 0, 42.0);
    outcome += QStringLiteral(" | after an edit %1").arg(b.plotState());

    QString edited = c.drawn;
    edited.replace(QRegularExpression(QStringLiteral("point .*$")), QStringLiteral("point 42"));
    const QString failed = QStringLiteral("told [] | %1 | notices on | 0 curves, first point -, out of date | "
                                          "then %2 | after an edit %3")
                               .arg(c.edited, c.drawn, edited);
    const QString drawn = QStringLiteral("told [] | %1 | notices on | %2 | then %2 | after an edit %3")
                              .arg(c.edited, c.drawn, edited);
    if (outcome == failed)
        return QStringLiteral("failed");
    if (outcome == drawn)
        return QStringLiteral("drawn");
    return outcome;
}

} // namespace

// The edit is made with no box; the plot takes its curves down and says it is
// out of date, the table's notices are on again, and once the memory allows,
// the plot draws the edited data by itself; a later edit reaches it too.
TEST(EditUnderPlotMemory, TheEditIsMadeAndThePlotIsDrawnOnceTheMemoryAllows)
{
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    FreshProcess::use();
    const char* const edits[] = {"Cut of a cell", "Paste into a cell", "Delete of a sample"};
    // At 2 MB the drawing fails; at 4 MB it may fail part way or be done.
    for (const int spare : {2, 4})
        for (int which = 0; which < 3; ++which) {
            SCOPED_TRACE(edits[which]);
            SCOPED_TRACE(spare);
            EXPECT_EXIT(FreshProcess::answer([=] { return editUnderALimit(which, std::size_t(spare) << 20); }),
                        ::testing::ExitedWithCode(0), spare == 2 ? "answer: failed;" : "answer: (failed|drawn);");
        }
}
