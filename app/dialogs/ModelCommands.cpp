/*
 * Turns the settings of an accepted model dialog into a command node that a batch can run. Each
 * overload reads its dialog, creates the node with the batch as parent and hands over everything
 * in one setParm call. The cross-validated methods first gather their common settings in a
 * CVChoice, while HCA and K-means read their dialogs directly. The setParm signatures differ in
 * argument order and in the number of weight arguments, so a call cannot be copied from one method
 * to another unchecked.
 */
#include "ModelCommands.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelHCA.h"
#include "commands/NodeCommandModelKMeans.h"
#include "commands/NodeCommandModelKNN.h"
#include "commands/NodeCommandModelMLR.h"
#include "commands/NodeCommandModelOPLS.h"
#include "commands/NodeCommandModelOPLSDA.h"
#include "commands/NodeCommandModelPCA.h"
#include "commands/NodeCommandModelPCR.h"
#include "commands/NodeCommandModelPLS.h"
#include "commands/NodeCommandModelPLS2.h"
#include "commands/NodeCommandModelPLSDA.h"
#include "commands/NodeCommandModelSVC.h"
#include "commands/NodeCommandModelSVR.h"
#include "matrix/NodeMatrix.h"

#include <QComboBox>
#include <QSpinBox>

using namespace VLT::Interfaces;

namespace {

// The values every model dialog hands to its command.
struct CVChoice
{
    // Members are initialised in the order of declaration, whatever the order in the constructor's
    // list, so the two are kept the same.
    VLT::CV_Type method;
    int segments;
    // Read for each cross-validated dialog, but KNN, MLR, SVC and SVR pass no component count on.
    int maxPC;
    int start;
    // getCVIndex is more than a getter: for a custom table it reads the rows again and stores the
    // result in the dialog. This is why the constructor takes the dialog by non-const reference.
    arma::Col<unsigned int> index;
    VLT::CDataPretreat::CenterMethod center;
    VLT::CDataPretreat::ScaleMethod scale;

    // Takes all values at once, so a command gets one consistent set and later changes in the
    // dialog do not reach it.
    explicit CVChoice(ModelBaseDialog& dialog)
        : method(VLT::CV_Type(dialog.comboBox_CrossValidationMethod->currentIndex()))
        , segments(dialog.spinBox_NoSegmengt->value())
        , maxPC(dialog.spinBox_MaxPC->value())
        , start(dialog.spinBox_StartingSample->value())
        , index(dialog.getCVIndex())
        , center(dialog.getCenterMethod())
        , scale(dialog.getScaleMethod())
    {
    }
};

// An empty row passed wherever a command takes weights but its dialog offers none. PCA is the
// exception and builds a row of ones.
const arma::Row<double> noWeights;

// PCA, PCA-MD and PCR decompose by SVD: exact, where NIPALS with its fixed
// iteration cap stops short on data whose leading eigenvalues lie close.
const auto kPcaAlgorithm = VLT::PCA::PCA_SVD;
// PCR has an algorithm enum of its own, so the SVD choice is named once for each type.
const auto kPcrAlgorithm = VLT::PCR1::PCR_SVD;

} // namespace

// The batch is the parent of the new node, so the returned pointer is for further setup and not
// for the caller to delete. Two weight arguments are passed, both empty.
NodeCommandModelPLS* addModelCommand(ModelDlg_PLS& dialog, NodeBatchTreatment& batch)
{
    const CVChoice cv(dialog);
    auto* command = new NodeCommandModelPLS(&batch);
    command->setParm(VLT::PLS1::PLS_Algorithm(1), cv.method, VLT::CV_Y_Original, cv.segments, cv.maxPC, cv.start,
                     cv.index, noWeights, noWeights, cv.center, cv.scale);
    return command;
}

// Same as PLS except that setParm takes a single weight argument.
NodeCommandModelPLSDA* addModelCommand(ModelDlg_PLSDA& dialog, NodeBatchTreatment& batch)
{
    const CVChoice cv(dialog);
    auto* command = new NodeCommandModelPLSDA(&batch);
    command->setParm(VLT::PLS1::PLS_Algorithm(1), cv.method, VLT::CV_Y_Original, cv.segments, cv.maxPC, cv.start,
                     cv.index, noWeights, cv.center, cv.scale);
    return command;
}

