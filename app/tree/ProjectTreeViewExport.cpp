// Export commands of the tree: a matrix or view as a txt or csv table, a plot
// node as a PDF page.

#include "ProjectTreeView.h"
#include "MatrixTextTable.h"
#include "PlotWindowSource.h"

#include "plots/PlotPdf.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"
#include "widgets/StepProgress.h"

#include "io/WholeFile.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "prefs/nodePreferenceValue.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QStatusBar>

#include <qwt_plot.h>

using namespace VLT::Interfaces;

void ProjectTreeView::slot_exportToASCII()
{
    exportAsText(tr("Txt files (*.txt)"), QStringLiteral(".txt"), QStringLiteral("\t"));
}

void ProjectTreeView::slot_exportToCSV()
{
    exportAsText(tr("Excel files (*.csv)"), QStringLiteral(".csv"), QStringLiteral(","));
}

// Shared by the txt and csv commands, which differ only in filter, extension and separator. It
// settles the path and leaves building and writing the table to the overload for the node's class.
void ProjectTreeView::exportAsText(const QString& filter, const QString& extension, const QString& separator)
{
    NodeBase* node = currentNode();
    auto* matrix = qobject_cast<NodeMatrix*>(node);
    auto* view = qobject_cast<NodeMatrixSubSet*>(node);
    if (matrix == nullptr && view == nullptr)
        return;
    QString name = node->GetName();
    // The parent's name goes in front so that equally named views of different matrices get
    // different proposals: view "Train" of matrix "Corn" proposes "Corn_Train".
    if (view != nullptr && view->getParentMatrix() != nullptr)
        name = view->getParentMatrix()->GetName() + "_" + name;
    const QString proposal = nodePreferenceValue::Instance()->getBasicSet().getSavePath() + "/" + name;
    QString path = Prompt::getSaveFileName(this, tr("Save as"), proposal, filter);
    if (path.isEmpty())
        return;
    // Case is ignored, so "a.CSV" stays as it is, while "a.txt" chosen for a csv export becomes
    // "a.txt.csv".
    if (!path.endsWith(extension, Qt::CaseInsensitive))
        path += extension;
    if (matrix != nullptr)
        slot_exportToText(path, separator, matrix);
    else
        slot_exportToText(path, separator, view);
}

// The text of a whole table is made in memory; one the memory cannot hold writes nothing.
void ProjectTreeView::slot_exportToText(QString fileName, QString separator, NodeMatrix* matrix)
{
    QByteArray text;
    // The file is touched only after the complete text exists, because writeFile runs only when
    // the guarded step returned true.
    if (matrix != nullptr && MemoryGuard::within([&] { text = MatrixTextTable::of(*matrix, separator); }))
        writeFile(fileName, text);
}

void ProjectTreeView::slot_exportToText(QString fileName, QString separator, NodeMatrixSubSet* view)
{
    QByteArray text;
    if (view != nullptr && MemoryGuard::within([&] { text = MatrixTextTable::of(*view, separator); }))
        writeFile(fileName, text);
}

// Reports a failure to the user itself, so callers need no message of their own. The result
// matters to a caller that has more to do after a successful write, such as the PDF export.
bool ProjectTreeView::writeFile(const QString& path, const QByteArray& bytes)
{
    QString reason;
    if (WholeFile::write(path, bytes, &reason))
        return true;
    QString text = tr("File Created in Failure.");
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    Prompt::information(this, tr("Errors"), text);
    return false;
}

void ProjectTreeView::slot_plotExportToPDF()
{
    NodeBase* node = currentNode();
    // A dynamic_cast can cross from the main window to an interface it also implements. It gives
    // null for a null m_mainWindow too, so the check below also covers the later use of the status
    // bar.
    auto* source = dynamic_cast<PlotWindowSource*>(m_mainWindow);
    if (node == nullptr || source == nullptr || qobject_cast<NodeMatrixSubSetPlot*>(node) == nullptr)
        return;
    QwtPlot* plot = nullptr;
    // The window must stay alive until drawing is done, because plot is a bare pointer obtained
    // along with it.
    const std::unique_ptr<QWidget> window = source->hiddenPlotWindow(node, plot);
    if (window == nullptr || plot == nullptr)
        return;
    auto& prefs = nodePreferenceValue::Instance()->getBasicSet();
    QString path = Prompt::getSaveFileName(nullptr, tr("Save as"), prefs.getSavePath() + "/" + node->GetName(),
                                           tr("pdf Files(*.pdf)"));
    if (path.isEmpty())
        return;
    // What is written is a PDF file, whatever else the name was given.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    // The page is made in memory and written whole, so a failed write leaves
    // no cut file; a page the memory cannot hold, or one the user stopped,
    // writes nothing.
    QByteArray bytes;
    // The wait object lives only inside this block. When a stop is thrown it is destroyed before
    // the handler shows its message, and on success before the file is written.
    try {
        const StepProgress::Wait wait;
        const bool held = MemoryGuard::within([&] {
            bytes = PlotPdf::document(
                [](QPdfWriter& writer) {
                    writer.setPageSize(QPageSize(QPageSize::A4));
                    // Using the screen's dots per inch makes one page unit about one screen pixel,
                    // which the fixed sizes below rely on. Without a screen the writer keeps its
                    // default resolution.
                    if (QScreen* screen = QGuiApplication::primaryScreen())
                        writer.setResolution(int(screen->logicalDotsPerInch()));
                },
                [plot](QPainter& painter, const QPdfWriter& writer) {
                    // The width follows the page and the height is fixed: a writer 760 units wide
                    // gives a plot of 700 by 500, with 30 units free on either side and 50 above.
                    PlotPdf::draw(*plot, painter, QRectF(30, 50, writer.width() - 60, 500));
                });
        });
        if (!held)
            return;
    } catch (const StepProgress::Stopped&) {
        m_mainWindow->statusBar()->showMessage(
            tr("The saving of \"%1\" as a PDF file was stopped; no file was written.").arg(node->GetName()), 10000);
        return;
    }
    if (!writeFile(path, bytes))
        return;
    // The folder is remembered only after a successful write, so a cancelled, stopped or failed
    // export leaves the preference alone.
    prefs.setSavePath(QFileInfo(path).absolutePath());
}
