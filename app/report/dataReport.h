#pragma once
// The report dialog: the user picks tables and 2-D plots from the project
// tree, orders and titles them, chooses which tables are printed transposed,
// fills the header and writes the report as a PDF file (reportFram). The
// dialog answers the page's questions about header, titles, cells and plots.
// It adds and deletes no node of the project.

#include <QDialog>
#include <QList>
#include <QMap>
#include <QStringList>

class MdiChild;
class QAbstractItemModel;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QModelIndex;
class QPushButton;
class QTextEdit;
class QTreeView;
class QwtPlot;
class reportFram;
namespace Qtitan { class RibbonPage; }
namespace VLT { namespace Interfaces {
class NodeBase;
class NodeMatrix;
} }

class dataReport : public QDialog
{
    Q_OBJECT
public:
    // Data roles of an entry of the list.
    enum Roles { GuidRole = Qt::UserRole, TitleRole = Qt::UserRole + 5, TransposeRole = Qt::UserRole + 6 };

    // projectTreeModel: the project tree's model, shared, each index pointing
    // at its node.
    dataReport(QAbstractItemModel* projectTreeModel, QWidget* parent);
    ~dataReport() override;

    QTreeView* projectTreeView() const { return m_projectTreeView; }
    QListWidget* entryList() const { return m_entryList; }
    QPushButton* addButton() const { return m_addBtn; }
    QPushButton* removeButton() const { return m_removeBtn; }
    QPushButton* moveUpButton() const { return m_moveUpBtn; }
    QPushButton* moveDownButton() const { return m_moveDownBtn; }
    QPushButton* okButton() const { return m_okBtn; }
    QPushButton* cancelButton() const { return m_cancelBtn; }
    QPushButton* applyButton() const { return m_applyBtn; }
    QTextEdit* titleEdit() const { return m_titleEdit; }
    QTextEdit* informationEdit() const { return m_informationEdit; }
    QCheckBox* transposeCheckBox() const { return m_transposeCheckBox; }
    QLineEdit* userNameEdit() const { return m_userNameEdit; }
    QLineEdit* companyNameEdit() const { return m_companyNameEdit; }
    QLineEdit* purposeEdit() const { return m_purposeEdit; }
    QLineEdit* remarksEdit() const { return m_remarksEdit; }
    QDateEdit* dateEdit() const { return m_dateEdit; }
    QLabel* statusLabel() const { return m_statusLabel; }
    const QStringList& entryGuids() const { return m_entryGuids; }
    QString projectName() const { return m_projectName; }

    // Whether the node can join the report: a table or a 2-D plot (a
    // favourite standing for one) that is not in it yet.
    bool checkNodeAddable(VLT::Interfaces::NodeBase* node) const;

    // The content of the last run (dataReportContent.cpp).
    const QMap<int, QString>& itemKinds() const { return m_itemKinds; }
    const QList<VLT::Interfaces::NodeMatrix*>& tableMatrices() const { return m_tableMatrices; }
    const QList<QList<int>>& tableRows() const { return m_tableRows; }
    const QList<QList<int>>& tableCols() const { return m_tableCols; }
    const QList<bool>& tableTransposed() const { return m_tableTransposed; }
    const QList<QwtPlot*>& plots() const { return m_plots; }
    const QStringList& itemTitles() const { return m_itemTitles; }
    const QList<MdiChild*>& plotWindows() const { return m_plotWindows; }
    // Fills the content of every entry, in list order; false when the window
    // built for a plot is no plot window.
    bool collectContent();
    // Header rows and columns of report table k.
    int tableHeaderRows(int table) const;
    int tableHeaderCols(int table) const;

public slots:
    bool moveItemIntoTab();
    QListWidgetItem* moveOutOfTab();
    void moveUpInTab();
    void moveDownInTab();
    void addExplainInformation(QListWidgetItem* current, QListWidgetItem* previous);
    void showMatrixDescribe(QListWidgetItem* entry);
    void itemTranspostion(int state);
    void slot_isDisableAddBtn(const QModelIndex& current);
    bool print_report();
    void setHeader(QString& user, QString& company, QString& date, QString& purpose, QString& remarks);
    void setTableValue(int table, int headerRows, int headerCols, int row, int column, int bandStart,
                       QString& value);
    void setPlot(int index, QwtPlot*& plot);
    void setInformation(int index, QString& title);

private:
    void buildForm();
    void fillHeaderFromPreferences();
    void showProjectTree();
    // The node an index or a favourite stands for (the favourite's original).
    static VLT::Interfaces::NodeBase* resolved(VLT::Interfaces::NodeBase* node);
    void selectNextAddableNode();
    void updateMoveButtons();
    void moveEntry(int step);
    void clearContent();
    // Deletes the windows built for plots from the first-th on, with their pages.
    void dropPlotWindowsFrom(int first);

    QAbstractItemModel* m_treeModel;
    VLT::Interfaces::NodeBase* m_projectRoot = nullptr;
    QString m_projectName;
    QStringList m_entryGuids;

    QTreeView* m_projectTreeView = nullptr;
    QListWidget* m_entryList = nullptr;
    QPushButton* m_addBtn = nullptr;
    QPushButton* m_removeBtn = nullptr;
    QPushButton* m_moveUpBtn = nullptr;
    QPushButton* m_moveDownBtn = nullptr;
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
    QPushButton* m_applyBtn = nullptr;
    QTextEdit* m_titleEdit = nullptr;
    QTextEdit* m_informationEdit = nullptr;
    QCheckBox* m_transposeCheckBox = nullptr;
    QLineEdit* m_userNameEdit = nullptr;
    QLineEdit* m_companyNameEdit = nullptr;
    QLineEdit* m_purposeEdit = nullptr;
    QLineEdit* m_remarksEdit = nullptr;
    QDateEdit* m_dateEdit = nullptr;
    QLabel* m_statusLabel = nullptr;

    // Content of one run, refilled by every run.
    QMap<int, QString> m_itemKinds;
    QList<VLT::Interfaces::NodeMatrix*> m_tableMatrices;
    QList<QList<int>> m_tableRows;
    QList<QList<int>> m_tableCols;
    QList<bool> m_tableTransposed;
    QList<QwtPlot*> m_plots;
    QStringList m_itemTitles;
    // The windows built for plots, kept (with their pages) until the dialog
    // goes; a run stopped by the user takes its own back.
    QList<MdiChild*> m_plotWindows;
    QList<Qtitan::RibbonPage*> m_plotPages;
    // The page of the run in progress, asked for its band width.
    reportFram* m_page = nullptr;
    // The last run was stopped, cancelled or failed once under way: OK then
    // keeps the dialog, and the composition, for another try.
    bool m_runCutShort = false;
};
