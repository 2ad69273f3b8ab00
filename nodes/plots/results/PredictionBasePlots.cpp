/*
 * Builds the nodes behind the plots that set new samples against a model's calibration, from
 * scores and explained variance to influence, residuals and biplots, plus two support vector
 * variants. The factory creates them by node type. Those derived directly from
 * NodeMatrixSubSetPlot share one pattern: the constructor sets the plot kind through setUp(),
 * bindSeries() ties stored GUIDs to style records, and state() lists the fields that cloning and
 * XML work on. bindSeries() has to run again whenever those GUIDs change. The biplot also keeps
 * scaled copies of its matrices, which modifyScoreLoading() refreshes.
 */
#include "plots/results/PredictionBasePlots.h"

#include "core/NodeFactrory.h"
#include "plots/results/ResultPlotState.h"

#include <algorithm>

namespace VLT {
namespace Interfaces {

namespace {
// Gives the factory one plain function pointer per class. The node comes back without a parent and
// with a placeholder name, so whoever asks for it has to take ownership and name it.
template <typename T>
NodeBase* make()
{
    return new T(NodeFactrory::tr("Unknown"), nullptr);
}

// These constants exist for their constructors: they run during static initialisation and enter
// each class in the factory's node table under its type. The type listed here must be the one the
// class's constructor puts in m_nNodeType, or a node would be created again as another class. A
// new plot class needs its own entry.
const NodeFactoryRegistrar registerNodePredictionBaseScores(NodeFactrory::Table::Node, {NodeBase::NT_NodePredictionBaseScores}, &make<NodePredictionBaseScores>);
const NodeFactoryRegistrar registerNodePredictionBaseXExplainedResiduals(NodeFactrory::Table::Node, {NodeBase::NT_NodePredictionBaseXExplainedResiduals}, &make<NodePredictionBaseXExplainedResiduals>);
const NodeFactoryRegistrar registerNodePredictionBaseHotellingT2Leverage(NodeFactrory::Table::Node, {NodeBase::NT_NodePredictionBaseHotellingT2Leverage}, &make<NodePredictionBaseHotellingT2Leverage>);
const NodeFactoryRegistrar registerNodePredictionBasePredicted(NodeFactrory::Table::Node, {NodeBase::NT_NodePredictionBasePredicted}, &make<NodePredictionBasePredicted>);
const NodeFactoryRegistrar registerNodePredictionBaseXSampleExplainedResiduals(NodeFactrory::Table::Node, {NodeBase::NT_NodePredictionBaseXSampleExplainedResiduals}, &make<NodePredictionBaseXSampleExplainedResiduals>);
const NodeFactoryRegistrar registerNodePredictionBaseInfluence2(NodeFactrory::Table::Node, {NodeBase::NT_NodePredictionBaseInfluence2}, &make<NodePredictionBaseInfluence2>);
const NodeFactoryRegistrar registerNodePredictionBaseResiduals(NodeFactrory::Table::Node, {NodeBase::NT_NodePredictionBaseResiduals}, &make<NodePredictionBaseResiduals>);
const NodeFactoryRegistrar registerNodePredictionBaseBiplot(NodeFactrory::Table::Node, {NodeBase::NT_NodePredictionBaseBiplot}, &make<NodePredictionBaseBiplot>);
const NodeFactoryRegistrar registerNodePredictionOrthBiplot(NodeFactrory::Table::Node, {NodeBase::NT_NodePredictionOrthBiplot}, &make<NodePredictionOrthBiplot>);
const NodeFactoryRegistrar registerNodeSVCPredictedReference(NodeFactrory::Table::Node, {NodeBase::NT_NodeSVCPredictedReference}, &make<NodeSVCPredictedReference>);
const NodeFactoryRegistrar registerNodeSVRPredictedReference(NodeFactrory::Table::Node, {NodeBase::NT_NodeSVRPredictedReference}, &make<NodeSVRPredictedReference>);

// The calibration series takes the first style of the sequence, the new
// samples the next one.
std::unique_ptr<InternalScatterColProperty> calScatter()
{
    return std::make_unique<InternalScatterColProperty>(true);
}
std::unique_ptr<InternalScatterColProperty> preScatter()
{
    return std::make_unique<InternalScatterColProperty>(false);
}
std::unique_ptr<LineProperty> calLine()
{
    return std::make_unique<LineProperty>(true);
}
std::unique_ptr<LineProperty> preLine()
{
    return std::make_unique<LineProperty>(false);
}
// The symbols are switched on in the record itself, so each point of the line gets a marker. The
// plot per component uses this pair; the plots per sample use the bare lines.
std::unique_ptr<LineProperty> calMarkedLine()
{
    auto r = calLine();
    r->m_bEnableSymbol = true;
    return r;
}
std::unique_ptr<LineProperty> preMarkedLine()
{
    auto r = preLine();
    r->m_bEnableSymbol = true;
    return r;
}
// Loadings are dark cyan dots beside the scores.
std::unique_ptr<DotProperty> loadingDots()
{
    // False leaves the start of the style sequence to the calibration series. The colour is then
    // set outright, so the loadings do not depend on their place in that sequence.
    auto r = std::make_unique<DotProperty>(false);
    r->m_symbolBrushColor = r->m_symbolPenColor = QColor(Qt::darkCyan);
    r->m_symbolShapeStyle = 0;
    return r;
}

// The settings every node of the family starts with.
void setUp(NodeMatrixSubSetPlot& plot, int rowColType, int curveType, int exteriorInteriorType,
           bool predictionPlot)
{
    // The plot kind has to agree with the records bindSeries() asks for. Callers that pass
    // PlotScatter with 1 bind InternalScatterColProperty records, those that pass PlotLine with 0
    // bind LineProperty records; change both together.
    ResultPlotSeries::setPlotKind(plot, rowColType, curveType, exteriorInteriorType);
    plot.bIsPredictionPlot = predictionPlot;
    plot.m_bCurrentPlotNodeMatrixRowOrCol = true;
    // Their windows' tables stack calibration and prediction samples: marks go by GUID.
    plot.setProperty("bMarkByGUIDs", true);
}

// The member a window reads, the copy it is pointed at and the table the
// copy was made from.
struct Triple
{
    // References, so that a Triple passed by value still redirects the node's own pointers. Member
    // and source are QPointers and turn null when their matrix is deleted, while the copy has to
    // outlive the call because member is left pointing at it.
    QPointer<NodeMatrix>& member;
    NodeMatrix& copy;
    QPointer<NodeMatrix>& source;
};

// Scores per column and loadings per row into the copies; the new samples
// take the calibration's factor, so they stay comparable. Only the columns
// both score sets hold are scaled, and a zero column or row stays as it is.
void scaleTriple(Triple cal, Triple loadings, Triple pre)
{
    // A member pointing elsewhere than its copy was set anew: it is the source.
    for (Triple* t : {&cal, &loadings, &pre})
        if (t->member.data() != &t->copy)
            t->source = t->member;
    // All three or nothing: with one source absent or deleted, no copy is refreshed and no member
    // redirected, since the new samples need the calibration's factor and the loadings belong in
    // the same picture. The sources noted above are kept, so a later call can go on once the
    // missing matrix has been set. A model that sets no orthogonal matrices ends here for its
    // second triple.
    if (!cal.source || !loadings.source || !pre.source)
        return;
    // From here on the window reads the copies. Redirecting the member is also what tells the next
    // call that nothing new was set: it then finds member equal to copy and keeps the remembered
    // source.
    for (Triple* t : {&cal, &loadings, &pre}) {
        // Each run starts again from the source's present values, so a recomputed source is picked
        // up, and the source itself stays unscaled for its other users.
        t->copy.CloneFrom(*t->source);
        t->member = &t->copy;
    }
    if (const arma::Mat<double>* l = loadings.copy.getMat()) {
        // getMat() gives read access only, so the scaling is done on a local matrix and handed
        // back through setMat().
        arma::Mat<double> m = *l;
        for (arma::uword r = 0; r < m.n_rows; ++r) {
            // The largest absolute value of the row becomes 1 and the signs stay: a row of 0.2 and
            // -0.8 has top 0.8 and turns into 0.25 and -1. The test for columns comes first
            // because max() of an empty row is an error in Armadillo. The check below keeps a zero
            // row from being divided by zero.
            const double top = m.n_cols ? arma::abs(m.row(r)).max() : 0.0;
            if (top > 0.0)
                m.row(r) /= top;
        }
        loadings.copy.setMat(m);
    }
    const arma::Mat<double>* c = cal.copy.getMat();
    const arma::Mat<double>* p = pre.copy.getMat();
    // Without both matrices neither score set is scaled, as one alone would no longer be
    // comparable with the other. The members already point at the copies by then, which hold the
    // plain values.
    if (c && p) {
        arma::Mat<double> mc = *c;
        arma::Mat<double> mp = *p;
        // With three calibration components and two for the new samples, shared is 2 and the third
        // calibration column keeps its original size. Going by the larger count would run past the
        // end of the smaller matrix.
        const arma::uword shared = std::min(mc.n_cols, mp.n_cols);
        for (arma::uword k = 0; k < shared; ++k) {
            // The factor comes from the calibration column alone. Calibration scores 2 and -4 give
            // top 4 and become 0.5 and -1; a new sample at 6 becomes 1.5. New samples can
            // therefore lie outside the range from -1 to 1, and that distance is real information.
            // If the calibration column is all zero, the new samples' column is left as it is too.
            const double top = mc.n_rows ? arma::abs(mc.col(k)).max() : 0.0;
            if (top > 0.0) {
                mc.col(k) /= top;
                mp.col(k) /= top;
            }
        }
        // Both sets are stored after the loop, so neither copy is ever handed a half-scaled
        // matrix.
        cal.copy.setMat(mc);
        pre.copy.setMat(mp);
    }
}
} // namespace

// Overrides the four matrix setters of a class. The base setter runs first and does the actual
// work; the same pointer is then noted in m_slots, so the class can tell which matrix was put in
// which place. Setting null clears the slot as well. The class has to declare the four overrides
// and a member m_slots with these four fields. Because each line is continued by a backslash,
// comments inside must use the block form.
#define VLT_PLOTTED_SLOT_DEFINITIONS(Class)                                                                           \
    void Class::setNodeMatrix1(NodeMatrix* matrix)                                                                    \
    {                                                                                                                 \
        NodeMatrixSubSetPlot::setNodeMatrix1(matrix);                                                                 \
        m_slots.m1 = matrix;                                                                                          \
    }                                                                                                                 \
    void Class::setNodeMatrix2(NodeMatrix* matrix)                                                                    \
    {                                                                                                                 \
        NodeMatrixSubSetPlot::setNodeMatrix2(matrix);                                                                 \
        m_slots.m2 = matrix;                                                                                          \
    }                                                                                                                 \
    void Class::setNodeMatrix1y(NodeMatrix* matrix)                                                                   \
    {                                                                                                                 \
        NodeMatrixSubSetPlot::setNodeMatrix1y(matrix);                                                                \
        m_slots.m1y = matrix;                                                                                         \
    }                                                                                                                 \
    void Class::setNodeMatrix2y(NodeMatrix* matrix)                                                                   \
    {                                                                                                                 \
        NodeMatrixSubSetPlot::setNodeMatrix2y(matrix);                                                                \
        m_slots.m2y = matrix;                                                                                         \
    }

// A copy takes the other node's state fields and binds its series records
// again; the project file holds the same fields.
#define VLT_PREDICTION_PLOT_STATE(Class)                                                                              \
    void Class::CloneFrom(const NodeBase& other)                                                                      \
    {                                                                                                                 \
        if (&other == this)                                                                                           \
            return;                                                                                                   \
        NodeMatrixSubSetPlot::CloneFrom(other);                                                                       \
        /* state() only reads the source's fields here. */                                                            \
        if (const auto* o = qobject_cast<const Class*>(&other))                                                       \
            state().assign(const_cast<Class*>(o)->state());                                                           \
        bindSeries();                                                                                                 \
    }                                                                                                                 \
    VLT_RESULT_PLOT_XML(Class)

// ---------------------------------------------------------------- scores

NodePredictionBaseScores::NodePredictionBaseScores(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    // The type goes in before the set-up calls below, so they already see the node as what it is.
    m_nNodeType = NT_NodePredictionBaseScores;
    setUp(*this, PlotEachCol, PlotScatter, 1, true);
    initInnateProperty();
    // Gives both property pointers a record from the start. Cloning and reading a project bind
    // again, since either can bring in other GUIDs.
    bindSeries();
    setIconToThis();
    // The property is found by its string. Qt creates a dynamic property for an undeclared name,
    // so a misspelling here would raise no error and merely leave the intended setting untouched.
    setProperty("IsNeedSynchronous", false);
    resetDescription(false);
}

// Called in this destructor and not left to the base, so that directly connected receivers run
// while the members of this class still exist.
NodePredictionBaseScores::~NodePredictionBaseScores()
{
    EmitSignal_aboutToBeDeleted();
}

// Ties names to this node's fields without holding values of its own: reading and assigning
// through the result change the node. It is built anew for each use and must not be kept beyond
// the node's life.
ResultPlotState NodePredictionBaseScores::state()
{
    ResultPlotState s(QStringLiteral("NodePredictionBaseScores"));
    s.guid("m_calGUID", m_calGUID)
        .guid("m_preGUID", m_preGUID)
        .number("m_indexXComboBox", m_indexXComboBox)
        .number("m_indexYComboBox", m_indexYComboBox)
        .flag("m_calAction", m_calAction)
        .flag("m_preAction", m_preAction)
        .number("m_indexComboBoxPercentValue", m_indexComboBoxPercentValue)
        .flag("m_ComboBoxPercentValue", m_ComboBoxPercentValue);
    return s;
}

void NodePredictionBaseScores::bindSeries()
{
    // One fresh list goes through both calls, letting the second see which record the first has
    // taken, so that the two series do not end up sharing one.
    QStringList taken;
    m_calProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_calGUID, calScatter, true);
    m_preProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_preGUID, preScatter, true);
}

