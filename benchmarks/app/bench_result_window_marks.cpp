// Reverses the marks of a 10000-sample model with three of its result
// windows open (scores, predicted against reference, residuals): every
// window finds the marked samples among its points and redraws them. The
// plot nodes pass marks to each other as a model does. Target: under 100 ms
// per reversal. The machine may be shared, so run it more than once.

#include "results/MdiModelPredictedReference.h"
#include "results/MdiModelRegressionLines.h"
#include "results/MdiModelScoresBase.h"
#include "ribbon/RibbonPage.h"

#include "matrix/NodeMatrix.h"
#include "plots/results/ModelResultPlots.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace VLT::Interfaces;

namespace {

constexpr int Samples = 10000;

std::unique_ptr<NodeMatrix> table(const arma::mat& values, const QStringList& rowGUIDs, const QString& colPattern)
{
    QStringList colNames, colGUIDs, rowNames;
    for (arma::uword j = 0; j < values.n_cols; ++j) {
        colNames << colPattern.arg(j + 1);
        colGUIDs << QUuid::createUuid().toString();
    }
    for (int i = 0; i < rowGUIDs.size(); ++i)
        rowNames << QStringLiteral("s%1").arg(i + 1);
    return std::make_unique<NodeMatrix>(QStringLiteral("t"), values, QVector<QStringList>{rowNames},
                                        QVector<QStringList>{colNames}, rowGUIDs, colGUIDs);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    arma::arma_rng::set_seed(7);
    QStringList samples;
    for (int i = 0; i < Samples; ++i)
        samples << QUuid::createUuid().toString();

    auto calScores = table(arma::randn(Samples, 5), samples, QStringLiteral("PC %1"));
    auto valScores = table(arma::randn(Samples, 5), samples, QStringLiteral("PC %1"));
    auto reference = table(arma::randn(Samples, 1), samples, QStringLiteral("y%1"));
    auto calPredicted = table(arma::randn(Samples, 5), samples, QStringLiteral("PC %1"));
    auto valPredicted = table(arma::randn(Samples, 5), samples, QStringLiteral("PC %1"));
    auto residuals = table(arma::abs(arma::randn(Samples, 6)), samples, QStringLiteral("PC %1"));
    const arma::mat ellipse = arma::ones(6, 5);

    NodePLSScores scores(QStringLiteral("Scores"), nullptr);
    scores.m_calMatrix = calScores.get();
    scores.m_valMatrix = valScores.get();
    scores.m_hotellingT2Ellipse = &ellipse;
    NodePLSPredictedReference predicted(QStringLiteral("Predicted"), nullptr);
    predicted.m_referenceYMatrix = reference.get();
    predicted.m_calPredictedYMatrix = calPredicted.get();
    predicted.m_valPredictedYMatrix = valPredicted.get();
    NodePLSResiduals residual(QStringLiteral("Residuals"), nullptr);
    residual.m_qResidualMatrix = residuals.get();

    // The model's relay: every plot hears the marks of any of them.
    const std::vector<NodeMatrixSubSetPlot*> plots{&scores, &predicted, &residual};
    for (NodeMatrixSubSetPlot* from : plots)
        QObject::connect(from, &NodeMatrixSubSetPlot::markedDataGUIDsChangedSignal, from,
                         [plots](QStringList& guids, bool rows) {
                             for (NodeMatrixSubSetPlot* to : plots)
                                 to->markedDataGUIDsChangedSlot(guids, rows);
                         }, Qt::DirectConnection);

    Qtitan::RibbonPage page(QStringLiteral("Plot"));
    MdiModelScoresBase scoresWindow(&page, &scores);
    MdiModelPredictedReferenceBase predictedWindow(&page, &predicted);
    MdiModelResidualsBase residualsWindow(&page, &residual);
    for (QWidget* w : std::initializer_list<QWidget*>{&scoresWindow, &predictedWindow, &residualsWindow}) {
        w->resize(800, 600);
        w->show();
    }
    QApplication::processEvents();

    // Half the samples marked, so that each reversal moves them all.
    for (int i = 0; i < Samples; i += 2)
        scores.m_markedDataGUIDs << samples.at(i);
    std::vector<double> times;
    for (int round = 0; round < 10; ++round) {
        QElapsedTimer timer;
        timer.start();
        scoresWindow.reverseMark();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("reverse marks, %d samples, 3 windows: median %.1f ms, best %.1f ms, worst %.1f ms (target < 100 ms)\n",
                Samples, times[times.size() / 2], times.front(), times.back());
    std::printf("marked now: %d, in the residual window: %d\n", int(scores.m_markedDataGUIDs.size()),
                int(residual.m_markedDataGUIDs.size()));
    return 0;
}
