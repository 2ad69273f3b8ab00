/*
 * Edits a single drawn object on a plot, either the pen of a line or arrow or the font of a text,
 * and replots after each change. The line editor loads its controls from the object's pen and then
 * writes colour and width back together; an arrow also gets a new head. The editors hold plain
 * pointers to the object, which must outlive them.
 */
#include "ObjectEditors.h"

#include "ColorButton.h"
#include "PlotWideEditors.h"
#include "plots/qwtext/PlotCurve.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>

namespace {

// Installs the page's own layout, so it is to be called once per page; the caller puts its grid
// into the returned box.
QGroupBox* objectPage(QWidget* page)
{
    if (QWidget* parent = page->parentWidget())
        page->resize(parent->size());
    auto* box = new QGroupBox(page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    layout->addStretch();
    return box;
}

} // namespace

void setArrowHead(PlotCurve* arrow, QwtPlot* plot, const QColor& colour)
{
    // The head is built from samples 0 and 1, so with fewer than two points the arrow keeps the
    // symbol it has.
    if (arrow->dataSize() < 2)
        return;
    const QPen pen(QBrush(colour, Qt::SolidPattern), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    arrow->setSymbol(new Symbol(plot, QBrush(colour, Qt::SolidPattern), pen, QSize(40, 40), arrow->sample(0),
                                arrow->sample(1)));
}

LineObjectPropertyWidget::LineObjectPropertyWidget(QWidget* parent, PlotCurve* object, QwtPlot* plot)
    : QWidget(parent), m_object(object), m_plot(plot)
{
    QGroupBox* box = objectPage(this);
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    m_colorButton = new ColorButton(box);
    m_widthSpin = new QSpinBox(box);
    m_widthSpin->setRange(1, 5);
    m_widthSpin->setSingleStep(1);
    grid->addWidget(new QLabel(tr("Color"), box), 0, 0);
    grid->addWidget(m_colorButton, 0, 1);
    grid->addWidget(new QLabel(tr("Width"), box), 1, 0);
    grid->addWidget(m_widthSpin, 1, 1);
    // The fraction is cut off and the spin box clamps to 1 to 5: a pen of 2.7 shows 2, one of 0.5
    // shows 1 and one of 8 shows 5. The pen itself changes only on an edit. Both values are set
    // before connecting, since lineObjChange would otherwise write the button's colour to the
    // object before the real one is loaded.
    m_widthSpin->setValue(static_cast<int>(object->pen().widthF()));
    m_colorButton->setColor(object->pen().color());
    connect(m_widthSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, &LineObjectPropertyWidget::lineObjChange);
    connect(m_colorButton, &ColorButton::colorChanged, this, &LineObjectPropertyWidget::lineObjChange);
}

void LineObjectPropertyWidget::lineObjChange()
{
    const QColor colour = m_colorButton->color();
    m_object->setPen(colour, m_widthSpin->value(), Qt::SolidLine);
    if (m_object->style() == PlotCurve::ArrowObject) {
        // setArrowHead builds the head with a fixed pen width of 3, so the chosen width is put on
        // afterwards, on the head fetched anew.
        setArrowHead(m_object, m_plot, colour);
        if (Symbol* head = m_object->arrowHead())
            head->lineWidth = m_widthSpin->value();
    }
    m_plot->replot();
}

TextObjectPropertyWidget::TextObjectPropertyWidget(QwtPlotCanvas* canvas, PlotCurve* object, QWidget* parent)
    : QWidget(parent), m_canvas(canvas), m_object(object)
{
    QGroupBox* box = objectPage(this);
    auto* grid = new QGridLayout(box);
    m_fontButton = new QPushButton(tr("Font"), box);
    grid->addWidget(m_fontButton, 0, 0);
    connect(m_fontButton, &QPushButton::clicked, this, &TextObjectPropertyWidget::getFont);
}

void TextObjectPropertyWidget::getFont()
{
    QFont font = m_object->getFont();
    // A refused font dialog leaves the text, its box and the plot untouched.
    if (!askFont(this, font))
        return;
    m_object->setFont(font);
    // The box follows the text so that handles and hit tests fit it.
    const QFontMetrics metrics(font);
    m_object->textBoxWidth = metrics.horizontalAdvance(m_object->text());
    m_object->textBoxHeight = metrics.height();
    // An object that is not attached to a plot falls back on the canvas's plot; with neither, the
    // new font is kept without a replot.
    QwtPlot* plot = m_object->plot() ? m_object->plot() : (m_canvas ? m_canvas->plot() : nullptr);
    if (plot)
        plot->replot();
}
