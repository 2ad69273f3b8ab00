/*
 * Brings the checked database records into a target matrix, one record at a time, through a
 * modal-style dialog with an axis setup. Each Apply freezes the targeted axis, picks a merge rule
 * from what the target already holds (nothing, rows without an axis, or rows with one) and runs it
 * over the listed records. Accepted rows and their GUIDs gather in m_pendingRows and
 * m_pendingGuids, go to the target in one call and are then emptied. A rule answers with an
 * Outcome, which decides whether the record leaves the list and whether the run goes on.
 */
#include "loadDataFromBase2Tab.h"

#include "NumberTableModel.h"
#include "SampleTable.h"
#include "dataBaseModel.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "matrix/RowResampling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QUuid>
#include <QVBoxLayout>

using VLT::Interfaces::NodeMatrix;

namespace {

const int xRole = Qt::UserRole;
const int yRole = Qt::UserRole + 1;
const int guidRole = Qt::UserRole + 2;

// Text that is not a number reads as 0.
double number(const QLineEdit* edit)
{
    return edit->text().trimmed().toDouble();
}

// Whole numbers only: "2.5" reads as 0, just like empty text.
int count(const QLineEdit* edit)
{
    return edit->text().trimmed().toInt();
}

// The shortest text that reads back as the same double.
QString exact(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

// An empty matrix means the rows could not be resampled. The coordinate must rise or fall
// strictly: 4, 3, 1 has steps -1, -2 and is taken, while 1, 2, 2 has steps 1, 0 and is refused.
// The new grid includes both ends, so 0 to 10 with 5 points gives 0, 2.5, 5, 7.5, 10.
arma::Mat<double> interpolateRowsToCoordinate(const arma::Mat<double>& rows, const arma::Row<double>& x,
                                              double start, double end, int count)
{
    if (x.n_elem < 2 || count < 1)
        return arma::Mat<double>();
    const arma::Row<double> steps = arma::diff(x);
    if (!arma::all(steps > 0) && !arma::all(steps < 0))
        return arma::Mat<double>();
    arma::Mat<double> out;
    VLT::Interfaces::resampleRows(rows, x, arma::linspace<arma::Row<double>>(start, end, arma::uword(count)),
                                  VLT::Interfaces::BeyondRange::Zero, out);
    return out;
}

loadDataFromBase2Tab::loadDataFromBase2Tab(NodeMatrix* target, dataBaseModel* model, QWidget* parent)
    : QDialog(parent)
    , m_target(target)
    , m_model(model)
{
    setupUi();
    // Filling the combo comes before the connects below, so adding the first item does not trigger
    // a preview; the direct dataPreview() call makes up for that.
    loadSelectedRecords();
    setWindowTitle(tr("LoadDataFromBase"));
    dataPreview();
    if (m_target != nullptr) {
        const arma::Row<double> x = m_target->getRowX();
        if (!x.is_empty()) {
            m_axisEdits[Current][Start]->setText(QString::number(x[0], 'g', 6));
            m_axisEdits[Current][End]->setText(QString::number(x[x.n_elem - 1], 'g', 6));
            m_axisEdits[Current][Points]->setText(QString::number(x.n_elem));
        }
    }
    connect(m_samplesCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &loadDataFromBase2Tab::dataPreview);
    connect(m_chemCoordCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &loadDataFromBase2Tab::isContainX);
    // Slots run in the order they were connected, so the records are merged before accept() closes
    // the dialog, whatever the merge came to.
    connect(m_okButton, &QPushButton::clicked, this, &loadDataFromBase2Tab::btnOKRespond);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_applyButton, &QPushButton::clicked, this, &loadDataFromBase2Tab::btnAppRespond);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::close);
    connect(m_locationEdit, &QLineEdit::textChanged, this, &loadDataFromBase2Tab::sameChange);
    // One way only: text set in a Manual edit, by the user or by code, is copied to the Targeted
    // edit, but not back.
    for (int field : {Start, End, Points})
        connect(m_axisEdits[Manual][field], &QLineEdit::textChanged, m_axisEdits[Targeted][field],
                &QLineEdit::setText);
    m_okButton->setIcon(QIcon(":/res/OK_Btn.png"));
    m_cancelButton->setIcon(QIcon(":/res/Cancel_Btn.png"));
    m_applyButton->setIcon(QIcon(":/res/apply_Btn.png"));
}

