/*
 * Drives the Foss folder dialog through its widgets: a folder goes into the folder box, rows of
 * the file table are ticked, and the table, buttons, status line, plot and project tree are
 * compared with known values. Each test builds its own FossDialog, so no ticks carry over, and
 * creates a PromptRecorder first, whose texts show which message boxes came up. The sample folder
 * holds six files, four with agreeing headers and two that differ, and most expectations rest on
 * that split. The browse test also changes preferences reached through a shared instance, so it
 * puts the stored path back.
 */
#include "import/LoadDataFromFossDlg.h"

#include "matrix/NodeMatrix.h"
#include "plots/PlotProperty.h"
#include "prefs/nodePreferenceValue.h"
#include "project/NodeProject.h"

#include "FolderDialogSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <gtest/gtest.h>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeProject;

namespace {

// Compared with the status line as whole strings, so a change of wording in the dialog has to be
// made here too.
const QString kMismatch = QStringLiteral("Data Length not Matched with the Selected Samples!");
const QString kSelectFirst = QStringLiteral("Please Select Data First!");

QString fossFolder()
{
    return spectrumFolder(QStringLiteral("foss_folder"));
}

// The member order matters: dlg receives the address of root, so root must be declared first, to
// be constructed before the dialog and destroyed after it.
struct FossDialog
{
    NodeProject root{QStringLiteral("Project")};
    LoadDataFromFossDlg dlg{&root, nullptr};
    QTableWidget* table() { return dlg.fileTable(); }
    // Changing the edit text is enough to start the scan, and it has finished when this returns:
    // the tests read the table straight afterwards.
    void open(const QString& folder) { dlg.folderBox()->setEditText(folder); }
};

QString status(const FolderSpectraDlg& dlg)
{
    return dlg.statusLine()->text();
}

} // namespace

TEST(FossFolderDialog, ListsTheFolderFilesWithTheirHeaders)
{
    PromptRecorder prompts;
    FossDialog d;
    EXPECT_EQ(d.dlg.windowTitle(), "Load Foss File");
    d.open(fossFolder());
    EXPECT_EQ(listedFiles(d.table()), (QStringList{"e_corrupt.dat", "f1.dat", "f2.dat", "f3.dat", "g120.dat",
                                                   "h_shift.dat"}));
    // The last two texts are the ends of the axis. With points 2 apart, 100 of them run from 1100
    // to 1100 + 99 * 2 = 1298, and the 120 of g120.dat to 1100 + 119 * 2 = 1338.
    EXPECT_EQ(rowTexts(d.table(), "f1.dat"), (QStringList{"100", "2", "1100", "1298"}));
    EXPECT_EQ(rowTexts(d.table(), "g120.dat"), (QStringList{"120", "2", "1100", "1338"}));
    // The first column shows the bare name and carries the absolute path as user data. The row is
    // looked up by name, so the check does not depend on the sorting.
    EXPECT_EQ(d.table()->item(rowOf(d.table(), "f1.dat"), 0)->data(Qt::UserRole).toString(),
              QDir(fossFolder()).absoluteFilePath("f1.dat"));
    EXPECT_TRUE(tickedFiles(d.table()).isEmpty());
    EXPECT_FALSE(d.dlg.okButton()->isEnabled());
    EXPECT_FALSE(d.dlg.deselectButton()->isEnabled());
    EXPECT_TRUE(prompts.texts.isEmpty());
}