// Builds CloneFrom() and the XML methods on the state() and bindSeries() above. A field added to
// state() is thereby copied and saved with no further code; a field left out of it is neither.
VLT_PREDICTION_PLOT_STATE(NodePredictionBaseScores)

// ---------------------------------------------------------------- explained variance per component

NodePredictionBaseXExplainedResiduals::NodePredictionBaseXExplainedResiduals(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    m_nNodeType = NT_NodePredictionBaseXExplainedResiduals;
    setUp(*this, PlotEachCol, PlotLine, 0, true);
    // Its window has no marking tools.
    bIsNeedMarking = false;
    initInnateProperty();
    bindSeries();
    setIconToThis();
    resetDescription(false);
}

NodePredictionBaseXExplainedResiduals::~NodePredictionBaseXExplainedResiduals()
{
    EmitSignal_aboutToBeDeleted();
}

// m_eAction and m_rAction are kept as two separate flags, so any combination of them survives a
// copy or a save.
ResultPlotState NodePredictionBaseXExplainedResiduals::state()
{
    ResultPlotState s(QStringLiteral("NodePredictionBaseXExplainedResiduals"));
    s.guid("m_calGUID", m_calGUID)
        .guid("m_preGUID", m_preGUID)
        .flag("m_calAction", m_calAction)
        .flag("m_preAction", m_preAction)
        .flag("m_eAction", m_eAction)
        .flag("m_rAction", m_rAction);
    return s;
}

