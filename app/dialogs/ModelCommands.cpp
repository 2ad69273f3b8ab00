#include "ModelCommands.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelOPLS.h"
#include "commands/NodeCommandModelOPLSDA.h"
#include "commands/NodeCommandModelPCA.h"
#include "commands/NodeCommandModelPCR.h"
#include "commands/NodeCommandModelPLS.h"
#include "commands/NodeCommandModelPLS2.h"
#include "commands/NodeCommandModelPLSDA.h"
#include "matrix/NodeMatrix.h"

#include <QComboBox>
#include <QSpinBox>

using namespace VLT::Interfaces;

namespace {

// The values every model dialog hands to its command.
struct CVChoice
{
    VLT::CV_Type method;
    int segments;
    int maxPC;
    int start;
    arma::Col<unsigned int> index;
    VLT::CDataPretreat::CenterMethod center;
    VLT::CDataPretreat::ScaleMethod scale;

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

const arma::Row<double> noWeights;

// PCA, PCA-MD and PCR decompose by SVD: exact, where NIPALS with its fixed
// iteration cap stops short on data whose leading eigenvalues lie close.
const auto kPcaAlgorithm = VLT::PCA::PCA_SVD;
const auto kPcrAlgorithm = VLT::PCR1::PCR_SVD;

} // namespace

NodeCommandModelPLS* addModelCommand(ModelDlg_PLS& dialog, NodeBatchTreatment& batch)
{
    const CVChoice cv(dialog);
    auto* command = new NodeCommandModelPLS(&batch);
    command->setParm(VLT::PLS1::PLS_Algorithm(1), cv.method, VLT::CV_Y_Original, cv.segments, cv.maxPC, cv.start,
                     cv.index, noWeights, noWeights, cv.center, cv.scale);
    return command;
}

NodeCommandModelPLSDA* addModelCommand(ModelDlg_PLSDA& dialog, NodeBatchTreatment& batch)
{
    const CVChoice cv(dialog);
    auto* command = new NodeCommandModelPLSDA(&batch);
    command->setParm(VLT::PLS1::PLS_Algorithm(1), cv.method, VLT::CV_Y_Original, cv.segments, cv.maxPC, cv.start,
                     cv.index, noWeights, cv.center, cv.scale);
    return command;
}

NodeCommandModelPLS2* addModelCommand(ModelDlg_PLS2& dialog, NodeBatchTreatment& batch)
{
    const CVChoice cv(dialog);
    auto* command = new NodeCommandModelPLS2(&batch);
    command->setParm(VLT::PLS2::PLS_Algorithm(1), cv.method, VLT::CV_Y_Original, cv.segments, cv.maxPC, cv.start,
                     cv.index, noWeights, noWeights, cv.center, cv.scale);
    return command;
}

NodeCommandModelPLS2DA* addModelCommand(ModelDlg_PLS2DA& dialog, NodeBatchTreatment& batch)
{
    const CVChoice cv(dialog);
    auto* command = new NodeCommandModelPLS2DA(&batch);
    command->setParm(VLT::PLS2::PLS_Algorithm(1), cv.method, VLT::CV_Y_Original, cv.segments, cv.maxPC, cv.start,
                     cv.index, noWeights, cv.center, cv.scale);
    return command;
}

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
    NodeMatrix* training = dialog.getSelectedTrainingMatrix();
    const arma::uword columns = training != nullptr ? training->getMat()->n_cols : 0;
    auto* command = new NodeCommandModelPCA(&batch);
    command->setParm(arma::Row<double>(columns, arma::fill::ones), cv.index, cv.maxPC, cv.method, cv.segments,
                     cv.start, kPcaAlgorithm, cv.center, cv.scale);
    return command;
}

NodeCommandModelPCAMD* addModelCommand(ModelDlg_PCAMD& dialog, NodeBatchTreatment& batch)
{
    const CVChoice cv(dialog);
    auto* command = new NodeCommandModelPCAMD(&batch);
    command->setParm(kPcaAlgorithm, cv.method, VLT::CV_Y_Original, cv.segments, cv.maxPC, cv.start,
                     cv.index, noWeights, cv.center, cv.scale);
    return command;
}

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
