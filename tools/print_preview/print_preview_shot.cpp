// Opens a matrix in its window, runs the main window's print preview on it
// and saves a picture of the preview dialog as the PNG named by the first
// argument.

#include "shell/MainWindow.h"
#include "widgets/Prompt.h"
#include "tree/ProjectTreeModel.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: print_preview_shot <picture.png>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);

    MainWindow window;
    arma::mat data(40, 12);
    for (arma::uword i = 0; i < data.n_rows; ++i)
        for (arma::uword j = 0; j < data.n_cols; ++j)
            data(i, j) = 0.25 * double(i + 1) + 0.001 * double(1000 + 2 * j);
    auto* matrix = new VLT::Interfaces::NodeMatrix(QStringLiteral("Spectra"), data, true, true);
    window.projectTreeModel()->beginResetModel();
    window.getProject()->PushBackChildNode(matrix);
    window.projectTreeModel()->endResetModel();
    window.on_currentNodeChanged(matrix);
    QCoreApplication::processEvents();

    bool saved = false;
    Prompt::setResponder([&](QDialog& dialog) {
        dialog.resize(900, 1000);
        dialog.show();
        // The preview lays out its pages once it is shown.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 1500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        saved = dialog.grab().save(out, "PNG");
        return int(QDialog::Rejected);
    });
    window.on_action_printPreviewFile_triggered();
    Prompt::setResponder({});
    if (!saved) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("saved %s\n", argv[1]);
    return 0;
}
