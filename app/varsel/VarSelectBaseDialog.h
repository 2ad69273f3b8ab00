#pragma once
// Common frame of the variable-selection dialogs: the data picked from the
// project tree, y, centring and scaling, the cross-validation segments, the
// forced variables, threshold and maximum count, the checks before a run, the
// results plot and table and, on OK, the data reduced to the selection added
// to the project. A method dialog supplies its parameter widget, its command
// and how it runs.

#include "core/Msg.h"

#include <QDialog>
#include <QMap>
#include <QModelIndex>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

#include <armadillo>
#include <functional>
#include <memory>

class QAbstractItemModel;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTreeView;
class QWidget;
class QwtPlot;
class QwtPlotCurve;
class QwtPlotZoomerEx;

namespace VLT { namespace Interfaces {
class NodeBase;
class NodeBatchTreatment;
class NodeCommandVarSel;
class NodeMatrix;
} }

class VarSelectBaseDialog : public QDialog
{
    Q_OBJECT
public:
    ~VarSelectBaseDialog() override;

    QSize sizeHint() const override;

    // ---- for the caller (the main window preselects its tree's node) ----
    void setCurrentMatrixIndex(const QModelIndex& index);
    void clickAddMatrixBtn();

    // ---- for the method dialogs ----
    bool isDataListEmpty() const;
    bool prepareDataNode();
    VLT::Interfaces::NodeMatrix* getDataNode();
    // Counts of the chosen data; false when the list holds neither one nor two nodes.
    bool getVarNum(int& count) const;
    bool getSampleNumAndYTitles(int& count, QVector<QString>& titles) const;
    // The smaller of samples and variables, -1 when either is unknown.
    int getMaxComponentNum() const;
    QStringList getSelectedYTitles() const;
    int getCenterMethod() const;
    int getScaleMethod() const;
    void setCenterMethodIndex(int code);
    void setScaleMethodIndex(int code);
    void setCVTypeIndex(int type);
    arma::Col<unsigned int> getCVIndex();
    arma::Col<unsigned int> getForceIncludeIndex();
    arma::Col<unsigned int> getForceExcludeIndex();

    // Results, after a run the method's batch-run finished without failure.
    void plotVariableValues(const arma::mat& values, QwtPlot* plot, bool oneSided);
    void drawThresholdLines(const arma::mat& values, QwtPlot* plot, double threshold, bool oneSided);
    void markSelectedVariables(const arma::mat& values, QwtPlot* plot, VLT::Interfaces::NodeCommandVarSel* command);
    void fillResultTableWithValues(const arma::mat& values, VLT::Interfaces::NodeCommandVarSel* command);
    void fillResultTable(VLT::Interfaces::NodeCommandVarSel* command);
    void showCalculationFailed();
    void arrangeResultAndThresholdLayout(bool withPlot, bool withThreshold);
    // Adds the chosen data reduced to the command's kept selection under the
    // project node; false (nothing added) when that fails.
    bool addResultToProject(VLT::Interfaces::NodeCommandVarSel* command);

    bool resultPlotted() const { return m_resultPlotted; }
    bool resultListed() const { return m_resultListed; }
    int methodCode() const { return m_methodCode; }
    const QMap<int, QString>& varStates() const { return m_varStates; }

