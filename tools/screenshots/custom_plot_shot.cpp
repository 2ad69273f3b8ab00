// Saves a picture of the "Custom Plot" dialog with two curves chosen and one
// of the multi-curve window it makes, drawn as bars. Used by
// scripts/custom-plot-screenshot.sh.
#include "dialogs/CustomerPlotWidget.h"
#include "io/ProjectFile.h"
#include "matrix/NodeMatrix.h"
#include "plots/SuperNodeMatrixSubSetPlot.h"
#include "project/NodeProject.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonPage.h"
#include "ribbon/RibbonStyle.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "windows/SuperMdiMatrixSubSetPlot.h"
#include "tree/ProjectTreeModel.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QTreeView>

#include <armadillo>

#include <cmath>
#include <cstdio>
#include <memory>

using namespace VLT::Interfaces;

namespace {

// Rows of smooth bands, one per sample.
NodeMatrix* spectra(const QString& name, arma::uword rows, arma::uword cols, double shift)
{
    arma::mat m(rows, cols);
    for (arma::uword i = 0; i < rows; ++i)
        for (arma::uword j = 0; j < cols; ++j)
            m(i, j) = 1.0 + std::sin(0.5 * double(j) + shift + 0.3 * double(i)) + 0.1 * double(i);
    return new NodeMatrix(name, m, true, true);
}

void chooseNamed(CustomerPlotWidget& builder, ExternalItemWidget* item, const QString& name)
{
    QAbstractItemModel* model = builder.m_treeView->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (static_cast<NodeBase*>(index.internalPointer())->GetName() == name)
            builder.m_treeView->setCurrentIndex(index);
    }
    item->addMatrix();
}

void showPlotPage(MainWindow& window)
{
    Qtitan::RibbonBar* bar = window.ribbonBar();
    for (int i = 0; i < bar->getPageCount(); ++i)
        if (bar->getPage(i)->title() == QObject::tr("Plot"))
            bar->setCurrentPage(i);
}

} // namespace

int main(int argc, char** argv)
{
    qSetGlobalQHashSeed(0);
    QApplication app(argc, argv);
    const QString dialogOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("custom-plot-dialog.png");
    const QString windowOut = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("custom-plot-bars.png");
    const QString fixture = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("custom-plot.vlt");
    QApplication::setStyle(new Qtitan::RibbonStyle);
    Startup::registerMetaTypes();
    {
        NodeProject project(QStringLiteral("Custom plot demo"));
        project.PushBackChildNode(spectra(QStringLiteral("Batch A"), 6, 12, 0.0));
        project.PushBackChildNode(spectra(QStringLiteral("Batch B"), 6, 12, 1.2));
        if (!ProjectFile::save(fixture, project).ok()) {
            std::printf("could not write %s\n", qPrintable(fixture));
            return 1;
        }
    }

    MainWindow window(fixture);
    window.resize(1280, 900);
    window.show();
    int failed = 0;
    SuperNodeMatrixSubSetPlotExternal external{QString()};
    SuperNodeMatrixSubSetPlotInternal internal{QString()};
    auto builder = std::make_unique<CustomerPlotWidget>(window.projectTreeModel(), &external, &internal, &window);
    QTimer::singleShot(1500, [&] {
        builder->slot_addCurveBtn();
        chooseNamed(*builder, builder->m_externalItems[0], QStringLiteral("Batch A"));
        chooseNamed(*builder, builder->m_externalItems[1], QStringLiteral("Batch B"));
        builder->resize(680, 520);
        builder->show();
        QTimer::singleShot(700, [&] {
            failed |= builder->grab().save(dialogOut) ? 0 : 1;
            builder->okClicked();
            builder->hide();
            auto* node = new SuperNodeMatrixSubSetPlotExternal(QStringLiteral("Custom Plot"));
            for (const QString& guid : external.curveGuidVec()) {
                node->setName(guid, external.name(guid));
                node->setIsPlotEachRow(guid, true);
                node->setNodeMatrix(guid, static_cast<NodeMatrix*>(external.nodeMatrix(guid)->Clone()));
            }
            window.getProject()->GetSubNode(NodeBase::NT_NodeFoldCustomPlot, true)->PushBackChildNode(node);
            auto* child = qobject_cast<SuperMdiMatrixSubSetPlotExternal*>(window.createMdiChild(node, false));
            if (!child) {
                failed = 1;
                app.quit();
                return;
            }
            if (QMdiSubWindow* sub = window.mdiArea()->subWindowList().last()) {
                window.mdiArea()->setActiveSubWindow(sub);
                sub->showMaximized();
            }
            child->slot_plotBar();
            showPlotPage(window);
            QTimer::singleShot(700, [&] {
                failed |= window.grab().save(windowOut) ? 0 : 1;
                app.quit();
            });
        });
    });
    app.exec();
    if (failed)
        std::printf("could not save the pictures\n");
    return failed;
}
