/*
 * Operates loadFileFromFoldDlg the way a user would: files are put in its list, options are set
 * through its widgets, and then either the preview table or the NodeMatrix filled by btnAppRespond
 * is compared with known cells. Message boxes are answered by Boxes, which also keeps their texts,
 * so the tests can check which messages appeared and in what order. The file list shows how an
 * Apply went: files that were stored leave it, and refused ones stay unless the user agrees to
 * skip them. Input comes from fixture folders or is written into a temporary directory.
 */
#include "import/loadFileFromFoldDlg.h"

#include "../../nodes/matrix/ProjectRoundTrip.h"
#include "import/FileCheckTree.h"
#include "import/LoadDataFromExcelDlg2.h"

#include "GeneratedWorkbooks.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSet.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace VLT::Interfaces;

namespace {

const QString kFolder = QStringLiteral(VELTRANE_TEST_DATA_DIR "/import/folder");

// Records every box; Yes/No boxes take the queued answers (Yes when none is left).
class Boxes
{
public:
    // The responder holds a pointer to this object, which must therefore neither move nor end
    // while a dialog can still open a box. Create it before openFiles where the preview itself may
    // report something.
    explicit Boxes(QList<QMessageBox::StandardButton> answers = {}) : m_answers(std::move(answers))
    {
        Prompt::setResponder([this](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            // A dialog of another kind is rejected and leaves no trace in texts.
            if (!box)
                return int(QDialog::Rejected);
            texts << box->text();
            // A box without a No button asks nothing, so it is closed with Yes or Ok and uses up
            // no queued answer. That keeps the queue in step with the real questions.
            if (!(box->standardButtons() & QMessageBox::No))
                return int(box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok);
            return int(m_answers.isEmpty() ? QMessageBox::Yes : m_answers.takeFirst());
        });
    }
    // The empty responder replaces the one that points into this object before the object is gone.
    ~Boxes() { Prompt::setResponder({}); }
    // In the order in which the boxes appeared; a test may clear it between two actions.
    QStringList texts;

private:
    QList<QMessageBox::StandardButton> m_answers;
};

void writeText(const QDir& dir, const QString& name, const QString& body)
{
    QFile file(dir.filePath(name));
    // A failed ASSERT leaves this helper alone and the calling test runs on, so a missing file
    // shows up there as a second failure.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(body.toUtf8());
}

// rows x columns of comma-separated numbers base + 10 * row + column.
QString grid(int rows, int columns, int base = 0)
{
    // grid(2, 2, 50) gives 50,51 and 60,61. With up to ten columns a value occurs once and tells
    // the row and column it came from.
    QString text;
    for (int i = 0; i < rows; ++i) {
        QStringList cells;
        for (int j = 0; j < columns; ++j)
            cells << QString::number(base + 10 * i + j);
        text += cells.join(',') + '\n';
    }
    return text;
}

// Takes the displayed text of each cell, so the number format is checked together with the value.
// The list has one entry per model column, so comparing it checks the width as well.
QStringList previewRow(const loadFileFromFoldDlg& dlg, int row)
{
    const QAbstractItemModel* model = dlg.preview()->model();
    QStringList cells;
    for (int c = 0; c < model->columnCount(); ++c)
        cells << model->index(row, c).data().toString();
    return cells;
}

// The list is emptied and bound to the folder first, since the names added afterwards carry no
// path. A combo box makes the first item added to an empty list current, and that is what brings
// up the preview of the first file.
void openFiles(loadFileFromFoldDlg& dlg, const QString& folder, const QStringList& files)
{
    dlg.clearComBoxItems(folder);
    for (const QString& file : files)
        dlg.fileList()->addItem(file);
}

// In axisEdit the first index is the row of fields: 0 for the axis of the file, 1 for the one
// already stored, 2 for the targeted one. The second index is start, end or length.
void setTarget(loadFileFromFoldDlg& dlg, const QString& start, const QString& end, const QString& length)
{
    dlg.axisEdit(2, 0)->setText(start);
    dlg.axisEdit(2, 1)->setText(end);
    dlg.axisEdit(2, 2)->setText(length);
}

} // namespace

TEST(FolderLoaderPreview, TextFilesAreSplitAsTheOptionsSay)
{
    const struct
    {
        const char* file;
        int separator; // 0 auto, 1 blank, 2 tab, 3 comma, 4 semicolon
        bool transposed;
        // What the table shows after any transposition. Short lines are filled up with empty
        // cells, so all rows have the width of the longest.
        QVector<QStringList> cells;
    } cases[] = {
        {"comma.csv", 3, false, {{"1", "", "3"}, {"4", "5", ""}}},
        {"mixed.txt", 0, false, {{"a", "b", "c", ""}, {"1", "2", "", ""}, {"3", "4", "", ""}, {"5", "6", "", "7"}}},
        {"blank.txt", 1, false, {{"1", "2", "3"}, {"4", "", "6"}}},
        {"semicolon.txt", 4, false, {{"1", "2", "3"}, {"4", "5", "6"}}},
        {"tab.txt", 2, true, {{"1", "4"}, {"2", "5"}, {"3", "6"}}},
    };
    NodeMatrix target(QStringLiteral("t"));
    for (const auto& c : cases) {
        loadFileFromFoldDlg dlg(&target);
        // Separator and transposition are set before the file is listed, so the very first preview
        // already has to follow them.
        dlg.separatorButton(c.separator)->setChecked(true);
        dlg.transposeBox()->setChecked(c.transposed);
        openFiles(dlg, kFolder, {c.file});
        ASSERT_EQ(dlg.preview()->model()->rowCount(), c.cells.size()) << c.file;
        for (int r = 0; r < c.cells.size(); ++r)
            EXPECT_EQ(previewRow(dlg, r), c.cells[r]) << c.file << " row " << r;
        // The limits of the spin boxes come from the table as shown, so for the transposed file
        // they are 3 rows and 2 columns.
        EXPECT_EQ(dlg.deletedRows()->maximum(), c.cells.size()) << c.file;
        EXPECT_EQ(dlg.retainedColumns()->maximum(), c.cells[0].size()) << c.file;
        EXPECT_TRUE(dlg.applyButton()->isEnabled());
        EXPECT_TRUE(dlg.sheetList()->isHidden());
    }
}

