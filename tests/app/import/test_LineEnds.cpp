// "\n", "\r\n" and a lone "\r" (classic Mac) end a line alike in every text
// reader of an import: the spreadsheet and text import, the previews of the
// folder loader and of the sample database, and the FOSS and JCAMP-DX files.

#include "import/LoadDataFromExcelDlg2.h"
#include "import/LoadDataFromJcampDlg.h"
#include "import/PreviewTables.h"
#include "spectra/FossFile.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"
#include "tables/ImportTableModels.h"

#include "FolderDialogSupport.h"
#include "ImportTestSupport.h"
#include "../spectra/SpectrumTestSupport.h"

#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeProject;

namespace {

// The same text with its line feeds made classic Mac, Windows and a mix of
// all three ends.
struct Ends
{
    const char* name;
    QByteArray (*from)(const QByteArray& lf);
};

QByteArray carriageReturns(const QByteArray& lf)
{
    return QByteArray(lf).replace('\n', '\r');
}

QByteArray windows(const QByteArray& lf)
{
    return QByteArray(lf).replace("\n", "\r\n");
}

QByteArray mixed(const QByteArray& lf)
{
    QByteArray out;
    int line = 0;
    for (char c : lf) {
        if (c != '\n') {
            out += c;
            continue;
        }
        const char* ends[] = {"\r", "\n", "\r\n"};
        out += ends[line++ % 3];
    }
    return out;
}

const Ends kEnds[] = {{"CR", carriageReturns}, {"CRLF", windows}, {"mixed", mixed}};

QString write(QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

} // namespace

// The two files that were read as one row and as rows joined: the matrix of
// their samples.
TEST(LineEnds, TextImportTakesEveryLineEnd)
{
    const struct {
        const char* file;
        int rows;
        arma::mat data;
        QStringList samples;
    } cases[] = {
        {"cr_only.csv", 4, arma::mat{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {"s1", "s2", "s3"}},
        // Its two empty lines are left out by the guess.
        {"mixed_line_ends.csv", 8, arma::mat{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 1, 1}, {2, 2, 2}},
         {"s1", "s2", "s3", "s4", "s5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WarningRecorder warnings;
        NodeProject root(QStringLiteral("Project"));
        loadDataFromExcelDlg2 dlg(importFixture(QLatin1String(c.file)), &root);
        ASSERT_EQ(dlg.gridModel()->rowCount(), c.rows);
        // Names in the first row and column; the guess takes rows of three
        // numbers in four cells for names too.
        dlg.m_colNameRows = QVector<int>{0};
        dlg.m_rowNameCols = QVector<int>{0};
        dlg.refreshTable();
        dlg.slot_ok();
        EXPECT_TRUE(warnings.texts().isEmpty()) << warnings.texts().join('\n').toStdString();
        ASSERT_EQ(root.GetChildren().size(), 1);
        auto* m = qobject_cast<NodeMatrix*>(root.GetChildren().first());
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(arma::approx_equal(*m->getMat(), c.data, "absdiff", 0.0));
        EXPECT_EQ(m->getRowNames(), QVector<QStringList>{c.samples});
        EXPECT_EQ(m->getColNames(), QVector<QStringList>{QStringList({"a", "b", "c"})});
    }
}

// The preview of the folder loader and of the sample database's import.
TEST(LineEnds, PreviewTablesTakeEveryLineEnd)
{
    QTemporaryDir dir;
    const QByteArray lf("name,a,b\ns1,1,2\n\ns2,3,4\n");
    for (const Ends& e : kEnds) {
        SCOPED_TRACE(e.name);
        for (const QString& separator : {QString(), QStringLiteral(",")}) {
            const std::unique_ptr<QAbstractItemModel> table(
                PreviewTables::textFile(write(dir, QStringLiteral("t.csv"), e.from(lf)), separator, false));
            ASSERT_EQ(table->rowCount(), 4);
            EXPECT_EQ(table->index(1, 2).data().toString(), QStringLiteral("2"));
            EXPECT_EQ(table->index(2, 0).data().toString(), QString());
            EXPECT_EQ(table->index(3, 0).data().toString(), QStringLiteral("s2"));
        }
    }
}

// A FOSS export and a LINK file of JCAMP-DX of three spectra read with other
// line ends give what they give with line feeds.
TEST(LineEnds, SpectrumFilesTakeEveryLineEnd)
{
    QTemporaryDir dir;
    SpectrumWarningRecorder spectrumWarnings;
    WarningRecorder warnings;
    PromptRecorder prompts;
    const QByteArray foss = spectrumFixtureBytes(QStringLiteral("wheat.dat")).replace("\r\n", "\n");
    const QByteArray jcamp = spectrumFixtureBytes(QStringLiteral("jcamp_folder/three.jdx")).replace("\r\n", "\n");
    ASSERT_FALSE(foss.contains('\r'));
    ASSERT_FALSE(jcamp.contains('\r'));
    NodeProject root(QStringLiteral("Project"));
    LoadDataFromJcampDlg jcampDialog(&root, nullptr);

    ReadFoss_Result fossLf;
    ASSERT_TRUE(FossFile::readFossFile(write(dir, QStringLiteral("f.dat"), foss), fossLf));
    ReadJcamp_Result jcampLf;
    ASSERT_TRUE(jcampDialog.readJcampFile(write(dir, QStringLiteral("f.jdx"), jcamp), jcampLf));
    ASSERT_EQ(jcampLf.sampleNames.size(), 3);
    for (const Ends& e : kEnds) {
        SCOPED_TRACE(e.name);
        ReadFoss_Result f;
        ASSERT_TRUE(FossFile::readFossFile(write(dir, QStringLiteral("f.dat"), e.from(foss)), f));
        EXPECT_EQ(f.sampleNames, fossLf.sampleNames);
        EXPECT_EQ(f.xData, fossLf.xData);
        EXPECT_EQ(f.yData, fossLf.yData);
        EXPECT_EQ(f.yNames, fossLf.yNames);
        ReadJcamp_Result j;
        ASSERT_TRUE(jcampDialog.readJcampFile(write(dir, QStringLiteral("f.jdx"), e.from(jcamp)), j));
        EXPECT_EQ(j.sampleNames, jcampLf.sampleNames);
        EXPECT_EQ(j.xCount, jcampLf.xCount);
        EXPECT_EQ(j.xData, jcampLf.xData);
    }
    EXPECT_TRUE(warnings.texts().isEmpty()) << warnings.texts().join('\n').toStdString();
    EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join('\n').toStdString();
}
