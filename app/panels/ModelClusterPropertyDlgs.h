/*
 * Declares four panels built on one pattern: the constructor calls createWidget, loadFromNode and
 * registerEditors in that order, and slot_ValueChanged later writes the editors back. The editor
 * pointers are null until createWidget has run; it creates the editors as children of the panel,
 * so Qt deletes them with it.
 */
#pragma once
// Parameter panels of the HCA, K-means, KNN and MLR model commands. Each is
// bound to one command node for its whole life; building it writes nothing,
// every later change of an editor writes all parameters at once.

#include "panels/ModelPropertyDlgBase.h"

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

// The one panel here in which an editor governs another: the linkage can fix and lock the
// distance.
class ModelHCAPropertyDlg : public ModelPropertyDlgBase
{
    Q_OBJECT
public:
    ModelHCAPropertyDlg(QObject* node, QWidget* parent = nullptr);

    QComboBox* m_linkage = nullptr;
    QComboBox* m_distance = nullptr;
    // The parameter of the distance measure, 0 to 99.
    QSpinBox* m_pValue = nullptr;
    QComboBox* m_centring = nullptr;
    QComboBox* m_scaling = nullptr;

    void loadFromNode();
    void registerEditors();

public slots:
    void slot_ValueChanged() override;
    void createWidget();
    // Ward linkage works on squared Euclidean distances only.
    void doWhenClusteringMethodChanged();
};

// Weights, starting centroids and initial assignments have no editor and pass through from the
// node.
class ModelKMeansPropertyDlg : public ModelPropertyDlgBase
{
    Q_OBJECT
public:
    ModelKMeansPropertyDlg(QObject* node, QWidget* parent = nullptr);

    QComboBox* m_centring = nullptr;
    QComboBox* m_scaling = nullptr;
    QComboBox* m_distance = nullptr;
    QSpinBox* m_distanceParm = nullptr;
    QSpinBox* m_kClass = nullptr;
    QSpinBox* m_maxIter = nullptr;
    QDoubleSpinBox* m_overclustering = nullptr;
    // Whole per cent from 1 to 100, while the node stores a fraction.
    QSpinBox* m_percentage = nullptr;
    QSpinBox* m_samplings = nullptr;
    QComboBox* m_allowEmpty = nullptr;
    QComboBox* m_refinedStart = nullptr;
    QComboBox* m_centroidGuess = nullptr;

    void loadFromNode();
    void registerEditors();

public slots:
    void slot_ValueChanged() override;
    void createWidget();
};

// The segments, y order and starting index of the cross-validation have no editor and are kept
// from the node.
class ModelKNNPropertyDlg : public ModelPropertyDlgBase
{
    Q_OBJECT
public:
    ModelKNNPropertyDlg(QObject* node, QWidget* parent = nullptr);

    QComboBox* m_cvMethod = nullptr;
    QSpinBox* m_folds = nullptr;
    QComboBox* m_distance = nullptr;
    QSpinBox* m_distanceParm = nullptr;
    QSpinBox* m_maxK = nullptr;
    // Entry data is -1 for none and 0 for the reciprocal; m_sampleWeight uses the same numbers.
    QComboBox* m_distanceWeight = nullptr;
    QComboBox* m_sampleWeight = nullptr;
    QComboBox* m_centring = nullptr;
    QComboBox* m_scaling = nullptr;

    void loadFromNode();
    void registerEditors();

public slots:
    void slot_ValueChanged() override;
    void createWidget();
};

// Shows three parameters of a larger set; a write takes the rest from the node.
class ModelMLRPropertyDlg : public ModelPropertyDlgBase
{
    Q_OBJECT
public:
    ModelMLRPropertyDlg(QObject* node, QWidget* parent = nullptr);

    QComboBox* m_intercept = nullptr;
    QComboBox* m_cvMethod = nullptr;
    QSpinBox* m_folds = nullptr;

    void loadFromNode();
    void registerEditors();

public slots:
    void slot_ValueChanged() override;
    void createWidget();
};
