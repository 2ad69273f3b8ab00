#pragma once
// Score windows of the PCA, PCR, PLS and PLS-DA models: the calibration and
// validation scores on two chosen components, with an optional Hotelling's
// T2 ellipse at a chosen significance level.

#include "results/ResultScatterWindow.h"

class PlotCurve;
namespace VLT { namespace Interfaces { class NodeModelScoresBase; } }

class MdiModelScoresBase : public ResultScatterWindow
{
    Q_OBJECT
public:
    MdiModelScoresBase(Qtitan::RibbonPage* page, QObject* node);
    ~MdiModelScoresBase() override;

    QComboBox* xComboBox() const { return m_xBox; }
    QComboBox* yComboBox() const { return m_yBox; }
    QComboBox* percentComboBox() const { return m_percentBox; }
    QAction* hotellingT2Action() const { return m_t2Action; }
    // Null until built and after the window closed.
    PlotCurve* ellipseCurve() const { return m_ellipse.get(); }

public slots:
    void updatePlot() override;
    void hotellingT2EllipseActionSlot();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildGroup();
    void deleteEllipse();

    QPointer<VLT::Interfaces::NodeModelScoresBase> m_node;
    QComboBox* m_xBox = nullptr;
    QComboBox* m_yBox = nullptr;
    QComboBox* m_percentBox = nullptr;
    QAction* m_t2Action = nullptr;
    std::unique_ptr<PlotCurve> m_ellipse;
};
