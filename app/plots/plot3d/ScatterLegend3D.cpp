/*
 * Shows one table row per data series, with an icon drawn from the series' shape and colour. The
 * row number is the series index minus FIRST_SCATTER_SERIES_INDEX, a rule that adding and updating
 * share. Rows arrive by slot as series are announced, later shape and colour changes only swap the
 * icon, and clearLegendItems empties the model before a rebuild. The legend also places itself in
 * a corner, from its own height and from the parent size that the owner writes into its public
 * fields.
 */
#include "plots/plot3d/ScatterLegend3D.h"

#include "plots/plot3d/About3DGraph_Scatter.h"
#include "plots/plot3d/Scatter3D.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QtDataVisualization/QScatter3DSeries>

#include <algorithm>

using namespace QtDataVisualization;

namespace {
constexpr int kIconSize = 16;
constexpr int kRowHeight = 30;
constexpr int kMaxHeight = 300;
constexpr int kMargin = 20;
} // namespace

// Inverts scatterMeshOfShape by trying each code in turn. A mesh that no code yields gives 0, for
// which scatterShapeIcon returns an empty icon.
int scatterShapeOfMesh(int mesh)
{
    for (int code = 1; code <= SCATTER_SHAPE_COUNT; ++code)
        if (scatterMeshOfShape(code) == mesh)
            return code;
    return 0;
}

QIcon scatterShapeIcon(int code, const QColor& colour)
{
    if (code < 1 || code > SCATTER_SHAPE_COUNT)
        return QIcon();
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // Leaves a 2 pixel margin: with a 16 pixel icon the shape fills a 12 by 12 box from 2 to 14.
    const QRectF box(2, 2, kIconSize - 4, kIconSize - 4);
    QPainterPath path;
    switch (code) {
    case 1: // sphere
        path.addEllipse(box);
        break;
    case 2: // cube
        path.addRect(box);
        break;
    case 3: // pyramid
    case 4: // cone
        path.moveTo(box.center().x(), box.top());
        path.lineTo(box.bottomRight());
        path.lineTo(box.bottomLeft());
        path.closeSubpath();
        // Pyramid and cone share the triangle; the flat ellipse along the base is what tells the
        // cone apart.
        if (code == 4)
            path.addEllipse(QRectF(box.left(), box.bottom() - 3, box.width(), 4));
        break;
    case 5: // cylinder
        path.addRect(box.adjusted(2, 2, -2, -2));
        path.addEllipse(QRectF(box.left() + 2, box.top(), box.width() - 4, 4));
        path.addEllipse(QRectF(box.left() + 2, box.bottom() - 4, box.width() - 4, 4));
        break;
    case 6: // minimal: a small tetrahedron seen from the side
        path.moveTo(box.left(), box.bottom());
        path.lineTo(box.right(), box.bottom());
        path.lineTo(box.center().x(), box.top() + 3);
        path.closeSubpath();
        break;
    default: // arrow
        path.moveTo(box.center().x(), box.top());
        path.lineTo(box.right(), box.center().y());
        path.lineTo(box.center().x() + 2, box.center().y());
        path.lineTo(box.center().x() + 2, box.bottom());
        path.lineTo(box.center().x() - 2, box.bottom());
        path.lineTo(box.center().x() - 2, box.center().y());
        path.lineTo(box.left(), box.center().y());
        path.closeSubpath();
        break;
    }
    painter.setBrush(colour);
    painter.drawPath(path.simplified());
    // Painting ends before the pixmap is copied into the icon, so that no active painter still
    // holds it.
    painter.end();
    return QIcon(pixmap);
}

