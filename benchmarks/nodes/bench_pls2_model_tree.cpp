// Times the result tree of a PLS2 model node built from a large record (the
// folders, tables, per-component and per-response sets and 14 plots), and
// then the project saved and opened again, which reads the record and builds
// the tree anew. Prints the times and the memory each step adds.
//
//   QT_QPA_PLATFORM=offscreen bench_pls2_model_tree [samples variables responses components]
//   (default 2000 1000 5 20)

#include "core/MemoryPolicy.h"
#include "core/NodeFactrory.h"
#include "io/ProjectFile.h"
#include "models/NodeModelPLS2.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUuid>

#include <armadillo>

#include <cstdio>
#include <cstdlib>

using namespace VLT::Interfaces;

namespace {

// Resident memory of this process in MiB, taken from the VmRSS line, which the kernel gives in kB:
// "VmRSS:  204800 kB" is cut to "204800" and becomes 200.0. Where the file or the line is absent
// the result is 0, so the growth figures print as 0 too.
double rssMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0.0;
}

// A record with the shapes of a cross-validated fit of A components on m responses.
VLT::PLS2::PLS2_Model record(arma::uword n, arma::uword p, arma::uword m, arma::uword A)
{
    VLT::PLS2::PLS2_Model r;
    // The fields are filled independently with uniform random numbers. Their shapes agree with
    // each other but their values do not, so scores, residuals and predictions here serve for
    // times and sizes only.
    auto M = [](arma::uword rows, arma::uword cols) { return arma::mat(rows, cols, arma::fill::randu); };
    auto C = [](arma::uword rows, arma::uword cols, arma::uword slices) {
        return arma::cube(rows, cols, slices, arma::fill::randu);
    };
    // MaxPC has to equal the A that sizes the matrices below, as it states how many components the
    // record holds.
    r.MaxPC = int(A);
    r.cvIndex.set_size(n);
    for (arma::uword i = 0; i < n; ++i)
        r.cvIndex(i) = i % 10;
    r.xCent = M(1, p); r.xScale = M(1, p); r.xWeights = M(1, p); r.yCent = M(1, m); r.yWeights = M(1, m);
    r.xScores = M(n, A); r.xLoadings = M(A, p); r.yScores = M(n, A); r.yLoadings = M(A, m);
    r.LoadingWeights = M(A, p); r.HotellingT2 = M(n, A); r.HotellingT2Limits = M(6, A);
    r.HotellingT2Ellipse = M(6, A); r.HotellingT2Validation = M(n, A); r.SampleLeverage = M(n, A);
    r.VariableLeverage = M(A, p); r.vEigVal = arma::vec(A, arma::fill::randu);
    r.xScoresValidation = M(n, A); r.xSampleLeverageValidation = M(n, A);
    // The residual and explained variance tables have A + 1 entries along the component direction,
    // one more than the scores and loadings: 21 against 20 by default.
    r.xTotalResiduals = M(A + 1, 1); r.xTotalResidualsValidation = M(A + 1, 1);
    r.xVariableResiduals = M(A + 1, p); r.xVariableResidualsValidation = M(A + 1, p);
    r.xSampleResiduals = M(n, A + 1); r.xSampleResidualsValidation = M(n, A + 1);
    r.xDModX = M(n, A + 1); r.xDModXValidation = M(n, A + 1);
    r.xSample_Q_Residuals = M(n, A + 1); r.xSample_Q_ResidualsValidation = M(n, A + 1);
    // The Y cubes are samples x responses, with a slice for each step along the components.
    r.yResiduals = C(n, m, A + 1); r.yResidualsValidation = C(n, m, A + 1);
    r.yTotalResiduals = M(A + 1, 1); r.yTotalResidualsValidation = M(A + 1, 1);
    r.yVariableResiduals = M(A + 1, m); r.yVariableResidualsValidation = M(A + 1, m);
    r.ySampleResiduals = M(n, A + 1); r.ySampleResidualsValidation = M(n, A + 1);
    r.yDModY = M(n, A + 1); r.yDModYValidation = M(n, A + 1);
    r.YPredicted = C(n, m, A); r.YPredictedError = C(n, m, A); r.YPredictedValidation = C(n, m, A);
    r.YPredictedErrorValidation = C(n, m, A); r.StudentizedResiduals = C(n, m, A);
    r.StudentizedResidualsValidation = C(n, m, A);
    r.RMSE_Calibration = M(A, m); r.RMSE_Validation = M(A, m);
    r.explained_X_TotalVariance = M(A + 1, 1); r.explained_X_TotalVarianceValidation = M(A + 1, 1);
    r.explained_X_VariableVariance = M(A + 1, p); r.explained_X_VariableVarianceValidation = M(A + 1, p);
    r.explained_X_SampleVariance = M(n, A + 1); r.explained_X_SampleVarianceValidation = M(n, A + 1);
    r.explained_Y_TotalVariance = M(A + 1, 1); r.explained_Y_TotalVarianceValidation = M(A + 1, 1);
    r.explained_Y_VariableVariance = M(A + 1, m); r.explained_Y_VariableVarianceValidation = M(A + 1, m);
    r.explained_Y_SampleVariance = M(n, A + 1); r.explained_Y_SampleVarianceValidation = M(n, A + 1);
    // In this cube the slices are the responses and the rows the components, the other way round
    // from the Y cubes above.
    r.PredictionDiagnostics = C(A, 12, m); r.R2X = M(A, 1); r.R2Y = M(A, 1); r.Q2X = M(A, 1); r.Q2Y = M(A, 1);
    r.Q2Y_max = M(1, 1); r.optLV = arma::Mat<arma::uword>(1, 1, arma::fill::value(3));
    r.X_pretreat = M(n, p); r.y_pretreat = M(n, m); r.regcoef_pretreat = C(m, p, A);
    r.regcoef_original_all = C(m, p + 1, A); r.regcoef_original = M(m, p + 1); r.VIP = M(A, p); r.Wstar = M(A, p);
    r.SR = M(A, p);
    return r;
}

