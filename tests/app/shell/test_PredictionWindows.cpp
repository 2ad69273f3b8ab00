/*
 * Runs a small PLS model on gasoline spectra, lets it predict five further samples in the same
 * run, and checks how the main window shows the outcome. The finished model is put into the
 * project between the tree model's reset calls, and its prediction node is then looked up by a
 * path of rows. Making the predicted Y matrix the tree's current item has to open its table
 * window, whose size must fit the samples and components used.
 */
#include "shell/MainWindow.h"
#include "windows/MdiChildMatrix.h"
#include "tables/FreezeTabeView.h"
#include "tables/TableViews.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "commands/NodeCommandModelPLS.h"
#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"
#include "models/NodeModelPLS.h"
#include "prediction/NodeModelPLSPrediction.h"

#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include <armadillo>

#include <string>

using namespace VLT::Interfaces;

namespace {

// Reads a plain text matrix from the test data. A failed load is recorded without stopping the
// test, and the matrix is returned as the load left it.
arma::mat fixture(const char* name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/pls/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

// Fills Y and its title from inside the class, so that the model finds a response under the name
// "Octane" it is asked to fit.
class Spectra : public NodeMatrix
{
public:
    Spectra(const arma::mat& x, const arma::vec& octane) : NodeMatrix(QStringLiteral("Gasoline"), x, true, true)
    {
        Y = octane;
        Y_Titles = {QStringLiteral("Octane")};
    }
};

// A PLS model of 3 components on 50 gasoline spectra (first 40 wavelengths)
// that predicted the next 5 samples as it ran.
NodeModelPLS* modelWithPrediction()
{
    // Both ends of an Armadillo range count, so 0 to 39 is 40 columns, and rows 50 to 54 below are
    // 5 samples.
    const arma::mat X = fixture("gasoline_X.txt").cols(0, 39);
    const arma::mat y = fixture("gasoline_y.txt");
    auto* model = new NodeModelPLS(QStringLiteral("Gasoline_PLS"));
    auto* command = new NodeCommandModelPLS();
    arma::Col<unsigned int> folds(50);
    // Folds run 0, 1, 2, 3, 4, 0, ..., which puts ten of the 50 samples in each of the five.
    for (arma::uword i = 0; i < 50; ++i)
        folds(i) = unsigned(i % 5);
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 3, 1, folds,
                     arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    model->PushBackChildNode(command);
    Spectra cal(X.rows(0, 49), y.rows(0, 49).eval().col(0));
    // The unknown samples carry zeros for their response; their measured octane values are not
    // handed to the model.
    Spectra unknown(X.rows(50, 54), arma::zeros(5));
    VLT_VeltraneDLL_Control_Data control;
    // cal and unknown end with this function, so a caller can work only with what the returned
    // model holds itself.
    EXPECT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, &unknown, {"Octane"}, control), 0);
    return model;
}

// Climbs from the node to the parentless root, noting its row at each level, then walks down the
// tree model by those rows. The second child of the project's first child gives {0, 1}. The root
// itself gives no rows and so an invalid index.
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

} // namespace

TEST(PredictionWindows, PredictionChildShowsInTheTreeAndYPredictedOpensInItsTable)
{
    MainWindow window;
    NodeModelPLS* model = modelWithPrediction();
    // The node goes into the project behind the tree model's back; the reset around it makes the
    // views drop their old indexes and read the rows again.
    window.projectTreeModel()->beginResetModel();
    window.getProject()->PushBackChildNode(model);
    window.projectTreeModel()->endResetModel();

    auto* prediction = model->GetFirstChildOfClass<NodeModelPLSPrediction>();
    ASSERT_NE(prediction, nullptr);
    const QModelIndex item = indexOf(window, prediction);
    ASSERT_TRUE(item.isValid());
    EXPECT_EQ(ProjectTreeModel::nodeOf(item), prediction);
    EXPECT_EQ(item.data(Qt::DisplayRole).toString(), "Unknown Data Prediction");

    NodeBase* results = prediction->GetSubNode(NodeBase::NT_NodeFoldResult, false);
    ASSERT_NE(results, nullptr);
    NodeBase* yPredicted = results->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, QStringLiteral("Y Predicted"), false);
    ASSERT_NE(yPredicted, nullptr);
    // No click is sent: the change of the current item alone has to open the window.
    window.projectTreePan()->m_treeView->setCurrentIndex(indexOf(window, yPredicted));
    QMdiSubWindow* sub = window.findMdiChild(yPredicted);
    ASSERT_NE(sub, nullptr);
    auto* table = qobject_cast<MdiChildMatrix*>(sub->widget());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->windowTitle(), "Y Predicted");
    // Five rows for the five unknown samples, and three columns for the model's three components.
    EXPECT_EQ(table->freezeTable()->centreTable()->model()->rowCount(), 5);
    EXPECT_EQ(table->freezeTable()->centreTable()->model()->columnCount(), 3);
}
