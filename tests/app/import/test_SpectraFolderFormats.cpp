/*
 * Runs the JCAMP-DX, SPA and SPC folder dialogs from choosing a folder to the finished node. A
 * test sets the folder text, which fills the file table, ticks rows, and calls slot_ok, which
 * reads the ticked files and adds one NodeMatrix with a row per spectrum. Prompts are captured by
 * a recorder, which for SPC imports can also fill in the Y editor through answerY. Several tests
 * swap a file between listing and Ok, since the dialog has to notice that the data on disk
 * changed.
 */
#include "dataedit/inputYdlg.h"
#include "import/LoadDataFromJcampDlg.h"
#include "import/loadDataFromSpaDlg.h"
#include "import/loadDataFromSpcDlg.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include "FolderDialogSupport.h"
#include "Gunzip.h"
#include "../spectra/SpectrumTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <qwt_plot.h>
#include <qwt_plot_marker.h>

#include <gtest/gtest.h>

#include <map>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeProject;

namespace {

// Expected in the status line when auto-match ticks a file of equal point count whose axis then
// turns out to differ.
const QString kMismatch = QStringLiteral("Data Length not Matched with the Selected Samples!");

// Holds a project root and the dialog under test. The member order matters: the dialog gets the
// address of root, so root must be constructed first and destroyed last.
template <class Dialog>
struct Folder
{
    NodeProject root{QStringLiteral("Project")};
    Dialog dlg{&root, nullptr};
    QTableWidget* table() { return dlg.fileTable(); }
    void open(const QString& folder) { dlg.folderBox()->setEditText(folder); }
    NodeMatrix* added() const
    {
        // Takes the last child, so a node that was there before the import is passed over once a
        // new one is added. If the import added nothing, the older node comes back, which a check
        // of the name reveals.
        return root.GetChildren().isEmpty() ? nullptr : qobject_cast<NodeMatrix*>(root.GetChildren().last());
    }
};

// Answers the Y editor with one value per sample, 1, 2, 3, ...
int answerY(QDialog& dialog)
{
    // Any other dialog is rejected, so a message box that appears unexpectedly is not mistaken for
    // the editor.
    auto* ask = qobject_cast<inputYdlg*>(&dialog);
    if (!ask)
        return QDialog::Rejected;
    // Column 2 holds the value to be entered, and the table takes ownership of each new item. With
    // 4 samples the answers are 1, 2, 3 and 4.
    for (int r = 0; r < ask->Tabwidget->rowCount(); ++r)
        ask->Tabwidget->setItem(r, 2, new QTableWidgetItem(QString::number(r + 1)));
    // Runs the editor's own OK handler, so the result returned below is the one the editor decided
    // on.
    ask->on_btn_ok_clicked();
    return ask->result();
}

// The values the fixture script wrote for one subfile ("file sub kind").
std::vector<double> expectedSpc(const std::string& key)
{
    for (const QByteArray& line : spectrumFixtureBytes(QStringLiteral("spc.expected")).split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        // The first three fields form the key, such as "k32_multi.spc 1 y", and the numbers
        // follow. The size test comes first, since it keeps short or blank lines from being
        // indexed beyond their end.
        if (parts.size() > 3 && (parts[0] + ' ' + parts[1] + ' ' + parts[2]).toStdString() == key) {
            std::vector<double> values;
            for (int i = 3; i < parts.size(); ++i)
                values.push_back(parts[i].toDouble());
            return values;
        }
    }
    // An unknown key gives an empty vector, so callers have to check the size before indexing.
    return {};
}

} // namespace

// ------------------------------------------------------------------ JCAMP-DX

