#pragma once
// The picker of a plot's canvas: draws annotation objects (line, rectangle,
// oval, arrow, text), selects, moves, reshapes and deletes them, reports
// every left press in canvas pixels, and keeps the tool actions' checks in
// step. All tests are done in canvas pixels.

#include "plots/qwtext/PlotCurve.h"
#include "plots/qwtext/PlotItemId.h"

#include <QAction>
#include <QBrush>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <qwt_plot_curve.h>
#include <qwt_plot_picker.h>

#include <array>

class QTextEdit;
class QwtPlot;
class QwtPlotCanvas;

// A transparent widget over the canvas that shows the object being drawn or
// moved, and the rubber rectangle of the mark and unmark tools. Mouse events
// pass through to the canvas.
class DeceiveWidget : public QWidget
{
    Q_OBJECT
public:
    DeceiveWidget(const bool* selectMode, QWidget* parent);

    PlotCurve* previewObject = nullptr;
    QPointF previewStart;
    QPointF previewEnd;
    QPointF pressPoint;
    QPointF currentPoint;
    bool draggingRectangle = false;
    QBrush fillBrush;
    // Set by the owning window.
    QPointer<QAction> markRectAction;
    QPointer<QAction> unmarkRectAction;

signals:
    void mousePressedSignal(QPointF from, QPointF to);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool rectToolChecked() const;
    const bool* m_selectMode;
};

class PlotPicker : public QwtPlotPicker
{
    Q_OBJECT
public:
    enum WindowAction {
        WinZoom, WinPan, WinLine, WinArrow, WinText, WinRect, WinOval, WinSelect,
        WinMarkOne, WinMarkRect, WinUnmarkRect, WindowActionCount
    };
    enum MenuAction {
        MenuLegend, MenuSelect, MenuZoomRange, MenuText, MenuOval, MenuLine, MenuArrow, MenuRect, MenuActionCount
    };

    PlotPicker(int xAxis, int yAxis, RubberBand rubberBand, DisplayMode trackerMode, QWidget* canvas, QwtPlot* plot);
    ~PlotPicker() override;

    void setWindowActions(QAction* zoom, QAction* pan, QAction* line, QAction* arrow, QAction* text, QAction* rect,
                          QAction* oval, QAction* select, QAction* markOne, QAction* markRect, QAction* unmarkRect);
    void setMenuActions(QAction* legend, QAction* select, QAction* zoomRange, QAction* text, QAction* oval,
                        QAction* line, QAction* arrow, QAction* rect);
    void uncheckDrawActions();
    void resetDrawFlags();
    void finishDrawing();
    // Leaves the zoom state and the window's panning, as choosing a tool does.
    void zoomAndPanOff();
    // A tool action of the embedding window; null when it handed none.
    QAction* windowAction(WindowAction which) const;
    // An action of the plot's context menu; null when none was handed over.
    QAction* menuAction(MenuAction which) const { return m_menuActions[which]; }

    DeceiveWidget* overlay() const { return m_overlay; }
    const QMap<PlotCurve*, int>& objects() const { return m_objects; }
    PlotCurve* selectedObject() const { return m_selected; }
    void clearSelectedObject() { m_selected = nullptr; }
    // Objects drawn again from a saved plot join the picker's map; deleted ones leave it.
    void addObject(PlotCurve* object, int style);
    void removeObject(PlotCurve* object);
    // Drops the outline of the ellipse under edit.
    void dropOvalOutline() { deleteOutlineCurve(); }
    QwtPlotCurve* handleCurve() const { return m_handleCurve; }
    QwtPlotCurve* outlineCurve() const { return m_outlineCurve; }
    QTextEdit* textEditor() const { return m_textEdit; }
    int mode() const { return m_mode; }
    bool drawArmed() const { return m_drawArmed; }
    bool textMode() const { return m_textMode; }
    bool selectMode() const { return m_selectMode; }

public slots:
    void drawLine();
    void drawRect();
    void drawOval();
    void drawArrow();
    void drawText();
    void selectSh();
    void textAreaChanged();

signals:
    void objectAddedSignal(PlotCurve* object);
    void objectDeleteSignal(PlotCurve* object);
    void currentSelectedSignal(QwtPlotItem* item);
    void mousePressSignal(QPointF pos);
    void doubleClickedSignal();
    void zoomOffSignal();

protected:
    void widgetMousePressEvent(QMouseEvent* event) override;
    void widgetMouseReleaseEvent(QMouseEvent* event) override;
    void widgetMouseMoveEvent(QMouseEvent* event) override;
    void widgetMouseDoubleClickEvent(QMouseEvent* event) override;
    void widgetWheelEvent(QWheelEvent* event) override;
    void widgetKeyReleaseEvent(QKeyEvent* event) override;

private:
    using TaggedCurve = PlotItemTagged<QwtPlotCurve>;
    // Which handle a reshape drags: a sample, or one of the other two corners.
    enum Grab { GrabNone, GrabFirst, GrabSecond, GrabCornerA, GrabCornerB };
    enum MoveKind { MoveNone = -1 };

    void chooseTool(int mode, bool draw, bool text, bool select, MenuAction menu, WindowAction window,
                    bool completeText);
    void renewHandleCurve(double width);
    void deleteOutlineCurve();
    PlotCurve* newObject(int style);
    Symbol* makeArrowHead(const QColor& colour, const QPointF& start, const QPointF& end) const;
    void textClick(const QPoint& pos);
    void completeText();

    bool hitLine(const PlotCurve* object, const QPoint& pos) const;
    bool hitRect(const PlotCurve* object, const QPoint& pos) const;
    bool hitOval(const PlotCurve* object, const QPoint& pos);
    bool hitText(const PlotCurve* object, const QPoint& pos) const;
    void handleTest(int kind, const QPoint& pos);
    void dragHandle(const QPoint& pos);
    void moveSelection(const QPoint& pos);
    void updateOverlay();
    QPointF movedSample(const QPointF& sample, const QPointF& delta) const;
    void showHandles(const QVector<QPointF>& points);

    QwtPlot* m_plot;
    QwtPlotCanvas* m_canvas;
    TaggedCurve* m_handleCurve = nullptr;
    PlotCurve* m_selected = nullptr;
    TaggedCurve* m_outlineCurve = nullptr;
    QPointer<DeceiveWidget> m_overlay;
    QMap<PlotCurve*, int> m_objects;
    PlotCurve* m_newObject = nullptr;
    PlotCurve* m_textObject = nullptr;
    QPointer<QTextEdit> m_textEdit;
    int m_mode = 1;
    QPointF m_pressPoint;
    QPoint m_pressPixel;
    QPointF m_lastPos;
    QPointF m_firstEnd;
    QPointF m_secondEnd;
    std::array<QPoint, 4> m_ovalSides{};
    int m_endTolerance = 10;

    bool m_drawArmed = false;
    bool m_textMode = false;
    bool m_selectMode = false;
    bool m_drawingStarted = false;
    bool m_awaitingNewText = true;
    bool m_handleDrag = false;
    bool m_arrowHeadPending = false;
    Grab m_grab = GrabNone;
    int m_moveKind = MoveNone;

    std::array<QPointer<QAction>, WindowActionCount> m_windowActions{};
    std::array<QPointer<QAction>, MenuActionCount> m_menuActions{};
};
