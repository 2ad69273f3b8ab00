/*
 * Turns clicks and Ctrl keys on the two kinds of table into status bar texts and request signals,
 * and builds the clipboard text of a selection. The views do no copying or searching themselves:
 * keyPressEvent emits a signal and leaves the work to whoever is connected. A click reads its
 * number from the node behind the centre model, not from the displayed text. The copy functions
 * stand apart from the views and work on any item model; copyCellsToClipboard hands
 * plainBlockText's result to the clipboard, and copyWithinMemory can wrap such a call.
 */
#include "TableViews.h"

#include "FreezeSubTabeView.h"
#include "FreezeTabeView.h"
#include "MatrixSubTableModels.h"
#include "MatrixTableModels.h"
#include "widgets/MemoryGuard.h"
#include "widgets/StatusBarInfo.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVector>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSet;

// Row and column arrive counted from 0 and are shown counted from 1, so cell (0, 4) reads as row
// 1, column 5.
QString cellInfoText(int row, int column, bool withValue, double value)
{
    QString text = QStringLiteral("        ") + QObject::tr("Row: ") + QString::number(row + 1)
                   + QStringLiteral("            ") + QObject::tr("Column: ") + QString::number(column + 1)
                   + QStringLiteral("               ");
    if (withValue)
        text += QObject::tr("Value:    ") + QString::number(value, 'g', 6) + QStringLiteral("                  ");
    return text;
}

QString matrixSizeText(long long rows, long long columns)
{
    return QString::number(rows) + QStringLiteral("   X  ") + QString::number(columns);
}

QString plainBlockText(const QAbstractItemModel* model, const QModelIndexList& indexes)
{
    if (indexes.isEmpty() || model == nullptr)
        return QString();
    int top = indexes.first().row();
    int bottom = top;
    int left = indexes.first().column();
    int right = left;
    // The indexes may come in any order, so the corners of the box are found by looking at all of
    // them.
    for (const QModelIndex& i : indexes) {
        top = qMin(top, i.row());
        bottom = qMax(bottom, i.row());
        left = qMin(left, i.column());
        right = qMax(right, i.column());
    }
    const int width = right - left + 1;
    // Positions in the grid are relative to the top left corner of the box: with rows 2 to 3 and
    // columns 1 to 2 selected, width is 2 and cell (3, 2) lands in grid[1][1]. Each slot starts as
    // a bare tab, so that an unselected cell still holds its column's place.
    QVector<QStringList> grid(bottom - top + 1, QStringList());
    for (QStringList& line : grid)
        for (int c = 0; c < width; ++c)
            line << QStringLiteral("\t");
    for (const QModelIndex& i : indexes) {
        // Only the row and column of i are used; the text is read from the model passed in, even
        // if the index came from another one.
        const QString text = model->data(model->index(i.row(), i.column()), Qt::DisplayRole).toString();
        grid[i.row() - top][i.column() - left] = i.column() == right ? text : text + QLatin1Char('\t');
    }
    QStringList lines;
    for (const QStringList& line : grid)
        lines << line.join(QString());
    return lines.join(QStringLiteral("\r\n"));
}

bool copyCellsToClipboard(QAbstractItemModel* model, const QModelIndexList& indexes)
{
    // Nothing to copy counts as success and leaves the clipboard as it was.
    if (indexes.isEmpty() || model == nullptr)
        return true;
    QGuiApplication::clipboard()->setText(plainBlockText(model, indexes), QClipboard::Clipboard);
    return true;
}

bool copyWithinMemory(const std::function<bool()>& copy)
{
    // Starts as false, so that a copy broken off before it returns counts as not made.
    bool copied = false;
    MemoryGuard::within([&] { copied = copy(); });
    return copied;
}

namespace {

// The mask leaves out the keypad modifier, so that does not spoil a match, while Ctrl+Shift+C or
// Ctrl+Alt+C is no match.
bool onlyCtrl(const QKeyEvent* event)
{
    return (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier))
           == Qt::ControlModifier;
}

