/*
 * Builds the frame shared by the transfer dialogs: a first tab with the master, slave and model
 * lists beside one tree, and further tabs for validation and prediction data. A click in a tree
 * sets the Add buttons, an Add or Delete button finds its list through the signal's sender, and a
 * changed data list is announced by matChanged. Choosing a model decides whether the validation
 * tab and the y widgets show and whether y is required. OK runs the virtual checkDataValidity and
 * closes the dialog only when it returns true; the matrices are resolved later, when the caller
 * asks for them.
 */
#include "ModelTransferBaseDialog.h"

#include "tree/DataChoice.h"
#include "tree/DataTreeStart.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"

#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelX.h"
#include "models/NodeModelXY.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

using namespace VLT::Interfaces;

namespace {

// The parent widget owns the button, so no caller has to delete it.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text, const QString& icon)
{
    auto* button = new QPushButton(QIcon(icon), text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

// The order matters: the pages are built first because the connections below dereference their
// trees and buttons, and the start node is applied after the connections so that its change of
// current item reaches the Add buttons.
ModelTransferBaseDialog::ModelTransferBaseDialog(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : QDialog(parent)
    , m_root(root)
    , m_treeModel(treeModel)
{
    // Master and slave share number 1, so both pass through the same size check in addMatrix and
    // both refresh the master's figures in doWhenMatChanged.
    m_master.number = 1;
    m_slave.number = 1;
    m_validation.number = 3;
    m_prediction.number = 4;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ModelTransferBaseDialog"));
    // This call replaces the whole set of flags, so Qt::Dialog has to be named again beside the
    // title bar buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(600, 530);

    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    grid->addWidget(tabWidget, 0, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* buttons = new QHBoxLayout(frame);
    pushButton_DefaultParam = makeButton(frame, QStringLiteral("pushButton_DefaultParam"), tr("Default Parameters"),
                                         QStringLiteral(":/res/defPara_Btn.png"));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, frame);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    // Text and icon are changed on the standard buttons themselves; they keep their roles, so the
    // box still emits accepted and rejected.
    buttonBox->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttonBox->button(QDialogButtonBox::Ok)->setIcon(QIcon(QStringLiteral(":/res/OK_Btn.png")));
    buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    buttonBox->button(QDialogButtonBox::Cancel)->setIcon(QIcon(QStringLiteral(":/res/Cancel_Btn.png")));
    buttons->addStretch();
    buttons->addWidget(pushButton_DefaultParam);
    buttons->addStretch();
    buttons->addWidget(buttonBox);
    grid->addWidget(frame, 1, 0);

    // Creates the parameter grid too, which subclass constructors extend once this constructor has
    // returned.
    buildPage1();

    QFrame* right = nullptr;
    tab_Page3 = buildDataPage(m_validation, QStringLiteral("Validation"), &right);
    treeView_Validation = m_validation.tree;
    pushButton_AddValidationSet = m_validation.add;
    pushButton_DeleteValidationSet = m_validation.remove;
    listWidget_ValidationSet = m_validation.list;
    auto* parameters = new QGroupBox(tr("Parameters Setting."), right);
    auto* yGrid = new QGridLayout(parameters);
    label_Y_Validation = new QLabel(tr("Dependent Variable y"), parameters);
    comboBox_Y_Validation = new QComboBox(parameters);
    comboBox_Y_Validation->setObjectName(QStringLiteral("comboBox_Y_Validation"));
    yGrid->addWidget(label_Y_Validation, 0, 0);
    yGrid->addWidget(comboBox_Y_Validation, 0, 1);
    yGrid->setColumnStretch(1, 1);
    // The cast holds because buildDataPage gives the right frame a QVBoxLayout whenever the suffix
    // is not empty. The first page has an empty suffix and gets a grid instead.
    auto* rightLayout = static_cast<QVBoxLayout*>(right->layout());
    rightLayout->addStretch();
    rightLayout->addWidget(parameters);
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

    // Nothing may be added before a node is made current, nor removed from the
    // empty model list.
    pushButton_DeleteModel->setEnabled(false);

    // The lists and OK read the chosen data sets, copied here when made of sets.
    using MemoryGuard::guarded;
    connect(buttonBox, &QDialogButtonBox::accepted, this,
            guarded(this, &ModelTransferBaseDialog::on_pushButton_OK_clicked));
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ModelTransferBaseDialog::on_pushButton_Cancel_clicked);
    connect(pushButton_DefaultParam, &QPushButton::clicked, this,
            &ModelTransferBaseDialog::on_pushButton_DefaultParam_clicked);
    // One pair of slots serves four lists; listOfSender tells them apart by the button pressed.
    // The model list is left out, as it has slots of its own below.
    for (DataList* data : {&m_master, &m_slave, &m_validation, &m_prediction}) {
        connect(data->add, &QPushButton::clicked, this, guarded(this, &ModelTransferBaseDialog::addMatrix));
        connect(data->remove, &QPushButton::clicked, this, guarded(this, &ModelTransferBaseDialog::deleteMatrix));
    }
    connect(pushButton_AddModel, &QPushButton::clicked, this, &ModelTransferBaseDialog::addTransferModel);
    connect(pushButton_DeleteModel, &QPushButton::clicked, this, &ModelTransferBaseDialog::deleteTransferModel);
    // Connected before any subclass connects to matChanged, and Qt runs slots in the order of
    // connection, so the master's sample count and y titles are refreshed before a subclass slot
    // runs.
    connect(this, &ModelTransferBaseDialog::matChanged, this, &ModelTransferBaseDialog::doWhenMatChanged);
    for (QTreeView* tree : {treeView, treeView_Validation, treeView_Prediction}) {
        // A view without an item model has no selection model to connect to.
        if (tree->selectionModel() == nullptr)
            continue;
        connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &ModelTransferBaseDialog::on_treeView_index_clicked);
        // A click on the item that is current already changes nothing above.
        connect(tree, &QTreeView::clicked, this, &ModelTransferBaseDialog::on_treeView_index_clicked);
    }
    // The first tree also drives the model's Add button, which follows another rule than the data
    // lists.
    if (treeView->selectionModel() != nullptr)
        connect(treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &ModelTransferBaseDialog::on_treeView_clicked_ModelEnabled);
    connect(treeView, &QTreeView::clicked, this, &ModelTransferBaseDialog::on_treeView_clicked_ModelEnabled);
    // The node the trees start on is current with the buttons listening.
    for (QTreeView* tree : {treeView, treeView_Validation, treeView_Prediction})
        DataTreeStart::apply(*tree);
    // The slot is pure virtual here, but the connection only stores it. It runs on a click, when
    // the subclass is complete, and then reaches the subclass's version.
    connect(pushButton_DefaultParam, &QPushButton::clicked, this, &ModelTransferBaseDialog::setParaDefaultValue);

    // setEditText works on an editable combo box only, and the y names are shown that way.
    // Disabling the box keeps the user from typing over them.
    for (QComboBox* combo : {comboBox_Y_Variable, comboBox_Y_Validation}) {
        combo->setEditable(true);
        combo->setEnabled(false);
    }
}

// The owned matrices go with their lists.
ModelTransferBaseDialog::~ModelTransferBaseDialog() = default;

// Builds a tab with a tree on the left and hands the right frame back through rightFrame. With the
// suffix "Validation" the tree is named "treeView_Validation" and the group gets "ValidationSet";
// an empty suffix gives the plain "treeView".
QWidget* ModelTransferBaseDialog::buildDataPage(DataList& data, const QString& suffix, QFrame** rightFrame)
{
    QWidget* tab = buildTreePage(tabWidget, data, m_treeModel,
                                 suffix.isEmpty() ? QStringLiteral("treeView") : QStringLiteral("treeView_") + suffix,
                                 rightFrame);
    (*rightFrame)->setFrameShadow(QFrame::Raised);
    // The first page returns with no layout on its right frame, since a widget takes only one and
    // buildPage1 installs a grid there.
    if (suffix.isEmpty())
        return tab;
    auto* rightLayout = new QVBoxLayout(*rightFrame);
    rightLayout->setContentsMargins(6, 0, 6, 0);
    rightLayout->addStretch();
    rightLayout->addWidget(data.buildGroup(*rightFrame, tr("Data Selection"), suffix + QStringLiteral("Set")));
    return tab;
}

void ModelTransferBaseDialog::buildPage1()
{
    QFrame* right = nullptr;
    tab_Page1 = buildDataPage(m_master, QString(), &right);
    treeView = m_master.tree;
    // Master and slave pick from the same tree, so one current node governs both Add buttons. The
    // slave list must have its tree before the constructor makes its connections, as the slots
    // read data->tree for every data list.
    m_slave.tree = treeView;
    auto* grid = new QGridLayout(right);
    grid->setContentsMargins(6, 0, 6, 0);

    groupBox_Master = m_master.buildGroup(right, tr("Master Selection"), QStringLiteral("Master"));
    groupBox_Master->setObjectName(QStringLiteral("groupBox_Master"));
    pushButton_AddMaster = m_master.add;
    pushButton_DeleteMaster = m_master.remove;
    listWidget_Master = m_master.list;
    grid->addWidget(groupBox_Master, 0, 0);

    groupBox_Slave = m_slave.buildGroup(right, tr("Slave Selection"), QStringLiteral("Slave"));
    pushButton_AddSlave = m_slave.add;
    pushButton_DeleteSlave = m_slave.remove;
    listWidget_Slave = m_slave.list;
    grid->addWidget(groupBox_Slave, 1, 0);

    // The model list looks like a data list but holds a model.
    groupBox_Model = m_model.buildGroup(right, tr("Model Selection"), QStringLiteral("Model"));
    pushButton_AddModel = m_model.add;
    pushButton_DeleteModel = m_model.remove;
    listWidget_Model = m_model.list;
    grid->addWidget(groupBox_Model, 2, 0);

    m_groupBox_Parameters = new QGroupBox(tr("Parameters Setting."), right);
    m_groupBox_Parameters->setObjectName(QStringLiteral("m_groupBox_Parameters"));
    // Row 0 is taken by the y name below; rows from 1 on are free for the subclasses' parameters.
    gridLayout_Parameters = new QGridLayout(m_groupBox_Parameters);
    gridLayout_Parameters->setSpacing(6);
    label_Y = new QLabel(tr("Dependent Variable y"), m_groupBox_Parameters);
    comboBox_Y_Variable = new QComboBox(m_groupBox_Parameters);
    comboBox_Y_Variable->setObjectName(QStringLiteral("comboBox_Y_Variable"));
    gridLayout_Parameters->addWidget(label_Y, 0, 0);
    gridLayout_Parameters->addWidget(comboBox_Y_Variable, 0, 1);
    gridLayout_Parameters->setColumnStretch(1, 1);
    grid->addWidget(m_groupBox_Parameters, 3, 0);
    tabWidget->addTab(tab_Page1, tr("Data Selection and Parameter Setting"));
}

// ---- the caller's operations ----

NodeMatrix* ModelTransferBaseDialog::getSelectedMasterMatrix()
{
    // The matrix is resolved from the list at each call and is null when that fails, so the caller
    // has to test the result.
    return getSelectedMatrix(m_master) ? m_master.matrix : nullptr;
}

NodeMatrix* ModelTransferBaseDialog::getSelectedSlaveMatrix()
{
    return getSelectedMatrix(m_slave) ? m_slave.matrix : nullptr;
}

NodeMatrix* ModelTransferBaseDialog::getSelectedValidationMatrix()
{
    // The validation list may still hold sets that were added before a model without y hid the
    // page. They are not handed out while the page is away.
    if (!validationPageShown())
        return nullptr;
    return getSelectedMatrix(m_validation) ? m_validation.matrix : nullptr;
}

NodeMatrix* ModelTransferBaseDialog::getSelectedPredictionMatrix()
{
    return getSelectedMatrix(m_prediction) ? m_prediction.matrix : nullptr;
}

bool ModelTransferBaseDialog::getSelectedMatrix(DataList& data)
{
    return data.resolve(m_root);
}

// ---- data lists ----

NodeBase* ModelTransferBaseDialog::currentNode(const DataList& data) const
{
    // The node shown in the view is looked up again by GUID under m_root. The result is null
    // without a current node or without a root, and callers must expect that.
    NodeBase* shown = data.currentNode();
    // Only nodes of this project count.
    return shown != nullptr && m_root != nullptr ? m_root->FindNodeInWholeTree(shown->GetGUID()) : nullptr;
}

ModelTransferBaseDialog::DataList* ModelTransferBaseDialog::listOfSender()
{
    // sender() is set only while a signal is being delivered. Called directly, addMatrix and
    // deleteMatrix find no list here and do nothing.
    QObject* from = sender();
    for (DataList* data : {&m_master, &m_slave, &m_validation, &m_prediction})
        if (from == data->add || from == data->remove)
            return data;
    return nullptr;
}

void ModelTransferBaseDialog::on_treeView_index_clicked()
{
    // The sender is the view for a click and its selection model for a change of the current item,
    // so both are compared. The loop does not stop at the first match because master and slave
    // share a tree and both need the update.
    QObject* from = sender();
    for (DataList* data : {&m_master, &m_slave, &m_validation, &m_prediction})
        if (from == data->tree || from == data->tree->selectionModel())
            updateAddButtonState(*data);
}

void ModelTransferBaseDialog::updateAddButtonState(DataList& data)
{
    data.updateAdd(m_root);
}

void ModelTransferBaseDialog::on_treeView_clicked_ModelEnabled()
{
    NodeBase* node = currentNode(m_master);
    if (node == nullptr)
        return;
    // The list takes a single model, hence the count of 0. Subclass constructors fill
    // m_acceptedModelTypes after this class's constructor has run; until then the list is empty
    // and no model is accepted.
    pushButton_AddModel->setEnabled(qobject_cast<NodeModel*>(node) != nullptr && listWidget_Model->count() == 0
                                    && m_acceptedModelTypes.contains(int(node->GetNodeType())));
}

void ModelTransferBaseDialog::addMatrix(bool)
{
    DataList* data = listOfSender();
    if (data == nullptr)
        return;
    // Set before the list changes, because addCurrentNode emits matChanged and doWhenMatChanged
    // reads this number during that call.
    m_nCurrentList = data->number;
    // Starting from 0 means that a size which is not filled in is refused below like one that is
    // too small.
    int rows = 0;
    int cols = 0;
    DataChoice::sizeWith(currentNode(*data), data->guids, m_root, rows, cols);
    // Master and slave data need at least two rows and two columns: 2 x 2 passes, 1 x 200 is
    // refused.
    if (data->number == 1) {
        if (rows <= 1 || cols <= 1) {
            warn(tr("Data Size is not Larger enough for Modeling."));
            return;
        }
    } else {
        // Validation and prediction sets are measured against the slave data, which therefore have
        // to be chosen first. With 200 slave variables, a set of 199 is refused and the list stays
        // as it was.
        int slaveCols = 0;
        if (!DataChoice::variables(m_slave.guids, m_root, slaveCols)) {
            warn(tr("Please Select Data First for Modeling."));
            return;
        }
        if (cols != slaveCols) {
            warn(data == &m_validation ? tr("No Matching of Datasets for Training and Validation.")
                                       : tr("No Matching of Datasets for Training and Prediction."));
            return;
        }
    }
    addCurrentNode(*data);
}

void ModelTransferBaseDialog::addCurrentNode(DataList& data)
{
    NodeBase* node = currentNode(data);
    if (node == nullptr)
        return;
    // The list grows first, since the button state is worked out from it, and matChanged comes
    // last so that its listeners read the finished list.
    data.append(node);
    updateAddButtonState(data);
    emit matChanged();
}

void ModelTransferBaseDialog::deleteMatrix(bool)
{
    DataList* data = listOfSender();
    if (data == nullptr)
        return;
    m_nCurrentList = data->number;
    // When nothing was removed the lists are unchanged, so no signal goes out.
    if (!data->removeCurrent())
        return;
    updateAddButtonState(*data);
    emit matChanged();
}

void ModelTransferBaseDialog::doWhenMatChanged()
{
    // Validation and prediction changes stop here, as they do not touch the master's figures. A
    // slave change passes too and simply reads the master list again.
    if (m_nCurrentList != 1)
        return;
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(true);
    DataChoice::samplesAndYTitles(m_master.guids, m_root, m_nMasterSamples, m_masterYTitles);
}

// ---- the model ----

bool ModelTransferBaseDialog::validationPageShown() const
{
    // removeTab takes a page out of the tab bar without deleting it, so tab_Page3 stays valid and
    // its index of -1 tells that it is hidden.
    return tabWidget->indexOf(tab_Page3) >= 0;
}

void ModelTransferBaseDialog::showValidationPage(bool shown)
{
    // The page is taken out before it is put back, so repeated calls neither duplicate it nor move
    // it: index 1 lies between the data page and the prediction page.
    const int at = tabWidget->indexOf(tab_Page3);
    if (at >= 0)
        tabWidget->removeTab(at);
    if (shown)
        tabWidget->insertTab(1, tab_Page3, tr("Validation Set"));
}

void ModelTransferBaseDialog::setYWidgetsVisible(bool visible)
{
    // The casts give the braced list a single element type, which the loop needs, as labels and
    // combo boxes are different classes.
    for (QWidget* widget : {static_cast<QWidget*>(label_Y), static_cast<QWidget*>(comboBox_Y_Variable),
                            static_cast<QWidget*>(label_Y_Validation), static_cast<QWidget*>(comboBox_Y_Validation)})
        widget->setVisible(visible);
    // Visibility and requirement go together: while the y widgets show, checkDataValidity demands
    // the model's y names in a chosen validation set.
    m_bYRequired = visible;
}

void ModelTransferBaseDialog::addTransferModel(bool)
{
    // The button's conditions are tested again because on_treeView_clicked_ModelEnabled leaves the
    // button as it was when no node is current.
    auto* model = qobject_cast<NodeModel*>(currentNode(m_master));
    if (model == nullptr || listWidget_Model->count() > 0 || !m_acceptedModelTypes.contains(int(model->GetNodeType())))
        return;
    m_selectedModel = model;
    if (auto* xy = qobject_cast<NodeModelXY*>(model)) {
        showValidationPage(true);
        // These names are what listHasModelY compares with; the combo boxes only display them. Two
        // names "a" and "b" are shown as "a;b;".
        m_yNames = xy->getYNames();
        setYWidgetsVisible(true);
        QString text;
        for (const QString& name : m_yNames)
            text += name + QLatin1Char(';');
        comboBox_Y_Variable->setEditText(text);
        comboBox_Y_Validation->setEditText(text);
    } else {
        // A model of X alone hides the validation page; a model of neither kind leaves the page as
        // it is and loses only the y widgets. m_yNames needs no reset here, because just one model
        // can be listed and deleteTransferModel empties the names.
        if (qobject_cast<NodeModelX*>(model) != nullptr)
            showValidationPage(false);
        setYWidgetsVisible(false);
    }
    m_model.append(model);
    pushButton_AddModel->setEnabled(false);
}

void ModelTransferBaseDialog::deleteTransferModel(bool)
{
    if (!m_model.removeCurrent())
        return;
    // From here on everything goes back to the state before a model was chosen, including the
    // validation page and the demand for y.
    m_selectedModel = nullptr;
    m_yNames.clear();
    comboBox_Y_Variable->setEditText(QString());
    comboBox_Y_Validation->setEditText(QString());
    // Add follows the tree's current node, which may be no model.
    on_treeView_clicked_ModelEnabled();
    showValidationPage(true);
    setYWidgetsVisible(true);
}

void ModelTransferBaseDialog::changeYVariableValidationText(const QString& text)
{
    comboBox_Y_Validation->setEditText(text);
}

// ---- OK ----

void ModelTransferBaseDialog::warn(const QString& text)
{
    Prompt::warning(this, tr("Warning!"), text);
}

void ModelTransferBaseDialog::on_pushButton_Cancel_clicked()
{
    reject();
}

void ModelTransferBaseDialog::on_pushButton_OK_clicked()
{
    // checkDataValidity is virtual, so the subclass's own conditions count here as well. On false
    // the dialog stays open with the choices kept.
    if (checkDataValidity(true))
        accept();
}

void ModelTransferBaseDialog::on_pushButton_DefaultParam_clicked(bool)
{
}

int ModelTransferBaseDialog::modelVariables() const
{
    // A generic lambda, since the X and XY models are cast to separately and the same count is
    // taken from either. The column count of the X block is used only when there are no variable
    // GUIDs.
    const auto count = [](const auto* model) {
        // The X block holds axis rows, which data without an axis lack; the
        // variable GUIDs are there for every variable.
        return !model->Mat_colGUIDs().isEmpty() ? model->Mat_colGUIDs().size() : int(model->Mat_X().n_cols);
    };
    if (auto* x = qobject_cast<NodeModelX*>(m_selectedModel.data()))
        return count(x);
    if (auto* xy = qobject_cast<NodeModelXY*>(m_selectedModel.data()))
        return count(xy);
    return -1;
}

bool ModelTransferBaseDialog::isDataSetMismatched(const DataList& data) const
{
    int cols = 0;
    const int model = modelVariables();
    // A model count of -1 is a mismatch before the data are even measured, and data whose
    // variables cannot be determined are a mismatch too.
    return model < 0 || !DataChoice::variables(data.guids, m_root, cols) || cols != model;
}

bool ModelTransferBaseDialog::checkDataValidity(bool warnAll)
{
    // Both tests are needed: the list can still show an entry after the model's node was deleted,
    // which sets the QPointer to null.
    if (listWidget_Model->count() == 0 || m_selectedModel.isNull()) {
        warn(tr("Please Select Model First."));
        return false;
    }
    int slaveCols = 0;
    // The slave data are compared with the model, not with the master. A model count of -1 equals
    // no column count and ends here as well.
    if (!DataChoice::variables(m_slave.guids, m_root, slaveCols) || slaveCols != modelVariables()) {
        warn(tr("No Matching of Datasets for Slave and Model."));
        return false;
    }
    if (!warnAll)
        return true;
    // The sets are checked whichever page shows: OK is the last chance.
    const bool withValidation = validationPageShown() && !m_validation.guids.isEmpty();
    if (withValidation && isDataSetMismatched(m_validation)) {
        warn(tr("No Matching of Datasets for Training and Validation."));
        return false;
    }
    // Prediction data are optional; an empty list passes without a check.
    if (!m_prediction.guids.isEmpty() && isDataSetMismatched(m_prediction)) {
        warn(tr("No Matching of Datasets for Training and Prediction."));
        return false;
    }
    // Only a chosen validation set has to carry the model's y. Prediction sets are never asked for
    // it.
    if (m_bYRequired && withValidation)
        return listHasModelY(m_validation, tr("Validation Set has not Y :"));
    return true;
}

bool ModelTransferBaseDialog::checkMasterSlaveMatch()
{
    int masterRows = 0;
    int masterCols = 0;
    int slaveRows = 0;
    int slaveCols = 0;
    // The titles are only there to satisfy the call and both calls share them; the row and column
    // counts are what is compared. Master and slave of 50 x 200 match, while 50 x 200 against 49 x
    // 200 brings the warning.
    QVector<QString> titles;
    if (!DataChoice::samplesAndYTitles(m_master.guids, m_root, masterRows, titles)
        || !DataChoice::variables(m_master.guids, m_root, masterCols)
        || !DataChoice::samplesAndYTitles(m_slave.guids, m_root, slaveRows, titles)
        || !DataChoice::variables(m_slave.guids, m_root, slaveCols))
        return false;
    if (masterRows == slaveRows && masterCols == slaveCols)
        return true;
    warn(tr("No Matching of Datasets for Master and Slave."));
    return false;
}

bool ModelTransferBaseDialog::checkFrameAndMasterSlave(bool warnAll)
{
    // The class name switches virtual dispatch off. Subclass overrides call this method, so a
    // virtual call would lead back into them without end.
    const bool frame = ModelTransferBaseDialog::checkDataValidity(warnAll);
    // Kept in a variable of its own, because && on the two calls would skip this one after a
    // failed first check.
    const bool matched = checkMasterSlaveMatch();
    return frame && matched;
}

bool ModelTransferBaseDialog::listHasModelY(const DataList& data, const QString& prefix)
{
    int rows = 0;
    QVector<QString> titles;
    if (!DataChoice::samplesAndYTitles(data.guids, m_root, rows, titles) || titles.isEmpty() || rows == 0
        || m_yNames.isEmpty())
        return false;
    // Stops at the first missing name, so there is one warning at most. With model names "a" and
    // "b" and titles "a" and "c", the message ends in "b"; the extra title "c" does no harm. Names
    // must agree exactly, including case.
    for (const QString& name : m_yNames) {
        if (!titles.contains(name)) {
            warn(prefix + name);
            return false;
        }
    }
    return true;
}
