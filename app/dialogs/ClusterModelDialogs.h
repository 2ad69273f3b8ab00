#pragma once
// Model dialogs of the distance-based methods: hierarchical clustering,
// nearest-neighbour classification and k-means. Each adds a page of its
// method's parameters to the frame and reads them back for the command.

#include "ModelBaseDialog.h"

class QCheckBox;
class QDoubleSpinBox;
class QRegExpValidator;

// The distances every clustering dialog offers, their Distance_Type as item data.
void fillDistanceList(QComboBox* list);

class ModelDlg_HCA : public ModelBaseDialog
{
    Q_OBJECT
public:
    ModelDlg_HCA(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);

    int getLinkageMethod() const;
    int getDistanceType() const;
    int getPValue() const;

    QWidget* tab_MethodParameters;
    QGridLayout* gridLayout_Method;
    QLabel* label_ClusteringMethod;
    QComboBox* comboBox_ClusteringMethod;
    QLabel* label_DistanceMeasure;
    QComboBox* comboBox_DistanceMeasure;
    QLabel* label_PValue;
    QSpinBox* spinBox_PValue;

public slots:
    void setParaDefaultValue() override;
    void changeLayout();
    void doWhenClusteringMethodChanged();
};

class ModelDlg_KNN : public ModelBaseDialog
{
    Q_OBJECT
public:
    ModelDlg_KNN(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);

    int getMaxK() const;
    int getDistanceType() const;
    int getPValue() const;
    int getDistanceWeight() const;
    int getSampleWeight() const;

    QWidget* tab_MethodParameters;
    QGridLayout* gridLayout_Method;
    QLabel* label_MaxK;
    QSpinBox* spinBox_MaxK;
    QLabel* label_DistanceMeasure;
    QComboBox* comboBox_DistanceMeasure;
    QLabel* label_PValue;
    QSpinBox* spinBox_PValue;
    QLabel* label_DistanceWeights;
    QComboBox* comboBox_DistanceWeights;
    QLabel* label_SampleWeights;
    QComboBox* comboBox_SampleWeights;

public slots:
    void setParaDefaultValue() override;
    void changeLayout();
    void selfDoWhenMatChanged();
};

class ModelDlg_KMeans : public ModelBaseDialog
{
    Q_OBJECT
public:
    ModelDlg_KMeans(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);
    ~ModelDlg_KMeans() override;

    int getKclass() const;
    int getMaxIter() const;
    double getOverclustering() const;
    bool getInitialCentroidGuess() const;
    // One row per class: the mean of the training samples its table row names,
    // in the training data's units; empty unless the table is in use.
    arma::Mat<double> getInitCentroids();
    bool getAllowEmptyClusters() const;
    bool getRefinedStart() const;
    int getSamplings() const;
    // A fraction: the box shows per cent.
    double getPercentage() const;
    int getDistanceType() const;
    int getPValue() const;
    // The sample-list editor of a class's row.
    QLineEdit* samplesEdit(int row) const;

    QWidget* tab_MethodParameters;
    QGridLayout* gridLayout_Upper;
    QGridLayout* gridLayout_Lower;
    QLabel* label_KClass;
    QSpinBox* spinBox_KClass;
    QLabel* label_DistanceMeasure;
    QComboBox* comboBox_DistanceMeasure;
    QLabel* label_PValue;
    QSpinBox* spinBox_PValue;
    QLabel* label_Overclustering;
    QDoubleSpinBox* doubleSpinBox_Overclustering;
    QCheckBox* checkBox_allowEmptyClusters;
    QCheckBox* checkBox_refinedStart;
    QLabel* label_Samplings;
    QSpinBox* spinBox_Samplings;
    QLabel* label_Percentage;
    QDoubleSpinBox* doubleSpinBox_Percentage;
    QSpinBox* spinBox_MaxIter;
    QCheckBox* checkBox_initialCentroidGuess;
    QTableWidget* tableWidget_InitCentroids;

public slots:
    void setParaDefaultValue() override;
    void changeLayout();
    void showTableInitCentroids();
    void selfDoWhenMatChanged();
    void selfShowDefineRowRangeDlg();
    void checkLineEditContents();
    void enableOrDisableTableInitCentroids();
    void on_pushButton_OK_clicked() override;
    bool checkParaValidity();
    void on_checkBox_refinedStart_stateChanged();
    void on_checkBox_initialCentroidGuess_stateChanged();

private:
    void cleanSamplesEdit(QLineEdit* edit);
    int rowOfWidget(const QObject* widget, int column) const;

    QRegExpValidator* m_rowListValidator;
};
