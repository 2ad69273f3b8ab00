#include "import/FolderSpectraDlg.h"

#include "import/ImportMessages.h"
#include "import/ImportedMatrix.h"
#include "plots/QwtPlotZoomerEx.h"
#include "plots/WhiteCanvas.h"
#include "spectra/FossFile.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "plots/PlotProperty.h"
#include "prefs/nodePreferenceValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_magnifier.h>

#include <cmath>
#include <memory>
#include <new>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;

namespace {

QString openPath()
{
    return VLT::Interfaces::nodePreferenceValue::Instance()->getBasicSet().getOpenPath();
}

void setOpenPath(const QString& path)
{
    VLT::Interfaces::nodePreferenceValue::Instance()->getBasicSet().setOpenPath(path);
}

QVector<double> rowOf(const arma::Mat<double>& m, arma::uword row)
{
    QVector<double> values(int(m.n_cols));
    for (arma::uword j = 0; j < m.n_cols; ++j)
        values[int(j)] = m(row, j);
    return values;
}

} // namespace

arma::Mat<double> evenAxisRow(int count, double first, double last)
{
    if (count < 2) {
        arma::Mat<double> one(1, 1);
        one(0, 0) = last;
        return one;
    }
    return arma::linspace<arma::rowvec>(first, last, arma::uword(count));
}

QStringList sampleTableColumns()
{
    return QStringList{FolderSpectraDlg::tr("File Name"), FolderSpectraDlg::tr("Sample Number"),
                       FolderSpectraDlg::tr("Dataset X Number"), FolderSpectraDlg::tr("Dataset Y Number"),
                       FolderSpectraDlg::tr("Starting Point of Chemical Coordinate"),
                       FolderSpectraDlg::tr("End Point of Chemical Coordinate")};
}

bool sharesAxis(const arma::Mat<double>& table, const arma::Mat<double>& axis)
{
    if (table.n_cols != axis.n_cols || axis.n_rows != 1)
        return false;
    for (arma::uword j = 0; j < axis.n_cols; ++j)
        if (!(table(0, j) - axis(0, j) > 1e-6))
            return true;
    return axis.n_cols == 0;
}

FolderSpectraDlg::FolderSpectraDlg(NodeBase* root, QAbstractItemModel* treeModel, const Setup& setup)
    : QDialog(nullptr), m_root(root), m_treeModel(treeModel), m_setup(setup)
{
    buildLayout();

    m_timer = new QTimer(this);
    m_timer->start(5000);
    connect(m_timer, &QTimer::timeout, m_status, &QLabel::clear);
    using ImportMessages::guarded;
    connect(m_browse, &QPushButton::clicked, this, guarded(this, &FolderSpectraDlg::slot_browse));
    connect(m_deselect, &QPushButton::clicked, this, guarded(this, &FolderSpectraDlg::slot_deselectAll));
    connect(m_folderBox, &QComboBox::editTextChanged, this, guarded(this, &FolderSpectraDlg::slot_directoryChanged));
    connect(m_table, &QTableWidget::cellChanged, this, guarded(this, &FolderSpectraDlg::slot_checkChanged));
    connect(m_preview, &QCheckBox::stateChanged, this, guarded(this, &FolderSpectraDlg::slot_plotPreview));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(m_autoMatch, &QCheckBox::stateChanged, this, guarded(this, &FolderSpectraDlg::slot_autoMatch));
    m_ok->setEnabled(false);
    m_deselect->setEnabled(false);

    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(m_setup.title);
    resize(700, 500);
}

FolderSpectraDlg::~FolderSpectraDlg() = default;

