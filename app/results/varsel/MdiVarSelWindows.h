/*
 * Turns the result of a selection command into the window that shows it. A small policy type picks
 * the row or column of ratings from the command, and a window template combines that policy with a
 * plot node class and a command class. The constructor binds the node first and then shows the
 * values; doWhenFirstShowAllVarTable fetches them again through the same accessors. Commands
 * without ratings use a second template, which fills in states and turns the plot controls off.
 * The concrete classes at the end only choose template arguments, add Q_OBJECT and inherit the
 * constructor.
 */
#pragma once
// The result window of each variable-selection method: one class per plot
// node class, bound to the command that owns the node. The methods that rate
// every variable show their ratings (one value per variable) through
// MdiVarSelValueWindow; CARS and stepwise MLR choose the variables
// themselves and show states only, without a plot.

#include "results/varsel/MdiVarSelBase.h"

#include "plots/varsel/NodeVarSelPlots.h"
#include "varsel/NodeCommandVarSelCarsPLS.h"
#include "varsel/NodeCommandVarSelClassSeparation.h"
#include "varsel/NodeCommandVarSelMCUVE.h"
#include "varsel/NodeCommandVarSelMIA.h"
#include "varsel/NodeCommandVarSelMW.h"
#include "varsel/NodeCommandVarSelRandomfrog.h"
#include "varsel/NodeCommandVarSelSR.h"
#include "varsel/NodeCommandVarSelStepMLR.h"
#include "varsel/NodeCommandVarSelUVE.h"
#include "varsel/NodeCommandVarSelVIP.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

// How a method's command gives its values: of(command), the noise count and
// whether the threshold bounds the values from both sides.
namespace VarSelValues {

// An empty matrix gives an empty vector, because row(0) would be out of bounds there.
inline arma::rowvec firstRow(const arma::mat& m)
{
    return m.n_rows ? arma::rowvec(m.row(0)) : arma::rowvec();
}
// A 3 x 10 matrix gives row 2 with its 10 values. Without the check, n_rows - 1 would wrap round
// for an empty matrix, as the count is unsigned.
inline arma::rowvec lastRow(const arma::mat& m)
{
    return m.n_rows ? arma::rowvec(m.row(m.n_rows - 1)) : arma::rowvec();
}
// Transposed so that the column fits the row vector the windows work with: an 8 x 3 matrix gives
// the 8 values of column 2.
inline arma::rowvec lastColumn(const arma::mat& m)
{
    return m.n_cols ? arma::rowvec(m.col(m.n_cols - 1).t()) : arma::rowvec();
}

// One line at +threshold, no noise variables.
struct OneLine
{
    // Handed to showValues by the window template; the policies derived from this struct inherit
    // it together with noise().
    static constexpr bool oneLine = true;
    // The command is ignored, but the parameter keeps the call the same as for TValues::noise, so
    // the window template can use either.
    template <class Command>
    static unsigned noise(const Command&)
    {
        return 0;
    }
};

// UVE and MC-UVE: t-values with the appended noise variables last, lines at
// plus and minus the threshold.
struct TValues
{
    // This struct does not derive from OneLine, since both the line count and the noise count
    // differ.
    static constexpr bool oneLine = false;
    // With 10 variables and 5 noise variables the row holds 15 values, and noise() tells that the
    // last 5 are not real variables.
    template <class Command>
    static arma::rowvec of(const Command& c)
    {
        return firstRow(c.getUVE().t_values);
    }
    template <class Command>
    static unsigned noise(const Command& c)
    {
        // Clamped before the cast: -1 would otherwise become 4294967295 noise variables. The
        // literal 0 also ties getNoisVarNum to returning int, as std::max deduces one type from
        // both arguments.
        return unsigned(std::max(c.getNoisVarNum(), 0));
    }
};

// Adds only of(), a template that fits any command class with a VIP matrix. Inside it, c.VIP is
// the command's member and not this struct.
struct VIP : OneLine
{
    template <class Command>
    static arma::rowvec of(const Command& c)
    {
        return lastRow(c.VIP);
    }
};

struct SR : OneLine
{
    // Only the last row counts: a 4 x 20 matrix gives 20 ratings, and the three rows before it are
    // ignored.
    template <class Command>
    static arma::rowvec of(const Command& c)
    {
        return lastRow(c.SR);
    }
};

struct MIAPValues : OneLine
{
    template <class Command>
    static arma::rowvec of(const Command& c)
    {
        // The transpose turns the column of p-values into the row that the return type needs.
        return c.getMIA().pvalue.t();
    }
};

struct FrogProbabilities : OneLine
{
    template <class Command>
    static arma::rowvec of(const Command& c)
    {
        return c.getRandomFrog().probability.t();
    }
};

// Moving window: the error of each window with the most components.
struct LastRMSEF : OneLine
{
    template <class Command>
    static arma::rowvec of(const Command& c)
    {
        // Gives one value for each row of getRMSEF(); the columns before the last are not shown.
        return lastColumn(c.getRMSEF());
    }
};

struct FisherCoefficients : OneLine
{
    template <class Command>
    static arma::rowvec of(const Command& c)
    {
        // Returned without reshaping, so getF() has to give something that converts to a row
        // vector.
        return c.getF();
    }
};

struct WValues : OneLine
{
    template <class Command>
    static arma::rowvec of(const Command& c)
    {
        return c.getW();
    }
};

} // namespace VarSelValues

