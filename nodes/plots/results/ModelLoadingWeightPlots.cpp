/*
 * Builds the plots that pair an X-side series with the Y loadings: two scatter plots and one that
 * draws the X side as a line. Each constructor sets the plot kind, creates the innate properties
 * and then has bindSeries turn the stored GUID keys into series pointers. CloneFrom copies the
 * keys and the user's choices and binds again, so that a copy works with its own series. The
 * state() methods list the values that belong in the saved XML.
 */
#include "plots/results/ModelLoadingWeightPlots.h"

#include "matrix/NodeMatrix.h"
#include "plots/results/ResultPlotState.h"

namespace VLT {
namespace Interfaces {

namespace {

// bind receives this function rather than a finished property, and the unique_ptr hands over
// ownership of whatever it makes.
std::unique_ptr<DotProperty> firstDot()
{
    return std::make_unique<DotProperty>(true);
}

std::unique_ptr<DotProperty> nextDot()
{
    return std::make_unique<DotProperty>(false);
}

std::unique_ptr<LineProperty> firstLine()
{
    return std::make_unique<LineProperty>(true);
}

std::unique_ptr<DotProperty> redDot()
{
    auto r = std::make_unique<DotProperty>(true);
    // Fill and outline are separate colours, so both are set; with only one, the other would keep
    // what the constructor gave it.
    r->m_symbolBrushColor = r->m_symbolPenColor = QColor(Qt::red);
    return r;
}

// Variable plots: one series per row of the loading matrices, marks are variable GUIDs.
void setUp(NodeMatrixSubSetPlot& plot, int curveType, int exteriorInteriorType)
{
    // Within this file PlotScatter goes with type 1 and PlotLine with type 0; keep the pairs
    // together when adding a plot.
    ResultPlotSeries::setPlotKind(plot, PlotEachRow, curveType, exteriorInteriorType);
    plot.m_bCurrentPlotNodeMatrixRowOrCol = false;
}

} // namespace

// ---------------------------------------------------------------- loading weights

NodeModelLoadingWeightsBase::NodeModelLoadingWeightsBase(const QString& name, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    setUp(*this, PlotScatter, 1);
    initInnateProperty();
    // Both series pointers stay null until this call, so nothing above it may use them.
    bindSeries();
    setIconToThis();
    resetDescription(false);
}

NodeModelLoadingWeightsBase::~NodeModelLoadingWeightsBase()
{
    // Runs in the destructor body, while the members still exist; they are destroyed only after it
    // returns.
    EmitSignal_aboutToBeDeleted();
}

ResultPlotState NodeModelLoadingWeightsBase::state()
{
    ResultPlotState s(QStringLiteral("NodeModelLoadingWeightsBase"));
    // The quoted names identify the values in saved XML. Renaming a member is harmless, but
    // changing its text would stop older files from matching.
    s.guid("m_loadingWeightsGUID", m_loadingWeightsGUID)
        .guid("m_yLoadingsGUID", m_yLoadingsGUID)
        .number("m_indexXComboBox", m_indexXComboBox)
        .number("m_indexYComboBox", m_indexYComboBox)
        .flag("m_bxActionIsChecked", m_bxActionIsChecked)
        .flag("m_byActionIsChecked", m_byActionIsChecked);
    return s;
}

void NodeModelLoadingWeightsBase::bindSeries()
{
    // The same list passes through both calls, so the second bind can see what the first one
    // recorded.
    QStringList taken;
    m_loadingWeightsProperty = ResultPlotSeries::bind<DotProperty>(*this, taken, m_loadingWeightsGUID, firstDot, false);
    m_yLoadingsProperty = ResultPlotSeries::bind<DotProperty>(*this, taken, m_yLoadingsGUID, nextDot, false);
}

void NodeModelLoadingWeightsBase::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    // The cast gives null when the source is another kind of plot; then just the inherited state
    // is copied and this plot's own choices stay.
    if (const auto* o = qobject_cast<const NodeModelLoadingWeightsBase*>(&other)) {
        m_loadingWeightsGUID = o->m_loadingWeightsGUID;
        m_yLoadingsGUID = o->m_yLoadingsGUID;
        m_indexXComboBox = o->m_indexXComboBox;
        m_indexYComboBox = o->m_indexYComboBox;
        m_bxActionIsChecked = o->m_bxActionIsChecked;
        m_byActionIsChecked = o->m_byActionIsChecked;
    }
    // Outside the if, because the inherited copy alone can already change the properties that the
    // pointers refer to.
    bindSeries();
}

// Supplies the three XML methods that the header declares for this class.
VLT_RESULT_PLOT_XML(NodeModelLoadingWeightsBase)

// ---------------------------------------------------------------- X/Y loadings scatter

NodeModelXYLoadingsBase::NodeModelXYLoadingsBase(const QString& name, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    setUp(*this, PlotScatter, 1);
    initInnateProperty();
    bindSeries();
    setIconToThis();
    resetDescription(false);
}

NodeModelXYLoadingsBase::~NodeModelXYLoadingsBase()
{
    EmitSignal_aboutToBeDeleted();
}

ResultPlotState NodeModelXYLoadingsBase::state()
{
    ResultPlotState s(QStringLiteral("NodeModelXYLoadingsBase"));
    s.guid("m_xLoadingsGUID", m_xLoadingsGUID)
        .guid("m_yLoadingsGUID", m_yLoadingsGUID)
        .number("m_indexXComboBox", m_indexXComboBox)
        .number("m_indexYComboBox", m_indexYComboBox)
        .flag("m_xAction", m_xAction)
        .flag("m_yAction", m_yAction);
    return s;
}

void NodeModelXYLoadingsBase::bindSeries()
{
    QStringList taken;
    m_xLoadingsProperty = ResultPlotSeries::bind<DotProperty>(*this, taken, m_xLoadingsGUID, firstDot, false);
    m_yLoadingsProperty = ResultPlotSeries::bind<DotProperty>(*this, taken, m_yLoadingsGUID, nextDot, false);
}

void NodeModelXYLoadingsBase::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    if (const auto* o = qobject_cast<const NodeModelXYLoadingsBase*>(&other)) {
        // The keys are copied but the series pointers are not: those belong to the source's
        // property map. The matrix links also stay as they are.
        m_xLoadingsGUID = o->m_xLoadingsGUID;
        m_yLoadingsGUID = o->m_yLoadingsGUID;
        m_indexXComboBox = o->m_indexXComboBox;
        m_indexYComboBox = o->m_indexYComboBox;
        m_xAction = o->m_xAction;
        m_yAction = o->m_yAction;
    }
    bindSeries();
}

