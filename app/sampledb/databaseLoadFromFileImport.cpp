// What OK and Apply of "Import Data" do: every sample row of the preview
// becomes a record; with "Current Setting used to all Files" the import goes
// on through every sheet and file still listed, with the same settings.

#include "sampledb/databaseLoadFromFile.h"

#include "import/PreviewTables.h"
#include "widgets/Prompt.h"

#include "matrix/RowResampling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QScopedValueRollback>
#include <QTableView>
#include <QUuid>

void databaseLoadFromFile::join_Data_OK()
{
    importFiles();
}

void databaseLoadFromFile::join_Data_App()
{
    importFiles();
}

void databaseLoadFromFile::importFiles()
{
    m_record = std::make_unique<SampleRecord>();
    if (m_previewTable->model() == nullptr)
        return;
    if (m_ignoreFileCheck->isChecked()) {
        dropCurrentEntry();
        emit updaModel();
        return;
    }
    const QScopedValueRollback<bool> importing(m_importing, true);
    const QScopedValueRollback<bool> keepHeaders(m_keepHeaders, m_applyToAllCheck->isChecked());
    SampleTable::NameBatch names(field(RecordName)->text());
    int stored = 0;
    do {
        if (importPass(names, stored) == Pass::Refused) {
            // What earlier passes stored is in the table and is shown.
            if (stored > 0)
                emit updaModel();
            return;
        }
        dropCurrentEntry();
    } while (m_fileCombo->count() > 0 && m_applyToAllCheck->isChecked());
    emit updaModel();
}

databaseLoadFromFile::Pass databaseLoadFromFile::importPass(SampleTable::NameBatch& names, int& stored)
{
    // Every check comes before any row is read, so that a refused sheet or
    // file is imported whole or not at all and stays listed.
    const DataLayout l = dataLayout();
    // An empty sheet or file has nothing to import and is done with.
    if (l.rows == 0)
        return Pass::Done;
    if (!l.headerRowsFit()) {
        warn(tr("Warning"), tr("Please Check the number of the deleted rows."));
        return Pass::Refused;
    }
    if (!l.headerColumnsFit()) {
        warn(tr("Warning"), tr("Please Check the number of the deleted cols."));
        return Pass::Refused;
    }
    if (l.sampleRows() <= 0 || l.points() <= 0)
        return Pass::Done;
    if (l.coordinate == CoordinateRow && !l.xRowFits()) {
        warn(tr("Warning!"), tr("Illegal X-axis Found!"));
        return Pass::Refused;
    }
    // A cell that is no number would be stored as a made-up 0.
    std::vector<int> firstBad;
    const arma::Mat<double> cells = sampleCells(l, &firstBad);
    // The preview's own 1-based numbers, which the user finds in its headers.
    auto cellText = [&l](int row, int column) {
        return QStringLiteral("cell(%1, %2)").arg(l.headerRows + row + 1).arg(l.headerColumns + column + 1);
    };
    if (l.coordinate == CoordinateRow && firstBad[std::size_t(l.xRow)] >= 0) {
        warn(tr("Warning"), tr("Invalid X-axis value at %1.").arg(cellText(l.xRow, firstBad[std::size_t(l.xRow)])));
        return Pass::Refused;
    }
    int refused = 0;
    QString firstRefused;
    for (int i = 0; i < l.sampleRows(); ++i) {
        if (firstBad[std::size_t(i)] >= 0) {
            if (refused++ == 0)
                firstRefused = cellText(i, firstBad[std::size_t(i)]);
            continue;
        }
        m_info->copyInto(*m_record);
        m_record->recordDate = QDate::currentDate();
        if (importSampleRow(*m_record, cells, l, i, names))
            ++stored;
    }
    if (refused == 1)
        warn(tr("Warning"),
             tr("Invalid value at %1: 1 row holding a cell that is no number was not imported.").arg(firstRefused));
    else if (refused > 1)
        warn(tr("Warning"), tr("Invalid value at %1: %2 rows holding a cell that is no number were not imported.")
                                .arg(firstRefused)
                                .arg(refused));
    return Pass::Done;
}

bool databaseLoadFromFile::importSampleRow(SampleRecord& r, const arma::Mat<double>& cells, const DataLayout& l,
                                           int row, SampleTable::NameBatch& names)
{
    if (l.coordinate == CoordinateRow && row == l.xRow)
        return false;
    const arma::uword m = cells.n_cols;
    r.dataPoints = qint32(m);
    r.isMeanData = 0;
    r.dataY = cells.row(arma::uword(row));
    r.yMin = r.dataY.min();
    r.yMax = r.dataY.max();
    switch (l.coordinate) {
    case CoordinateRow:
        r.dataX = cells.row(arma::uword(l.xRow));
        // The first and the last value, which need not be the extremes.
        r.xMin = r.dataX(0);
        r.xMax = r.dataX(m - 1);
        break;
    case GeneratedCoordinate:
        r.dataX = VLT::Interfaces::evenAxis(l.start, l.end, int(m));
        r.xMin = l.start;
        r.xMax = l.end;
        break;
    default:
        r.dataX.reset();
        r.xMin = 0;
        r.xMax = 0;
        break;
    }
    return insertSampleRecord(names);
}

bool databaseLoadFromFile::insertSampleRecord(SampleTable::NameBatch& names)
{
    m_record->guids = QUuid::createUuid().toString();
    if (SampleTable::insert(*m_record, QString(), &names) == SampleTable::Insert::Stored)
        return true;
    SampleTable::warnInsertFailed();
    return false;
}

void databaseLoadFromFile::dropCurrentEntry()
{
    PreviewTables::dropCurrentEntry(m_sheetCombo, m_fileCombo, isWorkbook());
}