TEST(FolderLoaderPreview, SpcFilesAndWorkbooks)
{
    NodeMatrix target(QStringLiteral("t"));
    loadFileFromFoldDlg dlg(&target);
    // Evenly spaced X falling from 10000 to 4000: shown rising, every spectrum turned.
    openFiles(dlg, QStringLiteral(VELTRANE_TEST_DATA_DIR "/spectra"), {"k32_multi.spc", "k_type3.spc"});
    ASSERT_EQ(dlg.preview()->model()->rowCount(), 3);
    EXPECT_EQ(previewRow(dlg, 0), (QStringList{"4000", "5500", "7000", "8500", "10000"}));
    EXPECT_EQ(previewRow(dlg, 1), (QStringList{"123456", "0", "100", "-7", "5"}));
    EXPECT_EQ(previewRow(dlg, 2), (QStringList{"0.75", "262144", "-3", "2", "1"}));
    // Spectra have no separators and a fixed orientation, so both options are switched off while
    // such a file is current.
    EXPECT_FALSE(dlg.separatorButton(3)->isEnabled());
    EXPECT_FALSE(dlg.transposeBox()->isEnabled());
    EXPECT_TRUE(dlg.applyButton()->isEnabled());

    // An X array per subfile: the first subfile's X and Y, then the others on that X
    // (subfile 2 holds 37 i - 1000 at X = 1002 + i / 2, the first X is 1001 + k / 2).
    dlg.fileList()->removeItem(0);
    // Taken after the removal, when the second file has become the current one.
    const QAbstractItemModel* model = dlg.preview()->model();
    // The X row on top and one row for each of three subfiles.
    ASSERT_EQ(model->rowCount(), 4);
    ASSERT_EQ(model->columnCount(), 100);
    EXPECT_DOUBLE_EQ(model->index(0, 3).data().toDouble(), 1002.5);
    EXPECT_DOUBLE_EQ(model->index(1, 3).data().toDouble(), -0.25);
    // Column 10 stands at X = 1001 + 10 / 2 = 1006. Subfile 2 reaches that X at i = (1006 - 1002)
    // * 2 = 8, hence the 8 in the expected value.
    EXPECT_DOUBLE_EQ(model->index(2, 10).data().toDouble(), 37.0 * 8 - 1000);

    // A workbook offers its sheets; the preview honours the transposition.
    openFiles(dlg, kFolder, {"two.xlsx"});
    ASSERT_EQ(dlg.sheetList()->count(), 2);
    EXPECT_EQ(dlg.sheetList()->itemText(1), "Second");
    EXPECT_EQ(previewRow(dlg, 0), (QStringList{"s1", "1", "2.5", ""}));
    // The preview is rebuilt on the spot, without listing the file again: 2 rows of 4 cells become
    // 4 rows of 2.
    dlg.transposeBox()->setChecked(true);
    EXPECT_EQ(previewRow(dlg, 2), (QStringList{"2.5", "4.25"}));
    EXPECT_EQ(dlg.deletedRows()->maximum(), 4);
    dlg.sheetList()->setCurrentIndex(1);
    // The transposition still holds for the second sheet, so its name column appears as the first
    // row.
    EXPECT_EQ(previewRow(dlg, 0), (QStringList{"s3", "s4"}));

    // .xls numbers keep every digit; whole numbers show no decimal point.
    dlg.transposeBox()->setChecked(false);
    openFiles(dlg, QStringLiteral(VELTRANE_TEST_DATA_DIR "/import"), {"spectra.xls"});
    ASSERT_EQ(dlg.sheetList()->count(), 1);
    EXPECT_EQ(previewRow(dlg, 2), (QStringList{"S2", "10.25", "0.1234567890123", "3", "100000"}));
}

TEST(FolderLoaderPreview, CoordinateFieldsFollowThePreview)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    // Three rows of ten: 400 to 409, 410 to 419 and 420 to 429.
    writeText(dir, "wide.csv", grid(3, 10, 400));
    NodeMatrix target(QStringLiteral("t"));
    loadFileFromFoldDlg dlg(&target);
    openFiles(dlg, dir.path(), {"wide.csv"});

    // Mode 1 takes the axis from a row of the file, mode 2 from typed values, and mode 0 uses no
    // axis.
    dlg.modeList()->setCurrentIndex(1);
    EXPECT_TRUE(dlg.locationEdit()->isEnabled());
    // Rows are counted from 1, so this is the row from 410 to 419. Its ends and length fill the
    // fields of the file and are also proposed as the target.
    dlg.locationEdit()->setText("2");
    EXPECT_EQ(dlg.axisEdit(0, 0)->text(), "410");
    EXPECT_EQ(dlg.axisEdit(2, 1)->text(), "419");
    EXPECT_EQ(dlg.axisEdit(2, 2)->text(), "10");
    // The two locations just outside the three rows. Both must set the fields to 0 and not leave
    // the values of the row chosen before.
    for (const char* location : {"0", "4"}) {
        dlg.locationEdit()->setText(location);
        for (int row : {0, 2})
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(dlg.axisEdit(row, c)->text(), "0") << location;
    }

    dlg.modeList()->setCurrentIndex(2);
    EXPECT_FALSE(dlg.locationEdit()->isEnabled());
    EXPECT_TRUE(dlg.axisEdit(0, 0)->isEnabled());
    dlg.deleteHeaderBox()->setChecked(true);
    dlg.retainHeaderBox()->setChecked(true);
    dlg.deletedColumns()->setValue(1);
    dlg.retainedColumns()->setValue(1);
    // Of ten columns one is deleted and one kept as a header, which leaves 8 for data; the length
    // follows the spin boxes without any further action.
    EXPECT_EQ(dlg.axisEdit(0, 2)->text(), "8");
    EXPECT_EQ(dlg.axisEdit(2, 2)->text(), "8");
    // A deleted column disappears from the preview, while the retained header column stays in
    // sight.
    EXPECT_TRUE(dlg.preview()->isColumnHidden(0));
    EXPECT_FALSE(dlg.preview()->isColumnHidden(1));

    dlg.modeList()->setCurrentIndex(0);
    EXPECT_FALSE(dlg.axisEdit(2, 0)->isEnabled());
    EXPECT_EQ(dlg.axisEdit(2, 2)->text(), "");
}

