/*
 * Lets the user describe a data matrix and stores its rows as database records. Construction
 * builds the widgets, then writes figures taken from the matrix into the form, then attaches the
 * preview. On Ok the form is copied into a single record object, which is refilled with each row's
 * values and handed to SampleTable together with one batch of names, until the rows are used up or
 * an insert fails. Apart from that, the descriptive fields can go to a text file and come back
 * from it through a matching pair of line writer and parser.
 */
#include "loadDataFromTab.h"

#include "NumberTableModel.h"
#include "widgets/Prompt.h"

#include "io/WholeFile.h"
#include "prefs/nodePreferenceValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextStream>
#include <QVBoxLayout>

using VLT::Interfaces::nodePreferenceValue;
using VLT::Interfaces::WholeFile;

namespace {

// The suffix is looked for in either case: "a.TXT" stays as it is, "a.csv" becomes "a.csv.txt".
QString withTxtSuffix(const QString& name)
{
    return name.endsWith(".txt", Qt::CaseInsensitive) ? name : name + ".txt";
}

} // namespace

loadDataFromTab::loadDataFromTab(const arma::Mat<double>& data, const QStringList& rowGUIDs,
                                 const QString& definition, const QString& name, bool hasX, QWidget* parent)
    : QDialog(parent)
    , m_data(std::make_shared<const arma::Mat<double>>(data))
    , m_rowGUIDs(rowGUIDs)
    , m_definition(definition)
    , m_name(name)
    , m_hasX(hasX)
{
    // The widgets must exist first, because the two calls after it write into the form and the
    // table view.
    setupUi();
    fillSummary();
    fillPreview();
}

loadDataFromTab::~loadDataFromTab() = default;

void loadDataFromTab::setupUi()
{
    auto* layout = new QVBoxLayout(this);

    auto* table = new QGroupBox(tr("Table Information"), this);
    auto* tableGrid = new QGridLayout(table);
    const QString axis = m_hasX ? tr("Table with x-axis") : tr("No Chemical Axis Included!");
    const QStringList labels = {tr("Table Definition"), tr("Table Name"), tr("Chemical Axis")};
    const QStringList texts = {m_definition, m_name, axis};
    for (int i = 0; i < 3; ++i) {
        auto* edit = new QLineEdit(texts[i], table);
        edit->setReadOnly(true);
        tableGrid->addWidget(new QLabel(labels[i], table), 0, 2 * i);
        tableGrid->addWidget(edit, 0, 2 * i + 1);
    }
    layout->addWidget(table);

    m_form = new RecordInfoForm({tr("Record Name"), tr("User Name"), tr("Company Name"), tr("Sample Name"),
                                 tr("Data Quality"), tr("File Type"), tr("Record Time"),
                                 tr("Experimental Condition"), tr("Instrumental tCategory"), tr("Instrumental Name"),
                                 tr("Instrumental Model"), tr("Note 1"), tr("Note 2"), tr("Note 3"),
                                 tr("Total Points"), tr("Min (x)"), tr("Max (x)"), tr("Min (y)"), tr("Max (y)"),
                                 tr("Average Values")},
                                this);
    layout->addWidget(m_form);

    auto* buttons = new QHBoxLayout;
    auto* load = new QPushButton(tr("Load Sample Information"), this);
    auto* save = new QPushButton(tr("Save Sample Information"), this);
    m_okButton = new QPushButton(tr("Ok"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    for (QPushButton* b : {load, save, m_okButton, cancel}) {
        // In a QDialog, Enter pressed in a line edit would otherwise click one of these buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(load, &QPushButton::clicked, this, &loadDataFromTab::loadSampleInformation);
    connect(save, &QPushButton::clicked, this, &loadDataFromTab::saveSampleInformation);
    // Qt calls slots in the order of their connection, so the rows are stored before the dialog
    // closes. The dialog closes whatever the first slot returns.
    connect(m_okButton, &QPushButton::clicked, this, &loadDataFromTab::loadDataFromTabToDataBase);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::close);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);

    m_preview = new QTableView(this);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_preview);
}

void loadDataFromTab::fillSummary()
{
    field(RecordTime)->setText(QDate::currentDate().toString());
    field(TotalPoints)->setText(QString::number(m_data->n_cols));
    field(AverageValues)->setText("0");
    // An empty matrix has no element to read below, so the limits keep their initial text.
    if (m_data->is_empty())
        return;
    // Row 0 is the axis here and must not count towards the y extremes. With the axis as the
    // single row they are not shown, since rows(1, 0) would be an invalid range.
    if (m_hasX) {
        field(MinX)->setText(RecordInfoForm::number((*m_data)(0, 0)));
        field(MaxX)->setText(RecordInfoForm::number((*m_data)(0, m_data->n_cols - 1)));
        if (m_data->n_rows > 1)
            m_form->showRowExtremes(m_data->rows(1, m_data->n_rows - 1));
    } else {
        m_form->showRowExtremes(*m_data);
    }
}

void loadDataFromTab::fillPreview()
{
    if (m_data->is_empty())
        return;
    // The model shares the matrix instead of copying it, and is deleted with the view, its parent.
    m_preview->setModel(new NumberTableModel(m_data, m_preview));
}

