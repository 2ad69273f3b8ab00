/*
 * Fills three Qt models for the table beside a result plot: the numbers, the names and X values
 * above the columns, and the names and Y values beside the rows. In each, a setAlgorithmTableData
 * overload picks rows or columns out of NodeMatrix objects, joins them and hands the block to
 * publish, which swaps data and section counts within one model reset. data() then answers from
 * these members, not from standard items. Pieces that do not fit throw Misfit, which the setter
 * turns into an empty model. The models are filled separately, so they line up when given the same
 * arguments.
 */
#include "AlgorithmTableModels.h"
#include "ResultCells.h"

#include "matrix/NodeMatrix.h"

#include <algorithm>

using VLT::Interfaces::NodeMatrix;

namespace {

// Raised by a fill whose pieces do not fit (an index outside its matrix,
// blocks that do not join); the fill then shows an empty model.
struct Misfit
{
};

const QColor kNameBackground(238, 232, 170);
const QColor kNumberBackground(192, 220, 192);

// A null matrix or a missing block reads as a shared empty one, so callers can test element counts
// without null checks. The static object keeps the returned reference valid after the call; xOf
// and yOf work the same way.
const arma::Mat<double>& valuesOf(const NodeMatrix* m)
{
    static const arma::Mat<double> none;
    const arma::Mat<double>* p = m != nullptr ? m->getMat() : nullptr;
    return p != nullptr ? *p : none;
}

const arma::Mat<double>& xOf(const NodeMatrix* m)
{
    static const arma::Mat<double> none;
    const arma::Mat<double>* p = m != nullptr ? m->getX() : nullptr;
    return p != nullptr ? *p : none;
}

const arma::Mat<double>& yOf(const NodeMatrix* m)
{
    static const arma::Mat<double> none;
    const arma::Mat<double>* p = m != nullptr ? m->getY() : nullptr;
    return p != nullptr ? *p : none;
}

// A block without elements counts as absent, whatever its row or column count.
bool hasX(const NodeMatrix* m) { return xOf(m).n_elem > 0; }
bool hasY(const NodeMatrix* m) { return yOf(m).n_elem > 0; }

// Row GUIDs decide the number of samples where there are some, else the rows of the value block.
// Unlike valuesOf, this needs a matrix that is not null.
int sampleCount(const NodeMatrix* m)
{
    const int guids = m->getRowGUIDs().size();
    return guids > 0 ? guids : int(valuesOf(m).n_rows);
}

// Testing the index here makes a bad one end as a Misfit, which the setters catch, instead of as
// an error of Armadillo's own.
void checkColumn(const arma::Mat<double>& m, int c)
{
    if (c < 0 || arma::uword(c) >= m.n_cols)
        throw Misfit{};
}

void checkRow(const arma::Mat<double>& m, int r)
{
    if (r < 0 || arma::uword(r) >= m.n_rows)
        throw Misfit{};
}

// Returns a copy as a general matrix with one column, so that the result can grow when further
// pieces are joined to it.
arma::Mat<double> columnOf(const arma::Mat<double>& m, int c)
{
    checkColumn(m, c);
    return m.col(arma::uword(c));
}

arma::Mat<double> rowOf(const arma::Mat<double>& m, int r)
{
    checkRow(m, r);
    return m.row(arma::uword(r));
}

// Side by side; a piece without elements joins as nothing.
void joinRight(arma::Mat<double>& into, const arma::Mat<double>& piece)
{
    if (piece.n_elem == 0)
        return;
    if (into.n_elem == 0) {
        into = piece;
        return;
    }
    // The first piece with elements sets the height: a column of 30 rows takes another of 30
    // beside it, but one of 29 raises Misfit.
    if (into.n_rows != piece.n_rows)
        throw Misfit{};
    into = arma::join_rows(into, piece);
}

// One below the other; a piece without elements stacks as nothing.
void stackBelow(arma::Mat<double>& into, const arma::Mat<double>& piece)
{
    if (piece.n_elem == 0)
        return;
    if (into.n_elem == 0) {
        into = piece;
        return;
    }
    // Here the first piece sets the width, and every later one must have the same number of
    // columns.
    if (into.n_cols != piece.n_cols)
        throw Misfit{};
    into = arma::join_cols(into, piece);
}

// NaN marks a cell without a value, which numberAt shows as empty; a zero would read as a result.
arma::Mat<double> nanBlock(arma::uword rows, arma::uword cols)
{
    arma::Mat<double> out(rows, cols);
    out.fill(arma::datum::nan);
    return out;
}

// Widens a block with NaN columns at its right.
void widenTo(arma::Mat<double>& block, arma::uword cols)
{
    if (block.n_cols < cols)
        block = arma::join_rows(block, nanBlock(block.n_rows, cols - block.n_cols));
}

QStringList blanks(int n)
{
    QStringList out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out << QString();
    return out;
}

// A name list cut or padded to n texts, so that later lists start on their own rows.
QStringList fitted(const QStringList& list, int n)
{
    // With n = 2, {a, b, c} becomes {a, b}; with n = 4 it gets one empty text at the end.
    if (list.size() == n)
        return list;
    QStringList out = list.mid(0, n);
    while (out.size() < n)
        out << QString();
    return out;
}

// The order follows the sections of both header models, where the names come before the numbers.
QStringList titlesOf(const QVector<QString>& first, const QVector<QString>& second)
{
    QStringList out;
    for (const QString& t : first)
        out << t;
    for (const QString& t : second)
        out << t;
    return out;
}

// The heads of count sections that two sets share (one set's names above the
// other's): the first set's head where it has one, else the second's.
QStringList sharedTitles(const QVector<QString>& first, const QVector<QString>& second, int count)
{
    QStringList out;
    for (int k = 0; k < count; ++k) {
        // value() gives an empty text past the end of a list, so {Name} and {Code, Batch} with a
        // count of 2 give Name and Batch.
        const QString own = first.value(k);
        out << (own.isEmpty() ? second.value(k) : own);
    }
    return out;
}

// Counts of a QStandardItemModel inside a reset: its own insert and remove
// signals are not needed there. Header items of removed sections go with them.
void resizeQuietly(QStandardItemModel& model, int rows, int cols)
{
    const bool blocked = model.blockSignals(true);
    // Going through zero removes every old header item, also those of sections that the new table
    // has again; otherwise an old label could stay on a section that gets no new one.
    model.setRowCount(0);
    model.setColumnCount(0);
    model.setRowCount(rows);
    model.setColumnCount(cols);
    // Puts back the earlier state instead of plain false, so that a caller's own blocking stays in
    // force.
    model.blockSignals(blocked);
}

// The section counts must be set before this, because the labels are cut to them. An empty list
// leaves the default section numbers in place.
void setLabelsQuietly(QStandardItemModel& model, Qt::Orientation orientation, QStringList labels)
{
    if (labels.isEmpty())
        return;
    // More labels than sections would add sections.
    const int sections = orientation == Qt::Vertical ? model.rowCount() : model.columnCount();
    labels = labels.mid(0, sections);
    const bool blocked = model.blockSignals(true);
    if (orientation == Qt::Vertical)
        model.setVerticalHeaderLabels(labels);
    else
        model.setHorizontalHeaderLabels(labels);
    model.blockSignals(blocked);
}

// The tables beside result plots show result numbers: a cell without a value
// (NaN in the result, or the padding of a shorter block) is empty.
QVariant numberAt(const arma::Mat<double>& m, int r, int c)
{
    if (r < 0 || c < 0 || arma::uword(r) >= m.n_rows || arma::uword(c) >= m.n_cols)
        return QVariant();
    return ResultCells::shown(m(arma::uword(r), arma::uword(c)));
}

// One pick for a table: row or column index of m, as byRow says. A null m stands for a group that
// is not used, and the loops over groups skip it.
struct Group
{
    bool byRow;
    NodeMatrix* m;
    int index;
};

} // namespace