// The algorithm enum comes from VLT::PLS2 here, not from VLT::PLS1 as in the single-y methods.
NodeCommandModelPLS2* addModelCommand(ModelDlg_PLS2& dialog, NodeBatchTreatment& batch)
{
    const CVChoice cv(dialog);
    auto* command = new NodeCommandModelPLS2(&batch);
    command->setParm(VLT::PLS2::PLS_Algorithm(1), cv.method, VLT::CV_Y_Original, cv.segments, cv.maxPC, cv.start,
                     cv.index, noWeights, noWeights, cv.center, cv.scale);
    return command;
}

// Combines the PLS2 enum with the single weight argument of the discriminant methods.
NodeCommandModelPLS2DA* addModelCommand(ModelDlg_PLS2DA& dialog, NodeBatchTreatment& batch)
{
    const CVChoice cv(dialog);
    auto* command = new NodeCommandModelPLS2DA(&batch);
    command->setParm(VLT::PLS2::PLS_Algorithm(1), cv.method, VLT::CV_Y_Original, cv.segments, cv.maxPC, cv.start,
                     cv.index, noWeights, cv.center, cv.scale);
    return command;
}

// Differs from the PLS call only in the algorithm, which is the SVD constant above.
NodeCommandModelPCR* addModelCommand(ModelDlg_PCR& dialog, NodeBatchTreatment& batch)
{
    const CVChoice cv(dialog);
    auto* command = new NodeCommandModelPCR(&batch);
    command->setParm(kPcrAlgorithm, cv.method, VLT::CV_Y_Original, cv.segments, cv.maxPC, cv.start,
                     cv.index, noWeights, noWeights, cv.center, cv.scale);
    return command;
}

NodeCommandModelPCA* addModelCommand(ModelDlg_PCA& dialog, NodeBatchTreatment& batch)
{
    const CVChoice cv(dialog);
    // The weights need one entry per variable, so the column count comes from the training matrix:
    // 3 columns give the row 1, 1, 1. Without a training matrix the row is empty.
    NodeMatrix* training = dialog.getSelectedTrainingMatrix();
    const arma::uword columns = training != nullptr ? training->getMat()->n_cols : 0;
    auto* command = new NodeCommandModelPCA(&batch);
    // The order differs from the other methods: weights and index lead, and maxPC comes before
    // method and segments. As maxPC, segments and start are all int, swapping them would compile
    // without complaint.
    command->setParm(arma::Row<double>(columns, arma::fill::ones), cv.index, cv.maxPC, cv.method, cv.segments,
                     cv.start, kPcaAlgorithm, cv.center, cv.scale);
    return command;
}

// Uses the PCA algorithm constant but the argument order of the PLS family, with one weight
// argument.
NodeCommandModelPCAMD* addModelCommand(ModelDlg_PCAMD& dialog, NodeBatchTreatment& batch)
{
    const CVChoice cv(dialog);
    auto* command = new NodeCommandModelPCAMD(&batch);
    command->setParm(kPcaAlgorithm, cv.method, VLT::CV_Y_Original, cv.segments, cv.maxPC, cv.start,
                     cv.index, noWeights, cv.center, cv.scale);
    return command;
}

// Takes the same arguments as PLS, both weight rows included.
NodeCommandModelOPLS* addModelCommand(ModelDlg_OPLS& dialog, NodeBatchTreatment& batch)
{
    const CVChoice cv(dialog);
    auto* command = new NodeCommandModelOPLS(&batch);
    command->setParm(VLT::PLS1::PLS_Algorithm(1), cv.method, VLT::CV_Y_Original, cv.segments, cv.maxPC, cv.start,
                     cv.index, noWeights, noWeights, cv.center, cv.scale);
    return command;
}

NodeCommandModelOPLSDA* addModelCommand(ModelDlg_OPLSDA& dialog, NodeBatchTreatment& batch)
{
    const CVChoice cv(dialog);
    auto* command = new NodeCommandModelOPLSDA(&batch);
    command->setParm(VLT::PLS1::PLS_Algorithm(1), cv.method, VLT::CV_Y_Original, cv.segments, cv.maxPC, cv.start,
                     cv.index, noWeights, cv.center, cv.scale);
    return command;
}

