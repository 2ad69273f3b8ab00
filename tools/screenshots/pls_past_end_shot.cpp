// Runs a batch with a PLS command of five components (mean centring, 8
// systematic folds) on a 40 x 6 table whose only non-zero column is x4, so
// that every component past the first is past the end of X; opens the
// project in the main window and saves a picture of its "Loading Weights",
// "Variable Leverage", "SR" and "VIP" tables side by side. Entry
// "pls-past-end" of scripts/screenshot.sh.
#include "Shot.h"
#include "commands/NodeCommandModelPLS.h"
#include "shell/MainWindow.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixDataRef.h"
#include "project/NodeProject.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUuid>

#include <armadillo>

#include <cstdio>

using namespace VLT::Interfaces;

namespace {

QStringList numbered(const QString& pattern, int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << pattern.arg(i);
    return out;
}

// x1..x6, all zero but x4; y follows x4 with noise.
class OneLiveColumn : public NodeMatrix
{
public:
    OneLiveColumn(const arma::mat& data, const arma::vec& y)
        : NodeMatrix(QStringLiteral("x4 only"), data, {numbered(QStringLiteral("s%1"), int(data.n_rows))},
                     {numbered(QStringLiteral("x%1"), int(data.n_cols))})
    {
        X = arma::regspace<arma::rowvec>(1, double(data.n_cols));
        X_Titles = {QStringLiteral("Variable")};
        X_rowGUIDs = QStringList{QUuid::createUuid().toString()};
        Y = y;
        Y_Titles = {QStringLiteral("y")};
        Y_colGUIDs = QStringList{QUuid::createUuid().toString()};
    }
};

std::unique_ptr<NodeBase> pastTheEndProject()
{
    arma::arma_rng::set_seed(2);
    const arma::vec x = arma::randn(40);
    const arma::vec noise = arma::randn(40);
    arma::mat X(40, 6, arma::fill::zeros);
    X.col(3) = x;
    auto* command = new NodeCommandModelPLS();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 8, 5, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    return Shot::project(QStringLiteral("Past the end of X"),
                         Shot::batchOutput(command, new OneLiveColumn(X, x + 0.4 * noise), {QStringLiteral("y")}));
}

// The first result table tagged tag under node, depth first.
NodeBase* tableTagged(NodeBase* node, const QString& tag)
{
    if (!node)
        return nullptr;
    if (node->GetNodeType() == NodeBase::NT_NodeMatrixDataRef && node->GetTag() == tag)
        return node;
    for (NodeBase* child : node->GetChildren())
        if (NodeBase* found = tableTagged(child, tag))
            return found;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(1000, paths.out(QStringLiteral("pls-past-end.vlt")), pastTheEndProject().get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        for (const char* tag : {"Loading Weights", "Variable Leverage", "SR", "VIP"}) {
            NodeBase* table = tableTagged(window->getProject(), QString::fromLatin1(tag));
            if (!table || !window->createMdiChild(table, false)) {
                std::printf("no window of the table \"%s\"\n", tag);
                return false;
            }
        }
        window->mdiArea()->tileSubWindows();
        Shot::settle(700);
        return Shot::save(*window, paths.out(QStringLiteral("pls-past-end.png")));
    });
}
