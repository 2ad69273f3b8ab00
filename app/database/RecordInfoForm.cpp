/*
 * Lays out the labelled edits in seven rows and moves texts between them and a record. The
 * constructor stores each edit in m_fields under its Field value, and the other methods find it by
 * that index. The enum, the labels and the table of row starts therefore have to change together.
 */
#include "RecordInfoForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

RecordInfoForm::RecordInfoForm(const QStringList& labels, QWidget* parent) : QGroupBox(parent)
{
    auto* grid = new QGridLayout(this);
    // Grid rows: 1-3, 4-6, 7-8, 9-11, 12-14, 15-17, 18-20; each edit two columns wide.
    const int rowStarts[] = {0, 3, 6, 8, 11, 14, 17, 20};
    // Each row runs up to the start of the next, so the table's eighth entry, 20, only closes the
    // last row.
    for (int row = 0; row < 7; ++row) {
        for (int f = rowStarts[row]; f < rowStarts[row + 1]; ++f) {
            const int slot = f - rowStarts[row];
            auto* edit = new QLineEdit(this);
            m_fields[f] = edit;
            // value() yields an empty text where the list is too short, so a missing label leaves
            // a blank instead of failing.
            grid->addWidget(new QLabel(labels.value(f), this), row, 3 * slot);
            const bool lastOfShortRow = f == ExperimentCondition;
            // ExperimentCondition is slot 1 of a two-field row: its label is in column 3 and its
            // edit spans columns 4 to 8, ending level with the three-field rows.
            grid->addWidget(edit, row, 3 * slot + 1, 1, lastOfShortRow ? 5 : 2);
            edit->setReadOnly(f == RecordTime || f >= TotalPoints);
        }
    }
}

// The record's point count, extremes and data vectors are left untouched.
void RecordInfoForm::copyInto(SampleRecord& r) const
{
    r.recordName = m_fields[RecordName]->text();
    r.userName = m_fields[UserName]->text();
    r.companyName = m_fields[CompanyName]->text();
    r.sampleName = m_fields[SampleName]->text();
    r.dataQuality = m_fields[DataQuality]->text();
    r.dataFileType = m_fields[FileType]->text();
    r.experimentCondition = m_fields[ExperimentCondition]->text();
    r.instrumentCategory = m_fields[InstrumentCategory]->text();
    r.instrumentName = m_fields[InstrumentName]->text();
    r.instrumentModel = m_fields[InstrumentModel]->text();
    r.note1 = m_fields[Note1]->text();
    r.note2 = m_fields[Note2]->text();
    r.note3 = m_fields[Note3]->text();
}

void RecordInfoForm::showRowExtremes(const arma::Mat<double>& rows)
{
    QStringList smallest;
    QStringList largest;
    if (!rows.is_empty()) {
        // Dimension 1 reduces along each row: rows (3, 1) and (5, 9) show "1,5" as smallest and
        // "3,9" as largest. An empty matrix clears both fields.
        const arma::Col<double> low = arma::min(rows, 1);
        const arma::Col<double> high = arma::max(rows, 1);
        for (arma::uword i = 0; i < rows.n_rows; ++i) {
            smallest << number(low(i));
            largest << number(high(i));
        }
    }
    m_fields[MinY]->setText(smallest.join(","));
    m_fields[MaxY]->setText(largest.join(","));
}

QString RecordInfoForm::number(double value)
{
    return QString("%1").arg(value);
}
