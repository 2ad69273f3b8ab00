#pragma once
// Predicted-against-reference windows: the fitted ("Calibration Set") and
// validation predictions of one response for one number of components,
// drawn against the reference responses. The orthogonal variant serves the
// OPLS and OPLS-DA models, whose sizes read "PC1 + k".

#include "results/ResultScatterWindow.h"

namespace VLT { namespace Interfaces { class NodeModelPredictedReferenceBase; } }

class MdiModelPredictedReferenceBase : public ResultScatterWindow
{
    Q_OBJECT
public:
    MdiModelPredictedReferenceBase(Qtitan::RibbonPage* page, QObject* node);
    ~MdiModelPredictedReferenceBase() override;

    QComboBox* responseComboBox() const { return m_responseBox; }
    QComboBox* componentComboBox() const { return m_componentBox; }
    // The prediction column and the reference column last drawn.
    int predictionColumn() const { return m_k; }
    int referenceColumn() const { return m_q; }

public slots:
    void updatePlot() override;
    void calAction() { calActionSlot(); }
    void valAction() { valActionSlot(); }
    void optimalActionSlot();

protected:
    MdiModelPredictedReferenceBase(Qtitan::RibbonPage* page, QObject* node, bool orth);

private:
    void build();
    void buildGroup();

    QPointer<VLT::Interfaces::NodeModelPredictedReferenceBase> m_node;
    bool m_orth = false;
    QComboBox* m_responseBox = nullptr;
    QComboBox* m_componentBox = nullptr;
    int m_k = 0;
    int m_q = 0;
};

class MdiModelOrthPredictedReferenceBase : public MdiModelPredictedReferenceBase
{
    Q_OBJECT
public:
    MdiModelOrthPredictedReferenceBase(Qtitan::RibbonPage* page, QObject* node);
};
