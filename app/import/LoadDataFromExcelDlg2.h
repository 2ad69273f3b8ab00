#pragma once
// Imports a workbook sheet or a delimited text file: the cells are shown in a
// grid whose rows and columns the user marks as names, samples, variables,
// responses, axis or excluded; OK turns the marked grid into a matrix node.

#include "import/ImportedMatrix.h"
#include "import/XlsSheet.h"
#include "tables/CellGrid.h"

#include <QDialog>
#include <QFileInfo>
#include <QModelIndex>
#include <QVariant>
#include <QVector>
#include <armadillo>

#include <functional>
#include <memory>

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QItemSelection;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class QLineEditDelegate4QVariant;

namespace QXlsx {
class Document;
class LoadDataTableModel;
}

namespace VLT {
namespace Interfaces {
class NodeBase;
}
}

class loadDataFromExcelDlg2 : public QDialog
{
    Q_OBJECT
public:
    loadDataFromExcelDlg2(const QString& filePath, VLT::Interfaces::NodeBase* parentNode);
    ~loadDataFromExcelDlg2() override;

    // Clears the role lists and guesses them from the cells of model.
    void guessRoles(QAbstractItemModel* model);
    // Keep a role list in step with a deleted or inserted row or column.
    static void removeRoleIndex(QVector<int>& list, int index);
    static void shiftRoleIndexes(QVector<int>& list, int index);
    // Rows (or columns) a and b, neighbours, change places.
    static void exchangeRoleIndex(QVector<int>& list, int a, int b);
    // The marked grid as matrix parts; false after a warning naming the problem.
    bool buildMatrixParts(ImportedMatrix& parts);

    bool isExcelMode() const { return m_excelMode; }
    QTableView* table() const { return Tabview; }
    QPushButton* averageButton() const { return btn_Average; }
    // The tool button with that text, or null.
    QPushButton* toolButton(const QString& text) const;
    QXlsx::LoadDataTableModel* gridModel() const { return m_model; }
    const CellGrid& cells() const { return m_cells; }
    // False when the file could not be read or holds nothing: the warning
    // has been shown and the dialog has nothing to offer.
    bool isReadable() const { return m_readable; }

    QVector<int> m_excludeRows;
    QVector<int> m_excludeCols;
    QVector<int> m_colNameRows;
    QVector<int> m_rowNameCols;
    QVector<int> m_xAxisRows;
    QVector<int> m_yCols;

signals:
    void signal_selectedNode(QString guid);

public slots:
    void asciiSheetPreview();
    void asciiSheetPreview(const QString& delimiter);
    void excelSheetPreview(const QString& sheetName);
    void slot_Trs(int state);
    void refreshTable();
    void refreshModel();
    void getSelectionLeftTop(int& top, int& left, int& bottom, int& right);

    void slot_ok();
    void ConvertNames();
    void ConvertColNames();
    void ConvertRowNames();
    void ConvertX();
    void ConvertY();
    void ConvertXAxis();
    void ConvertSample();
    void Exclude();
    void ExcludeRows();
    void ExcludeCols();
    void IncludeRows();
    void IncludeCols();

    void on_decimiter_space_clicked(bool checked);
    void on_decimiter_tab_clicked(bool checked);
    void on_decimiter_comma_clicked(bool checked);
    void on_decimiter_semicolon_clicked(bool checked);
    void on_decimiter_other_clicked(bool checked);
    void on_decimiter_customer_changed(const QString& text);
    void on_Tabview_currentCellChanged(const QModelIndex& current, const QModelIndex& previous);
    void on_Tabview_itemSelectionChanged(const QItemSelection& selected,
                                         const QItemSelection& deselected);
    // Every N of the selected sample rows become one row of their means
    // (LoadDataFromExcelDlg2Average.cpp).
    void on_btn_Average_clicked();

    // Grid tools (LoadDataFromExcelDlg2Tools.cpp).
    void on_btn_copy_clicked();
    void on_btn_cut_clicked();
    void on_btn_paste_clicked();
    void on_btn_delete_clicked();
    void on_btn_insertRow_clicked();
    void on_btn_insertCol_clicked();
    void on_btn_insertSampleIndex_clicked();
    void on_btn_insertVariableIndex_clicked();
    void on_btn_oderAscending_clicked();
    void on_btn_oderDescending_clicked();
    void on_btn_Up_clicked();
    void on_btn_Down_clicked();

