#pragma once
// The property panel of one 2-D plot: a dialog with a tree of rows naming the
// parts of the plot, one category row per kind of series and one row per
// series. It lists the series drawn on the plot (by GUID) and owns those the
// plot widget made from its node (adoptCurve); curves that windows, marking
// items and symbol curves hand in through the widget stay theirs. It answers
// the label and antialiasing questions of the widget. Selecting a row shows
// its editor in the right-hand pane and rings the points of a selected series.

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QPolygonF>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QSplitter;
class QStandardItem;
class QwtPlot;
class QwtPlotCanvas;
class QwtPlotCurve;
class QwtPlotGrid;
class QwtPlotItem;
class QwtPlotMarker;
class QwtPlotMultiBarChart;
class QwtPlotSpectrogram;
class PlotCurve;
class PlotPicker;
class PropertyTreeView;
class StandardItem;
class SymbolCurve;
class DotRootProperty;
class DotRootProperty2;
class DotRootPropertyWidget;
class DotRootPropertyWidget2;
class DotRootPropertyPredictionWidget;
class InternalScatterColPropertyWidget;

namespace VLT {
namespace Interfaces {
class NodeMatrixSubSetPlot;
} // namespace Interfaces
} // namespace VLT

class Property : public QDialog
{
    Q_OBJECT
public:
    Property(VLT::Interfaces::NodeMatrixSubSetPlot* node, PlotPicker* picker, QwtPlot* plot, QwtPlotCanvas* canvas,
             QwtPlotGrid* grid, QwtPlotSpectrogram* spectrogram, QWidget* parent = nullptr);
    ~Property() override;

    QwtPlot* getPlot() const { return m_plot; }
    // The plot widget hands over its spectrogram item once it draws one.
    void setSpectrogram(QwtPlotSpectrogram* spectrogram) { m_spectrogram = spectrogram; }
    QwtPlotSpectrogram* spectrogram() const { return m_spectrogram; }
    // The editor in the pane; null when the selected row has none.
    QWidget* editor() const { return m_editor; }
    // Overlay ringing the points of the selected series; null when none is selected.
    QwtPlotCurve* highlightCurve() const { return m_highlightCurve; }

    // Drops every listed series and the category rows, before the plot widget
    // draws the node again: the curves the panel owns and the bar chart are
    // deleted, the others only detached for their owners.
    void clearPlotItems();
    // The panel deletes this listed curve when it clears its items.
    void adoptCurve(QwtPlotCurve* curve);
    // For a plot whose making failed: the panel goes without keeping what
    // it holds in the node, which stays as it was.
    void abandon();

    // Takes a symbol curve out of the panel (its rows, its group curves and
    // its map entry); the curve itself stays with its owner.
    void deleteSymbolCurve(SymbolCurve* curve);
    // Takes a plain curve out of the panel; kind 0 line, 1 dot, 3 area, 4 stick.
    void deletePlotItem(QwtPlotItem* item, int kind);

    // Group curves of a symbol curve: style from the node's dot record of
    // the group, and rows under the symbol curve's row.
    void styleDifferenceShapeCurve(SymbolCurve* symbolCurve, QwtPlotCurve* groupCurve, int groupIndex);
    void showDifferenceShapeRows(SymbolCurve* symbolCurve, bool show);

    PropertyTreeView* m_treeView = nullptr;
    // Selection outline of a drawn object, deleted on the next press on the plot.
    QwtPlotCurve* m_objectHandlesCurve = nullptr;
    // Marking chooser of the embedding window; none until a window hands one over.
    QPointer<QComboBox> m_markModeCombo;
    QMap<QString, QwtPlotCurve*> m_lineCurves;
    QList<QwtPlotCurve*> m_lineCurveList;
    QMap<QString, QwtPlotCurve*> m_areaCurves;
    QList<QwtPlotCurve*> m_areaCurveList;
    QMap<QString, QwtPlotCurve*> m_dotCurves;
    QList<QwtPlotCurve*> m_dotCurveList;
    QMap<QString, QwtPlotCurve*> m_stickCurves;
    QList<QwtPlotCurve*> m_stickCurveList;
    QwtPlotMultiBarChart* m_barChart = nullptr;
    QMap<QString, int> m_barIndexes;
    QList<QStandardItem*> m_barRows;
    QMap<QwtPlotItem*, QStandardItem*> m_itemRows;
    QMap<QString, SymbolCurve*> m_symbolCurves;
    // Marks by marked GUID.
    QMap<QString, QwtPlotCurve*> m_markOneByOneCurves;
    // Label markers shown for each scatter curve.
    QMap<QwtPlotItem*, QVector<QwtPlotMarker*>> m_labelMarkers;
    // Sample (row of the node) to the internal-scatter curve drawing it, and its position there.
    QMap<int, QwtPlotItem*> m_sampleCurves;
    QMap<int, int> m_samplePositions;

public slots:
    void addLineSlot(QwtPlotCurve* curve);
    void addAreaSlot(QwtPlotCurve* curve);
    void addDotSlot(QwtPlotCurve* curve);
    void addStickSlot(QwtPlotCurve* curve);
    void addBarSlot(int count, QwtPlotMultiBarChart* chart);
    void addSpectrogramSlot();
    void currentSelectedSlot(QwtPlotItem* item);
    void slot_selectedThisItem(QwtPlotItem* item);
    // Shows the editor of the row with this key; at most one editor at a time.
    void showSelectedWidget(const QString& key);
    void symbolSizeChangeSlot(int size);
    void doWhenSplitterMoved();
    // A left click on the canvas (pixels): marking, then picking the series under it.
    void dataSelected(QPointF pos);
    void slot_legendChecked(const QVariant& itemInfo, bool on, int index);
    // 2 switches antialiased curves on, 0 off; stored in the canvas record.
    void renderAntialiasedSlot(int state);

