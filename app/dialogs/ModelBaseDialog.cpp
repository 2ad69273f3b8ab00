/*
 * Forms the common frame of the modelling dialogs: data pages for training, validation and
 * prediction, pre-processing choices, cross-validation settings and the checks behind OK. The
 * shared add and delete slots find their page through sender(), change its list and emit
 * matChanged. A change to the training list refills the y titles and resets the segments, which
 * rebuilds the cross-validation table. OK passes through checkBeforeAccept, which compares the
 * data sets again. The page number stored in m_nCurrentList must be set before matChanged is
 * emitted, because the handler goes by it.
 */
#include "ModelBaseDialog.h"

#include "DataPickList.h"
#include "tree/DataChoice.h"
#include "tree/DataTreeStart.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"

#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

using namespace VLT::Interfaces;

namespace {

// Radio buttons with the same parent exclude one another, so passing the group box as parent makes
// each box an independent choice.
QRadioButton* addRadio(QGroupBox* box, QVBoxLayout* layout, const char* name, const QString& text)
{
    auto* radio = new QRadioButton(text, box);
    radio->setObjectName(QLatin1String(name));
    layout->addWidget(radio);
    return radio;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QString& icon)
{
    auto* button = new QPushButton(QIcon(icon), text, parent);
    button->setObjectName(QLatin1String(name));
    button->setEnabled(false);
    return button;
}

} // namespace

