/*
 * Runs airPLS over a whole matrix and plots the original, the baseline and the difference for each
 * ticked column. Data come in through setData, called by the load button's handler or by the owner
 * of the window, which rebuilds the column list and then calls compute() and redraw(). Parameter
 * handlers call the same two in the same order, because redraw() only reads the matrices that
 * compute() left behind. The tick boxes and the list change only what is visible, so they skip
 * compute().
 */
#include "TestBaseLine_airPLS.h"

#include "plots/QwtPlotZoomerEx.h"
#include "widgets/Prompt.h"

#include "pretreat/Baseline.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleValidator>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_panner.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

namespace {

// The folder of the last file chosen here, for the rest of the session.
QString& lastFolder()
{
    // One string for the whole process, so all windows of this class share it; it is empty until
    // the first file is chosen.
    static QString folder;
    return folder;
}

// Curves index this with i % 5, so the sixth column is red again. Changing the number of colours
// means changing that modulus in redraw() too.
const QList<QColor> kColours = {Qt::red, Qt::blue, Qt::darkGreen, Qt::black, Qt::darkCyan};

// Returns the widget with its own type, so creating, naming and sizing fit in one expression.
template<typename W>
W* fixed(W* widget, const QString& name, int width, int height)
{
    widget->setObjectName(name);
    widget->setFixedSize(width, height);
    return widget;
}

// Created without a parent; the layout it is put in later gives it one.
QLabel* label(const QString& text, const QString& name, int width)
{
    auto* out = fixed(new QLabel(text), name, width, 25);
    out->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return out;
}

QCheckBox* checked(const QString& text, const QString& name, int width)
{
    auto* box = fixed(new QCheckBox(text), name, width, 25);
    box->setChecked(true);
    return box;
}

// Text that does not parse, such as an emptied field, counts as 0, so a half-typed value still
// gives compute() a number.
double number(const QLineEdit* field)
{
    bool ok = false;
    const double value = field->text().toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

TestBaseLine_airPLS::TestBaseLine_airPLS(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(1000, 650);
    m_plot = new QwtPlot(this);
    m_plot->setObjectName(QStringLiteral("m_qwtPlot"));
    m_plot->setAxisTitle(QwtPlot::yLeft, tr("Whatever"));
    m_plot->setAxisTitle(QwtPlot::xBottom, tr("Whatever"));
    m_advance = fixed(new QPushButton(QStringLiteral("+")), QStringLiteral("m_pushbut_Advance"), 15, 25);
    m_load = fixed(new QPushButton(tr("Load Data")), QStringLiteral("m_pushbut_LoadData"), 90, 25);
    m_lambda = fixed(new QSpinBox(), QStringLiteral("m_spinBox_Lambda"), 100, 25);
    m_lambda->setRange(1, 1410065408);
    m_lambda->setValue(100000);
    m_noise = fixed(new QLineEdit(QStringLiteral("0.0001")), QStringLiteral("m_lineEdit_NoiseLever"), 100, 25);
    // Limits typing to 0 to 1 with six decimals, but textChanged also fires for unfinished input
    // such as an empty field, which number() has to cope with.
    auto* validator = new QDoubleValidator(0.0, 1.0, 6, m_noise);
    m_noise->setValidator(validator);
    m_diffOrder = fixed(new QSpinBox(), QStringLiteral("m_spinBox_DiffOrder"), 100, 25);
    m_diffOrder->setRange(1, 10);
    m_diffOrder->setValue(2);
    m_maxIter = fixed(new QSpinBox(), QStringLiteral("m_spinBox_MaxIter"), 100, 25);
    m_maxIter->setRange(1, 100);
    m_maxIter->setValue(20);
    m_wep = fixed(new QLineEdit(QStringLiteral("0.1")), QStringLiteral("m_lineEdit_WEP"), 100, 25);
    m_p = fixed(new QLineEdit(QStringLiteral("0.5")), QStringLiteral("m_lineEdit_P"), 100, 25);
    m_showOriginal = checked(tr("Show Original Data"), QStringLiteral("m_checkBox_ShowOriginal"), 120);
    m_showBaseline = checked(tr("Show Baseline"), QStringLiteral("m_checkBox_ShowBaseLine"), 120);
    m_showResult = checked(tr("Show Results"), QStringLiteral("m_checkBox_ShowResult"), 120);
    m_showAll = fixed(new QCheckBox(tr("All Spectra")), QStringLiteral("m_checkBox_ShowAllSP"), 100, 25);
    m_showAll->setTristate(true);
    m_list = new QListWidget();
    m_list->setObjectName(QStringLiteral("m_listWidget_spList"));
    m_list->setFixedWidth(100);

    auto* first = new QHBoxLayout();
    first->setAlignment(Qt::AlignLeft);
    for (QWidget* w : std::initializer_list<QWidget*>{m_advance, m_load, label(tr("Lambda Value"), "m_label_Lambda", 80),
                                                      m_lambda, label(tr("Add Noise"), "m_label_Noise", 70), m_noise,
                                                      m_showOriginal, m_showBaseline, m_showResult})
        first->addWidget(w);
    m_second = new QHBoxLayout();
    m_second->setAlignment(Qt::AlignLeft);
    // Kept as a list so that showAdvanced() can hide the labels together with their fields.
    m_secondWidgets = {label(tr("WEP Value"), "m_label_WEP", 70),
                       m_wep,
                       label(tr("P Value"), "m_label_P", 70),
                       m_p,
                       label(tr("Difference Order"), "m_label_DiffOrder", 100),
                       m_diffOrder,
                       label(tr("Maximum Number of Iteration"), "m_label_MaxIter", 120),
                       m_maxIter};
    for (QWidget* w : m_secondWidgets)
        m_second->addWidget(w);
    // The order matters: the advanced row sits at index 1, between the first row and the plot, and
    // showAdvanced() puts it back at that index.
    m_left = new QVBoxLayout();
    m_left->addLayout(first);
    m_left->addLayout(m_second);
    m_left->addWidget(m_plot);
    auto* right = new QVBoxLayout();
    right->setSpacing(0);
    right->addWidget(m_showAll);
    right->addWidget(m_list);
    // Installing this layout makes the dialog the parent of the widgets above, the advanced row's
    // included. That has to happen before the row is first taken out, or its widgets would be left
    // without a parent.
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(m_left);
    layout->addLayout(right);

    auto* canvas = new QwtPlotCanvas();
    canvas->setFrameStyle(QFrame::Box | QFrame::Plain);
    canvas->setLineWidth(1);
    canvas->setPalette(QPalette(QColor(255, 255, 255, 255)));
    canvas->setAutoFillBackground(true);
    // The plot takes over the canvas and deletes its previous one, so this comes before the
    // zoomer, panner and magnifier are attached to the new canvas.
    m_plot->setCanvas(canvas);
    m_plot->setMinimumSize(120, 80);
    m_plot->setPalette(QPalette(Qt::white));
    m_plot->setAutoFillBackground(true);
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        m_plot->axisWidget(axis)->setMargin(0);
        m_plot->axisScaleDraw(axis)->enableComponent(QwtAbstractScaleDraw::Backbone, false);
    }
    m_plot->plotLayout()->setAlignCanvasToScales(true);
    // Otherwise each curve attached in redraw() would trigger a replot of its own; redraw() asks
    // for them explicitly.
    m_plot->setAutoReplot(false);
    auto* grid = new QwtPlotGrid();
    grid->setMajorPen(QPen(Qt::gray, 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    grid->attach(m_plot);
    m_zoomer = new QwtPlotZoomerEx(canvas);
    auto* panner = new QwtPlotPanner(canvas);
    // Panning needs Ctrl with the left button, so a plain left drag does not pan.
    panner->setMouseButton(Qt::LeftButton, Qt::ControlModifier);
    new QwtPlotMagnifier(canvas);

    // Connected only after the defaults are set, so filling in the controls above does not start a
    // computation on an empty matrix.
    connect(m_list, &QListWidget::itemChanged, this, &TestBaseLine_airPLS::on_listWidget_spList_itemChanged);
    connect(m_showAll, &QCheckBox::stateChanged, this, &TestBaseLine_airPLS::on_checkBox_ShowAllSP_stateChanged);
    connect(m_showOriginal, &QCheckBox::stateChanged, this, &TestBaseLine_airPLS::on_checkBox_ShowOriginal_stateChanged);
    connect(m_showBaseline, &QCheckBox::stateChanged, this, &TestBaseLine_airPLS::on_checkBox_ShowBaseLine_stateChanged);
    connect(m_showResult, &QCheckBox::stateChanged, this, &TestBaseLine_airPLS::on_checkBox_ShowResult_stateChanged);
    connect(m_load, &QPushButton::clicked, this, &TestBaseLine_airPLS::on_pushbut_LoadData_clicked);
    connect(m_advance, &QPushButton::clicked, this, &TestBaseLine_airPLS::on_pushbut_Advance_clicked);
    connect(m_lambda, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TestBaseLine_airPLS::on_spinBox_Lambda_valueChanged);
    connect(m_noise, &QLineEdit::textChanged, this, &TestBaseLine_airPLS::on_lineEdit_NoiseLever_textChanged);
    connect(m_wep, &QLineEdit::textChanged, this, &TestBaseLine_airPLS::on_lineEdit_WEP_textChanged);
    connect(m_p, &QLineEdit::textChanged, this, &TestBaseLine_airPLS::on_lineEdit_P_textChanged);
    connect(m_diffOrder, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TestBaseLine_airPLS::on_spinBox_DiffOrder_valueChanged);
    connect(m_maxIter, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TestBaseLine_airPLS::on_spinBox_MaxIter_valueChanged);
    // Starts collapsed, matching the initial false of m_advanced.
    showAdvanced(false);
}

// Corrects all columns in one call, including unticked ones, so ticking a column later needs only
// a redraw.
void TestBaseLine_airPLS::compute()
{
    arma::mat z;
    // The arguments do not follow the order of the fields on screen: lambda, WEP, P, difference
    // order, noise, iterations.
    const VLT::Result result = VLT::CDataPretreat::BaseLine_airPls(
        m_x, z, double(m_lambda->value()), number(m_wep), number(m_p), m_diffOrder->value(), number(m_noise),
        m_maxIter->value(), 0);
    // A refused run leaves no usable baseline: the last good one stays with
    // the corrected spectra it gave.
    if (result == 0) {
        m_baseline = z;
        m_corrected = m_x - z;
    }
}

void TestBaseLine_airPLS::redraw()
{
    // Detaches and deletes the curves only; the grid is another item type and stays.
    m_plot->detachItems(QwtPlotItem::Rtti_PlotCurve, true);
    m_plot->replot();
    const int n = int(m_x.n_rows);
    // The x values are row numbers counted from 1, so five rows give 1 to 5.
    QVector<double> x(n);
    for (int i = 0; i < n; ++i)
        x[i] = i + 1;
    auto draw = [&](const arma::mat& m, int column, const QColor& colour) {
        // Skips a matrix that does not match the data, for example the baseline that setData()
        // emptied and a refused run did not refill: it has 0 rows instead of n.
        if (int(m.n_rows) != n || column >= int(m.n_cols))
            return;
        auto* curve = new QwtPlotCurve(QString());
        curve->setPen(QPen(colour, 1, Qt::SolidLine));
        curve->setStyle(QwtPlotCurve::Lines);
        const arma::vec y = m.col(arma::uword(column));
        curve->setSamples(x, QVector<double>(y.begin(), y.end()));
        curve->attach(m_plot);
    };
    // List item i stands for column i, as setData() fills it.
    auto shown = [this](int i) { return i < m_list->count() && m_list->item(i)->checkState() == Qt::Checked; };
    const int columns = int(m_x.n_cols);
    if (m_showOriginal->isChecked())
        for (int i = 0; i < columns; ++i)
            if (shown(i))
                draw(m_x, i, kColours.at(i % 5));
    if (m_showBaseline->isChecked())
        for (int i = 0; i < columns; ++i)
            if (shown(i))
                draw(m_baseline, i, Qt::black);
    // A single spectrum is shifted two colours so that it stands apart from its original: column 0
    // is drawn red as data and dark green as result. With several columns each result shares its
    // original's colour.
    if (m_showResult->isChecked())
        for (int i = 0; i < columns; ++i)
            if (shown(i))
                draw(m_corrected, i, kColours.at((m_corrected.n_cols <= 1 ? i + 2 : i) % 5));
    m_plot->setAxisScale(QwtPlot::xBottom, 0, n);
    m_plot->setAxisAutoScale(QwtPlot::yLeft, true);
    // Passing true asks for a replot first, so the zoom base takes the scales just set. Each
    // redraw therefore also drops the user's current zoom.
    m_zoomer->setZoomBase(true);
}

void TestBaseLine_airPLS::setData(const arma::mat& x)
{
    m_x = x;
    // The old results belong to other data; emptied, they cannot be drawn if the first run on the
    // new matrix is refused.
    m_baseline.reset();
    m_corrected.reset();
    {
        // Setting flags and check states emits itemChanged, which would redraw once or more per
        // column before the results exist.
        const QSignalBlocker block(m_list);
        m_list->clear();
        for (arma::uword i = 0; i < m_x.n_cols; ++i) {
            auto* item = new QListWidgetItem(QString::number(i + 1), m_list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
    }
    // Set by hand because the handler that normally records it is blocked below.
    m_lastFullState = Qt::Checked;
    {
        const QSignalBlocker block(m_showAll);
        m_showAll->setCheckState(Qt::Checked);
    }
    compute();
    redraw();
}

void TestBaseLine_airPLS::on_pushbut_LoadData_clicked()
{
    const QString path = Prompt::getOpenFileName(this, tr("Open File"), QStringLiteral("/") + lastFolder(),
                                                 tr("Mat File (*.mat)"));
    if (path.isEmpty())
        return;
    // Stored before the picker runs, so the folder is remembered even when the user cancels there.
    // Without a picker nothing is loaded.
    lastFolder() = QFileInfo(path).absolutePath();
    arma::mat x;
    if (m_picker && m_picker(path, x))
        setData(x);
}

// Turns the three-state box into an all-or-none switch. m_lastFullState holds the last full state
// applied, and ticking single columns changes neither it nor the box.
void TestBaseLine_airPLS::on_checkBox_ShowAllSP_stateChanged(int state)
{
    // A click on an unticked tristate box lands here first. With the last state unticked it is set
    // to ticked, which emits stateChanged and runs this slot again to do the work, hence the
    // return.
    if (state == Qt::PartiallyChecked) {
        m_showAll->setCheckState(m_lastFullState == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return;
    }
    {
        // Blocked so that the whole list costs one redraw at the end instead of one per item.
        const QSignalBlocker block(m_list);
        for (int i = 0; i < m_list->count(); ++i)
            m_list->item(i)->setCheckState(Qt::CheckState(state));
    }
    m_lastFullState = state;
    redraw();
}

TestBaseLine_airPLS::~TestBaseLine_airPLS()
{
    // While the advanced row is hidden its layout is out of the dialog's and
    // nobody else owns it (its widgets belong to the dialog either way).
    if (m_left->indexOf(m_second) < 0)
        delete m_second;
}

void TestBaseLine_airPLS::showAdvanced(bool on)
{
    m_advance->setText(on ? QStringLiteral("-") : QStringLiteral("+"));
    if (on) {
        // The check keeps the row from being inserted twice.
        if (m_left->indexOf(m_second) < 0)
            m_left->insertLayout(1, m_second);
    } else {
        // Removing the layout does not delete it or touch its widgets, which would stay on screen
        // at their old places if they were not hidden below.
        m_left->removeItem(m_second);
    }
    for (QWidget* w : m_secondWidgets)
        w->setVisible(on);
}

void TestBaseLine_airPLS::on_pushbut_Advance_clicked()
{
    m_advanced = !m_advanced;
    showAdvanced(m_advanced);
}

// Only visibility changed, so the stored matrices are drawn again as they are.
void TestBaseLine_airPLS::on_listWidget_spList_itemChanged(QListWidgetItem*) { redraw(); }
void TestBaseLine_airPLS::on_checkBox_ShowOriginal_stateChanged(int) { redraw(); }
void TestBaseLine_airPLS::on_checkBox_ShowBaseLine_stateChanged(int) { redraw(); }
void TestBaseLine_airPLS::on_checkBox_ShowResult_stateChanged(int) { redraw(); }

// compute() must come first, or the plot would show the results of the previous value.
void TestBaseLine_airPLS::on_spinBox_Lambda_valueChanged(int)
{
    compute();
    redraw();
}

// Fires on each edit, so the whole matrix is recomputed while the user is still typing.
void TestBaseLine_airPLS::on_lineEdit_NoiseLever_textChanged(const QString&)
{
    compute();
    redraw();
}

void TestBaseLine_airPLS::on_lineEdit_WEP_textChanged(const QString&)
{
    compute();
    redraw();
}

void TestBaseLine_airPLS::on_lineEdit_P_textChanged(const QString&)
{
    compute();
    redraw();
}

void TestBaseLine_airPLS::on_spinBox_DiffOrder_valueChanged(int)
{
    compute();
    redraw();
}

void TestBaseLine_airPLS::on_spinBox_MaxIter_valueChanged(int)
{
    compute();
    redraw();
}
