#pragma once
// Series adapters: a curve reads its points straight from a matrix node (one
// row or one column) or from two vectors, never from a copy. The adapter does
// not own what it reads; the node or vectors must outlive the curve.
//
// The x source of the matrix adapters: 0 numbers the points from one; k > 0
// takes the k-th fixed column (column series) or fixed row (row series);
// a negative value numbers the points from zero.
//
// The bounding rectangle is computed once. Qwt offers the visible area through
// setRectOfInterest on every replot; it is not taken, or autoscale would fit
// the zoomed area instead of the data.

#include <QPointF>
#include <QRectF>

#include <armadillo>

#include <vector>

#include <qwt_series_data.h>

namespace VLT {
namespace Interfaces {
class NodeMatrix;
class NodeMatrixSubSet;
} // namespace Interfaces
} // namespace VLT

// A series that hands over a run of points at once, each equal to what
// sample() gives, with the lookups of the run done once.
class SeriesBlock
{
public:
    virtual ~SeriesBlock() = default;
    // Points from..to (inclusive) into `out`.
    virtual void samples(size_t from, size_t to, QPointF* out) const = 0;
};

class MatrixSeriesData : public QwtSeriesData<QPointF>
{
public:
    MatrixSeriesData(const VLT::Interfaces::NodeMatrix* matrix, int rowColType, int index, int xSource);
    ~MatrixSeriesData() override;

    size_t size() const override;
    QPointF sample(size_t i) const override;
    QRectF boundingRect() const override;

private:
    const VLT::Interfaces::NodeMatrix* m_matrix = nullptr;
    int m_rowColType = 0;
    int m_index = 0;
    int m_xSource = 0;
};

// The extremes a sub-set series' bounding rectangle is made of, NaN left out
// (infinite when there is no number).
struct SeriesExtent
{
    double valueMin = 0.0;
    double valueMax = 0.0;
    // Of the fixed row or column that gives x (x source > 0).
    double axisMin = 0.0;
    double axisMax = 0.0;
};

class MatrixSubSetSeriesData : public QwtSeriesData<QPointF>, public SeriesBlock
{
public:
    // With an extent the series takes its bounds from it instead of reading
    // its values once more.
    MatrixSubSetSeriesData(const VLT::Interfaces::NodeMatrixSubSet* subSet, int rowColType, int index, int xSource,
                           double xOffset, double yOffset, int ySign, const SeriesExtent* extent = nullptr);
    // The extents of every series of the sub-set (one per row for row
    // series, per column for column series) in one pass over its values:
    // read one series at a time, a row of a column-major matrix costs a
    // cache miss a value.
    static std::vector<SeriesExtent> extents(const VLT::Interfaces::NodeMatrixSubSet* subSet, int rowColType,
                                             int xSource);
    ~MatrixSubSetSeriesData() override;

    size_t size() const override;
    QPointF sample(size_t i) const override;
    QRectF boundingRect() const override;
    void samples(size_t from, size_t to, QPointF* out) const override;

private:
    const VLT::Interfaces::NodeMatrixSubSet* m_subSet = nullptr;
    int m_rowColType = 0;
    int m_index = 0;
    int m_xSource = 0;
    double m_xOffset = 0.0;
    double m_yOffset = 0.0;
    int m_ySign = 1;
};

class VectorSeriesData : public QwtSeriesData<QPointF>
{
public:
    VectorSeriesData(const arma::Col<double>* x, const arma::Col<double>* y);
    ~VectorSeriesData() override;

    size_t size() const override;
    QPointF sample(size_t i) const override;
    QRectF boundingRect() const override;

private:
    const arma::Col<double>* m_xValues = nullptr;
    const arma::Col<double>* m_yValues = nullptr;
};