void loadDataFromBase2Tab::setupUi()
{
    auto* layout = new QVBoxLayout(this);
    auto* samples = new QGroupBox(this);
    auto* samplesRow = new QHBoxLayout(samples);
    m_samplesCombo = new QComboBox(samples);
    samplesRow->addWidget(new QLabel(tr("Samples for Processing."), samples));
    samplesRow->addWidget(m_samplesCombo);
    samplesRow->addStretch();
    layout->addWidget(samples);

    auto* axis = new QGroupBox(tr("X-axis Generation"), this);
    auto* grid = new QGridLayout(axis);
    m_chemCoordCombo = new QComboBox(axis);
    // The position of these entries is the mode used throughout: 0 no coordinate, 1 a row of the
    // record, 2 typed in. Reordering them changes what the merge rules do.
    m_chemCoordCombo->addItem(tr("Add Mathmatical Coordinate automatically (without Chemical Coordinate"));
    m_chemCoordCombo->addItem(tr("Select Chemical Coordinate from Raw Data (Included)"));
    m_chemCoordCombo->addItem(tr("Generate Chemical Coordinate Manually (according to Experimental Conditions)"));
    grid->addWidget(m_chemCoordCombo, 0, 0);
    grid->addWidget(new QLabel(tr("Chemical Coordinate Location"), axis), 0, 1);
    m_locationEdit = new QLineEdit(axis);
    m_locationEdit->setEnabled(false);
    m_locationEdit->setMinimumWidth(90);
    grid->addWidget(m_locationEdit, 0, 2);
    grid->addWidget(new QLabel(tr("Chemical Coordinate of Current File"), axis), 2, 0);
    grid->addWidget(new QLabel(tr("Targeted Parameters after Data Interpolation"), axis), 3, 0);
    const QString fieldLabels[3] = {tr("Starting Value of Chemical Coordinate"), tr("End Value of Chemical Coordinate"),
                                    tr("Number of Data Points")};
    // The edits share grid rows with the labels placed above at rows 2 and 3, so Current has to be
    // 1 and Targeted 2. Each field takes two columns, label then edit: field 1 lands in columns 3
    // and 4.
    for (int row : {Manual, Current, Targeted}) {
        for (int field : {Start, End, Points}) {
            grid->addWidget(new QLabel(fieldLabels[field], axis), row + 1, 1 + 2 * field);
            m_axisEdits[row][field] = new QLineEdit(axis);
            m_axisEdits[row][field]->setEnabled(false);
            m_axisEdits[row][field]->setMinimumWidth(90);
            grid->addWidget(m_axisEdits[row][field], row + 1, 2 + 2 * field);
        }
    }
    layout->addWidget(axis);

    auto* preview = new QGroupBox(tr("Data Preview"), this);
    auto* previewLayout = new QVBoxLayout(preview);
    m_previewTable = new QTableView(preview);
    m_previewTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    previewLayout->addWidget(m_previewTable);
    layout->addWidget(preview);

    auto* settings = new QGroupBox(tr("Additional Settings"), this);
    auto* settingsRow = new QHBoxLayout(settings);
    m_ignoreFileCheck = new QCheckBox(tr("Ignore the Current File"), settings);
    m_applyToAllCheck = new QCheckBox(tr("Settings Used to all Samples"), settings);
    settingsRow->addWidget(m_ignoreFileCheck);
    settingsRow->addWidget(m_applyToAllCheck);
    layout->addWidget(settings);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_okButton = new QPushButton(tr("OK"), this);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_applyButton = new QPushButton(tr("Apply"), this);
    for (QPushButton* b : {m_okButton, m_cancelButton, m_applyButton}) {
        // Keeps Enter in a line edit from pressing one of these buttons and starting a merge.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
}

// Copies each record's blobs and GUID into its combo item, so preview and merge need no further
// query. A record that can no longer be read is left out.
void loadDataFromBase2Tab::loadSelectedRecords()
{
    if (m_model == nullptr)
        return;
    for (int row : m_model->checkedRows()) {
        QSqlQuery query;
        query.prepare("select Sam_RecordName, Sam_DataX, Sam_DataY, Sam_GUIDs from sample where Sam_ID = ?");
        query.addBindValue(m_model->recordId(row));
        if (!query.exec() || !query.next())
            continue;
        m_samplesCombo->addItem(query.value(0).toString());
        const int item = m_samplesCombo->count() - 1;
        m_samplesCombo->setItemData(item, query.value(1).toByteArray(), xRole);
        m_samplesCombo->setItemData(item, query.value(2).toByteArray(), yRole);
        m_samplesCombo->setItemData(item, query.value(3).toString(), guidRole);
    }
}

// With an x axis as long as y the result has two rows, x above y, so location 1 means the axis.
// Otherwise only y is returned: 3 x values and 4 y values give a 1 by 4 block.
arma::Mat<double> loadDataFromBase2Tab::currentBlock() const
{
    const int item = m_samplesCombo->currentIndex();
    if (item < 0)
        return arma::Mat<double>();
    const arma::Row<double> x = SampleTable::decode(m_samplesCombo->itemData(item, xRole).toByteArray());
    const arma::Row<double> y = SampleTable::decode(m_samplesCombo->itemData(item, yRole).toByteArray());
    if (!x.is_empty() && x.n_elem == y.n_elem)
        return arma::join_cols(arma::Mat<double>(x), arma::Mat<double>(y));
    return arma::Mat<double>(y);
}

void loadDataFromBase2Tab::dataPreview()
{
    const arma::Mat<double> block = currentBlock();
    // setModel() does not delete the model it replaces, so the old one is freed here, after the
    // view has let go of it. On the first call it is null.
    QAbstractItemModel* old = m_previewTable->model();
    m_previewTable->setModel(new NumberTableModel(std::make_shared<const arma::Mat<double>>(block), m_previewTable));
    delete old;
}

void loadDataFromBase2Tab::btnOKRespond()
{
    btnAppRespond();
}

// Mode 1 opens the location edit, mode 2 the Manual edits, and both open the Targeted ones. The
// merge code later reads the enabled state as the mode, so it must be kept in step here.
void loadDataFromBase2Tab::isContainX(int mode)
{
    if (mode < 0 || mode > 2)
        return;
    const bool manual = mode == 2;
    const bool targeted = mode != 0;
    for (int field : {Start, End, Points}) {
        if (!manual)
            m_axisEdits[Manual][field]->clear();
        m_axisEdits[Manual][field]->setEnabled(manual);
        if (!targeted)
            m_axisEdits[Targeted][field]->clear();
        m_axisEdits[Targeted][field]->setEnabled(targeted);
    }
    if (mode != 1)
        m_locationEdit->clear();
    m_locationEdit->setEnabled(mode == 1);
    // Has to follow the clearing of the location: when a location was still entered, that clearing
    // runs sameChange(), which writes 0 into the Targeted edits. The Points text set here then
    // replaces the 0 through the Manual link.
    if (manual && m_previewTable->model() != nullptr)
        m_axisEdits[Manual][Points]->setText(QString::number(m_previewTable->model()->columnCount()));
}

// The location counts from 1: "2" takes row 1 of the block and copies its first value, last value
// and length to the Targeted edits. Empty or unreadable text gives r = -1 and zeros, which Apply
// treats as no axis.
void loadDataFromBase2Tab::sameChange(const QString& text)
{
    if (m_previewTable->model() == nullptr || !m_locationEdit->isEnabled())
        return;
    const int r = text.trimmed().toInt() - 1;
    const arma::Mat<double> block = currentBlock();
    if (r < 0 || arma::uword(r) >= block.n_rows || block.n_cols == 0) {
        for (int field : {Start, End, Points})
            m_axisEdits[Targeted][field]->setText("0");
        return;
    }
    m_axisEdits[Targeted][Start]->setText(exact(block(arma::uword(r), 0)));
    m_axisEdits[Targeted][End]->setText(exact(block(arma::uword(r), block.n_cols - 1)));
    m_axisEdits[Targeted][Points]->setText(QString::number(block.n_cols));
}

// Full precision matters because Apply reads the edits back as numbers. Writing to the Manual row
// changes the Targeted row as well.
void loadDataFromBase2Tab::showAxis(int row, double start, double end, int points)
{
    m_axisEdits[row][Start]->setText(exact(start));
    m_axisEdits[row][End]->setText(exact(end));
    m_axisEdits[row][Points]->setText(QString::number(points));
}

bool loadDataFromBase2Tab::askYes(const QString& text) const
{
    return Prompt::warning(nullptr, tr("Warning!"), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void loadDataFromBase2Tab::btnAppRespond()
{
    if (m_target == nullptr || m_samplesCombo->count() == 0)
        return;
    if (m_ignoreFileCheck->isChecked()) {
        m_samplesCombo->removeItem(m_samplesCombo->currentIndex());
        return;
    }
    // Frozen for the whole run: takeWithManualAxis() can change the Targeted edits midway, yet all
    // rows gathered in one Apply must share one grid.
    m_start = number(m_axisEdits[Targeted][Start]);
    m_end = number(m_axisEdits[Targeted][End]);
    m_points = count(m_axisEdits[Targeted][Points]);
    // Unreadable text reads as 0, so an end of 0 counts as not filled in.
    const bool axisSet = m_points > 0 && m_end != 0;
    const arma::Row<double> axis
        = axisSet ? arma::linspace<arma::Row<double>>(m_start, m_end, arma::uword(m_points)) : arma::Row<double>();
    if (m_target->isMatEmpty() && m_target->isX_Empty()) {
        // Remembers the mode the new table is started with. runRecords() ends the capture once a
        // record has been handled and others remain, so later records are compared with that first
        // choice.
        if (m_captureMode)
            m_savedCoordMode = m_chemCoordCombo->currentIndex();
        runRecords(&loadDataFromBase2Tab::mergeIntoNewTable);
        // The axis is passed on only if it has one value per column; rows taken unchanged may have
        // another length.
        const bool withAxis = axisSet && !m_pendingRows.is_empty() && m_pendingRows.n_cols == axis.n_elem;
        m_target->setMatDataFromBase(m_pendingRows, withAxis ? axis : arma::Row<double>(), m_pendingGuids);
        if (withAxis && !m_target->isX_Empty())
            showAxis(Current, m_start, m_end, m_points);
    } else if (m_target->isX_Empty()) {
        runRecords(&loadDataFromBase2Tab::mergeWithoutAxis);
        m_target->setMatDataFromBaseNoX(m_pendingRows, m_pendingGuids);
    } else if (!m_target->isMatEmpty()) {
        if (!axisSet) {
            Prompt::warning(nullptr, tr("Warning!"), tr("Errors Happen, Please Check the Parameters!"));
        } else {
            if (m_captureMode)
                m_savedCoordMode = m_chemCoordCombo->currentIndex();
            runRecords(&loadDataFromBase2Tab::mergeOntoAxis);
            const bool merged = !m_pendingRows.is_empty();
            m_target->setMatDataFromBaseX(m_pendingRows, axis, m_pendingGuids);
            if (merged)
                showAxis(Current, m_start, m_end, m_points);
        }
    }
    m_pendingRows.reset();
    m_pendingGuids.clear();
}

// Added and Skipped both take the record off the list; Stop leaves it there and ends the run.
// Without "Settings Used to all Samples" one Apply handles one record. Removing the current item
// makes the combo select another, which currentBlock() reads on the next pass.
void loadDataFromBase2Tab::runRecords(Outcome (loadDataFromBase2Tab::*handle)(const arma::Mat<double>&))
{
    while (m_samplesCombo->count() > 0) {
        if ((this->*handle)(currentBlock()) == Outcome::Stop)
            return;
        m_samplesCombo->removeItem(m_samplesCombo->currentIndex());
        if (m_samplesCombo->count() == 0)
            return;
        m_captureMode = false;
        if (!m_applyToAllCheck->isChecked())
            return;
    }
}

// A new table is built either wholly without or wholly with a coordinate. If it was started in
// mode 0, a record applied in mode 1 or 2 is skipped; modes 1 and 2 may be mixed, since both end
// on the targeted grid.
loadDataFromBase2Tab::Outcome loadDataFromBase2Tab::mergeIntoNewTable(const arma::Mat<double>& block)
{
    const int choice = m_chemCoordCombo->currentIndex();
    if ((m_savedCoordMode <= 0) != (choice <= 0))
        return Outcome::Skipped;
    if (choice <= 0)
        return takeAsItIs(block, true);
    if (m_end == 0 || m_points <= 0) {
        Prompt::warning(nullptr, tr("Warning!"), tr("Errors Happen, Please Check the Parameters!"));
        return Outcome::Stop;
    }
    if (m_locationEdit->isEnabled())
        return takeWithLocatedAxis(block, true);
    if (m_axisEdits[Manual][Start]->isEnabled())
        return takeWithManualAxis(block, true);
    return Outcome::Skipped;
}

// The target has rows but no axis, so only mode 0 can add to it. In the other modes Yes drops the
// record from the list and No keeps it and stops.
loadDataFromBase2Tab::Outcome loadDataFromBase2Tab::mergeWithoutAxis(const arma::Mat<double>& block)
{
    const int choice = m_chemCoordCombo->currentIndex();
    if (choice == 1 || choice == 2) {
        // Shown as it stands, title included.
        return Prompt::warning(nullptr, "Warning",
                               "The Current Basic Table Isn't Contain X Axis! Do You Want To Skip The File ?",
                               QMessageBox::Yes | QMessageBox::No)
                       == QMessageBox::Yes
                   ? Outcome::Skipped
                   : Outcome::Stop;
    }
    return choice == 0 ? takeAsItIs(block, false) : Outcome::Skipped;
}

loadDataFromBase2Tab::Outcome loadDataFromBase2Tab::mergeOntoAxis(const arma::Mat<double>& block)
{
    switch (m_chemCoordCombo->currentIndex()) {
    case 1:
        return takeWithLocatedAxis(block, false);
    case 2:
        return takeWithManualAxis(block, false);
    default:
        return Outcome::Skipped;
    }
}

// Adds the block unchanged, an x row included, so its length must equal that of the rows already
// pending and, for a filled target, the target's columns. On a mismatch a new table skips the
// record after a warning, while a filled one lets the user choose between skipping and stopping.
loadDataFromBase2Tab::Outcome loadDataFromBase2Tab::takeAsItIs(const arma::Mat<double>& block, bool targetEmpty)
{
    if (block.is_empty())
        return Outcome::Skipped;
    const bool fitsPending = m_pendingRows.is_empty() || block.n_cols == m_pendingRows.n_cols;
    const bool fitsTarget = targetEmpty || int(block.n_cols) == m_target->getMatCol();
    if (!fitsPending || !fitsTarget) {
        const QString text = tr("Data Length of the Current Sample don't Match the Existing Samples in Basic Table");
        if (targetEmpty) {
            Prompt::warning(nullptr, tr("Warning!"), text);
            return Outcome::Skipped;
        }
        return askYes(text) ? Outcome::Skipped : Outcome::Stop;
    }
    return addRows(block);
}

// Takes the block by value because the coordinate row is cut out of it before the remaining rows
// are resampled.
loadDataFromBase2Tab::Outcome loadDataFromBase2Tab::takeWithLocatedAxis(arma::Mat<double> block, bool targetEmpty)
{
    if (block.is_empty())
        return Outcome::Skipped;
    int r = count(m_locationEdit) - 1;
    if (r < 0 || arma::uword(r) >= block.n_rows) {
        const QString text
            = targetEmpty
                  ? tr("Errors Happen, whether to Use the the First Row as Chemical Coordinate to Continue?")
                  : tr("Chemical Coordinate Location is Illegal, whether to Ignore the Setting to Continue (without "
                       "Chemical Coordinate)?");
        if (!askYes(text))
            return Outcome::Stop;
        r = 0;
    }
    const arma::Row<double> c = block.row(arma::uword(r));
    if (c.n_elem < 2)
        return Outcome::Skipped;
    // The coordinate must run close to a straight line between its ends;
    // a constant row has no correlation and is refused.
    const arma::Row<double> line = arma::linspace<arma::Row<double>>(c[0], c[c.n_elem - 1], c.n_elem);
    // A falling coordinate passes too, as the line falls with it: 400, 300, 200 gives 1. The test
    // is looser than strict order: 1, 2, 2, 3 gives about 0.95 and passes, but
    // interpolateRowsToCoordinate() then refuses its zero step and the record is skipped.
    const double correlation = arma::as_scalar(arma::cor(c, line));
    // Written as a negation so that NaN, which fails every comparison, is refused as well.
    if (!(correlation > 0.9))
        return askYes(tr("No Chemical Coordinate in the Current File, whether to Skip it?")) ? Outcome::Skipped
                                                                                          : Outcome::Stop;
    block.shed_row(arma::uword(r));
    return addResampled(block, c);
}

loadDataFromBase2Tab::Outcome loadDataFromBase2Tab::takeWithManualAxis(const arma::Mat<double>& block,
                                                                       bool targetEmpty)
{
    if (block.is_empty())
        return Outcome::Skipped;
    const int cols = int(block.n_cols);
    double ms = number(m_axisEdits[Manual][Start]);
    double me = number(m_axisEdits[Manual][End]);
    int mn = count(m_axisEdits[Manual][Points]);
    // The typed axis is used only if its point count equals the record's columns and its end is
    // not 0. Otherwise a new table takes start and end from the running Apply, while a filled
    // target, after a Yes, keeps the typed start and replaces only an end of 0.
    if (mn != cols || me == 0) {
        const QString text = tr("No Chemical Coordinate Found, whether to Use Information of the Current File automatically?");
        if (targetEmpty) {
            Prompt::warning(nullptr, tr("Warning!"), text);
            ms = m_start;
            me = m_end;
        } else {
            if (!askYes(text))
                return Outcome::Stop;
            if (me == 0)
                me = m_end;
        }
        // The count always follows the record, or its axis could not be built.
        mn = cols;
        // The targeted edits follow; the running Apply keeps the axis it started with.
        showAxis(Manual, ms, me, mn);
    }
    // Spreads the values evenly over the columns: 0 to 8 over 5 columns gives 0, 2, 4, 6, 8. Equal
    // ends or a single column give no usable axis, and the record is skipped.
    return addResampled(block, arma::linspace<arma::Row<double>>(ms, me, arma::uword(mn)));
}

// Puts the rows on the frozen grid, so records of different lengths all arrive with m_points
// columns and can be joined.
loadDataFromBase2Tab::Outcome loadDataFromBase2Tab::addResampled(const arma::Mat<double>& rows,
                                                                 const arma::Row<double>& x)
{
    const arma::Mat<double> resampled = interpolateRowsToCoordinate(rows, x, m_start, m_end, m_points);
    if (resampled.is_empty())
        return Outcome::Skipped;
    return addRows(resampled);
}

// Keeps one GUID per pending row, in the same order. The column count must already match, because
// join_cols() fails on unequal widths.
loadDataFromBase2Tab::Outcome loadDataFromBase2Tab::addRows(const arma::Mat<double>& rows)
{
    m_pendingRows = m_pendingRows.is_empty() ? rows : arma::Mat<double>(arma::join_cols(m_pendingRows, rows));
    // Reads the combo's current item, so it has to run before runRecords() removes the record. A
    // block of two rows gets the stored GUID for the first and a new one for the second.
    m_pendingGuids << m_samplesCombo->itemData(m_samplesCombo->currentIndex(), guidRole).toString();
    // A record that adds several rows: the rows after the first get GUIDs of their own.
    for (arma::uword extra = 1; extra < rows.n_rows; ++extra)
        m_pendingGuids << QUuid::createUuid().toString();
    return Outcome::Added;
}