// False means that there was nothing to store. After a failed insert the loop ends and the result
// is still true; insertRecord() has told the user by then, and rows stored earlier are not taken
// back here.
bool loadDataFromTab::loadDataFromTabToDataBase()
{
    if (m_data->is_empty())
        return false;
    m_record = std::make_unique<SampleRecord>();
    SampleRecord& r = *m_record;
    m_form->copyInto(r);
    r.recordDate = QDate::currentDate();
    // Text that is no number is read as 0, here and for the two x limits.
    r.isMeanData = field(AverageValues)->text().toInt();
    r.dataPoints = qint32(m_data->n_cols);
    r.xMin = field(MinX)->text().toDouble();
    r.xMax = field(MaxX)->text().toDouble();

    // This has to follow copyInto(), as the batch starts from the record name typed in the form.
    m_names = std::make_unique<SampleTable::NameBatch>(r.recordName);
    const arma::uword first = m_hasX ? 1 : 0;
    if (m_hasX)
        r.dataX = m_data->row(0);
    // The axis and the form's values stay in the record from row to row; the y data, its extremes
    // and the GUID are replaced. With an axis, matrix row 1 takes GUID 0, and a row beyond the end
    // of the list gets an empty GUID.
    for (arma::uword i = first; i < m_data->n_rows; ++i) {
        r.dataY = m_data->row(i);
        const int g = int(i - first);
        r.guids = g < m_rowGUIDs.size() ? m_rowGUIDs[g] : QString();
        r.yMin = r.dataY.min();
        r.yMax = r.dataY.max();
        if (!insertRecord())
            break;
    }
    return true;
}

// Returns whether the caller may go on with the next row.
bool loadDataFromTab::insertRecord()
{
    switch (SampleTable::insert(*m_record, QString(), m_names.get())) {
    case SampleTable::Insert::Stored:
        return true;
    case SampleTable::Insert::NamesUnreadable:
        Prompt::warning(nullptr, tr("Warning!"), tr("DataBase Opened in Failure!"));
        return false;
    case SampleTable::Insert::Failed:
        SampleTable::warnInsertFailed();
        return false;
    }
    return false;
}

// Inner quotes are doubled and a comma follows each value, the last one too: a"b and c give
// "a""b","c",.
QString loadDataFromTab::informationLine(const QStringList& values)
{
    QString line;
    for (QString value : values)
        line += "\"" + value.replace("\"", "\"\"") + "\",";
    return line;
}

// Splits at commas outside quotes. A quote opens a quoted value at its very start; later in an
// unquoted value it is an ordinary character, so 5" tube is kept as written. Inside quotes a
// doubled quote stands for one: "a,""b""",c gives a,"b" and c.
QStringList loadDataFromTab::parseInformationLine(const QString& line)
{
    QStringList parts;
    QString current;
    bool quoted = false;
    bool wasQuoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                current += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == '"' && current.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            parts << current;
            current.clear();
            wasQuoted = false;
        } else {
            current += c;
        }
    }
    // What follows the last comma is a part too, so a line written by informationLine() yields one
    // empty part more than it had values.
    parts << current;
    return parts;
}

bool loadDataFromTab::saveSampleInformation()
{
    auto& prefs = nodePreferenceValue::Instance()->getBasicSet();
    QString name = Prompt::getSaveFileName(this, tr("Save as"), prefs.getSavePath() + "/",
                                           tr("Txt files (*.txt);; all Files (*)"));
    if (name.isEmpty())
        return false;
    name = withTxtSuffix(name);
    prefs.setSavePath(QFileInfo(name).absolutePath());
    QStringList values;
    // The record time is written to keep the later values in their places, although loading passes
    // over it.
    for (int f = RecordName; f < descriptiveFields; ++f)
        values << field(Field(f))->text();
    QString reason;
    if (!WholeFile::write(name, informationLine(values).toUtf8(), &reason)) {
        Prompt::warning(this, tr("Warning!"), tr("File Created in Failure.") + QStringLiteral("\n\n") + reason);
        return false;
    }
    return true;
}

bool loadDataFromTab::loadSampleInformation()
{
    auto& prefs = nodePreferenceValue::Instance()->getBasicSet();
    const QString name = Prompt::getOpenFileName(this, tr("Open File"), prefs.getOpenPath() + "/",
                                                 tr("Txt files (*.txt);; all Files (*)"));
    if (name.isEmpty())
        return false;
    prefs.setOpenPath(QFileInfo(name).absolutePath());
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return true;
    QTextStream in(&file);
    // Matches the toUtf8() of saving; with the system's own encoding, other than ASCII characters
    // could be misread.
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QStringList parts = parseInformationLine(in.readLine());
        // A short line leaves the remaining fields untouched, and the empty part at the end of a
        // saved line falls outside the bound. The record time keeps its present text.
        for (int f = RecordName; f < descriptiveFields && f < parts.size(); ++f)
            if (f != RecordTime)
                field(Field(f))->setText(parts[f]);
    }
    return true;
}
