/*
 * Lets the user pick data files, previews one of them in a table and derives the record
 * information from that preview. A folder change empties the file combo, the chosen entry goes to
 * dataPreview(), and from there a text file is parsed at once while a workbook first fills the
 * sheet combo, whose selection calls excelFileView(). New table contents go through showTable(),
 * which owns the model on display. dataLayout() and sampleCells() read that model back together
 * with the option spin boxes, so the table, the current file and the options must agree whenever
 * aboutSampleInformation() runs.
 */
#include "sampledb/databaseLoadFromFile.h"

#include "import/FileCheckTree.h"
#include "import/GridLimits.h"
#include "import/ImportMessages.h"
#include "import/PreviewTables.h"
#include "widgets/MyLineEdit.h"
#include "widgets/Prompt.h"
#include "xlsx/XlsxDocument.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The start and end of a generated axis: wavelengths, wavenumbers, times.
const double axisLimit = 1e9;
// The spin boxes round to this many decimals, also when aboutSampleInformation() copies the ends
// of a coordinate row into them: 400.1234567 is kept as 400.123457.
const int axisDecimals = 6;

} // namespace

databaseLoadFromFile::databaseLoadFromFile(QWidget* parent) : QDialog(parent)
{
    // The window is built before the signals are connected, so the initial values set there, such
    // as the hint in the path edit or the first checked separator, trigger no slot.
    buildWindow();
    // The tree announced the folder it starts at while it was built.
    m_currentDir = m_fileTree->currentPath();

    using ImportMessages::guarded;
    connect(m_fileTree->fileList(), &QTreeWidget::itemChanged, this,
            guarded(this, &databaseLoadFromFile::setComBoxItem));
    connect(m_fileTree, &tree_view::currentDirChanged, this, guarded(this, &databaseLoadFromFile::clearComBoxItem));
    // Qt calls slots in the order of their connection, so the import runs while the dialog is
    // still open and close() follows it. Apply has the import connection alone and leaves the
    // window open.
    connect(m_okButton, &QPushButton::clicked, this, guarded(this, &databaseLoadFromFile::join_Data_OK));
    connect(m_okButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_applyButton, &QPushButton::clicked, this, guarded(this, &databaseLoadFromFile::join_Data_App));
    connect(m_cancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_pathEdit, &QLineEdit::textChanged, this,
            guarded(this, &databaseLoadFromFile::on_lineEdit_filePath_textChanged));
    // A preview the memory cannot hold is emptied, so that nothing after it
    // (the record information of an enclosing preview) meets it again and
    // tells the same a second time, and no import takes it for the file's.
    connect(m_fileCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) {
                // An emptied combo reports index -1, for which itemText() gives an empty name;
                // dataPreview() takes that as "no file".
                const QString name = m_fileCombo->itemText(index);
                if (!ImportMessages::withinMemory(this, name, [&] { dataPreview(name); }))
                    showTable(new QStandardItemModel);
            });
    connect(m_transposeCheck, &QCheckBox::stateChanged, this, guarded(this, &databaseLoadFromFile::isTrs));
    connect(m_sheetCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) {
                // Clearing the sheet combo can fire this after the current file was reset, hence
                // the null check.
                const QString file = m_currentFileInfo ? m_currentFileInfo->fileName() : QString();
                if (!ImportMessages::withinMemory(this, file, [&] { excelFileView(m_sheetCombo->itemText(index)); }))
                    showTable(new QStandardItemModel);
            });
    // Connected ahead of aboutSampleInformation() for the same signal, so that the spin boxes the
    // new mode does not use are already back at 0 when the record information is computed.
    connect(m_chemCoordCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            guarded(this, &databaseLoadFromFile::disableSpinBox));
    connect(m_deleteHeaderCheck, &QCheckBox::stateChanged, this,
            guarded(this, &databaseLoadFromFile::delSpinBoxChange));
    connect(m_separatorRadios[0], &QRadioButton::toggled, this, guarded(this, &databaseLoadFromFile::isAuto));
    connect(m_separatorRadios[1], &QRadioButton::toggled, this, guarded(this, &databaseLoadFromFile::isSpacing));
    connect(m_separatorRadios[2], &QRadioButton::toggled, this, guarded(this, &databaseLoadFromFile::isTab));
    connect(m_separatorRadios[3], &QRadioButton::toggled, this, guarded(this, &databaseLoadFromFile::isComma));
    connect(m_separatorRadios[4], &QRadioButton::toggled, this, guarded(this, &databaseLoadFromFile::isSemicolon));
    connect(m_chemCoordCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            guarded(this, &databaseLoadFromFile::aboutSampleInformation));
    for (QSpinBox* spin : {m_deletedRowsSpin, m_deletedColsSpin, m_xLocationSpin})
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
                guarded(this, &databaseLoadFromFile::aboutSampleInformation));
    for (QDoubleSpinBox* spin : {m_xStartSpin, m_xEndSpin})
        connect(spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                guarded(this, &databaseLoadFromFile::aboutSampleInformation));
}