// Lines with markers, as the points here are components: a model with a single component would
// give a line of one point, which shows only through its symbol.
void NodePredictionBaseXExplainedResiduals::bindSeries()
{
    QStringList taken;
    m_calProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_calGUID, calMarkedLine, true);
    m_preProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_preGUID, preMarkedLine, true);
}

VLT_PREDICTION_PLOT_STATE(NodePredictionBaseXExplainedResiduals)
VLT_PLOTTED_SLOT_DEFINITIONS(NodePredictionBaseXExplainedResiduals)

// ---------------------------------------------------------------- T2 and leverage

NodePredictionBaseHotellingT2Leverage::NodePredictionBaseHotellingT2Leverage(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    m_nNodeType = NT_NodePredictionBaseHotellingT2Leverage;
    setUp(*this, PlotEachCol, PlotLine, 0, true);
    initInnateProperty();
    bindSeries();
    setIconToThis();
    resetDescription(false);
}

NodePredictionBaseHotellingT2Leverage::~NodePredictionBaseHotellingT2Leverage()
{
    EmitSignal_aboutToBeDeleted();
}

// The spelling of m_comboboxIndexPrecent is part of the stored name. Correcting it in the string
// would lose the choice kept in existing projects, while the field itself could be renamed freely.
ResultPlotState NodePredictionBaseHotellingT2Leverage::state()
{
    ResultPlotState s(QStringLiteral("NodePredictionBaseHotellingT2Leverage"));
    s.guid("m_calGUID", m_calGUID)
        .guid("m_preGUID", m_preGUID)
        .flag("m_calAction", m_calAction)
        .flag("m_preAction", m_preAction)
        .flag("m_t2Action", m_t2Action)
        .flag("m_levAction", m_levAction)
        .flag("m_optimalAction", m_optimalAction)
        .number("m_comboboxIndex", m_comboboxIndex)
        .number("m_comboboxIndexPrecent", m_comboboxIndexPrecent);
    return s;
}

