#pragma once
// One report written as an A4 PDF file: a title, the header block, and for
// every entry its title line and its table or plot, with "page / pages" at
// the foot of each page. The page holds no content: it asks for the header,
// the titles, every cell and every plot through its signals, which must be
// answered by direct connections. The report is laid out once without
// drawing to count the pages, then drawn.

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

class QPainter;
class QPdfWriter;
class QProgressDialog;
class QwtPlot;

namespace VLT {
namespace Interfaces {
class ByteSink;
}
}

class reportFram : public QObject
{
    Q_OBJECT
public:
    explicit reportFram(QObject* parent = nullptr);
    ~reportFram() override;

    // Tables in report order: data rows and columns (of the matrix, not yet
    // exchanged for a transposed table), header rows and columns.
    void appendTable(int rows, int cols, bool transposed, int headerRows, int headerCols);

    // Asks for the file (proposing "<save folder>/<projectName> report.pdf";
    // a name chosen without ".pdf" gets it) and writes the report;
    // entryKinds maps each entry position to "table" or "plot". False when
    // no file was chosen or the run was cancelled,
    // and when the file could not be written or the memory could not hold
    // the run (both said in a message); an existing file is replaced only by
    // a finished report.
    bool makeReport(const QMap<int, QString>& entryKinds, const QString& projectName);
    // Whether the last makeReport got a file name (and so ran or failed).
    bool fileChosen() const { return m_fileChosen; }
    // Both passes onto the page: 0 done, -1 cancelled, -2 the page could not
    // be begun, -3 the memory could not hold the report ("Out of Memory!"
    // said, nothing kept of it).
    int layoutReport(const QMap<int, QString>& entryKinds);

    // Cells across the page: the width of one band of a wide table.
    int cellsAcross() const;
    int pageCount() const { return m_pageCount; }

    // The blocks of the page; without draw they only move the cursor and
    // break pages, exactly as they would when drawing.
    void drawTitle(bool draw);
    void drawHeader(bool draw);
    void drawInformation(int entry, bool draw);
    void drawTable(int table, bool draw);
    void drawPlot(int plot, bool draw);
    void drawPageNumber();

signals:
    void getHeader(QString& user, QString& company, QString& date, QString& purpose, QString& remarks);
    void getInformation(int entry, QString& title);
    void getTableValue(int table, int headerRows, int headerCols, int row, int column, int bandStart,
                       QString& value);
    void getPlot(int index, QwtPlot*& plot);

private:
    void newPage();
    // The rows of one band: positions cells from bandStart on.
    void drawBand(int table, int headerRows, int headerCols, int rows, int bandStart, int positions, bool draw);
    void drawCell(int table, int headerRows, int headerCols, int row, int position, int bandStart);
    // The counting pass (draw false) or the drawing pass; false when cancelled.
    bool layOutPass(const QMap<int, QString>& entryKinds, QProgressDialog& progress, bool draw);
    int runPasses(const QMap<int, QString>& entryKinds, QProgressDialog& progress);
    // Drops the document of a run the memory could not hold.
    void abandonDocument();

    QList<int> m_rowCounts;
    QList<int> m_colCounts;
    QList<bool> m_transposed;
    QList<int> m_headerRows;
    QList<int> m_headerCols;
    int m_pageHeight = 30;
    int m_pageWidth = 30;
    int m_topMargin = 30;
    int m_bottomMargin = 30;
    int m_leftMargin = 30;
    int m_rightMargin = 30;
    int m_cursorY = 30;
    int m_pageCount = 0;
    int m_pageNumber = 1;
    std::unique_ptr<QPainter> m_painter;
    // The document in memory and the writer that fills it.
    std::unique_ptr<VLT::Interfaces::ByteSink> m_pdf;
    std::unique_ptr<QPdfWriter> m_printer;
    bool m_fileChosen = false;
    // The progress dialog of the run, while it runs.
    QProgressDialog* m_progress = nullptr;
    int m_rowHeight = 20;
    int m_cellWidth = 70;
};