// ---- AlgorithmPlotModel ----

AlgorithmPlotModel::AlgorithmPlotModel(QObject* parent)
    : QStandardItemModel(parent)
{
}

QVariant AlgorithmPlotModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole)
        return numberAt(m_values, index.row(), index.column());
    if (role == Qt::ForegroundRole) {
        // The split is the last position of the first colour. With a split of 29 by rows, rows 0
        // to 29 take the first colour and row 30 starts the second.
        const int position = m_splitByRows ? index.row() : index.column();
        return position <= m_splitIndex ? m_firstColor : m_secondColor;
    }
    return QVariant();
}

// ItemIsEditable is left out because an edit would be stored in a standard item, which data() does
// not read.
Qt::ItemFlags AlgorithmPlotModel::flags(const QModelIndex&) const
{
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

NodeMatrix* AlgorithmPlotModel::mainSourceMatrix() const
{
    return m_mainSource.data();
}

QVector<NodeMatrix*> AlgorithmPlotModel::sourceMatrices() const
{
    // A matrix deleted since the fill comes out as null but keeps its place in the list, so
    // callers must check each entry.
    QVector<NodeMatrix*> out;
    for (const QPointer<NodeMatrix>& m : m_sources)
        out << m.data();
    return out;
}

QStringList AlgorithmPlotModel::rowGUIDs() const
{
    QStringList out;
    const int rows = rowCount();
    for (const QPointer<NodeMatrix>& m : m_sources) {
        // An entry is null when the fill got no such matrix or when the matrix has been deleted
        // since.
        if (m == nullptr)
            continue;
        for (const QString& guid : m->getRowGUIDs()) {
            // The list never grows longer than the table: two sources of 30 GUIDs each and 50 rows
            // give 30 from the first and 20 from the second.
            if (out.size() >= rows)
                return out;
            out << guid;
        }
    }
    return out;
}

// Values, split and section counts change between the begin and the end of one reset, so an
// attached view does not meet new counts with old values.
void AlgorithmPlotModel::publish(arma::Mat<double>&& values, int splitIndex, bool byRows)
{
    beginResetModel();
    m_values = std::move(values);
    // A 5 x 0 block has no cells; as 0 x 0 it gives an empty model instead of five blank rows.
    if (m_values.n_elem == 0)
        m_values.reset();
    m_splitIndex = splitIndex;
    m_splitByRows = byRows;
    resizeQuietly(*this, int(m_values.n_rows), int(m_values.n_cols));
    endResetModel();
}

void AlgorithmPlotModel::setAlgorithmTableData(const QColor& first, const QColor& second, NodeMatrix* A, int a,
                                               NodeMatrix* B, int b)
{
    m_firstColor = first;
    m_secondColor = second;
    // A null matrix ends the call before publish, so the values and the split of the last fill
    // stay.
    if (A == nullptr || B == nullptr)
        return;
    m_sources = {A, B};
    try {
        arma::Mat<double> v = columnOf(valuesOf(A), a);
        stackBelow(v, columnOf(valuesOf(B), b));
        // Column a of A lies above column b of B. With 30 and 10 rows the table is 40 x 1 and the
        // split is 29, the last row of A.
        publish(std::move(v), int(valuesOf(A).n_rows) - 1, true);
    } catch (const Misfit&) {
        // m_sources stays set here, but rowGUIDs() still returns nothing, since it stops at a row
        // count of 0.
        publish({}, 0, true);
    }
}

void AlgorithmPlotModel::setAlgorithmTableData(const QColor& first, const QColor& second, NodeMatrix* A, int a1,
                                               int a2, NodeMatrix* B, int b1, int b2)
{
    m_firstColor = first;
    m_secondColor = second;
    if (A == nullptr || B == nullptr)
        return;
    m_sources = {A, B};
    try {
        arma::Mat<double> v = columnOf(valuesOf(A), a1);
        joinRight(v, columnOf(valuesOf(A), a2));
        arma::Mat<double> lower = columnOf(valuesOf(B), b1);
        joinRight(lower, columnOf(valuesOf(B), b2));
        // Each half is built side by side before the two are stacked, so a row holds two values of
        // the same sample, with the samples of A above those of B.
        stackBelow(v, lower);
        publish(std::move(v), int(valuesOf(A).n_rows) - 1, true);
    } catch (const Misfit&) {
        publish({}, 0, true);
    }
}

void AlgorithmPlotModel::setAlgorithmTableData(const QColor& first, const QColor& second, NodeMatrix* A, int a,
                                               NodeMatrix* B, int b, NodeMatrix* C, int c, NodeMatrix* D, int d)
{
    m_firstColor = first;
    m_secondColor = second;
    if (A == nullptr || B == nullptr || C == nullptr || D == nullptr)
        return;
    // B and D add columns beside A and C, not rows, so A and C alone give the row GUIDs.
    m_sources = {A, C};
    try {
        arma::Mat<double> v = columnOf(valuesOf(A), a);
        joinRight(v, columnOf(valuesOf(B), b));
        arma::Mat<double> lower = columnOf(valuesOf(C), c);
        joinRight(lower, columnOf(valuesOf(D), d));
        // The columns of A and B must be equally long, and so must those of C and D, but the two
        // pairs may differ: 30 rows above 10 fit.
        stackBelow(v, lower);
        publish(std::move(v), int(valuesOf(A).n_rows) - 1, true);
    } catch (const Misfit&) {
        publish({}, 0, true);
    }
}

void AlgorithmPlotModel::setAlgorithmTableData(const QColor& first, const QColor& second, bool byRows,
                                               NodeMatrix* A, int a, NodeMatrix* B, int b, NodeMatrix* C, int c,
                                               NodeMatrix* D, int d)
{
    m_firstColor = first;
    m_secondColor = second;
    if (A == nullptr)
        return;
    m_mainSource = A;
    m_sources = {A, B};
    const Group later[] = {{byRows, B, b}, {byRows, C, c}, {byRows, D, d}};
    try {
        arma::Mat<double> v;
        if (!byRows) {
            v = columnOf(valuesOf(A), a);
            // Columns of further groups stand beside that of A and need its row count; a different
            // one raises Misfit in joinRight.
            for (const Group& g : later)
                if (g.m != nullptr)
                    joinRight(v, columnOf(valuesOf(g.m), g.index));
        } else {
            v = rowOf(valuesOf(A), a);
            for (const Group& g : later) {
                if (g.m == nullptr)
                    continue;
                arma::Mat<double> row = rowOf(valuesOf(g.m), g.index);
                // The row of A sets the width. A longer row cannot be shown in full and empties
                // the table, while one of 80 values under a row of 100 gets 20 zeros, because
                // stackBelow takes equal widths only.
                if (row.n_cols > v.n_cols)
                    throw Misfit{};
                row.resize(1, v.n_cols); // zeros at the end of a shorter row
                stackBelow(v, row);
            }
        }
        // Two groups are two sets (calibration beside validation, X beside Y);
        // with C and D, A and B are the first set's pair and C and D the second's.
        const int lastOfFirstSet = C != nullptr ? 1 : 0;
        // The split counts table rows with byRows and table columns without. Given C, it is 1, so
        // positions 0 and 1 take the first colour and 2 and 3 the second; without C, position 0
        // alone takes the first.
        publish(std::move(v), lastOfFirstSet, byRows);
    } catch (const Misfit&) {
        publish({}, 0, byRows);
    }
}

void AlgorithmPlotModel::setAlgorithmTableData(const QColor& first, const QColor& second, bool rowA, NodeMatrix* A,
                                               int a, bool rowB, NodeMatrix* B, int b, bool rowC, NodeMatrix* C, int c,
                                               bool rowD, NodeMatrix* D, int d)
{
    m_firstColor = first;
    m_secondColor = second;
    if (A == nullptr)
        return;
    m_mainSource = A;
    m_sources = {A, C};
    const Group groups[] = {{rowA, A, a}, {rowB, B, b}, {rowC, C, c}, {rowD, D, d}};
    try {
        // Picks of the two kinds are gathered apart, since a column runs over samples and a row
        // over variables and their lengths differ as a rule.
        arma::Mat<double> columnBlock;
        arma::Mat<double> rowBlock;
        int split = 0;
        for (int k = 0; k < 4; ++k) {
            const Group& g = groups[k];
            if (g.m != nullptr) {
                if (g.byRow)
                    stackBelow(rowBlock, rowOf(valuesOf(g.m), g.index));
                else
                    joinRight(columnBlock, columnOf(valuesOf(g.m), g.index));
            }
            // Read as soon as A and B are in their blocks: two columns of 30 samples give a split
            // of 29.
            if (k == 1)
                split = int(rowB ? rowBlock.n_cols : columnBlock.n_rows) - 1;
        }
        arma::Mat<double> v = columnBlock;
        // Transposing turns each picked row into a column. Two columns of 30 samples above two
        // rows of 200 variables give 230 rows and 2 columns; one column above two rows does not
        // fit and raises Misfit.
        stackBelow(v, rowBlock.t());
        publish(std::move(v), split, true);
    } catch (const Misfit&) {
        publish({}, 0, true);
    }
}

// ---- AlgorithmFixHModel ----

AlgorithmFixHModel::AlgorithmFixHModel(QObject* parent)
    : QStandardItemModel(parent)
{
}

QVariant AlgorithmFixHModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int names = m_names.size();
    if (role == Qt::DisplayRole) {
        if (index.row() < names)
            return m_names.at(index.row()).value(index.column());
        // Name rows lie on top, so X rows count from below them: with 2 name rows, table row 3
        // shows row 1 of m_x.
        return numberAt(m_x, index.row() - names, index.column());
    }
    if (role == Qt::BackgroundRole)
        return index.row() < names ? kNameBackground : kNumberBackground;
    return QVariant();
}

