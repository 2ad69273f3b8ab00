/*
 * Checks that validating, predicting or exploring new samples puts the right kind of result node
 * under a trained model. A test adds a training matrix, has ribbon.addModel build a model from a
 * configured command, and adds a second matrix of new samples. It then hands the dialog type, a
 * menu text, the data and the model to ribbon.run. The model has to exist first, because the
 * results are looked up among its children. The texts in ribbon.boxes must stay empty, and they
 * are printed when they do not.
 */
#include "NewSampleRibbon.h"

#include "commands/NodeCommandModelKMeans.h"
#include "commands/NodeCommandModelKNN.h"
#include "commands/NodeCommandModelMLR.h"
#include "commands/NodeCommandModelPLS2.h"
#include "commands/NodeCommandModelPLSDA.h"
#include "commands/NodeCommandModelSVC.h"
#include "commands/NodeCommandModelSVR.h"
#include "models/NodeModelKMeans.h"
#include "models/NodeModelKNN.h"
#include "models/NodeModelMLR.h"
#include "models/NodeModelPLS2.h"
#include "models/NodeModelPLS2DA.h"
#include "models/NodeModelPLSDA.h"
#include "models/NodeModelSVC.h"
#include "models/NodeModelSVR.h"
#include "prediction/NodeModelKNNPrediction.h"
#include "prediction/NodeModelKmeansPrediction.h"
#include "prediction/NodeModelSVCPrediction.h"
#include "prediction/NodeModelSVRPrediction.h"
#include "prediction/NodeModelMLRPrediction.h"
#include "prediction/NodeModelPLS2DAPrediction.h"
#include "prediction/NodeModelPLS2Prediction.h"
#include "validation/NodeModelKNNValidation.h"
#include "validation/NodeModelMLRValidation.h"
#include "validation/NodeModelPLS2DAValidation.h"
#include "validation/NodeModelPLS2Validation.h"
#include "validation/NodeModelPLSDAValidation.h"
#include "validation/NodeModelSVCValidation.h"
#include "validation/NodeModelSVRValidation.h"

using namespace ribbontest;

namespace {

// Two classes (-1, +1) of smooth spectra, each with its own bump.
struct TwoClasses
{
    arma::mat x;
    arma::vec y;
    // An odd shift swaps the class that each row number gets, so a second set does not simply
    // repeat the labels of the first.
    explicit TwoClasses(int rows, int shift = 0)
    {
        x = YMatrix::data(rows, 12);
        y.set_size(rows);
        for (int i = 0; i < rows; ++i) {
            // With shift 0 the rows 0, 1, 2 get -1, +1, -1; with shift 1 they get +1, -1, +1.
            y(i) = (i + shift) % 2 == 0 ? -1.0 : 1.0;
            // The bump follows the label, which sets the classes 1.6 apart in column 4 and 1.0
            // apart in column 5. This is what lets a model tell them apart.
            x(i, 4) += 0.8 * y(i);
            x(i, 5) += 0.5 * y(i);
        }
    }
};

// Returns a new command on each call, ready to be handed to addModel.
NodeCommandModelPLSDA* plsdaCommand()
{
    auto* command = new NodeCommandModelPLSDA();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 3, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    return command;
}

svm_parameter rbf(int type)
{
    // The braces zero the fields not set below. In libsvm these include nr_weight and the weight
    // pointers, which would otherwise hold indeterminate values.
    svm_parameter p{};
    p.svm_type = type;
    p.kernel_type = RBF;
    // The RBF kernel is exp(-gamma * squared distance), so two samples at a squared distance of 10
    // get exp(-1), about 0.37.
    p.gamma = 0.1;
    p.cache_size = 100;
    p.eps = 1e-3;
    // C counts for both types used in this file. Of the next two, nu is read by neither C_SVC nor
    // EPSILON_SVR, and p, the width of the error-free tube, only by EPSILON_SVR.
    p.C = 10;
    p.nu = 0.5;
    p.p = 0.05;
    p.shrinking = 1;
    return p;
}

} // namespace

