// The SIMCA slot, which no action triggers: three PCA class models of the
// demonstration spectra, then the class limits, checked against a
// decomposition done here.
#include "DemoFolder.h"

#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "widgets/Prompt.h"

#include "commands/NodeCommandModelSIMCA.h"
#include "core/VeltraneDLL.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSet.h"
#include "models/NodeModelPCA.h"
#include "models/NodeModelSIMCA.h"
#include "pca/PCAFit.h"
#include "project/NodeProject.h"

#include <armadillo>

#include <gtest/gtest.h>

#include <QMessageBox>

#include <functional>
#include <memory>

using namespace VLT::Interfaces;

namespace {

struct Boxes
{
    QStringList seen;
    Boxes()
    {
        Prompt::setResponder([this](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            seen << (box != nullptr ? box->windowTitle() + "|" + box->text() : d.windowTitle());
            return int(QMessageBox::Ok);
        });
    }
    ~Boxes() { Prompt::setResponder({}); }
};

struct NoResiduals
{
    const bool saved = gCalculate_x_residual.load();
    NoResiduals() { gCalculate_x_residual = false; }
    ~NoResiduals() { gCalculate_x_residual = saved; }
};

NodeMatrixRowSet* rowSet(NodeMatrix* demo, const QString& name)
{
    NodeBase* folder = demo->GetSubNode(NodeBase::NT_NodeFoldRowSets, false);
    return folder != nullptr
        ? qobject_cast<NodeMatrixRowSet*>(folder->GetSubNodeByName(NodeBase::NT_NodeMatrixRowSet, name, false))
        : nullptr;
}

// s0^2 of a class after A components of its mean-centred data: the pooled
// residual variance sum_i (sum_k E_ik^2 / (p - A)) / (n - A - 1).
double pooledResidualVariance(const arma::mat& X, int A, double& tolerance)
{
    const arma::mat centred = X.each_row() - arma::mean(X, 0);
    arma::mat U, V;
    arma::vec s;
    EXPECT_TRUE(arma::svd_econ(U, s, V, centred));
    const arma::uword a = arma::uword(A);
    const arma::mat E = centred - U.head_cols(a) * arma::diagmat(s.head(a)) * V.head_cols(a).t();
    const double p = double(X.n_cols), n = double(X.n_rows);
    // NIPALS stops when a score vector changes by less than its tolerance; the
    // components then carry that error over the eigen gap s2^2 - s3^2, and the
    // residual sum of squares feels it in proportion ||X|| / ||E||.
    const double gap = s(0) * s(0) / (s(a - 1) * s(a - 1) - s(a) * s(a));
    tolerance = 100.0 * VLT::PCA::kNipalsTolerance * gap * arma::norm(centred, "fro") / arma::norm(E, "fro");
    return arma::accu(arma::square(E)) / (p - A) / (n - A - 1.0);
}

} // namespace

TEST(SimcaLauncher, TheSlotBuildsThreeClassModelsAndTheClassLimits)
{
    UserSettings::open().clear();
    const DemoFolder shipped(shippedDemoFolder());
    MainWindow window;
    NodeMatrix* demo = window.loadDemoCornM5();
    ASSERT_TRUE(demo);
    NodeProject* project = window.getProject();
    const int before = project->GetChildren().size();

    // The class models need their residuals even when the preference is off.
    const NoResiduals off;
    Boxes boxes;
    window.test_Model_SIMCA();
    EXPECT_TRUE(boxes.seen.isEmpty()) << boxes.seen.join(" / ").toStdString();
    EXPECT_FALSE(gCalculate_x_residual.load());

    const QList<NodeBase*> added = project->GetChildren().mid(before);
    ASSERT_EQ(added.size(), 4);
    auto* simca = qobject_cast<NodeModelSIMCA*>(added.at(3));
    ASSERT_TRUE(simca);
    const VLT::SIMCA::SIMCA_Model& m = *simca->getSMICAModel();
    ASSERT_EQ(m.vS0.n_elem, 3u);
    const QStringList classes = {"Row1", "Row2", "Row3"};
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(classes.at(j).toStdString());
        auto* pca = qobject_cast<NodeModelPCA*>(added.at(j));
        ASSERT_TRUE(pca);
        EXPECT_EQ(QString::fromStdString(m.vSubModelName.at(size_t(j))), pca->GetName());
        NodeMatrixRowSet* rows = rowSet(demo, classes.at(j));
        ASSERT_TRUE(rows);
        const std::unique_ptr<NodeMatrix> data(rows->Convert2Matrix(false));
        double tolerance = 0.0;
        const double s02 = pooledResidualVariance(*data->getMat(), 2, tolerance);
        EXPECT_NEAR(m.vS0(arma::uword(j)), s02, tolerance * s02);
        for (arma::uword l = 0; l < 6; ++l)
            EXPECT_DOUBLE_EQ(m.mSMax(l, arma::uword(j)), m.vS0(arma::uword(j)) * m.mCriticalF(l, arma::uword(j)));
    }
    // The kept commands (the batch the model keeps can run again) borrow no
    // class model any more.
    QList<NodeCommandModelSIMCA*> kept;
    const std::function<void(NodeBase*)> collect = [&](NodeBase* node) {
        if (auto* command = qobject_cast<NodeCommandModelSIMCA*>(node))
            kept << command;
        for (NodeBase* child : node->GetChildren())
            collect(child);
    };
    collect(simca);
    ASSERT_FALSE(kept.isEmpty());
    for (NodeCommandModelSIMCA* command : kept) {
        ASSERT_EQ(command->getSubModel().size(), 3u);
        for (void* address : command->getSubModel())
            EXPECT_EQ(address, nullptr);
    }
}

TEST(SimcaLauncher, WithoutAClassRowSetNothingIsBuiltAndTheUserIsTold)
{
    UserSettings::open().clear();
    const DemoFolder shipped(shippedDemoFolder());
    MainWindow window;
    NodeMatrix* demo = window.loadDemoCornM5();
    ASSERT_TRUE(demo);
    NodeMatrixRowSet* second = rowSet(demo, "Row2");
    ASSERT_TRUE(second);
    second->GetParent()->RemoveChildNode(second);
    const int before = window.getProject()->GetChildren().size();
    Boxes boxes;
    window.test_Model_SIMCA();
    EXPECT_EQ(window.getProject()->GetChildren().size(), before);
    EXPECT_EQ(boxes.seen,
              QStringList{"Information|The demonstration data have no row set \"Row2\" to model as a class."});
}