// The windows with a value column. The values are read afresh from the
// command for the plot and again for the first fill of all variables.
template <class Plot, class Command, class Values>
class MdiVarSelValueWindow : public MdiVarSelBase
{
public:
    MdiVarSelValueWindow(Qtitan::RibbonPage* page, VLT::Interfaces::NodeBase* node) : MdiVarSelBase(page, node)
    {
        // Must come before showValues: values() and noise() reach the command through m_plotNode
        // and would give an empty row and 0 while it is null.
        m_plotNode = bindPlotNode<Plot, Command>(node);
        if (m_plotNode)
            showValues(values(), noise(), Values::oneLine);
    }

    // The row and the noise count are fetched together, so they fit each other even if the
    // command's result has changed since the constructor ran.
    void doWhenFirstShowAllVarTable() override
    {
        if (m_plotNode)
            fillAllVarTable(values(), noise());
    }

    // QPointer does not own the node. It turns null when the node is destroyed, and the accessors
    // below then give empty results instead of reading a dead object.
    QPointer<Plot> m_plotNode;

private:
    // Null when the node is gone or holds no command, so each caller tests the result before using
    // it.
    const Command* typedCommand() const { return m_plotNode ? m_plotNode->m_pNodeCommand.data() : nullptr; }
    arma::rowvec values() const
    {
        const Command* c = typedCommand();
        // Both branches are spelled out as rowvec so that the conditional has a single type.
        return c ? arma::rowvec(Values::of(*c)) : arma::rowvec();
    }
    unsigned noise() const
    {
        const Command* c = typedCommand();
        return c ? Values::noise(*c) : 0u;
    }
};

// CARS and stepwise MLR: the states of the variables, no plot.
template <class Plot, class Command>
class MdiVarSelStateWindow : public MdiVarSelBase
{
public:
    // A null node ends the constructor early, with no connection and no states shown. Otherwise
    // the first action of the menu also calls disablePlotOperation. Qt runs slots in the order
    // they were connected, so this one acts after the base's handler and leaves the plot controls
    // off.
    MdiVarSelStateWindow(Qtitan::RibbonPage* page, VLT::Interfaces::NodeBase* node) : MdiVarSelBase(page, node)
    {
        m_plotNode = bindPlotNode<Plot, Command>(node);
        if (!m_plotNode)
            return;
        // After the base's own "Back" connection.
        connect(m_allVarMenu->actions().value(0), &QAction::triggered, this,
                &MdiVarSelStateWindow::disablePlotOperation);
        showStatesWithoutPlot();
    }

    // There are only states to show here, so no row of values and no noise count is passed.
    void doWhenFirstShowAllVarTable() override { fillAllStates(); }
    // The window's own plot groups off; the shared page stays usable.
    void disablePlotOperation() { setPlotControlsEnabled(false); }

    QPointer<Plot> m_plotNode;
};

// Q_OBJECT sits in the concrete classes because moc does not support class templates; the same
// holds for the classes below. The using line passes on the constructor taking page and node,
// which would not be inherited otherwise.
class MdiVarSel_UVE_OPLS : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_UVE_OPLS,
                                                        VLT::Interfaces::NodeCommandVarSelOPLSUVE, VarSelValues::TValues>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

class MdiVarSel_UVE_OPLSDA
    : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_UVE_OPLSDA,
                                  VLT::Interfaces::NodeCommandVarSelOPLSDAUVE, VarSelValues::TValues>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

// Only the plot node and the command differ from the other UVE windows; the values, the noise
// count and the two lines come from TValues.
class MdiVarSel_UVE_PCR : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_UVE_PCR,
                                                       VLT::Interfaces::NodeCommandVarSelPCRUVE, VarSelValues::TValues>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

class MdiVarSel_UVE_PLS : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_UVE_PLS,
                                                       VLT::Interfaces::NodeCommandVarSelPLSUVE, VarSelValues::TValues>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

class MdiVarSel_UVE_PLSDA
    : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_UVE_PLSDA,
                                  VLT::Interfaces::NodeCommandVarSelPLSDAUVE, VarSelValues::TValues>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

// The VIP policy brings one line and a noise count of 0 through OneLine, so every value in the row
// stands for a real variable.
class MdiVarSel_VIP_OPLS : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_VIP_OPLS,
                                                        VLT::Interfaces::NodeCommandVarSelVIPOPLS, VarSelValues::VIP>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

class MdiVarSel_VIP_OPLSDA
    : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_VIP_OPLSDA,
                                  VLT::Interfaces::NodeCommandVarSelVIPOPLSDA, VarSelValues::VIP>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

class MdiVarSel_VIP_PCR : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_VIP_PCR,
                                                       VLT::Interfaces::NodeCommandVarSelVIPPCR, VarSelValues::VIP>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

