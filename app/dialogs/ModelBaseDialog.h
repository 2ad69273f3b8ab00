/*
 * Declares the abstract dialog that concrete model dialogs derive from: the constructor is
 * protected and setParaDefaultValue is pure virtual, so only a subclass can be created. The
 * widgets are public members that subclasses and callers can reach directly, while the getters
 * hand out the choices as values or node pointers. Training, validation and prediction share one
 * list type, so the helpers that work on data take a page argument instead of existing three
 * times. The signals carry no arguments, so a receiver has to read the current state back from the
 * dialog.
 */
#pragma once
// Common frame of the dialogs that set up one model run: training,
// validation and prediction data picked from the project tree, the y column,
// centring and scaling, the cross-validation segments and the largest
// number of components. It builds no node; the caller reads the choices.

#include "core/CVIndex.h"
#include "dialogs/DataPickList.h"
#include "pretreat/CenterScale.h"

#include <QDialog>
#include <QModelIndex>
#include <QStringList>
#include <QVector>

#include <armadillo>
#include <memory>

// Forward declarations are enough for these classes because the header only uses pointers to them.
// DataPickList needs its full header, since three of them are held by value below.
class QAbstractItemModel;
class QComboBox;
class QDialogButtonBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTreeView;
class QWidget;

namespace VLT { namespace Interfaces {
class NodeBase;
class NodeMatrix;
} }

class ModelBaseDialog : public QDialog
{
    Q_OBJECT
public:
    ~ModelBaseDialog() override;

    // ---- for the caller ----
    void setCurrentTreeIndex(const QModelIndex& index);
    void clickAddButton();
    VLT::Interfaces::NodeMatrix* getSelectedTrainingMatrix();
    VLT::Interfaces::NodeMatrix* getSelectedValidationMatrix();
    VLT::Interfaces::NodeMatrix* getSelectedPredictionMatrix();
    QString getSelectedYTitle() const;
    VLT::CDataPretreat::CenterMethod getCenterMethod() const;
    VLT::CDataPretreat::ScaleMethod getScaleMethod() const;
    // Returned by value, so changing the result leaves m_cvIndex as it was. The elements are
    // unsigned: subtracting 1 from a 0 wraps to a huge number instead of giving -1.
    arma::Col<unsigned int> getCVIndex();
    void rebuildTableFromCVIndex();
    int getMaxSamplesInSegment() const;
    int getMinSamplesInSegment() const;

    // ---- widgets, named as their object names ----
    QTabWidget* tabWidget;
    // The widget pointers from here on have no initialiser and are indeterminate until the
    // building code assigns them, so nothing may read one before its page is built.
    QFrame* frame;
    QPushButton* pushButton_DefaultParam;
    QDialogButtonBox* buttonBox;

    QWidget* tab_Page1;
    QTreeView* treeView;
    QFrame* frame_2;
    QPushButton* pushButton_AddDataSet;
    QPushButton* pushButton_DeleteDataSet;
    QListWidget* listWidget_SelectedDataSet;
    QGroupBox* m_groupBox_Parameters;
    QGridLayout* gridLayout_Parameters;
    QLabel* label_2;
    QComboBox* comboBox_Y_Variable;
    QLabel* m_label_MaxPC;
    QSpinBox* spinBox_MaxPC;
    QGroupBox* m_centerGroupBox;
    QRadioButton* radioButton_Center_None;
    QRadioButton* radioButton_Center_Mean;
    QRadioButton* radioButton_Center_Median;
    QRadioButton* radioButton_Center_Min;
    QGroupBox* m_scaleGroupBox;
    QRadioButton* radioButton_Scale_None;
    QRadioButton* radioButton_Scale_Std;
    QRadioButton* radioButton_Scale_SqrtStd;
    QRadioButton* radioButton_Scale_IQR;

    QWidget* tab_Page2;
    QGroupBox* m_groupBox_crossValidation;
    QComboBox* comboBox_CrossValidationMethod;
    QSpinBox* spinBox_StartingSample;
    QSpinBox* spinBox_NoSegmengt;
    QSpinBox* spinBox_NoSampleInPerSeg;
    QTableWidget* tableWidget_CV;
    QLineEdit* m_lineEdit_SamplesInCurrentSeg;
    QPushButton* pushButton_SelecteSampleForCurrentSeg;
    QLineEdit* m_lineEdit_SamplesNotFound;

    QWidget* tab_Page3;
    QTreeView* treeView_Validation;
    QPushButton* pushButton_AddValidationSet;
    QPushButton* pushButton_DeleteValidationSet;
    QListWidget* listWidget_ValidationSet;
    QGroupBox* m_groupBox_ValidationParameters;
    QLabel* label_Y_Validation;
    QComboBox* comboBox_Y_Validation;

