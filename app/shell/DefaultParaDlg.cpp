/*
 * Shows a tree of methods beside the panel that edits the default parameters of the one pressed,
 * and carries the edits into the shared NodeDefultValue store. Pressing a method looks up a panel
 * by the node's class name, builds it on first use and keeps it in m_cache, or shows a notice
 * instead. Edits stay in the panels and catalogue nodes until OkBtnSlot copies them to the store;
 * saving to a file does that first. Loading goes the other way: the store is read from the file,
 * then catalogue and panels are rebuilt from it. Panels point into catalogue nodes, so they must
 * be destroyed before the nodes.
 */
#include "shell/DefaultParaDlg.h"

#include "panels/PretreatPropertyDlgs.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/Prompt.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommand.h"
#include "commands/NodeCommandModelHCA.h"
#include "commands/NodeCommandModelKMeans.h"
#include "commands/NodeCommandModelKNN.h"
#include "commands/NodeCommandModelMLR.h"
#include "commands/NodeCommandModelSVC.h"
#include "commands/NodeCommandModelSVR.h"
#include "io/XmlDepth.h"
#include "prefs/NodeDefultValue.h"
#include "prefs/ParameterDocument.h"
#include "prefs/nodePreferenceValue.h"
#include "pretreat/NodeCommandPretreatAliment.h"
#include "pretreat/NodeCommandPretreatBaseLineRemove.h"
#include "pretreat/NodeCommandPretreatCalculate.h"
#include "pretreat/NodeCommandPretreatCenterScale.h"
#include "pretreat/NodeCommandPretreatDeTrending.h"
#include "pretreat/NodeCommandPretreatDerivativeMethods.h"
#include "pretreat/NodeCommandPretreatInterpolate.h"
#include "pretreat/NodeCommandPretreatMSC.h"
#include "pretreat/NodeCommandPretreatNoise.h"
#include "pretreat/NodeCommandPretreatNormalize.h"
#include "pretreat/NodeCommandPretreatOSC.h"
#include "pretreat/NodeCommandPretreatQuantileNorm.h"
#include "pretreat/NodeCommandPretreatReduceAverage.h"
#include "pretreat/NodeCommandPretreatSmoothingMethods.h"
#include "project/MethodsNodeProject.h"
#include "project/NodeProject.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QIcon>
#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

using namespace VLT::Interfaces;

