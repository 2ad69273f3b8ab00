/*
 * Adapts the common model dialog to each method by setting its type code, hiding controls that do
 * not apply, dressing the page and loading the stored defaults. Most classes need only a
 * constructor and setParaDefaultValue. PLS2 and MLR replace the y combo with a checkable menu that
 * is refilled when the training data change, and they check more before accepting. PLS-DA adds a
 * note about the class codes in y and reserves a fixed height for it. Defaults are loaded last in
 * each constructor, when all the controls they set exist.
 */
#include "ModelDialogs.h"

#include "MethodPage.h"

#include "commands/NodeCommandModelMLR.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelPLSDA.h"
#include "prefs/NodeDefultValue.h"
#include "widgets/ButtonWithNotDisappearMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QMenu>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

#include <algorithm>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeDefultValue;

using MethodPage::dress;

namespace {

// Refills the y button's menu with one checkable entry per y title; the
// earlier choices and the caption go.
void refillYMenu(ButtonWithNotDisappearMenu& button, const QVector<QString>& titles)
{
    // With no titles the button ends up disabled with its placeholder caption and an empty menu.
    button.setText(ButtonWithNotDisappearMenu::captionFor({}));
    QMenu* menu = button.menu();
    // QMenu::clear deletes the actions that the menu owns, and their signal connections go with
    // them. Callers that connect to the entries must therefore do so after each refill.
    menu->clear();
    button.clearCheckedOrder();
    button.setEnabled(!titles.isEmpty());
    for (const QString& title : titles) {
        QAction* action = menu->addAction(title);
        action->setCheckable(true);
        QObject::connect(action, &QAction::triggered, &button, &ButtonWithNotDisappearMenu::on_action_triggered);
    }
}

// The button takes the cell at row 0, column 1 and starts disabled, because there is nothing to
// choose until training data supply titles. The group box owns it as its parent.
ButtonWithNotDisappearMenu* addYButton(ModelBaseDialog& dialog)
{
    auto* button = new ButtonWithNotDisappearMenu(ButtonWithNotDisappearMenu::captionFor({}),
                                                  dialog.m_groupBox_Parameters);
    button->setObjectName(QStringLiteral("pushButton_YSelection"));
    button->setEnabled(false);
    dialog.gridLayout_Parameters->addWidget(button, 0, 1);
    return button;
}

} // namespace

ModelDlg_PCA::ModelDlg_PCA(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : ModelBaseDialog(treeModel, root, parent)
{
    m_nModelType = 0x201000;
    // Exploratory: no dependent variable anywhere.
    label_2->hide();
    // Hiding the controls is not enough: m_bYRequired is also cleared below, so that a y the user
    // cannot choose is not demanded.
    comboBox_Y_Variable->hide();
    m_groupBox_ValidationParameters->hide();
    tab_Page3->hide();
    m_bYRequired = false;
    dress(*this, 0, tr("PCA Method for Exploratory Analysis"), QStringLiteral("Model_PCA.png"));
    // The qualified name says which version runs. Inside a constructor a virtual call would not
    // reach a further derived class anyway.
    ModelDlg_PCA::setParaDefaultValue();
}

void ModelDlg_PCA::setParaDefaultValue()
{
    applyDefaults(NodeDefultValue::Instance()->getModelPCA());
}

// Hides none of the base's controls, so the y combo and the validation page stay in use, unlike in
// PCA.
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
    // The note is built and measured against sample texts before dress and the defaults run, since
    // either signal connected below may call updateClassNote.
    m_classNote = new QLabel(m_groupBox_Parameters);
    m_classNote->setObjectName(QStringLiteral("label_ClassNote"));
    m_classNote->setWordWrap(true);
    m_classNote->setStyleSheet(QStringLiteral("QLabel { color: #a05000; }"));
    m_classNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The note's room is kept from the start, shown or hidden, so that the
    // note coming or going moves no control under a pointer aimed at it.
    QSizePolicy keep = m_classNote->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_classNote->setSizePolicy(keep);
    m_classNote->hide();
    // The note sits in the third grid row and spans both columns, so it can use the full width of
    // the box.
    gridLayout_Parameters->addWidget(m_classNote, 2, 0, 1, 2);
    // The room is that of the longest note of each kind at the box's width,
    // or of the note shown where that is longer, so that no note is cut:
    // seven codes; long code lists with a code at the split; a continuous y.
    using VLT::Interfaces::NodeModelPLSDA;
    const QString y = tr("Dependent Variable y");
    // Stacking the column on itself gives 30 values with 15 distinct five-digit codes, each
    // present twice. The last sample below has 10000 distinct values instead.
    const arma::vec fifteen = arma::regspace<arma::vec>(10001, 10015);
    m_classNoteSamples = QStringList{NodeModelPLSDA::classCodeNote(arma::regspace<arma::vec>(1, 7), y),
                                     NodeModelPLSDA::classCodeNote(arma::join_cols(fifteen, fifteen), y),
                                     NodeModelPLSDA::classCodeNote(arma::regspace<arma::vec>(1, 10000), y)};
    // After the base has refilled the y combo from new training data.
    connect(this, &ModelBaseDialog::matChanged, this, &ModelDlg_PLSDA::updateClassNote);
    // The y column can also change while the training data stay the same, so the combo needs a
    // connection of its own.
    connect(comboBox_Y_Variable, &QComboBox::currentTextChanged, this, &ModelDlg_PLSDA::updateClassNote);
    dress(*this, 630, tr("PLS-DA Method for Classification"), QStringLiteral("Model_PLSDA.png"));
    ModelDlg_PLSDA::setParaDefaultValue();
}

