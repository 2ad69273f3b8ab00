/*
 * Checks slope/bias transfer of a five-component PLS model against reference files computed in R.
 * The slave spectra are made from the gasoline spectra as 1.1 x + 0.02, so both tests work on the
 * same known distortion. The first test calls the fitting function alone; the second sends the
 * data through the batch and reads the pairs table and the corrected predictions off the node that
 * comes back. Both read the same pairs fixture, so a change to it moves both tests.
 */
#include "../models/PLSModelFixture.h"

#include "prediction/NodeModelPLSPrediction.h"
#include "transfer/NodeModelTransfer_SB.h"
#include "transfer/SlopeBias.h"
#include "transfer/TransferCommands.h"
#include "validation/NodeModelPLSValidation.h"

using namespace plsmodeltest;

namespace {

arma::mat fixture(const std::string& name)
{
    arma::mat m;
    // ADD_FAILURE marks the test as failed without leaving the function, which has to return a
    // matrix; the ASSERT macros would need a void function.
    if (!m.load(std::string(VELTRANE_TEST_DATA_DIR) + "/transfer/" + name, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << name;
    return m;
}

} // namespace

// The pairs of a PLS model on gasoline for a slave reading 1.1 x master + 0.02
// agree with the orthogonal lines of R's predictions (slope_bias_gasoline.R).
TEST(SlopeBiasGasoline, PLSPairsMatchTheReference)
{
    std::unique_ptr<NodeModelPLS> model = builtModel(5);
    const arma::mat want = fixture("sb_pls_pairs.txt");
    const arma::mat& master = gasoline().X;
    const arma::mat slave = 1.1 * master + 0.02;
    VLT::SlopeBias::SBList pairs;
    ASSERT_EQ(VLT::SlopeBias::fitSB_PLS_MasterSlave(pairs, *model->getPLSModel(), master, slave), VLT::Success);
    ASSERT_EQ(pairs.size(), 5u);
    for (arma::uword k = 0; k < 5; ++k) {
        // Row k of the fixture belongs to the model with k + 1 components, with the slope in
        // column 0 and the bias in column 1.
        EXPECT_NEAR(pairs[k].slope, want(k, 0), 1e-9) << k + 1 << " components";
        EXPECT_NEAR(pairs[k].bias, want(k, 1), 1e-7) << k + 1 << " components";
    }
}

// The batch transfer with validation and prediction sets: its slave
// predictions are R's, corrected with R's pairs.
TEST(SlopeBiasGasoline, BatchTransferCorrectsTheSlavePredictions)
{
    std::unique_ptr<NodeModelPLS> model = builtModel(5);
    const arma::mat pairs = fixture("sb_pls_pairs.txt");
    const arma::mat reference = fixture("sb_pls_slave_predictions.txt");
    Calibration master;
    master.SetName("Master");
    Calibration slave(1.1 * gasoline().X + 0.02);
    slave.SetName("Slave");
    // Both sets repeat the slave's spectra, so one table of reference predictions serves
    // validation and prediction alike.
    Calibration validation(*slave.getMat()), prediction(*slave.getMat());

    NodeBatchTreatment batch("Batch Methods Used");
    auto* command = new NodeCommandModelTransfer_SB();
    batch.PushBackChildNode(command);
    command->PushBackChildNode(model->Clone());
    NodeBase* output = nullptr;
    VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(batch.ModelTransfer(output, &slave, false, &master, nullptr, &validation, &prediction, {"Octane"},
                                  control),
              0);
    // The batch hands back a node that the caller has to delete.
    std::unique_ptr<NodeBase> owned(output);
    auto* node = qobject_cast<NodeModelTransfer_SB*>(output);
    ASSERT_TRUE(node);
    EXPECT_EQ(int(node->GetNodeType()), 0x2400B3);
    QStringList children;
    for (const NodeBase* child : node->GetChildren())
        children << child->GetName();
    EXPECT_EQ(children, (QStringList{"Raw Data", "Batch Methods Used", "Gasoline_PLS", "Model Transfer SB",
                                     "New Data Validation", "Unknown Data Prediction"}));

    NodeMatrixDataRef* t = table(node->GetSubNode(NodeBase::NT_NodeFoldResult, false), "SlopeAndBias");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetName(), "SlopeAndBias");
    EXPECT_EQ(t->getRowNames()[0], (QStringList{"Slope", "Bias"}));
    EXPECT_EQ(t->getColNames()[0], (QStringList{"PC1", "PC2", "PC3", "PC4", "PC5"}));
    // The table is 2 by 5 with slope over bias and the fixture is 5 by 2, hence the transpose.
    EXPECT_TRUE(arma::approx_equal(arma::mat(t->getMat()->t()), pairs, "absdiff", 1e-7));

    auto* validated = qobject_cast<NodeModelPLSValidation*>(node->GetChildren()[4]);
    auto* predicted = qobject_cast<NodeModelPLSPrediction*>(node->GetChildren()[5]);
    ASSERT_TRUE(validated && predicted);
    for (arma::uword k = 0; k < 5; ++k) {
        // The reference holds R's uncorrected slave predictions; the pair for the same component
        // count is applied to them here.
        const arma::vec want = pairs(k, 0) * reference.col(k) + pairs(k, 1);
        EXPECT_TRUE(arma::approx_equal(arma::vec(predicted->getPLS_Prediction()->YPredicted.slice(k)), want,
                                       "absdiff", 1e-6))
            << k + 1 << " components";
        EXPECT_TRUE(arma::approx_equal(arma::vec(validated->getPLS_Validation()->YPredicted.slice(k)), want,
                                       "absdiff", 1e-6));
    }
}
