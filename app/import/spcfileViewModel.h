#pragma once
// A read-only table of one matrix of doubles (an SPC file's matrix in the
// folder loader's preview).

#include <QAbstractTableModel>

#include <armadillo>

class spcfileViewModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    spcfileViewModel();

    void setMatrix(const arma::Mat<double>& matrix);

    // The matrix's own size: the model keeps nothing per cell.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    arma::Mat<double> m_matrix;
};
