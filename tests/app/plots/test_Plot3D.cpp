// 3-D views: the points they are given, their axis labels and their dialogs.

#include "PlotNodeFixture.h"

#include "plots/plot3d/LabelLinearScale.h"
#include "plots/plot3d/Mesh3D.h"
#include "plots/plot3d/Plot3DView.h"
#include "plots/plot3d/Scatter3DPropertyWidget.h"
#include "plots/plot3d/Surface3DPropertyWidget.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

using namespace VLT::Interfaces;

namespace {

std::unique_ptr<NodeMatrix> constantMatrix(int rows, int cols, double value)
{
    auto matrix = smallMatrix(rows, cols);
    arma::mat m(static_cast<arma::uword>(rows), static_cast<arma::uword>(cols));
    m.fill(value);
    matrix->setMat(m);
    return matrix;
}

// Gives the scale a number of major tic positions, as its axis would.
struct TicScale : LabelLinearScale
{
    TicScale(double lo, double hi, int tics) : LabelLinearScale(lo, hi) { majors_p.assign(size_t(tics), 0.0); }
};

} // namespace

TEST(Mesh3D, GridOverTheAxisChoices)
{
    // A constant matrix: the z range widens to [c - 0.5, c + 0.5] and every z is 0.5.
    auto constant = constantMatrix(2, 1, 4.0);
    auto node = plotNode(constant.get(), 0, PlotSurface3D);
    node->setAxisXGUID(plotAxisNumberFromOne());
    node->setAxisYGUID(plotAxisNumberFromOne());
    Mesh3D mesh = gridMesh3D(*node);
    ASSERT_EQ(mesh.points.size(), 2u);
    EXPECT_EQ(mesh.outer, 2u);
    EXPECT_EQ(mesh.inner, 1u);
    EXPECT_DOUBLE_EQ(mesh.zMin, 3.5);
    EXPECT_DOUBLE_EQ(mesh.zMax, 4.5);
    EXPECT_DOUBLE_EQ(mesh.xMin, 0.5);
    EXPECT_DOUBLE_EQ(mesh.xMax, 1.5);
    for (const Qwt3D::Triple& p : mesh.points) {
        EXPECT_DOUBLE_EQ(p.x, 0.5);
        EXPECT_DOUBLE_EQ(p.z, 0.5);
    }
    EXPECT_DOUBLE_EQ(mesh.points[0].y, 0.0);
    EXPECT_DOUBLE_EQ(mesh.points[1].y, 1.0);

    // Both axes numeric: x from the X row (400, 500, 600), y from the Y column (9, 7, ..., 1).
    auto matrix = smallMatrix();
    auto numeric = plotNode(matrix.get(), 0, PlotSurface3D);
    numeric->setAxisXGUID(matrix->getXrowGUIDs().first());
    numeric->setAxisYGUID(matrix->getYcolGUIDs().first());
    mesh = gridMesh3D(*numeric);
    ASSERT_EQ(mesh.points.size(), 15u);
    EXPECT_DOUBLE_EQ(mesh.xMin, 400);
    EXPECT_DOUBLE_EQ(mesh.xMax, 600);
    EXPECT_DOUBLE_EQ(mesh.yMin, 1);
    EXPECT_DOUBLE_EQ(mesh.yMax, 9);
    EXPECT_DOUBLE_EQ(mesh.zMin, 1);
    EXPECT_DOUBLE_EQ(mesh.zMax, 15);
    // Row 1, column 2: x 600 -> 1, y 7 -> 0.75, value 6 -> 5/14.
    EXPECT_DOUBLE_EQ(mesh.points[5].x, 1.0);
    EXPECT_DOUBLE_EQ(mesh.points[5].y, 0.75);
    EXPECT_DOUBLE_EQ(mesh.points[5].z, 5.0 / 14.0);

    // x numbered, y still from the Y column.
    numeric->setAxisXGUID(plotAxisNumberFromOne());
    mesh = gridMesh3D(*numeric);
    EXPECT_DOUBLE_EQ(mesh.xMin, 1);
    EXPECT_DOUBLE_EQ(mesh.xMax, 3);
    EXPECT_DOUBLE_EQ(mesh.yMin, 1);
    EXPECT_DOUBLE_EQ(mesh.points[4].x, 0.5);

    // A label axis (not numeric) draws nothing; so does an empty node.
    numeric->setAxisYIsNum(false);
    EXPECT_TRUE(gridMesh3D(*numeric).isEmpty());
    NodeMatrixSubSetPlot empty(QStringLiteral("E"), PlotEachRow, PlotSurface3D, matrix.get(), QStringList(),
                               matrix->getColGUIDs());
    empty.setAxisXGUID(plotAxisNumberFromOne());
    empty.setAxisYGUID(plotAxisNumberFromOne());
    EXPECT_EQ(empty.getMatRowNum(), 0);
    EXPECT_TRUE(gridMesh3D(empty).isEmpty());
}