TEST(JcampFolderDialog, CompoundFilesGiveOneSamplePerSpectrum)
{
    PromptRecorder prompts;
    SpectrumWarningRecorder readerWarnings;
    Folder<LoadDataFromJcampDlg> d;
    EXPECT_EQ(d.dlg.windowTitle(), "Load JCAMP-DX Files");
    EXPECT_EQ(d.dlg.encodingBox()->currentText(), "ANSI");
    d.open(spectrumFolder("jcamp_folder"));
    EXPECT_EQ(listedFiles(d.table()), (QStringList{"accent.jdx", "three.jdx"}));
    // The row reads 3 spectra of 24 points from 1000 to 1046, which is a step of 2: 1000 + 23 * 2
    // = 1046.
    EXPECT_EQ(rowTexts(d.table(), "three.jdx"), (QStringList{"3", "24", "1000", "1046"}));
    EXPECT_EQ(rowTexts(d.table(), "accent.jdx"), (QStringList{"1", "24", "1000", "1046"}));
    // Sample numbers differ, sizes agree: both can be checked.
    tick(d.table(), "three.jdx");
    tick(d.table(), "accent.jdx");
    EXPECT_EQ(tickedFiles(d.table()).size(), 2);
    // Only three.jdx stays ticked, so the rows of the node come from that one file.
    tick(d.table(), "accent.jdx", false);

    d.dlg.slot_ok();
    EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join('|').toStdString();
    NodeMatrix* m = d.added();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetName(), "new Data");
    EXPECT_EQ(m->getRowNames(), QVector<QStringList>{QStringList({"first", "second", "third"})});
    const QVector<QPointF> rising = expectedPoints(QStringLiteral("rising.expected"));
    const arma::mat& x = *m->getMat();
    ASSERT_EQ(x.n_rows, 3u);
    ASSERT_EQ(x.n_cols, arma::uword(rising.size()));
    for (int j = 0; j < rising.size(); ++j) {
        EXPECT_NEAR(x(0, j), rising[j].y(), 1e-12);
        // The third spectrum is the first one raised by 0.020, so a swapped or repeated row would
        // show. The small tolerance allows for rounding in the addition.
        EXPECT_NEAR(x(2, j), rising[j].y() + 0.020, 1e-12);
        EXPECT_DOUBLE_EQ((*m->getX())(0, j), rising[j].x());
    }
    // This import asks for no responses, so the Y matrix exists but has no elements.
    EXPECT_TRUE(m->getY()->is_empty());
}

TEST(JcampFolderDialog, AnsiAndUtf8GiveDifferentNamesForANonAsciiTitle)
{
    PromptRecorder prompts;
    Folder<LoadDataFromJcampDlg> d;
    const QString path = spectrumFolder("jcamp_folder/accent.jdx");
    ReadJcamp_Result ansi;
    // Reads the file directly, without listing a folder. The encoding box is consulted at each
    // read, so the same path gives another name after the index changes.
    ASSERT_TRUE(d.dlg.readJcampFile(path, ansi));
    d.dlg.encodingBox()->setCurrentIndex(1);
    ReadJcamp_Result utf8;
    ASSERT_TRUE(d.dlg.readJcampFile(path, utf8));
    // The bytes C3 84 are one character in UTF-8. The ANSI name is only required to differ from
    // this, not to have a certain spelling.
    EXPECT_EQ(utf8.sampleNames, QVector<QString>{QString::fromUtf8("\xc3\x84pfel")});
    ASSERT_EQ(ansi.sampleNames.size(), 1);
    EXPECT_NE(ansi.sampleNames.first(), utf8.sampleNames.first());
    EXPECT_EQ(utf8.xCount, 24);
    EXPECT_DOUBLE_EQ(utf8.xStep, 2.0);
}

TEST(JcampFolderDialog, UnknownAndUnequalFilesAreRefusedByName)
{
    PromptRecorder prompts;
    SpectrumWarningRecorder readerWarnings;
    Folder<LoadDataFromJcampDlg> d;
    d.open(spectrumFolder("jcamp_unknown"));
    EXPECT_EQ(d.table()->rowCount(), 0);
    EXPECT_EQ(prompts.texts, QStringList{"Unknown or unrecognised JCAMP-DX format"});
    EXPECT_EQ(prompts.titles, QStringList{"Warning"});

    // Emptied so that the count below covers the second folder alone.
    prompts.texts.clear();
    d.open(spectrumFolder("jcamp_unequal"));
    EXPECT_EQ(d.table()->rowCount(), 0);
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts.first().contains("unequal.jdx")) << prompts.texts.first().toStdString();
}

