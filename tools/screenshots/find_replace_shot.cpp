// Saves pictures of the find/replace window over a matrix table after "Find
// all", and of the row-column range dialog with rows chosen every 3. Entry
// "find-replace" of scripts/screenshot.sh.
#include "Shot.h"
#include "dialogs/DefineRowColRangeDlg.h"
#include "tables/FindDialogs.h"
#include "tables/FreezeTabeView.h"
#include "tables/MatrixTableModels.h"
#include "tables/TableViews.h"

#include "matrix/NodeMatrix.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

#include <cmath>
#include <memory>

using VLT::Interfaces::NodeMatrix;

namespace {

// 14 spectra of 9 wavelengths with names, one X row and one Y column.
std::unique_ptr<NodeMatrix> spectra()
{
    const int n = 14;
    const int p = 9;
    arma::mat m(n, p);
    arma::mat y(n, 1);
    QStringList samples;
    QStringList variables;
    arma::mat x(1, p);
    for (int j = 0; j < p; ++j) {
        // The X row runs from 1100 to 1500 in steps of 50, one value per column.
        x(0, j) = 1100 + 50 * j;
        variables << QStringLiteral("w%1").arg(j + 1);
    }
    for (int i = 0; i < n; ++i) {
        // Values lie between 0.1 and 0.5 and are rounded to three decimals, which keeps the cells
        // short; the first cell is 0.3 + 0.2 * sin(0) = 0.3.
        for (int j = 0; j < p; ++j)
            m(i, j) = std::round(1000.0 * (0.3 + 0.2 * std::sin(0.4 * j + 0.3 * i))) / 1000.0;
        y(i, 0) = 10.0 + 0.25 * i;
        // Pads the number to two digits with zeros, giving S01 to S14.
        samples << QStringLiteral("S%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    }
    auto node = std::make_unique<NodeMatrix>(QStringLiteral("Spectra"));
    node->resetData(QStringLiteral("Spectra"), m, {samples}, {variables}, {"Sample"}, {"Name"}, {}, y, {"Protein"},
                    x, {"nm"}, nullptr, false);
    return node;
}

// Copies a rectangle of the screen, in screen coordinates, instead of rendering one widget, so
// overlapping windows appear together as they are stacked. The windows must therefore be shown and
// painted by then.
bool grab(const QRect& area, const QString& path)
{
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(),
                                                                     area.height());
    return Shot::save(shot.toImage(), path);
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    // Declared before the models and the view, which work on the raw pointer, so the matrix is
    // destroyed after them.
    auto node = spectra();
    MatrixFixedCTableViewModel centre;
    MatrixFixedVTableViewModel fixCols;
    MatrixFixedHTableViewModel fixRows;
    centre.setNodeMatrix(node.get());
    fixCols.setNodeMatrix(node.get());
    fixRows.setNodeMatrix(node.get());
    FreezeTabeView view(&centre, &fixCols, &fixRows);
    view.setWindowTitle(QStringLiteral("Spectra"));
    view.move(20, 20);
    view.resize(820, 520);
    view.show();

    // Lives outside the timers because the second one creates the dialog and the third one takes
    // its picture.
    std::unique_ptr<DefineRowColRangeDlg> range;
    int status = 0;
    // The three timers fire only once `app.exec()` runs; the gaps between 300, 1000 and 1700 ms
    // leave the event loop time to paint before each grab.
    QTimer::singleShot(300, [&] {
        // The focus event is sent straight to the centre table, so this step does not depend on
        // the window system handing over the focus.
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(view.centreTable(), &in);
        view.CentReplace();
        findAndReplaceTabDlg* find = view.findDialog();
        find->replaceFindBox()->setCurrentText(QStringLiteral("0.1"));
        find->replaceBox()->setCurrentText(QStringLiteral("0.15"));
        find->move(460, 300);
        find->button(QStringLiteral("Find all"))->click();
    });
    QTimer::singleShot(1000, [&] {
        // The smallest rectangle holding both frames, plus a 10 pixel margin; with the table's
        // frame at 20, 20 it starts at 10, 10.
        const QRect area = view.frameGeometry().united(view.findDialog()->frameGeometry()).adjusted(-10, -10, 10, 10);
        status |= grab(area, paths.out(QStringLiteral("find-replace.png"))) ? 0 : 1;
        // Hidden before the range dialog opens in the same corner, since a screen grab would show
        // whatever lies on top.
        view.findDialog()->hide();
        range = std::make_unique<DefineRowColRangeDlg>(node.get(), QString());
        range->move(20, 20);
        range->resize(1000, 640);
        range->show();
        range->m_rowEverySpinBox->setValue(3);
    });
    QTimer::singleShot(1700, [&] {
        // OR-ing keeps an earlier failure: once `status` is 1, a later success cannot reset it.
        status |= grab(range->frameGeometry().adjusted(-10, -10, 10, 10), paths.out(QStringLiteral("row-col-range.png")))
                      ? 0
                      : 1;
        app.quit();
    });
    app.exec();
    return status;
}