ModelBaseDialog::ModelBaseDialog(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : QDialog(parent)
    , m_root(root)
    , m_treeModel(treeModel)
{
    // addMatrix and deleteMatrix copy these numbers to m_nCurrentList, and doWhenMatChanged acts
    // on 1 alone, so the training page must keep that number.
    m_training.number = 1;
    m_validation.number = 3;
    m_prediction.number = 4;
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setWindowTitle(tr("PLS Method for Modeling"));

    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    grid->addWidget(tabWidget, 0, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* buttons = new QHBoxLayout(frame);
    pushButton_DefaultParam = new QPushButton(QIcon(QStringLiteral(":/res/defPara_Btn.png")),
                                              tr("Default Parameters"), frame);
    pushButton_DefaultParam->setObjectName(QStringLiteral("pushButton_DefaultParam"));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, frame);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttonBox->button(QDialogButtonBox::Ok)->setIcon(QIcon(QStringLiteral(":/res/OK_Btn.png")));
    // Stays disabled until doWhenMatChanged finds an entry in the training list.
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    buttonBox->button(QDialogButtonBox::Cancel)->setIcon(QIcon(QStringLiteral(":/res/Cancel_Btn.png")));
    buttons->addStretch();
    buttons->addWidget(pushButton_DefaultParam);
    buttons->addStretch();
    buttons->addWidget(buttonBox);
    grid->addWidget(frame, 1, 0);

    // Both pages come before the connections below, which use the training page's tree and buttons
    // and the spin boxes, table and edits of page 2.
    buildPage1();
    buildPage2();

    QWidget* right = nullptr;
    // buildDataPage fills the page structure and hands back its right frame. The members assigned
    // next are second names for the same widgets, not further ones.
    tab_Page3 = buildDataPage(m_validation, QStringLiteral("Validation"), &right);
    treeView_Validation = m_validation.tree;
    pushButton_AddValidationSet = m_validation.add;
    pushButton_DeleteValidationSet = m_validation.remove;
    listWidget_ValidationSet = m_validation.list;
    m_groupBox_ValidationParameters = new QGroupBox(tr("Parameters Setting."), right);
    auto* yGrid = new QGridLayout(m_groupBox_ValidationParameters);
    label_Y_Validation = new QLabel(tr("Dependent Variable y"), m_groupBox_ValidationParameters);
    comboBox_Y_Validation = new QComboBox(m_groupBox_ValidationParameters);
    comboBox_Y_Validation->setObjectName(QStringLiteral("comboBox_Y_Validation"));
    // Must be editable to show the y title chosen for training: setCurrentText on a box that is
    // not editable only selects an entry already in its list, and none is added here. Being
    // disabled, it still cannot be changed by the user.
    comboBox_Y_Validation->setEditable(true);
    comboBox_Y_Validation->setEnabled(false);
    yGrid->addWidget(label_Y_Validation, 0, 0);
    yGrid->addWidget(comboBox_Y_Validation, 0, 1);
    yGrid->setColumnStretch(1, 1);
    // The cast holds because buildDataPage puts a QVBoxLayout on the right frame. Only the
    // training page replaces it afterwards, in buildPage1.
    auto* rightLayout = static_cast<QVBoxLayout*>(right->layout());
    rightLayout->addWidget(m_groupBox_ValidationParameters);
    rightLayout->addStretch(1);
    tabWidget->addTab(tab_Page3, tr("Validation Set"));

    tab_Page4 = buildDataPage(m_prediction, QStringLiteral("Prediction"), &right);
    treeView_Prediction = m_prediction.tree;
    pushButton_AddPredictionSet = m_prediction.add;
    pushButton_DeletePredictionSet = m_prediction.remove;
    listWidget_PredictionSet = m_prediction.list;
    static_cast<QVBoxLayout*>(right->layout())->addStretch(1);
    tabWidget->addTab(tab_Page4, tr("Prediction Set"));
    tabWidget->setCurrentIndex(0);

    // The lists and OK read the chosen data sets, copied here when made of sets.
    using MemoryGuard::guarded;
    connect(buttonBox, &QDialogButtonBox::accepted, this, guarded(this, &ModelBaseDialog::on_pushButton_OK_clicked));
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ModelBaseDialog::on_pushButton_Cancel_clicked);
    connect(pushButton_DefaultParam, &QPushButton::clicked, this,
            &ModelBaseDialog::on_pushButton_DefaultParam_clicked);
    // One pair of slots serves all three pages; pageOfSender tells from the button which page is
    // meant.
    for (DataPage* page : {&m_training, &m_validation, &m_prediction}) {
        connect(page->add, &QPushButton::clicked, this, guarded(this, &ModelBaseDialog::addMatrix));
        connect(page->remove, &QPushButton::clicked, this, guarded(this, &ModelBaseDialog::deleteMatrix));
    }
    connect(this, &ModelBaseDialog::matChanged, this, &ModelBaseDialog::doWhenMatChanged);
    // Qt calls slots in the order they were connected, so setSamplesPerSegValue and setSegValue
    // run before showTable for the same change. Connecting showTable first would build the table
    // before the other count has been brought in line.
    connect(spinBox_NoSegmengt, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ModelBaseDialog::setSamplesPerSegValue);
    connect(spinBox_NoSampleInPerSeg, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ModelBaseDialog::setSegValue);
    connect(spinBox_NoSegmengt, QOverload<int>::of(&QSpinBox::valueChanged), this, &ModelBaseDialog::showTable);
    connect(spinBox_NoSampleInPerSeg, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ModelBaseDialog::showTable);
    connect(comboBox_CrossValidationMethod, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ModelBaseDialog::showTable);
    connect(spinBox_StartingSample, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ModelBaseDialog::showTable);
    connect(pushButton_SelecteSampleForCurrentSeg, &QPushButton::clicked, this,
            &ModelBaseDialog::showDefineRowRangeDlg);
    connect(tableWidget_CV, &QTableWidget::currentCellChanged, this, &ModelBaseDialog::readCol3ToLineEdit);
    connect(m_lineEdit_SamplesInCurrentSeg, &QLineEdit::editingFinished, this,
            &ModelBaseDialog::writeLineEditToCol3);
    connect(this, &ModelBaseDialog::updateNotFoundLineEditSignal, this, &ModelBaseDialog::updateNotFoundLineEdit);
    connect(this, &ModelBaseDialog::writeCol3Succ, this, &ModelBaseDialog::updateWholeTableWiget);
    for (DataPage* page : {&m_training, &m_validation, &m_prediction}) {
        // A tree without a model has no selection model, and then there is nothing to connect to.
        if (page->tree->selectionModel() != nullptr)
            connect(page->tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                    &ModelBaseDialog::on_treeView_index_clicked);
        // A click on the item that is current already changes nothing above.
        connect(page->tree, &QTreeView::clicked, this, [this, page] { updateAddButtonState(*page); });
    }
    // The node the trees start on is current with the buttons listening.
    for (DataPage* page : {&m_training, &m_validation, &m_prediction})
        DataTreeStart::applyAtData(*page->tree);
    connect(comboBox_Y_Variable, &QComboBox::currentTextChanged, this,
            &ModelBaseDialog::changeYVariableTabPage3Text);
    // The second slot on this button. It runs after on_pushButton_DefaultParam_clicked, which was
    // connected earlier.
    connect(pushButton_DefaultParam, &QPushButton::clicked, this, &ModelBaseDialog::setParaDefaultValue);
    connect(this, &ModelBaseDialog::updateRangeOfMaxPCSignal, this, &ModelBaseDialog::updateRangeOfMaxPC);
}

ModelBaseDialog::~ModelBaseDialog() = default;

// The suffix decides the object names: "Validation" gives treeView_Validation and ValidationSet,
// while the empty suffix of the training page gives treeView and listWidget_SelectedDataSet.
// Stretches go around the data box only when there is a suffix, so on the training page the box is
// item 0 of the layout, which buildPage1 relies on.
QWidget* ModelBaseDialog::buildDataPage(DataPage& page, const QString& suffix, QWidget** rightFrame)
{
    QFrame* right = nullptr;
    QWidget* tab = buildTreePage(tabWidget, page, m_treeModel,
                                 suffix.isEmpty() ? QStringLiteral("treeView") : QStringLiteral("treeView_") + suffix,
                                 &right);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(6, 0, 6, 0);
    QGroupBox* box = page.buildGroup(right, tr("Data Selection"),
                                     suffix.isEmpty() ? QStringLiteral("DataSet") : suffix + QStringLiteral("Set"));
    if (suffix.isEmpty())
        page.list->setObjectName(QStringLiteral("listWidget_SelectedDataSet"));
    if (!suffix.isEmpty())
        rightLayout->addStretch();
    rightLayout->addWidget(box);
    if (!suffix.isEmpty())
        rightLayout->addStretch();
    *rightFrame = right;
    return tab;
}

