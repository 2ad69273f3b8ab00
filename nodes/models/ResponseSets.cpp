/*
 * Lays cubes out as matrices and describes which rows or columns belong to one component or one
 * response. The layout functions, the labels and the sets share one rule, position k * responses +
 * j for component k and response j, so a change to it has to be made in all of them. keep then
 * brings the sets under a matrix in line with such a list.
 */
#include "models/ResponseSets.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"

#include <QSet>

#include <memory>

namespace VLT {
namespace Interfaces {
namespace ResponseSets {

arma::mat flatten(const arma::cube& c)
{
    if (c.n_elem == 0)
        return arma::mat();
    // A cube is stored slice after slice, each column by column, so its memory already has the
    // wanted order and is copied as it lies. With 10 x 2 x 3, column 5 of the 10 x 6 result is
    // column 1 of slice 2.
    return arma::mat(c.memptr(), c.n_rows, c.n_cols * c.n_slices);
}

arma::mat stack(const arma::cube& c)
{
    arma::mat out(c.n_rows * c.n_slices, c.n_cols);
    for (arma::uword k = 0; k < c.n_slices; ++k)
        out.rows(k * c.n_rows, (k + 1) * c.n_rows - 1) = c.slice(k);
    return out;
}

QStringList labels(const QStringList& responses, const QString& componentPattern, int first, arma::uword components)
{
    QStringList out;
    out.reserve(int(components) * responses.size());
    for (arma::uword k = 0; k < components; ++k) {
        const QString component = componentPattern.arg(first + int(k));
        for (const QString& response : responses)
            out << response + QLatin1Char(' ') + component;
    }
    return out;
}

QVector<Set> componentSets(const QString& tagBase, const QString& namePattern, int first, arma::uword components,
                           arma::uword responses)
{
    QVector<Set> sets;
    for (arma::uword k = 0; k < components; ++k) {
        Set s{tagBase + QStringLiteral(" PC %1").arg(first + int(k)), namePattern.arg(first + int(k)), {}};
        // With 2 responses, component k = 1 selects the neighbouring positions 2 and 3.
        for (arma::uword j = 0; j < responses; ++j)
            s.indices << int(k * responses + j);
        sets << s;
    }
    return sets;
}

QVector<Set> responseSets(const QString& tagBase, const QStringList& responses, int responseFirst,
                          arma::uword components)
{
    return responseSetsTagged(tagBase + QStringLiteral(" Y %1"), responses, responseFirst, components);
}

QVector<Set> responseSetsTagged(const QString& tagPattern, const QStringList& responses, int responseFirst,
                                arma::uword components)
{
    QVector<Set> sets;
    const arma::uword n = arma::uword(responses.size());
    for (arma::uword j = 0; j < n; ++j) {
        Set s{tagPattern.arg(responseFirst + int(j)), responses[int(j)], {}};
        // With 2 responses and 3 components, response j = 1 selects 1, 3 and 5: one position per
        // component, n apart.
        for (arma::uword k = 0; k < components; ++k)
            s.indices << int(k * n + j);
        sets << s;
    }
    return sets;
}

void keep(NodeMatrix* matrix, NodeBase::NodeType setType, const QVector<Set>& sets)
{
    if (!matrix)
        return;
    QSet<QString> wanted;
    for (const Set& s : sets) {
        wanted.insert(s.tag);
        auto* node = qobject_cast<NodeMatrixSubSet*>(matrix->GetSubNodeByTag(setType, s.tag, true));
        if (!node)
            continue;
        // The selection is made on a transient set and copied over, so a set
        // found again keeps its name and GUID.
        std::unique_ptr<NodeMatrixSubSet> made;
        if (setType == NodeBase::NT_NodeMatrixRowSet)
            made = std::make_unique<NodeMatrixRowSet>(s.name, matrix, s.indices);
        else
            made = std::make_unique<NodeMatrixColSet>(s.name, matrix, s.indices);
        node->CloneFrom(*made, false);
        // The transient set never received the tag, so it is set after the copy; the next run
        // finds the set by it.
        node->SetTag(s.tag);
    }
    for (NodeBase* child : matrix->GetChildren())
        if (child->GetNodeType() == setType && !wanted.contains(child->GetTag()))
            matrix->RemoveChildNode(child);
}

void dropTablesFrom(NodeBase* folder, const QString& pattern, int count)
{
    if (!folder)
        return;
    // With count 3 the numbers 3, 4, ... are tried until one has no table, so this relies on
    // numbering without gaps. The lookup passes false, as a table made on demand would keep the
    // loop going.
    for (int i = count;; ++i) {
        NodeBase* old = folder->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, pattern.arg(i), false);
        if (!old)
            return;
        folder->RemoveChildNode(old);
    }
}

} // namespace ResponseSets
} // namespace Interfaces
} // namespace VLT
