// Whole-table replacement, appending samples, resampling onto a new axis,
// the refresh of the views below a matrix, and the demonstration data set.

#include "matrix/NodeMatrix.h"
#include "core/TreeChanges.h"
#include "matrix/MatrixListHelpers.h"
#include "matrix/NodeMatrixSubSet.h"
#include "matrix/RowResampling.h"

#include <QPointer>

#include <limits>

namespace VLT {
namespace Interfaces {

namespace {

using namespace MatrixLists;

// Compares the length and the two end values exactly, and does not look at the points between: 1,
// 2, 4 and 1, 3, 4 count as the same axis. Empty axes do not match.
bool sameAxisEnds(const arma::Row<double>& stored, const arma::Row<double>& axis)
{
    return stored.n_elem == axis.n_elem && stored.n_elem > 0 && stored.front() == axis.front()
           && stored.back() == axis.back();
}

// Compares every point exactly, so a rounding difference in one value makes the axes differ. Two
// empty axes are equal here, unlike in sameAxisEnds.
bool sameAxisEverywhere(const arma::Row<double>& stored, const arma::Row<double>& axis)
{
    if (stored.n_elem != axis.n_elem)
        return false;
    for (arma::uword j = 0; j < axis.n_elem; ++j)
        if (stored[j] != axis[j])
            return false;
    return true;
}

} // namespace

// ---------------------------------------------------------------- whole-table replacement

bool NodeMatrix::resetData(const QString& name, const arma::Mat<double>& data,
                           const QVector<QStringList>& rowNames, const QVector<QStringList>& colNames,
                           const QVector<QString>& rowNamesTitles, const QVector<QString>& colNamesTitles,
                           QStringList rowNamesGUIDs, QStringList colNamesGUIDs, const QStringList& rowGUIDs,
                           const QStringList& colGUIDs, const SampleClassTableMap& classTables,
                           const arma::Mat<double>& y, const QVector<QString>& yTitles,
                           const QStringList& yColGUIDs, const arma::Mat<double>& x,
                           const QVector<QString>& xTitles, const QStringList& xRowGUIDs, NodeBase* parent,
                           bool removeChildren)
{
    Q_UNUSED(parent)
    // Everything is checked before anything changes.
    if (arma::uword(rowGUIDs.size()) != data.n_rows || arma::uword(colGUIDs.size()) != data.n_cols)
        return false;
    if (rowNamesTitles.size() != rowNames.size() || colNamesTitles.size() != colNames.size())
        return false;
    // Titles and GUIDs must match the columns of y even when y holds no values; the same goes for
    // the rows of x below.
    if (arma::uword(yTitles.size()) != y.n_cols || arma::uword(yColGUIDs.size()) != y.n_cols)
        return false;
    if (arma::uword(xTitles.size()) != x.n_rows || arma::uword(xRowGUIDs.size()) != x.n_rows)
        return false;
    if (!everyListHas(rowNames, data.n_rows) || !everyListHas(colNames, data.n_cols))
        return false;
    // An x or y without elements may have any extent on the side of the data, since it carries no
    // values to line up.
    if ((y.n_elem > 0 && y.n_rows != data.n_rows) || (x.n_elem > 0 && x.n_cols != data.n_cols))
        return false;

    TreeChanges::mark(this);
    // Every member is assigned rather than cleared first: callers may pass the
    // node's own members.
    if (removeChildren)
        RemoveAllChildren();
    if (!rowNames.isEmpty()) {
        // A GUID list of the wrong length does not refuse the call as other mismatches do; fresh
        // GUIDs take its place.
        RowNamesGUIDs = rowNamesGUIDs.size() == rowNames.size() ? rowNamesGUIDs : freshGuids(rowNames.size());
        RowNames = rowNames;
        RowNamesTitles = rowNamesTitles;
    } else if (y.n_elem == 0) {
        // An empty title keeps one title per name column.
        RowNames = {repeated(QString(""), data.n_rows)};
        RowNamesGUIDs = QStringList{freshGuid()};
        RowNamesTitles = {QString("")};
    } else {
        RowNames.clear();
        RowNamesGUIDs.clear();
        RowNamesTitles.clear();
    }
    if (!colNames.isEmpty()) {
        ColNamesGUIDs = colNamesGUIDs.size() == colNames.size() ? colNamesGUIDs : freshGuids(colNames.size());
        ColNames = colNames;
        ColNamesTitles = colNamesTitles;
    } else if (x.n_elem == 0) {
        ColNames = {repeated(QString(""), data.n_cols)};
        ColNamesGUIDs = QStringList{freshGuid()};
        ColNamesTitles = {QString("")};
    } else {
        ColNames.clear();
        ColNamesGUIDs.clear();
        ColNamesTitles.clear();
    }
    X_Titles = xTitles;
    Y_Titles = yTitles;
    X = x;
    Y = y;
    X_rowGUIDs = xRowGUIDs;
    Y_colGUIDs = yColGUIDs;
    SampleClassTables = classTables;
    Mat = data;
    RowGUIDs = rowGUIDs;
    ColGUIDs = colGUIDs;
    // The given text is name and tag alike, not the checked form of SetName.
    assignName(name);
    SetTag(name);
    resetDescription();
    // Views kept below follow their rows and columns to where they are now.
    updateSubNode(QStringList());
    return true;
}

bool NodeMatrix::resetData(const QString& name, const arma::Mat<double>& data,
                           const QVector<QStringList>& rowNames, const QVector<QStringList>& colNames,
                           const QVector<QString>& rowNamesTitles, const QVector<QString>& colNamesTitles,
                           const SampleClassTableMap& classTables, const arma::Mat<double>& y,
                           const QVector<QString>& yTitles, const arma::Mat<double>& x,
                           const QVector<QString>& xTitles, NodeBase* parent, bool removeChildren)
{
    // Makes a new GUID for every row, column, name list, Y column and X row, so the GUID counts
    // the full version checks agree with the data by construction. No identity from the earlier
    // contents is carried over.
    return resetData(name, data, rowNames, colNames, rowNamesTitles, colNamesTitles, freshGuids(rowNames.size()),
                     freshGuids(colNames.size()), freshGuids(int(data.n_rows)), freshGuids(int(data.n_cols)),
                     classTables, y, yTitles, freshGuids(int(y.n_cols)), x, xTitles, freshGuids(int(x.n_rows)),
                     parent, removeChildren);
}

// ---------------------------------------------------------------- filling and appending

void NodeMatrix::setMatData(const arma::Mat<double>& data, const arma::Row<double>& axis,
                            const QVector<QStringList>& rowNames, const QVector<QStringList>& colNames)
{
    TreeChanges::mark(this);
    // Fills an empty matrix only; existing data is left alone and has to be extended through the
    // appending methods.
    if (data.n_elem == 0 || !isMatEmpty())
        return;
    if ((axis.n_elem > 0 && axis.n_elem != data.n_cols) || !everyListHas(rowNames, data.n_rows)
        || !everyListHas(colNames, data.n_cols))
        return;

    Mat = data;
    ColGUIDs << freshGuids(int(data.n_cols));
    RowGUIDs << freshGuids(int(data.n_rows));
    // An axis takes the place of name rows: when one is given, colNames has to pass the length
    // check but is not stored. Without an axis, the name rows are stored, or one blank row if
    // there are none.
    if (axis.n_elem > 0) {
        X = axis;
        X_rowGUIDs << freshGuid();
        X_Titles << QStringLiteral("X");
    } else {
        const QVector<QStringList> rows =
            colNames.isEmpty() ? QVector<QStringList>{repeated(QString(""), data.n_cols)} : colNames;
        for (const QStringList& row : rows) {
            ColNames << row;
            ColNamesGUIDs << freshGuid();
            ColNamesTitles << QStringLiteral("V");
        }
    }
    // The samples get at least one name column, blank when the caller gives no names.
    const QVector<QStringList> cols =
        rowNames.isEmpty() ? QVector<QStringList>{repeated(QString(""), data.n_rows)} : rowNames;
    for (const QStringList& col : cols) {
        RowNames << col;
        RowNamesGUIDs << freshGuid();
        RowNamesTitles << QStringLiteral("#");
    }
    emit updataModel(this);
}

// Extends the name columns for samples about to be appended. With one column of 3 samples and two
// given lists of 2, the first column grows to 5 entries, and the second list becomes a new column
// with 3 blanks in front of its 2 names.
void NodeMatrix::mergeRowNames(const QVector<QStringList>& given, arma::uword added)
{
    const int e = RowNames.size();
    const int k = given.size();
    // Must still be the number of samples before the append, so a call with given names has to
    // come ahead of appendSampleRows; otherwise new columns would be padded too far.
    const int before = RowGUIDs.size();
    for (int i = 0; i < e; ++i)
        RowNames[i] << (i < k ? given[i] : repeated(QStringLiteral(" "), added));
    for (int i = e; i < k; ++i) {
        RowNames << (repeated(QStringLiteral(" "), arma::uword(before)) + given[i]);
        RowNamesTitles << QString("");
        RowNamesGUIDs << freshGuid();
    }
}

void NodeMatrix::appendSampleRows(const arma::Mat<double>& data, const QStringList& sampleGUIDs)
{
    Mat = arma::join_cols(Mat, data);
    RowGUIDs << sampleGUIDs;
    // Y must keep one row per sample. The added samples get 0 in each Y column, not a missing
    // value.
    if (Y.n_elem > 0)
        Y = arma::join_cols(Y, arma::Mat<double>(data.n_rows, Y.n_cols, arma::fill::zeros));
}

// Changes the stored samples to the new axis, appends the new ones and adjusts the variable lists
// to the new length. It returns false before any member has changed, which lets callers undo or
// skip their own part.
bool NodeMatrix::moveOntoAxis(const arma::Row<double>& axis, const arma::Mat<double>& data,
                              const QStringList& sampleGUIDs)
{
    // Resample first: nothing changes when the stored samples cannot be moved.
    arma::Mat<double> moved;
    if (Mat.n_elem > 0) {
        moved = interpMatrix(Mat, getRowX(), axis);
        // A result of any other shape counts as a failed resampling, since the rows could not be
        // joined with the new data.
        if (moved.n_rows != Mat.n_rows || moved.n_cols != axis.n_elem)
            return false;
    } else {
        moved.zeros(Mat.n_rows, axis.n_elem);
    }
    Mat = moved;
    appendSampleRows(data, sampleGUIDs);
    // X becomes a single row. Its title and GUID lists stay as they are, because axisAppendUsable
    // has already required exactly one X row.
    X = axis;

    QStringList dropped;
    const int columns = int(axis.n_elem);
    // Variables keep their GUIDs by position, and surplus ones are taken from the end. Prepending
    // keeps the dropped GUIDs in their former order: a, b, c, d cut to 2 columns drops c, d.
    while (ColGUIDs.size() > columns)
        dropped.prepend(ColGUIDs.takeLast());
    while (ColGUIDs.size() < columns)
        ColGUIDs << freshGuid();
    // The name rows follow the new number of variables.
    for (QStringList& row : ColNames) {
        while (row.size() > columns)
            row.removeLast();
        while (row.size() < columns)
            row << QString("");
    }
    // The views are told last, when data, axis and GUIDs already have their new extent.
    updateSubNode(dropped);
    return true;
}

// Appending along an axis needs exactly one stored X row that fits the data; a matrix with name
// rows alone, or with several X rows, does not qualify.
bool NodeMatrix::axisAppendUsable(const arma::Mat<double>& data, const arma::Row<double>& axis) const
{
    return axis.n_elem > 0 && axis.n_elem == data.n_cols && X.n_rows == 1 && X.n_cols == Mat.n_cols;
}

void NodeMatrix::setMatDataNoX(const arma::Mat<double>& data, const QVector<QStringList>& colNames,
                               const QVector<QStringList>& rowNames)
{
    TreeChanges::mark(this);
    if (data.n_elem == 0 || data.n_cols != Mat.n_cols)
        return;
    if (!everyListHas(colNames, Mat.n_cols) || !everyListHas(rowNames, data.n_rows))
        return;
    const QStringList sampleGUIDs = freshGuids(int(data.n_rows));
    // Names go first because mergeRowNames reads the old sample count from RowGUIDs, which the
    // next call extends.
    mergeRowNames(rowNames, data.n_rows);
    appendSampleRows(data, sampleGUIDs);
    // The given lists become additional name rows below the present ones, which are neither
    // replaced nor compared.
    for (const QStringList& row : colNames) {
        ColNames << row;
        ColNamesTitles << QString("");
        ColNamesGUIDs << freshGuid();
    }
    emit updataModel(this);
}

void NodeMatrix::setMatDataX(const arma::Mat<double>& data, const arma::Row<double>& axis,
                             const QVector<QStringList>& rowNames)
{
    TreeChanges::mark(this);
    if (data.n_elem == 0 || !axisAppendUsable(data, axis) || !everyListHas(rowNames, data.n_rows))
        return;
    const QStringList sampleGUIDs = freshGuids(int(data.n_rows));
    // The names must be merged before the samples are appended, yet moving onto the axis can still
    // fail. These copies let that case restore all three lists.
    const QVector<QStringList> namesBefore = RowNames;
    const QVector<QString> titlesBefore = RowNamesTitles;
    const QStringList guidsBefore = RowNamesGUIDs;
    mergeRowNames(rowNames, data.n_rows);
    // Matching ends are enough here to append without resampling, and the stored axis then stays
    // in use. setMatDataFromBaseX asks for equality at every point.
    if (sameAxisEnds(getRowX(), axis)) {
        appendSampleRows(data, sampleGUIDs);
    } else if (!moveOntoAxis(axis, data, sampleGUIDs)) {
        RowNames = namesBefore;
        RowNamesTitles = titlesBefore;
        RowNamesGUIDs = guidsBefore;
        return;
    }
    emit updataModel(this);
}

void NodeMatrix::setMatDataFromBase(arma::Mat<double> data, arma::Row<double> axis, QStringList sampleGUIDs)
{
    TreeChanges::mark(this);
    if (data.n_elem == 0 || !isMatEmpty())
        return;
    // The caller supplies the sample GUIDs, so their number is checked against the rows. The
    // variables get fresh GUIDs below.
    if (arma::uword(sampleGUIDs.size()) != data.n_rows || (axis.n_elem > 0 && axis.n_elem != data.n_cols))
        return;
    Mat = data;
    ColGUIDs << freshGuids(int(data.n_cols));
    RowGUIDs << sampleGUIDs;
    if (axis.n_elem > 0) {
        X = axis;
        X_rowGUIDs << freshGuid();
        X_Titles << QString("");
    } else {
        ColNames << repeated(QString(""), data.n_cols);
        ColNamesTitles << QString("");
        ColNamesGUIDs << freshGuid();
    }
    RowNames << repeated(QStringLiteral(" "), data.n_rows);
    RowNamesGUIDs << freshGuid();
    RowNamesTitles << QString("");
    emit updataModel(this);
}

void NodeMatrix::setMatDataFromBaseNoX(arma::Mat<double> data, QStringList sampleGUIDs)
{
    TreeChanges::mark(this);
    if (data.n_elem == 0 || data.n_cols != Mat.n_cols || arma::uword(sampleGUIDs.size()) != data.n_rows)
        return;
    // No names come with these samples, so each existing name column is extended with a single
    // space per new row.
    mergeRowNames({}, data.n_rows);
    appendSampleRows(data, sampleGUIDs);
    emit updataModel(this);
}

void NodeMatrix::setMatDataFromBaseX(arma::Mat<double> data, arma::Row<double> axis, QStringList sampleGUIDs)
{
    TreeChanges::mark(this);
    if (data.n_elem == 0 || !axisAppendUsable(data, axis) || arma::uword(sampleGUIDs.size()) != data.n_rows)
        return;
    if (sameAxisEverywhere(getRowX(), axis)) {
        appendSampleRows(data, sampleGUIDs);
    } else if (!moveOntoAxis(axis, data, sampleGUIDs)) {
        return;
    }
    // Merging after the append works only because no names are given: nothing is padded by the old
    // sample count. It also means a failed move above returns with the names unchanged, so no
    // copies are needed.
    mergeRowNames({}, data.n_rows);
    emit updataModel(this);
}

// ---------------------------------------------------------------- resampling

arma::Mat<double> NodeMatrix::interpMatrix(const arma::Mat<double>& data, const arma::Row<double>& oldAxis,
                                           const arma::Row<double>& newAxis)
{
    // Starts empty and comes back as resampleRows leaves it. There is no error flag, so
    // moveOntoAxis judges success by the shape.
    arma::Mat<double> out;
    resampleRows(data, oldAxis, newAxis, BeyondRange::Zero, out);
    return out;
}

// ---------------------------------------------------------------- views below the matrix

void NodeMatrix::updateSubNode(QStringList deletedColGUIDs)
{
    // The views live in the folders directly below; lists are read again at
    // every step since a view may change the tree while it follows.
    for (int f = 0; f < GetChildren().size(); ++f) {
        // QPointer turns null when the folder is destroyed, and the inner loop tests it at each
        // step. value() gives a null pointer if the index no longer exists.
        QPointer<NodeBase> folder = GetChildren().value(f);
        for (int v = 0; folder && v < folder->GetChildren().size(); ++v) {
            auto* view = qobject_cast<NodeMatrixSubSet*>(folder->GetChildren().value(v));
            if (!view)
                continue;
            // The removed columns are passed on first, so that the refresh after it works on what
            // is left. Children of other types are skipped.
            view->slot_deletGUIDs(deletedColGUIDs, false);
            view->update_SubNode();
        }
    }
}

// ---------------------------------------------------------------- demonstration data

void NodeMatrix::makeDemoMatrix_Rand()
{
    const arma::uword samples = 3000;
    const arma::uword variables = 2000;
    // Several lists below are extended with <<, so they have to start out empty to match the new
    // extents.
    ClearData(true);

    Mat = arma::randn<arma::Mat<double>>(samples, variables);
    // Row ranges include both ends, giving groups of 1001, 1000 and 999 samples. Their values
    // centre on 5, 0 and -5, and the second random term raises the variance in each group to 2.
    Mat.rows(0, 1000) += arma::randn<arma::Mat<double>>(1001, variables) + 5.0;
    Mat.rows(1001, 2000) += arma::randn<arma::Mat<double>>(1000, variables);
    Mat.rows(2001, 2999) -= arma::randn<arma::Mat<double>>(999, variables) + 5.0;

    X.set_size(1, variables);
    for (arma::uword j = 0; j < variables; ++j)
        X(0, j) = 1.0 + double(j) * 59.0 / 1999.0;
    // The axis runs evenly from 1 to 60 in 1999 steps; setting the last point directly keeps
    // rounding out of the end value.
    X(0, variables - 1) = 60.0;

    Y.set_size(samples, 4);
    arma::vec r = arma::randn<arma::vec>(samples);
    for (arma::uword i = 0; i < samples; ++i)
        Y(i, 0) = r[i] >= 0 ? 1.0 : -1.0;
    r = arma::randn<arma::vec>(samples);
    for (arma::uword i = 0; i < samples; ++i) {
        // The labels -1, 0 and 1 follow the three row groups of the data. Roughly 7 % of them are
        // then replaced by NaN as missing values, and a sort by this column is refused while it
        // holds any.
        Y(i, 1) = i < 1001 ? -1.0 : (i < 2001 ? 0.0 : 1.0);
        if (r[i] > 1.5)
            Y(i, 1) = std::numeric_limits<double>::quiet_NaN();
    }
    r = arma::randn<arma::vec>(samples);
    // This column rises with the sample number from about 1 to 3000, with slight noise; the next
    // one falls from about 3000 to 1.
    for (arma::uword i = 0; i < samples; ++i)
        Y(i, 2) = double(i + 1) + r[i] / 4.0;
    r = arma::randn<arma::vec>(samples);
    for (arma::uword i = 0; i < samples; ++i)
        Y(i, 3) = double(3001 - (i + 1)) + r[i] / 4.0;

    Y_Titles = {QStringLiteral("Class 1"), QStringLiteral("Class 2"), QStringLiteral("C 1"), QStringLiteral("C 2")};
    X_Titles = {QStringLiteral("RT")};
    X_rowGUIDs << freshGuid();
    Y_colGUIDs << freshGuids(4);

    ClassTable classes;
    ClassProperty p1;
    p1.name = QStringLiteral("Patient 1");
    p1.label = -1;
    p1.color = QColor(Qt::blue);
    p1.symbol = 0;
    ClassProperty normal;
    normal.name = QStringLiteral("Normal");
    normal.label = 0;
    normal.color = QColor(Qt::red);
    normal.symbol = 3;
    ClassProperty p2;
    p2.name = QStringLiteral("Patient 2");
    p2.label = 1;
    p2.color = QColor(Qt::green);
    p2.symbol = 1;
    classes.insert(-1, p1);
    classes.insert(0, normal);
    classes.insert(1, p2);
    // The table is stored under the GUID of the second Y column, so the Y GUIDs must exist by now.
    // Its keys -1, 0 and 1 are the labels written to that column.
    SampleClassTables.insert(Y_colGUIDs[1], classes);

    QStringList numbers, sex, group;
    for (arma::uword i = 0; i < samples; ++i) {
        RowGUIDs << freshGuid();
        numbers << QStringLiteral("#_%1").arg(i + 1);
        // Exact comparison works because these values were assigned as literals. In the group
        // column below, NaN equals none of the labels, so a missing label becomes an empty text.
        const double s = Y(i, 0);
        sex << (s == -1.0 ? QStringLiteral("Male") : (s == 1.0 ? QStringLiteral("Famale") : QString("")));
        const double g = Y(i, 1);
        group << (g == -1.0 ? QStringLiteral("Patient 1")
                            : (g == 0.0 ? QStringLiteral("Normal")
                                        : (g == 1.0 ? QStringLiteral("Patient 2") : QString(""))));
    }
    QStringList names;
    for (arma::uword j = 0; j < variables; ++j) {
        ColGUIDs << freshGuid();
        names << tr("Var_%1").arg(j + 1);
    }
    RowNamesTitles = {QStringLiteral("#"), QStringLiteral("Property 1"), QStringLiteral("Property 2")};
    ColNamesTitles = {QStringLiteral("Name 1"), QStringLiteral("Name 2")};
    // Both name rows start with the same texts. Titles, lists and GUIDs must agree in number: two
    // for the variables and three for the samples.
    ColNames = {names, names};
    RowNames = {numbers, sex, group};
    RowNamesGUIDs = freshGuids(3);
    ColNamesGUIDs = freshGuids(2);
}

} // namespace Interfaces
} // namespace VLT
