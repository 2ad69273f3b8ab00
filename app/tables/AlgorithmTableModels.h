#pragma once
// Read-only item models of a result window's table: the centre shows the few
// columns or rows of result matrices that the window's plot draws, with one
// text colour per data set; the fixed rows show the names and X rows of the
// columns shown, the fixed columns the names and Y columns of the rows shown.
// Each fill copies what it shows, so painting never touches a node; a fill
// whose pieces do not fit together leaves an empty model. The fixed models'
// heads are the titles of the name and number rows (columns) they show, also
// where two sets share them.
//
// The fills share one argument list on all three models (the fixed models
// take no colours):
//   two pairs            (A, a), (B, b): column a of A over column b of B;
//   two triples          (A, a1, a2), (B, b1, b2): two columns of A over two of B;
//   four pairs           (A, a), (B, b), (C, c), (D, d): [A:a B:b] over [C:c D:d];
//   oriented four pairs  byRows, (A, a) and optional (B, b), (C, c), (D, d):
//                        columns (or rows) of each side by side (or stacked);
//                        two groups are two sets, with C and D given A and B
//                        are the first set and C and D the second;
//   flagged four triples (rowX, X, x) for A..D: a group with its flag false
//                        gives a column (one value per sample), with it true a
//                        row (one value per variable) shown as a column.

#include <QColor>
#include <QPointer>
#include <QStandardItemModel>
#include <QStringList>
#include <QVector>

#include <armadillo>

namespace VLT { namespace Interfaces { class NodeMatrix; } }

class AlgorithmPlotModel : public QStandardItemModel
{
    Q_OBJECT
public:
    using NodeMatrix = VLT::Interfaces::NodeMatrix;

    explicit AlgorithmPlotModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setAlgorithmTableData(const QColor& first, const QColor& second, NodeMatrix* A, int a, NodeMatrix* B, int b);
    void setAlgorithmTableData(const QColor& first, const QColor& second, NodeMatrix* A, int a1, int a2,
                               NodeMatrix* B, int b1, int b2);
    void setAlgorithmTableData(const QColor& first, const QColor& second, NodeMatrix* A, int a, NodeMatrix* B, int b,
                               NodeMatrix* C, int c, NodeMatrix* D, int d);
    void setAlgorithmTableData(const QColor& first, const QColor& second, bool byRows, NodeMatrix* A, int a,
                               NodeMatrix* B = nullptr, int b = 0, NodeMatrix* C = nullptr, int c = 0,
                               NodeMatrix* D = nullptr, int d = 0);
    void setAlgorithmTableData(const QColor& first, const QColor& second, bool rowA, NodeMatrix* A, int a, bool rowB,
                               NodeMatrix* B, int b, bool rowC, NodeMatrix* C, int c, bool rowD, NodeMatrix* D, int d);

    // The node whose row and column GUIDs stand for the table's rows and
    // columns (null before an oriented or flagged fill, or once it is gone).
    NodeMatrix* mainSourceMatrix() const;
    // The nodes the centre rows come from: source 0 gives the first rows,
    // source 1 the rows after them. Entries may be null.
    QVector<NodeMatrix*> sourceMatrices() const;
    // The GUIDs its rows stand for: source 0's row GUIDs, then source 1's, as
    // far as there are rows (the mapping the table gives its selected rows).
    QStringList rowGUIDs() const;

    const arma::Mat<double>& values() const { return m_values; }
    int splitIndex() const { return m_splitIndex; }
    bool splitByRows() const { return m_splitByRows; }
    QColor firstColor() const { return m_firstColor; }
    QColor secondColor() const { return m_secondColor; }

private:
    void publish(arma::Mat<double>&& values, int splitIndex, bool byRows);

    arma::Mat<double> m_values;
    QPointer<NodeMatrix> m_mainSource;
    QVector<QPointer<NodeMatrix>> m_sources;
    int m_splitIndex = 0;
    bool m_splitByRows = true;
    QColor m_firstColor = Qt::black;
    QColor m_secondColor = Qt::black;
};

// Fixed rows: the name rows, then the X rows.
class AlgorithmFixHModel : public QStandardItemModel
{
    Q_OBJECT
public:
    using NodeMatrix = VLT::Interfaces::NodeMatrix;

    explicit AlgorithmFixHModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setAlgorithmTableData(NodeMatrix* A, int a, NodeMatrix* B, int b);
    void setAlgorithmTableData(NodeMatrix* A, int a1, int a2, NodeMatrix* B, int b1, int b2);
    void setAlgorithmTableData(NodeMatrix* A, int a, NodeMatrix* B, int b, NodeMatrix* C, int c, NodeMatrix* D, int d);
    void setAlgorithmTableData(bool byRows, NodeMatrix* A, int a, NodeMatrix* B = nullptr, int b = 0,
                               NodeMatrix* C = nullptr, int c = 0, NodeMatrix* D = nullptr, int d = 0);
    void setAlgorithmTableData(bool rowA, NodeMatrix* A, int a, bool rowB, NodeMatrix* B, int b, bool rowC,
                               NodeMatrix* C, int c, bool rowD, NodeMatrix* D, int d);

    const QVector<QStringList>& nameTexts() const { return m_names; }
    const arma::Mat<double>& xValues() const { return m_x; }

private:
    void publish(QVector<QStringList>&& names, arma::Mat<double>&& x, int columns, const QStringList& titles);
    void publishEmpty();

    QVector<QStringList> m_names;
    arma::Mat<double> m_x;
};

// Fixed columns: the name columns, then the Y columns.
class AlgorithmFixVModel : public QStandardItemModel
{
    Q_OBJECT
public:
    using NodeMatrix = VLT::Interfaces::NodeMatrix;

    explicit AlgorithmFixVModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setAlgorithmTableData(NodeMatrix* A, int a, NodeMatrix* B, int b);
    void setAlgorithmTableData(NodeMatrix* A, int a1, int a2, NodeMatrix* B, int b1, int b2);
    void setAlgorithmTableData(NodeMatrix* A, int a, NodeMatrix* B, int b, NodeMatrix* C, int c, NodeMatrix* D, int d);
    void setAlgorithmTableData(bool byRows, NodeMatrix* A, int a, NodeMatrix* B = nullptr, int b = 0,
                               NodeMatrix* C = nullptr, int c = 0, NodeMatrix* D = nullptr, int d = 0);
    void setAlgorithmTableData(bool rowA, NodeMatrix* A, int a, bool rowB, NodeMatrix* B, int b, bool rowC,
                               NodeMatrix* C, int c, bool rowD, NodeMatrix* D, int d);

    const QVector<QStringList>& nameTexts() const { return m_names; }
    const arma::Mat<double>& yValues() const { return m_y; }

private:
    void publish(QVector<QStringList>&& names, arma::Mat<double>&& y, int rows, const QStringList& titles);
    void publishEmpty();
    void stackedRowHeaders(NodeMatrix* S, NodeMatrix* T);

    QVector<QStringList> m_names;
    arma::Mat<double> m_y;
};