Qt::ItemFlags AlgorithmFixHModel::flags(const QModelIndex&) const
{
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

// The caller passes the width because names and X may both be missing; the model then has no rows
// but still the right number of columns.
void AlgorithmFixHModel::publish(QVector<QStringList>&& names, arma::Mat<double>&& x, int columns,
                                 const QStringList& titles)
{
    beginResetModel();
    m_names = std::move(names);
    m_x = std::move(x);
    if (m_x.n_elem == 0)
        m_x.reset();
    resizeQuietly(*this, m_names.size() + int(m_x.n_rows), columns);
    // The labels come after the resize, which sets the row count they are cut to and would remove
    // them if it ran later.
    setLabelsQuietly(*this, Qt::Vertical, titles);
    endResetModel();
}

void AlgorithmFixHModel::publishEmpty()
{
    publish({}, {}, 0, {});
}

namespace {

// One list per name row of m, holding its texts at the given positions.
QVector<QStringList> namesAt(const NodeMatrix* m, std::initializer_list<int> positions)
{
    QVector<QStringList> out;
    for (const QStringList& row : m->getColNames()) {
        QStringList texts;
        // A name row {p, q, r} with positions 0 and 2 gives {p, r}; a position outside the row
        // gives an empty text, so each list keeps its full width.
        for (int p : positions)
            texts << row.value(p);
        out << texts;
    }
    return out;
}

// Appends to list i the text at position p of m's name row (or name column) i.
void appendNamesAt(QVector<QStringList>& lists, const QVector<QStringList>& own, int p)
{
    // The lists made from the first matrix fix the number of name rows. Further rows of a later
    // matrix are left out, and missing ones add no text.
    for (int i = 0; i < own.size() && i < lists.size(); ++i)
        lists[i] << own.at(i).value(p);
}

int widthOf(const QVector<QStringList>& names, const arma::Mat<double>& x)
{
    // Names decide the width where there are some, then X; with neither, the table has no columns.
    if (!names.isEmpty())
        return names.first().size();
    return x.n_elem > 0 ? int(x.n_cols) : 0;
}

} // namespace

void AlgorithmFixHModel::setAlgorithmTableData(NodeMatrix* A, int a, NodeMatrix* B, int b)
{
    if (A == nullptr || B == nullptr) {
        publishEmpty();
        return;
    }
    try {
        checkColumn(valuesOf(A), a);
        // B gives no header here, as its samples lie below those of A in the same column. Its
        // index is still checked, so that a bad one empties this model along with the plot table.
        checkColumn(valuesOf(B), b);
        arma::Mat<double> x;
        if (hasX(A))
            x = columnOf(xOf(A), a);
        publish(namesAt(A, {a}), std::move(x), 1, titlesOf(A->getColNamesTitles(), A->getX_Title()));
    } catch (const Misfit&) {
        publishEmpty();
    }
}

void AlgorithmFixHModel::setAlgorithmTableData(NodeMatrix* A, int a1, int a2, NodeMatrix* B, int b1, int b2)
{
    if (A == nullptr || B == nullptr) {
        publishEmpty();
        return;
    }
    try {
        checkColumn(valuesOf(A), a1);
        checkColumn(valuesOf(A), a2);
        checkColumn(valuesOf(B), b1);
        checkColumn(valuesOf(B), b2);
        arma::Mat<double> x;
        if (hasX(A)) {
            x = columnOf(xOf(A), a1);
            // Both columns come from one X block, so their heights agree and this join cannot
            // raise Misfit.
            joinRight(x, columnOf(xOf(A), a2));
        }
        publish(namesAt(A, {a1, a2}), std::move(x), 2, titlesOf(A->getColNamesTitles(), A->getX_Title()));
    } catch (const Misfit&) {
        publishEmpty();
    }
}

// C and D lie below A and B in the plot table and add no columns, so their arguments are ignored
// here.
void AlgorithmFixHModel::setAlgorithmTableData(NodeMatrix* A, int a, NodeMatrix* B, int b, NodeMatrix*, int,
                                               NodeMatrix*, int)
{
    if (A == nullptr || B == nullptr) {
        publishEmpty();
        return;
    }
    try {
        checkColumn(valuesOf(A), a);
        checkColumn(valuesOf(B), b);
        QVector<QStringList> names = namesAt(A, {a});
        appendNamesAt(names, B->getColNames(), b);
        arma::Mat<double> x;
        if (hasX(A))
            x = columnOf(xOf(A), a);
        if (hasX(B))
            joinRight(x, columnOf(xOf(B), b));
        // The X titles come from A unless B alone has X values, so that they belong to a matrix
        // that filled the rows.
        const QVector<QString>& xTitles = hasX(A) || !hasX(B) ? A->getX_Title() : B->getX_Title();
        publish(std::move(names), std::move(x), 2, titlesOf(A->getColNamesTitles(), xTitles));
    } catch (const Misfit&) {
        publishEmpty();
    }
}

void AlgorithmFixHModel::setAlgorithmTableData(bool byRows, NodeMatrix* A, int a, NodeMatrix* B, int b,
                                               NodeMatrix* C, int c, NodeMatrix* D, int d)
{
    if (A == nullptr || valuesOf(A).n_elem == 0) {
        publishEmpty();
        return;
    }
    const QStringList titles = titlesOf(A->getColNamesTitles(), A->getX_Title());
    try {
        QVector<QStringList> names;
        arma::Mat<double> x;
        if (byRows) {
            // A table taken by rows keeps all columns of A, so the name rows and the X block are
            // used whole and the row index needs just a check.
            checkRow(valuesOf(A), a);
            names = A->getColNames();
            x = xOf(A);
        } else {
            checkColumn(valuesOf(A), a);
            names = namesAt(A, {a});
            if (hasX(A))
                x = columnOf(xOf(A), a);
            // Each further group adds one column to the table, and so one text to each name row
            // and one column to X. X blocks of different heights raise Misfit.
            for (const Group& g : {Group{false, B, b}, Group{false, C, c}, Group{false, D, d}}) {
                if (g.m == nullptr)
                    continue;
                checkColumn(valuesOf(g.m), g.index);
                appendNamesAt(names, g.m->getColNames(), g.index);
                if (hasX(g.m))
                    joinRight(x, columnOf(xOf(g.m), g.index));
            }
        }
        // The width is measured before publish takes over the contents of names and x.
        const int columns = widthOf(names, x);
        publish(std::move(names), std::move(x), columns, titles);
    } catch (const Misfit&) {
        publishEmpty();
    }
}

void AlgorithmFixHModel::setAlgorithmTableData(bool rowA, NodeMatrix* A, int a, bool rowB, NodeMatrix* B, int b,
                                               bool rowC, NodeMatrix* C, int c, bool rowD, NodeMatrix* D, int d)
{
    if (B == nullptr) {
        publishEmpty();
        return;
    }
    const QStringList titles = titlesOf(B->getColNamesTitles(), B->getX_Title());
    try {
        QVector<QStringList> names;
        arma::Mat<double> x;
        bool first = true;
        for (const Group& g : {Group{rowA, A, a}, Group{rowB, B, b}, Group{rowC, C, c}, Group{rowD, D, d}}) {
            // In the plot table a row-taken group is turned and put below the columns, so it gives
            // no column names.
            if (g.m == nullptr || g.byRow)
                continue;
            checkColumn(valuesOf(g.m), g.index);
            // A flag is needed because names is also empty after a matrix without name rows;
            // testing the list would let a later group set the number of rows.
            if (first)
                names = namesAt(g.m, {g.index});
            else
                appendNamesAt(names, g.m->getColNames(), g.index);
            first = false;
            if (hasX(g.m))
                joinRight(x, columnOf(xOf(g.m), g.index));
        }
        const int columns = widthOf(names, x);
        publish(std::move(names), std::move(x), columns, titles);
    } catch (const Misfit&) {
        publishEmpty();
    }
}

// ---- AlgorithmFixVModel ----

AlgorithmFixVModel::AlgorithmFixVModel(QObject* parent)
    : QStandardItemModel(parent)
{
}

QVariant AlgorithmFixVModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int names = m_names.size();
    if (role == Qt::DisplayRole) {
        if (index.column() < names)
            return m_names.at(index.column()).value(index.row());
        // Here the name lists stand as columns on the left: with 2 of them, table column 2 shows
        // column 0 of m_y.
        return numberAt(m_y, index.row(), index.column() - names);
    }
    if (role == Qt::BackgroundRole)
        return index.column() < names ? kNameBackground : kNumberBackground;
    return QVariant();
}

