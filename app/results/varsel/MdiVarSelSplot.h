#pragma once
// The S-plot selection windows: every variable as a point, its predictive
// loading against the correlation of the predictive scores with it, the
// selected and forced variables marked, and vertical lines at plus and minus
// the threshold; the tables show the states of the variables.

#include "results/varsel/MdiVarSelBase.h"

#include "plots/varsel/NodeVarSelPlots.h"
#include "varsel/NodeCommandVarSelSPlot.h"

class MdiVarSelSplotBase : public MdiVarSelBase
{
    Q_OBJECT
public:
    QwtPlotCurve* allVarCurve() const { return m_allVarCurve; }

public slots:
    void doWhenFirstShowAllVarTable() override;
    void drawResultImage();
    void drawVerticalLine(const double& threshold);
    void drawMark();

protected:
    MdiVarSelSplotBase(Qtitan::RibbonPage* page, VLT::Interfaces::NodeBase* node);
    // Draws and tabulates the command's fit; null draws nothing.
    void showSplot(VLT::Interfaces::NodeCommandVarSelPlsFit* fit);

    QwtPlotCurve* m_allVarCurve = nullptr;

private:
    // The last rows of the loadings and the correlations, as long as the shorter.
    void points(arma::vec& x, arma::vec& y) const;

    QPointer<VLT::Interfaces::NodeCommandVarSelPlsFit> m_fit;
};

template <class Plot, class Command>
class MdiVarSelSplotWindow : public MdiVarSelSplotBase
{
public:
    MdiVarSelSplotWindow(Qtitan::RibbonPage* page, VLT::Interfaces::NodeBase* node) : MdiVarSelSplotBase(page, node)
    {
        m_plotNode = bindPlotNode<Plot, Command>(node);
        if (m_plotNode)
            showSplot(m_plotNode->m_pNodeCommand.data());
    }

    QPointer<Plot> m_plotNode;
};

class MdiVarSel_Splot_OPLS : public MdiVarSelSplotWindow<VLT::Interfaces::NodeVarSelPlot_Splot_OPLS,
                                                          VLT::Interfaces::NodeCommandVarSelOplsSPlot>
{
    Q_OBJECT
public:
    using MdiVarSelSplotWindow::MdiVarSelSplotWindow;
};

class MdiVarSel_Splot_OPLSDA : public MdiVarSelSplotWindow<VLT::Interfaces::NodeVarSelPlot_Splot_OPLSDA,
                                                            VLT::Interfaces::NodeCommandVarSelOplsDASPlot>
{
    Q_OBJECT
public:
    using MdiVarSelSplotWindow::MdiVarSelSplotWindow;
};
