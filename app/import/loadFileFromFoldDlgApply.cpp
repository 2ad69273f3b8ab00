// What Apply and OK of the folder loader do: the previewed cells of the
// current file (and, with the same setting for all files, of every file still
// listed) become samples of the target, on the axis the chosen way gives.

#include "import/loadFileFromFoldDlg.h"

#include "import/PreviewTables.h"

#include "matrix/MatrixListHelpers.h"
#include "matrix/NodeMatrix.h"
#include "matrix/RowResampling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include <cmath>
#include <limits>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::MatrixLists::freshGuids;
using VLT::Interfaces::BeyondRange;
using VLT::Interfaces::evenAxis;
using VLT::Interfaces::resampleRows;

namespace {

// Cuts from the end or pads with empty strings until the list has exactly width entries: five
// names fitted to 3 lose the last two, two names gain one blank.
QStringList fitted(QStringList list, int width)
{
    while (list.size() > width)
        list.removeLast();
    while (list.size() < width)
        list << QString();
    return list;
}

QStringList blanks(int count)
{
    return fitted(QStringList(), count);
}

// The stored GUIDs where the count still fits, new ones otherwise.
QStringList keptGuids(const QStringList& stored, int count)
{
    if (stored.size() == count)
        return stored;
    // Stored entries come first in merged data, so the old GUIDs keep their places and only the
    // tail is new: 10 stored and 13 needed gives 3 fresh ones.
    if (stored.size() < count)
        return stored + freshGuids(arma::uword(count - stored.size()));
    return freshGuids(arma::uword(count));
}

} // namespace

// Taken once per Apply, so all its passes work with the same values even while the current file
// changes. Text that is no number reads as 0, which the later checks on lengths and axis ends rely
// on to refuse it.
loadFileFromFoldDlg::Settings loadFileFromFoldDlg::readSettings() const
{
    Settings s;
    s.dr = m_delRows->value();
    s.dc = m_delCols->value();
    s.hr = m_keepRows->value();
    s.hc = m_keepCols->value();
    s.start = m_axisEdits[2][0]->text().toDouble();
    s.end = m_axisEdits[2][1]->text().toDouble();
    s.length = m_axisEdits[2][2]->text().toInt();
    // Counts from 1 among the data rows, after the deleted and header rows are taken off.
    s.location = m_location->text().toInt();
    s.fileStart = m_axisEdits[0][0]->text().toDouble();
    s.fileEnd = m_axisEdits[0][1]->text().toDouble();
    s.pairs = m_pairMode->isChecked();
    s.allFiles = m_sameSetting->isChecked();
    return s;
}

void loadFileFromFoldDlg::btnOKRespond()
{
    // Every file listed has been stored by the Applies before: nothing is
    // left to read, and OK ends the dialog with what they stored.
    if (m_applied && m_fileCombo->count() == 0) {
        close();
        return;
    }
    if (btnAppRespond())
        close();
}

