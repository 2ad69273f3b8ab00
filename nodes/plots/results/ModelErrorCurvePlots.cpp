/*
 * Builds two line plots that each show a calibration and a validation curve. A constructor sets
 * the plot kind, binds the two series to their style records and then refreshes icon and
 * description. state() pairs text keys with the members that make up the window state, while
 * bindSeries() turns the two guids into style pointers. CloneFrom() copies guids and choices and
 * then binds again, so the pointers follow the guids.
 */
#include "plots/results/ModelErrorCurvePlots.h"

#include "matrix/NodeMatrix.h"
#include "plots/results/ResultPlotState.h"

namespace VLT {
namespace Interfaces {

namespace {

// Passed to bind as a function, so bindSeries() itself creates no record. It differs from
// nextLine() only in the flag given to LineProperty.
std::unique_ptr<LineProperty> firstLine()
{
    return std::make_unique<LineProperty>(true);
}

std::unique_ptr<LineProperty> nextLine()
{
    return std::make_unique<LineProperty>(false);
}

} // namespace

// ---------------------------------------------------------------- per sample

NodeModelXOrY_ERCalValBase::NodeModelXOrY_ERCalValBase(const QString& name, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    ResultPlotSeries::setPlotKind(*this, PlotEachCol, PlotLine, 0);
    initInnateProperty();
    bindSeries();
    // True goes together with PlotEachCol above; change the two as a pair.
    m_bCurrentPlotNodeMatrixRowOrCol = true;
    setIconToThis();
    resetDescription(false);
}

NodeModelXOrY_ERCalValBase::~NodeModelXOrY_ERCalValBase()
{
    // Emitted here and not left to a base class, because this class's members still exist while
    // this body runs.
    EmitSignal_aboutToBeDeleted();
}

ResultPlotState NodeModelXOrY_ERCalValBase::state()
{
    ResultPlotState s(QStringLiteral("NodeModelXOrY_ERCalValBase"));
    // The keys are plain text, separate from the C++ names: renaming a member does not require a
    // new key. The matrix links are left out on purpose, as the owning model sets them.
    s.guid("m_calGUID", m_calGUID)
        .guid("m_valGUID", m_valGUID)
        .number("m_indexComboBox", m_indexComboBox)
        .flag("m_calAction", m_calAction)
        .flag("m_valAction", m_valAction)
        .flag("m_eAction", m_eAction)
        .flag("m_rAction", m_rAction)
        .flag("m_optimalAction", m_optimalAction);
    return s;
}

void NodeModelXOrY_ERCalValBase::bindSeries()
{
    // One list, empty at the start of a run, goes through both calls. Calibration comes first and
    // is the one paired with firstLine.
    QStringList taken;
    m_calProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_calGUID, firstLine, false);
    m_valProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_valGUID, nextLine, false);
}

void NodeModelXOrY_ERCalValBase::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    // The base part goes first, then the guids, then the binding. The source's m_calProperty and
    // m_valProperty are not copied, since they belong to its own property map. The matrix links
    // are not copied here either.
    NodeMatrixSubSetPlot::CloneFrom(other);
    // Another kind of node gives null here: only the base part is taken over, and the choices
    // below keep their values.
    if (const auto* o = qobject_cast<const NodeModelXOrY_ERCalValBase*>(&other)) {
        m_calGUID = o->m_calGUID;
        m_valGUID = o->m_valGUID;
        m_indexComboBox = o->m_indexComboBox;
        m_calAction = o->m_calAction;
        m_valAction = o->m_valAction;
        m_eAction = o->m_eAction;
        m_rAction = o->m_rAction;
        m_optimalAction = o->m_optimalAction;
    }
    bindSeries();
}

VLT_RESULT_PLOT_XML(NodeModelXOrY_ERCalValBase)

// ---------------------------------------------------------------- per model size

NodeModelXYERCalValBase::NodeModelXYERCalValBase(const QString& name, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    ResultPlotSeries::setPlotKind(*this, PlotEachCol, PlotLine, 0);
    // Totals per model size have no samples to mark.
    bIsNeedMarking = false;
    initInnateProperty();
    bindSeries();
    m_bCurrentPlotNodeMatrixRowOrCol = true;
    setIconToThis();
    resetDescription(false);
}

NodeModelXYERCalValBase::~NodeModelXYERCalValBase()
{
    EmitSignal_aboutToBeDeleted();
}

// Lists the X and Y switches in place of the combo box index and m_optimalAction of the per-sample
// plot.
ResultPlotState NodeModelXYERCalValBase::state()
{
    ResultPlotState s(QStringLiteral("NodeModelXYERCalValBase"));
    s.guid("m_calGUID", m_calGUID)
        .guid("m_valGUID", m_valGUID)
        .flag("m_calAction", m_calAction)
        .flag("m_valAction", m_valAction)
        .flag("m_eAction", m_eAction)
        .flag("m_rAction", m_rAction)
        .flag("m_xAction", m_xAction)
        .flag("m_yAction", m_yAction);
    return s;
}

void NodeModelXYERCalValBase::bindSeries()
{
    QStringList taken;
    m_calProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_calGUID, firstLine, false);
    m_valProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_valGUID, nextLine, false);
}

void NodeModelXYERCalValBase::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    // A NodeModelXOrY_ERCalValBase fails this cast in spite of its like-named members, so its
    // m_calAction, for instance, is not taken over.
    if (const auto* o = qobject_cast<const NodeModelXYERCalValBase*>(&other)) {
        m_calGUID = o->m_calGUID;
        m_valGUID = o->m_valGUID;
        m_calAction = o->m_calAction;
        m_valAction = o->m_valAction;
        m_eAction = o->m_eAction;
        m_rAction = o->m_rAction;
        m_xAction = o->m_xAction;
        m_yAction = o->m_yAction;
    }
    // Runs even when the cast failed, because the base copy may have changed the properties that
    // the two pointers refer to.
    bindSeries();
}

VLT_RESULT_PLOT_XML(NodeModelXYERCalValBase)

} // namespace Interfaces
} // namespace VLT
