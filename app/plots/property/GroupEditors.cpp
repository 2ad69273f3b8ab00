#include "GroupEditors.h"

#include "PlotWideEditors.h"
#include "Property.h"
#include "plots/PlotRecords.h"
#include "plots/QwtPlotEx.h"
#include "plots/QwtPlotZoomerEx.h"
#include "plots/Spectrogram.h"
#include "plots/qwtext/PlotItemId.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItem>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_multi_barchart.h>
#include <qwt_plot_spectrogram.h>
#include <qwt_text.h>

#include <algorithm>

using VLT::Interfaces::NodeMatrixSubSetPlot;
namespace vi = VLT::Interfaces;

namespace {

// Moves the partner control of a slider and spin box pair without running its handler.
template <typename Control>
void follow(Control* control, int value)
{
    const QSignalBlocker quiet(control);
    control->setValue(value);
}

QSlider* newSlider(QWidget* parent, int maximum, int value)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, maximum);
    slider->setValue(value);
    return slider;
}

QSpinBox* newSpin(QWidget* parent, int minimum, int maximum, int step, int value)
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(minimum, maximum);
    spin->setSingleStep(step);
    spin->setValue(value);
    return spin;
}

// The grid of the page's one group box; its second column stretches.
QGridLayout* framedGrid(QWidget* page)
{
    auto* grid = new QGridLayout(framePage(page, QString()));
    grid->setColumnStretch(1, 1);
    return grid;
}

} // namespace

// ---------------------------------------------------------------- name choice

SeriesGroupEditor::SeriesGroupEditor(NodeMatrixSubSetPlot* node, const QStringList& nameSources, QWidget* parent)
    : QWidget(parent), m_plotNode(node), m_nameSources(nameSources)
{
}

QComboBox* SeriesGroupEditor::addNameRow(QGridLayout* grid, int row, const QString& label, int index)
{
    if (!m_plotNode || m_plotNode->bIsAlgorithmPlot)
        return nullptr;
    QWidget* box = grid->parentWidget();
    m_nameCombo = new QComboBox(box);
    m_nameCombo->addItem(tr("No."));
    m_nameCombo->addItems(m_nameSources);
    m_nameCombo->setCurrentIndex(index);
    grid->addWidget(new QLabel(label, box), row, 0);
    grid->addWidget(m_nameCombo, row, 1, 1, 2);
    return m_nameCombo;
}

bool SeriesGroupEditor::chooseNames(int& choice, QStringList& labels)
{
    if (!m_plotNode || m_plotNode->bIsAlgorithmPlot || !m_panel || !m_nameCombo)
        return false;
    choice = m_nameCombo->currentIndex();
    const int rowCol = m_plotNode->plotRowColType();
    if (rowCol == vi::PlotEachRow)
        m_panel->getScatterRowLabels(labels, choice - 1);
    else if (rowCol == vi::PlotEachCol)
        m_panel->getScatterColLabels(labels, choice - 1);
    return true;
}

void SeriesGroupEditor::renameCurves(const QList<QwtPlotCurve*>& curves, const QStringList& labels)
{
    for (int i = 0; i < curves.size() && i < labels.size(); ++i) {
        curves.at(i)->setTitle(labels.at(i));
        if (QStandardItem* row = m_panel->m_itemRows.value(curves.at(i), nullptr))
            row->setText(labels.at(i));
    }
    if (QwtPlot* plot = m_panel->getPlot())
        plot->replot();
}

// ---------------------------------------------------------------- lines