bool isLeftOrRight(const QMouseEvent* event)
{
    return event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
}

} // namespace

// ---- tableView ----

tableView::tableView(FreezeTabeView* frame)
    : QTableView(frame)
{
}

// The texts describe a cell and matrix of this view, so they are emptied when it goes away.
tableView::~tableView()
{
    setStatusBarCellInfo(QString());
    setStatusBarMatrixSize(QString());
}

void tableView::mousePressEvent(QMouseEvent* event)
{
    if (!isLeftOrRight(event)) {
        QAbstractItemView::mousePressEvent(event);
        return;
    }
    const QModelIndex index = indexAt(event->pos());
    // A left or right press beside the cells ends here. The base class does not see it, so the
    // selection and the status text stay as they were.
    if (!index.isValid())
        return;
    bool withValue = false;
    double value = 0.0;
    // Only a centre table over a matrix has a value to report; with another model the status text
    // gives the position alone.
    if (auto* centre = qobject_cast<MatrixFixedCTableViewModel*>(model())) {
        if (NodeMatrix* node = centre->nodeMatrix()) {
            withValue = true;
            value = node->getMat(index.row(), index.column());
            const arma::Mat<double>* mat = node->getMat();
            setStatusBarMatrixSize(matrixSizeText(mat != nullptr ? mat->n_rows : 0, mat != nullptr ? mat->n_cols : 0));
        }
    }
    setStatusBarCellInfo(cellInfoText(index.row(), index.column(), withValue, value));
    QAbstractItemView::mousePressEvent(event);
}

void tableView::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
}

void tableView::keyPressEvent(QKeyEvent* event)
{
    // A key handled here does not reach the item view, whose own Ctrl+C would
    // put only the current cell on the clipboard.
    if (onlyCtrl(event)) {
        switch (event->key()) {
        case Qt::Key_C: emit signal_copy(); return;
        case Qt::Key_V: emit signal_paste(); return;
        case Qt::Key_X: emit signal_cut(); return;
        case Qt::Key_F: emit signal_find(); return;
        case Qt::Key_R: emit signal_replace(); return;
        case Qt::Key_F2: emit signal_rangeFind(); return;
        case Qt::Key_F8: emit signal_check(); return;
        // Other Ctrl keys, such as Ctrl+A, go on to the item view and keep their usual effect.
        default: break;
        }
    }
    QAbstractItemView::keyPressEvent(event);
}

// ---- subTableView ----

subTableView::subTableView(FreezeSubTabeView* frame)
    : QTableView(frame)
{
}

subTableView::~subTableView()
{
    setStatusBarCellInfo(QString());
    setStatusBarMatrixSize(QString());
}

// Works like the press in tableView, but writes no matrix size.
void subTableView::mousePressEvent(QMouseEvent* event)
{
    if (!isLeftOrRight(event)) {
        QAbstractItemView::mousePressEvent(event);
        return;
    }
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    bool withValue = false;
    double value = 0.0;
    if (auto* centre = qobject_cast<MatrixFixedCSubTableViewModel*>(model())) {
        // One value straight from the view's matrix; no copy of the view.
        if (NodeMatrixSubSet* node = centre->nodeMatrixSubSet()) {
            withValue = true;
            value = node->getMatData(index.row(), index.column());
        }
    }
    setStatusBarCellInfo(cellInfoText(index.row(), index.column(), withValue, value));
    QAbstractItemView::mousePressEvent(event);
}

void subTableView::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
}

void subTableView::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+V, Ctrl+X and Ctrl+R are not caught here, since this view has no signals for changing
    // cells; they pass on to the item view.
    if (onlyCtrl(event)) {
        switch (event->key()) {
        case Qt::Key_C: emit signal_copy(); return;
        case Qt::Key_F: emit signal_find(); return;
        case Qt::Key_F2: emit signal_rangeFind(); return;
        default: break;
        }
    }
    QAbstractItemView::keyPressEvent(event);
}
