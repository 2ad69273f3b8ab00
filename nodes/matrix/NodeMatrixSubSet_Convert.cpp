// Copying what a view shows into a new, independent matrix.

#include "matrix/NodeMatrixSubSet.h"

#include "batch/NodeBatchTreatment.h"
#include "core/NodeFactrory.h"
#include "core/Progress.h"
#include "matrix/NodeMatrix.h"
#include "varsel/NodeCommandVarSelFromSubSet.h"

#include <limits>
#include <memory>

namespace VLT {
namespace Interfaces {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Matrix positions of the view's rows or columns; positions the matrix no
// longer has are marked invalid so that nothing is read outside it.
std::vector<long long> positions(const arma::Col<unsigned int>& index, int count, arma::uword limit)
{
    // Starting from -1 keeps the result count entries long even when the index vector is shorter.
    // Index {4, 9} with count 3 and limit 8 gives {4, -1, -1}. The signed type is what lets -1
    // stand beside the unsigned positions.
    std::vector<long long> out(size_t(count), -1);
    for (int i = 0; i < count && arma::uword(i) < index.n_elem; ++i)
        if (index[arma::uword(i)] < limit)
            out[size_t(i)] = index[arma::uword(i)];
    return out;
}

QStringList pick(const QStringList& list, const std::vector<long long>& at)
{
    // The result has one entry per position, so the names stay aligned with the copied rows or
    // columns; an invalid position gives an empty name.
    QStringList out;
    out.reserve(int(at.size()));
    for (const long long p : at)
        out << (p >= 0 ? list.value(int(p)) : QString(""));
    return out;
}

} // namespace

// The caller owns the returned node. Without a matrix it is a newly made one with no data copied
// in, never null.
NodeMatrix* NodeMatrixSubSet::Convert2Matrix(bool withHistory) const
{
    auto copy = std::make_unique<NodeMatrix>(QString(), nullptr);
    NodeMatrix* matrix = parentMatrix.data();
    if (!matrix)
        return copy.release();

    const arma::Mat<double>& data = *matrix->getMat();
    const arma::Mat<double>& x = *matrix->getX();
    const arma::Mat<double>& y = *matrix->getY();
    const int r = rowGUIDs.size();
    const int c = colGUIDs.size();
    const std::vector<long long> p = positions(vRowIndex_in_ParentMatrix, r, data.n_rows);
    const std::vector<long long> q = positions(vColIndex_in_ParentMatrix, c, data.n_cols);

    // The size comes from the view's GUID lists, not from the position vectors, so the block
    // matches the rowGUIDs and colGUIDs handed to resetData. A cell without both a valid row and a
    // valid column becomes NaN.
    arma::Mat<double> d(static_cast<arma::uword>(r), static_cast<arma::uword>(c));
    for (int j = 0; j < c; ++j)
        for (int i = 0; i < r; ++i)
            d(arma::uword(i), arma::uword(j)) =
                p[size_t(i)] >= 0 && q[size_t(j)] >= 0 ? data(arma::uword(p[size_t(i)]), arma::uword(q[size_t(j)]))
                                                       : kNaN;
    // X runs along the columns, so it is picked by q and keeps all its rows. q was checked only
    // against the width of the data, hence the second test against x.n_cols.
    arma::Mat<double> xs(x.n_rows, x.n_elem > 0 ? arma::uword(c) : 0);
    for (int j = 0; j < c && x.n_elem > 0; ++j)
        for (arma::uword k = 0; k < x.n_rows; ++k)
            xs(k, arma::uword(j)) =
                q[size_t(j)] >= 0 && arma::uword(q[size_t(j)]) < x.n_cols ? x(k, arma::uword(q[size_t(j)])) : kNaN;
    // Y runs along the samples, so it is picked by p and keeps all its columns.
    arma::Mat<double> ys(y.n_elem > 0 ? arma::uword(r) : 0, y.n_cols);
    for (int i = 0; i < r && y.n_elem > 0; ++i)
        for (arma::uword k = 0; k < y.n_cols; ++k)
            ys(arma::uword(i), k) =
                p[size_t(i)] >= 0 && arma::uword(p[size_t(i)]) < y.n_rows ? y(arma::uword(p[size_t(i)]), k) : kNaN;

    QVector<QStringList> rowNames;
    for (const QStringList& column : matrix->getRowNames())
        rowNames << pick(column, p);
    QVector<QStringList> colNames;
    for (const QStringList& row : matrix->getColNames())
        colNames << pick(row, q);

    // The copy is given the view's GUIDs, so its rows and columns carry the same identities as in
    // the source matrix.
    copy->resetData(matrix->GetName() + QStringLiteral("_") + GetName(), d, rowNames, colNames,
                    matrix->getRowNamesTitles(), matrix->getColNamesTitles(), matrix->getRowNamesGUIDs(),
                    matrix->getColNamesGUIDs(), rowGUIDs, colGUIDs, matrix->getSampleClassTables(), ys,
                    matrix->getY_Title(), matrix->getYcolGUIDs(), xs, matrix->getX_Title(), matrix->getXrowGUIDs(),
                    nullptr, true);

    if (withHistory) {
        // The matrix's own recipe stays as it is: the copy gets a clone of it.
        NodeBase* recipe = nullptr;
        if (NodeBase* own = matrix->GetSubNode(NT_NodeBatchTreatment, false))
            recipe = own->Clone();
        if (!recipe)
            recipe = NodeFactrory::CreateNode(NT_NodeBatchTreatment);
        if (recipe) {
            auto* step = new NodeCommandVarSelFromSubSet(recipe);
            // These are positions in the source matrix, not in the copy.
            step->setSelectedIndex(vColIndex_in_ParentMatrix);
            // The qualified call below runs NodeCommandVarSel's own version without virtual
            // dispatch, so an override in the derived step is bypassed.
            const VLT_VeltraneDLL_Control_Data control;
            // Records the variables of the copy; the result does not matter here.
            step->NodeCommandVarSel::Apply2Matrix(copy.get(), QStringList(), false, control);
            step->SetDescription(step->GetDescription() + QStringLiteral("\n") + GetDescription());
            copy->PushFrontChildNode(recipe);
        }
    }
    return copy.release();
}

} // namespace Interfaces
} // namespace VLT
