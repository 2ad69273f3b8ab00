/*
 * Shows a workbook sheet or a delimited text file as a grid, lets the user mark rows and columns
 * by role, and turns the marked grid into a matrix under the parent node. Reading fills m_cells,
 * setUpModel wraps it in a table model and guesses the roles, and the buttons move indexes between
 * six role lists. These lists are the master copy, in the coordinates of the grid as shown:
 * refreshTable copies them into the model, so a change shows after that call. On OK,
 * buildMatrixParts checks and splits the grid, and the dialog closes once the node exists.
 */
#include "import/LoadDataFromExcelDlg2.h"

#include "batch/TaskRunDlg.h"
#include "core/VeltraneDLL.h"
#include "import/DelimitedText.h"
#include "import/FlowLayout.h"
#include "import/GridLimits.h"
#include "import/ImportMessages.h"
#include "import/PreviewTables.h"
#include "import/XlsSheet.h"
#include "matrix/NodeMatrix.h"
#include "tables/ImportTableModels.h"
#include "tables/LineEditDelegates.h"
#include "xlsx/XlsxDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>
#include <vector>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;

namespace {

// Keeps a role list ascending and free of duplicates. buildMatrixParts subtracts the list sizes
// from the grid's extent, so an index held twice would be counted twice; the order also decides
// which axis, name or Y entry comes first in the result. Adding 2 to [1, 4] gives [1, 2, 4];
// adding 4 again changes nothing.
void addSorted(QVector<int>& list, int index)
{
    if (!list.contains(index)) {
        list.append(index);
        std::sort(list.begin(), list.end());
    }
}

// Which of count rows (or columns) stand in any of the lists: a look-up per
// index, where a search of the lists would cost their length each time.
std::vector<bool> marked(int count, std::initializer_list<const QVector<int>*> lists)
{
    // A negative count would become a huge size in the cast, so it is cut to 0. An index outside
    // the range is passed over, and one that stands in several lists is simply marked again.
    std::vector<bool> in(std::size_t(std::max(count, 0)), false);
    for (const QVector<int>* list : lists)
        for (int index : *list)
            if (index >= 0 && index < count)
                in[std::size_t(index)] = true;
    return in;
}

} // namespace

