/*
 * Feeds Qwt curves with points read from a matrix, a sub-set of one or two vectors. A constructor
 * stores its arguments only when they fit; otherwise the source pointer stays null and size()
 * answers 0. It also works out the bounding rectangle, which is not refreshed later, while size()
 * and sample() follow the source as it stands. For many series over one sub-set, extents() scans
 * the values once and each result goes to the constructor of the matching series. samples() and
 * sample() compute the same points by separate code, so a change to one belongs in both.
 */
#include "MatrixSeriesData.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"

#include <limits>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSet;

namespace {

// A row series holds the row fixed and has one point per column; a column series is the reverse.
// Any other type passes the checks below but gives a series of size 0.
constexpr int kRowSeries = 0;
constexpr int kColSeries = 1;

// Whether an index and x source fit a series. `count` is the length of the
// crossing dimension, `fixed` the number of fixed rows or columns that x may
// come from, `nameLists` the number of name lists a negative source may name.
bool seriesArgumentsFit(int index, int count, int xSource, int fixed, int nameLists)
{
    if (index < 0 || index >= count)
        return false;
    // Positive sources count from one, so with 3 fixed columns a source of 3 fits and 4 does not.
    if (xSource > 0 && xSource > fixed)
        return false;
    // Widened before negating, because the negative of INT_MIN does not fit an int. With 2 name
    // lists -2 fits and -3 does not; with none, every negative source is refused.
    if (xSource < 0 && -static_cast<long long>(xSource) > nameLists)
        return false;
    return true;
}

bool matrixArgumentsFit(const NodeMatrix* matrix, int rowColType, int index, int xSource)
{
    if (!matrix || index < 0)
        return false;
    const arma::Mat<double>& m = *matrix->getMat();
    // The points of a column series are rows, so a negative source is checked against the row name
    // lists, and a positive one against the columns of Y.
    if (rowColType == kColSeries)
        return seriesArgumentsFit(index, static_cast<int>(m.n_cols), xSource,
                                  static_cast<int>(matrix->getY()->n_cols), matrix->getRowNames().size());
    if (rowColType == kRowSeries)
        return seriesArgumentsFit(index, static_cast<int>(m.n_rows), xSource,
                                  static_cast<int>(matrix->getX()->n_rows), matrix->getColNames().size());
    return true;
}

bool subSetArgumentsFit(const NodeMatrixSubSet* subSet, int rowColType, int index, int xSource)
{
    if (!subSet || index < 0)
        return false;
    // The index is checked against the sub-set's own counts, but the x source against the
    // parent's. Without a parent all four limits are 0, so only source 0 is accepted.
    const NodeMatrix* parent = subSet->getParentMatrix();
    const int fixedCols = parent ? static_cast<int>(parent->getY()->n_cols) : 0;
    const int fixedRows = parent ? static_cast<int>(parent->getX()->n_rows) : 0;
    const int rowNames = parent ? parent->getRowNames().size() : 0;
    const int colNames = parent ? parent->getColNames().size() : 0;
    if (rowColType == kColSeries)
        return seriesArgumentsFit(index, subSet->getMatColNum(), xSource, fixedCols, rowNames);
    if (rowColType == kRowSeries)
        return seriesArgumentsFit(index, subSet->getMatRowNum(), xSource, fixedRows, colNames);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------

MatrixSeriesData::MatrixSeriesData(const NodeMatrix* matrix, int rowColType, int index, int xSource)
{
    // Leaving before m_matrix is set is what makes a refused series empty.
    if (!matrixArgumentsFit(matrix, rowColType, index, xSource))
        return;
    m_matrix = matrix;
    m_rowColType = rowColType;
    m_index = index;
    m_xSource = xSource;
    if (rowColType != kRowSeries && rowColType != kColSeries)
        return;

    const arma::Mat<double>& m = *matrix->getMat();
    const arma::uword at = static_cast<arma::uword>(index);
    const arma::vec v = rowColType == kColSeries ? arma::vec(m.col(at)) : arma::vec(m.row(at).t());
    // min() and max() of an empty vector are errors in Armadillo.
    if (v.is_empty())
        return;
    const double n = static_cast<double>(v.n_elem);
    // The smallest value is the rectangle's top, since QRectF grows downwards from top by a
    // positive height.
    const double top = v.min();
    const double height = v.max() - top;
    if (xSource == 0) {
        // Five points numbered from one lie at 1 to 5: left 1, width 4. Numbered from zero they
        // lie at 0 to 4, with the same width.
        d_boundingRect = QRectF(1.0, top, n - 1.0, height);
    } else if (xSource < 0) {
        d_boundingRect = QRectF(0.0, top, n - 1.0, height);
    } else {
        const arma::uword k = static_cast<arma::uword>(xSource - 1);
        const arma::vec w = rowColType == kColSeries ? arma::vec(matrix->getY()->col(k))
                                                     : arma::vec(matrix->getX()->row(k).t());
        d_boundingRect = QRectF(w.min(), top, w.max() - w.min(), height);
    }
}

MatrixSeriesData::~MatrixSeriesData() = default;

// Read from the matrix on each call, so the number of points follows a resize although the
// bounding rectangle does not.
size_t MatrixSeriesData::size() const
{
    if (!m_matrix)
        return 0;
    if (m_rowColType == kColSeries)
        return m_matrix->getMat()->n_rows;
    if (m_rowColType == kRowSeries)
        return m_matrix->getMat()->n_cols;
    return 0;
}

QPointF MatrixSeriesData::sample(size_t i) const
{
    if (!m_matrix || (m_rowColType != kRowSeries && m_rowColType != kColSeries))
        return QPointF(0.0, 0.0);
    const int pos = static_cast<int>(i);
    // This start value already is the answer for a negative source, which numbers from zero; the
    // branches below replace it for the other two.
    double x = pos;
    if (m_xSource == 0)
        x = pos + 1.0;
    else if (m_xSource > 0)
        x = m_rowColType == kColSeries ? m_matrix->getY(pos, m_xSource - 1) : m_matrix->getX(m_xSource - 1, pos);
    const double y = m_rowColType == kColSeries ? m_matrix->getMat(pos, m_index) : m_matrix->getMat(m_index, pos);
    return QPointF(x, y);
}

QRectF MatrixSeriesData::boundingRect() const { return d_boundingRect; }

// ---------------------------------------------------------------------------

MatrixSubSetSeriesData::MatrixSubSetSeriesData(const NodeMatrixSubSet* subSet, int rowColType, int index,
                                               int xSource, double xOffset, double yOffset, int ySign,
                                               const SeriesExtent* extent)
{
    if (!subSetArgumentsFit(subSet, rowColType, index, xSource))
        return;
    m_subSet = subSet;
    m_rowColType = rowColType;
    m_index = index;
    m_xSource = xSource;
    m_xOffset = xOffset;
    m_yOffset = yOffset;
    m_ySign = ySign;
    if (rowColType != kRowSeries && rowColType != kColSeries)
        return;

    // An empty range, with min above max, until the extent or the sub-set fills it in.
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    // The extent is taken as given: it must be the element of extents() at this index, made with
    // the same type and x source, or the bounds belong to another series.
    if (extent) {
        min = extent->valueMin;
        max = extent->valueMax;
    } else if (rowColType == kColSeries) {
        subSet->getMatDataColMinMax(index, min, max);
    } else {
        subSet->getMatDataRowMinMax(index, min, max);
    }
    // size() reads m_subSet and m_rowColType, so both have to be assigned before this call.
    const size_t n = size();
    if (n == 0)
        return;
    // Negating turns the order of the values round. Values 2 to 5 become -2 to -5, so 5 has to
    // come first for a top of -5, a bottom of -2 and a positive height.
    if (ySign == -1)
        std::swap(min, max);

    double x0 = 0.0;
    double x1 = 0.0;
    if (xSource < 0) {
        // With 4 points and an offset of 10, x runs from 10 to 13 here and from 11 to 14 when
        // numbered from one.
        x0 = xOffset;
        x1 = static_cast<double>(n) - 1.0 + xOffset;
    } else if (xSource == 0) {
        x0 = 1.0 + xOffset;
        x1 = static_cast<double>(n) + xOffset;
    } else {
        double wMin = std::numeric_limits<double>::infinity();
        double wMax = -std::numeric_limits<double>::infinity();
        if (extent) {
            wMin = extent->axisMin;
            wMax = extent->axisMax;
        } else if (rowColType == kColSeries) {
            subSet->getY_MinMax(xSource - 1, wMin, wMax);
        } else {
            subSet->getX_MinMax(xSource - 1, wMin, wMax);
        }
        x0 = wMin + xOffset;
        x1 = wMax + xOffset;
    }
    // The offset is added before the sign is applied, in the same order as in sample(), so that
    // the rectangle encloses the drawn points.
    d_boundingRect = QRectF(QPointF(x0, (yOffset + min) * ySign), QPointF(x1, (yOffset + max) * ySign));
}

MatrixSubSetSeriesData::~MatrixSubSetSeriesData() = default;

std::vector<SeriesExtent> MatrixSubSetSeriesData::extents(const NodeMatrixSubSet* subSet, int rowColType, int xSource)
{
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<SeriesExtent> out;
    if (!subSet || (rowColType != kRowSeries && rowColType != kColSeries))
        return out;
    const bool colSeries = rowColType == kColSeries;
    const int rows = subSet->getMatRowNum();
    const int cols = subSet->getMatColNum();
    SeriesExtent blank;
    // Reversed infinities let the first number replace both ends; a series without any number
    // keeps them.
    blank.valueMin = blank.axisMin = inf;
    blank.valueMax = blank.axisMax = -inf;
    // The x range is the same for every series of the sub-set, so it is read once and copied into
    // each element along with the blank.
    if (xSource > 0) {
        if (colSeries)
            subSet->getY_MinMax(xSource - 1, blank.axisMin, blank.axisMax);
        else
            subSet->getX_MinMax(xSource - 1, blank.axisMin, blank.axisMax);
    }
    // A negative count would turn into a huge size_t, hence the floor of 0. Without a parent these
    // blanks are the result, still one per series.
    out.assign(static_cast<size_t>(std::max(0, colSeries ? cols : rows)), blank);
    const NodeMatrix* parent = subSet->getParentMatrix();
    if (!parent)
        return out;
    // The parent positions of the sub-set's rows and columns, or none where
    // getMatData gives NaN.
    const arma::Mat<double>& m = *parent->getMat();
    const arma::Col<unsigned int>& rowIndex = subSet->getvRowIndex_in_ParentMatrix();
    const arma::Col<unsigned int>& colIndex = subSet->getvColIndex_in_ParentMatrix();
    std::vector<arma::uword> parentRows;
    // Runs parallel to parentRows and remembers which sub-set row each entry came from. If rows 0,
    // 1, 2 point to parent rows 4, 99, 7 of a 10-row matrix, parentRows is {4, 7} and rowsKept is
    // {0, 2}.
    std::vector<int> rowsKept;
    for (int i = 0; i < rows; ++i)
        if (arma::uword(i) < rowIndex.n_elem && rowIndex[arma::uword(i)] < m.n_rows) {
            parentRows.push_back(rowIndex[arma::uword(i)]);
            rowsKept.push_back(i);
        }
    // Column by column, as the matrix lies in memory.
    for (int j = 0; j < cols; ++j) {
        // In a column series the skipped column keeps its blank extent, so the positions in the
        // result still match the series indexes.
        if (arma::uword(j) >= colIndex.n_elem || colIndex[arma::uword(j)] >= m.n_cols)
            continue;
        const double* column = m.colptr(colIndex[arma::uword(j)]);
        // A column series collects the whole column in one extent; a row series picks another
        // extent for each value.
        SeriesExtent* colExtent = colSeries ? &out[size_t(j)] : nullptr;
        for (size_t k = 0; k < parentRows.size(); ++k) {
            const double v = column[parentRows[k]];
            SeriesExtent& e = colExtent ? *colExtent : out[size_t(rowsKept[k])];
            // Two separate tests, not an else-if, because the first number has to set both ends.
            // NaN fails both and is left out.
            if (v < e.valueMin)
                e.valueMin = v;
            if (v > e.valueMax)
                e.valueMax = v;
        }
    }
    return out;
}

size_t MatrixSubSetSeriesData::size() const
{
    if (!m_subSet)
        return 0;
    if (m_rowColType == kColSeries)
        return static_cast<size_t>(std::max(0, m_subSet->getMatRowNum()));
    if (m_rowColType == kRowSeries)
        return static_cast<size_t>(std::max(0, m_subSet->getMatColNum()));
    return 0;
}

QPointF MatrixSubSetSeriesData::sample(size_t i) const
{
    if (!m_subSet || (m_rowColType != kRowSeries && m_rowColType != kColSeries))
        return QPointF(0.0, 0.0);
    const int pos = static_cast<int>(i);
    double x = pos;
    if (m_xSource == 0)
        x = pos + 1.0;
    else if (m_xSource > 0)
        x = m_rowColType == kColSeries ? m_subSet->getY(pos, m_xSource - 1) : m_subSet->getX(m_xSource - 1, pos);
    // A value of 3 with a y offset of 2 and a sign of -1 is drawn at -5.
    const double value = m_rowColType == kColSeries ? m_subSet->getMatData(pos, m_index)
                                                    : m_subSet->getMatData(m_index, pos);
    return QPointF(x + m_xOffset, (value + m_yOffset) * m_ySign);
}

QRectF MatrixSubSetSeriesData::boundingRect() const { return d_boundingRect; }

// The caller provides room for to - from + 1 points. An empty series has no valid range, since
// size() - 1 wraps round to the largest size_t.
void MatrixSubSetSeriesData::samples(size_t from, size_t to, QPointF* out) const
{
    const NodeMatrix* parent = m_subSet ? m_subSet->getParentMatrix() : nullptr;
    if (!parent || (m_rowColType != kRowSeries && m_rowColType != kColSeries)) {
        for (size_t i = from; i <= to; ++i)
            *out++ = sample(i);
        return;
    }
    // The subset's own lookups, once: the parent index of the series and the
    // parent indices along it, each valid or giving NaN as getMatData does.
    const bool colSeries = m_rowColType == kColSeries;
    // "Fixed" is the dimension the series index selects, "along" the one its points run over. For
    // column series 1 with parent columns {2, 5}, fixed is 5 and each point reads m.at(along, 5).
    const arma::Mat<double>& m = *parent->getMat();
    const arma::Col<unsigned int>& fixedIndex =
        colSeries ? m_subSet->getvColIndex_in_ParentMatrix() : m_subSet->getvRowIndex_in_ParentMatrix();
    const arma::Col<unsigned int>& alongIndex =
        colSeries ? m_subSet->getvRowIndex_in_ParentMatrix() : m_subSet->getvColIndex_in_ParentMatrix();
    const arma::uword fixedCount = colSeries ? m.n_cols : m.n_rows;
    const arma::uword alongCount = colSeries ? m.n_rows : m.n_cols;
    const int fixedNum = colSeries ? m_subSet->getMatColNum() : m_subSet->getMatRowNum();
    const int alongNum = colSeries ? m_subSet->getMatRowNum() : m_subSet->getMatColNum();
    const arma::uword at = static_cast<arma::uword>(m_index);
    // The lists are read afresh on each call, so the index is tested again here; the length test
    // has to come before the element is read. The constructor has already refused a negative
    // index.
    const bool fixedValid = m_index < fixedNum && at < fixedIndex.n_elem && fixedIndex[at] < fixedCount;
    // The 0 only fills the variable; fixedValid keeps it from being used to read a value.
    const arma::uword fixed = fixedValid ? fixedIndex[at] : 0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The fixed row (column) giving x, when there is one: x is NaN where it
    // has no value, as the parent's getX (getY) answers.
    const arma::Mat<double>& axes = colSeries ? *parent->getY() : *parent->getX();
    const arma::uword axis = m_xSource > 0 ? arma::uword(m_xSource - 1) : 0;
    const bool axisValid = m_xSource > 0 && (colSeries ? axis < axes.n_cols : axis < axes.n_rows);
    const arma::uword axisLength = colSeries ? axes.n_rows : axes.n_cols;

    for (size_t i = from; i <= to; ++i) {
        const int pos = static_cast<int>(i);
        // at() below does no bounds check, so these flags are what keeps the reads inside the
        // matrices.
        const bool alongValid = pos >= 0 && pos < alongNum && i < alongIndex.n_elem && alongIndex[i] < alongCount;
        const arma::uword along = alongValid ? alongIndex[i] : 0;
        // A numbered x stays a number even where the point has no value; only y is NaN then.
        double x = pos;
        if (m_xSource == 0)
            x = pos + 1.0;
        else if (m_xSource > 0)
            x = alongValid && axisValid && along < axisLength ? (colSeries ? axes.at(along, axis) : axes.at(axis, along))
                                                               : nan;
        double value = nan;
        if (fixedValid && alongValid)
            value = colSeries ? m.at(along, fixed) : m.at(fixed, along);
        *out++ = QPointF(x + m_xOffset, (value + m_yOffset) * m_ySign);
    }
}

// ---------------------------------------------------------------------------

VectorSeriesData::VectorSeriesData(const arma::Col<double>* x, const arma::Col<double>* y)
{
    // Vectors of different lengths give an empty series, not one cut to the shorter.
    if (!x || !y || x->n_elem != y->n_elem)
        return;
    m_xValues = x;
    m_yValues = y;
    // Empty vectors are kept as a series of size 0, but min() and max() cannot be taken of them.
    if (x->is_empty())
        return;
    d_boundingRect = QRectF(QPointF(x->min(), y->min()), QPointF(x->max(), y->max()));
}

VectorSeriesData::~VectorSeriesData() = default;

// Testing one pointer is enough, since the constructor sets both or neither.
size_t VectorSeriesData::size() const { return m_xValues ? m_xValues->n_elem : 0; }

QPointF VectorSeriesData::sample(size_t i) const
{
    if (!m_xValues || !m_yValues)
        return QPointF(0.0, 0.0);
    // Bounds-checked element access: an index past the end throws.
    return QPointF((*m_xValues)(i), (*m_yValues)(i));
}

QRectF VectorSeriesData::boundingRect() const { return d_boundingRect; }
