#pragma once
// Error-curve windows of a model: the explained or residual variance of every
// sample for one model size, and the total explained or residual variance of
// X or Y over the model sizes, each for the calibration and the
// cross-validation. The orthogonal variants serve the OPLS and OPLS-DA models.

#include "results/ResultWindowSupport.h"
#include "windows/MdiChildMatrixPlot.h"

#include <QPointer>

#include <armadillo>

#include <memory>

class LineProperty;
class QComboBox;
class QwtPlotCurve;
namespace VLT {
namespace Interfaces {
class NodeMatrix;
class NodeMatrixSubSetPlot;
class NodeModelXOrY_ERCalValBase;
class NodeModelXYERCalValBase;
} // namespace Interfaces
} // namespace VLT

class MdiModelXOrY_ERCalValBase : public MdiChildMatrixPlot
{
    Q_OBJECT
public:
    MdiModelXOrY_ERCalValBase(Qtitan::RibbonPage* page, QObject* node);
    ~MdiModelXOrY_ERCalValBase() override;

    QComboBox* componentComboBox() const { return m_componentBox; }
    // Null when the model suggests no count.
    QAction* suggestedAction() const { return m_suggestedAction; }
    QAction* calSetAction() const { return m_calAction; }
    QAction* valSetAction() const { return m_valAction; }
    QAction* explainedAction() const { return m_eAction; }
    QAction* residualsAction() const { return m_rAction; }
    // Null after the window closed.
    QwtPlotCurve* calCurve() const { return m_calCurve.get(); }
    QwtPlotCurve* valCurve() const { return m_valCurve.get(); }
    const arma::vec& calX() const { return m_calX; }
    const arma::vec& calY() const { return m_calY; }
    const arma::vec& valY() const { return m_valY; }

public slots:
    void updatePlot();
    void eActionSlot();
    void rActionSlot();
    void calActionSlot();
    void valActionSlot();
    void markThisSlot(QStringList& guids, bool rowOrCol) override;
    void markOneByOne(QPointF pos);
    void markWithRect(QPointF from, QPointF to);
    void unmarkWithRect(QPointF from, QPointF to);
    void reverseMark();
    void optimalActionSlot();

protected:
    MdiModelXOrY_ERCalValBase(Qtitan::RibbonPage* page, QObject* node, bool orth);
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void buildGroup();
    void deleteCurves();
    void hideCurve(QwtPlotCurve* curve);
    QVector<ResultWindow::MarkSet> markSets() const;
    void emitMarks();

    QPointer<VLT::Interfaces::NodeModelXOrY_ERCalValBase> m_node;
    bool m_orth = false;
    Qtitan::RibbonPage* m_page = nullptr;
    QComboBox* m_componentBox = nullptr;
    QAction* m_suggestedAction = nullptr;
    QAction* m_calAction = nullptr;
    QAction* m_valAction = nullptr;
    QAction* m_eAction = nullptr;
    QAction* m_rAction = nullptr;
    std::unique_ptr<QwtPlotCurve> m_calCurve;
    std::unique_ptr<QwtPlotCurve> m_valCurve;
    arma::vec m_calX, m_calY, m_valX, m_valY;
    // The matrices whose row GUIDs name the points of each set.
    QPointer<VLT::Interfaces::NodeMatrix> m_calNames;
    QPointer<VLT::Interfaces::NodeMatrix> m_valNames;
};

class MdiModelOrthXOrY_ERCalValBase : public MdiModelXOrY_ERCalValBase
{
    Q_OBJECT
public:
    MdiModelOrthXOrY_ERCalValBase(Qtitan::RibbonPage* page, QObject* node);
};

