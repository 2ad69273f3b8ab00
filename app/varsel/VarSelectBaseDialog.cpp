// The variable-selection dialog's window and its choice of data.

#include "VarSelectBaseDialog.h"

#include "plots/QwtPlotZoomerEx.h"
#include "tree/DataChoice.h"
#include "tree/DataTreeStart.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"

#include "batch/NodeBatchTreatment.h"
#include "core/CVIndex.h"
#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegExpValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeView>

#include <algorithm>

#include <qwt_plot.h>

#include <qwt_plot_canvas.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_panner.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

using namespace VLT::Interfaces;

namespace {

// Builds the path inside the Qt resources: "add_Btn.png" becomes ":/res/add_Btn.png".
QIcon resIcon(const char* file)
{
    return QIcon(QStringLiteral(":/res/") + QLatin1String(file));
}

} // namespace

// Stores the model and the project node and sets the window buttons, but creates no widgets. Those
// come from setupBaseUi, which has to run before the methods below that use them.
VarSelectBaseDialog::VarSelectBaseDialog(QAbstractItemModel* projectModel, NodeBase* projectNode, QWidget* parent)
    : QDialog(parent)
    , m_projectModel(projectModel)
    , m_projectNode(projectNode)
{
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
}

VarSelectBaseDialog::~VarSelectBaseDialog() = default;

QSize VarSelectBaseDialog::sizeHint() const
{
    return QSize(1200, 900);
}

