#include "core/BlasBuffers.h"
#include "core/MemoryPolicy.h"
#include "core/WaitPolicy.h"
#include "io/WholeFile.h"
#include "ribbon/RibbonStyle.h"
#include "shell/Application.h"
#include "shell/InitAppDlg.h"
#include "shell/MainWindow.h"
#include "widgets/Prompt.h"
#include "shell/Startup.h"
#include "shell/UserSettings.h"
#include "spectra/SpectrumWarnings.h"

#include <QCoreApplication>
#include <QIcon>
#include <QSettings>
#include <QTranslator>

#include <cstdlib>
#include <memory>

namespace {

// Runs before the initialiser of any library, where the BLAS library starts
// its threads (Startup::restartWithFittedBlasThreads).
void beforeTheLibraries(int, char** argv, char** environment)
{
    Startup::restartWithFittedBlasThreads(argv, environment);
}

__attribute__((section(".preinit_array"), used)) void (*const kBeforeTheLibraries)(int, char**, char**) =
    &beforeTheLibraries;

} // namespace

int main(int argc, char* argv[])
{
    // Programs this one starts fit their own count.
    unsetenv(Startup::kRestartGuard);
    // Before anything else: the OpenMP runtime reads its wait policy only at
    // load, so this may start the program anew with the same arguments.
    VLT::passiveOpenMPWait(argv);
    // Fixed hash order: written XML lists its attributes the same way every run.
    qSetGlobalQHashSeed(0);
    VLT::keepWorkingMemory();
    // While the memory is there: a BLAS call that finds none waits for it.
    VLT::takeBlasBuffers(Startup::addressSpaceKept());
    // A file-size limit makes a write fail, never end the program.
    VLT::Interfaces::WholeFile::ignoreFileSizeSignal();
    Application app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Veltrane"));
    QApplication::setApplicationName(QStringLiteral("VeltraneQT"));

    auto* splash = new InitAppDlg;
    splash->show();
    QCoreApplication::processEvents(QEventLoop::AllEvents);

    QApplication::setWindowIcon(QIcon(QStringLiteral(":/res/") + QStringLiteral("app.ico")));
    QSettings configuration(QCoreApplication::applicationDirPath() + QStringLiteral("/setting.ini"),
                            QSettings::IniFormat);
    Startup::applyProgramConfiguration(configuration);

    QTranslator appTranslator;
    QTranslator nodesTranslator;
    QTranslator qtTranslator;
    const QSettings userSettings = UserSettings::open();
    const int language = Startup::storedLanguage(userSettings);
    Startup::applyPreferences();
    QTranslator* translators[3] = {&appTranslator, &nodesTranslator, &qtTranslator};
    Startup::applyLanguage(language, translators);

    auto* style = new Qtitan::RibbonStyle;
    style->setTheme(Startup::storedTheme(userSettings));
    QApplication::setStyle(style);

    Startup::registerMetaTypes();
    SpectrumWarnings::setHandler([](const QString& title, const QString& text) {
        Prompt::warning(nullptr, title, text, QMessageBox::Ok);
    });

    MainWindow window(Startup::projectPathFromArguments(argc, argv));
    window.show();
    window.createMdiChildStartPage();
    splash->deleteLater();
    splash->close();
    return app.exec();
}