// The GUIDs select the records and the last two functions supply new ones, calibration first. The
// pointers obtained belong to the property map and must not be deleted here.
void NodePredictionBaseHotellingT2Leverage::bindSeries()
{
    QStringList taken;
    m_calProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_calGUID, calLine, true);
    m_preProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_preGUID, preLine, true);
}

VLT_PREDICTION_PLOT_STATE(NodePredictionBaseHotellingT2Leverage)
VLT_PLOTTED_SLOT_DEFINITIONS(NodePredictionBaseHotellingT2Leverage)

// ---------------------------------------------------------------- predicted responses

NodePredictionBasePredicted::NodePredictionBasePredicted(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    m_nNodeType = NT_NodePredictionBasePredicted;
    setUp(*this, PlotEachCol, PlotScatter, 1, true);
    initInnateProperty();
    bindSeries();
    setIconToThis();
    setProperty("IsNeedSynchronous", false);
    resetDescription(false);
}

NodePredictionBasePredicted::~NodePredictionBasePredicted()
{
    EmitSignal_aboutToBeDeleted();
}

// Holds what the user chose in the window. m_yIndex is not part of it and is dealt with in
// CloneFrom().
ResultPlotState NodePredictionBasePredicted::state()
{
    ResultPlotState s(QStringLiteral("NodePredictionBasePredicted"));
    s.guid("m_calGUID", m_calGUID)
        .guid("m_preGUID", m_preGUID)
        .flag("m_calAction", m_calAction)
        .flag("m_preAction", m_preAction)
        .flag("m_optimalAction", m_optimalAction)
        .number("m_comboboxIndex_PC_N", m_comboboxIndex_PC_N);
    return s;
}