// Builds the window around the method's own settings: the project tree on the left, the data list
// and the tabs on the right, then makes the connections. A null parameterWidget leaves row 0 of
// the parameter grid empty; the shared settings start at row 1 either way.
void VarSelectBaseDialog::setupBaseUi(QWidget* parameterWidget)
{
    setSizeGripEnabled(true);
    auto* grid = new QGridLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    grid->addWidget(splitter, 0, 0);
    grid->setRowStretch(0, 1);

    auto* bar = new QHBoxLayout;
    m_defParaBtn = new QPushButton(resIcon("defPara_Btn.png"), tr("Default Parameters"), this);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton()->setText(tr("OK"));
    okButton()->setIcon(resIcon("OK_Btn.png"));
    m_buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    m_buttonBox->button(QDialogButtonBox::Cancel)->setIcon(resIcon("Cancel_Btn.png"));
    // There is nothing to accept yet; enableOrDisableOKBtn turns the button on once results are
    // shown.
    okButton()->setEnabled(false);
    bar->addStretch(1);
    bar->addWidget(m_defParaBtn);
    bar->addStretch(0);
    bar->addWidget(m_buttonBox);
    grid->addLayout(bar, 1, 0);
    grid->setRowStretch(1, 0);

    m_matrixTree = new QTreeView(splitter);
    m_matrixTree->setModel(m_projectModel);
    m_matrixTree->setExpandsOnDoubleClick(true);
    m_matrixTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* frame = new QFrame(splitter);
    splitter->addWidget(m_matrixTree);
    splitter->addWidget(frame);
    splitter->setSizes({180, 400});
    // With factor 0 the tree keeps its width and the right side takes the space gained when the
    // window grows.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);

    auto* frameGrid = new QGridLayout(frame);
    frameGrid->setContentsMargins(6, 0, 6, 0);
    auto* dataBox = new QGroupBox(tr("Data Selection"), frame);
    auto* dataGrid = new QGridLayout(dataBox);
    m_addBtn = new QPushButton(resIcon("add_Btn.png"), tr("Add"), dataBox);
    m_removeBtn = new QPushButton(resIcon("delete_Btn.png"), tr("Remove"), dataBox);
    m_dataList = new QListWidget(dataBox);
    m_dataList->setMinimumHeight(50);
    dataGrid->addWidget(m_addBtn, 0, 0);
    dataGrid->addWidget(m_removeBtn, 1, 0);
    dataGrid->addWidget(m_dataList, 0, 1, 2, 1);
    dataGrid->setColumnStretch(0, 0);
    dataGrid->setColumnStretch(1, 1);
    m_tabWidget = new QTabWidget(frame);
    frameGrid->addWidget(dataBox, 0, 0);
    frameGrid->addWidget(m_tabWidget, 1, 0);

    // Parameters and results.
    m_paraPage = new QWidget(m_tabWidget);
    auto* pageGrid = new QGridLayout(m_paraPage);
    m_paraGroup = new QGroupBox(m_paraPage);
    auto* paraGrid = new QGridLayout(m_paraGroup);
    if (parameterWidget != nullptr)
        paraGrid->addWidget(parameterWidget, 0, 0, 1, 4);
    m_yLabel = new QLabel(tr("Dependent Variable y Selection"), m_paraGroup);
    m_yCombo = new QComboBox(m_paraGroup);
    m_maxLVLabel = new QLabel(tr("Maximum Number of LVs"), m_paraGroup);
    m_maxLVSpin = new QSpinBox(m_paraGroup);
    m_centerLabel = new QLabel(tr("Centering Methods"), m_paraGroup);
    m_centerCombo = new QComboBox(m_paraGroup);
    // getCenterMethod and setCenterMethodIndex translate these positions to method codes, so a
    // change of order has to be made there too. The scaling items below have the same tie to their
    // own pair of methods.
    m_centerCombo->addItems({tr("None"), tr("Mean"), tr("Median"), tr("Min")});
    m_scaleLabel = new QLabel(tr("Scaling Methods"), m_paraGroup);
    m_scaleCombo = new QComboBox(m_paraGroup);
    m_scaleCombo->addItems(
        {tr("None"), tr("Standard Deviation"), tr("Square Standard Deviation"), tr("Interquartile Range(IQR)")});
    paraGrid->addWidget(m_yLabel, 1, 0);
    paraGrid->addWidget(m_yCombo, 1, 1);
    paraGrid->addWidget(m_maxLVLabel, 1, 2);
    paraGrid->addWidget(m_maxLVSpin, 1, 3);
    paraGrid->addWidget(m_centerLabel, 2, 0);
    paraGrid->addWidget(m_centerCombo, 2, 1);
    paraGrid->addWidget(m_scaleLabel, 2, 2);
    paraGrid->addWidget(m_scaleCombo, 2, 3);
    paraGrid->setColumnStretch(1, 1);
    paraGrid->setColumnStretch(3, 1);
    paraGrid->setColumnMinimumWidth(0, 89);
    paraGrid->setColumnMinimumWidth(2, 89);
    pageGrid->addWidget(m_paraGroup, 0, 0);

    m_computeBtn = new QPushButton(resIcon("compute_Btn.png"), tr("Run"), m_paraPage);
    m_computeBtn->setEnabled(false);
    pageGrid->addWidget(m_computeBtn, 1, 0);

    // Accepts an empty text, or digits and commas that start with 1 to 9: "3,12,40" passes, "0,3"
    // and ",3" do not. It checks characters only, so "3,,5" passes as well; the forced lists get a
    // further check when editing finishes.
    auto* validator = new QRegExpValidator(QRegExp(QStringLiteral("(^[1-9][0-9,]*)*")), this);
    m_forceGroup = new QGroupBox(m_paraPage);
    m_forceGrid = new QGridLayout(m_forceGroup);
    m_forceInner = new QWidget(m_forceGroup);
    auto* inner = new QGridLayout(m_forceInner);
    inner->setContentsMargins(0, 0, 0, 0);
    m_forceIncludeEdit = new QLineEdit(m_forceInner);
    m_forceExcludeEdit = new QLineEdit(m_forceInner);
    m_includeSelectBtn = new QPushButton(resIcon("include_Btn.png"), tr("Select..."), m_forceInner);
    m_excludeSelectBtn = new QPushButton(resIcon("exclude_Btn.png"), tr("Select..."), m_forceInner);
    for (QLineEdit* field : {m_forceIncludeEdit, m_forceExcludeEdit})
        field->setValidator(validator);
    inner->addWidget(new QLabel(tr("Included Variables by Force"), m_forceInner), 0, 0);
    inner->addWidget(m_forceIncludeEdit, 0, 1, 1, 2);
    inner->addWidget(m_includeSelectBtn, 0, 3);
    inner->addWidget(new QLabel(tr("Excluded Variables by Force"), m_forceInner), 1, 0);
    inner->addWidget(m_forceExcludeEdit, 1, 1, 1, 2);
    inner->addWidget(m_excludeSelectBtn, 1, 3);
    inner->setColumnStretch(1, 1);
    inner->setColumnMinimumWidth(0, 89);
    m_thresholdLabel = new QLabel(tr("Threshold"), m_forceGroup);
    m_thresholdSpin = new QDoubleSpinBox(m_forceGroup);
    // Four decimals, where Qt's default of two would round a threshold of 0.0125. This method sets
    // no range for the threshold or for the maximum count, so Qt's own limits hold until other
    // code sets them.
    m_thresholdSpin->setDecimals(4);
    m_maxVarNumLabel = new QLabel(tr("Maximum Number of Variables"), m_forceGroup);
    m_maxVarNumSpin = new QSpinBox(m_forceGroup);
    m_forceGrid->addWidget(m_forceInner, 0, 0, 1, 4);
    pageGrid->addWidget(m_forceGroup, 2, 0);

    m_resultGroup = new QGroupBox(tr("Results"), m_paraPage);
    m_resultPlot = new QwtPlot(m_resultGroup);
    m_resultPlot->setMinimumSize(160, 80);
    auto* canvas = new QwtPlotCanvas(m_resultPlot);
    canvas->setFrameStyle(QFrame::Box | QFrame::Plain);
    canvas->setLineWidth(1);
    QPalette white = canvas->palette();
    white.setColor(QPalette::Window, Qt::white);
    canvas->setPalette(white);
    canvas->setAutoFillBackground(true);
    // The plot deletes its former canvas here. The zoomer, panner and magnifier are therefore
    // created on the new canvas, which owns them.
    m_resultPlot->setCanvas(canvas);
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        m_resultPlot->axisWidget(axis)->setMargin(0);
        m_resultPlot->axisScaleDraw(axis)->enableComponent(QwtAbstractScaleDraw::Backbone, false);
    }
    m_resultPlot->setAxisTitle(QwtPlot::xBottom, tr("Variable No."));
    m_resultPlot->setAxisTitle(QwtPlot::yLeft, tr("Index Value"));
    m_zoomer = new QwtPlotZoomerEx(canvas);
    auto* panner = new QwtPlotPanner(canvas);
    // Panning needs Ctrl with the left button, so a plain left drag does not pan.
    panner->setMouseButton(Qt::LeftButton, Qt::ControlModifier);
    auto* magnifier = new QwtPlotMagnifier(canvas);
    // Turns off magnifying by dragging with a mouse button; the wheel still works.
    magnifier->setMouseButton(Qt::NoButton);
    // An explicit hide lasts when the dialog is shown, so the plot stays out of sight until
    // something shows it.
    m_resultPlot->hide();

    m_resultTable = new QTableWidget(0, 3, m_resultGroup);
    m_resultTable->setHorizontalHeaderLabels({tr("Variable"), tr("Value"), tr("State")});
    m_resultTable->horizontalHeaderItem(0)->setIcon(resIcon("up.png"));
    m_resultTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_resultTable->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    m_resultTable->setColumnWidth(0, 80);
    m_resultTable->horizontalHeader()->setStretchLastSection(true);
    m_resultTable->verticalHeader()->setDefaultSectionSize(25);
    m_resultGrid = new QGridLayout(m_resultGroup);
    auto* resultSplitter = new QSplitter(Qt::Horizontal, m_resultGroup);
    resultSplitter->setChildrenCollapsible(false);
    resultSplitter->addWidget(m_resultPlot);
    resultSplitter->addWidget(m_resultTable);
    resultSplitter->setSizes({400, 350});
    resultSplitter->setStretchFactor(0, 1);
    resultSplitter->setStretchFactor(1, 0);
    m_resultSplitter = resultSplitter;
    m_resultGrid->addWidget(resultSplitter, 0, 0);
    pageGrid->addWidget(m_resultGroup, 3, 0);
    pageGrid->setRowStretch(3, 1);
    // Gives the threshold and count editors their first cells. The method can be called again for
    // another arrangement, since it takes them out of the grid before placing them.
    arrangeResultAndThresholdLayout(true, true);
    m_tabWidget->addTab(m_paraPage, tr("Parameters Setting and Running Results"));

    buildCVPage();
    // Has to follow buildCVPage, which creates this field. It shares the validator of the forced
    // lists.
    m_curSegEdit->setValidator(validator);

    // Without data there is nothing to add to, remove or force. The Add button follows the tree's
    // current node, Remove follows the list, and the other fields are enabled in doWhenMatChanged.
    m_addBtn->setEnabled(false);
    m_removeBtn->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_forceIncludeEdit, m_forceExcludeEdit, m_includeSelectBtn,
                                                      m_excludeSelectBtn})
        w->setEnabled(false);

    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The lists, the run and OK copy the chosen data set here.
    using MemoryGuard::guarded;
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, guarded(this, &VarSelectBaseDialog::on_okBtn_clicked_base));
    connect(m_addBtn, &QPushButton::clicked, this, guarded(this, &VarSelectBaseDialog::addMatrix));
    connect(m_removeBtn, &QPushButton::clicked, this, guarded(this, &VarSelectBaseDialog::deleteMatrix));
    connect(m_computeBtn, &QPushButton::clicked, this,
            guarded(this, &VarSelectBaseDialog::on_computeBtn_clicked_base));
    connect(m_defParaBtn, &QPushButton::clicked, this, &VarSelectBaseDialog::setParaDefaultValue);
    // Qt calls slots in the order of connection, so the shared reset runs before the method's own
    // selfDoWhenMatChanged, which can then count on the new sample number and y titles. Swapping
    // the two lines would hand it the old ones.
    connect(this, &VarSelectBaseDialog::matChanged, this, &VarSelectBaseDialog::doWhenMatChanged);
    connect(this, &VarSelectBaseDialog::matChanged, this, &VarSelectBaseDialog::selfDoWhenMatChanged);
    // These slots are virtual, so a connection made with the base class's member pointer still
    // reaches the override in the concrete dialog.
    connect(this, &VarSelectBaseDialog::fixedParaChanged, this, &VarSelectBaseDialog::doWhenFixedParaChanged);
    // The forced lists, the threshold and the maximum count share one signal, so a change in one
    // of them leads to doWhenFixedParaChanged without a new run.
    connect(m_forceIncludeEdit, &QLineEdit::textChanged, this, &VarSelectBaseDialog::fixedParaChanged);
    connect(m_forceExcludeEdit, &QLineEdit::textChanged, this, &VarSelectBaseDialog::fixedParaChanged);
    connect(m_thresholdSpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &VarSelectBaseDialog::fixedParaChanged);
    connect(m_maxVarNumSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &VarSelectBaseDialog::fixedParaChanged);
    connect(m_includeSelectBtn, &QPushButton::clicked, this, [this] { selectForcedColumns(m_forceIncludeEdit); });
    connect(m_excludeSelectBtn, &QPushButton::clicked, this, [this] { selectForcedColumns(m_forceExcludeEdit); });
    connect(m_forceIncludeEdit, &QLineEdit::editingFinished, this,
            &VarSelectBaseDialog::checkLineEditIncludeContents);
    connect(m_forceExcludeEdit, &QLineEdit::editingFinished, this,
            &VarSelectBaseDialog::checkLineEditExcludeContents);
    connect(m_resultTable->horizontalHeader(), &QHeaderView::sectionClicked, this, &VarSelectBaseDialog::changeSort);
    // The tree gets its selection model in setModel, so this connection has to come after that
    // call; setting another model later would lose it.
    connect(m_matrixTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &VarSelectBaseDialog::enableOrDisableAddBtn);

    // Comes after the connections, so if it moves the tree's current item, the Add button follows.
    DataTreeStart::apply(*m_matrixTree);
}

