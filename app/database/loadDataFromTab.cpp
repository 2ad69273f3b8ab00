#include "loadDataFromTab.h"

#include "NumberTableModel.h"
#include "widgets/Prompt.h"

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

namespace {

const int descriptiveFields = 14;

QString number(double value)
{
    return QString("%1").arg(value);
}

// The smallest or largest value of every row from `first` on, joined by ",".
QString joined(const arma::Mat<double>& data, arma::uword first, bool largest)
{
    const arma::Col<double> extremes = largest ? arma::Col<double>(arma::max(data, 1)) : arma::Col<double>(arma::min(data, 1));
    QStringList values;
    for (arma::uword i = first; i < extremes.n_elem; ++i)
        values << number(extremes(i));
    return values.join(",");
}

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

    auto* form = new QGroupBox(this);
    auto* grid = new QGridLayout(form);
    const QStringList names = {tr("Record Name"), tr("User Name"), tr("Company Name"), tr("Sample Name"),
                               tr("Data Quality"), tr("File Type"), tr("Record Time"),
                               tr("Experimental Condition"), tr("Instrumental tCategory"),
                               tr("Instrumental Name"), tr("Instrumental Model"), tr("Note 1"), tr("Note 2"),
                               tr("Note 3"), tr("Total Points"), tr("Min (x)"), tr("Max (x)"), tr("Min (y)"),
                               tr("Max (y)"), tr("Average Values")};
    // Grid rows: 1-3, 4-6, 7-8, 9-11, 12-14, 15-17, 18-20; each edit two columns wide.
    const int rowStarts[] = {0, 3, 6, 8, 11, 14, 17, 20};
    for (int row = 0; row < 7; ++row) {
        for (int f = rowStarts[row]; f < rowStarts[row + 1]; ++f) {
            const int slot = f - rowStarts[row];
            auto* edit = new QLineEdit(form);
            m_fields[f] = edit;
            grid->addWidget(new QLabel(names[f], form), row, 3 * slot);
            const bool lastOfShortRow = f == ExperimentCondition;
            grid->addWidget(edit, row, 3 * slot + 1, 1, lastOfShortRow ? 5 : 2);
            edit->setReadOnly(f == RecordTime || f >= TotalPoints);
        }
    }
    layout->addWidget(form);

    auto* buttons = new QHBoxLayout;
    auto* load = new QPushButton(tr("Load Sample Information"), this);
    auto* save = new QPushButton(tr("Save Sample Information"), this);
    m_okButton = new QPushButton(tr("Ok"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    for (QPushButton* b : {load, save, m_okButton, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(load, &QPushButton::clicked, this, &loadDataFromTab::loadSampleInformation);
    connect(save, &QPushButton::clicked, this, &loadDataFromTab::saveSampleInformation);
    connect(m_okButton, &QPushButton::clicked, this, &loadDataFromTab::loadDataFromTabToDataBase);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::close);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);

    m_preview = new QTableView(this);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_preview);
}

void loadDataFromTab::fillSummary()
{
    m_fields[RecordTime]->setText(QDate::currentDate().toString());
    m_fields[TotalPoints]->setText(QString::number(m_data->n_cols));
    m_fields[AverageValues]->setText("0");
    if (m_data->is_empty())
        return;
    if (m_hasX) {
        m_fields[MinX]->setText(number((*m_data)(0, 0)));
        m_fields[MaxX]->setText(number((*m_data)(0, m_data->n_cols - 1)));
        if (m_data->n_rows > 1) {
            m_fields[MinY]->setText(joined(*m_data, 1, false));
            m_fields[MaxY]->setText(joined(*m_data, 1, true));
        }
    } else {
        m_fields[MinY]->setText(joined(*m_data, 0, false));
        m_fields[MaxY]->setText(joined(*m_data, 0, true));
    }
}

void loadDataFromTab::fillPreview()
{
    if (m_data->is_empty())
        return;
    m_preview->setModel(new NumberTableModel(m_data, m_preview));
}

bool loadDataFromTab::loadDataFromTabToDataBase()
{
    if (m_data->is_empty())
        return false;
    m_record = std::make_unique<SampleRecord>();
    SampleRecord& r = *m_record;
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
    r.recordDate = QDate::currentDate();
    r.isMeanData = m_fields[AverageValues]->text().toInt();
    r.dataPoints = qint32(m_data->n_cols);
    r.xMin = m_fields[MinX]->text().toDouble();
    r.xMax = m_fields[MaxX]->text().toDouble();

    m_names = std::make_unique<SampleTable::NameBatch>(r.recordName);
    const arma::uword first = m_hasX ? 1 : 0;
    if (m_hasX)
        r.dataX = m_data->row(0);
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

QString loadDataFromTab::informationLine(const QStringList& values)
{
    QString line;
    for (QString value : values)
        line += "\"" + value.replace("\"", "\"\"") + "\",";
    return line;
}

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
    QFile file(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        QStringList values;
        for (int f = RecordName; f < descriptiveFields; ++f)
            values << m_fields[f]->text();
        QTextStream out(&file);
        out.setCodec("UTF-8");
        out << informationLine(values);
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
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QStringList parts = parseInformationLine(in.readLine());
        for (int f = RecordName; f < descriptiveFields && f < parts.size(); ++f)
            if (f != RecordTime)
                m_fields[f]->setText(parts[f]);
    }
    return true;
}
