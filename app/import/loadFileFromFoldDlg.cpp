/*
 * Lets the user pick a folder, tick files in it and look at one of them as a table before its
 * cells are imported. A change of the file combo runs dataPreview, which empties the view and then
 * reads the file as text, workbook or SPC by its suffix; a workbook first fills the sheet combo,
 * whose own index change brings up the sheet. The previews end in showTable, which owns the swap
 * of models, and then okApplyRule. The option slots either read the file again (separator,
 * transpose) or only hide, select and recount cells of the table on view. Header counts, axis mode
 * and location meet in sameChange, which fills the axis fields from that table.
 */
#include "import/loadFileFromFoldDlg.h"

#include "import/FileCheckTree.h"
#include "import/GridLimits.h"
#include "import/ImportMessages.h"
#include "import/PreviewTables.h"
#include "import/XlsSheet.h"
#include "import/loadDataFromSpcDlg.h"
#include "import/spcfileViewModel.h"
#include "widgets/MyLineEdit.h"
#include "widgets/Prompt.h"
#include "xlsx/XlsxDocument.h"

#include "matrix/NodeMatrix.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>


using VLT::Interfaces::NodeMatrix;

// The target may be null, and the row of imported data then stays blank, as it does for a target
// with an empty axis. The window is built first because the axis fields written below are created
// there.
loadFileFromFoldDlg::loadFileFromFoldDlg(NodeMatrix* target) : QDialog(nullptr), m_target(target)
{
    buildWindow();
    // Imported data: the target's own axis.
    const arma::Row<double> axis = m_target ? m_target->getRowX() : arma::Row<double>();
    if (axis.n_elem >= 1) {
        // Six significant digits are for display only: an axis starting at 1234.5678 shows
        // 1234.57. A single-point axis shows the same value as start and end.
        m_axisEdits[1][0]->setText(QString::number(axis.front(), 'g', 6));
        m_axisEdits[1][1]->setText(QString::number(axis.back(), 'g', 6));
        m_axisEdits[1][2]->setText(QString::number(axis.n_elem));
    }
}

loadFileFromFoldDlg::~loadFileFromFoldDlg()
{
    // The tree reports a last folder change while it is taken down, after
    // the lists it would clear are gone.
    disconnect(m_tree, nullptr, this, nullptr);
    disconnect(m_tree->fileList(), nullptr, this, nullptr);
    // A Qt view does not own the model set on it, and the preview models are created without a
    // parent. The model is therefore detached and deleted here, as showTable does with each table
    // it replaces.
    QAbstractItemModel* model = m_preview->model();
    m_preview->setModel(nullptr);
    delete model;
}

