/*
 * Keeps its own copy of a matrix and serves its cells to a view as a read-only table.
 */
#include "import/spcfileViewModel.h"

spcfileViewModel::spcfileViewModel() : QAbstractTableModel(nullptr)
{
}

void spcfileViewModel::setMatrix(const arma::Mat<double>& matrix)
{
    // The matrix may change only between begin and end of the reset, so that views drop old
    // indexes and ask for the new size.
    beginResetModel();
    if (matrix.n_elem == 0)
        m_matrix.reset();
    else
        m_matrix = matrix;
    endResetModel();
}

int spcfileViewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_matrix.n_rows);
}

int spcfileViewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_matrix.n_cols);
}

QVariant spcfileViewModel::data(const QModelIndex& index, int role) const
{
    // Indexes outside the matrix give an empty value.
    if (role != Qt::DisplayRole || !index.isValid() || arma::uword(index.row()) >= m_matrix.n_rows
        || arma::uword(index.column()) >= m_matrix.n_cols)
        return QVariant();
    return m_matrix(arma::uword(index.row()), arma::uword(index.column()));
}

Qt::ItemFlags spcfileViewModel::flags(const QModelIndex&) const
{
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
