#pragma once
// The command node each model dialog's choices make, created as a child of
// the batch that runs it.

#include "ClusterModelDialogs.h"
#include "ModelDialogs.h"
#include "SvmModelDialogs.h"

namespace VLT { namespace Interfaces {
class NodeBatchTreatment;
class NodeCommandModelPCA;
class NodeCommandModelPCAMD;
class NodeCommandModelOPLS;
class NodeCommandModelOPLSDA;
class NodeCommandModelPCR;
class NodeCommandModelPLS;
class NodeCommandModelPLSDA;
class NodeCommandModelPLS2;
class NodeCommandModelPLS2DA;
class NodeCommandModelHCA;
class NodeCommandModelKMeans;
class NodeCommandModelKNN;
class NodeCommandModelMLR;
class NodeCommandModelSVC;
class NodeCommandModelSVR;
} }

VLT::Interfaces::NodeCommandModelPLS* addModelCommand(ModelDlg_PLS& dialog,
                                                      VLT::Interfaces::NodeBatchTreatment& batch);
VLT::Interfaces::NodeCommandModelPLSDA* addModelCommand(ModelDlg_PLSDA& dialog,
                                                        VLT::Interfaces::NodeBatchTreatment& batch);
VLT::Interfaces::NodeCommandModelPLS2* addModelCommand(ModelDlg_PLS2& dialog,
                                                       VLT::Interfaces::NodeBatchTreatment& batch);
VLT::Interfaces::NodeCommandModelPLS2DA* addModelCommand(ModelDlg_PLS2DA& dialog,
                                                         VLT::Interfaces::NodeBatchTreatment& batch);
VLT::Interfaces::NodeCommandModelPCR* addModelCommand(ModelDlg_PCR& dialog,
                                                      VLT::Interfaces::NodeBatchTreatment& batch);
// PCA weighs every variable of the training data by one.
VLT::Interfaces::NodeCommandModelPCA* addModelCommand(ModelDlg_PCA& dialog,
                                                      VLT::Interfaces::NodeBatchTreatment& batch);
VLT::Interfaces::NodeCommandModelPCAMD* addModelCommand(ModelDlg_PCAMD& dialog,
                                                        VLT::Interfaces::NodeBatchTreatment& batch);
VLT::Interfaces::NodeCommandModelOPLS* addModelCommand(ModelDlg_OPLS& dialog,
                                                       VLT::Interfaces::NodeBatchTreatment& batch);
// OPLS-DA takes no y weights.
VLT::Interfaces::NodeCommandModelOPLSDA* addModelCommand(ModelDlg_OPLSDA& dialog,
                                                         VLT::Interfaces::NodeBatchTreatment& batch);
// HCA, KNN and MLR weigh no variable.
VLT::Interfaces::NodeCommandModelHCA* addModelCommand(ModelDlg_HCA& dialog,
                                                      VLT::Interfaces::NodeBatchTreatment& batch);
VLT::Interfaces::NodeCommandModelKNN* addModelCommand(ModelDlg_KNN& dialog,
                                                      VLT::Interfaces::NodeBatchTreatment& batch);
// MLR runs on the data as they stand: no centring, no scaling.
VLT::Interfaces::NodeCommandModelMLR* addModelCommand(ModelDlg_MLR& dialog,
                                                      VLT::Interfaces::NodeBatchTreatment& batch);
// K-means starts from the dialog's centroids or its own guesses: no initial assignments.
VLT::Interfaces::NodeCommandModelKMeans* addModelCommand(ModelDlg_KMeans& dialog,
                                                         VLT::Interfaces::NodeBatchTreatment& batch);
VLT::Interfaces::NodeCommandModelSVC* addModelCommand(ModelDlg_SVC& dialog,
                                                      VLT::Interfaces::NodeBatchTreatment& batch);
VLT::Interfaces::NodeCommandModelSVR* addModelCommand(ModelDlg_SVR& dialog,
                                                      VLT::Interfaces::NodeBatchTreatment& batch);
