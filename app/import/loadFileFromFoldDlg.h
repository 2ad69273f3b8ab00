#pragma once
// "Load Data from File Folder": ticks files in a folder tree, previews each
// ticked text, workbook or SPC file with its reading options and stacks them,
// one Apply at a time, into one data matrix. The preview table is the parser:
// Apply reads exactly the cells shown there.

#include "import/ImportedMatrix.h"

#include <QDialog>
#include <QFileInfo>
#include <QString>
#include <QVector>

#include <armadillo>

#include <memory>

class MyLineEdit;
class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QRect;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTreeWidgetItem;
class tree_view;

namespace QXlsx {
class Document;
}

namespace VLT {
namespace Interfaces {
class NodeMatrix;
}
}

class loadFileFromFoldDlg : public QDialog
{
    Q_OBJECT
public:
    explicit loadFileFromFoldDlg(VLT::Interfaces::NodeMatrix* target);
    ~loadFileFromFoldDlg() override;

    // What one Apply collects before it is stored into the target.
    using WorkingSet = ImportedMatrix;


    tree_view* folderTree() const { return m_tree; }
    QComboBox* fileList() const { return m_fileCombo; }
    QComboBox* sheetList() const { return m_sheetCombo; }
    QTableView* preview() const { return m_preview; }
    QComboBox* modeList() const { return m_modeCombo; }
    QCheckBox* transposeBox() const { return m_transpose; }
    QRadioButton* separatorButton(int index) const { return m_separators[index]; }
    QCheckBox* deleteHeaderBox() const { return m_deleteHeader; }
    QCheckBox* retainHeaderBox() const { return m_retainHeader; }
    QSpinBox* deletedRows() const { return m_delRows; }
    QSpinBox* deletedColumns() const { return m_delCols; }
    QSpinBox* retainedRows() const { return m_keepRows; }
    QSpinBox* retainedColumns() const { return m_keepCols; }
    QLineEdit* locationEdit() const { return m_location; }
    // Rows: 0 current file, 1 imported data, 2 targeted; columns start, end, length.
    QLineEdit* axisEdit(int row, int column) const { return m_axisEdits[row][column]; }
    QCheckBox* pairModeBox() const { return m_pairMode; }
    QCheckBox* ignoreBox() const { return m_ignore; }
    QCheckBox* sameSettingBox() const { return m_sameSetting; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* applyButton() const { return m_apply; }
    bool applied() const { return m_applied; }
    // The opening size on a screen of that free area: as wide as the options
    // where it allows, never wider or higher than it.
    void fitTo(const QRect& available);

public slots:
    void setComboBox(QTreeWidgetItem* item, int column);
    void clearComBoxItems(QString folder);
    void dataPreview(const QString& name);
    void excelFileView(const QString& sheet);
    void spcFileView();
    void isContainX(int mode);
    void btnOKRespond();
    bool btnAppRespond();
    void isAuto(bool on);
    void isSpacing(bool on);
    void isTab(bool on);
    void isComma(bool on);
    void isSemicolon(bool on);
    void rowDeleted(int n);
    void colDeleted(int n);
    void rowSelectHeaders(int n);
    void colSelectHeaders(int n);
    void isTrs(int state);
    void delSpinBoxChange(int state);
    void conSpinBoxChange(int state);
    void sameChange(const QString& text = QString());
    void on_lineEdit_filePath_textChanged();

private:
    // The settings one Apply reads once.
    struct Settings
    {
        int dr = 0, dc = 0, hr = 0, hc = 0;
        double start = 0, end = 0;
        int length = 0;
        int location = 0;
        double fileStart = 0, fileEnd = 0;
        bool pairs = false;
        bool allFiles = false;
    };
    enum class Pass { Joined, Skipped, Ended };

    void buildWindow();
    QWidget* buildOptions();
    QLayout* buildButtons();
    void separatorOn(bool on);
    void textFileView();
    // The preview of the current file stays empty: tells the user why, and
    // keeps it for the failure of an Apply that finds nothing to read.
    void previewFailed(const QString& why);
    // The same for a sheet of a workbook, whose preview is emptied first.
    void sheetFailed(const QString& why);
    void loadExcelSheetNames();
    void showTable(QAbstractItemModel* model);
    void setSpinMaxima();
    void okApplyRule();
    bool isWorkbook() const;
    bool isText() const;

    // Folder loading (loadFileFromFoldDlgApply.cpp).
    Settings readSettings() const;
    bool targetedAxis(const Settings& s, arma::Row<double>& axis);
    void loadWithGeneratedAxis(WorkingSet& w, const Settings& s, int storedColumns);
    void loadWithAxisRow(WorkingSet& w, const Settings& s);
    void loadWithConditionAxis(WorkingSet& w, const Settings& s);
    // Runs passes while the settings ask for them; pass reads the current item.
    template <class PassFn>
    void runPasses(const Settings& s, PassFn pass);
    // The same after the targeted axis is made, for passes with data cells;
    // pass gets the data rows, data columns and the targeted axis.
    template <class PassFn>
    void runAxisPasses(const Settings& s, PassFn pass);
    // The data cells of the preview; false when there are none, or, after
    // saying so, when one of them holds no number.
    bool readBlock(const Settings& s, arma::Mat<double>& block);
    // Names of the rows of the block that joined (indices into the block).
    void addNames(WorkingSet& w, const Settings& s, const QVector<int>& blockRows);
    // Stacks the named rows of block, resampled from one axis onto another.
    Pass joinResampled(WorkingSet& w, const Settings& s, const arma::Mat<double>& block,
                       const QVector<int>& rows, const arma::Row<double>& from, const arma::Row<double>& to);
    void hideLeading(bool rows, int n);
    void dropCurrentItem();
    bool mergeIntoPlainData(WorkingSet& w) const;
    bool mergeIntoAxisData(WorkingSet& w) const;
    bool store(const WorkingSet& w);
    void warn(const QString& text, bool yesButton = false);
    bool askYes(const QString& text);

    VLT::Interfaces::NodeMatrix* m_target;
    QString m_folder;
    QString m_filePath;
    QFileInfo m_fileInfo;
    std::unique_ptr<QXlsx::Document> m_workbook;
    QString m_workbookPath;
    bool m_applied = false;
    // What the tree, the options and the margins take side by side.
    int m_naturalWidth = 0;
    bool m_failureShown = false;
    // Why the current file shows no table; empty while it shows one.
    QString m_previewWhy;

    tree_view* m_tree;
    MyLineEdit* m_pathEdit;
    QComboBox* m_fileCombo;
    QComboBox* m_sheetCombo;
    QLabel* m_sheetLabel;
    QCheckBox* m_transpose;
    QRadioButton* m_separators[5];
    QCheckBox* m_deleteHeader;
    QSpinBox* m_delRows;
    QSpinBox* m_delCols;
    QCheckBox* m_retainHeader;
    QSpinBox* m_keepRows;
    QSpinBox* m_keepCols;
    QComboBox* m_modeCombo;
    QLineEdit* m_location;
    QLineEdit* m_axisEdits[3][3];
    QTableView* m_preview;
    QCheckBox* m_pairMode;
    QCheckBox* m_ignore;
    QCheckBox* m_sameSetting;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_apply;
};