void NodePredictionBasePredicted::bindSeries()
{
    QStringList taken;
    m_calProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_calGUID, calScatter, true);
    m_preProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_preGUID, preScatter, true);
}

// Written out because of the one extra field; otherwise it follows the shared macro step by step.
// A node of another class passes on its base part only, and this node's own GUIDs then stay in
// force.
void NodePredictionBasePredicted::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    if (const auto* o = qobject_cast<const NodePredictionBasePredicted*>(&other)) {
        // state() only reads the source's fields here.
        state().assign(const_cast<NodePredictionBasePredicted*>(o)->state());
        // Not among the fields of state(), so assign() does not reach it and it is copied by hand.
        m_yIndex = o->m_yIndex;
    }
    // Comes last, once the base part and the GUIDs have been taken over, since the records are
    // looked up by those GUIDs.
    bindSeries();
}

// The XML macro alone: VLT_PREDICTION_PLOT_STATE would define CloneFrom() a second time.
VLT_RESULT_PLOT_XML(NodePredictionBasePredicted)

// ---------------------------------------------------------------- explained variance per sample

NodePredictionBaseXSampleExplainedResiduals::NodePredictionBaseXSampleExplainedResiduals(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    m_nNodeType = NT_NodePredictionBaseXSampleExplainedResiduals;
    setUp(*this, PlotEachCol, PlotLine, 0, true);
    initInnateProperty();
    bindSeries();
    setIconToThis();
    resetDescription(false);
}

