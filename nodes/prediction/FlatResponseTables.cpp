/*
 * Turns cubes of per-response results into tables: one function lays a whole cube out as a single
 * matrix with column sets, the other makes one table per slice. Both first compare the cube with
 * the response names and carry on with a count of zero when they disagree, so tables from an
 * earlier record are still brought up to date.
 */
#include "prediction/FlatResponseTables.h"

#include "matrix/NodeMatrixDataRef.h"
#include "models/ResponseSets.h"
#include "models/ResultTables.h"
#include "prediction/PredictionResultTree.h"

namespace VLT {
namespace Interfaces {
namespace FlatResponseTables {

NodeMatrixDataRef* cube(const PredictionResultTree& tree, const Layout& layout, const arma::cube& c,
                        arma::Mat<double>& flat, const QStringList& responses, const QString& componentPattern,
                        const QString& columnTitle)
{
    // Responses are the columns of each slice; a cube of 5 x 2 x 3 fits two names and becomes a 5
    // x 6 matrix.
    const bool fits = c.n_cols == arma::uword(responses.size());
    flat = fits ? ResponseSets::flatten(c) : arma::mat();
    // Zero here keeps the label list as empty as the matrix.
    const arma::uword components = fits ? c.n_slices : 0;
    ResultAxis cols;
    cols.names = {ResponseSets::labels(responses, componentPattern, layout.firstComponent, components)};
    cols.titles = {columnTitle};
    NodeMatrixDataRef* table =
        ResultTables::fill(tree.results(), layout.tag, layout.name, flat, tree.samples(), cols, tree.sampleBlocks());
    // Sets only on a table that shows the whole matrix.
    QVector<ResponseSets::Set> sets;
    // The table may be missing or show a matrix of another size than flat, and set column numbers
    // counted on flat would then point at wrong columns.
    const arma::Mat<double>* shown = table ? table->getMat() : nullptr;
    if (shown && flat.n_elem > 0 && shown->n_rows == flat.n_rows && shown->n_cols == flat.n_cols)
        sets = ResponseSets::componentSets(layout.componentSetBase, componentPattern, layout.firstComponent,
                                           components, c.n_cols)
               + ResponseSets::responseSetsTagged(layout.responseSetPattern, responses, layout.firstResponse,
                                                  components);
    ResponseSets::keep(table, NodeBase::NT_NodeMatrixColSet, sets);
    if (table)
        table->SetNameEditAble(false, true);
    return table;
}

void diagnostics(NodeBase* overview, const arma::cube& d, const QStringList& responses, const QString& namePattern,
                 const QStringList& statistics, const QString& rowTitle, const QString& columnTitle)
{
    if (!overview)
        return;
    // Here the responses are the slices, not the columns as in cube.
    const int count = d.n_slices == arma::uword(responses.size()) ? int(d.n_slices) : 0;
    const ResultAxis rows = ResultAxis::counted(QStringLiteral("PC %1"), 1, int(d.n_rows), rowTitle);
    ResultAxis cols;
    cols.names = {statistics};
    cols.titles = {columnTitle};
    const QString tagPattern = QStringLiteral("Prediction Diagnostics (%1)");
    for (int i = 0; i < count; ++i)
        ResultTables::fill(overview, tagPattern.arg(i), namePattern.arg(responses[i]), d.slice(arma::uword(i)), rows,
                           cols);
    // Runs after the fill and starts at number count: with two responses, tables 0 and 1 stay and
    // those from 2 on go. With a count of zero none stays.
    ResponseSets::dropTablesFrom(overview, tagPattern, count);
}

} // namespace FlatResponseTables
} // namespace Interfaces
} // namespace VLT
