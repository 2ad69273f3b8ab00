#pragma once
// The six sample partition dialogs. Kennard-Stone, SPXY and PCA scores order
// the samples by distances; random, manual and Y-uniform do without. Each
// takes the first calibration-count samples of its order as the calibration
// set (the manual one the rows typed).

#include "partition/SamplePartitionBaseDialog.h"

#include "core/Distances.h"

#include <QVector>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// A dialog with the "Distance Measure" and "P Value" rows at the given rows
// of the parameter grid; P shows only for the Minkowski measure.
class SamplePartitionDistanceDialog : public SamplePartitionBaseDialog
{
    Q_OBJECT
public:
    QComboBox* m_distanceMeasure = nullptr;
    QLabel* m_pValueLabel = nullptr;
    QSpinBox* m_pValue = nullptr;

public slots:
    void doThisWhenDistanceMeasureChanged();

protected:
    SamplePartitionDistanceDialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent);
    void addDistanceRows(int row, int defaultType);
    using OrderMaker = std::function<int(arma::Col<unsigned int>& order, VLT::Gfun::Distance_Type type, int P)>;
    // The order makeOrder gives under the chosen measure, split into the two
    // sets; false on any refusal, an error of the matrix library included.
    bool splitBy(const OrderMaker& makeOrder);
    // The same with the Kennard-Stone order of X.
    bool splitByKennardStone(const arma::mat& X);
    int distanceType() const;
};

class SamplePartition_KS_Dialog : public SamplePartitionDistanceDialog
{
    Q_OBJECT
public:
    SamplePartition_KS_Dialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* root,
                              QWidget* parent = nullptr);
public slots:
    bool on_okBtn_clicked() override;
};

class SamplePartition_SPXY_Dialog : public SamplePartitionDistanceDialog
{
    Q_OBJECT
public:
    SamplePartition_SPXY_Dialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* root,
                                QWidget* parent = nullptr);
    QComboBox* m_yTitles = nullptr;
public slots:
    bool on_okBtn_clicked() override;
    void selfDoWhenMatChanged() override;
    void enableOrDisableAddBtn() override;
};

class SamplePartition_PCAScores_Dialog : public SamplePartitionDistanceDialog
{
    Q_OBJECT
public:
    SamplePartition_PCAScores_Dialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* root,
                                     QWidget* parent = nullptr);
    QComboBox* m_centerMethod = nullptr;
    QComboBox* m_scaleMethod = nullptr;
    QSpinBox* m_pcNum = nullptr;
public slots:
    bool on_okBtn_clicked() override;
    void selfDoWhenMatChanged() override;
};

class SamplePartition_rand_Dialog : public SamplePartitionBaseDialog
{
    Q_OBJECT
public:
    SamplePartition_rand_Dialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* root,
                                QWidget* parent = nullptr);
public slots:
    bool on_okBtn_clicked() override;
};

class SamplePartition_Manual_Dialog : public SamplePartitionBaseDialog
{
    Q_OBJECT
public:
    SamplePartition_Manual_Dialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* root,
                                  QWidget* parent = nullptr);
    // Fills the calibration list from the line edit; warns and gives false on
    // a text it cannot take.
    bool parseCalibrationSetNo();
    // Adds the 1-based row r; warns and gives false for a repeated or an
    // out-of-range row.
    bool addCalibrationRowNo(int r);
    const QVector<int>& calibrationRows() const { return m_calibrationRows; }

    QLineEdit* m_calibrationSetNo = nullptr;
public slots:
    bool on_okBtn_clicked() override;

private:
    QVector<int> m_calibrationRows;
};

class SamplePartition_YUniform_Dialog : public SamplePartitionBaseDialog
{
    Q_OBJECT
public:
    SamplePartition_YUniform_Dialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* root,
                                    QWidget* parent = nullptr);
    QComboBox* m_yTitles = nullptr;
public slots:
    bool on_okBtn_clicked() override;
    void selfDoWhenMatChanged() override;
    void enableOrDisableAddBtn() override;
};