// Collects rows into w, merges them with what the target holds and stores the result. Returns true
// only after a successful store, so OK keeps the dialog open in every other case. The way is
// checked against the target: data without an axis accept only way 0, data with an axis only the
// other ways. An axis without data loads nothing and ends in the failure message.
bool loadFileFromFoldDlg::btnAppRespond()
{
    if (!m_preview->model())
        return false;
    if (m_ignore->isChecked()) {
        dropCurrentItem();
        return false;
    }
    m_failureShown = false;
    const Settings s = readSettings();
    const int way = m_modeCombo->currentIndex();
    const bool noData = m_target->isMatEmpty();
    const bool noAxis = m_target->isX_Empty();
    WorkingSet w;
    bool merged = true;
    auto loadOnAxis = [&] {
        if (way == 1)
            loadWithAxisRow(w, s);
        else
            loadWithConditionAxis(w, s);
    };
    if (noData && noAxis) {
        // With no stored data, -1 lifts the width condition, and the first file read sets the
        // width for the rest.
        if (way == 0)
            loadWithGeneratedAxis(w, s, -1);
        else
            loadOnAxis();
    } else if (!noData && !noAxis) {
        if (way == 0) {
            warn(tr("Incorrect Settings of the Chemical X-axis, Please Check!"));
        } else {
            loadOnAxis();
            if (!w.data.is_empty() && !w.axis.is_empty())
                merged = mergeIntoAxisData(w);
        }
    } else if (!noData) {
        if (way != 0) {
            warn(tr("Incorrect Settings of the Chemical X-axis, Please Check!"));
        } else {
            loadWithGeneratedAxis(w, s, int(m_target->getMat()->n_cols));
            if (!w.data.is_empty() && w.axis.is_empty())
                mergeIntoPlainData(w);
        }
    }
    // store replaces the whole matrix, so w must hold the old rows as well as the new. With 10
    // stored rows and no file read, w.data has 0 rows and nothing is written. merged is needed
    // besides the count: after a failed merge w holds only new rows, which could outnumber the old
    // ones and replace them.
    if (merged && arma::uword(m_target->getRowGUIDs().size()) < w.data.n_rows && store(w)) {
        m_applied = true;
        m_ok->setEnabled(true);
        return true;
    }
    // Where a reader has already told the user the reason, a second, general message is left out.
    if (!m_failureShown) {
        const QAbstractItemModel* model = m_preview->model();
        const bool empty = model->rowCount() < 1 || model->columnCount() < 1;
        warn(empty && !m_previewWhy.isEmpty() ? tr("Load Failed") + QLatin1Char('\n') + m_previewWhy
                                              : tr("Load Failed"));
    }
    return false;
}

// Makes the axis that resampled files share. A length or end that is empty or not numeric has been
// read as 0 and is refused here.
bool loadFileFromFoldDlg::targetedAxis(const Settings& s, arma::Row<double>& axis)
{
    if (s.length < 1 || s.end <= 0) {
        warn(tr("Please Check and Re-set the Targeted Parameters."), true);
        return false;
    }
    axis = evenAxis(s.start, s.end, s.length);
    return true;
}

// Joined and Skipped both drop the current item, so the next pass meets another one. Ended stops
// the run and leaves its item listed, but rows joined by earlier passes stay in the working set
// and can still be stored: if the third of three files fails, the first two are kept.
template <class PassFn>
void loadFileFromFoldDlg::runPasses(const Settings& s, PassFn pass)
{
    for (;;) {
        if (pass() == Pass::Ended)
            return;
        dropCurrentItem();
        if (m_fileCombo->count() == 0 || !s.allFiles)
            return;
    }
}

bool loadFileFromFoldDlg::readBlock(const Settings& s, arma::Mat<double>& block)
{
    const QAbstractItemModel* model = m_preview->model();
    if (!model)
        return false;
    // Deleted rows come first, then header rows, then data; columns likewise. Of 20 rows with 2
    // deleted and 1 header row, 17 are data, and the first has index 3.
    const int n = model->rowCount() - s.dr - s.hr;
    const int m = model->columnCount() - s.dc - s.hc;
    if (n < 1 || m < 1)
        return false;
    block.set_size(arma::uword(n), arma::uword(m));
    qint64 numbers = 0;
    QModelIndex firstGap;
    // The scan goes on after the first gap, because the message also gives the number of cells
    // that do hold a number.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j) {
            const QModelIndex index = model->index(s.dr + s.hr + i, s.dc + s.hc + j);
            if (PreviewTables::cellNumber(index.data(), block(arma::uword(i), arma::uword(j))))
                ++numbers;
            else if (!firstGap.isValid())
                firstGap = index;
        }
    if (!firstGap.isValid())
        return true;
    // As every other reader of the program: a cell that holds no number is
    // no measured value, and a file of gaps no data.
    const QString text = firstGap.data().toString().trimmed();
    const QString where = isWorkbook() ? tr("The sheet \"%1\" of the file \"%2\"").arg(m_sheetCombo->currentText(),
                                                                                       m_fileCombo->currentText())
                                       : tr("The file \"%1\"").arg(m_fileCombo->currentText());
    // One pass of arg() each, so that a name or text holding "%1" stays as it is.
    const QString quoted = text.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(text.left(40));
    // The cell position counts from 1 in the whole preview table, deleted and header cells
    // included, so the user can find it there.
    warn(tr("%1 is not loaded: cell(%2, %3) holds no number%4, and %5 of its %6 data cells hold one.")
             .arg(where, QString::number(firstGap.row() + 1), QString::number(firstGap.column() + 1), quoted,
                  QString::number(numbers), QString::number(qint64(n) * m)));
    m_failureShown = true;
    return false;
}

