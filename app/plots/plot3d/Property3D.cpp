/*
 * Runs the properties dialog: a tree of keyed rows on the left and the editor for the selected key
 * on the right. A selection destroys the open editors and then offers the key to three handlers,
 * each of which ignores keys it doesn't know. The series rows come and go through separate calls
 * that add the root row, add a series row with its record, or remove them all. m_scatterIndexMap
 * links a series key to its index and is cleared with the rows, so the series must be added again
 * after a removal.
 */
#include "plots/plot3d/Property3D.h"

#include "plots/PlotRecords.h"
#include "plots/plot3d/About3DGraph_Scatter.h"
#include "plots/plot3d/PropertyEditors3D.h"
#include "plots/plot3d/Scatter3D.h"

#include "plots/NodeMatrixSubSetPlot_3D.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStandardItemModel>
#include <QtDataVisualization/QScatter3DSeries>

#include <memory>

using VLT::Interfaces::NodeMatrixSubSetPlot_3D;

PropertyTreeView_3D::PropertyTreeView_3D(QWidget* parent) : KeyedTreeView(parent)
{
    // The label is translated, while the second argument is the key that showInnateWidget()
    // compares. The two spellings must stay identical, "Tittle" included, or the row opens no
    // editor.
    model()->appendRow(newKeyedRow(tr("Legend"), QStringLiteral("Legend")));
    model()->appendRow(newKeyedRow(tr("x-axis"), QStringLiteral("axisX")));
    model()->appendRow(newKeyedRow(tr("y-axis"), QStringLiteral("axisY")));
    model()->appendRow(newKeyedRow(tr("z-axis"), QStringLiteral("axisZ")));
    model()->appendRow(newKeyedRow(tr("Title"), QStringLiteral("Tittle")));
}

// The cast leaves m_graph null when the graph is of another kind, so m_graph can be null for the
// whole life of the dialog.
Property3D::Property3D(NodeMatrixSubSetPlot_3D* node, About3DGraphBase* graph, QWidget* parent)
    : QDialog(parent), m_node(node), m_graph(qobject_cast<About3DGraph_Scatter*>(graph))
{
    // Created without a parent; addWidget() below hands both panes to the splitter, which then
    // owns them.
    m_container = new QWidget;
    m_container->setMinimumSize(150, 150);
    m_treeView = new PropertyTreeView_3D(nullptr);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->addWidget(m_treeView);
    m_splitter->addWidget(m_container);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setSizes({180, 400});
    // Extra width goes to the editor pane, while the tree keeps its width when the dialog grows.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_splitter);

    connect(m_treeView, &PropertyTreeView_3D::selectedIndexSignal, this, &Property3D::showSelectedWidget);
    connect(m_splitter, &QSplitter::splitterMoved, this, &Property3D::doWhenSplitterMoved);

    setWindowFlags(Qt::WindowStaysOnTopHint);
    setSizeGripEnabled(true);
    setWindowTitle(tr("Properties"));
    resize(600, 460);
}

Property3D::~Property3D() = default;

QList<QWidget*> Property3D::openEditors() const
{
    QList<QWidget*> out;
    // Closed editors are null and are skipped. The order matters only to editor(), which returns
    // the first one found.
    for (QWidget* editor : std::initializer_list<QWidget*>{m_axisXWidget, m_axisYWidget, m_axisZWidget,
                                                           m_scatterRootWidget, m_titleWidget, m_scatterWidget,
                                                           m_scatterLegendWidget})
        if (editor)
            out << editor;
    return out;
}

QWidget* Property3D::editor() const
{
    const QList<QWidget*> open = openEditors();
    return open.isEmpty() ? nullptr : open.first();
}

void Property3D::deleteEditors()
{
    // Goes through the addresses of the members so that the members themselves become null;
    // otherwise openEditors() would return deleted widgets.
    for (AxisPropertyWidget_3D** axis : {&m_axisXWidget, &m_axisYWidget, &m_axisZWidget}) {
        delete *axis;
        *axis = nullptr;
    }
    delete m_titleWidget;
    m_titleWidget = nullptr;
    deleteScatterEditors();
}

// Separate from deleteEditors() so that removing the series rows can leave an axis or title editor
// open. The legend editor is closed here as well.
void Property3D::deleteScatterEditors()
{
    delete m_scatterRootWidget;
    m_scatterRootWidget = nullptr;
    delete m_scatterWidget;
    m_scatterWidget = nullptr;
    delete m_scatterLegendWidget;
    m_scatterLegendWidget = nullptr;
}

void Property3D::showSelectedWidget(const QString& key)
{
    // Must come first: the handlers overwrite the editor pointers, and an editor still open would
    // stay in the container with nothing left to delete it by.
    deleteEditors();
    showInnateWidget(key);
    show3DScatterRootWidget(key);
    show3DScatterWidget(key);
}