// For methods without a latent-variable model; the choice of y stays. The widgets are hidden, not
// deleted, and removeTab keeps the page alive, so the shared code can go on reading and setting
// them.
void VarSelectBaseDialog::hideModelParameters()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_maxLVLabel, m_maxLVSpin, m_centerLabel, m_centerCombo,
                                                      m_scaleLabel, m_scaleCombo})
        w->hide();
    m_tabWidget->removeTab(m_tabWidget->indexOf(m_cvPage));
}

// Fits the result and threshold areas to the method. Without a threshold, the maximum count moves
// to the left of the row and its editor spans the three columns that are left.
void VarSelectBaseDialog::arrangeResultAndThresholdLayout(bool withPlot, bool withThreshold)
{
    if (!withPlot) {
        // The table alone fills the group; the plot is never shown.
        m_resultPlot->hide();
        // The new parent takes the plot out of the splitter but keeps it alive, so m_resultPlot
        // and the tools on its canvas remain valid. A change of parent can affect visibility,
        // hence the second hide.
        m_resultPlot->setParent(m_resultGroup);
        m_resultPlot->hide();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_thresholdLabel, m_thresholdSpin, m_maxVarNumLabel,
                                                      m_maxVarNumSpin})
        m_forceGrid->removeWidget(w);
    if (withThreshold) {
        m_forceGrid->addWidget(m_thresholdLabel, 1, 0);
        m_forceGrid->addWidget(m_thresholdSpin, 1, 1);
        m_forceGrid->addWidget(m_maxVarNumLabel, 1, 2);
        m_forceGrid->addWidget(m_maxVarNumSpin, 1, 3);
        m_forceGrid->setColumnMinimumWidth(2, 89);
        m_forceGrid->setColumnStretch(3, 1);
    } else {
        m_thresholdLabel->hide();
        m_thresholdSpin->hide();
        m_forceGrid->addWidget(m_maxVarNumLabel, 1, 0);
        m_forceGrid->addWidget(m_maxVarNumSpin, 1, 1, 1, 3);
    }
    m_forceGrid->setColumnMinimumWidth(0, 89);
    m_forceGrid->setColumnStretch(1, 1);
}

