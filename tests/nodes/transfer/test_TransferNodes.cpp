/*
 * Tests model transfer by PDS and CCA from the fit to later use, plus the TR and Chen variants,
 * which cannot be run here. A batch holds a transfer command whose child is the master model;
 * running it gives a transfer node that stores a mapping from slave to master spectra. Appliers
 * then map new slave data and pass them to the ordinary prediction or validation of that model.
 * Results are compared with the PDS functions and the PLS prediction called directly. Many checks
 * concern what must not change: the caller's matrices, and the output pointer when a run fails.
 */
#include "../matrix/ProjectRoundTrip.h"
#include "../models/PLSModelFixture.h"

#include "batch/NodeBatchTreatment4NewSample.h"
#include "core/Msg.h"
#include "models/NodeModelKNN.h"
#include "models/NodeModelPCA.h"
#include "prediction/NodeModelPLSPrediction.h"
#include "project/NodeFold.h"
#include "transfer/NodeModelTransfer_CCA.h"
#include "transfer/NodeModelTransfer_ChenTR.h"
#include "transfer/NodeModelTransfer_PDS.h"
#include "transfer/TransferAppliers.h"
#include "transfer/TransferCommands.h"
#include "validation/NodeModelPLSValidation.h"

#include <QByteArray>

#include <limits>
#include <stdexcept>

using namespace plsmodeltest;