NodePredictionBaseXSampleExplainedResiduals::~NodePredictionBaseXSampleExplainedResiduals()
{
    EmitSignal_aboutToBeDeleted();
}

ResultPlotState NodePredictionBaseXSampleExplainedResiduals::state()
{
    ResultPlotState s(QStringLiteral("NodePredictionBaseXSampleExplainedResiduals"));
    s.guid("m_calGUID", m_calGUID)
        .guid("m_preGUID", m_preGUID)
        .flag("m_calAction", m_calAction)
        .flag("m_preAction", m_preAction)
        .flag("m_eAction", m_eAction)
        .flag("m_rAction", m_rAction)
        .flag("m_optimalAction", m_optimalAction)
        .number("m_comboboxIndex", m_comboboxIndex);
    return s;
}

// Bare lines without markers, in contrast to the plot per component.
void NodePredictionBaseXSampleExplainedResiduals::bindSeries()
{
    QStringList taken;
    m_calProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_calGUID, calLine, true);
    m_preProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_preGUID, preLine, true);
}

VLT_PREDICTION_PLOT_STATE(NodePredictionBaseXSampleExplainedResiduals)
VLT_PLOTTED_SLOT_DEFINITIONS(NodePredictionBaseXSampleExplainedResiduals)

// ---------------------------------------------------------------- influence

NodePredictionBaseInfluence2::NodePredictionBaseInfluence2(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    m_nNodeType = NT_NodePredictionBaseInfluence2;
    setUp(*this, PlotEachCol, PlotScatter, 1, true);
    initInnateProperty();
    bindSeries();
    setIconToThis();
    setProperty("IsNeedSynchronous", false);
    resetDescription(false);
}

NodePredictionBaseInfluence2::~NodePredictionBaseInfluence2()
{
    EmitSignal_aboutToBeDeleted();
}

// The axis choices and the T2 and leverage flags are stored independently of each other. Restoring
// them sets the fields only; the matrices to plot are handed in through the setters.
ResultPlotState NodePredictionBaseInfluence2::state()
{
    ResultPlotState s(QStringLiteral("NodePredictionBaseInfluence2"));
    s.guid("m_calGUID", m_calGUID)
        .guid("m_preGUID", m_preGUID)
        .number("m_indexXComboBox", m_indexXComboBox)
        .number("m_indexYComboBox", m_indexYComboBox)
        .flag("m_calAction", m_calAction)
        .flag("m_preAction", m_preAction)
        .flag("m_t2Action", m_t2Action)
        .flag("m_levAction", m_levAction)
        .flag("m_optimalAction", m_optimalAction);
    return s;
}

// Scatter records to go with the PlotScatter kind set in the constructor; binding LineProperty
// here would leave kind and records at odds.
void NodePredictionBaseInfluence2::bindSeries()
{
    QStringList taken;
    m_calProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_calGUID, calScatter, true);
    m_preProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_preGUID, preScatter, true);
}

