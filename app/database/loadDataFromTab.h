#pragma once
// The table-to-database dialog: rows of a data matrix (with the x axis as
// row 0 when hasX) and one GUID per sample row are described by the user and
// stored as records of the sample database, one record per sample row.

#include "RecordInfoForm.h"
#include "SampleTable.h"

#include <QDialog>
#include <QStringList>

#include <armadillo>

#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;

// The fourteen descriptive fields are numbered as in the information file.
class loadDataFromTab : public QDialog, public RecordFields
{
    Q_OBJECT
public:
    loadDataFromTab(const arma::Mat<double>& data, const QStringList& rowGUIDs, const QString& definition,
                    const QString& name, bool hasX, QWidget* parent = nullptr);
    ~loadDataFromTab() override;

    const arma::Mat<double>& data() const { return *m_data; }
    const QStringList& rowGUIDs() const { return m_rowGUIDs; }
    QString definition() const { return m_definition; }
    QString sourceName() const { return m_name; }
    bool hasX() const { return m_hasX; }

    QLineEdit* field(Field f) const { return m_form->field(f); }
    QPushButton* okButton() const { return m_okButton; }
    QTableView* preview() const { return m_preview; }

    // Writes the descriptive fields as one line of quoted values; reads that
    // form and the older unquoted one.
    static QString informationLine(const QStringList& values);
    static QStringList parseInformationLine(const QString& line);

public slots:
    bool loadSampleInformation();
    bool saveSampleInformation();
    bool loadDataFromTabToDataBase();

private:
    void setupUi();
    void fillSummary();
    void fillPreview();
    bool insertRecord();

    // Shared with the preview, so a large block is held once.
    std::shared_ptr<const arma::Mat<double>> m_data;
    QStringList m_rowGUIDs;
    QString m_definition;
    QString m_name;
    bool m_hasX;
    std::unique_ptr<SampleRecord> m_record;
    // The names of one "Ok": read once, then counted on as rows are stored.
    std::unique_ptr<SampleTable::NameBatch> m_names;

    RecordInfoForm* m_form = nullptr;
    QPushButton* m_okButton = nullptr;
    QTableView* m_preview = nullptr;
};
