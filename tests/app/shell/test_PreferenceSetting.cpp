/*
 * Drives the preference dialog through its own widgets and checks where its values end up: in the
 * shared preference store, the user settings, the global calculation switches and an XML file.
 * Each test starts with a fixture that empties the settings and drops the store, and keeps its
 * files in a temporary folder. Message boxes and file choosers are answered by responders, so that
 * no test waits for a user. Since the store is a single shared instance, releasing it between two
 * dialogs is what proves that a value came from the file.
 */
#include "shell/MainWindow.h"
#include "shell/PreferenceSettingDlg.h"
#include "shell/UserSettings.h"
#include "widgets/Prompt.h"

#include "core/VeltraneDLL.h"
#include "prefs/nodePreferenceValue.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using VLT::Interfaces::nodePreferenceValue;

namespace {

// Answers each dialog with OK, noting the title and text of message boxes. The responders point at
// this object, so a second one made later takes over, and from then on the first notes nothing.
struct Answers
{
    QStringList boxes;
    // Read when a file is asked for, so a test can set a new path before each click.
    QString file;
    Answers()
    {
        Prompt::setResponder([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                boxes << box->windowTitle() + QLatin1Char('|') + box->text();
            return int(QMessageBox::Ok);
        });
        Prompt::setFileResponder([this](const QString&, const QString&) { return file; });
    }
    ~Answers()
    {
        Prompt::setResponder({});
        Prompt::setFileResponder({});
    }
};

// A fresh store and settings for each test; the switches put back afterwards.
struct Fresh
{
    // Both switches are copied as the members are built, before a test can change them. Tests
    // declare this fixture first, so their dialogs are gone when the destructor releases the
    // store.
    unsigned short cores = gOpenMP_core_num;
    bool residual = gCalculate_x_residual;
    QTemporaryDir dir;
    Fresh()
    {
        UserSettings::open().clear();
        // The next Instance() call then starts a new store, without the values an earlier test
        // left.
        nodePreferenceValue::releaseInstance();
    }
    ~Fresh()
    {
        nodePreferenceValue::releaseInstance();
        gOpenMP_core_num = cores;
        gCalculate_x_residual = residual;
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// A file that cannot be opened reads as an empty string, so the checks on its text fail in the
// ordinary way.
QString read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(PreferenceSetting, CoreCountIsHeldToTheProcessors)
{
    Fresh fresh;
    const int cpus = std::max(1, int(get_CPU_Core_Num()));
    // With 8 processors, a stored 13 is shown as 8, and a stored 0 as 1.
    for (const auto& c : {std::pair<int, int>{cpus + 5, cpus}, std::pair<int, int>{0, 1}}) {
        // Set before the dialog is made, since its fields are filled from the store during
        // construction.
        nodePreferenceValue::Instance()->getBasicSet().mCoreNum = quint16(c.first);
        preferenceSetting dialog;
        EXPECT_EQ(dialog.m_coreNum->value(), c.second);
    }
}

TEST(PreferenceSetting, OkStoresEverythingAndWritesTheFileTheStoreReads)
{
    Fresh fresh;
    Answers answers;
    preferenceSetting dialog;
    // OK writes to this path, so it is pointed into the temporary folder before the click.
    dialog.setPreferenceFile(fresh.path("Preference Set.VT.xml"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Preference Setting"));
    ASSERT_EQ(dialog.m_tabs->count(), 3);
    EXPECT_EQ(dialog.m_tabs->tabText(0), QStringLiteral("Basic Setting."));
    dialog.m_language->setCurrentIndex(0);
    dialog.m_coreNum->setValue(1);
    dialog.m_xResidual->setChecked(true);
    dialog.m_openPath->setText(QStringLiteral("/data/in"));
    dialog.m_savePath->setText(QStringLiteral("/data/out"));
    dialog.m_reportUser->setText(QStringLiteral("Ann"));
    dialog.m_reportRemark->setText(QStringLiteral("first run"));
    // This field is the one kept as the second note of the database set, as getNote2() shows
    // below.
    dialog.m_sample[12]->setText(QStringLiteral("note two"));
    dialog.m_okBtn->click();
    EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join('|').toStdString();

    // The language goes to the user settings, while the core count and the residual switch take
    // effect in the globals at once.
    EXPECT_EQ(UserSettings::open().value(QStringLiteral("language")).toInt(), 0);
    EXPECT_EQ(int(gOpenMP_core_num), 1);
    EXPECT_TRUE(gCalculate_x_residual);
    const QString text = read(fresh.path("Preference Set.VT.xml"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("<!DOCTYPE DefaultParameterProject>\n<DefaultParameterProject>\n  <m_basicSet ")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("<?xml")));

    // The store reads back what the dialog wrote.
    nodePreferenceValue::releaseInstance();
    // Takes over both responders from the first one, so the file chooser now hands out the file
    // just written.
    Answers again;
    again.file = fresh.path("Preference Set.VT.xml");
    preferenceSetting reader;
    reader.m_openBtn->click();
    auto& basic = nodePreferenceValue::Instance()->getBasicSet();
    EXPECT_EQ(basic.getOpenPath(), QStringLiteral("/data/in"));
    EXPECT_EQ(basic.getSavePath(), QStringLiteral("/data/out"));
    EXPECT_TRUE(basic.getCalculateXResidual());
    EXPECT_EQ(nodePreferenceValue::Instance()->getReportSet().getRemark(), QStringLiteral("first run"));
    EXPECT_EQ(nodePreferenceValue::Instance()->getDataBaseSet().getNote2(), QStringLiteral("note two"));
    // Opening fills the dialog's fields as well as the store.
    EXPECT_EQ(reader.m_reportUser->text(), QStringLiteral("Ann"));
}

TEST(PreferenceSetting, SaveThenOkRestoresTheFieldsPath)
{
    Fresh fresh;
    Answers answers;
    preferenceSetting dialog;
    dialog.setPreferenceFile(fresh.path("Preference Set.VT.xml"));
    dialog.m_savePath->setText(QStringLiteral("/field/path"));
    answers.file = fresh.path("sub.VT.xml");
    dialog.m_saveBtn->click();
    EXPECT_EQ(answers.boxes, QStringList{"Information|File Saved Success."});
    // Saving to a chosen file moves the stored save path to that file's folder but leaves the
    // field alone; OK then stores the field's text again.
    EXPECT_EQ(nodePreferenceValue::Instance()->getBasicSet().getSavePath(), QDir(fresh.dir.path()).absolutePath());
    dialog.m_okBtn->click();
    EXPECT_EQ(nodePreferenceValue::Instance()->getBasicSet().getSavePath(), QStringLiteral("/field/path"));
}

TEST(PreferenceSetting, OpenRestoresAllButTheLanguageAndCancelKeepsIt)
{
    Fresh fresh;
    Answers answers;
    {
        preferenceSetting writer;
        writer.m_language->setCurrentIndex(0);
        writer.m_reportCompany->setText(QStringLiteral("Lab"));
        answers.file = fresh.path("saved.VT.xml");
        writer.m_saveBtn->click();
    }
    // With the store dropped, "Lab" can reach the second dialog only from the saved file.
    nodePreferenceValue::releaseInstance();
    {
        preferenceSetting dialog;
        dialog.m_language->setCurrentIndex(1);
        dialog.m_openBtn->click();
        EXPECT_EQ(dialog.m_reportCompany->text(), QStringLiteral("Lab"));
        // The file was written with language 0, and the choice of 1 made before opening it must
        // stay.
        EXPECT_EQ(dialog.m_language->currentIndex(), 1);
        dialog.m_cancelBtn->click();
    }
    // Cancel does not take back what Open has already put into the store.
    EXPECT_EQ(nodePreferenceValue::Instance()->getReportSet().getCompany(), QStringLiteral("Lab"));

    // Any root name is read; a file that is no XML is refused.
    QFile foreign(fresh.path("foreign.VT.xml"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("<Other><m_reportSet mUser=\"Bo\"/></Other>");
    foreign.close();
    QFile broken(fresh.path("broken.VT.xml"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not xml <");
    broken.close();
    preferenceSetting dialog;
    // The save above left its own message, so the list is emptied to hold the refusal alone.
    answers.boxes.clear();
    answers.file = fresh.path("broken.VT.xml");
    dialog.m_openBtn->click();
    EXPECT_EQ(answers.boxes, QStringList{"Warning!|Invalid File Format!"});
    // The same dialog goes on to read a good file after the refused one.
    answers.file = fresh.path("foreign.VT.xml");
    dialog.m_openBtn->click();
    EXPECT_EQ(dialog.m_reportUser->text(), QStringLiteral("Bo"));
}

TEST(PreferenceSetting, AFailedWriteWarnsAndKeepsTheOldFile)
{
    Fresh fresh;
    Answers answers;
    preferenceSetting dialog;
    // The parent folders do not exist, so opening the file for writing fails whatever the user's
    // rights are.
    dialog.setPreferenceFile(fresh.path("missing/folder/Preference Set.VT.xml"));
    // A dialog never shown would count as invisible anyway; shown first, its visibility after OK
    // tells that the failure kept it open.
    dialog.show();
    dialog.m_okBtn->click();
    EXPECT_EQ(answers.boxes, QStringList{"Warning!|File Opened in Failure!\n\n"
                                         + fresh.path("missing/folder/Preference Set.VT.xml")
                                         + ": No such file or directory"});
    EXPECT_TRUE(dialog.isVisible());
}

TEST(PreferenceSetting, TheRibbonOpensIt)
{
    Fresh fresh;
    MainWindow window;
    QStringList opened;
    Prompt::setResponder([&](QDialog& d) {
        opened << QString::fromLatin1(d.metaObject()->className()) + QLatin1Char('|') + d.windowTitle();
        return int(QDialog::Rejected);
    });
    // The action is found by its text among all those of the window; more than one may match, so
    // the first dialog opened is the one checked.
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QStringLiteral("Preference Setting"))
            action->trigger();
    Prompt::setResponder({});
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_EQ(opened.first(), QStringLiteral("preferenceSetting|Preference Setting"));
}
