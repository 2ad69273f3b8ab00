/*
 * Checks what the import item models and the line edit delegate answer, against values worked out
 * by hand. Most tests fill a CellGrid or open a workbook fixture, put a model over it and query
 * the model role by role. Role lists such as nameRows are plain public members, set straight on
 * the model before its colours and headers are read. Edits go in through setData and are read back
 * from the grid or worksheet beneath, which shows that the model writes through, transposed or
 * not.
 */
#include "tables/ImportTableModels.h"
#include "tables/LineEditDelegates.h"
#include "xlsx/XlsxDocument.h"

#include "ImportTestSupport.h"

#include <QColor>
#include <gtest/gtest.h>

#include <QBrush>
#include <QFont>

namespace {

// Expected role colours: khaki for a filled name cell, green for a filled axis cell, pink for an
// empty cell that needs a value, and grey for excluded cells and empty corners.
const QColor grey(192, 192, 192), pink(255, 149, 217), khaki(238, 232, 170),
    green(192, 220, 192);

// An invalid QVariant from here means that the model leaves the cell uncoloured.
QVariant bg(const QAbstractItemModel& m, int r, int c)
{
    return m.data(m.index(r, c), Qt::BackgroundRole);
}

// "#rrggbb" of a brush or colour role value; "none" without one.
std::string colourName(const QVariant& v)
{
    // This test has to come first: an invalid QColor also names itself "#000000" and would pass
    // for black.
    if (!v.isValid())
        return "none";
    // Qt lets a model answer a colour role with a QBrush or a QColor, so both are reduced to one
    // name; alpha takes no part in it.
    const QColor c = v.userType() == QMetaType::QBrush ? v.value<QBrush>().color() : v.value<QColor>();
    return c.name().toStdString();
}

} // namespace

// Large enough that threads clear it in blocks, the last one partly filled.
TEST(CellGrid, EveryCellUnsetAfterASizingOnThreads)
{
    // 2100 x 2100 makes 4,410,000 cells.
    const arma::uword n = 2100;
    CellGrid cells(n, n, 4);
    auto unsetCells = [&]() {
        arma::uword count = 0;
        for (arma::uword i = 0; i < n; ++i)
            for (arma::uword j = 0; j < n; ++j)
                count += cells.isUnset(i, j);
        return count;
    };
    // The sum falls short of n * n if even one block was not cleared.
    EXPECT_EQ(unsetCells(), n * n);
    for (arma::uword i = 0; i < n; ++i)
        for (arma::uword j = 0; j < n; ++j)
            cells.setNumber(i, j, 1.0);
    // Text replaces the number in the last cell, so the resize below has both kinds of content to
    // clear.
    cells.setText(n - 1, n - 1, QStringLiteral("last"));
    EXPECT_EQ(unsetCells(), 0u);
    EXPECT_EQ(cells(n - 1, n - 1), QVariant(QStringLiteral("last")));
    // Sizing to the same dimensions must clear as well; keeping the old storage as it is would
    // leave the numbers and "last" behind.
    cells.set_size(n, n, 4);
    EXPECT_EQ(unsetCells(), n * n);
    EXPECT_EQ(cells(n - 1, n - 1), QVariant());
    cells.setText(0, 0, QStringLiteral("first"));
    EXPECT_EQ(cells(0, 0), QVariant(QStringLiteral("first")));
}

TEST(LoadDataTableModel, ShowsTheGridTransposedAndWritesEditsBack)
{
    CellGrid cells(2, 3);
    cells(0, 0) = QStringLiteral("a");
    cells(1, 2) = 4.5;
    // The model gets the grid's address, so a later edit through the model shows in cells itself.
    // It starts untransposed.
    QXlsx::LoadDataTableModel model(&cells, false);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.index(1, 2).data(), QVariant(4.5));

    model.setTransposed(true);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 2);
    // Transposed, model cell (2, 1) is grid cell (1, 2).
    EXPECT_EQ(model.index(2, 1).data(), QVariant(4.5));
    // Model cell (2, 0) lands in grid cell (0, 2), the same swap on the way in.
    EXPECT_TRUE(model.setData(model.index(2, 0), 7.0, Qt::EditRole));
    EXPECT_EQ(cells(0, 2), QVariant(7.0));
    // An edit under another role than EditRole is refused, and the cell is not expected to take
    // the 8.0.
    EXPECT_FALSE(model.setData(model.index(2, 0), 8.0, Qt::DisplayRole));
    EXPECT_EQ(model.index(0, 0).data(Qt::EditRole), QVariant());

    // With no grid the model has no rows, and an edit must return false rather than reach for a
    // cell.
    model.setCells(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.setData(model.index(0, 0), 1.0, Qt::EditRole));
}

