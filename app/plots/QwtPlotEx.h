#pragma once
// The plot widget of every plot and result window: shows one plot node in a
// Qwt plot (or, for the 3-D kinds, in a 3-D view), draws the node's data as
// its kind and records say, styles it from the records, and owns the tools,
// the context menu and the property panel of the plot.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <armadillo>

#include <qwt_plot_curve.h>

#include <memory>

class Plot3DView;
class PlotPicker;
class Property;
class QAction;
class QLabel;
class QMenu;
class QTimer;
class QwtPlot;
class QwtPlotCanvas;
class QwtPlotGrid;
class QwtPlotMultiBarChart;
class QwtPlotZoomerEx;
class PlotSpectrogram;
class Scatter3DPropertyWidget;
class Surface3DPropertyWidget;
class SymbolCurve;
class AreaProperty;
class BarProperty;
class DotProperty;
class LineProperty;
class StickProperty;

namespace VLT {
namespace Interfaces {
class NodeMatrixSubSetPlot;
} // namespace Interfaces
} // namespace VLT

class QwtPlotEx : public QWidget
{
    Q_OBJECT
public:
    QwtPlotEx(VLT::Interfaces::NodeMatrixSubSetPlot* node, QWidget* parent);
    ~QwtPlotEx() override;

    PlotPicker* getPicker() const { return m_picker; }
    QwtPlotGrid* getGrid() const { return m_grid; }
    QwtPlot* getPlot() const { return m_qwtPlot; }
    Property* getProperty() const { return m_property.get(); }
    QAction* getSwitchToDataAction() const { return m_switchToDataAction; }
    QwtPlotZoomerEx* getZoomer() const { return m_zoomer; }
    QwtPlotMultiBarChart* getBarChart() const { return m_barChart; }
    const QVector<QwtPlotCurve*>& getCurves() const { return m_curves; }
    QMenu* getContextMenu() const { return m_contextMenu.get(); }
    QMenu* getContextMenu3D() const { return m_contextMenu3D.get(); }
    Plot3DView* getScatter3DView() const { return m_scatter3DView; }
    Plot3DView* getSurface3DView() const { return m_surface3DView; }
    Scatter3DPropertyWidget* getScatter3DWidget() const { return m_scatter3DWidget.get(); }
    Surface3DPropertyWidget* getSurface3DWidget() const { return m_surface3DWidget.get(); }
    bool colorLegendHidden() const { return m_colorLegendHidden; }
    // The note over a plot whose data changed and that the memory could not
    // draw again (hidden while it shows its data).
    QLabel* outOfDateNote() const { return m_outOfDateNote; }

    // Axis data gathered from the parent matrix, restricted to the node's
    // own rows or columns in the matrix's order; empty when the matrix does
    // not know the naming GUID.
    void colNamesForAxisX(QStringList& names) const;
    void rowNamesForAxisX(QStringList& names) const;
    void colValuesForAxisX(arma::vec& values) const;
    void rowValuesForAxisX(arma::vec& values) const;
    void rowValuesForSymbolCol(arma::vec& values) const;

    // Style appliers: the plot-wide ones read the node's records, the item
    // ones the record handed in.
    void applyCanvasProperty();
    void applyTitleProperty();
    void applyAxisXProperty();
    void applyAxisYProperty();
    void applyLegendProperty();
    void applyLineProperty(const LineProperty* record, QwtPlotCurve* curve);
    void applyStickProperty(const StickProperty* record, QwtPlotCurve* curve);
    void applyAreaProperty(const AreaProperty* record, QwtPlotCurve* curve);
    void applyDotProperty(const DotProperty* record, QwtPlotCurve* curve);
    void applyDotPropertyToSymbolCurve(const DotProperty* record, SymbolCurve* curve);
    void applyBarProperty(const BarProperty* record, int index);