void FolderSpectraDlg::buildLayout()
{
    m_folderBox = new QComboBox(this);
    m_folderBox->setEditable(true);
    m_browse = new QPushButton(tr("Browse..."), this);
    m_browse->setToolTip(tr("to Select a File Folder."));
    m_table = new QTableWidget(this);
    m_deselect = new QPushButton(tr("De-select all"), this);
    m_autoMatch = new QCheckBox(tr("Select Size-Matched Data automatically."), this);
    m_preview = new QCheckBox(tr("Data Preview"), this);
    m_previewFrame = new QGroupBox(this);
    m_previewFrame->setMinimumHeight(200);
    m_status = new QLabel(this);
    m_status->setAlignment(Qt::AlignHCenter);
    m_status->setWordWrap(true);
    m_ok = new QPushButton(QIcon(QStringLiteral(":/res/OK_Btn.png")), tr("Ok"), this);
    m_cancel = new QPushButton(QIcon(QStringLiteral(":/res/Cancel_Btn.png")), tr("Cancel"), this);

    m_table->setColumnCount(m_setup.columns.size());
    m_table->setHorizontalHeaderLabels(m_setup.columns);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setShowGrid(false);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(0, Qt::AscendingOrder);

    m_main = new QVBoxLayout(this);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(tr("Enter File Folder Directory"), this));
    folderRow->addWidget(m_folderBox, 1);
    folderRow->addWidget(m_browse);
    m_main->addLayout(folderRow);
    m_main->addWidget(m_table);
    auto* toolRow = new QHBoxLayout;
    toolRow->addWidget(m_deselect);
    if (m_setup.compactLayout) {
        m_table->setFixedHeight(200);
        m_table->horizontalHeader()->setFixedHeight(25);
        m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        m_table->verticalHeader()->setDefaultSectionSize(25);
        toolRow->addWidget(m_autoMatch);
        toolRow->addWidget(m_preview);
        toolRow->addStretch();
        m_main->addLayout(toolRow);
        m_main->addWidget(m_previewFrame);
    } else {
        m_table->setFixedHeight(200);
        toolRow->addStretch();
        m_main->addLayout(toolRow);
        auto* previewColumn = new QVBoxLayout;
        previewColumn->addWidget(m_autoMatch);
        previewColumn->addWidget(m_preview);
        previewColumn->addWidget(m_previewFrame);
        m_main->addLayout(previewColumn);
    }
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_status, 1);
    buttonRow->addWidget(m_ok);
    buttonRow->addWidget(m_cancel);
    m_main->addLayout(buttonRow);
}

void FolderSpectraDlg::insertRow(QLayout* row)
{
    m_main->insertLayout(m_main->count() - 1, row);
}

void FolderSpectraDlg::connectOk()
{
    // slot_ok is each dialog's own, found by its name.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        ImportMessages::withinMemory(this, QString(),
                                     [this] { QMetaObject::invokeMethod(this, "slot_ok", Qt::DirectConnection); });
    });
    if (m_setup.okCloses)
        connect(m_ok, &QPushButton::clicked, this, &QDialog::close);
}

void FolderSpectraDlg::slot_browse()
{
    QString start = openPath();
    const QString current = m_folderBox->currentText();
    if (m_folderBox->count() > 0 && !current.isEmpty() && QDir(current).exists())
        start = current.left(current.lastIndexOf(QLatin1Char('/')));
    const QString chosen = Prompt::getExistingDirectory(nullptr, tr("Find Files"), start);
    if (chosen.isEmpty())
        return;
    const int known = m_folderBox->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (known >= 0) {
        m_folderBox->setCurrentIndex(known);
    } else {
        m_folderBox->insertItem(0, chosen);
        m_folderBox->setCurrentIndex(0);
    }
    // The edit text may already have been this folder.
    if (m_folderBox->currentText() != chosen)
        m_folderBox->setEditText(chosen);
    setOpenPath(QFileInfo(QDir(chosen).absolutePath()).absolutePath());
}

void FolderSpectraDlg::slot_directoryChanged(const QString& text)
{
    m_folder = QDir(text);
    // An empty text would name the working folder.
    if (text.isEmpty() || !m_folder.exists()) {
        showStatus(tr("Invalid Directory!"));
        return;
    }
    m_status->clear();
    m_table->clear();
    m_table->setRowCount(0);
    m_table->setHorizontalHeaderLabels(m_setup.columns);
    const QFileInfoList files
        = m_folder.entryInfoList(m_setup.nameFilters, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& file : files)
        addFileRow(file);
    m_ok->setEnabled(false);
    m_deselect->setEnabled(false);
}

void FolderSpectraDlg::addFileRow(const QFileInfo& file)
{
    QVector<QVariant> values;
    try {
        if (!rowValues(file.absoluteFilePath(), values))
            return;
    } catch (const std::bad_alloc&) {
        // A file whose reading the memory cannot hold gets no row.
        ImportMessages::warnNeedsMoreMemory(this, file.fileName());
        return;
    }
    // The row is filled unsorted, so that its cells stay together.
    m_table->setSortingEnabled(false);
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto* name = new QTableWidgetItem(file.fileName());
    m_table->setItem(row, 0, name);
    for (int c = 0; c < values.size() && c + 1 < m_table->columnCount(); ++c) {
        const QVariant& v = values.at(c);
        const QString text = v.type() == QVariant::Double ? QStringLiteral("%1").arg(v.toDouble(), 0, 'g', 6)
                                                          : QStringLiteral("%1").arg(v.toInt());
        m_table->setItem(row, c + 1, new QTableWidgetItem(text));
    }
    name->setData(Qt::UserRole, file.absoluteFilePath());
    name->setCheckState(Qt::Unchecked);
    m_table->setSortingEnabled(true);
    m_table->resizeColumnsToContents();
}

bool FolderSpectraDlg::checked(int row) const
{
    const QTableWidgetItem* item = m_table->item(row, 0);
    return item && item->checkState() == Qt::Checked;
}

