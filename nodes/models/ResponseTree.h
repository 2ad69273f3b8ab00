#pragma once
// The result tables of the multi-response models (PLS2, PLS2-DA) that run
// over their responses or classes: one diagnostics table per response, the
// coefficient slices stacked with a row set per component and per response,
// and the Y cubes laid out flat with a column set per component and per
// response. Node names them through its tr(). A record whose response count
// does not fit the names (a damaged file) shows these tables empty and
// without sets.

#include "matrix/NodeMatrixDataRef.h"
#include "models/ResponseSets.h"
#include "models/XYResultTree.h"

#include <QStringList>

namespace VLT {
namespace Interfaces {

template <class Node>
class ResponseTree
{
public:
    using Id = XYResultTree::Identity;

    ResponseTree(const XYResultTree& tree, const QStringList& responses) : m_tree(tree), m_responses(responses) {}

    // "Prediction Diagnostics (i)" in Overview for each slice of d (one per
    // response); tables of responses a former record had beyond these go.
    void diagnostics(const arma::cube& d, const QStringList& columnNames) const
    {
        const int count = d.n_slices == arma::uword(m_responses.size()) ? int(d.n_slices) : 0;
        ResultAxis cols;
        cols.names = {columnNames};
        cols.titles = {Node::tr("Prediction Diagnostics")};
        const ResultAxis rows = ResultAxis::counted(QStringLiteral("PC %1"), 1, int(d.n_rows), Node::tr("PCs"));
        const QString tagPattern = QStringLiteral("Prediction Diagnostics (%1)");
        for (int i = 0; i < count; ++i)
            m_tree.table(m_tree.overview(), tagPattern.arg(i).toLatin1().constData(),
                         Node::tr("Prediction Diagnostics (%1)").arg(m_responses[i]), d.slice(arma::uword(i)),
                         Id::Built, rows, cols);
        ResponseSets::dropTablesFrom(m_tree.overview(), tagPattern, count);
    }

    // "Beta Coefficients" in Modeling: the slices of b (responses x
    // (variables + intercept) x components) stacked into stacked.
    void coefficients(const arma::cube& b, arma::mat& stacked) const
    {
        const bool fits = b.n_rows == arma::uword(m_responses.size());
        stacked = fits ? ResponseSets::stack(b) : arma::mat();
        const arma::uword components = fits ? b.n_slices : 0;
        ResultAxis rows;
        rows.names = {ResponseSets::labels(m_responses, Node::tr("PC %1"), 1, components)};
        rows.titles = {Node::tr("Y & PCs")};
        NodeMatrixDataRef* table = m_tree.table(m_tree.modeling(), "Beta Coefficients", Node::tr("Beta Coefficients"),
                                                stacked, Id::Coefficients, rows);
        QVector<ResponseSets::Set> sets;
        if (shows(table, stacked))
            sets = ResponseSets::componentSets(QStringLiteral("Beta Coefficients"), Node::tr("PC %1"), 1, components,
                                               b.n_rows)
                   + ResponseSets::responseSets(QStringLiteral("Beta Coefficients"), m_responses, 0, components);
        ResponseSets::keep(table, NodeBase::NT_NodeMatrixRowSet, sets);
        if (table)
            table->SetNameEditAble(false, true);
    }

    // A Y cube (samples x responses x components) in the cross-validation
    // folder, laid out flat into flat, components numbered from first.
    void cube(const char* tag, const QString& name, const arma::cube& c, arma::Mat<double>& flat, int first) const
    {
        const bool fits = c.n_cols == arma::uword(m_responses.size());
        flat = fits ? ResponseSets::flatten(c) : arma::mat();
        const arma::uword components = fits ? c.n_slices : 0;
        ResultAxis cols;
        cols.names = {ResponseSets::labels(m_responses, Node::tr("PC %1"), first, components)};
        cols.titles = {Node::tr("PC #")};
        NodeMatrixDataRef* table =
            m_tree.table(m_tree.crossValidation(), tag, name, flat, Id::Samples, ResultAxis(), cols);
        QVector<ResponseSets::Set> sets;
        const QString base = QString::fromLatin1(tag);
        if (shows(table, flat))
            sets = ResponseSets::componentSets(base, Node::tr("PC %1"), first, components, c.n_cols)
                   + ResponseSets::responseSets(base, m_responses, first, components);
        ResponseSets::keep(table, NodeBase::NT_NodeMatrixColSet, sets);
        if (table)
            table->SetNameEditAble(false, true);
    }

private:
    // Sets only for a table that shows member with all its rows and columns.
    static bool shows(const NodeMatrixDataRef* table, const arma::mat& member)
    {
        const arma::Mat<double>* data = table ? table->getMat() : nullptr;
        return data && member.n_elem > 0 && data->n_rows == member.n_rows && data->n_cols == member.n_cols;
    }

    const XYResultTree& m_tree;
    const QStringList& m_responses;
};

} // namespace Interfaces
} // namespace VLT
