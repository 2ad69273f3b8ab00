// The program's dialogs as a user answers them with the keyboard.

#include "../pretreat/PretreatFixture.h"

#include "import/selectMatrixForLoadDataDlg.h"
#include "tables/FindDialogs.h"
#include "tables/FreezeTabeView.h"
#include "tables/MatrixTableModels.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

using namespace pretreattest;

namespace {

// A key event as the platform hands it on: to the window, which passes it to
// its focus widget.
void send(QEvent::Type type, int key, bool autoRepeat, ulong time)
{
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeModalWidget();
    if (!to)
        return;
    QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString(), autoRepeat);
    event.setTimestamp(time);
    QWindow* window = to->window()->windowHandle();
    QApplication::sendEvent(window != nullptr ? static_cast<QObject*>(window) : to, &event);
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

// Space held over a button of a window that no Prompt::exec runs: "Find next"
// of the table's Find dialog, whose click opens a box (there is nothing to
// find). The button clicks once, when the key is let go, not at the display's
// first repeat while the key is still down, and the box it opens stays to be
// read: no repeat reaches it.
TEST(Prompt, SpaceHeldOverFindNextClicksItOnceWhenLetGo)
{
    VLT::Interfaces::NodeMatrix node(QStringLiteral("M"), arma::mat(3, 4, arma::fill::randu), true, true);
    MatrixFixedCTableViewModel centre;
    MatrixFixedVTableViewModel cols;
    MatrixFixedHTableViewModel rows;
    centre.setNodeMatrix(&node);
    cols.setNodeMatrix(&node);
    rows.setNodeMatrix(&node);
    FreezeTabeView view(&centre, &cols, &rows);
    view.show();
    view.CentFind();
    findAndReplaceTabDlg* find = view.findDialog();
    ASSERT_NE(find, nullptr);
    QPushButton* next = nullptr;
    for (QPushButton* b : find->findChildren<QPushButton*>())
        if (b->text() == "Find next" && b->isVisible())
            next = b;
    ASSERT_NE(next, nullptr);
    for (const bool flagged : {false, true}) {
        SCOPED_TRACE(flagged ? "repeats flagged" : "repeats unflagged");
        QApplication::setActiveWindow(find);
        next->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), next);
        QStringList boxes;
        bool stayed = false;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || box->property("seen").toBool())
                return;
            box->setProperty("seen", true);
            boxes << box->text();
            // Looked at a while later, then put away.
            QTimer::singleShot(150, box, [&stayed, box] {
                stayed = box->isVisible();
                box->done(QMessageBox::Ok);
            });
        });
        watch.start();

        Display display{flagged};
        send(QEvent::KeyPress, Qt::Key_Space, false, display.time);
        display.hold(Qt::Key_Space);
        QTest::qWait(100);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        EXPECT_TRUE(next->isDown());
        display.time += 40;
        send(QEvent::KeyRelease, Qt::Key_Space, false, display.time);
        QTest::qWait(400);
        watch.stop();
        EXPECT_EQ(boxes, QStringList{"Please Input the Content to be Found!"});
        EXPECT_TRUE(stayed);
        EXPECT_FALSE(next->isDown());
    }
}
