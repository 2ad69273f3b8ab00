#pragma once
// A read-only table of one matrix of doubles (an SPC file's matrix in the
// folder loader's preview).

#include <QStandardItemModel>

#include <armadillo>

class spcfileViewModel : public QStandardItemModel
{
    Q_OBJECT
public:
    spcfileViewModel();

    void setMatrix(const arma::Mat<double>& matrix);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    arma::Mat<double> m_matrix;
};
