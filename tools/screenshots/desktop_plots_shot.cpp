// A plot of 5000 spectra of 2000 points made as a user makes it on a desktop
// (run by desktop_plots_shot.sh under a window manager): the program started
// on a project of two such tables, "Bands" (smooth bands and noise) and
// "Random" (uniform random values); the tree's right click on a table, Plot,
// the plot type, and OK of the plot's dialog, each a real click through the
// X server (xdotool). Prints when, after the click on OK, the progress
// dialog showed, when the new window was painted and which window was in
// front at 1, 3 and 8 s, and saves the screen at 0.3, 1, 3 and 8 s.
//
//   desktop_plots_shot OUTDIR DATADIR TABLE KIND    TABLE Bands or Random, KIND Line, Scatter or Area
//
// The project is written to OUTDIR/desktop-spectra.vlt at the first run.
#include "Shot.h"

#include "core/BlasBuffers.h"
#include "core/MemoryPolicy.h"
#include "dialogs/PlotTypeDlgs.h"
#include "io/ProjectFile.h"
#include "ribbon/RibbonStyle.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "shell/UserSettings.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "windows/MdiChildMatrixPlot.h"

#include "matrix/NodeMatrix.h"
#include "plots/QwtPlotEx.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <qwt_plot.h>

#include <cmath>
#include <cstdio>
#include <memory>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;

namespace {

constexpr int kRows = 5000;
constexpr int kCols = 2000;

// Five bands of random heights on a slope, and noise.
NodeMatrix* bands()
{
    arma::arma_rng::set_seed(183);
    const arma::vec centre = {200, 600, 900, 1300, 1700};
    const arma::vec width = {40, 90, 25, 120, 60};
    const arma::mat height = 0.5 + arma::randu(kRows, 5);
    arma::mat x = 0.01 * arma::randn(kRows, kCols);
    for (int c = 0; c < kCols; ++c)
        for (int b = 0; b < 5; ++b) {
            const double g = std::exp(-0.5 * std::pow((c - centre(b)) / width(b), 2));
            x.col(c) += g * height.col(b) + 0.0001 * c;
        }
    return new NodeMatrix(QStringLiteral("Bands"), x, true, true);
}

NodeMatrix* uniform()
{
    arma::arma_rng::set_seed(184);
    return new NodeMatrix(QStringLiteral("Random"), arma::mat(kRows, kCols, arma::fill::randu), true, true);
}

bool writeProject(const QString& path)
{
    std::unique_ptr<NodeBase> root = Shot::project(QStringLiteral("Spectra"), bands());
    root->PushBackChildNode(uniform());
    return VLT::Interfaces::ProjectFile::save(path, *root).ok();
}

void xdotool(const QStringList& arguments)
{
    QProcess::startDetached(QStringLiteral("xdotool"), arguments);
}

void clickAt(const QPoint& global, const QString& button)
{
    xdotool({"mousemove", QString::number(global.x()), QString::number(global.y()), "sleep", "0.15", "click",
             button});
}

QMenu* popupWith(const QString& text, QAction** action)
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || !menu->isVisible())
        return nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == text) {
            *action = a;
            return menu;
        }
    return nullptr;
}

// What happens after the click on OK, in ms from it.
class Watch : public QObject
{
public:
    QElapsedTimer clock;
    qint64 clicked = -1;
    qint64 dialogShown = -1;
    qint64 dialogGone = -1;
    qint64 painted = -1;
    QPushButton* ok = nullptr;
    std::function<void()> onClick;

    qint64 since() const { return clicked < 0 ? -1 : clock.elapsed() - clicked; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonRelease && watched == ok && clicked < 0) {
            clicked = clock.elapsed();
            if (onClick)
                onClick();
        } else if (clicked >= 0 && qobject_cast<QProgressDialog*>(watched) != nullptr) {
            if (type == QEvent::Show && dialogShown < 0)
                dialogShown = since();
            else if (type == QEvent::Hide)
                dialogGone = since();
        } else if (clicked >= 0 && type == QEvent::Paint && painted < 0 && watched->isWidgetType()) {
            for (QWidget* w = static_cast<QWidget*>(watched); w != nullptr; w = w->parentWidget())
                if (auto* window = qobject_cast<MdiChildMatrixPlot*>(w)) {
                    QwtPlotEx* plot = window->plotWidget();
                    if (plot != nullptr && watched == plot->getPlot()->canvas())
                        // Once this paint is done and on the screen.
                        QTimer::singleShot(0, this, [this] {
                            if (painted < 0)
                                painted = since();
                        });
                    break;
                }
        }
        return false;
    }
};