namespace {

arma::mat fixture(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/transfer/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

// Master and slave spectra of the same 30 gasoline samples (every 4th
// wavelength; the slave broadened, shifted, scaled and offset), octane known.
struct Instruments
{
    // Row i is the same sample in both matrices and in octane, which is what allows a transfer to
    // be fitted between them.
    arma::mat master = fixture("pds_master.txt");
    arma::mat slave = fixture("pds_slave.txt");
    arma::vec octane = gasoline().y.col(0).head(30);
};

const Instruments& instruments()
{
    // A function-local static loads the files once, on first use inside a test, so a file that
    // cannot be read is reported as a failure of that test.
    static const Instruments i;
    return i;
}

// A matrix of data with one zero response.
std::unique_ptr<Calibration> plain(const arma::mat& data)
{
    // The zeros are there because the matrix wants a response column; the tests that use it do not
    // look at the responses.
    return std::make_unique<Calibration>(data, arma::vec(data.n_rows, arma::fill::zeros));
}

std::unique_ptr<Calibration> masterMatrix()
{
    // Each call makes a new matrix, so a test may change its copy. The name matters, because
    // refusal messages and the raw data list quote it.
    auto m = std::make_unique<Calibration>(instruments().master, instruments().octane);
    m->SetName("Master");
    return m;
}

std::unique_ptr<Calibration> slaveMatrix(const QString& name = "Slave")
{
    auto m = std::make_unique<Calibration>(instruments().slave, instruments().octane);
    m->SetName(name);
    return m;
}

// A PLS model of octane on the master spectra (3 components, 10 folds).
std::unique_ptr<NodeModelPLS> masterModel()
{
    // The fold numbers are cut to the same first 30 samples as the spectra and octane.
    const arma::Col<unsigned int> folds = gasoline().folds.head(30);
    auto model = modelWith(plsCommand(3, folds));
    auto master = masterMatrix();
    EXPECT_EQ(run(*model, master.get()), 0);
    // The batch builds the name of its result from this one and the method, giving "PLS_PDS".
    model->SetName("PLS");
    return model;
}

struct Messages
{
    explicit Messages(NodeBase& node)
    {
        // The lambda points at this object, so it must neither move nor go away while the node may
        // still report.
        QObject::connect(&node, &NodeBase::reportMsg,
                         [this](QSharedPointer<Msg> m) { texts << m->text; });
    }
    QStringList texts;
};

// A batch of one transfer command whose child is a copy of model.
std::unique_ptr<NodeBatchTreatment> transferBatch(NodeCommandModelTransfer* command, const NodeModel& model)
{
    auto batch = std::make_unique<NodeBatchTreatment>("Batch Methods Used");
    // Ownership passes down the tree: the batch takes the command, and the command takes the model
    // copy. Callers therefore release their command, while the original model stays theirs.
    batch->PushBackChildNode(command);
    command->PushBackChildNode(model.Clone());
    return batch;
}

std::unique_ptr<NodeBase> runBatch(NodeBatchTreatment& batch, NodeMatrix* slave, NodeMatrix* master,
                                   NodeMatrix* validation, NodeMatrix* prediction, int expected = 0)
{
    VLT_VeltraneDLL_Control_Data control;
    // Starts as null, so a run that makes nothing comes back as an empty pointer and callers can
    // test for that.
    NodeBase* output = nullptr;
    // The title "Octane" is passed on every run, with a master or without validation as well.
    EXPECT_EQ(batch.ModelTransfer(output, slave, false, master, nullptr, validation, prediction, {"Octane"}, control),
              expected);
    return std::unique_ptr<NodeBase>(output);
}

std::unique_ptr<NodeCommandModelTransfer_PDS> pdsCommand()
{
    auto command = std::make_unique<NodeCommandModelTransfer_PDS>();
    // These four values are repeated where the batch test builds its expected record, so the two
    // places have to change together.
    EXPECT_TRUE(command->setParm(5, 3, 1e-6, true));
    return command;
}

QStringList names(const NodeBase* node)
{
    QStringList out;
    for (const NodeBase* child : node->GetChildren())
        out << child->GetName();
    return out;
}

// The PLS prediction run directly on data.
arma::cube directPrediction(const NodeModelPLS& model, const arma::mat& data)
{
    // The octane column has 30 values, so data should hold the same 30 samples.
    Calibration matrix(data, instruments().octane);
    NodeModelPLSPrediction prediction("direct");
    NodeCommandPredictionXY command("c", nullptr);
    VLT_VeltraneDLL_Control_Data control;
    EXPECT_EQ(prediction.Apply2Matrix(&matrix, &command, model, control), 0);
    // The cube is returned by value and outlives the local prediction node.
    return prediction.getPLS_Prediction()->YPredicted;
}

QByteArray bytesOf(const NodeMatrix& m)
{
    // QByteArray makes its own copy of the memory, so the result is a snapshot that later changes
    // to the matrix do not reach. Comparing bytes also catches differences that a numeric
    // comparison would let pass, such as 0 against -0.
    return QByteArray(reinterpret_cast<const char*>(m.getMat()->memptr()), int(m.getMat()->n_elem * sizeof(double)));
}

// A model whose prediction throws, for the failure path of the appliers.
constexpr int kThrowingModel = 0x7ff40100;
// The constructor sets a type number of its own, by which the factory finds the prediction that
// throws.
class ThrowingModel : public NodeModelXY
{
public:
    ThrowingModel() : NodeModelXY("Throwing") { m_nNodeType = NodeType(kThrowingModel); }
};
class ThrowingPrediction : public NodePredictionXY
{
public:
    ThrowingPrediction() : NodePredictionXY("throws", nullptr) {}
    int Apply2Matrix(NodeMatrix*, NodeCommandPredictionXY*, const NodeModelXY&,
                     const VLT_VeltraneDLL_Control_Data&) override
    {
        // Stands for a base model that fails after the new data have been mapped, the moment when
        // a half-finished step could leave the caller's matrix changed.
        throw std::runtime_error("model failed");
    }
};
// Registered when the program starts, before a test runs. Without this entry the factory would
// have no prediction for the made-up model type, and the throwing path would not be reached.
const NodeFactoryRegistrar registerThrowing(NodeFactrory::Table::Prediction, {NodeBase::NodeType(kThrowingModel)},
                                            []() -> NodeBase* { return new ThrowingPrediction(); });

} // namespace

// The node type is the method's type plus the family's digits: CCA is 0x240002 and PLS adds 0xB0,
// giving 0x2400B2. Where a pair is not supported the digits are left out, as for the model type
// 0x203000 with CCA, or KNN with TR, although KNN does combine with CCA.
TEST(TransferNodes, CompositeTypesByMethodAndFamily)
{
    struct Case
    {
        NodeBase::NodeType command;
        NodeBase::NodeType model;
        int type;
        int transferType;
    };
    const Case cases[] = {
        {NodeBase::NT_NodeCommandModelTransfer_CCA, NodeBase::NT_NodeModelPLS, 0x2400B2, 0x240002},
        {NodeBase::NT_NodeCommandModelTransfer_PDS, NodeBase::NT_NodeModelPCA, 0x240011, 0x240001},
        {NodeBase::NT_NodeCommandModelTransfer_CCA, NodeBase::NT_NodeModelKNN, 0x240042, 0x240002},
        {NodeBase::NT_NodeCommandModelTransfer_PDS, NodeBase::NT_NodeModelPLS2, 0x2400C1, 0x240001},
        {NodeBase::NT_NodeCommandModelTransfer_CCA, NodeBase::NodeType(0x203000), 0x240002, 0x240002},
        {NodeBase::NT_NodeCommandModelUpdate_TR, NodeBase::NT_NodeModelPLS, 0x2400B5, 0x240005},
        {NodeBase::NT_NodeCommandModelUpdate_TR, NodeBase::NT_NodeModelKNN, 0x240005, 0x240005},
    };
    for (const Case& c : cases) {
        std::unique_ptr<NodeBase> made(NodeFactrory::CreateModelNode(c.command));
        auto* transfer = qobject_cast<NodeModelTransfer*>(made.get());
        ASSERT_TRUE(transfer);
        EXPECT_EQ(transfer->GetName(), "Unknown");
        // Setting the family's type is enough to change the node type; no model child is needed.
        transfer->setTransferModelNodeType(c.model);
        EXPECT_EQ(int(transfer->GetNodeType()), c.type) << std::hex << c.command << " " << c.model;
        EXPECT_EQ(int(transfer->getModelTransferType()), c.transferType);
    }
    // The TR node starts as the family's base type; a project never holds one.
    NodeModelUpdate_TR tr("TR");
    EXPECT_EQ(int(tr.GetNodeType()), 0x240000);
    EXPECT_TRUE(tr.getTR_TransData().m0.is_empty());
    EXPECT_TRUE(tr.getTR_TransData().pls.xCent.is_empty());
    // The composite TR type and the Chen type yield null from the factory, while the PDS composite
    // below yields a real node.
    EXPECT_EQ(NodeFactrory::CreateNode(NodeBase::NodeType(0x2400B5)), nullptr);
    EXPECT_EQ(NodeFactrory::CreateNode(NodeBase::NT_NodeModelTransfer_Chen), nullptr);
    std::unique_ptr<NodeBase> pds(NodeFactrory::CreateNode(NodeBase::NodeType(0x2400B1)));
    EXPECT_TRUE(qobject_cast<NodeModelTransfer_PDS*>(pds.get()));
}

TEST(TransferNodes, CcaNodeBuildsTheTransferMatrixTable)
{
    // A fixed seed makes the random matrices the same on every run.
    arma::arma_rng::set_seed(20);
    auto masterOwned = plain(arma::randu(20, 100));
    // Master and slave may differ in width, here 100 against 80 variables, but need the same
    // number of samples.
    auto slaveOwned = plain(arma::randu(20, 80));
    Calibration& master = *masterOwned;
    Calibration& slave = *slaveOwned;
    NodeModelTransfer_CCA node("PLS_CCA");
    node.PushBackChildNode(modelWith().release());
    Messages log(node);
    VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(node.Apply2Matrix(&slave, &master, nullptr, nullptr, nullptr, {}, control), 0);
    EXPECT_EQ(log.texts, (QStringList{"Start CCA Running.", "End of CCA Running."}));
    EXPECT_EQ(int(node.GetNodeType()), 0x2400B2);
    // Slave variables run down the rows and master variables across the columns, so a slave matrix
    // of n by 80 times this one would have the master's width of 100.
    EXPECT_EQ(node.getCCA_TransData().pFM.n_rows, 80u);
    EXPECT_EQ(node.getCCA_TransData().pFM.n_cols, 100u);
    // No command was pushed, yet the run leaves a child named "CCA" after the model and before the
    // results.
    EXPECT_EQ(names(&node), (QStringList{"Gasoline_PLS", "CCA", "Model Transfer CCA"}));

    NodeMatrixDataRef* t = table(node.GetSubNode(NodeBase::NT_NodeFoldResult, false), "Transfer Matrix");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetName(), "Transfer Matrix");
    EXPECT_EQ(t->getMat()->n_rows, 80u);
    ASSERT_EQ(t->getRowNames().size(), 1);
    EXPECT_EQ(t->getRowNames()[0].first(), "r1");
    EXPECT_EQ(t->getRowNames()[0].last(), "r80");
    EXPECT_EQ(t->getColNames()[0].last(), "c100");
    EXPECT_EQ(t->getRowNamesTitles()[0], "No");

