// Test entry point shared by the three test programs: one QApplication for the
// whole run, on the offscreen platform so no display is needed. The program's
// tests run under the program's own application object, with its net under
// running out of memory.
#include <gtest/gtest.h>
#include <QApplication>
#ifdef VELTRANE_PROGRAM_TESTS
#include "shell/Application.h"
using TestApplication = Application;
#else
using TestApplication = QApplication;
#endif
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (ctest's discovery) needs no platform: without one it
    // is quick, also under the sanitizers, and leaves nothing of Qt's to check.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    TestApplication app(argc, argv);
    // Keep the user's own settings out of reach of the tests.
    QTemporaryDir settingsDir;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    return RUN_ALL_TESTS();
}