// Call it after the new rows are joined to w.data, since the column names take their width from
// there. The first name list holds the file name, numbered when several rows joined: three rows of
// "a.txt" become "a.txt(1)" to "a.txt(3)", a single row stays "a.txt".
void loadFileFromFoldDlg::addNames(WorkingSet& w, const Settings& s, const QVector<int>& blockRows)
{
    const QAbstractItemModel* model = m_preview->model();
    const QString file = m_fileCombo->currentText();
    const int count = blockRows.size();
    QStringList names;
    for (int k = 1; k <= count; ++k)
        names << (count == 1 ? file : file + QStringLiteral("(%1)").arg(k));
    if (w.rowNames.isEmpty()) {
        w.rowNames << names;
        w.rowNameTitles << tr("file");
    } else {
        w.rowNames[0] << names;
    }
    // List k holds header column k. The first file creates the lists and later ones extend them;
    // as s.hc is the same in all passes, each list keeps one entry per row of w.data.
    for (int k = 1; k <= s.hc; ++k) {
        QStringList texts;
        for (int row : blockRows)
            texts << model->index(s.dr + s.hr + row, s.dc + k - 1).data().toString();
        if (w.rowNames.size() > k) {
            w.rowNames[k] << texts;
        } else {
            w.rowNames << texts;
            w.rowNameTitles << (s.hc == 1 ? QStringLiteral("#") : QStringLiteral("#%1").arg(k));
        }
    }
    const int width = int(w.data.n_cols);
    const int columns = model->columnCount() - s.dc - s.hc;
    for (int k = 1; k <= s.hr; ++k) {
        QStringList texts;
        for (int j = 0; j < columns; ++j)
            texts << model->index(s.dr + k - 1, s.dc + s.hc + j).data().toString();
        // Resampled files have the targeted width, not the file's.
        w.colNames << fitted(texts, width);
        w.colNameTitles << (s.hr == 1 ? QStringLiteral("V") : QStringLiteral("V%1").arg(k));
    }
    // Without header rows the first file gets "v1", "v2" and so on; later files find this list and
    // add none.
    if (w.colNames.isEmpty()) {
        QStringList generated;
        for (int k = 1; k <= width; ++k)
            generated << QStringLiteral("v%1").arg(k);
        w.colNames << generated;
        w.colNameTitles << QStringLiteral("V");
    }
}

// Joins files column by column without resampling. w.axis stays empty, which btnAppRespond checks
// before it merges into data without an axis.
void loadFileFromFoldDlg::loadWithGeneratedAxis(WorkingSet& w, const Settings& s, int storedColumns)
{
    runPasses(s, [&] {
        arma::Mat<double> block;
        if (!readBlock(s, block))
            return Pass::Ended;
        const int m = int(block.n_cols);
        // The width must equal that of the stored data, if a width was given, and that of the
        // files joined before. With 100 stored columns, a file of 101 is either skipped or ends
        // the run, as the user answers.
        if ((storedColumns >= 0 && m != storedColumns) || (w.data.n_rows > 0 && arma::uword(m) != w.data.n_cols))
            return askYes(tr("The Current File is Ignored for Processing because of No Matching of Data Size."))
                       ? Pass::Skipped
                       : Pass::Ended;
        w.data = arma::join_cols(w.data, block);
        QVector<int> rows;
        for (int i = 0; i < int(block.n_rows); ++i)
            rows << i;
        addNames(w, s, rows);
        return Pass::Joined;
    });
}

// The targeted axis is made once, before any file is read, so wrong settings give one warning and
// leave the list of files as it is.
template <class PassFn>
void loadFileFromFoldDlg::runAxisPasses(const Settings& s, PassFn pass)
{
    arma::Row<double> target;
    if (!targetedAxis(s, target))
        return;
    runPasses(s, [&] {
        const QAbstractItemModel* model = m_preview->model();
        const int n = model->rowCount() - s.dr - s.hr;
        const int m = model->columnCount() - s.dc - s.hc;
        if (n < 1 || m < 1)
            return Pass::Ended;
        return pass(n, m, target);
    });
}

