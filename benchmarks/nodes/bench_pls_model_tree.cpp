// Times the result tree of a PLS model node built from a large record (the
// folders, 64 tables and 14 plots that follow every fit and every load), and
// the memory it takes beyond the record. The tree shows the record in place,
// so it should need about the eight samples x components copies of the cube
// results and little else.
//
//   QT_QPA_PLATFORM=offscreen bench_pls_model_tree [samples variables components]
//   (default 10000 2000 20)

#include "core/MemoryPolicy.h"
#include "models/NodeModelPLS.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QUuid>

#include <armadillo>

#include <cstdio>
#include <cstdlib>

using namespace VLT::Interfaces;

namespace {

// Finds the VmRSS line, drops the six characters of its key and reads the first number after it,
// which the kernel gives in kB: "VmRSS:   204800 kB" gives 200.0. If the file can't be opened or
// has no such line the result is 0.0, not an error, so the growth figure loses its meaning while
// the timings still hold.
double rssMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    // Read whole, because files under /proc report a size of zero and a loop on atEnd() could stop
    // too early.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0.0;
}

// A record with the shapes of a cross-validated fit of A components.
VLT::PLS1::PLS1_Model record(arma::uword n, arma::uword p, arma::uword A)
{
    VLT::PLS1::PLS1_Model r;
    // The random fill writes each element, so the pages are resident before the first memory
    // reading. Pages merely reserved would turn up later as growth of the tree.
    auto m = [](arma::uword rows, arma::uword cols) { return arma::mat(rows, cols, arma::fill::randu); };
    auto c = [](arma::uword rows, arma::uword slices) { return arma::cube(rows, 1, slices, arma::fill::randu); };
    r.MaxPC = int(A);
    r.cvIndex.set_size(n);
    // Samples 0 to 9 go to folds 0 to 9, and sample 10 starts again at fold 0.
    for (arma::uword i = 0; i < n; ++i)
        r.cvIndex(i) = unsigned(i % 10);
    r.xCent = m(1, p); r.xScale = m(1, p); r.xWeights = m(1, p); r.yCent = m(1, 1); r.yWeights = m(1, 1);
    r.xScores = m(n, A); r.xLoadings = m(A, p); r.yScores = m(n, A); r.yLoadings = m(A, 1);
    r.LoadingWeights = m(A, p); r.HotellingT2 = m(n, A); r.HotellingT2Limits = m(6, A);
    r.HotellingT2Ellipse = m(6, A); r.HotellingT2Validation = m(n, A); r.SampleLeverage = m(n, A);
    r.VariableLeverage = m(A, p); r.vEigVal = arma::vec(A, arma::fill::randu);
    r.xScoresValidation = m(n, A); r.xSampleLeverageValidation = m(n, A);
    r.xTotalResiduals = m(A + 1, 1); r.xTotalResidualsValidation = m(A + 1, 1);
    r.xVariableResiduals = m(A + 1, p); r.xVariableResidualsValidation = m(A + 1, p);
    r.xSampleResiduals = m(n, A + 1); r.xSampleResidualsValidation = m(n, A + 1);
    r.xDModX = m(n, A + 1); r.xDModXValidation = m(n, A + 1);
    r.xSample_Q_Residuals = m(n, A + 1); r.xSample_Q_ResidualsValidation = m(n, A + 1);
    // These two cubes have A + 1 slices. Together with the six cubes of A slices that start at
    // YPredicted they are the eight that main() counts in its estimate.
    r.yResiduals = c(n, A + 1); r.yResidualsValidation = c(n, A + 1);
    r.yTotalResiduals = m(A + 1, 1); r.yTotalResidualsValidation = m(A + 1, 1);
    r.yVariableResiduals = m(A + 1, 1); r.yVariableResidualsValidation = m(A + 1, 1);
    r.ySampleResiduals = m(n, A + 1); r.ySampleResidualsValidation = m(n, A + 1);
    r.yDModY = m(n, A + 1); r.yDModYValidation = m(n, A + 1);
    r.YPredicted = c(n, A); r.YPredictedError = c(n, A); r.YPredictedValidation = c(n, A);
    r.YPredictedErrorValidation = c(n, A); r.StudentizedResiduals = c(n, A);
    r.StudentizedResidualsValidation = c(n, A);
    r.RMSE_Calibration = m(A, 1); r.RMSE_Validation = m(A, 1);
    r.explained_X_TotalVariance = m(A + 1, 1); r.explained_X_TotalVarianceValidation = m(A + 1, 1);
    r.explained_X_VariableVariance = m(A + 1, p); r.explained_X_VariableVarianceValidation = m(A + 1, p);
    r.explained_X_SampleVariance = m(n, A + 1); r.explained_X_SampleVarianceValidation = m(n, A + 1);
    r.explained_Y_TotalVariance = m(A + 1, 1); r.explained_Y_TotalVarianceValidation = m(A + 1, 1);
    r.explained_Y_VariableVariance = m(A + 1, 1); r.explained_Y_VariableVarianceValidation = m(A + 1, 1);
    r.explained_Y_SampleVariance = m(n, A + 1); r.explained_Y_SampleVarianceValidation = m(n, A + 1);
    r.PredictionDiagnostics = m(A, 12); r.R2X = m(A, 1); r.R2Y = m(A, 1); r.Q2X = m(A, 1); r.Q2Y = m(A, 1);
    r.Q2Y_max = m(1, 1); r.optLV = arma::Mat<unsigned int>(1, 1, arma::fill::value(3u));
    // At the default size X_pretreat is by far the largest member: 10000 x 2000 doubles take about
    // 153 MiB, so a single copy of it would stand out in the growth figure.
    r.X_pretreat = m(n, p); r.y_pretreat = m(n, 1); r.regcoef_pretreat = m(A, p);
    r.regcoef_original_all = m(A, p + 1); r.regcoef_original = m(1, p + 1); r.VIP = m(A, p); r.Wstar = m(A, p);
    r.tpscores = m(n, A); r.tploadings = m(A, p); r.SR = m(A, p);
    return r;
}

