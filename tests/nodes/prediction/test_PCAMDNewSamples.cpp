// PCA-MD prediction and validation nodes and the children a PCA or PCA-MD
// run leaves for new data. The iris references come from
// tests/reference/pcamd_iris_newdata.R.

#include "../matrix/ProjectRoundTrip.h"
#include "../models/PCAModelFixture.h"

#include "commands/NodeCommandModelPLS.h"
#include "core/VeltraneDLL.h"
#include "models/NodeModelPCAMD.h"
#include "models/NodeModelPLS.h"
#include "plots/results/PredictionBasePlots.h"
#include "prediction/NodeModelPCAMDPrediction.h"
#include "prediction/NodeModelPCAPrediction.h"
#include "prediction/PCAMDNewSampleTree.h"
#include "validation/NodeModelPCAMDValidation.h"
#include "validation/NodeModelPCAValidation.h"

#include <QDomDocument>

#include <algorithm>

using namespace pcamodeltest;

namespace {

// Sets the global residual switch for one scope and puts the previous value back in the
// destructor, so a test that leaves early through a failed ASSERT doesn't change the setting for
// the next one. Declare it before the run whose children it should affect.
struct ResidualSwitch
{
    explicit ResidualSwitch(bool on) : old(gCalculate_x_residual.load()) { gCalculate_x_residual = on; }
    ~ResidualSwitch() { gCalculate_x_residual = old; }
    bool old;
};

// Reports an unreadable file with ADD_FAILURE because ASSERT macros need a void function. The test
// is then marked as failed but carries on with an empty matrix, so a later size or index error can
// be a mere consequence of the missing file.
arma::mat fixture(const char* name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/pcamd/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

// Zero-based sample i is new data when i mod 5 == 0.
arma::uvec rowsWhere(bool isNew)
{
    // For 150 samples this gives 30 new rows (0, 5, ..., 145) or the 120 others. The two calls
    // split the set without overlap, so the model is never trained on a sample it is later applied
    // to.
    std::vector<arma::uword> rows;
    for (arma::uword i = 0; i < 150; ++i)
        if ((i % 5 == 0) == isNew)
            rows.push_back(i);
    return arma::uvec(rows);
}

// Samples with a running number and their class as responses "Number", "Species".
class Iris : public NodeMatrix
{
public:
    // "Species" is deliberately the second response: code that took the first column instead of
    // searching by title would get the running numbers as classes. The numbers restart at 1 in
    // each matrix, so they are positions within the set and not iris indices. Without classes the
    // matrix gets no responses from here.
    Iris(const arma::mat& data, const arma::vec& classes, const QString& name, bool withClasses = true)
        : NodeMatrix(name, data, true, true)
    {
        X = arma::linspace<arma::rowvec>(1, double(data.n_cols), data.n_cols);
        X_Titles = {"Variable"};
        X_rowGUIDs = QStringList{guid()};
        if (withClasses)
            setResponses(arma::join_rows(arma::linspace<arma::vec>(1, double(data.n_rows), data.n_rows), classes),
                         {"Number", "Species"});
    }
    // The iris samples of rows.
    Iris(const arma::uvec& rows, const QString& name, bool withClasses = true)
        : Iris(fixture("iris_X.txt").rows(rows), arma::vec(fixture("iris_class.txt").elem(rows)), name, withClasses)
    {
    }
    // Replaces the responses as a whole. The column GUIDs are cleared first so that a second call
    // on the same matrix again ends with one GUID per title; y needs as many columns as there are
    // titles.
    void setResponses(const arma::mat& y, const QVector<QString>& titles)
    {
        Y = y;
        Y_Titles = titles;
        Y_colGUIDs.clear();
        for (int i = 0; i < titles.size(); ++i)
            Y_colGUIDs << guid();
    }
};

// Builds a new command for each run, since runBatch takes ownership and hands it on to its batch.
// The tests count on three components from these settings: the expected tables run from PC 1 to PC
// 3, and kDistanceColumns is built for the same number.
std::unique_ptr<NodeCommandModelPCAMD> pcamdCommand()
{
    auto command = std::make_unique<NodeCommandModelPCAMD>();
    command->setParm(VLT::PCA::PCA_SVD, VLT::CV_Systematic123123, VLT::CV_Y_Random, 5, 3, 1,
                     arma::Col<unsigned int>(), arma::Row<double>(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    return command;
}

// Outcome of one batch. messages and states are filled in step, so an index found in one is valid
// in the other. result starts at -1 so that a run that never took place can't pass for the success
// value 0.
struct BatchRun
{
    std::unique_ptr<NodeBase> output;
    QStringList messages;
    QList<int> states;
    int result = -1;
};

// A batch holding command run on the iris training rows with the given new data.
BatchRun runBatch(std::unique_ptr<NodeCommand> command, NodeMatrix* validation, NodeMatrix* prediction,
             const QStringList& titles)
{
    BatchRun run;
    // The order of the locals matters: context is declared after batch and is therefore destroyed
    // first, which cuts the connection. The lambda, which holds run by reference, is then no
    // longer called while the batch is torn down.
    NodeBatchTreatment batch(QStringLiteral("Batch"));
    batch.PushBackChildNode(command.release());
    QObject context;
    QObject::connect(&batch, &NodeBase::reportMsg, &context, [&run](QSharedPointer<Msg> m) {
        run.messages << m->text;
        run.states << m->state;
    });
    NodeBase* output = nullptr;
    VLT_VeltraneDLL_Control_Data control;
    run.result = batch.Apply2Matrix(output, new Iris(rowsWhere(false), "Train"), false, nullptr, nullptr, validation,
                                    prediction, titles, control);
    // The output node passes to the caller here and so outlives the batch that produced it.
    run.output.reset(output);
    return run;
}

// model points into output and is valid only as long as this object lives. It is null if the run
// gave no node or one of another class, so tests check result and model before they use it.
struct PCAMDRun : BatchRun
{
    NodeModelPCAMD* model = nullptr;
};

PCAMDRun runPCAMD(bool withValidation = true, bool withPrediction = true)
{
    PCAMDRun r;
    // The cast assigns just the BatchRun part of r; model is set afterwards from the moved-in
    // output. Both new sets hold the same 30 samples, but the prediction set comes without
    // responses, as unknown samples would.
    static_cast<BatchRun&>(r) = runBatch(pcamdCommand(), withValidation ? new Iris(rowsWhere(true), "Valid") : nullptr,
                                    withPrediction ? new Iris(rowsWhere(true), "New", false) : nullptr,
                                    QStringList{"Species"});
    r.model = qobject_cast<NodeModelPCAMD*>(r.output.get());
    return r;
}

// Gives null if the node has no results folder, which tests below use as the sign that a call was
// refused before it built anything.
NodeBase* resultsOf(NodeBase* node) { return node->GetSubNode(NodeBase::NT_NodeFoldResult, false); }
NodeBase* plotsOf(NodeBase* node) { return node->GetSubNode(NodeBase::NT_NodeFoldPlots, false); }

// A missing table yields the text "(no table)", so a comparison fails with a readable message
// instead of dereferencing null.
QStringList columns(NodeMatrix* t) { return t ? t->getColNames().value(0) : QStringList{"(no table)"}; }
QStringList rows(NodeMatrix* t) { return t ? t->getRowNames().value(0) : QStringList{"(no table)"}; }

// Lists the direct children's types in order, as hexadecimal text. It lets a clone be compared
// with its source although their GUIDs differ.
QStringList childTypes(NodeBase* node)
{
    QStringList out;
    for (NodeBase* child : node->GetChildren())
        out << QString::number(child->GetNodeType(), 16);
    return out;
}

// The tolerance of 0.0 demands identical values, not close ones. Sizes are asserted first so that
// a mismatch names the dimension; a failed ASSERT leaves only this helper, and the calling test
// goes on.
void expectSame(const char* name, const arma::mat& a, const arma::mat& b)
{
    ASSERT_EQ(a.n_rows, b.n_rows) << name;
    ASSERT_EQ(a.n_cols, b.n_cols) << name;
    EXPECT_TRUE(arma::approx_equal(a, b, "absdiff", 0.0)) << name;
}

// A template because validation and prediction records are separate types that share these
// members. What only the validation record has (error, vNewClassLable, PredictionDiagnostics) must
// be compared by the caller.
template <typename Record>
void expectSameRecord(const Record& a, const Record& b)
{
    EXPECT_EQ(a.CenterMethod, b.CenterMethod);
    EXPECT_EQ(a.ScaleMethod, b.ScaleMethod);
    EXPECT_EQ(a.nPC, b.nPC);
    EXPECT_EQ(a.Algorithm, b.Algorithm);
    EXPECT_EQ(a.bTEqualXP, b.bTEqualXP);
    expectSame("mNewScores", a.mNewScores, b.mNewScores);
    expectSame("vCalculatedClassLable", a.vCalculatedClassLable, b.vCalculatedClassLable);
    expectSame("mDistanceToEveryClass", a.mDistanceToEveryClass, b.mDistanceToEveryClass);
    expectSame("HotellingT2", a.HotellingT2, b.HotellingT2);
    expectSame("xSample_Q_Residuals", a.xSample_Q_Residuals, b.xSample_Q_Residuals);
    expectSame("explained_X_TotalVariance", a.explained_X_TotalVariance, b.explained_X_TotalVariance);
    // The number of residual matrices is asserted before the loop, since the loop runs to a's
    // count and indexes b with it.
    ASSERT_EQ(a.xResiduals.n_elem, b.xResiduals.n_elem);
    for (arma::uword i = 0; i < a.xResiduals.n_elem; ++i)
        expectSame("xResiduals", a.xResiduals(i), b.xResiduals(i));
}

// Expected distance headings with the component in the outer loop and the class in the inner one.
// The column for class c at component k is (k - 1) * 3 + (c - 1): class 1 at PC 2 is column 3,
// after the three classes of PC 1.
const QStringList kDistanceColumns = [] {
    QStringList out;
    for (int k = 1; k <= 3; ++k)
        for (int c = 1; c <= 3; ++c)
            out << QStringLiteral("Distance to Class %1 (PC %2)").arg(c).arg(k);
    return out;
}();

} // namespace

// Runs the model with both new sets and checks each child's place, link, tables and plots. Because
// the two sets hold the same samples, one set of reference files serves both nodes, and a
// difference between them would show that the supplied classes leak into the prediction.
TEST(PCAMDNewSamples, ModelRunWithBothSetsAddsChildrenThatAgreeWithTheReference)
{
    ResidualSwitch on(true);
    PCAMDRun r = runPCAMD();
    ASSERT_EQ(r.result, 0);
    ASSERT_TRUE(r.model);
    EXPECT_FALSE(r.states.contains(Msg::Warning));
    // Folders first, then the validation child, then the prediction child.
    const QList<NodeBase*> children = r.model->GetChildren();
    // Guards the at(size - 2) below, which would be out of range with fewer than two children.
    ASSERT_GE(children.size(), 2);
    auto* validation = qobject_cast<NodeModelPCAMDValidation*>(children.at(children.size() - 2));
    auto* prediction = qobject_cast<NodeModelPCAMDPrediction*>(children.last());
    ASSERT_TRUE(validation);
    ASSERT_TRUE(prediction);
    EXPECT_EQ(validation->GetName(), "Validation for validation dataset");
    EXPECT_EQ(prediction->GetName(), "Prediction for new dataset");
    EXPECT_EQ(validation->linkedModel(), r.model);
    EXPECT_EQ(prediction->linkedModel(), r.model);
    EXPECT_EQ(validation->thread(), r.model->thread());

    const arma::mat yPredicted = fixture("new_ypredicted.txt");
    const arma::mat distances = fixture("new_distances.txt");
    for (NodeBase* node : {static_cast<NodeBase*>(validation), static_cast<NodeBase*>(prediction)}) {
        SCOPED_TRACE(node->GetName().toStdString());
        NodeBase* results = resultsOf(node);
        ASSERT_TRUE(results);
        NodeMatrixDataRef* y = table(results, "Y Predicted");
        ASSERT_TRUE(y);
        // Nearest classes, exact: the reference's two nearest lie at least 24% apart,
        // the distances below agree to 1e-8.
        EXPECT_TRUE(arma::approx_equal(*y->getMat(), yPredicted, "absdiff", 0.0));
        EXPECT_EQ(columns(y), (QStringList{"PC 1", "PC 2", "PC 3"}));
        EXPECT_EQ(rows(y).size(), 30);
        NodeMatrixDataRef* d = table(results, "X Distance");
        ASSERT_TRUE(d);
        EXPECT_TRUE(arma::approx_equal(*d->getMat(), distances, "reldiff", 1e-8));
        EXPECT_EQ(columns(d), kDistanceColumns);
        // Residual tables start at PC 0, the state before any component, so three components give
        // four entries here, whereas scores-based tables such as "Y Predicted" start at PC 1.
        EXPECT_EQ(columns(table(results, "X Sample Q Residuals")).value(0), "PC 0");
        EXPECT_EQ(rows(table(results, "X Total Residuals")), (QStringList{"PC 0", "PC 1", "PC 2", "PC 3"}));
        EXPECT_EQ(columns(table(results, "X Total Residuals")), QStringList{"Prediction"});
        EXPECT_EQ(columns(table(results, "X Variable Residuals")).size(), 4);
        EXPECT_FALSE(table(results, "fTestResiduals"));
        NodeBase* family = results->GetSubNodeByTag(NodeBase::NT_NodeFold, "X Residuals", false);
        ASSERT_TRUE(family);
        EXPECT_EQ(family->GetChildren().size(), 4);

        NodeBase* plots = plotsOf(node);
        ASSERT_EQ(plots->GetChildren().size(), 7);
        for (NodeBase* plot : plots->GetChildren()) {
            // Only the biplot carries the property. Checking isValid here gives the later toBool
            // checks their meaning: a property that was never set would also read as false and
            // could pass for a prediction.
            const bool biplot = plot->GetNodeType() == NodeBase::NT_NodePredictionBaseBiplot;
            EXPECT_EQ(plot->property("IsValidation").isValid(), biplot) << plot->GetTag().toStdString();
            // The static_cast is unchecked and relies on every plot in this folder deriving from
            // NodeMatrixSubSetPlot.
            EXPECT_EQ(static_cast<NodeMatrixSubSetPlot*>(plot)->m_optimal, int(r.model->getPCAMDModel()->optLV(0)));
        }
        // The counter has to be attached before the signal is sent. Marking one sample in the
        // fourth plot must reach each of the seven plots once: a 0 would mean a plot that isn't
        // connected, a 2 a mark passed round twice.
        MarkCounter marks(plots);
        QStringList marked{rows(y).value(0)};
        emit static_cast<NodeMatrixSubSetPlot*>(plots->GetChildren().at(3))->markedDataGUIDsChangedSignal(marked, true);
        EXPECT_EQ(marks.counts, std::vector<int>(7, 1));
    }
    EXPECT_TRUE(plotsOf(validation)->GetFirstChildOfClass<NodePredictionBaseBiplot>()->property("IsValidation").toBool());
    EXPECT_FALSE(plotsOf(prediction)->GetFirstChildOfClass<NodePredictionBaseBiplot>()->property("IsValidation").toBool());

    const arma::mat error = fixture("new_error.txt");
    NodeMatrixDataRef* errors = table(resultsOf(validation), "Errors");
    ASSERT_TRUE(errors);
    EXPECT_TRUE(arma::approx_equal(*errors->getMat(), error, "absdiff", 1e-12));
    EXPECT_EQ(rows(errors), (QStringList{"PC 1", "PC 2", "PC 3"}));
    EXPECT_EQ(columns(errors), QStringList{"Errors"});
    NodeBase* overview = validation->GetSubNodeByTag(NodeBase::NT_NodeFold, "Overview", false);
    ASSERT_TRUE(overview);
    NodeMatrixDataRef* diagnostics = table(overview, "Prediction Diagnostics");
    ASSERT_TRUE(diagnostics);
    // The same error figures appear twice in a validation node, as "Errors" among the results and
    // as "Prediction Diagnostics" in the overview, so both are held against one reference.
    EXPECT_TRUE(arma::approx_equal(*diagnostics->getMat(), error, "absdiff", 1e-12));
    EXPECT_EQ(columns(diagnostics), QStringList{"Errors Validation"});
    // Every component of the model is applied, not only the suggested ones.
    EXPECT_EQ(validation->getPCAMD_Validation()->nPC, r.model->getPCAMDModel()->MaxPC);
    EXPECT_EQ(prediction->getPCAMD_Prediction()->nPC, r.model->getPCAMDModel()->MaxPC);
}

// With the switch off, only the residual folder has to go. The scores table is checked too, so
// that a node with no results at all can't satisfy the test.
TEST(PCAMDNewSamples, ResidualTablesOnlyWithTheSwitch)
{
    ResidualSwitch off(false);
    PCAMDRun r = runPCAMD(true, true);
    ASSERT_EQ(r.result, 0);
    for (NodeBase* node : {static_cast<NodeBase*>(r.model->GetFirstChildOfClass<NodeModelPCAMDValidation>()),
                           static_cast<NodeBase*>(r.model->GetFirstChildOfClass<NodeModelPCAMDPrediction>())}) {
        ASSERT_TRUE(node);
        EXPECT_FALSE(resultsOf(node)->GetSubNodeByTag(NodeBase::NT_NodeFold, "X Residuals", false));
        EXPECT_TRUE(table(resultsOf(node), "X Scores"));
    }
}

// Feeds both nodes unusable or partly usable input and checks the result, the messages and how
// much state a refused call leaves behind. The model comes from a run without new sets, so it has
// no such children of its own.
TEST(PCAMDNewSamples, ApplyToMatrixCases)
{
    PCAMDRun r = runPCAMD(false, false);
    ASSERT_EQ(r.result, 0);
    NodeModelPLS pls(QStringLiteral("PLS"));
    VLT_VeltraneDLL_Control_Data control;
    const arma::uvec five = rowsWhere(true).head(5);
    const arma::mat data = fixture("iris_X.txt").rows(five);
    const arma::vec classes = fixture("iris_class.txt").elem(five);

    struct Case
    {
        const char* name;
        arma::mat data;   // no rows: a null matrix
        bool nullMatrix;
        QStringList y;    // Y names for the validation node
        bool otherModel;
        int validation;   // result and message count of each node
        int validationMessages;
        int prediction;
        int predictionMessages;
    };
    // Y names concern the validation node alone; prediction takes none, so it succeeds with 0 in
    // the two Y cases. Results of -1 mean refused input or model, while -2 comes from a matrix
    // that doesn't fit the model, here three variables instead of four.
    const Case cases[] = {
        {"null matrix", data, true, {"Species"}, false, -1, 0, -1, 0},
        {"no samples", arma::mat(0, 4), false, {"Species"}, false, -1, 0, -1, 0},
        {"no variables", arma::mat(5, 0), false, {"Species"}, false, -1, 0, -1, 0},
        {"two Y names", data, false, {"Species", "Number"}, false, -1, 0, 0, 2},
        {"unknown Y title", data, false, {"Genus"}, false, -1, 0, 0, 2},
        {"other model", data, false, {"Species"}, true, -1, 0, -1, 1},
        {"wrong width", data.cols(0, 2), false, {"Species"}, false, -2, 1, -2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The classes are cut to the row count of the data because the responses are joined to a
        // running number of that length; "no samples" needs zero of them.
        Iris matrix(c.data, arma::vec(classes.head(c.data.n_rows)), "New");
        NodeMatrix* input = c.nullMatrix ? nullptr : &matrix;
        // The cast gives both branches of the conditional a common type, as NodeModelPLS and
        // NodeModelPCAMD don't convert to each other.
        const NodeModelXY& model = c.otherModel ? static_cast<const NodeModelXY&>(pls) : *r.model;
        const bool usable = !c.nullMatrix && c.data.n_elem > 0;

        NodeModelPCAMDValidation validation(QStringLiteral("V"));
        QStringList vMessages;
        QObject::connect(&validation, &NodeBase::reportMsg, [&](QSharedPointer<Msg> m) { vMessages << m->text; });
        EXPECT_EQ(validation.Apply2Matrix(input, c.y, nullptr, model, control), c.validation);
        EXPECT_EQ(vMessages.size(), c.validationMessages);
        EXPECT_FALSE(resultsOf(&validation));
        // The names are taken once the call has data and one name; the new
        // samples once their class column is found.
        EXPECT_EQ(validation.getYNames(), usable && c.y.size() == 1 ? c.y : QStringList());
        // These checks pin the order of the steps. With "other model" the class column is found,
        // so the row GUIDs are already taken when the model is refused, yet no link is made. With
        // "wrong width" the link exists as well, because the call gets past the model check and
        // fails later.
        EXPECT_EQ(validation.Mat_rowGUIDs().isEmpty(), !usable || c.y != QStringList{"Species"});
        EXPECT_EQ(validation.linkedModel() != nullptr, c.validation == -2);

        NodeModelPCAMDPrediction prediction(QStringLiteral("P"));
        QStringList pMessages;
        QObject::connect(&prediction, &NodeBase::reportMsg, [&](QSharedPointer<Msg> m) { pMessages << m->text; });
        EXPECT_EQ(prediction.Apply2Matrix(input, nullptr, model, control), c.prediction);
        EXPECT_EQ(pMessages.size(), c.predictionMessages);
        // Prediction announces its start before it looks at the model. That is why "other model"
        // and "wrong width" still give one message, a full run gives two, and input without data
        // gives none.
        if (!pMessages.isEmpty()) {
            EXPECT_EQ(pMessages.first(), "Start PCAMD Running for Prediction");
        }
        // Unlike validation, prediction has no class column to wait for, so it takes the row GUIDs
        // as soon as there is data, even if the model is refused afterwards.
        EXPECT_EQ(prediction.Mat_rowGUIDs().isEmpty(), !usable);
        EXPECT_EQ(resultsOf(&prediction) != nullptr, c.prediction == 0);
    }
}

// Covers how class labels are read from the responses: which column is chosen, how fractions
// become labels and what a missing value does.
TEST(PCAMDNewSamples, ClassColumnIsTheFirstOfItsTitleAndIsTruncated)
{
    PCAMDRun r = runPCAMD(false, false);
    ASSERT_EQ(r.result, 0);
    VLT_VeltraneDLL_Control_Data control;
    const arma::uvec three = rowsWhere(true).head(3);
    Iris matrix(three, "New");
    // Both columns bear the same title, and the 7.0 values would show up if the second were used.
    // Labels are cut towards zero: 2.7 becomes 2, where rounding would give 3, and -0.5 becomes 0.
    matrix.setResponses(arma::mat{{1.0, 7.0}, {2.7, 7.0}, {-0.5, 7.0}}, {"Species", "Species"});

    NodeModelPCAMDValidation validation(QStringLiteral("V"));
    ASSERT_EQ(validation.Apply2Matrix(&matrix, {"Species"}, nullptr, *r.model, control), 0);
    EXPECT_TRUE(arma::approx_equal(validation.getPCAMD_Validation()->vNewClassLable, arma::vec{1, 2, 0}, "absdiff", 0.0));
    const NodeMatrix& y = validation.MatY();
    ASSERT_TRUE(y.getMat());
    // The node's own Y matrix keeps the values as given; only the labels used for validation are
    // truncated.
    EXPECT_TRUE(arma::approx_equal(*y.getMat(), arma::mat(arma::vec{1.0, 2.7, -0.5}), "absdiff", 0.0));
    EXPECT_EQ(y.getColNames().value(0), QStringList{"Species"});
    EXPECT_EQ(validation.get_GUID_Model(), r.model->GetGUID());

    // A sample without a class value has no label to validate against.
    matrix.setResponses(arma::vec{1.0, arma::datum::nan, 2.0}, {"Species"});
    NodeModelPCAMDValidation missing(QStringLiteral("V"));
    EXPECT_EQ(missing.Apply2Matrix(&matrix, {"Species"}, nullptr, *r.model, control), -1);
}

TEST(PCAMDNewSamples, DistanceLabelsAreComponentMajorWithGeneralNumbers)
{
    VLT::PCAMD::PCAMD_Model model;
    model.vPCAMD_scores_nocv_Vec.resize(1);
    auto& classes = model.vPCAMD_scores_nocv_Vec.front();
    classes.vClassLable = {1, 2, 5};
    classes.mDistanceToEveryClass.zeros(4, 3);
    EXPECT_EQ(PCAMDNewSampleTree::distanceLabels(&model, 2).names.value(0),
              (QStringList{"Distance to Class 1 (PC 1)", "Distance to Class 2 (PC 1)", "Distance to Class 5 (PC 1)",
                           "Distance to Class 1 (PC 2)", "Distance to Class 2 (PC 2)", "Distance to Class 5 (PC 2)"}));
    classes.vClassLable = {2.5};
    classes.mDistanceToEveryClass.zeros(4, 1);
    EXPECT_EQ(PCAMDNewSampleTree::distanceLabels(&model, 1).names.value(0), QStringList{"Distance to Class 2.5 (PC 1)"});
    // A null model gives an empty list of names instead of failing.
    EXPECT_TRUE(PCAMDNewSampleTree::distanceLabels(nullptr, 3).names.value(0).isEmpty());
}

// Follows the two child nodes through save and reopen, reading of sparse XML, rebuild, clone and
// loss of the model. The residual switch is on so that the records contain residual matrices to
// compare.
TEST(PCAMDNewSamples, ProjectRoundTripCloneAndRebuildKeepRecordsAndOneTree)
{
    ResidualSwitch on(true);
    PCAMDRun r = runPCAMD();
    ASSERT_EQ(r.result, 0);
    auto* validation = r.model->GetFirstChildOfClass<NodeModelPCAMDValidation>();
    auto* prediction = r.model->GetFirstChildOfClass<NodeModelPCAMDPrediction>();
    ASSERT_TRUE(validation && prediction);
    const QStringList validationTree = guidsOf(validation);
    const QStringList predictionTree = guidsOf(prediction);

    const matrixtest::SavedProject file = matrixtest::saveProject(*r.model);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    auto* readV = back->GetFirstChildOfClass<NodeModelPCAMDValidation>();
    auto* readP = back->GetFirstChildOfClass<NodeModelPCAMDPrediction>();
    ASSERT_TRUE(readV && readP);
    EXPECT_EQ(guidsOf(readV), validationTree);
    EXPECT_EQ(guidsOf(readP), predictionTree);
    // Compared without tolerance, so the project file has to keep the numbers at full precision.
    expectSameRecord(*readV->getPCAMD_Validation(), *validation->getPCAMD_Validation());
    expectSame("error", readV->getPCAMD_Validation()->error, validation->getPCAMD_Validation()->error);
    expectSame("vNewClassLable", readV->getPCAMD_Validation()->vNewClassLable,
               validation->getPCAMD_Validation()->vNewClassLable);
    expectSame("PredictionDiagnostics", readV->getPCAMD_Validation()->PredictionDiagnostics,
               validation->getPCAMD_Validation()->PredictionDiagnostics);
    expectSameRecord(*readP->getPCAMD_Prediction(), *prediction->getPCAMD_Prediction());
    // The children must link to the reopened model, although the one they were saved from is still
    // alive in r.
    EXPECT_EQ(readV->linkedModel(), back.get());
    EXPECT_EQ(readP->linkedModel(), back.get());
    NodeMatrixDataRef* distance = table(resultsOf(readP), "X Distance");
    ASSERT_TRUE(distance);
    // Compares addresses: the table refers to the matrix inside the record and holds no copy, so
    // the record has to live as long as its tables.
    EXPECT_EQ(distance->getMat(), &readP->getPCAMD_Prediction()->mDistanceToEveryClass);
    EXPECT_EQ(columns(distance), kDistanceColumns);

    // Each saved element holds every key once: five settings and 15 (prediction)
    // or 18 (validation) members.
    QDomDocument saved;
    const QDomElement root = matrixtest::projectXml(file, saved);
    QList<int> memberCounts;
    // Both node kinds save their record under this one tag, and the search covers the whole tree.
    // The counts are sorted because the test doesn't depend on which record comes first; a key
    // written twice or left out would change them.
    const QDomNodeList records = root.elementsByTagName("PCAMDPrediction");
    for (int i = 0; i < records.count(); ++i) {
        const QDomElement e = records.at(i).toElement();
        EXPECT_EQ(e.attributes().count(), 5);
        memberCounts << e.childNodes().count();
    }
    std::sort(memberCounts.begin(), memberCounts.end());
    EXPECT_EQ(memberCounts, (QList<int>{15, 18}));

    // Missing or unreadable settings read as 0; "bTEqualXP" is any number but 0.
    QDomDocument doc;
    QDomElement node = doc.createElement("Node");
    QDomElement bare = doc.createElement("PCAMDPrediction");
    node.appendChild(bare);
    NodeModelPCAMDValidation bareV(QStringLiteral("V"));
    bareV.ReadFromXML_Content(node);
    EXPECT_EQ(int(bareV.getPCAMD_Validation()->CenterMethod), 0);
    EXPECT_EQ(int(bareV.getPCAMD_Validation()->ScaleMethod), 0);
    EXPECT_EQ(bareV.getPCAMD_Validation()->nPC, 0);
    EXPECT_FALSE(bareV.getPCAMD_Validation()->bTEqualXP);
    // QDomElement is a handle to shared data, so these attributes also appear in the element
    // already appended to node. "x" isn't a number and reads as 0.
    bare.setAttribute("nPC", "x");
    bare.setAttribute("bTEqualXP", "1");
    NodeModelPCAMDPrediction bareP(QStringLiteral("P"));
    bareP.ReadFromXML_Content(node);
    EXPECT_EQ(bareP.getPCAMD_Prediction()->nPC, 0);
    EXPECT_TRUE(bareP.getPCAMD_Prediction()->bTEqualXP);

    // A rebuild keeps the nodes and their GUIDs; a clone has one fresh tree.
    readP->setPCAMD_Prediction(*readP->getPCAMD_Prediction(), false);
    EXPECT_EQ(guidsOf(readP), predictionTree);
    std::unique_ptr<NodeBase> copy(readV->Clone());
    auto* clone = qobject_cast<NodeModelPCAMDValidation*>(copy.get());
    ASSERT_TRUE(clone);
    expectSameRecord(*clone->getPCAMD_Validation(), *readV->getPCAMD_Validation());
    EXPECT_EQ(childTypes(clone), childTypes(readV));
    // The clone's table must point into the clone's record. Were it still bound to the source, it
    // would dangle once the source was deleted.
    EXPECT_EQ(table(resultsOf(clone), "Y Predicted")->getMat(), &clone->getPCAMD_Validation()->vCalculatedClassLable);
    EXPECT_EQ(clone->get_GUID_Model(), back->GetGUID());

    // A model GUID naming no live model unlinks both: tables stay, plots lose their inputs.
    NodeModelPCAMDPrediction orphan(QStringLiteral("P"));
    orphan.CloneFrom(*readP);
    // The new GUID takes effect only when UpdateNodeGUID2NodePtr looks it up and finds no model.
    // The later rebuild therefore runs unlinked, and -1 in m_optimal stands for no suggested
    // component.
    orphan.setGUID_Model(guid());
    orphan.UpdateNodeGUID2NodePtr();
    EXPECT_FALSE(orphan.linkedModel());
    orphan.setPCAMD_Prediction(*readP->getPCAMD_Prediction(), true);
    ASSERT_TRUE(resultsOf(&orphan));
    EXPECT_TRUE(arma::approx_equal(*table(resultsOf(&orphan), "Y Predicted")->getMat(),
                                   readP->getPCAMD_Prediction()->vCalculatedClassLable, "absdiff", 0.0));
    ASSERT_EQ(plotsOf(&orphan)->GetChildren().size(), 7);
    for (NodeBase* plot : plotsOf(&orphan)->GetChildren())
        EXPECT_EQ(static_cast<NodeMatrixSubSetPlot*>(plot)->m_optimal, -1);
    // Another class has nothing to give.
    NodeModelPCAMDPrediction untouched(QStringLiteral("P"));
    untouched.CloneFrom(*readV);
    EXPECT_TRUE(untouched.GetChildren().isEmpty());
}

// A child that can't be computed must not spoil the run: the result stays 0, the prediction child
// is still added, and the single warning names the failed child and its result code.
TEST(PCAMDNewSamples, FailedChildIsDroppedWithOneWarningAndTheModelStands)
{
    // The validation set lacks the class column.
    BatchRun r = runBatch(pcamdCommand(), new Iris(rowsWhere(true), "Valid", false), new Iris(rowsWhere(true), "New", false),
                     QStringList{"Species"});
    ASSERT_EQ(r.result, 0);
    auto* model = qobject_cast<NodeModelPCAMD*>(r.output.get());
    ASSERT_TRUE(model);
    EXPECT_FALSE(model->GetFirstChildOfClass<NodeModelPCAMDValidation>());
    EXPECT_TRUE(qobject_cast<NodeModelPCAMDPrediction*>(model->GetChildren().last()));
    EXPECT_EQ(r.states.count(Msg::Warning), 1);
    const int warning = r.states.indexOf(Msg::Warning);
    // value() returns an empty string for index -1, so without a warning these checks fail cleanly
    // instead of reading out of range.
    EXPECT_TRUE(r.messages.value(warning).contains("Validation for validation dataset"));
    EXPECT_TRUE(r.messages.value(warning).contains("-1"));

    PCAMDRun none = runPCAMD(false, false);
    ASSERT_EQ(none.result, 0);
    EXPECT_FALSE(none.model->GetFirstChildOfClass<NodeModelPCAMDValidation>());
    EXPECT_FALSE(none.model->GetFirstChildOfClass<NodeModelPCAMDPrediction>());
}

// The same order of children for plain PCA, which needs no class title: the list is empty and
// validation is still added. The node names differ from those of the PCA-MD children.
TEST(PCAMDNewSamples, PCARunAddsValidationThenPrediction)
{
    auto command = std::make_unique<NodeCommandModelPCA>();
    command->setParm(arma::Row<double>(), arma::Col<unsigned int>(), 3, VLT::CV_Systematic123123, 5, 1,
                     VLT::PCA::PCA_SVD, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    BatchRun r = runBatch(std::move(command), new Iris(rowsWhere(true), "Valid"), new Iris(rowsWhere(true), "New"),
                     QStringList());
    ASSERT_EQ(r.result, 0);
    auto* model = qobject_cast<NodeModelPCA*>(r.output.get());
    ASSERT_TRUE(model);
    const QList<NodeBase*> children = model->GetChildren();
    ASSERT_GE(children.size(), 2);
    auto* validation = qobject_cast<NodeModelPCAValidation*>(children.at(children.size() - 2));
    auto* prediction = qobject_cast<NodeModelPCAPrediction*>(children.last());
    ASSERT_TRUE(validation && prediction);
    EXPECT_EQ(validation->GetName(), "New Data Validation");
    EXPECT_EQ(prediction->GetName(), "Unknown Data Prediction");
    EXPECT_EQ(validation->linkedModel(), model);
    EXPECT_FALSE(r.states.contains(Msg::Warning));
}

// The factory returns plain pointers, which the test takes over at once. The casts check the
// concrete class, so swapped or generic nodes would fail even if they were not null.
TEST(PCAMDNewSamples, FactoryMakesBothNodesForAPCAMDModel)
{
    std::unique_ptr<NodeBase> prediction(NodeFactrory::CreatePredictionNode(NodeBase::NT_NodeModelPCAMD));
    std::unique_ptr<NodeBase> validation(NodeFactrory::CreateValidationNode(NodeBase::NT_NodeModelPCAMD));
    ASSERT_TRUE(qobject_cast<NodeModelPCAMDPrediction*>(prediction.get()));
    ASSERT_TRUE(qobject_cast<NodeModelPCAMDValidation*>(validation.get()));
    EXPECT_EQ(prediction->GetNodeType(), 0x317000);
    EXPECT_EQ(validation->GetNodeType(), 0x318000);
    EXPECT_EQ(prediction->GetName(), "Unknown");
}
