#pragma once
// The frame of the result windows that scatter the calibration samples beside
// a second set (scores, orthogonal scores, influence, predicted against
// reference): the two set actions and curves, the plot and the hidden table,
// and the sample marking shared by all plots of one model. A model's second
// set is what its cross-validation gave the same samples, and is named so; a
// prediction or validation names its new samples itself.

#include "results/ResultWindowSupport.h"
#include "windows/MdiChildMatrixPlot.h"

#include <QPointer>

#include <armadillo>

#include <memory>

class InternalScatterColProperty;
class QComboBox;
class SymbolCurve;

class ResultScatterWindow : public MdiChildMatrixPlot
{
    Q_OBJECT
public:
    ResultScatterWindow(Qtitan::RibbonPage* page, QObject* node);
    ~ResultScatterWindow() override;

    QAction* calSetAction() const { return m_calAction; }
    QAction* valSetAction() const { return m_valAction; }
    // Null when the model suggests no component count.
    QAction* suggestedAction() const { return m_suggestedAction; }
    SymbolCurve* calCurve() const { return m_calCurve.get(); }
    SymbolCurve* valCurve() const { return m_valCurve.get(); }
    const arma::vec& calX() const { return m_calX; }
    const arma::vec& calY() const { return m_calY; }
    const arma::vec& valX() const { return m_valX; }
    const arma::vec& valY() const { return m_valY; }

public slots:
    virtual void updatePlot() = 0;
    void calActionSlot();
    void valActionSlot();
    void markThisSlot(QStringList& guids, bool rowOrCol) override;
    void markOneByOne(QPointF pos);
    void markWithRect(QPointF from, QPointF to);
    void unmarkWithRect(QPointF from, QPointF to);
    void reverseMark();

protected:
    void closeEvent(QCloseEvent* event) override;

    // Where a set's points come from: x and y columns and the matrix whose
    // row GUIDs name the points.
    struct SetSource
    {
        VLT::Interfaces::NodeMatrix* xMatrix = nullptr;
        int xCol = 0;
        VLT::Interfaces::NodeMatrix* yMatrix = nullptr;
        int yCol = 0;
        VLT::Interfaces::NodeMatrix* names = nullptr;
    };
    struct SeriesRecord
    {
        QString guid;
        InternalScatterColProperty* property = nullptr;
        QStringList shapeGUIDs;
    };

    // Frame steps after the cast: plot, table, picker and marking connections.
    void buildPlotAndConnections();
    // Before createSetCurves and addSetActions.
    void setOtherSetName(const QString& name) { m_otherSetName = name; }
    // Before the first draw: with both sets shown the table lists the other
    // set's samples below the calibration's (they need not be as many)
    // rather than its columns beside them.
    void setSetsStacked(bool stacked) { m_setsStacked = stacked; }
    void createSetCurves(const SeriesRecord& cal, const SeriesRecord& val);
    // "Calibration Set" and the other set (named by setOtherSetName,
    // "Cross-validation" by default) with their pair rule.
    void addSetActions(Qtitan::RibbonGroup* group, bool calChecked, bool valChecked);
    // Layout, "Mark Reverse", the node's marks and the label panel.
    void finishFrame(bool labelPanel);
    // Draws the shown sets, fills the table (y before x when yFirst), makes
    // the shown sets' matrices current, redraws marks and difference shapes.
    void drawSets(const SetSource& cal, const SetSource& val, bool yFirst);
    // The label panel follows set and component changes.
    void connectLabelPanel(QAction* action);
    void connectLabelPanel(QComboBox* box);

    Qtitan::RibbonPage* m_page = nullptr;
    QAction* m_calAction = nullptr;
    QAction* m_valAction = nullptr;
    QAction* m_suggestedAction = nullptr;
    std::unique_ptr<SymbolCurve> m_calCurve;
    std::unique_ptr<SymbolCurve> m_valCurve;
    arma::vec m_calX, m_calY, m_valX, m_valY;
    // Work vectors of the marking slots.
    arma::vec m_markedX, m_markedY;

private:
    QVector<ResultWindow::MarkSet> markSets() const;
    void deleteCurves();
    void plotSet(std::unique_ptr<SymbolCurve>& curve, arma::vec& x, arma::vec& y);
    void hideSet(std::unique_ptr<SymbolCurve>& curve);
    void emitMarks();

    QPointer<VLT::Interfaces::NodeMatrix> m_calNames;
    QPointer<VLT::Interfaces::NodeMatrix> m_valNames;
    QString m_calGUID;
    QString m_valGUID;
    QString m_otherSetName;
    bool m_setsStacked = false;
};