// The cast gives null for a graph of another class; colour and shape lookups then fall back to an
// invalid colour and code 0. The table only views m_model, which the legend holds as a member.
ScatterLegend3D::ScatterLegend3D(About3DGraphBase* graph, QWidget* parent)
    : QTableView(parent), m_scatterGraph(qobject_cast<About3DGraph_Scatter*>(graph))
{
    m_model.clear();
    setStyleSheet(QStringLiteral("background-color:white;"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setModel(&m_model);
}

void ScatterLegend3D::clearLegendItems()
{
    m_model.clear();
}

// Uses the series index as a position in the graph's series list, so the two have to agree.
// Outside the list the colour is invalid.
QColor ScatterLegend3D::seriesColour(int seriesIndex) const
{
    if (!m_scatterGraph)
        return QColor();
    const QList<QScatter3DSeries*> list = m_scatterGraph->m_graph->seriesList();
    return seriesIndex >= 0 && seriesIndex < list.size() ? list.at(seriesIndex)->baseColor() : QColor();
}

int ScatterLegend3D::seriesShape(int seriesIndex) const
{
    if (!m_scatterGraph)
        return 0;
    const QList<QScatter3DSeries*> list = m_scatterGraph->m_graph->seriesList();
    return seriesIndex >= 0 && seriesIndex < list.size() ? scatterShapeOfMesh(list.at(seriesIndex)->mesh()) : 0;
}

// Sets the row of one series, growing the table first if needed, so series may be announced in any
// order. A second call for the same index replaces the row, because setItem takes ownership of the
// new item and deletes the old one.
void ScatterLegend3D::add3DScatterLegendItemToLegendSlot(const QString& name, int seriesIndex)
{
    const int row = seriesIndex - FIRST_SCATTER_SERIES_INDEX;
    if (row < 0)
        return;
    QScatter3DSeries* series = m_scatterGraph ? m_scatterGraph->m_seriesMap.value(seriesIndex) : nullptr;
    const int shape = series ? scatterShapeOfMesh(series->mesh()) : 0;
    if (m_model.rowCount() <= row)
        m_model.setRowCount(row + 1);
    m_model.setItem(row, 0, new QStandardItem(scatterShapeIcon(shape, seriesColour(seriesIndex)), name));
    // Three rows give 3 * 30 + 2 = 92 pixels. Ten would need 302 and are held at 300, from where
    // the table scrolls.
    m_legendHeight = std::min<double>(kRowHeight * m_model.rowCount() + 2, kMaxHeight);
    setFixedHeight(int(m_legendHeight));
}

// The model returns null for a row it does not have, so a change to a series without a legend row
// is ignored.
void ScatterLegend3D::recolour(int seriesIndex, int shape)
{
    QStandardItem* item = m_model.item(seriesIndex - FIRST_SCATTER_SERIES_INDEX, 0);
    if (item && shape >= 1 && shape <= SCATTER_SHAPE_COUNT)
        item->setIcon(scatterShapeIcon(shape, seriesColour(seriesIndex)));
}

void ScatterLegend3D::scatterShapeHasChangedSlot(int seriesIndex, int shape)
{
    recolour(seriesIndex, shape);
}

// Takes the new colour from the signal rather than from the series, so the icon is right whether
// or not the series has been recoloured yet. The shape still comes from the series.
void ScatterLegend3D::scatterColorHasChangedSlot(int seriesIndex, const QColor& colour)
{
    QStandardItem* item = m_model.item(seriesIndex - FIRST_SCATTER_SERIES_INDEX, 0);
    const int shape = seriesShape(seriesIndex);
    if (item && shape >= 1)
        item->setIcon(scatterShapeIcon(shape, colour));
}

void ScatterLegend3D::scatterLegendVisbleChangedSlot(bool visible)
{
    setVisible(visible);
}

// Needs m_parentWidth and m_parentHeight to be current. In a parent of 800 by 600 a legend 92 high
// gets right = 800 - 100 - 20 = 680 and bottom = 600 - 92 - 20 = 488.
void ScatterLegend3D::scatterLegendPosChangedSlot(ScatterLegendProperty_3D::ScatterLegendPosition pos)
{
    const int w = int(m_legendWidth);
    const int h = int(m_legendHeight);
    const int right = int(m_parentWidth - m_legendWidth - kMargin);
    const int bottom = int(m_parentHeight - m_legendHeight - kMargin);
    switch (pos) {
    case ScatterLegendProperty_3D::TopLeft:
        setGeometry(kMargin, kMargin, w, h);
        break;
    case ScatterLegendProperty_3D::TopRight:
        setGeometry(right, kMargin, w, h);
        break;
    case ScatterLegendProperty_3D::BottomLeft:
        setGeometry(kMargin, bottom, w, h);
        break;
    case ScatterLegendProperty_3D::BottomRight:
        setGeometry(right, bottom, w, h);
        break;
    // An unknown position leaves the legend where it is.
    default:
        break;
    }
}
