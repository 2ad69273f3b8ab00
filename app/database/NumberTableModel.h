#pragma once
// A read-only table of numbers over a matrix it shares with its owner, each
// cell shown with six significant digits; made for previews, where one item
// per cell would cost far more than the numbers themselves.

#include <QAbstractTableModel>

#include <armadillo>

#include <memory>

class NumberTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit NumberTableModel(std::shared_ptr<const arma::Mat<double>> values, QObject* parent = nullptr)
        : QAbstractTableModel(parent)
        , m_values(std::move(values))
    {
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_values->n_rows);
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_values->n_cols);
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return QVariant();
        return QString("%1").arg((*m_values)(arma::uword(index.row()), arma::uword(index.column())));
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

private:
    std::shared_ptr<const arma::Mat<double>> m_values;
};