TEST(NewSampleRibbon, ClassificationValidationOfAPLSDAModel)
{
    Ribbon ribbon;
    // The known samples start with class +1 where the training samples start with -1, and both
    // sets hold the classes in equal numbers.
    const TwoClasses train(30), known(10, 1);
    YMatrix* training = ribbon.addMatrix("Train", train.x, train.y, {"Class"});
    YMatrix* newSamples = ribbon.addMatrix("Known", known.x, known.y, {"Class"});
    NodeBase* model = ribbon.addModel(plsdaCommand(), *training, {"Class"});
    ASSERT_TRUE(qobject_cast<NodeModelPLSDA*>(model));
    // Counted after training, so that children the model may already have do not disturb the
    // comparison below.
    const int before = model->GetChildren().size();

    ribbon.run<classifiationValidationDlg>("Classification", newSamples, model);
    EXPECT_TRUE(ribbon.boxes.isEmpty()) << ribbon.boxes.join('|').toStdString();
    ASSERT_EQ(model->GetChildren().size(), before + 1);
    // The size check above guarantees at least one child, so last() is valid here.
    auto* child = qobject_cast<NodeModelPLSDAValidation*>(model->GetChildren().last());
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetName(), QString("Validation"));
    EXPECT_EQ(child->getYNames(), QStringList{"Class"});
    EXPECT_EQ(child->getPLSDA_Validation()->error.n_rows, 3u);
}

