// Takes pictures of the model dialogs that add a page of method parameters,
// each opened from its ribbon entry with a matrix of two classes added and
// its method page shown, and of the SVC grid search run on that matrix with
// its best cell marked. Entry "method-dialogs" of scripts/screenshot.sh.
#include "Shot.h"
#include "dialogs/GridSearchDialogs.h"
#include "dialogs/SvmModelDialogs.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QUuid>

#include <cstdio>

using namespace VLT::Interfaces;

namespace {

// One dialog to photograph: the exact text of its ribbon action, the output file name and the
// index of the tab to show.
struct Picture
{
    const char* action;
    const char* file;
    int page;
};

// MLR is shown on page 0, the others on page 1.
const Picture kPictures[] = {
    {"HCA", "hca-dialog.png", 1},     {"K-means", "kmeans-dialog.png", 1}, {"KNN", "knn-dialog.png", 1},
    {"MLR", "mlr-dialog.png", 0},     {"SVC", "svc-dialog.png", 1},        {"SVR", "svr-dialog.png", 1},
};

// Two classes of 20 spectra, each around its own shape.
class Classes : public NodeMatrix
{
public:
    // The base constructor gets only the spectra, so the class column is set here directly, with
    // one title and one fresh GUID for its single column.
    Classes(const arma::mat& data, const arma::vec& classes, NodeBase* parent)
        : NodeMatrix(QStringLiteral("Two classes"), data, true, true, parent)
    {
        Y = classes;
        Y_Titles = {QStringLiteral("Class")};
        Y_colGUIDs = QStringList{QUuid::createUuid().toString()};
    }
};

// Adds the matrix to the window's open project and returns it, so that the caller can look up its
// row in the tree.
NodeMatrix* addClasses(MainWindow& window)
{
    // A fixed seed gives the same spectra, and so comparable pictures, on each run.
    arma::arma_rng::set_seed(11);
    const arma::mat shapes = arma::randn(2, 30);
    arma::mat data(40, 30);
    arma::vec classes(40);
    for (arma::uword i = 0; i < 40; ++i) {
        // Classes alternate 1, 2, 1, 2 down the rows, 20 of each. The same i % 2 picks the shape,
        // so label and spectrum agree.
        classes(i) = double(i % 2 + 1);
        data.row(i) = shapes.row(i % 2) + 0.9 * arma::randn<arma::rowvec>(30);
    }
    // The node joins the project in its constructor, behind the tree model's back. The reset
    // around it makes the views read the tree anew.
    window.projectTreeModel()->beginResetModel();
    auto* matrix = new Classes(data, classes, window.getProject());
    window.projectTreeModel()->endResetModel();
    return matrix;
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(860);
    return Shot::whenLoaded([&] {
        int failures = 0;
        NodeMatrix* data = addClasses(*window);
        // Taken after the reset, which invalidates indexes obtained earlier.
        const QModelIndex dataIndex =
            window->projectTreeModel()->index(window->getProject()->GetChildren().indexOf(data), 0);
        // Lives outside the loop because the grid picture is taken only during the SVC round but
        // checked after the last one.
        bool gridShown = false;
        for (const Picture& picture : kPictures) {
            bool shown = false;
            // Answers the dialogs in the user's place. It is set anew in each round because it
            // captures that round's picture and shown by reference. Rejected is returned
            // throughout, so no model dialog is accepted.
            Prompt::setResponder([&](QDialog& dialog) -> int {
                if (auto* grid = qobject_cast<GridSearchDialog_SVC*>(&dialog)) {
                    dialog.show();
                    // The search runs first, since the best cell can only be marked on a computed
                    // grid.
                    grid->pushButton_Start->click();
                    grid->pushButton_Best->click();
                    Shot::settle(500);
                    gridShown = Shot::save(dialog, paths.out(QStringLiteral("svc-grid.png")));
                    dialog.hide();
                    return int(QDialog::Rejected);
                }
                auto* model = qobject_cast<ModelBaseDialog*>(&dialog);
                if (model == nullptr)
                    return int(QDialog::Rejected);
                dialog.show();
                model->setCurrentTreeIndex(dataIndex);
                model->clickAddButton();
                model->tabWidget->setCurrentIndex(picture.page);
                Shot::settle(500);
                shown = Shot::save(dialog, paths.out(QString::fromLatin1(picture.file)));
                // Comes after the dialog's own picture is saved. The click opens the grid search,
                // which reaches this same responder and is handled by its first branch.
                if (auto* svc = qobject_cast<ModelDlg_SVC*>(model))
                    svc->pushButton_GridSearch->click();
                dialog.hide();
                return int(QDialog::Rejected);
            });
            QAction* action = nullptr;
            // Without a matching action nothing is triggered, shown stays false and the round
            // counts as a failure.
            for (QObject* object : window->getModelActionList())
                if (auto* a = qobject_cast<QAction*>(object); a != nullptr && a->text() == picture.action)
                    action = a;
            if (action != nullptr)
                action->trigger();
            if (!shown) {
                std::printf("no picture of %s\n", picture.action);
                ++failures;
            }
        }
        if (!gridShown) {
            std::printf("no picture of the grid search\n");
            ++failures;
        }
        // The responder refers to locals of this function and must not outlive them.
        Prompt::setResponder({});
        return failures == 0;
    });
}
