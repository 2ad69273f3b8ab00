// Saves a picture of a matrix table with the centre's context menu open over
// a selected column: the editing commands (cut, paste, insert, delete, sort,
// conversion to y, data check) enabled. Entry "matrix-editing" of
// scripts/screenshot.sh.
#include "Shot.h"
#include "tables/FreezeTabeView.h"
#include "tables/MatrixTableModels.h"
#include "tables/TableViews.h"

#include "matrix/NodeMatrix.h"

#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <memory>

using VLT::Interfaces::NodeMatrix;

namespace {

// 14 spectra of 9 wavelengths with names, one X row and two Y columns.
std::unique_ptr<NodeMatrix> spectra()
{
    // The sizes bind the lists below: n entries each in samples and groups, p in variables, n rows
    // in y and p columns in x.
    const int n = 14;
    const int p = 9;
    arma::mat m(n, p);
    arma::mat y(n, 2);
    QStringList samples;
    QStringList groups;
    QStringList variables;
    arma::mat x(1, p);
    for (int j = 0; j < p; ++j) {
        // Runs from 1100 to 1500 in steps of 50.
        x(0, j) = 1100 + 50 * j;
        variables << QStringLiteral("w%1").arg(j + 1);
    }
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < p; ++j)
            m(i, j) = std::round(1000.0 * (0.3 + 0.2 * std::sin(0.4 * j + 0.3 * i))) / 1000.0;
        // Rounded to three decimals to keep the cells short. The values stay between 0.1 and 0.5,
        // and the first cell is exactly 0.3.
        y(i, 0) = 10.0 + 0.25 * i;
        y(i, 1) = 3.0 + 0.1 * (i % 5);
        // Padded to two digits, S01 to S14, so that sorting the names as text keeps the sample
        // order.
        samples << QStringLiteral("S%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        groups << (i % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B"));
    }
    auto node = std::make_unique<NodeMatrix>(QStringLiteral("Spectra"));
    // Titles go with their data: two for the two lists of sample names, one for the variable
    // names, two for the columns of y and one for the single row of x.
    node->resetData(QStringLiteral("Spectra"), m, {samples, groups}, {variables}, {"Sample", "Group"}, {"Name"}, {},
                    y, {"Protein", "Oil"}, x, {"nm"}, nullptr, false);
    return node;
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    auto node = spectra();
    MatrixFixedCTableViewModel centre;
    MatrixFixedVTableViewModel fixCols;
    MatrixFixedHTableViewModel fixRows;
    // The three models show parts of one table and so must be given the same node. It is declared
    // before them and therefore destroyed after them and the view.
    centre.setNodeMatrix(node.get());
    fixCols.setNodeMatrix(node.get());
    fixRows.setNodeMatrix(node.get());
    FreezeTabeView view(&centre, &fixCols, &fixRows);
    view.setWindowTitle(QStringLiteral("Spectra"));
    view.move(40, 40);
    view.resize(900, 560);
    view.show();
    // Selected before the menu is built, so that the column commands have something to act on.
    view.centreTable()->selectColumn(3);

    // Held outside the timer callbacks because popup() returns at once. A menu owned by the first
    // callback would be destroyed before the picture is taken.
    std::unique_ptr<QMenu> menu;
    int status = 1;
    QTimer::singleShot(300, [&] {
        tableView* table = view.centreTable();
        const int x = table->columnViewportPosition(3) + table->columnWidth(3) / 2;
        // The menu opens from the top edge of row 2, halfway across the selected column, which
        // leaves the headers and first rows in view.
        const int y = table->rowViewportPosition(2);
        menu = view.buildCentMenu();
        menu->popup(table->viewport()->mapToGlobal(QPoint(x, y)));
    });
    // Both timers start together, so the menu has 600 ms to be painted. This callback uses the
    // menu the first one built and must come after it.
    QTimer::singleShot(900, [&] {
        // Covers the view and the menu, which may reach beyond the view's frame. Only a screen
        // grab holds both windows.
        const QRect area = view.frameGeometry().united(menu->geometry()).adjusted(-10, -10, 10, 10);
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(),
                                                                         area.height());
        status = Shot::save(shot.toImage(), paths.out(QStringLiteral("matrix-editing.png"))) ? 0 : 1;
        menu->close();
        app.quit();
    });
    app.exec();
    return status;
}
