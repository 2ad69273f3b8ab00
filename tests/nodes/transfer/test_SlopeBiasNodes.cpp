/*
 * Runs slope/bias transfers on several model families and follows them from the fit, through
 * saving and reopening, to new samples. The transfer corrects predicted values and leaves the
 * spectra alone, so the expected results are a plain prediction times the slope plus the bias.
 * Small helpers build a transfer node, find its pairs table and list its children, and the tests
 * compare that table with the pairs the node holds. The remaining tests pin down return codes,
 * messages and child lists for runs that are refused or partly done.
 */
#include "../matrix/ProjectRoundTrip.h"
#include "../models/MLRKNNFixture.h"
#include "../models/OPLSModelFixture.h"
#include "../models/PCRModelFixture.h"
#include "../models/PLS2ModelFixture.h"

#include "batch/NodeBatchTreatment4NewSample.h"
#include "core/Msg.h"
#include "models/NodeModelMLR.h"
#include "models/NodeModelPLSDA.h"
#include "prediction/NodeModelPLS2Prediction.h"
#include "prediction/NodeModelPLSPrediction.h"
#include "transfer/NodeModelTransfer_SB.h"
#include "transfer/TransferAppliers.h"
#include "transfer/TransferCommands.h"
#include "validation/NodeModelPLSValidation.h"

using namespace VLT::Interfaces;
using plsmodeltest::Calibration;
using plsmodeltest::gasoline;

namespace {

struct Messages
{
    // The lambda keeps a pointer to this object and the connection lasts as long as the node, so
    // the recorder must stay in place, uncopied, while the node can still report. It sees just
    // what is emitted after it was connected, which the tests use to leave out earlier runs.
    explicit Messages(NodeBase& node)
    {
        QObject::connect(&node, &NodeBase::reportMsg, [this](QSharedPointer<Msg> m) {
            texts << m->text;
            states << m->state;
        });
    }
    QStringList texts;
    QList<int> states;
};

// A slope/bias transfer of a copy of model, run directly.
std::unique_ptr<NodeModelTransfer_SB> transferOf(const NodeModel& model, NodeMatrix* slave, NodeMatrix* master,
                                                 const QStringList& titles, int expected = 0,
                                                 NodeMatrix* validation = nullptr, NodeMatrix* prediction = nullptr)
{
    // The children end up as command, model copy and results, in that order, because the command
    // is pushed before the model is set. The result code is checked against expected with EXPECT,
    // so a caller gets the node back even from a run that was meant to fail, and can inspect what
    // it left.
    auto node = std::make_unique<NodeModelTransfer_SB>("SB");
    node->PushBackChildNode(new NodeCommandModelTransfer_SB());
    node->setTransferModel(&model);
    VLT_VeltraneDLL_Control_Data control;
    EXPECT_EQ(node->Apply2Matrix(slave, master, nullptr, validation, prediction, titles, control), expected);
    return node;
}

NodeMatrixDataRef* sbTable(NodeBase& node)
{
    // Callers assert the returned pointer before they read the table.
    return plsmodeltest::table(node.GetSubNode(NodeBase::NT_NodeFoldResult, false), "SlopeAndBias");
}

QStringList names(const NodeBase* node)
{
    QStringList out;
    for (const NodeBase* child : node->GetChildren())
        out << child->GetName();
    return out;
}

arma::mat shifted(const arma::mat& x)
{
    // A reading of 0.5 becomes 0.57. For a linear model the line that leads back has slope 1 /
    // 1.1, about 0.909, whatever the number of components.
    return 1.1 * x + 0.02;
}

std::unique_ptr<NodeModelMLR> builtMLR()
{
    auto model = std::make_unique<NodeModelMLR>("Oil_MLR");
    // The released command now belongs to the model.
    model->PushBackChildNode(mlrknntest::mlrCommand().release());
    VLT_VeltraneDLL_Control_Data control;
    // The oil table is destroyed on return, so callers can rely just on what the model itself
    // holds.
    auto data = mlrknntest::oils();
    EXPECT_EQ(model->Apply2Matrix(data.get(), nullptr, nullptr, nullptr, nullptr, mlrknntest::sensoryNames(), control),
              0);
    return model;
}

} // namespace

