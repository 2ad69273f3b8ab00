#pragma once
// The frame of the result windows that draw one line over samples or
// variables (regression coefficients, sample residuals): the curve, the
// component selector with its suggestion, and marking on the drawn points,
// which name samples (rows) or variables (columns) of the plotted matrix.

#include "results/ResultWindowSupport.h"
#include "windows/MdiChildMatrixPlot.h"

#include <QPointer>

#include <armadillo>

#include <memory>

class DotProperty;
class LineProperty;
class QComboBox;
class QwtPlotCurve;

class ResultLineWindow : public MdiChildMatrixPlot
{
    Q_OBJECT
public:
    // rows: the points name rows (samples) of the plotted matrix, else columns (variables).
    ResultLineWindow(Qtitan::RibbonPage* page, QObject* node, bool rows);
    ~ResultLineWindow() override;

    QComboBox* componentComboBox() const { return m_componentBox; }
    QAction* suggestedAction() const { return m_suggestedAction; }
    // Null until built and after the window closed.
    QwtPlotCurve* curve() const { return m_curve.get(); }
    const arma::vec& x() const { return m_x; }
    const arma::vec& y() const { return m_y; }

public slots:
    virtual void updatePlot() = 0;
    void markThisSlot(QStringList& guids, bool rowOrCol) override;
    void markOneByOne(QPointF pos);
    void markWithRect(QPointF from, QPointF to);
    void unmarkWithRect(QPointF from, QPointF to);
    void reverseMark();
    virtual void optimalActionSlot();

protected:
    void closeEvent(QCloseEvent* event) override;

    // Frame steps after the cast up to the curve, which gets the series GUID and style.
    void buildPlotAndCurve(const QString& title, const QString& guid, const LineProperty* style);
    // The same for a curve of points styled as dots.
    void buildPlotAndCurve(const QString& title, const QString& guid, const DotProperty* style);
    // "Suggested PC" when the model suggests a count.
    void addSuggestion(Qtitan::RibbonGroup* group);
    // Follows the stored choice, or the suggestion when the node follows it.
    void setComponentFromNode(int stored, bool followSuggestion);
    // Layout, "Mark Reverse" and the node's marks.
    void finishFrame();
    // Draws the line and names its points by the matrix's row (column) GUIDs;
    // tick labels name the points when given.
    void drawLine(VLT::Interfaces::NodeMatrix* named, const QStringList& tickLabels);
    // Draws m_x, m_y as points named by the matrix's row (column) GUIDs.
    void drawPoints(VLT::Interfaces::NodeMatrix* named);
    // The matrix whose GUIDs name the points, without drawing.
    void nameBy(VLT::Interfaces::NodeMatrix* named);
    // Whether the drawn points take clicks and show marks; a window whose
    // marked series can be hidden says no while it is.
    virtual bool marksShown() const { return true; }

    Qtitan::RibbonPage* m_page = nullptr;
    QComboBox* m_componentBox = nullptr;
    QAction* m_suggestedAction = nullptr;
    std::unique_ptr<QwtPlotCurve> m_curve;
    arma::vec m_x, m_y;
    // Index of the row (column) GUID that names the first point: 1 where a
    // leading column is not drawn.
    int m_firstPoint = 0;

private:
    QVector<ResultWindow::MarkSet> markSets() const;
    QStringList pointGUIDs() const;
    void connectFrame();
    void deleteCurve();
    void emitMarks();

    bool m_rows;
    // Kind of the curve on the property panel: 0 line, 1 dots.
    int m_curveKind = 0;
    QPointer<VLT::Interfaces::NodeMatrix> m_named;
};