    // ---- Point labels of scatter plots (PropertyLabels.cpp); the panel owns the markers.
public:
    // Builds the label panel that fits the plot, replacing one built before,
    // and applies the choice stored in the node. Algorithm windows call it
    // once they have drawn their curves.
    void setupScatterLabelWidget();
    // The label panel the "Dot" row shows; null when the plot has none.
    QWidget* scatterLabelWidget() const;
    DotRootPropertyWidget* dotLabelWidget() const;
    DotRootPropertyWidget2* biplotLabelWidget() const;
    DotRootPropertyPredictionWidget* predictionLabelWidget() const;
    // The label panel of a prediction plot, over the node and in the editor
    // pane, kept by this panel (replacing one set up before) and shown for the
    // "Dot" row when no other fits; its owner relabels on signal_labelChanged.
    DotRootPropertyPredictionWidget* setupPredictionLabelWidget(const QVector<QString>& sources1,
                                                                const QVector<QString>& sources2,
                                                                const QString& caption1, const QString& caption2);
    // Labels of the node's columns (rows) from a source: -1 numbers them
    // "1", "2", ...; a source below the number of name lists takes that list;
    // a higher one the values of a fixed row (column). Only the node's own
    // columns (rows) contribute, in the matrix's order.
    void getScatterColLabels(QStringList& labels, int source) const;
    void getScatterRowLabels(QStringList& labels, int source) const;
    void deleteAllLabels();
    // Deletes the markers of one curve.
    void deleteLabels(QwtPlotItem* curve);
    // Hides or shows the markers of one curve, or of all with a null curve.
    void setLabelsHidden(bool hide, QwtPlotItem* curve);
public slots:
    // Scatter plots of a matrix: markers stay and are rewritten in place.
    void scatterLabelChangedCheckBox();
    void scatterLabelChangedComboBox();
    // External scatters of a matrix drawn per column, labelled by sample.
    void scatterLabelChangedInteriorColCheckBox();
    void scatterLabelChangedInteriorColComboBox();
    // Algorithm plots: markers are made anew on every change.
    void scatterLabelChangedAlgorithmCheckBox();
    void scatterLabelChangedAlgorithmComboBox();
    void scatterLabelChangedAlgorithmInteriorColCheckBox();
    void scatterLabelChangedAlgorithmInteriorColComboBox();
    // Biplots.
    void scatterLabelChangedAlgorithmCheckBox2();
    void scatterLabelChangedAlgorithmComboBox2();
private:
    void getLabels(QStringList& labels, int source, bool columns) const;
    void deleteLabelPanels();
    bool isExternalColumnScatter() const;
    DotRootProperty* dotRootRecord() const;
    // The steps every label check box and combo of the "Dot" panel share: on
    // relabels through the combo's slot; remake deletes the markers that the
    // next labelling makes anew, otherwise they are only hidden.
    void applyLabelCheck(void (Property::*relabel)(), bool remake);
    // Stores the combo's source; false while labels are off.
    bool storeLabelSource(bool remake);
    DotRootProperty2* storeBiplotSources();
    void replot();
    void addLabel(QwtPlotCurve* curve, int point, const QString& text);
    void labelScatterCurve(QwtPlotCurve* curve);
    void labelPlainCurve(QwtPlotCurve* curve, const QStringList& texts);
    void labelSymbolCurve(SymbolCurve* curve, const QStringList& texts);
    void labelBiplotCurve(QwtPlotCurve* curve);
    // Texts of an algorithm curve's points from a source (-1 numbers them).
    QStringList algorithmLabels(const QwtPlotCurve* curve, int source) const;
    QStringList biplotLabels(bool scores, int points) const;
    QPointer<DotRootPropertyWidget> m_dotLabelWidget;
    QPointer<DotRootPropertyWidget2> m_biplotLabelWidget;
    QPointer<DotRootPropertyPredictionWidget> m_predictionLabelWidget;