    // Unequal sample counts fail; a missing or empty master fails silently.
    NodeModelTransfer_CCA other("other");
    other.PushBackChildNode(modelWith().release());
    auto short19 = plain(arma::randu(19, 80));
    EXPECT_EQ(other.Apply2Matrix(short19.get(), &master, nullptr, nullptr, nullptr, {}, control), -1);
    // A failed fit must not leave a mapping that an applier could take for a valid one.
    EXPECT_TRUE(other.getCCA_TransData().pFM.is_empty());
    // Connected after the run with unequal sample counts, as the demand for silence applies just
    // to the two runs that follow.
    Messages quiet(other);
    auto empty = plain(arma::mat(0, 100));
    EXPECT_EQ(other.Apply2Matrix(&slave, empty.get(), nullptr, nullptr, nullptr, {}, control), -1);
    EXPECT_EQ(other.Apply2Matrix(&slave, nullptr, nullptr, nullptr, nullptr, {}, control), -1);
    EXPECT_TRUE(quiet.texts.isEmpty());
}

TEST(TransferNodes, PdsBatchLaysOutTheTransferAndValidatesOnMappedData)
{
    std::unique_ptr<NodeModelPLS> model = masterModel();
    // From here the command belongs to the batch.
    auto batch = transferBatch(pdsCommand().release(), *model);
    auto master = masterMatrix();
    auto slave = slaveMatrix();
    // The sets hold the slave's spectra under other names, so one direct prediction can stand as
    // the expected result for both.
    auto validation = slaveMatrix("Validation Set");
    auto prediction = slaveMatrix("Prediction Set");
    std::unique_ptr<NodeBase> output = runBatch(*batch, slave.get(), master.get(), validation.get(), prediction.get());
    auto* node = qobject_cast<NodeModelTransfer_PDS*>(output.get());
    ASSERT_TRUE(node);
    EXPECT_EQ(node->GetName(), "PLS_PDS");
    EXPECT_EQ(int(node->GetNodeType()), 0x2400B1);
    // The order is fixed: raw data, recipe, model, results, then validation and prediction. The
    // indexes 4 and 5 used further down depend on it.
    EXPECT_EQ(names(node), (QStringList{"Raw Data", "Batch Methods Used", "PLS", "Model Transfer PDS",
                                        "New Data Validation", "Unknown Data Prediction"}));
    EXPECT_EQ(names(node->GetChildren()[0]), (QStringList{"Master", "Slave"}));

    // The same record as the algorithm builds with the command's values.
    VLT::PDS::PDSData expected;
    ASSERT_EQ(VLT::PDS::build(instruments().master, instruments().slave, {5, 3, 1e-6, true}, expected), 0);
    // A tolerance of 0 is right here, since both sides run the same computation on the same
    // numbers.
    EXPECT_TRUE(arma::approx_equal(node->getPDS_TransData().pFM, expected.pFM, "absdiff", 0.0));
    // The command's window of 5 becomes 2 x 5 + 1 = 11 in the record.
    EXPECT_EQ(node->getPDS_TransData().nwind, 11);

    auto* validated = qobject_cast<NodeModelPLSValidation*>(node->GetChildren()[4]);
    ASSERT_TRUE(validated);
    EXPECT_EQ(names(validated->GetChildren()[0]), QStringList{"Validation Set"});
    // The node should do the same two steps: map the slave spectra, then run the plain model on
    // the result.
    const arma::mat mapped = VLT::PDS::map(expected, instruments().slave);
    const arma::cube direct = directPrediction(*model, mapped);
    EXPECT_TRUE(arma::approx_equal(validated->getPLS_Validation()->YPredicted, direct, "absdiff", 1e-12));
    auto* predicted = qobject_cast<NodeModelPLSPrediction*>(node->GetChildren()[5]);
    ASSERT_TRUE(predicted);
    EXPECT_TRUE(arma::approx_equal(predicted->getPLS_Prediction()->YPredicted, direct, "absdiff", 1e-12));
    // The transfer is good: mapped slave spectra predict close to the master's.
    const arma::cube onMaster = directPrediction(*model, instruments().master);
    // A check of quality and not of equality: at no component count may a sample differ from the
    // master's prediction by half an octane unit.
    EXPECT_LT(arma::abs(arma::vectorise(direct - onMaster)).max(), 0.5);
    // The caller's sets are untouched.
    EXPECT_TRUE(arma::approx_equal(*validation->getMat(), instruments().slave, "absdiff", 0.0));
}

