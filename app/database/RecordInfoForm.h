#pragma once
// The record information of the dialogs that store records: fourteen
// descriptive fields typed by the user and six that show what will be
// stored, three label/edit pairs to a row.

#include "SampleTable.h"

#include <QGroupBox>
#include <QStringList>

class QLineEdit;

// The fields in the order of the form.
struct RecordFields
{
    enum Field {
        RecordName, UserName, CompanyName, SampleName, DataQuality, FileType, RecordTime,
        ExperimentCondition, InstrumentCategory, InstrumentName, InstrumentModel, Note1, Note2, Note3,
        TotalPoints, MinX, MaxX, MinY, MaxY, AverageValues, FieldCount
    };
    // The fields the user types, RecordName up to Note3.
    static constexpr int descriptiveFields = Note3 + 1;
};

class RecordInfoForm : public QGroupBox, public RecordFields
{
    Q_OBJECT
public:
    // labels: one for every field, in the order of Field. The record time
    // and the computed fields are read-only.
    RecordInfoForm(const QStringList& labels, QWidget* parent = nullptr);

    QLineEdit* field(Field f) const { return m_fields[f]; }
    // The typed texts copied into record (the date is the caller's).
    void copyInto(SampleRecord& record) const;
    // MinY and MaxY: the smallest and the largest value of every row, joined by ",".
    void showRowExtremes(const arma::Mat<double>& rows);

    // A number as the form shows it, with six significant digits.
    static QString number(double value);

private:
    QLineEdit* m_fields[FieldCount] = {};
};