// The low digit of the node type tells the method, 3 for slope/bias, and the digits before it the
// model family: 0xB0 for PLS gives 0x2400B3 and 0x90 for PCR gives 0x240093. The table has two
// rows per response and one column per component, except that the MLR case gives a single list of
// six pairs.
TEST(SlopeBiasNodes, PairMatrixByModelFamily)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<NodeModel> model;
        std::unique_ptr<NodeMatrix> master, slave;
        arma::uword rows, cols;
        int type;
    };
    const arma::mat& gx = gasoline().X;
    const arma::mat& ox = pls2test::oil().X;
    // The cases own their models through unique_ptr and cannot be copied, so they are pushed one
    // by one instead of being given as an initializer list.
    std::vector<Case> cases;
    cases.push_back({"PLS", plsmodeltest::builtModel(3), std::make_unique<Calibration>(gx),
                     std::make_unique<Calibration>(shifted(gx)), 2, 3, 0x2400B3});
    cases.push_back({"PCR", pcrmodeltest::builtPCR(3), std::make_unique<Calibration>(gx),
                     std::make_unique<Calibration>(shifted(gx)), 2, 3, 0x240093});
    cases.push_back({"PLS2", pls2test::builtModel(4), std::make_unique<pls2test::OilCalibration>(ox),
                     std::make_unique<pls2test::OilCalibration>(shifted(ox)), 12, 4, 0x2400C3});
    cases.push_back({"OPLS", oplsmodeltest::builtOPLS(2), std::make_unique<oplsmodeltest::Spectra>(gx),
                     std::make_unique<oplsmodeltest::Spectra>(shifted(gx)), 2, 3, 0x2400D3});
    cases.push_back({"MLR", builtMLR(), mlrknntest::oils(),
                     std::make_unique<mlrknntest::Table>("Slave", shifted(ox), pls2test::oil().Y,
                                                         mlrknntest::kSensory),
                     2, 6, 0x2400A3});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a master and no titles the pairs are fitted to the master's predictions, and the
        // row names carry no response suffix.
        auto node = transferOf(*c.model, c.slave.get(), c.master.get(), {});
        EXPECT_EQ(int(node->GetNodeType()), c.type);
        // The method's own type stays the same for every family; the family shows in the node type
        // alone.
        EXPECT_EQ(int(node->getModelTransferType()), 0x240003);
        NodeMatrixDataRef* t = sbTable(*node);
        ASSERT_TRUE(t);
        ASSERT_EQ(t->getMat()->n_rows, c.rows);
        ASSERT_EQ(t->getMat()->n_cols, c.cols);
        EXPECT_EQ(t->getColNames()[0].first(), "PC1");
        EXPECT_EQ(t->getColNamesTitles()[0], "MaxPC");
        EXPECT_EQ(t->getRowNamesTitles()[0], "SlopeBias");
        EXPECT_EQ(t->getRowNames()[0].mid(0, 2), (QStringList{"Slope", "Bias"}));
        // The slave reads a linear map of the master: every pair is the line
        // back, and it is laid out slope over bias, response after response.
        const arma::mat& sb = *t->getMat();
        // Twelve rows are slope and bias for six responses of the PLS2 model. The pairs are
        // indexed by component, then response, so the third response at four components,
        // pairs[3][2], sits in rows 2 x 2 = 4 and 5 of column 3. A node fills either the list or
        // the table of pairs, which is why the list must be empty here.
        if (c.rows == 12) {
            const VLT::SlopeBias::SBTable pairs = node->getSBData2();
            ASSERT_EQ(pairs.size(), 4u);
            EXPECT_DOUBLE_EQ(sb(4, 3), pairs[3][2].slope);
            EXPECT_DOUBLE_EQ(sb(5, 3), pairs[3][2].bias);
            EXPECT_TRUE(node->getSBData1().empty());
        } else {
            // One pair per column: pairs[1] is column 1, with its slope in row 0 and its bias in
            // row 1.
            const VLT::SlopeBias::SBList pairs = node->getSBData1();
            ASSERT_EQ(pairs.size(), c.cols);
            EXPECT_DOUBLE_EQ(sb(0, 1), pairs[1].slope);
            EXPECT_DOUBLE_EQ(sb(1, 1), pairs[1].bias);
        }
        // Row 0 holds slopes in both layouts, for PLS2 those of the first response.
        EXPECT_TRUE(arma::approx_equal(sb.row(0), arma::rowvec(c.cols, arma::fill::value(1 / 1.1)), "absdiff", 1e-9));
    }
}

