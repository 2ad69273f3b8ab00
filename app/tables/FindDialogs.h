#pragma once
// Find dialogs of the tables. dialogfind is the one-line find of the
// read-only table: its host searches on "Find next" and closes it on "Cancel".
// findAndReplaceTabDlg and rangeFindDlg are the non-modal find, replace and
// range-find windows of the editable table; their buttons call the slots of
// the table frame given as receiver, which does the searching.

#include <QDialog>
#include <QList>
#include <QModelIndexList>

class QAbstractItemModel;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class dialogfind : public QDialog
{
    Q_OBJECT
public:
    // centre: "Find next" goes to the host's DialogFind slot, else to its
    // FixColDialogFind; "Cancel" to its DialogFindClose.
    dialogfind(bool centre, QWidget* host);

    QString findText() const;
    QLineEdit* lineEdit() const { return m_edit; }
    QPushButton* findNextButton() const { return m_findNext; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QLineEdit* m_edit = nullptr;
    QPushButton* m_findNext = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The list of found cells shared by both search windows: one line per cell
// with the table's name, the 1-based row and column and the value.
class FindResultsDialog : public QDialog
{
    Q_OBJECT
public:
    // The list, hidden until results are shown.
    QTableWidget* resultList() const { return m_results; }
    void showResults(const QModelIndexList& cells, QAbstractItemModel* model, const QString& nodeName);
    // The model of the cells last shown; null before.
    QAbstractItemModel* resultModel() const { return m_resultModel; }

protected:
    FindResultsDialog(const QString& nameTitle, QWidget* parent);
    // The 0-based rows and columns of the chosen lines, in selection order.
    void chosenCells(QList<int>& rows, QList<int>& columns) const;
    // A button row: stretch, then the buttons; "Close" after 10 pixels when given.
    static QLayout* buttonRow(const QList<QPushButton*>& buttons, QPushButton* close);

    QTableWidget* m_results = nullptr;

private:
    QString m_nameTitle;
    QAbstractItemModel* m_resultModel = nullptr;
};

class findAndReplaceTabDlg : public FindResultsDialog
{
    Q_OBJECT
public:
    // findMode: the Find tab is current, else the Replace tab; withReplace
    // adds the Replace tab at all. The buttons go to receiver's slot_findNext,
    // slot_findAll, slot_replace, slot_replaceAll and slot_closeFindAndReplaceDlg.
    findAndReplaceTabDlg(QWidget* receiver, bool findMode, bool withReplace);

    // The "Find what" text of the current tab.
    QString findText() const;
    QString replaceText() const;
    void setFindMode(bool findMode);

    QTabWidget* tabs() const { return m_tabs; }
    QComboBox* findBox() const { return m_findBox; }
    QComboBox* replaceFindBox() const { return m_replaceFindBox; }
    QComboBox* replaceBox() const { return m_replaceBox; }
    QPushButton* button(const QString& text) const;

signals:
    void selectedRowChanged(QAbstractItemModel* model, const QList<int>& rows, const QList<int>& columns);

public slots:
    void slot_switching(int index);
    void slot_rowChanged();

private:
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_findBox = nullptr;
    QComboBox* m_replaceFindBox = nullptr;
    QComboBox* m_replaceBox = nullptr;
    QPushButton* m_replaceAll = nullptr;
    QPushButton* m_replace = nullptr;
};

class rangeFindDlg : public FindResultsDialog
{
    Q_OBJECT
public:
    // The buttons go to receiver's slot_rangeFindNext, slot_rangeFindAll and
    // slot_closeRangeFindDlg; the dialog has no parent.
    explicit rangeFindDlg(QObject* receiver);

    double lower() const;
    double upper() const;
    QDoubleSpinBox* lowerBox() const { return m_lower; }
    QDoubleSpinBox* upperBox() const { return m_upper; }

signals:
    void selectedRowChanged(const QList<int>& rows, const QList<int>& columns);

public slots:
    void slot_rowChanged();

private:
    QDoubleSpinBox* m_lower = nullptr;
    QDoubleSpinBox* m_upper = nullptr;
};