QString inFront(MainWindow& window)
{
    QMdiSubWindow* sub = window.mdiArea()->activeSubWindow();
    if (sub == nullptr)
        return QStringLiteral("none");
    return qobject_cast<MdiChildMatrixPlot*>(sub->widget()) != nullptr ? QStringLiteral("plot")
                                                                         : QStringLiteral("table");
}

} // namespace

int main(int argc, char** argv)
{
    VLT::keepWorkingMemory();
    VLT::takeBlasBuffers();
    Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    if (argc < 5) {
        std::printf("usage: desktop_plots_shot OUTDIR DATADIR Bands|Random Line|Scatter|Area\n");
        return 2;
    }
    const QString table = QString::fromLocal8Bit(argv[3]);
    const QString kind = QString::fromLocal8Bit(argv[4]);
    QApplication::setStyle(new Qtitan::RibbonStyle);
    Startup::registerMetaTypes();
    UserSettings::open().clear();

    const QString project = paths.out(QStringLiteral("desktop-spectra.vlt"));
    if (!QFileInfo::exists(project) && !writeProject(project)) {
        std::printf("could not write %s\n", qPrintable(project));
        return 1;
    }
    MainWindow window(project);
    window.showMaximized();
    window.createMdiChildStartPage();

    Watch watch;
    watch.clock.start();
    app.installEventFilter(&watch);
    const QString stem = QStringLiteral("desktop-plot-%1-%2").arg(table.toLower(), kind.toLower());
    QStringList front;
    watch.onClick = [&] {
        // The screen as it stands, taken aside whatever the program does.
        for (const char* at : {"0.3", "1", "3", "8"})
            QProcess::startDetached(QStringLiteral("sh"),
                                    {"-c", QStringLiteral("sleep %1; import -window root %2")
                                               .arg(QLatin1String(at), paths.out(stem + "-" + at + "s.png"))});
        for (int at : {1000, 3000, 8000})
            QTimer::singleShot(at, &watch, [&, at] {
                front << QStringLiteral("%1 at %2 ms").arg(inFront(window)).arg(watch.since());
                if (at == 8000)
                    QTimer::singleShot(500, [] { QCoreApplication::quit(); });
            });
    };

    int stage = 0;
    QTimer step;
    step.setInterval(50);
    QObject::connect(&step, &QTimer::timeout, [&] {
        ProjectTreeView* tree = window.projectTreePan()->m_treeView;
        QAction* action = nullptr;
        if (stage == 0) {
            // The project is read and its tree built on the event loop.
            QModelIndex row;
            Shot::expandTree(tree, [&](NodeBase* node, const QModelIndex& index) {
                if (node->GetName() == table)
                    row = index;
                return node->GetChildren().size() > 0 && !qobject_cast<NodeMatrix*>(node);
            });
            if (!row.isValid() || watch.clock.elapsed() < 2000)
                return;
            tree->scrollTo(row);
            clickAt(tree->viewport()->mapToGlobal(tree->visualRect(row).center()), "3");
            stage = 1;
        } else if (stage == 1) {
            if (QMenu* menu = popupWith(QStringLiteral("Plot"), &action)) {
                clickAt(menu->mapToGlobal(menu->actionGeometry(action).center()), "1");
                stage = 2;
            }
        } else if (stage == 2) {
            if (QMenu* menu = popupWith(kind, &action)) {
                clickAt(menu->mapToGlobal(menu->actionGeometry(action).center()), "1");
                stage = 3;
            }
        } else if (stage == 3) {
            if (auto* dialog = qobject_cast<PlotTypeDlgBase*>(QApplication::activeModalWidget())) {
                watch.ok = dialog->okButton();
                // Looked at a moment, then OK.
                QTimer::singleShot(500, dialog, [&watch] {
                    clickAt(watch.ok->mapToGlobal(watch.ok->rect().center()), "1");
                });
                stage = 4;
                step.stop();
            }
        }
    });
    step.start();
    // A run that never gets as far as the plot ends all the same.
    QTimer::singleShot(60000, [] { QCoreApplication::exit(1); });
    const int status = app.exec();
    std::printf("%s of %s: dialog shown at %lld ms, gone at %lld ms; window painted at %lld ms; in front: %s\n",
                qPrintable(kind), qPrintable(table), watch.dialogShown, watch.dialogGone, watch.painted,
                qPrintable(front.join(", ")));
    return status;
}