// The order of steps matters: the mode decides which widgets exist, the first reading needs those
// widgets, and the signals that start another reading are connected after it. m_readable is false
// at the end when the first reading left nothing to import.
loadDataFromExcelDlg2::loadDataFromExcelDlg2(const QString& filePath, NodeBase* parentNode)
    : QDialog(nullptr), m_fileInfo(filePath), m_parentNode(parentNode)
{
    // Whatever is not xls or xlsx, in upper or lower case, is taken as delimited text.
    const QString suffix = m_fileInfo.suffix().toLower();
    m_excelMode = suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx");
    // Must exist before buildWidgets, which hands it to the table view. A view does not own its
    // delegate, so the destructor deletes it.
    m_delegate = new QLineEditDelegate4QVariant(nullptr);
    buildWidgets();

    using ImportMessages::guarded;
    if (m_excelMode) {
        setWindowTitle(tr("Load Excel Data File"));
        readFirst([this] {
            fillSheetList();
            // fillSheetList may already have warned and cleared m_readable; testing it here keeps
            // a second message from following the first.
            if (m_readable && sheetCombo->count() == 0) {
                m_readable = false;
                warn(ImportMessages::fileHoldsNoData(m_fileInfo.fileName()));
            }
            if (m_readable)
                excelSheetPreview(sheetCombo->currentText());
            // A refused sheet without another to choose leaves nothing to import.
            if (m_sheetRefused && sheetCombo->count() <= 1)
                m_readable = false;
        });
        // Connected after the list is filled: the first item added to an empty combo box becomes
        // the current one and emits this signal, which would read the sheet twice.
        connect(sheetCombo, &QComboBox::currentTextChanged, this,
                guarded(this, &loadDataFromExcelDlg2::excelSheetPreview));
    } else {
        setWindowTitle(tr("Load Ascii Data File"));
        readFirst([this] { asciiSheetPreview(); });
        // The radio buttons are watched through clicked, which setChecked does not emit. That lets
        // readTextFile tick the detected delimiter without starting another reading.
        connect(decimiter_space, &QRadioButton::clicked, this,
                guarded(this, &loadDataFromExcelDlg2::on_decimiter_space_clicked));
        connect(decimiter_tab, &QRadioButton::clicked, this,
                guarded(this, &loadDataFromExcelDlg2::on_decimiter_tab_clicked));
        connect(decimiter_comma, &QRadioButton::clicked, this,
                guarded(this, &loadDataFromExcelDlg2::on_decimiter_comma_clicked));
        connect(decimiter_semicolon, &QRadioButton::clicked, this,
                guarded(this, &loadDataFromExcelDlg2::on_decimiter_semicolon_clicked));
        connect(decimiter_other, &QRadioButton::clicked, this,
                guarded(this, &loadDataFromExcelDlg2::on_decimiter_other_clicked));
        connect(decimiter_customer, &QLineEdit::textChanged, this,
                guarded(this, &loadDataFromExcelDlg2::on_decimiter_customer_changed));
    }

    connect(chkTranspose, &QCheckBox::stateChanged, this, guarded(this, &loadDataFromExcelDlg2::slot_Trs));
    connect(btn_Names, &QPushButton::clicked, this, guarded(this, &loadDataFromExcelDlg2::ConvertNames));
    connect(btn_X, &QPushButton::clicked, this, guarded(this, &loadDataFromExcelDlg2::ConvertX));
    connect(btn_Y, &QPushButton::clicked, this, guarded(this, &loadDataFromExcelDlg2::ConvertY));
    connect(btn_Axis, &QPushButton::clicked, this, guarded(this, &loadDataFromExcelDlg2::ConvertXAxis));
    connect(btn_Samples, &QPushButton::clicked, this, guarded(this, &loadDataFromExcelDlg2::ConvertSample));
    connect(btn_Exclude, &QPushButton::clicked, this, guarded(this, &loadDataFromExcelDlg2::Exclude));
    connect(btn_OK, &QPushButton::clicked, this, guarded(this, &loadDataFromExcelDlg2::slot_ok));
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connectSelection();

    resize(1000, 500);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

loadDataFromExcelDlg2::~loadDataFromExcelDlg2()
{
    // The view does not own its model. It is detached first so that it holds no pointer to the
    // deleted one while the dialog's child widgets are still being destroyed.
    Tabview->setModel(nullptr);
    delete m_model;
    delete m_delegate;
}

void loadDataFromExcelDlg2::buildWidgets()
{
    m_toolBox = new QGroupBox(tr("Basic Setting."), this);
    auto* flow = new FlowLayout(m_toolBox, -1, -1, -1);
    chkTranspose = new QCheckBox(tr("Data Transpose"), m_toolBox);
    // Only one set of source widgets is made: the sheet list for a workbook, the delimiter buttons
    // for a text. Code that uses either set has to run in the matching mode, as slot_Trs does by
    // testing m_excelMode.
    if (m_excelMode) {
        flow->addWidget(new QLabel(tr("Select Sheet in Excel File"), m_toolBox));
        sheetCombo = new QComboBox(m_toolBox);
        flow->addWidget(sheetCombo);
        flow->addWidget(chkTranspose);
    } else {
        flow->addWidget(chkTranspose);
        decimiter_space = new QRadioButton(tr("Space"), m_toolBox);
        decimiter_tab = new QRadioButton(tr("Tab"), m_toolBox);
        decimiter_comma = new QRadioButton(tr("Comma"), m_toolBox);
        decimiter_semicolon = new QRadioButton(tr("Semicolon"), m_toolBox);
        decimiter_other = new QRadioButton(tr("Other"), m_toolBox);
        decimiter_customer = new QLineEdit(m_toolBox);
        decimiter_customer->setFixedWidth(50);
        decimiter_customer->setEnabled(false);
        // The casts give the braced list a single element type; without them the mix of button and
        // line edit pointers would not deduce.
        for (QWidget* w : {static_cast<QWidget*>(decimiter_space), static_cast<QWidget*>(decimiter_tab),
                           static_cast<QWidget*>(decimiter_comma),
                           static_cast<QWidget*>(decimiter_semicolon),
                           static_cast<QWidget*>(decimiter_other),
                           static_cast<QWidget*>(decimiter_customer)})
            flow->addWidget(w);
    }
    auto makeButton = [&](const QString& text, const QString& icon) {
        auto* b = new QPushButton(QIcon(QStringLiteral(":/res/") + icon), text, m_toolBox);
        // Without a focus policy a click on a tool leaves the keyboard focus where it was, so the
        // user can go on working in the table.
        b->setFocusPolicy(Qt::NoFocus);
        flow->addWidget(b);
        return b;
    };
    btn_Names = makeButton(tr("Names"), QStringLiteral("Names.png"));
    btn_X = makeButton(tr("X"), QStringLiteral("X.png"));
    btn_Y = makeButton(tr("Y"), QStringLiteral("Y.png"));
    btn_Axis = makeButton(tr("Axis"), QStringLiteral("xAxis.png"));
    btn_Samples = makeButton(tr("Samples"), QStringLiteral("Samples.png"));
    btn_Exclude = makeButton(tr("Exclude"), QStringLiteral("exclude_Btn.png"));
    btn_delete = makeButton(tr("Delete Row/Col"), QStringLiteral("deleteCol.png"));
    btn_insertSampleIndex = makeButton(tr("Insert Sample Index"), QStringLiteral("index123.png"));
    btn_insertVariableIndex = makeButton(tr("Insert Variable Index"), QStringLiteral("index123H.png"));
    btn_insertRow = makeButton(tr("Insert Row"), QStringLiteral("InsertFixRow.png"));
    btn_insertCol = makeButton(tr("Insert Col"), QStringLiteral("InsertFixCol.png"));
    btn_copy = makeButton(tr("Copy"), QStringLiteral("copy.png"));
    btn_cut = makeButton(tr("Cut"), QStringLiteral("cut.png"));
    btn_paste = makeButton(tr("Paste"), QStringLiteral("paste.png"));
    btn_oderAscending = makeButton(tr("Ascending"), QStringLiteral("incsort.png"));
    btn_oderDescending = makeButton(tr("Descending"), QStringLiteral("decsort.png"));
    btn_Up = makeButton(tr("Up"), QStringLiteral("up.png"));
    btn_Down = makeButton(tr("Down"), QStringLiteral("down.png"));
    btn_Average = makeButton(tr("Average"), QStringLiteral("average-sample.png"));
    // Pairs the buttons with their slots so that one loop connects them. A new tool needs an entry
    // here, and an entry in disableTools too if it depends on the selection.
    const std::pair<QPushButton*, void (loadDataFromExcelDlg2::*)()> tools[] = {
        {btn_delete, &loadDataFromExcelDlg2::on_btn_delete_clicked},
        {btn_insertSampleIndex, &loadDataFromExcelDlg2::on_btn_insertSampleIndex_clicked},
        {btn_insertVariableIndex, &loadDataFromExcelDlg2::on_btn_insertVariableIndex_clicked},
        {btn_insertRow, &loadDataFromExcelDlg2::on_btn_insertRow_clicked},
        {btn_insertCol, &loadDataFromExcelDlg2::on_btn_insertCol_clicked},
        {btn_copy, &loadDataFromExcelDlg2::on_btn_copy_clicked},
        {btn_cut, &loadDataFromExcelDlg2::on_btn_cut_clicked},
        {btn_paste, &loadDataFromExcelDlg2::on_btn_paste_clicked},
        {btn_oderAscending, &loadDataFromExcelDlg2::on_btn_oderAscending_clicked},
        {btn_oderDescending, &loadDataFromExcelDlg2::on_btn_oderDescending_clicked},
        {btn_Up, &loadDataFromExcelDlg2::on_btn_Up_clicked},
        {btn_Down, &loadDataFromExcelDlg2::on_btn_Down_clicked},
        {btn_Average, &loadDataFromExcelDlg2::on_btn_Average_clicked},
    };
    for (const auto& tool : tools)
        connect(tool.first, &QPushButton::clicked, this, ImportMessages::guarded(this, tool.second));

    auto* preview = new QGroupBox(tr("Data Preview"), this);
    auto* previewLayout = new QHBoxLayout(preview);
    Tabview = new QTableView(preview);
    previewLayout->addWidget(Tabview);
    Tabview->setItemDelegate(m_delegate);
    Tabview->verticalHeader()->setDefaultSectionSize(25);
    Tabview->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Tabview->verticalHeader()->setMaximumWidth(120);
    Tabview->horizontalHeader()->setDefaultSectionSize(80);
    Tabview->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    Tabview->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    // The custom policy makes the grid and its two headers emit a request for a menu, and the
    // three connections below give each of them its own handler.
    Tabview->setContextMenuPolicy(Qt::CustomContextMenu);
    Tabview->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    Tabview->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Tabview, &QWidget::customContextMenuRequested, this, &loadDataFromExcelDlg2::on_dataPreviewTabMenu);
    connect(Tabview->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            &loadDataFromExcelDlg2::on_dataPreviewHHeaderTabMenu);
    connect(Tabview->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &loadDataFromExcelDlg2::on_dataPreviewVHeaderTabMenu);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btn_OK = new QPushButton(QIcon(QStringLiteral(":/res/OK.png")), tr("OK"), this);
    btn_Cancel = new QPushButton(QIcon(QStringLiteral(":/res/Cancel.png")), tr("Cancel"), this);
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);

    auto* main = new QVBoxLayout(this);
    main->addWidget(m_toolBox);
    main->addWidget(preview);
    main->addLayout(buttons);
    disableTools();
}

// Runs the first reading so that running out of memory leaves an empty dialog marked as
// unreadable, not a half-filled grid.
void loadDataFromExcelDlg2::readFirst(const std::function<void()>& reading)
{
    if (ImportMessages::withinMemory(this, m_fileInfo.fileName(), reading))
        return;
    // The warning said why; whatever the reading had built goes.
    m_readable = false;
    dropGrid();
}

// Empties the grid together with the field counts of the text lines, since isMissingField compares
// the two. The model keeps pointing at m_cells, so the view has to be refreshed at once.
void loadDataFromExcelDlg2::dropGrid()
{
    m_cells.reset();
    m_lineFields.clear();
    refreshTable();
}

void loadDataFromExcelDlg2::warn(const QString& text)
{
    ImportMessages::warning(this, tr("Warning"), text);
}

// ------------------------------------------------------------------ reading