TEST(TransferNodes, StopAndFailingStepsGiveMinusOne)
{
    std::unique_ptr<NodeModelPLS> model = masterModel();
    auto master = masterMatrix();
    auto slave = slaveMatrix();
    {
        NodeModelTransfer_PDS node("stopped");
        node.PushBackChildNode(pdsCommand().release());
        node.PushBackChildNode(model->Clone());
        VLT_VeltraneDLL_Control_Data control;
        // Set before the run, so the stop is met before the mapping is stored and the record stays
        // empty.
        control.stop = true;
        EXPECT_EQ(node.Apply2Matrix(slave.get(), master.get(), nullptr, nullptr, nullptr, {}, control), -1);
        EXPECT_TRUE(node.getPDS_TransData().pFM.is_empty());
    }
    {
        // No model child: the transfer is built, the run fails.
        NodeModelTransfer_PDS node("lonely");
        node.PushBackChildNode(pdsCommand().release());
        VLT_VeltraneDLL_Control_Data control;
        // A mapping without a model has nothing to predict with, so the whole run counts as
        // failed.
        EXPECT_EQ(node.Apply2Matrix(slave.get(), master.get(), nullptr, nullptr, nullptr, {}, control), -1);
    }
    // Chen and TR batches fail and make nothing.
    for (NodeCommandModelTransfer* command :
         {static_cast<NodeCommandModelTransfer*>(new NodeCommandModelTransfer_Chen()),
          static_cast<NodeCommandModelTransfer*>(new NodeCommandModelUpdate_TR())}) {
        // The batch takes the raw pointer, so each command is deleted at the end of its pass.
        auto batch = transferBatch(command, *model);
        EXPECT_EQ(runBatch(*batch, slave.get(), master.get(), nullptr, nullptr, -1), nullptr);
    }
}