namespace {

// The one shared instance is changed in place. No copy of the earlier values is kept, so Cancel
// cannot take back what Apply or a save has already stored.
NodeDefultValue& store()
{
    return *NodeDefultValue::Instance();
}

// The button has no parent yet; the layout it is added to hands it to a widget, which then owns
// it.
QPushButton* button(const QString& text, const char* icon)
{
    return new QPushButton(QIcon(QStringLiteral(":/res/") + QLatin1String(icon)), text);
}

// A null node gives false, which hasNoParameters relies on when it asks about the parent of a node
// that has none.
template<typename Node>
bool is(const QObject* node)
{
    return qobject_cast<const Node*>(node) != nullptr;
}

// A command whose defaults are a whole node of the store: that node takes
// over the edited copy.
template<typename Node>
bool takeStoredModel(const NodeBase* node, Node* (NodeDefultValue::*stored)())
{
    // The result tells whether the type matched, not whether anything was copied: a matching node
    // returns true even when the store holds no node of that type. That ends the || chain in
    // storeCommand.
    const auto* edited = qobject_cast<const Node*>(node);
    if (!edited)
        return false;
    if (Node* original = (store().*stored)())
        original->CloneFrom(*edited);
    return true;
}

// Copies the parameters of a catalogue command that a panel edited into the
// store's record of its method, undoing the conversions its constructor made.
void storeCommand(const NodeBase* node)
{
    // The first matching type wins and the rest are skipped; a node matching none, or a null one,
    // leaves the store as it was. Units differ between command and record: peak index 0 is stored
    // as position 1, and a proportional noise of 0.05 as 5. For OSC the command supplies only the
    // component count, so the record's own method value is passed back to it unchanged.
    NodeDefultValue& s = store();
    if (auto* n = qobject_cast<const NodeCommandPretreatSmoothingMoveAverage*>(node))
        s.getMoveAverage().setDefaultPara(n->getWndSize_L(), n->getWndSize_R());
    else if (auto* n = qobject_cast<const NodeCommandPretreatSmoothingGaussiaFilter*>(node))
        s.getGaussiaFilter().setDefaultPar(n->getWndSize_L(), n->getWndSize_R(), n->getSTD());
    else if (auto* n = qobject_cast<const NodeCommandPretreatSmoothingSG*>(node))
        s.getSmoothingSG().setDefaultPara(n->getWndSize_L(), n->getWndSize_R(), n->getDegree());
    else if (auto* n = qobject_cast<const NodeCommandPretreatSmoothingPLS*>(node))
        s.getSmoothingPLS().setDefaultPara(n->getLambda(), n->getDiffOrder());
    else if (auto* n = qobject_cast<const NodeCommandPretreatSmoothingMedianFilter*>(node))
        s.getMedianFilter().setDefaultPara(n->getWndSize_L(), n->getWndSize_R());
    else if (auto* n = qobject_cast<const NodeCommandPretreatNormalizePeakNorm*>(node))
        s.getPeakNorm().setDefaultPara(n->getPeakIndex() + 1); // the position as shown, from 1
    else if (auto* n = qobject_cast<const NodeCommandPretreatDerivativeGap*>(node))
        s.getGap().setDefaultPara(n->getGap(), n->getDerivative());
    else if (auto* n = qobject_cast<const NodeCommandPretreatDerivativeGapSeg*>(node))
        s.getGapSeg().setDefaultPara(n->getSeg(), n->getGap(), n->getDerivative());
    else if (auto* n = qobject_cast<const NodeCommandPretreatDerivativeSG*>(node))
        s.getDerivativeSG().setDefaultPara(n->getWndSize_L(), n->getWndSize_R(), n->getDegree(), n->getDerivative());
    else if (auto* n = qobject_cast<const NodeCommandPretreatDerivativeDiff*>(node))
        s.getDerivativeDiff().setDefaultPara(n->getOrder());
    else if (auto* n = qobject_cast<const NodeCommandPretreatBaseLineRemoveAirPLS*>(node))
        s.getAirPLS().setDefaultParaDecimal(n->getLambdal(), n->getWEP(), n->getP(), n->getDiffOrde(),
                                           n->getNoiseLeve(), n->getMaxIter());
    else if (auto* n = qobject_cast<const NodeCommandPretreatDeTrending*>(node))
        s.getDeTrending().setDefaultPara(n->getPolyOrder());
    else if (auto* n = qobject_cast<const NodeCommandPretreatMSC*>(node))
        s.getMSC().setDefaultPara(n->getdMSCMethod());
    else if (auto* n = qobject_cast<const NodeCommandPretreatOSC*>(node))
        s.getOSC().setDefaultPara(n->getComp(), s.getOSC().getdMSCMethodDefaultPara());
    else if (auto* n = qobject_cast<const NodeCommandPretreatReduceAverage*>(node))
        s.getReduceAverage().setDefaultPara(int(n->getReduceRowColType()), n->getReduceFactor());
    else if (auto* n = qobject_cast<const NodeCommandPretreatNoise*>(node))
        s.getNoise().setDefaultPara(n->getProportional() * 100.0, n->getSTD()); // the record keeps per cent
    else if (auto* n = qobject_cast<const NodeCommandPretreatInterpolate*>(node))
        s.getInterpolate().setDefaultParm(n->getxOldName(), n->getxNewStart(), n->getxNewInterp(), n->getxNewEnd());
    else if (auto* n = qobject_cast<const NodeCommandPretreatCenterScale*>(node))
        s.getCenterScale().setDefaultPara(n->getCenterMethod(), n->getScaleMethod());
    else if (auto* n = qobject_cast<const NodeCommandPretreatQuantileNorm*>(node))
        s.getQuantileNorm().setDefaultPara(n->getMethod());
    else if (auto* n = qobject_cast<const NodeCommandPretreatAlimentCOW*>(node))
        s.getCOWAliment().setDefaultPara(n->getStandardIndex(), n->getSeg(), n->getSlack());
    else
        takeStoredModel(node, &NodeDefultValue::getModelSVR) || takeStoredModel(node, &NodeDefultValue::getModelKNN)
            || takeStoredModel(node, &NodeDefultValue::getModelKMeans)
            || takeStoredModel(node, &NodeDefultValue::getModelHCA)
            || takeStoredModel(node, &NodeDefultValue::getModelMLR)
            || takeStoredModel(node, &NodeDefultValue::getModelSVC);
}

// Without data there is no response to pick and no axis name to choose from:
// the name is typed in.
void fitToDefaults(const ParameterPanel& panel)
{
    // The caller checks for an empty panel only after this call, so both casts must also cope with
    // a panel that was never made.
    if (auto* osc = panel.as<pretreatOSCPropertyDlg>()) {
        osc->m_responseLabel->hide();
        osc->m_response->hide();
    }
    if (auto* interpolation = panel.as<pretreatInterpolatePropertyDlg>()) {
        auto* command = qobject_cast<NodeCommandPretreatInterpolate*>(interpolation->m_node);
        // Editable has to come first: on a combo box that is not editable, setCurrentText only
        // selects an existing item and would drop a name missing from the list.
        interpolation->m_labelName->setEditable(true);
        interpolation->m_labelName->setCurrentText(command ? command->getxOldName() : QString());
    }
}

bool hasNoParameters(const NodeBase* node)
{
    // Asked only once no panel could be made. The parent decides for the variants grouped under a
    // batch, calculate, normalize, baseline or model node; one of those that does have a panel
    // never gets here.
    const NodeBase* parent = node->GetParent();
    if (is<NodeBatchTreatment>(parent) || is<NodeCommandPretreatCalculate>(parent)
        || is<NodeCommandPretreatNormalize>(parent) || is<NodeCommandPretreatBaseLineRemove>(parent)
        || is<NodeCommandModel>(parent))
        return true;
    return is<NodeCommandPretreatAlimentManual>(node) || node->GetNodeType() == NodeBase::NT_NodeCommandPretreatSNV
           || node->GetNodeType() == NodeBase::NT_NodeCommandPretreatTranspose;
}

} // namespace

