#pragma once
// The editable spreadsheet of a matrix window: the frozen-header frame over
// the three matrix models, with a context menu for each region, in-place
// editing of the fixed titles, sets made from the selection and the export of
// selected samples to the sample database.

#include "FreezeFrameBase.h"

#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

namespace VLT { namespace Interfaces { class NodeMatrix; } }

class QLineEdit;
class QMenu;
class QLineEditDelegate;
class delegateForFixColTab;
class delegateForFixRowTab;
class findAndReplaceTabDlg;
class rangeFindDlg;
class tableView;
class MatrixFixedCTableViewModel;
class MatrixFixedHTableViewModel;
class MatrixFixedVTableViewModel;

class FreezeTabeView : public FreezeFrameBase
{
    Q_OBJECT
public:
    FreezeTabeView(QAbstractItemModel* centreModel, QAbstractItemModel* fixColModel,
                   QAbstractItemModel* fixRowModel, QWidget* parent = nullptr);
    ~FreezeTabeView() override;

    // GUIDs of the rows and columns the centre selection involves, and whether
    // whole rows or whole columns are selected. Always true.
    bool getSelectedRowsCols(QStringList& rowGUIDs, QStringList& colGUIDs, bool& wholeRows, bool& wholeCols) const;

    tableView* centreTable() const { return m_centTab; }
    tableView* fixColTable() const { return m_fixColTab; }
    tableView* fixRowTable() const { return m_fixRowTab; }
    QLineEdit* titleEditor() const { return m_titleEditor; }
    // The open search windows; null while closed.
    findAndReplaceTabDlg* findDialog() const;
    rangeFindDlg* rangeDialog() const;

    // The context menus as they would open now; the slots below run them.
    std::unique_ptr<QMenu> buildCentMenu();
    std::unique_ptr<QMenu> buildFixColMenu();
    std::unique_ptr<QMenu> buildFixRowMenu();
    std::unique_ptr<QMenu> buildBtnMenu();

signals:
    void updata_project(QString guid);
    void updata_project();
    void updateBaseDataSignal();

public slots:
    void on_fixRowTab_VHeader_sectionDoubleClicked(int section);
    void on_fixColTab_HHeader_sectionDoubleClicked(int section);
    void on_CentTabMenu(const QPoint& pos);
    void on_FixRowTabMenu(const QPoint& pos);
    void on_FixColTabMenu(const QPoint& pos);
    void on_CentHHeaderTabMenu(const QPoint& pos);
    void on_CentVHeaderTabMenu(const QPoint& pos);
    void on_FixRowVHeadTabMenu(const QPoint& pos);
    void on_FixColHHeadTabMenu(const QPoint& pos);
    void on_BtnMenu(const QPoint& pos);
    void on_addFixColHeader(int section);
    void on_addFixRowHeader(int section);
    bool RowNameTitlesModifi();
    bool ColNameTitlesModifi();
    bool CentAddToFavorites();
    bool CentCreatSubMatrix();
    bool CentLoadDataToBase();

    // Editing of the centre (FreezeTabeViewEdit.cpp).
    bool CentCopy();
    bool CentCopyWithHeaders();
    bool CentCut();
    bool CentPaste();
    bool CentInsert();
    bool CentAppend();
    bool CentDelete();
    bool CentIncsort();
    bool CentDecsort();
    bool CentRowSkip();
    bool CentColSkip();
    bool CentConvertY();
    // Illegal values (NaN, infinite) of the active table, replaced on request.
    bool CentCheckData();

    // Editing of the fixed columns.
    bool FixColCopy();
    bool FixColCut();
    bool FixColPaste();
    bool FixColInsertFixCol();
    bool FixColAppendFixCol();
    bool FixColInsertY();
    bool FixColAppendY();
    bool FixColDelete();
    bool FixColIncsort();
    bool FixColDecsort();
    bool FixColRowSkip();
    bool FixColBrush();
    bool FixColYConvertData();

    // Editing of the fixed rows.
    bool FixRowCopy();
    bool FixRowCut();
    bool FixRowPaste();
    bool FixRowInsertFixRow();
    bool FixRowAppendFixRow();
    bool FixRowInsertX();
    bool FixRowAppendX();
    bool FixRowDelete();

    // Find, replace and range find (FreezeTabeViewFind.cpp). The buttons act
    // on the active table from its current cell.
    void CentFind();
    void CentReplace();
    void CentRangeFind();
    void slot_findNext();
    void slot_findAll();
    void slot_replace();
    void slot_replaceAll();
    void slot_closeFindAndReplaceDlg();
    void slot_rangeFindNext();
    void slot_rangeFindAll();
    void slot_closeRangeFindDlg();
    // Selects the listed cells in the table showing model (the centre without one).
    void selectFindIndex(QAbstractItemModel* model, const QList<int>& rows, const QList<int>& columns);
    void selectFindIndex(const QList<int>& rows, const QList<int>& columns);

private:
    MatrixFixedCTableViewModel* centreModel() const;
    MatrixFixedVTableViewModel* fixColModel() const;
    MatrixFixedHTableViewModel* fixRowModel() const;
    // A menu entry bound to a slot of this frame by name; disabled when the
    // frame has no such slot.
    QAction* addEntry(QMenu* menu, const QString& text, const char* icon, const char* slot, bool enabled);
    void connectRequest(QObject* table, const char* signal, const char* slot);
    void runMenu(std::unique_ptr<QMenu> menu);
    void openFindDialog(bool findMode);
    void showKeepingActiveTable(QWidget* dialog);
    // The found cell becomes the table's current cell, with the keyboard focus.
    static void goTo(QTableView* table, const QModelIndex& cell);
    static void refuseReplacement();
    // Editing helpers.
    void resetFixedModels(bool fixRows, bool fixCols);
    void resetCentreModel();
    bool addRowsOrColumns(bool append);
    bool sortCentre(bool ascending);
    bool sortFixCol(bool ascending);
    // Says which pasted cells were not written.
    void reportRefused(const QVector<QPair<int, int>>& refused);
    // Header titles: puts the editor over a section and blanks that title.
    void openTitleEditor(const QRect& place, const QString& title);
    void closeTitleEditor();
    void commitTitle(const VLT::Interfaces::NodeMatrix& node, const QString& takenWarning,
                     const std::function<void(const QString&)>& store);

    bool m_isDataRef = false;
    tableView* m_fixColTab = nullptr;
    tableView* m_fixRowTab = nullptr;
    tableView* m_centTab = nullptr;
    std::unique_ptr<QLineEditDelegate> m_centDelegate;
    std::unique_ptr<delegateForFixColTab> m_fixColDelegate;
    std::unique_ptr<delegateForFixRowTab> m_fixRowDelegate;
    QLineEdit* m_titleEditor = nullptr;
    int m_fixColTitleSection = -1;
    int m_fixRowTitleSection = -1;
    QString m_oldTitle;
    QPointer<findAndReplaceTabDlg> m_findDlg;
    // Has no parent widget: freed with the frame.
    QPointer<rangeFindDlg> m_rangeFindDlg;
};
