/*
 * Shows the shared preference store in three tabs and carries the edits back to it. The
 * constructor builds the pages, which create the input widgets, and then fills them from the
 * store; OK and Save first copy the widgets into the store and then write the store to a file.
 * Open goes the other way, from file to store to widgets. The language stands apart: it is kept in
 * UserSettings, not read from the store. The thirteen sample-record fields are matched by position
 * alone, so their order has to agree wherever they are listed.
 */
#include "shell/PreferenceSettingDlg.h"

#include "shell/UserSettings.h"
#include "widgets/Prompt.h"

#include "core/VeltraneDLL.h"
#include "io/XmlDepth.h"
#include "prefs/ParameterDocument.h"
#include "prefs/nodePreferenceValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using VLT::Interfaces::nodePreferenceValue;
namespace ParameterDocument = VLT::Interfaces::ParameterDocument;

namespace {

// Returns the one shared instance by reference, so a setter called through it changes the
// preferences for the rest of the program too, before any file is written.
nodePreferenceValue& store()
{
    return *nodePreferenceValue::Instance();
}

// The floor of 100 lines up the inputs after short captions, while a longer caption keeps its full
// width: a hint of 80 gives 100, a hint of 140 stays 140.
QLabel* wideLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setMinimumWidth(std::max(100, label->sizeHint().width()));
    return label;
}

// A folder chooser: through the prompt helper's file answer in tests.
QString chooseFolder(const QString& caption, const QString& start)
{
    return Prompt::getExistingDirectory(nullptr, caption, start);
}

} // namespace

preferenceSetting::preferenceSetting() : QDialog(nullptr), m_preferenceFile(nodePreferenceValue::preferenceFilePath())
{
    // The three pages come first because they create the inputs and the Browse buttons, which the
    // filling and the connections further down dereference.
    m_tabs = new QTabWidget;
    m_tabs->addTab(basicPage(), tr("Basic Setting."));
    m_tabs->addTab(reportPage(), tr("Report"));
    m_tabs->addTab(databasePage(), tr("Database"));

    m_openBtn = new QPushButton(QIcon(QStringLiteral(":/res/loadBatch_Btn.png")), tr("Open"));
    m_saveBtn = new QPushButton(QIcon(QStringLiteral(":/res/save.png")), tr("Save"));
    m_okBtn = new QPushButton(QIcon(QStringLiteral(":/res/OK_Btn.png")), tr("Ok"));
    m_cancelBtn = new QPushButton(QIcon(QStringLiteral(":/res/Cancel_Btn.png")), tr("Cancel"));
    // Makes Enter in a text field act as Ok.
    m_okBtn->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_openBtn, m_saveBtn, m_okBtn, m_cancelBtn})
        buttons->addWidget(b);
    // Built on the dialog, this layout makes the dialog the parent of the widgets created above
    // without one, so they are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    fillFromPreferences();

    // Replaces the whole set of window flags, so each title bar button that is wanted has to be
    // named. Done before the dialog is shown, since changing the flags of a visible window hides
    // it.
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Preference Setting"));
    resize(700, 380);

    connect(m_okBtn, &QPushButton::clicked, this, &preferenceSetting::slot_ok);
    // Cancel just closes: it applies and writes nothing, and what an earlier Save or Open has put
    // in the store stays there.
    connect(m_cancelBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(m_saveBtn, &QPushButton::clicked, this, &preferenceSetting::slot_save);
    connect(m_openBtn, &QPushButton::clicked, this, &preferenceSetting::slot_load);
    connect(m_openBrowse, &QPushButton::clicked, this, &preferenceSetting::slot_openbrowse);
    connect(m_saveBrowse, &QPushButton::clicked, this, &preferenceSetting::slot_savebrowse);
}

