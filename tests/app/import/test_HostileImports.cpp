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
    EXPECT_TRUE(fits(0, 1u << 30, 0));
    EXPECT_TRUE(fits(2048, 2048, 0));          // kFreeCells exactly
    EXPECT_FALSE(fits(2048, 2049, 0));
    EXPECT_TRUE(fits(4096, 4096, 1u << 20));   // 16 cells per present cell
    EXPECT_FALSE(fits(4096, 4097, 1u << 20));
    EXPECT_FALSE(fits(1u << 20, 1u << 14, 1u << 30)); // beyond what the model can index
    EXPECT_FALSE(fits(~std::uint64_t(0), 3, 0));      // no overflow
}