    QWidget* tab_Page4;
    QTreeView* treeView_Prediction;
    QPushButton* pushButton_AddPredictionSet;
    QPushButton* pushButton_DeletePredictionSet;
    QListWidget* listWidget_PredictionSet;

signals:
    void matChanged();
    void writeCol3Succ();
    void updateNotFoundLineEditSignal();
    void updateRangeOfMaxPCSignal();

public slots:
    void on_pushButton_Cancel_clicked();
    virtual void on_pushButton_OK_clicked();
    void on_pushButton_DefaultParam_clicked(bool);
    void on_treeView_index_clicked();
    // The unnamed bool fits the checked flag of a button's clicked(bool) signal. Neither this slot
    // nor deleteMatrix takes a page argument, so the page has to be found by other means.
    void addMatrix(bool);
    void deleteMatrix(bool);
    void doWhenMatChanged();
    void setSamplesPerSegValue(int segments);
    void setSegValue(int samplesPerSegment);
    void showTable(int);
    void showDefineRowRangeDlg(bool);
    // The four ints match QTableWidget::currentCellChanged: new row, new column, old row, old
    // column. Only the first is named; Qt passes -1 there when no cell is current.
    void readCol3ToLineEdit(int row, int, int, int);
    void writeLineEditToCol3();
    void updateNotFoundLineEdit();
    void updateWholeTableWiget();
    void changeYVariableTabPage3Text(const QString& text);
    void updateRangeOfMaxPC();
    // Each subclass supplies its own defaults here. It must not be called from this class's
    // constructor or destructor, where the subclass override is not available.
    virtual void setParaDefaultValue() = 0;

protected:
    ModelBaseDialog(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);

    // A list of data on one page; number 1 training, 3 validation, 4 prediction.
    using DataPage = DataPickList;

    void setCVMethod(VLT::CV_Type type);
    void setCenterMethod(VLT::CDataPretreat::CenterMethod method);
    void setScaleMethod(VLT::CDataPretreat::ScaleMethod method);
    // Puts one method's stored defaults into the parameter widgets.
    template<typename Record>
    void applyDefaults(const Record& record)
    {
        // One argument selects this template and five select the plain overload, so the call does
        // not recurse. Any record type works if it has these five members and each converts
        // implicitly to int. A record with m_nMaxPC 10 and m_nFold 5 passes 10 first and 5 last.
        applyDefaults(record.m_nMaxPC, record.m_centMethod, record.m_scaleMethod, record.m_cvType, record.m_nFold);
    }
    // All five parameters are ints, so the compiler will not notice two swapped arguments. The
    // enum setters above need an explicit cast from these values.
    void applyDefaults(int maxPC, int center, int scale, int cvType, int segments);
    bool checkBeforeAccept(bool checkMatching);
    bool isDataSetMismatched(DataPage& page);
    bool getSelectedMatrix(DataPage& page);
    // The results come back through the reference parameters, with the bool as the return value,
    // so test it before using rows or yTitles.
    bool getSelectedMatrixRowsAndYTitlte(const DataPage& page, int& rows, QVector<QString>& yTitles) const;
    bool getSelectedMatrixCols(const DataPage& page, int& cols) const;
    int getRowsColsMinValue() const;
    // Dialog result helpers for subclasses.
    void warn(const QString& text);
    QPushButton* okButton() const;
    bool isClassificationType() const;
    bool hasEmptySegmentRow() const;
    // Number of training samples, 0 without training data.
    int trainingSamples() const;

    bool m_bYRequired = true;
    int m_nCurrentList = 0;
    // Qt counts table rows from 0, so the starting value -1 is not a valid row and must not be
    // used as an index.
    int m_nCurrentSegRow = -1;
    // Members are initialised in the order declared here, whatever order a constructor's
    // initialiser list uses. The pages come last, so their initialisers may use m_root and
    // m_treeModel but not the other way round.
    VLT::Interfaces::NodeBase* m_root;
    QAbstractItemModel* m_treeModel;
    arma::Col<unsigned int> m_cvIndex;
    int m_nModelType = 0x20a000;
    DataPage m_training;
    DataPage m_validation;
    DataPage m_prediction;

private:
    void buildPage1();
    void buildPage2();
    // Hands back two widgets: one as the return value and a second through rightFrame.
    QWidget* buildDataPage(DataPage& page, const QString& objectName, QWidget** rightFrame);
    DataPage* pageOfSender();
    DataPage* pageOfTree(QObject* selectionModel);
    VLT::Interfaces::NodeBase* nodeOf(const QString& guid) const;
    void updateAddButtonState(DataPage& page);
    bool getCurrentNodeRowsCols(const DataPage& page, int& rows, int& cols) const;
    void addCurrentNode(DataPage& page);
    void resetSegmentation(int samples);
    void resizeCustomTable(int rows);
};
