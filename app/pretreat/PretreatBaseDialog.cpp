/*
 * Lets the user pick data nodes from the project tree, runs a pretreatment command on a copy of
 * them, previews the data before and after, and puts the result into the project. Adding or
 * removing a node emits matChanged, which marks the result as outdated and, with the preview
 * ticked, recalculates. calculateWith is the shared run: it resolves the input, passes the
 * parameters and calls applyCommand. Flags carry the state between the steps: m_recalculate allows
 * a run, m_upToDate lets OK skip calculating, and m_resultFresh tells whether m_result matches the
 * present choice. initLayout creates the widgets, so it has to come before the methods that use
 * them.
 */
#include "pretreat/PretreatBaseDialog.h"

#include "plots/QwtPlotZoomerEx.h"
#include "tree/DataChoice.h"
#include "tree/DataTreeStart.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"

#include "core/Msg.h"
#include "core/NodeBase.h"
#include "core/Progress.h"
#include "matrix/NodeMatrix.h"
#include "pretreat/NodeCommandPretreat.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_panner.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

#include <cmath>

using namespace VLT::Interfaces;

namespace {

QPushButton* iconButton(const QString& text, const char* icon, QWidget* parent)
{
    return new QPushButton(QIcon(QStringLiteral(":/res/") + QLatin1String(icon)), text, parent);
}

// The canvas is set before the zoomer, panner and magnifier are made, since they work on it. The
// zoomer goes back through the reference parameter.
QwtPlot* makePlot(QWidget* parent, QwtPlotZoomerEx*& zoomer, int minimumHeight)
{
    auto* plot = new QwtPlot(parent);
    auto* canvas = new QwtPlotCanvas(plot);
    canvas->setFrameStyle(QFrame::Box | QFrame::Plain);
    canvas->setLineWidth(1);
    canvas->setPalette(Qt::white);
    plot->setCanvas(canvas);
    zoomer = new QwtPlotZoomerEx(canvas, true);
    auto* panner = new QwtPlotPanner(canvas);
    panner->setMouseButton(Qt::LeftButton, Qt::ControlModifier);
    auto* magnifier = new QwtPlotMagnifier(canvas);
    magnifier->setMouseButton(Qt::NoButton);
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        plot->axisWidget(axis)->setMargin(0);
        plot->axisScaleDraw(axis)->enableComponent(QwtAbstractScaleDraw::Backbone, false);
    }
    plot->setMinimumSize(160, minimumHeight);
    // An explicit hide keeps the plot hidden when its parent is shown; it appears when plotMatrix
    // or refreshPreview calls show().
    plot->hide();
    return plot;
}

QGroupBox* plotGroup(const QString& title, QwtPlot* plot, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QHBoxLayout(group);
    plot->setParent(group);
    layout->addWidget(plot);
    return group;
}

// Relative tolerance: 1000 and 1000 + 1e-10 are near, the limit there being about 1e-9. Zero
// matches nothing but zero, and the <= is what makes 0 and 0 equal.
bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-12 * std::max(std::abs(a), std::abs(b));
}

bool sameRect(const QRectF& a, const QRectF& b)
{
    return near(a.x(), b.x()) && near(a.y(), b.y()) && near(a.width(), b.width()) && near(a.height(), b.height());
}

} // namespace

