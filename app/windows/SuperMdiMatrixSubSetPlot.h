#pragma once
// Windows of the multi-curve plot nodes: one plot item per curve, a ribbon
// group choosing each curve's row or column and, for the external node, a
// "Plot" group switching every curve's style (line, scatter, stick, area, bar).

#include "MdiChildMatrixPlot.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVector>

class QwtPlotMultiBarChart;
class SuperExternalMdiPlotItem;
class SuperInternalMdiPlotItem;

namespace VLT {
namespace Interfaces {
class NodeBase;
class SuperNodeMatrixSubSetPlotExternal;
class SuperNodeMatrixSubSetPlotInternal;
} // namespace Interfaces
} // namespace VLT

class SuperMdiMatrixSubSetPlotExternal : public MdiChildMatrixPlot
{
    Q_OBJECT
public:
    SuperMdiMatrixSubSetPlotExternal(Qtitan::RibbonPage* page, VLT::Interfaces::NodeBase* node);
    ~SuperMdiMatrixSubSetPlotExternal() override;

    // Redraws every curve; bar-style curves through plotBars.
    void plotCurves();
    // A new grouped bar chart from the curves in bar style.
    void plotBars();
    // Every curve takes the style; the node keeps it.
    void setAllStyles(int style);

    const QVector<QString>& curveGuids() const { return m_curveGuids; }
    SuperExternalMdiPlotItem* item(const QString& guid) const { return m_items.value(guid); }
    QwtPlotMultiBarChart* barChart() const { return m_barChart; }
    Qtitan::RibbonGroup* plotGroup() const { return m_plotGroup; }
    Qtitan::RibbonGroup* curveGroup() const { return m_curveGroup; }

public slots:
    void slot_plotLine();
    void slot_plotDot();
    void slot_plotStick();
    void slot_plotArea();
    void slot_plotBar();

protected:
    // Items go before the base frees the plot with whatever is attached to it.
    void closeEvent(QCloseEvent* event) override;

private:
    void createItems();
    void createRibbonGroups();
    void releaseItems();

    VLT::Interfaces::SuperNodeMatrixSubSetPlotExternal* m_node = nullptr;
    QVector<QString> m_curveGuids;
    QMap<QString, SuperExternalMdiPlotItem*> m_items;
    QwtPlotMultiBarChart* m_barChart = nullptr;
    QPointer<Qtitan::RibbonGroup> m_plotGroup;
    QPointer<Qtitan::RibbonGroup> m_curveGroup;
};

class SuperMdiMatrixSubSetPlotInternal : public MdiChildMatrixPlot
{
    Q_OBJECT
public:
    SuperMdiMatrixSubSetPlotInternal(Qtitan::RibbonPage* page, VLT::Interfaces::NodeBase* node);
    ~SuperMdiMatrixSubSetPlotInternal() override;

    void plotCurves();

    const QVector<QString>& curveGuids() const { return m_curveGuids; }
    SuperInternalMdiPlotItem* item(const QString& guid) const { return m_items.value(guid); }
    Qtitan::RibbonGroup* curveGroup() const { return m_curveGroup; }

public slots:
    // Kept without effect: the internal curves take their style from their editors.
    void slot_plotLine() {}
    void slot_plotDot() {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createItems();
    void createRibbonGroups();
    void releaseItems();

    VLT::Interfaces::SuperNodeMatrixSubSetPlotInternal* m_node = nullptr;
    QVector<QString> m_curveGuids;
    QMap<QString, SuperInternalMdiPlotItem*> m_items;
    QPointer<Qtitan::RibbonGroup> m_curveGroup;
};
