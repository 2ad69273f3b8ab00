// Opens a matrix in its window, runs the main window's print preview on it
// and saves a picture of the preview dialog. Entry "print-preview" of
// scripts/screenshot.sh.
#include "Shot.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QApplication>
#include <QDialog>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const Shot::Paths paths(argc, argv);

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
        Shot::settle(1500);
        saved = Shot::save(dialog, paths.out(QStringLiteral("print-preview.png")));
        return int(QDialog::Rejected);
    });
    window.on_action_printPreviewFile_triggered();
    Prompt::setResponder({});
    return saved ? 0 : 1;
}