TEST(SlopeBiasNodes, SlaveAndResponseModeAndRefusedRuns)
{
    std::unique_ptr<NodeModelPLS> model = plsmodeltest::builtModel(3);
    Calibration slave(shifted(gasoline().X));
    // Without a master the slave's predictions are fitted to its own responses, so the title is
    // needed and ends up in the row names.
    auto node = transferOf(*model, &slave, nullptr, {"Octane"});
    NodeMatrixDataRef* t = sbTable(*node);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getRowNames()[0], (QStringList{"Slope_Octane", "Bias_Octane"}));
    EXPECT_EQ(names(node.get()), (QStringList{"SB", "Gasoline_PLS", "Model Transfer SB"}));

    // A title the slave does not have.
    auto unknown = transferOf(*model, &slave, nullptr, {"Nope"}, -2);
    // A refused run must leave no pairs behind that a later step could apply.
    EXPECT_TRUE(unknown->getSBData1().empty());
    // A master of another size does not make it a slave/Y run.
    Calibration narrow(gasoline().X.cols(0, 99));
    // Connected after the first refused run, so it records the second one alone, which has to be
    // silent.
    Messages quiet(*unknown);
    VLT_VeltraneDLL_Control_Data control;
    EXPECT_EQ(unknown->Apply2Matrix(&slave, &narrow, nullptr, nullptr, nullptr, {"Octane"}, control), -1);
    EXPECT_TRUE(quiet.texts.isEmpty());
    // A model the method does not transfer.
    NodeModelPLSDA plsda("PLS-DA");
    Calibration master(gasoline().X);
    auto other = transferOf(plsda, &slave, &master, {}, -1);
    // The node type keeps no family digits, since the model was turned down.
    EXPECT_EQ(int(other->GetNodeType()), 0x240003);
}

TEST(SlopeBiasNodes, SavedReopenedAndAppliedToNewSamples)
{
    std::unique_ptr<NodeModelPLS> pls = plsmodeltest::builtModel(3);
    // Two components and the single response "green" give a table of two rows with one pair each,
    // the smallest case in which a table could be mistaken for a list.
    std::unique_ptr<NodeModelPLS2> pls2 = pls2test::builtModel(2, {"green"});
    Calibration slave(shifted(gasoline().X));
    pls2test::OilCalibration oilMaster, oilSlave(shifted(pls2test::oil().X));
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    // The order matters: child 0 is the PLS transfer and child 1 the PLS2 transfer, before saving
    // and after reopening.
    root->PushBackChildNode(transferOf(*pls, &slave, nullptr, {"Octane"}).release());
    root->PushBackChildNode(transferOf(*pls2, &oilSlave, &oilMaster, {}).release());
    // Held by value, to compare with the reopened node and to work out the expected predictions
    // further down.
    const VLT::SlopeBias::SBList plsPairs =
        qobject_cast<NodeModelTransfer_SB*>(root->GetChildren()[0])->getSBData1();
    const VLT::SlopeBias::SBTable pls2Pairs =
        qobject_cast<NodeModelTransfer_SB*>(root->GetChildren()[1])->getSBData2();
    ASSERT_EQ(pls2Pairs.size(), 2u);
    ASSERT_EQ(pls2Pairs[0].size(), 1u);

    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    ASSERT_TRUE(reopened);
    ASSERT_EQ(reopened->GetChildren().size(), 2);
    auto* a = qobject_cast<NodeModelTransfer_SB*>(reopened->GetChildren()[0]);
    auto* b = qobject_cast<NodeModelTransfer_SB*>(reopened->GetChildren()[1]);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(int(b->GetNodeType()), 0x2400C3);
    ASSERT_EQ(a->getSBData1().size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        // Exact comparison: the file has to keep every bit of the pairs.
        EXPECT_EQ(a->getSBData1()[k].slope, plsPairs[k].slope);
        EXPECT_EQ(a->getSBData1()[k].bias, plsPairs[k].bias);
    }
    // One response of a PLS2 transfer stays a per-response list.
    EXPECT_TRUE(b->getSBData1().empty());
    ASSERT_EQ(b->getSBData2().size(), 2u);
    EXPECT_EQ(b->getSBData2()[1].at(0).slope, pls2Pairs[1][0].slope);
    // The response titles are not saved: the reopened table's rows lose their suffix.
    ASSERT_TRUE(sbTable(*a));
    EXPECT_EQ(sbTable(*a)->getRowNames()[0], (QStringList{"Slope", "Bias"}));
    EXPECT_EQ(sbTable(*a)->getMat()->n_cols, 3u);

    // New samples through the batch for new data.
    NodeBatchTreatment recipe("Batch Methods Used");
    NodeBatchTreatment4NewSample runner("runner");
    VLT_VeltraneDLL_Control_Data control;
    NodeBase* output = nullptr;
    // The runner gets a clone because the slave matrix is used again below. Empty titles ask for a
    // prediction, while a title asks for a validation.
    ASSERT_EQ(runner.ModelTransfer(a, &recipe, output, static_cast<NodeMatrix*>(slave.Clone()), false, {}, control), 0);
    std::unique_ptr<NodeBase> predicted(output);
    EXPECT_EQ(predicted->GetName(), "Unknown Data Prediction");
    auto* p = qobject_cast<NodeModelPLSPrediction*>(predicted.get());
    ASSERT_TRUE(p);
    // The plain PLS prediction of the same slave spectra, to which the saved pairs are applied by
    // hand for comparison.
    NodeModelPLSPrediction direct("direct");
    NodeCommandPredictionXY command("c", nullptr);
    ASSERT_EQ(direct.Apply2Matrix(&slave, &command, *pls, control), 0);
    for (arma::uword k = 0; k < 3; ++k)
        EXPECT_TRUE(arma::approx_equal(p->getPLS_Prediction()->YPredicted.slice(k),
                                       direct.getPLS_Prediction()->YPredicted.slice(k) * plsPairs[k].slope
                                           + plsPairs[k].bias,
                                       "absdiff", 1e-10));

    // The earlier result is already owned by predicted, so the pointer can be cleared for the next
    // run.
    output = nullptr;
    ASSERT_EQ(runner.ModelTransfer(a, &recipe, output, static_cast<NodeMatrix*>(slave.Clone()), false, {"Octane"},
                                   control),
              0);
    std::unique_ptr<NodeBase> validated(output);
    EXPECT_EQ(validated->GetName(), "Unknown Data Validation");
    auto* v = qobject_cast<NodeModelPLSValidation*>(validated.get());
    ASSERT_TRUE(v);
    // Validation and prediction must apply the same correction, so their predicted values agree.
    EXPECT_TRUE(arma::approx_equal(v->getPLS_Validation()->YPredicted, p->getPLS_Prediction()->YPredicted, "absdiff",
                                   1e-12));

    output = nullptr;
    ASSERT_EQ(runner.ModelTransfer(b, &recipe, output, static_cast<NodeMatrix*>(oilSlave.Clone()), false, {}, control),
              0);
    std::unique_ptr<NodeBase> oils(output);
    EXPECT_TRUE(qobject_cast<NodeModelPLS2Prediction*>(oils.get()));
}

