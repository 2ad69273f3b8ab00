/*
 * Builds a PCR command, puts it into a model node and runs that on the octane column of a
 * calibration table. builtPCR does all steps at once; tests that need their own command, table or
 * control data call pcrModelWith and runPCR in turn.
 */
#pragma once
// A PCR command on the gasoline calibration (contiguous folds, the ones the
// R references were computed with) and a model node run with it.

#include "PLSModelFixture.h"

#include "commands/NodeCommandModelPCR.h"
#include "models/NodeModelPCR.h"

namespace pcrmodeltest {

using namespace plsmodeltest;

inline const arma::Col<unsigned int>& contiguousFolds()
{
    // Read once as doubles, then converted to the unsigned type that setParm takes.
    static const arma::Col<unsigned int> folds =
        arma::conv_to<arma::Col<unsigned int>>::from(load("cvindex_contiguous.txt").col(0));
    return folds;
}

inline std::unique_ptr<NodeCommandModelPCR> pcrCommand(int maxPC = 10,
                                                        VLT::PCR1::PCR_Algorithm algorithm = VLT::PCR1::PCR_SVD)
{
    auto command = std::make_unique<NodeCommandModelPCR>();
    command->setParm(algorithm, VLT::CV_Systematic112233, VLT::CV_Y_Original, 10, maxPC, 1, contiguousFolds(),
                     arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    return command;
}

// Takes the command over and passes it to the model as its child.
inline std::unique_ptr<NodeModelPCR> pcrModelWith(std::unique_ptr<NodeCommandModelPCR> command = pcrCommand())
{
    auto model = std::make_unique<NodeModelPCR>(QStringLiteral("Gasoline_PCR"));
    model->PushBackChildNode(command.release());
    return model;
}

// Returns the code unchecked, so a test can also expect a failing run.
inline int runPCR(NodeModelPCR& model, NodeMatrix* calibration,
                  const VLT_VeltraneDLL_Control_Data& control = VLT_VeltraneDLL_Control_Data())
{
    return model.Apply2Matrix(calibration, nullptr, nullptr, nullptr, nullptr, {"Octane"}, control);
}

inline std::unique_ptr<NodeModelPCR> builtPCR(int maxPC = 10)
{
    auto model = pcrModelWith(pcrCommand(maxPC));
    Calibration cal;
    EXPECT_EQ(runPCR(*model, &cal), 0);
    return model;
}

} // namespace pcrmodeltest