TEST(LoadDataTableModel, ColoursAndHeadersFollowTheRoles)
{
    // Row 0 names, row 1 axis, row 2 sample; column 0 names, 1 Y, 2 excluded, 3 X.
    CellGrid cells(3, 4);
    cells(0, 3) = QStringLiteral("v1");
    cells(1, 3) = 900.0;
    cells(2, 3) = 0.5;
    cells(2, 1) = QStringLiteral("  "); // blanks only: empty
    QXlsx::LoadDataTableModel model(&cells, false);
    // The lists hold 0-based indexes, while the headers count from 1: row 0 shows as "1: Name".
    model.nameRows = {0};
    model.axisRows = {1};
    model.nameColumns = {0};
    // Column 2 is put in both lists on purpose, to see which role takes precedence.
    model.yColumns = {1, 2};
    model.excludedColumns = {2};

    EXPECT_EQ(bg(model, 0, 0), QVariant(grey));  // empty corner: name row, name column
    EXPECT_EQ(bg(model, 1, 1), QVariant(grey));  // empty corner: axis row, Y column
    EXPECT_EQ(bg(model, 2, 1), QVariant(pink));  // empty response of a sample
    EXPECT_EQ(bg(model, 2, 2), QVariant(grey));  // exclusion wins
    EXPECT_EQ(bg(model, 0, 3), QVariant(khaki));
    EXPECT_EQ(bg(model, 1, 3), QVariant(green));
    // A filled data cell has no role colour at all.
    EXPECT_EQ(bg(model, 2, 3), QVariant());
    EXPECT_EQ(bg(model, 2, 0), QVariant(pink));  // empty sample name

    const auto h = [&](int s, Qt::Orientation o) { return model.headerData(s, o).toString(); };
    EXPECT_EQ(h(0, Qt::Horizontal), "1: Name");
    EXPECT_EQ(h(1, Qt::Horizontal), "2: Y");
    EXPECT_EQ(h(2, Qt::Horizontal), "3: Exclude"); // excluded and Y: exclusion first
    EXPECT_EQ(h(3, Qt::Horizontal), "4: X");
    EXPECT_EQ(h(0, Qt::Vertical), "1: Name");
    EXPECT_EQ(h(1, Qt::Vertical), "2: Axis");
    EXPECT_EQ(h(2, Qt::Vertical), "3: Sample");
    EXPECT_EQ(model.headerData(0, Qt::Vertical, Qt::ToolTipRole), QVariant());
}