// ---- choice of data ----

void VarSelectBaseDialog::setCurrentMatrixIndex(const QModelIndex& index)
{
    // An invalid index leaves the tree's current item alone. A valid one has to come from the
    // model that the tree shows.
    if (index.row() >= 0 && index.column() >= 0 && index.model() != nullptr)
        m_matrixTree->setCurrentIndex(index);
}

// Goes through the button instead of calling addMatrix, so nothing happens while the button is
// disabled and the guarded connection is used.
void VarSelectBaseDialog::clickAddMatrixBtn()
{
    m_addBtn->click();
}

// Relies on the project model storing a NodeBase pointer in its indexes. A proxy model in between
// would break the cast, because its internal pointers are its own.
NodeBase* VarSelectBaseDialog::currentTreeNode() const
{
    const QModelIndex index = m_matrixTree->currentIndex();
    return index.isValid() ? static_cast<NodeBase*>(index.internalPointer()) : nullptr;
}

// Whether a node may be added depends on what is already chosen, so this runs after each change of
// the list as well as on a move in the tree. With no current node the button keeps its state.
void VarSelectBaseDialog::enableOrDisableAddBtn()
{
    if (NodeBase* node = currentTreeNode())
        m_addBtn->setEnabled(DataChoice::canAdd(node, m_dataGUIDs, m_projectNode));
}

