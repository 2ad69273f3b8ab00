#pragma once
// Base of the windows that show the outcome of a variable selection: the
// result plot of one value per variable with its threshold line(s) and the
// marks of the selected and forced variables, beside a sortable, copyable
// table of the selected variables; on request a table of all variables in
// their place, filled the first time it is shown. The plot node's parent is
// the selection command that keeps the outcome.

#include "windows/MdiChildMatrixPlot.h"

#include "plots/varsel/NodeVarSelPlots.h"

#include <QMap>
#include <QPointer>
#include <QStandardItemModel>
#include <QString>
#include <QVector>

#include <armadillo>

#include <memory>
#include <vector>

class QMenu;
class QSplitter;
class QTableView;
class QwtPlotCurve;

class MdiVarSelBase : public MdiChildMatrixPlot
{
    Q_OBJECT
public:
    // node: a variable-selection plot node; anything else leaves the window empty.
    MdiVarSelBase(Qtitan::RibbonPage* page, VLT::Interfaces::NodeBase* node);
    ~MdiVarSelBase() override;

    QTableView* selectedVarTable() const { return m_selectedVarTable; }
    QTableView* allVarTable() const { return m_allVarTable; }
    QStandardItemModel& selectedVarModel() { return m_selectedVarModel; }
    QStandardItemModel& allVarModel() { return m_allVarModel; }
    QSplitter* splitter() const { return m_splitter; }
    QMenu* allVarMenu() const { return m_allVarMenu; }
    QMenu* selectedVarMenu() const { return m_selectedVarMenu; }
    // State text by variable number (1-based).
    const QMap<int, QString>& varStates() const { return m_varStates; }
    // Null where the window drew no such curve.
    QwtPlotCurve* basicResultCurve() const { return m_basicResultCurve; }
    QwtPlotCurve* horizontalLine1() const { return m_horizontalLine1; }
    QwtPlotCurve* horizontalLine2() const { return m_horizontalLine2; }
    QwtPlotCurve* selectedCurve() const { return m_selectedCurve; }
    QwtPlotCurve* forceIncludeCurve() const { return m_forceIncludeCurve; }
    QwtPlotCurve* forceExcludeCurve() const { return m_forceExcludeCurve; }
    QwtPlotCurve* noiseCurve() const { return m_noiseCurve; }
    // Whether the table of all variables is shown in place of plot and selection.
    bool showsAllVariables() const { return m_showingAllVars; }

signals:
    // The table of all variables was shown while it had no rows.
    void firstShowAllVarTableSignal();

public slots:
    void showSelectedVarInTable();
    void showAllVarInTable();
    void showContextMenu(const QPoint& pos);
    void showContextMenuSelectedVar(const QPoint& pos);
    // Initial sort (by "#", ascending) and header icons of a table.
    void changeHeader0Icon(bool selectedVarTable = true);
    void changeSortSelectedVarTable(int column);
    void changeSortAllVarTable(int column);
    void changeHeader0IconForNoValCol(bool selectedVarTable = true);
    void changeSortForNoValColSelectedVarTable(int column);
    void changeSortForNoValColAllVarTable(int column);
    // Headers "#", "Value", "State" (with a value column) or "#", "State".
    void initTable();
    void initTableForNoValCol();
    virtual void doWhenFirstShowAllVarTable() = 0;
    // Copy the selected cells of a table; false when none is selected.
    bool copySlotSelectedVar();
    bool copySlotAllVar();

protected:
    // The windows with a value column: the curves, marks, styles and the
    // selected-variables table of values (one per variable; the last
    // noiseCount belong to the noise variables), with one threshold line or two.
    void showValues(const arma::rowvec& values, unsigned noiseCount, bool oneLine);
    // The windows without a value column: states of the command's variables.
    void showStates();
    // The first-show body of the windows without a value column.
    void fillAllStates();

