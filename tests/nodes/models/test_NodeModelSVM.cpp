/*
 * Trains SVC and SVR nodes through a batch run and compares their records with direct calls of the
 * numeric functions under the same settings. The helper decisions evaluates the stored libsvm
 * model itself, so a model that comes back from a file or a clone damaged is noticed even if its
 * saved prediction tables are intact. The tests go on to check folders, tables, plot links,
 * signals and rejected input. Before a clone or a reopened tree is evaluated for the last time,
 * the node it came from has been destroyed or is a separate tree.
 */
#include "../matrix/ProjectRoundTrip.h"
#include "../io/FileSession.h"
#include "MLRKNNFixture.h"
#include "PLSModelFixture.h"
#include "SVMFixture.h"

#include "models/NodeModelSVC.h"
#include "models/NodeModelSVR.h"
#include "plots/results/PredictionBasePlots.h"
#include "svm/SVMCrossValidation.h"

#include <QDomDocument>

using namespace mlrknntest;
using svmtest::parameters;
using svmtest::svmCommand;

namespace {

// The libsvm decision values of every row of x in the record's pretreated space.
template <class Record>
arma::mat decisions(const Record& r, const arma::mat& x)
{
    const svm_model* model = r.LibSVM.model();
    // EXPECT does not leave the function, and ASSERT cannot be used where a value is returned, so
    // a null model is caught again below and yields an empty matrix.
    EXPECT_TRUE(model);
    if (!model)
        return arma::mat();
    const int k = svm_get_nr_class(model);
    // C_SVC gives one value for each pair of classes: 3 classes give 3 * 2 / 2 = 3 values, 4
    // classes give 6. The other types used here give one value per row.
    const int values = model->param.svm_type == C_SVC ? k * (k - 1) / 2 : 1;
    arma::mat out(x.n_rows, values);
    // One node more than there are variables, for the end mark.
    std::vector<svm_node> nodes(x.n_cols + 1);
    for (arma::uword i = 0; i < x.n_rows; ++i) {
        // libsvm counts features from 1, hence j + 1. The weight is applied before centring and
        // scaling: x = 3 with weight 2, centre 4 and scale 2 becomes (6 - 4) / 2 = 1. Another
        // order would feed the model values it was not trained on.
        for (arma::uword j = 0; j < x.n_cols; ++j)
            nodes[j] = {int(j + 1), (x(i, j) * r.xWeights(j) - r.xCent(j)) / r.xScale(j)};
        // Index -1 ends the row; without it libsvm would read past the vector.
        nodes[x.n_cols] = {-1, 0.0};
        std::vector<double> d(values);
        svm_predict_values(model, nodes.data(), d.data());
        for (int v = 0; v < values; ++v)
            out(i, v) = d[v];
    }
    return out;
}

const arma::mat& irisAll() { return iris().X; }

} // namespace

TEST(SVCModelNode, BatchRunKeepsTheDirectRecordAndItsModelSurvivesFileAndClone)
{
    auto training = irisTraining();
    BatchRun<NodeModelSVC> run(*training, svmCommand<NodeCommandModelSVC>(C_SVC), {"Species"});
    ASSERT_EQ(run.result, 0);
    NodeModelSVC& model = *run.model;
    EXPECT_EQ(run.messages.size(), 0u);  // sent under the panel's SVC code, not the command's
    VLT::SVM::SVC_Model direct;
    arma::Col<unsigned int> index;
    // The index is built with the same scheme and counts that svc receives below. A different
    // split would change the validation predictions and with them the diagnostics.
    VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 5, 1, 120, index);
    ASSERT_EQ(VLT::SVM::svc(iris().X.rows(iris().train), iris().classes.rows(iris().train), parameters(C_SVC),
                            arma::rowvec(4, arma::fill::ones), direct, VLT::CV_Systematic123123, VLT::CV_Y_Original,
                            5, 1, index, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_Std,
                            VLT_VeltraneDLL_Control_Data(), nullptr, nullptr),
              0);
    const VLT::SVM::SVC_Model& r = *model.getSVCModel();
    EXPECT_TRUE(same(r.YPredicted, direct.YPredicted));
    EXPECT_TRUE(same(r.YPredictedValidation, direct.YPredictedValidation));
    EXPECT_TRUE(same(r.PredictionDiagnostics, direct.PredictionDiagnostics));
    EXPECT_TRUE(same(r.xWeights, arma::mat(1, 4, arma::fill::ones)));
    // Evaluated on all iris rows, although the direct call trains on the selected rows only, so
    // samples the training did not see are compared as well.
    const arma::mat values = decisions(r, irisAll());
    EXPECT_TRUE(same(values, decisions(direct, irisAll())));

    EXPECT_EQ(tagsIn(folderOf(&model, NodeBase::NT_NodeFoldResult)),
              QStringList({"Accuracy", "Accuracy for Validation", "X Means", "X Weights", "Y Means"}));
    EXPECT_EQ(tagsIn(folderOf(&model, NodeBase::NT_NodeFoldValidation)),
              QStringList({"Y Predicted Calibration", "Y Predicted Validation"}));
    EXPECT_EQ(tableIn(model.GetSubNodeByTag(NodeBase::NT_NodeFold, "Overview", false), "Prediction Diagnostics")
                  ->getColNames().value(0),
              QStringList({"Accuracy", "Accuracy Validation"}));
    // The SVC node builds no plot folder, in contrast to the SVR node further down.
    EXPECT_FALSE(folderOf(&model, NodeBase::NT_NodeFoldPlots));

    // Reopened and cloned models decide as the original.
    const matrixtest::SavedProject saved = matrixtest::saveProject(model);
    std::unique_ptr<NodeBase> tree = matrixtest::openProject(saved);
    auto* back = qobject_cast<NodeModelSVC*>(tree.get());
    ASSERT_TRUE(back);
    EXPECT_TRUE(same(decisions(*back->getSVCModel(), irisAll()), values));
    EXPECT_TRUE(same(back->getSVCModel()->YPredicted, r.YPredicted));
    std::unique_ptr<NodeBase> copy(back->Clone());
    // The clone is evaluated after its source is gone, which would expose a libsvm model shared
    // between the two.
    tree.reset();
    EXPECT_TRUE(same(decisions(*qobject_cast<NodeModelSVC*>(copy.get())->getSVCModel(), irisAll()), values));

    // Training twice on the node keeps its tables.
    const QStringList identities = tableIdentities(&model);
    ASSERT_EQ(model.Apply2Matrix(training.get(), nullptr, nullptr, nullptr, nullptr, {"Species"},
                                 VLT_VeltraneDLL_Control_Data()),
              0);
    EXPECT_EQ(tableIdentities(&model), identities);
}