void loadDataFromExcelDlg2::asciiSheetPreview()
{
    // Once a model exists the file is not read again: a change of the transpose box only needs the
    // view refreshed. The first call, from the constructor, finds no model and lets the reader
    // detect the delimiter.
    if (m_model)
        refreshTable();
    else
        readTextFile(true, QString());
}

void loadDataFromExcelDlg2::asciiSheetPreview(const QString& delimiter)
{
    readTextFile(false, delimiter);
}

// With detect set this is the first reading, and a failure makes the dialog unreadable. Without it
// the user has picked another delimiter, and a failure leaves the grid, the marks and m_readable
// as they were.
void loadDataFromExcelDlg2::readTextFile(bool detect, const QString& delimiter)
{
    const QString path = m_fileInfo.filePath();
    if (path.isEmpty())
        return;
    QVector<QChar> candidates;
    QVector<QRadioButton*> radios;
    // Both lists must keep the same order, because the reader answers with a position that serves
    // for both. For a csv file, a decided value of 1 means the semicolon and ticks the semicolon
    // button.
    if (detect) {
        const bool tsv = m_fileInfo.suffix().compare(QLatin1String("tsv"), Qt::CaseInsensitive) == 0;
        if (tsv) {
            candidates = {QLatin1Char('\t'), QLatin1Char(','), QLatin1Char(';'), QLatin1Char(' ')};
            radios = {decimiter_tab, decimiter_comma, decimiter_semicolon, decimiter_space};
        } else {
            candidates = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(' ')};
            radios = {decimiter_comma, decimiter_semicolon, decimiter_tab, decimiter_space};
        }
    }
    // The grid in view stays as it is until the new one is complete.
    CellGrid cells;
    QVector<int> lineFields;
    int decided = -1;
    QString why;
    // The worker touches nothing of the dialog but these.
    const QString title = tr("Reading %1").arg(m_fileInfo.fileName());
    const std::string titleText = title.toStdString();
    // The task captures local variables by reference, so it relies on run returning after the task
    // has ended. The results reach the members below, on the dialog's own side, and not inside the
    // task.
    const int result = TaskRunDlg::run(
        title,
        [&](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user) {
            DelimitedText::Run run;
            VLT_VeltraneDLL_CallBackFun_Data record;
            record.title = titleText;
            record.message = titleText;
            QElapsedTimer sinceLast;
            sinceLast.start();
            run.progress = [&](qint64 done, qint64 total) {
                // Returning false tells the reader to stop. The flag is looked at on each progress
                // call, before the time limit, so that a stop is not held back by it.
                if (control.stop.load())
                    return false;
                // The bar moves every 50 ms at most; more would only fill the queue.
                if (sinceLast.elapsed() >= 50) {
                    sinceLast.restart();
                    // Progress is given in thousandths, which fit an int whatever the size of the
                    // file: 3 of 4 units give 750. An unknown or zero total is sent as 0 of 0,
                    // which also avoids a division by zero.
                    record.total = total > 0 ? 1000 : 0;
                    record.current = total > 0 ? int(qBound<qint64>(0, done * 1000 / total, 1000)) : 0;
                    callback(user, &record);
                }
                return true;
            };
            const bool read = detect
                                  ? DelimitedText::readDetecting(path, candidates, cells, lineFields, decided, &why, run)
                                  : DelimitedText::read(path, delimiter, cells, lineFields, &why, run);
            // A finished reading counts as success even if the stop came just too late. The flag
            // is asked only after a failure, to tell a stop (-3), which needs no message, from a
            // real error (-1).
            return read ? 0 : control.stop.load() ? -3 : -1;
        },
        this);
    // The grid in view is kept; only the new one did not fit.
    if (result == -4) {
        if (detect)
            m_readable = false;
        ImportMessages::warnNeedsMoreMemory(this, m_fileInfo.fileName());
        return;
    }
    // A stopped reading leaves the dialog as it was; a stopped first one has nothing to offer.
    if (result == -3) {
        if (detect)
            m_readable = false;
        return;
    }
    // Swapping hands over the new grid without copying it and cannot leave it half replaced. The
    // old content goes away with the local variables.
    if (result == 0) {
        m_cells.swap(cells);
        m_lineFields.swap(lineFields);
        if (decided >= 0 && radios[decided])
            radios[decided]->setChecked(true);
    }
    const bool opened = result == 0;
    // The first reading decides whether the dialog has anything to offer.
    if (detect && !opened) {
        m_readable = false;
        warn(tr("The file \"%1\" cannot be read.").arg(m_fileInfo.fileName())
             + (why.isEmpty() ? QString() : QLatin1Char('\n') + why));
        return;
    }
    // Another delimiter did not work out. The earlier grid and its model are still in place, so
    // leaving here keeps the dialog usable.
    if (!opened) {
        if (!why.isEmpty())
            warn(tr("The file \"%1\" cannot be read.").arg(m_fileInfo.fileName()) + QLatin1Char('\n') + why);
        return;
    }
    // Checked on the first reading only; the model is still set up afterwards, so the view has one
    // even when there is nothing to import.
    if (detect && !holdsData()) {
        m_readable = false;
        warn(ImportMessages::fileHoldsNoData(m_fileInfo.fileName()));
    }
    // Another delimiter can change the number of columns, which makes the old marks meaningless,
    // so the roles are guessed afresh.
    setUpModel(true);
}

// Ends at the first cell with content, so only a grid without content is searched to its end. The
// test for a number comes first because it spares building a QVariant for numeric cells.
bool loadDataFromExcelDlg2::holdsData() const
{
    for (arma::uword i = 0; i < m_cells.n_rows; ++i)
        for (arma::uword j = 0; j < m_cells.n_cols; ++j)
            if (m_cells.isNumber(i, j) || !QXlsx::isEmptyCell(m_cells(i, j)))
                return true;
    return false;
}

// Fills the combo box without reading a sheet's cells. An xlsx document stays open in
// m_xlsxDocument for showSheet; an xls file is opened again by name for each sheet read.
void loadDataFromExcelDlg2::fillSheetList()
{
    if (!m_fileInfo.exists()) {
        m_readable = false;
        warn(tr("The file \"%1\" cannot be read.").arg(m_fileInfo.fileName()));
        return;
    }
    if (m_fileInfo.suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0) {
        m_xlsxDocument = std::make_unique<QXlsx::Document>(m_fileInfo.filePath());
        if (!m_xlsxDocument->isLoadPackage()) {
            m_readable = false;
            warn(tr("The file \"%1\" cannot be read as an Excel workbook.\n%2")
                     .arg(m_fileInfo.fileName(), m_xlsxDocument->errorString()));
            return;
        }
        for (const QString& name : m_xlsxDocument->sheetNames())
            sheetCombo->addItem(name);
        return;
    }
    QStringList names;
    QString why;
    // The reason text is passed by reference, so xlsAnswer sees what sheetNames wrote into it, in
    // whatever order the compiler evaluates the arguments.
    if (!xlsAnswer(XlsSheet::sheetNames(m_fileInfo.filePath(), names, why), why)) {
        m_readable = false;
        return;
    }
    // Names are added in the order given, repeated ones included, because showSheet uses the
    // position in the combo box as the sheet number. Sorting or merging them would read the wrong
    // sheet.
    for (const QString& name : names)
        sheetCombo->addItem(name);
}

