// Saves a picture of the "Insert Data" dialog with the constant kind chosen.
// Entry "insert-data" of scripts/screenshot.sh.
#include "Shot.h"
#include "import/InsertDataMatrixDlg.h"

#include "project/NodeProject.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTimer>

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    VLT::Interfaces::NodeProject project(QStringLiteral("Project"));
    insertDataMatrixDlg dialog(&project);
    dialog.m_dataTypeBox->setCurrentText(QStringLiteral("Constant"));
    dialog.m_valueBox->setValue(1.5);
    dialog.move(40, 40);
    dialog.show();
    int status = 1;
    QTimer::singleShot(500, [&] {
        status = Shot::save(dialog, paths.out(QStringLiteral("insert-data.png"))) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return status;
}
