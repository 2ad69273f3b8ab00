#pragma once
// The read-only frozen-header table over a view of a matrix (or over
// algorithm results): the shared frame with its three tables, menus that
// copy, find, sort and skip, sets and database exports made from the
// selection, and the exchange of marked samples and variables by GUID with
// the plot that the table stands beside.

#include "FreezeFrameBase.h"

#include <QStringList>

#include <memory>

class QLineEditDelegate;
class QMenu;
class subTableView;
class dialogfind;

class FreezeSubTabeView : public FreezeFrameBase
{
    Q_OBJECT
public:
    FreezeSubTabeView(QAbstractItemModel* centreModel, QAbstractItemModel* fixColModel,
                      QAbstractItemModel* fixRowModel, QWidget* parent = nullptr);
    ~FreezeSubTabeView() override;

    // The GUIDs of the rows and columns that the centre selection involves;
    // whole rows when every column is involved, whole columns when every row
    // is. False, with the outputs untouched, when nothing is selected.
    bool getSelectedRowsCols(QStringList& rowGUIDs, QStringList& colGUIDs, bool& wholeRows, bool& wholeCols) const;
    // Whole selected rows of a result table whose rows are source 0's samples
    // followed by source 1's variables (biplot) or source 1's samples (stacked).
    bool getSelectedBiplotGUIDs(QStringList& first, QStringList& second) const;
    bool getSelectedStackedGUIDs(QStringList& guids) const;
    // Selects the marked items, added to the selection: whole rows (or
    // columns) when x + y = 0, else their cells in rows (or columns) x and y.
    bool selectMarkedGUIDs(const QStringList& marked, bool markedAreRows, int x, int y);
    bool selectMarkedBiplotGUIDs(const QStringList& first, const QStringList& second);
    bool selectMarkedStackedGUIDs(const QStringList& marked);

    subTableView* centreTable() const { return m_centTab; }
    subTableView* fixColTable() const { return m_fixColTab; }
    subTableView* fixRowTable() const { return m_fixRowTab; }
    QPushButton* lockButton() const { return m_lockButton; }
    dialogfind* findDialog() const { return m_findDialog; }
    int markedIndexX() const { return m_markedX; }
    int markedIndexY() const { return m_markedY; }

    // The context menus as they would open now; the menu slots run them.
    std::unique_ptr<QMenu> buildBtnMenu();
    std::unique_ptr<QMenu> buildCentMenu();
    std::unique_ptr<QMenu> buildFixColMenu();
    std::unique_ptr<QMenu> buildFixRowMenu();

    // Set by a plot window whose table shows algorithm results.
    bool m_hideCreateSubset = false;
    // Set by the plot window before it selects its marked items.
    bool m_selectionFromPlot = false;

signals:
    void updata_project(QString guid);
    void updata_project();
    void updateBaseDataSignal();
    void showGraphicsSignal();

public slots:
    void on_fixRowTab_VHeader_sectionDoubleClicked(int section);
    void on_fixColTab_HHeader_sectionDoubleClicked(int section);
    void on_BtnMenu(const QPoint& pos);
    void on_CentTabMenu(const QPoint& pos);
    void on_FixRowTabMenu(const QPoint& pos);
    void on_FixColTabMenu(const QPoint& pos);
    void on_CentHHeaderTabMenu(const QPoint& pos);
    void on_CentVHeaderTabMenu(const QPoint& pos);
    void on_FixRowVHeadTabMenu(const QPoint& pos);
    void on_FixColHHeadTabMenu(const QPoint& pos);
    void slot_ItemChanged(const QModelIndex& index);
    bool CentCopy();
    bool FixColCopy();
    bool FixRowCopy();
    bool CentFind();
    bool FixColFind();
    bool DialogFind();
    bool FixColDialogFind();
    void DialogFindClose();
    bool CentIncsort();
    bool CentDecsort();
    bool FixColIncsort();
    bool FixColDecsort();
    bool CentRowSkip();
    bool CentColSkip();
    bool FixColRowSkip();
    bool CentAddToFavorites();
    void createSelectedDataMatrix();
    bool CentLoadDataToBase();
    void viewPlotActionTrigger();

private:
    QAction* addEntry(QMenu* menu, const QString& text, const char* icon, const char* slot, bool enabled);
    void runMenu(std::unique_ptr<QMenu> menu);
    bool sortCentre(bool ascending);
    bool sortFixCol(bool ascending);

    subTableView* m_fixColTab = nullptr;
    subTableView* m_fixRowTab = nullptr;
    subTableView* m_centTab = nullptr;
    QPushButton* m_lockButton = nullptr;
    std::unique_ptr<QLineEditDelegate> m_centDelegate;
    dialogfind* m_findDialog = nullptr;
    int m_markedX = 0;
    int m_markedY = 0;
    // Last marking was of rows (x and y are columns) rather than columns.
    bool m_markedRows = false;
};