TEST(SlopeBiasNodes, FailuresLeaveNoNode)
{
    std::unique_ptr<NodeModelPLS> model = plsmodeltest::builtModel(3);
    Calibration master(gasoline().X);
    Calibration slave(shifted(gasoline().X));
    auto transfer = transferOf(*model, &slave, &master, {});
    VLT_VeltraneDLL_Control_Data control;
    NodeCommandPredictionXY command("c", nullptr);
    NodeCommandValidationXY vcommand("v", nullptr);
    const QStringList both{"Start SB Model Transfer for Prediction.", "End of SB Model Transfer for Prediction."};

    // Samples without variables, and the ordinary prediction refusing data
    // of another width: no node.
    NodeMatrix noVariables("none", arma::mat(5, 0), true, true);
    Calibration narrow(gasoline().X.cols(0, 99));
    // The casts give both pointers one type, which a braced list in a range-for needs.
    for (NodeMatrix* data : {static_cast<NodeMatrix*>(&noVariables), static_cast<NodeMatrix*>(&narrow)}) {
        NodePrediction_SB applier("SB");
        Messages log(applier);
        EXPECT_EQ(applier.Apply2Matrix(transfer.get(), data, &command, control), nullptr);
        // The narrow data get as far as the ordinary prediction, so the closing message must
        // follow the opening one even though no node is made.
        if (data == &narrow) {
            ASSERT_FALSE(log.texts.isEmpty());
            EXPECT_EQ(log.texts.first(), both.first());
            EXPECT_EQ(log.texts.last(), both.last());
        }
    }
    NodeValidation_SB validator("SB");
    EXPECT_EQ(validator.Apply2Matrix(transfer.get(), &slave, {"Nope"}, &vcommand, control), nullptr);
    EXPECT_EQ(validator.Apply2Matrix(transfer.get(), &narrow, {"Octane"}, &vcommand, control), nullptr);
    // A transfer that was never run has neither model nor pairs.
    NodeModelTransfer_SB bare("bare");
    // Connected after the two refusals above, so that the check for silence covers the bare
    // transfer alone.
    Messages quiet(validator);
    EXPECT_EQ(validator.Apply2Matrix(&bare, &slave, {"Octane"}, &vcommand, control), nullptr);
    EXPECT_TRUE(quiet.texts.isEmpty());

    // Sets that cannot be validated or predicted leave the transfer built,
    // with a warning for each.
    auto node = std::make_unique<NodeModelTransfer_SB>("SB");
    node->PushBackChildNode(new NodeCommandModelTransfer_SB());
    node->setTransferModel(model.get());
    Messages log(*node);
    // The narrow matrix serves as validation set and as prediction set, hence two warnings, and
    // neither adds a child. The return code is still 0 because the fit itself worked.
    EXPECT_EQ(node->Apply2Matrix(&slave, &master, nullptr, &narrow, &narrow, {"Octane"}, control), 0);
    EXPECT_EQ(names(node.get()), (QStringList{"SB", "Gasoline_PLS", "Model Transfer SB"}));
    EXPECT_EQ(log.states.count(Msg::Warning), 2);
    EXPECT_EQ(log.texts.last(), "End of SB Running.");
}