// Data holding NaN or an infinity where a transfer computes are refused with
// the cell named, and nothing is made; the same for new samples of the
// transferred model. Responses a run does not read do not count.
TEST(TransferNodes, NonFiniteDataAreRefusedNamingTheCell)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::unique_ptr<NodeModelPLS> model = masterModel();
    auto batch = transferBatch(pdsCommand().release(), *model);
    // The values index the sets array below, so both must keep the same order.
    enum Set { Slave, Master, Validation, Prediction };
    struct Case
    {
        const char* name;
        Set set;
        bool inY;
        double value;
        // The text also decides the expected outcome: an empty one stands for return code 0 and a
        // node, any other for -1 and null.
        QString message;  // empty: the run goes through
    };
    const Case cases[] = {
        {"slave X", Slave, false, nan,
         "\"Slave\" holds an invalid X value at cell(#_3, Var_8): nan is not a finite number."},
        {"master X", Master, false, inf,
         "\"Master\" holds an invalid X value at cell(#_3, Var_8): inf is not a finite number."},
        {"validation Y", Validation, true, nan,
         "\"Validation Set\" holds an invalid Y value at cell(#_3, Octane): nan is not a finite number."},
        {"prediction X", Prediction, false, -inf,
         "\"Prediction Set\" holds an invalid X value at cell(#_3, Var_8): -inf is not a finite number."},
        // With a master set the slave's responses are not fitted to.
        {"slave Y", Slave, true, nan, {}},
        {"prediction Y", Prediction, true, nan, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that a bad value from one case does not carry over to the
        // next.
        std::unique_ptr<Calibration> sets[] = {slaveMatrix(), masterMatrix(), slaveMatrix("Validation Set"),
                                               slaveMatrix("Prediction Set")};
        if (c.inY)
            sets[c.set]->setY(2, 1, c.value);
        else
            sets[c.set]->setMat(2, 7, c.value);
        // Row 2 and column 7 count from zero, which the message turns into sample #_3 and variable
        // Var_8.
        std::unique_ptr<NodeBase> output = runBatch(*batch, sets[Slave].get(), sets[Master].get(),
                                                    sets[Validation].get(), sets[Prediction].get(),
                                                    c.message.isEmpty() ? 0 : -1);
        // One batch serves all cases, so the refusal of an earlier run must be gone after a run
        // that works. The last two cases, which follow four refusals, check that.
        EXPECT_EQ(batch->refusal(), c.message);
        EXPECT_EQ(output == nullptr, !c.message.isEmpty());
    }

    auto master = masterMatrix();
    auto slave = slaveMatrix();
    // A transfer fitted on finite data, so that a refusal below can come from the new samples
    // alone.
    std::unique_ptr<NodeBase> transferred = runBatch(*batch, slave.get(), master.get(), nullptr, nullptr);
    auto* transfer = qobject_cast<NodeModelTransfer*>(transferred.get());
    ASSERT_NE(transfer, nullptr);
    // An empty recipe: the value reaches the check as it was set, with no pretreatment in between.
    const NodeBatchTreatment noSteps("steps");
    const struct
    {
        const char* name;
        bool inY;
        bool validation;
        QString message;
    } newSamples[] = {
        {"new samples' X", false, false,
         "\"New\" holds an invalid X value at cell(#_3, Var_8): nan is not a finite number."},
        {"validated responses", true, true,
         "\"New\" holds an invalid Y value at cell(#_3, Octane): nan is not a finite number."},
        {"responses of a prediction", true, false, {}},
    };
    for (const auto& c : newSamples) {
        SCOPED_TRACE(c.name);
        // A new matrix for each pass, because the runner is given the pointer for good.
        auto data = slaveMatrix("New");
        if (c.inY)
            data->setY(2, 1, nan);
        else
            data->setMat(2, 7, nan);
        NodeBatchTreatment4NewSample runner("runner");
        NodeBase* output = nullptr;
        VLT_VeltraneDLL_Control_Data control;
        // A title asks for a validation, which reads the responses; no title asks for a
        // prediction, which does not. The same NaN in Y is therefore refused in one case and
        // ignored in the other.
        const int code = runner.ModelTransfer(transfer, &noSteps, output, data.release(), false,
                                              c.validation ? QStringList{"Octane"} : QStringList(), control);
        // Takes the result before the checks, so it is freed whichever way they turn out.
        std::unique_ptr<NodeBase> result(output);
        EXPECT_EQ(runner.refusal(), c.message);
        EXPECT_EQ(code, c.message.isEmpty() ? 0 : -1);
        EXPECT_EQ(result == nullptr, !c.message.isEmpty());
    }
}