// Creates all widgets first and connects them last, so that the default separator, the first mode
// and the hint in the path field are set without running a slot. A new default belongs before the
// connections too, unless its slot is meant to run.
void loadFileFromFoldDlg::buildWindow()
{
    QWidget* options = buildOptions();

    m_tree = new tree_view;
    m_tree->setMinimumWidth(150);
    m_tree->fileList()->setMinimumWidth(150);
    m_pathEdit = new MyLineEdit;
    // This hint is ordinary text, not a placeholder. Set after the connection to textChanged, it
    // would be handed to the tree as a folder path.
    m_pathEdit->setText(tr("Please Input the File Folder Path Directly."));

    auto* left = new QFrame;
    auto* leftGrid = new QGridLayout(left);
    leftGrid->setContentsMargins(0, 0, 0, 0);
    leftGrid->addWidget(m_pathEdit, 0, 0);
    auto* treeSplit = new QSplitter(Qt::Horizontal);
    treeSplit->addWidget(m_tree);
    treeSplit->addWidget(m_tree->fileList());
    treeSplit->setChildrenCollapsible(false);
    leftGrid->addWidget(treeSplit, 1, 0);
    leftGrid->setRowStretch(1, 1);

    // The options scroll where the screen is narrower or lower than they
    // are, so that the window fits any screen.
    const int natural = left->minimumSizeHint().width() + options->minimumSizeHint().width();
    // The scroll area can be narrower than its content, so the natural width has to be taken from
    // the options panel itself, as done above, and not from the splitter.
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(options);
    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(left);
    split->addWidget(scroll);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);
    // The buttons stay under the splitter, outside the scrolled options, so
    // that they are in view however far the options scroll.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(buildButtons());

    const QMargins margins = layout->contentsMargins();
    m_naturalWidth = natural + split->handleWidth() + margins.left() + margins.right();
    fitTo(screen()->availableGeometry());
    setWindowTitle(tr("Load Data from File Folder"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // The starting folder is read once here, since currentDirChanged is not connected yet; later
    // folders arrive through clearComBoxItems.
    m_folder = m_tree->currentPath();

    using ImportMessages::guarded;
    connect(m_pathEdit, &QLineEdit::textChanged, this,
            guarded(this, &loadFileFromFoldDlg::on_lineEdit_filePath_textChanged));
    connect(m_tree->fileList(), &QTreeWidget::itemChanged, this, guarded(this, &loadFileFromFoldDlg::setComboBox));
    connect(m_tree, &tree_view::currentDirChanged, this, guarded(this, &loadFileFromFoldDlg::clearComBoxItems));
    // Adding the first name to an empty combo makes it current, so that file is previewed without
    // a click.
    connect(m_fileCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) {
                const QString name = m_fileCombo->itemText(index);
                ImportMessages::withinMemory(this, name, [&] { dataPreview(name); });
            });
    // Clearing the sheet combo also ends here, with index -1. Its item text is empty, and
    // excelFileView returns at once for an empty name.
    connect(m_sheetCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) {
                ImportMessages::withinMemory(this, m_fileInfo.fileName(),
                                             [&] { excelFileView(m_sheetCombo->itemText(index)); });
            });
    connect(m_transpose, &QCheckBox::stateChanged, this, guarded(this, &loadFileFromFoldDlg::isTrs));
    connect(m_separators[0], &QRadioButton::toggled, this, guarded(this, &loadFileFromFoldDlg::isAuto));
    connect(m_separators[1], &QRadioButton::toggled, this, guarded(this, &loadFileFromFoldDlg::isSpacing));
    connect(m_separators[2], &QRadioButton::toggled, this, guarded(this, &loadFileFromFoldDlg::isTab));
    connect(m_separators[3], &QRadioButton::toggled, this, guarded(this, &loadFileFromFoldDlg::isComma));
    connect(m_separators[4], &QRadioButton::toggled, this, guarded(this, &loadFileFromFoldDlg::isSemicolon));
    connect(m_deleteHeader, &QCheckBox::stateChanged, this, guarded(this, &loadFileFromFoldDlg::delSpinBoxChange));
    connect(m_retainHeader, &QCheckBox::stateChanged, this, guarded(this, &loadFileFromFoldDlg::conSpinBoxChange));
    connect(m_delRows, QOverload<int>::of(&QSpinBox::valueChanged), this,
            guarded(this, &loadFileFromFoldDlg::rowDeleted));
    connect(m_delCols, QOverload<int>::of(&QSpinBox::valueChanged), this,
            guarded(this, &loadFileFromFoldDlg::colDeleted));
    connect(m_keepRows, QOverload<int>::of(&QSpinBox::valueChanged), this,
            guarded(this, &loadFileFromFoldDlg::rowSelectHeaders));
    connect(m_keepCols, QOverload<int>::of(&QSpinBox::valueChanged), this,
            guarded(this, &loadFileFromFoldDlg::colSelectHeaders));
    connect(m_modeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            guarded(this, &loadFileFromFoldDlg::isContainX));
    connect(m_location, &QLineEdit::textChanged, this, guarded(this, &loadFileFromFoldDlg::sameChange));
    // The link runs one way: a start, end or length in the first row is copied to the
    // interpolation target below it, while a target edited by hand leaves the first row alone.
    for (int c = 0; c < 3; ++c)
        connect(m_axisEdits[0][c], &QLineEdit::textChanged, m_axisEdits[2][c], &QLineEdit::setText);
    connect(m_ok, &QPushButton::clicked, this, guarded(this, &loadFileFromFoldDlg::btnOKRespond));
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_apply, &QPushButton::clicked, this, guarded(this, &loadFileFromFoldDlg::btnAppRespond));

    m_ok->setIcon(QIcon(QStringLiteral(":/res/OK_Btn.png")));
    m_cancel->setIcon(QIcon(QStringLiteral(":/res/Cancel_Btn.png")));
    m_apply->setIcon(QIcon(QStringLiteral(":/res/apply_Btn.png")));
}