databaseLoadFromFile::~databaseLoadFromFile()
{
    // The tree reports a last folder change while it is taken down, after
    // the combos it would clear are gone; the shown sheet goes before its workbook.
    disconnect(m_fileTree, nullptr, this, nullptr);
    disconnect(m_fileTree->fileList(), nullptr, this, nullptr);
    // The view does not own its model, so this frees it. It has to happen here: m_workbook is
    // destroyed after this body, and the child widgets later still, by the base class.
    showTable(nullptr);
}

// Widgets are created without a parent here; the layouts and the splitter adopt them, which makes
// the dialog their owner in the end. The file list belongs to the tree's interface but is placed
// beside it as a widget of its own.
void databaseLoadFromFile::buildWindow()
{
    m_fileTree = new tree_view;
    m_fileTree->setMinimumWidth(150);
    m_fileTree->fileList()->setMinimumWidth(150);
    m_pathEdit = new MyLineEdit;
    m_pathEdit->setText(tr("Please Input the File Folder Path Directly."));

    auto* left = new QWidget;
    auto* leftGrid = new QGridLayout(left);
    leftGrid->setContentsMargins(0, 0, 0, 0);
    leftGrid->addWidget(m_pathEdit, 0, 0, 1, 2);
    leftGrid->addWidget(m_fileTree, 1, 0);
    leftGrid->addWidget(m_fileTree->fileList(), 1, 1);
    leftGrid->setRowStretch(1, 1);

    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(left);
    split->addWidget(buildOptions());
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(split);

    resize(1400, 800);
    setWindowTitle(tr("Import Data"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

QWidget* databaseLoadFromFile::buildOptions()
{
    auto* panel = new QGroupBox;
    auto* column = new QVBoxLayout(panel);

    auto* files = new QGroupBox;
    auto* fileRow = new QHBoxLayout(files);
    m_fileCombo = new QComboBox;
    m_fileCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_sheetCombo = new QComboBox;
    fileRow->addWidget(new QLabel(tr("Current File Name")));
    fileRow->addWidget(m_fileCombo, 1);
    fileRow->addStretch();
    fileRow->addWidget(new QLabel(tr("Excel File")));
    fileRow->addWidget(m_sheetCombo, 1);
    column->addWidget(files);

    auto* reading = new QGroupBox;
    auto* readingColumn = new QVBoxLayout(reading);
    auto* separatorRow = new QHBoxLayout;
    m_transposeCheck = new QCheckBox(tr("Data Transpose"));
    separatorRow->addWidget(m_transposeCheck);
    separatorRow->addWidget(new QLabel(tr("Separator")));
    auto* group = new QButtonGroup(this);
    const QString separatorNames[5] = {tr("auto"), tr("Space"), tr("Tab"), tr("Comma"), tr("Semicolon")};
    // The index of a radio button is the number previewTextFile() passes to
    // PreviewTables::separator(): 0 is auto and 3 is the comma, so names and buttons must keep
    // this order.
    for (int i = 0; i < 5; ++i) {
        m_separatorRadios[i] = new QRadioButton(separatorNames[i]);
        group->addButton(m_separatorRadios[i]);
        separatorRow->addWidget(m_separatorRadios[i]);
    }
    m_separatorRadios[0]->setChecked(true);
    readingColumn->addLayout(separatorRow);

    auto* headerRow = new QHBoxLayout;
    m_deleteHeaderCheck = new QCheckBox(tr("Delete Header"));
    m_deletedRowsSpin = new QSpinBox;
    m_deletedRowsSpin->setRange(0, 10000000);
    m_deletedColsSpin = new QSpinBox;
    for (QSpinBox* spin : {m_deletedRowsSpin, m_deletedColsSpin})
        spin->setEnabled(false);
    headerRow->addWidget(m_deleteHeaderCheck);
    headerRow->addWidget(new QLabel(tr("Row")));
    headerRow->addWidget(m_deletedRowsSpin);
    headerRow->addStretch();
    headerRow->addWidget(new QLabel(tr("Column")));
    headerRow->addWidget(m_deletedColsSpin);
    readingColumn->addLayout(headerRow);

    auto* coordinate = new QGridLayout;
    m_chemCoordCombo = new QComboBox;
    // The order of the entries is part of the logic: currentIndex() is compared with CoordinateRow
    // and GeneratedCoordinate, so an entry that is moved or inserted needs those constants changed
    // as well.
    m_chemCoordCombo->addItems(
        {tr("No Chemical Coordinate Included and a Mathematical One Generated automatically."),
         tr("Chemical Coordinate Included and Input the Location Manually."),
         tr("No Chemical Coordinate Included and Experimental Conditions Input Manually to Produce it.")});
    coordinate->addWidget(m_chemCoordCombo, 0, 0);
    m_xLocationSpin = new QSpinBox;
    m_xStartSpin = new QDoubleSpinBox;
    m_xEndSpin = new QDoubleSpinBox;
    for (QDoubleSpinBox* spin : {m_xStartSpin, m_xEndSpin}) {
        spin->setDecimals(axisDecimals);
        spin->setRange(-axisLimit, axisLimit);
    }
    const QString coordinateLabels[3] = {tr("Chemical Coordinate Location"), tr("Starting of Chemical Coordinate"),
                                         tr("End of Chemical Coordinate")};
    QAbstractSpinBox* coordinateSpins[3] = {m_xLocationSpin, m_xStartSpin, m_xEndSpin};
    for (int r = 0; r < 3; ++r) {
        // The combo starts at its first entry, which uses none of the three values;
        // disableSpinBox() enables them when another mode is chosen.
        coordinateSpins[r]->setEnabled(false);
        coordinate->addWidget(new QLabel(coordinateLabels[r]), r, 1);
        coordinate->addWidget(coordinateSpins[r], r, 2);
    }
    coordinate->setColumnStretch(0, 1);
    readingColumn->addLayout(coordinate);
    column->addWidget(reading);

    m_info = new RecordInfoForm({tr("Record Name"), tr("User Name"), tr("Company Name"), tr("Sample Name"),
                                 tr("Data Quality"), tr("File Type"), tr("Record Time"),
                                 tr("Experimental Condition"), tr("Instrumental Class"), tr("Instrumental Name"),
                                 tr("Instrumental Model"), tr("Note1"), tr("Note2"), tr("Note3"),
                                 tr("Number of Data Point"), tr("Minimum Value of Data X"),
                                 tr("Maximum Value of Data X"), tr("Minimum Value of Data y"),
                                 tr("Maximum Value of Data y"), tr("Remark Mean Data")});
    // The record time and the fields from TotalPoints on are filled in by the program, so they are
    // closed to typing. The fields between them stay editable.
    for (int f = RecordTime; f < FieldCount; ++f)
        if (f == RecordTime || f >= TotalPoints)
            m_info->field(Field(f))->setEnabled(false);
    column->addWidget(m_info);

    m_previewTable = new QTableView;
    // The import takes its numbers from this table, so editing is off and the cells remain those
    // that were read from the file.
    m_previewTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    column->addWidget(m_previewTable, 1);

    auto* parameters = new QGroupBox(tr("Parameters Setting."));
    auto* parameterRow = new QHBoxLayout(parameters);
    m_ignoreFileCheck = new QCheckBox(tr("Ignore the Current File"));
    m_applyToAllCheck = new QCheckBox(tr("Current Setting used to all Files"));
    parameterRow->addWidget(m_ignoreFileCheck);
    parameterRow->addWidget(m_applyToAllCheck);
    column->addWidget(parameters);

    auto* buttons = new QHBoxLayout;
    m_okButton = new QPushButton(QIcon(QStringLiteral(":/res/OK_Btn.png")), tr("OK"));
    m_cancelButton = new QPushButton(QIcon(QStringLiteral(":/res/Cancel_Btn.png")), tr("Cancel"));
    m_applyButton = new QPushButton(QIcon(QStringLiteral(":/res/apply_Btn.png")), tr("Apply"));
    buttons->addStretch();
    for (QPushButton* button : {m_okButton, m_cancelButton, m_applyButton}) {
        // In a QDialog, push buttons are auto-default, and Enter in a line edit would press one of
        // them; typing a path could then start an import.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    return panel;
}

// ---------------------------------------------------------------- choosing files

void databaseLoadFromFile::on_lineEdit_filePath_textChanged()
{
    m_fileTree->filePathChanged(m_pathEdit->text().trimmed());
}

// Clearing a filled combo sends index -1, which leads to dataPreview() with an empty name and so
// drops the preview and the workbook of the old folder as well.
void databaseLoadFromFile::clearComBoxItem(QString dir)
{
    m_currentDir = dir;
    m_fileCombo->clear();
}

void databaseLoadFromFile::setComBoxItem(QTreeWidgetItem* item, int column)
{
    // Nothing is read from disk here. A change of the combo's current entry reaches dataPreview()
    // through currentIndexChanged.
    PreviewTables::followFileList(m_fileCombo, item, column);
}

// ---------------------------------------------------------------- previews

bool databaseLoadFromFile::isWorkbook() const
{
    if (!m_currentFileInfo)
        return false;
    // The suffix alone decides, in any letter case: "A.XLSX" counts as a workbook, "a.csv" as
    // text. The content is not looked at.
    const QString suffix = m_currentFileInfo->suffix().toLower();
    return suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx");
}

void databaseLoadFromFile::dataPreview(const QString& name)
{
    if (name.isEmpty()) {
        // The last file is gone.
        m_currentFileInfo.reset();
        m_sheetCombo->clear();
        // The table lets go of its model before the workbook is reset, because the model of an
        // xlsx sheet is built on a worksheet that belongs to the workbook.
        showTable(nullptr);
        m_workbook.reset();
        return;
    }
    m_currentFilePath = m_currentDir + QLatin1Char('/') + name;
    // Set before the sheet combo is cleared and refilled below, since those changes call
    // excelFileView(), which works on the current file.
    m_currentFileInfo = std::make_unique<QFileInfo>(m_currentFilePath);
    // A file that cannot be read shows nothing, never the cells of the file
    // before it, which an import would take for this file's.
    showTable(new QStandardItemModel);
    m_workbook.reset();
    m_sheetCombo->clear();
    const bool workbook = isWorkbook();
    // Index 0, auto, stays enabled for a workbook too. A separator that was checked remains
    // checked while disabled and applies again to the next text file.
    for (int i = 1; i < 5; ++i)
        m_separatorRadios[i]->setEnabled(!workbook);
    if (workbook)
        loadWorkbookSheetNames(m_currentFilePath);
    else
        previewTextFile(m_currentFilePath);
    // For a text file, this is the step that brings the record information in line with the new
    // preview.
    aboutSampleInformation();
}

void databaseLoadFromFile::previewTextFile(const QString& path)
{
    if (path.isEmpty())
        return;
    // Stays 0, meaning auto, unless one of the four explicit separators is checked.
    int choice = 0;
    for (int i = 1; i < 5; ++i)
        if (m_separatorRadios[i]->isChecked())
            choice = i;
    QString why;
    // The result is shown before a possible warning, so the table already belongs to this file
    // when the message appears.
    showTable(PreviewTables::textFile(path, PreviewTables::separator(choice), m_transposeCheck->isChecked(), &why));
    afterPreview();
    if (!why.isEmpty())
        warnUnreadable(why);
}

// Fills the sheet combo, and through it shows the first sheet: adding items to an empty combo
// selects index 0, and that signal calls excelFileView(). An xlsx document is kept open in
// m_workbook for later sheets, whereas for xls only the names are taken and each sheet is read
// from the path when it is chosen. After a failure the combo stays empty, so no sheet is shown.
void databaseLoadFromFile::loadWorkbookSheetNames(const QString& path)
{
    if (!m_currentFileInfo || !m_currentFileInfo->exists())
        return;
    if (m_currentFileInfo->suffix().toLower() == QLatin1String("xlsx")) {
        m_workbook = std::make_unique<QXlsx::Document>(path);
        if (!m_workbook->isLoadPackage()) {
            warnUnreadable(m_workbook->errorString());
            return;
        }
        if (m_workbook->sheetNames().isEmpty())
            warn(tr("Warning!"), ImportMessages::fileHoldsNoData(m_currentFileInfo->fileName()));
        m_sheetCombo->addItems(m_workbook->sheetNames());
        return;
    }
    QStringList names;
    QString why;
    if (XlsSheet::sheetNames(path, names, why) != XlsSheet::Status::Read) {
        warnUnreadable(why);
        return;
    }
    if (names.isEmpty())
        warn(tr("Warning!"), ImportMessages::fileHoldsNoData(m_currentFileInfo->fileName()));
    m_sheetCombo->addItems(names);
}

void databaseLoadFromFile::excelFileView(const QString& sheet)
{
    // An empty name arrives whenever the sheet combo is cleared, for instance while dataPreview()
    // switches files, and must leave the table alone.
    if (sheet.isEmpty() || !m_currentFileInfo || !m_currentFileInfo->exists() || !isWorkbook())
        return;
    const bool transposed = m_transposeCheck->isChecked();
    const QString file = m_currentFileInfo->fileName();
    if (m_currentFileInfo->suffix().toLower() == QLatin1String("xlsx")) {
        QXlsx::Worksheet* worksheet = m_workbook ? m_workbook->sheet(sheet) : nullptr;
        if (worksheet == nullptr)
            return;
        // The record information and the import read every cell of the
        // preview: a sheet far emptier than its extent would cost the extent.
        const QString refusal = GridLimits::refusal(*worksheet);
        // Checked ahead of holdsData(), so an oversized sheet is turned away before its contents
        // are examined.
        if (!refusal.isEmpty()) {
            sheetFailed();
            warnUnreadable(refusal);
            return;
        }
        if (!PreviewTables::holdsData(*worksheet)) {
            sheetFailed();
            warn(tr("Warning!"), ImportMessages::sheetHoldsNoData(sheet, file));
            return;
        }
        showTable(PreviewTables::xlsxSheet(worksheet, transposed));
    } else {
        TextTableModel* table = nullptr;
        QString why;
        if (PreviewTables::xlsSheet(m_currentFilePath, sheet, transposed, table, why) != XlsSheet::Status::Read) {
            sheetFailed();
            warnUnreadable(why);
            return;
        }
        if (table == nullptr)
            return;
        if (table->rowCount() == 0) {
            // The table has not been handed to showTable() yet, so nothing else owns it and it
            // must be deleted here.
            delete table;
            sheetFailed();
            warn(tr("Warning!"), ImportMessages::sheetHoldsNoData(sheet, file));
            return;
        }
        showTable(table);
    }
    // Header counts are reset first. Otherwise aboutSampleInformation() would measure the new
    // sheet with the counts of the old one and could warn that too many rows or columns are
    // deleted.
    afterPreview();
    aboutSampleInformation();
}

void databaseLoadFromFile::sheetFailed()
{
    // Never the cells of the sheet before, which an import would take for this one's.
    showTable(new QStandardItemModel);
    afterPreview();
    aboutSampleInformation();
}

// Takes ownership of the model, which the view itself does not do. The old model is deleted after
// the view has switched away from it, so the view does not touch freed memory; passing the model
// already shown changes nothing, and null empties the table.
void databaseLoadFromFile::showTable(QAbstractItemModel* model)
{
    QAbstractItemModel* old = m_previewTable->model();
    m_previewTable->setModel(model);
    if (old != model)
        delete old;
}

void databaseLoadFromFile::afterPreview()
{
    const QAbstractItemModel* model = m_previewTable->model();
    // The view keeps hidden rows and columns by position, apart from the model's data, so without
    // this a new table could inherit gaps from the one before.
    for (int r = 0; model && r < model->rowCount(); ++r)
        m_previewTable->setRowHidden(r, false);
    for (int c = 0; model && c < model->columnCount(); ++c)
        m_previewTable->setColumnHidden(c, false);
    // With the box unchecked both counts are 0 already, see delSpinBoxChange(). Counts typed for
    // one table do not carry over to the next unless m_keepHeaders is set. A count that really
    // changes also runs aboutSampleInformation() through valueChanged.
    if (m_deleteHeaderCheck->isChecked() && !m_keepHeaders) {
        m_deletedRowsSpin->setValue(0);
        m_deletedColsSpin->setValue(0);
    }
}

// ---------------------------------------------------------------- options

void databaseLoadFromFile::isTrs(int)
{
    // The option has nothing to act on without a shown table and an existing file; the next
    // preview reads the state of the check box anyway.
    if (m_previewTable->model() == nullptr || !m_currentFileInfo || !m_currentFileInfo->exists())
        return;
    if (isWorkbook())
        excelFileView(m_sheetCombo->currentText());
    else
        previewTextFile(m_currentFilePath);
}

// A change of separator toggles two radio buttons, the one going off and the one coming on. Only
// the second is acted on, so the file is parsed once.
void databaseLoadFromFile::separatorOn(bool on)
{
    // A workbook has no separators to choose.
    if (on && m_currentFileInfo && !isWorkbook())
        previewTextFile(m_currentFilePath);
}

// The five slots need not say which separator they stand for, because previewTextFile() looks up
// the checked radio button itself.
void databaseLoadFromFile::isAuto(bool on) { separatorOn(on); }
void databaseLoadFromFile::isSpacing(bool on) { separatorOn(on); }
void databaseLoadFromFile::isTab(bool on) { separatorOn(on); }
void databaseLoadFromFile::isComma(bool on) { separatorOn(on); }
void databaseLoadFromFile::isSemicolon(bool on) { separatorOn(on); }

void databaseLoadFromFile::delSpinBoxChange(int state)
{
    // The state is a Qt::CheckState, where Unchecked is 0. Setting the counts back to 0 when the
    // box goes off puts the deleted rows and columns back into the samples.
    const bool on = state != 0;
    for (QSpinBox* spin : {m_deletedRowsSpin, m_deletedColsSpin}) {
        spin->setEnabled(on);
        if (!on)
            spin->setValue(0);
    }
}

void databaseLoadFromFile::disableSpinBox(int index)
{
    const bool location = index == CoordinateRow;
    const bool range = index == GeneratedCoordinate;
    m_xLocationSpin->setEnabled(location);
    if (!location) {
        // clear() just blanks the text, so the value has to be set to 0 first; dataLayout() would
        // otherwise go on using the old location behind an empty box.
        m_xLocationSpin->setValue(0);
        m_xLocationSpin->clear();
    }
    for (QDoubleSpinBox* spin : {m_xStartSpin, m_xEndSpin}) {
        spin->setEnabled(range);
        if (!range) {
            spin->setValue(0);
            spin->clear();
        }
    }
}

// ---------------------------------------------------------------- what the import will compute

databaseLoadFromFile::DataLayout databaseLoadFromFile::dataLayout() const
{
    DataLayout l;
    if (const QAbstractItemModel* model = m_previewTable->model()) {
        l.rows = model->rowCount();
        l.columns = model->columnCount();
    }
    l.headerRows = m_deletedRowsSpin->value();
    l.headerColumns = m_deletedColsSpin->value();
    l.coordinate = m_chemCoordCombo->currentIndex();
    // The user counts from 1, the matrix from 0, so location 1 becomes 0 and an unset location of
    // 0 becomes -1. The row is counted after the deleted header rows: with 2 of them, location 1
    // is the third row of the table.
    l.xRow = m_xLocationSpin->value() - 1;
    l.start = m_xStartSpin->value();
    l.end = m_xEndSpin->value();
    return l;
}

// Reads the table without its header rows and columns into a matrix with one row per table row, a
// coordinate row included. A cell that is not a number becomes 0, and firstBad, if given, gets the
// first such column for each row, counted after the header columns, or -1 if there is none. A row
// of 1, "x", "y" yields 1, 0, 0 and a firstBad of 1.
arma::Mat<double> databaseLoadFromFile::sampleCells(const DataLayout& l, std::vector<int>* firstBad) const
{
    const QAbstractItemModel* model = m_previewTable->model();
    // Deleting more than the table holds could make these sizes negative, and the cast to an
    // unsigned type would turn that into a huge matrix. At 0 the loops do not run and the model is
    // not touched.
    const int n = std::max(l.sampleRows(), 0);
    const int m = std::max(l.points(), 0);
    arma::Mat<double> cells(static_cast<arma::uword>(n), static_cast<arma::uword>(m));
    if (firstBad)
        firstBad->assign(std::size_t(n), -1);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < m; ++k) {
            bool ok = false;
            cells(arma::uword(i), arma::uword(k))
                = model->index(l.headerRows + i, l.headerColumns + k).data().toDouble(&ok);
            if (!ok && firstBad && (*firstBad)[std::size_t(i)] < 0)
                (*firstBad)[std::size_t(i)] = k;
        }
    return cells;
}

// Recomputes the derived fields from the shown table and the options. It runs after previews and
// on changes of the spin boxes and the coordinate mode, so it must be cheap to repeat and must not
// trigger itself.
void databaseLoadFromFile::aboutSampleInformation()
{
    if (m_previewTable->model() == nullptr)
        return;
    const DataLayout l = dataLayout();
    // When the counts do not fit, the fields keep their previous contents. If both are too large,
    // the message names the rows. During an import the check stays silent.
    if (!l.headerRowsFit() || !l.headerColumnsFit()) {
        if (!m_importing)
            warn(tr("Warning"), l.headerRowsFit() ? tr("Please Check the number of the deleted cols.")
                                                  : tr("Please Check the number of the deleted rows."));
        return;
    }
    arma::Mat<double> cells = sampleCells(l);
    // The column test guards the access to the last column below: n_cols is unsigned, and 0 - 1
    // would wrap around to a huge index. A location outside the samples falls through to the
    // branch that clears both fields.
    const bool xRow = l.coordinate == CoordinateRow && l.xRowFits() && cells.n_cols > 0;
    if (xRow) {
        const double first = cells(arma::uword(l.xRow), 0);
        const double last = cells(arma::uword(l.xRow), cells.n_cols - 1);
        field(MinX)->setText(RecordInfoForm::number(first));
        field(MaxX)->setText(RecordInfoForm::number(last));
        // setValue() would emit valueChanged, which is connected to this very method; with the
        // signals blocked, the ends are stored without a nested run.
        const QSignalBlocker quietStart(m_xStartSpin);
        const QSignalBlocker quietEnd(m_xEndSpin);
        m_xStartSpin->setValue(first);
        m_xEndSpin->setValue(last);
        // The coordinate row is no sample. Left in, a row from 400 to 500 would set the extremes
        // of y for samples whose values lie between 0 and 1.
        cells.shed_row(arma::uword(l.xRow));
    } else if (l.coordinate == GeneratedCoordinate) {
        field(MinX)->setText(RecordInfoForm::number(l.start));
        field(MaxX)->setText(RecordInfoForm::number(l.end));
    } else {
        field(MinX)->clear();
        field(MaxX)->clear();
    }
    m_info->showRowExtremes(cells);
    // Counts the columns left after the header columns, so it is the number of values per sample,
    // not the number of samples.
    field(TotalPoints)->setText(QString::number(std::max(l.points(), 0)));
    field(AverageValues)->setText(QStringLiteral("0"));
    field(RecordTime)->setText(QDate::currentDate().toString());
}

void databaseLoadFromFile::warn(const QString& title, const QString& text) const
{
    Prompt::warning(nullptr, title, text);
}

void databaseLoadFromFile::warnUnreadable(const QString& why) const
{
    // The reason goes on a line of its own below the general sentence; with an empty reason the
    // sentence stands alone, without a trailing line break.
    warn(tr("Warning!"), tr("Current File Opened in Failure!") + (why.isEmpty() ? QString() : QLatin1Char('\n') + why));
}
