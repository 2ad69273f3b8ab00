// Holds Return down for a second on the virtual X server (xdotool), as a
// user leaning on the key does, over three windows: a warning box and the
// folder loader's choice of a matrix, both coming up while the key is down,
// and the SNV dialog, whose Add the key presses (Add then leaves the focus on
// Remove); and Space over "Find next" of the table's Find dialog, a window
// of its own, whose click opens a box (nothing to find) once the key is let
// go. Prints how the server's repeats came in and what each window did,
// saves the box as it stands after the key is let go, and presses Return once
// more, which must answer each window. Entry "held-keys" of
// scripts/screenshot.sh; fails when a repeat pressed a button.
#include "Shot.h"

#include "import/selectMatrixForLoadDataDlg.h"
// The dialog header calls into its buttons inline.
#include <QPushButton>
#include "pretreat/PretreatDialogs.h"
#include "tables/FindDialogs.h"
#include "tables/FreezeTabeView.h"
#include "tables/MatrixTableModels.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Counts the events of one key the server sends, each once, where it
// reaches the program (at its window).
class KeyLog : public QObject
{
public:
    int key = Qt::Key_Return;
    int presses = 0;
    int releases = 0;
    int flagged = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (!watched->isWindowType() || (type != QEvent::KeyPress && type != QEvent::KeyRelease))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == this->key) {
            ++(type == QEvent::KeyPress ? presses : releases);
            flagged += key->isAutoRepeat() ? 1 : 0;
        }
        return false;
    }
    void reset() { presses = releases = flagged = 0; }
};

void xdotool(const QStringList& arguments)
{
    QProcess::startDetached(QStringLiteral("xdotool"), arguments);
}

QString modalUp()
{
    QWidget* up = QApplication::activeModalWidget();
    return QString::fromLatin1(up ? up->metaObject()->className() : "nothing") + " up";
}

struct Scene
{
    const char* name;
    // The key held: Return or Space.
    bool space;
    // Whether the key goes down before the window comes up.
    bool heldBefore;
    std::function<void()> open;
    std::function<QString()> seen;
    QString whileHeld;
    QString afterPress;
    QString picture;
};

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    KeyLog log;
    app.installEventFilter(&log);

    VLT::Interfaces::NodeProject root(QStringLiteral("P"));
    arma::mat data = arma::randu(8, 20) + 1.0;
    new VLT::Interfaces::NodeMatrix(QStringLiteral("Spectra"), data, true, true, &root);
    ProjectTreeModel tree(&root);

    // What the key leaves behind in the window: a modal up, or the tables chosen.
    QWidget start;
    start.setWindowTitle(QStringLiteral("start"));
    start.resize(600, 400);
    start.move(40, 40);
    start.show();
    start.activateWindow();
    Shot::settle(500);

    QPointer<SNVDlg> snv;
    VLT::Interfaces::NodeMatrix* spectra = root.GetFirstChildOfClass<VLT::Interfaces::NodeMatrix>();
    const Scene scenes[] = {
        {"a warning box", false, true,
         [] { Prompt::warning(nullptr, QStringLiteral("Warning!"), QStringLiteral("The run was refused: why.")); },
         modalUp, "QMessageBox up", "nothing up", paths.out(QStringLiteral("held-key-box.png"))},
        {"the folder loader's choice of a matrix", false, true,
         [&] {
             selectMatrixForLoadDataDlg chooser(&root, true);
             Prompt::exec(chooser);
         },
         modalUp, "selectMatrixForLoadDataDlg up", "nothing up", QString()},
        {"the SNV dialog, Add pressed by the key", false, false,
         [&] {
             SNVDlg dialog(&tree, &root);
             snv = &dialog;
             dialog.setCurrentTreeIndex(tree.index(0, 0));
             QTimer::singleShot(300, &dialog, [&] {
                 dialog.activateWindow();
                 dialog.m_addBtn->setFocus();
                 xdotool({"keydown", "Return", "sleep", "1.2", "keyup", "Return"});
             });
             Prompt::exec(dialog);
         },
         [&] { return snv ? QStringLiteral("%1 chosen").arg(snv->m_chosenList->count()) : QStringLiteral("closed"); },
         "1 chosen", "0 chosen", QString()},
        {"Find next of the table's Find dialog, Space held over it", true, false,
         [&] {
             MatrixFixedCTableViewModel centre;
             MatrixFixedVTableViewModel cols;
             MatrixFixedHTableViewModel rows;
             centre.setNodeMatrix(spectra);
             cols.setNodeMatrix(spectra);
             rows.setNodeMatrix(spectra);
             FreezeTabeView view(&centre, &cols, &rows);
             view.resize(600, 400);
             view.move(60, 60);
             view.show();
             view.CentFind();
             findAndReplaceTabDlg* find = view.findDialog();
             QTimer::singleShot(300, find, [find] {
                 find->activateWindow();
                 for (QPushButton* b : find->findChildren<QPushButton*>())
                     if (b->text() == QLatin1String("Find next") && b->isVisible())
                         b->setFocus();
                 xdotool({"keydown", "space", "sleep", "1.2", "keyup", "space"});
             });
             Shot::settle(3000);
         },
         modalUp, "QMessageBox up", "nothing up", paths.out(QStringLiteral("held-key-find-next.png"))},
    };
    bool ok = true;
    for (const Scene& s : scenes) {
        log.reset();
        log.key = s.space ? Qt::Key_Space : Qt::Key_Return;
        QString whileHeld;
        QString afterPress;
        if (s.heldBefore) {
            start.activateWindow();
            Shot::settle(200);
            xdotool({"keydown", "Return", "sleep", "1.2", "keyup", "Return"});
        }
        // The window comes up 0.2 s into the hold; the key is let go 1.2 s
        // into it; Return is pressed once more at 2.4 s.
        QTimer::singleShot(2200, [&] {
            whileHeld = s.seen();
            if (!s.picture.isEmpty()) {
                const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
                ok = Shot::save(screen.toImage(), s.picture) && ok;
            }
            xdotool({"key", "Return"});
        });
        QTimer::singleShot(2900, [&] {
            afterPress = s.seen();
            if (auto* up = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                up->done(QDialog::Rejected);
        });
        Shot::settle(200);
        s.open();
        Shot::settle(1000);
        std::printf("%s: %s came as %d presses and %d releases (%d flagged as repeats); after the hold: %s; "
                    "after one press of Return: %s\n",
                    s.name, s.space ? "Space" : "Return", log.presses, log.releases, log.flagged,
                    qPrintable(whileHeld), qPrintable(afterPress));
        if (whileHeld != s.whileHeld || afterPress != s.afterPress) {
            std::printf("  expected %s, then %s\n", qPrintable(s.whileHeld), qPrintable(s.afterPress));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