// The widgets are created without parents and get them from the layouts and the splitter. The
// catalogue is built last, because showing the first method needs the view, the panel area and its
// layout.
defaultParaDlg::defaultParaDlg() : QDialog(nullptr)
{
    m_treeView = new QTreeView;
    m_treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_treeView->setMinimumWidth(250);
    m_treeView->setMaximumWidth(400);

    m_panelArea = new QWidget;
    m_panelLayout = new QVBoxLayout(m_panelArea);
    m_panelLayout->setContentsMargins(0, 0, 0, 0);

    m_loadBtn = button(tr("Data Load from File"), "loadBatch_Btn.png");
    m_saveBtn = button(tr("Save to File"), "save.png");
    m_okBtn = button(tr("OK"), "OK_Btn.png");
    m_cancelBtn = button(tr("Cancel"), "Cancel_Btn.png");
    m_applyBtn = button(tr("Apply"), "apply_Btn.png");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_loadBtn, m_saveBtn, m_okBtn, m_cancelBtn, m_applyBtn})
        buttons->addWidget(b);

    auto* right = new QWidget;
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->addWidget(m_panelArea);
    // The stretch takes up the spare height, so a short panel stays at the top and the buttons at
    // the bottom.
    rightColumn->addStretch(1);
    rightColumn->addLayout(buttons);

    auto* splitter = new QSplitter;
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_treeView);
    splitter->addWidget(right);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);

    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Default Parameters Setting."));
    resize(800, 480);

    connect(m_treeView, &QTreeView::pressed, this, &defaultParaDlg::selectedChangedSlot);
    // Slots run in the order they were connected, so OK stores the values before the dialog
    // closes. Apply makes the first connection alone, Cancel the second alone.
    connect(m_okBtn, &QPushButton::clicked, this, &defaultParaDlg::OkBtnSlot);
    connect(m_okBtn, &QPushButton::clicked, this, &defaultParaDlg::close);
    connect(m_applyBtn, &QPushButton::clicked, this, &defaultParaDlg::OkBtnSlot);
    connect(m_cancelBtn, &QPushButton::clicked, this, &defaultParaDlg::close);
    connect(m_saveBtn, &QPushButton::clicked, this, &defaultParaDlg::slot_save);
    connect(m_loadBtn, &QPushButton::clicked, this, &defaultParaDlg::slot_load);

    buildCatalogue();
    const QModelIndex first = firstMethod();
    m_treeView->expand(first.parent());
    m_treeView->setCurrentIndex(first);
    // Setting the current index does not emit pressed, so the panel has to be asked for directly.
    selectedChangedSlot(first);
}