// Names, titles and identifiers to go with the record. It must be called with the same n, p and m
// as record(), so that each row and column of the matrices has its label.
ModelCalibrationFrame frame(arma::uword n, arma::uword p, arma::uword m)
{
    ModelCalibrationFrame f;
    QStringList samples, variables, sampleGUIDs, variableGUIDs, yGUIDs;
    QVector<QString> yTitles;
    for (arma::uword i = 0; i < n; ++i) {
        samples << QStringLiteral("s%1").arg(i);
        sampleGUIDs << QUuid::createUuid().toString();
    }
    for (arma::uword j = 0; j < p; ++j) {
        // Variable names are numbers written as text, 1000 to 1999 for the default 1000 variables,
        // which suits the title "Wavelength" below.
        variables << QString::number(1000 + j);
        variableGUIDs << QUuid::createUuid().toString();
    }
    for (arma::uword k = 0; k < m; ++k) {
        yTitles << QStringLiteral("y%1").arg(k);
        yGUIDs << QUuid::createUuid().toString();
    }
    // Row and column names are lists of name sets, each set with its title; here there is one set
    // for the samples and one for the variables.
    f.Mat_rowNames = {samples};
    f.Mat_rowNamesTitles = {QStringLiteral("Sample")};
    f.Mat_rowGUIDs = sampleGUIDs;
    f.Mat_colNames = {variables};
    f.Mat_colNamesTitles = {QStringLiteral("Wavelength")};
    f.Mat_colGUIDs = variableGUIDs;
    f.Mat_Y = arma::mat(n, m, arma::fill::randu);
    f.Mat_Y_Titles = yTitles;
    f.Mat_Y_colGUIDs = yGUIDs;
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    VLT::keepWorkingMemory(); // as the program does at start
    // Plot nodes carry icons, which need the GUI application object.
    QGuiApplication app(argc, argv);
    // The sizes count only when all four are given: argc includes the program name, so three sizes
    // make it 4 and the defaults are used.
    const bool sized = argc > 4;
    const arma::uword n = sized ? arma::uword(std::atol(argv[1])) : 2000;
    const arma::uword p = sized ? arma::uword(std::atol(argv[2])) : 1000;
    const arma::uword m = sized ? arma::uword(std::atol(argv[3])) : 5;
    const arma::uword A = sized ? arma::uword(std::atol(argv[4])) : 20;

    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    auto* model = new NodeModelPLS2(QStringLiteral("PLS2"));
    root->PushBackChildNode(model);
    QStringList names;
    for (arma::uword k = 0; k < m; ++k)
        names << QStringLiteral("y%1").arg(k);
    // Names and frame are set before the clock starts, so the build time covers only the call that
    // hands over the record.
    model->setYNames(names);
    model->setCalibrationFrame(frame(n, p, m));
    // The record is created before the first memory reading, so its own matrices belong to the
    // baseline and the growth shows what the tree adds.
    VLT::PLS2::PLS2_Model r = record(n, p, m, A);

    const double before = rssMiB();
    QElapsedTimer timer;
    timer.start();
    // Passing r as an rvalue lets the node take over the matrices instead of copying them, which
    // would add to both the time and the memory. r must not be read after this.
    model->setPLSModel(std::move(r));
    const qint64 buildMs = timer.elapsed();
    const double afterBuild = rssMiB();

    // The folder and the project file in it are deleted when dir goes out of scope, on the early
    // returns as well, so the file size has to be read before main ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pls2.vlt"));
    timer.restart();
    const ProjectFile::Outcome saved = ProjectFile::save(path, *root);
    const qint64 saveMs = timer.elapsed();
    if (!saved.ok()) {
        std::printf("save failed: %s\n", qPrintable(saved.message));
        return 1;
    }
    const double afterSave = rssMiB();

    std::unique_ptr<NodeBase> reopened;
    // The first tree is still alive while the project is opened, so the growth measured afterwards
    // is that of a second record and tree beside it. The file was written a moment ago, so the
    // system will usually serve it from its cache, and the time then contains little disk access.
    timer.restart();
    const ProjectFile::Outcome opened = ProjectFile::open(path, reopened);
    const qint64 openMs = timer.elapsed();
    if (!opened.ok() || !reopened) {
        std::printf("open failed: %s\n", qPrintable(opened.message));
        return 1;
    }
    const double afterOpen = rssMiB();

    std::printf("PLS2 model tree %llu x %llu, %llu responses, %llu components\n",
                static_cast<unsigned long long>(n), static_cast<unsigned long long>(p),
                static_cast<unsigned long long>(m), static_cast<unsigned long long>(A));
    // Growth is the difference between two resident sizes. A step that reuses memory freed earlier
    // but kept by the process shows less growth than it allocated.
    std::printf("  build  : %6lld ms, memory growth %7.1f MiB\n", static_cast<long long>(buildMs), afterBuild - before);
    std::printf("  save   : %6lld ms, memory growth %7.1f MiB, file %.1f MiB\n", static_cast<long long>(saveMs),
                afterSave - afterBuild, double(QFileInfo(path).size()) / (1024.0 * 1024.0));
    std::printf("  reopen : %6lld ms, memory growth %7.1f MiB (record and tree read anew)\n",
                static_cast<long long>(openMs), afterOpen - afterSave);
    // A yardstick for the growth above: the first 8 counts the cubes of Y residuals, predictions,
    // errors and studentized residuals, with A slices taken for each, and the second is the bytes
    // in a double. The default sizes give 8 * 200000 * 8 = 12800000 bytes, or 12.2 MiB.
    std::printf("  eight flattened Y cubes: %.1f MiB\n", 8.0 * double(n * m * A) * 8.0 / (1024.0 * 1024.0));
    return 0;
}