// Returns a panel without a parent; the scroll area in buildWindow takes ownership of it. The
// order of the separator buttons matters, as textFileView passes the index of the checked one to
// PreviewTables::separator.
QWidget* loadFileFromFoldDlg::buildOptions()
{
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);

    auto* fileRow = new QHBoxLayout;
    m_fileCombo = new QComboBox;
    m_sheetCombo = new QComboBox;
    m_sheetLabel = new QLabel(tr("Sheet Name of the Current Excel File"));
    fileRow->addWidget(new QLabel(tr("File Names for Processing.")));
    fileRow->addWidget(m_fileCombo, 2);
    fileRow->addStretch();
    fileRow->addWidget(m_sheetLabel);
    fileRow->addWidget(m_sheetCombo, 2);
    column->addLayout(fileRow);

    auto* other = new QGroupBox(tr("Other Parameters Setting."));
    auto* otherColumn = new QVBoxLayout(other);
    auto* sepRow = new QHBoxLayout;
    m_transpose = new QCheckBox(tr("Data Transpose"));
    sepRow->addWidget(m_transpose);
    sepRow->addStretch();
    sepRow->addWidget(new QLabel(tr("Separator Selection")));
    auto* group = new QButtonGroup(this);
    const QString separatorNames[5] = {tr("auto"), tr("Blank"), tr("Tab"), tr("Comma"), tr("Semicolon")};
    for (int i = 0; i < 5; ++i) {
        m_separators[i] = new QRadioButton(separatorNames[i]);
        group->addButton(m_separators[i]);
        sepRow->addWidget(m_separators[i]);
    }
    m_separators[0]->setChecked(true);
    otherColumn->addLayout(sepRow);
    auto* headers = new QGridLayout;
    // The range of 0 to 99 holds until a table is loaded, when the limits follow its size. The
    // boxes stay disabled until their check box is ticked.
    auto spin = [] {
        auto* box = new QSpinBox;
        box->setRange(0, 99);
        box->setEnabled(false);
        return box;
    };
    m_deleteHeader = new QCheckBox(tr("Delete Header"));
    m_retainHeader = new QCheckBox(tr("Retain Header"));
    m_delRows = spin();
    m_delCols = spin();
    m_keepRows = spin();
    m_keepCols = spin();
    QCheckBox* boxes[2] = {m_deleteHeader, m_retainHeader};
    QSpinBox* spins[2][2] = {{m_delRows, m_delCols}, {m_keepRows, m_keepCols}};
    for (int r = 0; r < 2; ++r) {
        headers->addWidget(boxes[r], r, 0, 1, 2);
        headers->addWidget(new QLabel(tr("Row Number")), r, 2);
        headers->addWidget(spins[r][0], r, 3);
        headers->addWidget(new QLabel(tr("Column Number")), r, 4);
        headers->addWidget(spins[r][1], r, 5);
    }
    for (int c : {1, 3, 5})
        headers->setColumnStretch(c, 1);
    otherColumn->addLayout(headers);
    column->addWidget(other);

    auto* length = new QGroupBox(tr("Parameters Setting for Data Length Correction"));
    auto* grid = new QGridLayout(length);
    m_modeCombo = new QComboBox;
    m_modeCombo->addItems({tr("No Chemical Coordinate Included and a Mathematical One Generated automatically."),
                           tr("Chemical Coordinate Included and Input the Location Manually."),
                           tr("No Chemical Coordinate Included and Experimental Conditions Input Manually to "
                              "Produce it")});
    // One validator serves the location and both editable axis rows. It restrains typing only:
    // setText is not checked, so sameChange can write 0 although the range starts at 1.
    auto* validator = new QDoubleValidator(1, 100000, 7, this);
    m_location = new QLineEdit;
    m_location->setValidator(validator);
    m_location->setEnabled(false);
    m_location->setMinimumWidth(90);
    grid->addWidget(m_modeCombo, 0, 0, 1, 5);
    grid->addWidget(new QLabel(tr("Chemical Coordinate Location")), 0, 5);
    grid->addWidget(m_location, 0, 6);
    const QString rowLabels[3] = {tr("Current File Information"), tr("Imported Data Information"),
                                  tr("Targeted Parameters for Data Interpolation")};
    const QString captions[3] = {tr("Starting Value of Chemical Coordinate"), tr("End Value of Chemical Coordinate"),
                                 tr("Data Length")};
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(new QLabel(rowLabels[r]), r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            m_axisEdits[r][c] = new QLineEdit;
            m_axisEdits[r][c]->setEnabled(false);
            // The middle row shows the target's own axis and is not typed into, so it needs no
            // validator.
            if (r != 1)
                m_axisEdits[r][c]->setValidator(validator);
            m_axisEdits[r][c]->setMinimumWidth(90);
            // Each caption and its field take two grid columns after the row label: c = 0 gives
            // columns 1 and 2, c = 2 gives 5 and 6, which puts the last field under the location.
            grid->addWidget(new QLabel(captions[c]), r + 1, 1 + 2 * c);
            grid->addWidget(m_axisEdits[r][c], r + 1, 2 + 2 * c);
        }
    }
    for (int c : {2, 4, 6})
        grid->setColumnStretch(c, 1);
    column->addWidget(length);

    auto* previewBox = new QGroupBox(tr("Data Preview"));
    auto* previewLayout = new QVBoxLayout(previewBox);
    m_preview = new QTableView;
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    previewLayout->addWidget(m_preview);
    column->addWidget(previewBox, 1);

    auto* basic = new QGroupBox(tr("Basic Parameters Setting."));
    auto* basicRow = new QHBoxLayout(basic);
    m_pairMode = new QCheckBox(tr("Variable X and Dependent Variable y in Pair (Mode xyxyxy)"));
    m_ignore = new QCheckBox(tr("Ignore the Current File"));
    m_sameSetting = new QCheckBox(tr("The Same Setting Applied to all Files"));
    basicRow->addWidget(m_pairMode);
    basicRow->addWidget(m_ignore);
    basicRow->addWidget(m_sameSetting);
    column->addWidget(basic);

    return panel;
}

