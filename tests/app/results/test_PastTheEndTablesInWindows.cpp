// A PLS model of five components on a 40 x 6 table whose only non-zero
// column is x4, its result tables opened from the project tree as a user
// opens them: the tables stay at the one component X holds, and the
// selectivity ratio of x4, whose residual is rounding, reads "inf".
#include "../../nodes/models/PLSModelFixture.h"

#include "shell/MainWindow.h"
#include "tables/FreezeTabeView.h"
#include "tables/TableViews.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "windows/MdiChildMatrix.h"

#include "project/NodeProject.h"

#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace VLT::Interfaces;

namespace {

QModelIndex indexOf(MainWindow& window, NodeBase* node)
{
    QList<int> rows;
    for (NodeBase* n = node; n->GetParent() != nullptr; n = n->GetParent())
        rows.prepend(n->GetParent()->GetChildren().indexOf(n));
    QModelIndex index;
    for (int r : rows)
        index = window.projectTreeModel()->index(r, 0, index);
    return index;
}

// The table's window opened by picking it in the tree; its numbers as the
// centre table shows them, and their text as a copy of the cells gives it.
struct Shown
{
    arma::mat values;
    QStringList lines;
};

Shown open(MainWindow& window, NodeBase* table)
{
    window.projectTreePan()->m_treeView->setCurrentIndex(indexOf(window, table));
    QMdiSubWindow* sub = window.findMdiChild(table);
    auto* child = sub != nullptr ? qobject_cast<MdiChildMatrix*>(sub->widget()) : nullptr;
    if (child == nullptr) {
        ADD_FAILURE() << "no window of " << table->GetTag().toStdString();
        return {};
    }
    QAbstractItemModel* model = child->freezeTable()->centreTable()->model();
    Shown s;
    s.values.set_size(static_cast<arma::uword>(model->rowCount()), static_cast<arma::uword>(model->columnCount()));
    QModelIndexList all;
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            s.values(r, c) = model->data(model->index(r, c)).toDouble();
            all << model->index(r, c);
        }
    s.lines = plainBlockText(model, all).split(QStringLiteral("\r\n"));
    return s;
}

} // namespace

TEST(PastTheEndTablesInWindows, TablesStayAtTheEndOfXAndAnInfiniteRatioReadsInf)
{
    arma::arma_rng::set_seed(2);
    const arma::vec x = arma::randn(40);
    const arma::vec noise = arma::randn(40);
    arma::mat X(40, 6, arma::fill::zeros);
    X.col(3) = x;
    arma::Col<unsigned int> folds(40);
    for (arma::uword i = 0; i < 40; ++i)
        folds(i) = static_cast<unsigned int>(i % 8 + 1);
    auto model = plsmodeltest::modelWith(plsmodeltest::plsCommand(5, folds));
    plsmodeltest::Calibration calibration(X, x + 0.4 * noise);
    ASSERT_EQ(plsmodeltest::run(*model, &calibration), 0);

    MainWindow window;
    window.projectTreeModel()->beginResetModel();
    NodeBase* node = model.release();
    window.getProject()->PushBackChildNode(node);
    window.projectTreeModel()->endResetModel();
    NodeBase* modeling = plsmodeltest::folder(node, NodeBase::NT_NodeFoldResult);
    ASSERT_NE(modeling, nullptr);
    const auto table = [&](const char* tag) {
        NodeMatrixDataRef* t = plsmodeltest::table(modeling, QString::fromLatin1(tag));
        EXPECT_NE(t, nullptr) << tag;
        return t ? open(window, t) : Shown();
    };

    const Shown weights = table("Loading Weights"), leverage = table("Variable Leverage"), sr = table("SR"),
                vip = table("VIP"), beta = table("Beta Coefficients");
    for (const Shown* s : {&weights, &leverage, &sr, &vip})
        ASSERT_EQ(arma::size(s->values), arma::size(5, 6));
    ASSERT_EQ(beta.values.n_rows, 5u);
    const double eps = std::numeric_limits<double>::epsilon();
    for (arma::uword a = 0; a < 5; ++a) {
        for (arma::uword j = 0; j < 6; ++j) {
            // w = +-e4 for the one component, nothing after it; its squares
            // add up to 1 and stay there.
            EXPECT_NEAR(std::abs(weights.values(a, j)), a == 0 && j == 3 ? 1.0 : 0.0, 4.0 * eps)
                << "Loading Weights, PC " << a + 1 << ", x" << j + 1;
            EXPECT_NEAR(leverage.values(a, j), j == 3 ? 1.0 : 0.0, 4.0 * eps)
                << "Variable Leverage, PC " << a + 1 << ", x" << j + 1;
            EXPECT_NEAR(vip.values(a, j), j == 3 ? std::sqrt(6.0) : 0.0, 16.0 * eps)
                << "VIP, PC " << a + 1 << ", x" << j + 1;
        }
        EXPECT_EQ(sr.values(a, 3), std::numeric_limits<double>::infinity()) << "PC " << a + 1;
        EXPECT_EQ(sr.lines.value(int(a)).toStdString(), "0\t0\t0\tinf\t0\t0") << "PC " << a + 1;
        // The coefficients are those of the one component at every count.
        EXPECT_EQ(beta.lines.value(int(a)).toStdString(), beta.lines.value(0).toStdString()) << "PC " << a + 1;
    }
}