void ModelBaseDialog::buildPage1()
{
    QWidget* right = nullptr;
    tab_Page1 = buildDataPage(m_training, QString(), &right);
    treeView = m_training.tree;
    pushButton_AddDataSet = m_training.add;
    pushButton_DeleteDataSet = m_training.remove;
    listWidget_SelectedDataSet = m_training.list;
    frame_2 = static_cast<QFrame*>(right);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    // Page 1 lays its groups out in a grid; move the data box there.
    auto* old = right->layout();
    // Item 0 is the data box, as no stretch precedes it for an empty suffix. Deleting a layout
    // leaves its widgets alive, and the old one has to go first because a widget takes no new
    // layout while it still has one.
    QWidget* dataBox = old->itemAt(0)->widget();
    delete old;
    auto* grid = new QGridLayout(frame_2);
    grid->setContentsMargins(6, 0, 6, 0);
    grid->addWidget(dataBox, 0, 0);

    m_groupBox_Parameters = new QGroupBox(tr("Parameters Setting."), frame_2);
    m_groupBox_Parameters->setObjectName(QStringLiteral("m_groupBox_Parameters"));
    gridLayout_Parameters = new QGridLayout(m_groupBox_Parameters);
    gridLayout_Parameters->setSpacing(6);
    label_2 = new QLabel(tr("Dependent Variable y"), m_groupBox_Parameters);
    comboBox_Y_Variable = new QComboBox(m_groupBox_Parameters);
    comboBox_Y_Variable->setObjectName(QStringLiteral("comboBox_Y_Variable"));
    m_label_MaxPC = new QLabel(tr("Maximum Number of LVs"), m_groupBox_Parameters);
    spinBox_MaxPC = new QSpinBox(m_groupBox_Parameters);
    spinBox_MaxPC->setObjectName(QStringLiteral("spinBox_MaxPC"));
    // A wide provisional range; updateRangeOfMaxPC narrows it once the training samples and
    // segments are known.
    spinBox_MaxPC->setRange(1, 10000000);
    gridLayout_Parameters->addWidget(label_2, 0, 0);
    gridLayout_Parameters->addWidget(comboBox_Y_Variable, 0, 1);
    gridLayout_Parameters->addWidget(m_label_MaxPC, 1, 0);
    gridLayout_Parameters->addWidget(spinBox_MaxPC, 1, 1);
    gridLayout_Parameters->setColumnStretch(1, 1);
    grid->addWidget(m_groupBox_Parameters, 1, 0);

    m_centerGroupBox = new QGroupBox(tr("Centering Methods"), frame_2);
    auto* center = new QVBoxLayout(m_centerGroupBox);
    radioButton_Center_None = addRadio(m_centerGroupBox, center, "radioButton_Center_None", tr("None"));
    radioButton_Center_Mean = addRadio(m_centerGroupBox, center, "radioButton_Center_Mean", tr("Mean"));
    radioButton_Center_Median = addRadio(m_centerGroupBox, center, "radioButton_Center_Median", tr("Median"));
    radioButton_Center_Min = addRadio(m_centerGroupBox, center, "radioButton_Center_Min", tr("Min"));
    grid->addWidget(m_centerGroupBox, 2, 0);

    m_scaleGroupBox = new QGroupBox(tr("Scaling Methods"), frame_2);
    auto* scale = new QVBoxLayout(m_scaleGroupBox);
    radioButton_Scale_None = addRadio(m_scaleGroupBox, scale, "radioButton_Scale_None", tr("None"));
    radioButton_Scale_Std = addRadio(m_scaleGroupBox, scale, "radioButton_Scale_Std", tr("Standard Deviation"));
    radioButton_Scale_SqrtStd
        = addRadio(m_scaleGroupBox, scale, "radioButton_Scale_SqrtStd", tr("Square Standard Deviation"));
    radioButton_Scale_IQR = addRadio(m_scaleGroupBox, scale, "radioButton_Scale_IQR", tr("Interquartile Range(IQR)"));
    grid->addWidget(m_scaleGroupBox, 3, 0);
    grid->setRowStretch(2, 1);
    grid->setRowStretch(3, 1);
    tabWidget->addTab(tab_Page1, tr("Data Selection and Pre-processing"));
}

