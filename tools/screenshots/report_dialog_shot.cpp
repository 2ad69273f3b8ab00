// The report dialog with a table, a row set and a plot chosen, titles typed
// and the header filled. Entry "report-dialog" of scripts/screenshot.sh.
#include "Shot.h"
#include "report/dataReport.h"
#include "tree/ProjectTreeModel.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixRowSetPlot.h"
#include "project/NodeProject.h"

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>
#include <QTreeView>

#include <armadillo>

#include <cmath>

using namespace VLT::Interfaces;

namespace {

// Rows of smooth bands, one per sample.
NodeMatrix* spectra(const QString& name, arma::uword rows, arma::uword cols)
{
    // Row i shifts the wave by 0.3 rad and lifts it by 0.1, so the curves run side by side without
    // coinciding: at column 0, row 0 gives 1.0 and row 2 gives 1 + sin(0.6) + 0.2, about 1.76.
    arma::mat m(rows, cols);
    for (arma::uword i = 0; i < rows; ++i)
        for (arma::uword j = 0; j < cols; ++j)
            m(i, j) = 1.0 + std::sin(0.4 * double(j) + 0.3 * double(i)) + 0.1 * double(i);
    // The node comes back as a bare pointer; main hands both matrices to the project's tree.
    return new NodeMatrix(name, m, true, true);
}

// Works the dialog as a user would. moveItemIntoTab takes no argument, so the node must be the
// tree's current item before the call, and the title is typed only after the move. An empty title
// leaves the field blank.
void add(dataReport& dialog, ProjectTreeModel& model, NodeBase* node, const QString& title)
{
    dialog.projectTreeView()->setCurrentIndex(model.indexOf(node));
    dialog.moveItemIntoTab();
    dialog.titleEdit()->setPlainText(title);
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    NodeProject project(QStringLiteral("Wheat NIR"));
    NodeMatrix* calibration = spectra(QStringLiteral("Calibration"), 12, 40);
    project.PushBackChildNode(calibration);
    project.PushBackChildNode(spectra(QStringLiteral("Validation"), 6, 40));
    // The row indexes count from zero and refer to the calibration matrix, so 2 and 7 are its
    // third and eighth samples; they must stay below the 12 rows made above. The plot below picks
    // rows 0 to 5 of the same matrix.
    auto* outliers = new NodeMatrixRowSet(QStringLiteral("Outliers"), calibration, QVector<int>{2, 7});
    project.PushBackChildNode(outliers);
    auto* plot = new NodeMatrixRowSetPlot(QStringLiteral("Calibration spectra"), PlotEachRow, PlotLine, calibration,
                                          QVector<int>{0, 1, 2, 3, 4, 5});
    project.PushBackChildNode(plot);
    // Built once the project holds its nodes, so that add() can ask it for the index of each one.
    ProjectTreeModel model(&project);

    dataReport dialog(&model, nullptr);
    // The dialog lives on the stack. With this attribute set, closing it would make Qt delete an
    // object that was not made with new.
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    add(dialog, model, calibration, QStringLiteral("raw spectra"));
    add(dialog, model, outliers, QString());
    add(dialog, model, plot, QStringLiteral("first six samples"));
    // Goes back to the first of the three entries, after the last add() dealt with the plot.
    dialog.entryList()->setCurrentRow(0);
    dialog.userNameEdit()->setText(QStringLiteral("A. Analyst"));
    dialog.companyNameEdit()->setText(QStringLiteral("Grain Quality Laboratory"));
    dialog.purposeEdit()->setText(QStringLiteral("Protein calibration, first pass"));
    dialog.remarksEdit()->setText(QStringLiteral("Two samples set aside as outliers"));
    // A fixed date keeps the picture the same whatever day it is taken.
    dialog.dateEdit()->setDate(QDate(2024, 5, 14));
    dialog.show();
    Shot::settle(500);
    return Shot::save(dialog, paths.out(QStringLiteral("report-dialog.png"))) ? 0 : 1;
}
