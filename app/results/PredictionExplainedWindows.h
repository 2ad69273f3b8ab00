#pragma once
// Explained and residual variance of a prediction or validation beside the
// model's calibration: the X block per model size, each sample for one model
// size, and the X or the Y block per model size.

#include "results/MdiModelErrorCurves.h"
#include "results/PredictionResultWindow.h"

namespace VLT {
namespace Interfaces {
class NodePredictionBaseXExplainedResiduals;
class NodePredictionBaseXSampleExplainedResiduals;
} // namespace Interfaces
} // namespace VLT

// "Explained" or "Residuals": exactly one is checked, and it chooses which
// pair of the node's matrices is current.
class PredictionVarianceWindow : public PredictionLineWindow
{
    Q_OBJECT
public:
    using PredictionLineWindow::PredictionLineWindow;

    QAction* explainedAction() const { return m_explainedAction; }
    QAction* residualsAction() const { return m_residualsAction; }

public slots:
    void slot_eAction();
    void slot_rAction();

protected:
    // Where the node keeps each set's residual and explained matrices.
    struct Pairs
    {
        QPointer<VLT::Interfaces::NodeMatrix>* calResidual = nullptr;
        QPointer<VLT::Interfaces::NodeMatrix>* calExplained = nullptr;
        QPointer<VLT::Interfaces::NodeMatrix>* preResidual = nullptr;
        QPointer<VLT::Interfaces::NodeMatrix>* preExplained = nullptr;
    };

    void addVarianceActions(Qtitan::RibbonGroup* group, bool explained, bool residuals);
    // The toggles first, then the redraw.
    void connectVarianceActions();
    // The explained (or residual) matrices of both sets become current.
    void usePair(bool explained);
    bool explainedShown() const;
    bool residualsShown() const;
    // The title of the shown sets and the checked action; empty when none is.
    QString varianceTitle(const QString& both, const QString& calAlone, const QString& preAlone) const;

    QAction* m_explainedAction = nullptr;
    QAction* m_residualsAction = nullptr;
    Pairs m_pairs;
};

class MdiPredictionBaseXExplainedResiduals : public PredictionVarianceWindow
{
    Q_OBJECT
public:
    MdiPredictionBaseXExplainedResiduals(Qtitan::RibbonPage* page, QObject* node);

public slots:
    void updatePlot() override;

private:
    QPointer<VLT::Interfaces::NodePredictionBaseXExplainedResiduals> m_node;
};

class MdiPredictionBaseXSampleExplainedResiduals : public PredictionVarianceWindow
{
    Q_OBJECT
public:
    MdiPredictionBaseXSampleExplainedResiduals(Qtitan::RibbonPage* page, QObject* node);

    QComboBox* componentComboBox() const { return componentBox(); }

public slots:
    void updatePlot() override;

protected:
    // Entry n is the model of n components.
    int suggestedIndex(int optimal) const override { return optimal; }

private:
    QPointer<VLT::Interfaces::NodePredictionBaseXSampleExplainedResiduals> m_node;
};

class MdiPredictionBaseXYExplainedResiduals : public MdiModelXYERCalValBase
{
    Q_OBJECT
public:
    MdiPredictionBaseXYExplainedResiduals(Qtitan::RibbonPage* page, QObject* node);
};