// Makes the names, GUIDs and response values that go with a record of n samples and p variables.
// Both sizes must equal those given to record(), since the node gets the two separately.
ModelCalibrationFrame frame(arma::uword n, arma::uword p)
{
    ModelCalibrationFrame f;
    QStringList samples, variables, sampleGUIDs, variableGUIDs;
    for (arma::uword i = 0; i < n; ++i) {
        samples << QStringLiteral("s%1").arg(i);
        sampleGUIDs << QUuid::createUuid().toString();
    }
    for (arma::uword j = 0; j < p; ++j) {
        variables << QString::number(1000 + j);
        variableGUIDs << QUuid::createUuid().toString();
    }
    f.Mat_rowNames = {samples};
    f.Mat_rowNamesTitles = {QStringLiteral("Sample")};
    f.Mat_rowGUIDs = sampleGUIDs;
    f.Mat_colNames = {variables};
    f.Mat_colNamesTitles = {QStringLiteral("Wavelength")};
    f.Mat_colGUIDs = variableGUIDs;
    f.Mat_Y = arma::mat(n, 1, arma::fill::randu);
    f.Mat_Y_Titles = {QStringLiteral("y")};
    f.Mat_Y_colGUIDs = QStringList{QUuid::createUuid().toString()};
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    VLT::keepWorkingMemory(); // as the program does at start
    // Plot nodes carry icons, which need the GUI application object.
    QGuiApplication app(argc, argv);
    // The three sizes are taken together: with only one or two arguments all the defaults stay.
    const arma::uword n = argc > 3 ? arma::uword(std::atol(argv[1])) : 10000;
    const arma::uword p = argc > 3 ? arma::uword(std::atol(argv[2])) : 2000;
    const arma::uword A = argc > 3 ? arma::uword(std::atol(argv[3])) : 20;

    NodeModelPLS model(QStringLiteral("PLS"));
    model.setYNames({QStringLiteral("y")});
    model.setCalibrationFrame(frame(n, p));
    VLT::PLS1::PLS1_Model r = record(n, p, A);
    // Eight cubes of n x A doubles: 8 x 10000 x 20 x 8 bytes are 12.2 MiB at the default sizes.
    // The one extra slice of the two residual cubes, about 0.15 MiB in all, is not counted.
    const double cubeCopiesMiB = 8.0 * double(n) * double(A) * 8.0 / (1024.0 * 1024.0);

    // Read once the frame and the record exist, so that their memory belongs to the baseline and
    // the growth is what setPLSModel() adds.
    const double before = rssMiB();
    QElapsedTimer timer;
    timer.start();
    // The move allows the storage to be taken over instead of copied; r is not read after this.
    model.setPLSModel(std::move(r));
    const qint64 firstMs = timer.elapsed();
    const double afterFirst = rssMiB();

    // The same record again: the folders are removed and built anew.
    VLT::PLS1::PLS1_Model again = *model.getPLSModel();
    // The copy into again is finished before the restart, so its time stays out of the rebuild
    // figure. It also adds a second record to the process, and no memory growth is reported for
    // this step.
    timer.restart();
    model.setPLSModel(std::move(again));
    const qint64 secondMs = timer.elapsed();

    std::printf("PLS model tree %llu x %llu, %llu components\n", static_cast<unsigned long long>(n),
                static_cast<unsigned long long>(p), static_cast<unsigned long long>(A));
    std::printf("  first build : %lld ms, memory growth %.1f MiB\n", static_cast<long long>(firstMs),
                afterFirst - before);
    std::printf("  rebuild     : %lld ms\n", static_cast<long long>(secondMs));
    std::printf("  eight samples x components cube copies: %.1f MiB\n", cubeCopiesMiB);
    return 0;
}