    void drawNodeData();

signals:
    void addLineSignal(QwtPlotCurve* curve);
    void addAreaSignal(QwtPlotCurve* curve);
    void addDotSignal(QwtPlotCurve* curve);
    void addStickSignal(QwtPlotCurve* curve);
    void addBarSignal(int count, QwtPlotMultiBarChart* chart);
    void addSpectrogramSignal();
    void zoomStateOffSignal();
    void showSelectedMatrixSignal();
    void letPropertyTreeEmitSignal(const QString& key);
    void updata_project(QString guid);
    void update_project();
    void createRangeActionSignal(VLT::Interfaces::NodeMatrixSubSetPlot* node);

public slots:
    void propertyDialog();
    void showSpectrogram();
    void showHideLegend();
    void indexXYChangedSlot(int xIndex, int yIndex);
    void indexXYZChangedSlot(int xIndex, int yIndex, int zIndex);
    void exportPdf();
    void createRangeAction();
    void slot_addToFavorites();
    void zoomStateOff();
    void zoomRange();
    void emitShowDataSignal();
    void plotThis(QwtPlotCurve* curve, arma::vec& x, arma::vec& y, QwtPlotCurve::CurveStyle style);
    void plotThis(SymbolCurve* curve, arma::vec& x, arma::vec& y, QwtPlotCurve::CurveStyle style);
    // The node's rows, columns or values changed: the plot is drawn afresh.
    void slot_deletedGUIDs(QStringList deletedGUIDs, bool isRow);
    void slot_deletedFixRowGUIDs(QStringList deletedGUIDs);
    void slot_deletedFixColGUIDs(QStringList deletedGUIDs);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build(VLT::Interfaces::NodeMatrixSubSetPlot* node, QWidget* parent);
    // What the destructor does; also for a plot whose making failed.
    void release();
    // A plot whose making failed: released, keeping nothing of it in the node.
    void abandon();
    void setSingleWidgetLayout(QWidget* child);
    void createContextMenu();
    void makeConnections();
    void setupZoomAndPan();
    void applyAxisProperty(int axis, const QString& title, const QFont& titleFont, const QFont& labelFont,
                           bool visible);
    void resetRootTitleIndexes(bool rows);
    // Draws the node afresh. It runs inside the edit that changed the node
    // (its change notice): a drawing the memory cannot hold is no failure of
    // the edit, which is made. The plot then takes down what it drew, which
    // stands for data that is gone, says it is out of date and is drawn
    // again once the memory holds it.
    void redraw();
    void redrawNow();
    void takeItemsDown();
    void showOutOfDate(bool outOfDate);
    void redrawWhenRoom();
    void antialiasFromRecord();
    void clearLegendPointers();

    // Drawing of the node (QwtPlotExDraw.cpp).
    void drawLineCurves();
    void drawScatterCurves();
    void drawAreaCurves();
    void drawStickCurves();
    void drawBarChart();
    void draw3DScatter();
    void draw3DSurface();
    // One curve per row or column; while the widget is made, a long run of
    // them can be watched and stopped (StepProgress).
    void drawItemCurves(int kind);
    void drawInteriorScatterByCol();
    void drawInteriorScatterByRow();
    void fixedColValues(const QString& guid, arma::vec& values) const;

    // 3-D views (QwtPlotEx3D.cpp).
    void create3DContextMenu();
    void create3DScatterView();
    void create3DSurfaceView();
    void prepare3DView(Plot3DView* view);
    void set3DAxisRanges(Plot3DView* view, double xMin, double xMax, double yMin, double yMax, double zMin,
                         double zMax);

    QwtPlotZoomerEx* m_zoomer = nullptr;
    QAction* m_switchToDataAction = nullptr;
    QwtPlot* m_qwtPlot = nullptr;
    QAction* m_textAction = nullptr;
    QAction* m_selectAction = nullptr;
    QAction* m_zoomRangeAction = nullptr;
    QAction* m_legendAction = nullptr;
    QAction* m_ovalAction = nullptr;
    QAction* m_rectAction = nullptr;
    QAction* m_lineAction = nullptr;
    QAction* m_arrowAction = nullptr;
    QAction* m_createSubsetAction = nullptr;
    QwtPlotCanvas* m_canvas = nullptr;
    QwtPlotGrid* m_grid = nullptr;
    std::unique_ptr<Property> m_property;
    std::unique_ptr<Scatter3DPropertyWidget> m_scatter3DWidget;
    std::unique_ptr<Surface3DPropertyWidget> m_surface3DWidget;
    PlotPicker* m_picker = nullptr;
    std::unique_ptr<QMenu> m_contextMenu;
    std::unique_ptr<QMenu> m_contextMenu3D;
    QwtPlotMultiBarChart* m_barChart = nullptr;
    PlotSpectrogram* m_spectrogram = nullptr;
    Plot3DView* m_scatter3DView = nullptr;
    Plot3DView* m_surface3DView = nullptr;
    bool m_colorLegendHidden = false;
    // The widget is being made: a stopped drawing takes it down whole.
    bool m_building = false;
    QLabel* m_outOfDateNote = nullptr;
    QTimer* m_redrawTimer = nullptr;
    QVector<QwtPlotCurve*> m_curves;
    QPointer<VLT::Interfaces::NodeMatrixSubSetPlot> m_node;
};