TEST(TransferNodes, AppliersRefuseWhatTheyCannotApply)
{
    std::unique_ptr<NodeModelPLS> model = masterModel();
    auto batch = transferBatch(pdsCommand().release(), *model);
    auto master = masterMatrix();
    auto slave = slaveMatrix();
    std::unique_ptr<NodeBase> output = runBatch(*batch, slave.get(), master.get(), nullptr, nullptr);
    auto* pds = qobject_cast<NodeModelTransfer_PDS*>(output.get());
    ASSERT_TRUE(pds);
    VLT_VeltraneDLL_Control_Data control;
    NodeCommandPredictionXY command("c", nullptr);

    // An applier works on transfers of its own method. Given a PDS transfer, the CCA one reports
    // its start and then stops without a closing message.
    NodePrediction_CCA cca("cca");
    Messages log(cca);
    EXPECT_EQ(cca.Apply2Matrix(pds, slave.get(), &command, control), nullptr);
    EXPECT_EQ(log.texts, QStringList{"Start CCA Model Transfer for Prediction."});

    // The TR appliers return null for prediction and validation alike.
    NodePrediction_TR tr("tr");
    NodeValidation_TR trv("trv");
    EXPECT_EQ(tr.Apply2Matrix(pds, slave.get(), &command, control), nullptr);
    NodeCommandValidationXY vcommand("v", nullptr);
    EXPECT_EQ(trv.Apply2Matrix(pds, slave.get(), {"Octane"}, &vcommand, control), nullptr);

    NodePrediction_PDS applier("pds");
    Messages quiet(applier);
    // The matrix has 101 columns, one fewer than the too-wide matrix further down, so here it is
    // the lack of rows that leads to the refusal.
    auto noRows = plain(arma::mat(0, 101));
    EXPECT_EQ(applier.Apply2Matrix(pds, noRows.get(), &command, control), nullptr);
    // A node that was never run holds no mapping, so there is nothing to apply.
    NodeModelTransfer_PDS bare("bare");
    EXPECT_EQ(applier.Apply2Matrix(&bare, slave.get(), &command, control), nullptr);
    EXPECT_TRUE(quiet.texts.isEmpty());

    // A good call names its result and leaves the caller's data as it was.
    const QByteArray before = bytesOf(*slave);
    // The applier returns a node that the caller owns.
    std::unique_ptr<NodeBase> result(applier.Apply2Matrix(pds, slave.get(), &command, control));
    ASSERT_TRUE(qobject_cast<NodeModelPLSPrediction*>(result.get()));
    EXPECT_EQ(result->GetName(), "Unknown Data Prediction");
    EXPECT_EQ(bytesOf(*slave), before);
    // Data of another width fails in the mapping, before anything is made.
    auto wide = plain(arma::randu(3, 102));
    const QByteArray wideBefore = bytesOf(*wide);
    // Unlike the refusals above, a wrong width ends in an exception, so callers of an applier have
    // to expect both a null result and a throw.
    EXPECT_THROW(applier.Apply2Matrix(pds, wide.get(), &command, control), std::logic_error);
    EXPECT_EQ(bytesOf(*wide), wideBefore);
}

