#pragma once
// Windows of a prediction or validation that draw one column of each set's
// matrix over its samples: Hotelling's T2 or leverage with the T2 limit of a
// chosen level, the predicted response of a chosen response and model size,
// and the X sample residuals of a model size.

#include "results/PredictionResultWindow.h"

class QwtPlotCurve;
namespace VLT {
namespace Interfaces {
class NodePredictionBaseHotellingT2Leverage;
class NodePredictionBasePredicted;
class NodePredictionBaseResiduals;
} // namespace Interfaces
} // namespace VLT

class MdiPredictionBaseHotellingT2Leverage : public PredictionLineWindow
{
    Q_OBJECT
public:
    MdiPredictionBaseHotellingT2Leverage(Qtitan::RibbonPage* page, QObject* node);
    ~MdiPredictionBaseHotellingT2Leverage() override;

    QComboBox* componentComboBox() const { return componentBox(); }
    QComboBox* percentComboBox() const { return m_percentComboBox; }
    QAction* t2Action() const { return m_t2ValueAction; }
    QAction* leverageAction() const { return m_leverageValueAction; }
    // Null after the window closed.
    QwtPlotCurve* limitCurve() const { return m_limitCurve.get(); }

public slots:
    void updatePlot() override;
    void slot_updateRedLine();
    void slot_t2Action();
    void slot_levAction();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createRibbonGroup();
    void deleteLimitCurve();
    // The sets' T2 or leverage matrices become current; the limit shows with T2 only.
    void useStatistic(bool t2);

    QPointer<VLT::Interfaces::NodePredictionBaseHotellingT2Leverage> m_node;
    QAction* m_t2ValueAction = nullptr;
    QAction* m_leverageValueAction = nullptr;
    QComboBox* m_percentComboBox = nullptr;
    std::unique_ptr<QwtPlotCurve> m_limitCurve;
};

class MdiPredictionBasePredicted : public PredictionLineWindow
{
    Q_OBJECT
public:
    MdiPredictionBasePredicted(Qtitan::RibbonPage* page, QObject* node);

    QComboBox* yComboBox() const { return m_yComboBox; }
    QComboBox* pcComboBox() const { return m_pcComboBox; }
    // The column last drawn.
    int plottedColumn() const { return m_column; }

public slots:
    void updatePlot() override;
    void slot_valAction() { slot_calAction(); }

protected:
    QComboBox* componentBox() const override { return m_pcComboBox; }

private:
    void createRibbonGroup();

    QPointer<VLT::Interfaces::NodePredictionBasePredicted> m_node;
    QComboBox* m_yComboBox = nullptr;
    QComboBox* m_pcComboBox = nullptr;
    int m_column = 0;
};

class MdiPredictionBaseResiduals : public PredictionLineWindow
{
    Q_OBJECT
public:
    MdiPredictionBaseResiduals(Qtitan::RibbonPage* page, QObject* node);

    QComboBox* componentComboBox() const { return componentBox(); }

public slots:
    void updatePlot() override;

protected:
    // Entry n is the model of n components.
    int suggestedIndex(int optimal) const override { return optimal; }

private:
    QPointer<VLT::Interfaces::NodePredictionBaseResiduals> m_node;
};