Qt::ItemFlags AlgorithmFixVModel::flags(const QModelIndex&) const
{
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

void AlgorithmFixVModel::publish(QVector<QStringList>&& names, arma::Mat<double>&& y, int rows,
                                 const QStringList& titles)
{
    beginResetModel();
    m_names = std::move(names);
    m_y = std::move(y);
    if (m_y.n_elem == 0)
        m_y.reset();
    // Rows and columns swap roles compared with AlgorithmFixHModel::publish: every name list takes
    // one column, and the titles label the columns.
    resizeQuietly(*this, rows, m_names.size() + int(m_y.n_cols));
    setLabelsQuietly(*this, Qt::Horizontal, titles);
    endResetModel();
}

void AlgorithmFixVModel::publishEmpty()
{
    publish({}, {}, 0, {});
}

namespace {

int heightOf(const QVector<QStringList>& names, const arma::Mat<double>& y)
{
    // Y numbers decide the height before the names do, the other way round than in widthOf.
    if (y.n_elem > 0)
        return int(y.n_rows);
    return names.isEmpty() ? 0 : names.first().size();
}

// Lists of one side and lists of the other, one after the other in each
// name column; a side with fewer lists gives empty texts.
QVector<QStringList> stackNames(const QVector<QStringList>& upper, int nUpper, const QVector<QStringList>& lower,
                                int nLower)
{
    QVector<QStringList> out;
    const int lists = std::max(upper.size(), lower.size());
    for (int k = 0; k < lists; ++k) {
        // One upper list of 30 names and two lower lists of 10 give two lists of 40; the second
        // starts with 30 empty texts, so its names stay beside the lower rows.
        QStringList list = k < upper.size() ? fitted(upper.at(k), nUpper) : blanks(nUpper);
        list += k < lower.size() ? fitted(lower.at(k), nLower) : blanks(nLower);
        out << list;
    }
    return out;
}

// Numbers of one side over those of the other, the narrower widened with NaN.
arma::Mat<double> stackNumbers(arma::Mat<double> upper, arma::uword nUpper, arma::Mat<double> lower,
                               arma::uword nLower)
{
    // A side without numbers becomes a block of its full height and no columns, which passes the
    // check below and is then filled with NaN. The parameters are copies, so the caller's matrices
    // keep their shape.
    if (upper.n_elem == 0)
        upper.set_size(nUpper, 0);
    if (lower.n_elem == 0)
        lower.set_size(nLower, 0);
    // The numbers must have one row for each sample, or they would stand beside the names of other
    // samples.
    if (upper.n_rows != nUpper || lower.n_rows != nLower)
        throw Misfit{};
    const arma::uword width = std::max(upper.n_cols, lower.n_cols);
    if (width == 0)
        return arma::Mat<double>();
    widenTo(upper, width);
    widenTo(lower, width);
    // A 30 x 1 block above a 10 x 2 block gives 40 x 2, with NaN in the second column of the first
    // 30 rows.
    return arma::join_cols(upper, lower);
}

} // namespace

void AlgorithmFixVModel::stackedRowHeaders(NodeMatrix* S, NodeMatrix* T)
{
    const int nS = sampleCount(S);
    const int nT = sampleCount(T);
    QVector<QStringList> names = stackNames(S->getRowNames(), nS, T->getRowNames(), nT);
    arma::Mat<double> y;
    // When neither side has Y numbers, y stays empty and the names alone set the height.
    if (hasY(S) || hasY(T))
        y = stackNumbers(yOf(S), arma::uword(nS), yOf(T), arma::uword(nT));
    const int rows = heightOf(names, y);
    QStringList titles = sharedTitles(S->getRowNamesTitles(), T->getRowNamesTitles(), names.size());
    // Number titles follow the name titles, as the columns do. The column count is read from y
    // before publish takes it over.
    titles += sharedTitles(S->getY_Title(), T->getY_Title(), int(y.n_cols));
    publish(std::move(names), std::move(y), rows, titles);
}

// The column indexes have no names because they change nothing here: whichever columns are shown,
// the rows are all samples of A above all samples of B.
void AlgorithmFixVModel::setAlgorithmTableData(NodeMatrix* A, int, NodeMatrix* B, int)
{
    if (A == nullptr || B == nullptr) {
        publishEmpty();
        return;
    }
    try {
        stackedRowHeaders(A, B);
    } catch (const Misfit&) {
        publishEmpty();
    }
}

void AlgorithmFixVModel::setAlgorithmTableData(NodeMatrix* A, int, int, NodeMatrix* B, int, int)
{
    // A second column for each matrix widens the plot table but leaves its rows alone, so the
    // headers are those of the overload with one column each.
    setAlgorithmTableData(A, 0, B, 0);
}

void AlgorithmFixVModel::setAlgorithmTableData(NodeMatrix* A, int, NodeMatrix*, int, NodeMatrix* C, int,
                                               NodeMatrix*, int)
{
    // B and D stand beside A and C and share their rows, so the samples of A and C are the ones to
    // name.
    setAlgorithmTableData(A, 0, C, 0);
}

void AlgorithmFixVModel::setAlgorithmTableData(bool byRows, NodeMatrix* A, int a, NodeMatrix* B, int b,
                                               NodeMatrix* C, int c, NodeMatrix* D, int d)
{
    if (A == nullptr || valuesOf(A).n_elem == 0) {
        publishEmpty();
        return;
    }
    const QStringList titles = titlesOf(A->getRowNamesTitles(), A->getY_Title());
    try {
        QVector<QStringList> names;
        arma::Mat<double> y;
        if (!byRows) {
            checkColumn(valuesOf(A), a);
            // Columns taken from A keep all its samples, so its row names and Y block are used
            // whole.
            names = A->getRowNames();
            y = yOf(A);
        } else {
            checkRow(valuesOf(A), a);
            // Turns each name column into a list with the single text of row a, to which the
            // groups below add one text each.
            for (const QStringList& column : A->getRowNames())
                names << QStringList{column.value(a)};
            if (hasY(A))
                y = rowOf(yOf(A), a);
            for (const Group& g : {Group{true, B, b}, Group{true, C, c}, Group{true, D, d}}) {
                if (g.m == nullptr)
                    continue;
                checkRow(valuesOf(g.m), g.index);
                appendNamesAt(names, g.m->getRowNames(), g.index);
                // With A and B given, y gets two rows, in the order of the names. Y blocks of
                // different widths raise Misfit and empty the model.
                if (hasY(g.m))
                    stackBelow(y, rowOf(yOf(g.m), g.index));
            }
        }
        const int rows = heightOf(names, y);
        publish(std::move(names), std::move(y), rows, titles);
    } catch (const Misfit&) {
        publishEmpty();
    }
}

void AlgorithmFixVModel::setAlgorithmTableData(bool rowA, NodeMatrix* A, int a, bool rowB, NodeMatrix* B, int b,
                                               bool rowC, NodeMatrix* C, int c, bool rowD, NodeMatrix* D, int d)
{
    if (B == nullptr) {
        publishEmpty();
        return;
    }
    const QStringList titles = titlesOf(B->getRowNamesTitles(), B->getY_Title());
    // Samples from the column-taken groups, variables from the row-taken ones;
    // the first group that has a piece gives all of it.
    const QVector<QStringList>* sampleNames = nullptr;
    const arma::Mat<double>* sampleY = nullptr;
    const QVector<QStringList>* variableNames = nullptr;
    const arma::Mat<double>* variableX = nullptr;
    for (const Group& g : {Group{rowA, A, a}, Group{rowB, B, b}, Group{rowC, C, c}, Group{rowD, D, d}}) {
        if (g.m == nullptr)
            continue;
        // Names and numbers are looked for separately, so the names may come from one group and
        // the Y values from another. The pointers refer to data held by the matrices and are used
        // within this call alone.
        if (!g.byRow) {
            if (sampleNames == nullptr && !g.m->getRowNames().isEmpty())
                sampleNames = &g.m->getRowNames();
            if (sampleY == nullptr && hasY(g.m))
                sampleY = &yOf(g.m);
        } else {
            if (variableNames == nullptr && !g.m->getColNames().isEmpty())
                variableNames = &g.m->getColNames();
            if (variableX == nullptr && hasX(g.m))
                variableX = &xOf(g.m);
        }
    }
    const QVector<QStringList> noNames;
    const arma::Mat<double> noNumbers;
    const QVector<QStringList>& sNames = sampleNames != nullptr ? *sampleNames : noNames;
    const QVector<QStringList>& vNames = variableNames != nullptr ? *variableNames : noNames;
    const arma::Mat<double>& sY = sampleY != nullptr ? *sampleY : noNumbers;
    const arma::Mat<double>& vX = variableX != nullptr ? *variableX : noNumbers;
    // The names set the length of a side where there are some; otherwise the numbers do, with Y
    // counted by rows and X by columns.
    const int nS = !sNames.isEmpty() ? sNames.first().size() : int(sY.n_rows);
    const int nV = !vNames.isEmpty() ? vNames.first().size() : int(vX.n_cols);
    try {
        QVector<QStringList> names = stackNames(sNames, nS, vNames, nV);
        // X has a column for each variable, so it is transposed to give a row for each. Y of 30 x
        // 3 above X of 1 x 200 gives 230 x 3, with the last two columns NaN in the variable rows.
        arma::Mat<double> y = stackNumbers(sY, arma::uword(nS), vX.t(), arma::uword(nV));
        const int rows = heightOf(names, y);
        publish(std::move(names), std::move(y), rows, titles);
    } catch (const Misfit&) {
        publishEmpty();
    }
}
