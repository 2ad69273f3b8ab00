/*
 * Checks that columns hidden through a table's column menu are stored in an XML file and hidden
 * again when another view or a model reset needs them. A test points a view at a file in a
 * temporary folder, sets a model, toggles menu entries and compares the bytes on disk. The file is
 * the state shared between views, so a second view on the same path stands in for a restart. Later
 * tests cover odd, malformed or deeply nested content and a write that the system refuses.
 */
#include "tables/CustomizeTableView.h"

#include "FileBytes.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

// The reset calls are protected in the Qt base class, so a subclass is needed to trigger a bare
// reset from a test. Rows are fixed at three, since the tests here vary the column count alone.
class ResettableModel : public QStandardItemModel
{
public:
    explicit ResettableModel(int columns)
        : QStandardItemModel(3, columns)
    {
    }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
};

// Toggles column c's entry as the user would in the column menu.
void toggle(CustomizeTableView& view, int c, bool shown)
{
    // The menu is filled again first, because entries are found by position and entry c must stand
    // for column c of the present model.
    view.fillColumnMenu();
    view.columnMenu()->actions().at(c)->setChecked(shown);
}

QList<int> hiddenColumns(const CustomizeTableView& view)
{
    QList<int> out;
    for (int c = 0; c < view.model()->columnCount(); ++c)
        if (view.isColumnHidden(c))
            out << c;
    return out;
}

// Owns a temporary directory that is deleted with it, so it is declared before the view that
// writes into it.
struct Folder
{
    QTemporaryDir dir;
    QString file() const { return dir.filePath(QStringLiteral("HideColumnsConfigure.VTD")); }
};

} // namespace

TEST(CustomizeTableView, HiddenColumnsAreKeptInTheFileAndComeBack)
{
    Folder folder;
    ResettableModel model(6);
    {
        // The inner scope ends this view's life before the next is built, so what comes back must
        // come from the file.
        CustomizeTableView view(QStringLiteral("database_tableview"), nullptr, folder.file());
        view.setModel(&model);
        toggle(view, 2, false);
        toggle(view, 5, false);
        EXPECT_EQ(hiddenColumns(view), (QList<int>{2, 5}));
    }
    EXPECT_EQ(bytesOf(folder.file()), QByteArray("<!DOCTYPE HideColumnsConfigure>\n"
                                                 "<root>\n"
                                                 "  <database_tableview hideColumnsString=\"2;5;\"/>\n"
                                                 "</root>\n"));

    // A restart and a model reset hide them again.
    CustomizeTableView again(QStringLiteral("database_tableview"), nullptr, folder.file());
    again.setModel(&model);
    EXPECT_EQ(hiddenColumns(again), (QList<int>{2, 5}));
    // showColumn goes past the menu, so the file still lists 2 and 5 and the reset hides both
    // again.
    again.showColumn(2);
    again.showColumn(5);
    model.reset();
    EXPECT_EQ(hiddenColumns(again), (QList<int>{2, 5}));

    // Showing them all again writes an empty list; the element stays.
    toggle(again, 2, true);
    toggle(again, 5, true);
    EXPECT_TRUE(bytesOf(folder.file()).contains("<database_tableview hideColumnsString=\"\"/>"));
}

TEST(CustomizeTableView, TheLastVisibleColumnStays)
{
    Folder folder;
    ResettableModel model(3);
    CustomizeTableView view(QStringLiteral("t"), nullptr, folder.file());
    view.setModel(&model);
    toggle(view, 0, false);
    toggle(view, 1, false);
    // With 0 and 1 hidden, column 2 is the last one showing: the toggle does not take, its entry
    // stays checked and the file keeps "0;1;".
    toggle(view, 2, false);
    EXPECT_EQ(hiddenColumns(view), (QList<int>{0, 1}));
    EXPECT_TRUE(view.columnMenu()->actions().at(2)->isChecked());
    EXPECT_TRUE(bytesOf(folder.file()).contains("<t hideColumnsString=\"0;1;\"/>"));
}