QLayout* loadFileFromFoldDlg::buildButtons()
{
    auto* buttons = new QHBoxLayout;
    m_ok = new QPushButton(tr("OK"));
    m_cancel = new QPushButton(tr("Cancel"));
    m_apply = new QPushButton(tr("Apply"));
    // Both buttons start disabled because no table is on view; okApplyRule decides from then on.
    m_ok->setEnabled(false);
    m_apply->setEnabled(false);
    // In a dialog, Enter presses an auto-default button. Turned off here, Enter in one of the
    // fields does not start an import.
    m_ok->setAutoDefault(false);
    m_apply->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_apply);
    return buttons;
}

// Needs m_naturalWidth, so buildWindow calls it after measuring. With a natural width of 1100,
// 1300 by 650 is wanted; a screen offering 1280 by 680 leaves 1264 by 632.
void loadFileFromFoldDlg::fitTo(const QRect& available)
{
    // Wide enough for the options where the screen allows it, with room for
    // a window frame, which is not known before the window is shown.
    const QSize wanted(std::max(1300, m_naturalWidth), 650);
    resize(wanted.boundedTo(available.size() - QSize(16, 48)));
}

// ---------------------------------------------------------------- files to process

void loadFileFromFoldDlg::setComboBox(QTreeWidgetItem* item, int column)
{
    PreviewTables::followFileList(m_fileCombo, item, column);
}

void loadFileFromFoldDlg::clearComBoxItems(QString folder)
{
    // Stored before the combo is cleared, because the index change this causes runs dataPreview,
    // which builds its path from m_folder.
    m_folder = folder;
    m_fileCombo->clear();
}

void loadFileFromFoldDlg::on_lineEdit_filePath_textChanged()
{
    m_tree->filePathChanged(m_pathEdit->text().trimmed());
}

bool loadFileFromFoldDlg::isWorkbook() const
{
    // The suffix alone decides, in any letter case; the content is not looked at.
    const QString suffix = m_fileInfo.suffix().toLower();
    return suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx");
}

bool loadFileFromFoldDlg::isText() const
{
    // Whatever is neither a workbook nor SPC counts as text, a file without a suffix included:
    // "run.dat" is text, "run.SPC" is not.
    return !isWorkbook() && m_fileInfo.suffix().compare(QLatin1String("spc"), Qt::CaseInsensitive) != 0;
}