    // ---- Editors of scatter series (PropertyDotEditors.cpp).
public:
    // Class-grouped scatter editors of result plots by curve GUID; made once, kept.
    QMap<QString, InternalScatterColPropertyWidget*> m_interiorColWidgets;
    // The editor of the scatter series with this GUID. For a class-grouped
    // series of a result plot it makes the editors of every symbol curve
    // (hidden, synchronised in pairs) and shows one only when it was made
    // before; otherwise it shows the plain scatter editor.
    void showDotPropertyWidget(const QString& guid, QWidget* window = nullptr);
    InternalScatterColPropertyWidget* interiorColWidget() const;
private:
    bool isClassGroupedSeries(const QString& guid) const;
    // The cached editor of the GUID, made with those of the other symbol
    // curves when missing; made tells which.
    InternalScatterColPropertyWidget* classEditor(const QString& guid, bool* made);
    InternalScatterColPropertyWidget* newClassEditor(const QString& guid);
    void showClassEditor(const QString& guid, QwtPlotCurve* curve);
    // A widget the panel keeps, shown in the pane.
    void showKeptWidget(QWidget* widget);
    QPointer<InternalScatterColPropertyWidget> m_interiorColWidget;

    // ---- Drawn objects, listed under "Objects" by kind; the plot owns them.
public:
    QMap<QString, PlotCurve*> m_lineObjects;
    QMap<QString, PlotCurve*> m_rectObjects;
    QMap<QString, PlotCurve*> m_ellipseObjects;
    QMap<QString, PlotCurve*> m_arrowObjects;
    QMap<QString, PlotCurve*> m_textObjects;
    StandardItem* objectsRow() const { return m_objectsRow; }
public slots:
    void addObjItemSlot(PlotCurve* object);
    // Unlists an object; its owner deletes it.
    void deleteObjItemSlot(PlotCurve* object);
    // Deletes the object of a row, the objects of a kind ("line", ...) or all ("Objects").
    void deleteObjectViaItem(const QString& key);
    // Drawn objects and marks into the plot node.
    void savedObjPropertySlot();
private:
    struct ObjectKind
    {
        QMap<QString, PlotCurve*>* objects;
        int* counter;
        const char* key;
        const char* text;
        const char* icon;
    };
    // Null for a style that is no object kind.
    const ObjectKind* objectKind(int style);
    PlotCurve* findObject(const QString& key) const;
    StandardItem* groupRow(const ObjectKind& kind) const;
    void deleteObject(PlotCurve* object);
    bool showObjectEditor(const QString& key);
    void restoreObjects();
    StandardItem* m_objectsRow = nullptr;
    int m_lineCount = 1;
    int m_rectCount = 1;
    int m_ellipseCount = 1;
    int m_arrowCount = 1;
    int m_textCount = 1;
    std::vector<ObjectKind> m_objectKinds;

