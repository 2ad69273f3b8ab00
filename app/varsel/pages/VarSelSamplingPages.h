/*
 * Declares two pages with the same operations but different foundations. The CARS page is a bare
 * QDialog that keeps its own node, group box and HeldValues, whereas random frog takes these
 * services from basicParaDlg. Its PLS-DA variant is the same page with a flag set.
 */
#pragma once
// The parameter pages of the CARS and random-frog selections. The CARS page
// edits no threshold, forced lists or maximum: the algorithm chooses the
// variables itself.

#include "varsel/pages/basicParaDlg.h"

class QCheckBox;
class QComboBox;
class QLabel;

class varSelect_CarsPLS_ParaDlg : public QDialog
{
    Q_OBJECT
public:
    explicit varSelect_CarsPLS_ParaDlg(QObject* node);
    ~varSelect_CarsPLS_ParaDlg() override;

    // Null for a page of defaults. The page does not own the command, and a raw pointer is not
    // cleared when its object dies.
    QObject* m_node = nullptr;
    // The box may pass to another parent, and QPointer turns null when that parent deletes it.
    QPointer<QGroupBox> m_paraGroupBox;
    QComboBox* m_algorithmCombo = nullptr;
    QComboBox* m_cvTypeCombo = nullptr;
    QComboBox* m_cvYOrderCombo = nullptr;
    QComboBox* m_centerCombo = nullptr;
    QComboBox* m_scaleCombo = nullptr;
    QSpinBox* m_foldSpin = nullptr;
    QSpinBox* m_maxPCSpin = nullptr;
    QSpinBox* m_startIndexSpin = nullptr;
    QSpinBox* m_timesSpin = nullptr;
    QCheckBox* m_randSamplingCheck = nullptr;
    QLabel* m_ratioLabel = nullptr;
    QDoubleSpinBox* m_ratioSpin = nullptr;

    void createCarsWidgets();
    void setCarsValues(int fold, int maxPC, int startIndex, int times, double ratio, bool randSampling, int algorithm,
                       int cvType, int cvYOrder, int center, int scale);
    bool loadNodeValues();
    bool loadDefaultValues();
    void saveDefaultValues();

public slots:
    // Returns false and writes nothing if the node is null or no CARS command.
    bool setValueToNode();
    void slot_stateChanged(int state);

private:
    // A child of the page, created in the constructor's initialiser list and deleted by Qt.
    HeldValues* m_held;
};

class varSelect_RandomFrogPLS_ParaDlg : public basicParaDlg
{
    Q_OBJECT
public:
    explicit varSelect_RandomFrogPLS_ParaDlg(QObject* node);

    QWidget* m_methodWidget = nullptr;
    QComboBox* m_algorithmCombo = nullptr;
    QComboBox* m_cvTypeCombo = nullptr;
    QComboBox* m_cvYOrderCombo = nullptr;
    QComboBox* m_centerCombo = nullptr;
    QComboBox* m_scaleCombo = nullptr;
    QComboBox* m_evalIndexCombo = nullptr;
    QSpinBox* m_foldSpin = nullptr;
    QSpinBox* m_maxPCSpin = nullptr;
    QSpinBox* m_startIndexSpin = nullptr;
    QSpinBox* m_timesSpin = nullptr;
    QSpinBox* m_initVarNumSpin = nullptr;

    QWidget* createRandomFrogWidgets();
    void setRandomFrogValues(int fold, int maxPC, int startIndex, int times, int initVarNum, int algorithm, int cvType,
                             int cvYOrder, int center, int scale, int evalIndex);
    bool loadNodeValues();
    bool loadDefaultValues();
    void saveDefaultValues();

public slots:
    bool setValueToNode();

protected:
    // discriminant: the PLS-DA command class and record.
    varSelect_RandomFrogPLS_ParaDlg(QObject* node, bool discriminant);

private:
    // Set once by the constructor; chooses both the command class and the default record.
    bool m_discriminant;
};

class varSelect_RandomFrogPLSDA_ParaDlg : public varSelect_RandomFrogPLS_ParaDlg
{
    Q_OBJECT
public:
    explicit varSelect_RandomFrogPLSDA_ParaDlg(QObject* node);
};