void loadFileFromFoldDlg::dataPreview(const QString& name)
{
    // Path and file info are set before anything else, since the steps below, and the slots they
    // set off, ask them what kind of file is current.
    m_filePath = m_folder + QLatin1Char('/') + name;
    m_fileInfo = QFileInfo(m_filePath);
    // A file whose preview cannot be read shows nothing, never the cells of
    // the file before it; the old sheet's workbook goes after its table.
    showTable(new QStandardItemModel);
    m_previewWhy.clear();
    m_workbook.reset();
    m_sheetCombo->clear();
    // With the empty table on view this disables Apply. A successful preview enables it again, so
    // a reader that returns early leaves it off.
    okApplyRule();
    const bool spc = m_fileInfo.suffix().compare(QLatin1String("spc"), Qt::CaseInsensitive) == 0;
    // Starts at 1 so that the automatic choice stays enabled for each kind of file.
    for (int i = 1; i < 5; ++i)
        m_separators[i]->setEnabled(!spc && !isWorkbook());
    m_sheetLabel->setVisible(isWorkbook());
    m_sheetCombo->setVisible(isWorkbook());
    for (QCheckBox* box : {m_transpose, m_deleteHeader, m_retainHeader})
        box->setEnabled(!spc);
    if (spc)
        spcFileView();
    else if (isWorkbook())
        loadExcelSheetNames();
    else
        textFileView();
}

// ---------------------------------------------------------------- previews

void loadFileFromFoldDlg::showTable(QAbstractItemModel* model)
{
    // Takes over the model passed in, which must not be null. The old one is deleted only after
    // the view has let go of it, and not at all when the same model is shown again.
    QAbstractItemModel* old = m_preview->model();
    m_preview->setModel(model);
    if (old != model)
        delete old;
    // hideLeading hides rows and columns of the view, not of the model, so the new table is
    // explicitly shown in full.
    for (int r = 0; r < model->rowCount(); ++r)
        m_preview->setRowHidden(r, false);
    for (int c = 0; c < model->columnCount(); ++c)
        m_preview->setColumnHidden(c, false);
}

// Call it after showTable. Lowering a maximum below the current value changes the value and runs
// its slot: 8 kept rows become 5 on a table of 5 rows, and that slot selects and counts in the
// model then on view.
void loadFileFromFoldDlg::setSpinMaxima()
{
    const QAbstractItemModel* model = m_preview->model();
    const int rows = model ? model->rowCount() : 0;
    const int columns = model ? model->columnCount() : 0;
    m_delRows->setMaximum(rows);
    m_keepRows->setMaximum(rows);
    m_delCols->setMaximum(columns);
    m_keepCols->setMaximum(columns);
}

void loadFileFromFoldDlg::okApplyRule()
{
    const QAbstractItemModel* model = m_preview->model();
    const bool cells = model && model->rowCount() >= 1 && model->columnCount() >= 1;
    // Apply needs at least one cell to read. OK also stays enabled on an empty preview once
    // m_applied is set.
    m_ok->setEnabled(cells || m_applied);
    m_apply->setEnabled(cells);
}

void loadFileFromFoldDlg::textFileView()
{
    if (m_filePath.isEmpty())
        return;
    // 0 stands for the automatic choice, which is why the loop looks only at the other four
    // buttons.
    int choice = 0;
    for (int i = 1; i < 5; ++i)
        if (m_separators[i]->isChecked())
            choice = i;
    QString why;
    TextTableModel* model = PreviewTables::textFile(m_filePath, PreviewTables::separator(choice),
                                                    m_transpose->isChecked(), &why);
    showTable(model);
    setSpinMaxima();
    okApplyRule();
    m_previewWhy.clear();
    // Reported last, when table, limits and buttons already match this file. The reason was
    // cleared just above, so an empty m_previewWhy means that no failure was recorded for the
    // current preview.
    if (!why.isEmpty())
        previewFailed(tr("The file \"%1\" cannot be read.").arg(m_fileInfo.fileName()) + QLatin1Char('\n') + why);
}

void loadFileFromFoldDlg::previewFailed(const QString& why)
{
    m_previewWhy = why;
    warn(why);
}

