/*
 * Implements the biplot, the loading line, the orthogonal loading plot and the S-plot, together
 * with the scaling that puts scores and loadings on a common range. The nodes share one life
 * cycle: set the plot kind, bind the series guids to style records, and bind again after a clone.
 * The biplot also owns scaled copies of its matrices. Once the model has set the links,
 * modifyScoreLoading() fills those copies and points the links at them, so the model's own
 * matrices keep their values.
 */
#include "plots/results/ModelLoadingPlots.h"

#include "plots/results/ResultPlotState.h"

namespace VLT {
namespace Interfaces {

namespace {

std::unique_ptr<InternalScatterColProperty> scoreRecord()
{
    return std::make_unique<InternalScatterColProperty>();
}

// Loadings are red squares beside the scores.
std::unique_ptr<DotProperty> biplotLoadingRecord()
{
    auto r = std::make_unique<DotProperty>();
    // Shape and colour are set on the default record only. Whether a series uses this record or
    // one it already has is decided in bind.
    r->m_symbolShapeStyle = 1;
    r->m_symbolBrushColor = r->m_symbolPenColor = QColor(Qt::red);
    return r;
}

std::unique_ptr<DotProperty> dotRecord()
{
    return std::make_unique<DotProperty>();
}

std::unique_ptr<LineProperty> lineRecord()
{
    return std::make_unique<LineProperty>();
}

// Every column (or row) divided by its largest absolute value; zero ones stay zero.
arma::Mat<double> scaledToUnit(arma::Mat<double> m, bool byColumns)
{
    // The matrix comes in by value, so the caller's data is untouched. By columns, a column 2, -4,
    // 1 has the top 4 and becomes 0.5, -1, 0.25: signs stay, and the largest magnitude becomes 1.
    const arma::uword count = byColumns ? m.n_cols : m.n_rows;
    for (arma::uword i = 0; i < count; ++i) {
        const double top = byColumns ? arma::abs(m.col(i)).max() : arma::abs(m.row(i)).max();
        // Without this test a column or row of zeros would be divided by zero and turn into NaN.
        if (top > 0.0) {
            if (byColumns)
                m.col(i) /= top;
            else
                m.row(i) /= top;
        }
    }
    return m;
}

// Scores scaled per column, loadings per row, into the copies; the links move to them.
void scalePair(QPointer<NodeMatrix>& scores, QPointer<NodeMatrix>& loadings, NodeMatrix& scaledScores,
               NodeMatrix& scaledLoadings)
{
    // The pair is scaled together or not at all: if one link is null, the other keeps pointing at
    // the unscaled matrix.
    if (!scores || !loadings)
        return;
    // On a repeated call the link may already point at the copy, which must not be cloned onto
    // itself. Scaling it again does no harm, since its largest magnitudes are already 1 and the
    // division changes nothing.
    if (scores.data() != &scaledScores)
        scaledScores.CloneFrom(*scores);
    if (loadings.data() != &scaledLoadings)
        scaledLoadings.CloneFrom(*loadings);
    // Loadings hold a component per row, scores one per column, hence the opposite flags. A
    // loading row 0.2, -0.5 becomes 0.4, -1. The argument is copied before setMat replaces the
    // matrix that the pointer refers to.
    if (const arma::Mat<double>* l = scaledLoadings.getMat())
        scaledLoadings.setMat(scaledToUnit(*l, false));
    if (const arma::Mat<double>* s = scaledScores.getMat())
        scaledScores.setMat(scaledToUnit(*s, true));
    // From here on the plot reads the copies. Later changes to the model's matrices do not show
    // until the links are set to them again and the scaling is repeated.
    scores = &scaledScores;
    loadings = &scaledLoadings;
}

} // namespace

// ---------------------------------------------------------------- biplot

NodeModelBiplotBase::NodeModelBiplotBase(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    // The copies follow this node when it moves to another thread.
    for (NodeMatrix* copy : {&m_scaledScores, &m_scaledOrthScores, &m_scaledLoadings, &m_scaledOrthLoadings})
        copy->QObject::setParent(this);
    ResultPlotSeries::setPlotKind(*this, PlotEachCol, PlotScatter, 1);
    initInnateProperty();
    bindSeries();
    // True goes with PlotEachCol, as scores have a component per column. The three plots below use
    // PlotEachRow with false.
    m_bCurrentPlotNodeMatrixRowOrCol = true;
    setIconToThis();
    resetDescription(false);
}

// The scaled copies are both members and QObject children. They are destroyed after this body but
// before the QObject base deletes its children, and a destroyed child leaves its parent's list, so
// none is deleted twice.
NodeModelBiplotBase::~NodeModelBiplotBase()
{
    EmitSignal_aboutToBeDeleted();
}

// Keeps the two series guids and the component chosen for each axis. The scaled copies are not
// listed, as they can be computed again from the links.
ResultPlotState NodeModelBiplotBase::state()
{
    ResultPlotState s(QStringLiteral("NodeModelBiplotBase"));
    s.guid("m_scoreGUID", m_scoreGUID)
        .guid("m_loadingGUID", m_loadingGUID)
        .number("m_indexXComboBox", m_indexXComboBox)
        .number("m_indexYComboBox", m_indexYComboBox);
    return s;
}

void NodeModelBiplotBase::bindSeries()
{
    QStringList taken;
    // The two series have different record types: scores use a scatter record, loadings a dot
    // record with the red squares as its default.
    m_scoreProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_scoreGUID, scoreRecord, true);
    m_loadingProperty = ResultPlotSeries::bind<DotProperty>(*this, taken, m_loadingGUID, biplotLoadingRecord, true);
}

void NodeModelBiplotBase::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    // Neither the matrix links nor the scaled copies are copied here. A clone needs its own links
    // set before modifyScoreLoading() has anything to work on.
    NodeMatrixSubSetPlot::CloneFrom(other);
    if (const auto* o = qobject_cast<const NodeModelBiplotBase*>(&other)) {
        m_scoreGUID = o->m_scoreGUID;
        m_loadingGUID = o->m_loadingGUID;
        m_indexXComboBox = o->m_indexXComboBox;
        m_indexYComboBox = o->m_indexYComboBox;
        m_loadingsToOrigin = o->m_loadingsToOrigin;
    }
    bindSeries();
}

