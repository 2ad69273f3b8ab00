#include "ModelDialogs.h"

#include "prefs/NodeDefultValue.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeDefultValue;

namespace {

void dress(ModelBaseDialog& dialog, int minimumWidth, const QString& title, const QString& icon)
{
    if (minimumWidth > 0)
        dialog.setMinimumWidth(minimumWidth);
    dialog.setWindowTitle(title);
    dialog.setWindowIcon(QIcon(QStringLiteral(":/res/") + icon));
}

} // namespace

ModelDlg_PCA::ModelDlg_PCA(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : ModelBaseDialog(treeModel, root, parent)
{
    m_nModelType = 0x201000;
    // Exploratory: no dependent variable anywhere.
    label_2->hide();
    comboBox_Y_Variable->hide();
    m_groupBox_ValidationParameters->hide();
    tab_Page3->hide();
    m_bYRequired = false;
    dress(*this, 0, tr("PCA Method for Exploratory Analysis"), QStringLiteral("Model_PCA.png"));
    ModelDlg_PCA::setParaDefaultValue();
}

void ModelDlg_PCA::setParaDefaultValue()
{
    applyDefaults(NodeDefultValue::Instance()->getModelPCA());
}

ModelDlg_PCR::ModelDlg_PCR(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : ModelBaseDialog(treeModel, root, parent)
{
    m_nModelType = 0x202000;
    dress(*this, 630, tr("PCR Method for Regression"), QStringLiteral("Model_PCR.png"));
    ModelDlg_PCR::setParaDefaultValue();
}

void ModelDlg_PCR::setParaDefaultValue()
{
    applyDefaults(NodeDefultValue::Instance()->getModelPCR());
}

ModelDlg_PLS::ModelDlg_PLS(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : ModelBaseDialog(treeModel, root, parent)
{
    m_nModelType = 0x20a000;
    dress(*this, 630, tr("PLS Method for Regression"), QStringLiteral("Model_PLS.png"));
    ModelDlg_PLS::setParaDefaultValue();
}

void ModelDlg_PLS::setParaDefaultValue()
{
    applyDefaults(NodeDefultValue::Instance()->getModelPLS());
}

ModelDlg_PLSDA::ModelDlg_PLSDA(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : ModelBaseDialog(treeModel, root, parent)
{
    m_nModelType = 0x20e000;
    dress(*this, 630, tr("PLS-DA Method for Classification"), QStringLiteral("Model_PLSDA.png"));
    ModelDlg_PLSDA::setParaDefaultValue();
}

void ModelDlg_PLSDA::setParaDefaultValue()
{
    applyDefaults(NodeDefultValue::Instance()->getModelPLSDA());
}

ModelDlg_PCAMD::ModelDlg_PCAMD(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : ModelBaseDialog(treeModel, root, parent)
{
    m_nModelType = 0x211000;
    dress(*this, 0, tr("PCA-MD Method for Classification"), QStringLiteral("Model_PCAMD.png"));
    ModelDlg_PCAMD::setParaDefaultValue();
}

void ModelDlg_PCAMD::setParaDefaultValue()
{
    applyDefaults(NodeDefultValue::Instance()->getModelPCAMD());
}

ModelDlg_OPLS::ModelDlg_OPLS(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : ModelBaseDialog(treeModel, root, parent)
{
    m_nModelType = 0x20b000;
    dress(*this, 630, tr("O-PLS Method for Regression"), QStringLiteral("Model_OPLS.png"));
    ModelDlg_OPLS::setParaDefaultValue();
}

void ModelDlg_OPLS::setParaDefaultValue()
{
    applyDefaults(NodeDefultValue::Instance()->getModelOPLS());
}

ModelDlg_OPLSDA::ModelDlg_OPLSDA(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : ModelBaseDialog(treeModel, root, parent)
{
    m_nModelType = 0x20f000;
    dress(*this, 630, tr("O-PLS-DA Method for Classification"), QStringLiteral("Model_OPLSDA.png"));
    ModelDlg_OPLSDA::setParaDefaultValue();
}

void ModelDlg_OPLSDA::setParaDefaultValue()
{
    applyDefaults(NodeDefultValue::Instance()->getModelOPLSDA());
}