void FolderSpectraDlg::setChecked(int row, bool on)
{
    if (QTableWidgetItem* item = m_table->item(row, 0))
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

bool FolderSpectraDlg::agrees(int row, int reference, const QVector<int>& columns, double tolerance) const
{
    for (int c : columns) {
        const QTableWidgetItem* a = m_table->item(row, c);
        const QTableWidgetItem* b = m_table->item(reference, c);
        if (!a || !b)
            return false;
        const double x = a->text().toDouble();
        const double y = b->text().toDouble();
        if (tolerance > 0 ? !(std::fabs(x - y) < tolerance) : x != y)
            return false;
    }
    return true;
}

void FolderSpectraDlg::updateButtons()
{
    bool any = false;
    for (int r = 0; r < m_table->rowCount() && !any; ++r)
        any = checked(r);
    m_ok->setEnabled(any);
    m_deselect->setEnabled(any);
}

void FolderSpectraDlg::slot_checkChanged(int row, int /*column*/)
{
    int reference = -1;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        if (r != row && checked(r)) {
            reference = r;
            break;
        }
    }
    if (checked(row)) {
        if (reference >= 0 && !agrees(row, reference, m_setup.checkColumns, 0)) {
            setChecked(row, false);
            showStatus(tr("Data Length not Matched with the Selected Samples!"));
        } else {
            if (reference >= 0)
                m_status->clear();
            if (m_preview->isChecked())
                plotPreview();
            if (m_autoMatch->isChecked())
                slot_autoMatch(Qt::Checked);
        }
    } else if (m_preview->isChecked()) {
        plotPreview();
    }
    updateButtons();
}

void FolderSpectraDlg::slot_autoMatch(int state)
{
    if (state == 0)
        return;
    int reference = -1;
    for (int r = 0; r < m_table->rowCount() && reference < 0; ++r)
        if (checked(r))
            reference = r;
    if (reference < 0) {
        showStatus(tr("Please Select Data First!"));
        return;
    }
    for (int r = 0; r < m_table->rowCount(); ++r)
        if (r != reference && !checked(r) && agrees(r, reference, m_setup.matchColumns, 1e-15))
            setChecked(r, true);
}

void FolderSpectraDlg::slot_deselectAll()
{
    for (int r = 0; r < m_table->rowCount(); ++r)
        setChecked(r, false);
    m_ok->setEnabled(false);
    m_deselect->setEnabled(false);
}

void FolderSpectraDlg::slot_plotPreview(int state)
{
    if (state != 0)
        plotPreview();
    else
        removePlot();
}

void FolderSpectraDlg::removePlot()
{
    delete m_plot;
    m_plot = nullptr;
    delete m_plotLayout;
    m_plotLayout = nullptr;
}

void FolderSpectraDlg::plotPreview()
{
    removePlot();
    QStringList names;
    arma::Mat<double> data;
    std::unique_ptr<QwtPlot> plot;
    // A preview the memory cannot hold is none; the warning says why.
    if (!ImportMessages::withinMemory(this, QString(), [&] {
            data = collectCheckedData(names);
            if (data.n_elem > 0)
                plot = previewPlot(data, names);
        }))
        return;
    if (!plot) {
        showStatus(tr("Please Select Data First!"));
        return;
    }
    m_plot = plot.release();
    m_plotLayout = new QHBoxLayout;
    m_plotLayout->addWidget(m_plot);
    m_previewFrame->setLayout(m_plotLayout);
}

std::unique_ptr<QwtPlot> FolderSpectraDlg::previewPlot(const arma::Mat<double>& data, const QStringList& names)
{
    auto plot = std::make_unique<QwtPlot>(m_previewFrame);
    QwtPlotCanvas* canvas = setWhiteCanvas(plot.get());
    plot->setPalette(QPalette(Qt::white));
    plot->setAutoFillBackground(true);
    auto* magnifier = new QwtPlotMagnifier(canvas);
    magnifier->setMouseButton(Qt::NoButton);
    auto* zoomer = new QwtPlotZoomerEx(canvas);

    const PropertyBase palette;
    const QVector<double> axis = rowOf(data, 0);
    for (arma::uword i = 1; i < data.n_rows; ++i) {
        auto* curve = new QwtPlotCurve(QString());
        const QColor color = palette.m_defaultColors.at(int((i - 1) % arma::uword(palette.m_defaultColors.size())));
        curve->setPen(QPen(color, 0, Qt::SolidLine));
        curve->setSamples(axis, rowOf(data, i));
        curve->attach(plot.get());
    }
    decoratePreview(plot.get(), data, names);
    plot->setAxisAutoScale(QwtPlot::xBottom);
    plot->setAxisAutoScale(QwtPlot::yLeft);
    plot->replot();
    zoomer->setZoomBase();
    return plot;
}

void FolderSpectraDlg::decoratePreview(QwtPlot*, const arma::Mat<double>&, const QStringList&)
{
}