void ModelBaseDialog::buildPage2()
{
    // Cross-validation is the only validation scheme offered here, so the
    // page holds just its group box.
    tab_Page2 = new QWidget(tabWidget);
    auto* page = new QGridLayout(tab_Page2);
    m_groupBox_crossValidation = new QGroupBox(tab_Page2);
    m_groupBox_crossValidation->setObjectName(QStringLiteral("m_groupBox_crossValidation"));
    page->addWidget(m_groupBox_crossValidation, 1, 0, 1, 2);

    auto* grid = new QGridLayout(m_groupBox_crossValidation);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto* top = new QGridLayout;
    auto* label3 = new QLabel(tr("Cross-validation Methods"), m_groupBox_crossValidation);
    comboBox_CrossValidationMethod = new QComboBox(m_groupBox_crossValidation);
    comboBox_CrossValidationMethod->setObjectName(QStringLiteral("comboBox_CrossValidationMethod"));
    comboBox_CrossValidationMethod->setMinimumWidth(80);
    // The position of an entry is its CV_Type value: setCVMethod and resetSegmentation select by
    // it, and the grid search casts the index back. Entries must not be reordered or inserted
    // without the enumeration following.
    comboBox_CrossValidationMethod->addItems({tr("Leave-one-out(LOO)"), tr("Random"),
                                              tr("Systematic Selection(Mode 112233)"),
                                              tr("Systematic Selection(Mode 123123)"), tr("Custom")});
    spinBox_StartingSample = new QSpinBox(m_groupBox_crossValidation);
    spinBox_StartingSample->setObjectName(QStringLiteral("spinBox_StartingSample"));
    spinBox_NoSegmengt = new QSpinBox(m_groupBox_crossValidation);
    spinBox_NoSegmengt->setObjectName(QStringLiteral("spinBox_NoSegmengt"));
    spinBox_NoSegmengt->setMinimumWidth(80);
    // Provisional, like the maximum of the samples box below; resetSegmentation replaces both with
    // limits taken from the number of training samples.
    spinBox_NoSegmengt->setMaximum(10000000);
    spinBox_NoSampleInPerSeg = new QSpinBox(m_groupBox_crossValidation);
    spinBox_NoSampleInPerSeg->setObjectName(QStringLiteral("spinBox_NoSampleInPerSeg"));
    spinBox_NoSampleInPerSeg->setMaximum(10000000);
    top->addWidget(label3, 0, 0);
    top->addWidget(comboBox_CrossValidationMethod, 0, 1);
    top->addWidget(new QLabel(tr("Starting Sample"), m_groupBox_crossValidation), 0, 2);
    top->addWidget(spinBox_StartingSample, 0, 3);
    top->addWidget(new QLabel(tr("Number of Segment"), m_groupBox_crossValidation), 1, 0);
    top->addWidget(spinBox_NoSegmengt, 1, 1);
    top->addWidget(new QLabel(tr("Number of Samples in each Segment"), m_groupBox_crossValidation), 1, 2);
    top->addWidget(spinBox_NoSampleInPerSeg, 1, 3);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);
    grid->addLayout(top, 0, 0);

    tableWidget_CV = new QTableWidget(m_groupBox_crossValidation);
    tableWidget_CV->setObjectName(QStringLiteral("tableWidget_CV"));
    // hasEmptySegmentRow reads the samples from column 2, so that column must keep its place.
    tableWidget_CV->setColumnCount(3);
    tableWidget_CV->setHorizontalHeaderLabels({tr("Number of Segment"), tr("Number of Samples  "), tr("Samples")});
    tableWidget_CV->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    tableWidget_CV->horizontalHeader()->setDefaultSectionSize(130);
    tableWidget_CV->horizontalHeader()->setStretchLastSection(true);
    tableWidget_CV->verticalHeader()->hide();
    tableWidget_CV->verticalHeader()->setDefaultSectionSize(25);
    tableWidget_CV->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget_CV->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not edited in place. The samples of a segment are changed in the line edit below,
    // whose editingFinished signal calls writeLineEditToCol3.
    tableWidget_CV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->addWidget(tableWidget_CV, 1, 0);

    auto* bottom = new QGridLayout;
    m_lineEdit_SamplesInCurrentSeg = new QLineEdit(m_groupBox_crossValidation);
    m_lineEdit_SamplesInCurrentSeg->setObjectName(QStringLiteral("m_lineEdit_SamplesInCurrentSeg"));
    m_lineEdit_SamplesInCurrentSeg->setMaximumHeight(50);
    // Accepts digits and commas beginning with 1 to 9: "1,4,7" passes, a leading 0 or comma does
    // not. Numbers above the sample count are not caught by this pattern.
    m_lineEdit_SamplesInCurrentSeg->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("(^[1-9][0-9,]*)*")), m_lineEdit_SamplesInCurrentSeg));
    m_lineEdit_SamplesInCurrentSeg->setEnabled(false);
    pushButton_SelecteSampleForCurrentSeg
        = makeButton(m_groupBox_crossValidation, "pushButton_SelecteSampleForCurrentSeg", tr("Select"),
                     QStringLiteral(":/res/selecteSampleForCurrentSeg_Btn.png"));
    pushButton_SelecteSampleForCurrentSeg->setMaximumHeight(40);
    m_lineEdit_SamplesNotFound = new QLineEdit(m_groupBox_crossValidation);
    m_lineEdit_SamplesNotFound->setObjectName(QStringLiteral("m_lineEdit_SamplesNotFound"));
    m_lineEdit_SamplesNotFound->setReadOnly(true);
    m_lineEdit_SamplesNotFound->setMaximumHeight(50);
    bottom->addWidget(new QLabel(tr("Samples in ") + QLatin1Char('\n') + tr("Current Segment:"),
                                 m_groupBox_crossValidation), 0, 0);
    bottom->addWidget(m_lineEdit_SamplesInCurrentSeg, 0, 1);
    bottom->addWidget(pushButton_SelecteSampleForCurrentSeg, 0, 2);
    bottom->addWidget(new QLabel(tr("Samples not Found ") + QLatin1Char('\n') + tr("in any Segment:"),
                                 m_groupBox_crossValidation), 1, 0);
    bottom->addWidget(m_lineEdit_SamplesNotFound, 1, 1, 1, 2);
    bottom->setColumnStretch(0, 1);
    bottom->setColumnStretch(1, 15);
    bottom->setColumnStretch(2, 1);
    grid->addLayout(bottom, 2, 0);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 20);
    grid->setRowStretch(2, 1);
    tabWidget->addTab(tab_Page2, tr("Cross-validation Methods"));
}

