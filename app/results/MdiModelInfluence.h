#pragma once
// Per-sample diagnostic windows of a model: Hotelling's T2 or leverage of
// every sample as a line with the T2 limit of a chosen level, the influence
// scatter of T2 or leverage against the Q residuals, and the PCA influence
// scatter of leverage against explained or residual variance. The orthogonal
// variants serve the OPLS and OPLS-DA models ("PC1 + k").

#include "results/ResultLineWindow.h"
#include "results/ResultScatterWindow.h"

namespace VLT {
namespace Interfaces {
class NodeModelInfluence2Base;
class NodeModelLeverageHotellingT2Base;
class NodePCAInfluence;
} // namespace Interfaces
} // namespace VLT

class MdiModelLeverageHotellingsT2Base : public ResultLineWindow
{
    Q_OBJECT
public:
    MdiModelLeverageHotellingsT2Base(Qtitan::RibbonPage* page, QObject* node);
    ~MdiModelLeverageHotellingsT2Base() override;

    QComboBox* percentComboBox() const { return m_percentBox; }
    QAction* t2Action() const { return m_t2Action; }
    QAction* leverageAction() const { return m_levAction; }
    // Null after the window closed.
    QwtPlotCurve* limitLine() const { return m_limitLine.get(); }
    // The value column last drawn.
    int valueColumn() const { return m_column; }

public slots:
    void updatePlot() override;
    void updateRedLine();
    void t2ActionSlot();
    void levActionSlot();

protected:
    MdiModelLeverageHotellingsT2Base(Qtitan::RibbonPage* page, QObject* node, bool orth);
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void buildGroup();
    void deleteLimitLine();
    void drawStatistic(VLT::Interfaces::NodeMatrix* values, const QString& title, const QString& xTitle,
                       const QString& yTitle, const QString& curveTitle);

    QPointer<VLT::Interfaces::NodeModelLeverageHotellingT2Base> m_node;
    bool m_orth = false;
    QComboBox* m_percentBox = nullptr;
    QAction* m_t2Action = nullptr;
    QAction* m_levAction = nullptr;
    std::unique_ptr<QwtPlotCurve> m_limitLine;
    int m_column = 0;
};

class MdiModelOrthLeverageHotellingsT2Base : public MdiModelLeverageHotellingsT2Base
{
    Q_OBJECT
public:
    MdiModelOrthLeverageHotellingsT2Base(Qtitan::RibbonPage* page, QObject* node);
};

class MdiModelInfluence2Base : public ResultScatterWindow
{
    Q_OBJECT
public:
    MdiModelInfluence2Base(Qtitan::RibbonPage* page, QObject* node);
    ~MdiModelInfluence2Base() override;

    QComboBox* componentComboBox() const { return m_componentBox; }
    QAction* t2Action() const { return m_t2Action; }
    QAction* leverageAction() const { return m_levAction; }

public slots:
    void updatePlot() override;
    void t2ActionSlot();
    void levActionSlot();
    void optimalActionSlot();

protected:
    MdiModelInfluence2Base(Qtitan::RibbonPage* page, QObject* node, bool orth);

private:
    void build();
    void buildGroup();

    QPointer<VLT::Interfaces::NodeModelInfluence2Base> m_node;
    bool m_orth = false;
    QComboBox* m_componentBox = nullptr;
    QAction* m_t2Action = nullptr;
    QAction* m_levAction = nullptr;
};

class MdiModelOrthInfluence2Base : public MdiModelInfluence2Base
{
    Q_OBJECT
public:
    MdiModelOrthInfluence2Base(Qtitan::RibbonPage* page, QObject* node);
};

class MdiPCAInfluence : public ResultScatterWindow
{
    Q_OBJECT
public:
    MdiPCAInfluence(Qtitan::RibbonPage* page, QObject* node);
    ~MdiPCAInfluence() override;

    QComboBox* componentComboBox() const { return m_componentBox; }
    QAction* explainedAction() const { return m_eAction; }
    QAction* residualsAction() const { return m_rAction; }

public slots:
    void updatePlot() override;
    void eActionSlot();
    void rActionSlot();
    void optimalActionSlot();

private:
    void buildGroup();

    QPointer<VLT::Interfaces::NodePCAInfluence> m_node;
    QComboBox* m_componentBox = nullptr;
    QAction* m_eAction = nullptr;
    QAction* m_rAction = nullptr;
};
