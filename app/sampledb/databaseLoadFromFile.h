#pragma once
// "Import Data": rows of text files and workbook sheets, picked in a folder
// tree and previewed as a table, become records of the sample database, one
// record per sample row, with an x axis taken from one of the rows,
// generated from a start and an end, or none. The preview table is what the
// import reads.

#include "database/RecordInfoForm.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <vector>

class MyLineEdit;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFileInfo;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTreeWidgetItem;
class tree_view;

namespace QXlsx {
class Document;
}

class databaseLoadFromFile : public QDialog, public RecordFields
{
    Q_OBJECT
public:
    explicit databaseLoadFromFile(QWidget* parent = nullptr);
    ~databaseLoadFromFile() override;

    // Where the x axis of the records comes from (the coordinate combo's index).
    enum Coordinate { NoCoordinate = 0, CoordinateRow = 1, GeneratedCoordinate = 2 };

    MyLineEdit* pathEdit() const { return m_pathEdit; }
    tree_view* fileTree() const { return m_fileTree; }
    QComboBox* fileCombo() const { return m_fileCombo; }
    QComboBox* sheetCombo() const { return m_sheetCombo; }
    QCheckBox* transposeCheck() const { return m_transposeCheck; }
    // 0 "auto", 1 "Space", 2 "Tab", 3 "Comma", 4 "Semicolon".
    QRadioButton* separatorRadio(int index) const { return m_separatorRadios[index]; }
    QCheckBox* deleteHeaderCheck() const { return m_deleteHeaderCheck; }
    QSpinBox* deletedRowsSpin() const { return m_deletedRowsSpin; }
    QSpinBox* deletedColsSpin() const { return m_deletedColsSpin; }
    QComboBox* chemCoordCombo() const { return m_chemCoordCombo; }
    QSpinBox* xLocationSpin() const { return m_xLocationSpin; }
    QDoubleSpinBox* xStartSpin() const { return m_xStartSpin; }
    QDoubleSpinBox* xEndSpin() const { return m_xEndSpin; }
    QLineEdit* field(Field f) const { return m_info->field(f); }
    QTableView* previewTable() const { return m_previewTable; }
    QCheckBox* ignoreFileCheck() const { return m_ignoreFileCheck; }
    QCheckBox* applyToAllCheck() const { return m_applyToAllCheck; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* applyButton() const { return m_applyButton; }

signals:
    void updaModel();

public slots:
    void setComBoxItem(QTreeWidgetItem* item, int column);
    void clearComBoxItem(QString dir);
    void dataPreview(const QString& name);
    void join_Data_OK();
    void join_Data_App();
    void isTrs(int state);
    void excelFileView(const QString& sheet);
    void delSpinBoxChange(int state);
    void isAuto(bool on);
    void isSpacing(bool on);
    void isTab(bool on);
    void isComma(bool on);
    void isSemicolon(bool on);
    void disableSpinBox(int index);
    void aboutSampleInformation();
    void on_lineEdit_filePath_textChanged();

private:
    // The layout the import and the record information read, at one moment.
    struct DataLayout
    {
        int rows = 0, columns = 0;           // of the preview
        int headerRows = 0, headerColumns = 0;
        int coordinate = NoCoordinate;
        int xRow = -1;                       // the x row among the sample rows
        double start = 0, end = 0;           // of a generated axis
        int sampleRows() const { return rows - headerRows; }
        int points() const { return columns - headerColumns; }
        bool headerRowsFit() const { return headerRows < rows || headerRows == 0; }
        bool headerColumnsFit() const { return headerColumns < columns || headerColumns == 0; }
        bool xRowFits() const { return xRow >= 0 && xRow < sampleRows(); }
    };
    enum class Pass { Done, Refused };

    void buildWindow();
    QWidget* buildOptions();
    void previewTextFile(const QString& path);
    void loadWorkbookSheetNames(const QString& path);
    void showTable(QAbstractItemModel* model);
    // A sheet that cannot be shown empties the preview and what it tells.
    void sheetFailed();
    void afterPreview();
    void separatorOn(bool on);
    bool isWorkbook() const;
    DataLayout dataLayout() const;
    // The sample rows from the first data column on, read as numbers.
    // A cell that is no number reads 0; with firstBad given, it receives for
    // every sample row the position of its first such cell, -1 for none.
    arma::Mat<double> sampleCells(const DataLayout& l, std::vector<int>* firstBad = nullptr) const;

    // The import (databaseLoadFromFileImport.cpp).
    void importFiles();
    // One sheet or file; stored counts the records it inserts.
    Pass importPass(SampleTable::NameBatch& names, int& stored);
    // Builds the record of sample row `row` of cells and inserts it; false
    // when nothing was inserted (the x row, or a failed insert).
    bool importSampleRow(SampleRecord& record, const arma::Mat<double>& cells, const DataLayout& l, int row,
                         SampleTable::NameBatch& names);
    bool insertSampleRecord(SampleTable::NameBatch& names);
    void dropCurrentEntry();
    void warn(const QString& title, const QString& text) const;
    // A workbook that cannot be read, and why when that is known.
    void warnUnreadable(const QString& why) const;

    QString m_currentDir;
    QString m_currentFilePath;
    std::unique_ptr<QFileInfo> m_currentFileInfo;
    std::unique_ptr<QXlsx::Document> m_workbook;
    std::unique_ptr<SampleRecord> m_record;
    // While an import runs its own warnings stand for those of the record
    // information; with "Current Setting used to all Files" the previews it
    // sets off keep the header counts.
    bool m_importing = false;
    bool m_keepHeaders = false;

    MyLineEdit* m_pathEdit = nullptr;
    tree_view* m_fileTree = nullptr;
    QComboBox* m_fileCombo = nullptr;
    QComboBox* m_sheetCombo = nullptr;
    QCheckBox* m_transposeCheck = nullptr;
    QRadioButton* m_separatorRadios[5] = {};
    QCheckBox* m_deleteHeaderCheck = nullptr;
    QSpinBox* m_deletedRowsSpin = nullptr;
    QSpinBox* m_deletedColsSpin = nullptr;
    QComboBox* m_chemCoordCombo = nullptr;
    QSpinBox* m_xLocationSpin = nullptr;
    QDoubleSpinBox* m_xStartSpin = nullptr;
    QDoubleSpinBox* m_xEndSpin = nullptr;
    RecordInfoForm* m_info = nullptr;
    QTableView* m_previewTable = nullptr;
    QCheckBox* m_ignoreFileCheck = nullptr;
    QCheckBox* m_applyToAllCheck = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_applyButton = nullptr;
};
