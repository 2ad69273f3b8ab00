// What the report shows of each entry (its matrix rows and columns, its plot
// and its title line) and the dialog's answers to the page.
#include "dataReport.h"

#include "ReportCells.h"
#include "ReportPlotWindow.h"
#include "reportFram.h"

#include "plots/QwtPlotEx.h"
#include "ribbon/RibbonPage.h"
#include "windows/MdiChildMatrixPlot.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QListWidget>

#include <memory>


using namespace VLT::Interfaces;

namespace {

// Gives the positions 0 to count - 1, so 3 yields 0, 1, 2 and 0 yields an empty list.
QList<int> allUpTo(int count)
{
    QList<int> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out << i;
    return out;
}

} // namespace

// Empties the lists only. The matrices belong to the project and the plots to their windows, which
// stay in m_plotWindows.
void dataReport::clearContent()
{
    m_itemKinds.clear();
    m_tableMatrices.clear();
    m_tableRows.clear();
    m_tableCols.clear();
    m_tableTransposed.clear();
    m_plots.clear();
    m_itemTitles.clear();
}

// The lists count differently. Entries table, plot, table give three titles, kinds under keys 0, 1
// and 2, two tables and one plot, so a table number is not an entry number. The five table lists
// and kinds must be extended together.
bool dataReport::collectContent()
{
    clearContent();
    for (int i = 0; i < m_entryList->count(); ++i) {
        const QListWidgetItem* entry = m_entryList->item(i);
        NodeBase* node = m_projectRoot != nullptr
            ? m_projectRoot->FindNodeInWholeTree(entry->data(GuidRole).toString())
            : nullptr;
        const bool transposed = entry->data(TransposeRole).toBool();
        const QString title = entry->data(TitleRole).toString();
        // Added for every entry, even one whose node is not found, so that titles keep the index
        // of their entry. A node "Scores" with the title "Batch 1" gives "Scores (Batch 1)".
        m_itemTitles << (node != nullptr ? node->GetName() : entry->text())
                + (title.isEmpty() ? QString() : QStringLiteral(" (") + title + QStringLiteral(")"));

        if (auto* matrix = qobject_cast<NodeMatrix*>(node)) {
            m_tableMatrices << matrix;
            // A whole matrix is its own selection: with distinct GUIDs, looking the list up in
            // itself yields all positions in order.
            m_tableRows << ReportCells::positions(matrix->getRowGUIDs(), matrix->getRowGUIDs());
            m_tableCols << ReportCells::positions(matrix->getColGUIDs(), matrix->getColGUIDs());
            m_tableTransposed << transposed;
            m_itemKinds.insert(i, QStringLiteral("table"));
        } else if (auto* plot = qobject_cast<NodeMatrixSubSetPlot*>(node)) {
            // Open property panels of the plot store their drawn objects first.
            emit plot->savedObjPropertySignal();
            // A window that is not made leaves no page.
            auto page = std::make_unique<Qtitan::RibbonPage>(QString());
            MdiChild* window = reportPlotWindow(plot, page.get());
            // If drawing is stopped, the exception passes before this line and the unique_ptr
            // deletes the page. Once a window is returned, page and window are listed together for
            // dropPlotWindowsFrom.
            m_plotPages << page.release();
            m_plotWindows << window;
            auto* plotWindow = qobject_cast<MdiChildMatrixPlot*>(window);
            if (plotWindow == nullptr)
                return false;
            // A missing plot is entered as null, so that the plots after it keep their number.
            m_plots << (plotWindow->plotWidget() != nullptr ? plotWindow->plotWidget()->getPlot() : nullptr);
            m_itemKinds.insert(i, QStringLiteral("plot"));
        } else if (auto* subset = qobject_cast<NodeMatrixSubSet*>(node)) {
            NodeMatrix* parent = subset->getParentMatrix();
            // The entry is skipped as content, but its title is already listed, so later entries
            // keep their index.
            if (parent == nullptr)
                continue;
            // Cells are read from the parent matrix, so the subset's GUIDs are turned into
            // positions there. Wanted C and X against A, B, C give just 2. If both lists are
            // empty, no data row or column is selected.
            const QStringList& rowGuids = subset->getRowGUIDs();
            const QStringList& colGuids = subset->getColGUIDs();
            // An empty list beside a filled one selects all rows (columns).
            m_tableRows << (rowGuids.isEmpty() && !colGuids.isEmpty()
                                ? allUpTo(parent->getRowGUIDs().size())
                                : ReportCells::positions(rowGuids, parent->getRowGUIDs()));
            m_tableCols << (colGuids.isEmpty() && !rowGuids.isEmpty()
                                ? allUpTo(parent->getColGUIDs().size())
                                : ReportCells::positions(colGuids, parent->getColGUIDs()));
            m_tableMatrices << parent;
            m_tableTransposed << transposed;
            m_itemKinds.insert(i, QStringLiteral("table"));
        }
    }
    return true;
}

// A table number out of range yields a null matrix and so 0 header rows.
int dataReport::tableHeaderRows(int table) const
{
    const NodeMatrix* matrix = m_tableMatrices.value(table, nullptr);
    return matrix != nullptr ? ReportCells::headerRows(*matrix, m_tableTransposed.at(table)) : 0;
}

int dataReport::tableHeaderCols(int table) const
{
    const NodeMatrix* matrix = m_tableMatrices.value(table, nullptr);
    return matrix != nullptr ? ReportCells::headerCols(*matrix, m_tableTransposed.at(table)) : 0;
}

// Answers the page for one cell. The matrix is checked first, since the at() calls below need a
// valid table number.
void dataReport::setTableValue(int table, int headerRows, int headerCols, int row, int column, int bandStart,
                               QString& value)
{
    const NodeMatrix* matrix = m_tableMatrices.value(table, nullptr);
    if (matrix == nullptr) {
        value.clear();
        return;
    }
    // The band width is known only while print_report has a page in progress; at other times 0 is
    // passed.
    value = ReportCells::text(*matrix, m_tableRows.at(table), m_tableCols.at(table), m_tableTransposed.at(table),
                              headerRows, headerCols, row, column, bandStart,
                              m_page != nullptr ? m_page->cellsAcross() : 0);
}

// The index counts plots, not entries; out of range it gives null.
void dataReport::setPlot(int index, QwtPlot*& plot)
{
    plot = m_plots.value(index, nullptr);
}

// The index counts entries of any kind. Out of range, the caller's title is left unchanged.
void dataReport::setInformation(int index, QString& title)
{
    if (index >= 0 && index < m_itemTitles.size())
        title = m_itemTitles.at(index);
}