defaultParaDlg::~defaultParaDlg()
{
    // The view still asks its model while the dialog's widgets go.
    m_treeView->setModel(nullptr);
    // Deleting the model here also takes it off the dialog's list of children, so it is not
    // deleted a second time with them.
    dropCatalogue(m_root, m_model);
}

void defaultParaDlg::buildCatalogue()
{
    // The new tree is shown before the old one goes, so that the view never
    // holds an index into deleted nodes.
    NodeBase* oldRoot = m_root;
    // The constructor's call relies on both members being null: dropCatalogue then deletes nothing
    // and finds an empty cache.
    ProjectTreeModel* oldModel = m_model;
    MethodsNodeProject builder(true);
    builder.setProjectName(tr("Default Parameter"));
    // The tree changes hands here: the dialog owns the root from now on and deletes it in
    // dropCatalogue. The builder's pointer is cleared so that it no longer refers to the tree when
    // it goes out of scope.
    m_root = builder.m_project;
    builder.m_project = nullptr;
    m_model = new ProjectTreeModel(m_root, this);
    // A new model gives the view a new selection, so the current index is lost; a caller that
    // wants it back must note its place beforehand, as slot_load does.
    m_treeView->setModel(m_model);
    dropCatalogue(oldRoot, oldModel);
}

// The whole cache is emptied whichever root is passed, so every cached panel must belong to the
// tree being dropped. No panel of the new tree may be made before this call.
void defaultParaDlg::dropCatalogue(NodeBase* root, ProjectTreeModel* model)
{
    // The panels edit nodes of the catalogue: they go first, with the group
    // boxes the panel area took over from them.
    for (auto& entry : m_cache) {
        // A view other than the panel itself is a separate widget and is deleted here; where the
        // two are the same, clearing the cache deals with it.
        QWidget* view = entry.second.panel.view();
        if (view != entry.second.panel.panel())
            delete view;
    }
    m_cache.clear();
    // The model goes before the root, since it was built on these nodes and must not outlive them.
    delete model;
    delete root;
}

QModelIndex defaultParaDlg::firstMethod() const
{
    // Row 0 below row 0: the first method of the first group, not the group itself.
    return m_model->index(0, 0, m_model->index(0, 0));
}

QString defaultParaDlg::message() const
{
    // Empty while a panel is shown, because each valid selection deletes the previous notice.
    if (!m_messageBox)
        return {};
    auto* text = m_messageBox->findChild<QTextEdit*>();
    return text ? text->toPlainText() : QString();
}

QObject* defaultParaDlg::cachedPanel(const QString& className) const
{
    // Null until a method of this class has been pressed, and again after a load has rebuilt the
    // catalogue.
    const auto found = m_cache.find(className);
    return found == m_cache.end() ? nullptr : found->second.panel.panel();
}

void defaultParaDlg::showMessage(const QString& text)
{
    auto* edit = new QTextEdit;
    edit->setPlainText(text);
    edit->setEnabled(false);
    edit->setFixedHeight(60);
    edit->setStyleSheet(QStringLiteral("color: red; font-weight: normal;"));
    // The box is only made and noted in m_shown here; selectedChangedSlot puts it into the layout,
    // as it does a panel, and deletes it at the next selection.
    m_messageBox = new QGroupBox(tr("Parameters Setting."));
    auto* column = new QVBoxLayout(m_messageBox);
    column->addWidget(edit);
    m_shown = m_messageBox;
}

