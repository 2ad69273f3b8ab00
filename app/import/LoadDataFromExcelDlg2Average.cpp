// Averaging groups of sample rows of the import grid.

#include "import/LoadDataFromExcelDlg2.h"

#include "tables/ImportTableModels.h"
#include "widgets/Prompt.h"

#include <QHash>
#include <QInputDialog>

#include <algorithm>
#include <vector>

// Replaces each group of N selected sample rows by one row of their means, working on the grid as
// shown. Rows with a name, excluded or axis role stop the whole action with a warning. The means
// are computed from the old grid first, then reshapeShown drops the other rows of each group, the
// means are written into the surviving first rows, and the role lists are moved along before the
// table is refreshed.
void loadDataFromExcelDlg2::on_btn_Average_clicked()
{
    const QList<int> chosen = selectedRows();
    for (int r : chosen) {
        QString why;
        if (m_colNameRows.contains(r))
            why = tr("Row %1 is name row, can't be averaged.");
        else if (m_excludeRows.contains(r))
            why = tr("Row %1 has been excluded, can't be averaged.");
        else if (m_xAxisRows.contains(r))
            why = tr("Row %1 is axis row, can't be averaged.");
        if (!why.isEmpty()) {
            warn(why.arg(r + 1));
            return;
        }
    }
    if (chosen.size() < 2)
        return;
    QList<int> rows = chosen;
    std::sort(rows.begin(), rows.end());

    QInputDialog input(this);
    input.setWindowTitle(tr("Average"));
    input.setLabelText(tr("Every N samples are averaged:"));
    input.setInputMode(QInputDialog::IntInput);
    input.setIntRange(2, chosen.size());
    input.setIntStep(1);
    input.setIntValue(2);
    if (Prompt::exec(input) != QDialog::Accepted)
        return;
    const int n = input.intValue();

    const int shown = shownRows();
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int r) { return r < 0 || r >= shown; }), rows.end());

    std::vector<bool> keep(size_t(shown), true);
    QHash<int, QVector<QVariant>> means;
    // Groups follow sorted order, not adjacency. With N = 3, eight rows give groups of 3, 3 and 2;
    // with seven, the last row stands alone, fails j + 1 < size and stays as it is.
    for (int j = 0; j + 1 < rows.size(); j += n) {
        const int end = std::min(j + n, int(rows.size()));
        const int first = rows.at(j);
        for (int k = j + 1; k < end; ++k)
            keep[size_t(rows.at(k))] = false;
        QVector<QVariant> mean(shownColumns());
        for (int c = 0; c < mean.size(); ++c) {
            // Name columns can't be averaged, so the group takes the name of its first row.
            if (m_rowNameCols.contains(c)) {
                mean[c] = shownCell(first, c);
                continue;
            }
            double sum = 0.0;
            int count = 0;
            for (int k = j; k < end; ++k) {
                bool ok = false;
                const double v = shownCell(rows.at(k), c).toDouble(&ok);
                // Cells that don't convert to a number are left out of both sum and count: 2,
                // "n/a", 4 gives 3. A group without numbers gives an empty cell.
                if (ok) {
                    sum += v;
                    ++count;
                }
            }
            mean[c] = count > 0 ? QVariant(sum / count) : QVariant();
        }
        means.insert(first, mean);
    }
    QVector<int> rowFrom, columns;
    for (int r = 0; r < shown; ++r)
        if (keep[size_t(r)])
            rowFrom << r;
    if (rowFrom.size() == shown)
        return;
    for (int c = 0; c < shownColumns(); ++c)
        columns << c;
    if (!reshapeShown(rowFrom, columns))
        return;
    // Rows have moved by now, so each mean is found through the old row number that rowFrom holds
    // for the new position.
    for (int to = 0; to < rowFrom.size(); ++to) {
        const auto mean = means.constFind(rowFrom[to]);
        if (mean != means.constEnd())
            for (int c = 0; c < mean->size(); ++c)
                setShownCell(to, c, mean->at(c));
    }
    // Going from the bottom up keeps the smaller row numbers still to be removed valid while the
    // lists shift.
    for (int r = shown - 1; r >= 0; --r)
        if (!keep[size_t(r)])
            for (QVector<int>* list : rowRoleLists())
                removeRoleIndex(*list, r);
    refreshTable();
}