// The window fits the screen it opens on, however wide its options are: they
// scroll where the screen is the smaller.
TEST(FolderLoaderPreview, TheWindowFitsTheScreen)
{
    NodeMatrix target(QStringLiteral("t"));
    loadFileFromFoldDlg dlg(&target);
    dlg.show();
    // Read after show, because the frame around a window is known only once it is on the screen,
    // and the comparison includes that frame.
    const QRect screen = dlg.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(dlg.frameGeometry()))
        << dlg.frameGeometry().width() << " x " << dlg.frameGeometry().height() << " on " << screen.width() << " x "
        << screen.height();
}

// OK, Cancel and Apply lie outside the scrolled options, whole in view at
// the width each screen gives the window and wherever the options are
// scrolled to.
TEST(FolderLoaderPreview, TheButtonsStayInViewWhereTheOptionsScroll)
{
    NodeMatrix target(QStringLiteral("t"));
    loadFileFromFoldDlg dlg(&target);
    auto* scroll = dlg.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QPushButton* cancel = nullptr;
    // The dialog has an accessor for OK and for Apply, but Cancel is looked up by its label.
    for (QPushButton* button : dlg.findChildren<QPushButton*>())
        if (button->text() == "Cancel")
            cancel = button;
    ASSERT_NE(cancel, nullptr);
    dlg.show();
    bool scrolled = false;
    for (const QSize screen : {QSize(800, 600), QSize(1280, 1024), QSize(1600, 900)}) {
        // The available area is passed in, so widths are tried that the screen running the test
        // may not have.
        dlg.fitTo(QRect(QPoint(0, 0), screen));
        // Resizing and scrolling take effect through posted events; without handling them here the
        // geometry read below could be the old one.
        QApplication::processEvents();
        ASSERT_LE(dlg.width(), screen.width());
        QScrollBar* bar = scroll->horizontalScrollBar();
        // Remembers whether at least one of the widths needed the scroll bar. Otherwise the loop
        // could pass without having scrolled at all.
        scrolled = scrolled || bar->maximum() > 0;
        // Where everything fits, both ends are the same position and the check simply runs twice.
        for (const int at : {bar->minimum(), bar->maximum()}) {
            bar->setValue(at);
            QApplication::processEvents();
            for (QPushButton* button : {dlg.okButton(), cancel, dlg.applyButton()}) {
                SCOPED_TRACE(QStringLiteral("%1 at %2 px, scrolled to %3").arg(button->text()).arg(screen.width()).arg(at).toStdString());
                EXPECT_FALSE(scroll->isAncestorOf(button));
                EXPECT_TRUE(button->isVisible());
                // The visible region leaves out whatever a parent clips, so it equals the full
                // rectangle only when no edge is cut off.
                EXPECT_EQ(button->visibleRegion(), QRegion(button->rect()));
                // The button's corner is translated into dialog coordinates first, since its own
                // position is relative to its direct parent.
                EXPECT_TRUE(dlg.rect().contains(QRect(button->mapTo(&dlg, QPoint(0, 0)), button->size())));
            }
        }
    }
    // At the narrowest the options are wider than the window, so the case the
    // buttons left is walked.
    EXPECT_TRUE(scrolled);
}

TEST(FolderLoaderPreview, TickedFilesAreListedInTickingOrder)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    writeText(dir, "a.txt", grid(2, 2));
    writeText(dir, "b.txt", "");
    NodeMatrix target(QStringLiteral("t"));
    loadFileFromFoldDlg dlg(&target);
    dlg.folderTree()->selectPath(dir.path());
    QTreeWidget* list = dlg.folderTree()->fileList();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // The files are children of one top-level item, in name order.
    QTreeWidgetItem* group = list->topLevelItem(0);
    QTreeWidgetItem* a = group->child(0);
    QTreeWidgetItem* b = group->child(1);
    b->setCheckState(0, Qt::Checked);
    // An empty file: an empty table, nothing to apply.
    EXPECT_EQ(dlg.preview()->model()->rowCount(), 0);
    EXPECT_FALSE(dlg.applyButton()->isEnabled());
    EXPECT_FALSE(dlg.okButton()->isEnabled());
    // b was ticked first, but it is unticked and ticked again after a. That moves it to the end,
    // so the list reads a, b and not b, a.
    a->setCheckState(0, Qt::Checked);
    b->setCheckState(0, Qt::Unchecked);
    b->setCheckState(0, Qt::Checked);
    ASSERT_EQ(dlg.fileList()->count(), 2);
    EXPECT_EQ(dlg.fileList()->itemText(0), "a.txt");
    EXPECT_EQ(dlg.fileList()->itemText(1), "b.txt");
    // Another folder empties the list.
    dlg.folderTree()->selectPath(QDir::tempPath());
    EXPECT_EQ(dlg.fileList()->count(), 0);
}

TEST(FolderLoader, GeneratedAxisStacksFilesOfOneWidthAndAsksAboutOthers)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    writeText(dir, "a.txt", grid(4, 5));
    writeText(dir, "b.txt", grid(4, 5, 100));
    writeText(dir, "c.txt", grid(4, 6));
    writeText(dir, "one.txt", grid(1, 5, 7));
    for (QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::No}) {
        NodeMatrix target(QStringLiteral("t"));
        loadFileFromFoldDlg dlg(&target);
        Boxes boxes({answer});
        openFiles(dlg, dir.path(), {"a.txt", "b.txt", "c.txt"});
        // With this box ticked one Apply goes through all files listed; without it, it stops after
        // the current one.
        dlg.sameSettingBox()->setChecked(true);
        EXPECT_TRUE(dlg.btnAppRespond());
        // One question for c.txt, whose 6 columns do not match the 5 that the first file set.
        EXPECT_EQ(boxes.texts,
                  QStringList{"The Current File is Ignored for Processing because of No Matching of Data Size."});
        ASSERT_EQ(target.getMat()->n_rows, 8u);
        // Row 5 of the stack is the second row of b.txt: 100 + 10 * 1 + 2 = 112.
        EXPECT_EQ((*target.getMat())(5, 2), 112);
        // The number in brackets counts rows within the file, so row 4 starts again at 1.
        EXPECT_EQ(target.getRowNames().value(0).value(4), "b.txt(1)");
        EXPECT_EQ(target.getRowNamesTitles(), QVector<QString>{"file"});
        // Without header rows the columns are numbered names under the title V.
        EXPECT_EQ(target.getColNames(), (QVector<QStringList>{{"v1", "v2", "v3", "v4", "v5"}}));
        EXPECT_EQ(target.getColNamesTitles(), QVector<QString>{"V"});
        EXPECT_TRUE(target.isX_Empty());
        // Yes drops the file that did not fit from the list; No leaves it there for another
        // attempt with other settings.
        EXPECT_EQ(dlg.fileList()->count(), answer == QMessageBox::Yes ? 0 : 1);
        EXPECT_TRUE(dlg.okButton()->isEnabled());

        // A second Apply appends below; one data row takes the file's name alone.
        dlg.fileList()->clear();
        openFiles(dlg, dir.path(), {"one.txt"});
        EXPECT_TRUE(dlg.btnAppRespond());
        // The eight rows of the first Apply and one more. The dialog keeps no rows of its own
        // between Applies; they are in the target.
        ASSERT_EQ(target.getMat()->n_rows, 9u);
        EXPECT_EQ(target.getRowNames().value(0).value(8), "one.txt");
        EXPECT_EQ(target.getRowGUIDs().size(), 9);
    }
}