void defaultParaDlg::selectedChangedSlot(const QModelIndex& index)
{
    NodeBase* node = ProjectTreeModel::nodeOf(index);
    if (!index.isValid() || !node)
        return;
    if (m_shown) {
        // Panels are only hidden and taken out of the layout, since the cache keeps them with
        // their edits. A notice is deleted and made anew each time.
        m_shown->hide();
        m_panelLayout->removeWidget(m_shown);
    }
    delete m_messageBox.data();
    m_shown = nullptr;

    // Nodes of the same class share one panel, which goes on editing the node it was first built
    // for.
    const QString key = QString::fromLatin1(node->metaObject()->className());
    auto found = m_cache.find(key);
    if (found == m_cache.end()) {
        Cached entry;
        // A dedicated defaults panel is tried first and leaves entry.node null; otherwise the
        // ordinary command panel edits the catalogue node, which is remembered. OkBtnSlot tells
        // the two kinds apart by that pointer. An entry without a panel is not cached, so the next
        // press tries again.
        entry.panel = createDefaultParameterPanel(node);
        if (!entry.panel) {
            entry.panel = createParameterPanel(node);
            entry.node = node;
            fitToDefaults(entry.panel);
        }
        if (entry.panel)
            found = m_cache.emplace(key, std::move(entry)).first;
    }
    if (found != m_cache.end()) {
        // The order of the tests matters: a node without parameters gets its own notice even if it
        // has children, and only then do leaves count as not settable and the rest as folders.
        m_shown = found->second.panel.view();
    } else if (hasNoParameters(node)) {
        showMessage(tr("No Parameters Included in this Method!"));
    } else if (node->GetChildren().isEmpty()) {
        showMessage(tr("The Default Parameters of this Method cannot be Set Here yet."));
    } else {
        showMessage(tr("This is a File Fold"));
    }
    if (m_shown) {
        m_panelLayout->addWidget(m_shown);
        m_shown->show();
    }
}

void defaultParaDlg::OkBtnSlot()
{
    // Stores every panel opened since the catalogue was built, not just the visible one. Methods
    // never pressed have no entry and keep their stored values.
    for (auto& [key, cached] : m_cache) {
        if (cached.node)
            storeCommand(qobject_cast<NodeBase*>(cached.node.data()));
        else
            saveDefaultParameterPanel(cached.panel);
    }
}

void defaultParaDlg::slot_save()
{
    // The file is written from the store, so the edits must reach it first. They stay there even
    // if the file dialog is then cancelled or the write fails.
    OkBtnSlot();
    const QString proposal = nodePreferenceValue::Instance()->getBasicSet().getSavePath() + QLatin1Char('/')
                             + tr("Default Parameters") + QStringLiteral(".VTD");
    const QString path
        = Prompt::getSaveFileName(this, tr("Save to File"), proposal, tr("Default Parameter File (*.VTD)"));
    if (path.isEmpty())
        return;
    QString reason;
    if (!ParameterDocument::write(path, store(), &reason)) {
        Prompt::warning(this, tr("Warning!"), tr("File Opened in Failure!") + QStringLiteral("\n\n") + reason);
        return;
    }
    Prompt::information(this, tr("Information"), tr("File Saved Success!"));
}

void defaultParaDlg::slot_load()
{
    auto& basic = nodePreferenceValue::Instance()->getBasicSet();
    const QString path = Prompt::getOpenFileName(this, tr("Open File"), basic.getOpenPath(),
                                                 tr("Default Parameter File (*.VTD)"));
    if (path.isEmpty())
        return;
    // The folder is remembered before the file is opened, so it is kept even when the file turns
    // out to be unreadable or invalid.
    basic.setOpenPath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Prompt::warning(this, tr("Warning!"), tr("File Opened in Failure!"));
        return;
    }
    QDomDocument doc;
    // Parsing comes before the store is touched: a file that fails here leaves stored values and
    // open panels as they were.
    if (!XmlDepth::parse(file.readAll(), doc)) {
        Prompt::warning(this, tr("Warning!"), tr("Invalid File Format!"));
        return;
    }
    QDomElement root = doc.documentElement();
    store().ReadFromXML(root);

    // The panels and the catalogue show the loaded values: both are built
    // anew, on the method that was pressed.
    QList<int> rows;
    // Indexes of the old model die with it, so the place is kept as row numbers from the top down.
    // The third method of the second group gives 2, then 1 in front of it: [1, 2], which the loop
    // below follows through the new model.
    for (QModelIndex i = m_treeView->currentIndex(); i.isValid(); i = i.parent())
        rows.prepend(i.row());
    if (m_shown) {
        m_shown->hide();
        m_panelLayout->removeWidget(m_shown);
    }
    delete m_messageBox.data();
    // This empties the panel cache, so edits not yet applied are discarded in favour of the loaded
    // values.
    buildCatalogue();
    QModelIndex current;
    for (int row : rows)
        current = m_model->index(row, 0, current);
    // With no current index before the load the row list is empty and nothing is found; the first
    // method is then shown, as on opening.
    if (!current.isValid())
        current = firstMethod();
    m_treeView->expand(current.parent());
    m_treeView->setCurrentIndex(current);
    selectedChangedSlot(current);
}
