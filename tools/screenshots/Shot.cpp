/*
 * Supplies the links that screenshot programs chain together: a batch run yields a model node,
 * project() hangs it under a project root, mainWindow() writes that root to disk and opens a
 * window on the file, and whenLoaded() runs the picture steps inside the event loop. A failure
 * travels along this chain as null, so calls can be nested and only the last result checked. The
 * window is given the path and not the root, so it works on what it reads back from the file. An
 * Application has to exist before any of the widget functions are used.
 */
#include "Shot.h"

#include "batch/NodeBatchTreatment.h"
#include "core/NodeFactrory.h"
#include "io/ProjectFile.h"
#include "matrix/NodeMatrix.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonPage.h"
#include "ribbon/RibbonStyle.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreeView.h"
#include "widgets/HeldKeys.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTimer>

#include <cmath>
#include <cstdio>

namespace Shot {

Paths::Paths(int argc, char** argv)
    : m_out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."))
    , m_data(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("."))
{
}

QString Paths::out(const QString& name) const
{
    return QDir(m_out).filePath(name);
}

QString Paths::data(const QString& name) const
{
    return QDir(m_data).filePath(name);
}

FixedHashSeed::FixedHashSeed()
{
    // Application names this struct as its first base, so the seed is set before the QApplication
    // constructor runs.
    qSetGlobalQHashSeed(0);
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), m_heldKeys(std::make_unique<HeldKeys>(true))
{
    setStyle(new Qtitan::RibbonStyle);
    Startup::registerMetaTypes();
    // Installed on the application object, the filter sees the events of all widgets before they
    // do.
    installEventFilter(m_heldKeys.get());
}

// Defined here because the header only forward-declares HeldKeys, and unique_ptr needs the
// complete type to delete it.
Application::~Application() = default;

NodeBase* batchOutput(NodeBase* command, NodeMatrix* calibration, const QStringList& y, NodeMatrix* validation,
                      NodeMatrix* prediction)
{
    VLT::Interfaces::NodeBatchTreatment batch(QStringLiteral("Batch"));
    batch.PushBackChildNode(command);
    NodeBase* output = nullptr;
    VLT_VeltraneDLL_Control_Data control;
    if (batch.Apply2Matrix(output, calibration, false, nullptr, nullptr, validation, prediction, y, control) != 0)
        return nullptr;
    return output;
}

NodeMatrix* bandSpectra(const QString& name, int rows, int cols, double shift)
{
    // Both counts must not be negative, as the cast to an unsigned type would turn them into huge
    // sizes.
    arma::mat m(static_cast<arma::uword>(rows), static_cast<arma::uword>(cols));
    // The row number shifts both phase and height, so the curves stay apart in a plot: with shift
    // 0, entry (0, 0) is 1 and entry (1, 0) is 1 + sin(0.3) + 0.1, about 1.396.
    for (arma::uword i = 0; i < m.n_rows; ++i)
        for (arma::uword j = 0; j < m.n_cols; ++j)
            m(i, j) = 1.0 + std::sin(0.5 * double(j) + shift + 0.3 * double(i)) + 0.1 * double(i);
    return new NodeMatrix(name, m, true, true);
}

std::unique_ptr<NodeBase> project(const QString& name, NodeBase* node)
{
    // Lets the null of a failed batchOutput() pass straight through.
    if (!node)
        return nullptr;
    std::unique_ptr<NodeBase> root(VLT::Interfaces::NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    root->SetName(name);
    root->PushBackChildNode(node);
    return root;
}

std::unique_ptr<MainWindow> mainWindow(int height, const QString& project)
{
    auto window = std::make_unique<MainWindow>(project);
    window->resize(1280, height);
    window->show();
    return window;
}

std::unique_ptr<MainWindow> mainWindow(int height, const QString& path, NodeBase* root)
{
    // The root is only borrowed for saving and stays with the caller. A null root ends in the same
    // message as a failed write.
    if (!root || !VLT::Interfaces::ProjectFile::save(path, *root).ok()) {
        std::printf("could not write %s\n", qPrintable(path));
        return nullptr;
    }
    return mainWindow(height, path);
}

int whenLoaded(const std::function<bool()>& steps)
{
    // Stays false when the loop ends before the timer fires, for instance because the last window
    // was closed, so the exit status is then 1.
    bool ok = false;
    // The main window reads its project and builds its tree on the event loop.
    QTimer::singleShot(1500, [&] {
        ok = steps();
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    return ok ? 0 : 1;
}

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // processEvents() returns as soon as nothing is pending, so it is called again until the time
    // is up; one slow event can make the wait longer than ms.
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

void expandTree(ProjectTreeView* view, const std::function<bool(NodeBase*, const QModelIndex&)>& open)
{
    QAbstractItemModel* model = view->model();
    // The invalid index stands for the invisible root, and the queue makes the walk go level by
    // level. Since open is asked about every row reached, even those it refuses, callers can also
    // use it to note nodes they are looking for.
    QList<QModelIndex> pending{QModelIndex()};
    while (!pending.isEmpty()) {
        const QModelIndex parent = pending.takeFirst();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            NodeBase* node = ProjectTreeModel::nodeOf(index);
            if (node && open(node, index)) {
                view->expand(index);
                pending << index;
            }
        }
    }
}

QAction* actionNamed(QWidget& root, const QString& text)
{
    // The search goes through all descendants and compares the whole text, including any ampersand
    // that marks a shortcut letter.
    for (QAction* action : root.findChildren<QAction*>())
        if (action->text() == text && action->isVisible())
            return action;
    return nullptr;
}

void showPlotPage(MainWindow& window)
{
    Qtitan::RibbonBar* bar = window.ribbonBar();
    // The title is compared with the translated word, so the page is found in other languages too;
    // without a match the current page stays.
    for (int i = 0; i < bar->getPageCount(); ++i)
        if (bar->getPage(i)->title() == QObject::tr("Plot"))
            bar->setCurrentPage(i);
}

void maximizeNewest(MainWindow& window)
{
    // subWindowList() gives creation order by default, which makes the last entry the newest
    // whatever window is active.
    const QList<QMdiSubWindow*> windows = window.mdiArea()->subWindowList();
    if (windows.isEmpty())
        return;
    window.mdiArea()->setActiveSubWindow(windows.last());
    windows.last()->showMaximized();
}

bool save(const QImage& picture, const QString& path)
{
    // QImage takes the file format from the suffix of path.
    const bool ok = picture.save(path);
    std::printf("%s %s\n", ok ? "saved" : "could not save", qPrintable(path));
    return ok;
}

bool save(QWidget& widget, const QString& path)
{
    return save(widget.grab().toImage(), path);
}

} // namespace Shot
