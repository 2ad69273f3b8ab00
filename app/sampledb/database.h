/*
 * Declares a widget that keeps its controls, its table view and its model as pointers and hands
 * them out through inline getters, so that a caller can drive the search box, the table and the
 * buttons directly. The work itself is declared as slots that take no argument or a single int,
 * shapes that button, action and check box signals can connect to. News for the project leaves
 * through a signal that carries a GUID string.
 */
#pragma once
// The "DataBase" window: searches, shows, edits, averages, previews and
// deletes the records of the sample database, and moves checked records
// into a data matrix of the project.

#include <QPointer>
#include <QWidget>

#include <qwt_plot.h>

// Forward declarations are enough for members held as pointers; code that calls through one of the
// getters must include the full class itself.
class CustomizeTableView;
class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class dataBaseModel;

namespace VLT {
namespace Interfaces {
class NodeBase;
class NodeMatrix;
} // namespace Interfaces
} // namespace VLT

class database : public QWidget
{
    Q_OBJECT
public:
    database(VLT::Interfaces::NodeBase* project, VLT::Interfaces::NodeMatrix* matrix, QWidget* parent = nullptr);

    // These getters are const, yet they return pointers to non-const objects, so the widgets and
    // the model can be changed even through a const window.
    dataBaseModel* model() const { return m_model; }
    CustomizeTableView* tableView() const { return m_tableView; }
    QComboBox* searchFieldCombo() const { return m_searchFieldCombo; }
    QLineEdit* findEdit() const { return m_findEdit; }
    QRadioButton* matchPartRadio() const { return m_matchPartRadio; }
    QRadioButton* matchAllRadio() const { return m_matchAllRadio; }
    QPushButton* findButton() const { return m_findButton; }
    QPushButton* addToTableButton() const { return m_addToTableButton; }
    QPushButton* importButton() const { return m_importButton; }
    // The last "Data Preview" window (null once closed).
    QwtPlot* previewPlot() const { return m_previewPlot; }

signals:
    void updata_project(QString guid);

public slots:
    void refresh();
    void loadData();
    void findData();
    void loadDataToTab();
    void loadDataToFile();
    void showTabContextMenu();
    bool m_tablCopy();
    bool m_tablInsert();
    bool m_tablDelete();
    bool m_tablAverProcessing();
    bool m_dataPlot();
    void comBoxItemChanged(int index);

    void isRecordUserNameHide(int show);
    void isCompanyNameHide(int show);
    void isRecordDateTimeHide(int show);
    void isDataQualityHide(int show);
    void isInstrumentCategoryHide(int show);
    void isInstrumentNameHide(int show);
    void isInstrumentModelHide(int show);
    void isSampleNameHide(int show);
    void isSam_ExperimentConditionHide(int show);
    void isDataPointsdHide(int show);
    void isDataXmindHide(int show);
    void isDataXmaxHide(int show);
    void isDataYminHide(int show);
    void isDataYmaxHide(int show);
    void isMeanDataHide(int show);
    void isDataFileTypeHide(int show);
    void isNote1Hide(int show);
    void isNote2dHide(int show);
    void isNote3Hide(int show);
    void isGUIDsHide(int show);

private:
    void setupSearchBox();
    void showColumn(const char* name, int show);
    QList<qint64> selectedIds() const;

    // Unlike the widget pointers below, these two have no default initializer, so a constructor
    // that leaves one out would leave it indeterminate.
    VLT::Interfaces::NodeBase* m_project;
    VLT::Interfaces::NodeMatrix* m_matrix;
    QGroupBox* m_searchGroupBox = nullptr;
    QComboBox* m_searchFieldCombo = nullptr;
    QLineEdit* m_findEdit = nullptr;
    QRadioButton* m_matchPartRadio = nullptr;
    QRadioButton* m_matchAllRadio = nullptr;
    QPushButton* m_findButton = nullptr;
    QPushButton* m_addToTableButton = nullptr;
    QPushButton* m_importButton = nullptr;
    CustomizeTableView* m_tableView = nullptr;
    dataBaseModel* m_model = nullptr;
    QAction* m_copyAction = nullptr;
    QAction* m_insertAction = nullptr;
    QAction* m_deleteAction = nullptr;
    QAction* m_averageAction = nullptr;
    QAction* m_previewAction = nullptr;
    // QPointer becomes null by itself when the plot is destroyed, which keeps previewPlot() from
    // returning a dangling pointer. Its conversion to QwtPlot* needs the complete class, hence the
    // include of qwt_plot.h instead of a forward declaration.
    QPointer<QwtPlot> m_previewPlot;
};