// Takes the axis from one data row of each file, then resamples the other chosen rows onto the
// targeted axis.
void loadFileFromFoldDlg::loadWithAxisRow(WorkingSet& w, const Settings& s)
{
    runAxisPasses(s, [&](int n, int, const arma::Row<double>& target) {
        if (s.location < 1 || s.location > n) {
            warn(tr("Please Check and Re-set the Targeted Parameters."), true);
            return Pass::Ended;
        }
        arma::Mat<double> block;
        if (!readBlock(s, block))
            return Pass::Ended;
        const arma::Row<double> axis = block.row(arma::uword(s.location - 1));
        // An axis row should run nearly straight from its first to its last value, so it is
        // correlated with such a line. 400, 410, 420 gives 1, and so does a falling 420, 410, 400,
        // because the line falls with it.
        const arma::Row<double> ramp = arma::linspace<arma::Row<double>>(axis.front(), axis.back(), axis.n_elem);
        const double r = axis.n_elem > 1 ? arma::as_scalar(arma::cor(axis, ramp)) : std::nan("");
        // Written as a negation so that NaN, the result for a single column, is refused too.
        if (!(r > 0.9))
            return askYes(tr("No Chemical Coordinate Included in the Current File, Skip it the Next One?"))
                       ? Pass::Skipped
                       : Pass::Ended;
        QVector<int> kept;
        // In pair mode the second, fourth and further even rows are kept, whatever the location;
        // otherwise all but the axis row. Of four rows with location 1, that is rows 2 and 4, or
        // rows 2, 3 and 4.
        for (int i = 0; i < n; ++i)
            if (s.pairs ? i % 2 == 1 : i != s.location - 1)
                kept << i;
        return joinResampled(w, s, block, kept, axis, target);
    });
}

// For files that carry no axis: the typed start and end of the current file are spread over its m
// data columns, and all its data rows are kept.
void loadFileFromFoldDlg::loadWithConditionAxis(WorkingSet& w, const Settings& s)
{
    runAxisPasses(s, [&](int n, int m, const arma::Row<double>& target) {
        m_axisEdits[0][2]->setText(QStringLiteral("%1").arg(m));
        // The file's end is 0 also when its field is empty or not numeric; the run then ends
        // before any cell is read.
        if (s.fileEnd == 0) {
            warn(tr("Illegal Parameters Found, and Targeted Parameters Applied to Re-set them."), true);
            return Pass::Ended;
        }
        arma::Mat<double> block;
        if (!readBlock(s, block))
            return Pass::Ended;
        QVector<int> rows;
        for (int i = 0; i < n; ++i)
            rows << i;
        return joinResampled(w, s, block, rows, evenAxis(s.fileStart, s.fileEnd, m), target);
    });
}

loadFileFromFoldDlg::Pass loadFileFromFoldDlg::joinResampled(WorkingSet& w, const Settings& s,
                                                             const arma::Mat<double>& block, const QVector<int>& rows,
                                                             const arma::Row<double>& from,
                                                             const arma::Row<double>& to)
{
    arma::uvec keep(arma::uword(rows.size()));
    for (int i = 0; i < rows.size(); ++i)
        keep(arma::uword(i)) = arma::uword(rows[i]);
    arma::Mat<double> resampled;
    if (!resampleRows(block.rows(keep), from, to, BeyondRange::Extended, resampled)) {
        warn(tr("Load Failed"));
        m_failureShown = true;
        return Pass::Ended;
    }
    // The data must be joined before addNames reads their width. Setting the axis marks w as
    // resampled, and btnAppRespond merges into data with an axis only when it is set.
    w.data = arma::join_cols(w.data, resampled);
    addNames(w, s, rows);
    w.axis = to;
    w.axisTitles = {QStringLiteral("X")};
    return Pass::Joined;
}

void loadFileFromFoldDlg::dropCurrentItem()
{
    PreviewTables::dropCurrentEntry(m_sheetCombo, m_fileCombo, isWorkbook());
}

