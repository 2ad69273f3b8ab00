// The program's dialogs as a user answers them with the keyboard.

#include "../pretreat/PretreatFixture.h"

#include "import/selectMatrixForLoadDataDlg.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace pretreattest;

namespace {

void send(QEvent::Type type, int key, bool autoRepeat, ulong time)
{
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeModalWidget();
    if (!to)
        return;
    QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString(), autoRepeat);
    event.setTimestamp(time);
    QApplication::sendEvent(to, &event);
}

// How a display repeats a key held down: a release and a press of one time
// stamp, every 40 ms. An X server's repeats reach the program flagged only
// when both halves came in together; most come unflagged.
struct Display
{
    bool flagged;
    ulong time = 100000;

    // A key held down since before the window came up.
    void hold(int key)
    {
        for (int repeat = 0; repeat < 3; ++repeat) {
            time += 40;
            send(QEvent::KeyRelease, key, flagged, time);
            send(QEvent::KeyPress, key, flagged, time);
        }
    }
    // The key let go, and pressed anew a moment later.
    void releaseAndPress(int key)
    {
        time += 40;
        send(QEvent::KeyRelease, key, false, time);
        time += 250;
        send(QEvent::KeyPress, key, false, time);
        time += 90;
        send(QEvent::KeyRelease, key, false, time);
    }
};

} // namespace

// A key held down repeats into the dialogs that come up while it is down; the
// repeats press none of their buttons, whether flagged as repeats or not, so
// that a box stays to be read and a choice stays made. Released and pressed
// anew, the key answers.
TEST(Prompt, AKeyHeldDownPressesNoButtonOfADialog)
{
    Project p;
    QPointer<SNVDlg> snv;
    struct Case
    {
        const char* window;
        std::function<void()> open;
        // What the user sees of it.
        std::function<QString()> seen;
        QString held;
        QString pressed;
    };
    const auto modal = [] {
        QWidget* up = QApplication::activeModalWidget();
        return QString::fromLatin1(up ? up->metaObject()->className() : "nothing") + " up";
    };
    const Case cases[] = {
        {"a box",
         [] { Prompt::warning(nullptr, QStringLiteral("Warning!"), QStringLiteral("why the run was refused")); },
         modal, "QMessageBox up", "nothing up"},
        // Add disables itself, so that the focus goes on to Remove.
        {"the SNV dialog, a table just added",
         [&] {
             SNVDlg dialog(p.model.get(), &p.root);
             snv = &dialog;
             QTimer::singleShot(0, &dialog, [&] {
                 dialog.setCurrentTreeIndex(p.indexOf(p.matrix));
                 dialog.m_addBtn->setFocus();
                 dialog.m_addBtn->click();
             });
             Prompt::exec(dialog);
         },
         [&] { return snv ? QStringLiteral("%1 chosen").arg(snv->m_chosenList->count()) : QStringLiteral("closed"); },
         "1 chosen", "0 chosen"},
        {"the folder loader's choice of a matrix",
         [&] {
             selectMatrixForLoadDataDlg chooser(&p.root, true);
             Prompt::exec(chooser);
         },
         modal, "selectMatrixForLoadDataDlg up", "nothing up"},
    };
    for (const bool flagged : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.window) + (flagged ? ", repeats flagged" : ", repeats unflagged"));
            Display display{flagged};
            QString held;
            QString pressed;
            QTimer::singleShot(20, [&] {
                for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Space), int(Qt::Key_Escape)})
                    display.hold(key);
                QTest::qWait(50);
                held = c.seen();
                display.releaseAndPress(Qt::Key_Return);
                QTest::qWait(20);
                pressed = c.seen();
                // Whatever happened, the test goes on.
                if (auto* up = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    up->done(QDialog::Rejected);
            });
            c.open();
            EXPECT_EQ(held.toStdString(), c.held.toStdString());
            EXPECT_EQ(pressed.toStdString(), c.pressed.toStdString());
        }
}