VLT_RESULT_PLOT_XML(NodeModelXYLoadingsBase)

// ---------------------------------------------------------------- X/Y loadings line

NodeModelExteriorXYLoadingsBase::NodeModelExteriorXYLoadingsBase(const QString& name, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    // A line over the variables needs one component, which is why this class has a single index
    // where the scatter plots have two.
    setUp(*this, PlotLine, 0);
    initInnateProperty();
    bindSeries();
    setIconToThis();
    resetDescription(false);
}

NodeModelExteriorXYLoadingsBase::~NodeModelExteriorXYLoadingsBase()
{
    EmitSignal_aboutToBeDeleted();
}

ResultPlotState NodeModelExteriorXYLoadingsBase::state()
{
    ResultPlotState s(QStringLiteral("NodeModelExteriorXYLoadingsBase"));
    s.guid("m_xLoadingsGUID", m_xLoadingsGUID)
        .guid("m_yLoadingsGUID", m_yLoadingsGUID)
        .number("m_comboboxIndexValue", m_comboboxIndexValue)
        .flag("m_bXActionIsChecked", m_bXActionIsChecked)
        .flag("m_bYActionIsChecked", m_bYActionIsChecked)
        .flag("m_optimalAction", m_optimalAction);
    return s;
}

void NodeModelExteriorXYLoadingsBase::bindSeries()
{
    QStringList taken;
    // The two series differ in type here, so each template argument has to match both its factory
    // and the member that receives the pointer.
    m_xLoadingsProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_xLoadingsGUID, firstLine, false);
    m_yLoadingsProperty = ResultPlotSeries::bind<DotProperty>(*this, taken, m_yLoadingsGUID, redDot, false);
}

void NodeModelExteriorXYLoadingsBase::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    if (const auto* o = qobject_cast<const NodeModelExteriorXYLoadingsBase*>(&other)) {
        m_xLoadingsGUID = o->m_xLoadingsGUID;
        m_yLoadingsGUID = o->m_yLoadingsGUID;
        m_comboboxIndexValue = o->m_comboboxIndexValue;
        m_bXActionIsChecked = o->m_bXActionIsChecked;
        m_bYActionIsChecked = o->m_bYActionIsChecked;
        m_optimalAction = o->m_optimalAction;
    }
    bindSeries();
}

VLT_RESULT_PLOT_XML(NodeModelExteriorXYLoadingsBase)

} // namespace Interfaces
} // namespace VLT
