#include "ImportTestSupport.h"
#include "ResourceProbe.h"

#include "import/DelimitedText.h"
#include "import/GridLimits.h"
#include "import/LoadDataFromExcelDlg2.h"
#include "import/MatFileReader.h"
#include "project/NodeProject.h"

#include <QFile>

#include <gtest/gtest.h>

using VLT::Interfaces::NodeProject;

namespace {

QString hostile(const char* name)
{
    return QStringLiteral(VELTRANE_TEST_DATA_DIR "/hostile/") + QLatin1String(name);
}

} // namespace

// Each file once cost seconds to minutes and gigabytes, or aborted the program.
TEST(HostileImports, SpreadsheetGridsFarEmptierThanTheirSizeAreRefused)
{
    const struct {
        const char* file;
        const char* warning;
    } cases[] = {
        {"long_line.csv", "cannot be read.\nIt spans 4001 rows and 8000 columns but holds only 12000 cells"},
        {"corner_cell.xlsx", "cannot be read as an Excel workbook.\nIt spans 1048576 rows and 16384 columns"},
        {"far_cell.xlsx", "cannot be read as an Excel workbook.\nIt spans 5000 rows and 16384 columns"},
        {"wide_declared.xls", "cannot be read as an Excel workbook.\nIt spans 2309 rows and 4101 columns"},
        // Once asked the role guess for arrays of a thousand million rows and aborted the program.
        {"rows_by_zero_columns.xls",
         "cannot be read as an Excel workbook.\nIt spans 1062232653 rows and 0 columns but holds only 0 cells"},
        {"directory_overrun.xlsx", "cannot be read as an Excel workbook.\nThe file is no zip package"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(QFile::exists(hostile(c.file)));
        WarningRecorder warnings;
        NodeProject root(QStringLiteral("Project"));
        ResourceProbe probe;
        loadDataFromExcelDlg2 dlg(hostile(c.file), &root);
        ASSERT_EQ(warnings.texts().size(), 1) << warnings.texts().join('\n').toStdString();
        EXPECT_TRUE(warnings.texts().first().contains(QLatin1String(c.warning)))
            << warnings.texts().first().toStdString();
        EXPECT_EQ(dlg.cells().n_rows * dlg.cells().n_cols, 0u);
        // The refusal ends the import: no empty window follows it.
        EXPECT_FALSE(dlg.isReadable());
        // Generous for a loaded parallel test run: the refusal and the memory bound catch the faults.
        EXPECT_LT(probe.seconds(), 60.0);
        EXPECT_LT(probe.peakRiseMb(), 512);
    }
}

// A header refused before the MAT library reads it makes the file unreadable
// (-1); a variable refused when it is read leaves its matrix empty (-2).
TEST(HostileImports, MatHeadersDeclaringMoreThanTheFileHoldsAreRefused)
{
    const struct {
        const char* file;
        int listed;
        int loaded;
    } cases[] = {
        {"sparse_huge.mat", 0, -2},
        {"zero_extent.mat", 0, -2},
        {"v4_long_empty.mat", 0, -2},
        {"sparse_many_dims.mat", 0, -2},
        {"dense_huge_compressed.mat", -1, -1},
        {"dims_overrun.mat", -1, -1},
        {"v4_name_overrun.mat", -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray path = QFile::encodeName(hostile(c.file));
        ASSERT_TRUE(QFile::exists(hostile(c.file)));
        ResourceProbe probe;
        QList<MatVariableInfo> variables;
        EXPECT_EQ(listMatFileVariables(path, variables), c.listed);
        // The variable as listed: a damaged file may name it otherwise.
        const QByteArray name = variables.isEmpty() ? QByteArray("X") : variables.first().name;
        arma::mat x(2, 2, arma::fill::ones);
        EXPECT_EQ(loadMatFileVariables(path, x, name), c.loaded);
        EXPECT_EQ(x.n_elem, c.loaded == -1 ? 4u : 0u);
        // Generous for a loaded parallel test run: the refusal and the memory bound catch the faults.
        EXPECT_LT(probe.seconds(), 60.0);
        EXPECT_LT(probe.peakRiseMb(), 512);
    }
}

TEST(HostileImports, GridLimitGrowsWithTheCellsPresent)
{
    using namespace GridLimits;
    // A row without columns costs as much as a cell, and a column without rows.
    EXPECT_TRUE(fits(0, 0, 0));
    EXPECT_TRUE(fits(kFreeCells, 0, 0));
    EXPECT_FALSE(fits(kFreeCells + 1, 0, 0));
    EXPECT_FALSE(fits(0, 1u << 30, 0));
    EXPECT_FALSE(fits(1062232653, 0, 0));
    EXPECT_TRUE(fits(2048, 2048, 0));          // kFreeCells exactly
    EXPECT_FALSE(fits(2048, 2049, 0));
    EXPECT_TRUE(fits(4096, 4096, 1u << 20));   // 16 cells per present cell
    EXPECT_FALSE(fits(4096, 4097, 1u << 20));
    EXPECT_FALSE(fits(1u << 20, 1u << 14, 1u << 30)); // beyond what the model can index
    EXPECT_FALSE(fits(~std::uint64_t(0), 3, 0));      // no overflow
}

// Files the MAT library would misread: a level 4 header whose fields pass only
// when byte-swapped, a level 5 header of another version (which the library
// reads as level 4) and a text whose short UTF-8 element the library takes as
// a size once made it ask for gigabytes; a function handle flagged complex
// made our reader read past its data block. Each is now refused before the
// library reads it, or read without it. A damaged function handle lists and
// reads what comes before it (the library loses a little memory of its own on
// it, see scripts/sanitize/lsan.supp).
TEST(HostileImports, MatFilesTheLibraryWouldMisreadAreRefusedOrReadWithoutIt)
{
    const struct {
        const char* file;
        int listed;
        int loaded;
        arma::mat read;
    } cases[] = {
        {"v4_fields_swapped.mat", -1, -1, arma::mat(2, 2, arma::fill::ones)},
        {"v5_header_other_version.mat", -1, -1, arma::mat(2, 2, arma::fill::ones)},
        // A 1 x 4 text: zeros of its size, as every text.
        {"char_utf8_small_element.mat", 0, 0, arma::mat(1, 4, arma::fill::zeros)},
        // A 0 x 0 function handle.
        {"function_complex_flag.mat", 0, 0, arma::mat()},
        // Its first variable, 1 x 2 of uint8, before the damaged handle.
        {"function_handle_damaged.mat", 0, 0, arma::mat{{1, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray path = QFile::encodeName(hostile(c.file));
        ASSERT_TRUE(QFile::exists(hostile(c.file)));
        ResourceProbe probe;
        QList<MatVariableInfo> variables;
        EXPECT_EQ(listMatFileVariables(path, variables), c.listed);
        const QByteArray name = variables.isEmpty() ? QByteArray("X") : variables.first().name;
        arma::mat x(2, 2, arma::fill::ones);
        EXPECT_EQ(loadMatFileVariables(path, x, name), c.loaded);
        EXPECT_EQ(x.n_rows, c.read.n_rows);
        EXPECT_EQ(x.n_cols, c.read.n_cols);
        EXPECT_TRUE(arma::approx_equal(x, c.read, "absdiff", 0.0));
        EXPECT_LT(probe.seconds(), 60.0);
        // What the library is asked for shows in the address space even where
        // it never touches the memory; a few hundred bytes of file need none.
        const long rise = ResourceProbe::childPeakVirtualRiseMb([&path, &name] {
            QList<MatVariableInfo> listed;
            listMatFileVariables(path, listed);
            arma::mat read;
            loadMatFileVariables(path, read, name);
        });
        EXPECT_GE(rise, 0);
        EXPECT_LT(rise, 256);
    }
}
