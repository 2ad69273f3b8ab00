#pragma once
// Scatter windows of a prediction or validation: the biplot of the scores of
// both sets with the model's loadings (and its orthogonal form), and the
// influence of each sample's Hotelling's T2 or leverage on its Q residual.

#include "results/PredictionResultWindow.h"

#include <armadillo>

#include <vector>

class QwtPlotCurve;
namespace VLT {
namespace Interfaces {
class NodePredictionBaseBiplot;
class NodePredictionBaseInfluence2;
} // namespace Interfaces
} // namespace VLT

class MdiPredictionBaseBiplot : public PredictionScatterWindow
{
    Q_OBJECT
public:
    MdiPredictionBaseBiplot(Qtitan::RibbonPage* page, QObject* node);
    ~MdiPredictionBaseBiplot() override;

    QComboBox* xComboBox() const;
    QComboBox* yComboBox() const;
    QAction* loadingsToOriginAction() const { return m_toOriginAction; }
    Qtitan::RibbonGroup* originGroup() const { return m_originGroup; }
    // Null until built and after the window closed.
    QwtPlotCurve* loadingCurve() const { return m_loadingCurve.get(); }
    const std::vector<std::unique_ptr<QwtPlotCurve>>& originLines() const { return m_originLines; }
    const arma::vec& loadingX() const { return m_loadingX; }
    const arma::vec& loadingY() const { return m_loadingY; }

public slots:
    void updatePlot() override;
    void addLineToOrigin();

protected:
    // orth: the loading sources are the node's set-2 matrices, the x row one further.
    MdiPredictionBaseBiplot(Qtitan::RibbonPage* page, QObject* node, bool orth);
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void createRibbonGroup();
    void createLoadingCurve();
    void deleteCurves();
    VLT::Interfaces::NodeMatrix* loadingSourceX() const;
    VLT::Interfaces::NodeMatrix* loadingSourceY() const;

    QPointer<VLT::Interfaces::NodePredictionBaseBiplot> m_node;
    bool m_orth = false;
    QPointer<Qtitan::RibbonGroup> m_originGroup;
    QAction* m_toOriginAction = nullptr;
    std::unique_ptr<QwtPlotCurve> m_loadingCurve;
    std::vector<std::unique_ptr<QwtPlotCurve>> m_originLines;
    arma::vec m_loadingX, m_loadingY;
};

class MdiPredictionOrthBaseBiplot : public MdiPredictionBaseBiplot
{
    Q_OBJECT
public:
    MdiPredictionOrthBaseBiplot(Qtitan::RibbonPage* page, QObject* node);
};

class MdiPredictionBaseInfluence2 : public PredictionScatterWindow
{
    Q_OBJECT
public:
    MdiPredictionBaseInfluence2(Qtitan::RibbonPage* page, QObject* node);

    QComboBox* componentComboBox() const { return componentBox(); }
    QAction* t2Action() const { return m_t2ValueAction; }
    QAction* leverageAction() const { return m_leverageValueAction; }
    // The Q-residual column last drawn.
    int residualColumn() const { return m_residualColumn; }

public slots:
    void updatePlot() override;
    void slot_t2Action();
    void slot_levAction();

private:
    void createRibbonGroup();
    // The sets' T2 or leverage matrices become the node's current X matrices.
    void useStatistic(bool t2);

    QPointer<VLT::Interfaces::NodePredictionBaseInfluence2> m_node;
    QAction* m_t2ValueAction = nullptr;
    QAction* m_leverageValueAction = nullptr;
    int m_residualColumn = 0;
};