void loadFileFromFoldDlg::loadExcelSheetNames()
{
    if (!m_fileInfo.exists())
        return;
    if (m_fileInfo.suffix().toLower() == QLatin1String("xlsx")) {
        // Kept as a member because the preview is built on a worksheet that belongs to this
        // document; the document has to outlive the table.
        m_workbook.reset(new QXlsx::Document(m_filePath));
        if (!m_workbook->isLoadPackage()) {
            previewFailed(tr("Open file '%1' failed").arg(m_filePath) + QLatin1Char('\n')
                          + m_workbook->errorString());
            return;
        }
        for (const QString& name : m_workbook->sheetNames()) {
            const QXlsx::Worksheet* sheet = m_workbook->sheet(name);
            // The first name added becomes current and runs excelFileView at once, inside this
            // loop. A sheet of 1 row by 50 columns is passed over, one of 2 by 2 is offered.
            if (sheet && sheet->dimension().rowCount() >= 2 && sheet->dimension().columnCount() >= 2)
                m_sheetCombo->addItem(name);
        }
        // None offered: the preview stays empty and Apply has nothing to read; say why.
        if (m_sheetCombo->count() == 0) {
            // Tells two cases apart for the message: some sheet holds data but is too small to be
            // offered, or no sheet holds any.
            bool cells = false;
            for (const QString& name : m_workbook->sheetNames()) {
                const QXlsx::Worksheet* sheet = m_workbook->sheet(name);
                cells = cells || (sheet && PreviewTables::holdsData(*sheet));
            }
            previewFailed(cells ? tr("No sheet of \"%1\" can be loaded: a worksheet is offered only when its cells "
                                     "span at least two rows and two columns.")
                                      .arg(m_fileInfo.fileName())
                                : ImportMessages::fileHoldsNoData(m_fileInfo.fileName()));
        }
        return;
    }
    QStringList names;
    QString why;
    const XlsSheet::Status status = XlsSheet::sheetNames(m_filePath, names, why);
    if (status != XlsSheet::Status::Read) {
        previewFailed(tr("Open file '%1' failed").arg(m_filePath)
                      + (why.isEmpty() ? QString() : QLatin1Char('\n') + why));
        return;
    }
    // These names are offered without a size test; a sheet without rows is found out only when
    // excelFileView loads it. Adding them previews the first one.
    m_sheetCombo->addItems(names);
}

void loadFileFromFoldDlg::excelFileView(const QString& sheetName)
{
    // The empty name comes from a combo that is being cleared, and must not replace the table or
    // raise a warning.
    if (sheetName.isEmpty() || !m_fileInfo.exists() || !isWorkbook())
        return;
    const bool transposed = m_transpose->isChecked();
    QAbstractItemModel* model = nullptr;
    if (m_fileInfo.suffix().toLower() == QLatin1String("xlsx")) {
        if (!m_workbook)
            m_workbook.reset(new QXlsx::Document(m_filePath));
        QXlsx::Worksheet* sheet = m_workbook->sheet(sheetName);
        if (!sheet)
            return;
        // Apply reads every cell of the preview: a sheet far emptier than its
        // extent would become a target as large as the extent.
        const QString refusal = GridLimits::refusal(*sheet);
        if (!refusal.isEmpty()) {
            sheetFailed(tr("The sheet \"%1\" of the file \"%2\" cannot be read.").arg(sheetName, m_fileInfo.fileName())
                        + QLatin1Char('\n') + refusal);
            return;
        }
        // Tested separately because a worksheet can have an extent and still hold no data.
        if (!PreviewTables::holdsData(*sheet)) {
            sheetFailed(ImportMessages::sheetHoldsNoData(sheetName, m_fileInfo.fileName()));
            return;
        }
        // Turned like the other previews, so that Apply reads what is seen.
        model = PreviewTables::xlsxSheet(sheet, transposed);
    } else {
        TextTableModel* table = nullptr;
        QString why;
        if (PreviewTables::xlsSheet(m_filePath, sheetName, transposed, table, why) != XlsSheet::Status::Read) {
            sheetFailed(tr("Open file '%1' failed").arg(m_filePath)
                        + (why.isEmpty() ? QString() : QLatin1Char('\n') + why));
            return;
        }
        if (!table)
            return;
        if (table->rowCount() == 0) {
            // The table has not been handed to showTable yet, so it is still this method's to
            // delete.
            delete table;
            sheetFailed(ImportMessages::sheetHoldsNoData(sheetName, m_fileInfo.fileName()));
            return;
        }
        model = table;
    }
    // Both formats meet here. The table goes first because the limits and the buttons are worked
    // out from the model on view.
    showTable(model);
    m_previewWhy.clear();
    setSpinMaxima();
    okApplyRule();
}