    void drawResultCurves(const arma::rowvec& values, bool oneLine, unsigned noiseCount);
    void drawHorizontalLine(const arma::rowvec& values, const double& threshold, bool oneLine);
    void drawSelectionMarks(const arma::rowvec& values);
    // Marks the selected and forced variables at their points (x, y);
    // withStates records their states as well.
    void drawMarksAt(const arma::vec& x, const arma::vec& y, bool withStates);
    void applyPlotProperties();
    void fillSelectedVarTable(const arma::rowvec& values, unsigned noiseCount);
    void fillAllVarTable(const arma::rowvec& values, unsigned noiseCount);
    void fillSelectedVarTableForNoValCol(int varCount);
    void fillAllVarTableForNoValCol(int varCount);
    bool copyIndexesToClipboard(const QModelIndexList& indexes);

    // A curve the window owns, not yet drawn; kept until the plot goes.
    QwtPlotCurve* newCurve(const QString& title, const QString& guid);
    // After the values are drawn: the scales follow them; the threshold
    // line (two with twoLines) and the three mark curves are made, undrawn.
    void createLineAndMarkCurves(const QString& line1, const QString& line2, bool twoLines);
    // Draws the points as dots on the curve, or leaves it undrawn without points.
    void plotPoints(QwtPlotCurve* curve, const QVector<QPointF>& points);
    // The forced and selected indexes of the command that name one of count
    // variables, in stored order.
    QVector<int> validIndexes(const arma::Col<unsigned int>& stored, arma::uword count) const;
    VLT::Interfaces::NodeCommandVarSel* command() const;
    // The node as the window's own plot-node class, its typed command pointer
    // set to its parent when that is of the class's command class; null for
    // a node of another class.
    template <class Plot, class Command>
    static Plot* bindPlotNode(VLT::Interfaces::NodeBase* node)
    {
        auto* plot = qobject_cast<Plot*>(node);
        if (plot)
            plot->m_pNodeCommand = qobject_cast<Command*>(node->GetParent());
        return plot;
    }
    QwtPlot* plot() const;
    // Default titles go only onto a node never opened before.
    bool titlesWereFresh() const { return m_freshTitles; }

    // The windows without a plot (the selection is the method's own choice):
    // states only, the plot pane closed, "Selected Data" on the table's menu.
    void showStatesWithoutPlot();

    // The plot's controls are off while they have nothing to act on: the
    // ribbon page while the table of all variables is shown; in a window
    // without a plot only its own groups, always. Other windows share the
    // page, so it is enabled again when this window is hidden or closed.
    void setPlotControlsEnabled(bool on);
    void updatePlotControls();

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    QPointer<VLT::Interfaces::NodeVarSelPlotBase> m_varSelPlotNode;
    QwtPlotCurve* m_basicResultCurve = nullptr;
    QwtPlotCurve* m_horizontalLine1 = nullptr;
    QwtPlotCurve* m_horizontalLine2 = nullptr;
    QwtPlotCurve* m_selectedCurve = nullptr;
    QwtPlotCurve* m_forceIncludeCurve = nullptr;
    QwtPlotCurve* m_forceExcludeCurve = nullptr;
    QwtPlotCurve* m_noiseCurve = nullptr;
    QTableView* m_selectedVarTable = nullptr;
    QTableView* m_allVarTable = nullptr;
    QStandardItemModel m_selectedVarModel;
    QStandardItemModel m_allVarModel;
    QSplitter* m_splitter = nullptr;
    QMap<int, QString> m_varStates;
    QMenu* m_allVarMenu = nullptr;
    QMenu* m_selectedVarMenu = nullptr;
    bool m_selectedVarAscending[3] = {false, false, false};
    bool m_allVarAscending[3] = {false, false, false};

private:
    void buildWidgets(Qtitan::RibbonPage* page);
    void setDefaultTitles();
    void sortColumn(bool selectedVarTable, int column, int columns);
    void setHeaders(const QStringList& titles);
    void releaseCurves();

    std::vector<std::unique_ptr<QwtPlotCurve>> m_curves;
    bool m_freshTitles = false;
    bool m_showingAllVars = false;
    bool m_withoutPlot = false;
};