TEST(FolderLoader, HeaderRowsAndColumnsNameTheData)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    for (const char* name : {"a.csv", "b.csv", "c.csv"})
        writeText(dir, name, QStringLiteral("skip,skip,skip,skip\n-,-,w1,w2\nr1,7,1,2\nr2,8,3,4\n"));
    // hc is the number of columns kept as headers. The first line is deleted and the second names
    // the columns, so two data rows remain per file.
    for (int hc : {1, 2}) {
        NodeMatrix target(QStringLiteral("t"));
        loadFileFromFoldDlg dlg(&target);
        Boxes boxes;
        openFiles(dlg, dir.path(), {"a.csv", "b.csv", "c.csv"});
        dlg.sameSettingBox()->setChecked(true);
        dlg.deleteHeaderBox()->setChecked(true);
        dlg.deletedRows()->setValue(1);
        dlg.retainHeaderBox()->setChecked(true);
        dlg.retainedRows()->setValue(1);
        dlg.retainedColumns()->setValue(hc);
        ASSERT_TRUE(dlg.btnAppRespond());
        EXPECT_TRUE(boxes.texts.isEmpty());
        // Four columns in the file less the header columns: 3 or 2.
        const int data = 4 - hc;
        ASSERT_EQ(target.getMat()->n_rows, 6u);
        ASSERT_EQ(int(target.getMat()->n_cols), data);
        // A single header column is titled #, several are numbered.
        EXPECT_EQ(target.getRowNamesTitles(),
                  hc == 1 ? (QVector<QString>{"file", "#"}) : (QVector<QString>{"file", "#1", "#2"}));
        EXPECT_EQ(target.getRowNames().value(1), (QStringList{"r1", "r2", "r1", "r2", "r1", "r2"}));
        if (hc == 2) {
            // The second header column holds 7 and 8 in each file; row 5 is the last row of c.csv.
            EXPECT_EQ(target.getRowNames().value(2).value(5), "8");
        }
        EXPECT_EQ(target.getRowNames().value(0).value(3), "b.csv(2)");
        // Every pass adds its own header row.
        EXPECT_EQ(target.getColNamesTitles(), (QVector<QString>{"V", "V", "V"}));
        EXPECT_EQ(target.getColNames().value(0).last(), "w2");
    }
}

TEST(FolderLoader, AxisRowIsResampledOntoTheTargetedAxis)
{
    // Reference rows: numpy's interp onto 201 points (tests/reference/make_import_fixtures.py).
    arma::Mat<double> expected;
    ASSERT_TRUE(expected.load(QStringLiteral(VELTRANE_TEST_DATA_DIR "/import/axis101_on201.expected").toStdString(),
                              arma::raw_ascii));
    NodeMatrix target(QStringLiteral("t"));
    loadFileFromFoldDlg dlg(&target);
    Boxes boxes;
    openFiles(dlg, kFolder, {"axis101.csv"});
    dlg.modeList()->setCurrentIndex(1);
    dlg.locationEdit()->setText("1");
    // The length of the axis row found in the file, offered as the target until it is overwritten.
    EXPECT_EQ(dlg.axisEdit(2, 2)->text(), "101");
    // 201 points from 400 to 800 lie 2 apart, so the point at index 1 is 402.
    setTarget(dlg, "400", "800", "201");
    ASSERT_TRUE(dlg.btnAppRespond());
    ASSERT_EQ(target.getMat()->n_rows, 2u);
    ASSERT_EQ(target.getMat()->n_cols, 201u);
    // Compared with a small tolerance, because two interpolation routines may round differently in
    // the last digits.
    EXPECT_LT(arma::abs(*target.getMat() - expected).max(), 1e-12);
    EXPECT_EQ(target.getX_Title(), QVector<QString>{"X"});
    EXPECT_DOUBLE_EQ(target.getRowX()(1), 402.0);
    EXPECT_EQ(target.getRowX()(200), 800.0);

    // A second Apply on another axis (500..700 in steps of 2, points the first
    // one holds): the stored rows keep their values there and stay on top.
    const arma::Mat<double> before = *target.getMat();
    openFiles(dlg, kFolder, {"axis101.csv"});
    dlg.locationEdit()->setText("1");
    setTarget(dlg, "500", "700", "101");
    ASSERT_TRUE(dlg.btnAppRespond());
    ASSERT_EQ(target.getMat()->n_rows, 4u);
    ASSERT_EQ(target.getMat()->n_cols, 101u);
    // The new axis starts at 500 = 400 + 50 * 2 and ends at 700 = 400 + 150 * 2, so it matches
    // columns 50 to 150 of the old one and no value should change.
    EXPECT_LT(arma::abs(target.getMat()->rows(0, 1) - before.cols(50, 150)).max(), 1e-12);
    EXPECT_LT(arma::abs(target.getMat()->rows(2, 3) - expected.cols(50, 150)).max(), 1e-12);
    EXPECT_EQ(target.getRowNames().value(0), (QStringList{"axis101.csv(1)", "axis101.csv(2)", "axis101.csv(1)",
                                                          "axis101.csv(2)"}));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST(FolderLoader, PairModeKeepsTheYRows)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    // x, y, x, y, x, y with a name column; x runs 1..4.
    writeText(dir, "pairs.csv", "n0,1,2,3,4\nn1,10,20,30,40\nn2,1,2,3,4\nn3,5,6,7,8\nn4,1,2,3,4\nn5,0,0,0,4\n");
    NodeMatrix target(QStringLiteral("t"));
    loadFileFromFoldDlg dlg(&target);
    Boxes boxes;
    openFiles(dlg, dir.path(), {"pairs.csv"});
    // The name column is kept as a header, so the x rows begin with 1 and not with a text.
    dlg.retainHeaderBox()->setChecked(true);
    dlg.retainedColumns()->setValue(1);
    dlg.modeList()->setCurrentIndex(1);
    dlg.locationEdit()->setText("1");
    dlg.pairModeBox()->setChecked(true);
    // Seven points from 1 to 4 put one new point halfway between each two old ones.
    setTarget(dlg, "1", "4", "7");
    ASSERT_TRUE(dlg.btnAppRespond());
    // Of six rows the three x rows are used up as axes; the names that remain are those of the y
    // rows.
    ASSERT_EQ(target.getMat()->n_rows, 3u);
    EXPECT_EQ(target.getRowNames().value(1), (QStringList{"n1", "n3", "n5"}));
    // Between 10 and 20 the new point is 15. In the last row the values 0 and 4 at x = 3 and 4
    // give 2 at 3.5.
    const arma::Mat<double> expected{{10, 15, 20, 25, 30, 35, 40}, {5, 5.5, 6, 6.5, 7, 7.5, 8}, {0, 0, 0, 0, 0, 2, 4}};
    EXPECT_TRUE(arma::approx_equal(*target.getMat(), expected, "absdiff", 1e-12));
}

