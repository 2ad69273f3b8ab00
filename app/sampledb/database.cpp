/*
 * Shows the stored samples in a table with a search box and a context menu, and carries their data
 * to the project, a plot or a text file. The view, the model and the slots work together through
 * row indexes, which are turned into record ids before this class queries the sample table itself.
 * Deleting, averaging and previewing act on the selected rows, while the text export takes the
 * checked ones. Work that changes the stored records ends in refresh where this class has to
 * reload the view itself.
 */
#include "database.h"

#include "database/SampleTable.h"
#include "database/dataBaseModel.h"
#include "database/loadDataFromBase2Tab.h"
#include "import/selectMatrixForLoadDataDlg.h"
#include "plots/QwtPlotZoomerEx.h"
#include "sampledb/databaseLoadFromFile.h"
#include "tables/CustomizeTableView.h"
#include "widgets/Prompt.h"

#include "io/NumberText.h"
#include "io/WholeFile.h"
#include "matrix/NodeMatrix.h"
#include "prefs/nodePreferenceValue.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <QUuid>
#include <QVBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_panner.h>
#include <qwt_scale_widget.h>

#include <memory>

namespace NumberText = VLT::Interfaces::NumberText;
using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::WholeFile;
using VLT::Interfaces::nodePreferenceValue;

database::database(NodeBase* project, NodeMatrix* matrix, QWidget* parent)
    : QWidget(parent)
    , m_project(project)
    , m_matrix(matrix)
{
    // Comes before the model is built. The queries in this class name no connection and so use the
    // default one.
    SampleTable::createConnection();
    // Must run before the layout and the connections below, which use the widgets it creates.
    setupSearchBox();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_searchGroupBox);
    m_tableView = new CustomizeTableView("database_tableview", this);
    m_model = new dataBaseModel(m_matrix, this);
    m_tableView->setModel(m_model);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_tableView);

    connect(m_model, &dataBaseModel::refreshView, this, &database::refresh);
    connect(m_findButton, &QPushButton::clicked, this, &database::findData);
    connect(m_addToTableButton, &QPushButton::clicked, this, &database::loadDataToTab);
    connect(m_importButton, &QPushButton::clicked, this, &database::loadData);
    connect(m_tableView->horizontalHeader(), &QHeaderView::sectionClicked, m_model, &dataBaseModel::mSort);
    // Connected after the combo box has been filled. Adding the first item changes the index from
    // -1 to 0, which would otherwise already call the slot.
    connect(m_searchFieldCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &database::comBoxItemChanged);
    connect(m_tableView, &QWidget::customContextMenuRequested, this, &database::showTabContextMenu);
    // Closing the widget deletes it, so a pointer kept elsewhere is invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("DataBase"));
}

