/*
 * Lists the variables of a MAT file in a combo box, loads the picked one and draws each column of
 * it as a curve. Picking a name opens the file again and replaces m_matrix, while toggling the
 * check box turns the matrix already held without reading anything. Both paths end in ReplotGraph,
 * or in dropMatrix when the memory guard returns false, so plot and matrix stay in step. The OK
 * button only closes the dialog and leaves m_matrix for the caller to fetch.
 */
#include "import/LoadingMatlabDlg.h"

#include "import/ImportMessages.h"
#include "import/MatFileReader.h"
#include "plots/QwtPlotZoomerEx.h"
#include "plots/WhiteCanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>

#include <new>

LoadingMatlabDlg::LoadingMatlabDlg(const QString& path, QWidget* parent)
    : QDialog(parent), m_path(path), m_colors{Qt::red, Qt::blue, Qt::darkGreen, Qt::black, Qt::darkCyan}
{
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    resize(800, 500);
    m_qwtPlot = new QwtPlot(this);
    m_qwtPlot->setObjectName(QStringLiteral("m_qwtPlot"));
    SetPlotProperty(m_qwtPlot, m_zoomer);

    m_label_VarName = new QLabel(tr("Variable Name"), this);
    m_label_VarName->setObjectName(QStringLiteral("m_label_VarName"));
    m_label_VarName->setFixedSize(100, 35);
    m_label_VarName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_comboBox_VarName = new QComboBox(this);
    m_comboBox_VarName->setObjectName(QStringLiteral("m_comboBox_VarName"));
    m_comboBox_VarName->setFixedSize(400, 35);
    m_checkBox_Trans = new QCheckBox(tr("Data Transpose"), this);
    m_checkBox_Trans->setObjectName(QStringLiteral("m_checkBox_Trans"));
    m_checkBox_Trans->setFixedSize(150, 35);
    m_pushbut_LoadData = new QPushButton(tr("OK"), this);
    m_pushbut_LoadData->setObjectName(QStringLiteral("m_pushbut_LoadData"));
    m_pushbut_LoadData->setFixedSize(150, 35);
    // A variable the memory cannot hold leaves nothing to hand over; the warning says why.
    connect(m_comboBox_VarName, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        // Index -1, sent when the list is emptied, gives a null name; the reader then leaves the
        // matrix 0 x 0 and the plot loses its curves.
        const QString name = m_comboBox_VarName->itemText(index);
        if (!ImportMessages::withinMemory(this, QFileInfo(m_path).fileName(),
                                          [&] { on_comboBox_VarName_currentIndexChanged(name); }))
            dropMatrix();
    });
    connect(m_checkBox_Trans, &QCheckBox::stateChanged, this, [this](int state) {
        if (!ImportMessages::withinMemory(this, QString(), [&] { on_checkBox_Trans_stateChanged(state); }))
            dropMatrix();
    });
    connect(m_pushbut_LoadData, &QPushButton::clicked, this, &LoadingMatlabDlg::on_pushbut_LoadData_clicked);

    auto* row = new QHBoxLayout;
    row->setAlignment(Qt::AlignLeft);
    row->addWidget(m_label_VarName);
    row->addWidget(m_comboBox_VarName);
    row->addWidget(m_checkBox_Trans);
    row->addWidget(m_pushbut_LoadData);
    auto* main = new QVBoxLayout(this);
    main->addLayout(row);
    main->addWidget(m_qwtPlot, 1);

    // Must run last: the first entry added to the empty combo box becomes current and emits
    // currentIndexChanged, which loads and plots that variable at once through the connection
    // above.
    initMatVar();
}

LoadingMatlabDlg::~LoadingMatlabDlg() = default;

void LoadingMatlabDlg::dropMatrix()
{
    // Curves go as well, because ReplotGraph may have run out of memory after attaching some of
    // them. Passing true deletes them while detaching.
    m_matrix.reset();
    m_qwtPlot->detachItems(QwtPlotItem::Rtti_PlotCurve, true);
    m_qwtPlot->replot();
}

void LoadingMatlabDlg::SetPlotProperty(QwtPlot* plot, QwtPlotZoomerEx*& zoomer)
{
    zoomer = new QwtPlotZoomerEx(setWhiteCanvas(plot));
}

void LoadingMatlabDlg::initMatVar()
{
    QList<MatVariableInfo> variables;
    if (listMatFileVariables(m_path.toUtf8(), variables) != 0)
        return;
    m_comboBox_VarName->clear();
    for (const MatVariableInfo& v : variables)
        m_comboBox_VarName->addItem(QString::fromUtf8(v.name));
}

void LoadingMatlabDlg::on_comboBox_VarName_currentIndexChanged(const QString& name)
{
    const int read = loadMatFileVariables(m_path.toUtf8(), m_matrix, name.toUtf8());
    // The guard around this slot tells the user that the memory did not suffice.
    if (read == -3)
        throw std::bad_alloc();
    // A single row is stood up even with the box clear: 1 x 5 becomes 5 x 1 and draws one curve of
    // five points instead of five curves of one point each.
    if (read == 0 && (m_checkBox_Trans->isChecked() || (m_matrix.n_rows == 1 && m_matrix.n_cols > 1))) {
        m_matrix = arma::Mat<double>(m_matrix.t());
    } else if (read != 0) {
        // A variable that cannot be read leaves nothing to hand over (no
        // data of the variable chosen before under the new name).
        m_matrix.reset();
    }
    ReplotGraph();
}

void LoadingMatlabDlg::on_checkBox_Trans_stateChanged(int)
{
    // The box's state is not looked at; each change turns the matrix once more, so two changes
    // restore it.
    m_matrix = arma::Mat<double>(m_matrix.t());
    ReplotGraph();
}

void LoadingMatlabDlg::on_pushbut_LoadData_clicked()
{
    // Accepted does not promise data: after a failed read the matrix is 0 x 0, which the caller
    // has to check.
    accept();
}

void LoadingMatlabDlg::ReplotGraph()
{
    m_qwtPlot->detachItems(QwtPlotItem::Rtti_PlotCurve, true);
    m_qwtPlot->replot();
    const arma::uword rows = m_matrix.n_rows;
    QVector<double> abscissa(static_cast<int>(rows));
    for (arma::uword i = 0; i < rows; ++i)
        abscissa[int(i)] = double(i + 1);
    for (arma::uword c = 0; c < m_matrix.n_cols; ++c) {
        auto* curve = new QwtPlotCurve(QString());
        // The 5 must match the number of colours set in the constructor; the sixth column (c = 5)
        // is red again.
        curve->setPen(QPen(m_colors.at(int(c % 5)), 1, Qt::SolidLine));
        curve->setStyle(QwtPlotCurve::Lines);
        QVector<double> values(static_cast<int>(rows));
        for (arma::uword i = 0; i < rows; ++i)
            values[int(i)] = m_matrix(i, c);
        curve->setSamples(abscissa, values);
        curve->attach(m_qwtPlot);
    }
    m_qwtPlot->setAxisScale(QwtPlot::xBottom, 0, double(rows));
    m_qwtPlot->setAxisAutoScale(QwtPlot::yLeft);
    m_qwtPlot->replot();
    // The zoom base is taken after the replot has fitted the axes to the new curves, so zooming
    // out returns to this variable's range.
    if (m_zoomer) {
        m_zoomer->setZoomBase();
        m_qwtPlot->replot();
    }
}