// A folder holding a file of one DUP run of 134 million points: the file
// gets no row and the user reads why, where the program once aborted.
TEST(JcampFolderDialog, AFileOfMorePointsThanTheMemoryHoldsGetsNoRow)
{
    QTemporaryDir dir;
    const QByteArray bytes
        = gunzipped(QStringLiteral(VELTRANE_TEST_DATA_DIR "/hostile/jcamp_dup_run_134M_points.jdx.gz"));
    // An empty result would write an empty file, which could be left out of the table for the
    // wrong reason.
    ASSERT_FALSE(bytes.isEmpty());
    QFile file(dir.filePath(QStringLiteral("run.jdx")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the buffered bytes, so the dialog finds the complete file when it lists the
    // folder.
    file.close();
    // A readable neighbour shows that the listing goes on after the refused file instead of
    // stopping at it.
    ASSERT_TRUE(QFile::copy(spectrumFolder("rising_difdup.jdx"), dir.filePath("good.jdx")));
    PromptRecorder prompts;
    SpectrumWarningRecorder readerWarnings;
    Folder<LoadDataFromJcampDlg> d;
    d.open(dir.path());
    EXPECT_EQ(rowOf(d.table(), "run.jdx"), -1);
    EXPECT_NE(rowOf(d.table(), "good.jdx"), -1);
    // The reason comes from the reader, so it is looked for among the reader warnings, and it must
    // be given just once.
    ASSERT_EQ(readerWarnings.texts.filter("##NPOINTS=134300000 is more than").size(), 1)
        << readerWarnings.texts.join('\n').toStdString();
}

// ------------------------------------------------------------------ SPA

TEST(SpaFolderDialog, FilesBecomeNumberedSamplesOfANodeNamedAfterTheFirst)
{
    PromptRecorder prompts;
    Folder<loadDataFromSpaDlg> d;
    // Occupies the name "s1.spa" below the root beforehand, so the imported node has to become
    // "s1.spa_1".
    new NodeMatrix(QStringLiteral("s1.spa"), arma::mat(1, 1, arma::fill::ones), true, true, &d.root);
    QSignalSpy announced(&d.dlg, &FolderSpectraDlg::selectedNewNode);
    EXPECT_EQ(d.dlg.windowTitle(), "Load SPA File");
    d.open(spectrumFolder("spa_folder"));
    // The axis falls: 16 points from 4000 in steps of 4 end at 4000 - 15 * 4 = 3940. The file
    // s3.spa has the same count and step but starts at 4100.
    EXPECT_EQ(rowTexts(d.table(), "s1.spa"), (QStringList{"1", "16", "0", "4000", "3940"}));
    EXPECT_EQ(rowTexts(d.table(), "s3.spa"), (QStringList{"1", "16", "0", "4100", "4040"}));

    // Same point count, other axis: auto-match checks it, the check rule
    // takes it back.
    d.dlg.autoMatchBox()->setChecked(true);
    tick(d.table(), "s1.spa");
    EXPECT_EQ(tickedFiles(d.table()), (QStringList{"s1.spa", "s2.spa"}));
    EXPECT_EQ(d.dlg.statusLine()->text(), kMismatch);

    d.dlg.slot_ok();
    EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join('|').toStdString();
    NodeMatrix* m = d.added();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetName(), "s1.spa_1");
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced.first().first().toString(), m->GetGUID());
    // The number in brackets runs on across the files here, so the single spectrum of s2.spa gets
    // 2.
    EXPECT_EQ(m->getRowNames(), QVector<QStringList>{QStringList({"s1.spa(1)", "s2.spa(2)"})});
    EXPECT_EQ(m->getRowNamesTitles(), QVector<QString>{"file"});
    EXPECT_EQ(m->getX_Title(), QVector<QString>{"X"});
    const arma::mat& x = *m->getMat();
    ASSERT_EQ(x.n_rows, 2u);
    ASSERT_EQ(x.n_cols, 16u);
    for (arma::uword j = 0; j < 16; ++j) {
        // Row 1 belongs to s2.spa and rises from 6.0 to 6.0 + 0.25 * 15 = 9.75.
        EXPECT_DOUBLE_EQ(x(1, j), 6.0 + 0.25 * double(j));
        // The falling axis is kept as it is in the file, whereas the SPC import turns such data
        // round.
        EXPECT_DOUBLE_EQ((*m->getX())(0, j), 4000.0 - 4.0 * double(j));
    }
}