TEST(CustomizeTableView, OtherTablesAreKeptAndOddEntriesRead)
{
    Folder folder;
    writeBytes(folder.file(), "<!DOCTYPE HideColumnsConfigure>\n<root>\n"
                            "  <other hideColumnsString=\"1;\"/>\n"
                            "  <mine hideColumnsString=\"x;3;9;\"/>\n"
                            "  <third/>\n</root>\n");
    ResettableModel model(5);
    CustomizeTableView view(QStringLiteral("mine"), nullptr, folder.file());
    view.setModel(&model);
    // "x" reads as 0; 9 is beyond the model.
    EXPECT_EQ(hiddenColumns(view), (QList<int>{0, 3}));

    // The list is written from the view's state rather than patched: "x;3;9;" plus column 4
    // becomes "0;3;4;", and the element moves behind the others.
    toggle(view, 4, false);
    EXPECT_EQ(bytesOf(folder.file()), QByteArray("<!DOCTYPE HideColumnsConfigure>\n<root>\n"
                                                 "  <other hideColumnsString=\"1;\"/>\n"
                                                 "  <third/>\n"
                                                 "  <mine hideColumnsString=\"0;3;4;\"/>\n</root>\n"));

    // A malformed file hides nothing and is replaced when written.
    writeBytes(folder.file(), "<root><mine hideColumnsString=\"1;\"></root");
    CustomizeTableView fresh(QStringLiteral("mine"), nullptr, folder.file());
    fresh.setModel(&model);
    EXPECT_TRUE(hiddenColumns(fresh).isEmpty());
    toggle(fresh, 1, false);
    EXPECT_EQ(bytesOf(folder.file()), QByteArray("<!DOCTYPE HideColumnsConfigure>\n<root>\n"
                                                 "  <mine hideColumnsString=\"1;\"/>\n</root>\n"));
}

TEST(CustomizeTableView, AFailedWriteKeepsTheOldFile)
{
    Folder folder;
    const QByteArray old = "<!DOCTYPE HideColumnsConfigure>\n<root>\n  <other hideColumnsString=\"1;\"/>\n</root>\n";
    writeBytes(folder.file(), old);
    ResettableModel model(4);
    CustomizeTableView view(QStringLiteral("mine"), nullptr, folder.file());
    view.setModel(&model);

    // No file may grow beyond a few bytes while the column is hidden: the write fails.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    // The soft limit alone is lowered, because an unprivileged process cannot raise a hard limit
    // again.
    tiny.rlim_cur = 16;
    // Growing a file past the limit raises SIGXFSZ, which ends the process by default; when it is
    // ignored, the write returns an error instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    toggle(view, 1, false);
    // The limit holds for the whole process, so it is lifted before the checks read files or
    // print.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_TRUE(view.isColumnHidden(1));
    EXPECT_EQ(bytesOf(folder.file()), old);
    // The folder must hold the old file and nothing else, so a partly written temporary file would
    // show up here.
    EXPECT_EQ(QDir(folder.dir.path()).entryList(QDir::Files), QStringList{"HideColumnsConfigure.VTD"});
}

// A settings file nested far deeper than any the program writes is read
// through the bounded reader: it hides nothing, and the next change replaces it.
TEST(CustomizeTableView, ADeeplyNestedFileIsRefusedNotRecursedInto)
{
    Folder folder;
    QFile hostile(QStringLiteral(VELTRANE_TEST_DATA_DIR "/hostile/deep_hidden_columns.VTD"));
    ASSERT_TRUE(hostile.open(QIODevice::ReadOnly));
    writeBytes(folder.file(), hostile.readAll());
    ResettableModel model(4);
    CustomizeTableView view(QStringLiteral("mine"), nullptr, folder.file());
    view.setModel(&model);
    EXPECT_TRUE(hiddenColumns(view).isEmpty());
    toggle(view, 2, false);
    EXPECT_EQ(bytesOf(folder.file()), QByteArray("<!DOCTYPE HideColumnsConfigure>\n<root>\n"
                                                 "  <mine hideColumnsString=\"2;\"/>\n</root>\n"));
}