TEST(FolderLoader, SettingsThatCannotBeUsedStoreNothing)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    writeText(dir, "f.csv", grid(3, 6, 400));
    writeText(dir, "flat.csv", "5,5,5,5\n1,2,3,4\n");
    writeText(dir, "single.csv", "1\n2\n");
    const QString check = "Please Check and Re-set the Targeted Parameters.";
    const struct
    {
        const char* name;
        const char* file;
        int mode;
        // Used in mode 1 alone; the fileEnd below is used in mode 2 alone. The unused one is empty
        // in every case.
        const char* location;
        const char* fileEnd;
        // Start, end and length, in the order setTarget takes them.
        const char* target[3];
        // All boxes in order of appearance, so an extra or missing message fails as well.
        QStringList texts;
    } cases[] = {
        {"location 0", "f.csv", 1, "0", "", {"400", "405", "6"}, {check, "Load Failed"}},
        {"location N+1", "f.csv", 1, "4", "", {"400", "405", "6"}, {check, "Load Failed"}},
        {"targeted length 0", "f.csv", 1, "1", "", {"400", "405", "0"}, {check, "Load Failed"}},
        {"targeted end 0", "f.csv", 2, "", "5", {"0", "0", "6"}, {check, "Load Failed"}},
        {"way 2 with end 0", "f.csv", 2, "", "0", {"1", "5", "6"},
         {"Illegal Parameters Found, and Targeted Parameters Applied to Re-set them.", "Load Failed"}},
        {"constant axis row", "flat.csv", 1, "1", "", {"1", "4", "4"},
         {"No Chemical Coordinate Included in the Current File, Skip it the Next One?", "Load Failed"}},
        // One data column is no axis: the interpolation refuses, one message.
        {"way 2 on one column", "single.csv", 2, "", "5", {"1", "5", "5"}, {"Load Failed"}},
    };
    for (const auto& c : cases) {
        NodeMatrix target(QStringLiteral("t"));
        loadFileFromFoldDlg dlg(&target);
        // No is the answer to the question about skipping a file, and it keeps that file in the
        // list. Boxes that only inform do not use it up.
        Boxes boxes({QMessageBox::No});
        openFiles(dlg, dir.path(), {c.file});
        dlg.modeList()->setCurrentIndex(c.mode);
        if (c.mode == 1) {
            dlg.locationEdit()->setText(c.location);
        } else {
            dlg.axisEdit(0, 0)->setText("1");
            dlg.axisEdit(0, 1)->setText(c.fileEnd);
        }
        // Comes last, since choosing a mode or a location writes into the same fields.
        setTarget(dlg, c.target[0], c.target[1], c.target[2]);
        EXPECT_FALSE(dlg.btnAppRespond()) << c.name;
        EXPECT_EQ(boxes.texts, c.texts) << c.name;
        EXPECT_TRUE(target.isMatEmpty()) << c.name;
        EXPECT_EQ(dlg.fileList()->count(), 1) << c.name;
        EXPECT_FALSE(dlg.applied()) << c.name;
        if (c.mode == 2) {
            // The length of the file's axis is the number of its data columns, 1 for single.csv
            // and 6 for f.csv, whatever start and end were typed.
            EXPECT_EQ(dlg.axisEdit(0, 2)->text(), QString(c.file) == "single.csv" ? "1" : "6") << c.name;
        }
    }
}