// Every prefix of a path is a folder or not: folders are listed, the others
// leave the table as it was with a status text.
TEST(FossFolderDialog, TypingAPathRescansAtEveryFolder)
{
    PromptRecorder prompts;
    FossDialog d;
    const QString path = fossFolder() + QStringLiteral("/");
    // Row count left by the previous prefix, which a prefix that is no folder must not change.
    int before = 0;
    for (int n = 1; n <= path.size(); ++n) {
        const QString prefix = path.left(n);
        // Emptied before each step, so that a text found afterwards comes from this prefix and not
        // from an earlier one.
        d.dlg.statusLine()->clear();
        d.open(prefix);
        SCOPED_TRACE(prefix.toStdString());
        if (QDir(prefix).exists()) {
            // The expected count is read from the disk, because the short prefixes are folders of
            // the machine running the test, with unknown contents.
            EXPECT_EQ(d.table()->rowCount(), QDir(prefix).entryList({"*.dat"}, QDir::Files).size());
            EXPECT_EQ(status(d.dlg), "");
        } else {
            EXPECT_EQ(d.table()->rowCount(), before);
            EXPECT_EQ(status(d.dlg), "Invalid Directory!");
        }
        before = d.table()->rowCount();
    }
    EXPECT_EQ(before, 6);
    d.open(path + QStringLiteral("missing"));
    EXPECT_EQ(d.table()->rowCount(), 6);

    // An existing folder without data files is not an invalid one: the table is emptied, where the
    // missing folder above left its six rows standing.
    QTemporaryDir empty;
    d.open(empty.path());
    EXPECT_EQ(d.table()->rowCount(), 0);
    EXPECT_FALSE(d.dlg.okButton()->isEnabled());
    EXPECT_FALSE(d.dlg.deselectButton()->isEnabled());
}

TEST(FossFolderDialog, CheckRulesKeepTheCheckedFilesOfOneSize)
{
    PromptRecorder prompts;
    FossDialog d;
    d.open(fossFolder());
    tick(d.table(), "f2.dat");
    EXPECT_TRUE(d.dlg.okButton()->isEnabled());
    EXPECT_TRUE(d.dlg.deselectButton()->isEnabled());

    // Another point count, another start: taken back at once.
    for (const char* other : {"g120.dat", "h_shift.dat"}) {
        // Without this the second file would pass on the message left by the first.
        d.dlg.statusLine()->clear();
        tick(d.table(), other);
        EXPECT_EQ(tickedFiles(d.table()), QStringList{"f2.dat"}) << other;
        EXPECT_EQ(status(d.dlg), kMismatch) << other;
    }
    // The status line still holds the mismatch text here, so the empty status below shows that an
    // accepted tick removes it.
    tick(d.table(), "f3.dat");
    EXPECT_EQ(tickedFiles(d.table()), (QStringList{"f2.dat", "f3.dat"}));
    EXPECT_EQ(status(d.dlg), "");
    // Unticking one of two files keeps Ok enabled; only unticking the last one disables it.
    tick(d.table(), "f3.dat", false);
    EXPECT_TRUE(d.dlg.okButton()->isEnabled());
    tick(d.table(), "f2.dat", false);
    EXPECT_FALSE(d.dlg.okButton()->isEnabled());
    EXPECT_FALSE(d.dlg.deselectButton()->isEnabled());

    tick(d.table(), "f1.dat");
    tick(d.table(), "f2.dat");
    d.dlg.deselectButton()->click();
    EXPECT_TRUE(tickedFiles(d.table()).isEmpty());
    EXPECT_FALSE(d.dlg.okButton()->isEnabled());
}

TEST(FossFolderDialog, AutoMatchChecksExactlyTheAgreeingFiles)
{
    PromptRecorder prompts;
    FossDialog d;
    d.open(fossFolder());
    // With nothing ticked there is no file to match against, so switching the box on only gives
    // the hint. The matching happens at the next tick.
    d.dlg.autoMatchBox()->setChecked(true);
    EXPECT_EQ(status(d.dlg), kSelectFirst);
    EXPECT_TRUE(tickedFiles(d.table()).isEmpty());

    tick(d.table(), "f2.dat");
    // The damaged file's header agrees; its data are only read later.
    EXPECT_EQ(tickedFiles(d.table()), (QStringList{"e_corrupt.dat", "f1.dat", "f2.dat", "f3.dat"}));
}