void loadFileFromFoldDlg::sheetFailed(const QString& why)
{
    // Never the cells of the sheet before, which Apply would take for this one's.
    showTable(new QStandardItemModel);
    // An empty table brings the four limits down to 0, so header counts entered for the sheet
    // before are reset as well.
    setSpinMaxima();
    okApplyRule();
    previewFailed(why);
}

void loadFileFromFoldDlg::spcFileView()
{
    if (m_filePath.isEmpty())
        return;
    arma::Mat<double> m;
    int type = 0;
    // On this return after dataPreview, the view keeps the empty table put there and Apply stays
    // disabled.
    if (!loadDataFromSpcDlg::readRows(m_filePath, m, type))
        return;
    auto* model = new spcfileViewModel;
    // readRows gives X as the first row, so 3 subfiles of 1000 points make 4 by 1000, or 1000 by 4
    // when transposed. Type 3 is never turned. The transpose box is disabled for SPC files but
    // keeps an earlier tick, which still counts here. The explicit matrix gives both branches the
    // same type.
    model->setMatrix(m_transpose->isChecked() && type != 3 ? arma::Mat<double>(m.t()) : m);
    showTable(model);
    if (m_deleteHeader->isChecked()) {
        m_delRows->setMaximum(model->rowCount());
        m_delCols->setMaximum(model->columnCount());
    }
    if (m_retainHeader->isChecked()) {
        m_keepRows->setMaximum(model->rowCount());
        m_keepCols->setMaximum(model->columnCount());
    }
    okApplyRule();
}

// ---------------------------------------------------------------- options

void loadFileFromFoldDlg::separatorOn(bool on)
{
    // A change of separator toggles two buttons, the old one off and the new one on; reacting only
    // to the latter reads the file once. No model means that no file has been previewed yet.
    if (on && m_preview->model() != nullptr && isText())
        textFileView();
}

void loadFileFromFoldDlg::isAuto(bool on) { separatorOn(on); }
void loadFileFromFoldDlg::isSpacing(bool on) { separatorOn(on); }
void loadFileFromFoldDlg::isTab(bool on) { separatorOn(on); }
void loadFileFromFoldDlg::isComma(bool on) { separatorOn(on); }
void loadFileFromFoldDlg::isSemicolon(bool on) { separatorOn(on); }

// Reads the source again instead of turning the table on view, so the limits for rows and columns
// are worked out anew for text files and sheets.
void loadFileFromFoldDlg::isTrs(int)
{
    if (!m_preview->model() || !m_fileInfo.exists())
        return;
    if (isWorkbook())
        excelFileView(m_sheetCombo->currentText());
    else if (isText())
        textFileView();
    else
        spcFileView();
}

void loadFileFromFoldDlg::delSpinBoxChange(int state)
{
    const bool on = state == Qt::Checked;
    m_delRows->setEnabled(on);
    m_delCols->setEnabled(on);
    if (!on) {
        // Going back to 0 runs rowDeleted and colDeleted, which bring the hidden rows and columns
        // back; disabling the boxes alone would leave them hidden.
        m_delRows->setValue(0);
        m_delCols->setValue(0);
    }
}

void loadFileFromFoldDlg::conSpinBoxChange(int state)
{
    const bool on = state == Qt::Checked;
    m_keepRows->setEnabled(on);
    m_keepCols->setEnabled(on);
    if (!on) {
        // As above, the change to 0 runs the slots, here to clear the header selection.
        m_keepRows->setValue(0);
        m_keepCols->setValue(0);
    }
}

void loadFileFromFoldDlg::hideLeading(bool rows, int n)
{
    const QAbstractItemModel* model = m_preview->model();
    if (!model)
        return;
    // Goes through the whole table, not just the first n, so that lowering n shows rows again:
    // from 3 to 2, index 2 reappears while 0 and 1 stay hidden. The model keeps its size, which is
    // why sameChange subtracts the deleted counts itself.
    for (int k = 0; k < (rows ? model->rowCount() : model->columnCount()); ++k) {
        if (rows)
            m_preview->setRowHidden(k, k < n);
        else
            m_preview->setColumnHidden(k, k < n);
    }
    sameChange();
}

