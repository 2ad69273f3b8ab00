/*
 * Opens a context menu on a plain right click over a plot and exports that plot as a PDF, its page
 * size derived from its size on screen. The dendrogram's variant extends the same menu with an
 * entry wired to an outside receiver.
 */
#include "QwtPickerPopMenu.h"
#include "PlotPdf.h"

#include "prefs/nodePreferenceValue.h"

#include <QMenu>
#include <QMouseEvent>

#include <qwt_plot.h>

#include <cmath>

using VLT::Interfaces::nodePreferenceValue;

QwtPickerPopMenu::QwtPickerPopMenu(QwtPlot* plot) : QwtPicker(plot), m_menu(new QMenu(plot))
{
    QAction* exportChart = m_menu->addAction(tr("Export Chart ..."));
    connect(exportChart, &QAction::triggered, this, &QwtPickerPopMenu::ExportPlot);
}

QwtPickerPopMenu::~QwtPickerPopMenu() = default;

QSizeF QwtPickerPopMenu::pageSizeMM(const QSize& pixels)
{
    // At 3.4 pixels per millimetre a plot of 340 by 170 pixels gets a page of 100 by 50.
    constexpr double pixelsPerMM = 3.4;
    return QSizeF(std::round(pixels.width() / pixelsPerMM), std::round(pixels.height() / pixelsPerMM));
}

void QwtPickerPopMenu::ExportPlot()
{
    auto* plot = qobject_cast<QwtPlot*>(parentWidget());
    if (!plot)
        return;
    const QString folder = nodePreferenceValue::Instance()->getBasicSet().getSavePath();
    const QString file = folder + QLatin1Char('/') + QStringLiteral("plot.pdf");
    // Written straight to the file: the renderer's own export would ask for a name.
    PlotPdf::write(*plot, file, pageSizeMM(plot->size()), 85);
}

void QwtPickerPopMenu::widgetMouseReleaseEvent(QMouseEvent* event)
{
    // A right click with a modifier key held opens no menu. The base class gets the release in
    // either case, after the menu has closed.
    if (event->button() == Qt::RightButton && event->modifiers() == Qt::NoModifier)
        m_menu->exec(event->globalPos());
    QwtPicker::widgetMouseReleaseEvent(event);
}

QwtPickerPopMenuHCA::QwtPickerPopMenuHCA(QwtPlot* plot, QObject* receiver) : QwtPickerPopMenu(plot)
{
    QAction* classify = m_menu->addAction(tr("Classify"));
    if (receiver)
        connect(classify, SIGNAL(triggered(bool)), receiver, SLOT(show_ClassifyDlg()));
}

QwtPickerPopMenuHCA::~QwtPickerPopMenuHCA() = default;