// ---- caller's operations ----

void ModelBaseDialog::setCurrentTreeIndex(const QModelIndex& index)
{
    // An invalid index is dropped here, because passing it on to the view would clear the current
    // node.
    if (index.row() < 0 || index.column() < 0 || index.model() == nullptr)
        return;
    treeView->setCurrentIndex(index);
    // No change signal when the index was current already.
    updateAddButtonState(m_training);
}

void ModelBaseDialog::clickAddButton()
{
    // click() does nothing on a disabled button, so a caller can add only what the user could add
    // as well. setCurrentTreeIndex brings the button up to date beforehand.
    pushButton_AddDataSet->click();
}

// Resolves the list anew on each call and hands out the matrix only when that succeeded. Callers
// have to expect null, as the grid search does.
NodeMatrix* ModelBaseDialog::getSelectedTrainingMatrix()
{
    return getSelectedMatrix(m_training) ? m_training.matrix : nullptr;
}

NodeMatrix* ModelBaseDialog::getSelectedValidationMatrix()
{
    return getSelectedMatrix(m_validation) ? m_validation.matrix : nullptr;
}

NodeMatrix* ModelBaseDialog::getSelectedPredictionMatrix()
{
    return getSelectedMatrix(m_prediction) ? m_prediction.matrix : nullptr;
}

QString ModelBaseDialog::getSelectedYTitle() const
{
    return comboBox_Y_Variable->currentText();
}

// Returns the numbers that setCenterMethod reads: mean 0, median 1, min 2. With none of these
// checked the result is -1, which setCenterMethod turns back into None through its default branch.
VLT::CDataPretreat::CenterMethod ModelBaseDialog::getCenterMethod() const
{
    using VLT::CDataPretreat::CenterMethod;
    if (radioButton_Center_Mean->isChecked())
        return CenterMethod(0);
    if (radioButton_Center_Median->isChecked())
        return CenterMethod(1);
    if (radioButton_Center_Min->isChecked())
        return CenterMethod(2);
    return CenterMethod(-1);
}

// The numbers do not follow the order of the buttons: the standard deviation, listed second, is 1,
// and the square standard deviation, listed third, is 0. setScaleMethod uses the same pairs, and
// the two must be changed together.
VLT::CDataPretreat::ScaleMethod ModelBaseDialog::getScaleMethod() const
{
    using VLT::CDataPretreat::ScaleMethod;
    if (radioButton_Scale_Std->isChecked())
        return ScaleMethod(1);
    if (radioButton_Scale_SqrtStd->isChecked())
        return ScaleMethod(0);
    if (radioButton_Scale_IQR->isChecked())
        return ScaleMethod(2);
    return ScaleMethod(-1);
}

// Values 1 to 4 select the entry at that position, and anything else falls back to entry 0,
// leave-one-out. So 3 selects mode 123123, while 5 or -1 selects leave-one-out.
void ModelBaseDialog::setCVMethod(VLT::CV_Type type)
{
    const int value = int(type);
    comboBox_CrossValidationMethod->setCurrentIndex(value >= 1 && value <= 4 ? value : 0);
}

void ModelBaseDialog::setCenterMethod(VLT::CDataPretreat::CenterMethod method)
{
    switch (int(method)) {
    case 0: radioButton_Center_Mean->setChecked(true); break;
    case 1: radioButton_Center_Median->setChecked(true); break;
    case 2: radioButton_Center_Min->setChecked(true); break;
    default: radioButton_Center_None->setChecked(true); break;
    }
}

