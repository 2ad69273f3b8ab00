// The user guide on its second page, read from the pages beside the program.
// Entry "user-guide" of scripts/screenshot.sh.
#include "Shot.h"
#include "shell/UserWizard.h"

#include <QApplication>
#include <QSignalSpy>

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    UserWizard wizard;
    QSignalSpy loaded(wizard.guidePage(2)->view(), &QWebView::loadFinished);
    wizard.show();
    wizard.next();
    if (loaded.isEmpty() && !loaded.wait(10000))
        return 1;
    QApplication::processEvents();
    return Shot::save(wizard, paths.out(QStringLiteral("user-guide.png"))) ? 0 : 1;
}