// Appends the current tree node to the choice. The visible list and m_dataGUIDs are changed
// together and must stay in step: the list shows the choice, and the data is looked up through the
// GUIDs.
void VarSelectBaseDialog::addMatrix(bool)
{
    NodeBase* node = currentTreeNode();
    if (node == nullptr)
        return;
    auto* item = new QListWidgetItem(node->GetName(), m_dataList);
    if (const QIcon* icon = node->GetIcon())
        item->setIcon(*icon);
    // The GUID travels with the item, so deleteMatrix can find the right entry in m_dataGUIDs
    // without relying on names, which may repeat.
    item->setData(Qt::UserRole, node->GetGUID());
    m_dataList->setCurrentItem(item);
    m_dataGUIDs << node->GetGUID();
    m_removeBtn->setEnabled(true);
    enableOrDisableAddBtn();
    // Sent last, because the slots read m_dataGUIDs and the list count, which have to be complete
    // by then.
    emit matChanged();
}

void VarSelectBaseDialog::deleteMatrix(bool)
{
    QListWidgetItem* item = m_dataList->currentItem();
    if (item == nullptr)
        return;
    // The GUID has to be read before the item is deleted on the next line.
    m_dataGUIDs.removeOne(item->data(Qt::UserRole).toString());
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete m_dataList->takeItem(m_dataList->row(item));
    if (m_dataList->count() == 0)
        m_removeBtn->setEnabled(false);
    enableOrDisableAddBtn();
    emit matChanged();
}