LineRootPropertyWidget::LineRootPropertyWidget(NodeMatrixSubSetPlot* node, QwtPlot* plot,
                                               const QList<QwtPlotCurve*>& lines, const QStringList& nameSources,
                                               QWidget* parent)
    : SeriesGroupEditor(node, nameSources, parent), m_plot(plot), m_lines(lines),
      m_property(node ? plotRecord<LineRootProperty>(node, node->m_lineRootPropertyGUID) : nullptr)
{
    if (!m_property || !m_plot)
        return;
    const LineRootProperty& r = *m_property;
    QGridLayout* grid = framedGrid(this);
    QWidget* box = grid->parentWidget();
    m_xSlider = newSlider(box, 100, r.m_xValue);
    m_xSpin = newSpin(box, 0, 100, 2, r.m_xValue);
    m_xSpin->setSuffix(QStringLiteral("%"));
    m_ySlider = newSlider(box, 100, r.m_yValue);
    m_ySpin = newSpin(box, 0, 100, 2, r.m_yValue);
    m_ySpin->setSuffix(QStringLiteral("%"));
    m_oppositeCheck = new QCheckBox(tr("Opposite Plot (Two Lines only)"), box);
    m_oppositeCheck->setCheckable(true);
    m_oppositeCheck->setChecked(r.m_bIsOpposite);
    m_oppositeCheck->setEnabled(m_lines.size() == 2);
    m_widthSpin = newSpin(box, 1, 10, 1, r.m_lineWidthSpinbox);
    m_appliedX = r.m_x;
    m_appliedY = r.m_y;
    grid->addWidget(new QLabel(tr("x-axis"), box), 0, 0);
    grid->addWidget(m_xSlider, 0, 1);
    grid->addWidget(m_xSpin, 0, 2);
    grid->addWidget(new QLabel(tr("y-axis"), box), 1, 0);
    grid->addWidget(m_ySlider, 1, 1);
    grid->addWidget(m_ySpin, 1, 2);
    grid->addWidget(m_oppositeCheck, 2, 0, 1, 3);
    if (QComboBox* names = addNameRow(grid, 3, tr("Line Name"), r.m_lineTitleComboBox))
        connect(names, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &LineRootPropertyWidget::lineTitleComboBox);
    grid->addWidget(new QLabel(tr("Line Width"), box), 4, 0);
    grid->addWidget(m_widthSpin, 4, 1, 1, 2);

    const auto value = QOverload<int>::of(&QSpinBox::valueChanged);
    connect(m_xSlider, &QSlider::valueChanged, this, &LineRootPropertyWidget::setXPlus);
    connect(m_xSpin, value, this, &LineRootPropertyWidget::setXPlus2);
    connect(m_ySlider, &QSlider::valueChanged, this, &LineRootPropertyWidget::setYPlus);
    connect(m_ySpin, value, this, &LineRootPropertyWidget::setYPlus2);
    connect(m_oppositeCheck, &QCheckBox::stateChanged, this, &LineRootPropertyWidget::yOppositeTriggled);
    connect(m_widthSpin, value, this, &LineRootPropertyWidget::lineWidthChanged);
}

bool LineRootPropertyWidget::everyLineHasSamples() const
{
    return std::all_of(m_lines.cbegin(), m_lines.cend(), [](const QwtPlotCurve* c) { return c->dataSize() > 0; });
}

void LineRootPropertyWidget::setXPlus(int value)
{
    follow(m_xSpin, value);
    offsetX(value);
}

void LineRootPropertyWidget::setXPlus2(int value)
{
    follow(m_xSlider, value);
    offsetX(value);
}

void LineRootPropertyWidget::setYPlus(int value)
{
    follow(m_ySpin, value);
    offsetY(value);
}

void LineRootPropertyWidget::setYPlus2(int value)
{
    follow(m_ySlider, value);
    offsetY(value);
}

// Line i is drawn on line 0's x values moved by i times the offset's share of
// line 0's x span. Points of a line longer than line 0 keep their own x and
// move by the change of that line's offset.
void LineRootPropertyWidget::offsetX(int value)
{
    if (!everyLineHasSamples()) {
        follow(m_xSlider, m_property->m_xValue);
        follow(m_xSpin, m_property->m_xValue);
        return;
    }
    m_property->m_xValue = value;
    const QwtPlotCurve* first = m_lines.value(0);
    const size_t firstSize = first ? first->dataSize() : 0;
    const double span = firstSize ? first->sample(firstSize - 1).x() - first->sample(0).x() : 0.0;
    const double before = m_appliedX * m_property->m_dX * 0.01;
    const double after = value * span * 0.01;
    m_property->m_dX = span;
    for (int i = 1; i < m_lines.size(); ++i) {
        QwtPlotCurve* line = m_lines.at(i);
        const size_t n = line->dataSize();
        QVector<double> x(static_cast<int>(n)), y(static_cast<int>(n));
        for (size_t j = 0; j < n; ++j) {
            const QPointF p = line->sample(j);
            x[int(j)] = j < firstSize ? first->sample(j).x() + after * i : p.x() + (after - before) * i;
            y[int(j)] = p.y();
        }
        line->setSamples(x, y);
    }
    m_appliedX = m_property->m_x = value;
    afterMove(value == 0);
}