    // ---- widgets ----
    QTreeView* m_matrixTree = nullptr;
    QPushButton* m_addBtn = nullptr;
    QPushButton* m_removeBtn = nullptr;
    QListWidget* m_dataList = nullptr;
    QTabWidget* m_tabWidget = nullptr;
    QWidget* m_paraPage = nullptr;
    QWidget* m_cvPage = nullptr;
    QGroupBox* m_paraGroup = nullptr;
    QLabel* m_yLabel = nullptr;
    QComboBox* m_yCombo = nullptr;
    QLabel* m_maxLVLabel = nullptr;
    QSpinBox* m_maxLVSpin = nullptr;
    QLabel* m_centerLabel = nullptr;
    QComboBox* m_centerCombo = nullptr;
    QLabel* m_scaleLabel = nullptr;
    QComboBox* m_scaleCombo = nullptr;
    QPushButton* m_computeBtn = nullptr;
    QGroupBox* m_forceGroup = nullptr;
    QLineEdit* m_forceIncludeEdit = nullptr;
    QLineEdit* m_forceExcludeEdit = nullptr;
    QPushButton* m_includeSelectBtn = nullptr;
    QPushButton* m_excludeSelectBtn = nullptr;
    QLabel* m_thresholdLabel = nullptr;
    QDoubleSpinBox* m_thresholdSpin = nullptr;
    QLabel* m_maxVarNumLabel = nullptr;
    QSpinBox* m_maxVarNumSpin = nullptr;
    QGroupBox* m_resultGroup = nullptr;
    QwtPlot* m_resultPlot = nullptr;
    QwtPlotZoomerEx* m_zoomer = nullptr;
    QTableWidget* m_resultTable = nullptr;
    QComboBox* m_cvCombo = nullptr;
    QSpinBox* m_segNumSpin = nullptr;
    QSpinBox* m_samplesPerSegSpin = nullptr;
    QTableWidget* m_segTable = nullptr;
    QLineEdit* m_curSegEdit = nullptr;
    QPushButton* m_selectSamplesBtn = nullptr;
    QLineEdit* m_notFoundEdit = nullptr;
    QPushButton* m_defParaBtn = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;

    QwtPlotCurve* m_upperThresholdCurve = nullptr;
    QwtPlotCurve* m_lowerThresholdCurve = nullptr;
    QwtPlotCurve* m_selectedCurve = nullptr;
    QwtPlotCurve* m_includedCurve = nullptr;
    QwtPlotCurve* m_excludedCurve = nullptr;

    // Methods whose y must hold class labels.
    static bool needsClassLabels(int methodCode);

signals:
    void matChanged();
    void writeCol3Succ();
    void updateNotFoundLineEditSignal();
    void fixedParaChanged();
    void updateRangeOfMaxPCSignal();
    void reportMsg(QSharedPointer<VLT::Interfaces::Msg> msg);

public slots:
    void on_computeBtn_clicked_base();
    void on_okBtn_clicked_base();
    // Runs the method; a failed run leaves the results shown before.
    void on_computeBtn_clicked();
    void on_okBtn_clicked();
    virtual void doWhenFixedParaChanged() = 0;
    virtual void saveOtherPara() = 0;
    virtual bool isOtherParaChanged() = 0;
    virtual void selfDoWhenMatChanged() = 0;
    virtual void setParaDefaultValue() = 0;
    virtual void changeSort(int column);
    void updateRangeOfMaxPC();
    void addMatrix(bool = false);
    void deleteMatrix(bool = false);
    void doWhenMatChanged();
    void setSamplesPerSegValue(int segments);
    void setSegValue(int samplesPerSegment);
    void showTable(int);
    void showDefineRowRangeDlg(bool = false);
    void readCol3ToLineEdit(int row, int, int, int);
    void writeLineEditToCol3();
    void updateNotFoundLineEdit();
    void updateWholeTableWiget();
    void enableOrDisableAddBtn();
    void findValOfThirdCol();
    void enableOrDisableOKBtn();
    void checkLineEditIncludeContents();
    // The column-range dialog over the first data matrix fills a forced field.
    void selectForcedColumns(QLineEdit* field);
    void checkLineEditExcludeContents();

protected:
    VarSelectBaseDialog(QAbstractItemModel* projectModel, VLT::Interfaces::NodeBase* projectNode,
                        QWidget* parent = nullptr);

