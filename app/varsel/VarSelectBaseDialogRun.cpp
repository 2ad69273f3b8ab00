// The variable-selection dialog around a run: checks, the batch run, the
// results plot and table, their sorting and the reduced data added on OK.

#include "VarSelectBaseDialog.h"

#include "batch/BatchTreatmentDlg.h"
#include "plots/QwtPlotZoomerEx.h"
#include "tree/DataChoice.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/Prompt.h"

#include "batch/NodeBatchTreatment.h"
#include "matrix/NodeMatrix.h"
#include "varsel/NodeCommandVarSel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <iterator>

using namespace VLT::Interfaces;

namespace {

// Method codes for which checkY insists on whole-number y values. needsClassLabels searches the
// table from front to back, so the order of the entries carries no meaning. A code left out lets
// any chosen y through without a look at its values.
const int kClassLabelMethods[] = {
    0x100300, 0x100400, 0x100700, 0x100A00, 0x100B00, 0x100F00, 0x101102, 0x101104, 0x101202, 0x101204, 0x101600,
    0x101800, 0x102100, 0x50300,  0x50400,  0x50700,  0x50800,  0x50C00,  0x50D00,  0x51100,  0x51102,  0x51200,
    0x51202,  0x51300,  0x51600,  0x51900,  0x51B00,  0x51E00,  0x52000,  0x52300,  0x52400,  0x52500};

// Takes a bare file name: "up.png" becomes the Qt resource path ":/res/up.png".
QIcon resIcon(const char* file)
{
    return QIcon(QStringLiteral(":/res/") + QLatin1String(file));
}

// The number goes in as a double, not as text, because the table widget compares cells by this
// value when it sorts: 9 comes before 10, while the texts "9" and "10" would sort the other way
// round.
QTableWidgetItem* numberItem(double value)
{
    auto* item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, value);
    return item;
}

// The curve owns its symbol, and the plot can delete an attached curve: plotVariableValues does so
// when it clears the plot. The returned pointer is therefore good only until the next plot is
// built.
QwtPlotCurve* markerCurve(const QString& title, QwtSymbol::Style style, const QBrush& brush, const QPen& pen,
                          QwtPlot* plot)
{
    auto* curve = new QwtPlotCurve(title);
    curve->setStyle(QwtPlotCurve::Dots);
    curve->setSymbol(new QwtSymbol(style, brush, pen, QSize(5, 5)));
    curve->setLegendAttribute(QwtPlotCurve::LegendShowSymbol, true);
    curve->attach(plot);
    return curve;
}

// plotVariableValues nulls the curve members before it rebuilds them and leaves the lower
// threshold curve null on a one-sided plot, so a missing curve is passed over.
void setPoints(QwtPlotCurve* curve, const QVector<double>& x, const QVector<double>& y)
{
    if (curve != nullptr)
        curve->setSamples(x, y);
}

} // namespace

bool VarSelectBaseDialog::needsClassLabels(int methodCode)
{
    return std::find(std::begin(kClassLabelMethods), std::end(kClassLabelMethods), methodCode)
           != std::end(kClassLabelMethods);
}

// ---- Run and OK ----

bool VarSelectBaseDialog::checkY()
{
    // isHidden is true only when the box itself was hidden, that is, when the method has no y.
    // isVisible would also be false while the box sits on a tab that is not in front, and the
    // check would be skipped by mistake.
    if (m_yCombo->isHidden())
        return true;
    const QString y = m_yCombo->currentText();
    if (y.isEmpty()) {
        warn(tr("Please Select Dependent Variable y First."));
        return false;
    }
    // For the other methods a chosen name is enough, and the data set is not even looked up.
    if (!needsClassLabels(m_methodCode))
        return true;
    NodeMatrix* data = getDataNode();
    if (data == nullptr) {
        warn(tr("Please Select Data Set First."));
        return false;
    }
    // The combo box holds only a title, so the column is found by name. indexOf gives -1 for a
    // title the data does not have, and col() needs an index below n_cols, so both ends are
    // checked before the loop.
    const int column = data->getY_Title().indexOf(y);
    const arma::mat* ys = data->getY();
    if (column < 0 || ys == nullptr || column >= int(ys->n_cols)) {
        warn(tr("Please Select Dependent Variable y First."));
        return false;
    }
    // Labels are stored as doubles: 3.0 leaves a fraction of 0 and passes, 2.5 leaves 0.5 and is
    // refused. The first bad value ends the check, so the user sees one message however many there
    // are.
    for (double value : ys->col(arma::uword(column)))
        // NaN and infinity would pass the fraction test alone.
        if (!std::isfinite(value) || std::fabs(value - std::trunc(value)) > 1e-9) {
            warn(tr("Please Select Class Label y (Each element in the y vector is an integer) First."));
            return false;
        }
    return true;
}

