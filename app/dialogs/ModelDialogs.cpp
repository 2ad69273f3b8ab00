#include "ModelDialogs.h"

#include "prefs/NodeDefultValue.h"
#include "widgets/ButtonWithNotDisappearMenu.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QMenu>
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

ModelDlg_PLS2DA::ModelDlg_PLS2DA(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : ModelBaseDialog(treeModel, root, parent)
{
    m_nModelType = 0x217000;
    dress(*this, 630, tr("PLS2DA Method for Classification"), QStringLiteral("Model_PLS2DA.png"));
    ModelDlg_PLS2DA::setParaDefaultValue();
}

void ModelDlg_PLS2DA::setParaDefaultValue()
{
    applyDefaults(NodeDefultValue::Instance()->getModelPLS2DA());
}

ModelDlg_PLS2::ModelDlg_PLS2(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : ModelBaseDialog(treeModel, root, parent)
{
    m_nModelType = 0x216000;
    comboBox_Y_Variable->hide();
    m_yButton = new ButtonWithNotDisappearMenu(ButtonWithNotDisappearMenu::captionFor({}), m_groupBox_Parameters);
    m_yButton->setObjectName(QStringLiteral("pushButton_YSelection"));
    m_yButton->setEnabled(false);
    gridLayout_Parameters->addWidget(m_yButton, 0, 1);
    // Runs after the base has refilled the y combo from the new training data.
    connect(this, &ModelBaseDialog::matChanged, this, &ModelDlg_PLS2::selfDoWhenMatChanged);
    dress(*this, 630, tr("PLS2 Method for Regression"), QStringLiteral("Model_PLS2.png"));
    ModelDlg_PLS2::setParaDefaultValue();
}

void ModelDlg_PLS2::setParaDefaultValue()
{
    applyDefaults(NodeDefultValue::Instance()->getModelPLS2());
}

QStringList ModelDlg_PLS2::getSelectedYTitles() const
{
    return m_yButton->getCheckedItems();
}

void ModelDlg_PLS2::selfDoWhenMatChanged()
{
    if (m_nCurrentList != 1)
        return;
    m_yButton->setText(ButtonWithNotDisappearMenu::captionFor({}));
    changeYVariableTabPage3Text();
    int rows = 0;
    QVector<QString> titles;
    if (!getSelectedMatrixRowsAndYTitlte(m_training, rows, titles)) {
        m_yButton->setEnabled(false);
        return;
    }
    QMenu* menu = m_yButton->menu();
    menu->clear();
    m_yButton->clearCheckedOrder();
    m_yButton->setEnabled(!titles.isEmpty());
    for (const QString& title : titles) {
        QAction* action = menu->addAction(title);
        action->setCheckable(true);
        connect(action, &QAction::triggered, m_yButton, &ButtonWithNotDisappearMenu::on_action_triggered);
        connect(action, &QAction::triggered, this, [this] { changeYVariableTabPage3Text(); });
    }
}

void ModelDlg_PLS2::changeYVariableTabPage3Text()
{
    const QString caption = m_yButton->text();
    comboBox_Y_Validation->setCurrentText(caption == ButtonWithNotDisappearMenu::captionFor({}) ? QString()
                                                                                               : caption);
}

void ModelDlg_PLS2::on_pushButton_OK_clicked()
{
    if (!checkBeforeAccept(true))
        return;
    if (getSelectedYTitles().size() < 2) {
        warn(tr("Please Check Data Length of Dependent Variable y."));
        return;
    }
    accept();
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