PretreatBaseDialog::PretreatBaseDialog(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : QDialog(parent)
    , m_treeModel(treeModel)
    , m_project(project)
    , m_colors{Qt::blue,        Qt::red,     Qt::green,   Qt::darkGreen, Qt::black,   Qt::darkMagenta,
               Qt::darkGray,    Qt::cyan,    Qt::magenta, Qt::darkRed,   Qt::darkCyan, Qt::darkBlue}
{
    // setWindowFlags replaces the whole set, so each title bar button that is wanted has to be
    // named.
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
}

// Defined where NodeMatrix is a complete type, which the smart pointers to matrices need in order
// to delete them.
PretreatBaseDialog::~PretreatBaseDialog() = default;

QSize PretreatBaseDialog::sizeHint() const
{
    return {800, 650};
}

QPushButton* PretreatBaseDialog::okButton() const
{
    return m_buttonBox->button(QDialogButtonBox::Ok);
}

// Meant to run once per dialog, because a widget takes a single top-level layout. A null
// parameters widget leaves the first row of the page empty.
void PretreatBaseDialog::initLayout(QWidget* parameters)
{
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    m_treeView = new QTreeView(splitter);
    m_treeView->setModel(m_treeModel);
    m_treeView->setExpandsOnDoubleClick(true);
    m_treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* right = new QFrame(splitter);
    auto* rightGrid = new QGridLayout(right);
    rightGrid->setContentsMargins(6, 0, 6, 0);

    auto* selection = new QGroupBox(tr("Data Selection"), right);
    auto* selectionGrid = new QGridLayout(selection);
    m_addBtn = iconButton(tr("Add"), "add_Btn.png", selection);
    m_removeBtn = iconButton(tr("Remove"), "delete_Btn.png", selection);
    m_chosenList = new QListWidget(selection);
    m_chosenList->setMinimumHeight(50);
    selectionGrid->addWidget(m_addBtn, 0, 0);
    selectionGrid->addWidget(m_removeBtn, 1, 0);
    selectionGrid->addWidget(m_chosenList, 0, 1, 2, 1);
    selectionGrid->setColumnStretch(1, 1);
    rightGrid->addWidget(selection, 0, 0);

    m_tabWidget = new QTabWidget(right);
    auto* page = new QWidget(m_tabWidget);
    m_paraGrid = new QGridLayout(page);
    if (parameters != nullptr)
        m_paraGrid->addWidget(parameters, 0, 0);
    m_previewBox = new QCheckBox(tr("Data Preview"), page);
    m_paraGrid->addWidget(m_previewBox, 1, 0);
    m_dataPlot = makePlot(page, m_dataZoomer, 80);
    m_resultPlot = makePlot(page, m_resultZoomer, 60);
    m_dataGroup = plotGroup(tr("Original Data"), m_dataPlot, page);
    m_resultGroup = plotGroup(tr("Results after Processing."), m_resultPlot, page);
    m_paraGrid->addWidget(m_dataGroup, 2, 0);
    m_paraGrid->addWidget(m_resultGroup, 3, 0);
    m_paraGrid->setRowStretch(2, 1);
    m_paraGrid->setRowStretch(3, 1);
    // A tab shows a single '&' as a shortcut mark.
    m_tabWidget->addTab(page, tr("Parameters Setting & Data Preview").replace(QLatin1Char('&'), QStringLiteral("&&")));
    rightGrid->addWidget(m_tabWidget, 1, 0);

    // Both panes are already children of the splitter; adding them again in this order fixes the
    // tree at the left.
    splitter->addWidget(m_treeView);
    splitter->addWidget(right);
    splitter->setSizes({180, 400});
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);

    auto* buttons = new QHBoxLayout;
    m_defaultBtn = iconButton(tr("Default Parameters"), "defPara_Btn.png", this);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton()->setText(tr("OK"));
    okButton()->setIcon(QIcon(QStringLiteral(":/res/OK_Btn.png")));
    m_buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    m_buttonBox->button(QDialogButtonBox::Cancel)->setIcon(QIcon(QStringLiteral(":/res/Cancel_Btn.png")));
    buttons->addStretch(1);
    buttons->addWidget(m_defaultBtn);
    buttons->addStretch(0);
    buttons->addWidget(m_buttonBox);

    auto* grid = new QGridLayout(this);
    grid->addWidget(splitter, 0, 0);
    grid->addLayout(buttons, 1, 0);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 0);
    setSizeGripEnabled(true);
    // Nothing is chosen yet, so there is nothing to preview, remove or calculate. Add waits for a
    // suitable node to become current in the tree.
    for (QWidget* widget : {static_cast<QWidget*>(m_previewBox), static_cast<QWidget*>(m_addBtn),
                            static_cast<QWidget*>(m_removeBtn), static_cast<QWidget*>(okButton())})
        widget->setEnabled(false);

    connect(m_previewBox, &QCheckBox::stateChanged, this, &PretreatBaseDialog::preViewYesOrNo);
    // OK closes through doThisAfterPressOK, which keeps the dialog open when
    // there is nothing sound to add.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &PretreatBaseDialog::doThisAfterPressOK);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_addBtn, &QPushButton::clicked, this, &PretreatBaseDialog::addMatrix);
    connect(m_removeBtn, &QPushButton::clicked, this, &PretreatBaseDialog::deleteMatrix);
    // Directly connected slots run in the order of connection: flags and preview are brought up to
    // date first, then hideThePlot clears up if the list has become empty, then the subclass hook
    // follows.
    connect(this, &PretreatBaseDialog::matChanged, this, &PretreatBaseDialog::doWhenParaOrMatChanged);
    connect(this, &PretreatBaseDialog::matChanged, this, &PretreatBaseDialog::hideThePlot);
    connect(this, &PretreatBaseDialog::matChanged, this, &PretreatBaseDialog::selfDoWhenMatChanged);
    // Each plot passes its zoom on to the other. The echo ends because QwtPlotZoomer::zoom does
    // nothing when given the rectangle it already shows.
    connect(m_dataZoomer, &QwtPlotZoomer::zoomed, this, &PretreatBaseDialog::updateTransformZoom);
    connect(m_resultZoomer, &QwtPlotZoomer::zoomed, this, &PretreatBaseDialog::updateOriginZoom);
    // A view without a model has no selection model. setModel replaces the selection model, so
    // this connection has to come after it.
    if (m_treeView->selectionModel() != nullptr)
        connect(m_treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &PretreatBaseDialog::enableOrDisableAddBtn);
    connect(m_defaultBtn, &QPushButton::clicked, this, &PretreatBaseDialog::setParaDefaultValue);

    // Placed after the connections, so that a current index set in here would also reach the Add
    // button.
    DataTreeStart::apply(*m_treeView);
}