// The vertical offset moves each line by the change from the last applied value.
void LineRootPropertyWidget::offsetY(int value)
{
    if (!everyLineHasSamples()) {
        follow(m_ySlider, m_property->m_yValue);
        follow(m_ySpin, m_property->m_yValue);
        return;
    }
    m_property->m_yValue = value;
    double span = 0.0;
    if (const QwtPlotCurve* first = m_lines.value(0)) {
        double low = first->sample(0).y();
        double high = low;
        for (size_t j = 1; j < first->dataSize(); ++j) {
            low = std::min(low, first->sample(j).y());
            high = std::max(high, first->sample(j).y());
        }
        span = high - low;
    }
    m_property->m_dY = span;
    const double step = (value - m_appliedY) * span * 0.01;
    for (int i = 1; i < m_lines.size(); ++i) {
        QwtPlotCurve* line = m_lines.at(i);
        const size_t n = line->dataSize();
        QVector<double> x(static_cast<int>(n)), y(static_cast<int>(n));
        for (size_t j = 0; j < n; ++j) {
            const QPointF p = line->sample(j);
            x[int(j)] = p.x();
            y[int(j)] = p.y() + step * i;
        }
        line->setSamples(x, y);
    }
    m_appliedY = m_property->m_y = value;
    afterMove(value == 0);
}

void LineRootPropertyWidget::yOppositeTriggled()
{
    if (m_lines.size() != 2)
        return;
    QwtPlotCurve* second = m_lines.at(1);
    if (!everyLineHasSamples()) {
        const QSignalBlocker quiet(m_oppositeCheck);
        m_oppositeCheck->setChecked(m_property->m_bIsOpposite);
        return;
    }
    const size_t n = second->dataSize();
    QVector<double> x(static_cast<int>(n)), y(static_cast<int>(n));
    for (size_t j = 0; j < n; ++j) {
        const QPointF p = second->sample(j);
        x[int(j)] = p.x();
        y[int(j)] = -p.y();
    }
    second->setSamples(x, y);
    m_property->m_bIsOpposite = m_oppositeCheck->isChecked();
    afterMove(!m_property->m_bIsOpposite);
}

void LineRootPropertyWidget::afterMove(bool backToZoomBase)
{
    m_plot->setAxisAutoScale(QwtPlot::xBottom, true);
    m_plot->setAxisAutoScale(QwtPlot::yLeft, true);
    // Without the window's marking chooser the marks stay as they are.
    if (m_panel && m_panel->m_markModeCombo)
        m_panel->markByGUIDs(m_panel->markedGUIDs(), m_panel->m_markModeCombo->currentIndex() == 0);
    if (backToZoomBase)
        if (auto* widget = qobject_cast<QwtPlotEx*>(m_plot->parentWidget()))
            if (QwtPlotZoomerEx* zoomer = widget->getZoomer())
                zoomer->zoom(0);
    m_plot->replot();
}

void LineRootPropertyWidget::lineWidthChanged(int width)
{
    for (QwtPlotCurve* line : qAsConst(m_lines)) {
        auto* record = plotRecord<LineProperty>(m_plotNode, plotItemGUID(line));
        if (!record)
            continue;
        record->m_lineWidth = width;
        line->setPen(record->m_lineColor, width, Qt::SolidLine);
    }
    m_property->m_lineWidthSpinbox = width;
    m_plot->replot();
}

void LineRootPropertyWidget::lineTitleComboBox()
{
    QStringList labels;
    if (chooseNames(m_property->m_lineTitleComboBox, labels))
        renameCurves(m_lines, labels);
}

// ---------------------------------------------------------------- areas