// A number other than 0, 1 or 2, such as the -1 that getScaleMethod returns, checks None.
void ModelBaseDialog::setScaleMethod(VLT::CDataPretreat::ScaleMethod method)
{
    switch (int(method)) {
    case 0: radioButton_Scale_SqrtStd->setChecked(true); break;
    case 1: radioButton_Scale_Std->setChecked(true); break;
    case 2: radioButton_Scale_IQR->setChecked(true); break;
    default: radioButton_Scale_None->setChecked(true); break;
    }
}

// Spin boxes clamp what they are given to their current range, so the ranges should be set for the
// training data first: with 5 samples and a maximum of 5, a default of 7 segments becomes 5.
// Changing the method or the segments also fires the signals that rebuild the table.
void ModelBaseDialog::applyDefaults(int maxPC, int center, int scale, int cvType, int segments)
{
    spinBox_MaxPC->setValue(maxPC);
    setCenterMethod(VLT::CDataPretreat::CenterMethod(center));
    setScaleMethod(VLT::CDataPretreat::ScaleMethod(scale));
    setCVMethod(VLT::CV_Type(cvType));
    spinBox_NoSegmengt->setValue(segments);
}

// ---- data lists ----

NodeBase* ModelBaseDialog::nodeOf(const QString& guid) const
{
    // Searches the whole tree below the root; without a root no guid can be resolved and the
    // result is null.
    return m_root != nullptr ? m_root->FindNodeInWholeTree(guid) : nullptr;
}

// Works only inside a slot called by an add or delete button of one of the pages. In a direct call
// sender() is null, no button matches, and the callers return without doing anything.
ModelBaseDialog::DataPage* ModelBaseDialog::pageOfSender()
{
    QObject* from = sender();
    for (DataPage* page : {&m_training, &m_validation, &m_prediction})
        if (from == page->add || from == page->remove)
            return page;
    return nullptr;
}

// The currentChanged signal comes from the selection model and not from the tree, so that is what
// is compared.
ModelBaseDialog::DataPage* ModelBaseDialog::pageOfTree(QObject* selectionModel)
{
    for (DataPage* page : {&m_training, &m_validation, &m_prediction})
        if (selectionModel == page->tree->selectionModel())
            return page;
    return nullptr;
}

void ModelBaseDialog::on_treeView_index_clicked()
{
    if (DataPage* page = pageOfTree(sender()))
        updateAddButtonState(*page);
}

void ModelBaseDialog::updateAddButtonState(DataPage& page)
{
    page.updateAdd(m_root);
}

// Looks the current node up again by its guid, and passes null when no node is current. The page's
// listed guids go in too, so the size is worked out for the node together with what the list
// already holds.
bool ModelBaseDialog::getCurrentNodeRowsCols(const DataPage& page, int& rows, int& cols) const
{
    NodeBase* current = page.currentNode();
    return DataChoice::sizeWith(current != nullptr ? nodeOf(current->GetGUID()) : nullptr, page.guids, m_root, rows,
                                cols);
}

// Checks the current node before it joins the list of the page whose button was pressed. Training
// data must have at least two rows and two columns; validation and prediction data need as many
// columns as the training data.
void ModelBaseDialog::addMatrix(bool)
{
    DataPage* page = pageOfSender();
    if (page == nullptr)
        return;
    // Set before any matChanged is emitted, so that doWhenMatChanged knows which list has changed.
    m_nCurrentList = page->number;
    int rows = 0;
    int cols = 0;
    if (page == &m_training) {
        // The returned flag is not used; the test below goes by the counts, which start at 0. A
        // size of 1 by 10 is refused as well, since both counts must exceed 1.
        getCurrentNodeRowsCols(*page, rows, cols);
        if (rows <= 1 || cols <= 1) {
            warn(tr("Data Size is not Larger enough for Modeling."));
            return;
        }
    } else {
        int trainingCols = 0;
        // There is nothing to compare with until training data has been chosen, so that page has
        // to be filled first.
        if (!getSelectedMatrixCols(m_training, trainingCols)) {
            warn(tr("Please Select Data First for Modeling."));
            return;
        }
        getCurrentNodeRowsCols(*page, rows, cols);
        // Only the columns must agree: with 12 in training, a set of 10 columns is refused
        // whatever its number of rows. Training data can still change afterwards, which is why
        // checkBeforeAccept compares again.
        if (cols != trainingCols) {
            warn(page == &m_validation ? tr("No Matching of Datasets for Training and Validation.")
                                       : tr("No Matching of Datasets for Training and Prediction."));
            return;
        }
    }
    addCurrentNode(*page);
}

// The button is brought up to date after the append, because its state depends on the list as well
// as on the node. matChanged goes out last, when the list already holds the new entry.
void ModelBaseDialog::addCurrentNode(DataPage& page)
{
    NodeBase* node = page.currentNode();
    if (node == nullptr)
        return;
    page.append(node);
    updateAddButtonState(page);
    emit matChanged();
}