// A file that changes into a damaged one after it was listed: Ok names it and
// makes no node (instead of importing the files before it).
TEST(SpaFolderDialog, ATickedFileThatNoLongerReadsIsNamed)
{
    PromptRecorder prompts;
    QTemporaryDir dir;
    ASSERT_TRUE(copyInto(QDir(dir.path()), spectrumFolder("spa_folder/s1.spa"), "a.spa"));
    ASSERT_TRUE(copyInto(QDir(dir.path()), spectrumFolder("spa_folder/s2.spa"), "b.spa"));
    Folder<loadDataFromSpaDlg> d;
    d.open(dir.path());
    tick(d.table(), "a.spa");
    tick(d.table(), "b.spa");
    // Replaces b.spa while its row stays ticked, so Ok can only find the damage by reading the
    // file again.
    ASSERT_TRUE(copyInto(QDir(dir.path()), QStringLiteral(VELTRANE_TEST_DATA_DIR "/hostile/spa_points_overrun.spa"),
                         "b.spa"));
    d.dlg.slot_ok();
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts.first().contains("b.spa")) << prompts.texts.first().toStdString();
    EXPECT_TRUE(d.root.GetChildren().isEmpty());
}

// ------------------------------------------------------------------ SPC

TEST(SpcFolderDialog, SubfilesBecomeSamplesAfterTheYEditor)
{
    PromptRecorder prompts(answerY);
    Folder<loadDataFromSpcDlg> d;
    EXPECT_EQ(d.dlg.windowTitle(), "Load SPC File");
    d.open(spectrumFolder("spc_folder"));
    EXPECT_EQ(rowTexts(d.table(), "a.spc"), (QStringList{"1", "500", "0", "4000", "10000"}));
    EXPECT_EQ(rowTexts(d.table(), "b.spc"), (QStringList{"3", "500", "0", "4000", "10000"}));

    // With no row ticked, Ok has to stop at a prompt before anything is read or the Y editor is
    // opened.
    d.dlg.slot_ok();
    EXPECT_EQ(prompts.texts, QStringList{"Please check one file at least."});
    prompts.texts.clear();

    tick(d.table(), "a.spc");
    tick(d.table(), "b.spc");
    d.dlg.previewBox()->setChecked(true);
    ASSERT_NE(d.dlg.previewPlot(), nullptr);
    // One arrow marker per sample, at 80 % of the axis.
    const QwtPlotItemList markers = d.dlg.previewPlot()->itemList(QwtPlotItem::Rtti_PlotMarker);
    // One marker for a.spc and three for b.spc. This must hold before at(3) is used below.
    ASSERT_EQ(markers.size(), 4);
    // 80 % of 500 points is index 400, where a.spc has the value 1000 + 400 = 1400. The third
    // subfile of b.spc has 2000 + 3 * 400 = 3200 there.
    EXPECT_DOUBLE_EQ(static_cast<QwtPlotMarker*>(markers.at(0))->yValue(), 1400.0);
    EXPECT_DOUBLE_EQ(static_cast<QwtPlotMarker*>(markers.at(3))->yValue(), 2000.0 + 3 * 400.0);
    EXPECT_EQ(static_cast<QwtPlotMarker*>(markers.at(3))->label().text(), "b.spc(3)");

    d.dlg.slot_ok();
    EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join('|').toStdString();
    NodeMatrix* m = d.added();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetName(), "a.spc");
    // A file with one spectrum keeps its plain name, and the number restarts within each file that
    // has several.
    EXPECT_EQ(m->getRowNames(),
              QVector<QStringList>{QStringList({"a.spc", "b.spc(1)", "b.spc(2)", "b.spc(3)"})});
    EXPECT_EQ(m->getX_Title(), QVector<QString>{"Axis"});
    const arma::mat& axis = *m->getX();
    ASSERT_EQ(axis.n_cols, 500u);
    EXPECT_DOUBLE_EQ(axis(0, 0), 4000.0);
    EXPECT_DOUBLE_EQ(axis(0, 499), 10000.0);
    const arma::mat& x = *m->getMat();
    ASSERT_EQ(x.n_rows, 4u);
    // First, middle and last column stand for the whole row. Subfile k of b.spc has slope k, so
    // mixed-up subfiles show: at j = 499 the third one must give 2000 + 1497 = 3497.
    for (arma::uword j : {0u, 250u, 499u}) {
        EXPECT_DOUBLE_EQ(x(0, j), 1000.0 + j);
        for (arma::uword k = 1; k <= 3; ++k)
            EXPECT_DOUBLE_EQ(x(k, j), 2000.0 + double(k * j));
    }
    // These are the numbers answerY typed in, turned into one column with a row per sample.
    EXPECT_TRUE(arma::approx_equal(*m->getY(), arma::mat{1, 2, 3, 4}.t(), "absdiff", 0.0));
    EXPECT_EQ(m->getY_Title(), QVector<QString>{"y"});
}