VLT_PREDICTION_PLOT_STATE(NodePredictionBaseInfluence2)
VLT_PLOTTED_SLOT_DEFINITIONS(NodePredictionBaseInfluence2)

// ---------------------------------------------------------------- Q residuals

NodePredictionBaseResiduals::NodePredictionBaseResiduals(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    m_nNodeType = NT_NodePredictionBaseResiduals;
    setUp(*this, PlotEachCol, PlotLine, 0, true);
    initInnateProperty();
    bindSeries();
    setIconToThis();
    resetDescription(false);
}

NodePredictionBaseResiduals::~NodePredictionBaseResiduals()
{
    EmitSignal_aboutToBeDeleted();
}

// In this class the calibration series keeps its GUID in m_valGUID, although its flag is
// m_calAction. The stored name follows the field, so bringing it in line with the other plots
// would break the link to saved projects.
ResultPlotState NodePredictionBaseResiduals::state()
{
    ResultPlotState s(QStringLiteral("NodePredictionBaseResiduals"));
    s.guid("m_valGUID", m_valGUID)
        .guid("m_preGUID", m_preGUID)
        .flag("m_calAction", m_calAction)
        .flag("m_preAction", m_preAction)
        .flag("m_optimalAction", m_optimalAction)
        .number("m_comboboxIndex", m_comboboxIndex);
    return s;
}

void NodePredictionBaseResiduals::bindSeries()
{
    QStringList taken;
    // m_valGUID belongs to the calibration line here, and bindSeries() and state() must agree on
    // that. If they named different fields, the line's style would not be found again after
    // loading.
    m_calProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_valGUID, calLine, true);
    m_preProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_preGUID, preLine, true);
}

VLT_PREDICTION_PLOT_STATE(NodePredictionBaseResiduals)

// ---------------------------------------------------------------- biplot

NodePredictionBaseBiplot::NodePredictionBaseBiplot(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    // The copies follow this node when it moves to another thread.
    for (NodeMatrix* copy : {&m_scaledCalScores, &m_scaledLoadings, &m_scaledPreScores, &m_scaledCalOrthScores,
                             &m_scaledOrthLoadings, &m_scaledPreOrthScores})
        copy->QObject::setParent(this);
    m_nNodeType = NT_NodePredictionBaseBiplot;
    setUp(*this, PlotEachCol, PlotScatter, 1, true);
    initInnateProperty();
    bindSeries();
    setIconToThis();
    setProperty("IsNeedSynchronous", false);
    setProperty("IsValidation", true);
    resetDescription(false);
}

// The scaled copies are members and, through the constructor, also QObject children of this node.
// As members they are destroyed before the QObject base clears its children, and each one leaves
// the child list as it goes, so none is deleted twice.
NodePredictionBaseBiplot::~NodePredictionBaseBiplot()
{
    EmitSignal_aboutToBeDeleted();
}

// withOrigin decides whether m_toOriginAction is among the fields. Cloning, reading and the DOM
// form pass true, the stream form false. Both sides of an assign() need the same choice so that
// their fields correspond.
ResultPlotState NodePredictionBaseBiplot::state(bool withOrigin)
{
    ResultPlotState s(QStringLiteral("NodePredictionBaseBiplot"));
    s.guid("m_calGUID", m_calGUID)
        .guid("m_preGUID", m_preGUID)
        .guid("m_loadingGUID", m_loadingGUID)
        .number("m_indexXComboBox", m_indexXComboBox)
        .number("m_indexYComboBox", m_indexYComboBox)
        .flag("m_calAction", m_calAction)
        .flag("m_preAction", m_preAction);
    if (withOrigin)
        s.flag("m_toOriginAction", m_toOriginAction);
    return s;
}