QWidget* preferenceSetting::basicPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);

    m_language = new QComboBox;
    // The position in the list is what gets stored, 0 for Chinese and 1 for English. Reordering
    // the items would change the meaning of settings already saved.
    m_language->addItem(tr("Chinese"), 0);
    m_language->addItem(tr("English"), 1);
    // The same default as the program's start, which runs in English when nothing is stored.
    m_language->setCurrentIndex(UserSettings::open().value(QStringLiteral("language"), 1).toInt());
    auto* row = new QHBoxLayout;
    row->addWidget(wideLabel(tr("Language")));
    row->addWidget(m_language);
    row->addWidget(new QLabel(tr("(Valid after Restart.)")));
    column->addLayout(row);

    m_openPath = new QLineEdit;
    m_openBrowse = new QPushButton(tr("Browse..."));
    row = new QHBoxLayout;
    row->addWidget(wideLabel(tr("Default Path to Open Files")));
    row->addWidget(m_openPath);
    row->addWidget(m_openBrowse);
    column->addLayout(row);

    m_savePath = new QLineEdit;
    m_saveBrowse = new QPushButton(tr("Browse..."));
    row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Default Path to Save Files")));
    row->addWidget(m_savePath);
    row->addWidget(m_saveBrowse);
    column->addLayout(row);

    m_coreNum = new QSpinBox;
    // The upper bound is at least 1, so a core count reported as 0 still gives the valid range 1
    // to 1; a count of 8 gives 1 to 8.
    m_coreNum->setRange(1, std::max(1, int(get_CPU_Core_Num())));
    row = new QHBoxLayout;
    row->addWidget(wideLabel(tr("Parallel Computer Core Num")));
    row->addWidget(m_coreNum);
    row->addWidget(new QLabel(tr("(Run faster if more core used in parallel computing, but more memory is required.)")));
    column->addLayout(row);

    m_xResidual = new QCheckBox(tr("(More memory is required if the x-residual are calculated.)"));
    row = new QHBoxLayout;
    row->addWidget(wideLabel(tr("Calculate X Residual")));
    row->addWidget(m_xResidual);
    column->addLayout(row);
    column->addStretch();
    return page;
}

QWidget* preferenceSetting::reportPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    m_reportUser = new QLineEdit;
    m_reportCompany = new QLineEdit;
    m_reportPurpose = new QLineEdit;
    m_reportRemark = new QLineEdit;
    grid->addWidget(new QLabel(tr("User Name")), 0, 0);
    grid->addWidget(m_reportUser, 0, 1);
    grid->addWidget(new QLabel(tr("Company Name")), 0, 2);
    grid->addWidget(m_reportCompany, 0, 3);
    grid->addWidget(new QLabel(tr("Purpose of Data Processing.")), 1, 0);
    grid->addWidget(m_reportPurpose, 1, 1);
    grid->addWidget(new QLabel(tr("Remark")), 1, 2);
    grid->addWidget(m_reportRemark, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    column->addLayout(grid);
    column->addStretch();
    return page;
}

QWidget* preferenceSetting::databasePage()
{
    // QT_TR_NOOP only marks the texts for translation, as a static table is set up once; tr()
    // translates them when the page is built. The order is that of the store's getters and of
    // setDefaultPara.
    static const char* const labels[13] = {
        QT_TR_NOOP("Record Name"),        QT_TR_NOOP("User Name"),         QT_TR_NOOP("Company Name"),
        QT_TR_NOOP("Record Time"),        QT_TR_NOOP("Data Quality"),      QT_TR_NOOP("Instrumental Class"),
        QT_TR_NOOP("Instrumental Name"),  QT_TR_NOOP("Instrumental Model"), QT_TR_NOOP("Sample Name"),
        QT_TR_NOOP("Experimental Condition"), QT_TR_NOOP("File Type"),  QT_TR_NOOP("Note1"),
        QT_TR_NOOP("Note2"),
    };
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 13; ++i) {
        m_sample[i] = new QLineEdit;
        // Two fields share a row, each taking a label column and an edit column. Field 5 lands in
        // row 2, columns 2 and 3; field 12, the last, stands alone in row 6, columns 0 and 1.
        grid->addWidget(new QLabel(tr(labels[i])), i / 2, (i % 2) * 2);
        grid->addWidget(m_sample[i], i / 2, (i % 2) * 2 + 1);
    }
    column->addLayout(grid);
    column->addStretch();
    return page;
}

// Overwrites what the user has typed with the store's values. The language box is left as it is,
// since its value does not come from the store.
void preferenceSetting::fillFromPreferences()
{
    const auto& basic = store().getBasicSet();
    // The spin box clamps to its range: a stored 16 on a machine with 8 cores shows as 8, and the
    // next apply stores 8.
    m_coreNum->setValue(basic.getCoreNum());
    m_xResidual->setChecked(basic.getCalculateXResidual());
    m_savePath->setText(basic.getSavePath());
    m_openPath->setText(basic.getOpenPath());
    const auto& report = store().getReportSet();
    m_reportUser->setText(report.getUser());
    m_reportCompany->setText(report.getCompany());
    m_reportPurpose->setText(report.getPurpose());
    m_reportRemark->setText(report.getRemark());
    const auto& d = store().getDataBaseSet();
    const QString texts[13] = {d.getRecordName(),      d.getRecordUserName(),       d.getCompanyName(),
                               d.getRecordDateTime(),  d.getDataQuality(),          d.getInstrumentCategory(),
                               d.getInstrumentName(),  d.getInstrumentModel(),      d.getSampleName(),
                               d.getExperimentCondition(), d.getDataFileType(),     d.getNote1(),
                               d.getNote2()};
    for (int i = 0; i < 13; ++i)
        m_sample[i]->setText(texts[i]);
}