// Turns a reader's status into whether to go on. It shows the message for a failure itself, so a
// caller that gets false should not warn again.
bool loadDataFromExcelDlg2::xlsAnswer(XlsSheet::Status status, const QString& why)
{
    switch (status) {
    case XlsSheet::Status::Read:
        return true;
    case XlsSheet::Status::CannotOpen:
        // A workbook FreeXL refuses is damaged or of another kind: closing it
        // elsewhere would not help.
        ImportMessages::warning(nullptr, tr("Warning!"),
                                tr("The file \"%1\" cannot be read as an Excel workbook.\n%2")
                                    .arg(m_fileInfo.fileName(), why));
        return false;
    case XlsSheet::Status::Failed:
        break;
    }
    warn(tr("The file \"%1\" cannot be read as an Excel workbook.\n%2").arg(m_fileInfo.fileName(), why));
    return false;
}

// Entry point for the first sheet, for a new choice in the list and for a change of the transpose
// box. The real work is in showSheet; this wrapper only deals with memory running out.
void loadDataFromExcelDlg2::excelSheetPreview(const QString& sheetName)
{
    if (ImportMessages::withinMemory(this, m_fileInfo.fileName(), [&] { showSheet(sheetName); }))
        return;
    // The sheet did not fit; the warning said so, and the grid is empty.
    m_currentSheet = sheetName;
    dropGrid();
}

void loadDataFromExcelDlg2::showSheet(const QString& sheetName)
{
    m_sheetRefused = false;
    // The comparison decides between two paths: another sheet drops the model and the marks and
    // reads cells, while the same sheet with a model is only redrawn.
    const bool changed = sheetName != m_currentSheet;
    if (changed && m_model) {
        // The view lets go of the model before it is deleted. The role lists are cleared as well,
        // since their indexes refer to rows and columns of the sheet being left.
        Tabview->setModel(nullptr);
        delete m_model;
        m_model = nullptr;
        m_excludeRows.clear();
        m_excludeCols.clear();
        m_colNameRows.clear();
        m_rowNameCols.clear();
        m_xAxisRows.clear();
        m_yCols.clear();
    }
    // This is the path slot_Trs takes: the grid stays as read, and the model shows it turned.
    if (m_model) {
        refreshTable();
        return;
    }
    if (!m_fileInfo.exists())
        return;

    // A workbook has no lines of differing length. With an empty list isMissingField answers false
    // for each cell.
    m_lineFields.clear();
    if (m_fileInfo.suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0) {
        QXlsx::Worksheet* sheet = m_xlsxDocument ? m_xlsxDocument->sheet(sheetName) : nullptr;
        if (!sheet) {
            m_currentSheet = sheetName;
            return;
        }
        // The last row and column set the size, not the extent of the used range, so that cells
        // keep their position in the sheet. A used range of B3:D10 gives 10 rows and 4 columns,
        // with the first two rows and the first column empty.
        const QXlsx::CellRange range = sheet->dimension();
        const int rows = range.isValid() ? range.lastRow() : 0;
        const int cols = range.isValid() ? range.lastColumn() : 0;
        // Emptied before the limits are checked, so that a refused sheet shows an empty grid and
        // not the cells of the one before.
        m_cells.reset();
        const QString refusal = GridLimits::refusal(*sheet);
        if (!refusal.isEmpty()) {
            m_currentSheet = sheetName;
            m_sheetRefused = true;
            warn(tr("The file \"%1\" cannot be read as an Excel workbook.\n%2").arg(m_fileInfo.fileName(), refusal));
            setUpModel(changed);
            return;
        }
        m_cells.set_size(arma::uword(rows), arma::uword(cols));
        // Each cell the sheet holds goes to its place; the rest stay empty.
        sheet->forEachCell([&](int row, int column, const QXlsx::Cell& cell) {
            // The sheet counts rows and columns from 1 and the grid from 0: cell A1 goes to (0,
            // 0).
            m_cells.set(arma::uword(row - 1), arma::uword(column - 1), sheet->read(cell));
        });
        if (!holdsData())
            refuseEmptySheet(sheetName);
        setUpModel(changed);
    } else {
        // The sheet of that name, the last one where names repeat.
        int selected = -1;
        for (int i = 0; i < sheetCombo->count(); ++i)
            if (sheetCombo->itemText(i) == sheetName)
                selected = i;
        m_cells.reset();
        QString why;
        // Starts as Read so that a name not found in the list passes xlsAnswer and is then handled
        // as a sheet without data.
        XlsSheet::Status status = XlsSheet::Status::Read;
        if (selected >= 0)
            status = XlsSheet::read(m_fileInfo.filePath(), (unsigned short)(selected), m_cells, why);
        if (!xlsAnswer(status, why)) {
            m_sheetRefused = true;
            // Leaves without a model, so a later call finds none and tries the workbook again.
            if (status == XlsSheet::Status::CannotOpen)
                return;
        } else if (!holdsData()) {
            refuseEmptySheet(sheetName);
        }
        setUpModel(changed);
    }
    m_currentSheet = sheetName;
}

void loadDataFromExcelDlg2::refuseEmptySheet(const QString& sheetName)
{
    // Whatever extent the sheet claims, an empty grid offers nothing to mark:
    // its OK could only ask for samples that are not there.
    m_sheetRefused = true;
    m_cells.reset();
    warn(ImportMessages::sheetHoldsNoData(sheetName, m_fileInfo.fileName()));
}

// Replaces the model after a new grid was read. The guess is made on the new model before the view
// gets it, so the first painting already shows the roles.
void loadDataFromExcelDlg2::setUpModel(bool guess)
{
    Tabview->setModel(nullptr);
    delete m_model;
    m_model = new QXlsx::LoadDataTableModel(&m_cells, chkTranspose->isChecked(), nullptr);
    if (!m_excelMode || guess) {
        // guessRoles fills the dialog's lists and not the model's, hence the copying that follows.
        guessRoles(m_model);
        m_model->excludedRows = m_excludeRows;
        m_model->excludedColumns = m_excludeCols;
        m_model->nameRows = m_colNameRows;
        m_model->nameColumns = m_rowNameCols;
        m_model->axisRows = m_xAxisRows;
        m_model->yColumns = m_yCols;
    }
    Tabview->setModel(m_model);
    connectSelection();
    disableTools();
}

// Setting a model gives the view a new selection model, so this has to follow each such call;
// otherwise the tool buttons would stop reacting to the selection. The unique flag makes a
// repeated call harmless: the constructor calls it after setUpModel has usually done so.
void loadDataFromExcelDlg2::connectSelection()
{
    QItemSelectionModel* selection = Tabview->selectionModel();
    if (!selection)
        return;
    connect(selection, &QItemSelectionModel::currentChanged, this,
            &loadDataFromExcelDlg2::on_Tabview_currentCellChanged, Qt::UniqueConnection);
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            &loadDataFromExcelDlg2::on_Tabview_itemSelectionChanged, Qt::UniqueConnection);
}

void loadDataFromExcelDlg2::disableTools()
{
    // The two index buttons need no selection and stay enabled.
    for (QPushButton* b : {btn_Names, btn_X, btn_Y, btn_Axis, btn_Samples, btn_Exclude, btn_delete, btn_insertRow,
                           btn_insertCol, btn_copy, btn_cut, btn_paste, btn_oderAscending, btn_oderDescending, btn_Up,
                           btn_Down, btn_Average})
        b->setEnabled(false);
}