VLT_RESULT_PLOT_XML(NodeModelBiplotBase)

void NodeModelBiplotBase::markedDataGUIDsChangedSlot(QStringList& guids, bool rowOrCol)
{
    // Passes the marking on unchanged, so listeners can connect to this node instead of to the
    // sender.
    emit markThisSignal(guids, rowOrCol);
}

// Call it after the links are set. The plain and the orthogonal pair are handled separately, so a
// model without orthogonal matrices still gets its plain pair scaled.
void NodeModelBiplotBase::modifyScoreLoading()
{
    scalePair(m_scoreMatrix, m_loadingMatrix, m_scaledScores, m_scaledLoadings);
    scalePair(m_orthScoreMatrix, m_orthLoadingMatrix, m_scaledOrthScores, m_scaledOrthLoadings);
}

// ---------------------------------------------------------------- loading line

NodeModelLoadingBase::NodeModelLoadingBase(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    // A loading vector is one row drawn as a line, which is why the row or column flag below is
    // false.
    ResultPlotSeries::setPlotKind(*this, PlotEachRow, PlotLine, 0);
    initInnateProperty();
    bindSeries();
    m_bCurrentPlotNodeMatrixRowOrCol = false;
    setIconToThis();
    resetDescription(false);
}

NodeModelLoadingBase::~NodeModelLoadingBase()
{
    EmitSignal_aboutToBeDeleted();
}

ResultPlotState NodeModelLoadingBase::state()
{
    ResultPlotState s(QStringLiteral("NodeModelLoadingBase"));
    s.guid("m_lineGUID", m_lineGUID).number("m_indexComboBox", m_indexComboBox).flag("m_optimalAction", m_optimalAction);
    return s;
}

void NodeModelLoadingBase::bindSeries()
{
    QStringList taken;
    // A single series, so a different choice in the combo box draws another row in the same style.
    m_lineProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_lineGUID, lineRecord, false);
}

