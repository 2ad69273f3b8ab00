#include "reportFram.h"

#include "plots/PlotPageRenderer.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"

#include "io/ByteSink.h"
#include "io/WholeFile.h"
#include "prefs/nodePreferenceValue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProgressDialog>
#include <QThread>
#include <QTime>
#include <QTimer>

#include <qwt_plot.h>

#include <algorithm>

using VLT::Interfaces::ByteSink;
using VLT::Interfaces::nodePreferenceValue;
using VLT::Interfaces::WholeFile;

namespace {

const char* const kTitleFont = "SimHei";
// Qt 5 weighs fonts from 0 to 99: the title takes the heaviest.
constexpr int kTitleWeight = 99;
constexpr int kHeaderWeight = 80;
constexpr int kTitleHeight = 100;
constexpr int kPlotHeight = 500;
constexpr int kPlotAdvance = 580;
constexpr int kPageNumberWidth = 100;
constexpr int kPageNumberHeight = 30;
// The progress moves this many units a step (an entry, a wait), so that
// the drawing of a large plot moves it too.
constexpr int kStepUnits = 100;
const QColor kHeaderRowColor(238, 232, 170);
const QColor kHeaderColColor(192, 220, 192);

// The painter's font replaced for one block.
class FontScope
{
public:
    FontScope(QPainter& painter, const QFont& font) : m_painter(painter), m_saved(painter.font())
    {
        m_painter.setFont(font);
    }
    ~FontScope() { m_painter.setFont(m_saved); }

private:
    QPainter& m_painter;
    QFont m_saved;
};

void reportWriteFailure(const QString& reason)
{
    QString text = QCoreApplication::translate("reportFram", "File Created in Failure.");
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    Prompt::information(nullptr, QCoreApplication::translate("reportFram", "Errors"), text);
}

} // namespace

reportFram::reportFram(QObject* parent) : QObject(parent), m_painter(std::make_unique<QPainter>()) {}

reportFram::~reportFram()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void reportFram::appendTable(int rows, int cols, bool transposed, int headerRows, int headerCols)
{
    m_rowCounts << rows;
    m_colCounts << cols;
    m_transposed << transposed;
    m_headerRows << headerRows;
    m_headerCols << headerCols;
}

int reportFram::cellsAcross() const
{
    return (m_pageWidth - m_leftMargin - m_rightMargin) / m_cellWidth;
}

bool reportFram::makeReport(const QMap<int, QString>& entryKinds, const QString& projectName)
{
    // The run's windows (the file dialog, the progress) paint in the net's
    // room while it waits, and its failure needs that room: where the
    // memory cannot hold the net, the run does not start.
    if (!MemoryGuard::within([] { MemoryGuard::requireNet(); }))
        return false;
    auto& prefs = nodePreferenceValue::Instance()->getBasicSet();
    const QString proposal = prefs.getSavePath() + QStringLiteral("/") + projectName + QStringLiteral(" report.pdf");
    QString path = Prompt::getSaveFileName(nullptr, tr("Save as"), proposal, tr("pdf Files(*.pdf)"));
    if (path.isEmpty())
        return false;
    m_fileChosen = true;
    // What is written is a PDF file, whatever else the name was given.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");

    // The report is made in memory and written over the chosen file only
    // once it is finished: a cancelled or failed run leaves no cut file and
    // keeps a file that was there. The page is a printer's screen-resolution
    // A4 page.
    QPrinter page(QPrinter::ScreenResolution);
    page.setOutputFormat(QPrinter::PdfFormat);
    page.setPageSize(QPageSize(QPageSize::A4));
    page.setPageOrientation(QPageLayout::Portrait);
    m_pdf = std::make_unique<ByteSink>();
    m_printer = std::make_unique<QPdfWriter>(&m_pdf->device());
    m_printer->setPageLayout(page.pageLayout());
    m_printer->setResolution(page.resolution());
    m_pageWidth = m_printer->width();
    m_pageHeight = m_printer->height();

    const int laidOut = layoutReport(entryKinds);
    if (laidOut == -1 || laidOut == -3)
        return false;
    QString error;
    if (laidOut != 0)
        error = tr("The report could not be laid out.");
    else
        WholeFile::write(path, m_pdf->bytes(), &error);
    if (!error.isEmpty()) {
        reportWriteFailure(error);
        return false;
    }
    prefs.setSavePath(QFileInfo(path).absolutePath());
    return true;
}