void ModelBaseDialog::deleteMatrix(bool)
{
    DataPage* page = pageOfSender();
    if (page == nullptr)
        return;
    m_nCurrentList = page->number;
    // With nothing removed the list is as it was, and no signal goes out. Otherwise every reset of
    // the y titles and segments would be repeated for no change.
    if (!page->removeCurrent())
        return;
    updateAddButtonState(*page);
    emit matChanged();
}

void ModelBaseDialog::doWhenMatChanged()
{
    // Validation and prediction lists affect neither OK nor the segments, so a change to them ends
    // here and leaves the user's cross-validation settings alone.
    if (m_nCurrentList != 1)
        return;
    okButton()->setEnabled(m_training.list->count() > 0);
    int n = 0;
    QVector<QString> titles;
    if (!getSelectedMatrixRowsAndYTitlte(m_training, n, titles)) {
        // Without training data the segments describe nothing.
        tableWidget_CV->setRowCount(0);
        m_cvIndex.reset();
        return;
    }
    // Clearing and filling change the current text, and changeYVariableTabPage3Text carries each
    // change to the validation page. The first title added becomes the current one.
    comboBox_Y_Variable->clear();
    for (const QString& title : titles)
        comboBox_Y_Variable->addItem(title);
    // Comes after the y titles are in place and discards segments set up for the previous samples,
    // including those entered by hand.
    resetSegmentation(n);
}

// Fits the limits to n training samples, then asks for 7 segments of n / 7 samples in whole
// numbers. For n = 20 the limits are 20 segments and 10 samples, and 20 / 7 gives 2. For n = 5 the
// request for 7 is clamped to 5, and 5 / 7 = 0 is raised to the minimum of 1.
void ModelBaseDialog::resetSegmentation(int n)
{
    // The method goes first so that a leave-one-out left from before does not
    // pull the number of segments back to n while the counts are reset.
    {
        // Keeps showTable from running on this change while the counts still belong to the
        // previous data. The block ends with the braces, so the spin boxes below do send their
        // signals.
        const QSignalBlocker block(comboBox_CrossValidationMethod);
        comboBox_CrossValidationMethod->setCurrentIndex(VLT::CV_Systematic123123);
    }
    // Two segments are the least that leave samples to fit on while one segment is held out. The
    // same limit is behind the maximum of n / 2 samples in a segment.
    spinBox_NoSegmengt->setMinimum(2);
    spinBox_NoSampleInPerSeg->setMinimum(1);
    spinBox_NoSegmengt->setMaximum(n);
    spinBox_NoSampleInPerSeg->setMaximum(n / 2);
    spinBox_NoSegmengt->setValue(7);
    spinBox_NoSampleInPerSeg->setValue(n / 7);
    spinBox_StartingSample->setRange(1, n);
    spinBox_StartingSample->setValue(1);
    // Rebuilt even when none of the values above changed: the samples did.
    showTable(0);
}

bool ModelBaseDialog::getSelectedMatrix(DataPage& page)
{
    return page.resolve(m_root);
}

bool ModelBaseDialog::getSelectedMatrixRowsAndYTitlte(const DataPage& page, int& rows,
                                                       QVector<QString>& yTitles) const
{
    return DataChoice::samplesAndYTitles(page.guids, m_root, rows, yTitles);
}

bool ModelBaseDialog::getSelectedMatrixCols(const DataPage& page, int& cols) const
{
    return DataChoice::variables(page.guids, m_root, cols);
}

// The smaller of the sample and variable counts of the training data, for example 12 for 20
// samples with 12 variables. The result is -1 when either count cannot be had, so callers must
// test for a negative value.
int ModelBaseDialog::getRowsColsMinValue() const
{
    int rows = 0;
    int cols = 0;
    QVector<QString> titles;
    if (!getSelectedMatrixRowsAndYTitlte(m_training, rows, titles) || !getSelectedMatrixCols(m_training, cols))
        return -1;
    return std::min(rows, cols);
}

// Gives 0 without usable training data, so it can go straight into a calculation, unlike
// getRowsColsMinValue with its -1.
int ModelBaseDialog::trainingSamples() const
{
    int rows = 0;
    QVector<QString> titles;
    return getSelectedMatrixRowsAndYTitlte(m_training, rows, titles) ? rows : 0;
}

// ---- OK ----

void ModelBaseDialog::warn(const QString& text)
{
    Prompt::warning(this, tr("Warning!"), text);
}

QPushButton* ModelBaseDialog::okButton() const
{
    return buttonBox->button(QDialogButtonBox::Ok);
}

void ModelBaseDialog::on_pushButton_Cancel_clicked()
{
    reject();
}

// Each refusal has already been explained to the user by a warning, so the dialog just stays open.
void ModelBaseDialog::on_pushButton_OK_clicked()
{
    if (checkBeforeAccept(true))
        accept();
}

