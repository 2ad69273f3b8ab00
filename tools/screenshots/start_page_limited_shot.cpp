// The start page where the address space cannot hold its web engine: the
// main window made, then a limit that leaves the windows' room and no more
// (as ulimit -v would); the start page is the plain page saying why, and
// the user guide asked for says why it does not open. Entry
// "start-page-limited" of scripts/screenshot.sh.
#include "Shot.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "widgets/Prompt.h"

#include <QFile>
#include <QMessageBox>

#include <sys/resource.h>

#include <cstdlib>

namespace {

unsigned long long heldBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return std::strtoull(line.mid(7).trimmed().constData(), nullptr, 10) * 1024;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(860);
    return Shot::whenLoaded([&] {
        const rlimit limit{rlim_t(heldBytes() + Startup::kWindowsBytes), RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
        window->createMdiChildStartPage();
        Shot::maximizeNewest(*window);
        Shot::settle(700);
        bool saved = Shot::save(*window, paths.out(QStringLiteral("start-page-limited.png")));
        Prompt::setResponder([&](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                box->show();
                Shot::settle(300);
                saved = Shot::save(*box, paths.out(QStringLiteral("start-page-limited-guide.png"))) && saved;
            }
            return int(QMessageBox::Ok);
        });
        window->showUserGuid();
        Prompt::setResponder({});
        return saved;
    });
}