void Property3D::showInnateWidget(const QString& key)
{
    if (key == QLatin1String("Legend")) {
        m_scatterLegendWidget = new ScatterLegendPropertyWidget_3D(m_node, m_container);
        m_scatterLegendWidget->show();
        connect(m_scatterLegendWidget, &ScatterLegendPropertyWidget_3D::scatterLegendPosChangedSignal, this,
                &Property3D::scatterLegendPosChangedSignal);
        connect(m_scatterLegendWidget, &ScatterLegendPropertyWidget_3D::scatterLegendVisbleChangedSignal, this,
                &Property3D::scatterLegendVisbleChangedSignal);
        connect(m_scatterLegendWidget, &ScatterLegendPropertyWidget_3D::modifyScatterLegendActionCheckStateSignal,
                this, &Property3D::modifyScatterLegendActionCheckStateSignal);
        // This connection runs the other way, from the dialog to the editor. Qt drops all of these
        // connections when the editor is deleted, so opening it again doesn't double them.
        connect(this, &Property3D::modifyScatterLegendPropertyWidgetVisbleCheckBoxStateSignal, m_scatterLegendWidget,
                &ScatterLegendPropertyWidget_3D::modifyScatterLegendPropertyWidgetVisbleCheckBoxStateSlot);
        return;
    }
    AxisPropertyWidget_3D* axis = nullptr;
    if (key == QLatin1String("axisX"))
        axis = m_axisXWidget = new axisXPropertyWidget_3D(m_node, m_graph, m_container);
    else if (key == QLatin1String("axisY"))
        axis = m_axisYWidget = new axisYPropertyWidget_3D(m_node, m_graph, m_container);
    else if (key == QLatin1String("axisZ"))
        axis = m_axisZWidget = new axisZPropertyWidget_3D(m_node, m_graph, m_container);
    if (axis) {
        // A child created after its parent became visible stays hidden until it is shown
        // explicitly.
        axis->show();
        return;
    }
    if (key == QLatin1String("Tittle")) {
        m_titleWidget = new PlotTittlePropertyWidget_3D(m_node, m_graph, m_container);
        m_titleWidget->show();
    }
}

void Property3D::show3DScatterRootWidget(const QString& key)
{
    if (key != QLatin1String("Scatter"))
        return;
    m_scatterRootWidget = new ScatterRootPropertyWidget_3D(m_node, m_graph, m_container);
    m_scatterRootWidget->show();
}

void Property3D::show3DScatterWidget(const QString& key)
{
    // The fixed rows have no entry in the map, so their keys end here.
    const auto it = m_scatterIndexMap.constFind(key);
    if (it == m_scatterIndexMap.constEnd() || !m_node)
        return;
    // Set before the editor is constructed, so the node already names the selected series while
    // the constructor runs.
    m_node->m_currentScatterIndex = it.value();
    m_node->m_currentScatterKey = key;
    m_scatterWidget = new ScatterPropertyWidget_3D(m_node, m_graph, m_container);
    m_scatterWidget->show();
    connect(m_scatterWidget, &ScatterPropertyWidget_3D::scatterShapeHasChangedSignal, this,
            &Property3D::scatterShapeHasChangedSignal);
    connect(m_scatterWidget, &ScatterPropertyWidget_3D::scatterColorHasChangedSignal, this,
            &Property3D::scatterColorHasChangedSignal);
}

void Property3D::add3DScatterRootNodeToPropertyTreeViewSlot()
{
    // Makes repeated calls harmless: add3DScatterNodeToPropertyTreeViewSlot() calls this for each
    // series, but only the first call adds the row.
    if (!m_scatterRowAbsent)
        return;
    m_treeView->m_scatterRow = newKeyedRow(tr("Scatter"), QStringLiteral("Scatter"));
    m_treeView->model()->appendRow(m_treeView->m_scatterRow);
    m_scatterRowAbsent = false;
}

void Property3D::add3DScatterNodeToPropertyTreeViewSlot(const QString& key, int seriesIndex)
{
    // The graph reports the root first; a series without it still gets its row.
    add3DScatterRootNodeToPropertyTreeViewSlot();
    m_treeView->m_scatterRow->appendRow(newKeyedRow(key, key));
    m_scatterIndexMap.insert(key, seriesIndex);
    if (!m_node)
        return;
    // A stored record wins over the new series: its colour and shape are put on the series. The
    // record is kept even when no series is found at that index.
    if (const auto* stored = plotRecord<ScatterProperty_3D>(m_node, key)) {
        if (QtDataVisualization::QScatter3DSeries* series = seriesAt(m_graph, seriesIndex)) {
            series->setBaseColor(stored->m_itemColor);
            series->setMesh(scatterMeshOfShape(stored->m_pointShape));
        }
        return;
    }
    // First time for this key: the record gets the default shape for the series index, and the
    // node takes ownership of it. The series itself isn't changed here.
    auto record = std::make_unique<ScatterProperty_3D>();
    record->m_pointShape = defaultScatterShape(seriesIndex);
    m_node->savedPropertyInsert(key, std::move(record));
}

void Property3D::remove3DScatterNodesFromPropertyTreeView()
{
    m_scatterIndexMap.clear();
    if (!m_scatterRowAbsent) {
        // The current row may go with it: that opens no editor.
        const QSignalBlocker quiet(m_treeView);
        // removeRow() deletes the row item together with its series rows, so the pointer is
        // cleared and the flag set; the next add then builds a new row.
        m_treeView->model()->removeRow(m_treeView->m_scatterRow->row());
        m_treeView->m_scatterRow = nullptr;
        m_scatterRowAbsent = true;
    }
    deleteScatterEditors();
}

void Property3D::doWhenSplitterMoved()
{
    // The container has no layout, so the open editor has to be fitted to it by hand after each
    // splitter move or dialog resize.
    for (QWidget* editor : openEditors())
        editor->resize(editor->parentWidget()->size());
}

void Property3D::resizeEvent(QResizeEvent* event)
{
    doWhenSplitterMoved();
    QDialog::resizeEvent(event);
}
