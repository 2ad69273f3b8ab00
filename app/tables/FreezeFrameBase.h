#pragma once
// The frame shared by the two frozen-header tables: a corner button, the
// fixed rows, the fixed columns and the centre in one grid with two outer
// scroll bars, kept aligned (scrolling, widths, heights) so that they read as
// one spreadsheet, with one selection at a time and select-all from the corner.

#include <QStringList>
#include <QWidget>

class QAbstractItemModel;
class QItemSelection;
class QItemSelectionModel;
class QPoint;
class QPushButton;
class QScrollBar;
class QTableView;

class FreezeFrameBase : public QWidget
{
    Q_OBJECT
public:
    explicit FreezeFrameBase(QWidget* parent = nullptr);

    QTableView* activeTable() const { return m_activeTab; }
    QPushButton* cornerButton() const { return m_buttonSelecteAll; }
    QScrollBar* outerHorizontalBar() const { return m_hScrollBar; }
    QScrollBar* outerVerticalBar() const { return m_vScrollBar; }

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void updateSectionWidth(int logicalIndex, int oldSize, int newSize);
    void updateSectionHeight(int logicalIndex, int oldSize, int newSize);
    void on_fixColTabWidthChanged(int logicalIndex, int oldSize, int newSize);
    void on_fixRowTabHeightChanged(int logicalIndex, int oldSize, int newSize);
    void on_FixRowTab_modelReset();
    void on_FixColTab_modelReset();
    void on_CentTab_modelReset();
    void on_buttonSelecteAll_pressed();
    void on_buttonSelecteAll_clicked(bool checked);
    void on_buttonSelecteAll_rightclicked();
    void on_FixColTab_selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void on_FixRowTab_selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void on_centTab_selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

protected:
    // The selection report of both frames: with whole rows or whole columns
    // (not both) those and everything across; with plain cells their distinct
    // rows and columns; with nothing, or rows and columns together, everything.
    static void reportSelection(const QItemSelectionModel* selection, const QStringList& allRows,
                                const QStringList& allCols, QStringList& rowGUIDs, QStringList& colGUIDs,
                                bool& wholeRows, bool& wholeCols);
    // Before a header's menu: the column (row) under pos of the horizontal
    // (vertical) header becomes the selection unless the selection already
    // holds it; with wholeOnly it must hold it within whole columns (rows).
    static void selectSectionUnder(QTableView* table, Qt::Orientation header, const QPoint& pos, bool wholeOnly);
    // Asks for a whole number from minimum to maximum, starting at 1; false when cancelled.
    static bool askNumber(const QString& title, const QString& label, int minimum, int maximum, int& chosen);
    // Builds the frame around three tables that are children of this widget,
    // after setting their models.
    void assemble(QTableView* centre, QTableView* fixCol, QTableView* fixRow, QAbstractItemModel* centreModel,
                  QAbstractItemModel* fixColModel, QAbstractItemModel* fixRowModel);

    QPushButton* m_buttonSelecteAll = nullptr;
    QScrollBar* m_hScrollBar = nullptr;
    QScrollBar* m_vScrollBar = nullptr;
    QTableView* m_activeTab = nullptr;

private:
    QTableView* m_cent = nullptr;
    QTableView* m_fixCol = nullptr;
    QTableView* m_fixRow = nullptr;
};