TEST(Mesh3D, ScatterPointsRepeatOncePerLine)
{
    auto matrix = smallMatrix(4, 3);
    auto byCol = plotNode(matrix.get(), 1, PlotScatter3D, 1);
    Mesh3D mesh = interiorScatterMesh3D(*byCol);
    // Four points (rows), repeated for each of the three columns.
    EXPECT_EQ(mesh.outer, 3u);
    EXPECT_EQ(mesh.inner, 4u);
    ASSERT_EQ(mesh.points.size(), 12u);
    EXPECT_DOUBLE_EQ(mesh.xMin, 1);
    EXPECT_DOUBLE_EQ(mesh.xMax, 10);
    EXPECT_DOUBLE_EQ(mesh.zMin, 3);
    EXPECT_DOUBLE_EQ(mesh.points[5].x, 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(mesh.points[5].y, mesh.points[1].y);

    // Chosen rows of a row plot: points are the columns, x from row 3, y row 0, z row 0.
    auto byRow = plotNode(matrix.get(), 0, PlotScatter3D, 1);
    mesh = chosenScatterMesh3D(*byRow, 3, 0, 0);
    EXPECT_EQ(mesh.outer, 4u);
    EXPECT_EQ(mesh.inner, 3u);
    EXPECT_DOUBLE_EQ(mesh.xMin, 10);
    EXPECT_DOUBLE_EQ(mesh.yMax, 3);

    const struct
    {
        const char* what;
        int rowCol, cols, x, y, z;
    } empties[] = {
        {"row-column type 2", 2, 3, 0, 1, 2},
        {"index past the columns", 1, 3, 0, 1, 3},
        {"negative index", 1, 3, -1, 1, 2},
    };
    for (const auto& c : empties) {
        auto m = smallMatrix(4, c.cols);
        auto node = plotNode(m.get(), 1, PlotScatter3D, 1);
        node->setPlotRowColType(c.rowCol);
        EXPECT_TRUE(chosenScatterMesh3D(*node, c.x, c.y, c.z).isEmpty()) << c.what;
    }
    auto two = smallMatrix(4, 2);
    EXPECT_TRUE(interiorScatterMesh3D(*plotNode(two.get(), 1, PlotScatter3D, 1)).isEmpty());
}

TEST(LabelLinearScale, TicLabelsShowValuesBeforeScaling)
{
    const TicScale scale(2, 6, 6);
    const QStringList expected{"2", "2.8", "3.6", "4.4", "5.2", "6", "?"};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(scale.ticLabel(static_cast<unsigned int>(i)), expected[i]) << i;
    // The copy an axis keeps labels alike.
    auto* copy = dynamic_cast<LabelLinearScale*>(scale.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ticLabel(7), "?");
    delete copy;
}

TEST(Plot3DDialogs, EditTitleAndDotSizeInRecordAndView)
{
    auto matrix = smallMatrix();
    auto node = plotNode(matrix.get(), 1, PlotScatter3D, 1);
    Scatter3DProperty record;
    QWidget host;
    auto* view = new Plot3DView(&host);
    view->setPointSize(record.m_pointSz);
    Scatter3DPropertyWidget dialog(node.get(), view, &record);
    // Filling the controls from the record changes nothing.
    EXPECT_EQ(dialog.titleEdit()->text(), "Scatter3D");
    EXPECT_EQ(dialog.pointSizeBox()->value(), 8);
    EXPECT_EQ(view->viewTitle(), QString());
    EXPECT_EQ(dialog.windowTitle(), "Properties");

    dialog.titleEdit()->setFocus();
    dialog.titleEdit()->selectAll();
    QTest::keyClicks(dialog.titleEdit(), "Ab");
    EXPECT_EQ(record.m_plotTittle, "Ab");
    EXPECT_EQ(view->viewTitle(), "Ab");
    QTest::keyClick(dialog.titleEdit(), Qt::Key_Backspace);
    EXPECT_EQ(view->viewTitle(), "A");

    dialog.pointSizeBox()->setValue(3);
    EXPECT_EQ(record.m_pointSz, 3);
    EXPECT_EQ(view->pointSize(), 3);
    dialog.pointSizeBox()->setValue(40);
    EXPECT_EQ(record.m_pointSz, 10);

    Surface3DProperty surfaceRecord;
    Surface3DPropertyWidget surface(node.get(), view, &surfaceRecord);
    EXPECT_EQ(surface.titleEdit()->text(), QString());
    QTest::keyClicks(surface.titleEdit(), "S");
    EXPECT_EQ(surfaceRecord.m_plotTittle, "S");
    EXPECT_EQ(view->viewTitle(), "S");
}
