/*
 * Gives the names or fixed values that label the rows or columns a sub-set holds. A GUID picks the
 * name list, or the row of X or column of Y, in the parent matrix; the entries at the positions
 * held by the sub-set are then copied out. The output is emptied first and stays empty without a
 * parent or with an unknown GUID.
 */
#include "PlotAxisData.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"

#include <QSet>

#include <vector>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSet;

namespace {

// Positions in the matrix's list that the node also holds, in the matrix's order.
std::vector<int> heldPositions(const QStringList& all, const QStringList& own)
{
    // Only membership counts: with {a, b, c, d} in the matrix and {d, b} in the node the result is
    // {1, 3}. GUIDs the matrix lacks are dropped.
    const QSet<QString> held(own.begin(), own.end());
    std::vector<int> out;
    for (int i = 0; i < all.size(); ++i)
        if (held.contains(all.at(i)))
            out.push_back(i);
    return out;
}

void names(const NodeMatrixSubSet& node, const QString& guid, bool columns, QStringList& out)
{
    out.clear();
    const NodeMatrix* parent = node.getParentMatrix();
    if (!parent)
        return;
    const int list = (columns ? parent->getColNamesGUIDs() : parent->getRowNamesGUIDs()).indexOf(guid);
    const QVector<QStringList>& lists = columns ? parent->getColNames() : parent->getRowNames();
    if (list < 0 || list >= lists.size())
        return;
    // value() gives an empty string past the end of a short list, so the output keeps one entry
    // per held position.
    for (int i : heldPositions(columns ? parent->getColGUIDs() : parent->getRowGUIDs(),
                               columns ? node.getColGUIDs() : node.getRowGUIDs()))
        out << lists.at(list).value(i);
}

void values(const NodeMatrixSubSet& node, const QString& guid, bool columns, arma::vec& out)
{
    out.reset();
    const NodeMatrix* parent = node.getParentMatrix();
    if (!parent)
        return;
    const arma::mat& fixed = columns ? *parent->getX() : *parent->getY();
    const int k = (columns ? parent->getXrowGUIDs() : parent->getYcolGUIDs()).indexOf(guid);
    // The test for -1 has to come before the cast, which would make it a huge number.
    if (k < 0 || static_cast<arma::uword>(k) >= (columns ? fixed.n_rows : fixed.n_cols))
        return;
    const arma::uword length = columns ? fixed.n_cols : fixed.n_rows;
    std::vector<double> found;
    // Unlike in names(), a position past the end of the fixed data is left out, which makes the
    // result shorter.
    for (int i : heldPositions(columns ? parent->getColGUIDs() : parent->getRowGUIDs(),
                               columns ? node.getColGUIDs() : node.getRowGUIDs()))
        if (static_cast<arma::uword>(i) < length)
            found.push_back(columns ? fixed(k, i) : fixed(i, k));
    out = arma::vec(found);
}

} // namespace

namespace plotaxis {

void colNames(const NodeMatrixSubSet& node, const QString& guid, QStringList& out) { names(node, guid, true, out); }
void rowNames(const NodeMatrixSubSet& node, const QString& guid, QStringList& out) { names(node, guid, false, out); }
void colValues(const NodeMatrixSubSet& node, const QString& guid, arma::vec& out) { values(node, guid, true, out); }
void rowValues(const NodeMatrixSubSet& node, const QString& guid, arma::vec& out) { values(node, guid, false, out); }

} // namespace plotaxis