void database::setupSearchBox()
{
    m_searchGroupBox = new QGroupBox(this);
    m_searchFieldCombo = new QComboBox(m_searchGroupBox);
    // Each pair is a translated label and the column name that goes with it as item data. The
    // blank first entry stands for no search field; findData and comBoxItemChanged rely on it
    // being at index 0.
    const QList<QPair<QString, QString>> fields = {
        {QString(), QString()},
        {tr("User Name"), "Sam_RecordUserName"},
        {tr("Company Name"), "Sam_CompanyName"},
        {tr("Record Time"), "Sam_RecordDateTime"},
        {tr("Data Quality"), "Sam_DataQuality"},
        {tr("Instrumental Name"), "Sam_InstrumentName"},
        {tr("Sample Name"), "Sam_SampleName"},
        {tr("Experimental Condition"), "Sam_ExperimentCondition"},
        {tr("File Type"), "Sam_DataFileType"},
        {tr("Note 1"), "Sam_Note1"},
        {tr("Note 2"), "Sam_Note2"},
        {tr("Note 3"), "Sam_Note3"}};
    for (const auto& field : fields)
        m_searchFieldCombo->addItem(field.first, field.second);
    m_findEdit = new QLineEdit(m_searchGroupBox);
    m_matchPartRadio = new QRadioButton(tr("Match Part"), m_searchGroupBox);
    m_matchAllRadio = new QRadioButton(tr("Match all"), m_searchGroupBox);
    m_matchPartRadio->setChecked(true);
    m_findButton = new QPushButton(tr("Find"), m_searchGroupBox);
    m_addToTableButton = new QPushButton(tr("Add to Basic Table"), m_searchGroupBox);
    m_importButton = new QPushButton(tr("Import Data"), m_searchGroupBox);

    auto* box = new QVBoxLayout(m_searchGroupBox);
    auto* form = new QFormLayout;
    form->addRow(tr("Search Field"), m_searchFieldCombo);
    auto* findLabel = new QLabel(tr("Find what"), m_searchGroupBox);
    findLabel->setBuddy(m_findEdit);
    form->addRow(findLabel, m_findEdit);
    box->addLayout(form);
    auto* matchRow = new QHBoxLayout;
    matchRow->addWidget(m_matchPartRadio, 1);
    matchRow->addWidget(m_matchAllRadio, 1);
    matchRow->addWidget(m_findButton, 2);
    box->addLayout(matchRow);
    auto* actionRow = new QHBoxLayout;
    actionRow->addWidget(m_addToTableButton, 1);
    actionRow->addWidget(m_importButton, 1);
    box->addLayout(actionRow);
    m_searchGroupBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void database::refresh()
{
    m_model->resetQuery();
    // Fits the columns once to their present contents, so widths set by hand are lost on each
    // refresh.
    m_tableView->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
}

void database::loadData()
{
    databaseLoadFromFile import;
    // The table is refreshed whenever the dialog signals it, not just after the dialog has closed.
    connect(&import, &databaseLoadFromFile::updaModel, this, &database::refresh);
    Prompt::exec(import);
}

void database::findData()
{
    // Index 0 is the blank entry and -1 means no entry at all; neither names a column to search.
    if (m_searchFieldCombo->currentIndex() <= 0)
        return;
    m_model->findRecords(m_searchFieldCombo->currentData().toString(), m_findEdit->text(),
                         m_matchPartRadio->isChecked());
}

void database::comBoxItemChanged(int index)
{
    // With a real field chosen the old search text is selected, so typing replaces it. The blank
    // entry empties the text and reloads the table instead.
    if (index != 0) {
        m_findEdit->selectAll();
    } else {
        m_findEdit->clear();
        refresh();
    }
    m_model->clearFilter();
}

void database::loadDataToTab()
{
    selectMatrixForLoadDataDlg chooser(m_project, true);
    Prompt::exec(chooser);
    bool ok = false;
    const QString guid = chooser.getSelectedMatrix(ok);
    if (!ok || m_project == nullptr)
        return;
    // Owns a newly made matrix until it has received data. If the transfer leaves it empty, it is
    // deleted on return and no empty node enters the project.
    std::unique_ptr<NodeMatrix> fresh;
    NodeMatrix* target = nullptr;
    // An empty guid together with ok means a new matrix; any other guid names an existing node.
    if (guid.isEmpty()) {
        fresh = std::make_unique<NodeMatrix>(m_project->AssignNewChildName("Data"));
        target = fresh.get();
    } else {
        // The cast gives null both when no node has this guid and when the node is not a matrix.
        target = qobject_cast<NodeMatrix*>(m_project->FindNodeInWholeTree(guid));
        if (target == nullptr)
            return;
    }
    loadDataFromBase2Tab transfer(target, m_model, nullptr);
    const int result = Prompt::exec(transfer);
    const arma::mat* data = target->getMat();
    // The content of the target decides, not the way the dialog was closed. The failure message
    // appears just when the dialog was accepted and the target still holds nothing, so a cancelled
    // transfer into a new matrix stays silent.
    if (data != nullptr && !data->is_empty()) {
        // The project takes over ownership here, and target still points to the same node. This
        // comes before the signal, so a receiver that looks up the guid can find the node in the
        // tree.
        if (fresh)
            m_project->PushBackChildNode(fresh.release());
        emit updata_project(target->GetGUID());
    } else if (result == QDialog::Accepted) {
        Prompt::warning(nullptr, tr("Warning!"), tr("Data Loaded in Failure."));
    }
}

QList<qint64> database::selectedIds() const
{
    QList<qint64> ids;
    // Asking for column 0 gives one index per selected row, so no id appears twice.
    for (const QModelIndex& index : m_tableView->selectionModel()->selectedRows(0))
        ids << m_model->recordId(index.row());
    return ids;
}

void database::showTabContextMenu()
{
    QMenu menu(this);
    m_copyAction = menu.addAction(tr("Copy"), this, &database::m_tablCopy);
    m_insertAction = menu.addAction(tr("Insert"), this, &database::m_tablInsert);
    m_deleteAction = menu.addAction(tr("Delete"), this, &database::m_tablDelete);
    m_averageAction = menu.addAction(tr("Average Processing."), this, &database::m_tablAverProcessing);
    m_previewAction = menu.addAction(tr("Data Preview"), this, &database::m_dataPlot);
    m_copyAction->setVisible(false);
    m_insertAction->setVisible(false);
    menu.exec(QCursor::pos());
    // The actions belong to the local menu and die with it, so the members must not keep pointing
    // at them. The chosen slot has already run inside exec.
    m_copyAction = m_insertAction = m_deleteAction = m_averageAction = m_previewAction = nullptr;
}

bool database::m_tablCopy()
{
    return true;
}

bool database::m_tablInsert()
{
    return true;
}

bool database::m_tablDelete()
{
    const QModelIndexList rows = m_tableView->selectionModel()->selectedRows(0);
    // Nothing selected returns false without a message; a failed deletion also warns the user.
    if (rows.isEmpty())
        return false;
    if (!m_model->deleteRecords(rows)) {
        Prompt::warning(nullptr, tr("Warning!"), tr("Records Deleted in Failure!"));
        return false;
    }
    return true;
}

// Averages the selected records point by point and stores the result as a new record, leaving the
// sources as they are. All records are checked against the first before anything is written, so a
// mismatch ends the work with no change to the table. Y values (1, 3) and (3, 5) give (2, 4).
bool database::m_tablAverProcessing()
{
    const QList<qint64> ids = selectedIds();
    if (ids.isEmpty())
        return false;
    QSqlQuery query;
    // The number of placeholders must equal the number of ids bound below. Sorting by id makes the
    // choice of first record independent of the order of selection.
    query.prepare("select * from sample where Sam_ID in " + SampleTable::placeholders(ids.size()) + " order by Sam_ID");
    for (qint64 id : ids)
        query.addBindValue(id);
    // This next() already stands on the first record, which is why the loop below tests for
    // another one at its end.
    if (!query.exec() || !query.next())
        return false;

    // The first record (smallest id) gives the descriptive fields.
    const QSqlRecord first = query.record();
    const qint32 points = first.value("Sam_DataPoints").toInt();
    const bool hasX = !first.value("Sam_DataX").toByteArray().isEmpty();
    // A negative count would turn into a huge unsigned size, so it is raised to 0 first.
    arma::Row<double> sumY(arma::uword(std::max(points, 0)), arma::fill::zeros);
    arma::Row<double> sumX(arma::uword(hasX ? std::max(points, 0) : 0), arma::fill::zeros);
    int count = 0;
    do {
        const QSqlRecord r = query.record();
        const arma::Row<double> y = SampleTable::decode(r.value("Sam_DataY").toByteArray());
        const arma::Row<double> x = SampleTable::decode(r.value("Sam_DataX").toByteArray());
        const qint32 recordPoints = r.value("Sam_DataPoints").toInt();
        // Both the stored count and the decoded length must match, since Armadillo cannot add rows
        // of different lengths. If 100 points are stored but 80 values decoded, the message names
        // 100 and 80.
        if (recordPoints != points || y.n_elem != sumY.n_elem) {
            Prompt::warning(nullptr, tr("Warning!"),
                            tr("The selected records cannot be averaged: they hold different numbers of points "
                               "(%1 and %2).")
                                .arg(points)
                                .arg(recordPoints != points ? recordPoints : qint32(y.n_elem)));
            return false;
        }
        // True when this record lacks an x axis that the first one has, or has one that the first
        // lacks.
        const bool axisBesideNone = x.is_empty() == hasX;
        if (axisBesideNone || x.n_elem != sumX.n_elem) {
            Prompt::warning(nullptr, tr("Warning!"),
                            axisBesideNone ? tr("The selected records cannot be averaged: some have an x axis and "
                                                "others have none.")
                                           : tr("The selected records cannot be averaged: their x axes have "
                                                "different lengths."));
            return false;
        }
        // Values are paired by position and nothing is interpolated. Without an x axis both x rows
        // are empty and their sum stays empty.
        sumY += y;
        sumX += x;
        ++count;
    } while (query.next());

    SampleRecord mean;
    mean.recordName = first.value("Sam_RecordName").toString();
    mean.userName = first.value("Sam_RecordUserName").toString();
    mean.companyName = first.value("Sam_CompanyName").toString();
    mean.dataQuality = first.value("Sam_DataQuality").toString();
    mean.instrumentCategory = first.value("Sam_InstrumentCategory").toString();
    mean.instrumentName = first.value("Sam_InstrumentName").toString();
    mean.instrumentModel = first.value("Sam_InstrumentModel").toString();
    mean.sampleName = first.value("Sam_SampleName").toString();
    mean.experimentCondition = first.value("Sam_ExperimentCondition").toString();
    mean.dataFileType = first.value("Sam_DataFileType").toString();
    mean.note1 = first.value("Sam_Note1").toString();
    mean.note2 = first.value("Sam_Note2").toString();
    mean.note3 = first.value("Sam_Note3").toString();
    mean.dataPoints = points;
    // count is at least 1, because the loop body runs before its condition is tested.
    mean.dataY = sumY / double(count);
    mean.dataX = sumX / double(count);
    // An empty row has no minimum or maximum, so the limits then keep the values the record
    // started with.
    if (!mean.dataY.is_empty()) {
        mean.yMin = mean.dataY.min();
        mean.yMax = mean.dataY.max();
    }
    if (!mean.dataX.is_empty()) {
        mean.xMin = mean.dataX.min();
        mean.xMax = mean.dataX.max();
    }
    mean.isMeanData = 1;
    // The mean gets an identifier of its own instead of taking over that of a source record.
    mean.guids = QUuid::createUuid().toString();
    // The new record carries the record time of the first source, not the present time. Stored is
    // the one result that goes on to the refresh below; the other two warn and return false.
    switch (SampleTable::insert(mean, first.value("Sam_RecordDateTime").toString())) {
    case SampleTable::Insert::Stored:
        break;
    case SampleTable::Insert::NamesUnreadable:
        Prompt::warning(nullptr, tr("Warning!"), tr("Database Opened in Failure."));
        return false;
    case SampleTable::Insert::Failed:
        SampleTable::warnInsertFailed();
        return false;
    }
    refresh();
    return true;
}

// Draws one spectrum in a window of its own. With several rows selected, the first one returned by
// the model is drawn.
bool database::m_dataPlot()
{
    const QModelIndexList rows = m_tableView->selectionModel()->selectedRows(0);
    if (rows.isEmpty())
        return false;
    std::vector<QByteArray> xs;
    std::vector<QByteArray> ys;
    if (!m_model->getSpectra(rows, xs, ys) || ys.empty())
        return false;
    const arma::Row<double> y = SampleTable::decode(ys.front());
    arma::Row<double> x = SampleTable::decode(xs.front());
    // setSamples reads as many x values as there are y values, so a shorter x row would be read
    // past its end. It is replaced by point numbers: three y values without an axis are drawn at
    // 1, 2 and 3.
    if (x.n_elem < y.n_elem)
        x = arma::regspace<arma::Row<double>>(1, double(y.n_elem));

    // Has no parent, so it opens as a separate window and deletes itself when closed.
    auto* plot = new QwtPlot;
    plot->setAttribute(Qt::WA_DeleteOnClose);
    auto* curve = new QwtPlotCurve(QString());
    // This overload copies both arrays, so the plot does not depend on the local rows after the
    // method returns.
    curve->setSamples(x.memptr(), y.memptr(), int(y.n_elem));
    curve->setPen(Qt::blue, 2, Qt::SolidLine);
    curve->attach(plot);
    plot->setAxisTitle(QwtPlot::yLeft, "y");
    plot->setAxisTitle(QwtPlot::xBottom, "x");
    plot->replot();
    auto* zoomer = new QwtPlotZoomerEx(plot->canvas());
    // Set after the curve has been attached and drawn, so that the zoom base covers the whole
    // curve.
    zoomer->setZoomBase(true);
    auto* panner = new QwtPlotPanner(plot->canvas());
    // Panning needs the Control key, which leaves a plain left drag free.
    panner->setMouseButton(Qt::LeftButton, Qt::ControlModifier);
    auto* magnifier = new QwtPlotMagnifier(plot->canvas());
    // Turns off magnifying by mouse drag; the wheel still works.
    magnifier->setMouseButton(Qt::NoButton);
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        plot->axisWidget(axis)->setMargin(0);
    plot->resize(800, 560);
    plot->show();
    m_previewPlot = plot;
    return true;
}

// Writes the y values of the checked rows to one text file. The x values and the descriptive
// fields are not exported.
void database::loadDataToFile()
{
    auto& prefs = nodePreferenceValue::Instance()->getBasicSet();
    QString name = Prompt::getSaveFileName(this, tr("Save as"), prefs.getSavePath() + "/", tr("Txt Files(*.txt)"));
    if (name.isEmpty())
        return;
    if (!name.endsWith(".txt", Qt::CaseInsensitive))
        name += ".txt";
    prefs.setSavePath(QFileInfo(name).absolutePath());
    const QList<int> rows = m_model->checkedRows();
    if (rows.isEmpty())
        return;
    // Gathered first and written whole: a full disk keeps the old file.
    QString text;
    QTextStream out(&text);
    for (int row : rows) {
        QSqlQuery query;
        query.prepare("select Sam_DataY from sample where Sam_ID = ?");
        query.addBindValue(m_model->recordId(row));
        // A record that cannot be read is left out, and the export goes on with the next one.
        if (!query.exec() || !query.next())
            continue;
        const arma::Row<double> y = SampleTable::decode(query.value(0).toByteArray());
        // The line break stands before each value and a comma after it. With the break that closes
        // each record, the file starts with an empty line and another one separates two records.
        for (double value : y)
            out << "\r\n" << NumberText::exact(value) << ",";
        out << "\r\n";
    }
    out.flush();
    QString reason;
    if (!WholeFile::write(name, text.toLocal8Bit(), &reason))
        Prompt::warning(nullptr, tr("Warning!"), tr("File Created in Failure.") + QStringLiteral("\n\n") + reason);
}

// Shows a column for any nonzero value and hides it for 0. The column is looked up by name, so its
// position may change; a name the model does not have gives -1 and is ignored.
void database::showColumn(const char* name, int show)
{
    const int column = m_model->record().indexOf(name);
    if (column >= 0)
        m_tableView->setColumnHidden(column, show == 0);
}

// In this slot and those below, the argument says whether to show: 0 hides the column and 1 brings
// it back.
void database::isRecordUserNameHide(int show) { showColumn("Sam_RecordUserName", show); }
void database::isCompanyNameHide(int show) { showColumn("Sam_CompanyName", show); }
void database::isRecordDateTimeHide(int show) { showColumn("Sam_RecordDateTime", show); }
void database::isDataQualityHide(int show) { showColumn("Sam_DataQuality", show); }
void database::isInstrumentCategoryHide(int show) { showColumn("Sam_InstrumentCategory", show); }
void database::isInstrumentNameHide(int show) { showColumn("Sam_InstrumentName", show); }
void database::isInstrumentModelHide(int show) { showColumn("Sam_InstrumentModel", show); }
void database::isSampleNameHide(int show) { showColumn("Sam_SampleName", show); }
void database::isSam_ExperimentConditionHide(int show) { showColumn("Sam_ExperimentCondition", show); }
void database::isDataPointsdHide(int show) { showColumn("Sam_DataPoints", show); }
void database::isDataXmindHide(int show) { showColumn("Sam_DataXmin", show); }
void database::isDataXmaxHide(int show) { showColumn("Sam_DataXmax", show); }
void database::isDataYminHide(int show) { showColumn("Sam_DataYmin", show); }
void database::isDataYmaxHide(int show) { showColumn("Sam_DataYmax", show); }
void database::isMeanDataHide(int show) { showColumn("Sam_IsMeanData", show); }
void database::isDataFileTypeHide(int show) { showColumn("Sam_DataFileType", show); }
void database::isNote1Hide(int show) { showColumn("Sam_Note1", show); }
void database::isNote2dHide(int show) { showColumn("Sam_Note2", show); }
void database::isNote3Hide(int show) { showColumn("Sam_Note3", show); }
void database::isGUIDsHide(int show) { showColumn("Sam_GUIDs", show); }