namespace {

// Folds the stored names, titles and Y into the working set; added is the
// number of new rows, total the merged width.
void mergeNamesAndY(const NodeMatrix& t, loadFileFromFoldDlg::WorkingSet& w)
{
    // w.data must still hold the new rows alone here, as its row count is taken for the number
    // added. Both callers therefore join the old data afterwards.
    const int stored = t.getRowGUIDs().size();
    const int added = int(w.data.n_rows);
    const QVector<QStringList>& oldRows = t.getRowNames();
    QVector<QStringList> rows;
    QVector<QString> rowTitles;
    // Name lists are paired by position, not by title, and the side that lacks one is filled with
    // blanks. With 10 stored rows in two lists and 3 new rows in one, the second list ends in 3
    // blanks.
    for (int i = 0; i < std::max(oldRows.size(), w.rowNames.size()); ++i) {
        if (i < oldRows.size()) {
            rows << fitted(oldRows[i], stored) + (i < w.rowNames.size() ? w.rowNames[i] : blanks(added));
            rowTitles << t.getRowNamesTitles().value(i);
        } else {
            rows << blanks(stored) + w.rowNames[i];
            rowTitles << w.rowNameTitles[i];
        }
    }
    w.rowNames = rows;
    w.rowNameTitles = rowTitles;

    const QVector<QStringList>& oldCols = t.getColNames();
    if (!oldCols.isEmpty()) {
        QVector<QStringList> cols;
        for (const QStringList& list : oldCols)
            cols << fitted(list, int(w.data.n_cols));
        w.colNames = cols + w.colNames;
        w.colNameTitles = t.getColNamesTitles() + w.colNameTitles;
    }

    // New rows have no Y values, so they get NaN: a stored Y of 10 by 2 with 3 rows added becomes
    // 13 by 2.
    w.y = *t.getY();
    if (!w.y.is_empty())
        w.y = arma::join_cols(w.y, arma::Mat<double>(arma::uword(added), w.y.n_cols).fill(arma::datum::nan));
    w.yTitles = t.getY_Title();
}

} // namespace

bool loadFileFromFoldDlg::mergeIntoPlainData(WorkingSet& w) const
{
    mergeNamesAndY(*m_target, w);
    w.data = arma::join_cols(*m_target->getMat(), w.data);
    w.axis = *m_target->getX();
    w.axisTitles = m_target->getX_Title();
    return true;
}

// Here the stored rows move too: they are resampled from their own axis onto the one targeted by
// this Apply, so that old and new columns match. This comes first, so a failure leaves w
// unchanged.
bool loadFileFromFoldDlg::mergeIntoAxisData(WorkingSet& w) const
{
    arma::Mat<double> old;
    if (!resampleRows(*m_target->getMat(), m_target->getRowX(), w.axis, BeyondRange::Extended, old))
        return false;
    mergeNamesAndY(*m_target, w);
    w.data = arma::join_cols(old, w.data);
    w.axisTitles = m_target->getX_Title();
    return true;
}

bool loadFileFromFoldDlg::store(const WorkingSet& w)
{
    const NodeMatrix& t = *m_target;
    // Row GUIDs survive for the old rows, which stay in front. Column GUIDs are kept only at an
    // unchanged width; otherwise all are new, as columns are not appended.
    const bool ok = m_target->resetData(
        t.GetName(), w.data, w.rowNames, w.colNames, w.rowNameTitles, w.colNameTitles,
        keptGuids(t.getRowNamesGUIDs(), w.rowNames.size()), keptGuids(t.getColNamesGUIDs(), w.colNames.size()),
        keptGuids(t.getRowGUIDs(), int(w.data.n_rows)),
        t.getColGUIDs().size() == int(w.data.n_cols) ? t.getColGUIDs() : freshGuids(w.data.n_cols),
        t.getSampleClassTables(), w.y, w.yTitles, keptGuids(t.getYcolGUIDs(), int(w.y.n_cols)), w.axis, w.axisTitles,
        keptGuids(t.getXrowGUIDs(), int(w.axis.n_rows)), nullptr, false);
    if (ok)
        emit m_target->updataModel(m_target);
    return ok;
}