AreaRootPropertyWidget::AreaRootPropertyWidget(NodeMatrixSubSetPlot* node, const QList<QwtPlotCurve*>& areas,
                                               const QStringList& nameSources, QWidget* parent)
    : SeriesGroupEditor(node, nameSources, parent), m_areas(areas),
      m_property(node ? plotRecord<AreaRootProperty>(node, node->m_areaRootPropertyGUID) : nullptr)
{
    if (!m_property)
        return;
    QGridLayout* grid = framedGrid(this);
    QWidget* box = grid->parentWidget();
    if (QComboBox* names = addNameRow(grid, 0, tr("Area Name"), m_property->m_areaTitleComboBox))
        connect(names, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &AreaRootPropertyWidget::areaTitleComboBox);
    m_alphaSlider = newSlider(box, 255, m_property->m_brushColorAlpha);
    m_alphaSpin = newSpin(box, 0, 255, 2, m_property->m_brushColorAlpha);
    grid->addWidget(new QLabel(tr("Filling Transparency"), box), 1, 0);
    grid->addWidget(m_alphaSlider, 1, 1);
    grid->addWidget(m_alphaSpin, 1, 2);
    connect(m_alphaSlider, &QSlider::valueChanged, this, &AreaRootPropertyWidget::brushAlphaSlider);
    connect(m_alphaSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &AreaRootPropertyWidget::brushAlphaSpinbox);
}

void AreaRootPropertyWidget::brushAlphaSlider()
{
    follow(m_alphaSpin, m_alphaSlider->value());
    setAlpha(m_alphaSlider->value());
}

void AreaRootPropertyWidget::brushAlphaSpinbox()
{
    follow(m_alphaSlider, m_alphaSpin->value());
    setAlpha(m_alphaSpin->value());
}

// Only the fills take the transparency; the outlines stay as they are.
void AreaRootPropertyWidget::setAlpha(int alpha)
{
    for (QwtPlotCurve* area : qAsConst(m_areas)) {
        auto* record = plotRecord<AreaProperty>(m_plotNode, plotItemGUID(area));
        if (!record)
            continue;
        record->m_lineBrushColor.setAlpha(alpha);
        record->m_brushColorAlpha = alpha;
        area->setBrush(QBrush(record->m_lineBrushColor, Qt::SolidPattern));
    }
    m_property->m_brushColorAlpha = alpha;
    if (QwtPlot* plot = m_areas.isEmpty() ? nullptr : m_areas.first()->plot())
        plot->replot();
}

void AreaRootPropertyWidget::areaTitleComboBox()
{
    QStringList labels;
    if (chooseNames(m_property->m_areaTitleComboBox, labels))
        renameCurves(m_areas, labels);
}

// ---------------------------------------------------------------- bars

BarRootPropertyWidget::BarRootPropertyWidget(NodeMatrixSubSetPlot* node, const QStringList& nameSources,
                                             Property* panel, QWidget* parent)
    : SeriesGroupEditor(node, nameSources, parent), m_barChart(panel ? panel->m_barChart : nullptr),
      m_property(node ? plotRecord<BarRootProperty>(node, node->m_barRootPropertyGUID) : nullptr)
{
    m_panel = panel;
    if (!m_property || !m_barChart)
        return;
    QGridLayout* grid = framedGrid(this);
    QWidget* box = grid->parentWidget();
    m_distanceSlider = new QSlider(Qt::Horizontal, box);
    m_distanceSlider->setValue(m_property->m_distance);
    m_distanceSpin = new QSpinBox(box);
    m_distanceSpin->setValue(m_property->m_distance);
    grid->addWidget(new QLabel(tr("Group Distance"), box), 0, 0);
    grid->addWidget(m_distanceSlider, 0, 1);
    grid->addWidget(m_distanceSpin, 0, 2);
    if (QComboBox* names = addNameRow(grid, 1, tr("Legend Name"), m_property->m_barTitleComboBox))
        connect(names, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &BarRootPropertyWidget::barTitleComboBox);
    connect(m_distanceSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &BarRootPropertyWidget::distanceChangedSpinBox);
    connect(m_distanceSlider, &QSlider::valueChanged, this, &BarRootPropertyWidget::distanceChangedSlider);
    barTitleComboBox();
}

void BarRootPropertyWidget::barTitleComboBox()
{
    QStringList labels;
    if (!m_barChart || !chooseNames(m_property->m_barTitleComboBox, labels))
        return;
    for (int i = 0; i < m_panel->m_barRows.size() && i < labels.size(); ++i)
        m_panel->m_barRows.at(i)->setText(labels.at(i));
    QList<QwtText> titles;
    for (const QString& label : qAsConst(labels))
        titles << QwtText(label);
    m_barChart->setBarTitles(titles);
    if (QwtPlot* plot = m_panel->getPlot()) {
        plot->updateLegend();
        plot->replot();
    }
}

