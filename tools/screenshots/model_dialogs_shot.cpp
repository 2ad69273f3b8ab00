// Takes pictures of the PLS model dialog, opened from the ribbon's "PLS" with
// a demo matrix added, and of the regression validation dialog with that
// matrix and a PLS model built from it. Used by scripts/model-dialogs-screenshot.sh.
#include "batch/BatchTreatmentDlg.h"
#include "dialogs/ModelDialogs.h"
#include "dialogs/predictBaseDlg.h"
#include "ribbon/RibbonStyle.h"
#include "shell/MainWindow.h"
#include "widgets/Prompt.h"
#include "shell/Startup.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "matrix/NodeMatrix.h"
#include "models/NodeModel.h"
#include "project/NodeProject.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <cstdio>

using namespace VLT::Interfaces;

namespace {

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

QModelIndex indexOf(MainWindow& window, NodeBase* node)
{
    return window.projectTreeModel()->index(window.getProject()->GetChildren().indexOf(node), 0);
}

} // namespace

int main(int argc, char** argv)
{
    qSetGlobalQHashSeed(0);
    QApplication app(argc, argv);
    const QString plsOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("pls-dialog.png");
    const QString validationOut = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("validation-dialog.png");
    QApplication::setStyle(new Qtitan::RibbonStyle);
    Startup::registerMetaTypes();

    MainWindow window;
    window.resize(1280, 860);
    window.show();
    int failures = 0;
    QTimer::singleShot(1500, [&] {
        NodeMatrix* data = nullptr;
        for (NodeBase* node : window.getProject()->GetChildren())
            if (auto* matrix = qobject_cast<NodeMatrix*>(node); matrix != nullptr && !matrix->getY_Title().isEmpty()) {
                data = matrix;
                break;
            }
        if (data == nullptr) {
            std::printf("no demo matrix with y\n");
            app.quit();
            return;
        }
        NodeModel* model = nullptr;
        Prompt::setResponder([&](QDialog& dialog) -> int {
            if (auto* pls = qobject_cast<ModelDlg_PLS*>(&dialog)) {
                dialog.show();
                pls->setCurrentTreeIndex(indexOf(window, data));
                pls->clickAddButton();
                settle(500);
                if (model == nullptr) {
                    failures += dialog.grab().save(plsOut) ? 0 : 1;
                }
                dialog.hide();
                pls->on_pushButton_OK_clicked();
                return pls->result();
            }
            if (auto* run = qobject_cast<BatchTreatmentDlg*>(&dialog)) {
                QElapsedTimer timer;
                timer.start();
                while (run->m_result == -1 && timer.elapsed() < 60000)
                    QApplication::processEvents(QEventLoop::AllEvents, 50);
                return run->result();
            }
            if (auto* validation = qobject_cast<predictBaseDlg*>(&dialog)) {
                dialog.show();
                validation->m_treeView->setCurrentIndex(indexOf(window, data));
                validation->m_addDataBtn->click();
                validation->m_treeView->setCurrentIndex(indexOf(window, model));
                validation->m_addModelBtn->click();
                settle(500);
                failures += dialog.grab().save(validationOut) ? 0 : 1;
                dialog.hide();
                return int(QDialog::Rejected);
            }
            return int(QDialog::Rejected);
        });
        QAction* pls = nullptr;
        for (QObject* object : window.getModelActionList())
            if (auto* action = qobject_cast<QAction*>(object); action != nullptr && action->text() == "PLS")
                pls = action;
        if (pls != nullptr)
            pls->trigger();
        else
            ++failures;
        model = qobject_cast<NodeModel*>(window.getProject()->GetChildren().last());
        if (model != nullptr)
            window.slot_regressionValidationDlg();
        else
            ++failures;
        Prompt::setResponder({});
        app.quit();
    });
    app.exec();
    std::printf("%s %s %s\n", failures == 0 ? "saved" : "could not save", qPrintable(plsOut),
                qPrintable(validationOut));
    return failures == 0 ? 0 : 1;
}