    // Context menus of the cells and the headers (LoadDataFromExcelDlg2Menus.cpp).
    void on_dataPreviewTabMenu(const QPoint& pos);
    void on_dataPreviewHHeaderTabMenu(const QPoint& pos);
    void on_dataPreviewVHeaderTabMenu(const QPoint& pos);

private:
    void buildWidgets();
    void fillSheetList();
    // True for a read answer; otherwise tells the user why, false.
    bool xlsAnswer(XlsSheet::Status status, const QString& why);
    void readTextFile(bool detect, const QString& delimiter);
    bool holdsData() const;
    // The sheet holds no cell with a value: it is refused with a warning.
    void refuseEmptySheet(const QString& sheetName);
    void setUpModel(bool guess);
    void connectSelection();
    void disableTools();
    QList<int> selectedRows() const;
    QList<int> selectedColumns() const;
    // Cell of the displayed grid as the model shows it.
    QVariant cellValue(int row, int column) const;
    // True when the cell lies beyond the end of its (shorter) text line.
    bool isMissingField(int row, int column) const;
    void warn(const QString& text);
    // Runs the first reading of the file; when the memory cannot hold it the
    // user is told so and the dialog has nothing to offer.
    void readFirst(const std::function<void()>& reading);
    // After a reading the memory could not hold: an empty grid.
    void dropGrid();
    void showSheet(const QString& sheetName);

    // The grid as shown: with "Data Transpose" on a shown row is a column of
    // the cells. Every tool edits the cells through these.
    int shownRows() const;
    int shownColumns() const;
    QVariant shownCell(int row, int column) const;
    void setShownCell(int row, int column, const QVariant& value);
    // New shown row i is old row rowFrom[i], new column j old column
    // colFrom[j]; -1 gives empty cells. False, with a warning and the old
    // grid kept, when the new grid cannot be allocated.
    bool reshapeShown(const QVector<int>& rowFrom, const QVector<int>& colFrom);
    QVector<QVector<int>*> rowRoleLists();
    QVector<QVector<int>*> columnRoleLists();
    // 0 when the user cancels.
    int askCount(const QString& title, const QString& label);
    void insertIndex(bool samples);
    void sortRows(bool ascending);
    void shiftRows(bool up);
    // Copies the selected block to the clipboard; the selected cells, or none.
    QModelIndexList copySelection();
    void selectShownRows(const QVector<int>& rows);
    void addMenuEntry(QMenu& menu, const QString& icon, const QString& text, void (loadDataFromExcelDlg2::*slot)(),
                      bool enabled = true);
    void addClipboardEntries(QMenu& menu);
    std::unique_ptr<QMenu> columnMenu();
    std::unique_ptr<QMenu> rowMenu();

    QFileInfo m_fileInfo;
    bool m_excelMode = false;
    std::unique_ptr<QXlsx::Document> m_xlsxDocument;
    CellGrid m_cells;
    bool m_readable = true;
    // The last sheet shown was refused (its warning said why).
    bool m_sheetRefused = false;
    // Fields of each text line; empty for workbooks.
    QVector<int> m_lineFields;
    QString m_currentSheet;
    VLT::Interfaces::NodeBase* m_parentNode;
    QXlsx::LoadDataTableModel* m_model = nullptr;
    QLineEditDelegate4QVariant* m_delegate = nullptr;

    QGroupBox* m_toolBox = nullptr;
    QComboBox* sheetCombo = nullptr;
    QCheckBox* chkTranspose = nullptr;
    QRadioButton* decimiter_space = nullptr;
    QRadioButton* decimiter_tab = nullptr;
    QRadioButton* decimiter_comma = nullptr;
    QRadioButton* decimiter_semicolon = nullptr;
    QRadioButton* decimiter_other = nullptr;
    QLineEdit* decimiter_customer = nullptr;
    QPushButton* btn_Names = nullptr;
    QPushButton* btn_X = nullptr;
    QPushButton* btn_Y = nullptr;
    QPushButton* btn_Axis = nullptr;
    QPushButton* btn_Samples = nullptr;
    QPushButton* btn_Exclude = nullptr;
    QPushButton* btn_Average = nullptr;
    QPushButton* btn_delete = nullptr;
    QPushButton* btn_insertSampleIndex = nullptr;
    QPushButton* btn_insertVariableIndex = nullptr;
    QPushButton* btn_insertRow = nullptr;
    QPushButton* btn_insertCol = nullptr;
    QPushButton* btn_copy = nullptr;
    QPushButton* btn_cut = nullptr;
    QPushButton* btn_paste = nullptr;
    QPushButton* btn_oderAscending = nullptr;
    QPushButton* btn_oderDescending = nullptr;
    QPushButton* btn_Up = nullptr;
    QPushButton* btn_Down = nullptr;
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_Cancel = nullptr;
    QTableView* Tabview = nullptr;
};