    // ---- Marking: overlays keyed by the marked sample, variable or curve GUID.
public:
    // The window's tool actions; null until it hands them over.
    QPointer<QAction> m_markOneByOneAction;
    QPointer<QAction> m_markWithRectAction;
    QPointer<QAction> m_unmarkWithRectAction;
    // Keys of m_markOneByOneCurves: what is marked now.
    QStringList markedGUIDs() const { return m_markOneByOneCurves.keys(); }
    // Removes every mark, marks what the GUIDs name as samples or variables, replots.
    void markByGUIDs(const QStringList& guids, bool samples);
    // Removes every mark; replots when asked.
    void clearMarks(bool replot);
    // Toggles the mark nearest to a canvas pixel in the current mode.
    void markOneByOne(double x, double y);
    // Plot coordinates (bottom axis, left or right axis) to canvas pixels and back.
    QPointF transformToCanvas(const QPointF& point) const;
    QPointF transformToCanvasRight(const QPointF& point) const;
    QPointF transformToPlot(const QPointF& pixel) const;
    // Replaces the node's saved marks by the points of the current overlays.
    void saveMarksToNode();
public slots:
    void reverseMarkSlot();
    // Picker press: toggles a mark while "Mark one by one" is checked.
    void markClickSlot(QPointF pos);
    // Rubber rectangle in canvas pixels; each acts only while its action is checked.
    void markWithRect(QPointF p1, QPointF p2);
    void unmarkWithRect(QPointF p1, QPointF p2);
    // Empties the picker's pre-mark curve.
    void deletePreMark();

private:
    bool isExternalScatter() const;
    bool markingOff() const;
    int markMode() const;
    QMap<QString, QwtPlotCurve*>& wholeCurveMap();
    // Curves a rectangle or a reversal walks; null when there are none.
    const QMap<QString, QwtPlotCurve*>* rectCurveMap() const;
    void removeMark(const QString& guid);
    void addMark(const QString& guid, const QPolygonF& points);
    // Saved marks back as overlays; clicks, rectangles and saves reach the marking.
    void setUpMarking();
    // A right-axis point moved to where the left axis draws it.
    QPointF onLeftAxis(const QwtPlotCurve* curve, QPointF point) const;
    void markCurve(const QString& guid, const QwtPlotCurve* curve, bool unmarkIfMarked, bool markIfUnmarked);
    void markPointByIndex(const QString& guid, int index, bool unmarkIfMarked, bool markIfUnmarked);
    void markPoint(const QPointF& point, const QString& guid, bool unmarkIfMarked, bool markIfUnmarked);
    void markNearestCurve(double x, double y);
    void markNearestPoint(double x, double y, bool useColumns);
    bool markOneByOneInteriorScatter(double x, double y);
    void rectMark(const QPointF& p1, const QPointF& p2, bool mark);
    bool rectMarkInteriorScatter(const QRectF& rect, bool mark);
    void reverseMarkPoints(bool useColumns);
    bool reverseMarkInteriorScatterSlot();
    // ---- end of marking

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum Kind { KindLine, KindArea, KindDot, KindStick };
    // ---- selection
    void clearEditorPane();
    void forgetEditedItem(const QwtPlotItem* item);
    void setEditor(QWidget* editor, QwtPlotItem* item = nullptr);
    bool showInnateWidget(const QString& key);
    // Editors of the plot-wide rows and of one series; null where none is built.
    QWidget* makeInnateEditor(const QString& key);
    QWidget* makeSeriesEditor(Kind kind, QwtPlotCurve* curve);
    QWidget* makeGroupEditor(const QString& key);
    // The shown editor keeps a list of series or the bar chart, which a reset drops.
    bool editorHoldsSeries() const;
    void showSeries(Kind kind, QwtPlotCurve* curve);
    void highlight(QwtPlotCurve* curve, bool thinOut);
    void removeHighlight();
    void checkLegendLabels(const QwtPlotItem* checked);
    void selectSeries(QwtPlotCurve* curve, const QString& guid);
    void selectLineAt(double x, double y);
    void selectStickAt(double x, double y);
    void selectDotAt(double x, double y);
    void selectAreaAt(double x, double y);
    QPolygonF canvasPoints(const QwtPlotCurve* curve) const;

    struct Category
    {
        QMap<QString, QwtPlotCurve*>* curves;
        QList<QwtPlotCurve*>* list;
        bool* noRow;
        StandardItem** row;
        const char* key;
    };
    Category category(Kind kind);
    void addSeries(Kind kind, QwtPlotCurve* curve, const QSize& legendIcon);
    StandardItem* ensureCategoryRow(const Category& c);
    void clearCategory(const Category& c);
    // Removes one curve's row and entries from a category, and the category
    // row once it is empty.
    // keepRow: an emptied "Line" or "Dot" row stays (a symbol curve taken off).
    void unlistCurve(const Category& c, QwtPlotCurve* curve, bool keepRow = false);

    QPointer<VLT::Interfaces::NodeMatrixSubSetPlot> m_plotNode;
    PlotPicker* m_picker;
    QwtPlot* m_plot;
    QwtPlotCanvas* m_canvas;
    QwtPlotGrid* m_grid;
    QwtPlotSpectrogram* m_spectrogram;
    QWidget* m_editorPane = nullptr;
    QSplitter* m_splitter = nullptr;
    bool m_noLineRow = true;
    bool m_noDotRow = true;
    bool m_noStickRow = true;
    bool m_noAreaRow = true;
    bool m_noBarRow = true;
    // Curves the plot widget made from its node and handed to the panel.
    QSet<const QwtPlotCurve*> m_ownCurves;
    QPointer<QWidget> m_editor;
    // The series the shown editor acts on; the pane is cleared when it goes.
    QwtPlotItem* m_editorItem = nullptr;
    QwtPlotCurve* m_highlightCurve = nullptr;
    int m_pickTolerance = 10;
};