    // Builds the widgets once, with the method's parameter widget (or none)
    // on top of the parameter group.
    void setupBaseUi(QWidget* parameterWidget);
    // Hides the y, LV, centring and scaling rows and removes the
    // cross-validation page, for methods that build no model.
    void hideModelParameters();
    virtual void resetResultSort();
    // Sorting of a two-column results table ("Variable", "State").
    void changeSortTwoColumns(int column);
    void resetResultSortTwoColumns();

    // The run itself; true when it finished and its results are shown.
    virtual bool runSelection() = 0;
    // The command OK applies to the data.
    virtual VLT::Interfaces::NodeCommandVarSel* command() const = 0;

    // Shared steps of a method's run: a working copy of the chosen data
    // (null when there is none), the fixed parameters into the command, and
    // the batch node run in the batch-run dialog (true when it succeeded; a
    // failure is told in the run window's words or as "Calculation Failed").
    std::unique_ptr<VLT::Interfaces::NodeMatrix> workingCopy();
    void setFixedParameters(VLT::Interfaces::NodeCommandVarSel* command);
    bool runBatch(std::unique_ptr<VLT::Interfaces::NodeMatrix> copy);
    // The batch node run on this thread, without the batch-run dialog: no
    // progress, pause or cancel. Failures are told in boxes naming function;
    // true on success.
    bool runHere(std::unique_ptr<VLT::Interfaces::NodeMatrix> copy, const char* function);
    virtual int applyBatchHere(VLT::Interfaces::NodeBase*& output, VLT::Interfaces::NodeMatrix* copy);
    // Methods without scores: the selection listed, and listed again with
    // new fixed parameters (which apply from the next run on).
    void listSelection(VLT::Interfaces::NodeCommandVarSel* command);
    void relist(VLT::Interfaces::NodeCommandVarSel* command);
    // Re-selection on a change of the fixed parameters, for methods that
    // keep their scores: values() gives the scores shown.
    void reselect(VLT::Interfaces::NodeCommandVarSel* command, const arma::mat& values, bool oneSided);
    void showValues(VLT::Interfaces::NodeCommandVarSel* command, const arma::mat& values, bool oneSided);

    // An untitled black line outside the legend; the three marker curves
    // and the legend, after which the plot counts as drawn.
    static QwtPlotCurve* addLineCurve(QwtPlot* plot);
    void addMarkerCurves(QwtPlot* plot);

    void warn(const QString& text);
    QPushButton* okButton() const;

    QAbstractItemModel* m_projectModel;
    VLT::Interfaces::NodeBase* m_projectNode;
    QStringList m_dataGUIDs;
    VLT::Interfaces::NodeMatrix* m_dataNode = nullptr;
    std::unique_ptr<VLT::Interfaces::NodeMatrix> m_ownedDataNode;
    int m_sampleNum = 0;
    int m_varNum = 0;
    QVector<QString> m_yTitles;
    arma::Col<unsigned int> m_cvIndex;
    arma::Col<unsigned int> m_forceIncludeIndex;
    arma::Col<unsigned int> m_forceExcludeIndex;
    QMap<int, QString> m_varStates;
    int m_curSegRow = -1;
    QString m_curSegText;
    bool m_resultPlotted = false;
    bool m_resultListed = false;
    bool m_sortAscending[3] = {true, true, true};
    int m_methodCode = 0x100300;
    std::unique_ptr<VLT::Interfaces::NodeBatchTreatment> m_batchNode;

private:
    void buildCVPage();
    bool checkSegments();
    bool checkY();
    int samples() const;
    int variables() const;
    VLT::Interfaces::NodeBase* currentTreeNode() const;
    void checkForcedField(QLineEdit* field, QLineEdit* clashWith);
    arma::Col<unsigned int> forcedIndex(const QLineEdit* field);

    QGridLayout* m_resultGrid = nullptr;
    QGridLayout* m_forceGrid = nullptr;
    QWidget* m_forceInner = nullptr;
    QWidget* m_resultSplitter = nullptr;
};