TEST(SVCModelNode, UntrainedNodeRoundTripsAndBadInputs)
{
    NodeModelSVC untrained(QStringLiteral("SVC"));
    const matrixtest::SavedProject saved = matrixtest::saveProject(untrained);
    QDomDocument doc;
    // An untrained node still writes its record element; just the libsvm part inside it is left
    // out, and reading must turn that into a null model.
    const QDomElement record = matrixtest::projectXml(saved, doc).firstChildElement("svmmodel");
    ASSERT_FALSE(record.isNull());
    EXPECT_TRUE(record.firstChildElement("LibSVM_Model").isNull());
    std::unique_ptr<NodeBase> tree = matrixtest::openProject(saved);
    auto* back = qobject_cast<NodeModelSVC*>(tree.get());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->getSVCModel()->LibSVM.model());
    EXPECT_EQ(back->getSVCModel()->CenterMethod, -1);

    auto training = irisTraining();
    const VLT_VeltraneDLL_Control_Data control;
    NodeModelSVC node(QStringLiteral("SVC"));
    // Two response names are refused before they are stored, so the names stay empty. The unknown
    // name below is stored first and fails afterwards, so it remains in the node.
    EXPECT_EQ(node.Apply2Matrix(training.get(), nullptr, nullptr, nullptr, nullptr, {"Species", "Species"}, control), -1);
    EXPECT_TRUE(node.getYNames().isEmpty());
    EXPECT_EQ(node.Apply2Matrix(training.get(), nullptr, nullptr, nullptr, nullptr, {"Kind"}, control), -1);
    EXPECT_EQ(node.getYNames(), QStringList{"Kind"});
    VLT_VeltraneDLL_Control_Data stop;
    stop.stop = true;
    // With a command and an existing column in place, the stop flag set beforehand is what makes
    // this run return -1.
    node.PushBackChildNode(svmCommand<NodeCommandModelSVC>(C_SVC));
    EXPECT_EQ(node.Apply2Matrix(training.get(), nullptr, nullptr, nullptr, nullptr, {"Species"}, stop), -1);
    EXPECT_FALSE(folderOf(&node, NodeBase::NT_NodeFoldResult));
}