// Finds a button by its visible text, so the caller has to pass the translated label. The result
// is null when none carries it.
QPushButton* loadDataFromExcelDlg2::toolButton(const QString& text) const
{
    for (QPushButton* b : m_toolBox->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// ---------------------------------------------------------- display state

void loadDataFromExcelDlg2::slot_Trs(int)
{
    // With neither a model nor a file there is nothing to turn.
    if (!m_model && !m_fileInfo.exists())
        return;
    // The lists hold indexes of the grid as shown, so turning it makes row marks into column marks
    // and back. Name row 0 becomes name column 0, and an axis row becomes a Y column.
    std::swap(m_excludeRows, m_excludeCols);
    std::swap(m_colNameRows, m_rowNameCols);
    std::swap(m_xAxisRows, m_yCols);
    if (m_excelMode)
        excelSheetPreview(sheetCombo->currentText());
    else
        asciiSheetPreview();
    refreshTable();
}

// Copies the grid pointer, the transpose state and the six lists into the model, then redraws. The
// model works on its own copies of the lists, so a method that changes a list has to end with this
// call.
void loadDataFromExcelDlg2::refreshTable()
{
    if (m_model) {
        m_model->setCells(&m_cells);
        m_model->setTransposed(chkTranspose->isChecked());
        m_model->excludedRows = m_excludeRows;
        m_model->excludedColumns = m_excludeCols;
        m_model->nameRows = m_colNameRows;
        m_model->nameColumns = m_rowNameCols;
        m_model->axisRows = m_xAxisRows;
        m_model->yColumns = m_yCols;
        m_model->refresh();
    }
    // Resetting the view clears the selection, and the selection model emits no signal for it, so
    // the buttons are disabled by hand. For the same reason the role methods read the selection
    // first and refresh last.
    Tabview->horizontalHeader()->reset();
    Tabview->verticalHeader()->reset();
    Tabview->reset();
    disableTools();
}

// Builds a fresh model over the same grid and keeps the marks, where setUpModel may replace them
// by a guess. The view's new selection model has to be connected again.
void loadDataFromExcelDlg2::refreshModel()
{
    Tabview->setModel(nullptr);
    delete m_model;
    m_model = new QXlsx::LoadDataTableModel(&m_cells, chkTranspose->isChecked(), nullptr);
    m_model->excludedRows = m_excludeRows;
    m_model->excludedColumns = m_excludeCols;
    m_model->nameRows = m_colNameRows;
    m_model->nameColumns = m_rowNameCols;
    m_model->axisRows = m_xAxisRows;
    m_model->yColumns = m_yCols;
    Tabview->setModel(m_model);
    disableTools();
    connectSelection();
}

// Gives the smallest rectangle around the selected cells: (2, 1) and (5, 3) give top 2, left 1,
// bottom 5, right 3, even when cells in between are not selected. Without a selection the current
// cell counts; without that the result is 0 throughout, the same as for the first cell.
void loadDataFromExcelDlg2::getSelectionLeftTop(int& top, int& left, int& bottom, int& right)
{
    top = left = bottom = right = 0;
    QItemSelectionModel* selection = Tabview->selectionModel();
    const QModelIndexList indexes = selection ? selection->selectedIndexes() : QModelIndexList();
    if (indexes.isEmpty()) {
        const QModelIndex current = Tabview->currentIndex();
        if (current.isValid()) {
            top = bottom = current.row();
            left = right = current.column();
        }
        return;
    }
    // Starting from the opposite extremes lets the first index set all four bounds.
    top = left = std::numeric_limits<int>::max();
    bottom = right = -1;
    for (const QModelIndex& index : indexes) {
        top = qMin(top, index.row());
        bottom = qMax(bottom, index.row());
        left = qMin(left, index.column());
        right = qMax(right, index.column());
    }
}

// -------------------------------------------------------------- selection

QList<int> loadDataFromExcelDlg2::selectedRows() const
{
    // Lists rows that are selected over their full width; a few selected cells do not make a row.
    // The result is a copy, so it stays valid when the selection changes.
    QList<int> rows;
    if (QItemSelectionModel* selection = Tabview->selectionModel())
        for (const QModelIndex& index : selection->selectedRows())
            rows << index.row();
    return rows;
}

QList<int> loadDataFromExcelDlg2::selectedColumns() const
{
    QList<int> cols;
    if (QItemSelectionModel* selection = Tabview->selectionModel())
        for (const QModelIndex& index : selection->selectedColumns())
            cols << index.column();
    return cols;
}

void loadDataFromExcelDlg2::on_Tabview_currentCellChanged(const QModelIndex& current, const QModelIndex&)
{
    // Copy, cut, paste and the insertions need just a current cell, not a whole row or column.
    const bool cell = current.row() >= 0 && current.column() >= 0;
    for (QPushButton* b : {btn_paste, btn_copy, btn_cut, btn_insertCol, btn_insertRow})
        b->setEnabled(cell);
}

// Enables the tools that fit the selection: row roles need whole rows, column roles whole columns,
// sorting exactly one column and averaging at least two rows.
void loadDataFromExcelDlg2::on_Tabview_itemSelectionChanged(const QItemSelection& selected,
                                                            const QItemSelection&)
{
    const QList<int> rows = selectedRows();
    const int cols = selectedColumns().size();
    // Without a model this is -1, which no selected row can equal.
    const int last = m_model ? m_model->rowCount() - 1 : -1;
    btn_Names->setEnabled(!rows.isEmpty() || cols > 0);
    btn_Exclude->setEnabled(!rows.isEmpty() || cols > 0);
    btn_delete->setEnabled(!rows.isEmpty() || cols > 0);
    btn_X->setEnabled(cols > 0);
    btn_Y->setEnabled(cols > 0);
    btn_Axis->setEnabled(!rows.isEmpty());
    btn_Samples->setEnabled(!rows.isEmpty());
    btn_oderAscending->setEnabled(cols == 1);
    btn_oderDescending->setEnabled(cols == 1);
    // A block that touches the first row cannot move up, and one that touches the last cannot move
    // down. In a grid of 10 rows, selecting rows 8 and 9 leaves Up enabled and Down disabled.
    btn_Up->setEnabled(!rows.isEmpty() && !rows.contains(0));
    btn_Down->setEnabled(!rows.isEmpty() && !rows.contains(last));
    btn_Average->setEnabled(rows.size() > 1);
    const bool cell = !selected.isEmpty() || Tabview->currentIndex().isValid();
    for (QPushButton* b : {btn_paste, btn_copy, btn_cut, btn_insertCol, btn_insertRow})
        b->setEnabled(cell);
}

// ------------------------------------------------------------------ delimiters

void loadDataFromExcelDlg2::on_decimiter_space_clicked(bool checked)
{
    if (!checked)
        return;
    asciiSheetPreview(QStringLiteral(" "));
    decimiter_customer->setEnabled(false);
}

void loadDataFromExcelDlg2::on_decimiter_tab_clicked(bool checked)
{
    if (!checked)
        return;
    asciiSheetPreview(QStringLiteral("\t"));
    decimiter_customer->setEnabled(false);
}

void loadDataFromExcelDlg2::on_decimiter_comma_clicked(bool checked)
{
    if (!checked)
        return;
    asciiSheetPreview(QStringLiteral(","));
    decimiter_customer->setEnabled(false);
}

void loadDataFromExcelDlg2::on_decimiter_semicolon_clicked(bool checked)
{
    if (!checked)
        return;
    asciiSheetPreview(QStringLiteral(";"));
    decimiter_customer->setEnabled(false);
}

void loadDataFromExcelDlg2::on_decimiter_other_clicked(bool checked)
{
    if (!checked)
        return;
    // Choosing the free delimiter reads at once when a text is already there. With an empty field
    // the grid stays as it is until typing reaches on_decimiter_customer_changed.
    decimiter_customer->setEnabled(true);
    if (!decimiter_customer->text().isEmpty())
        asciiSheetPreview(decimiter_customer->text());
}

void loadDataFromExcelDlg2::on_decimiter_customer_changed(const QString& text)
{
    if (text.isEmpty()) {
        ImportMessages::warning(nullptr, tr("Warning!"), tr("Please input the Separator at first."));
        return;
    }
    // Runs on each edit of the field, so typing two characters reads the file twice, the second
    // time with both of them as the delimiter text.
    asciiSheetPreview(text);
}

// ------------------------------------------------------------------ roles

void loadDataFromExcelDlg2::guessRoles(QAbstractItemModel* model)
{
    // Old marks go even when there is no model. The guess then works in two steps: mostly empty
    // rows and columns are excluded, and the remaining ones before the first mostly numeric one
    // become names. Axis rows and Y columns are not guessed; the user marks them.
    m_excludeRows.clear();
    m_excludeCols.clear();
    m_colNameRows.clear();
    m_rowNameCols.clear();
    m_xAxisRows.clear();
    m_yCols.clear();
    if (!model)
        return;
    const int R = model->rowCount();
    const int C = model->columnCount();
    // Shares are single-precision quotients, so exactly four fifths counts as more.
    auto above = [](int count, int total) {
        return total > 0 && double(float(count) / float(total)) > 0.8;
    };
    // A text that converts to a number counts as one too, so a column of texts such as 12.5 is
    // numeric.
    auto isNumber = [](const QVariant& v) {
        if (v.userType() == QMetaType::Double)
            return true;
        bool ok = false;
        v.toDouble(&ok);
        return ok;
    };
    // One look at each cell gives all four counts.
    QVector<int> emptyInRow(R, 0), emptyInCol(C, 0), numbersInRow(R, 0), numbersInCol(C, 0);
    if (model == m_model && m_model->cells == &m_cells) {
        // The grid model shows the cells themselves: numbers and unset cells
        // are told by their kind, and only texts and other values need a look.
        const bool transposed = m_model->transposed;
        // The loop below walks the stored grid, while the counts belong to the grid as shown. When
        // it is transposed, a stored row is a shown column, so the targets are swapped once here
        // and not cell by cell.
        int* emptyInCellRow = (transposed ? emptyInCol : emptyInRow).data();
        int* emptyInCellCol = (transposed ? emptyInRow : emptyInCol).data();
        int* numbersInCellRow = (transposed ? numbersInCol : numbersInRow).data();
        int* numbersInCellCol = (transposed ? numbersInRow : numbersInCol).data();
        for (arma::uword i = 0; i < m_cells.n_rows; ++i) {
            int emptyHere = 0, numbersHere = 0;
            for (arma::uword j = 0; j < m_cells.n_cols; ++j) {
                double number = 0.0;
                bool empty = false, numeric = false;
                if (m_cells.numberAt(i, j, number)) {
                    numeric = true;
                } else if (m_cells.isUnset(i, j)) {
                    empty = true;
                } else {
                    const QVariant v = m_cells.value(i, j);
                    empty = QXlsx::isEmptyCell(v);
                    numeric = isNumber(v);
                }
                // Adding a bool adds 0 or 1. Row totals are gathered in local variables and stored
                // once per row; column totals go straight to their arrays.
                emptyHere += empty;
                numbersHere += numeric;
                emptyInCellCol[j] += empty;
                numbersInCellCol[j] += numeric;
            }
            emptyInCellRow[i] = emptyHere;
            numbersInCellRow[i] = numbersHere;
        }
    } else {
        // For another model the same counts come from the values it displays, which already follow
        // its own orientation.
        for (int r = 0; r < R; ++r) {
            for (int c = 0; c < C; ++c) {
                const QVariant v = model->index(r, c).data();
                if (QXlsx::isEmptyCell(v)) {
                    ++emptyInRow[r];
                    ++emptyInCol[c];
                }
                if (isNumber(v)) {
                    ++numbersInRow[r];
                    ++numbersInCol[c];
                }
            }
        }
    }
    // Flags beside the lists let the loops below ask for an excluded row or column without
    // searching the list.
    std::vector<bool> excludedRow(std::size_t(R), false), excludedCol(std::size_t(C), false);
    for (int r = 0; r < R; ++r)
        if (above(emptyInRow[r], C)) {
            m_excludeRows << r;
            excludedRow[std::size_t(r)] = true;
        }
    for (int c = 0; c < C; ++c)
        if (above(emptyInCol[c], R)) {
            m_excludeCols << c;
            excludedCol[std::size_t(c)] = true;
        }
    // Rows before the first numeric one hold names; without a numeric row all do.
    for (int r = 0; r < R; ++r) {
        if (excludedRow[std::size_t(r)])
            continue;
        // The share is taken over all columns, including excluded and name columns. If no row
        // reaches it, each remaining row becomes a name row, and buildMatrixParts then refuses
        // with no samples left.
        if (above(numbersInRow[r], C))
            break;
        m_colNameRows << r;
    }
    // The same rule for columns. The header rows count in the total: one header above four numbers
    // gives 4 of 5, which is enough to end the name columns.
    for (int c = 0; c < C; ++c) {
        if (excludedCol[std::size_t(c)])
            continue;
        if (above(numbersInCol[c], R))
            break;
        m_rowNameCols << c;
    }
}

// Follows the removal of a row or column: its own mark goes and the later ones move down by one.
// Removing 3 from [1, 3, 5] gives [1, 4].
void loadDataFromExcelDlg2::removeRoleIndex(QVector<int>& list, int index)
{
    list.removeAll(index);
    for (int& entry : list)
        if (entry > index)
            --entry;
}

// Follows an insertion before the given index: marks at or after it move up by one. Inserting at 3
// turns [1, 3, 5] into [1, 4, 6].
void loadDataFromExcelDlg2::shiftRoleIndexes(QVector<int>& list, int index)
{
    for (int& entry : list)
        if (entry >= index)
            ++entry;
}

// Lets a mark travel with its row or column when two of them trade places. If both or neither are
// marked, nothing changes. Exchanging 2 and 3 turns [2, 7] into [3, 7]; the list surely stays
// ascending only when the two are neighbours.
void loadDataFromExcelDlg2::exchangeRoleIndex(QVector<int>& list, int a, int b)
{
    const int atA = list.indexOf(a);
    const int atB = list.indexOf(b);
    if (atA >= 0 && atB < 0)
        list[atA] = b;
    else if (atB >= 0 && atA < 0)
        list[atB] = a;
}

// Whole rows win over whole columns, so with the entire grid selected the rows are marked.
void loadDataFromExcelDlg2::ConvertNames()
{
    if (!selectedRows().isEmpty())
        ConvertColNames();
    else if (!selectedColumns().isEmpty())
        ConvertRowNames();
}

void loadDataFromExcelDlg2::ConvertColNames()
{
    // A row holds one role at most, so it leaves the other row lists before it joins this one. The
    // other role methods do the same; buildMatrixParts relies on it when it counts what is left.
    for (int r : selectedRows()) {
        m_excludeRows.removeAll(r);
        m_xAxisRows.removeAll(r);
        addSorted(m_colNameRows, r);
    }
    refreshTable();
}

void loadDataFromExcelDlg2::ConvertRowNames()
{
    for (int c : selectedColumns()) {
        m_excludeCols.removeAll(c);
        m_yCols.removeAll(c);
        addSorted(m_rowNameCols, c);
    }
    refreshTable();
}

void loadDataFromExcelDlg2::ConvertXAxis()
{
    for (int r : selectedRows()) {
        m_excludeRows.removeAll(r);
        m_colNameRows.removeAll(r);
        addSorted(m_xAxisRows, r);
    }
    refreshTable();
}

void loadDataFromExcelDlg2::ConvertY()
{
    for (int c : selectedColumns()) {
        m_excludeCols.removeAll(c);
        m_rowNameCols.removeAll(c);
        addSorted(m_yCols, c);
    }
    refreshTable();
}

// A sample has no list of its own: it is a row without a mark, so making one means removing the
// row's marks.
void loadDataFromExcelDlg2::ConvertSample() { IncludeRows(); }

void loadDataFromExcelDlg2::IncludeRows()
{
    for (int r : selectedRows()) {
        m_excludeRows.removeAll(r);
        m_colNameRows.removeAll(r);
        m_xAxisRows.removeAll(r);
    }
    refreshTable();
}

// An X variable is likewise a column that stands in none of the column lists.
void loadDataFromExcelDlg2::ConvertX() { IncludeCols(); }

void loadDataFromExcelDlg2::IncludeCols()
{
    for (int c : selectedColumns()) {
        m_excludeCols.removeAll(c);
        m_rowNameCols.removeAll(c);
        m_yCols.removeAll(c);
    }
    refreshTable();
}

// As in ConvertNames, whole rows are looked at before whole columns.
void loadDataFromExcelDlg2::Exclude()
{
    if (!selectedRows().isEmpty())
        ExcludeRows();
    else if (!selectedColumns().isEmpty())
        ExcludeCols();
}

void loadDataFromExcelDlg2::ExcludeRows()
{
    for (int r : selectedRows()) {
        m_colNameRows.removeAll(r);
        m_xAxisRows.removeAll(r);
        addSorted(m_excludeRows, r);
    }
    refreshTable();
}

void loadDataFromExcelDlg2::ExcludeCols()
{
    for (int c : selectedColumns()) {
        m_rowNameCols.removeAll(c);
        m_yCols.removeAll(c);
        addSorted(m_excludeCols, c);
    }
    refreshTable();
}

// ------------------------------------------------------------- conversion

QVariant loadDataFromExcelDlg2::cellValue(int row, int column) const
{
    // Takes coordinates as shown; the model does the turning. Without a model the result is an
    // invalid value, which reads as empty text.
    return m_model ? m_model->data(m_model->index(row, column), Qt::DisplayRole) : QVariant();
}

// Tells a field the line never reached from one that is present but empty. A line with 4 fields
// has fields 0 to 3, so field 4 is missing. Lines and fields are counted in the file, hence the
// swap when the grid is shown transposed.
bool loadDataFromExcelDlg2::isMissingField(int row, int column) const
{
    if (m_lineFields.isEmpty())
        return false;
    const bool transposed = chkTranspose->isChecked();
    const int line = transposed ? column : row;
    const int field = transposed ? row : column;
    return line >= 0 && line < m_lineFields.size() && field >= m_lineFields[line];
}

// Splits the grid into data, axis, names and Y values, and returns false at the first problem.
// Except when there is no model, the user has then seen a message. The parts may be half filled in
// that case, so a caller must not use them.
bool loadDataFromExcelDlg2::buildMatrixParts(ImportedMatrix& parts)
{
    parts.clear();
    if (!m_model)
        return false;
    const int R = m_model->rowCount();
    const int C = m_model->columnCount();
    // Correct only because the lists are disjoint and free of duplicates. A grid of 12 rows with 1
    // name row, 1 axis row and 2 excluded rows leaves 8 samples.
    const int S = R - m_xAxisRows.size() - m_colNameRows.size() - m_excludeRows.size();
    const int V = C - m_yCols.size() - m_rowNameCols.size() - m_excludeCols.size();
    if (S <= 0) {
        warn(tr("No sample data needs to be imported, \nPlease mark some rows as samples first."));
        return false;
    }
    if (V <= 0) {
        warn(tr("No variable data needs to be imported, \nPlease mark some columns as X "
                "variable first."));
        return false;
    }
    QVector<int> variables, samples;
    // What no list claims becomes a variable or a sample, in grid order. The two lists then hold V
    // and S entries, which the loops below rely on.
    const std::vector<bool> markedCol = marked(C, {&m_excludeCols, &m_rowNameCols, &m_yCols});
    const std::vector<bool> markedRow = marked(R, {&m_excludeRows, &m_colNameRows, &m_xAxisRows});
    for (int c = 0; c < C; ++c)
        if (!markedCol[std::size_t(c)])
            variables << c;
    for (int r = 0; r < R; ++r)
        if (!markedRow[std::size_t(r)])
            samples << r;

    auto text = [this](int r, int c) { return cellValue(r, c).toString().trimmed(); };
    // A cell that a short line of the text file never reached.
    auto missing = [this](int r, int c) {
        if (!isMissingField(r, c))
            return false;
        const int line = chkTranspose->isChecked() ? c : r;
        // The list cannot be empty here, because isMissingField answers false for an empty one; so
        // there is a maximum to read.
        const int longest = *std::max_element(m_lineFields.cbegin(), m_lineFields.cend());
        warn(tr("Line %1 of the file has %2 fields where the longest line has %3; "
                "the rows of the file have different lengths (cell(%4, %5)).")
                 .arg(line + 1)
                 .arg(m_lineFields[line])
                 .arg(longest)
                 .arg(r + 1)
                 .arg(c + 1));
        return true;
    };
    // A value is what the cell reads as a number; an empty cell is none.
    // A cell that holds a double is read straight from the grid the model shows.
    const bool ownCells = m_model->cells == &m_cells;
    const bool transposed = m_model->transposed;
    // Takes the short way past the model: shown coordinates are turned into grid ones, and a
    // stored double is copied without a QVariant. False only means that the cell needs the longer
    // way through number.
    auto plainNumber = [&](int r, int c, double* out) {
        return ownCells && r < R && c < C
               && m_cells.numberAt(arma::uword(transposed ? c : r), arma::uword(transposed ? r : c), *out);
    };
    auto number = [this, &plainNumber](int r, int c, double* out) {
        if (plainNumber(r, c, out))
            return true;
        return PreviewTables::cellNumber(cellValue(r, c), *out);
    };
    // Both lists have entries, since S and V are above 0. The column just left of the first
    // variable and the row just above the first sample serve as places for titles; when these
    // start at index 0 there is no such place and a default title is used.
    const int firstVariable = variables.first();
    const int firstSample = samples.first();

    if (!m_xAxisRows.isEmpty()) {
        // One matrix row for each axis row and one column for each variable. Unlike a name, an
        // axis value that is missing or not a number stops the import.
        parts.axis.zeros(arma::uword(m_xAxisRows.size()), arma::uword(V));
        for (int k = 0; k < m_xAxisRows.size(); ++k) {
            const int a = m_xAxisRows[k];
            for (int j = 0; j < V; ++j) {
                double value = 0;
                if (missing(a, variables[j]))
                    return false;
                if (!number(a, variables[j], &value)) {
                    warn(tr("Invalid Axis value at cell(%1, %2).").arg(a + 1).arg(variables[j] + 1));
                    return false;
                }
                parts.axis(arma::uword(k), arma::uword(j)) = value;
            }
            // With variables starting at column 2, the title comes from column 1 of the axis row.
            // An empty cell gives a default, which is numbered only when there are several axis
            // rows.
            QString title = firstVariable > 0 ? text(a, firstVariable - 1) : QString();
            if (title.isEmpty())
                title = m_xAxisRows.size() == 1 ? tr("Axis") : tr("Axis_%1").arg(k + 1);
            parts.axisTitles << title;
        }
    } else if (m_colNameRows.isEmpty()) {
        // Names V1, V2 and so on are made up only when there is neither an axis nor a name row.
        // With an axis alone, no column names are added.
        parts.colNameTitles << tr("Var. Name");
        QStringList names;
        for (int j = 0; j < V; ++j)
            names << QStringLiteral("V%1").arg(j + 1);
        parts.colNames << names;
    }

    for (int k = 0; k < m_colNameRows.size(); ++k) {
        const int n = m_colNameRows[k];
        QStringList names;
        for (int j = 0; j < V; ++j) {
            // An empty name is replaced by one numbered by the place among the variables, not by
            // the grid column: with columns 2 and 5 kept, an empty name in column 5 becomes V_2.
            const QString name = text(n, variables[j]);
            names << (name.isEmpty() ? QStringLiteral("V_%1").arg(j + 1) : name);
        }
        parts.colNames << names;
        QString title = firstVariable > 0 ? text(n, firstVariable - 1) : QString();
        if (title.isEmpty())
            title = m_colNameRows.size() == 1 ? tr("Var. Name") : tr("Var. Name %1").arg(k + 1);
        parts.colNameTitles << title;
    }

    if (!m_yCols.isEmpty()) {
        // Y mirrors the axis with rows and columns exchanged: one matrix row for each sample, one
        // column for each Y column, and an unreadable value stops the import.
        parts.y.zeros(arma::uword(S), arma::uword(m_yCols.size()));
        for (int k = 0; k < m_yCols.size(); ++k) {
            const int y = m_yCols[k];
            for (int i = 0; i < S; ++i) {
                double value = 0;
                if (missing(samples[i], y))
                    return false;
                if (!number(samples[i], y, &value)) {
                    warn(tr("Invalid Y value at cell(%1, %2).").arg(samples[i] + 1).arg(y + 1));
                    return false;
                }
                parts.y(arma::uword(i), arma::uword(k)) = value;
            }
            // With a header in row 0 and samples from row 1 on, the title is the header cell above
            // the Y values.
            QString title = firstSample > 0 ? text(firstSample - 1, y) : QString();
            if (title.isEmpty())
                title = m_yCols.size() == 1 ? tr("y") : tr("y_%1").arg(k + 1);
            parts.yTitles << title;
        }
    } else if (m_rowNameCols.isEmpty()) {
        // As with the columns, numbered sample names are made up only when there is neither a Y
        // column nor a name column.
        parts.rowNameTitles << tr("Sam. Name");
        QStringList names;
        for (int i = 0; i < S; ++i)
            names << QStringLiteral("#%1").arg(i + 1);
        parts.rowNames << names;
    }

    for (int k = 0; k < m_rowNameCols.size(); ++k) {
        const int m = m_rowNameCols[k];
        QStringList names;
        for (int i = 0; i < S; ++i) {
            const QString name = text(samples[i], m);
            names << (name.isEmpty() ? QStringLiteral("S_%1").arg(i + 1) : name);
        }
        parts.rowNames << names;
        QString title = firstSample > 0 ? text(firstSample - 1, m) : QString();
        if (title.isEmpty())
            title = m_rowNameCols.size() == 1 ? tr("Sam. Name") : tr("Sam. Name %1").arg(k + 1);
        parts.rowNameTitles << title;
    }

    parts.data.set_size(arma::uword(S), arma::uword(V));
    // A few columns at a time, so that both the grid's rows and the matrix's
    // columns are read and written in order; threads take blocks of columns
    // (the matrix's pages are then first touched on many threads, too). A
    // cell that is no number sends the conversion to the loop below, which
    // names the first bad cell in reading order.
    constexpr int kColumns = 32;
    // Rounds up so that a remainder gets its own block: 100 variables give 131 / 32 = 4 blocks,
    // and the last one covers columns 96 to 99.
    const long long blocks = (V + kColumns - 1) / kColumns;
    // More threads than blocks would have nothing to do. With a single thread the if clause of the
    // loop keeps it serial.
    const int threads = int(std::min<long long>(blocks, VLT::threadsFor(double(S) * double(V))));
    std::atomic<bool> clean{true};
#pragma omp parallel for num_threads(std::max(1, threads)) schedule(dynamic, 1) if (threads > 1)
    for (long long block = 0; block < blocks; ++block) {
        const int j0 = int(block) * kColumns;
        const int j1 = qMin(V, j0 + kColumns);
        // The flag is tested once per row, so a bad cell met by one thread soon ends the others.
        // Relaxed order is enough: the flag carries no data, and the threads have joined before
        // the final test.
        for (int i = 0; i < S && clean.load(std::memory_order_relaxed); ++i) {
            for (int j = j0; j < j1; ++j) {
                double& out = parts.data.at(arma::uword(i), arma::uword(j));
                if (plainNumber(samples[i], variables[j], &out))
                    continue;
                // Uses isMissingField and not missing, because missing opens a message box, which
                // Qt allows in the GUI thread only. Text cells reach the model's data through
                // number, from several threads at once, so that function must not change shared
                // state.
                if (isMissingField(samples[i], variables[j]) || !number(samples[i], variables[j], &out)) {
                    clean.store(false, std::memory_order_relaxed);
                    break;
                }
            }
        }
    }
    if (clean.load())
        return true;
    // Goes through the samples again on one thread, row by row, so the message names the same cell
    // however the threads were scheduled.
    for (int i = 0; i < S; ++i) {
        for (int j = 0; j < V; ++j) {
            double value = 0;
            if (missing(samples[i], variables[j]))
                return false;
            if (!number(samples[i], variables[j], &value)) {
                warn(tr("Invalid X value at cell(%1, %2).").arg(samples[i] + 1).arg(variables[j] + 1));
                return false;
            }
            parts.data(arma::uword(i), arma::uword(j)) = value;
        }
    }
    return true;
}

// Builds the parts, hangs the new matrix under the parent node and closes the dialog. Each failure
// returns before accept, so the dialog stays open with its marks and the user can correct them.
void loadDataFromExcelDlg2::slot_ok()
{
    if (!m_model || !m_parentNode)
        return;
    const QString name = m_parentNode->AssignNewChildName(m_fileInfo.fileName(), false);
    ImportedMatrix parts;
    // buildMatrixParts has already told the user what is wrong, so no message follows here.
    if (!buildMatrixParts(parts))
        return;
    QString why;
    NodeMatrix* node = appendImportedMatrix(m_parentNode, name, parts, &why);
    if (!node) {
        warn(tr("Load data failed.") + QLatin1Char('\n') + why);
        return;
    }
    // Sent before accept, while the dialog is still open, with the identifier of the new node and
    // not a pointer to it.
    emit signal_selectedNode(node->GetGUID());
    accept();
}