void ModelDlg_PLSDA::setParaDefaultValue()
{
    applyDefaults(NodeDefultValue::Instance()->getModelPLSDA());
}

// Measures the text wrapped at the label's present width. The width is at least 1 even before a
// layout has run, and the rectangle is 1 << 20 (1048576) pixels high so that its height sets no
// practical limit.
int ModelDlg_PLSDA::classNoteHeight(const QString& text) const
{
    const int width = std::max(1, m_classNote->contentsRect().width());
    return m_classNote->fontMetrics().boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).height();
}

void ModelDlg_PLSDA::keepClassNoteRoom()
{
    // The tallest text wins: samples of 32, 48 and 16 pixels with a shown note of 64 give a room
    // of 64, and with a shorter note 48.
    int room = classNoteHeight(m_classNote->text());
    for (const QString& sample : m_classNoteSamples)
        room = std::max(room, classNoteHeight(sample));
    // The height is set only when it differs, which avoids a new layout pass on every resize that
    // leaves the wrapping as it was.
    if (m_classNote->minimumHeight() != room || m_classNote->maximumHeight() != room)
        m_classNote->setFixedHeight(room);
}

void ModelDlg_PLSDA::showEvent(QShowEvent* event)
{
    // Notes set before the window was visible were not measured, so the room is worked out here,
    // ahead of the base's handling.
    keepClassNoteRoom();
    ModelBaseDialog::showEvent(event);
}

void ModelDlg_PLSDA::resizeEvent(QResizeEvent* event)
{
    // The layout has given the note its new width: the lines it needs follow.
    ModelBaseDialog::resizeEvent(event);
    // Resizes that arrive before the window is visible are left to showEvent.
    if (isVisible())
        keepClassNoteRoom();
}

void ModelDlg_PLSDA::updateClassNote()
{
    // The note stays empty unless a y title is chosen, a data set is listed and the matrix holds a
    // matching column. An empty note hides the label but keeps its room.
    QString note;
    const QString title = getSelectedYTitle();
    if (!title.isEmpty() && listWidget_SelectedDataSet->count() > 0) {
        const VLT::Interfaces::NodeMatrix* data = getSelectedTrainingMatrix();
        const arma::Mat<double>* y = data ? data->getY() : nullptr;
        const int column = data ? data->getY_Title().indexOf(title) : -1;
        // indexOf gives -1 for a title the matrix lacks, and the list of titles may be longer than
        // y has columns. Title number three has index 2 and so needs n_cols of at least 3.
        if (y && column >= 0 && arma::uword(column) < y->n_cols)
            note = VLT::Interfaces::NodeModelPLSDA::classCodeNote(y->col(arma::uword(column)), title);
    }
    m_classNote->setText(note);
    m_classNote->setToolTip(note);
    m_classNote->setVisible(!note.isEmpty());
    // A note longer than the room kept (a long column name) gets its room;
    // before the window shows, its width is not known yet.
    if (isVisible())
        keepClassNoteRoom();
}

// Keeps the base's y combo, whereas PLS2 puts a menu button in its place.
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
    // The combo is only hidden. The base still refills it, and the button takes its place in the
    // grid for choosing several y columns.
    comboBox_Y_Variable->hide();
    m_yButton = addYButton(*this);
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
    // Only a change made while m_nCurrentList is 1 resets the y choice. Changes in another list
    // leave the checked titles alone.
    if (m_nCurrentList != 1)
        return;
    // The caption is reset first because the next call reads it: the validation combo is then
    // given an empty text instead of the old choice.
    m_yButton->setText(ButtonWithNotDisappearMenu::captionFor({}));
    changeYVariableTabPage3Text();
    int rows = 0;
    QVector<QString> titles;
    if (!getSelectedMatrixRowsAndYTitlte(m_training, rows, titles)) {
        m_yButton->setEnabled(false);
        return;
    }
    refillYMenu(*m_yButton, titles);
    // refillYMenu has already connected the button's own slot. Qt runs slots in the order they
    // were connected, so the caption is read here after the button has handled the click.
    for (QAction* action : m_yButton->menu()->actions())
        connect(action, &QAction::triggered, this, [this] { changeYVariableTabPage3Text(); });
}

void ModelDlg_PLS2::changeYVariableTabPage3Text()
{
    // The placeholder caption means that nothing is checked and is turned into an empty string, so
    // it never appears as if it were a y title.
    const QString caption = m_yButton->text();
    comboBox_Y_Validation->setCurrentText(caption == ButtonWithNotDisappearMenu::captionFor({}) ? QString()
                                                                                               : caption);
}