TEST(SVRModelNode, BatchRunShowsTablesAndOnePlotAndSurvivesFileAndClone)
{
    // The first 100 columns of the gasoline spectra; the weight vector of the direct call has to
    // have the same length.
    plsmodeltest::Calibration gasoline(plsmodeltest::gasoline().X.cols(0, 99));
    BatchRun<NodeModelSVR> run(gasoline, svmCommand<NodeCommandModelSVR>(EPSILON_SVR), {"Octane"});
    ASSERT_EQ(run.result, 0);
    NodeModelSVR& model = *run.model;
    EXPECT_EQ(run.texts(), QStringList({"Start SVR modeling.", "End of SVR Running."}));
    VLT::SVM::SVR_Model direct;
    arma::Col<unsigned int> index;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 5, 1, 60, index);
    ASSERT_EQ(VLT::SVM::svr(*gasoline.getMat(), plsmodeltest::gasoline().y.col(0), parameters(EPSILON_SVR),
                            arma::rowvec(100, arma::fill::ones), arma::rowvec{1.0}, direct, VLT::CV_Systematic123123,
                            VLT::CV_Y_Original, 5, 1, index, VLT::CDataPretreat::Center_Mean,
                            VLT::CDataPretreat::Scale_Std, VLT_VeltraneDLL_Control_Data(), nullptr, nullptr),
              0);
    const VLT::SVM::SVR_Model& r = *model.getSVRModel();
    EXPECT_TRUE(same(r.YPredicted, direct.YPredicted));
    EXPECT_TRUE(same(r.PredictionDiagnostics, direct.PredictionDiagnostics));
    EXPECT_TRUE(same(r.yWeights, arma::mat(1, 1, arma::fill::ones)));

    NodeBase* modeling = folderOf(&model, NodeBase::NT_NodeFoldResult);
    EXPECT_EQ(tagsIn(modeling), QStringList({"Q2Y", "R2Y", "RMSE", "RMSEcv", "X Means", "Y Means", "X Weights",
                                             "Y Weights"}));
    NodeMatrix* rmsecv = tableIn(modeling, "RMSEcv");
    EXPECT_EQ(rmsecv->GetName(), QString("RMSEcv"));
    // Tag and name are spelled "RMSEcv" while the row label is "RMSECV"; lookups by tag depend on
    // that difference.
    EXPECT_EQ(rmsecv->getRowNames().value(0), QStringList{"RMSECV"});
    NodeBase* cv = folderOf(&model, NodeBase::NT_NodeFoldValidation);
    EXPECT_EQ(tableIn(cv, "Y Predicted Error Calibration")->getColNames().value(0), QStringList{"Y Predicted Errors"});
    EXPECT_EQ(tableIn(model.GetSubNodeByTag(NodeBase::NT_NodeFold, "Overview", false), "Prediction Diagnostics")
                  ->getColNames().value(0),
              QStringList({"R2Y", "Q2Y", "RMSE", "RMSECV"}));
    NodeBase* plots = folderOf(&model, NodeBase::NT_NodeFoldPlots);
    ASSERT_TRUE(plots);
    auto* plot = plots->GetFirstChildOfClass<NodeSVRPredictedReference>();
    ASSERT_TRUE(plot);
    // The plot points at the model's own Y matrix and at the table node in the validation folder,
    // so it follows them without copies.
    EXPECT_EQ(plot->m_referenceYMatrix.data(), &model.MatY());
    EXPECT_EQ(plot->m_calPredictedYMatrix.data(), tableIn(cv, "Y Predicted Calibration"));

    // A mark in the plot reaches the model once, however often the tree was built.
    model.setSVRModel(*model.getSVRModel());
    auto* renewed = folderOf(&model, NodeBase::NT_NodeFoldPlots)->GetFirstChildOfClass<NodeSVRPredictedReference>();
    ASSERT_TRUE(renewed);
    EXPECT_EQ(renewed->m_calPredictedYMatrix.data(),
              tableIn(folderOf(&model, NodeBase::NT_NodeFoldValidation), "Y Predicted Calibration"));
    int marks = 0;
    QObject::connect(&model, &NodeModelXY::markedDataGUIDsChangedSignal, [&marks](QStringList&, bool) { ++marks; });
    // A named list is needed because the signal takes its list by non-const reference.
    QStringList guids{gasoline.getRowGUIDs().value(0)};
    emit renewed->markedDataGUIDsChangedSignal(guids, true);
    // A count of 2 would mean that building the tree again had added a second connection, 0 that
    // the new plot was never connected.
    EXPECT_EQ(marks, 1);

    const arma::mat values = decisions(r, *gasoline.getMat());
    const matrixtest::SavedProject saved = matrixtest::saveProject(model);
    std::unique_ptr<NodeBase> tree = matrixtest::openProject(saved);
    auto* back = qobject_cast<NodeModelSVR*>(tree.get());
    ASSERT_TRUE(back);
    EXPECT_TRUE(same(decisions(*back->getSVRModel(), *gasoline.getMat()), values));
    std::unique_ptr<NodeBase> copy(back->Clone());
    tree.reset();
    EXPECT_TRUE(same(decisions(*qobject_cast<NodeModelSVR*>(copy.get())->getSVRModel(), *gasoline.getMat()), values));
}

// Every round clones the node, destroys the source, saves the clone, destroys that too and reopens
// the file. Ten rounds make an ownership mistake or a small loss per round add up, and the
// decision values at the end must still equal those of the first model exactly.
TEST(SVMModelNodes, RepeatedCloneSaveLoadCycles)
{
    auto training = irisTraining();
    BatchRun<NodeModelSVC> run(*training, svmCommand<NodeCommandModelSVC>(C_SVC), {"Species"});
    ASSERT_EQ(run.result, 0);
    const arma::mat values = decisions(*run.model->getSVCModel(), irisAll());
    std::unique_ptr<NodeBase> current(run.model->Clone());
    for (int i = 0; i < 10; ++i) {
        std::unique_ptr<NodeBase> copy(current->Clone());
        current.reset();
        const matrixtest::SavedProject saved = matrixtest::saveProject(*copy);
        copy.reset();
        current = matrixtest::openProject(saved);
        ASSERT_TRUE(qobject_cast<NodeModelSVC*>(current.get()));
    }
    EXPECT_TRUE(same(decisions(*qobject_cast<NodeModelSVC*>(current.get())->getSVCModel(), irisAll()), values));
}
