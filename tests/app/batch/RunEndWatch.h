#pragma once
// Runs a run window in its own modal loop, as the program does, and looks at
// each box shown while it runs: what the box says, what it stands over,
// whether a run window was still on screen, and whether the box stays when
// every run window is closed while it is up (as the run window's end would)
// and is no run window's, so that taking a run window down cannot take it.

#include "widgets/Prompt.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace runtest {

template <class RunWindow>
struct RunEndWatch
{
    struct Box
    {
        QString text;
        QWidget* over = nullptr;
        bool runWindowShown = false;
        bool stayed = false;
    };
    QVector<Box> boxes;

    RunEndWatch()
    {
        Prompt::setResponder([this](QDialog& d) -> int {
            if (qobject_cast<RunWindow*>(&d)) {
                // A run that never ends would hang the test.
                QTimer::singleShot(20000, &d, [&d] {
                    ADD_FAILURE() << "the run window did not end";
                    d.done(QDialog::Rejected);
                });
                return d.exec();
            }
            auto* box = qobject_cast<QMessageBox*>(&d);
            if (!box)
                return int(QDialog::Rejected);
            QPointer<QMessageBox> alive(box);
            box->show();
            Box seen{box->text(), box->parentWidget(), false, false};
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* run = qobject_cast<RunWindow*>(w)) {
                    seen.runWindowShown |= run->isVisible();
                    run->close();
                }
            QTest::qWait(100);
            bool owned = false;
            for (QObject* o = alive ? box->parent() : nullptr; o != nullptr; o = o->parent())
                owned = owned || qobject_cast<RunWindow*>(o) != nullptr;
            seen.stayed = alive && box->isVisible() && !owned;
            boxes << seen;
            return int(QMessageBox::Ok);
        });
    }
    ~RunEndWatch() { Prompt::setResponder({}); }
};

} // namespace runtest