void ModelDlg_PLS2::on_pushButton_OK_clicked()
{
    if (!checkBeforeAccept(true))
        return;
    // PLS2 models several y columns together, so one checked title is refused just as none is.
    // This comes after the base's checks, and the dialog closes only when both pass.
    if (getSelectedYTitles().size() < 2) {
        warn(tr("Please Check Data Length of Dependent Variable y."));
        return;
    }
    accept();
}

// Leaves the y controls in place, since this method classifies, although it shares its
// decomposition with PCA.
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

ModelDlg_MLR::ModelDlg_MLR(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : ModelBaseDialog(treeModel, root, parent)
{
    m_nModelType = 0x209000;
    // No centring or scaling: the intercept takes the place of centring.
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_label_MaxPC, spinBox_MaxPC, comboBox_Y_Variable, radioButton_Center_None, radioButton_Center_Mean,
             radioButton_Center_Median, radioButton_Center_Min, radioButton_Scale_None, radioButton_Scale_Std,
             radioButton_Scale_SqrtStd, radioButton_Scale_IQR, m_centerGroupBox, m_scaleGroupBox})
        w->hide();
    // The check box has to exist before setParaDefaultValue runs at the end, which sets its state.
    checkBox_withIntercept = new QCheckBox(tr("with Intercept"), m_groupBox_Parameters);
    checkBox_withIntercept->setObjectName(QStringLiteral("checkBox_withIntercept"));
    gridLayout_Parameters->addWidget(checkBox_withIntercept, 1, 0, 1, 2);
    m_yButton = addYButton(*this);
    // Runs after the base has refilled the y combo from the new training data.
    connect(this, &ModelBaseDialog::matChanged, this, &ModelDlg_MLR::selfDoWhenMatChanged);
    dress(*this, 0, tr("MLR Method for Regression"), QStringLiteral("Model_MLR.png"));
    ModelDlg_MLR::setParaDefaultValue();
}

void ModelDlg_MLR::setParaDefaultValue()
{
    // MLR sets its own few controls instead of calling applyDefaults, because it shows no
    // component count, centring or scaling. Without stored defaults the controls keep their state.
    const auto* stored = NodeDefultValue::Instance()->getModelMLR();
    if (stored == nullptr)
        return;
    checkBox_withIntercept->setChecked(stored->getIntercept());
    setCVMethod(stored->getCVType());
    spinBox_NoSegmengt->setValue(stored->getFold());
}

bool ModelDlg_MLR::getWithIntercept() const
{
    return checkBox_withIntercept->isChecked();
}

QStringList ModelDlg_MLR::getSelectedYTitles() const
{
    return m_yButton->getCheckedItems();
}

// Works like the PLS2 version, but the caption is not carried over to the validation combo, so the
// entries need no second connection.
void ModelDlg_MLR::selfDoWhenMatChanged()
{
    if (m_nCurrentList != 1)
        return;
    m_yButton->setText(ButtonWithNotDisappearMenu::captionFor({}));
    int rows = 0;
    QVector<QString> titles;
    if (!getSelectedMatrixRowsAndYTitlte(m_training, rows, titles)) {
        m_yButton->setEnabled(false);
        return;
    }
    refillYMenu(*m_yButton, titles);
}

void ModelDlg_MLR::on_pushButton_OK_clicked()
{
    // The checks run in order and the first failure ends the attempt with the dialog still open.
    if (isDataSetMismatched(m_validation) || isDataSetMismatched(m_prediction))
        return;
    // The combo is hidden but still filled by the base, so an empty text means that the training
    // data offer no y at all. The checked titles are tested further down.
    if (comboBox_Y_Variable->currentText().isEmpty()) {
        warn(tr("Please Select Dependent Variable y First."));
        return;
    }
    if (hasEmptySegmentRow()) {
        warn(tr("Please Check the Sample Table for Cross-validation."));
        return;
    }
    if (getSelectedYTitles().isEmpty()) {
        warn(tr("Please Select Dependent Variable y First."));
        return;
    }
    // The largest segment matters because leaving it out gives the smallest training set. The
    // result is -1 when no row of the table holds a count, and the attempt then stops below.
    const int largest = getMaxSamplesInSegment();
    int samples = 0;
    int variables = 0;
    QVector<QString> titles;
    if (largest < 0 || !getSelectedMatrixRowsAndYTitlte(m_training, samples, titles)
        || !getSelectedMatrixCols(m_training, variables))
        return;
    // Every fold's least-squares fit needs more samples than coefficients.
    if (variables < samples - largest - 1) {
        // With 20 samples and a largest segment of 5, 15 remain for the fit and the limit is 14:
        // 13 variables pass and 14 are refused. The extra one leaves room for an intercept,
        // whether or not its box is checked.
        accept();
        return;
    }
    warn(tr("The Number of Variables must be less than the Number of Samples in each Cross-validation Running."));
}