int reportFram::layoutReport(const QMap<int, QString>& entryKinds)
{
    const int entries = entryKinds.size();
    QProgressDialog progress(QString(), tr("Cancel"), 0, (2 * entries + 9) * kStepUnits);
    progress.setWindowTitle(tr("Report"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);

    // The passes run inside the dialog's own loop, so that it stays modal
    // meanwhile; a responder that answers without that loop gets them after.
    // A report of large tables may be more than the memory holds; the
    // passes are then dropped whole, and the dialog's loop, which would
    // otherwise go on waiting, ends.
    bool started = false;
    int result = -1;
    // The document is dropped in the room the failure gave back, before the
    // net takes it again: ending the painter still compresses its page.
    auto run = [&] {
        if (started)
            return;
        started = true;
        MemoryGuard::within([&] { result = runPasses(entryKinds, progress); },
                            [&] {
                                result = -3;
                                abandonDocument();
                            });
        progress.hide();
    };
    QTimer::singleShot(0, &progress, run);
    Prompt::exec(progress);
    if (!started && !progress.wasCanceled())
        run();
    m_progress = nullptr;
    if (result == -3)
        MemoryGuard::warnOutOfMemory();
    return result;
}

void reportFram::abandonDocument()
{
    // The painter ends its page into a closed device that takes nothing.
    m_pdf->device().close();
    try {
        if (m_painter->isActive())
            m_painter->end();
    } catch (const std::bad_alloc&) {
        // A painter whose end failed still points into the writer's engine:
        // it is let go unended (a small leak) rather than ended again once
        // the writer is gone. The report is over; nothing paints after it.
        (void)m_painter.release();
    }
    m_printer.reset();
    m_pdf.reset();
}

int reportFram::runPasses(const QMap<int, QString>& entryKinds, QProgressDialog& progress)
{
    for (int i = 0; i < 5; ++i) {
        QThread::sleep(1);
        progress.setValue(i * kStepUnits);
    }
    QCoreApplication::processEvents();
    if (progress.wasCanceled())
        return -1;
    if (!m_painter->begin(m_printer.get()))
        return -2;
    if (!layOutPass(entryKinds, progress, false)) {
        m_painter->end();
        return -1;
    }
    m_painter->end();
    // The drawing pass starts the document afresh.
    m_pdf->clear();
    if (!m_painter->begin(m_printer.get()))
        return -2;
    const bool drawn = layOutPass(entryKinds, progress, true);
    m_painter->end();
    return drawn ? 0 : -1;
}

bool reportFram::layOutPass(const QMap<int, QString>& entryKinds, QProgressDialog& progress, bool draw)
{
    auto cancelled = [&progress] {
        QCoreApplication::processEvents();
        return progress.wasCanceled();
    };
    if (!draw)
        progress.setValue(5 * kStepUnits);
    m_progress = &progress;
    m_pageNumber = 1;
    m_cursorY = m_topMargin;
    drawTitle(draw);
    if (cancelled())
        return false;
    drawHeader(draw);
    if (draw)
        drawPageNumber();
    if (cancelled())
        return false;
    int table = 0;
    int plot = 0;
    for (auto it = entryKinds.constBegin(); it != entryKinds.constEnd(); ++it) {
        const int step = progress.value();
        drawInformation(it.key(), draw);
        if (cancelled())
            return false;
        if (it.value() == QLatin1String("table"))
            drawTable(table++, draw);
        else if (it.value() == QLatin1String("plot"))
            drawPlot(plot++, draw);
        progress.setValue(step + kStepUnits);
        if (cancelled())
            return false;
    }
    if (!draw)
        m_pageCount = m_pageNumber;
    return true;
}

void reportFram::newPage()
{
    m_printer->newPage();
    m_cursorY = m_topMargin;
    ++m_pageNumber;
    drawPageNumber();
}

void reportFram::drawPageNumber()
{
    const QRectF box((m_pageWidth - 2 * m_rightMargin) / 2 + 30, m_pageHeight - m_bottomMargin, kPageNumberWidth,
                     kPageNumberHeight);
    m_painter->drawText(box, Qt::AlignHCenter, QStringLiteral("%1 / %2").arg(m_pageNumber).arg(m_pageCount));
}

void reportFram::drawTitle(bool draw)
{
    const FontScope font(*m_painter, QFont(QString::fromLatin1(kTitleFont), 20, kTitleWeight, false));
    if (draw)
        m_painter->drawText(QRectF(m_leftMargin, m_cursorY, m_pageWidth - m_leftMargin - m_rightMargin, kTitleHeight),
                            Qt::AlignHCenter | Qt::AlignVCenter, tr("Report Result"));
    m_cursorY += kTitleHeight;
}

void reportFram::drawHeader(bool draw)
{
    const FontScope font(*m_painter, QFont(QString::fromLatin1(kTitleFont), 10, kHeaderWeight, false));
    const int h = m_rowHeight;
    const int width = m_pageWidth - m_leftMargin - m_rightMargin;
    const int half = width / 2;
    if (draw) {
        // The dialog appends each value directly to its label.
        QString user = tr("User Name");
        QString company = tr("Company Name");
        QString date = tr("Date");
        QString purpose = tr("Purpose for Data Processing.");
        QString remarks = tr("Remarks");
        const QString time = tr("Time") + QTime::currentTime().toString(Qt::TextDate);
        emit getHeader(user, company, date, purpose, remarks);
        const int flags = Qt::AlignLeft | Qt::AlignBottom;
        const int x = m_leftMargin;
        const int y = m_cursorY;
        m_painter->drawText(QRectF(x, y, half, h), flags, user);
        m_painter->drawText(QRectF(x + half, y, half, h), flags, date);
        m_painter->drawText(QRectF(x, y + h, half, h), flags, company);
        m_painter->drawText(QRectF(x + half, y + h, half, h), flags, time);
        m_painter->drawText(QRectF(x, y + 2 * h, width, h), flags, purpose);
        m_painter->drawText(QRectF(x, y + 3 * h, width, h), flags, remarks);
    }
    m_cursorY += 7 * h;
}

void reportFram::drawInformation(int entry, bool draw)
{
    const int h = m_rowHeight;
    if (m_cursorY + 2 * h > m_pageHeight - m_bottomMargin)
        newPage();
    if (draw) {
        QString title;
        emit getInformation(entry, title);
        m_painter->drawText(QRectF(m_leftMargin, m_cursorY, m_pageWidth - m_leftMargin - m_rightMargin, 2 * h),
                            Qt::AlignJustify, title);
    }
    m_cursorY += 2 * h;
}

void reportFram::drawTable(int table, bool draw)
{
    if (table < 0 || table >= m_rowCounts.size())
        return;
    const int headerRows = m_headerRows.at(table);
    const int headerCols = m_headerCols.at(table);
    if (m_cursorY > m_pageHeight - m_bottomMargin)
        newPage();
    // The counting pass turns the matrix's counts into the table's.
    if (!draw && m_transposed.at(table))
        std::swap(m_rowCounts[table], m_colCounts[table]);
    const int rows = headerRows + m_rowCounts.at(table);
    const int dataCols = m_colCounts.at(table);
    const int across = cellsAcross();
    const int h = m_rowHeight;

    if (headerCols + dataCols <= across) {
        drawBand(table, headerRows, headerCols, rows, 0, headerCols + dataCols, draw);
        m_cursorY += 2 * h;
        return;
    }
    // Each band repeats the header columns before its share of data columns.
    const int perBand = std::max(1, across - headerCols);
    const int fullBands = dataCols / perBand;
    for (int band = 0; band < fullBands; ++band) {
        drawBand(table, headerRows, headerCols, rows, band * across, across, draw);
        m_cursorY += h;
    }
    const int rest = dataCols % perBand;
    if (rest != 0) {
        drawBand(table, headerRows, headerCols, rows, fullBands * across, headerCols + rest, draw);
        m_cursorY += 2 * h;
    } else {
        m_cursorY += h;
    }
}

void reportFram::drawBand(int table, int headerRows, int headerCols, int rows, int bandStart, int positions,
                          bool draw)
{
    const int h = m_rowHeight;
    for (int row = 0; row < rows; ++row) {
        // A row that does not fit goes whole onto the next page.
        if (m_cursorY + h > m_pageHeight - m_bottomMargin)
            newPage();
        if (draw)
            for (int position = 0; position < positions; ++position)
                drawCell(table, headerRows, headerCols, row, position, bandStart);
        m_cursorY += h;
    }
}

void reportFram::drawCell(int table, int headerRows, int headerCols, int row, int position, int bandStart)
{
    QString text;
    emit getTableValue(table, headerRows, headerCols, row, bandStart + position, bandStart, text);
    const QRectF cell(m_leftMargin + m_cellWidth * position, m_cursorY, m_cellWidth, m_rowHeight);
    const QPen textPen = m_painter->pen();
    m_painter->setPen(QPen(textPen.color(), 0));
    m_painter->setBrush(Qt::NoBrush);
    if (row < headerRows && position >= headerCols)
        m_painter->fillRect(cell, kHeaderRowColor);
    else if (row >= headerRows && position < headerCols)
        m_painter->fillRect(cell, kHeaderColColor);
    m_painter->drawRect(cell);
    m_painter->setPen(textPen);
    m_painter->drawText(cell, Qt::AlignHCenter | Qt::AlignBottom, text);
}

void reportFram::drawPlot(int plot, bool draw)
{
    if (m_cursorY > m_pageHeight - m_bottomMargin)
        newPage();
    if (m_pageHeight - m_cursorY - m_bottomMargin < kPlotHeight)
        newPage();
    if (draw) {
        QwtPlot* shown = nullptr;
        emit getPlot(plot, shown);
        // A plot window without a 2-D plot leaves the area empty. The
        // progress moves within the entry's step as the plot is drawn, and a
        // Cancel meanwhile stops the drawing.
        QProgressDialog* progress = m_progress;
        const int step = progress != nullptr ? progress->value() : 0;
        const PlotPageRenderer renderer([progress, step](int done, int total) {
            if (progress == nullptr)
                return true;
            if (total > 0)
                progress->setValue(step + int(qint64(kStepUnits) * done / total));
            QCoreApplication::processEvents();
            return !progress->wasCanceled();
        });
        if (shown != nullptr)
            renderer.render(shown, m_painter.get(),
                            QRectF(m_leftMargin, m_cursorY, m_pageWidth - m_leftMargin - m_rightMargin, kPlotHeight));
    }
    m_cursorY += kPlotAdvance;
}