// Binds three series through one list. The loadings come last and use a DotProperty, so they keep
// their own look beside the two score sets.
void NodePredictionBaseBiplot::bindSeries()
{
    QStringList taken;
    m_calProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_calGUID, calScatter, true);
    m_preProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_preGUID, preScatter, true);
    // The loadings are no interior scatter series.
    m_loadingProperty = ResultPlotSeries::bind<DotProperty>(*this, taken, m_loadingGUID, loadingDots, false);
}

void NodePredictionBaseBiplot::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    // state() only reads the source's fields here.
    if (const auto* o = qobject_cast<const NodePredictionBaseBiplot*>(&other))
        state(true).assign(const_cast<NodePredictionBaseBiplot*>(o)->state(true));
    bindSeries();
}

void NodePredictionBaseBiplot::ReadFromXML_Content(QDomElement& element)
{
    NodeMatrixSubSetPlot::ReadFromXML_Content(element);
    // The base part is read first, then the GUIDs, and only then are the records bound; binding
    // any earlier would go by the GUIDs the node had before. The methods are written out because
    // state() takes an argument here.
    state(true).read(element);
    bindSeries();
}

void NodePredictionBaseBiplot::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeMatrixSubSetPlot::Save2XML_Content(doc, element);
    state(true).save(doc, element);
}

void NodePredictionBaseBiplot::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeMatrixSubSetPlot::Save3XML_Content(writer);
    // The stream form leaves m_toOriginAction out, so a project written this way does not carry
    // that choice.
    state(false).save3(writer);
}

// Call this after the matrices have been set and again after their contents change. The members
// then lead to the scaled copies, and the original matrices stay reachable through the source
// pointers. The predictive and the orthogonal triple are handled on their own: if one is
// incomplete, the other is still scaled. To plot another matrix, assign it to the member; the next
// call takes it as the new source.
void NodePredictionBaseBiplot::modifyScoreLoading()
{
    scaleTriple({m_calScoreMatrix, m_scaledCalScores, m_calScoreSource},
                {m_loadingMatrix, m_scaledLoadings, m_loadingSource},
                {m_preScoreMatrix, m_scaledPreScores, m_preScoreSource});
    scaleTriple({m_calOrthScoreMatrix, m_scaledCalOrthScores, m_calOrthScoreSource},
                {m_orthLoadingMatrix, m_scaledOrthLoadings, m_orthLoadingSource},
                {m_preOrthScoreMatrix, m_scaledPreOrthScores, m_preOrthScoreSource});
}

NodePredictionOrthBiplot::NodePredictionOrthBiplot(const QString& name, NodeBase* parent)
    : NodePredictionBaseBiplot(name, parent)
{
    // Runs after the base constructor and replaces the type set there. All else is inherited,
    // state() included, so this node stores its fields under the base class's name, and a biplot
    // of either type can be cloned from the other.
    m_nNodeType = NT_NodePredictionOrthBiplot;
}

// The base destructor makes the same call again for its own part, so receivers have to cope with
// hearing from this node more than once.
NodePredictionOrthBiplot::~NodePredictionOrthBiplot()
{
    EmitSignal_aboutToBeDeleted();
}

// ---------------------------------------------------------------- support vector models

NodeSVCPredictedReference::NodeSVCPredictedReference(const QString& name, NodeBase* parent)
    : NodeModelPredictedReferenceBase(name, parent)
{
    // The plot itself comes entirely from the base class. The type alone sets this node apart, and
    // it is what leads the factory back to this class, so it must replace whatever the base
    // constructor left there.
    m_nNodeType = NT_NodeSVCPredictedReference;
}

NodeSVCPredictedReference::~NodeSVCPredictedReference()
{
    EmitSignal_aboutToBeDeleted();
}

NodeSVRPredictedReference::NodeSVRPredictedReference(const QString& name, NodeBase* parent)
    : NodeModelPredictedReferenceBase(name, parent)
{
    // Differs from the class above in its type only, so a change in how these plots behave belongs
    // in their common base.
    m_nNodeType = NT_NodeSVRPredictedReference;
}

NodeSVRPredictedReference::~NodeSVRPredictedReference()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
