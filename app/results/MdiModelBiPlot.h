/*
 * Declares a plot window that holds the coordinates of two point sets, the curves drawn from them
 * and the ribbon controls that choose what is shown. The window owns its curves and origin lines
 * through unique pointers, and its accessors lend out raw pointers or references, so callers must
 * not delete them or keep them beyond the window. A second class adds only its own constructor,
 * and a protected base constructor takes the flag that tells the two variants apart.
 */
#pragma once
// Biplot windows: the calibration scores and the variable loadings of two
// components on one scatter (both scaled onto -1..1 by the node), optional
// lines from the origin to every loading, and two kinds of marks side by
// side: samples (score rows) and variables (loading columns).

#include "results/ResultWindowSupport.h"
#include "windows/MdiChildMatrixPlot.h"

#include <QPointer>

#include <armadillo>

#include <memory>
#include <vector>

class QComboBox;
class QwtPlotCurve;
class SymbolCurve;
namespace VLT {
namespace Interfaces {
class NodeModelBiplotBase;
} // namespace Interfaces
} // namespace VLT

class MdiModelBiPlotBase : public MdiChildMatrixPlot
{
    Q_OBJECT
public:
    MdiModelBiPlotBase(Qtitan::RibbonPage* page, QObject* node);
    ~MdiModelBiPlotBase() override;

    QComboBox* xComboBox() const { return m_xBox; }
    QComboBox* yComboBox() const { return m_yBox; }
    QAction* loadingsToOriginAction() const { return m_originAction; }
    Qtitan::RibbonGroup* lineGroup() const { return m_lineGroup; }
    SymbolCurve* scoreCurve() const { return m_scoreCurve.get(); }
    QwtPlotCurve* loadingCurve() const { return m_loadingCurve.get(); }
    QwtPlotCurve* sampleMarkCurve() const { return m_sampleMarkCurve.get(); }
    const std::vector<std::unique_ptr<QwtPlotCurve>>& originLines() const { return m_originLines; }
    const arma::vec& scoreX() const { return m_scoreX; }
    const arma::vec& scoreY() const { return m_scoreY; }
    const arma::vec& loadingX() const { return m_loadingX; }
    const arma::vec& loadingY() const { return m_loadingY; }

public slots:
    virtual void updatePlot();
    void markThisSlot(QStringList& guids, bool rowOrCol) override;
    void markOneByOne(QPointF pos);
    void markWithRect(QPointF from, QPointF to);
    void unmarkWithRect(QPointF from, QPointF to);
    void reverseMark();
    void unmarkAll() override;
    virtual void addLineToOrigin();

protected:
    // For derived classes, which choose the variant through orth. Virtual calls made while this
    // constructor runs reach this class's updatePlot and addLineToOrigin, not an override further
    // down.
    MdiModelBiPlotBase(Qtitan::RibbonPage* page, QObject* node, bool orth);
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void buildGroups();
    void createCurves();
    void deleteItems();
    ResultWindow::MarkSet sampleSet() const;
    ResultWindow::MarkSet variableSet() const;
    VLT::Interfaces::NodeMatrix* xScores() const;
    VLT::Interfaces::NodeMatrix* xLoadings() const;

    // Becomes null by itself when the node is destroyed before the window, so test it before each
    // use.
    QPointer<VLT::Interfaces::NodeModelBiplotBase> m_node;
    bool m_orth = false;
    Qtitan::RibbonPage* m_page = nullptr;
    QComboBox* m_xBox = nullptr;
    QComboBox* m_yBox = nullptr;
    QAction* m_originAction = nullptr;
    // Guarded as well, since a Qt object can be deleted elsewhere; lineGroup() may therefore
    // return null.
    QPointer<Qtitan::RibbonGroup> m_lineGroup;
    std::unique_ptr<SymbolCurve> m_scoreCurve;
    std::unique_ptr<QwtPlotCurve> m_loadingCurve;
    std::unique_ptr<QwtPlotCurve> m_sampleMarkCurve;
    std::vector<std::unique_ptr<QwtPlotCurve>> m_originLines;
    arma::vec m_scoreX, m_scoreY, m_loadingX, m_loadingY;
};

class MdiModelOrthBiPlotBase : public MdiModelBiPlotBase
{
    Q_OBJECT
public:
    MdiModelOrthBiPlotBase(Qtitan::RibbonPage* page, QObject* node);
};
