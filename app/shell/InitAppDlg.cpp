/*
 * Sizes a frameless dialog to splash.png from the res folder beside the program, and shows the
 * same picture as its background through a style sheet built on that path.
 */
#include "InitAppDlg.h"

#include <QCoreApplication>
#include <QImage>

InitAppDlg::InitAppDlg()
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    const QString dir = QCoreApplication::applicationDirPath();
    const QImage picture(dir + QStringLiteral("/res/") + QStringLiteral("splash.png"));
    setFixedSize(picture.size());
    setStyleSheet(QStringLiteral("QDialog{background-image: url(%1/res/splash.png);"
                                 "background-position: center center;background-repeat: repeat;}")
                      .arg(dir));
    setWindowTitle(tr("Veltrane"));
}
