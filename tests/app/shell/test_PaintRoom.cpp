// Windows paint in the room of the program's net. With the net spent and
// not even a piece's room left, a window is painted once the memory is back,
// and a grab fails as the memory does: Qt's drawing goes on with the null a
// failed allocation gives it and ends the program.

#include "ChildStep.h"
#include "MemoryLimit.h"

#include "shell/MainWindow.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QMessageBox>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <sys/resource.h>


namespace {

class CountingBox : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        QGroupBox::paintEvent(event);
    }
};

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

TEST(PaintRoom, WithoutRoomAWindowIsPaintedOnceTheMemoryIsBackAndAGrabIsTold)
{
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    MemoryGuard::Net* net = MemoryGuard::Net::ofApplication();
    ASSERT_NE(net, nullptr);
    const QString answer = ChildStep::describe(ChildStep::run([] {}, [net] {
        QStringList boxes;
        Prompt::setResponder([&boxes](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                boxes << box->windowTitle() + QLatin1Char('|') + box->text();
            return int(QMessageBox::Ok);
        });
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* box = new CountingBox(QStringLiteral("Items"), &dialog);
        layout->addWidget(box);
        dialog.resize(300, 200);
        MemoryLimit::Shortage shortage;
        // As after a failure the memory did not come back from.
        net->spend();
        // Room for the net again once the memory is back.
        const rlimit limit{rlim_t(MemoryLimit::heldBytes() + (std::size_t(40) << 20)), RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
        QStringList out;

        shortage.take();
        dialog.show();
        settle(400);
        out << QStringLiteral("shown short: %1 paints").arg(box->paints);
        shortage.giveBack();
        settle(400);
        out << (box->paints > 0 ? QStringLiteral("painted when back") : QStringLiteral("not painted when back"));

        const int painted = box->paints;
        net->spend();
        shortage.take();
        box->update();
        settle(400);
        out << QStringLiteral("updated short: %1 paints").arg(box->paints - painted);
        dialog.grab();
        settle(50);
        out << QStringLiteral("grabbed short: ") + boxes.join(QLatin1Char('/'));
        shortage.giveBack();
        settle(400);
        out << (box->paints > painted ? QStringLiteral("painted when back") : QStringLiteral("not painted when back"));
        Prompt::setResponder({});
        return out.join(QStringLiteral(", "));
    }));
    EXPECT_EQ(answer.toStdString(), "shown short: 0 paints, painted when back, updated short: 0 paints, grabbed "
                                    "short: Warning!|Out of Memory!, painted when back");
}

// A window the memory cannot paint grabs blank: File > Print and Print
// Preview then print nothing and say "Out of Memory!" once, and print once
// the memory is back.
TEST(PaintRoom, PrintingAWindowTheMemoryCannotPaintIsRefusedWithTheBox)
{
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    MemoryGuard::Net* net = MemoryGuard::Net::ofApplication();
    ASSERT_NE(net, nullptr);
    const QString answer = ChildStep::describe(ChildStep::run([] {}, [net] {
        QStringList seen;
        Prompt::setResponder([&seen](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                seen << box->windowTitle() + QLatin1Char('|') + box->text();
            else
                seen << QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        });
        MainWindow window;
        window.resize(800, 600);
        window.show();
        window.createMdiChildStartPage();
        settle(400);
        const rlimit limit{rlim_t(MemoryLimit::heldBytes() + (std::size_t(40) << 20)), RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
        QStringList out;
        for (const bool preview : {false, true}) {
            MemoryLimit::Shortage shortage;
            net->spend();
            shortage.take();
            seen.clear();
            if (preview)
                window.on_action_printPreviewFile_triggered();
            else
                window.on_action_printFile_triggered();
            settle(100);
            out << QStringLiteral("%1 short: %2").arg(preview ? "preview" : "print", seen.join('/'));
            shortage.giveBack();
            settle(400);
            seen.clear();
            if (preview)
                window.on_action_printPreviewFile_triggered();
            else
                window.on_action_printFile_triggered();
            out << QStringLiteral("%1 back: %2").arg(preview ? "preview" : "print", seen.join('/'));
        }
        Prompt::setResponder({});
        return out.join(QStringLiteral(", "));
    }));
    EXPECT_EQ(answer.toStdString(), "print short: Warning!|Out of Memory!, print back: QPrintDialog, preview short: "
                                    "Warning!|Out of Memory!, preview back: QPrintPreviewDialog");
}