// One data set serves two models: MLR is trained on the column "y" and KNN on "Class". Each model
// then goes through its own validation and prediction dialog with the same held-out samples.
TEST(NewSampleRibbon, RegressionAndClassificationOnMLRAndKNNModels)
{
    Ribbon ribbon;
    // Responses linear in the spectra, with a class column of two groups.
    const arma::mat x = YMatrix::data(30, 12);
    arma::mat y(30, 2);
    for (arma::uword i = 0; i < 30; ++i) {
        // A linear mix of three columns plus a small sawtooth of 0, 0.01, 0.02 that repeats every
        // three rows.
        y(i, 0) = 2.0 * x(i, 1) - x(i, 5) + 0.5 * x(i, 9) + 0.01 * double(i % 3);
        // The class depends on the sign of column 4 alone; a value of exactly 0 falls into class
        // 2.
        y(i, 1) = x(i, 4) > 0.0 ? 1.0 : 2.0;
    }
    // Rows 0 to 23 train and rows 24 to 29 are held out, so no sample is in both sets. Both
    // matrices use the same column names, so that the response a model was trained on can be found
    // in the new data.
    YMatrix* training = ribbon.addMatrix("Train", x.head_rows(24), y.head_rows(24), {"y", "Class"});
    YMatrix* known = ribbon.addMatrix("Known", x.tail_rows(6), y.tail_rows(6), {"y", "Class"});

    auto* mlr = new NodeCommandModelMLR();
    mlr->setParm(true, VLT::CV_Systematic123123, VLT::CV_Y_Original, 4, 1, arma::Col<unsigned int>(), arma::rowvec(),
                 arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    NodeBase* mlrModel = ribbon.addModel(mlr, *training, {"y"});
    ASSERT_TRUE(qobject_cast<NodeModelMLR*>(mlrModel));
    auto* knn = new NodeCommandModelKNN();
    knn->setParm(arma::rowvec(), 3, VLT::KNN::DistanceWeight_None, VLT::KNN::SampleWeight_None, VLT::Gfun::Euclidean, 1,
                 arma::Col<unsigned int>(), VLT::CV_Systematic123123, VLT::CV_Y_Original, 4, 1,
                 VLT::CDataPretreat::Center_None, VLT::CDataPretreat::Scale_None);
    NodeBase* knnModel = ribbon.addModel(knn, *training, {"Class"});
    ASSERT_TRUE(qobject_cast<NodeModelKNN*>(knnModel));

    ribbon.run<regressionValidationDlg>("Regression", known, mlrModel);
    ribbon.run<regressionredicationDlg>("Regression", known, mlrModel);
    ribbon.run<classifiationValidationDlg>("Classification", known, knnModel);
    ribbon.run<classificationPredictionDlg>("Classification", known, knnModel);
    // Checked before the children, so that the text of a box explains a child that is missing
    // below.
    EXPECT_TRUE(ribbon.boxes.isEmpty()) << ribbon.boxes.join('|').toStdString();
    EXPECT_TRUE(mlrModel->GetFirstChildOfClass<NodeModelMLRValidation>());
    EXPECT_TRUE(mlrModel->GetFirstChildOfClass<NodeModelMLRPrediction>());
    EXPECT_TRUE(knnModel->GetFirstChildOfClass<NodeModelKNNValidation>());
    EXPECT_TRUE(knnModel->GetFirstChildOfClass<NodeModelKNNPrediction>());
}

TEST(NewSampleRibbon, ExploratoryAnalysisOfAKMeansModel)
{
    Ribbon ribbon;
    // Three well apart groups of four samples in two variables.
    arma::mat x(12, 2);
    // Row 0 lies at (0, 0), row 1 at (10.1, -0.1) and row 2 at (0.2, 9.8). The wobble is at most
    // 0.3 against a distance of about 10 between groups, so the grouping is clear.
    for (arma::uword i = 0; i < 12; ++i) {
        x(i, 0) = 10.0 * double(i % 3 == 1) + 0.1 * double(i % 4);
        x(i, 1) = 10.0 * double(i % 3 == 2) - 0.1 * double(i % 4);
    }
    YMatrix* training = ribbon.addMatrix("Train", x, arma::zeros(12, 1), {"y"});
    // Shifting the first five samples by 0.05 in both variables makes them new values that are
    // still far nearer to their own group than to another.
    YMatrix* fresh = ribbon.addMatrix("New", x.head_rows(5) + 0.05, arma::zeros(5, 1), {"y"});
    auto* kmeans = new NodeCommandModelKMeans();
    kmeans->setParm(arma::rowvec(), 3, 50, 1.0, false, arma::mat(), false, false, 50, 0.01, arma::Col<unsigned int>(),
                    VLT::Gfun::Euclidean, 1, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    // The empty name list means that no y column is chosen; the zeros in the matrix only fill its
    // y block.
    auto* model = qobject_cast<NodeModelKMeans*>(ribbon.addModel(kmeans, *training, {}));
    ASSERT_TRUE(model);

    ribbon.run<exploringlyPredictionDlg>("Exploratory Analysis", fresh, model);
    EXPECT_TRUE(ribbon.boxes.isEmpty()) << ribbon.boxes.join('|').toStdString();
    auto* child = model->GetFirstChildOfClass<NodeModelKmeansPrediction>();
    ASSERT_TRUE(child);
    // The new samples join the clusters of the training samples they copy.
    const arma::mat& trained = model->getKmeansModel()->assignments;
    // Assignments are compared with those of the training run, not with fixed numbers, because the
    // numbering of k-means clusters is arbitrary.
    const arma::mat& assigned = child->getKmeans_Prediction()->assignments;
    // Must hold before the loop, which reads five elements.
    ASSERT_EQ(assigned.n_elem, 5u);
    for (arma::uword i = 0; i < 5; ++i)
        EXPECT_EQ(assigned(i), trained(i));
}

TEST(NewSampleRibbon, ValidationAndPredictionOfSVCAndSVRModels)
{
    Ribbon ribbon;
    const TwoClasses train(30), known(10, 1);
    // Column 0 is the class and column 1 a response linear in the spectra, in the order of the
    // names given to addMatrix. The same formula is used for the known samples below, so one
    // relation holds in both sets.
    arma::mat y = arma::join_rows(train.y, 2.0 * train.x.col(4) - train.x.col(7));
    arma::mat yKnown = arma::join_rows(known.y, 2.0 * known.x.col(4) - known.x.col(7));
    YMatrix* training = ribbon.addMatrix("Train", train.x, y, {"Class", "y"});
    YMatrix* newSamples = ribbon.addMatrix("Known", known.x, yKnown, {"Class", "y"});

    auto* svcCommand = new NodeCommandModelSVC();
    svcCommand->setParm(rbf(C_SVC), VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 1, arma::Col<unsigned int>(),
                        arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    NodeBase* svc = ribbon.addModel(svcCommand, *training, {"Class"});
    ASSERT_TRUE(qobject_cast<NodeModelSVC*>(svc));
    auto* svrCommand = new NodeCommandModelSVR();
    svrCommand->setParm(rbf(EPSILON_SVR), VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 1,
                        arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                        VLT::CDataPretreat::Scale_None);
    NodeBase* svr = ribbon.addModel(svrCommand, *training, {"y"});
    ASSERT_TRUE(qobject_cast<NodeModelSVR*>(svr));

    // The SVC model goes to the two classification dialogs and the SVR model to the two regression
    // dialogs, all with the same matrix, whose two y columns serve one model type each.
    ribbon.run<classifiationValidationDlg>("Classification", newSamples, svc);
    ribbon.run<classificationPredictionDlg>("Classification", newSamples, svc);
    ribbon.run<regressionValidationDlg>("Regression", newSamples, svr);
    ribbon.run<regressionredicationDlg>("Regression", newSamples, svr);
    EXPECT_TRUE(ribbon.boxes.isEmpty()) << ribbon.boxes.join('|').toStdString();
    auto* svcValidation = svc->GetFirstChildOfClass<NodeModelSVCValidation>();
    ASSERT_TRUE(svcValidation);
    EXPECT_EQ(svcValidation->getYNames(), QStringList{"Class"});
    // One predicted row for each of the 10 known samples.
    EXPECT_EQ(svcValidation->getSVC_Validation()->YPredicted.n_rows, 10u);
    EXPECT_TRUE(svc->GetFirstChildOfClass<NodeModelSVCPrediction>());
    auto* svrValidation = svr->GetFirstChildOfClass<NodeModelSVRValidation>();
    ASSERT_TRUE(svrValidation);
    EXPECT_EQ(svrValidation->getYNames(), QStringList{"y"});
    EXPECT_TRUE(svr->GetFirstChildOfClass<NodeModelSVRPrediction>());
}

TEST(NewSampleRibbon, ClassificationPredictionOfAPLS2DAModel)
{
    Ribbon ribbon;
    // Three classes, each with a bump of its own.
    arma::mat x = YMatrix::data(36, 12);
    arma::vec oil(36);
    for (arma::uword i = 0; i < 36; ++i) {
        oil(i) = double(i % 3 + 1);
        // Classes 1, 2 and 3 get their bump in columns 2, 5 and 8. For example, row 4 has 4 % 3 =
        // 1, so it is class 2 and is raised in column 5.
        x(i, 2 + 3 * (i % 3)) += 0.7;
    }
    // The classes cycle with period three, so the 30 training rows hold ten of each and the last
    // six rows two of each.
    YMatrix* training = ribbon.addMatrix("Train", x.head_rows(30), oil.head(30), {"Oil"});
    YMatrix* unknown = ribbon.addMatrix("Unknown", x.tail_rows(6), oil.tail(6), {"Oil"});
    auto* command = new NodeCommandModelPLS2DA();
    command->setParm(VLT::PLS2::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 3, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    NodeBase* model = ribbon.addModel(command, *training, {"Oil"});
    ASSERT_TRUE(qobject_cast<NodeModelPLS2DA*>(model));

    // Prediction runs before validation here. The children are looked up by class below, so their
    // order under the model does not matter.
    ribbon.run<classificationPredictionDlg>("Classification", unknown, model);
    ribbon.run<classifiationValidationDlg>("Classification", unknown, model);
    EXPECT_TRUE(ribbon.boxes.isEmpty()) << ribbon.boxes.join('|').toStdString();
    auto* child = model->GetFirstChildOfClass<NodeModelPLS2DAPrediction>();
    ASSERT_TRUE(child);
    EXPECT_EQ(child->linkedModel(), model);
    // One class for each of the six held-out samples; the validation below must give the same
    // number.
    EXPECT_EQ(child->getPLS2DA_Prediction()->YPredictedClass.n_rows, 6u);
    auto* validation = model->GetFirstChildOfClass<NodeModelPLS2DAValidation>();
    ASSERT_TRUE(validation);
    EXPECT_EQ(validation->GetName(), QStringLiteral("Validation"));
    EXPECT_EQ(validation->linkedModel(), model);
    EXPECT_EQ(validation->getPLSDA_Validation()->YPredictedClass.n_rows, 6u);
}

TEST(NewSampleRibbon, RegressionDialogsOfferAPLS2Model)
{
    Ribbon ribbon;
    arma::mat x = YMatrix::data(30, 12);
    // Two responses that share no column of X, both exact linear mixes, so the model has to carry
    // two separate relations.
    const arma::mat y = arma::join_rows(x.col(3) + 0.5 * x.col(7), x.col(5) - x.col(9));
    YMatrix* training = ribbon.addMatrix("Train", x, y, {"a", "b"});
    auto* command = new NodeCommandModelPLS2();
    command->setParm(VLT::PLS2::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 3, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    NodeBase* model = ribbon.addModel(command, *training, {"a", "b"});
    ASSERT_TRUE(model);
    // The dialogs decide by node type whether a model may be added, so the type is pinned down
    // before they are asked.
    ASSERT_EQ(model->GetNodeType(), NodeBase::NT_NodeModelPLS2);

    // The model can be added where its type is listed, and only there.
    auto offers = [&](predictBaseDlg& dialog) {
        // Calls the slot directly with the index of the model, so no mouse event or visible tree
        // is needed; the state of the add button is the answer.
        dialog.slot_treeViewPressed(ribbon.indexOf(model));
        return dialog.m_addModelBtn->isEnabled();
    };
    QAbstractItemModel* tree = ribbon.window.projectTreeModel();
    // These dialogs are only asked, never run. They are declared after ribbon and are therefore
    // destroyed before the project and tree they point to.
    regressionredicationDlg prediction(tree, &ribbon.project());
    regressionValidationDlg validation(tree, &ribbon.project());
    classificationPredictionDlg classification(tree, &ribbon.project());
    EXPECT_TRUE(offers(prediction));
    EXPECT_TRUE(offers(validation));
    EXPECT_FALSE(offers(classification));

    // Both regression entries add their child under the model.
    YMatrix* known = ribbon.addMatrix("Known", x.tail_rows(8), y.tail_rows(8), {"a", "b"});
    // The eight known rows are also rows 22 to 29 of the training data, so these runs check which
    // nodes appear and their shape, not how well the model predicts.
    ribbon.run<regressionValidationDlg>("Regression", known, model);
    ribbon.run<regressionredicationDlg>("Regression", known, model);
    EXPECT_TRUE(ribbon.boxes.isEmpty()) << ribbon.boxes.join('|').toStdString();
    auto* checked = model->GetFirstChildOfClass<NodeModelPLS2Validation>();
    ASSERT_TRUE(checked);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(checked->getYNames(), (QStringList{"a", "b"}));
    // One slice per response, just as the prediction below has one column per response.
    EXPECT_EQ(checked->getPLS2_Validation()->PredictionDiagnostics.n_slices, 2u);
    auto* predicted = model->GetFirstChildOfClass<NodeModelPLS2Prediction>();
    ASSERT_TRUE(predicted);
    EXPECT_EQ(predicted->linkedModel(), model);
    EXPECT_EQ(predicted->getPLS2_Prediction()->YPredicted.n_cols, 2u);
}