void NodeModelLoadingBase::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    // Base first, then this plot's guid and choices, then the binding, which needs the copied
    // guid.
    NodeMatrixSubSetPlot::CloneFrom(other);
    if (const auto* o = qobject_cast<const NodeModelLoadingBase*>(&other)) {
        m_lineGUID = o->m_lineGUID;
        m_indexComboBox = o->m_indexComboBox;
        m_optimalAction = o->m_optimalAction;
    }
    bindSeries();
}

VLT_RESULT_PLOT_XML(NodeModelLoadingBase)

// ---------------------------------------------------------------- orthogonal loadings

NodeModelOLoadingBase::NodeModelOLoadingBase(const QString& name, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    // A scatter plot of one row against another, with one combo box index for each axis.
    ResultPlotSeries::setPlotKind(*this, PlotEachRow, PlotScatter, 1);
    initInnateProperty();
    bindSeries();
    m_bCurrentPlotNodeMatrixRowOrCol = false;
    setIconToThis();
    resetDescription(false);
}

NodeModelOLoadingBase::~NodeModelOLoadingBase()
{
    EmitSignal_aboutToBeDeleted();
}

ResultPlotState NodeModelOLoadingBase::state()
{
    ResultPlotState s(QStringLiteral("NodeModelOLoadingBase"));
    s.guid("m_dotGUID", m_dotGUID)
        .number("m_indexXComboBox", m_indexXComboBox)
        .number("m_indexYComboBox", m_indexYComboBox);
    return s;
}

void NodeModelOLoadingBase::bindSeries()
{
    QStringList taken;
    // Starts from a plain DotProperty; the red squares belong to the biplot, where loadings have
    // to stand out from scores.
    m_dotProperty = ResultPlotSeries::bind<DotProperty>(*this, taken, m_dotGUID, dotRecord, false);
}

void NodeModelOLoadingBase::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    // With a different kind of source the axis indices stay as they are, and the binding below
    // still runs on this node's own guid.
    if (const auto* o = qobject_cast<const NodeModelOLoadingBase*>(&other)) {
        m_dotGUID = o->m_dotGUID;
        m_indexXComboBox = o->m_indexXComboBox;
        m_indexYComboBox = o->m_indexYComboBox;
    }
    bindSeries();
}

VLT_RESULT_PLOT_XML(NodeModelOLoadingBase)

// ---------------------------------------------------------------- S-plot

NodeModelSplotBase::NodeModelSplotBase(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    ResultPlotSeries::setPlotKind(*this, PlotEachRow, PlotScatter, 0);
    initInnateProperty();
    bindSeries();
    m_bCurrentPlotNodeMatrixRowOrCol = false;
    setIconToThis();
    resetDescription(false);
}

NodeModelSplotBase::~NodeModelSplotBase()
{
    EmitSignal_aboutToBeDeleted();
}

// Like the orthogonal loading plot, with m_optimalAction added. A member added to this plot's
// window state belongs both here and in CloneFrom().
ResultPlotState NodeModelSplotBase::state()
{
    ResultPlotState s(QStringLiteral("NodeModelSplotBase"));
    s.guid("m_dotGUID", m_dotGUID)
        .number("m_indexXComboBox", m_indexXComboBox)
        .number("m_indexYComboBox", m_indexYComboBox)
        .flag("m_optimalAction", m_optimalAction);
    return s;
}

void NodeModelSplotBase::bindSeries()
{
    QStringList taken;
    m_dotProperty = ResultPlotSeries::bind<DotProperty>(*this, taken, m_dotGUID, dotRecord, false);
}

void NodeModelSplotBase::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    if (const auto* o = qobject_cast<const NodeModelSplotBase*>(&other)) {
        m_dotGUID = o->m_dotGUID;
        m_indexXComboBox = o->m_indexXComboBox;
        m_indexYComboBox = o->m_indexYComboBox;
        m_optimalAction = o->m_optimalAction;
    }
    // Last, because m_dotProperty must be looked up with the guid just copied and in this node's
    // own properties.
    bindSeries();
}

VLT_RESULT_PLOT_XML(NodeModelSplotBase)

} // namespace Interfaces
} // namespace VLT