bool VarSelectBaseDialog::checkSegments()
{
    // A dialog without the cross-validation page runs without segments.
    if (m_tabWidget->indexOf(m_cvPage) < 0)
        return true;
    // Every row needs text in its third column. A cell that was never filled has no item at all,
    // hence the null test before the text is read. Only emptiness is tested, not whether the text
    // is a usable segment number.
    for (int row = 0; row < m_segTable->rowCount(); ++row) {
        const QTableWidgetItem* item = m_segTable->item(row, 2);
        if (item == nullptr || item->text().isEmpty()) {
            warn(tr("Please Check the Sample Table for Cross-validation."));
            return false;
        }
    }
    return true;
}

void VarSelectBaseDialog::on_computeBtn_clicked_base()
{
    // The second check is skipped when the first one fails, so the user gets one warning at a
    // time.
    if (!checkY() || !checkSegments())
        return;
    // The snapshot stands for the results shown, so only a run that
    // finished replaces it.
    if (runSelection())
        saveOtherPara();
}

void VarSelectBaseDialog::on_computeBtn_clicked()
{
    runSelection();
}

// OK adds the listed selection only if it belongs to the parameters now set. An empty table has
// nothing to add. Changed parameters need a new run, which the user must agree to; any other
// answer leaves the dialog open with the old results.
void VarSelectBaseDialog::on_okBtn_clicked_base()
{
    if (!checkSegments())
        return;
    if (m_resultTable->rowCount() == 0) {
        warn(tr("Variable Selection results is empty."));
        return;
    }
    if (isOtherParaChanged()) {
        const auto answer = Prompt::warning(
            this, tr("Warning!"), tr("Parameters Setting Success. Do You Want to Apply them for New Running Now?"),
            QMessageBox::Ok | QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return;
        // Adding the old selection under the new parameters would record a
        // run that never happened: a failed or cancelled run adds nothing.
        if (!runSelection())
            return;
        // Renewed only after the run succeeded, so after a failed one the next OK still compares
        // with the parameters of the last finished run.
        saveOtherPara();
    }
    on_okBtn_clicked();
    accept();
}

void VarSelectBaseDialog::on_okBtn_clicked()
{
    addResultToProject(command());
}

// Null means there is nothing to run on, so callers test the result before they pass it to
// runBatch or runHere, which both give the pointer away at once.
std::unique_ptr<NodeMatrix> VarSelectBaseDialog::workingCopy()
{
    if (isDataListEmpty())
        return nullptr;
    NodeMatrix* data = getDataNode();
    return data != nullptr ? DataChoice::plainCopy(*data) : nullptr;
}

void VarSelectBaseDialog::setFixedParameters(NodeCommandVarSel* command)
{
    // These are the settings that relist and reselect can change without a new run. The include
    // and exclude lists hold zero-based column indices, while the dialog shows variable numbers
    // counted from 1.
    command->setParm0(m_thresholdSpin->value(), m_maxVarNumSpin->value(), getForceIncludeIndex(),
                      getForceExcludeIndex());
}

bool VarSelectBaseDialog::runBatch(std::unique_ptr<NodeMatrix> copy)
{
    NodeBase* output = nullptr;
    int result = -1;
    bool toldWhy = false;
    {
        // The inner scope destroys the batch dialog before the output is deleted. Its result, and
        // whether it has already explained a failure, are therefore copied out while it still
        // exists.
        BatchTreatmentDlg run(m_batchNode.get(), output, copy.release(), true, nullptr, nullptr, nullptr, nullptr,
                              getSelectedYTitles(), false, true, false, this);
        run.takeOverInputs();
        // Start is triggered before exec, so the modal dialog needs no click from the user to
        // begin.
        run.on_pushButtonStart_clicked();
        Prompt::exec(run);
        result = run.m_result;
        toldWhy = run.toldWhy();
    }
    // The command keeps what the dialog shows; the reduced matrix is not kept.
    delete output;
    // A failure the batch dialog has already explained gets no second box, but the caller still
    // receives false.
    if (result != 0 && !toldWhy)
        showCalculationFailed();
    return result == 0;
}

// Runs the command directly, without the batch dialog. The output comes back through the
// reference, and runHere deletes it.
int VarSelectBaseDialog::applyBatchHere(NodeBase*& output, NodeMatrix* copy)
{
    VLT_VeltraneDLL_Control_Data control;
    return m_batchNode->Apply2Matrix(output, copy, true, nullptr, nullptr, nullptr, nullptr, getSelectedYTitles(),
                                     control);
}

bool VarSelectBaseDialog::runHere(std::unique_ptr<NodeMatrix> copy, const char* function)
{
    NodeBase* output = nullptr;
    int result = -1;
    const QString title = tr("Warning!");
    try {
        result = applyBatchHere(output, copy.release());
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler must stand first. The code -4
        // leads it to the same out-of-memory message as a command that returns -4 itself.
        result = -4;
    } catch (const std::exception& e) {
        // The message names the function given by the caller and the exception's own text. It
        // returns at once because the result code, still -1, would add nothing.
        Prompt::warning(nullptr, title,
                        tr("Calculate failed!")
                            + QStringLiteral("\n\nexception in %1():  %2")
                                  .arg(QLatin1String(function), QString::fromLocal8Bit(e.what())));
        showCalculationFailed();
        return false;
    } catch (...) {
        Prompt::warning(nullptr, title, tr("Calculate failed!"));
        showCalculationFailed();
        return false;
    }
    // Freed after a failed result too; the pointer may still be null, which delete accepts. What
    // counts is the selection held by the command.
    delete output;
    if (result != 0) {
        // The refusal says why; a failure box after it would add nothing.
        if (!m_batchNode->refusal().isEmpty()) {
            Prompt::warning(nullptr, title, m_batchNode->refusal());
            return false;
        }
        if (result == -4)
            Prompt::warning(nullptr, title, tr("Out of Memory!"));
        showCalculationFailed();
        return false;
    }
    return true;
}

void VarSelectBaseDialog::listSelection(NodeCommandVarSel* command)
{
    // Lets relist work from now on: before a first selection has been listed there is nothing to
    // refresh.
    m_resultListed = true;
    fillResultTable(command);
}

void VarSelectBaseDialog::relist(NodeCommandVarSel* command)
{
    if (!m_resultListed)
        return;
    // The command gets the changed settings and the table is rewritten from the selection it
    // holds; no new run starts here.
    setFixedParameters(command);
    fillResultTable(command);
}

// The order matters. plotVariableValues creates the curves that the next two calls fill, and
// markSelectedVariables builds the state map from which the table takes its third column.
void VarSelectBaseDialog::showValues(NodeCommandVarSel* command, const arma::mat& values, bool oneSided)
{
    plotVariableValues(values, m_resultPlot, oneSided);
    drawThresholdLines(values, m_resultPlot, m_thresholdSpin->value(), oneSided);
    markSelectedVariables(values, m_resultPlot, command);
    fillResultTableWithValues(values, command);
}

void VarSelectBaseDialog::reselect(NodeCommandVarSel* command, const arma::mat& values, bool oneSided)
{
    // Needs the curves of an earlier showValues. The plotted values do not depend on the
    // threshold, so their curves stay and only the lines, marks and table are renewed.
    if (!m_resultPlotted)
        return;
    setFixedParameters(command);
    // When the new selection fails, lines, marks and table all keep their old state and still
    // agree with each other.
    if (!command->reSelectVar())
        return;
    drawThresholdLines(values, m_resultPlot, m_thresholdSpin->value(), oneSided);
    markSelectedVariables(values, m_resultPlot, command);
    fillResultTableWithValues(values, command);
}

void VarSelectBaseDialog::showCalculationFailed()
{
    Prompt::information(nullptr, tr("Information"), tr("Calculation Failed"));
}

bool VarSelectBaseDialog::addResultToProject(NodeCommandVarSel* command)
{
    if (command == nullptr || isDataListEmpty())
        return false;
    NodeMatrix* data = getDataNode();
    if (data == nullptr)
        return false;
    // The command changes this copy, not the data node. If it fails, the unique_ptr frees the copy
    // and the project tree stays as it was.
    std::unique_ptr<NodeMatrix> copy = DataChoice::plainCopy(*data);
    if (!copy)
        return false;
    copy->setAdditionalInfo(data->getAdditionalInfo());
    // Messages are passed on only while the command runs. Without the disconnect below, a second
    // call would connect again and report each message twice.
    const auto link = connect(command, &NodeBase::reportMsg, this, &VarSelectBaseDialog::reportMsg);
    VLT_VeltraneDLL_Control_Data control;
    const int result = command->Apply2Matrix(copy.get(), QStringList(), true, control);
    disconnect(link);
    if (result != 0) {
        showCalculationFailed();
        return false;
    }
    // Qt requires a model's structure to change between the two reset calls, or views keep indexes
    // to an outdated tree. With no model the node is added all the same.
    auto* model = qobject_cast<ProjectTreeModel*>(m_projectModel);
    if (model != nullptr)
        model->beginResetModel();
    // The name is settled before the copy joins the children, so it is not compared with itself.
    copy->SetName(m_projectNode->AssignNewChildName(copy->GetName()));
    m_projectNode->PushBackChildNode(copy.release());
    if (model != nullptr)
        model->endResetModel();
    return true;
}

// ---- results ----

void VarSelectBaseDialog::plotVariableValues(const arma::mat& values, QwtPlot* plot, bool oneSided)
{
    // With automatic replotting off, attaching many curves does not redraw the plot each time.
    plot->setAutoReplot(false);
    // Rtti_PlotItem matches every item, so all old curves are deleted here, including those the
    // members point to. That is why the members are nulled below.
    plot->detachItems(QwtPlotItem::Rtti_PlotItem, true);
    const arma::uword c = values.n_cols;
    QVector<double> x(static_cast<int>(c));
    // Variables are numbered from 1 on the axis: column 0 is drawn at x = 1.
    for (arma::uword j = 0; j < c; ++j)
        x[int(j)] = double(j + 1);
    for (arma::uword i = 0; i < values.n_rows; ++i) {
        auto* curve = new QwtPlotCurve(QString());
        QVector<double> y(static_cast<int>(c));
        for (arma::uword j = 0; j < c; ++j)
            y[int(j)] = values(i, j);
        curve->setSamples(x, y);
        curve->setPen(QPen(Qt::blue));
        curve->setItemAttribute(QwtPlotItem::Legend, false);
        curve->attach(plot);
    }
    m_upperThresholdCurve = m_lowerThresholdCurve = nullptr;
    m_selectedCurve = m_includedCurve = m_excludedCurve = nullptr;
    const int p = variables();
    if (p < 0)
        return;
    // With 10 variables and 12 columns, the red curve covers x = 11 and 12. It takes its values
    // from the first row only.
    if (c > arma::uword(p) && values.n_rows > 0) {
        // Columns past the data's variables (added noise) are drawn apart.
        auto* extra = new QwtPlotCurve(QString());
        QVector<double> ex;
        QVector<double> ey;
        for (arma::uword j = arma::uword(p); j < c; ++j) {
            ex << double(j + 1);
            ey << values(0, j);
        }
        extra->setSamples(ex, ey);
        extra->setPen(QPen(Qt::red));
        extra->setItemAttribute(QwtPlotItem::Legend, false);
        extra->attach(plot);
    }
    plot->setAxisAutoScale(QwtPlot::xBottom);
    plot->setAxisAutoScale(QwtPlot::yLeft);
    plot->replot();
    plot->show();
    // The threshold and marker curves are attached empty; drawThresholdLines and
    // markSelectedVariables fill them.
    m_upperThresholdCurve = addLineCurve(plot);
    if (!oneSided)
        m_lowerThresholdCurve = addLineCurve(plot);
    addMarkerCurves(plot);
}

QwtPlotCurve* VarSelectBaseDialog::addLineCurve(QwtPlot* plot)
{
    auto* curve = new QwtPlotCurve(QString());
    curve->setPen(QPen(Qt::black));
    curve->setItemAttribute(QwtPlotItem::Legend, false);
    curve->attach(plot);
    return curve;
}

void VarSelectBaseDialog::addMarkerCurves(QwtPlot* plot)
{
    // Attached after the value curves, so the marks lie on top. Included comes after selected, so
    // a variable in both lists shows yellow.
    m_selectedCurve = markerCurve(tr("Selected"), QwtSymbol::Ellipse, QBrush(Qt::red), QPen(Qt::blue), plot);
    m_includedCurve
        = markerCurve(tr("Included by Force"), QwtSymbol::Ellipse, QBrush(Qt::yellow), QPen(Qt::blue), plot);
    m_excludedCurve
        = markerCurve(tr("Excluded by Force"), QwtSymbol::XCross, QBrush(Qt::NoBrush), QPen(Qt::darkMagenta), plot);
    plot->insertLegend(new QwtLegend, QwtPlot::TopLegend);
    m_resultPlotted = true;
}

void VarSelectBaseDialog::drawThresholdLines(const arma::mat& values, QwtPlot* plot, double threshold,
                                             bool oneSided)
{
    const double c = double(values.n_cols);
    // A horizontal line needs two points: threshold 1.5 with 200 columns runs from (0, 1.5) to
    // (200, 1.5), and its mirror lies at -1.5.
    setPoints(m_upperThresholdCurve, {0.0, c}, {threshold, threshold});
    if (!oneSided)
        setPoints(m_lowerThresholdCurve, {0.0, c}, {-threshold, -threshold});
    // Zooming fixes the axis scales, so autoscaling is turned on again and applied before the
    // zoomer takes the current scales as its base. Otherwise zooming out would lead back to an old
    // range.
    plot->setAxisAutoScale(QwtPlot::xBottom);
    plot->setAxisAutoScale(QwtPlot::yLeft);
    plot->replot();
    m_zoomer->setZoomBase(true);
    plot->replot();
}

void VarSelectBaseDialog::markSelectedVariables(const arma::mat& values, QwtPlot* plot, NodeCommandVarSel* command)
{
    // Emptied first, or variables from an earlier selection would keep their state.
    m_varStates.clear();
    // An index past the matrix, or a matrix without rows, gives a mark at height 0 instead of an
    // out-of-range read.
    auto valueAt = [&values](unsigned int j) { return j < values.n_cols && values.n_rows > 0 ? values(0, j) : 0.0; };
    QVector<double> sx;
    QVector<double> sy;
    for (unsigned int s : command->getSelectedIndex()) {
        sx << double(s + 1);
        sy << valueAt(s);
        m_varStates[int(s + 1)] = tr("Selected");
    }
    QVector<double> ix;
    QVector<double> iy;
    // Runs after the selected loop so that its state overwrites "Selected": index 4 in both lists
    // ends as variable 5, "Included by Force". Excluded variables get a mark but no state.
    for (unsigned int i : getForceIncludeIndex()) {
        ix << double(i + 1);
        iy << valueAt(i);
        m_varStates[int(i + 1)] = tr("Included by Force");
    }
    QVector<double> ex;
    QVector<double> ey;
    for (unsigned int i : getForceExcludeIndex()) {
        ex << double(i + 1);
        ey << valueAt(i);
    }
    setPoints(m_selectedCurve, sx, sy);
    setPoints(m_includedCurve, ix, iy);
    setPoints(m_excludedCurve, ex, ey);
    plot->replot();
}

void VarSelectBaseDialog::fillResultTableWithValues(const arma::mat& values, NodeCommandVarSel* command)
{
    // With sorting on, the table could move a row as soon as a cell is set, and the next cell for
    // row k would land in another variable's row.
    m_resultTable->setSortingEnabled(false);
    m_resultTable->setRowCount(0);
    const arma::Col<unsigned int>& selected = command->getSelectedIndex();
    m_resultTable->setRowCount(int(selected.n_elem));
    for (arma::uword k = 0; k < selected.n_elem; ++k) {
        const unsigned int s = selected(k);
        m_resultTable->setItem(int(k), 0, numberItem(double(s + 1)));
        m_resultTable->setItem(int(k), 1,
                               numberItem(s < values.n_cols && values.n_rows > 0 ? values(0, s) : 0.0));
        if (m_varStates.contains(int(s + 1)))
            m_resultTable->setItem(int(k), 2, new QTableWidgetItem(m_varStates.value(int(s + 1))));
    }
    enableOrDisableOKBtn();
    // Rows were filled in the command's order; this sorts them by variable number and makes the
    // header icons agree.
    resetResultSort();
}

// The variant without values: number and state only. Rows come from the selection alone, so a
// forced variable the command did not select gets a state here but no row.
void VarSelectBaseDialog::fillResultTable(NodeCommandVarSel* command)
{
    m_resultTable->setSortingEnabled(false);
    m_resultTable->setRowCount(0);
    QMap<int, QString> states;
    const arma::Col<unsigned int>& selected = command->getSelectedIndex();
    for (unsigned int s : selected)
        states[int(s + 1)] = tr("Selected");
    // The text holds numbers counted from 1, like the map keys. "3, 7," marks 3 and 7, and the
    // empty part after the last comma is skipped. Unreadable text converts to 0, which matches no
    // row.
    for (const QString& part : m_forceIncludeEdit->text().split(QLatin1Char(','))) {
        if (part.trimmed().isEmpty())
            continue;
        states[int(part.trimmed().toDouble())] = tr("Included by Force");
    }
    m_resultTable->setRowCount(int(selected.n_elem));
    for (arma::uword k = 0; k < selected.n_elem; ++k) {
        const int number = int(selected(k) + 1);
        m_resultTable->setItem(int(k), 0, numberItem(number));
        m_resultTable->setItem(int(k), 1, new QTableWidgetItem(states.value(number)));
    }
    enableOrDisableOKBtn();
    resetResultSort();
}

// ---- sorting ----

void VarSelectBaseDialog::changeSort(int column)
{
    // The table has either three columns (number, value, state) or two (number, state); the count
    // decides which pair of sort methods applies.
    if (m_resultTable->columnCount() < 3) {
        changeSortTwoColumns(column);
        return;
    }
    if (column < 0 || column > 2)
        return;
    // The flag tells how the column was last sorted, so a click reverses it. After resetResultSort
    // column 0 is ascending: the first click sorts it descending with the "down" icon, the second
    // ascending again.
    const bool descending = m_sortAscending[column];
    m_resultTable->sortItems(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_sortAscending[column] = !descending;
    // Only the sorted column carries an icon; the empty QIcon clears the others.
    for (int c = 0; c < 3; ++c)
        if (QTableWidgetItem* header = m_resultTable->horizontalHeaderItem(c))
            header->setIcon(c == column ? resIcon(descending ? "down.png" : "up.png") : QIcon());
}

void VarSelectBaseDialog::resetResultSort()
{
    if (m_resultTable->columnCount() < 3) {
        resetResultSortTwoColumns();
        return;
    }
    m_resultTable->sortItems(0, Qt::AscendingOrder);
    // Must record the ascending order just applied, or the next click on column 0 would repeat it
    // instead of reversing it.
    m_sortAscending[0] = true;
    for (int c = 0; c < 3; ++c)
        if (QTableWidgetItem* header = m_resultTable->horizontalHeaderItem(c))
            header->setIcon(c == 0 ? resIcon("up.png") : QIcon());
}

// Same toggle as changeSort, bounded to columns 0 and 1.
void VarSelectBaseDialog::changeSortTwoColumns(int column)
{
    if (column < 0 || column > 1)
        return;
    const bool descending = m_sortAscending[column];
    m_resultTable->sortItems(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_sortAscending[column] = !descending;
    for (int c = 0; c < 2; ++c)
        if (QTableWidgetItem* header = m_resultTable->horizontalHeaderItem(c))
            header->setIcon(c == column ? resIcon(descending ? "down.png" : "up.png") : QIcon());
}

void VarSelectBaseDialog::resetResultSortTwoColumns()
{
    m_resultTable->sortItems(0, Qt::AscendingOrder);
    m_sortAscending[0] = true;
    for (int c = 0; c < 2; ++c)
        if (QTableWidgetItem* header = m_resultTable->horizontalHeaderItem(c))
            header->setIcon(c == 0 ? resIcon("up.png") : QIcon());
}