TEST(FolderLoader, IgnoreAndWorkbooksMoveThroughTheList)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    writeText(dir, "a.txt", grid(2, 3));
    // Two sheets of a name column and three numbers over two rows.
    auto row = [](int r, const QByteArray& name, const QList<QByteArray>& numbers) {
        // Column A takes the name as an inline string, so no table of shared strings is needed;
        // the numbers start in column B, which is why j + 2 is used.
        QByteArray cells = "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r)
                           + "\" t=\"inlineStr\"><is><t>" + name + "</t></is></c>";
        for (int j = 0; j < numbers.size(); ++j)
            cells += "<c r=\"" + GeneratedWorkbooks::columnName(j + 2) + QByteArray::number(r) + "\"><v>" + numbers[j]
                     + "</v></c>";
        return cells + "</row>";
    };
    ASSERT_TRUE(GeneratedWorkbooks::writeXlsxSheets(
        dir.filePath("two.xlsx"), {{"First", row(1, "s1", {"1", "2.5", "2"}) + row(2, "s2", {"3", "4.25", "5"})},
                                   {"Second", row(1, "s3", {"6", "7.5", "8"}) + row(2, "s4", {"9", "10.75", "11"})}}));
    NodeMatrix target(QStringLiteral("t"));
    loadFileFromFoldDlg dlg(&target);
    Boxes boxes;
    openFiles(dlg, dir.path(), {"a.txt", "two.xlsx"});
    // With this box ticked Apply passes over the current file without reading it into the target.
    // It returns false, as nothing was stored, and makes the next file current.
    dlg.ignoreBox()->setChecked(true);
    EXPECT_FALSE(dlg.btnAppRespond());
    EXPECT_EQ(dlg.fileList()->currentText(), "two.xlsx");
    // Moving on to the workbook has to load its sheets, just as choosing it by hand would.
    EXPECT_EQ(dlg.sheetList()->count(), 2);
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_TRUE(target.isMatEmpty());

    // Both sheets in one Apply, all rows named after the workbook.
    dlg.ignoreBox()->setChecked(false);
    // Here the option runs through the sheets of a workbook as it does through the files of a
    // list.
    dlg.sameSettingBox()->setChecked(true);
    dlg.retainHeaderBox()->setChecked(true);
    dlg.retainedColumns()->setValue(1);
    ASSERT_TRUE(dlg.btnAppRespond());
    EXPECT_EQ(dlg.fileList()->count(), 0);
    EXPECT_EQ(target.getRowNames().value(0),
              (QStringList{"two.xlsx(1)", "two.xlsx(2)", "two.xlsx(1)", "two.xlsx(2)"}));
    EXPECT_EQ(target.getRowNames().value(1), (QStringList{"s1", "s2", "s3", "s4"}));
    // The name column is not part of the data, so column 2 is the third number of s1. The check in
    // row 3 falls on s4, from the second sheet.
    EXPECT_EQ((*target.getMat())(0, 2), 2.0);
    EXPECT_EQ((*target.getMat())(3, 1), 10.75);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// A sheet of one column: an .xls one is read, ten samples of one variable or,
// transposed, one sample of ten; an .xlsx worksheet is offered only when its
// cells span two rows and two columns, and the user learns so, where an empty
// preview and a bare "Load Failed" told nothing.
// Sheets of one column, 10 rows high and as high as a worksheet goes
// (1,048,576 rows): an .xls one loads its cells, as far as it holds them;
// an .xlsx one is not offered, and the loader says why.
TEST(FolderLoader, OneColumnSheets)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    // Cell (i, 0) holds i; the tall sheet claims 1,048,576 rows around the same ten.
    ASSERT_TRUE(GeneratedWorkbooks::writeXlsGrid(dir.filePath("column.xls"), 10, 1));
    // Row and column of the cells to be written, both counted from 0; the size claimed for the
    // sheet is passed separately.
    std::vector<std::pair<std::uint32_t, std::uint16_t>> ten;
    for (std::uint32_t i = 0; i < 10; ++i)
        ten.emplace_back(i, 0);
    ASSERT_TRUE(GeneratedWorkbooks::writeXls(dir.filePath("tall.xls"), 1048576, 1, ten));
    std::vector<GeneratedWorkbooks::XlsxCell> cells;
    for (int i = 1; i <= 10; ++i)
        cells.push_back({i, 1, QByteArray::number(i), {}});
    ASSERT_TRUE(GeneratedWorkbooks::writeXlsx(dir.filePath("column.xlsx"), cells));
    // One more cell in the last possible row stretches the sheet to full height, still in a single
    // column.
    cells.push_back({1048576, 1, "11", {}});
    ASSERT_TRUE(GeneratedWorkbooks::writeXlsx(dir.filePath("tall.xlsx"), cells));
    writeText(dir, "pair.txt", grid(10, 2));

    for (const char* file : {"column.xls", "tall.xls"})
        for (const bool transposed : {false, true}) {
            SCOPED_TRACE(std::string(file) + (transposed ? " transposed" : " as stored"));
            NodeMatrix target(QStringLiteral("t"));
            loadFileFromFoldDlg dlg(&target);
            Boxes boxes;
            // Set before the file is opened, so the sheet is transposed from its first preview on.
            dlg.transposeBox()->setChecked(transposed);
            openFiles(dlg, dir.path(), {file});
            ASSERT_TRUE(dlg.btnAppRespond());
            // A column of ten values. As stored it must match directly, ten samples of one
            // variable; transposed it is one row of ten. For the tall sheet this also shows that
            // the claimed rows without cells add nothing.
            const arma::mat values = arma::regspace(0, 9);
            EXPECT_TRUE(
                arma::approx_equal(*target.getMat(), transposed ? arma::mat(values.t()) : values, "absdiff", 0.0));
            EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('\n').toStdString();
        }

    for (const QString file : {"column.xlsx", "tall.xlsx"}) {
        SCOPED_TRACE(file.toStdString());
        NodeMatrix target(QStringLiteral("t"));
        loadFileFromFoldDlg dlg(&target);
        Boxes boxes;
        // The text file goes first, so that the workbook becomes current through the Apply and not
        // by being opened.
        openFiles(dlg, dir.path(), {"pair.txt", file});
        ASSERT_TRUE(dlg.btnAppRespond());
        ASSERT_EQ(target.getMat()->n_rows, 10u);
        // The workbook is previewed next.
        const QString why = "No sheet of \"" + file
                            + "\" can be loaded: a worksheet is offered only when its cells span at least two rows "
                              "and two columns.";
        // The Apply itself succeeded, so this message comes from the preview of the next file.
        EXPECT_EQ(boxes.texts, QStringList{why});
        EXPECT_EQ(dlg.sheetList()->count(), 0);
        EXPECT_EQ(dlg.preview()->model()->rowCount(), 0);
        EXPECT_FALSE(dlg.applyButton()->isEnabled());
        // OK stays enabled after an Apply; it reads nothing and says why.
        boxes.texts.clear();
        // Called directly, so the reading behind OK is tested apart from the click.
        dlg.btnOKRespond();
        EXPECT_EQ(boxes.texts, QStringList{"Load Failed\n" + why});
        // The rows of pair.txt are still there and have not been stored a second time.
        EXPECT_EQ(target.getMat()->n_rows, 10u);
        EXPECT_EQ(dlg.fileList()->currentText(), file);
    }
}

