// Averaging groups of sample rows of the import grid.

#include "import/LoadDataFromExcelDlg2.h"

#include "tables/ImportTableModels.h"
#include "widgets/Prompt.h"

#include <QCheckBox>
#include <QHash>
#include <QInputDialog>

#include <algorithm>
#include <new>
#include <vector>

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

    // Displayed rows and columns: with "Data Transpose" on, a displayed row is
    // a column of the cells.
    const bool transposed = chkTranspose->isChecked();
    const int shownRows = int(transposed ? m_cells.n_cols : m_cells.n_rows);
    const int shownCols = int(transposed ? m_cells.n_rows : m_cells.n_cols);
    auto cell = [&](int r, int c) { return transposed ? m_cells.value(c, r) : m_cells.value(r, c); };
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int r) { return r < 0 || r >= shownRows; }),
               rows.end());

    std::vector<bool> keep(size_t(shownRows), true);
    QHash<int, QVector<QVariant>> means;
    for (int j = 0; j + 1 < rows.size(); j += n) {
        const int end = std::min(j + n, int(rows.size()));
        const int first = rows.at(j);
        for (int k = j + 1; k < end; ++k)
            keep[size_t(rows.at(k))] = false;
        QVector<QVariant> mean(shownCols);
        for (int c = 0; c < shownCols; ++c) {
            if (m_rowNameCols.contains(c)) {
                mean[c] = cell(first, c);
                continue;
            }
            double sum = 0.0;
            int count = 0;
            for (int k = j; k < end; ++k) {
                bool ok = false;
                const double v = cell(rows.at(k), c).toDouble(&ok);
                if (ok) {
                    sum += v;
                    ++count;
                }
            }
            mean[c] = count > 0 ? QVariant(sum / count) : QVariant();
        }
        means.insert(first, mean);
    }
    const int kept = int(std::count(keep.begin(), keep.end(), true));
    if (kept == shownRows)
        return;

    CellGrid grid;
    try {
        grid.set_size(transposed ? m_cells.n_rows : arma::uword(kept), transposed ? arma::uword(kept) : m_cells.n_cols);
    } catch (const std::bad_alloc&) {
        grid.reset();
    }
    if (int(transposed ? grid.n_cols : grid.n_rows) != kept || int(transposed ? grid.n_rows : grid.n_cols) != shownCols) {
        // The old grid stays.
        warn(tr("There is not enough memory to read it."));
        return;
    }
    int to = 0;
    for (int r = 0; r < shownRows; ++r) {
        if (!keep[size_t(r)])
            continue;
        const auto mean = means.constFind(r);
        for (int c = 0; c < shownCols; ++c) {
            const QVariant value = mean != means.constEnd() ? mean->at(c) : cell(r, c);
            if (!value.isValid())
                continue;
            if (transposed)
                grid.set(arma::uword(c), arma::uword(to), value);
            else
                grid.set(arma::uword(to), arma::uword(c), value);
        }
        ++to;
    }
    std::swap(m_cells, grid);
    for (int r = shownRows - 1; r >= 0; --r)
        if (!keep[size_t(r)]) {
            removeRoleIndex(m_colNameRows, r);
            removeRoleIndex(m_xAxisRows, r);
            removeRoleIndex(m_excludeRows, r);
        }
    refreshTable();
}