void PretreatBaseDialog::setTitleAndIcon(const QString& title, const QString& icon)
{
    setWindowTitle(title);
    setWindowIcon(QIcon(QStringLiteral(":/res/") + icon));
}

// Needs the button box from initLayout. OK is rewired to close the dialog with Accepted at once,
// without calculating or adding a result to the project.
void PretreatBaseDialog::useAsFirstStep(const QString& title)
{
    setWindowTitle(title);
    okButton()->setText(tr("Next Step"));
    disconnect(m_buttonBox, &QDialogButtonBox::accepted, this, &PretreatBaseDialog::doThisAfterPressOK);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

// ---- choosing data ----

NodeBase* PretreatBaseDialog::currentTreeNode() const
{
    return ProjectTreeModel::nodeOf(m_treeView->currentIndex());
}

void PretreatBaseDialog::setCurrentTreeIndex(const QModelIndex& index)
{
    // An invalid index would clear the current item, so it is ignored.
    if (index.row() < 0 || index.column() < 0 || index.model() == nullptr)
        return;
    m_treeView->setCurrentIndex(index);
    // No change signal when the index was current already.
    enableOrDisableAddBtn();
}

void PretreatBaseDialog::enableOrDisableAddBtn()
{
    // The answer depends on what is already chosen, which is why addMatrix and deleteMatrix ask
    // again after changing the list.
    if (NodeBase* node = currentTreeNode())
        m_addBtn->setEnabled(DataChoice::canAdd(node, m_chosenGUIDs, m_project));
}

// The list widget and m_chosenGUIDs must stay in step: each item carries its GUID in UserRole so
// that deleteMatrix can find the matching entry.
void PretreatBaseDialog::addMatrix(bool)
{
    NodeBase* node = currentTreeNode();
    if (node == nullptr)
        return;
    auto* item = new QListWidgetItem(node->GetName(), m_chosenList);
    item->setData(Qt::UserRole, node->GetGUID());
    if (const QIcon* icon = node->GetIcon())
        item->setIcon(*icon);
    m_chosenList->setCurrentItem(item);
    m_chosenGUIDs << node->GetGUID();
    m_removeBtn->setEnabled(true);
    m_previewBox->setEnabled(true);
    // The choice is complete before the signal goes out, as its slots may start a calculation from
    // m_chosenGUIDs straight away.
    enableOrDisableAddBtn();
    emit matChanged();
}

void PretreatBaseDialog::deleteMatrix(bool)
{
    QListWidgetItem* item = m_chosenList->currentItem();
    if (item == nullptr)
        return;
    // The GUID is read before the item is deleted. takeItem hands the item's ownership to the
    // caller, hence the delete.
    m_chosenGUIDs.removeOne(item->data(Qt::UserRole).toString());
    delete m_chosenList->takeItem(m_chosenList->row(item));
    if (m_chosenList->count() == 0) {
        m_removeBtn->setEnabled(false);
        m_previewBox->setEnabled(false);
    }
    enableOrDisableAddBtn();
    emit matChanged();
}

// On success m_input points to the matrix to treat; on failure it is null, which
// doThisAfterPressOK takes as nothing to add.
bool PretreatBaseDialog::prepareInputMatrix()
{
    // An input of an earlier choice never stands in for the present one.
    m_input = nullptr;
    m_ownedInput.reset();
    DataChoice::Matrix choice;
    if (!DataChoice::resolve(m_chosenGUIDs, m_project, choice))
        return false;
    m_input = choice.matrix;
    // m_input does not own its matrix. One built for this choice has to be held here for as long
    // as m_input is used.
    m_ownedInput = std::move(choice.owned);
    return true;
}

// False means that no node or more than two are chosen. True says nothing about the count, which
// may still be 0.
bool PretreatBaseDialog::getVariableCount(int& count) const
{
    count = 0;
    if (m_chosenGUIDs.isEmpty() || m_chosenGUIDs.size() > 2)
        return false;
    DataChoice::variables(m_chosenGUIDs, m_project, count);
    return true;
}

// Accepts one or two chosen nodes, like getVariableCount; both outputs are cleared first, so a
// false answer leaves no old values behind.
bool PretreatBaseDialog::getSampleCountAndYTitles(int& count, QVector<QString>& yTitles) const
{
    count = 0;
    yTitles.clear();
    if (m_chosenGUIDs.isEmpty() || m_chosenGUIDs.size() > 2)
        return false;
    DataChoice::samplesAndYTitles(m_chosenGUIDs, m_project, count, yTitles);
    return true;
}

// ---- running ----

bool PretreatBaseDialog::applyCommand(NodeBase* source, NodeCommandPretreat* command, const QStringList& yTitles)
{
    // Leaves the run flags as they were, so this false does not count as a failed run.
    auto* matrix = qobject_cast<NodeMatrix*>(source);
    if (matrix == nullptr || command == nullptr)
        return false;
    // The command works on a copy, so the source stays unchanged even if the run fails halfway.
    std::unique_ptr<NodeMatrix> copy = DataChoice::plainCopy(*matrix);
    if (!copy) {
        // A reference whose parts do not fit fails without a box.
        if (source->GetNodeType() == NodeBase::NT_NodeMatrixDataRef) {
            m_lastRunFailed = true;
            m_resultFresh = false;
        }
        return false;
    }
    // Messages are relayed for this run alone. Without the disconnect, a command used again would
    // report each message once per earlier run as well.
    const QMetaObject::Connection messages
        = connect(command, &NodeBase::reportMsg, this, &PretreatBaseDialog::reportMsg);
    // Neither paused nor stopped: a run started here goes to its end.
    const VLT_VeltraneDLL_Control_Data control;
    const int code = command->Apply2Matrix(copy.get(), yTitles, false, control);
    disconnect(messages);
    // m_result still holds the matrix of an earlier run here; clearing m_resultFresh keeps it from
    // being handed out.
    if (code != 0) {
        m_lastRunFailed = true;
        m_resultFresh = false;
        popFailedMessage();
        return false;
    }
    m_result = std::move(copy);
    m_lastRunFailed = false;
    m_resultFresh = true;
    return true;
}

// A successful run clears m_recalculate, so further calls return at once until data or parameters
// change. If the input cannot be resolved or the subclass is not ready, the flag stays set and a
// later call tries again.
void PretreatBaseDialog::calculateWith(NodeCommandPretreat* command)
{
    // The input and the treated copy are whole data sets, made here.
    const bool held = MemoryGuard::within([&] {
        // The order matters: with m_recalculate false the input is not resolved again, so m_input
        // and the result made from it stay as they are.
        if (!m_recalculate || !prepareInputMatrix() || !readyToRun())
            return;
        passValues();
        if (applyCommand(m_input, command, responseTitles())) {
            // Drawing is left to refreshPreview, so a run without a preview costs no plotting.
            m_dataPlotStale = true;
            m_resultPlotStale = true;
            m_recalculate = false;
        } else {
            hidePlots();
        }
    });
    if (!held) {
        // The box said why: OK adds no failure box of its own after it.
        ++m_failureBoxes;
        m_lastRunFailed = true;
        m_resultFresh = false;
        hidePlots();
    }
}

// Without the preview this just marks the result as outdated and leaves the run to OK. With it,
// the run happens now; m_upToDate stays false, so OK calls calculate again, but m_recalculate is
// already false and the fresh result is used.
void PretreatBaseDialog::doWhenParaOrMatChanged()
{
    okButton()->setEnabled(m_chosenList->count() > 0);
    m_upToDate = false;
    m_recalculate = true;
    m_resultFresh = false;
    if (!m_previewBox->isChecked())
        return;
    calculate();
    // Stops the same data and parameters from being run, and reported, a second time. The next
    // change sets m_recalculate again.
    if (m_lastRunFailed)
        m_recalculate = false;
    else
        refreshPreview();
}

// Calculates on ticking and on unticking alike; when nothing has changed, m_recalculate makes the
// call cheap. Afterwards m_upToDate is true, so OK uses the outcome as it stands.
void PretreatBaseDialog::preViewYesOrNo(int state)
{
    m_upToDate = false;
    calculate();
    m_upToDate = true;
    if (m_lastRunFailed) {
        m_recalculate = false;
        return;
    }
    if (state == Qt::Unchecked)
        hidePlots();
    else if (state == Qt::Checked)
        refreshPreview();
}

void PretreatBaseDialog::refreshPreview()
{
    if (m_input == nullptr || !m_result)
        return;
    // Curves are rebuilt after a new run; otherwise the hidden plot is shown again with its curves
    // and zoom intact.
    if (m_dataPlotStale) {
        plotMatrix(m_input, m_dataPlot, m_dataZoomer);
        m_dataPlotStale = false;
    } else {
        m_dataPlot->show();
    }
    if (m_resultPlotStale) {
        plotMatrix(m_result.get(), m_resultPlot, m_resultZoomer);
        m_resultPlotStale = false;
    } else {
        m_resultPlot->show();
    }
}

void PretreatBaseDialog::hidePlots()
{
    m_dataPlot->hide();
    m_resultPlot->hide();
}

void PretreatBaseDialog::hideThePlot()
{
    if (m_chosenList->count() != 0)
        return;
    // Unticking a ticked box runs preViewYesOrNo, which returns early after a failed run. The
    // explicit hidePlots covers that case.
    m_previewBox->setChecked(false);
    hidePlots();
}

void PretreatBaseDialog::popFailedMessage()
{
    // Counted so that doThisAfterPressOK can tell whether a box has already appeared during the
    // click.
    ++m_failureBoxes;
    Prompt::information(nullptr, tr("Information"), tr("Calculation Failed"));
}

// ---- drawing ----

void PretreatBaseDialog::plotMatrix(const NodeMatrix* matrix, QwtPlot* plot, QwtPlotZoomerEx* zoomer)
{
    // Keeps the plot from redrawing for each curve attached; replot is called explicitly below.
    plot->setAutoReplot(false);
    // True deletes the old curves as well as detaching them.
    plot->detachItems(QwtPlotItem::Rtti_PlotCurve, true);
    const arma::Mat<double>* data = matrix != nullptr ? matrix->getMat() : nullptr;
    if (data != nullptr && data->n_cols > 0) {
        // Variables are numbered from 1 on the x axis, so three columns give x = 1, 2, 3.
        QVector<double> x(int(data->n_cols));
        for (int j = 0; j < x.size(); ++j)
            x[j] = j + 1;
        for (arma::uword i = 0; i < data->n_rows; ++i) {
            const arma::Row<double> row = data->row(i);
            auto* curve = new QwtPlotCurve(QString());
            // The colours repeat after twelve rows: row 12 gets 12 mod 12 = 0, blue again. Width 0
            // is a cosmetic pen, one pixel at any scale.
            curve->setPen(QPen(m_colors.at(int(i % arma::uword(m_colors.size()))), 0, Qt::SolidLine));
            curve->setSamples(x, QVector<double>(row.begin(), row.end()));
            curve->attach(plot);
        }
    }
    // A previous zoom has fixed the axis scales. They must return to automatic and be replotted
    // before setZoomBase, which takes the current scales as the full view for the new curves.
    plot->setAxisAutoScale(QwtPlot::yLeft);
    plot->setAxisAutoScale(QwtPlot::xBottom);
    plot->replot();
    zoomer->setZoomBase(true);
    plot->replot();
    plot->show();
}

void PretreatBaseDialog::updateTransformZoom(const QRectF& rect)
{
    // The full view is not passed on, because each plot has a base of its own that fits its own
    // values.
    if (!sameRect(rect, m_dataZoomer->zoomBase()))
        m_resultZoomer->zoom(rect);
}

void PretreatBaseDialog::updateOriginZoom(const QRectF& rect)
{
    if (!sameRect(rect, m_resultZoomer->zoomBase()))
        m_dataZoomer->zoom(rect);
}

// ---- finishing ----

NodeMatrix* PretreatBaseDialog::getResultMatrix()
{
    // Returns null when the last run failed or gave nothing. The matrix still belongs to the
    // dialog, so the pointer ends with the next successful run, with addMatrixToProjectNode or
    // with the dialog.
    if (!m_upToDate)
        calculate();
    if (!m_result || !m_resultFresh)
        return nullptr;
    if (m_input != nullptr)
        m_result->SetName(m_input->GetName());
    return m_result.get();
}

void PretreatBaseDialog::doThisAfterPressOK()
{
    if (m_chosenList->count() == 0)
        return;
    // Compared at the end so that one click brings one failure box: if the count goes from 2 to 3
    // during calculate, the user has already been told.
    const int boxesBefore = m_failureBoxes;
    if (!m_upToDate)
        calculate();
    if (m_result && m_resultFresh) {
        addMatrixToProjectNode();
        accept();
        return;
    }
    // Data of a kind no command takes: nothing to add.
    if (m_input == nullptr) {
        accept();
        return;
    }
    // A failed run: the last result was made with other data or parameters.
    if (m_failureBoxes == boxesBefore)
        popFailedMessage();
}

void PretreatBaseDialog::addMatrixToProjectNode()
{
    if (!m_result || m_project == nullptr)
        return;
    // The model is told before and after the tree changes, so that views drop their indexes
    // instead of using outdated ones.
    if (m_treeModel != nullptr)
        m_treeModel->beginResetModel();
    // Ownership passes to the project with PushBackChildNode. m_result is null from here on, so
    // the same matrix cannot be added twice.
    NodeMatrix* result = m_result.release();
    result->SetName(m_project->AssignNewChildName(result->GetName(), false));
    m_project->PushBackChildNode(result);
    m_resultFresh = false;
    if (m_treeModel != nullptr)
        m_treeModel->endResetModel();
}
