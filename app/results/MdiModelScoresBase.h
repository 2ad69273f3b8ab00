#pragma once
// Score windows: the calibration scores beside those of the cross-validation
// (of a model) or of new samples (of a prediction or validation node) on two
// chosen components, with an optional Hotelling's T2 ellipse at a chosen level.

#include "results/ResultScatterWindow.h"

class PlotCurve;
namespace VLT { namespace Interfaces { class NodeMatrixSubSetPlot; class NodeModelScoresBase; } }

// The fields of a score plot node the window reads and writes.
struct ScoresBinding
{
    QPointer<VLT::Interfaces::NodeMatrix>* cal = nullptr;
    QPointer<VLT::Interfaces::NodeMatrix>* other = nullptr;
    const arma::mat* const* ellipse = nullptr;
    QString calGUID;
    QString otherGUID;
    InternalScatterColProperty* calProperty = nullptr;
    InternalScatterColProperty* otherProperty = nullptr;
    int* x = nullptr;
    int* y = nullptr;
    int* level = nullptr;
    bool* calShown = nullptr;
    bool* otherShown = nullptr;
    bool* ellipseShown = nullptr;
    // Empty: "Cross-validation".
    QString otherSetName;
    // The window that binds makes the label panel itself.
    bool ownLabelPanel = false;
    // The other set holds other samples: the table lists them below the calibration's.
    bool stackedSets = false;
};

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
    // For plot nodes of other kinds: the binding names the node's fields.
    MdiModelScoresBase(Qtitan::RibbonPage* page, QObject* node, const ScoresBinding& binding);
    void closeEvent(QCloseEvent* event) override;

private:
    void buildGroup();
    void deleteEllipse();

    QPointer<VLT::Interfaces::NodeMatrixSubSetPlot> m_node;
    ScoresBinding m_b;
    QComboBox* m_xBox = nullptr;
    QComboBox* m_yBox = nullptr;
    QComboBox* m_percentBox = nullptr;
    QAction* m_t2Action = nullptr;
    std::unique_ptr<PlotCurve> m_ellipse;
};
