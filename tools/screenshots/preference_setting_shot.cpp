// The preferences dialog on its first page. Entry "preference-setting" of
// scripts/screenshot.sh.
#include "Shot.h"
#include "shell/PreferenceSettingDlg.h"

#include <QApplication>

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    preferenceSetting dialog;
    dialog.show();
    QApplication::processEvents();
    return Shot::save(dialog, paths.out(QStringLiteral("preference-setting.png"))) ? 0 : 1;
}
