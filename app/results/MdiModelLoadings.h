#pragma once
// Windows that draw one value per variable of a model's loadings: the
// loadings of one component as a line, the OPLS orthogonal against
// predictive loadings, and the OPLS S-plot. Their points are variables, so
// their marks are variable marks shared with the model's other plots.

#include "results/ResultLineWindow.h"

namespace VLT {
namespace Interfaces {
class NodeModelLoadingBase;
class NodeModelOLoadingBase;
class NodeModelSplotBase;
} // namespace Interfaces
} // namespace VLT

class MdiModelLoadingBase : public ResultLineWindow
{
    Q_OBJECT
public:
    MdiModelLoadingBase(Qtitan::RibbonPage* page, QObject* node);
    ~MdiModelLoadingBase() override;

public slots:
    void updatePlot() override;

private:
    QPointer<VLT::Interfaces::NodeModelLoadingBase> m_node;
};

class MdiModelOrthOLoadingsBase : public ResultLineWindow
{
    Q_OBJECT
public:
    MdiModelOrthOLoadingsBase(Qtitan::RibbonPage* page, QObject* node);
    ~MdiModelOrthOLoadingsBase() override;

    QComboBox* xComboBox() const { return m_xBox; }
    QComboBox* yComboBox() const { return m_yBox; }

public slots:
    void updatePlot() override;

private:
    QPointer<VLT::Interfaces::NodeModelOLoadingBase> m_node;
    QComboBox* m_xBox = nullptr;
    QComboBox* m_yBox = nullptr;
};

class MdiModelOrthSplotBase : public ResultLineWindow
{
    Q_OBJECT
public:
    MdiModelOrthSplotBase(Qtitan::RibbonPage* page, QObject* node);
    ~MdiModelOrthSplotBase() override;

    QComboBox* xComboBox() const { return m_xBox; }
    QComboBox* yComboBox() const { return m_yBox; }

public slots:
    void updatePlot() override;
    // Both axes to the suggested component.
    void optimalActionSlot() override;

private:
    QPointer<VLT::Interfaces::NodeModelSplotBase> m_node;
    QComboBox* m_xBox = nullptr;
    QComboBox* m_yBox = nullptr;
};