void BarRootPropertyWidget::distanceChangedSlider()
{
    follow(m_distanceSpin, m_distanceSlider->value());
    setDistance(m_distanceSlider->value());
}

void BarRootPropertyWidget::distanceChangedSpinBox()
{
    follow(m_distanceSlider, m_distanceSpin->value());
    setDistance(m_distanceSpin->value());
}

void BarRootPropertyWidget::setDistance(int distance)
{
    m_barChart->setSpacing(distance);
    m_property->m_distance = distance;
    if (QwtPlot* plot = m_panel->getPlot())
        plot->replot();
}

// ---------------------------------------------------------------- sticks

StickRootPropertyWidget::StickRootPropertyWidget(NodeMatrixSubSetPlot* node, const QList<QwtPlotCurve*>& sticks,
                                                 const QStringList& nameSources, QWidget* parent)
    : SeriesGroupEditor(node, nameSources, parent), m_sticks(sticks),
      m_property(node ? plotRecord<StickRootProperty>(node, node->m_stickRootPropertyGUID) : nullptr)
{
    if (!m_property)
        return;
    if (QComboBox* names = addNameRow(framedGrid(this), 0, tr("Stick Name"), m_property->m_stickTitleComboBox))
        connect(names, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &StickRootPropertyWidget::stickTitleComboBox);
}

void StickRootPropertyWidget::stickTitleComboBox()
{
    QStringList labels;
    if (chooseNames(m_property->m_stickTitleComboBox, labels))
        renameCurves(m_sticks, labels);
}

// ---------------------------------------------------------------- spectrogram

SpectrogramPropertyWidget::SpectrogramPropertyWidget(QwtPlotSpectrogram* spectrogram, QwtPlot* plot,
                                                     QWidget* parent)
    : QWidget(parent), m_spectrogram(spectrogram), m_plot(plot)
{
    QGridLayout* grid = framedGrid(this);
    QWidget* box = grid->parentWidget();
    m_contourCheck = new QCheckBox(QStringLiteral("Enable Contour "), box);
    m_contourCheck->setCheckable(true);
    m_contourCheck->setChecked(true);
    m_alphaSlider = newSlider(box, 255, 255);
    grid->addWidget(m_contourCheck, 0, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Transparency"), box), 1, 0);
    grid->addWidget(m_alphaSlider, 1, 1);
    setEnabled(m_spectrogram != nullptr && m_plot != nullptr);
    connect(m_contourCheck, &QCheckBox::stateChanged, this, &SpectrogramPropertyWidget::enableContour);
    connect(m_alphaSlider, &QSlider::valueChanged, this, &SpectrogramPropertyWidget::setAlpha);
}

QList<double> SpectrogramPropertyWidget::contourLevels(double low, double high)
{
    QList<double> levels;
    if (!(low < high))
        return levels;
    for (int k = 1; k <= 10; ++k)
        levels << low + k * (high - low) / 11.0;
    return levels;
}

void SpectrogramPropertyWidget::enableContour()
{
    if (!m_spectrogram || !m_plot)
        return;
    QwtInterval range;
    if (const auto* data = dynamic_cast<const SpectrogramData*>(m_spectrogram->data()))
        range = data->valueRange();
    else if (m_spectrogram->data())
        range = m_spectrogram->data()->interval(Qt::ZAxis);
    m_spectrogram->setContourLevels(range.isValid() ? contourLevels(range.minValue(), range.maxValue())
                                                    : QList<double>());
    m_spectrogram->setDisplayMode(QwtPlotSpectrogram::ImageMode, true);
    m_spectrogram->setDisplayMode(QwtPlotSpectrogram::ContourMode, m_contourCheck->isChecked());
    m_spectrogram->setDefaultContourPen(QPen(QBrush(Qt::black), 20, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    m_plot->replot();
}

void SpectrogramPropertyWidget::setAlpha(int alpha)
{
    if (!m_spectrogram || !m_plot)
        return;
    m_spectrogram->setAlpha(alpha);
    m_plot->replot();
}
