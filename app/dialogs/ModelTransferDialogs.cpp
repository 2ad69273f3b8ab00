/*
 * Four dialogs that complete the common frame, each with a window title, the model types it
 * accepts and its own version of checkDataValidity. Their parameter widgets go into the base
 * class's grid from row 1 on, below the y name. PDS and CCA demand master and slave data of equal
 * size; the SB dialog does so only while the slave has no real y, and the TR dialog asks only that
 * the master data can be read.
 */
#include "ModelTransferDialogs.h"

#include "tree/DataChoice.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

#include <algorithm>

namespace {

// PLS, PLS2, O-PLS, PCR and MLR.
const QVector<int> regressionModels{0x20a000, 0x216000, 0x20b000, 0x202000, 0x209000};
// The regression models, then PCA, PCA-MD, PLS-DA, O-PLS-DA and KNN.
const QVector<int> transferableModels = regressionModels + QVector<int>{0x201000, 0x211000, 0x20e000, 0x20f000,
                                                                        0x206000};

// Adds a caption and an input box as one row and returns the box. The grid must already belong to
// a widget, as that widget becomes the parent and owner of both.
template<typename Box>
Box* addRow(QGridLayout* grid, int row, const QString& caption, const QString& name)
{
    auto* box = new Box(grid->parentWidget());
    box->setObjectName(name);
    grid->addWidget(new QLabel(caption, grid->parentWidget()), row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

} // namespace

// ---- PDS ----

ModelTransfer_PDS_Dialog::ModelTransfer_PDS_Dialog(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root,
                                                   QWidget* parent)
    : ModelTransferBaseDialog(treeModel, root, parent)
{
    // Creates spinBox_LVs, which the slot connected next writes to.
    frameLayout();
    connect(this, &ModelTransferBaseDialog::matChanged, this, &ModelTransfer_PDS_Dialog::updateRangeOfMaxPC);
    setWindowTitle(tr("PDS Method for Model Transfer"));
    m_acceptedModelTypes = transferableModels;
}

void ModelTransfer_PDS_Dialog::frameLayout()
{
    spinBox_LVs = addRow<QSpinBox>(gridLayout_Parameters, 1, tr("Number of LVs"), QStringLiteral("spinBox_LVs"));
    // The box still has Qt's default range of 0 to 99 here; updateRangeOfMaxPC narrows it once
    // data are chosen.
    spinBox_LVs->setValue(7);
    spinBox_WindowSize
        = addRow<QSpinBox>(gridLayout_Parameters, 2, tr("Window Size"), QStringLiteral("spinBox_WindowSize"));
    spinBox_WindowSize->setRange(1, 500);
    spinBox_WindowSize->setValue(5);
    doubleSpinBox_Tolerance = addRow<QDoubleSpinBox>(gridLayout_Parameters, 3, tr("Tolerance"),
                                                     QStringLiteral("doubleSpinBox_Tolerance"));
    // The decimals come first, because the box rounds its limits to them: with the default of two,
    // 0.0001 would become 0.00 and 0.9999 would become 1.00.
    doubleSpinBox_Tolerance->setDecimals(4);
    doubleSpinBox_Tolerance->setRange(0.0001, 0.9999);
    doubleSpinBox_Tolerance->setSingleStep(0.01);
    doubleSpinBox_Tolerance->setValue(0.0001);
    checkBox_BackgroundCorrection = new QCheckBox(tr("Background Correction"), m_groupBox_Parameters);
    checkBox_BackgroundCorrection->setObjectName(QStringLiteral("checkBox_BackgroundCorrection"));
    checkBox_BackgroundCorrection->setChecked(true);
    gridLayout_Parameters->addWidget(checkBox_BackgroundCorrection, 4, 0);
}

void ModelTransfer_PDS_Dialog::updateRangeOfMaxPC()
{
    int samples = 0;
    QVector<QString> titles;
    // The upper limit is one less than the master's samples and at least 1. With 5 samples the
    // range is 1 to 4 and a value of 7 drops to 4; it does not rise again when samples are added.
    // If the master cannot be read, the old range stays.
    if (DataChoice::samplesAndYTitles(m_master.guids, m_root, samples, titles))
        spinBox_LVs->setRange(1, std::max(1, samples - 1));
}

bool ModelTransfer_PDS_Dialog::checkDataValidity(bool warnAll)
{
    return checkFrameAndMasterSlave(warnAll);
}

// ---- CCA ----

ModelTransfer_CCA_Dialog::ModelTransfer_CCA_Dialog(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root,
                                                   QWidget* parent)
    : ModelTransferBaseDialog(treeModel, root, parent)
{
    // This method adds no parameters, so the grid keeps just the y row of the frame.
    setWindowTitle(tr("CCA Method for Model Transfer"));
    m_acceptedModelTypes = transferableModels;
}

bool ModelTransfer_CCA_Dialog::checkDataValidity(bool warnAll)
{
    return checkFrameAndMasterSlave(warnAll);
}

// ---- slope/bias ----

ModelTransfer_SB_Dialog::ModelTransfer_SB_Dialog(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root,
                                                 QWidget* parent)
    : ModelTransferBaseDialog(treeModel, root, parent)
{
    checkBox_SlaveY = new QCheckBox(tr("Slave Matrix has real Y."), m_groupBox_Parameters);
    checkBox_SlaveY->setObjectName(QStringLiteral("checkBox_SlaveY"));
    gridLayout_Parameters->addWidget(checkBox_SlaveY, 1, 0);
    // Connected before setChecked, so that ticking the new, unticked box runs the slot and brings
    // m_bSlaveHasY and the master group in line with it from the start.
    connect(checkBox_SlaveY, &QCheckBox::stateChanged, this, &ModelTransfer_SB_Dialog::checkBox_SlaveY_StateChanged);
    checkBox_SlaveY->setChecked(true);
    setWindowTitle(tr("SB Method for Model Transfer"));
    m_acceptedModelTypes = regressionModels;
}

void ModelTransfer_SB_Dialog::checkBox_SlaveY_StateChanged(int state)
{
    m_bSlaveHasY = state == Qt::Checked;
    // Hiding the group does not empty the master list. Its sets stay and count again as soon as
    // the box is unticked.
    groupBox_Master->setVisible(!m_bSlaveHasY);
}

bool ModelTransfer_SB_Dialog::checkDataValidity(bool warnAll)
{
    // Without real y in the slave, master and slave must have the same samples and variables. With
    // it, the master is not looked at and the slave needs the model's y names instead.
    if (!m_bSlaveHasY)
        return checkFrameAndMasterSlave(warnAll);
    const bool frame = ModelTransferBaseDialog::checkDataValidity(warnAll);
    // Run even if the frame's check failed, so both faults can be told. With no model chosen there
    // are no y names and this check fails without a second message.
    const bool withY = listHasModelY(m_slave, tr("Slave Set has not Y :"));
    return frame && withY;
}

// ---- TR ----

ModelUpdate_TR_Dialog::ModelUpdate_TR_Dialog(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root,
                                             QWidget* parent)
    : ModelTransferBaseDialog(treeModel, root, parent)
{
    // Each entry holds the address of a member pointer, which the loop fills with the box it
    // creates. QT_TR_NOOP only marks the caption for translation; tr in the loop translates it.
    const struct
    {
        QSpinBox** box;
        const char* caption;
        const char* name;
    } rows[] = {
        {&spinBox_TaoInterval, QT_TR_NOOP("Tau Interval"), "spinBox_TaoInterval"},
        {&spinBox_LamdaInterval, QT_TR_NOOP("Lambda Interval"), "spinBox_LamdaInterval"},
        {&spinBox_Begin, QT_TR_NOOP("Begin"), "spinBox_Begin"},
        {&spinBox_End, QT_TR_NOOP("End"), "spinBox_End"},
    };
    int row = 1;
    for (const auto& r : rows) {
        QSpinBox* box = addRow<QSpinBox>(gridLayout_Parameters, row++, tr(r.caption), QLatin1String(r.name));
        // The four boxes share one range and one start value and take rows 1 to 4.
        box->setRange(1, 500);
        box->setValue(5);
        *r.box = box;
    }
    setWindowTitle(tr("TR Method for Model Update"));
    m_acceptedModelTypes = regressionModels;
}

bool ModelUpdate_TR_Dialog::checkDataValidity(bool warnAll)
{
    const bool frame = ModelTransferBaseDialog::checkDataValidity(warnAll);
    int samples = 0;
    QVector<QString> titles;
    // The base check never looks at the master data, so they are tested here. Their size is not
    // compared with that of the slave.
    if (!DataChoice::samplesAndYTitles(m_master.guids, m_root, samples, titles)) {
        warn(tr("Please Select Data First for Modeling."));
        return false;
    }
    return frame;
}