class MdiVarSel_VIP_PLS : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_VIP_PLS,
                                                       VLT::Interfaces::NodeCommandVarSelVIPPLS, VarSelValues::VIP>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

class MdiVarSel_VIP_PLSDA
    : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_VIP_PLSDA,
                                  VLT::Interfaces::NodeCommandVarSelVIPPLSDA, VarSelValues::VIP>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

class MdiVarSel_SR_OPLS : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_SR_OPLS,
                                                       VLT::Interfaces::NodeCommandVarSelSROPLS, VarSelValues::SR>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

class MdiVarSel_SR_OPLSDA : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_SR_OPLSDA,
                                                         VLT::Interfaces::NodeCommandVarSelSROPLSDA, VarSelValues::SR>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

class MdiVarSel_SR_PLS : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_SR_PLS,
                                                      VLT::Interfaces::NodeCommandVarSelSRPLS, VarSelValues::SR>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

class MdiVarSel_SR_PLSDA : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_SR_PLSDA,
                                                        VLT::Interfaces::NodeCommandVarSelSRPLSDA, VarSelValues::SR>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

// The MCUVE commands share the TValues policy with UVE, so they too must offer getUVE() with
// t_values, and getNoisVarNum().
class MdiVarSel_MCUVE_OPLS
    : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_MCUVE_OPLS,
                                  VLT::Interfaces::NodeCommandVarSelOPLSMCUVE, VarSelValues::TValues>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

class MdiVarSel_MCUVE_OPLSDA
    : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_MCUVE_OPLSDA,
                                  VLT::Interfaces::NodeCommandVarSelOPLSDAMCUVE, VarSelValues::TValues>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

class MdiVarSel_MCUVE_PCR
    : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_MCUVE_PCR,
                                  VLT::Interfaces::NodeCommandVarSelPCRMCUVE, VarSelValues::TValues>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

class MdiVarSel_MCUVE_PLS
    : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_MCUVE_PLS,
                                  VLT::Interfaces::NodeCommandVarSelPLSMCUVE, VarSelValues::TValues>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

class MdiVarSel_MCUVE_PLSDA
    : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_MCUVE_PLSDA,
                                  VLT::Interfaces::NodeCommandVarSelPLSDAMCUVE, VarSelValues::TValues>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

class MdiVarSel_FisherCoefficient
    : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_FisherCoefficient,
                                  VLT::Interfaces::NodeCommandVarSelFisherCoeff, VarSelValues::FisherCoefficients>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

// The ratings are p-values, for which a low value and not a high one marks a notable variable.
class MdiVarSel_MIA_SVC : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_MIA_SVC,
                                                       VLT::Interfaces::NodeCommandVarSelMIA4SVC, VarSelValues::MIAPValues>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

class MdiVarSel_MIA_SVR : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_MIA_SVR,
                                                       VLT::Interfaces::NodeCommandVarSelMIA4SVR, VarSelValues::MIAPValues>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

// The ratings are errors, so a low value is the good one here as well.
class MdiVarSel_MWPLS : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_MWPLS,
                                                     VLT::Interfaces::NodeCommandVarSelMWPLS, VarSelValues::LastRMSEF>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

// Shares its policy with MdiVarSel_RandomFrogPLSDA, so both commands must offer getRandomFrog()
// with a probability column.
class MdiVarSel_RandomFrogPLS
    : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_RandomFrogPLS,
                                  VLT::Interfaces::NodeCommandVarSelRandomfrogPLS, VarSelValues::FrogProbabilities>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

class MdiVarSel_RandomFrogPLSDA
    : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_RandomFrogPLSDA,
                                  VLT::Interfaces::NodeCommandVarSelRandomfrogPLSDA, VarSelValues::FrogProbabilities>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

// This window and MdiVarSel_WeightedW read their values through the same getW() call and differ
// only in node and command class.
class MdiVarSel_UnweightedW
    : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_UnweightedW,
                                  VLT::Interfaces::NodeCommandVarSelUnweightedW, VarSelValues::WValues>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

class MdiVarSel_WeightedW
    : public MdiVarSelValueWindow<VLT::Interfaces::NodeVarSelPlot_WeightedW,
                                  VLT::Interfaces::NodeCommandVarSelWeightedW, VarSelValues::WValues>
{
    Q_OBJECT
public:
    using MdiVarSelValueWindow::MdiVarSelValueWindow;
};

// Takes no policy argument: the command's own choice is shown as states, so no ratings are asked
// for.
class MdiVarSel_CarsPLS
    : public MdiVarSelStateWindow<VLT::Interfaces::NodeVarSelPlot_CarsPLS, VLT::Interfaces::NodeCommandVarSelCarsPLS>
{
    Q_OBJECT
public:
    using MdiVarSelStateWindow::MdiVarSelStateWindow;
};

// Both template arguments go to bindPlotNode as a pair, so the node class and the command class
// must belong to the same method.
class MdiVarSel_StepMLR
    : public MdiVarSelStateWindow<VLT::Interfaces::NodeVarSelPlot_StepMLR, VLT::Interfaces::NodeCommandVarSelStepMLR>
{
    Q_OBJECT
public:
    using MdiVarSelStateWindow::MdiVarSelStateWindow;
};