// Resets what depends on the data: the result flags and the OK button, the y titles and the
// cross-validation counts. Results from the earlier data can then no longer be accepted.
void VarSelectBaseDialog::doWhenMatChanged()
{
    m_resultPlotted = false;
    m_resultListed = false;
    okButton()->setEnabled(false);
    const bool any = m_dataList->count() > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{m_forceIncludeEdit, m_forceExcludeEdit, m_includeSelectBtn,
                                                      m_excludeSelectBtn, m_computeBtn})
        w->setEnabled(any);
    // Fails unless one or two data sets are chosen. The sample number is then 0 and the titles are
    // empty, while the y list and the segment editors keep their contents.
    if (!getSampleNumAndYTitles(m_sampleNum, m_yTitles))
        return;
    const int n = m_sampleNum;
    m_yCombo->clear();
    for (const QString& title : m_yTitles)
        m_yCombo->addItem(title);
    // The method goes first, so that a leave-one-out left from before does
    // not pull the segment count back to n while the counts are reset.
    {
        const QSignalBlocker block(m_cvCombo);
        // The enum value serves as a combo index, so the combo's items have to follow the enum's
        // order. The blocker ends with this block, and the changes below send their signals as
        // usual.
        m_cvCombo->setCurrentIndex(VLT::CV_Systematic123123);
    }
    m_segNumSpin->setMinimum(2);
    m_samplesPerSegSpin->setMinimum(1);
    m_segNumSpin->setMaximum(n);
    m_samplesPerSegSpin->setMaximum(n / 2);
    // Seven segments are the starting point: 100 samples give 100 / 7 = 14 per segment. With 5
    // samples the 7 is cut to the maximum of 5, and 5 / 7 = 0 is raised to the minimum of 1.
    m_segNumSpin->setValue(7);
    m_samplesPerSegSpin->setValue(n / 7);
    // Rebuilt even when none of the values changed: the samples did.
    showTable(0);
}

bool VarSelectBaseDialog::isDataListEmpty() const
{
    return m_dataList->count() == 0;
}

// Looks up the chosen data and keeps the matrix together with whatever the choice hands over as
// owned. On failure both members stay as they were, so the return value has to be checked before
// m_dataNode is used.
bool VarSelectBaseDialog::prepareDataNode()
{
    DataChoice::Matrix choice;
    if (!DataChoice::resolve(m_dataGUIDs, m_projectNode, choice))
        return false;
    m_ownedDataNode = std::move(choice.owned);
    m_dataNode = choice.matrix;
    return true;
}