TEST(TransferNodes, AFailingBaseModelLeavesTheNewDataAsItWas)
{
    NodeModelTransfer_PDS node("throwing");
    node.PushBackChildNode(pdsCommand().release());
    // The model is pushed after the command and belongs to the node from then on.
    node.PushBackChildNode(new ThrowingModel());
    auto master = masterMatrix();
    auto slave = slaveMatrix();
    VLT_VeltraneDLL_Control_Data control;
    // The slave is also the prediction set, so the mapping is fitted first and the exception comes
    // when that set is predicted. It passes through the node to the caller.
    EXPECT_THROW(node.Apply2Matrix(slave.get(), master.get(), nullptr, nullptr, slave.get(), {}, control),
                 std::runtime_error);
    // This snapshot comes after the first exception and so covers the applier alone; the
    // comparison with the fixture at the end covers both calls.
    const QByteArray before = bytesOf(*slave);
    NodePrediction_PDS applier("pds");
    NodeCommandPredictionXY command("c", nullptr);
    // The exception shows that the mapping survived the failed run: on a node without one the
    // applier would return null before it reached the model.
    EXPECT_THROW(applier.Apply2Matrix(&node, slave.get(), &command, control), std::runtime_error);
    EXPECT_EQ(bytesOf(*slave), before);
    EXPECT_TRUE(arma::approx_equal(*slave->getMat(), instruments().slave, "absdiff", 0.0));
}