// Clustering leaves no samples out, so no CVChoice is built and no segment settings are passed.
// Centring and scaling come straight from the dialog.
NodeCommandModelHCA* addModelCommand(ModelDlg_HCA& dialog, NodeBatchTreatment& batch)
{
    auto* command = new NodeCommandModelHCA(&batch);
    command->setParm(noWeights, VLT::Gfun::Distance_Type(dialog.getDistanceType()), dialog.getPValue(),
                     VLT::HCA::HCALinkageMethods(dialog.getLinkageMethod()), dialog.getCenterMethod(),
                     dialog.getScaleMethod());
    return command;
}

NodeCommandModelKNN* addModelCommand(ModelDlg_KNN& dialog, NodeBatchTreatment& batch)
{
    const CVChoice cv(dialog);
    auto* command = new NodeCommandModelKNN(&batch);
    // The largest K stands where other methods pass a component count, and the index comes before
    // the method instead of after the start sample.
    command->setParm(noWeights, dialog.getMaxK(), VLT::KNN::KNN_DistanceWeight(dialog.getDistanceWeight()),
                     VLT::KNN::KNN_SampleWeight(dialog.getSampleWeight()),
                     VLT::Gfun::Distance_Type(dialog.getDistanceType()), dialog.getPValue(), cv.index, cv.method,
                     VLT::CV_Y_Original, cv.segments, cv.start, cv.center, cv.scale);
    return command;
}

NodeCommandModelMLR* addModelCommand(ModelDlg_MLR& dialog, NodeBatchTreatment& batch)
{
    const CVChoice cv(dialog);
    auto* command = new NodeCommandModelMLR(&batch);
    // The centring and scaling held in cv are passed over on purpose. The dialog hides those
    // controls, so their state must not reach the command.
    command->setParm(dialog.getWithIntercept(), cv.method, VLT::CV_Y_Original, cv.segments, cv.start, cv.index,
                     noWeights, noWeights, VLT::CDataPretreat::CenterMethod(-1),
                     VLT::CDataPretreat::ScaleMethod(-1));
    return command;
}

NodeCommandModelKMeans* addModelCommand(ModelDlg_KMeans& dialog, NodeBatchTreatment& batch)
{
    auto* command = new NodeCommandModelKMeans(&batch);
    // The long list mixes counts, flags and enums, so its order has to be checked against setParm
    // on any change. The empty column near the end fills the place of the initial assignments.
    command->setParm(noWeights, dialog.getKclass(), dialog.getMaxIter(), dialog.getOverclustering(),
                     dialog.getInitialCentroidGuess(), dialog.getInitCentroids(), dialog.getAllowEmptyClusters(),
                     dialog.getRefinedStart(), dialog.getSamplings(), dialog.getPercentage(),
                     arma::Col<unsigned int>(), VLT::Gfun::Distance_Type(dialog.getDistanceType()),
                     dialog.getPValue(), dialog.getCenterMethod(), dialog.getScaleMethod());
    return command;
}

NodeCommandModelSVC* addModelCommand(ModelDlg_SVC& dialog, NodeBatchTreatment& batch)
{
    const CVChoice cv(dialog);
    auto* command = new NodeCommandModelSVC(&batch);
    // The SVM settings travel as one parameter object in place of an algorithm and a component
    // count. Classification passes one weight row.
    command->setParm(dialog.getSVMParameter(), cv.method, VLT::CV_Y_Original, cv.segments, cv.start, cv.index,
                     noWeights, cv.center, cv.scale);
    return command;
}

NodeCommandModelSVR* addModelCommand(ModelDlg_SVR& dialog, NodeBatchTreatment& batch)
{
    const CVChoice cv(dialog);
    auto* command = new NodeCommandModelSVR(&batch);
    // Regression passes a second weight row, which is the only difference from the SVC call.
    command->setParm(dialog.getSVMParameter(), cv.method, VLT::CV_Y_Original, cv.segments, cv.start, cv.index,
                     noWeights, noWeights, cv.center, cv.scale);
    return command;
}