void loadFileFromFoldDlg::rowDeleted(int n)
{
    hideLeading(true, n);
}

void loadFileFromFoldDlg::colDeleted(int n)
{
    hideLeading(false, n);
}

void loadFileFromFoldDlg::rowSelectHeaders(int n)
{
    // Only the last header row is marked, not the whole block: 3 selects row index 2. At 0 there
    // is no header, and the selection is cleared.
    if (n > 0)
        m_preview->selectRow(n - 1);
    else
        m_preview->clearSelection();
    sameChange();
}

void loadFileFromFoldDlg::colSelectHeaders(int n)
{
    if (n > 0)
        m_preview->selectColumn(n - 1);
    else
        m_preview->clearSelection();
    sameChange();
}

// Mode 0 has no axis to enter, mode 1 reads it from a row of the table, and mode 2 takes it from
// the typed first row. The target row is editable in modes 1 and 2.
void loadFileFromFoldDlg::isContainX(int mode)
{
    for (int c = 0; c < 3; ++c) {
        m_axisEdits[0][c]->setEnabled(mode == 2);
        m_axisEdits[2][c]->setEnabled(mode != 0);
        if (mode != 2)
            m_axisEdits[0][c]->clear();
        // Clearing the first row empties the target through their link only if the first row held
        // text. A target typed on its own has to be cleared here.
        if (mode == 0)
            m_axisEdits[2][c]->clear();
    }
    // Disabled before it is cleared: clearing runs sameChange, which would take an enabled, empty
    // location as invalid and write zeros into the fields just emptied.
    m_location->setEnabled(mode == 1);
    if (mode != 1)
        m_location->clear();
    if (mode != 0 && m_retainHeader->isChecked())
        m_keepRows->setValue(0);
    // Offers the length left after the deleted and kept columns: 1024 columns with 2 deleted and 1
    // kept give 1021. The link copies it to the target row.
    if (mode == 2 && m_preview->model())
        m_axisEdits[0][2]->setText(
            QString::number(m_preview->model()->columnCount() - m_delCols->value() - m_keepCols->value()));
}

// Recomputes the axis fields whenever the location or a header count changes. It depends on the
// mode: in mode 1 it fills start, end and length, in mode 2 only the length, and in mode 0
// nothing.
void loadFileFromFoldDlg::sameChange(const QString&)
{
    const QAbstractItemModel* model = m_preview->model();
    if (!model)
        return;
    const int rows = model->rowCount();
    const int columns = model->columnCount();
    const int dr = m_delRows->value(), dc = m_delCols->value();
    const int rr = m_keepRows->value(), rc = m_keepCols->value();
    if (m_location->isEnabled()) {
        bool ok = false;
        const int location = m_location->text().toInt(&ok);
        // An empty, fractional or out-of-range location shows zeros rather than the values of the
        // location before.
        QString texts[3] = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
        if (ok && location >= 1 && location <= rows) {
            // The location counts from 1, after the deleted and kept rows. With 1 row and 1 column
            // deleted and 1 of each kept, location 2 gives row index 2 - 1 + 1 + 1 = 3; in a table
            // of 10 columns the axis runs from column index 2 to 9, a length of 8.
            const int q = location - 1 + dr + rr;
            texts[0] = model->index(q, dc + rc).data().toString();
            texts[1] = model->index(q, columns - 1).data().toString();
            texts[2] = QString::number(columns - rc - dc);
        }
        // The target row is written directly as well, because the link fires only when the first
        // row's text changes; a target edited by hand would otherwise survive the new location.
        for (int row : {2, 0})
            for (int c = 0; c < 3; ++c)
                m_axisEdits[row][c]->setText(texts[c]);
    } else if (m_modeCombo->currentIndex() == 2) {
        m_axisEdits[0][2]->setText(QString::number(columns - rc - dc));
    }
}

// ---------------------------------------------------------------- messages

void loadFileFromFoldDlg::warn(const QString& text, bool yesButton)
{
    Prompt::warning(nullptr, tr("Warning!"), text, yesButton ? QMessageBox::Yes : QMessageBox::Ok);
}

bool loadFileFromFoldDlg::askYes(const QString& text)
{
    // Any answer other than Yes gives false, so a caller goes ahead only on explicit consent.
    return Prompt::warning(nullptr, tr("Warning!"), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