TEST(TransferNodes, SavedClonedAndAppliedLater)
{
    std::unique_ptr<NodeModelPLS> model = masterModel();
    auto master = masterMatrix();
    auto slave = slaveMatrix();
    auto pdsBatch = transferBatch(pdsCommand().release(), *model);
    // The CCA command needs no parameters before it can be used.
    auto ccaBatch = transferBatch(new NodeCommandModelTransfer_CCA(), *model);
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    // The project takes ownership of both transfer nodes, and the pointers fetched below stay
    // valid as long as root does.
    root->PushBackChildNode(runBatch(*pdsBatch, slave.get(), master.get(), nullptr, nullptr).release());
    root->PushBackChildNode(runBatch(*ccaBatch, slave.get(), master.get(), nullptr, nullptr).release());
    auto* pds = root->GetFirstChildOfClass<NodeModelTransfer_PDS>();
    auto* cca = root->GetFirstChildOfClass<NodeModelTransfer_CCA>();
    ASSERT_TRUE(pds && cca);
    // Copies of the records, to hold against what comes back from the file.
    const VLT::PDS::PDSData pdsRecord = pds->getPDS_TransData();
    const VLT::CCA::CCAData ccaRecord = cca->getCCA_TransData();

    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    QDomDocument doc;
    const QDomElement xml = matrixtest::projectXml(file, doc);
    const QDomNodeList elements = xml.elementsByTagName("NodeModelTransfer_PDS");
    ASSERT_EQ(elements.size(), 1);
    const QDomElement saved = elements.at(0).toElement();
    // The file stores the full window of 11 and not the 5 that was given to the command.
    EXPECT_EQ(saved.attribute("nwind"), "11");
    EXPECT_EQ(saved.attribute("nMaxpc"), "3");
    EXPECT_EQ(saved.attribute("bAbc"), "1");
    EXPECT_DOUBLE_EQ(saved.attribute("dTol").toDouble(), 1e-6);

    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    ASSERT_TRUE(reopened);
    auto* pds2 = reopened->GetFirstChildOfClass<NodeModelTransfer_PDS>();
    auto* cca2 = reopened->GetFirstChildOfClass<NodeModelTransfer_CCA>();
    ASSERT_TRUE(pds2 && cca2);
    EXPECT_EQ(int(cca2->GetNodeType()), 0x2400B2);
    EXPECT_EQ(int(cca2->getModelTransferType()), 0x240002);
    // The matrices must come back bit for bit, so the tolerance is 0; any rounding in the file
    // would change later predictions.
    EXPECT_TRUE(arma::approx_equal(pds2->getPDS_TransData().pFM, pdsRecord.pFM, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(pds2->getPDS_TransData().pFabcV, pdsRecord.pFabcV, "absdiff", 0.0));
    EXPECT_TRUE(arma::all(pds2->getPDS_TransData().pLocalRankV == pdsRecord.pLocalRankV));
    EXPECT_TRUE(arma::approx_equal(cca2->getCCA_TransData().pFM, ccaRecord.pFM, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(cca2->getCCA_TransData().pYM, ccaRecord.pYM, "absdiff", 0.0));
    // The result tables must be there after reopening without a new fit, and must agree with the
    // restored records.
    NodeBase* results = pds2->GetSubNode(NodeBase::NT_NodeFoldResult, false);
    ASSERT_TRUE(results);
    EXPECT_EQ(results->GetName(), "Model Transfer PDS");
    EXPECT_EQ(names(results),
              (QStringList{"Transfer Matrix", "Additive background correction", "Principal component"}));
    NodeMatrixDataRef* ranks = table(results, "Principal component");
    ASSERT_TRUE(ranks);
    EXPECT_EQ(ranks->getRowNames()[0].first(), "Local Rank 1");
    // One row per local rank in the record, named from "Local Rank 1" on.
    EXPECT_EQ(ranks->getMat()->n_rows, pdsRecord.pLocalRankV.n_elem);
    NodeMatrixDataRef* ccaTable = table(cca2->GetSubNode(NodeBase::NT_NodeFoldResult, false), "Transfer Matrix");
    ASSERT_TRUE(ccaTable);
    EXPECT_TRUE(arma::approx_equal(*ccaTable->getMat(), ccaRecord.pFM, "absdiff", 0.0));

    // Clones apply as the originals do, through the stored batch for new samples.
    VLT_VeltraneDLL_Control_Data control;
    NodeCommandPredictionXY command("c", nullptr);
    for (NodeModelTransfer* transfer : {static_cast<NodeModelTransfer*>(pds2), static_cast<NodeModelTransfer*>(cca2)}) {
        std::unique_ptr<NodeBase> cloned(transfer->Clone());
        auto* copy = qobject_cast<NodeModelTransfer*>(cloned.get());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetNodeType(), transfer->GetNodeType());
        // The applier is looked up by the method's type and not by the node type, which also
        // carries the model family.
        std::unique_ptr<NodeBase> original(NodeFactrory::CreatePredictionNode(transfer->getModelTransferType()));
        std::unique_ptr<NodeBase> fromCopy(NodeFactrory::CreatePredictionNode(copy->getModelTransferType()));
        auto* a = qobject_cast<NodePrediction_ModelTransfer*>(original.get());
        auto* b = qobject_cast<NodePrediction_ModelTransfer*>(fromCopy.get());
        ASSERT_TRUE(a && b);
        // Transfer and clone get the same slave matrix, which works because an applier leaves its
        // input unchanged.
        std::unique_ptr<NodeBase> ra(a->Apply2Matrix(transfer, slave.get(), &command, control));
        std::unique_ptr<NodeBase> rb(b->Apply2Matrix(copy, slave.get(), &command, control));
        auto* pa = qobject_cast<NodeModelPLSPrediction*>(ra.get());
        auto* pb = qobject_cast<NodeModelPLSPrediction*>(rb.get());
        ASSERT_TRUE(pa && pb);
        // A clone carries the same mapping and model, so the predictions must be equal without any
        // tolerance.
        EXPECT_TRUE(arma::approx_equal(pa->getPLS_Prediction()->YPredicted, pb->getPLS_Prediction()->YPredicted,
                                       "absdiff", 0.0));
    }
    NodeModelTransfer_PDS target("target");
    // CloneFrom has to bring over the record and the composite type; a new node starts without the
    // family digits.
    target.CloneFrom(*pds2);
    EXPECT_TRUE(arma::approx_equal(target.getPDS_TransData().pFM, pdsRecord.pFM, "absdiff", 0.0));
    EXPECT_EQ(target.GetNodeType(), pds2->GetNodeType());

    // Child 1 is the recipe, after the raw data, so the new samples go through the steps that were
    // saved with the transfer.
    auto* recipe = qobject_cast<NodeBatchTreatment*>(pds2->GetChildren()[1]);
    ASSERT_TRUE(recipe);
    NodeBatchTreatment4NewSample runner("runner");
    NodeBase* output = nullptr;
    // The runner is handed a clone, since the slave matrix belongs to the test. Without titles the
    // result is a prediction, as its name below confirms.
    ASSERT_EQ(runner.ModelTransfer(pds2, recipe, output, static_cast<NodeMatrix*>(slave->Clone()), false, {}, control),
              0);
    std::unique_ptr<NodeBase> applied(output);
    EXPECT_EQ(applied->GetName(), "Unknown Data Prediction");
    EXPECT_TRUE(qobject_cast<NodeModelPLSPrediction*>(applied.get()));
}
