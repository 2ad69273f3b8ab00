/*
 * Builds the folders, tables and orthogonal plots shown under an OPLS or OPLS-DA new-sample node.
 * Construction lays out the folders, and fill then turns each row of table data into a call with
 * the axes its sides ask for. The general work is delegated to PredictionResultTree, while this
 * class adds the "Orthogonal" folder and the component labels. Calibration data reaches the plots
 * only after setModel, so that call comes before orthogonalScores.
 */
#include "prediction/OPLSNewSampleTree.h"

#include "matrix/NodeMatrixDataRef.h"
#include "plots/results/PredictionBasePlots.h"

namespace VLT {
namespace Interfaces {

namespace {
NodeBase* folderOf(NodeBase& owner, const char* tag, bool wanted)
{
    return wanted ? owner.GetSubNodeByTag(NodeBase::NT_NodeFold, QString::fromLatin1(tag), true) : nullptr;
}
} // namespace

OPLSNewSampleTree::OPLSNewSampleTree(NodeBase& owner, const ModelCalibrationFrame& frame, Tr tr, bool withOverview,
                                     const QString& resultName, const QStringList& yNames)
    : m_tr(tr)
    , m_overview(folderOf(owner, "Overview", withOverview))
    , m_orthogonal(folderOf(owner, "Orthogonal", true))
    , m_tree(owner, frame, resultName)
{
    // A function pointer carries no default arguments, so every call through m_tr spells out the
    // null disambiguation and the -1 that means no plural count.
    if (m_overview)
        m_overview->SetName(m_tr("Overview", nullptr, -1));
    m_responses.names = {yNames};
    m_responses.titles = {m_tr("Y Names", nullptr, -1)};
}

// With a count of 3, Size and SizeT give "PC 1+0" to "PC 1+2", SizeFrom1 gives "PC 1+1" to "PC
// 1+3", and Orthogonal gives "PC 1" to "PC 3". The empty axis at the end is reached only by a
// value outside the enumeration.
ResultAxis OPLSNewSampleTree::labels(Labels kind, arma::uword count, const QString& title) const
{
    switch (kind) {
    case Labels::Size:
        return ResultAxis::counted(QStringLiteral("PC 1+%1"), 0, int(count), title);
    case Labels::SizeT:
        return ResultAxis::counted(m_tr("PC 1+%1", nullptr, -1), 0, int(count), title);
    case Labels::SizeFrom1:
        return ResultAxis::counted(QStringLiteral("PC 1+%1"), 1, int(count), title);
    case Labels::Orthogonal:
        return ResultAxis::counted(m_tr("PC %1", nullptr, -1), 1, int(count), title);
    }
    return ResultAxis();
}

void OPLSNewSampleTree::fill(std::initializer_list<Table> tables) const
{
    const QString pcs = m_tr("PC #", nullptr, -1);
    for (const Table& t : tables) {
        NodeBase* folder = t.place == Place::Orthogonal ? m_orthogonal
                           : t.place == Place::Overview ? m_overview
                                                        : m_tree.results();
        // The tag stays untranslated so that lookups such as the one for "X Scores" work in every
        // language; only the displayed name is translated.
        const QString tag = QString::fromLatin1(t.tag);
        const QString name = m_tr(t.tag, nullptr, -1);
        const arma::Mat<double>& m = *t.member;
        // The label count comes from the member's own component side. A 20 x 3 PerSample table
        // gets 3 column labels, whereas a 3 x 8 PerVariable table gets 3 row labels.
        switch (t.sides) {
        case Sides::PerSample:
            ResultTables::fill(folder, tag, name, m, m_tree.samples(), labels(t.labels, m.n_cols, pcs),
                               m_tree.sampleBlocks());
            break;
        case Sides::PerVariable:
            ResultTables::fill(folder, tag, name, m, labels(t.labels, m.n_rows, pcs), m_tree.variables(),
                               m_tree.variableBlocks());
            break;
        case Sides::PerComponent:
            ResultTables::fill(folder, tag, name, m, labels(t.labels, m.n_rows, pcs),
                               ResultAxis::single(m_tr(t.column ? t.column : "Prediction", nullptr, -1),
                                                  m_tr("", nullptr, -1)));
            break;
        case Sides::ByResponse:
            ResultTables::fill(folder, tag, name, m, labels(t.labels, m.n_rows, pcs), m_responses);
            break;
        case Sides::PerSampleAndVariable:
            ResultTables::fill(folder, tag, name, m, m_tree.samples(), m_tree.variables(), m_tree.bothBlocks());
            break;
        }
    }
}

void OPLSNewSampleTree::diagnostics(const arma::Mat<double>& member, Labels rows, const QStringList& names) const
{
    ResultAxis cols;
    cols.names = {names};
    cols.titles = {m_tr("Prediction Diagnostics", nullptr, -1)};
    ResultTables::fill(m_overview, QStringLiteral("Prediction Diagnostics"), m_tr("Prediction Diagnostics", nullptr, -1),
                       member, labels(rows, member.n_rows, m_tr("PCs", nullptr, -1)), cols);
}

void OPLSNewSampleTree::residuals(const QString& tagPattern, const arma::field<arma::Mat<double>>& members) const
{
    // The translation function needs a C string, hence the Latin-1 copy. The folder tag and the
    // pattern must match those OPLSNewSampleSteps::replaceRecord uses to prune and repoint these
    // views.
    const QByteArray pattern = tagPattern.toLatin1();
    m_tree.family(m_tree.results(), QStringLiteral("X Residuals"), tagPattern, m_tr(pattern.constData(), nullptr, -1),
                  members);
}

void OPLSNewSampleTree::setModel(NodeBase* model, const arma::Mat<unsigned int>* optLV)
{
    // Must come first, since modelReady is asked right after it. A model that is not ready is
    // never dereferenced here, and the folder remembered from an earlier model is reset to null.
    m_tree.setModel(model, optLV);
    // Looked up only: a model without its "Orthogonal" folder gets none from here.
    m_modelOrthogonal =
        m_tree.modelReady() ? model->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("Orthogonal"), false)
                            : nullptr;
}

void OPLSNewSampleTree::orthogonalScores() const
{
    auto* p = m_tree.plot<NodePredictionBaseScores>(NodeBase::NT_NodePredictionBaseScores, "Orthogonal Scores",
                                                    m_tr("Orthogonal Scores", nullptr, -1));
    // Without a ready model the plot node may exist, but its two matrices are left as they were.
    if (!p || !m_tree.modelReady())
        return;
    // The model's orthogonal scores beside those of the new samples, without an ellipse.
    p->m_calMatrix = PredictionResultTree::tableIn(m_modelOrthogonal, "X Scores");
    p->m_preMatrix = PredictionResultTree::tableIn(m_orthogonal, "X Scores");
}

void OPLSNewSampleTree::markOrthogonal(const char* tag) const
{
    // Only plots already in the folder are reached, so this has to follow their creation. The flag
    // is a dynamic Qt property, and every plot with the tag receives it.
    for (NodeBase* plot : m_tree.plots()->GetChildren())
        if (plot->GetTag() == QLatin1String(tag))
            plot->setProperty("IsOrthNode", true);
}

} // namespace Interfaces
} // namespace VLT