QStringList FolderSpectraDlg::checkedPaths() const
{
    QStringList paths;
    for (int r = 0; r < m_table->rowCount(); ++r)
        if (checked(r))
            paths << m_table->item(r, 0)->data(Qt::UserRole).toString();
    return paths;
}

QString FolderSpectraDlg::firstCheckedName() const
{
    for (int r = 0; r < m_table->rowCount(); ++r)
        if (checked(r))
            return m_table->item(r, 0)->text();
    return QString();
}

void FolderSpectraDlg::showStatus(const QString& text)
{
    m_status->setText(text);
}

void FolderSpectraDlg::warn(const QString& text)
{
    Prompt::warning(this, tr("Warning"), text);
}

NodeMatrix* FolderSpectraDlg::handOver(const QString& name, const ImportedMatrix& parts)
{
    auto* model = qobject_cast<ProjectTreeModel*>(m_treeModel);
    if (model)
        model->beginResetModel();
    QString why;
    NodeMatrix* node = appendImportedMatrix(m_root, name, parts, &why);
    if (model)
        model->endResetModel();
    if (!node) {
        warn(tr("Load data failed.") + QLatin1Char('\n') + why);
        return nullptr;
    }
    emit selectedNewNode(node->GetGUID());
    return node;
}

namespace {

// The spectra of one record, one sample a row; false when the values do not
// hold xCount values for every sample.
bool pointListBlock(const ReadFoss_Result& r, arma::Mat<double>& block)
{
    const int samples = r.sampleNames.size();
    if (r.xCount < 1 || r.xData.size() != qint64(r.xCount) * samples)
        return false;
    block = arma::Mat<double>(r.xData.constData(), arma::uword(r.xCount), arma::uword(samples)).t();
    return true;
}

bool pointListResponses(const ReadFoss_Result& r, arma::Mat<double>& y)
{
    const int samples = r.sampleNames.size();
    if (r.yCount < 0 || r.yData.size() != qint64(r.yCount) * samples)
        return false;
    y = arma::Mat<double>(r.yData.constData(), arma::uword(r.yCount), arma::uword(samples)).t();
    return true;
}

} // namespace

arma::Mat<double> FolderSpectraDlg::collectPointLists(const PointListReader& read, const QString& namePattern,
                                                      QStringList& names)
{
    arma::Mat<double> m;
    for (const QString& path : checkedPaths()) {
        ReadFoss_Result r;
        arma::Mat<double> block;
        if (!read(path, r) || !pointListBlock(r, block))
            break;
        const arma::Mat<double> axis = evenAxisRow(r.xCount, r.xFirst, r.xLast);
        if (m.n_elem == 0) {
            m = arma::join_cols(axis, block);
        } else {
            if (!sharesAxis(m, axis))
                break;
            m = arma::join_cols(m, block);
        }
        for (const QString& sample : r.sampleNames)
            names << namePattern.arg(sample);
    }
    return m;
}

void FolderSpectraDlg::okPointLists(const PointListReader& read, const QString& namePattern)
{
    const QStringList paths = checkedPaths();
    if (paths.isEmpty())
        return;
    ImportedMatrix parts;
    QStringList names;
    bool anyResponses = false;
    for (const QString& path : paths) {
        ReadFoss_Result r;
        arma::Mat<double> block;
        arma::Mat<double> y;
        const QString file = QFileInfo(path).fileName();
        if (!read(path, r) || !pointListBlock(r, block) || !pointListResponses(r, y)) {
            warn(tr("The file %1 cannot be read; no data were imported.").arg(file));
            return;
        }
        if (parts.axis.n_elem == 0) {
            parts.axis = evenAxisRow(r.xCount, r.xFirst, r.xLast);
            parts.axisTitles << QStringLiteral("X");
            parts.yTitles = r.yNames;
        }
        if (block.n_rows > 0 && block.n_cols != parts.axis.n_cols) {
            warn(tr("The file %1 does not hold as many points as the first file; no data were imported.")
                     .arg(file));
            return;
        }
        if (block.n_rows > 0)
            parts.data = parts.data.n_elem == 0 ? block : arma::Mat<double>(arma::join_cols(parts.data, block));
        if (r.yCount != 0 && y.n_rows > 0) {
            if (anyResponses && y.n_cols != parts.y.n_cols) {
                warn(tr("The file %1 does not hold as many responses as the first file; no data were imported.")
                         .arg(file));
                return;
            }
            parts.y = anyResponses ? arma::Mat<double>(arma::join_cols(parts.y, y)) : y;
            anyResponses = true;
        }
        for (const QString& sample : r.sampleNames)
            names << namePattern.arg(sample);
    }
    parts.rowNames << names;
    parts.rowNameTitles << tr("file");
    handOver(QStringLiteral("new Data"), parts);
}