// The fields of a total-variance plot node the window reads and writes, and
// how it names and counts the sets: the calibration beside the model's
// cross-validation, or beside the samples of a prediction or validation node.
struct XYVarianceBinding
{
    QPointer<VLT::Interfaces::NodeMatrix>* calExplainedX = nullptr;
    QPointer<VLT::Interfaces::NodeMatrix>* valExplainedX = nullptr;
    QPointer<VLT::Interfaces::NodeMatrix>* calResidualX = nullptr;
    QPointer<VLT::Interfaces::NodeMatrix>* valResidualX = nullptr;
    QPointer<VLT::Interfaces::NodeMatrix>* calExplainedY = nullptr;
    QPointer<VLT::Interfaces::NodeMatrix>* valExplainedY = nullptr;
    QPointer<VLT::Interfaces::NodeMatrix>* calResidualY = nullptr;
    QPointer<VLT::Interfaces::NodeMatrix>* valResidualY = nullptr;
    QString calGUID;
    QString valGUID;
    LineProperty* calProperty = nullptr;
    LineProperty* valProperty = nullptr;
    bool* calShown = nullptr;
    bool* valShown = nullptr;
    bool* explained = nullptr;
    bool* residuals = nullptr;
    bool* x = nullptr;
    bool* y = nullptr;
    // The other set's name, the word that names it alone in a title, and the title first shown.
    QString valName;
    QString valWord;
    QString firstTitle;
    // The model sizes are the rows of positions; ticks names them.
    QPointer<VLT::Interfaces::NodeMatrix>* positions = nullptr;
    QPointer<VLT::Interfaces::NodeMatrix>* ticks = nullptr;
    // The table lists the other set first, in its curve's colour.
    bool valFirst = false;
    // "Original X" and "Original Y" lines through the origin.
    bool originLines = false;
};

class MdiModelXYERCalValBase : public MdiChildMatrixPlot
{
    Q_OBJECT
public:
    MdiModelXYERCalValBase(Qtitan::RibbonPage* page, QObject* node);
    ~MdiModelXYERCalValBase() override;

    QAction* calSetAction() const { return m_calAction; }
    QAction* valSetAction() const { return m_valAction; }
    QAction* explainedAction() const { return m_eAction; }
    QAction* residualsAction() const { return m_rAction; }
    QAction* xAction() const { return m_xAction; }
    QAction* yAction() const { return m_yAction; }
    QwtPlotCurve* calCurve() const { return m_calCurve.get(); }
    QwtPlotCurve* valCurve() const { return m_valCurve.get(); }

public slots:
    void updatePlot();
    void rActionSlot();
    void eActionSlot();
    void xActionSlot();
    void yActionSlot();
    void calActionSlot();
    void valActionSlot();

protected:
    MdiModelXYERCalValBase(Qtitan::RibbonPage* page, QObject* node, bool orth);
    // For plot nodes of other kinds: the binding names the node's fields.
    MdiModelXYERCalValBase(Qtitan::RibbonPage* page, QObject* node, const XYVarianceBinding& binding);
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void buildGroup();
    void deleteCurves();
    void hideCurve(QwtPlotCurve* curve);
    // Draws one block (X or Y) from its explained and residual pairs.
    void drawBlock(VLT::Interfaces::NodeMatrix* calExplained, VLT::Interfaces::NodeMatrix* valExplained,
                   VLT::Interfaces::NodeMatrix* calResidual, VLT::Interfaces::NodeMatrix* valResidual,
                   const QString& yTitle);

    QPointer<VLT::Interfaces::NodeMatrixSubSetPlot> m_node;
    XYVarianceBinding m_b;
    bool m_orth = false;
    Qtitan::RibbonPage* m_page = nullptr;
    QAction* m_calAction = nullptr;
    QAction* m_valAction = nullptr;
    QAction* m_eAction = nullptr;
    QAction* m_rAction = nullptr;
    QAction* m_xAction = nullptr;
    QAction* m_yAction = nullptr;
    std::unique_ptr<QwtPlotCurve> m_calCurve;
    std::unique_ptr<QwtPlotCurve> m_valCurve;
};

class MdiModelOrthXYERCalValBase : public MdiModelXYERCalValBase
{
    Q_OBJECT
public:
    MdiModelOrthXYERCalValBase(Qtitan::RibbonPage* page, QObject* node);
};
