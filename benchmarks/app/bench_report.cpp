// Times a report of a 2000 x 400 table (a name column, a name row, a Y
// column and an X row around it) and ten line plots of 400 points: the whole
// run of the report dialog, the five one-second waits of its progress dialog
// included, and the run without them. Prints the pages and the size of the PDF file;
// the machine may be shared, so run it more than once.

#include "report/dataReport.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSetPlot.h"
#include "project/NodeProject.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTreeView>

#include <cmath>
#include <cstdio>

using namespace VLT::Interfaces;

namespace {

NodeMatrix* table(int rows, int cols)
{
    arma::mat data(arma::uword(rows), arma::uword(cols), arma::fill::zeros);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            data(arma::uword(i), arma::uword(j)) = 1.0 + std::sin(0.01 * j + 0.1 * i) + 1e-3 * i;
    auto* m = new NodeMatrix(QStringLiteral("Spectra"), data, true, true);
    m->fixColTableAppendY();
    m->fixRowTableAppendX();
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("bench report.pdf");
    Prompt::setFileResponder([&](const QString&, const QString&) { return path; });
    Prompt::setResponder([](QDialog& d) {
        return qobject_cast<QProgressDialog*>(&d) != nullptr ? d.exec() : int(QMessageBox::Ok);
    });

    NodeProject project(QStringLiteral("Bench"));
    NodeMatrix* big = table(2000, 400);
    project.PushBackChildNode(big);
    QList<NodeBase*> plots;
    for (int k = 0; k < 10; ++k) {
        QVector<int> rows;
        for (int i = 0; i < 10; ++i)
            rows << 10 * k + i;
        auto* plot = new NodeMatrixRowSetPlot(QStringLiteral("Plot %1").arg(k), PlotEachRow, PlotLine, big, rows);
        project.PushBackChildNode(plot);
        plots << plot;
    }
    ProjectTreeModel model(&project);
    dataReport dialog(&model, nullptr);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    for (NodeBase* node : QList<NodeBase*>{big} + plots) {
        dialog.projectTreeView()->setCurrentIndex(model.indexOf(node));
        dialog.moveItemIntoTab();
    }

    QElapsedTimer timer;
    timer.start();
    const bool written = dialog.print_report();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    QFile pdf(path);
    const QByteArray bytes = pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray();
    std::printf("report of a 2000 x 400 table and 10 plots: %s, %d pages, %.1f MiB\n", written ? "written" : "FAILED",
                int(bytes.count("/Type /Page\n")), double(bytes.size()) / (1024.0 * 1024.0));
    std::printf("  whole run %.0f ms, without the five one-second waits %.0f ms\n", ms, ms - 5000.0);
    return written ? 0 : 1;
}
