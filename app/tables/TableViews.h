#pragma once
// The table views of the two frozen-header frames: Ctrl keys become request
// signals, and a click writes the cell's position (and its value, in a centre
// table over a matrix) into the status bar.

#include <QModelIndexList>
#include <QTableView>

#include <functional>

class QAbstractItemModel;
class FreezeTabeView;
class FreezeSubTabeView;

// Tables of the editable matrix table.
class tableView : public QTableView
{
    Q_OBJECT
public:
    explicit tableView(FreezeTabeView* frame);
    ~tableView() override;

signals:
    void signal_copy();
    void signal_paste();
    void signal_cut();
    void signal_goto();
    void signal_find();
    void signal_rangeFind();
    void signal_replace();
    void signal_check();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Tables of the read-only frozen table.
class subTableView : public QTableView
{
    Q_OBJECT
public:
    explicit subTableView(FreezeSubTabeView* frame);
    ~subTableView() override;

signals:
    void signal_copy();
    void signal_goto();
    void signal_find();
    void signal_rangeFind();
    void signal_gotoPlot();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The status text of a click on (row, column), with the value piece when
// withValue is set.
QString cellInfoText(int row, int column, bool withValue, double value);
QString matrixSizeText(long long rows, long long columns);

// The bounding box of the indexes as clipboard text: cells separated by a tab,
// lines by CR LF, unselected cells empty.
QString plainBlockText(const QAbstractItemModel* model, const QModelIndexList& indexes);
// Puts the bounding box of the indexes on the clipboard: cells separated by a
// tab, lines by CR LF, unselected cells empty. Always true.
bool copyCellsToClipboard(QAbstractItemModel* model, const QModelIndexList& indexes);
// Runs a copy of cells, which is made in memory as text: one the memory
// cannot hold is told, the clipboard keeps what it had, and the answer is false.
bool copyWithinMemory(const std::function<bool()>& copy);