TEST(SpcFolderDialog, FallingFilesGiveARisingAxisWithReversedValues)
{
    PromptRecorder prompts(answerY);
    QTemporaryDir dir;
    ASSERT_TRUE(copyInto(QDir(dir.path()), spectrumFixture("k32_multi.spc"), "fall.spc"));
    Folder<loadDataFromSpcDlg> d;
    d.open(dir.path());
    // The table still shows the direction of the file, from 10000 down to 4000. Only the imported
    // node is reversed.
    EXPECT_EQ(rowTexts(d.table(), "fall.spc"), (QStringList{"2", "5", "0", "10000", "4000"}));
    tick(d.table(), "fall.spc");
    d.dlg.slot_ok();
    NodeMatrix* m = d.added();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getRowNames(), QVector<QStringList>{QStringList({"fall.spc(1)", "fall.spc(2)"})});
    EXPECT_TRUE(arma::approx_equal(*m->getX(), arma::mat{{4000, 5500, 7000, 8500, 10000}}, "absdiff", 0.0));
    for (int k = 1; k <= 2; ++k) {
        std::vector<double> y = expectedSpc("k32_multi.spc " + std::to_string(k) + " y");
        // Stops the test if the fixture key was not found, since y[4 - j] below needs all five
        // values.
        ASSERT_EQ(y.size(), 5u);
        // Values have to move together with the axis: column 0 is now 4000, which was the last
        // point of the file, so it takes y[4].
        for (arma::uword j = 0; j < 5; ++j)
            EXPECT_DOUBLE_EQ((*m->getMat())(k - 1, j), y[4 - j]);
    }
}

// Subfiles 2 and 3 lie on their own X: they are put onto subfile 1's X
// (1001 + 0.5 j), with 0 only where that lies outside their range. Their
// own X are 1002 + 0.5 i (50 points) and 1003 + 0.5 i (80 points), their
// values 37 i - 1000 and (37 i - 1500) / 16, so on the target they are
// linear in j and exact at the ends.
TEST(SpcFolderDialog, PerSubfileAxesAreInterpolatedOntoTheFirst)
{
    PromptRecorder prompts(answerY);
    QTemporaryDir dir;
    ASSERT_TRUE(copyInto(QDir(dir.path()), spectrumFixture("k_type3.spc"), "t.spc"));
    Folder<loadDataFromSpcDlg> d;
    d.open(dir.path());
    // The row describes the axis of subfile 1 alone: 100 points ending at 1001 + 99 * 0.5 =
    // 1050.5, although the other two hold 50 and 80.
    EXPECT_EQ(rowTexts(d.table(), "t.spc"), (QStringList{"3", "100", "0", "1001", "1050.5"}));
    tick(d.table(), "t.spc");
    d.dlg.slot_ok();
    NodeMatrix* m = d.added();
    ASSERT_NE(m, nullptr);
    const arma::mat& x = *m->getMat();
    ASSERT_EQ(x.n_rows, 3u);
    ASSERT_EQ(x.n_cols, 100u);
    for (arma::uword j = 0; j < 100; ++j) {
        SCOPED_TRACE(j);
        const double jj = double(j);
        EXPECT_DOUBLE_EQ((*m->getX())(0, j), 1001.0 + 0.5 * jj);
        EXPECT_DOUBLE_EQ(x(0, j), 0.25 * jj - 1);
        // The second subfile covers 1002 to 1026.5, which is j = 2 to 51 on the target axis. The
        // value at j = 51 is 37 * 49 - 1000 = 813, and j = 52 is already 0.
        EXPECT_NEAR(x(1, j), (j >= 2 && j <= 51) ? 37.0 * (jj - 2) - 1000.0 : 0.0, 1e-9);
        // The third covers 1003 to 1042.5, so j = 4 to 83. Both end points count as inside and
        // must keep their values, not drop to 0.
        EXPECT_NEAR(x(2, j), (j >= 4 && j <= 83) ? (37.0 * (jj - 4) - 1500.0) / 16.0 : 0.0, 1e-9);
    }
}