// A damaged .xlsx offers no sheet either, for its own reason.
TEST(FolderLoader, ADamagedWorkbookSaysWhyItShowsNothing)
{
    NodeMatrix target(QStringLiteral("t"));
    loadFileFromFoldDlg dlg(&target);
    Boxes boxes;
    // Boxes already exists at this point because the failure is reported while the file is being
    // previewed, before any Apply.
    openFiles(dlg, QStringLiteral(VELTRANE_TEST_DATA_DIR "/import"), {"truncated.xlsx"});
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith("Open file '" VELTRANE_TEST_DATA_DIR "/import/truncated.xlsx' failed\n"))
        << boxes.texts[0].toStdString();
    // Asks that some text follows the line break, without fixing its wording.
    EXPECT_GT(boxes.texts[0].size(), boxes.texts[0].indexOf('\n') + 1) << "the reason follows";
    EXPECT_EQ(dlg.sheetList()->count(), 0);
    EXPECT_EQ(dlg.preview()->model()->rowCount(), 0);
}

// A file whose data cells are not all numbers is refused, as every reader of
// the program refuses it, and the box names the first such cell and tells how
// few hold a number; a workbook of no cells says it holds no data. Nothing is
// stored and the file stays listed.
TEST(FolderLoader, CellsThatHoldNoNumberAreRefusedAndNamed)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    // One text in A1 of a sheet that claims 4,194,304 rows.
    ASSERT_TRUE(GeneratedWorkbooks::writeXlsSheets(dir.filePath("name.xls"), {{"S", 4194304, 1, {}, {{0, 0, "Name"}}}}));
    // A 3 x 3 block at A1 and one number at XFD50: 10 cells over 50 x 16,384.
    std::vector<GeneratedWorkbooks::XlsxCell> sparse;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            sparse.push_back({i, j, QByteArray::number(10 * i + j), {}});
    // The far cell stretches the sheet to 50 x 16384 = 819200 cells, of which 9 + 1 hold a number.
    // Going along row 1, the first one without a number is the fourth.
    sparse.push_back({50, 16384, "7", {}});
    ASSERT_TRUE(GeneratedWorkbooks::writeXlsx(dir.filePath("sparse.xlsx"), sparse));
    ASSERT_TRUE(GeneratedWorkbooks::writeXlsx(dir.filePath("empty.xlsx"), QByteArray()));
    // The middle field of the second line is empty, which leaves 5 numbers in 6 cells.
    writeText(dir, "gap.txt", "1,2,3\n4,,6\n");
    const QString noData = "The file \"empty.xlsx\" holds no data.";
    // For name.xls the message counts 1 data cell, not the 4,194,304 rows claimed; the sheet is as
    // large as the cells it holds. Positions in the messages are counted from 1.
    const struct
    {
        const char* file;
        QStringList boxes;
    } cases[] = {
        {"name.xls",
         {"The sheet \"S\" of the file \"name.xls\" is not loaded: cell(1, 1) holds no number (\"Name\"), and 0 of "
          "its 1 data cells hold one."}},
        {"sparse.xlsx",
         {"The sheet \"S\" of the file \"sparse.xlsx\" is not loaded: cell(1, 4) holds no number, and 10 of its "
          "819200 data cells hold one."}},
        {"gap.txt",
         {"The file \"gap.txt\" is not loaded: cell(2, 2) holds no number, and 5 of its 6 data cells hold one."}},
        // Said when it is previewed, and again by Apply.
        {"empty.xlsx", {noData, "Load Failed\n" + noData}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        NodeMatrix target(QStringLiteral("t"));
        loadFileFromFoldDlg dlg(&target);
        Boxes boxes;
        openFiles(dlg, dir.path(), {c.file});
        EXPECT_FALSE(dlg.btnAppRespond());
        // For empty.xlsx the list has two entries, because openFiles previews it and btnAppRespond
        // then tries to load it.
        EXPECT_EQ(boxes.texts, c.boxes);
        EXPECT_TRUE(target.isMatEmpty());
        EXPECT_EQ(dlg.fileList()->currentText(), c.file);
    }
}

// A boolean cell reads as File > Import reads it, TRUE as 1 and FALSE as 0,
// where it refused the whole sheet; a text beside it is still refused.
TEST(FolderLoader, BooleanCellsReadAsFileImportReadsThem)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    // TRUE stands in C2 and FALSE in B3, each among numbers, so a boolean that was dropped or
    // shifted would show in the matrix.
    const QByteArray rows = "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c><c r=\"C1\"><v>3</v></c></row>"
                            "<row r=\"2\"><c r=\"A2\"><v>4</v></c><c r=\"B2\"><v>5</v></c>"
                            "<c r=\"C2\" t=\"b\"><v>1</v></c></row>"
                            "<row r=\"3\"><c r=\"A3\"><v>7</v></c><c r=\"B3\" t=\"b\"><v>0</v></c>"
                            "<c r=\"C3\"><v>9</v></c></row>";
    ASSERT_TRUE(GeneratedWorkbooks::writeXlsx(dir.filePath("flags.xlsx"), rows));
    const arma::mat expected{{1, 2, 3}, {4, 5, 1}, {7, 0, 9}};

    // Declared outside the block below, because its matrix is compared again with the other import
    // after the dialog has closed.
    NodeMatrix target(QStringLiteral("t"));
    {
        loadFileFromFoldDlg dlg(&target);
        Boxes boxes;
        openFiles(dlg, dir.path(), {"flags.xlsx"});
        // The preview shows the boolean as a word; it becomes 1 only when it is stored.
        ASSERT_EQ(dlg.preview()->model()->index(1, 2).data().toString(), "true");
        EXPECT_TRUE(dlg.btnAppRespond());
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('\n').toStdString();
    }
    ASSERT_FALSE(target.isMatEmpty());
    EXPECT_TRUE(arma::approx_equal(*target.getMat(), expected, "absdiff", 0.0));

    NodeProject root(QStringLiteral("P"));
    loadDataFromExcelDlg2 import(dir.filePath("flags.xlsx"), &root);
    ImportedMatrix parts;
    // Builds the data of the other import without showing its dialog. It has to equal what the
    // folder loader stored, cell by cell and without tolerance.
    ASSERT_TRUE(import.buildMatrixParts(parts));
    EXPECT_TRUE(arma::approx_equal(parts.data, *target.getMat(), "absdiff", 0.0));
}