TEST(FossFolderDialog, PreviewShowsOneCurvePerCheckedSample)
{
    PromptRecorder prompts;
    FossDialog d;
    d.open(fossFolder());
    d.dlg.previewBox()->setChecked(true);
    EXPECT_EQ(status(d.dlg), kSelectFirst);
    EXPECT_EQ(d.dlg.previewPlot(), nullptr);

    tick(d.table(), "f1.dat");
    tick(d.table(), "f2.dat");
    QwtPlot* plot = d.dlg.previewPlot();
    ASSERT_NE(plot, nullptr);
    const QwtPlotItemList curves = plot->itemList(QwtPlotItem::Rtti_PlotCurve);
    // Curves count samples, not files: two from f1.dat and one from f2.dat.
    ASSERT_EQ(curves.size(), 3);
    const PropertyBase palette;
    const double firstY[] = {0.5, 0.75, 1.0};
    for (int i = 0; i < 3; ++i) {
        // The cast is sound because itemList was asked for curves only.
        auto* curve = static_cast<QwtPlotCurve*>(curves.at(i));
        EXPECT_EQ(curve->pen().color(), palette.m_defaultColors.at(i));
        ASSERT_EQ(curve->dataSize(), 100u);
        EXPECT_DOUBLE_EQ(curve->sample(0).x(), 1100.0);
        EXPECT_DOUBLE_EQ(curve->sample(99).x(), 1298.0);
        EXPECT_DOUBLE_EQ(curve->sample(0).y(), firstY[i]);
        // The values rise by 0.001 per point, so the last of 100 lies 99 * 0.001 = 0.099 above the
        // first. The tolerance absorbs rounding.
        EXPECT_NEAR(curve->sample(99).y(), firstY[i] + 0.099, 1e-12);
    }

    d.dlg.previewBox()->setChecked(false);
    EXPECT_EQ(d.dlg.previewPlot(), nullptr);
    // The layout must go with the plot, since QWidget does not accept a new layout while it still
    // has one.
    EXPECT_EQ(d.dlg.previewFrame()->layout(), nullptr);
}

TEST(FossFolderDialog, OkAddsNewDataUnderTheRootInTableOrder)
{
    PromptRecorder prompts;
    FossDialog d;
    // Takes the name beforehand, so the test also covers a duplicate: the import is added beside
    // this node under the same name. The root is its parent, hence no delete here.
    new NodeMatrix(QStringLiteral("new Data"), arma::mat(2, 2, arma::fill::ones), true, true, &d.root);
    // Must be connected before slot_ok, or the signal would be missed.
    QSignalSpy announced(&d.dlg, &FolderSpectraDlg::selectedNewNode);
    d.open(fossFolder());
    for (const char* f : {"f1.dat", "f2.dat", "f3.dat"})
        tick(d.table(), f);
    // Descending by name: f3 first.
    d.table()->sortByColumn(0, Qt::DescendingOrder);
    d.dlg.slot_ok();

    EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join('|').toStdString();
    ASSERT_EQ(d.root.GetChildren().size(), 2);
    auto* m = qobject_cast<NodeMatrix*>(d.root.GetChildren().last());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetName(), "new Data");
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced.first().first().toString(), m->GetGUID());

    const QDir dir(fossFolder());
    auto name = [&](const char* file, const char* id) {
        return QStringLiteral("(%1_%2)").arg(dir.absoluteFilePath(file), id);
    };
    // Files follow the sorted table, but samples within a file keep their own order: C1 stays
    // before C2 although the names descend.
    const QStringList names{name("f3.dat", "C1"), name("f3.dat", "C2"), name("f2.dat", "B1"),
                            name("f1.dat", "A1"), name("f1.dat", "A2")};
    ASSERT_EQ(m->getRowNames().size(), 1);
    EXPECT_EQ(m->getRowNames().first(), names);
    const arma::mat& x = *m->getMat();
    ASSERT_EQ(x.n_rows, 5u);
    ASSERT_EQ(x.n_cols, 100u);
    // First value of each row, in the order of the names above; f1.dat's 0.5 and 0.75 therefore
    // come last.
    const double base[] = {1.5, 2.0, 1.0, 0.5, 0.75};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(x(i, 0), base[i]);
        EXPECT_NEAR(x(i, 57), base[i] + 0.057, 1e-12);
    }
    const arma::mat& y = *m->getY();
    ASSERT_EQ(y.n_rows, 5u);
    ASSERT_EQ(y.n_cols, 2u);
    for (int i = 0; i < 5; ++i) {
        // The reference values are tied to the spectra, so a row mix-up shows: B1 starts at 1.0
        // and must have 10 and 11.
        EXPECT_DOUBLE_EQ(y(i, 0), base[i] * 10);
        EXPECT_DOUBLE_EQ(y(i, 1), base[i] * 10 + 1);
    }
    EXPECT_EQ(m->getY_Title(), (QVector<QString>{"protein", "moisture"}));
    const arma::mat& axis = *m->getX();
    ASSERT_EQ(axis.n_rows, 1u);
    ASSERT_EQ(axis.n_cols, 100u);
    EXPECT_DOUBLE_EQ(axis(0, 0), 1100.0);
    // Column 31 lies at 1100 + 31 * 2 = 1162.
    EXPECT_DOUBLE_EQ(axis(0, 31), 1162.0);
    EXPECT_DOUBLE_EQ(axis(0, 99), 1298.0);
    EXPECT_EQ(m->getX_Title(), QVector<QString>{"X"});
}

