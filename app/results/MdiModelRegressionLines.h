#pragma once
// Line windows of the regression models: the coefficients of one response
// for one number of components over the X variables, and the Q residual of
// every calibration sample for one number of components. The orthogonal
// variants serve the OPLS and OPLS-DA models.

#include "results/ResultLineWindow.h"

namespace VLT {
namespace Interfaces {
class NodeModelBetaCoefficientsBase;
class NodeModelResidualsBase;
} // namespace Interfaces
} // namespace VLT

class MdiModelBetaCoefficientsBase : public ResultLineWindow
{
    Q_OBJECT
public:
    MdiModelBetaCoefficientsBase(Qtitan::RibbonPage* page, QObject* node);
    ~MdiModelBetaCoefficientsBase() override;

    // Null in the orthogonal variant.
    QComboBox* responseComboBox() const { return m_responseBox; }
    // The coefficient row last drawn.
    int coefficientRow() const { return m_row; }

public slots:
    void updatePlot() override;

protected:
    MdiModelBetaCoefficientsBase(Qtitan::RibbonPage* page, QObject* node, bool orth);

private:
    void build();
    void buildGroup();

    QPointer<VLT::Interfaces::NodeModelBetaCoefficientsBase> m_node;
    bool m_orth = false;
    QComboBox* m_responseBox = nullptr;
    int m_row = 0;
};

class MdiModelOrthBetaCoefficientsBase : public MdiModelBetaCoefficientsBase
{
    Q_OBJECT
public:
    MdiModelOrthBetaCoefficientsBase(Qtitan::RibbonPage* page, QObject* node);
};

class MdiModelResidualsBase : public ResultLineWindow
{
    Q_OBJECT
public:
    MdiModelResidualsBase(Qtitan::RibbonPage* page, QObject* node);
    ~MdiModelResidualsBase() override;

    // The residual column last drawn.
    int residualColumn() const { return m_column; }

public slots:
    void updatePlot() override;

protected:
    MdiModelResidualsBase(Qtitan::RibbonPage* page, QObject* node, bool orth);

private:
    void build();

    QPointer<VLT::Interfaces::NodeModelResidualsBase> m_node;
    bool m_orth = false;
    int m_column = 1;
};

class MdiModelOrthResidualsBase : public MdiModelResidualsBase
{
    Q_OBJECT
public:
    MdiModelOrthResidualsBase(Qtitan::RibbonPage* page, QObject* node);
};