TEST(SheetModels, WorksheetCountsLettersAndRoleColours)
{
    QXlsx::Document doc(importFixture("spectra.xlsx"));
    ASSERT_TRUE(doc.isLoadPackage());
    QXlsx::Worksheet* shifted = doc.sheet("Shifted"); // C3:D4
    QXlsx::SheetModel plain(shifted);
    // The counts run from A1 and not from the first used cell, so C3:D4 gives 4 x 4 and D3 is
    // index (2, 3).
    EXPECT_EQ(plain.rowCount(), 4);
    EXPECT_EQ(plain.columnCount(), 4);
    EXPECT_EQ(plain.index(0, 0).data(), QVariant());
    EXPECT_EQ(plain.index(2, 3).data(), QVariant(42.0));
    EXPECT_EQ(plain.index(3, 2).data(), QVariant(QDate(2024, 3, 15)));
    // The letters have no zero digit. One letter covers 26 columns and two cover 676 more, so
    // section 701 is the last with two letters and 702 starts at "AAA".
    struct { int section; const char* name; } letters[] = {
        {0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& l : letters)
        EXPECT_EQ(plain.headerData(l.section, Qt::Horizontal).toString(), l.name);
    EXPECT_EQ(plain.headerData(0, Qt::Vertical).toString(), "1");

    // The sheet is five by five, so the row count alone would not show the transposition; the
    // third header cell turning up in row 2 does.
    QXlsx::SheetModelExt roles(doc.sheet("Spectra"), true);
    EXPECT_EQ(roles.rowCount(), 5);
    EXPECT_EQ(roles.index(2, 0).data(), QVariant(QStringLiteral("w1100"))); // transposed
    roles.nameColumns = {0};
    roles.excludedRows = {1};
    // Cell (1, 0) is in an excluded row and in the name column: exclusion wins here too.
    EXPECT_EQ(bg(roles, 1, 0), QVariant(grey));
    EXPECT_EQ(bg(roles, 2, 0), QVariant(khaki));
    EXPECT_EQ(roles.headerData(1, Qt::Vertical).toString(), "2: Exclude");
    EXPECT_TRUE(roles.setData(roles.index(2, 1), 5.0, Qt::EditRole));
    // read() counts from 1 and knows no transposition, so model cell (2, 1) is sheet row 2, column
    // 3.
    EXPECT_EQ(doc.sheet("Spectra")->read(2, 3), QVariant(5.0));
}

TEST(SheetModels, CellsShowTheirFontAlignmentAndColours)
{
    // Each cell's look, worked out by hand from the parts the fixture script
    // writes (tests/reference/make_styled_xlsx.py).
    QXlsx::Document doc(importFixture("styled.xlsx"));
    ASSERT_TRUE(doc.isLoadPackage()) << doc.errorString().toStdString();
    QXlsx::SheetModel plain(doc.sheet("Styled"));
    struct Look
    {
        int row, col;
        const char* family;
        double points;
        bool bold, italic, underline, strike;
        QVariant text;        // font colour, invalid for none
        // 0 stands for no alignment, since toInt() of an invalid QVariant is 0.
        int alignment;
        QVariant fill;        // invalid for none
    };
    const QColor none;
    const Look looks[] = {
        {0, 0, "Arial", 14, true, true, true, false, QColor(255, 0, 0), int(Qt::AlignHCenter | Qt::AlignTop),
         QColor(255, 255, 0)},
        {1, 1, "Courier New", 9, false, false, false, true, QColor(0, 0, 255), int(Qt::AlignRight | Qt::AlignVCenter),
         QColor(255, 0, 0)},
        {2, 2, "Calibri", 10, false, false, false, false, QColor(204, 0, 0), int(Qt::AlignJustify | Qt::AlignBottom),
         QColor(153, 153, 153)},
        {3, 3, "Calibri", 11, false, false, false, false, QVariant(), 0, QColor(0, 255, 0)},
        {4, 4, "Calibri", 11, false, false, false, false, QColor(0, 0, 0), int(Qt::AlignBottom), QVariant()},
        {4, 0, "Calibri", 11, false, false, false, false, QColor(0, 0, 0), int(Qt::AlignBottom), QVariant()},
    };
    for (const Look& l : looks) {
        // columnName() counts from 1, hence the + 1; {1, 1} is traced as "B2".
        SCOPED_TRACE(QStringLiteral("%1%2").arg(QXlsx::SheetModel::columnName(l.col + 1)).arg(l.row + 1).toStdString());
        const QModelIndex i = plain.index(l.row, l.col);
        const QFont font = i.data(Qt::FontRole).value<QFont>();
        // An invalid value would convert to a default QFont, and the comparisons below would then
        // judge the wrong thing.
        ASSERT_TRUE(i.data(Qt::FontRole).isValid());
        EXPECT_EQ(font.family(), l.family);
        EXPECT_EQ(font.pointSizeF(), l.points);
        EXPECT_EQ(font.bold(), l.bold);
        EXPECT_EQ(font.italic(), l.italic);
        EXPECT_EQ(font.underline(), l.underline);
        EXPECT_EQ(font.strikeOut(), l.strike);
        const QVariant text = i.data(Qt::ForegroundRole);
        EXPECT_EQ(colourName(text), colourName(l.text));
        EXPECT_EQ(i.data(Qt::TextAlignmentRole).toInt(), l.alignment);
        EXPECT_EQ(colourName(i.data(Qt::BackgroundRole)), colourName(l.fill));
    }
    EXPECT_EQ(plain.index(4, 4).data(), QVariant(QDate(2023, 3, 15)));
    // Where the sheet has no cell nothing is styled.
    for (int role : {int(Qt::FontRole), int(Qt::ForegroundRole), int(Qt::BackgroundRole), int(Qt::TextAlignmentRole)})
        EXPECT_EQ(plain.index(0, 1).data(role), QVariant()) << role;

    // The role grid: role colours first, then the sheet's own fill.
    QXlsx::SheetModelExt roles(doc.sheet("Styled"), false);
    // Row 0 gets a role and row 1 none: khaki covers the yellow fill of A1, while B2 keeps the red
    // fill and the font listed above.
    roles.nameRows = {0};
    EXPECT_EQ(bg(roles, 0, 0), QVariant(khaki));
    EXPECT_EQ(roles.index(1, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_EQ(roles.index(1, 1).data(Qt::FontRole).value<QFont>().family(), "Courier New");
}

TEST(QLineEditDelegate4QVariant, CommittedTextBecomesNumberTextOrEmpty)
{
    // Blanks around the text are dropped before it is judged. Blanks alone give an unset value,
    // "1.5e2" gives 150, and "1,5" stays text because a comma is no decimal point here.
    EXPECT_EQ(QLineEditDelegate4QVariant::valueFromText("  "), QVariant());
    EXPECT_EQ(QLineEditDelegate4QVariant::valueFromText(" 1.5e2 "), QVariant(150.0));
    EXPECT_EQ(QLineEditDelegate4QVariant::valueFromText(" 1,5 "), QVariant(QStringLiteral("1,5")));
}