TEST(SpcFolderDialog, InterpolationZeroesOnlyTargetsOutsideTheRange)
{
    const arma::mat y{{1.0, 3.0, 5.0}};
    const arma::vec x{10.0, 20.0, 30.0};
    // One target on each side of the range, both ends, and 15, halfway between 10 and 20, where
    // the values 1 and 3 give 2.
    const arma::vec t{5.0, 10.0, 15.0, 30.0, 35.0};
    EXPECT_TRUE(arma::approx_equal(loadDataFromSpcDlg::interpolateOntoAxis(y, x, t), arma::mat{{0, 1, 2, 5, 0}},
                                   "absdiff", 1e-12));
    // A falling table reads the same.
    EXPECT_TRUE(arma::approx_equal(loadDataFromSpcDlg::interpolateOntoAxis(arma::fliplr(y), arma::flipud(x), t),
                                   arma::mat{{0, 1, 2, 5, 0}}, "absdiff", 1e-12));
    // No values, or a table of one point, leave nothing to interpolate between, so the result is
    // empty and not a row of zeros.
    EXPECT_TRUE(loadDataFromSpcDlg::interpolateOntoAxis(arma::mat(), x, t).is_empty());
    EXPECT_TRUE(loadDataFromSpcDlg::interpolateOntoAxis(arma::mat(1, 1, arma::fill::ones), arma::vec{10.0}, t).is_empty());
}

TEST(SpcFolderDialog, CancellingTheYEditorKeepsTheDialogOpen)
{
    // No answer function is passed, so the Y editor ends without being accepted, which stands for
    // the user cancelling it.
    PromptRecorder prompts;
    Folder<loadDataFromSpcDlg> d;
    // A dialog that was never shown is not visible anyway, so without this the visibility check
    // below could not pass.
    d.dlg.show();
    d.open(spectrumFolder("spc_folder"));
    tick(d.table(), "a.spc");
    // Goes through the real button, so anything connected to its click that closes the dialog
    // would be caught as well.
    d.dlg.okButton()->click();
    EXPECT_TRUE(d.dlg.isVisible());
    // The tick survives, so the user can press Ok again without choosing the files anew.
    EXPECT_EQ(tickedFiles(d.table()), QStringList{"a.spc"});
    EXPECT_TRUE(d.root.GetChildren().isEmpty());
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST(SpcFolderDialog, AutoMatchByPointCountTakesOtherAxesBack)
{
    PromptRecorder prompts;
    Folder<loadDataFromSpcDlg> d;
    d.open(spectrumFolder("spc_axes"));
    d.dlg.autoMatchBox()->setChecked(true);
    tick(d.table(), "p.spc");
    EXPECT_EQ(tickedFiles(d.table()), QStringList{"p.spc"});
    // The message shows that auto-match did try another file and then took it back. The single
    // tick alone would also fit a folder with no candidate.
    EXPECT_EQ(d.dlg.statusLine()->text(), kMismatch);
}

// A listed file replaced by one that declares more than it holds.
TEST(SpcFolderDialog, ATickedFileThatNoLongerReadsIsNamed)
{
    // The Y editor would be answered if it came up, so the missing node at the end cannot be
    // blamed on a cancelled editor.
    PromptRecorder prompts(answerY);
    SpectrumWarningRecorder readerWarnings;
    QTemporaryDir dir;
    ASSERT_TRUE(copyInto(QDir(dir.path()), spectrumFixture("k_type3.spc"), "a.spc"));
    ASSERT_TRUE(copyInto(QDir(dir.path()), spectrumFixture("k_type3.spc"), "b.spc"));
    Folder<loadDataFromSpcDlg> d;
    d.open(dir.path());
    tick(d.table(), "a.spc");
    tick(d.table(), "b.spc");
    // Both rows must be ticked before the swap, or Ok would never read b.spc.
    ASSERT_EQ(tickedFiles(d.table()).size(), 2);
    ASSERT_TRUE(copyInto(QDir(dir.path()), QStringLiteral(VELTRANE_TEST_DATA_DIR "/hostile/spc_type3_overrun.spc"),
                         "b.spc"));
    d.dlg.slot_ok();
    // Exactly one prompt is expected. The reader's own warnings go to the other recorder and do
    // not count here.
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts.first().contains("b.spc")) << prompts.texts.first().toStdString();
    // The file a.spc still reads well, but a partial import must not happen, so there is no node
    // at all.
    EXPECT_TRUE(d.root.GetChildren().isEmpty());
}