// Resolves the choice again at each call and replaces the owned data on success, so a pointer from
// an earlier call should not be kept across a new one. Returns null on failure, even if an earlier
// matrix is still held.
NodeMatrix* VarSelectBaseDialog::getDataNode()
{
    return prepareDataNode() ? m_dataNode : nullptr;
}

// The result tells only whether one or two data sets are chosen, and count is 0 if not. What
// DataChoice finds is passed on unchecked.
bool VarSelectBaseDialog::getVarNum(int& count) const
{
    count = 0;
    if (m_dataGUIDs.size() != 1 && m_dataGUIDs.size() != 2)
        return false;
    DataChoice::variables(m_dataGUIDs, m_projectNode, count);
    return true;
}

bool VarSelectBaseDialog::getSampleNumAndYTitles(int& count, QVector<QString>& titles) const
{
    count = 0;
    titles.clear();
    if (m_dataGUIDs.size() != 1 && m_dataGUIDs.size() != 2)
        return false;
    DataChoice::samplesAndYTitles(m_dataGUIDs, m_projectNode, count, titles);
    return true;
}

// Returns -1 when the choice of data does not allow an answer, which callers can tell apart from a
// count of 0.
int VarSelectBaseDialog::samples() const
{
    int n = 0;
    QVector<QString> titles;
    return getSampleNumAndYTitles(n, titles) ? n : -1;
}

int VarSelectBaseDialog::variables() const
{
    int p = 0;
    return getVarNum(p) ? p : -1;
}

// A linear model cannot have more components than samples or variables: 40 samples with 200
// variables give 40. The -1 of either count is passed on instead of entering the minimum.
int VarSelectBaseDialog::getMaxComponentNum() const
{
    const int n = samples();
    const int p = variables();
    return n < 0 || p < 0 ? -1 : std::min(n, p);
}

// The list has exactly one entry. With no y in the combo that entry is an empty string, so testing
// the list for emptiness does not detect a missing y.
QStringList VarSelectBaseDialog::getSelectedYTitles() const
{
    return {m_yCombo->currentText()};
}

// The codes run one behind the combo: Mean is index 1 and code 0, Min is index 3 and code 2. None,
// or no selection, gives -1.
int VarSelectBaseDialog::getCenterMethod() const
{
    switch (m_centerCombo->currentIndex()) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    default: return -1;
    }
}

// Unlike the centering codes these are not a plain shift: Standard Deviation at index 1 is code 1,
// but Square Standard Deviation at index 2 is code 0. setScaleMethodIndex holds the inverse table,
// and the two must be changed together.
int VarSelectBaseDialog::getScaleMethod() const
{
    switch (m_scaleCombo->currentIndex()) {
    case 1: return 1;
    case 2: return 0;
    case 3: return 2;
    default: return -1;
    }
}

// Inverse of getCenterMethod: code 1 selects index 2, Median, which reads back as 1. A code
// outside 0 to 2 selects None.
void VarSelectBaseDialog::setCenterMethodIndex(int code)
{
    m_centerCombo->setCurrentIndex(code >= 0 && code <= 2 ? code + 1 : 0);
}

void VarSelectBaseDialog::setScaleMethodIndex(int code)
{
    switch (code) {
    case 0: m_scaleCombo->setCurrentIndex(2); break;
    case 1: m_scaleCombo->setCurrentIndex(1); break;
    case 2: m_scaleCombo->setCurrentIndex(3); break;
    default: m_scaleCombo->setCurrentIndex(0); break;
    }
}

void VarSelectBaseDialog::warn(const QString& text)
{
    Prompt::warning(this, tr("Warning!"), text);
}

// The button belongs to m_buttonBox, so this can be used only after setupBaseUi has created the
// box.
QPushButton* VarSelectBaseDialog::okButton() const
{
    return m_buttonBox->button(QDialogButtonBox::Ok);
}

// Either form of result is enough, so a dialog without a plot can enable OK through its table
// alone. doWhenMatChanged clears both flags when the data changes.
void VarSelectBaseDialog::enableOrDisableOKBtn()
{
    okButton()->setEnabled(m_resultPlotted || m_resultListed);
}