// Does nothing itself; the same click also reaches setParaDefaultValue through its own connection.
void ModelBaseDialog::on_pushButton_DefaultParam_clicked(bool)
{
}

// Compares the columns of one page with those of the training data and warns when they differ. If
// either side yields no column count the answer is false, so an empty validation or prediction
// list does not stop OK.
bool ModelBaseDialog::isDataSetMismatched(DataPage& page)
{
    int trainingCols = 0;
    int cols = 0;
    if (!getSelectedMatrixCols(m_training, trainingCols) || !getSelectedMatrixCols(page, cols)
        || trainingCols == cols)
        return false;
    warn(&page == &m_validation ? tr("No Matching of Datasets for Training and Validation.")
                                : tr("No Matching of Datasets for Training and Prediction."));
    return true;
}

// Tells whether the selected y must hold class labels. A model type absent from this list is
// treated as no classification, and checkBeforeAccept then skips the integer test, so a new
// classification model has to be added here.
bool ModelBaseDialog::isClassificationType() const
{
    switch (m_nModelType) {
    case 0x206000: case 0x20e000: case 0x20f000: case 0x211000: case 0x213000: case 0x217000:
        return true;
    default:
        return false;
    }
}

// A missing item counts as empty, just like blank text. A table without rows has no empty row and
// gives false.
bool ModelBaseDialog::hasEmptySegmentRow() const
{
    for (int row = 0; row < tableWidget_CV->rowCount(); ++row) {
        const QTableWidgetItem* item = tableWidget_CV->item(row, 2);
        if (item == nullptr || item->text().isEmpty())
            return true;
    }
    return false;
}

// Runs the checks from the data sets through y to the segments and stops at the first group that
// fails. A caller passes false to leave out the column comparison.
bool ModelBaseDialog::checkBeforeAccept(bool checkMatching)
{
    if (checkMatching) {
        // Both pages are checked before the results are combined, so the user hears of both
        // mismatches in one go. Joining the calls with || would skip the second after a first
        // failure.
        const bool validation = isDataSetMismatched(m_validation);
        const bool prediction = isDataSetMismatched(m_prediction);
        if (validation || prediction)
            return false;
    }
    // A model that does not need y skips the tests of the title and of the class labels, but not
    // the one for the segments.
    if (m_bYRequired) {
        const QString y = comboBox_Y_Variable->currentText();
        if (y.isEmpty()) {
            warn(tr("Please Select Dependent Variable y First."));
            return false;
        }
        if (isClassificationType()) {
            // The labels themselves are needed here, so the matrix is resolved; for other model
            // types the title is enough.
            if (!getSelectedMatrix(m_training) || m_training.matrix == nullptr) {
                warn(tr("Please Select Data Set First."));
                return false;
            }
            const int column = m_training.matrix->getY_Title().indexOf(y);
            const arma::Mat<double>* ys = m_training.matrix->getY();
            // Covers a title that is no longer in the matrix, a matrix without y data and a title
            // with no column behind it. The column can be read only after these tests.
            if (column < 0 || ys == nullptr || column >= int(ys->n_cols)) {
                warn(tr("Please Select Dependent Variable y First."));
                return false;
            }
            // Each label must be a whole number: 2 leaves a fraction of 0 and passes, 1.5 leaves
            // 0.5 and is refused. The first bad value ends the loop, so there is one warning
            // however many labels fail.
            for (double value : ys->col(column)) {
                // NaN and infinity would pass the fraction test alone.
                if (!std::isfinite(value) || std::fabs(value - std::trunc(value)) > 1e-9) {
                    warn(tr("Please Select Class Label y (Each element in the y vector is an integer) First."));
                    return false;
                }
            }
        }
    }
    // Applies to every model type, because a segment without samples would leave its round of
    // cross-validation nothing to predict.
    if (hasEmptySegmentRow()) {
        warn(tr("Please Check the Sample Table for Cross-validation."));
        return false;
    }
    return true;
}

// Keeps the read-only y title on the validation page equal to the one chosen for training,
// including the empty text while the list is being refilled.
void ModelBaseDialog::changeYVariableTabPage3Text(const QString& text)
{
    comboBox_Y_Validation->setCurrentText(text);
}

// Limits the number of latent variables to the samples left when the largest segment is held out,
// less one. With 20 samples and a largest segment of 3 the top is 20 - 3 - 1 = 16.
void ModelBaseDialog::updateRangeOfMaxPC()
{
    // A negative size means there are no segments to go by, and the present range is kept.
    const int largest = getMaxSamplesInSegment();
    if (largest < 0)
        return;
    const int top = trainingSamples() - largest - 1;
    // The top is kept at 1 or more, so the range stays valid for very small sets: 3 samples with a
    // largest segment of 2 give 0, which is raised to 1. A larger value already in the box is
    // lowered to the new top.
    spinBox_MaxPC->setRange(1, std::max(1, top));
}
