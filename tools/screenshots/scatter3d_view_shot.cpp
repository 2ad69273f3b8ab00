// Saves the 3-D scatter view of made-up samples in three classes (X, Y and Z
// from three columns, one series per class) with its legend, and its
// "Properties" window open beside it on the second series. Entry
// "scatter3d-view" of scripts/screenshot.sh.
#include "Shot.h"
#include "plots/plot3d/Property3D.h"
#include "plots/plot3d/plot3D.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot_3D.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardItemModel>

#include <cmath>
#include <memory>

using namespace VLT::Interfaces;

// Sets up the data, then the node with its saved looks and titles, and only then the view, so that
// the view opens on a finished node. The node and matrix are declared before the window and so
// outlive it.
int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);

    // 45 samples, three groups around (2, 2, 2), (6, 3, 5) and (4, 7, 3).
    const double centres[3][3] = {{2, 2, 2}, {6, 3, 5}, {4, 7, 3}};
    arma::mat data(45, 3);
    // The remainder i % 3 deals the samples out to the groups in turn, and the sine moves each
    // value by at most 1.2 from its centre. Sample 4 belongs to the second group: its first value
    // is 6 + 1.2 sin(6.8), about 6.59.
    for (arma::uword i = 0; i < data.n_rows; ++i)
        for (arma::uword j = 0; j < 3; ++j)
            data(i, j) = centres[i % 3][j] + 1.2 * std::sin(1.7 * double(i) + 2.3 * double(j));
    NodeMatrix matrix(QStringLiteral("Samples"), data, QVector<QStringList>{},
                      QVector<QStringList>{{QStringLiteral("Moisture"), QStringLiteral("Protein"),
                                            QStringLiteral("Oil")}});
    // Adds the Y column that the loop below fills; it has to exist before setY writes to column 0.
    matrix.fixColTableAppendY();
    // The class is the group number plus one, by the same remainder as the data: samples 0, 1, 2
    // and 3 get 1, 2, 3 and 1.
    for (int i = 0; i < 45; ++i)
        matrix.setY(i, 0, i % 3 + 1);

    NodeMatrixSubSetPlot_3D node(QStringLiteral("3D Scatter"), PlotEachCol, PlotScatter3D, &matrix,
                                 matrix.getRowGUIDs(), matrix.getColGUIDs());
    node.setPlotExteriorInteriorType(1);
    node.setInteriorScatterSymbolColGUID(matrix.getYcolGUIDs()[0]);
    // The keys are the class values 1 to 3 written as text; a class without a matching key would
    // not get its look from here.
    const struct
    {
        const char* key;
        QColor colour;
        int shape;
    } looks[] = {{"1", QColor(0, 128, 0), 1}, {"2", QColor(30, 90, 220), 2}, {"3", QColor(200, 40, 40), 4}};
    for (const auto& look : looks) {
        // A new record for each class, since the insert takes over the pointer.
        auto record = std::make_unique<ScatterProperty_3D>();
        record->m_itemColor = look.colour;
        record->m_pointShape = look.shape;
        record->m_pointSz = 0.12;
        node.savedPropertyInsert(QLatin1String(look.key), std::move(record));
    }
    // value() gives null for a GUID that is not in the map and the cast gives null for another
    // type; either way the title is left as it was. The three axes below are handled alike.
    if (auto* title = dynamic_cast<PlotTittleProperty_3D*>(node.m_mapSavedProperty.value(node.m_plotTittleGUID)))
        title->m_plotTittleName = QStringLiteral("Three groups");
    if (auto* x = dynamic_cast<axisXProperty_3D*>(node.m_mapSavedProperty.value(node.m_axisXGUID)))
        x->m_axisXTittleName = QStringLiteral("Moisture");
    if (auto* y = dynamic_cast<axisYProperty_3D*>(node.m_mapSavedProperty.value(node.m_axisYGUID)))
        y->m_axisYTittleName = QStringLiteral("Protein");
    if (auto* z = dynamic_cast<axisZProperty_3D*>(node.m_mapSavedProperty.value(node.m_axisZGUID)))
        z->m_axisZTittleName = QStringLiteral("Oil");

    QWidget window;
    window.setWindowTitle(QStringLiteral("3D Scatter"));
    window.setGeometry(0, 0, 780, 640);
    // The window is the parent and deletes the view. There is no layout, so the view is sized by
    // hand to fill the window.
    auto* view = new plot3D(&node, &window);
    view->resize(window.size());
    window.show();
    Shot::settle(800);

    // Opens the panel through its action, as a user does, before it is moved and its tree is used.
    view->propertyAction()->trigger();
    Property3D* panel = view->propertyPanel();
    // The plot window is 780 wide from the left edge, so 790 puts the panel just beside it without
    // covering it.
    panel->move(790, 0);
    PropertyTreeView_3D* tree = panel->treeView();
    tree->expandAll();
    // Children count from 0, so child(1) is the second series.
    tree->setCurrentIndex(tree->m_scatterRow->child(1)->index());
    Shot::settle(1500);

    // Grabs the screen rather than a widget, because the plot and its panel are separate windows;
    // the area of 1400 by 660 starts at the top left corner and takes in the whole plot window.
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 1400, 660).toImage();
    return Shot::save(screen, paths.out(QStringLiteral("scatter3d-view.png"))) ? 0 : 1;
}