// The header of the damaged file fits, its data do not: Ok names it and adds
// nothing (instead of closing as if the import had worked).
TEST(FossFolderDialog, OkWithAnUnreadableFileNamesItAndAddsNoNode)
{
    PromptRecorder prompts;
    FossDialog d;
    QSignalSpy announced(&d.dlg, &FolderSpectraDlg::selectedNewNode);
    d.open(fossFolder());
    tick(d.table(), "f1.dat");
    tick(d.table(), "e_corrupt.dat");
    // Makes sure both ticks were accepted, so that the refusal below comes from reading the data
    // and not from the header check.
    ASSERT_EQ(tickedFiles(d.table()).size(), 2);
    d.dlg.slot_ok();
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts.first().contains("e_corrupt.dat")) << prompts.texts.first().toStdString();
    // All or nothing: the readable f1.dat is not imported on its own either.
    EXPECT_TRUE(d.root.GetChildren().isEmpty());
    EXPECT_EQ(announced.size(), 0);
}

TEST(FossFolderDialog, BrowseRemembersTheParentFolderUnlessCancelled)
{
    PromptRecorder prompts;
    FossDialog d;
    auto& prefs = VLT::Interfaces::nodePreferenceValue::Instance()->getBasicSet();
    // Restored in the last line. The checks in this test are all EXPECT, which carry on after a
    // failure, so a failed one does not skip the restore.
    const QString kept = prefs.getOpenPath();
    prefs.setOpenPath(QStringLiteral("/start/here"));
    QString askedFrom;
    // Stands in for the folder dialog: it notes where browsing starts and picks nothing, after
    // which the box and the stored path must be unchanged.
    Prompt::setFileResponder([&](const QString&, const QString& start) {
        askedFrom = start;
        return QString();
    });
    d.dlg.slot_browse();
    EXPECT_EQ(askedFrom, "/start/here");
    EXPECT_EQ(d.dlg.folderBox()->count(), 0);
    EXPECT_EQ(d.dlg.folderBox()->currentText(), "");
    EXPECT_EQ(prefs.getOpenPath(), "/start/here");

    const QString folder = QDir(fossFolder()).absolutePath();
    Prompt::setFileResponder([&](const QString&, const QString&) { return folder; });
    d.dlg.slot_browse();
    EXPECT_EQ(d.dlg.folderBox()->currentText(), folder);
    EXPECT_EQ(d.table()->rowCount(), 6);
    // The parent is stored, not the folder itself, so the next browse opens where its sibling
    // folders are listed.
    EXPECT_EQ(prefs.getOpenPath(), QFileInfo(folder).absolutePath());
    // Chosen again: the entry is reused; browsing starts at its parent.
    Prompt::setFileResponder([&](const QString&, const QString& start) {
        askedFrom = start;
        return folder;
    });
    d.dlg.slot_browse();
    EXPECT_EQ(d.dlg.folderBox()->count(), 1);
    EXPECT_EQ(askedFrom, QFileInfo(folder).absolutePath());
    prefs.setOpenPath(kept);
}