// Once the Applies have stored every file listed, OK ends the dialog; what
// they stored stays.
TEST(FolderLoader, OkAfterTheLastFileWasAppliedEndsTheDialog)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    writeText(dir, "a.txt", grid(2, 3));
    NodeMatrix target(QStringLiteral("t"));
    loadFileFromFoldDlg dlg(&target);
    Boxes boxes;
    // Shown, since otherwise the dialog would count as not visible before OK was pressed at all.
    dlg.show();
    openFiles(dlg, dir.path(), {"a.txt"});
    ASSERT_TRUE(dlg.btnAppRespond());
    ASSERT_EQ(dlg.fileList()->count(), 0);
    ASSERT_TRUE(dlg.okButton()->isEnabled());
    // A real click, so the connection from the button to the closing of the dialog is part of the
    // test.
    dlg.okButton()->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('\n').toStdString();
    // Two rows and not four: OK does not load the applied file again.
    EXPECT_EQ(target.getMat()->n_rows, 2u);
}

TEST(FolderLoader, AppendingKeepsViewsAndClasses)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    writeText(dir, "more.txt", grid(2, 2, 50));
    writeText(dir, "wide.txt", grid(2, 3));

    NodeProject project(QStringLiteral("P"));
    const arma::Mat<double> stored{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    auto* matrix = new NodeMatrix(QStringLiteral("M"), stored, true, true, &project);
    // Column 0 moves from the data to Y, so two data columns are left. That is why more.txt with
    // two columns fits and wide.txt with three does not.
    matrix->cTableConvertY({0});
    ClassTable classes;
    classes[1].name = QStringLiteral("one");
    SampleClassTableMap tables;
    // Class tables are filed under the GUID of a Y column, so they stay attached only as long as
    // the append keeps that GUID.
    tables.insert(matrix->getYcolGUIDs().value(0), classes);
    matrix->setSampleClassTables(tables);
    auto* view = new NodeMatrixRowSet(QStringLiteral("view"), matrix, QVector<int>{0, 2}, new NodeFoldRowSets(matrix));
    // Row 1 of the view is row 2 of the matrix, and the 7 there has moved to Y, which makes 8 the
    // first data value.
    ASSERT_EQ(view->getMatData(1, 0), 8);
    const QStringList yGuids = matrix->getYcolGUIDs();

    // Refused: the file is wider than the matrix, and the question is answered No.
    {
        // The project is saved before and after the refused Apply and the two files are compared
        // byte for byte, which also covers names, views and tables that are not checked one by
        // one.
        const auto before = matrixtest::saveProject(project);
        loadFileFromFoldDlg dlg(matrix);
        // Destroyed at the end of this block, before the next Boxes sets its own responder.
        Boxes boxes({QMessageBox::No});
        openFiles(dlg, dir.path(), {"wide.txt"});
        EXPECT_FALSE(dlg.btnAppRespond());
        EXPECT_EQ(boxes.texts.last(), "Load Failed");
        const auto after = matrixtest::saveProject(project);
        QFile a(before.path), b(after.path);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll());
    }

    loadFileFromFoldDlg dlg(matrix);
    Boxes boxes;
    openFiles(dlg, dir.path(), {"more.txt"});
    ASSERT_TRUE(dlg.btnAppRespond());
    ASSERT_EQ(matrix->getMat()->n_rows, 5u);
    // Row 4 is the second row of more.txt, 60 and 61.
    EXPECT_EQ((*matrix->getMat())(4, 1), 61);
    EXPECT_EQ(view->getMatRowNum(), 2);
    // The view refers to rows by index, so rows added at the bottom must leave it with the same
    // two.
    EXPECT_EQ(view->getMatData(1, 0), 8);
    EXPECT_EQ(matrix->getYcolGUIDs(), yGuids);
    EXPECT_EQ(matrix->getSampleClassTables(), tables);
    ASSERT_EQ(matrix->getY()->n_rows, 5u);
    EXPECT_EQ((*matrix->getY())(2, 0), 7);
    // Text files bring no Y values, so appended rows are filled with NaN while the old rows keep
    // theirs.
    EXPECT_TRUE(std::isnan((*matrix->getY())(3, 0)));
}

TEST(FolderLoader, WayMustSuitTheStoredAxis)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    writeText(dir, "f.csv", grid(2, 3, 1));
    NodeMatrix withAxis(QStringLiteral("axis"));
    // One stored row with the axis 10, 11, 12, titled X. The second matrix holds the same data
    // without an axis.
    ASSERT_TRUE(withAxis.resetData(QStringLiteral("axis"), arma::Mat<double>{{1, 2, 3}}, {}, {}, {}, {}, {},
                                   arma::Mat<double>(), {}, arma::Mat<double>{{10, 11, 12}}, {"X"}, nullptr, false));
    NodeMatrix plain(QStringLiteral("plain"), arma::Mat<double>{{1, 2, 3}}, true, true);
    const struct
    {
        NodeMatrix* target;
        // Each pair contradicts the target: no axis for a matrix that has one, or an axis for one
        // that has none.
        int mode;
    } cases[] = {{&withAxis, 0}, {&plain, 1}, {&plain, 2}};
    for (const auto& c : cases) {
        const arma::Mat<double> before = *c.target->getMat();
        loadFileFromFoldDlg dlg(c.target);
        Boxes boxes;
        openFiles(dlg, dir.path(), {"f.csv"});
        dlg.modeList()->setCurrentIndex(c.mode);
        // setText also works on fields that the mode has disabled, so all three cases can run
        // through the same lines.
        setTarget(dlg, "1", "3", "3");
        dlg.axisEdit(0, 1)->setText("3");
        EXPECT_FALSE(dlg.btnAppRespond());
        EXPECT_EQ(boxes.texts, (QStringList{"Incorrect Settings of the Chemical X-axis, Please Check!", "Load Failed"}))
            << c.mode;
        // Compared with a copy taken beforehand; a refused Apply must not change a single stored
        // value.
        EXPECT_TRUE(arma::approx_equal(*c.target->getMat(), before, "absdiff", 0));
    }
    // The stored axis is shown as the imported data.
    loadFileFromFoldDlg dlg(&withAxis);
    // Start, end and length are filled in by the constructor, before any file is listed.
    EXPECT_EQ(dlg.axisEdit(1, 0)->text(), "10");
    EXPECT_EQ(dlg.axisEdit(1, 1)->text(), "12");
    EXPECT_EQ(dlg.axisEdit(1, 2)->text(), "3");
}