// Copies the widgets to three places: UserSettings for the language, the two globals for the
// computation, and the store for the rest. It writes no preference file, which is left to the
// callers, and the result is true in every case.
bool preferenceSetting::applyToPreferences()
{
    const int language = m_language->currentIndex();
    UserSettings::store({{QStringLiteral("language"), language}});
    gOpenMP_core_num = static_cast<unsigned short>(m_coreNum->value());
    gCalculate_x_residual = m_xResidual->isChecked();
    auto& basic = store().getBasicSet();
    // setDefaultPara takes the whole record at once, so the values without a widget here, such as
    // the user name, are read from the record and handed straight back. The report's file name
    // below is treated the same way.
    basic.setDefaultPara(language, quint16(m_coreNum->value()), m_xResidual->isChecked(), m_savePath->text(),
                         m_openPath->text(), basic.getUserName(), basic.getCipher(), basic.getBEncryption());
    auto& report = store().getReportSet();
    report.setDefaultPara(m_reportUser->text(), m_reportCompany->text(), report.getFileName(),
                          m_reportPurpose->text(), m_reportRemark->text());
    QString t[13];
    for (int i = 0; i < 13; ++i)
        t[i] = m_sample[i]->text();
    // Position decides the meaning: t[0] is the record name and t[12] the second note, as in the
    // label table.
    store().getDataBaseSet().setDefaultPara(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10], t[11],
                                            t[12]);
    return true;
}

void preferenceSetting::slot_ok()
{
    applyToPreferences();
    QString reason;
    // If the write fails the dialog stays open, so the user can try again or save elsewhere; the
    // edits are already in the store by then.
    if (!ParameterDocument::write(m_preferenceFile, store(), &reason)) {
        Prompt::warning(nullptr, tr("Warning!"), tr("File Opened in Failure!") + QStringLiteral("\n\n") + reason);
        return;
    }
    close();
}

void preferenceSetting::slot_save()
{
    // Applied before the path is asked for, because the writer reads the store and not the
    // widgets, and because the proposed name uses the save folder just typed. Cancelling the file
    // dialog therefore still leaves the edits applied.
    applyToPreferences();
    const QString proposal = store().getBasicSet().getSavePath() + QStringLiteral("/Preference Set.VT.xml");
    const QString path
        = Prompt::getSaveFileName(this, tr("Save File"), proposal, tr("Project file (*.VT.xml *.vt.xml)"));
    if (path.isEmpty())
        return;
    QString reason;
    if (!ParameterDocument::write(path, store(), &reason)) {
        Prompt::warning(nullptr, tr("Warning!"), tr("File Opened in Failure!") + QStringLiteral("\n\n") + reason);
        return;
    }
    Prompt::information(nullptr, tr("Information"), tr("File Saved Success."));
    store().getBasicSet().setSavePath(QFileInfo(path).absolutePath());
}

// The store is touched only after the file has opened and parsed, so either failure leaves it and
// the widgets as they were. The file that OK writes is not changed here.
void preferenceSetting::slot_load()
{
    const QString path = Prompt::getOpenFileName(nullptr, tr("Open File"), m_openPath->text(),
                                                 tr("Project File (*.VT.xml *.vt.xml)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Prompt::warning(nullptr, tr("Warning!"), tr("File Opened in Failure!"));
        return;
    }
    QDomDocument doc;
    if (!VLT::Interfaces::XmlDepth::parse(file.readAll(), doc)) {
        Prompt::warning(nullptr, tr("Warning!"), tr("Invalid File Format!"));
        return;
    }
    QDomElement root = doc.documentElement();
    store().ReadFromXML(root);
    // Without this refresh the widgets would keep the old values, and the next OK would copy them
    // back over the loaded ones.
    fillFromPreferences();
}

void preferenceSetting::slot_openbrowse()
{
    // An empty answer means the choice was cancelled, and the typed folder is kept. A chosen
    // folder changes just the edit; the store follows when the dialog is applied.
    const QString folder = chooseFolder(tr("Open Path"), m_openPath->text());
    if (!folder.isEmpty())
        m_openPath->setText(folder);
}

void preferenceSetting::slot_savebrowse()
{
    const QString folder = chooseFolder(tr("Save Path"), m_savePath->text());
    if (!folder.isEmpty())
        m_savePath->setText(folder);
}
